// Every device family gets its amounts in its own family's number form, written from the amount
// read once: each table below is the form that family's device program takes.
#include "fiscal/amounts.h"
#include "fiscal/devicehost.h"
#include "fiscal/dispatcher.h"
#include "fiscal/epson.h"
#include "fiscal/serialfamilies.h"
#include "core/base/stationstate.h"
#include "core/settings/siteregion.h"
#include "fiscalsite.h"
#include "serialdoubles.h"
#include "simcontrol.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using platform::Currency;

namespace {

// A site for one device model with a simulated till and a recording serial line. Tests create it
// as a local object instead of using it as a gtest fixture, so each amount can start with a new
// site and a receipt file of its own.
struct AmountSite : FiscalSite {
    explicit AmountSite(const QString& model) : FiscalSite(model) {
        setCashDeskFiscalView(&till);
        setCashDeskSerialLine(&line);
        // Only department 1 exists, with a rate of 10. That 10 comes back at the end of the
        // Micrelec sale line and in the VAT values of the Olivetti test. Any other code gets no
        // department.
        setFiscalDepartmentLookup([](qint16 code) -> std::optional<FiscalDepartment> {
            if (code == 1) return FiscalDepartment{1, 10};
            return std::nullopt;
        });
        // Waiting on the test clock processes Qt events, so queued work can go on during a wait. A
        // test that sets its own onWait replaces this handler.
        clock().onWait = [](int) { QCoreApplication::processEvents(); };
    }
    // The registered pointers lead to members of this object. They are cleared in the destructor
    // body, which runs before the members are destroyed.
    ~AmountSite() {
        setCashDeskFiscalView(nullptr);
        setCashDeskSerialLine(nullptr);
        setFiscalDepartmentLookup({});
    }
    // A receipt with one line at the amount, the amount as discount and as tendered (left open).
    void receipt(const QString& amount) {
        // The till's fields are set before the first command because some families read the
        // tendered amount from the till at the close and not from the command. The receipt is left
        // open, so a test that needs the closing record sends Chiudi_Fiscale itself.
        till.tenderedCaption = amount;
        till.total = amount;
        ComandoSuRegistratoreCassa("Apri_Fiscale");
        ComandoSuRegistratoreCassa("Stampa_Fiscale", "X", amount, "1", "1");
        ComandoSuRegistratoreCassa("Sconto_Fiscale", "", amount);
        ComandoSuRegistratoreCassa("Resto_Fiscale", "", amount);
    }
    // Empty parts are dropped, so the line end after the last record does not add a blank entry to
    // the comparison.
    QStringList lines(const QString& file) const {
        return QString::fromLatin1(workingBytes(file)).split("\r\n", Qt::SkipEmptyParts);
    }
    FakeTillView till;
    RecordingLine line;
};

// The four amounts of every table: shown in Italian, as the till passes them.
const char* const kShown[] = {"0,01", "9,99", "1.234,50", "12.345,00"};
// The shown form without grouping, a point for the decimal mark.
const char* const kPoint[] = {"0.01", "9.99", "1234.50", "12345.00"};
// The shown form with every "," made a ".".
const char* const kPointed[] = {"0.01", "9.99", "1.234.50", "12.345.00"};
// The shown form with every "," and "." removed: the leading 0 stays.
const char* const kDigits[] = {"001", "999", "123450", "1234500"};
// The amount times 100, shortest text.
const char* const kCents[] = {"1", "999", "123450", "1234500"};

// Runs the receipt for each amount and compares the receipt file with the lines made for it.
void expectReceipts(const QString& model, const QString& file,
                    const std::function<QStringList(int)>& expected,
                    const std::function<void(AmountSite&)>& setUp = {}) {
    // The index picks the same amount from every table above, so the tables must keep their order
    // and a length of four.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kShown[i]);
        AmountSite site(model);
        // The preparation runs on the finished site and before the first command, which suits
        // settings that must be in place when the receipt is opened.
        if (setUp) setUp(site);
        site.receipt(kShown[i]);
        EXPECT_EQ(site.lines(file), expected(i));
        EXPECT_EQ(NumeroErrore, 0);
    }
}

}  // namespace

// The raw value counts ten-thousandths, so 1,2345 is 12345. A point followed by three digits is
// read as grouping: "12.345" is twelve thousand. In "1.5" it is the decimal mark. Outer spaces are
// ignored and an exponent is accepted. An empty text is an error, not zero, and amountWithPoint
// cuts 1,999 to 1.99 instead of rounding it.
TEST(DeviceAmounts, ReadingTheShownForms) {
    struct Case {
        const char* text;
        qint64 raw;
    } cases[] = {{"1.234,50", 12345000}, {"12.345", 123450000}, {"1.5", 15000}, {" 0,01 ", 100},
                 {"-2,5", -25000},       {"1,2345", 12345},      {"1E3", 10000000}};
    AmountSite site("");
    for (const Case& c : cases) EXPECT_EQ(readFiscalAmount(c.text).raw(), c.raw) << c.text;
    EXPECT_THROW(readFiscalAmount("abc"), AppError);
    EXPECT_THROW(readFiscalAmount(""), AppError);
    EXPECT_EQ(amountWithPoint(readFiscalAmount("1,999")), "1.99");
}

