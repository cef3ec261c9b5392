#include "cashdesk/returns/returnwindow.h"

#include "cashdesk/base/cashdeskroles.h"
#include "cashdesk/base/receiptlist.h"
#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "masterdata/basechecks.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ReturnSite : UiFixture {
    ReturnSite() : UiFixture(RestaurantSite::options()) {
        ControlliProdotti_CHIAVE();
        clock().set(QDateTime(QDate(2026, 12, 16), QTime(10, 45, 3)));
        station().CodiceOperatore = "7";
        DbPuntoCassa.exec("UPDATE DatiProgramma SET TotaleFondoCassa = 100");
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Prezzo1) VALUES (500, '8005', 'BORSA', 2, 19.9)");
        DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità, UnitaMisura, Costo) "
                   "VALUES ('8005', '500', 'BORSA', 4, 'Pz', 8)");
        DbPuntoCassa.exec("INSERT INTO TabMatricole (Matricola, Stato) VALUES ('SN1', 'Venduto')");
        DbStoricoCassa.exec("INSERT INTO MovimentiCliente (Matricola) VALUES ('SN1'), ('SN1'), ('SN2')");
        CaricaMagazzinoRAM();
    }
    static double stock() { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = '8005'").toDouble(); }
    static double inMemory() { return ProdottiRam()[cercacampoprodotti(QString("8005"), 0)].Quantita; }
    static QString total() { return DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma").toString(); }
    static int count(platform::Database& db, const char* table) {
        return db.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
    static void read(FrmReso& w, const QString& code) {
        QTest::keyClicks(w.TxtResoCodBarre, code);
        QTest::keyClick(w.TxtResoCodBarre, Qt::Key_Return);
    }
};

}  // namespace

TEST(ReturnWindow, FromTheTillEveryActionInOneGo) {
    ReturnSite site;
    ListModel receipt;
    addReceiptColumns(receipt);
    ModalScript script;
    script.expect("FrmReso").then([&](Form& f) {
        auto& w = static_cast<FrmReso&>(f);
        EXPECT_FALSE(w.cmdConferma->isEnabled());
        EXPECT_EQ(w.CmbProdotti->itemText(0), " ");
        EXPECT_EQ(w.CmbProdotti->itemText(w.CmbProdotti->count() - 1), "");  // the table's blank spare
        ReturnSite::read(w, "8005");
        EXPECT_EQ(w.CmbProdotti->currentText(), "BORSA");
        EXPECT_EQ(w.LabelQtaMag->text(), QString::fromUtf8("Quantità in magazzino: 4"));
        EXPECT_EQ(w.LabelPrezzo->text(), "Prezzo: 19,9");
        ASSERT_TRUE(w.cmdConferma->isEnabled());
        // The on-screen keyboard of the quantity comes and goes: back, the article has to be read
        // again before the return can be confirmed, and the box keeps the code for it.
        w.Activate();
        EXPECT_FALSE(w.cmdConferma->isEnabled());
        EXPECT_EQ(w.TxtResoCodBarre->text(), "8005");
        QTest::keyClick(w.TxtResoCodBarre, Qt::Key_Return);
        ASSERT_TRUE(w.cmdConferma->isEnabled());
        w.TxtQtaReso->setText("3");
        w.TxtImportoReso->setText("19,90");
        w.TxtMatricola->setText("SN1");
        w.cmdConferma_Click();
    });
    script.expect("frmInfo");  // Carico Quantità avvenuto correttamente.
    openReturnWindow(Traduci("Scontrino"), "57", &receipt);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.errorLog().toStdString(), "");
    EXPECT_FALSE(isFormLoaded("FrmReso"));
    // Stock +3 in the file and in memory; the load movement counts one piece.
    EXPECT_DOUBLE_EQ(ReturnSite::stock(), 7);
    EXPECT_DOUBLE_EQ(ReturnSite::inMemory(), 7);
    QSqlQuery c = DbPuntoCassa.query("SELECT NumDocumento, TipoDocumento, Causale, Quantità, NumColli, CodBarre, um, PrezzoAcquisto, "
                                     "PrezzoVendita, Stato, CodCliente, DataCarico FROM MovimentiCarico");
    ASSERT_TRUE(c.next());
    QStringList cells;
    for (int i = 0; i < 12; ++i) cells << c.value(i).toString();
    EXPECT_EQ(cells.join('|').toStdString(), "16/12/2026*10.45.03*-57|Scontrino|Reso|1|1|8005|Pz|8|19.9|Reso|0|2026-12-16 00:00:00");
    c.finish();
    // The return line on the till's receipt: the receipt's booking takes it off the sale lines and
    // the cash float, once; the return itself books neither.
    EXPECT_EQ(ReturnSite::total(), "100");
    EXPECT_EQ(ReturnSite::count(DbContabilitaCassa, "Movimenti"), 0);
    // The serial is back in stock and its card movements are gone.
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT GROUP_CONCAT(Matricola) FROM MovimentiCliente").toString(), "SN2");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Stato FROM TabMatricole").toString(), "Carico");
    // The return line on the receipt takes the amount typed off it.
    ASSERT_EQ(receipt.count(), 1);
    const ListItem& line = receipt.item(1);
    EXPECT_EQ(line.cell(receipt::Qta), "1");
    EXPECT_EQ(line.cell(receipt::Descrizione), "Reso BORSA");
    EXPECT_EQ(line.cell(receipt::PrezzoUn), "-19,90");
    EXPECT_EQ(line.cell(receipt::Importo), "-19,90");
    EXPECT_EQ(line.cell(receipt::CodProdotto), QString::number(restaurantState().CodArticoloReso));
    EXPECT_EQ(line.cell(receipt::CodReparto), "2") << "the article's department, its VAT rate";
}

