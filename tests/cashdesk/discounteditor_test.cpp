// The discount editor FrmSconti and the card printing window FrmStampaTessere on a site with
// the discount tables, three departments, three products and three customers in memory.
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/discounts/discountcheck.h"
#include "cashdesk/discounts/cardprinting.h"
#include "cashdesk/discounts/discounteditor.h"
#include "cashdesk/discounts/offerassignment.h"
#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/touchfields.h"
#include "core/settings/interfacesettings.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerwindow.h"
#include "masterdata/departments.h"
#include "masterdata/labelswindow.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "uifixture.h"
#include "warehouse/stock/magazzino.h"
#include "warehouse/warehouseneighbours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>
#include <QTabWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Common ground for the tests below, which build it as a local variable and not as a gtest fixture
// class, so that some can build a new one per case inside a loop. Expectations count on that fresh
// start: offers are numbered from 1 in each site, which is why rows can be written as
// "0:Bevande:1" and an offer ticked as "1".
struct EditorSite : UiFixture {
    EditorSite() : UiFixture(options()) {
        parolechiavetradotte();
        // The editor's department picker leaves out the first and the last record of this table by
        // position, whatever they hold. That is why "Sconto" opens it and a blank record closes
        // it: of the four records here the picker shows Alimentari and Bevande. Drop the closing
        // record and Bevande would go missing from the picker.
        auto& reparti = RepartiRam();
        reparti.clear();
        for (auto [cod, name] : {std::pair<qint16, const char*>{0, "Sconto"}, {1, "Alimentari"}, {2, "Bevande"}}) {
            RecordRepartoRam r;
            r.Cod = cod;
            r.Descrizione = name;
            reparti.push_back(r);
        }
        reparti.emplace_back();
        ProductTable& t = ProdottiRam();
        t.clear();
        // The order of these calls is the order in which the product picker lists them. The price
        // of PANE also enters the till test, whose figures are worked out from 1.20.
        product("PANE", "Pane", 1.2, "Alimentari");
        product("ACQUA", "Acqua", 0.5, "Bevande");
        product("VINO", "Vino", 7.9, "Bevande");
        resetCustomerTable();
        // The four customers differ in which names they carry. Rossi and Verdi have a company name
        // and appear in the editor's customer choice; Bianchi and Nessuno have none, are left out
        // there and show as blank rows in the customer list. The card window lists Bianchi but not
        // Nessuno, who has neither company nor surname. Verdi's six-digit code is longer than the
        // padding of a card number.
        customer(7, "Rossi Srl", "Rossi", "Mario");
        customer(8, "", "Bianchi", "Anna");
        customer(123456, "Verdi Spa", "", "");
        customer(9, "", "", "Nessuno");
        // The database needs the same department names as the table in memory, because saving a
        // department offer marks the matching Reparti row. Sconto starts at 0 so that a test can
        // see which rows a save turned to 1.
        for (const char* sql : {"INSERT INTO Reparti (Descrizione, Sconto) VALUES ('Alimentari', 0)",
                                "INSERT INTO Reparti (Descrizione, Sconto) VALUES ('Bevande', 0)"})
            DbBar.exec(QString::fromLatin1(sql));
    }
    // A derived destructor runs before that of its base, so the windows are unloaded while what
    // UiFixture set up still exists.
    ~EditorSite() { unloadAllForms(); }
    // Static because it is called to build the argument of the base constructor, when no
    // EditorSite object exists yet.
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    // Adds the product to the table in memory and writes no row to the database. Tests that need
    // rows in Prodotti as well insert them themselves.
    static void product(const char* barcode, const char* name, double price, const char* dept) {
        RecordProdottoRam p;
        p.BarCode = barcode;
        p.Descrizione = name;
        p.Prezzo1 = platform::Currency::fromDouble(price);
        p.NomeReparto = dept;
        ProdottiRam().append(p);
    }
    // Puts the same number into both code fields, so a test can name a customer by one number
    // whichever of the two the code under test reads.
    static void customer(qint32 code, const char* company, const char* surname, const char* first) {
        RecordClienteRam c;
        c.Codice = code;
        c.CodiceCliente = code;
        c.Ragione_Sociale = company;
        c.Cognome = surname;
        c.Nome = first;
        appendCustomer(c);
    }
    // Inserts an offer directly, without the editor, and returns its key. It has no product or
    // department rows yet; productRow and department attach those through the key. The purchase
    // and gift counts are fixed at 3 and 1, since no test varies them.
    qint32 offer(const char* name, double sconto = 0, bool percent = false) {
        return static_cast<qint32>(DbPuntoCassa.insert(
            "INSERT INTO ScontiOfferte (Descrizione, Sconto, ScontoPercentuale, Scadenza, NumAcquisti, NumGratis, DataScadenza) "
            "VALUES (?, ?, ?, 1, 3, 1, '2030-01-31 00:00:00')",
            {QString::fromLatin1(name), sconto, percent}));
    }
    // The holder tells whose row it is: 0 for the offer's own row, from which assignments are
    // copied, 99999 for every customer, any other number for the customer with that code. The same
    // holds for productRow.
    void department(qint32 holder, const char* name, qint32 id) {
        DbPuntoCassa.exec("INSERT INTO ScontiReparto (CodiceCliente, NomeReparto, IdOffertaSconti) VALUES (?, ?, ?)",
                          {holder, QString::fromLatin1(name), id});
    }
    void productRow(qint32 holder, const char* barcode, qint32 id) {
        DbPuntoCassa.exec("INSERT INTO ScontiProdotto (CodiceCliente, CodiceBarreProdotto, IdOffertaSconti) VALUES (?, ?, ?)",
                          {holder, QString::fromLatin1(barcode), id});
    }
    // Rows of a table as "holder:value:offer", in key order.
    QStringList rows(const char* table) {
        // The two tables name their value and key columns differently, so one flag picks both
        // names. The QByteArray makes this a comparison of characters and not of pointers. Any
        // name but ScontiReparto is read with the product table's columns. Sorting by key lets the
        // expected lists follow the order in which the rows were written.
        const bool dept = QByteArray(table) == "ScontiReparto";
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT CodiceCliente, %1, IdOffertaSconti FROM %2 ORDER BY %3")
                                             .arg(dept ? "NomeReparto" : "CodiceBarreProdotto", table, dept ? "IdRepSconti" : "ID"));
        QStringList out;
        while (q.next()) out << q.value(0).toString() + ":" + q.value(1).toString() + ":" + q.value(2).toString();
        return out;
    }
    // Counts the rows of all holders together, the offer's own rows included.
    qint64 count(const char* table) { return DbPuntoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong(); }
    // Column 0 is the text of the row itself and the higher numbers are its sub-items. Blank cells
    // are kept as empty strings, so the length of the result is the number of rows in the list.
    static QStringList texts(const ListModel& l, int column = 0) {
        QStringList out;
        for (const ListItem& it : l.items()) out << it.cell(column);
        return out;
    }
    // Ticks by the text in column 0, which is the barcode in the product picker, the department's
    // name, the company name in the customer list and the key, not the description, in the offer
    // list. Rows are counted from 1. A text that matches no row ticks nothing and reports nothing,
    // so the expectation that follows has to catch it.
    static void tick(ListModel& l, const QString& text) {
        for (int i = 1; i <= l.count(); ++i)
            if (l.item(i).Text == text) l.item(i).Checked = true;
    }
    // The lists are already filled when the window is returned. Rows a test wants to find in them
    // have to be in the tables before the first call; rows added later need one of the Carica...
    // loaders to be called again.
    FrmSconti& editor() { return form<FrmSconti>(); }
};

// "Nuovo", with its notice.
void newOffer(FrmSconti& w) {
    // The script must exist before the handler is called, because the notice comes up inside
    // CmdNew_Click and has to be answered there.
    ModalScript script;
    script.expect("frmInfo");
    w.CmdNew_Click();
}

// The buttons' states: 1 usable, 2 disabled (skin shown), 3 hidden, read from the skin elements.
int skinState(Form& f, int skinIndex) {
    // skinIndex counts from 1 while the list of faces counts from 0. ImgSfondo_Click counts from 0
    // too, so ImgSfondo_Click(1) presses the button whose state is skinState(w, 2).
    SkinImage* face = f.ImgSfondo().at(skinIndex - 1);
    // Asks for visibility relative to the form, since most tests never show the window and
    // isVisible() would then be false for everything in it. Hidden is tested before disabled, so a
    // button that is both counts as 3.
    if (!face->isVisibleTo(&f)) return 3;
    return face->isEnabled() ? 1 : 2;
}

