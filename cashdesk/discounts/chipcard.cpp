/*
 * Reads a chip card and passes its holder on, as staff to the time cards or as a customer to the
 * open bill. LeggiChipCard finds the configured reader, connects, and reads the kind byte that
 * decides the route; card results pass through ControllaErroreCard, which shows a message where
 * there is one and tells the caller to stop. The connection is held by a local guard object and so
 * ends on any way out. The bill windows reach these routines through function slots filled when
 * the library loads.
 */
#include "cashdesk/discounts/chipcard.h"

#include "cashdesk/discounts/fidelitycustomer.h"
#include "cashdesk/discounts/fidelitypicker.h"
#include "cashdesk/discounts/itementryservices.h"
#include "cashdesk/discounts/staffclock.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "platform/chipcard.h"
#include "restaurant/bill/cardbill.h"

#include <QLabel>
#include <array>

namespace {

constexpr int32_t kAddress = 28;
constexpr uint8_t kStaffKind = 0xCC, kStaffKindShort = 0x0C, kCustomerKind = 0xA1;

// Ends the connection however the read ends.
struct Connection {
    int32_t handle = 0;
    // Set only after a successful connect, so a failed one is never followed by a disconnect on a
    // handle that was not given out.
    bool open = false;
    ~Connection() {
        if (open) platform::chipCardReader().disconnect(handle);
    }
};

}  // namespace

// Any name other than "*" is returned as configured, without checking that such a reader is
// attached. With "*" the readers are listed anew on each call, so the answer can change while the
// program runs.
QString LettoreChipCard() {
    const QString name = LeggiIni(settings::filePath(settings::File::StationStFisc), QStringLiteral("ClienteCard"),
                                  QStringLiteral("Lettore"), QString())
                             .trimmed();
    if (name != QLatin1String("*")) return name;
    const QStringList readers = platform::chipCardReader().listReaders();
    return readers.isEmpty() ? QString() : readers.first();
}

// Codes not listed here, 38 and 47 among them, give an empty text, which ControllaErroreCard takes
// as a failure without a message.
QString cardErrorMessage(int32_t esito) {
    switch (esito) {
    case 32: return QStringLiteral("Error - The smart card does not support the current function");
    case 33: return QStringLiteral("Error - The smart card has been removed.  Further communication is not possible");
    case 34: return QStringLiteral("Error - The smart card is not powered.  Further communication is not possible");
    case 35: return QStringLiteral("Error - The smartcard is not supported");
    case 36: return QStringLiteral("ERROR - The supplied password is incorrect");
    case 37:
        return QStringLiteral("Error - The card cannot be accessed because the maximum number of password verification "
                              "attempts has been reached");
    case 39: return QStringLiteral("Error - The supplied handle is invalid");
    case 40: return QStringLiteral("Error - One or more of the supplied parameters are invalid");
    case 41: return QStringLiteral("Error - The operation requires a smart card, but no smart card is currently in the device");
    case 42: return QStringLiteral("Error - The smart card has been reset");
    case 43: return QStringLiteral("Error - The smart card cannot be accessed because of other outstanding connections");
    case 44: return QStringLiteral("Error - The specified reader name is not recognized");
    case 45: return QStringLiteral("Error - No smart card reader is available");
    case 46: return QStringLiteral("Error - The data buffer is too small for the returned data");
    case 48: return QStringLiteral("Error - The user-specified timeout value has expired");
    case 49: return QStringLiteral("Error - Address out of range");
    case 50: return QStringLiteral("Error - An unknown error has occurred");
    default: return QString();
    }
}

bool ControllaErroreCard(int32_t esito) {
    if (esito == platform::cardresult::Ok) return true;
    const QString message = cardErrorMessage(esito);
    if (!message.isEmpty()) NewMsgBox(message, 0);
    return false;
}

// Pads to two digits: 7 gives C07 and 12 gives C12. A longer number is kept whole, so 100 gives
// C100.
QString staffCode(int numero) {
    return (numero <= 9 ? QStringLiteral("C0") : QStringLiteral("C")) + QString::number(numero);
}

