// The goods receipt window of the 1024x768 layout: the load list's columns, its settings, the idle
// and working states, the document header, the product picker and its pager, row entry and its
// refusals, the barcode box, and the save of a load in one unit.
#include "modalscript.h"
#include "overpanel.h"
#include "showcount.h"
#include "receiptsite.h"
#include "restaurantsite.h"
#include "statementplans.h"
#include "uifixture.h"
#include "walkinstation.h"

#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/documentroles.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "documents/viewer/documentrows.h"
#include "documents/archive/documentregister.h"
#include "documents/archive/gestionedocumenti.h"
#include "core/settings/stationsettings.h"
#include "core/settings/interfacesettings.h"
#include "core/base/wincolor.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "trade/goodsreceipt/loadlist.h"
#include "trade/goodsreceipt/loadstore.h"
#include "trade/goodsreceipt/ordinicarico.h"
#include "trade/goodsreceipt/receiptparts.h"
#include "warehouse/tableeditor.h"
#include "reports/stockanalysis/analisidicarico.h"
#include "reports/stockanalysis/analisidicarico800x600.h"
#include "warehouse/stock/magazzino.h"
#include "warehouse/supplierorders/supplierorderstore.h"
#include "platform/paths.h"
#include "platform/scanner.h"

#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QApplication>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

#include "core/forms/skinelements.h"

using namespace goodsreceipt;
using platform::Currency;

namespace {

const char* kNotice = "CmdRiprova";
const char* kYes = "CmdOk";
const char* kNo = "cmdAnnulla";

struct ReceiptSite : ReceiptSiteBase {
    // A load under way: the header confirmed for the supplier with a number.
    OrdiniCarico& openLoad(const QString& number = "12", int kind = KindInvoice) {
        auto& w = form<OrdiniCarico>();
        w.CkScanDocument->setChecked(false);
        w.OptBollaFattura[static_cast<size_t>(kind)]->setChecked(true);
        w.OptBollaFattura_Click(kind);
        w.CmdCaricaOrdine_Click();
        w.CboFornitore->setCurrentText("L'Orto");
        if (!number.isNull()) w.TxtNumDocumento->setText(number);
        w.CmbCausaleCarico->setCurrentText("Acquisto");
        w.CmdConfermaDoc_Click();
        return w;
    }
    // A row entered through the frame: the product picked by its barcode, quantity and price typed,
    // and the VAT rate chosen when one is given.
    static void enter(OrdiniCarico& w, const QString& bc, const QString& qty, const QString& price, const QString& rate = {}) {
        w.TxtInsMod->setText("Ins");
        w.InserisciProdotto(bc, "", "", "", "", "", " ", "", 0);
        if (!rate.isEmpty()) w.TxtIva->setCurrentText(rate);
        w.TxtContenuto->setText(qty);
        w.TxtPrezzoAcquisto->setText(price);
        w.CmdConfOrdine_Click();
    }
};

// The movement analysis (either layout) searched for the incoming movements of the site's day.
template <class Analysis>
Analysis& incomingOfTheDay() {
    auto& a = form<Analysis>();
    a.MaskDal->setDate(QDate(2024, 3, 1));
    a.MaskAl->setDate(QDate(2024, 3, 1));
    a.CmdCercaMovimentiCarico_Click();
    return a;
}

// The reconciliation of the site's day against an empty inventory "Inv" taken that morning.
const ListModel& reconciliationOfTheDay() {
    DbStoricoCassa.exec("INSERT INTO ListaInventari (IdInventario, DataInventario, Descrizione) VALUES (1, '2024-03-01 00:00:00', 'Inv')");
    auto& a = form<AnalisiDiCarico>();
    a.CmbInventari->setEditText("Inv");
    a.DataIniInv->setDate(QDate(2024, 3, 1));
    a.DataFinInv->setDate(QDate(2024, 3, 1));
    a.CmdCercaRiconciliazione_Click();
    return a.LstReconciliation->model();
}

}  // namespace

TEST(GoodsReceiptList, ColumnsByNumberAndHeader) {
    struct Case {
        Column column;
        const char* header;
        int width;
    } cases[] = {{ColFornitore, "Fornitore", 1764}, {ColBarcode, "Barcode", 0}, {ColQta, "Qtà", 1147},
                 {ColPrezzoAcquisto, "Prezzo Acquisto", 2469}, {ColStato, "Stato", 1764}, {ColIdOrdine, "Id Ordine", 0},
                 {ColTipoDoc, "Tipo Doc.", 1852}, {ColIdLoad, "Id Load", 0}, {ColIdCustomerOrder, "Id Customer Order", 0},
                 {ColTax, "Tax", 0}};
    for (const Case& c : cases) {
        EXPECT_STREQ(loadColumns()[static_cast<size_t>(c.column - 1)].header, c.header);
        EXPECT_EQ(loadColumns()[static_cast<size_t>(c.column - 1)].width, c.width) << c.header;
    }
    EXPECT_EQ(static_cast<int>(ColTax), kLoadColumns);
}

TEST(GoodsReceiptList, SettingsAndProposedNumbers) {
    ReceiptSite site;
    // No [TipoCarico]: the invoice, its labels and due date, the key written back.
    {
        auto& w = form<OrdiniCarico>();
        EXPECT_TRUE(w.OptBollaFattura[KindInvoice]->isChecked());
        EXPECT_EQ(w.LblNumBollaFatt->text(), "Num.Fatt.");
        EXPECT_FALSE(w.DataScadenzaPagamento->isHidden());
        EXPECT_EQ(LeggiIni(setUpIni(), "TipoCarico", "Fattura_DDT_Altro", ""), "1");
        EXPECT_EQ(w.MaskDataDal->date(), QDate(2024, 1, 31));  // 1 March of a leap year
        EXPECT_EQ(w.TxtNumDocMov->text(), "MOV_1");
        w.Unload();
    }
    site.setIni("SetUp.ini", "TipoCarico", "Fattura_DDT_Altro", "2");
    site.setIni("SetUp.ini", "MovimentiMag", "ProgDoc_NoDoc", "7");
    site.setIni("SetUp.ini", "MovimentiMag", "Contatore", "12");
    {
        auto& w = form<OrdiniCarico>();
        EXPECT_TRUE(w.OptBollaFattura[KindNoDocument]->isChecked());
        EXPECT_EQ(w.TxtNumDocumento->text(), "LOAD_NO_DOC_7");
        EXPECT_EQ(w.LblNumBollaFatt->text(), "Documento");
        EXPECT_TRUE(w.DataScadenzaPagamento->isHidden());
        EXPECT_EQ(w.TxtNumDocMov->text(), "MOV_12");
        w.Unload();
    }
    struct Case {
        const char* stored;
        const char* number;
        const char* next;
    } cases[] = {{"7", "LOAD_NO_DOC_7", "8"}, {"x", "LOAD_NO_DOC_1", "2"}, {"abc", "LOAD_NO_DOC_1", "2"}};
    for (const Case& c : cases) {
        site.setIni("SetUp.ini", "MovimentiMag", "ProgDoc_NoDoc", c.stored);
        EXPECT_EQ(proposedNoDocumentNumber(), c.number);
        EXPECT_EQ(nextCounterText(c.stored), c.next);
    }
    site.setIni("SetUp.ini", "TipoCarico", "Fattura_DDT_Altro", "abc");
    EXPECT_EQ(storedDocumentKind(), KindDeliveryNote);
    EXPECT_EQ(storedDocumentNumber("12", "L'Orto"), "12-L Orto");
    EXPECT_EQ(storedDocumentNumber(QString(40, 'N'), "Fornitore lungo").size(), 50);
}

// The frames that open over the window stand where the window places them, in the size it gives
// them (a frame taller than that covered the list under it).
TEST(GoodsReceiptWindow, FramesStandWhereTheWindowPlacesThem) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    const struct {
        QWidget* frame;
        TwipsRect place;
    } frames[] = {{w.FrBollaFattura, {3360, 2160, 9855, 5055}},       {w.FrMovInterni, {3240, 2280, 9495, 4215}},
                  {w.FrSalvaOrdineCarico, {600, 1800, 14055, 4575}}, {w.FrModificaMov, {3360, 1200, 7095, 2055}},
                  {w.CaricamentoInCorso, {1080, 2760, 5415, 2415}},  {w.FrNotaCredito, {2520, 1200, 10575, 5175}}};
    for (const auto& f : frames) {
        const TwipsRect r = twipsGeometry(f.frame);
        EXPECT_EQ(r, f.place) << f.frame->objectName().toStdString() << ": " << r.left << "," << r.top << " " << r.width << "x" << r.height;
    }
}

TEST(GoodsReceiptWindow, IdleAndWorkingStates) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    // Found by the names the source spells (in UTF-8), not by a mis-decoded form of them.
    EXPECT_EQ(w.control(QString::fromUtf8("FrInsQuantità")), w.FrInsQuantita);
    EXPECT_EQ(w.control(QString::fromUtf8("TxtQuantità")), w.TxtQuantita);
    const auto idle = [&](bool expected) {
        EXPECT_EQ(!w.LstProdotti->isEnabled(), expected);
        for (int t = 2; t < 6; ++t) EXPECT_EQ(!w.SSTab2->isTabEnabled(t), expected) << t;
    };
    idle(true);
    EXPECT_EQ(w.CmdCaricaOrdine->property("Tag").toString(), "OFF");
    w.CmdCaricaOrdine_Click();
    EXPECT_FALSE(w.FrBollaFattura->isHidden());
    w.CmdannulaDoc_Click();
    EXPECT_TRUE(w.FrBollaFattura->isHidden());
    idle(true);
    site.openLoad();
    idle(false);
    EXPECT_EQ(w.CmdCaricaOrdine->property("Tag").toString(), "ON");
    EXPECT_TRUE(w.caption().contains("Fattura N°: 12  Del 01/03/2024")) << w.caption().toStdString();
    // "Annulla" answered no changes nothing; yes empties the list and goes idle.
    ReceiptSite::enter(w, "A1", "1", "2");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);
        w.CmdPulisci_Click();
        EXPECT_EQ(w.rows.size(), 1u);
        script.expect("FrmNewMsgBox").click(kYes);
        w.CmdPulisci_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(w.rows.empty());
    EXPECT_EQ(w.ListOrdineCarico->model().count(), 0);
    idle(true);
}

// The header and the row-entry frame carry the windows' background under their controls, and the
// credit-note list takes the lists' colours.
TEST(GoodsReceiptWindow, FramesCarryTheBackgroundAndNoteListTheListColours) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    for (auto [frame, name] : {std::pair<QWidget*, const char*>{w.FrBollaFattura, "ImgDocCarico"}, {w.FrSalvaOrdineCarico, "ImgCarico"}}) {
        SCOPED_TRACE(name);
        auto* image = frame->findChild<SkinImage*>(name);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->isVisibleTo(frame));
        EXPECT_TRUE(image->hasPicture());
        EXPECT_TRUE(image->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_EQ(frame->children().indexOf(image), 0) << "under every control of the frame";
    }
    EXPECT_EQ(w.LstNotaCredito->palette().color(QPalette::Base), w.ListaBolle->palette().color(QPalette::Base));
    EXPECT_EQ(w.LstNotaCredito->palette().color(QPalette::Text), w.ListaBolle->palette().color(QPalette::Text));
}

// The list widths come from Liste.ini ("Carico" and the list's name, the history under
// "StoricoCarico") and go back there on leaving.
TEST(GoodsReceiptWindow, ListWidthsReadAndStored) {
    ReceiptSite site;
    site.setIni("Liste.ini", "CaricoLstProdotti", "Campo2", "1234");
    site.setIni("Liste.ini", "StoricoCarico", "Campo3", "987");
    site.setIni("Liste.ini", "ListaTabelle", "Campo1", "3210");  // the tables list: its own name, one column
    site.setIni("Liste.ini", "CaricoListOrdine", "Campo3", "777");  // the order rows' list keeps no widths
    auto& w = form<OrdiniCarico>();
    EXPECT_EQ(w.LstProdotti->model().column(2).Width, 1234);
    EXPECT_EQ(w.ListOrdine->model().column(3).Width, 1300) << "as designed";
    EXPECT_EQ(w.ListOrdine->model().Font.Name, interfaceSettings().FontLista.Font) << "the station's list font all the same";
    EXPECT_EQ(w.ListaStoricoCarico->model().column(3).Width, 987);
    EXPECT_EQ(w.ListaTabelle->model().column(1).Width, 3210);
    QStringList captions;
    for (int k = 1; k <= w.ListaStoricoCarico->model().columnCount(); ++k) captions << w.ListaStoricoCarico->model().column(k).Text;
    EXPECT_EQ(captions, QStringList({"Data", "Ora", "N°Documento", "Tipo Doc.", "Descrizione", "Fornitore", "Id"}));
    EXPECT_EQ(w.ListaStoricoCarico->model().column(2).Alignment, 2);  // time and kind centred
    EXPECT_EQ(w.ListaStoricoCarico->model().column(4).Alignment, 2);
    w.ListaBolle->model().column(5).Width = 4321;
    w.ListaStoricoCarico->model().column(3).Width = 654;
    w.CmdEsci_Click();
    EXPECT_EQ(formregistry::find("OrdiniCarico"), nullptr);
    const QString liste = station().programFolder + "\\Liste.ini";
    EXPECT_EQ(LeggiIni(liste, "CaricoListaBolle", "Campo5", "?"), "4321");
    EXPECT_EQ(LeggiIni(liste, "StoricoCarico", "Campo3", "?"), "654");
    EXPECT_NE(LeggiIni(liste, "CaricoListOrdineCarico", "Campo23", ""), "");
    EXPECT_EQ(LeggiIni(liste, "CaricoListOrdine", "Campo3", "?"), "777") << "not stored by Esci";
}

TEST(GoodsReceiptWindow, HeaderChecks) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    w.CkScanDocument->setChecked(false);
    // A blank number, answered yes: a load without a document named by the date and time.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        w.CmdCaricaOrdine_Click();
        w.TxtNumDocumento->setText("   ");
        w.CmbCausaleCarico->setCurrentText(" ");
        w.CmdConfermaDoc_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(w.OptBollaFattura[KindNoDocument]->isChecked());
    EXPECT_EQ(w.TxtNumDocumento->text(), "Carico senza Documento 01/03/2024 09:15:00");
    EXPECT_EQ(w.CmbCausaleCarico->currentText(), "Carico merce");
    const auto reasons = [] { return DbStoricoCassa.scalar("SELECT COUNT(*) FROM TabCausaliCarico WHERE Descrizione = 'Carico merce' "
                                                           "AND IncrementaMagazzino = 1 AND RichiestaFattura = 0").toInt(); };
    EXPECT_EQ(reasons(), 1);
    EXPECT_EQ(w.CmdCaricaOrdine->property("Tag").toString(), "ON");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        w.CmdPulisci_Click();
    }
    site.openLoad("13");
    EXPECT_EQ(reasons(), 1);  // once
    // A closed period: refused, the frame stays open.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        w.CmdPulisci_Click();
    }
    DbStoricoCassa.exec("INSERT INTO ListaInventari (DataInventario, Descrizione) VALUES (?, 'Chiusura')",
                        {QDateTime(QDate(2024, 2, 1), QTime(0, 0))});
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kNotice);  // Risulta chiusa la contabilità ...
    w.CmdCaricaOrdine_Click();
    w.TxtNumDocumento->setText("14");
    w.DataDocumento->setDate(QDate(2024, 1, 15));
    w.CmdConfermaDoc_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(w.FrBollaFattura->isHidden());
    EXPECT_EQ(w.CmdCaricaOrdine->property("Tag").toString(), "OFF");
}

TEST(GoodsReceiptWindow, PickerByDepartmentAndWarehouseAndItsPages) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    w.CaricaProdottiGenere("BEVANDE");  // case ignored, warehouse 0 only
    const ListModel& m = w.LstProdotti->model();
    ASSERT_EQ(m.count(), 2);
    EXPECT_EQ(m.item(1).SubItems(5), "A1");
    EXPECT_EQ(m.item(2).SubItems(5), "V1");
    w.CmbProdottiMag->setCurrentText("Bar");
    w.CmbProdottiMag_Click();
    ASSERT_EQ(m.count(), 1);
    EXPECT_EQ(m.item(1).SubItems(5), "05A1");

    // Thirteen departments, one of them named "Reparto": every other one gets a button on some page.
    std::vector<RecordRepartoRam> deps;
    QStringList names;
    for (int i = 1; i <= 13; ++i) {
        const QString name = i == 4 ? QString("Reparto 4") : QString("Dep%1").arg(i);
        deps.push_back(ReceiptSite::dep(name));
        ReceiptSite::product(QString("D%1").arg(i), "X", name, 0, "1", 22, "Pz", 1);
        if (i != 4) names << name;
    }
    deps.push_back(RecordRepartoRam{});
    RepartiRam() = deps;
    w.CmbProdottiMag->setCurrentText("Centrale");
    w.CmbProdottiMag_Click();
    QStringList seen;
    for (int step = 0; step < 5; ++step) {
        for (QPushButton* b : w.cmdGenere)
            if (!b->isHidden() && !seen.contains(b->text())) seen << b->text();
        w.CmdAvanti_Click();
    }
    EXPECT_EQ(w.genrePage(), 3);
    EXPECT_EQ(seen, names);
}

// The department keys are the ones the tills show for the warehouse: a department is found by its
// code, and one whose only product is not on sale (a barcode-printing record) gets no key.
TEST(GoodsReceiptWindow, DepartmentKeysMarkedAsTheTillsMarkThem) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    ReceiptSite::product("L1", "LABEL", "Etichette", 0, "1", 22, "Pz", 0);
    const auto edit = [](const char* bc, auto change) {
        const int i = ProdottiRam().findBarcode(bc);
        RecordProdottoRam r = ProdottiRam()[i];
        change(r);
        ProdottiRam().replace(i, r);
    };
    edit("L1", [](RecordProdottoRam& r) { r.InVendita = false; });
    ReceiptSite::product("S1", "SUCCO", "Succhi", 0, "1", 22, "Pz", 0);
    edit("S1", [](RecordProdottoRam& r) { r.NomeReparto = "Succhi vecchio nome"; });
    RepartiRam() = {ReceiptSite::dep("Bevande"), ReceiptSite::dep("Etichette"), ReceiptSite::dep("Succhi"), ReceiptSite::dep("Forno"),
                    RecordRepartoRam{}};
    w.CmbProdottiMag->setCurrentText("Centrale");
    w.CmbProdottiMag_Click();
    QStringList keys;
    for (QPushButton* b : w.cmdGenere)
        if (!b->isHidden()) keys << b->text();
    EXPECT_EQ(keys, (QStringList{"Bevande", "Succhi", "Forno"}));
    EXPECT_TRUE(RepartiRam()[2].DaVisualizzare);
}

