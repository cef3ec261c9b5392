/*
 * Shows one tape label, holds its document and hosts the text editor inside it. Most setters write
 * into doc_ and raise layoutNeeded_; a later UpdateLayout pushes the values into the edit
 * settings, sizes the editor and lays out the text. The editor reports back through
 * LabelEditorLink to OnEditorMessage, which answers its questions on size and tab stops, feeds the
 * undo grouping and passes caret, focus and length news to the owner. Lengths are kept in twips
 * and become pixels for the screen. The editor exists once CreateEditor has succeeded, so code
 * must allow for a null editor_.
 */
#include "tapeplugin/view/labelview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>

#include "platform/textfile.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/measure.h"
#include "tapeplugin/common/pluginlog.h"
#include "tapeplugin/common/strings.h"
#include "tapeplugin/editor/richeditwnd.h"
#include "tapeplugin/objects/barcoderecord.h"
#include "tapeplugin/objects/picture.h"
#include "tapeplugin/stream/streams.h"
#include "trade/barcode/symbologies.h"

namespace tape {

namespace {

const EditorMessages& viewMsgs() { return editorMessages(); }

int zoomed(double twips, int dpi, int zoom) { return TwipsToZoomedPixels(twips, dpi, zoom); }

}  // namespace

// The editor's notices reach the view through this link.
class LabelEditorLink : public IRichEditParent {
public:
    explicit LabelEditorLink(CParioKoviLabel* view) : view_(view) {}
    intptr_t OnEditorMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override {
        return view_->OnEditorMessage(message, wParam, lParam);
    }

private:
    // Not owned: the view owns this link through link_, so the pointer stays valid as long as the
    // link does.
    CParioKoviLabel* view_;
};

// A null owner is replaced by nullOwner_, so owner_ can be called without a test. Comparing owner_
// with &nullOwner_ tells whether somebody else arranges the windows or the view must do it itself.
CParioKoviLabel::CParioKoviLabel(TapePrinterDriver* driver, CParioKoviLabelOwner* owner)
    : doc_(driver), owner_(owner ? owner : &nullOwner_) {
    doc_.tape = 3;
    doc_.orient = 0;
    doc_.lengthMode = 0;
    doc_.fixedLength = 4320;
    doc_.tapeColor = 0x00FFFFFF;
    doc_.border = 0;
    doc_.borderTwips = 0;
    doc_.defaultFormat = _CharFormat::make("Times New Roman", 640);
    doc_.text.defaultFormat = doc_.defaultFormat;
    doc_.horzAlignment = 0;
    doc_.vertAlignment = 0;
    doc_.tabInterval = 259;
    // The document draws through this callback, which captures the view; it yields nothing until
    // an editor exists, as DrawContent then returns at once.
    doc_.drawing = [this](QPainter& p, const QRect& r) { DrawContent(p, r); };
    grouping_ = std::make_unique<UndoGrouping>(doc_.undo, [this] { return doc_.snapshot(); });
    link_ = std::make_unique<LabelEditorLink>(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

CParioKoviLabel::~CParioKoviLabel() {
    // Members such as doc_ and link_ are gone by the time QWidget's destructor deletes remaining
    // children, so the editor has to go here, while both still exist.
    delete editor_;  // before the text it edits
    editor_ = nullptr;
}

// --- settings ------------------------------------------------------------------------------

void CParioKoviLabel::SetTapeCode(int code) {
    if (doc_.tape == code) return;
    doc_.tape = code;
    layoutNeeded_ = true;
}

void CParioKoviLabel::SetOrientation(int orientation) {
    if (doc_.orient == orientation) return;
    doc_.orient = orientation;
    // The length measured for the other direction no longer applies. With -1, GetContentLength
    // answers the minimum length until OnContentExtent measures again.
    autoLength_ = -1;
    layoutNeeded_ = true;
}

void CParioKoviLabel::SetZoom(int percent) {
    if (percent <= 0 || zoom_ == percent) return;
    zoom_ = percent;
    layoutNeeded_ = true;
}

void CParioKoviLabel::SetTapeColour(uint32_t colour) {
    doc_.tapeColor = int32_t(colour);
    layoutNeeded_ = true;
}

void CParioKoviLabel::SetInkColour(uint32_t colour) {
    inkColour_ = colour;
    layoutNeeded_ = true;
}

void CParioKoviLabel::SetHorizontalAlignment(int alignment) {
    if (doc_.horzAlignment == alignment) return;
    doc_.horzAlignment = alignment;
    layoutNeeded_ = true;
}

void CParioKoviLabel::SetVerticalAlignment(int alignment) {
    if (doc_.vertAlignment == alignment) return;
    doc_.vertAlignment = alignment;
    layoutNeeded_ = true;
}

void CParioKoviLabel::SetBorder(int style) {
    if (doc_.border == style) return;
    doc_.border = style;
    layoutNeeded_ = true;
}

void CParioKoviLabel::SetFixedLength(int twips) {
    if (doc_.fixedLength == twips) return;
    // The value is capped at the top only. Callers that need the lower bound apply minimumLength
    // themselves, as SetLengthMode and dragTo do.
    const int max = maximumLength();
    doc_.fixedLength = twips >= max ? max : twips;
    layoutNeeded_ = true;
}

void CParioKoviLabel::SetLengthMode(int mode) {
    if (doc_.lengthMode == mode) return;
    doc_.lengthMode = mode;
    if (mode == 1) {
        // The fixed length starts from what the text takes up now, so the label keeps its size
        // when the mode changes. An unmeasured autoLength_ of -1 gives the minimum length.
        doc_.fixedLength = std::max(autoLength_, minimumLength());
        owner_->UpdateLengthControl();
    } else {
        // Two zeros make OnContentExtent ask the editor for its content size instead of using the
        // arguments.
        OnContentExtent(0, 0);
    }
    layoutNeeded_ = true;
}

void CParioKoviLabel::SetDefaultFormat(const _CharFormat& format) {
    // The format is held by the document, its text and the edit settings; the three have to be
    // changed together or new text and the editor would start from different fonts.
    doc_.defaultFormat = format;
    doc_.text.defaultFormat = format;
    EditSettings().defaultFormat = format;
}

void CParioKoviLabel::SetTabInterval(int twips) { doc_.tabInterval = twips; }

void CParioKoviLabel::SetTabStops(const CTabStopList& stops) {
    doc_.tabStops.CopySortedFrom(stops);
    // Bit 0 asks for a new measurement: the width of a tab character depends on the stops, so
    // widths measured with the old list are stale.
    doc_.text.changeFlags |= 1;
    layoutNeeded_ = true;
}

void CParioKoviLabel::SaveTabStops() { savedTabStops_.CopyFrom(doc_.tabStops); }

void CParioKoviLabel::RestoreTabStops() {
    doc_.tabStops.CopyFrom(savedTabStops_);
    doc_.text.changeFlags |= 1;
    layoutNeeded_ = true;
}

int CParioKoviLabel::DefaultTapeCode() const {
    // Searches from the highest code down, so the highest one the printer supports wins; -1 means
    // that none of the five is supported.
    for (int code = 4; code >= 0; --code)
        if (doc_.printers->IsTapeSupported(code)) return code;
    return -1;
}

int CParioKoviLabel::minimumLength() const { return doc_.printers->GetMinLength(); }
int CParioKoviLabel::maximumLength() const { return doc_.printers->GetMaxLength(); }

// --- geometry ------------------------------------------------------------------------------

void CParioKoviLabel::syncDocument() const {
    // The const geometry methods refresh these derived fields before they use the document, hence
    // the cast. They follow from the printer, autoLength_ and the border style, so values stored
    // in them by hand are overwritten.
    auto& d = const_cast<TapeLabelDocument&>(doc_);
    d.minLength = minimumLength();
    d.laidOutLength = std::max(autoLength_, d.minLength);
    d.borderTwips = GetBorderThickness().x();
}

int CParioKoviLabel::GetContentLength() const {
    if (doc_.lengthMode == 1) return doc_.fixedLength;
    return std::max(autoLength_, minimumLength());
}

QPoint CParioKoviLabel::GetBorderThickness() const {
    if (doc_.border == 0) return {0, 0};
    // Thickness counts in whole printer dots: three for style 4, six for style 5, one for the
    // rest. At 180 dpi a dot is 1440 / 180 = 8 twips, so style 5 gives 48.
    const int n = doc_.border == 4 ? 3 : doc_.border == 5 ? 6 : 1;
    const QPaintDevice* info = doc_.printers->GetInfoContext(true);
    // Without a usable printer context the screen resolution stands in, so the divisions below do
    // not meet a printer dpi of zero.
    const int dx = info && info->logicalDpiX() > 0 ? info->logicalDpiX() : screenDpiX();
    const int dy = info && info->logicalDpiY() > 0 ? info->logicalDpiY() : screenDpiY();
    return {n * (1440 / dx), n * (1440 / dy)};
}

QRect CParioKoviLabel::ComputeLabelRect() {
    // contentPixels and the editor's size request read this stored rectangle, not a fresh one.
    // Call this after a change of length, border, tape or orientation and before using them.
    content_ = labelRect();
    return content_;
}

QRect CParioKoviLabel::labelRect() const {
    syncDocument();
    const CPrinterManager::Margins M = doc_.printers->GetMargins(false);
    const QSize P = doc_.printers->GetPageSize(false);
    const QPoint b = GetBorderThickness();
    const int L = GetContentLength();
    // The content starts inside the margin and the border. With a left margin of 100, a border of
    // 8 and a length of 4320, a horizontal label runs from 108 to 4428; across the tape the page
    // size sets the limit instead.
    const int left = b.x() + M.left, top = b.y() + M.top;
    int right, bottom;
    if (isVertical()) {
        right = P.width() - M.right - b.x();
        bottom = top + L;
    } else {
        right = left + L;
        bottom = P.height() - M.bottom - b.y();
    }
    // Built from a size because QRect's corner constructor counts the last point as inside, which
    // would make the rectangle one twip too large each way.
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

QSize CParioKoviLabel::pageSize() const {
    syncDocument();
    // Only the dimension along the tape grows by the border; across the tape, labelRect takes the
    // border out of the printable space instead.
    QSize P = doc_.printers->GetPageSize(false);
    const QPoint b = GetBorderThickness();
    // the border's frame lies outside the content, as on the printed tape
    if (isVertical()) P.rheight() += 2 * b.y();
    else P.rwidth() += 2 * b.x();
    return P;
}

QSize CParioKoviLabel::pagePixels() const {
    const QSize P = pageSize();
    return {zoomed(P.width(), screenDpiX(), zoom_), zoomed(P.height(), screenDpiY(), zoom_)};
}

QRect CParioKoviLabel::contentPixels() const {
    const int dx = screenDpiX(), dy = screenDpiY();
    // The edges are converted and then subtracted, so the pixel size agrees with where the edges
    // fall after rounding. Converting the width by itself could differ by a pixel.
    const int l = zoomed(content_.left(), dx, zoom_), t = zoomed(content_.top(), dy, zoom_);
    const int r = zoomed(content_.left() + content_.width(), dx, zoom_);
    const int b = zoomed(content_.top() + content_.height(), dy, zoom_);
    // At least one pixel each way, so a small zoom does not give the editor an empty window.
    return QRect(l, t, std::max(1, r - l), std::max(1, b - t));
}

// False means that the value was out of range and has been moved to the nearer limit; the caller's
// variable is then already usable.
bool CParioKoviLabel::ClampLength(int& value) const {
    if (value > maximumLength()) {
        value = maximumLength();
        return false;
    }
    if (value < minimumLength()) {
        value = minimumLength();
        return false;
    }
    return true;
}

void CParioKoviLabel::OnContentExtent(int width, int height) {
    // A zero in either argument stands for "not known" and is replaced by the editor's own content
    // size. Before the editor exists the zero stays, and the result is the minimum length.
    if ((width == 0 || height == 0) && editor_) {
        const QSizeF own = editor_->layoutObject().ContentSize();
        width = RoundHalfUp(own.width());
        height = RoundHalfUp(own.height());
    }
    const int length = std::max(isVertical() ? height : width, minimumLength());
    // The owner hears of real changes only, so repeated resize notices with the same length do not
    // refresh its length control each time.
    if (length != autoLength_) {
        autoLength_ = length;
        syncDocument();
        owner_->UpdateLengthControl();
    }
}

int CParioKoviLabel::ExtentAcrossTape() const {
    const QRect r = labelRect();
    return isVertical() ? r.width() : r.height();
}

// --- windows and layout --------------------------------------------------------------------

bool CParioKoviLabel::CreateEditor(QWidget* pane, const QRect& rect) {
    doc_.printers->DumpToLog();
    // A second call changes neither parent nor geometry and reports success, so callers may repeat
    // it.
    if (editor_) return true;
    if (pane && parentWidget() != pane) setParent(pane);
    setGeometry(rect);
    show();
    // The editor is created against the printer's context. Without one, editor_ stays null and a
    // later call can try again.
    QPaintDevice* info = doc_.printers->GetInfoContext(false);
    if (!info) {
        GetLog().WriteLog("CParioKoviLabel::Could not obtain Printer DC. RTE control is not created");
        return false;
    }
    // Must come before contentPixels below, which would otherwise convert an outdated content_.
    ComputeLabelRect();
    editor_ = new CMRichEditWnd(this);
    editor_->Create(link_.get(), info, &doc_.text, contentPixels());
    editor_->Reset(doc_.defaultFormat);
    editor_->setFocus();
    layoutNeeded_ = true;
    return true;
}

bool CParioKoviLabel::FitViewWindow(QRect requested) {
    const QSize page = pagePixels();
    QSize wanted;
    // Along the tape the view fills the requested space or grows to the page, whichever is larger;
    // across the tape it is exactly as wide as the page.
    if (isVertical()) wanted = QSize(page.width(), std::max(requested.height(), page.height()));
    else wanted = QSize(std::max(requested.width(), page.width()), page.height());
    requested.setSize(requested.size().expandedTo(wanted));
    // False tells the caller that the size was right already and no resize took place.
    if (size() == wanted) return false;
    resize(wanted);
    return true;
}

bool CParioKoviLabel::ApplyLayoutSettings(bool force) {
    if (!editor_) return false;
    _EditSettings& s = EditSettings();
    const bool fixed = doc_.lengthMode == 1;
    // With automatic length the tape is as long as its text, so there is no spare room along it to
    // align in. Vertical alignment still counts on a horizontal label, where it works across the
    // tape.
    s.horzAlignment = fixed ? doc_.horzAlignment : 0;
    s.vertAlignment = (fixed || !isVertical()) ? doc_.vertAlignment : 0;
    s.textColor = inkColour_;
    s.backColor = uint32_t(doc_.tapeColor);
    s.markedBackColor = owner_->DebugOption() ? 1 : 0;
    // The comparison has to run before the new values are stored below. A change of zoom,
    // direction or tape forces the editor to be placed again even when its pixel size happens to
    // stay the same.
    if (s.zoom != zoom_ || s.verticalText != (isVertical() ? 1 : 0) || s.viewLink != doc_.tape) force = true;
    s.zoom = zoom_;
    s.verticalText = isVertical() ? 1 : 0;
    s.viewLink = doc_.tape;
    editor_->SetVerticalText(isVertical());
    const int printable = doc_.printers->GetPrintableWidth();
    s.reserved = 0;
    // Across the tape the size is fixed to the printable width. Along the tape it is fixed or free
    // between the printer's minimum and maximum length. The vertical branch is the same with width
    // and height exchanged.
    if (!isVertical()) {
        s.fixedHeight = 1;
        s.fixedWidth = fixed ? 1 : 0;
        s.secondWidth = minimumLength();
        s.maxWidth = maximumLength();
        s.maxHeight = s.secondHeight = printable;
    } else {
        s.fixedWidth = 1;
        s.fixedHeight = fixed ? 1 : 0;
        s.secondHeight = minimumLength();
        s.maxHeight = maximumLength();
        s.maxWidth = s.secondWidth = printable;
        // Replaces the 0 that the automatic length mode set above; on a vertical label the
        // horizontal direction runs across the tape.
        if (!fixed) s.horzAlignment = 2;
    }
    s.defaultFormat = doc_.defaultFormat;
    // The rectangle, then the editor's size, then the layout: Layout should find the editor at its
    // new size. The caret is placed last, since its position comes out of the layout.
    ComputeLabelRect();
    const QRect px = contentPixels();
    if (editor_->size() != px.size() || force) {
        editor_->resize(px.size());
        editor_->move(px.topLeft());
    }
    // Any answer but 1 counts as a refusal; dragTo relies on this to take back a length that does
    // not work.
    const bool answer = editor_->Layout() == 1;
    editor_->PlaceCaret();
    editor_->ShowCaret();
    return answer;
}

bool CParioKoviLabel::UpdateLayout(bool force) {
    if (!editor_) return true;
    bool answer = true;
    if (layoutNeeded_) {
        // Cleared before the work, so a request raised while the layout is running is kept for the
        // next call.
        layoutNeeded_ = false;
        // The force argument takes effect only when a layout is due; a caller that wants one
        // regardless sets layoutNeeded_ first, as OnCommand does after undo.
        answer = ApplyLayoutSettings(force);
    }
    repaint();
    return answer;
}

void CParioKoviLabel::layOut() {
    layoutNeeded_ = true;
    // A real owner is asked to arrange its windows and the view with them. A view on its own lays
    // out and then resizes itself, in that order, because the layout can change the page length.
    if (owner_ != &nullOwner_) owner_->Relayout(false);
    else {
        UpdateLayout(false);
        FitViewWindow(geometry());
    }
}

// --- drawing -------------------------------------------------------------------------------

void CParioKoviLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawTape(p);
}

void CParioKoviLabel::DrawTape(QPainter& p) {
    const QSize page = pagePixels();
    const int w = page.width(), h = page.height();
    ComputeLabelRect();
    const QRect R = contentPixels();
    const QPoint b = GetBorderThickness();
    const int bx = zoomed(b.x(), screenDpiX(), zoom_), by = zoomed(b.y(), screenDpiY(), zoom_);
    // The content rectangle grown by the border on the four sides; the corner marks are set around
    // this one, not around the text area.
    const QRect Rb = R.adjusted(-bx, -by, bx, by);
    p.fillRect(rect(), QColor(rgbFromColorRef(uint32_t(doc_.tapeColor))));
    p.save();
    QPen dotted(Qt::black, 1, Qt::DotLine);
    p.setPen(dotted);
    p.setBackgroundMode(Qt::TransparentMode);
    if (!isVertical()) {
        p.drawLine(1, 0, 1, h);
        p.drawLine(w - 1, 0, w - 1, h);
        // The strip that mouseMoveEvent treats as the tape's end: five pixels starting two before
        // the edge, so 398 to 402 for a page 400 wide. It is renewed at each paint and thus
        // follows the length as last drawn.
        endZone_ = QRect(w - 2, 0, 5, h);
    } else {
        p.drawLine(0, 1, w, 1);
        p.drawLine(0, h - 1, w, h - 1);
        endZone_ = QRect(0, h - 2, w, 5);
    }
    // The marks scale with the zoom, 8 pixels at 100 and 4 at 50, but do not vanish at tiny zooms.
    const int mark = std::max(1, 8 * zoom_ / 100);
    p.setPen(QPen(Qt::black, 1));
    // One pixel outside the frame, so the border drawn later does not cover the marks. QRect's
    // bottomRight is the last pixel inside, which is why the same offset of one works on both
    // corners.
    const QPoint tl = Rb.topLeft() - QPoint(1, 1), br = Rb.bottomRight() + QPoint(1, 1);
    const QPoint tr(br.x(), tl.y()), bl(tl.x(), br.y());
    p.drawLine(tl, tl - QPoint(mark, 0));
    p.drawLine(tl, tl - QPoint(0, mark));
    p.drawLine(tr, tr + QPoint(mark, 0));
    p.drawLine(tr, tr - QPoint(0, mark));
    p.drawLine(bl, bl - QPoint(mark, 0));
    p.drawLine(bl, bl + QPoint(0, mark));
    p.drawLine(br, br + QPoint(mark, 0));
    p.drawLine(br, br + QPoint(0, mark));
    p.restore();
    if (doc_.border) DrawBorder(p, R, doc_.border, false);
    // the rulers' printable band
    const QSize P = pageSize();
    const CPrinterManager::Margins M = doc_.printers->GetMargins(false);
    const std::pair<int, int> bands[2] = {{M.left, P.width() - M.right}, {M.top, P.height() - M.bottom}};
    for (int i = 0; i < 2; ++i) {
        int from = 0, to = 0;
        const bool known = owner_->GetRulerBand(i == 0, from, to);
        // Setting a band on every paint would disturb the rulers for nothing, so the owner is
        // called when it has no band yet or a different one.
        if (!known || from != bands[i].first || to != bands[i].second)
            owner_->SetRulerBand(i == 0, bands[i].first, bands[i].second);
    }
}

void CParioKoviLabel::DrawBorder(QPainter& p, const QRect& rect, int style, bool printing) {
    const QPoint b = GetBorderThickness();
    const QPaintDevice* d = p.device();
    const int dx = printing && d ? d->logicalDpiX() : screenDpiX();
    const int dy = printing && d ? d->logicalDpiY() : screenDpiY();
    const int tx = printing ? TwipsToPixelsRounded(b.x(), dx) : zoomed(b.x(), dx, zoom_);
    const int ty = printing ? TwipsToPixelsRounded(b.y(), dy) : zoomed(b.y(), dy, zoom_);
    const QColor colour = printing ? QColor(Qt::black) : QColor(rgbFromColorRef(inkColour_));
    QPen pen;
    int t = std::max(1, tx);
    // Dashed and dotted styles use a pen of width 0, which Qt draws one pixel wide at any scale;
    // the solid styles use the real thickness.
    if (style == 2 || style == 3) {
        pen = QPen(colour, 0, style == 2 ? Qt::DashLine : Qt::DotLine);
        t = 1;
    } else {
        pen = QPen(colour, t, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    }
    p.save();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its line, so the frame is shifted by half the thickness. On screen it
    // moves outwards and leaves the content free; in print it moves inwards, because the rectangle
    // given there includes the border. A thickness of 6 shifts it by 3.
    const double hx = std::max(1, tx) / 2.0, hy = std::max(1, ty) / 2.0;
    QRectF frame(rect);
    if (printing) frame.adjust(hx, hy, -hx, -hy);
    else frame.adjust(-hx, -hy, hx, hy);
    p.drawRect(frame);
    p.restore();
}

void CParioKoviLabel::DrawContent(QPainter& painter, const QRect& rect) {
    if (!editor_) return;
    if (doc_.border) {
        const QPoint b = GetBorderThickness();
        const QPaintDevice* d = painter.device();
        const int dx = d ? d->logicalDpiX() : screenDpiX(), dy = d ? d->logicalDpiY() : screenDpiY();
        // The printed rectangle includes the border, so the text starts further in by its
        // thickness, measured at the resolution of the device being drawn on.
        editor_->Draw(painter, rect.x() + TwipsToPixelsRounded(b.x(), dx), rect.y() + TwipsToPixelsRounded(b.y(), dy));
        DrawBorder(painter, rect, doc_.border, true);
    } else {
        editor_->Draw(painter, rect.x(), rect.y());
    }
    // Reached only when an editor was there to draw, so an empty call leaves the remembered tape
    // alone.
    doc_.lastPrintedTape = doc_.tape;
}

// --- editor notices ------------------------------------------------------------------------

CParioKoviLabel::TabAnswer CParioKoviLabel::TabPositionFor(int startX) const {
    // Stops are measured from the page edge but startX from the content's left edge, so the margin
    // is added for the comparison and taken off the answer.
    const int m = doc_.printers->GetMargins(false).left;
    for (int i = 0; i < doc_.tabStops.count(); ++i) {
        const TabStop& t = doc_.tabStops.at(i);
        // A position of -1 ends the search: the answer is the default 259 with that stop's kind.
        if (t.position == -1) return {t.kind, 259};
        // The first match wins, which is why SetTabStops sorts the list. The 15 twips skip a stop
        // too close to be seen: with a margin of 100 and a start of 500, a stop at 610 is passed
        // over and one at 700 answers 600.
        if (t.position > startX + 15 + m) return {t.kind, std::max(0, t.position - m)};
    }
    // an interval of 0 (the tabs dialog takes it) falls back to the default spacing
    const int interval = doc_.tabInterval > 0 ? doc_.tabInterval : 259;
    // The next multiple of the interval beyond the start plus 15 twips. With 259, a start of 500
    // gives 518, while 510 gives 777 because 518 would be too near.
    return {0, ((startX + 15) / interval + 1) * interval};
}

intptr_t CParioKoviLabel::OnEditorMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
    const EditorMessages& m = viewMsgs();
    // lParam is an address for some messages and a plain number for others, such as the change
    // description. Read through this pointer only in the branches whose message carries an array.
    int* ints = reinterpret_cast<int*>(lParam);
    if (message == m.CalcSizeRequest) {
        if (ints) {
            ints[0] = content_.width();
            ints[1] = content_.height();
        }
        return 1;
    }
    if (message == m.GetmaxRequest) {
        if (ints) {
            const int printable = doc_.printers->GetPrintableWidth();
            // The maximum length applies along the tape and the printable width across it, so the
            // two change places with the direction.
            ints[0] = isVertical() ? printable : maximumLength();
            ints[1] = isVertical() ? maximumLength() : printable;
        }
        return 1;
    }
    if (message == m.RefhdcRequest) return reinterpret_cast<intptr_t>(doc_.printers->GetInfoContext(true));
    if (message == m.CalcTabposRequest) {
        const TabAnswer a = TabPositionFor(int(wParam));
        if (ints) {
            ints[0] = a.kind;
            ints[1] = a.position;
        }
        return 1;
    }
    if (message == m.ResizeRequest) {
        // The new length has to be known before the rectangle is computed, and the rectangle
        // before the editor is moved; the owner's arrangement comes after, so that it sees the
        // final length.
        OnContentExtent(0, 0);
        ComputeLabelRect();
        if (editor_) {
            const QRect px = contentPixels();
            editor_->move(px.topLeft());
            editor_->ResizeEditor(px.width(), px.height(), true);
        }
        if (owner_ != &nullOwner_) owner_->Relayout(false);
        else FitViewWindow(geometry());
        update();
        if (editor_) {
            editor_->PlaceCaret();  // placed again in the wider area
            editor_->ShowCaret();
        }
        return 0;
    }
    if (message == m.CharposChanged) {
        if (editor_) {
            const CMRichEditWnd::SelectionFormat f = editor_->GetSelectionFormat();
            owner_->SetFontAttributes(f.face, f.sizePoints, f.effects, f.mask);
        }
        const QPoint origin = contentPixels().topLeft();
        // The editor reports the caret in its own coordinates; adding its origin turns them into
        // the view's. Without coordinates the origin itself is used.
        caretPoint_ = ints ? QPoint(ints[0], ints[1]) + origin : origin;
        owner_->OnCaretPositionChange(caretPoint_, int(wParam >> 16));
        return 0;
    }
    if (message == m.FocusChanged) {
        if (wParam == 1) owner_->AddInRequestFocus();
        else if (lParam == 1) owner_->OnAddInGetFocus();
        else owner_->OnAddInLoseFocus();
        return 0;
    }
    if (message == m.F1KeyPressed) {
        owner_->OnContextHelp(2007);
        return 0;
    }
    if (message == m.ObjDoubleclick) {
        // Other objects, such as pictures, give null here and a double click on them does nothing.
        if (barcodeAt(int(wParam))) owner_->ShowBarcodeDialogFor(int(wParam));
        return 0;
    }
    if (message == m.RmbPressed) {
        showContextMenu(QPoint(int(wParam), int(lParam)));
        return 0;
    }
    if (message == m.ContentChanging) {
        lastChange_ = int(lParam);
        // This notice comes before the text changes, so the snapshot taken inside still shows the
        // old state that undo must return to.
        grouping_->ContentChanging(int(wParam), uint32_t(lParam));
        return 0;
    }
    if (message == m.ContentChanged || message == m.FormatChanged) {
        // ContentChanged has to stand first: with doc_.modified on the left, the || would skip the
        // call once the label is modified, and later edits would get no undo entry.
        doc_.modified = grouping_->ContentChanged() || doc_.modified;
        return 0;
    }
    if (message == m.ContentChangeCancel) {
        if (grouping_->ContentChangeCancel(lParam)) ShowInfoBox(this, LoadResString(209));
        setCursor(Qt::ArrowCursor);
        // The mouse is released only if this view holds it, so another widget's grab is not
        // disturbed; the cursor is reset in either case.
        if (QWidget::mouseGrabber() == this) releaseMouse();
        return 0;
    }
    return 0;
}

// --- editing -------------------------------------------------------------------------------

bool CParioKoviLabel::IsCaretShown() const { return editor_ && editor_->caretShown(); }

bool CParioKoviLabel::HoldsFocus() const { return editor_ && (editor_->caretShown() || editor_->hasFocus()); }

int CParioKoviLabel::selectedCount() const { return editor_ ? editor_->selectedCount() : 0; }

QByteArray CParioKoviLabel::selectedText() const { return editor_ ? editor_->SelectionText() : QByteArray(); }

CCharRecBarcode* CParioKoviLabel::barcodeAt(int index) const {
    return dynamic_cast<CCharRecBarcode*>(doc_.text.CharAt(index));
}

CCharRecBarcode* CParioKoviLabel::selectedBarcode() const {
    // selectedCount is 0 without an editor, so the line below can use editor_ without a test of
    // its own.
    if (selectedCount() != 1) return nullptr;
    return barcodeAt(editor_->firstSelected());
}

QByteArray CParioKoviLabel::wholeText() const {
    QByteArray out;
    // Stops one short to leave out the end mark, as textLength does. Each record gives one byte,
    // objects included, so an offset in the result equals the record's index.
    for (int i = 0; i + 1 < doc_.text.count(); ++i) out.append(char(doc_.text.CharAt(i)->byteCode()));
    return out;
}

int CParioKoviLabel::textLength() const { return doc_.text.count() - 1; }

bool CParioKoviLabel::CopySelection() {
    if (!editor_ || selectedCount() == 0) return false;
    CClipboardHelper clip;
    QByteArray rtf;
    editor_->SelectionRtf(&rtf);
    while (rtf.endsWith('\0')) rtf.chop(1);
    // Both forms are fetched before the clipboard is emptied, and then stored together so that a
    // paste can choose between them.
    const QByteArray text = editor_->SelectionText();
    if (QClipboard* board = QGuiApplication::clipboard()) board->clear();
    clip.SetClipboardTextAndRtf(text, rtf);
    return true;
}

bool CParioKoviLabel::CanPaste() const {
    CClipboardHelper clip;
    return clip.IsClipboardTextAvailable() || clip.IsClipboardBitmapAvailable() || clip.IsClipboardRtfAvailable();
}

bool CParioKoviLabel::PasteClipboard(int kinds) {
    if (!editor_) return false;
    CClipboardHelper clip;
    QByteArray bytes;
    bool inserted = false;
    // RTF comes first whatever kinds says, then text, then a picture. One form is used: RTF that
    // inserts nothing gives false and the plain text is not tried.
    if (clip.GetClipboardRtf(bytes) && !bytes.isEmpty()) {
        inserted = editor_->InsertRtf(bytes) > 0;
    } else if ((kinds & PasteText) && clip.GetClipboardText(bytes)) {
        if (selectedCount() > 0) editor_->DeleteSelection(false);
        inserted = editor_->InsertText(bytes) > 0;
    } else if ((kinds & PastePictures) && clip.IsClipboardBitmapAvailable()) {
        inserted = InsertPicture(clip.GetClipboardBitmap());
    }
    return inserted;
}

void CParioKoviLabel::InsertTextAt(const QByteArray& text, const QByteArray* face, int sizePoints, int style,
                                   int charSet) {
    if (!editor_) return;
    // Starts from the current typing format, so a null or empty face and a size or style of -1
    // keep what is there; the character set is replaced in any case. Sizes turn from points into
    // twips, 12 becoming 240.
    _CharFormat f = editor_->typingFormat();
    if (face && !face->isEmpty()) f.setName(face->left(31));
    if (sizePoints != -1) f.SizeReq = float(sizePoints * 20);
    if (style != -1) f.Style = uint32_t(style);
    f.CharSet = uint8_t(charSet);
    editor_->setTypingFormat(f);
    editor_->InsertText(text);
    layOut();
}

void CParioKoviLabel::ReplaceSelection(const QByteArray& text) {
    if (!editor_) return;
    if (selectedCount() > 0) editor_->DeleteSelection(false);
    editor_->InsertText(text);
    layOut();
}

bool CParioKoviLabel::DeleteSelection() {
    if (!editor_ || selectedCount() == 0) return false;
    const bool done = editor_->DeleteSelection(true) > 0;
    layOut();
    return done;
}

void CParioKoviLabel::SelectAll() {
    if (editor_) editor_->SelectRange(0, doc_.text.count() - 1);
}

void CParioKoviLabel::ApplyFormatToSelection(const QString& face, int sizePoints, uint32_t style, int charSet,
                                             uint32_t colour, uint32_t mask) {
    if (!editor_) return;
    // The mask says which arguments count. A face or size whose bit is missing goes on as empty or
    // 0, and a requested size is raised to at least 3 points.
    const QByteArray faceBytes = (mask & 0x20000000u) ? platform::encode1252(face) : QByteArray();
    const int size = (mask & 0x80000000u) ? std::max(3, sizePoints) : 0;
    editor_->ApplyFormat(faceBytes, size, style, charSet, mask);
    layOut();
}

bool CParioKoviLabel::InsertPicture(const QString& fileName) {
    CPicture picture;
    int cause = 0;
    if (!picture.LoadFromFile(fileName, cause)) return false;
    return InsertPicture(picture.bitmap());
}

bool CParioKoviLabel::InsertPicture(const QImage& bitmap) {
    if (!editor_ || bitmap.isNull()) return false;
    // The image is turned grey with the present ink and tape colours before it is stored, so the
    // record keeps the converted picture and not the original.
    const QImage grey = TransformBitmap(bitmap, TransformGrey, false, inkColour_, uint32_t(doc_.tapeColor));
    if (grey.isNull()) return false;
    auto record = std::make_unique<CCharRecPicture>();
    if (!record->picture.CreateFromBitmap(grey)) return false;
    return InsertRecord(std::move(record));
}

// Takes over the record: it goes to the editor, or is destroyed on return if there is no editor.
// The object replaces the selection.
bool CParioKoviLabel::InsertRecord(std::unique_ptr<CCharRec> record) {
    if (!editor_ || !record) return false;
    if (selectedCount() > 0) editor_->DeleteSelection(false);
    if (editor_->InsertObject(std::move(record)) <= 0) return false;
    // The layout has to run before lastLayoutAccepted is asked, as the answer belongs to the
    // latest layout.
    layOut();
    // a layout that refused the object put the text back without it
    return editor_->lastLayoutAccepted();
}

std::unique_ptr<CCharRecBarcode> CParioKoviLabel::MakeBarcodeRecord(const QByteArray& data, int symbology, int size,
                                                                    int textPosition, const LogFont* font) {
    auto record = std::make_unique<CCharRecBarcode>();
    record->SetParameters(data, symbology, size, textPosition, font);
    ComputeLabelRect();
    // The barcode fills the space across the tape, so the rectangle is refreshed and the height
    // set before measuring.
    record->SetHeight(ExtentAcrossTape());
    // Called for its effect on the record, which it measures; the length it returns is not needed
    // here.
    BarcodeLength(*record);
    return record;
}

int CParioKoviLabel::BarcodeLength(CCharRecBarcode& record) const {
    QPaintDevice* info = doc_.printers->GetInfoContext(true);
    const int across = record.height > 0 ? record.height : ExtentAcrossTape();
    // measure works from these values, so they are set first. On a vertical label Ascent
    // afterwards holds the extent along the tape, which is why it is both an input here and the
    // result below.
    record.Ascent = float(across);
    record.Descent = record.InternalLeading = 0;
    if (isVertical()) record.Mask |= MaskVertical;
    record.measure(info);
    return RoundHalfUp(isVertical() ? record.Ascent : record.WidthAdv);
}

int CParioKoviLabel::FreeLengthForBarcode() const {
    int own = 0;
    // The space the present text takes is deducted: a label of 4320 with content of 1500 leaves
    // 2820. When a single barcode is selected nothing is deducted.
    if (editor_ && !selectedBarcode()) {
        const QSizeF s = editor_->layoutObject().ContentSize();
        own = RoundHalfUp(isVertical() ? s.height() : s.width());
    }
    return GetContentLength() - own;
}

bool CParioKoviLabel::InsertBarcodeRecord(const QByteArray& data, int symbology, int size, int textPosition,
                                          const LogFont* font) {
    if (!editor_) return false;
    // data its symbology refuses would print as a blank stretch of tape
    if (CheckBarcodeData(symbology, data) != 0) return false;
    auto record = MakeBarcodeRecord(data, symbology, size, textPosition, font);
    const int length = BarcodeLength(*record);
    // Only a fixed label can be too short; with automatic length the tape grows with the barcode,
    // and InsertRecord still reports a layout that refuses it.
    if (doc_.lengthMode == 1 && FreeLengthForBarcode() < length) return false;
    return InsertRecord(std::move(record));
}

std::unique_ptr<CCharRec> CParioKoviLabel::CreateObjectRecord(const QByteArray& className) {
    // These names are the ones written to streams. A new kind of object needs a line here, or its
    // records cannot be created when a label or snapshot is read.
    if (className == "CCharRecBarcode") return std::make_unique<CCharRecBarcode>();
    if (className == "CCharRecPicture") return std::make_unique<CCharRecPicture>();
    return nullptr;
}

void CParioKoviLabel::ClearUndo() {
    doc_.undo.Clear();
    // Also drops a snapshot still pending, which would otherwise enter the emptied list as a step
    // of the previous label.
    grouping_->NewLabel();
    lastChange_ = 0;
}

void CParioKoviLabel::ResetLabel() {
    if (editor_) editor_->Reset(doc_.defaultFormat);
    else {
        doc_.text.defaultFormat = doc_.defaultFormat;
        doc_.text.Clear();
        doc_.text.typingFormat = doc_.defaultFormat;
    }
    // Comes after the text has been emptied, as does the modified flag below, so a change notice
    // raised by the reset leaves neither an undo step nor a modified label.
    ClearUndo();
    doc_.tabStops.ClearStops();
    doc_.modified = false;
    doc_.fileName.clear();
    autoLength_ = -1;
    layoutNeeded_ = true;
}

bool CParioKoviLabel::CanUndo() const { return doc_.undo.CanUndo(); }

bool CParioKoviLabel::CanRedo() const { return doc_.undo.CanRedo(); }

bool CParioKoviLabel::OnCommand(int id) {
    if (!editor_) return false;
    switch (id) {
    case CmdUndo:
    case CmdRedo:
        // the step restored is laid out and shown at once, the caret where it was
        if (id == CmdUndo ? !doc_.undo.CanUndo() : !doc_.undo.CanRedo()) return false;
        if (id == CmdUndo) doc_.undo.Undo();
        else doc_.undo.Redo();
        // The selection and the layout's caret belong to the text before the step, so both are
        // renewed from the restored text before it is laid out.
        editor_->ClearSelection();
        editor_->layoutObject().SetCaret(doc_.text.caret());
        layoutNeeded_ = true;
        UpdateLayout(true);
        // Forgets the last change, so the next keystroke starts a step of its own instead of
        // joining one from before the undo.
        grouping_->AfterUndoOrRedo();
        lastChange_ = 0;
        repaint();
        return true;
    case CmdCut:
        // Nothing is deleted unless the copy succeeded, so a cut cannot lose text that never
        // reached the clipboard.
        if (!CopySelection()) return false;
        editor_->DeleteSelection(true);
        layOut();
        return true;
    case CmdCopy:
        return CopySelection();
    case CmdPaste: {
        const bool pasted = PasteClipboard(PasteAll);
        layOut();
        return pasted;
    }
    case CmdSelectAll:
        SelectAll();
        return true;
    }
    return false;
}

CParioKoviLabel::ContextMenuState CParioKoviLabel::contextMenuState() const {
    ContextMenuState s;
    s.undo = doc_.undo.CanUndo();
    s.cut = s.copy = selectedCount() > 0;
    s.paste = CanPaste();
    s.selectAll = textLength() >= 1;
    return s;
}

void CParioKoviLabel::showContextMenu(QPoint editorPoint) {
    const ContextMenuState s = contextMenuState();
    QMenu menu(this);
    const auto add = [&](const char* text, int id, bool enabled) {
        QAction* a = menu.addAction(QString::fromLatin1(text));
        a->setData(id);
        a->setEnabled(enabled);
    };
    add("Undo", CmdUndo, s.undo);
    menu.addSeparator();
    add("Cut", CmdCut, s.cut);
    add("Copy", CmdCopy, s.copy);
    add("Paste", CmdPaste, s.paste);
    menu.addSeparator();
    add("Select All", CmdSelectAll, s.selectAll);
    // The click arrives in editor coordinates; the editor's origin is added before the view maps
    // the point to the screen.
    const QPoint at = mapToGlobal(editorPoint + contentPixels().topLeft());
    // exec gives null when the menu is closed without a choice; otherwise the action carries its
    // command number as data.
    if (QAction* chosen = menu.exec(at)) OnCommand(chosen->data().toInt());
}

// --- resizing the end with the mouse -------------------------------------------------------

void CParioKoviLabel::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // resizeState_ runs from 0, idle, through 1, pointer over the end of the tape, to 2, dragging.
    // State 1 is entered with a fixed length only, since an automatic length follows the text.
    if (resizeState_ == 0 && doc_.lengthMode == 1 && endZone_.contains(p)) {
        setCursor(isVertical() ? LoadResCursor(208, Qt::SizeVerCursor) : LoadResCursor(209, Qt::SizeHorCursor));
        // With the mouse grabbed, moves outside the view still arrive, so leaving the strip is
        // noticed and a drag can go past the edge. Each way back to state 0 releases it.
        grabMouse();
        resizeState_ = 1;
    } else if (resizeState_ == 1 && !endZone_.contains(p)) {
        setCursor(Qt::ArrowCursor);
        releaseMouse();
        resizeState_ = 0;
    } else if (resizeState_ == 2) {
        dragTo(p.x());
    }
}

void CParioKoviLabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (resizeState_ == 1) {
        resizeState_ = 2;
        // A new drag starts without a lower limit; dragTo sets one when a layout is refused.
        dragFloor_ = -1;
    } else if (editor_) {
        editor_->setFocus(Qt::MouseFocusReason);
    }
}

void CParioKoviLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || resizeState_ != 2) return;
    setCursor(Qt::ArrowCursor);
    releaseMouse();
    resizeState_ = 0;
}

