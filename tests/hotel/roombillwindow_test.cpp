#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "platform/clock.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/manuals.h"
#include "core/settings/interfacesettings.h"
#include "restaurant/bill/billsession.h"
#include "documents/commercial/documentsave.h"
#include "documents/commercial/hotelpostings.h"
#include "hotel/bill/frmnewcontohotel.h"
#include "hotel/charges.h"
#include "hotel/bill/roombilldocuments.h"
#include "hotel/bill/roombilllists.h"
#include "hotel/hotelprintout.h"
#include "hotel/hotelroles.h"
#include "hotel/occupants.h"
#include "hotel/roombill.h"
#include "hotel/rooms.h"
#include "hotelsite.h"
#include "masterdata/customers.h"
#include "modalscript.h"
#include "padkeys.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "printing/previewoutputs.h"
#include "restaurant/bill/billclose.h"
#include "restaurant/bill/takingsfile.h"
#include "restaurant/kitchen/productioncentres.h"
#include "platform/textfile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include "cashdesk/customeraccount/cassacliente.h"
#include <QComboBox>
#include "core/settings/siteregion.h"
#include <gtest/gtest.h>

using platform::Currency;
using roombill::SettleOutcome;

namespace {

Currency money(const char* text) { return Currency::fromText(text); }

// Booking 40 in room 12 of two guests: Rossi Ada (customer 1) and a second "Rossi Ada" (customer 2).
struct BillSite : HotelSite {
    CustomerTillPlaceholder till;
    CommercialDocumentPlaceholder documents;
    BillSite() {
        setCustomerTillWindow(&till);
        setCommercialDocumentWindow(&documents);
        room(12, "12", 1);
        CaricaStanzeRAM();
        for (const char* name : {"Rossi Ada", "Rossi Ada", "Verdi Eva"})
            DbPuntoCassa.insert("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, Cap, Cod_Fisc, P_IVA) "
                                "VALUES (?, 'Via Roma, 1', 'Bologna', '40100', 'RSSDAA', '01234567890')",
                                {name});
        CaricaClientiRAM();
        booking(40, 12, QDate(2026, 1, 10), QDate(2026, 1, 16), true, 900, 1);
        guest(7, 40, "Ada", 1);
        guest(8, 40, "Ada bis", 2);
        product(7, "Birra");
        product(8, "Pernottamento", 4, 22);
        product(9, "Caffè");
    }
    // A charge of its own posting (posting = id + 100), amount = quantity x unit.
    static void charge(qint32 id, qint32 article, double quantity, const char* amount, qint32 customer = 1, bool paid = false,
                       const QString& kind = "Consumi", qint32 booking = 40) {
        const Currency value = money(amount);
        // The day and time in the forms the charge posting stores (RoomBillLists.TheFixturesChargeIsThePostingsRow).
        dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, Data, Ora, CodPrenotazione, CodCliente, CodArticolo, Qta, "
                            "ImportoUnitario, Valore, Pagato, TipoDoc, NumDoc, IdStoricoMov) VALUES (?, ?, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?, '', ?)",
                            {id, QDate(2026, 1, 14), QDateTime(QDate(2026, 1, 14), QTime(10, 0)), booking, customer, article, quantity,
                             QVariant::fromValue(value / quantity), QVariant::fromValue(value), paid, kind, id + 100});
        dbPrenotazioni.exec("INSERT INTO StoricoMovimentiHotel (IdTabRiassunto, IdPrenotazione, Quantità, ImpotoUnitario, Totale, Pagato, "
                            "TipoDocumento) VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {id + 100, booking, quantity, QVariant::fromValue(value / quantity), QVariant::fromValue(value), paid, kind});
    }
    static bool paid(qint32 id) { return value("SELECT Pagato FROM MovimentiClienteHotel WHERE IdMovimentoHotel = ?", {id}).toInt() != 0; }
    static int rows(platform::Database& db, const QString& table) { return db.scalar("SELECT COUNT(*) FROM " + table).toInt(); }
};

// The room bill opened on booking 40 as LanciaConto fills it, without showing it.
frmNewContoHotel& openBill(qint32 customer = 0, const QString& option = "Pag") {
    frmNewContoHotel& w = form<frmNewContoHotel>();
    w.Load();
    w.txtNumPrenotazione = "40";
    w.TxtCodStanza = "12";
    w.TxtStanza = "12";
    w.TxtCodCliente = QString::number(customer);
    w.TxtValutaAcconto = "Ksch";
    w.txtAcconto = "0";
    w.deposit = Currency();
    w.TxtFormaPagamento = "Contanti";
    CaricaOccupantiStanza(40, w.LstOccupanti, false);
    w.cbRagione_Sociale.list = QStringList{parolaChiave("Stanza") + ": 12", "Rossi Ada", "Rossi Ada"};
    w.cbRagione_Sociale.text = w.cbRagione_Sociale.list[0];
    w.CmbClienteFattura.list = QStringList{"Rossi Ada", "Rossi Ada"};
    w.CaricaListeConto("40", customer, option);
    w.toControls();
    w.Activate();
    return w;
}

QStringList column(const ListModel& list, int c) {
    QStringList out;
    for (const ListItem& row : list.items()) out << row.cell(c);
    return out;
}

// The receipt asked for, confirmed and printed to a preview nobody sees.
void printReceipt(frmNewContoHotel& w) {
    setPreviewPresenter([](PreviewModel&) {});
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi stampare la Ricevuta?
    script.expect("frmInfo");
    w.cmdRicevuta_Click();
    setPreviewPresenter({});
}

}  // namespace

// The window's keys: face k runs key k + 1; the pre-bill keys follow TastoPreconto.
TEST(RoomBillWindow, KeysAndThePreBillSetting) {
    const struct {
        const char* value;  // nullptr: the key is missing
        bool shown;
    } cases[] = {{nullptr, true}, {"Vero", true}, {"Falso", false}, {"vero", false}};
    for (const auto& c : cases) {
        BillSite site;
        if (c.value) site.setIni("StFisc.ini", "Schermo", "TastoPreconto", c.value);
        frmNewContoHotel& w = form<frmNewContoHotel>();
        w.Load();
        for (int number : {9, 14}) EXPECT_EQ(w.LblPulsante()[number - 1]->isVisibleTo(&w), c.shown) << (c.value ? c.value : "missing");
        for (int number : {3, 4, 7, 8}) EXPECT_TRUE(w.LblPulsante()[number - 1]->isVisibleTo(&w));
        for (int number : {2, 5, 6, 10, 11}) EXPECT_FALSE(w.LblPulsante()[number - 1]->isVisibleTo(&w));
        w.Unload();
    }
    // Face 6 is the invoice key (7): an empty bill says "Lista vuota".
    BillSite site;
    frmNewContoHotel& w = openBill();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.ImgSfondo_Click(6);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Lista vuota");
}

// The help picture opens the bill's manual; the title labels take the list-title colour; leaving
// turns the three card discounts off.
TEST(RoomBillWindow, HelpTitleColourAndTheCardDiscountsOff) {
    BillSite site;
    interfaceSettings().ListTitleColor1 = RGB(200, 0, 0);
    QStringList opened;
    setDocumentOpener([&](const QString& file) { opened << QDir::fromNativeSeparators(file); });
    frmNewContoHotel& w = openBill();
    w.ImgHelp->click();
    setDocumentOpener({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("Manuale/GESTIONE_CONTI.pdf")) << opened[0].toStdString();
    for (QLabel* l : {w.lblConto, w.lblSconto, w.Label18})
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(200, 0, 0)) << l->objectName().toStdString();
    BillSession& s = billSession();
    s.CardScontoFisso = s.CardScontoEuro = s.CardScontoPercentuale = true;
    w.CmdEsciConto_Click();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_FALSE(s.CardScontoFisso || s.CardScontoEuro || s.CardScontoPercentuale);
    interfaceSettings().ListTitleColor1 = 0;
}

TEST(RoomBillWindow, AnExternalCustomerCannotLeave) {
    BillSite site;
    frmNewContoHotel& w = openBill();
    w.cbRagione_Sociale.list << parolaChiave("Cliente esterno");
    w.cbRagione_Sociale.text = parolaChiave("Cliente esterno");
    w.toControls();
    ModalScript script;
    script.expect("frmInfo");
    w.CmdEsciConto_Click();
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Operazione impossibile");
    w.cbRagione_Sociale.text = w.cbRagione_Sociale.list[0];
    w.toControls();
    w.CmdEsciConto_Click();
    EXPECT_TRUE(w.isUnloaded());
}

// Which charges each list holds, by customer scope and loading option.
TEST(RoomBillLists, ScopeOfTheCharges) {
    BillSite site;
    site.charge(1, 7, 1, "100");                                  // Ada, open
    site.charge(2, 9, 2, "50.5", 2);                              // the second Ada, open
    site.charge(3, 7, 1, "4", 1, true, "Ricevuta");               // settled
    site.charge(4, 8, 3, "240", 1, false, "Fattura agenzia");     // agency, open
    site.charge(5, 8, 1, "80", 1, true, "Fattura agenzia");       // agency, settled
    site.charge(6, 7, 1, "9", 0, false, "Consumi", 41);           // another booking
    ListModel open, settled, agency;
    roombill::setChargeColumns(open, settled, agency);
    const struct {
        qint32 customer;
        const char* option;
        QStringList open, settled, agency;
    } cases[] = {
        {0, "Pag", {"1", "2"}, {"103", "105"}, {"0", "0"}},
        {1, "Pag", {"1"}, {"103", "105"}, {"0", "0"}},
        {2, "Pag", {"2"}, {}, {}},
        {0, "pag", {}, {"103", "105"}, {"0", "0"}},
    };
    for (const auto& c : cases) {
        roombill::loadChargeLists(open, settled, agency, "40", c.customer, c.option, ListModel());
        EXPECT_EQ(column(open, roombill::IdMovimento), c.open) << c.customer << c.option;
        EXPECT_EQ(column(settled, roombill::IdStorico), c.settled) << c.customer << c.option;
        EXPECT_EQ(column(agency, roombill::IdMovimento), c.agency) << c.customer << c.option;
    }
    roombill::loadChargeLists(open, settled, agency, "40", 2, "Pag", ListModel());
    EXPECT_EQ(open.item(1).cell(roombill::Descrizione), "Caffè");
    EXPECT_EQ(open.item(1).cell(roombill::Totale), "50,50");
    EXPECT_EQ(open.item(1).cell(roombill::Pagato), Traduci("Falso"));

    // After check-out (no booking row) customer 0 lists only charges of customer 0.
    dbPrenotazioni.exec("DELETE FROM SituazioneServizi");
    roombill::loadChargeLists(open, settled, agency, "40", 0, "Pag", ListModel());
    EXPECT_EQ(open.count(), 0);
}

