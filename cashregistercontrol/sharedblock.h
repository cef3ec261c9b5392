/*
 * Fixes the byte layout, object names and codes on which the client and server processes must
 * agree exactly. One SharedBlock lies in shared memory: a client writes its code and the fields of
 * its request there, signals the server, and reads the result from the same block. Numbers are
 * stored as they are, while text goes through putText and getText, which keep to the field's
 * bounds. The static_asserts pin record sizes and field positions, so a change that moves a pinned
 * field stops the build.
 */
#pragma once
// The block shared by ZelmoControl and its device server, the records it carries, the names of
// the named objects and the request, service and result codes of the link.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <QByteArray>
#include <QString>

namespace zelmo {

// The end of the last field: TableTo starts at 15476 and takes 4 bytes. The mapping is opened with
// this size.
constexpr std::size_t kBlockSize = 15480;
// Row counts of the two tables in the block. A change to either moves what lies behind it, and the
// offset checks no longer compile.
constexpr int kMaxRegisters = 100;
constexpr int kClaimEntries = 100;

// Names of the objects the server creates; the two per-client events carry the pid in decimal.
inline const QString kMappingName = QStringLiteral("ZelmoFileMappingObject");
// Client and server find each other by these exact strings. ConnectLink returns 3 if one of the
// shared objects cannot be opened under its name.
inline const QString kBlockMutexName = QStringLiteral("ZelmoFileMappingMutex");
inline const QString kRequestEventName = QStringLiteral("ZelmoClientToServerRequestEvent");
inline const QString kRequestDoneEventName = QStringLiteral("ZelmoServerToClientRequestDoneEvent");
inline const QString kAttachDoneEventName = QStringLiteral("ZelmoServerToClientAttacmentDoneEvent");
inline const QString kServiceEventName = QStringLiteral("ZelmoServerToClientServiceEvent");
inline const QString kServiceDoneEventName = QStringLiteral("ZelmoClientToServerServiceDoneEvent");
inline const QString kHistoryMutexName = QStringLiteral("ZelmoHistoryAccessMutex12345");
inline const QString kHistoryIdxMutexName = QStringLiteral("ZelmoHistoryIdxAccessMutex12345");

// For pid 4242 the reply event becomes ZelmoServerToClientRequestDoneEvent4242, so a signal there
// reaches just the client it is meant for.
inline QString perClientName(const QString& base, std::int32_t pid) { return base + QString::number(pid); }

#pragma pack(push, 1)

// Byte packing adds no padding, so gaps are written out as reserved fields: 128 + 128 + 4 + 4 + 8
// puts PluPrice at 272.
struct PluRecord {
    char PluCode[128];
    char PluDescription[128];
    std::int32_t PluDiscount;
    std::int32_t PluDepartment;
    char reserved1[8];
    double PluPrice;
    char reserved2[8];
    double PluQuantity;
    char reserved3[4];
    std::int32_t PluTable;
};

// One register's settings, used singly for the answer to GetEcrConfig and as a row of
// EcrConfigTable. The simulated server marks a row without a register by a ComPort of -1.
struct EcrConfigRecord {
    std::int32_t ComPort;
    std::int32_t BaudRate;
    std::int32_t Rs485;
    char Model[32];
    std::int32_t Type;
    std::int32_t IdEcr;
    char reserved1[4];
    std::int32_t Address;
    char reserved2[16];
};

// A free entry is -1, 0, -1; a held one is the register id, 1 and the holder's pid. Zeroed bytes
// are not a free entry, because findClaim looks for an EcrId of -1, so the server has to fill the
// table first.
struct ClaimEntry {
    std::int32_t EcrId;
    std::int32_t Claimed;
    std::int32_t OwnerPid;
};

struct CloseTicketRecord {
    double Amount;
    char PaymentDescription[128];
    std::int32_t PaymentType;
    std::int32_t IssueType;
};

struct OpenTicketRecord {
    std::int32_t Invoice;
    std::int32_t IssueType;
    char CreditNote[20];
};

// 22 words of 4 bytes put HelloText at 88, and its 256 bytes bring the record to 344.
constexpr int kStatusWords = 22;
struct StatusRecord {
    std::int32_t words[kStatusWords];
    char HelloText[256];
};

// There is one set of request fields for all clients, so they belong to the holder of the block
// mutex until the answer is read. ServiceCode and EcrId are written from both sides: by a client
// for a request, by the server for a service.
struct SharedBlock {
    StatusRecord Status;
    char unused1[8];
    EcrConfigRecord EcrConfig;
    // Starts at 428 and takes 100 times 76 bytes, so it ends at 8028; the 4 unused bytes then
    // bring ItemRecord to 8032.
    EcrConfigRecord EcrConfigTable[kMaxRegisters];
    char unused2[4];
    PluRecord ItemRecord;
    char unused3[824];
    CloseTicketRecord CloseTicket;
    OpenTicketRecord OpenTicket;
    char CommandText[2048];
    std::int32_t CommandMode;
    ClaimEntry ClaimTable[kClaimEntries];
    char unused4[2048];
    // Advanced by the clients under the block mutex, one step for each job request, so the numbers
    // run on across all clients.
    std::int32_t JobCounter;
    std::int32_t DiscountType;
    char Text[256];
    std::int32_t DiscountSubtotal;
    std::int32_t DiscountQuantity;
    double DiscountAmount;
    std::int32_t PrintMode;
    char ReplyText[256];
    std::int32_t ServiceCode;
    std::int32_t EcrId;
    std::int32_t Result;
    // The setting in force, which a client compares with its own before a change; PluRequestValue
    // only carries the new value in the request.
    std::int32_t PluRequestShared;
    std::int32_t PluRequestValue;
    std::int32_t ClientId;
    std::int32_t EventValue;
    char ServerFolder[260];
    std::int32_t ReportType;
    std::int32_t WaiterNumber;
    std::int32_t TableNumber;
    std::int32_t TableFrom;
    std::int32_t TableTo;
};

#pragma pack(pop)

static_assert(sizeof(PluRecord) == 304 && offsetof(PluRecord, PluDiscount) == 256 &&
              offsetof(PluRecord, PluDepartment) == 260 && offsetof(PluRecord, PluPrice) == 272 &&
              offsetof(PluRecord, PluQuantity) == 288 && offsetof(PluRecord, PluTable) == 300);
static_assert(sizeof(EcrConfigRecord) == 76 && offsetof(EcrConfigRecord, Model) == 12 &&
              offsetof(EcrConfigRecord, Type) == 44 && offsetof(EcrConfigRecord, IdEcr) == 48 &&
              offsetof(EcrConfigRecord, Address) == 56);
static_assert(sizeof(ClaimEntry) == 12);
static_assert(sizeof(CloseTicketRecord) == 144 && offsetof(CloseTicketRecord, PaymentType) == 136);
static_assert(sizeof(OpenTicketRecord) == 28 && offsetof(OpenTicketRecord, CreditNote) == 8);
static_assert(sizeof(StatusRecord) == 344 && offsetof(StatusRecord, HelloText) == 88);
static_assert(offsetof(SharedBlock, EcrConfig) == 352 && offsetof(SharedBlock, EcrConfigTable) == 428 &&
              offsetof(SharedBlock, ItemRecord) == 8032 && offsetof(SharedBlock, CloseTicket) == 9160 &&
              offsetof(SharedBlock, OpenTicket) == 9304 && offsetof(SharedBlock, CommandText) == 9332 &&
              offsetof(SharedBlock, CommandMode) == 11380 && offsetof(SharedBlock, ClaimTable) == 11384 &&
              offsetof(SharedBlock, JobCounter) == 14632 && offsetof(SharedBlock, DiscountType) == 14636 &&
              offsetof(SharedBlock, Text) == 14640 && offsetof(SharedBlock, DiscountSubtotal) == 14896 &&
              offsetof(SharedBlock, DiscountQuantity) == 14900 && offsetof(SharedBlock, DiscountAmount) == 14904 &&
              offsetof(SharedBlock, PrintMode) == 14912 && offsetof(SharedBlock, ReplyText) == 14916 &&
              offsetof(SharedBlock, ServiceCode) == 15172 && offsetof(SharedBlock, EcrId) == 15176 &&
              offsetof(SharedBlock, Result) == 15180 && offsetof(SharedBlock, PluRequestShared) == 15184 &&
              offsetof(SharedBlock, PluRequestValue) == 15188 && offsetof(SharedBlock, ClientId) == 15192 &&
              offsetof(SharedBlock, EventValue) == 15196 && offsetof(SharedBlock, ServerFolder) == 15200 &&
              offsetof(SharedBlock, ReportType) == 15460 && offsetof(SharedBlock, WaiterNumber) == 15464 &&
              offsetof(SharedBlock, TableNumber) == 15468 && offsetof(SharedBlock, TableFrom) == 15472 &&
              offsetof(SharedBlock, TableTo) == 15476 && sizeof(SharedBlock) == kBlockSize);

// Request codes (client to server).
namespace Request {
constexpr int Attach = 0, Detach = 1, GetStatus = 2, GetEcrConfig = 3, PrintLine = 4, TicketVoid = 5,
              OpenTicket = 6, CloseTicket = 7, Refund = 8, ApplyDiscount = 9, PastVoid = 10, SellArticle = 11,
              Void = 12, RegisterCommand = 13, GetConfigTable = 17, SetPluRequest = 21, SetReportFolder = 22,
              OpenTable = 24, TicketCopy = 25, ClearOutput = 26, ChangeTable = 27, OpenCashDrawer = 28,
              HistoryRequest = 29;
}

// Service codes (server to client).
namespace Service {
// 13 is also a request code, RegisterCommand. ServiceCode alone therefore does not tell the
// direction; the event that was signalled does.
constexpr int IODirect = 13, PluRequest = 14, StatusUpdate = 15, OutputComplete = 16, Data1 = 19, Data2 = 20,
              NewReport = 23, HistoryReady = 30, Polling = 31;
}

// Results the control itself gives.
namespace Result {
// SendRequest passes a server result on unchanged, so both sides draw on one set of numbers. 10
// has two uses: CheckClaim gives it when nobody holds the register, SendRequest when it refuses a
// request.
constexpr int Done = 0, NotSupported = 1, NotOpen = 2, Failed = 3, MutexTimeout = 4, NotFound = 6,
              Exists = 8, Full = 9, UnknownRegister = 7, NotClaimed = 10, NothingToRead = 20;
}

// Copies text into a fixed, zero-terminated field, cut to fit.
template <std::size_t N>
void putText(char (&field)[N], const QByteArray& text) {
    // N comes from the array type, so pass the field itself, not a pointer. In a 256-byte field a
    // text of 300 bytes is cut to 255 and the zero goes to index 255.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(text.size()), N - 1);
    std::memcpy(field, text.constData(), n);
    field[n] = '\0';
}

// Reads a zero-terminated field, never past its end.
template <std::size_t N>
QByteArray getText(const char (&field)[N]) {
    // strnlen stops at N, so a field filled completely, without a zero, yields all N bytes.
    return QByteArray(field, static_cast<qsizetype>(strnlen(field, N)));
}

}  // namespace zelmo
