#include "cashdesk/base/barcodeinput.h"
#include "cashdesk/base/cashdeskroles.h"
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/labelautomation.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/sale/receiptwording.h"
#include "cashdesk/sale/saleclosing.h"
#include "core/base/inifiles.h"
#include "core/settings/stationsettings.h"
#include "hotel/rooms.h"
#include "platform/clock.h"
#include "cashdesk/takings/operators.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "masterdata/pricelists.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/passwords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/skinelements.h"
#include "core/dialogs/keyboard.h"
#include "core/settings/interfacesettings.h"
#include "fiscal/fiscaldriver.h"
#include "fiscal/fiscalsettings.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "designerprocess.h"
#include "modalscript.h"
#include "platform/videocapture.h"
#include "tests/hotel/hotelsite.h"
#include "tests/hotel/storedbooking.h"
#include "hotel/booking/checkin.h"
#include "hotel/dailycharge.h"
#include "hotel/rooms.h"
#include "platform/clock.h"
#include "uifixture.h"
#include <QMouseEvent>
#include "tillfixture.h"

#include "platform/com/localserver.h"
#include "platform/labelengine/standinlabelengine.h"
#include "platform/paths.h"
#include "platform/registrystore.h"

#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <sys/stat.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "core/startup/translationfile.h"
#include <gtest/gtest.h>

using namespace receipt;

namespace tilltools {

class FiscalRecorder : public FiscalDriver {
public:
    FiscalResult perform(const FiscalCall& c) override {
        calls.append(c);
        return FiscalResult::Ok;
    }
    QStringList lines() const {
        QStringList out;
        for (const FiscalCall& c : calls)
            if (c.op == FiscalOp::StampaRigaNF) out << c.arg(0);
        return out;
    }
    QList<FiscalCall> calls;
};

// A till whose total key is only counted.
class CountingTill : public PrincipaleCassa {
public:
    int totals = 0;
    bool closes = false;  // the total key leaves the receipt closed, as a printed sale does
    bool journal = false;  // the journal flag as the last total key found it
    void CmdTot_Cassa_Click() override {
        ++totals;
        journal = cashDeskState().EsitoScontrino[1];
        if (closes) markReceiptClosed(Scontrino->model());
    }
};

RecordProdottoRam product(qint32 cod, const QString& name, double p1, qint16 dept, const QString& barcode) {
    return tillProduct(cod, name, p1, p1 + 1, dept, barcode);
}

struct ToolSite : UiFixture {
    FiscalRecorder fiscal;
    explicit ToolSite(bool layout1024 = true) : UiFixture(options()) {
        station().layout1024 = layout1024;
        parolechiavetradotte();
        CashDeskSettings& cs = cashDeskSettings();
        cs.NumeroProdotti = 18;
        cs.LarghezzaTastoProdotto = 1450;
        cs.AltezzaTastoProdotto = 1420;
        cs.CodRepartoManualeDefault = 5;
        installTillBasics(&fiscal);
        ProductTable& t = ProdottiRam();
        t.clear();
        t.append(product(1, "Caffe", 1.10, 5, "8001"));
        t.append(product(2, "Senza reparto", 2, 0, "8002"));
        t.append(product(3, "Cappuccino", 1.40, 5, "8003"));
        t.append(product(4, "Cioccolata", 2.00, 5, "8004"));
    }
    ~ToolSite() { installFiscalDriver(FiscalFamily::Rch, nullptr); }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    PrincipaleCassa& till() { return form<PrincipaleCassa>(); }
    static void article(qint32 cod, const QString& name, const QVariant& price, const QString& barcode, double qta = 5) {
        DbBar.exec("INSERT INTO Prodotti (Cod, Descrizione, Prezzo1, Costo, BarCodeField, CodReparto) VALUES (?, ?, ?, 0.5, ?, 5)",
                   {cod, name, price, barcode});
        DbBar.exec("INSERT INTO Magazzino (CodMateriale, BarCode, Descrizione, Quantità, Taglia, COLORE) VALUES (?, ?, ?, ?, 'M', 'Blu')",
                   {QString::number(cod * 10), barcode, name, qta});
    }
};

QStringList column(const ListModel& l, int c) {
    QStringList out;
    for (const ListItem& r : l.items()) out << r.cell(c);
    return out;
}

void typeSearch(PrincipaleCassa& w, const QString& text) {
    for (const QChar c : text) {
        w.TxtCercaIndex_KeyPress(c.unicode());
        w.TxtCercaIndex->setText(w.TxtCercaIndex->text() + c);
    }
}

}  // namespace tilltools
using namespace tilltools;

TEST(TillSearch, ListPricesNarrowingAndToggle) {
    ToolSite site;
    PrincipaleCassa& w = site.till();
    w.CmdCerca_Click();
    EXPECT_FALSE(w.FrameCercaProdotti->isHidden());
    ListModel& l = w.LstCercaProd->model();
    // department 0 is left out; the first price while the key says P1
    EXPECT_EQ(column(l, 0), QStringList({"Caffe", "Cappuccino", "Cioccolata"}));
    EXPECT_EQ(column(l, 3), QStringList({"8001", "8003", "8004"}));
    EXPECT_EQ(l.item(1).cell(2), FormattaEuro("1,1", true));
    // one or two characters keep the list, the third narrows it; Backspace restores it
    typeSearch(w, "CA");
    EXPECT_EQ(l.count(), 3);
    typeSearch(w, "P");
    EXPECT_EQ(column(l, 0), QStringList({"Cappuccino"}));
    w.TxtCercaIndex_KeyPress(8);
    EXPECT_EQ(l.count(), 3);
    // the key toggles the frame
    w.CmdCerca_Click();
    EXPECT_TRUE(w.FrameCercaProdotti->isHidden());
    // the second price after the price-level key
    ModalScript script;
    script.expect("frmInfo");
    w.CmdPrezzo_Click();
    EXPECT_EQ(controlTag(w.CmdPrezzo), "P2");
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Prezzo Vendita 2");
    w.CmdCerca_Click();
    EXPECT_EQ(l.item(1).cell(2), FormattaEuro("2,1", true));
    // a row click sells it and closes the search
    ToolSite::article(3, "Cappuccino", 1.40, "8003");
    l.select(2);
    w.LstCercaProd_Click();
    EXPECT_TRUE(w.FrameCercaProdotti->isHidden());
    EXPECT_EQ(column(w.Scontrino->model(), Descrizione), QStringList({"Cappuccino"}));
}

// With the sizes and colours off, the size column is hidden: chosen as the search column it is
// widened so that what is searched shows, and the search text starts again.
TEST(TillSearch, AHiddenColumnChosenForTheSearchShows) {
    ToolSite site;
    cashDeskSettings().TaglieColori = false;
    PrincipaleCassa& w = site.till();
    w.CmdCerca_Click();
    ListModel& l = w.LstCercaProd->model();
    ASSERT_EQ(l.column(6).Width, 0);
    EXPECT_EQ(l.column(2).Width, 1000);
    typeSearch(w, "CA");
    ASSERT_EQ(w.CmbCampiRicerca[0]->itemText(5), "Taglia");
    w.CmbCampiRicerca[0]->setCurrentIndex(5);
    w.CmbCampiRicerca_Click(0);
    EXPECT_EQ(l.column(6).Width, 1500);
    EXPECT_TRUE(w.TxtCercaIndex->text().isEmpty());
    EXPECT_TRUE(l.search.TestoCerca.isEmpty());
    w.CmdFrmCercaProd_Click();
    EXPECT_TRUE(w.FrameCercaProdotti->isHidden());
    EXPECT_TRUE(w.Numerica[0]->isEnabled());  // the keys unlocked
}

// Each opening searches the list it has just filled: the copy an earlier search saved (before a
// price-level change, an article added, a barcode changed) is not the one the search key narrows.
TEST(TillSearch, AReopenedSearchNarrowsTheListItShows) {
    ToolSite site;
    PrincipaleCassa& w = site.till();
    ListModel& l = w.LstCercaProd->model();
    w.CmdCerca_Click();
    typeSearch(w, "CAP");
    ASSERT_EQ(column(l, 0), QStringList({"Cappuccino"}));
    w.CmdFrmCercaProd_Click();
    ProdottiRam().append(product(9, "Capperi", 3, 5, "8009"));
    ModalScript script;
    script.expect("frmInfo");
    w.CmdPrezzo_Click();  // P2
    w.CmdCerca_Click();
    w.TxtCercaIndex->setText("CAP");
    w.CmdCercaLista_Click(0);
    EXPECT_EQ(column(l, 0), QStringList({"Cappuccino", "Capperi"}));
    EXPECT_EQ(l.item(1).cell(2), FormattaEuro("2,4", true));
}

