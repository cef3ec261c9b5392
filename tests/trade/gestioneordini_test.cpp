// The order window of the 1024x768 layout: its load, a product taken through the quantity frame,
// the order numbered, saved, reopened, printed and deleted, the customer check, the packages box,
// the tobacco proposal, offers and row editing.
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/base/inifiles.h"
#include "core/base/datetext.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/lists/listsearch.h"
#include "tickbyhand.h"
#include "core/forms/twips.h"
#include "core/settings/companydata.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "printing/previewloader.h"
#include "trade/supplierorders/gestioneordini.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QHeaderView>
#include <QTest>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

struct OrderWindowSite : UiFixture {
    OrderWindowSite() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
        ProdottiRam().clear();
        product("A1", "ACQUA", 1, "Bevande", 0, "10", 22, "Pz", "Acme", 1, 5, 0);
        product("C1", "CAFFE' MOKA", 1, "Bevande", 0, "4", 22, "KG", "Beta", 2, 1, 0);
        product("Z1", "ZERO", 0, "", 0, "1", 22, "Pz", "Acme", 1, 1, 0);
        product("T1", "SIGARO", 2, "Tabacchi", 0, "2", 0, "KG", "", 0, 5, 5, "TABACCHERIA");
        product("T2", "TRINCIATO", 2, "Tabacchi", 0, "3", 0, "KG", "", 0, 6, 5, "tabaccheria");
        RepartiRam() = {dep("Bevande"), dep("Tabacchi"), RecordRepartoRam{}};
        RecordFornitoreRam acme, beta;
        acme.Codice = 1;
        acme.Descrizione = "Acme";
        acme.Indirizzo = "Via Roma 1";
        acme.Cap = "20100";
        acme.Citta = "Milano";
        acme.P_IVA = "IT123";
        beta.Codice = 2;
        beta.Descrizione = "Beta";
        VettoreFornitori() = {RecordFornitoreRam{}, acme, beta, RecordFornitoreRam{}};
        RecordClienteRam rossi, bianchi, verdi, notes;
        rossi.CodiceCliente = 9;
        rossi.Ragione_Sociale = "Rossi";
        bianchi.CodiceCliente = 11;
        bianchi.Cognome = "Bianchi";
        verdi.CodiceCliente = 12;
        verdi.Cognome = "Verdi";
        verdi.Nome = "Anna";
        notes.CodiceCliente = 13;
        notes.Ragione_Sociale = "APPUNTI";
        ClientiRam() = {RecordClienteRam{}, rossi, bianchi, verdi, notes, RecordClienteRam{}};
        DbPuntoCassa.exec("INSERT INTO Clienti (codice, Ragione_Sociale, IdAgente) VALUES (9, 'Rossi', 4)");
        DbPuntoCassa.exec("DELETE FROM DatiProgramma");
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa, ProgressivoOrdini) VALUES (0, 56)");
        DbStoricoCassa.exec("DELETE FROM TabellaCodiciIva");
        DbStoricoCassa.exec("INSERT INTO TabellaCodiciIva (AliquotaIVA, RepartoMisuratore) VALUES (10, 2), (22, 1)");
        companyData().NomeTitolare = "Rossi";
        station().layout1024 = true;
    }
    static RecordRepartoRam dep(const QString& name) {
        RecordRepartoRam d;
        d.Descrizione = name;
        return d;
    }
    static void product(const QString& bc, const QString& d, int dep, const QString& depName, int wh, const char* cost, double vat,
                        const QString& um, const QString& sup, int supCode, double qty, double min, const QString& genre = "VARI") {
        RecordProdottoRam p;
        p.BarCode = bc;
        p.Descrizione = d;
        p.CodReparto = static_cast<qint16>(dep);
        p.NomeReparto = depName;
        p.IdMagazzino = wh;
        p.Costo = platform::Currency::fromText(cost);
        p.AliquotaIva = vat;
        p.UnitaMisura = um;
        p.Fornitore = sup;
        p.CodFornitore = supCode;
        p.Quantita = qty;
        p.Minimo = min;
        p.Genere = genre;
        ProdottiRam().append(p);
    }
    static int count(const QString& table, const QString& where = "1") {
        return DbPuntoCassa.scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
};

// The single key of a notice, or the first (yes, confirm) or last (no, cancel) of a question.
const char* kNotice = "CmdRiprova";
const char* kYes = "CmdOk";
const char* kNo = "cmdAnnulla";

int rowOf(const ListModel& m, const QString& text, int column) {
    for (int i = 1; i <= m.count(); ++i)
        if (m.item(i).cell(column) == text) return i;
    return 0;
}

// Two ACQUA confirmed into the order through the quantity frame.
void takeTwoWaters(GestioneOrdini& w) {
    ListModel& products = w.ListProdotti->model();
    products.select(rowOf(products, "ACQUA", 1));
    w.ListProdotti_Click();
    w.TxtQtaOrdine->setText("2");
    w.CmdConfermaQta_Click();
}

TEST(OrderWindow, LoadsInTheStationsLayout) {
    OrderWindowSite site;
    struct Case {
        bool layout1024;
        TwipsRect quantity, header;
    } cases[] = {{true, {2520, 1200, 10095, 4335}, {3480, 1680, 7935, 3015}}, {false, {2080, 800, 6735, 5535}, {2280, 1580, 7935, 3615}}};
    for (const Case& c : cases) {
        station().layout1024 = c.layout1024;
        auto& w = form<GestioneOrdini>();
        EXPECT_EQ(twipsGeometry(w.FrQtaColli), c.quantity) << c.layout1024;
        EXPECT_EQ(twipsGeometry(w.FrSalvaOrdine), c.header) << c.layout1024;
        EXPECT_EQ(twipsGeometry(w.FrEliminazioneOrdini), (TwipsRect{2520, 2160, 7575, 2535}));
        w.Unload();
    }
    station().layout1024 = true;
    auto& w = form<GestioneOrdini>();
    // The packages box off, the first department's products, no saved order: the products tab.
    EXPECT_EQ(w.TxtColliManuale->text(), "1");
    EXPECT_FALSE(w.TxtColliManuale->isEnabled());
    EXPECT_FALSE(w.LblTotColli->isEnabled());
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.ModoOrdine, "NEW");
    EXPECT_TRUE(w.caption().endsWith("ORDINE NUOVO"));
    EXPECT_EQ(w.TxtCodCliente->text(), "9");
    EXPECT_EQ(w.TxtIva->count(), 2);
    EXPECT_EQ(w.TxtIva->currentText(), "10");  // the rate of the last fiscal department
    EXPECT_EQ(w.CmbClienti->findText("APPUNTI"), -1);
    EXPECT_EQ(w.CmbFornitoreProdotto->currentText(), " ");
    const ListModel& products = w.ListProdotti->model();
    ASSERT_EQ(products.count(), 2);  // ZERO has no department
    EXPECT_EQ(products.item(2).cellColor(1), WinColor(255));  // CAFFE' holds "AFF"
    EXPECT_EQ(w.LstTabacchi->model().count(), 1);              // only SIGARO is at its minimum
    w.Unload();

    station().layout1024 = true;
    stationSettings().UsoColli = true;
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, nomeordine, Stato, CodCliente) VALUES (3, 'Vecchio', ?, 9)",
                      {parolaChiave("In Ordine")});
    auto& again = form<GestioneOrdini>();
    EXPECT_TRUE(again.TxtColliManuale->isEnabled());
    EXPECT_EQ(again.SSTab1->currentIndex(), 1);
    EXPECT_EQ(again.ListOrdiniSalvati->model().item(1).SubItems(1), "Rossi");
}

// A product list searched and then loaded for another department: putting the search back shows
// the new department's products, never the copy the search kept of the department before.
TEST(OrderWindow, AListLoadedAgainEndsItsSearch) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    ListModel& products = w.ListProdotti->model();
    ASSERT_EQ(products.count(), 2);  // the first department's
    w.CmbCampiRicerca[0]->setCurrentIndex(1);  // the description
    for (const char c : {'A', 'C', 'Q'}) CercaLista(w.CmbCampiRicerca[0], w.TextCerca[0], products, qint16(c));
    ASSERT_EQ(products.count(), 1);
    w.cmdGenere_Click(1);  // the tobacco department
    CercaLista(w.CmbCampiRicerca[0], w.TextCerca[0], products, 8);  // Backspace: the whole list again
    ASSERT_EQ(products.count(), 2);
    EXPECT_EQ(products.item(1).SubItems(1), "SIGARO");
    EXPECT_EQ(products.item(2).SubItems(1), "TRINCIATO");
    EXPECT_TRUE(w.TextCerca[0]->text().isEmpty());
}

// The four search boxes keep only what was typed through their keys: text put there otherwise goes.
TEST(OrderWindow, SearchBoxesKeepOnlyTypedText) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    for (QLineEdit* box : w.TextCerca) {
        box->setText("ACQ");
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    }
    w.CmbCampiRicerca[0]->setCurrentIndex(1);  // the description
    QTest::keyClicks(w.TextCerca[0], "ACQ");
    EXPECT_EQ(w.TextCerca[0]->text(), "ACQ");
    EXPECT_EQ(w.ListProdotti->model().count(), 1);
}

