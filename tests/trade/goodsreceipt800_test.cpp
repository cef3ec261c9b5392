// The goods receipt of the 800x600 layout: its states, the document header, the row frame and its
// live total, the barcode box, the save through the shared unit of work, the history keyed by the
// rows' own data, and the rows taken from orders and delivery notes.
#include "modalscript.h"
#include "overpanel.h"
#include "receiptsite.h"
#include "sourcetexts.h"

#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/base/wincolor.h"
#include "core/settings/interfacesettings.h"
#include "core/forms/documentroles.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/lists/listsearch.h"
#include "core/settings/stationsettings.h"
#include "documents/archive/gestionedocumenti.h"
#include "platform/scanner.h"
#include "platform/apperror.h"
#include "trade/goodsreceipt/loadstore.h"
#include "trade/goodsreceipt/ordinicarico800.h"
#include "warehouse/supplierorders/supplierorderstore.h"
#include "warehouse/scanlists.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const char* kOk = "CmdRiprova";     // the one key of a notice
const char* kYesKey = "CmdOk";      // "Si" / "Conferma" / "Sovrascrivi"
const char* kNoKey = "cmdAnnulla";  // "No" / "Annulla"

struct Site800 : ReceiptSiteBase {
    Site800() {
        station().layout1024 = false;
        stationSettings().UsoColli = true;
        DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (4, 'L''Orto')");
    }
    // A load under way: the header confirmed for L'Orto with a number, kind and reason.
    OrdiniCarico800x600& openLoad(const QString& number = "12", int kind = KindInvoice, const QString& reason = "Carico") {
        auto& w = form<OrdiniCarico800x600>();
        w.CmdCaricaOrdine_Click();
        w.OptBollaFattura[static_cast<size_t>(kind)]->setChecked(true);
        w.OptBollaFattura_Click(kind);
        w.CboFornitore->setCurrentText("L'Orto");
        w.TxtNumDocumento->setText(number);
        w.CmbCausaleCarico->addItem(reason);
        w.CmbCausaleCarico->setCurrentText(reason);
        w.CmdConfermaDoc_Click();
        return w;
    }
    // A row through the frame: packages, content and cost typed.
    static void enter(OrdiniCarico800x600& w, const QString& bc, const QString& packages, const QString& content, const QString& cost) {
        w.InserisciProdotto(bc, "", "", "", "", "", " ", "", 0);
        w.TxtColli->setText(packages);
        w.TxtContenuto->setText(content);
        w.TxtPrezzoAcquisto->setText(cost);
        w.CmdConfOrdine_Click();
    }
    static void save(OrdiniCarico800x600& w, const char* last = kOk) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYesKey);  // Sei sicuro di voler Registrare il Carico in Magazzino ?
        script.expect("FrmNewMsgBox").click(last);     // the outcome
        w.CmdCaricaOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
};

}  // namespace

TEST(GoodsReceipt800Window, StatesHeaderAndLeaving) {
    Site800 site;
    auto& w = form<OrdiniCarico800x600>();
    EXPECT_EQ(w.control(QString::fromUtf8("FrInsQuantità")), w.FrInsQuantita);  // the name as the source spells it
    const auto idle = [&](bool expected) {
        EXPECT_EQ(w.CmdCaricaOrdine->property("Tag").toString(), expected ? "ON" : "OFF");
        EXPECT_EQ(w.CmdCaricaOrdine->text(), expected ? "Nuovo Carico" : "Salva Carico");
        EXPECT_EQ(!w.LstProdotti->isEnabled(), expected);
        for (int t = 0; t < 5; ++t) EXPECT_EQ(!w.SSTab2->isTabEnabled(t), expected) << t;
        EXPECT_TRUE(w.SSTab2->isTabEnabled(5));
    };
    idle(true);
    EXPECT_EQ(w.SSTab2->currentIndex(), 0);
    EXPECT_EQ(w.ListOrdineCarico->model().columnCount(), 26);
    EXPECT_EQ(w.ListOrdineCarico->model().column(26).Text, "Id Customer Order");
    w.CmdCaricaOrdine_Click();
    ASSERT_FALSE(w.FrBollaFattura->isHidden());
    EXPECT_EQ(w.CmbCausaleCarico->currentText(), "Carico");
    w.CmdannulaDoc_Click();
    idle(true);

    // A blank number: "No" keeps the header, "Si" loads without a document.
    w.CmdCaricaOrdine_Click();
    w.CboFornitore->setCurrentText("L'Orto");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNoKey);
        w.CmdConfermaDoc_Click();
        EXPECT_FALSE(w.FrBollaFattura->isHidden());
        script.expect("FrmNewMsgBox").click(kYesKey);
        w.CmdConfermaDoc_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    idle(false);
    EXPECT_TRUE(w.OptBollaFattura[KindNoDocument]->isChecked());
    EXPECT_EQ(w.TxtNumDocumento->text(), "Carico senza Documento 01/03/2024 09:15:00");
    EXPECT_EQ(w.caption(), "Carico Ordini" + QString(20, ' ') + "Carico senza Documento 01/03/2024 09:15:00" + QString(5, ' ') +
                               "Fornitore: L'Orto");
    EXPECT_EQ(w.LblProdotti->text(), "Prodotti di: L'Orto");

    // "Pulisci" with a row: no keeps the load, yes ends it; the next header starts from "Da DDT".
    Site800::enter(w, "A1", "1", "1", "2");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNoKey);
        w.CmdPulisci_Click();
        EXPECT_TRUE(w.rows.empty());
        idle(false);
        Site800::enter(w, "A1", "1", "1", "2");
        script.expect("FrmNewMsgBox").click(kYesKey);
        w.CmdPulisci_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    idle(true);
    EXPECT_EQ(w.caption(), "Carico Ordini");
    w.CmdCaricaOrdine_Click();
    EXPECT_TRUE(w.OptBollaFattura[KindDeliveryNote]->isChecked());
    EXPECT_EQ(w.LblNumBollaFatt->text(), "Num.DDT");
    w.CmdannulaDoc_Click();

    // The history tab enables "Elimina"; leaving with no rows asks nothing and stores the widths.
    w.SSTab2->setCurrentIndex(5);
    EXPECT_TRUE(w.StoricoCaricato);
    w.CmdEsci_Click();
    EXPECT_EQ(formregistry::find("OrdiniCarico800x600"), nullptr);
    EXPECT_NE(LeggiIni(station().programFolder + "\\Liste.ini", "CaricoListOrdineCarico800x600", "Campo4", ""), "");
}

