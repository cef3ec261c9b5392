#pragma once
// The byte streams of the tape label file and the undo snapshots: a file stream, a read-only view
// over a memory block and a growable memory stream. The typed operations fix the file's encodings
// (little-endian integers, IEEE singles, counted strings with their terminating zero). Only the
// typed operations, the memory stream's growth and the file stream's SetSize throw EStreamError;
// Read and Write answer counts.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>

class QPaintDevice;

namespace tape {

// -1 read short, -2 write short, -3 memory exhausted, else the system error of a size change.
struct EStreamError {
    int code;
};

enum SeekOrigin : int { FromBeginning = 0, FromCurrent = 1, FromEnd = 2 };

class TStream {
public:
    virtual ~TStream() = default;

    virtual void SetSize(int32_t size) = 0;
    int32_t GetPosition() { return Seek(0, FromCurrent); }
    void SetPosition(int32_t position) { Seek(position, FromBeginning); }
    int32_t GetSize();
    virtual int32_t Read(void* buffer, int32_t count) = 0;
    virtual int32_t Write(const void* buffer, int32_t count) = 0;
    virtual int32_t Seek(int32_t offset, int origin) = 0;

    void ReadBuffer(void* buffer, int32_t count);
    void WriteBuffer(const void* buffer, int32_t count);
    int32_t ReadInt32();
    int16_t ReadInt16();
    float ReadFloat();
    std::pair<uint32_t, uint32_t> ReadInt64();  // low word first
    void WriteInt32(int32_t v);
    void WriteInt16(int16_t v);
    void WriteFloat(float v);
    void WriteInt64(uint32_t first, uint32_t second);
    // int32 count (length + 1), the bytes and a zero byte.
    void WriteString(const QByteArray& text);
    // The text up to the first zero byte. A count of 0 is the empty text; a negative count or one
    // above the bytes left throws -1 before anything is allocated.
    QByteArray ReadString();
    // Bytes left after the position; -1 where the stream cannot tell.
    virtual int64_t Remaining();

    // The device that records measuring themselves against (pictures, barcodes); never used here.
    QPaintDevice* ReferenceDC = nullptr;
};

// A view over a block that stays its owner's; writing answers 0.
class TMemoryBufferStream : public TStream {
public:
    TMemoryBufferStream(const void* block, int32_t size) : block_(static_cast<const char*>(block)), size_(size) {}
    void SetSize(int32_t size) override { size_ = size; }
    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void*, int32_t) override { return 0; }
    int32_t Seek(int32_t offset, int origin) override;
    int64_t Remaining() override { return int64_t(size_) - position_; }

private:
    const char* block_;
    int32_t size_;
    int32_t position_ = 0;
};

class TCustomMemoryStream : public TStream {};

class TMemoryStream : public TCustomMemoryStream {
public:
    TMemoryStream() = default;
    TMemoryStream(const TMemoryStream&) = delete;
    TMemoryStream& operator=(const TMemoryStream&) = delete;
    ~TMemoryStream() override { Clear(); }

    void SetSize(int32_t size) override;
    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int32_t Seek(int32_t offset, int origin) override;
    int64_t Remaining() override { return int64_t(size_) - position_; }
    void Clear();

    const char* Memory() const { return block_; }
    int32_t Size() const { return size_; }
    int32_t Capacity() const { return capacity_; }
    QByteArray bytes() const { return QByteArray(block_, size_); }

protected:
    // Rounds a positive request up to a multiple of 8192 and writes it back; 0 frees the block.
    virtual void Realloc(int32_t& capacity);

private:
    char* block_ = nullptr;
    int32_t size_ = 0, position_ = 0, capacity_ = 0;
};

// A file opened at construction; construction never throws, a stream that did not open answers 0
// to every Read and Write.
class TFileStream : public TStream {
public:
    enum Mode { OpenRead, CreateWrite };
    TFileStream(const QString& path, Mode mode);
    void SetSize(int32_t size) override;
    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int32_t Seek(int32_t offset, int origin) override;
    int64_t Remaining() override;
    int error() const { return error_; }  // 0 when the file opened

private:
    QFile file_;
    int error_ = 0;
};

}  // namespace tape