// The look-up lists as the window's opening fills them: the orders still to fulfil by number, the
// offers newest first, the reasons and movement kinds by name with the blank entry last, the
// suppliers after the blank entry, and the VAT box at the rate of the last fiscal department.
TEST(GoodsReceiptWindow, LookUpListsFilledOnOpening) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, nomeordine, Stato, CodCliente) VALUES (5, 'B', ?, 9), (3, 'A', ?, 9), (4, 'C', ?, 9), "
                      "(6, 'D', 'Evaso', 9)",
                      {parolaChiave("In Ordine"), parolaChiave("In Ordine"), parolaChiave("Evaso")});
    DbStoricoCassa.exec("INSERT INTO ListaOfferte (IdOfferta, DataOfferta, NomeCliente, CodCliente, TotaleImponibile, TotaleIva, TotaleOfferta) "
                        "VALUES (1, '2024-01-10 00:00:00', NULL, 9, 10, 2.2, 12.2), (2, '2024-02-10 00:00:00', 'Rossi', 9, 5, 1.1, 6.1)");
    DbStoricoCassa.exec("DELETE FROM TabCausaliCarico");
    DbStoricoCassa.exec("INSERT INTO TabCausaliCarico (Descrizione) VALUES ('Reso'), ('Acquisto')");
    DbPuntoCassa.exec("DELETE FROM Tipo_Operazione");
    DbPuntoCassa.exec("INSERT INTO Tipo_Operazione (Descrizione) VALUES ('Travaso'), ('Spostamento')");
    auto& w = form<OrdiniCarico>();
    QStringList orders;
    for (const ListItem& it : w.ListaOrdini->model().items()) orders << it.Text + ":" + it.SubItems(1) + ":" + it.SubItems(8);
    EXPECT_EQ(orders, QStringList({"3:Rossi:9", "5:Rossi:9"})) << orders.join(" ").toStdString();
    const ListModel& offers = w.ListOfferteSalvate->model();
    ASSERT_EQ(offers.count(), 2);
    EXPECT_EQ(offers.item(1).Text, "2");
    EXPECT_EQ(offers.item(2).SubItems(2), "") << "no name, no error";
    EXPECT_EQ(offers.item(2).SubItems(7), "12,2");
    const auto entries = [](const QComboBox* c) {
        QStringList e;
        for (int i = 0; i < c->count(); ++i) e << c->itemText(i);
        return e;
    };
    for (const QComboBox* c : {w.CmbCausaleCarico, w.CmdCausaleProdotto}) EXPECT_EQ(entries(c), QStringList({"Acquisto", "Reso", " "}));
    EXPECT_EQ(entries(w.CmbCausaleMov), QStringList({"Spostamento", "Travaso", " "}));
    EXPECT_EQ(entries(w.CboFornitore), QStringList({" ", "L'Orto", ""}));
    EXPECT_EQ(entries(w.TxtIva), QStringList({"22", "10"}));
    EXPECT_EQ(w.TxtIva->currentText(), "10");
}

// The picker's new-product key opens the item card for a load and lists the pressed category
// again afterwards, so that the product just made can be picked.
TEST(GoodsReceiptWindow, NewProductKeyListsThePressedCategoryAgain) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    w.cmdGenere[0]->setText("Bevande");
    w.cmdGenere_Click(0);
    const ListModel& m = w.LstProdotti->model();
    ASSERT_EQ(m.count(), 2);
    ModalScript script;
    script.expect("AggiungiMateriale").then([](Form& f) {
        EXPECT_EQ(f.Tag, "Carico");
        ReceiptSite::product("N1", "NUOVA", "Bevande", 0, "1", 22, "Pz", 0);  // what the card saves
        f.Hide();
    });
    w.CmdInsProd->click();
    ASSERT_EQ(script.shown().size(), 1);
    ASSERT_EQ(m.count(), 3);
    EXPECT_EQ(m.item(3).SubItems(5), "N1");
}

// The quantities of the load by unit: kilograms and litres whatever the case, and every other
// unit (grams, none) as pieces; an empty load shows its words and 0.
TEST(GoodsReceiptWindow, LoadTotalsByUnit) {
    ReceiptSite site;
    auto& w = site.openLoad();
    w.CalcolaTotali();
    EXPECT_EQ(w.LblTotOrdine0->text(), "0");
    EXPECT_EQ(w.LblTotalePz0->text(), "Totale Pezzi: 0");
    EXPECT_EQ(w.LblTotaleKg0->text(), "Totale Kg: 0");
    EXPECT_EQ(w.LblTotaleLt0->text(), "Totale Lt: 0");
    ReceiptSite::product("U1", "FARINA", "Forno", 0, "1", 4, "kg", 0);
    ReceiptSite::product("U2", "LIEVITO", "Forno", 0, "1", 4, "GR", 0);
    ReceiptSite::product("U3", "SACCHI", "Forno", 0, "1", 4, "", 0);
    ReceiptSite::product("U4", "OLIO", "Forno", 0, "1", 4, "Lt", 0);
    for (const auto& [bc, qty] : {std::pair{"U1", "2,5"}, {"U2", "1"}, {"U3", "3"}, {"U4", "1,5"}}) ReceiptSite::enter(w, bc, qty, "2");
    ASSERT_EQ(w.rows.size(), 4u);
    EXPECT_EQ(w.LblTotOrdine0->text(), "16,00");
    EXPECT_EQ(w.LblTotalePz0->text(), "Totale Pezzi: 4");
    EXPECT_EQ(w.LblTotaleKg0->text(), "Totale Kg: 2,5");
    EXPECT_EQ(w.LblTotaleLt0->text(), "Totale Lt: 1,5");
}

TEST(GoodsReceiptWindow, RowEntryRefusalsAndDuplicates) {
    ReceiptSite site;
    auto& w = site.openLoad();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // Valore non valido
        ReceiptSite::enter(w, "A1", "abc", "2");
        EXPECT_EQ(script.pending(), 0);
        EXPECT_FALSE(w.FrSalvaOrdineCarico->isHidden());
        EXPECT_TRUE(w.rows.empty());
    }
    ReceiptSite::enter(w, "A1", "2,5", "1,333");
    ASSERT_EQ(w.rows.size(), 1u);
    const ListItem& row = w.ListOrdineCarico->model().item(1);
    EXPECT_EQ(row.cell(ColTotAcquisto - 1), "3,33");
    EXPECT_EQ(row.cell(ColPrezzoAcquisto - 1), "1,33");
    EXPECT_EQ(row.cell(ColStato - 1), "In carico");
    EXPECT_EQ(row.cell(ColCodFornitore - 1), "4");
    EXPECT_EQ(row.cell(ColTipoDoc - 1), "Fattura");
    EXPECT_EQ(w.rows[0].netTotal, Currency::fromText("3.3325"));
    // The totals add the rows as the list shows them: 3,3325 shown 3,33, the gross 4,0656 shown 4,06.
    EXPECT_EQ(w.LblTotOrdine0->text(), "3,33");
    EXPECT_EQ(w.LblColli0->text(), "Totale lordo: 4,06");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);  // Prodotto già inserito!
        ReceiptSite::enter(w, "A1", "1", "2");
        EXPECT_EQ(w.rows.size(), 1u);
        script.expect("FrmNewMsgBox").click(kYes);
        ReceiptSite::enter(w, "A1", "1", "2");
        EXPECT_EQ(w.rows.size(), 2u);
        EXPECT_EQ(script.pending(), 0);
    }
    // The stock of a transfer: above refused, equal passes; a load is never checked.
    const int a1 = ProdottiRam().findBarcode("A1");
    EntryFrame e{"A1", "1", "10", "2", "22", "", "", "", "", QDate()};
    EXPECT_TRUE(checkEntry(e, a1, true).message.isEmpty());
    e.quantity = "10,5";
    EXPECT_EQ(checkEntry(e, a1, true).message, "Quantitativo non disponibile in magazzino.");
    EXPECT_TRUE(checkEntry(e, a1, false).message.isEmpty());
    EXPECT_EQ(checkEntry(e, 0, false).message, "Errore creazione Movimento. Contattare Assistenza");
    // Packages with a decimal mark are refused as they are typed.
    EXPECT_FALSE(packagesValid("2,5"));
    EXPECT_FALSE(packagesValid("2.5"));
    EXPECT_TRUE(packagesValid("3"));
}

TEST(GoodsReceiptWindow, ChangedRowKeepsItsOrderAndIsFoundByItsKey) {
    ReceiptSite site;
    auto& w = site.openLoad();
    ReceiptSite::enter(w, "A1", "1", "2");
    ReceiptSite::enter(w, "V1", "3", "5");
    // The second row as an order row would carry it.
    w.rows[1].supplierName = "Ordine 7";
    w.rows[1].state = "Ordinato";
    w.rows[1].orderRowId = 31;
    w.rows[1].newMod = "Mod";
    w.rows[1].customerOrder = 6;
    w.showRows();
    w.ListOrdineCarico->model().select(2);
    w.ListOrdineCarico_Click();
    // A row above it removed before the confirmation: the clicked row is still the one rewritten.
    w.ListOrdineCarico->model().select(1);
    w.CmdRimuovi_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    w.TxtContenuto->setText("4");
    w.CmdConfOrdine_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    const LoadRow& r = w.rows[0];
    EXPECT_EQ(r.barcode, "V1");
    EXPECT_DOUBLE_EQ(r.quantity, 4);
    EXPECT_EQ(r.supplierName, "Ordine 7");
    EXPECT_EQ(r.state, "Ordinato");
    EXPECT_EQ(r.orderRowId, 31);
    EXPECT_EQ(r.newMod, "Mod");
    EXPECT_EQ(r.customerOrder, 6);
    // "Annulla" in the frame opened on a row leaves the row as it was.
    w.ListOrdineCarico->model().select(1);
    w.ListOrdineCarico_Click();
    ASSERT_FALSE(w.FrSalvaOrdineCarico->isHidden());
    w.TxtContenuto->setText("9");
    w.CmdannullaOrdine_Click();
    EXPECT_TRUE(w.FrSalvaOrdineCarico->isHidden());
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(w.rows[0].quantity, 4);
    EXPECT_EQ(w.ListOrdineCarico->model().count(), 1);
    // "Pulisci" recomputes the totals.
    w.ListOrdineCarico->model().select(1);
    w.CmdRimuovi_Click();
    EXPECT_EQ(w.LblTotOrdine0->text(), "0");
}

// On an English station the load's customer list and its rows, in both layouts, show the walk-in
// customer in the station's word; the row chosen by that word holds the stored keyword and code.
TEST(GoodsReceiptWindow, WalkInCustomerShownInTheStationsWordAndHeldAsItsKeyword) {
    ReceiptSite site;
    englishStationWithWalkIn(11);
    QComboBox customers;
    fillCustomerCombo(&customers);
    EXPECT_GE(customers.findText("Walk-in customer"), 0);
    EXPECT_LT(customers.findText(walkInCustomerKeyword()), 0);
    const EntryFrame e{"A1", "1", "2", "2", "22", QString(), "Walk-in customer", QString(), QString(), QDate()};  // the customer as the list offers it
    const LoadRow r = rowFromEntry(e, ProdottiRam()[ProdottiRam().findBarcode("A1")], HeaderValues{"L'Orto", "12", QDate(2024, 3, 1)}, nullptr);
    EXPECT_EQ(r.customerName, walkInCustomerKeyword());
    EXPECT_EQ(r.customerCode, 11);
    EXPECT_EQ(cells(r).value(ColCliente - 1), "Walk-in customer");
    EXPECT_EQ(cells800(r).value(ColCliente - 1), "Walk-in customer");
}

TEST(GoodsReceiptWindow, NetAndGrossCost) {
    ReceiptSite site;
    struct Case {
        const char* typed;
        const char* rate;
        bool net;
        const char* other;
    } cases[] = {{"10", "22", true, "12,20"}, {"12,2", "22", false, "10,00"}, {"12,2", "", false, "10,00"}, {"10", "0", true, "10,00"}};
    for (const Case& c : cases) {
        const auto v = c.net ? grossFromNet(c.typed, c.rate) : netFromGross(c.typed, c.rate);
        ASSERT_TRUE(v.has_value()) << c.typed;
        EXPECT_EQ(amountText(*v, true), c.other) << c.typed << " " << c.rate;
    }
    EXPECT_FALSE(grossFromNet("abc", "22").has_value());
    auto& w = site.openLoad();
    w.InserisciProdotto("A1", "", "", "", "", "", " ", "", 0);
    w.TxtPrezzoAcquisto->setText("10");
    EXPECT_EQ(w.TxtCostoLordo->text(), "12,20");
}

// From the window's opening the net cost is the one typed: its box open on light yellow, the gross
// box closed on light grey, before any click on the two options.
TEST(GoodsReceiptWindow, TheNetCostIsTypedFromTheOpening) {
    ReceiptSite site;
    auto& w = site.openLoad();
    w.InserisciProdotto("A1", "", "", "", "", "", " ", "", 0);
    EXPECT_TRUE(w.OptNettoLordo[0]->isChecked());
    EXPECT_TRUE(w.TxtPrezzoAcquisto->isEnabled());
    EXPECT_FALSE(w.TxtCostoLordo->isEnabled());
    EXPECT_EQ(backColor(w.TxtPrezzoAcquisto), WinColor(12648447));
    EXPECT_EQ(backColor(w.TxtCostoLordo), WinColor(14737632));
}

// The row's price column is cut to the cent as the totals beside it are, not rounded: a row opened
// again for a change takes the same price back.
TEST(GoodsReceiptWindow, RowPriceCutToTheCent) {
    ReceiptSite site;
    auto& w = site.openLoad();
    ReceiptSite::enter(w, "A1", "1", "1,338");
    ASSERT_EQ(w.rows.size(), 1u);
    const ListItem& row = w.ListOrdineCarico->model().item(1);
    EXPECT_EQ(row.cell(ColPrezzoAcquisto - 1), "1,33");
    EXPECT_EQ(row.cell(ColTotAcquisto - 1), "1,33");
    EXPECT_EQ(w.LblTotOrdine0->text(), "1,33");
    w.ListOrdineCarico->model().select(1);
    w.ListOrdineCarico_Click();
    EXPECT_EQ(w.TxtPrezzoAcquisto->text(), "1,33");
}

// Gross entry: the product's cost comes into the gross box as the plain product of cost and VAT
// factor, so the net price worked back from it is the cost again.
TEST(GoodsReceiptWindow, GrossEntryTakesTheCostTimesTheVatUnrounded) {
    ReceiptSite site;
    auto& w = site.openLoad();
    w.OptNettoLordo[1]->click();
    w.InserisciProdotto("A1", "", "", "", "", "1,333", " ", "", 0);
    EXPECT_EQ(w.TxtCostoLordo->text(), "1,62626");
    EXPECT_EQ(w.TxtPrezzoAcquisto->text(), "1,33");
    w.InserisciProdotto("A1", "", "", "", "", "10", " ", "", 0);
    EXPECT_EQ(w.TxtCostoLordo->text(), "12,2");
    EXPECT_EQ(w.TxtPrezzoAcquisto->text(), "10,00");
}

// The packages box shows in the row frame either way: typed with the packages option on, disabled
// at 1 with it off.
TEST(GoodsReceiptWindow, PackagesBoxShownByTheOptionEnabledOrAtOne) {
    for (const bool on : {false, true}) {
        ReceiptSite site;
        stationSettings().UsoColli = on;
        auto& w = site.openLoad();
        w.InserisciProdotto("A1", "", "3", "", "", "", " ", "", 0);
        for (QWidget* c : std::initializer_list<QWidget*>{w.LblTotColli, w.TxtColli, w.LblTotQtaKg, w.LblTotale, w.TxtContenuto}) {
            EXPECT_FALSE(c->isHidden()) << c->objectName().toStdString() << " " << on;
        }
        EXPECT_EQ(w.TxtColli->isEnabled(), on);
        EXPECT_EQ(w.LblTotColli->isEnabled(), on);
        EXPECT_EQ(w.TxtColli->text(), on ? "" : "1");
        EXPECT_EQ(w.TxtColliOld->text(), "3");
        w.Unload();
    }
    stationSettings().UsoColli = false;
}

// The live total reads a lone mark of the other form as the station's decimal mark unless three
// digits follow it: "1.000" is a thousand on an Italian station, "1,000" on an English one.
TEST(GoodsReceiptWindow, LiveTotalTakesALoneOtherMarkAsTheDecimalMark) {
    ReceiptSite site;
    struct Case {
        bool italian;
        const char* packages;
        const char* content;
        const char* total;
    } cases[] = {{true, "2", "1,5", "Totale: 3"},      {true, "2", "1.5", "Totale: 3"},       {true, "", "4", "Totale: 0"},
                 {true, "1", "1.500,5", "Totale: 1500,5"}, {false, "2", "1.5", "Totale: 3"},     {false, "2", "1,5", "Totale: 3"},
                 {false, "1", "1,500.5", "Totale: 1500.5"}, {false, "3", "x", "Totale: 0"},
                 {true, "1", "1.000", "Totale: 1000"},     {false, "1", "1,000", "Totale: 1000"},
                 {true, "2", "1.25", "Totale: 2,5"},        {false, "2", "0,125", "Totale: 0.25"}};
    for (const Case& c : cases) {
        station().Lingua = c.italian ? "Italiano" : "English";
        EXPECT_EQ(packagesTotalCaption(c.packages, c.content), c.total) << c.italian << " " << c.content;
    }
    station().Lingua = "Italiano";
}

// The stored quantity is the one the live total shows: "1.5" typed on an Italian station is one
// and a half, not fifteen; "1.000" stays a thousand.
TEST(GoodsReceiptWindow, TypedQuantityIsStoredAsTheLiveTotalReadsIt) {
    ReceiptSite site;
    struct Case {
        const char* typed;
        double stored;
    } cases[] = {{"1.5", 1.5}, {"1,5", 1.5}, {"0.25", 0.25}, {"1.000", 1000}, {"1.234,5", 1234.5}, {"12", 12}};
    auto& w = site.openLoad();
    for (const Case& c : cases) {
        ReceiptSite::enter(w, "A1", c.typed, "2");
        ASSERT_FALSE(w.rows.empty()) << c.typed;
        EXPECT_DOUBLE_EQ(w.rows.back().quantity, c.stored) << c.typed;
        w.rows.clear();
    }
}

