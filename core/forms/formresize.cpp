/*
 * Scales the controls of a window with its size, in two independent ways. clsResize records the
 * places once and works out each later size from that record, so repeated resizing does not add up
 * rounding errors. The free functions below scale the present geometry a single time, to shrink a
 * window that is too large or grow one that is too small, and leave the factor of a shrink on the
 * window as a property for shrinkFactorOf. Sizes are in twips, except where pixels are named.
 */
#include "core/forms/formresize.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/forms/comboentries.h"
#include "core/forms/form.h"
#include "core/forms/linecontrol.h"

#include <QComboBox>
#include <QRect>
#include <QFont>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Flags {
    bool l = true, t = true, w = true, h = true;
};

Flags flagsOf(const QWidget* c) {
    // Case does not matter and a letter counts wherever it stands: "@lw" scales left and width,
    // and "@total" would scale left and top.
    const QString tag = controlTag(c).toUpper();
    if (tag.isEmpty() || !tag.startsWith('@')) return {};
    return {tag.contains('L'), tag.contains('T'), tag.contains('W'), tag.contains('H')};
}

}  // namespace

clsResize::clsResize() = default;

clsResize::~clsResize() {
    saved_.clear();
    form_ = nullptr;
}

// Does not touch a record already taken; ReInitialise takes a new one for the new form.
void clsResize::setSourceForm(Form* f) {
    try {
        form_ = f;
    } catch (...) {
        TracciaErrore(currentError(), "clsresize", "SourceForce");
    }
}

void clsResize::ReInitialise() { SaveInitialState(); }

void clsResize::SaveInitialState() {
    try {
        if (!form_) throw AppError(91, "Object variable not set");
        const TwipsRect r = twipsGeometry(form_);
        savedWidth_ = r.width;
        savedHeight_ = r.height;
        saved_.clear();
        for (QWidget* c : form_->controls()) {
            SavedControl s;
            s.control = c;
            // A line is recorded by its two end points, not by a rectangle, so W and H act on the
            // second point.
            if (auto* line = qobject_cast<LineControl*>(c)) {
                s.a = line->X1();
                s.b = line->Y1();
                s.c = line->X2();
                s.d = line->Y2();
            } else {
                const TwipsRect g = twipsGeometry(c);
                s.a = g.left;
                s.b = g.top;
                s.c = g.width;
                s.d = g.height;
            }
            saved_.push_back(s);
        }
        // Cleared last: when a first recording fails part way, the next ResizeControls tries
        // again.
        needsSaving_ = false;
    } catch (...) {
        TracciaErrore(currentError(), "clsresize", "saveinitial state");
    }
}

void clsResize::ResizeControls() {
    try {
        if (!form_ || form_->controls().isEmpty() || form_->isMinimized()) return;
        // The first call only records; the size the window has at that moment becomes the one
        // later sizes are compared with.
        if (needsSaving_) {
            SaveInitialState();
            return;
        }
        form_->setUpdatesEnabled(false);
        // Turns repainting back on however the function is left, also by an exception, and copes
        // with a form destroyed meanwhile.
        struct Resume {
            QPointer<Form> f;
            ~Resume() {
                if (f) f->setUpdatesEnabled(true);
            }
        } resume{form_};
        // Floating-point division by zero would not throw but give an infinite factor, so the
        // error is raised by hand.
        if (savedWidth_ == 0 || savedHeight_ == 0) throw AppError(11, "Division by zero");
        const TwipsRect now = twipsGeometry(form_);
        // Recorded at 6000 x 4000 and now 9000 x 4000, hz is 1.5 and v is 1: a control at left
        // 100, 1000 wide, goes to 150 and 1500, with top and height as recorded.
        const double v = double(now.height) / savedHeight_;
        const double hz = double(now.width) / savedWidth_;
        const auto round = [](double x) { return static_cast<int>(std::lround(x)); };
        for (const SavedControl& s : saved_) {
            if (!s.control) continue;
            const Flags f = flagsOf(s.control);
            if (auto* line = qobject_cast<LineControl*>(s.control.data())) {
                line->setPoints(f.l ? round(s.a * hz) : line->X1(), f.t ? round(s.b * v) : line->Y1(),
                                f.w ? round(s.c * hz) : line->X2(), f.h ? round(s.d * v) : line->Y2());
                continue;
            }
            // Starts from the present geometry, so a side whose flag is off stays where it is now,
            // not where it was recorded.
            TwipsRect g = twipsGeometry(s.control);
            if (f.l) g.left = round(s.a * hz);
            if (f.t) g.top = round(s.b * v);
            if (f.w) g.width = round(s.c * hz);
            if (f.h) g.height = round(s.d * v);
            setTwipsGeometry(s.control, g);
        }
    } catch (...) {
        TracciaErrore(currentError(), "clsresize", "Resize Control");
    }
}