TEST(OrderWindow, EnterWalksTheQuantityFrameToConferma) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    ListModel& products = w.ListProdotti->model();
    products.select(rowOf(products, "ACQUA", 1));
    w.ListProdotti_Click();
    ASSERT_TRUE(w.FrQtaColli->isVisibleTo(&w));
    // (entry by the net cost, box pressed, where the focus goes)
    const struct {
        bool net;
        QWidget* box;
        QWidget* next;
    } walk[] = {{true, w.TxtColliManuale, w.TxtQtaOrdine}, {true, w.TxtQtaOrdine, w.TxtPrezzo},   {true, w.TxtPrezzo, w.CmdConfermaQta},
                {false, w.TxtQtaOrdine, w.TxtCostoLordo}, {false, w.TxtCostoLordo, w.CmdConfermaQta}};
    for (const auto& step : walk) {
        w.OptNettoLordo[step.net ? 0 : 1]->setChecked(true);
        w.OptNettoLordo_Click();
        w.FrQtaColli->setFocus();
        QTest::keyClick(step.box, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), step.next) << step.box->objectName().toStdString() << (step.net ? " (net)" : " (gross)");
    }
    EXPECT_TRUE(w.rows.empty()) << "Enter only moves on; the row waits for Conferma";
}

TEST(OrderWindow, CustomerCheck) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    struct Case {
        const char* typed;
        const char* code;
    } cases[] = {{"Rossi", "9"}, {"  rossi ", "9"}, {"Bianchi", "11"}, {"Verdi", "0"}, {"", "0"}, {"Nessuno", "0"}};
    for (const Case& c : cases) {
        ModalScript script;
        if (QString(c.code) == "0") script.expect("FrmNewMsgBox").click(kNotice);  // Cliente non identificato!
        w.CmbClienti->setCurrentText(c.typed);
        w.CheckCliente();
        EXPECT_EQ(w.TxtCodCliente->text(), c.code) << c.typed;
        EXPECT_EQ(script.pending(), 0) << c.typed;
    }
}

// The quantity frame shows the totals the row will have once confirmed: a net cost typed gives
// the gross from the row's net total, not from the gross unit cost cut to the cent (12 at 5,40
// and 22 % is 79,06, where 12 x 6,58 would be 78,96).
TEST(OrderWindow, QuantityFrameShowsTheRowsTotals) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    ListModel& products = w.ListProdotti->model();
    const int acqua = rowOf(products, "ACQUA", 1);
    ASSERT_GT(acqua, 0);
    struct Case {
        const char* quantity;
        bool net;
        const char* typed;
        const char* frameNet;
        const char* frameGross;
    } cases[] = {
        {"12", true, "5,40", "64,80", "79,06"},
        {"3", true, "10,00", "30,00", "36,60"},
        {"7", true, "0,33", "2,31", "2,82"},
        {"4", false, "12,20", "40,00", "48,80"},
    };
    for (const Case& c : cases) {
        products.select(acqua);
        w.ListProdotti_Click();
        w.OptNettoLordo[c.net ? 0 : 1]->setChecked(true);
        w.OptNettoLordo_Click();
        (c.net ? w.TxtPrezzo : w.TxtCostoLordo)->setText(c.typed);
        w.TxtQtaOrdine->setText(c.quantity);
        EXPECT_EQ(w.LblTotNetto->text(), c.frameNet) << c.quantity << " at " << c.typed;
        EXPECT_EQ(w.LblTotLordo->text(), c.frameGross) << c.quantity << " at " << c.typed;
        w.CmdConfermaQta_Click();
        ASSERT_FALSE(w.rows.empty());
        EXPECT_EQ(amountText(w.rows.back().grossTotal, true), w.LblTotLordo->text()) << "the row confirmed as the frame showed it";
    }
}

// A row confirmed from the quantity frame holds its seventeen fields; the same product picked
// again is a second row, and the totals count each row by its unit (kilograms apart, pieces
// shown, no litres label); a cleared list shows 0 and no quantity label.
TEST(OrderWindow, ConfirmedRowsHoldTheirFieldsAndTheTotalsCountThemByUnit) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    ListModel& products = w.ListProdotti->model();
    w.TxtCodCliente->setText("9");
    const auto take = [&](const char* name, const char* quantity, const char* note) {
        products.select(rowOf(products, name, 1));
        w.ListProdotti_Click();
        w.TxtQtaOrdine->setText(quantity);
        w.TxtNoteProdotto->setText(note);
        w.CmdConfermaQta_Click();
    };
    take("ACQUA", "2", "freddo");
    take("ACQUA", "1", "");
    take("CAFFE' MOKA", "0,5", "");
    const ListModel& order = w.ListOrdine->model();
    ASSERT_EQ(order.count(), 3);
    QStringList first;
    for (int c = 0; c <= 16; ++c) first << order.item(1).cell(c);
    EXPECT_EQ(first.join('|').toStdString(), "ACQUA|10,00|2|20,00|22|24,40|-|In Ordine|freddo|A1|1|0|Pz|0|9|Rossi|");
    EXPECT_EQ(order.item(2).cell(2), "1") << "picked again: a row of its own";
    EXPECT_EQ(order.item(3).cell(12), "KG");
    const auto labels = [&] {
        QStringList out{w.LblTotaleNetto->text(), w.LblTotOrdine->text()};
        for (QLabel* l : {w.LblTotalePz, w.LblTotaleKg, w.LblTotaleLt}) out << (l->isVisibleTo(&w) ? l->text() : QStringLiteral("-"));
        return out;
    };
    EXPECT_EQ(labels(), QStringList({"32,00", "39,04", "Totale Pezzi: 3", "Totale Kg: 0,5", "-"}));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);  // the order being taken is cancelled
        w.CmdPulisciLista_Click();
    }
    EXPECT_EQ(order.count(), 0);
    EXPECT_EQ(labels(), QStringList({"0", "0", "-", "-", "-"}));
}

// The frame filled for a product with supplier prices (the first supplier and its price as stored),
// a gross-entry fill that shows the new product's gross cost (not the one left by the product
// before), the two refusals, quantities of 0 and below accepted, and a cancel that adds nothing.
TEST(OrderWindow, QuantityFrameFillRefusalsAndCancel) {
    OrderWindowSite site;
    DbStoricoCassa.exec("INSERT INTO ProdottiFornitori (IdProdFor, CodFornitore, PrezzoAcquisto, BarCode) VALUES (1, 2, 3.5, 'A1'), (2, 1, 4, 'A1')");
    auto& w = form<GestioneOrdini>();
    ListModel& products = w.ListProdotti->model();
    const auto pick = [&](const char* name) {
        products.select(rowOf(products, name, 1));
        w.ListProdotti_Click();
    };
    pick("ACQUA");
    ASSERT_EQ(w.LstMultiFornitore->model().count(), 2);
    EXPECT_EQ(w.CmbFornitoreProdotto->currentText(), "Beta");
    EXPECT_EQ(w.TxtPrezzo->text(), "3,5");
    EXPECT_EQ(w.TxtQtaOrdine->text(), "1");
    EXPECT_EQ(w.TxtGiacenzaMag->text(), "5");
    EXPECT_EQ(w.LblDesTipo->text(), "Pz");
    w.cmdAnnulla_Click();
    EXPECT_FALSE(products.item(rowOf(products, "ACQUA", 1)).Checked);

    // Gross entry kept from one product to the next: the new product's cost with its VAT.
    w.OptNettoLordo[1]->setChecked(true);
    pick("CAFFE' MOKA");
    EXPECT_EQ(w.CmbFornitoreProdotto->currentText(), "-");
    EXPECT_EQ(w.TxtPrezzo->text(), "4,00");
    EXPECT_EQ(w.TxtCostoLordo->text(), "4,88");
    EXPECT_FALSE(w.TxtPrezzo->isEnabled());
    EXPECT_TRUE(w.TxtCostoLordo->isEnabled());
    w.OptNettoLordo[0]->setChecked(true);
    w.OptNettoLordo_Click();

    struct Refusal {
        const char *quantity, *price, *message;
    } refusals[] = {{"tre", "1", "Quantità inserita non valida!"}, {"2", "x", "Prezzo inserito non valido!"}};
    for (const Refusal& r : refusals) {
        w.TxtQtaOrdine->setText(r.quantity);
        w.TxtPrezzo->setText(r.price);
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdConfermaQta_Click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], QString::fromUtf8(r.message));
        EXPECT_FALSE(w.FrQtaColli->isHidden());
        EXPECT_TRUE(w.rows.empty());
    }
    for (const char* quantity : {"0", "-2"}) {
        w.TxtPrezzo->setText("1");
        w.TxtQtaOrdine->setText(quantity);
        w.CmdConfermaQta_Click();
        EXPECT_TRUE(w.FrQtaColli->isHidden()) << quantity;
        if (std::string(quantity) == "0") pick("CAFFE' MOKA");
    }
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.rows[1].quantity, -2);
    EXPECT_EQ(w.rows[0].state, "In Ordine");
    EXPECT_TRUE(w.OrdineModificato);
    const QString total = w.LblTotOrdine->text();
    pick("ACQUA");
    w.cmdAnnulla_Click();
    EXPECT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.LblTotOrdine->text(), total);
    EXPECT_TRUE(w.SSTab1->isEnabled());
    EXPECT_TRUE(w.ListProdotti->isEnabled());
}

