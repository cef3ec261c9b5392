// The customer account till CassaCliente: clearing, leaving, the customer choice, lines by
// barcode and by the picker, totals, deposits, the consumption carried and settled, the room and
// its guests, and the genre pages.
#include "cashdesk/customeraccount/accountcharges.h"
#include "cashdesk/customeraccount/accountlines.h"
#include "cashdesk/customeraccount/accountsearch.h"
#include "cashdesk/customeraccount/cassacliente.h"
#include "core/base/saleline.h"
#include "core/base/wincolor.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/modalhost.h"
#include "core/forms/skinelements.h"
#include "core/forms/twips.h"
#include "core/settings/interfacesettings.h"
#include "hotel/bill/roombilllists.h"
#include "hotel/charges.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "platform/wordprocessor.h"
#include "service/wordletters.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include "core/base/inifiles.h"
#include "core/lists/listcolumns.h"
#include <gtest/gtest.h>

using platform::Currency;
namespace col = accountline;
namespace cons = accountline::consumption;

namespace {

struct AccountSite : UiFixture {
    explicit AccountSite(bool master = true) : UiFixture(options(master)) {
        parolechiavetradotte();
        RepartiRam().clear();
        for (auto [cod, name, iva] : {std::tuple{1, "Bar", 22}, {2, "Libri", 4}, {3, "Esente", 99}}) {
            RecordRepartoRam d;
            d.Cod = static_cast<qint16>(cod);
            d.Descrizione = name;
            d.Iva = static_cast<qint16>(iva);
            RepartiRam().push_back(d);
        }
        RepartiRam().push_back({});
        AliquoteRam().clear();
        for (auto [rate, name] : {std::pair{22, "Iva 22%"}, {4, "Iva 4%"}}) {
            RecordAliquotaRam a;
            a.AliquotaIVA = static_cast<qint16>(rate);
            a.Descrizione = name;
            AliquoteRam().push_back(a);
        }
        AliquoteRam().push_back({});
        product(1, "8001", "Caffe", 1, 1.2);
        product(2, "8002", "Giornale", 2, 1.5);
        product(3, "8003", "Giornale", 1, 9);  // a second product of the same description
        CaricaClientiRAM();
        for (auto [code, name, cf, surname] : {std::tuple{5, "Rossi Mario", "RSSMRA", "Rossi"}, {6, "Bianchi Anna", "BNCNNA", "Bianchi"},
                                               {7, "Rossi Bis", "RSSMRA", "Rossi"}}) {
            RecordClienteRam r;
            r.Codice = r.CodiceCliente = code;
            r.Ragione_Sociale = name;
            r.Cod_Fisc = cf;
            r.Cognome = surname;
            if (code == 6) r.IndirizzoMail = "anna@example.org";
            else r.Telefono = "0123";
            appendCustomer(r);
        }
        CustomerAccountServices& s = customerAccountServices();
        s.CaricaConsumi = [this](CassaCliente&) { ++consumptionLoads; };
        s.CaricaGeneri = [this](CassaCliente& w, qint16 page) { drawGenres(w, page); };
        s.CaricaSchede = [](CassaCliente&, const QString&) {};
        s.quitProgram = [this](bool ask) { quits << (ask ? "ask" : "now"); };
    }
    ~AccountSite() {
        unloadAllForms();
        UiFixture::flushDeletes();
    }
    static Options options(bool master) {
        Options o;
        o.master = master;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    void product(qint32 cod, const QString& barcode, const QString& name, qint16 dep, double price) {
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Prezzo1) VALUES (?, ?, ?, ?, ?)",
                   {cod, barcode + "  ", name, dep, price});
        DbBar.exec("INSERT INTO Magazzino (BarCode, Fornitore) VALUES (?, 'Forn')", {" " + barcode});
        RecordProdottoRam r;
        r.Cod = cod;
        r.BarCode = barcode;
        r.Descrizione = name;
        r.CodReparto = dep;
        r.NomeReparto = dep == 1 ? "Bar" : "Libri";
        r.Prezzo1 = platform::Currency::fromDouble(price);
        r.Fornitore = "Forn";
        ProdottiRam().append(r);
    }
    // The genre keys of a page as the account lays them out: six positions a page, a name with
    // "Reparto" (capital R) keeps its position without a key.
    void drawGenres(CassaCliente& w, qint16 page) {
        for (int i = 0; i <= 5; ++i) w.cmdGenere[i]->hide();
        int key = 0;
        for (int pos = 0; pos < genres.size(); ++pos)
            if (pos >= (page - 1) * 6 && pos <= (page - 1) * 6 + 5 && !genres[pos].contains("Reparto")) {
                w.cmdGenere[key]->setText(genres[pos]);
                w.cmdGenere[key++]->show();
            }
        NumeroGeneri() = static_cast<qint16>(genres.size());
        drawnPages << page;
    }
    CassaCliente& window() { return form<CassaCliente>(); }

    int consumptionLoads = 0;
    QStringList genres, quits;
    QList<int> drawnPages;
};

ListItem& consumption(ListModel& list, const QString& qty, const QString& name, const QString& total, const QString& idMov,
                      const QString& idMovScheda) {
    ListItem& c = list.add("15/01/2026");
    c.setCell(cons::Qta, qty);
    c.setCell(cons::Descrizione, name);
    c.setCell(cons::Totale, total);
    c.setCell(cons::IdMov, idMov);
    c.setCell(cons::IdMovScheda, idMovScheda);
    setLineFigures(c, FormattaNumero(qty, false), std::nullopt, amountFromText(total));  // as the list of charges holds it
    return c;
}

void scan(CassaCliente& w, const QString& code) {
    for (QChar c : code) w.TxtCodiceBarre_KeyPress(c.unicode());
    w.TxtCodiceBarre_KeyPress(13);
}

}  // namespace

TEST(CustomerAccount, ClearingModesKeepOrDropTheCustomer) {
    AccountSite site;
    CassaCliente& w = site.window();
    for (int mode : {0, 1}) {
        w.CmbClienti->setEditText("Rossi Mario");
        w.TxtCodCliente = "5";
        w.TxtCodPrenotazione = "40";
        setLineFigures(w.Lines->model().add("Bar"), 1.0, std::nullopt, Currency::fromText("3"));
        w.txtAcconto->setText("1");
        w.TxtEmissioneFattura = "1";
        w.PulisciCampi(static_cast<qint16>(mode));
        EXPECT_EQ(w.Lines->model().count(), 0) << mode;
        EXPECT_EQ(w.txtAcconto->text(), "") << mode;
        EXPECT_EQ(w.TxtEmissioneFattura, "0") << mode;
        EXPECT_EQ(w.lblTotaleConto->text(), "") << mode;
        EXPECT_EQ(w.CmbClienti->currentText(), mode == 0 ? " " : "Rossi Mario");
        EXPECT_EQ(w.TxtCodCliente, mode == 0 ? "0" : "5");
        EXPECT_EQ(w.TxtCodPrenotazione, mode == 0 ? "0" : "40");
    }
}