// Walks through the choices of the customer box and checks the code that ends up in TxtCodCliente.
// Two entries stand for no single customer: "Valido per Tutti" gives 99999 and "Generico" gives 0,
// the holders used for everyone and for the offer's own rows.
TEST(DiscountEditor, CustomerChoiceSetsTheCodeTheEditorWorksFor) {
    EditorSite site;
    const qint32 own = site.offer("Zero");  // rows of offer 0 do not exist: the pickers empty
    site.department(7, "Bevande", own);
    struct Case {
        const char* choice;
        const char* code;
    };
    for (const Case c : {Case{"Valido per Tutti", "99999"}, Case{"Generico", "0"}, Case{"Rossi Srl", "7"}, Case{"Verdi Spa", "123456"}}) {
        FrmSconti& w = site.editor();
        w.CmbClienti->setCurrentIndex(w.CmbClienti->findText(c.choice));
        // findText answers -1 for a missing entry. The assertion stops the test there, before the
        // handler runs with nothing selected.
        ASSERT_GE(w.CmbClienti->currentIndex(), 0) << c.choice;
        w.CmbClienti_Click();
        EXPECT_EQ(w.TxtCodCliente->text(), c.code) << c.choice;
        EXPECT_EQ(w.LstReparti->model().count(), 0) << c.choice;
    }
    // The editor's own card panel shows the chosen customer and the card's row.
    DbPuntoCassa.exec("INSERT INTO ScontoClienti (CodiceCliente, TipoCarta, ImportoSpeso, PuntiAccumulati, ScontoAccumulato) "
                      "VALUES (7, '', 20.5, 3, 1.5)");
    {
        FrmSconti& w = site.editor();
        w.CmbClienti->setCurrentIndex(w.CmbClienti->findText("Rossi Srl"));
        w.CmbClienti_Click();
        EXPECT_TRUE(w.FrClienteCard->isVisibleTo(&w));
        QStringList lines;
        for (QLabel* l : w.LblFrameCliente) lines << l->text();
        // The third label is compared with itself, so its text is left open, while the lists must
        // still have the same length and the other seven texts must match. The inserted figures
        // come back in regional form: 20.5 as "20,50" and 1.5 as "1,5". The card type was stored
        // empty, hence the gap after "Card:".
        EXPECT_EQ(lines, QStringList({"Rossi Srl", "Rossi Mario", lines[2], "Ultimo acquisto: ", "Card:   Tot: 20,50",
                                      "Punti: 3  Sconto: 1,5", "", ""}));
    }
    // A name not in the table takes the code of the current-record slot (the last found: Verdi).
    FrmSconti& w = site.editor();
    // A combo box takes free text only when it is editable; without this, setEditText would change
    // nothing and the handler would see the previous choice.
    w.CmbClienti->setEditable(true);
    w.CmbClienti->setEditText("Sconosciuto");
    w.CmbClienti_Click();
    EXPECT_EQ(w.TxtCodCliente->text(), QString::number(ClientiRam()[0].CodiceCliente));
    // The choice lists "Generico", "Valido per Tutti", then the customers with a company name.
    QStringList entries;
    // Verdi follows Rossi directly although Bianchi stands between them in the table, because a
    // customer without a company name gets no entry.
    for (int i = 0; i < 4; ++i) entries << w.CmbClienti->itemText(i);
    EXPECT_EQ(entries, QStringList({"Generico", "Valido per Tutti", "Rossi Srl", "Verdi Spa"}));
}

TEST(DiscountEditor, OpenedForACustomerKeepsItsCodeWithGenerico) {
    EditorSite site;
    ModalScript script;
    // The expectations sit in the callback because apriGestioneSconti returns only once the window
    // is closed; the click on CmdClose is what ends it. The code 7 given by the caller has to
    // survive the "Generico" shown in the choice, which sets the code to 0 when it is picked by
    // hand.
    script.expect("FrmSconti").then([](Form& f) {
        auto& w = static_cast<FrmSconti&>(f);
        EXPECT_EQ(w.TxtCodCliente->text(), "7");
        EXPECT_EQ(w.CmbClienti->currentText(), "Generico");
        EXPECT_EQ(w.lblRagioneSociale->text(), "Rossi Srl");
        EXPECT_EQ(skinState(w, 1), 3);  // "Assegna" drawn hidden
        EXPECT_EQ(skinState(w, 5), 1);
    }).click("CmdClose");
    apriGestioneSconti("Mario", "Rossi", "Rossi Srl", "7");
    // Shows that the window really came up. If it had not, the callback would not have run and its
    // expectations would have been passed over in silence.
    EXPECT_EQ(script.pending(), 0);
}

// On a touch station a touch on a box opens the keyboard its entry needs.
TEST(DiscountEditor, BoxesOpenTheKeyboardTheirEntryNeeds) {
    EditorSite site;
    FrmSconti& w = form<FrmSconti>();
    w.Load();
    // The setting is shared by the whole program, so its value is kept here and put back at the
    // end for the tests that follow.
    const bool was = interfaceSettings().TastieraVirtualeAttiva;
    interfaceSettings().TastieraVirtualeAttiva = true;
    EXPECT_EQ(fieldKeyboardMode(w.TxtDescrizione), 0);  // no offer being edited: the panel is off
    newOffer(w);
    // The expected mode of each box, 0 being the answer when no keyboard is wanted. Descriptions
    // share one mode, counts and the customer code another, amounts and points a third. The box
    // with the offer's key stays at 0 even now that the panel is on.
    const std::pair<QLineEdit*, int> boxes[] = {{w.TxtDescrizione, 3}, {w.TxtNumAcquisti, 1}, {w.TxtNumGratis, 1},
                                                {w.TxtSconto, 8},      {w.TxtIdOfferta, 0},   {w.TxtDescrizioneCarta, 3},
                                                {w.TxtImportoScontoCarta, 8}, {w.TxtPunti, 8}, {w.TxtImportoSpeso, 8},
                                                {w.TxtCodiceCliente, 1}, {w.TxtDescrizioneTipo, 3}};
    for (const auto& [box, mode] : boxes) EXPECT_EQ(fieldKeyboardMode(box), mode) << box->objectName().toStdString();
    // TxtSconto answered 8 a moment ago and nothing else has changed, so the 0 that follows comes
    // from the setting alone.
    interfaceSettings().TastieraVirtualeAttiva = false;
    EXPECT_EQ(fieldKeyboardMode(w.TxtSconto), 0);
    interfaceSettings().TastieraVirtualeAttiva = was;
}

// "Seleziona tutti" ticks every row of the picker the scope shows, and its second press, now
// "Deseleziona tutti", unticks them; without a scope only the caption changes. The customers'
// list is never touched.
TEST(DiscountEditor, SelectAllTicksThePickerOfTheScope) {
    EditorSite site;
    FrmSconti& w = site.editor();
    newOffer(w);
    // Takes the model as an argument so that one count serves the product, department and customer
    // lists alike.
    const auto ticked = [](const ListModel& l) {
        int n = 0;
        for (const ListItem& it : l.items()) n += it.Checked ? 1 : 0;
        return n;
    };
    w.CmdSelDesel_Click();  // no scope chosen
    EXPECT_EQ(w.CmdSelDesel->text(), "Deseleziona tutti");
    EXPECT_EQ(ticked(w.LstProdotti->model()) + ticked(w.LstReparti->model()), 0);
    w.CmdSelDesel_Click();
    EXPECT_EQ(w.CmdSelDesel->text(), "Seleziona tutti");
    // Scope 0 works on products and 1 on departments. The two presses before the loop, and the two
    // in each pass, bring the caption back to "Seleziona tutti", so each pass starts with a press
    // that ticks.
    for (int scope : {0, 1}) {
        w.selectOption(w.OptOfferta, scope);
        ListModel& picker = (scope == 0 ? w.LstProdotti : w.LstReparti)->model();
        ListModel& other = (scope == 0 ? w.LstReparti : w.LstProdotti)->model();
        // An empty picker would satisfy the next comparison as 0 == 0 without proving anything, so
        // the pass needs at least one row.
        ASSERT_GT(picker.count(), 0) << scope;
        w.CmdSelDesel_Click();
        EXPECT_EQ(ticked(picker), picker.count()) << scope;
        EXPECT_EQ(ticked(other), 0) << scope;
        EXPECT_EQ(ticked(w.LstClienti->model()), 0) << scope;
        w.CmdSelDesel_Click();
        EXPECT_EQ(ticked(picker), 0) << scope;
    }
}

TEST(DiscountEditor, SaveRefusesAnIncompleteOffer) {
    // Each case leaves out one of the three things a save needs and fills in the other two. A
    // scope or kind of -1 means that the option group is not touched, which after newOffer leaves
    // no scope chosen. The description of three spaces shows that blanks alone do not count as
    // text.
    struct Case {
        const char* name;
        int scope, kind;
        const char* description;
    };
    for (const Case c : {Case{"no scope", -1, 0, "Offerta"}, Case{"no kind", 1, -1, "Offerta"}, Case{"blank description", 1, 0, "   "}}) {
        EditorSite site;
        FrmSconti& w = site.editor();
        newOffer(w);
        w.TxtDescrizione->setText(c.description);
        if (c.scope >= 0) w.selectOption(w.OptOfferta, c.scope);
        if (c.kind >= 0) w.selectOption(w.OptTipoOfferta, c.kind);
        ModalScript script;
        // Just one box is expected: the refusal comes in place of the question whether to save,
        // not after it. The count of 0 further down confirms that nothing was written first.
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        w.cmdSalvaCliente_Click();
        EXPECT_EQ(script.pending(), 0) << c.name;
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Errore Digitazione") << c.name;
        EXPECT_EQ(site.count("ScontiOfferte"), 0) << c.name;
    }
}