TEST(GoodsReceiptWindow, BarcodeBox) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO LinkBarCode (CodiceBarre, CodiceProdotto) VALUES ('ALT1', ?)",
                      {QString::number(ProdottiRam()[ProdottiRam().findBarcode("A1")].Cod)});
    auto& w = site.openLoad();
    w.CaricaProdottiGenere("Bevande");
    // A linked barcode selects its main product's row and opens row entry.
    w.TxtCodBarre->setText("ALT1");
    w.TxtCodBarre_KeyPress(13);
    EXPECT_FALSE(w.FrSalvaOrdineCarico->isHidden());
    EXPECT_EQ(w.TxtCodBar->text(), "A1");
    EXPECT_EQ(w.TxtCodBarre->text(), "");
    w.CmdannullaOrdine_Click();
    // A product of another category: the notice.
    {
        ModalScript script;
        script.expect("frmInfo");
        w.TxtCodBarre->setText("P1");
        w.TxtCodBarre_KeyPress(13);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(w.FrSalvaOrdineCarico->isHidden());
    }
    // An unknown code, "Si": the card saves the product, whose row is selected.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        script.expect("AggiungiMateriale").then([](Form& card) {
            ReceiptSite::product("NEW9", "NUOVO", "Bevande", 0, "1", 22, "Pz", 0);
            card.Unload();
        });
        w.TxtCodBarre->setText("NEW9");
        w.TxtCodBarre_KeyPress(13);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_FALSE(w.FrSalvaOrdineCarico->isHidden());
    EXPECT_EQ(w.TxtCodBar->text(), "NEW9");
    EXPECT_GT(listRowOf(w.LstProdotti->model(), "NEW9", 6), 0);
}

TEST(GoodsReceiptSave, BooksEveryRowInOneUnit) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, numordine, NumOrdineFornitore, CodFornitore, Stato) "
                      "VALUES ('V1', 4, 0, 3, 4, 'In Ordine')");
    const qint64 orderRow = DbPuntoCassa.scalar("SELECT MAX(ID) FROM OrdiniInviati").toLongLong();
    site.setIni("SetUp.ini", "MovimentiMag", "ProgDoc_NoDoc", "7");
    auto& w = site.openLoad(QString(), KindNoDocument);
    EXPECT_EQ(w.TxtNumDocumento->text(), "LOAD_NO_DOC_7");
    ReceiptSite::enter(w, "A1", "1234,5", "2");
    ReceiptSite::enter(w, "V1", "4", "6");
    w.rows[1].orderRowId = orderRow;
    w.rows[1].serial = "SN1";
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);     // Prodotto già inserito!
        ReceiptSite::enter(w, "V1", "2", "6");          // a second row of the barcode
        script.expect("FrmNewMsgBox").click(kYes);     // Sei sicuro di voler proseguire?
        script.expect("FrmNewMsgBox").click(kNotice);  // Prodotti caricati Correttamente!
        w.CmdSalva_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(w.rows.empty());
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 1244.5);
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("V1"), 4);
    // Stock -2 at 5 with 4 at 6: |(5*-2 - 6*4) / (-2 - 4)| = 34/6; then 2 more at 6 on that.
    const double first = 34.0 / 6;
    const double chained = (first * 2 + 6 * 2) / 4;
    EXPECT_NEAR(DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = 'V1'").toDouble(), chained, 1e-4);
    const QString number = "LOAD_NO_DOC_7-L Orto";
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE NumDocumento = ? AND Stato = 'Carico'", {number}).toInt(), 3);
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT Quantità FROM MovimentiCarico WHERE CodBarre = 'A1'").toDouble(), 1234.5);
    // The order row came in to the end: it is done.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Stato FROM OrdiniInviati WHERE ID = ?", {orderRow}).toString(), "Evaso");
    EXPECT_EQ(ReceiptSite::count(DbPuntoCassa, "TabMatricole"), 1);  // rows without a serial record none
    EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "StoricoAcquisti"), 3);
    EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "ProdottiFornitori"), 2);  // once per product
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaCarichiRequisizioni WHERE NumDocumento = ? AND CodFornitore = 4",
                                    {number}).toInt(), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT TipoDoc FROM DocumentiPassivi WHERE NumeroDoc = ?", {number}).toInt(), 2);
    EXPECT_EQ(LeggiIni(setUpIni(), "MovimentiMag", "ProgDoc_NoDoc", ""), "8");
    EXPECT_EQ(ProdottiRam()[ProdottiRam().findBarcode("A1")].Fornitore, "L'Orto");
    EXPECT_DOUBLE_EQ(ProdottiRam()[ProdottiRam().findBarcode("A1")].Quantita, 1244.5);

    // The same document of the supplier saved again updates its record; the first price stays.
    const LoadHeader h = header(KindNoDocument, "LOAD_NO_DOC_7");
    LoadRow again;
    again.barcode = "A1";
    again.quantity = 1;
    again.netPrice = Currency(9);
    computeAmounts(again);
    ASSERT_TRUE(saveLoad(h, {again}).saved);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM DocumentiPassivi WHERE NumeroDoc = ?", {number}).toInt(), 1);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT TotaleDoc FROM DocumentiPassivi WHERE NumeroDoc = ?", {number}).toDouble(), 9);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT PrezzoAcquisto FROM ProdottiFornitori WHERE BarCode = 'A1'").toDouble(), 2);

    // A load that names no supplier leaves the item's supplier as it was, on both layouts.
    for (const bool small : {false, true}) {
        LoadHeader none = header(KindNoDocument, small ? "N2" : "N1", " ");
        if (small) use800x600Rules(none);
        ASSERT_TRUE(saveLoad(none, {again}).saved);
        EXPECT_EQ(DbBar.scalar("SELECT Fornitore FROM Magazzino WHERE BarCode = 'A1'").toString(), "L'Orto") << small;
        EXPECT_EQ(ProdottiRam()[ProdottiRam().findBarcode("A1")].Fornitore, "L'Orto") << small;
    }
}

TEST(GoodsReceiptSave, AMissingStockItemWritesNothingAndKeepsTheList) {
    ReceiptSite site;
    DbBar.exec("DELETE FROM Magazzino WHERE BarCode = 'V1'");
    auto& w = site.openLoad();
    ReceiptSite::enter(w, "A1", "1", "2");
    ReceiptSite::enter(w, "V1", "1", "2");
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kYes);     // Sei sicuro di voler proseguire?
    script.expect("FrmNewMsgBox").click(kNotice);  // Errore. non trovato
    w.CmdSalva_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.CmdCaricaOrdine->property("Tag").toString(), "ON");
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 10);
    EXPECT_EQ(ReceiptSite::count(DbPuntoCassa, "MovimentiCarico"), 0);
    EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "StoricoAcquisti"), 0);
    EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "DocumentiPassivi"), 0);
}

// With the station closing customer orders at the load, the last row's customer order is archived
// at the end of the save even while a row of it still waits for a supplier order; another row's
// order is archived only once none of its rows waits; with another closing mode none is.
TEST(GoodsReceiptSave, TheLastRowsCustomerOrderIsClosedByTheLoad) {
    for (const char* mode : {"1", "2"}) {
        ReceiptSite site;
        site.setIni("SetUp.ini", "UsoProgramma", "InterfacciaUtente", mode);
        const QDateTime day(QDate(2024, 3, 1), QTime(0, 0));
        DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, CodCliente, DataOrdine) VALUES (7, 9, ?), (8, 9, ?)", {day, day});
        DbPuntoCassa.exec("INSERT INTO OrdiniInviati (numordine, NumOrdineFornitore, BarCode, Qta, Stato) "
                          "VALUES (7, 0, 'V1', 1, 'In Ordine'), (8, 0, 'V1', 1, 'In Ordine')");
        auto& w = site.openLoad();
        ReceiptSite::enter(w, "A1", "1", "2");
        ReceiptSite::enter(w, "V1", "1", "2");
        w.rows[0].customerOrder = 8;
        w.rows[1].customerOrder = 7;
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);     // Sei sicuro di voler proseguire?
        script.expect("FrmNewMsgBox").click(kNotice);  // Prodotti caricati Correttamente!
        w.CmdSalva_Click();
        EXPECT_EQ(script.pending(), 0) << mode;
        const auto archived = [](int order) {
            return DbPuntoCassa.scalar("SELECT COUNT(*) FROM StoricoListaOrdini WHERE numordine = ?", {order}).toInt();
        };
        EXPECT_EQ(archived(7), QString(mode) == "1" ? 1 : 0) << mode;
        EXPECT_EQ(archived(8), 0) << mode;
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaOrdini WHERE numordine = 8").toInt(), 1) << mode;
    }
}

// A saved load leaves no order behind: the supplier order's rows it received leave the order's
// list with the load list, so none can be opened and loaded a second time.
TEST(GoodsReceiptSave, TheSavedOrdersRowsLeaveTheOrderList) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (4, 'L''Orto')");
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, numordine, NumOrdineFornitore, Costo, Prezzo, CodFornitore, Stato) "
                      "VALUES ('A1', 2, 0, 2, 10, 20, 4, 'In Ordine')");
    auto& w = site.openLoad();
    w.ListFornitori->model().select(1);
    w.ListFornitori_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    ASSERT_EQ(w.ListOrdine->model().count(), 1);
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kYes);     // Sei sicuro di voler proseguire?
    script.expect("FrmNewMsgBox").click(kNotice);  // Prodotti caricati Correttamente!
    w.CmdSalva_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 12);
    EXPECT_EQ(w.ListOrdineCarico->model().count(), 0);
    ASSERT_EQ(w.ListOrdine->model().count(), 0);
    w.ListOrdine_Click();
    EXPECT_TRUE(w.FrSalvaOrdineCarico->isHidden());
}

// A load enters the central warehouse its rows were picked from, whatever warehouse an earlier
// transfer left in the departure box (the bar holds its own copies, so no row would be found there).
TEST(GoodsReceiptSave, ALoadAfterATransferFromTheBarEntersTheCentralWarehouse) {
    ReceiptSite site;
    auto& w = site.openLoad();
    w.CbMagazzino->setCurrentText("Bar");
    ReceiptSite::enter(w, "A1", "1", "2");
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kYes);     // Sei sicuro di voler proseguire?
    script.expect("FrmNewMsgBox").click(kNotice);  // Prodotti caricati Correttamente!
    w.CmdSalva_Click();
    EXPECT_EQ(script.shown().value(1).texts.value("LblTitolo"), "Prodotti caricati Correttamente!");
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 11);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT IdMagazzino FROM MovimentiCarico WHERE CodBarre = 'A1'").toInt(), 0);
    EXPECT_EQ(w.TxtIdMagPartenza->text(), "0");
}

TEST(GoodsReceiptSave, AFailingWriteOnTheSecondRowWritesNothing) {
    ReceiptSite site;
    DbPuntoCassa.exec("CREATE TRIGGER fail BEFORE INSERT ON MovimentiCarico WHEN NEW.CodBarre = 'V1' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const LoadHeader h = header(KindInvoice, "5");
    std::vector<LoadRow> rows(2);
    rows[0].barcode = "A1";
    rows[1].barcode = "V1";
    for (LoadRow& r : rows) {
        r.quantity = 1;
        r.netPrice = Currency(2);
    }
    EXPECT_THROW(saveLoad(h, rows), AppError);
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 10);
    EXPECT_DOUBLE_EQ(ProdottiRam()[ProdottiRam().findBarcode("A1")].Quantita, 10);
    EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "StoricoAcquisti"), 0);
}

// This year's delivery notes newest first with their six cells; the filter box switches the
// supplier list between the header's supplier (blanks around the name ignored) and all of them,
// a supplier whose rows are all fulfilled included, and leaves the load list alone.
TEST(GoodsReceiptLists, DeliveryNotesNewestFirstAndTheSupplierFilter) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla, Data_Reg, Ragione_Sociale, Causale, Note_Bolla, NumFattura) VALUES "
                      "('B7', ?, 'Rossi', NULL, NULL, NULL), ('B8', ?, 'Bianchi', 'Vendita', 'urgente', '3/24')",
                      {QDateTime(QDate(2024, 2, 20), QTime(0, 0)), QDateTime(QDate(2024, 2, 28), QTime(0, 0))});
    // The last day of the year before is not this year's; a note of today comes first.
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla, Data_Reg, Ragione_Sociale) VALUES ('B6', ?, 'Verdi'), ('B9', ?, 'Neri')",
                      {QDateTime(QDate(2023, 12, 31), QTime(0, 0)), QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (4, 'Alfa'), (5, 'Beta')");
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, numordine, NumOrdineFornitore, CodFornitore, Stato) VALUES "
                      "('A1', 1, 8, 1, 4, 'In Ordine'), ('A1', 1, 9, 2, 5, 'Evaso')");
    auto& w = site.openLoad();
    const ListModel& notes = w.ListaBolle->model();
    ASSERT_EQ(notes.count(), 3);
    EXPECT_EQ(notes.item(1).Text, "B9");
    QStringList first;
    for (int c = 0; c < 7; ++c) first << notes.item(2).cell(c);
    EXPECT_EQ(first, QStringList({"B8", "28/02/24", "Bianchi", "Vendita", "urgente", "3/24", ""}));
    EXPECT_EQ(notes.item(3).cell(3), "") << "a field without a value";
    const auto suppliers = [&] {
        QStringList out;
        for (int i = 1; i <= w.ListFornitori->model().count(); ++i) out << w.ListFornitori->model().item(i).SubItems(1);
        return out;
    };
    EXPECT_EQ(suppliers(), QStringList({"Alfa", "Beta"}));
    w.CboFornitore->setCurrentText("  Beta ");
    w.CkOrdiniFornitori->click();
    EXPECT_EQ(suppliers(), QStringList({"Beta"}));
    w.CkOrdiniFornitori->click();
    EXPECT_EQ(suppliers(), QStringList({"Alfa", "Beta"}));
    w.CboFornitore->setCurrentText(" ");
    w.CkOrdiniFornitori->click();
    EXPECT_EQ(suppliers(), QStringList()) << "no supplier named in the header";
    EXPECT_TRUE(w.rows.empty());
}

TEST(GoodsReceiptLists, SupplierOrderRowsAndTheirRate) {
    ReceiptSite site;
    struct Rate {
        const char* gross;
        const char* cost;
        double qty;
        int rate;
    } rates[] = {{"122", "10", 10, 22}, {"100", "10", 10, 0}, {"50", "0", 10, 0}, {"110", "10", 10, 10}};
    for (const Rate& r : rates)
        EXPECT_EQ(orderRowRate(Currency::fromText(r.gross), Currency::fromText(r.cost), r.qty), r.rate) << r.gross;
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (4, 'L''Orto')");
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, CodCliente) VALUES (8, 9)");
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, numordine, NumOrdineFornitore, Costo, Prezzo, CodFornitore, Stato) VALUES "
                      "('A1', 10, 8, 2, 10, 122, 4, 'In Ordine'), ('V1', 1, 8, 1, 5, 5, 4, 'Evaso'), ('V1', 1, 8, 1, 5, 5, 4, 'Carico'), "
                      "('XX', 2, 8, 1, 1, 1, 4, 'In Ordine')");
    auto& w = site.openLoad();
    ASSERT_EQ(w.ListFornitori->model().count(), 1);
    w.ListFornitori->model().select(1);
    w.ListFornitori_Click();
    // Not the fulfilled row; the received one ("Carico", nothing booked against it here) for its
    // rest; the unknown product loads by supplier order number.
    ASSERT_EQ(w.rows.size(), 3u);
    EXPECT_EQ(w.rows[0].barcode, "V1");
    EXPECT_EQ(w.rows[0].quantity, 1);
    EXPECT_EQ(w.rows[1].barcode, "XX");
    EXPECT_EQ(w.rows[1].description, "");
    EXPECT_EQ(w.rows[2].barcode, "A1");
    EXPECT_EQ(w.rows[2].vatRate, "22");
    EXPECT_EQ(w.rows[2].customerCode, 9);
    EXPECT_GT(w.rows[2].orderRowId, 0);
    EXPECT_EQ(w.LblColli0->text(), "Totale lordo: 128,00");
}

// A load list that holds rows refuses another supplier's open rows, also right after opening (no
// supplier loaded yet); the same supplier's click loads its rows again in place of the list's.
TEST(GoodsReceiptLists, ASupplierClickWhileAnotherLoadIsUnderWay) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (4, 'Alfa'), (5, 'Beta')");
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, CodCliente) VALUES (8, 9)");
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, numordine, NumOrdineFornitore, Costo, Prezzo, CodFornitore, Stato) VALUES "
                      "('A1', 2, 8, 1, 10, 24.4, 4, 'In Ordine'), ('V1', 3, 8, 2, 5, 15, 5, 'In Ordine')");
    auto& w = site.openLoad();
    ASSERT_EQ(w.ListFornitori->model().count(), 2);
    const auto clickSupplier = [&](int row, bool refused) {
        ModalScript script;
        if (refused) script.expect("FrmNewMsgBox").click(kNotice);
        w.ListFornitori->model().select(row);
        emit w.ListFornitori->ItemClick(row);
        EXPECT_EQ(script.pending(), 0);
        return refused ? script.shown().value(0).texts.value("LblTitolo") : QString();
    };
    ReceiptSite::enter(w, "P1", "1", "1");
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(clickSupplier(1, true), QString::fromUtf8("Attenzione! è in corso il carico con altro fornitore"));
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].barcode, "P1") << "the typed row stays";
    EXPECT_EQ(w.CodFornitoreCarico, "0");

    w.rows.clear();
    clickSupplier(1, false);
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].barcode, "A1");
    EXPECT_EQ(w.CodFornitoreCarico, "4");
    clickSupplier(2, true);
    EXPECT_EQ(w.rows[0].barcode, "A1");
    clickSupplier(1, false);
    EXPECT_EQ(w.rows.size(), 1u) << "the same supplier's rows in place of the list's";
}

// A cost agreed to the tenth of a cent, as the order window stores it: the load takes it whole,
// shows it to the cent, and stores and reopens it whole; only the row's amount is cut for the
// list and rounded for the document's total.
TEST(GoodsReceiptLists, AnOrderCostKeepsItsDecimals) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (4, 'L''Orto')");
    supplierorders::OrderRow bought;
    bought.barcode = "A1";
    bought.quantity = 7;
    bought.netUnitCost = Currency::fromText("1.2345");
    bought.vatRate = "10";
    bought.unit = "Pz";
    bought.supplier = "L'Orto";
    bought.orderSupplierCode = 4;
    bought.state = parolaChiave("In Ordine");
    supplierorders::recomputeRow(bought);
    std::vector<supplierorders::OrderRow> order{bought};
    supplierorders::OrderHeader h;
    h.supplierCode = 4;
    h.sendDate = QDate(2024, 3, 1);
    supplierorders::saveOrder(h, order);

    auto& w = site.openLoad();
    w.ListFornitori->model().select(1);
    w.ListFornitori_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].netPrice, Currency::fromText("1.2345"));
    EXPECT_EQ(w.rows[0].netTotal, Currency::fromText("8.6415"));
    const ListItem& shown = w.ListOrdineCarico->model().item(1);
    EXPECT_EQ(shown.SubItems(ColPrezzoAcquisto - 1), "1,23");
    EXPECT_EQ(shown.SubItems(ColPrezzoAcquisto), "8,64");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);     // Sei sicuro di voler proseguire?
        script.expect("FrmNewMsgBox").click(kNotice);  // Prodotti caricati Correttamente!
        w.CmdSalva_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT PrezzoAcquisto FROM MovimentiCarico WHERE CodBarre = 'A1'")),
              Currency::fromText("1.2345"));
    const std::vector<LoadRow> reopened = documentRows({"12-L Orto", "Fattura", QDate(2024, 3, 1), 4});
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0].netPrice, Currency::fromText("1.2345"));
    EXPECT_EQ(loadTotals(reopened).net, Currency::fromText("8.64"));
}

