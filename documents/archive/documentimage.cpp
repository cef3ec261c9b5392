/*
 * Keeps the frames of a picture in memory and derives new pictures from them. Turning, scaling and
 * stamping build a fresh object frame by frame and carry the active frame over, so the source
 * object stays as it was.
 */
#include "documents/archive/documentimage.h"

#include "platform/apperror.h"
#include "platform/paths.h"

#include <QImageReader>
#include <QPainter>
#include <QTransform>

DocumentImage DocumentImage::fromFile(const QString& path) {
    const QString local = platform::localPath(path);
    if (!platform::fileExists(path)) throw AppError(53, QStringLiteral("File non trovato: ") + path);
    QImageReader reader(local);
    // The content decides, not the extension: a BMP stored under a .jpg name still loads.
    reader.setDecideFormatFromContent(true);
    DocumentImage d;
    // A format that cannot tell its count reports 0; one read is tried all the same.
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToNextImage()) break;
        QImage frame = reader.read();
        if (frame.isNull()) break;
        d.frames_ << frame;
    }
    if (d.frames_.isEmpty()) throw AppError(481, QStringLiteral("Immagine non valida: ") + path);
    return d;
}

DocumentImage DocumentImage::fromImage(const QImage& image) {
    DocumentImage d;
    if (!image.isNull()) d.frames_ << image;
    return d;
}

int DocumentImage::width() const { return isNull() ? 0 : picture().width(); }
int DocumentImage::height() const { return isNull() ? 0 : picture().height(); }

void DocumentImage::setActiveFrame(int frame) {
    if (frame >= 1 && frame <= frameCount()) active_ = frame;
}

const QImage& DocumentImage::picture() const {
    // A static, so that the returned reference stays valid for an empty picture.
    static const QImage none;
    return isNull() ? none : frames_[active_ - 1];
}

DocumentImage DocumentImage::rotated() const {
    DocumentImage d;
    for (const QImage& f : frames_) d.frames_ << f.transformed(QTransform().rotate(90));
    d.active_ = active_;
    return d;
}

DocumentImage DocumentImage::scaled(int maxWidth, int maxHeight) const {
    DocumentImage d;
    // A 2000 x 1000 frame scaled to 400 x 300 becomes 400 x 200; the lower bound of 1 avoids an
    // empty size.
    for (const QImage& f : frames_) d.frames_ << f.scaled(std::max(1, maxWidth), std::max(1, maxHeight), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    d.active_ = active_;
    return d;
}

DocumentImage DocumentImage::stamped(const DocumentImage& small, int left, int top) const {
    DocumentImage d;
    for (const QImage& f : frames_) {
        // A painter cannot draw on palette images, so each frame is converted first.
        QImage out = f.convertToFormat(QImage::Format_ARGB32);
        QPainter p(&out);
        p.drawImage(left, top, small.picture());
        p.end();
        d.frames_ << out;
    }
    d.active_ = active_;
    return d;
}

DocumentImage DocumentImage::withCornerStamp() const {
    if (isNull()) return *this;
    // For 800 x 600 the copy is 600 x 450 and lands at (200, 150).
    const double w = width() * 3.0 / 4.0, h = height() * 3.0 / 4.0;
    const DocumentImage small = scaled(int(w), int(h));
    return stamped(small, width() - small.width(), height() - small.height());
}