// The search frame shows the stations' background picture under its controls, laid by the screen.
namespace tilltools {
// A plain dark-cyan picture in the folder, set as the stations' background by the tests.
QString backgroundPicture(const QTemporaryDir& dir) {
    const QString file = dir.filePath("sfondo.png");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(file));
    return file;
}
}  // namespace tilltools

TEST(TillSearch, TheFrameShowsTheBackgroundPicture) {
    QTemporaryDir dir;
    const QString file = backgroundPicture(dir);
    for (const bool l1024 : {true, false}) {
        SCOPED_TRACE(l1024 ? "1024x768" : "800x600");
        ToolSite site(l1024);
        interfaceSettings().PercorsoSfondoModuli = file;
        PrincipaleCassa& w = site.till();
        w.CmdCerca_Click();
        SkinImage* bg = w.ImgSfondoFrRicerca;
        EXPECT_TRUE(bg->isVisibleTo(w.FrameCercaProdotti));
        EXPECT_EQ(bg->picture().toImage().pixelColor(5, 5), QColor(Qt::darkCyan));
        const TwipsRect f = twipsGeometry(w.FrameCercaProdotti);
        const TwipsRect want = l1024 ? TwipsRect{0, 0, 10939, 9300} : TwipsRect{20, 200, f.width - 40, f.height - 220};
        EXPECT_EQ(twipsGeometry(bg), want);
        // under every other control of the frame; the outline over it, as large as the big frame
        EXPECT_EQ(w.FrameCercaProdotti->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0), bg);
        EXPECT_TRUE(w.ShapeRiquadro->isVisibleTo(w.FrameCercaProdotti));
        EXPECT_EQ(std::make_pair(w.ShapeRiquadro->OutlineWidth, w.ShapeRiquadro->OutlineHeight), std::make_pair(10939, 9300));
        const TwipsRect outline = l1024 ? TwipsRect{0, 0, 10939, 9300} : TwipsRect{0, 0, f.width, f.height};
        EXPECT_EQ(twipsGeometry(w.ShapeRiquadro), outline);
        EXPECT_EQ(w.FrameCercaProdotti->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(1), w.ShapeRiquadro);
        w.CmdCerca_Click();
    }
}

TEST(TillTypedBarcode, TheFrameShowsTheBackgroundPicture) {
    QTemporaryDir dir;
    const QString file = backgroundPicture(dir);
    ToolSite site(true);
    interfaceSettings().PercorsoSfondoModuli = file;
    PrincipaleCassa& w = site.till();
    w.cmdBarCodeManual_Click();
    ASSERT_FALSE(w.frBarCode->isHidden());
    EXPECT_EQ(twipsGeometry(w.frBarCode), (TwipsRect{4200, 2040, 4815, 1575}));
    SkinImage* bg = w.ImgFrCodBarre;
    EXPECT_TRUE(bg->isVisibleTo(w.frBarCode));
    EXPECT_EQ(bg->picture().toImage().pixelColor(5, 5), QColor(Qt::darkCyan));
    EXPECT_EQ(twipsGeometry(bg), (TwipsRect{20, 200, 4775, 1355}));
    EXPECT_EQ(w.frBarCode->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0), bg);
}

// The search by a product key's name lists its prices as stored, unformatted, with the station's
// decimal mark ("18.5" stood in the price column on every station).
TEST(TillSearch, TheSearchByNameShowsPricesInTheStationsForm) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        ToolSite site;
        station().Lingua = language;
        ToolSite::article(7, "Carpaccio", 18.5, "8007");
        ToolSite::article(8, "Carciofi", 1234.5, "8008");
        PrincipaleCassa& w = site.till();
        w.CaricaListaRicerca("CAR");
        const ListModel& l = w.LstCercaProd->model();
        ASSERT_EQ(l.count(), 2);
        const bool italian = QString(language) == "Italiano";
        EXPECT_EQ(column(l, 2), (italian ? QStringList{"18,5", "1234,5"} : QStringList{"18.5", "1234.5"})) << column(l, 0).join(',').toStdString();
    }
}

// A shop's catalogue past 32,767 articles is listed whole, the last article too.
TEST(TillSearch, ALargeCatalogueIsListedWhole) {
    ToolSite site;
    ProductTable& t = ProdottiRam();
    for (qint32 cod = 100; cod < 100 + 33000; ++cod) t.append(product(cod, QString("Articolo %1").arg(cod), 1, 5, QString::number(cod)));
    PrincipaleCassa& w = site.till();
    w.CmdCerca_Click();
    const ListModel& l = w.LstCercaProd->model();
    ASSERT_EQ(l.count(), 3 + 33000);
    EXPECT_EQ(l.item(l.count()).cell(3), "33099");
}

// A number waiting on the keypad is confirmed before the search opens; a text no row holds is
// told and gives back the whole list.
TEST(TillSearch, APendingEntryIsConfirmedAndAMissIsTold) {
    ToolSite site;
    PrincipaleCassa& w = site.till();
    w.Numerica_Click(2);  // "3"
    ASSERT_EQ(w.UltimoTasto, "DigitaQtàImporto");
    w.CmdCerca_Click();
    EXPECT_EQ(w.Scontrino->model().count(), 1);
    EXPECT_FALSE(w.FrameCercaProdotti->isHidden());
    ListModel& l = w.LstCercaProd->model();
    ModalScript script;
    script.expect("frmInfo");
    w.TxtCercaIndex->setText("zzz");
    w.CmdCercaLista_Click(0);
    EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Corrispondenza Non Trovata...");
    EXPECT_EQ(l.count(), 3);
    EXPECT_TRUE(w.TxtCercaIndex->text().isEmpty());
    w.TxtCercaIndex->setText("   ");
    w.CmdCercaLista_Click(0);  // blank: nothing at all
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(l.count(), 3);
}

TEST(TillSearch, DepartmentCodeFromDescription) {
    ToolSite site;
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (7, ' Caffe'' d''orzo ')");
    PrincipaleCassa& w = site.till();
    EXPECT_EQ(w.IntercettaCodReparto("Caffe' d'orzo"), 7);
    EXPECT_EQ(w.IntercettaCodReparto("Nessuno"), 0);
}

TEST(TillSearch, WordSearch) {
    ToolSite site;
    ToolSite::article(11, "ACQUA NATURALE", 0.5, "A1");
    ToolSite::article(12, "ACQUA FRIZZANTE GRANDE", 0.6, "A2");
    ToolSite::article(13, "LATTE ACQUA", 0, "A3");          // price 0
    ToolSite::article(14, "BACQUA", QVariant(), "A4");       // price Null
    ToolSite::article(15, "SCONTO 10% BIRRA", 3, "A5");
    ToolSite::article(16, "SCONTO 100 BIRRA", 3, "A6");
    ToolSite::article(17, "AC SPECIAL", 1, "A7");
    struct Case {
        const char* text;
        QStringList listed;  // several: the search list; one: a receipt line
    } cases[] = {
        {"ac", {"ACQUA NATURALE", "ACQUA FRIZZANTE GRANDE", "AC SPECIAL"}},  // two characters: the start
        {"AC zzz", {"ACQUA NATURALE", "ACQUA FRIZZANTE GRANDE", "AC SPECIAL"}},  // the other words ignored
        {"acqua", {"ACQUA NATURALE", "ACQUA FRIZZANTE GRANDE"}},  // contains; price 0 and Null left out
        {"acqua frizzante grande", {"ACQUA FRIZZANTE GRANDE"}},   // three words
        {"sconto 10%", {"SCONTO 10% BIRRA"}},                     // "%" is a plain character
        {"sconto 1_0", {}},
    };
    for (const Case& c : cases) {
        PrincipaleCassa& w = site.till();
        w.Scontrino->model().clear();
        w.FrameCercaProdotti->setVisible(false);
        ModalScript script;
        if (c.listed.isEmpty()) script.expect("FrmNewMsgBox").click("CmdOk");
        w.CaricaListaRicerca(c.text);
        if (c.listed.size() > 1) {
            EXPECT_EQ(column(w.LstCercaProd->model(), 0), c.listed) << c.text;
            EXPECT_FALSE(w.FrameCercaProdotti->isHidden()) << c.text;
            EXPECT_EQ(w.Scontrino->model().count(), 0) << c.text;
        } else if (c.listed.size() == 1) {
            EXPECT_TRUE(w.FrameCercaProdotti->isHidden()) << c.text;
            EXPECT_EQ(column(w.Scontrino->model(), Descrizione), c.listed) << c.text;
            EXPECT_EQ(column(w.Scontrino->model(), Qta), QStringList({"1"})) << c.text;
        } else {
            EXPECT_EQ(script.shown()[0].texts["LblTitolo"].isEmpty(), false) << c.text;
            EXPECT_EQ(w.Scontrino->model().count(), 0) << c.text;
        }
        EXPECT_EQ(script.pending(), 0) << c.text;
    }
}

