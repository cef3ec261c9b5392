#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/documentroles.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "core/startup/translationfile.h"
#include "core/forms/mainservices.h"
#include "core/forms/skinelements.h"
#include "core/forms/formbackground.h"
#include "core/dialogs/manuals.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "masterdata/customers.h"
#include "masterdata/paymentforms.h"
#include "masterdata/customers/customerdata.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/customers/customerwindow.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "statementplans.h"
#include "uifixture.h"
#include "core/base/featuretocome.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "restaurant/bill/documentservices.h"
#include "printing/previewloader.h"

#include <QCheckBox>
#include <algorithm>
#include <tuple>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <map>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QLabel>

#include <gtest/gtest.h>

using platform::Currency;

namespace {

struct RegisterSite : UiFixture {
    explicit RegisterSite(bool bookings = true) : UiFixture(RestaurantSite::options(bookings)) { parolechiavetradotte(); }
    static qint64 customer(const QString& name, const QString& city = "Bologna") {
        return DbPuntoCassa.insert("INSERT INTO Clienti (Ragione_Sociale, Citta) VALUES (?, ?)", {name, city});
    }
    static int count(platform::Database& db, const char* table) {
        return db.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
    static QStringList memoryNames() {
        QStringList out;
        const auto& t = ClientiRam();
        for (size_t i = 1; i + 1 < t.size(); ++i) out << t[i].Ragione_Sociale;
        return out;
    }
    static QStringList rowNames(frmClienti& w) {
        QStringList out;
        const ListModel& m = w.LstClienti->model();
        for (int i = 1; i <= m.count(); ++i) out << m.item(i).SubItems(1);
        return out;
    }
    static void select(frmClienti& w, const QString& name) {
        ListModel& m = w.LstClienti->model();
        for (int i = 1; i <= m.count(); ++i)
            if (m.item(i).SubItems(1) == name) m.select(i);
        w.LstClienti->refresh();
    }
};

CustomerCard named(const QString& name, const QString& surname = QString(), const QString& first = QString()) {
    CustomerCard c;
    c.codice = "0";
    c.ragioneSociale = name;
    c.cognome = surname;
    c.nome = first;
    return c;
}

}  // namespace

TEST(CustomerRegisterSave, ARenamedCustomerIsFoundByItsNewNameOnly) {
    RegisterSite site;
    const qint64 rossi = site.customer("Rossi");
    site.customer("Bianchi");
    CaricaClientiRAM();
    EXPECT_EQ(CercaNomeCliente("rossi"), rossi);  // the look-up has read the names before the rename
    CustomerCard renamed = named("Rossi Srl");
    renamed.codice = QString::number(rossi);
    ASSERT_TRUE(saveCustomerCard(renamed).refusal.isEmpty());
    EXPECT_EQ(CercaNomeCliente("ROSSI SRL"), rossi);
    EXPECT_EQ(CercaNomeCliente("Rossi"), 0);
    EXPECT_EQ(CercaCodCliente(qint32(rossi)), "Rossi Srl");
}

// Customers deleted while the quick search narrows the list: the list rebuilt whole, and the
// search put back afterwards brings no deleted customer back into sight.
TEST(CustomerRegisterWindow, DeletedWhileSearchedStayGone) {
    RegisterSite site;
    for (const char* n : {"Alfa", "Alba", "Beta"}) site.customer(n);
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    ASSERT_EQ(site.rowNames(w), QStringList({"Alba", "Alfa", "Beta"}));
    w.CmbCampiRicerca->setCurrentIndex(1);  // the name
    QTest::keyClicks(w.TextCerca, "Alf");
    w.CmdCercaLista->click();
    ASSERT_EQ(site.rowNames(w), QStringList{"Alfa"});
    site.select(w, "Alfa");
    w.lstClienti_Click();
    w.LstClienti->model().item(1).Checked = true;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdDelete_Click();
    }
    EXPECT_EQ(site.rowNames(w), QStringList({"Alba", "Beta"}));
    QTest::keyClick(w.TextCerca, Qt::Key_Escape);
    EXPECT_EQ(site.rowNames(w), QStringList({"Alba", "Beta"})) << "the search put back the rows of before the deletion";
    w.Unload();
}

TEST(CustomerRegisterSave, NameRulesAndCodeBox) {
    RegisterSite site;
    const qint64 rossi = site.customer("Rossi");
    CaricaClientiRAM();
    struct Case {
        CustomerCard card;
        QString refusal, storedName;
        bool isNew;
    };
    CustomerCard letters = named("Verdi");
    letters.codice = "abc";
    CustomerCard existing = named("Rossi Srl");
    existing.codice = QString::number(rossi);
    CustomerCard unknownCode = named("Neri");
    unknownCode.codice = "9999";
    CustomerCard regForm = named("", "Gialli", "Ugo");
    regForm.cognomeRegForm = "Blu";
    regForm.nomeRegForm = "";
    const Case cases[] = {
        {named("  ", " "), "Inserire ragione sociale", "", false},
        {named("", "Bianchi", "Ugo \"Mino\""), "Carattere non ammesso", "", false},
        {named("", "D'Amico", ""), "", "D'Amico", true},
        {letters, "", "Verdi", true},
        {existing, "", "Rossi Srl", false},
        {unknownCode, "", "Neri", true},
        {regForm, "", "Blu", true},
    };
    for (const Case& k : cases) {
        CustomerCard card = k.card;
        const int before = site.count(DbPuntoCassa, "Clienti");
        const CustomerSaveResult r = saveCustomerCard(card);
        EXPECT_EQ(r.refusal, k.refusal) << k.card.ragioneSociale.toStdString();
        if (!k.refusal.isEmpty()) {
            EXPECT_EQ(site.count(DbPuntoCassa, "Clienti"), before);
            continue;
        }
        EXPECT_EQ(r.isNew, k.isNew) << k.storedName.toStdString();
        EXPECT_EQ(r.name, k.storedName);
        EXPECT_EQ(site.count(DbPuntoCassa, "Clienti"), before + (k.isNew ? 1 : 0));
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM Clienti WHERE Codice = ?", {r.code}).toString(), k.storedName);
        EXPECT_EQ(ClientiRam()[r.slot].Ragione_Sociale, k.storedName);
        EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM IdentificazioneCliente WHERE CodiceCliente = ?", {r.code}).toInt(), 1);
    }
    EXPECT_NE(DbPuntoCassa.scalar("SELECT Codice FROM Clienti WHERE Ragione_Sociale = 'Neri'").toInt(), 9999);
    // New customers sorted in, with one spare slot after them.
    EXPECT_EQ(site.memoryNames(), (QStringList{"Blu", "D'Amico", "Neri", "Rossi Srl", "Verdi"}));
    EXPECT_TRUE(ClientiRam().back().Ragione_Sociale.isEmpty());
    EXPECT_EQ(ClientiRam().back().Codice, 0);
}

TEST(CustomerRegisterSave, HotelFileAndFailureLeaveNoPart) {
    for (bool bookings : {true, false}) {
        RegisterSite site(bookings);
        CaricaClientiRAM();
        CustomerCard c = named("Hotel Guest", "Guest", "Ada");
        c.dataArrivo = "";
        c.oraArrivo = "";
        c.tipoPagamento = "Contante";
        c.sospeso = "12,50";
        const CustomerSaveResult r = saveCustomerCard(c);
        ASSERT_TRUE(r.refusal.isEmpty());
        if (bookings) {
            QSqlQuery q = dbPrenotazioni.query("SELECT Cognome, Nome, DataArrivo, OraArrivo FROM ElencoContatti WHERE IDContatto = ?", {r.code});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), "Guest");
            EXPECT_EQ(q.value(2).toDateTime().date(), QDate(2001, 1, 1));
        }
        // Sospeso is kept only in working mode MAGAZZINO.
        EXPECT_EQ(ClientiRam()[r.slot].Sospeso, Currency());
    }
    RegisterSite site;
    station().workingMode = "MAGAZZINO";
    CaricaClientiRAM();
    CustomerCard amount = named("Magazzino Spa");
    amount.sospeso = "12,50";
    const CustomerSaveResult saved = saveCustomerCard(amount);
    EXPECT_EQ(ClientiRam()[saved.slot].Sospeso, Currency::fromText("12.5"));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Sospeso FROM Clienti WHERE Codice = ?", {saved.code}).toString(), "12.5");

    // A failing identity write leaves no Clienti row and the memory as it was.
    DbStoricoCassa.exec("CREATE TRIGGER failId BEFORE INSERT ON IdentificazioneCliente BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const auto before = site.memoryNames();
    CustomerCard fails = named("Fallito");
    EXPECT_THROW(saveCustomerCard(fails), AppError);
    EXPECT_EQ(site.count(DbPuntoCassa, "Clienti"), 1);
    EXPECT_EQ(site.memoryNames(), before);
}

TEST(CustomerRegisterWindow, GuestsInBookingTableOrderEachBookingsOccupantsInTheirOrder) {
    RegisterSite site;
    const qint64 zeta = site.customer("Zeta"), alfa = site.customer("Alfa"), beta = site.customer("Beta");
    // booking 8 stored first and again last; a row without a booking lists nobody
    for (int booking : {8, 5, 0, 8}) dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione) VALUES (?)", {booking});
    dbPrenotazioni.exec("INSERT INTO Alloggiati (IdPrenotazione, IdCliente, Descrizione) VALUES (5, ?, 'Zeta'), (8, ?, 'Beta'), "
                        "(5, ?, 'Alfa'), (0, ?, 'Nessuna')",
                        {zeta, beta, alfa, zeta});
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    EXPECT_EQ(site.rowNames(w), (QStringList{"Beta", "Zeta", "Alfa", "Beta"}));
}

TEST(CustomerRegisterWindow, OpensOnDetailWithGuestsThenAllByName) {
    RegisterSite site;
    const qint64 zeta = site.customer("Zeta");
    site.customer("Alfa");
    site.customer("Beta");
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione) VALUES (5)");
    dbPrenotazioni.exec("INSERT INTO Alloggiati (IdPrenotazione, IdCliente, Descrizione) VALUES (5, ?, 'Zeta'), (5, 777, 'X')", {zeta});
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    EXPECT_EQ(w.SSTabClienti->currentIndex(), 1);
    EXPECT_FALSE(w.CkVediTutti->isChecked());
    EXPECT_EQ(site.rowNames(w), (QStringList{"Zeta", ""}));  // an unknown occupant gives an empty row
    EXPECT_EQ(w.LstClienti->model().item(2).Text, "0");
    w.CkVediTutti->click();
    EXPECT_EQ(site.rowNames(w), (QStringList{"Alfa", "Beta", "Zeta"}));
    EXPECT_EQ(w.LstClienti->model().selectedIndex(), 1);
    EXPECT_TRUE(w.Label3->text().endsWith(": 3"));
    EXPECT_EQ(w.txtRagioneSociale->count(), 4);

    // Quick search from the third character on.
    w.TextCerca->setFocus();
    QTest::keyClicks(w.TextCerca, "eta");
    EXPECT_EQ(site.rowNames(w), (QStringList{"Beta", "Zeta"}));
    QTest::keyClick(w.TextCerca, Qt::Key_Escape);
    EXPECT_EQ(site.rowNames(w).size(), 3);

    // Key filters.
    QTest::keyClicks(w.txtPIVA, "12a- 3");
    EXPECT_EQ(w.txtPIVA->text(), "123");
    QTest::keyClicks(w.txtCodFisc, "rss");
    EXPECT_EQ(w.txtCodFisc->text(), "RSS");
    w.Unload();
}