// The four quick-search panels as the window loads them: their caption, the columns each offers and the one it
// starts on.
TEST(CustomerAccount, QuickSearchPanelsOfferTheirColumns) {
    AccountSite site;
    CassaCliente& w = site.window();
    const struct {
        int offered;
        const char* start;
    } panels[] = {{4, "Cliente"}, {12, "Descrizione"}, {7, "Descrizione"}, {7, "Ora"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.CmbCampiRicerca[i]->count(), panels[i].offered) << i;
        EXPECT_EQ(w.CmbCampiRicerca[i]->currentText(), panels[i].start) << i;
        // Each panel is captioned over its column choice and search box, as the load words it.
        EXPECT_EQ(w.FrRicercaVeloce[i]->title(), "Seleziona Colonna  Inserisci Ricerca") << i;
        EXPECT_GE(w.CmbCampiRicerca[i]->y(), 16) << i;
    }
    EXPECT_EQ(w.CmbCampiRicerca[2]->itemText(6), "IdMovScheda");
    // The change panel is drawn on the framed background.
    const auto* frame = w.FrCliente[0]->findChild<SkinImage*>("ImgFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isHidden());
    EXPECT_TRUE(frame->hasPicture());
    EXPECT_EQ(twipsGeometry(frame).top, 180);
    EXPECT_EQ(twipsGeometry(frame).width, twipsGeometry(w.FrCliente[0]).width - 80);
}

// A quick-search box keeps text only while a search is typed: text put in it otherwise goes, also
// while the box has the keyboard; typed keys stay as the search's text.
TEST(CustomerAccount, AQuickSearchBoxHoldsOnlyTheSearchBeingTyped) {
    AccountSite site;
    CassaCliente& w = site.window();
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QLineEdit* box = w.TextCerca[1];
    box->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    ASSERT_TRUE(w.ListProdotti->model().search.TestoCerca.isEmpty());
    box->insert("x");  // text put in the box with no search typed
    EXPECT_EQ(box->text(), "");
    QTest::keyClicks(box, "ab");
    EXPECT_EQ(box->text(), "ab") << "typed: the search holds it";
    EXPECT_EQ(w.ListProdotti->model().search.TestoCerca, "ab");
    w.Hide();
}

// The "Ricerca" tab: the search frame holding the page, the frame of the search fields inside it
// with their captions, in the station's own frame and title colours.
TEST(CustomerAccount, CardSearchFramesInTheStationsColours) {
    AccountSite site;
    InterfaceSettings& ui = interfaceSettings();
    ui.Sfondo2 = static_cast<qint32>(RGB(10, 20, 30));
    ui.ListTitleColor2 = static_cast<qint32>(RGB(200, 100, 50));
    CassaCliente& w = site.window();
    QWidget* page = w.SSTab1->widget(1);
    ASSERT_TRUE(w.FrCliente.exists(4));
    QGroupBox* search = w.FrCliente[4];
    EXPECT_EQ(search->title(), "Ricerca dentro le Schede Clienti");
    EXPECT_EQ(search->parentWidget(), page);
    for (QWidget* c : std::initializer_list<QWidget*>{w.ListaSkRicerca, w.CmdCerca, w.CmdClearRicerca, w.CmdCopiaCommissione,
                                                      w.lblIndicazioni[7], w.ProgressBar1})
        EXPECT_TRUE(search->isAncestorOf(c)) << c->objectName().toStdString();
    auto* fields = search->findChild<QGroupBox*>("FrameRicerca");
    ASSERT_NE(fields, nullptr);
    for (QWidget* c : std::initializer_list<QWidget*>{w.MaskDal, w.MaskAl, w.Descrizione, w.TxtMatricolaRicerca})
        EXPECT_EQ(c->parentWidget(), fields) << c->objectName().toStdString();
    const char* captions[] = {"Dal", "Al", "Prodotto", "Matricola"};
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(w.Label1.exists(i)) << i;
        EXPECT_EQ(w.Label1[i]->text(), captions[i - 1]);
        EXPECT_EQ(w.Label1[i]->parentWidget(), fields) << i;
        EXPECT_EQ(foreColor(w.Label1[i]), RGB(200, 100, 50)) << i;
    }
    for (QWidget* f : std::initializer_list<QWidget*>{search, fields, w.FrCliente[2], w.FrCliente[3], w.FrProdVend}) {
        EXPECT_EQ(backColor(f), RGB(10, 20, 30)) << f->objectName().toStdString();
        EXPECT_EQ(foreColor(f), RGB(200, 100, 50)) << f->objectName().toStdString();
    }
}

TEST(CustomerAccount, BookingPartDecidesRoomAndStorico) {
    for (bool booking : {true, false}) {
        AccountSite site;
        station().bookingPart = booking;
        // The box offers the rooms in house, those a consumption can be charged to: room 12 has
        // its guest in, room 16 its guest leaving today; room 14 has no stay and room 18 a stay
        // booked for today and not checked in (it was offered, and the charge was not done).
        const QDate today = platform::now().date();
        dbPrenotazioni.exec("INSERT INTO Servizi (NumAppartamento, NomeServizio, Ordinale) VALUES (12, 'Camera 12', 1), (14, 'Camera 14', 2), "
                            "(16, 'Camera 16', 3), (18, 'Camera 18', 4)");
        dbPrenotazioni.exec("INSERT INTO Stanze (IdStanza) VALUES (12), (14), (16), (18)");
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (IdScheda, IdStato, CodPrenotazione, DataInizioPeriodo, DataFinePeriodo, FlagCheckIn) "
                            "VALUES (7, 12, 40, ?, ?, 1), (8, 16, 41, ?, ?, 1), (9, 18, 42, ?, ?, 0)",
                            {today.addDays(-1), today.addDays(2), today.addDays(-2), today, today, today.addDays(2)});
        CaricaStanzeRAM();
        CassaCliente& w = site.window();
        w.Show();
        if (booking) {
            EXPECT_GE(w.CbRoomLabel->findText("Camera 12"), 1);
            EXPECT_GE(w.CbRoomLabel->findText("Camera 16"), 1) << "the guest leaving today is still in the room";
            EXPECT_EQ(w.CbRoomLabel->findText("Camera 14"), -1);
            EXPECT_EQ(w.CbRoomLabel->findText("Camera 18"), -1) << "booked, not in house";
        }
        EXPECT_EQ(w.CbRoomLabel->isVisible(), booking);
        EXPECT_EQ(w.LblDatiCliente[14]->isVisible(), booking);
        EXPECT_EQ(w.SSTab3->isTabEnabled(0), !booking);
        EXPECT_EQ(w.CkConsumiCamera->isVisible(), booking);
        w.Hide();
    }
}

TEST(CustomerAccount, LeavingOffTheMasterEndsTheProgram) {
    {
        AccountSite site(false);
        CassaCliente& w = site.window();
        w.Show();
        w.close();  // the close box: no question
        w.CmdEsci_Click();
        EXPECT_EQ(site.quits, QStringList({"now", "ask"}));
    }
    AccountSite site;
    site.window().CmdEsci_Click();
    EXPECT_TRUE(site.quits.isEmpty());
    EXPECT_FALSE(isFormLoaded("CassaCliente"));
}

