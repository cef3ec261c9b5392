#include "core/data/databaseset.h"
#include "core/settings/zoridini.h"
#include "mainwindow/ordertables.h"
#include "mastersite.h"
#include "modalscript.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "childprocess.h"
#include "core/base/stationstate.h"
#include "core/forms/formregistry.h"
#include "restaurant/orders/orderwindow.h"

#include <QLineEdit>

#include <QProcess>
#include <memory>

#include <gtest/gtest.h>

namespace {

QStringList tarvoRows(const QString& sql) {
    QStringList out;
    QSqlQuery q = DbTarvo.query(sql);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << (q.value(i).isNull() ? "<null>" : q.value(i).toString());
        out << cells.join('|');
    }
    return out;
}

struct Terminals : MasterSite {
    Terminals() {
        for (const char* t : {"101", "102", "PAL7"}) DbTarvo.exec("INSERT INTO Tarvo240Attive (codicetarvo240) VALUES (?)", {t});
    }
};

struct RecordingWriter : KitchenTicketWriter {
    std::vector<RigaPerStampa> lines;
    bool InviaStampaAutomatica(const KitchenBatch& batch) override {
        const auto l = batch.lines();
        lines.insert(lines.end(), l.begin(), l.end());
        return true;
    }
};

// Table 4 open with order 31 of customer 12: a dish with a centre, one without, a row without a
// dish code and a dish missing from the dishes.
struct Cancel : Terminals {
    RecordingWriter writer;
    Cancel() {
        kitchenServices().writer = &writer;
        dbZorid.exec("INSERT INTO TabellaTavoli (CodTavolo, NumTavolo, Label) VALUES ('4', 4, 'Tavolo 4')");
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti, codcollaboratore, CodCliente) "
                     "VALUES (31, '4', 'Veranda', 3, 'W1', '12')");
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeItaliano, CentroProduzione) VALUES ('P1', 'Lasagne', 'Cucina')");
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeItaliano, CentroProduzione) VALUES ('P2', 'Acqua', '')");
        for (const char* code : std::initializer_list<const char*>{"P1", "P2", nullptr, "PX"})
            dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, numpiattiordinati, Peso) VALUES (31, ?, 2, '300')",
                         {code ? QVariant(code) : QVariant()});
        DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, NumeroOrdine, Sala, CodCliente) VALUES ('4', 31, 'Veranda', '00012')");
        DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, NumeroOrdine, Sala, CodCliente) VALUES ('4', 32, 'Veranda', '00044')");
        DbTarvo.exec("INSERT INTO OrdineDallaTarvo (Tavolo, Sala, Cliente, Tarvo) VALUES ('4', 'Veranda', '00012', '101')");
    }
    ~Cancel() { kitchenServices().writer = nullptr; }
    QStringList state() const {
        return rows("SELECT COUNT(*) FROM TabellaOrdiniCucina") + rows("SELECT COUNT(*) FROM TabellaTavoloCamerieri") +
               rows("SELECT COUNT(*) FROM OrdiniAnnullati") + rows("SELECT COUNT(*) FROM PortateEliminate") +
               tarvoRows("SELECT COUNT(*) FROM TavoliAttivi") + tarvoRows("SELECT COUNT(*) FROM CodaComandiTR") +
               tarvoRows("SELECT COUNT(*) FROM OrdineDallaTarvo");
    }
};

}  // namespace

TEST(OrderTerminalTables, TakenAndClosedCommandsForEveryTerminal) {
    Terminals site;
    NotificaTavoloOccupato("Sala", " 7 ", "PC");
    ChiudiTavoloPalmari("7");
    EXPECT_EQ(tarvoRows("SELECT codicetarvo240, NumTavolo, NomeFile, ConfermaConto FROM CodaComandiTR ORDER BY rowid"),
              QStringList({"101| 7 |=TaOcc;PC|0", "102| 7 |=TaOcc;PC|0", "PAL7| 7 |=TaOcc;PC|0", "101|7| |1", "102|7| |1", "PAL7|7| |1"}));
    EXPECT_EQ(tarvoRows("SELECT NumeroTavolo, Sala, codicetarvo240, CodCliente, NumeroOrdine FROM TavoliAttivi"),
              QStringList({"7|Sala|PC|00000|0"}));
    EXPECT_EQ(tarvoRows("SELECT Tavolo, Sala, Tarvo, Cliente FROM OrdineDallaTarvo"), QStringList({" 7 |Sala|PC|00000"}));
    NotificaTavoloOccupato("Sala", "7", "PC");  // already open: only the commands
    EXPECT_EQ(tarvoRows("SELECT COUNT(*) FROM TavoliAttivi"), QStringList({"1"}));
    EXPECT_EQ(tarvoRows("SELECT COUNT(*) FROM OrdineDallaTarvo"), QStringList({"1"}));
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
}