TEST(DeviceAmounts, TheFamiliesForms) {
    AmountSite site("");
    // Each row gives one amount in all the forms. Zero is a plain "0" in every one, without
    // decimals. With thousands the pointed form has two points, 1.234.50, while the point form has
    // one, 1234.50. The sign of a negative amount is kept throughout.
    struct Case {
        const char* text;
        const char* digits;    // shown, "," and "." removed
        const char* point;     // shown, no grouping, "." decimal
        const char* pointed;   // shown, "," made "."
        const char* shortest;  // shortest text, regional mark
        const char* cents;     // times 100, shortest text
    } cases[] = {
        {"0,20", "020", "0.20", "0.20", "0,2", "20"},
        {"5", "500", "5.00", "5.00", "5", "500"},
        {"1.234,5", "123450", "1234.50", "1.234.50", "1234,5", "123450"},
        {"1,255", "125", "1.25", "1.25", "1,255", "125,5"},  // the shown form cuts; times 100 keeps the fraction
        {"-2,5", "-250", "-2.50", "-2.50", "-2,5", "-250"},
        {"0", "0", "0", "0", "0", "0"},
    };
    // The site's region is settled as Italian and read again before the loop changes the language,
    // since the device forms must follow the region and not the station.
    settleSiteRegion(station().databaseRoot, "Italiano");
    rereadSiteRegion();
    // The device's forms are the site's: an English station of the Italian site writes the same.
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            // The expected text is made while the station is Italian and only then is the language
            // switched, because amountText follows the station's language. In the other order the
            // English pass would compare with an English text.
            station().Lingua = "Italiano";
            const Currency v = readFiscalAmount(c.text);
            const QString shown = amountText(v, false);
            station().Lingua = language;
            EXPECT_EQ(amountAsShown(v), shown);
            EXPECT_EQ(amountShownDigits(v), c.digits);
            EXPECT_EQ(amountShownWithPoint(v), c.point);
            EXPECT_EQ(amountShownPointed(v), c.pointed);
            EXPECT_EQ(amountShortest(v), c.shortest);
            EXPECT_EQ(amountShortest(v * 100), c.cents);
        }
        // the shown form of any amount, as an Italian station shows it
        for (const char* raw : {"1234567.891", "-1234.5", "0.004", "-0.004", "999.999", "-0.2"}) {
            // The amounts in this list probe the edges of two decimals: 999.999 is 999,99 when cut
            // but a full thousand when rounded, and 0.004 vanishes on either side of zero.
            station().Lingua = "Italiano";
            const Currency v = Currency::fromText(raw);
            const QString shown = amountText(v, false), rounded = amountDisplay(v);
            station().Lingua = language;
            EXPECT_EQ(amountAsShown(v), shown) << raw;
            EXPECT_EQ(roundedAmountAsShown(v), rounded) << raw;
        }
        struct QuantityCase {
            double value;
            const char* text;
        } quantities[] = {{0.65, "0,65"}, {2, "2"}, {0.125, "0,125"}, {1500, "1500"}, {-1.5, "-1,5"}, {0, "0"}, {0.005, "0,005"}};
        // Quantities take the comma and their shortest text: no grouping in 1500, no trailing
        // zeros in 2, and three decimals where needed, as in 0,005. A missing quantity gives an
        // empty text, while a quantity of zero gives "0".
        for (const QuantityCase& q : quantities) EXPECT_EQ(deviceQuantity(Quantity::fromDouble(q.value)), q.text);
        EXPECT_EQ(deviceQuantity(std::optional<Quantity>()), "");
        EXPECT_EQ(deviceNumber(11.42), "11,42");
        // This form rounds, 1234,565 to 1.234,57, where the shown form would cut. It also writes
        // zero in full as 0,00.
        EXPECT_EQ(centsAsShown(Currency::fromText("1234.565")), "1.234,57");
        EXPECT_EQ(centsAsShown(Currency()), "0,00");
    }
    // The language is global and the loop ends in English, so it is set back for the tests that
    // follow.
    station().Lingua = "Italiano";
}

TEST(DeviceAmounts, ItalRetail) {
    // One receipt uses two forms: sale and discount carry points only, as in 1.234.50, while the
    // last record has the plain cents, 123450H.
    expectReceipts("ITAL_RETAIL", "Scontrino.txt", [](int i) {
        return QStringList{"OPENSF", QString("PLU,X,%1,1,1").arg(kPointed[i]), QString("SCV,") + kPointed[i],
                           QString(kCents[i]) + "H"};
    });
}