TEST(CustomerAccount, CustomerChoice) {
    AccountSite site;
    CassaCliente& w = site.window();
    w.ElencaClienti();
    ASSERT_GE(w.CmbClienti->count(), 4);
    EXPECT_EQ(w.CmbClienti->itemText(0), " ");

    // The blank first item finds nobody: the notice, then the register with the blank name.
    ModalScript script;
    script.expect("frmInfo");
    script.expect("frmClienti").then([](Form& f) { f.Hide(); });
    w.CmbClienti->setEditText(" ");
    w.CmbClienti_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w.TxtCodCliente, "0");
    // A typed name nobody has: the register offers it as the new customer's company name.
    {
        ModalScript unknown;
        unknown.expect("frmInfo");
        QString offered;
        unknown.expect("frmClienti").then([&](Form& f) {
            if (auto* name = qobject_cast<QComboBox*>(ModalScript::find(f, "txtRagioneSociale"))) offered = name->currentText();
            f.Hide();
        });
        w.CmbClienti->setEditText("Verdi Nuovo");
        w.CmbClienti_Click();
        EXPECT_EQ(unknown.pending(), 0);
        EXPECT_EQ(offered, "Verdi Nuovo");
    }

    // A card code with leading zeros.
    w.CmbClienti->setEditText("987000006");
    w.CmbClienti_KeyPress(13);
    EXPECT_EQ(w.TxtCodCliente, "6");
    EXPECT_EQ(w.CmbClienti->currentText(), "Bianchi Anna");
    EXPECT_EQ(w.LblDatiCliente[23]->text(), "     Mail: anna@example.org");
    for (const char* other : {"123000006", "987abc"}) {
        w.CmbClienti->setEditText(other);
        w.CmbClienti_KeyPress(13);
        EXPECT_EQ(w.TxtCodCliente, "6") << other;
    }
    // The first of two customers with the same tax code or surname.
    w.CmbCF->setEditText("RSSMRA");
    w.CmbCF_Click();
    EXPECT_EQ(w.TxtCodCliente, "5");
    EXPECT_EQ(w.LblDatiCliente[23]->text(), "Tel.: 0123");
    w.CmbClienti->setEditText("Bianchi Anna");
    w.CmbClienti_Click();
    const int loads = site.consumptionLoads;
    w.CmbCognome->setEditText("Rossi");
    w.CmbCognome_Click();
    EXPECT_EQ(w.TxtCodCliente, "5");
    w.CmbCognome->setEditText("Nessuno");
    w.CmbCognome_Click();
    EXPECT_GT(site.consumptionLoads, loads + 1);  // a surname of nobody still reloads

    // Enter typed in the name box reads the card code, as a barcode reader sends it.
    w.CmbClienti->setEditText("987000006");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(w.CmbClienti->lineEdit(), &enter);
    EXPECT_EQ(w.TxtCodCliente, "6");
}

// "Cliente esterno" names the walk-in customer (code 0 while the register has no such row) and
// zeroes the room, booking and card; the tax code shown stays; the consumption reloads only when
// the room box was ticked. The register key opens the register and refills the combos after it.
TEST(CustomerAccount, WalkInCustomerAndTheRegister) {
    AccountSite site;
    CassaCliente& w = site.window();
    w.ElencaClienti();
    w.CmbClienti->setEditText("Bianchi Anna");
    w.CmbClienti_Click();
    ASSERT_EQ(w.TxtCodCliente, "6");
    w.TxtNumStanza = w.TxtCodPrenotazione = w.TxtCodiceScheda = "12";
    for (const bool ticked : {true, false}) {
        w.CkConsumiCamera->setChecked(ticked);
        const int loads = site.consumptionLoads;
        w.CmdClienteEsterno_Click();
        EXPECT_EQ(w.CmbClienti->currentText(), "Cliente esterno");
        EXPECT_EQ(w.TxtCodCliente, "0");
        EXPECT_EQ(QStringList({w.TxtNumStanza, w.TxtCodPrenotazione, w.TxtCodiceScheda}), QStringList({"0", "0", "0"}));
        EXPECT_FALSE(w.CkConsumiCamera->isChecked());
        EXPECT_EQ(w.CmbCF->currentText(), "BNCNNA");
        EXPECT_EQ(site.consumptionLoads - loads, ticked ? 1 : 0) << ticked;
    }
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (40, 'Cliente esterno')");
    w.CmdClienteEsterno_Click();
    EXPECT_EQ(w.TxtCodCliente, "40");

    // The register empties its first search box as it becomes active: it opens on the whole list.
    w.CmbClienti->setEditText("Verdi");
    ModalScript script;
    script.expect("frmClienti").then([](Form& f) { f.Hide(); });
    w.CmdCli_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_GE(w.CmbClienti->count(), 4);  // refilled
    EXPECT_TRUE(w.CaricamentoInCorso->isHidden());
}

TEST(CustomerAccount, BarcodeLines) {
    AccountSite site;
    CassaCliente& w = site.window();
    ListModel& m = w.Lines->model();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // Prodotto non trovato!
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    scan(w, "08001");          // not 13 characters: looked up as typed
    scan(w, "0000000008001");  // 13 characters with a leading 0: "000000008001", not stored
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(m.count(), 0);
    EXPECT_EQ(w.TxtCodiceBarre->text(), "");

    DbBar.exec("UPDATE Prodotti SET BarCodeField = '123456789012' WHERE Cod = 1");
    DbBar.exec("UPDATE Magazzino SET BarCode = '123456789012' WHERE BarCode = ' 8001'");
    scan(w, "0123456789012");
    scan(w, "0123456789012");
    ASSERT_EQ(m.count(), 1);
    EXPECT_EQ(m.item(1).cell(col::Qta), "2");
    EXPECT_EQ(m.item(1).cell(col::Totale), "2,40");
    EXPECT_EQ(m.item(1).cell(col::Reparto), "Bar");
    EXPECT_EQ(m.item(1).cell(col::Fornitore), "Forn");
    EXPECT_EQ(w.lblTotaleConto->text(), "2,40");
    EXPECT_EQ(w.TxtCodiceBarre->text(), "");

    // A line with a serial number is never merged.
    m.item(1).setCell(col::Matricola, "SN1");
    scan(w, "123456789012");
    EXPECT_EQ(m.count(), 2);

    // An invoiced card keeps its lines; a confirmed removal keeps a copy for the save.
    m.select(1);
    w.TxtEmissioneFattura = "1";
    ModalScript invoiced;
    invoiced.expect("FrmNewMsgBox").click("CmdRiprova");
    w.CmdEliminaVoce_Click();
    EXPECT_EQ(m.count(), 2);
    w.TxtEmissioneFattura = "0";
    ModalScript cancel;
    cancel.expect("FrmNewMsgBox").click("cmdAnnulla");
    w.CmdEliminaVoce_Click();
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(w.ListEliminati.count(), 0);
    ModalScript confirm;
    confirm.expect("FrmNewMsgBox").click("CmdOk");
    w.ListProdotti->model().column(1).Width = 1777;
    w.CmdEliminaVoce_Click();
    EXPECT_EQ(m.count(), 1);
    // The product list's widths are kept where the window reads them, not in the supplier order
    // window's list of the same name.
    EXPECT_EQ(LeggiIni(listeIniPath(), "ListaProdottiClienteVend", "Campo1", "?"), "1777");
    EXPECT_EQ(LeggiIni(listeIniPath(), "ListProdotti", "Campo1", "?"), "?");
    ASSERT_EQ(w.ListEliminati.count(), 1);
    EXPECT_EQ(w.ListEliminati.item(1).cell(col::Matricola), "SN1");
    EXPECT_EQ(w.lblTotaleConto->text(), "1,20");

    // "Pulisci" empties the list and leaves the totals shown.
    w.CmdClearLstVendita_Click();
    EXPECT_EQ(m.count(), 0);
    EXPECT_EQ(w.lblTotaleConto->text(), "1,20");

    // A sale article without a stock item is never charged.
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Prezzo1) VALUES (9, '9009', 'Solo', 1, 1)");
    ModalScript noStock;
    noStock.expect("FrmNewMsgBox").click("CmdRiprova");
    scan(w, "9009");
    EXPECT_EQ(noStock.pending(), 0);
    EXPECT_EQ(noStock.shown()[0].texts["LblTitolo"], "Prodotto non trovato!");
    EXPECT_EQ(m.count(), 0);
    EXPECT_EQ(w.TxtCodiceBarre->text(), "");
}