// The window lays its background into the background's own element: opening it logs nothing.
TEST(CustomerRegisterWindow, OpensOnItsBackgroundWithoutALoggedError) {
    RegisterSite site;
    site.customer("Alfa");
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    ASSERT_TRUE(w.hasSkinArrays());
    SkinImage* picture = w.ImgSfondo().at(kSkinBackground);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisibleTo(&w));
    EXPECT_EQ(picture->size(), w.size());
    EXPECT_FALSE(site.errorLog().contains("ImgSfondo")) << site.errorLog().toStdString();
    w.Unload();
}

TEST(CustomerRegisterWindow, PickHandsBackAndEsciClears) {
    RegisterSite site;
    site.customer("Alfa");
    site.customer("Beta");
    CaricaClientiRAM();
    {
        frmClienti& w = form<frmClienti>();
        w.CkVediTutti->click();
        customerPick().SceltaInCorso = true;
        site.select(w, "Beta");
        w.lstClienti_Click();
        EXPECT_EQ(customerPick().TestoScelto, "Beta");
        EXPECT_FALSE(customerPick().SceltaInCorso);
        EXPECT_TRUE(customerPick().SceltaEseguita);
        EXPECT_FALSE(isFormLoaded("frmClienti"));
    }
    {
        // Right after a hand-back, the first click only shows the customer.
        frmClienti& w = form<frmClienti>();
        w.CkVediTutti->click();
        customerPick().SceltaInCorso = true;
        site.select(w, "Alfa");
        w.lstClienti_Click();
        EXPECT_TRUE(isFormLoaded("frmClienti"));
        EXPECT_EQ(w.TxtCodiceCliente->text(), QString::number(ClientiRam()[0].Codice));
        EXPECT_EQ(customerPick().TestoScelto, "Beta");
        // "Esci" leaves nobody waiting.
        w.CmdClose_Click();
        EXPECT_FALSE(customerPick().SceltaInCorso);
        EXPECT_EQ(customerPick().TestoScelto, "Beta");
    }
    {
        // A save hands the saved customer back.
        frmClienti& w = form<frmClienti>();
        customerPick() = CustomerPickState();
        customerPick().SceltaInCorso = true;
        w.txtRagioneSociale->setEditText("Gamma");
        ASSERT_EQ(w.card().ragioneSociale, "Gamma");
        ModalScript script;
        script.expect("frmInfo");
        w.cmdSalvaCliente_Click();
        EXPECT_EQ(customerPick().TestoScelto, "Gamma") << site.siteErrorLog().toStdString();
        EXPECT_FALSE(isFormLoaded("frmClienti"));
    }
}

// A caller's pick through the register it is given: the name clicked in the list or chosen in the
// company-name combo comes back, with the search text gone and the caller's name kept in the combo;
// a pick left with "Esci" gives nothing, though the register still holds the name handed back
// before.
TEST(CustomerRegisterWindow, APickGivesTheCallerTheNameChosenAndNothingWhenLeft) {
    RegisterSite site;
    site.customer("Alfa");
    site.customer("Beta");
    CaricaClientiRAM();
    customerPick() = CustomerPickState();
    {
        ModalScript script;
        script.expect("frmClienti").then([&](Form& f) {
            auto& w = static_cast<frmClienti&>(f);
            EXPECT_EQ(w.TextCerca->text(), "");
            w.CkVediTutti->click();
            site.select(w, "Beta");
            w.lstClienti_Click();
        });
        EXPECT_EQ(customerRegister().pick("Be"), std::optional<QString>("Beta"));
        EXPECT_EQ(script.pending(), 0);
    }
    {
        // Right after a hand-back the first click shows the customer; the combo's choice hands back.
        ModalScript script;
        script.expect("frmClienti").then([&](Form& f) {
            auto& w = static_cast<frmClienti&>(f);
            w.CkVediTutti->click();
            site.select(w, "Alfa");
            w.lstClienti_Click();
            EXPECT_TRUE(isFormLoaded("frmClienti"));
            EXPECT_FALSE(customerPick().SceltaEseguita);
            w.txtRagioneSociale->setCurrentIndex(w.txtRagioneSociale->findText("Alfa"));
            emit w.txtRagioneSociale->activated(w.txtRagioneSociale->currentIndex());
            EXPECT_FALSE(isFormLoaded("frmClienti"));
        });
        EXPECT_EQ(customerRegister().pick(), std::optional<QString>("Alfa"));
        EXPECT_EQ(script.pending(), 0);
    }
    {
        ModalScript script;
        script.expect("frmClienti").then([](Form& f) { static_cast<frmClienti&>(f).CmdClose_Click(); });
        EXPECT_EQ(customerRegister().pick(), std::nullopt);
        EXPECT_EQ(customerPick().TestoScelto, "Alfa");
        EXPECT_FALSE(customerPick().SceltaInCorso);
    }
    {
        // A new customer whose name the caller typed: the name waits in the combo, which has the focus.
        ModalScript script;
        script.expect("frmClienti").then([](Form& f) {
            auto& w = static_cast<frmClienti&>(f);
            EXPECT_EQ(w.txtRagioneSociale->currentText(), "Gamma Snc");
            EXPECT_EQ(w.focusWidget(), w.txtRagioneSociale);
            w.CmdClose_Click();
        });
        customerRegister().create("Gamma Snc");
        EXPECT_EQ(script.pending(), 0);
    }
}

TEST(CustomerRegisterWindow, DeleteByCodeAsOneUnit) {
    RegisterSite site;
    for (const char* n : {"A", "B", "C", "D"}) site.customer(n);
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    ListModel& m = w.LstClienti->model();
    site.select(w, "A");
    w.lstClienti_Click();
    for (int i = 1; i <= 3; ++i) m.item(i).Checked = true;
    {
        // A failure deletes none.
        DbPuntoCassa.exec("CREATE TRIGGER failDel BEFORE DELETE ON Clienti WHEN OLD.Ragione_Sociale = 'C' BEGIN SELECT RAISE(ABORT, 'locked'); END");
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdDelete_Click();
        EXPECT_EQ(site.count(DbPuntoCassa, "Clienti"), 4);
        DbPuntoCassa.exec("DROP TRIGGER failDel");
    }
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.cmdDelete_Click();
    EXPECT_EQ(site.count(DbPuntoCassa, "Clienti"), 1);
    EXPECT_EQ(site.rowNames(w), QStringList{"D"});
    // The highest deleted code is never given again.
    const qint32 highest = DbPuntoCassa.scalar("SELECT MAX(Codice) FROM Clienti").toInt();
    ASSERT_EQ(deleteCustomers({highest}), 1);
    CustomerCard c = named("E");
    EXPECT_GT(saveCustomerCard(c).code, highest);
    w.Unload();
}

// The deleted customers leave the table, then the window waits three seconds, processing events,
// before the customer table in memory is read again.
TEST(CustomerRegisterWindow, DeleteWaitsThreeSecondsBeforeTheReload) {
    RegisterSite site;
    for (const char* n : {"A", "B"}) site.customer(n);
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    site.select(w, "A");
    w.lstClienti_Click();
    w.LstClienti->model().item(1).Checked = true;
    platform::ManualClock clock;
    platform::ScopedClock scope(clock);
    std::vector<std::tuple<int, int, int>> waits;  // ms, customers left in the table, rows left in the list
    clock.onWait = [&](int ms) { waits.emplace_back(ms, site.count(DbPuntoCassa, "Clienti"), w.LstClienti->model().count()); };
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.cmdDelete_Click();
    EXPECT_EQ(site.count(DbPuntoCassa, "Clienti"), 1);
    EXPECT_NE(std::find(waits.begin(), waits.end(), std::tuple{3000, 1, 1}), waits.end());
    w.Unload();
}

TEST(CustomerRegisterData, MovementsRoundHalfEvenAndOrder) {
    RegisterSite site;
    const qint64 code = site.customer("Mov");
    CaricaClientiRAM();
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodCliente, DataCarico, PrezzoVendita, NumLotto, Quantità) VALUES "
                      "(?, '2026-01-01', 2.125, 'L1', 1500), (?, '2026-03-01', 0.70, 'L2', 0.125), (?, '2026-02-01', 0.10, 'L3', NULL)",
                      {code, code, code});
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (CodCliente, Data, Ora, Valore, Pagato) VALUES "
                        "(?, '2026-02-01', '1899-12-30 10:00:00', 5, 0), (?, '2026-01-01', '1899-12-30 09:00:00', 3, 0), "
                        "(?, '2026-01-01', '1899-12-30 08:00:00', 100, 1)",
                        {code, code, code});
    ListModel sold, open;
    defineMovementColumns(sold, open);
    // Dates, times and units centred, numbers to the right, words to the left.
    for (const auto& [k, align] : {std::pair{1, 2}, {2, 2}, {4, 0}, {5, 1}, {6, 1}, {7, 1}, {8, 2}, {9, 0}, {12, 1}, {20, 0}})
        EXPECT_EQ(sold.column(k + 1).Alignment, align) << sold.column(k + 1).Text.toStdString();
    for (int k = 1; k <= open.columnCount(); ++k) EXPECT_EQ(open.column(k).Alignment, 0);
    const CustomerMovements m = loadCustomerMovements(static_cast<qint32>(code), QString::number(code), sold, open);
    EXPECT_EQ(m.soldTotal, Currency::fromText("2.92"));
    ASSERT_EQ(sold.count(), 3);
    EXPECT_EQ(sold.item(1).SubItems(20), "L2");  // newest first
    EXPECT_EQ(sold.item(3).SubItems(20), "L1");
    // The quantity as a plain number: a weight keeps its third decimal, no thousands marks.
    EXPECT_EQ(sold.item(1).SubItems(7), "0,125");
    EXPECT_EQ(sold.item(3).SubItems(7), "1500");
    EXPECT_EQ(sold.item(2).SubItems(7), "");
    EXPECT_EQ(m.openTotal, Currency::fromText("8"));
    ASSERT_EQ(open.count(), 2);
    EXPECT_EQ(open.item(1).SubItems(4), amountDisplay(Currency::fromText("3")));  // oldest first
    struct Round {
        const char* in;
        const char* out;
    };
    for (const Round& r : {Round{"2.125", "2.12"}, Round{"2.135", "2.14"}, Round{"-2.125", "-2.12"}, Round{"1.006", "1.01"}})
        EXPECT_EQ(roundToCentHalfEven(Currency::fromText(r.in)), Currency::fromText(r.out)) << r.in;
}

TEST(CustomerRegisterWindow, MovementsSourceThatFailsShowsNoOldRows) {
    RegisterSite site;
    const qint64 first = site.customer("Primo"), second = site.customer("Secondo");
    CaricaClientiRAM();
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodCliente, DataCarico, PrezzoVendita) VALUES (?, '2026-01-01', 4), "
                      "(?, '2026-01-02', 6)",
                      {first, second});
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (CodCliente, Data, Valore, Pagato) VALUES (?, '2026-01-01', 9, 0)",
                        {first});
    frmClienti& w = form<frmClienti>();
    w.TxtCodiceCliente->setText(QString::number(first));  // as the detail shows it
    w.CaricaMovimentiCliente(static_cast<qint32>(first));
    ASSERT_EQ(w.LstSospeso->model().count(), 1);
    // The open items cannot be read: the first customer's charges go, the second's goods come.
    dbPrenotazioni.exec("ALTER TABLE MovimentiClienteHotel RENAME TO Altrove");
    w.TxtCodiceCliente->setText(QString::number(second));  // as the detail shows it
    w.CaricaMovimentiCliente(static_cast<qint32>(second));
    EXPECT_EQ(w.LstSospeso->model().count(), 0);
    EXPECT_TRUE(w.LblMovSospesi->text().endsWith(": " + amountDisplay(Currency())));
    ASSERT_EQ(w.ListaScarico->model().count(), 1);
    EXPECT_TRUE(w.LblMovSaldati->text().endsWith(": " + amountDisplay(Currency::fromText("6"))));
    EXPECT_TRUE(site.siteErrorLog().contains("CaricaMovimentiCliente") || site.errorLog().contains("CaricaMovimentiCliente"));
    // And the other way round: the goods cannot be read, the open items still can.
    dbPrenotazioni.exec("ALTER TABLE Altrove RENAME TO MovimentiClienteHotel");
    DbPuntoCassa.exec("ALTER TABLE MovimentiScarico RENAME TO Altrove");
    w.TxtCodiceCliente->setText(QString::number(first));  // as the detail shows it
    w.CaricaMovimentiCliente(static_cast<qint32>(first));
    EXPECT_EQ(w.ListaScarico->model().count(), 0);
    EXPECT_EQ(w.LstSospeso->model().count(), 1);
    DbPuntoCassa.exec("ALTER TABLE Altrove RENAME TO MovimentiScarico");
    w.Unload();
}

