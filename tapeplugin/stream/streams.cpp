/*
 * Moves bytes between callers and a memory block or a file, and builds the typed encodings on top
 * of that. The typed operations go through ReadBuffer and WriteBuffer, which turn a short count
 * from the virtual Read or Write into an exception. The two memory streams share their reading and
 * seeking helpers, while the file stream keeps its opening error and checks it before touching the
 * file. A position may lie past the end of the data; reading there yields nothing.
 */
#include "tapeplugin/stream/streams.h"

#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tape {

int32_t TStream::GetSize() {
    // The size is found by seeking to the end, so the old position is noted first and restored
    // afterwards.
    const int32_t here = Seek(0, FromCurrent);
    const int32_t size = Seek(0, FromEnd);
    Seek(here, FromBeginning);
    return size;
}

int64_t TStream::Remaining() { return -1; }

void TStream::ReadBuffer(void* buffer, int32_t count) {
    // A short read throws after the bytes that were there have been consumed; the position is not
    // put back.
    if (count != 0 && Read(buffer, count) != count) throw EStreamError{-1};
}

void TStream::WriteBuffer(const void* buffer, int32_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EStreamError{-2};
}

int32_t TStream::ReadInt32() {
    uchar b[4];
    ReadBuffer(b, 4);
    return qFromLittleEndian<int32_t>(b);
}

int16_t TStream::ReadInt16() {
    uchar b[2];
    ReadBuffer(b, 2);
    return qFromLittleEndian<int16_t>(b);
}

float TStream::ReadFloat() {
    const uint32_t bits = uint32_t(ReadInt32());
    float f;
    // The bits are copied rather than converted, so the single comes back exactly as it was
    // stored.
    std::memcpy(&f, &bits, 4);
    return f;
}

std::pair<uint32_t, uint32_t> TStream::ReadInt64() {
    uchar b[8];
    ReadBuffer(b, 8);
    return {qFromLittleEndian<uint32_t>(b), qFromLittleEndian<uint32_t>(b + 4)};
}

void TStream::WriteInt32(int32_t v) {
    uchar b[4];
    qToLittleEndian(v, b);
    WriteBuffer(b, 4);
}

void TStream::WriteInt16(int16_t v) {
    uchar b[2];
    qToLittleEndian(v, b);
    WriteBuffer(b, 2);
}

void TStream::WriteFloat(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    WriteInt32(int32_t(bits));
}

void TStream::WriteInt64(uint32_t first, uint32_t second) {
    uchar b[8];
    qToLittleEndian(first, b);
    qToLittleEndian(second, b + 4);
    WriteBuffer(b, 8);
}

void TStream::WriteString(const QByteArray& text) {
    // The count includes the zero byte: "AB" is written as 3, 'A', 'B', 0, and an empty text as 1
    // and a single zero.
    WriteInt32(int32_t(text.size() + 1));
    WriteBuffer(text.constData(), int32_t(text.size() + 1));  // QByteArray keeps a zero after its data
}

QByteArray TStream::ReadString() {
    const int32_t n = ReadInt32();
    if (n == 0) return {};
    const int64_t left = Remaining();
    if (n < 0 || (left >= 0 && n > left)) throw EStreamError{-1};
    QByteArray block(n, '\0');
    ReadBuffer(block.data(), n);
    // All n bytes have been consumed by now, so the next read starts after the counted block even
    // when the text ends at an earlier zero.
    const qsizetype zero = block.indexOf('\0');
    return zero < 0 ? block : block.left(zero);
}

// --- memory views --------------------------------------------------------------------------

namespace {

// Reading and seeking of a block in memory, the same for the view and the memory stream.
int32_t readBlock(const char* block, int32_t size, int32_t& position, void* buffer, int32_t count) {
    if (position < 0 || count < 0) return 0;
    const int64_t left = int64_t(size) - position;
    if (left <= 0) return 0;
    // A request beyond the end is cut to what is left: with size 10 and position 8, asking for 4
    // bytes copies 2 and answers 2.
    const int32_t n = int32_t(std::min<int64_t>(count, left));
    std::memcpy(buffer, block + position, size_t(n));
    position += n;
    return n;
}

int32_t seekBlock(int32_t size, int32_t& position, int32_t offset, int origin) {
    // The result is not held within the block. A negative position makes reads and writes answer
    // 0, and an unknown origin leaves the position as it was.
    switch (origin) {
    case FromBeginning: position = offset; break;
    case FromCurrent: position += offset; break;
    case FromEnd: position = size + offset; break;
    }
    return position;
}

}  // namespace

