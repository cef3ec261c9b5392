// Storing a job card of the customer account: the account movements of its lines and "Salva".
#include "cashdesk/customeraccount/accountcards.h"
#include "cashdesk/customeraccount/accountlines.h"
#include "cashdesk/customeraccount/accountsearch.h"
#include "cashdesk/customeraccount/cassacliente.h"
#include "core/base/saleline.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/base/inifiles.h"
#include "core/lists/listcolumns.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "accountsite.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "statementplans.h"
#include "uifixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using platform::Currency;
namespace col = accountline;
namespace cons = accountline::consumption;

namespace {

struct CardSite : UiFixture {
    CardSite() : UiFixture(databasesOpen()) {
        parolechiavetradotte();
        station().bookingPart = false;  // the account's own bookkeeping
        addAccountProductAndCustomer();
        CustomerAccountServices& s = customerAccountServices();
        s.CaricaConsumi = [](CassaCliente&) {};
        s.CaricaGeneri = [](CassaCliente&, qint16) {};
        s.CaricaSchede = [](CassaCliente&, const QString&) {};
    }
    ~CardSite() {
        unloadAllForms();
        UiFixture::flushDeletes();
    }
    static Options databasesOpen() {
        Options o;
        o.withDatabases = o.openDatabases = true;
        return o;
    }
};

void line(ListModel& m, const QString& qty, const QString& total, const QString& movement, const QString& barcode = "8001") {
    ListItem& l = m.add("Bar");
    l.setCell(col::Qta, qty);
    l.setCell(col::Totale, total);
    l.setCell(col::BarCode, barcode);
    l.setCell(col::IdMovimento, movement);
    // The line the row holds, as the window's own rows do.
    setLineFigures(l, FormattaNumero(qty, false), std::nullopt, amountFromText(total));
}

int rows(platform::Database& db, const QString& table) { return db.scalar("SELECT COUNT(*) FROM " + table).toInt(); }
Currency money(platform::Database& db, const QString& sql) { return Currency::fromVariant(db.scalar(sql)); }

}  // namespace

TEST(AccountCards, RegisteringMovements) {
    CardSite site;
    ListModel lines;
    // An empty list: the summary alone, total 0 and quantity 1.
    const qint32 key = registromovcliente(lines, 9, 5, false);
    EXPECT_GT(key, 0);
    EXPECT_EQ(rows(dbPrenotazioni, "StoricoMovimentiHotel"), 1);
    EXPECT_EQ(money(dbPrenotazioni, "SELECT Totale FROM StoricoMovimentiHotel"), Currency());
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT Quantità FROM StoricoMovimentiHotel").toInt(), 1);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT Descrizione FROM StoricoMovimentiHotel").toString(), "Rossi Mario");

    // Again with lines: the same summary is edited; a line per movement and charge, linked.
    line(lines, "2", "20", "0");
    line(lines, "1", "5,5", "0", "9999");  // unknown barcode: product 0
    EXPECT_EQ(registromovcliente(lines, 9, 5, true), key);
    EXPECT_EQ(rows(dbPrenotazioni, "StoricoMovimentiHotel"), 1);
    EXPECT_EQ(money(dbPrenotazioni, "SELECT Totale FROM StoricoMovimentiHotel"), Currency::fromText("25.5"));
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente"), 2);
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel WHERE Pagato <> 0 AND CodPrenotazione = 0 AND IdStoricoMov = " + QString::number(key)), 2);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT CodArticolo FROM MovimentiCliente WHERE Valore = 5.5").toInt(), 0);
    const qint32 first = DbStoricoCassa.scalar("SELECT IdMovimento FROM MovimentiCliente WHERE CodArticolo = 1").toInt();
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT Valore FROM MovimentiClienteHotel WHERE IdMovimentoSkCliente = ?", {first}).toDouble(), 20.0);

    // A stored line edits its movement; a stale id gets a new movement and its charge is relinked.
    ListModel again;
    line(again, "3", "30", QString::number(first));
    {
        // A card saved again finds its summary and each line's charge by index, whatever the years of charges.
        StatementPlans registering;
        registromovcliente(again, 9, 5, false);
        EXPECT_EQ(registering.scanningAny({"StoricoMovimentiHotel", "MovimentiClienteHotel", "MovimentiCliente"}).join("\n").toStdString(), "");
    }
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente"), 2);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Qta FROM MovimentiCliente WHERE IdMovimento = ?", {first}).toDouble(), 3.0);
    DbStoricoCassa.exec("DELETE FROM MovimentiCliente WHERE IdMovimento = ?", {first});
    registromovcliente(again, 9, 5, false);
    const qint32 renewed = DbStoricoCassa.scalar("SELECT IdMovimento FROM MovimentiCliente WHERE CodArticolo = 1").toInt();
    EXPECT_NE(renewed, first);
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel WHERE IdMovimentoSkCliente = " + QString::number(renewed)), 1);
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel"), 2);

    // A failing unit writes nothing; the failure is logged under the booking's own labels.
    dbPrenotazioni.exec("DROP TABLE MovimentiClienteHotel");
    ListModel fresh;
    line(fresh, "1", "1", "0");
    EXPECT_EQ(registromovcliente(fresh, 10, 5, false), 0);
    EXPECT_TRUE(site.errorLog().contains("Global hotel")) << site.errorLog().toStdString();
    EXPECT_TRUE(site.errorLog().contains("registromovcliente")) << site.errorLog().toStdString();
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente WHERE CodScheda = 10"), 0);
    EXPECT_EQ(rows(dbPrenotazioni, "StoricoMovimentiHotel WHERE IdScheda = 10"), 0);

    // Without the hotel file: the movements only, result 0.
    dbPrenotazioni.close();
    EXPECT_EQ(registromovcliente(fresh, 11, 5, false), 0);
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente WHERE CodScheda = 11"), 1);
}

