#pragma once
// The spreadsheet stand-in: the first worksheet of an .xls workbook (libfreexl), read cell by
// cell, rows and columns counted from 1. Cells keep their kind, so callers write numbers and
// dates in the station's own forms. A cell outside the sheet is empty.
//
//   auto book = platform::openWorkbook(path);      // throws AppError 53 / 1004
//   platform::SheetCell c = book->cell(1, 2);
//
// Tests give the readers a MemoryWorkbook through workbookOpener().
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

struct SheetCell {
    enum Kind { Empty, Number, Text, Date, DateTime, Time };
    Kind kind = Empty;
    double number = 0;  // Number
    QString text;       // Text; Date "yyyy-MM-dd", DateTime "yyyy-MM-dd HH:mm:ss", Time "HH:mm:ss"

    static SheetCell of(const QString& t) { return {t.isEmpty() ? Empty : Text, 0, t}; }
    static SheetCell of(double n) { return {Number, n, {}}; }
};

class Workbook {
public:
    virtual ~Workbook() = default;
    virtual SheetCell cell(int row, int column) const = 0;
    virtual int rowCount() const = 0;     // rows of the first worksheet
    virtual int columnCount() const = 0;
};

// A workbook held in memory: rows of cells, row 1 first.
class MemoryWorkbook : public Workbook {
public:
    MemoryWorkbook() = default;
    explicit MemoryWorkbook(std::vector<std::vector<SheetCell>> rows) : rows_(std::move(rows)) {}
    SheetCell cell(int row, int column) const override;
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    int columnCount() const override;

private:
    std::vector<std::vector<SheetCell>> rows_;
};

// Opens the first worksheet of an .xls file, read by libfreexl in a child process (runIsolated),
// so a crafted file that makes the library fail ends only the child. Throws AppError 53 when the
// file is missing and 1004 when it cannot be read as a workbook (also when the reader crashed,
// ran out of time, or the sheet claims more than 65,536 rows or 256 columns).
std::unique_ptr<Workbook> openXlsWorkbook(const QString& localFile);

// Runs work in a forked child process with bounded memory and processor time; work writes its
// result to fd and returns the child's exit code. The parent reads at most maxBytes for at most
// timeoutMs (then kills the child). Nothing of the child's failure reaches the caller's process.
struct IsolatedResult {
    QByteArray output;
    int exitCode = -1;  // -1 when the child did not exit by itself
    int signal = 0;     // the signal that ended the child, 0 when none
    bool timedOut = false;
    bool tooLarge = false;
};
IsolatedResult runIsolated(const std::function<int(int fd)>& work, int timeoutMs, qint64 maxBytes);

// The opener the readers use: openXlsWorkbook unless a test installed another. An empty
// function puts the default back.
using WorkbookOpener = std::function<std::unique_ptr<Workbook>(const QString& localFile)>;
const WorkbookOpener& workbookOpener();
void setWorkbookOpener(WorkbookOpener opener);
std::unique_ptr<Workbook> openWorkbook(const QString& localFile);

}  // namespace platform