// A single match is sold at the figures a pick from the list gives: the active price list's
// price and the active customer's discount.
TEST(TillSearch, ASingleMatchTakesThePriceListAndTheCustomerDiscount) {
    ToolSite site;
    ToolSite::article(31, "GINSENG", 2, "G1");
    ProdottiRam().append(product(31, "GINSENG", 2, 5, "G1"));
    const QVariant offer = DbPuntoCassa.insert(
        "INSERT INTO ScontiOfferte (Descrizione, Sconto, ScontoPercentuale, NumAcquisti, NumGratis) VALUES ('Offerta', 10, 1, 0, 0)");
    DbPuntoCassa.exec("INSERT INTO ScontiProdotto (CodiceCliente, CodiceBarreProdotto, IdOffertaSconti) VALUES (99999, 'G1', ?)", {offer});
    PrincipaleCassa& w = site.till();
    priceLists().ListinoAttivo = true;
    priceLists().ListinoRam = {{"G1", platform::Currency::fromText("3")}};
    cashDeskState().CodiceClienteAttivo = 99999;
    w.CaricaListaRicerca("ginseng");
    priceLists() = PriceListState{};
    cashDeskState().CodiceClienteAttivo = 0;
    const ListModel& r = w.Scontrino->model();
    EXPECT_EQ(column(r, PrezzoUn), QStringList({"3,00"}));
    EXPECT_EQ(column(r, Importo), QStringList({"2,70"}));
    EXPECT_EQ(column(r, Sconto), QStringList({"10%"}));
    EXPECT_EQ(w.lblTotalePagare->text(), "2,70");
}

// A row picked from the list is discounted for the discounts valid for everyone, and not without
// an active customer.
TEST(TillSearch, APickedRowTakesTheCustomerDiscountOnlyWithACustomer) {
    ToolSite site;
    ToolSite::article(31, "GINSENG", 2, "G1");
    ProdottiRam().append(product(31, "GINSENG", 2, 5, "G1"));
    const QVariant offer = DbPuntoCassa.insert(
        "INSERT INTO ScontiOfferte (Descrizione, Sconto, ScontoPercentuale, NumAcquisti, NumGratis) VALUES ('Offerta', 10, 1, 0, 0)");
    DbPuntoCassa.exec("INSERT INTO ScontiProdotto (CodiceCliente, CodiceBarreProdotto, IdOffertaSconti) VALUES (99999, 'G1', ?)", {offer});
    PrincipaleCassa& w = site.till();
    for (const qint32 customer : {0, 99999}) {
        cashDeskState().CodiceClienteAttivo = customer;
        w.CmdCerca_Click();
        ListModel& l = w.LstCercaProd->model();
        int at = 0;
        for (int i = 1; i <= l.count(); ++i)
            if (l.item(i).SubItems(3) == "G1") at = i;
        ASSERT_GT(at, 0);
        l.select(at);
        w.LstCercaProd_Click();
    }
    cashDeskState().CodiceClienteAttivo = 0;
    const ListModel& r = w.Scontrino->model();
    EXPECT_EQ(column(r, Importo), QStringList({"2,00", "1,80"}));
    EXPECT_EQ(column(r, Sconto), QStringList({"", "10%"}));
    EXPECT_EQ(w.lblTotalePagare->text(), "3,80");
}

TEST(TillBarcodeChange, ChangeKeepsOneUnitAndRefusesACodeInUse) {
    ToolSite site;
    ToolSite::article(21, "MAGLIA", 10, "111");
    ToolSite::article(22, "GONNA", 20, "222");
    ProdottiRam().append(product(21, "MAGLIA", 10, 5, "111"));
    PrincipaleCassa& w = site.till();
    // a single match while a scanned code waits for its product opens the change frame
    w.ProdottoDaLettore = true;
    w.CaricaListaRicerca("maglia");
    EXPECT_FALSE(w.FrameCambioCB->isHidden());
    EXPECT_EQ(w.FrameCambioCB->title(), "Articolo: MAGLIA");
    EXPECT_EQ(w.TxtTaglia->text(), "M");
    // each box named by the label above it, the keys captioned as the frame is designed
    const std::pair<QWidget*, const char*> named[] = {{w.TxtNewCodBar, "Nuovo codice a barre"}, {w.TxtPrezzo, "Prezzo Ven."},
                                                      {w.TxtPrezzoAcq, "Prezzo Acq"}, {w.TxtQta, "Qtà"},
                                                      {w.TxtCodFornitore, "Cod. Fornit."}, {w.TxtTaglia, "Taglia"}};
    for (const auto& [box, caption] : named) {
        QString above;
        for (auto* l : box->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (l->geometry().bottom() < box->geometry().top() && l->geometry().left() == box->geometry().left()) above = l->text();
        EXPECT_EQ(above.toStdString(), caption);
    }
    EXPECT_EQ(w.CmdCBConferma->text(), "Cambia");
    EXPECT_EQ(w.FrTaglieColori->title(), "Parametri per taglie e colori");
    // a code of another product is refused; nothing is written and the frame stays
    w.TxtNewCodBar->setText("222");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdCBConferma_Click();
    EXPECT_FALSE(w.FrameCambioCB->isHidden());
    EXPECT_EQ(DbBar.scalar("SELECT BarCodeField FROM Prodotti WHERE Cod = 21").toString(), "111");
    // keep the old code as a second one: CR/LF stripped, both tables and the link written
    w.TxtNewCodBar->setText("333\r\n");
    w.TxtPrezzo->setText("12,50");
    w.TxtQta->setText("7");
    w.CmdAggiungi_Click();
    EXPECT_TRUE(w.FrameCambioCB->isHidden());
    EXPECT_EQ(DbBar.scalar("SELECT BarCodeField FROM Prodotti WHERE Cod = 21").toString(), "333");
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Prezzo1 FROM Prodotti WHERE Cod = 21").toDouble(), 12.5);
    EXPECT_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = '333'").toDouble(), 7);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM LinkBarCode WHERE CodiceBarre = '111' AND CodiceProdotto = '21'").toInt(), 1);
    EXPECT_EQ(ProdottiRam()[cercacampoprodotti(QString("333"), 0)].Cod, 21);
    EXPECT_EQ(CercaListaBarCode("333", "Prodotti"), "21");
    EXPECT_EQ(CercaListaBarCode("111", "Prodotti"), "21");
    EXPECT_EQ(CercaListaBarCode("111", "Magazzino"), "210");
    EXPECT_EQ(CercaListaBarCode("111", "Altro"), "");
    EXPECT_EQ(CercaListaBarCode("999", "Prodotti"), "");
    EXPECT_EQ(script.pending(), 0);
}