TEST(OrderWindow, OrderTakenSavedReopenedPrintedAndDeleted) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    ListModel& products = w.ListProdotti->model();
    const int acqua = rowOf(products, "ACQUA", 1);
    ASSERT_GT(acqua, 0);

    // A product picked: the frame opens loaded, the list and keys locked.
    products.select(acqua);
    w.ListProdotti_Click();
    EXPECT_FALSE(w.FrQtaColli->isHidden());
    EXPECT_FALSE(w.ListProdotti->isEnabled());
    EXPECT_FALSE(w.SSTab1->isEnabled());
    EXPECT_EQ(w.TxtPrezzo->text(), "10,00");
    EXPECT_EQ(w.TxtIva->currentText(), "22");
    EXPECT_EQ(w.CmbFornitoreProdotto->currentText(), "-");
    w.TxtQtaOrdine->setText("3");
    EXPECT_EQ(w.LblTotNetto->text(), "30,00");
    EXPECT_EQ(w.LblTotLordo->text(), "36,60");
    EXPECT_EQ(w.TxtCostoLordo->text(), "12,20");
    // Gross typing: 10 at 22 is 8,19 net.
    w.OptNettoLordo[1]->setChecked(true);
    w.OptNettoLordo_Click();
    w.TxtCostoLordo->setText("10");
    EXPECT_EQ(w.TxtPrezzo->text(), "8,19");
    w.OptNettoLordo[0]->setChecked(true);
    w.OptNettoLordo_Click();
    w.TxtPrezzo->setText("10,00");
    // Packages: a fraction refused, 3 packages of 4 shown as 12.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.TxtColliManuale->setText("1,5");
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Non sono ammessi numeri frazionari");
    }
    w.TxtQtaOrdine->setText("4");
    w.TxtColliManuale->setText("3");
    EXPECT_EQ(w.LblTotNetto->text(), "12");
    w.TxtQtaOrdine->setText("10");
    w.CmdConfermaQta_Click();
    EXPECT_TRUE(w.FrQtaColli->isHidden());
    EXPECT_TRUE(w.ListProdotti->isEnabled());
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_TRUE(w.OrdineModificato);
    EXPECT_EQ(w.ListOrdine->model().item(1).SubItems(5), "122,00");
    EXPECT_EQ(w.LblTotOrdine->text(), "122,00");
    EXPECT_EQ(w.LblTotaleNetto->text(), "100,00");
    EXPECT_EQ(w.LblTotalePz->text(), "Totale Pezzi: 10");

    // The order started: number and name proposed, then saved under the number its unit takes.
    w.CmdNuovoOrdine_Click();
    EXPECT_EQ(w.TxtIdOrdine->text(), "57");
    EXPECT_EQ(w.TxtNomeOrdine->text(), "Rossi_57_Del:_5_3_2024");
    w.CmbFornitore->setCurrentText("Acme");
    w.CmbFornitore_Click();
    EXPECT_EQ(w.TxtCodFornitoreOrdine->text(), "1");
    w.CmdConfOrdine_Click();
    EXPECT_FALSE(w.ListOrdiniSalvati->isEnabled());
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // Ordine Salvato correttamente!
        w.CmdSalvaOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(w.rows.empty());
    EXPECT_EQ(site.count("ListaOrdini", "NumOrdine = 57 AND NumModifiche = 1"), 1);
    EXPECT_EQ(site.count("OrdiniInviati", "NumOrdine = 57 AND Prezzo = 122 AND Costo = 10 AND Qta = 10 AND CodFornitore = 1"), 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT ProgressivoOrdini FROM DatiProgramma").toInt(), 57);
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_EQ(w.TxtCodFornitoreOrdine->text(), "0");

    // Reopened: the header, its row with its stored id, the caption of an order being changed.
    ASSERT_EQ(w.ListOrdiniSalvati->model().count(), 1);
    w.ListOrdiniSalvati->model().select(1);
    w.ListOrdiniSalvati_Click();
    EXPECT_EQ(w.ModoOrdine, "MOD");
    EXPECT_TRUE(w.caption().endsWith("MODIFICA ORDINE NUMERO: 57"));
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].description, "ACQUA");
    EXPECT_EQ(w.rows[0].supplier, "Acme");
    EXPECT_GT(w.rows[0].savedRowId, 0);
    EXPECT_EQ(w.IdAgenteOrdine, std::optional<qint32>(4));
    EXPECT_EQ(w.DataConsegna->date(), QDate(2024, 3, 7));

    // Printed: the supplier of its rows as addressee (no order supplier once reopened), the totals.
    std::optional<PreviewModel> printed;
    auto* loading = w.findChild<QGroupBox*>("CaricamentoInCorso");
    ASSERT_NE(loading, nullptr) << "the window's loading notice";
    EXPECT_FALSE(loading->isVisibleTo(&w));
    bool loadingShown = false;
    const auto loaded = QObject::connect(w.findChild<QProgressBar*>("ProgressBar1"), &QProgressBar::valueChanged, &w,
                                         [&] { loadingShown = loadingShown || loading->isVisibleTo(&w); });
    setPreviewPresenter([&](PreviewModel& p) { printed.emplace(p); });
    w.CmdStampa_Click();
    QObject::disconnect(loaded);
    EXPECT_TRUE(loadingShown) << "\"Attendere!\" while the rows go to the preview";
    EXPECT_FALSE(loading->isVisibleTo(&w));
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ(printed->destinatario[0], "Acme");
    EXPECT_EQ(printed->destinatario[2], "20100 Milano");
    QStringList totals;
    for (const auto& t : printed->totali) totals << t.caption;
    EXPECT_TRUE(totals.contains("Iva: 22,00")) << totals.join("|").toStdString();
    EXPECT_TRUE(totals.contains("Totale ordine: 122,00")) << totals.join("|").toStdString();
    EXPECT_EQ(printed->ListaAnteprimaStampa.count(), 1);
    setPreviewPresenter({});

    // Saved again: the same header, NumModifiche 2, the row updated in place.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdSalvaOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(site.count("ListaOrdini", "NumOrdine = 57 AND NumModifiche = 2"), 1);
    EXPECT_EQ(site.count("OrdiniInviati"), 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT ProgressivoOrdini FROM DatiProgramma").toInt(), 57);

    // Deleted after two questions: header and rows in one go.
    w.ListOrdiniSalvati->model().select(1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        script.expect("FrmNewMsgBox").click(kYes);
        script.expect("frmInfo");
        w.ListOrdiniSalvati_DblClick();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(site.count("ListaOrdini") + site.count("OrdiniInviati"), 0);
    EXPECT_EQ(w.ListOrdiniSalvati->model().count(), 0);
}

// The saved orders: listed newest number first without the dispatched ones or those of no state,
// sorted by date and not by name; reopened with their rows' names and suppliers as the registers
// give them; a cancelled deletion keeps them; the archive frame; the wipe when the site turns it on.
TEST(OrderWindow, SavedOrdersListReopenArchiveAndWipe) {
    OrderWindowSite site;
    site.setIni("SetUp.ini", "GestioneOrdini", "CancellaArchivi", "Vero");
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, nomeordine, DataOrdine, CodCliente, Stato) VALUES "
                      "(50, 'Spedito', '2024-01-01 00:00:00', 9, ?), (51, 'Senza stato', '2024-01-02 00:00:00', 9, NULL), "
                      "(52, 'Zeta', '2024-02-10 00:00:00', 9, 'Aperto'), (53, 'Alfa', '2024-02-01 00:00:00', 77, 'Aperto'), "
                      "(54, 'Beta', '2024-02-20 00:00:00', 9, 'Aperto')",
                      {parolaChiave("Evaso")});
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (numordine, BarCode, Qta, Costo, Prezzo, CodFornitore, Stato) VALUES "
                      "(52, 'A1', 2, 10, 24.4, 2, 'In Ordine'), (52, 'ZZ', 1, 1, 1.22, 'abc', 'In Ordine'), (52, 'C1', 1, 4, 4.88, 77, 'In Ordine'), "
                      "(99, 'A1', 1, 1, 1, 1, 'In Ordine'), (50, 'A1', 1, 1, 1, 1, 'Evaso')");
    auto& w = form<GestioneOrdini>();
    ASSERT_TRUE(w.CmdOrdiniMag->isVisibleTo(&w));
    // The wipe's key is the small service key below the main keys, not one of them.
    EXPECT_EQ(twipsGeometry(w.CmdOrdiniMag), (TwipsRect{120, 10560, 255, 375}));
    EXPECT_EQ(w.CmdOrdiniMag->parentWidget(), w.CmdSalvaOrdine->parentWidget());
    ListModel& saved = w.ListOrdiniSalvati->model();
    const auto numbers = [&] {
        QStringList out;
        for (int i = 1; i <= saved.count(); ++i) out << saved.item(i).Text;
        return out.join(' ').toStdString();
    };
    EXPECT_EQ(numbers(), "54 53 52");
    EXPECT_EQ(saved.item(1).SubItems(1), "Rossi");
    EXPECT_EQ(saved.item(2).SubItems(1), "") << "a customer not in the register";
    emit w.ListOrdiniSalvati->header()->sectionClicked(2);  // "Nome Ordine": no sort
    EXPECT_EQ(numbers(), "54 53 52");
    emit w.ListOrdiniSalvati->header()->sectionClicked(3);  // "Ordine", by date
    const std::string byDate = numbers();
    EXPECT_TRUE(byDate == "53 52 54" || byDate == "54 52 53") << byDate;
    emit w.ListOrdiniSalvati->header()->sectionClicked(3);
    EXPECT_NE(numbers(), byDate) << "a second click turns the order round";

    // Reopened: a barcode no product has gives no name, a supplier code that is no number "***",
    // one the register lacks an empty supplier; the customer's agent, or 0 without a customer card.
    saved.select(rowOf(saved, "52", 0));
    w.ListOrdiniSalvati_Click();
    ASSERT_EQ(w.rows.size(), 3u);
    EXPECT_EQ(w.rows[0].description, "ACQUA");
    EXPECT_EQ(w.rows[0].supplier, "Beta");
    EXPECT_EQ(w.rows[1].description, "");
    EXPECT_EQ(w.rows[1].supplier, "***");
    EXPECT_EQ(w.rows[2].supplier, "");
    EXPECT_EQ(w.TxtNomeOrdine->text(), "Zeta");
    EXPECT_EQ(w.IdAgenteOrdine, std::optional<qint32>(4));
    saved.select(rowOf(saved, "53", 0));
    w.ListOrdiniSalvati_Click();
    EXPECT_TRUE(w.rows.empty()) << "the rows of the order before dropped";
    EXPECT_EQ(w.IdAgenteOrdine.value_or(0), 0);

    // Deleting, cancelled at either question: nothing goes.
    for (int cancelled = 0; cancelled < 2; ++cancelled) {
        saved.select(rowOf(saved, "52", 0));
        ModalScript script;
        if (cancelled == 1) script.expect("FrmNewMsgBox").click(kYes);
        script.expect("FrmNewMsgBox").click(kNo);
        w.ListOrdiniSalvati_DblClick();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(site.count("ListaOrdini", "NumOrdine = 52") + site.count("OrdiniInviati", "NumOrdine = 52"), 4);
    }

    // The archive frame: two days back, in words; a number that is none empties the box and asks
    // nothing; cancel hides the frame and archives nothing.
    w.CmdStoricizza_Click();
    ASSERT_TRUE(w.FrEliminazioneOrdini->isVisibleTo(&w));
    EXPECT_EQ(w.DataEliminazione->date(), QDate(2024, 3, 3));
    EXPECT_EQ(w.LblGgSetEli->text(), DataInLettere(QDate(2024, 3, 3)));
    w.TxtNumOrdineCliente->setText("abc");
    w.CmdEliOrdData_Click();
    EXPECT_TRUE(w.TxtNumOrdineCliente->text().isEmpty());
    EXPECT_TRUE(w.FrEliminazioneOrdini->isVisibleTo(&w));
    const auto archive = [&](const char* number, const char* answer) {
        w.CmdStoricizza_Click();
        w.TxtNumOrdineCliente->setText(number);
        ModalScript script;
        script.expect("FrmNewMsgBox").click(answer);
        w.CmdEliOrdData_Click();
        EXPECT_EQ(script.pending(), 0) << number;
        EXPECT_FALSE(w.FrEliminazioneOrdini->isVisibleTo(&w)) << number;
    };
    archive("52", kNo);
    EXPECT_EQ(site.count("ListaOrdini", "NumOrdine = 52"), 1);
    // No header: nothing into the history, its rows go all the same; a dispatched order is archived.
    archive("99", kYes);
    EXPECT_EQ(site.count("OrdiniInviati", "NumOrdine = 99"), 0);
    EXPECT_EQ(site.count("StoricoListaOrdini"), 0);
    archive("50", kYes);
    EXPECT_EQ(site.count("ListaOrdini", "NumOrdine = 50"), 0);
    EXPECT_EQ(site.count("StoricoListaOrdini", "NumOrdine = 50"), 1);
    EXPECT_EQ(site.count("StoricoOrdiniInviati", "NumOrdine = 50"), 1);

    // The wipe: cancel at the second question changes nothing; confirmed, the five tables empty.
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodBarre, Quantità) VALUES ('A1', 1)");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        script.expect("FrmNewMsgBox").click(kNo);
        w.CmdOrdiniMag_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(site.count("MovimentiScarico"), 1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        script.expect("FrmNewMsgBox").click(kYes);
        w.CmdOrdiniMag_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    for (const char* t : {"ListaOrdini", "OrdiniInviati", "OrdiniProduzione", "MovimentiCarico", "MovimentiScarico"})
        EXPECT_EQ(site.count(t), 0) << t;
    EXPECT_EQ(saved.count(), 0);
}

