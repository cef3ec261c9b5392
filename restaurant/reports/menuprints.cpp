/*
 * Prepares and shows the saved menus in two layouts that share one work table. printSavedMenus
 * first has fillMenuPrintTable read rptmenu, cut the lines into blocks with menuPrintRows and
 * replace the contents of rptmenutemp in one unit. It then shows the report built by menuReport,
 * whose source queries that table. The filling must therefore come first, or the report shows the
 * rows of an earlier print.
 */
#include "restaurant/reports/menuprints.h"

#include "core/base/numberformat.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

namespace {

constexpr int kCardLines = 30;
// With its closing row a paged block comes to 15 rows.
constexpr int kPageLines = 14;

ReportDefinition menuReport(const QString& name, const QString& caption, bool paged) {
    ReportDefinition r;
    r.name = name;
    r.caption = reportText(caption);
    r.font = SurfaceFont{QStringLiteral("Arial"), 9};
    r.pageHeader.height = 8;
    r.pageHeader.controls = {ReportControl::caption({10, 1, 120, 5}, QStringLiteral("Descrizione"), SurfaceFont{QStringLiteral("Arial"), 9, true}),
                             ReportControl::caption({150, 1, 40, 5}, QStringLiteral("Prezzo"), SurfaceFont{QStringLiteral("Arial"), 9, true}, 1)};
    r.detail.height = 6;
    r.detail.controls = {ReportControl::field({10, 0.5, 100, 5}, QStringLiteral("Descrizione")),
                         ReportControl::field({112, 0.5, 36, 5}, QStringLiteral("Genere")),
                         ReportControl::field({150, 0.5, 40, 5}, QStringLiteral("Prezzo"), {}, 1)};
    if (paged) {
        r.pageHeader.controls.push_back(ReportControl::line({10, 7}, {190, 7}));
        // The bold fields lie at the same place as Descrizione and Prezzo. They do not overprint
        // because menuPrintRows fills one pair or the other in a row, never both.
        r.detail.controls.push_back(ReportControl::field({10, 0.5, 100, 5}, QStringLiteral("strMenù"), SurfaceFont{QStringLiteral("Arial"), 9, true}));
        r.detail.controls.push_back(ReportControl::field({150, 0.5, 40, 5}, QStringLiteral("strPag"), SurfaceFont{QStringLiteral("Arial"), 9, true}, 1));
        r.detail.controls.push_back(ReportControl::line({10, 5.8}, {190, 5.8}));
        r.pageFooter.height = 3;
        r.pageFooter.controls = {ReportControl::line({10, 1}, {190, 1})};
    }
    r.source = [] {
        // The inserts give no ID, so the blocks come out in order as long as the table numbers its
        // rows upwards.
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT cod, Descrizione, Prezzo, Genere, strMenù, strPag FROM rptmenutemp ORDER BY ID"));
        return reportRowsOf(q);
    };
    return r;
}

}  // namespace

// Lines of one menu must be adjacent, as a change of cod ends the block. For Cliente, 32 lines of
// menu A and 5 of B give 30, then 2 and 28 fillers, then 5: 65 rows. For Tarvo, 16 lines of one
// menu give 14 and a closing row, then 2, 12 fillers and a closing row: 30 rows.
std::vector<MenuPrintLine> menuPrintRows(const std::vector<MenuPrintLine>& lines, MenuPrint kind,
                                         const std::function<QString(const QString& cod)>& menuName) {
    const size_t block = kind == MenuPrint::Cliente ? kCardLines : kPageLines;
    std::vector<MenuPrintLine> out;
    size_t i = 0;
    while (i < lines.size()) {
        size_t n = 0;
        const QString cod = lines[i].cod;
        while (i < lines.size() && n < block && lines[i].cod == cod) {
            MenuPrintLine row = lines[i++];
            // Cleared so that a closing row is the one place where these two fields hold text.
            row.strMenu.clear();
            row.strPag.clear();
            out.push_back(row);
            ++n;
        }
        const bool more = i < lines.size();
        if (kind == MenuPrint::Cliente) {
            // A menu that runs on past 30 lines gets no filler between its blocks, and a full
            // block adds zero rows.
            if (more && lines[i].cod != cod) out.insert(out.end(), block - n, MenuPrintLine{});
        } else {
            out.insert(out.end(), block - n, MenuPrintLine{});
            MenuPrintLine closing;
            closing.strMenu = menuName(cod);
            // The inner loop takes at least one line, so i - 1 is valid and is the last line of
            // this block.
            closing.strPag = Traduci(QStringLiteral("Pag.")) + lines[i - 1].pag;
            out.push_back(closing);
        }
    }
    return out;
}

void fillMenuPrintTable(MenuPrint kind) {
    std::vector<MenuPrintLine> lines;
    {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT cod, Descrizione, Prezzo, Genere, Pag FROM rptmenu"));
        while (q.next()) {
            MenuPrintLine l;
            l.cod = q.value(0).toString();
            l.descrizione = q.value(1).toString();
            // A Null price stays blank instead of being shown as an amount.
            l.prezzo = q.isNull(2) ? QString() : amountDisplay(platform::currencyValue(q.value(2)));
            l.genere = q.value(3).toString();
            l.pag = q.value(4).toString();
            lines.push_back(l);
        }
    }
    platform::UnitOfWork unit(dbZorid);
    // Called by menuPrintRows for closing rows, so the Cliente print makes no lookup here.
    const auto name = [&](const QString& cod) {
        return unit.scalar(QStringLiteral("SELECT Nome FROM Menu WHERE Cod_Menu = ?"), {cod}).toString();
    };
    const std::vector<MenuPrintLine> rows = menuPrintRows(lines, kind, name);
    // Every field of the work table takes text: an empty field is an empty text, never Null.
    const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    // Deletion and inserts are committed together; if one fails, the rows of the last print
    // remain.
    unit.exec(QStringLiteral("DELETE FROM rptmenutemp"));
    for (const MenuPrintLine& r : rows)
        unit.exec(QStringLiteral("INSERT INTO rptmenutemp (cod, Descrizione, Prezzo, Genere, strMenù, strPag) VALUES (?, ?, ?, ?, ?, ?)"),
                  {text(r.cod), text(r.descrizione), text(r.prezzo), text(r.genere), text(r.strMenu), text(r.strPag)});
    unit.commit();
}

ReportDefinition MenuCliente() { return menuReport(QStringLiteral("MenuCliente"), QStringLiteral("DataReport1"), false); }
ReportDefinition Menutarvo() { return menuReport(QStringLiteral("Menutarvo"), QStringLiteral("Portate in Menù"), true); }

void printSavedMenus(MenuPrint kind) {
    fillMenuPrintTable(kind);
    showReport(kind == MenuPrint::Cliente ? MenuCliente() : Menutarvo());
}