TEST(ReturnWindow, FromTheStockWindowWithNothingTicked) {
    ReturnSite site;
    ModalScript script;
    script.expect("FrmReso").then([&](Form& f) {
        auto& w = static_cast<FrmReso&>(f);
        ReturnSite::read(w, "8005");
        for (QCheckBox* b : {w.CkEmissioneScontrino, w.CheckAggiungiMag, w.CheckMovStorico}) b->setChecked(false);
        w.cmdConferma_Click();
    });
    script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione Eseguita
    formByName("FrmReso")->Show(vbModal);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Operazione Eseguita");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NumDocumento || '|' || TipoDocumento FROM MovimentiCarico").toString(), "-|Magazzino");
    EXPECT_EQ(ReturnSite::total(), "80.1");
    EXPECT_DOUBLE_EQ(ReturnSite::stock(), 4);
    EXPECT_EQ(ReturnSite::count(DbContabilitaCassa, "Movimenti"), 0);
}

// Without a receipt (the stock window, no till loaded) the return books its own negative sale line,
// at the product's price, and lowers the float; a quantity left at 0 puts nothing back.
TEST(ReturnWindow, WithoutAReceiptTheReturnBooksItsOwnLine) {
    ReturnSite site;
    ModalScript script;
    script.expect("FrmReso").then([&](Form& f) {
        auto& w = static_cast<FrmReso&>(f);
        ReturnSite::read(w, "8005");
        w.CkEmissioneScontrino->setChecked(false);
        w.cmdConferma_Click();
    });
    script.expect("frmInfo");                      // Carico Quantità avvenuto correttamente.
    script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione Eseguita
    formByName("FrmReso")->Show(vbModal);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT CodArticolo || '|' || CodReparto || '|' || Valore || '|' || Turno || '|' || Data FROM Movimenti")
                  .toString().toStdString(),
              "500|2|-19.9|7|16/12/2026");
    EXPECT_EQ(ReturnSite::total(), "80.1");
    EXPECT_DOUBLE_EQ(ReturnSite::stock(), 4);
}

// The amount and the quantity as typed: what cannot be read as a figure becomes "0" (amount) or
// "1" (quantity), and the box shows it; a figure is used as typed. The return line always takes its
// amount off the receipt, and a quantity below 0, which would take goods out, counts as unreadable.
TEST(ReturnWindow, TypedAmountsAndQuantities) {
    const struct {
        const char* typed;
        const char* amountShown;
        const char* lineAmount;
        const char* quantityShown;
        double stockAfter;
    } cases[] = {
        {"", "0", "0", "1", 5},
        {"abc", "0", "0", "1", 5},
        {"0", "0", "0", "0", 4},
        {"2,50", "2,50", "-2,50", "2,50", 6.5},
        {"-1", "-1", "-1,00", "1", 5},
    };
    for (const auto& c : cases) {
        ReturnSite site;
        ListModel receipt;
        addReceiptColumns(receipt);
        ModalScript script;
        QString amountShown, quantityShown;
        script.expect("FrmReso").then([&](Form& f) {
            auto& w = static_cast<FrmReso&>(f);
            EXPECT_EQ(w.TxtImportoReso->text(), "0") << "the amount opens on 0";
            EXPECT_EQ(w.TxtQtaReso->text(), "0");
            ReturnSite::read(w, "8005");
            for (QLineEdit* box : {w.TxtQtaReso, w.TxtImportoReso}) {
                box->clear();
                QTest::keyClicks(box, c.typed);
            }
            w.cmdConferma_Click();
            amountShown = w.TxtImportoReso->text();
            quantityShown = w.TxtQtaReso->text();
        });
        script.expect("frmInfo");  // Carico Quantità avvenuto correttamente.
        openReturnWindow(Traduci("Scontrino"), "57", &receipt);
        EXPECT_EQ(script.pending(), 0) << c.typed;
        EXPECT_EQ(site.errorLog().toStdString(), "") << c.typed;
        EXPECT_EQ(amountShown, c.amountShown) << c.typed;
        EXPECT_EQ(quantityShown, c.quantityShown) << c.typed;
        ASSERT_EQ(receipt.count(), 1) << c.typed;
        EXPECT_EQ(receipt.item(1).cell(receipt::Importo), c.lineAmount) << c.typed;
        EXPECT_EQ(receipt.item(1).cell(receipt::PrezzoUn), c.lineAmount) << c.typed;
        EXPECT_DOUBLE_EQ(ReturnSite::stock(), c.stockAfter) << c.typed;
        EXPECT_DOUBLE_EQ(ReturnSite::inMemory(), c.stockAfter) << c.typed;
        EXPECT_EQ(ReturnSite::count(DbPuntoCassa, "MovimentiCarico"), 1) << c.typed;
    }
}