TEST(GoodsReceipt800Window, RowFrameTotalsAndRefusals) {
    Site800 site;
    auto& w = site.openLoad();
    w.InserisciProdotto("A1", "", "", "", "", "", " ", "", 0);
    EXPECT_EQ(w.TxtColli->text(), "");  // packages in use: typed by the operator
    EXPECT_EQ(w.TxtPrezzoAcquisto->text(), "2");
    EXPECT_EQ(w.CmdCausaleProdotto->currentText(), "Carico");  // the header's
    for (const char* shown : {"LblTipoImballo", "LblDesTipo", "LblTotColli", "TxtColli"})
        EXPECT_TRUE(w.findChild<QWidget*>(shown)->isVisibleTo(&w)) << shown;
    // Packages not in use: the reopened row's 3 packages show as one, greyed.
    stationSettings().UsoColli = false;
    w.InserisciProdotto("A1", "", "3", "", "", "", " ", "", 0);
    EXPECT_EQ(w.TxtColli->text(), "1");
    EXPECT_TRUE(w.TxtColli->isVisibleTo(&w));
    EXPECT_FALSE(w.TxtColli->isEnabled());
    EXPECT_FALSE(w.LblTotColli->isEnabled());
    stationSettings().UsoColli = true;
    w.InserisciProdotto("A1", "", "3", "", "", "", " ", "", 0);
    EXPECT_EQ(w.TxtColli->text(), "");
    EXPECT_TRUE(w.TxtColli->isEnabled());
    struct Case {
        const char* packages;
        const char* content;
        const char* live;
    } cases[] = {{"3", "12", "Totale: 36"}, {"4", "0,125", "Totale: 0,5"}, {"3", "0,3333", "Totale: 0,9999"}, {"1", "1.000", "Totale: 1000"},
                 {"2", "1.5", "Totale: 3"}};
    for (const Case& c : cases) {
        w.TxtContenuto->setText(c.content);
        w.TxtColli->setText(c.packages);
        EXPECT_EQ(w.LblTotale->text(), c.live) << c.content;
    }
    EXPECT_EQ(w.TxtContenuto->text(), "1,5");  // a change of the packages writes the point as a comma
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kOk);  // Non sono ammessi numeri frazionari
        w.TxtColli->setText("2,5");
        EXPECT_EQ(w.LblTotale->text(), "Totale: 3");
        script.expect("FrmNewMsgBox").click(kOk);  // Il contenuto o quantità deve essere specificata correttamente.
        w.TxtColli->setText("3");
        w.TxtContenuto->setText("");
        w.CmdConfOrdine_Click();
        EXPECT_TRUE(w.rows.empty());
        EXPECT_FALSE(w.FrSalvaOrdineCarico->isHidden());
        EXPECT_EQ(script.pending(), 0);
    }
    // 3 x 0,3333 is stored as 1; empty packages as one; the row carries no expiry.
    Site800::enter(w, "A1", "3", "0,3333", "2");
    Site800::enter(w, "P1", "", "2", "1,50");
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.ListOrdineCarico->model().item(2).cell(9), "1,50");  // "PrezzoAcquisto" as typed
    EXPECT_DOUBLE_EQ(w.rows[0].quantity, 1);
    EXPECT_EQ(w.rows[1].packages, "1");
    EXPECT_FALSE(w.rows[0].expiry.has_value());
    const ListItem& shown = w.ListOrdineCarico->model().item(1);
    EXPECT_EQ(shown.cell(4), "3");
    EXPECT_EQ(shown.cell(5), "0,3333");  // "Qtà": the content as typed, not 1 over 3
    EXPECT_EQ(shown.cell(6), "1");
    EXPECT_EQ(shown.cell(14), "");
    EXPECT_EQ(shown.cell(17), "In carico");
    EXPECT_EQ(shown.cell(22), "Fattura");
    EXPECT_EQ(w.LblTotOrdine0->text(), "5,00");  // 1 x 2 + 2 x 1,5
    EXPECT_EQ(w.LblColli0->text(), "4");
    EXPECT_EQ(w.LblTotalePz0->text(), "Totale Pezzi: 1");
    EXPECT_EQ(w.LblTotaleKg0->text(), "Totale Kg: 2");

    // Reopening the second row and confirming replaces it in place.
    w.ListOrdineCarico->model().select(2);
    w.ListOrdineCarico_Click();
    EXPECT_EQ(w.TxtNumLista->text(), "2");
    w.TxtColli->setText("2");
    w.TxtContenuto->setText("3");
    w.CmdConfOrdine_Click();
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(w.rows[1].quantity, 6);

    // An unknown item refuses the row; a serial register closed without a pick empties the batch.
    {
        ModalScript script;
        w.InserisciProdotto("XX", "", "", "", "", "", " ", "", 0);
        w.TxtContenuto->setText("1");
        script.expect("FrmNewMsgBox").click(kOk);  // Errore creazione Movimento. Contattare Assistenza
        w.CmdConfOrdine_Click();
        EXPECT_EQ(w.rows.size(), 2u);
        w.TxtNumLotto->setText("L7");
        script.expect("FrmMatricole").then([](Form& f) { f.Unload(); });
        w.CmdMatricola_Click();
        EXPECT_EQ(w.TxtNumLotto->text(), "");
        EXPECT_EQ(script.pending(), 0);
    }
    {
        ModalScript script;
        w.ListOrdineCarico->model().select(0);
        script.expect("FrmNewMsgBox").click(kOk);  // Non è stata effettuata nessuna selezione
        w.CmdRimuovi_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    w.ListOrdineCarico->model().select(1);
    w.CmdRimuovi_Click();
    EXPECT_EQ(w.rows.size(), 1u);
}

// Enter in the row frame: packages to the content, content to "Conferma"; the batch hands the focus
// to the header's document number while the header is open, and once the header is confirmed and
// hidden (its number still enabled) it moves nothing.
TEST(GoodsReceipt800Window, EnterMovesThroughTheRowFrame) {
    Site800 site;
    auto& w = site.openLoad();
    w.Show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.InserisciProdotto("A1", "", "", "", "", "", " ", "", 0);
    ASSERT_TRUE(w.FrBollaFattura->isHidden());
    ASSERT_TRUE(w.TxtNumDocumento->isEnabled());
    const auto enter = [&](QWidget* from) {
        from->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(from, Qt::Key_Return);
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    };
    EXPECT_EQ(enter(w.TxtColli), w.TxtContenuto);
    EXPECT_EQ(enter(w.TxtContenuto), w.CmdConfOrdine);
    EXPECT_EQ(enter(w.TxtNumLotto), w.TxtNumLotto);
    w.TxtNumDocumento->setEnabled(false);
    EXPECT_EQ(enter(w.TxtNumLotto), w.CmdConfOrdine);
    w.Unload();
}

// The content is read with the station's decimal mark whichever mark is typed: on an English
// station 2 packages of 1.5 are 3, in the live total and in the stored row.
TEST(GoodsReceipt800Window, EnglishStationReadsEitherMarkAsTheDecimalPoint) {
    Site800 site;
    site.useEnglish({{"Totale", "Total"}, {"Carico", "Goods In"}});
    parolechiavetradotte(Traduci);  // as the start-up builds it
    // A new load's cause is the load keyword in the station's language, one of the causes offered.
    auto& header = form<OrdiniCarico800x600>();
    header.CmdCaricaOrdine_Click();
    EXPECT_EQ(header.CmbCausaleCarico->currentText().toStdString(), "Goods In");
    EXPECT_GE(header.CmbCausaleCarico->findText("Goods In"), 0);
    header.CmdannulaDoc_Click();
    auto& w = site.openLoad();
    w.InserisciProdotto("A1", "", "", "", "", "", " ", "", 0);
    w.TxtContenuto->setText("1.5");
    w.TxtColli->setText("2");
    EXPECT_EQ(w.LblTotale->text(), "Total: 3");
    EXPECT_EQ(w.TxtContenuto->text(), "1.5");  // a change of the packages leaves the point
    w.TxtContenuto->setText("0,25");
    EXPECT_EQ(w.LblTotale->text(), "Total: 0.5");
    // The cause offered in the station's word is stored as its keyword, on the movement and on the
    // load's header alike, and the history shows it in the station's word again.
    w.CmbCausaleCarico->setCurrentText("Goods In");
    Site800::enter(w, "A1", "2", "1.5", "2");
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(w.rows[0].quantity, 3);
    Site800::save(w);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Causale FROM MovimentiCarico").toString(), "Carico");
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Descrizione FROM ListaCarichiRequisizioni").toString(), "Carico");
    const std::vector<LoadDocument> history = loadDocuments(QDate(2000, 1, 1));
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].description, "Goods In");
}