TEST(AccountCards, SaveRefusals) {
    CardSite site;
    CassaCliente& w = form<CassaCliente>();
    struct Case {
        const char* name;
        bool withLine;
        QString customer, code, dialog;
    };
    for (const Case& c : {Case{"empty list", false, "Rossi Mario", "5", "frmInfo"}, Case{"unknown customer", true, "Nessuno", "0", "FrmNewMsgBox"},
                          Case{"code differs", true, "Rossi Mario", "6", "FrmNewMsgBox"}}) {
        w.Lines->model().clear();
        if (c.withLine) line(w.Lines->model(), "1", "10", "0");
        w.CmbClienti->setEditText(c.customer);
        w.TxtCodCliente = c.code;
        ModalScript script;
        if (c.dialog == "FrmNewMsgBox") script.expect(c.dialog).click("CmdOk");
        else script.expect(c.dialog);
        CmdRegistraScheda_Click(w);
        EXPECT_EQ(script.pending(), 0) << c.name;
        EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente"), 0) << c.name;
    }
    // A card number that is not stored: refused before the customer is touched.
    w.CmbClienti->setEditText("Rossi Mario");
    w.TxtCodCliente = "5";
    w.TxtCodiceScheda = "77";
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("frmInfo");
    CmdRegistraScheda_Click(w);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente"), 0);
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente"), 0);
}

TEST(AccountCards, SaveStoresDepositsAndBooksNewLinesOnce) {
    CardSite site;
    CassaCliente& w = form<CassaCliente>();
    ListModel& lines = w.Lines->model();
    line(lines, "10", "100", "0");
    w.CmbClienti->setEditText("Rossi Mario");
    w.TxtCodCliente = "5";
    w.txtAcconto->setText("50");
    w.TxtAcconto2->setText("20");
    w.ListProdotti->model().column(1).Width = 1555;
    // The "Salva" key and its face stand disabled while the card is saved, and usable after.
    QStringList whileSaving;
    customerAccountServices().CaricaSchede = [&](CassaCliente& c, const QString&) {
        whileSaving << QString("%1/%2").arg(c.CmdRegistraScheda->isEnabled()).arg(c.ImgSfondo().at(1)->isEnabled());
    };
    {
        ModalScript script;
        script.expect("frmInfo");
        CmdRegistraScheda_Click(w);
        EXPECT_EQ(script.pending(), 0);
    }
    customerAccountServices().CaricaSchede = [](CassaCliente&, const QString&) {};
    EXPECT_EQ(whileSaving, QStringList({"0/0"}));
    EXPECT_TRUE(w.CmdRegistraScheda->isEnabled());
    EXPECT_TRUE(w.ImgSfondo().at(1)->isEnabled());
    // The product list's widths are kept by the save, where the window reads them.
    EXPECT_EQ(LeggiIni(listeIniPath(), "ListaProdottiClienteVend", "Campo1", "?"), "1555");
    ASSERT_EQ(rows(DbStoricoCassa, "SchedaCliente"), 1);
    const qint32 card = DbStoricoCassa.scalar("SELECT codice FROM SchedaCliente").toInt();
    EXPECT_EQ(w.TxtCodiceScheda, QString::number(card));
    EXPECT_EQ(money(DbStoricoCassa, "SELECT ACCONTO FROM SchedaCliente"), Currency::fromText("70"));
    EXPECT_EQ(money(DbStoricoCassa, "SELECT Acconto2 FROM SchedaCliente"), Currency::fromText("20"));
    EXPECT_EQ(money(DbStoricoCassa, "SELECT Saldo FROM SchedaCliente"), Currency::fromText("30"));
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente"), 1);
    EXPECT_EQ(rows(DbBar, "MagazzinoMovimenti"), 1);
    EXPECT_EQ(lines.count(), 0);
    // The totals are those of the emptied list: the saved lines' 100 stood to pay on an empty list.
    EXPECT_EQ(amountFromText(w.lblTotalePagare->text()), Currency());
    EXPECT_EQ(amountFromText(w.lblTotaleConto->text()), Currency());

    // Saving again with the stored line recalled and a new one: the new line alone is charged
    // and leaves stock; a removed stored line loses its movement.
    const QString stored = DbStoricoCassa.scalar("SELECT IdMovimento FROM MovimentiCliente").toString();
    line(lines, "10", "100", stored);
    line(lines, "1", "10", "0");
    w.txtAcconto->setText("0");
    w.TxtAcconto2->setText("0");
    {
        ModalScript script;
        script.expect("frmInfo");
        CmdRegistraScheda_Click(w);
    }
    EXPECT_EQ(amountFromText(w.TxtSaldo->text()), Currency()) << "the balance of the lines saved stood on the emptied list";
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente"), 1);
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente"), 2);
    EXPECT_EQ(rows(DbBar, "MagazzinoMovimenti"), 2);
    line(lines, "1", "5", "0");
    keepRemovedLine(w.ListEliminati, [&] {
        ListModel r;
        line(r, "10", "100", stored);
        return r.item(1);
    }());
    {
        ModalScript script;
        script.expect("frmInfo");
        CmdRegistraScheda_Click(w);
    }
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente WHERE IdMovimento = " + stored), 0);

    // A new customer name is added to the customers, in memory too.
    line(lines, "1", "5", "0");
    w.CmbClienti->setEditText("Verdi Nuovo");
    w.txtTelefono->setText("555");
    w.TxtCodCliente = "0";
    w.TxtCodiceScheda = "0";
    w.CkConsumiCamera->setChecked(false);
    const qint32 fresh = RegistraScheda(w);
    EXPECT_GT(fresh, card);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Telefono FROM Clienti WHERE Ragione_Sociale = 'Verdi Nuovo'").toString(), "555");
    EXPECT_NE(CercaNomeCliente("Verdi Nuovo"), 0);
}

