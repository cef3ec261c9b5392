/*
 * Fills the window that roomBillWindow() hands out and shows it modally, for a booking, one of its
 * guests, or a single posting. Both routines load the window, read the booking's lowest-ID row
 * once into a BookingRow, and copy its columns in separate steps, so a failure in one step does
 * not stop the later ones. LanciaConto leaves the charge lists to the window's own loader, while
 * LanciaContoAutomatico builds the rows itself from one posting. The lookups at the end find a
 * booking's account card by its code as text, singly or for a batch.
 */
#include "hotel/roombill.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "hotel/charges.h"
#include "hotel/hotellookups.h"
#include "hotel/hotelroles.h"
#include "hotel/occupants.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "warehouse/warehouses.h"

#include <QSqlQuery>

namespace {

// Object name passed to runStep and storedText for the steps below; CercaCodPrenotazioneCliente
// gives TracciaErrore its own spelling, "Global hotel".
const QString kObject = QStringLiteral("Glob hotel");

// Columns stay raw QVariants so that a Null is still recognisable when setField or setDeposit
// looks at it. found turns true only after a row was fetched, so false stands for a missing row as
// well as a failed reading.
struct BookingRow {
    bool found = false;
    QVariant room, customer, deposit, depositCurrency, made, checkIn, checkOut, payment;
};

// The booking's first row; none when it has no row or cannot be read (logged).
BookingRow readBooking(const QString& booking, const QString& procedure) {
    BookingRow b;
    runStep(kObject, procedure, [&] {
        // hotelCode runs inside the step, so a code that is no number ends the step and leaves
        // found false.
        const qint64 code = hotelCode(booking);
        // A booking may have several rows; the lowest ID stands for all of them. The value(n)
        // positions below follow the order of this column list, so a column added in the middle
        // shifts them.
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT IdStato, IdCliente, ACCONTO, ValutaAcconto, DataAvvenutaPrenotazione, DataInizioPeriodo, "
                           "DataFinePeriodo, ModalitàPagamento FROM SituazioneServizi WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1"),
            {code});
        // Leaves only the lambda: readBooking still returns b, with found false.
        if (!q.next()) return;
        b.found = true;
        b.room = q.value(0);
        b.customer = q.value(1);
        b.deposit = q.value(2);
        b.depositCurrency = q.value(3);
        b.made = q.value(4);
        b.checkIn = q.value(5);
        b.checkOut = q.value(6);
        b.payment = q.value(7);
    });
    return b;
}

QString plainText(const QVariant& v) { return v.toString(); }
QString wholeNumber(const QVariant& v) { return QString::number(v.toLongLong()); }

// Each field from its own column: an empty (Null) column leaves its field as it was and logs one
// line; every other field is still filled.
void setField(QString& field, const QVariant& v, const std::function<QString(const QVariant&)>& text, const QString& procedure) {
    if (const std::optional<QString> t = storedText(v, text, kObject, procedure)) field = *t;
}

// The deposit as money, as stored; a Null deposit leaves it as it was (txtAcconto's field logs it).
void setDeposit(RoomBillWindow& w, const BookingRow& b) {
    if (!b.deposit.isNull()) w.deposit = centsFromStored(b.deposit);
}

// Null dates keep the field's earlier text because they go through setField. The payment mode does
// not: toString() turns a Null into an empty string, which paymentFormText receives, so that field
// is overwritten in either case.
void fillDates(RoomBillWindow& w, const BookingRow& b, const QString& procedure) {
    setField(w.txtDataPrenotazione, b.made, hotelDateText, procedure);
    setField(w.txtCheckIn, b.checkIn, hotelDateText, procedure);
    setField(w.txtCheckOut, b.checkOut, hotelDateText, procedure);
    // A payment mode left empty is shown empty.
    runStep(kObject, procedure, [&] { w.TxtFormaPagamento = paymentFormText(b.payment.toString()); });
}

}  // namespace

