#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "hotel/booking/bookingdraft.h"
#include "hotel/hotelroles.h"
#include "hotel/occupants.h"
#include "hotel/openbooking.h"
#include "hotel/roombill.h"
#include "hotel/rooms.h"
#include "hotelsite.h"
#include "masterdata/customers.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct BillSite : HotelSite {
    RoomBillPlaceholder bill;
    BookingEntryPlaceholder entry;
    BillSite() {
        setRoomBillWindow(&bill);
        setBookingEntryWindow(&entry);
        room(12, "112", 1);  // its label apart from its key
        CaricaStanzeRAM();
        for (const char* name : {"Rossi Ada", "Bianchi Bea"})
            DbPuntoCassa.insert("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, P_IVA) VALUES (?, 'Via Roma, 1', 'Bologna', '01234567890')", {name});
        CaricaClientiRAM();
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdCliente, IdScheda, ACCONTO, ValutaAcconto, "
                            "DataAvvenutaPrenotazione, DataInizioPeriodo, DataFinePeriodo, ModalitàPagamento, FlagCheckIn, "
                            "ConfermaPrenotazione, NumPersone, NumBambini, NumInfanti, Importo, IdAgenzia, DataOpzione) "
                            "VALUES (40, 12, 1, 900, 50.5, 'Euro', '2026-01-02', '2026-01-10', '2026-01-13', 'Cash', 0, 0, 2, 1, NULL, "
                            "80, 4, '2026-05-20')");
        guest(7, 40, "Ada", 1);
        guest(8, 40, "Ugo", 999);  // no such customer
        DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, NumFatturaDir, NumPraticaFin) VALUES (900, '40', 'AG-77')");
    }
};

}  // namespace

TEST(RoomBillOpening, FromTheBooking) {
    BillSite site;
    LanciaConto("40", 2, true, "");
    RoomBillWindow& w = site.bill;
    EXPECT_EQ(site.bill.calls, (QStringList{"load", "CaricaListeConto 40 2 Pag", "showModal"}));
    EXPECT_EQ(w.TxtCodStanza, "12");
    EXPECT_EQ(w.TxtStanza, "112");
    EXPECT_EQ(w.txtNumPrenotazione, "40");
    EXPECT_EQ(w.TxtNumPrenotazioneCliente, "AG-77");
    const QString label = parolaChiave("Stanza") + ": 112";
    EXPECT_EQ(w.cbRagione_Sociale.list, (QStringList{label, "Rossi Ada", ""}));
    EXPECT_EQ(w.cbRagione_Sociale.text, "Bianchi Bea");
    EXPECT_EQ(w.CmbClienteFattura.list, (QStringList{"Rossi Ada", ""}));
    EXPECT_EQ(w.txtDataPrenotazione, "02/01/2026");
    EXPECT_EQ(w.txtCheckIn, "10/01/2026");
    EXPECT_EQ(w.txtCheckOut, "13/01/2026");
    EXPECT_EQ(w.TxtFormaPagamento, "Cash");
    EXPECT_EQ(w.TxtCodCliente, "2");
    EXPECT_EQ(w.TxtIdMagazzino, "-1");
    EXPECT_EQ(w.txtAcconto, "50,50");
    EXPECT_EQ(w.deposit, platform::Currency::fromText("50.50"));  // the bill's totals take it as money
    EXPECT_EQ(w.TxtValutaAcconto, "Euro");
    EXPECT_EQ(w.LstOccupanti.count(), 2);

    LanciaConto("40", 0, false, "");
    EXPECT_EQ(w.cbRagione_Sociale.text, label);
    EXPECT_EQ(w.TxtCodCliente, "0");
    EXPECT_EQ(site.bill.calls.filter("CaricaListeConto").last(), "CaricaListeConto 40 0 Ext");

    LanciaConto("41", 1, true, "");  // no such booking: the header keeps what it had
    EXPECT_EQ(w.TxtCodCliente, "1");
    EXPECT_EQ(w.cbRagione_Sociale.text, "Rossi Ada");
    EXPECT_EQ(w.txtCheckIn, "10/01/2026");
    EXPECT_EQ(w.txtAcconto, "0");
    EXPECT_EQ(w.deposit, std::nullopt);
    EXPECT_EQ(w.TxtValutaAcconto, "");

    // A booking code that is no number: the guests' step and the booking's fail, each logged, and
    // the guests stay as they were (the code was read as booking 0, which emptied them unlogged).
    LanciaConto("40", 0, true, "");
    const auto logged = [&] { return site.siteErrorLog().count("-Glob hotel-LanciaConto-"); };
    const int before = logged();
    LanciaConto("4x", 0, true, "");
    EXPECT_EQ(w.LstOccupanti.count(), 2);
    EXPECT_EQ(logged() - before, 2) << site.siteErrorLog().toStdString();
}

