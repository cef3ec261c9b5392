#pragma once
// The spreadsheet list readers: the first worksheet of a workbook into a list, one row "+++"
// per sheet row taken, sheet column j in sub-item j. Cells read as the station writes them:
// numbers with its decimal mark, dates in its short form. The list's previous rows go only once
// the workbook is open, so a workbook that cannot be read leaves the list as it was.
//
// The caller prepares the columns: a list without a column for a sub-item the reader writes
// ends the reader through its failure path.
#include "core/base/listmodel.h"

#include <QString>
#include <functional>

// The progress bar of the calling window (ProgressBar1); a window without a name gets none.
struct ReadProgress {
    QString Name;
    std::function<void(int min, int max)> setRange;
    std::function<void(int value)> setValue;
};

// A header row and up to 15 columns (as many as row 1 has before its first empty cell); rows 1
// and 2 always, then up to the first empty row. "&" leaves column 2, blanks leave every cell,
// and each cell starts with a capital. A missing file shows "File Traduzione non trovato!";
// any failure shows "Selezionare file!" and gives false.
bool LeggiFileExcell(const QString& file, ListModel& list, const ReadProgress* window = nullptr);

// Up to 50 columns from row 2 on; rows whose sixth cell is empty are skipped; the data ends at
// the fifth empty first cell in a row. No message; false on failure.
bool LeggiFileExcellPrenotazioni(const QString& file, ListModel& list, const ReadProgress* window = nullptr);

// A requisition report of 9 columns ended by a "Fine file" row: category headings and
// "Group Total" rows are skipped; each article line carries its article code and its category
// in sub-item 9. A missing file shows "File Traduzione non trovato!" and gives false at once.
bool LeggiFileExcellRequisition(const QString& file, ListModel& list, const ReadProgress* window = nullptr);

// The same report in its per-category layout: the category (cut before "(") in sub-item 1 and
// the further lines of each article in sub-items 2 to 9.
bool LeggiFileExcellRequisitionCategorie(const QString& file, ListModel& list, const ReadProgress* window = nullptr);