// Fills a new offer and saves it, answering yes.
void saveNew(FrmSconti& w, const char* description, int scope, int kind, const QStringList& items, const char* sconto = "10") {
    // Has to come before the fields are filled, since it clears the scope and puts the panel into
    // use; called later it would undo the choices made here.
    newOffer(w);
    w.TxtDescrizione->setText(description);
    w.selectOption(w.OptOfferta, scope);
    w.selectOption(w.OptTipoOfferta, kind);
    w.TxtSconto->setText(sconto);
    // The scope decides which list the items are looked up in: 0 products by barcode, 1
    // departments by name, otherwise the genres.
    ListModel& picker = (scope == 0 ? w.LstProdotti : scope == 1 ? w.LstReparti : w.LstGeneri)->model();
    for (const QString& i : items) EditorSite::tick(picker, i);
    ModalScript script;
    // Two boxes follow one another in a save that works: the question, answered with CmdOk, and
    // the notice of success, closed with CmdRiprova. The callback on the second looks at the key
    // box while the notice is still up, when the new offer must already have its number.
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").then([&](Form&) { EXPECT_NE(w.TxtIdOfferta->text(), "0"); }).click("CmdRiprova");
    w.cmdSalvaCliente_Click();
    EXPECT_EQ(script.pending(), 0);
    // An ASSERT leaves only the function it stands in. It keeps the next line from reading a
    // second box that was not shown, but the calling test goes on.
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Salvataggio effettuato");
}

TEST(DiscountEditor, SaveWritesTheOfferAndTheRowsOfItsScope) {
    EditorSite site;
    FrmSconti& w = site.editor();
    // The three offers get the keys 1, 2 and 3, which the rows below refer to. The discount is
    // typed with a decimal comma, "12,5", and has to reach the table as the number 12.5.
    saveNew(w, "Bevande -10", 1, 0, {"Bevande"}, "12,5");
    saveNew(w, "Pane e vino", 0, 0, {"PANE", "VINO"});
    saveNew(w, "Generi", 2, 1, {});
    QSqlQuery q = DbPuntoCassa.query("SELECT Descrizione, Sconto, NumAcquisti, IdCarta FROM ScontiOfferte ORDER BY IdOffertaSconti");
    QStringList offers;
    while (q.next()) offers << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString() + "|" + q.value(3).toString();
    EXPECT_EQ(offers, QStringList({"Bevande -10|12.5|0|0", "Pane e vino|10|0|0", "Generi|10|0|0"}));
    // The holder is 0 because no customer option was chosen: these are the offer's own rows.
    EXPECT_EQ(site.rows("ScontiReparto"), QStringList({"0:Bevande:1"}));
    EXPECT_EQ(site.rows("ScontiProdotto"), QStringList({"0:PANE:2", "0:VINO:2"}));  // "Per genere" writes no rows
    // A save reaches two databases: the offer and its rows go to DbPuntoCassa, while the
    // department is marked in DbBar. Alimentari, which was not ticked, must keep its 0.
    EXPECT_EQ(DbBar.scalar("SELECT Sconto FROM Reparti WHERE Descrizione = 'Bevande'").toInt(), 1);
    EXPECT_EQ(DbBar.scalar("SELECT Sconto FROM Reparti WHERE Descrizione = 'Alimentari'").toInt(), 0);
    // The editor is idle again and the list shows the three offers.
    EXPECT_EQ(EditorSite::texts(w.LstOfferte->model(), 1), QStringList({"Bevande -10", "Pane e vino", "Generi"}));
    EXPECT_EQ(skinState(w, 2), 1);
    EXPECT_EQ(skinState(w, 4), 2);
}

// Saving an existing offer for a holder writes that holder's product row, the one it has already
// when it has one: the offer's own row (holder 0) stays the offer's, for the customers it is
// assigned to later.
TEST(DiscountEditor, SavingAnExistingKeyUpdatesProductRowsAndAddsDepartmentRows) {
    EditorSite site;
    const qint32 id = site.offer("Vecchia");
    site.productRow(0, "PANE", id);
    site.department(0, "Bevande", id);
    FrmSconti& w = site.editor();
    // Saves under an existing key for a given holder. The order matters twice: choosing OptClienti
    // 0 writes 99999 into the code box, so the holder is typed after it, and the key is typed
    // after newOffer, which starts an offer of its own. With the key in place the save keeps to
    // that offer, and ScontiOfferte stays at one row.
    const auto save = [&](int scope, const char* holder) {
        newOffer(w);
        w.TxtDescrizione->setText("Rifatta");
        w.selectOption(w.OptOfferta, scope);
        w.selectOption(w.OptTipoOfferta, 0);
        w.selectOption(w.OptClienti, 0);  // every customer: 99999
        w.TxtCodCliente->setText(holder);
        EditorSite::tick((scope == 0 ? w.LstProdotti : w.LstReparti)->model(), scope == 0 ? "PANE" : "Bevande");
        w.TxtIdOfferta->setText(QString::number(id));
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        w.cmdSalvaCliente_Click();
    };
    save(0, "99999");
    save(1, "99999");
    EXPECT_EQ(site.count("ScontiOfferte"), 1);
    // The PANE row of holder 0 does not count as a row of 99999, so the save adds a second one and
    // leaves the first untouched. The department save does the same in its own table.
    EXPECT_EQ(site.rows("ScontiProdotto"), QStringList({"0:PANE:1", "99999:PANE:1"}));
    EXPECT_EQ(site.rows("ScontiReparto"), QStringList({"0:Bevande:1", "99999:Bevande:1"}));
    // Saved again for the same holder, and for a customer: one row each.
    save(0, "99999");
    // Two more saves add just one row: the one for 99999 finds the row written before and reuses
    // it, while customer 7 has none yet. Rows 0 and 99999 keep their places in key order and 7
    // comes last.
    save(0, "7");
    EXPECT_EQ(site.rows("ScontiProdotto"), QStringList({"0:PANE:1", "99999:PANE:1", "7:PANE:1"}));
    // The offer's own row is what a later assignment copies.
    AssegnaOfferta(id, 8);
    // Customer 8 had no rows at all, so this one can only come from the assignment, which takes
    // the offer's product from the rows of holder 0.
    EXPECT_TRUE(site.rows("ScontiProdotto").contains("8:PANE:1"));
}

// An offer row whose product is no longer in the product table keeps its own barcode: saving the
// offer again writes that product's row, not one for whichever product was looked up last.
TEST(DiscountEditor, ARowOfAProductNoLongerSoldKeepsItsBarcode) {
    EditorSite site;
    const qint32 id = site.offer("Vecchia");
    site.productRow(0, "GONE", id);
    FrmSconti& w = site.editor();
    // Replaces the full product list in the picker with the rows that holder 0 has for this offer.
    // Column 3 then carries the offer's key, where the plain product list shows "0". GONE is in no
    // product table, so its barcode can come only from the offer's row.
    w.CaricaScontiProdotti(0, id);
    EXPECT_EQ(EditorSite::texts(w.LstProdotti->model()), QStringList({"GONE"}));
    EXPECT_EQ(EditorSite::texts(w.LstProdotti->model(), 3), QStringList({QString::number(id)}));
    w.TxtDescrizione->setText("Vecchia");
    w.selectOption(w.OptOfferta, 0);
    w.selectOption(w.OptTipoOfferta, 0);
    w.TxtIdOfferta->setText(QString::number(id));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    w.cmdSalvaCliente_Click();
    // The save goes back to the row it was loaded from: still one row, with the same holder,
    // barcode and offer.
    EXPECT_EQ(site.rows("ScontiProdotto"), QStringList({"0:GONE:" + QString::number(id)}));
}

TEST(DiscountEditor, SelectedCustomersReceiveTheSavedOffer) {
    EditorSite site;
    FrmSconti& w = site.editor();
    newOffer(w);
    w.TxtDescrizione->setText("Per due");
    w.selectOption(w.OptOfferta, 0);
    w.selectOption(w.OptTipoOfferta, 0);
    // Option 1 is for chosen customers. The code box then holds 0, so the save first writes the
    // offer's own row and afterwards gives a copy to each ticked customer. The expected list shows
    // that order: 0, then 7, then 123456.
    w.selectOption(w.OptClienti, 1);
    EXPECT_EQ(w.TxtCodCliente->text(), "0");
    EditorSite::tick(w.LstProdotti->model(), "ACQUA");
    EditorSite::tick(w.LstClienti->model(), "Rossi Srl");
    EditorSite::tick(w.LstClienti->model(), "Verdi Spa");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    w.cmdSalvaCliente_Click();
    EXPECT_EQ(site.rows("ScontiProdotto"), QStringList({"0:ACQUA:1", "7:ACQUA:1", "123456:ACQUA:1"}));
}

