#pragma once
// ESF1BARC: the preview of a drawn label sheet, the whole screen with a scroll bar along the top
// (barra_o, moves the picture left) and one down the left edge (barra_v, moves it up); the square
// between them stays empty. The sheets stand one under the other, each on its own page; each bar
// travels the picture's whole size, so at its end the picture has left the view. A click on the
// sheet, the close key "X" at the top right (the window fills the screen without a frame, so it
// has no close box of its own) or Escape ends the preview.
#include "core/forms/form.h"

#include <QImage>
#include <vector>

class QAbstractScrollArea;
class QLabel;
class QPushButton;
class QScrollBar;

class ESF1BARC : public Form {
    Q_OBJECT
public:
    ESF1BARC();

    QAbstractScrollArea* vista;  // the window onto the picture, right of barra_v and below barra_o
    QLabel* pic;
    QScrollBar *barra_o, *barra_v;
    QPushButton* chiudi;  // over the view's top right corner, where the close box would be

    // The pages to show (a blank sheet when there are none), arranged as the window's size allows.
    void setPages(const std::vector<QImage>& pages);
    void adegua_o();
    void adegua_v();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