TEST(DeviceAmounts, WincorNixdorf) {
    // The two forms differ only below one unit: for 0,01 the sale price is "1" and the discount
    // "001".
    expectReceipts("WINCOR-NIXDORF", "Scontrino.txt", [](int i) {
        return QStringList{QString("PLUD,C1,N1,P%1,Q1,:X;").arg(kCents[i]), "SUBT;", QString("COST,V%1;").arg(kDigits[i])};
    });
}

TEST(DeviceAmounts, Micrelec) {
    expectReceipts("MICRELEC", "scontrino.txt", [](int i) {
        return QStringList{QString("3/S/X//1/%1/1/10").arg(kPoint[i]), "U/",
                           QString("4/%1/SCONTO./SCONTO./0/0/1/").arg(kPoint[i])};
    });
    // The tendered amount of the payment record is the shortest text of the number.
    const char* const tendered[] = {"5", "12,5", "0,01"};
    // These amounts differ from the shown form, which would give 5,00 and 12,50, so they prove
    // that the payment record takes the shortest text. The record is written at the close, hence
    // the extra command.
    for (const char* t : tendered) {
        SCOPED_TRACE(t);
        AmountSite site("MICRELEC");
        site.receipt(t);
        ComandoSuRegistratoreCassa("Chiudi_Fiscale");
        EXPECT_TRUE(site.deviceBytes("scontrino.tx").endsWith(QByteArray("5/1/") + t + "//1.000000/SALDO/\r\n"))
            << site.deviceBytes("scontrino.tx").toStdString();
    }
}

TEST(DeviceAmounts, Daisy) {
    // The sale line keeps the Italian form with grouping and comma, and the last line has cents.
    // The line between them is the same for all four amounts.
    expectReceipts("DAISY", "Scontrino.txt", [](int i) {
        return QStringList{QString("S,1,______,_,__;X;%1;1;1;1;2;0;0;").arg(kShown[i]), "C,1,______;_;__;1;100;;;;",
                           QString("P,1,______;_;__;") + kCents[i]};
    });
}

TEST(DeviceAmounts, Rch) {
    // The first four entries are the same for every amount. The amounts after "$" keep their
    // leading zeros, so 0,01 is written as 001.
    expectReceipts("RCH", "Scontrino.inp", [](int i) {
        return QStringList{"1", "9600,N,8,1", "n", "=K", QString("=R1/$%1/(X)").arg(kDigits[i]), "=S",
                           QString("=V-/$") + kDigits[i]};
    });
    // The tendered amount of the close, read from the till.
    AmountSite site("RCH");
    QByteArray handed;
    // This handler plays the device: when it finds the input file and no answer yet, it keeps the
    // bytes and writes the answer "OK". Testing for the answer file keeps it from taking the same
    // input twice.
    site.clock().onWait = [&](int) {
        if (site.exists(site.device("Scontrino.inp")) && !site.exists(site.device("Scontrino.out"))) {
            handed = site.deviceBytes("Scontrino.inp");
            site.writeFile("Device/Scontrino.out", "OK");
        }
    };
    // An amount below one unit shows the leading zero in both records: 0,20 is sent as $020 for
    // the discount and again for the tendered amount.
    site.receipt("0,20");
    ComandoSuRegistratoreCassa("Chiudi_Fiscale");
    EXPECT_TRUE(handed.endsWith("=S\r\n=V-/$020\r\n=T1/$020\r\n")) << handed.toStdString();
}

TEST(DeviceAmounts, Custom) {
    // The discount is in the shown form, as in =1.234,50H4M, between a sale line and a last line
    // that are both in cents.
    expectReceipts("CUSTOM", "Scontrino.txt", [](int i) {
        return QStringList{"K", QString("\"X\"1*%1H1R").arg(kCents[i]), QString("=%1H4M").arg(kShown[i]),
                           QString(kCents[i]) + "H"};
    });
}

TEST(DeviceAmounts, Edit) {
    // This family is checked by the chunks sent over the serial line and not by a file, so
    // expectReceipts does not fit. The close must succeed first, as the expected chunks end with
    // the tendered amount. Digits are used in all three places, so 0,01 gives 001H4M.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kShown[i]);
        AmountSite site("EDIT");
        site.receipt(kShown[i]);
        ASSERT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok);
        EXPECT_EQ(site.line.chunks(),
                  (QList<QByteArray>{"K", QString("\"X\"1*%1H1R").arg(kDigits[i]).toLatin1(), "=",
                                     QByteArray(kDigits[i]) + "H4M", QByteArray(kDigits[i]) + "H1T"}));
    }
}