// The goods sold are those of the code handed over, the open items those of the customer the code
// box shows; a code box without a number, or a site without the hotel file, leaves the open items
// empty and is logged, the goods listed all the same.
TEST(CustomerRegisterWindow, OpenItemsFollowTheCodeBox) {
    RegisterSite site;
    const qint64 first = site.customer("Primo"), second = site.customer("Secondo");
    CaricaClientiRAM();
    // The days and amounts bound as the sale's and the charge's writers bind them.
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodCliente, DataCarico, PrezzoVendita) VALUES (?, ?, ?)",
                      {first, QDate(2026, 1, 1), QVariant::fromValue(Currency::fromText("4"))});
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (CodCliente, Data, Valore, Pagato) VALUES (?, ?, ?, 0), (?, ?, ?, 0)",
                        {second, QDate(2026, 1, 1), QVariant::fromValue(Currency::fromText("9")), second, QDate(2026, 1, 2),
                         QVariant::fromValue(Currency::fromText("7"))});
    frmClienti& w = form<frmClienti>();
    for (ListView* list : {w.ListaScarico, w.LstSospeso}) {  // a station's large list font
        QFont big = list->font();
        big.setPointSize(16);
        list->setFont(big);
    }
    w.TxtCodiceCliente->setText(QString::number(second));
    w.CaricaMovimentiCliente(static_cast<qint32>(first));
    EXPECT_EQ(w.ListaScarico->model().count(), 1);
    EXPECT_EQ(w.LstSospeso->model().count(), 2);
    // The dates are shown whole in both lists, not cut to "01/01/..."
    for (ListView* list : {w.ListaScarico, w.LstSospeso}) {
        const int date = list == w.ListaScarico ? 2 : 1;
        const QString shown = list->model().item(1).cell(date - 1);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_GE(twipsToPixels(list->model().column(date).Width), QFontMetrics(list->font()).horizontalAdvance(shown)) << shown.toStdString();
    }
    EXPECT_TRUE(w.LblMovSospesi->text().endsWith(": " + amountDisplay(Currency::fromText("16"))));
    const auto logged = [&] { return (site.siteErrorLog() + site.errorLog()).count("CaricaMovimentiCliente"); };
    const qsizetype before = logged();
    w.TxtCodiceCliente->setText("");
    w.CaricaMovimentiCliente(static_cast<qint32>(second));
    EXPECT_EQ(w.LstSospeso->model().count(), 0);
    EXPECT_TRUE(w.LblMovSospesi->text().endsWith(": " + amountDisplay(Currency())));
    EXPECT_GT(logged(), before);
    // No hotel file on this site: the open items stay empty and the missing source is logged.
    const bool had = PrenotazioniPresenti;
    PrenotazioniPresenti = false;
    w.TxtCodiceCliente->setText(QString::number(second));
    const qsizetype withFile = logged();
    w.CaricaMovimentiCliente(static_cast<qint32>(first));
    PrenotazioniPresenti = had;
    EXPECT_EQ(w.LstSospeso->model().count(), 0);
    EXPECT_EQ(w.ListaScarico->model().count(), 1);
    EXPECT_GT(logged(), withFile);
    w.Unload();
}

TEST(CustomerRegisterData, SerialSearchInSourceOrder) {
    RegisterSite site;
    const qint64 a = site.customer("A"), b = site.customer("B"), c = site.customer("C");
    CaricaClientiRAM();
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodCliente, NumLotto) VALUES (999, 'X1'), (?, 'X1')", {a});
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodCliente, NumLotto) VALUES (?, 'X1'), (?, 'X2')", {b, b});
    DbStoricoCassa.exec("INSERT INTO MovimentiCliente (CodCliente, Matricola) VALUES (?, 'X3')", {c});
    StatementPlans plans;  // the movements of years: each source is searched by its lot column's index
    EXPECT_EQ(customerOfSerial("X1"), b);  // the first scarico row names nobody in memory
    EXPECT_EQ(customerOfSerial("X2"), b);
    EXPECT_EQ(customerOfSerial("X3"), c);
    EXPECT_EQ(customerOfSerial("none"), std::nullopt);
    EXPECT_EQ(plans.scanningAny({"MovimentiScarico", "MovimentiCarico", "MovimentiCliente"}).join("\n").toStdString(), "");
    // The window selects the row by code, also with the guests list shown.
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    w.CercaMatricolaCliente("X3");
    EXPECT_EQ(w.LstClienti->model().item(w.LstClienti->model().selectedIndex()).SubItems(1), "C");
    EXPECT_EQ(w.TxtCodiceCliente->text(), QString::number(c));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CercaMatricolaCliente("none");
    w.Unload();
}

// A source whose movements cannot be read counts as no match and leaves a line in the error log
// under the window and the search; the next source still answers.
TEST(CustomerRegisterData, SerialSearchGoesOnPastAnUnreadableSource) {
    RegisterSite site;
    const qint64 b = site.customer("B");
    CaricaClientiRAM();
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodCliente, NumLotto) VALUES (?, 'L7')", {b});
    DbPuntoCassa.exec("ALTER TABLE MovimentiScarico RENAME TO Altrove");
    frmClienti& w = form<frmClienti>();
    const auto logged = [&] { return site.logLines().filter("CercaMatricolaCliente").filter("frmClienti").size(); };
    const qsizetype before = logged();
    w.CercaMatricolaCliente("L7");
    EXPECT_EQ(w.TxtCodiceCliente->text(), QString::number(b));
    EXPECT_EQ(logged() - before, 1);
    DbPuntoCassa.exec("ALTER TABLE Altrove RENAME TO MovimentiScarico");
    w.Unload();
}

// Enter in the empty box looks for the movements whose lot holds an empty text (a box never
// typed in, and one typed in and emptied again).
TEST(CustomerRegisterData, AnEmptySearchFindsTheEmptyLot) {
    RegisterSite site;
    site.customer("A");
    const qint64 b = site.customer("B");
    CaricaClientiRAM();
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodCliente, NumLotto) VALUES (?, '')", {b});
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed);
        frmClienti& w = form<frmClienti>();
        if (typed) {
            QTest::keyClicks(w.TxtCercaCodCli, "x");
            QTest::keyClick(w.TxtCercaCodCli, Qt::Key_Backspace);
        }
        ModalScript script;  // no message: the empty lot is found
        QTest::keyClick(w.TxtCercaCodCli, Qt::Key_Return);
        EXPECT_EQ(w.TxtCodiceCliente->text(), QString::number(b));
        w.Unload();
    }
}

TEST(CustomerRegisterData, OffersWithoutCapAndAgents) {
    RegisterSite site;
    for (int i = 1; i <= 21; ++i) {
        DbPuntoCassa.exec("INSERT INTO ScontiOfferte (IdOffertaSconti, Descrizione, Sconto, ScontoPercentuale) VALUES (?, ?, 5, 1)",
                          {i, QString("Offerta %1").arg(i)});
        DbPuntoCassa.exec("INSERT INTO ScontiReparto (CodiceCliente, NomeReparto, IdOffertaSconti) VALUES (7, ?, ?)",
                          {QString("R%1").arg(i), i});
    }
    DbPuntoCassa.exec("INSERT INTO ScontiProdotto (CodiceCliente, CodiceBarreProdotto, IdOffertaSconti) VALUES (7, 'B', 21)");
    DbPuntoCassa.exec("UPDATE ScontiOfferte SET Sconto = 2.5, NumAcquisti = 3 WHERE IdOffertaSconti = 21");
    ListModel list;
    loadActiveOffers(7, list);
    ASSERT_EQ(list.count(), 21);
    EXPECT_EQ(list.item(1).Text, "21");  // product offers first
    // Read as the list of every offer beside it reads the same offer.
    ListModel all;
    customerRegisterNeighbours().loadOffers(all);  // the window's list of every offer
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(list.item(1).SubItems(c), all.item(21).SubItems(c)) << c;
    EXPECT_EQ(list.item(1).SubItems(2), "2,5");
    removeCustomerOffer(7, 21);
    loadActiveOffers(7, list);
    EXPECT_EQ(list.count(), 20);

    DbPuntoCassa.exec("INSERT INTO Agenti (IdAgente, Cognome, Nome) VALUES (4, 'Rossi', 'Mario'), (5, 'Bianchi', NULL)");
    EXPECT_EQ(agentItems(), (QStringList{"Bianchi-", "Rossi-Mario"}));
    const qint32 rossi = CercaNomeAgente("Mario", "Rossi");
    EXPECT_GT(rossi, 0);
    EXPECT_EQ(CercaCodAgente(rossi), "Rossi-Mario");
    EXPECT_EQ(CercaCodAgente(999), "");
    EXPECT_EQ(agentOfItem("Rossi-Mario"), rossi);
    EXPECT_EQ(agentOfItem(" "), 0);
    EXPECT_EQ(CercaNomeAgente("x' OR '1'='1", "Rossi"), 0);
}

TEST(CustomerRegisterWiring, RoutinesInstalledAtLoad) {
    RegisterSite site;
    EXPECT_FALSE(isPlaceholderName("frmClienti"));
    const CustomerRegisterNeighbours& n = customerRegisterNeighbours();
    EXPECT_TRUE(slotsToCome(n.gestioneSconti, n.stampaTessere).isEmpty());
    EXPECT_TRUE(slotFeature(documentServices().chooseCustomer).isEmpty());
}

// Prints the guest's card from the window: the file handed to the viewer, empty when none was.
static QString printedCard(frmClienti& w) {
    QString opened;
    setDocumentOpener([&](const QString& file) { opened = file; });
    w.CmdStampaRegistration_Click();
    setDocumentOpener({});
    return opened;
}

TEST(CustomerRegisterWindow, RegistrationCardStaysInFiles) {
    RegisterSite site;
    CaricaClientiRAM();
    EXPECT_EQ(registrationCardFileName("..\\..\\Rossi", "A/b:c"), "_._.._Rossi_A_b_c_Registrazione Cliente.Pdf");
    frmClienti& w = form<frmClienti>();
    w.txtCognomeRegForm->setEditText("..\\..\\Rossi");
    w.TxtNomeRegForm->setText("Ada");
    w.TxtNumDoc->setText("AB123");
    w.TxtASLNote->setText("Allergia noci");
    const QString opened = printedCard(w);
    ASSERT_FALSE(opened.isEmpty()) << site.siteErrorLog().toStdString();
    const QFileInfo card(opened);
    EXPECT_EQ(card.absolutePath(), QFileInfo(platform::localPath(station().databaseRoot + "\\Files")).absoluteFilePath());
    EXPECT_EQ(card.fileName(), "_._.._Rossi_Ada_Registrazione Cliente.Pdf");
    QFile f(opened);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The typed fields on the card, the additional notes among them.
    for (const char* typed : {"AB123", "Allergia noci"}) EXPECT_TRUE(pdf.contains(typed)) << typed;
    w.Unload();
}