TEST(GoodsReceipt800Window, BarcodeBox) {
    Site800 site;
    DbPuntoCassa.exec("INSERT INTO LinkBarCode (CodiceBarre, CodiceProdotto) VALUES ('ALT1', ?)",
                      {QString::number(ProdottiRam()[ProdottiRam().findBarcode("A1")].Cod)});
    ReceiptSiteBase::product("2001234000007", "MELE", "Forno", 0, "1", 4, "KG", 0);
    VettoreBilance = {{"2001234000007", "Mele", "5"}, {}};
    auto& w = site.openLoad();
    struct Case {
        const char* scanned;
        const char* item;
    } cases[] = {{"ALT1", "A1"}, {"2001234012345", "2001234000007"}, {"P1", "P1"}};
    for (const Case& c : cases) {
        w.TxtCodBarre->setText(c.scanned);
        w.TxtCodBarre_KeyPress(13);
        EXPECT_FALSE(w.FrSalvaOrdineCarico->isHidden()) << c.scanned;
        EXPECT_EQ(w.TxtCodBar->text(), c.item);
        EXPECT_EQ(w.TxtCodBarre->text(), "");
        w.CmdannullaOrdine_Click();
    }
    // The quick search over "Descrizione", key by key; a key that matches nothing empties the box.
    w.CaricaMagazzino(QString());
    const int all = w.LstProdotti->model().count();
    for (QChar c : QString("acq")) w.TextCerca_KeyPress(c.unicode());
    EXPECT_EQ(w.LstProdotti->model().count(), 2);  // ACQUA, 5-ACQUA
    w.TextCerca_KeyPress('z');
    EXPECT_EQ(w.TextCerca->text(), "");
    w.TextCerca_KeyPress(8);
    w.CaricaMagazzino(QString());
    EXPECT_EQ(w.LstProdotti->model().count(), all);
    // Unknown: "No" opens nothing; "Si" opens the card, which saves the item, whose frame opens.
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kNoKey);
    w.TxtCodBarre->setText("NEW9");
    w.TxtCodBarre_KeyPress(13);
    EXPECT_TRUE(w.FrSalvaOrdineCarico->isHidden());
    script.expect("FrmNewMsgBox").click(kYesKey);
    script.expect("AggiungiMateriale800x600").then([](Form& card) {
        ReceiptSiteBase::product("NEW9", "NUOVO", "Bevande", 0, "1", 22, "Pz", 0);
        card.Unload();
    });
    w.TxtCodBarre->setText("NEW9");
    w.TxtCodBarre_KeyPress(13);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(w.FrSalvaOrdineCarico->isHidden());
    EXPECT_EQ(w.TxtCodBar->text(), "NEW9");
    w.CmdannullaOrdine_Click();
    // Enter on an empty box asks the same question; "Si" opens the card with no barcode.
    script.expect("FrmNewMsgBox").click(kNoKey);
    w.TxtCodBarre->clear();
    w.TxtCodBarre_KeyPress(13);
    EXPECT_EQ(script.pending(), 0);
    script.expect("FrmNewMsgBox").click(kYesKey);
    QString cardBarcode = "not opened";
    script.expect("AggiungiMateriale800x600").then([&cardBarcode](Form& card) {
        if (auto* box = card.findChild<QLineEdit*>("TxtCodiceBarre")) cardBarcode = box->text();
        card.Unload();
    });
    w.TxtCodBarre->setText("  ");
    w.TxtCodBarre_KeyPress(13);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(cardBarcode.trimmed(), "");
    EXPECT_TRUE(w.FrSalvaOrdineCarico->isHidden());
    VettoreBilance.clear();
}

// The item list: a supplier that the table knows limits it to its items, one it does not know
// shows them all; a hidden column chosen for the search is widened; a search text left by another
// window goes on with the first key typed here; the frame of a picked item starts its expiry today.
TEST(GoodsReceipt800Window, ItemListBySupplierWidenedColumnAndACarriedSearch) {
    Site800 site;
    RecordProdottoRam own;
    own.BarCode = "F1";
    own.Descrizione = "FAVE";
    own.CodFornitore = 4;
    ProdottiRam().append(own);
    auto& w = site.openLoad();
    const int all = ProdottiRam().ubound() - 1;
    struct Case {
        const char* supplier;
        int rows;
    } cases[] = {{"", all}, {"  l'orto ", 1}, {"Nessuno", all}};
    for (const Case& c : cases) {
        w.CaricaMagazzino(c.supplier);
        EXPECT_EQ(w.LstProdotti->model().count(), c.rows) << c.supplier;
    }
    EXPECT_EQ(w.LstProdotti->model().item(1).cell(5), "A1");  // row i is product record i

    ListModel& m = w.LstProdotti->model();
    const int cost = w.CmbCampiRicerca->findText("Costo");
    ASSERT_GE(cost, 0);
    m.column(cost + 1).Width = 0;
    w.CmbCampiRicerca->setCurrentIndex(cost);
    emit w.CmbCampiRicerca->activated(cost);
    EXPECT_EQ(m.column(cost + 1).Width, 1500);
    const int described = w.CmbCampiRicerca->findText("Descrizione");
    m.column(described + 1).Width = 2000;
    w.CmbCampiRicerca->setCurrentIndex(described);
    emit w.CmbCampiRicerca->activated(described);
    EXPECT_EQ(m.column(described + 1).Width, 2000);  // a shown column keeps its width

    TestoRicercaVeloce = "VI";  // typed in another window and never cleared
    w.TextCerca_KeyPress('N');
    ASSERT_EQ(m.count(), 1);
    EXPECT_EQ(m.item(1).cell(1), "VINO");
    w.TextCerca_KeyPress(8);
    EXPECT_EQ(TestoRicercaVeloce, "");

    w.DataScadenza->setDate(QDate(2020, 1, 1));
    w.CaricaMagazzino(QString());
    w.LstProdotti->model().select(2);
    w.LstProdotti_Click();
    EXPECT_EQ(w.TxtCodBar->text(), "V1");
    EXPECT_EQ(w.DataScadenza->date(), QDate(2024, 3, 1));
    w.CmdannullaOrdine_Click();
}

// The barcode box and its button lie beyond the right edge of the products page: never seen, the
// box still takes the focus at every activation so that a reader's input reaches it.
TEST(GoodsReceipt800Window, BarcodeBoxUnseenButFocused) {
    Site800 site;
    auto& w = site.openLoad();
    w.Show();
    QWidget* page = w.TxtCodBarre->parentWidget();
    ASSERT_EQ(page, w.CmdInsProd->parentWidget());
    for (QWidget* c : {static_cast<QWidget*>(w.TxtCodBarre), static_cast<QWidget*>(w.CmdInsProd)})
        EXPECT_GE(c->x(), page->width()) << qPrintable(c->objectName());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.TxtNote->setFocus();  // away, then the window activated again during the load
    w.Activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.TxtCodBarre);
    w.rows.clear();
    w.Unload();
}