// The fixture's typed charge is the row the charge posting writes for the same consumption: the
// day, the time, the keyword, the amounts and the paid flag stored alike.
TEST(RoomBillLists, TheFixturesChargeIsThePostingsRow) {
    BillSite site;
    site.clock().set(QDateTime(QDate(2026, 1, 14), QTime(10, 0)));
    ASSERT_GT(BillSite::post(12, "Birra", "2", "3", "6", "Consumi", false, 40, 1), 0);
    const qint32 posted = BillSite::value("SELECT MAX(IdMovimentoHotel) FROM MovimentiClienteHotel").toInt();
    site.charge(posted + 1, 7, 2, "6");
    const QString columns = "quote(Data), quote(Ora), quote(CodPrenotazione), quote(CodCliente), quote(CodArticolo), quote(Qta), "
                            "quote(ImportoUnitario), quote(Valore), quote(Pagato), quote(TipoDoc), quote(NumDoc)";
    const auto row = [&](qint32 id) {
        QSqlQuery q = dbPrenotazioni.query("SELECT " + columns + " FROM MovimentiClienteHotel WHERE IdMovimentoHotel = ?", {id});
        QStringList cells;
        if (q.next())
            for (int c = 0; c < 11; ++c) cells << q.value(c).toString();
        return cells;
    };
    ASSERT_EQ(row(posted).size(), 11);
    EXPECT_EQ(row(posted + 1), row(posted));
}

// "Ext": each till line takes one unpaid charge of its article, never a paid one, never twice.
TEST(RoomBillLists, TillLinesMatchUnpaidChargesEachOnce) {
    BillSite site;
    site.charge(1, 7, 1, "4", 1, true, "Ricevuta");
    site.charge(2, 7, 1, "4");
    site.charge(3, 7, 1, "4");
    ListModel till, open, settled, agency;
    for (int i = 0; i < 3; ++i) {
        ListItem& line = till.add("x");
        line.setSubItems(1, "1");
        line.setSubItems(3, "4,00");
        line.setSubItems(4, "4,00");
        line.setSubItems(5, "B7");
        line.setSubItems(12, "14/01/2026");
    }
    roombill::loadChargeLists(open, settled, agency, "40", 1, "Ext", till);
    EXPECT_EQ(column(open, roombill::IdMovimento), (QStringList{"2", "3", "0"}));
    EXPECT_EQ(column(open, roombill::IdStorico), (QStringList{"102", "103", "0"}));
    EXPECT_EQ(column(open, roombill::Descrizione), (QStringList{"Birra", "Birra", "Birra"}));
    EXPECT_EQ(open.item(1).Text, "14/01/2026");
}

TEST(RoomBillTotals, OpenBillDepositAndDiscount) {
    BillSite site;
    dbPrenotazioni.exec("INSERT INTO TabValute (VALUTA, Valuta1, Valore) VALUES ('Euro', 'Ksch', 120)");
    ListModel open, settled, agency;
    roombill::setChargeColumns(open, settled, agency);
    // The totals add the rows' lines; a row holding no amount adds nothing.
    for (const char* amount : {"100", "50.5"}) setRoomChargeFigures(open.add("d"), Quantity::fromDouble(1), money(amount), money(amount), true, 0);
    open.add("d").setSubItems(roombill::Totale, "9,00");
    setRoomChargeFigures(settled.add("d"), Quantity::fromDouble(1), money("4"), money("4"), true, 0);
    // The bill is in the house currency (Euro in Italian): a deposit in another one is converted into it.
    roombill::Totals t = roombill::computeTotals(open, settled, roombill::typedDiscount("10"), money("12000"), "Ksch");
    EXPECT_EQ(t.open, money("150.5"));
    EXPECT_EQ(t.bill, money("140.5"));
    EXPECT_EQ(t.TxtTotale, "150,50");
    EXPECT_EQ(t.txtTotaleVideo, "140,50");
    EXPECT_TRUE(t.otherCurrency);
    EXPECT_EQ(t.deposit, money("100"));
    EXPECT_EQ(t.LblTotAcconto, Traduci("Totale Acconto:") + " 100,00 " + Traduci("€"));
    EXPECT_EQ(t.LblTotSaldato, parolaChiave("Totale") + " " + Traduci("saldato") + ": 4,00");

    t = roombill::computeTotals(open, settled, roombill::typedDiscount("abc"), std::nullopt, "euro");
    EXPECT_EQ(t.bill, money("150.5"));
    EXPECT_FALSE(t.otherCurrency);
    EXPECT_EQ(t.deposit, money("0"));

    // A further room of a booking keeps no currency of its own: its deposit is in the house's, shown
    // and deducted as it is (it was taken for another currency and came to 0).
    t = roombill::computeTotals(open, settled, platform::Currency(), money("20"), "");
    EXPECT_FALSE(t.otherCurrency);
    EXPECT_EQ(t.deposit, money("20"));

    // The discount is kept under the booking's own key, apart from the restaurant's order numbers.
    roombill::recordDiscount("40", "10,5", "25");
    const QByteArray file = site.readFile("FileSconti.txt");
    EXPECT_TRUE(file.contains("Hotel40=10,5")) << file.toStdString();
    EXPECT_TRUE(file.contains("Hotel40=25")) << file.toStdString();
}

// A removed line leaves only the list: the receipt settles what is left, the removed charge stays
// unpaid and comes back with the next bill.
// 1.234,50 and 3 x 0,70 on the bill: the document and the printed total take the window's amount.
TEST(RoomBillTotals, TheAmountToPayReachesTheDocumentAndThePrintout) {
    BillSite site;
    site.charge(1, 7, 1, "1234.50");
    site.charge(2, 9, 3, "2.10");
    frmNewContoHotel& w = openBill();
    EXPECT_EQ(w.txtTotaleVideo, "1.236,60");
    EXPECT_EQ(w.toPay, money("1236.60"));
    QDir().mkpath(platform::localPath(station().PathFattureRicevute));
    QByteArray printed;
    hotelPrintServices().route = [&](const QString&, QString& path, const QString&, const QString&) {
        QFile f(platform::localPath(path));
        if (f.open(QIODevice::ReadOnly)) printed = f.readAll();
        return true;
    };
    StampaRicFath(w, "Preconto");
    EXPECT_TRUE(printed.contains(" 1.236'60\r\n.\r\n")) << printed.toStdString();
    EXPECT_TRUE(printed.contains(" 2'10\r\n")) << w.lstConto.count();
    w.Unload();
}

TEST(RoomReceipt, SettlesTheListedChargesOnly) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    site.charge(2, 9, 2, "22");
    dbPrenotazioni.exec("UPDATE Progressivi SET ProgRicevute = 12");
    DbContabilitaCassa.exec("INSERT INTO Scontrini (Data, Ora, NroScontrino, Totale) VALUES ('15/01/2026', '09:00:00', 12, 7)");
    DbContabilitaCassa.exec("INSERT INTO Contatori (scontrini) VALUES (12)");  // the till's twelfth receipt of the day
    DbContabilitaCassa.exec("INSERT INTO Movimenti (Data, NroScontrino, Valore, CodArticolo) VALUES ('15/01/2026', 12, 7, 9)");
    frmNewContoHotel& w = openBill();
    EXPECT_EQ(w.TxtNumRicevuta, "12-26");  // proposed at load, taken at issue
    w.lstConto.select(2);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Sei Sicuro di eliminare Caffè?
        script.expect("frmInfo");
        w.lstConto_DblClick();
    }
    EXPECT_EQ(w.txtTotaleVideo, "100,00");
    int printed = 0;
    QStringList printedRows, printedTotals;
    QString guestHeading, subtitle;
    setPreviewPresenter([&](PreviewModel& m) {
        ++printed;
        guestHeading = m.job.array[0].Testo[1];
        subtitle = m.job.array[0].Testo[6];
        for (const ListItem& row : m.ListaAnteprimaStampa.items()) printedRows << row.cell(2) << row.cell(3) << row.cell(5);
        for (int k = 1; k <= 2; ++k) printedTotals << m.job.array[3].Testo[k];
        // Keys pressed while the receipt prints do nothing: no question, no second document.
        w.cmdRicevuta_Click();
        w.cmdFattura_Click();
        w.cmdChiudiPreconto_Click();
        w.ChiudiCamera_Click();
    });
    {
        // No issues no receipt and leaves the bill open.
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.cmdRicevuta_Click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Vuoi stampare la Ricevuta?");
        EXPECT_EQ(printed, 0);
        EXPECT_EQ(w.lstConto.count(), 1);
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi stampare la Ricevuta? ...
        script.expect("frmInfo");
        w.cmdRicevuta_Click();
    }
    setPreviewPresenter({});
    EXPECT_EQ(printed, 1);  // after the commit, with the number taken
    // The page is headed by the stay's guest (no neighbour was installed: "Device unavailable").
    EXPECT_FALSE(guestHeading.trimmed().isEmpty());
    EXPECT_FALSE(site.siteErrorLog().contains("StampaLista")) << site.siteErrorLog().toStdString();
    // The receipt prints the bill's list as it stands, its "Totale" the one total, under the day
    // (the print file: tests/golden, room_receipt_list).
    EXPECT_EQ(printedRows, (QStringList{"Birra", "1", "100,00"}));
    EXPECT_EQ(printedTotals, (QStringList{"Totale: 100,00", "*"}));
    EXPECT_EQ(subtitle, "Del: " + regionalShortDate(platform::now().date()));
    EXPECT_TRUE(BillSite::paid(1));
    EXPECT_FALSE(BillSite::paid(2));
    EXPECT_EQ(BillSite::value("SELECT ProgRicevute FROM Progressivi").toInt(), 13);
    EXPECT_EQ(BillSite::value("SELECT NumDoc FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 1").toString(), "12-26");
    // The customer is the first occupant; the total 100 holds the VAT of its line's rate, 10 %.
    QSqlQuery h = dbPrenotazioni.query("SELECT CodCliente, CodPrenotazione, TotaleRicevuta, TotaleImponibile, TotaleIva, Ragione_Sociale "
                                       "FROM ListaRicevute");
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 1);
    EXPECT_EQ(h.value(1).toInt(), 40);
    EXPECT_DOUBLE_EQ(h.value(2).toDouble(), 100);
    EXPECT_DOUBLE_EQ(h.value(3).toDouble(), 90.91);
    EXPECT_DOUBLE_EQ(h.value(4).toDouble(), 9.09);
    // The till's receipt 12 of the day is untouched and its counter too (the fiscal printer did not
    // print the room receipt); the hotel's carries its own number 12 beside its receipt number.
    EXPECT_EQ(BillSite::rows(DbContabilitaCassa, "Scontrini"), 2);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT SUM(Totale) FROM Scontrini WHERE NroScontrino = 12 AND NumRicevuta IS NULL").toDouble(), 7);
    EXPECT_EQ(BillSite::rows(DbContabilitaCassa, "Movimenti WHERE NroScontrino = 12 AND NumRicevuta IS NULL"), 1);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT Totale FROM Scontrini WHERE NroScontrino = 12 AND NumRicevuta = '12-26'").toDouble(), 100);
    EXPECT_EQ(BillSite::rows(DbContabilitaCassa, "Movimenti WHERE NroScontrino = 12 AND NumRicevuta = '12-26'"), 1);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT scontrini FROM Contatori").toInt(), 12);
    EXPECT_EQ(BillSite::rows(DbPuntoCassa, "MovimentiScarico WHERE NumDocumento = '12-26'"), 1);

    frmNewContoHotel& next = openBill();
    EXPECT_EQ(column(next.lstConto, roombill::IdMovimento), QStringList{"2"});
    next.Unload();
}