// "Esci" touched while the saved order's notice still waits (the window pauses three seconds
// before it lists the saved orders) closes the window; the save's last steps touch nothing of it
// afterwards (the program fell over there).
TEST(OrderWindow, ExitWhileTheSaveStillWaitsClosesTheWindowSafely) {
    OrderWindowSite site;
    QPointer<GestioneOrdini> w = &form<GestioneOrdini>();
    takeTwoWaters(*w);
    w->CmdNuovoOrdine_Click();
    w->CmdConfOrdine_Click();
    site.clock().onWait = [&](int ms) {
        if (ms < 3000 || !w) return;
        w->CmdEsci_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // Ordine Salvato correttamente!
        w->CmdSalvaOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    site.clock().onWait = nullptr;
    ASSERT_FALSE(w.isNull()) << "kept until the save's routine has returned";
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_FALSE(w->ListOrdiniSalvati->isEnabled()) << "the saved list is not read into a closed window";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "the window closed";
    EXPECT_EQ(site.count("ListaOrdini", "NumOrdine = 57"), 1);
}

// Only a reopened order prints: a new one is refused; a row added since the reopening asks first
// (cancel prints nothing); rows of two suppliers ask again and, printed, leave the addressee blank.
TEST(OrderWindow, PrintRefusesANewOrderAndAsksAboutChangesAndSuppliers) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    std::vector<PreviewModel> printed;
    setPreviewPresenter([&](PreviewModel& p) { printed.push_back(p); });
    const auto print = [&](const QStringList& answers) {
        ModalScript script;
        for (const QString& a : answers) script.expect("FrmNewMsgBox").click(a);
        w.CmdStampa_Click();
        EXPECT_EQ(script.pending(), 0);
        QStringList texts;
        for (const auto& shown : script.shown()) texts << shown.texts["LblTitolo"];
        return texts;
    };
    EXPECT_EQ(print({kYes}), QStringList({"Nessun ordine selezionato. Stampa interrotta!"})) << "an empty list";
    takeTwoWaters(w);
    EXPECT_EQ(print({kYes}), QStringList({"Nessun ordine selezionato. Stampa interrotta!"})) << "an order not yet saved";
    w.CmdNuovoOrdine_Click();
    w.CmbFornitore->setCurrentText("Acme");
    w.CmbFornitore_Click();
    w.CmdConfOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // Ordine Salvato correttamente!
        w.CmdSalvaOrdine_Click();
    }
    w.ListOrdiniSalvati->model().select(1);
    w.ListOrdiniSalvati_Click();
    ASSERT_EQ(w.ModoOrdine, "MOD");
    ListModel& products = w.ListProdotti->model();
    products.select(rowOf(products, "CAFFE' MOKA", 1));
    w.ListProdotti_Click();
    w.CmbFornitoreProdotto->setCurrentText("Beta");
    w.CmdConfermaQta_Click();
    ASSERT_TRUE(w.OrdineModificato);
    ASSERT_EQ(w.rows.size(), 2u);
    ASSERT_EQ(w.rows[0].supplier, "Acme");
    ASSERT_EQ(w.rows[1].supplier, "Beta");
    EXPECT_EQ(print({kNo}), QStringList({"Attenzione! Stai prendendo un ordine, vuoi cancellarlo?"}));
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(print({kYes, kNo}), QStringList({"Attenzione! Stai prendendo un ordine, vuoi cancellarlo?",
                                              "Ordine contiene più fornitori, vuoi proseguire?"}));
    EXPECT_TRUE(printed.empty());
    print({kYes, kYes});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].ListaAnteprimaStampa.count(), 2) << "the unsaved row printed too";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(printed[0].destinatario[static_cast<size_t>(i)], "") << i;
    EXPECT_EQ(w.rows.size(), 2u) << "nothing of the order discarded";
    setPreviewPresenter({});
    w.Unload();
}

// A failure while a saved order is printed is told with Abort, Retry and Ignore: Retry runs the
// step again, Abort ends the print, Ignore goes on with the next step (which finds no header).
TEST(OrderWindow, AFailingPrintAsksWhatToDo) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    takeTwoWaters(w);
    w.CmdNuovoOrdine_Click();
    w.CmdConfOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // Ordine Salvato correttamente!
        w.CmdSalvaOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    ASSERT_EQ(w.ListOrdiniSalvati->model().count(), 1);
    w.ListOrdiniSalvati->model().select(1);
    w.ListOrdiniSalvati_Click();
    ASSERT_EQ(w.ModoOrdine, "MOD");
    std::vector<PreviewModel> printed;
    setPreviewPresenter([&](PreviewModel& p) { printed.push_back(p); });
    DbPuntoCassa.exec("ALTER TABLE ListaOrdini RENAME TO ListaOrdiniAltrove");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");  // Riprova
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Termina
        w.CmdStampa_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "))
            << script.shown()[0].texts["LblTitolo"].toStdString();
        EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], script.shown()[0].texts["LblTitolo"]);
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Ignora
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdStampa_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "L'ordine cliente non è stato Selezionato o non trovato in archivio");
    }
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(site.errorLog().contains("CmdStampa_Click")) << site.errorLog().toStdString();
    DbPuntoCassa.exec("ALTER TABLE ListaOrdiniAltrove RENAME TO ListaOrdini");
    setPreviewPresenter({});
}