// Every step traps its own error and the routine goes on with the next; the window is shown
// whatever failed.
void LanciaConto(const QString& booking, qint32 customer, bool loadUnpaid, const QString& warehouse) {
    RoomBillWindow& w = roomBillWindow();
    const QString procedure = QStringLiteral("LanciaConto");
    const auto step = [&](const std::function<void()>& f) { runStep(kObject, procedure, f); };
    step([&] { w.load(); });
    // A code that is no number fails this step (logged), the guests left as they were.
    step([&] { CaricaOccupantiStanza(static_cast<qint32>(hotelCode(booking)), w.LstOccupanti, false); });
    const BookingRow b = readBooking(booking, procedure);
    // Without a booking row only the customer code and name come from the argument; the charge
    // lists and the warehouse below are still filled.
    if (!b.found) {
        step([&] {
            w.TxtCodCliente = QString::number(customer);
            w.cbRagione_Sociale.text = CercaCodCliente(customer);
        });
    } else {
        // Declared outside the steps because three later lines use it. It stays empty when the
        // room is Null or its lookup fails; otherwise room number 12 gives the keyword followed by
        // ": 12".
        QString label;
        if (const std::optional<QString> room = storedText(b.room, wholeNumber, kObject, procedure)) {
            step([&] {
                const QString number = CercaNumeroStanza(room->toInt());
                label = parolaChiave(QStringLiteral("Stanza")) + QStringLiteral(": ") + number;
                w.TxtCodStanza = *room;
                w.TxtStanza = number;
            });
        }
        step([&] { w.txtNumPrenotazione = booking; });
        step([&] { w.TxtNumPrenotazioneCliente = CercaCodPrenotazioneCliente(booking); });
        // Needs the guests loaded into LstOccupanti at the start. With two guests
        // cbRagione_Sociale gets three entries, the room label and both names, while
        // CmbClienteFattura gets just the two names; the same guest therefore sits one position
        // later in the first box.
        step([&] {
            w.cbRagione_Sociale.clear();
            w.CmbClienteFattura.clear();
            w.cbRagione_Sociale.add(label);
            for (const ListItem& guest : w.LstOccupanti.items()) {
                const QString name = CercaCodCliente(guest.cell(occupant::Customer).toInt());
                w.cbRagione_Sociale.add(name);
                w.CmbClienteFattura.add(name);
            }
            w.cbRagione_Sociale.text = label;
        });
        fillDates(w, b, procedure);
        // Comes after the box was rebuilt, since that step sets its text to the label. Customer 0
        // keeps the label for the booking as a whole, any other code puts that guest's name in its
        // place. If the name lookup fails, the label set above remains.
        step([&] {
            w.TxtCodCliente = QString::number(customer);
            w.cbRagione_Sociale.text = customer != 0 ? CercaCodCliente(customer) : label;
        });
    }
    // wholeStay changes only after the lists are loaded: it has its earlier value during
    // CaricaListeConto, and keeps it if that call fails.
    step([&] {
        w.CaricaListeConto(booking, customer, loadUnpaid ? QStringLiteral("Pag") : QStringLiteral("Ext"));
        w.wholeStay = loadUnpaid;
    });
    step([&] {
        w.txtNomeCentro = warehouse;
        w.TxtIdMagazzino = QString::number(CercaNomeMagazzino(warehouse));
    });
    if (!b.found) {
        // No booking row: no deposit.
        step([&] {
            w.txtAcconto = FormattaEuro(QString(), true);
            w.deposit.reset();
            w.TxtValutaAcconto.clear();
        });
    } else {
        setField(w.txtAcconto, b.deposit, [](const QVariant& v) { return FormattaEuro(regionalNumberText(v.toDouble()), true); }, procedure);
        setDeposit(w, b);
        setField(w.TxtValutaAcconto, b.depositCurrency, plainText, procedure);
    }
    w.showModal();
}

