// The till's keys beside the articles: the discount key and the change of the total, the
// banknotes of the change, the search pick, room charges, the occupants, the scale order files,
// parked receipts per operator, the check timer and the hidden box the reader types into.
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/sale/parkedreceipts.h"
#include "cashdesk/base/chargelines.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/scaleorders.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/wincolor.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "fiscal/fiscaldriver.h"
#include "fiscal/fiscalsettings.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/pricelists.h"
#include "masterdata/products.h"
#include "tillfixture.h"
#include "modalscript.h"
#include "platform/textfile.h"
#include "uifixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace receipt;

namespace receiptkeys {

class SilentFiscal : public FiscalDriver {
public:
    FiscalResult perform(const FiscalCall&) override { return FiscalResult::Ok; }
};

RecordProdottoRam article(qint32 cod, const QString& name, double price, qint16 dept, const QString& barcode) {
    RecordProdottoRam p = tillProduct(cod, name, price, price, dept, barcode);
    p.Taglia = "M";
    return p;
}

struct TillSite : UiFixture {
    SilentFiscal fiscal;
    explicit TillSite(bool percent = false) : UiFixture(options()) {
        parolechiavetradotte();
        CashDeskSettings& cs = cashDeskSettings();
        cs.CodRepartoManualeDefault = 5;
        cs.SCONTO_PERCENTUALE = percent;
        installTillBasics(&fiscal);
        ProductTable& t = ProdottiRam();
        t.clear();
        t.append(article(1, "Caffe", 1.10, 5, "8001"));
        t.append(article(40000, "Vino rosso", 12.00, 5, "8040"));
    }
    ~TillSite() { installFiscalDriver(FiscalFamily::Rch, nullptr); }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    PrincipaleCassa& till() { return form<PrincipaleCassa>(); }
    ListModel& lines() { return till().Scontrino->model(); }
    // Types an amount on the keypad ("," the decimal key) and presses Enter: a free-amount line.
    void freeAmount(const QString& keys) {
        PrincipaleCassa& w = till();
        for (const QChar c : keys) w.Numerica_Click(c == ',' ? 11 : c == '0' ? 9 : c.digitValue() - 1);
        w.Invio_Click();
    }
    QStringList column(Column c) {
        QStringList out;
        for (const ListItem& row : lines().items()) out << row.cell(c);
        return out;
    }
};

TEST(TillDiscountKey, AmountOrPercentOnTheArticlesAbove) {
    struct Case {
        const char* name;
        bool percent;
        const char* typed;
        const char* discount, *due;
    } cases[] = {
        {"amount", false, "3", "3", "22,50"},
        {"percent", true, "10", "2,55", "22,95"},
    };
    for (const Case& c : cases) {
        TillSite site(c.percent);
        PrincipaleCassa& w = site.till();
        site.freeAmount("20");
        site.freeAmount("5,5");
        ModalScript script;
        if (c.percent) script.expect("frmInfo");
        w.Meno_Click();
        EXPECT_EQ(script.pending(), 0) << c.name;
        EXPECT_EQ(w.UltimoTasto, "ScontoKey") << c.name;
        EXPECT_TRUE(cashDeskState().ScontoInDigitazione) << c.name;
        ASSERT_EQ(site.lines().count(), 4) << c.name;
        EXPECT_EQ(site.lines().item(3).cell(Descrizione), "") << c.name;
        EXPECT_EQ(site.lines().item(4).cell(Descrizione), cashDeskState().ParolaSconto) << c.name;
        EXPECT_EQ(controlTag(w.FrameTastiera), "4") << c.name;
        site.freeAmount(c.typed);
        EXPECT_EQ(site.lines().item(4).cell(Importo), c.discount) << c.name;
        EXPECT_EQ(w.lblTotalePagare->text(), c.due) << c.name;
        EXPECT_FALSE(cashDeskState().ScontoInDigitazione) << c.name;
        // a second press finds the discount line and adds nothing
        if (c.percent) script.expect("frmInfo");
        w.Meno_Click();
        EXPECT_EQ(site.lines().count(), 4) << c.name;
    }
}

// The keypad's decimal key types the site's decimal mark, so the discount reads the same wherever
// it is read later (the total, the booking): half a euro in both languages, never fifty.
TEST(TillDiscountKey, TheKeypadDecimalKeyFollowsTheSitesLanguage) {
    struct Case {
        const char* language;
        const char *discount, *due;
    } cases[] = {{"Italiano", "0,50", "5,10"}, {"English", "0.50", "5.10"}};
    for (const Case& c : cases) {
        TillSite site;
        if (QString(c.language) != "Italiano") site.useEnglish({});
        PrincipaleCassa& w = site.till();
        site.freeAmount("5,6");
        w.Meno_Click();
        site.freeAmount("0,50");
        EXPECT_EQ(site.lines().item(3).cell(Importo), c.discount) << c.language;
        EXPECT_EQ(w.lblTotalePagare->text(), c.due) << c.language;
        EXPECT_EQ(receiptFigures(site.lines(), cashDeskState().ParolaSconto).discount, platform::Currency::fromText("0.5")) << c.language;
    }
}

TEST(TillDiscountKey, EmptyReceiptAndTheKeypadLimit) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    w.Meno_Click();
    EXPECT_EQ(site.lines().count(), 0);
    EXPECT_EQ(w.UltimoTasto, "ScontoKey");
    site.freeAmount("10");
    w.Meno_Click();
    // five digits typed on the keypad: the fifth is dropped
    for (int i : {0, 1, 2, 3, 4}) w.Numerica_Click(i);
    EXPECT_EQ(site.lines().item(3).cell(Importo), "1234");
    // typed on the keyboard every figure goes on; one decimal mark, in the station's form, and
    // nothing that is no figure
    site.lines().item(3).setCell(Importo, "");
    for (const QChar c : QString("1,.5a678")) w.TxtBarCodeIntercettato_KeyPress(c.unicode());
    EXPECT_EQ(site.lines().item(3).cell(Importo), "1,5678");
    site.lines().item(3).setCell(Importo, "");
    for (const QChar c : QString("12345")) w.TxtBarCodeIntercettato_KeyPress(c.unicode());
    EXPECT_EQ(site.lines().item(3).cell(Importo), "12345");
}