TEST(RoomBillOpening, OnePostingOnly) {
    BillSite site;
    HotelSite::product(7, "Birra");
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, Data, Ora, CodArticolo, Qta, ImportoUnitario, Valore, TipoDoc, "
                        "NumDoc, IdStoricoMov) VALUES (3, '2026-01-15', '2026-01-15T12:30:00', 7, 2, 3.005, 6.01, 'Ristorante', '', 5), "
                        "(4, '2026-01-15', '2026-01-15T12:30:00', 8, 1, 4, 4, 'Ristorante', '', 5), "
                        "(5, '2026-01-15', '2026-01-15T12:30:00', 7, 1, 4, 4, 'Ristorante', '', 6)");
    LanciaContoAutomatico("40", 5);
    RoomBillWindow& w = site.bill;
    EXPECT_EQ(w.cbRagione_Sociale.text, "Rossi Ada");
    // The room as a person knows it (its label, as the pre-bill and the takings print it), not its key.
    EXPECT_EQ(w.TxtStanza, "112");
    EXPECT_EQ(w.TxtCodStanza, "12");
    EXPECT_EQ(w.TxtCodCliente, "1");
    EXPECT_EQ(w.txtAcconto, "50,5");
    EXPECT_EQ(w.deposit, platform::Currency::fromText("50.50"));
    ASSERT_EQ(w.lstConto.count(), 2);
    const QStringList first{"15/01/2026", "12:30:00", "Birra", "2", "3,00", "6,01", "No", "", "Ristorante", "", "0", "3"};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(w.lstConto.item(1).cell(c), first[c]) << c;
    EXPECT_EQ(w.lstConto.item(2).cell(2), "");  // unknown product
}

// A booking whose dates, deposit currency or payment are empty (Null): each such column leaves its
// own field as it was and logs one line, and every other step still fills its field (a Null date
// was written as empty text, unlogged). A payment mode left empty is shown empty. The lines of a
// posting with an empty day, time or quantity keep those cells empty, one line logged each.
TEST(RoomBillOpening, AnEmptyColumnLeavesItsOwnFieldAndLogsOneLine) {
    BillSite site;
    HotelSite::product(7, "Birra");
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdCliente, IdScheda, ACCONTO, ValutaAcconto, "
                        "DataAvvenutaPrenotazione, DataInizioPeriodo, DataFinePeriodo, ModalitàPagamento, FlagCheckIn) "
                        "VALUES (42, 12, 2, 901, 20, NULL, NULL, '2026-02-01', NULL, NULL, 1)");
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, Data, Ora, CodArticolo, Qta, ImportoUnitario, Valore, TipoDoc, "
                        "NumDoc, IdStoricoMov) VALUES (3, NULL, NULL, 7, NULL, 3, 6, 'Consumi', '', 9)");
    RoomBillWindow& w = site.bill;
    const auto logged = [&](const char* procedure) { return site.siteErrorLog().count(QString("-Glob hotel-%1-").arg(procedure)); };
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "LanciaContoAutomatico" : "LanciaConto");
        LanciaConto("40", 0, true, "");
        const int before = logged(automatic ? "LanciaContoAutomatico" : "LanciaConto");
        if (automatic) LanciaContoAutomatico("42", 9);
        else LanciaConto("42", 0, true, "");
        EXPECT_EQ(w.txtNumPrenotazione, "42");
        EXPECT_EQ(w.txtDataPrenotazione, "02/01/2026");
        EXPECT_EQ(w.txtCheckIn, "01/02/2026");
        EXPECT_EQ(w.txtCheckOut, "13/01/2026");
        EXPECT_EQ(w.TxtFormaPagamento, "");
        EXPECT_EQ(w.TxtValutaAcconto, "Euro");
        EXPECT_EQ(w.txtAcconto, automatic ? "20" : "20,00");
        EXPECT_EQ(site.bill.calls.last(), "showModal");
        int lines = 3;  // the day the booking was made, the departure, the deposit's currency
        if (automatic) {
            ASSERT_EQ(w.lstConto.count(), 1);
            const QStringList row{"", "", "Birra", "", "3,00", "6,00", "No", "", parolaChiave("Consumi"), "", "0", "3"};
            for (int c = 0; c < 12; ++c) EXPECT_EQ(w.lstConto.item(1).cell(c), row[c]) << c;
            lines += 3;  // the line's day, time and quantity
        }
        EXPECT_EQ(logged(automatic ? "LanciaContoAutomatico" : "LanciaConto") - before, lines) << site.siteErrorLog().toStdString();
    }
}