// The widths are minimums. Both code bytes keep their leading zero, so 0xA1, 0x1F, 0x05 give
// A11F05; the kind byte is not padded to two digits, which makes no difference for 0xA1.
QString customerCode(uint8_t kind, uint8_t high, uint8_t low) {
    const auto hex = [](uint8_t b, int width) { return QStringLiteral("%1").arg(b, width, 16, QLatin1Char('0')).toUpper(); };
    return hex(kind, 1) + hex(high, 2) + hex(low, 2);
}

void waitCardOut(const QString& messaggio) {
    // The reader name is looked up once, before the loop, so that all the waits address the same
    // reader.
    const QByteArray reader = LettoreChipCard().toLatin1();
    while (ControllaErroreCard(platform::chipCardReader().waitForCardEvent(reader, platform::kCardRemovalEvent, 1000))) {
        itemEntryServices().Beep(500, 1000);
        frmInfo& notice = form<frmInfo>();
        notice.lblMsg->setText(messaggio);
        notice.Show(vbModal);
    }
}

void LeggiChipCard(const QString& operazione, CardBillWindow& bill) {
    platform::ChipCardReader& reader = platform::chipCardReader();
    const QByteArray name = LettoreChipCard().toLatin1();
    // Lives until the function returns, so the card stays connected while the bill, the time cards
    // or a message box are at work.
    Connection link;
    int32_t tipo = 0;
    const int32_t connesso = reader.connect(link.handle, name, 0, tipo);
    link.open = connesso == platform::cardresult::Ok;
    // The type is tested before the connect result. When no accepted type was reported the user
    // gets the offer of a manual search, even if the connect itself failed with a code that has
    // its own message.
    if (tipo != platform::kMemoryCard && tipo != platform::kStorageCard) {
        const QString answer = NewMsgBox(QStringLiteral("La Chip Card risulta NON inserita oppure non è del tipo corretto!!!\r\n\r\n"
                                                        "Procedere con la ricerca manuale dall'archivio clienti ?"),
                                         33, QStringLiteral("Richiesta Operazione"));
        if (answer == QLatin1String("1")) apriElencoClientiFidelity(bill);
        return;
    }
    if (!ControllaErroreCard(connesso)) return;
    std::array<uint8_t, 1025> buffer{};
    uint8_t protezione = 0;
    // Two bytes are enough to tell the kind and to have the staff number.
    if (!ControllaErroreCard(reader.read(link.handle, kAddress, buffer.data(), protezione, 2))) return;
    const uint8_t kind = buffer[0], second = buffer[1];
    // Staff cards are handled whatever the operation is; only customer cards depend on it.
    if (kind == kStaffKind || kind == kStaffKindShort) {
        RegistraCartellino(second);
        return;
    }
    if (kind == kCustomerKind) {
        // A customer card outside the bill operation is ignored without a message.
        if (operazione != QLatin1String("CONTO")) return;
        protezione = 0;
        // Reads again from the same address, now with the third byte, and overwrites the buffer;
        // the customer code is therefore built wholly from this second read.
        if (!ControllaErroreCard(reader.read(link.handle, kAddress, buffer.data(), protezione, 3))) return;
        GestisciCliente(customerCode(buffer[0], buffer[1], buffer[2]), bill);
        return;
    }
    NewMsgBox(QStringLiteral("La Card inserita non è associata (Dipendente o Cliente)!!!"), 0);
}

void installChipCardServices() {
    ChipCardServices& s = chipCardServices();
    s.LettoreChipCard = [] { return LettoreChipCard(); };
    s.LeggiChipCard = [](const QString& operazione, CardBillWindow& bill) { LeggiChipCard(operazione, bill); };
    s.CalcolaPunti = [](const QString& codice, const QString& importo) { CalcolaPunti(codice, importo); };
}

namespace {
// The comma expression runs the installation during static initialisation and then yields true for
// the constant.
const bool installed = (installChipCardServices(), true);
}  // namespace