// A receipt or an invoice keeps the widths of the bill's first six columns under the bill's list
// section, and those only.
TEST(RoomReceipt, TheDocumentsKeepTheWidthsOfTheFirstSixColumns) {
    BillSite site;
    const QString liste = station().programFolder + "\\Liste.ini";
    for (const bool receipt : {true, false}) {
        SCOPED_TRACE(receipt);
        site.charge(receipt ? 1 : 2, 7, 1, "100");
        frmNewContoHotel& w = openBill(1);
        w.lstConto.column(6).Width = receipt ? 1555 : 1666;
        w.lstConto.column(7).Width = 1777;
        if (receipt) {
            printReceipt(w);
        } else {
            ModalScript script;
            script.expect("frmInfo");  // Salvataggio effettuato
            w.cmdFattura_Click();
        }
        EXPECT_TRUE(w.isUnloaded());
        EXPECT_EQ(LeggiIni(liste, "ListNewContoHotel", "Campo6", "?"), receipt ? "1555" : "1666");
        EXPECT_NE(LeggiIni(liste, "ListNewContoHotel", "Campo7", "?"), "1777");
    }
}

// Without a ticket centre the pre-bill prints the bill's list as it stands, its twelve columns,
// with the total of the amount column, under today's date and the keyword; the bill stays open.
TEST(RoomPreBill, TheListPrintsTheRowsAndTheirTotal) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    site.charge(2, 9, 2, "22");
    frmNewContoHotel& w = openBill();
    QStringList titles;
    std::vector<QStringList> rows;
    QString total, heading, subheading;
    setPreviewPresenter([&](PreviewModel& m) {
        for (int c = 1; c <= m.ListaAnteprimaStampa.columnCount(); ++c)
            if (!m.ListaAnteprimaStampa.column(c).Text.isEmpty()) titles << m.ListaAnteprimaStampa.column(c).Text;
        for (const ListItem& row : m.ListaAnteprimaStampa.items()) {
            QStringList cells;
            for (int c = 0; c < 12; ++c) cells << row.cell(c);
            rows.push_back(cells);
        }
        total = m.job.array[3].Testo[1];
        heading = m.job.array[0].Testo[5];
        subheading = m.job.array[0].Testo[6];
    });
    w.CmdPreconto_Click();
    setPreviewPresenter({});
    EXPECT_EQ(titles, (QStringList{"Data", "Ora", "Descrizione", "Qtà", "Prezzo unitario", "Totale", "Pagato", "Note", "Tipo Doc.",
                                   "N° Doc.", "Id Storico", "IdMovimrnto"}));
    ASSERT_EQ(rows.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        QStringList shown;
        for (int c = 0; c < 12; ++c) shown << w.lstConto.item(i + 1).cell(c);
        EXPECT_EQ(rows[size_t(i)], shown) << i;
    }
    EXPECT_EQ(rows[0].mid(2, 5), (QStringList{"Birra", "1", "100,00", "100,00", "Falso"}));
    EXPECT_EQ(rows[1].mid(8), (QStringList{"Consumi", "", "102", "2"}));
    EXPECT_EQ(total, "Totale: 122,00");
    EXPECT_EQ(heading, Traduci("Stampa del") + " " + regionalShortDate(platform::now().date()));
    EXPECT_EQ(subheading, parolaChiave("Preconto"));
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_FALSE(BillSite::paid(1));
    w.Unload();
}

// The only print centre: a ticket printer under the kind's keyword.
static void ticketCentre(const char* kind) {
    RecordCentroStampaRam centre;
    centre.NomeCentro = parolaChiave(kind);
    centre.PonteZero = true;
    CentriStampaRam.assign(1, RecordCentroStampaRam{});
    CentriStampaRam.push_back(centre);
}

// On a ticket centre the receipt goes out on the slip: its title and its file carry the number the
// receipt was saved under, its year once (it read "12-26-26").
TEST(RoomReceipt, TheSlipCarriesTheSavedNumber) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    dbPrenotazioni.exec("UPDATE Progressivi SET ProgRicevute = 12");
    ticketCentre("Ricevuta");
    QDir().mkpath(platform::localPath(station().PathFattureRicevute));
    QStringList files;
    QByteArray printed;
    hotelPrintServices().route = [&](const QString&, QString& path, const QString&, const QString&) {
        files << QFileInfo(platform::localPath(path)).fileName();
        QFile f(platform::localPath(path));
        if (f.open(QIODevice::ReadOnly)) printed = f.readAll();
        return true;
    };
    frmNewContoHotel& w = openBill();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi stampare la Ricevuta?
        script.expect("frmInfo");                      // Stampa terminata
        w.cmdRicevuta_Click();
    }
    CentriStampaRam.assign(1, RecordCentroStampaRam{});
    EXPECT_TRUE(w.isUnloaded());
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith("Ric00012-26_")) << files[0].toStdString();
    EXPECT_TRUE(printed.contains("|C " + parolaChiave("Ricevuta").toUtf8() + " N.12-26\r\n")) << printed.toStdString();
    EXPECT_TRUE(BillSite::paid(1));
}

// A receipt printed as a list: the bill's twelve columns, "Totale" the one totalled; under a
// discount the discount is a row of its own and the total printed is the receipt's (it printed
// the lines' 100,00 on a receipt of 90,00).
TEST(RoomReceipt, TheListPrintCarriesTheDiscountAndTheReceiptsTotal) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    frmNewContoHotel& w = openBill();
    w.txtImportoSconto_->setText("10");
    ASSERT_EQ(w.txtTotaleVideo, "90,00");
    QStringList titles, printedRows, printedTotals, firstRow;
    setPreviewPresenter([&](PreviewModel& m) {
        for (int c = 1; c <= m.ListaAnteprimaStampa.columnCount(); ++c)
            if (!m.ListaAnteprimaStampa.column(c).Text.isEmpty()) titles << m.ListaAnteprimaStampa.column(c).Text;
        for (const ListItem& row : m.ListaAnteprimaStampa.items()) printedRows << row.cell(2) << row.cell(3) << row.cell(5);
        if (m.ListaAnteprimaStampa.count() > 0)
            for (int c = 0; c < 12; ++c) firstRow << m.ListaAnteprimaStampa.item(1).cell(c);
        for (int k = 1; k <= 2; ++k) printedTotals << m.job.array[3].Testo[k];
    });
    QStringList shown;
    for (int c = 0; c < 12; ++c) shown << w.lstConto.item(1).cell(c);
    ASSERT_EQ(shown[6], "Falso");
    shown[6] = "Vero";  // the line the receipt pays prints paid (it printed "Falso")
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi stampare la Ricevuta?
        script.expect("frmInfo");                      // Stampa terminata
        w.cmdRicevuta_Click();
    }
    setPreviewPresenter({});
    EXPECT_EQ(titles, (QStringList{"Data", "Ora", "Descrizione", "Qtà", "Prezzo unitario", "Totale", "Pagato", "Note", "Tipo Doc.",
                                   "N° Doc.", "Id Storico", "IdMovimrnto"}));
    EXPECT_EQ(firstRow, shown);
    EXPECT_EQ(printedRows, (QStringList{"Birra", "1", "100,00", parolaChiave("Sconto"), "", "-10,00"}));
    EXPECT_EQ(printedTotals, (QStringList{"Totale: 90,00", "*"}));
    EXPECT_DOUBLE_EQ(BillSite::value("SELECT TotaleRicevuta FROM ListaRicevute").toDouble(), 90);
}

