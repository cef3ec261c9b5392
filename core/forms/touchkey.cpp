/*
 * Takes over the painting of push buttons so that their captions wrap and shrink to the room they
 * have. makeTouchKey marks a button and attaches one shared event filter, which draws the face,
 * the icon and then the caption at each paint. The font is worked out anew each time from the
 * key's present size, text and font, so a change to these needs no call here. Measuring and
 * drawing share the same rectangle, flags and text, so touchCaptionFits agrees with what is
 * painted.
 */
#include "core/forms/touchkey.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap;
constexpr char kProperty[] = "touchKey";

// The icon takes at most half the height. A 100x60 key leaves 94x56 from (3, 2); a 16 pixel icon
// moves the top to 18 and leaves 40 for the caption.
QRect captionRect(const QAbstractButton* key) {
    QRect r = key->rect().adjusted(3, 2, -3, -2);
    if (!key->icon().isNull()) r.setTop(r.top() + qMin(key->iconSize().height(), r.height() / 2));
    return r;
}

bool fits(const QFont& f, const QRect& room, const QString& caption) {
    const QFontMetrics m(f);
    // Every word must fit a line by itself, and the wrapped text the height.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& word : caption.split(blanks, Qt::SkipEmptyParts))
        if (m.horizontalAdvance(word) > room.width()) return false;
    // Height alone is compared here, as the loop has settled the widths.
    return m.boundingRect(room, kFlags, caption).height() <= room.height();
}

QString shown(const QAbstractButton* key) {
    QString t = key->text();
    t.remove('&');
    return t;
}

// Paints push buttons made touch keys: the button's face without its caption, the picture at
// the top, then the caption wrapped in the font that fits.
class Painter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* key = qobject_cast<QPushButton*>(watched);
        // Anything but a push button's paint goes on to the widget as usual.
        if (!key || event->type() != QEvent::Paint) return false;
        QStylePainter p(key);
        QStyleOptionButton option;
        option.initFrom(key);
        // Text and icon stay unset in the option, so the style draws the bare face.
        option.features = QStyleOptionButton::None;
        if (key->isFlat()) option.features |= QStyleOptionButton::Flat;
        if (key->isDown()) option.state |= QStyle::State_Sunken;
        if (key->isChecked()) option.state |= QStyle::State_On;
        if (!key->isFlat() && !key->isDown()) option.state |= QStyle::State_Raised;
        p.drawControl(QStyle::CE_PushButton, option);
        if (!key->icon().isNull()) {
            const QSize s = key->iconSize();
            key->icon().paint(&p, QRect(QPoint((key->width() - s.width()) / 2, 2), s));
        }
        p.setFont(touchCaptionFont(key));
        p.setPen(option.palette.color(key->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(captionRect(key), kFlags, shown(key));
        // Stops the button's own painting, which would draw the caption a second time.
        return true;
    }
};

Painter& painter() {
    // Never deleted, so keys destroyed late in the program's end still have their filter.
    static Painter* p = new Painter;
    return *p;
}

}  // namespace

void makeTouchKey(QAbstractButton* key) {
    if (!key || isTouchKey(key)) return;
    key->setProperty(kProperty, true);
    key->installEventFilter(&painter());
}

bool isTouchKey(const QAbstractButton* key) { return key && key->property(kProperty).toBool(); }

QFont touchCaptionFont(const QAbstractButton* key) {
    QFont f = key->font();
    const QString caption = shown(key);
    if (caption.trimmed().isEmpty()) return f;
    const QRect room = captionRect(key);
    // A font set in pixels reports no point size; shrinking then starts from 10, its first try
    // being 9.5.
    qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : 10;
    while (!fits(f, room, caption) && size > kTouchKeyMinimumPoints) {
        // Half a point at a time, stopping at the floor: 7.25 goes to 7, not 6.75. A caption too
        // long even there is returned at 7.
        size = qMax<qreal>(kTouchKeyMinimumPoints, size - 0.5);
        f.setPointSizeF(size);
    }
    return f;
}

bool touchCaptionFits(const QAbstractButton* key) {
    const QString caption = shown(key);
    // Measured again because the font may have stopped at the floor without fitting.
    return caption.trimmed().isEmpty() || fits(touchCaptionFont(key), captionRect(key), caption);
}

TouchKey::TouchKey(QWidget* parent) : QPushButton(parent) { makeTouchKey(this); }
TouchKey::TouchKey(const QString& caption, QWidget* parent) : QPushButton(caption, parent) { makeTouchKey(this); }
