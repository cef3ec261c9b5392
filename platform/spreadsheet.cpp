/*
 * Reads the first worksheet of a workbook in a forked child and hands its cells to the parent
 * through a pipe. openXlsWorkbook starts runIsolated, whose child runs dumpWorkbook to write the
 * records; the parent gathers the bytes and SparseWorkbook::parse checks them before a caller gets
 * the book. Writer and parser must agree on the order and width of each field, so a change to one
 * needs the same change in the other. openWorkbook goes through a replaceable process-wide opener,
 * which lets tests supply a MemoryWorkbook instead.
 */
#include "platform/spreadsheet.h"

#include "platform/apperror.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <freexl.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

// The sheet as the child hands it over: a header, then one record per non-empty cell, then an end
// record (row 0), all in host byte order.
//   header  "OXL1" u32 rows u32 columns
//   cell    u32 row u32 column u8 kind, then f64 (Number) or u32 length + UTF-8 bytes
constexpr char kMagic[4] = {'O', 'X', 'L', '1'};
// BIFF8 holds at most 65,536 rows of 256 columns; a workbook claiming more is not read.
constexpr unsigned kMaxRows = 65536;
constexpr unsigned kMaxColumns = 256;
// Bounds the whole transfer, not each single read; runIsolated also derives the child's processor
// limit from it, here 61 seconds.
constexpr int kReadTimeoutMs = 60000;
constexpr qint64 kMaxHandOver = 256LL * 1024 * 1024;

// Child side: a buffered writer on the pipe.
struct PipeWriter {
    int fd;
    std::string buffer;
    // Stays false after the first failed write; later flushes then write nothing, and dumpWorkbook
    // stops at the next row and returns 6.
    bool ok = true;
    void flush() {
        size_t done = 0;
        while (ok && done < buffer.size()) {
            // A pipe may accept only part of the buffer, so done moves on by what was written and
            // the loop sends the rest.
            const ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ok = false;
            else done += static_cast<size_t>(n);
        }
        // Cleared even after a failure, so the buffer does not keep growing while the current row
        // is finished.
        buffer.clear();
    }
    void bytes(const void* p, size_t n) {
        // Small fields are gathered here to save a system call per field. Bytes below the
        // threshold stay in the buffer, so the last record needs an explicit flush.
        buffer.append(static_cast<const char*>(p), n);
        if (buffer.size() > 65536) flush();
    }
    // Copies the value's raw bytes, so callers name the type explicitly to fix the width that
    // parse expects.
    template <typename T> void value(T v) { bytes(&v, sizeof v); }
};

// Child side: reads the first worksheet and writes it to fd. The exit code of the child.
int dumpWorkbook(const char* file, int fd) {
    // The exit codes are 3 for a file that does not open, 4 for no usable worksheet, 5 for too
    // many rows or columns, 6 for a failed write and 0 for success. openXlsWorkbook words its
    // error from 4 and 5.
    const void* handle = nullptr;
    if (freexl_open(file, &handle) != FREEXL_OK) return 3;
    unsigned rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return 4;
    // Checked before anything is written; parse repeats the check because it does not rely on the
    // child's data.
    if (rows > kMaxRows || columns > kMaxColumns) return 5;
    PipeWriter out{fd, {}};
    out.bytes(kMagic, 4);
    out.value<quint32>(rows);
    out.value<quint32>(columns);
    for (unsigned r = 0; r < rows && out.ok; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) continue;
            // Cell types the switch does not name keep this kind and are skipped below, so the
            // parent sees them as empty.
            quint8 kind = SheetCell::Empty;
            double number = 0;
            const char* text = nullptr;
            switch (v.type) {
            case FREEXL_CELL_INT: kind = SheetCell::Number; number = v.value.int_value; break;
            case FREEXL_CELL_DOUBLE: kind = SheetCell::Number; number = v.value.double_value; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: kind = SheetCell::Text; text = v.value.text_value; break;
            case FREEXL_CELL_DATE: kind = SheetCell::Date; text = v.value.text_value; break;
            case FREEXL_CELL_DATETIME: kind = SheetCell::DateTime; text = v.value.text_value; break;
            case FREEXL_CELL_TIME: kind = SheetCell::Time; text = v.value.text_value; break;
            default: break;
            }
            // Text of no length is dropped like an empty cell; a number is kept even when it is 0.
            if (kind == SheetCell::Empty || (kind != SheetCell::Number && (!text || !*text))) continue;
            // libfreexl counts from 0 and Workbook from 1. The shift also keeps row 0 free for the
            // end record: the library's cell (0, 0) travels as (1, 1).
            out.value<quint32>(r + 1);
            out.value<quint32>(c + 1u);
            out.value<quint8>(kind);
            if (kind == SheetCell::Number) {
                out.value<double>(number);
            } else {
                const size_t n = std::strlen(text);
                out.value<quint32>(static_cast<quint32>(n));
                out.bytes(text, n);
            }
        }
    }
    // Without this end record parse takes the data as cut short and refuses it.
    out.value<quint32>(0);
    out.flush();
    freexl_close(handle);
    return out.ok ? 0 : 6;
}

