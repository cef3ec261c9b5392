// The demo site's small hotel and the lists the back office starts with: written at
// `--create-site --demo` through the program's own writers where it has them and the layers let
// this area call them (the register of units, the booking store, the variants archive), into
// lists that are still empty, so a second run adds nothing.
#include "core/base/paymentkeywords.h"
#include "core/data/databaseset.h"
#include "core/startup/demodata.h"
#include "hotel/booking/bookingstore.h"
#include "hotel/rooms.h"
#include "hotel/rooms/roomregister.h"
#include "masterdata/customers.h"
#include "platform/clock.h"
#include "platform/currency.h"
#include "platform/unitofwork.h"

#include <vector>
#include "restaurant/dishes/variantarchive.h"

namespace demohotel {

using platform::Currency;

bool emptyTable(platform::Database& db, const char* table) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt() == 0;
}

struct RoomType {
    int code;
    const char* name;
    const char* price;  // a night, VAT included
};
const RoomType kRoomTypes[] = {{1, "Singola", "70"}, {2, "Doppia", "95"}, {3, "Tripla", "120"}, {4, "Suite", "160"}};

struct Board {
    int id;
    const char* description;
    const char* price;  // added a night and person
};
const Board kBoards[] = {
    {1, "Solo pernottamento", "0"}, {2, "Pernottamento e colazione", "8"}, {3, "Mezza pensione", "25"}, {4, "Pensione completa", "40"}};

struct DemoRoom {
    int number;
    const char* type;
    double beds;
    const char* price;
    bool tv, air, wifi, smoking, bath, minibar, kitchen, phone;
};
const DemoRoom kDemoRooms[] = {
    {101, "Singola", 1, "70", true, true, true, false, true, false, false, true},
    {102, "Doppia", 2, "95", true, true, true, false, true, true, false, true},
    {103, "Doppia", 2, "95", true, true, true, false, true, true, false, true},
    {104, "Tripla", 3, "120", true, true, true, false, true, true, false, true},
    {201, "Doppia", 2, "95", true, true, true, false, true, true, false, true},
    {202, "Doppia", 2, "95", true, false, true, false, true, false, false, true},
    {203, "Suite", 4, "160", true, true, true, false, true, true, true, true},
};

// The hotel's price lists and units.
void fillRooms() {
    {
        platform::UnitOfWork uow(dbPrenotazioni);
        if (emptyTable(dbPrenotazioni, "TabServizi"))
            for (const RoomType& t : kRoomTypes)
                uow.exec(QStringLiteral("INSERT INTO TabServizi (CodServizio, NomeServizio, PrezzoUnitario, CodiceMnemonico) VALUES (?, ?, ?, ?)"),
                         {t.code, QString::fromLatin1(t.name), QVariant::fromValue(Currency::fromText(QString::fromLatin1(t.price))),
                          QString::fromLatin1(t.name).left(3).toUpper()});
        if (emptyTable(dbPrenotazioni, "Trattamento"))
            for (const Board& b : kBoards)
                uow.exec(QStringLiteral("INSERT INTO Trattamento (IdTrattamento, Descrizione, PrezzoNotte) VALUES (?, ?, ?)"),
                         {b.id, QString::fromLatin1(b.description), QVariant::fromValue(Currency::fromText(QString::fromLatin1(b.price)))});
        // The rates of the currency window, euro the house currency.
        if (emptyTable(dbPrenotazioni, "TabValute"))
            for (auto [from, rate, to] : {std::tuple{"Euro", 140.0, "Ksch"}, std::tuple{"Dollar", 128.0, "Ksch"}, std::tuple{"Euro", 1.1, "Dollar"}})
                uow.exec(QStringLiteral("INSERT INTO TabValute (VALUTA, Valore, Valuta1) VALUES (?, ?, ?)"),
                         {QString::fromLatin1(from), rate, QString::fromLatin1(to)});
        uow.commit();
    }
    if (!emptyTable(dbPrenotazioni, "Servizi")) return;
    int ordinal = 1;
    for (const DemoRoom& r : kDemoRooms) {
        rooms::Unit u;
        u.id = r.number;
        u.ordinal = ordinal++;
        u.label = QString::number(r.number);
        u.type = QString::fromLatin1(r.type);
        u.beds = r.beds;
        u.price = Currency::fromText(QString::fromLatin1(r.price));
        u.amenities = {r.tv, r.air, r.wifi, r.smoking, r.bath, r.minibar, r.kitchen, r.phone};
        rooms::saveUnit(u);
    }
}

