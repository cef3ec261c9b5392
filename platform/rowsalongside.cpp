#include "platform/rowsalongside.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace platform {

namespace {

constexpr std::uint32_t kNoText = std::numeric_limits<std::uint32_t>::max();

template <class T>
T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A text's leading number, as SQLite reads one.
double leadingReal(QByteArrayView b) { return std::strtod(QByteArray(b.data(), b.size()).constData(), nullptr); }

}  // namespace

StoredRow::Cell::Cell(const char* at) : tag_(Tag(*at)), at_(at + 1) {}

qint64 StoredRow::Cell::integer() const {
    switch (tag_) {
    case kInteger: return load<qint64>(at_);
    case kReal: {
        // as SQLite converts: the nearest whole number toward zero, held within 64 bits
        const double r = load<double>(at_);
        if (r <= double(std::numeric_limits<qint64>::min())) return std::numeric_limits<qint64>::min();
        if (r >= double(std::numeric_limits<qint64>::max())) return std::numeric_limits<qint64>::max();
        return qint64(r);
    }
    case kText:
    case kBlob: return qint64(leadingReal(bytes()));
    default: return 0;
    }
}

double StoredRow::Cell::real() const {
    switch (tag_) {
    case kInteger: return double(load<qint64>(at_));
    case kReal: return load<double>(at_);
    case kText:
    case kBlob: return leadingReal(bytes());
    default: return 0;
    }
}

QByteArrayView StoredRow::Cell::bytes() const {
    const char* p = at_;
    switch (tag_) {
    case kNull: return QByteArrayView();
    case kInteger:
    case kReal: p += 8; break;
    default: break;
    }
    const auto n = load<std::uint32_t>(p);
    if (n == kNoText) return QByteArrayView("", 0);
    return QByteArrayView(p + sizeof n, qsizetype(n));
}

void StoredRow::Cell::appendKey(std::string& key) const {
    key += char(tag_);
    switch (tag_) {
    case kNull: break;
    case kInteger:
    case kReal: key.append(at_, 8); break;
    default: {
        const auto n = load<std::uint32_t>(at_);
        key.append(at_, sizeof n + n);
    }
    }
}

QString StoredRow::text(int column) const {
    const Cell c = cell(column);
    return detail::cellText(c.isNull(), c.bytes());
}

QVariant StoredRow::value(int column) const {
    const Cell c = cell(column);
    switch (c.tag_) {
    case Cell::kInteger: return QVariant(c.integer());
    case Cell::kReal: return QVariant(c.real());
    case Cell::kNull: return QVariant(QMetaType::fromType<QString>());
    case Cell::kBlob: {
        const QByteArrayView b = c.bytes();
        return QByteArray(b.data(), b.size());
    }
    default: return text(column);
    }
}

void StoredRows::add(const RawRow& row) {
    sqlite3_stmt* s = row.s_;
    const auto putText = [this](const void* data, int size) {
        const auto n = std::uint32_t(size);
        bytes_.append(reinterpret_cast<const char*>(&n), sizeof n);
        if (n) bytes_.append(static_cast<const char*>(data), n);
    };
    if (nullColumns_ && bytes_.empty()) bytes_ += char(StoredRow::Cell::kNull);  // the NULL cell of the columns not read
    for (int c = 0; c < columns_; ++c) {
        if (c < 64 && (nullColumns_ >> c & 1u)) {
            offsets_.push_back(0);
            continue;
        }
        offsets_.push_back(std::uint32_t(bytes_.size()));
        // Each cell found once, its type read before its bytes (a number's text, made where the
        // caller keeps it, leaves its type as it was).
        sqlite3_value* v = sqlite3_column_value(s, c);
        const int type = sqlite3_value_type(v);
        switch (type) {
        case SQLITE_NULL: bytes_ += char(StoredRow::Cell::kNull); break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            bytes_ += char(type == SQLITE_INTEGER ? StoredRow::Cell::kInteger : StoredRow::Cell::kReal);
            if (type == SQLITE_INTEGER) {
                const qint64 i = sqlite3_value_int64(v);
                bytes_.append(reinterpret_cast<const char*>(&i), sizeof i);
            } else {
                const double d = sqlite3_value_double(v);
                bytes_.append(reinterpret_cast<const char*>(&d), sizeof d);
            }
            if (c < 64 && (textColumns_ >> c & 1u)) {
                const unsigned char* t = sqlite3_value_text(v);
                putText(t, sqlite3_value_bytes(v));
            } else {
                bytes_.append(reinterpret_cast<const char*>(&kNoText), sizeof kNoText);
            }
            break;
        }
        case SQLITE_BLOB: {
            bytes_ += char(StoredRow::Cell::kBlob);
            const void* b = sqlite3_value_blob(v);
            putText(b, sqlite3_value_bytes(v));
            break;
        }
        default: {
            bytes_ += char(StoredRow::Cell::kText);
            const unsigned char* t = sqlite3_value_text(v);
            putText(t, sqlite3_value_bytes(v));
        }
        }
    }
}