// With a ticket centre the pre-bill is headed by the customer box as it shows: the room entry
// ("Stanza: 12") as it stands, beside the room's own line.
TEST(RoomPreBill, TheTicketIsHeadedByTheCustomerBoxAsShown) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    ticketCentre("Preconto");
    frmNewContoHotel& w = openBill();
    {
        ModalScript script;
        script.expect("frmInfo");                        // Stampa terminata
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Vuoi chiudere l'ordine? No
        w.CmdPreconto_Click();
    }
    EXPECT_TRUE(w.isUnloaded());  // printed and not closed: the window goes all the same
    CentriStampaRam.assign(1, RecordCentroStampaRam{});
    const QString folder = platform::localPath(station().PathBackup);
    const QStringList files = QDir(folder).entryList({"Preconto*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QStringList printed = platform::readLines(folder + "/" + files[0]);
    EXPECT_FALSE(printed.contains("|C|H Rossi Ada")) << printed.join('\n').toStdString();
    EXPECT_EQ(printed.filter("|C|H " + parolaChiave("Stanza") + ": 12").size(), 2) << printed.join('\n').toStdString();
    EXPECT_FALSE(BillSite::paid(1));
}

// A pre-bill that could not be written is not told as printed, and the bill stays open with its
// charges as they were.
TEST(RoomPreBill, APrintThatFailedIsNotToldAsDone) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    ticketCentre("Preconto");
    // The backup folder and its fallback on c: are a file: neither can take the pre-bill.
    station().PathBackup = "c:\\Vexano\\BckP";
    const QString folder = platform::localPath(station().PathBackup);
    QDir(folder).removeRecursively();
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QFile file(folder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    frmNewContoHotel& w = openBill();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk").optional();
        script.expect("FrmNewMsgBox").click("CmdOk").optional();
        script.expect("FrmNewMsgBox").click("CmdOk").optional();
        w.CmdPreconto_Click();
        for (const auto& shown : script.shown()) EXPECT_NE(shown.texts.value("lblMsg"), "Stampa terminata");
        EXPECT_FALSE(script.shown().isEmpty());
    }
    CentriStampaRam.assign(1, RecordCentroStampaRam{});
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_FALSE(BillSite::paid(1));
    QFile::remove(folder);
    w.Unload();
}

// A receipt the printer did not take is saved and settles the bill all the same, and the
// receptionist is told so (it went only to the error log, under "Stampa terminata").
TEST(RoomReceipt, APrintThatFailedIsToldNotOnlyLogged) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    ticketCentre("Ricevuta");
    QDir().mkpath(platform::localPath(station().PathFattureRicevute));
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken" : "refused");
        if (taken) site.charge(2, 7, 1, "50");
        int routed = 0;
        hotelPrintServices().route = [&](const QString&, QString&, const QString&, const QString&) {
            ++routed;
            return taken;
        };
        frmNewContoHotel& w = openBill();
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi stampare la Ricevuta?
        if (taken) script.expect("frmInfo");           // Stampa terminata
        else script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdRicevuta_Click();
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(routed, 1);
        if (taken) EXPECT_EQ(script.shown()[1].texts["lblMsg"], "Stampa terminata");
        else EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Ricevuta salvata ma non stampata. Verificare la stampante.");
        EXPECT_TRUE(BillSite::paid(taken ? 2 : 1));
        EXPECT_TRUE(w.isUnloaded());
    }
    CentriStampaRam.assign(1, RecordCentroStampaRam{});
}

// A receipt printed through the list's preview (no ticket printer) says "Stampa terminata" only
// when the preview's print reached the printer: the spooler refusing it (no printer) is told.
TEST(RoomReceipt, APrintThroughThePreviewThatFailedIsTold) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    QDir().mkpath(platform::localPath(station().PathFattureRicevute));
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken" : "refused");
        if (taken) site.charge(2, 7, 1, "50");
        int spooled = 0;
        previewOutputs().printPdf = [&](const QString&, const QString&, int) {
            ++spooled;
            if (!taken) throw AppError(0, "/usr/bin/lp: Error - No default destination");
        };
        setPreviewPresenter([](PreviewModel& m) { CmdStampa_Click(m); });
        frmNewContoHotel& w = openBill();
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi stampare la Ricevuta?
        if (!taken) script.expect("FrmNewMsgBox").click("CmdOk");  // Stampante non pronta
        if (taken) script.expect("frmInfo");                        // Stampa terminata
        else script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdRicevuta_Click();
        setPreviewPresenter({});
        EXPECT_EQ(spooled, 1);
        ASSERT_EQ(script.shown().size(), taken ? 2u : 3u);
        if (taken) EXPECT_EQ(script.shown()[1].texts["lblMsg"], "Stampa terminata");
        else EXPECT_EQ(script.shown()[2].texts["LblTitolo"], "Ricevuta salvata ma non stampata. Verificare la stampante.");
        EXPECT_TRUE(BillSite::paid(taken ? 2 : 1));
    }
    resetPreviewOutputs();
}

// A document's line is the charge's own article, not the first product of its description: two
// "Birra" of different barcodes and rates, the second charged; the receipt names it and takes its rate.
TEST(RoomReceipt, TheLineIsTheChargedArticle) {
    BillSite site;
    HotelSite::product(17, "Birra", 4, 4);
    BillSite::charge(1, 17, 1, "104");
    frmNewContoHotel& w = openBill();
    printReceipt(w);
    EXPECT_EQ(BillSite::value("SELECT CodBarre FROM MovimentiRicevuta").toString(), "B17");
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT CodArticolo FROM Movimenti").toInt(), 17);
    EXPECT_DOUBLE_EQ(BillSite::value("SELECT TotaleIva FROM ListaRicevute").toDouble(), 4);
}

// A receipt of three lines: one header and one till receipt, and each line once in the receipt's
// lines, the stock exits and the till's lines, with its quantity and its line total (2 x 15 is 30
// everywhere, never the unit price); the stock the products hold is left as it was.
TEST(RoomReceipt, EachLineOnceInEveryBookWithItsQuantityAndTotal) {
    BillSite site;
    BillSite::charge(1, 7, 2, "30");
    BillSite::charge(2, 9, 1, "1.20");
    BillSite::charge(3, 8, 1, "95");
    const auto stock = [] {
        QStringList held;
        for (qint32 cod : {7, 8, 9}) held << QString::number(ProdottiRam()[cercacampoprodotti(QString::number(cod), 1)].Quantita);
        return held;
    };
    const QStringList before = stock();
    frmNewContoHotel& w = openBill();
    printReceipt(w);
    const QString number = BillSite::value("SELECT Num_Ricevuta FROM ListaRicevute").toString();
    EXPECT_EQ(BillSite::rows(dbPrenotazioni, "ListaRicevute"), 1);
    EXPECT_EQ(BillSite::rows(DbContabilitaCassa, "Scontrini"), 1);
    EXPECT_DOUBLE_EQ(BillSite::value("SELECT TotaleRicevuta FROM ListaRicevute").toDouble(), 126.2);
    const auto lines = [](platform::Database& db, const QString& sql) {
        QStringList out;
        for (QSqlQuery q = db.query(sql); q.next();)
            out << QString::number(q.value(0).toDouble()) + " " + QString::number(q.value(1).toDouble());
        return out;
    };
    const QStringList expected{"2 30", "1 1.2", "1 95"};
    EXPECT_EQ(lines(dbPrenotazioni, "SELECT Quantità, Totale FROM MovimentiRicevuta WHERE IdRicevuta = '" + number + "' ORDER BY ID"), expected);
    EXPECT_EQ(lines(DbPuntoCassa, "SELECT Quantità, PrezzoVendita FROM MovimentiScarico WHERE NumDocumento = '" + number +
                                      "' AND Stato = 'Uscita con Ricevuta' ORDER BY ID"),
              expected);
    EXPECT_EQ(lines(DbContabilitaCassa, "SELECT Qta, Valore FROM Movimenti WHERE NumRicevuta = '" + number + "' ORDER BY rowid"), expected);
    EXPECT_EQ(stock(), before);
    for (qint32 id : {1, 2, 3}) EXPECT_TRUE(BillSite::paid(id)) << id;
}

// A booking box that holds no number becomes "0": the receipt is issued, stored under booking 0,
// and settles its charges all the same.
TEST(RoomReceipt, ABookingBoxOfNoNumberIsStoredAsZero) {
    BillSite site;
    BillSite::charge(1, 7, 1, "10");
    frmNewContoHotel& w = openBill(1);
    w.txtNumPrenotazione = "abc";
    printReceipt(w);
    EXPECT_EQ(BillSite::rows(dbPrenotazioni, "ListaRicevute"), 1);
    EXPECT_EQ(BillSite::value("SELECT CodPrenotazione FROM ListaRicevute").toInt(), 0);
    EXPECT_TRUE(BillSite::paid(1));
}

// The room night reads in the station's words on the bill (an English bill said "Pernottamento"),
// while the receipt keeps the article by its stored keyword and books it as the article it is.
TEST(RoomReceipt, AServiceArticleReadsInTheStationsWords) {
    for (const bool english : {false, true}) {
        BillSite site;
        if (english) {
            station().Lingua = "English";
            addTranslation("Pernottamento", "Overnight Stay");
        }
        const QString night = english ? "Overnight Stay" : "Pernottamento";
        BillSite::charge(1, 8, 2, "180", 1, false, "Pernottamento");
        BillSite::charge(2, 7, 1, "5");
        frmNewContoHotel& w = openBill();
        EXPECT_EQ(column(w.lstConto, roombill::Descrizione), (QStringList{night, "Birra"})) << english;
        EXPECT_EQ(ProdottiRam()[productOfShownName(night)].Cod, 8);
        printReceipt(w);
        QSqlQuery q = dbPrenotazioni.query("SELECT DesProdotto, CodBarre FROM MovimentiRicevuta ORDER BY ID");
        QStringList rows;
        while (q.next()) rows << q.value(0).toString() + " " + q.value(1).toString();
        EXPECT_EQ(rows, (QStringList{"Pernottamento B8", "Birra B7"})) << english;
        EXPECT_TRUE(BillSite::paid(1) && BillSite::paid(2));
    }
}