// An open order row of the supplier clicked opens the row frame with the order's packages and the
// content of one package; confirmed, it joins the load as that order row, and it is taken once.
TEST(GoodsReceiptLists, AnOrderRowOpensTheFrameOnceWithTheContentOfAPackage) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (4, 'L''Orto')");
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, CodCliente) VALUES (8, 9)");
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, NumColli, um, numordine, NumOrdineFornitore, Costo, Prezzo, CodFornitore, "
                      "Stato) VALUES ('A1', 6, 3, 'Pz', 8, 2, 10, 73.2, 4, 'In Ordine')");
    auto& w = site.openLoad("12");
    w.ListFornitori->model().select(1);
    emit w.ListFornitori->ItemClick(1);
    ASSERT_EQ(w.rows.size(), 1u);
    ASSERT_EQ(w.ListOrdine->model().count(), 1);
    const ListItem& order = w.ListOrdine->model().item(1);
    EXPECT_EQ(order.SubItems(2), "A1");
    EXPECT_EQ(order.SubItems(4), "3");
    EXPECT_EQ(order.SubItems(5), "2");
    EXPECT_EQ(order.SubItems(6), "6");
    EXPECT_EQ(order.SubItems(15), "In Ordine");
    EXPECT_EQ(order.SubItems(16), QString::number(w.rows[0].orderRowId));
    const auto clickOrderRow = [&] {
        w.ListOrdine->model().select(1);
        emit w.ListOrdine->ItemClick(1);
    };
    const auto refusedAsLoaded = [&] {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        clickOrderRow();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.shown()[0].texts.values().contains("Prodotto già inserito nella lista di carico"));
        EXPECT_TRUE(w.FrSalvaOrdineCarico->isHidden());
    };
    refusedAsLoaded();  // the supplier's click loaded it already

    w.ListOrdineCarico->model().select(1);
    w.CmdRimuovi_Click();
    ASSERT_TRUE(w.rows.empty());
    w.TxtNumDocumento->setText("typed over");
    w.TxtPrezzoAcquisto->setText("99");
    clickOrderRow();
    EXPECT_FALSE(w.FrSalvaOrdineCarico->isHidden());
    EXPECT_EQ(w.FrSalvaOrdineCarico->title(), "Conferma Carico");
    EXPECT_EQ(w.TxtCodBar->text(), "A1");
    EXPECT_EQ(w.TxtColli->text(), "3");
    EXPECT_EQ(w.TxtContenuto->text(), "2");
    EXPECT_EQ(w.TxtColliOld->text(), "3");
    EXPECT_EQ(w.TxtContenutoOld->text(), "2");
    EXPECT_TRUE(w.LblTotale->text().startsWith("Totale: 6")) << w.LblTotale->text().toStdString();
    // The order's agreed cost and rate, whatever the frame held before.
    EXPECT_EQ(w.TxtPrezzoAcquisto->text(), "10");
    EXPECT_EQ(w.TxtIva->currentText(), "22");
    EXPECT_EQ(w.TxtCostoLordo->text(), "12,20");
    // The header's confirmed number comes back, locked with its date while the row is entered.
    EXPECT_EQ(w.TxtNumDocumento->text(), "12");
    EXPECT_FALSE(w.TxtNumDocumento->isEnabled());
    EXPECT_FALSE(w.DataDocumento->isEnabled());

    w.CmdConfOrdine_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].quantity, 6);
    EXPECT_EQ(w.rows[0].orderRowId, order.SubItems(16).toLongLong());
    EXPECT_EQ(w.rows[0].state, "In Ordine");
    EXPECT_EQ(w.rows[0].docNumber, "12");
    refusedAsLoaded();

    // The next load's header is open to typing again.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);  // Sei sicuro di voler uscire?
        w.CmdPulisci_Click();
    }
    w.CmdCaricaOrdine_Click();
    EXPECT_TRUE(w.TxtNumDocumento->isEnabled());
    EXPECT_TRUE(w.DataDocumento->isEnabled());
}

TEST(GoodsReceiptLists, CustomerOrderCopiedByTheAnswer) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, nomeordine, Stato, CodCliente) VALUES (8, 'Festa', 'In Ordine', 9)");
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, NumColli, numordine, Stato) VALUES ('A1', 3, 1, 8, 'In Ordine'), "
                      "('V1', 2, 2, 8, 'Carico'), ('XX', 1, 1, 8, 'In Ordine')");
    auto& w = site.openLoad();
    w.CaricaOrdini();
    ASSERT_EQ(w.ListaOrdini->model().count(), 1);
    w.ListaOrdini->model().select(1);
    w.ListaOrdini_Click();
    ASSERT_EQ(w.rows.size(), 2u);  // every state, the received row too; the unknown product left out
    EXPECT_EQ(w.rows[1].barcode, "V1");
    EXPECT_EQ(w.rows[1].packages, "2");
    EXPECT_EQ(w.rows[0].customerName, "Rossi");
    EXPECT_EQ(w.rows[0].customerOrder, 8);
    EXPECT_EQ(w.rows[0].docKind, "Ordine");
    ReceiptSite::enter(w, "P1", "1", "1");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);  // Annulla: nothing changes
        w.ListaOrdini_Click();
        EXPECT_EQ(w.rows.size(), 3u);
        script.expect("FrmNewMsgBox").click(kYes);  // Sovrascrivi
        w.ListaOrdini_Click();
        EXPECT_EQ(w.rows.size(), 2u);
        script.expect("FrmNewMsgBox").click(kNotice);  // Aggiungi: the order's rows a second time
        w.ListaOrdini_Click();
        EXPECT_EQ(w.rows.size(), 4u);
        EXPECT_EQ(script.pending(), 0);
    }
}

TEST(GoodsReceiptLists, DeliveryNoteLines) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla, Data_Reg, Ragione_Sociale) VALUES ('B7', ?, 'Rossi'), ('B6', ?, 'Rossi')",
                      {QDateTime(QDate(2024, 2, 20), QTime(0, 0)), QDateTime(QDate(2023, 12, 31), QTime(0, 0))});
    DbPuntoCassa.exec("INSERT INTO MovimentiBolle (IdBolla, CodBarre, DesProdotto, Quantità, NumColli, Matricola, NoteProdotto) "
                      "VALUES ('B7', 'A1', 'Acqua naturale', 6, 1, 'M1', 'rotta')");
    auto& w = site.openLoad("12", KindDeliveryNote);
    ASSERT_EQ(w.ListaBolle->model().count(), 1);  // this year's only
    w.ListaBolle->model().select(1);
    w.ListaBolle_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    const LoadRow& r = w.rows[0];
    EXPECT_EQ(r.description, "Acqua naturale");
    EXPECT_DOUBLE_EQ(r.quantity, 6);
    EXPECT_EQ(r.customerCode, 9);
    EXPECT_EQ(r.serial, "M1");
    EXPECT_EQ(r.orderRowId, 0);
    EXPECT_EQ(r.docNumber, "B7");
    EXPECT_EQ(r.docDate, QDate(2024, 2, 20));
    EXPECT_EQ(r.docKind, "DDT");
    // The line's quantity, the stock and the cost as plain number text, no fixed decimals.
    const RecordProdottoRam& p = ProdottiRam()[cercacampoprodotti("A1", 0)];
    const ListItem& shown = w.ListOrdineCarico->model().item(1);
    EXPECT_EQ(shown.SubItems(5), "6");
    EXPECT_EQ(shown.SubItems(8), regionalNumberText(p.Quantita));
    EXPECT_EQ(shown.SubItems(9), amountRegionalText(p.Costo));
    EXPECT_FALSE(shown.SubItems(9).endsWith(",00")) << shown.SubItems(9).toStdString();
}

// A delivery note taken over rows already listed asks first, and a cancel keeps them and their
// totals; a confirm replaces them with the note's lines. A line of no product still becomes a
// row with empty texts and zero figures; a customer the note names but the register lacks gives
// an empty name and code 0; the rows' kind is the invoice keyword on a load by invoice; a note of
// no lines leaves an empty list with zero totals; the same note taken twice gives the same rows;
// the packages are the line's own, an empty one empty.
TEST(GoodsReceiptLists, ADeliveryNoteTakenOverRowsAndItsOddLines) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla, Data_Reg, Ragione_Sociale) VALUES ('B7', ?, 'Nessuno'), ('B8', ?, 'Rossi')",
                      {QDateTime(QDate(2024, 2, 20), QTime(0, 0)), QDateTime(QDate(2024, 2, 21), QTime(0, 0))});
    DbPuntoCassa.exec("INSERT INTO MovimentiBolle (IdBolla, CodBarre, DesProdotto, Quantità, NumColli) "
                      "VALUES ('B7', 'A1', 'Acqua', 6, 0), ('B7', 'ZZ9', 'Sconosciuto', 2, NULL)");
    auto& w = site.openLoad("12", KindInvoice);
    ReceiptSite::enter(w, "P1", "3", "1");
    ASSERT_EQ(w.rows.size(), 1u);
    const QString totalBefore = w.LblColli0->text();
    ListModel& notes = w.ListaBolle->model();
    const int b7 = listRowOf(notes, "B7", 1), b8 = listRowOf(notes, "B8", 1);
    ASSERT_GT(b7, 0);
    ASSERT_GT(b8, 0);
    notes.select(b7);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);
        w.ListaBolle_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Esiste già una lista di Carico. Vuoi sovrascrivere?");
    }
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].barcode, "P1");
    EXPECT_EQ(w.LblColli0->text(), totalBefore);
    for (int pass = 0; pass < 2; ++pass) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        w.ListaBolle_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(w.rows.size(), 2u) << pass;
    }
    const ListModel& list = w.ListOrdineCarico->model();
    const ListItem& unknown = list.item(2);
    EXPECT_EQ(unknown.SubItems(3), "Sconosciuto");
    for (int c : {0, 2, 7}) EXPECT_EQ(unknown.cell(c), "") << c;
    for (int c : {6, 8}) EXPECT_EQ(unknown.cell(c), "0") << c;
    EXPECT_EQ(unknown.cell(9), amountRegionalText(Currency()));
    // The line's packages as the note holds them: none, and 0.
    EXPECT_EQ(unknown.cell(4), "");
    EXPECT_EQ(list.item(1).cell(4), "0");
    for (const ListItem& row : list.items()) {
        EXPECT_EQ(row.cell(1), "");
        EXPECT_EQ(row.cell(13), "0");
        EXPECT_EQ(row.cell(20), "B7");
        EXPECT_EQ(row.cell(21), regionalShortDate(QDate(2024, 2, 20)));
        EXPECT_EQ(row.cell(22), parolaChiave("Fattura"));
    }
    notes.select(b8);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        w.ListaBolle_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(w.rows.empty());
    EXPECT_EQ(w.ListOrdineCarico->model().count(), 0);
    EXPECT_EQ(w.LblTotOrdine0->text(), totalsCaptions(loadTotals({})).net);
    EXPECT_EQ(w.LblColli0->text(), totalsCaptions(loadTotals({})).gross);
}

namespace {

// A saved invoice load of the supplier with one row per (barcode, quantity).
void saveInvoice(const QString& number, const QString& supplier, std::initializer_list<std::pair<const char*, double>> lines,
                 bool supplierInNumber = true) {
    LoadHeader h = header(KindInvoice, number, supplier);
    h.supplierInNumber = supplierInNumber;
    std::vector<LoadRow> rows;
    for (const auto& [bc, q] : lines) {
        LoadRow r;
        r.barcode = bc;
        r.quantity = q;
        r.netPrice = Currency(2);
        computeAmounts(r);
        rows.push_back(r);
    }
    ASSERT_TRUE(saveLoad(h, rows).saved);
}

// Invoice 12 of L'Orto (3 A1, 1 P1) and invoice 12 of Orto (2 A1), saved as loads.
void twoSuppliersInvoice12(bool supplierInNumber = true) {
    RecordFornitoreRam beta;
    beta.Codice = 7;
    beta.Descrizione = "Orto";
    VettoreFornitori().insert(VettoreFornitori().end() - 1, beta);
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (4, 'L''Orto'), (7, 'Orto')");
    saveInvoice("12", "L'Orto", {{"A1", 3}, {"P1", 1}}, supplierInNumber);
    saveInvoice("12", "Orto", {{"A1", 2}}, supplierInNumber);
}

}  // namespace

TEST(GoodsReceiptDocuments, TwoSuppliersSameNumberReopenAndDeleteApart) {
    ReceiptSite site;
    twoSuppliersInvoice12();
    auto& w = form<OrdiniCarico>();
    w.SSTab2->setCurrentIndex(1);
    ListModel& history = w.ListaStoricoCarico->model();
    ASSERT_EQ(history.count(), 2);
    EXPECT_EQ(w.Label24->text(), "Numero Documenti: 2");
    const int orto = listRowOf(history, "Orto", 6);
    ASSERT_GT(orto, 0);
    // A row frame still open from the work before closes with the reopening.
    w.InserisciProdotto("P1", "", "", "", "", "", " ", "", 0);
    ASSERT_FALSE(w.FrSalvaOrdineCarico->isHidden());
    history.select(orto);
    w.ListaStoricoCarico_Click();
    EXPECT_TRUE(w.FrSalvaOrdineCarico->isHidden());
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].newMod, "Mod");
    EXPECT_GT(w.rows[0].movementId, 0);
    EXPECT_TRUE(w.CmdEliminaDocumento->isEnabled());
    EXPECT_EQ(w.LblCarico->text(), "Prodotti del documento 12-Orto");
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kYes);     // Sei sicuro di voler proseguire?
    script.expect("FrmNewMsgBox").click(kNotice);  // Eliminazione Eseguita!
    w.CmdEliminaDocumento_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 13);  // 10 + 3 + 2 - 2
    EXPECT_EQ(history.count(), 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE CodFornitore = 4").toInt(), 2);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM DocumentiPassivi").toInt(), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM StoricoAcquisti").toInt(), 2);
}

// "Elimina Documento" from the window: nothing without a selection or when the question is
// answered no; a stock below a row's quantity names the product and deletes nothing (no "Operazione
// annullata" after it); a load or requisition under way only asks to close it.
TEST(GoodsReceiptDocuments, DeleteDocumentGuardsFromTheWindow) {
    ReceiptSite site;
    twoSuppliersInvoice12();
    auto& w = form<OrdiniCarico>();
    w.SSTab2->setCurrentIndex(1);
    ListModel& history = w.ListaStoricoCarico->model();
    const auto untouched = [&] {
        EXPECT_EQ(ReceiptSite::count(DbPuntoCassa, "MovimentiCarico"), 3);
        EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "ListaCarichiRequisizioni"), 2);
        EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "DocumentiPassivi"), 2);
        EXPECT_EQ(history.count(), 2);
    };
    const auto shown = [&](const std::function<void(ModalScript&)>& answers) {
        ModalScript script;
        answers(script);
        w.CmdEliminaDocumento_Click();
        EXPECT_EQ(script.pending(), 0);
        QStringList texts;
        for (const auto& box : script.shown()) texts << box.texts.value("LblTitolo");
        return texts;
    };
    history.select(0);
    EXPECT_EQ(shown([](ModalScript&) {}), QStringList());
    history.select(listRowOf(history, "Orto", 6));
    w.ListaStoricoCarico_Click();
    EXPECT_EQ(shown([](ModalScript& s) { s.expect("FrmNewMsgBox").click(kNo); }), QStringList({"Sei sicuro di voler proseguire?"}));
    untouched();

    const int acqua = ProdottiRam().findBarcode("A1");
    const RecordProdottoRam before = ProdottiRam()[acqua];
    ProdottiRam().setStock(acqua, 1.5, before.QuantitaConOrdini, before.Costo);
    EXPECT_EQ(shown([](ModalScript& s) {
                  s.expect("FrmNewMsgBox").click(kYes);
                  s.expect("FrmNewMsgBox").click(kNotice);
              }),
              QStringList({"Sei sicuro di voler proseguire?", "Impossibile eliminare il movimento ACQUA"}));
    untouched();
    ProdottiRam().setStock(acqua, before.Quantita, before.QuantitaConOrdini, before.Costo);

    for (QWidget* key : {static_cast<QWidget*>(w.CmdCaricaOrdine), static_cast<QWidget*>(w.CmdMovInterni)}) {
        key->setProperty("Tag", "ON");
        EXPECT_EQ(shown([](ModalScript& s) { s.expect("FrmNewMsgBox").click(kNotice); }), QStringList({"Chiudere la sessione aperta."}));
        key->setProperty("Tag", "");
        untouched();
    }
}

// The selection moved from one document to another without a click: the document selected goes
// whole, movements and header together, and the one still shown in the list stays whole.
TEST(GoodsReceiptDocuments, DeletingAfterTheSelectionMovedWithoutAClick) {
    ReceiptSite site;
    twoSuppliersInvoice12();
    auto& w = form<OrdiniCarico>();
    w.SSTab2->setCurrentIndex(1);
    ListModel& history = w.ListaStoricoCarico->model();
    const int orto = listRowOf(history, "Orto", 6), lorto = listRowOf(history, "L'Orto", 6);
    ASSERT_GT(orto, 0);
    ASSERT_GT(lorto, 0);
    history.select(lorto);
    w.ListaStoricoCarico_Click();
    ASSERT_EQ(w.rows.size(), 2u);
    history.select(orto);  // by the keyboard: no click
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kYes);
    script.expect("FrmNewMsgBox").click(kNotice);
    w.CmdEliminaDocumento_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 13);  // Orto's 2 out; L'Orto's 3 stay
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE CodFornitore = 4").toInt(), 2);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE CodFornitore = 7").toInt(), 0);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaCarichiRequisizioni WHERE CodFornitore = 4").toInt(), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM DocumentiPassivi WHERE CodFornitore = 4").toInt(), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM DocumentiPassivi WHERE CodFornitore = 7").toInt(), 0);
}