// The start's colours: the title colour 2 for the totals, the row frame, the supplier page's title,
// the barcode label and the header's number and date labels; the header's other labels keep theirs.
TEST(GoodsReceipt800Window, TitleColourTwoWhereTheStartPutsIt) {
    Site800 site;
    interfaceSettings().ListTitleColor2 = 0x00AA00;
    auto& w = form<OrdiniCarico800x600>();
    for (const char* name : {"LblNumBollaFatt", "LblDataBollaFatt", "LblCodBarre", "LblOrdiniFornitori", "LblTotEuro", "LblTotColli"}) {
        auto* l = w.findChild<QLabel*>(name);
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->palette().color(QPalette::Active, QPalette::WindowText), toQColor(0x00AA00)) << name;
    }
    for (QWidget* c : std::initializer_list<QWidget*>{w.FrTotali, w.FrSalvaOrdineCarico}) EXPECT_EQ(foreColor(c), WinColor(0x00AA00));
    w.Unload();
}

TEST(GoodsReceipt800Save, BooksStockDocumentAndSerials) {
    Site800 site;
    auto& w = site.openLoad("123", KindInvoice);
    Site800::enter(w, "A1", "3", "2", "10");  // 3 packages of 2 at 10, VAT 22
    site.save(w);
    EXPECT_TRUE(w.rows.empty());
    EXPECT_EQ(w.CmdCaricaOrdine->property("Tag").toString(), "ON");
    EXPECT_DOUBLE_EQ(ReceiptSiteBase::stock("A1"), 16);
    EXPECT_DOUBLE_EQ(ProdottiRam()[ProdottiRam().findBarcode("A1")].Quantita, 16);
    // The stored number as typed, packages and units apart, the prices of an invoice.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NumDocumento FROM MovimentiCarico").toString(), "123");
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT NumColli FROM MovimentiCarico").toDouble(), 3);
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT Quantità FROM MovimentiCarico").toDouble(), 6);
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT PrezzoAcquisto FROM MovimentiCarico").toDouble(), 10);
    EXPECT_EQ(LeggiIni(setUpIni(), "MovimentiMag", "ProgDoc_NoDoc", "none"), "none");

    // The supplier document: 60 at 22 % and, for one unit at 10, 12,20 / 10,00 / 2,20.
    struct Totals {
        const char* number;
        double total, taxable, vat;
    } totals[] = {{"123", 73.2, 60, 13.2}};
    for (const Totals& t : totals) {
        QSqlQuery q = DbStoricoCassa.query("SELECT TotaleDoc, ImponibileDoc, IvaDoc, CodFornitore FROM DocumentiPassivi WHERE NumeroDoc = ?",
                                           {t.number});
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), t.total);
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), t.taxable);
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), t.vat);
        EXPECT_EQ(q.value(3).toInt(), 4);
    }
    LoadRow one;
    one.barcode = "A1";
    one.quantity = 1;
    one.netPrice = Currency(10);
    one.vatRate = "22";
    computeAmounts(one);
    LoadHeader h = header(KindInvoice, "124");
    use800x600Rules(h);
    ASSERT_TRUE(saveLoad(h, {one}).saved);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT TotaleDoc FROM DocumentiPassivi WHERE NumeroDoc = '124'").toDouble(), 12.2);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT ImponibileDoc FROM DocumentiPassivi WHERE NumeroDoc = '124'").toDouble(), 10);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT IvaDoc FROM DocumentiPassivi WHERE NumeroDoc = '124'").toDouble(), 2.2);

    // A serial's invoice text by the kind and the reason; a delivery note's movements carry their prices.
    struct Serial {
        int kind;
        const char* reason;
        const char* serial;
        const char* invoice;
    } serials[] = {{KindDeliveryNote, "Conto Visione", "S1", "Sino al:123"},
                   {KindDeliveryNote, "Acquisto", "S2", ""},
                   {KindInvoice, "Conto visione", "S3", "123"}};
    for (const Serial& s : serials) {
        LoadRow r = one;
        r.serial = s.serial;
        LoadHeader d = header(s.kind, "123");
        d.reason = s.reason;
        use800x600Rules(d);
        ASSERT_TRUE(saveLoad(d, {r}).saved);
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT Num_Fattura FROM TabMatricole WHERE Matricola = ?", {s.serial}).toString(), s.invoice) << s.serial;
    }
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT MAX(PrezzoAcquisto) FROM MovimentiCarico WHERE TipoDocumento = 'DDT'").toDouble(), 10);

    // The list holds every item: an item of another warehouse enters its own.
    DbBar.exec("INSERT INTO Magazzino (BarCode, IdMagazzino, Quantità, Costo) VALUES ('05A1', 5, 3, 2)");
    LoadRow bar = one;
    bar.barcode = "05A1";
    ASSERT_TRUE(saveLoad(h, {bar}).saved);
    EXPECT_DOUBLE_EQ(ReceiptSiteBase::stock("05A1"), 4);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT IdMagazzino FROM MovimentiCarico WHERE CodBarre = '05A1'").toInt(), 5);
}

// The small layout's save: the purchase price replaces a cost it differs from (an equal one writes
// none), the supplier document of that number, kind and date is completed whoever filed it and keeps
// its due date, the production orders of supplier-order number 0 go, the last row's customer order
// is archived, and a missing item says so in the layout's words.
TEST(GoodsReceipt800Save, CostReplacedDocumentByNumberKindAndDateOrdersCleared) {
    Site800 site;
    ScriviIni(setUpIni(), "UsoProgramma", "InterfacciaUtente", "1");
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Costo) VALUES ('P1', 7)");  // out of step with the item's cost 1
    const QDateTime day(QDate(2024, 3, 1), QTime(0, 0));
    DbStoricoCassa.exec("INSERT INTO DocumentiPassivi (IdDocPassivo, CodFornitore, TipoDoc, DataDoc, NumeroDoc, TotaleDoc, ScadenzaPagamento) "
                        "VALUES (1, 0, 1, ?, '55', 1, ?)",
                        {day, QDateTime(QDate(2024, 4, 30), QTime(0, 0))});
    DbPuntoCassa.exec("INSERT INTO OrdiniProduzione (CodFornitore, NumOrdineProd, Stato) VALUES (4, 0, 'A'), (4, 9, 'B')");
    // A customer order, saved by the order window, still has a row of no supplier order: only the
    // last-row rule archives it.
    supplierorders::OrderHeader order;
    order.customerCode = 9;
    supplierorders::OrderRow open;
    open.barcode = "P1";
    open.quantity = 1;
    open.state = "In Ordine";
    open.customerCode = 9;
    std::vector<supplierorders::OrderRow> orderRows{open};
    const qint32 customerOrder = supplierorders::saveOrder(order, orderRows).number;
    ASSERT_GT(customerOrder, 0);

    auto& w = site.openLoad("55", KindInvoice);
    Site800::enter(w, "A1", "3", "2", "10");  // 6 at 10 over 10 at 2: the cost becomes 10, not the average 7
    Site800::enter(w, "P1", "1", "1", "1");   // at its own cost
    w.rows.back().customerOrder = customerOrder;
    site.save(w);
    ASSERT_TRUE(w.rows.empty());
    const auto cost = [](const char* table, const char* key, const char* bc) {
        return DbBar.scalar(QString("SELECT Costo FROM %1 WHERE %2 = ?").arg(table, key), {bc}).toDouble();
    };
    EXPECT_DOUBLE_EQ(cost("Magazzino", "BarCode", "A1"), 10);
    EXPECT_DOUBLE_EQ(cost("Prodotti", "BarCodeField", "A1"), 10);
    EXPECT_EQ(ProdottiRam()[ProdottiRam().findBarcode("A1")].Costo, Currency(10));
    EXPECT_DOUBLE_EQ(ReceiptSiteBase::stock("A1"), 16);
    EXPECT_DOUBLE_EQ(cost("Magazzino", "BarCode", "P1"), 1);
    EXPECT_DOUBLE_EQ(cost("Prodotti", "BarCodeField", "P1"), 7) << "an equal price writes no cost";
    EXPECT_DOUBLE_EQ(ReceiptSiteBase::stock("P1"), 1);

    ASSERT_EQ(ReceiptSiteBase::count(DbStoricoCassa, "DocumentiPassivi"), 1);
    QSqlQuery d = DbStoricoCassa.query("SELECT CodFornitore, TotaleDoc, date(ScadenzaPagamento) FROM DocumentiPassivi");
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toInt(), 4);
    EXPECT_GT(d.value(1).toDouble(), 1);
    EXPECT_EQ(d.value(2).toString(), "2024-04-30");

    EXPECT_EQ(DbPuntoCassa.scalar("SELECT group_concat(Stato) FROM OrdiniProduzione").toString(), "B");
    EXPECT_EQ(ReceiptSiteBase::count(DbPuntoCassa, "ListaOrdini"), 0);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM StoricoListaOrdini WHERE numordine = ?", {customerOrder}).toInt(), 1);

    // A missing item: the layout's words.
    DbBar.exec("DELETE FROM Magazzino WHERE BarCode = 'P1'");
    auto& again = site.openLoad("56", KindInvoice);
    Site800::enter(again, "P1", "1", "1", "2");
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kYesKey);
    script.expect("FrmNewMsgBox").click(kOk);
    again.CmdCaricaOrdine_Click();
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_TRUE(script.shown().at(1).texts.values().contains("Errore non trovato")) << seen(script);
}