TEST(CustomerAccount, Totals) {
    AccountSite site;
    CassaCliente& w = site.window();
    ListModel& m = w.Lines->model();
    struct Case {
        std::vector<std::pair<QString, QString>> lines;  // department, total
        QString discount, total, toPay;
        std::vector<std::pair<QString, QString>> vat;
    };
    const std::vector<Case> cases = {
        {{}, "", "0", "0", {}},
        {{}, "5", "0", "-5,00", {}},
        // The prices hold their VAT: the VAT shown is the VAT they contain, to the cent, as the
        // invoice of the same lines holds it (it was added on top: 2,2 and 0,2; 0,814).
        {{{"Bar", "10,00"}, {"Libri", "5,00"}}, "abc", "15,00", "15,00", {{"Iva 22%", "1,8"}, {"Iva 4%", "0,19"}}},
        {{{"Bar", "10,00"}}, "12", "10,00", "-2,00", {{"Iva 22%", "1,8"}}},
        {{{"Bar", "1,20"}, {"Bar", "2,50"}}, "", "3,70", "3,70", {{"Iva 22%", "0,67"}}},
        // A department whose rate is missing, an unknown department, a rate summing to zero.
        {{{"Esente", "7,00"}, {"Nessuno", "3,00"}, {"Libri", "5,00"}, {"Libri", "-5,00"}}, "", "10,00", "10,00", {}},
    };
    for (const Case& c : cases) {
        m.clear();
        for (const auto& [dep, total] : c.lines) {
            ListItem& l = m.add(dep);
            l.setCell(col::Totale, total);
            setLineFigures(l, 1.0, std::nullopt, amountFromText(total));
        }
        w.TxtSconto->setText(c.discount);
        w.CalcolaTotale();
        EXPECT_EQ(w.lblTotaleConto->text(), c.total) << c.discount.toStdString();
        EXPECT_EQ(w.lblTotalePagare->text(), c.toPay) << c.total.toStdString();
        const ListModel& iva = w.ListaIva->model();
        ASSERT_EQ(iva.count(), int(c.vat.size())) << c.total.toStdString();
        for (size_t k = 0; k < c.vat.size(); ++k) {
            EXPECT_EQ(iva.item(int(k) + 1).Text, c.vat[k].first);
            EXPECT_EQ(iva.item(int(k) + 1).cell(1), c.vat[k].second);
        }
    }
    for (const RecordAliquotaRam& a : AliquoteRam()) EXPECT_EQ(a.TotaleIva, 0);  // the shared table is left alone

    // The heading names the room with "Consumi camera", else the customer and the room.
    w.CbRoomLabel->setEditText("Camera 12");
    w.CmbClienti->setEditText("Rossi Mario");
    w.setConsumiCamera(false);
    w.CalcolaTotale();
    EXPECT_EQ(w.LblDatiCliente[28]->text(), "Conto cliente: Rossi Mario  Stanza: Camera 12");
    w.CkConsumiCamera->setChecked(true);
    w.CalcolaTotale();
    EXPECT_EQ(w.LblDatiCliente[28]->text(), "Conto stanza: Camera 12");
}

TEST(CustomerAccount, BalanceAfterDeposits) {
    AccountSite site;
    CassaCliente& w = site.window();
    struct Case {
        const char *toPay, *recorded, *fresh, *balance;
    };
    // toPay nullptr: no amount to pay shown.
    for (const Case& c : {Case{"100", "30", "20", "50,00"}, Case{"100", "", "", "100,00"}, Case{"100", "120", "", "-20,00"},
                          Case{nullptr, "30", "", "keep"}}) {
        w.TxtSaldo->setText("keep");
        w.showTotalToPay(c.toPay ? std::optional(Currency::fromText(c.toPay)) : std::nullopt);
        const QSignalBlocker b1(w.txtAcconto), b2(w.TxtAcconto2);
        w.txtAcconto->setText(c.recorded);
        w.TxtAcconto2->setText(c.fresh);
        w.CalcolaImportiDovuti();
        EXPECT_EQ(w.TxtSaldo->text(), c.balance) << (c.toPay ? c.toPay : "none") << " " << c.recorded;
    }
    // A deposit of blanks is no number: the message, the field emptied, the balance without it.
    w.showTotalToPay(Currency::fromText("100"));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    w.TxtAcconto2->setText("  ");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w.TxtAcconto2->text(), "");
    EXPECT_EQ(w.TxtSaldo->text(), "70,00");  // 100 less the recorded 30

    // A press on the new deposit opens the on-screen keyboard only when it is switched on.
    interfaceSettings().TastieraVirtualeAttiva = false;
    {
        ModalScript none;
        w.TxtAcconto2_MouseDown();
    }
    interfaceSettings().TastieraVirtualeAttiva = true;
    ModalScript keyboard;
    keyboard.expect("frmTastiera").then([](Form& f) { f.Hide(); });
    w.TxtAcconto2_MouseDown();
    EXPECT_EQ(keyboard.pending(), 0);
}

