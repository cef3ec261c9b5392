#pragma once
// The function tree menu FrmMenùFunzioni ("Menù") of a warehouse station: the program's main
// functions as a two-level tree; a double-click or Enter on a node opens that function's window,
// shows the counter sale or ends the program.
#include "core/forms/form.h"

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

// Whether the start shows the menu: working mode "MAGAZZINO" and SetUp.ini [MoveMenu] Visibile
// (default "Vero") "VERO", both in any case.
bool functionsMenuAtStart();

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
    void CmdUscita_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
