/*
 * Builds the report of a single order from two sources read at different times.
 * rptDettaglioComanda copies the header texts from the order window while it builds the
 * definition, and keeps just the order number for later. When the report asks for its data, the
 * source passes that number to orderDetailRows, which reads the lines, the variants and the
 * production area from the database.
 */
#include "restaurant/reports/orderdetail.h"
#include "restaurant/base/keyworddishes.h"

#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "restaurant/base/orderneighbours.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// The comparison is exact and case-sensitive: an empty or new category, or "pizze" in small
// letters, falls to Cucina.
QString productionArea(const QString& category) {
    if (category == QLatin1String("Bevande") || category == QLatin1String("Vini")) return QStringLiteral("Bar");
    if (category == QLatin1String("Pizze")) return QStringLiteral("Pizzeria");
    return QStringLiteral("Cucina");
}

}  // namespace

ReportRows orderDetailRows(qint32 order) {
    // The variants table is read once into a map, which saves a lookup for each of the five codes
    // of every line.
    QHash<qint64, QString> variants;
    QSqlQuery v = dbZorid.query(QStringLiteral("SELECT CodVariante, Descrizione FROM TabellaVarianti"));
    while (v.next()) {
        bool ok = false;
        const qint64 code = v.value(0).toString().trimmed().toLongLong(&ok);
        // Codes that are not whole numbers are skipped, and of two rows with the same number the
        // first one read is kept.
        if (ok && !variants.contains(code)) variants.insert(code, v.value(1).toString());
    }
    ReportRows out;
    // The detail fields of rptDettaglioComanda look these names up, and the rows below are filled
    // in the same order.
    out.columns = {QStringLiteral("NumPiattiOrdinati"), QStringLiteral("NumPiattiServiti"), QStringLiteral("nomeitaliano"),
                   QStringLiteral("Varianti"), QStringLiteral("Produzione")};
    QSqlQuery q = dbZorid.query(
        QStringLiteral("SELECT o.NumPiattiOrdinati, o.NumPiattiServiti, p.nomeitaliano, p.TipoPiatto, o.codvariante, o.codvariante2, "
                       "o.codvariante3, o.codvariante4, o.codvariante5 FROM TabellaOrdiniCucina o INNER JOIN TabellaPiatti p "
                       "ON p.codpiatto = o.CodPiatto WHERE o.NumOrdine = ?"),
        {order});
    while (q.next()) {
        QStringList pieces;
        // Columns 4 to 8 are the five variant codes. A Null code reads as 0, and a code not in the
        // map gives an empty piece, so there are four carriage returns in every row: one known
        // variant is its text followed by four of them.
        for (int k = 4; k <= 8; ++k) pieces << variants.value(q.value(k).toLongLong());
        out.rows.push_back({q.value(0), q.value(1), shownDishName(q.value(2).toString()), pieces.join(QChar(13)), productionArea(q.value(3).toString())});
    }
    return out;
}

ReportDefinition rptDettaglioComanda(OrderWindowRole& window) {
    ReportDefinition r;
    r.name = QStringLiteral("rptDettaglioComanda");
    r.caption = reportText(QStringLiteral("Dettaglio della comanda visualizzata"));
    SurfaceFont title;
    title.name = QStringLiteral("Arial");
    title.size = 14;
    title.bold = true;
    r.reportHeader.height = 12;
    r.reportHeader.controls = {ReportControl::caption({10, 2, 180, 8}, QStringLiteral("DETTAGLIO COMANDA"), title, 2)};
    struct Field {
        const char* caption;
        const char* control;
        double width;
    };
    const Field header[] = {{"Sala", "txtsala", 30},      {"Tav.", "txtTavolo", 15},    {"Com.da", "txtComanda", 18},
                            {"Cop", "txtCoperti", 12},    {"Cameriere", "cbCamerieri", 35}, {"Turno", "txtTurno", 22},
                            {"Ora Inizio", "txtOraInizio", 20}, {"Data", "txtData", 25}};
    // Each header field starts where the one before it ends: the widths add up to 177, so the last
    // one ends at 187, inside the line drawn to 200.
    double left = 10;
    r.pageHeader.height = 30;
    for (const Field& f : header) {
        r.pageHeader.controls.push_back(ReportControl::caption({left, 0, f.width, 5}, QString::fromLatin1(f.caption)));
        // The text is taken now; later changes in the window do not reach this definition.
        r.pageHeader.controls.push_back(ReportControl::label({left, 6, f.width, 5}, window.text(QString::fromLatin1(f.control))));
        left += f.width;
    }
    const double columns[] = {10, 70, 120, 140, 160};
    // "Q.tà" is not plain ASCII, which is why these captions are read as UTF-8 below.
    const char* captions[] = {"Descrizione", "Varianti", "Q.tà", "Servite", "CentroProduzione"};
    // A column is as wide as the distance to the next. The last has no next, so it takes 40 and
    // ends at 200; the test also keeps columns[5] from being read.
    for (int k = 0; k < 5; ++k)
        r.pageHeader.controls.push_back(ReportControl::caption({columns[k], 18, k == 4 ? 40.0 : columns[k + 1] - columns[k], 5},
                                                            QString::fromUtf8(captions[k])));
    r.pageHeader.controls.push_back(ReportControl::line({10, 25}, {200, 25}));
    r.detail.height = 22;
    const char* fields[] = {"nomeitaliano", "Varianti", "NumPiattiOrdinati", "NumPiattiServiti", "Produzione"};
    // Varianti is 20 high, against 5 for the others, to hold its five lines; it ends at 21, just
    // above the separator at 21.5.
    for (int k = 0; k < 5; ++k)
        r.detail.controls.push_back(
            ReportControl::field({columns[k], 1, k == 4 ? 40.0 : columns[k + 1] - columns[k], k == 1 ? 20.0 : 5.0}, QString::fromLatin1(fields[k])));
    r.detail.controls.push_back(ReportControl::line({10, 21.5}, {200, 21.5}));
    const QString number = window.text(QStringLiteral("txtComanda")).trimmed();
    // Captures the number by value, so the source can run after the window has gone.
    r.source = [number] {
        if (number.isEmpty()) return ReportRows{};
        return orderDetailRows(static_cast<qint32>(leadingNumber(number)));
    };
    return r;
}
