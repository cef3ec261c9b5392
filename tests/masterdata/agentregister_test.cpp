/*
 * Drives the agents of the sales archive in layers: first the store functions on DbPuntoCassa,
 * then the GestioneAgenti window that calls for the same saves and deletions, and last the staff
 * window's panel that opens it. Each test builds an AgentSite before it touches a database or a
 * form. Failures are provoked with SQLite triggers that abort a write, after which the tables are
 * counted to see that nothing was half stored. Dialogs are answered by a ModalScript, which has to
 * be filled before the call that opens them, in the order they will appear.
 */
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "masterdata/agents/agentstore.h"
#include "masterdata/agents/agentwindow.h"
#include "masterdata/staff/staffwindow.h"
#include "core/lists/registerframe.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "platform/unitofwork.h"
#include "warehouse/orderarchive.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// UiFixture is constructed first, so parolechiavetradotte() runs with the fixture's station
// already set up.
struct AgentSite : UiFixture {
    AgentSite() : UiFixture(RestaurantSite::options()) { parolechiavetradotte(); }
    static int count(const char* sql, const QVariantList& p = {}) { return DbPuntoCassa.scalar(sql, p).toInt(); }
};

// The sample agent most tests save. Its values are picked to show what saving does to them: the
// province comes back shortened to "Mi", the two phone numbers end up in one customer field, and
// 12/05/1925 reads differently if day and month are swapped.
AgentEntry rossi() {
    AgentEntry e;
    e.cognome = "Rossi";
    e.nome = "Mario";
    e.provincia = "Milano";
    e.cellulare = "333 123";
    e.telefono = "06 456";
    e.dataNascita = "12/05/1925";
    e.indirizzo = "Via Po 1";
    return e;
}

}  // namespace

// The two directions use different orders: CercaNomeAgente takes first name, then surname, while
// the display text is surname, hyphen, first name.
TEST(AgentLookups, KeyAndDisplayNameBothWays) {
    AgentSite site;
    // The rows hold the awkward cases: a missing first name, an apostrophe in a surname, and the
    // same person twice under keys 4 and 7.
    DbPuntoCassa.exec("INSERT INTO Agenti (IdAgente, Cognome, Nome) VALUES (4, 'Rossi', 'Mario'), (5, 'Bianchi', NULL), "
                      "(6, 'D''Amico', 'Ada'), (7, 'Rossi', 'Mario')");
    // With two equal agents the lower key, 4, is expected, and the surname matches in capitals
    // too. Quotes in the searched name are plain data, so the last case finds no one and gives 0.
    struct Case {
        QString nome, cognome;
        qint32 id;
    } cases[] = {{"Mario", "Rossi", 4}, {"Mario", "ROSSI", 4}, {"Mario", "Bianchi", 0}, {"Ada", "D'Amico", 6},
                 {"x' OR '1'='1", "Rossi", 0}};
    for (const Case& c : cases) EXPECT_EQ(CercaNomeAgente(c.nome, c.cognome), c.id) << qPrintable(c.cognome);
    EXPECT_EQ(CercaCodAgente(4), "Rossi-Mario");
    // A missing first name leaves the hyphen in place; an unknown key gives an empty text, not a
    // lone hyphen.
    EXPECT_EQ(CercaCodAgente(5), "Bianchi-");
    EXPECT_EQ(CercaCodAgente(999), "");
    // The way back from display text to key; a blank item means no agent, 0.
    EXPECT_EQ(agentOfItem("D'Amico-Ada"), 6);
    EXPECT_EQ(agentOfItem(" "), 0);
}

