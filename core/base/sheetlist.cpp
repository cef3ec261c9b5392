/*
 * Turns the first columns of a worksheet into list rows. Cells first become text in the station's
 * form, and emptiness is judged on that text, which decides both how many columns count and where
 * the rows end. LeggiFileExcell collects all rows before it touches the list, then fills the list
 * and moves the progress bar, if there is one.
 */
#include "core/base/sheetlist.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "core/base/regionalforms.h"
#include "platform/paths.h"
#include "platform/spreadsheet.h"

#include <QFileInfo>

namespace {

constexpr int kMaxColumns = 15;

// With columns at 0 the row counts as empty, so a sheet whose first cell is empty still ends at
// row 3, after two rows without cells.
bool emptyRow(const platform::Workbook& book, int row, int columns) {
    for (int j = 1; j <= columns; ++j)
        if (!sheetCellText(book.cell(row, j)).isEmpty()) return false;
    return true;
}

}  // namespace

QString sheetCellText(const platform::SheetCell& c) {
    switch (c.kind) {
    case platform::SheetCell::Number: return regionalNumberText(c.number);
    case platform::SheetCell::Date:
    case platform::SheetCell::DateTime: {
        // The first ten characters are the date, the eleventh a separator and the rest the time. A
        // date that does not parse is shown as it stands.
        const QDate d = QDate::fromString(c.text.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid()) return c.text;
        const QString time = c.text.mid(11);
        return regionalShortDate(d) + (time.isEmpty() || time == QLatin1String("00:00:00") ? QString() : ' ' + time);
    }
    default: return c.text;
    }
}

QList<QStringList> sheetListRows(const platform::Workbook& book, int* scanned) {
    if (scanned) {
        // This looks at all 15 columns, so it can pass the row where the list ends: a row with
        // text only beyond the counted columns stops the list but not this scan.
        int end = 3;
        while (!emptyRow(book, end, kMaxColumns)) ++end;
        *scanned = end;
    }
    // Counting stops at the first gap: with cells 1, 2 and 4 of row 1 filled, two columns are
    // taken.
    int n = 0;
    while (n < kMaxColumns && !sheetCellText(book.cell(1, n + 1)).isEmpty()) ++n;
    QList<QStringList> rows;
    for (int r = 1;; ++r) {
        if (r > 2 && emptyRow(book, r, n)) break;
        QStringList cells;
        for (int j = 1; j <= n; ++j) {
            QString text = sheetCellText(book.cell(r, j));
            // Removed before the trim and the capital, so "&apri" becomes "Apri" rather than
            // keeping a small letter behind the mark.
            if (j == 2) text.remove(QChar('&'));
            cells << PrimaLetteraMaiuscola(text.trimmed());
        }
        rows << cells;
    }
    return rows;
}

bool LeggiFileExcell(const QString& file, ListModel& list, const ReadProgress* window) {
    const bool progress = window && !window->Name.isEmpty();
    try {
        const QString local = platform::localPath(file);
        if (!QFileInfo(local).isFile()) MsgBox(QStringLiteral("File Traduzione non trovato!"));
        const auto book = platform::openWorkbook(local);
        int end = 0;
        const QList<QStringList> rows = sheetListRows(*book, &end);
        // With ten full rows the scan gives 11, the range is 0 to 12 and the last value set is 11.
        if (progress && window->setRange) window->setRange(0, end + 1);
        list.clear();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QStringList& cells = rows.at(r);
            ListItem& row = list.add(QStringLiteral("+++"), list.count() + 1);
            for (int j = 1; j <= cells.size(); ++j) {
                // The row's own text takes the first column, so a list of 4 columns has room for
                // sub-items 1 to 3. By now the old rows are gone, and rows added before the throw
                // stay.
                if (j >= list.columnCount())
                    throw AppError(ctlerr::IndexOutOfBounds, QStringLiteral("The list has no column for sub-item %1").arg(j));
                row.setSubItems(j, cells[j - 1]);
            }
            if (progress && window->setValue) window->setValue(static_cast<int>(r) + 2);
        }
        return true;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Mod.Funzioni"), QStringLiteral("LeggiFileExcell: ") + file);
        MsgBox(QStringLiteral("Selezionare file!"));
        return false;
    }
}
