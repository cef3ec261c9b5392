// Every symbology the Barcode Settings dialog offers prints bars a scanner reads: each label is
// printed by the station's file label printer and its 300 dpi picture decoded with zbarimg (the
// postal codes, which zbar has no reader for, are read back from their bar heights); the readable
// line carries the check digit; a barcode that cannot be encoded prints no bars.
#include <gtest/gtest.h>

#include "labeldesigner/main/barcodebars.h"
#include "labeldesigner/main/printdevices.h"
#include "platform/fileprinters.h"
#include "platform/labelengine/barcodes.h"
#include "platform/labelengine/standinlabelengine.h"
#include "platform/labelengine/twips.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace labelengine;

namespace {

QString zbarRead(const QString& picture) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), picture});
    zbar.waitForFinished(20000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// The postal bars of a printed picture along its middle row band: full bars 1, half bars 0.
QString postalHeights(const QImage& page, const QRect& area) {
    QString out;
    int lastDark = -2;
    for (int x = area.left(); x <= area.right(); ++x) {
        int top = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(page.pixel(x, y)) < 128) {
                top = y;
                break;
            }
        if (top < 0) continue;
        if (x != lastDark + 1) out += top < area.top() + area.height() / 3 ? '1' : '0';
        lastDark = x;
    }
    return out;
}

struct PrintedLabels : ::testing::Test {
    QTemporaryDir out;
    StandInLabelEngine e;
    labeldesigner::SystemLabelPrinter printer;
    int jobs = 0;

    void SetUp() override {
        platform::setFilePrinterFolder(out.path());
        setScreenPpi(96);
        setEngine(&e);
        labeldesigner::installBarcodeBars();
        setPrintDevice(&printer);
    }
    void TearDown() override {
        setPrintDevice(nullptr);
        setBarEncoder(nullptr);
        setEngine(nullptr);
        platform::setFilePrinterFolder({});
        setScreenPpi(0);
    }
    // One barcode on an address label, printed; the page's picture.
    QString print(int symbology, const QString& data, int textPos = 0) {
        e.NewLabel(QStringLiteral("Address (30252)"));
        BarcodeObjAttr b;
        b.symbology = symbology;
        b.data = data;
        b.textPosition = textPos;
        e.AddObject(KindBarcode, "Code", 200, 200, 4600, 1000, 0, b);
        if (e.PrintLabelEx(QStringLiteral("Marlox File Label Printer"), 0, 1, kFalse, 0) != 1) return {};
        return out.filePath(QStringLiteral("label-%1-1.png").arg(++jobs, 4, 10, QChar('0')));
    }
    // A text object at the foot of the label and a barcode linked to it above; a long label
    // (6 inches) for long data.
    Handle linkedLabel(int symbology, int size = 1, int width = 4600) {
        e.NewLabel(width > 4600 ? QStringLiteral("Video Spine (30325)") : QStringLiteral("Address (30252)"));
        TextObjAttr t;
        t.format.firstLineFont = QStringLiteral("Arial, 4, CS:0");
        t.format.backgroundColour = 0x10FFFFFF;  // no ground
        const Handle text = e.AddObject(KindText, "Address", 200, 900, width, 150, 0, t);
        BarcodeObjAttr b;
        b.symbology = symbology;
        b.size = size;
        b.textPosition = 2;
        b.font = QStringLiteral("Arial, 8, CS:0");
        b.link = text;
        e.AddObject(KindBarcode, "Code", 200, 100, width, 750, 0, b);
        return text;
    }
    void setText(Handle text, const QString& value) {
        ObjectAttributes a;
        e.GetAttributesEx(text, a);
        std::get<TextObjAttr>(a).format.text = value;
        e.SetAttributesEx(text, a);
    }
    // The pages of the last job.
    QStringList pages() const {
        QStringList found;
        const QDir dir(out.path());
        for (const QString& f : dir.entryList({QStringLiteral("label-%1-*.png").arg(jobs, 4, 10, QChar('0'))}, QDir::Files, QDir::Name))
            found << dir.filePath(f);
        return found;
    }
};

}  // namespace