// The card's page and cells where the layout puts them: a 21 by 32 cm page, each label centred on
// its column at its row's height with the field's text half a centimetre lower, exactly as typed.
TEST(CustomerRegisterWindow, RegistrationCardLayout) {
    RegisterSite site;
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    struct Cell {
        QLineEdit* box;
        const char* typed;
        double x, y;  // centimetres from the left and from the bottom of the page
    };
    w.txtCognomeRegForm->setEditText("Rossi");
    const Cell cells[] = {{w.TxtNomeRegForm, "Ada", 11, 27.5},      {w.TxtNumDoc, "AB123", 11, 26},
                          {w.txtRilascio, "Comune", 4, 24.5},       {w.TxtDataRilascio, "1/2/20", 11, 24.5},
                          {w.TxtAgenzia, "Viaggi", 17, 24.5},       {w.TxtDataArrivo, "02/03/2024", 4, 23},
                          {w.TxtDataPartenza, "05/03/2024", 11, 23}, {w.TxtOraArrivo, "14:00", 17, 23},
                          {w.TxtArrivatoDa, "Milano", 4, 21.5},     {w.TxtInPartenzaPer, "Roma", 11, 21.5},
                          {w.TxtOraPartenza, "10:30", 17, 21.5},    {w.txtDataNascita, "01/01/1980", 4, 20},
                          {w.txtCittaNatale, "Torino", 11, 20},     {w.TxtStatoCivile, "Celibe", 17, 20},
                          {w.txtCategoria, "Vegetariano", 4, 18.5}, {w.TxtASLNote, "Allergia", 11, 18.5}};
    for (const Cell& c : cells) c.box->setText(c.typed);
    const QString opened = printedCard(w);
    ASSERT_FALSE(opened.isEmpty()) << site.siteErrorLog().toStdString();
    QProcess tool;
    tool.start("pdftotext", {"-bbox", opened, "-"});
    ASSERT_TRUE(tool.waitForFinished(20000));
    const QString page = QString::fromUtf8(tool.readAllStandardOutput());
    const QRegularExpressionMatch size = QRegularExpression(R"re(<page width="([\d.]+)" height="([\d.]+)")re").match(page);
    ASSERT_TRUE(size.hasMatch()) << page.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 595.2, 0.5);
    EXPECT_NEAR(size.captured(2).toDouble(), 907.09, 0.5);
    const double cm = 72 / 2.54, height = size.captured(2).toDouble();
    struct Word {
        double centre, bottom;
    };
    std::map<QString, std::vector<Word>> words;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re").globalMatch(page))
        words[m.captured(5)].push_back({(m.captured(1).toDouble() + m.captured(3).toDouble()) / 2, m.captured(4).toDouble()});
    // A word sits on its baseline: its box ends a little below it (the descent of a 10 or 8 point font).
    const auto at = [&](const QString& word, double x, double y) {
        SCOPED_TRACE(word.toStdString());
        ASSERT_EQ(words[word].size(), 1u) << page.toStdString();
        const Word& found = words[word][0];
        EXPECT_NEAR(found.centre, x * cm, 1.5);
        const double baseline = height - y * cm;
        EXPECT_GE(found.bottom, baseline - 0.5);
        EXPECT_LE(found.bottom, baseline + 3.5);
    };
    at("Rossi", 4, 27.5);
    for (const Cell& c : cells) at(c.typed, c.x, c.y);
    for (const auto& [label, x, y] : {std::tuple{"Cognome", 4.0, 28.0}, {"Nome", 11.0, 28.0}, {"Note:", 4.0, 19.0}}) at(label, x, y);
    tool.start("pdfinfo", {opened});
    ASSERT_TRUE(tool.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardOutput()).contains(QRegularExpression("Title: +Stampa file .Pdf")));
    tool.start("pdffonts", {opened});
    ASSERT_TRUE(tool.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardOutput()).contains("Times")) << "every text in Times New Roman";
    w.Unload();
}

// A card the writer cannot open: the user ends it at the writer's box, the window says the print
// stopped and no viewer starts; a second print over a card no one holds open replaces it.
TEST(CustomerRegisterWindow, RegistrationCardAbandonedOrReprinted) {
    RegisterSite site;
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.txtCognomeRegForm->setEditText("Bianchi");
    w.TxtNomeRegForm->setText("Eva");
    const QString file = platform::localPath(station().databaseRoot + "\\Files\\" + registrationCardFileName("Bianchi", "Eva"));
    ASSERT_TRUE(QDir().mkpath(file));  // a folder where the card should go: the file cannot be opened
    QString opened;
    setDocumentOpener([&](const QString& f) { opened = f; });
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // "Termina"
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampaRegistration_Click();
        ASSERT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Il file risulta già Aperto! Chiudere e riprovare!");
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Processo di Anteprima Interrotto!");
    }
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_TRUE(QDir(file).removeRecursively());
    w.TxtNumDoc->setText("FIRST1");
    w.CmdStampaRegistration_Click();
    ASSERT_EQ(QFileInfo(opened).absoluteFilePath(), QFileInfo(file).absoluteFilePath()) << site.siteErrorLog().toStdString();
    w.TxtNumDoc->setText("SECOND2");
    w.CmdStampaRegistration_Click();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.contains("SECOND2"));
    EXPECT_FALSE(pdf.contains("FIRST1"));
    setDocumentOpener({});
    w.Unload();
}

// On an English station, with the translation list the program ships, every label of the card and
// its file name are in English; the typed texts stay as typed.
TEST(CustomerRegisterWindow, RegistrationCardInEnglish) {
    RegisterSite site;
    CaricaClientiRAM();
    const QString list = platform::localPath(station().programFolder + "\\DataBase\\ListaTraduzioni.csv");
    QFile::remove(list);
    ASSERT_TRUE(QFile::copy(":/data/demo/ListaTraduzioni.csv", list));
    station().Lingua = "English";
    CaricaFileTraduzioni();
    frmClienti& w = form<frmClienti>();
    // The card's stay captions: each time beside its date reads as a time.
    QStringList stay;
    for (const QLabel* l : w.FrDatiDoc->findChildren<QLabel*>())
        if (l->text().contains("Arriv") || l->text().contains("Depart")) stay << l->text();
    stay.sort();
    EXPECT_EQ(stay, QStringList({"Arrival date", "Arrival time", "Arrived from", "Departing for", "Departure date", "Departure time"}));
    w.txtCognomeRegForm->setEditText("Rossi");
    w.TxtNomeRegForm->setText("Ada");
    w.TxtStatoCivile->setText("Nubile");
    const QString opened = printedCard(w);
    ASSERT_FALSE(opened.isEmpty()) << site.siteErrorLog().toStdString();
    EXPECT_EQ(QFileInfo(opened).fileName(), "Rossi_Ada_Customer Registration.Pdf");
    QProcess tool;
    tool.start("pdftotext", {"-raw", opened, "-"});
    ASSERT_TRUE(tool.waitForFinished(20000));
    const QString page = QString::fromUtf8(tool.readAllStandardOutput());
    for (const char* italian : {"Cognome", "Documento Tipo", "N° Documento", "Tipo Pagamento", "Rilasciato da", "Data di Rilascio", "Data arrivo",
                                "Data partenza", "ora di arrivo", "Arrivato da", "In partenza per", "ora di partenza", "Data Nascita", "Città nascita",
                                "Stato Civile", "Note Aggiuntive"})
        EXPECT_FALSE(page.contains(QString::fromUtf8(italian))) << italian << "\n" << page.toStdString();
    EXPECT_TRUE(page.contains("Nubile"));
    w.Unload();
    station().Lingua = "Italiano";
    CaricaFileTraduzioni();
}

TEST(CustomerRegisterWindow, RecordFillers) {
    RegisterSite site;
    site.customer("Alfa");
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    // Rows but none chosen: one log line, nothing on screen.
    w.LstClienti->model().select(0);
    const QString logBefore = site.siteErrorLog();
    w.InserisciRigaSelezionata();
    EXPECT_FALSE(w.ClienteCaricato);
    EXPECT_EQ(site.siteErrorLog().count("InserisciRigaSelezionata"), logBefore.count("InserisciRigaSelezionata") + 1);
    w.LstClienti->model().select(1);
    w.InserisciRigaSelezionata();
    EXPECT_TRUE(w.ClienteCaricato);
    EXPECT_EQ(w.txtRagioneSociale->currentText(), "Alfa");
    // The row as the customer table holds it: every column, a missing fax as Null.
    QVariantMap row;
    for (const char* c : {"Ragione_Sociale", "Indirizzo", "Citta", "Cap", "Telefono", "FAX", "Cod_Fisc", "P_IVA", "Descrizione2",
                          "Indirizzo2", "Cap2", "Città2"})
        row.insert(QString::fromUtf8(c), QVariant());
    for (QLineEdit* e : {w.txtIndirizzo, w.txtCitta, w.txtCap, w.txtTelefono, w.txtFax, w.txtCodFisc, w.txtPIVA, w.txtDesc2, w.txtInd2,
                         w.txtCap2, w.txtCitta2})
        e->clear();
    row["Ragione_Sociale"] = " Alfa ";
    w.ModificaDatiRecord(row);
    EXPECT_FALSE(w.EsitoVerifica) << "outer spaces and a Null fax against an empty box are no change";
    w.txtRagioneSociale->setEditText("ALFA");
    w.ModificaDatiRecord(row);
    EXPECT_TRUE(w.EsitoVerifica) << "letter case is a change";
    w.txtRagioneSociale->setEditText("Alfa");
    w.txtCap->setText(" 40100 ");
    w.ModificaDatiRecord(row);
    EXPECT_TRUE(w.EsitoVerifica);
    w.InserisciDatiRecord(row);
    EXPECT_EQ(row.value("Cap").toString(), "40100");
    EXPECT_EQ(row.value("P_IVA").toString(), "");
    EXPECT_FALSE(row.value("P_IVA").isNull()) << "an empty box writes an empty text";
    // A comparison that fails counts as a change and is logged.
    row.remove("Cap2");
    w.ModificaDatiRecord(row);
    EXPECT_TRUE(w.EsitoVerifica);
    EXPECT_TRUE(site.siteErrorLog().contains("ModificaDatiRecord"));
    w.EsitoVerifica = false;
    w.txtRagioneSociale->setEditText("  ");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.ControllaDati();
    EXPECT_FALSE(w.EsitoVerifica);
    w.Unload();
}

TEST(CustomerRegisterWindow, ListPrintThroughThePreview) {
    RegisterSite site;
    site.customer("Alfa");
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    {
        // No booked guests: "Lista vuota" and no preview.
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampa_Click();
    }
    int shown = 0;
    setPreviewPresenter([&](PreviewModel&) { ++shown; });
    w.CkVediTutti->click();
    w.CmdStampa_Click();
    w.CmdStampaLista_Click(0);
    w.CmdStampaLista_Click(2);  // no such panel
    setPreviewPresenter({});
    EXPECT_EQ(shown, 2) << site.siteErrorLog().toStdString();
    w.Unload();
}