TEST(AgentSave, AgentAndItsCustomerRowInOneUnit) {
    AgentSite site;
    // Key 0 asks for a new agent; the key it was given comes back in the result.
    const AgentSave first = saveAgent(0, rossi());
    EXPECT_TRUE(first.customerAdded);
    QSqlQuery a = DbPuntoCassa.query("SELECT Prov, DataNascita, Cognome FROM Agenti WHERE IdAgente = ?", {first.id});
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.value(0).toString(), "Mi");
    EXPECT_EQ(a.value(1).toDateTime().date(), QDate(1925, 5, 12));
    // The customer row is found by its composed name: "A.Z. ", surname, space, first name.
    QSqlQuery c = DbPuntoCassa.query("SELECT IdAgente, Telefono, Indirizzo FROM Clienti WHERE Ragione_Sociale = 'A.Z. Rossi Mario'");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toInt(), first.id);
    // Mobile number first, then the telephone, joined by one space.
    EXPECT_EQ(c.value(1).toString(), "333 123 06 456");
    EXPECT_EQ(c.value(2).toString(), "Via Po 1");

    // Saved again with a new address and no date: the agent changes, its date and customer row stay.
    AgentEntry again = rossi();
    again.indirizzo = "Via Roma 2";
    again.dataNascita.clear();
    EXPECT_FALSE(saveAgent(first.id, again).customerAdded);
    EXPECT_EQ(site.count("SELECT COUNT(*) FROM Clienti WHERE Ragione_Sociale LIKE 'A.Z.%'"), 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Indirizzo FROM Agenti WHERE IdAgente = ?", {first.id}).toString(), "Via Roma 2");
    // An empty date on a saved agent means "not changed", so it must not overwrite the stored one
    // with NULL.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT DataNascita FROM Agenti WHERE IdAgente = ?", {first.id}).toDateTime().date(),
              QDate(1925, 5, 12));

    // A key no row holds adds a new agent under a new key; a deleted top key is not given again.
    const AgentSave other = saveAgent(77, rossi());
    EXPECT_GT(other.id, first.id);
    deleteAgent(other.id);
    EXPECT_GT(saveAgent(0, rossi()).id, other.id);

    // A day that does not exist, and a customer row that cannot be written, store nothing.
    const int agents = site.count("SELECT COUNT(*) FROM Agenti");
    AgentEntry bad = rossi();
    // A new surname matters here: saving Rossi a second time added no customer row, so the trigger
    // below would have nothing to refuse.
    bad.cognome = "Verdi";
    bad.dataNascita = "31/02/1980";
    EXPECT_THROW(saveAgent(0, bad), AppError);
    DbPuntoCassa.exec("CREATE TRIGGER refuse BEFORE INSERT ON Clienti BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The date is emptied so that the second failure can come only from the refused customer row,
    // not from the date again.
    bad.dataNascita.clear();
    EXPECT_THROW(saveAgent(0, bad), AppError);
    EXPECT_EQ(site.count("SELECT COUNT(*) FROM Agenti"), agents);
    EXPECT_EQ(site.count("SELECT COUNT(*) FROM Agenti WHERE Cognome = 'Verdi'"), 0);
}

