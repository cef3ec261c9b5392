/*
 * Builds the printed reports of pantry and warehouse as ReportDefinition objects. Each builder
 * starts from startReport, which sets the banner and band heights, then lays out the columns,
 * reads its rows and adds a footer. The order matters, because the layout helpers place their
 * rules by the heights already set and warehouseTitle expects the banner's title to be there. Rows
 * are read once, while the report is being built, and the source hands out that copy, so printed
 * rows and totals agree.
 */
#include "restaurant/pantry/pantryreports.h"

#include "core/base/inifiles.h"
#include "core/base/messages.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/settings/siteregion.h"

#include <QSqlQuery>
#include <cmath>
#include <cstdlib>

using platform::Currency;

namespace {

// Report lengths are given in twips; the engine works in millimetres.
constexpr double mm(double twips) { return twips * 25.4 / 1440.0; }

SurfaceFont arial(double size, bool bold = false) {
    SurfaceFont f;
    f.name = QStringLiteral("Arial");
    f.size = size;
    f.bold = bold;
    return f;
}

ReportRows rowsOf(const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q = dbZorid.query(sql, params);
    return reportRowsOf(q);
}

// Sums over rows already read, so a total matches the printed lines; an empty cell adds 0.
double columnSum(const ReportRows& rows, const QString& column) {
    const int k = rows.column(column);
    double sum = 0;
    for (const QVariantList& row : rows.rows) sum += row.value(k).toDouble();
    return sum;
}

// The money counterpart of columnSum: it adds up in Currency, so the fixed decimals are not lost
// to floating point.
Currency moneySum(const ReportRows& rows, const QString& column) {
    const int k = rows.column(column);
    Currency sum;
    for (const QVariantList& row : rows.rows) sum += platform::currencyValue(row.value(k));
    return sum;
}

// "#.##0000;(#.##0000)": four decimals, a negative value in brackets.
QString bracketed(QString text) {
    // Only the decimal point is exchanged. Where the mark is a comma, "-12.5000" becomes
    // "(12,5000)" and "3.0000" becomes "3,0000".
    text.replace(QLatin1Char('.'), regionalMarks().decimal);
    return text.startsWith(QLatin1Char('-')) ? QLatin1Char('(') + text.mid(1) + QLatin1Char(')') : text;
}
QString bracketedQuantity(double value) { return bracketed(QString::number(value, 'f', 4)); }
QString bracketedAmount(Currency value) { return bracketed(value.toText(4)); }

using ValueForm = QString (*)(const QVariant&);

// One column of a table: the heading, the name of the result field under it, and the place both
// share. Field names have to match the query's column names or aliases.
struct Column {
    const char* caption;
    const char* field;
    double x, width;  // mm
    ValueForm form = nullptr;  // the field's display form; none: as the value reads
};

// An empty cell stays empty whatever the field's form.
QString bracketedQuantityOf(const QVariant& v) { return v.isNull() ? QString() : bracketedQuantity(v.toDouble()); }
QString bracketedAmountOf(const QVariant& v) { return v.isNull() ? QString() : bracketedAmount(platform::currencyValue(v)); }
QString plainAmountOf(const QVariant& v) { return v.isNull() ? QString() : plainAmountText(platform::currencyValue(v)); }
// "000": the whole number, at least three digits.
QString threeDigitsOf(const QVariant& v) {
    if (v.isNull()) return {};
    // Rounds to the nearest whole number, halves away from 0. The sign is put on after the
    // padding: 5 gives "005", -7 gives "-007", and 1234 stays as it is.
    const qint64 n = std::llround(v.toDouble());
    return (n < 0 ? QStringLiteral("-") : QString()) + QString::number(std::llabs(n)).rightJustified(3, QLatin1Char('0'));
}

// Captions over fields, a rule under the captions and under each row.
void columns(ReportDefinition& r, std::initializer_list<Column> cols, double captionTop, double right) {
    for (const Column& c : cols) {
        r.pageHeader.controls.push_back(ReportControl::caption({c.x, captionTop, c.width, 5}, QString::fromUtf8(c.caption), arial(8, true)));
        // Half a millimetre narrower than its column, which keeps neighbouring values apart.
        ReportControl field = ReportControl::field({c.x, 0.5, c.width - 0.5, 4.5}, QString::fromUtf8(c.field), arial(8));
        if (c.form) field.formatted(c.form);
        r.detail.controls.push_back(std::move(field));
    }
    // Both rules are placed from the bottom of their bands, so the heights of page header and
    // detail have to be set before this function is called.
    r.pageHeader.controls.push_back(ReportControl::line({0, r.pageHeader.height - 0.5}, {right, r.pageHeader.height - 0.5}));
    r.detail.controls.push_back(ReportControl::line({0, r.detail.height - 0.3}, {right, r.detail.height - 0.3}));
}

// "Pag. n/m" at the right of the page footer; the band is at least 5 mm tall unless its designed
// height (twips) is given.
void pageNumbers(ReportDefinition& r, double right, double footerTwips = 0) {
    // 195 twips are about 3.4 mm, so the default comes out at 5 mm; passing 195 explicitly keeps
    // the 3.4 mm.
    r.pageFooter.height = footerTwips > 0 ? mm(footerTwips) : std::max(mm(195), 5.0);
    // The text is cut to the band's height when that is below 4.5 mm. The assignment replaces
    // whatever controls the footer had.
    r.pageFooter.controls = {ReportControl::caption({right - 40, 0, 40, std::min(4.5, r.pageFooter.height)},
                                                    QStringLiteral("Pag. %p/%P"), arial(8), 1)};
}

void banner(ReportDefinition& r, double height, const QString& title, double right, bool withDate) {
    r.reportHeader.height = mm(height);
    // The title has to stay the first control, as warehouseTitle finds it by that place.
    r.reportHeader.controls = {ReportControl::label({0, 2, right, 9}, title, arial(16, true), 2)};
    if (withDate) r.reportHeader.controls.push_back(ReportControl::label({0, 12, right, 5}, QStringLiteral("%D"), arial(9), 2));
    r.reportHeader.controls.push_back(ReportControl::line({0, r.reportHeader.height - 0.5}, {right, r.reportHeader.height - 0.5}));
}

constexpr quint32 kDarkRed = 0x0000C0;    // (192, 0, 0) as 0x00BBGGRR
constexpr quint32 kLightGrey = 0xE0E0E0;  // (224, 224, 224)

// The warehouse reports' title in dark red: on a grey ground of its own, or on a grey band filling
// the whole report header.
void warehouseTitle(ReportDefinition& r, bool wholeBand) {
    // Requires that banner has run: front() is taken to be the title.
    ReportControl& title = r.reportHeader.controls.front();
    title.foreColor = kDarkRed;
    if (!wholeBand) {
        title.backColor = kLightGrey;
        return;
    }
    // Ends half a millimetre above the bottom of the band, where the banner's rule lies.
    ReportControl ground = ReportControl::label({0, 0, title.box.width(), r.reportHeader.height - 0.5}, QString());
    ground.backColor = kLightGrey;
    // Put before the title in the list. The insertion may invalidate the title reference, which is
    // therefore not used after it, and from here on front() is the ground, so a second call would
    // colour the wrong control.
    r.reportHeader.controls.insert(r.reportHeader.controls.begin(), ground);
}

// A report with its banner (height in twips) over page header and detail bands (in twips).
ReportDefinition startReport(const QString& name, const QString& caption, const QString& title, double bannerTwips, bool withDate,
                             double right, double pageHeaderTwips, double detailTwips) {
    // Units are mixed in the parameters: the band heights come in twips and are converted, while
    // right is already in millimetres. The caption goes through reportText here; the title has to
    // arrive finished, since some callers add a name to it.
    ReportDefinition r;
    r.name = name;
    r.caption = reportText(caption);
    r.font = arial(8);
    banner(r, bannerTwips, title, right, withDate);
    r.pageHeader.height = mm(pageHeaderTwips);
    r.detail.height = mm(detailTwips);
    return r;
}

// The movements with their item and type; the movement's value is its price.
const QString kMovementJoin = QStringLiteral(
    " FROM (MagazzinoMovimenti AS m INNER JOIN Magazzino AS a ON m.CodProdotto = a.CodProdotto)"
    " INNER JOIN MagazzinoDescMovimenti AS t ON m.IdTipoMov = t.ID");

// The sum of quantity x cost over the rows of a query of those two columns.
Currency stockValueOf(const QString& sql) {
    // The query must give the quantity first and the cost second: 4 pieces at 2.50 add 10.00. A
    // failed read is passed on to the caller.
    Currency total;
    QSqlQuery q = dbZorid.query(sql);
    while (q.next()) total += platform::currencyValue(q.value(1)) * q.value(0).toDouble();
    return total;
}

}  // namespace