// The viewer opened on a load from the stock movement analysis shows that supplier's invoice:
// where invoices are stored under their number alone, another supplier's invoice of the same
// number is not among its rows.
TEST(GoodsReceiptDocuments, TheViewerShowsTheLoadOfItsSupplierOnly) {
    ReceiptSite site;
    twoSuppliersInvoice12(false);
    const QString invoice = QStringLiteral("Carico=") + parolaChiave("Fattura");
    const ViewerRows orto = documentRows({invoice, "12", "01/03/2024", "4"});
    ASSERT_EQ(orto.rows.size(), 2u);
    EXPECT_EQ(orto.rows[0][0], "A1");
    EXPECT_EQ(orto.rows[0][2], "3");
    EXPECT_EQ(orto.rows[0][6], "2") << "the cost as the item card holds it, without VAT";
    EXPECT_EQ(orto.rows[1][0], "P1");
    const ViewerRows other = documentRows({invoice, "12", "01/03/2024", "7"});
    ASSERT_EQ(other.rows.size(), 1u);
    EXPECT_EQ(other.rows[0][2], "2");
}

TEST(GoodsReceiptDocuments, DeletionChecksTheStockAndIsWhole) {
    ReceiptSite site;
    saveInvoice("20", "L'Orto", {{"A1", 4}, {"P1", 3}, {"A1", 1}});
    const DocumentKey key{"20-L Orto", "Fattura", QDate(2024, 3, 1), 4};
    std::vector<LoadRow> rows = documentRows(key);
    ASSERT_EQ(rows.size(), 3u);
    // P1 holds exactly its row's 3: that passes. Below it refuses before anything is written.
    rows[1].quantity = 3.5;
    DeleteOutcome r = deleteLoadDocument(key, rows);
    EXPECT_FALSE(r.deleted);
    EXPECT_EQ(r.message, "Impossibile eliminare il movimento PANE");
    // Two rows of one product count together: 4 and 1 of ACQUA cannot come out of a stock of 4,5
    // (sold since), though each alone could.
    rows = documentRows(key);
    const int acqua = ProdottiRam().findBarcode("A1");
    const RecordProdottoRam before = ProdottiRam()[acqua];
    ProdottiRam().setStock(acqua, 4.5, before.QuantitaConOrdini, before.Costo);
    r = deleteLoadDocument(key, rows);
    EXPECT_FALSE(r.deleted);
    EXPECT_EQ(r.message, "Impossibile eliminare il movimento ACQUA");
    ProdottiRam().setStock(acqua, before.Quantita, before.QuantitaConOrdini, before.Costo);
    EXPECT_EQ(ReceiptSite::count(DbPuntoCassa, "MovimentiCarico"), 3);
    // A third movement that cannot be reversed: nothing at all is deleted.
    rows[2].movementId = 999;
    r = deleteLoadDocument(key, rows);
    EXPECT_FALSE(r.deleted);
    EXPECT_EQ(r.message, "Movimento non trovato");
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 15);
    EXPECT_EQ(ReceiptSite::count(DbPuntoCassa, "MovimentiCarico"), 3);
    EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "ListaCarichiRequisizioni"), 1);
    rows = documentRows(key);
    r = deleteLoadDocument(key, rows);
    EXPECT_TRUE(r.deleted) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 10);
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("P1"), 0);
    EXPECT_DOUBLE_EQ(ProdottiRam()[ProdottiRam().findBarcode("A1")].Quantita, 10);
    EXPECT_EQ(ReceiptSite::count(DbPuntoCassa, "MovimentiCarico"), 0);
    EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "ListaCarichiRequisizioni"), 0);
    EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "DocumentiPassivi"), 0);
    EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "StoricoAcquisti"), 0);
}

TEST(GoodsReceiptTransfers, MovesToTheDestinationCopyInOneUnit) {
    ReceiptSite site;
    site.setIni("SetUp.ini", "MovimentiMag", "Contatore", "7");
    ProdottiRam().remove(ProdottiRam().findBarcode("05A1"));  // warehouse 5 holds no copy of A1 yet
    auto& w = form<OrdiniCarico>();
    w.CmdMovInterni_Click();
    EXPECT_FALSE(w.FrMovInterni->isHidden());
    EXPECT_EQ(w.TxtNumDocMov->text(), "MOV_7");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // Magazzino di partenza e destinazione non possono essere uguali.
        w.CbMagazzino->setCurrentText("Centrale");
        w.CmbDestinazione->setCurrentText("Centrale");
        w.CmdConfermaMovInt_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    w.CmbDestinazione->setCurrentText("Bar");
    w.CmbCausaleMov->setCurrentText(" ");
    w.CmdConfermaMovInt_Click();
    EXPECT_EQ(w.CmdMovInterni->property("Tag").toString(), "ON");
    EXPECT_EQ(w.CmbCausaleMov->currentText(), "-->Bar");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Codice FROM Tipo_Operazione WHERE Descrizione = '-->Bar' AND Segno = '-'").toString(), "1");
    // The price is locked in a transfer: the product's cost moves; above the stock is refused.
    w.InserisciProdotto("P1", "", "", "", "", "", " ", "", 0);
    EXPECT_FALSE(w.TxtPrezzoAcquisto->isEnabled());
    w.CmdannullaOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // Quantitativo non disponibile in magazzino.
        ReceiptSite::enter(w, "A1", "11", "2");
        EXPECT_TRUE(w.rows.empty());
    }
    ReceiptSite::enter(w, "A1", "4", "2");
    ASSERT_EQ(w.rows.size(), 1u);
    // A line at cost 0 is named and nothing is written.
    w.rows[0].netPrice = Currency(0);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);     // Sei sicuro di voler proseguire?
        script.expect("FrmNewMsgBox").click(kNotice);  // ACQUAWrong qta: 4  Wrong cost: 0  Please contact assistance
        w.CmdSalva_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(1).texts.value("LblTitolo"), "ACQUAWrong qta: 4  Wrong cost: 0  Please contact assistance");
    }
    EXPECT_EQ(ReceiptSite::count(DbPuntoCassa, "MovimentiCarico"), 0);
    w.rows[0].netPrice = Currency(2);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        script.expect("FrmNewMsgBox").click(kNotice);  // Prodotti movimentati Correttamente!
        w.CmdSalva_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    // Warehouse 5 had no copy of A1: 05A1 is made and takes the 4.
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 6);
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = '05A1' AND IdMagazzino = 5").toDouble(), 4);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Stato || '|' || TipoDocumento || '|' || IdMagazzino || '|' || NumDocumento FROM MovimentiCarico")
                  .toString(),
              "-->Bar|Requisizione|0|MOV_7");
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Descrizione FROM ListaCarichiRequisizioni WHERE NumDocumento = 'MOV_7'").toString(), "Centrale-->Bar");
    EXPECT_EQ(LeggiIni(setUpIni(), "MovimentiMag", "Contatore", ""), "8");
    EXPECT_EQ(w.CmdMovInterni->property("Tag").toString(), "OFF");
    EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "StoricoAcquisti"), 0);
}

// The note's panel in the station's colours: the credit-note option reads in the panel's text
// colour, the debit-note option, not usable, is drawn greyed as every disabled control.
TEST(GoodsReceiptCreditNotes, TheDisabledDebitNoteOptionReadsGreyed) {
    ReceiptSite site;
    interfaceSettings().ListTitleColor2 = 0x00FF00;
    auto& w = site.openLoad();
    ASSERT_FALSE(w.OptNotaCreDeb[1]->isEnabled());
    const QColor panel(0, 255, 0);
    EXPECT_EQ(w.OptNotaCreDeb[0]->palette().color(QPalette::Active, QPalette::WindowText), panel);
    const QColor greyed = w.OptNotaCreDeb[1]->palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_NE(greyed, panel);
    EXPECT_EQ(greyed, QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    // A snapshot of the option shows it: the enabled one's caption holds the panel's green, the
    // disabled one's none.
    const auto holdsPanelColour = [&](QWidget* option) {
        const QImage shot = option->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == panel) return true;
        return false;
    };
    EXPECT_TRUE(holdsPanelColour(w.OptNotaCreDeb[0]));
    EXPECT_FALSE(holdsPanelColour(w.OptNotaCreDeb[1]));
}

// The kind chosen on the note's panel names the panel and the window's note key.
TEST(GoodsReceiptCreditNotes, TheNotesKindNamesThePanelAndItsKey) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    w.OptNotaCreDeb[0]->click();
    EXPECT_EQ(w.CmdNotaCredito->text().toStdString(), "Salva Nota di credito");
    EXPECT_EQ(w.FrNotaCredito->title().toStdString(), "Nota di credito");
    w.OptNotaCreDeb_Click(1);
    EXPECT_EQ(w.CmdNotaCredito->text().toStdString(), "Salva Nota di debito");
    EXPECT_EQ(w.FrNotaCredito->title().toStdString(), "Nota di debito");
    // Closed without a save, the key names both kinds again.
    w.FrNotaCredito->show();
    w.CmdcloseCreDeb->click();
    EXPECT_TRUE(w.FrNotaCredito->isHidden());
    EXPECT_EQ(w.CmdNotaCredito->text().toStdString(), "Nota di credito o debito");
    EXPECT_TRUE(touchCaptionFits(w.CmdNotaCredito));
}

TEST(GoodsReceiptCreditNotes, OnlyOnAnInvoiceNumberedByTheCounterAndWhole) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (4, 'L''Orto')");
    saveInvoice("30", "L'Orto", {{"A1", 5}, {"P1", 2}});
    {
        const LoadHeader h = header(KindDeliveryNote, "31");
        LoadRow r;
        r.barcode = "A1";
        r.quantity = 1;
        ASSERT_TRUE(saveLoad(h, {r}).saved);
    }
    auto& w = form<OrdiniCarico>();
    w.SSTab2->setCurrentIndex(1);
    ListModel& history = w.ListaStoricoCarico->model();
    // A delivery note takes no credit note.
    history.select(listRowOf(history, "31-L Orto", 3));
    w.ListaStoricoCarico_Click();
    {
        ModalScript script;
        script.expect("frmInfo");  // Documento non valido.
        w.CmdNotaCredito_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(w.FrNotaCredito->isHidden());
    }
    // The invoice picked in the history and its note opened, as the user does after every save.
    const auto openNote = [&] {
        history.select(listRowOf(history, "30-L Orto", 3));
        w.ListaStoricoCarico_Click();
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        w.CmdNotaCredito_Click();
        EXPECT_FALSE(w.FrNotaCredito->isHidden());
    };
    // Saved or refused, the note is over: frame closed, load list emptied, keys off.
    const auto noteOver = [&](const char* why) {
        EXPECT_TRUE(w.FrNotaCredito->isHidden()) << why;
        EXPECT_TRUE(w.CaricamentoInCorso->isHidden()) << why;
        EXPECT_EQ(w.ListOrdineCarico->model().count(), 0) << why;
        for (QPushButton* b : {w.CmdModMovimento, w.CmdEliMov, w.CmdEliminaDocumento, w.CmdNotaCredito})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString() << " " << why;
    };
    openNote();
    // The invoice's movements cannot be changed, added or deleted while its note is made.
    for (QPushButton* b : {w.CmdModMovimento, w.CmdEliMov, w.CmdEliminaDocumento, w.CmdInsMov})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The product the combo shows as the note opens is the one the fields hold.
    EXPECT_EQ(w.CmbProdottiNotaCredito->currentText().toStdString(), "ACQUA");
    EXPECT_EQ(w.TxtBarCode->text().toStdString(), "A1");
    EXPECT_EQ(w.TxtQta->text().toStdString(), "5");
    w.CmbProdottiNotaCredito->setCurrentText("ACQUA");
    w.CmbProdottiNotaCredito_Click();
    EXPECT_EQ(w.TxtQta->text(), "5");
    w.TxtQta->setText("2.0");  // typed with the keypad's point: two
    w.CmdInsNotaCredito_Click();
    w.CmbProdottiNotaCredito->setCurrentText("PANE");
    w.CmbProdottiNotaCredito_Click();
    w.TxtQta->setText("0");
    w.CmdInsNotaCredito_Click();
    ASSERT_EQ(w.LstNotaCredito->model().count(), 2);
    const int movements = ReceiptSite::count(DbPuntoCassa, "MovimentiCarico");
    // A line of 0 is refused before anything is written; the lines stay.
    {
        ModalScript script;
        // Refused before the user is asked to confirm the note, with no word of its own.
        script.expect("FrmNewMsgBox").click(kNotice);  // Operazione annullata
        w.CmdSalvaNotaCredito_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "Operazione annullata");
    }
    EXPECT_EQ(ReceiptSite::count(DbPuntoCassa, "MovimentiCarico"), movements);
    EXPECT_EQ(w.LstNotaCredito->model().count(), 2);
    noteOver("a line of 0");
    openNote();
    w.LstNotaCredito->model().select(2);
    w.CmdRimuoviNotaCMov_Click();
    // Two lines of one product are checked together against its stock of 16: 2 + 15 is refused,
    // though each line alone is within it.
    w.CmbProdottiNotaCredito->setCurrentText("ACQUA");
    w.CmbProdottiNotaCredito_Click();
    w.TxtQta->setText("15");
    w.CmdInsNotaCredito_Click();
    ASSERT_EQ(w.LstNotaCredito->model().count(), 2);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // Operazione annullata
        w.CmdSalvaNotaCredito_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "Operazione annullata");
    }
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 16);
    noteOver("beyond the stock");
    openNote();
    w.LstNotaCredito->model().select(2);
    w.CmdRimuoviNotaCMov_Click();
    // A failing write books nothing and moves no counter.
    DbPuntoCassa.exec("CREATE TRIGGER fail BEFORE INSERT ON MovimentiCarico BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        script.expect("FrmNewMsgBox").click(kNotice);  // Operazione annullata
        w.CmdSalvaNotaCredito_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 16);
    EXPECT_EQ(LeggiIni(setUpIni(), "Nota di credito", "Contatore", "none"), "none");
    noteOver("a failing write");
    DbPuntoCassa.exec("DROP TRIGGER fail");
    openNote();
    {
        // The busy notice stands over the wait after the save, drawn in front of the note's frame
        // with its own ground, and is gone at the end.
        bool noticeDuringTheWait = false;
        QString drawn = "not seen";
        w.resize(1024, 768);
        w.show();
        site.clock().onWait = [&](int ms) {
            if (ms != 2000) return;
            noticeDuringTheWait = !w.CaricamentoInCorso->isHidden();
            drawn = QString("in front: %1 %2").arg(panelInFront(w.CaricamentoInCorso)).arg(panelSeeThrough(w.CaricamentoInCorso));
        };
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        script.expect("FrmNewMsgBox").click(kNotice);  // Operazione Eseguita!
        w.CmdSalvaNotaCredito_Click();
        site.clock().onWait = nullptr;
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(noticeDuringTheWait);
        EXPECT_EQ(drawn.toStdString(), "in front: 1 ");
        EXPECT_TRUE(w.CaricamentoInCorso->isHidden());
    }
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 14);
    EXPECT_EQ(w.LstNotaCredito->model().count(), 0);  // booked once
    noteOver("saved");
    const QString number = "Nota di credito_2_L'Orto";  // no counter yet: the first note is 2
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Stato || '|' || Quantità || '|' || CodFornitore FROM MovimentiCarico WHERE NumDocumento = ?",
                                  {number}).toString(),
              "-->Nota di credito|2.0|4");
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaCarichiRequisizioni WHERE NumDocumento = ?", {number}).toInt(), 1);
    EXPECT_EQ(LeggiIni(setUpIni(), "Nota di credito", "Contatore", ""), "2");
    EXPECT_EQ(nextCreditNoteNumber(4), "Nota di credito_3_L'Orto");
}

TEST(GoodsReceiptEdits, ChangeAddAndDeleteMovementsOfASavedInvoice) {
    ReceiptSite site;
    {
        const LoadHeader h = header(KindInvoice, "40");
        LoadRow r;
        r.barcode = "A1";
        r.quantity = 4;
        r.netPrice = Currency::fromText("2.345");
        computeAmounts(r);
        ASSERT_TRUE(saveLoad(h, {r}).saved);
    }
    DbPuntoCassa.exec("UPDATE MovimentiCarico SET ID = 40000");
    const DocumentKey key{"40-L Orto", "Fattura", QDate(2024, 3, 1), 4};
    // The cost alone changes: the stored 2,345 comes out (not the 2,34 shown) and 3 goes in.
    EXPECT_EQ(changeMovement(40000, 4, Currency(3)), "");
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 14);
    EXPECT_NEAR(DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = 'A1'").toDouble(), 32.0 / 14, 1e-4);
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT PrezzoAcquisto FROM MovimentiCarico WHERE ID = 40000").toDouble(), 3);
    EXPECT_EQ(changeMovement(12345, 1, Currency(1)), "Errore movimento non trovato");
    // A movement added to the document: the first supplier price stays.
    EXPECT_EQ(addMovement(key, "A1", 0, 2, Currency(5)), "");
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 16);
    ASSERT_EQ(documentRows(key).size(), 2u);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT PrezzoAcquisto FROM ProdottiFornitori WHERE BarCode = 'A1'").toDouble(), 2.345);
    EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "StoricoAcquisti"), 2);
    // The movement of key 40000 is reversed and deleted.
    EXPECT_EQ(deleteMovement(key, 40000), "");
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 12);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE ID = 40000").toInt(), 0);
    EXPECT_EQ(documentRows(key).size(), 1u);
    EXPECT_EQ(deleteMovement(key, 40000), "Movimento non trovato");
}

// A changed transfer corrects both copies: out of warehouse 0 into "Bar" (5) the base item and
// its copy 05A1, back from "Bar" into the central warehouse the copy and the base item; a
// destination whose name is gone corrects the departure only and says that its stock row is
// missing.
TEST(GoodsReceiptEdits, AChangedTransferCorrectsBothCopies) {
    ReceiptSite site;
    DbBar.exec("INSERT INTO Magazzino (BarCode, IdMagazzino, Quantità, Costo) VALUES ('05A1', 5, 3, 2)");
    const auto transfer = [](int from, const char* barcode, const char* to, double quantity) {
        return DbPuntoCassa.insert("INSERT INTO MovimentiCarico (IdMagazzino, CodBarre, TipoDocumento, Stato, Quantità, PrezzoAcquisto) "
                                   "VALUES (?, ?, 'Requisizione', ?, ?, 2)",
                                   {from, barcode, QString("-->") + to, quantity});
    };
    struct Case {
        int from;
        const char *barcode, *to;
        double before, after;
        double base, copy;  // stock after the change
    } cases[] = {{0, "A1", "Bar", 3, 1, 12, 1}, {5, "05A1", "Centrale", 2, 4, 14, -1}, {0, "A1", "Sparito", 1, 3, 12, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const qint64 id = transfer(c.from, c.barcode, c.to, c.before);
        const bool gone = QString(c.to) == "Sparito";
        ModalScript script;
        if (gone)  // each of the destination's two bookings
            for (int k = 0; k < 2; ++k) script.expect("FrmNewMsgBox").click(kNotice);
        EXPECT_EQ(changeMovement(id, c.after, Currency(2)), "");
        EXPECT_EQ(script.pending(), 0);
        for (const ShownDialog& box : script.shown())
            EXPECT_TRUE(box.texts.value("LblTitolo").startsWith("Errore. barcode. non trovato -1A1")) << seen(script);
        EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), c.base);
        EXPECT_DOUBLE_EQ(ReceiptSite::stock("05A1"), c.copy);
    }
}