// The load's total on screen is the supplier document's stored total, to the cent: a row whose
// amount ends in a fraction of a cent, and a row taken out before the save.
TEST(GoodsReceipt800Save, TheTotalShownIsTheTotalStored) {
    Site800 site;
    auto& w = site.openLoad("77", KindInvoice);
    Site800::enter(w, "A1", "3", "1", "2,5555");  // 7,6665 net: 7,66 as the 1024x768 list shows the row
    Site800::enter(w, "P1", "1", "1", "4");
    EXPECT_EQ(w.LblTotOrdine0->text(), "11,66");
    w.ListOrdineCarico->model().select(2);
    w.CmdRimuovi_Click();
    EXPECT_EQ(w.LblTotOrdine0->text(), "7,66") << "the row taken out leaves the total";
    EXPECT_EQ(w.LblColli0->text(), "3");
    site.save(w);
    EXPECT_EQ(amountText(Currency::fromVariant(DbStoricoCassa.scalar("SELECT ImponibileDoc FROM DocumentiPassivi WHERE NumeroDoc = '77'")),
                         false),
              "7,66");
}

TEST(GoodsReceipt800Save, RefusalsAndFailuresWriteNothing) {
    Site800 site;
    // A missing stock item on the third row: nothing is written and the rows stay.
    DbBar.exec("DELETE FROM Magazzino WHERE BarCode = 'P1'");
    auto& w = site.openLoad();
    Site800::enter(w, "A1", "1", "1", "2");
    Site800::enter(w, "V1", "1", "1", "2");
    Site800::enter(w, "P1", "1", "1", "2");
    site.save(w);  // Errore. non trovato
    EXPECT_EQ(w.rows.size(), 3u);
    EXPECT_EQ(w.CmdCaricaOrdine->property("Tag").toString(), "OFF");
    EXPECT_DOUBLE_EQ(ReceiptSiteBase::stock("A1"), 10);
    EXPECT_EQ(ReceiptSiteBase::count(DbPuntoCassa, "MovimentiCarico"), 0);
    EXPECT_EQ(ReceiptSiteBase::count(DbStoricoCassa, "DocumentiPassivi"), 0);

    // A failure on the third file (the supplier document) rolls the stock and the movements back.
    w.rows.pop_back();
    w.showRows();
    DbStoricoCassa.exec("CREATE TRIGGER fail BEFORE INSERT ON DocumentiPassivi BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    site.save(w);  // Operazione annullata
    EXPECT_EQ(w.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(ReceiptSiteBase::stock("A1"), 10);
    EXPECT_DOUBLE_EQ(ProdottiRam()[ProdottiRam().findBarcode("A1")].Quantita, 10);
    EXPECT_EQ(ReceiptSiteBase::count(DbPuntoCassa, "MovimentiCarico"), 0);
    DbStoricoCassa.exec("DROP TRIGGER fail");

    // Another station's booking meanwhile is added to, not overwritten.
    DbBar.exec("UPDATE Magazzino SET Quantità = Quantità + 5 WHERE BarCode = 'A1'");
    site.save(w);
    EXPECT_DOUBLE_EQ(ReceiptSiteBase::stock("A1"), 16);
}

TEST(GoodsReceipt800History, ReopenedRowsSaveAsANewLoadAndTheSupplierComesFromTheRow) {
    Site800 site;
    auto& w = site.openLoad("77");
    Site800::enter(w, "A1", "2", "2", "2");
    site.save(w);
    EXPECT_DOUBLE_EQ(ReceiptSiteBase::stock("A1"), 14);
    // The supplier renamed since: the line still finds its movements by the stored code.
    VettoreFornitori()[1].Descrizione = "Orto Nuovo";
    w.SSTab2->setCurrentIndex(5);
    ListModel& history = w.ListaStoricoCarico->model();
    ASSERT_EQ(history.count(), 1);
    EXPECT_EQ(history.item(1).cell(1), "77");
    EXPECT_EQ(history.item(1).cell(3), "Orto Nuovo");
    DbPuntoCassa.exec("UPDATE MovimentiCarico SET PrezzoVendita = 9.99");  // the price the movement holds
    history.select(1);
    w.ListaStoricoCarico_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].newMod, "Mod");
    EXPECT_EQ(w.ListOrdineCarico->model().item(1).cell(10), "9,99");  // "PrezzoVendita" as the movement holds it
    EXPECT_EQ(w.ListOrdineCarico->model().item(1).cell(4), "2");  // packages
    EXPECT_EQ(w.ListOrdineCarico->model().item(1).cell(5), "2");  // content
    // With no load in progress the reopened rows are only shown: a new load is refused.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kOk);
        w.CmdCaricaOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "La Lista di carico dell'ordine Non è Vuota! Impossibile caricare.");
    }
    EXPECT_TRUE(w.FrBollaFattura->isHidden());
    // During a load they replace its rows and are saved like any other rows, as new movements
    // under the header's document.
    w.rows.clear();
    w.showRows();
    w.CmdCaricaOrdine_Click();
    w.CboFornitore->setCurrentText("L'Orto");
    w.TxtNumDocumento->setText("78");
    w.CmdConfermaDoc_Click();
    ASSERT_EQ(w.CmdCaricaOrdine->property("Tag").toString(), "OFF");
    history.select(1);
    w.ListaStoricoCarico_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    site.save(w);
    EXPECT_DOUBLE_EQ(ReceiptSiteBase::stock("A1"), 18);
    EXPECT_EQ(ReceiptSiteBase::count(DbPuntoCassa, "MovimentiCarico"), 2);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Quantità FROM MovimentiCarico WHERE NumDocumento = '78'").toDouble(), 4);
    ASSERT_EQ(history.count(), 2);
    // "Elimina" of the new load reverses its stock and removes its document.
    for (int i = 1; i <= history.count(); ++i)
        if (history.item(i).cell(1) == "78") history.select(i);
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kYesKey);  // Sei proprio sicuro ...
    script.expect("FrmNewMsgBox").click(kYesKey);  // Eliminazione Eseguita!, asked "Si"/"No"
    w.CmeElimina_Click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), "Eliminazione Eseguita!");
    EXPECT_EQ(script.shown()[1].texts.value("CmdOk"), "Si");
    EXPECT_EQ(script.shown()[1].texts.value("cmdAnnulla"), "No");
    EXPECT_DOUBLE_EQ(ReceiptSiteBase::stock("A1"), 14);
    EXPECT_EQ(ReceiptSiteBase::count(DbPuntoCassa, "MovimentiCarico"), 1);
    EXPECT_EQ(ReceiptSiteBase::count(DbStoricoCassa, "DocumentiPassivi"), 1);
    EXPECT_EQ(history.count(), 1);
}