TEST(DiscountEditor, BusyPanelTakesTheWindowOffInput) {
    EditorSite site;
    FrmSconti& w = site.editor();
    newOffer(w);
    w.TxtDescrizione->setText("Attesa");
    w.selectOption(w.OptOfferta, 2);
    w.selectOption(w.OptTipoOfferta, 1);
    bool checked = false;
    // The save handler runs from start to finish before it returns, so the busy state can be seen
    // only from inside, during one of its waits. Only the first wait is examined, and the flag
    // also proves afterwards that there was one.
    site.clock().onWait = [&](int) {
        if (checked) return;
        checked = true;
        EXPECT_TRUE(w.CaricamentoInCorso->isVisibleTo(&w));
        EXPECT_FALSE(w.cmdSalvaCliente->isEnabled());
        EXPECT_FALSE(w.SSTabClienti->isEnabled());
        EXPECT_FALSE(w.FrOfferte->isEnabled());
    };
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    w.cmdSalvaCliente_Click();
    // The hook refers to local variables that are destroyed before the site is. It is taken out
    // here so that a wait while the windows are unloaded cannot reach them.
    site.clock().onWait = nullptr;
    EXPECT_TRUE(checked);
    EXPECT_FALSE(w.CaricamentoInCorso->isVisibleTo(&w));
    EXPECT_TRUE(w.FrOfferte->isEnabled());
    EXPECT_TRUE(w.SSTabClienti->isEnabled());
}

// A save or a delete whose writes fail leaves the tables as they were and says it did not happen
// (the editor said "Salvataggio effettuato" over an offer without its products).
TEST(DiscountEditor, AFailedSaveOrDeleteWritesNothingAndSaysSo) {
    EditorSite site;
    FrmSconti& w = site.editor();
    // Makes every insert of a product row fail while the offer row itself can still be written.
    // ABORT undoes only the statement that failed, so a ScontiOfferte count of 0 afterwards means
    // that the save took back its earlier insert as well.
    DbPuntoCassa.exec("CREATE TRIGGER refused BEFORE INSERT ON ScontiProdotto BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    newOffer(w);
    w.TxtDescrizione->setText("Pane e vino");
    w.selectOption(w.OptOfferta, 0);
    w.selectOption(w.OptTipoOfferta, 0);
    w.TxtSconto->setText("10");
    EditorSite::tick(w.LstProdotti->model(), "PANE");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        w.cmdSalvaCliente_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Salvataggio non effettuato");
    }
    EXPECT_EQ(site.count("ScontiOfferte"), 0);
    EXPECT_EQ(site.count("ScontiProdotto"), 0);

    // The trigger has to go first, or the productRow call below would be refused too.
    DbPuntoCassa.exec("DROP TRIGGER refused");
    const qint32 a = site.offer("A");
    site.department(0, "Bevande", a);
    site.productRow(0, "PANE", a);
    // A row trigger fires only when there is a row to delete, which is what the PANE row is for.
    // The department row and the offer could be deleted without trouble, so finding both still
    // there shows that the delete is undone as a whole.
    DbPuntoCassa.exec("CREATE TRIGGER kept BEFORE DELETE ON ScontiProdotto BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // The offer was inserted after the window had filled its list, so the list has to be read
    // again before the offer can be ticked.
    w.CaricaListaOfferte();
    EditorSite::tick(w.LstOfferte->model(), QString::number(a));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    w.cmdDelete_Click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Eliminazione non effettuata");
    EXPECT_EQ(site.count("ScontiReparto"), 1);
    EXPECT_EQ(site.count("ScontiOfferte"), 1);
}

TEST(DiscountEditor, DeleteRemovesTheCheckedOffersWithTheirCustomersCopies) {
    EditorSite site;
    const qint32 a = site.offer("A"), b = site.offer("B");
    // Gives offer A three rows in each table: its own, a customer's and the one for everybody.
    // With the single row of B that makes the four department rows counted after the refused
    // delete.
    for (qint32 holder : {0, 7, 99999}) {
        site.department(holder, "Bevande", a);
        site.productRow(holder, "PANE", a);
    }
    site.department(0, "Alimentari", b);
    FrmSconti& w = site.editor();
    EditorSite::tick(w.LstOfferte->model(), QString::number(a));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.cmdDelete_Click();
    }
    EXPECT_EQ(site.count("ScontiReparto"), 4);
    // Ticked again, so that the second round does not depend on the ticks surviving the refusal.
    EditorSite::tick(w.LstOfferte->model(), QString::number(a));
    ModalScript script;
    // A delete that works shows only the question. The second box belongs to a failed one, as in
    // the test before.
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.cmdDelete_Click();
    EXPECT_EQ(site.rows("ScontiReparto"), QStringList({"0:Alimentari:" + QString::number(b)}));
    EXPECT_EQ(site.count("ScontiProdotto"), 0);
    EXPECT_EQ(EditorSite::texts(w.LstOfferte->model(), 1), QStringList({"B"}));
    for (const ListItem& it : w.LstProdotti->model().items()) EXPECT_FALSE(it.Checked);
}

TEST(DiscountEditor, AssignGivesTheFirstCheckedOfferAndAssignAllGivesEveryCheckedOne) {
    EditorSite site;
    std::vector<qint32> ids;
    // All three offers are about the same department on purpose: a holder has room for one row per
    // department, so the offers compete for it when they are assigned together.
    for (const char* n : {"A", "B", "C"}) {
        ids.push_back(site.offer(n));
        site.department(0, "Bevande", ids.back());
    }
    FrmSconti& w = site.editor();
    {  // nothing checked
        ModalScript script;
        // Both answers are queued before the first click and used up in order. The two buttons
        // refuse with different titles, which tells them apart.
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        w.CmdAssegna_Click();
        w.CmdAssegnaTutti_Click();
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Attenzione, selezionare una offerta");
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Nessuna offerta selezionata!");
    }
    // All three stay ticked for both buttons. CmdAssegna gives customer 7 the first of them, offer
    // 1, while CmdAssegnaTutti gives the three in turn to holder 99999, each replacing the one
    // before, which ends at offer 3.
    for (qint32 id : ids) EditorSite::tick(w.LstOfferte->model(), QString::number(id));
    w.TxtCodCliente->setText("7");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdAssegna_Click();
    }
    EXPECT_EQ(site.rows("ScontiReparto").filter(QRegularExpression("^7:")), QStringList({"7:Bevande:1"}));
    {  // answering no writes nothing
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdAssegnaTutti_Click();
    }
    EXPECT_TRUE(site.rows("ScontiReparto").filter(QRegularExpression("^99999:")).isEmpty());
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdAssegnaTutti_Click();
    }
    // The holder keeps one row per department: the last offer given holds it.
    EXPECT_EQ(site.rows("ScontiReparto").filter(QRegularExpression("^99999:")), QStringList({"99999:Bevande:3"}));
    // The offer's own rows are no customer to assign to.
    w.TxtCodCliente->setText("0");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    w.CmdAssegna_Click();
    // The three rows of holder 0 were there from the start; the refused assignment neither adds to
    // them nor replaces them.
    EXPECT_EQ(site.rows("ScontiReparto").filter(QRegularExpression("^0:")).size(), 3);
}

// An offer saved and given to a customer in the editor prices that customer's line at the till:
// a fixed price and a percentage, each taken off once.
TEST(DiscountEditor, SavedAndAssignedOfferPricesTheCustomersTillLine) {
    struct Case {
        const char* sconto;
        bool percent;
        const char* importo;
        const char* mark;
        double unit;
    };
    // Two loaves at 1.20 make a line of 2.40. The fixed price of 0.60 gives 2 x 0.60 = 1.20, and
    // the mark reads 50% because 0.60 is half of 1.20. The percentage takes 12.5% of 1.20, which
    // is 0.15, leaving 1.05 each and 2.10 for the line. A discount taken off twice would miss
    // these figures.
    const Case cases[] = {{"0,60", false, "1,20", "50%", 0.60}, {"12,5", true, "2,10", "12,5%", 1.05}};
    for (const Case& c : cases) {
        EditorSite site;
        FrmSconti& w = site.editor();
        newOffer(w);
        w.TxtDescrizione->setText("Pane");
        w.selectOption(w.OptOfferta, 0);
        w.selectOption(w.OptTipoOfferta, 0);
        w.TxtSconto->setText(c.sconto);
        w.CkScontoPerc->setChecked(c.percent);
        EditorSite::tick(w.LstProdotti->model(), "PANE");
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");
            script.expect("FrmNewMsgBox").click("CmdRiprova");
            w.cmdSalvaCliente_Click();
        }
        // Column 0 of the offer list is the key, and the only offer of a new site has the key 1.
        // The tick is needed because CmdAssegna works on the ticked offers, not on the one just
        // saved.
        EditorSite::tick(w.LstOfferte->model(), "1");
        w.TxtCodCliente->setText("7");
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");
            w.CmdAssegna_Click();
        }
        ListModel receipt;
        addReceiptColumns(receipt);
        // The row's own text is the quantity, so the three shown figures agree: 2 x 1,20 = 2,40.
        // setTillLine then attaches the figures worked out from those cells to the line, which is
        // why it comes after them.
        ListItem& line = receipt.add("2");
        line.setCell(receipt::Descrizione, "Pane");
        line.setCell(receipt::PrezzoUn, "1,20");
        line.setCell(receipt::Importo, "2,40");
        setTillLine(line, figuresOfShownRow(RigaScontrino::from(line)));
        // The state is shared, so it is cleared before the active customer is set; the other way
        // round would lose the customer. It is cleared again at the end of the case so that
        // customer 7 is not still active in the next one.
        resetCashDeskState();
        cashDeskState().CodiceClienteAttivo = 7;
        EXPECT_EQ(CheckScontoCliente(receipt, "Rossi Srl", "PANE", 1), platform::Currency::fromDouble(c.unit)) << c.sconto;
        EXPECT_EQ(receipt.item(1).cell(receipt::Importo), c.importo) << c.sconto;
        EXPECT_EQ(receipt.item(1).cell(receipt::Sconto), c.mark) << c.sconto;
        resetCashDeskState();
    }
}

