#pragma once
// The layout of the tape text: every character measured with the fonts of the printer's reference
// device, the text broken into lines at its breaks, the lines aligned, and the fit to the tape
// decided: grow or shrink the editor, shrink the font sizes until the text fits the fixed side,
// or reject the change and put back the last text that fitted.
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tapeplugin/text/editormessages.h"
#include "tapeplugin/text/textmodel.h"

class QPaintDevice;

namespace tape {

// The editor settings, one record for the whole plug-in (the label view writes it).
_EditSettings& EditSettings();

struct _LineRec {
    virtual ~_LineRec() = default;
    float Ascent = 0, Descent = 0, Baseline = 0, LeftBear = 0, RightBear = 0, Lenght = 0, PosX = 0, PosY = 0;
    int Index = 0;
};

// What the fit decision asks for.
enum FitFlags : int { FitNewWidth = 0x02, FitNewHeight = 0x04, FitShrinkH = 0x10, FitShrinkV = 0x20 };
struct FitDecision {
    int flags = 0;
    double factorH = 1, factorV = 1;
    bool rejects() const { return (flags & ~(FitNewWidth | FitNewHeight)) != 0; }
};
struct FitInput {
    double W = 0, H = 0;    // available
    double Cw = 0, Ch = 0;  // content
    double Pw = 0, Ph = 0;  // the window's last content size
    int px = 15, py = 15;   // one screen pixel in twips
    int tolerance = 1;      // one horizontal pixel of the reference device, whole twips
    bool fixedWidth = true, fixedHeight = true;
    double maxWidth = -1, maxHeight = -1;
};
FitDecision DecideFit(const FitInput& in);

class CMRichEditLayout {
public:
    explicit CMRichEditLayout(CMRichEditCP& model) : model_(model) {}
    virtual ~CMRichEditLayout() = default;

    CMRichEditCP& model() { return model_; }
    const CMRichEditCP& model() const { return model_; }

    // The tab stop for a tab starting at x (twips): kind and position. Unset: kind 0 at 259.
    using TabQuery = std::function<void(int startX, int& kind, int& position)>;
    void setTabQuery(TabQuery q) { tabQuery_ = std::move(q); }

    // 1 when measured, 0 when nothing was to be measured or measuring stopped.
    int Measure(QPaintDevice* reference);
    struct Built {
        int lines = 0, width = 0, height = 0;
    };
    Built BuildLines(double W, double H);
    // Shrinks every run of one font by the factor, at least one step, never below 60 twips.
    bool Shrink(double factor, double leastStep);
    void SetVerticalText(bool on);

    QSizeF ContentSize() const;
    const std::vector<_LineRec>& lines() const { return lines_; }
    bool tightMetrics() const { return tight_; }
    int LineOf(int index) const;
    int CaretLine() const { return LineOf(model_.caret()); }
    int FirstOfLine(int line) const;
    int LastOfLine(int line) const;
    int PrintableCount(int line) const;
    // Rectangles in device pixels at the resolutions and the zoom.
    QRect LineRect(int line, int dpiX, int dpiY, int zoom) const;
    QRect CharRect(const CCharRec& r, int dpiX, int dpiY, int zoom) const;

    // Editing primitives: each answers the records inserted or removed.
    int InsertCharAt(int index, const _CharFormat& format, uint16_t code, bool moveCaret);
    int InsertTyped(uint16_t code);
    int InsertPrepared(std::unique_ptr<CCharRec> record, const _CharFormat& format);
    int DeleteAt(int index, bool moveCaretBack);
    int DeleteRange(int from, int to);
    int InsertModel(const CMRichEditCP& other);
    void ClearWith(const _CharFormat& format);
    // The caret to an index; the typing format follows the nearest character not in a symbol font.
    void SetCaret(int index);
    // Caret notices queued by SetCaret (indexes), taken by the window.
    std::vector<int> takeCaretNotices();

    static QFont FontFor(const CCharRec& r, const _CharFormat& f, int dpiY);

private:
    void positionLines(double W, double H, double longest, double total);
    void measureTab(CCharRecTab& tab, int index, int startX);

    CMRichEditCP& model_;
    std::vector<_LineRec> lines_;
    bool tight_ = true;
    TabQuery tabQuery_;
    std::vector<int> caretNotices_;
};

}  // namespace tape