// A line discounted on the change panel is stored at what the customer owes for it: 2 x 2,50
// less 10 % is 4,50 on the movement and on the card's balance, not the undiscounted 5,00.
TEST(AccountCards, ALineDiscountedOnTheChangePanelIsStoredDiscounted) {
    CardSite site;
    CassaCliente& w = form<CassaCliente>();
    w.TxtCodBar = "8001";
    w.TxtIndiceLista = "0";
    w.TxtQuantita->setText("2");
    w.TxtImporto->setText("2,50");
    w.TxtScontoProdotto->setText("10");
    w.CmdConfermaCambio_Click();
    ASSERT_EQ(w.Lines->model().count(), 1);
    EXPECT_EQ(w.Lines->model().item(1).cell(col::Totale), "4,50");
    w.CmbClienti->setEditText("Rossi Mario");
    w.TxtCodCliente = "5";
    {
        ModalScript script;
        script.expect("frmInfo");
        CmdRegistraScheda_Click(w);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(money(DbStoricoCassa, "SELECT Valore FROM MovimentiCliente"), Currency::fromText("4.5"));
    EXPECT_EQ(money(DbStoricoCassa, "SELECT Saldo FROM SchedaCliente"), Currency::fromText("4.5"));
}

// "Salva" sends the card's new lines to the centres that make them once the card is stored and
// its notice shown: the customer as the table, "Cassa" as room and waiter, each line its slot;
// a recalled line, sent when first saved, does not go again.
TEST(AccountCards, SavingSendsTheNewLinesToTheirCentres) {
    CardSite site;
    struct Writer : KitchenTicketWriter {
        std::vector<RigaPerStampa> sent;
        size_t noticesBefore = 0;
        ModalScript* script = nullptr;
        bool InviaStampaAutomatica(const KitchenBatch& b) override {
            noticesBefore = script ? script->shown().size() : 0;
            sent = b.lines();
            return true;
        }
    } writer;
    kitchenServices().writer = &writer;
    CassaCliente& w = form<CassaCliente>();
    ListModel& lines = w.Lines->model();
    w.CmbClienti->setEditText("Rossi Mario");
    w.TxtCodCliente = "5";
    line(lines, "2", "20", "0");
    line(lines, "3", "30", "0");
    for (int i = 1; i <= 2; ++i) lines.item(i).setCell(col::CodProdotto, "1");
    {
        ModalScript script;
        script.expect("frmInfo");
        writer.script = &script;
        CmdRegistraScheda_Click(w);
        writer.script = nullptr;
        EXPECT_EQ(script.shown()[0].texts["lblMsg"], "La Scheda Cliente è stata Registrata!");
    }
    EXPECT_EQ(writer.noticesBefore, 1u);
    ASSERT_EQ(writer.sent.size(), 2u);
    for (const RigaPerStampa& r : writer.sent) {
        EXPECT_EQ(r.Tavolo, "Rossi Mario");
        EXPECT_EQ(r.Sala, "Cassa");
        EXPECT_EQ(r.Cameriere, "Cassa");
        EXPECT_EQ(r.Stato, "NEW");
        EXPECT_EQ(r.Piatto, "Caffe");
        EXPECT_EQ(r.Centro, "Banco");
    }
    EXPECT_EQ(writer.sent[0].Quantita, 2);
    EXPECT_EQ(writer.sent[1].Quantita, 3);

    const QString stored = DbStoricoCassa.scalar("SELECT MIN(IdMovimento) FROM MovimentiCliente").toString();
    writer.sent.clear();
    line(lines, "2", "20", stored);
    line(lines, "1", "10", "0");
    for (int i = 1; i <= 2; ++i) lines.item(i).setCell(col::CodProdotto, "1");
    {
        ModalScript script;
        script.expect("frmInfo");
        CmdRegistraScheda_Click(w);
    }
    ASSERT_EQ(writer.sent.size(), 1u);
    EXPECT_EQ(writer.sent[0].Quantita, 1);
    kitchenServices().writer = nullptr;
}

// A stored line recalled and changed (read again, or changed on the panel) is saved with its new
// quantity and amount on its own movement; only the units added leave stock.
TEST(AccountCards, ARecalledLineSavedAgainKeepsItsNewQuantity) {
    CardSite site;
    CassaCliente& w = form<CassaCliente>();
    ListModel& lines = w.Lines->model();
    w.CmbClienti->setEditText("Rossi Mario");
    w.TxtCodCliente = "5";
    const auto save = [&] {
        ModalScript script;
        script.expect("frmInfo");
        CmdRegistraScheda_Click(w);
    };
    line(lines, "10", "100", "0");
    save();
    const QString stored = DbStoricoCassa.scalar("SELECT IdMovimento FROM MovimentiCliente").toString();
    const double left = DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = '8001'").toDouble();
    line(lines, "12", "120", stored);
    save();
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente"), 1);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT Qta FROM MovimentiCliente").toDouble(), 12);
    EXPECT_EQ(money(DbStoricoCassa, "SELECT Valore FROM MovimentiCliente"), Currency(120));
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = '8001'").toDouble(), left - 2);
    // saved again unchanged: nothing moves
    line(lines, "12", "120", stored);
    save();
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = '8001'").toDouble(), left - 2);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT Qta FROM MovimentiCliente").toDouble(), 12);
}