TEST(TillTotalChange, TypedTotalBecomesADiscountLine) {
    // The typed total reads with the site's decimal mark, as every typed amount.
    struct Case {
        const char* language;
        const char* typed;
        const char* discount, *due;
    } cases[] = {{"Italiano", "10", "2,50", "10,00"},
                 {"Italiano", "15", "-2,50", "15,00"},
                 {"Italiano", "10,5", "2,00", "10,50"},
                 {"Italiano", "10.5", "2,00", "10,50"},  // the keyboard's point on an Italian station
                 {"English", "10.5", "2.00", "10.50"},
                 {"Italiano", "dieci", "0", "12,50"}};  // no number: a line of 0, and the total stays
    for (const Case& c : cases) {
        TillSite site;
        if (QString(c.language) != "Italiano") site.useEnglish({});
        PrincipaleCassa& w = site.till();
        site.freeAmount("12,5");
        ModalScript script;
        script.expect("frmInserisciStringa").type("TxtInputString", c.typed).click("cmdConferma");
        w.lblTotalePagare_DblClick();
        EXPECT_EQ(script.pending(), 0) << c.typed;
        ASSERT_EQ(site.lines().count(), 3) << c.typed;
        EXPECT_EQ(site.lines().item(3).cell(Importo), c.discount) << c.typed;
        EXPECT_EQ(w.lblTotalePagare->text(), c.due) << c.typed;
        // one change per sale
        script.expect("frmInfo");
        w.lblTotalePagare_DblClick();
        EXPECT_EQ(site.lines().count(), 3) << c.typed;
    }
    TillSite empty;
    empty.till().lblTotalePagare_DblClick();  // no dialog
    EXPECT_EQ(empty.lines().count(), 0);
}

TEST(TillChange, BanknotesByLanguage) {
    struct Case {
        const char* language;
        std::vector<int> touched;
        const char* box;
    } cases[] = {{"Italiano", {2, 3}, "70,00"}, {"English", {0}, "50.00"}, {"English", {5, 6}, "0"}};
    for (const Case& c : cases) {
        TillSite site;
        if (QString(c.language) != "Italiano") site.useEnglish({});
        PrincipaleCassa& w = site.till();
        w.CmdPerResto_Click();
        ASSERT_EQ(w.ImgMoney.indices().size(), 7u);
        for (int i : c.touched) w.ImgMoney_Click(i);
        EXPECT_EQ(w.TxtImportoCliente->text(), c.box) << c.language;
    }
}

// Entering the tendered amount selects its whole text, so that a figure typed there replaces it.
TEST(TillChange, TheTenderedAmountTakesItsWholeTextOnEntry) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    w.CmdPerResto_Click();
    w.ImgMoney_Click(2);
    ASSERT_FALSE(w.TxtImportoCliente->text().isEmpty());
    w.TxtImportoCliente->deselect();
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(w.TxtImportoCliente, &in);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.TxtImportoCliente->selectedText(), w.TxtImportoCliente->text());
}