TEST(CustomerAccount, PickerAndChangePanel) {
    AccountSite site;
    CassaCliente& w = site.window();
    ModalScript none;
    // An unknown warehouse: -1 stored, no genre key, the products left as they were.
    w.ListProdotti->model().add("keep");
    w.CbMagazzino->setEditText("Nessuno");
    w.CbMagazzino_Click();
    EXPECT_EQ(w.TxtIdMagazzino, "-1");
    EXPECT_EQ(site.readFile("SetUp.ini").contains("CassaCliente=-1"), true);
    EXPECT_EQ(w.ListProdotti->model().count(), 1);

    w.TxtIdMagazzino = "0";
    w.CaricaMagazzino("bar");
    ASSERT_EQ(w.ListProdotti->model().count(), 2);  // Caffe and the second Giornale, case ignored
    w.ListProdotti->model().select(1);
    w.ListProdotti_Click();
    EXPECT_TRUE(w.FrCliente[0]->isVisibleTo(&w));
    EXPECT_FALSE(w.CmdEliminaVoce->isVisibleTo(&w));
    w.TxtCodiceScheda = "9";
    w.TxtQuantita->setText("2");
    w.TxtImporto->setText("3,50");
    for (const char* bad : {"101", "-1"}) {
        ModalScript refused;
        refused.expect("frmInfo");
        w.TxtScontoProdotto->setText(bad);
        w.CmdConfermaCambio_Click();
        EXPECT_EQ(refused.pending(), 0) << bad;
        EXPECT_TRUE(w.FrCliente[0]->isVisibleTo(&w));
        EXPECT_EQ(w.Lines->model().count(), 0);
    }
    w.TxtScontoProdotto->setText("abc");  // becomes 0
    w.CmdConfermaCambio_Click();
    ListModel& m = w.Lines->model();
    ASSERT_EQ(m.count(), 1);
    const ListItem& l = m.item(1);
    EXPECT_EQ(l.cell(col::Qta), "2");
    EXPECT_EQ(l.cell(col::PrezzoUn), "3,50");
    EXPECT_EQ(l.cell(col::Totale), "7,00");
    EXPECT_EQ(l.cell(col::Sconto), "0");
    EXPECT_EQ(l.cell(col::IdSK), "9");
    EXPECT_EQ(l.cell(col::Descrizione), "Caffe");
    EXPECT_EQ(l.cell(col::Data), regionalShortDate(platform::now().date()));

    // Changing the line keeps its place and its date.
    m.item(1).setCell(col::Data, "01/01/2026");
    m.add("other");
    m.select(1);
    w.CassaCliente_DblClick();
    EXPECT_TRUE(w.CmdEliminaVoce->isVisibleTo(&w));
    w.TxtQuantita->setText("3");
    w.CmdConfermaCambio_Click();
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(m.item(1).cell(col::Totale), "10,50");
    EXPECT_EQ(m.item(1).cell(col::Data), "01/01/2026");
    EXPECT_EQ(w.lblTotaleConto->text(), "10,50");
}

// The product list's VAT column shows the VAT each price holds (the prices carry their VAT), to
// the cent, the figure the account's VAT list gives the same product once it is on the account.
TEST(CustomerAccount, ProductListVatIsTheVatThePriceHolds) {
    AccountSite site;
    CassaCliente& w = site.window();
    ModalScript none;
    struct Case {
        const char* barcode;
        double price;
        const char* vat;  // column 11, the regional text
    };
    const Case cases[] = {{"9100001", 12.20, "2,2"}, {"9100002", 1.00, "0,18"}, {"9100003", 0.05, "0,01"}, {"9100004", 0, "0"}};
    int cod = 9001;
    for (const Case& c : cases) {
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Prezzo1, PrezzoAttivo) VALUES (?, ?, ?, 1, ?, 1)",
                   {c.barcode, QString("Prova ") + c.barcode, cod++, c.price});
        DbBar.exec("INSERT INTO Magazzino (BarCode, IdMagazzino, Descrizione, Quantità) VALUES (?, 0, ?, 5)",
                   {c.barcode, QString("Prova ") + c.barcode});
    }
    CaricaMagazzinoRAM();
    w.TxtIdMagazzino = "0";
    w.CaricaMagazzino("Bar");
    const ListModel& list = w.ListProdotti->model();
    for (const Case& c : cases) {
        int at = 0;
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i).cell(5) == c.barcode) at = i;
        ASSERT_GT(at, 0) << c.barcode;
        EXPECT_EQ(list.item(at).cell(10), "22") << c.barcode;
        EXPECT_EQ(list.item(at).cell(11), c.vat) << c.barcode;
    }
    // The first product picked onto the account: its VAT line is the column's figure.
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i).cell(5) == cases[0].barcode) w.ListProdotti->model().select(i);
    w.ListProdotti_Click();
    w.CmdConfermaCambio_Click();
    ASSERT_EQ(w.Lines->model().count(), 1);
    ASSERT_EQ(w.ListaIva->model().count(), 1);
    EXPECT_EQ(w.ListaIva->model().item(1).cell(1), cases[0].vat);
}

// The change panel takes Enter as its "Conferma" from the quantity, amount and discount boxes, not
// from the serial number; the skin elements run their keys' commands, element 9 the receipt.
TEST(CustomerAccount, EntryKeysAndSkinElements) {
    AccountSite site;
    CassaCliente& w = site.window();
    ModalScript none;
    w.TxtIdMagazzino = "0";
    w.CaricaMagazzino("bar");
    w.ListProdotti->model().select(1);
    w.ListProdotti_Click();
    w.TxtQuantita->setText("2");
    w.TxtImporto->setText("3,50");
    const auto enter = [](QLineEdit* box) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QCoreApplication::sendEvent(box, &key);
    };
    ListModel& m = w.Lines->model();
    enter(w.TxtMatricola);
    EXPECT_EQ(m.count(), 0);
    enter(w.TxtQuantita);
    ASSERT_EQ(m.count(), 1);
    EXPECT_EQ(m.item(1).cell(col::Totale), "7,00");
    w.ListProdotti_Click();
    w.TxtQuantita->setText("1");
    w.TxtImporto->setText("3,50");
    enter(w.TxtScontoProdotto);
    EXPECT_EQ(m.count(), 2);

    // With the on-screen keyboard off a press on a box only places the cursor; on, the boxes of the
    // change panel bring up the number pad and take the figure typed there, the barcode and the
    // card's discount the whole keyboard.
    const auto press = [](QLineEdit* box) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &e);
    };
    interfaceSettings().TastieraVirtualeAttiva = false;
    for (QLineEdit* box : {w.TxtQuantita, w.TxtImporto, w.TxtScontoProdotto, w.TxtCodiceBarre, w.TxtSconto}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setText("1");
        ModalScript noKeyboard;  // strict: any window shown fails
        press(box);
        EXPECT_EQ(box->text(), "1");
    }
    interfaceSettings().TastieraVirtualeAttiva = true;
    struct Case {
        QLineEdit* box;
        bool letters;
    };
    for (const Case& c : {Case{w.TxtQuantita, false}, Case{w.TxtImporto, false}, Case{w.TxtScontoProdotto, false},
                          Case{w.TxtCodiceBarre, true}, Case{w.TxtSconto, true}}) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        c.box->setText("1");
        ModalScript keyboard;
        keyboard.expect("frmTastiera").then([&](Form& f) {
            auto& kb = static_cast<frmTastiera&>(f);
            EXPECT_EQ(kb.ControlloDestinazione(), c.box);
            EXPECT_EQ(kb.frAlfabeto->isEnabled(), c.letters);
            EXPECT_TRUE(kb.frNumeri->isEnabled());
            if (!c.letters) {
                kb.ssNumeri[10]->click();  // Cancella tutto
                kb.key("ssNumeri(2)")->click();
                kb.ssVirgola->click();
                kb.key("ssNumeri(5)")->click();
            }
            (c.letters ? kb.cmdConferma : kb.ssInvio)->click();
        });
        press(c.box);
        EXPECT_EQ(keyboard.pending(), 0);
        EXPECT_EQ(c.box->text(), c.letters ? "1" : "2,5");
    }
    interfaceSettings().TastieraVirtualeAttiva = false;

    int receipts = 0;
    customerAccountServices().CmdScontrinoCassa_Click = [&](CassaCliente&) { ++receipts; };
    w.ImgPulsante_Click(0);
    w.LblPulsante_Click(10);
    EXPECT_EQ(receipts, 0);
    w.ImgSfondo_Click(9);
    EXPECT_EQ(receipts, 1);
    EXPECT_EQ(m.count(), 2) << "element 0 and a number without a command change nothing";
}