// An article with no stock item of its barcode: "Codice non trovato" once, the article still
// takes the new code; an empty new code only closes the frame. A link whose product is gone
// resolves to nothing.
TEST(TillBarcodeChange, AnArticleWithoutItsStockItem) {
    ToolSite site;
    DbBar.exec("INSERT INTO Prodotti (Cod, Descrizione, Prezzo1, Costo, BarCodeField, CodReparto) VALUES (31, 'SCIARPA', 9, 4, '311', 5)");
    ProdottiRam().append(product(31, "SCIARPA", 9, 5, "311"));
    PrincipaleCassa& w = site.till();
    w.ProdottoDaLettore = true;
    w.CaricaListaRicerca("sciarpa");
    ASSERT_FALSE(w.FrameCambioCB->isHidden());
    w.TxtNewCodBar->setText("312");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdCBConferma_Click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Codice non trovato");
    EXPECT_TRUE(w.FrameCambioCB->isHidden());
    EXPECT_EQ(DbBar.scalar("SELECT BarCodeField FROM Prodotti WHERE Cod = 31").toString(), "312");

    w.ProdottoDaLettore = true;
    w.CaricaListaRicerca("sciarpa");
    ASSERT_FALSE(w.FrameCambioCB->isHidden());
    w.CmdCBConferma_Click();  // nothing typed
    EXPECT_TRUE(w.FrameCambioCB->isHidden());
    EXPECT_EQ(DbBar.scalar("SELECT BarCodeField FROM Prodotti WHERE Cod = 31").toString(), "312");

    DbPuntoCassa.exec("INSERT INTO LinkBarCode (CodiceBarre, CodiceProdotto) VALUES ('999', '77')");
    EXPECT_EQ(CercaListaBarCode("999", "Prodotti"), "");
}

TEST(TillBarcodeChange, CancelWritesNothingAndEmptiesTheCatchBox) {
    ToolSite site;
    ToolSite::article(21, "MAGLIA", 10, "111");
    ProdottiRam().append(product(21, "MAGLIA", 10, 5, "111"));
    PrincipaleCassa& w = site.till();
    w.ProdottoDaLettore = true;
    w.CaricaListaRicerca("maglia");
    ASSERT_FALSE(w.FrameCambioCB->isHidden());
    w.TxtNewCodBar->setText("333");
    w.TxtBarCodeIntercettato->setText("80");
    w.CmdCBAnnulla_Click();
    EXPECT_TRUE(w.FrameCambioCB->isHidden());
    EXPECT_EQ(w.TxtNewCodBar->text(), "");
    EXPECT_EQ(w.TxtBarCodeIntercettato->text(), "");
    EXPECT_EQ(DbBar.scalar("SELECT BarCodeField FROM Prodotti WHERE Cod = 21").toString(), "111");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM LinkBarCode").toInt(), 0);
}

TEST(TillBarcodeChange, BarcodeInputBox) {
    struct Case {
        const char* text;
        int key;
        const char* after;
    } cases[] = {
        {"0123456789012", 13, "123456789012"},  // 13 characters starting with 0
        {"1123456789012", 13, "1123456789012"},
        {"012345678901", 13, "012345678901"},
        {"12", '3', "123"},
        {"12", 8, "12\b"},  // Backspace is typed like any key
    };
    for (const Case& c : cases) EXPECT_EQ(barcodeInputKey(c.text, c.key), QString(c.after)) << c.text;
}

TEST(TillWeight, AmountByUnit) {
    const std::pair<QString, QString> cases[] = {{"GR", "3,00"}, {"cm", "30,00"}, {"KG", "3.000,00"}};
    for (const auto& [unit, amount] : cases) {
        ToolSite site;
        PrincipaleCassa& w = site.till();
        ListItem& row = w.Scontrino->model().add("1");
        row.setCell(CodProdotto, "1");
        cashDeskState().VetRigheScontrino.assign(2, RigaScontrino{});
        cashDeskState().VetRigheScontrino[1][CodProdotto] = "1";
        setControlTag(w.FramePeso, "1");
        w.FramePeso->setVisible(true);
        w.txtUm->setText(unit);
        w.TextPesoMan->setText("abc");
        w.TextPrezzoMan->setText("12");
        w.CmdConfermaPeso_Click();
        EXPECT_FALSE(w.FramePeso->isHidden()) << unit.toStdString();  // letters: nothing happens
        w.TextPesoMan->setText("0.250");
        w.TextPrezzoMan->setText("x");
        w.CmdConfermaPeso_Click();
        EXPECT_EQ(w.TextPesoMan->text(), "0.250");  // a price of letters leaves the weight as typed
        EXPECT_FALSE(w.FramePeso->isHidden());
        w.TextPrezzoMan->setText("12");
        w.TextPesoMan->setText("250");
        w.CmdConfermaPeso_Click();
        EXPECT_TRUE(w.FramePeso->isHidden());
        EXPECT_EQ(w.Scontrino->model().item(1).cell(Importo), amount) << unit.toStdString();
        EXPECT_EQ(cashDeskState().VetRigheScontrino[1][Importo], amount);
        EXPECT_EQ(w.Scontrino->model().item(1).cell(Qta), "250");
    }
}

// Two lines of one product: the frame writes the line it was opened for and the first entry of
// the product in the receipt's vector; "Registra Prezzo" stores the price typed as the product's
// sale price, in the archive and in memory, and without it both stay as they were.
TEST(TillWeight, TheLineOfTheFrameAndTheRecordedPrice) {
    for (const bool record : {false, true}) {
        ToolSite site;
        ToolSite::article(1, "Caffe", 1.10, "8001");
        PrincipaleCassa& w = site.till();
        for (int i = 0; i < 2; ++i) w.Scontrino->model().add("1").setCell(CodProdotto, "1");
        cashDeskState().VetRigheScontrino.assign(3, RigaScontrino{});
        cashDeskState().VetRigheScontrino[1][CodProdotto] = "1";
        cashDeskState().VetRigheScontrino[2][CodProdotto] = "1";
        setControlTag(w.FramePeso, "2");
        w.FramePeso->setVisible(true);
        w.txtUm->setText("KG");
        w.TextPesoMan->setText("0.5");
        w.TextPrezzoMan->setText("3,20");
        w.CkRegistraPrezzo->setChecked(record);
        w.CmdConfermaPeso_Click();
        EXPECT_EQ(w.TextPesoMan->text(), "0,5") << record;
        EXPECT_EQ(w.Scontrino->model().item(2).cell(Importo), "1,60") << record;
        EXPECT_EQ(w.Scontrino->model().item(1).cell(Importo), "") << record;
        EXPECT_EQ(cashDeskState().VetRigheScontrino[1][Importo], "1,60") << record;
        EXPECT_EQ(cashDeskState().VetRigheScontrino[2][Importo], "") << record;
        EXPECT_EQ(DbBar.scalar("SELECT Prezzo1 FROM Prodotti WHERE Cod = 1").toDouble(), record ? 3.2 : 1.1) << record;
        EXPECT_EQ(ProdottiRam()[cercacampoprodotti("1", 1)].Prezzo1, platform::Currency::fromDouble(record ? 3.2 : 1.1)) << record;
    }
}

TEST(TillKeys, PaymentFormReturnAndDoubleClick) {
    ToolSite site;
    auto* till = new CountingTill;
    till->Load();
    CountingTill& w = *till;
    // a cancelled payment form leaves cash and closes nothing
    ModalScript script;
    script.expect("FormePagamento").click("CmdEsci");
    w.CmdFormePagamento_Click();
    EXPECT_EQ(cashDeskState().TipoPagamento, 1);
    EXPECT_EQ(w.totals, 0);
    // a product called "Reso..." on the receipt does not close it: only the dialog's own line does
    w.Scontrino->model().add("1").setCell(Descrizione, "Resolve");
    int shown = 0;
    cashDeskServices().returnGoods = [&](const QString& kind, qint32, ListModel& receipt) {
        EXPECT_EQ(kind, "Scontrino");
        if (++shown == 2) receipt.add("1").setCell(Descrizione, "Reso merce");
    };
    w.CmdReso_Click();
    EXPECT_EQ(w.totals, 0);
    // a return receipt the total key did not close is not reported done
    w.CmdReso_Click();
    EXPECT_EQ(w.totals, 1);
    EXPECT_EQ(w.UltimoTasto, "ResoKey");
    w.Scontrino->model().clear();
    w.closes = true;
    shown = 1;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione Eseguita correttamente
    w.CmdReso_Click();
    EXPECT_EQ(w.totals, 2);
    EXPECT_EQ(script.pending(), 0);
    w.closes = false;
    // the receipt frame's double click closes as a journal sale only where allowed, after the question
    w.frScontrino_DblClick();
    EXPECT_EQ(w.totals, 2);
    site.setIni("SetUp.ini", "Config", "ChiusuraNonFiscaleDoppioClick", "Vero");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    w.frScontrino_DblClick();
    EXPECT_EQ(w.totals, 2);
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.frScontrino_DblClick();
    EXPECT_EQ(w.totals, 3);
    EXPECT_TRUE(w.journal);
    EXPECT_FALSE(cashDeskState().EsitoScontrino[1]);  // raised for that total only
    EXPECT_EQ(script.pending(), 0);
}

