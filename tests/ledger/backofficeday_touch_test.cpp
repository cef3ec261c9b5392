// The back office's day by touch on the demo station, on each screen and in both languages: the
// item card a new product is created on.
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "ledger.h"
#include "masterdata/suppliers.h"
#include "masterdata/suppliers/supplierwindow.h"
#include "mainwindow/backup.h"
#include "core/base/stationstate.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "reports/stockanalysis/movementanalysis.h"
#include "reports/takings/riepilogoincassi.h"
#include "service/menus/functionsmenu.h"
#include "trade/goodsreceipt/loadstore.h"
#include "trade/goodsreceipt/ordinicarico.h"
#include "trade/goodsreceipt/ordinicarico800.h"
#include "trade/supplierorders/gestioneordini.h"
#include "trade/supplierorders/gestioneordini800.h"
#include "trade/ordersending/stampafornitori.h"
#include "warehouse/supplierorders/supplierorderstore.h"
#include "core/dialogs/keyboard.h"
#include "core/forms/form.h"
#include "core/lists/listsearch.h"
#include "documents/commercial/documenttotals.h"
#include "warehouse/warehouseneighbours.h"
#include "warehouse/stock/stockmaintenance.h"
#include "documents/cashbook/frmprimanota.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/offers/offerwindow.h"
#include "masterdata/pricelistwindow.h"
#include "restaurant/dishes/dishpour.h"
#include "warehouse/stock/magazzino.h"
#include "printing/frmanteprimastampa.h"
#include "cashbookentry.h"
#include "invoiceparty.h"
#include "typeddocumentrow.h"
#include "layoutcheck.h"
#include "masterdata/itemcard.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "sitefiles.h"
#include "touchstation.h"
#include "typeinto.h"
#include "fingerkeys.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTreeWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const char* const kNewBarcode = "2999000000017";

bool stored(const char* barcode) { return DbBar.scalar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = ?", {QString(barcode)}).toInt() > 0; }

// A number box touched and a number typed on the keypad that opens, its keys touched as a finger
// types (the comma its own key), then its "Conferma".
void keypad(TouchScreen& screen, QLineEdit* box, const QString& number) {
    ModalScript script;
    script.expect("frmTastiera").then([&](Form& f) {
        auto& kb = static_cast<frmTastiera&>(f);
        ASSERT_TRUE(screen.tap(kb.ssNumeri[10]));  // Cancella tutto
        for (const QChar k : number) ASSERT_TRUE(k == u',' ? screen.tap(kb.ssVirgola) : tapCaption(screen, &kb, QString(k)));
        ASSERT_TRUE(screen.tap(kb.ssInvio));
    });
    EXPECT_TRUE(screen.tap(box));
    EXPECT_EQ(script.pending(), 0) << box->objectName().toStdString() << ": the keypad";
}

// The item card of a new product, laid out for the screen with every caption in the station's
// language; a product typed on it and left with "Exit" (the question answered to go on) is not
// saved, one typed and confirmed is saved at the price typed.
void newProductByTouch(const char* language) {
    TouchStation station("MAGAZZINO", {}, language);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const bool english = QString(language) == "English";
    const QString card = screen.isLayout800() ? "AggiungiMateriale800x600" : "AggiungiMateriale";

    // A field touched opens the station's keyboard: the text typed on it, then its "Invio".
    const auto typeProduct = [&](Form& f) {
        const std::pair<const char*, QString> fields[] = {
            {"TxtCodiceBarre", kNewBarcode}, {"TxtDescrizione", "Grissini torinesi"}, {"TxtPrezzo1", english ? "2.50" : "2,50"}};
        for (const auto& [name, typed] : fields) {
            EXPECT_TRUE(typeInto(screen, f.control(name), typed)) << name << ": the keyboard";
            EXPECT_EQ(qobject_cast<QLineEdit*>(f.control(name))->text(), typed) << name;
        }
    };
    {
        ModalScript script;
        script.expect(card).then([&](Form& f) {
            EXPECT_EQ(layoutFaults(&f, screen.screenRect()).join("\n").toStdString(), "");
            if (english)
                EXPECT_EQ(untranslatedCaptions(&f, {"TxtProdPrec", "TxtProdAttuale", "TxtProdSucc"}).join("|").toStdString(), "");
            screen.saveScreenshot(QString("item-card-%1").arg(language));
            typeProduct(f);
            auto* exit = qobject_cast<QPushButton*>(f.control("cmdAnnulla"));
            ASSERT_TRUE(screen.tap(drawnKey(f, exit, 7)));
        });
        script.expect("FrmNewMsgBox").click("CmdOk");  // changes not confirmed: go on
        InsModProdotti("", "Magazzino");
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_FALSE(stored(kNewBarcode)) << "\"Exit\" saves nothing";
    EXPECT_LE(cercacampoprodotti(QString(kNewBarcode), 0), 0);
}

// An invoice's print preview, laid out for the screen with its own captions in the station's
// language, its page shown inside the screen; "Esci" closes it.
void invoicePreviewByTouch(const char* language) {
    TouchStation station("MAGAZZINO", {}, language);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const bool english = QString(language) == "English";
    auto& w = form<FrmBollaMag>();
    w.Load();
    w.newDocument(commercial::DocumentKind::Invoice);
    w.CmbClientiFattura->setEditText("Studio Associato Ferri");
    w.txtIndirizzoFattura->setText("Via Saragozza 18");
    w.loadRows({typedDocumentRow("8002345000037", "2", english ? "8.90" : "8,90")});
    w.CalcolaTotali();
    ModalScript script;
    script.expect("FrmAnteprimaStampa").then([&](Form& f) {
        auto& p = static_cast<FrmAnteprimaStampa&>(f);
        EXPECT_EQ(layoutFaults(&p, screen.screenRect()).join("\n").toStdString(), "");
        const QRect page(p.WebBrowser1->mapToGlobal(QPoint(0, 0)), p.WebBrowser1->size());
        EXPECT_TRUE(screen.screenRect().contains(page)) << "the page panel inside the screen";
        ASSERT_FALSE(p.pagina->pixmap().isNull()) << p.pagina->text().toStdString();
        EXPECT_LE(p.pagina->pixmap().width(), p.WebBrowser1->viewport()->width()) << "the page's whole width in the panel";
        // The document's title reads whole in its box: number and date.
        for (QLineEdit* title : {p.TxtTitolo1, p.TxtTitolo2}) {
            p.SSTab2->setCurrentIndex(2);
            QCoreApplication::processEvents();
            const int room = title->contentsRect().width() - 8;
            EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), room)
                << title->objectName().toStdString() << " \"" << title->text().toStdString() << "\" cut";
        }
        if (english) {
            // The column captions and the header's texts are the document's own.
            QStringList data = {"TxtTitolo1", "TxtTitolo2", "TxtNoteStampa", "pagina"};
            for (int i = 0; i < 4; ++i) data << QString("LblCliente%1").arg(i + 1) << QString("Label%1").arg(12 + i);
            for (int k = 0; k < 40; ++k) data << QString("CkCampoStampa(%1)").arg(k);
            for (int i = 0; i < PreviewModel::kTotals; ++i) data << QString("CkStampaTotali(%1)").arg(i);
            EXPECT_EQ(untranslatedCaptions(&p, data).join("|").toStdString(), "");
        }
        screen.saveScreenshot(QString("invoice-preview-%1").arg(language));
        EXPECT_TRUE(screen.tap(drawnKey(p, p.CmdUscita, 2)));
    });
    w.StampaFattura();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(isFormLoaded("FrmAnteprimaStampa"));
    w.Unload();
}


