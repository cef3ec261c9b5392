/*
 * Draws the horizontal and vertical rulers and keeps the horizontal ruler's tab stops. rulerTicks
 * works out the scale, and rulerPixel and rulerTwips convert with the same ppi, zoom and offset,
 * so ticks, selection band and stops line up. Setters store a value and call update(); paintEvent
 * then draws background, band, ticks and, last, the stops. Stops stay sorted by position, and each
 * carries a click area in pixels that has to follow zoom and offset. A mouse press adds a stop or
 * picks one up, and the release moves or deletes it; callbacks report these mouse changes.
 */
#include "labeldesigner/dialogs/rulers.h"

#include "platform/labelengine/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace labeldesigner {

using labelengine::mulDiv;

// Positions are rounded from i times the unit, not summed up, so rounding errors do not grow along
// the ruler. At 96 ppi, zoom 100 and metric, a centimetre is 9600 / 254 = 37.8 pixels, so the
// half-centimetre ticks stand at 0, 19, 38 and 57 plus the offset.
std::vector<RulerTick> rulerTicks(int ppi, int zoom, bool metric, int length, int offset, int thickness) {
    const double u = metric ? ppi * zoom / 254.0 : ppi * zoom / 100.0;
    // Ticks per unit: half centimetres or eighths of an inch above 50 percent, whole centimetres
    // or quarters from there down, so that ticks do not crowd when zoomed out.
    const int s = metric ? (zoom > 50 ? 2 : 1) : (zoom > 50 ? 8 : 4);
    const int h = thickness * 5 / 8;
    std::vector<RulerTick> ticks;
    // The loop below ends because positions grow with i; a unit of zero would leave them all at
    // the offset.
    if (u <= 0) return ticks;
    for (int i = 0;; ++i) {
        const int pos = static_cast<int>(std::nearbyint(i * u / s)) + offset;
        if (pos >= length - offset) break;
        int len = h;
        if (metric) {
            if (s == 2 && i % 2 != 0) len = h - h / 4;
        } else {
            // Counts the coarser divisions this tick misses. With thickness 23, h is 14 and h / 4
            // is 3: in eighths, tick 1 misses three and is 5 long, tick 2 is 8, tick 4 is 11 and
            // tick 8 the full 14. In quarters s / 4 is 1, so the first term stays zero.
            const int shorter = (i % (s / 4) != 0) + (i % (s / 2) != 0) + (i % s != 0);
            len = h - (h / 4) * shorter;
        }
        ticks.push_back({pos, len, i > 0 && i % s == 0 ? i / s : -1});
    }
    return ticks;
}

// 144000 is 1440 twips per inch times 100 percent: at 96 ppi, zoom 100 and offset 0, 1440 twips
// give 1440 * 9600 / 144000 = 96 pixels.
int rulerPixel(int twips, int ppi, int zoom, int offset) { return mulDiv(twips, ppi * zoom, 144000) + offset; }
// The way back is as fine as a pixel, which spans 15 twips at 96 ppi and zoom 100. Neither ppi nor
// zoom may be zero, as they form the divisor.
int rulerTwips(int pixel, int ppi, int zoom, int offset) { return mulDiv(pixel - offset, 144000, ppi * zoom); }

int nextTabStopId() {
    // One counter serves all rulers, so ids do not repeat between them and a deleted stop's id is
    // not handed out again.
    static int counter = 0;
    return counter++;
}