Currency pantryStockValue() { return stockValueOf(QStringLiteral("SELECT Giacenze, Costo FROM Dispensa")); }

QString plainAmountText(Currency value) {
    QString text = value.toText(2);
    // Changes only the decimal mark: 12.50 prints as "12,50" where the mark is a comma.
    return text.replace(QLatin1Char('.'), regionalMarks().decimal);
}

ReportDefinition rptGiacDispensa() {
    // The right edge in millimetres; the last column ends there, at 166 + 24.
    constexpr double right = 190;
    ReportDefinition r = startReport(QStringLiteral("rptGiacDispensa"), QStringLiteral("Situazione Dispensa di Produzione"),
                                     reportText(QStringLiteral("Dispensa - Giacenze")), 900, false, right, 450, 310);
    columns(r,
            {{"Cod.", "CodProdotto", 0, 22}, {"Descrizione", "Descrizione", 22, 50}, {"Genere", "Genere", 72, 25},
             {"Qta Iniziale", "Quantità", 97, 18}, {"Giacenze", "Giacenze", 115, 18}, {"U.Misura", "UnitaMisura", 133, 15},
             {"Costo", "Costo", 148, 18}, {"Data", "Data", 166, 24}},
            1, right);
    pageNumbers(r, right);
    // One read serves the rows and the footer that counts them. A failed read is the report's own
    // error: it ends the reading, and the report shows what was read.
    ReportRows rows;
    // Works on the fields that columns has just added, leaving out the rule that stands among
    // them. A successful read replaces the whole object, names included.
    for (const ReportControl& c : r.detail.controls)
        if (c.kind == ReportControl::Field) rows.columns << c.text;  // the fields shown, should nothing be read
    QString value;
    runStep(QStringLiteral("rptGiacDispensa"), QStringLiteral("Report_Initialize"), [&] {
        // The rows are assigned before the value is worked out, so if the second query fails the
        // report still has its lines and their count, and only the value stays blank.
        rows = rowsOf(QStringLiteral("SELECT * FROM Dispensa ORDER BY ID"));
        value = plainAmountText(pantryStockValue());
    });
    // Built after the read, because count and value are fixed texts and not fields worked out
    // while printing.
    r.reportFooter.height = 12;
    r.reportFooter.controls = {ReportControl::caption({0, 2, 30, 5}, QStringLiteral("Totale Articoli:"), arial(9, true)),
                               ReportControl::label({30, 2, 20, 5}, QString::number(rows.rows.size()), arial(9, true)),
                               ReportControl::caption({100, 2, 35, 5}, QStringLiteral("Valore Giacenze:"), arial(9, true)),
                               ReportControl::label({135, 2, 30, 5}, value, arial(9, true), 1)};
    // The lambda holds its own copy of the rows, which lives as long as the definition does.
    r.source = [rows] { return rows; };
    return r;
}