// The checks of starting and saving an order, and the counter: "Salva" of an empty order refuses
// before any customer check; "Annulla" gives the same number back; "Conferma" refuses a customer
// box still asking for one; "Pulisci" asks only while rows were taken, and its "no" keeps them; a
// customer found by surname but not by business name is refused by the save with nothing written;
// a business name with an apostrophe saves, moving the counter by one.
TEST(OrderWindow, TheStartAndSaveChecksAndTheCounter) {
    OrderWindowSite site;
    DbPuntoCassa.exec("UPDATE DatiProgramma SET ProgressivoOrdini = 41");
    DbPuntoCassa.exec("INSERT INTO Clienti (codice, Ragione_Sociale) VALUES (14, 'L''Orto')");
    RecordClienteRam orto;
    orto.CodiceCliente = 14;
    orto.Ragione_Sociale = "L'Orto";
    ClientiRam().insert(ClientiRam().end() - 1, orto);
    auto& w = form<GestioneOrdini>();
    const auto messages = [](const QStringList& answers, const std::function<void()>& act) { return answeringBoxes(act, answers); };
    const auto counter = [] { return DbPuntoCassa.scalar("SELECT ProgressivoOrdini FROM DatiProgramma").toInt(); };
    w.CmbClienti->setCurrentText("Nessuno");  // no customer: a check would say so
    EXPECT_EQ(messages({"ok"}, [&] { w.CmdSalvaOrdine_Click(); }), QStringList({"Operazione Non Eseguita correttamente!"}));

    w.CmdNuovoOrdine_Click();
    EXPECT_EQ(w.TxtIdOrdine->text(), "42");
    w.CmdannullaOrdine_Click();
    EXPECT_EQ(w.TxtIdOrdine->text(), "0");
    w.CmbClienti->setCurrentText("-- Seleziona Cliente --");
    w.CmdNuovoOrdine_Click();
    EXPECT_EQ(w.TxtIdOrdine->text(), "42");
    EXPECT_EQ(messages({"ok"}, [&] { w.CmdConfOrdine_Click(); }),
              QStringList({"Inserire il nome Cliente.    Salvataggio interrotto"}));
    EXPECT_FALSE(w.FrSalvaOrdine->isVisibleTo(&w));
    EXPECT_EQ(w.TxtIdOrdine->text(), "42");
    EXPECT_TRUE(w.ListOrdiniSalvati->isEnabled()) << "the order not started";
    EXPECT_EQ(messages({}, [&] { w.CmdPulisciLista_Click(); }), QStringList());

    w.CmbClienti->setCurrentText("Bianchi");
    w.CmdNuovoOrdine_Click();
    w.CmdConfOrdine_Click();
    takeTwoWaters(w);
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(messages({"ok"}, [&] { w.CmdSalvaOrdine_Click(); }),
              QStringList({"Il cliente non Selezionato o non trovato in archivio"}));
    EXPECT_EQ(site.count("ListaOrdini") + site.count("OrdiniInviati"), 0);
    EXPECT_EQ(counter(), 41);
    EXPECT_EQ(messages({"no"}, [&] { w.CmdPulisciLista_Click(); }),
              QStringList({"Attenzione! Stai prendendo un ordine, vuoi cancellarlo?"}));
    EXPECT_EQ(w.rows.size(), 1u);

    w.CmbClienti->setCurrentText("L'Orto");
    EXPECT_EQ(messages({"ok"}, [&] { w.CmdSalvaOrdine_Click(); }), QStringList({"Ordine Salvato correttamente!"}));
    EXPECT_EQ(site.count("ListaOrdini", "NumOrdine = 42 AND CodCliente = 14 AND NumModifiche = 1"), 1);
    EXPECT_EQ(counter(), 42);
    w.CmdNuovoOrdine_Click();
    EXPECT_EQ(w.TxtIdOrdine->text(), "43");
}

TEST(OrderWindow, FailedSaveKeepsTheRows) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    w.ListProdotti->model().select(1);
    w.ListProdotti_Click();
    w.TxtPrezzo->setText("1.234,56");  // a typed cost with its thousands mark
    w.CmdConfermaQta_Click();
    w.ListProdotti->model().select(2);
    w.ListProdotti_Click();
    w.CmdConfermaQta_Click();
    ASSERT_EQ(w.rows.size(), 2u);
    DbPuntoCassa.exec("CREATE TRIGGER fail AFTER INSERT ON OrdiniInviati WHEN NEW.BarCode = 'C1' "
                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kNotice);  // the failure, not "Ordine Salvato correttamente!"
    w.CmdSalvaOrdine_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione!"));
    EXPECT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.ListOrdine->model().count(), 2);
    EXPECT_EQ(site.count("ListaOrdini") + site.count("OrdiniInviati"), 0);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT ProgressivoOrdini FROM DatiProgramma").toInt(), 56);

    // Saved once the fault is gone: the kept rows, the typed cost as money.
    DbPuntoCassa.exec("DROP TRIGGER fail");
    ModalScript saved;
    saved.expect("FrmNewMsgBox").click(kNotice);  // Ordine Salvato correttamente!
    w.CmdSalvaOrdine_Click();
    EXPECT_EQ(saved.pending(), 0);
    EXPECT_EQ(site.count("OrdiniInviati", "NumOrdine = 57"), 2);
    EXPECT_EQ(site.count("OrdiniInviati", "BarCode = 'A1' AND Costo = 1234.56"), 1);
}

TEST(OrderWindow, TickLoadsTheFrameUntickRemovesOneRow) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    // The frame of a first product left at another price: a tick loads the new product's own.
    w.ListProdotti->model().select(2);
    w.ListProdotti_Click();
    w.TxtPrezzo->setText("99");
    w.cmdAnnulla_Click();
    ListModel& m = w.ListProdotti->model();
    tickByHand(w.ListProdotti, 1, true);
    EXPECT_FALSE(w.FrQtaColli->isHidden());
    EXPECT_EQ(w.IndiceProdottoScelto, 1);
    EXPECT_EQ(w.TxtPrezzo->text(), "10,00");
    w.CmdConfermaQta_Click();
    m.item(1).Checked = true;  // a second row of the same product
    w.ListProdotti->model().select(1);
    w.ListProdotti_Click();
    w.CmdConfermaQta_Click();
    ASSERT_EQ(w.rows.size(), 2u);
    tickByHand(w.ListProdotti, 1, false);
    EXPECT_EQ(w.rows.size(), 1u);
    EXPECT_TRUE(w.FrQtaColli->isHidden());
    EXPECT_TRUE(w.ListProdotti->isEnabled());  // nothing opened, nothing locked
}

TEST(OrderWindow, RowEditingWritesTheOpenedRowAndKeepsItsRate) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    for (int i : {1, 2}) {
        w.ListProdotti->model().select(i);
        w.ListProdotti_Click();
        w.CmdConfermaQta_Click();
    }
    w.rows[0].vatRate = "4";  // a rate the VAT table lacks
    w.showRows();
    w.ListOrdine->model().select(1);
    w.ListOrdine_DblClick();
    EXPECT_EQ(w.CmbIvaM->currentText(), "4");
    w.ListOrdine->model().select(2);  // another row selected meanwhile
    w.TxtQtaModifica->setText("2");
    w.TxtPrezzoNetto->setText("5,00");
    w.CmdConfModifica_Click();
    EXPECT_EQ(w.rows[0].quantity, 2);
    EXPECT_EQ(w.rows[0].vatRate, "4");
    EXPECT_EQ(w.rows[0].grossTotal, platform::Currency::fromText("10.4"));
    EXPECT_EQ(w.rows[1].quantity, 1);
    ModalScript script;
    script.expect("frmInfo");
    w.ListOrdine->model().select(2);
    w.ListOrdine_DblClick();
    w.CmdEliMov_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w.rows.size(), 1u);
}

// "Elimina" on a row of a saved order asks first: "no" keeps the row, its record and the open
// frame; "yes" deletes that one record at once, the header and the other rows staying.
TEST(OrderWindow, DeletingASavedRowAsksAndDeletesItsRecordAtOnce) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    takeTwoWaters(w);
    ListModel& products = w.ListProdotti->model();
    const int caffe = rowOf(products, "CAFFE' MOKA", 1);
    ASSERT_GT(caffe, 0);
    products.select(caffe);
    w.ListProdotti_Click();
    w.CmdConfermaQta_Click();
    ASSERT_EQ(w.rows.size(), 2u);
    w.CmdNuovoOrdine_Click();
    w.CmbFornitore->setCurrentText("Acme");
    w.CmbFornitore_Click();
    w.CmdConfOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdSalvaOrdine_Click();
    }
    ASSERT_EQ(site.count("OrdiniInviati"), 2);
    w.ListOrdiniSalvati->model().select(1);
    w.ListOrdiniSalvati_Click();
    ASSERT_EQ(w.rows.size(), 2u);
    const int acqua = w.rows[0].description == "ACQUA" ? 1 : 2;
    const qint64 key = w.rows[static_cast<size_t>(acqua - 1)].savedRowId;
    ASSERT_GT(key, 0);
    w.ListOrdine->model().select(acqua);
    w.ListOrdine_DblClick();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);
        w.CmdEliMov_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Attenzione! Ordine già salvato. Vuoi proseguire?");
    }
    EXPECT_EQ(w.rows.size(), 2u);
    EXPECT_FALSE(w.FrModifica->isHidden());
    EXPECT_EQ(site.count("OrdiniInviati"), 2);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        script.expect("frmInfo");
        w.CmdEliMov_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].description, "CAFFE' MOKA");
    EXPECT_TRUE(w.FrModifica->isHidden());
    EXPECT_EQ(site.count("OrdiniInviati", QString("ID = %1").arg(key)), 0);
    EXPECT_EQ(site.count("OrdiniInviati"), 1);
    EXPECT_EQ(site.count("ListaOrdini"), 1);
    w.Unload();
}

