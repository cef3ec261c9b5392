#include "cashdesk/cashdeskstate.h"
#include "cashdesk/cashdeskwindow.h"
#include "cashdesk/receiptlist.h"
#include "cashdesk/saleclosing.h"
#include "cashdesk/takings.h"
#include "cashdesk/tillneighbours.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "fiscal/dispatcher.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "restaurant/kitchenbatch.h"
#include "uifixture.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A fiscal device that records the operations and refuses the one it is told to.
class RecordingDevice : public FiscalDriver {
public:
    QStringList ops;
    std::optional<FiscalOp> failOn;
    FiscalResult perform(const FiscalCall& c) override {
        ops << fiscalOpName(c.op);
        return failOn && *failOn == c.op ? FiscalResult::Failed : FiscalResult::Ok;
    }
};

RigaScontrino row(const QString& qty, const QString& desc, const QString& price, const QString& code, const QString& amount,
                  const QString& dept = "1", const QString& barcode = QString()) {
    RigaScontrino r;
    r[receipt::Qta] = qty;
    r[receipt::Descrizione] = desc;
    r[receipt::PrezzoUn] = price;
    r[receipt::CodProdotto] = code;
    r[receipt::Importo] = amount;
    r[receipt::CodReparto] = dept;
    r[receipt::Reparto] = "Rep" + dept;
    r[receipt::BarCode] = barcode;
    return r;
}

struct CloseSite : UiFixture {
    RecordingDevice device;
    QString operatorCode = "999";