TEST(TillSearchPick, EachPickIsALineOfOne) {
    TillSite site;
    DbBar.exec("INSERT INTO Prodotti (Cod, Descrizione, Prezzo1, Costo, BarCodeField, CodReparto) VALUES (40000, ' Vino rosso  ', 12, 5, '8040', 5)");
    DbBar.exec("INSERT INTO Magazzino (CodMateriale, BarCode, Descrizione, Quantità, Taglia, COLORE) VALUES ('V', '8040', 'Vino', 7, 'L', 'Rosso')");
    PrincipaleCassa& w = site.till();
    const auto pick = [&] {
        ListModel& l = w.LstCercaProd->model();
        l.clear();
        ListItem& row = l.add("Vino rosso");
        row.setSubItems(3, "8040");
        l.select(1);
        w.FrameCercaProdotti->setVisible(true);
        w.LstCercaProd_Click();
        EXPECT_TRUE(w.FrameCercaProdotti->isHidden());
    };
    pick();
    // an active price list prices the second pick
    priceLists().ListinoAttivo = true;
    priceLists().ListinoRam = {{"8040", platform::Currency::fromText("9.5")}};
    pick();
    priceLists() = PriceListState{};
    EXPECT_EQ(site.column(Qta), QStringList({"1", "1"}));
    EXPECT_EQ(site.column(Descrizione), QStringList({" Vino rosso", " Vino rosso"}));  // trailing blanks only dropped
    EXPECT_EQ(site.column(PrezzoUn), QStringList({"12,00", "9,50"}));
    EXPECT_EQ(site.column(CodProdotto), QStringList({"40000", "40000"}));
    EXPECT_EQ(site.column(Giac), QStringList({"7", "7"}));
    EXPECT_EQ(site.column(Tg), QStringList({"L", "L"}));
    EXPECT_EQ(site.column(BarCode), QStringList({"8040", "8040"}));
    EXPECT_EQ(w.lblTotalePagare->text(), "21,50");
    // a scanned barcode waiting for its product: the pick opens the barcode change instead,
    // with the list price and no stock data of an earlier pick
    priceLists().ListinoAttivo = true;
    priceLists().ListinoRam = {{"8040", platform::Currency::fromText("9.5")}};
    w.TxtTaglia->setText("XL");
    w.ProdottoDaLettore = true;
    pick();
    priceLists() = PriceListState{};
    EXPECT_FALSE(w.ProdottoDaLettore);
    EXPECT_TRUE(w.FrameCambioCB->isVisible() || !w.FrameCambioCB->isHidden());
    EXPECT_EQ(w.TxtPrezzo->text(), "9,5");
    EXPECT_EQ(w.TxtTaglia->text(), "L");
    EXPECT_EQ(site.lines().count(), 2);
    DbBar.exec("DELETE FROM Magazzino");
    w.ProdottoDaLettore = true;
    pick();
    EXPECT_EQ(w.TxtTaglia->text(), "");
    EXPECT_EQ(w.CodProdottoSelezionato, 40000);
    EXPECT_EQ(w.FrameCambioCB->title(), "Articolo: Vino rosso");
    // the frame's caption in the station's language, the product's name as it is
    site.useEnglish({{"Articolo:", "Item:"}});
    w.ProdottoDaLettore = true;
    pick();
    EXPECT_EQ(w.FrameCambioCB->title(), "Item: Vino rosso");
    // a product no longer in the table: the search closes, no line, the barcode still waits
    DbBar.exec("DELETE FROM Prodotti WHERE BarCodeField = '8040'");
    w.FrameCambioCB->setVisible(false);
    const int lines = site.lines().count();
    w.ProdottoDaLettore = true;
    pick();
    EXPECT_TRUE(w.ProdottoDaLettore);
    EXPECT_TRUE(w.FrameCambioCB->isHidden());
    EXPECT_EQ(site.lines().count(), lines);
    // an empty list changes nothing and leaves the frame open
    w.LstCercaProd->model().clear();
    w.FrameCercaProdotti->setVisible(true);
    w.LstCercaProd_Click();
    EXPECT_FALSE(w.FrameCercaProdotti->isHidden());
}

// A room charge of the unpaid list: quantity 2 for 10.
ListItem charge(const QString& idHotel, const QString& description = "Vino rosso") {
    ListItem c;
    c.Text = "15/01/2026";
    c.setSubItems(1, "12:00:00");
    c.setSubItems(2, "2");
    c.setSubItems(3, description);
    c.setSubItems(4, "10,00");
    c.setSubItems(5, idHotel);
    c.setSubItems(6, "9" + idHotel);
    c.setSubItems(7, "Rossi");
    setSaleLineOf(c, figuresOfShownLine("2", "", "10,00", "", ""));
    return c;
}