// A table opened here carries the covers the order window of the station's layout begins with.
TEST(OrderTerminalTables, AnOpenedTableTakesTheCoversOfTheOrderWindow) {
    const struct {
        bool layout1024;
        QString box;
        QString covers;
    } cases[] = {{true, "4", "4"}, {true, "", "0"}, {false, "3 coperti", "3"}, {false, "due", "0"}};
    for (const auto& c : cases) {
        Terminals site;
        station().layout1024 = c.layout1024;
        OrderForm& w = c.layout1024 ? static_cast<OrderForm&>(form<frmPortateComanda>())
                                    : static_cast<OrderForm&>(form<FrmPortateComanda800x600>());
        if (!w.isLoaded()) w.Load();
        w.txtCoperti->setText(c.box);
        NotificaTavoloOccupato("Sala", "7", "PC");
        EXPECT_EQ(tarvoRows("SELECT CAST(NumeroCoperti AS TEXT) FROM TavoliAttivi"), QStringList({c.covers})) << c.box.toStdString();
    }
}

// A command row that cannot be saved for one terminal: closing goes on with the other terminals;
// announcing a taken table stops there, keeping the rows already queued, and opens nothing.
TEST(OrderTerminalTables, AFailingTerminalRow) {
    Terminals site;
    DbTarvo.exec("CREATE TRIGGER refuse102 BEFORE INSERT ON CodaComandiTR WHEN NEW.codicetarvo240 = '102' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ChiudiTavoloPalmari("7");
    EXPECT_EQ(tarvoRows("SELECT codicetarvo240 FROM CodaComandiTR ORDER BY rowid"), QStringList({"101", "PAL7"}));
    EXPECT_EQ(site.logLines().filter("ChiuditavPalmari").size(), 1) << site.logLines().join("\n").toStdString();
    DbTarvo.exec("DELETE FROM CodaComandiTR");
    NotificaTavoloOccupato("Sala", "7", "PC");
    EXPECT_EQ(tarvoRows("SELECT codicetarvo240, NomeFile FROM CodaComandiTR ORDER BY rowid"), QStringList({"101|=TaOcc;PC"}));
    EXPECT_EQ(tarvoRows("SELECT COUNT(*) FROM TavoliAttivi"), QStringList({"0"}));
    EXPECT_EQ(tarvoRows("SELECT COUNT(*) FROM OrdineDallaTarvo"), QStringList({"0"}));
    const QStringList notice = site.logLines().filter("Notifica tavoli");
    ASSERT_EQ(notice.size(), 1) << site.logLines().join("\n").toStdString();
    EXPECT_TRUE(notice[0].contains("refused")) << notice[0].toStdString();
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
}

TEST(OrderTerminalTables, CancellationRecordsDeletesAndTicketsOnlyWithSix) {
    for (qint16 answer : {6, 7}) {
        Cancel site;
        restaurantSettings().gestioneTavoloSoci = "Vero";
        EXPECT_TRUE(AnnullaOrdiniTavolo("4", answer));
        EXPECT_EQ(site.rows("SELECT Tavolo, Coperti, Comanda FROM OrdiniAnnullati"), QStringList({"Tavolo 4|3|31"}));
        EXPECT_EQ(site.rows("SELECT portata, Qta, Tavolo, Sala, Comanda, Motivo FROM PortateEliminate ORDER BY rowid"),
                  QStringList({"Lasagne|2|4|Veranda|31|Tavolo Annullato", "Acqua|2|4|Veranda|31|Tavolo Annullato",
                               "<null>|2|4|Veranda|31|Tavolo Annullato", "***|2|4|Veranda|31|Tavolo Annullato"}));
        EXPECT_EQ(site.rows("SELECT COUNT(*) FROM TabellaOrdiniCucina"), QStringList({"0"}));
        EXPECT_EQ(site.rows("SELECT COUNT(*) FROM TabellaTavoloCamerieri"), QStringList({"0"}));
        // Member 00012: only its open-table row goes; its terminal confirmed besides the close commands.
        EXPECT_EQ(tarvoRows("SELECT CodCliente FROM TavoliAttivi"), QStringList({"00044"}));
        EXPECT_EQ(tarvoRows("SELECT codicetarvo240, CodCliente FROM CodaComandiTR WHERE CodCliente IS NOT NULL"),
                  QStringList({"101|00012"}));
        EXPECT_EQ(tarvoRows("SELECT COUNT(*) FROM CodaComandiTR"), QStringList({"4"}));
        if (answer == 6) {
            ASSERT_EQ(site.writer.lines.size(), 1u);  // only the dish with a centre
            EXPECT_EQ(site.writer.lines[0].Piatto, "Lasagne");
            EXPECT_EQ(site.writer.lines[0].Stato, "ELI");
            EXPECT_EQ(site.writer.lines[0].Quantita, 2);
        } else {
            EXPECT_TRUE(site.writer.lines.empty());
        }
    }
}

// A weighed dish's kilograms reach the cancellation ticket as whole portions, rounded as the order's
// own ticket rounds them.
TEST(OrderTerminalTables, CancellationTicketRoundsAWeighedQuantity) {
    Cancel site;
    dbZorid.exec("UPDATE TabellaOrdiniCucina SET numpiattiordinati = 0.6 WHERE CodPiatto = 'P1'");
    EXPECT_TRUE(AnnullaOrdiniTavolo("4", 6));
    ASSERT_EQ(site.writer.lines.size(), 1u);
    EXPECT_EQ(site.writer.lines[0].Quantita, 1);
}

TEST(OrderTerminalTables, CancellationFailureChangesNothing) {
    Cancel site;
    const QStringList before = site.state();
    setTableCancelStageHook([] { throw AppError(5, "injected"); });
    EXPECT_FALSE(AnnullaOrdiniTavolo("4", 6));
    setTableCancelStageHook({});
    EXPECT_EQ(site.state(), before);
    EXPECT_TRUE(site.writer.lines.empty());
    EXPECT_TRUE(site.logLines().join("\n").contains("AnnullaOrdiniTavolo Errtrace:")) << site.logLines().join("\n").toStdString();
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1) << site.logLines().join("\n").toStdString();
}

