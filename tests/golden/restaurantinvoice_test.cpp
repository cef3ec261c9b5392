// The print file of a table's invoice, which the station's ticket printer or the order-terminal
// program takes: its bytes, and its name, the same on an Italian and on an English station.
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/listmodel.h"
#include "core/base/translation.h"
#include "core/settings/stationsettings.h"
#include "goldencase.h"
#include "printing/printrouter.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/bill/documentprint.h"
#include "restaurantdocument.h"
#include "sitefixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Swallows the print, so nothing leaves the process and the file in Stampe is what the case
// examines.
struct SlipPrinter : LocalTicketPrinter {
    void print(const printfile::PrintFile&) override {}
};

// One station in the given language. The site is declared first and so destroyed last, after the
// destructor body has detached the printer from the router.
struct InvoiceSite {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    SlipPrinter printer;

    explicit InvoiceSite(const QString& language) {
        site.clock().set(QDateTime(QDate(2026, 12, 17), QTime(21, 5, 0)));
        station().Lingua = language;
        // The translation goes in before the keywords are built, because they are looked up
        // through Traduci at that moment.
        if (language != QLatin1String("Italiano")) addTranslation("Fattura", "Invoice");
        parolechiavetradotte([](const QString& t) { return Traduci(t); });
        printRouterServices().parallel = &printer;
        fiscalDevice().NameHD = "PARA";
        // Fixed answers replace the lookups in other modules: table 5, for instance, is named T5.
        orderNeighbours().TrovaNomeTavolo = [](const QString& t, const QString&) { return "T" + t; };
        orderNeighbours().CercaNumFormaPagamento = [](qint16) { return QString("Contante"); };
        orderNeighbours().CercaNomeClienteRam = [](const QString&) { return 0; };
        // The number expected in the file name, Fattura12.txt.
        dbContabilita.exec("UPDATE Progressivi SET Fatture = 12");
    }
    ~InvoiceSite() {
        // The translation list is shared by the process, so Invoice would otherwise reach the next
        // site built.
        ListaTraduzioni().clear();
        resetPrintRouterServices();
        resetStationState();
    }
};

}  // namespace

TEST(GoldenFiles, RestaurantInvoice) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        // Built anew on each pass, so the second language starts with no file from the first.
        InvoiceSite s(language);
        // The draft carries the keyword in the station's language, yet the file name expected
        // below stays Fattura.
        ASSERT_TRUE(StampaRicFat(tableInvoiceDraft(parolaChiave("Fattura"))));
        EXPECT_EQ(QDir(s.site.path("Stampe")).entryList({"*.txt"}, QDir::Files), QStringList{"Fattura12.txt"});
        // The golden case holds the Italian text, so the English pass checks the name alone.
        if (QString(language) == "Italiano") expectGolden("restaurant_invoice", s.site.readFile("Stampe/Fattura12.txt"));
    }
}
