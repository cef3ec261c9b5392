/*
 * Merges repeated lines of the bill print array on a copy of its rows: later duplicates are added
 * into the first one, then the survivors are written back from row 1 and the list is closed.
 */
#include "restaurant/prebill/printcompaction.h"

#include "restaurant/prebill/billvectors.h"

#include <QString>
#include <cmath>
#include <vector>

qint16 CompattaRighe(qint16 NumMaxRighe) {
    BillPrintArray& a = billPrintArray();
    const int count = std::max<int>(0, NumMaxRighe);
    struct Row {
        QString description;
        double quantity = 0;
        platform::Currency price;
    };
    std::vector<Row> rows(count + 1);
    const int stored = static_cast<int>(a.VetContoDescrizione.size());
    for (int j = 1; j <= count && j < stored; ++j)
        rows[j] = {a.VetContoDescrizione[j], a.VetContoQuantita[j], a.VetContoPrezzo[j]};
    for (int j = 1; j < count; ++j) {
        if (rows[j].description.isEmpty()) continue;
        for (int k = j + 1; k <= count; ++k) {
            if (rows[k].description != rows[j].description) continue;
            rows[j].quantity += rows[k].quantity;
            rows[j].price = rows[j].price.rounded(2);
            // The emptied description marks the row as merged, so the outer loop and the
            // write-back both skip it: quantities 2, 1 and 3 of one dish end as a single row of 6
            // at the first row's price.
            rows[k].description.clear();
        }
    }
    int n = 1;
    for (int j = 1; j <= count; ++j) {
        if (rows[j].description.isEmpty()) continue;
        a.set(n++, rows[j].description, rows[j].quantity, rows[j].price);
    }
    a.set(n, QStringLiteral("***"), 0, platform::Currency());
    return static_cast<qint16>(n - 1);
}
