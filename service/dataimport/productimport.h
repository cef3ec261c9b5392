#pragma once
// The product archive update of the data import window: each row of the work list, matched to a
// stock item by barcode, supplier article code or description, adds a stock item with its sale
// article or updates the mapped fields of both. Each row is one unit of work, so a stock item is
// never left without its sale article; the in-memory tables are not reloaded (the program is
// restarted after a run).
#include "core/base/listmodel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace dataimport {

enum class UpdateMode { AddOnly, UpdateOnly, AddAndUpdate };

struct ProductImportSettings {
    std::map<int, int> columns;  // box 0..13 -> list column (0 or missing: not mapped)
    int keyBox = -1;             // 0 barcode, 1 supplier article code, 2 description; -1 none chosen
    int startRow = 1;
    UpdateMode mode = UpdateMode::AddAndUpdate;
    QString markup;              // percent of the second sale price over the first; blank: none
    bool appendSize = false, appendMaterialType = false, addQuantity = false;
    QString supplier;            // when not blank, the supplier of every row
    QString department;          // when no department column: the department of every row, by name
    // told the counts each time a row is counted as added or updated, so a window can show them
    std::function<void(int added, int updated)> counted;
};

struct ProductImportOutcome {
    int added = 0, updated = 0;
    int stoppedAt = 0;      // the row where the pass stopped
    QStringList missing;    // lines written to ProdottiMancanti.txt by this run
    QString stopMessage;    // set when the run ended early ("Nessuna chiave scelta...", "Errore. non trovato prodotto!")
};

// Runs the update; notice shows each "Non trovato: ..." of update-only mode. A failing row is
// logged and leaves nothing of itself written.
ProductImportOutcome importProducts(const ListModel& list, const ProductImportSettings& s,
                                    const std::function<void(const QString&)>& notice = {});

// The unit of measure of a cell: "Pz", "Kg" or "Lt".
QString unitOfMeasure(const QString& cell);

}  // namespace dataimport