TEST(TillCharges, ALineAChargeOnceAndTheClosingMarksItPaid) {
    TillSite site;
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodCliente, CodPrenotazione, Pagato, Qta, Valore, "
                        "CodArticolo) VALUES (31, 7, 0, 0, 2, 10, '40000')");
    PrincipaleCassa& w = site.till();
    EXPECT_TRUE(w.addChargeLine(charge("31")));
    ModalScript script;
    script.expect("frmInfo");
    EXPECT_FALSE(w.addChargeLine(charge("31")));  // the same charge again: refused
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(w.addChargeLine(charge("32", "Articolo sparito")));
    ASSERT_EQ(site.lines().count(), 2);
    EXPECT_EQ(site.column(Qta), QStringList({"2", "2"}));
    EXPECT_EQ(site.column(PrezzoUn), QStringList({"5,00", "5,00"}));
    EXPECT_EQ(site.column(Importo), QStringList({"10,00", "10,00"}));
    EXPECT_EQ(site.column(CodProdotto), QStringList({"40000", "0"}));  // an unknown article takes no product's data
    EXPECT_EQ(site.column(BarCode), QStringList({"8040", ""}));
    EXPECT_EQ(site.column(Giac), QStringList({"0", "0"}));
    EXPECT_EQ(receiptChargeKeys(site.lines()), (std::vector<qint32>{31, 32}));
    // the booking of the sale marks the charges paid in its unit
    SaleRecord sale;
    sale.number = 12;
    sale.date = QDate(2026, 1, 15);
    sale.rows = receiptRows(site.lines());
    sale.settledCharges = receiptChargeKeys(site.lines());
    sale.parts = {false, false, false, false, false};
    sale.lines = saleLines(sale.rows, sale.parolaSconto, sale.carriedRows);
    bookSale(sale);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT Pagato FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 31").toInt(), 1);
    // a sale closed on the journal road pays its charges the same way
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodCliente, CodPrenotazione, Pagato, Qta, Valore) "
                        "VALUES (34, 7, 0, 0, 1, 4)");
    settleSaleCharges({34}, 13);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT NumDoc FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 34 AND Pagato = 1").toString(), "13");
    // a quantity of 0 keeps its amount, unit price 0
    ListItem none = charge("33");
    none.setSubItems(2, "0");
    setSaleLineOf(none, figuresOfShownLine("0", "", "10,00", "", ""));
    EXPECT_TRUE(w.addChargeLine(none));
    EXPECT_EQ(site.lines().item(3).cell(PrezzoUn), "0");
    EXPECT_EQ(site.lines().item(3).cell(Importo), "10,00");
}

// Customer 42, "Verdi Anna", a guest of the stays below.
static void appendVerdiAnna42() {
    RecordClienteRam c;
    c.CodiceCliente = 42;
    c.Codice = 42;
    c.Ragione_Sociale = "Verdi Anna";
    appendCustomer(c);
}

TEST(TillOccupants, APickNarrowsTheFrameToTheOccupant) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    appendVerdiAnna42();
    w.TxtCodCliente->setText("7");
    w.LstOccupanti_Click();  // no rows: nothing
    EXPECT_EQ(w.TxtCodCliente->text(), "7");
    ListModel& ospiti = w.LstOccupanti->model();
    ListItem& o = ospiti.add("Verdi");
    o.setSubItems(9, "42");
    ListItem& x = ospiti.add("Ospite");
    x.setSubItems(9, "");
    ospiti.select(1);
    w.LstOccupanti_Click();
    EXPECT_EQ(w.TxtCodCliente->text(), "42");
    EXPECT_EQ(w.CmbClienti->currentText(), "Verdi Anna");
    ospiti.select(2);
    w.LstOccupanti_Click();
    EXPECT_EQ(w.TxtCodCliente->text(), "0");
}

// On a stay, the occupant picked narrows the charge lists to that occupant's charges of the
// booking; the occupant with no code shows the whole booking again.
TEST(TillOccupants, APickedOccupantsChargesOfTheStay) {
    TillSite site;
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodCliente, CodPrenotazione, Pagato, Qta, Valore) VALUES "
                        "(51, 42, 40, 0, 1, 4), (52, 5, 40, 0, 2, 6), (53, 42, 41, 0, 1, 9)");
    PrincipaleCassa& w = site.till();
    appendVerdiAnna42();
    w.TxtCodCliente->setText("0");
    w.TxtCodPrenotazione->setText("40");
    w.TxtNumStanza->setText("12");
    ListModel& ospiti = w.LstOccupanti->model();
    ospiti.add("Verdi").setSubItems(9, "42");
    ospiti.add("Ospite").setSubItems(9, "");
    const auto charges = [&] {
        QStringList ids;
        for (const ListItem& row : w.LstConsumiDaPagare->model().items()) ids << row.SubItems(5);
        ids.sort();
        return ids;
    };
    ospiti.select(1);
    w.LstOccupanti_Click();
    EXPECT_EQ(w.CmbClienti->currentText(), "Verdi Anna");
    EXPECT_EQ(charges(), QStringList({"51"}));
    EXPECT_EQ(w.TxtCodPrenotazione->text(), "40");
    ospiti.select(2);
    w.LstOccupanti_Click();
    EXPECT_EQ(w.TxtCodCliente->text(), "0");
    EXPECT_EQ(charges(), QStringList({"51", "52"}));
}

// A scale record: ten free characters, product, weight, amount, operator.
QString scaleRecord(const QString& product, const QString& op) { return "SCALE00001" + product + "001250" + "000000375" + op; }

