/*
 * Holds and paints a skin element's picture, styles its caption label, and turns touches on either
 * into clicked(). A picture is kept ready or as a function still to be run. picture() is the one
 * place that runs that function, so painting, copying and outside callers all get the same
 * finished result. Both classes remember a left press in pressed_ and let the release decide
 * whether it was a click.
 */
#include "core/forms/skinelements.h"

#include "platform/apperror.h"
#include "platform/paths.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

SkinImage::SkinImage(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void SkinImage::setPicture(const QPixmap& p) {
    drawLater_ = nullptr;
    picture_ = p;
    update();
}

void SkinImage::setPictureDrawnLater(std::function<QPixmap()> draw) {
    picture_ = QPixmap();
    drawLater_ = std::move(draw);
    update();
}

const QPixmap& SkinImage::picture() const {
    if (drawLater_) {
        // Taken out and cleared before it runs: the function runs once, and one that asks for
        // picture() itself gets the null picture instead of calling itself again.
        const auto draw = std::move(drawLater_);
        drawLater_ = nullptr;
        picture_ = draw();
    }
    return picture_;
}

void SkinImage::loadPicture(const QString& path) {
    const QString local = platform::localPath(path);
    // Both failures throw before setPicture, so the picture shown until then stays.
    if (!platform::fileExists(local)) throw AppError(ErrNo::FileNotFound, "File not found: " + path);
    QImageReader reader(local);
    // The format is read from the file's bytes, so a picture under the wrong extension still
    // loads.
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
    drawLater_ = nullptr;
    // Asking the other element runs its pending drawing, if any.
    picture_ = other.picture();
    stretch_ = other.stretch_;
}

void SkinImage::paintEvent(QPaintEvent*) {
    const QPixmap& pm = picture();
    QPainter p(this);
    if (!pm.isNull()) {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!isEnabled()) p.setOpacity(0.4);  // a key shown as unusable: its face faded
        if (stretch_) p.drawPixmap(rect(), pm);
        else p.drawPixmap(0, 0, pm);
        p.restore();
    }
    // A picture given a border (a selected furniture piece) shows it over its face.
    if (frameShape() != QFrame::NoFrame) drawFrame(&p);
}

namespace {
// A left press on the element; the event goes on to the element's parent as before.
bool leftPressOn(QWidget& w, QMouseEvent* e) { return e->button() == Qt::LeftButton && w.rect().contains(e->position().toPoint()); }
}  // namespace

void SkinImage::mousePressEvent(QMouseEvent* e) {
    pressed_ = leftPressOn(*this, e);
    QLabel::mousePressEvent(e);
}

void SkinImage::mouseReleaseEvent(QMouseEvent* e) {
    // Cleared by whichever release comes first, so one press gives at most one click.
    const bool pressed = std::exchange(pressed_, false);
    if (pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

SkinLabel::SkinLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    // Must follow the line above, which sets the colour for every state, the disabled one
    // included.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));  // a key shown as unusable
    setPalette(p);
}

void SkinLabel::setKeyFont(const QFont& f) {
    // Kept apart from the label's own font, so a later setFont with a smaller size does not lose
    // it.
    keyFont_ = f;
    hasKeyFont_ = true;
    setFont(f);
}

void SkinLabel::copySettingsFrom(const SkinLabel& other) {
    setAlignment(other.alignment());
    setWordWrap(other.wordWrap());
    setText(other.text());
}

void SkinLabel::mousePressEvent(QMouseEvent* e) {
    pressed_ = leftPressOn(*this, e);
    QLabel::mousePressEvent(e);
}

void SkinLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool pressed = std::exchange(pressed_, false);
    if (pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}