// The back office's function tree, shown at the start beside the main menu, speaks the station's
// language: no node keeps its Italian text in English (the group "Prodotti / Magazzino" and four
// others did).
void functionsMenuInEnglish() {
    TouchStation station("MAGAZZINO", {}, "English");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* menu = &form<FrmMenuFunzioni>();
    menu->Show(vbModeless);
    QStringList italian;
    for (const MenuNode& n : menuNodes()) italian << QString::fromUtf8(n.text);
    QStringList left;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        QString text = item->text(0);
        if (text.startsWith("- ")) text = text.mid(2);
        if (italian.contains(text, Qt::CaseInsensitive)) left << text;
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    for (int i = 0; i < menu->TreeView1->topLevelItemCount(); ++i) walk(menu->TreeView1->topLevelItem(i));
    EXPECT_EQ(left.join('|').toStdString(), "");
    menu->Unload();
}

// The order window's quantity frame, opened for a product picked, and the 800x600 window's
// new-order frame speak the station's language (their captions, the product's stock and the
// 800x600 frame's choices stayed Italian in English).
void orderQuantityFrameInEnglish() {
    TouchStation station("MAGAZZINO", {}, "English");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const auto picked = [](auto& w) {
        ListModel& products = w.ListProdotti->model();
        ASSERT_GT(products.count(), 0);
        products.select(1);
        w.ListProdotti_Click();
        ASSERT_FALSE(w.FrQtaColli->isHidden());
        EXPECT_EQ(untranslatedCaptions(w.FrQtaColli, {"LblDescrizione", "LblDesTipo", "LblTotQtaKg"}).join('|').toStdString(), "");
        EXPECT_TRUE(w.LblDescrizione->text().contains("Stock")) << w.LblDescrizione->text().toStdString();
        EXPECT_EQ(w.FrQtaColli->title(), "Management Data");
        // The order's header frame, as a save of a new order shows it.
        w.FrSalvaOrdine->show();
        EXPECT_EQ(untranslatedCaptions(w.FrSalvaOrdine, {"LblGgInvio", "LblGgConsegna", "TxtNomeOrdine", "CmbFornitore"}).join('|').toStdString(),
                  "");
        w.Unload();
    };
    if (station.screen.isLayout800()) {
        auto& w = form<GestioneOrdini800x600>();
        w.Show();
        // The new-order frame, asking for the order's customer.
        w.CmdNuovoOrdine_Click();
        ASSERT_FALSE(w.FrNuovoOrdine->isHidden());
        EXPECT_EQ(untranslatedCaptions(w.FrNuovoOrdine, {"CmbClientiNuovoOrdine"}).join('|').toStdString(), "");
        EXPECT_FALSE(w.FrNuovoOrdine->title().startsWith("Inserimento")) << w.FrNuovoOrdine->title().toStdString();
        w.CmdEsciNuovo->click();
        w.CmbClienti->setCurrentText("Studio Associato Ferri");
        w.CheckCliente();
        picked(w);
    } else {
        auto& w = form<GestioneOrdini>();
        w.Show();
        w.cmdGenere_Click(3);  // a department's products
        picked(w);
    }
}

// The goods receipt's new-document frame speaks the station's language in both layouts (the
// 800x600 frame's title, kinds, number and date captions stayed Italian in English).
void goodsReceiptDocumentFrameInEnglish() {
    TouchStation station("MAGAZZINO", {}, "English");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const auto frame = [](auto& w) {
        w.Show();
        w.CmdCaricaOrdine_Click();  // a new load: the document frame
        ASSERT_FALSE(w.FrBollaFattura->isHidden());
        EXPECT_EQ(untranslatedCaptions(w.FrBollaFattura, {"CboFornitore", "CmbCausale"}).join('|').toStdString(), "");
        EXPECT_FALSE(w.FrBollaFattura->title().startsWith("Inserimento")) << w.FrBollaFattura->title().toStdString();
        w.Unload();
    };
    if (station.screen.isLayout800()) frame(form<OrdiniCarico800x600>());
    else frame(form<OrdiniCarico>());
}

// The 800x600 totals of the goods receipt and of the supplier order read whole in English:
// "Packages Total:" was cut in the room the Italian "Totale Colli:" has.
void packagesTotalInEnglish() {
    TouchStation station("MAGAZZINO", {}, "English");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    if (!station.screen.isLayout800()) return;  // the 1024x768 windows have their own room
    const auto faultsOf = [&](QWidget* w, const char* control) {
        QStringList out;
        for (const QString& f : layoutFaults(w, station.screen.screenRect()))
            if (f.contains(control)) out << f;
        return out.join('\n').toStdString();
    };
    {
        auto& w = form<OrdiniCarico800x600>();
        w.Show();
        EXPECT_EQ(faultsOf(&w, "LblTotColli"), "");
        w.Unload();
    }
    auto& w = form<GestioneOrdini800x600>();
    w.Show();
    GestioneOrdini800x600::EntryRow row;  // an order row of two packages
    row.barcode = "8001234000035";
    row.description = "Birra in bottiglia 33cl";
    row.packs = 2;
    row.quantity = 12;
    row.unit = "Pz";
    w.rows.push_back(row);
    w.CalcolaTotaleOrdine();
    ASSERT_TRUE(w.LblCaptioColli->isVisible());
    ASSERT_EQ(w.LblCaptioColli->text(), Traduci("Totale Colli:"));
    EXPECT_EQ(faultsOf(&w, "LblCaptioColli"), "");
    w.Unload();
}

// A touch station has no keyboard: the document row's quantity and discount and the product
// search open the station's keyboard when touched, and take what is typed on it.
void documentRowByKeypad() {
    TouchStation station("MAGAZZINO", {}, "Italiano");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    auto& w = form<FrmBollaMag>();
    w.Show();
    w.newDocument(commercial::DocumentKind::Invoice);
    w.SSTab2->setCurrentIndex(6);
    // The stock list's quick search ("Inserisci Ricerca") narrows it key by key from the keyboard.
    {
        QLineEdit* quick = nullptr;
        for (QLineEdit* box : w.SSTab2->currentWidget()->findChildren<QLineEdit*>())
            if (box->objectName() == "TextCerca" && box->isVisible()) quick = box;
        ASSERT_NE(quick, nullptr);
        EXPECT_TRUE(typeInto(screen, quick, "BIRRA")) << "the stock list's quick search: the keyboard";
        const ListModel& shown = w.LstProdotti->model();
        ASSERT_GT(shown.count(), 0);
        for (int i = 1; i <= shown.count(); ++i)
            EXPECT_TRUE(shown.item(i).SubItems(1).contains("Birra", Qt::CaseInsensitive)) << shown.item(i).SubItems(1).toStdString();
        CercaLista(quick->parentWidget()->findChild<QComboBox*>(), quick, w.LstProdotti->model(), 27);  // Escape: the whole list back
    }
    EXPECT_TRUE(typeInto(screen, w.TxtRicerca, "TAGL")) << "the product search: the keyboard";
    ListModel& list = w.LstProdotti->model();
    ASSERT_GT(list.selectedIndex(), 0);
    EXPECT_TRUE(list.item(list.selectedIndex()).SubItems(1).startsWith("Tagliatelle")) << list.item(list.selectedIndex()).SubItems(1).toStdString();
    w.LstProdotti_Click();
    ASSERT_TRUE(w.fraProdotto->isVisible());
    keypad(screen, w.txtQuantita, "3");
    keypad(screen, w.TxtSconto, "10");
    EXPECT_EQ(w.txtQuantita->text(), "3");
    EXPECT_EQ(w.TxtSconto->text(), "10");
    // The row frame stands over the header while it is open: the row is confirmed first.
    ASSERT_TRUE(screen.tap(w.cmdConferma));
    EXPECT_FALSE(w.fraProdotto->isVisible());
    EXPECT_EQ(w.LstProdBollaFat->model().count(), 1);
    // The header is typed on the keyboard too: a new customer's name in the customer box, the
    // address and the notes.
    w.SSTab1->setCurrentIndex(0);
    for (QWidget* field : {static_cast<QWidget*>(w.CmbClientiFattura), static_cast<QWidget*>(w.txtIndirizzoFattura), static_cast<QWidget*>(w.TxtNote)}) {
        EXPECT_TRUE(typeInto(screen, field, "VIA ROMA 1")) << field->objectName().toStdString() << ": the keyboard";
        EXPECT_EQ(controlText(field), "VIA ROMA 1") << field->objectName().toStdString();
    }
    // The additional data's figures on the keypad: the charges, the discount on the total and a
    // due date's amount with the comma, the packages in whole numbers.
    w.CmdMoreInfo_Click();
    ASSERT_TRUE(w.FrDatiAggiuntivi->isVisible());
    for (QLineEdit* amount : {w.TxtSpeseTrasporto, w.TxtSpeseIncasso, w.TxtScontoSulTotale, w.TxtImportoScadenze}) {
        typeByFinger(screen, amount, "2,5", 8);
        EXPECT_EQ(amount->text(), "2,5") << amount->objectName().toStdString();
    }
    typeByFinger(screen, w.TxtNumColli, "3", 1);
    EXPECT_EQ(w.TxtNumColli->text(), "3");
    w.Unload();
}

