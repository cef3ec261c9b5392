#pragma once
// The spreadsheet list reader that the translation list and the service readers share: the first
// worksheet of a workbook into a list, one row "+++" per sheet row taken, sheet column j in
// sub-item j. Cells read as the station writes them: numbers with its decimal mark, dates in its
// short form. The list's previous rows go only once the workbook is open, so a workbook that
// cannot be read leaves the list as it was.
//
// The caller prepares the columns: a list without a column for a sub-item the reader writes
// ends the reader through its failure path.
#include "core/base/listmodel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {
struct SheetCell;
class Workbook;
}  // namespace platform

// The progress bar of the calling window (ProgressBar1); a window without a name gets none.
struct ReadProgress {
    QString Name;
    std::function<void(int min, int max)> setRange;
    std::function<void(int value)> setValue;
};

// A cell as the station writes it: a number with its decimal mark, a date in its short form
// (with its time when it has one other than midnight), any other cell as its text.
QString sheetCellText(const platform::SheetCell& cell);

// The rows LeggiFileExcell takes from a sheet: as many columns as row 1 has non-empty cells at
// its start (at most 15); rows 1 and 2 always, then up to the first row whose columns are all
// empty. "&" leaves column 2 first, then each cell is trimmed and starts with a capital.
// scanned, when given, gets the first empty row from row 3 over all 15 columns (the bound of
// the progress bar).
QList<QStringList> sheetListRows(const platform::Workbook& book, int* scanned = nullptr);

// The same rows into list. A missing file shows "File Traduzione non trovato!"; any failure is
// logged, shows "Selezionare file!" and gives false.
bool LeggiFileExcell(const QString& file, ListModel& list, const ReadProgress* window = nullptr);
