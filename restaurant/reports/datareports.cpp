/*
 * Builds three printable reports over the restaurant database: a banquet diary and two member
 * lists. Each public function returns a definition made of bands with positioned controls, plus a
 * source function that runs the query when the report engine calls it. Field controls refer to
 * columns by name, so a layout and its query or table have to change together. The member lists
 * share one layout helper and differ in columns, line height and rules.
 */
#include "restaurant/reports/datareports.h"

#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"

#include <QSqlQuery>

namespace {

SurfaceFont arial(double size, bool bold = false, bool italic = false) {
    SurfaceFont f;
    f.name = QStringLiteral("Arial");
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

SurfaceFont times(double size, bool bold = false) {
    SurfaceFont f = arial(size, bold);
    f.name = QStringLiteral("Times New Roman");
    return f;
}

// The field names in the banquet layout must be among these columns; a new column in the report
// needs adding here as well.
const QString kBanquetColumns =
    QStringLiteral("Num,Cognome,Nome,DataPrenotazione,Telefono,DataBanchetto,Coperti,Menu,Ora");

// Chooses the banquets from the INI settings. Without a date filter params stays empty; with one,
// the values are bound in the order of the question marks, today first.
ReportRows banquets() {
    const QString file = station().programFolder + QStringLiteral("\\StFisc.INI");
    const QString from = LeggiIni(file, QStringLiteral("AvvisoBanchetto"), QStringLiteral("DaDove"), QStringLiteral("?"));
    QString sql = QStringLiteral("SELECT ") + kBanquetColumns + QStringLiteral(" FROM TabellaBanchetti");
    QVariantList params;
    if (from.toUpper() != QLatin1String("SERVIZI") && from != QLatin1String("?")) {
        const QDate today = platform::now().date();
        const double days = leadingNumber(
            LeggiIni(file, QStringLiteral("AvvisoBanchetto"), QStringLiteral("GiorniPreavviso"), QStringLiteral("?")));
        params << today;
        // The notice picks out two single days, not a span: with 3 days' notice, today's banquets
        // and those three days ahead are listed, the two days between are not. A fraction is cut
        // off, so 2.7 counts as 2 in addDays.
        if (days > 0) {
            sql += QStringLiteral(" WHERE DataBanchetto = ? OR DataBanchetto = ?");
            params << today.addDays(static_cast<qint64>(days));
        } else {
            sql += QStringLiteral(" WHERE DataBanchetto = ?");
        }
    }
    QSqlQuery q = dbZorid.query(sql, params);
    return reportRowsOf(q);
}

ReportRows tableRows(const QString& table) {
    // A table name cannot be a bound parameter, so it becomes part of the SQL text; pass a fixed
    // name here, as the caller below does, and not one typed by a user.
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT * FROM ") + table);
    return reportRowsOf(q);
}

// Code-and-name pairs side by side, each pair 62 mm wide, with a rule under each pair or one
// rule under them all.
void memberPairs(ReportBand& detail, const QStringList& codes, const QStringList& names, bool rulePerPair) {
    for (int i = 0; i < codes.size(); ++i) {
        const double x = 8 + 64.0 * i;
        detail.controls.push_back(ReportControl::field({x, 0.5, 13, 4.5}, codes[i], times(9), 1));
        detail.controls.push_back(ReportControl::field({x + 15, 0.5, 46, 4.5}, names[i], arial(9)));
        if (rulePerPair) detail.controls.push_back(ReportControl::line({x, 5.4}, {x + 62, 5.4}));
    }
    // The single rule runs from the first pair's left edge to the last pair's right edge, 8 to 134
    // for two pairs. The test on codes keeps an empty list from giving a rule that runs backwards.
    if (!rulePerPair && !codes.isEmpty())
        detail.controls.push_back(ReportControl::line({8, 5.4}, {8 + 64.0 * (codes.size() - 1) + 62, 5.4}));
}

}  // namespace

ReportDefinition rptAgendaBanchetti() {
    ReportDefinition r;
    r.name = QStringLiteral("rptAgendaBanchetti");
    r.caption = reportText(QStringLiteral("Agenda Banchetti"));
    r.font = arial(8.25);
    r.reportHeader.height = 22;
    r.reportHeader.controls = {ReportControl::label({10, 2, 120, 5}, QStringLiteral("%D"), arial(9.75, true)),
                               ReportControl::line({10, 8}, {200, 8}),
                               ReportControl::caption({10, 10, 190, 10}, QStringLiteral("Agenda Banchetti"), arial(18, true), 2)};
    struct Col {
        const char* label;
        const char* field;
        double x, w;
    };
    // Each column starts where the one before it ends: 5 + 12 = 17, 17 + 22 = 39, and so on to 170
    // + 35 = 205, the right end of the header rule. Changing one width means moving the columns
    // after it.
    const Col cols[] = {{"Prog.", "Num", 5, 12},         {"Data Pren.", "DataPrenotazione", 17, 22},
                        {"Cognome", "Cognome", 39, 32},  {"Nome", "Nome", 71, 28},
                        {"Telefono", "Telefono", 99, 25}, {"Data ", "DataBanchetto", 124, 20},
                        {"Ora", "Ora", 144, 12},          {"Coperti", "Coperti", 156, 14},
                        {"Tipo Menu", "Menu", 170, 35}};
    r.pageHeader.height = 8;
    r.detail.height = 5.5;
    for (const Col& c : cols) {
        r.pageHeader.controls.push_back(
            ReportControl::caption({c.x, 1, c.w, 5}, QString::fromUtf8(c.label), arial(9, true)));
        // The field is 1 mm narrower than its heading, which keeps neighbouring values apart.
        r.detail.controls.push_back(ReportControl::field({c.x, 0.5, c.w - 1, 4.5}, QString::fromLatin1(c.field)));
    }
    r.pageHeader.controls.push_back(ReportControl::line({5, 7}, {205, 7}));
    r.pageFooter.height = 8;
    r.pageFooter.controls = {ReportControl::caption({150, 2, 55, 5}, QStringLiteral("Pagina %p di Pagine %P"), {}, 1)};
    r.source = banquets;
    return r;
}

namespace {

// A members list: its title over code-and-name pairs.
ReportDefinition membersList(const QString& name, const QString& caption, const QString& title, double lineHeight,
                             const QStringList& codes, const QStringList& names, bool rulePerPair) {
    ReportDefinition r;
    r.name = name;
    r.caption = reportText(caption);
    r.font = arial(9);
    r.pageHeader.height = 10;
    r.pageHeader.controls = {ReportControl::caption({8, 1, 190, 7}, title, times(14, true))};
    r.detail.height = lineHeight;
    // The detail band describes one database row, and that row already holds several members side
    // by side, so the number of code columns sets how many members share a line.
    memberPairs(r.detail, codes, names, rulePerPair);
    return r;
}

}  // namespace

ReportDefinition rptSoci() {
    // 46 lines a page, as the members report lays them out
    ReportDefinition r = membersList(
        QStringLiteral("rptSoci"), QStringLiteral("Elenco Soci del Club"), QStringLiteral("Elenco Soci"), 5.8,
        {QStringLiteral("CodCliente1"), QStringLiteral("CodCliente2"), QStringLiteral("CodCliente3")},
        {QStringLiteral("NomeCliente1"), QStringLiteral("NomeCliente2"), QStringLiteral("NomeCliente3")}, true);
    r.source = [] {  // in the order its rows were added
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT * FROM rptStampaSoci ORDER BY rowid"));
        return reportRowsOf(q);
    };
    return r;
}

// Two wider-spaced pairs to a line under one common rule, with a line height of 7 against 5.8 in
// the members list.
ReportDefinition rptSociOccasionali() {
    ReportDefinition r = membersList(QStringLiteral("rptSociOccasionali"),
                                     QStringLiteral("Modulo per i Soci Nuovi non Codificati"),
                                     QStringLiteral("Elenco Nuovi Soci da Codificare"), 7,
                                     {QStringLiteral("CodCliente"), QStringLiteral("CodCliente1")},
                                     {QStringLiteral("NomeCliente"), QStringLiteral("NomeCliente1")}, false);
    r.source = [] { return tableRows(QStringLiteral("rptXStampaNuoviSoci")); };
    return r;
}
