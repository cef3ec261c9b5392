/*
 * Lays out the printed list of products to order and ties it to its data. The estimated value in
 * the footer is worked out while the definition is built, whereas the rows are queried when the
 * source function is called.
 */
#include "trade/supplierorders/suggestedorderreport.h"

#include "core/base/numberformat.h"
#include "core/data/databaseset.h"
#include "warehouse/supplierorders/supplierorderstore.h"

ReportDefinition rptOrdineMagazzino() {
    ReportDefinition r;
    r.name = QStringLiteral("rptOrdineMagazzino");
    r.caption = reportText(QStringLiteral("Materiale da Ordinare"));
    r.reportHeader.height = 18;
    // Positions run from 10 to 200 across, the span of the ruled lines; the last column, at 184
    // and 16 wide, ends there too.
    r.reportHeader.controls = {ReportControl::caption({10, 0, 120, 8}, QStringLiteral("Prodotti da Ordinare"), SurfaceFont{QStringLiteral("Arial"), 14, true}),
                               ReportControl::label({10, 9, 120, 6}, QStringLiteral("%D")), ReportControl::line({10, 16}, {200, 16})};
    r.pageHeader.height = 7;
    // The captions and the detail fields below share their left edges and widths (10, 42, 134,
    // 162, 184), so a column moved in one must be moved in the other.
    r.pageHeader.controls = {ReportControl::caption({10, 0, 30, 6}, QStringLiteral("Cod Prodotto")),
                             ReportControl::caption({42, 0, 90, 6}, QStringLiteral("Descrizione")),
                             ReportControl::caption({134, 0, 26, 6}, QStringLiteral("Qta Suggerita"), {}, 1),
                             ReportControl::caption({162, 0, 20, 6}, QStringLiteral("Qta"), {}, 1),
                             ReportControl::caption({184, 0, 16, 6}, QStringLiteral("UM"))};
    r.detail.height = 7;
    // The fields carry column names, which must agree with those suggestedOrderQuery() returns.
    r.detail.controls = {ReportControl::field({10, 0, 30, 6}, QStringLiteral("CodProdotto")),
                         ReportControl::field({42, 0, 90, 6}, QStringLiteral("Descrizione")),
                         ReportControl::field({134, 0, 26, 6}, QStringLiteral("QuantitàSuggerita"), {}, 1),
                         ReportControl::field({162, 0, 20, 6}, QStringLiteral("Quantità"), {}, 1),
                         ReportControl::field({184, 0, 16, 6}, QStringLiteral("UnitaMisura")), ReportControl::line({10, 6.5}, {200, 6.5})};
    const QString value = roundedAmountText(supplierorders::suggestedOrderValue(supplierorders::suggestedOrderRows()));
    r.reportFooter.height = 10;
    // The value stands at 162 with width 20, directly under the "Qta" column.
    r.reportFooter.controls = {ReportControl::caption({70, 2, 88, 6}, QStringLiteral("Valore Stimato dell'Ordine €")),
                               ReportControl::label({162, 2, 20, 6}, value, {}, 1)};
    r.source = [] {
        QSqlQuery q = supplierorders::suggestedOrderQuery();
        return reportRowsOf(q);
    };
    return r;
}