// The VAT of a room document comes from each line's own rate, in every language; a discount
// lowers it in proportion.
TEST(RoomReceipt, VatOfEachLinesRate) {
    BillSite site;
    using Lines = std::vector<roombill::DocumentLine>;
    const struct {
        const char* language;
        Lines lines;
        const char* total;
        const char* vat;
    } cases[] = {{"Italiano", {{"Birra", 1, money("122"), 22}}, "122", "22"},
                 {"English", {{"Birra", 1, money("122"), 22}}, "122", "22"},
                 {"Italiano", {{"Pernottamento", 2, money("160"), 10}, {"Birra", 1, money("5"), 22}}, "165", "15.45"},
                 {"Italiano", {{"Pernottamento", 2, money("160"), 10}, {"Birra", 1, money("5"), 22}}, "150", "14.04"},
                 {"Italiano", {{"Coperto", 1, money("3"), 0}}, "3", "0"}};
    for (const auto& c : cases) {
        station().Lingua = c.language;
        const roombill::VatSplit s = roombill::splitVat(c.lines, money(c.total));
        EXPECT_EQ(s.vat, money(c.vat)) << c.language << ' ' << c.total;
        EXPECT_EQ(s.taxable + s.vat, money(c.total));
    }
}

// Two bills of one booking: the second finds the charges settled and writes nothing.
TEST(RoomReceipt, TheSecondBillOfTheSameChargesIsRefused) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    roombill::RoomDocument d;
    roombill::setBooking(d, "40");
    roombill::setPayment(d, QString());
    roombill::setCustomer(d, 1);
    d.total = money("100");
    ListModel open, settled, agency;
    roombill::loadChargeLists(open, settled, agency, "40", 0, "Pag", ListModel());
    d.lines = roombill::billLines(open);
    const QDateTime now(QDate(2026, 1, 15), QTime(12, 0));
    const roombill::SettleResult first = roombill::saveRoomReceipt(d, now);
    EXPECT_EQ(first.outcome, SettleOutcome::Saved);
    EXPECT_EQ(first.number, "1-26");
    EXPECT_EQ(roombill::saveRoomReceipt(d, now).outcome, SettleOutcome::Refused);
    EXPECT_EQ(roombill::saveRoomInvoice(d, now).outcome, SettleOutcome::Refused);
    EXPECT_EQ(BillSite::rows(dbPrenotazioni, "ListaRicevute"), 1);
    EXPECT_EQ(BillSite::value("SELECT ProgRicevute FROM Progressivi").toInt(), 2);
}

// An invoice of the room bill that pays one line of a posting (the guest's own share of a table
// charged to the room) is known as issued at the room bill: saved again in the document editor it
// posts nothing more for the customer.
TEST(RoomInvoice, PayingPartOfAPostingIsKnownAsTheRoomBills) {
    BillSite site;
    site.charge(1, 7, 1, "30");
    site.charge(2, 9, 1, "12", 2);
    dbPrenotazioni.exec("UPDATE MovimentiClienteHotel SET IdStoricoMov = 101");  // one posting, two guests
    dbPrenotazioni.exec("DELETE FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 102");
    roombill::RoomDocument d;
    roombill::setBooking(d, "40");
    roombill::setPayment(d, QString());
    roombill::setCustomer(d, 1);
    d.total = money("30");
    ListModel open, settled, agency;
    roombill::loadChargeLists(open, settled, agency, "40", 1, "Pag", ListModel());
    ASSERT_EQ(column(open, roombill::IdMovimento), QStringList{"1"});
    d.lines = roombill::billLines(open);
    const roombill::SettleResult invoice = roombill::saveRoomInvoice(d, QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
    ASSERT_EQ(invoice.outcome, SettleOutcome::Saved);
    EXPECT_TRUE(BillSite::paid(1));
    EXPECT_FALSE(BillSite::paid(2));
    QSqlQuery s = dbPrenotazioni.query("SELECT Pagato, TipoDocumento, NumDocumento FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 101");
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toInt(), 1);
    EXPECT_EQ(s.value(1).toString(), "Fattura");
    EXPECT_EQ(s.value(2).toString(), invoice.number);
    s.finish();

    const int summaries = BillSite::rows(dbPrenotazioni, "StoricoMovimentiHotel");
    const int moves = BillSite::rows(DbStoricoCassa, "MovimentiCliente");
    commercial::DocumentRow row;
    row.description = "Birra";
    row.quantity = 1;
    row.grossAmount = money("30");
    {
        platform::UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, QStringLiteral("sc")}});
        EXPECT_EQ(commercial::RegistroMovimenticliente(uow, "main", "sc", 1, "Fattura", invoice.number, {row}), 0);
        uow.commit();
    }
    EXPECT_EQ(BillSite::rows(dbPrenotazioni, "StoricoMovimentiHotel"), summaries);
    EXPECT_EQ(BillSite::rows(DbStoricoCassa, "MovimentiCliente"), moves);
}

// A failure at the second line writes nothing, takes no number and prints nothing.
TEST(RoomReceipt, AFailedLineWritesNothing) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    site.charge(2, 9, 1, "5");
    dbPrenotazioni.exec("CREATE TRIGGER refuse BEFORE INSERT ON MovimentiRicevuta WHEN NEW.DesProdotto = 'Caffè' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    frmNewContoHotel& w = openBill();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi stampare la Ricevuta?
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione non conclusa
        w.cmdRicevuta_Click();
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Operazione non conclusa");
    }
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_FALSE(BillSite::paid(1));
    for (auto [db, table] : {std::pair{&dbPrenotazioni, "ListaRicevute"}, std::pair{&dbPrenotazioni, "MovimentiRicevuta"},
                             std::pair{&DbContabilitaCassa, "Scontrini"}, std::pair{&DbContabilitaCassa, "Movimenti"},
                             std::pair{&DbPuntoCassa, "MovimentiScarico"}})
        EXPECT_EQ(BillSite::rows(*db, table), 0) << table;
    EXPECT_EQ(BillSite::value("SELECT ProgRicevute FROM Progressivi").toInt(), 1);
    w.Unload();
}

// The invoice: no customer opens the choice; two occupants of one name give the chosen one's code;
// its number skips the numbers taken since the window proposed one.
TEST(RoomInvoice, ChosenOccupantAndTheNextFreeNumber) {
    BillSite site;
    site.charge(1, 7, 3, "30");
    site.charge(2, 8, 1, "92", 2);
    DbStoricoCassa.exec("UPDATE Progressivi SET ProgressivoFatture = 15");
    frmNewContoHotel& w = openBill();
    EXPECT_EQ(w.TxtNumFattura, "15/26");
    for (const char* taken : {"15/26", "16/26"}) DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura) VALUES (?)", {taken});
    w.cmdFattura_Click();
    EXPECT_TRUE(w.FrScegliCliente->isVisibleTo(&w));
    w.CmbClienteFattura_->setCurrentIndex(1);  // the second "Rossi Ada"
    {
        ModalScript script;
        script.expect("frmInfo");  // Salvataggio effettuato
        w.CmdConfCli_Click();
    }
    EXPECT_EQ(site.documents.calls, (QStringList{"load", "VisualizzaFattura 17/26", "showModal"}));
    QSqlQuery h = DbPuntoCassa.query("SELECT CodCliente, TotaleFattura, TotaleImponibile, NumOrdineCliente FROM ListaFatture "
                                     "WHERE Num_Fattura = '17/26'");
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 2);
    EXPECT_DOUBLE_EQ(h.value(1).toDouble(), 122);
    EXPECT_DOUBLE_EQ(h.value(2).toDouble(), 102.68);  // 30 at 10 % and 92 at 22 %: VAT 2,7273 + 16,5902
    EXPECT_EQ(h.value(3).toInt(), 40);
    QSqlQuery l = DbPuntoCassa.query("SELECT Quantità, LordoUnitario, ImponibileUnitario, AliquotaIVA FROM MovimentiFattura "
                                     "WHERE DesProdotto = 'Birra'");
    ASSERT_TRUE(l.next());
    EXPECT_DOUBLE_EQ(l.value(0).toDouble(), 3);
    EXPECT_DOUBLE_EQ(l.value(1).toDouble(), 10);
    EXPECT_NEAR(l.value(2).toDouble(), 9.0909, 1e-4);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT ProgressivoFatture FROM Progressivi").toInt(), 18);
    EXPECT_TRUE(BillSite::paid(1) && BillSite::paid(2));
}

// The invoice's rows hold their net to the cent, and its taxable is their plain sum (its VAT the
// rest of the total), as the document editor adds up the rows it shows.
TEST(RoomInvoice, TheTaxableIsTheSumOfItsRows) {
    BillSite site;
    site.charge(1, 8, 2, "160");
    site.charge(2, 7, 1, "1.20");
    site.charge(3, 9, 1, "16.50");
    frmNewContoHotel& w = openBill();
    w.cmdFattura_Click();
    w.CmbClienteFattura_->setCurrentIndex(0);
    {
        ModalScript script;
        script.expect("frmInfo");  // Salvataggio effettuato
        w.CmdConfCli_Click();
    }
    const QString number = DbPuntoCassa.scalar("SELECT Num_Fattura FROM ListaFatture ORDER BY rowid DESC LIMIT 1").toString();
    QSqlQuery h = DbPuntoCassa.query("SELECT TotaleFattura, TotaleImponibile, TotaleIva FROM ListaFatture WHERE Num_Fattura = ?", {number});
    ASSERT_TRUE(h.next());
    const Currency total = Currency::fromVariant(h.value(0)), taxable = Currency::fromVariant(h.value(1)),
                   vat = Currency::fromVariant(h.value(2));
    EXPECT_EQ(total, money("177.70"));
    Currency rows;
    for (QSqlQuery r = DbPuntoCassa.query("SELECT TotaleNetto FROM MovimentiFattura WHERE IdFattura = ?", {number}); r.next();) {
        const Currency net = Currency::fromVariant(r.value(0));
        EXPECT_EQ(net, net.rounded(2)) << net.toText().toStdString();
        rows += net;
    }
    EXPECT_EQ(taxable, rows);
    EXPECT_EQ(taxable + vat, total);
}

