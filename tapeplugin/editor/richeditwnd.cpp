/*
 * Runs the editing of one tape text in a window: keys, mouse and host calls change the character
 * records of the model, and the layout measures them and fits them to the tape. A typical edit
 * sends ContentChanging with a fresh sequence number, changes records, runs Layout() and closes
 * with ContentChanged or ContentChangeCancel under the same number. Layout() either accepts the
 * text, drawing it into an image and keeping a written copy, or reads the last accepted copy back.
 * paintEvent() shows the image with selection and caret on top. The selection lives in the
 * records' mask bits, the caret in the model. Create() must come first, as it makes the layout the
 * editing methods work through.
 */
#include "tapeplugin/editor/richeditwnd.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <climits>

#include "platform/textfile.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/measure.h"
#include "tapeplugin/objects/picture.h"
#include "tapeplugin/text/rtfparser.h"
#include "tapeplugin/text/rtfwriter.h"

namespace tape {

namespace {

// The hook is constructed on first use, so it can be set or read in any order during static
// initialisation. One hook serves all editor windows.
std::function<void()>& beepHook() {
    static std::function<void()> hook;
    return hook;
}

const EditorMessages& msgs() { return editorMessages(); }

// A Qt colour as a Windows colour value 0x00BBGGRR.
uint32_t colorRefOf(const QColor& c) { return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16; }

// Code 0 counts as a break beside line feed and carriage return. A null record is no break, so
// callers may pass what CharAt() gives without a test of their own.
bool isBreakRecord(const CCharRec* r) { return r && (r->Char == 0 || r->Char == 10 || r->Char == 13); }

// The C library's multibyte tests on a Windows-1252 byte.
bool isWhiteCode(int code) {
    // The C library judges the lower half of the code page; the upper half is decoded first and
    // judged as Unicode, so 0xA0, the no-break space, counts as white.
    if (code < 128) return std::isspace(code);
    const QString s = platform::decode1252(QByteArray(1, char(code)));
    return !s.isEmpty() && s.front().isSpace();
}
// Qt counts a blank as printable while isgraph() does not, so the upper half excludes spaces
// explicitly to make both halves agree.
bool isGraphicCode(int code) {
    if (code < 128) return std::isgraph(code);
    const QString s = platform::decode1252(QByteArray(1, char(code)));
    return !s.isEmpty() && s.front().isPrint() && !s.front().isSpace();
}

}  // namespace

// An installed hook replaces the system beep; it is not called in addition to it.
void EditorBeep() {
    if (beepHook()) beepHook()();
    else QApplication::beep();
}

// Passing an empty function brings the application's own beep back.
void setEditorBeepHook(std::function<void()> hook) { beepHook() = std::move(hook); }

CMRichEditWnd::CMRichEditWnd(QWidget* parentWidget) : QWidget(parentWidget) {
    // Qt no longer clears the background before a paint, so paintEvent() has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    // Without tracking, move events arrive only while a button is held, which is all that drag
    // selection needs.
    setMouseTracking(false);
}

CMRichEditWnd::~CMRichEditWnd() = default;

// Answers 0 without a model and then leaves layout_ empty, the state many handlers test for. The
// layout keeps a reference to the model, and the parent and reference device are kept as plain
// pointers, so all three must outlive their use here.
int CMRichEditWnd::Create(IRichEditParent* parent, QPaintDevice* reference, CMRichEditCP* model, const QRect& rect) {
    if (!model) return 0;
    parent_ = parent;
    reference_ = reference;
    layout_ = std::make_unique<CMRichEditLayout>(*model);
    layout_->setTabQuery([this](int startX, int& kind, int& position) {
        // The host writes its answer straight into this local array, so the request has to be sent
        // and not posted. Kind 0 at 259 stands if there is no parent or it leaves the array alone.
        int answer[3] = {0, 259, -1};
        send(msgs().CalcTabposRequest, uintptr_t(startX), reinterpret_cast<intptr_t>(answer));
        kind = answer[0];
        position = answer[1];
    });
    setGeometry(rect);
    // Twips per screen pixel in whole numbers: 1440 / 96 gives 15. The lower bound of 1 keeps a
    // zero resolution from dividing by zero.
    pxX_ = 1440 / std::max(1, screenDpiX());
    pxY_ = 1440 / std::max(1, screenDpiY());
    show();
    return 1;
}

// Calls the host directly, so its answer and anything it writes through lParam are there on
// return. Without a parent the answer is 0.
intptr_t CMRichEditWnd::send(unsigned message, uintptr_t wParam, intptr_t lParam) {
    return parent_ ? parent_->OnEditorMessage(message, wParam, lParam) : 0;
}

// Delivers through the event loop, after the running handler has returned, and the host's answer
// is dropped. A pointer passed in lParam must therefore still be valid later, so no address of a
// local may go through here.
void CMRichEditWnd::post(unsigned message, uintptr_t wParam, intptr_t lParam) {
    QMetaObject::invokeMethod(
        this, [this, message, wParam, lParam] { send(message, wParam, lParam); }, Qt::QueuedConnection);
}

// The host fills in width and height through the pointer; both stay 0 when there is no parent.
QSize CMRichEditWnd::availableTwips() {
    int size[2] = {0, 0};
    send(msgs().CalcSizeRequest, 0, reinterpret_cast<intptr_t>(size));
    return {size[0], size[1]};
}

// --- layout ------------------------------------------------------------------------------

bool CMRichEditWnd::measureAndFit(FitDecision& decision, QSize& avail) {
    // Repeats measuring, line breaking and the fit decision until no shrink is asked for or
    // Shrink() has nothing left to give. The caller gets the last decision and the available size
    // it was based on.
    CMRichEditCP& m = model();
    // A missing reference device, or one that reports no resolution, is replaced by the screen, so
    // the divisions further down stay valid.
    const int refX = reference_ && reference_->logicalDpiX() > 0 ? reference_->logicalDpiX() : screenDpiX();
    const int refY = reference_ && reference_->logicalDpiY() > 0 ? reference_->logicalDpiY() : screenDpiY();
    // An earlier fit may have shrunk the records, so each one first returns to the size its font
    // asks for. Without this, shrinks would add up from one layout to the next and text could not
    // grow back when room appears.
    for (int i = 0; i < m.count(); ++i) {
        CCharRec& r = *m.CharAt(i);
        const _CharFormat* f = m.FontFormat(r.FontID);
        const float wanted = f ? f->SizeReq : r.FontHeight;
        if (r.FontHeight != wanted) {
            r.FontHeight = wanted;
            // Bit 1 of changeFlags asks for a new measuring; the loop below skips Measure() while
            // it is clear.
            m.changeFlags |= 1;
        }
    }
    m.changeFlags &= ~2u;
    const _EditSettings& s = EditSettings();
    // The round limit guarantees an end even if the host's answers or the shrink steps never
    // settle.
    for (int round = 0; round < 10000; ++round) {
        if (m.changeFlags & 1) layout_->Measure(reference_);
        // The size is asked for again in each round, because the host may answer differently while
        // the text is being fitted.
        avail = availableTwips();
        const CMRichEditLayout::Built b = layout_->BuildLines(avail.width(), avail.height());
        FitInput in;
        in.W = avail.width();
        in.H = avail.height();
        in.Cw = b.width;
        in.Ch = b.height;
        in.Pw = lastContent_.width();
        in.Ph = lastContent_.height();
        in.px = pxX_;
        in.py = pxY_;
        // One horizontal pixel of the reference device in whole twips: at 360 dpi this is 1440 /
        // 360 = 4.
        in.tolerance = 1440 / std::max(1, refX);
        in.fixedWidth = s.fixedWidth;
        in.fixedHeight = s.fixedHeight;
        in.maxWidth = s.maxWidth;
        in.maxHeight = s.maxHeight;
        decision = DecideFit(in);
        // Height is dealt with first, and a successful shrink restarts the round, so a width
        // factor worked out for the larger text is not applied to the smaller one. The least step
        // is one reference pixel, 4 twips at 360 dpi, which keeps a factor close to 1 from making
        // no progress.
        if ((decision.flags & FitShrinkV) && layout_->Shrink(decision.factorV, 1440.0 / refY)) continue;
        if ((decision.flags & FitShrinkH) && layout_->Shrink(decision.factorH, 1440.0 / refX)) continue;
        return true;
    }
    return true;
}

// Answers 1 when the text as it stands is accepted and 0 when it was rejected. After a 0 the
// records may have been replaced, so callers must not keep record pointers across this call and
// have to clamp their indexes.
int CMRichEditWnd::Layout() {
    if (!layout_) return 0;
    FitDecision decision;
    QSize avail;
    measureAndFit(decision, avail);
    const QSizeF content = layout_->ContentSize();
    if (decision.flags & (FitNewWidth | FitNewHeight)) {
        // Posted and not sent, so the host resizes the editor after the current edit has ended and
        // not in the middle of it. The content size kept here goes into the next fit as Pw and Ph.
        post(msgs().ResizeRequest, 0, 0);
        lastContent_ = content;
    }
    int answer = 1;
    if (decision.rejects()) {
        // Before a first acceptance there is no copy to go back to, so the text stays as it is and
        // only the answer tells of the rejection.
        if (hasAccepted_) {
            const int caret = model().caret();
            try {
                TMemoryBufferStream s(accepted_.constData(), int32_t(accepted_.size()));
                s.ReferenceDC = reference_;
                model().Read(s, 0, 0, createObjectRecord);
            } catch (const EStreamError&) {
            }
            // The text read back can be shorter than the rejected one, so the old caret index is
            // limited to the end mark.
            model().setCaret(std::min(caret, model().count() - 1));
            if (EditSettings().beepOnReject) EditorBeep();
        }
        // the text read back is fitted again: its sizes become those it was accepted with
        FitDecision again;
        measureAndFit(again, avail);
        answer = 0;
    } else {
        // Drawing happens only on acceptance; after a rejection the window keeps showing the image
        // of the last accepted text.
        render(avail);
        try {
            // The copy for a later rejection is taken from the model as accepted, after the fit
            // has settled the sizes.
            TMemoryStream out;
            model().Write(out, 0, 0);
            accepted_ = out.bytes();
            hasAccepted_ = true;
        } catch (const EStreamError&) {
            // A copy that could not be written must not be read back, so the next rejection finds
            // none.
            hasAccepted_ = false;
        }
        lastContent_ = content;
    }
    update();
    lastAnswer_ = answer;
    return answer;
}

// Draws the whole text without selection or caret into an image of the available size. Records are
// placed in unzoomed screen pixels and the painter's mapping applies the zoom.
void CMRichEditWnd::render(QSize twips) {
    const _EditSettings& s = EditSettings();
    const int dx = screenDpiX(), dy = screenDpiY();
    // At least one pixel each way, since a QImage without area is null and cannot be painted on.
    const int w = std::max(1, TwipsToZoomedPixels(twips.width(), dx, s.zoom));
    const int h = std::max(1, TwipsToZoomedPixels(twips.height(), dy, s.zoom));
    rendering_ = QImage(w, h, QImage::Format_RGB32);
    // The image takes on the screen's resolution, so that font sizes come out as they do on
    // screen: 96 dpi is 96 / 0.0254, rounded to 3780 dots per metre.
    rendering_.setDotsPerMeterX(RoundHalfUp(dx / 0.0254));
    rendering_.setDotsPerMeterY(RoundHalfUp(dy / 0.0254));
    // The value is in 0x00BBGGRR order, so 0x0000FFFF is full red and green, which is yellow.
    const uint32_t back = s.markedBackColor ? 0x0000FFFF : s.backColor;
    rendering_.fill(QColor(rgbFromColorRef(back)));
    QPainter p(&rendering_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    SetZoomMapping(p, s.zoom);
    const CMRichEditCP& m = model();
    for (int i = 0; i < m.count(); ++i) {
        const CCharRec& r = *m.CharAt(i);
        if (r.Char == kObjectChar) const_cast<CCharRec&>(r).draw(p, 0, 0, s.textColor, back, nullptr, 0);
        else drawChar(p, r, 0, 0, s.textColor, back, nullptr, false, dx, dy);
    }
}

void CMRichEditWnd::drawChar(QPainter& p, const CCharRec& r, int x, int y, uint32_t text, uint32_t back,
                             const QRect* clip, bool printed, int dpiX, int dpiY) const {
    // Control codes, breaks among them, have no glyph, and objects draw themselves.
    if (r.Char < 32 || r.Char == kObjectChar) return;
    const _CharFormat* f = model().FontFormat(r.FontID);
    const _CharFormat format = f ? *f : model().defaultFormat;
    const QFont font = CMRichEditLayout::FontFor(r, format, dpiY);
    const QString glyph = platform::decode1252(QByteArray(1, char(r.Char & 0xFF)));
    // The y value is the baseline, as both drawText() and addText() take it, so neighbours of
    // different sizes stand on one line.
    const QPointF at(x + TwipsToPixelsRounded(r.PosX, dpiX), y + TwipsToPixelsRounded(r.BaselineY, dpiY));
    p.save();
    if (clip) p.setClipRect(*clip);
    p.setFont(font);
    const bool outline = format.Style & StyleOutline, shadow = format.Style & StyleShadow;
    const QColor textColour(rgbFromColorRef(text)), backColour(rgbFromColorRef(back));
    if (shadow) {
        // The shadow offset is 4 % of the character height without internal leading, at least one
        // pixel: a cell of 50 pixels gives 2, one of 20 gives 1.
        const double cell = TwipsToPixelsRounded(r.Ascent + r.Descent - r.InternalLeading, dpiY);
        const double d = std::max(1.0, cell * 0.04);
        QPainterPath path;
        // The shadow goes down before the glyph, so the glyph covers the part where they overlap.
        path.addText(at + QPointF(d, d), font, glyph);
        if (printed) {
            QBrush checker(Qt::black, Qt::Dense4Pattern);
            p.fillPath(path, checker);
        } else {
            p.fillPath(path, QApplication::palette().color(QPalette::Dark));
        }
    }
    if (outline) {
        QPainterPath path;
        path.addText(at, font, glyph);
        // The inside is filled with the background first, so that a shadow does not show through
        // the hollow letter. The pen of width 0 is cosmetic: it stays one device pixel wide at any
        // zoom.
        p.fillPath(path, backColour);
        p.strokePath(path, QPen(textColour, 0));
    } else {
        p.setPen(textColour);
        p.drawText(at, glyph);
    }
    p.restore();
}

// Draws for the printer in black on white at the target device's own resolution, without zoom,
// selection or caret. It uses the positions of the last layout and measures nothing itself.
void CMRichEditWnd::Draw(QPainter& painter, int x, int y) {
    CDCStateSaver saver(&painter);
    const QPaintDevice* d = painter.device();
    const int dx = d && d->logicalDpiX() > 0 ? d->logicalDpiX() : screenDpiX();
    const int dy = d && d->logicalDpiY() > 0 ? d->logicalDpiY() : screenDpiY();
    const CMRichEditCP& m = model();
    for (int i = 0; i < m.count(); ++i) {
        CCharRec& r = *m.CharAt(i);
        if (r.Char == kObjectChar) r.draw(painter, x, y, 0, 0x00FFFFFF, nullptr, EffectPrinted);
        else drawChar(painter, r, x, y, 0, 0x00FFFFFF, nullptr, true, dx, dy);
    }
}

void CMRichEditWnd::ResizeEditor(int width, int height, bool layOut) {
    // An unchanged size ends here, so a host that answers a resize request with the same size
    // starts no further layout.
    if (size() == QSize(width, height)) return;
    resize(width, height);
    if (layOut) Layout();
}

// Makes the format the default for the whole plug-in and empties the text. The accepted copy is
// dropped too, otherwise a later rejection would bring the old text back. No layout is run here.
void CMRichEditWnd::Reset(const _CharFormat& format) {
    EditSettings().defaultFormat = format;
    ClearSelection();
    layout_->ClearWith(format);
    hasAccepted_ = false;
    accepted_.clear();
}

// Reads a text from the stream without laying it out or telling the host of a change. False means
// the stream broke off.
bool CMRichEditWnd::Load(TStream& s, int major, int minor) {
    ClearSelection();
    try {
        model().Read(s, major, minor, createObjectRecord);
    } catch (const EStreamError&) {
        return false;
    }
    // The caret the model has read is set again through the layout, which brings the typing format
    // into line with it and queues a notice.
    layout_->SetCaret(model().caret());
    return true;
}

void CMRichEditWnd::SetVerticalText(bool on) { layout_->SetVerticalText(on); }

// The two settings work independently, so a host that changes several settings in a row can hold
// back the layout, the caret update or both.
void CMRichEditWnd::alignmentChanged() {
    const _EditSettings& s = EditSettings();
    if (s.relayout) Layout();
    if (s.caretRefresh) {
        PlaceCaret();
        ShowCaret();
    }
}

void CMRichEditWnd::SetHorzAlignment(int alignment) {
    EditSettings().horzAlignment = alignment;
    alignmentChanged();
}

void CMRichEditWnd::SetVertAlignment(int alignment) {
    EditSettings().vertAlignment = alignment;
    alignmentChanged();
}

// --- editing -------------------------------------------------------------------------------

int CMRichEditWnd::InsertText(const QByteArray& bytes, const _CharFormat* format) {
    // Takes Windows-1252 bytes, one record for each byte that goes in, and answers how many were
    // inserted, or 0 when the result did not fit. It removes no selection, unlike InsertRtf().
    if (bytes.isEmpty()) return 0;
    const int seq = nextChangeSequence();
    send(msgs().ContentChanging, seq, bytes.size() < 2 ? ChangePasteOne : ChangePasteMany);
    if (format) setTypingFormat(*format);
    const int before = model().caret();
    int inserted = 0;
    // The caret moves on with each insertion and is read anew for the next byte, which keeps the
    // bytes in order.
    for (const char c : bytes) inserted += layout_->InsertCharAt(model().caret(), model().typingFormat, uint8_t(c), true);
    if (Layout()) {
        send(msgs().ContentChanged, seq, 1);
        return inserted;
    }
    // Layout() has put the former text back by now, so the caret returns to where it stood before
    // the insertion.
    layout_->SetCaret(std::min(before, model().count() - 1));
    send(msgs().ContentChangeCancel, seq, 1);
    return 0;
}

int CMRichEditWnd::InsertRtf(const QByteArray& rtf) {
    CRTFParser parser;
    QByteArray text = rtf;
    // The parser gets a zero-terminated copy; a terminator that is already there is not doubled.
    if (!text.endsWith('\0')) text.append('\0');
    // Parsing comes before the first message and before the selection is deleted, so unreadable
    // RTF changes nothing and the host hears of no edit.
    if (!parser.Parse(text)) return 0;
    const int seq = nextChangeSequence();
    send(msgs().ContentChanging, seq, ChangePasteMany);
    // On a rejection the caret goes to the start of the former selection, or to its own old place
    // if nothing was selected.
    const int before = firstSelected() >= 0 ? firstSelected() : model().caret();
    if (selectedCount() > 0) {
        layout_->DeleteRange(firstSelected(), lastSelected() + 1);
        ClearSelection();
    }
    const int inserted = layout_->InsertModel(parser);
    if (Layout()) {
        send(msgs().ContentChanged, seq, 1);
        // Fitting text without any characters still answers 1, because 0 stands for failure.
        return std::max(inserted, 1);
    }
    layout_->SetCaret(std::min(before, model().count() - 1));
    send(msgs().ContentChangeCancel, seq, 1);
    return 0;
}

// Takes over the record and inserts it at the caret in the given or the typing format. It runs no
// Layout(), so the caller has to do that before the object has a valid place.
int CMRichEditWnd::InsertObject(std::unique_ptr<CCharRec> record, const _CharFormat* format) {
    const int seq = nextChangeSequence();
    send(msgs().ContentChanging, seq, ChangeInsertObject);
    const int n = layout_->InsertPrepared(std::move(record), format ? *format : model().typingFormat);
    send(n ? msgs().ContentChanged : msgs().ContentChangeCancel, seq, 1);
    return n;
}

// Only attributes whose mask bit is set change. Without a selection the change goes into the
// typing format for what is typed next; with one, each selected record gets its own altered
// format, so differences outside the mask survive.
void CMRichEditWnd::ApplyFormat(const QByteArray& face, int sizePoints, uint32_t effects, int charSet, uint32_t mask) {
    const auto changed = [&](_CharFormat f) {
        if ((mask & MaskFace) && !face.isEmpty()) f.setName(face);
        // Points become twips, so 12 points are stored as 240. Sizes up to 3 points are ignored; 3
        // points are 60 twips, the floor that shrinking keeps to as well.
        if ((mask & MaskSize) && sizePoints > 3) f.SizeReq = float(sizePoints * 20);
        if (mask & MaskCharSet) f.CharSet = uint8_t(charSet);
        // A style bit in the mask is set or cleared as effects says: mask 0x003 with effects 0x001
        // sets 0x001, clears 0x002 and leaves the other styles alone.
        for (const uint32_t bit : {0x001u, 0x002u, 0x004u, 0x008u, 0x200u, 0x400u})
            if (mask & bit) f.Style = (effects & bit) ? (f.Style | bit) : (f.Style & ~bit);
        return f;
    };
    const int count = selectedCount();
    if (count == 0) {
        setTypingFormat(changed(model().typingFormat));
        const int caret = model().caret();
        // At the end of the text the end mark takes on the typing format too, so that an empty
        // text or last line gets the new height. The flag makes the next layout measure it.
        if (caret == model().count() - 1) {
            CCharRec& mark = *model().CharAt(caret);
            mark.FontID = model().FindOrAddFont(model().typingFormat, false);
            mark.FontHeight = model().typingFormat.SizeReq;
            model().changeFlags |= 1;
        }
        PlaceCaret();
        return;
    }
    const int seq = nextChangeSequence();
    send(msgs().ContentChanging, seq, count == 1 ? ChangeFormatOne : ChangeFormatMany);
    CMRichEditCP& m = model();
    for (int i = m.NextSelected(); i >= 0; i = m.NextSelected(i)) {
        CCharRec& r = *m.CharAt(i);
        const _CharFormat* old = m.FontFormat(r.FontID);
        // This is a copy, made before FindOrAddFont() may add to the table that old points into.
        const _CharFormat next = changed(old ? *old : m.typingFormat);
        const int32_t oldId = r.FontID;
        r.FontID = m.FindOrAddFont(next, true);
        r.FontHeight = next.SizeReq;
        // The old font is released after the new one has been looked up, so an entry that is both
        // old and new is not given up in between.
        m.ReleaseFont(oldId);
    }
    m.changeFlags |= 1;
    Layout();
    send(msgs().FormatChanged, seq, 0);
}

// Deletes from the first to the last selected record, whatever lies between them included. With
// layOut false the caller must run Layout() itself, for instance after further changes.
int CMRichEditWnd::DeleteSelection(bool layOut) {
    if (selectedCount() == 0) return 0;
    const int seq = nextChangeSequence();
    send(msgs().ContentChanging, seq, ChangeDeleteSelection);
    // The range has to be read before ClearSelection() wipes the bits it is derived from.
    const int first = firstSelected(), last = lastSelected();
    ClearSelection();
    const int n = layout_->DeleteRange(first, last + 1);
    if (layOut) Layout();
    send(n ? msgs().ContentChanged : msgs().ContentChangeCancel, seq, 1);
    return n;
}

int CMRichEditWnd::DeleteChar(int index) {
    const int seq = nextChangeSequence();
    send(msgs().ContentChanging, seq, ChangeDeleteOne);
    // A negative index means the character at the caret.
    const int n = layout_->DeleteAt(index < 0 ? model().caret() : index, false);
    // If nothing was deleted, the layout is skipped and the step is cancelled.
    const bool accepted = n && Layout();
    send(accepted ? msgs().ContentChanged : msgs().ContentChangeCancel, seq, 0);
    return accepted ? n : 0;
}

void CMRichEditWnd::ClearAll() {
    ClearSelection();
    // The range ends before the last record, so the end mark stays. The host gets no change
    // messages for this.
    layout_->DeleteRange(0, model().count() - 1);
    Layout();
}

// --- queries -------------------------------------------------------------------------------

CMRichEditWnd::SelectionFormat CMRichEditWnd::GetSelectionFormat() const {
    // The first selected record supplies the values, and every further one clears the mask bits of
    // the attributes in which it differs. Without a selection the typing format is the answer.
    SelectionFormat out;
    const CMRichEditCP& m = model();
    const int first = m.NextSelected();
    if (first < 0) {
        const _CharFormat& t = m.typingFormat;
        out.face = t.name();
        // Twips to whole points with the fraction cut off: 240 gives 12, and so does 250.
        out.sizePoints = int(t.SizeReq * 0.05);
        out.effects = t.Style;
        out.charSet = t.CharSet;
        return out;
    }
    const _CharFormat* f0 = m.FormatAt(first);
    const _CharFormat base = f0 ? *f0 : m.typingFormat;
    out.face = base.name();
    out.sizePoints = int(base.SizeReq * 0.05);
    out.effects = base.Style;
    out.charSet = base.CharSet;
    for (int i = m.NextSelected(first); i >= 0; i = m.NextSelected(i)) {
        const _CharFormat* f = m.FormatAt(i);
        if (!f) continue;
        if (QString::fromLatin1(f->name()).compare(QString::fromLatin1(base.name()), Qt::CaseInsensitive) != 0)
            out.mask &= ~MaskFace;
        // Sizes are compared in whole points, so differences below that do not make a selection
        // count as mixed.
        if (int(f->SizeReq * 0.05) != int(base.SizeReq * 0.05)) out.mask &= ~MaskSize;
        if (f->CharSet != base.CharSet) out.mask &= ~MaskCharSet;
        // The exclusive or leaves just the differing style bits: 0x003 against 0x001 gives 0x002,
        // and that bit leaves the mask.
        out.mask &= ~((f->Style ^ base.Style) & MaskEffects);
    }
    // Mixed attributes get neutral values. ApplyFormat() ignores an empty face and a size of 0, so
    // handing this result back does not level out mixed faces or sizes.
    if (!(out.mask & MaskFace)) out.face.clear();
    if (!(out.mask & MaskSize)) out.sizePoints = 0;
    if (!(out.mask & MaskCharSet)) out.charSet = 1;
    return out;
}

int CMRichEditWnd::selectedCount() const {
    int n = 0;
    for (int i = model().NextSelected(); i >= 0; i = model().NextSelected(i)) ++n;
    return n;
}

int CMRichEditWnd::firstSelected() const { return model().NextSelected(); }

// Answers -1 without a selection. The index is that of the last selected record itself, so callers
// of DeleteRange(), whose end is exclusive, add 1.
int CMRichEditWnd::lastSelected() const {
    int last = -1;
    for (int i = model().NextSelected(); i >= 0; i = model().NextSelected(i)) last = i;
    return last;
}

QByteArray CMRichEditWnd::SelectionText() const {
    QByteArray out;
    for (int i = model().NextSelected(); i >= 0; i = model().NextSelected(i)) out.append(char(model().CharAt(i)->byteCode()));
    return out;
}

QByteArray CMRichEditWnd::WholeText(int* count) const {
    QByteArray out;
    // Stops one record early to leave out the end mark.
    for (int i = 0; i + 1 < model().count(); ++i) out.append(char(model().CharAt(i)->byteCode()));
    if (count) *count = int(out.size());
    return out;
}

int CMRichEditWnd::RangeRtf(int first, int last, QByteArray* out) const {
    CRTFExport writer;
    return writer.RtfOfRange(model(), first, last, out);
}

int CMRichEditWnd::SelectionRtf(QByteArray* out) const {
    if (selectedCount() == 0) return 0;
    return RangeRtf(firstSelected(), lastSelected(), out);
}

QSize CMRichEditWnd::CaretLineSize() const {
    const int line = layout_ ? layout_->CaretLine() : -1;
    if (line < 0 || line >= int(layout_->lines().size())) return {};
    const _LineRec& l = layout_->lines()[size_t(line)];
    const int zoom = EditSettings().zoom;
    // Both side bearings are added, so glyphs that reach beyond the line's own length are counted
    // in.
    return {TwipsToZoomedPixels(l.LeftBear + l.Lenght + l.RightBear, screenDpiX(), zoom),
            TwipsToZoomedPixels(l.Ascent + l.Descent, screenDpiY(), zoom)};
}

// Selects from the lower index up to but not including the higher one and puts the caret at the
// higher. With 6 records, 2 and 99 select records 2 to 4 and place the caret at 5, the end mark,
// which is itself not selected.
int CMRichEditWnd::SelectRange(int from, int to) {
    ClearSelection();
    CMRichEditCP& m = model();
    if (from < 0 || from >= m.count()) return 0;
    to = std::min(to, m.count() - 1);
    if (from > to) std::swap(from, to);
    for (int i = from; i < to; ++i) m.CharAt(i)->Mask |= MaskSelected;
    if (selectedCount() > 0) HideCaret();
    update();
    layout_->SetCaret(to);
    FlushCaretNotices();
    return 1;
}

void CMRichEditWnd::ClearSelection() {
    if (!layout_) return;
    CMRichEditCP& m = model();
    for (int i = 0; i < m.count(); ++i) m.CharAt(i)->Mask &= ~MaskSelected;
    update();
}

void CMRichEditWnd::toggleSelect(int index) {
    CCharRec* r = model().CharAt(index);
    // The end mark cannot be selected, so deleting a selection cannot remove it.
    if (!r || index >= model().count() - 1) return;
    r->Mask ^= MaskSelected;
}

// --- caret ---------------------------------------------------------------------------------

void CMRichEditWnd::PlaceCaret() {
    // The caret normally stands at the right edge of the character before it. So at a line wrapped
    // without a break it shows at the end of the upper line and not at the start of the lower one.
    if (!layout_) return;
    const CMRichEditCP& m = model();
    const int caret = m.caret();
    // At the start of the text, or after a break, there is no character on this line to the left,
    // so the left edge of the caret's own record is used.
    const bool atCaret = caret == 0 || isBreakRecord(m.CharAt(caret - 1));
    const CCharRec* r = m.CharAt(atCaret ? caret : caret - 1);
    if (!r) return;
    const int zoom = EditSettings().zoom;
    const QRect rect = layout_->CharRect(*r, screenDpiX(), screenDpiY(), zoom);
    int x = atCaret ? rect.left() : rect.left() + rect.width();
    const int y = rect.top(), height = std::max(1, rect.height());
    const bool italic = m.typingFormat.Style & StyleItalic;
    // The slant is the horizontal distance between the caret's foot and its top: an angle value of
    // 0.2 at a height of 20 pixels gives 4.
    const int slant = italic ? RoundHalfUp(r->CaretAngle * height) : 0;
    const int descent = TwipsToZoomedPixels(r->Descent, screenDpiY(), zoom);
    const int availW = TwipsToZoomedPixels(const_cast<CMRichEditWnd*>(this)->availableTwips().width(), screenDpiX(), zoom);
    int width = ZoomScale(1, zoom);
    if (width <= 0) width = 1;
    // A slanted caret that would pass the right edge is drawn upright. An upright one is pushed
    // back inside: x 99 with width 2 and 100 pixels available becomes 98.
    if (slant <= 0 || x + slant > availW) {
        if (x + width > availW) x -= x + width - availW;
        caretSlant_ = 0;
        caretRect_ = QRect(std::max(0, x), y, width, height);
    } else {
        // The foot moves left so that the slanted line crosses x at the baseline and not at the
        // bottom: slant 4, descent 5 and height 20 give a shift of 1.
        const int shift = slant * descent / height;
        caretSlant_ = slant;
        caretRect_ = QRect(std::max(0, x - shift), y, slant + width, height);
    }
    update();
}

void CMRichEditWnd::ShowCaret() {
    // Caret and selection are not shown together, so a request to show the caret has no effect
    // while something is selected.
    if (selectedCount() > 0) return;
    caretShows_ = 1;
    update();
}

// The plain form keeps the rectangle, and ShowCaret() can bring the caret back at the same place.
// The complete form drops it, so PlaceCaret() is needed first.
void CMRichEditWnd::HideCaret(bool completely) {
    caretShows_ = 0;
    if (completely) caretRect_ = QRect();
    update();
}

// Turns the caret moves queued by SetCaret() into messages to the host. It runs after Layout(),
// since the caret rectangle comes from the record positions.
void CMRichEditWnd::FlushCaretNotices() {
    if (!layout_) return;
    for (const int index : layout_->takeCaretNotices()) {
        PlaceCaret();
        // The host reads this array after the function has returned, so it must be a member.
        // Several notices share it, and a message delivered late shows the newest position.
        caretPos_[0] = caretRect_.x();
        caretPos_[1] = caretRect_.y();
        // The height goes above the low 16 bits and the index into them: height 20 and index 5
        // give 20 * 65536 + 5 = 1310725.
        post(msgs().CharposChanged, uintptr_t(caretRect_.height()) * 65536u + uintptr_t(index & 0xFFFF),
             reinterpret_cast<intptr_t>(caretPos_));
    }
}

// Common end of the input handlers: the notices go out first, then the caret is placed and shown
// if nothing is selected.
void CMRichEditWnd::afterInput() {
    FlushCaretNotices();
    if (selectedCount() == 0) {
        PlaceCaret();
        ShowCaret();
    }
}

// Finds the caret index for a point in three stages: the box that holds it, then the nearer end of
// the line at that height, then the record with the nearest centre. It gives -1 only if there are
// no records.
int CMRichEditWnd::HitTest(QPoint p) const {
    const CMRichEditCP& m = model();
    const int dx = screenDpiX(), dy = screenDpiY(), zoom = EditSettings().zoom;
    int nearest = -1;
    double best = 1e300;
    for (int i = 0; i < m.count(); ++i) {
        const CCharRec& r = *m.CharAt(i);
        const QRect rect = layout_->CharRect(r, dx, dy, zoom);
        const QPointF c = QRectF(rect).center();
        const double d = PointDistance(p.x(), p.y(), int(c.x()), int(c.y()));
        if (d < best) {
            best = d;
            nearest = i;
        }
        if (rect.contains(p)) {
            // The right half of a character means the place after it: in a box 20 wide starting at
            // 10, x 21 gives the next index and x 20 this one. Objects and the end mark answer
            // with their own index in both halves.
            const bool rightHalf = p.x() > rect.left() + rect.width() / 2;
            if (rightHalf && r.Char != kObjectChar && i < m.count() - 1) return i + 1;
            return i;
        }
    }
    for (int l = 0; l < int(layout_->lines().size()); ++l) {
        const QRect lr = layout_->LineRect(l, dx, dy, zoom);
        if (p.y() > lr.top() && p.y() < lr.bottom()) {
            const int first = layout_->FirstOfLine(l), last = layout_->LastOfLine(l);
            if (first < 0) break;
            const QPointF c1 = QRectF(layout_->CharRect(*m.CharAt(first), dx, dy, zoom)).center();
            const QPointF c2 = QRectF(layout_->CharRect(*m.CharAt(last), dx, dy, zoom)).center();
            // Beside a line the point goes to its first or last character, whichever centre is
            // nearer; a tie goes to the first.
            return PointDistance(p.x(), p.y(), int(c1.x()), int(c1.y())) <=
                           PointDistance(p.x(), p.y(), int(c2.x()), int(c2.y()))
                       ? first
                       : last;
        }
    }
    return nearest;
}

// Aims from the centre of the record at the caret and picks a character on the target line. The
// caret index comes back unchanged if that line has no characters.
int CMRichEditWnd::MoveToLine(int line) const {
    const CMRichEditCP& m = model();
    const int dx = screenDpiX(), dy = screenDpiY(), zoom = EditSettings().zoom;
    const CCharRec* at = m.CharAt(m.caret());
    const int first = layout_->FirstOfLine(line), last = layout_->LastOfLine(line);
    if (!at || first < 0) return m.caret();
    // the hit test over the target line's characters: the one whose box holds the point, else the
    // first whose centre is nearest
    const QPointF point = QRectF(layout_->CharRect(*at, dx, dy, zoom)).center();
    int nearest = first;
    double best = 1e300;
    for (int i = first; i <= last; ++i) {
        const QRectF rect(layout_->CharRect(*m.CharAt(i), dx, dy, zoom));
        if (rect.contains(point)) return i;
        const QPointF c = rect.center();
        const double d = PointDistance(int(point.x()), int(point.y()), int(c.x()), int(c.y()));
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

// --- words -------------------------------------------------------------------------------

int CMRichEditWnd::WordStart(int index, bool doubleClick) const {
    // Answers the index of the first record of the word or run that holds the index, which is
    // limited to the text first.
    const CMRichEditCP& m = model();
    index = std::clamp(index, 0, m.count() - 1);
    const int cls = m.charClass(index);
    int i = index;
    switch (cls) {
    case ClassWord:
    case ClassPunct:
        while (i > 0 && m.charClass(i - 1) == cls) --i;
        return i;
    case ClassWhite:
        while (i > 0 && m.charClass(i - 1) == ClassWhite) --i;
        // Blanks belong to the word before them. In "ab  cd" Ctrl+Left from the c asks for index
        // 3, runs back over both blanks and then over the word to 0.
        if (i > 0 && m.charClass(i - 1) == ClassWord)
            while (i > 0 && m.charClass(i - 1) == ClassWord) --i;
        return i;
    case ClassBreak:
        while (i > 0 && m.charClass(i - 1) == ClassBreak) --i;
        return i;
    default:  // objects
        // A double click picks the single object under the pointer, while keyboard moves pass over
        // a run of adjacent objects.
        if (doubleClick) return index;
        while (i > 0 && m.charClass(i - 1) == ClassObject) --i;
        return i;
    }
}

int CMRichEditWnd::WordEnd(int index, bool doubleClick) const {
    const CMRichEditCP& m = model();
    const int last = m.count() - 1;
    index = std::clamp(index, 0, last);
    const int cls = m.charClass(index);
    int i = index;
    // Moves i past records of one class and stops at the end mark, so the results built on it stay
    // within the text.
    const auto runOf = [&](int c) {
        while (i < last && m.charClass(i) == c) ++i;
    };
    switch (cls) {
    case ClassWord: {
        runOf(ClassWord);
        const int next = m.charClass(i);
        // The run after a word goes with it unless it is a break: in "ab  cd" the end for index 0
        // is 4, the start of the next word.
        if (i < last && next != ClassBreak) runOf(next);
        return i;
    }
    case ClassWhite:
        runOf(ClassWhite);
        return i;
    case ClassBreak:
        // Breaks are passed one at a time, so Ctrl+Right stops at each empty line.
        return std::min(index + 1, last);
    case ClassPunct:
        runOf(ClassPunct);
        return i;
    default:
        if (doubleClick) return index + 1;
        runOf(ClassObject);
        if (i < last) runOf(m.charClass(i));  // whatever follows, breaks too
        return i;
    }
}

// --- keyboard ----------------------------------------------------------------------------

void CMRichEditWnd::OnKey(int key, Qt::KeyboardModifiers mods) {
    // The keys are Windows virtual key codes: 0x21 to 0x2F for navigation, Delete and Help, and
    // 0x70 for F1. Others are left alone before the caret is touched.
    if (!layout_ || key < 0x21 || (key > 0x2F && key != 0x70)) return;
    HideCaret();
    CMRichEditCP& m = model();
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
    if (key == 0x2E) {
        const int seq = nextChangeSequence();
        // A count of 0 means the one character at the caret, so it is described like a single
        // selected one.
        send(msgs().ContentChanging, seq, selectedCount() <= 1 ? ChangeDeleteKeyOne : ChangeDeleteKeyMany);
        int removed = 0;
        if (selectedCount() > 0) {
            const int first = firstSelected(), last = lastSelected();
            ClearSelection();
            removed = layout_->DeleteRange(first, last + 1);
        } else {
            removed = layout_->DeleteAt(m.caret(), false);
        }
        const bool accepted = Layout();
        // nothing deleted leaves no undo step
        send(removed && accepted ? msgs().ContentChanged : msgs().ContentChangeCancel, seq, 0);
        afterInput();
        return;
    }
    if (key == 0x2F || key == 0x70) {
        post(msgs().F1KeyPressed, 0, 0);
        afterInput();
        return;
    }
    // Keys above Down that were not handled before move nothing, but they end the memory that
    // pairs Up with Down.
    if (key > 0x28) {
        lastNavKey_ = key;
        upDownFrom_ = -1;
        afterInput();
        return;
    }
    // With Shift held the selection stays, to be extended or reduced by the move below.
    if (selectedCount() > 0 && !shift) ClearSelection();
    const int caret = m.caret(), endMark = m.count() - 1;
    const int line = layout_->CaretLine(), lines = int(layout_->lines().size());
    int p = caret;
    int record = -1;
    switch (key) {
    case 0x21:
        if (line > 0) p = MoveToLine(0);
        break;
    case 0x22:
        if (line < lines - 1) p = MoveToLine(lines - 1);
        break;
    case 0x24:
        p = ctrl ? 0 : layout_->FirstOfLine(line);
        break;
    case 0x23:
        p = ctrl ? endMark : layout_->LastOfLine(line);
        break;
    case 0x25:
        // The word search starts one character to the left; from the start of a word it would
        // otherwise find that same start again.
        p = ctrl ? (caret > 0 ? WordStart(caret - 1, false) : 0) : std::max(0, caret - 1);
        break;
    case 0x27:
        p = ctrl ? std::min(WordEnd(caret, false), endMark) : std::min(caret + 1, endMark);
        break;
    case 0x26:
        // Up directly after Down returns to the very index Down started from. If Down went from 12
        // to 30, Up gives 12 again, even where the nearest character by position would be another
        // one.
        if (lastNavKey_ == 0x28 && upDownFrom_ >= 0) p = upDownFrom_;
        else if (line > 0) p = MoveToLine(line - 1);
        record = caret;
        break;
    case 0x28:
        if (lastNavKey_ == 0x26 && upDownFrom_ >= 0) p = upDownFrom_;
        else if (line < lines - 1) p = MoveToLine(line + 1);
        record = caret;
        break;
    }
    lastNavKey_ = key;
    // Moves other than Up and Down store -1 here, so the next vertical move is worked out from the
    // positions.
    upDownFrom_ = record;
    // A remembered index may lie beyond the present text, so it is limited like any other target.
    p = std::clamp(p, 0, endMark);
    layout_->SetCaret(p);
    if (shift) {
        // Toggling the records passed over both extends and takes back: Shift+Right twice from 3
        // selects 3 and 4, and Shift+Left then clears 4.
        for (int i = std::min(caret, p); i < std::max(caret, p); ++i) toggleSelect(i);
        if (selectedCount() > 0) HideCaret();
        update();
    }
    afterInput();
}

// Handles one typed Windows-1252 code. Of the control codes below 32, Backspace, Tab, Enter and
// Escape get through, and Escape merely beeps.
void CMRichEditWnd::OnChar(int code) {
    if (!layout_) return;
    if ((code >= 0 && code <= 7) || (code >= 10 && code <= 12) || (code >= 14 && code <= 26) || (code >= 28 && code <= 31))
        return;
    if (code == 27) {
        EditorBeep();
        return;
    }
    HideCaret();
    CMRichEditCP& m = model();
    const int seq = nextChangeSequence();
    const uint32_t description = isWhiteCode(code) ? ChangeTypedWhite : isGraphicCode(code) ? ChangeTypedGraphic : ChangeTypedOther;
    send(msgs().ContentChanging, seq, description);
    bool changed = false, inserted = false, selectionDeleted = false;
    if (selectedCount() > 0) {
        const int first = firstSelected(), last = lastSelected();
        ClearSelection();
        changed = layout_->DeleteRange(first, last + 1) > 0;
        selectionDeleted = true;
    }
    // With a selection, Backspace deletes just the selection and no further character.
    if (code == 8) {
        if (!selectionDeleted) {
            if (m.caret() > 0) changed = layout_->DeleteAt(m.caret() - 1, true) > 0;
            else EditorBeep();
        }
    } else {
        // In vertical text Enter goes in as a line feed instead of a carriage return.
        const int c = (code == 13 && m.verticalText) ? 10 : code;
        inserted = layout_->InsertTyped(uint16_t(c)) > 0;
        if (!inserted) EditorBeep();
        changed = changed || inserted;
    }
    // Taken after the insertion but before Layout(), which may put back an older text. The caret
    // steps over the new character only when that text was accepted.
    const int before = m.caret();
    const bool accepted = Layout();
    if (accepted && inserted) layout_->SetCaret(before + 1);
    else layout_->SetCaret(std::min(before, m.count() - 1));
    // The step counts as a change only if something was altered and the result fits; otherwise the
    // host is told to drop it.
    send(changed && accepted ? msgs().ContentChanged : msgs().ContentChangeCancel, seq, 0);
    afterInput();
}

void CMRichEditWnd::keyPressEvent(QKeyEvent* e) {
    static const std::pair<int, int> keys[] = {
        {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},  {Qt::Key_Home, 0x24},
        {Qt::Key_Left, 0x25},   {Qt::Key_Up, 0x26},       {Qt::Key_Right, 0x27}, {Qt::Key_Down, 0x28},
        {Qt::Key_Select, 0x29}, {Qt::Key_Printer, 0x2A},  {Qt::Key_Execute, 0x2B}, {Qt::Key_Print, 0x2C},
        {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},   {Qt::Key_Help, 0x2F},   {Qt::Key_F1, 0x70}};
    // Navigation and function keys are matched first, so they go to OnKey() and are not treated as
    // text.
    for (const auto& [qt, vk] : keys)
        if (e->key() == qt) {
            OnKey(vk, e->modifiers());
            return;
        }
    int code = -1;
    switch (e->key()) {
    case Qt::Key_Backspace: code = 8; break;
    case Qt::Key_Tab: code = 9; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: code = 13; break;
    case Qt::Key_Escape: code = 27; break;
    default:
        if (!e->text().isEmpty()) {
            // One key press yields at most one character: the first byte of its text in
            // Windows-1252.
            const QByteArray bytes = platform::encode1252(e->text());
            if (!bytes.isEmpty()) code = uint8_t(bytes.front());
        }
    }
    // Ctrl with a printable character and keys without a character are passed on, so that the
    // parent widget can treat them as shortcuts.
    if (code < 0 || (e->modifiers() & Qt::ControlModifier && code >= 32)) {
        e->ignore();
        return;
    }
    OnChar(code);
}

// --- mouse -------------------------------------------------------------------------------

void CMRichEditWnd::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        // The right button leaves caret and selection as they are, so a menu of the host can act
        // on the current selection.
        post(msgs().RmbPressed, uintptr_t(e->position().x()), intptr_t(e->position().y()));
        return;
    }
    if (e->button() != Qt::LeftButton || !layout_) return;
    const int hit = HitTest(e->position().toPoint());
    send(msgs().FocusChanged, 1, 0);
    setFocus(Qt::MouseFocusReason);
    HideCaret();
    ClearSelection();
    if (hit >= 0) {
        // the caret follows when the pointer moves or the button comes up
        dragAnchor_ = lastDrag_ = hit;
        // Grabbing the mouse lets the release arrive here even when the button comes up outside
        // the window; without it the drag would stay open.
        grabMouse();
    }
    afterInput();
}

void CMRichEditWnd::mouseMoveEvent(QMouseEvent* e) {
    // The anchor is set only between a left press on the text and its release, so other moves end
    // here.
    if (dragAnchor_ < 0 || !layout_) return;
    const int hit = HitTest(e->position().toPoint());
    if (hit < 0 || hit == lastDrag_) return;
    // only the characters between the previous and the new pointer position change
    for (int i = std::min(lastDrag_, hit); i < std::max(lastDrag_, hit); ++i) toggleSelect(i);
    // The next move compares with this position and not with the anchor. Dragging back therefore
    // toggles the same characters off again.
    lastDrag_ = hit;
    layout_->SetCaret(hit);
    if (selectedCount() > 0) HideCaret();
    update();
    afterInput();  // back at the anchor the caret shows again
}

void CMRichEditWnd::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || dragAnchor_ < 0) return;
    releaseMouse();
    dragAnchor_ = lastDrag_ = -1;
    const int hit = HitTest(e->position().toPoint());
    if (hit >= 0) layout_->SetCaret(hit);
    afterInput();
}