// Values the rows of rptMagazzino, the same source that ReportMagazzino lists.
Currency warehouseStockValue() { return stockValueOf(QString::fromUtf8("SELECT Quantità, Costo FROM rptMagazzino")); }

ReportDefinition ReportMagazzino(const QString& stockValue) {
    // The stock value is printed as the text handed in; this function neither works it out nor
    // compares it with the rows.
    constexpr double right = 190;
    // The warehouse's name is read from the ini file at each call and printed in capitals within
    // the title.
    const QString name = LeggiIni(station().databaseRoot + QStringLiteral("\\StFisc.ini"), QStringLiteral("Magazzino"),
                                  QStringLiteral("Nome"), QStringLiteral("?"));
    ReportDefinition r = startReport(QStringLiteral("ReportMagazzino"), QStringLiteral("Report Magazzino"),
                                     reportText(QStringLiteral("MAGAZZINO ")) + name.toUpper() + reportText(QStringLiteral(" - Giacenze")), 1140, false, right, 570, 300);
    warehouseTitle(r, false);
    // Headings and field names cross over: "Giacenze" shows the field Quantità, while the field
    // named Giacenze stands under "Minimo".
    columns(r,
            {{"Cod.", "CodProdotto", 0, 20}, {"Descrizione", "Descrizione", 20, 40}, {"Genere", "Categoria", 60, 30},
             {"Giacenze", "Quantità", 90, 20, threeDigitsOf}, {"Minimo", "Giacenze", 110, 20}, {"U.Misura", "UnitaMisura", 130, 20},
             {"Costo", "Costo", 150, 20}, {"Costo 2", "Costo2", 170, 20}},
            1, right);
    pageNumbers(r, right, 195);
    // Not wrapped in a step as in rptGiacDispensa: a failed read leaves the function as an
    // exception and no report is made.
    const ReportRows rows = rowsOf(QStringLiteral("SELECT * FROM rptMagazzino"));
    r.reportFooter.height = mm(585);
    r.reportFooter.controls = {ReportControl::caption({0, 2, 30, 5}, QStringLiteral("Totale Articoli:"), arial(9, true)),
                               ReportControl::label({30, 2, 20, 5}, QString::number(rows.rows.size()), arial(9, true)),
                               ReportControl::label({100, 2, 40, 5}, reportText(QStringLiteral("Valore Giacenze ")) + siteCurrencySign() + QStringLiteral(" :"), arial(9, true)),
                               ReportControl::label({140, 2, 40, 5}, stockValue, arial(9, true), 1)};
    r.source = [rows] { return rows; };
    return r;
}

