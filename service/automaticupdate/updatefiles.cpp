/*
 * Carries out the two actions on the rows of a spreadsheet already read into a list model.
 * importBookings treats each row by itself: it creates the guests missing among the customers and
 * then saves one booking, so a bad row does not undo the others. removeLoadedDocuments works on
 * all rows as one unit across two databases, deleting loads and lowering the stock by the same
 * rows. The two read the same model with different column layouts.
 */
#include "service/automaticupdate/updatefiles.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "hotel/booking/bookingsession.h"
#include "hotel/planner/frmprenotazioni.h"
#include "masterdata/customers.h"
#include "masterdata/newcustomer.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

namespace automaticupdate {

namespace {

const QString kWindow = QStringLiteral("FrmAggiornamentoPrezzi");

// Text that is not a number counts as 0, and a fraction is cut off: 2.9 becomes 2.
int countOf(const QString& cell) {
    const QString t = cell.trimmed();
    return isRegionalNumber(t) ? static_cast<int>(readRegionalNumber(t)) : 0;
}

// The date of a cell in the station's short form; invalid when the cell holds none.
QDate dateOf(const QString& cell) {
    try {
        return readRegionalDate(cell.trimmed());
    } catch (const AppError&) {
        return QDate();
    }
}

// Only an index above 0 is a match, so element 0 is not taken for a customer. The answer 0 means
// the name is unknown, which importBookings uses to decide whether to create the customer.
qint32 customerCode(const QString& fullName) {
    QString name = fullName;
    const int i = CercaNomeClienteRam(name);
    return i > 0 ? ClientiRam()[size_t(i)].CodiceCliente : 0;
}

}  // namespace

// Each run of blanks is one gap, and the name is divided at the second gap if there is one: "AA
// BB" gives "AA" and "BB", "AA BB CC" gives "AA BB" and "CC". The name should come trimmed, since
// a trailing blank counts as a gap too.
GuestName splitGuestName(const QString& fullName) {
    std::vector<int> gaps;
    for (int i = 1; i < fullName.size(); ++i)
        if (fullName[i] == QLatin1Char(' ') && fullName[i - 1] != QLatin1Char(' ')) gaps.push_back(i);
    if (gaps.empty()) return {fullName.trimmed(), QString()};
    if (gaps.size() == 1) return {fullName.left(gaps[0]).trimmed(), fullName.mid(gaps[0] + 1).trimmed()};
    return {fullName.left(gaps[1]), fullName.mid(gaps[1] + 1)};
}

int importBookings(const ListModel& list) {
    constexpr int kGuestColumns[] = {6, 7, 8, 9, 10, 11};
    // Runs parallel to kGuestColumns: the guest in column 7 has the birth date in column 28.
    constexpr int kBirthColumns[] = {25, 28, 30, 32, 34, 36};
    const QString proc = QStringLiteral("CmdAggiornaPrenotazioni_Click");
    int stored = 0;
    const int rows = list.count();
    for (int r = 1; r <= rows; ++r) {
        const ListItem& row = list.item(r);
        const auto c = [&](int k) { return row.SubItems(k); };
        struct Guest {
            QString full;
            GuestName name;
        };
        std::vector<Guest> guests;
        for (int g = 0; g < 6; ++g) {
            const QString full = c(kGuestColumns[g]).trimmed();
            // The first empty name ends the guest list; names in later columns of the row are not
            // read.
            if (full.isEmpty()) break;
            guests.push_back({full, splitGuestName(full)});
            // The guest is already in the list, so if creating the customer fails the booking
            // still includes the name, with whatever code the later look-up finds.
            runStep(kWindow, proc, [&] {
                if (customerCode(full) != 0) return;
                DatiNuovoCliente d;
                d.nome = full;
                d.cognome = guests.back().name.surname;
                d.nomeProprio = guests.back().name.firstName;
                d.dataNascita = c(kBirthColumns[g]);
                d.dataArrivo = c(15);
                d.oraArrivo = c(17);
                d.dataPartenza = c(18);
                d.oraPartenza = c(22);
                d.arrivatoDa = c(16);
                d.inPartenzaPer = c(21);
                CreaNuovoCliente(d);
            });
        }
        // The guests are customers now, whatever the dates say; the booking needs both dates.
        const QDate from = dateOf(c(15)), to = dateOf(c(18));
        if (!from.isValid() || !to.isValid()) {
            NewMsgBox(QStringLiteral("Errore"), 0);
            continue;
        }
        runStep(kWindow, proc, [&] {
            bookingentry::ImportedBooking record;
            record.from = from;
            record.to = to;
            record.agency = c(1);
            record.agencyBookingNumber = c(3);
            record.persons = countOf(c(12));
            record.children = countOf(c(13));
            record.infants = countOf(c(14));
            // The codes are looked up again here because customers created above had none before.
            for (const Guest& g : guests)
                record.people.push_back({g.name.surname, g.name.firstName, c(4), c(5), c(15), c(18),
                                         platform::Currency(6000), customerCode(g.full)});
            bookingentry::BookingDraft d = bookingentry::importedDraft(record, platform::now().date());
            if (!guests.empty()) d.billingName = guests.front().full;
            d.roomType = c(4);
            d.board = c(5);
            d.telephone = c(26);
            d.notes = c(24) + QChar(13) + c(50);
            d.nightPrice.reset();  // the booking's own price is left empty
            d.optionDate.reset();
            // This return leaves only the step of this row; the row is not counted and the import
            // goes on with the next.
            if (!bookingentry::bookingEntryServices().SalvaPrenotazione(d)) return;
            ++stored;
            // As the booking entry's confirmation ends after a save.
            askPlannerRedraw();
            showFlashNotice(QStringLiteral("Operazione Eseguita..."));
        });
    }
    return stored;
}

QStringList documentNumbers(const QString& answer) {
    QStringList out;
    for (const QString& piece : answer.split(QLatin1Char(',')))
        if (!piece.isEmpty()) out << piece;
    return out;
}

RemovalOutcome removeLoadedDocuments(const ListModel& list, const QStringList& numbers) {
    RemovalOutcome out;
    // Both databases share one unit, so a load and its stock change are committed together; an
    // error before the commit gives up the whole removal.
    platform::UnitOfWork uow(DbBar, {{&DbPuntoCassa, QStringLiteral("pc")}});
    // Both values carry over from row to row: a number starts a document, and the rows below it
    // with an empty number belong to it. With 101, empty, 102 in the list and 101 asked for, the
    // first two rows are taken and the third is not.
    bool selected = false;
    QString document;
    for (int r = 2; r <= list.count(); ++r) {
        const ListItem& row = list.item(r);
        const QString number = row.SubItems(1).trimmed();
        if (!number.isEmpty()) {
            selected = numbers.contains(number);
            document = number;
        }
        if (!selected) continue;
        const QString barcode = row.SubItems(10).trimmed();
        const QString qtyText = row.SubItems(12).trimmed();
        const double quantity = isRegionalNumber(qtyText) ? readRegionalNumber(qtyText) : 0.0;
        // Each row takes back one load, the one with the lowest ID. Two equal rows remove two
        // loads, because the first is already deleted when the second is looked up.
        const QVariant load = uow.scalar(
            QStringLiteral("SELECT MIN(ID) FROM pc.MovimentiCarico WHERE NumDocumento = ? AND CodBarre = ?"), {document, barcode});
        // Without a load the stock is left alone, so a second run over a document already removed
        // does not subtract its quantities again.
        if (load.isNull()) continue;
        uow.exec(QStringLiteral("DELETE FROM pc.MovimentiCarico WHERE ID = ?"), {load});
        ++out.loadsRemoved;
        // Adds the number of rows updated, which is 0 for a barcode not in Magazzino; changed can
        // therefore be lower than loadsRemoved. An empty quantity counts as 0, so taking off 5
        // leaves -5.
        out.changed += uow.exec(QStringLiteral("UPDATE Magazzino SET Quantità = COALESCE(Quantità, 0) - ? "
                                               "WHERE rowid = (SELECT MIN(rowid) FROM Magazzino WHERE BarCode = ?)"),
                                {quantity, barcode});
    }
    uow.commit();
    return out;
}

}  // namespace automaticupdate