// Lines saved with no customer make no card of nobody: on a room they go on the stay's own card,
// which keeps its data; with no stay either nothing is written.
TEST(AccountCards, NoCardOfNobody) {
    CardSite site;
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdScheda, DataInizioPeriodo, DataFinePeriodo, "
                        "FlagCheckIn) VALUES (40, 12, 7, '2026-01-15', '2026-01-18', 1)");
    DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, CodCliente, Saldo) VALUES (7, 5, 0)");
    CassaCliente& w = form<CassaCliente>();
    const struct {
        const char* what;
        QString room, booking;
        qint32 card;
    } cases[] = {{"the room's stay", "12", "0", 7}, {"the booking's stay", "0", "40", 7}, {"no stay", "0", "0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        line(w.Lines->model(), "1", "6", "0");
        w.CkConsumiCamera->setChecked(true);
        w.CmbClienti->setEditText(QString());
        w.TxtCodCliente = w.TxtCodiceScheda = "0";
        w.TxtNumStanza = c.room;
        w.TxtCodPrenotazione = c.booking;
        EXPECT_EQ(RegistraScheda(w), c.card);
        EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente WHERE CodCliente = 0"), 0);
        EXPECT_EQ(DbStoricoCassa.scalar("SELECT CodCliente FROM SchedaCliente WHERE codice = 7").toInt(), 5);
        w.Lines->model().clear();
    }
    // Saved again on the card it now shows, the stay's card stays its customer's.
    w.TxtNumStanza = "12";
    line(w.Lines->model(), "1", "6", "0");
    EXPECT_EQ(RegistraScheda(w), 7);
    w.TxtCodiceScheda = "7";
    line(w.Lines->model(), "1", "6", "0");
    EXPECT_EQ(RegistraScheda(w), 7);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT CodCliente FROM SchedaCliente WHERE codice = 7").toInt(), 5);
}