TEST(DiscountEditor, LoadersListWithoutBlankRows) {
    EditorSite site;
    for (const char* sql : {"INSERT INTO GeneriMagazzino (Descrizione, eliminato) VALUES ('  Zucchero', 0)",
                            "INSERT INTO GeneriMagazzino (Descrizione, eliminato) VALUES ('Bibite', 0)",
                            "INSERT INTO GeneriMagazzino (Descrizione, eliminato) VALUES ('Andato', 1)"})
        DbBar.exec(QString::fromLatin1(sql));
    // The NULL in Tipo1 must not keep the note out of the list.
    DbPuntoCassa.exec("INSERT INTO ScontiInfoCliente (CodiceCliente, Descrizione, Tipo1) VALUES (7, 'Allergie', NULL)");
    FrmSconti& w = site.editor();
    EXPECT_EQ(EditorSite::texts(w.LstProdotti->model()), QStringList({"PANE", "ACQUA", "VINO"}));
    EXPECT_EQ(EditorSite::texts(w.LstProdotti->model(), 3), QStringList({"0", "0", "0"}));
    EXPECT_EQ(EditorSite::texts(w.LstReparti->model()), QStringList({"Alimentari", "Bevande"}));
    // The deleted genre is left out. The name with leading blanks is shown as stored but comes
    // after "Bibite", where a plain text sort would put the blanks first.
    EXPECT_EQ(EditorSite::texts(w.LstGeneri->model()), QStringList({"Bibite", "  Zucchero"}));
    EXPECT_EQ(EditorSite::texts(w.LstClienti->model()), QStringList({"Rossi Srl", "", "Verdi Spa", ""}));
    w.CaricaTipo(7);
    EXPECT_EQ(EditorSite::texts(w.ListTipoCli->model()), QStringList({"Allergie"}));
    // Customer 8 has no notes, so the list must end up empty and not keep the row read for
    // customer 7.
    w.CaricaTipo(8);
    EXPECT_EQ(w.ListTipoCli->model().count(), 0);
    // With both tables emptied the loaders are run again on lists that still hold rows. They must
    // clear them and add nothing, not even a blank row.
    resetCustomerTable();
    ProdottiRam().clear();
    w.CaricaClienti();
    w.CaricaProdotti();
    EXPECT_EQ(w.LstClienti->model().count(), 0);
    EXPECT_EQ(w.LstProdotti->model().count(), 0);
}

// The program's own service articles read in the station's words in the product picker, the
// offer's rows too (an English editor listed "Acconto"); the row still names the article by its barcode.
TEST(DiscountEditor, ServiceArticlesInTheStationsWords) {
    EditorSite site;
    station().Lingua = "English";
    // Only "Acconto" gets a translation, so the three shop products read as they are and the added
    // article reads "Deposit".
    addTranslation("Acconto", "Deposit");
    RecordProdottoRam deposit;
    deposit.Cod = 28;
    deposit.BarCode = "00000028";
    deposit.Descrizione = "Acconto";
    ProdottiRam().append(deposit);
    const qint32 id = site.offer("Caparra");
    site.productRow(0, "00000028", id);
    FrmSconti& w = site.editor();
    EXPECT_EQ(EditorSite::texts(w.LstProdotti->model(), 1), QStringList({"Pane", "Acqua", "Vino", "Deposit"}));
    w.CaricaScontiProdotti(0, id);
    // Column 0 keeps the barcode and column 1 takes the translated text. The barcode is what ties
    // the row to its article, so it must not change with the language.
    EXPECT_EQ(EditorSite::texts(w.LstProdotti->model()), QStringList{"00000028"});
    EXPECT_EQ(EditorSite::texts(w.LstProdotti->model(), 1), QStringList{"Deposit"});
    // The language and the list of translations do not belong to the site and would stay as they
    // are after it, changing the texts that later tests compare.
    station().Lingua = "Italiano";
    ListaTraduzioni().clear();
}

TEST(DiscountEditor, OfferPanelLoadsAClickedOffer) {
    struct Case {
        const char* name;
        double sconto;
        bool products, departments;
        int kind;       // OptTipoOfferta selected
        int scope;      // OptOfferta selected
        const char* label;
    };
    // The kind follows the discount: 15 selects kind 0, while 0 and -1 select kind 1. The scope
    // follows the rows: product rows win when there are both sorts, and departments are chosen
    // when there are none. Each offer is stored as a percentage, yet only the first shows "Sconto
    // %", so the label depends on the kind too.
    const Case cases[] = {
        {"discount with products and departments", 15, true, true, 0, 0, "Sconto %"},
        {"free product, departments only", 0, false, true, 1, 1, "Valore sconto"},
        {"no rows at all", -1, false, false, 1, 1, "Valore sconto"},
    };
    for (const Case& c : cases) {
        EditorSite site;
        const qint32 id = site.offer(c.name, c.sconto, true);
        if (c.products) site.productRow(0, "VINO", id);
        if (c.departments) site.department(0, "Bevande", id);
        FrmSconti& w = site.editor();
        // The site has a single offer, so it stands in row 1. LstOfferte_Click reads the selected
        // row and brings up the notice, which the script has to be ready for.
        w.LstOfferte->model().select(1);
        ModalScript script;
        script.expect("frmInfo");
        w.LstOfferte_Click();
        EXPECT_EQ(w.TxtIdOfferta->text(), QString::number(id)) << c.name;
        EXPECT_TRUE(w.OptTipoOfferta[static_cast<size_t>(c.kind)]->isChecked()) << c.name;
        EXPECT_TRUE(w.OptOfferta[static_cast<size_t>(c.scope)]->isChecked()) << c.name;
        EXPECT_EQ(w.LblOfferta[2]->text(), c.label) << c.name;
        EXPECT_EQ(w.LstProdotti->isVisibleTo(&w), c.scope == 0) << c.name;
        EXPECT_TRUE(w.OptClienti[0]->isChecked()) << c.name;
        EXPECT_EQ(w.TxtCodCliente->text(), "99999") << c.name;
        // An opened offer starts out as valid for everyone: the first customer option is chosen,
        // the code is 99999 and the whole customer list is ticked.
        for (const ListItem& it : w.LstClienti->model().items()) EXPECT_TRUE(it.Checked) << c.name;
        EXPECT_EQ(skinState(w, 2), 2) << c.name;
        EXPECT_EQ(skinState(w, 6), 1) << c.name;
        EXPECT_EQ(skinState(w, 3), 1) << c.name;
        EXPECT_EQ(skinState(w, 4), 2) << c.name;
        // With product rows the picker holds just those of the offer, not the three products of
        // the shop.
        if (c.products) EXPECT_EQ(EditorSite::texts(w.LstProdotti->model(), 1), QStringList({"Vino"})) << c.name;
    }
}

// What the panel shows in each state: "Nuovo" under its own caption with no scope and so no item
// list; a scope shows its list; a save, "Annulla" or an offer clicked give the panel its caption
// back (a saved panel still read "Nuova offerta sconto"), with no customer left ticked from the
// offer before.
TEST(DiscountEditor, ThePanelOfEachState) {
    EditorSite site;
    FrmSconti& w = site.editor();
    // Gives the names of the item lists that are showing, so one comparison tells both which list
    // is up and that the other two are not.
    const auto shownLists = [&] {
        QStringList out;
        for (ListView* l : {w.LstProdotti, w.LstReparti, w.LstGeneri})
            if (l->isVisibleTo(&w)) out << l->objectName();
        return out;
    };
    const auto ticked = [&] {
        int n = 0;
        for (const ListItem& it : w.LstClienti->model().items()) n += it.Checked ? 1 : 0;
        return n;
    };
    const auto scopes = [&] { return int(w.OptOfferta[0]->isChecked()) + w.OptOfferta[1]->isChecked() + w.OptOfferta[2]->isChecked(); };
    w.selectOption(w.OptOfferta, 1);  // an offer's scope left from before
    newOffer(w);
    EXPECT_EQ(w.FrOfferta->title(), "Nuova offerta sconto");
    EXPECT_EQ(scopes(), 0);
    EXPECT_EQ(shownLists(), QStringList{}) << "no scope chosen, no list";
    w.selectOption(w.OptOfferta, 1);
    EXPECT_EQ(shownLists(), QStringList{"LstReparti"});
    // Choosing every customer also ticks the whole list. These are the ticks that must be gone
    // after the save.
    w.selectOption(w.OptClienti, 0);
    EXPECT_EQ(ticked(), w.LstClienti->model().count());
    w.TxtDescrizione->setText("Bevande");
    w.selectOption(w.OptTipoOfferta, 0);
    w.TxtSconto->setText("10");
    EditorSite::tick(w.LstReparti->model(), "Bevande");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdRiprova");  // Salvataggio effettuato
        w.cmdSalvaCliente_Click();
    }
    // One row for holder 99999 and none for the ticked customers: "every customer" is stored as a
    // single holder, whereas chosen customers get a copy each.
    EXPECT_EQ(site.rows("ScontiReparto"), QStringList{"99999:Bevande:1"});
    EXPECT_EQ(w.FrOfferta->title(), "Offerta sconto");
    EXPECT_EQ(ticked(), 0);
    EXPECT_EQ(scopes(), 0);
    EXPECT_EQ(shownLists(), QStringList{});
    EXPECT_EQ(skinState(w, 2), 1) << "idle";

    newOffer(w);
    w.cmdAnnulla_Click();
    EXPECT_EQ(w.FrOfferta->title(), "Offerta sconto");
    newOffer(w);
    // The offer is opened while a new one is still being entered, which is the case where the
    // caption "Nuova offerta sconto" could be left behind.
    w.LstOfferte->model().select(1);
    {
        ModalScript script;
        script.expect("frmInfo");
        w.LstOfferte_Click();
    }
    EXPECT_EQ(w.FrOfferta->title(), "Offerta sconto") << "an offer shown is no new offer";
    EXPECT_EQ(shownLists(), QStringList{"LstReparti"});
}