// The reprint reads the lines the sale's booking wrote: the discount as its own negative line.
TEST(TillKeys, ReprintOfABookedReceipt) {
    ToolSite site;
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    DbBar.exec("INSERT INTO Prodotti (Cod, Descrizione) VALUES (1, 'Caffe macchiato con panna montata')");
    DbBar.exec("INSERT INTO Prodotti (Cod, Descrizione) VALUES (2, '123456789012345678901234')");
    const QDate day(2026, 3, 14);
    SaleRecord sale;
    sale.number = 57;
    sale.date = day;
    sale.time = QTime(10, 15);
    sale.operatorCode = "999";
    sale.parolaSconto = "Sconto";
    sale.total = platform::Currency::fromText("3.25");
    sale.parts = {true, false, false, false, false};
    const auto line = [](const QString& qty, const QString& desc, const QString& code, const QString& amount) {
        return tillRow(qty, desc, amount, code, amount, "5");
    };
    sale.rows = {line("1", "Caffe", "1", "1,50"), line("1", "Dolce", "2", "2,25"), RigaScontrino(), line("", "Sconto", "0", "0,50")};
    sale.lines = saleLines(sale.rows, sale.parolaSconto, sale.carriedRows);
    bookSale(sale);
    PrincipaleCassa& w = site.till();
    w.RistampaScontrino(57, day);
    const QStringList lines = site.fiscal.lines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "Ristampa scontrino");
    EXPECT_EQ(lines[1], "N.57  Del 14-03-2026");
    EXPECT_EQ(lines[2], "1 Caffe macchiato con pann  1,50");  // cut at 26
    EXPECT_EQ(lines[3], "1 123456789012345678901234  2,25");  // exactly 26, no blank added
    EXPECT_EQ(lines[4], "Sconto                      -0,50");
    EXPECT_EQ(lines[5], "Tot. scontrino 3,25");
    site.fiscal.calls.clear();
    w.RistampaScontrino(57, day.addDays(1));
    EXPECT_EQ(site.fiscal.lines().value(2), "Tot. scontrino 0") << "another day's receipt 57 has no lines";
}

// The till's "Cliente" key opens the account window modally on the customer whose discounts
// apply: a customer of the in-memory table is chosen in it; none, or a code not in memory, none.
TEST(TillKeys, CustomerKeyOpensTheAccountOfTheActiveCustomer) {
    ToolSite site;
    RecordClienteRam rossi;
    rossi.CodiceCliente = 41;
    rossi.Ragione_Sociale = "Rossi Srl";
    appendCustomer(rossi);
    PrincipaleCassa& w = site.till();
    const std::pair<qint32, QString> cases[] = {{41, "Rossi Srl"}, {0, ""}, {77, ""}};
    for (const auto& [code, chosen] : cases) {
        cashDeskState().CodiceClienteAttivo = code;
        ModalScript script;
        script.expect("CassaCliente").then([&, code = code, chosen = chosen](Form& f) {
            EXPECT_EQ(controlText(f.control("CmbClienti")).trimmed(), chosen) << code;
        }).click("CmdEsci");
        w.CmdRiStampaScontrino->click();
        EXPECT_EQ(script.pending(), 0) << code;
    }
}

TEST(TillCustomerFrame, CaptionsOfTheFrameItsPayKeyAndTheBusyNotice) {
    ToolSite site;
    PrincipaleCassa& w = site.till();
    EXPECT_EQ(w.FrCliente->title(), "Scheda Cliente");
    EXPECT_EQ(w.CmdPagamento->text(), "Pagamento");
    EXPECT_EQ(w.CaricamentoInCorso->title(), "Caricamento");
}

TEST(TillCustomerFrame, ResolvingTheFrame) {
    ToolSite site;
    RecordClienteRam big;
    big.CodiceCliente = 40000;
    big.Ragione_Sociale = "Grande Srl";
    big.Cognome = "Rossi";  // its guest, by whose name the booking finds it
    big.Nome = "Mario";
    appendCustomer(big);
    HotelSite::room(3, "3", 1);
    HotelSite::room(12, "12", 2);
    dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (1, 'Doppia')");
    CaricaStanzeRAM();
    // Years of stays before the one the customer is a guest of (an old stay stored by the booking
    // save, its row copied for the years): the search reads the guests of that one booking alone.
    const qint32 old = storedBooking("3", QDate(2018, 3, 1), 2, "80", "0", 0, "Verdi", "Anna").code;
    dbPrenotazioni.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 3000) "
                        "INSERT INTO SituazioneServizi (IdScheda, IdStato, IdCliente, CodPrenotazione, FlagCheckIn, DataInizioPeriodo, DataFinePeriodo) "
                        "SELECT s.IdScheda, s.IdStato, s.IdCliente, 1000 + k, 0, s.DataInizioPeriodo, s.DataFinePeriodo FROM SituazioneServizi s, n "
                        "WHERE s.CodPrenotazione = ?",
                        {old});
    const bookingentry::BookingDraft stay = storedBooking("12", platform::now().date(), 2, "80", "0", 40000);
    ASSERT_TRUE(bookingentry::checkIn(stay.code, dailycharge::colourTag(dailycharge::Mode::Daily, false, QString()), platform::Currency(), false).stored);
    const QString booking = QString::number(stay.code);
    const QString card = dbPrenotazioni.scalar("SELECT IdScheda FROM SituazioneServizi WHERE CodPrenotazione = ?", {stay.code}).toString();
    std::vector<std::tuple<qint32, qint32, bool>> occupantCalls;
    cashDeskServices().roomOccupants = [&](qint32 id, ListModel& list, bool room) {
        occupantCalls.emplace_back(id, 0, room);
        list.clear();
        while (list.columnCount() < 10) list.addColumn("c");
        // the booking is the customer's; a room's booking is that one too
        list.add("ospite").setSubItems(9, room || id == stay.code ? "40000" : "1");
        return room ? stay.code : id;
    };
    struct Case {
        QString cliente, prenotazione, stanza;
        QString scheda, stanzaDopo, prenotazioneDopo;
        size_t calls;
    } cases[] = {
        {"0", booking, "0", card, "12", booking, 0},        // a booking: its stay
        {"0", "0", "12", card, "12", booking, 1},           // a room: its checked-in stay, its booking and guests
        {"40000", "0", "0", card, "12", booking, 1},        // a customer: the stay of which they are a guest
        {"40000", "0", "5", "", "5", "0", 0},               // customer and room: nothing searched
        {"abc", "0", "0", "", "0", "0", 0},                 // not a number: "0", nothing
    };
    for (const Case& c : cases) {
        PrincipaleCassa& w = site.till();
        occupantCalls.clear();
        w.TxtCodiceScheda->clear();
        w.TxtCodCliente->setText(c.cliente);
        w.TxtCodPrenotazione->setText(c.prenotazione);
        w.TxtNumStanza->setText(c.stanza);
        qint32 esito = 0;
        w.CaricaFrameCliente(esito);
        const std::string what = (c.cliente + "/" + c.prenotazione + "/" + c.stanza).toStdString();
        EXPECT_EQ(w.TxtCodiceScheda->text(), c.scheda) << what;
        EXPECT_EQ(w.TxtNumStanza->text(), c.stanzaDopo) << what;
        EXPECT_EQ(w.TxtCodPrenotazione->text(), c.prenotazioneDopo) << what;
        EXPECT_EQ(occupantCalls.size(), c.calls) << what;
        EXPECT_EQ(w.SSTabMultimediale->currentIndex(), 1);
        if (c.cliente == "40000") EXPECT_EQ(w.CmbClienti->currentText(), "Grande Srl");
        // The card panel over the product keys only for a customer: with none it would stand empty.
        EXPECT_EQ(!w.FrClienteCard->isHidden(), c.cliente == "40000") << what;
        w.FrClienteCard->setVisible(false);
    }
}