TEST(GoodsReceipt800Sources, OrdersNotesAndTheQuestionBeforeDiscarding) {
    Site800 site;
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (6, 'Evasi')");
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, nomeordine, Stato, CodCliente) VALUES (8, 'Festa', 'In Ordine', 9)");
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, NumColli, numordine, NumOrdineFornitore, CodFornitore, Stato) VALUES "
                      "('A1', 10, 4, 8, 2, 4, 'In Ordine'), ('V1', 3, 0, 8, 2, 4, 'In Ordine'), ('P1', 1, 1, 0, 3, 6, 'Evaso')");
    DbPuntoCassa.exec("UPDATE OrdiniInviati SET Costo = 9, TipologiaImballo = 'Cartone' WHERE BarCode = 'A1'");
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla, Data_Reg, Ragione_Sociale) VALUES ('B7', ?, 'Rossi'), ('B6', ?, 'Rossi')",
                      {QDateTime(QDate(2024, 2, 20), QTime(0, 0)), QDateTime(QDate(2023, 12, 31), QTime(0, 0))});
    DbPuntoCassa.exec("INSERT INTO MovimentiBolle (IdBolla, CodBarre, DesProdotto, Quantità, NumColli) VALUES ('B7', 'A1', 'Acqua', 6, 2)");
    auto& w = form<OrdiniCarico800x600>();
    w.CaricaListaFornitori(true);
    ASSERT_EQ(w.ListFornitori->model().count(), 2);
    // A supplier whose rows are all "Evaso" loads nothing.
    const int evasi = listRowOf(w.ListFornitori->model(), "Evasi", 2);
    w.ListFornitori->model().select(evasi);
    w.ListFornitori_Click();
    EXPECT_TRUE(w.rows.empty());
    // L'Orto: each order row in the packages the order counted (none counted: one), at the cost
    // agreed on the order, with the order row's packaging.
    w.ListFornitori->model().select(listRowOf(w.ListFornitori->model(), "L'Orto", 2));
    w.ListFornitori_Click();
    ASSERT_EQ(w.rows.size(), 2u);
    const ListModel& m = w.ListOrdineCarico->model();
    const auto column = [](const char* header) {
        return int(QStringList{"Fornitori", "Cli.", "CodBarre", "Descrizione", "Colli", "Qtà", "Totale", "UM", "Giacenza", "PrezzoAcquisto",
                               "PrezzoVendita", "Tipo Imballo"}
                       .indexOf(header));
    };
    EXPECT_EQ(m.item(1).cell(column("Colli")), "4");
    EXPECT_EQ(m.item(1).cell(column("Qtà")), "2,5");
    EXPECT_EQ(m.item(1).cell(column("Totale")), "10");
    EXPECT_EQ(m.item(1).cell(column("PrezzoAcquisto")), "9") << "the order's agreed cost, not the item card's 2";
    EXPECT_EQ(m.item(1).cell(column("Tipo Imballo")), "Cartone");
    EXPECT_EQ(m.item(2).cell(column("Colli")), "1");
    EXPECT_EQ(m.item(2).cell(column("Qtà")), "3");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNoKey);  // the rows are kept
        w.ListFornitori->model().select(evasi);
        w.ListFornitori_Click();
        EXPECT_EQ(w.rows.size(), 2u);
        // "Aggiungi" appends the customer order's rows, also those the load holds already.
        w.ListaOrdini->model().select(1);
        script.expect("FrmNewMsgBox").click(kOk);  // Aggiungi
        w.ListaOrdini_Click();
        EXPECT_EQ(w.rows.size(), 4u);
        // The delivery notes of this year only; "Conferma" replaces the rows.
        ASSERT_EQ(w.ListaBolle->model().count(), 1);
        w.ListaBolle->model().select(1);
        script.expect("FrmNewMsgBox").click(kYesKey);
        w.ListaBolle_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].customerCode, 9);
    EXPECT_EQ(w.ListOrdineCarico->model().item(1).cell(5), "3");  // 6 in 2 packages
    EXPECT_EQ(w.ListOrdineCarico->model().item(1).cell(4), "2");
    EXPECT_EQ(w.ListOrdineCarico->model().item(1).cell(6), "6");  // the note's quantity, as the list's total
}

namespace {

// The document archive as a device stand-in: the operator scans one page.
struct ScanningArchive : DocumentArchive {
    int shown = 0;
    QString file = "C:\\Archivio\\Doc9.bmp";
    ArchiveResult showModal() override {
        ++shown;
        return {true, file};
    }
    void presetNewDocument(const ArchivePreset&) override {}
    void setAutoSave(bool) override {}
    ArchiveResult acquire() override { return {}; }
    ArchiveResult result() const override { return {true, "C:\\Archivio\\Doc9.bmp"}; }
};

}  // namespace

TEST(GoodsReceipt800Window, ScannedPictureAndRecallPanel) {
    Site800 site;
    ScanningArchive archive;
    setDocumentArchive(&archive);
    auto& w = form<OrdiniCarico800x600>();
    w.CmdCaricaOrdine_Click();
    QImage page(8, 8, QImage::Format_RGB32);
    page.fill(Qt::white);
    archive.file = site.path("Doc8.png");
    ASSERT_TRUE(page.save(archive.file, "PNG"));
    w.CmdScanner_Click();
    EXPECT_EQ(archive.shown, 1);
    EXPECT_EQ(w.TxtNomeFile->text(), archive.file);
    EXPECT_FALSE(w.Image2->pixmap().isNull());
    // A scanned file that is no picture: the error box; "Termina" keeps the page attached before,
    // "Ignora" attaches the path all the same.
    archive.file = "C:\\Archivio\\Doc9.bmp";
    for (const char* key : {"cmdAnnulla", "CmdOk"}) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(key);
        w.CmdScanner_Click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Problemi nello svolgere correttamente la funzione! Invalid picture");
        EXPECT_EQ(w.TxtNomeFile->text(), QString(key) == "CmdOk" ? archive.file : site.path("Doc8.png"));
    }
    w.TxtNumDocumento->setText("9");
    w.CmdConfermaDoc_Click();
    Site800::enter(w, "A1", "1", "1", "2");
    Site800::save(w);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT PathImgDoc FROM DocumentiPassivi").toString(), "C:\\Archivio\\Doc9.bmp");
    setDocumentArchive(nullptr);

    // "Richiami" opens and closes the panel with its four functions; "Nuovo Prodotto" opens the card.
    w.CmdTabelle_Click();
    ASSERT_FALSE(w.FrTabelle->isHidden());
    ASSERT_EQ(w.ListaTabelle->model().count(), 4);
    EXPECT_EQ(w.ListaTabelle->model().item(4).cell(1), "ListaMatricole");
    QStringList untranslated;  // every function reads in English on an English station
    for (const ListItem& row : w.ListaTabelle->model().items())
        if (!demoTranslationKeys().contains(translationKey(row.Text))) untranslated << row.Text;
    EXPECT_EQ(untranslated.join(" | ").toStdString(), "") << "no English row in data/demo/ListaTraduzioni.csv";
    w.CmdTabelle_Click();
    EXPECT_TRUE(w.FrTabelle->isHidden());
    w.CmdTabelle_Click();
    ModalScript script;
    script.expect("AggiungiMateriale800x600").then([](Form& card) {
        ReceiptSiteBase::product("NEW8", "NUOVO", "Bevande", 0, "1", 22, "Pz", 0);
        card.Unload();
    });
    w.ListaTabelle->model().select(1);
    w.ListaTabelle_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(w.FrTabelle->isHidden());
    EXPECT_GT(listRowOf(w.LstProdotti->model(), "NEW8", 6), 0);
}