TEST(OrderWindow, OffersAndTobaccoBecomeRowsWithTotals) {
    OrderWindowSite site;
    // An offer to Anna Verdi: its lines join the order on screen, whose customer stays.
    DbStoricoCassa.exec("INSERT INTO ListaOfferte (IdOfferta, DataOfferta, NomeCliente, CodCliente) VALUES (7, '2024-03-01 00:00:00', 'Verdi', 12)");
    DbStoricoCassa.exec("INSERT INTO ListaProdottiOfferta (IdOfferta, CodBarreProdotto, Quantità, Note) VALUES (7, 'A1', 2, 'n'), (7, 'XX', 1, '')");
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodBarre, Quantità, DataCarico) VALUES ('T2', 11, '2024-03-01 00:00:00')");
    auto& w = form<GestioneOrdini>();
    ASSERT_EQ(w.ListOfferteSalvate->model().count(), 1);
    const QString customer = w.TxtCodCliente->text(), name = w.CmbClienti->currentText();
    ASSERT_NE(customer, "12");
    w.ListOfferteSalvate->model().select(1);
    for (int pass = 0; pass < 2; ++pass) w.ListOfferteSalvate_Click();
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.rows[0].grossTotal, platform::Currency::fromText("24.4"));
    EXPECT_EQ(w.rows[0].customerCode, customer.toInt());
    EXPECT_EQ(w.TxtCodCliente->text(), customer);
    EXPECT_EQ(w.CmbClienti->currentText(), name);
    EXPECT_EQ(w.rows[1].description, "");
    EXPECT_EQ(w.LblTotOrdine->text(), "24,40");

    w.OptDisplay[1]->setChecked(true);
    w.CaricaTabacchi();
    ASSERT_EQ(w.LstTabacchi->model().count(), 1);
    EXPECT_EQ(w.LstTabacchi->model().item(1).SubItems(3), "0,4");
    w.CmdInsTabacchi_Click();
    ASSERT_EQ(w.rows.size(), 3u);
    EXPECT_EQ(w.rows[2].unit, "KG");
    EXPECT_EQ(w.rows[2].netTotal, platform::Currency::fromText("1.2"));
    EXPECT_EQ(w.LblTotaleKg->text(), "Totale Kg: 0,4");
}

// "Venduto": the tobacco sold over the last 30 days, the first of them and today included, each
// item proposed at 0.2 kg for every ten sold or part of ten; an item sold only before is not listed.
TEST(OrderWindow, TobaccoSoldInTheLastThirtyDaysIsProposedByTens) {
    OrderWindowSite site;
    OrderWindowSite::product("T3", "TOSCANO", 2, "Tabacchi", 0, "1.5", 0, "KG", "", 0, 4, 4.5, "Tabaccheria");
    OrderWindowSite::product("T5", "CUBANO", 2, "Tabacchi", 0, "3", 0, "KG", "", 0, 4, 0, "TABACCHERIA");
    OrderWindowSite::product("T6", "VECCHIO", 2, "Tabacchi", 0, "3", 0, "KG", "", 0, 4, 0, "TABACCHERIA");
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodBarre, Quantità, DataCarico) VALUES "
                      "('T1', 1, '2024-02-04 00:00:00'), ('T1', 5, '2024-02-03 23:00:00'), ('T2', 10, '2024-03-05 18:00:00'), "
                      "('T3', 11, '2024-02-20 00:00:00'), ('T5', 20, '2024-02-20 00:00:00'), ('T5', 5, '2024-03-01 00:00:00'), "
                      "('T6', 4, '2024-01-31 00:00:00')");
    auto& w = form<GestioneOrdini>();
    w.OptDisplay[1]->setChecked(true);
    w.CaricaTabacchi();
    QStringList listed;
    for (const ListItem& it : w.LstTabacchi->model().items()) listed << it.SubItems(7) + "|" + it.SubItems(3) + "|" + it.SubItems(5);
    EXPECT_EQ(listed, QStringList({"T1|0,2|1", "T2|0,2|10", "T3|0,4|11", "T5|0,6|25"}));
}

// "Sotto scorta", the view the window opens on: the tobacco items of the main warehouse at or
// below their minimum, the genre in any case; "Inserisci" adds every listed item once more.
TEST(OrderWindow, TobaccoBelowTheMinimumIsAddedWithoutAQuantityEachTime) {
    OrderWindowSite site;
    OrderWindowSite::product("T3", "TOSCANO", 2, "Tabacchi", 0, "1.5", 0, "KG", "", 0, 4, 4.5, "Tabaccheria");
    OrderWindowSite::product("T4", "PIPA", 2, "Tabacchi", 1, "4", 0, "KG", "", 0, 0, 5, "TABACCHERIA");  // another warehouse
    OrderWindowSite::product("V1", "VINO", 1, "Bevande", 0, "3", 22, "Pz", "", 0, 0, 5);                // another genre
    auto& w = form<GestioneOrdini>();
    EXPECT_TRUE(w.OptDisplay[0]->isChecked());
    const ListModel& m = w.LstTabacchi->model();
    QStringList listed;
    for (const ListItem& it : m.items())
        listed << QStringList{it.Text, it.SubItems(1), it.SubItems(2), it.SubItems(3), it.SubItems(4), it.SubItems(5), it.SubItems(6),
                              it.SubItems(7)}
                      .join("|");
    EXPECT_EQ(listed, QStringList({"|SIGARO|5||5|0|2,00|T1", "|TOSCANO|4||4,5|0|1,50|T3"}));

    w.CmbFornitore->setCurrentText("");
    w.CmdInsTabacchi_Click();
    w.CmdInsTabacchi_Click();
    ASSERT_EQ(w.rows.size(), 4u) << "every item each time";
    for (const supplierorders::OrderRow& r : w.rows) {
        EXPECT_EQ(r.quantity, 0);
        EXPECT_EQ(r.netTotal, platform::Currency());
        EXPECT_EQ(r.grossTotal, platform::Currency());
        EXPECT_EQ(r.vatRate, "0");
        EXPECT_EQ(r.unit, "KG");
        EXPECT_EQ(r.state, parolaChiave("In Ordine"));
        EXPECT_EQ(r.usualSupplierCode, "");
        EXPECT_EQ(r.orderSupplierCode, 0);
        EXPECT_EQ(r.savedRowId, 0);
    }
    EXPECT_EQ(w.rows[1].barcode, "T3");
    EXPECT_EQ(w.rows[1].netUnitCost, platform::Currency::fromText("1.5"));
    EXPECT_EQ(w.rows[3].barcode, "T3");
    EXPECT_EQ(m.count(), 2) << "the tobacco list stays as it was";
    // The order list shows the quantity still to be given as empty, the totals as 0; the row
    // editor opens on the empty quantity and, given one, the row shows it.
    const ListModel& order = w.ListOrdine->model();
    ASSERT_EQ(order.count(), 4);
    EXPECT_EQ(order.item(2).SubItems(2), "");
    EXPECT_EQ(order.item(2).SubItems(3), "0");
    w.ListOrdine->model().select(2);
    w.ListOrdine_DblClick();
    EXPECT_EQ(w.TxtQtaModifica->text(), "");
    w.TxtQtaModifica->setText("2");
    w.CmdConfModifica_Click();
    EXPECT_EQ(w.ListOrdine->model().item(2).SubItems(2), "2");
    EXPECT_EQ(w.ListOrdine->model().item(2).SubItems(3), "3,00");
    w.Unload();
}

}  // namespace

namespace {
// The order window with its quantity frame open on "ACQUA"; nullptr when the frame did not open.
GestioneOrdini* acquaInTheQuantityFrame() {
    auto& w = form<GestioneOrdini>();
    ListModel& products = w.ListProdotti->model();
    products.select(rowOf(products, "ACQUA", 1));
    w.ListProdotti_Click();
    return w.FrQtaColli->isHidden() ? nullptr : &w;
}
}  // namespace

// On an English station a quantity of 1.5 stays one and a half when the packages are typed after
// it: 2 packages of 1.5 are 3 (the box kept its point; a comma typed the Italian way becomes it).
TEST(OrderWindow, EnglishStationKeepsThePointOfTheQuantity) {
    OrderWindowSite site;
    site.useEnglish({});
    GestioneOrdini* frame = acquaInTheQuantityFrame();
    ASSERT_NE(frame, nullptr);
    GestioneOrdini& w = *frame;
    w.TxtQtaOrdine->setText("1.5");
    w.TxtColliManuale->setText("2");
    EXPECT_EQ(w.TxtQtaOrdine->text().toStdString(), "1.5");
    EXPECT_EQ(w.LblTotNetto->text().toStdString(), "3");
    w.TxtQtaOrdine->setText("0,25");
    w.TxtColliManuale->setText("4");
    EXPECT_EQ(w.TxtQtaOrdine->text().toStdString(), "0.25");
    EXPECT_EQ(w.LblTotNetto->text().toStdString(), "1");
    w.Unload();
}

// The keypad offers both marks: a quantity typed with either is the quantity meant, in the frame's
// totals, the confirmed row and the row edited again (1.5 or 1,5 at 10,00 is 15,00, never 150).
TEST(OrderWindow, AQuantityTypedWithEitherMarkIsTheQuantityMeant) {
    OrderWindowSite site;
    GestioneOrdini* frame = acquaInTheQuantityFrame();
    ASSERT_NE(frame, nullptr);
    GestioneOrdini& w = *frame;
    w.TxtPrezzo->setText("10,00");
    w.TxtQtaOrdine->setText("1.5");
    EXPECT_EQ(w.LblTotNetto->text().toStdString(), "15,00");
    w.CmdConfermaQta_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(w.rows[0].quantity, 1.5);
    w.ListOrdine->model().select(1);
    w.ListOrdine_DblClick();
    ASSERT_FALSE(w.FrModifica->isHidden());
    w.TxtQtaModifica->setText("2.5");
    w.CmdConfModifica_Click();
    EXPECT_DOUBLE_EQ(w.rows[0].quantity, 2.5);
    w.Unload();
}

