#pragma once
// The function tree menu FrmMenùFunzioni ("Menù") of a warehouse station: the program's main
// functions as a two-level tree; a double-click or Enter on a node opens that function's window,
// shows the counter sale or ends the program.
#include "core/forms/form.h"
#include "core/startup/mainroutine.h"  // functionsMenuAtStart: whether the start shows the tree

#include <QPointer>

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

// One node of the tree, in creation order (its index is its place, from 1).
struct MenuNode {
    const char* text;
    char group;           // the key of its group for a child ('M', 'R', ...), 0 at top level
    const char* key;      // the key of a group node, nullptr otherwise
    const char* window;   // the window it opens, nullptr when none
    bool modal = false;
};
const std::vector<MenuNode>& menuNodes();

// The top of the stock window (twips) for a screen of that height in pixels; none above 960.
std::optional<int> stockWindowTop(int screenHeight);


// Where the tree stands beside the main menu's keys (screen rectangles): the tallest column of the
// screen, at least minWidth wide, that no key covers, as wide as `width` where there is room; the
// screen's right edge when no such column is free.
QRect placeBesideKeys(const QRect& screen, const std::vector<QRect>& keys, int width, int minWidth);

// Kept in front of the main menu (a window it owns), beside its keys; the windows it opens come
// over it, and closed they give the front back to it.
class FrmMenuFunzioni : public Form {
    Q_OBJECT
public:
    FrmMenuFunzioni();

    QTreeWidget* TreeView1;
    QLabel* LblDBc;
    QPushButton* CmdUscita;

    void CreaFunzioniMenu();
    // Runs the function of the node with that index (1..31); groups and other indexes open nothing.
    void ChiamaFunzioneMenu(qint16 index);
    void TreeView1_DblClick();
    // A node's height: one line, or two where its caption does not fit the tree's width.
    int rowHeight(const QString& text, int depth) const;
    void CmdUscita_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Owned by the main menu and placed beside its keys.
    void standBesideMainMenu();
    void layOut(int heightTwips);
    bool placedFramed_ = false;  // placed again once its frame was known
    QPointer<QWidget> mainMenu_;
};
