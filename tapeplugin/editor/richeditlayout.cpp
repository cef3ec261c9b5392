#include "tapeplugin/editor/richeditlayout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRawFont>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "platform/textfile.h"
#include "tapeplugin/common/measure.h"

namespace tape {

_EditSettings& EditSettings() {
    static _EditSettings settings = defaultEditSettings();
    return settings;
}

namespace {

bool isBreakCode(const CCharRec& r) { return r.Char == 0 || r.Char == 10 || r.Char == 13; }
bool isPrintable(const CCharRec& r) { return r.Char >= 32 && r.Char != kObjectChar; }
bool isObject(const CCharRec& r) { return r.Char == kObjectChar; }
int deviceDpiX(const QPaintDevice* d) { return d && d->logicalDpiX() > 0 ? d->logicalDpiX() : screenDpiX(); }
int deviceDpiY(const QPaintDevice* d) { return d && d->logicalDpiY() > 0 ? d->logicalDpiY() : screenDpiY(); }
// Slope of an italic face (run over rise); the platform gives no outline metrics for it.
constexpr float kItalicSlope = 0.2126f;

// The font's typographic ascent in pixels (the OS/2 table's), or -1 when the font has none.
double typographicAscent(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2"), head = raw.fontTable("head");
    if (os2.size() < 70 || head.size() < 20) return -1;
    const auto word = [](const QByteArray& t, int at) { return (uint8_t(t[at]) << 8) | uint8_t(t[at + 1]); };
    const int unitsPerEm = word(head, 18);
    const int16_t ascender = int16_t(word(os2, 68));
    return unitsPerEm > 0 ? double(ascender) * font.pixelSize() / unitsPerEm : -1;
}

QChar charOf(uint16_t code) {
    if (code < 128) return QChar(code);
    const QString s = platform::decode1252(QByteArray(1, char(code & 0xFF)));
    return s.isEmpty() ? QChar(code) : s.front();
}

}  // namespace

FitDecision DecideFit(const FitInput& in) {
    FitDecision d;
    const auto factor = [](double avail, double content) { return content < 1 ? 1.0 : avail / content; };
    int v = 0;
    if (in.Ch <= in.H) {
        v = (in.fixedHeight || in.Ph - in.Ch < in.py) ? 0 : FitNewHeight;
    } else if (in.fixedHeight) {
        v = FitShrinkV;
        d.factorV = factor(in.H, in.Ch);
    } else if (in.Ch >= in.maxHeight) {
        v = FitShrinkV | FitNewHeight;
        d.factorV = factor(in.maxHeight, in.Ch);
    } else {
        v = FitNewHeight;
    }
    if (in.W - in.Cw < -in.tolerance) {
        if (in.fixedWidth) {
            d.flags = v | FitShrinkH;
            d.factorH = factor(in.W, in.Cw);
        } else if (in.Cw >= in.maxWidth) {
            d.flags = v | FitShrinkH | FitNewWidth;
            d.factorH = factor(in.maxWidth, in.Cw);
        } else {
            d.flags = v | FitNewWidth;
        }
    } else if (in.fixedWidth || in.Pw - in.Cw < in.px) {
        d.flags = v;
    } else {
        d.flags = v | FitNewWidth;
    }
    return d;
}

QFont CMRichEditLayout::FontFor(const CCharRec& r, const _CharFormat& f, int dpiY) {
    QFont font(QString::fromLatin1(f.name()));
    font.setPixelSize(std::max(1, std::abs(RoundHalfUp(dpiY * double(r.FontHeight) / 1440.0))));
    font.setBold(f.Style & StyleBold);
    font.setItalic(f.Style & StyleItalic);
    font.setUnderline(f.Style & StyleUnderline);
    font.setStrikeOut(f.Style & StyleStrikeOut);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

int CMRichEditLayout::Measure(QPaintDevice* reference) {
    if (model_.changeFlags == 0) return 0;
    tight_ = true;
    if (model_.codeRange().tallCapital) tight_ = false;
    const int dx = deviceDpiX(reference), dy = deviceDpiY(reference);
    int previousFont = INT_MIN;
    std::optional<QFontMetricsF> fm;
    double ascent = 0, descent = 0, leading = 0, average = 0, typo = -1;
    bool italic = false;
    for (int i = 0; i < model_.count(); ++i) {
        CCharRec& r = *model_.CharAt(i);
        if (r.FontID != previousFont || !fm) {
            previousFont = r.FontID;
            const _CharFormat* f = model_.FontFormat(r.FontID);
            const _CharFormat format = f ? *f : model_.defaultFormat;
            const QFont font = FontFor(r, format, dy);
            fm.emplace(font, reference);
            ascent = fm->ascent();
            descent = fm->descent();
            leading = std::max(0.0, ascent + descent - font.pixelSize());
            average = fm->averageCharWidth();
            italic = format.Style & StyleItalic;
            typo = typographicAscent(font);
            if (tight_ && isPrintable(r) && typo >= 0 && typo + leading > ascent + 1) tight_ = false;
        }
        // a face whose font tables cannot be read (a CFF outline font standing in for the one
        // asked) is judged by the ink of its characters: a glyph that rises above the ascent
        // without leading keeps the leading, so that its top is not cut off
        if (tight_ && typo < 0 && isPrintable(r) && r.Char != 9 && -fm->boundingRect(charOf(r.Char)).top() + leading > ascent + 1)
            tight_ = false;
        if (r.Char != 0 || model_.IsLineStart(i)) {
            r.Ascent = float(PixelsToTwipsF(ascent, dy));
            r.Descent = float(PixelsToTwipsF(descent, dy));
            r.InternalLeading = float(PixelsToTwipsF(leading, dy));
        } else {
            r.Ascent = r.Descent = r.InternalLeading = 0;
        }
        r.CaretAngle = italic ? kItalicSlope : 0;
        r.WidthAvr = float(PixelsToTwipsF(average, dx));
        if (isPrintable(r) && r.Char != 9) {
            const QChar c = charOf(r.Char);
            r.WidthA = float(PixelsToTwipsF(fm->leftBearing(c), dx));
            r.WidthC = float(PixelsToTwipsF(fm->rightBearing(c), dx));
            r.WidthAdv = float(PixelsToTwipsF(fm->horizontalAdvance(c), dx));
        } else if (isObject(r)) {
            r.measure(reference);
        }
    }
    int x = 0;
    for (int i = 0; i < model_.count(); ++i) {
        CCharRec& r = *model_.CharAt(i);
        if (auto* tab = dynamic_cast<CCharRecTab*>(&r)) {
            measureTab(*tab, i, x);
            x += RoundHalfUp(r.WidthAdv + r.InterChar);
        } else if (isBreakCode(r)) {
            x = 0;
        } else if (!(r.Mask & MaskZeroWidthBreak)) {
            x += RoundHalfUp(r.WidthAdv + r.InterChar);
        }
    }
    model_.changeFlags &= ~1u;
    return 1;
}

void CMRichEditLayout::measureTab(CCharRecTab& tab, int index, int startX) {
    const bool vertical = tab.Mask & MaskVertical;
    if (vertical) {
        tab.WidthA = tab.WidthC = 0;
        tab.WidthAdv = tab.Ascent + tab.Descent;
    } else {
        tab.InternalLeading = 0;
    }
    tab.startX = startX;
    int kind = 0, position = 259;
    if (tabQuery_) tabQuery_(startX, kind, position);
    const char decimal = localeNumberSymbols().decimal;
    double following = 0;
    for (int i = index + 1; i < model_.count(); ++i) {
        const CCharRec& r = *model_.CharAt(i);
        if (r.Char == 9 || isBreakCode(r)) break;
        if (kind == 3 && r.Char == uint8_t(decimal)) break;
        following += r.WidthAdv + r.InterChar;
    }
    double width = position - startX;
    if (kind == 1 || kind == 3) width = position - following - startX;
    else if (kind == 2) width = position - following / 2 - startX;
    width = std::max(0.0, width);
    tab.width = int(width);
    tab.tabKind = kind;
    if (vertical) {
        tab.Ascent = float(width);
        tab.Descent = tab.InternalLeading = 0;
    } else {
        tab.WidthAdv = float(width);
        tab.WidthA = tab.WidthC = 0;
    }
}

CMRichEditLayout::Built CMRichEditLayout::BuildLines(double W, double H) {
    lines_.clear();
    int counter = 0;
    for (int i = 0; i < model_.count(); ++i) {
        CCharRec& r = *model_.CharAt(i);
        r.LineIndx = counter;
        if (isBreakCode(r)) {
            r.Mask &= ~MaskZeroWidthBreak;
            ++counter;
        } else if (model_.verticalText) {
            ++counter;
        }
    }
    if (counter > 1) tight_ = false;
    double longest = 0, total = 0;
    for (int l = 0; l < counter; ++l) {
        _LineRec line;
        line.Index = l;
        const int first = FirstOfLine(l), last = LastOfLine(l);
        int lastPrintable = -1;
        for (int i = first; i >= 0 && i <= last; ++i) {
            const CCharRec& r = *model_.CharAt(i);
            line.Ascent = std::max(line.Ascent, r.Ascent - (tight_ ? r.InternalLeading : 0.f));
            line.Descent = std::max(line.Descent, r.Descent);
            if (!(r.Mask & MaskZeroWidthBreak)) line.Lenght += r.WidthAdv;
            if (isPrintable(r) || isObject(r)) lastPrintable = i;
        }
        if (first >= 0) line.LeftBear = std::abs(model_.CharAt(first)->WidthA);
        if (lastPrintable >= 0) line.RightBear = std::abs(model_.CharAt(lastPrintable)->WidthC);
        longest = std::max(longest, double(line.Lenght));
        total += line.Ascent + line.Descent;
        lines_.push_back(line);
    }
    positionLines(W, H, longest, total);
    const QSizeF size = ContentSize();
    return {counter, RoundHalfUp(size.width()), RoundHalfUp(size.height())};
}

void CMRichEditLayout::positionLines(double W, double H, double longest, double total) {
    const int vertical = EditSettings().vertAlignment, horizontal = EditSettings().horzAlignment;
    double y = vertical == 0 ? 0 : vertical == 1 ? (H - total) / 2 : H - total;
    float largestLeft = 0;
    for (const _LineRec& l : lines_) largestLeft = std::max(largestLeft, l.LeftBear);
    for (_LineRec& line : lines_) {
        line.Baseline = float(y + line.Ascent);
        const double width = horizontal == 3 ? longest : line.LeftBear + line.Lenght + line.RightBear;
        double offset = 0;
        if (horizontal == 1) offset = W - width;
        else if (horizontal == 2 || horizontal == 3) offset = (W - width) / 2;
        offset = std::max(0.0, offset);
        line.PosX = float(offset + (largestLeft - line.LeftBear));
        const int count = PrintableCount(line.Index);
        const double extra = horizontal == 4 && count >= 2 ? (W - width) / (count - 1) : 0;
        double x = line.PosX + line.LeftBear;
        float length = 0;
        int lastPrintable = -1;
        for (int i = FirstOfLine(line.Index); i >= 0 && i <= LastOfLine(line.Index); ++i)
            if (isPrintable(*model_.CharAt(i)) || isObject(*model_.CharAt(i))) lastPrintable = i;
        for (int i = FirstOfLine(line.Index); i >= 0 && i <= LastOfLine(line.Index); ++i) {
            CCharRec& r = *model_.CharAt(i);
            r.PosX = float(x);
            r.BaselineY = line.Baseline;
            r.PosY = line.Baseline - (r.Ascent - (tight_ ? r.InternalLeading : 0.f));
            r.InterChar = float(extra);
            if (!(r.Mask & MaskZeroWidthBreak)) x += r.WidthAdv + extra;
            // the spacing lies between the characters: none after the last one, so that a
            // justified line is as wide as the area and fits it
            length += r.WidthAdv + (i < lastPrintable ? r.InterChar : 0.f);
        }
        if (horizontal == 4) line.Lenght = length;
        y = line.Baseline + line.Descent;
    }
}

bool CMRichEditLayout::Shrink(double factor, double leastStep) {
    if (factor <= 0 || factor > 1) return false;
    bool changed = false;
    int previous = INT_MIN;
    float size = 0;
    for (int i = 0; i < model_.count(); ++i) {
        CCharRec& r = *model_.CharAt(i);
        if (r.FontID != previous) {
            previous = r.FontID;
            size = float(factor * r.FontHeight);
            size = std::min(size, float(r.FontHeight - leastStep));
            size = std::max(size, 60.f);
        }
        if (r.FontHeight != size) {
            r.FontHeight = size;
            changed = true;
        }
    }
    if (changed) model_.changeFlags |= 3;
    return changed;
}

void CMRichEditLayout::SetVerticalText(bool on) {
    if (model_.verticalText == on) return;
    model_.verticalText = on;
    EditSettings().verticalText = on ? 1 : 0;
    for (int i = 0; i < model_.count(); ++i) {
        CCharRec& r = *model_.CharAt(i);
        if (on) r.Mask |= MaskVertical;
        else r.Mask &= ~MaskVertical;
    }
    model_.changeFlags |= 1;
}

QSizeF CMRichEditLayout::ContentSize() const {
    float left = 0, right = 0, length = 0, height = 0;
    for (const _LineRec& l : lines_) {
        left = std::max(left, l.LeftBear);
        right = std::max(right, l.RightBear);
        length = std::max(length, l.Lenght);
        height += l.Ascent + l.Descent;
    }
    return {double(left + right + length), double(height)};
}

int CMRichEditLayout::LineOf(int index) const {
    const CCharRec* r = model_.CharAt(index);
    return r ? r->LineIndx : 0;
}

int CMRichEditLayout::FirstOfLine(int line) const {
    for (int i = 0; i < model_.count(); ++i)
        if (model_.CharAt(i)->LineIndx == line) return i;
    return -1;
}

int CMRichEditLayout::LastOfLine(int line) const {
    for (int i = model_.count() - 1; i >= 0; --i)
        if (model_.CharAt(i)->LineIndx == line) return i;
    return -1;
}

int CMRichEditLayout::PrintableCount(int line) const {
    int n = 0;
    for (int i = 0; i < model_.count(); ++i) {
        const CCharRec& r = *model_.CharAt(i);
        if (r.LineIndx == line && (isPrintable(r) || isObject(r))) ++n;
    }
    return n;
}

QRect CMRichEditLayout::LineRect(int line, int dpiX, int dpiY, int zoom) const {
    if (line < 0 || line >= int(lines_.size())) return {};
    const _LineRec& l = lines_[size_t(line)];
    const int x1 = TwipsToZoomedPixels(l.PosX, dpiX, zoom);
    const int x2 = TwipsToZoomedPixels(l.PosX + l.LeftBear + l.Lenght + l.RightBear, dpiX, zoom);
    const int y1 = TwipsToZoomedPixels(l.Baseline - l.Ascent, dpiY, zoom);
    const int y2 = TwipsToZoomedPixels(l.Baseline + l.Descent, dpiY, zoom);
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

QRect CMRichEditLayout::CharRect(const CCharRec& r, int dpiX, int dpiY, int zoom) const {
    const int line = r.LineIndx;
    float top = r.PosY, bottom = r.PosY + r.Ascent + r.Descent;
    if (line >= 0 && line < int(lines_.size())) {
        top = lines_[size_t(line)].Baseline - lines_[size_t(line)].Ascent;
        bottom = lines_[size_t(line)].Baseline + lines_[size_t(line)].Descent;
    }
    const float width = (r.Mask & MaskZeroWidthBreak) ? 0 : r.WidthAdv;
    const int x1 = TwipsToZoomedPixels(r.PosX, dpiX, zoom), x2 = TwipsToZoomedPixels(r.PosX + width, dpiX, zoom);
    const int y1 = TwipsToZoomedPixels(top, dpiY, zoom), y2 = TwipsToZoomedPixels(bottom, dpiY, zoom);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

int CMRichEditLayout::InsertCharAt(int index, const _CharFormat& format, uint16_t code, bool moveCaret) {
    const int n = model_.InsertChar(index, format, code);
    if (n && moveCaret) SetCaret(index + 1);
    return n;
}

int CMRichEditLayout::InsertTyped(uint16_t code) { return model_.InsertChar(model_.caret(), model_.typingFormat, code); }

int CMRichEditLayout::InsertPrepared(std::unique_ptr<CCharRec> record, const _CharFormat& format) {
    const int at = model_.caret();
    const int n = model_.InsertRecord(at, format, std::move(record));
    if (n) SetCaret(at + 1);
    return n;
}

int CMRichEditLayout::DeleteAt(int index, bool moveCaretBack) {
    const int n = model_.DeleteAt(index);
    if (n && moveCaretBack) SetCaret(std::max(0, model_.caret() - 1));
    return n;
}

int CMRichEditLayout::DeleteRange(int from, int to) {
    if (from > to) std::swap(from, to);
    int removed = 0;
    for (int i = to - 1; i >= from; --i)
        if (i >= 0 && i < model_.count() - 1) removed += model_.DeleteAt(i);
    SetCaret(std::clamp(from, 0, model_.count() - 1));
    return removed;
}

int CMRichEditLayout::InsertModel(const CMRichEditCP& other) {
    int inserted = 0;
    for (int i = 0; i + 1 < other.count(); ++i) {
        const CCharRec& r = *other.CharAt(i);
        const _CharFormat* f = other.FontFormat(r.FontID);
        const int at = model_.caret();
        if (model_.InsertChar(at, f ? *f : model_.typingFormat, r.Char)) {
            ++inserted;
            SetCaret(at + 1);
        }
    }
    // a final line break of the pasted text is dropped when it lands before the end mark; a line
    // break the text had already stays
    const int before = model_.count() - 2;
    const CCharRec* r = model_.CharAt(before);
    if (inserted > 0 && model_.caret() == before + 1 && r && (r->Char == 10 || r->Char == 13)) {
        model_.DeleteAt(before);
        SetCaret(before);
        --inserted;
    }
    return inserted;
}

void CMRichEditLayout::ClearWith(const _CharFormat& format) {
    lines_.clear();
    model_.defaultFormat = format;
    model_.Clear();
    model_.typingFormat = format;
}

void CMRichEditLayout::SetCaret(int index) {
    model_.setCaret(index);
    const int caret = model_.caret();
    // on the end mark the caret finds the text's own font again: a format chosen for the next
    // keystroke holds only while the caret stays where it was chosen
    if (caret == model_.count() - 1 && model_.borrowEndMarkFont()) model_.changeFlags |= 1;
    int i = caret - 1;
    if (caret == 0 || (model_.CharAt(caret - 1) && model_.charClass(caret - 1) == ClassBreak &&
                       model_.CharAt(caret - 1)->Char != kObjectChar))
        i = caret;
    for (; i >= 0; --i) {
        const _CharFormat* f = model_.FormatAt(i);
        if (f && f->CharSet != 2) {
            model_.typingFormat = *f;
            break;
        }
    }
    if (model_.typingFormat.CharSet == 2) model_.typingFormat = EditSettings().defaultFormat;
    caretNotices_.push_back(caret);
}

std::vector<int> CMRichEditLayout::takeCaretNotices() {
    std::vector<int> out;
    out.swap(caretNotices_);
    return out;
}

}  // namespace tape
