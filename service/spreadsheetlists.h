#pragma once
// The spreadsheet list readers beside LeggiFileExcell (core/base/sheetlist.h), on its terms: the
// first worksheet into a list, one row "+++" per sheet row taken, cells as the station writes
// them, the list's previous rows gone only once the workbook is open; the caller prepares the
// columns.
#include "core/base/sheetlist.h"  // ReadProgress, LeggiFileExcell

#include <QString>
#include <functional>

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
