#pragma once
// Shared pieces of the warehouse list windows: the tables menu ("Richiami", a hidden frame with a
// list of translated captions and a zero-width key column) and the choice of a quick-search
// column (a column 100 twips wide or less is widened to 1500; the search is emptied).
#include "core/forms/listview.h"

#include <QString>
#include <utility>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

class FunctionMenu {
public:
    using Rows = std::vector<std::pair<QString, QString>>;  // caption (Italian), key
    FunctionMenu(QWidget* parent, Rows rows);

    QGroupBox* FrTabelle;
    ListView* ListaTabelle;
    QPushButton* CmdChiudiTabelle;

    // The entries of the next refill.
    void setRows(Rows rows) { rows_ = std::move(rows); }
    // "Richiami": hides a shown menu, else refills and shows it.
    void toggle();
    // The station's frame colours on the frame, its list colours on the list.
    void stationColours();
    // The key of the selected row, empty when none; the menu is hidden by the caller after acting.
    QString selectedKey() const;

private:
    Rows rows_;
};

// A quick-search column chosen at the combo's position (0-based).
void chooseSearchColumn(ListModel& list, QLineEdit* box, int position);