// A charge of no quantity is invoiced as one piece of its whole amount, in the row and in the stock exit.
TEST(RoomInvoice, AChargeOfNoQuantityIsOnePiece) {
    BillSite site;
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, Data, Ora, CodPrenotazione, CodCliente, CodArticolo, Qta, "
                        "ImportoUnitario, Valore, Pagato, TipoDoc, NumDoc, IdStoricoMov) VALUES (1, ?, ?, 40, 1, 7, 0, 45, 45, 0, "
                        "'Consumi', '', 101)",
                        {QDate(2026, 1, 14), QDateTime(QDate(2026, 1, 14), QTime(10, 0))});
    frmNewContoHotel& w = openBill(1);
    ASSERT_EQ(w.lstConto.count(), 1);
    {
        ModalScript script;
        script.expect("frmInfo");  // Salvataggio effettuato
        w.cmdFattura_Click();
    }
    QSqlQuery l = DbPuntoCassa.query("SELECT Quantità, LordoUnitario, Totale FROM MovimentiFattura WHERE DesProdotto = 'Birra'");
    ASSERT_TRUE(l.next());
    EXPECT_DOUBLE_EQ(l.value(0).toDouble(), 1);
    EXPECT_DOUBLE_EQ(l.value(1).toDouble(), 45);
    EXPECT_DOUBLE_EQ(l.value(2).toDouble(), 45);
    QSqlQuery s = DbPuntoCassa.query("SELECT Quantità, PrezzoVendita FROM MovimentiScarico");
    ASSERT_TRUE(s.next());
    EXPECT_DOUBLE_EQ(s.value(0).toDouble(), 1);
    EXPECT_DOUBLE_EQ(s.value(1).toDouble(), 45);
    EXPECT_TRUE(BillSite::paid(1));
}

// Closing on the pre-bill: postings lowered or removed by charge, the year's history created
// once and then appended to, the takings line "Hotel".
TEST(RoomPreBill, ClosingRemovesTheChargesAndWritesTheTakings) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    site.charge(2, 9, 1, "40");
    dbPrenotazioni.exec("UPDATE StoricoMovimentiHotel SET Totale = 60, Quantità = 2 WHERE IdTabRiassunto = 102");
    site.charge(3, 9, 1, "20");
    dbPrenotazioni.exec("UPDATE MovimentiClienteHotel SET IdStoricoMov = 102 WHERE IdMovimentoHotel = 3");
    dbPrenotazioni.exec("DELETE FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 103");
    const QString yearly = platform::databaseFilePath(yearlyHistoryFile(2026));
    ASSERT_FALSE(QFile::exists(yearly));
    frmNewContoHotel& w = openBill();
    w.lstConto.remove(3);  // the other charge of posting 102 stays
    w.txtImportoSconto = "10";
    w.TotaleConto();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi chiudere l'ordine?
        w.cmdChiudiPreconto_Click();
    }
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(BillSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel").toInt(), 1);
    EXPECT_EQ(BillSite::value("SELECT COUNT(*) FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 101").toInt(), 0);
    EXPECT_DOUBLE_EQ(BillSite::value("SELECT Totale FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 102").toDouble(), 20);
    EXPECT_DOUBLE_EQ(BillSite::value("SELECT ImpotoUnitario FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 102").toDouble(), 10);
    ASSERT_TRUE(QFile::exists(yearly));
    const QByteArray saldi = site.readFile("Drives/C/Vexano/BckP/Saldi.ini");
    EXPECT_TRUE(saldi.contains("Euro 130,00; Coperti 1;")) << saldi.toStdString();
    EXPECT_TRUE(saldi.contains("Cameriere:Hotel;")) << saldi.toStdString();
    EXPECT_TRUE(saldi.contains("Comanda:40;")) << saldi.toStdString();

    // The second closing of the year appends to the same history.
    frmNewContoHotel& again = openBill();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        again.cmdChiudiPreconto_Click();
    }
    // Both closings of the day have their takings line, and neither stands for restaurant order 40.
    EXPECT_EQ(site.readFile("Drives/C/Vexano/BckP/Saldi.ini").count("Comanda:40;"), 2);
    QString amount = "5,00", table = "3";  // restaurant order 40 closed the same day: its own line
    EXPECT_TRUE(writeTakingsEntry(takingsEntry(amount, "Sala1", table, "1", "M1", "15/01/2026", "21.00.00", "40", 0, "", "0")));
    EXPECT_EQ(site.readFile("Drives/C/Vexano/BckP/Saldi.ini").count("Comanda:40;"), 3);
    platform::Database history("roombillhistory");
    history.open(yearlyHistoryFile(2026));
    EXPECT_EQ(history.scalar("SELECT COUNT(*) FROM StoricoComande WHERE Genere = 'Hotel'").toInt(), 3);
    history.close();
}

// A posting of no quantity has no unit amount to work out: closing a charge of it lowers its total
// and leaves the unit amount it held (it was emptied).
TEST(RoomPreBill, APostingOfNoQuantityKeepsItsUnitAmount) {
    BillSite site;
    site.charge(1, 7, 1, "40");
    dbPrenotazioni.exec("UPDATE StoricoMovimentiHotel SET Totale = 60, Quantità = 0, ImpotoUnitario = 15 WHERE IdTabRiassunto = 101");
    frmNewContoHotel& w = openBill();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi chiudere l'ordine?
        w.cmdChiudiPreconto_Click();
    }
    EXPECT_EQ(BillSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel").toInt(), 0);
    EXPECT_DOUBLE_EQ(BillSite::value("SELECT Totale FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 101").toDouble(), 20);
    const QVariant unit = BillSite::value("SELECT ImpotoUnitario FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 101");
    EXPECT_FALSE(unit.isNull());
    EXPECT_DOUBLE_EQ(unit.toDouble(), 15);
}

// A closing in the first minute after midnight carries the time 00.01.00, as the table bill's.
TEST(RoomPreBill, AClosingAtMidnightTakesTheTablesClosingTime) {
    BillSite site;
    site.clock().set(QDateTime(QDate(2026, 1, 15), QTime(0, 0, 30)));
    site.charge(1, 7, 1, "100");
    frmNewContoHotel& w = openBill();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdChiudiPreconto_Click();
    }
    const QByteArray saldi = site.readFile("Drives/C/Vexano/BckP/Saldi.ini");
    EXPECT_TRUE(saldi.contains("; Ore:00.01.00;")) << saldi.toStdString();
}

// An English station of an Italian site writes the takings line's amount and discount in the
// site's form, from the bill's figures: "97,50" and "2,50" for a discount typed "2.50".
TEST(RoomPreBill, AnEnglishStationWritesTheSitesForm) {
    BillSite site;
    ASSERT_TRUE(siteItalian());
    site.clock().set(QDateTime(QDate(2026, 1, 15), QTime(21, 0)));
    station().Lingua = "English";
    site.charge(1, 7, 1, "100");
    frmNewContoHotel& w = openBill();
    w.txtImportoSconto = "2.50";
    w.TotaleConto();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdChiudiPreconto_Click();
    }
    const QByteArray saldi = site.readFile("Drives/C/Vexano/BckP/Saldi.ini");
    EXPECT_TRUE(saldi.contains("Euro 97,50; Coperti 1;")) << saldi.toStdString();
    EXPECT_TRUE(saldi.contains("Tot.Sconto:2,50\r\n")) << saldi.toStdString();
}

// A dish charged from a table left stock when the table was charged to the room: closing the bill
// on its pre-bill takes it out no second time.
TEST(RoomPreBill, TheChargeMovedTheStockAlready) {
    BillSite site;
    HotelSite::product(5, "Lasagne");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano) VALUES ('L1', 'Lasagne', 'Lasagne')");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità, Costo, UnitaMisura) VALUES ('B5', 'Lasagne', 0, -1, 1, 'Pz')");
    site.charge(1, 5, 1, "12", 1, false, "Ristorante");
    frmNewContoHotel& w = openBill();
    ASSERT_EQ(w.lstConto.count(), 1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi chiudere l'ordine?
        w.cmdChiudiPreconto_Click();
    }
    EXPECT_EQ(BillSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel").toInt(), 0);
    EXPECT_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = 'B5'").toDouble(), -1);
}

// Without the takings line nothing of the closing is kept.
TEST(RoomPreBill, NoTakingsLineNoClosing) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    frmNewContoHotel& w = openBill();
    roombill::RoomDocument d;
    roombill::setBooking(d, "40");
    roombill::setPayment(d, QString());
    d.total = money("100");
    d.lines = roombill::billLines(w.lstConto);
    w.Unload();
    QDir(site.path("Drives/C/Vexano")).removeRecursively();  // neither Saldi.ini nor its emergency file can be written
    EXPECT_EQ(roombill::closeRoomBill(d, QDateTime(QDate(2026, 1, 15), QTime(12, 0))).outcome, SettleOutcome::Failed);
    EXPECT_EQ(BillSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel").toInt(), 1);
    EXPECT_EQ(BillSite::value("SELECT COUNT(*) FROM StoricoMovimentiHotel").toInt(), 1);
}

// The yearly history file cannot be made (the backup unit gone): the close is kept, its history
// rows wait with the restaurant's and reach the year's file once, when it can be written again.
TEST(RoomPreBill, HistoryThatCannotBeWrittenWaits) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    site.charge(2, 9, 2, "6");
    station().PathBackup = "e:\\Vexano\\BckP";  // the takings line goes to the emergency file
    frmNewContoHotel& w = openBill();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi chiudere l'ordine?
        script.expect("FrmNewMsgBox").click("CmdOk");  // the history waits
        w.cmdChiudiPreconto_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(script.shown().value(1).texts["LblTitolo"].contains("storico")) << script.shown().value(1).texts["LblTitolo"].toStdString();
    }
    EXPECT_EQ(BillSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel").toInt(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PendingHistoryRows WHERE Anno = 2026 AND Genere = 'Hotel' AND numordine = 40").toInt(), 2);

    station().PathBackup = "c:\\Vexano\\BckP";
    EXPECT_TRUE(flushHistoryRows());
    platform::Database history("roombillhistory");
    history.open(yearlyHistoryFile(2026));
    EXPECT_EQ(history.scalar("SELECT COUNT(*) FROM StoricoComande WHERE Genere = 'Hotel' AND numordine = 40").toInt(), 2);
    EXPECT_DOUBLE_EQ(history.scalar("SELECT SUM(CostoValore) FROM StoricoComande").toDouble(), 106);
    history.close();
}

