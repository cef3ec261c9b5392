/*
 * Completes, checks, stores and deletes bookings across the till, card history and booking
 * databases. SalvaPrenotazione runs completeDraft, then VerificaDati, then storeBooking, and each
 * step relies on what the one before filled into the draft. storeBooking writes the customer, the
 * card, the booking row, its charges and its occupants in a single unit of work, committed only at
 * the end. deleteBooking removes the same records in a unit of its own. Customers found by name
 * during completion may be created before that unit begins, so they outlast a refused booking.
 */
#include "hotel/booking/bookingstore.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "hotel/booking/bookingsession.h"
#include "hotel/bookingrows.h"
#include "hotel/checkout.h"
#include "hotel/planner/frmprenotazioni.h"
#include "hotel/hotellookups.h"
#include "hotel/rooms.h"
#include "hotel/charges.h"
#include "masterdata/customers.h"
#include "masterdata/newcustomer.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <map>

namespace bookingentry {

namespace {

const QString kTitle = QStringLiteral("Prenotazioni");
const QString kObject = QStringLiteral("frmGestioneDati");

QDateTime day(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Empty or unreadable text gives an invalid QVariant, which is bound as SQL NULL, so a bad
// check-in or check-out date does not stop the save.
QVariant dayOrNull(const QString& text) {
    try {
        const QDate d = readRegionalDate(text.trimmed());
        if (d.isValid()) return day(d);
    } catch (...) {
    }
    return QVariant();
}

// The line break keeps the two names apart: "DE" with "LUCA ROSSI" and "DE LUCA" with "ROSSI"
// would otherwise share one key. Blanks around the names and capitals make no difference.
QString nameKey(const QString& surname, const QString& firstName) {
    return surname.trimmed().toUpper() + QLatin1Char('\n') + firstName.trimmed().toUpper();
}

// The unit of a save: the customer file first (new customers), the card and booking files attached.
struct SaveUnit {
    // The till database is the main one here, so statements in this unit must reach the other two
    // through the "sto" and "pren" prefixes.
    platform::UnitOfWork uow{DbPuntoCassa, {{&DbStoricoCassa, "sto"}, {&dbPrenotazioni, "pren"}}};
    std::map<QString, qint32> named;  // customers found or made in this unit, by surname and first name

    // Asks customerCodeInUnit once per name and remembers the answer, so a guest who is both the
    // booking's customer and an occupant gets one code. The billing name is not part of the key:
    // the first call for a name decides it.
    qint32 customer(const QString& billing, const QString& surname, const QString& firstName) {
        const QString key = nameKey(surname, firstName);
        if (auto it = named.find(key); it != named.end()) return it->second;
        DatiNuovoCliente d;
        d.nome = billing;
        d.cognome = surname;
        d.nomeProprio = firstName;
        const qint32 code = customerCodeInUnit(uow, d);
        named[key] = code;
        return code;
    }
};

// The first product whose description holds the deposit keyword; nullptr when none.
const RecordProdottoRam* depositProduct() {
    // The service article of its keyword; on a site an older build filled, one named with the station's word.
    if (const int index = serviceArticleIndex(QString(words::kAcconto)); index > 0) return &ProdottiRam()[static_cast<size_t>(index)];
    // Reached when no service article carries the keyword. An empty word has to stop here, because
    // every description contains the empty string and the first product would match.
    const QString word = parolaChiave(words::kAcconto);
    if (word.isEmpty()) return nullptr;
    // The search of every product's description kept while the table's descriptions and codes
    // stay as they were (each booking searched them all).
    static struct {
        const ProductTable* table = nullptr;
        quint64 version = 0;
        QString word;
        size_t index = 0;  // 0: none
    } found;
    const ProductTable& products = ProdottiRam();
    const std::vector<RecordProdottoRam>& rows = products.rows();
    // The kept result holds only for the same table, table version and search word; a change in
    // one of them searches again. A search that found nothing is kept too, as index 0.
    if (found.table != &products || found.version != products.version() || found.word != word) {
        found = {&products, products.version(), word, 0};
        // Row 0 is skipped because index 0 stands for "none" in the kept result.
        for (size_t i = 1; i < rows.size() && !found.index; ++i)
            if (rows[i].Cod != 0 && rows[i].Descrizione.contains(word, Qt::CaseInsensitive)) found.index = i;
    }
    return found.index && found.index < rows.size() ? &rows[found.index] : nullptr;
}

// A booking without an option is stored with 1 January 2001, not NULL, so code that reads
// DataOpzione has to take that date as no option.
QVariant optionDate(const BookingDraft& d) { return day(d.optionDate.value_or(QDate(2001, 1, 1))); }

// A further room of a new booking: its own code and card, no deposit, no unit yet. The room chosen
// is the first row's: named on the copies too, it would be booked several times over one period.
qint32 writeCopy(SaveUnit& s, const BookingDraft& d, qint32 customer, qint32 agency, qint32 service, const QString& roomType) {
    // The code comes before the card, since the card is found and stored by its booking's code.
    // Passing a zero deposit keeps the deposit movement on the first room's card only.
    const qint32 code = nextBookingCode(s.uow, QStringLiteral("pren"));
    const qint32 card = AggiornaSchedaClientePrenotato(s.uow, d, customer, code, platform::Currency(), roomType);
    s.uow.exec(QStringLiteral("INSERT INTO pren.SituazioneServizi (CodPrenotazione, IdCliente, IdScheda, DataAvvenutaPrenotazione, "
                              "ConfermaPrenotazione, IdOperatore, IdGruppoRiferimento, IdServizioGruppo, IdServizio, IdStato, IdAgenzia, "
                              "NumPersone, RifAgenzia, TRATTAMENTO, ACCONTO, Importo, Telefono, TipoPrenotazione, ModalitàPagamento, "
                              "DataInizioPeriodo, DataFinePeriodo, Note, DataOpzione) "
                              "VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, 0, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {code, customer, card, day(d.bookedOn.isValid() ? d.bookedOn : platform::now().date()), d.confirmed,
                station().CodiceOperatore, service, agency, d.persons, d.agencyReference, d.board,
                d.nightPrice.value_or(platform::Currency()).toDouble(), d.telephone, words::kIndividuale, d.paymentMode,
                day(d.from), day(d.to), d.notes, optionDate(d)});
    return code;
}

// A blank name means no agency and gives 0. An unknown name is added within the caller's unit, so
// the new agency is kept only if the booking is committed too.
qint32 agencyId(SaveUnit& s, const QString& name) {
    if (name.trimmed().isEmpty()) return 0;
    // The column's own comparison ignores the capitals, accented letters too (UPPER does not).
    const QVariant found = s.uow.scalar(
        QStringLiteral("SELECT IDAgenzia FROM pren.ElencoAgenzie WHERE NomeAgenzia = ? ORDER BY ID LIMIT 1"), {name});
    if (found.isValid()) return found.toInt();
    const qint32 id = static_cast<qint32>(platform::nextKey(s.uow, QStringLiteral("pren.ElencoAgenzie"), QStringLiteral("IDAgenzia")));
    s.uow.exec(QStringLiteral("INSERT INTO pren.ElencoAgenzie (IDAgenzia, NomeAgenzia) VALUES (?, ?)"), {id, name});
    return id;
}

// Writes the first room with the deposit and the chosen unit, then the further rooms as copies
// without either. The agency is settled once and its id shared by all the rows.
void writeNew(SaveUnit& s, BookingDraft& d, qint32 service, const QString& roomType) {
    const qint32 agency = agencyId(s, d.agency);
    const qint32 code = nextBookingCode(s.uow, QStringLiteral("pren"));
    const platform::Currency deposit = d.deposit.value_or(platform::Currency());
    const qint32 card = AggiornaSchedaClientePrenotato(s.uow, d, d.customer, code, deposit, roomType);
    // The values are bound by position, so they must follow the column list exactly; the two group
    // columns are written as literal zeros and have no value in the list.
    s.uow.exec(QStringLiteral("INSERT INTO pren.SituazioneServizi (CodPrenotazione, IdCliente, IdScheda, DataAvvenutaPrenotazione, "
                              "ConfermaPrenotazione, IdOperatore, IdGruppoRiferimento, IdServizioGruppo, IdServizio, IdStato, IdAgenzia, "
                              "NumPersone, NumBambini, NumInfanti, RifAgenzia, TRATTAMENTO, ACCONTO, ValutaAcconto, Importo, ValutaImporto, "
                              "DataInizioPeriodo, DataFinePeriodo, Telefono, TipoPrenotazione, ModalitàPagamento, Note, DataOpzione) "
                              "VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {code, d.customer, card, day(platform::now().date()), d.confirmed, station().CodiceOperatore, service, d.room, agency,
                d.persons, d.children, d.infants, d.agencyReference, d.board, deposit.toDouble(), d.depositCurrency,
                d.nightPrice.value_or(platform::Currency()).toDouble(), d.priceCurrency, day(d.from), day(d.to), d.telephone,
                words::kIndividuale, d.paymentMode, d.notes, optionDate(d)});
    // The draft keeps the first room's code, which writeOccupants then uses, so the occupants
    // belong to that room alone.
    d.code = code;
    // Counts from 1 because the first room is already written: with rooms at 3, two copies follow.
    for (int i = 1; i < d.rooms; ++i) writeCopy(s, d, d.customer, agency, service, roomType);
}

// A change: the row rewritten, its card, and the room charges brought in line with a new price
// or a new number of nights.
// The occupants who arrive or leave with the stay follow a change of its period; a guest with
// dates of their own keeps them.
void movePeriodOfOccupants(BookingDraft& d, const QDate& oldFrom, const QDate& oldTo) {
    // An unreadable text or an invalid old date never counts as the same day, so such an
    // occupant's dates stay as they are.
    const auto sameDay = [](const QString& text, const QDate& day) {
        const QVariant v = dayOrNull(text);
        return day.isValid() && v.isValid() && v.toDateTime().date() == day;
    };
    // When a stay of 10 to 14 June moves to 11 to 15 June, a guest listed from the 10th to the
    // 14th moves with it, while one arriving on the 12th keeps that arrival. Each end is tested by
    // itself, so a guest may follow only one of them.
    for (Occupant& o : d.occupants) {
        if (oldFrom != d.from && sameDay(o.checkIn, oldFrom)) o.checkIn = regionalShortDate(d.from);
        if (oldTo != d.to && sameDay(o.checkOut, oldTo)) o.checkOut = regionalShortDate(d.to);
    }
}

// Returns false when no row has the booking's code; storeBooking then leaves without committing.
// The new dates of the occupants are only changed in the draft here, and writeOccupants stores
// them afterwards.
bool writeChange(SaveUnit& s, BookingDraft& d, qint32 service, const QString& roomType) {
    QDate oldFrom, oldTo;
    {
        // The old period has to be read before the UPDATE below replaces it, as it is what shows
        // which occupants follow the stay.
        QSqlQuery q = s.uow.query(QStringLiteral("SELECT DataInizioPeriodo, DataFinePeriodo FROM pren.SituazioneServizi "
                                                 "WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1"),
                                  {d.code});
        if (!q.next()) return false;
        oldFrom = platform::dateTimeValue(q.value(0)).date();
        oldTo = platform::dateTimeValue(q.value(1)).date();
    }
    movePeriodOfOccupants(d, oldFrom, oldTo);
    const platform::Currency deposit = d.deposit.value_or(platform::Currency());
    const qint32 card = AggiornaSchedaClientePrenotato(s.uow, d, d.customer, d.code, deposit, roomType);
    s.uow.exec(QStringLiteral("UPDATE pren.SituazioneServizi SET IdScheda = ?, IdServizio = ?, DataInizioPeriodo = ?, DataFinePeriodo = ?, "
                              "IdStato = ?, DataOpzione = ?, IdCliente = ?, NumPersone = ?, NumBambini = ?, NumInfanti = ?, RifAgenzia = ?, "
                              "TRATTAMENTO = ?, ACCONTO = ?, ValutaAcconto = ?, Importo = ?, ValutaImporto = ?, Telefono = ?, Note = ?, "
                              "ConfermaPrenotazione = ?, ModalitàPagamento = ? WHERE CodPrenotazione = ?"),
               {card, service, day(d.from), day(d.to), d.room, optionDate(d), d.customer, d.persons, d.children, d.infants,
                d.agencyReference, d.board, deposit.toDouble(), d.depositCurrency, d.nightPrice.value_or(platform::Currency()).toDouble(),
                d.priceCurrency, d.telephone, d.notes, d.confirmed, d.paymentMode, d.code});
    // Compares with the nights the form showed when it was opened: 3 then and 4 now means the
    // charges are rewritten even if no price changed.
    const bool nightsChanged = d.nights() != d.nightsAsOpened;
    const QString code = QString::number(d.code);
    // A missing price is charged as zero. The amount is passed as display text, and the charge is
    // addressed by booking and customer together.
    const auto charge = [&](qint32 customer, const std::optional<platform::Currency>& price) {
        changeRoomCharge(s.uow, QStringLiteral("pren"), code, QString::number(customer),
                         amountDisplay(price.value_or(platform::Currency())), day(d.from), day(d.to), QStringLiteral("sto"));
    };
    // Per person, each occupant's own charge is rewritten, and only if that price or the nights
    // changed. Otherwise a single charge under the booking's customer carries the price.
    if (perPersonPricing()) {
        for (const Occupant& o : d.occupants)
            if (o.nightPrice != o.oldPrice || nightsChanged) charge(o.customer, o.nightPrice);
    } else if (d.nightPrice != d.oldNightPrice || nightsChanged) {
        charge(d.customer, d.nightPrice);
    }
    return true;
}

// Needs d.code and d.customer settled, so it runs after writeNew or writeChange. Customer codes
// and new ids are written into the draft as well, for the caller to take over once the unit is
// committed.
void writeOccupants(SaveUnit& s, BookingDraft& d) {
    for (Occupant& o : d.occupants) {
        // A line of no customer with no names stays no one's; the guest's line is the booking's customer.
        const bool named = !o.surname.trimmed().isEmpty() || !o.firstName.trimmed().isEmpty();
        if (o.customer == 0 && named) o.customer = s.customer(QString(), o.surname, o.firstName);
        else if (o.customer == 0 && o.guest) o.customer = d.customer;
        // Both statements below share these values: the UPDATE takes the id after them for its
        // WHERE, the INSERT takes it before them as its first column. A change to the order here
        // must be made in both.
        const QVariantList values{o.customer, d.code, d.room, o.name, o.board, o.payment,
                                  o.nightPrice.value_or(platform::Currency()).toDouble(), o.currency, o.deposit.toDouble(),
                                  dayOrNull(o.checkIn), dayOrNull(o.checkOut)};
        // An id alone does not prove that the row still exists. If it has gone, the occupant is
        // inserted again under a new id instead of an UPDATE that would touch nothing.
        const bool stored = o.id != 0 &&
                            s.uow.scalar(QStringLiteral("SELECT 1 FROM pren.Alloggiati WHERE IdAlloggiato = ?"), {o.id}).isValid();
        if (stored) {
            QVariantList params = values;
            params << o.id;
            s.uow.exec(QStringLiteral("UPDATE pren.Alloggiati SET IdCliente = ?, IdPrenotazione = ?, IdStato = ?, Descrizione = ?, "
                                      "TipoServizio = ?, TipoPagamenti = ?, PrezzoNotte = ?, VALUTA = ?, ACCONTO = ?, CheckIn = ?, "
                                      "CheckOut = ? WHERE IdAlloggiato = ?"),
                       params);
            continue;
        }
        o.id = static_cast<qint32>(platform::nextKey(s.uow, QStringLiteral("pren.Alloggiati"), QStringLiteral("IdAlloggiato")));
        QVariantList params{o.id};
        params << values;
        s.uow.exec(QStringLiteral("INSERT INTO pren.Alloggiati (IdAlloggiato, IdCliente, IdPrenotazione, IdStato, Descrizione, TipoServizio, "
                                  "TipoPagamenti, PrezzoNotte, VALUTA, ACCONTO, CheckIn, CheckOut) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   params);
    }
}

void refuse(const QString& text, int style, const QString& title = kTitle) { NewMsgBox(text, style, title); }

// What the stay's documents already deducted of a stored booking's deposit: the deposit may not
// go below it (the guest paid it, and the documents asked that much less).
platform::Currency depositDeducted(const BookingDraft& d) {
    // Only a stored booking being changed can have documents against its deposit; for a new one
    // the lower limit is zero and no database is opened.
    if (d.mode != QLatin1String("MODGEN") || d.code == 0) return platform::Currency();
    platform::Currency deducted;
    runStep(kObject, QStringLiteral("VerificaDati"), [&] {
        platform::UnitOfWork uow(dbPrenotazioni);
        // This unit opens the booking database itself, so its tables are under "main" and not
        // under the "pren" alias that the save uses.
        deducted = stayDepositDeducted(uow, QStringLiteral("main"), d.code);
    });
    return deducted;
}

}  // namespace

// The customer of an occupant by name, made one when none has the name. Blank names bind none: they
// would find whichever customer has no name of a person, a firm's card.
qint32 occupantCustomer(const QString& surname, const QString& firstName) {
    // Returns 0 for blank names and also when no customer could be made, so callers must treat 0
    // as "no customer".
    if (surname.trimmed().isEmpty() && firstName.trimmed().isEmpty()) return 0;
    // The look-up takes variables rather than the constant parameters, so the names are copied
    // first and the same copies go on to the creation.
    QString billing, last = surname, first = firstName;
    int index = CercaNomeClienteRam(billing, last, first);
    if (index <= 0) index = CreaNuovoCliente(billing, last, first);
    return index > 0 ? ClientiRam()[static_cast<size_t>(index)].CodiceCliente : 0;
}

// Fills in what the form left open, before any check is made. The steps run separately through
// runStep, each with its own starting values, and the guest is added first so that the later count
// of persons finds at least one occupant.
void completeDraft(BookingDraft& d) {
    const QString proc = QStringLiteral("cmdConferma_Click");
    if (d.occupants.empty()) {
        // The guest of the booking's fields as its only occupant, found among the customers or
        // made one now (it stays one whatever the checks then say).
        Occupant o;
        o.name = occupantName(d.surname, d.firstName);
        o.board = d.board;
        o.payment = d.paymentMode;
        o.nightPrice = d.nightPrice;
        o.currency = d.depositCurrency;
        o.checkIn = regionalShortDate(d.from);
        o.checkOut = regionalShortDate(d.to);
        o.surname = d.surname;
        o.firstName = d.firstName;
        o.guest = true;
        runStep(kObject, proc, [&] { o.customer = occupantCustomer(d.surname, d.firstName); });
        d.occupants.push_back(o);
    }
    runStep(kObject, proc, [&] {
        // The unit is always worked out again from the room label: the number read from the form
        // is dropped, and an empty or unknown label leaves 0, no unit.
        d.room = 0;
        if (d.roomLabel.isEmpty()) return;
        const QVariant unit = dbPrenotazioni.scalar(
            QStringLiteral("SELECT NumAppartamento FROM Servizi WHERE NomeServizio = ? ORDER BY ID LIMIT 1"), {d.roomLabel});
        d.room = unit.isValid() ? unit.toInt() : 0;
    });
    runStep(kObject, proc, [&] {
        QString billing;
        // A customer code already given is only confirmed, while 0 is looked up by name. A code
        // that is not found falls back to 0, and storeBooking then finds or makes the customer
        // from the names.
        const int index = d.customer == 0 ? CercaNomeClienteRam(billing, d.surname, d.firstName) : CercaCodClienteRam(d.customer);
        d.customer = index > 0 ? ClientiRam()[static_cast<size_t>(index)].CodiceCliente : 0;
    });
    if (d.billingName.trimmed().isEmpty()) d.billingName = d.surname + QLatin1Char(' ') + d.firstName;
}

// Checks the draft and also fills defaults into it, so the order matters: a refusal keeps whatever
// was filled in before it, and SalvaPrenotazione leaves that in the caller's draft. The first
// failed check shows its message and ends the run.
bool VerificaDati(BookingDraft& d) {
    const auto fail = [](const QString& text) {
        refuse(text, 64);
        return false;
    };
    // A booking through an agency may lack a guest's name, and the agency's name takes the place
    // of each missing part. Without an agency both names are required and the agency reference is
    // dropped.
    if (!d.agency.isEmpty()) {
        if (d.surname.isEmpty()) d.surname = d.agency;
        if (d.firstName.isEmpty()) d.firstName = d.agency;
    } else {
        if (d.surname.isEmpty() || d.firstName.isEmpty()) return fail(QStringLiteral("Inserire correttamente il nominativo"));
        d.agencyReference.clear();
    }
    // The question is put only for a new booking whose period overlaps another; the answer "7"
    // ends the save. Going on does not settle the matter, since storeBooking tests the unit again
    // and can still refuse it.
    if (d.mode == QLatin1String("NUOVO") && ControlloPrenotato(QString::number(d.room), d.from, d.to) &&
        NewMsgBox(QStringLiteral("L'appartamento selezionato risulta già prenotato per il periodo scelto - Vuoi proseguire "
                                 "comunque con la registrazione?"),
                  292, kTitle) == QLatin1String("7"))
        return false;
    // Set only after the name and overlap checks, so a refusal by those leaves the count texts on
    // the window untouched when putDraftBack runs.
    d.defaultsGiven = true;
    if (!d.deposit) d.deposit = platform::Currency();
    // Both sides are compared in the house currency. With 100 already deducted, a deposit of 80 is
    // refused and one of exactly 100 is accepted.
    if (const platform::Currency deducted = depositDeducted(d); inHouseCurrency(*d.deposit, d.depositCurrency) < deducted)
        return fail(translatePiece(QStringLiteral("L'acconto è già stato scalato da un documento: non può essere inferiore a ")) +
                    amountDisplay(deducted) + QLatin1Char(' ') + houseCurrency());
    // A price typed as "abc" becomes zero with the text "0", which the check below refuses. An
    // empty text stays empty, and the check then looks at the amount instead.
    if (!d.nightPrice) {
        d.nightPrice = platform::Currency();
        if (!d.nightPriceText.isEmpty()) d.nightPriceText = QStringLiteral("0");
    }
    if (d.telephone.isEmpty()) d.telephone = QStringLiteral("-");
    // Per person, every occupant needs a price that is a number, though zero is accepted.
    // Otherwise the booking's own price counts: an imported draft with no typed text and a price
    // of 45 passes, and the same draft at zero does not.
    if (perPersonPricing()) {
        for (const Occupant& o : d.occupants)
            if (!o.nightPrice) return fail(QStringLiteral("Importo non valido"));
    } else if (d.nightPriceText.isEmpty() ? *d.nightPrice == platform::Currency() : d.nightPriceText == QLatin1String("0")) {
        // The typed text "0" (what no price became) is no price; a price written 0,00 is one.
        return fail(QStringLiteral("Importo non valido"));
    }
    // Two persons, one child and no infants need exactly three occupants. The guest that
    // completeDraft adds to an empty list satisfies a booking for one person.
    if (d.persons + d.children + d.infants != static_cast<int>(d.occupants.size()))
        return fail(QStringLiteral("Inserire correttamente il numero di persone"));
    if (d.notes.isEmpty()) d.notes = QStringLiteral("-");
    // Arrival on the booking day itself is allowed. Together with the two checks below, a draft
    // that passes has at least one night.
    if (d.from < d.bookedOn) return fail(QStringLiteral("Data Periodo precedente data prenotazione.Controllare"));
    if (d.from > d.to) return fail(QStringLiteral("Data Inizio Periodo successiva a quella di fine periodo.Controllare"));
    if (d.from == d.to) return fail(QStringLiteral("Periodo selezionato di zero giorni.Controllare"));
    return true;
}

// Finds or makes the card of a booking, recognised by the booking code kept as text in
// NumFatturaDir, and brings its deposit movement into line. It works inside the caller's unit and
// commits nothing itself. The returned card code goes into the booking's row, so it is called
// before that row is written.
qint32 AggiornaSchedaClientePrenotato(platform::UnitOfWork& uow, const BookingDraft& d, qint32 customer, qint32 booking,
                                      platform::Currency deposit, const QString& roomType) {
    const QString number = QString::number(booking);
    QVariant card = uow.scalar(QStringLiteral("SELECT codice FROM sto.SchedaCliente WHERE NumFatturaDir = ? ORDER BY ID LIMIT 1"), {number});
    // Shared by both statements below: the UPDATE takes the card's code after these fields, the
    // INSERT before them, so their order must suit both.
    const QVariantList fields{customer, day(d.bookedOn.isValid() ? d.bookedOn : platform::now().date()), number, deposit.toDouble(),
                              day(d.from), day(d.to), d.notes, d.agencyBookingNumber};
    if (card.isValid()) {
        QVariantList params = fields;
        params << card;
        // Rewriting an existing card also sets its second deposit, discount, invoice and privacy
        // fields back to 0.
        uow.exec(QStringLiteral("UPDATE sto.SchedaCliente SET CodCliente = ?, DataScheda = ?, NumFatturaDir = ?, ACCONTO = ?, Acconto2 = 0, "
                                "Sconto = 0, EmissioneFattura = 0, Privacy = 0, DataAvvioLavori = ?, DataConsegna = ?, NoteScheda = ?, "
                                "NumPraticaFin = ? WHERE codice = ?"),
                 params);
    } else {
        // A new card's dossiers stand open, none in use, as the till's and the account's.
        card = platform::nextKey(uow, QStringLiteral("sto.SchedaCliente"), QStringLiteral("codice"));
        QVariantList params{card};
        params << fields;
        uow.exec(QStringLiteral("INSERT INTO sto.SchedaCliente (codice, CodCliente, DataScheda, NumFatturaDir, ACCONTO, Acconto2, Sconto, "
                                "EmissioneFattura, Privacy, DataAvvioLavori, DataConsegna, NoteScheda, NumPraticaFin, ChiusaPraticaDir, "
                                "ChiusaPraticaFin, ChiusaPraticaAsl) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?, 0, 0, 0)"),
                 params);
    }
    const qint32 code = card.toInt();
    if (deposit > platform::Currency()) {
        const RecordProdottoRam* product = depositProduct();
        if (!product) return code;  // no deposit product: the card stands, its balance as it was
        // The card keeps one deposit movement, found by card and article, which is updated if it
        // exists. Saving the same booking twice therefore does not deduct the deposit twice.
        const QVariant move = uow.scalar(
            QStringLiteral("SELECT ID FROM sto.MovimentiCliente WHERE CodScheda = ? AND CodArticolo = ? ORDER BY ID LIMIT 1"),
            {code, product->Cod});
        // The deposit is stored negative because it reduces what the card owes: a deposit of 50
        // becomes a Valore of -50, rounded to two decimals.
        const QVariantList values{code, customer, product->Cod, product->CodReparto, (-deposit).rounded(2).toDouble(),
                                  day(platform::now().date())};
        if (move.isValid()) {
            QVariantList params = values;
            params << move;
            uow.exec(QStringLiteral("UPDATE sto.MovimentiCliente SET CodScheda = ?, CodCliente = ?, CodArticolo = ?, CodReparto = ?, "
                                    "Valore = ?, NroScontrino = 0, Data = ?, Qta = 1, Matricola = '' WHERE ID = ?"),
                     params);
        } else {
            QVariantList params{platform::nextKey(uow, QStringLiteral("sto.MovimentiCliente"), QStringLiteral("IdMovimento"))};
            params << values;
            uow.exec(QStringLiteral("INSERT INTO sto.MovimentiCliente (IdMovimento, CodScheda, CodCliente, CodArticolo, CodReparto, Valore, "
                                    "NroScontrino, Data, Qta, Matricola) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 1, '')"),
                     params);
        }
        // The card's movement is in the history database; this records the same deposit, positive
        // this time, among the booking's own movements in the booking database.
        writeBookingMovement(uow, QStringLiteral("pren"), booking, customer, words::kAcconto, deposit, 1, QString(),
                             QString(), roomType, QString(), 1);
    } else if (const RecordProdottoRam* product = depositProduct()) {
        // A deposit taken off the booking: the card no longer counts it, nor do its documents.
        uow.exec(QStringLiteral("DELETE FROM sto.MovimentiCliente WHERE CodScheda = ? AND CodArticolo = ? AND COALESCE(Matricola, '') = ''"), {code, product->Cod});
        // Runs only when a deposit article exists, the same condition under which a deposit is
        // recorded above, so the card and the booking are cleared together.
        removeBookingDeposit(uow, QStringLiteral("pren"), booking);
    }
    // The sum of the card's amounts (each movement's Valore is its line's total: the nights charged
    // since were counted as many times as they are nights).
    refreshCardBalance(uow, QStringLiteral("sto"), code);
    return code;
}

// Writes the booking in one unit of work and reports how it ended. The mode must be "NUOVO" or
// "MODGEN"; any other stores nothing. The checks of VerificaDati are not repeated here, so the
// draft should have passed them.
StoreOutcome storeBooking(BookingDraft& d) {
    const QString proc = QStringLiteral("SalvaPrenotazioneSingola");
    const bool isNew = d.mode == QLatin1String("NUOVO");
    if (!isNew && d.mode != QLatin1String("MODGEN")) return StoreOutcome::NotStored;
    // Look-ups on the booking file's own connection come before the unit holds it.
    const qint32 service = TrovaCodiceServizio(d.roomType);
    // A room type that is not found is passed on as a single blank with service 0, and the booking
    // is still stored.
    const QString roomType = service != 0 ? TrovaNomeServizio(service) : QStringLiteral(" ");
    StoreOutcome outcome = StoreOutcome::NotStored;
    // The unit works on a copy, so a save that fails part way leaves no codes or occupant ids in
    // the caller's draft for records that were never committed.
    BookingDraft written = d;
    runStep(kObject, proc, [&] {
        SaveUnit s;
        // Tested inside the unit that goes on to write the booking. A change passes its own code
        // so that it does not clash with its own row; a new booking passes 0, as it has none.
        if (roomTakenInUnit(s.uow, QStringLiteral("pren"), written.room, written.from, written.to, isNew ? 0 : written.code)) {
            outcome = StoreOutcome::UnitTaken;
            return;
        }
        // The customer must have a code before the booking, its card and its charges are written,
        // because all of them store it.
        if (written.customer == 0) written.customer = s.customer(written.billingName, written.surname, written.firstName);
        if (isNew) {
            writeNew(s, written, service, roomType);
        } else if (!writeChange(s, written, service, roomType)) {
            return;
        }
        // Comes after the booking row, since a new booking gets the code that its occupants refer
        // to only in writeNew.
        writeOccupants(s, written);
        s.uow.commit();
        // Set after the commit, so a commit that throws leaves the outcome at NotStored.
        outcome = StoreOutcome::Stored;
    });
    if (outcome == StoreOutcome::Stored) d = written;
    return outcome;
}

// The whole save as the form and the import use it. The draft is changed even when the result is
// false, so the caller can show the completed fields again; codes and ids from the store appear in
// it only on success.
bool SalvaPrenotazione(BookingDraft& d) {
    completeDraft(d);
    if (!VerificaDati(d)) {
        // The entry keeps what the completions and checks filled in, the guest added as its
        // occupant included.
        showFlashNotice(QStringLiteral("Operazione non effettuata..."));
        return false;
    }
    const bool isNew = d.mode == QLatin1String("NUOVO");
    // A taken unit gets a message box of its own and then the general failure notice; a booking
    // that was not stored gets the notice alone.
    switch (storeBooking(d)) {
    case StoreOutcome::Stored:
        showFlashNotice(isNew ? QStringLiteral("Inserimento effettuato con successo") : QStringLiteral("Modifiche effettuate..."));
        return true;
    case StoreOutcome::UnitTaken: refuse(QStringLiteral("Appartamento già prenotato!"), 0, QString()); break;
    case StoreOutcome::NotStored: break;
    }
    showFlashNotice(QStringLiteral("Operazione non effettuata..."));
    return false;
}

// Deletes a booking with its occupants, charges, movements and card in one unit. Code 0 or a code
// without a row gives NoBooking, and nothing is deleted.
DeleteOutcome deleteBooking(qint32 booking) {
    if (booking == 0) return DeleteOutcome::NoBooking;
    DeleteOutcome outcome = DeleteOutcome::NoBooking;
    runStep(kObject, QStringLiteral("CmdElimina_Click"), [&] {
        platform::UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, "sto"}});
        QVariant card;
        {
            // The card's code is taken from the booking's row, so it has to be read before that
            // row is deleted. If several rows share the code, the first by ID decides the card.
            QSqlQuery q = uow.query(QStringLiteral("SELECT IdScheda FROM SituazioneServizi WHERE CodPrenotazione = ? ORDER BY ID"),
                                    {booking});
            if (!q.next()) return;
            card = q.value(0);
        }
        uow.exec(QStringLiteral("DELETE FROM Alloggiati WHERE IdPrenotazione = ?"), {booking});
        uow.exec(QStringLiteral("DELETE FROM MovimentiClienteHotel WHERE CodPrenotazione = ?"), {booking});
        uow.exec(QStringLiteral("DELETE FROM SituazioneServizi WHERE CodPrenotazione = ?"), {booking});
        uow.exec(QStringLiteral("DELETE FROM StoricoMovimentiHotel WHERE IdPrenotazione = ?"), {booking});
        uow.exec(QStringLiteral("DELETE FROM StoricoMovimenti WHERE IdPrenotazione = ?"), {booking});
        // The booking's own card only: the one its row names and that names the booking back.
        const QVariant own = uow.scalar(QStringLiteral("SELECT codice FROM sto.SchedaCliente WHERE codice = ? AND NumFatturaDir = ?"),
                                        {card.toInt(), QString::number(booking)});
        // Booking 40 whose row names card 12 loses that card only if the card's NumFatturaDir is
        // "40". A card that names another booking, or a row without a card, is left alone along
        // with its movements.
        if (card.toInt() != 0 && own.isValid()) {
            uow.exec(QStringLiteral("DELETE FROM sto.SchedaCliente WHERE codice = ?"), {card.toInt()});
            uow.exec(QStringLiteral("DELETE FROM sto.MovimentiCliente WHERE CodScheda = ?"), {card.toInt()});
        }
        uow.commit();
        // Reported as deleted only once the commit has returned; a failure before that leaves
        // NoBooking as the outcome.
        outcome = DeleteOutcome::Deleted;
    });
    return outcome;
}

}  // namespace bookingentry