// A worksheet as handed over by the child: only its non-empty cells.
class SparseWorkbook : public Workbook {
public:
    // A key that was never stored gives a default SheetCell, which is how blanks and positions
    // outside the sheet come back empty.
    SheetCell cell(int row, int column) const override { return cells_.value(key(row, column)); }
    int rowCount() const override { return rows_; }
    int columnCount() const override { return columns_; }

    // Parses the child's hand-over; false when it is not whole and well formed.
    bool parse(const QByteArray& data) {
        qsizetype at = 0;
        // Copies the next n bytes and moves on, or returns false without moving when fewer remain.
        // memcpy is used because fields follow a one-byte kind and need not be aligned.
        const auto take = [&](void* p, qsizetype n) {
            if (n < 0 || at + n > data.size()) return false;
            std::memcpy(p, data.constData() + at, static_cast<size_t>(n));
            at += n;
            return true;
        };
        char magic[4];
        quint32 rows = 0, columns = 0;
        if (!take(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !take(&rows, 4) || !take(&columns, 4)) return false;
        if (rows > kMaxRows || columns > kMaxColumns) return false;
        rows_ = static_cast<int>(rows);
        columns_ = static_cast<int>(columns);
        for (;;) {
            quint32 row = 0, column = 0;
            if (!take(&row, 4)) return false;
            // The end record must also be the last thing in the data; bytes after it make the
            // hand-over invalid.
            if (row == 0) return at == data.size();
            quint8 kind = 0;
            if (!take(&column, 4) || !take(&kind, 1)) return false;
            if (row > rows || column < 1 || column > columns) return false;
            SheetCell c;
            c.kind = static_cast<SheetCell::Kind>(kind);
            if (kind == SheetCell::Number) {
                if (!take(&c.number, 8)) return false;
            } else if (kind >= SheetCell::Text && kind <= SheetCell::Time) {
                quint32 n = 0;
                // The length is compared with the bytes left before it is used, so a false length
                // cannot lead past the end of data.
                if (!take(&n, 4) || n > static_cast<quint32>(data.size() - at)) return false;
                c.text = QString::fromUtf8(data.constData() + at, static_cast<qsizetype>(n));
                at += n;
            } else {
                return false;
            }
            cells_.insert(key(static_cast<int>(row), static_cast<int>(column)), c);
        }
    }

private:
    // Row in the upper 32 bits, column in the lower: row 2, column 3 gives 2 * 4294967296 + 3 =
    // 8589934595, so two positions never share a key.
    static qint64 key(int row, int column) { return (static_cast<qint64>(row) << 32) | static_cast<quint32>(column); }
    QHash<qint64, SheetCell> cells_;
    int rows_ = 0, columns_ = 0;
};

// A static inside the function is built at first use, so code running during start-up already
// finds the default opener.
WorkbookOpener& opener() {
    static WorkbookOpener o = openXlsWorkbook;
    return o;
}

}  // namespace