// The same edits through the window's keys on a reopened invoice: the frame opens on the
// movement's figures, refuses a typing error and a No and stays open, and after a change the list
// is empty until the document is opened again; a new movement starts from quantity 1 and an
// empty product, takes the chosen product's barcode and is listed with the document; a deletion
// asks, reverses and lists the document again. An open load blocks every edit.
TEST(GoodsReceiptEdits, TheWindowsKeysChangeAddAndDeleteAMovement) {
    ReceiptSite site;
    {
        LoadRow r;
        r.barcode = "A1";
        r.quantity = 4;
        r.netPrice = Currency(2);
        computeAmounts(r);
        ASSERT_TRUE(saveLoad(header(KindInvoice, "40"), {r}).saved);
    }
    auto& w = form<OrdiniCarico>();
    w.SSTab2->setCurrentIndex(1);
    ListModel& history = w.ListaStoricoCarico->model();
    const auto reopen = [&] {
        ASSERT_EQ(history.count(), 1);
        history.select(1);
        w.ListaStoricoCarico_Click();
        ASSERT_TRUE(w.CmdInsMov->isEnabled()) << "an invoice takes new movements";
    };
    const auto answered = [](const QStringList& answers, const std::function<void()>& act) { return answeringBoxes(act, answers); };
    reopen();
    ASSERT_EQ(w.rows.size(), 1u);
    w.ListOrdineCarico->model().select(1);
    w.ListOrdineCarico_Click();
    ASSERT_TRUE(w.CmdModMovimento->isEnabled());
    w.CmdCaricaOrdine->setProperty("Tag", "ON");
    EXPECT_EQ(answered({"ok"}, [&] { w.CmdModMovimento_Click(); }), QStringList({"Chiudere la sessione aperta."}));
    EXPECT_EQ(answered({"ok"}, [&] { w.CmdEliMov_Click(); }), QStringList({"Chiudere la sessione aperta."}));
    w.CmdCaricaOrdine->setProperty("Tag", "");
    EXPECT_FALSE(w.FrModificaMov->isVisibleTo(&w));

    w.CmdModMovimento_Click();
    ASSERT_TRUE(w.FrModificaMov->isVisibleTo(&w));
    EXPECT_EQ(w.FrModificaMov->title(), "ACQUA");
    EXPECT_EQ(w.TxtQuantita->text(), "4");
    EXPECT_FALSE(w.CbProdIns->isEnabled());
    w.TxtCosto->setText("abc");
    EXPECT_EQ(answered({"ok"}, [&] { w.CmdConfModMov_Click(); }), QStringList({"Errore digitazione"}));
    EXPECT_TRUE(w.FrModificaMov->isVisibleTo(&w));
    w.TxtCosto->setText("3");
    w.TxtQuantita->setText("5");
    EXPECT_EQ(answered({"no"}, [&] { w.CmdConfModMov_Click(); }), QStringList({"Sei sicuro di voler proseguire?"}));
    EXPECT_TRUE(w.FrModificaMov->isVisibleTo(&w));
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 14);
    ShowCount loading(w.CaricamentoInCorso, QEvent::ShowToParent);
    EXPECT_EQ(answered({"yes", "ok"}, [&] { w.CmdConfModMov_Click(); }),
              QStringList({"Sei sicuro di voler proseguire?", "Modifica Eseguita!"}));
    EXPECT_EQ(loading.count, 1) << "the loading frame shown once after the message";
    EXPECT_FALSE(w.CaricamentoInCorso->isVisibleTo(&w));
    EXPECT_FALSE(w.FrModificaMov->isVisibleTo(&w));
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 15);  // 4 out, 5 in
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Quantità || '|' || PrezzoAcquisto FROM MovimentiCarico").toString(), "5.0|3.0");
    EXPECT_TRUE(w.rows.empty());
    for (QPushButton* b : {w.CmdInsMov, w.CmdModMovimento, w.CmdEliMov, w.CmdEliminaDocumento, w.CmdNotaCredito})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    reopen();
    w.CmdInsMov_Click();
    w.TxtQuantita->setText("7");
    w.CmdAnnullaModMov->click();
    EXPECT_FALSE(w.FrModificaMov->isVisibleTo(&w));
    w.CmdInsMov_Click();
    EXPECT_EQ(w.FrModificaMov->title(), Traduci("Inserimento Dati"));
    EXPECT_EQ(w.TxtQuantita->text(), "1");
    EXPECT_EQ(w.TxtCodBarreProd->text(), "");
    EXPECT_TRUE(w.CbProdIns->isEnabled());
    w.CbProdIns->setCurrentText("PANE");
    w.CbProdIns_Click();
    EXPECT_EQ(w.TxtCodBarreProd->text(), "P1");
    w.TxtQuantita->setText("2");
    w.TxtCosto->setText("1");
    EXPECT_EQ(answered({"yes", "ok"}, [&] { w.CmdConfModMov_Click(); }),
              QStringList({"Sei sicuro di voler proseguire?", "Modifica Eseguita!"}));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT TipoDocumento || '|' || Causale || '|' || Stato || '|' || NumColli || '|' || Quantità "
                                  "FROM MovimentiCarico WHERE CodBarre = 'P1'").toString(),
              "Fattura|Carico|Carico|1.0|2.0");
    reopen();
    ASSERT_EQ(w.rows.size(), 2u) << "the new movement is one of the document's";

    const int pane = w.rows[0].barcode == "P1" ? 1 : 2;
    w.ListOrdineCarico->model().select(pane);
    w.ListOrdineCarico_Click();
    EXPECT_EQ(answered({"no"}, [&] { w.CmdEliMov_Click(); }), QStringList({"Sei sicuro di voler proseguire?"}));
    EXPECT_EQ(ReceiptSite::count(DbPuntoCassa, "MovimentiCarico"), 2);
    EXPECT_EQ(answered({"yes", "ok"}, [&] { w.CmdEliMov_Click(); }),
              QStringList({"Sei sicuro di voler proseguire?", "Eliminazione Eseguita!"}));
    EXPECT_EQ(ReceiptSite::count(DbPuntoCassa, "MovimentiCarico"), 1);
    EXPECT_TRUE(w.rows.empty());
    reopen();
    EXPECT_EQ(w.rows.size(), 1u);
}

TEST(GoodsReceiptWindow, PanelsDragWithAnyButtonAndTheFunctionsPanel) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    struct Case {
        Qt::MouseButton button;
    } cases[] = {{Qt::LeftButton}, {Qt::RightButton}, {Qt::MiddleButton}};
    for (QGroupBox* frame : {w.FrBollaFattura, w.FrSalvaOrdineCarico, w.FrMovInterni, w.FrNotaCredito, w.FrModificaMov})
        for (const Case& c : cases) {
            const QPoint start = frame->pos();
            const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
                QMouseEvent e(type, QPointF(at), frame->mapToGlobal(QPointF(at)), c.button, held, Qt::NoModifier);
                QCoreApplication::sendEvent(frame, &e);
            };
            send(QEvent::MouseButtonPress, {10, 10}, c.button);
            send(QEvent::MouseMove, {40, 25}, c.button);
            send(QEvent::MouseButtonRelease, {40, 25}, Qt::NoButton);
            EXPECT_EQ(frame->pos(), start + QPoint(30, 15)) << frame->objectName().toStdString() << " " << c.button;
            send(QEvent::MouseMove, {80, 80}, Qt::NoButton);  // released: no longer follows
            EXPECT_EQ(frame->pos(), start + QPoint(30, 15));
        }
    // "Richiami" opens the four functions and closes again.
    w.CmdTabelle_Click();
    ASSERT_FALSE(w.FrTabelle->isHidden());
    const ListModel& f = w.ListaTabelle->model();
    ASSERT_EQ(f.count(), 4);
    EXPECT_EQ(f.item(1).Text, "Nuovo Prodotto");
    EXPECT_EQ(f.item(4).SubItems(1), "ListaMatricole");
}

// Each element of a skinned key (its picture, its face, its caption) runs the key's command once;
// "?" opens the window's manual; a manual file missing from the station opens nothing and says nothing.
TEST(GoodsReceiptWindow, SkinnedKeysAndTheHelpKey) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    w.Show();
    // "Richiami" (element 0): each click opens the panel or closes it again.
    std::vector<std::function<void()>> clicks;
    if (w.ImgPulsante().exists(0)) clicks.push_back([&] { w.ImgPulsante().at(0)->click(); });
    if (w.ImgSfondo().exists(0)) clicks.push_back([&] { w.ImgSfondo().at(0)->click(); });
    if (w.LblPulsante().exists(0)) clicks.push_back([&] { w.LblPulsante().at(0)->click(); });
    ASSERT_FALSE(clicks.empty());
    bool open = false;
    for (const auto& click : clicks) {
        click();
        open = !open;
        EXPECT_EQ(w.FrTabelle->isHidden(), !open);
    }
    w.FrTabelle->hide();
    // "Nuova requisizione" (element 8).
    ASSERT_TRUE(w.LblPulsante().exists(8));
    w.LblPulsante().at(8)->click();
    EXPECT_FALSE(w.FrMovInterni->isHidden());
    {
        ModalScript script;
        w.ImgHelp->click();  // its manual is not on this station: nothing opens, nothing is said
        EXPECT_TRUE(script.shown().isEmpty());
    }
    w.Unload();
}

TEST(GoodsReceiptSave, AnotherStationsBookingIsKept) {
    ReceiptSite site;
    // Another station books 5 after this one read its products: the load adds to what the row holds.
    DbBar.exec("UPDATE Magazzino SET Quantità = Quantità + 5 WHERE BarCode = 'A1'");
    LoadRow r;
    r.barcode = "A1";
    r.quantity = 1;
    r.netPrice = Currency(2);
    computeAmounts(r);
    ASSERT_TRUE(saveLoad(header(KindInvoice, "50"), {r}).saved);
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 16);
    EXPECT_DOUBLE_EQ(ProdottiRam()[ProdottiRam().findBarcode("A1")].Quantita, 16);
}

namespace {

// The document archive as a device stand-in: it keeps the preset and hands back a scanned page.
struct ArchiveDouble : DocumentArchive {
    ArchivePreset preset;
    bool autoSave = false;
    int scans = 0;
    ArchiveResult showModal() override { return {}; }
    void presetNewDocument(const ArchivePreset& p) override { preset = p; }
    void setAutoSave(bool on) override { autoSave = on; }
    ArchiveResult acquire() override {
        ++scans;
        return {true, "C:\\Archivio\\ScanDoc7.bmp"};
    }
    ArchiveResult result() const override { return {true, "C:\\Archivio\\ScanDoc7.bmp"}; }
};

// "Salva" of the load, its question answered yes and its notice closed.
void saveConfirmed(OrdiniCarico& w) {
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kYes);
    script.expect("FrmNewMsgBox").click(kNotice);
    w.CmdSalva_Click();
    EXPECT_EQ(script.pending(), 0);
}

}  // namespace

TEST(GoodsReceiptWindow, HeaderScansTheDocumentAndTheLoadKeepsItsPicture) {
    ReceiptSite site;
    ArchiveDouble archive;
    setDocumentArchive(&archive);
    auto& w = form<OrdiniCarico>();
    w.CmdCaricaOrdine_Click();
    w.CkScanDocument->setChecked(true);
    w.CkScanDocument_Click();
    EXPECT_EQ(LeggiIni(setUpIni(), "Scanner", "LetturaAutoStockLoad", ""), "Vero");
    w.CboFornitore->setCurrentText("L'Orto");
    w.TxtNumDocumento->setText("77");
    w.TxtNote->setText("consegna");
    // The page the scanner wrote is shown in the header.
    platform::makeFolders("C:\\Archivio");
    QImage page(20, 28, QImage::Format_RGB32);
    page.fill(Qt::white);
    ASSERT_TRUE(page.save(platform::localPath("C:\\Archivio\\ScanDoc7.bmp"), "BMP"));
    w.CmdConfermaDoc_Click();
    ASSERT_FALSE(w.Image2->pixmap().isNull());
    EXPECT_EQ(w.Image2->pixmap().size(), QSize(20, 28));
    EXPECT_EQ(archive.scans, 1);
    EXPECT_TRUE(archive.autoSave);
    EXPECT_EQ(archive.preset.number, "77");
    EXPECT_EQ(archive.preset.supplier, "L'Orto");
    EXPECT_EQ(archive.preset.notes, "consegna");
    EXPECT_EQ(w.TxtNomeFile->text(), "C:\\Archivio\\ScanDoc7.bmp");
    ReceiptSite::enter(w, "A1", "1", "2");
    saveConfirmed(w);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT PathImgDoc FROM DocumentiPassivi").toString(), "C:\\Archivio\\ScanDoc7.bmp");
    setDocumentArchive(nullptr);
}

// The document of a goods load is in the archive under its own key: listed with it and shown
// when its row is touched.
TEST(GoodsReceiptRoads, ALoadsDocumentOpensInTheArchive) {
    ReceiptSite site;
    saveInvoice("31", "L'Orto", {{"A1", 3}});
    GestioneDocumenti& archive = form<GestioneDocumenti>();
    archive.CaricaDocumenti();
    ListModel& list = archive.LstFornitori->model();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).Text, DbStoricoCassa.scalar("SELECT ID FROM DocumentiPassivi").toString());
    list.select(1);
    archive.listClick(0);
    EXPECT_EQ(archive.TxtIdDoc->text(), list.item(1).Text);
    EXPECT_EQ(archive.TxtNumDocumento->text(), list.item(1).SubItems(2));
    EXPECT_EQ(archive.CmfFornitori->currentText(), "L'Orto");
}

// A document filed in the archive first (its picture scanned there) and loaded afterwards without
// a picture of the load's own: the load completes the row and the archived picture stays its.
TEST(GoodsReceiptRoads, ALoadWithoutPictureKeepsTheArchivedOne) {
    ReceiptSite site;
    ArchivedDocument filed;
    filed.partyCode = 4;
    filed.kind = KindInvoice;
    filed.date = QDate(2024, 3, 1);
    filed.number = "31";
    filed.path = "C:\\Archivio\\L'Orto_3.jpg";
    storeArchivedDocument(filed);
    saveInvoice("31", "L'Orto", {{"A1", 3}}, false);
    ASSERT_EQ(ReceiptSite::count(DbStoricoCassa, "DocumentiPassivi"), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT PathImgDoc FROM DocumentiPassivi").toString(), filed.path);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT ImponibileDoc FROM DocumentiPassivi").toDouble(), 6);
}

// A supplier's delivery note scanned while its load is entered and the load then saved: the
// archive files the page as that supplier's document of that number, and the load's save
// completes that one row with its amounts instead of storing the document a second time.
TEST(GoodsReceiptRoads, ADocumentScannedAtTheLoadIsStoredOnce) {
    ReceiptSite site;
    platform::FakeScanner scanner;
    site.scanWith(scanner);
    form<GestioneDocumenti>();  // the archive, loaded hidden as the load's scan finds it
    OrdiniCarico& w = site.openLoad("77", KindDeliveryNote);
    {
        ModalScript script;
        script.expect("frmInfo");  // Operazione Conclusa
        w.CmdScanner_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(w.TxtNomeFile->text().endsWith("\\ScanDoc1.bmp")) << w.TxtNomeFile->text().toStdString();
    ASSERT_EQ(ReceiptSite::count(DbStoricoCassa, "DocumentiPassivi"), 1);
    ReceiptSite::enter(w, "A1", "3", "2");
    {
        StatementPlans plans;  // the archive of years: the load finds its document by supplier and number
        saveConfirmed(w);
        EXPECT_EQ(plans.scanning("DocumentiPassivi").join("\n").toStdString(), "");
    }
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 13) << "the load's rows enter the stock once";
    ASSERT_EQ(ReceiptSite::count(DbStoricoCassa, "DocumentiPassivi"), 1);
    QSqlQuery q = DbStoricoCassa.query("SELECT CodFornitore, TipoDoc, NumeroDoc, ImponibileDoc, PathImgDoc FROM DocumentiPassivi");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_EQ(q.value(1).toInt(), KindDeliveryNote);
    EXPECT_EQ(q.value(2).toString(), DbPuntoCassa.scalar("SELECT DISTINCT NumDocumento FROM MovimentiCarico").toString())
        << "the number the load's rows carry";
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 6);
    EXPECT_EQ(q.value(4).toString(), w.TxtNomeFile->text());
    // The archive lists it once, under its supplier.
    GestioneDocumenti& archive = form<GestioneDocumenti>();
    archive.CaricaDocumenti();
    ASSERT_EQ(archive.LstFornitori->model().count(), 1);
    EXPECT_EQ(archive.LstFornitori->model().item(1).SubItems(3), "L'Orto");
    platform::setScanner(nullptr);
}

// The road of a bought invoice and its credit note: the goods sent back leave the stock the stock
// window lists, and the analysis counts them off the purchases in its totals and per product.
TEST(GoodsReceiptRoads, CreditNoteReadByTheStockListAndTheAnalysis) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (4, 'L''Orto')");
    DbBar.exec("UPDATE Magazzino SET Descrizione = 'ACQUA', UnitaMisura = 'Pz' WHERE BarCode = 'A1'");
    DbBar.exec("UPDATE Prodotti SET CodReparto = 1 WHERE BarCodeField = 'A1'");
    saveInvoice("30", "L'Orto", {{"A1", 5}});
    CreditLine back;
    back.barcode = "A1";
    back.description = "ACQUA";
    back.quantity = 2;
    back.cost = Currency(2);
    back.vatRate = "22";
    ASSERT_TRUE(saveCreditNote({"30-L Orto", "Fattura", QDate(2024, 3, 1), 4}, {back}).saved);
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 13);  // 10 + 5 - 2

    Magazzino& stock = Magazzino::instance();
    stock.CmdCercaMagazzino_Click();
    const ListModel& items = stock.ListMagazzino->model();
    const int acqua = listRowOf(items, "ACQUA", 3);
    ASSERT_GT(acqua, 0);
    EXPECT_EQ(items.item(acqua).SubItems(4), "13,00");

    auto& analysis = incomingOfTheDay<AnalisiDiCarico>();
    EXPECT_EQ(analysis.ListCarico->model().count(), 2);
    EXPECT_EQ(analysis.lblTotCosto.at(0)->text(), "6,00");  // 5 x 2,00 - 2 x 2,00
    analysis.CmdCercaProdotti_Click();
    const ListModel& sums = analysis.ListaProdotti->model();
    const int bought = listRowOf(sums, "ACQUA", 1);
    ASSERT_GT(bought, 0);
    EXPECT_EQ(sums.item(bought).SubItems(1), "3");
    EXPECT_EQ(sums.item(bought).SubItems(2), "6,00");

    // The 800x600 analysis sums the same way.
    auto& small = incomingOfTheDay<AnalisiDiCarico800x600>();
    const ListModel& summary = small.ListaProdotti->model();
    const int a1 = listRowOf(summary, "A1", 9);
    ASSERT_GT(a1, 0);
    EXPECT_EQ(summary.item(a1).SubItems(2), "3");
    EXPECT_EQ(summary.item(a1).SubItems(3), "6");
}