TEST(CustomerRegisterWindow, RegistersPanelAndNameRebuild) {
    RegisterSite site;
    const qint64 a = site.customer("Vecchio");
    const qint64 b = site.customer("Senza identita");
    DbStoricoCassa.exec("INSERT INTO IdentificazioneCliente (CodiceCliente, Cognome, Nome) VALUES (?, 'Rossi', NULL)", {a});
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    w.Show();
    w.CmdTabelle_Click();
    EXPECT_TRUE(w.FrTabelle->isVisible());
    EXPECT_FALSE(w.LstClienti->isVisible());
    ASSERT_EQ(w.ListaTabelle->model().count(), 5);
    EXPECT_EQ(w.ListaTabelle->model().item(3).SubItems(1), "ListaFornitori");
    {
        ModalScript script;
        script.expect("frmFornitori").closeBox();  // the supplier register, over this one
        w.ListaTabelle->model().select(3);
        w.ListaTabelle_Click();
    }
    EXPECT_FALSE(w.FrTabelle->isVisible());
    EXPECT_TRUE(w.LstClienti->isVisible());
    EXPECT_EQ(answeringBoxes([&] { w.Command3_Click(); }, {"ok"}), QStringList{"Operazione Effettuata"});
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM Clienti WHERE Codice = ?", {a}).toString(), "Rossi ");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM Clienti WHERE Codice = ?", {b}).toString(), "Senza identita");
    // The list and the station's customers show the new names: a save from the card keeps them.
    EXPECT_TRUE(site.rowNames(w).contains("Rossi "));
    EXPECT_FALSE(site.rowNames(w).contains("Vecchio"));
    EXPECT_TRUE(site.memoryNames().contains("Rossi "));
    site.select(w, "Rossi ");
    w.lstClienti_Click();
    EXPECT_EQ(w.txtRagioneSociale->currentText().trimmed(), "Rossi");
    w.Unload();
}

// The rebuild writes name by name: a row that cannot be written ends it there, and the names
// written before it stay.
TEST(CustomerRegisterWindow, NameRebuildEndsAtTheRowThatFailsAndKeepsTheNamesBefore) {
    RegisterSite site;
    const qint64 a = site.customer("Aaa");
    const qint64 z = site.customer("Zzz");
    DbStoricoCassa.exec("INSERT INTO IdentificazioneCliente (CodiceCliente, Cognome, Nome) VALUES (?, 'Bianchi', 'Anna'), (?, 'Verdi', 'Ugo')",
                        {a, z});
    DbPuntoCassa.exec(QString("CREATE TRIGGER NoRename BEFORE UPDATE ON Clienti WHEN NEW.Codice = %1 BEGIN SELECT RAISE(ABORT, 'locked'); END")
                          .arg(z));
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    const QStringList listed = site.rowNames(w);
    ASSERT_LT(listed.indexOf("Aaa"), listed.indexOf("Zzz"));
    EXPECT_EQ(answeringBoxes([&] { w.Command3_Click(); }, {"ok"}), QStringList{"Operazione Non Eseguita correttamente!"});
    const auto nameOf = [](qint64 code) { return DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM Clienti WHERE Codice = ?", {code}).toString(); };
    EXPECT_EQ(nameOf(a), "Bianchi Anna");
    EXPECT_EQ(nameOf(z), "Zzz");
    w.Unload();
}

TEST(CustomerRegisterWindow, RegistersListTakesItsStoredWidthButEsciKeepsNone) {
    RegisterSite site;
    site.setIni("Liste.ini", "ListaTabelle", "Campo1", "2500");
    frmClienti& w = form<frmClienti>();
    EXPECT_EQ(w.ListaTabelle->model().column(1).Width, 2500);
    w.ListaTabelle->model().column(1).Width = 3100;
    w.CmdClose_Click();
    EXPECT_EQ(LeggiIni(station().programFolder + "\\Liste.ini", "ListaTabelle", "Campo1", "?"), "2500");
    EXPECT_EQ(form<frmClienti>().ListaTabelle->model().column(1).Width, 2500);
    form<frmClienti>().Unload();
}

TEST(CustomerRegisterWindow, MovementSearchPanelsAndHealthServiceBoxes) {
    RegisterSite site;
    const qint64 code = site.customer("Mov");
    CaricaClientiRAM();
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (CodCliente, Data, Ora, Valore, Pagato) VALUES "
                        "(?, '2026-02-01', '1899-12-30 10:00:00', 5, 0), (?, '2026-01-01', '1899-12-30 09:00:00', 3, 0)",
                        {code, code});
    frmClienti& w = form<frmClienti>();
    // Panel 1 serves the sold goods from "Prodotto", panel 3 the open items from "Descrizione".
    ASSERT_EQ(w.control("TextCerca", 3), w.movementSearch[1].box);
    EXPECT_EQ(w.movementSearch[0].combo->currentText(), "Prodotto");
    EXPECT_EQ(w.movementSearch[1].combo->currentText(), "Descrizione");
    w.TxtCodiceCliente->setText(QString::number(code));  // as the detail shows it
    w.CaricaMovimentiCliente(static_cast<qint32>(code));
    ListModel& open = w.LstSospeso->model();
    ASSERT_EQ(open.count(), 2);

    const frmClienti::SearchPanel& panel = w.movementSearch[1];
    panel.combo->setCurrentIndex(4);  // "Totale"
    QTest::keyClicks(panel.box, "5,0");
    ASSERT_EQ(open.count(), 1);
    EXPECT_EQ(open.item(1).SubItems(4), amountDisplay(Currency::fromText("5")));
    EXPECT_EQ(w.ListaScarico->model().count(), 0);  // the other lists are left alone
    QTest::keyClick(panel.box, Qt::Key_Escape);
    EXPECT_EQ(open.count(), 2);
    // Another customer's movements: a search starts from them, not from the rows saved before.
    QTest::keyClicks(panel.box, "3,0");
    w.TxtCodiceCliente->setText(QString::number(code));  // as the detail shows it
    w.CaricaMovimentiCliente(static_cast<qint32>(code));
    EXPECT_EQ(open.count(), 2);
    EXPECT_TRUE(panel.box->text().isEmpty());

    // Searching a hidden column shows it: "Acquisto" (width 0) opens to 1500 twips, the box empties.
    const frmClienti::SearchPanel& sold = w.movementSearch[0];
    ASSERT_EQ(w.ListaScarico->model().column(12).Text, "Acquisto");
    ASSERT_LE(w.ListaScarico->model().column(12).Width, 100);
    sold.box->setText("12");
    sold.combo->setCurrentIndex(11);
    emit sold.combo->activated(11);
    EXPECT_EQ(w.ListaScarico->model().column(12).Width, 1500);
    EXPECT_TRUE(sold.box->text().isEmpty());
    w.LstClienti->model().column(9).Width = 0;  // "FAX" hidden in the customer list
    w.TextCerca->setText("x");
    w.CmbCampiRicerca->setCurrentIndex(8);
    emit w.CmbCampiRicerca->activated(8);
    EXPECT_EQ(w.LstClienti->model().column(9).Width, 1500);
    EXPECT_TRUE(w.TextCerca->text().isEmpty());

    // "Visto ASL" enables its six controls and takes them away again.
    const QList<QWidget*> health{w.CkPreventivoASL, w.CkSkTecnicaASL, w.CkCommissione, w.TxtASLData, w.TxtASLRiferimento, w.TxtDataFattura};
    for (QWidget* c : health) EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    w.CkVistoASL->click();
    for (QWidget* c : health) EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    w.CkVistoASL->click();
    for (QWidget* c : health) EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

    // The help key opens the window's manual.
    QDir().mkpath(site.path("Manuale/ITA"));
    site.writeFile("Manuale/ITA/GESTIONE_CLIENTI.pdf", "%PDF");
    QStringList opened;
    setDocumentOpener([&](const QString& file) { opened << file; });
    w.ImgHelp->click();
    setDocumentOpener(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("GESTIONE_CLIENTI.pdf"));
    w.Unload();
}

// The guest boxes come from the customer's contact row: the save's placeholders (01/01/2001, 00:00)
// show as empty boxes, a customer without a row empties them, and the payment note survives a save.
TEST(CustomerRegisterWindow, GuestBoxesFromTheContactRow) {
    RegisterSite site;
    const qint64 guest = site.customer("Ospite");
    const qint64 plain = site.customer("Senza Contatto");
    dbPrenotazioni.exec("INSERT INTO ElencoContatti (IDContatto, RifPagamento, DataRilascio, TipoContatto, DataArrivo, DataPartenza, "
                        "OraArrivo, OraPartenza, ArrivatoDa, InPartenzaPer) VALUES (?, 'Bonifico anticipato', '2001-01-01', "
                        "'Agenzia Blu', '2026-12-20', '1999-05-04', '1899-12-30T14:30:00', '1899-12-30T00:00:00', 'Roma', 'Milano')",
                        {guest});
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    const auto pick = [&](const QString& name) {
        site.select(w, name);
        w.lstClienti_Click();
    };
    pick("Ospite");
    EXPECT_EQ(w.TxtNotePagamento->text(), "Bonifico anticipato");
    EXPECT_EQ(w.TxtDataRilascio->text(), "");  // the placeholder date
    EXPECT_EQ(w.CmbAgente->currentText(), "Agenzia Blu");
    EXPECT_EQ(w.TxtDataArrivo->text(), regionalShortDate(QDate(2026, 12, 20)));
    EXPECT_EQ(w.TxtDataPartenza->text(), regionalShortDate(QDate(1999, 5, 4)));  // only the placeholder itself is hidden
    EXPECT_EQ(w.TxtOraArrivo->text(), "14:30");
    EXPECT_EQ(w.TxtOraPartenza->text(), "");
    EXPECT_EQ(w.TxtArrivatoDa->text(), "Roma");
    EXPECT_EQ(w.TxtInPartenzaPer->text(), "Milano");

    // Saved again as shown, the payment note stays in the contact row.
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdSalvaCliente_Click();
    }
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT RifPagamento FROM ElencoContatti WHERE IDContatto = ?", {guest}).toString(),
              "Bonifico anticipato");

    pick("Senza Contatto");
    ASSERT_EQ(w.TxtCodiceCliente->text(), QString::number(plain));
    for (QLineEdit* b : {w.TxtNotePagamento, w.TxtDataArrivo, w.TxtOraArrivo, w.TxtArrivatoDa, w.TxtInPartenzaPer})
        EXPECT_EQ(b->text(), "") << qPrintable(b->objectName());
    w.Unload();
}

TEST(CustomerRegisterWindow, ASaleMovementOpensInTheViewerAsACustomerCard) {
    RegisterSite site;
    frmClienti& w = form<frmClienti>();
    struct RecordingViewer : DocumentViewer {
        std::vector<DocumentViewRequest> asked;
        void open(const DocumentViewRequest& r) override { asked.push_back(r); }
    } viewer;
    setDocumentViewer(&viewer);
    ListModel& m = w.ListaScarico->model();
    ListItem& row = m.add("1");
    row.setSubItems(5, "B-12");
    row.setSubItems(6, "03/02/2026");
    row.setSubItems(9, "DDT");
    w.ListaScarico_Click();  // no row selected: nothing
    m.select(1);
    w.ListaScarico_Click();
    setDocumentViewer(nullptr);
    ASSERT_EQ(viewer.asked.size(), 1u);
    EXPECT_EQ(viewer.asked[0].kind, "Scheda=DDT");
    EXPECT_EQ(viewer.asked[0].number, "B-12");
    EXPECT_EQ(viewer.asked[0].date, "03/02/2026");
    w.Unload();
}