// Closing the stay: a No keeps it; a Yes closes it whatever is unpaid, without a further
// question: the booking and its guests leave the bookings in force, and of its charges, postings
// and document rows only those of the agency invoice stay. A failed closing changes nothing.
TEST(RoomStay, ClosingTheStay) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    site.charge(2, 8, 2, "160", 1, false, "Fattura agenzia");
    dbPrenotazioni.exec("INSERT INTO StoricoMovimenti (IdPrenotazione, TipoDocumento) VALUES (40, 'Fattura agenzia'), (40, 'Consumi')");
    frmNewContoHotel& w = openBill();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Vuoi Chiudere il soggiorno? No
        w.ChiudiCamera_Click();
    }
    EXPECT_EQ(BillSite::value("SELECT COUNT(*) FROM SituazioneServizi").toInt(), 1);

    dbPrenotazioni.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Alloggiati BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione non conclusa
        w.ChiudiCamera_Click();
        ASSERT_EQ(script.shown().size(), 2u);
    }
    EXPECT_EQ(BillSite::value("SELECT FlagCheckIn FROM SituazioneServizi").toInt(), 1);
    EXPECT_EQ(BillSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel").toInt(), 2);

    dbPrenotazioni.exec("DROP TRIGGER refuse");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // the unpaid 100,00 asks nothing more
        script.expect("frmInfo");                      // Operazione Conclusa
        w.ChiudiCamera_Click();
        ASSERT_EQ(script.shown().size(), 2u);
    }
    EXPECT_EQ(BillSite::rows(dbPrenotazioni, "SituazioneServizi"), 0);
    EXPECT_EQ(BillSite::rows(dbPrenotazioni, "Alloggiati"), 0);
    EXPECT_EQ(BillSite::rows(dbPrenotazioni, "StoricoAlloggiati WHERE CheckOut IS NOT NULL"), 2);
    EXPECT_EQ(BillSite::rows(dbPrenotazioni, "MovimentiClienteHotel"), 1);
    EXPECT_EQ(BillSite::value("SELECT TipoDoc FROM MovimentiClienteHotel").toString(), "Fattura agenzia");
    EXPECT_EQ(BillSite::rows(dbPrenotazioni, "StoricoMovimentiHotel"), 1);
    EXPECT_EQ(BillSite::rows(dbPrenotazioni, "StoricoMovimenti"), 1);
    // The bill stays open with its lists as they were until the user leaves it.
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(w.lstConto.count(), 1);
    w.Unload();
}

// A bill of no booking (code 0, or a box of no number) closes no stay: the charges of no booking,
// the walk-in sales, stay as they are, and the bill says the closing did not happen.
TEST(RoomStay, ABillOfNoBookingClosesNothing) {
    for (const char* box : {"0", " 0", "abc"}) {
        SCOPED_TRACE(box);
        BillSite site;
        site.charge(1, 7, 1, "100");
        site.charge(2, 9, 1, "5", 0, false, "Consumi", 0);
        dbPrenotazioni.exec("INSERT INTO StoricoMovimenti (IdPrenotazione, TipoDocumento) VALUES (0, 'Consumi')");
        frmNewContoHotel& w = openBill();
        w.txtNumPrenotazione = box;
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi Chiudere il soggiorno?
            script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione non conclusa
            w.ChiudiCamera_Click();
            ASSERT_EQ(script.shown().size(), 2u);
            EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Operazione non conclusa");
        }
        EXPECT_EQ(BillSite::rows(dbPrenotazioni, "MovimentiClienteHotel WHERE CodPrenotazione = 0"), 1);
        EXPECT_EQ(BillSite::rows(dbPrenotazioni, "StoricoMovimentiHotel WHERE IdPrenotazione = 0"), 1);
        EXPECT_EQ(BillSite::rows(dbPrenotazioni, "StoricoMovimenti WHERE IdPrenotazione = 0"), 1);
        EXPECT_EQ(BillSite::rows(dbPrenotazioni, "SituazioneServizi"), 1);
        EXPECT_EQ(BillSite::rows(dbPrenotazioni, "MovimentiClienteHotel"), 2);
        w.Unload();
    }
}

// A room charge put on an invoice of the document editor, and taken off it when the invoice is
// saved again, is owed again where it was charged: the bill of the room and that of its guest
// list it among the charges to pay under its posting, and the receipt pays it once.
TEST(RoomBillLists, AChargeTheInvoiceNoLongerSettlesIsOwedAgain) {
    BillSite site;
    const qint32 posting = HotelSite::post(12, "Birra", "1", "5", "5", "Consumi", false, 40, 1);
    ASSERT_GT(posting, 0);
    const qint32 charge = BillSite::value("SELECT IdMovimentoHotel FROM MovimentiClienteHotel").toInt();
    const auto docRow = [](const char* description, const char* barcode) {
        commercial::DocumentRow r;
        r.description = description;
        r.barcode = barcode;
        r.quantity = 1;
        r.netUnit = money("5");
        r.vatRate = 22;
        r.netAmount = money("5");
        r.grossAmount = money("5");
        return r;
    };
    commercial::CommercialDocument doc;
    doc.rows = {docRow("Birra", "B7")};
    doc.rows[0].origin = commercial::RowOrigin::hotelCharge(40, charge);
    ASSERT_TRUE(commercial::saveCommercialDocument(doc, commercial::DocumentSave{commercial::DocumentKind::Invoice, "4/26", 3, {}}));
    ASSERT_TRUE(BillSite::paid(charge));
    doc.rows = {docRow("Caffè", "B9")};
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // the coffee is in no warehouse
    ASSERT_TRUE(commercial::saveCommercialDocument(doc, commercial::DocumentSave{commercial::DocumentKind::Invoice, "4/26", 3, {}}));
    ASSERT_FALSE(BillSite::paid(charge));
    for (const qint32 customer : {0, 1}) {
        SCOPED_TRACE(customer);
        frmNewContoHotel& w = openBill(customer);
        ASSERT_EQ(column(w.lstConto, 2), QStringList({"Birra"}));
        EXPECT_EQ(w.lstConto.item(1).cell(10), QString::number(posting)) << "listed under its posting";
        EXPECT_EQ(w.txtTotaleVideo, "5,00");
        w.Unload();
    }
    frmNewContoHotel& w = openBill();
    printReceipt(w);
    w.Unload();
    EXPECT_TRUE(BillSite::paid(charge));
    frmNewContoHotel& again = openBill();
    EXPECT_EQ(again.lstConto.count(), 0) << "paid once";
    again.Unload();
}

// The customer box: an occupant's entry loads that occupant's charges, also with a shared name.
TEST(RoomBillWindow, ChoosingTheCustomer) {
    BillSite site;
    site.charge(1, 7, 1, "100", 1);
    site.charge(2, 9, 1, "5", 2);
    frmNewContoHotel& w = openBill();
    EXPECT_EQ(w.lstConto.count(), 2);
    w.cbRagione_Sociale_->setCurrentIndex(2);
    w.cbRagione_Sociale_Click();
    EXPECT_EQ(w.TxtCodCliente, "2");
    EXPECT_EQ(column(w.lstConto, roombill::IdMovimento), QStringList{"2"});
    EXPECT_EQ(w.txtTotaleVideo, "5,00");
    // A typed "." is the decimal comma; each key recomputes the totals.
    QTest::keyClicks(w.txtImportoSconto_, "1.5");
    EXPECT_EQ(w.txtImportoSconto_->text(), "1,5");
    EXPECT_EQ(w.txtTotaleVideo, "3,50");
    // A touch on the discount opens the numeric pad; what it enters is the discount.
    {
        ModalScript script;
        script.expect("frmTastiera").then([](Form& kb) {
            static_cast<frmTastiera&>(kb).lblDigitazione->setText("2");
            static_cast<frmTastiera&>(kb).cmdConferma_Click();
        });
        QTest::mouseClick(w.txtImportoSconto_, Qt::LeftButton);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w.txtImportoSconto_->text(), "2");
    EXPECT_EQ(w.txtTotaleVideo, "3,00");
    w.cbRagione_Sociale_->setCurrentIndex(0);
    w.cbRagione_Sociale_Click();
    EXPECT_EQ(w.TxtCodCliente, "0");
    EXPECT_EQ(w.lstConto.count(), 2);
    w.Unload();
}