void clsResize::SizeFormToScreen(int percentuale) {
    const auto step = [](const std::function<void()>& f) { runStep("clsresize", "SizeForm to screen", f); };
    // The record must hold the size before the change; otherwise ResizeControls at the end would
    // just record the new size and scale nothing.
    if (needsSaving_) SaveInitialState();
    int w = 0, h = 0;
    const QSize screen = screenTwips();
    step([&] {
        // On a screen of 12000 x 9000, 80 per cent gives 9600 x 7200, placed at (1200, 900).
        h = screen.height() * percentuale / 100;
        w = screen.width() * percentuale / 100;
    });
    step([&] {
        if (!form_) throw AppError(91, "Object variable not set");
        setClientTwips(form_, w, h);
        moveWindowTwips(form_, (screen.width() - w) / 2, (screen.height() - h) / 2);
    });
    ResizeControls();
}

namespace {

// Every control's place and size scaled by f. Shrunk, the fonts are scaled with them. Grown, the
// fonts stay (the controls grown round the texts show them whole) and the edges are scaled rather
// than the sizes, so that controls that met still meet and none comes to lie over another.
enum class Scaling { Shrink, Grow };
void scaleFormContents(Form& form, double f, Scaling how) {
    // Rounds down, so that no shrunken side exceeds its exact share.
    const auto scaled = [f](int v) { return static_cast<int>(std::floor(v * f)); };
    // Fonts as they resolve now, before any is changed: a control's own font is scaled once.
    const QList<QWidget*> all = form.findChildren<QWidget*>();
    std::vector<std::pair<QWidget*, QFont>> ownFonts{{&form, form.font()}};
    for (QWidget* w : all)
        if (!w->isWindow() && w->testAttribute(Qt::WA_SetFont)) ownFonts.emplace_back(w, w->font());
    // Combos whose texts are whole now, shrunk: the arrow keeps its width while the field shrinks.
    std::vector<QComboBox*> wholeCombos;
    if (how == Scaling::Shrink)
        for (QWidget* w : all)
            if (auto* c = qobject_cast<QComboBox*>(w); c && comboTextFits(c)) wholeCombos.push_back(c);
    for (QWidget* w : all) {
        // Child windows have a place of their own on the screen, not within this form.
        if (w->isWindow()) continue;
        const TwipsRect g = twipsGeometry(w);
        if (how == Scaling::Grow) {
            // edges on whole pixels, so that the screen shows them meeting as well
            const auto px = [f](int twips) { return twipsToPixels(static_cast<int>(std::floor(twips * f))); };
            // With f = 1.25, a control at 103 and 103 wide ends at 206, which scales to 257, just
            // where a neighbour starting at 206 goes. Scaling its width instead would end it at
            // 128 + 128 = 256 and open a gap.
            const int left = px(g.left), top = px(g.top);
            setTwipsGeometry(w, pixelsToTwips(left), pixelsToTwips(top), pixelsToTwips(px(g.left + g.width) - left),
                             pixelsToTwips(px(g.top + g.height) - top));
        } else {
            setTwipsGeometry(w, scaled(g.left), scaled(g.top), scaled(g.width), scaled(g.height));
        }
    }
    if (how == Scaling::Grow) return;
    for (auto& [w, font] : ownFonts) {
        // A font set in points reports no pixel size and the other way round, hence the two
        // branches. The floors keep texts readable: at f = 0.8, 10 points become 8, but 7 become 6
        // rather than 5.6.
        if (font.pointSizeF() > 0) font.setPointSizeF(std::max(6.0, font.pointSizeF() * f));
        else if (font.pixelSize() > 0) font.setPixelSize(std::max(8, scaled(font.pixelSize())));
        w->setFont(font);
    }
    // Comes last, since the fit depends on both the new field width and the new font.
    for (QComboBox* c : wholeCombos) fitComboText(c);
}

}  // namespace