TEST_F(PrintedLabels, EverySymbologyOfTheDialogScans) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) GTEST_SKIP() << "zbar-tools is needed";
    struct Case { int symbology; const char* data; const char* scanned; };
    const Case cases[] = {
        {Code39, "ABC-123", "CODE-39:ABC-123"},
        {Code39Mod43, "HELLO", "CODE-39:HELLOB"},  // the modulo-43 character after the data
        {Code128Auto, "Lot 4711-ab", "CODE-128:Lot 4711-ab"},
        {Code128A, "CARTON 12", "CODE-128:CARTON 12"},
        {Code128B, "abc 123", "CODE-128:abc 123"},
        {Code128C, "12345678", "CODE-128:12345678"},
        {Interleaved2of5, "123456", "I2/5:123456"},
        {UpcA, "03600029145", "EAN-13:0036000291452"},
        {UpcE, "0123456", "EAN-13:0012345000065"}  /* zbar reads UPC-E as the number it stands for */,
        {Ean8, "9638507", "EAN-8:96385074"},
        {Ean13, "800123456789", "EAN-13:8001234567897"},
        {Codabar, "A12345B", "Codabar:A12345B"},
        {Code39LibraryLR, "2123456789012", "CODE-39:21234567890121"},
        {Code39LibraryRL, "2123456789012", "CODE-39:21234567890124"},
        {CodabarLibraryLR, "2123456789012", "Codabar:A21234567890121B"},
        {CodabarLibraryRL, "2123456789012", "Codabar:A21234567890124B"},
        {Itf14, "1540014128876", "I2/5:15400141288763"},
        {UccEan128, "0109501101530003", "CODE-128:0109501101530003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(symbologyNames()[c.symbology].toStdString());
        const QString page = print(c.symbology, QString::fromLatin1(c.data));
        ASSERT_FALSE(page.isEmpty());
        EXPECT_EQ(zbarRead(page).toStdString(), c.scanned);
    }
}

// Linked data of 55 characters: every symbology that carries it prints bars a scanner reads on a
// label 6 inches long, each label of a series of three its own entry; the others print blank
// and are named before printing.
TEST_F(PrintedLabels, LinkedDataOfFiftyFiveCharactersScansOnEachLabelOfASeries) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) GTEST_SKIP() << "zbar-tools is needed";
    const QString digits = QStringLiteral("1234567890").repeated(6);
    struct Case { int symbology; QString data; QString scannedAs; };
    const QString address = QStringLiteral("Giuseppe Verdi\r\nVia Roma 12\r\n00184 Roma RM\r\nItalia 0039");
    const QString code39 = QStringLiteral("MARLOX LABEL 55 CHARACTERS OF CODE 39 DATA-0123456789AB");
    const QList<Case> cases = {
        {Code39, code39, {}}, {Code39Mod43, code39, {}},  // at most 43 characters
        {Code128Auto, address, QStringLiteral("CODE-128")},
        {Code128A, address.toUpper(), QStringLiteral("CODE-128")},
        {Code128B, QStringLiteral("Giuseppe Verdi, Via Roma 12, 00184 Roma RM, Italia 0039"), QStringLiteral("CODE-128")},
        {Code128C, digits.left(54), QStringLiteral("CODE-128")},  // the even count it needs
        {Interleaved2of5, digits.left(54), QStringLiteral("I2/5")},
        {Codabar, u'A' + digits.left(53) + u'B', QStringLiteral("Codabar")},
        {UpcA, digits.left(55), {}}, {UpcE, digits.left(55), {}}, {Ean8, digits.left(55), {}}, {Ean13, digits.left(55), {}},
        {Postnet, digits.left(55), {}}, {Code39LibraryLR, digits.left(55), {}}, {Code39LibraryRL, digits.left(55), {}},
        {CodabarLibraryLR, digits.left(55), {}}, {CodabarLibraryRL, digits.left(55), {}}, {Itf14, digits.left(55), {}},
        {UccEan128, digits.left(55), {}}, {Planet, digits.left(55), {}},
    };
    ASSERT_EQ(cases.size(), kSymbologyCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(symbologyNames()[c.symbology].toStdString());
        const Handle text = linkedLabel(c.symbology, 1, 8200);
        // three entries: the data with its last digit (Codabar: before its stop character) changed
        QStringList entries;
        const int at = c.symbology == Codabar ? int(c.data.size()) - 2 : int(c.data.size()) - 1;
        for (const QChar digit : {u'1', u'2', u'3'}) entries << QString(c.data).replace(at, 1, digit);
        setText(text, entries[0]);
        if (c.scannedAs.isEmpty()) {
            EXPECT_EQ(e.BarcodesWithoutBars(), QStringList{QStringLiteral("Code")});
            continue;
        }
        EXPECT_TRUE(e.BarcodesWithoutBars().isEmpty());
        EXPECT_TRUE(e.BarcodesTooLong().isEmpty());
        e.StartPrintJob();
        for (const QString& entry : entries) {
            setText(text, entry);
            ASSERT_EQ(e.PrintLabelEx(QStringLiteral("Marlox File Label Printer"), 0, 1, kFalse, 0), 1);
        }
        e.EndPrintJob();
        ++jobs;
        const QStringList printed = pages();
        ASSERT_EQ(printed.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QString scanned = zbarRead(printed[i]);
            // the modulo-43 character follows the data
            if (c.symbology == Code39Mod43) EXPECT_TRUE(scanned.startsWith(c.scannedAs + u':' + entries[i])) << scanned.toStdString();
            else EXPECT_EQ(scanned.toStdString(), (c.scannedAs + u':' + entries[i]).toStdString());
        }
    }
}