TRulerBase::TRulerBase(bool horizontal, QWidget* parent) : QWidget(parent), horizontal_(horizontal) {
    // 23 is the thickness, which alignment along a side of the parent keeps.
    if (horizontal) resize(768, 23);
    else resize(23, 1008);
    // paintEvent fills the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TRulerBase::ppi() const { return ppi_ > 0 ? ppi_ : labelengine::screenPpi(); }

void TRulerBase::setMetric(bool metric) {
    if (metric == metric_) return;
    metric_ = metric;
    update();
}

void TRulerBase::setZoom(int zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    update();
}

void TRulerBase::setOffset(int offset) {
    if (offset == offset_) return;
    offset_ = offset;
    update();
}

void TRulerBase::SetRubberBand(int start, int stop) {
    rbStart_ = start;
    rbStop_ = stop;
    update();
}

void TRulerBase::setColor(const QColor& c) {
    colour_ = c;
    update();
}

void TRulerBase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int length = horizontal_ ? width() : height();
    const int thickness = horizontal_ ? height() : width();
    p.fillRect(rect(), colour_);
    p.setPen(engraved_ ? Qt::white : Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (engraved_) {
        p.setPen(Qt::black);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
    // The ends may come in either order, hence min and max below; ends that fall on the same pixel
    // draw no band.
    const int a = rulerPixel(rbStart_, ppi(), zoom_, offset_), b = rulerPixel(rbStop_, ppi(), zoom_, offset_);
    if (a != b) {
        const QRect band = horizontal_ ? QRect(QPoint(std::min(a, b), 1), QPoint(std::max(a, b), thickness - 2))
                                       : QRect(QPoint(1, std::min(a, b)), QPoint(thickness - 2, std::max(a, b)));
        p.fillRect(band, Qt::white);
        p.setPen(Qt::gray);
        if (horizontal_) {
            p.drawLine(a, 0, a, thickness);
            p.drawLine(b, 0, b, thickness);
        } else {
            p.drawLine(0, a, thickness, a);
            p.drawLine(0, b, thickness, b);
        }
    }
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    p.setFont(f);
    const QFontMetrics fm(f);
    for (const RulerTick& t : rulerTicks(ppi(), zoom_, metric_, length, offset_, thickness)) {
        if (engraved_ && t.position == offset_) continue;
        // len pixels from the edge's row (or column) 1
        auto tick = [&](int at, int len, const QColor& c) {
            // A line from 1 to 0 would still paint pixels. The white edge is a pixel shorter than
            // its tick, so its length can reach zero first.
            if (len <= 0) return;
            p.setPen(c);
            if (horizontal_) p.drawLine(at, 1, at, len);
            else p.drawLine(1, at, len, at);
        };
        tick(t.position, t.length, Qt::black);
        if (engraved_) tick(t.position + 1, t.length - 1, Qt::white);
        if (t.number >= 0) {
            p.setPen(Qt::black);
            const QString n = QString::number(t.number);
            const int extra = engraved_ ? 1 : 0;
            // drawText takes the baseline, so the ascent is added to the wanted top of the text.
            if (horizontal_) p.drawText(t.position + 3 + extra, height() - fm.height() - 1 - 3 * extra + fm.ascent(), n);
            else p.drawText(width() - fm.horizontalAdvance(n) - 2 - extra, t.position - 14 - 3 * extra + fm.ascent(), n);
        }
    }
    paintTabStops(p);
}

THRuler::THRuler(QWidget* parent) : TRulerBase(true, parent) {}

// The filter is taken off first, so alNone leaves the parent unwatched. The closing call with a
// null event places the ruler at once instead of at the parent's next resize.
void TRulerBase::setAlign(RulerAlign a) {
    align_ = a;
    if (QWidget* p = parentWidget()) {
        p->removeEventFilter(this);
        if (a != RulerAlign::alNone) p->installEventFilter(this);
    }
    eventFilter(parentWidget(), nullptr);
}

bool TRulerBase::event(QEvent* e) {
    // parentWidget() is still the old parent here, so its filter can be taken off. ParentChange
    // comes once the new parent is in place, and setAlign then watches that one.
    if (e->type() == QEvent::ParentAboutToChange && parentWidget()) parentWidget()->removeEventFilter(this);
    if (e->type() == QEvent::ParentChange) setAlign(align_);
    return QWidget::event(e);
}

bool TRulerBase::eventFilter(QObject* watched, QEvent* e) {
    QWidget* p = parentWidget();
    if (p && watched == p && align_ != RulerAlign::alNone && (!e || e->type() == QEvent::Resize)) {
        const int w = p->width(), h = p->height();
        switch (align_) {
        case RulerAlign::alTop: setGeometry(0, 0, w, height()); break;
        // In a parent of 800 by 600, a ruler 23 high goes to y = 577 with width 800.
        case RulerAlign::alBottom: setGeometry(0, h - height(), w, height()); break;
        case RulerAlign::alLeft: setGeometry(0, 0, width(), h); break;
        case RulerAlign::alRight: setGeometry(w - width(), 0, width(), h); break;
        case RulerAlign::alClient: setGeometry(0, 0, w, h); break;
        case RulerAlign::alNone: break;
        }
    }
    return e ? QWidget::eventFilter(watched, e) : false;
}

void THRuler::setAlignHRuler(RulerAlign a) {
    if (a == RulerAlign::alLeft || a == RulerAlign::alRight) return;
    setAlign(a);
}

void TVRuler::setAlignVRuler(RulerAlign a) {
    if (a == RulerAlign::alTop || a == RulerAlign::alBottom) return;
    setAlign(a);
}

// Reaches from x - 5 to x + 8 and so covers the widest symbol paintTabStops draws, x - 5 to x + 5.
QRect THRuler::hitRect(int x) const { return QRect(x - 5, height() - 12, 14, 14); }

void THRuler::setZoom(int zoom) {
    if (zoom == zoom_) return;
    // The base class stores the new zoom first, because the click areas below are computed from
    // zoom_. Positions in twips do not change.
    TRulerBase::setZoom(zoom);
    for (TTabStop& s : stops_) s.hit = hitRect(rulerPixel(s.position, ppi(), zoom_, offset_));
}

void THRuler::setOffset(int offset) {
    if (offset == offset_) return;
    TRulerBase::setOffset(offset);
    for (TTabStop& s : stops_) s.hit = hitRect(rulerPixel(s.position, ppi(), zoom_, offset_));
}

// The pointer goes into the vector, so it holds only until stops are next added, removed or moved.
const TTabStop* THRuler::FindTabStop(int id) const {
    for (const TTabStop& s : stops_)
        if (s.id == id) return &s;
    return nullptr;
}

std::pair<int, TTabStopStyle> THRuler::NextTabStop(int position) const {
    // The first match is the nearest stop because insertSorted keeps the vector in ascending
    // order.
    for (const TTabStop& s : stops_)
        if (s.position > position) return {s.position, s.style};
    return {-1, NewTabStyle};
}

void THRuler::insertSorted(TTabStop stop) {
    // A stop goes before the first one further right, so stops at equal positions keep the order
    // they were added in.
    auto at = std::find_if(stops_.begin(), stops_.end(), [&](const TTabStop& s) { return s.position > stop.position; });
    stops_.insert(at, stop);
}

int THRuler::AddTabStop(int position, TTabStopStyle style) {
    TTabStop s;
    s.id = nextTabStopId();
    s.style = style;
    // The position goes to a pixel and back, so the stored value may differ from the one passed:
    // at 96 ppi and zoom 100 it is a multiple of 15 twips.
    const int x = rulerPixel(position, ppi(), zoom_, offset_);
    s.position = rulerTwips(x, ppi(), zoom_, offset_);
    s.hit = hitRect(x);
    insertSorted(s);
    update();
    return s.id;
}

bool THRuler::DeleteTabStop(int id) {
    auto at = std::find_if(stops_.begin(), stops_.end(), [id](const TTabStop& s) { return s.id == id; });
    if (at == stops_.end()) return false;
    stops_.erase(at);
    update();
    return true;
}

void THRuler::MoveTabStop(int id, int position, TTabStopStyle style) {
    // An unknown id changes nothing, as a stop is added only after one was deleted.
    if (DeleteTabStop(id)) AddTabStop(position, style);
}

void THRuler::ClearTabStops() {
    stops_.clear();
    update();
}

void THRuler::paintTabStops(QPainter& p) {
    if (!EnableTabStop) return;
    const int H = height();
    p.setPen(Qt::black);
    for (const TTabStop& s : stops_) {
        const int x = rulerPixel(s.position, ppi(), zoom_, offset_);
        // Each symbol is a stem two pixels wide on a foot two pixels high. The foot points right
        // for tsLeft, left for tsRight and both ways for the others; tsDecimal adds a dot.
        switch (s.style) {
        case TTabStopStyle::tsLeft:
            p.drawLine(x, H - 7, x, H - 3);
            p.drawLine(x + 1, H - 7, x + 1, H - 3);
            p.drawLine(x, H - 3, x + 5, H - 3);
            p.drawLine(x, H - 4, x + 5, H - 4);
            break;
        case TTabStopStyle::tsRight:
            p.drawLine(x, H - 7, x, H - 3);
            p.drawLine(x - 1, H - 7, x - 1, H - 3);
            p.drawLine(x, H - 3, x - 5, H - 3);
            p.drawLine(x, H - 4, x - 5, H - 4);
            break;
        case TTabStopStyle::tsCenter:
            p.drawLine(x, H - 7, x, H - 3);
            p.drawLine(x - 1, H - 7, x - 1, H - 3);
            p.drawLine(x - 4, H - 3, x + 4, H - 3);
            p.drawLine(x - 4, H - 4, x + 4, H - 4);
            break;
        case TTabStopStyle::tsDecimal:
            p.drawLine(x, H - 7, x, H - 3);
            p.drawLine(x - 1, H - 7, x - 1, H - 3);
            p.drawLine(x - 3, H - 3, x + 5, H - 3);
            p.drawLine(x - 3, H - 4, x + 5, H - 4);
            p.fillRect(x + 2, H - 7, 2, 2, Qt::black);
            break;
        }
    }
}

void THRuler::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !EnableTabStop) return;
    const QPoint pos = e->position().toPoint();
    for (size_t i = 0; i < stops_.size(); ++i) {
        if (stops_[i].hit.contains(pos)) {
            // A copy is held while the stop itself stays in the list, still drawn at its old place
            // until the release.
            dragged_ = stops_[i];
            // With the mouse grabbed, the release arrives here even when the pointer has left the
            // ruler, which is how a stop is dragged off.
            grabMouse();
            return;
        }
    }
    TTabStop s;
    s.id = nextTabStopId();
    s.style = NewTabStyle;
    s.position = rulerTwips(pos.x(), ppi(), zoom_, offset_);
    s.hit = QRect(pos.x() - 5, height() - 12, 14, 14);
    insertSorted(s);
    update();
    // Called after the insertion, so the handler can already find the stop by its id.
    if (OnTabStopAdd) OnTabStopAdd(s.id, s.position, s.style);
}