// "Conferma" of the card panel: every ticked customer gets the card type, and a unit that fails
// gives it to none and says so, the panel staying open for another try.
TEST(CustomerRegisterWindow, CardAssignmentReportsAFailureAndAssignsNone) {
    RegisterSite site;
    for (const char* n : {"A", "B"}) site.customer(n);
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    ListModel& m = w.LstClienti->model();
    for (int i = 1; i <= m.count(); ++i) m.item(i).Checked = true;
    w.CmdAssegnaCarta->click();
    w.CmbCarta->setEditText("Oro");
    {
        DbPuntoCassa.exec("CREATE TRIGGER failCard BEFORE INSERT ON ScontoClienti WHEN "
                          "(SELECT COUNT(*) FROM ScontoClienti) > 0 BEGIN SELECT RAISE(ABORT, 'locked'); END");
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdOkAssegna_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Assegnazione non riuscita: nessuna carta assegnata");
        EXPECT_EQ(site.count(DbPuntoCassa, "ScontoClienti"), 0);
        EXPECT_FALSE(w.FrAssegnaCarta->isHidden());
        DbPuntoCassa.exec("DROP TRIGGER failCard");
    }
    ModalScript script;
    script.expect("frmInfo");
    w.CmdOkAssegna_Click();
    EXPECT_EQ(script.shown().value(0).texts.value("lblMsg"), "Assegnazione effettuata...");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ScontoClienti WHERE TipoCarta = 'Oro'").toInt(), 2);
    EXPECT_TRUE(w.FrAssegnaCarta->isHidden());
    w.Unload();
}

// A card row already there keeps its totals and takes the new type; a customer without one gets a
// row of its code and type only; an empty code box reads "0" and the card panel shows code 0.
TEST(CustomerRegisterWindow, CardAssignmentKeepsTheTotalsOfAnExistingCard) {
    RegisterSite site;
    const qint64 carded = site.customer("Con carta"), plain = site.customer("Senza carta");
    site.customer("Non scelto");
    DbPuntoCassa.exec("INSERT INTO ScontoClienti (CodiceCliente, TipoCarta, ImportoSpeso, PuntiAccumulati, ScontoAccumulato, "
                      "DataUltimoAcquisto) VALUES (?, 'Oro', 12.5, 3, 1.25, '2026-11-30')",
                      {carded});
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    ListModel& m = w.LstClienti->model();
    for (int i = 1; i <= m.count(); ++i) m.item(i).Checked = m.item(i).SubItems(1) != "Non scelto";
    std::vector<qint32> shownFor;
    CustomerRegisterNeighbours& n = customerRegisterNeighbours();
    const auto cardLines = n.cardLines;
    n.cardLines = [&](qint32 code) { shownFor.push_back(code); return QStringList(); };
    w.CmdAssegnaCarta->click();
    w.CmbCarta->setEditText("Argento ");
    w.TxtCodiceCliente->clear();
    {
        ModalScript script;
        script.expect("frmInfo");
        w.CmdOkAssegna_Click();
    }
    n.cardLines = cardLines;
    QSqlQuery q = DbPuntoCassa.query("SELECT CodiceCliente, TipoCarta, ImportoSpeso, PuntiAccumulati, ScontoAccumulato, "
                                     "DataUltimoAcquisto FROM ScontoClienti ORDER BY ID");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), carded);
    EXPECT_EQ(q.value(1).toString(), "Argento ") << "the type as typed";
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 3);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 1.25);
    EXPECT_TRUE(q.value(5).toString().startsWith("2026-11-30"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), plain);
    EXPECT_EQ(q.value(1).toString(), "Argento ");
    for (int c = 2; c <= 5; ++c) EXPECT_TRUE(q.value(c).isNull()) << c;
    EXPECT_FALSE(q.next()) << "the customer not ticked gets no card";
    EXPECT_EQ(w.TxtCodiceCliente->text(), "0");
    ASSERT_FALSE(shownFor.empty());
    EXPECT_EQ(shownFor.back(), 0);
    EXPECT_TRUE(w.FrAssegnaCarta->isHidden());
    w.Unload();
}

TEST(CustomerRegisterWindow, CardFramesCarryTheCustomersNameAndNuovoStartsAfresh) {
    RegisterSite site;
    const qint64 rossi = site.customer("Rossi Srl");  // no contact row: no document type
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    site.select(w, "Rossi Srl");
    {
        // Showing a customer reads its movements, offers and card by the customer's code.
        StatementPlans plans;
        w.lstClienti_Click();
        EXPECT_EQ(plans.scanningAny({"MovimentiScarico", "MovimentiClienteHotel", "ScontiProdotto", "ScontiReparto", "ScontoClienti"})
                      .join("\n")
                      .toStdString(),
                  "");
    }
    const char* const captioned[] = {"FrDatiCliente", "FrClienteDettaglio", "FrClienteFiscale", "FrMovimentiCliente"};
    for (const char* name : captioned) {
        auto* frame = w.findChild<QGroupBox*>(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->title(), ": Rossi Srl") << name;
    }
    auto* fidelity = w.findChild<QGroupBox*>("FrFidelityCard");
    ASSERT_NE(fidelity, nullptr);
    EXPECT_EQ(fidelity->title(), "Lettura / Registrazione dati per Fidelity Card Cliente ");
    EXPECT_TRUE(fidelity->isAncestorOf(w.LstOfferte));
    EXPECT_TRUE(w.findChild<QGroupBox*>("FrMovimentiCliente")->isAncestorOf(w.ListaScarico));
    EXPECT_TRUE(w.findChild<QGroupBox*>("FrDatiCliente")->isAncestorOf(w.txtRagioneSociale));
    EXPECT_EQ(w.FrDatiDoc->title(), "Registrazione Cliente");
    EXPECT_TRUE(w.FrDatiDoc->isAncestorOf(w.TxtNumDoc));
    EXPECT_TRUE(w.FrDatiDoc->isAncestorOf(w.CmdStampaRegistration));
    EXPECT_EQ(w.cbDocumenti->currentText(), " ");  // a blank document type

    // The fidelity card's authorisation date is shown and saved with the card.
    ASSERT_TRUE(fidelity->isAncestorOf(w.TxtDataAutorizzazione));
    EXPECT_EQ(w.TxtDataAutorizzazione->text(), "");
    w.TxtDataAutorizzazione->setText(regionalShortDate(QDate(2026, 5, 4)));
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdSalvaCliente_Click();
    }
    EXPECT_EQ(platform::dateTimeValue(DbStoricoCassa.scalar("SELECT DataAutorizzazione FROM IdentificazioneCliente WHERE CodiceCliente = ?",
                                                            {rossi})).date(),
              QDate(2026, 5, 4));
    site.select(w, "Rossi Srl");
    w.lstClienti_Click();
    EXPECT_EQ(w.TxtDataAutorizzazione->text(), regionalShortDate(QDate(2026, 5, 4)));

    // "Nuovo": every caption ": ", the general tab in front, the notice, the focus on the name.
    w.SSTabClienti->setCurrentIndex(4);
    w.show();
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdReset->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown()[0].texts.values().contains("Inserire dati cliente..."));
    }
    for (const char* name : captioned) EXPECT_EQ(w.findChild<QGroupBox*>(name)->title(), ": ") << name;
    EXPECT_EQ(w.SSTabClienti->currentIndex(), 0);
    EXPECT_EQ(w.TxtCodiceCliente->text(), "0");
    EXPECT_EQ(w.focusWidget(), w.txtRagioneSociale);
    w.Unload();
}

// Each box of the card stands on its own tab, inside that tab's frame and in sight, in both layouts.
TEST(CustomerRegisterWindow, EachCardBoxStandsOnItsTab) {
    RegisterSite site;
    frmClienti& w = form<frmClienti>();
    const struct {
        const char* frame;
        std::vector<QWidget*> controls;
    } tabs[] = {
        {"FrDatiCliente",
         {w.TxtCodiceCliente, w.txtRagioneSociale, w.txtCognome, w.TxtNome, w.TxtTitolo, w.txtIndirizzo, w.txtCitta, w.txtCap, w.txtProvincia,
          w.txtTelefono, w.txtCellulare, w.TxtSecondoCellulare, w.txtFax, w.TxtIndirizzoMail, w.TxtSitoWeb, w.txtPIVA, w.txtCodFisc, w.TxtSesso,
          w.TxtNoteCliente, w.CkPrivacy, w.CkEmissioneFattura, w.CkPrenotazioneInCorso}},
        {"FrClienteDettaglio",
         {w.txtCognomeRegForm, w.TxtNomeRegForm, w.txtDataNascita, w.txtCittaNatale, w.TxtStatoCivile, w.TxtStato, w.txtCategoria,
          w.ProgIdCliente, w.txtData, w.CmbTipoPagamento, w.TxtCartaFedelta, w.cbDocumenti, w.TxtNumDoc, w.txtRilascio, w.TxtAgenzia,
          w.TxtFatturaASL, w.TxtDataFattura}},
        {"FrClienteFiscale",
         {w.txtDesc2, w.txtInd2, w.txtCap2, w.txtCitta2, w.CmbAgente, w.CmbPromoter, w.CmbTipoConsegna, w.TxtSospeso, w.TxtScontoPercentuale,
          w.TxtTipoContatto, w.TxtEsitoVisita, w.CmbTipoLocazione, w.TxtFiliale, w.TxtCampagna, w.TxtAnnuncio}},
    };
    for (const auto& tab : tabs) {
        QWidget* const frame = w.findChild<QGroupBox*>(tab.frame);
        ASSERT_NE(frame, nullptr) << tab.frame;
        for (QWidget* c : tab.controls) {
            ASSERT_NE(c, nullptr);
            if (!frame->isAncestorOf(c)) {
                ADD_FAILURE() << c->objectName().toStdString() << " not on " << tab.frame;
                continue;
            }
            const QRect at(c->mapTo(frame, QPoint(0, 0)), c->size());
            EXPECT_TRUE(frame->rect().contains(at)) << c->objectName().toStdString() << " leaves " << tab.frame;
        }
    }
    // No two boxes of a tab overlap.
    for (const auto& tab : tabs) {
        QWidget* const frame = w.findChild<QGroupBox*>(tab.frame);
        for (size_t i = 0; i < tab.controls.size(); ++i)
            for (size_t j = i + 1; j < tab.controls.size(); ++j) {
                if (!frame->isAncestorOf(tab.controls[i]) || !frame->isAncestorOf(tab.controls[j])) continue;
                const QRect a(tab.controls[i]->mapTo(frame, QPoint(0, 0)), tab.controls[i]->size());
                const QRect b(tab.controls[j]->mapTo(frame, QPoint(0, 0)), tab.controls[j]->size());
                EXPECT_FALSE(a.intersects(b)) << tab.controls[i]->objectName().toStdString() << " over "
                                              << tab.controls[j]->objectName().toStdString();
            }
    }
    w.Unload();
}