// The room combo takes the checked-in rooms when it takes the focus; a booking on the till keeps
// the room shown.
TEST(TillCustomerFrame, RoomComboRefilledOnFocus) {
    ToolSite site;
    dbPrenotazioni.exec("INSERT INTO Servizi (NumAppartamento, NomeServizio, Ordinale) VALUES (12, 'Camera 12', 1), (14, 'Camera 14', 2)");
    dbPrenotazioni.exec("INSERT INTO Stanze (IdStanza) VALUES (12), (14)");
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (IdScheda, IdStato, IdCliente, CodPrenotazione, FlagCheckIn) VALUES "
                        "(7, 12, 1, 40, 1), (8, 14, 2, 41, 0)");
    CaricaStanzeRAM();
    PrincipaleCassa& w = site.till();
    for (const auto& [booking, shown] : {std::pair{"0", ""}, std::pair{"40", "Camera 9"}}) {
        w.TxtCodPrenotazione->setText(booking);
        w.CbRoomLabel->setEditText("Camera 9");
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(w.CbRoomLabel, &in);
        QStringList items;
        for (int i = 0; i < w.CbRoomLabel->count(); ++i) items << w.CbRoomLabel->itemText(i);
        EXPECT_EQ(items, QString(booking) == "0" ? QStringList({"", "Camera 12"}) : QStringList({"", "Camera 12", "Camera 9"})) << booking;
        EXPECT_EQ(w.CbRoomLabel->currentText(), shown) << booking;
    }
}

TEST(TillCustomerFrame, UnknownNameOpensTheRegister) {
    ToolSite site;
    PrincipaleCassa& w = site.till();
    w.CmbClienti->setEditText("Nessuno");
    ModalScript script;
    script.expect("frmInfo");
    // The register opens on a new customer with the typed name, ready to be completed.
    QString offered;
    bool focused = false;
    script.expect("frmClienti")
        .then([&](Form& f) {
            auto* name = qobject_cast<QComboBox*>(ModalScript::find(f, "txtRagioneSociale"));
            ASSERT_NE(name, nullptr);
            offered = name->currentText();
            focused = f.focusWidget() && (f.focusWidget() == name || name->isAncestorOf(f.focusWidget()));
        })
        .closeBox();
    auto* clock = dynamic_cast<platform::ManualClock*>(&platform::clock());
    ASSERT_NE(clock, nullptr);
    const qint64 waited = clock->waitedMs();
    w.CmbClienti_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_GE(clock->waitedMs() - waited, 2000);  // the register's changes settle before the list is read again
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Cliente Non trovato.");
    EXPECT_EQ(offered, "Nessuno");
    EXPECT_TRUE(focused);
    EXPECT_TRUE(w.CaricamentoInCorso->isHidden());
    EXPECT_EQ(w.TxtCodCliente->text(), "0");
}

namespace tilltools {

struct LabelCalls {
    QStringList calls;
    int created = 0;
    QString names = "cb|descr|prezzo|taglia|colore";
    bool openOk = true;
};

class RecordingLabels : public LabelAutomation {
public:
    explicit RecordingLabels(LabelCalls& c) : c_(c) {}
    bool open(const QString& path) override {
        c_.calls << "Open " + path.section('\\', -1);
        return c_.openOk;
    }
    QString objectNames() override { return c_.names; }
    bool setField(const QString& name, const QString& text) override {
        c_.calls << name + "=" + text;
        return !name.isEmpty();
    }
    bool print(int copies, bool dialog) override {
        c_.calls << QString("Print %1 %2").arg(copies).arg(dialog);
        return true;
    }

private:
    LabelCalls& c_;
};

}  // namespace tilltools

TEST(TillLabels, CopiesFieldsAndCreation) {
    const std::pair<const char*, int> copies[] = {{"0", 1}, {"1", 1}, {"", 1}, {"abc", 1}, {"3", 3},
                                                  {"2.5", 2}, {"3.5", 4}, {"2,5", 2}};
    for (const auto& [text, n] : copies) EXPECT_EQ(labelCopies(text), n) << text;

    ToolSite site;
    LabelCalls calls;
    labelAutomationFactory() = [&] {
        ++calls.created;
        return std::make_unique<RecordingLabels>(calls);
    };
    PrincipaleCassa& w = site.till();
    EXPECT_TRUE(w.StampaEtichette("800", "Maglia", "12,5", "", "Blu", "3"));
    const QStringList expected = {"Open LabelBarCode.Nvl", "cb=800", "descr=Maglia", "prezzo=" + FormattaEuro("12,5", false) + " €",
                                  "taglia=Tg.:", "colore=Blu", "Print 3 1"};
    EXPECT_EQ(calls.calls, expected);
    calls.names = "cb|descr";  // two objects: the further fields fail quietly
    EXPECT_TRUE(w.StampaEtichette("800", "Maglia", "1", "M", "", "1"));
    calls.names = "";
    EXPECT_FALSE(w.StampaEtichette("800", "Maglia", "1", "M", "", "1"));
    EXPECT_EQ(calls.created, 1);  // the objects are created once
}

TEST(TillLabels, FailedCreationShowsBothMessages) {
    ToolSite site;
    PrincipaleCassa& w = site.till();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_FALSE(w.StampaEtichette("800", "Maglia", "1", "M", "", "1"));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Unable to create OLE objects");
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "E' richiesta una stampante etichette Marlox. Contattare assistenza");
}

// The till prints a product label through MarloxLbl itself: the program is registered, started
// for automation by the first label, fills the label's fields and prints on its folder printer.
TEST(TillLabels, PrintedByTheLabelDesignerStartedForAutomation) {
    DesignerEnvironment designerEnv;
    QTemporaryDir& designer = designerEnv.designer;
    const QString& prints = designerEnv.prints;
    {
        QFile list(prints + "/printers.txt");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("Label Printer\tMarlox Label\n");
    }
    {
        platform::RegistryStore store(designer.filePath("Registry"));
        store.createKey(platform::RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Printers\\Marlox Label");
        store.setValue(platform::RegistryRoot::LocalMachine, "SOFTWARE\\Marlox\\Printers\\Marlox Label", "Category",
                       platform::RegistryValue::dword(1));
    }
    {
        ToolSite site;
        site.clock().onWait = [](int ms) { QThread::msleep(ms); };  // the designer starts in real time
        // the product label of the shop, and the designer registered in the station's classes
        labelengine::StandInLabelEngine label;
        label.NewLabel("");
        for (const char* name : {"CB", "DESCR", "PREZZO", "TAGLIA", "COLORE"}) {
            labelengine::ObjectAttributes a = labelengine::defaultAttributes(labelengine::KindText);
            std::get<labelengine::TextObjAttr>(a).variable = labelengine::kTrue;
            label.AddObject(labelengine::KindText, name, 100, 100, 2000, 300, 0, a);
        }
        ASSERT_TRUE(label.WriteLabelFile(platform::localPath(station().programFolder + "\\DataBase\\LabelBarCode.Nvl")));
        QProcess reg;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORDALIS_HOME", platform::stationHome());
        reg.setProcessEnvironment(env);
        reg.start(QCoreApplication::applicationDirPath() + "/../MarloxLbl", {"-RegServer"});
        ASSERT_TRUE(reg.waitForFinished(8000));
        ASSERT_EQ(reg.exitCode(), 0);

        EXPECT_TRUE(site.till().StampaEtichette("8001234567890", "Maglia", "12,5", "M", "Blu", "2"));
        QFile page(prints + "/page-2.txt");
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << "two copies printed";
        EXPECT_EQ(QString::fromUtf8(page.readAll()),
                  "CB\t8001234567890\nDESCR\tMaglia\nPREZZO\t" + FormattaEuro("12,5", false) + " €\nTAGLIA\tTg.:M\nCOLORE\tBlu");
        EXPECT_FALSE(QFile::exists(prints + "/page-3.txt"));
        EXPECT_TRUE(QFileInfo(prints + "/page-1.png").size() > 0);
    }
    // the till's objects are gone with its window: the designer started for them ends
    QElapsedTimer t;
    t.start();
    bool ended = false;
    const QString socket = platform::com::classSocketPath(QUuid("{09DAFAE2-8EB0-11D2-8E5D-00A02415E90F}"));
    while (!ended && t.elapsed() < 5000) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the unloaded window
        ended = !QFile::exists(socket);
        if (!ended) QThread::msleep(100);
    }
    EXPECT_TRUE(ended);
}