namespace {
// A charge of the hotel with its card twin and its summary row.
void charge(qint32 id, qint32 card, qint32 summary, double value, bool paid = false) {
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, IdMovimentoSkCliente, IdStoricoMov, Valore, Qta, "
                        "Pagato, CodPrenotazione) VALUES (?, ?, ?, ?, 1, ?, 40)",
                        {id, card, summary, value, paid});
    DbStoricoCassa.exec("INSERT INTO MovimentiCliente (IdMovimento, CodScheda, Valore, Qta) VALUES (?, 7, ?, 1)", {card, value});
}
void summary(qint32 id, double total, int quantity) {
    dbPrenotazioni.exec("INSERT INTO StoricoMovimentiHotel (IdTabRiassunto, Totale, Quantità, ImpotoUnitario) VALUES (?, ?, ?, ?)",
                        {id, total, quantity, total / quantity});
}
bool chargePaid(qint32 id) {
    return dbPrenotazioni.scalar("SELECT Pagato FROM MovimentiClienteHotel WHERE IdMovimentoHotel = ?", {id}).toInt() != 0;
}
}  // namespace

TEST(CustomerAccount, PaymentCarriesTheConsumptionAndClosingSettlesExactlyIt) {
    AccountSite site;
    CassaCliente& w = site.window();
    ListModel& toPay = w.LstConsumiDaPagare->model();
    consumption(toPay, "2", "Giornale", "5,00", "11", "101");  // first of two products named so
    consumption(toPay, "1", "Sconosciuto", "4,00", "12", "102");
    consumption(toPay, "0", "Caffe", "0", "13", "103");
    {
        ModalScript none;  // an empty line list: no question
        w.CmdPagamento_Click();
    }
    ListModel& m = w.Lines->model();
    ASSERT_EQ(m.count(), 3);
    EXPECT_EQ(m.item(1).Text, "Libri");
    EXPECT_EQ(m.item(1).cell(col::CodProdotto), "2");
    EXPECT_EQ(m.item(1).cell(col::PrezzoUn), "2,5");
    EXPECT_EQ(m.item(1).cell(col::Totale), "5");
    EXPECT_EQ(m.item(1).cell(col::IdMovimento), "101");
    EXPECT_EQ(m.item(2).Text, "");
    EXPECT_EQ(m.item(2).cell(col::CodProdotto), "0");
    EXPECT_EQ(m.item(2).cell(col::BarCode), "");
    EXPECT_EQ(m.item(3).cell(col::PrezzoUn), "0");
    EXPECT_EQ(w.lblTotaleConto->text(), "9,00");

    // Twice: asked; "no" leaves everything, "yes" rebuilds without doubling.
    m.add("typed");
    ModalScript no;
    no.expect("FrmNewMsgBox").click("cmdAnnulla");
    w.CmdPagamento_Click();
    EXPECT_EQ(m.count(), 4);
    ModalScript yes;
    yes.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdPagamento_Click();
    EXPECT_EQ(m.count(), 3);

    // Closing the card settles exactly the carried charges, once.
    summary(900, 9, 3);
    charge(11, 101, 900, 5);
    charge(12, 102, 900, 4);
    charge(14, 104, 900, 3);  // not carried
    m.remove(3);
    const std::vector<int> settled = settleCarriedCharges(m, "Scontrino", "77");
    EXPECT_EQ(settled, std::vector<int>({1, 2}));
    EXPECT_TRUE(chargePaid(11));
    EXPECT_TRUE(chargePaid(12));
    EXPECT_FALSE(chargePaid(14));
    EXPECT_TRUE(settleCarriedCharges(m, "Scontrino", "78").empty());  // nothing settled twice

    // An empty consumption list with lines: after "yes" nothing is left and the totals are zero.
    toPay.clear();
    ModalScript empty;
    empty.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdPagamento_Click();
    EXPECT_EQ(m.count(), 0);
    EXPECT_EQ(w.lblTotaleConto->text(), "0");
}

// The payment key lets the card go to the room bill only; the bill key opens the real room bill
// of the account's booking with its open charges and, once it is closed, swaps the keys back,
// tells "Operazione eseguita", empties the lines and reloads the consumption.
TEST(CustomerAccount, TheBillKeyOpensTheRoomBillThenReloadsTheAccount) {
    AccountSite site;
    CassaCliente& w = site.window();
    w.Show();
    consumption(w.LstConsumiDaPagare->model(), "2", "Giornale", "5,00", "11", "101");
    {
        ModalScript none;
        w.CmdPagamento_Click();
    }
    ASSERT_EQ(w.Lines->model().count(), 1);
    // The keys' skins: "Salva" is element 2, "Conto" element 12.
    const auto usable = [&w](int element) { return w.ImgSfondo().at(element - 1)->isEnabled(); };
    EXPECT_FALSE(usable(2));
    EXPECT_TRUE(usable(12));
    const int loads = site.consumptionLoads;
    ModalScript script;
    bool opened = false;
    script.expect("frmNewContoHotel").then([&](Form& f) {
        opened = true;
        f.Hide();
    });
    script.expect("frmInfo");  // Operazione eseguita
    w.CmdConto_Click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().value(1).texts.value("lblMsg").trimmed(), "Operazione eseguita");
    EXPECT_TRUE(usable(2));
    EXPECT_FALSE(usable(12));
    EXPECT_EQ(w.Lines->model().count(), 0);
    EXPECT_EQ(site.consumptionLoads, loads + 1);
}