// The detail tab holds the health-service invoice (frame 8) and the financing (frame 9); what is
// typed there is the customer's, saved with the card and shown again for that customer only. The
// fiscal tab carries the goods destination under its heading.
TEST(CustomerRegisterWindow, HealthFinancingAndDestinationAreTheCustomersOwn) {
    RegisterSite site;
    const qint64 rossi = site.customer("Rossi Srl");
    site.customer("Verdi Snc");
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    QWidget* const detail = w.findChild<QGroupBox*>("FrClienteDettaglio");
    QWidget* const fiscal = w.findChild<QGroupBox*>("FrClienteFiscale");
    ASSERT_NE(w.FrCliente[8], nullptr);
    ASSERT_NE(w.FrCliente[9], nullptr);
    EXPECT_EQ(w.FrCliente[9]->title(), "Finanziamento");
    for (QWidget* c : std::initializer_list<QWidget*>{w.CkVistoASL, w.TxtCodiceSanitario, w.TxtFatturaASL, w.TxtDataFattura,
                                                      w.CkFatturaAslFatta, w.TxtASLNote})
        EXPECT_TRUE(w.FrCliente[8]->isAncestorOf(c)) << c->objectName().toStdString();
    for (QWidget* c : std::initializer_list<QWidget*>{w.CkPreventivoASL, w.CkSkTecnicaASL, w.CkCommissione, w.TxtASLData, w.TxtASLRiferimento})
        EXPECT_TRUE(w.FrCliente[9]->isAncestorOf(c)) << c->objectName().toStdString();
    EXPECT_TRUE(detail->isAncestorOf(w.FrCliente[8]) && detail->isAncestorOf(w.FrCliente[9]));
    EXPECT_EQ(w.LblDestinazione->text(), "DESTINAZIONE MERCE");
    for (QWidget* c : std::initializer_list<QWidget*>{w.LblDestinazione, w.txtDesc2, w.txtInd2, w.txtCap2, w.txtCitta2})
        EXPECT_TRUE(fiscal->isAncestorOf(c)) << c->objectName().toStdString();

    site.select(w, "Rossi Srl");
    w.lstClienti_Click();
    w.CkVistoASL->click();
    w.CkFatturaAslFatta->click();
    w.CkCommissione->click();
    w.TxtCodiceSanitario->setText("080-12345");
    w.TxtASLData->setText("04/05/2026");
    w.TxtASLRiferimento->setText("Pratica 7");
    w.TxtASLNote->setText("Protesi");
    w.txtDesc2->setText("Magazzino Rossi");
    w.txtInd2->setText("Via del Porto 3");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdSalvaCliente_Click();
    }
    const auto stored = [&](const char* column) {
        return DbStoricoCassa.scalar(QString("SELECT %1 FROM IdentificazioneCliente WHERE CodiceCliente = ?").arg(column), {rossi}).toString();
    };
    EXPECT_EQ(stored("CodiceSanitario"), "080-12345");
    EXPECT_EQ(stored("VistoASL") + stored("FatturaAslFatta") + stored("Commissione") + stored("PreventivoASL"), "1110");
    EXPECT_EQ(stored("ASLRiferimento"), "Pratica 7");
    EXPECT_EQ(stored("ASLNote"), "Protesi");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Indirizzo2 FROM Clienti WHERE Codice = ?", {rossi}).toString(), "Via del Porto 3");

    // Another customer shows its own (empty) boxes, and Rossi its own again, read from the files.
    site.select(w, "Verdi Snc");
    w.lstClienti_Click();
    EXPECT_FALSE(w.CkVistoASL->isChecked());
    EXPECT_EQ(w.TxtCodiceSanitario->text(), "");
    EXPECT_EQ(w.TxtASLNote->text(), "");
    CaricaClientiRAM();
    w.VisualizzaLista(1);
    site.select(w, "Rossi Srl");
    w.lstClienti_Click();
    EXPECT_TRUE(w.CkVistoASL->isChecked() && w.CkFatturaAslFatta->isChecked() && w.CkCommissione->isChecked());
    EXPECT_FALSE(w.CkPreventivoASL->isChecked());
    EXPECT_EQ(w.TxtCodiceSanitario->text(), "080-12345");
    EXPECT_EQ(w.TxtASLData->text(), "04/05/2026");
    EXPECT_EQ(w.TxtASLRiferimento->text(), "Pratica 7");
    EXPECT_EQ(w.TxtASLNote->text(), "Protesi");
    EXPECT_EQ(w.txtInd2->text(), "Via del Porto 3");
    w.Unload();
}

// The walk-in customer is listed in the station's word where the rows and the name lists show it,
// stays in the place of its keyword in the order, is found by the shown name, and a save keeps it
// under the keyword.
TEST(CustomerRegisterWindow, WalkInCustomerListedInTheStationsWord) {
    RegisterSite site;
    site.customer("Bianchi");
    const qint64 walkIn = site.customer(walkInCustomerKeyword());
    site.customer("Rossi");
    addTranslation("Cliente esterno", "Walk-in customer");
    station().Lingua = "English";
    parolechiavetradotte(Traduci);
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    EXPECT_EQ(site.rowNames(w), QStringList({"Bianchi", "Walk-in customer", "Rossi"}));
    EXPECT_GE(w.txtRagioneSociale->findText("Walk-in customer"), 0);
    EXPECT_LT(w.txtRagioneSociale->findText(walkInCustomerKeyword()), 0);
    QString shown = "Walk-in customer";
    EXPECT_GT(CercaNomeClienteRam(shown), 0);
    EXPECT_EQ(CercaNomeCliente("Walk-in customer"), walkIn);

    site.select(w, "Walk-in customer");
    w.lstClienti_Click();
    EXPECT_EQ(w.txtRagioneSociale->currentText(), "Walk-in customer");
    w.txtTelefono->setText("051 000000");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdSalvaCliente_Click();
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM Clienti WHERE Codice = ?", {walkIn}).toString(), walkInCustomerKeyword());
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt(), 3);
    w.Unload();
}

// The save key as its window draws it: green until a card is stored, then blue and usable for the
// next card; a refused card leaves it as it was.
TEST(CustomerRegisterWindow, TheSaveKeyTurnsBlueOnceACardIsStored) {
    RegisterSite site;
    frmClienti& w = form<frmClienti>();
    w.Show();
    SkinImage* face = w.ImgSfondo().at(4);
    const auto drawn = [&](const char* colour) {
        const QImage shown = face->picture().toImage();
        DisegnaTasto(w.cmdSalvaCliente, 5, colour, 1, &w, 0);
        const QImage reference = face->picture().toImage();
        face->setPicture(QPixmap::fromImage(shown));
        return shown == reference;
    };
    ASSERT_TRUE(drawn("Verde"));
    ASSERT_FALSE(drawn("Blu")) << "the two colours must tell apart";
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Inserire ragione sociale
        w.cmdSalvaCliente_Click();
    }
    EXPECT_TRUE(drawn("Verde"));
    w.txtRagioneSociale->setEditText("Gialli");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdSalvaCliente_Click();
    }
    EXPECT_EQ(site.count(DbPuntoCassa, "Clienti"), 1);
    EXPECT_TRUE(face->isEnabled());
    EXPECT_TRUE(drawn("Blu"));
    w.Unload();
}

// The opening lists the booked guests and then empties the current customer; every refill of the
// list shows " " in the name and surname combos, whatever the card showed before.
TEST(CustomerRegisterWindow, OpeningEmptiesTheCurrentCustomerAndARefillBlanksTheNames) {
    RegisterSite site;
    const qint64 rossi = site.customer("Rossi Marco"), conti = site.customer("Conti Luca");
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione) VALUES (5)");
    dbPrenotazioni.exec("INSERT INTO Alloggiati (IdPrenotazione, IdCliente, Descrizione) VALUES (5, ?, 'Rossi'), (5, ?, 'Conti')",
                        {rossi, conti});
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    ASSERT_EQ(site.rowNames(w), (QStringList{"Rossi Marco", "Conti Luca"}));
    EXPECT_EQ(ClientiRam()[0].Codice, 0);
    EXPECT_EQ(ClientiRam()[0].Ragione_Sociale, "");

    site.select(w, "Rossi Marco");
    w.lstClienti_Click();
    ASSERT_EQ(w.txtRagioneSociale->currentText(), "Rossi Marco");
    w.txtCognome->setEditText("Rossi");
    w.txtCognomeRegForm->setEditText("Rossi");
    w.CkVediTutti->click();
    for (QComboBox* c : {w.txtRagioneSociale, w.txtCognome, w.txtCognomeRegForm}) {
        EXPECT_EQ(c->currentText(), " ") << c->objectName().toStdString();
        EXPECT_EQ(c->itemText(0), " ") << c->objectName().toStdString();
    }
    // The card left without a name cannot be saved over the customer it showed.
    EXPECT_EQ(answeringBoxes([&] { w.cmdSalvaCliente->click(); }, {"ok"}), QStringList{"Inserire ragione sociale"});
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM Clienti WHERE Codice = ?", {rossi}).toString(), "Rossi Marco");
    w.Unload();
}

// A search box keeps only what was typed through its keys: text pasted in, or put there by another
// window, is gone at once, in each of the three panels.
TEST(CustomerRegisterWindow, SearchBoxesKeepOnlyTypedText) {
    RegisterSite site;
    site.customer("Alfa");
    site.customer("Beta");
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    for (QLineEdit* box : {w.TextCerca, w.movementSearch[0].box, w.movementSearch[1].box}) {
        box->setText("abc");
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
        box->insert("pasted");
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    }
    QTest::keyClicks(w.TextCerca, "lf");
    EXPECT_EQ(w.TextCerca->text(), "lf");
    QTest::keyClicks(w.TextCerca, "a");
    EXPECT_EQ(w.TextCerca->text(), "lfa");
    EXPECT_EQ(site.rowNames(w), (QStringList{"Alfa"}));
    w.Unload();
}

// Coming back to the register empties the customer search and the typed text of every list; the
// sold-goods and open-items boxes keep what was typed in them.
TEST(CustomerRegisterWindow, ActivationEmptiesTheCustomerSearchOnly) {
    RegisterSite site;
    site.customer("Alfa");
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    QTest::keyClicks(w.TextCerca, "al");
    QTest::keyClicks(w.movementSearch[0].box, "ac");
    QTest::keyClicks(w.movementSearch[1].box, "co");
    ASSERT_EQ(w.ListaScarico->model().search.TestoCerca, "ac");
    w.Activate();
    EXPECT_EQ(w.TextCerca->text(), "");
    EXPECT_EQ(w.movementSearch[0].box->text(), "ac");
    EXPECT_EQ(w.movementSearch[1].box->text(), "co");
    for (ListView* list : {w.LstClienti, w.ListaScarico, w.LstSospeso})
        EXPECT_EQ(list->model().search.TestoCerca, "") << list->objectName().toStdString();
    w.Unload();
}

// The registers panel: shown and hidden in turn, five entries each time, the keys the same in
// another language; a click on no entry leaves it open. A sale row opens the document viewer
// itself with the movement's number, date and kind as a customer card.
TEST(CustomerRegisterWindow, RegistersPanelInTurnAndASaleRowInTheViewer) {
    RegisterSite site;
    const qint64 code = site.customer("Rossi");
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodCliente, DataCarico, PrezzoVendita, NumDocumento, DataDocumento, TipoDocumento) "
                      "VALUES (?, '2026-02-03', 4, 'B-12', '2026-02-03', 'DDT')",
                      {code});
    CaricaClientiRAM();
    site.useEnglish({{"Fornitori", "Suppliers"}, {"Agenti", "Agents"}});
    frmClienti& w = form<frmClienti>();
    w.Show();
    for (int twice = 0; twice < 2; ++twice) {
        w.CmdTabelle_Click();
        ASSERT_TRUE(w.FrTabelle->isVisible());
        const ListModel& m = w.ListaTabelle->model();
        QStringList shown, keys;
        for (int i = 1; i <= m.count(); ++i) shown << m.item(i).Text, keys << m.item(i).SubItems(1);
        EXPECT_EQ(shown, QStringList({"Ordini a Fornitori", "Gestione Matricole", "Suppliers", "Agents", "Nuovo Prodotto"}));
        EXPECT_EQ(keys, QStringList({"Ordini Clienti", "ListaMatricole", "ListaFornitori", "ListaAgenti", "ListaProdotti"}));
        w.ListaTabelle_Click();  // no entry selected
        EXPECT_TRUE(w.FrTabelle->isVisible());
        w.CmdTabelle_Click();
        EXPECT_FALSE(w.FrTabelle->isVisible());
    }

    w.CaricaMovimentiCliente(static_cast<qint32>(code));
    ASSERT_EQ(w.ListaScarico->model().count(), 1);
    w.ListaScarico->model().select(1);
    QStringList boxes;
    {
        ModalScript script;
        script.expect("VisualizzatoreDocumenti")
            .then([&](Form& f) {
                for (const char* name : {"TxtTipoDocumento", "TxtNumDocumento", "TxtDataDoc"})
                    if (auto* b = f.findChild<QLineEdit*>(name)) boxes << b->text();
            })
            .closeBox();
        w.ListaScarico_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(boxes, QStringList({"Scheda=DDT", "B-12", "03/02/26"}));
    w.Unload();
}