// The module follows the size asked for, in whole dots of the printer, and never gets narrower
// than a scanner reads: data more than the box holds is named before printing and prints blank.
TEST_F(PrintedLabels, BarsFollowTheirSizeAndDataTooLongForTheBoxIsNamed) {
    const QString data = QStringLiteral("Lot 4711-ab");
    int widths[3] = {};
    for (int size = 0; size < 3; ++size) {
        linkedLabel(Code128B, size);
        setText(e.FindObject(QStringLiteral("Address")), data);
        ASSERT_EQ(e.PrintLabelEx(QStringLiteral("Marlox File Label Printer"), 0, 1, kFalse, 0), 1);
        const QImage printed(out.filePath(QStringLiteral("label-%1-1.png").arg(++jobs, 4, 10, QChar('0'))));
        ASSERT_FALSE(printed.isNull());
        // the dark extent along a row through the bars
        const int y = (100 + 300) * 300 / 1440;  // through the bars
        int first = -1, last = -1;
        for (int x = 0; x < printed.width(); ++x)
            if (qGray(printed.pixel(x, y)) < 128) {
                if (first < 0) first = x;
                last = x;
            }
        widths[size] = last - first + 1;
    }
    // from the first bar to the last, at 2, 3 and 5 dots of 300 dpi a module
    const int modules = [&] {
        QString bars = barSymbol(Code128B, data).bars;
        while (!bars.isEmpty() && bars.back() >= 'A') bars.chop(1);
        int n = 0;
        for (const QChar ch : bars) n += ch >= 'A' ? ch.unicode() - 'A' + 1 : ch.unicode() - '0';
        return n;
    }();
    EXPECT_EQ(widths[0], modules * 2);
    EXPECT_EQ(widths[1], modules * 3);
    EXPECT_EQ(widths[2], modules * 5);
    // 55 characters on an address label: narrower than a scanner reads
    const Handle text = linkedLabel(Code128B, 1, 4600);
    setText(text, QStringLiteral("Giuseppe Verdi, Via Roma 12, 00184 Roma RM, Italia 0039"));
    EXPECT_TRUE(e.BarcodesWithoutBars().isEmpty());
    EXPECT_EQ(e.BarcodesTooLong(), QStringList{QStringLiteral("Code")});
}