void CMRichEditWnd::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !layout_) return;
    ClearSelection();
    const int hit = HitTest(e->position().toPoint());
    if (hit < 0) return;
    int at = hit;
    // the hit test moves to the next character in a right half; the word is the clicked one's
    const QRect r = layout_->CharRect(*model().CharAt(hit), screenDpiX(), screenDpiY(), EditSettings().zoom);
    // If the box at the hit index does not hold the pointer, the click was in the right half of
    // the character before it, and that one is meant.
    if (!r.contains(e->position().toPoint()) && hit > 0) at = hit - 1;
    const int from = WordStart(at, true), to = WordEnd(at, true);
    // WordEnd() is exclusive, so records from the start up to just before the end are selected;
    // the end mark is left out in any case.
    for (int i = from; i < to && i < model().count() - 1; ++i) toggleSelect(i);
    HideCaret();
    update();
    if (model().CharAt(at)->Char == kObjectChar) post(msgs().ObjDoubleclick, uintptr_t(at), 0);
    FlushCaretNotices();
}

// A menu that opens over the editor and closes again moves no focus (as a window menu never takes
// it from the edit window): the host hears of real focus changes only.
void CMRichEditWnd::focusInEvent(QFocusEvent* e) {
    // A selection that survived the loss of focus stays visible, and the caret remains hidden
    // beside it.
    if (selectedCount() == 0) {
        PlaceCaret();
        ShowCaret();
    }
    if (e->reason() != Qt::PopupFocusReason) post(msgs().FocusChanged, 0, 1);
}

