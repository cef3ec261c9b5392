#pragma once
// ESF1BARC: the preview of a drawn label sheet, the whole screen with a scroll bar along the top
// (barra_o, moves the picture left) and one down the left edge (barra_v, moves it up). The sheets
// stand one under the other, each on its own page; a click on them, the close key in the corner
// between the bars, Escape or the close box ends the preview.
#include "core/forms/form.h"

#include <QImage>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QScrollBar;

class ESF1BARC : public Form {
    Q_OBJECT
public:
    ESF1BARC();

    QScrollArea* vista;  // the window onto the picture
    QLabel* pic;
    QScrollBar *barra_o, *barra_v;
    QPushButton* chiudi;

    // The pages to show (a blank sheet when there are none), arranged as the window's size allows.
    void setPages(const std::vector<QImage>& pages);
    void adegua_o();
    void adegua_v();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