TEST(CustomerAccount, RoomGuestsAndChargeRemoval) {
    AccountSite site;
    dbPrenotazioni.exec("INSERT INTO Servizi (NumAppartamento, NomeServizio, Ordinale) VALUES ('12', 'Camera 12', 1)");
    dbPrenotazioni.exec("INSERT INTO Stanze (IdStanza) VALUES (12)");
    CaricaStanzeRAM();
    const QDate today = platform::now().date();
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdScheda, DataInizioPeriodo, DataFinePeriodo, "
                        "FlagCheckIn) VALUES (40, 12, 7, ?, ?, 1)",
                        {today.addDays(-1), today.addDays(2)});
    for (int g : {5, 6, 7})
        dbPrenotazioni.exec("INSERT INTO Alloggiati (IdAlloggiato, IdPrenotazione, IdCliente, Descrizione) VALUES (?, 40, ?, 'Ospite')",
                            {g, g});
    CassaCliente& w = site.window();
    w.CbRoomLabel->setEditText("Camera 12");
    w.CbRoomLabel_Click();
    EXPECT_EQ(w.TxtNumStanza, "12");
    EXPECT_EQ(w.TxtCodPrenotazione, "40");
    EXPECT_EQ(w.LstOccupanti.count(), 3);
    EXPECT_TRUE(w.CkConsumiCamera->isChecked());
    EXPECT_EQ(w.TxtCodCliente, "0");

    // Unticked with nobody chosen: the first guest; a click on a guest: that guest.
    w.CkConsumiCamera->setChecked(false);
    w.CkConsumiCamera_Click();
    EXPECT_EQ(w.TxtCodCliente, "5");
    EXPECT_EQ(w.CmbClienti->currentText(), "Rossi Mario");
    w.setConsumiCamera(true);
    w.LstOccupanti.select(2);
    w.LstOccupanti_Click();
    EXPECT_EQ(w.TxtCodCliente, "6");
    EXPECT_FALSE(w.CkConsumiCamera->isChecked());

    // A label of no room.
    w.CbRoomLabel->setEditText("Nessuna");
    w.CbRoomLabel_Click();
    EXPECT_EQ(w.TxtNumStanza, "0");
    EXPECT_EQ(w.TxtCodPrenotazione, "0");
    EXPECT_EQ(w.LstOccupanti.count(), 0);

    // Removing 10 of a summary of 30 over 3: 20 and 6,67 a unit; "no" changes nothing.
    summary(900, 30, 3);
    charge(11, 101, 900, 10);
    ListModel& toPay = w.LstConsumiDaPagare->model();
    consumption(toPay, "1", "Caffe", "10,00", "11", "101");
    toPay.select(1);
    ModalScript no;
    no.expect("FrmNewMsgBox").click("cmdAnnulla");
    w.LstConsumiDaPagare_DblClick();
    EXPECT_EQ(toPay.count(), 1);
    ModalScript yes;
    yes.expect("FrmNewMsgBox").click("CmdOk");
    toPay.select(1);
    w.LstConsumiDaPagare_DblClick();
    EXPECT_EQ(toPay.count(), 0);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM MovimentiClienteHotel").toInt(), 0);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT Quantità FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 900").toInt(), 3);
    EXPECT_EQ(Currency::fromVariant(dbPrenotazioni.scalar("SELECT Totale FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 900")),
              Currency::fromText("20"));
    EXPECT_EQ(Currency::fromVariant(dbPrenotazioni.scalar("SELECT ImpotoUnitario FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 900")),
              Currency::fromText("6.67"));
    // The stay's card no longer owes what the stay no longer owes.
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM MovimentiCliente WHERE IdMovimento = 101").toInt(), 0);

    // A charge worth more than its summary takes the summary with it.
    summary(901, 5, 1);
    charge(12, 102, 901, 10);
    consumption(toPay, "1", "Cena", "10,00", "12", "102");
    toPay.select(1);
    yes.expect("FrmNewMsgBox").click("CmdOk");
    w.LstConsumiDaPagare_DblClick();
    EXPECT_EQ(toPay.count(), 0);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 901").toInt(), 0);
}

// "Salva" on a room with one guest: the consumption is the guest's, so the room bill split by
// occupant finds it under the guest (it went to customer 0 and the guest's bill missed it). A room
// of several guests keeps it the room's. The bill "Salva" opens lists the line with the keys of the
// charge just made, so that its receipt settles it (with one guest it looked for the charge under
// customer 0 and held none). The picker's stock column shows the unit gone (it kept the stock of
// the moment the department was chosen).
TEST(CustomerAccount, TheConsumptionOfARoomWithOneGuestIsTheGuests) {
    for (const int guests : {1, 2}) {
        SCOPED_TRACE(guests);
        AccountSite site;
        dbPrenotazioni.exec("INSERT INTO Servizi (NumAppartamento, NomeServizio, Ordinale) VALUES ('12', 'Camera 12', 1)");
        dbPrenotazioni.exec("INSERT INTO Stanze (IdStanza) VALUES (12)");
        CaricaStanzeRAM();
        const QDate today = platform::now().date();
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdScheda, IdCliente, DataInizioPeriodo, "
                            "DataFinePeriodo, FlagCheckIn) VALUES (40, 12, 7, 6, ?, ?, 1)",
                            {today.addDays(-1), today.addDays(2)});
        DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, CodCliente) VALUES (7, 6)");
        for (int g = 1; g <= guests; ++g)
            dbPrenotazioni.exec("INSERT INTO Alloggiati (IdAlloggiato, IdPrenotazione, IdCliente, Descrizione) VALUES (?, 40, ?, 'Ospite')",
                                {g, 4 + g});
        DbBar.exec("UPDATE Magazzino SET BarCode = '8001', Quantità = 50 WHERE TRIM(BarCode) = '8001'");
        ProdottiRam().setStock(cercacampoprodotti("8001", 0), 50, 50, Currency());
        site.genres = {"Bar"};
        CassaCliente& w = site.window();
        w.Show();
        w.CaricaGeneri(1);
        w.cmdGenere_Click(0);
        const auto stockShown = [&] {
            for (const ListItem& l : w.ListProdotti->model().items())
                if (l.cell(1) == "Caffe") return l.cell(2);
            return QString("none");
        };
        EXPECT_EQ(stockShown(), "50");
        w.CbRoomLabel->setEditText("Camera 12");
        w.CbRoomLabel_Click();
        ASSERT_EQ(w.TxtCodCliente, "0");
        scan(w, "8001");
        ASSERT_EQ(w.Lines->model().count(), 1);
        QStringList billed;
        ModalScript script;
        script.expect("frmInfo");  // La Scheda Cliente è stata Registrata!
        script.expect("frmNewContoHotel")
            .then([&](Form& f) {
                for (const ListItem& row : f.findChild<ListView*>("lstConto")->model().items())
                    billed << row.cell(roombill::Descrizione) + "|" + row.cell(roombill::IdStorico) + "|" + row.cell(roombill::IdMovimento);
            })
            .click("CmdEsciConto");  // the room's bill, in front
        w.CmdRegistraScheda->click();  // Salva
        EXPECT_EQ(script.pending(), 0) << seen(script);
        QSqlQuery charged = dbPrenotazioni.query("SELECT IdStoricoMov, IdMovimentoHotel FROM MovimentiClienteHotel WHERE CodPrenotazione = 40");
        ASSERT_TRUE(charged.next());
        EXPECT_EQ(billed, QStringList{"Caffe|" + charged.value(0).toString() + "|" + charged.value(1).toString()});
        ListModel open, settled, agency;
        roombill::loadChargeLists(open, settled, agency, "40", 5, "Pag", ListModel());
        EXPECT_EQ(open.count(), guests == 1 ? 1 : 0) << "the first guest's bill";
        roombill::loadChargeLists(open, settled, agency, "40", 0, "Pag", ListModel());
        EXPECT_EQ(open.count(), 1) << "the room's bill";
        EXPECT_EQ(stockShown(), "49") << "the picker's stock column after the save";
        w.Hide();
    }
}

TEST(CustomerAccount, RemovingAStoredCardMovementTakesItsChargeAlong) {
    AccountSite site;
    summary(900, 30, 3);
    charge(11, 101, 900, 10);
    charge(12, 102, 900, 20);
    EXPECT_TRUE(deleteCardMovement(101));
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM MovimentiCliente WHERE IdMovimento = 101").toInt(), 0);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 11").toInt(), 0);
    EXPECT_EQ(Currency::fromVariant(dbPrenotazioni.scalar("SELECT Totale FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 900")),
              Currency::fromText("20"));
    EXPECT_TRUE(deleteCardMovement(102));  // the whole amount: the summary goes
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM StoricoMovimentiHotel").toInt(), 0);
    EXPECT_FALSE(deleteCardMovement(555));
}