// Leaving with a confirmed row asks; "no" keeps the window and its order, the list widths written
// all the same. Leaving with nothing confirmed asks nothing.
TEST(OrderWindow, LeavingAsksOnlyForAnUnsavedOrder) {
    OrderWindowSite site;
    QPointer<GestioneOrdini> w = &form<GestioneOrdini>();
    takeTwoWaters(*w);
    w->ListOrdine->model().column(1).Width = 2345;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);
        w->CmdEsci_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Sei sicuro di voler uscire e abbandonare l'ordine?");
    }
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_EQ(w->rows.size(), 1u);
    EXPECT_EQ(LeggiIni(station().programFolder + "\\Liste.ini", "ListOrdine", "Campo1", "?"), "2345");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);  // the order dropped: nothing more to lose
        w->CmdPulisciLista_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    {
        ModalScript script;
        w->CmdEsci_Click();
        EXPECT_TRUE(script.shown().isEmpty());
    }
    EXPECT_TRUE(w->isUnloaded());
}

// The pop-up frames follow the pointer; any button starts a drag and a left press during one keeps
// the first anchor.
TEST(OrderWindow, PopUpFramesAreDragged) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    QGroupBox* f = w.FrSalvaOrdine;
    f->show();
    const QPoint start = f->pos();
    const auto mouse = [f](QEvent::Type type, Qt::MouseButton button, QPoint at) {
        QMouseEvent e(type, QPointF(at), f->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button, button, {});
        QCoreApplication::sendEvent(f, &e);
    };
    mouse(QEvent::MouseButtonPress, Qt::RightButton, {10, 10});
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, {30, 30});  // the anchor stays at 10,10
    mouse(QEvent::MouseMove, Qt::RightButton, {25, 15});  // moved with the button held
    EXPECT_EQ(f->pos(), start + QPoint(15, 5));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {25, 15});
    mouse(QEvent::MouseMove, Qt::LeftButton, {60, 60});
    EXPECT_EQ(f->pos(), start + QPoint(15, 5));
    w.Unload();
}

// Leaving the delivery date goes on to the order's note, and leaving the note to "Conferma", by a
// touch elsewhere (and the note by Tab) as by Enter.
TEST(OrderWindow, LeavingTheDeliveryDateAndTheNoteGoesOnToConferma) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.FrSalvaOrdine->show();
    const struct {
        QWidget *from, *to;
    } steps[] = {{w.DataConsegna, w.TxtNote}, {w.TxtNote, w.CmdConfOrdine}};
    for (const auto& s : steps)
        for (const char* way : {"tab", "touch elsewhere", "enter"}) {
            if (s.from == w.DataConsegna && QLatin1String(way) == QLatin1String("tab")) continue;  // Tab walks the date's parts
            s.from->setFocus();
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), s.from) << way;
            if (QLatin1String(way) == QLatin1String("tab")) QTest::keyClick(s.from, Qt::Key_Tab);
            else if (QLatin1String(way) == QLatin1String("enter")) QTest::keyClick(s.from, Qt::Key_Return);
            else w.TxtNomeOrdine->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), s.to) << s.from->objectName().toStdString() << " " << way;
        }
    w.Unload();
}

// "Richiami": every showing rebuilds the entries in their colours; "Nuovo Prodotto" opens the item
// card and, saved or not, lists the products again of every department; the list prints refuse an
// empty list and the key beside the tobacco list prints nothing.
TEST(OrderWindow, LookupPanelOpensTheCardAndPrintsTheLists) {
    OrderWindowSite site;
    InterfaceSettings& ui = interfaceSettings();
    ui.Sfondo2 = RGB(1, 2, 3);
    ui.ListTitleColor2 = RGB(4, 5, 6);
    ui.ListBackColor1 = RGB(7, 8, 9);
    ui.ListForeColor1 = RGB(10, 11, 12);
    ModalScript opening;
    opening.expect("FrmNewMsgBox").optional().click(kNotice);  // Cliente non identificato!
    auto& w = form<GestioneOrdini>();
    w.Show();
    const ListModel& entries = w.ListaTabelle->model();
    const QStringList keys = {"StampaOrdiniFornitori", "ListaClienti", "ListaFornitori", "ListaAgenti", "ListaProdotti", "ListaOfferte"};
    for (int showing = 0; showing < 2; ++showing) {
        w.CmdTabelle_Click();
        ASSERT_TRUE(w.FrTabelle->isVisibleTo(&w));
        const int count = entries.count();
        for (int i = 1; i <= keys.size(); ++i) EXPECT_EQ(entries.item(i).SubItems(1), keys[i - 1]) << showing;
        EXPECT_EQ(entries.item(5).Text, "Nuovo Prodotto");
        EXPECT_EQ(backColor(w.FrTabelle), RGB(1, 2, 3));
        EXPECT_EQ(foreColor(w.FrTabelle), RGB(4, 5, 6));
        EXPECT_EQ(backColor(w.ListaTabelle), RGB(7, 8, 9));
        EXPECT_EQ(foreColor(w.ListaTabelle), RGB(10, 11, 12));
        w.CmdTabelle_Click();
        EXPECT_FALSE(w.FrTabelle->isVisibleTo(&w));
        if (showing == 1) EXPECT_EQ(entries.count(), count) << "rebuilt, never doubled";
    }
    EXPECT_EQ(rowOf(w.ListProdotti->model(), "SIGARO", 1), 0) << "the first department's products";
    w.CmdTabelle_Click();
    {
        ModalScript card;
        QString caller;
        card.expect("AggiungiMateriale").then([&](Form& f) {
            caller = f.Tag;
            f.Unload();  // closed without saving
        });
        w.ListaTabelle->model().select(5);
        w.ListaTabelle_Click();
        EXPECT_EQ(card.pending(), 0);
        EXPECT_EQ(caller, "Ordini");
    }
    EXPECT_FALSE(w.FrTabelle->isVisibleTo(&w));
    EXPECT_GT(rowOf(w.ListProdotti->model(), "SIGARO", 1), 0) << "every department";
    EXPECT_GT(rowOf(w.ListProdotti->model(), "ACQUA", 1), 0);

    w.ListOrdiniSalvati->model().clear();
    {
        ModalScript empty;
        empty.expect("FrmNewMsgBox").click(kNotice);
        w.CmdStampaLista_Click(1);
        EXPECT_EQ(empty.shown().value(0).texts["LblTitolo"], "Lista vuota...");
    }
    w.CmdStampaLista_Click(3);  // no dialog: any would fail the test
    w.Unload();
}

// The department keys show six departments a page: forward while every key of the page shows and
// the departments go beyond it, back down to page 1 (page 1 shown again there). A name holding
// "Reparto" keeps its place on the page without a key, and such a page stops the forward key.
// The product list of a department: only the main warehouse's items of a department, the
// department's name matched in any case, the eleven cells as the quantity frame reads them, and red
// for a marker word in any case.
TEST(OrderWindow, ProductListOfADepartmentAndItsCells) {
    OrderWindowSite site;
    OrderWindowSite::product("B5", "ACQUA BAR", 1, "Bevande", 5, "1", 22, "Pz", "Acme", 1, 3, 0);  // the bar's copy
    OrderWindowSite::product("V1", "vaschetta termosaldata", 1, "BEVANDE", 0, "2.5", 10, "Pz", "Acme", 1, 7, 0, "CONTENITORI");
    RecordProdottoRam priced = ProdottiRam()[ProdottiRam().findBarcode("V1")];
    priced.Prezzo1 = platform::Currency::fromText("3.5");
    ProdottiRam().update(ProdottiRam().findBarcode("V1"), priced);
    auto& w = form<GestioneOrdini>();
    w.CaricaMagazzino(QString(), "bevande");
    const ListModel& products = w.ListProdotti->model();
    QStringList listed;
    for (int i = 1; i <= products.count(); ++i) listed << products.item(i).SubItems(5);
    EXPECT_EQ(listed, QStringList({"A1", "C1", "V1"})) << "neither the bar's copy nor an item without a department";
    const ListItem& v = products.item(3);
    QStringList cells;
    for (int c = 0; c <= 10; ++c) cells << v.cell(c);
    EXPECT_EQ(cells, QStringList({"3,5", "vaschetta termosaldata", "7", "Pz", "", "V1", "Acme", "1", "2,5", "2,75", "CONTENITORI"}));
    EXPECT_EQ(v.cellColor(1), WinColor(255));
    EXPECT_EQ(v.cellColor(9), WinColor(255));
    EXPECT_NE(products.item(1).cellColor(1), WinColor(255));  // ACQUA
    w.CaricaMagazzino(QString(), "Tabacchi");
    EXPECT_EQ(products.count(), 2);
}