QRect layoutArea(const QRect& free) {
    // Each side is limited by itself: for the 800x600 layout, a free area of 1920x560 gives
    // 800x560.
    return QRect(free.topLeft(), free.size().boundedTo(station().layout1024 ? QSize(1024, 768) : QSize(800, 600)));
}

void fitFormToScreen(Form& form) {
    const QSize screen = layoutArea(QRect(QPoint(), screenTwips() / kTwipsPerPixel)).size() * kTwipsPerPixel;
    const TwipsRect r = twipsGeometry(&form);
    if (r.width <= 0 || r.height <= 0 || (r.width <= screen.width() && r.height <= screen.height())) return;
    // The smaller ratio makes both sides fit: 15000 x 12000 on 12000 x 9000 gives 0.8 and 0.75, so
    // the window becomes 11250 x 9000.
    const double f = std::min(double(screen.width()) / r.width, double(screen.height()) / r.height);
    scaleFormContents(form, f, Scaling::Shrink);
    setClientTwips(&form, static_cast<int>(std::floor(r.width * f)), static_cast<int>(std::floor(r.height * f)));
    centerWindow(&form);
    form.setProperty(kShrunkToScreen, true);
    form.setProperty("shrinkFactor", f);
}

void leaveRoomForTitleBar(Form& form) {
    const QSize screen = screenTwips();
    const int room = pixelsToTwips(kWindowFramePixels);
    const TwipsRect r = twipsGeometry(&form);
    if (r.width <= 0 || r.height <= 0) return;
    // The leading 1.0 keeps a window with room to spare from being enlarged. In pixels, an 800x600
    // window on an 800x600 screen gives 760/800 = 0.95 and 560/600 = 0.933, and the latter is
    // used.
    const double f = std::min({1.0, double(screen.width() - room) / r.width, double(screen.height() - room) / r.height});
    form.setProperty(kLeaveRoomForTitleBar, QVariant());  // once
    if (f >= 1.0 || f <= 0) return;
    scaleFormContents(form, f, Scaling::Shrink);
    // A font a few hundredths smaller draws its texts as wide as before: on whole pixels, rounded
    // down, the texts shrink with the controls round them.
    std::vector<QWidget*> owners{&form};
    for (QWidget* w : form.findChildren<QWidget*>())
        if (!w->isWindow() && w->testAttribute(Qt::WA_SetFont)) owners.push_back(w);
    for (QWidget* w : owners) {
        QFont font = w->font();
        // Fonts set in pixels were already rounded down by scaleFormContents.
        if (font.pointSizeF() <= 0) continue;
        // At 96 dpi, 9.5 points are 12.67 pixels and become 12.
        font.setPixelSize(std::max(8, static_cast<int>(std::floor(font.pointSizeF() * w->logicalDpiY() / 72.0))));
        w->setFont(font);
    }
    setClientTwips(&form, static_cast<int>(std::floor(r.width * f)), static_cast<int>(std::floor(r.height * f)));
    centerWindow(&form);
    // the lists show their stored column widths by it
    form.setProperty("shrinkFactor", f);
}

// Reads the property from the top-level window, so any control inside it can be passed; a null
// widget gives 1.
double shrinkFactorOf(const QWidget* widget) {
    const QVariant f = widget ? widget->window()->property("shrinkFactor") : QVariant();
    return f.isValid() && f.toDouble() > 0 ? f.toDouble() : 1.0;
}

bool shrunkToScreen(const Form& form) { return form.property(kShrunkToScreen).toBool(); }

void fillScreenWithForm(Form& form, QSize screen) {
    const TwipsRect r = twipsGeometry(&form);
    if (r.width <= 0 || r.height <= 0 || r.width >= screen.width() || r.height >= screen.height()) return;
    // A 9000 x 6000 window on 15000 x 12000 grows by 1.667, not 2. The contents then take 15000 x
    // 10000 from the top left, and the lowest 2000 twips stay empty.
    scaleFormContents(form, std::min(double(screen.width()) / r.width, double(screen.height()) / r.height), Scaling::Grow);
    setClientTwips(&form, screen.width(), screen.height());
}