// On a booking station a customer's card with no room: its lines are charged on that card, so
// recalling it shows them (they went on card 0, nobody's, and the card came back empty).
TEST(AccountCards, ABookingStationsCustomerCardRecallsItsLines) {
    CardSite site;
    station().bookingPart = true;
    CassaCliente& w = form<CassaCliente>();
    w.CmbClienti->setEditText("Rossi Mario");
    w.TxtCodCliente = "5";
    line(w.Lines->model(), "2", "12", "0");
    {
        ModalScript script;
        script.expect("frmInfo");
        script.expect("frmNewContoHotel").closeBox();
        CmdRegistraScheda_Click(w);
    }
    const qint32 card = DbStoricoCassa.scalar("SELECT codice FROM SchedaCliente").toInt();
    ASSERT_GT(card, 0);
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente WHERE CodScheda = 0"), 0);
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel WHERE CodScheda = " + QString::number(card)), 1);
    RichiamaScheda(w, card);
    ASSERT_EQ(w.Lines->model().count(), 1);
    EXPECT_EQ(w.Lines->model().item(1).cell(col::Totale), "12");
}

TEST(AccountCards, CardListAndRecall) {
    CardSite site;
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (6, 'Bianchi Anna')");
    CaricaClientiRAM();
    const QDate today = QDate::currentDate();
    for (auto [code, customer, days] : {std::tuple{1, 5, -3}, {2, 6, -1}, {3, 5, 0}})
        DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, CodCliente, DataScheda, ACCONTO, Saldo, Sconto, NoteScheda) "
                            "VALUES (?, ?, ?, 12.5, 7.5, 0, 'nota')",
                            {code, customer, today.addDays(days)});
    DbStoricoCassa.exec("INSERT INTO MovimentiCliente (IdMovimento, CodScheda, CodArticolo, Qta, Valore) VALUES (40, 3, 1, 2, 25)");
    DbStoricoCassa.exec("INSERT INTO MovimentiCliente (IdMovimento, CodScheda, CodArticolo, Qta, Valore) VALUES (41, 3, 99, 1, 3)");
    DbStoricoCassa.exec("INSERT INTO MovimentiCliente (IdMovimento, CodScheda, CodArticolo, Qta, Valore) VALUES (42, 3, 1, 0, 0)");
    CassaCliente& w = form<CassaCliente>();
    ListModel& cards = w.SchedeCliente->model();
    struct Case {
        QString code;
        QStringList listed;
    };
    for (const Case& c : {Case{"", {"3", "2", "1"}}, Case{"5", {"3", "1"}}, Case{"abc", {}}}) {
        CaricaSchede(w, c.code);
        QStringList got;
        for (int i = 1; i <= cards.count(); ++i) got << cards.item(i).Text;
        EXPECT_EQ(got, c.listed) << c.code.toStdString();
    }

    // Recall: the header and the stored lines with their movements; a deleted product is left out.
    CaricaSchede(w, "");
    cards.select(1);
    SchedeCliente_Click(w);
    EXPECT_EQ(w.TxtCodiceScheda, "3");
    EXPECT_EQ(w.CmbClienti->currentText(), "Rossi Mario");
    EXPECT_EQ(w.TxtNoteScheda->text(), "nota");
    ListModel& lines = w.Lines->model();
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.item(1).cell(col::IdMovimento), "40");
    EXPECT_EQ(lines.item(1).cell(col::Totale), "25");
    EXPECT_EQ(lines.item(1).cell(col::PrezzoUn), "12,5");
    EXPECT_EQ(lines.item(2).cell(col::PrezzoUn), "");  // quantity 0: no unit price

    // Lines on the window: asked first; "no" keeps them.
    lines.add("typed");
    {
        ModalScript no;
        no.expect("FrmNewMsgBox").click("cmdAnnulla");
        SchedeCliente_Click(w);
        EXPECT_EQ(lines.count(), 3);
    }

    // A card deleted meanwhile: the header stays, no line is shown (not those of no card) and the
    // totals are the empty list's.
    // A charge in the form the till's sale closing writes, its card no longer there.
    DbStoricoCassa.exec("INSERT INTO MovimentiCliente (IdMovimento, CodScheda, CodArticolo, Qta, Valore) VALUES (43, 0, 1, 1, 9)");
    RichiamaScheda(w, 99);
    EXPECT_EQ(lines.count(), 0);
    EXPECT_EQ(w.TxtNoteScheda->text(), "nota");
    EXPECT_EQ(amountFromText(w.lblTotaleConto->text()), Currency());
}

