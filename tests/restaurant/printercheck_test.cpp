#include "restaurant/kitchen/printercheck.h"
#include "mastersite.h"
#include "modalscript.h"

#include <gtest/gtest.h>

namespace {
void area(const QString& name, const QVariant& port) {
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, VirtualCom) VALUES (?,?)", {name, port});
}
QString check(qint16 what) { return ControlloPrinterFat(what); }
}  // namespace

TEST(PrinterCheck, PreBillAndReceiptPrinters) {
    struct Case {
        QStringList areas;  // name=port
        QString preBill, receipts;
    };
    const Case cases[] = {
        {{"Cucina=VIR:1", "Bar=VIR:2"}, "NESSUNA", "NESSUNA"},
        {{"Preconto Sala=VIR:1", "preconto=VIR:2"}, "VIR:2", "NESSUNA"},
        {{"Ricevute Banco=RAD:3", "Fatture=VIR:4"}, "NESSUNA", "RAD:3"},
        {{"FATTURE=VIR:5", "Ricevuta=VIR:6", "PRECONTO=VIR:7"}, "VIR:7", "VIR:5"},
        {{"fattureRicevute=VIR:8"}, "NESSUNA", "VIR:8"},
    };
    for (const Case& c : cases) {
        MasterSite site;
        for (const QString& a : c.areas) area(a.section('=', 0, 0), a.section('=', 1));
        EXPECT_EQ(check(1), c.preBill) << c.areas.join(",").toStdString();
        EXPECT_EQ(check(0), c.receipts) << c.areas.join(",").toStdString();
    }
}

TEST(PrinterCheck, EnglishKeywordAndFailures) {
    MasterSite site;
    site.useEnglish({{"Preconto", "Pre-bill"}});
    parolechiavetradotte(Traduci);
    area("Pre-Bill", "VIR:9");
    EXPECT_EQ(check(1), "VIR:9");
    dbZorid.exec("DELETE FROM AreeProduzione");
    area("PRECONTO", QVariant());  // no port: logged, no printer
    area("", "VIR:0");             // an unnamed area is never a printer
    EXPECT_EQ(check(1), "NESSUNA");
    EXPECT_EQ(check(0), "NESSUNA");
    ASSERT_EQ(site.logLines().size(), 1);
    EXPECT_TRUE(site.logLines()[0].endsWith("-frmPrincipale-ControlloPrinterfat-]"));
}

TEST(TakingsCloseWarning, OpenTablesWarn) {
    MasterSite site;
    EXPECT_TRUE(ControlloChiusuraContabileZorid());
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (1, 'P1')");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        EXPECT_FALSE(ControlloChiusuraContabileZorid());
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown()[0].texts.values().join("|").contains("Hai fatto i Corrispettivi"));
    }
    dbZorid.exec("DROP TABLE TabellaOrdiniCucina");  // unreadable: as if tables were open
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    EXPECT_FALSE(ControlloChiusuraContabileZorid());
    EXPECT_EQ(site.logLines().size(), 1);
}