void CParioKoviLabel::dragTo(int x) {
    const int twips = ZoomUnscale(DeviceToTwips(x, screenDpiX()), zoom_);
    const CPrinterManager::Margins M = doc_.printers->GetMargins(false);
    // The pointer's distance includes the margins, which are not part of the label's length. With
    // margins of 100 on both sides, 3200 twips become 3000, raised to the minimum if need be.
    const int length = std::max(std::max(0, twips - M.left - M.right), minimumLength());
    // Skips the layout when the length stays the same or lies below one already found to be the
    // shortest that works in this drag.
    if (length == doc_.fixedLength || (dragFloor_ >= 0 && length < dragFloor_)) return;
    const int old = doc_.fixedLength;
    SetFixedLength(length);
    // The length is tried out by laying the text out. If 2900 is refused after 3000, the label
    // returns to 3000 and dragFloor_ keeps 3000, so shorter lengths are ignored until the next
    // press.
    if (UpdateLayout(false)) {
        owner_->UpdateLengthControl();
        if (owner_ != &nullOwner_) owner_->Relayout(false);
        else FitViewWindow(geometry());
        return;
    }
    SetFixedLength(old);
    UpdateLayout(false);
    dragFloor_ = old;
}

// --- file ----------------------------------------------------------------------------------

bool CParioKoviLabel::SaveLabelBody(TStream& s, int major, int minor) {
    // Brings the minimum length, laid-out length and border thickness up to date, so the document
    // does not save values from before the last change.
    syncDocument();
    return doc_.SaveLabelBody(s, major, minor);
}

bool CParioKoviLabel::LoadLabelBody(TStream& s, int major, int minor) {
    const bool ok = doc_.LoadLabelBody(s, major, minor);
    // The steps from here on run even if loading failed, because the document may have been partly
    // replaced by then.
    doc_.text.defaultFormat = doc_.defaultFormat;
    if (editor_) {
        // The old selection and caret refer to records that loading may have replaced; the caret
        // is taken from the text as it now stands.
        editor_->ClearSelection();
        editor_->layoutObject().SetCaret(doc_.text.caret());
    }
    // The length belonged to the previous label, so it is dropped and measured again with the
    // layout that is now due.
    autoLength_ = -1;
    layoutNeeded_ = true;
    return ok;
}

}  // namespace tape