ReportDefinition rptMovMagazzino(const DayRange& days, const QString& itemCode) {
    // Wider than the other reports here, to hold nine columns; the last one ends at 240 + 30.
    constexpr double right = 270;
    // The page header of 705 twips is about 12.4 mm, which leaves room for two lines of headings,
    // at 1 and at 6 mm, above the rule.
    ReportDefinition r = startReport(QStringLiteral("rptMovMagazzino"), QStringLiteral("Movimenti Magazzino"),
                                     reportText(QStringLiteral("Magazzino - Movimenti")), 1215, true, right, 705, 510);
    warehouseTitle(r, true);
    columns(r,
            {{"Codice Prodotto", "CodProdotto", 0, 25}, {"Descrizione", "Descrizione", 25, 60}, {"Data", "data", 85, 22},
             {"Entrate", "qtaEntrata", 107, 22, bracketedQuantityOf}, {"Uscite", "qtaUscita", 129, 22, bracketedQuantityOf},
             {"Unità di Misura", "UnitaMisura", 151, 25}, {"Valore del Movimento", "Valore_del_Movimento", 176, 34, bracketedAmountOf},
             {"Iniziali", "giacIniziali", 210, 30, bracketedQuantityOf}, {"Finali", "giacFinali", 240, 30, bracketedQuantityOf}},
            1, right);
    // "Giacenze" spans the opening and closing stock, whose headings stand under it.
    for (ReportControl& c : r.pageHeader.controls)
        if (c.box.left() >= 210 && c.kind == ReportControl::Label) c.box.moveTop(6);
    // Added after the loop on purpose: it too starts at 210 and would otherwise have been moved
    // down with the headings it spans.
    r.pageHeader.controls.push_back(ReportControl::caption({210, 1, 60, 5}, QStringLiteral("Giacenze"), arial(8, true), 2));
    r.pageFooter.height = mm(360);
    BoundConditions where;
    where.addDays(QStringLiteral("data"), days);
    // An empty code leaves the condition out, so the report covers the movements of all items in
    // the period.
    if (!itemCode.isEmpty()) where.addEqual(QStringLiteral("CodProdotto"), itemCode);
    // The join is wrapped in an outer SELECT so that the conditions can use the plain names data
    // and CodProdotto. Inside the join CodProdotto belongs to two tables and would be ambiguous.
    const QString sql = QStringLiteral("SELECT * FROM (SELECT a.CodProdotto AS CodProdotto, a.Descrizione AS Descrizione, "
                                       "a.UnitaMisura AS UnitaMisura, m.QtaEntrata AS qtaEntrata, m.QtaUscita AS qtaUscita, "
                                       "m.Data AS data, m.giacIniziali AS giacIniziali, m.GiacFinali AS giacFinali, "
                                       "m.Prezzo AS Valore_del_Movimento") +
                        kMovementJoin + QStringLiteral(") WHERE ") + where.sql();
    // Values for the placeholders in where.sql(); both come from the same object, so a new
    // condition has to be added before either is taken.
    const QVariantList params = where.values();
    const ReportRows now = rowsOf(sql, params);
    r.reportFooter.height = mm(840);
    // The totals stand at the left edges of their columns, 107, 129 and 176 mm, and have to move
    // along when a column does.
    r.reportFooter.controls = {
        ReportControl::caption({60, 2, 45, 5}, QStringLiteral("Totali Entrate/Uscite"), arial(9, true)),
        ReportControl::label({107, 2, 22, 5}, bracketedQuantity(columnSum(now, QStringLiteral("qtaEntrata"))), arial(9, true)),
        ReportControl::label({129, 2, 22, 5}, bracketedQuantity(columnSum(now, QStringLiteral("qtaUscita"))), arial(9, true)),
        ReportControl::caption({130, 8, 46, 5}, QStringLiteral("Totale Valore Movimento"), arial(9, true)),
        ReportControl::label({176, 8, 34, 5}, bracketedAmount(moneySum(now, QStringLiteral("Valore_del_Movimento"))), arial(9, true))};
    r.source = [now] { return now; };
    return r;
}