TEST(BookingOpening, FillsTheEntryWindow) {
    BillSite site;
    ModoPrenotazione() = "NUOVO";
    ApriPrenotazione(41);  // no such booking
    EXPECT_EQ(ModoPrenotazione(), "NUOVO");
    EXPECT_EQ(site.entry.calls, (QStringList{"load", "show"}));
    EXPECT_FALSE(site.entry.FrOccupantiVisible);
    EXPECT_EQ(site.entry.focus, "CmbAgenzia");

    dbPrenotazioni.exec("INSERT INTO ElencoAgenzie (IDAgenzia, NomeAgenzia) VALUES (4, 'Viaggi Sud')");
    site.entry.CheckConfermaPren = 1;
    ApriPrenotazione(40);
    BookingEntryWindow& w = site.entry;
    EXPECT_EQ(ModoPrenotazione(), "MODGEN");
    EXPECT_EQ(w.TxtCodCliente, "1");
    EXPECT_EQ(w.cbRagioneSociale.text, "Rossi Ada");
    EXPECT_EQ(w.CheckConfermaPren, 0);
    EXPECT_EQ(w.TxtCodPrenotazione, "40");
    EXPECT_EQ(w.TxtCodiceScheda, "900");
    EXPECT_EQ(w.TxtGgSoggiorno, "3");
    EXPECT_EQ(w.dtPeriodoDa, QDate(2026, 1, 10));
    EXPECT_FALSE(w.groupPageEnabled);
    EXPECT_EQ(w.CmbAgenzia.text, "Viaggi Sud");
    EXPECT_EQ(w.TxtNumInfanti, "0");
    EXPECT_EQ(w.CbRoomLabel.list, QStringList{"112"});
    EXPECT_EQ(w.TextImportoOLD, "80,00");
    EXPECT_FALSE(w.TextImportoVisible);
    EXPECT_TRUE(w.dtDataOpzioneVisible);
    EXPECT_EQ(w.dtDataOpzione, "20/05/2026");
    EXPECT_FALSE(w.DTPDataOpzioneVisible);
    EXPECT_EQ(w.TxtCodPrenotazioneAgenzia, "AG-77");
    ASSERT_EQ(w.LstOccupanti.count(), 2);
    EXPECT_EQ(w.LstOccupanti.item(1).cell(10), "80,50");

    dbPrenotazioni.exec("UPDATE SituazioneServizi SET FlagCheckIn = 1, IdCliente = 555");
    ApriPrenotazione(40);
    EXPECT_FALSE(w.dtDataOpzioneVisible);
    EXPECT_FALSE(w.CmdDelDataOpzVisible);
    EXPECT_EQ(w.TxtCodCliente, "0");
    EXPECT_EQ(w.cbRagioneSociale.text, "");
}

// The booking's payment form is kept as its keyword and shown in the station's words: an English
// station stored "Cash" from its entry, and showed a stored "Contante" as it stood.
TEST(BookingOpening, ThePaymentFormIsStoredAsItsKeyword) {
    BillSite site;
    station().Lingua = "English";
    ListaTraduzioni().clear();
    addTranslation("Contante", "Cash");
    parolechiavetradotte([](const QString& t) { return Traduci(t); });
    dbPrenotazioni.exec("UPDATE SituazioneServizi SET ModalitàPagamento = 'Contante' WHERE CodPrenotazione = 40");
    dbPrenotazioni.exec("UPDATE Alloggiati SET TipoPagamenti = 'Contante' WHERE IdPrenotazione = 40");
    ApriPrenotazione(40);
    EXPECT_EQ(site.entry.CmbModPagamento.text, "Cash");
    ASSERT_GE(site.entry.LstOccupanti.count(), 1);
    EXPECT_EQ(site.entry.LstOccupanti.item(1).cell(occupant::Payment), "Cash");
    const bookingentry::BookingDraft d = bookingentry::draftOf(site.entry);
    EXPECT_EQ(d.paymentMode, "Contante");
    ASSERT_FALSE(d.occupants.empty());
    EXPECT_EQ(d.occupants[0].payment, "Contante");
    ListaTraduzioni().clear();
}