TEST(TillScaleFiles, RecordsToRowsAndTheFileGoes) {
    TillSite site;
    DbBar.exec("INSERT INTO Prodotti (Cod, Descrizione, Prezzo1, BarCodeField) VALUES (77, ' varie ', 1, 'V77')");
    PrincipaleCassa& w = site.till();
    const QString folder = site.path("Bilance");
    QDir().mkpath(folder);
    platform::writeLines(folder + "/ordine1.txt",
                         {scaleRecord("000123", "01"), "  " + scaleRecord("000000", "01"), scaleRecord("123999", "02"), ""});
    w.SpacchettaStrBilancia();
    EXPECT_FALSE(QFile::exists(folder + "/ordine1.txt"));
    EXPECT_EQ(cashDeskState().OperatoreBilancia, "02");
    QSqlQuery q = DbBar.query("SELECT CodiceOperatore, CodiceProdotto, Peso, Importo, Postazione FROM OrdiniBilance ORDER BY ID");
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString()}
                    .join('|');
    EXPECT_EQ(rows, QStringList({"01|000123|1250|375|CASSA1", "01|77|1250|375|CASSA1", "02|77|1250|375|CASSA1"}));
    // the closing of operator 01's sale takes only this station's rows of that operator
    DbBar.exec("INSERT INTO OrdiniBilance (CodiceOperatore, CodiceProdotto, Postazione) VALUES ('01', '1', 'CASSA2')");
    dropScaleOrders("01");
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM OrdiniBilance").toInt(), 2);
}

TEST(TillScaleFiles, EmptyFileGoesAFileStillWrittenStays) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    const QString folder = site.path("Bilance");
    QDir().mkpath(folder);
    QFile(folder + "/vuoto.txt").open(QIODevice::WriteOnly);
    w.SpacchettaStrBilancia();
    EXPECT_FALSE(QFile::exists(folder + "/vuoto.txt"));
    // a file the scales' program still holds is left for a later tick
    platform::writeLines(folder + "/ordine2.txt", {scaleRecord("000123", "03")});
    const int fd = ::open(QFile::encodeName(folder + "/ordine2.txt").constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    w.SpacchettaStrBilancia();
    EXPECT_TRUE(QFile::exists(folder + "/ordine2.txt"));
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM OrdiniBilance").toInt(), 0);
    ::close(fd);
    w.SpacchettaStrBilancia();
    EXPECT_FALSE(QFile::exists(folder + "/ordine2.txt"));
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM OrdiniBilance").toInt(), 1);
    // no "VARIE" article: the message, and the scale's own code stays
    platform::writeLines(folder + "/ordine3.txt", {scaleRecord("000999", "04")});
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.SpacchettaStrBilancia();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(DbBar.scalar("SELECT CodiceProdotto FROM OrdiniBilance WHERE CodiceOperatore = '04'").toString(), "000999");
}

// What was weighed comes into the receipt with the operator's key: each stored order of the
// operator one line, the product of its scale code (or the article "VARIE"), the weight its
// quantity (tenths of a kilo for a product sold by the kilo), the scale's amount in cents. An
// order is brought once; one of another operator or of no known product stays stored.
TEST(TillScaleFiles, TheOperatorsKeyBringsWhatWasWeighed) {
    TillSite site;
    RecordProdottoRam cheese = article(50, "Formaggio", 18.00, 5, "8050");
    cheese.UnitaMisura = "Kg";
    ProdottiRam().append(cheese);
    ProdottiRam().append(article(77, "VARIE", 1.00, 5, "V77"));
    DbBar.exec("INSERT INTO Prodotti (Cod, Descrizione, Prezzo1, BarCodeField) VALUES (77, 'VARIE', 1, 'V77')");
    DbBar.exec("INSERT INTO ProdottiBilancia (CodBilancia, CodBarreProdotto) VALUES (' 000123', '8050'), ('000124', '8001')");
    PrincipaleCassa& w = site.till();
    const QString folder = site.path("Bilance");
    QDir().mkpath(folder);
    const auto record = [](const char* product, const char* weight, const char* amount, const char* op) {
        return QStringLiteral("SCALE00001") + product + weight + amount + op;
    };
    platform::writeLines(folder + "/ordine1.txt", {record("000123", "000012", "000000216", "01"), record("000124", "000002", "000000220", "01"),
                                                    record("000123", "000010", "000000180", "02"), record("000000", "000001", "000000450", "01"),
                                                    record("000555", "000001", "000000100", "01")});
    w.SpacchettaStrBilancia();
    ASSERT_EQ(DbBar.scalar("SELECT COUNT(*) FROM OrdiniBilance").toInt(), 5);
    w.TastoConto_Click(0);
    EXPECT_EQ(cashDeskState().ScontrinoCorrente, "Op1");
    EXPECT_EQ(site.column(Descrizione), QStringList({"Formaggio", "Caffe", "VARIE"}));
    EXPECT_EQ(site.column(Qta), QStringList({"1,2", "2", "1"}));
    EXPECT_EQ(site.column(Importo), QStringList({"2,16", "2,20", "4,50"}));
    EXPECT_EQ(site.column(PrezzoUn), QStringList({"18,00", "1,10", "1,00"}));
    EXPECT_EQ(site.column(BarCode), QStringList({"8050", "8001", "V77"}));
    EXPECT_EQ(w.CalcolaTotaleScontrino(), platform::Currency::fromText("8.86"));
    QSqlQuery q = DbBar.query("SELECT CodiceOperatore || '|' || CodiceProdotto FROM OrdiniBilance ORDER BY ID");
    QStringList left;
    while (q.next()) left << q.value(0).toString();
    EXPECT_EQ(left, QStringList({"02|000123", "01|000555"}));
    // Pressed again, the key brings only what was weighed since.
    w.TastoConto_Click(0);
    EXPECT_EQ(site.lines().count(), 3);
    platform::writeLines(folder + "/ordine2.txt", {record("000124", "000001", "000000110", "01")});
    w.SpacchettaStrBilancia();
    w.TastoConto_Click(0);
    EXPECT_EQ(site.column(Descrizione), QStringList({"Formaggio", "Caffe", "VARIE", "Caffe"}));
    EXPECT_EQ(w.CalcolaTotaleScontrino(), platform::Currency::fromText("9.96"));
    // Parked and brought back, the lines are the receipt's own: nothing comes twice.
    w.TastoConto_Click(5);
    w.TastoConto_Click(0);
    EXPECT_EQ(site.lines().count(), 4);
}