void THRuler::mouseReleaseEvent(QMouseEvent* e) {
    if (!dragged_) return;
    releaseMouse();
    TTabStop s = *dragged_;
    dragged_.reset();
    // Taken out in either case: a moved stop has to be inserted again at its sorted place, under
    // the same id.
    stops_.erase(std::remove_if(stops_.begin(), stops_.end(), [&](const TTabStop& t) { return t.id == s.id; }),
                 stops_.end());
    const QPoint pos = e->position().toPoint();
    // Leaving by the top or bottom edge deletes the stop, and the callback gets its old position.
    // The horizontal position is not tested here.
    if (pos.y() < 0 || pos.y() > height()) {
        if (OnTabStopDelete) OnTabStopDelete(s.id, s.position, s.style);
    } else {
        s.position = rulerTwips(pos.x(), ppi(), zoom_, offset_);
        s.hit = hitRect(pos.x());
        insertSorted(s);
        if (OnTabStopMove) OnTabStopMove(s.id, s.position, s.style);
    }
    update();
}

TTabStopSymbol::TTabStopSymbol(QWidget* parent) : QWidget(parent), PanelColor(palette().color(QPalette::Button)) {}

void TTabStopSymbol::setTabStopStyle(TTabStopStyle s) {
    style_ = s;
    update();
}

