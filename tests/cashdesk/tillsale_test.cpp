// A sale on the demo site's till, through the program's own start: a quantity typed before a
// product key sells that many of the product, and the closed sale reaches the tables the takings
// summaries read.
#include "demostation.h"
#include "modalscript.h"
#include "receiptlimitsetup.h"
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/takings/takings.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/settingrules.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/products.h"
#include "platform/clock.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace {

PrincipaleCassa& till(DemoStation& site) {
    auto& w = static_cast<PrincipaleCassa&>(*site.first);
    w.show();
    QApplication::setActiveWindow(&w);
    w.Activate();
    return w;
}

QPushButton* productKey(PrincipaleCassa& w, const QString& caption) {
    for (int i : w.CmdProdotto.indices())
        if (w.CmdProdotto[i]->isVisible() && w.CmdProdotto[i]->text().simplified().startsWith(caption)) return w.CmdProdotto[i];
    return nullptr;
}

// The demo till with one cappuccino sold on its receipt; nullptr when the site or the key is missing.
PrincipaleCassa* tillSellingACappuccino(DemoStation& site) {
    if (!site.first) return nullptr;
    PrincipaleCassa& w = till(site);
    QPushButton* cappuccino = productKey(w, "Cappuccino");
    if (!cappuccino) return nullptr;
    cappuccino->click();
    return &w;
}

// The keypad key of a digit (0 is index 9).
void typeDigit(PrincipaleCassa& w, int digit) { w.Numerica[digit == 0 ? 9 : digit - 1]->click(); }

QStringList rows(PrincipaleCassa& w) {
    QStringList out;
    for (const ListItem& row : w.Scontrino->model().items())
        out << row.Text + "|" + row.cell(receipt::Descrizione) + "|" + row.cell(receipt::PrezzoUn) + "|" + row.cell(receipt::Importo);
    return out;
}

}  // namespace

TEST(TillSale, QuantityThenProductSellsThatManyAndTheSaleReachesTheTakings) {
    DemoStation site("CASSA");
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    PrincipaleCassa& w = till(site);
    QPushButton* cappuccino = productKey(w, "Cappuccino");
    ASSERT_NE(cappuccino, nullptr);

    // "3", "x", the product: three of it at its own price, and no free amount.
    typeDigit(w, 3);
    w.cmdSegnoPer->click();
    cappuccino->click();
    ASSERT_EQ(w.Scontrino->model().count(), 1) << rows(w).join('\n').toStdString();
    const ListItem& line = w.Scontrino->model().item(1);
    EXPECT_EQ(line.cell(receipt::Descrizione), "Cappuccino");
    EXPECT_EQ(line.Text, "3");
    const platform::Currency unit = amountFromText(line.cell(receipt::PrezzoUn));
    ASSERT_GT(unit, platform::Currency(0));
    EXPECT_EQ(amountFromText(line.cell(receipt::Importo)), unit * 3);

    // "2" and the product: merged into the line, five in all.
    typeDigit(w, 2);
    cappuccino->click();
    ASSERT_EQ(w.Scontrino->model().count(), 1) << rows(w).join('\n').toStdString();
    EXPECT_EQ(w.Scontrino->model().item(1).Text, "5");
    EXPECT_EQ(amountFromText(w.Scontrino->model().item(1).cell(receipt::Importo)), unit * 5);
}

TEST(TillSale, AClosedSaleReachesTheTablesTheTakingsSummariesRead) {
    DemoStation site("CASSA");
    PrincipaleCassa* sold = tillSellingACappuccino(site);
    ASSERT_NE(sold, nullptr) << site.error.toStdString();
    PrincipaleCassa& w = *sold;
    productKey(w, "Cappuccino")->click();
    ASSERT_EQ(w.Scontrino->model().count(), 1) << rows(w).join('\n').toStdString();
    const platform::Currency unit = amountFromText(w.Scontrino->model().item(1).cell(receipt::PrezzoUn));
    ASSERT_GT(unit, platform::Currency(0));

    ModalScript script;
    w.CmdTot_Cassa->click();
    ASSERT_TRUE(cashDeskState().VenditaConclusa);
    EXPECT_EQ(site.errors(), "");

    // The takings summary's till receipts and the takings by payment form see the sale.
    const QDate today = platform::now().date();
    ListModel list;
    loadLISTA(today, today, list, nullptr);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(amountFromText(list.item(1).Text), unit * 2);
    const qint32 operatorShift = DbContabilitaCassa.scalar("SELECT MIN(Turno) FROM Movimenti").toInt();
    const ShiftTakings shift = CalcolaTotaliTipiPagamento(today, today, operatorShift);
    EXPECT_EQ(shift.total, unit * 2);
    EXPECT_EQ(platform::Currency::fromDouble(DbContabilitaCassa.scalar("SELECT SUM(Valore) FROM Movimenti").toDouble()), unit * 2);
}