void CMRichEditWnd::focusOutEvent(QFocusEvent* e) {
    // The rectangle goes as well, so the caret must be placed anew when focus returns.
    HideCaret(true);
    if (e->reason() != Qt::PopupFocusReason) post(msgs().FocusChanged, 0, 0);
}

// --- painting ----------------------------------------------------------------------------

void CMRichEditWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const _EditSettings& s = EditSettings();
    const QColor back(rgbFromColorRef(s.backColor));
    p.fillRect(rect(), back);
    // The image may be smaller than the window or not exist yet; the fill above covers what it
    // leaves open.
    if (!rendering_.isNull()) p.drawImage(0, 0, rendering_);
    if (!layout_) return;
    const CMRichEditCP& m = model();
    const int dx = screenDpiX(), dy = screenDpiY(), zoom = s.zoom;
    if (m.NextSelected() >= 0) {
        const QPalette pal = QApplication::palette();
        // Selected characters are drawn again over the finished image, each in its highlighted
        // box, so a change of selection needs no new layout or rendering.
        for (int i = m.NextSelected(); i >= 0; i = m.NextSelected(i)) {
            const CCharRec& r = *m.CharAt(i);
            const QRect box = layout_->CharRect(r, dx, dy, zoom);
            p.fillRect(box, pal.color(QPalette::Highlight));
            // The box was filled in device pixels, so the zoom mapping may start only now, and it
            // has to be undone before the next box.
            p.save();
            SetZoomMapping(p, zoom);
            const uint32_t colorRef = colorRefOf(pal.color(QPalette::HighlightedText));
            const uint32_t hiBack = colorRefOf(pal.color(QPalette::Highlight));
            // The clip is needed in the coordinates before zooming: at 200 % a box at x 40 with
            // width 20 becomes x 20 with width 10.
            const QRect clip(RoundHalfUp(box.x() * 100.0 / zoom), RoundHalfUp(box.y() * 100.0 / zoom),
                             RoundHalfUp(box.width() * 100.0 / zoom), RoundHalfUp(box.height() * 100.0 / zoom));
            if (r.Char == kObjectChar) const_cast<CCharRec&>(r).draw(p, 0, 0, colorRef, hiBack, &clip, 0);
            else drawChar(p, r, 0, 0, colorRef, hiBack, &clip, false, dx, dy);
            // a neighbour on the line that reaches into this box (an italic overhang) is drawn in
            // it too, so that its part under the highlight is not lost
            const CCharRec* before = m.CharAt(i - 1);
            const CCharRec* after = m.CharAt(i + 1);
            // A negative WidthC means the glyph to the left reaches past its own cell on the
            // right; for the one to the right a negative WidthA means it starts before its cell.
            if (before && before->LineIndx == r.LineIndx && before->WidthC < 0 && before->Char != kObjectChar)
                drawChar(p, *before, 0, 0, colorRef, hiBack, &clip, false, dx, dy);
            if (after && after->LineIndx == r.LineIndx && after->WidthA < 0 && after->Char != kObjectChar)
                drawChar(p, *after, 0, 0, colorRef, hiBack, &clip, false, dx, dy);
            p.restore();
        }
    }
    if (caretShows_ > 0 && !caretRect_.isNull()) {
        const QColor ink(rgbFromColorRef(s.textColor));
        if (caretSlant_ > 0) {
            p.setRenderHint(QPainter::Antialiasing);
            // PlaceCaret() made the rectangle slant plus line width wide, so taking the slant away
            // gives the width of the stroke.
            const int w = std::max(1, caretRect_.width() - caretSlant_);
            p.setPen(QPen(ink, w, Qt::SolidLine, Qt::FlatCap));
            // The line runs from the lower left to the upper right, moved by half its width so
            // that the stroke stays within the rectangle sideways.
            p.drawLine(QPointF(caretRect_.left() + w / 2.0, caretRect_.bottom() + 1),
                       QPointF(caretRect_.left() + caretSlant_ + w / 2.0, caretRect_.top()));
        } else {
            p.fillRect(caretRect_, ink);
        }
    }
}

}  // namespace tape
