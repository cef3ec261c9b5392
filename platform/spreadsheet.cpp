#include "platform/spreadsheet.h"

#include "platform/apperror.h"

#include <QFile>
#include <QFileInfo>
#include <freexl.h>

namespace platform {

namespace {

class XlsWorkbook : public Workbook {
public:
    explicit XlsWorkbook(const QString& file) {
        if (!QFileInfo(file).isFile()) throw AppError(ErrNo::FileNotFound, "File not found: " + file);
        const QByteArray name = QFile::encodeName(file);
        if (freexl_open(name.constData(), &handle_) != FREEXL_OK) {
            if (handle_) freexl_close(handle_);
            handle_ = nullptr;
            throw AppError(1004, "Cannot read the workbook " + file);
        }
        if (freexl_select_active_worksheet(handle_, 0) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle_, &rows_, &columns_) != FREEXL_OK) {
            freexl_close(handle_);
            handle_ = nullptr;
            throw AppError(1004, "The workbook has no worksheet: " + file);
        }
    }
    ~XlsWorkbook() override {
        if (handle_) freexl_close(handle_);
    }
    SheetCell cell(int row, int column) const override {
        if (row < 1 || column < 1 || static_cast<unsigned>(row) > rows_ || column > columns_) return {};
        FreeXL_CellValue v;
        if (freexl_get_cell_value(handle_, static_cast<unsigned>(row - 1), static_cast<unsigned short>(column - 1), &v) !=
            FREEXL_OK)
            return {};
        switch (v.type) {
        case FREEXL_CELL_INT: return SheetCell::of(static_cast<double>(v.value.int_value));
        case FREEXL_CELL_DOUBLE: return SheetCell::of(v.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT: return SheetCell::of(QString::fromUtf8(v.value.text_value));
        case FREEXL_CELL_DATE: return {SheetCell::Date, 0, QString::fromUtf8(v.value.text_value)};
        case FREEXL_CELL_DATETIME: return {SheetCell::DateTime, 0, QString::fromUtf8(v.value.text_value)};
        case FREEXL_CELL_TIME: return {SheetCell::Time, 0, QString::fromUtf8(v.value.text_value)};
        default: return {};
        }
    }
    int rowCount() const override { return static_cast<int>(rows_); }
    int columnCount() const override { return columns_; }

private:
    const void* handle_ = nullptr;
    unsigned rows_ = 0;
    unsigned short columns_ = 0;
};

WorkbookOpener& opener() {
    static WorkbookOpener o = openXlsWorkbook;
    return o;
}

}  // namespace

SheetCell MemoryWorkbook::cell(int row, int column) const {
    if (row < 1 || row > rowCount()) return {};
    const auto& r = rows_[static_cast<size_t>(row - 1)];
    if (column < 1 || column > static_cast<int>(r.size())) return {};
    return r[static_cast<size_t>(column - 1)];
}

int MemoryWorkbook::columnCount() const {
    size_t n = 0;
    for (const auto& r : rows_) n = std::max(n, r.size());
    return static_cast<int>(n);
}

std::unique_ptr<Workbook> openXlsWorkbook(const QString& localFile) { return std::make_unique<XlsWorkbook>(localFile); }

const WorkbookOpener& workbookOpener() { return opener(); }

void setWorkbookOpener(WorkbookOpener o) { opener() = o ? std::move(o) : WorkbookOpener(openXlsWorkbook); }

std::unique_ptr<Workbook> openWorkbook(const QString& localFile) { return opener()(localFile); }

}  // namespace platform
