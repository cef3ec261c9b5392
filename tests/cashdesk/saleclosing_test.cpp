#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/customeraccount/accountcards.h"
#include "cashdesk/customeraccount/cassacliente.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "cashdesk/discounts/discounteditor.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/returns/returnwindow.h"
#include "restaurant/base/restaurantstate.h"
#include "cashdesk/takings/takings.h"
#include "cashdesk/base/tillneighbours.h"
#include "core/base/inifiles.h"
#include "core/dialogs/msgbox.h"
#include "fiscal/epson.h"
#include "platform/currency.h"
#include "platform/inifile.h"
#include "cashdesk/base/cashdeskroles.h"
#include "core/base/settingrules.h"
#include "core/base/keywords.h"
#include "core/base/paymentkeywords.h"
#include "core/base/translation.h"
#include "masterdata/customers/customerdata.h"
#include "masterdata/paymentforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "fiscal/amounts.h"
#include "fiscal/dispatcher.h"
#include "fiscal/fiscalsettings.h"
#include "masterdata/products.h"
#include "masterdata/customers.h"
#include "childprocess.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "platform/currency.h"
#include "platform/paths.h"
#include "restaurant/prebill/billvectors.h"
#include "restaurant/bill/takingsfile.h"
#include "reports/takings/riepilogoincassi.h"
#include "reports/takings/takingsshared.h"
#include "reports/takings/takingstotals.h"
#include "platform/textfile.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "recordingtill.h"
#include "tillfixture.h"
#include "countersale.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <QElapsedTimer>
#include <QApplication>
#include "tests/fiscal/simcontrol.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

using platform::Currency;

namespace {

// A fiscal printer that reports a fault when asked for its receipt counter.
struct PrinterDown : ReceiptNumbering {
    qint32 lastIssued() override { return -1; }
    void store(qint32) override {}
    qint32 take() override { return -1; }
};

RigaScontrino row(const QString& qty, const QString& desc, const QString& price, const QString& code, const QString& amount,
                  const QString& dept = "1", const QString& barcode = QString()) {
    RigaScontrino r = tillRow(qty, desc, price, code, amount, dept, barcode);
    r[receipt::Reparto] = "Rep" + dept;
    return r;
}

struct CloseSite : UiFixture {
    RecordingDevice device;
    QString operatorCode = "999";

    // existingRoot: a station of a site another test process made (nothing is added to its files).
    explicit CloseSite(const QString& existingRoot = QString()) : UiFixture(options(existingRoot.isEmpty())) {
        if (!existingRoot.isEmpty()) {
            station().databaseRoot = existingRoot;
            openDatabases();
        }
        const bool fresh = existingRoot.isEmpty();
        parolechiavetradotte();
        installRecordingTill(device);
        tillNeighbours().setOperator = [this](const QString& c, const QString&) { operatorCode = c; };
        tillNeighbours().operatorCode = [this] { return operatorCode; };
        if (fresh) DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
        // product 7: a boxed item in stock; product 8: cheese sold by weight
        product(7, "BC7", "Acqua", 10, 2.0, "PZ", fresh);
        product(8, "BC8", "Formaggio", 5, 20.0, "KG", fresh);
    }
    ~CloseSite() {
        installFiscalDriver(FiscalFamily::Rch, nullptr);
        resetSaleServices();
        setReceiptNumbering(nullptr);
        resetTillNeighbours();
    }
    static Options options(bool withDatabases = true) {
        Options o;
        o.withDatabases = withDatabases;
        o.openDatabases = withDatabases;
        return o;
    }
    void product(qint32 cod, const QString& bc, const QString& desc, double qty, double cost, const QString& unit, bool inFiles = true) {
        if (inFiles) DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Costo, Prezzo1) VALUES (?, ?, ?, 1, ?, 3)",
                   {cod, bc, desc, cost});
        if (inFiles) DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, Costo, UnitaMisura) VALUES (?, ?, ?, ?)", {bc, qty, cost, unit});
        RecordProdottoRam r;
        r.Cod = cod;
        r.BarCode = bc;
        r.Descrizione = desc;
        r.Quantita = qty;
        r.Costo = platform::Currency::fromDouble(cost);
        r.Prezzo1 = 3;
        r.UnitaMisura = unit;
        r.CodReparto = 1;
        ProdottiRam().append(r);
    }
    PrincipaleCassa& till() { return form<PrincipaleCassa>(); }
    void sell(const std::vector<RigaScontrino>& rows) {
        ListModel& l = till().receiptList();
        l.clear();
        for (const RigaScontrino& r : rows) r.appendTo(l);
    }
    int count(platform::Database& db, const QString& table) {
        QSqlQuery q = db.query("SELECT COUNT(*) FROM " + table);
        q.next();
        return q.value(0).toInt();
    }
    double scalar(platform::Database& db, const QString& sql, const QVariantList& p = {}) {
        QSqlQuery q = db.query(sql, p);
        return q.next() ? q.value(0).toDouble() : -999;
    }
    int bookedRows() {
        return count(DbContabilitaCassa, "Movimenti") + count(DbContabilitaCassa, "Scontrini") + count(DbPuntoCassa, "MovimentiScarico") +
               count(DbStoricoCassa, "SchedaCliente") + count(DbStoricoCassa, "MovimentiCliente") +
               count(DbPuntoCassa, "ScontiProdottiVenduti") + hotelRows();
    }
    int hotelRows() {
        return count(dbPrenotazioni, "MovimentiClienteHotel") + count(dbPrenotazioni, "StoricoMovimentiHotel");
    }
};

}  // namespace