// The Fidelity Card tab gives the ticked offers to the ticked customers and takes one away from the
// customer on screen; the loading panel stands for the pause that follows each write.
TEST(CustomerRegisterWindow, OffersGivenAndTakenAwayWithTheirPause) {
    RegisterSite site;
    const qint64 rossi = site.customer("Rossi Srl");
    const qint64 bianchi = site.customer("Bianchi Spa");
    for (int id : {1, 2})
        DbPuntoCassa.exec("INSERT INTO ScontiOfferte (IdOffertaSconti, Descrizione, Sconto, ScontoPercentuale) VALUES (?, ?, 5, 1)",
                          {id, QString("Offerta %1").arg(id)});
    DbPuntoCassa.exec("INSERT INTO ScontiReparto (CodiceCliente, NomeReparto, IdOffertaSconti) VALUES (0, 'Bevande', 1), (0, 'Cibi', 2)");
    DbPuntoCassa.exec("INSERT INTO ScontiReparto (CodiceCliente, NomeReparto, IdOffertaSconti) VALUES (?, 'Bevande', 1)", {bianchi});
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    ListModel& offers = w.LstOfferte->model();
    ASSERT_EQ(offers.count(), 2);
    const auto rows = [&](qint64 code) {
        return DbPuntoCassa.scalar("SELECT COUNT(*) FROM ScontiReparto WHERE CodiceCliente = ?", {code}).toInt();
    };
    {  // no offer ticked, then no customer on screen nor ticked
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdAssegna_Click();
        offers.item(1).Checked = true;
        w.CmdAssegna_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Attenzione, selezionare una offerta");
        EXPECT_EQ(script.shown().value(1).texts.value("LblTitolo"), "Cliente Non trovato");
    }
    site.select(w, "Rossi Srl");
    w.lstClienti_Click();
    EXPECT_EQ(w.TxtCodiceCliente->text(), QString::number(rossi));
    ListModel& customers = w.LstClienti->model();
    for (int i = 1; i <= customers.count(); ++i) customers.item(i).Checked = customers.item(i).Text == QString::number(rossi);
    QDateTime before = site.clock().now();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdAssegna_Click();
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Assegna Offerta");
    }
    EXPECT_EQ(rows(rossi), 1);
    EXPECT_GE(before.msecsTo(site.clock().now()), 3000);
    ASSERT_EQ(w.ListOfferteAttive->model().count(), 1);
    EXPECT_EQ(w.ListOfferteAttive->model().item(1).Text, "1");
    EXPECT_TRUE(w.CaricamentoInCorso->isHidden());
    EXPECT_TRUE(offers.item(1).Checked);  // the ticks stay

    w.ListOfferteAttive->model().select(1);
    {  // "no" deletes nothing
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.ListOfferteAttive_DblClick();
    }
    EXPECT_EQ(rows(rossi), 1);
    before = site.clock().now();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.ListOfferteAttive_DblClick();
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Vuoi eliminare la voce?");
    }
    EXPECT_GE(before.msecsTo(site.clock().now()), 4000);
    EXPECT_EQ(rows(rossi), 0);
    EXPECT_EQ(rows(bianchi), 1);  // the same offer stays with the other customer
    EXPECT_EQ(rows(0), 2);        // and its definition rows stay
    EXPECT_EQ(w.ListOfferteAttive->model().count(), 0);
    EXPECT_TRUE(w.CaricamentoInCorso->isHidden());
    w.Unload();
}

// The active offers belong to the customer on screen: a load that fails shows none of the last
// customer's offers, and says so in the log.
TEST(CustomerRegisterWindow, AFailedOfferLoadShowsNoneOfTheLastCustomers) {
    RegisterSite site;
    DbPuntoCassa.exec("INSERT INTO ScontiOfferte (IdOffertaSconti, Descrizione, Sconto, ScontoPercentuale) VALUES (1, 'Estate', 5, 1)");
    DbPuntoCassa.exec("INSERT INTO ScontiReparto (CodiceCliente, NomeReparto, IdOffertaSconti) VALUES (7, 'Bevande', 1), (8, 'Cibi', 1)");
    frmClienti& w = form<frmClienti>();
    w.CaricaOfferteAttive(7);
    ASSERT_EQ(w.ListOfferteAttive->model().count(), 1);
    const auto logged = [&] { return site.logLines().filter("CaricaOfferteAttive").filter("frmClienti").size(); };
    const qsizetype before = logged();
    DbPuntoCassa.exec("ALTER TABLE ScontiOfferte RENAME TO ScontiOfferteAltrove");
    w.CaricaOfferteAttive(8);
    EXPECT_EQ(w.ListOfferteAttive->model().count(), 0);
    EXPECT_EQ(logged() - before, 1);
    DbPuntoCassa.exec("ALTER TABLE ScontiOfferteAltrove RENAME TO ScontiOfferte");
    w.Unload();
}

// The detail tab shows the guest's own progressive identity number; a new card shows 0.
TEST(CustomerRegisterWindow, DetailShowsTheIdentityProgressive) {
    RegisterSite site;
    const qint64 rossi = site.customer("Rossi Srl");
    DbStoricoCassa.exec("INSERT INTO IdentificazioneCliente (CodiceCliente, ProgIdCliente, Cognome, Nome) VALUES (?, 42, 'Rossi', 'Mario')",
                        {rossi});
    CaricaClientiRAM();
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    auto* prog = w.findChild<QLineEdit*>("ProgIdCliente");
    ASSERT_NE(prog, nullptr);
    EXPECT_EQ(prog->parentWidget(), w.findChild<QGroupBox*>("FrClienteDettaglio"));
    site.select(w, "Rossi Srl");
    w.lstClienti_Click();
    EXPECT_EQ(prog->text(), "42");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdReset_Click();
    }
    EXPECT_EQ(prog->text(), "0");
    w.Unload();
}

// The card's date and the contact's marketing boxes show the record's own values on the tabs that
// hold them: the next customer's replace the last one's, and a new card shows the cleared date.
TEST(CustomerRegisterWindow, ContactBoxesAndPromoterAreTheRecordsOwn) {
    RegisterSite site;
    site.customer("Rossi Srl");
    site.customer("Verdi Snc");
    CaricaClientiRAM();
    for (RecordClienteRam& r : ClientiRam())
        if (r.Ragione_Sociale == "Rossi Srl") {
            r.Data = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
            r.TipoContatto = "Telefono";
            r.EsitoVisita = "Positivo";
            r.TipoLocazione = "Stagionale";
            r.Filiale = "Bologna Centro";
            r.Campagna = "Estate";
            r.Annuncio = "Giornale";
            r.Promoter = "Bianchi-Anna";
        }
    frmClienti& w = form<frmClienti>();
    w.CkVediTutti->click();
    QWidget* const detail = w.findChild<QGroupBox*>("FrClienteDettaglio");
    QWidget* const fiscal = w.findChild<QGroupBox*>("FrClienteFiscale");
    struct Shown {
        const char* name;
        const char* tab;
        const char* rossi;
    } const shown[] = {{"txtData", "detail", "14/03/2026"},      {"TxtTipoContatto", "fiscal", "Telefono"},
                       {"TxtEsitoVisita", "fiscal", "Positivo"}, {"CmbTipoLocazione", "fiscal", "Stagionale"},
                       {"TxtFiliale", "fiscal", "Bologna Centro"}, {"TxtCampagna", "fiscal", "Estate"},
                       {"TxtAnnuncio", "fiscal", "Giornale"},    {"CmbPromoter", "", "Bianchi-Anna"}};
    const auto text = [&](const char* name) {
        QWidget* c = w.findChild<QWidget*>(name);
        if (auto* box = qobject_cast<QLineEdit*>(c)) return box->text();
        if (auto* combo = qobject_cast<QComboBox*>(c)) return combo->currentText();
        return QString("<none>");
    };
    for (const Shown& s : shown) {
        QWidget* c = w.findChild<QWidget*>(s.name);
        ASSERT_NE(c, nullptr) << s.name;
        if (QString(s.tab) == "detail") EXPECT_TRUE(detail->isAncestorOf(c)) << s.name;
        if (QString(s.tab) == "fiscal") EXPECT_TRUE(fiscal->isAncestorOf(c)) << s.name;
    }
    site.select(w, "Rossi Srl");
    w.lstClienti_Click();
    for (const Shown& s : shown) EXPECT_EQ(text(s.name), s.rossi) << s.name;
    site.select(w, "Verdi Snc");
    w.lstClienti_Click();
    for (const Shown& s : shown) EXPECT_EQ(text(s.name), "") << s.name;
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdReset_Click();
    }
    EXPECT_EQ(text("txtData"), "01/01/2001");
    EXPECT_EQ(text("TxtTipoContatto"), "");
    w.Unload();
}

// A customer's payment form is stored as its keyword whichever station saves it, and each station
// shows it in its own words: the card saved on an English station by "Cheque" opens as "Assegno"
// on an Italian one, in the card and in the list. A card an English station stored by its word
// before still opens on that station as that word and is stored by the keyword when saved again.
TEST(CustomerRegisterWindow, APaymentFormIsStoredByItsKeywordAndShownInTheStationsWords) {
    RegisterSite site;
    InizializzaFormePagamento();
    const auto onStation = [&](bool english) {
        ListaTraduzioni().clear();
        station().Lingua = "Italiano";
        if (english) site.useEnglish({{"Contante", "Cash"}, {"Assegno", "Cheque"}, {"Bonifico", "Bank Transfer"}});
        parolechiavetradotte(Traduci);
        CaricaClientiRAM();
    };
    const auto stored = [](const QString& name) {
        return DbPuntoCassa.scalar("SELECT TipoPagamento FROM Clienti WHERE Ragione_Sociale = ?", {name}).toString();
    };
    const auto save = [](frmClienti& w) {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdSalvaCliente_Click();
    };
    const auto opened = [&](const QString& name) {
        frmClienti& w = form<frmClienti>();
        w.CkVediTutti->click();
        site.select(w, name);
        w.lstClienti_Click();
        return &w;
    };

    onStation(true);
    {
        frmClienti& w = form<frmClienti>();
        w.txtRagioneSociale->setEditText("Verdi Snc");
        ASSERT_GE(w.CmbTipoPagamento->findText("Cheque"), 0);
        w.CmbTipoPagamento->setCurrentIndex(w.CmbTipoPagamento->findText("Cheque"));
        save(w);
        w.Unload();
    }
    EXPECT_EQ(stored("Verdi Snc"), "Assegno");
    const qint64 older = site.customer("Neri Sas");
    DbPuntoCassa.exec("UPDATE Clienti SET TipoPagamento = 'Bank Transfer' WHERE Codice = ?", {older});

    onStation(false);
    frmClienti* w = opened("Verdi Snc");
    EXPECT_EQ(w->CmbTipoPagamento->currentText(), "Assegno");
    const ListModel& m = w->LstClienti->model();
    for (int i = 1; i <= m.count(); ++i)
        if (m.item(i).SubItems(1) == "Verdi Snc") EXPECT_EQ(m.item(i).SubItems(10), "Assegno");
    w->Unload();

    onStation(true);
    w = opened("Neri Sas");
    EXPECT_EQ(w->CmbTipoPagamento->currentText(), "Bank Transfer");
    save(*w);
    EXPECT_EQ(stored("Neri Sas"), "Bonifico");
    w->Unload();
}