TEST(AgentWindow, SavingStraightAfterOpeningAddsTheAgent) {
    AgentSite site;
    GestioneAgenti& w = form<GestioneAgenti>();
    // The "0" in the key field is what a window without a chosen agent shows, and it is also the
    // key that makes a save add.
    EXPECT_EQ(w.TxtIdAgenti->text(), "0");
    EXPECT_EQ(w.LblTotClienti->text(), "Totale Agenti:0");
    w.txtCognome->setText("Rossi");
    w.txtNome->setText("Mario");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione Eseguita!
    script.expect("frmInfo");                      // Inserire agente
    w.cmdInsert_Click();
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Operazione Eseguita!");
    EXPECT_EQ(site.count("SELECT COUNT(*) FROM Agenti"), 1);
    EXPECT_EQ(w.LblTotClienti->text(), "Totale Agenti:1");
    // The key field goes back to 0 after the save, so the next save adds another agent instead of
    // changing the one just stored.
    EXPECT_EQ(w.TxtIdAgenti->text(), "0");

    // Blank names are refused; a failing save is reported and stores nothing.
    w.txtCognome->setText("   ");
    w.txtNome->setText("Ada");
    ModalScript refused;
    refused.expect("FrmNewMsgBox").click("CmdOk");
    w.cmdInsert_Click();
    EXPECT_EQ(refused.shown().value(0).texts["LblTitolo"], "I campi Cognome e nome sono obbligatori!");
    // This time the agent's own insert is refused, and the trigger stays in force, so the retry
    // must fail as well.
    DbPuntoCassa.exec("CREATE TRIGGER refuse BEFORE INSERT ON Agenti BEGIN SELECT RAISE(ABORT, 'no'); END");
    w.txtCognome->setText("Verdi");
    ModalScript failed;
    // The message box reuses its buttons: CmdOk is the plain OK elsewhere and "Ignora" here, so
    // the script goes by button name, not by caption.
    failed.expect("FrmNewMsgBox").click("CmdRiprova");  // Riprova: the save runs again, fails again
    failed.expect("FrmNewMsgBox").click("CmdOk");       // Ignora: the unit stored nothing, the save ends
    w.cmdInsert_Click();
    EXPECT_TRUE(failed.shown().value(0).texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "));
    EXPECT_EQ(site.count("SELECT COUNT(*) FROM Agenti"), 1);
    w.Unload();
}

// A date of birth that is no day: "Termina" stores nothing; "Ignora" stores the rest of the agent
// and leaves the date it had (none for a new agent, the stored one for a saved agent).
TEST(AgentWindow, IgnoringABadDateStoresTheRest) {
    AgentSite site;
    // Saved first with a valid date of birth, which the last part of the test expects to find
    // untouched.
    const qint32 id = saveAgent(0, rossi()).id;
    GestioneAgenti& w = form<GestioneAgenti>();
    w.txtCognome->setText("Verdi");
    w.txtNome->setText("Ada");
    w.txtData->setText("31/02/1980");
    {
        ModalScript stop;
        stop.expect("FrmNewMsgBox").click("cmdAnnulla");  // Termina
        w.cmdInsert_Click();
        EXPECT_EQ(stop.pending(), 0);
    }
    EXPECT_EQ(site.count("SELECT COUNT(*) FROM Agenti WHERE Cognome = 'Verdi'"), 0);
    // Used for a new agent and for a saved one. The box about the date comes first, so the success
    // message is the second dialog, at index 1.
    const auto ignoreTheDate = [&w] {
        ModalScript ignore;
        ignore.expect("FrmNewMsgBox").click("CmdOk");  // Ignora
        ignore.expect("FrmNewMsgBox").click("CmdOk");  // Operazione Eseguita!
        ignore.expect("frmInfo");
        w.cmdInsert_Click();
        EXPECT_EQ(ignore.pending(), 0);
        EXPECT_EQ(ignore.shown().value(1).texts["LblTitolo"], "Operazione Eseguita!");
    };
    // Nothing is typed again: the stopped save left Verdi, Ada and the bad date in the window's
    // fields.
    ignoreTheDate();
    EXPECT_EQ(site.count("SELECT COUNT(*) FROM Agenti WHERE Cognome = 'Verdi' AND Nome = 'Ada' AND DataNascita IS NULL"), 1);
    EXPECT_EQ(site.count("SELECT COUNT(*) FROM Clienti WHERE Ragione_Sociale = 'A.Z. Verdi Ada'"), 1);

    // A saved agent: the new address stored, the date of birth kept.
    const ListModel& agents = w.ListaAgenti->model();
    // The row is looked for by key because the list now holds two agents and their order is not
    // the point here. Model rows count from 1.
    for (int i = 1; i <= agents.count(); ++i)
        if (agents.item(i).Text == QString::number(id)) w.ListaAgenti->model().select(i);
    w.ListaAgenti_Click();
    // An assertion, since with another agent current the save below would change the wrong row.
    ASSERT_EQ(w.IdAgenteCorrente, id);
    w.txtIndirizzo->setText("Via Roma 2");
    w.txtData->setText("99/99/1999");
    ignoreTheDate();
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Indirizzo FROM Agenti WHERE IdAgente = ?", {id}).toString(), "Via Roma 2");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT DataNascita FROM Agenti WHERE IdAgente = ?", {id}).toDateTime().date(), QDate(1925, 5, 12));
    w.Unload();
}