// A linked barcode's readable line is its whole data on one line, shrunk to its box.
TEST_F(PrintedLabels, TheReadableLineOfALinkedBarcodeCarriesTheWholeData) {
    const Handle text = linkedLabel(Code128Auto, 1, 8200);
    setText(text, QStringLiteral("Giuseppe Verdi\r\nVia Roma 12\r\n00184 Roma RM\r\nItalia 0039"));
    ASSERT_EQ(e.PrintLabelEx(QStringLiteral("Marlox File Label Printer"), 0, 1, kFalse, 0), 1);
    const QImage printed(out.filePath(QStringLiteral("label-%1-1.png").arg(++jobs, 4, 10, QChar('0'))));
    ASSERT_FALSE(printed.isNull());
    // the readable band below the bars: dark from near one end of the box to near the other
    int first = printed.width(), last = -1;
    for (int y = 700 * 300 / 1440; y < 850 * 300 / 1440; ++y)
        for (int x = 0; x < printed.width(); ++x)
            if (qGray(printed.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    EXPECT_GT(last - first, 8200 * 300 / 1440 / 3) << first << ".." << last;
}

TEST_F(PrintedLabels, PostalCodesPrintFullAndHalfBarsWithTheirCheckDigit) {
    struct Case { int symbology; const char* data; const char* bars; };
    // 12345: digits 1..5 and check digit 5 between two frame bars
    const Case cases[] = {
        {Postnet, "12345", "1" "00011" "00101" "00110" "01001" "01010" "01010" "1"},
        {Planet, "12345678901", "1" "11100" "11010" "11001" "10110" "10101" "10011" "01110" "01101" "01011" "00111"
                                "11100" "10110" "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const QImage page(print(c.symbology, QString::fromLatin1(c.data), 2));
        ASSERT_FALSE(page.isNull());
        // the object's frame at 300 dpi: 200 twips in, 1000 high
        EXPECT_EQ(postalHeights(page, QRect(200 * 300 / 1440, 200 * 300 / 1440, 4600 * 300 / 1440, 1000 * 300 / 1440)),
                  QString::fromLatin1(c.bars))
            << barSymbol(c.symbology, QString::fromLatin1(c.data)).bars.toStdString();
    }
}

// The readable line carries the check digits the bars carry; data a symbology cannot carry has
// no bars and no line, and prints nothing at all.
TEST_F(PrintedLabels, ReadableLinesAndBarcodesWithoutBars) {
    struct Case { int symbology; const char* data; const char* text; };
    const Case cases[] = {
        {Ean13, "800123456789", "8001234567897"}, {Ean13, "8001234567897", "8001234567897"},
        {Ean8, "9638507", "96385074"},             {UpcA, "03600029145", "036000291452"},
        {UpcE, "0123456", "01234565"},             {Itf14, "1540014128876", "15400141288763"},
        {Code39LibraryLR, "2123456789012", "2 1234 5678 9012 1"}, {Code128B, "abc", "abc"},
        {Ean13, "", ""}, {Ean13, "12", ""}, {Ean13, "8002345000059", ""}, {UpcE, "01234566", ""},
        {Code39, "abc", ""}, {Postnet, "1234", ""},
    };
    for (const Case& c : cases) {
        const BarSymbol s = barSymbol(c.symbology, QString::fromLatin1(c.data));
        EXPECT_EQ(s.text.toStdString(), c.text) << c.symbology << " " << c.data;
        EXPECT_EQ(s.bars.isEmpty(), !*c.text) << c.symbology << " " << c.data;
    }
    // an empty barcode and a wrong check digit print a blank label: no bars a scanner cannot read
    for (const char* data : {"", "8002345000059"}) {
        const QImage page(print(Ean13, QString::fromLatin1(data), 2));
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.convertToFormat(QImage::Format_Grayscale8), [&] {
            QImage white(page.size(), QImage::Format_Grayscale8);
            white.fill(Qt::white);
            return white;
        }()) << data;
    }
}