// Prices kept in single-precision columns (2,30 reads back as 2,2999999523...) and one a double
// cannot hold either: every amount from the product's load to the takings is the exact cent.
TEST(TillSale, SinglePrecisionPricesSellAndReachTheTakingsToTheCent) {
    DemoStation site("CASSA");
    ASSERT_NE(site.first, nullptr) << site.error.toStdString();
    PrincipaleCassa& w = till(site);
    using platform::Currency;
    const QVariant department = DbBar.scalar("SELECT CodReparto FROM Prodotti WHERE Descrizione = 'Cappuccino'");
    struct Case {
        const char* barcode;
        float stored;  // as a single column holds it
        int quantity;
        const char* line;  // the line's amount
    };
    const Case cases[] = {{"9100001", 2.30f, 1, "2.30"},   {"9100002", 4.10f, 1, "4.10"},    {"9100003", 0.70f, 3, "2.10"},
                          {"9100004", 12.90f, 1, "12.90"}, {"9100005", 1234.50f, 1, "1234.50"}};
    int cod = 9001;
    for (const Case& c : cases) {
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, Prezzo1, Prezzo2, PrezzoAttivo) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                   {c.barcode, QString("Prova ") + c.barcode, cod++, department, double(c.stored), double(c.stored), double(c.stored)});
        DbBar.exec("INSERT INTO Magazzino (BarCode, IdMagazzino, CodMateriale, Descrizione, Quantità, Costo, UnitaMisura) "
                   "VALUES (?, 0, ?, ?, 100, ?, 'PZ')",
                   {c.barcode, c.barcode, QString("Prova ") + c.barcode, double(c.stored)});
    }
    CaricaMagazzinoRAM();

    Currency total;
    for (const Case& c : cases) {
        if (c.quantity > 1) {
            typeDigit(w, c.quantity);
            w.cmdSegnoPer->click();
        }
        w.IntercettaProdottoBarCode(c.barcode);
        const ListItem& row = w.Scontrino->model().item(w.Scontrino->model().count());
        EXPECT_EQ(amountFromText(row.cell(receipt::Importo)), Currency::fromText(c.line)) << c.barcode << rows(w).join('\n').toStdString();
        total += Currency::fromText(c.line);
    }
    ASSERT_EQ(total, Currency::fromText("1255.90"));

    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Importo scontrino maggiore di € 150": go on
    w.CmdTot_Cassa->click();
    ASSERT_TRUE(cashDeskState().VenditaConclusa);
    EXPECT_EQ(site.errors(), "");

    QList<Currency> stored;
    QSqlQuery q = DbContabilitaCassa.query("SELECT Valore FROM Movimenti ORDER BY rowid");
    while (q.next()) stored << Currency::fromVariant(q.value(0));
    QList<Currency> lines;
    for (const Case& c : cases) lines << Currency::fromText(c.line);
    EXPECT_EQ(stored, lines);

    const QDate today = platform::now().date();
    ListModel list;
    loadLISTA(today, today, list, nullptr);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(amountFromText(list.item(1).Text), total);
    const qint32 operatorShift = DbContabilitaCassa.scalar("SELECT MIN(Turno) FROM Movimenti").toInt();
    EXPECT_EQ(CalcolaTotaliTipiPagamento(today, today, operatorShift).total, total);
}

// The receipt limit as the set-up window stores it, read back at start-up, is the text's leading
// number with a point as decimal mark on an Italian and an English station alike (the bill window
// reads it so too): a total equal to it goes through unasked, a cent over it asks, a comma or a
// thousands mark ends the number.
TEST(TillSale, TheReceiptLimitIsReadWithAPointOnEveryStation) {
    struct Case {
        const char* language;
        const char* limit;  // %1: the sale's total with a point; %2: with the station's decimal mark
        bool asked;
    };
    const Case cases[] = {
        {"Italiano", "%1", false},   {"English", "%1", false},  // equal to the total
        {"Italiano", "%2", true},    {"English", "%2", false},  // "3,60" is 3; "3.60" is the total
        {"Italiano", "1.000", true}, {"English", "1,000.00", true},
        {"Italiano", "0,01", true},  {"English", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.limit);
        DemoStation site("CASSA", c.language);
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        PrincipaleCassa& w = till(site);
        QPushButton* cappuccino = productKey(w, "Cappuccino");
        ASSERT_NE(cappuccino, nullptr);
        typeDigit(w, 3);
        w.cmdSegnoPer->click();
        cappuccino->click();
        const platform::Currency total = amountFromText(w.Scontrino->model().item(1).cell(receipt::Importo));
        ASSERT_NE(total, total.rounded(0)) << "a total with cents tells the decimal marks apart";
        QString limit = QString::fromLatin1(c.limit);
        limit.replace("%1", total.toText(2)).replace("%2", amountRegionalText(total.rounded(2)));
        SCOPED_TRACE(limit.toStdString());
        writeReceiptLimitThroughSetUp(limit);

        ModalScript script;
        if (c.asked) script.expect("FrmNewMsgBox").click("CmdOk");  // go on over the limit
        w.CmdTot_Cassa->click();
        EXPECT_EQ(script.shown().size(), c.asked ? 1 : 0);
        EXPECT_TRUE(cashDeskState().VenditaConclusa);
    }
}