// A load at a rate with decimals keeps the rate as its window wrote it ("5,5" on an Italian
// station); the reconciliation grosses the load up by that rate.
TEST(GoodsReceiptRoads, TheReconciliationGrossesALoadByTheRateTheWindowStored) {
    ReceiptSite site;
    auto& w = site.openLoad("40");
    ReceiptSite::enter(w, "A1", "10", "2", "5,5");
    answeringBoxes([&] { w.CmdSalva_Click(); }, {"yes", "ok"});
    ASSERT_EQ(DbPuntoCassa.scalar("SELECT TipoImballaggio FROM MovimentiCarico WHERE CodBarre = 'A1'").toString(), "5,5");

    const ListModel& m = reconciliationOfTheDay();
    ASSERT_EQ(m.count(), 3);
    EXPECT_EQ(m.item(1).SubItems(3), "20,00");
    EXPECT_EQ(m.item(1).SubItems(2), "21,10");  // 20,00 at 5,5 %
}

// A load's gross is one figure from the receipt to the analysis: each row's gross as the list shows
// it (12 x 0,18 at 10 % is 2,376, shown 2,37), summed. Two such rows total 4,74 under the list, in
// the stored document and in the analysis's "Tot. Lordo".
TEST(GoodsReceiptRoads, ALoadsGrossReadsTheSameInTheReceiptTheDocumentAndTheAnalysis) {
    ReceiptSite site;
    auto& w = site.openLoad("41");
    for (const char* barcode : {"A1", "V1"}) ReceiptSite::enter(w, barcode, "12", "0,18", "10");
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.ListOrdineCarico->model().item(1).cell(ColTotaleLordo - 1), "2,37");
    EXPECT_EQ(w.LblColli0->text(), "Totale lordo: 4,74");
    EXPECT_EQ(w.LblTotOrdine0->text(), "4,32");
    answeringBoxes([&] { w.CmdSalva_Click(); }, {"yes", "ok"});
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT TotaleDoc FROM DocumentiPassivi").toString(), "4.74");

    auto& analysis = incomingOfTheDay<AnalisiDiCarico>();
    ASSERT_EQ(analysis.ListCarico->model().count(), 2);
    EXPECT_EQ(analysis.lblTotCosto.at(0)->text(), "4,32");
    EXPECT_EQ(analysis.lblTotCosto.at(4)->text(), "4,74");
    analysis.CalcolaTotali();  // the recount from the list's rows
    EXPECT_EQ(analysis.lblTotCosto.at(4)->text(), "4,74");
}

// A row's amounts are one figure from the receipt to every analysis list and the reconciliation:
// 2,5 x 1,3344 is 3,336, shown 3,33 (its gross at 10 % 3,6696, shown 3,66); two such rows add up
// to 6,66 and 7,32 everywhere, not to the 6,67 and 7,33 of the unrounded sums.
TEST(GoodsReceiptRoads, ALoadsRowAmountsReadTheSameInTheAnalysisListsAndTheReconciliation) {
    ReceiptSite site;
    auto& w = site.openLoad("42");
    for (const char* barcode : {"A1", "V1"}) ReceiptSite::enter(w, barcode, "2,5", "1,3344", "10");
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.ListOrdineCarico->model().item(1).cell(ColTotAcquisto - 1), "3,33");
    EXPECT_EQ(w.ListOrdineCarico->model().item(1).cell(ColTotaleLordo - 1), "3,66");
    EXPECT_EQ(w.LblTotOrdine0->text(), "6,66");
    EXPECT_EQ(w.LblColli0->text(), "Totale lordo: 7,32");
    answeringBoxes([&] { w.CmdSalva_Click(); }, {"yes", "ok"});

    auto& analysis = incomingOfTheDay<AnalisiDiCarico>();
    const ListModel& list = analysis.ListCarico->model();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1).SubItems(8), "3,33");
    EXPECT_EQ(analysis.lblTotCosto.at(0)->text(), "6,66");
    EXPECT_EQ(analysis.lblTotCosto.at(4)->text(), "7,32");

    const ListModel& reconciliation = reconciliationOfTheDay();
    ASSERT_EQ(reconciliation.count(), 3);
    for (int row : {1, 3}) {
        EXPECT_EQ(reconciliation.item(row).SubItems(2), "7,32") << row;  // "Lordo acquisti"
        EXPECT_EQ(reconciliation.item(row).SubItems(3), "6,66") << row;  // "Acquisti"
    }

    auto& small = incomingOfTheDay<AnalisiDiCarico800x600>();
    ASSERT_EQ(small.ListCarico->model().count(), 2);
    EXPECT_EQ(small.ListCarico->model().item(1).SubItems(5), "3,33");
    EXPECT_EQ(small.lblTotCosto.at(0)->text(), "6,66");
}

// The rest of a supplier's order row received in part, and a customer order's row, come in with
// their gross cut to the cent, as the analysis reads it from the load: 3 x 1,015 at 10 % is 3,3495,
// 3,34 in the receipt; the two rows 6,68 in the stored document and in the analysis's "Tot. Lordo".
TEST(GoodsReceiptRoads, TheRestOfAnOrderRowReadsItsGrossAsTheAnalysisDoes) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (4, 'L''Orto')");
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, CodCliente) VALUES (8, 9)");
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, numordine, NumOrdineFornitore, Costo, Prezzo, CodFornitore, Stato) VALUES "
                      "('A1', 10, 8, 2, 1.015, 11.17, 4, 'Carico')");
    const QVariant orderRow = DbPuntoCassa.scalar("SELECT ID FROM OrdiniInviati");
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, numordine, NumOrdineFornitore, Costo, Prezzo, CodFornitore, Stato, "
                      "TipologiaImballo) VALUES ('V1', 3, 8, 2, 1.015, 9, 4, 'In Ordine', 'Cartone')");
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (DataCarico, CodBarre, Quantità, PrezzoAcquisto, IdOrdine, IdMagazzino) "
                      "VALUES ('2024-02-01 00:00:00', 'A1', 7, 1.015, ?, 0)",
                      {orderRow});
    auto& w = site.openLoad("43");
    ASSERT_EQ(w.ListFornitori->model().count(), 1);
    w.ListFornitori->model().select(1);
    w.ListFornitori_Click();
    ASSERT_EQ(w.rows.size(), 2u);
    for (int row : {1, 2}) {
        EXPECT_EQ(w.rows[size_t(row - 1)].quantity, 3);
        EXPECT_EQ(w.ListOrdineCarico->model().item(row).cell(ColTotaleLordo - 1), "3,34") << row;
    }
    EXPECT_EQ(w.LblColli0->text(), "Totale lordo: 6,68");
    answeringBoxes([&] { w.CmdSalva_Click(); }, {"yes", "ok"});
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT TotaleDoc FROM DocumentiPassivi").toString(), "6.68");

    auto& analysis = incomingOfTheDay<AnalisiDiCarico>();
    ASSERT_EQ(analysis.ListCarico->model().count(), 2);
    EXPECT_EQ(analysis.lblTotCosto.at(4)->text(), "6,68");
}

// A load into another warehouse books its item there ("05A1"); its purchase history is the
// product's, under the plain barcode, so that the product's mean price counts it and deleting the
// load takes it away again.
TEST(GoodsReceiptDocuments, ALoadIntoAnotherWarehouseKeepsThePurchaseHistoryOfTheProduct) {
    ReceiptSite site;
    DbBar.exec("INSERT INTO Magazzino (BarCode, IdMagazzino, Quantità, Costo) VALUES ('05A1', 5, 3, 2)");
    LoadHeader h = header(KindInvoice, "30");
    h.warehouseName = "Bar";
    LoadRow r;
    r.barcode = "05A1";
    r.quantity = 4;
    r.netPrice = Currency(2);
    computeAmounts(r);
    ASSERT_TRUE(saveLoad(h, {r}).saved);
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = '05A1' AND IdMagazzino = 5").toDouble(), 7);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT BarCode FROM StoricoAcquisti").toString(), "A1");
    const DocumentKey key{"30-L Orto", "Fattura", QDate(2024, 3, 1), 4};
    const std::vector<LoadRow> rows = documentRows(key);
    ASSERT_EQ(rows.size(), 1u);
    const DeleteOutcome out = deleteLoadDocument(key, rows);
    EXPECT_TRUE(out.deleted) << out.message.toStdString();
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = '05A1' AND IdMagazzino = 5").toDouble(), 3);
    EXPECT_EQ(ReceiptSite::count(DbStoricoCassa, "StoricoAcquisti"), 0);
}

// The load causals in the table editor that the "Causali" key opens: a causal the load added
// (stock raised, no invoice asked) shows its two Yes/No columns as "True" and "False", under its key.
TEST(GoodsReceiptWindow, TheCausalsTableShowsItsYesNoColumnsAsTrueOrFalse) {
    ReceiptSite site;
    ASSERT_TRUE(addLoadReason("Prestito"));
    auto& w = form<OrdiniCarico>();
    QStringList row;
    ModalScript script;
    script.expect("InsModTabelle").then([&](Form& f) {
        auto& editor = static_cast<FrmInsModTabelle&>(f);
        const ListModel& list = editor.ListaTabella->model();
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i).SubItems(1) == "Prestito") row = {list.item(i).Text, list.item(i).SubItems(2), list.item(i).SubItems(3)};
        editor.cmdAnnulla_Click();
    });
    w.CmdCausaleCarico_Click();
    EXPECT_EQ(script.pending(), 0);
    // The hidden key is the reason's own number.
    const QString key = DbStoricoCassa.scalar("SELECT IdCausaliCarico FROM TabCausaliCarico WHERE Descrizione = 'Prestito'").toString();
    EXPECT_EQ(row, QStringList({key, "True", "False"}));
    w.Unload();
}

// A document whose supplier has since been removed from the register: the history shows no name,
// and the reopening and the deletion still find it by the code its header was saved with, so
// "Eliminazione Eseguita!" comes only once its movements are reversed.
TEST(GoodsReceiptDocuments, DocumentOfARemovedSupplierIsDeletedWhole) {
    ReceiptSite site;
    twoSuppliersInvoice12();
    DbPuntoCassa.exec("DELETE FROM Fornitori WHERE codice = 7");
    auto& suppliers = VettoreFornitori();
    suppliers.erase(std::find_if(suppliers.begin() + 1, suppliers.end(), [](const RecordFornitoreRam& s) { return s.Codice == 7; }));
    auto& w = form<OrdiniCarico>();
    w.SSTab2->setCurrentIndex(1);
    ListModel& history = w.ListaStoricoCarico->model();
    ASSERT_EQ(history.count(), 2);
    const int removed = listRowOf(history, "", 6);
    ASSERT_GT(removed, 0);
    history.select(removed);
    w.ListaStoricoCarico_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kYes);     // Sei sicuro di voler proseguire?
    script.expect("FrmNewMsgBox").click(kNotice);  // Eliminazione Eseguita!
    w.CmdEliminaDocumento_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 13);  // 10 + 3 + 2 - 2
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE CodFornitore = 7").toInt(), 0);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaCarichiRequisizioni WHERE CodFornitore = 7").toInt(), 0);
    EXPECT_EQ(history.count(), 1);
}

// Packages typed after the content leave the content as typed: "1.000" on an Italian station stays
// a thousand, for the total and for the stored row.
TEST(GoodsReceiptWindow, PackagesTypedAfterTheContentKeepItsThousandMark) {
    ReceiptSite site;
    stationSettings().UsoColli = true;
    auto& w = site.openLoad();
    w.TxtInsMod->setText("Ins");
    w.InserisciProdotto("A1", "", "", "", "", "", " ", "", 0);
    w.TxtContenuto->setText("1.000");
    w.TxtColli->setFocus();
    QTest::keyClicks(w.TxtColli, "2");
    EXPECT_EQ(w.TxtContenuto->text(), "1.000");
    EXPECT_EQ(w.LblTotale->text(), "Totale: 2000");
    w.TxtPrezzoAcquisto->setText("2");
    w.CmdConfOrdine_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(w.rows.back().quantity, 1000);
    stationSettings().UsoColli = false;
}

// The transfer header: "Annulla" keeps what was typed; "Nuovo Carico" does nothing over it; the
// caption names the transfer's own number (not the load header's proposal). A destination removed
// from the register meanwhile is refused by the save with "Magazzino non trovato!": nothing
// written, the counter kept, and the lines stay for another try.
TEST(GoodsReceiptTransfers, HeaderCaptionAndAWarehouseTheSaveCannotFind) {
    ReceiptSite site;
    site.setIni("SetUp.ini", "TipoCarico", "Fattura_DDT_Altro", "2");
    site.setIni("SetUp.ini", "MovimentiMag", "ProgDoc_NoDoc", "4");
    site.setIni("SetUp.ini", "MovimentiMag", "Contatore", "3");
    auto& w = form<OrdiniCarico>();
    w.show();  // the frames' visibility is read as the running window has it
    w.CmdMovInterni_Click();
    ASSERT_FALSE(w.FrMovInterni->isHidden());
    EXPECT_EQ(w.TxtNumDocumento->text(), "LOAD_NO_DOC_4");
    EXPECT_EQ(w.CmbCausaleMov->currentText(), " ");
    w.TxtNoteMov->setText("per il bar");
    w.CmdAnnullaMovimentoInt_Click();
    EXPECT_TRUE(w.FrMovInterni->isHidden());
    EXPECT_EQ(w.TxtNoteMov->text(), "per il bar");
    EXPECT_EQ(w.CmdMovInterni->property("Tag").toString(), "OFF");
    w.CmdMovInterni_Click();
    w.TxtNoteMov->setText("per il bar");
    w.CmdCaricaOrdine_Click();  // the transfer frame is open: nothing happens
    EXPECT_TRUE(w.FrBollaFattura->isHidden());
    EXPECT_EQ(w.TxtNoteMov->text(), "per il bar");
    w.CbMagazzino->setCurrentText("Centrale");
    w.CmbDestinazione->setCurrentText("Bar");
    w.CmbCausaleMov->setCurrentText("Rifornimento");
    w.CmdConfermaMovInt_Click();
    ASSERT_EQ(w.CmdMovInterni->property("Tag").toString(), "ON");
    EXPECT_EQ(w.caption(), "Movimento Magazzino" + QString(20, ' ') + "MOV_3");
    EXPECT_EQ(w.LblCarico->text(), "Prodotti requisiti da Centrale --> Bar");
    EXPECT_EQ(w.TxtIdMagProd->text(), "0");
    EXPECT_FALSE(w.CmbProdottiMag->isEnabled());
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Segno FROM Tipo_Operazione WHERE Descrizione = 'Rifornimento'").toString(), "-");
    EXPECT_NE(w.CmbCausaleMov->findText("Rifornimento"), -1);
    ReceiptSite::enter(w, "A1", "2", "2");
    ASSERT_EQ(w.rows.size(), 1u);
    DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini WHERE NomeMagazzino = 'Bar'");  // by another station
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);     // Sei sicuro di voler proseguire?
        script.expect("FrmNewMsgBox").click(kNotice);  // Magazzino non trovato!
        w.CmdSalva_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(1).texts.value("LblTitolo"), "Magazzino non trovato!");
    }
    EXPECT_EQ(ReceiptSite::count(DbPuntoCassa, "MovimentiCarico"), 0);
    EXPECT_EQ(LeggiIni(setUpIni(), "MovimentiMag", "Contatore", ""), "3");
    EXPECT_EQ(w.rows.size(), 1u) << "the lines stay";
    EXPECT_EQ(w.CmdMovInterni->property("Tag").toString(), "ON");
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 10);
}

// The history tab loads once when first chosen and again at each change of its start date (the
// bound inclusive, a later date empty with the count 0); a reopened delivery note shows each
// movement as stored: the quantity as its text, the rate 0 when the stored one is no number (the
// gross then the net), the product's stock of now with three decimals, no expiry, an unknown
// customer as no name and code 0; "Inserisci Movimento" stays off for any kind but an invoice.
TEST(GoodsReceiptDocuments, HistoryLoadsOnceAndAReopenedRowShowsItsMovement) {
    ReceiptSite site;
    LoadHeader h = header(KindDeliveryNote, "B7");
    std::vector<LoadRow> lines(1);
    lines[0].barcode = "A1";
    lines[0].quantity = 3;
    lines[0].netPrice = Currency(2);
    lines[0].vatRate = "22";
    computeAmounts(lines[0]);
    ASSERT_TRUE(saveLoad(h, lines).saved);
    DbPuntoCassa.exec("UPDATE MovimentiCarico SET TipoImballaggio = 'x', CodCliente = 77");
    auto& w = form<OrdiniCarico>();
    ListModel& history = w.ListaStoricoCarico->model();
    EXPECT_EQ(history.count(), 0) << "not loaded before the tab is chosen";
    w.SSTab2->setCurrentIndex(1);
    ASSERT_EQ(history.count(), 1);
    w.SSTab2->setCurrentIndex(0);
    saveInvoice("13", "L'Orto", {{"P1", 1}});
    w.SSTab2->setCurrentIndex(1);
    EXPECT_EQ(history.count(), 1) << "a later return to the tab loads nothing";
    w.MaskDataDal->setDate(QDate(2024, 3, 2));
    EXPECT_EQ(history.count(), 0);
    EXPECT_EQ(w.Label24->text(), "Numero Documenti: 0");
    w.MaskDataDal->setDate(QDate(2024, 3, 1));  // the day itself is in
    ASSERT_EQ(history.count(), 2);
    const int note = listRowOf(history, "B7-L Orto", 3);
    ASSERT_GT(note, 0);
    history.select(note);
    w.ListaStoricoCarico_Click();
    ASSERT_EQ(w.ListOrdineCarico->model().count(), 1);
    const ListItem& row = w.ListOrdineCarico->model().item(1);
    EXPECT_EQ(row.SubItems(1), "");
    EXPECT_EQ(row.SubItems(5), "3");
    EXPECT_EQ(row.SubItems(6), "0");
    EXPECT_EQ(row.SubItems(8), "13,000") << "the product's stock now";
    EXPECT_EQ(stockThreeDecimals(1234.5), "1.234,500") << "with the station's grouping";
    EXPECT_EQ(row.SubItems(9), "2,00");
    EXPECT_EQ(row.SubItems(10), "6,00");
    EXPECT_EQ(row.SubItems(11), "6,00");
    EXPECT_EQ(row.SubItems(13), "0");
    EXPECT_EQ(row.SubItems(14), "");
    EXPECT_EQ(row.SubItems(23), "Mod");
    EXPECT_FALSE(w.CmdInsMov->isEnabled());
    EXPECT_TRUE(w.CmdNotaCredito->isEnabled());
    EXPECT_EQ(w.TxtTipoDocSel->text(), "DDT");
}

