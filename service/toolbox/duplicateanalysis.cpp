#include "service/toolbox/duplicateanalysis.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "platform/currency.h"
#include "platform/textfile.h"

#include <QHash>
#include <QSqlQuery>

namespace {

struct Row {
    QVariant key1, key2;  // products: barcode, code as text; stock items: barcode, material code
    QString barcode, descrizione;
    platform::Currency costo;
};

// The rows of each key, in table order; a null key belongs to no group (it equals nothing).
using Groups = QHash<QString, std::vector<int>>;
Groups groupBy(const std::vector<Row>& rows, QVariant Row::*key) {
    Groups g;
    for (int i = 0; i < int(rows.size()); ++i) {
        const QVariant& k = rows[i].*key;
        if (!k.isNull()) g[platform::foldForCompare(k.toString())].push_back(i);
    }
    return g;
}
const std::vector<int>& membersOf(const Groups& g, const QVariant& key) {
    static const std::vector<int> none;
    if (key.isNull()) return none;
    const auto it = g.constFind(platform::foldForCompare(key.toString()));
    return it == g.constEnd() ? none : *it;
}

void step(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        NewMsgBox(translatePiece(QStringLiteral("Errore controllo  c.b.")) + currentError().description, 0);
    }
}

}  // namespace

QString duplicateReportFile() { return station().programFolder + QStringLiteral("\\Doppi.Txt"); }

void analisiDoppi() {
    std::vector<Row> products, items;
    step([&] {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT BarCodeField, CAST(Cod AS TEXT), Descrizione, Costo FROM Prodotti ORDER BY rowid"));
        while (q.next())
            products.push_back({q.value(0), q.value(1), q.value(0).toString(), q.value(2).toString(), platform::Currency::fromVariant(q.value(3))});
    });
    // The cost alignment: the first stock item of each product's barcode, a changed cost saved.
    for (const Row& p : products) {
        if (p.key1.isNull()) continue;
        step([&] {
            DbBar.exec(QStringLiteral("UPDATE Magazzino SET Costo = ? WHERE rowid = (SELECT rowid FROM Magazzino WHERE BarCode = ? "
                                      "ORDER BY rowid LIMIT 1) AND (Costo IS NULL OR Costo <> ?)"),
                       {QVariant::fromValue(p.costo), p.key1, QVariant::fromValue(p.costo)});
        });
    }
    step([&] {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT BarCode, CodMateriale, Descrizione FROM Magazzino ORDER BY rowid"));
        while (q.next()) items.push_back({q.value(0), q.value(1), q.value(0).toString(), q.value(2).toString(), {}});
    });
    const Groups itemsByBarcode = groupBy(items, &Row::key1), itemsByMaterial = groupBy(items, &Row::key2);
    const Groups productsByBarcode = groupBy(products, &Row::key1), productsByCode = groupBy(products, &Row::key2);
    QStringList lines;
    const auto list = [&lines](const char* kind, const std::vector<Row>& rows, const std::vector<int>& members) {
        for (int i : members) lines << QLatin1String(kind) + rows[i].barcode + QLatin1Char(' ') + rows[i].descrizione;
    };
    for (const Row& p : products) {
        if (const auto& m = membersOf(itemsByBarcode, p.key1); m.size() >= 2) list("M ", items, m);
        if (const auto& m = membersOf(productsByBarcode, p.key1); m.size() > 1) list("P ", products, m);
        if (const auto& m = membersOf(productsByCode, p.key2); m.size() > 1) list("P ", products, m);
    }
    for (const Row& item : items)
        if (const auto& m = membersOf(itemsByMaterial, item.key2); m.size() > 1) list("M ", items, m);
    step([&] { platform::writeLines(duplicateReportFile(), lines); });
}