// The customer comes from the booking row here, not from the caller as in LanciaConto.
void LanciaContoAutomatico(const QString& booking, qint32 posting) {
    RoomBillWindow& w = roomBillWindow();
    const QString procedure = QStringLiteral("LanciaContoAutomatico");
    const auto step = [&](const std::function<void()>& f) { runStep(kObject, procedure, f); };
    step([&] {
        w.load();
        w.wholeStay = false;
    });
    const BookingRow b = readBooking(booking, procedure);
    if (b.found) {
        if (const std::optional<QString> customer = storedText(b.customer, wholeNumber, kObject, procedure)) {
            step([&] {
                // The booking's guest names the bill; a name in none of the box's entries showed an
                // empty box (and an empty name on its pre-bill).
                w.cbRagione_Sociale.text = CercaCodCliente(customer->toInt());
                if (!w.cbRagione_Sociale.list.contains(w.cbRagione_Sociale.text)) w.cbRagione_Sociale.add(w.cbRagione_Sociale.text);
                w.TxtCodCliente = *customer;
            });
        }
        if (const std::optional<QString> room = storedText(b.room, wholeNumber, kObject, procedure)) {
            step([&] {
                // The room as its label, as the bill opened from the booking shows it: the pre-bill and
                // the takings line print this box.
                w.TxtCodStanza = *room;
                w.TxtStanza = CercaNumeroStanza(room->toInt());
            });
        }
        step([&] { w.txtNumPrenotazione = booking; });
        fillDates(w, b, procedure);
        // The amount is left as plain regional number text, without the FormattaEuro pass that
        // LanciaConto applies.
        setField(w.txtAcconto, b.deposit, [](const QVariant& v) { return regionalNumberText(v.toDouble()); }, procedure);
        setDeposit(w, b);
        setField(w.TxtValutaAcconto, b.depositCurrency, plainText, procedure);
    } else {
        step([&] {
            w.txtAcconto.clear();
            w.deposit.reset();
            w.TxtValutaAcconto.clear();
        });
    }
    // Emptied in a step of its own, before the query: if reading the posting fails, the list is
    // empty and does not show lines of an earlier bill.
    step([&] { w.lstConto.clear(); });
    step([&] {
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT Data, Ora, CodArticolo, Qta, ImportoUnitario, Valore, TipoDoc, NumDoc, IdMovimentoHotel "
                           "FROM MovimentiClienteHotel WHERE IdStoricoMov = ? ORDER BY IdMovimentoHotel"),
            {posting});
        // A Null date or time becomes an empty cell, so the charge still gets its row.
        const auto cell = [&](const QVariant& v, const std::function<QString(const QVariant&)>& text) {
            return storedText(v, text, kObject, procedure).value_or(QString());
        };
        std::vector<ListItem> rows;
        while (q.next()) {
            ListItem row;
            row.Text = cell(q.value(0), hotelDateText);
            row.setSubItems(1, cell(q.value(1), [](const QVariant& v) {
                                return platform::dateTimeValue(v).time().toString(QStringLiteral("HH:mm:ss"));
                            }));
            row.setSubItems(2, ProdottiRam()[cercacampoprodotti(QString::number(q.value(2).toLongLong()), 1)].Descrizione);
            // A charge stored without a quantity logs one line and holds none.
            std::optional<Quantity> quantity;
            // storedText serves here only as the Null test and its log line; the text is thrown
            // away. An optional holding an empty string still counts as true, so a stored quantity
            // of 0 is kept as 0 and only a Null leaves quantity unset.
            if (storedText(q.value(3), [](const QVariant&) { return QString(); }, kObject, procedure))
                quantity = Quantity::fromDouble(q.value(3).toDouble());
            const auto cents = [](const QVariant& v) { return platform::Currency::fromDouble(halfEvenCents(v.toDouble())); };
            setRoomChargeFigures(row, quantity, cents(q.value(4)), cents(q.value(5)), true,
                                       static_cast<qint32>(q.value(8).toLongLong()));
            row.setSubItems(6, QStringLiteral("No"));
            row.setSubItems(7, QString());
            row.setSubItems(8, shownKind(q.value(6).toString()));
            row.setSubItems(9, q.value(7).toString());
            row.setSubItems(10, QStringLiteral("0"));
            row.setSubItems(11, QString::number(q.value(8).toLongLong()));
            rows.push_back(row);
        }
        // The rows are handed over only after the last one was read, so an error halfway leaves no
        // partial list.
        w.lstConto.setItems(std::move(rows));
    });
    w.showModal();
}

// A failed reading is logged and returns the same empty string as a missing card, so the caller
// cannot tell the two apart.
QString CercaCodPrenotazioneCliente(const QString& booking) {
    try {
        QSqlQuery q = DbStoricoCassa.query(
            QStringLiteral("SELECT NumPraticaFin FROM SchedaCliente WHERE NumFatturaDir = ? ORDER BY ID LIMIT 1"), {booking});
        if (q.next()) return q.value(0).toString();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Global hotel"), QStringLiteral("CercaCodPrenotazioneCliente"));
    }
    return QString();
}

QHash<qint32, QString> CercaCodPrenotazioneClienti(const std::vector<qint32>& bookings) {
    QHash<qint32, QString> out;
    // An empty IN () list is not standard SQL, so no query is sent for no bookings.
    if (bookings.empty()) return out;
    // The cards are found by the booking's code as text, as CercaCodPrenotazioneCliente asks.
    QStringList keys;
    // The literals are built from integers: codes 12 and 15 give '12','15'.
    for (qint32 b : bookings) keys << QLatin1Char('\'') + QString::number(b) + QLatin1Char('\'');
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT NumFatturaDir, NumPraticaFin FROM SchedaCliente WHERE NumFatturaDir IN (") +
                                       keys.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY ID"));
    QHash<QString, QString> byText;
    while (q.next()) {
        const QString key = q.value(0).toString();
        // QHash::insert would replace an earlier entry, so the first row by ID is kept, as in the
        // single lookup. If booking 12 has cards with ID 5 and 9, the number on card 5 is
        // returned.
        if (!byText.contains(key)) byText.insert(key, q.value(1).toString());
    }
    // A code without a card gets an empty string from value(); a code given twice ends up as one
    // entry.
    for (qint32 b : bookings) out.insert(b, byText.value(QString::number(b)));
    return out;
}
