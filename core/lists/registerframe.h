#pragma once
// The look-up panel of the register windows ("Richiami"): a hidden frame whose list shows other
// registers by name, each row carrying a key in a zero-width column and the action it runs.
//
//   frame_ = new RegisterFrame(this, "Funzioni", "Funzioni", true,
//       {{"Clienti", "ListaClienti", RegisterFrame::showModal("frmClienti")},
//        {"Nuovo Prodotto", "ListaProdotti", [] { InsModProdotti(QString(), "FrmCollaboratori"); }}});
//   CmdTabelle   -> frame_->toggle();
//   ListaTabelle -> frame_->pick();   // runs the row's action, then hides the panel
//
// A row without an action only hides the panel. A failing action is logged under the window's
// name and "ListaTabelle_Click"; the panel is hidden all the same.
#include "core/forms/listview.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class Form;
class QGroupBox;
class QPushButton;

struct RegisterRow {
    QString shown;  // Italian; translated when the window's panel translates its rows
    QString key;    // fixed, compared as whole case-sensitive text
    std::function<void()> action;
};

class RegisterFrame {
public:
    RegisterFrame(Form* window, const QString& caption, const QString& header, bool translateRows,
                  std::vector<RegisterRow> rows);

    QGroupBox* FrTabelle;
    ListView* ListaTabelle;
    QPushButton* CmdChiudiTabelle;

    // Runs whenever the panel is hidden by "Richiami", "Chiudi" or a pick (a window that shows the
    // panel in place of a list puts the list back here).
    std::function<void()> afterHide;
    // The controls the shown panel stands over: hidden while it is shown, shown again after.
    std::vector<QWidget*> covered;

    void setRows(std::vector<RegisterRow> rows) { rows_ = std::move(rows); }
    // "Richiami": hides a shown panel, else refills it from an empty list and shows it.
    void toggle();
    // A click in the list: with a row selected runs its action, then hides the panel; with none
    // does nothing.
    void pick();
    // Places the panel (twips of the window) and lays its list and "Chiudi" inside it.
    void place(int left, int top, int width, int height);
    // The key of the selected row, empty when none.
    QString selectedKey() const;
    // The station's frame colours on the panel, its editing-list colours on the list.
    void stationColours();

    // The action that shows a register modally, in the station's layout where it has an 800x600
    // form (or says that it is still to come).
    static std::function<void()> showModal(const QString& window);

private:
    void hide();
    Form* window_;
    bool translate_;
    std::vector<RegisterRow> rows_;
};

class QComboBox;
class QLineEdit;

// A quick-search panel of a register window over one of its lists: the column combo, the search
// box, the search, select-all and print buttons in a frame ("Seleziona Colonna" / "Inserisci
// Ricerca"). Keys typed in the box and the search button go to CercaLista; a text that did not come
// in through typed keys is emptied while the program-wide search text is empty.
class QuickSearchPanel {
public:
    // Element index of the window's panels; the controls are named "<name>_<index>".
    QuickSearchPanel(QWidget* parent, int index, ListModel& list, int left, int top);

    QGroupBox* FrRicercaVeloce;
    QComboBox* CmbCampiRicerca;
    QLineEdit* TextCerca;
    QPushButton *CmdCercaLista, *CmdSelTutti, *CmdStampaLista;

    // The combo filled with the headers of columns 1..columns, the default one shown; the
    // select-all and print buttons shown as asked.
    void setUp(int defaultColumn, int columns, bool selectAll, bool print);

    static constexpr int kWidthTwips = 7320, kHeightTwips = 900;

private:
    ListModel& list_;
};

// A caption at the left and its box beside it, as the register windows lay out their boxes; the
// caption is named labelName. Twips from the parent's corner; the box is 420 twips high.
QLineEdit* labelledBox(QWidget* parent, const QString& name, const QString& caption, int left, int top, int labelWidth,
                       int boxWidth, const QString& labelName = QStringLiteral("LabelInput"));

// The register windows' own pieces: a list view named and placed in twips; a command key (720
// twips high by default); the text of a failed step ("Problemi nello svolgere correttamente la
// funzione! " and the error's description); the lists' column widths read at loading and written
// on leaving, each list under its own name in Liste.ini.
ListView* registerList(QWidget* parent, const char* name, int left, int top, int width, int height);
QPushButton* registerKey(QWidget* parent, const char* name, const char* caption, int left, int top, int width = 1700,
                         int height = 720);
QString failedStepText(const QString& description);
void readListWidths(std::initializer_list<ListView*> lists);
void writeListWidths(std::initializer_list<ListView*> lists);