// The stock window's filters and quick searches, the count's quantity, the price change, the
// quotation row and the dishes' search: each opens the station's keyboard when touched, and what is
// typed on it reaches the field (the quick searches narrow their lists key by key).
void stockFieldsByKeyboard() {
    TouchStation station("MAGAZZINO", {}, "Italiano");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const auto narrowed = [](const ListModel& m, int column, const QString& text) {
        if (m.count() == 0) return false;
        for (int i = 1; i <= m.count(); ++i)
            if (!(column == 0 ? m.item(i).Text : m.item(i).SubItems(column)).contains(text, Qt::CaseInsensitive)) return false;
        return true;
    };
    {
        auto& w = Magazzino::instance();
        w.Show();
        // The stock in hand stands within the list on either screen, as the window was designed.
        {
            QHeaderView* head = w.ListMagazzino->header();
            const int stock = 4;  // "Giac."
            EXPECT_LE(head->sectionViewportPosition(stock) + head->sectionSize(stock), w.ListMagazzino->viewport()->width())
                << "the quantity column off the list";
        }
        const int all = w.ListMagazzino->model().count();
        ASSERT_GT(all, 1);
        EXPECT_TRUE(typeInto(screen, w.TextCerca0, "BIRRA")) << "the quick search: the keyboard";
        EXPECT_TRUE(narrowed(w.ListMagazzino->model(), 2, "BIRRA")) << w.ListMagazzino->model().count() << " of " << all;
        for (QWidget* filter : {static_cast<QWidget*>(w.TxtCodProdFor), static_cast<QWidget*>(w.Descrizione)}) {
            EXPECT_TRUE(typeInto(screen, filter, "8001")) << filter->objectName().toStdString() << ": the keyboard";
        }
        w.CmdInventario_Click();
        ASSERT_TRUE(w.FrInventario->isVisible());
        const int counted = w.LstInvFisico->model().count();
        ASSERT_GT(counted, 1);
        EXPECT_TRUE(typeInto(screen, w.TextCerca1, "BIRRA")) << "the count's quick search: the keyboard";
        EXPECT_TRUE(narrowed(w.LstInvFisico->model(), 1, "BIRRA")) << w.LstInvFisico->model().count() << " of " << counted;
        EXPECT_EQ(w.TextCerca0->text(), "BIRRA") << "the stock list's search is left as it was";
        w.LstInvFisico->model().select(1);
        w.LstInvFisico_Click();
        ASSERT_TRUE(w.FrCambiaGiacenza->isVisible());
        keypad(screen, w.TxtQtaFisica, "12,5");
        EXPECT_EQ(w.TxtQtaFisica->text(), "12,5");
        w.CmdInsLstFisico_Click();
        const QString barcode = w.LstInvFisico->model().item(1).Text;
        EXPECT_EQ(w.LstInvFisico->model().item(1).SubItems(3), "12,5");
        // The whole list back: the count typed on the narrowed list is kept.
        CercaLista(w.CmbCampiRicerca1, w.TextCerca1, w.LstInvFisico->model(), 27);
        ASSERT_EQ(w.LstInvFisico->model().count(), counted);
        QString kept;
        for (const ListItem& row : w.LstInvFisico->model().items())
            if (row.Text == barcode) kept = row.SubItems(3);
        EXPECT_EQ(kept, "12,5") << "the count typed while the list was narrowed";
        w.CmdChiudiInventario_Click();
        // The filters typed above cleared ("Pulisci"), the beer's barcode typed on the keyboard
        // stays in its box when the window comes back in front, and "Cerca" lists the beer alone.
        ASSERT_TRUE(screen.tap(w.CmdClearRicerca));
        EXPECT_TRUE(typeInto(screen, w.TxtCodiceBarre, "8001234000035")) << "the barcode: the keyboard";
        EXPECT_EQ(w.TxtCodiceBarre->text(), "8001234000035");
        ASSERT_TRUE(screen.tap(w.CmdCercaMagazzino));
        EXPECT_EQ(w.ListMagazzino->model().count(), 1);
        EXPECT_TRUE(narrowed(w.ListMagazzino->model(), 2, "Birra")) << "the search by barcode";
        w.CmdUscita_Click();
    }
    {
        auto& w = form<Prodotti>();
        w.Show();
        w.FrInputListini->show();
        EXPECT_TRUE(typeInto(screen, w.TxtValore, "-10")) << "the price change's percentage: the keyboard";
        EXPECT_EQ(w.TxtValore->text(), "-10");
        w.Unload();
    }
    {
        auto& w = form<FrmOfferte>();
        w.Show();
        w.CaricaFrameQuantita(1, true);
        ASSERT_TRUE(w.FrProdotto->isVisible());
        keypad(screen, w.TxtQta, "3");
        EXPECT_EQ(w.TxtQta->text(), "3");
        w.Unload();
    }
    {
        auto& w = form<FrmProdottiInMagazzino>();
        w.Show();
        ASSERT_GT(w.ListProdotti->model().count(), 1);
        EXPECT_TRUE(typeInto(screen, w.TextCerca0, "PIZZA")) << "the dishes' quick search: the keyboard";
        EXPECT_TRUE(narrowed(w.ListProdotti->model(), 1, "PIZZA")) << w.ListProdotti->model().count();
        w.CmdUscita_Click();
    }
}

// ---- The day: supplier, orders sent, goods received, documents, takings, backup ----

using platform::Currency;

const char* const kParmigiano = "8002345000037";  // 4 %, 30 in stock at 5,20
const char* const kBirra = "8001234000035";       // 22 %