IsolatedResult runIsolated(const std::function<int(int fd)>& work, int timeoutMs, qint64 maxBytes) {
    IsolatedResult result;
    int fds[2];
    // Close-on-exec keeps the pipe ends out of programs that this process starts by exec.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw AppError(ErrNo::PermissionDenied, QStringLiteral("Cannot make a pipe"));
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw AppError(ErrNo::PermissionDenied, QStringLiteral("Cannot start a child process"));
    }
    if (pid == 0) {
        // The child: bounded memory and time, nothing but the work, then out without running the
        // parent's exit handlers.
        ::close(fds[0]);
        const rlimit memory{2048UL << 20, 2048UL << 20};
        ::setrlimit(RLIMIT_AS, &memory);
        // Rounded down and then one added, so a timeout under a second still allows one second:
        // 500 ms gives 1.
        const rlim_t seconds = static_cast<rlim_t>(timeoutMs / 1000 + 1);
        const rlimit cpu{seconds, seconds};
        ::setrlimit(RLIMIT_CPU, &cpu);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // Remains the exit code when work throws; the exception must not leave this branch, or the
        // child would go on running the caller's code.
        int code = 70;
        try {
            code = work(fds[1]);
        } catch (...) {
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    // A steady clock is used so that setting the system time neither shortens nor lengthens the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char chunk[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            result.timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;  // the deadline is checked above
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 means that the write end is closed everywhere. The parent had to close its
        // own copy after the fork, or this end would never come.
        if (n <= 0) break;
        // Tested before appending, so output never holds more than maxBytes; data of exactly that
        // size still passes.
        if (result.output.size() + n > maxBytes) {
            result.tooLarge = true;
            break;
        }
        result.output.append(chunk, n);
    }
    ::close(fds[0]);
    // The child may still be running here, and the wait below would block on it. Waiting is needed
    // in every case to collect the ended process.
    if (result.timedOut || result.tooLarge) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

SheetCell MemoryWorkbook::cell(int row, int column) const {
    if (row < 1 || row > rowCount()) return {};
    // Rows may differ in length, so the column is tested against this row and not against
    // columnCount().
    const auto& r = rows_[static_cast<size_t>(row - 1)];
    if (column < 1 || column > static_cast<int>(r.size())) return {};
    return r[static_cast<size_t>(column - 1)];
}

int MemoryWorkbook::columnCount() const {
    size_t n = 0;
    // The widest row sets the count; with no rows it is 0.
    for (const auto& r : rows_) n = std::max(n, r.size());
    return static_cast<int>(n);
}

std::unique_ptr<Workbook> openXlsWorkbook(const QString& localFile) {
    if (!QFileInfo(localFile).isFile()) throw AppError(ErrNo::FileNotFound, "File not found: " + localFile);
    // libfreexl trusts the counts and offsets of the file: a crafted workbook can make it read
    // outside its buffers. It reads in a child process, so such a file ends only the child.
    const QByteArray name = QFile::encodeName(localFile);
    // The name is encoded before the fork and captured by reference, which works because the child
    // has its own copy of the parent's memory.
    const IsolatedResult r = runIsolated([&name](int fd) { return dumpWorkbook(name.constData(), fd); }, kReadTimeoutMs, kMaxHandOver);
    auto book = std::make_unique<SparseWorkbook>();
    // Both tests are needed: an exit code of 0 does not prove the data whole. A book that parse
    // left half filled is discarded by the throw.
    if (r.exitCode != 0 || !book->parse(r.output)) {
        QString why;
        if (r.signal) why = QStringLiteral(" (the reader stopped on signal %1)").arg(r.signal);
        else if (r.timedOut) why = QStringLiteral(" (the reader took too long)");
        else if (r.tooLarge) why = QStringLiteral(" (too large)");
        else if (r.exitCode == 5) why = QStringLiteral(" (more rows or columns than a workbook holds)");
        else if (r.exitCode == 4) why = QStringLiteral(" (no worksheet)");
        throw AppError(1004, "Cannot read the workbook " + localFile + why);
    }
    return book;
}

const WorkbookOpener& workbookOpener() { return opener(); }

// Replaces the function held by opener(), so a reference obtained earlier from workbookOpener()
// sees the new one too.
void setWorkbookOpener(WorkbookOpener o) { opener() = o ? std::move(o) : WorkbookOpener(openXlsWorkbook); }

std::unique_ptr<Workbook> openWorkbook(const QString& localFile) { return opener()(localFile); }

}  // namespace platform