    CloseSite() : UiFixture(options()) {
        parolechiavetradotte();
        fiscalDevice().Modello = "RCH";
        fiscalDevice().NameHD = "FISCALE";
        installFiscalDriver(FiscalFamily::Rch, &device);
        cashDeskState().ParolaSconto = "Sconto";
        cashDeskSettings().LimiteScontrino = "150";
        stationSettings().CassaConCodice = "Falso";
        stationSettings().UnitaRemovibile = "c:";
        tillNeighbours().setOperator = [this](const QString& c, const QString&) { operatorCode = c; };
        tillNeighbours().operatorCode = [this] { return operatorCode; };
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
        // product 7: a boxed item in stock; product 8: cheese sold by weight
        product(7, "BC7", "Acqua", 10, 2.0, "PZ");
        product(8, "BC8", "Formaggio", 5, 20.0, "KG");
    }
    ~CloseSite() {
        installFiscalDriver(FiscalFamily::Rch, nullptr);
        resetSaleServices();
        setReceiptNumbering(nullptr);
        resetTillNeighbours();
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    void product(qint32 cod, const QString& bc, const QString& desc, double qty, double cost, const QString& unit) {
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Costo, Prezzo1) VALUES (?, ?, ?, 1, ?, 3)",
                   {cod, bc, desc, cost});
        DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, Costo, UnitaMisura) VALUES (?, ?, ?, ?)", {bc, qty, cost, unit});
        RecordProdottoRam r;
        r.Cod = cod;
        r.BarCode = bc;
        r.Descrizione = desc;
        r.Quantita = qty;
        r.Costo = cost;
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
               count(DbPuntoCassa, "ScontiProdottiVenduti");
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
    };
    const std::vector<Case> cases{
        {"printed", {row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")}, false, "c:", {}, "", false, true, 1},
        {"empty receipt", {}, false, "c:", {}, "", true, false, 0},
        {"limit refused", {row("1", "Caro", "200,00", "9", "200,00")}, false, "c:", {}, "cmdAnnulla", true, false, 0},
        {"limit accepted", {row("1", "Caro", "200,00", "9", "200,00")}, false, "c:", {}, "CmdOk", false, true, 1},
        {"negative total", {row("1", "Reso", "-2,00", "-R-7", "-2,00")}, false, "c:", {}, "CmdOk", true, false, 0},
        {"journal sale", {row("1", "Acqua", "2,00", "7", "2,00", "1", "BC7")}, true, "c:", {}, "", false, false, 0},
        {"journal without unit", {row("1", "Acqua", "2,00", "7", "2,00")}, true, "", {}, "CmdOk", true, false, 0},
        {"device refuses a line", {row("1", "Acqua", "2,00", "7", "2,00")}, false, "c:", FiscalOp::ESEGUIVENDITA, "", true, false, 0},
        {"device refuses the total", {row("1", "Acqua", "2,00", "7", "2,00")}, false, "c:", FiscalOp::ChiudiScontrino, "", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseSite site;
        site.till();
        site.sell(c.rows);
        site.device.failOn = c.deviceFails;
        cashDeskState().EsitoScontrino[1] = c.journal;
        stationSettings().UnitaRemovibile = c.unit;
        ModalScript script;
        if (!c.dialog.isEmpty()) script.expect("FrmNewMsgBox").click(c.dialog);
        const SaleResult r = site.till().closeSale();
        EXPECT_EQ(!r.closed, c.notDone);
        EXPECT_EQ(r.printed, c.printed);
        EXPECT_EQ(site.count(DbContabilitaCassa, "Scontrini"), c.booked);
        if (c.deviceFails) EXPECT_EQ(site.device.ops.count(fiscalOpName(*c.deviceFails)), 1) << "nothing sent after the refusal";
    }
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

TEST(SaleClose, FiscalCommandSequences) {
    const auto plan = [](std::vector<RigaScontrino> rows, const QString& change = QString()) {
        QStringList out;
        for (const FiscalCommand& c : planFiscalReceipt(rows, {"Sconto", "20,00", change, [](const QString& d) { return "D" + d; }}).commands)
            out << c.command + "(" + QStringList{c.p1, c.p2, c.p3, c.p4}.join(",") + ")";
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
    EXPECT_EQ(plan({pct}), "Apri_Fiscale(,,,D1) Stampa_Fiscale(10% Vino,4,50,2,D1) Totale_Fiscale(9,00,,,)");
    RigaScontrino sep, disc = row("", "Sconto", "", "0", "1,00");
    EXPECT_EQ(plan({a, sep, disc}, "19,00"),
              "Apri_Fiscale(,,,D1) Stampa_Fiscale(Acqua,2,00,1,D1) Sconto_Fiscale(,1,00,,) Resto_Fiscale(,20,00,,) "
              "Totale_Fiscale(1,00,19,00,,)");
    RigaScontrino zero = pct;
    zero[receipt::Qta] = "0";
    EXPECT_TRUE(planFiscalReceipt({zero}, {"Sconto", "", "", {}}).failed);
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
    EXPECT_EQ(q.value(2).toDouble(), 2.5);
    EXPECT_EQ(q.value(3).toInt(), 3);
    EXPECT_EQ(q.value(4).toString(), saleDateText(platform::now().date()));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 123);
    EXPECT_EQ(q.value(1).toDouble(), 1) << "a quantity that is no number books 1";
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toDouble(), -1);
    EXPECT_FALSE(q.next());
    EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT TotaleFondoCassa FROM DatiProgramma"), 7.5) << "cards grow the float too";
    EXPECT_EQ(site.scalar(DbContabilitaCassa, "SELECT scontrini FROM contatori"), 1);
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
    site.sell({row("250", "Formaggio", "20,00", "8", "5,00", "1", "BC8"), row("2", "Acqua", "2,00", "7", "4,00", "1", "BC7")});
    ASSERT_TRUE(site.till().closeSale().printed);
    EXPECT_DOUBLE_EQ(site.scalar(DbPuntoCassa, "SELECT Quantità FROM MovimentiScarico WHERE CodBarre = 'BC8'"), 0.25);
    EXPECT_DOUBLE_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC8'"), 4.75);
    EXPECT_DOUBLE_EQ(site.scalar(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'BC7'"), 8);
    EXPECT_DOUBLE_EQ(ProdottiRam()[ProdottiRam().findBarcode("BC8")].Quantita, 4.75);
}

TEST(SaleClose, FidelityPoints) {
    EXPECT_EQ(fidelityPoints(25, 1, 10), 2);
    EXPECT_EQ(fidelityPoints(35, 1, 10), 4);
    EXPECT_THROW(fidelityPoints(35, 1, 0), AppError);

    CloseSite site;
    site.till();
    DbPuntoCassa.exec("INSERT INTO ScontoClienti (CodiceCliente, TipoCarta, ImportoSpeso, PuntiAccumulati) VALUES (41, 'Oro', 0, 0)");
    DbPuntoCassa.exec("INSERT INTO ScontiCarte (TipoCarta, PuntixTotale, TotalexPunti) VALUES ('Oro', 1, 10)");
    cashDeskState().CodiceClienteAttivo = 41;
    site.sell({row("1", "Acqua", "25,00", "7", "25,00", "1", "BC7")});
    site.till().lblTotalePagare->setText("25,00");
    ASSERT_TRUE(site.till().closeSale().printed);
    EXPECT_EQ(site.scalar(DbPuntoCassa, "SELECT PuntiAccumulati FROM ScontoClienti"), 2);
    EXPECT_EQ(site.scalar(DbPuntoCassa, "SELECT ImportoSpeso FROM ScontoClienti"), 25);
    EXPECT_EQ(site.count(DbStoricoCassa, "MovimentiCliente"), 1);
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
    const ReceiptRows rows{row("2", "Acqua", "3,50", "7", "7,00"), row("1", "Reparto", "38,00", "-R-1", "38,00"), sep, disc};
    EXPECT_DOUBLE_EQ(journalFactor(rows, "Sconto", 45), 1 - 5.0 / 45);
    EXPECT_DOUBLE_EQ(journalFactor(rows, "Sconto", 0), 1);
    EXPECT_DOUBLE_EQ(journalFactor({rows[0]}, "Sconto", 45), 1);

    CloseSite site;
    station().PathBackup = station().UnitaBackup + "\\Vexano\\BckP";
    const qint32 n = registerJournalSale(rows, "€. 40,00", "5,00", "Sconto", 45, false);
    EXPECT_EQ(n, 1);
    const QString file = platform::databaseFilePath(journalFile(platform::now().date()));
    ASSERT_TRUE(QFileInfo(file).isFile()) << "the year's file made from the schema";
    platform::Database h("h");
    h.open(journalFile(platform::now().date()));
    QSqlQuery q = h.query("SELECT CodArticolo, Valore, Qta FROM Movimenti WHERE NroScontrino = 1 ORDER BY rowid");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 3.5 * (1 - 5.0 / 45));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0) << "a sale by department";
    h.close();

    {  // a unit that is not there: its place is taken by a plain file
        QFile blocker(platform::localPath(station().databaseRoot + "\\nounit"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    station().PathBackup = station().databaseRoot + "\\nounit\\Vexano\\BckP";
    EXPECT_EQ(registerJournalSale(rows, "40,00", "0", "Sconto", 45, false), 2);
    QFile f(platform::localPath(station().databaseFolder() + "\\ScontriniNonRegistrati.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("NF;2;"));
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
    EXPECT_DOUBLE_EQ(t.total, 30);
    EXPECT_DOUBLE_EQ(TotaliTipiPagamento[1], 10);
    EXPECT_DOUBLE_EQ(TotaliTipiPagamento[3], 20);
}
