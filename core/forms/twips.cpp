#include "core/forms/twips.h"

#include "core/base/stationstate.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace {

// The twips a control was given and the pixel rect they were applied as. Kept beside the widgets
// rather than as a dynamic property: a property look-up first searches every declared property of
// the class, and a start sets and reads thousands of these.
struct StoredTwips {
    TwipsRect twips;
    QRect px;
};

QHash<const QObject*, StoredTwips>& storedTwips() {
    // Never destroyed: widgets that outlive static destruction still remove their entries.
    static auto* table = new QHash<const QObject*, StoredTwips>;
    return *table;
}

void storeTwips(QWidget* w, const TwipsRect& r) {
    auto& table = storedTwips();
    auto it = table.find(w);
    if (it == table.end()) {
        it = table.insert(w, {});
        // The entry goes with the widget: a later widget at the same address starts without one.
        QObject::connect(w, &QObject::destroyed, [](QObject* gone) { storedTwips().remove(gone); });
    }
    *it = StoredTwips{r, w->geometry()};
}

QSize& screenOverride() {
    static QSize s;
    return s;
}

}  // namespace

QRect TwipsRect::toPixels() const {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

TwipsRect twipsGeometry(const QWidget* w) {
    const QRect px = w->geometry();
    TwipsRect r{pixelsToTwips(px.x()), pixelsToTwips(px.y()), pixelsToTwips(px.width()), pixelsToTwips(px.height())};
    const auto& table = storedTwips();
    const auto it = table.constFind(w);
    if (it == table.cend()) return r;
    const StoredTwips& v = *it;
    // each part keeps its exact value while its pixels are as they were set
    if (v.px.topLeft() == px.topLeft()) {
        r.left = v.twips.left;
        r.top = v.twips.top;
    }
    if (v.px.size() == px.size()) {
        r.width = v.twips.width;
        r.height = v.twips.height;
    }
    return r;
}

void setTwipsGeometry(QWidget* w, const TwipsRect& r) {
    TwipsRect c = r;
    if (c.width < 0) c.width = 0;
    if (c.height < 0) c.height = 0;
    const QRect px = c.toPixels();
    w->setGeometry(px);
    storeTwips(w, c);
}

void setTwipsGeometry(QWidget* w, int left, int top, int width, int height) {
    setTwipsGeometry(w, TwipsRect{left, top, width, height});
}

void setPixelGeometry(QWidget* w, int left, int top, int width, int height) {
    setTwipsGeometry(w, pixelsToTwips(left), pixelsToTwips(top), pixelsToTwips(width), pixelsToTwips(height));
}

void setPixelGeometry(QWidget* w, const QRect& r) { setPixelGeometry(w, r.x(), r.y(), r.width(), r.height()); }

void setTwipsLeft(QWidget* w, int left) {
    TwipsRect r = twipsGeometry(w);
    r.left = left;
    setTwipsGeometry(w, r);
}
void setTwipsTop(QWidget* w, int top) {
    TwipsRect r = twipsGeometry(w);
    r.top = top;
    setTwipsGeometry(w, r);
}
void setTwipsWidth(QWidget* w, int width) {
    TwipsRect r = twipsGeometry(w);
    r.width = width;
    setTwipsGeometry(w, r);
}
void setTwipsHeight(QWidget* w, int height) {
    TwipsRect r = twipsGeometry(w);
    r.height = height;
    setTwipsGeometry(w, r);
}

void placeInRow(std::initializer_list<QWidget*> controls, int left, int top, int width, int height, int pitch) {
    for (QWidget* w : controls) {
        setTwipsGeometry(w, left, top, width, height);
        left += pitch;
    }
}

void setClientTwips(QWidget* window, int width, int height) {
    const TwipsRect was = twipsGeometry(window);
    window->setFixedSize(twipsToPixels(width), twipsToPixels(height));
    storeTwips(window, TwipsRect{was.left, was.top, width, height});
}

void moveWindowTwips(QWidget* window, int left, int top) {
    const TwipsRect was = twipsGeometry(window);
    window->move(twipsToPixels(left), twipsToPixels(top));
    storeTwips(window, TwipsRect{left, top, was.width, was.height});
}

void centerWindow(QWidget* window) {
    const QSize s = screenTwips();
    const TwipsRect r = twipsGeometry(window);
    moveWindowTwips(window, (s.width() - r.width) / 2, (s.height() - r.height) / 2);
}

QSize screenTwips() {
    // An 800x600 station on a larger screen lays its windows out in the 800x600 it is made for.
    const QSize layout = station().layout1024 ? QSize() : QSize(pixelsToTwips(800), pixelsToTwips(600));
    const auto bounded = [&](QSize s) { return layout.isEmpty() ? s : s.boundedTo(layout); };
    if (!screenOverride().isEmpty()) return bounded(screenOverride());
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return bounded(QSize(pixelsToTwips(1024), pixelsToTwips(768)));
    return bounded(s->geometry().size() * kTwipsPerPixel);
}

void setScreenTwipsOverride(QSize s) { screenOverride() = s; }