TEST(TillParkedReceipts, EveryColumnComesBackAndEachTillKeepsItsOwn) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    site.freeAmount("2,5");
    ListItem& row = site.lines().item(1);
    const QStringList cells = {"2", "Birra", "1,25", "40000", "2,50", "5", "E", "M1", "Bar", "3", "L", "Blu", "Vetro", "10%", "4", "8040"};
    for (int k = 0; k < kColumns; ++k) row.setCell(k, cells[k]);
    withFigures(row);
    EXPECT_TRUE(w.addChargeLine(charge("31")));
    // till B's parked receipt of operator 1
    {
        const QString own = station().name;
        station().name = "CASSA2";
        ListModel other;
        other.add("").setCell(Descrizione, "Di B");
        parkReceipt(1, other);
        station().name = own;
    }
    w.TastoConto_Click(0);  // the till's own receipt parked, operator 1's (none here) brought
    EXPECT_EQ(site.lines().count(), 0);
    EXPECT_EQ(controlTag(w.TastoConto[5]), "Aperto");
    EXPECT_EQ(controlTag(w.TastoConto[0]), "Attivo");
    EXPECT_EQ(cashDeskState().ScontrinoCorrente, "Op1");
    w.TastoConto_Click(5);  // back to the till's own
    EXPECT_EQ(controlTag(w.TastoConto[0]), "Passivo");
    ASSERT_EQ(site.lines().count(), 2);
    for (int k = 0; k < kColumns; ++k) EXPECT_EQ(site.lines().item(1).cell(k), cells[k]) << k;
    EXPECT_EQ(receiptChargeKeys(site.lines()), std::vector<qint32>{31});
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ScontriniAperti WHERE Postazione = 'CASSA2'").toInt(), 1);
    // a stock cell that is not a number is stored, and shown again, as 0
    site.lines().item(1).setCell(Giac, "n/d");
    parkReceipt(6, site.lines());
    EXPECT_EQ(site.lines().item(1).cell(Giac), "0");
    dropParkedReceipt(6);
    EXPECT_EQ(parkedOwners(), std::vector<int>{});  // till B's rows are not this till's
}

// An English station parks and brings back the same figures: quantities and amounts are read in
// the station's own form and shown again in it.
TEST(TillParkedReceipts, AnEnglishStationKeepsItsFigures) {
    TillSite site;
    site.useEnglish({});
    ASSERT_FALSE(station().italian());
    ListModel parked;
    ListItem& r = parked.add("0.5");
    r.setCell(Descrizione, "Olive");
    r.setCell(PrezzoUn, "1,234.50");
    r.setCell(Importo, "617.25");
    withFigures(r);
    parkReceipt(2, parked);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Quantità FROM ScontriniAperti WHERE IdOperatore = 2").toDouble(), 0.5);
    ListModel back;
    restoreReceipt(2, back);
    ASSERT_EQ(back.count(), 1);
    EXPECT_EQ(back.item(1).cell(Qta), "0.5");
    EXPECT_EQ(amountFromText(back.item(1).cell(PrezzoUn)), platform::Currency::fromText("1234.5"));
    EXPECT_EQ(amountFromText(back.item(1).cell(Importo)), platform::Currency::fromText("617.25"));
    EXPECT_TRUE(back.item(1).cell(Importo).startsWith("617.2")) << back.item(1).cell(Importo).toStdString();
}

// The till's own receipt left parked by an earlier run is not written over by a sale rung up on
// the till before its key brought it back: both sets of lines come back together.
TEST(TillParkedReceipts, AnEarlierRunsReceiptOnTheTillIsKept) {
    TillSite site;
    {
        // Parked on this till by the run before, as its key parks a receipt.
        ListModel yesterday;
        ListItem& r = yesterday.add("1");
        r.setCell(Descrizione, "Di ieri");
        r.setCell(Importo, "1,5");
        withFigures(r);
        parkReceipt(6, yesterday);
    }
    PrincipaleCassa& w = site.till();
    site.freeAmount("2,5");
    w.TastoConto_Click(0);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ScontriniAperti WHERE IdOperatore = 6").toInt(), 2);
    w.TastoConto_Click(5);
    ASSERT_EQ(site.lines().count(), 2);
    EXPECT_EQ(site.lines().item(1).cell(Descrizione), "Di ieri");
    EXPECT_EQ(w.CalcolaTotaleScontrino(), platform::Currency::fromText("4"));
}