TEST(TillReaderTest, KeysCardsAndArticles) {
    ToolSite site;
    site.setIni("SetUp.ini", "CodiceBarre", "Traccia", "Vero");
    PrincipaleCassa& w = site.till();
    const auto feed = [&](const QString& chars) {
        for (const QChar c : chars) {
            if (c != '\r') w.TxtBarCodeIntercettato->setText(w.TxtBarCodeIntercettato->text() + c);
            w.TxtBarCodeIntercettato_Prova(c.unicode());
        }
    };
    // "3*2.5+": quantity 3 times 2,50 on the keypad, then Enter
    feed("3*2.5+");
    EXPECT_EQ(w.UltimoTasto, "ProdottoCodBar");
    EXPECT_TRUE(w.TxtBarCodeIntercettato->text().isEmpty());
    ASSERT_EQ(w.Scontrino->model().count(), 1);
    EXPECT_EQ(w.Scontrino->model().item(1).cell(Qta), "3");
    EXPECT_EQ(w.Scontrino->model().item(1).cell(Importo), "7,50");
    // a fidelity card of a known customer selects them, rings nothing and empties the box
    RecordClienteRam c;
    c.CodiceCliente = 123;
    c.Ragione_Sociale = "Bianchi";
    appendCustomer(c);
    feed("987123\r");
    EXPECT_EQ(cashDeskState().CodiceClienteAttivo, 123);
    EXPECT_EQ(w.Scontrino->model().count(), 1);
    EXPECT_TRUE(w.TxtBarCodeIntercettato->text().isEmpty());
    EXPECT_EQ(w.LblTotaleGrande->text(), "Tot. " + w.lblTotalePagare->text()) << "the big total, not the card's number";
    // an unknown card is an article's barcode
    ProdottiRam().append(product(9, "Tessera prodotto", 1, 5, "987555"));
    feed("987555\r");
    EXPECT_EQ(column(w.Scontrino->model(), Descrizione).last(), "Tessera prodotto");
    // The diagnostic log of the test: one line a key typed, Enter and "+" included, nothing else.
    QFile f(site.rootPath("DataBase/CodiceBarreDebug.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    EXPECT_EQ(lines.size() - 1, QString("3*2.5+987123\r987555\r").size());
    EXPECT_EQ(lines.first(), "Ascii=51 Chr: 3\r");
    EXPECT_EQ(lines[5], "Ascii=43 Chr: +\r");
    // A log that cannot be written costs its line; the error is the reader test's, and the key
    // is still handled.
    f.close();
    ASSERT_TRUE(QFile::remove(f.fileName()) && QDir().mkpath(f.fileName()));
    feed("987555\r");
    EXPECT_EQ(column(w.Scontrino->model(), Qta).last(), "2");  // the same article again
    EXPECT_TRUE(site.errorLog().contains("TxtBarCodeIntercettato_Prova")) << site.errorLog().toStdString();
    EXPECT_FALSE(site.errorLog().contains("TxtBarCodeIntercettato_KeyPress"));
}

// Enter while a discount is typed only confirms it; the first code after a closed sale brings the
// till back to its start, then is read.
TEST(TillReaderTest, DiscountEnterAndTheCodeAfterAClosedSale) {
    ToolSite site;
    PrincipaleCassa& w = site.till();
    ProdottiRam().append(product(9, "Tessera prodotto", 1, 5, "555"));
    const auto feed = [&](const QString& chars) {
        for (const QChar c : chars) {
            if (c != '\r') w.TxtBarCodeIntercettato->setText(w.TxtBarCodeIntercettato->text() + c);
            w.TxtBarCodeIntercettato_Prova(c.unicode());
        }
    };
    feed("555\r");
    ASSERT_EQ(w.Scontrino->model().count(), 1);
    CashDeskState& st = cashDeskState();
    st.ScontoInDigitazione = true;
    feed("555\r");
    EXPECT_FALSE(st.ScontoInDigitazione) << "Enter confirmed the discount";
    EXPECT_TRUE(w.TxtBarCodeIntercettato->text().isEmpty());
    EXPECT_EQ(column(w.Scontrino->model(), Descrizione).count("Tessera prodotto"), 1) << "no article read";

    // While the discount is typed every figure the reader sends goes onto the last line's amount,
    // a fifth one too; a letter would make it no amount and stays out.
    st.ScontoInDigitazione = true;
    ListModel& l = w.Scontrino->model();
    l.item(l.count()).setCell(Importo, "1234");
    for (const QChar c : QString("5a,6")) w.TxtBarCodeIntercettato_Prova(c.unicode());
    EXPECT_EQ(l.item(l.count()).cell(Importo), "12345,6");

    st.ScontoInDigitazione = false;
    st.VenditaConclusa = true;
    st.ContatoreTick = 7;
    w.LblTotaleGrande->setText("Tot. 1,00");
    feed("555\r");
    EXPECT_FALSE(st.VenditaConclusa);
    EXPECT_EQ(st.ContatoreTick, 0);
    EXPECT_EQ(column(w.Scontrino->model(), Descrizione).last(), "Tessera prodotto");
    EXPECT_TRUE(w.TxtBarCodeIntercettato->text().isEmpty());
}

// The video area's placeholder is the one not-available picture under the database root on every
// station, whatever its language, shown when the tab opens without a web-cam and when it closes.
TEST(TillReaderTest, VideoPlaceholderIsOneFileOnEveryStation) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        ToolSite site;
        station().Lingua = language;
        ASSERT_TRUE(QDir().mkpath(site.rootPath("Images/Servizio")));
        QImage one(8, 8, QImage::Format_RGB32), other(8, 8, QImage::Format_RGB32);
        one.fill(Qt::red);
        other.fill(Qt::blue);
        ASSERT_TRUE(one.save(site.rootPath("Images/Servizio/ImgNoDisponibile.jpg"), "JPG"));
        ASSERT_TRUE(other.save(site.rootPath("Images/Servizio/ImgNoDisponibile_eng.jpg"), "JPG"));
        const QImage expected = QPixmap(site.rootPath("Images/Servizio/ImgNoDisponibile.jpg")).toImage();
        platform::FakeVideoCapture camera;
        camera.devicePresent = false;
        platform::setVideoCapture(&camera);
        PrincipaleCassa& w = site.till();
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");  // no web-cam
            w.SSTabMultimediale->setCurrentIndex(2);
            EXPECT_EQ(script.pending(), 0);
        }
        EXPECT_FALSE(camera.running());
        EXPECT_EQ(w.PictureVideo->pixmap().toImage(), expected);
        w.PictureVideo->clear();
        camera.devicePresent = true;
        w.SSTabMultimediale->setCurrentIndex(0);
        EXPECT_EQ(w.PictureVideo->pixmap().toImage(), expected) << "closing shows it too";
        platform::setVideoCapture(nullptr);
    }
}

TEST(TillReaderTest, VideoToggle) {
    ToolSite site;
    platform::FakeVideoCapture camera;
    platform::setVideoCapture(&camera);
    PrincipaleCassa& w = site.till();
    w.CmdApriVideoCassa();
    EXPECT_TRUE(camera.running());
    EXPECT_EQ(camera.rateMs, 30);
    w.CmdApriVideoCassa();
    EXPECT_FALSE(camera.running());
    // the tab strip: the video tab shown opens the view, the tab left closes it
    ASSERT_GT(w.SSTabMultimediale->count(), 2);
    w.SSTabMultimediale->setCurrentIndex(2);
    EXPECT_TRUE(camera.running());
    w.SSTabMultimediale->setCurrentIndex(1);
    EXPECT_FALSE(camera.running());
    camera.devicePresent = false;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdApriVideoCassa();
    EXPECT_FALSE(camera.running());
    EXPECT_EQ(script.pending(), 0);
    platform::setVideoCapture(nullptr);
}

TEST(TillOperators, PasswordByName) {
    ToolSite site;
    DbBar.exec("INSERT INTO Turni (codice, Nome, Maggiorazione, PasswordHash) VALUES (5, 'Rossi', 0, NULL)");
    DbBar.exec("INSERT INTO Turni (codice, Nome, Maggiorazione, PasswordHash) VALUES (6, 'Rossi', 0, ?)", {storePassword("segreto")});
    DbBar.exec("INSERT INTO Turni (codice, Nome, Maggiorazione, PasswordHash) VALUES (7, 'Verdi', 0, NULL)");
    EXPECT_TRUE(verifyOperatorPassword("ROSSI", "segreto"));  // found in another case, first row with a password
    EXPECT_FALSE(verifyOperatorPassword("rossi", "sbagliata"));
    EXPECT_FALSE(verifyOperatorPassword("Verdi", ""));        // no password at all
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_FALSE(verifyOperatorPassword("Nessuno", "x"));
    EXPECT_EQ(script.pending(), 0);
}