struct DemoBooking {
    const char *surname, *firstName;
    int room;
    const char* type;
    int fromToday, nights, persons;
    const char* board;
    const char* price;
    int number;  // the booking's number of the year, typed in the form's "Codice Prenotazione N°"
    // Who stays with the guest, surname and first name: the booking's persons are its occupants,
    // so that the booking can be changed in the form as it stands.
    std::vector<std::pair<const char*, const char*>> companions;
};
// A guest arriving on the day the site is made, and one later in the week.
const DemoBooking kDemoBookings[] = {
    {"Bianchi", "Laura", 201, "Doppia", 0, 3, 2, "Pernottamento e colazione", "95", 1, {{"Rossi", "Marco"}}},
    {"Conti", "Paolo", 104, "Tripla", 4, 2, 3, "Mezza pensione", "120", 2, {{"Conti", "Anna"}, {"Conti", "Luca"}}},
};

void fillBookings() {
    if (!emptyTable(dbPrenotazioni, "SituazioneServizi")) return;
    CaricaClientiRAM();
    const QDate today = platform::now().date();
    for (const DemoBooking& b : kDemoBookings) {
        bookingentry::BookingDraft d;
        d.mode = QStringLiteral("NUOVO");
        d.surname = QString::fromLatin1(b.surname);
        d.firstName = QString::fromLatin1(b.firstName);
        d.roomLabel = QString::number(b.room);
        d.roomType = QString::fromLatin1(b.type);
        d.from = today.addDays(b.fromToday);
        d.to = d.from.addDays(b.nights);
        d.bookedOn = today;
        d.persons = b.persons;
        d.board = QString::fromLatin1(b.board);
        d.paymentMode = paymentKeyword(kPaymentCash);
        d.nightPrice = Currency::fromText(QString::fromLatin1(b.price));
        d.deposit = Currency();
        d.priceCurrency = d.depositCurrency = QStringLiteral("Euro");
        d.confirmed = true;
        d.agencyBookingNumber = QStringLiteral("%1/%2").arg(today.year()).arg(b.number, 3, 10, QLatin1Char('0'));
        bookingentry::completeDraft(d);  // the guest as the first occupant
        for (const auto& [surname, firstName] : b.companions) {
            bookingentry::Occupant o = d.occupants.front();
            o.surname = QString::fromLatin1(surname);
            o.firstName = QString::fromLatin1(firstName);
            o.name = bookingentry::occupantName(o.surname, o.firstName);
            // A companion is a customer of their own, found or made by name when the booking is
            // stored, not a second line of the guest's.
            o.customer = 0;
            o.id = 0;
            o.nightPrice = Currency();  // the room's price stands on the guest's line
            d.occupants.push_back(o);
        }
        if (bookingentry::storeBooking(d) != bookingentry::StoreOutcome::Stored)
            throw AppError(ErrNo::FileNotFound, QStringLiteral("The demo booking of ") + d.surname + QStringLiteral(" was not stored"));
        CaricaClientiRAM();  // the guest the booking made
    }
    CaricaStanzeRAM();
}

// The variants the order window offers, the cash book's and the goods receipt's reasons.
void fillLists() {
    if (emptyTable(dbZorid, "TabellaVarianti"))
        for (auto [text, price] : {std::pair{"Senza glutine", "1"}, std::pair{"Ben cotta", "0"}, std::pair{"Senza cipolla", "0"},
                                   std::pair{"Doppia mozzarella", "1.5"}, std::pair{"Poco sale", "0"}, std::pair{"Piccante", "0.5"}})
            insertVariant(QString::fromUtf8(text), Currency::fromText(QString::fromLatin1(price)));
    platform::UnitOfWork uow(DbStoricoCassa);
    // The goods receipt's reasons as its own "add a reason" stores them: stock increased, no invoice asked.
    if (emptyTable(DbStoricoCassa, "TabCausaliCarico"))
        for (const char* reason : {"Acquisto", "Produzione interna", "Reso da cliente", "Rettifica inventario"})
            uow.exec(QStringLiteral("INSERT INTO TabCausaliCarico (Descrizione, IncrementaMagazzino, RichiestaFattura) VALUES (?, 1, 0)"),
                     {QString::fromUtf8(reason)});
    if (emptyTable(DbStoricoCassa, "TabCausaliPN")) {
        for (const char* causal : {"Incasso giornaliero", "Versamento in banca", "Pagamento fornitore", "Acquisto merce in contanti",
                                   "Spese varie", "Stipendi", "Fondo cassa"})
            uow.exec(QStringLiteral("INSERT INTO TabCausaliPN (Descrizione) VALUES (?)"), {QString::fromUtf8(causal)});
    }
    uow.commit();
}

void fill(const QString&) {
    fillLists();
    if (!dbPrenotazioni.isOpen()) return;
    // The site being made has its bookings file open: the guests the demo bookings make are
    // written with their guest rows, as on a started hotel station.
    const bool present = PrenotazioniPresenti;
    PrenotazioniPresenti = true;
    try {
        fillRooms();
        fillBookings();
    } catch (...) {
        PrenotazioniPresenti = present;
        throw;
    }
    PrenotazioniPresenti = present;
}

[[maybe_unused]] const bool registered = (addDemoSiteStep(&fill), true);

}  // namespace demohotel
