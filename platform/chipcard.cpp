#include "platform/chipcard.h"

#include <QHash>

#if defined(ORDALIS_HAVE_PCSC)
#include <PCSC/winscard.h>
#include <PCSC/wintypes.h>
#endif

namespace platform {

namespace {

// No reader on this station: every call says so.
class NoReader : public ChipCardReader {
public:
    QStringList listReaders() override { return {}; }
    int32_t connect(int32_t&, const QByteArray&, int32_t, int32_t&) override { return cardresult::NoReaders; }
    int32_t read(int32_t, int32_t, uint8_t*, uint8_t&, int32_t) override { return cardresult::NoReaders; }
    int32_t waitForCardEvent(const QByteArray&, int32_t, int32_t) override { return cardresult::NoReaders; }
    void disconnect(int32_t) override {}
};

#if defined(ORDALIS_HAVE_PCSC)

int32_t cardCode(LONG rv) {
    switch (rv) {
    case SCARD_S_SUCCESS: return cardresult::Ok;
    case SCARD_W_REMOVED_CARD: return cardresult::Removed;
    case SCARD_W_UNPOWERED_CARD: return cardresult::Unpowered;
    case SCARD_W_UNSUPPORTED_CARD: return cardresult::UnsupportedCard;
    case SCARD_E_INVALID_HANDLE: return cardresult::InvalidHandle;
    case SCARD_E_INVALID_PARAMETER:
    case SCARD_E_INVALID_VALUE: return cardresult::InvalidParameter;
    case SCARD_E_NO_SMARTCARD: return cardresult::NoCard;
    case SCARD_W_RESET_CARD: return cardresult::Reset;
    case SCARD_E_SHARING_VIOLATION: return cardresult::SharingViolation;
    case SCARD_E_UNKNOWN_READER: return cardresult::UnknownReader;
    case SCARD_E_NO_READERS_AVAILABLE:
    case SCARD_E_NO_SERVICE: return cardresult::NoReaders;
    case SCARD_E_INSUFFICIENT_BUFFER: return cardresult::BufferTooSmall;
    case SCARD_E_TIMEOUT: return cardresult::Timeout;
    case SCARD_E_UNSUPPORTED_FEATURE: return cardresult::UnsupportedFunction;
    default: return cardresult::Unknown;
    }
}

// pcsc-lite: memory cards read through the storage-card commands of the reader (READ BINARY on
// class FF), one context per connection.
class PcscReader : public ChipCardReader {
public:
    ~PcscReader() override {
        for (auto it = links_.begin(); it != links_.end(); ++it) close(it.value());
    }

    QStringList listReaders() override {
        QStringList out;
        SCARDCONTEXT ctx = 0;
        if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &ctx) != SCARD_S_SUCCESS) return out;
        DWORD length = 0;
        if (SCardListReaders(ctx, nullptr, nullptr, &length) == SCARD_S_SUCCESS && length > 0) {
            QByteArray names(static_cast<int>(length), '\0');
            if (SCardListReaders(ctx, nullptr, names.data(), &length) == SCARD_S_SUCCESS) {
                for (const QByteArray& n : names.left(static_cast<int>(length)).split('\0'))
                    if (!n.isEmpty()) out << QString::fromLocal8Bit(n);
            }
        }
        SCardReleaseContext(ctx);
        return out;
    }