TEST(TillCheckTimer, TheWaitAfterASale) {
    struct Case {
        int attesa;
        int returnsOnTick;  // 0: never within 150 ticks
    } cases[] = {{10, 5}, {0, 0}, {300, 0}};
    for (const Case& c : cases) {
        TillSite site;
        PrincipaleCassa& w = site.till();
        CashDeskState& st = cashDeskState();
        st.AttesaChiusura = c.attesa;
        st.VenditaConclusa = true;
        st.ContatoreTick = 0;
        int tick = 0;
        while (st.VenditaConclusa && tick < 150) {
            w.TimerCheck_Timer();
            ++tick;
        }
        EXPECT_EQ(st.VenditaConclusa ? 0 : tick, c.returnsOnTick) << c.attesa;
    }
}

// A scale file taken in by the tick lights the key of its last record's operator; an operator
// with no key ("07") lights none, and the failed lighting is logged under the tick's label.
TEST(TillCheckTimer, AScaleFileLightsTheKeyOfItsLastOperator) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    const QString folder = site.path("Bilance");
    QDir().mkpath(folder);
    const auto tags = [&w] {
        QStringList out;
        for (int i = 0; i <= 5; ++i) out << controlTag(w.TastoConto[i]);
        return out;
    };
    const QStringList before = tags();
    platform::writeLines(folder + "/ordine1.txt", {scaleRecord("000123", "02"), scaleRecord("000124", "04")});
    cashDeskState().PassoTraccia = 3;
    w.TimerCheck_Timer();
    EXPECT_FALSE(QFile::exists(folder + "/ordine1.txt"));
    QStringList lit = before;
    lit[3] = "Attivo";
    EXPECT_EQ(tags(), lit);
    EXPECT_FALSE(site.errorLog().contains("Timer check")) << site.errorLog().toStdString();
    platform::writeLines(folder + "/ordine2.txt", {scaleRecord("000123", "07")});
    w.TimerCheck_Timer();
    EXPECT_FALSE(QFile::exists(folder + "/ordine2.txt"));
    EXPECT_EQ(tags(), lit);
    EXPECT_TRUE(site.errorLog().contains("-Timer check 3-")) << site.errorLog().toStdString();
    EXPECT_TRUE(w.TimerCheck.isActive());
}

// Twice a second an operator key with a receipt on the till or parked blinks between its rest
// colour and its state's colour; a key with none goes back to rest; "Cash" never blinks. Without
// parked receipts per operator no key blinks.
TEST(TillCheckTimer, OperatorKeysBlinkByTheirState) {
    for (const char* multiple : {"Vero", "Falso"}) {
        SCOPED_TRACE(multiple);
        TillSite site;
        PrincipaleCassa& w = site.till();
        cashDeskSettings().ContiMultipli = multiple;
        const char* states[] = {"Attivo", "Aperto", "Passivo", "Altro", "Passivo", "Attivo"};
        for (int i = 0; i <= 5; ++i) {
            setControlTag(w.TastoConto[i], states[i]);
            setBackColor(w.TastoConto[i], i == 4 ? WinColor(0x123456) : WinColor(0xC0E0FF));
        }
        const bool blinks = QString(multiple) == "Vero";
        const std::vector<std::array<quint32, 6>> ticks = {
            {0x0080FF, 0xC0C0FF, 0xC0E0FF, 0xC0E0FF, 0xC0E0FF, 0xC0E0FF},
            {0xC0E0FF, 0xC0E0FF, 0xC0E0FF, 0xC0E0FF, 0xC0E0FF, 0xC0E0FF},
        };
        for (const auto& expected : ticks) {
            w.TimerCheck_Timer();
            for (int i = 0; i <= 5; ++i) {
                const quint32 want = blinks ? expected[size_t(i)] : (i == 4 ? 0x123456 : 0xC0E0FF);
                EXPECT_EQ(backColor(w.TastoConto[i]), WinColor(want)) << "key " << i;
            }
        }
        EXPECT_TRUE(w.TimerCheck.isActive());
    }
}

// The characters a barcode reader types into the till's hidden scanner box, each through its
// key handler as the box receives it.
void feedScannerBox(PrincipaleCassa& w, const QString& chars) {
    for (const QChar c : chars) {
        w.TxtBarCodeIntercettato_KeyPress(c.unicode());
        if (c.isPrint() && c != '\r') w.TxtBarCodeIntercettato->setText(w.TxtBarCodeIntercettato->text() + c);
    }
}

// Customer 42, "Verdi": the card 98700042 the scanner reads selects him.
static void appendVerdiWithCard42() {
    RecordClienteRam c;
    c.CodiceCliente = 42;
    c.Codice = 42;
    c.Ragione_Sociale = "Verdi";
    appendCustomer(c);
}