void TTabStopSymbol::setRenderSymbol(bool render) {
    render_ = render;
    // A disabled widget gets no mouse presses, so the style cannot be changed while the symbol is
    // hidden.
    setEnabled(render);
    update();
}

void TTabStopSymbol::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // A click steps through left, right, centre and decimal and then starts again at left.
    style_ = style_ == TTabStopStyle::tsLeft     ? TTabStopStyle::tsRight
             : style_ == TTabStopStyle::tsRight  ? TTabStopStyle::tsCenter
             : style_ == TTabStopStyle::tsCenter ? TTabStopStyle::tsDecimal
                                                 : TTabStopStyle::tsLeft;
    update();
    if (OnTabStopStyleChange) OnTabStopStyleChange(style_);
}

void TTabStopSymbol::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(2, 2, -3, -3);
    p.fillRect(r, PanelColor);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(r);
    p.setPen(Qt::white);
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    if (!render_) return;
    p.setPen(Qt::black);
    const int b = height(), l = 4, rr = width() - 3, top = 4, mid = width() / 2;
    p.drawLine(l, b - 5, rr, b - 5);
    p.drawLine(l, b - 6, rr, b - 6);
    // The stem ends on the upper row of the foot, b - 6, so the two join.
    auto pair = [&](int x) {
        p.drawLine(x, top, x, b - 6);
        p.drawLine(x + 1, top, x + 1, b - 6);
    };
    switch (style_) {
    case TTabStopStyle::tsLeft: pair(4); break;
    case TTabStopStyle::tsRight: pair(width() - 6); break;
    case TTabStopStyle::tsCenter: pair(mid - 1); break;
    case TTabStopStyle::tsDecimal:
        pair(mid - 2);
        p.fillRect(mid + 1, b - 9, 2, 2, Qt::black);
        break;
    }
}

}  // namespace labeldesigner