double stockOf(const QString& barcode) { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {barcode}).toDouble(); }
Currency costOf(const QString& barcode) {
    return Currency::fromVariant(DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = ?", {barcode}));
}

void tapRow(TouchScreen& screen, ListView* list, int row) {
    const QRect r = list->visualRect(list->QTreeView::model()->index(row - 1, 1));
    screen.tapAt(list->viewport()->mapToGlobal(r.center()));
}


int rowOf(const ListModel& m, const QString& text) {
    for (int i = 1; i <= m.count(); ++i)
        if (m.item(i).Text.trimmed() == text) return i;
    return 0;
}

void theBackOfficeDay(const char* language) {
    TouchStation station("MAGAZZINO", {}, language);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const bool english = QString(language) == "English";
    const bool small = screen.isLayout800();
    Ledger ledger(language, small ? "800x600" : "1024x768", false);
    const QDate today = platform::now().date();
    const auto amount = [&](const char* italian) { return english ? QString(italian).replace(',', '.') : QString(italian); };

    // 1. A supplier created by touch on its card.
    const QString supplierName = "Caseificio Reggiano";
    qint32 supplier = 0;
    {
        auto* w = qobject_cast<frmFornitori*>(openFromMainMenu(screen, "CmdFornitori", "frmFornitori", "day-supplier-register"));
        ASSERT_NE(w, nullptr);
        {
            ModalScript notice;
            notice.expect("frmInfo");  // "Inserire dati fornitore..."
            ASSERT_TRUE(screen.tap(skinKey(*w, 2)));  // Nuovo
            EXPECT_EQ(notice.pending(), 0);
        }
        typeInto(screen, w->TxtDescrizione, supplierName);
        typeInto(screen, w->txtIndirizzo, "Via Emilia 5");
        typeInto(screen, w->txtCitta, "Reggio Emilia");
        screen.saveScreenshot(QString("day-supplier-card-%1").arg(language));
        const QStringList said = answeringBoxes([&] { ASSERT_TRUE(screen.tap(skinKey(*w, 3))); }, {"ok"});  // Salva
        EXPECT_EQ(said.size(), 1) << said.join('|').toStdString();
        ASSERT_TRUE(screen.tap(skinKey(*w, 5)));  // Esci
        EXPECT_EQ(formregistry::find("frmFornitori"), nullptr);
    }
    {
        QSqlQuery q = DbPuntoCassa.query("SELECT Codice, Indirizzo, Citta FROM Fornitori WHERE Descrizione = ?", {supplierName});
        int rows = 0;
        while (q.next()) {
            ++rows;
            supplier = q.value(0).toInt();
            ledger.same("documents", "supplier card stored as typed", q.value(1).toString() + ", " + q.value(2).toString(),
                        "Via Emilia 5, Reggio Emilia");
        }
        ledger.holds("numbering", "supplier code given once", rows == 1 && supplier > 0, QString("%1 rows, code %2").arg(rows).arg(supplier));
        const int ram = CercaCodFornitoreRam(supplier);
        ledger.same("readers", "supplier in memory", ram > 0 ? VettoreFornitori()[size_t(ram)].Descrizione : QString(), supplierName);
    }
    ASSERT_GT(supplier, 0);

    // 2. A new product on the item card by touch, confirmed.
    const QString grissini = "2999000000024";
    {
        const QString card = small ? "AggiungiMateriale800x600" : "AggiungiMateriale";
        ModalScript script;
        script.expect(card).then([&](Form& f) {
            const std::pair<const char*, QString> fields[] = {{"TxtCodiceBarre", grissini}, {"TxtDescrizione", "Grissini torinesi"},
                                                              {"TxtPrezzo1", amount("2,50")}, {"TxtCosto", amount("1,00")}};
            for (const auto& [name, typed] : fields) typeInto(screen, f.control(name), typed);
            auto* department = qobject_cast<QComboBox*>(f.control("CmbReparto"));
            ASSERT_NE(department, nullptr);
            if (department->currentIndex() < 0 || department->currentText().trimmed().isEmpty()) department->setCurrentIndex(department->count() > 1 ? 1 : 0);
            ASSERT_TRUE(screen.tap(drawnKey(f, qobject_cast<QPushButton*>(f.control("cmdConferma")), 6)));
            ASSERT_TRUE(screen.tap(drawnKey(f, qobject_cast<QPushButton*>(f.control("cmdAnnulla")), 7)));
        });
        InsModProdotti("", "Magazzino");
        EXPECT_EQ(script.pending(), 0);
    }
    ledger.same("documents", "new product stored as typed",
                DbBar.scalar("SELECT Descrizione FROM Magazzino WHERE BarCode = ?", {grissini}).toString().trimmed(), "Grissini torinesi");
    ledger.holds("readers", "new product in memory", cercacampoprodotti(grissini, 0) > 0, "not found by its barcode");
    ASSERT_GT(cercacampoprodotti(grissini, 0), 0);

    // 3. Two supplier orders to that supplier, as the order window saves them: the new product,
    //    and the cheese.
    const double stockCheese = stockOf(kParmigiano), stockBeer = stockOf(kBirra), stockGrissini = stockOf(grissini);
    const Currency costCheese = costOf(kParmigiano);
    std::vector<qint32> orders;
    const QByteArray grissiniCode = grissini.toLatin1();
    for (const auto& [barcode, quantity, cost] : {std::tuple{grissiniCode.constData(), 24.0, "0.80"}, std::tuple{kParmigiano, 10.0, "5.40"}}) {
        supplierorders::OrderRow r;
        const int i = cercacampoprodotti(QString(barcode), 0);
        ASSERT_GT(i, 0);
        r.description = ProdottiRam()[i].Descrizione;
        r.barcode = barcode;
        r.quantity = quantity;
        r.netUnitCost = Currency::fromText(cost);
        r.vatRate = QString::number(int(ProdottiRam()[i].AliquotaIva));
        r.supplier = supplierName;
        r.orderSupplierCode = supplier;
        r.state = parolaChiave("In Ordine");
        r.unit = ProdottiRam()[i].UnitaMisura;
        supplierorders::recomputeRow(r);
        std::vector<supplierorders::OrderRow> rows{r};
        supplierorders::OrderHeader h;
        h.name = supplierName;
        h.sendDate = today;
        h.deliveryDate = today.addDays(2);
        h.supplierCode = supplier;
        const auto out = supplierorders::saveOrder(h, rows);
        orders.push_back(out.number);
    }
    ledger.holds("numbering", "supplier orders numbered in turn", orders.size() == 2 && orders[0] > 0 && orders[1] == orders[0] + 1,
                 QString("%1 then %2").arg(orders[0]).arg(orders[1]));

    // 4. Both sent by touch from the purchase-order sending: the supplier touched, its orders
    //    confirmed, "Inoltro".
    {
        auto* w = qobject_cast<StampaFornitori*>(openFromMainMenu(screen, "CmdStampaOrdini", "StampaFornitori", "day-order-sending"));
        ASSERT_NE(w, nullptr);
        int row = 0;
        for (int i = 1; i <= w->ListFornitori->model().count(); ++i)
            if (w->ListFornitori->model().item(i).Text.trimmed() == QString::number(supplier)) row = i;
        ASSERT_GT(row, 0);
        tapRow(screen, w->ListFornitori, row);
        ASSERT_TRUE(w->FrDataConsegnaFornitore->isVisible());
        EXPECT_EQ(w->ListClientiDataConsegna->model().count(), 2);
        ASSERT_TRUE(screen.tap(w->CmdConfermaQta));
        EXPECT_EQ(w->ListOrdine->model().count(), 2);
        screen.saveScreenshot(QString("day-order-sent-%1").arg(language));
        const QStringList said = answeringBoxes([&] { ASSERT_TRUE(screen.tap(skinKey(*w, 6))); }, {"yes", "ok"});  // Inoltro
        EXPECT_EQ(said.value(1), Traduci("Ordine Archiviato Correttamente!")) << said.join('|').toStdString();
        ASSERT_TRUE(screen.tap(skinKey(*w, 5)));  // Esci
    }
    {
        QSqlQuery q = DbPuntoCassa.query("SELECT Stato, NumOrdineFornitore FROM OrdiniInviati WHERE CodFornitore = ?", {supplier});
        QStringList states;
        QSet<qint32> sent;
        while (q.next()) {
            states << q.value(0).toString();
            sent.insert(q.value(1).toInt());
        }
        ledger.same("documents", "both orders' rows sent", states.join('|'), parolaChiave("Inviato") + "|" + parolaChiave("Inviato"));
        ledger.holds("numbering", "one purchase-order number for the sending", sent.size() == 1 && !sent.contains(0),
                     QStringList(QStringList() << QString::number(sent.size())).join(' '));
    }

    // 5. The goods received against the order: the supplier's open rows loaded into the load,
    //    saved once; stock and average cost move once.
    {
        // Both layouts' windows load and save alike; the 1024x768 one scans no document first, the
        // 800x600 one saves with the key that started the load.
        const auto receive = [&](auto& w) {
            constexpr bool large = std::is_same_v<std::decay_t<decltype(w)>, OrdiniCarico>;
            w.Show();
            if constexpr (large) w.CkScanDocument->setChecked(false);
            w.OptBollaFattura[goodsreceipt::KindInvoice]->setChecked(true);
            w.OptBollaFattura_Click(goodsreceipt::KindInvoice);
            w.CmdCaricaOrdine_Click();
            w.CboFornitore->setCurrentText(supplierName);
            w.TxtNumDocumento->setText("F-31");
            w.CmdConfermaDoc_Click();
            if constexpr (large) w.CaricaOrdiniFornitore(true);
            else w.CaricaListaFornitori(true);
            const int row = rowOf(w.ListFornitori->model(), QString::number(supplier));
            ASSERT_GT(row, 0);
            w.ListFornitori->model().select(row);
            w.ListFornitori_Click();
            ledger.same("documents", "receipt rows from the order", QString::number(w.rows.size()), "2");
            EXPECT_EQ(layoutFaults(&w, screen.screenRect()).join("\n").toStdString(), "");
            if (english && !large) {
                QStringList tabs;
                for (int t = 0; t < w.SSTab2->count(); ++t) tabs << w.SSTab2->tabText(t);
                EXPECT_EQ(tabs.join('|').toStdString(),
                          "Products|Customer Orders|Supplier Orders|Quotations|Delivery Note|Invoice and DDT Load History");
            }
            screen.saveScreenshot(QString("day-goods-receipt-%1").arg(language));
            const auto save = [&] {
                const QStringList said = answeringBoxes(
                    [&] {
                        if constexpr (large) w.CmdSalva_Click();
                        else w.CmdCaricaOrdine_Click();  // Salva Carico
                    },
                    {"yes", "ok"});
                EXPECT_TRUE(w.rows.empty()) << said.join('|').toStdString();
            };
            // The cheese comes in part: 6 of the 10 ordered.
            QString orderedRate;
            for (goodsreceipt::LoadRow& r : w.rows)
                if (r.barcode == kParmigiano) {
                    orderedRate = r.vatRate;
                    r.quantity = 6;
                    goodsreceipt::computeAmounts(r);
                }
            save();
            // The order again: the cheese's rest, 4, and nothing of the grissini received in full.
            const auto reopen = [&] {
                w.CmdCaricaOrdine_Click();
                w.CboFornitore->setCurrentText(supplierName);
                w.TxtNumDocumento->setText("F-32");
                w.CmdConfermaDoc_Click();
                if constexpr (large) w.CaricaOrdiniFornitore(true);
                else w.CaricaListaFornitori(true);
                w.ListFornitori->model().select(rowOf(w.ListFornitori->model(), QString::number(supplier)));
                w.ListFornitori_Click();
            };
            reopen();
            QStringList rest;
            for (const goodsreceipt::LoadRow& r : w.rows) rest << r.barcode + " x " + QString::number(r.quantity);
            ledger.same("stock", "a supplier order received in part loads its rest", rest.join(' '), QString(kParmigiano) + " x 4");
            ledger.holds("stock", "the rest keeps its order row", w.rows.size() == 1 && w.rows[0].orderRowId > 0, rest.join(' '));
            if (w.rows.size() == 1) {
                // The rest comes in at the order's rate, its gross its own (the whole row's gross
                // beside the rest's net read as a rate of 175 %), cut to the cent as the list, the
                // supplier document and the movement analysis read a row typed in.
                const goodsreceipt::LoadRow& r = w.rows[0];
                ledger.same("documents", "the rest at the order's VAT rate", r.vatRate, orderedRate);
                ledger.same("documents", "the rest's gross", "loaded", cutToCents(r.grossTotal), "its net at the rate",
                            cutToCents(r.netTotal * (readRegionalNumber(orderedRate) / 100 + 1)));
            }
            save();
            // Received to the end: the supplier has no row open any more.
            reopen();
            ledger.same("stock", "order rows received once", QString::number(w.rows.size()), "0");
            ledger.same("stock", "order received to the end is done",
                        DbPuntoCassa.scalar("SELECT COUNT(*) FROM OrdiniInviati WHERE CodFornitore = ? AND Stato = 'Evaso'", {supplier}).toString(),
                        "2");
            w.Unload();
        };
        if (small) receive(form<OrdiniCarico800x600>());
        else receive(form<OrdiniCarico>());
    }
    ledger.same("stock", "cheese received once", QString::number(stockOf(kParmigiano) - stockCheese), "10");
    ledger.same("stock", "new product received once", QString::number(stockOf(grissini) - stockGrissini), "24");
    ledger.same("stock", "new product's cost the received one", "stored", costOf(grissini), "received",
                stockGrissini > 0 ? costOf(grissini) : Currency::fromText("0.80"));
    // The 1024x768 receipt weighs the cost: (30 x 5,20 + 10 x 5,40) / 40 = 5,25; the 800x600 one
    // replaces a cost the received price differs from: 5,40.
    if (small)
        ledger.same("stock", "cheese cost the received one", "stored", costOf(kParmigiano), "received", Currency::fromText("5.40"));
    else
        ledger.same("stock", "cheese average cost", "stored", costOf(kParmigiano), "weighted",
                    (costCheese * std::int64_t(stockCheese) + Currency::fromText("5.40") * std::int64_t(10)) / std::int64_t(stockCheese + 10));
    ledger.same("readers", "cheese in memory", QString::number(ProdottiRam()[cercacampoprodotti(QString(kParmigiano), 0)].Quantita),
                QString::number(stockOf(kParmigiano)));
    ledger.same("documents", "receipt movements",
                DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE NumDocumento LIKE 'F-31%'").toString(), "2");
    ledger.same("documents", "the rest's movement under its order row",
                DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE NumDocumento LIKE 'F-32%' AND IdOrdine > 0").toString(), "1");
    // The stock window and the analysis read what the receipt wrote: the cheese's stock at its
    // average cost, and the day's purchases of the order at the costs received (10 x 5,40 and
    // 24 x 0,80).
    {
        Magazzino& stock = Magazzino::instance();
        // By its barcode, which the demo's articles also keep as their material code.
        stock.TxtCodiceBarre->setText(QString(kParmigiano));
        stock.CmdCercaMagazzino_Click();
        ledger.same("readers", "stock list: the cheese once", QString::number(stock.ListMagazzino->model().count()), "1");
        ledger.same("readers", "stock value of the cheese", "stock list", amountFromText(stock.lblTotCosto->text()), "received",
                    costOf(kParmigiano) * stockOf(kParmigiano));
        stock.Unload();
        BoundConditions received;
        received.addPrefix("NumDocumento", "F-3");
        const IncomingLoad in = loadIncoming(DayRange{today, today}, received, ProductFilter(), MovementWords::current(), "AnalisiDiCarico");
        ledger.same("readers", "stock analysis: the order's purchases", "analysis", in.totals.purchases.value, "received",
                    Currency::fromText("73.20"));
        ListModel incoming, outgoing;
        incoming.setItems(in.rows);
        const qint32 warehouse = ProdottiRam()[cercacampoprodotti(QString(kParmigiano), 0)].IdMagazzino;
        QString bought = "none";
        for (const ListItem& row : productSums(incoming, outgoing, warehouse, QString()))
            if (row.SubItems(7) == kParmigiano) bought = row.SubItems(1) + " for " + money(amountFromText(row.SubItems(2)));
        ledger.same("readers", "stock analysis per product: the cheese bought", bought, "10 for 54.00");
    }

    // 6. The documents of the day, as the document window saves them: an invoice paid by bank
    //    transfer; a delivery note at two VAT rates and a second one; the first note invoiced; a
    //    credit note for one piece of cheese returned. Then the cash book's own income and expense
    //    and an inventory count one bottle short. The takings summary, the sales analysis and the
    //    cash book read what they took.
    const QString year = QString("/%1").arg(today.year() % 100, 2, 10, QChar('0'));
    const double beerBefore = stockOf(kBirra), cheeseBefore = stockOf(kParmigiano);
    QString bankInvoice, noteInvoice, creditNote, firstNote, secondNote;
    {
        auto& w = form<FrmBollaMag>();
        w.Load();
        const auto saveInvoice = [&] { answeringBoxes([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"}); };
        const auto saveNote = [&] { answeringBoxes([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"}); };
        const auto totalOf = [&](const char* table, const char* column, const char* key, const QString& number) {
            return Currency::fromVariant(
                DbPuntoCassa.scalar(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, key), {number}));
        };

        // An invoice of 29,80 paid by bank transfer, its due date in a month.
        w.newDocument(commercial::DocumentKind::Invoice);
        enterInvoiceParty(w);
        w.loadRows({typedDocumentRow(kParmigiano, "2", english ? "8.90" : "8,90"), typedDocumentRow(kBirra, "3", english ? "4.00" : "4,00")});
        w.cmbModPag->setCurrentIndex(w.cmbModPag->findText("Bonifico bancario"));
        ledger.same("documents", "bank transfer chosen", w.cmbModPag->currentText(), "Bonifico bancario");
        w.DataDalRecRep->setDate(today.addMonths(1));
        w.TxtImportoScadenze->setText(amount("29,80"));
        w.CmdAggiungiData_Click();
        const commercial::DocumentTotals shown = commercial::CalcolaTotali(w.document());
        bankInvoice = w.TxtProgFattura->text();
        saveInvoice();
        ledger.same("numbering", "first invoice of the year", bankInvoice, "1" + year);
        QSqlQuery h = DbPuntoCassa.query("SELECT TotaleFattura, TotaleImponibile, TotaleIva FROM ListaFatture WHERE Num_Fattura = ?", {bankInvoice});
        ledger.holds("documents", "invoice stored", h.next(), bankInvoice);
        ledger.same("documents", "invoice total shown = stored", "shown", shown.total, "stored", Currency::fromVariant(h.value(0)));
        ledger.same("documents", "invoice taxable + VAT = total", "taxable + VAT",
                    Currency::fromVariant(h.value(1)) + Currency::fromVariant(h.value(2)), "total", Currency::fromVariant(h.value(0)));
        h.finish();
        w.openSavedDocument(commercial::DocumentKind::Invoice, bankInvoice);
        ledger.same("documents", "invoice reopened = shown", "reopened", commercial::CalcolaTotali(w.document()).total, "shown", shown.total);
        ledger.same("documents", "invoice reopened with its rows' producer codes",
                    w.document().rows.empty() ? QString() : w.document().rows[0].producerCode,
                    ProdottiRam()[cercacampoprodotti(QString(kParmigiano), 0)].CodProdottoFornitore);

        // A delivery note at 22 % and 4 %: 12 x 4,00 + 1 x 8,90 = 56,90, its VAT summary a line a
        // rate; a second one of 6 x 4,00.
        w.newDocument(commercial::DocumentKind::DeliveryNote);
        enterDeliveryNoteParty(w);
        w.loadRows({typedDocumentRow(kBirra, "12", english ? "4.00" : "4,00"), typedDocumentRow(kParmigiano, "1", english ? "8.90" : "8,90")});
        const commercial::DocumentTotals note = commercial::CalcolaTotali(w.document());
        ledger.same("documents", "note rows add up", "total", note.total, "rows", Currency::fromText("56.90"));
        Currency taxable, vat;
        int rates = 0;
        for (const auto& l : note.summary)
            if (l.taxable != Currency()) {
                ++rates;
                taxable += l.taxable;
                vat += l.vat;
            }
        ledger.same("documents", "note's VAT summary a line a rate", QString::number(rates), "2");
        {
            // Both rates read in the window's summary without scrolling it, on either screen.
            w.Show();
            w.CalcolaTotali();
            QStringList hidden;
            const ListModel& lines = w.LstTabIva->model();
            QStringList taxed;
            for (const auto& l : note.summary)
                if (l.taxable != Currency()) taxed << QString::number(l.rate) + "%";
            for (int i = 1; i <= lines.count(); ++i) {
                if (!taxed.contains(lines.item(i).Text)) continue;
                const QRect r = w.LstTabIva->visualRect(w.LstTabIva->QTreeView::model()->index(i - 1, 0));
                if (!w.LstTabIva->viewport()->rect().contains(r)) hidden << lines.item(i).Text;
            }
            ledger.same("documents", "note's VAT summary in sight", hidden.join(' '), "");
        }
        // Each line the rate of its taxable, cut to the cent; the lines' taxable the note's.
        ledger.same("documents", "note's VAT summary = its taxable", "lines' taxable", taxable, "note's taxable", note.taxable);
        {
            QStringList off;
            for (const auto& l : note.summary)
                if (l.vat != cutToCents(l.taxable * (l.rate / 100.0))) off << QString::number(l.rate);
            ledger.same("documents", "note's VAT summary: each rate of its taxable", off.join(' '), "");
        }
        firstNote = w.txtProgBolla->text();
        saveNote();
        ledger.same("documents", "note stored at its total", "stored", totalOf("ListaBolle", "TotaleBolla", "Num_Bolla", firstNote), "shown",
                    note.total);
        ledger.same("documents", "note stored under the causal chosen",
                    DbPuntoCassa.scalar("SELECT Causale FROM ListaBolle WHERE Num_Bolla = ?", {firstNote}).toString(), "Vendita");
        w.newDocument(commercial::DocumentKind::DeliveryNote);
        enterDeliveryNoteParty(w);
        w.loadRows({typedDocumentRow(kBirra, "6", english ? "4.00" : "4,00")});
        secondNote = w.txtProgBolla->text();
        saveNote();
        ledger.same("numbering", "delivery notes numbered in turn", firstNote + " " + secondNote, "1" + year + " 2" + year);

        // The first note invoiced: its rows on the invoice, the note marked with the invoice.
        w.openSavedDocument(commercial::DocumentKind::DeliveryNote, firstNote);
        const std::vector<commercial::DocumentRow> rows = w.document().rows;
        w.newDocument(commercial::DocumentKind::Invoice);
        enterInvoiceParty(w);
        w.loadRows(rows);
        w.txtProgBolla->setText(firstNote);
        w.TxtBollaDaFatturare->setText("Si");
        noteInvoice = w.TxtProgFattura->text();
        saveInvoice();
        ledger.same("numbering", "invoice of the note numbered next", noteInvoice, "2" + year);
        ledger.same("documents", "note marked with its invoice",
                    DbPuntoCassa.scalar("SELECT NumFattura FROM ListaBolle WHERE Num_Bolla = ?", {firstNote}).toString(), noteInvoice);
        ledger.same("documents", "invoice of the note = the note", "invoice", totalOf("ListaFatture", "TotaleFattura", "Num_Fattura", noteInvoice),
                    "note", note.total);
        // Each row of the note and of its invoice, reopened, multiplies as shown: quantity x unit
        // less the discount is the amount beside it, for the net and the gross unit.
        const auto unmultiplied = [&] {
            QStringList off;
            const ListModel& list = w.LstProdBollaFat->model();
            for (int i = 1; i <= list.count(); ++i) {
                const ListItem& r = list.item(i);
                const double q = readRegionalNumber(r.SubItems(3)), kept = 1 - readRegionalNumber(r.SubItems(6)) / 100;
                for (const auto& [unit, amount] : {std::pair{4, 7}, std::pair{5, 9}})
                    if (std::llround(readRegionalNumber(r.SubItems(unit)) * q * kept * 100) != amountFromText(r.SubItems(amount)).raw() / 100)
                        off << r.SubItems(3) + " x " + r.SubItems(unit) + " = " + r.SubItems(amount);
            }
            return off.join(", ");
        };
        for (const auto& [kind, number] : {std::pair{commercial::DocumentKind::DeliveryNote, firstNote},
                                           std::pair{commercial::DocumentKind::Invoice, noteInvoice}}) {
            w.openSavedDocument(kind, number);
            ledger.same("documents", "reopened rows multiply to their amounts", unmultiplied(), "");
        }

        // One piece of cheese returned: a credit note of 8,90.
        w.newDocument(commercial::DocumentKind::CreditNote);
        enterInvoiceParty(w);
        w.loadRows({typedDocumentRow(kParmigiano, "1", english ? "8.90" : "8,90")});
        // Refunded by bank transfer in a week: its due date is money going out.
        w.DataDalRecRep->setDate(today.addDays(7));
        w.TxtImportoScadenze->setText(amount("8,90"));
        w.CmdAggiungiData_Click();
        creditNote = w.TxtProgFattura->text();
        const QStringList said = answeringBoxes([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
        ledger.same("numbering", "credit note numbered after the invoices", creditNote, "3" + year);
        ledger.same("documents", "credit note asked as an invoice is", said.join('|'),
                    Traduci("Sei Sicuro di voler salvare la Fattura?") + '|' + Traduci("Dati Cliente Inseriti Correttamente") + '|' +
                        Traduci("Fattura Salvata.  Vuoi stamparne una copia?"));
        ledger.same("documents", "credit note's goods back under their own state",
                    DbPuntoCassa.scalar("SELECT Stato FROM MovimentiScarico WHERE NumDocumento = ? AND Causale = ?", {creditNote, "Nota di credito"})
                        .toString(),
                    "Rientro con Nota di credito");
        ledger.same("documents", "credit note stored under its keyword",
                    DbPuntoCassa.scalar("SELECT TipoFat FROM ListaFatture WHERE Num_Fattura = ?", {creditNote}).toString(), "Nota di credito");
        ledger.same("documents", "credit note's refund in the cash book goes out", "out",
                    Currency::fromVariant(DbPuntoCassa.scalar("SELECT Uscite FROM PrimaNota WHERE DocRiferimento = ?", {creditNote})), "refund",
                    Currency::fromText("8.90"));
        w.Unload();
    }
    // Beer: 3 invoiced, 12 and 6 delivered, nothing more when the note is invoiced; cheese: 2
    // invoiced, 1 delivered, 1 back.
    ledger.same("stock", "beer out by the documents", QString::number(beerBefore - stockOf(kBirra)), "21");
    ledger.same("stock", "cheese out by the documents", QString::number(cheeseBefore - stockOf(kParmigiano)), "2");

    // The cash book: what came in and went out beside the invoice's due date.
    {
        auto& book = form<frmPrimaNota>();
        book.Load();
        const QString causal = book.CmbCausale->count() > 1 ? book.CmbCausale->itemText(1) : QString();
        enterCashBookLine(book, today, amount("150,00"), "0", "Versamento soci", causal);
        ledger.same("documents", "cash book: the income under its causal",
                    DbPuntoCassa.scalar("SELECT Causale FROM PrimaNota WHERE Note = 'Versamento soci'").toString(), causal);
        // "Nuovo" shows the last entry's causal; the expense then chooses its own.
        book.CmdAggiungi_Click();
        ledger.same("documents", "cash book: a new entry shows the last entry's causal", book.CmbCausale->currentText(), causal);
        book.cmdAnnulla_Click();
        const QString expense = book.CmbCausale->count() > 2 ? book.CmbCausale->itemText(2) : QString();
        enterCashBookLine(book, today, "0", amount("42,35"), "Bolletta luce", expense);
        ledger.same("documents", "cash book: the expense under its own causal",
                    DbPuntoCassa.scalar("SELECT Causale FROM PrimaNota WHERE Note = 'Bolletta luce'").toString(), expense);
        ledger.holds("documents", "cash book: two causals to choose from", !expense.isEmpty() && expense != causal, causal + "|" + expense);
        book.MaskDal->setDate(today.addDays(-1));
        book.VisualizzaLista(false);  // the book from the day before on, paid or not
        const ListModel& m = book.ListaPrimaNota->model();
        int due = 0;
        for (int i = 1; i <= m.count(); ++i)
            if (m.item(i).SubItems(4) == bankInvoice) ++due;
        ledger.same("readers", "cash book: the bank-transfer invoice's due date", QString::number(due), "1");
        // In: the income and the invoice's due date; out: the expense and the credit note's refund.
        ledger.same("readers", "cash book: in", "listed", moneyIn(book.txtEntrate->text()), "entered", Currency::fromText("179.80"));
        ledger.same("readers", "cash book: out", "listed", moneyIn(book.txtUscite->text()), "entered", Currency::fromText("51.25"));
        ledger.same("readers", "cash book: balance", "listed", moneyIn(book.TxtTotale->text()), "in - out", Currency::fromText("128.55"));
        book.Unload();
    }

    // The inventory count: one bottle of beer fewer than the books say.
    {
        const double held = ProdottiRam()[cercacampoprodotti(QString(kBirra), 0)].Quantita;
        const std::optional<StockProductView> item = warehouseNeighbours().productAt(cercacampoprodotti(QString(kBirra), 0));
        ASSERT_TRUE(item.has_value());
        writeCountHeader(today, QTime(18, 0));
        ledger.holds("stock", "count saved", saveCountedItem(*item, held - 1, today, QTime(18, 0)), "no difference stored");
        CaricaMagazzinoRAM();
        ledger.same("stock", "count brings the stock to what was counted", QString::number(stockOf(kBirra)), QString::number(held - 1));
        // The stock analysis per product: the incoming movements of beer as the list holds them,
        // the count's requisition among them.
        {
            ListModel incoming, outgoing;
            incoming.setItems(loadIncoming(DayRange{today, today}, BoundConditions(), ProductFilter(), MovementWords::current(), "AnalisiDiCarico").rows);
            const QString beer = ProdottiRam()[cercacampoprodotti(QString(kBirra), 0)].Descrizione;
            double listed = 0;
            bool requisition = false;
            for (const ListItem& row : incoming.items())
                if (row.SubItems(4).trimmed().compare(beer.trimmed(), Qt::CaseInsensitive) == 0) {
                    listed += readRegionalNumber(row.SubItems(5));
                    requisition = requisition || row.SubItems(2) == parolaChiave("Requisizione");
                }
            ledger.holds("readers", "stock analysis: the count's requisition is listed", requisition, "no requisition of beer listed");
            const qint32 warehouse = ProdottiRam()[cercacampoprodotti(QString(kBirra), 0)].IdMagazzino;
            QString bought = "none";
            for (const ListItem& row : productSums(incoming, outgoing, warehouse, QString()))
                if (row.SubItems(7) == kBirra) bought = row.SubItems(1);
            ledger.same("readers", "stock analysis per product: beer's incoming rows as listed", bought, regionalNumberText(listed));
        }
        ledger.same("stock", "count's movement on record once",
                    DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE NumDocumento = ? AND CodBarre = ?",
                                        {countDocumentNumber(today), QString(kBirra)})
                        .toString(),
                    "1");
    }

    // The takings and the sales analysis of the day: invoices 29,80 + 56,90 less the credit note's
    // 8,90; the second note delivered, not invoiced, valued at its 24,00; the bank transfer under
    // its form.
    {
        auto& t = form<RiepilogoIncassi>();
        t.Load();
        t.MaskDal->setDate(today);
        t.MaskAl->setDate(today);
        t.CmdCerca_Click();
        ledger.same("readers", "takings: invoices less the credit note", "takings", t.totals.invoiceTotal, "issued", Currency::fromText("77.80"));
        ledger.same("readers", "takings: notes not invoiced", "takings", t.totals.ddtTotal, "issued", Currency::fromText("24"));
        ledger.same("readers", "takings: period", "takings", t.totals.period, "invoiced", Currency::fromText("77.80"));
        ledger.same("readers", "takings: the credit note is no invoice", QString::number(t.totals.invoices), "2");
        Currency byKind, transfer;
        for (const TakingsTotals::PaymentRow& r : t.totals.paymentRows) {
            byKind += r.amount;
            if (r.name.compare(Traduci("Bonifico"), Qt::CaseInsensitive) == 0) transfer = r.amount;  // the station's word
        }
        ledger.same("readers", "takings: the bank transfer under its form", "takings", transfer, "invoiced", Currency::fromText("29.80"));
        QStringList kinds;
        for (const TakingsTotals::PaymentRow& r : t.totals.paymentRows) kinds << r.name + "=" + money(r.amount);
        for (const TakingsTotals::PaymentRow& r : t.totals.documentPayments) kinds << "doc:" + r.name + "=" + money(r.amount);
        ledger.holds("readers", "takings: payment kinds = period", byKind == t.totals.period, kinds.join(' '));
        const MovementListLoad sold = loadOutgoingMovements(DayRange{today, today}, BoundConditions(), ProductFilter(), "AnalisiDiScarico");
        ledger.same("readers", "sales analysis = takings' sales", "analysis", sold.totals.sale, "takings", t.totals.sales);
        // 29,80 + 56,90 + 24,00 - 8,90: what left by the documents, less what came back.
        ledger.same("readers", "sales analysis = documents", "analysis", sold.totals.sale, "documents", Currency::fromText("101.80"));
        t.Unload();
    }

    // 7. A backup, then a restore into an empty folder: every file back, byte for byte.
    StationState& state = ::station();
    const QString live = platform::localPath(state.databaseRoot);
    QDir().mkpath(station.home + "/Drives/f");
    QString unit = "f:";
    answeringBoxes([&] { CopiaDiBackUp(false, unit); }, {});
    ASSERT_EQ(unit, "f:");
    const QStringList before = siteFiles(live);
    std::map<QString, QByteArray> bytes;
    closeDatabaseSet();
    std::map<QString, QStringList> tables;
    for (const QString& f : before) {
        bytes[f] = bytesOf(live + '/' + f);
        if (f.endsWith(".sqlite")) tables[f] = tablesOf(live + '/' + f);
    }
    QTemporaryDir empty;
    const QString root = empty.path() + "/site";
    QDir().mkpath(root);
    const QString savedRoot = state.databaseRoot;
    state.databaseRoot = root;
    state.UnitaBackup = "f:";
    QStringList said = answeringBoxes([&] { EXPECT_TRUE(RecoveryDb()); }, {"ok"});
    // Every file back under its own name; the settings and other files byte for byte, the
    // databases (copied through SQLite's own backup while open) table by table, row by row. The
    // error log goes on being written after the copy.
    QStringList missing, changed;
    for (const QString& f : before) {
        if (!QFile::exists(root + '/' + f)) missing << f;
        else if (f.endsWith(".sqlite") ? tablesOf(root + '/' + f) != tables[f] : f != "DataBase/Errori.ini" && bytesOf(root + '/' + f) != bytes[f])
            changed << f;
    }
    // What the backup holds comes back byte for byte.
    QStringList unlike;
    const QString copy = platform::localPath("f:\\VexanoBck");
    ledger.holds("integrity", "the backup holds the site", siteFiles(copy).size() >= before.size(), QString::number(siteFiles(copy).size()));
    // The station's locks stay behind, and the copy holds no file the site had not.
    QStringList locks, foreign;
    for (QDirIterator it(copy, {"*.lock"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) locks << it.next();
    // Its one file of its own: the year's journal the site has not yet, DbStorico under that name,
    // which the restore leaves out.
    const QString standIn = QString("Dati/DbStorico%1.sqlite").arg(platform::now().date().year());
    const bool madeStandIn = !before.contains(standIn) && siteFiles(copy).contains(standIn);
    ledger.holds("integrity", "the year's journal the site has not is DbStorico under its name",
                 !madeStandIn || bytesOf(copy + '/' + standIn) == bytesOf(copy + "/Dati/DbStorico.sqlite"), standIn);
    for (const QString& f : siteFiles(copy))
        if (!before.contains(f) && !(madeStandIn && f == standIn)) foreign << f;
    ledger.same("integrity", "the backup copies no lock", locks.join(' '), "");
    ledger.same("integrity", "the backup adds no file of its own", foreign.join(' '), "");
    ledger.holds("integrity", "the journal's stand-in is not restored", !madeStandIn || !QFile::exists(root + '/' + standIn), standIn);
    for (const QString& f : siteFiles(copy))
        if (!(madeStandIn && f == standIn) && bytesOf(root + '/' + f) != bytesOf(copy + '/' + f)) unlike << f;
    ledger.same("integrity", "restored as backed up, byte for byte", unlike.join(' '), "");
    ledger.same("integrity", "restore gives back every file", missing.join(' '), "");
    ledger.same("integrity", "restored files byte for byte", changed.join(' '), "");
    state.databaseRoot = savedRoot;
    ledger.close();
}
}  // namespace

TEST(BackOfficeDayByTouch, TheDay) { theBackOfficeDay("Italiano"); }
TEST(BackOfficeDayByTouch, TheDayInEnglish) { theBackOfficeDay("English"); }
TEST(BackOfficeDayByTouch, InvoicePreview) { invoicePreviewByTouch("Italiano"); }
TEST(BackOfficeDayByTouch, InvoicePreviewInEnglish) { invoicePreviewByTouch("English"); }
TEST(BackOfficeDayByTouch, NewProductOnTheItemCard) { newProductByTouch("Italiano"); }
TEST(BackOfficeDayByTouch, NewProductOnTheItemCardInEnglish) { newProductByTouch("English"); }
TEST(BackOfficeDayByTouch, FunctionsMenuInEnglish) { functionsMenuInEnglish(); }
TEST(BackOfficeDayByTouch, OrderQuantityFrameInEnglish) { orderQuantityFrameInEnglish(); }
TEST(BackOfficeDayByTouch, GoodsReceiptDocumentFrameInEnglish) { goodsReceiptDocumentFrameInEnglish(); }
TEST(BackOfficeDayByTouch, PackagesTotalInEnglish) { packagesTotalInEnglish(); }
TEST(BackOfficeDayByTouch, DocumentRowByKeypad) { documentRowByKeypad(); }
TEST(BackOfficeDayByTouch, StockFieldsByKeyboard) { stockFieldsByKeyboard(); }