TEST(DiscountEditor, ButtonStatesAndSkinClicks) {
    EditorSite site;
    FrmSconti& w = site.editor();
    // The states come in the order 2, 6, 3, 4. While idle only the first button, "Nuovo", can be
    // used. Starting a new offer turns it off and makes the second, "Annulla", and the last
    // usable; the third stays off until an existing offer is opened.
    const auto states = [&] { return std::vector<int>{skinState(w, 2), skinState(w, 6), skinState(w, 3), skinState(w, 4)}; };
    EXPECT_EQ(states(), (std::vector<int>{1, 2, 2, 2}));
    EXPECT_FALSE(w.FrOfferta->isEnabled());
    {
        ModalScript script;
        script.expect("frmInfo");
        w.ImgSfondo_Click(1);  // "Nuovo"
    }
    EXPECT_EQ(states(), (std::vector<int>{2, 1, 2, 1}));
    EXPECT_TRUE(w.FrOfferta->isEnabled());
    w.ImgSfondo_Click(9);  // no button: nothing
    EXPECT_EQ(states(), (std::vector<int>{2, 1, 2, 1}));
    w.ImgSfondo_Click(5);  // "Annulla"
    EXPECT_EQ(states(), (std::vector<int>{1, 2, 2, 2}));
    EXPECT_FALSE(w.FrRepProd->isEnabled());
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    w.ImgSfondo_Click(0);  // the hidden "Assegna": its handler runs
    // This is the title CmdAssegnaTutti_Click gives with nothing ticked, and not the one of
    // CmdAssegna_Click.
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Nessuna offerta selezionata!");
}

TEST(DiscountEditor, AssignmentsListEachCustomerOfferOnceAndRemoveOnlyThatPair) {
    EditorSite site;
    const qint32 a = site.offer("Offerta A"), b = site.offer("Offerta B");
    // Seven rows lead to three listed assignments. The two of holder 0 are the offer's own and no
    // assignment, the two of customer 7 for offer A fall together into one, and the one for offer
    // 77 is dropped because no such offer exists. What is left is 7 with A, 99999 with A and
    // 123456 with B.
    site.department(0, "Bevande", a);
    site.productRow(0, "PANE", a);
    site.department(7, "Bevande", a);
    site.productRow(7, "PANE", a);   // same offer through both tables: one row
    site.productRow(123456, "PANE", b);
    site.department(99999, "Bevande", a);
    site.department(7, "Bevande", 77);  // an offer no longer listed
    DbPuntoCassa.exec("INSERT INTO ScontoClienti (CodiceCliente, TipoCarta, ImportoSpeso, PuntiAccumulati, ScontoAccumulato) "
                      "VALUES (7, 'Oro', 12.5, 3, 0)");
    // A holder missing its card data is listed all the same, and so are the holders after it.
    DbPuntoCassa.exec("INSERT INTO ScontoClienti (CodiceCliente, TipoCarta, ImportoSpeso, PuntiAccumulati, ScontoAccumulato) "
                      "VALUES (123456, NULL, NULL, NULL, NULL), (7, 'Argento', 1, 0, 0)");
    FrmSconti& w = site.editor();
    const ListModel& l = w.LstOfferteAssegnate->model();
    EXPECT_EQ(EditorSite::texts(l, 1), QStringList({"Rossi Srl", "Offerta valida per tutti", "Verdi Spa"}));
    EXPECT_EQ(EditorSite::texts(l, 2), QStringList({"Offerta A", "Offerta A", "Offerta B"}));
    EXPECT_EQ(w.FrOfferteAssegnate->title(), "Offerte assegnate (3)");
    EXPECT_EQ(w.FrCarteAssegnate->title(), "Carte assegnate (3)");
    // The missing values of Verdi's card read as blank cells. The row stays in its place, and the
    // second card of customer 7 still follows it.
    EXPECT_EQ(EditorSite::texts(w.ListCarteAssegnate->model(), 1), QStringList({"Oro", "", "Argento"}));
    EXPECT_EQ(EditorSite::texts(w.ListCarteAssegnate->model(), 2), QStringList({"12,5", "", "1"}));
    EXPECT_EQ(EditorSite::texts(w.ListCarteAssegnate->model(), 5), QStringList({"", "", ""}));
    w.LstOfferteAssegnate->model().select(2);  // "Offerta valida per tutti"
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.LstOfferteAssegnate_DblClick();
    }
    EXPECT_EQ(site.count("ScontiReparto"), 4);
    // The row is selected again, so that the second double click does not depend on the selection
    // surviving the refusal.
    w.LstOfferteAssegnate->model().select(2);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.LstOfferteAssegnate_DblClick();
    // Of the four department rows only the one of 99999 goes. The rows of 0 and 7 for the same
    // offer stay, and so does the one for offer 77, which the list does not show. The product rows
    // remain three, as none belonged to 99999.
    EXPECT_EQ(site.rows("ScontiReparto"), QStringList({"0:Bevande:1", "7:Bevande:1", "7:Bevande:77"}));
    EXPECT_EQ(site.count("ScontiProdotto"), 3);
    EXPECT_EQ(EditorSite::texts(l, 1), QStringList({"Rossi Srl", "Verdi Spa"}));
}

TEST(DiscountEditor, CardTypesRoundTripThroughTheDetailsFrame) {
    EditorSite site;
    FrmSconti& w = site.editor();
    w.CmdNuovaCarta_Click();
    EXPECT_TRUE(w.CkScontoCarta->isChecked());
    w.TxtDescrizioneCarta->setText("Oro");
    // Text that is no number is taken as 0, and the box is corrected to show it, as the check
    // after the confirmation expects.
    w.TxtImportoScontoCarta->setText("abc");
    w.TxtPunti->setText("1");
    w.TxtImportoSpeso->setText("10,75");
    w.CmdConfermaCarta_Click();
    EXPECT_EQ(w.TxtImportoScontoCarta->text(), "0");
    // Asked through isHidden because the window is never shown here, so isVisible would be false
    // either way.
    EXPECT_FALSE(!w.FrDettagliCarta->isHidden());
    const ListModel& l = w.LstScontiCarta->model();
    ASSERT_EQ(l.count(), 1);
    EXPECT_EQ(l.item(1).cell(3), parolaChiave("Si"));
    EXPECT_EQ(l.item(1).cell(5), "10,75");
    // The amount is written back as read (to the cent) when it is not typed over.
    DbPuntoCassa.exec("UPDATE ScontiCarte SET PuntixTotale = 10.7549, ScontoPercentuale = 0");
    w.CaricaScontiCarte();
    w.LstScontiCarta->model().select(1);
    w.LstScontiCarta_DblClick();
    EXPECT_TRUE(!w.FrDettagliCarta->isHidden());
    EXPECT_FALSE(w.CkScontoCarta->isChecked());
    // The key in this box makes the next confirmation change card 1 instead of adding a card; the
    // single row read back below bears that out.
    EXPECT_EQ(w.TxtIdCarta->text(), "1");
    w.TxtPunti->setText("punti");  // the column cannot hold it: logged, the rest written
    w.TxtDescrizioneCarta->setText("Oro+");
    w.CmdConfermaCarta_Click();
    QSqlQuery q = DbPuntoCassa.query("SELECT TipoCarta, TotalexPunti, PuntixTotale FROM ScontiCarte");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Oro+");
    EXPECT_EQ(q.value(1).toDouble(), 1.0);
    EXPECT_EQ(q.value(2).toDouble(), 10.75);
    EXPECT_FALSE(q.next());
    // A row that went meanwhile: nothing written, the frame stays open.
    w.CaricaScontiCarte();
    w.LstScontiCarta->model().select(1);
    w.LstScontiCarta_DblClick();
    DbPuntoCassa.exec("DELETE FROM ScontiCarte");
    const auto busyDuringThePause = [&w] {
        bool seen = false;
        QTimer::singleShot(0, &w, [&] { seen = !w.CaricamentoInCorso->isHidden(); });
        w.CmdConfermaCarta_Click();
        return seen;
    };
    EXPECT_FALSE(busyDuringThePause());
    // The confirmation does not fall back to an insert when the row it was to change is gone, so
    // the table stays empty. The open frame keeps what was typed.
    EXPECT_EQ(site.count("ScontiCarte"), 0);
    EXPECT_TRUE(!w.FrDettagliCarta->isHidden());
    // A new card type shows the busy panel while the list waits to be read again.
    w.CmdNuovaCarta_Click();
    w.TxtDescrizioneCarta->setText("Argento");
    EXPECT_TRUE(busyDuringThePause());
    EXPECT_EQ(site.count("ScontiCarte"), 1);
    EXPECT_TRUE(w.CaricamentoInCorso->isHidden());
}