// A new card of Rossi Mario with one line of the barcode, saved by the account's own key.
static QString saveNewCard(CassaCliente& w, const QString& barcode, const QString& qty = "1", const QString& total = "10") {
    w.Lines->model().clear();
    line(w.Lines->model(), qty, total, "0", barcode);
    w.CmbClienti->setEditText("Rossi Mario");
    w.TxtCodCliente = "5";
    w.TxtCodiceScheda = "0";
    ModalScript script;
    script.expect("frmInfo");
    CmdRegistraScheda_Click(w);
    return w.TxtCodiceScheda;
}

// Half a unit saved on a card comes back in the station's number form, so that saving the card
// again keeps it half a unit and moves no stock.
TEST(AccountCards, ARecalledFractionOfAUnitIsSavedAgainAsItWas) {
    CardSite site;
    CassaCliente& w = form<CassaCliente>();
    const QString card = saveNewCard(w, "8001", "0,5", "5");
    const QVariant movement = DbStoricoCassa.scalar("SELECT IdMovimento FROM MovimentiCliente WHERE CodScheda = ?", {card});
    ASSERT_GT(movement.toInt(), 0);
    const double stock = DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = '8001'").toDouble();
    w.Lines->model().clear();
    RichiamaScheda(w, card.toInt());
    ASSERT_EQ(w.Lines->model().count(), 1);
    EXPECT_EQ(w.Lines->model().item(1).cell(col::Qta), "0,5");
    EXPECT_EQ(w.Lines->model().item(1).cell(col::PrezzoUn), "10");
    {
        ModalScript script;
        script.expect("frmInfo");
        CmdRegistraScheda_Click(w);
    }
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente"), 1);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT Qta FROM MovimentiCliente WHERE IdMovimento = ?", {movement}).toDouble(), 0.5);
    EXPECT_EQ(money(DbStoricoCassa, "SELECT Valore FROM MovimentiCliente WHERE IdMovimento = " + movement.toString()), Currency(5));
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = '8001'").toDouble(), stock);
}

TEST(AccountCards, ConsumptionLists) {
    CardSite site;
    // Customer 5: two unpaid (listed by time), one agency invoice unpaid (hidden), one paid
    // agency invoice; booking 40: one unpaid of an unknown product.
    for (auto [id, customer, booking, paid, kind, hour, value] :
         {std::tuple{1, 5, 0, 0, "", 11, 3.0}, {2, 5, 0, 0, "", 9, 2.0}, {3, 5, 0, 0, "Fattura agenzia", 10, 8.0},
          {4, 5, 0, 1, "Fattura agenzia", 10, 8.0}, {5, 0, 40, 0, "", 8, 4.0}})
        dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodCliente, CodPrenotazione, Pagato, TipoDoc, Data, Ora, "
                            "CodArticolo, Valore, Qta) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                            {id, customer, booking, paid, kind, QDate(2026, 1, 15), QDateTime(QDate(2026, 1, 15), QTime(hour, 0)),
                             id == 5 ? 99 : 1, value});
    CassaCliente& w = form<CassaCliente>();
    struct Case {
        QString customer, booking;
        bool room;
        QStringList toPay, paid;
    };
    for (const Case& c : {Case{"5", "0", false, {"2", "1"}, {"4"}}, Case{"5", "40", true, {"5"}, {}}, Case{"5", "0", true, {}, {}},
                          Case{"0", "40", false, {}, {}}}) {
        w.TxtCodCliente = c.customer;
        w.TxtCodPrenotazione = c.booking;
        w.CkConsumiCamera->setChecked(c.room);
        CaricaConsumi(w);
        QStringList toPay, paid;
        for (int i = 1; i <= w.LstConsumiDaPagare->model().count(); ++i) toPay << w.LstConsumiDaPagare->model().item(i).cell(cons::IdMov);
        for (int i = 1; i <= w.LstConsumiPagati->model().count(); ++i) paid << w.LstConsumiPagati->model().item(i).cell(cons::IdMov);
        EXPECT_EQ(toPay, c.toPay) << c.customer.toStdString() << c.room;
        EXPECT_EQ(paid, c.paid) << c.customer.toStdString() << c.room;
    }
    w.TxtCodCliente = "0";
    w.TxtCodPrenotazione = "40";
    w.CkConsumiCamera->setChecked(true);
    CaricaConsumi(w);
    ASSERT_EQ(w.LstConsumiDaPagare->model().count(), 1);
    EXPECT_EQ(w.LstConsumiDaPagare->model().item(1).cell(cons::Descrizione), "No Articolo");
}