TEST(CustomerAccount, GenrePages) {
    struct Case {
        int genres;
        std::vector<int> nextPages;  // the page after each press of "next", from page 1
        int reparto;                 // position of a name with "Reparto" (-1 none)
    };
    for (const Case& c : {Case{6, {1, 1}, -1}, Case{12, {2, 2}, -1}, Case{13, {2, 3, 3}, -1}, Case{13, {1, 1}, 2}}) {
        AccountSite site;
        for (int i = 0; i < c.genres; ++i) site.genres << (i == c.reparto ? QString("Reparto %1").arg(i) : QString("Genere %1").arg(i));
        CassaCliente& w = site.window();
        EXPECT_EQ(PaginaGeneri(), 1);
        for (int expected : c.nextPages) {
            w.CmdAvanti_Click();
            EXPECT_EQ(PaginaGeneri(), expected) << c.genres;
        }
        if (c.genres == 13 && c.reparto < 0) {
            int shown = 0;
            for (int i = 0; i <= 5; ++i) shown += w.cmdGenere[i]->isHidden() ? 0 : 1;
            EXPECT_EQ(shown, 1);
        }
        const int before = PaginaGeneri();
        w.CmdIndietro_Click();
        EXPECT_EQ(PaginaGeneri(), std::max(1, before - 1));
        w.CmdIndietro_Click();
        w.CmdIndietro_Click();
        EXPECT_EQ(PaginaGeneri(), 1);
    }
}

// The arrow keys over the account's own genre layout: the departments with products on sale in the
// window's warehouse, six a page.
TEST(CustomerAccount, GenrePagesOfTheWarehouseDepartments) {
    struct Case {
        int genres;
        int reparto;                 // position of a name with "Reparto" (-1 none)
        std::vector<int> nextPages;  // the page after each press of "next", from page 1
        int keysOnLast;              // keys shown on the last page reached
    };
    for (const Case& c : {Case{6, -1, {1}, 6}, Case{13, -1, {2, 3, 3}, 1}, Case{13, 2, {1, 1}, 5}}) {
        SCOPED_TRACE(c.genres * 10 + c.reparto);
        AccountSite site;
        customerAccountServices().CaricaGeneri = [](CassaCliente& w, qint16 page) { CaricaGeneri(w, page); };
        CassaCliente& w = site.window();
        RepartiRam().clear();
        for (int i = 0; i < c.genres; ++i) {
            RecordRepartoRam d;
            d.Cod = static_cast<qint16>(11 + i);
            d.Descrizione = i == c.reparto ? QString("Reparto %1").arg(i) : QString("Genere %1").arg(i);
            RepartiRam().push_back(d);
            RecordProdottoRam p;
            p.Cod = 100 + i;
            p.Descrizione = QString("Art %1").arg(i);
            p.CodReparto = d.Cod;
            p.IdMagazzino = w.TxtIdMagazzino.toInt();
            p.InVendita = true;
            ProdottiRam().append(p);
        }
        RecordRepartoRam other;  // a department of nothing on sale here takes no place
        other.Cod = 99;
        other.Descrizione = "Vuoto";
        RepartiRam().push_back(other);
        PaginaGeneri() = 1;
        w.CaricaGeneri(1);
        EXPECT_EQ(NumeroGeneri(), c.genres);
        for (int expected : c.nextPages) {
            w.CmdAvanti->click();
            EXPECT_EQ(PaginaGeneri(), expected);
        }
        int shown = 0;
        for (int i = 0; i <= 5; ++i) shown += w.cmdGenere[i]->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, c.keysOnLast);
        EXPECT_EQ(w.cmdGenere[0]->text(), QString("Genere %1").arg((PaginaGeneri() - 1) * 6));
        w.CmdIndietro->click();
        EXPECT_EQ(PaginaGeneri(), std::max(1, c.nextPages.back() - 1));
        w.CmdIndietro->click();
        w.CmdIndietro->click();
        EXPECT_EQ(PaginaGeneri(), 1);
        EXPECT_EQ(w.cmdGenere[0]->text(), "Genere 0");
    }
}

TEST(CustomerAccount, LettersOpenForTheCustomerShown) {
    AccountSite site;
    CassaCliente& w = site.window();
    w.ElencaClienti();
    w.CmbClienti->setEditText("Bianchi Anna");
    ModalScript script;
    script.expect("FrmStampaModelli").then([](Form& f) {
        QWidget* customer = f.control("CmbCliente");
        ASSERT_NE(customer, nullptr);
        EXPECT_EQ(controlText(customer), "Bianchi Anna");
        EXPECT_FALSE(customer->isEnabled());
    }).click("cmdAnnulla");
    w.CmdCopiaCommissione->click();
    EXPECT_EQ(script.pending(), 0);
}

// "Punto cassa" hides the plan the till was opened over, not a plan shown again while the till was
// up (the account's "Tavoli", or the till's, over a plan still standing behind): that one is where
// the user works now. It vanished when the nested till finally returned, after a meal charged to a
// room from it.
TEST(CustomerAccount, TillKeyHidesOnlyThePlanLeftBehind) {
    AccountSite site;
    station().layout1024 = true;
    CassaCliente& w = site.window();
    Form* plan = formByName("frmnewstanza");
    ASSERT_NE(plan, nullptr);
    Form shell;  // the window the till returns to, in front of the plan
    shell.setObjectName("shell");
    enum Meanwhile { Nothing, HiddenAndShown, ShownWhileStanding };
    for (Meanwhile m : {Nothing, HiddenAndShown, ShownWhileStanding}) {
        SCOPED_TRACE(m);
        plan->Show(vbModeless);
        shell.Show(vbModeless);
        ModalScript script;
        script.expect("PrincipaleCassa").then([&](Form& till) {
            if (m == HiddenAndShown) plan->Hide();  // the order window covers it, then the plan comes back
            if (m != Nothing) plan->Show(vbModeless);
            till.Hide();
        });
        w.CmdPuntoCassa_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(plan->isVisible(), m != Nothing);
        if (m != Nothing) EXPECT_EQ(modalhost::activeForm(), plan) << "the plan chosen stood behind the shell";
    }
}

namespace {

struct TypedWord : platform::WordProcessor {
    QString* typed;
    explicit TypedWord(QString* t) : typed(t) {}
    QString readText(const QString&) override { return QStringLiteral("Spett. <Ragione Sociale>\r<Tabella Prodotti>Fine"); }
    void write(const QString&, const platform::TypedDocument& d, const QString&) override { *typed = d.text; }
};

}  // namespace

// The model letter takes the lines of the account window's line list as it shows them.
TEST(CustomerAccount, ModelLetterTakesTheLinesOfTheAccount) {
    AccountSite site;
    CassaCliente& w = site.window();
    QString typed;
    platform::setWordProcessor(std::make_unique<TypedWord>(&typed));
    setDocumentOpener([](const QString&) {});
    ListItem& row = w.Lines->model().add("r1");
    for (int k = 1; k <= 8; ++k) row.setSubItems(k, QString("s%1").arg(k));
    ApriFileWord("C:\\Modelli\\lettera.doc", 6);
    platform::setWordProcessor(nullptr);
    EXPECT_EQ(typed, "Spett. Bianchi Anna\r\r\ns2 - s1 - s8 - s3 - s4\r\nFine");
}
