/*
 * Prints hotel receipts, invoices and pre-bills from a bill filled in memory, then checks the text
 * files written and the print jobs routed. Each printing test builds a fresh site, adds rows, sets
 * its options and calls StampaRicFath, which reads them all from the site and the bill. The output
 * is read back by file name and compared whole with a stored file or searched for single lines.
 * Translations and company data are shared between sites, so the test that changes them also
 * resets them.
 */
#include "core/base/keywords.h"
#include "core/base/saleline.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/settings/companydata.h"
#include "hotel/hotelprintout.h"
#include "hotelsite.h"
#include "masterdata/customers.h"
#include "modalscript.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct PrintSite : HotelSite {
    RoomBillPlaceholder bill;
    QStringList routed;
    PrintSite() {
        QDir().mkpath(platform::localPath(station().PathFattureRicevute));
        // Stands in for the printer: it records kind, printer and file name, and returning true
        // reports success. Only the bare file name is kept, so expectations do not depend on the
        // site's folder. The lambda holds this, so a PrintSite must stay where it was built.
        hotelPrintServices().route = [this](const QString& kind, QString& path, const QString& printer, const QString&) {
            routed << kind + "|" + printer + "|" + QFileInfo(platform::localPath(path)).fileName();
            return true;
        };
        // The customer goes into the database first, because CaricaClientiRAM runs once, right
        // after it.
        DbPuntoCassa.insert("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, P_IVA) VALUES ('Rossi Ada', 'Via Roma, 1', 'Bologna', '01234567890')");
        CaricaClientiRAM();
        booking(40, 12, QDate(2026, 1, 10), QDate(2026, 1, 13), true);
        guest(7, 40, "Ada Rossi", 1);
        guest(8, 40, "Bea Rossi", 0);
        bill.txtNumPrenotazione = "40";
        bill.TxtCodCliente = "0";
        bill.TxtNumRicevuta = "15";
        bill.TxtNumFattura = "12/2026";
        bill.TxtProgPreconto = "3";
        // Matches the Italian rows of the golden test: 6,00 + 1.089,50 = 1.095,50. The row-count
        // tests leave it unchanged, so their rows do not add up to it.
        bill.toPay = platform::Currency::fromText("1095.50");
    }
    void row(const QString& quantity, const QString& description, const QString& amount) {
        ListItem& it = bill.lstConto.add("15/01/2026");
        it.setSubItems(2, description);
        it.setSubItems(3, quantity);
        it.setSubItems(5, amount);
        // The row's line holds its quantity; one not a number holds none.
        bool number = false;
        const double q = quantity.toDouble(&number);
        setLineFigures(it, number ? std::optional<double>(q) : std::nullopt, std::nullopt, std::nullopt);
    }
    // A file that cannot be opened reads as empty, so a check that some text is absent would pass
    // on it unless emptiness is ruled out first.
    QByteArray file(const QString& name) const {
        QFile f(platform::localPath(station().PathFattureRicevute + "\\" + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The fallback text differs from the empty result of PrintSite::file, so a missing golden file
// cannot match a missing printout.
QByteArray golden(const QString& name) {
    QFile f(QStringLiteral(ORDALIS_SOURCE_DIR "/tests/hotel/golden/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing golden file");
}

}  // namespace

// The leading digits are padded to five and the rest follows: "15-26" gives 00015-26. Slashes,
// dots and backslashes are dropped first, so "15/24" becomes 1524 and then 01524, while "..\x" has
// no leading digits and gives 00000 plus x. Longer numbers are not cut.
TEST(HotelPrintout, FileNumberKeepsSafeCharacters) {
    EXPECT_EQ(hotelDocumentFileNumber("12"), "00012");
    EXPECT_EQ(hotelDocumentFileNumber("15-26"), "00015-26");
    EXPECT_EQ(hotelDocumentFileNumber("15/24"), "01524");
    EXPECT_EQ(hotelDocumentFileNumber("..\\x"), "00000x");
    EXPECT_EQ(hotelDocumentFileNumber("123456"), "123456");
}

TEST(HotelPrintout, ReceiptInvoiceAndPreBill) {
    struct Case {
        const char* kind;
        bool english;
        const char* file;
    } cases[] = {
        {"Ricevuta", false, "Ric00015-26_15_01_2026_12_00.txt"},
        {"Fattura", false, "Fat122026_15_01_2026_12_00.txt"},
        {"Preconto", false, "Preconto00003_15_01_2026_12_00.txt"},
        {"Ricevuta", true, "Ric00015-26_15_01_2026_12_00.txt"},
        {"Fattura", true, "Fat122026_15_01_2026_12_00.txt"},
        {"Preconto", true, "Preconto00003_15_01_2026_12_00.txt"},
    };
    for (const Case& c : cases) {
        const QString goldenName = QString("%1-%2.txt").arg(c.kind, c.english ? "en" : "it");
        SCOPED_TRACE(goldenName.toStdString());
        // A new site for each case, since both languages print to the same file name and the
        // routed list must hold one job.
        PrintSite site;
        site.setIni("StFisc.ini", "ST", "PosizioneDatiClientiSLIP-InAlto", "Vero");
        ListaTraduzioni().clear();
        if (c.english) {
            station().Lingua = "English";
            // The English station's words, as its translation list gives them.
            for (auto [it, en] : {std::pair{"Ricevuta", "Receipt"}, std::pair{"Fattura", "Invoice"}, std::pair{"Totale", "Total"},
                                  std::pair{"Sconto", "Discount"}, std::pair{"PI:", "VAT:"}, std::pair{"CF:", "TC:"}})
                addTranslation(it, en);
            // The English total of 1100 divides evenly by both rates: 1100 / 110 = 10 and 1100 /
            // 100 = 11.
            dbPrenotazioni.exec("INSERT INTO TabValute (VALUTA, Valuta1, Valore) VALUES ('Euro', 'Ksch', 110), ('Dollar', 'Ksch', 100)");
        } else {
            site.setIni("StFisc.ini", "ST", "UsoIntestazioneRicFat", "Vero");
            site.setIni("StFisc.ini", "ST", "SpaziIntestazione", "6");
            companyData().RagioneSociale = "Hotel Sole";
            companyData().Indirizzo = "Via Mare 3";
            companyData().Città = "Rimini";
            companyData().PartitaIVA = "0999";
            companyData().Telefono = "0541 1";
        }
        // Must follow the addTranslation calls, because it passes the keywords through Traduci;
        // parolaChiave below then gives the station's word for the kind.
        parolechiavetradotte([](const QString& t) { return Traduci(t); });
        // The English cases also cover a discount that is not a number.
        site.bill.txtImportoSconto = c.english ? "abc" : "5,00";
        site.row("2", "Caffè", c.english ? "6.00" : "6,00");
        site.row("x", "Camera doppia con vista sul mare e colazione", c.english ? "1,094.00" : "1.089,50");
        if (c.english) site.bill.toPay = 1100;  // Ksch
        const QString kind = QString(c.kind) == "Preconto" ? "Preconto" : parolaChiave(c.kind);
        StampaRicFath(site.bill, kind);
        const QByteArray out = site.file(c.file);
        EXPECT_EQ(out, golden(goldenName)) << out.toStdString() << site.siteErrorLog().toStdString() << site.errorLog().toStdString();
        EXPECT_EQ(site.routed, QStringList{kind + "|" + kind + "|" + c.file});
        EXPECT_EQ(site.bill.lstConto.item(2).cell(3), "1");  // a quantity in letters prints as 1
        // Rewrites the golden file after the comparison, so a run that changes it still fails and
        // the next one passes.
        if (qEnvironmentVariableIsSet("ORDALIS_WRITE_GOLDEN")) {
            QFile g(QStringLiteral(ORDALIS_SOURCE_DIR "/tests/hotel/golden/") + goldenName);
            if (g.open(QIODevice::WriteOnly)) g.write(out);
        }
        // The English cases set no company data, so details left from an Italian case would
        // otherwise remain in place for them.
        companyData() = CompanyData();
        ListaTraduzioni().clear();
    }
}

TEST(HotelPrintout, TwentyFiveRowsGoOnASecondForm) {
    PrintSite site;
    // With the default of 24 the form changes after 24 + 1 rows, so row 25 still ends the first
    // form and the second opens with its ruled line.
    for (int i = 1; i <= 25; ++i) site.row("1", QString("Riga %1").arg(i), "1,00");
    ModalScript script;
    // The answer is scripted before printing starts, because the message box comes up inside
    // StampaRicFath.
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    StampaRicFath(site.bill, parolaChiave("Ricevuta"));
    // Stops here on a wrong count, as shown()[0] below needs an entry.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "PER PROSEGUIRE - INSERIRE UN NUOVO MODULO FISCALE E PREMERE OK");
    const QByteArray first = site.file("Ric00015-26_15_01_2026_12_00.txt");
    const QByteArray second = site.file("Ric00015-26_15_01_2026_12_00Bis.txt");
    EXPECT_TRUE(first.contains("|L|NRiga 25") || first.contains("|L|N1 Riga 25"));
    EXPECT_TRUE(first.endsWith("|C Segue   \r\n|N \r\n.\r\nFine\r\n"));
    EXPECT_TRUE(second.startsWith("|C|N__________________\r\n"));
    EXPECT_EQ(site.routed.size(), 2);
    EXPECT_TRUE(site.readFile("StFisc.ini").contains("SpaziCorpoRicFatSLIP=24"));  // the default written back
}

TEST(HotelPrintout, RowsPerForm) {
    struct Case {
        const char* setting;
        int rows;
        size_t prompts;
    } cases[] = {{"24", 24, 0}, {"3", 5, 0}, {"3", 6, 1}};  // 4 or less counts as 5; the form changes after setting + 1 rows
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.setting).arg(c.rows).toStdString());
        PrintSite site;
        site.setIni("StFisc.ini", "ST", "SpaziCorpoRicFatSLIP", c.setting);
        for (int i = 1; i <= c.rows; ++i) site.row("1", "Riga", "1,00");
        ModalScript script;
        for (size_t i = 0; i < c.prompts; ++i) script.expect("FrmNewMsgBox").click("CmdRiprova");
        StampaRicFath(site.bill, "Preconto");
        EXPECT_EQ(script.shown().size(), c.prompts);
        // Each prompt starts one more form, and each form is routed as its own job.
        EXPECT_EQ(site.routed.size(), c.prompts + 1);
        // The setting stays as entered: 3 is still 3 in the file, though 5 is used.
        EXPECT_TRUE(site.readFile("StFisc.ini").contains(QString("SpaziCorpoRicFatSLIP=%1").arg(c.setting).toLatin1()));
    }
}

