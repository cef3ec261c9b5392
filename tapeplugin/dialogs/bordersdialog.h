#pragma once
// The borders dialog: the six border styles in an owner-drawn list whose samples the opener (the
// document pane) draws.
#include <QComboBox>
#include <QDialog>
#include <functional>


namespace tape {

// Draws one border sample: painter, style (0-5), the item's rectangle, selected.
using BorderSampleDrawer = std::function<void(QPainter&, int style, const QRect&, bool selected)>;

// The style list; without an owner that draws the samples nothing is drawn.
class CLinesCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CLinesCombo(QWidget* parent = nullptr);
    void setSampleOwner(BorderSampleDrawer drawer);
    const BorderSampleDrawer& sampleOwner() const { return drawer_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    BorderSampleDrawer drawer_;
};

class CBordersDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBordersDlg(QWidget* parent = nullptr);
    void setBorderStyle(int style);  // before the dialog runs
    int borderStyle() const { return style_; }
    void setSampleOwner(BorderSampleDrawer drawer);
    CLinesCombo* list() const { return list_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void start();
    int style_ = 0;
    bool started_ = false;
    CLinesCombo* list_;
};

// The sample of one border style as the pane's border combo draws it: text 113 for style 0, else a
// line across the middle (2 dashed, 3 dotted, 4 two pixels, 5 four pixels, others one pixel).
void DrawBorderSample(QPainter& painter, int style, const QRect& rect, bool selected);

}  // namespace tape