TEST(ReturnWindow, AFailureOrAnUnknownCodeWritesNothing) {
    ReturnSite site;
    ListModel receipt;
    addReceiptColumns(receipt);
    const auto nothingWritten = [&] {
        EXPECT_DOUBLE_EQ(ReturnSite::stock(), 4);
        EXPECT_DOUBLE_EQ(ReturnSite::inMemory(), 4);
        EXPECT_EQ(ReturnSite::total(), "100");
        EXPECT_EQ(ReturnSite::count(DbPuntoCassa, "MovimentiCarico"), 0);
        EXPECT_EQ(ReturnSite::count(DbContabilitaCassa, "Movimenti"), 0);
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT Stato FROM TabMatricole").toString(), "Venduto");
        EXPECT_EQ(receipt.count(), 0);
    };
    // The load movement fails after the stock, sale line and serial writes: they are undone with it.
    DbPuntoCassa.exec("CREATE TRIGGER NoLoad BEFORE INSERT ON MovimentiCarico BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    {
        ModalScript script;
        script.expect("FrmReso").then([&](Form& f) {
            auto& w = static_cast<FrmReso&>(f);
            ReturnSite::read(w, "8005");
            w.TxtQtaReso->setText("3");
            w.TxtMatricola->setText("SN1");
            w.cmdConferma_Click();
            w.CmeEsci_Click();
        });
        script.expect("FrmNewMsgBox").click("CmdOk");
        openReturnWindow(Traduci("Scontrino"), "57", &receipt);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Reso non registrato: nessuna modifica eseguita.");
    }
    EXPECT_TRUE(site.errorLog().contains("cmdConferma"));
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM MovimentiCliente WHERE Matricola = 'SN1'").toInt(), 2);
    nothingWritten();
    // A code the confirmation does not find closes the window without writing.
    {
        ModalScript script;
        script.expect("FrmReso").then([&](Form& f) {
            auto& w = static_cast<FrmReso&>(f);
            w.TxtResoCodBarre->setText("999");
            w.cmdConferma_Click();
        });
        script.expect("FrmNewMsgBox").click("CmdOk");
        openReturnWindow(Traduci("Scontrino"), "57", &receipt);
        EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Prodotto non trovato!");
    }
    EXPECT_FALSE(isFormLoaded("FrmReso"));
    DbPuntoCassa.exec("DROP TRIGGER NoLoad");
    nothingWritten();
}

// Back from the serial register the article is to be read again: "Conferma" stays disabled until
// the code is read with Enter.
TEST(ReturnWindow, BackFromTheSerialRegisterTheCodeIsReadAgain) {
    ReturnSite site;
    ModalScript script;
    script.expect("FrmReso").then([&](Form& f) {
        auto& w = static_cast<FrmReso&>(f);
        ReturnSite::read(w, "8005");
        ASSERT_TRUE(w.cmdConferma->isEnabled());
        w.CmdMatricola->click();
        EXPECT_FALSE(w.cmdConferma->isEnabled());
        QTest::keyClick(w.TxtResoCodBarre, Qt::Key_Return);
        EXPECT_TRUE(w.cmdConferma->isEnabled());
        w.CmeEsci_Click();
    });
    script.expect("FrmMatricole").then([](Form& f) { f.Unload(); });
    openReturnWindow("Magazzino", "-", nullptr);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(ReturnSite::count(DbPuntoCassa, "MovimentiCarico"), 0);
}

// The return line is "Reso " and the article on an English station too: the till closes the
// return receipt by that word, whatever the station's language; the load row is an Italian one's.
TEST(ReturnWindow, TheReturnLineReadsResoInEveryLanguage) {
    ReturnSite site;
    site.useEnglish({{"Reso", "Return"}, {"Scontrino", "Receipt"}});
    ListModel receipt;
    addReceiptColumns(receipt);
    ModalScript script;
    script.expect("FrmReso").then([&](Form& f) {
        auto& w = static_cast<FrmReso&>(f);
        ReturnSite::read(w, "8005");
        w.CheckAggiungiMag->setChecked(false);
        w.TxtImportoReso->setText("19.90");
        w.cmdConferma_Click();
    });
    openReturnWindow(Traduci("Scontrino"), "57", &receipt);
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(receipt.count(), 1);
    EXPECT_EQ(receipt.item(1).cell(receipt::Descrizione), "Reso BORSA");
    // The load keeps the kind's keyword, the same row an Italian station writes; its number is
    // stamped as the till's.
    QSqlQuery c = DbPuntoCassa.query("SELECT TipoDocumento, NumDocumento FROM MovimentiCarico");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), "Scontrino");
    EXPECT_TRUE(c.value(1).toString().endsWith("*-57")) << c.value(1).toString().toStdString();
    c.finish();
    site.useEnglish({});
}