TEST(AgentCustomers, AggiornaLinksTickedAndReleasesUnticked) {
    AgentSite site;
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, IdAgente) VALUES (1, 'Uno', 3), (2, 'Due', 3), (3, 'Tre', 9), "
                      "(4, 'Quattro', 0)");
    // Run for agent 3: customer 1 is ticked and stays linked, 2 is unticked and released to 0, 3
    // is unticked but belongs to agent 9 and must keep it, 4 was free and gets linked.
    struct Case {
        qint32 code;
        bool ticked;
        qint32 agentAfter;
    } cases[] = {{1, true, 3}, {2, false, 0}, {3, false, 9}, {4, true, 3}};
    std::vector<std::pair<qint32, bool>> rows;
    for (const Case& c : cases) rows.emplace_back(c.code, c.ticked);
    rows.emplace_back(99, true);  // gone meanwhile: skipped
    // Only customers 2 and 4 change agent, yet the result is 3: it is not a count of changed
    // links.
    EXPECT_EQ(updateAgentCustomers(3, rows), 3);
    for (const Case& c : cases) EXPECT_EQ(agentOfCustomer(c.code), c.agentAfter) << c.code;
    // -1 tells a customer that does not exist from one without an agent, which gives 0.
    EXPECT_EQ(agentOfCustomer(99), -1);
    ListModel list;
    defineAgentCustomerColumns(list);
    loadAgentCustomers(3, list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1).SubItems(1), "Quattro");  // by name
    EXPECT_TRUE(list.item(1).Checked);

    // One unit: a row that cannot be written leaves every link as it was.
    DbPuntoCassa.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Clienti WHEN NEW.Codice = 4 BEGIN SELECT RAISE(ABORT, 'no'); END");
    // Customer 1 comes before the refused customer 4, so its release has to be undone for the link
    // to read 3 again.
    EXPECT_THROW(updateAgentCustomers(3, {{1, false}, {4, false}}), AppError);
    EXPECT_EQ(agentOfCustomer(1), 3);
}

TEST(AgentHistory, PeriodIncludesBothDays) {
    AgentSite site;
    const struct {
        // Orders 2 and 5 sit at midnight, on the first day of March and on the day after its last;
        // order 4 is late on the last day. A plain comparison with 31 March at 00:00 would lose
        // order 4. Order 7 falls inside the period but belongs to another agent.
        const char* when;
        int agent;
        int order;
    } rows[] = {{"2024-02-10 09:00:00", 3, 1}, {"2024-03-01 00:00:00", 3, 2}, {"2024-03-05 10:00:00", 3, 3},
                {"2024-03-31 18:30:00", 3, 4}, {"2024-04-01 00:00:00", 3, 5}, {"2024-05-03 10:00:00", 3, 6},
                {"2024-03-05 10:00:00", 8, 7}};
    for (const auto& r : rows)
        DbPuntoCassa.exec("INSERT INTO StoricoOrdiniInviati (DataMovimento, OraMovimento, Prezzo, numordine, IdAgente) "
                          "VALUES (?, '10:00', 12.5, ?, ?)",
                          {QString::fromLatin1(r.when), r.order, r.agent});
    ListModel list;
    defineAgentHistoryColumns(list);
    loadAgentHistory(3, QDate(2024, 3, 1), QDate(2024, 3, 31), list);
    QStringList orders;
    for (const ListItem& it : list.items()) orders << it.SubItems(3);
    EXPECT_EQ(orders, QStringList({"2", "3", "4"}));
    EXPECT_EQ(list.item(1).Text, "01/03/2024");
    EXPECT_EQ(list.item(1).SubItems(2), "12,5");
    // A period that ends before it starts finds nothing, and the three rows of the previous load
    // must be gone from the list.
    loadAgentHistory(3, QDate(2024, 3, 31), QDate(2024, 3, 1), list);
    EXPECT_EQ(list.count(), 0);
}

