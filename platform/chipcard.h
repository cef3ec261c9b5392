#pragma once
// The chip-card reader: memory cards read through a reader named by the station. The calls keep
// the shape the card routines rely on: each gives a 32-bit result, 0 for success, otherwise one
// of the card result codes below. The reader is pcsc-lite when the build found it; without it
// (or with no reader attached) every call answers "no reader available". Tests install a fake.
#include <QByteArray>
#include <QStringList>
#include <cstdint>

namespace platform {

namespace cardresult {
constexpr int32_t Ok = 0;
constexpr int32_t UnsupportedFunction = 32;
constexpr int32_t Removed = 33;
constexpr int32_t Unpowered = 34;
constexpr int32_t UnsupportedCard = 35;
constexpr int32_t WrongPassword = 36;
constexpr int32_t CardLocked = 37;
constexpr int32_t Silent = 38;        // no message: the card was taken out while waiting
constexpr int32_t InvalidHandle = 39;
constexpr int32_t InvalidParameter = 40;
constexpr int32_t NoCard = 41;
constexpr int32_t Reset = 42;
constexpr int32_t SharingViolation = 43;
constexpr int32_t UnknownReader = 44;
constexpr int32_t NoReaders = 45;
constexpr int32_t BufferTooSmall = 46;
constexpr int32_t Timeout = 48;
constexpr int32_t AddressOutOfRange = 49;
constexpr int32_t Unknown = 50;
}  // namespace cardresult

// Card types of a connection: the two kinds of memory card that can be read.
constexpr int32_t kMemoryCard = 16;
constexpr int32_t kStorageCard = 17;

// Event of waitForCardEvent: wait while the card stays in the reader.
constexpr int32_t kCardRemovalEvent = 1;

class ChipCardReader {
public:
    virtual ~ChipCardReader() = default;
    // The readers attached, in the order the system lists them.
    virtual QStringList listReaders() = 0;
    // Connects to the card in the reader: a handle for the reads and the card type (16 or 17 for
    // a memory card that can be read; left as given when no card answers).
    virtual int32_t connect(int32_t& handle, const QByteArray& reader, int32_t mode, int32_t& cardType) = 0;
    // Reads count bytes from the card's address into buffer (at least count bytes long).
    virtual int32_t read(int32_t handle, int32_t address, uint8_t* buffer, uint8_t& protection, int32_t count) = 0;
    // Waits up to timeoutMs for the event: 0 while the card is still in the reader at the end.
    virtual int32_t waitForCardEvent(const QByteArray& reader, int32_t event, int32_t timeoutMs) = 0;
    // Ends a connection (nothing for an unknown handle).
    virtual void disconnect(int32_t handle) = 0;
};

// The station's reader: the installed one, else pcsc-lite (when built in), else no reader.
ChipCardReader& chipCardReader();
// Installs a reader (tests); nullptr puts the default back. The caller keeps ownership.
void setChipCardReader(ChipCardReader* reader);
// Whether the build has the pcsc-lite reader.
bool chipCardReaderBuiltIn();

}  // namespace platform
