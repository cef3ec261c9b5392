#include "service/spreadsheetlists.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "core/base/regionalforms.h"
#include "platform/paths.h"
#include "platform/spreadsheet.h"

#include <QFileInfo>
#include <array>

namespace {

const QString kObject = QStringLiteral("Mod.Funzioni");
const QString kMissing = QStringLiteral("File Traduzione non trovato!");
const QString kChoose = QStringLiteral("Selezionare file!");

// The workbook behind a Windows-style path.
std::unique_ptr<platform::Workbook> open(const QString& file) { return platform::openWorkbook(platform::localPath(file)); }

bool fileMissing(const QString& file) { return !QFileInfo(platform::localPath(file)).isFile(); }

// Appends a "+++" row and writes its sub-items in turn (cells[0] into sub-item 1). A sub-item the
// list has no column for is refused there: the row stays with the cells written before it.
void appendRow(ListModel& list, const QStringList& cells) {
    ListItem& row = list.add(QStringLiteral("+++"), list.count() + 1);
    for (int j = 1; j <= cells.size(); ++j) {
        if (j >= list.columnCount()) throw AppError(ctlerr::IndexOutOfBounds, QStringLiteral("The list has no column for sub-item %1").arg(j));
        row.setSubItems(j, cells[j - 1]);
    }
}

void progressRange(const ReadProgress* w, int min, int max) {
    if (w && !w->Name.isEmpty() && w->setRange) w->setRange(min, max);
}
void progressValue(const ReadProgress* w, int value) {
    if (w && !w->Name.isEmpty() && w->setValue) w->setValue(value);
}

bool failed(const QString& procedure, const QString& file, bool message) {
    TracciaErrore(currentError(), kObject, procedure + file);
    if (message) MsgBox(kChoose);
    return false;
}

using Row9 = std::array<QString, 10>;  // C1..C9 in 1..9

// The requisition readers share their loop: classify decides whether a row is taken and how.
bool readRequisition(const QString& file, ListModel& list, const std::function<bool(Row9&, QStringList&)>& classify) {
    auto book = open(file);
    list.clear();
    Row9 c{};
    const int lastRow = book->rowCount() + 1;  // a report without "Fine file" ends with its sheet
    for (int r = 1; r <= lastRow; ++r) {
        if (c[1].trimmed() == QLatin1String("Fine file")) break;
        for (int j = 1; j <= 9; ++j) c[j] = sheetCellText(book->cell(r, j));
        QStringList taken;
        if (classify(c, taken)) appendRow(list, taken);
    }
    return true;
}

}  // namespace

bool LeggiFileExcellPrenotazioni(const QString& file, ListModel& list, const ReadProgress* window) {
    constexpr int kColumns = 50;
    try {
        auto book = open(file);
        int r = 1, emptyRun = 0;
        for (;; ++r) {
            if (sheetCellText(book->cell(r, 1)).isEmpty()) {
                if (++emptyRun > 4) break;
            } else {
                emptyRun = 0;
            }
        }
        const int end = r + 1;
        if (end > 32767) throw AppError(6, QStringLiteral("Overflow"));
        progressRange(window, 0, end);
        list.clear();
        for (int row = 2; row <= end; ++row) {  // the row after the fifth empty first cell is the last one read
            if (sheetCellText(book->cell(row, 6)).trimmed().isEmpty()) continue;
            QStringList cells;
            for (int j = 1; j <= kColumns; ++j) cells << PrimaLetteraMaiuscola(sheetCellText(book->cell(row, j)).trimmed());
            appendRow(list, cells);
        }
        return true;
    } catch (...) {
        return failed(QStringLiteral("LeggiFileExcellPrenotazioni: "), file, false);
    }
}

bool LeggiFileExcellRequisition(const QString& file, ListModel& list, const ReadProgress*) {
    if (fileMissing(file)) {
        MsgBox(kMissing);
        return false;
    }
    QString category, code;
    try {
        return readRequisition(file, list, [&](Row9& c, QStringList& taken) {
            const QString c1 = c[1].trimmed(), c2 = c[2].trimmed();
            if (c[1].contains(QLatin1String("Group Total"))) return false;
            if (c1.isEmpty() && c2.isEmpty()) return false;
            if (c2.isEmpty()) {
                category = c1;
                return false;
            }
            if (c1.isEmpty()) c[1] = code;
            else code = c1;
            c[9] = category;
            for (int j = 1; j <= 9; ++j) taken << c[j].trimmed();
            return true;
        });
    } catch (...) {
        return failed(QStringLiteral("LeggiFileExcellRequisition: "), file, true);
    }
}

bool LeggiFileExcellRequisitionCategorie(const QString& file, ListModel& list, const ReadProgress*) {
    QString category;
    try {
        if (fileMissing(file)) MsgBox(kMissing);
        return readRequisition(file, list, [&](Row9& c, QStringList& taken) {
            const QString c1 = c[1].trimmed(), c2 = c[2].trimmed();
            for (const char* skip : {"Category", "Sub Total", "Group Total"})
                if (c[1].contains(QLatin1String(skip))) return false;
            if (c1.isEmpty() && c2.isEmpty()) return false;
            if (!c1.isEmpty() && c2.isEmpty()) {
                category = c1.contains(QChar('(')) ? c1.left(c1.indexOf(QChar('('))).trimmed() : c1;
                return false;
            }
            if (!c1.isEmpty()) return false;
            taken << category;
            for (int j = 2; j <= 9; ++j) taken << c[j].trimmed();
            return true;
        });
    } catch (...) {
        return failed(QStringLiteral("LeggiFileExcellRequisition: "), file, true);
    }
}