// The row frame's customers: a blank, then every customer in the table's order; neither the
// table's current record nor its empty trailing slot is offered, and a refill shows a customer the
// register has added.
// The list of suppliers with open orders asks what to do when it cannot be read: "Riprova" reads
// it again, "Termina" leaves it as it then stands.
TEST(GoodsReceipt800Sources, SupplierListThatCannotBeReadAsks) {
    Site800 site;
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, NumColli, numordine, NumOrdineFornitore, CodFornitore, Stato) VALUES "
                      "('A1', 10, 4, 8, 2, 4, 'In Ordine')");
    auto& w = form<OrdiniCarico800x600>();
    w.CaricaListaFornitori(true);
    ASSERT_EQ(w.ListFornitori->model().count(), 1);
    DbPuntoCassa.exec("ALTER TABLE OrdiniInviati RENAME TO OrdiniInviatiAltrove");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox")
            .then([](Form&) { DbPuntoCassa.exec("ALTER TABLE OrdiniInviatiAltrove RENAME TO OrdiniInviati"); })
            .click("CmdRiprova");
        w.CaricaListaFornitori(true);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "));
    }
    EXPECT_EQ(w.ListFornitori->model().count(), 1);  // read again once the table is back
    DbPuntoCassa.exec("ALTER TABLE OrdiniInviati RENAME TO OrdiniInviatiAltrove");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Termina
        w.CaricaListaFornitori(true);
        EXPECT_EQ(script.pending(), 0);
    }
    DbPuntoCassa.exec("ALTER TABLE OrdiniInviatiAltrove RENAME TO OrdiniInviati");
}

// The customer orders ask what to do when they cannot be read: "Riprova" reads them again once the
// table is back, "Termina" leaves the list as it then stands.
TEST(GoodsReceipt800Sources, CustomerOrdersThatCannotBeReadAsk) {
    Site800 site;
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, nomeordine, Stato, CodCliente) VALUES (8, 'Festa', 'In Ordine', 9)");
    auto& w = form<OrdiniCarico800x600>();
    ASSERT_EQ(w.ListaOrdini->model().count(), 1);
    DbPuntoCassa.exec("ALTER TABLE ListaOrdini RENAME TO ListaOrdiniAltrove");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox")
            .then([](Form&) { DbPuntoCassa.exec("ALTER TABLE ListaOrdiniAltrove RENAME TO ListaOrdini"); })
            .click("CmdRiprova");
        w.CaricaOrdini();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "));
    }
    EXPECT_EQ(w.ListaOrdini->model().count(), 1);
    EXPECT_TRUE(site.errorLog().contains("CaricaOrdini"));
    DbPuntoCassa.exec("ALTER TABLE ListaOrdini RENAME TO ListaOrdiniAltrove");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Termina
        w.CaricaOrdini();
        EXPECT_EQ(script.pending(), 0);
    }
    DbPuntoCassa.exec("ALTER TABLE ListaOrdiniAltrove RENAME TO ListaOrdini");
}

// The delivery notes, and the lines of the one clicked, ask what to do when they cannot be read.
TEST(GoodsReceipt800Sources, DeliveryNotesThatCannotBeReadAsk) {
    Site800 site;
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla, Data_Reg, Ragione_Sociale) VALUES ('B7', ?, 'Rossi')",
                      {QDateTime(QDate(2024, 2, 20), QTime(0, 0))});
    auto& w = form<OrdiniCarico800x600>();
    ASSERT_EQ(w.ListaBolle->model().count(), 1);
    const auto fails = [&](const char* table, const std::function<void()>& run) {
        DbPuntoCassa.exec(QString("ALTER TABLE %1 RENAME TO Altrove").arg(table));
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Termina
        run();
        EXPECT_EQ(script.pending(), 0) << table;
        if (!script.shown().empty())
            EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! ")) << table;
        DbPuntoCassa.exec(QString("ALTER TABLE Altrove RENAME TO %1").arg(table));
    };
    w.ListaBolle->model().select(1);
    fails("MovimentiBolle", [&] { w.ListaBolle_Click(); });
    EXPECT_TRUE(w.rows.empty());
    fails("ListaBolle", [&] { w.CaricaBolle(); });
}

TEST(GoodsReceipt800Window, CustomerComboListsTheCustomersOnly) {
    Site800 site;
    auto& w = form<OrdiniCarico800x600>();
    ClientiRam().front().Ragione_Sociale = "Corrente";
    w.CaricaClienti();
    const auto entries = [&] {
        QStringList e;
        for (int i = 0; i < w.CmbClienti->count(); ++i) e << w.CmbClienti->itemText(i);
        return e;
    };
    EXPECT_EQ(entries(), QStringList({" ", "Rossi"}));
    RecordClienteRam verdi;
    verdi.CodiceCliente = 12;
    verdi.Ragione_Sociale = "Verdi";
    ClientiRam().insert(ClientiRam().end() - 1, verdi);
    w.CaricaClienti();
    EXPECT_EQ(entries(), QStringList({" ", "Rossi", "Verdi"}));
    ClientiRam() = {RecordClienteRam{}, RecordClienteRam{}};
    w.CaricaClienti();
    EXPECT_EQ(entries(), QStringList({" "}));
}

// The customers still to be read when the combo is filled and their file cannot be read: the
// error box; "Riprova" reads them again, "Termina" leaves the combo with its blank alone.
TEST(GoodsReceipt800Window, CustomerComboThatCannotBeReadAsks) {
    Site800 site;
    auto& w = form<OrdiniCarico800x600>();
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (31, 'Bianchi')");
    DbPuntoCassa.exec("ALTER TABLE Clienti RENAME TO ClientiAltrove");
    deferCustomerLoad();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox")
            .then([](Form&) { DbPuntoCassa.exec("ALTER TABLE ClientiAltrove RENAME TO Clienti"); })
            .click("CmdRiprova");
        w.CaricaClienti();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "));
    }
    ASSERT_EQ(w.CmbClienti->count(), 2);  // the customers as the file holds them
    EXPECT_EQ(w.CmbClienti->itemText(1), "Bianchi");
    DbPuntoCassa.exec("ALTER TABLE Clienti RENAME TO ClientiAltrove");
    deferCustomerLoad();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Termina
        w.CaricaClienti();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w.CmbClienti->count(), 2);  // left as it stood
    DbPuntoCassa.exec("ALTER TABLE ClientiAltrove RENAME TO Clienti");
}