namespace {

// The blocks between the reading thread and this one: a few at a time in flight, each handed
// back when read so that its room serves again.
class Blocks {
public:
    Blocks(int columns, std::uint64_t textColumns, std::uint64_t nullColumns)
        : columns_(columns), textColumns_(textColumns), nullColumns_(nullColumns) {}
    // The reader's next empty block; none once the handler stopped.
    std::unique_ptr<StoredRows> empty() {
        std::unique_lock lock(m_);
        changed_.wait(lock, [&] { return stopped_ || inFlight_ < kInFlight; });
        if (stopped_) return nullptr;
        ++inFlight_;
        if (spare_.empty()) return std::make_unique<StoredRows>(columns_, textColumns_, nullColumns_);
        auto b = std::move(spare_.back());
        spare_.pop_back();
        b->clear();
        return b;
    }
    void full(std::unique_ptr<StoredRows> b) {
        std::lock_guard lock(m_);
        full_.push_back(std::move(b));
        changed_.notify_all();
    }
    void finish(std::exception_ptr failure) {
        std::lock_guard lock(m_);
        failure_ = failure;
        done_ = true;
        changed_.notify_all();
    }
    // The next block read, or none after the last.
    std::unique_ptr<StoredRows> next() {
        std::unique_lock lock(m_);
        changed_.wait(lock, [&] { return done_ || !full_.empty(); });
        if (full_.empty()) return nullptr;
        auto b = std::move(full_.front());
        full_.pop_front();
        return b;
    }
    void giveBack(std::unique_ptr<StoredRows> b) {
        std::lock_guard lock(m_);
        --inFlight_;
        spare_.push_back(std::move(b));
        changed_.notify_all();
    }
    void stop() {
        std::lock_guard lock(m_);
        stopped_ = true;
        changed_.notify_all();
    }
    std::exception_ptr failure() {
        std::lock_guard lock(m_);
        return failure_;
    }

private:
    static constexpr int kInFlight = 4;
    const int columns_;
    const std::uint64_t textColumns_, nullColumns_;
    std::mutex m_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<StoredRows>> full_;
    std::vector<std::unique_ptr<StoredRows>> spare_;
    int inFlight_ = 0;
    bool stopped_ = false, done_ = false;
    std::exception_ptr failure_;
};

struct Stopped {};

}  // namespace

void eachRowAlongside(Database& db, const QString& sql, const QVariantList& params, int columns, std::uint64_t textColumns,
                      const std::function<void(const StoredRow&)>& row, std::uint64_t nullColumns) {
    if (db.hasUncommittedWrites()) {
        StoredRows one(columns, textColumns, nullColumns);
        db.eachRow(sql, params, [&](const RawRow& r) {
            one.clear();
            one.add(r);
            row(one.row(0));
        });
        return;
    }
    auto connection = std::make_unique<ReadConnection>(db);  // made on this thread, as it must be
    constexpr size_t kRowsABlock = 1024;
    Blocks blocks(columns, textColumns, nullColumns);
    std::thread reader([&] {
        std::exception_ptr failure;
        try {
            std::unique_ptr<StoredRows> block = blocks.empty();
            if (!block) throw Stopped{};
            connection->eachRow(sql, params, [&](const RawRow& r) {
                block->add(r);
                if (block->size() < kRowsABlock) return;
                blocks.full(std::move(block));
                block = blocks.empty();
                if (!block) throw Stopped{};
            });
            if (block->size()) blocks.full(std::move(block));
        } catch (const Stopped&) {
        } catch (...) {
            failure = std::current_exception();
        }
        connection.reset();  // closed once read
        blocks.finish(failure);
    });
    try {
        while (std::unique_ptr<StoredRows> block = blocks.next()) {
            for (size_t i = 0; i < block->size(); ++i) row(block->row(i));
            blocks.giveBack(std::move(block));
        }
    } catch (...) {
        blocks.stop();
        reader.join();
        throw;
    }
    reader.join();
    if (const std::exception_ptr failure = blocks.failure()) std::rethrow_exception(failure);
}

}  // namespace platform