// The confirmed header names the document in the window's caption by its kind and the supplier
// in the row frame's (a supplier not in the register leaves the frame's plain caption); Enter in
// the document date goes to "Conferma". A code typed into the barcode box is looked up on Enter.
TEST(GoodsReceiptWindow, ConfirmedHeaderCaptionsTheDateKeyAndTheBarcodeBox) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    w.show();
    struct Case {
        int kind;
        const char* supplier;
        const char* caption;
        const char* frame;
    } cases[] = {{KindDeliveryNote, "L'Orto", "Carico Ordini                    DDT N°: 12  Del 01/03/2024", "Conferma Carico L'Orto"},
                 {KindInvoice, "Nessuno", "Carico Ordini                    Fattura N°: 12  Del 01/03/2024", "Conferma Carico"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        w.CkScanDocument->setChecked(false);
        w.OptBollaFattura[static_cast<size_t>(c.kind)]->click();
        w.CmdCaricaOrdine_Click();
        w.TxtNumDocumento->setText("12");
        w.DataDocumento->setDate(QDate(2024, 3, 1));
        w.CboFornitore->setCurrentText(c.supplier);
        w.DataDocumento->setFocus();
        QTest::keyClick(w.DataDocumento, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.CmdConfermaDoc);
        w.CmdConfermaDoc_Click();
        EXPECT_EQ(w.caption(), c.caption);
        EXPECT_EQ(w.FrSalvaOrdineCarico->title(), c.frame);
        // A reader's code typed into the barcode box: looked up only on Enter, then the box empties.
        w.CaricaProdottiGenere("Bevande");
        QTest::keyClicks(w.TxtCodBarre, "A1");
        EXPECT_TRUE(w.FrSalvaOrdineCarico->isHidden());
        QTest::keyClick(w.TxtCodBarre, Qt::Key_Return);
        EXPECT_FALSE(w.FrSalvaOrdineCarico->isHidden());
        EXPECT_EQ(w.TxtCodBar->text(), "A1");
        EXPECT_EQ(w.TxtCodBarre->text(), "");
        w.CmdannullaOrdine_Click();
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        w.CmdPulisci_Click();
    }
}

// The kind of a load: "Carico DDT" hides the due date, stores "0" and empties the number; a number
// typed enables "Da Scanner" and emptying it leaves the key on; Enter in the number goes to the date
// (to "Conferma" of the row frame when the date is off), in the note to "Conferma"; rows entered
// under "Altro carico" carry "Fattura". The switch for internal movements turns the kind frame off
// and shows the destination with its caption, and back.
TEST(GoodsReceiptWindow, DocumentKindKeysAndTheInternalMovementSwitch) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    w.show();
    w.CmdCaricaOrdine_Click();
    w.TxtNumDocumento->setText("55");
    w.OptBollaFattura[KindDeliveryNote]->click();
    EXPECT_TRUE(w.DataScadenzaPagamento->isHidden());
    EXPECT_TRUE(w.Label7->isHidden());
    EXPECT_EQ(w.TxtNumDocumento->text(), "");
    EXPECT_EQ(w.LblNumBollaFatt->text(), "Num.DDT");
    EXPECT_EQ(w.LblDataBollaFatt->text(), "Data DDT");
    EXPECT_EQ(LeggiIni(setUpIni(), "TipoCarico", "Fattura_DDT_Altro", ""), "0");
    w.OptBollaFattura[KindInvoice]->click();
    EXPECT_FALSE(w.DataScadenzaPagamento->isHidden());
    EXPECT_EQ(LeggiIni(setUpIni(), "TipoCarico", "Fattura_DDT_Altro", ""), "1");
    w.CmdScanner->setEnabled(false);
    w.TxtNumDocumento->setText("56");
    EXPECT_TRUE(w.CmdScanner->isEnabled());
    w.TxtNumDocumento->clear();
    EXPECT_TRUE(w.CmdScanner->isEnabled());
    w.TxtNumDocumento->setText("56");
    QTest::keyClick(w.TxtNumDocumento, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.DataDocumento);
    w.CmdannulaDoc_Click();

    site.openLoad(QString(), KindNoDocument);
    ASSERT_EQ(w.CmdCaricaOrdine->property("Tag").toString(), "ON");
    ReceiptSite::enter(w, "A1", "1", "2");
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].docKind, "Fattura");

    w.AttivaDestinazioneMovimento(true);
    EXPECT_FALSE(w.FrTipoCarico->isEnabled());
    EXPECT_FALSE(w.CmbDestinazione->isHidden());
    EXPECT_FALSE(ModalScript::find(w, "LblDestination")->isHidden());
    w.AttivaDestinazioneMovimento(false);
    EXPECT_TRUE(w.FrTipoCarico->isEnabled());
    EXPECT_TRUE(w.CmbDestinazione->isHidden());
    EXPECT_TRUE(ModalScript::find(w, "LblDestination")->isHidden());
}

// "Annulla" of the window leaves alone what the Part names: the credit-note and movement-change
// keys of a reopened document keep their state; the delete and add keys go off.
TEST(GoodsReceiptWindow, AnnullaLeavesTheNoteAndChangeKeys) {
    ReceiptSite site;
    saveInvoice("21", "L'Orto", {{"A1", 1}});
    auto& w = form<OrdiniCarico>();
    w.SSTab2->setCurrentIndex(1);
    ASSERT_EQ(w.ListaStoricoCarico->model().count(), 1);
    w.ListaStoricoCarico->model().select(1);
    w.ListaStoricoCarico_Click();
    ASSERT_TRUE(w.CmdNotaCredito->isEnabled());
    w.CmdModMovimento->setEnabled(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);  // Sei sicuro di voler uscire?
        w.CmdPulisci_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(w.rows.empty());
    EXPECT_FALSE(w.CmdEliminaDocumento->isEnabled());
    EXPECT_FALSE(w.CmdInsMov->isEnabled());
    EXPECT_FALSE(w.CmdEliMov->isEnabled());
    EXPECT_TRUE(w.CmdNotaCredito->isEnabled());
    EXPECT_TRUE(w.CmdModMovimento->isEnabled());
}

// The title colours of the station reach the window's captions, the frames' inner labels too; "Esci"
// with rows asks (title in lower case), "no" keeps the window and its rows, the widths stored anyway.
TEST(GoodsReceiptWindow, TitleColoursAndEsciWithRows) {
    ReceiptSite site;
    interfaceSettings().ListTitleColor1 = 0x0000FF;
    interfaceSettings().ListTitleColor2 = 0x00FF00;
    auto& w = site.openLoad();
    for (QLabel* l : {w.LblCarico, w.LblElimina, w.LblListaProdotti})
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << l->objectName().toStdString();
    for (QLabel* l : {w.LblTotOrdine0, w.LblColli0, w.LblTotaleKg0, w.LblNomeProdotto, w.LblTotQtaKg, w.LblTipoImballo, w.LblTotale,
                      w.LblNumBollaFatt, w.LblDataBollaFatt})
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 255, 0)) << l->objectName().toStdString();
    ReceiptSite::enter(w, "A1", "1", "2");
    w.ListaBolle->model().column(5).Width = 4444;
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kNo);
    w.CmdEsci_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().value(0).caption, "carico magazzino");
    EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Sei sicuro di voler uscire?");
    EXPECT_NE(formregistry::find("OrdiniCarico"), nullptr);
    EXPECT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(LeggiIni(station().programFolder + "\\Liste.ini", "CaricoListaBolle", "Campo5", "?"), "4444");
}

// The movement types open in the table editor with the window's arguments; a type added there is
// offered by the causal box when the editor closes.
// The bar's whole stock back to the central store at its own cost: the bar's copy ends at 0 with
// cost 0, the base product takes the quantity at the weighted mean, no product is made; the
// movement row names the departure and the destination, and a blank causal becomes a type whose
// code follows the largest numeric one. A second transfer under the same number and date rewrites
// the one header and adds its movements.
TEST(GoodsReceiptTransfers, BackToTheCentralStoreAndOneHeaderPerNumberAndDate) {
    ReceiptSite site;
    DbPuntoCassa.exec("INSERT INTO Tipo_Operazione (Codice, Descrizione, Segno) VALUES ('1', 'Uno', '-'), ('7', 'Sette', '-'), ('X', 'Ics', '-')");
    ProdottiRam().remove(ProdottiRam().findBarcode("05A1"));
    ReceiptSite::product("05A1", "5-ACQUA", "Bevande", 5, "3", 22, "Pz", 3);
    DbBar.exec("INSERT INTO Magazzino (BarCode, IdMagazzino, Quantità, Costo) VALUES ('05A1', 5, 3, 3)");
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Costo) VALUES ('05A1', 3)");
    const int products = ReceiptSite::count(DbBar, "Prodotti");
    auto& w = form<OrdiniCarico>();
    w.show();
    const auto transfer = [&](const char* from, const char* to, const char* barcode, const char* qty, const char* price) {
        w.CmdMovInterni_Click();
        w.TxtNumDocMov->setText("MOV_9");
        w.TxtNoteMov->setText("giro");
        w.CbMagazzino->setCurrentText(from);
        w.CmbDestinazione->setCurrentText(to);
        w.CmbCausaleMov->setCurrentText(" ");
        w.CmdConfermaMovInt_Click();
        ReceiptSite::enter(w, barcode, qty, price);
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);     // Sei sicuro di voler proseguire?
        script.expect("FrmNewMsgBox").click(kNotice);  // Prodotti movimentati Correttamente!
        w.CmdSalva_Click();
        EXPECT_EQ(script.shown().value(1).texts.value("LblTitolo"), "Prodotti movimentati Correttamente!");
    };
    transfer("Bar", "Centrale", "05A1", "3", "3");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Codice FROM Tipo_Operazione WHERE Descrizione = '-->Centrale'").toString(), "8");
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("05A1"), 0);
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = '05A1'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("A1"), 13);
    EXPECT_NEAR(DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = 'A1'").toDouble(), 29.0 / 13, 1e-4);  // (10 x 2 + 3 x 3) / 13
    EXPECT_EQ(ReceiptSite::count(DbBar, "Prodotti"), products) << "the central store gets no new product";
    EXPECT_EQ(DbPuntoCassa
                  .scalar("SELECT CodBarre || '|' || IdMagazzino || '|' || Quantità || '|' || Stato || '|' || Causale || '|' || CodFornitore "
                          "|| '|' || NumColli || '|' || TipoImballaggio || '|' || Note || '|' || TipoDocumento || '|' || date(DataCarico) FROM "
                          "MovimentiCarico")
                  .toString()
                  .toStdString(),
              "05A1|5|3.0|-->Centrale|-->Centrale|0|1.0|22|giro|Requisizione|2024-03-01");
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Descrizione FROM ListaCarichiRequisizioni WHERE NumDocumento = 'MOV_9'").toString(), "Bar-->Centrale");

    transfer("Centrale", "Bar", "A1", "1", "2");
    EXPECT_DOUBLE_EQ(ReceiptSite::stock("05A1"), 1);
    EXPECT_EQ(ReceiptSite::count(DbPuntoCassa, "MovimentiCarico"), 2);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) || '|' || MAX(Descrizione) FROM ListaCarichiRequisizioni WHERE NumDocumento = 'MOV_9'")
                  .toString(),
              "1|Centrale-->Bar");
    w.Unload();
}

TEST(GoodsReceiptTransfers, MovementTypesEditedInTheTableEditor) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    QStringList kinds, names;
    QString title, table, db;
    ModalScript script;
    script.expect("InsModTabelle").then([&](Form& f) {
        auto& editor = static_cast<FrmInsModTabelle&>(f);
        for (int k = 0; k < 4; ++k) kinds << editor.TxtModCampo[k];
        for (int k = 0; k < 4; ++k) names << editor.TxtNomeCampo[k];
        title = editor.TxtTitolo;
        table = editor.TxtNomeTabella;
        db = editor.TxtNomeDB;
        DbPuntoCassa.exec("INSERT INTO Tipo_Operazione (Codice, Descrizione, Segno) VALUES ('4', 'Scarto', '-')");
        editor.cmdAnnulla_Click();
    });
    w.CmdTabCausaleMov_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(title, "Tabella Causali dei movimenti interni");
    EXPECT_EQ(table, "Tipo_Operazione");
    EXPECT_EQ(db, "DbPuntoCassa");
    EXPECT_EQ(kinds, QStringList({"Invisibile", "Stringa", "Invisibile", "Invisibile"}));
    EXPECT_EQ(names.mid(0, 3), QStringList({"Codice", "descrizione", "Segno"}));
    EXPECT_NE(w.CmbCausaleMov->findText("Scarto"), -1);
    EXPECT_EQ(w.CmbCausaleMov->itemText(w.CmbCausaleMov->count() - 1), " ");
    w.Unload();
}

// A history header without a supplier code shows "0" for its supplier, one of a code no supplier
// has an empty name.
TEST(GoodsReceiptDocuments, HistorySupplierOfAHeaderWithoutCode) {
    ReceiptSite site;
    DbStoricoCassa.exec("INSERT INTO ListaCarichiRequisizioni (DataDocumento, Ora, Descrizione, NumDocumento, TipoDocumento, CodFornitore) "
                        "VALUES ('2024-03-01 00:00:00', '10:00:00', 'vecchio', 'V1', 'DDT', NULL), "
                        "('2024-03-01 00:00:00', '10:00:00', 'altro', 'V2', 'DDT', 99)");
    auto& w = form<OrdiniCarico>();
    w.SSTab2->setCurrentIndex(1);
    const ListModel& history = w.ListaStoricoCarico->model();
    ASSERT_EQ(history.count(), 2);
    EXPECT_EQ(history.item(listRowOf(history, "V1", 3)).SubItems(5), "0");
    EXPECT_EQ(history.item(listRowOf(history, "V2", 3)).SubItems(5), "");
}

// The product list's search box shows only what came through its keys: text put into it while no
// search is under way goes at once; typed keys stay and filter from the third on.
TEST(GoodsReceiptWindow, SearchBoxesKeepOnlyTypedText) {
    ReceiptSite site;
    auto& w = form<OrdiniCarico>();
    w.CaricaProdottiGenere("Bevande");
    const ListModel& m = w.LstProdotti->model();
    ASSERT_EQ(m.count(), 2);
    for (QLineEdit* box : w.TextCerca) {
        box->setText("ACQ");
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    }
    QLineEdit* box = w.TextCerca[0];
    w.CmbCampiRicerca[0]->setCurrentIndex(0);
    QTest::keyClicks(box, "A1");
    EXPECT_EQ(box->text(), "A1");
    EXPECT_EQ(m.count(), 2);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(m.count(), 2);
}

// A scan whose item card fails after saving the product is logged, and the handler goes on: the
// new product is looked up again and taken into row entry; the box is emptied.
TEST(GoodsReceiptWindow, BarcodeStepsGoOnAfterAFailingStep) {
    ReceiptSite site;
    auto& w = site.openLoad();
    w.CaricaProdottiGenere("Bevande");
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kYes);
    script.expect("AggiungiMateriale").then([](Form& card) {
        ReceiptSite::product("NEW8", "NUOVO", "Bevande", 0, "1", 22, "Pz", 0);
        card.Unload();
        throw AppError(5, QStringLiteral("Invalid procedure call"));
    });
    w.TxtCodBarre->setText("NEW8");
    w.TxtCodBarre_KeyPress(13);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(w.FrSalvaOrdineCarico->isHidden());
    EXPECT_EQ(w.TxtCodBar->text(), "NEW8");
    EXPECT_EQ(w.TxtCodBarre->text(), "");
}

// "Richiami" on an English station: the functions in English over their Italian keys; "Nuovo
// Prodotto" opens the item card for a new product with no barcode even while the barcode box holds
// one, and the panel is hidden once the card closes; a third press lists the same four again.
TEST(GoodsReceiptWindow, FunctionsPanelInEnglishOpensANewItemCard) {
    ReceiptSite site;
    site.useEnglish({{"Nuovo Prodotto", "New Product"}, {"Gestione Ordini", "Orders"}});
    station().Lingua = "English";
    auto& w = form<OrdiniCarico>();
    w.show();
    w.CmdTabelle_Click();
    w.CmdTabelle_Click();
    EXPECT_TRUE(w.FrTabelle->isHidden());
    w.CmdTabelle_Click();
    ASSERT_FALSE(w.FrTabelle->isHidden());
    ListModel& f = w.ListaTabelle->model();
    ASSERT_EQ(f.count(), 4);
    EXPECT_EQ(f.item(1).Text, "New Product");
    EXPECT_EQ(f.item(3).Text, "Orders");
    EXPECT_EQ(f.item(1).SubItems(1), "ListaProdotti");
    w.TxtCodBarre->setText("A1");
    QString barcode = "?";
    {
        ModalScript script;
        script.expect("AggiungiMateriale").then([&](Form& card) {
            EXPECT_EQ(card.Tag, "Carico");
            if (auto* b = card.findChild<QLineEdit*>("TxtCodiceBarre")) barcode = b->text();
            card.Unload();
        });
        f.select(1);
        w.ListaTabelle_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(barcode, "");
    EXPECT_TRUE(w.FrTabelle->isHidden());
    station().Lingua = "Italiano";
}

// The picker's department keys carry the departments' own names, by which a key lists its
// products: an English station does not translate them.
TEST(GoodsReceiptWindow, DepartmentKeysKeepTheDepartmentsNamesOnAnEnglishStation) {
    ReceiptSite site;
    site.useEnglish({{"Bevande", "Drinks"}});
    auto& w = form<OrdiniCarico>();
    w.cmdGenere_Click(0);
    EXPECT_EQ(w.cmdGenere[0]->text().toStdString(), "Bevande");
    EXPECT_EQ(w.LstProdotti->model().count(), 2);
    w.Unload();
}
