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

struct BookingRow {
    bool found = false;
    qint32 room = 0, customer = 0;
    QVariant deposit, depositCurrency;
    QString made, checkIn, checkOut, payment;
};

BookingRow readBooking(const QString& booking, const QString& procedure) {
    BookingRow b;
    try {
        const qint64 code = hotelCode(booking);
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT IdStato, IdCliente, ACCONTO, ValutaAcconto, DataAvvenutaPrenotazione, DataInizioPeriodo, "
                           "DataFinePeriodo, ModalitàPagamento FROM SituazioneServizi WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1"),
            {code});
        if (!q.next()) return b;
        b.found = true;
        b.room = q.value(0).toInt();
        b.customer = q.value(1).toInt();
        b.deposit = q.value(2);
        b.depositCurrency = q.value(3);
        b.made = hotelDateText(q.value(4));
        b.checkIn = hotelDateText(q.value(5));
        b.checkOut = hotelDateText(q.value(6));
        b.payment = q.value(7).toString();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Glob hotel"), procedure);
    }
    return b;
}

void fillDates(RoomBillWindow& w, const BookingRow& b) {
    w.txtDataPrenotazione = b.made;
    w.txtCheckIn = b.checkIn;
    w.txtCheckOut = b.checkOut;
    w.TxtFormaPagamento = paymentFormText(b.payment);
}

}  // namespace

void LanciaConto(const QString& booking, qint32 customer, bool loadUnpaid, const QString& warehouse) {
    RoomBillWindow& w = roomBillWindow();
    const QString procedure = QStringLiteral("LanciaConto");
    try {
        w.load();
        CaricaOccupantiStanza(booking.trimmed().toInt(), w.LstOccupanti, false);
        const BookingRow b = readBooking(booking, procedure);
        if (!b.found) {
            w.TxtCodCliente = QString::number(customer);
            w.cbRagione_Sociale.text = CercaCodCliente(customer);
        } else {
            const QString label = parolaChiave(QStringLiteral("Stanza")) + QStringLiteral(": ") + CercaNumeroStanza(b.room);
            w.TxtCodStanza = QString::number(b.room);
            w.TxtStanza = CercaNumeroStanza(b.room);
            w.txtNumPrenotazione = booking;
            w.TxtNumPrenotazioneCliente = CercaCodPrenotazioneCliente(booking);
            w.cbRagione_Sociale.clear();
            w.CmbClienteFattura.clear();
            w.cbRagione_Sociale.add(label);
            for (const ListItem& guest : w.LstOccupanti.items()) {
                const QString name = CercaCodCliente(guest.cell(occupant::Customer).toInt());
                w.cbRagione_Sociale.add(name);
                w.CmbClienteFattura.add(name);
            }
            fillDates(w, b);
            w.TxtCodCliente = QString::number(customer);
            w.cbRagione_Sociale.text = customer != 0 ? CercaCodCliente(customer) : label;
        }
        w.CaricaListeConto(booking, customer, loadUnpaid ? QStringLiteral("Pag") : QStringLiteral("Ext"));
        w.wholeStay = loadUnpaid;
        w.txtNomeCentro = warehouse;
        w.TxtIdMagazzino = QString::number(CercaNomeMagazzino(warehouse));
        w.txtAcconto = FormattaEuro(b.deposit.isNull() ? QString() : regionalNumberText(b.deposit.toDouble()), true);
        w.TxtValutaAcconto = b.depositCurrency.toString();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Glob hotel"), procedure);
    }
    w.showModal();
}

void LanciaContoAutomatico(const QString& booking, qint32 posting) {
    RoomBillWindow& w = roomBillWindow();
    const QString procedure = QStringLiteral("LanciaContoAutomatico");
    try {
        w.load();
        w.wholeStay = false;
        const BookingRow b = readBooking(booking, procedure);
        if (b.found) {
            // The booking's guest names the bill; a name in none of the box's entries showed an
            // empty box (and an empty name on its pre-bill).
            w.cbRagione_Sociale.text = CercaCodCliente(b.customer);
            if (!w.cbRagione_Sociale.list.contains(w.cbRagione_Sociale.text)) w.cbRagione_Sociale.add(w.cbRagione_Sociale.text);
            // The room as its label, as the bill opened from the booking shows it: the pre-bill and
            // the takings line print this box.
            w.TxtCodStanza = QString::number(b.room);
            w.TxtStanza = CercaNumeroStanza(b.room);
            w.txtNumPrenotazione = booking;
            w.TxtCodCliente = QString::number(b.customer);
            fillDates(w, b);
        }
        w.txtAcconto = b.deposit.isNull() ? QString() : regionalNumberText(b.deposit.toDouble());
        w.TxtValutaAcconto = b.depositCurrency.toString();
        w.lstConto.clear();
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT Data, Ora, CodArticolo, Qta, ImportoUnitario, Valore, TipoDoc, NumDoc, IdMovimentoHotel "
                           "FROM MovimentiClienteHotel WHERE IdStoricoMov = ? ORDER BY IdMovimentoHotel"),
            {posting});
        std::vector<ListItem> rows;
        while (q.next()) {
            ListItem row;
            row.Text = hotelDateText(q.value(0));
            row.setSubItems(1, platform::dateTimeValue(q.value(1)).time().toString(QStringLiteral("HH:mm:ss")));
            row.setSubItems(2, ProdottiRam()[cercacampoprodotti(QString::number(q.value(2).toLongLong()), 1)].Descrizione);
            row.setSubItems(3, regionalNumberText(q.value(3).toDouble()));
            row.setSubItems(4, FormattaEuro(regionalNumberText(halfEvenCents(q.value(4).toDouble())), true));
            row.setSubItems(5, FormattaEuro(regionalNumberText(halfEvenCents(q.value(5).toDouble())), true));
            row.setSubItems(6, QStringLiteral("No"));
            row.setSubItems(7, QString());
            row.setSubItems(8, shownKind(q.value(6).toString()));
            row.setSubItems(9, q.value(7).toString());
            row.setSubItems(10, QStringLiteral("0"));
            row.setSubItems(11, QString::number(q.value(8).toLongLong()));
            rows.push_back(row);
        }
        w.lstConto.setItems(std::move(rows));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Glob hotel"), procedure);
    }
    w.showModal();
}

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
    if (bookings.empty()) return out;
    // The cards are found by the booking's code as text, as CercaCodPrenotazioneCliente asks.
    QStringList keys;
    for (qint32 b : bookings) keys << QLatin1Char('\'') + QString::number(b) + QLatin1Char('\'');
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT NumFatturaDir, NumPraticaFin FROM SchedaCliente WHERE NumFatturaDir IN (") +
                                       keys.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY ID"));
    QHash<QString, QString> byText;
    while (q.next()) {
        const QString key = q.value(0).toString();
        if (!byText.contains(key)) byText.insert(key, q.value(1).toString());
    }
    for (qint32 b : bookings) out.insert(b, byText.value(QString::number(b)));
    return out;
}