// A charge without an amount is listed with "0" and adds nothing; each row names its customer, and
// the totals stand under their captions.
TEST(AccountCards, AnAmountlessChargeIsListedAsZero) {
    CardSite site;
    for (auto [id, paid, value] : {std::tuple{1, 0, QVariant(3.0)}, {2, 0, QVariant()}, {3, 1, QVariant(8.0)}})
        dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodCliente, CodPrenotazione, Pagato, TipoDoc, Data, Ora, "
                            "CodArticolo, Valore, Qta) VALUES (?, 5, 0, ?, '', ?, ?, 1, ?, 1)",
                            {id, paid, QDate(2026, 1, 15), QDateTime(QDate(2026, 1, 15), QTime(9 + id, 0)), value});
    CassaCliente& w = form<CassaCliente>();
    w.TxtCodCliente = "5";
    w.TxtCodPrenotazione = "0";
    w.CkConsumiCamera->setChecked(false);
    CaricaConsumi(w);
    const ListModel& toPay = w.LstConsumiDaPagare->model();
    ASSERT_EQ(toPay.count(), 2);
    EXPECT_EQ(toPay.item(2).cell(cons::Totale), "0");
    EXPECT_EQ(toPay.item(1).Text, "15/01/2026");
    EXPECT_EQ(toPay.item(1).cell(cons::Ora), "10:00:00");
    EXPECT_EQ(toPay.item(1).cell(cons::Cliente), "Rossi Mario");
    EXPECT_EQ(w.LblTotali[0]->text(), "Totale da Pagare: " + w.LstConsumiDaPagare->model().item(1).cell(cons::Totale));
    EXPECT_EQ(w.LblTotali[1]->text(), "Totale Pagato: " + w.LstConsumiPagati->model().item(1).cell(cons::Totale));
}

// A line of half a unit booked to the account is listed with its quantity as the station writes
// numbers, and "Pagamento" carries 0,5 to the till, never 5 (nor 0,5 read as 5 once saved again).
TEST(AccountCards, AFractionOfAUnitKeepsItsQuantityToTheTill) {
    CardSite site;
    ListModel booked;
    line(booked, "0,5", "5", "0");
    registromovcliente(booked, 9, 5, false);
    CassaCliente& w = form<CassaCliente>();
    w.TxtCodCliente = "5";
    w.TxtCodPrenotazione = "0";
    w.CkConsumiCamera->setChecked(false);
    CaricaConsumi(w);
    ASSERT_EQ(w.LstConsumiDaPagare->model().count(), 1);
    EXPECT_EQ(w.LstConsumiDaPagare->model().item(1).cell(cons::Qta), "0,5");
    ListModel carried;
    carryConsumption(w.LstConsumiDaPagare->model(), carried);
    ASSERT_EQ(carried.count(), 1);
    EXPECT_EQ(carried.item(1).cell(col::Qta), "0,5");
    EXPECT_EQ(carried.item(1).cell(col::PrezzoUn), "10");
    registromovcliente(carried, 9, 5, true);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Qta FROM MovimentiCliente").toDouble(), 0.5);
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente"), 1);
}

// The card search by a product and a serial number: the cards of the range that hold them, each
// card's movements asked within the search's own statement (one statement per card before).
TEST(AccountCards, CardSearchByProductAndSerial) {
    CardSite site;
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Prezzo1) VALUES (2, '8002', 'Te', 1, 2)");
    RecordProdottoRam te;
    te.Cod = 2;
    te.BarCode = "8002";
    te.Descrizione = "Te";
    ProdottiRam().append(te);
    CassaCliente& w = form<CassaCliente>();
    const QString a = saveNewCard(w, "8001"), b = saveNewCard(w, "8002"), c = saveNewCard(w, "8001");
    // The account's own lines carry no serial number; the till's do.
    DbStoricoCassa.exec("UPDATE MovimentiCliente SET Matricola = 'SN1' WHERE CodScheda = ?", {a});
    struct Case {
        const char* product;
        const char* serial;
        QStringList listed;
    } cases[] = {{"", "", {a, b, c}}, {"Caffe", "", {a, c}}, {"Caffe", "SN1", {a}}, {"", "SN1", {a}}, {"Te", "SN1", {}}, {"Nulla", "", {}}};
    const QDate today = platform::now().date();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.product) + "/" + k.serial);
        w.Descrizione->setEditText(k.product);
        w.TxtMatricolaRicerca->setText(k.serial);
        StatementPlans plans;
        CaricaSchedeRicerca(w, {.from = today.addDays(-1), .to = today.addDays(1)});
        QStringList listed;
        for (const ListItem& i : w.ListaSkRicerca->model().items()) listed << i.Text;
        EXPECT_EQ(listed, k.listed);
        EXPECT_EQ(w.lblIndicazioni[7]->text(), "Totale Schede: 3");  // every card of the range counted
        EXPECT_EQ(std::pair(w.ProgressBar1->value(), w.ProgressBar1->maximum()), std::pair(3, 3));  // and read
        EXPECT_LE(plans.naming("MovimentiCliente").size(), 1u);
        EXPECT_EQ(plans.scanning("MovimentiCliente").join("\n").toStdString(), "");
        EXPECT_EQ(plans.scanning("SchedaCliente").join("\n").toStdString(), "");
    }
    // An English station counts in English.
    site.useEnglish({{"Totale Schede:", "Total Cards:"}});
    CaricaSchedeRicerca(w, {.from = today.addDays(-1), .to = today.addDays(1)});
    EXPECT_EQ(w.lblIndicazioni[7]->text(), "Total Cards: 3");
}