TEST(SaleClose, EndingsOfTheTotalKey) {
    struct Case {
        const char* what;
        std::vector<RigaScontrino> rows;
        bool journal;
        QString unit;
        std::optional<FiscalOp> deviceFails;
        QString dialog;  // button pressed in the one message box, empty: none
        bool notDone, printed;
        int booked;  // receipts booked
        bool printerDown = false;  // the receipt number cannot be read
        QString nameHD = "FISCALE";
        bool preBill = false;      // a pre-bill of the till follows
    };
    const std::vector<Case> cases{
        {"printed", {row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")}, false, "c:", {}, "", false, true, 1, false, "FISCALE", false},
        {"empty receipt", {}, false, "c:", {}, "", true, false, 0, false, "FISCALE", false},
        {"limit refused", {row("1", "Caro", "200,00", "9", "200,00")}, false, "c:", {}, "cmdAnnulla", true, false, 0, false, "FISCALE", false},
        {"limit accepted", {row("1", "Caro", "200,00", "9", "200,00")}, false, "c:", {}, "CmdOk", false, true, 1, false, "FISCALE", false},
        {"negative total", {row("1", "Reso", "-2,00", "-R-7", "-2,00")}, false, "c:", {}, "CmdOk", true, false, 0, false, "FISCALE", false},
        {"journal sale", {row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")}, true, "c:", {}, "", false, false, 0, false, "FISCALE", false},
        {"journal without unit", {row("1", "Acqua", "2,00", "7", "2,00")}, true, "", {}, "CmdOk", true, false, 0, false, "FISCALE", false},
        {"device refuses a line", {row("1", "Acqua", "2,00", "7", "2,00")}, false, "c:", FiscalOp::ESEGUIVENDITA, "", true, false, 0, false, "FISCALE", false},
        {"device refuses the total", {row("1", "Acqua", "2,00", "7", "2,00")}, false, "c:", FiscalOp::ChiudiScontrino, "", true, false, 0, false, "FISCALE", false},
        {"printer not answering", {row("1", "Acqua", "2,00", "7", "2,00")}, false, "c:", {}, "CmdOk", true, false, 0, true, "FISCALE", false},
        // no pre-bill printer on this site: the pre-bill is written, not printed, and the till is told
        {"slip printer: a pre-bill follows", {row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")}, false, "c:", {}, "CmdOk", false, true, 1, false, "SLIP", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseSite site;
        site.till();
        site.sell(c.rows);
        site.device.failOn = c.deviceFails;
        cashDeskState().EsitoScontrino[1] = c.journal;
        stationSettings().UnitaRemovibile = c.unit;
        fiscalDevice().NameHD = c.nameHD;
        PrinterDown down;
        if (c.printerDown) setReceiptNumbering(&down);
        billPrintArray().clear();
        ModalScript script;
        if (!c.dialog.isEmpty()) script.expect("FrmNewMsgBox").click(c.dialog);
        const SaleResult r = site.till().closeSale();
        EXPECT_EQ(!r.closed, c.notDone);
        EXPECT_EQ(r.printed, c.printed);
        EXPECT_EQ(site.count(DbContabilitaCassa, "Scontrini"), c.booked);
        if (c.deviceFails) EXPECT_EQ(site.device.ops.count(fiscalOpName(*c.deviceFails)), 1) << "nothing sent after the refusal";
        if (c.printerDown) EXPECT_TRUE(site.device.ops.isEmpty()) << "nothing printed";
        EXPECT_EQ(billPrintArray().lineCount(), c.preBill ? 1 : 0);
        setReceiptNumbering(nullptr);
    }
}

// A line of a customer's percentage with no quantity has no unit price: the failure is logged
// with the print's labels, nothing reaches the device and the sale is not booked.
TEST(SaleClose, APercentageLineOfNoQuantityIsLoggedAndNothingPrinted) {
    CloseSite site;
    site.till();
    RigaScontrino pct = row("0", "Acqua", "2,00", "7", "2,00", "1", "BC7");
    pct[receipt::Sconto] = "10%";
    withFigures(pct);
    site.sell({pct});
    const SaleResult r = site.till().closeSale();
    EXPECT_FALSE(r.printed);
    EXPECT_TRUE(site.device.ops.isEmpty());
    EXPECT_EQ(site.count(DbContabilitaCassa, "Scontrini"), 0);
    const QStringList logged = site.logLines().filter("FunzioniSCONTRINO");
    ASSERT_EQ(logged.size(), 1) << site.logLines().join("\n").toStdString();
    EXPECT_TRUE(logged[0].contains("Generale"));
}

TEST(SaleClose, SecondPressOnAClosedReceiptDoesNothing) {
    CloseSite site;
    site.sell({row("1", "Totale mensa", "2,00", "7", "2,00", "1", "BC7")});  // a product named like the total
    EXPECT_TRUE(site.till().closeSale().printed);
    const int ops = site.device.ops.size();
    EXPECT_FALSE(site.till().closeSale().closed);
    EXPECT_EQ(site.device.ops.size(), ops);
    EXPECT_EQ(site.count(DbContabilitaCassa, "Scontrini"), 1);
}

TEST(SaleClose, SlotOperatorAndOwnerRows) {
    EXPECT_EQ(operatorOfSlot("Op3")->code, "996");
    EXPECT_EQ(operatorOfSlot("Main")->code, "999");
    EXPECT_FALSE(operatorOfSlot("main"));
    EXPECT_EQ(slotOwner("Main"), 6);
    EXPECT_EQ(stockCustomerKey("0", "0", 55), 55);
    EXPECT_EQ(stockCustomerKey("12", "0", 55), -12);
    EXPECT_EQ(stockCustomerKey("12", "4", 55), 4);

    CloseSite site;
    site.till();
    DbStoricoCassa.exec("INSERT INTO ScontriniAperti (IdOperatore) VALUES (3), (4)");
    DbBar.exec("INSERT INTO OrdiniBilance (CodiceOperatore) VALUES ('03'), ('04')");
    cashDeskState().ScontrinoCorrente = "Op3";
    site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
    site.till().closeSale();
    EXPECT_EQ(site.operatorCode, "996");
    EXPECT_EQ(site.scalar(DbContabilitaCassa, "SELECT Turno FROM Movimenti"), 996);
    EXPECT_EQ(site.scalar(DbStoricoCassa, "SELECT IdOperatore FROM ScontriniAperti"), 4);
    EXPECT_EQ(site.count(DbBar, "OrdiniBilance"), 1);
    EXPECT_EQ(controlTag(site.till().TastoConto[2]), "Passivo");
}

// A command's values in the text entry's order (description, unit price, quantity, department;
// an amount and the change), in the site's form.
static QString fiscalCommandText(const FiscalCommand& c) {
    const auto money = [](const std::optional<platform::Currency>& v) { return v ? amountAsShown(*v) : QString(); };
    if (c.command == "Stampa_Fiscale")
        return QStringList{c.line.description, money(c.line.unitPrice), c.line.quantity ? deviceQuantity(*c.line.quantity) : "?",
                           c.line.department}.join(",");
    if (c.command == "Totale_Fiscale") return QStringList{money(c.amount), money(c.change), "", ""}.join(",");
    if (c.command == "Apri_Fiscale") return ",,," + c.line.department;
    return QStringList{c.p1, money(c.amount), "", ""}.join(",");
}

TEST(SaleClose, FiscalCommandSequences) {
    const auto plan = [](std::vector<RigaScontrino> rows, const char* change = nullptr) {
        QStringList out;
        const std::optional<platform::Currency> shown = change ? std::optional(platform::Currency::fromText(change)) : std::nullopt;
        for (const FiscalCommand& c :
             planFiscalReceipt(rows, {"Sconto", platform::Currency::fromText("20"), shown, [](const QString& d) { return "D" + d; }}).commands)
            out << c.command + "(" + fiscalCommandText(c) + ")";
        return out.join(" ");
    };
    auto nfp = [](RigaScontrino r, const char* mark) {
        r[receipt::Reparto] = mark;
        return r;
    };
    const RigaScontrino a = row("1", "Acqua", "2,00", "7", "2,00"), b = row("2", "Pane", "1,50", "8", "3,00", "2");
    EXPECT_EQ(plan({nfp(a, kNfpPrint), nfp(b, kNfpPrint)}),
              "Apri_Fiscale(,,,D1) Stampa_Fiscale(Acqua,2,00,1,D1) Stampa_Fiscale(Pane,1,50,2,D2) Chiudi_Fiscale(,,,) Apri_Cassetto(,,,)");
    EXPECT_EQ(plan({nfp(a, kNfpNoPrint)}), "");
    EXPECT_EQ(plan({nfp(a, kNfpPrint), b}),
              "Apri_Fiscale(,,,D1) Stampa_Fiscale(Acqua,2,00,1,D1) Chiudi_Fiscale(,,,) Apri_Fiscale(,,,D2) "
              "Stampa_Fiscale(Pane,1,50,2,D2) Totale_Fiscale(3,00,,,)");
    RigaScontrino pct = row("2", "Vino", "5,00", "9", "9,00");
    pct[receipt::Sconto] = "10%";
    withFigures(pct);
    EXPECT_EQ(plan({pct}), "Apri_Fiscale(,,,D1) Stampa_Fiscale(10% Vino,4,50,2,D1) Totale_Fiscale(9,00,,,)");
    RigaScontrino sep, disc = row("", "Sconto", "", "0", "1,00");
    EXPECT_EQ(plan({a, sep, disc}, "19"),
              "Apri_Fiscale(,,,D1) Stampa_Fiscale(Acqua,2,00,1,D1) Sconto_Fiscale(,1,00,,) Resto_Fiscale(,20,00,,) "
              "Totale_Fiscale(1,00,19,00,,)");
    // The total is the sum of the lines as the device makes them, each rounded to the cent: half a
    // unit at 1,25 is a line of 0,63 on the paper, and two of them 1,26 (not 1,25).
    const RigaScontrino half = row("0,5", "Acqua", "1,25", "7", "0,63");
    EXPECT_EQ(plan({half, half}), "Apri_Fiscale(,,,D1) Stampa_Fiscale(Acqua,1,25,0,5,D1) Stampa_Fiscale(Acqua,1,25,0,5,D1) "
                                  "Totale_Fiscale(1,26,,,)");
    RigaScontrino zero = pct;
    zero[receipt::Qta] = "0";
    withFigures(zero);
    EXPECT_TRUE(planFiscalReceipt({zero}, {"Sconto", std::nullopt, std::nullopt, {}}).failed);
}

TEST(SaleClose, MarkingNonFiscalDepartments) {
    ReceiptRows rows{row("1", "Libro", "5,00", "1", "5,00", "3"), row("1", "Giornale", "1,00", "2", "1,00", "4"),
                     row("1", "Pane", "1,00", "3", "1,00", "5")};
    const auto dept = [](const QString& code) -> std::optional<DepartmentFlags> {
        if (code == "5") return DepartmentFlags{10, true};  // taxed: fiscal whatever the flag
        return DepartmentFlags{0, true};
    };
    markNonFiscalRows(rows, dept, [](const QString& name) { return name == "Rep4" ? QString("NFP_NO_PRINT") : QString("NFP_PRINT"); });
    EXPECT_EQ(rows[0][receipt::Reparto], "NFP_PRINT");
    EXPECT_EQ(rows[1][receipt::Reparto], "NFP_NO_PRINT");
    EXPECT_EQ(rows[2][receipt::Reparto], "Rep5");
}

// The total key over the station's own department table and StFisc.ini: an exempt non-fiscal
// department's row goes on the separate document before the receipt (the default), or nowhere.
TEST(SaleClose, NonFiscalDepartmentThroughTheTotalKey) {
    struct Case {
        const char* regCassa;  // [RegCassa] Rep3, nullptr: no key
        QStringList ops;
    };
    const QStringList receipt{"ApriScontrino", "ESEGUIVENDITA", "ChiudiScontrino"};
    for (const Case& c : {Case{nullptr, receipt + receipt}, Case{"NFP_NO_PRINT", receipt}}) {
        SCOPED_TRACE(c.regCassa ? c.regCassa : "default");
        CloseSite site;
        site.till();
        DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva, NoFiscale) VALUES (3, 'Giornali', 0, 1), (1, 'Bar', 10, 0)");
        if (c.regCassa) site.setIni("StFisc.ini", "RegCassa", "Rep3", c.regCassa);
        site.sell({row("1", "Giornale", "1,00", "9", "1,00", "3"), row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
        ASSERT_TRUE(site.till().closeSale().printed);
        EXPECT_EQ(site.device.ops.join(" ").toStdString(), c.ops.join(" ").toStdString());
        EXPECT_EQ(site.till().receiptList().item(1).cell(receipt::Reparto), c.regCassa ? "NFP_NO_PRINT" : "NFP_PRINT");
        EXPECT_EQ(site.till().receiptList().item(2).cell(receipt::Reparto), "Rep1");
    }
}

// The receipt's free description heads the receipt on an EPSON-T90 before anything else; another
// model never prints it.
TEST(SaleClose, ReceiptDescriptionHeadsTheEpsonReceiptOnly) {
    for (const char* model : {"EPSON-T90", "RCH"}) {
        SCOPED_TRACE(model);
        CloseSite site;
        EpsonSimulator printer;
        fiscalDevice().Modello = model;
        setEpsonControl(&printer);
        const std::shared_ptr<void> unset(nullptr, [](void*) { setEpsonControl(nullptr); });
        site.till().TxtDescrizioneScontrino->setText("Tavolo 4 Rossi");
        site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
        ASSERT_TRUE(site.till().closeSale().printed);
        QStringList texts;
        int firstText = -1, firstSale = -1;
        for (int i = 0; i < printer.calls.size(); ++i) {
            const EpsonSimulator::Call& call = printer.calls[i];
            if (call.dispId == epsondisp::PrintReceiptText) {
                texts << call.args.value(4).toString();
                if (firstText < 0) firstText = i;
            }
            if (call.dispId == epsondisp::SellItem && firstSale < 0) firstSale = i;
        }
        if (QString(model) == "RCH") {
            EXPECT_TRUE(printer.calls.isEmpty());
            EXPECT_EQ(site.device.ops.size(), 3);  // open, the line, the total
            continue;
        }
        EXPECT_EQ(texts, QStringList({"Tavolo 4 Rossi"}));
        ASSERT_GE(firstSale, 0);
        EXPECT_LT(firstText, firstSale);
    }
}

TEST(SaleClose, BookingOfTheLines) {
    CloseSite site;
    site.till();
    cashDeskState().TipoPagamento = 3;  // a card
    RigaScontrino sep, disc = row("", "Sconto", "1,00", "0", "1,00");
    site.sell({row("3", "Acqua", "2,50", "7", "7,50", "1", "BC7"), row("x", "Reso", "1,00", "-R-123", "1,00"), sep, disc});
    ASSERT_TRUE(site.till().closeSale().printed);
    QSqlQuery q = DbContabilitaCassa.query("SELECT CodArticolo, Qta, Valore, CodAffiliato, Data FROM Movimenti ORDER BY rowid");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toDouble(), 3);
    EXPECT_EQ(q.value(2).toDouble(), 7.5) << "the line's amount, which the takings by operator add up";
    EXPECT_EQ(q.value(3).toInt(), 3);
    EXPECT_EQ(q.value(4).toString(), saleDateText(platform::now().date()));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 123);
    EXPECT_EQ(q.value(1).toDouble(), 1) << "a quantity that is no number books 1";
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toDouble(), -1);
    EXPECT_FALSE(q.next());
    EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT TotaleFondoCassa FROM DatiProgramma"), 0) << "a card puts no money in the drawer";
    EXPECT_EQ(site.scalar(DbContabilitaCassa, "SELECT scontrini FROM contatori"), 1);
}

// The two booking routines run one after the other, as a total key of their own would run them:
// the lines, the discount and the cash float once, then the receipt's header once.
TEST(SaleClose, LinesAndHeaderBookedAloneEachOnce) {
    CloseSite site;
    site.till();
    cashDeskState().TipoPagamento = 1;  // cash
    cashDeskState().NumeroScontrino = 41;
    site.sell({row("3", "Acqua", "2,50", "7", "7,50", "1", "BC7"), RigaScontrino(), row("", "Sconto", "1,00", "0", "1,00")});
    const platform::Currency total = platform::Currency::fromText("6.50");
    site.till().SalvaContabilita(total);
    EXPECT_EQ(site.count(DbContabilitaCassa, "Movimenti"), 2);
    EXPECT_EQ(site.count(DbContabilitaCassa, "Scontrini"), 0);
    EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT TotaleFondoCassa FROM DatiProgramma"), 6.5);
    site.till().SalvaDatiScontrinoInDb(total);
    EXPECT_EQ(site.count(DbContabilitaCassa, "Movimenti"), 2) << "the header books no line again";
    EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT TotaleFondoCassa FROM DatiProgramma"), 6.5);
    EXPECT_EQ(site.count(DbContabilitaCassa, "Scontrini"), 1);
    EXPECT_DOUBLE_EQ(site.scalar(DbContabilitaCassa, "SELECT Totale FROM Scontrini WHERE NroScontrino = 41"), 6.5);
}

// The till, once made, attaches the files a sale's unit takes while the station waits for its first
// touch: the first sale then opens as the next ones, and books as they do.
TEST(SaleClose, TheSaleFilesAreAttachedWhileTheTillWaits) {
    CloseSite site;
    site.till();
    const auto attached = [] {
        QStringList names;
        QSqlQuery q = DbContabilitaCassa.query("PRAGMA database_list");
        while (q.next()) names << q.value(1).toString();
        return names;
    };
    EXPECT_FALSE(attached().contains("pc"));
    QElapsedTimer waited;
    waited.start();
    while (!attached().contains("pc") && waited.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(attached().contains("pc") && attached().contains("bar") && attached().contains("sc")) << attached().join(',').toStdString();
    site.sell({row("3", "Acqua", "2,50", "7", "7,50", "1", "BC7")});
    ASSERT_TRUE(site.till().closeSale().printed);
    EXPECT_EQ(site.count(DbContabilitaCassa, "Movimenti"), 1);
    EXPECT_EQ(site.count(DbPuntoCassa, "MovimentiScarico"), 1);
}

TEST(SaleClose, FailureAfterThePrintLeavesNothingAndAnEmergencyRecord) {
    CloseSite site;
    site.till();
    site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
    saleServices().beforeCommit = [](platform::UnitOfWork&) { throw AppError(3146, "disk full"); };
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    const SaleResult r = site.till().closeSale();
    EXPECT_TRUE(r.printed);
    EXPECT_EQ(site.bookedRows(), 0);
    EXPECT_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC7'"), 10);
    EXPECT_EQ(ProdottiRam()[ProdottiRam().findBarcode("BC7")].Quantita, 10) << "the memory table is unchanged";
    EXPECT_EQ(site.scalar(DbContabilitaCassa, "SELECT scontrini FROM contatori"), 1) << "the number stays used";
    EXPECT_EQ(site.device.ops.count("ChiudiScontrino"), 1) << "no reprint";
    QFile f(platform::localPath(station().databaseFolder() + "\\ScontriniNonRegistrati.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("SCONTRINO;1;"));
}

TEST(SaleClose, ReceiptNumbersAreTakenOnce) {
    CloseSite site;
    EXPECT_EQ(receiptNumbering().lastIssued(), 0);
    platform::Database other("other");
    other.open(station().databaseRoot + "\\Dati\\DbContabilita.mdb");
    const qint64 a = advanceOneRowCounter(DbContabilitaCassa, "contatori", "scontrini");
    const qint64 b = advanceOneRowCounter(other, "contatori", "scontrini");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(receiptNumbering().lastIssued(), 2);
}

TEST(SaleClose, WeighedItemsAndStock) {
    CloseSite site;
    site.till();
    site.sell({row("0,25", "Formaggio", "20,00", "8", "5,00", "1", "BC8"), row("2", "Acqua", "2,00", "7", "4,00", "1", "BC7")});
    ASSERT_TRUE(site.till().closeSale().printed);
    EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT Quantità FROM MovimentiScarico WHERE CodBarre = 'BC8'"), 0.25);
    EXPECT_DOUBLE_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC8'"), 4.75);
    EXPECT_DOUBLE_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC7'"), 8);
    EXPECT_DOUBLE_EQ(ProdottiRam()[ProdottiRam().findBarcode("BC8")].Quantita, 4.75);

    // A stay's charge taken into the receipt left stock when it was charged: paying it moves none.
    ListItem charge;
    const QStringList cells{"12:00:00", "1", "Acqua", "2,00", "31", "931", "Rossi"};
    for (int k = 1; k <= cells.size(); ++k) charge.setSubItems(k, cells[k - 1]);
    setSaleLineOf(charge, figuresOfShownLine("1", "", "2,00", "", ""));
    site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
    ASSERT_TRUE(site.till().addChargeLine(charge));
    ASSERT_TRUE(site.till().closeSale().printed);
    EXPECT_DOUBLE_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC7'"), 7) << "the line sold left, the charge did not";
}

TEST(SaleClose, FidelityPoints) {
    EXPECT_EQ(fidelityPoints(25, 1, 10), 2);
    EXPECT_EQ(fidelityPoints(35, 1, 10), 4);
    EXPECT_THROW(fidelityPoints(35, 1, 0), AppError);

    CloseSite site;
    site.till();
    DbPuntoCassa.exec("INSERT INTO ScontoClienti (CodiceCliente, TipoCarta, ImportoSpeso, PuntiAccumulati) VALUES (41, 'Oro', 0, 0)");
    // The card type as the discount editor saves it: one point for every 10,00 spent.
    FrmSconti& editor = form<FrmSconti>();
    editor.CmdNuovaCarta_Click();
    editor.TxtDescrizioneCarta->setText("Oro");
    editor.TxtPunti->setText("1");
    editor.TxtImportoSpeso->setText("10");
    editor.CmdConfermaCarta_Click();
    editor.close();
    cashDeskState().CodiceClienteAttivo = 41;
    site.sell({row("1", "Acqua", "25,00", "7", "25,00", "1", "BC7")});
    site.till().lblTotalePagare->setText("25,00");
    ASSERT_TRUE(site.till().closeSale().printed);
    EXPECT_EQ(site.scalar(DbPuntoCassa, "SELECT PuntiAccumulati FROM ScontoClienti"), 2);
    EXPECT_EQ(site.scalar(DbPuntoCassa, "SELECT ImportoSpeso FROM ScontoClienti"), 25);
    EXPECT_EQ(site.scalar(DbStoricoCassa, "SELECT COUNT(*) FROM MovimentiCliente WHERE NroScontrino = 1"), 1) << "the discount card's row";
}

// A percentage offer on the product for the customer from the number of pieces (0: from one),
// saved by the discount editor's own key.
void saveCustomerOffer(qint32 customer, const QString& barcode, double percent, int fromPieces) {
    FrmSconti& e = form<FrmSconti>();
    {
        ModalScript script;
        script.expect("frmInfo");
        e.CmdNew_Click();
    }
    e.TxtDescrizione->setText("Offerta");
    e.selectOption(e.OptOfferta, 0);
    e.selectOption(e.OptTipoOfferta, 0);
    e.TxtSconto->setText(QString::number(percent));
    e.CkScontoPerc->setChecked(true);
    e.TxtNumAcquisti->setText(QString::number(fromPieces));
    e.TxtCodCliente->setText(QString::number(customer));
    ListModel& products = e.LstProdotti->model();
    for (int i = 1; i <= products.count(); ++i) products.item(i).Checked = products.item(i).Text == barcode;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");       // Confermi inserimento
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // Salvataggio effettuato
    e.cmdSalvaCliente_Click();
    EXPECT_EQ(script.pending(), 0);
    e.Unload();
}

// A customer's line discount, put on the scanned line by the till's discount engine, is paid and
// booked once at its discounted amount, and the sale's discounted lines and the card's
// accumulated discount read it back: a plain percentage and a quantity rule alike.
TEST(SaleClose, CustomerLineDiscountBookedOnce) {
    struct Case {
        const char* what;
        double sconto;
        int from;          // pieces the rule needs, 0 for none
        int scans;
        const char* mark;  // the line's discount text
        double paid, discount;
    };
    const Case cases[] = {
        {"10 % on one piece", 10, 0, 1, "10%", 2.70, 0.30},
        {"20 % from two pieces", 20, 2, 2, "20%x2", 4.80, 1.20},
    };
    for (const Case& c : cases) {
        CloseSite site;
        site.till();
        resetCustomerTable();
        RecordClienteRam customer;
        customer.CodiceCliente = 41;
        customer.Codice = 41;
        customer.Ragione_Sociale = "Rossi Srl";
        appendCustomer(customer);
        saveCustomerOffer(41, "BC7", c.sconto, c.from);
        assignCardType({41}, "Oro");  // as the customer register gives the card
        cashDeskState().CodiceClienteAttivo = 41;
        for (int i = 0; i < c.scans; ++i) site.till().IntercettaProdottoBarCode("BC7");
        ListModel& l = site.till().receiptList();
        ASSERT_EQ(l.item(1).cell(receipt::Sconto), c.mark) << c.what;
        ASSERT_TRUE(site.till().closeSale().printed) << c.what;
        EXPECT_DOUBLE_EQ(site.scalar(DbContabilitaCassa, "SELECT SUM(Valore) FROM Movimenti WHERE NroScontrino = 1"), c.paid) << c.what;
        EXPECT_DOUBLE_EQ(site.scalar(DbContabilitaCassa, "SELECT Totale FROM Scontrini"), c.paid) << c.what;
        EXPECT_EQ(site.count(DbPuntoCassa, "ScontiProdottiVenduti"), 1) << c.what;
        EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT Vendita FROM ScontiProdottiVenduti"), c.paid) << c.what;
        EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT Scontato FROM ScontiProdottiVenduti"), c.sconto) << c.what;
        EXPECT_DOUBLE_EQ(site.scalar(DbStoricoCassa, "SELECT Sconto FROM SchedaCliente WHERE CodCliente = 41"), c.discount) << c.what;
        EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT ScontoAccumulato FROM ScontoClienti"), c.discount) << c.what;
        resetCustomerTable();
    }
}

// The discount rules mark a discounted line with its percentage ("10%", "12,5%x3" for a rule by
// quantity): such lines are the customer's discounted lines; a mark without a number is none.
TEST(SaleClose, DiscountedLinesOfACustomer) {
    CloseSite site;
    site.till();
    assignCardType({41}, "Nessuna");  // as the customer register gives the card
    cashDeskState().CodiceClienteAttivo = 41;
    const auto marked = [](RigaScontrino r, const QString& mark) {
        r[receipt::Sconto] = mark;
        return withFigures(r);
    };
    // list price 3,00: 2 x 3,00 - 5,00 and 1 x 3,00 - 2,00 taken off
    site.sell({marked(row("2", "Acqua", "2,50", "7", "5,00", "1", "BC7"), "10%"), marked(row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7"), "12,5%x3"),
               marked(row("1", "Acqua", "3,00", "7", "3,00", "1", "BC7"), "%x"), marked(row("1", "Acqua", "3,00", "7", "3,00", "1", "BC7"), "0%"),
               RigaScontrino(), row("", "Sconto", "", "0", "0,50")});
    // the receipt's own discount of 0,50, as the till shows it
    cashDeskState().ParolaSconto = "Sconto";
    site.till().CalcoloIndAVideo();
    ASSERT_EQ(site.till().lblTotalePagare->text(), "12,50");
    ASSERT_TRUE(site.till().closeSale().printed);
    QSqlQuery q = DbPuntoCassa.query("SELECT Scontato, Quantità, Vendita FROM ScontiProdottiVenduti ORDER BY rowid");
    std::vector<std::tuple<double, double, double>> lines;
    while (q.next()) lines.emplace_back(q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble());
    EXPECT_EQ(lines, (std::vector<std::tuple<double, double, double>>{{10, 2, 5}, {12.5, 1, 2}}));
    EXPECT_DOUBLE_EQ(site.scalar(DbStoricoCassa, "SELECT Sconto FROM SchedaCliente WHERE CodCliente = 41"), 2.5);
    EXPECT_EQ(site.count(DbStoricoCassa, "SchedaCliente WHERE CodCliente = 41 AND NoteScheda = ''"), 1) << "notes: an empty text";
    EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT ScontoAccumulato FROM ScontoClienti"), 2.5);
    EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT ImportoSpeso FROM ScontoClienti"), 12.5);
    // The sale's cards stand open in their three dossiers, none in use, as the account's search
    // reads a new card.
    ASSERT_GT(site.count(DbStoricoCassa, "SchedaCliente"), 0);
    EXPECT_EQ(site.count(DbStoricoCassa, "SchedaCliente WHERE ChiusaPraticaDir = 0 AND ChiusaPraticaFin = 0 AND ChiusaPraticaAsl = 0 "
                                         "AND UsaPraticaDir IS NULL AND UsaPraticafin IS NULL AND UsaPraticaAsl IS NULL"),
              site.count(DbStoricoCassa, "SchedaCliente"));
}

// The rules that hold for every customer (code 99999) record the discounted lines alone: no card,
// no movements and no fidelity figures of a customer 99999.
TEST(SaleClose, DiscountsForEveryCustomerRecordOnlyTheLines) {
    CloseSite site;
    site.till();
    DbPuntoCassa.exec("INSERT INTO ScontoClienti (CodiceCliente, TipoCarta, ImportoSpeso, PuntiAccumulati) VALUES (99999, 'Oro', 0, 0)");
    cashDeskState().CodiceClienteAttivo = 99999;
    RigaScontrino r = row("2", "Acqua", "2,50", "7", "5,00", "1", "BC7");
    r[receipt::Sconto] = "10%";
    site.sell({withFigures(r)});
    ASSERT_TRUE(site.till().closeSale().printed);
    EXPECT_EQ(site.count(DbPuntoCassa, "ScontiProdottiVenduti"), 1);
    EXPECT_EQ(site.count(DbStoricoCassa, "SchedaCliente WHERE CodCliente = 99999"), 0);
    EXPECT_EQ(site.count(DbStoricoCassa, "MovimentiCliente WHERE CodCliente = 99999"), 0);
    EXPECT_EQ(site.scalar(DbPuntoCassa, "SELECT ImportoSpeso FROM ScontoClienti"), 0);
}

// Counter tickets go to the centres only from a station whose ticket printer is the fiscal one and
// that prints no pre-bill of the sale (the pre-bill goes there in their place).
TEST(SaleClose, CounterTicketsOnlyInPlaceOfAPreBill) {
    struct Writer : KitchenTicketWriter {
        std::vector<int> lines;
        bool InviaStampaAutomatica(const KitchenBatch& b) override {
            lines.push_back(b.NumRighePerStampa);
            return true;
        }
    };
    struct Case {
        const char* nameHd;
        const char* preBill;
        bool tickets;
    } cases[] = {{"fiscale", "Falso", true}, {"FISCALE", "vero", false}, {"TM88", "Falso", false}};
    for (const Case& c : cases) {
        CloseSite site;
        Writer writer;
        kitchenServices().writer = &writer;
        stationSettings().BancoStampaCentri = true;
        fiscalDevice().NameHD = c.nameHd;
        ScriviIni(settings::filePath(settings::File::StationStFisc), "DatiStampa", "StampaSemprePreconto", c.preBill);
        site.till().show();
        site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
        ModalScript script;  // the pre-bill, with no printer for it here, tells the till so
        if (!c.tickets) script.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(site.till().closeSale().printed) << c.nameHd;
        EXPECT_EQ(writer.lines, c.tickets ? std::vector<int>{1} : std::vector<int>{}) << c.nameHd << " " << c.preBill;
        site.till().hide();
        kitchenServices().writer = nullptr;
    }
}

// A product rung up by its description (the one match of a search) is sold as a scanned one: it
// leaves stock.
TEST(SaleClose, ProductFoundBySearchLeavesStock) {
    CloseSite site;
    site.till().receiptList().clear();
    site.till().CaricaListaRicerca("acqua");
    ASSERT_EQ(site.till().receiptList().count(), 1);
    ASSERT_TRUE(site.till().closeSale().printed);
    EXPECT_DOUBLE_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC7'"), 9);
    EXPECT_DOUBLE_EQ(ProdottiRam()[ProdottiRam().findBarcode("BC7")].Quantita, 9);
}

// A counter sale of more rows than the ticket lines hold sends the first 200 and logs each row
// left out, so the log tells which dishes the centres did not get.
TEST(SaleClose, CounterTicketRowsPastTheLastLineAreLogged) {
    CloseSite site;
    struct Writer : KitchenTicketWriter {
        int lines = -1;
        bool InviaStampaAutomatica(const KitchenBatch& b) override {
            lines = b.NumRighePerStampa;
            return true;
        }
    } writer;
    kitchenServices().writer = &writer;
    stationSettings().BancoStampaCentri = true;
    fiscalDevice().NameHD = "FISCALE";
    ScriviIni(settings::filePath(settings::File::StationStFisc), "DatiStampa", "StampaSemprePreconto", "Falso");
    site.till().show();
    site.sell(std::vector<RigaScontrino>(202, row("1", "Acqua", "0,10", "7", "0,10", "1", "BC7")));
    ASSERT_TRUE(site.till().closeSale().printed);
    EXPECT_EQ(writer.lines, 200);
    EXPECT_EQ(site.errorLog().count("PrincipaleCassa-PreparaStampaAutomaticaBanco"), 2);
    site.till().hide();
    kitchenServices().writer = nullptr;
}

TEST(SaleClose, CounterTicketsStopAt200) {
    CloseSite site;
    ReceiptRows rows;
    for (int i = 0; i < 201; ++i) rows.push_back(row("1", "Acqua", "2,00", "7", "2,00"));
    KitchenBatch batch;
    fillCounterTickets(rows, "", "", "", batch);
    EXPECT_EQ(batch.NumRighePerStampa, 200);
    EXPECT_EQ(batch.slot(1).Tavolo, "Banco");
    EXPECT_EQ(batch.slot(1).Stato, "NEW");
    EXPECT_EQ(batch.slot(1).Coperti, 1);
}

// Each row of the sale up to the subtotal separator is a ticket line of its product's centre; a
// product of a department flagged for variants goes where the line before it went.
TEST(SaleClose, CounterTicketLinesOfASale) {
    CloseSite site;
    addCounterSaleProducts();
    const ReceiptRows rows{row("2,5", "Birra", "4,00", "20", "10,00"), row("250", "Panino ", "0,02", "21", "5,00"),
                           row("1", "Salsa", "0,50", "22", "0,50"), RigaScontrino{}, row("1", "Birra", "4,00", "20", "4,00")};
    KitchenBatch batch;
    fillCounterTickets(rows, "", " ", "", batch);
    ASSERT_EQ(batch.NumRighePerStampa, 3) << "the rows after the separator are not sent";
    struct Want { const char* dish; qint16 qty; const char* centre; };
    const Want want[] = {{"Birra", 2, "Bar"}, {"Panino", 250, "Cucina"}, {"Salsa", 1, "Cucina"}};
    for (int i = 0; i < 3; ++i) {
        const RigaPerStampa& s = batch.slot(i + 1);
        EXPECT_EQ(s.Piatto, want[i].dish);
        EXPECT_EQ(s.Quantita, want[i].qty) << want[i].dish;
        EXPECT_EQ(s.Centro, want[i].centre) << want[i].dish;
        EXPECT_EQ(s.Tavolo, "Banco");
        EXPECT_EQ(s.Sala, Traduci("Cassa"));
        EXPECT_EQ(s.Cameriere, Traduci("Cassa"));
        EXPECT_EQ(s.Coperti, 1);
        EXPECT_EQ(s.Stato, "NEW");
    }
    fillCounterTickets({rows[2], rows[1]}, " 5 ", "Sala1", "3", batch);
    ASSERT_EQ(batch.NumRighePerStampa, 2);
    EXPECT_EQ(batch.slot(1).Centro, "Bar") << "a first flagged line keeps its own centre";
    EXPECT_EQ(batch.slot(1).Tavolo, "5");
    EXPECT_EQ(batch.slot(1).Sala, "Sala1");
    EXPECT_EQ(batch.slot(1).Coperti, 3);
}

TEST(SaleClose, ActiveShiftBounds) {
    CloseSite site;
    const QDate day(2026, 3, 16);  // a Monday
    DbBar.exec("INSERT INTO Turni (codice, codgiorno, OraInizio, OraFine) VALUES (7, 1, '08:00:00', '14:00:00'), (8, 1, '22:00:00', '02:00:00')");
    EXPECT_EQ(activeShift(day, QTime(10, 0)), "7");
    EXPECT_EQ(activeShift(day, QTime(8, 0)), "NOT-FOUND");
    EXPECT_EQ(activeShift(day, QTime(14, 0)), "NOT-FOUND");
    EXPECT_EQ(activeShift(day, QTime(23, 0)), "NOT-FOUND") << "a band past midnight never matches";
    EXPECT_EQ(activeShift(day.addDays(1), QTime(10, 0)), "NOT-FOUND");
}

TEST(SaleClose, JournalSale) {
    RigaScontrino sep, disc = row("", "Sconto", "5,00", "0", "5,00");
    const ReceiptRows rows{row("2", "Acqua", "3,50", "7", "7,00"), row("1", "Reparto", "38,00", "-R-1", "38,00"),
                           row("1000", "Chiodi", "0,00", "9", "0,00"), sep, disc};
    // 3,50 less its share of 5,00 over 45,00: 3,50 x 40 / 45 = 3,1111; 38,00 x 40 / 45 = 33,7778.
    using platform::Currency;
    EXPECT_EQ(journalValue(Currency::fromText("3.5"), rows, "Sconto", Currency(45)), Currency::fromText("3.1111"));
    EXPECT_EQ(journalValue(Currency(38), rows, "Sconto", Currency(45)), Currency::fromText("33.7778"));
    EXPECT_EQ(journalValue(Currency(38), rows, "Sconto", Currency()), Currency(38));
    EXPECT_EQ(journalValue(Currency(38), {rows[0]}, "Sconto", Currency(45)), Currency(38));

    CloseSite site;
    const qint32 n = registerJournalSale(rows, platform::Currency(40), platform::Currency(5), "Sconto", 45, false).number;
    EXPECT_EQ(n, 1);
    // The takings line writes the total and the discount as the till's labels show them.
    const QStringList takings = platform::readLines(station().PathBackup + "\\Saldi.ini").filter("Comanda:1;");
    ASSERT_EQ(takings.size(), 1);
    EXPECT_TRUE(takings[0].contains(";Euro 40,00;")) << takings[0].toStdString();
    EXPECT_TRUE(takings[0].endsWith("Tot.Sconto:5,00")) << takings[0].toStdString();
    const QString file = platform::databaseFilePath(journalFile(platform::now().date()));
    ASSERT_TRUE(QFileInfo(file).isFile()) << "the year's file made from the schema";
    platform::Database h("h");
    h.open(journalFile(platform::now().date()));
    QSqlQuery q = h.query("SELECT CodArticolo, Valore, Qta FROM Movimenti WHERE NroScontrino = 1 ORDER BY rowid");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(platform::Currency::fromVariant(q.value(1)), platform::Currency::fromText("3.1111"));  // 3,50 x (1 - 5 / 45)
    EXPECT_EQ(q.value(2).toString(), "2,00");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0) << "a sale by department";
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toString(), "1.000,00") << "grouped as the station writes numbers";
    // The row's number, department, day, kind and shift; the discount row is written too.
    QSqlQuery first = h.query("SELECT NroScontrino, CodReparto, Data, TipoMovimento, Turno FROM Movimenti ORDER BY rowid");
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.value(0).toInt(), 1);
    EXPECT_EQ(first.value(1).toInt(), 1);
    EXPECT_EQ(first.value(2).toString(), platform::now().date().toString("dd/MM/yyyy"));
    EXPECT_TRUE(first.value(3).toBool());
    EXPECT_EQ(first.value(4).toInt(), 0) << "no shift of that time";
    EXPECT_EQ(h.scalar("SELECT COUNT(*) FROM Movimenti").toInt(), 4) << "the separator row left out, the discount row in";
    h.close();

    {  // a unit that is not there: its place is taken by a plain file
        QFile blocker(platform::localPath(station().databaseRoot + "\\nounit"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    station().PathBackup = station().databaseRoot + "\\nounit\\Vexano\\BckP";
    EXPECT_EQ(registerJournalSale(rows, platform::Currency(40), platform::Currency(), "Sconto", 45, false).number, 2);
    QFile f(platform::localPath(station().databaseFolder() + "\\ScontriniNonRegistrati.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("NF;2;"));
}

// The journal's takings line goes with its history rows and reaches Saldi.ini after their commit,
// once; when neither Saldi.ini nor its emergency file takes it, it waits, the operator is told,
// and the next flush writes it.
TEST(SaleClose, JournalTakingsLineAfterTheRowsOrWaiting) {
    CloseSite site;
    const ReceiptRows rows{row("2", "Acqua", "3,50", "7", "7,00")};
    const QString saldi = station().PathBackup + "\\Saldi.ini";
    const JournalSale first = registerJournalSale(rows, platform::Currency(7), platform::Currency(), "Sconto", 7, false);
    EXPECT_TRUE(first.takingsWritten);
    EXPECT_EQ(site.count(dbZorid, "PendingTakingsLines"), 0);
    EXPECT_EQ(platform::readLines(saldi).filter("Comanda:1;").size(), 1);

    // The backup unit gone and the emergency file's place taken by a folder.
    const QString backup = station().PathBackup;
    {
        QFile blocker(platform::localPath(station().databaseRoot + "\\nounit"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    station().PathBackup = station().databaseRoot + "\\nounit\\Vexano\\BckP";
    ASSERT_TRUE(QDir().mkpath(platform::localPath("c:\\Vexano\\BckP\\SaldiEmergency.ini")));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    site.sell(rows);
    cashDeskState().EsitoScontrino[1] = true;  // the sale goes to the journal
    site.till().closeSale();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.shown().value(0).texts["LblTitolo"].contains("riga degli incassi"));
    EXPECT_EQ(site.count(dbZorid, "PendingTakingsLines"), 1);

    station().PathBackup = backup;
    EXPECT_TRUE(flushTakingsLines());
    EXPECT_TRUE(flushTakingsLines());
    EXPECT_EQ(site.count(dbZorid, "PendingTakingsLines"), 0);
    EXPECT_EQ(platform::readLines(saldi).filter("Comanda:2;").size(), 1);
    QDir(platform::localPath("c:\\Vexano\\BckP\\SaldiEmergency.ini")).removeRecursively();
}

// A sale closed on the journal road of the total key, on an English station whose list translates
// the till's name: the takings line names the room "Diviv Uvida" as every station does, and the
// list's closing line goes into the history with the codes and quantity it does not have left unset.
TEST(SaleClose, JournalSaleOfTheTotalKeyInEnglish) {
    CloseSite site;
    site.useEnglish({{"Diviv Uvida", "Till"}, {"TOTALE euro", "TOTAL euro"}});
    parolechiavetradotte(Traduci);
    site.sell({row("2", "Acqua", "3.00", "7", "6.00", "1", "BC7")});
    cashDeskState().EsitoScontrino[1] = true;
    site.till().closeSale();
    const QStringList takings = platform::readLines(station().PathBackup + "\\Saldi.ini").filter("Comanda:1;");
    ASSERT_EQ(takings.size(), 1);
    EXPECT_TRUE(takings[0].contains("; Sala Diviv Uvida;")) << takings[0].toStdString();
    platform::Database h("h");
    h.open(journalFile(platform::now().date()));
    QStringList rows;
    for (QSqlQuery q = h.query("SELECT CodArticolo, CodReparto, Valore, Qta FROM Movimenti ORDER BY rowid"); q.next();)
        rows << QStringList{q.value(0).isNull() ? "Null" : q.value(0).toString(), q.value(1).isNull() ? "Null" : q.value(1).toString(),
                            platform::Currency::fromVariant(q.value(2)).toText(), q.value(3).isNull() ? "Null" : q.value(3).toString()}
                    .join(";");
    EXPECT_EQ(rows, (QStringList{"7;1;3;2.00", "Null;Null;0;Null"}));
    h.close();
}

TEST(SaleClose, TakingsSplitAMixedPayment) {
    CloseSite site;
    site.till();
    cashDeskState().TipoPagamento = 1;
    cashDeskState().PagamentiMisti = {{1, 10}, {3, 20}};
    site.sell({row("2", "Acqua", "5,00", "7", "10,00", "1", "BC7"), row("1", "Pane", "20,00", "9", "20,00")});
    ASSERT_TRUE(site.till().closeSale().printed);
    const QDate today = platform::now().date();
    const ShiftTakings t = CalcolaTotaliTipiPagamento(today, today, 999);
    EXPECT_EQ(t.total, platform::Currency(30));
    EXPECT_EQ(TotaliTipiPagamento[1], platform::Currency(10));
    EXPECT_EQ(TotaliTipiPagamento[3], platform::Currency(20));
    EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT TotaleFondoCassa FROM DatiProgramma"), 10) << "the cash part alone";
}

// A sale of 30,00 closed by the ticket panel's "Conferma" with these tickets typed (and the cash
// the customer hands, when given); the takings by form are what the till booked.
static void payInMealTickets(CloseSite& site, const char* tickets, int inTickets, int inCash, const char* tendered = "") {
    SCOPED_TRACE(tickets);
    PrincipaleCassa& w = site.till();
    site.sell({row("2", "Acqua", "5,00", "7", "10,00", "1", "BC7"), row("1", "Pane", "20,00", "9", "20,00")});
    w.CalcoloIndAVideo();
    if (*tendered) {
        w.TxtImportoCliente->setText(tendered);
        w.CmdConfermaResto_Click();
    }
    cashDeskState().TipoPagamento = 4;
    w.TxtTotaleTicket->setText(tickets);
    w.CmdConfermaTicket_Click();
    ASSERT_FALSE(cashDeskState().TotaleNonEseguito);
    const QDate today = platform::now().date();
    const ShiftTakings t = CalcolaTotaliTipiPagamento(today, today, 999);
    EXPECT_EQ(t.total, platform::Currency(30));
    EXPECT_EQ(TotaliTipiPagamento[4], platform::Currency(inTickets));
    EXPECT_EQ(TotaliTipiPagamento[1], platform::Currency(inCash));
}

// Meal tickets worth less than the sale: the rest is cash, in the takings, in the drawer's float and
// on the printer; tickets worth the sale or more pay the sale (no change is given on tickets);
// none typed, 0 or less leave it all to cash. Cash handed over pays the rest: the change is what
// is left of it, and the printer is handed the cash only when it pays the whole receipt.
TEST(SaleClose, MealTicketsAndTheRestInCash) {
    struct Case {
        const char* tickets;
        int inTickets, inCash;
        const char* paid;  // the printer's payments
        const char* tendered = "";  // the cash handed over, confirmed in the change frame
        const char* change = "";    // the change label then
        const char* tender = "";    // the amount tendered the printer is handed
    } cases[] = {{"12,00", 12, 18, "Ticket 12.00|Contante 0.00"},
                 {"30,00", 30, 0, "Ticket 30.00"},
                 {"35,00", 30, 0, "Ticket 30.00"},  // no change on tickets: they pay the sale
                 {"0", 0, 30, "Ticket 0.00|Contante 0.00"},
                 {"", 0, 30, "Ticket 0.00|Contante 0.00"},
                 {"-5,00", 0, 30, "Ticket 0.00|Contante 0.00"},
                 {"12,00", 12, 18, "Ticket 12.00|Contante 0.00", "20", "2,00"},
                 {"12,00", 12, 18, "Ticket 12.00|Contante 0.00", "50", "32,00", "50.00"},
                 {"30,00", 30, 0, "Ticket 30.00", "5", "5,00"},
                 {"0", 0, 30, "Ticket 0.00|Contante 0.00", "50", "20,00", "50.00"}};
    for (const Case& c : cases) {
        CloseSite site;
        EpsonSimulator printer;
        fiscalDevice().Modello = "EPSON-T90";
        setEpsonControl(&printer);
        const std::shared_ptr<void> unset(nullptr, [](void*) { setEpsonControl(nullptr); });
        ASSERT_NO_FATAL_FAILURE(payInMealTickets(site, c.tickets, c.inTickets, c.inCash, c.tendered));
        EXPECT_EQ(site.till().LblResto->text().toStdString(), c.change) << c.tickets << " " << c.tendered;
        EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT TotaleFondoCassa FROM DatiProgramma"), c.inCash) << c.tickets;
        QStringList paid, tender;
        for (const EpsonSimulator::Call& call : printer.calls) {
            if (call.dispId == epsondisp::Payment)
                paid << call.args.value(1).toString() + " " + call.args.value(2).value<platform::Currency>().toText(2);
            if (call.dispId == epsondisp::Tender) tender << call.args.value(1).value<platform::Currency>().toText(2);
        }
        EXPECT_EQ(paid.join("|").toStdString(), c.paid) << c.tickets;
        EXPECT_EQ(tender.join("|").toStdString(), c.tender) << c.tickets << " " << c.tendered;
    }
}

// The Olivetti's receipt file pays the sale as the till books it: tickets that leave part of the
// sale to pay are a payment of their own and the rest is paid in cash (the cash handed over when it
// covers the rest: the device gives the change).
TEST(SaleClose, MealTicketsOnTheOlivettiFileChannel) {
    struct Case {
        const char* tickets;
        int inTickets, inCash;
        QStringList paid;  // the receipt file's payments: amount, description
        const char* tendered = "";
    } cases[] = {{"12,00", 12, 18, {"12,00", "Ticket", "18,00", "Contante"}},
                 {"12,00", 12, 18, {"12,00", "Ticket", "20,00", "Contante"}, "20,00"},
                 {"12,00", 12, 18, {"12,00", "Ticket", "18,00", "Contante"}, "10,00"},
                 {"30,00", 30, 0, {"30,00", "Ticket"}},
                 {"35,00", 30, 0, {"30,00", "Ticket"}},
                 {"0", 0, 30, {"30,00", "Contante"}},
                 {"", 0, 30, {"30,00", "Contante"}}};
    for (const Case& c : cases) {
        CloseSite site;
        QDir().mkpath(site.path("Device"));
        QDir().mkpath(site.path("ZonaScontrini"));
        fiscalDevice().Modello = "OLIVETTI";
        fiscalSettings().Percorso = site.path("Device");
        const std::shared_ptr<void> unset(nullptr, [](void*) { fiscalSettings().Percorso.clear(); });
        dbPrenotazioni.exec("DELETE FROM ModPagamenti WHERE IDP = 4");
        dbPrenotazioni.exec("INSERT INTO ModPagamenti (IDP, Modalita) VALUES (4, 'Ticket')");
        ASSERT_NO_FATAL_FAILURE(payInMealTickets(site, c.tickets, c.inTickets, c.inCash, c.tendered));
        QStringList expected;
        for (int i = 0; i < c.paid.size(); i += 2)
            expected << "<CMD>" << "<PAYMENT>" << "<AMOUNT>" + c.paid[i] + "</AMOUNT>"
                     << "<DESCRIPTION>" + c.paid[i + 1] + "</DESCRIPTION>" << "</PAYMENT>" << "</CMD>";
        expected << "<CMD>" << "<FISCALCLOSE/>" << "</CMD>" << "</ECR>" << "";
        const QByteArray file = site.readFile("Device/Scontrino1.xml");
        const QString tail = QString::fromLatin1(file.mid(file.indexOf("<CMD>\r\n<PAYMENT>")));
        EXPECT_EQ(tail.toStdString(), expected.join("\r\n").toStdString()) << c.tickets << " " << c.tendered;
    }
}

// The job card's lines are charged to the stay in the sale's own unit: paid unless the till
// books on credit or the sale's "Consumo a credito" is ticked; a stay that is not found is told
// after the commit and charges nothing.
TEST(SaleClose, RoomChargeOfASale) {
    struct Case {
        const char* what;
        QString booking;
        bool onCredit;
        QString notice;  // the message after the commit, empty: none
        int charges;
        bool paid;
        bool ticked = false;  // "Consumo a credito" ticked on the till
    };
    const std::vector<Case> cases{
        {"room with its booking", "500", false, "", 1, true},
        {"booked on credit", "500", true, "", 1, false},
        {"booking not found", "999", false, "Stanza non trovata!", 0, false},
        {"on credit by the till's box", "500", false, "", 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseSite site;
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdScheda, DataInizioPeriodo, DataFinePeriodo, "
                            "FlagCheckIn) VALUES (500, 12, 77, '2026-01-10', '2026-01-20', 1)");
        if (c.onCredit) site.setIni("StFisc.ini", "DatiStampa", "RegistraACredito", "Vero");
        site.till().TxtNumStanza->setText("12");
        site.till().TxtCodPrenotazione->setText(c.booking);
        site.till().CkConsumoAcredito->setChecked(c.ticked);
        site.sell({row("2", "Acqua", "2,00", "7", "4,00", "1", "BC7")});
        ModalScript script;
        if (!c.notice.isEmpty()) script.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(site.till().closeSale().printed);
        if (!c.notice.isEmpty()) {
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_TRUE(QStringList(script.shown()[0].texts.values()).contains(c.notice));
        }
        // The till's card of the sale stays whatever the hotel says; the stay's card takes the lines.
        EXPECT_EQ(site.count(DbStoricoCassa, "SchedaCliente WHERE CodCliente = 0"), 1);
        EXPECT_EQ(site.count(DbStoricoCassa, "SchedaCliente"), 1);
        EXPECT_EQ(site.count(dbPrenotazioni, "MovimentiClienteHotel"), c.charges);
        if (c.charges == 0) {
            EXPECT_EQ(site.count(dbPrenotazioni, "StoricoMovimentiHotel"), 0);
            continue;
        }
        QSqlQuery q = dbPrenotazioni.query("SELECT CodPrenotazione, CodScheda, CodArticolo, Qta, ImportoUnitario, Valore, TipoDoc, Pagato, "
                                           "IdMovimentoSkCliente FROM MovimentiClienteHotel");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 500);
        EXPECT_EQ(q.value(1).toInt(), 77);
        EXPECT_EQ(q.value(2).toInt(), 7);
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 2);
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 2);
        EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 4) << "quantity times unit price";
        EXPECT_EQ(q.value(6).toString(), "Consumi");
        EXPECT_EQ(q.value(7).toBool(), c.paid);
        EXPECT_EQ(site.scalar(DbStoricoCassa, "SELECT CodScheda FROM MovimentiCliente WHERE IdMovimento = ?", {q.value(8)}), 77);
        // Paid at the till, the stay's card owes the lines no more; on credit it owes them.
        EXPECT_EQ(site.scalar(DbStoricoCassa, "SELECT SUM(Valore) FROM MovimentiCliente WHERE CodScheda = 77"), c.paid ? 0 : 4);
        EXPECT_EQ(site.scalar(dbPrenotazioni, "SELECT Totale FROM StoricoMovimentiHotel WHERE Descrizione = 'Consumi'"), 4);
    }
}

// "Consumo a credito" says what the sale will do. A station that books every sale on credit shows
// it ticked and locked from the start and again at each new sale, and its sale to a customer is
// booked on credit (no receipt row in the accounts); once the station books its sales, the next
// sale's box is clear and the cashier's again, and the sale is booked.
TEST(SaleClose, TheCreditBoxShowsHowTheStationBooks) {
    CloseSite site;
    site.setIni("StFisc.ini", "DatiStampa", "RegistraACredito", "Vero");
    PrincipaleCassa& till = site.till();
    const auto shows = [&](bool ticked, const char* when) {
        EXPECT_EQ(till.CkConsumoAcredito->isChecked(), ticked) << when;
        EXPECT_EQ(till.CkConsumoAcredito->isEnabled(), !ticked) << when;
    };
    shows(true, "the till opened");
    site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
    till.CmbClienti->setEditText("Rossi Mario");  // someone to owe it
    ASSERT_TRUE(till.closeSale().printed);
    EXPECT_TRUE(till.VenditaACredito);
    EXPECT_EQ(site.count(DbContabilitaCassa, "Scontrini"), 0);
    shows(true, "the next sale on the same station");

    site.setIni("StFisc.ini", "DatiStampa", "RegistraACredito", "Falso");
    site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
    ASSERT_TRUE(till.closeSale().printed);
    EXPECT_FALSE(till.VenditaACredito);
    EXPECT_EQ(site.count(DbContabilitaCassa, "Scontrini"), 1);
    shows(false, "the station books its sales");
}

// A sale with no customer, room or booking keeps a card of customer 0 with the sale's total and
// discount; its lines are charged to booking 0 and card 0, up to the first line of quantity 0. The
// customer account lists the card without a customer's name, and no card's recall takes its lines.
TEST(SaleClose, SaleWithoutCustomerKeepsACardOfNobody) {
    CloseSite site;
    site.sell({row("2", "Acqua", "2,00", "7", "4,00", "1", "BC7"), row("1", "Acqua", "1,50", "7", "1,50", "1", "BC7"),
               row("0", "Acqua", "2,00", "7", "0,00", "1", "BC7"), row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7"),
               RigaScontrino(), row("", "Sconto", "", "0", "0,50")});
    // the receipt's own discount of 0,50, as the till shows it
    cashDeskState().ParolaSconto = "Sconto";
    site.till().CalcoloIndAVideo();
    ASSERT_EQ(site.till().lblTotalePagare->text(), "7,00");
    ASSERT_TRUE(site.till().closeSale().printed);

    QSqlQuery card = DbStoricoCassa.query("SELECT codice, CodCliente, Saldo, Sconto, ACCONTO, Acconto2 FROM SchedaCliente");
    ASSERT_TRUE(card.next()) << "no card of the sale";
    EXPECT_EQ(card.value(1).toInt(), 0);
    EXPECT_DOUBLE_EQ(card.value(2).toDouble(), 7);
    EXPECT_DOUBLE_EQ(card.value(3).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(card.value(4).toDouble(), 0);
    EXPECT_DOUBLE_EQ(card.value(5).toDouble(), 0);
    const QString code = card.value(0).toString();
    EXPECT_FALSE(card.next());
    EXPECT_EQ(site.count(dbPrenotazioni, "MovimentiClienteHotel WHERE CodPrenotazione = 0 AND CodScheda = 0 AND CodCliente = 0"), 2);
    EXPECT_EQ(site.count(dbPrenotazioni, "MovimentiClienteHotel"), 2) << "the lines from the first of quantity 0 are not charged";
    EXPECT_EQ(site.count(DbStoricoCassa, "MovimentiCliente WHERE CodScheda <> 0"), 0);

    CassaCliente& account = form<CassaCliente>();
    CaricaSchede(account, "");
    ListModel& cards = account.SchedeCliente->model();
    ASSERT_EQ(cards.count(), 1);
    EXPECT_EQ(cards.item(1).Text, code);
    EXPECT_EQ(cards.item(1).SubItems(2), "");
    EXPECT_EQ(cards.item(1).SubItems(3), "0");
}

// A line sold by department is charged under its own text; the operator hears of it only when
// the charge goes to a stay (a sale to nobody stays silent, as the endings table shows).
TEST(SaleClose, UnknownArticleOnARoomCharge) {
    CloseSite site;
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdScheda, FlagCheckIn) VALUES (500, 12, 77, 1)");
    site.till().TxtCodPrenotazione->setText("500");
    site.sell({row("1", "Coperto", "2,00", "-R-1", "2,00")});
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    ASSERT_TRUE(site.till().closeSale().printed);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(QStringList(script.shown()[0].texts.values()).contains("Coperto non trovato"));
    EXPECT_EQ(site.count(dbPrenotazioni, "MovimentiClienteHotel"), 1);
}

TEST(SaleClose, ASiteWithoutHotelChargesNothing) {
    CloseSite site;
    site.till();
    PrenotazioniPresenti = false;
    site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
    ASSERT_TRUE(site.till().closeSale().printed);
    PrenotazioniPresenti = true;
    EXPECT_EQ(site.count(DbContabilitaCassa, "Scontrini"), 1);
    EXPECT_EQ(site.hotelRows(), 0);
}

// The consumption lists of the frame's account: what each account selects, by date and time.
TEST(TillConsumption, ListsOfTheAccount) {
    CloseSite site;
    const auto charge = [](int id, int customer, int booking, const char* kind, bool paid, const char* time, const QVariant& value) {
        dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodCliente, CodPrenotazione, TipoDoc, Pagato, Data, Ora, "
                            "Qta, CodArticolo, Valore, IdMovimentoSkCliente) VALUES (?, ?, ?, ?, ?, '2026-01-15', ?, 1, 7, ?, ?)",
                            {id, customer, booking, kind, paid, QString("2026-01-15 ") + time, value, id * 10});
    };
    charge(1, 5, 500, "Consumi", false, "10:00:00", 3.0);
    charge(2, 5, 500, "Consumi", false, "09:00:00", QVariant());
    charge(3, 6, 500, "Consumi", false, "11:00:00", 1.0);
    charge(4, 5, 0, "Fattura agenzia", true, "08:00:00", 50.0);
    charge(5, 5, 500, "Fattura agenzia", false, "08:30:00", 60.0);
    charge(6, 5, 500, "Consumi", true, "12:00:00", 2.0);
    charge(7, 9, 0, "Consumi", false, "12:30:00", 2.0);  // a sale without a stay
    struct Case {
        const char* customer;
        const char* room;
        const char* booking;
        QStringList toPay, paid;  // IdMov in list order
    };
    const std::vector<Case> cases{
        {"0", "0", "0", {}, {}},
        {"5", "0", "0", {"2", "1"}, {"4", "6"}},
        {"0", "12", "500", {"2", "1", "3"}, {"6"}},
        {"5", "12", "500", {"2", "1"}, {"6"}},
        {"0", "12", "0", {}, {}},
    };
    PrincipaleCassa& till = site.till();
    const auto ids = [](ListView* l) {
        QStringList out;
        for (int i = 1; i <= l->model().count(); ++i) out << l->model().item(i).SubItems(5);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1/%2/%3").arg(c.customer, c.room, c.booking).toStdString());
        till.TxtCodCliente->setText(c.customer);
        till.TxtNumStanza->setText(c.room);
        till.TxtCodPrenotazione->setText(c.booking);
        till.CaricaConsumi();
        EXPECT_EQ(ids(till.LstConsumiDaPagare), c.toPay);
        EXPECT_EQ(ids(till.LstConsumiPagati), c.paid);
    }
    till.TxtCodCliente->setText("5");
    till.TxtNumStanza->setText("0");
    till.CaricaConsumi();
    const ListItem& nullAmount = till.LstConsumiDaPagare->model().item(1);
    EXPECT_EQ(nullAmount.Text, "15/01/2026");
    EXPECT_EQ(nullAmount.SubItems(1), "09:00:00");
    EXPECT_EQ(nullAmount.SubItems(3), "Acqua");
    EXPECT_EQ(nullAmount.SubItems(4), "0");
    EXPECT_EQ(nullAmount.SubItems(6), "20");
    EXPECT_EQ(till.LstConsumiDaPagare->model().item(2).SubItems(4), "3,00");
}

TEST(TillKeys, AnswerWaitWeightKeysAndDecimals) {
    CloseSite site;
    PrincipaleCassa& till = site.till();
    const int before = site.clock().waits();
    EXPECT_FALSE(till.RxDevice());
    EXPECT_EQ(site.clock().waits() - before, 150);
    // The device's answer frame, delivered by its control during the third pause, ends the wait.
    InstalledControl pos(DeviceControlName::PosCOlivetti);
    deviceHost();
    pos->fire(posc::FrameMessage, {platform::com::Variant(qint32(1)), platform::com::Variant("VECCHIA")});
    int pauses = 0;
    site.clock().onWait = [&](int) {
        if (++pauses == 3) pos->fire(posc::FrameMessage, {platform::com::Variant(qint32(1)), platform::com::Variant("OK")});
    };
    EXPECT_TRUE(till.RxDevice());
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(deviceReply().TestoRisposta, "OK");
    site.clock().onWait = nullptr;

    const std::vector<std::pair<qint16, QString>> keys{{9, "120"}, {11, "12,"}, {10, "12"}, {0, "121"}, {8, "129"}, {-3, "12-2"}};
    for (const auto& [index, expected] : keys) {
        till.TextPesoMan->setText("12");
        qint16 k = index;
        till.KeyFunction(k);
        EXPECT_EQ(till.TextPesoMan->text(), expected) << index;
    }
    for (const auto& [text, count] : std::vector<std::pair<QString, int>>{{"12,345", 3}, {"12,", 0}, {"12", 0}, {"1,2,3", 3}}) {
        const QVariant v = till.ControlloValoriNumericiPostVirgola(text);
        EXPECT_EQ(v.typeId(), QMetaType::Short);
        EXPECT_EQ(v.toInt(), count) << text.toStdString();
    }
}

// The error beep sounds while [BeepErrore] Attivo reads "Vero" in any letter case, read at every call.
TEST(TillKeys, ErrorBeepFollowsTheStationsSwitch) {
    CloseSite site;
    PrincipaleCassa& till = site.till();
    QList<QPair<int, int>> beeps;
    cashDeskServices().beep = [&](int hertz, int ms) { beeps.append({hertz, ms}); };
    const QString setUp = settings::filePath(settings::File::StationSetUp);
    till.EmettiSuonoErrore();  // no key
    for (const char* value : {"vero", "Falso", "VERO"}) {
        ScriviIni(setUp, "BeepErrore", "Attivo", value);
        till.EmettiSuonoErrore();
    }
    EXPECT_EQ(beeps, (QList<QPair<int, int>>{{50, 500}, {50, 500}}));
    resetCashDeskServices();
}

namespace {
const RigaScontrino kKilledSaleRow = row("2", "Acqua", "2,00", "7", "4,00", "1", "BC7");
}

// A station that closes one sale and is killed (kill -9) when the close reaches the given stage.
ORDALIS_TEST_CHILD(closeSaleAndDie) {
    CloseSite site(args.value(0));
    site.device.journal = args.value(1);
    const int stage = args.value(2).toInt();
    closeStageHook = [stage](CloseStage s) {
        if (static_cast<int>(s) == stage) std::raise(SIGKILL);
    };
    site.sell({kKilledSaleRow});
    site.till().closeSale();
    return 0;
}

TEST(SaleClose, AStationKilledDuringTheCloseLeavesTheSaleWholeOrAbsent) {
    int whole = 0;
    {
        CloseSite reference;
        reference.sell({kKilledSaleRow});
        ASSERT_TRUE(reference.till().closeSale().printed);
        whole = reference.bookedRows();
    }
    const auto receipts = [](const QString& journal) {
        QFile f(journal);
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return static_cast<int>(QString::fromUtf8(f.readAll()).split('\n').count("ChiudiScontrino"));
    };
    for (CloseStage stage : {CloseStage::NumberTaken, CloseStage::Printing, CloseStage::Printed, CloseStage::Booking, CloseStage::Committed}) {
        SCOPED_TRACE(static_cast<int>(stage));
        CloseSite site;
        const QString journal = site.path("device.txt");
        closeDatabaseSet();
        std::unique_ptr<QProcess> child(startTestChild("closeSaleAndDie", {site.root(), journal, QString::number(static_cast<int>(stage))}));
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
        site.openDatabases();
        const bool booked = stage == CloseStage::Committed;
        EXPECT_EQ(site.bookedRows(), booked ? whole : 0);
        EXPECT_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC7'"), booked ? 8 : 10);
        const int printed = stage >= CloseStage::Printed ? 1 : 0;
        EXPECT_EQ(receipts(journal), printed);
        // A receipt sent or about to be sent and not booked left its pending record.
        const bool pending = stage >= CloseStage::Printing && !booked;
        EXPECT_EQ(site.count(DbPuntoCassa, "PendingSales"), pending ? 1 : 0);
        // The station starts again: the till opens and nothing reaches the device.
        site.device.journal = journal;
        site.till();
        QCoreApplication::processEvents();
        EXPECT_TRUE(site.device.ops.isEmpty());
        EXPECT_EQ(receipts(journal), printed);
        // At the next sale the operator says whether the receipt came out: it is booked once, or
        // printed and booked now; then the next sale goes through.
        ModalScript script;
        if (pending) script.expect("FrmNewMsgBox").click(printed ? "CmdOk" : "cmdAnnulla");
        site.sell({kKilledSaleRow});
        ASSERT_TRUE(site.till().closeSale().printed);
        EXPECT_EQ(script.pending(), 0);
        // the stopped sale's one receipt (when it got that far) and the next sale's
        EXPECT_EQ(receipts(journal), stage == CloseStage::NumberTaken ? 1 : 2);
        EXPECT_EQ(site.bookedRows(), stage == CloseStage::NumberTaken ? whole : 2 * whole);
        // The question names the number the stopped receipt is booked under, and no number is booked twice.
        QStringList numbers;
        for (QSqlQuery q = DbContabilitaCassa.query("SELECT NroScontrino FROM Scontrini ORDER BY rowid"); q.next();) numbers << q.value(0).toString();
        EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size()) << numbers.join(",").toStdString();
        if (pending && printed)
            EXPECT_TRUE(script.shown().value(0).texts.value("LblTitolo").contains("N. " + numbers.value(0) + " "))
                << script.shown().value(0).texts.value("LblTitolo").toStdString();
        EXPECT_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC7'"), stage == CloseStage::NumberTaken ? 8 : 6);
        EXPECT_EQ(site.count(DbPuntoCassa, "PendingSales"), 0);
    }
}

// An Italian station that sells half a kilogram and more and is killed once the receipt is out.
ORDALIS_TEST_CHILD(closeWeighedSaleAndDie) {
    CloseSite site(args.value(0));
    closeStageHook = [](CloseStage s) {
        if (s == CloseStage::Printed) std::raise(SIGKILL);
    };
    site.sell({row("1,5", "Formaggio", "20,00", "8", "30,00", "1", "BC8"), row("0,5", "Formaggio", "20,00", "8", "10,00", "1", "BC8")});
    site.till().closeSale();
    return 0;
}

// The stopped sale is booked at the next start with the figures it was printed with, whatever the
// language the station starts in: an English station books the Italian receipt's 1,5 kg at 30,00,
// not "1,5" read in its own number form.
TEST(SaleClose, AStoppedSaleIsBookedWithItsOwnFiguresInAnotherLanguage) {
    CloseSite site;
    closeDatabaseSet();
    std::unique_ptr<QProcess> child(startTestChild("closeWeighedSaleAndDie", {site.root()}));
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
    site.openDatabases();
    ASSERT_EQ(site.count(DbPuntoCassa, "PendingSales"), 1);
    site.useEnglish({{"Contante", "Cash"}});
    parolechiavetradotte(Traduci);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    site.sell({row("1", "Acqua", "2.00", "7", "2.00", "1", "BC7")});
    ASSERT_TRUE(site.till().closeSale().printed);
    EXPECT_EQ(script.pending(), 0);
    QStringList lines;
    for (QSqlQuery q = DbContabilitaCassa.query("SELECT NroScontrino, Qta, Valore FROM Movimenti ORDER BY rowid"); q.next();)
        lines << q.value(0).toString() + ";" + QString::number(q.value(1).toDouble()) + ";" + Currency::fromVariant(q.value(2)).toText();
    EXPECT_EQ(lines, (QStringList{"1;1.5;30", "1;0.5;10", "2;1;2"}));
    EXPECT_EQ(site.scalar(DbContabilitaCassa, "SELECT Totale FROM Scontrini WHERE NroScontrino = 1"), 40);
    EXPECT_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC8'"), 3);
}

// A sale keyed on the till reaches the books with the figures keyed, in either language: 1,5
// typed on the keypad before a scan, 0,5 kg typed in the weight frame, a discount of 1 typed after
// the discount key. The rows keep the figures as they were read at the keys; nothing is read back
// from the list in the station's number form.
TEST(SaleClose, KeyedFiguresReachTheBooksAlikeInEitherLanguage) {
    for (const bool english : {false, true}) {
        CloseSite site;
        if (english) site.useEnglish({{"Contante", "Cash"}});
        parolechiavetradotte(Traduci);
        PrincipaleCassa& w = site.till();
        constexpr int kOne = 0, kFive = 4, kZero = 9, kMark = 11;
        for (int k : {kOne, kMark, kFive}) w.Numerica_Click(k);
        w.IntercettaProdottoBarCode("BC7");  // 1,5 bottles at 3,00
        w.IntercettaProdottoBarCode("BC8");  // the cheese, by weight: the frame asks
        ASSERT_FALSE(w.FramePeso->isHidden()) << english;
        for (int k : {kZero, kMark, kFive}) w.Numerica_Click(k);
        w.CmdConfermaPeso_Click();  // 0,5 kg at 3,00
        w.Meno_Click();
        w.Numerica_Click(kOne);
        w.Invio_Click();
        ASSERT_EQ(w.lblTotalePagare->text(), english ? "5.00" : "5,00");
        ASSERT_TRUE(w.closeSale().printed) << english;
        QStringList lines;
        for (QSqlQuery q = DbContabilitaCassa.query("SELECT CodArticolo, Qta, Valore FROM Movimenti ORDER BY rowid"); q.next();)
            lines << q.value(0).toString() + ";" + QString::number(q.value(1).toDouble()) + ";" + Currency::fromVariant(q.value(2)).toText();
        EXPECT_EQ(lines, (QStringList{"7;1.5;4.5", "8;0.5;1.5", "0;0;-1"})) << english;
        EXPECT_EQ(site.scalar(DbContabilitaCassa, "SELECT Totale FROM Scontrini"), 5) << english;
        EXPECT_EQ(site.scalar(DbPuntoCassa, "SELECT Quantità FROM MovimentiScarico WHERE CodBarre = 'BC8'"), 0.5) << english;
        EXPECT_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC7'"), 8.5) << english;
        EXPECT_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC8'"), 4.5) << english;
        w.Unload();
    }
}

// A fiscal printer of the Epson family that numbers its own receipts, with its paper roll: each
// receipt it completes is appended to the roll file as "number;quantities sold" at once, as the
// roll keeps it whatever happens to the station. It stops the station (kill -9) right after its
// call number killAfter when set.
class EpsonWithPaper : public EpsonSimulator {
public:
    EpsonWithPaper(const QString& root, int killAfter = 0) : roll(root + "/roll.txt"), killAfter_(killAfter) {
        memoryFile = root + "/epson.ini";
    }
    ~EpsonWithPaper() override { setEpsonControl(nullptr); }
    QVariant invoke(qint32 id, Kind kind, QVariantList& args) override {
        const QVariant answer = EpsonSimulator::invoke(id, kind, args);
        if (kind == Kind::Method && answer.toInt() == 0) {
            if (id == epsondisp::OpenFiscalReceipt) {
                open_ = platform::ini::read(memoryFile, "Memoria", "Scontrini", "0");
                sold_.clear();
            } else if (id == epsondisp::SellItem) {
                sold_ << QString::number(args.value(1).toDouble());
            } else if (id == epsondisp::Payment && !open_.isEmpty()) {
                platform::appendLine(roll, open_ + ";" + sold_.join(","));
                open_.clear();
            }
        }
        if (kind == Kind::Method && ++calls_ == killAfter_) std::raise(SIGKILL);
        return answer;
    }
    // The receipts on the roll: number and the quantities sold.
    static QList<std::pair<int, QString>> receipts(const QString& root) {
        QList<std::pair<int, QString>> out;
        QFile f(root + "/roll.txt");
        if (f.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
                out.append({line.trimmed().section(QLatin1Char(';'), 0, 0).toInt(), line.trimmed().section(QLatin1Char(';'), 1)});
        return out;
    }
    const QString roll;

private:
    int killAfter_ = 0, calls_ = 0;
    QString open_;
    QStringList sold_;
};

// The station's till on an Epson printer.
struct EpsonTill {
    EpsonWithPaper printer;
    EpsonTill(const QString& root, int killAfter = 0) : printer(root, killAfter) {
        fiscalDevice().Modello = "EPSON-T90";
        setEpsonControl(&printer);
    }
};

// The operator answers the question about a receipt left unbooked by the number it names: out
// when the roll holds a receipt of that number.
void answerByTheRoll(ModalScript& script, const QString& root, QStringList* asked = nullptr) {
    for (int i = 0; i < 3; ++i)
        script.expect("FrmNewMsgBox").optional().then([root, asked](Form& f) {
            const QString text = static_cast<FrmNewMsgBox&>(f).LblTitolo->text();
            const QRegularExpressionMatch m = QRegularExpression("N\\. (\\d+) ").match(text);
            const int named = m.hasMatch() ? m.captured(1).toInt() : -1;
            bool out = false;
            for (const auto& [number, sold] : EpsonWithPaper::receipts(root)) out = out || number == named;
            if (asked) *asked << text;
            static_cast<QPushButton*>(ModalScript::find(f, out ? "CmdOk" : "cmdAnnulla"))->click();
        });
}

// Where a station is stopped: "s<n>" at close stage n, "c<n>" right after the printer's call n,
// "-" nowhere.
void stopAt(const QString& at) {
    closeStageHook = {};
    if (at.startsWith('s')) {
        const int stage = at.mid(1).toInt();
        closeStageHook = [stage](CloseStage s) {
            if (static_cast<int>(s) == stage) std::raise(SIGKILL);
        };
    }
}

// A station on an Epson printer that sells `quantity` bottles and may be stopped on the way; at
// its start it settles what an earlier run left, answering by the roll.
ORDALIS_TEST_CHILD(epsonSaleAndDie) {
    CloseSite site(args.value(0));
    const QString at = args.value(1);
    EpsonTill epson(args.value(0), at.startsWith('c') ? at.mid(1).toInt() : 0);
    stopAt(at);
    ModalScript script;
    answerByTheRoll(script, args.value(0));
    const QString q = args.value(2);
    site.sell({row(q, "Acqua", "2,00", "7", QString::number(2 * q.toInt()) + ",00", "1", "BC7")});
    site.till().closeSale();
    return 0;
}

// The days of the takings summary's figures kept in the file, from kFirstKeptDay to the day the
// station sells on (its clock), each with its kept line count.
const QDate kFirstKeptDay(2026, 1, 13);
std::map<QDate, qint64> keptTakingsDays(const QDate& today) {
    std::map<QDate, qint64> kept;
    for (QSqlQuery q = DbPuntoCassa.query("SELECT Giorno, Righe FROM IncassiGiorno WHERE Giorno >= ? AND Giorno <= ?",
                                          {kFirstKeptDay.toString(Qt::ISODate), today.toString(Qt::ISODate)});
         q.next();)
        kept[QDate::fromString(q.value(0).toString(), Qt::ISODate)] = q.value(1).toLongLong();
    return kept;
}

// The takings summary searched from kFirstKeptDay to the station's day on the next morning, which
// keeps every one of those days; their kept line counts.
std::map<QDate, qint64> keepTheTakingsDays(platform::ManualClock& clock) {
    const QDateTime now = clock.now();
    clock.set(QDateTime(now.date().addDays(1), QTime(9, 0)));
    RiepilogoIncassi& w = form<RiepilogoIncassi>();
    w.Load();
    w.MaskDal->setDate(kFirstKeptDay);
    w.MaskAl->setDate(now.date());
    w.CmdCerca_Click();
    w.Unload();
    clock.set(now);
    const std::map<QDate, qint64> kept = keptTakingsDays(now.date());
    EXPECT_EQ(int(kept.size()), kFirstKeptDay.daysTo(now.date()) + 1) << "every day searched is kept";
    return kept;
}

// What the kill campaign went through: the stations stopped, the checks of the kept days after a
// restart, and how the sale's day came out of them.
struct KeptDaysTally {
    int kills = 0, checks = 0, voided = 0, keptWhole = 0;
};
KeptDaysTally& keptDaysTally() {
    static KeptDaysTally t;
    return t;
}

// After a station was stopped anywhere in a sale of the day and started again: every kept day is
// what a fresh walk of its lines gives, the days the sale did not write are still kept, and the
// sale's day was voided with the lines it wrote or left kept with none written.
void expectKeptDaysAfterAKill(const std::map<QDate, qint64>& before, const QDate& today) {
    QStringList differing;
    for (const QDate& d : keptDaysDiffering(kFirstKeptDay, today, defaultTakingsLookups())) differing << d.toString(Qt::ISODate);
    EXPECT_TRUE(differing.isEmpty()) << "kept days unlike their lines: " << differing.join(' ').toStdString();
    const std::map<QDate, qint64> after = keptTakingsDays(today);
    for (const auto& [day, lines] : before) {
        const qint64 now =
            DbPuntoCassa
                .scalar("SELECT COUNT(*) FROM MovimentiScarico WHERE DataCarico >= ? AND DataCarico < ?",
                        {day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate)})
                .toLongLong();
        const bool stillKept = after.count(day) == 1;
        EXPECT_EQ(stillKept, now == lines) << day.toString(Qt::ISODate).toStdString() << ": " << lines << " lines kept, " << now << " now";
        if (stillKept) EXPECT_EQ(after.at(day), lines) << day.toString(Qt::ISODate).toStdString();
        if (day != today) EXPECT_TRUE(stillKept) << day.toString(Qt::ISODate).toStdString() << " was written by a sale of another day";
        else ++(stillKept ? keptDaysTally().keptWhole : keptDaysTally().voided);
    }
    ++keptDaysTally().checks;
}

// A station killed at `first` while it closes a sale, started again and killed at `second` while
// it closes the next, then started once more for a third sale: every receipt on the roll is
// booked once under the number it carries, nothing is booked that the roll does not carry, no
// sale is on the roll twice, and the counter is the roll's last number. The sales of the two days
// before and of the morning are kept by a takings search before each stop, and the kept days
// checked after each restart.
void killedTwiceOnAnEpson(const QString& first, const QString& second) {
    SCOPED_TRACE((first + " then " + second).toStdString());
    CloseSite site;
    const QString root = site.root();
    const QDateTime now = site.clock().now();
    {
        EpsonTill epson(root);
        for (const auto& [day, quantity] : {std::pair{-2, "4"}, std::pair{-1, "5"}, std::pair{0, "6"}}) {
            site.clock().set(now.addDays(day).addSecs(-3600));
            site.sell({row(quantity, "Acqua", "2,00", "7", QString::number(2 * QString(quantity).toInt()) + ",00", "1", "BC7")});
            ASSERT_TRUE(site.till().closeSale().printed);
        }
        site.clock().set(now);
        site.till().Unload();
    }
    std::map<QDate, qint64> kept = keepTheTakingsDays(site.clock());
    closeDatabaseSet();
    for (const auto& [at, quantity] : {std::pair{first, "1"}, std::pair{second, "2"}}) {
        std::unique_ptr<QProcess> child(startTestChild("epsonSaleAndDie", {root, at, quantity}));
        ASSERT_TRUE(child->waitForFinished(60000));
        if (child->exitStatus() == QProcess::CrashExit) ++keptDaysTally().kills;
        site.openDatabases();
        expectKeptDaysAfterAKill(kept, now.date());
        kept = keepTheTakingsDays(site.clock());
        closeDatabaseSet();
    }
    site.openDatabases();
    EpsonTill epson(root);
    ModalScript script;
    QStringList asked;
    answerByTheRoll(script, root, &asked);
    site.sell({row("3", "Acqua", "2,00", "7", "6,00", "1", "BC7")});
    ASSERT_TRUE(site.till().closeSale().printed);
    closeStageHook = {};
    expectKeptDaysAfterAKill(kept, now.date());

    const QList<std::pair<int, QString>> roll = EpsonWithPaper::receipts(root);
    QStringList sales, booked;
    for (const auto& [number, sold] : roll) {
        sales << sold;
        booked << QString::number(number) + ";" + sold;
    }
    QStringList books;
    for (QSqlQuery q = DbContabilitaCassa.query("SELECT s.NroScontrino, (SELECT GROUP_CONCAT(m.Qta) FROM Movimenti m WHERE m.NroScontrino = "
                                                "s.NroScontrino) FROM Scontrini s ORDER BY s.rowid");
         q.next();)
        books << q.value(0).toString() + ";" + QString::number(q.value(1).toDouble());
    EXPECT_EQ(books, booked) << "asked: " << asked.join(" | ").toStdString();
    EXPECT_EQ(QSet<QString>(sales.begin(), sales.end()).size(), sales.size()) << "a sale on the roll twice: " << sales.join(" ").toStdString();
    EXPECT_TRUE(sales.contains("3"));
    ASSERT_FALSE(roll.isEmpty());
    EXPECT_EQ(site.scalar(DbContabilitaCassa, "SELECT scontrini FROM contatori"), roll.last().first);
    EXPECT_EQ(site.count(DbPuntoCassa, "PendingSales"), 0);
}

// A till on a printer that numbers its receipts: the booked number is the one on the paper
// through a kill at every stage of the close, and through two kills one after the other.
TEST(SaleClose, ATillOnAnEpsonBooksTheNumbersOnThePaperThroughKills) {
    for (const char* at : {"s0", "s1", "s2", "s3", "s4"}) killedTwiceOnAnEpson(at, "-");
    for (const auto& [first, second] : {std::pair{"s0", "s2"}, std::pair{"s2", "s2"}}) killedTwiceOnAnEpson(first, second);
}

// Every pair of stops (each close stage and each printer call, first and again in the restart):
// `make till-kill-campaign`.
TEST(SaleClose, EpsonKillCampaign) {
    if (qEnvironmentVariableIsEmpty("TILL_KILLS")) GTEST_SKIP() << "set TILL_KILLS (make till-kill-campaign)";
    QStringList points{"-"};
    for (int s = 0; s <= 4; ++s) points << "s" + QString::number(s);
    for (int c = 1; c <= 8; ++c) points << "c" + QString::number(c);
    for (const QString& first : points)
        for (const QString& second : points) killedTwiceOnAnEpson(first, second);
    const KeptDaysTally& t = keptDaysTally();
    std::fprintf(stderr, "till kill campaign: %lld pairs of stops, %d stations killed, kept days checked %d times (the sale's day voided %d, kept %d)\n",
                 static_cast<long long>(points.size() * points.size()), t.kills, t.checks, t.voided, t.keptWhole);
}

// An operator's receipt parked and brought back, then closed by a station killed at the given
// stage; the till's own receipt waits parked meanwhile.
ORDALIS_TEST_CHILD(closeParkedSaleAndDie) {
    CloseSite site(args.value(0));
    site.device.journal = args.value(1);
    const int stage = args.value(2).toInt();
    PrincipaleCassa& till = site.till();
    site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
    till.TastoConto_Click(1);  // Op.2: the till's receipt is parked
    site.sell({kKilledSaleRow});
    till.TastoConto_Click(0);  // Op.1: Op.2's receipt is parked
    till.TastoConto_Click(1);  // Op.2's receipt is back on the till, its rows still stored
    closeStageHook = [stage](CloseStage s) {
        if (static_cast<int>(s) == stage) std::raise(SIGKILL);
    };
    till.closeSale();
    return 0;
}

TEST(SaleClose, AParkedReceiptLeavesItsSlotWithItsBookingAndNoOtherSlotIsTouched) {
    for (CloseStage stage : {CloseStage::Printed, CloseStage::Committed}) {
        SCOPED_TRACE(static_cast<int>(stage));
        CloseSite site;
        const QString journal = site.path("device.txt");
        closeDatabaseSet();
        std::unique_ptr<QProcess> child(
            startTestChild("closeParkedSaleAndDie", {site.root(), journal, QString::number(static_cast<int>(stage))}));
        ASSERT_TRUE(child->waitForFinished(60000));
        site.openDatabases();
        const auto parked = [&](int owner) {
            return site.scalar(DbStoricoCassa, "SELECT COUNT(*) FROM ScontriniAperti WHERE IdOperatore = ?", {owner});
        };
        EXPECT_EQ(parked(6), 1);
        // Booked: Op.2's key has nothing left to sell again.
        if (stage == CloseStage::Committed) EXPECT_EQ(parked(2), 0);
        site.device.journal = journal;
        site.till();
        // A sale on the till before its own parked receipt is brought back leaves that receipt
        // waiting; the stopped sale, said to be out, is booked once and leaves its slot.
        ModalScript script;
        if (stage == CloseStage::Printed) script.expect("FrmNewMsgBox").click("CmdOk");
        site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
        ASSERT_TRUE(site.till().closeSale().printed);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(parked(2), 0);
        EXPECT_EQ(parked(6), 1);
        EXPECT_EQ(site.scalar(DbContabilitaCassa, "SELECT COUNT(*) FROM Scontrini"), 2);
        site.till().TastoConto_Click(0);
        site.till().TastoConto_Click(5);
        EXPECT_EQ(site.till().receiptList().count(), 1);
    }
}

// A table's bill closed through the till is no slot's receipt: the till's own parked receipt stays.
TEST(SaleClose, ATableBillLeavesTheTillsParkedReceiptAlone) {
    CloseSite site;
    PrincipaleCassa& till = site.till();
    site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
    till.TastoConto_Click(0);
    till.TastoConto_Click(5);  // the till's own receipt back on the till, its rows stored
    site.sell({kKilledSaleRow});
    ASSERT_TRUE(till.closeTableSale(0).printed);
    EXPECT_EQ(site.scalar(DbStoricoCassa, "SELECT COUNT(*) FROM ScontriniAperti WHERE IdOperatore = 6"), 1);
}

// The float grows by each sale as an amount: 0,10 and then 0,20 leave exactly 0,30 (a sum in
// binary would leave 0,30000000000000004).
TEST(SaleClose, TheCashFloatGrowsByExactAmounts) {
    CloseSite site;
    site.till();
    for (const char* amount : {"0,10", "0,20"}) {
        site.sell({row("1", "Acqua", amount, "7", amount, "1", "BC7")});
        ASSERT_TRUE(site.till().closeSale().printed) << amount;
    }
    EXPECT_EQ(site.scalar(DbPuntoCassa, "SELECT TotaleFondoCassa FROM DatiProgramma"), 0.3);
}

// The sale stores its payment form as the keyword, the same text in every language, and every
// reader files it under its own form whatever the language it reads in.
TEST(SaleClose, ThePaymentFormIsStoredAsItsKeywordInEveryLanguage) {
    struct Case {
        const char* language;
        int form;
        const char *stored, *shown;
    } cases[] = {{"Italiano", 1, "Contante", "Contante"}, {"English", 1, "Contante", "Cash"}, {"English", 3, "Carta credito", "Credit card"}};
    for (const Case& c : cases) {
        CloseSite site;
        if (QString(c.language) == "English") {
            site.useEnglish({{"Contante", "Cash"}, {"Bancomat", "Debit card"}, {"Carta credito", "Credit card"}});
            parolechiavetradotte(Traduci);
        }
        site.till();
        cashDeskState().TipoPagamento = c.form;
        const QString amount = QString(c.language) == "English" ? "2.00" : "2,00";
        site.sell({row("1", "Acqua", amount, "7", amount, "1", "BC7")});
        ASSERT_TRUE(site.till().closeSale().printed) << c.language;
        const QString stored = DbPuntoCassa.scalar("SELECT Stato FROM MovimentiScarico").toString();
        EXPECT_EQ(stored.toStdString(), c.stored) << c.language;
        EXPECT_EQ(CercaNomeFormaPagamento(stored), c.form) << c.language;
        EXPECT_EQ(paymentFormOfStored(c.shown), c.form) << "a row an earlier build stored in the station's language";
        EXPECT_EQ(paymentFormText(stored).toStdString(), c.shown) << c.language;
    }
}

// A return from the till: the return window puts the article back in stock (one piece when the
// quantity is left at 0) and its line takes the amount off the receipt, which the till prints and
// books as any sale: a receipt below zero, one negative line, the cash float lowered once.
// The return after a sale: the till still shows that receipt closed, and the return is a receipt
// of its own, not a line left on the closed one with success said.
class SaleCloseReturn : public ::testing::TestWithParam<bool> {};

TEST_P(SaleCloseReturn, SubtractsOnceAndPutsTheStockBack) {
    const bool afterASale = GetParam();
    CloseSite site;
    restaurantState().CodArticoloReso = 90;
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Prezzo1) VALUES (90, 'RESO', 'RESO', 1, 0)");
    DbBar.exec("UPDATE Magazzino SET CodMateriale = '7', Descrizione = 'Acqua' WHERE BarCode = 'BC7'");
    DbPuntoCassa.exec("UPDATE DatiProgramma SET TotaleFondoCassa = 10");
    PrincipaleCassa& w = site.till();
    Currency floatBefore = Currency(10);
    if (afterASale) {
        site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
        w.CmdTot_Cassa_Click();
        ASSERT_EQ(site.count(DbContabilitaCassa, "Scontrini"), 1);
        ASSERT_TRUE(receiptClosed(w.Scontrino->model())) << "the till shows the sale closed";
        floatBefore += Currency(2);
    }
    ModalScript script;
    script.expect("FrmReso").then([&](Form& f) {
        auto& r = static_cast<FrmReso&>(f);
        QTest::keyClicks(r.TxtResoCodBarre, "BC7");
        QTest::keyClick(r.TxtResoCodBarre, Qt::Key_Return);
        r.TxtQtaReso->setText("1");
        r.TxtImportoReso->setText("1,50");
        r.cmdConferma_Click();
    });
    script.expect("frmInfo");                      // the stock put back
    script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione Eseguita correttamente
    w.CmdReso_Click();
    EXPECT_EQ(script.pending(), 0);
    const QString last = "(SELECT MAX(rowid) FROM Scontrini)";
    EXPECT_EQ(site.count(DbContabilitaCassa, "Scontrini"), afterASale ? 2 : 1) << "the return has a receipt of its own";
    EXPECT_EQ(site.scalar(DbContabilitaCassa, "SELECT Totale FROM Scontrini WHERE rowid = " + last), -1.5)
        << "the receipt pays the money back";
    EXPECT_EQ(site.count(DbContabilitaCassa, "Movimenti"), afterASale ? 2 : 1) << "the return's line is the receipt's, booked once";
    EXPECT_EQ(site.scalar(DbContabilitaCassa, "SELECT SUM(Valore) FROM Movimenti WHERE NroScontrino = (SELECT NroScontrino FROM "
                                              "Scontrini WHERE rowid = " + last + ")"),
              -1.5);
    EXPECT_EQ(site.count(DbContabilitaCassa, "Movimenti WHERE NroScontrino = 0"), 0) << "no line outside a receipt";
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma")), floatBefore - Currency::fromText("1.5"));
    EXPECT_EQ(site.scalar(DbPuntoCassa, "SELECT PrezzoVendita FROM MovimentiScarico ORDER BY rowid DESC LIMIT 1"), -1.5);
    EXPECT_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC7'"), afterASale ? 10 : 11);
    EXPECT_EQ(w.lblTotalePagare->text().trimmed().toStdString(), "-1,50") << "the till shows the refund";
}

INSTANTIATE_TEST_SUITE_P(SaleClose, SaleCloseReturn, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterASaleClosed" : "OnAnEmptyTill"; });

// The stock movements of a sale: every sold row before the subtotal's separator and the discount
// after it, each as its own kind of line; only the rows before the separator leave stock.
TEST(SaleClose, StockMovementsOfEachKindOfRow) {
    CloseSite site;
    PrincipaleCassa& w = site.till();
    site.product(9, "BC9", "Pane", 4, 1.0, "PZ");
    DbBar.exec("DELETE FROM Magazzino WHERE BarCode = 'BC9'");  // sold, but no stock item
    site.product(10, "", "Sfuso", 0, 0, "PZ", false);
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto) VALUES (10, '', 'Sfuso', 1)");
    w.TxtIdMagazzino->setText("3");
    w.NoteVendita = "tavolo fuori";
    cashDeskState().ParolaSconto = "Sconto";
    site.sell({row("10", "Acqua", "2,00", "7", "20,00", "1", "BC7"),      // the whole stock of 10
               row("3", "Pane", "1,00", "9", "3,00", "1", "BC9"),         // no stock item: 1 Pz
               row("x", "Formaggio", "20,00", "8", "20,00", "1", "BC8"),  // no figure: 0
               row("1", "Sfuso", "1,50", "10", "1,50"),                   // no barcode: amount taken off
               row("2", "Reparto 1", "2,50", "999", "5,00"),              // no such product
               RigaScontrino(), row("", "Sconto", "", "0", "1,00"), row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // the stock item of "Pane" is missing
        ASSERT_TRUE(w.closeSale().printed);
        EXPECT_EQ(script.pending(), 0);
    }
    QSqlQuery q = DbPuntoCassa.query(
        "SELECT Causale, CodBarre, Quantità, um, Giacenza, PrezzoAcquisto, PrezzoVendita, CodFornitore, IdMagazzino, NumOrdineFornitore, "
        "NumOrdineCliente, NumColli, TipoImballaggio, NumLotto, Note, IdOrdine, TipoDocumento, DataCarico, DataScadenza, DataDocumento "
        "FROM MovimentiScarico ORDER BY rowid");
    const struct {
        const char *causale, *barcode;
        double qty;
        const char* unit;
        double stock, cost, selling;
    } expected[] = {{"Scontrino", "BC7", 10, "PZ", 10, 2, 20},      {"Scontrino", "BC9", 1, "Pz", 4, 1, 3},
                    {"Scontrino", "BC8", 0, "KG", 5, 20, 20},       {"Scontrino", "", 1, "Pz", 0, 0, -1.5},
                    {"Battuta Diretta", "00000000", 2, "Pz", 0, 0, 5}, {"Scontrino", "", 0, "Pz", 0, 0, -1}};
    for (const auto& e : expected) {
        ASSERT_TRUE(q.next()) << e.causale << " " << e.barcode;
        SCOPED_TRACE(e.barcode);
        EXPECT_EQ(q.value(0).toString(), e.causale);
        EXPECT_EQ(q.value(1).toString(), e.barcode);
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), e.qty);
        EXPECT_EQ(q.value(3).toString(), e.unit);
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), e.stock);
        EXPECT_DOUBLE_EQ(q.value(5).toDouble(), e.cost);
        EXPECT_DOUBLE_EQ(q.value(6).toDouble(), e.selling);
        EXPECT_EQ(q.value(7).toInt(), 0);
        EXPECT_EQ(q.value(8).toInt(), 3);
        EXPECT_EQ(q.value(9).toInt() + q.value(10).toInt() + q.value(15).toInt(), 0);
        EXPECT_EQ(q.value(11).toInt(), 1);
        EXPECT_EQ(q.value(12).toString(), "");
        EXPECT_EQ(q.value(13).toString(), "-");
        EXPECT_EQ(q.value(14).toString(), "tavolo fuori");
        EXPECT_EQ(q.value(16).toString(), "Scontrino");
        for (int d : {17, 18, 19}) EXPECT_EQ(platform::dateTimeValue(q.value(d)).date(), platform::now().date());
    }
    EXPECT_FALSE(q.next()) << "the separator and the row after it have no movement";
    EXPECT_DOUBLE_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC7'"), 0) << "the row after the subtotal is not unloaded";
    EXPECT_DOUBLE_EQ(site.scalar(DbBar, "SELECT Costo FROM Magazzino WHERE BarCode = 'BC7'"), 0) << "the whole stock sold: no cost left";
    EXPECT_DOUBLE_EQ(site.scalar(DbBar, "SELECT Costo FROM Prodotti WHERE BarCodeField = 'BC7'"), 0);
    EXPECT_DOUBLE_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC8'"), 5) << "no figure, no stock moved";

    // An empty receipt list writes nothing.
    const int before = site.count(DbPuntoCassa, "MovimentiScarico");
    site.sell({});
    w.RegistraUscite(0);
    w.DecurtazioneMagazzinoCassa();
    EXPECT_EQ(site.count(DbPuntoCassa, "MovimentiScarico"), before);
}

// The till's pre-bill rows are its receipt list's, also when the till is not loaded yet.
TEST(SaleClose, PreBillOfATillNotLoadedLoadsItsList) {
    CloseSite site;
    ASSERT_FALSE(isFormLoaded("PrincipaleCassa"));
    billPrintArray().set(1, "Vecchia riga", 1, platform::Currency());
    PreparaVettorePerStampaInvioAutoPreconto("PRINCIPALECASSA");
    EXPECT_TRUE(isFormLoaded("PrincipaleCassa"));
    EXPECT_EQ(billPrintArray().lineCount(), 0);
    EXPECT_FALSE(site.errorLog().contains("PreparaVettorePerStampaInvioAutoPreconto"));
}

// A sale to a name no customer has: the customer is made as every customer named on the spot, with
// its identity row and its guest row, and the card is its; the next sale to the name finds it. The card of a sale keeps its notes as an empty text when
// none are typed, and a customer's discount card keeps them empty too.
TEST(SaleClose, ASaleToANewNameMakesTheCustomerOnce) {
    CloseSite site;
    for (int sale = 1; sale <= 2; ++sale) {
        SCOPED_TRACE(sale);
        site.till().CmbClienti->setEditText("Nuovo Cliente");
        site.till().TxtNoteScheda->clear();
        site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
        ASSERT_TRUE(site.till().closeSale().printed);
        EXPECT_EQ(site.count(DbPuntoCassa, "Clienti WHERE Ragione_Sociale = 'Nuovo Cliente'"), 1);
        const qint32 code = DbPuntoCassa.scalar("SELECT codice FROM Clienti WHERE Ragione_Sociale = 'Nuovo Cliente'").toInt();
        EXPECT_EQ(site.count(DbStoricoCassa, QString("IdentificazioneCliente WHERE CodiceCliente = %1 AND Cognome = ''").arg(code)), 1);
        EXPECT_EQ(site.count(dbPrenotazioni, QString("ElencoContatti WHERE IDContatto = %1 AND PRENOTAZIONE = 1 AND Cognome = '-' "
                                                     "AND OraArrivo IS NOT NULL").arg(code)), 1);
        const int at = CercaCodClienteRam(code);
        ASSERT_GT(at, 0);
        EXPECT_EQ(ClientiRam()[at].Ragione_Sociale, "Nuovo Cliente");
        EXPECT_EQ(site.count(DbStoricoCassa, QString("SchedaCliente WHERE CodCliente = %1").arg(code)), sale);
        EXPECT_EQ(site.count(dbPrenotazioni, QString("MovimentiClienteHotel WHERE CodCliente = %1").arg(code)), sale) << "charged to the customer";
    }
    EXPECT_EQ(site.count(DbStoricoCassa, "SchedaCliente WHERE NoteScheda IS NULL"), 0);
    EXPECT_EQ(site.count(DbStoricoCassa, "SchedaCliente WHERE NoteScheda = ''"), 2);
}

// The discounted lines, the card and the fidelity state of a customer's sale, by the customer:
// the all-customers code keeps the discounted lines alone; a customer without a fidelity row gets
// the card and its movements only; a card type the discounts do not know earns no points but
// still counts the amount, the discount and the day. A line sold above its list price lowers the
// line discount; the lines after the separator get no movement.
TEST(SaleClose, CustomerDiscountsByKindOfCustomer) {
    struct Case {
        const char* what;
        qint32 customer;
        bool fidelityRow;
        int cards, movements;
    };
    for (const Case& c : {Case{"all customers", 99999, false, 0, 0}, Case{"no fidelity row", 41, false, 1, 2},
                          Case{"unknown card type", 41, true, 1, 2}}) {
        SCOPED_TRACE(c.what);
        CloseSite site;
        site.till();
        if (c.fidelityRow)
            DbPuntoCassa.exec("INSERT INTO ScontoClienti (CodiceCliente, TipoCarta, ImportoSpeso, PuntiAccumulati, ScontoAccumulato) "
                              "VALUES (41, 'Sconosciuta', 5, 7, 1)");
        cashDeskState().CodiceClienteAttivo = c.customer;
        RigaScontrino dearer = row("2", "Acqua", "4,00", "7", "8,00", "1", "BC7");
        dearer[receipt::Sconto] = "10%";
        dearer[receipt::IdOfferta] = "3";
        site.sell({withFigures(std::move(dearer)), row("1", "Acqua", "3,00", "7", "3,00", "1", "BC7"), RigaScontrino(),
                   row("", "Sconto", "", "0", "0,50")});
        cashDeskState().ParolaSconto = "Sconto";
        site.till().CalcoloIndAVideo();
        site.till().TxtNumDocumento->setText("D-9");
        ASSERT_EQ(site.till().lblTotalePagare->text(), "10,50");
        ASSERT_TRUE(site.till().closeSale().printed);

        QSqlQuery spv = DbPuntoCassa.query("SELECT BarCode, Quantità, NumDocumento, Costo, Vendita, Scontato, ScontoDaReparto, IdOfferta, "
                                           "Ora FROM ScontiProdottiVenduti");
        ASSERT_TRUE(spv.next());
        EXPECT_EQ(spv.value(0).toString(), "BC7");
        EXPECT_DOUBLE_EQ(spv.value(1).toDouble(), 2);
        EXPECT_EQ(spv.value(2).toString(), "D-9");
        EXPECT_DOUBLE_EQ(spv.value(3).toDouble(), 2);
        EXPECT_DOUBLE_EQ(spv.value(4).toDouble(), 8);
        EXPECT_DOUBLE_EQ(spv.value(5).toDouble(), 10);
        EXPECT_DOUBLE_EQ(spv.value(6).toDouble(), 0);
        EXPECT_EQ(spv.value(7).toInt(), 3);
        EXPECT_FALSE(spv.value(8).toString().isEmpty());
        EXPECT_FALSE(spv.next());

        EXPECT_EQ(site.count(DbStoricoCassa, QString("SchedaCliente WHERE CodCliente = %1").arg(c.customer)), c.cards);
        EXPECT_EQ(site.count(DbStoricoCassa, QString("MovimentiCliente WHERE CodCliente = %1").arg(c.customer)), c.movements);
        if (c.cards == 0) continue;
        // 2 x 3,00 - 8,00 taken off the lines, 0,50 off the receipt
        EXPECT_DOUBLE_EQ(site.scalar(DbStoricoCassa, "SELECT Sconto FROM SchedaCliente WHERE CodCliente = 41"), -1.5);
        EXPECT_DOUBLE_EQ(site.scalar(DbStoricoCassa, "SELECT Saldo FROM SchedaCliente WHERE CodCliente = 41"), 10.5);
        QSqlQuery m = DbStoricoCassa.query("SELECT m.CodArticolo, m.CodReparto, m.Valore, m.Qta, m.NroScontrino, m.Matricola FROM "
                                           "MovimentiCliente m JOIN SchedaCliente s ON s.codice = m.CodScheda WHERE m.CodCliente = 41 "
                                           "ORDER BY m.IdMovimento");
        for (auto [value, qty] : {std::pair{4.0, 2.0}, {3.0, 1.0}}) {
            ASSERT_TRUE(m.next());
            EXPECT_EQ(m.value(0).toInt(), 7);
            EXPECT_EQ(m.value(1).toInt(), 1);
            EXPECT_DOUBLE_EQ(m.value(2).toDouble(), value);
            EXPECT_DOUBLE_EQ(m.value(3).toDouble(), qty);
            EXPECT_EQ(m.value(4).toInt(), 1);
            EXPECT_EQ(m.value(5).toString(), "");
            EXPECT_FALSE(m.value(5).isNull());
        }
        if (!c.fidelityRow) {
            EXPECT_EQ(site.count(DbPuntoCassa, "ScontoClienti"), 0);
            continue;
        }
        QSqlQuery f = DbPuntoCassa.query("SELECT ImportoSpeso, PuntiAccumulati, ScontoAccumulato, substr(DataUltimoAcquisto, 1, 10) "
                                         "FROM ScontoClienti");
        ASSERT_TRUE(f.next());
        EXPECT_DOUBLE_EQ(f.value(0).toDouble(), 15.5);
        EXPECT_DOUBLE_EQ(f.value(1).toDouble(), 7);
        EXPECT_DOUBLE_EQ(f.value(2).toDouble(), -0.5);
        EXPECT_EQ(f.value(3).toString(), platform::now().date().toString(Qt::ISODate));
    }
}

// A discounted line of a product the in-memory table does not hold is kept with a blank product
// (no barcode, codes, cost): never with the product the last sort of the table left in its
// working slot.
TEST(SaleClose, ADiscountedLineOfAnUnknownProductKeepsABlankProduct) {
    CloseSite site;
    site.till();
    site.product(9, "BC9", "Birra", 10, 4.0, "PZ");
    OrdinaProdRAM();  // Birra before Formaggio: the sort uses its working slot
    cashDeskState().CodiceClienteAttivo = 41;
    RigaScontrino unknown = row("1", "Vino", "5,00", "55", "5,00", "1", "BC55");
    unknown[receipt::Sconto] = "10%";
    site.sell({withFigures(std::move(unknown))});
    ASSERT_TRUE(site.till().closeSale().printed);
    QSqlQuery spv = DbPuntoCassa.query("SELECT BarCode, Costo FROM ScontiProdottiVenduti");
    ASSERT_TRUE(spv.next());
    EXPECT_EQ(spv.value(0).toString(), "");
    EXPECT_FALSE(spv.value(0).isNull());
    EXPECT_DOUBLE_EQ(spv.value(1).toDouble(), 0);
    QSqlQuery m = DbStoricoCassa.query("SELECT CodArticolo, CodReparto FROM MovimentiCliente WHERE CodCliente = 41");
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toInt(), 0);
    EXPECT_EQ(m.value(1).toInt(), 0);
    // 1 x 0,00 (no list price) - 5,00
    EXPECT_DOUBLE_EQ(site.scalar(DbStoricoCassa, "SELECT Sconto FROM SchedaCliente WHERE CodCliente = 41"), -5);
}

// The job card of a sale booked alone: stored, its lines charged; when it cannot be stored the
// operator reads "Operazione non effettuata..." and nothing is charged.
TEST(SaleClose, AJobCardThatCannotBeStoredIsTold) {
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken);
        CloseSite site;
        site.sell({row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")});
        if (broken) DbStoricoCassa.exec("ALTER TABLE SchedaCliente RENAME TO SchedaClienteAltrove");
        ModalScript script;
        if (broken) script.expect("frmInfo");
        site.till().CmdRegistrascheda(0);
        EXPECT_EQ(script.pending(), 0);
        if (broken) {
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Operazione non effettuata...");
            DbStoricoCassa.exec("ALTER TABLE SchedaClienteAltrove RENAME TO SchedaCliente");
        } else {
            EXPECT_EQ(script.shown().size(), 0u);
        }
        EXPECT_EQ(site.count(DbStoricoCassa, "SchedaCliente"), broken ? 0 : 1);
        EXPECT_EQ(site.count(dbPrenotazioni, "MovimentiClienteHotel"), broken ? 0 : 1);
    }
}