TEST(OrderWindow, DepartmentKeysPageSixAtATime) {
    OrderWindowSite site;
    const auto departments = [](std::initializer_list<const char*> names) {
        RepartiRam().clear();
        for (const char* n : names) RepartiRam().push_back(OrderWindowSite::dep(n));
        RepartiRam().push_back(RecordRepartoRam{});  // the spare slot
    };
    departments({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M"});
    auto& w = form<GestioneOrdini>();
    const auto shown = [&] {
        QStringList out;
        for (QPushButton* b : w.cmdGenere)
            if (!b->isHidden()) out << b->text();
        return out.join("");
    };
    EXPECT_EQ(shown(), "ABCDEF");
    w.CmdAvanti->click();
    EXPECT_EQ(shown(), "GHIJKL");
    w.CmdAvanti->click();
    EXPECT_EQ(shown(), "M");
    w.CmdAvanti->click();
    EXPECT_EQ(shown(), "M") << "five keys hidden: forward does nothing";
    w.CmdIndietro->click();
    EXPECT_EQ(shown(), "GHIJKL");
    w.CmdIndietro->click();
    w.CmdIndietro->click();
    EXPECT_EQ(shown(), "ABCDEF");
    w.Unload();

    departments({"A", "Reparto R", "B", "C", "D", "E", "F"});
    auto& again = form<GestioneOrdini>();
    QStringList keys;
    for (QPushButton* b : again.cmdGenere)
        if (!b->isHidden()) keys << b->text();
    EXPECT_EQ(keys.join(""), "ABCDE");
    again.CmdAvanti->click();
    keys.clear();
    for (QPushButton* b : again.cmdGenere)
        if (!b->isHidden()) keys << b->text();
    EXPECT_EQ(keys.join(""), "ABCDE") << "a page with a hidden key does not page on";
}

// The product list sorts on five headers, each click the other way round; the unit's header does
// nothing. Choosing the hidden price as the search column widens it.
TEST(OrderWindow, ProductListSortsOnItsFiveHeadersAndWidensAHiddenSearchColumn) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    ListModel& products = w.ListProdotti->model();
    ASSERT_EQ(products.count(), 2);
    const auto descriptions = [&] {
        QStringList out;
        for (int i = 1; i <= products.count(); ++i) out << products.item(i).SubItems(1);
        return out;
    };
    const QStringList before = descriptions();
    emit w.ListProdotti->header()->sectionClicked(3);  // "UM": not sortable
    EXPECT_EQ(descriptions(), before);
    emit w.ListProdotti->header()->sectionClicked(8);  // "Costo": 4 then 10 one way, the other the next time
    const QStringList once = descriptions();
    emit w.ListProdotti->header()->sectionClicked(8);
    QStringList reversed = descriptions();
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(once, reversed);
    EXPECT_NE(once, descriptions());

    ASSERT_LE(products.column(1).Width, 100);  // "Prezzo", hidden
    emit w.CmbCampiRicerca[0]->activated(0);
    EXPECT_EQ(products.column(1).Width, 1500);
}

// The entry switch opens one of the two cost boxes, light yellow, the other grey and closed.
TEST(OrderWindow, TheEntrySwitchOpensOneCostBox) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    const auto open = [&](QWidget* box) { return box->isEnabled() && backColor(box) == RGB(255, 255, 192); };
    const auto shut = [&](QWidget* box) { return !box->isEnabled() && backColor(box) == RGB(224, 224, 224); };
    EXPECT_TRUE(w.OptNettoLordo[0]->isChecked());
    EXPECT_TRUE(open(w.TxtPrezzo) && shut(w.TxtCostoLordo));
    w.OptNettoLordo[1]->click();
    EXPECT_TRUE(shut(w.TxtPrezzo) && open(w.TxtCostoLordo));
    w.OptNettoLordo[0]->click();
    EXPECT_TRUE(open(w.TxtPrezzo) && shut(w.TxtCostoLordo));
}

// From the quantity frame the item card opens on the product as a goods-load card; when it closes
// the frame's VAT rate is the item's own again.
TEST(OrderWindow, TheItemCardFromTheQuantityFrameGivesBackTheItemsRate) {
    OrderWindowSite site;
    auto& w = form<GestioneOrdini>();
    ListModel& products = w.ListProdotti->model();
    products.select(rowOf(products, "ACQUA", 1));
    w.ListProdotti_Click();
    w.TxtIva->setCurrentText("10");
    QString tag, barcode;
    {
        ModalScript script;
        script.expect("AggiungiMateriale").then([&](Form& card) {
            tag = card.Tag;
            barcode = controlText(card.control("TxtCodiceBarre"));
            card.Hide();
        });
        w.CmdVediProdotto->click();
        EXPECT_EQ(script.shown().size(), 1);
    }
    EXPECT_EQ(tag, "Carico");
    EXPECT_EQ(barcode, "A1");
    EXPECT_EQ(w.TxtIva->currentText(), "22");
    EXPECT_EQ(products.count(), 2) << "the product list is not loaded again";
}

// Both supplier combos list every supplier of the in-memory table in its order, one kept without a
// code among them: the order's combo after its blank entry, the row's combo before its single blank.
TEST(OrderWindow, SupplierCombosListEverySupplier) {
    OrderWindowSite site;
    RecordFornitoreRam uncoded;
    uncoded.Descrizione = "Cantina senza codice";
    VettoreFornitori().insert(VettoreFornitori().end() - 1, uncoded);
    auto& w = form<GestioneOrdini>();
    const auto entries = [](const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(entries(w.CmbFornitore), QStringList({"", "Acme", "Beta", "Cantina senza codice"}));
    EXPECT_EQ(entries(w.CmbFornitoreProdotto), QStringList({"Acme", "Beta", "Cantina senza codice", " "}));
    EXPECT_EQ(w.CmbFornitore->currentText(), "");
    EXPECT_EQ(w.CmbFornitoreProdotto->currentText(), " ");
    w.Unload();
}

// The customer box: a key other than Enter leaves the code, Enter checks it and names the list of
// saved orders; a name chosen from the list sets the code; the saved offers come newest first, two
// of one date in the table's order, each in its eleven columns as stored.
TEST(OrderWindow, CustomerBoxKeysAndTheSavedOffersList) {
    OrderWindowSite site;
    DbStoricoCassa.exec("INSERT INTO ListaOfferte (IdOfferta, DataOfferta, NomeCliente, CodCliente, TotaleImponibile, TotaleIva, "
                        "TotaleOfferta, Note) VALUES (3, '2024-02-01 00:00:00', 'Rossi', 9, 10.5, 2.31, 12.81, 'prima'), "
                        "(5, '2024-03-01 00:00:00', NULL, 0, 4, 0.88, 4.88, NULL), (4, '2024-02-01 00:00:00', 'Verdi', 12, 1, 0.22, 1.22, '')");
    auto& w = form<GestioneOrdini>();
    EXPECT_EQ(w.CmbFornitore->currentText(), "");
    EXPECT_EQ(w.CmbFornitore->itemText(0), "");
    const ListModel& offers = w.ListOfferteSalvate->model();
    ASSERT_EQ(offers.count(), 3);
    QStringList ids;
    for (const ListItem& it : offers.items()) ids << it.Text;
    EXPECT_EQ(ids, QStringList({"5", "3", "4"}));
    QStringList first;
    for (int k = 1; k <= 10; ++k) first << offers.item(2).SubItems(k);
    EXPECT_EQ(first, QStringList({"01/02/2024", "Rossi", "9", "10,5", "", "2,31", "12,81", "prima", "", ""}));
    EXPECT_EQ(offers.item(1).SubItems(2), "");
    EXPECT_EQ(offers.item(1).SubItems(8), "");

    w.TxtCodCliente->setText("0");
    w.LblListaGenerica->setText("?");
    w.CmbClienti->setCurrentText("Bianchi");
    QTest::keyClick(w.CmbClienti, Qt::Key_B);
    EXPECT_EQ(w.TxtCodCliente->text(), "0") << "typing alone changes no code";
    w.CmbClienti->setCurrentText("Bianchi");
    QTest::keyClick(w.CmbClienti, Qt::Key_Return);
    EXPECT_EQ(w.TxtCodCliente->text(), "11");
    EXPECT_EQ(w.LblListaGenerica->text(), "Lista ordini salvati");
    EXPECT_TRUE(w.ListClientiAgenti->isHidden());
    const int rossi = w.CmbClienti->findText("Rossi");
    ASSERT_GT(rossi, 0);
    w.CmbClienti->setCurrentIndex(rossi);
    emit w.CmbClienti->activated(rossi);
    EXPECT_EQ(w.TxtCodCliente->text(), "9");
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kNotice);  // Cliente non identificato!
    w.CmbClienti->setCurrentIndex(0);
    emit w.CmbClienti->activated(0);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w.TxtCodCliente->text(), "0");
    // The register left without a choice: the box and the code stay.
    w.CmbClienti->setCurrentText("Ross");
    {
        ModalScript reg;
        reg.expect("frmClienti").then([](Form& f) { f.Hide(); });
        w.CmdCliente->click();
        EXPECT_EQ(reg.pending(), 0);
    }
    EXPECT_EQ(w.CmbClienti->currentText(), "Ross");
    EXPECT_EQ(w.TxtCodCliente->text(), "0");
    w.Unload();
}

// The department keys carry the departments' own names, by which a key lists its products: an
// English station does not translate them, so a department named with a word of the translation
// list still lists its products.
TEST(OrderWindow, DepartmentKeysKeepTheDepartmentsNamesOnAnEnglishStation) {
    OrderWindowSite site;
    site.useEnglish({{"Bevande", "Drinks"}});
    auto& w = form<GestioneOrdini>();
    EXPECT_EQ(w.cmdGenere[0]->text().toStdString(), "Bevande");
    w.cmdGenere_Click(0);
    EXPECT_EQ(w.ListProdotti->model().count(), 2);
    w.Unload();
}
