#include "core/forms/skinelements.h"

#include "platform/apperror.h"
#include "platform/paths.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

SkinImage::SkinImage(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void SkinImage::setPicture(const QPixmap& p) {
    picture_ = p;
    update();
}

void SkinImage::loadPicture(const QString& path) {
    const QString local = platform::localPath(path);
    if (!platform::fileExists(local)) throw AppError(ErrNo::FileNotFound, "File not found: " + path);
    QImageReader reader(local);
    reader.setDecideFormatFromContent(true);
    const QImage img = reader.read();
    if (img.isNull()) throw AppError(481, "Invalid picture: " + path);
    setPicture(QPixmap::fromImage(img));
}

void SkinImage::setStretch(bool s) {
    stretch_ = s;
    update();
}

void SkinImage::copySettingsFrom(const SkinImage& other) {
    picture_ = other.picture_;
    stretch_ = other.stretch_;
}

void SkinImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (stretch_) p.drawPixmap(rect(), picture_);
    else p.drawPixmap(0, 0, picture_);
}

void SkinImage::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

SkinLabel::SkinLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(p);
}

void SkinLabel::copySettingsFrom(const SkinLabel& other) {
    setAlignment(other.alignment());
    setWordWrap(other.wordWrap());
    setText(other.text());
}

void SkinLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}
