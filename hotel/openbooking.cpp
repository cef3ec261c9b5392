/*
 * Fills the shared booking entry window from the first stored row of a booking and shows it. The
 * work is cut into runStep calls that share two labels: one finds the row, the next ones copy
 * groups of fields, and the last opens the window whether or not a row was found. The row's IDs
 * are turned into names through look-ups, and the guests come from CaricaOccupantiStanza, to which
 * one extra column is added here.
 */
#include "hotel/openbooking.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "hotel/charges.h"
#include "hotel/hotellookups.h"
#include "hotel/hotelroles.h"
#include "hotel/occupants.h"
#include "hotel/roombill.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const QString kObject = QStringLiteral("Funz."), kProcedure = QStringLiteral("LblPrenotazione_Click");

QString text(const QSqlQuery& q, const char* column) { return q.value(QString::fromUtf8(column)).toString(); }
QDate date(const QSqlQuery& q, const char* column) { return platform::dateTimeValue(q.value(QString::fromUtf8(column))).date(); }
}  // namespace

void ApriPrenotazione(qint32 booking) {
    BookingEntryWindow& w = bookingEntryWindow();
    auto step = [](const std::function<void()>& f) { runStep(kObject, kProcedure, f); };
    // Declared outside the steps because the later ones all read it. A copied QSqlQuery shares its
    // result and position, so the record reached by next() is still current after the first step's
    // lambda has ended.
    std::optional<QSqlQuery> row;
    step([&] {
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT * FROM SituazioneServizi WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1"), {booking});
        if (q.next()) row = q;
    });
    if (row) {
        const QSqlQuery& q = *row;
        ModoPrenotazione() = QStringLiteral("MODGEN");
        step([&] {
            if (!w.loaded()) w.load();
        });
        step([&] {
            w.TxtCodCliente = text(q, "IdCliente");
            // Index 0 stands for a customer not found, since the customers in memory start at
            // element 1; an empty record then blanks the names.
            const int index = CercaCodClienteRam(q.value(QStringLiteral("IdCliente")).toInt());
            const RecordClienteRam c = index > 0 ? ClientiRam()[index] : RecordClienteRam();
            w.cbRagioneSociale.text = c.Ragione_Sociale;
            w.dtDataPrenotazione = date(q, "DataAvvenutaPrenotazione");
            w.CheckConfermaPren = q.value(QStringLiteral("ConfermaPrenotazione")).toInt() != 0 ? 1 : 0;
            w.TxtCodPrenotazione = QString::number(booking);
            w.TxtCodiceScheda = text(q, "IdScheda");
            w.TxtCodCliente = QString::number(c.Codice);
            w.SSTab1 = 0;
            w.groupPageEnabled = false;
            w.dtPeriodoDa = date(q, "DataInizioPeriodo");
            w.dtPeriodoA = date(q, "DataFinePeriodo");
            // Nights, not days: a period from the 10th to the 13th gives 3.
            w.TxtGgSoggiorno = QString::number(w.dtPeriodoDa.daysTo(w.dtPeriodoA));
            w.cbCognome.text = c.Cognome;
            w.cbNome.text = c.Nome;
        });
        step([&] { w.CmbAgenzia.text = cercacodagenzia(q.value(QStringLiteral("IdAgenzia")).toInt()); });
        step([&] {
            const qint32 room = q.value(QStringLiteral("IdStato")).toInt();
            w.TxtRifAgenzia = text(q, "RifAgenzia");
            w.TxtQtaCamereEnabled = false;
            w.txtNumPers = text(q, "NumPersone");
            w.TxtNumBambini = text(q, "NumBambini");
            // A Null count of infants is shown as 0, while the two counts above stay blank when
            // Null.
            w.TxtNumInfanti = q.value(QStringLiteral("NumInfanti")).isNull() ? QStringLiteral("0") : text(q, "NumInfanti");
            w.CbTrattamento.text = text(q, "TRATTAMENTO");
            w.cbNumApp.list = {QString::number(room)};
            w.cbNumApp.text = QString::number(room);
            w.CbRoomLabel.list = {CercaNumeroStanza(room)};
            w.CbRoomLabel.text = CercaNumeroStanza(room);
            w.cbServizio.text = TrovaNomeServizio(q.value(QStringLiteral("IdServizio")).toInt());
            w.TextAcconto = amountDisplay(centsFromStored(q.value(QStringLiteral("ACCONTO"))));
            const auto currency = [&](const char* field) { return storedOrHouseCurrency(text(q, field)); };
            w.CbValutaAcconto.text = currency("ValutaAcconto");
            w.TextImporto = amountDisplay(centsFromStored(q.value(QStringLiteral("Importo"))));
            w.TextImportoOLD = w.TextImporto;
            w.CbValutaImporto.text = currency("ValutaImporto");
            w.TextImportoVisible = w.CbValutaImportoVisible = w.prezzoNotteCaptionVisible = false;
            w.TextTelefono = text(q, "Telefono");
            w.CmbModPagamento.text = paymentFormText(text(q, "ModalitàPagamento"));
            // Cleared first because the window is reused: the date of a booking opened earlier
            // would otherwise stay when this one has no option.
            w.dtDataOpzione.clear();
            const QDateTime option = platform::dateTimeValue(q.value(QStringLiteral("DataOpzione")));
            // An option counts only when its date is later than 1 January 2001 and the stay is not
            // checked in. A stored 2001-01-01 therefore hides the option fields, and so does a
            // later date on a row with FlagCheckIn set.
            const bool isOption = option.isValid() && option.date() > QDate(2001, 1, 1) &&
                                  q.value(QStringLiteral("FlagCheckIn")).toInt() == 0;
            if (isOption) {
                w.dtDataOpzione = regionalShortDate(option.date());
                w.DTPDataOpzione = option.date();
            }
            w.opzioneCaptionVisible = w.dtDataOpzioneVisible = w.CmdDelDataOpzVisible = isOption;
            w.DTPDataOpzioneVisible = false;
            w.TextDescrizione = text(q, "Note");
        });
        step([&] { w.TxtCodPrenotazioneAgenzia = CercaCodPrenotazioneCliente(QString::number(booking)); });
        step([&] {
            // The list comes back with the ten columns 0 to 9, so one more is added before index
            // 10 can take a copy of each guest's night price. Items count from 1, and changed()
            // follows once after the loop.
            CaricaOccupantiStanza(booking, w.LstOccupanti, false);
            while (w.LstOccupanti.columnCount() < occupant::Columns + 1) w.LstOccupanti.addColumn(QString());
            for (int i = 1; i <= w.LstOccupanti.count(); ++i)
                w.LstOccupanti.item(i).setSubItems(10, w.LstOccupanti.item(i).cell(occupant::NightPrice));
            w.LstOccupanti.changed();
        });
    }
    // Runs for a booking without a row too; the load check is repeated because the one above is
    // skipped in that case.
    step([&] {
        if (!w.loaded()) w.load();
        w.FrOccupantiVisible = false;
        w.focus = QStringLiteral("CmbAgenzia");
        w.show();
    });
}