TEST(DeviceAmounts, Ditron) {
    expectReceipts(
        "DITRON", "Scontrino.txt",
        [](int i) {
            return QStringList{QString("VEND REP=1, PREZZO=%1, QTY=1, DES='X'").arg(kPoint[i]), "SUBST",
                               QString("Sconto val=%1,subtot").arg(kPoint[i])};
        },
        [](AmountSite& site) {
            // The order matters: the setting has to be stored and the wait handler in place before
            // INIT. The handler removes the file from the device folder, as a device that has
            // taken it would.
            site.setIni("StFisc.ini", "DriverStampa", "usaOCX", "Falso");
            site.clock().onWait = [&site](int) { QFile::remove(site.device("Scontrino.txt")); };
            ComandoSuRegistratoreCassa("INIT");  // the file channel
        });
}

TEST(DeviceAmounts, OrbeoFileModel) {
    expectReceipts("ORBEO", "Scontrino.txt", [](int i) {
        // Records have fixed widths: the amount fills ten places from the left, so 0.01 is
        // followed by six blanks, and the texts are padded to 42.
        const QString amount = QString(kPoint[i]).leftJustified(10);
        return QStringList{"0 0 0", "1 " + QString(25, ' ') + amount + "1  " + QString("X").leftJustified(42) + "1" + QString(9, ' '),
                           "4 " + QString("Sconto").leftJustified(42) + "1  0  " + amount};
    });
}

TEST(DeviceAmounts, OrbeoControlModel) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kShown[i]);
        AmountSite site("ORBEOOCX");
        // The control must be installed before the first command so that it can record the calls.
        // The texts are joined before the search, so a tag is found whichever call carries it.
        InstalledControl zelmo(DeviceControlName::Zelmo1);
        site.receipt(kShown[i]);
        QStringList texts;
        for (const auto& call : zelmo->calls)
            if (call.id == 17) texts << call.args[2].toString();
        EXPECT_TRUE(texts.join("").contains(QString("<PRICE>%1</PRICE>").arg(kPoint[i]))) << texts.join("|").toStdString();
        EXPECT_TRUE(texts.join("").contains(QString("<AMOUNT>%1</AMOUNT>").arg(kPoint[i]))) << texts.join("|").toStdString();
    }
}

TEST(DeviceAmounts, OlivettiFileChannel) {
    // The VAT is 10% of the amount, rounded to cents: 0,001 becomes 0,00 and 0,999 becomes 1,00.
    const char* const vat[] = {"0,00", "1,00", "123,45", "1.234,50"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kShown[i]);
        AmountSite site("OLIVETTI");
        // Every wait empties the device folder, as if the device had taken the files. The checks
        // therefore read the copy in the working folder.
        site.clock().onWait = [&](int) {
            for (const QString& f : QDir(site.path("Device")).entryList(QDir::Files)) QFile::remove(site.path("Device/" + f));
        };
        site.receipt(kShown[i]);
        QStringList amounts;
        for (const QString& l : site.lines("Scontrino.xml"))
            if (l.contains("AMOUNT>") || l.contains("VATVALUE>")) amounts << l;
        ComandoSuRegistratoreCassa("Chiudi_Fiscale");
        // After the close only amount lines not yet collected are added. The payment equals the
        // sale amount, so it adds nothing here and would go unnoticed; a wrong payment would show
        // as a fourth entry, and the check for the text after <PAYMENT> proves that it is there.
        for (const QString& l : site.lines("Scontrino.xml"))
            if (l.contains("AMOUNT>") && !amounts.contains(l)) amounts << l;
        const QString a = QString("<AMOUNT>%1</AMOUNT>").arg(kShown[i]);
        EXPECT_EQ(amounts, (QStringList{a, QString("<VATVALUE>%1</VATVALUE>").arg(vat[i]), a}));
        EXPECT_TRUE(site.workingBytes("Scontrino.xml").contains("<PAYMENT>\r\n" + a.toLatin1()));
    }
}

TEST(DeviceAmounts, Epson) {
    const char* const value[] = {"0.01", "9.99", "1234.5", "12345"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kShown[i]);
        AmountSite site("EPSON-T90");
        EpsonSimulator printer;
        setEpsonControl(&printer);
        site.receipt(kShown[i]);
        // The simulator is a local object, so it is detached as soon as the receipt is done; its
        // recorded calls can still be read afterwards.
        setEpsonControl(nullptr);
        // The control gets Currency values and no text, so the arguments are picked by their type.
        // There must be exactly three, for sale, discount and tendered amount, and toText writes
        // them in short form: 1234.5.
        QStringList amounts;
        for (const auto& c : printer.calls)
            for (const QVariant& v : c.args)
                if (v.userType() == qMetaTypeId<Currency>()) amounts << v.value<Currency>().toText();
        EXPECT_EQ(amounts, (QStringList{value[i], value[i], value[i]}));
    }
}
