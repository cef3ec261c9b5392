/*
 * Turns caption and key pairs into the rows of a register frame, lays that frame out as a small
 * menu, and switches the column a quick search works on.
 */
#include "warehouse/functionmenu.h"

#include "core/forms/twips.h"
#include "core/lists/listsearch.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
std::vector<RegisterRow> keyRows(const FunctionMenu::Rows& rows) {
    std::vector<RegisterRow> out;
    // The third field stays null because these rows carry no action of their own.
    for (const auto& [caption, key] : rows) out.push_back({caption, key, nullptr});
    return out;
}
}  // namespace

FunctionMenu::FunctionMenu(Form* parent, const Rows& rows, const QString& header)
    : RegisterFrame(parent, QStringLiteral("Lista delle Funzioni Richiamabili"), header, true, keyRows(rows)) {
    setTwipsGeometry(FrTabelle, 6000, 1500, 4500, 3000);
    ListaTabelle->model().column(1).Width = 4000;
    setTwipsGeometry(ListaTabelle, 100, 300, 4300, 2000);
    setTwipsGeometry(CmdChiudiTabelle, 100, 2400, 1500, 450);
}

void FunctionMenu::setRows(const Rows& rows) { RegisterFrame::setRows(keyRows(rows)); }

void chooseSearchColumn(ListModel& list, QLineEdit* box, int position) {
    // The combo counts from 0 and the list columns from 1, so position 0 means column 1.
    widenSearchColumn(list, position + 1);
    restartQuickSearch(list, box);
}