// The discount typed on the number pad takes one decimal mark, in either language: the box shows
// the figure the totals take off.
TEST(RoomBillWindow, ThePadTakesOneDecimalMarkInTheDiscount) {
    const struct {
        const char *language, *keys, *shown, *total;
    } cases[] = {{"English", "1,.5", "1,5", "3.50"}, {"English", "1..5", "1.5", "3.50"}, {"Italiano", "1,.5", "1,5", "3,50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.keys);
        BillSite site;
        station().Lingua = c.language;
        BillSite::charge(1, 7, 1, "5");
        frmNewContoHotel& w = openBill();
        ModalScript script;
        script.expect("frmTastiera").then([&c](Form& f) {
            clickPadKeys(static_cast<frmTastiera&>(f), c.keys);
        });
        QTest::mouseClick(w.txtImportoSconto_, Qt::LeftButton);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(w.txtImportoSconto_->text(), c.shown);
        EXPECT_EQ(w.txtTotaleVideo, c.total);
        w.Unload();
    }
}

// A line taken out of the bill only after a Yes, with nothing asked of an empty list; the invoice's
// customer typed as a name no customer has brings the choice back, and "Annulla" leaves the bill
// without one.
TEST(RoomBillWindow, RemovingALineAndTheInvoiceCustomer) {
    BillSite site;
    frmNewContoHotel& w = openBill();
    ASSERT_EQ(w.lstConto.count(), 0);
    {
        ModalScript script;  // no dialog at all
        w.lstConto_DblClick();
    }
    w.Unload();
    site.charge(1, 7, 1, "100");
    site.charge(2, 9, 2, "22");
    frmNewContoHotel& bill = openBill();
    bill.lstConto.select(2);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // No
        bill.lstConto_DblClick();
        EXPECT_EQ(script.shown().at(0).texts.value("LblTitolo"), QString::fromUtf8("Sei Sicuro di eliminare Caffè?"));
    }
    EXPECT_EQ(bill.lstConto.count(), 2);
    EXPECT_EQ(bill.txtTotaleVideo, "122,00");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInfo");
        bill.lstConto_DblClick();
        EXPECT_EQ(script.shown().at(1).texts.value("lblMsg"), "Operazione terminata");
    }
    EXPECT_EQ(column(bill.lstConto, roombill::IdMovimento), QStringList{"1"});
    EXPECT_EQ(bill.txtTotaleVideo, "100,00");
    EXPECT_FALSE(BillSite::paid(2));

    bill.cmdFattura_Click();
    ASSERT_TRUE(bill.FrScegliCliente->isVisibleTo(&bill));
    bill.CmbClienteFattura_->setEditText("Nessuno Tale");
    bill.CmdConfCli_Click();
    EXPECT_EQ(bill.TxtCodCliente, "0");
    EXPECT_TRUE(bill.FrScegliCliente->isVisibleTo(&bill));
    bill.CmdChiudiSelCli_Click();
    EXPECT_FALSE(bill.FrScegliCliente->isVisibleTo(&bill));
    EXPECT_EQ(bill.TxtCodCliente, "0");
    EXPECT_EQ(BillSite::rows(DbPuntoCassa, "ListaFatture"), 0);
    bill.Unload();
}

// The running program opens the real window from LanciaConto.
TEST(RoomBillWindow, LanciaContoOpensIt) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    ModalScript script;
    script.expect("frmNewContoHotel").then([](Form& f) {
        auto& w = static_cast<frmNewContoHotel&>(f);
        EXPECT_EQ(w.lstConto.count(), 1);
        EXPECT_EQ(w.TxtTotale->text(), "100,00");
        // The guests' first column is headed as the window's design has it; the shared loading
        // heads the others.
        ASSERT_GE(w.LstOccupanti.columnCount(), 10);
        EXPECT_EQ(w.LstOccupanti.column(1).Text, "Id Alloggiato");
        EXPECT_EQ(w.LstOccupanti.column(2).Text, parolaChiave("Nome"));
        w.CmdEsciConto_Click();
    });
    LanciaConto("40", 0, true, "");
    EXPECT_EQ(script.pending(), 0);
}

// A charge whose day, time, quantity or posting is empty (Null), opened from the booking: those cells
// stay empty and each logs one line; an empty kind or number gives an empty cell and no line; the
// rest of the row and the other rows are loaded.
TEST(RoomBillWindow, AChargesEmptyCellsAreLoggedOneLineEach) {
    BillSite site;
    site.charge(1, 7, 1, "4");
    site.charge(2, 9, 2, "3");
    dbPrenotazioni.exec("UPDATE MovimentiClienteHotel SET Data = NULL, Ora = NULL, Qta = NULL, IdStoricoMov = NULL, TipoDoc = NULL, "
                        "NumDoc = NULL WHERE IdMovimentoHotel = 2");
    ModalScript script;
    script.expect("frmNewContoHotel").then([](Form& f) {
        auto& w = static_cast<frmNewContoHotel&>(f);
        ASSERT_EQ(w.lstConto.count(), 2);
        const ListItem& row = w.lstConto.item(2);
        for (int c : {0, 1, 3, 8, 9, 10}) EXPECT_EQ(row.cell(c), "") << c;
        EXPECT_EQ(row.cell(2), "Caffè");
        EXPECT_EQ(row.cell(5), "3,00");
        EXPECT_EQ(row.cell(11), "2");
        EXPECT_EQ(w.lstConto.item(1).cell(0), "14/01/2026");
        w.CmdEsciConto_Click();
    });
    LanciaConto("40", 0, true, "");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.siteErrorLog().count("-conto hotel-CaricaListeConto-"), 4) << site.siteErrorLog().toStdString();
}

// The booking's deposit comes off what the bill of the stay's open charges asks, and only that
// bill's: a bill of one posting (a table charged to the room) left the stay's deposit to it. The
// posting's bill, opened first, names the booking's guest (its box stood empty: the name was in
// none of its entries).
TEST(RoomBillWindow, TheDepositComesOffTheStaysBillOnly) {
    BillSite site;
    site.charge(1, 7, 1, "100");
    dbPrenotazioni.exec("UPDATE SituazioneServizi SET ACCONTO = 30, ValutaAcconto = ? WHERE CodPrenotazione = 40", {houseCurrency()});
    for (const bool stay : {false, true}) {
        SCOPED_TRACE(stay ? "the stay's bill" : "a posting's bill");
        ModalScript script;
        script.expect("frmNewContoHotel").then([&](Form& f) {
            auto& w = static_cast<frmNewContoHotel&>(f);
            EXPECT_EQ(w.totals.bill, Currency::fromText("100"));
            EXPECT_EQ(w.totals.asked, Currency::fromText(stay ? "70" : "100"));
            EXPECT_TRUE(w.LblDaPagare->isVisibleTo(&w));
            EXPECT_EQ(w.cbRagione_Sociale_->currentText(), stay ? parolaChiave("Stanza") + ": 12" : QString("Rossi Ada"));
            w.CmdEsciConto_Click();
        });
        if (stay) LanciaConto("40", 0, true, "");
        else LanciaContoAutomatico("40", 101);
        EXPECT_EQ(script.pending(), 0);
    }
}

// The room bill takes its till lines from the customer account, which the booking's "Conto"
// loads: at each load that window logged four "CaricaComboListe" Err 91 (its search panels passed
// without a frame) and four "CaricaSfondoForm" Err 340 (no background element).
TEST(RoomBillWindow, TheCustomerAccountLoadsWithoutErrors) {
    BillSite site;
    CassaCliente& account = form<CassaCliente>();
    account.Load();
    EXPECT_FALSE(account.CmbCampiRicerca[2]->itemText(0).isEmpty()) << "the search columns are filled";
    account.Unload();
    const QString log = site.siteErrorLog();
    EXPECT_FALSE(log.contains("CaricaComboListe")) << log.toStdString();
    EXPECT_FALSE(log.contains("CaricaSfondoForm")) << log.toStdString();
}

// Opened from the booking, the window's boxes show the stay as the booking and its card hold it:
// the room by its label, the agency's reference, the dates, the deposit as an amount and no
// warehouse; opened on one posting, the deposit as its plain number and only that posting's row.
TEST(RoomBillWindow, TheHeaderShowsTheStayTheWayInAsks) {
    BillSite site;
    dbPrenotazioni.exec("UPDATE Servizi SET NomeServizio = '112' WHERE NumAppartamento = '12'");
    CaricaStanzeRAM();
    dbPrenotazioni.exec("UPDATE SituazioneServizi SET ACCONTO = 50.5, ValutaAcconto = 'Euro', DataAvvenutaPrenotazione = '2026-01-02', "
                        "ModalitàPagamento = NULL WHERE CodPrenotazione = 40");
    DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, NumFatturaDir, NumPraticaFin) VALUES (900, '40', 'AG-77')");
    site.charge(1, 7, 2, "8");
    site.charge(2, 9, 1, "1.5");
    {
        ModalScript script;
        script.expect("frmNewContoHotel").then([](Form& f) {
            auto& w = static_cast<frmNewContoHotel&>(f);
            EXPECT_EQ(w.TxtStanza_->text(), "112");
            EXPECT_EQ(w.TxtCodStanza, "12");
            EXPECT_EQ(w.TxtNumPrenotazioneCliente_->text(), "AG-77");
            EXPECT_EQ(w.txtDataPrenotazione_->text(), "02/01/2026");
            EXPECT_EQ(w.txtCheckIn_->text(), "10/01/2026");
            EXPECT_EQ(w.txtCheckOut_->text(), "16/01/2026");
            EXPECT_EQ(w.TxtFormaPagamento_->text(), "");
            EXPECT_EQ(w.TxtCodCliente, "2");
            EXPECT_EQ(w.cbRagione_Sociale_->currentText(), "Rossi Ada");
            EXPECT_EQ(w.cbRagione_Sociale.list.value(0), parolaChiave("Stanza") + ": 112");
            EXPECT_EQ(w.txtNomeCentro, "");
            EXPECT_EQ(w.TxtIdMagazzino, "-1");
            EXPECT_EQ(w.txtAcconto, FormattaEuro("50,5", true));
            EXPECT_EQ(w.TxtValutaAcconto, "Euro");
            EXPECT_EQ(w.lstConto.count(), 0) << "customer 2 has no charges";
            w.CmdEsciConto_Click();
        });
        LanciaConto("40", 2, false, "");
        EXPECT_EQ(script.pending(), 0);
    }
    {
        ModalScript script;
        script.expect("frmNewContoHotel").then([](Form& f) {
            auto& w = static_cast<frmNewContoHotel&>(f);
            EXPECT_EQ(w.TxtStanza_->text(), "112");
            EXPECT_EQ(w.TxtCodCliente, "1");
            EXPECT_EQ(w.txtAcconto, "50,5");
            ASSERT_EQ(w.lstConto.count(), 1);
            const ListItem& row = w.lstConto.item(1);
            EXPECT_EQ(row.cell(0), "14/01/2026");
            EXPECT_EQ(row.cell(1), "10:00:00");
            EXPECT_EQ(row.cell(2), "Caffè");
            EXPECT_EQ(row.cell(5), "1,50");
            EXPECT_EQ(row.cell(6), "No");
            EXPECT_EQ(row.cell(10), "0");
            EXPECT_EQ(row.cell(11), "2");
            w.CmdEsciConto_Click();
        });
        LanciaContoAutomatico("40", 102);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_FALSE(site.siteErrorLog().contains("LanciaConto")) << site.siteErrorLog().toStdString();
}