// A station that sells on credit charges a sale to whoever owes it; a sale with no room, booking
// or customer has no one to owe it and is booked as paid, as the cashier's own credit box does:
// its exit row and its takings follow the goods out of stock.
TEST(TillSale, ACreditStationBooksASaleToNoOneAsPaid) {
    const struct {
        const char* what;
        const char* customer;
        bool paid;
    } cases[] = {{"no one to owe it", "", true}, {"a customer owes it", "Rossi Mario", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DemoStation site("CASSA");
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        ScriviIni(settings::filePath(settings::File::StationStFisc), "DatiStampa", "RegistraACredito", "Vero");
        PrincipaleCassa* sold = tillSellingACappuccino(site);
        ASSERT_NE(sold, nullptr);
        PrincipaleCassa& w = *sold;
        w.CmbClienti->setEditText(c.customer);
        const platform::Currency unit = amountFromText(w.Scontrino->model().item(1).cell(receipt::PrezzoUn));
        const qint64 exitsBefore = DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiScarico").toLongLong();

        ModalScript script;
        w.CmdTot_Cassa->click();
        ASSERT_TRUE(cashDeskState().VenditaConclusa);
        EXPECT_EQ(site.errors(), "");
        EXPECT_EQ(w.VenditaACredito, !c.paid);
        EXPECT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Scontrini").toInt(), c.paid ? 1 : 0);
        EXPECT_EQ(platform::Currency::fromDouble(DbContabilitaCassa.scalar("SELECT COALESCE(SUM(Valore), 0) FROM Movimenti").toDouble()),
                  c.paid ? unit : platform::Currency());
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiScarico").toLongLong() - exitsBefore, c.paid ? 1 : 0);
    }
}

// The receipt frame's double click (after its question) and the code 9999 (at once) each raise the
// journal flag for the total key they press: a total that refuses the sale (here the receipt limit
// answered No) leaves it for no one, so the next total prints its receipt on the fiscal device
// instead of closing the sale without one.
TEST(TillSale, ARefusedJournalCloseLeavesTheNextSaleFiscal) {
    const struct {
        const char* how;
        const char* setting;
        std::function<void(PrincipaleCassa&)> close;
    } cases[] = {{"double click", "ChiusuraNonFiscaleDoppioClick", [](PrincipaleCassa& w) { w.frScontrino_DblClick(); }},
                 {"code 9999", nullptr, [](PrincipaleCassa& w) {
                      for (int i = 0; i < 4; ++i) typeDigit(w, 9);
                      w.Invio_Click();
                  }}};
    for (const auto& c : cases) {
        DemoStation site("CASSA");
        PrincipaleCassa* sold = tillSellingACappuccino(site);
        ASSERT_NE(sold, nullptr) << site.error.toStdString();
        PrincipaleCassa& w = *sold;
        if (c.setting) ScriviIni(settings::filePath(settings::File::StationSetUp), "Config", c.setting, "Vero");
        cashDeskSettings().LimiteScontrino = "0,01";
        {
            ModalScript script;
            if (c.setting) script.expect("FrmNewMsgBox").click("CmdOk");  // close without the fiscal receipt?
            script.expect("FrmNewMsgBox").click("cmdAnnulla");  // over the receipt limit: no
            c.close(w);
            EXPECT_EQ(script.pending(), 0) << c.how;
        }
        EXPECT_FALSE(cashDeskState().EsitoScontrino[1]) << c.how;
        cashDeskSettings().LimiteScontrino.clear();
        {
            ModalScript script;  // strict: the journal close would tell of its missing backup unit
            w.CmdTot_Cassa->click();
        }
        EXPECT_TRUE(cashDeskState().VenditaConclusa) << c.how;
        EXPECT_TRUE(cashDeskState().ScontrinoStampato) << c.how;
    }
}

// The functions key leaves the till for the main window with the four lists' widths saved, each
// under its section; the till keeps its sale while hidden.
TEST(TillSale, TheFunctionsKeyLeavesForTheMainWindowKeepingTheSale) {
    DemoStation site("CASSA");
    PrincipaleCassa* sold = tillSellingACappuccino(site);
    ASSERT_NE(sold, nullptr) << site.error.toStdString();
    PrincipaleCassa& w = *sold;
    const std::pair<ListView*, const char*> lists[] = {{w.Scontrino, "Scontrino"},
                                                       {w.LstCercaProd, "ListaCercaProdCassa"},
                                                       {w.LstConsumiDaPagare, "LstConsumiDaPagareCassa"},
                                                       {w.LstConsumiPagati, "LstConsumiPagatiCassa"}};
    int width = 1111;
    for (const auto& [list, section] : lists) list->model().column(1).Width = width++;
    w.Functions_Click();
    width = 1111;
    for (const auto& [list, section] : lists)
        EXPECT_EQ(LeggiIni(listeIniPath(), section, "Campo1", "?"), QString::number(width++)) << section;
    EXPECT_FALSE(w.isVisible());
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(w.Scontrino->model().count(), 1);
}