TEST(TillKeys, SkinElementsRunTheirKeys) {
    ToolSite site;
    PrincipaleCassa& w = site.till();
    w.EseguiPulsante(41);
    EXPECT_TRUE(w.FrameCercaProdotti->isHidden());
    w.EseguiPulsante(25);
    EXPECT_FALSE(w.FrameCercaProdotti->isHidden());
    w.EseguiPulsante(59);  // the first product key
    w.EseguiPulsante(25);
    EXPECT_TRUE(w.FrameCercaProdotti->isHidden());
    // The caption, the picture and the background of one key each run it once.
    w.LblPulsante_Click(25);
    EXPECT_FALSE(w.FrameCercaProdotti->isHidden());
    w.ImgPulsante_Click(25);
    EXPECT_TRUE(w.FrameCercaProdotti->isHidden());
    w.ImgSfondo_Click(25);
    EXPECT_FALSE(w.FrameCercaProdotti->isHidden());
}

// The receipt wording: a choice is needed to confirm, kept for the next showing, dropped by
// "Annulla"; the close box never closes the dialog; an EPSON-T90 station words the options for
// counter and table.
TEST(TillReceiptWording, ChoiceKeptAndCancelled) {
    ToolSite site;
    ScriviIni(station().programFolder + "\\StFisc.ini", "ST", "FraseEccezioneRicFat", "Pranzo di lavoro");
    cashDeskState().SceltaDicitura = 0;
    ModalScript script;
    script.expect("frmPerStampaScontrino").then([](Form& f) {
        auto& d = static_cast<frmPerStampaScontrino&>(f);
        EXPECT_EQ(d.txtDicitura->text(), "Pranzo di lavoro");
        EXPECT_FALSE(d.txtDicitura->isHidden());
    }).click("cmdConferma").closeBox().then([](Form& f) {
        EXPECT_TRUE(f.isVisible());
        static_cast<frmPerStampaScontrino&>(f).OptStampa[1]->click();
    }).click("cmdConferma");
    script.expect("FrmNewMsgBox").then([](Form& f) {
        EXPECT_EQ(f.findChild<QLabel*>("LblTitolo")->text(), "Effettuare una selezione oppure premere sul tasto Annulla");
    }).click("CmdOk");
    script.expect("frmPerStampaScontrino").click("cmdConferma");  // the earlier choice
    script.expect("frmPerStampaScontrino").click("cmdAnnulla");
    EXPECT_EQ(chooseReceiptWording(), 2);
    EXPECT_EQ(chooseReceiptWording(), 2);
    EXPECT_EQ(chooseReceiptWording(), 0);
    EXPECT_EQ(script.pending(), 0);

    fiscalDevice().Modello = "EPSON-T90";
    ModalScript t90;
    t90.expect("frmPerStampaScontrino").then([](Form& f) {
        auto& d = static_cast<frmPerStampaScontrino&>(f);
        EXPECT_TRUE(d.txtDicitura->isHidden());
        EXPECT_EQ(d.OptStampa[0]->text(), "Consumazione al Banco");
        EXPECT_EQ(d.OptStampa[1]->text(), "Consumazione al Tavolo");
        d.OptStampa[0]->click();
    }).click("cmdConferma");
    EXPECT_EQ(chooseReceiptWording(), 1);
}

// On an English station the wording options read in English, both as worded for a receipt and
// for counter and table.
TEST(TillReceiptWording, OptionsInEnglish) {
    QList<QPair<QString, QString>> demo;
    for (const QStringList& row : translationRows(readSpreadsheetRows(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv")))
        if (row.size() >= 2) demo.append({row.at(0), row.at(1)});
    for (const char* model : {"", "EPSON-T90"}) {
        ToolSite site;
        site.useEnglish(demo);
        fiscalDevice().Modello = model;
        QStringList options;
        ModalScript script;
        script.expect("frmPerStampaScontrino").then([&](Form& f) {
            auto& d = static_cast<frmPerStampaScontrino&>(f);
            options << d.OptStampa[0]->text() << d.OptStampa[1]->text();
        }).click("cmdAnnulla");
        chooseReceiptWording();
        EXPECT_EQ(options, QString(model).isEmpty() ? QStringList({"All Items", "Following Wording:"})
                                                    : QStringList({"Counter Consumption", "Table Consumption"}));
    }
}

namespace tilltools {
// A room chosen from the box's list stays chosen: the focus the list gives back on closing is no
// new visit that would fill the box again.
TEST(TillCustomerFrame, RoomChosenFromTheListStays) {
    ToolSite site;
    dbPrenotazioni.exec("INSERT INTO Servizi (NumAppartamento, NomeServizio, Ordinale) VALUES (12, 'Camera 12', 1), (14, 'Camera 14', 2)");
    dbPrenotazioni.exec("INSERT INTO Stanze (IdStanza) VALUES (12), (14)");
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (IdScheda, IdStato, IdCliente, CodPrenotazione, FlagCheckIn) VALUES "
                        "(7, 12, 1, 40, 1), (8, 14, 0, 0, 1)");
    CaricaStanzeRAM();
    PrincipaleCassa& w = site.till();
    w.show();
    w.SSTabMultimediale->setCurrentIndex(1);
    QApplication::processEvents();
    QTest::mousePress(w.CbRoomLabel, Qt::LeftButton);  // the box takes the focus: the checked-in rooms
    QApplication::processEvents();
    if (!w.CbRoomLabel->view()->isVisible()) w.CbRoomLabel->showPopup();
    QAbstractItemView* list = w.CbRoomLabel->view();
    ASSERT_EQ(w.CbRoomLabel->findText("Camera 14"), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(w.CbRoomLabel->currentText(), "Camera 14");
    EXPECT_EQ(w.TxtNumStanza->text(), "14");
}
}  // namespace tilltools

// The barcode test key types its five codes into the hidden box one keystroke at a time, as a
// reader would: each code, ended by its carriage return, sells its product.
TEST(TillKeys, TheBarcodeTestKeyReadsItsFiveCodes) {
    ToolSite site;
    ProdottiRam().append(product(5, "Prova A", 1, 5, "80679400"));
    ProdottiRam().append(product(6, "Prova B", 1, 5, "80679387"));
    ProdottiRam().append(product(7, "Prova C", 1, 5, "807627713"));
    PrincipaleCassa& w = site.till();
    w.Command2_Click();
    QStringList sold = column(w.Scontrino->model(), Descrizione);
    sold.removeDuplicates();
    EXPECT_EQ(sold, QStringList({"Prova A", "Prova B", "Prova C"}));
    double pieces = 0;
    for (const ListItem& r : w.Scontrino->model().items()) pieces += readRegionalNumber(r.Text);
    EXPECT_EQ(pieces, 5);
    EXPECT_TRUE(w.TxtBarCodeIntercettato->text().isEmpty());
}

// A press on the manual barcode box opens the on-screen keyboard over it only when the keyboard
// is switched on; what is typed there lands in the box.
TEST(TillKeys, ManualBarcodeBoxOpensTheKeyboardWhenItIsOn) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        ToolSite site;
        PrincipaleCassa& w = site.till();
        interfaceSettings().TastieraVirtualeAttiva = on;
        ModalScript keyboard;
        if (on)
            keyboard.expect("frmTastiera").then([](Form& f) {
                auto& kb = static_cast<frmTastiera&>(f);
                kb.key("ssNumeri(3)")->click();
                kb.cmdConferma->click();
            });
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w.txtBarCodeManual->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.txtBarCodeManual, &press);
        EXPECT_EQ(keyboard.pending(), 0);
        EXPECT_EQ(keyboard.shown().size(), on ? 1u : 0u);
        EXPECT_EQ(w.txtBarCodeManual->text().isEmpty(), !on);
        interfaceSettings().TastieraVirtualeAttiva = false;
    }
}
