// The barcode module: its number and text routines, the encoders (markers, check digits and the
// module patterns of zint), the bars on whole device dots and a decode round trip of each
// symbology drawn on raster pages.
#include "printing/printsurface.h"
#include "trade/barcode/bardrawing.h"
#include "trade/barcode/barcodeencoder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace barcode;

namespace {

// The bar string as modules, 1 dark and 0 light, without the trailing light ones.
QString bitsOf(const QString& barre) {
    QString bits;
    for (const QChar c : barre) {
        const char k = c.toLatin1();
        if (k >= '1' && k <= '4') bits += QString(k - '0', '1');
        else if (k >= 'A' && k <= 'D') bits += QString(k - 'A' + 1, '0');
        else break;
    }
    while (bits.endsWith('0')) bits.chop(1);
    return bits;
}

// zint's module pattern of a symbol, as bitsOf gives ours; wideAs3 widens its two-module
// elements to three (zint draws Code 39 with wide elements of two modules, the label sheets of three).
QString zintBits(const QString& symbology, const QString& data, bool wideAs3 = false) {
    QProcess p;
    p.start(QStringLiteral("zint"), {QStringLiteral("-b"), symbology, QStringLiteral("--dump"), QStringLiteral("-d"), data});
    if (!p.waitForFinished(10000)) return {};
    const QString hex = QString::fromLatin1(p.readAllStandardOutput()).section('\n', 0, 0).remove(' ');
    QString bits;
    for (const QChar h : hex) bits += QStringLiteral("%1").arg(QString(h).toInt(nullptr, 16), 4, 2, QChar('0'));
    while (bits.endsWith('0')) bits.chop(1);
    if (!wideAs3) return bits;
    QString widened;
    for (qsizetype i = 0; i < bits.size();) {
        qsizetype j = i;
        while (j < bits.size() && bits[j] == bits[i]) ++j;
        widened += QString(j - i == 2 ? 3 : j - i, bits[i]);
        i = j;
    }
    return widened;
}

bool have(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }

}  // namespace

