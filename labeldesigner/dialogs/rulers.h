#pragma once
// The rulers of the label view: `THRuler` above and `TVRuler` left of the drawing pad draw a scale
// in centimetres or inches that follows the pad's zoom and scroll offset and shade the extent of
// the selection (the rubber band); `THRuler` also holds tab stops set, dragged and removed with
// the mouse. `THRuler3D` / `TVRuler3D` are the engraved look the label view uses; `TTabStopSymbol`
// is the corner button that chooses the style of new tab stops. Positions in and out are twips.
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace labeldesigner {

enum class TTabStopStyle { tsLeft, tsRight, tsCenter, tsDecimal };
enum class RulerAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

struct RulerTick {
    int position;  // pixels along the ruler
    int length;    // pixels across
    int number;    // the whole unit written beside it, or -1
    bool operator==(const RulerTick&) const = default;
};
// The ticks of a ruler of the given length and thickness (pixels) at a zoom and screen dpi.
std::vector<RulerTick> rulerTicks(int ppi, int zoom, bool metric, int length, int offset, int thickness);

// twips <-> ruler pixels
int rulerPixel(int twips, int ppi, int zoom, int offset);
int rulerTwips(int pixel, int ppi, int zoom, int offset);

struct TTabStop {
    TTabStopStyle style = TTabStopStyle::tsLeft;
    int position = 0;  // twips
    QRect hit;         // pixels
    int id = -1;
};
// The program-wide tab-stop identifier counter (starts at 0).
int nextTabStopId();

class TRulerBase : public QWidget {
public:
    explicit TRulerBase(bool horizontal, QWidget* parent = nullptr);
    bool Metric() const { return metric_; }
    int Zoom() const { return zoom_; }
    int Offset() const { return offset_; }
    int RBStart() const { return rbStart_; }
    int RBStop() const { return rbStop_; }
    void setMetric(bool metric);
    virtual void setZoom(int zoom);
    virtual void setOffset(int offset);
    void SetRubberBand(int start, int stop);
    void setColor(const QColor& c);
    void setEngraved(bool engraved) { engraved_ = engraved; update(); }
    int ppi() const;
    void setPpi(int ppi) { ppi_ = ppi; update(); }  // 0: the screen's

protected:
    // Top and bottom (left and right) stand along that side of the parent at the ruler's
    // thickness, client fills the parent; the ruler follows the parent's size. None leaves it be.
    void setAlign(RulerAlign a);
    RulerAlign align_ = RulerAlign::alNone;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    virtual void paintTabStops(QPainter&) {}
    bool horizontal_;
    bool metric_ = false;
    int zoom_ = 100;
    int offset_ = 0;
    int rbStart_ = 0, rbStop_ = 0;
    bool engraved_ = false;
    int ppi_ = 0;
    QColor colour_ = Qt::yellow;
};

class THRuler : public TRulerBase {
public:
    explicit THRuler(QWidget* parent = nullptr);
    using TabStopEvent = std::function<void(int id, int position, TTabStopStyle style)>;
    TabStopEvent OnTabStopAdd, OnTabStopDelete, OnTabStopMove;
    bool EnableTabStop = true;
    TTabStopStyle NewTabStyle = TTabStopStyle::tsLeft;

    void setZoom(int zoom) override;
    void setOffset(int offset) override;
    // none, top, bottom or client; other alignments are ignored
    void setAlignHRuler(RulerAlign a);
    RulerAlign AlignHRuler() const { return align_; }
    const TTabStop* FindTabStop(int id) const;
    // position and style of the first stop right of the position; -1 and NewTabStyle without one
    std::pair<int, TTabStopStyle> NextTabStop(int position) const;
    int AddTabStop(int position, TTabStopStyle style);
    bool DeleteTabStop(int id);
    void MoveTabStop(int id, int position, TTabStopStyle style);
    void ClearTabStops();
    const std::vector<TTabStop>& tabStops() const { return stops_; }

protected:
    void paintTabStops(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QRect hitRect(int x) const;
    void insertSorted(TTabStop stop);
    std::vector<TTabStop> stops_;
    std::optional<TTabStop> dragged_;
};

class TVRuler : public TRulerBase {
public:
    explicit TVRuler(QWidget* parent = nullptr) : TRulerBase(false, parent) {}
    // none, left, right or client; other alignments are ignored
    void setAlignVRuler(RulerAlign a);
    RulerAlign AlignVRuler() const { return align_; }
};

class THRuler3D : public THRuler {
public:
    explicit THRuler3D(QWidget* parent = nullptr) : THRuler(parent) { setEngraved(true); }
};
class TVRuler3D : public TVRuler {
public:
    explicit TVRuler3D(QWidget* parent = nullptr) : TVRuler(parent) { setEngraved(true); }
};

class TTabStopSymbol : public QWidget {
public:
    explicit TTabStopSymbol(QWidget* parent = nullptr);
    TTabStopStyle TabStopStyle() const { return style_; }
    void setTabStopStyle(TTabStopStyle s);
    void setRenderSymbol(bool render);
    bool RenderSymbol() const { return render_; }
    QColor PanelColor;  // the button face until the owner gives another
    std::function<void(TTabStopStyle)> OnTabStopStyleChange;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    TTabStopStyle style_ = TTabStopStyle::tsLeft;
    bool render_ = true;
};

}  // namespace labeldesigner