// A history line's supplier: the name of the code its movements carry, empty for a code no
// supplier has, "0" for movements that carry no code or one that is no number.
TEST(GoodsReceipt800History, SupplierCellOfALoad) {
    Site800 site;
    const QDateTime day(QDate(2024, 3, 1), QTime(0, 0));
    for (const QVariant& code : {QVariant(4), QVariant(99), QVariant(), QVariant("x")})
        DbPuntoCassa.exec("INSERT INTO MovimentiCarico (DataCarico, NumDocumento, TipoDocumento, CodBarre, CodFornitore, Quantità) "
                          "VALUES (?, ?, 'DDT', 'A1', ?, 1)",
                          {day, code.isNull() ? QString("none") : code.toString(), code});
    auto& w = form<OrdiniCarico800x600>();
    w.SSTab2->setCurrentIndex(5);
    const ListModel& history = w.ListaStoricoCarico->model();
    ASSERT_EQ(history.count(), 4);
    QMap<QString, QString> supplierOf;
    for (const ListItem& line : history.items()) supplierOf[line.cell(1)] = line.cell(3);
    EXPECT_EQ(supplierOf.value("4"), "L'Orto");
    EXPECT_EQ(supplierOf.value("99"), "");
    EXPECT_EQ(supplierOf.value("none"), "0");
    EXPECT_EQ(supplierOf.value("x"), "0");
}

// "Da Scanner" through the archive window as installed: closed without a picture the frame keeps
// its path; two scans before closing attach the last one, picture and path.
TEST(GoodsReceipt800Window, ScannerButtonThroughTheArchiveWindow) {
    Site800 site;
    platform::FakeScanner scanner;
    site.scanWith(scanner);
    auto& w = form<OrdiniCarico800x600>();
    w.CmdCaricaOrdine_Click();
    w.TxtNomeFile->setText("C:\\Archivio\\Prima.png");
    {
        ModalScript script;
        script.expect("GestioneDocumenti").then([](Form& archive) { archive.Unload(); });
        w.CmdScanner_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w.TxtNomeFile->text(), "C:\\Archivio\\Prima.png");
    EXPECT_TRUE(w.Image2->pixmap().isNull());
    QString second;
    {
        ModalScript script;
        script.expect("GestioneDocumenti").then([&](Form& f) {
            auto& archive = static_cast<GestioneDocumenti&>(f);
            archive.cmdAcquisisci_Click();
            archive.cmdAcquisisci_Click();
            second = archive.TxtNomeFile->text();
            archive.Unload();
        });
        w.CmdScanner_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(second.endsWith("\\ScanDoc2.bmp")) << second.toStdString();
    EXPECT_EQ(w.TxtNomeFile->text(), second);
    EXPECT_FALSE(w.Image2->pixmap().isNull());
    platform::setScanner(nullptr);
}

// The header: the causes in the order of their names before the blank and "Carico", in both
// combos; an invoice's caption with its supplier; a blank supplier lists every item and leaves the
// row frame's caption alone; each new load starts from today, "Carico" and no supplier.
TEST(GoodsReceipt800Window, DocumentHeaderCaptionsAndCauses) {
    Site800 site;
    DbStoricoCassa.exec("INSERT INTO TabCausaliCarico (Descrizione) VALUES ('Reso'), ('Acquisto')");
    auto& w = form<OrdiniCarico800x600>();
    w.CaricaCausaliCarico();
    for (QComboBox* c : {w.CmbCausaleCarico, w.CmdCausaleProdotto}) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        EXPECT_EQ(items, (QStringList{"Acquisto", "Reso", " ", "Carico"})) << c->objectName().toStdString();
    }
    w.CmdCaricaOrdine_Click();
    EXPECT_EQ(w.DataDocumento->date(), QDate(2024, 3, 1));
    EXPECT_EQ(w.CmbCausaleCarico->currentText(), "Carico");
    EXPECT_EQ(w.CboFornitore->currentText(), " ");
    EXPECT_EQ(w.TxtNumDocumento->text(), "");
    w.OptBollaFattura[KindInvoice]->setChecked(true);
    w.OptBollaFattura_Click(KindInvoice);
    EXPECT_EQ(w.LblNumBollaFatt->text(), "Num.Fatt.");
    EXPECT_EQ(w.LblDataBollaFatt->text(), "Data Fatt.");
    w.TxtNumDocumento->setText("123");
    w.DataDocumento->setDate(QDate(2024, 3, 15));
    w.CboFornitore->setCurrentText("L'Orto");
    w.CmdConfermaDoc_Click();
    EXPECT_EQ(w.caption(), "Carico Ordini" + QString(20, ' ') + "Num. Fattura: 123  Del 15/03/2024" + QString(5, ' ') + "Fornitore: L'Orto");
    EXPECT_EQ(w.LblProdotti->text(), "Prodotti di: L'Orto");
    EXPECT_EQ(w.FrSalvaOrdineCarico->title(), " Conferma Carico Prodotto L'Orto");
    EXPECT_TRUE(w.FrBollaFattura->isHidden());
    EXPECT_EQ(w.SSTab2->currentIndex(), 0);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYesKey);  // Carico in Corso!  Vuoi Cancellarlo?
        w.CmdPulisci_Click();
    }

    const QString rowFrame = w.FrSalvaOrdineCarico->title();
    w.CmdCaricaOrdine_Click();
    w.TxtNumDocumento->setText("7");
    w.CmdConfermaDoc_Click();
    EXPECT_EQ(w.caption(), "Carico Ordini" + QString(20, ' ') + "Num. Fattura: 7  Del 01/03/2024");
    EXPECT_EQ(w.LblProdotti->text(), "Prodotti in Lista");
    EXPECT_EQ(w.FrSalvaOrdineCarico->title(), rowFrame);
    EXPECT_GE(w.LstProdotti->model().count(), 1);
}

// The busy notice of the window's opening, and of its save, stands in front of the lists with its
// own ground while the lists are read (a supplier list that cannot be read asks meanwhile).
TEST(GoodsReceipt800Window, BusyNoticeInFrontWithItsOwnGround) {
    Site800 site;
    DbPuntoCassa.exec("ALTER TABLE OrdiniInviati RENAME TO OrdiniInviatiAltrove");
    QString drawn = "not seen";
    {
        ModalScript script;
        script.expect("FrmNewMsgBox")
            .then([&](Form&) {
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    auto* notice = top->objectName() == "OrdiniCarico800x600" ? top->findChild<QWidget*>("CaricamentoInCorso") : nullptr;
                    if (!notice) continue;
                    drawn = QString("shown %1, own ground %2, in front %3")
                                .arg(notice->isVisibleTo(top))
                                .arg(notice->autoFillBackground())
                                .arg(panelInFront(notice));
                }
                DbPuntoCassa.exec("ALTER TABLE OrdiniInviatiAltrove RENAME TO OrdiniInviati");
            })
            .click("CmdRiprova");
        form<OrdiniCarico800x600>();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(drawn.toStdString(), "shown 1, own ground 1, in front 1");

    DbBar.exec("DELETE FROM Magazzino WHERE BarCode = 'P1'");
    auto& w = site.openLoad();
    w.resize(800, 600);
    w.show();
    Site800::enter(w, "P1", "1", "1", "2");
    drawn = "not seen";
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kYesKey);
    script.expect("FrmNewMsgBox")
        .then([&](Form&) {
            drawn = QString("in front: %1 %2").arg(panelInFront(w.CaricamentoInCorso)).arg(panelSeeThrough(w.CaricamentoInCorso));
        })
        .click(kOk);  // Errore. non trovato
    w.CmdCaricaOrdine_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(drawn.toStdString(), "in front: 1 ");
    EXPECT_TRUE(w.CaricamentoInCorso->isHidden());
}