TEST(TillScannerBox, KeyboardEntriesCardsAndTheLog) {
    TillSite site;
    site.setIni("SetUp.ini", "CodiceBarre", "Traccia", "Vero");
    PrincipaleCassa& w = site.till();
    const auto feed = [&](const QString& chars) { feedScannerBox(w, chars); };
    // "12,5*" then "+": the keys 1, 2, comma, 5, the multiply key and Enter; a price missing
    // after the mark is refused
    ModalScript script;
    script.expect("frmInfo");
    feed("12,5*+");
    EXPECT_EQ(w.UltimoTasto, "ProdottoCodBar");
    EXPECT_EQ(site.lines().count(), 0);
    feed("12,5+");
    EXPECT_EQ(site.column(Importo), QStringList({"12,50"}));
    // a customer card selects the customer; no article is looked up
    appendVerdiWithCard42();
    feed("98700042\r");
    EXPECT_EQ(cashDeskState().CodiceClienteAttivo, 42);
    EXPECT_EQ(site.lines().count(), 1);
    // Enter during the wait after a sale: the start state first, then the code
    cashDeskState().VenditaConclusa = true;
    feed("8001\r");
    EXPECT_FALSE(cashDeskState().VenditaConclusa);
    EXPECT_EQ(site.column(Descrizione), QStringList({"Caffe"}));
    // the diagnostic log: one record a key, Windows-1252 with CR LF
    const QByteArray log = [&] {
        QFile f(site.rootPath("DataBase/CodiceBarreDebug.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(log.contains("Ascii=49 Chr: 1\r\n"));
    EXPECT_TRUE(log.contains("premuto ++\r\n"));
    EXPECT_FALSE(log.contains("\n\n"));
}


// Keys typed into the scanner box as the keyboard or the reader sends them: the box's own key
// handling types the printable ones. A point ends a keyboard amount as the comma does, the "+"
// left in the box never reaches the next code, and Esc ends a code as Enter does.
TEST(TillScannerBox, KeysSentToTheBox) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    const auto type = [&](const QString& keys) {
        for (const QChar c : keys) {
            const int key = c == '\r' ? Qt::Key_Return : c == '\x1b' ? Qt::Key_Escape : c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w.TxtBarCodeIntercettato, &press);
        }
    };
    type("12.5+");
    EXPECT_EQ(site.column(Importo), QStringList({"12,50"}));
    EXPECT_EQ(w.UltimoTasto, "ProdottoCodBar");
    type("8001\x1b");
    EXPECT_EQ(site.column(Descrizione).value(1), "Caffe");
    EXPECT_TRUE(w.TxtBarCodeIntercettato->text().isEmpty());
    type("8001\r");
    EXPECT_EQ(site.column(Descrizione), QStringList({"Bar", "Caffe"}));
    EXPECT_EQ(site.column(Qta).value(1), "2");  // the same article read again
}

// The change beside the totals: the tendered amount less the amount to pay, below zero when short;
// a tendered text that is no number is 0, and the change is then minus the total.
TEST(TillChange, TenderedLessTheAmountToPay) {
    const struct {
        const char* typed;
        const char* box, *tendered, *change;
    } cases[] = {{"20", "20", "20,00", "7,50"}, {"10", "10", "10,00", "-2,50"}, {"venti", "0", "0", "-12,50"}};
    for (const auto& c : cases) {
        TillSite site;
        PrincipaleCassa& w = site.till();
        site.freeAmount("12,5");
        w.FrResto->setVisible(true);
        w.TxtImportoCliente->setText(c.typed);
        w.CmdConfermaResto_Click();
        EXPECT_TRUE(w.FrResto->isHidden()) << c.typed;
        EXPECT_EQ(w.TxtImportoCliente->text(), c.box) << c.typed;
        EXPECT_EQ(w.LblTotCli->text(), c.tendered) << c.typed;
        EXPECT_EQ(w.LblResto->text(), c.change) << c.typed;
        EXPECT_FALSE(w.LblResto->isHidden()) << c.typed;
    }
}

// A card number that no customer holds is a barcode: the customer table's empty last slot (code 0)
// is nobody's card, and the customer chosen before stays.
TEST(TillScannerBox, ACardNumberNoCustomerHoldsIsLookedUpAsABarcode) {
    TillSite site;
    PrincipaleCassa& w = site.till();
    const auto feed = [&](const QString& chars) { feedScannerBox(w, chars); };
    appendVerdiWithCard42();
    feed("98700042\r");
    ASSERT_EQ(cashDeskState().CodiceClienteAttivo, 42);
    for (const char* code : {"9870000\r", "987abc\r"}) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // not registered: register it? no
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // choose a product for it? no
        feed(code);
        EXPECT_EQ(script.pending(), 0) << code;
        EXPECT_EQ(cashDeskState().CodiceClienteAttivo, 42) << code;
    }
}

}  // namespace receiptkeys