TEST(OrderTerminalTables, UnknownTableOnlyClosesOnTerminals) {
    Cancel site;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Tavolo non riconosciuto
    EXPECT_FALSE(AnnullaOrdiniTavolo("9", 6));
    EXPECT_EQ(tarvoRows("SELECT NumTavolo, ConfermaConto FROM CodaComandiTR"), QStringList({"9|1", "9|1", "9|1"}));
    EXPECT_EQ(site.rows("SELECT COUNT(*) FROM TabellaOrdiniCucina"), QStringList({"4"}));
    EXPECT_EQ(script.pending(), 0);
}

ORDALIS_TEST_CHILD(notifyTables) {
    SiteFixture::Options o;
    o.withClock = false;
    SiteFixture site(o);
    station().databaseRoot = args.value(0);
    apridb();
    for (int i = 0; i < args.value(1).toInt(); ++i) NotificaTavoloOccupato("Sala", QString::number(i), "PC");
    return 0;
}

// Two stations announcing the same tables at once: each table is opened on the terminals once.
TEST(OrderTerminalTables, RacingStationsOpenATableOnce) {
    SiteFixture site(MasterSite::options());
    closeDatabaseSet();
    constexpr int kTables = 12;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < 2; ++i) procs.emplace_back(startTestChild("notifyTables", {site.root(), QString::number(kTables)}));
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(90000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    site.openDatabases();
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM TavoliAttivi").toInt(), kTables);
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(DISTINCT NumeroTavolo) FROM TavoliAttivi").toInt(), kTables);
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM OrdineDallaTarvo").toInt(), kTables);
}