TEST(BarcodeRoutines, ReadTypedNumbers) {
    const struct {
        const char* text;
        int options;
        char sep;
        double value;
    } cases[] = {{"", 0, ',', 0},        {"7 mm", 0, ',', 7},    {"12,50", 0, ',', 12.5}, {"-3", 0, ',', -3},
                 {"1.5", 0, ',', 15},    {"1.5", 2, ',', 1.5},   {"1,2,3", 0, ',', 0},    {"abc", 0, ',', 0},
                 {"0.39", 0, '.', 0.39}, {"3,5-", 0, ',', -3.5}, {"1-2", 0, ',', 0},      {"0,390", 2, ',', 0.39}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(valore_numero(c.text, c.options, QChar(c.sep)), c.value) << c.text << " options " << c.options;
    EXPECT_EQ(valore_numero_testo("2,50", 0, ','), "2.50");
    EXPECT_EQ(valore_numero_testo("mm", 0, ','), "0");
}

TEST(BarcodeRoutines, CheckNumbers) {
    const struct {
        const char* text;
        int sign, integers, decimals, options, result;
    } cases[] = {{"12345678901234", 0, 14, 0, 0, 1}, {"123456789012345", 0, 14, 0, 0, 0}, {"-5", 1, 14, 0, 0, 1},
                 {"5-", 1, 14, 0, 0, 0},             {"-5", 0, 14, 0, 0, 0},              {"5,", 0, 14, 2, 0, 0},
                 {"5,25", 0, 14, 2, 0, 1},           {"5.25", 0, 14, 2, 1, 0},            {"", 0, 14, 0, 0, 1},
                 {"12A4", 0, 14, 0, 0, 0}};
    for (const auto& c : cases) {
        QString text = c.text;
        EXPECT_EQ(controlla_numero(text, c.sign, c.integers, c.decimals, c.options, ','), c.result) << c.text;
    }
    QString dotted = "5.25";
    controlla_numero(dotted, 0, 14, 2, 0, ',');
    EXPECT_EQ(dotted, "5,25");  // the other mark becomes the station's
}

TEST(BarcodeRoutines, RoundAndEditTexts) {
    const struct {
        double value;
        int exponent;
        double step, result;
    } rounding[] = {{2.5, 0, 0, 3}, {-2.5, 0, 0, -3}, {1.23456, -2, 0, 1.23}, {17, 0, 5, 15}, {18, 0, 5, 20}, {-18, 0, 5, -20}};
    for (const auto& r : rounding) EXPECT_DOUBLE_EQ(arrotonda(r.value, r.exponent, r.step), r.result) << r.value;
    EXPECT_EQ(sostituisci("1001", "0", "A", 1), "1AA1");
    EXPECT_EQ(sostituisci("1001", "0", "A", 0), "1A01");
    EXPECT_EQ(sostituisci("aXa", "x", "xx", 1), "axxa");  // the inserted text is not searched again
    EXPECT_EQ(sostituisci("aXa", "x", "y", 2), "aXa");    // exact case
    EXPECT_EQ(estrai_parametro("/CD=", "1A1/CD=7/", "/"), "7");
    EXPECT_EQ(estrai_parametro("/errore=", "/ERRORE=P:042/", "/"), "P:042");
    EXPECT_EQ(estrai_parametro("/CD=", "1A1", "/"), "");
    EXPECT_EQ(pulisci_testo(QStringLiteral("  ab\tc  ")), "ab c");
    EXPECT_EQ(pulisci_testo(QStringLiteral("ab") + QChar(0) + "cd"), "ab");
    EXPECT_DOUBLE_EQ(massimo({2, 7.5, 7.5, -1}), 7.5);
}

TEST(BarcodeEncoder, MarkersAndCheckDigits) {
    const struct {
        const char* tipo;
        const char* code;
        const char* result;  // the whole result, or (with a leading "...") how it ends
    } cases[] = {
        {"2/5BARRE", "", "3A3A1A3A1A3"},
        {"2/5IND", "", "1A1A3A1"},
        {"2/5INT", "", "1A1A3A1A"},
        {"2/5INT", "123", "/ERRORE=D/"},
        {"2/5INT", "12A4", "/ERRORE=N/"},
        {"39", "A*B", "/ERRORE=P:042/"},
        {"39", "A_B", "/ERRORE=P:095/"},
        {"32", "", "/ERRORE=L/"},
        {"EAN8", "1234567", "/ERRORE=L/"},
        {"EAN13", "590123412345", "/ERRORE=L/"},
        {"UPC/A", "", "/ERRORE=L/"},
        {"UPC/A", "03600029145", ".../CD=2/"},
        {"128B", "", "2A1B1D2B2A2B2C3A1A2"},  // start B, check 104 mod 103 = 1, stop
        {"128B", "ab", "...1A4A1C2C3A1A2"},   // check value 95 before the stop
        {"128B", "a\u00e8", "/ERRORE=P:232/"},
        {"128B", "a\u20ac", "/ERRORE=P:128/"},    // the euro sign is 128 in the code page
        {"39", "A\u20acB", "/ERRORE=P:128/"},
        {"39", "A\u03a9B", "/ERRORE=P:063/"},     // none in the code page: read as "?"
        {"39", "a\u00dfb", "/ERRORE=P:223/"},     // upper-casing keeps one character for one
        {"128b", "\u00df", "/ERRORE=P:223/"},
        {"XYZ", "1", ""},
    };
    for (const auto& c : cases) {
        const QString got = codifica_barre(c.tipo, QString::fromUtf8(c.code));
        const QString want = QString::fromLatin1(c.result);
        if (want.startsWith("...")) EXPECT_TRUE(got.endsWith(want.mid(3))) << c.tipo << " " << c.code << ": " << got.toStdString();
        else EXPECT_EQ(got, want) << c.tipo << " " << c.code;
    }
    for (const QString& tipo : symbologies())
        if (tipo != "39" && tipo != "128B") EXPECT_EQ(codifica_barre(tipo, "123456789012345"), "/ERRORE=N/") << tipo.toStdString();
    EXPECT_EQ(codifica_barre("39", "abc"), codifica_barre("39", "ABC"));
    EXPECT_NE(codifica_barre("128B", "abc"), codifica_barre("128B", "ABC"));
    EXPECT_EQ(codifica_barre("32", "012345676"), codifica_barre("39", "0CSSBD"));
    EXPECT_EQ(codifica_barre("32", "000000000"), codifica_barre("39", "000000"));
    EXPECT_EQ(codifica_barre("ean13", "5901234123457"), codifica_barre("EAN13", "5901234123457"));
    EXPECT_EQ(eanCheckDigit("03600029145"), 2);
}

TEST(BarcodeEncoder, CheckDigitsAreEncodedAsTyped) {
    // a wrong last digit is printed as it stands: the bars of 8 in place of those of 7
    EXPECT_EQ(codifica_barre("EAN13", "5901234123458"),
              codifica_barre("EAN13", "5901234123457").left(85) + "1AA1AAA" + "1A1");
    const QString ean8 = codifica_barre("EAN8", "98700007");
    EXPECT_EQ(ean8.size(), 67);
    EXPECT_EQ(ean8.mid(3 + 28 + 5 + 21, 7), "1AAA1AA");  // the last digit 7
    EXPECT_EQ(codifica_barre("32", "012345670"), codifica_barre("39", "0CSSB6"));
}

TEST(BarcodeEncoder, ModulePatternsEqualZint) {
    if (!have("zint")) GTEST_SKIP() << "zint is not installed";
    const struct {
        const char* zint;
        const char* zintData;
        const char* tipo;
        const char* code;
    } cases[] = {
        {"C25IND", "1234567890", "2/5BARRE", "1234567890"},
        {"C25IATA", "1234567890", "2/5IND", "1234567890"},
        {"C25INTER", "12345670", "2/5INTER", "12345670"},
        {"EANX", "590123412345", "EAN13", "5901234123457"},
        {"EANX", "9638507", "EAN8", "96385074"},
        {"UPCA", "03600029145", "UPC/A", "03600029145"},
        {"CODE39", "ABC-12 $/+%.", "39", "ABC-12 $/+%."},
        {"CODE32", "01234567", "32", "012345676"},
        {"CODE128", "hello world", "128B", "hello world"},
    };
    for (const auto& c : cases) {
        const QString tipo = QString::fromLatin1(c.tipo) == "2/5INTER" ? QStringLiteral("2/5INT") : QString::fromLatin1(c.tipo);
        const QString ours = bitsOf(codifica_barre(tipo, c.code));
        ASSERT_FALSE(ours.isEmpty()) << c.tipo;
        const bool code39 = QString::fromLatin1(c.zint).startsWith("CODE3");
        EXPECT_EQ(ours, zintBits(c.zint, c.zintData, code39)) << c.zint << " " << c.zintData;
    }
}

TEST(BarcodeDrawing, BarsFallOnWholeUnits) {
    const struct {
        const char* barre;
        double x0, module;
        std::vector<std::pair<int, int>> spans;
    } cases[] = {
        {"3", 10, 2, {{10, 16}}},
        {"1A1", 0, 1.5, {{0, 2}, {3, 5}}},
        {"1A1A1", 0, 0.4, {{0, 1}, {1, 2}, {2, 3}}},  // below one unit a bar still takes one
        {"2B2/CD=1/", 0.4, 1, {{0, 2}, {4, 6}}},       // the suffix ends the bars
        {"11A111", 0, 2, {{0, 4}, {6, 12}}},             // modules side by side: one bar, no seam
        {"/ERRORE=N/", 0, 1, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(barSpans(c.barre, c.x0, c.module), c.spans) << c.barre;
    EXPECT_DOUBLE_EQ(moduleCount("1A2B3C4D5E/CD=3/"), 29);
}

TEST(BarcodeDrawing, ReadableCodeOfEan13InsideTheBars) {
    RecordingSurface s;
    s.font.size = 8;
    s.current = {20, 10};
    const QString barre = codifica_barre("EAN13", "5901234123457");
    disegna_barre(s, barre, "5901234123457", "EAN13", 12, 0.33, kReadable);
    int white = 0, black = 0;
    for (const SurfaceOp& op : s.ops)
        if (op.kind == SurfaceOp::FillRect) (op.color == 0 ? black : white)++;
    EXPECT_EQ(black, int(barSpans(barre, 0, 1).size()));
    EXPECT_EQ(black, 30);  // the bars of an EAN-13 symbol
    EXPECT_EQ(white, 2);  // the two data halves; the guards keep their full height
    ASSERT_EQ(s.texts().size(), 13);
    const SurfaceOp* lead = nullptr;
    for (const SurfaceOp& op : s.ops)
        if (op.kind == SurfaceOp::Text && (!lead || op.at.x() < lead->at.x())) lead = &op;
    ASSERT_EQ(lead->text, "5");
    EXPECT_LT(lead->at.x() + s.textWidth("5"), 20.0);  // the first digit left of the bars
    EXPECT_NEAR(lead->at.y(), 10 + 12 - s.textHeight("5") / 2, 1e-9);
    // UPC-A: the check digit right of the end guard, the suffix not drawn.
    RecordingSurface u;
    u.current = {0, 0};
    disegna_barre(u, codifica_barre("UPC/A", "03600029145"), "03600029145", "UPC/A", 10, 0.5, kReadable | kReadableBelow);
    ASSERT_NE(u.findText("2"), nullptr);
    EXPECT_GT(u.ops.back().at.x(), 95 * 0.5);
    EXPECT_EQ(u.ops.back().text, "2");
    // Without the readable bit nothing but bars.
    RecordingSurface plain;
    disegna_barre(plain, codifica_barre("39", "AB"), "AB", "39", 10, 0.5, kReadableBelow);
    EXPECT_TRUE(plain.texts().isEmpty());
}

namespace {

// The widths of the runs of dark and light dots along the middle of the bars, in modules.
QString scanline(const QImage& page, int y, int from, double moduleDots) {
    QString out;
    int x = from;
    while (x < page.width() && qGray(page.pixel(x, y)) > 128) ++x;
    while (x < page.width()) {
        const bool dark = qGray(page.pixel(x, y)) <= 128;
        int run = 0;
        while (x < page.width() && (qGray(page.pixel(x, y)) <= 128) == dark) ++x, ++run;
        if (!dark && x >= page.width()) break;
        const int modules = int(std::lround(run / moduleDots));
        out += dark ? QChar('0' + modules) : QChar('A' + modules - 1);
    }
    return out;
}

QString zbar(const QString& png) {
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    p.waitForFinished(20000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

}  // namespace

TEST(BarcodeDrawing, EverySymbologyReadsBackAt300And96Dpi) {
    QTemporaryDir dir;
    const struct {
        const char* tipo;
        const char* code;
        const char* zbarReads;  // what zbar decodes; empty where it has no decoder (2 of 5 with bars only)
    } cases[] = {
        {"2/5BARRE", "12345678", ""},       {"2/5IND", "12345678", ""},
        {"2/5INT", "12345670", "12345670"}, {"39", "ABC-12", "ABC-12"},
        {"32", "012345676", "0CSSBD"},      {"EAN8", "96385074", "96385074"},
        {"EAN13", "5901234123457", "5901234123457"},
        {"UPC/A", "03600029145", "0036000291452"},
        {"128B", "Ordalis 93", "Ordalis 93"},
    };
    for (const double dpi : {300.0, 96.0}) {
        const double module = dpi > 100 ? 0.34 : 0.53;  // about 4 and 2 dots
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.tipo) + " at " + std::to_string(int(dpi)));
            RasterSurface s(dpi);
            s.paperMm = QSizeF(120, 40);
            s.current = {10, 10};
            const QString barre = codifica_barre(c.tipo, c.code);
            disegna_barre(s, barre, c.code, c.tipo, 15, module, 0);
            s.endDoc();
            ASSERT_EQ(s.pages().size(), 1u);
            const QImage& page = s.pages().front();
            // Each element keeps its width in modules.
            QString want = barre.section('/', 0, 0);
            while (!want.isEmpty() && want.back() >= 'A') want.chop(1);
            const QString drawn = scanline(page, int(17 * s.dotsPerMm()), 0, module * s.dotsPerMm());
            EXPECT_EQ(bitsOf(drawn), bitsOf(want));
            if (!*c.zbarReads || !have("zbarimg")) continue;
            const QString png = dir.filePath(QStringLiteral("%1-%2.png").arg(int(dpi)).arg(QString(c.tipo).remove('/')));
            ASSERT_TRUE(page.save(png));
            EXPECT_EQ(zbar(png), c.zbarReads);
        }
    }
}
