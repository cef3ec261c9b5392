#pragma once
// The prints of the saved menus: the customer's menu card (MenuCliente, blocks of 30 lines per
// menu) and the paged print (Menutarvo, pages of 14 lines closed by the menu's name and page).
// rptmenutemp of dbristorante is emptied and filled from the query rptmenu, then shown.
#include "printing/bandedreport.h"

#include <QString>
#include <functional>
#include <vector>

enum class MenuPrint { Cliente, Tarvo };

// A line of rptmenu, and a row of rptmenutemp (a filler row has every field empty).
struct MenuPrintLine {
    QString cod, descrizione, prezzo, genere, pag;
    QString strMenu, strPag;  // the closing row of a paged block
    bool operator==(const MenuPrintLine&) const = default;
};

// The rows of rptmenutemp for the lines, in blocks: MenuCliente up to 30 lines of one menu, filled
// to 30 before another menu (not after the last); Menutarvo up to 14 lines of one menu, filled to
// 14, then the closing row with the menu's name and "Pag." and the page of its last line.
std::vector<MenuPrintLine> menuPrintRows(const std::vector<MenuPrintLine>& lines, MenuPrint kind,
                                         const std::function<QString(const QString& cod)>& menuName);

// Empties rptmenutemp and fills it from rptmenu, in one unit.
void fillMenuPrintTable(MenuPrint kind);
// The two reports on rptmenutemp, read afresh on every show.
ReportDefinition MenuCliente();
ReportDefinition Menutarvo();
// Fills the table and shows the report ("Menu cliente", the paged print).
void printSavedMenus(MenuPrint kind);