// The date line: the short spacing when the key is missing, none for "Falso", the long spacing for
// "Vero" in any letter case (the margin of one space before either).
TEST(HotelPrintout, TheDateLineFollowsStampaOra) {
    struct Case {
        const char* setting;  // nullptr: key missing
        // Counting the margin, the short spacing is 1 + 4 spaces and the long one 1 + 8.
        const char* line;     // nullptr: no date line
    } cases[] = {{nullptr, "|L|N     15/01/2026  12:00:00\r\n"},
                 {"Falso", nullptr},
                 {"vERO", "|L|N         15/01/2026  12:00:00\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "missing");
        PrintSite site;
        if (c.setting) site.setIni("StFisc.ini", "DatiStampa", "StampaOra", c.setting);
        site.row("1", "Riga", "1,00");
        StampaRicFath(site.bill, "Preconto");
        const QByteArray out = site.file("Preconto00003_15_01_2026_12_00.txt");
        // Without this the "Falso" case could pass on a file that was never written.
        ASSERT_FALSE(out.isEmpty());
        if (c.line) EXPECT_TRUE(out.contains(c.line)) << out.toStdString();
        else EXPECT_FALSE(out.contains("15/01/2026  12:00:00")) << out.toStdString();
        // Holds for all three settings: the first row comes straight after the ruled line.
        EXPECT_TRUE(out.contains("\r\n|C|N__________________\r\n|L|N1 Riga")) << out.toStdString();
    }
}