std::optional<ReportDefinition> rptBuonoMat(const QString& selector) {
    QString sql;
    QVariantList params;
    // The letters are compared exactly, so a small "e" is not taken as a direction but read as a
    // movement number below.
    if (selector == QLatin1String("E") || selector == QLatin1String("U")) {
        sql = QStringLiteral("SELECT * FROM rptBuonoMat WHERE TipoMov = ?");
        params << (selector == QLatin1String("E") ? QStringLiteral("Entrata") : QStringLiteral("Uscita"));
    } else {
        // The aliases Qta, Causale and Note give this query the field names that the columns below
        // ask for, so one layout serves both queries.
        sql = QStringLiteral("SELECT a.Descrizione, m.Data, a.UnitaMisura, m.QtaEntrata, m.QtaUscita AS Qta, t.Descrizione AS Causale, "
                             "a.Costo, m.note AS Note, t.Tipo") +
              kMovementJoin + QStringLiteral(" WHERE m.ID = ?");
        // Bound as a whole number to match the movement's ID; a number no movement has leads to
        // the empty result below.
        params << qint64(leadingNumber(selector));
    }
    const ReportRows rows = rowsOf(sql, params);
    // Tested before any layout is made; showGoodsVoucher turns the missing report into its
    // message.
    if (rows.rows.empty()) return std::nullopt;
    constexpr double right = 190;
    ReportDefinition r = startReport(QStringLiteral("rptBuonoMat"), QStringLiteral("Movimenti Magazzino"),
                                     reportText(QStringLiteral("Buono Movimento Materiali")), 1215, true, right, 735, 510);
    warehouseTitle(r, true);
    columns(r,
            {{"Data", "Data", 0, 22}, {"Descrizione", "Descrizione", 22, 55}, {"Q.tà", "Qta", 77, 18},
             {"Unità di Misura", "UnitaMisura", 95, 22}, {"Costo", "Costo", 117, 20, plainAmountOf}, {"Note", "Note", 137, 30},
             {"Causale", "Causale", 167, 23}},
            1, right);
    r.pageFooter.height = mm(360);
    // 363 twips are about 6.4 mm, just enough for the signature caption, which reaches from 1 to 6
    // mm.
    r.reportFooter.height = mm(363);
    r.reportFooter.controls = {ReportControl::caption({150, 1, 40, 5}, QStringLiteral("Firma"), arial(9, true), 1)};
    r.source = [rows] { return rows; };
    return r;
}

bool showGoodsVoucher(const QString& selector) {
    // Only an empty result is handled here; a failed query passes through to the caller as an
    // exception, without the message.
    const std::optional<ReportDefinition> voucher = rptBuonoMat(selector);
    if (!voucher) {
        NewMsgBox(QStringLiteral("Nessuna Movimentazione di Magazzino effettuata\r\n\r\nImpossibile continuare."), vb::Information,
                  station().programTitle);
        return false;
    }
    showReport(*voucher);
    return true;
}