// A card's balance in the search list reads in the station's form, as "Salva" stored it.
TEST(AccountCards, TheSearchListsABalanceInTheStationsForm) {
    CardSite site;
    CassaCliente& w = form<CassaCliente>();
    saveNewCard(w, "8001", "1", "12,5");
    const QDate today = platform::now().date();
    CaricaSchedeRicerca(w, {.from = today, .to = today});
    ASSERT_EQ(w.ListaSkRicerca->model().count(), 1);
    EXPECT_EQ(w.ListaSkRicerca->model().item(1).cell(6), "12,5");
    site.useEnglish({});
    CaricaSchedeRicerca(w, {.from = today, .to = today});
    EXPECT_EQ(w.ListaSkRicerca->model().item(1).cell(6), "12.5");
}

// The dossier options of the search: a card saved by "Salva" stands open in its three dossiers,
// a closed direct dossier lists only its cards, and an option of one pair asks nothing of the
// other dossiers.
TEST(AccountCards, CardSearchByDossierState) {
    CardSite site;
    CassaCliente& w = form<CassaCliente>();
    const QString open = saveNewCard(w, "8001"), closed = saveNewCard(w, "8001"), financeClosed = saveNewCard(w, "8001");
    // No window of the till closes a dossier: the practice office does it on the card row.
    DbStoricoCassa.exec("UPDATE SchedaCliente SET ChiusaPraticaDir = 1 WHERE codice = ?", {closed});
    DbStoricoCassa.exec("UPDATE SchedaCliente SET ChiusaPraticaFin = 1 WHERE codice = ?", {financeClosed});
    const QDate today = platform::now().date();
    w.MaskDal->setDate(today.addDays(-1));
    w.MaskAl->setDate(today.addDays(1));
    w.CmbClienti->setEditText(" ");
    struct Case {
        ControlArray<QRadioButton>* pair;
        int index;
        QStringList listed;
    } cases[] = {{nullptr, 0, {open, closed, financeClosed}},
                 {&w.OpRsDir, 2, {closed}},
                 {&w.OpRsDir, 3, {open, financeClosed}},
                 {&w.OpRsFin, 3, {financeClosed}},
                 {&w.OpRsFin, 2, {open, closed}},
                 {&w.OpRsAsl, 3, {open, closed, financeClosed}},
                 {&w.OpRsAsl, 2, {}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pair ? k.pair->at(k.index)->text().toStdString() : "none");
        for (auto* pair : {&w.OpRsDir, &w.OpRsFin, &w.OpRsAsl})
            for (int i : pair->indices()) {
                QRadioButton* o = pair->at(i);
                o->group()->setExclusive(false);
                o->setChecked(false);
                o->group()->setExclusive(true);
            }
        if (k.pair) k.pair->at(k.index)->setChecked(true);
        CmdCerca_Click(w);
        QStringList listed;
        for (const ListItem& i : w.ListaSkRicerca->model().items()) listed << i.Text;
        EXPECT_EQ(listed, k.listed);
        // No dossier of a saved card is in use: each cell reads "-".
        for (const ListItem& i : w.ListaSkRicerca->model().items())
            EXPECT_EQ(QStringList({i.cell(3), i.cell(4), i.cell(5)}), QStringList({"-", "-", "-"}));
    }
}

// A dossier in use reads "Aperta" or "Chiusa" by its closed mark; any other in-use value leaves the
// cell empty, Null reads "-".
TEST(AccountCards, DossierStatesOfTheSearchList) {
    CardSite site;
    CassaCliente& w = form<CassaCliente>();
    const QDate today = platform::now().date();
    DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, CodCliente, DataScheda, UsaPraticaDir, ChiusaPraticaDir, UsaPraticafin, "
                        "ChiusaPraticaFin, UsaPraticaAsl, ChiusaPraticaAsl) VALUES (1, 5, ?, 1, 0, 1, 2, 0, 0)",
                        {today});
    CaricaSchedeRicerca(w, {.from = today, .to = today});
    ASSERT_EQ(w.ListaSkRicerca->model().count(), 1);
    const ListItem& row = w.ListaSkRicerca->model().item(1);
    EXPECT_EQ(QStringList({row.cell(3), row.cell(4), row.cell(5)}), QStringList({"Aperta", "Chiusa", ""}));
    EXPECT_EQ(row.cell(2), "Rossi Mario");
}