    int32_t connect(int32_t& handle, const QByteArray& reader, int32_t, int32_t& cardType) override {
        Link link;
        LONG rv = SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &link.context);
        if (rv != SCARD_S_SUCCESS) return cardCode(rv);
        DWORD protocol = 0;
        rv = SCardConnect(link.context, reader.constData(), SCARD_SHARE_SHARED, SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1,
                          &link.card, &protocol);
        if (rv != SCARD_S_SUCCESS) {
            SCardReleaseContext(link.context);
            return cardCode(rv);
        }
        link.protocol = protocol;
        unsigned char atr[MAX_ATR_SIZE];
        DWORD atrLength = sizeof atr, state = 0, readerLength = 0;
        cardType = kMemoryCard;
        if (SCardStatus(link.card, nullptr, &readerLength, &state, &protocol, atr, &atrLength) == SCARD_S_SUCCESS) {
            // The storage-card registered application id in the answer to reset.
            static const QByteArray rid = QByteArray::fromHex("A000000306");
            if (QByteArray(reinterpret_cast<const char*>(atr), static_cast<int>(atrLength)).contains(rid))
                cardType = kStorageCard;
        }
        handle = ++lastHandle_;
        links_.insert(handle, link);
        return cardresult::Ok;
    }

    int32_t read(int32_t handle, int32_t address, uint8_t* buffer, uint8_t&, int32_t count) override {
        const auto it = links_.find(handle);
        if (it == links_.end()) return cardresult::InvalidHandle;
        if (address < 0 || address > 0xFFFF || count < 1 || count > 255) return cardresult::AddressOutOfRange;
        const unsigned char command[] = {0xFF, 0xB0, static_cast<unsigned char>(address >> 8),
                                         static_cast<unsigned char>(address & 0xFF), static_cast<unsigned char>(count)};
        unsigned char answer[258];
        DWORD answerLength = sizeof answer;
        const SCARD_IO_REQUEST* pci = it->protocol == SCARD_PROTOCOL_T1 ? SCARD_PCI_T1 : SCARD_PCI_T0;
        const LONG rv = SCardTransmit(it->card, pci, command, sizeof command, nullptr, answer, &answerLength);
        if (rv != SCARD_S_SUCCESS) return cardCode(rv);
        if (answerLength < 2 || answer[answerLength - 2] != 0x90 || answer[answerLength - 1] != 0x00)
            return answerLength >= 2 && answer[answerLength - 2] == 0x6B ? cardresult::AddressOutOfRange
                                                                           : cardresult::UnsupportedFunction;
        const DWORD data = answerLength - 2;
        if (data < static_cast<DWORD>(count)) return cardresult::BufferTooSmall;
        std::copy(answer, answer + count, buffer);
        return cardresult::Ok;
    }

    int32_t waitForCardEvent(const QByteArray& reader, int32_t, int32_t timeoutMs) override {
        SCARDCONTEXT ctx = 0;
        LONG rv = SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &ctx);
        if (rv != SCARD_S_SUCCESS) return cardCode(rv);
        SCARD_READERSTATE state{};
        state.szReader = reader.constData();
        state.dwCurrentState = SCARD_STATE_UNAWARE;
        rv = SCardGetStatusChange(ctx, 0, &state, 1);
        if (rv == SCARD_S_SUCCESS && (state.dwEventState & SCARD_STATE_PRESENT)) {
            state.dwCurrentState = state.dwEventState;
            rv = SCardGetStatusChange(ctx, static_cast<DWORD>(timeoutMs), &state, 1);
            if (rv == SCARD_E_TIMEOUT) rv = SCARD_S_SUCCESS;
        }
        SCardReleaseContext(ctx);
        if (rv != SCARD_S_SUCCESS) return cardCode(rv);
        return (state.dwEventState & SCARD_STATE_PRESENT) ? cardresult::Ok : cardresult::Silent;
    }

    void disconnect(int32_t handle) override {
        const auto it = links_.find(handle);
        if (it == links_.end()) return;
        close(it.value());
        links_.erase(it);
    }

private:
    struct Link {
        SCARDCONTEXT context = 0;
        SCARDHANDLE card = 0;
        DWORD protocol = 0;
    };
    static void close(const Link& l) {
        SCardDisconnect(l.card, SCARD_LEAVE_CARD);
        SCardReleaseContext(l.context);
    }
    QHash<int32_t, Link> links_;
    int32_t lastHandle_ = 0;
};

ChipCardReader& builtIn() {
    static PcscReader r;
    return r;
}

#else

ChipCardReader& builtIn() {
    static NoReader r;
    return r;
}

#endif

ChipCardReader* installed = nullptr;

}  // namespace

ChipCardReader& chipCardReader() { return installed != nullptr ? *installed : builtIn(); }

void setChipCardReader(ChipCardReader* reader) { installed = reader; }

bool chipCardReaderBuiltIn() {
#if defined(ORDALIS_HAVE_PCSC)
    return true;
#else
    return false;
#endif
}

}  // namespace platform