TEST(AgentWindow, DeleteAsksAndReportsAFailure) {
    AgentSite site;
    const qint32 id = saveAgent(0, rossi()).id;
    GestioneAgenti& w = form<GestioneAgenti>();
    ModalScript none;
    none.expect("FrmNewMsgBox").click("CmdOk");
    w.cmdDelete_Click();
    EXPECT_EQ(none.shown().value(0).texts["LblTitolo"], "Nessun agente selezionato");
    w.ListaAgenti->model().select(1);
    w.ListaAgenti_Click();
    EXPECT_EQ(w.IdAgenteCorrente, id);
    EXPECT_EQ(w.txtProvincia->text(), "Mi");
    EXPECT_EQ(w.txtData->text(), "12/05/1925");
    // saveAgent linked the customer row it added to the new agent, so that row already appears
    // among the agent's customers.
    EXPECT_EQ(w.LstClienti->model().count(), 1);  // its own customer row

    DbPuntoCassa.exec("CREATE TRIGGER refuse BEFORE DELETE ON Agenti BEGIN SELECT RAISE(ABORT, 'no'); END");
    ModalScript failed;
    failed.expect("FrmNewMsgBox").click("CmdOk");  // Sicuro di voler eliminare l'agente: Rossi?
    failed.expect("FrmNewMsgBox").click("CmdOk");  // the failure
    // frmInfo is expected after the failed deletion too, not only after a success.
    failed.expect("frmInfo");
    w.cmdDelete_Click();
    EXPECT_EQ(failed.shown().value(0).texts["LblTitolo"], "Sicuro di voler eliminare l'agente: Rossi?");
    EXPECT_TRUE(failed.shown().value(1).texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "));
    EXPECT_EQ(site.count("SELECT COUNT(*) FROM Agenti"), 1);
    w.Unload();
}

// The history reads the lines as the customer-order save and the archive write them: the order's
// agent, its day and its price, also on an English station.
TEST(AgentHistory, ReadsTheArchivedLinesOfTheOrdersSaved) {
    for (const bool english : {false, true}) {
        // A new site for each language, so the orders of the Italian round cannot turn up in the
        // English one.
        AgentSite site;
        if (english) site.useEnglish({});
        const auto order = [&](const QDate& day, qint32 agent, const char* barcode) {
            // The header is given no date; the day and time of the history line come from this
            // clock. Half a minute before midnight also tests that the last day counts to its end.
            site.clock().set(QDateTime(day, QTime(23, 59, 30)));
            supplierorders::OrderHeader h;
            h.name = "Rossi";
            h.customerCode = 9;
            h.agent = agent;
            supplierorders::OrderRow r;
            r.barcode = barcode;
            r.quantity = 2;
            // Cost and total are made to disagree: 2 x 3.10 is 6.20, while the history must show
            // the 7.25 of the gross total.
            r.netUnitCost = platform::Currency::fromText("3.10");
            r.grossTotal = platform::Currency::fromText("7.25");
            r.state = "In Ordine";
            std::vector<supplierorders::OrderRow> rows{r};
            const qint32 n = supplierorders::saveOrder(h, rows).number;
            // The archive writes inside the caller's unit of work, so it needs the commit before
            // the history is read.
            platform::UnitOfWork uow(DbPuntoCassa);
            archiveCustomerOrder(uow, n);
            uow.commit();
            return n;
        };
        // Of the five orders only B and C qualify: A is one day early, D has another agent, E is
        // one day late.
        order(QDate(2024, 2, 29), 3, "A");
        const qint32 first = order(QDate(2024, 3, 1), 3, "B");
        const qint32 last = order(QDate(2024, 3, 31), 3, "C");
        order(QDate(2024, 3, 5), 8, "D");
        order(QDate(2024, 4, 1), 3, "E");
        ListModel list;
        defineAgentHistoryColumns(list);
        loadAgentHistory(3, QDate(2024, 3, 1), QDate(2024, 3, 31), list);
        ASSERT_EQ(list.count(), 2) << english;
        EXPECT_EQ(list.item(1).SubItems(3), QString::number(first));
        EXPECT_EQ(list.item(2).SubItems(3), QString::number(last));
        EXPECT_EQ(list.item(1).Text, regionalShortDate(QDate(2024, 3, 1)));
        EXPECT_EQ(list.item(1).SubItems(1), "23:59:30");
        EXPECT_EQ(list.item(1).SubItems(2), english ? "7.25" : "7,25");
    }
}

// The register windows' frame: "Richiami" by its skin shows, hides and shows again the staff
// window's functions, each once; picking "Agenti" shows the agent window over it and hides the
// panel. The staff window's "Stampa" skin prints its list under the dated heading; the agent
// window's two prints: the same list, each with its own heading and subtitle.
TEST(AgentWindow, LookUpPanelAndTheTwoPrints) {
    AgentSite site;
    site.clock().set(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
    saveAgent(0, rossi());
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('1', 'Verdi', 'Ada')");
    frmCollaboratori& staff = form<frmCollaboratori>();
    RegisterFrame& panel = *staff.frame;
    EXPECT_TRUE(panel.FrTabelle->isHidden());
    // Three clicks show, hide and show the panel. Entries added again at each showing would appear
    // twice in the list compared below.
    for (int k = 0; k < 3; ++k) staff.ImgPulsante_Click(0);
    ASSERT_FALSE(panel.FrTabelle->isHidden());
    QStringList names, keys;
    for (const ListItem& i : panel.ListaTabelle->model().items()) names << i.Text, keys << i.SubItems(1);
    EXPECT_EQ(names, (QStringList{"Ordini", "Clienti", "Fornitori", "Agenti", "Nuovo Prodotto"}));
    EXPECT_EQ(keys, (QStringList{"Ordini Clienti", "ListaClienti", "ListaFornitori", "ListaAgenti", "ListaProdotti"}));
    {
        ModalScript script;
        // The agent window opens as a dialog, so the script has to unload it for pick() to return.
        script.expect("GestioneAgenti").then([](Form& agents) { agents.Unload(); });
        // Row 4, counted from 1, is "Agenti" in the list checked above.
        panel.ListaTabelle->model().select(4);
        panel.pick();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(panel.FrTabelle->isHidden());
    EXPECT_NE(formregistry::find("frmCollaboratori"), nullptr);

    QStringList titles;
    // Takes the place of the preview and keeps only the two titles. It holds titles by reference,
    // so it must be removed before this test ends.
    setPreviewPresenter([&](PreviewModel& p) { titles << p.TxtTitolo1 + "|" + p.TxtTitolo2; });
    staff.ImgPulsante_Click(3);  // the staff window's "Stampa"
    EXPECT_EQ(titles, QStringList{"Stampa del: 05/03/2025|Stampa Lista Collaboratori"});
    titles.clear();
    staff.Unload();

    GestioneAgenti& w = form<GestioneAgenti>();
    ASSERT_EQ(w.ListaAgenti->model().count(), 1);
    w.ImgPulsante_Click(3);  // "Stampa"
    w.CmdStampaLista_Click();
    setPreviewPresenter({});
    // The two headings differ on purpose of the check: the first has a colon after "del" and a
    // small "agenti", the second no colon and a capital.
    EXPECT_EQ(titles, (QStringList{"Stampa del: 05/03/2025|Stampa Lista agenti", "Stampa del 05/03/2025|Stampa Lista Agenti"}));
    w.Unload();
}