// A double click on a row of a list (counted from 1) as the window system delivers it: press,
// release, double click, release.
void doubleClickRow(ListView* v, int row) {
    // Lets pending layout and paint work finish first, since the position of the row is taken from
    // the view's geometry.
    QCoreApplication::processEvents();
    // The call names QTreeView because ListView has a model() of its own, which returns the
    // ListModel. Qt counts rows from 0, so row 1 of the list is index 0 here.
    const QModelIndex index = v->QTreeView::model()->index(row - 1, 0);
    // In a view that is not showing, the row has no usable rectangle and the events would hit
    // nothing. Callers therefore show the window first and, where the list lies on another tab,
    // choose that tab.
    ASSERT_TRUE(v->isVisible() && v->visualRect(index).isValid()) << v->objectName().toStdString();
    const QPoint at = v->visualRect(index).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        // A mouse event carries the button that caused it and the buttons still held down. On a
        // release none is held, hence NoButton there. The events go to the viewport, which is
        // where an item view receives its mouse input, and sendEvent has them handled before it
        // returns.
        QMouseEvent e(type, at, v->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v->viewport(), &e);
    }
}

// A double click on a card type opens it in the details frame as the list shows it: the row that
// is selected, an id that is no number as "0" (a new card type), "%" ticked unless it shows the
// keyword for no; with no row selected nothing changes.
TEST(DiscountEditor, ADoubleClickOpensTheSelectedCardType) {
    EditorSite site;
    FrmSconti& w = site.editor();
    w.Show();
    w.SSTabClienti->setCurrentIndex(1);
    ListModel& m = w.LstScontiCarta->model();
    m.clear();
    const struct {
        const char *id, *name, *discount, *percent, *points, *spent;
    } rows[] = {{"4", "Oro", "5,5", "No", "10", "100,25"}, {"x1", "Argento", "3", "Si", "2", "20"}, {"7", "Bronzo", "1", "?", "", "5"}};
    // The rows are put straight into the model, so that they can hold an id and a "%" mark that
    // are neither a number nor yes or no. "?" is written as it is, while "Si" and "No" go through
    // parolaChiave, because the window compares with the station's own word.
    for (const auto& r : rows) {
        ListItem& it = m.add(r.id);
        it.setSubItems(1, r.name);
        it.setSubItems(2, r.discount);
        it.setSubItems(3, QString(r.percent) == "?" ? QString("?") : parolaChiave(r.percent));
        it.setSubItems(4, r.points);
        it.setSubItems(5, r.spent);
    }
    m.changed();
    // A marker: if the handler filled the frame with nothing selected, this text would be
    // overwritten.
    w.TxtDescrizioneCarta->setText("typed");
    w.LstScontiCarta_DblClick();  // nothing selected
    EXPECT_TRUE(w.FrDettagliCarta->isHidden());
    EXPECT_EQ(w.TxtDescrizioneCarta->text(), "typed");
    const struct {
        int row;
        const char *id, *name, *discount, *points, *spent;
        bool percent;
    } cases[] = {{1, "4", "Oro", "5,5", "10", "100,25", false}, {2, "0", "Argento", "3", "2", "20", true}, {3, "7", "Bronzo", "1", "", "5", true}};
    for (const auto& c : cases) {
        doubleClickRow(w.LstScontiCarta, c.row);
        EXPECT_FALSE(w.FrDettagliCarta->isHidden()) << c.row;
        EXPECT_EQ(w.TxtIdCarta->text(), c.id) << c.row;
        EXPECT_EQ(w.TxtDescrizioneCarta->text(), c.name) << c.row;
        EXPECT_EQ(w.TxtImportoScontoCarta->text(), c.discount) << c.row;
        EXPECT_EQ(w.TxtPunti->text(), c.points) << c.row;
        EXPECT_EQ(w.TxtImportoSpeso->text(), c.spent) << c.row;
        EXPECT_EQ(w.CkScontoCarta->isChecked(), c.percent) << c.row;
    }
}

// A double click on a row of the offer's product or department list takes that row off the list
// only; with no row selected it does nothing; no table changes.
TEST(DiscountEditor, ADoubleClickTakesARowOffAnOfferList) {
    EditorSite site;
    FrmSconti& w = site.editor();
    w.Show();
    const qint64 products = site.count("ScontiProdotto"), departments = site.count("ScontiReparto");
    for (ListView* v : {w.LstScontiProdotto, w.LstScontoRep}) {
        ListModel& m = v->model();
        m.clear();
        for (const char* id : {"1", "2", "3"}) m.add(id);
        m.changed();
        // Called directly, as a real double click would select the row it hits and there would be
        // no case without a selection.
        if (v == w.LstScontiProdotto) w.LstScontiProdotto_DblClick();  // nothing selected
        else w.LstScontoRep_DblClick();
        EXPECT_EQ(m.count(), 3);
        m.select(2);
        doubleClickRow(v, 2);
        EXPECT_EQ(EditorSite::texts(m), QStringList({"1", "3"})) << v->objectName().toStdString();
    }
    EXPECT_EQ(site.count("ScontiProdotto"), products);
    EXPECT_EQ(site.count("ScontiReparto"), departments);
}

TEST(DiscountEditor, InformationRecordsNeedACustomerCode) {
    EditorSite site;
    FrmSconti& w = site.editor();
    w.CmdNewNoteCli_Click();
    w.TxtDescrizioneTipo->setText("Taglia");
    // Without a customer code the handler returns early: no row is written, no box is emptied and
    // no message is expected.
    w.CmdConfermaTipo_Click();  // no code: nothing at all
    EXPECT_EQ(site.count("ScontiInfoCliente"), 0);
    EXPECT_EQ(w.TxtDescrizioneTipo->text(), "Taglia");
    w.TxtCodiceCliente->setText("7");
    w.TxtTipo[0]->setText("M");
    w.CmdConfermaTipo_Click();
    // The description has to be typed again because a successful save empties it. The code is not
    // typed again, yet the second save works, so that box keeps its 7. The second row has no "M",
    // which shows that the type boxes are emptied too.
    w.TxtDescrizioneTipo->setText("Taglia");
    w.CmdConfermaTipo_Click();
    EXPECT_EQ(site.count("ScontiInfoCliente"), 2);
    EXPECT_EQ(EditorSite::texts(w.ListTipoCli->model()), QStringList({"Taglia", "Taglia"}));
    EXPECT_EQ(EditorSite::texts(w.ListTipoCli->model(), 1), QStringList({"M", ""}));
}

TEST(CardPrinting, CustomerCardsAndStockLabels) {
    EditorSite site;
    // A card number is 987 followed by the customer's code, filled with zeros to five digits: 7
    // becomes 987 and 00007. A longer code is not cut, so 123456 stays whole.
    EXPECT_EQ(cardCode(7), "98700007");
    EXPECT_EQ(cardCode(123456), "987123456");
    struct Stock : StockWindow {
        ListModel list;
        const ListModel& ListMagazzino() override { return list; }
    } stock;
    // The stock list carries the barcode in column 1. MANCA belongs to no product in memory and is
    // left out of the label list, while the other two keep the stock list's order.
    for (const char* barcode : {"VINO", "MANCA", "PANE"}) stock.list.add("1").setSubItems(1, barcode);
    labelServices().stock = &stock;
    FrmStampaTessere& w = form<FrmStampaTessere>();
    EXPECT_EQ(EditorSite::texts(w.LstClienti->model()), QStringList({"98700007", "98700008", "987123456"}));
    EXPECT_EQ(EditorSite::texts(w.ListaMagazzino->model()), QStringList({"VINO", "PANE"}));
    EXPECT_EQ(EditorSite::texts(w.ListaMagazzino->model(), 2), QStringList({"7,9", "1,2"}));
    // Only the current tab's list counts: products ticked, customers shown, none ticked.
    w.ListaMagazzino->model().item(1).Checked = true;
    w.SSTab1->setCurrentIndex(1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        w.CmdStampa_Click();
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Lista vuota...");
    }
    // With a ticked customer the label-sheet window gets the sheet and the list.
    struct Sheet : LabelSheetWindow {
        QStringList calls;
        void setSheet(const QString& v, const QString& o, const QString& t) override { calls << v + "x" + o + " " + t; }
        void showModal() override { calls << "show"; }
    } sheet;
    // labelSheetWindow() gives access to the installed pointer itself. The old one is kept and put
    // back right after the print, since the sheet here is a local object that ends with the test.
    LabelSheetWindow* installed = labelSheetWindow();
    labelSheetWindow() = &sheet;
    w.LstClienti->model().item(2).Checked = true;
    w.TxtNumEti_Ver->setText("8");
    w.CmdStampa_Click();
    labelSheetWindow() = installed;
    // The 8 is the number typed above, the 2 is what the window holds for the other direction, and
    // "Clienti" comes from the current tab. The sheet is set before the window is shown.
    EXPECT_EQ(sheet.calls, QStringList({"8x2 Clienti", "show"}));
}