int32_t TMemoryBufferStream::Read(void* buffer, int32_t count) { return readBlock(block_, size_, position_, buffer, count); }

int32_t TMemoryBufferStream::Seek(int32_t offset, int origin) { return seekBlock(size_, position_, offset, origin); }

// --- growable memory -----------------------------------------------------------------------

void TMemoryStream::Realloc(int32_t& capacity) {
    // Rounding up to whole steps of 8192 saves a reallocation on each small write: 1 becomes 8192,
    // 8193 becomes 16384. The sum is taken in 64 bits so that adding 8191 cannot overflow.
    if (capacity > 0) capacity = int32_t((int64_t(capacity) + 8191) / 8192 * 8192);
    if (capacity == capacity_) return;
    if (capacity == 0) {
        std::free(block_);
        block_ = nullptr;
    } else {
        void* grown = std::realloc(block_, size_t(capacity));
        // On failure realloc leaves the old block valid, and block_ and capacity_ still describe
        // it because they change only after this check.
        if (!grown) throw EStreamError{-3};
        block_ = static_cast<char*>(grown);
    }
    capacity_ = capacity;
}

int32_t TMemoryStream::Write(const void* buffer, int32_t count) {
    if (position_ < 0 || count < 0) return 0;
    const int64_t end = int64_t(position_) + count;
    if (end <= 0) return 0;
    if (end > INT32_MAX) throw EStreamError{-3};
    if (end > size_) {
        if (end > capacity_) {
            int32_t wanted = int32_t(end);
            Realloc(wanted);
        }
        // A write past the end fills the gap with zeros: with size 4 and position 10, writing 2
        // bytes clears bytes 4 to 9 and makes the size 12.
        if (position_ > size_) std::memset(block_ + size_, 0, size_t(position_ - size_));
        size_ = int32_t(end);
    }
    std::memcpy(block_ + position_, buffer, size_t(count));
    position_ = int32_t(end);
    return count;
}

int32_t TMemoryStream::Read(void* buffer, int32_t count) { return readBlock(block_, size_, position_, buffer, count); }

int32_t TMemoryStream::Seek(int32_t offset, int origin) { return seekBlock(size_, position_, offset, origin); }

void TMemoryStream::SetSize(int32_t size) {
    if (size < 0) size = 0;
    if (size > size_) {
        int32_t wanted = size;
        Realloc(wanted);
        std::memset(block_ + size_, 0, size_t(size - size_));
    }
    // Shrinking keeps the block and its capacity; Clear is what frees the memory. The position is
    // then pulled back to the new end if it lay beyond it.
    size_ = size;
    if (position_ > size_) position_ = size_;
}

void TMemoryStream::Clear() {
    int32_t none = 0;
    Realloc(none);
    size_ = position_ = 0;
}

// --- files ---------------------------------------------------------------------------------

TFileStream::TFileStream(const QString& path, Mode mode) : file_(path) {
    const bool ok = mode == OpenRead ? file_.open(QIODevice::ReadOnly)
                                     : file_.open(QIODevice::ReadWrite | QIODevice::Truncate);
    // A failed open must leave error_ nonzero, since the other methods test it, so 1 stands in
    // when QFile reports no error.
    if (!ok) error_ = file_.error() == QFileDevice::NoError ? 1 : int(file_.error());
}

int32_t TFileStream::Read(void* buffer, int32_t count) {
    if (error_ || count <= 0) return 0;
    const qint64 n = file_.read(static_cast<char*>(buffer), count);
    return n < 0 ? 0 : int32_t(n);
}

int32_t TFileStream::Write(const void* buffer, int32_t count) {
    if (error_ || count <= 0) return 0;
    const qint64 n = file_.write(static_cast<const char*>(buffer), count);
    return n < 0 ? 0 : int32_t(n);
}

int32_t TFileStream::Seek(int32_t offset, int origin) {
    if (error_) return 0;
    qint64 target = offset;
    if (origin == FromCurrent) target += file_.pos();
    else if (origin == FromEnd) target += file_.size();
    // A negative target is ignored and the unchanged position answered, unlike the memory streams,
    // which take it over.
    if (target >= 0) file_.seek(target);
    return int32_t(file_.pos());
}

int64_t TFileStream::Remaining() { return error_ ? 0 : file_.size() - file_.pos(); }

void TFileStream::SetSize(int32_t size) {
    // The position ends up at the new size, whereas the memory stream keeps its position when it
    // still fits.
    Seek(size, FromBeginning);
    if (error_ || !file_.resize(size)) throw EStreamError{error_ ? error_ : int(file_.error())};
}

}  // namespace tape