// Each tab's search box keeps only what was typed through its keys: text pasted in, or put there
// by another window, is gone at once; typed keys narrow the list.
TEST(CardPrinting, SearchBoxesKeepOnlyTypedText) {
    EditorSite site;
    struct Stock : StockWindow {
        ListModel list;
        const ListModel& ListMagazzino() override { return list; }
    } stock;
    for (const char* barcode : {"VINO", "PANE"}) stock.list.add("1").setSubItems(1, barcode);
    labelServices().stock = &stock;
    FrmStampaTessere& w = form<FrmStampaTessere>();
    for (int p = 1; p <= 2; ++p) {
        QLineEdit* box = w.TextCerca[size_t(p)];
        box->setText("abc");
        EXPECT_EQ(box->text(), "") << p;
        // insert() is tried as well as setText() because it adds text at the cursor as a paste
        // does, without key presses.
        box->insert("pasted");
        EXPECT_EQ(box->text(), "") << p;
    }
    // The first field of the choice is the card number. Typing 123 then leaves 987123456, since
    // neither 98700007 nor 98700008 contains it.
    w.CmbCampiRicerca[2]->setCurrentIndex(0);
    QTest::keyClicks(w.TextCerca[2], "123");
    EXPECT_EQ(w.TextCerca[2]->text(), "123");
    EXPECT_EQ(EditorSite::texts(w.LstClienti->model()), QStringList({"987123456"}));
    // Takes out the pointer to the local stock object before that object is destroyed.
    resetLabelServices();
}

// With the program's stock window (loaded hidden) the products' list takes its items in the stock
// list's order, those with a product in memory, as the stock list's own rows give them; the stock
// list makes none of the rows it makes when shown beyond the first screen.
TEST(CardPrinting, StockLabelsFromTheProgramsStockWindow) {
    EditorSite site;
    // Removes any stock window installed by another test, so that the labels are read from the
    // program's own Magazzino.
    resetLabelServices();
    DbBar.exec("DELETE FROM Magazzino");
    DbBar.exec("DELETE FROM Prodotti");
    // Writes 600 numbered articles in one statement. The descriptions repeat after 70, so the
    // order of the list differs from the order of the inserts.
    DbBar.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 600) "
               "INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità, UnitaMisura, IdMagazzino) "
               "SELECT 'B' || k, k, 'ART ' || (k % 70), 1, 'Pz', 0 FROM n");
    DbBar.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 600) "
               "INSERT INTO Prodotti (BarCodeField, CodReparto, Prezzo1) SELECT 'B' || k, 1, 2 FROM n");
    // Leaves out every ninth article, which gives 66 stock rows without a product in memory. The
    // price k / 10 differs from row to row, so a price shown beside the wrong barcode would be
    // noticed.
    for (int k = 1; k <= 600; ++k)
        if (k % 9 != 0) EditorSite::product(qPrintable("B" + QString::number(k)), qPrintable("Art " + QString::number(k)), k / 10.0, "Alimentari");
    FrmStampaTessere& w = form<FrmStampaTessere>();
    ListModel& stock = Magazzino::instance().ListMagazzino->model();
    ASSERT_EQ(stock.count(), 600);
    // Has to be checked before the loop below, because going through the items makes the rows.
    // Until then the label window must have read the barcodes without making more than one block.
    EXPECT_LE(stock.rowsMade(), ListModel::kOnDemandBlock);
    QStringList expected, prices;
    for (const ListItem& row : stock.items()) {
        QString barcode = row.SubItems(1);
        const int at = cercacampoprodotti(barcode, 0);
        // A position of 0 or less means the barcode was not found; the products in memory start at
        // 1 here.
        if (at <= 0) continue;
        expected << barcode;
        prices << amountRegionalText(ProdottiRam()[at].Prezzo1);
    }
    EXPECT_EQ(expected.size(), 600 - 66);
    EXPECT_EQ(EditorSite::texts(w.ListaMagazzino->model()), expected);
    EXPECT_EQ(EditorSite::texts(w.ListaMagazzino->model(), 2), prices);
}

// The stock window's barcodes are its list's, in its order, also once its rows are made and sorted.
TEST(CardPrinting, StockWindowBarcodesFollowItsList) {
    EditorSite site;
    DbBar.exec("DELETE FROM Magazzino");
    DbBar.exec("DELETE FROM Prodotti");
    DbBar.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 300) "
               "INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità, UnitaMisura, IdMagazzino) "
               "SELECT 'B' || k, k, 'ART ' || (k % 40), 1, 'Pz', 0 FROM n");
    DbBar.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 300) "
               "INSERT INTO Prodotti (BarCodeField, CodReparto, Prezzo1) SELECT 'B' || k, 1, 2 FROM n");
    Magazzino& m = Magazzino::instance();
    ListModel& list = m.ListMagazzino->model();
    // Taken before anything reads the rows, whereas texts() on the next line goes through the
    // items. The comparison thus sets the barcodes given without rows against those of the
    // finished rows.
    const QStringList listed = m.listedBarcodes();
    EXPECT_EQ(listed, EditorSite::texts(list, 1));
    list.SortKey = 1;
    list.SortDescending = true;
    list.sort();
    // Makes sure that the sort really changed the order. Otherwise the next line could pass on a
    // list that had been remembered from before.
    EXPECT_NE(m.listedBarcodes(), listed);
    EXPECT_EQ(m.listedBarcodes(), EditorSite::texts(list, 1));
}

// The customers window's "Stampa Tessere" just shows the window; the stock window's "Etichette"
// writes "Magazzino" into its hidden caller box first.
TEST(CardPrinting, OpenedFromTheCustomersAndTheStockWindow) {
    EditorSite site;
    QStringList callers;
    ModalScript script;
    for (int i = 0; i < 2; ++i)
        script.expect("FrmStampaTessere").then([&](Form& f) {
            // The box is read while the window is still up, and Unload then lets the opener
            // return. "Text1" is what the box holds when the opener writes nothing, so the
            // customers window has to leave it alone.
            callers << static_cast<FrmStampaTessere&>(f).TxtFormCall->text();
            f.Unload();
        });
    form<frmClienti>().CmdStampaTessere->click();
    warehouseNeighbours().stockLabels();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(callers, QStringList({"Text1", "Magazzino"}));
}

TEST(CardPrinting, ChosenNarrowColumnWidensAndWidthsAreKept) {
    EditorSite site;
    FrmStampaTessere& w = form<FrmStampaTessere>();
    ListModel& l = w.LstClienti->model();
    // One width is too narrow to read and the other is ample. Choosing column 3 as the search
    // field widens it from 90 to 1500, while column 4 keeps its 800.
    l.column(3).Width = 90;
    l.column(4).Width = 800;
    for (int col : {3, 4}) {
        w.CmbCampiRicerca[2]->setCurrentIndex(col - 1);
        w.CmbCampiRicerca_Click(2);
    }
    EXPECT_EQ(l.column(3).Width, 1500);
    EXPECT_EQ(l.column(4).Width, 800);
    // "Seleziona Tutti" with the first row ticked unticks every row.
    l.item(1).Checked = true;
    // The first row decides the direction for the whole list: ticked, it makes the button untick,
    // although the other rows were not ticked.
    w.CmdSelTutti_Click(2);
    for (const ListItem& it : l.items()) EXPECT_FALSE(it.Checked);
    w.CmdClose_Click();
    // The window is asked for again after being closed, and the width set before the close must be
    // there. The label count shows its starting value of 12.
    FrmStampaTessere& again = form<FrmStampaTessere>();
    EXPECT_EQ(again.LstClienti->model().column(4).Width, 800);
    EXPECT_EQ(again.TxtNumEti_Ver->text(), "12");
}

}  // namespace

// Every department of the table is offered in the table's order, the discount department that
// opens the table aside; a note read that fails is logged with the step number.
TEST(DiscountEditor, DepartmentsListedAsTheTableHoldsThem) {
    EditorSite site;
    auto& reparti = RepartiRam();
    // The closing blank record has to come off before more are added and goes back on at the end,
    // because the picker leaves out whichever record is last. The table then reads Sconto,
    // Alimentari, Bevande, blank, Sconto, blank.
    reparti.pop_back();  // the blank spare
    RecordRepartoRam blank;
    blank.Cod = 3;
    reparti.push_back(blank);
    RecordRepartoRam late;
    late.Cod = 0;
    late.Descrizione = "Sconto";
    reparti.push_back(late);
    reparti.emplace_back();
    FrmSconti& w = site.editor();
    // Only the two ends are missing. The blank record with code 3 and the second "Sconto" are
    // listed, so the picker goes by position and looks at neither name nor code.
    EXPECT_EQ(EditorSite::texts(w.LstReparti->model()), QStringList({"Alimentari", "Bevande", "", "Sconto"}));
    // Without its table the read in CaricaTipo fails. The list must then be empty and the failure
    // must reach the log, with no exception leaving the call.
    DbPuntoCassa.exec("DROP TABLE ScontiInfoCliente");
    cashDeskState().PassoTraccia = 7;
    w.CaricaTipo(7);
    EXPECT_EQ(w.ListTipoCli->model().count(), 0);
    EXPECT_TRUE(site.errorLog().contains("CaricaTipo 7")) << site.errorLog().toStdString();
}
