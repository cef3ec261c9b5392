/*
 * Turns barcode data into a string of bar and space elements, and that string into rectangles in
 * device pixels. Data first passes checkCharacters; barcodeModules then picks the symbology's
 * encoder, and EncodeBarcode walks the resulting elements and hands each bar to the request's
 * callback. MeasureBarcode does not walk the elements but computes the width by formula, so a
 * change to an encoder's element count has to be matched in ruleWidth. The encoders look
 * characters up in tables without testing them again, so they depend on the check having run. No
 * state is kept between calls.
 */
#include "trade/barcode/symbologies.h"

#include <cmath>

#include "trade/barcode/barcodeencoder.h"

namespace tape {

namespace {

// One row per symbology: the greatest data length, the narrow element's width in inches for the
// small and the large size, and the wide element as a multiple of the narrow one.
struct Spec {
    int max;
    double xSmall, xLarge, ratio;
};

// Rows are indexed by the stored symbology number and must follow the order of TapeSymbology. Row
// 0 answers for a number outside 1 to 17, with zero widths. For UPC and EAN the length leaves out
// the check digit, so EAN-13 has 12.
const Spec& specOf(int s) {
    static const Spec specs[kTapeSymbologyCount + 1] = {
        {0, 0, 0, 1},
        {20, 0.011, 0.022, 2.0}, {20, 0.011, 0.022, 2.0}, {40, 0.015, 0.025, 1.0}, {40, 0.015, 0.025, 1.0},
        {40, 0.015, 0.025, 1.0}, {60, 0.015, 0.025, 1.0}, {40, 0.011, 0.022, 2.0}, {11, 0.017, 0.024, 1.0},
        {7, 0.017, 0.024, 1.0},  {7, 0.017, 0.024, 1.0},  {12, 0.017, 0.024, 1.0}, {40, 0.011, 0.022, 2.0},
        {28, 0.011, 0.022, 2.0}, {28, 0.011, 0.022, 2.0}, {28, 0.011, 0.022, 2.0}, {28, 0.011, 0.022, 2.0},
        {40, 0.015, 0.020, 1.0},
    };
    return specs[s >= 1 && s <= kTapeSymbologyCount ? s : 0];
}

// A character's place in this string is its value in the modulo 43 check, so the order must stay.
const QByteArray kCode39Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Same order as the patterns in codabarPattern; moving a character here would draw another one's
// bars.
const QByteArray kCodabarAlphabet = "0123456789-$:/.+ABCD";

// Codabar: seven elements per character (bar first), 1 wide.
const char* codabarPattern(char c) {
    static const char* patterns[] = {"0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
                                     "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
                                     "1010100", "0010101", "0011010", "0101001", "0001011", "0001110"};
    const qsizetype i = kCodabarAlphabet.indexOf(c);
    return i < 0 ? nullptr : patterns[i];
}

bool isCode39Family(int s) { return s == BcCode39 || s == BcCode39Mod43 || s == BcCode39Mod10Even || s == BcCode39Mod10Odd; }
bool isCodabarFamily(int s) { return s == BcCodabar || s == BcCodabarMod10Even || s == BcCodabarMod10Odd; }
// A range test on the enum numbers, which holds while the four types stay next to each other.
bool isEanFamily(int s) { return s >= BcUpcA && s <= BcEan13; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isStartStop(char c) { return c >= 'A' && c <= 'D'; }

QByteArray withoutSpaces(const QByteArray& d) {
    QByteArray out = d;
    out.replace(' ', QByteArray());
    return out;
}

// The modulo 10 digit of 13 characters: doubled at the even (1-based) positions, or at the odd
// ones (the Luhn rule).
char mod10Digit(const QByteArray& d, bool doubleOdd) {
    // For 1234567890123, doubling the even positions gives 26 and the others add 29: sum 55, digit
    // 5. Doubling the odd ones gives 31 and 22: sum 53, digit 7. A doubled value above 9 counts as
    // its digit sum, 14 as 5.
    int sum = 0;
    for (qsizetype i = 0; i < d.size(); ++i) {
        int v = d[i] - '0';
        const bool odd = (i + 1) % 2 == 1;
        if (odd == doubleOdd) {
            v *= 2;
            if (v > 9) v -= 9;
        }
        sum += v;
    }
    return char('0' + ((10 - sum % 10) % 10 + 10) % 10);
}

// Short data gets zeros in front, longer data keeps its last n digits: with n = 7, 12345 becomes
// 0012345.
QByteArray padded(const QByteArray& d, int n) { return d.size() >= n ? d.right(n) : QByteArray(n - d.size(), '0') + d; }

// The UPC-E number's digits (number system first) and the UPC-A number it expands to.
QByteArray upcEDigits(const QByteArray& d) { return padded(d, 7); }

// The last of the six digits tells where zeros were left out: 0123453 gives 0 123 00000 45 and
// 0123456 gives 0 12345 0000 6, eleven digits in each case.
QByteArray upcEExpanded(const QByteArray& e) {
    const char ns = e[0];
    const QByteArray x = e.mid(1);  // six digits
    switch (x[5]) {
    case '0': case '1': case '2': return ns + x.left(2) + x[5] + QByteArray("0000") + x.mid(2, 3);
    case '3': return ns + x.left(3) + QByteArray("00000") + x.mid(3, 2);
    case '4': return ns + x.left(4) + QByteArray("00000") + x[4];
    default: return ns + x.left(5) + QByteArray("0000") + x[5];
    }
}

// Writes runs as elements: 1110010 becomes 3B1A. Equal bits that meet across two digits join into
// one element.
QString modulesFromBits(const QString& bits) {
    QString out;
    for (qsizetype i = 0; i < bits.size();) {
        const QChar c = bits[i];
        qsizetype j = i;
        while (j < bits.size() && bits[j] == c && j - i < 4) ++j;
        const int n = int(j - i);
        out += c == '1' ? QChar('0' + n) : QChar('A' + n - 1);
        i = j;
    }
    return out;
}

// The check digit is not drawn as a digit: it selects the row of A and B sets for the six others,
// and number system 1 swaps the sets. The result has 3 + 6 * 7 + 6 = 51 modules, which ruleWidth
// and isGuardModule count on.
QString upcEModules(const QByteArray& data) {
    static const char* parity[10] = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                     "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};
    const QByteArray e = upcEDigits(data);
    const int check = EanUpcCheckDigit(upcEExpanded(e));
    QString bits = QStringLiteral("101");
    for (int i = 0; i < 6; ++i) {
        char set = parity[check][i];
        if (e[0] == '1') set = set == 'A' ? 'B' : 'A';
        bits += barcode::eanDigitModules(e[i + 1] - '0', set);
    }
    return modulesFromBits(bits + QStringLiteral("010101"));
}

QString stripMarks(const QString& bars) {
    const qsizetype mark = bars.indexOf('/');
    return mark < 0 ? bars : bars.left(mark);
}

// The check value weighs each value by its position, the start value counting once. AB in set B is
// 104, 33, 34: 104 + 33 + 2 * 34 = 205, and 205 mod 103 is 102. The list must hold at least the
// start value.
QString code128Modules(const std::vector<int>& values) {
    QString out;
    int sum = values.front();
    for (size_t k = 0; k < values.size(); ++k) {
        out += barcode::code128Symbol(values[k]);
        if (k) sum += int(k) * values[k];
    }
    return out + barcode::code128Symbol(sum % 103) + barcode::code128Symbol(106);
}

// Set A puts control characters after the printable ones, so a tab (9) becomes 73. Set C packs two
// digits into one value and needs an even count, which checkCharacters enforces.
std::vector<int> code128Fixed(int s, const QByteArray& d) {
    std::vector<int> v;
    if (s == BcCode128A) {
        v.push_back(103);
        for (const char ch : d) {
            const int c = uchar(ch);
            v.push_back(c >= 32 ? c - 32 : c + 64);
        }
    } else if (s == BcCode128B) {
        v.push_back(104);
        for (const char ch : d) v.push_back(uchar(ch) - 32);
    } else {
        v.push_back(105);
        for (qsizetype i = 0; i + 1 < d.size(); i += 2) v.push_back((d[i] - '0') * 10 + (d[i + 1] - '0'));
    }
    return v;
}

// Start A and stop B are added where the data does not bring its own, with the check digit before
// the stop. 'A' in chars is a start character, while 'A' in the result is a narrow space. Data
// must not be empty.
QString codabarModules(int s, const QByteArray& d) {
    QByteArray chars;
    if (!isStartStop(d.front())) chars += 'A';
    chars += d;
    if ((s == BcCodabarMod10Even || s == BcCodabarMod10Odd) && d.size() == 13)
        chars += mod10Digit(d, s == BcCodabarMod10Odd);
    if (!isStartStop(d.back())) chars += 'B';
    QString out;
    for (qsizetype k = 0; k < chars.size(); ++k) {
        if (k) out += 'A';
        const char* p = codabarPattern(chars[k]);
        for (int i = 0; i < 7; ++i) out += i % 2 == 0 ? QChar(p[i] == '1' ? '3' : '1') : QChar(p[i] == '1' ? 'C' : 'A');
    }
    return out;
}

// Modulo 43 adds the alphabet places: AB is 10 + 11 = 21, the place of L, so ABL is encoded. The
// modulo 10 kinds append a digit to 13 characters; 14 already carry theirs and pass as given.
QByteArray code39Text(int s, const QByteArray& d) {
    if (s == BcCode39) return d;
    if (s == BcCode39Mod43) {
        int sum = 0;
        for (const char c : d) sum += int(kCode39Alphabet.indexOf(c));
        return d + kCode39Alphabet[sum % 43];
    }
    const QByteArray k = withoutSpaces(d);
    return k.size() == 13 ? k + mod10Digit(k, s == BcCode39Mod10Odd) : k;
}

// Module ranges of the guard bars, which keep the whole bar height.
bool isGuardModule(int s, int module) {
    const auto in = [module](int a, int b) { return module >= a && module <= b; };
    switch (s) {
    // After a start guard of 3 modules come six digits of 7, so the centre guard begins at 45 and
    // the end guard at 50 + 42 = 92. EAN-8 has four digits a side: 3 + 28 = 31 and 36 + 28 = 64.
    case BcUpcA: case BcEan13: return in(0, 2) || in(45, 49) || in(92, 94);
    case BcEan8: return in(0, 2) || in(31, 35) || in(64, 66);
    case BcUpcE: return in(0, 2) || in(45, 50);
    default: return true;
    }
}

}  // namespace

bool hasWideElements(int s) { return isCode39Family(s) || isCodabarFamily(s) || s == BcInterleaved2of5; }

int EanUpcCheckDigit(const QByteArray& digits) { return barcode::eanCheckDigit(QString::fromLatin1(digits)); }

namespace {

// The symbology's rules on the characters and their count, without the tape's length limit.
int checkCharacters(int s, const QByteArray& d) {
    if (s < 1 || s > kTapeSymbologyCount) return 4;
    if (d.isEmpty()) return 3;
    // The first offending character decides the code when the data breaks several rules.
    for (const char ch : d) {
        const int c = uchar(ch);
        if (c > 127) return 9;
        if (isCode39Family(s)) {
            if (c >= 'a' && c <= 'z') return 8;
            if (!kCode39Alphabet.contains(char(c))) return 1;
        } else if (s == BcCode128A) {
            if (c > '_') return 8;
        } else if (s == BcCode128B) {
            if (c < 32) return 7;
        } else if (isCodabarFamily(s)) {
            if (!kCodabarAlphabet.contains(char(c))) return 1;
            if (s != BcCodabar && !isDigit(char(c))) return 5;
        } else if (s >= BcCode128C && s <= BcEan13) {
            if (!isDigit(char(c))) return 5;
        }
    }
    if ((s == BcCode128C || s == BcInterleaved2of5) && d.size() % 2) return 6;
    if (s == BcUpcE && d.size() == 7 && d[0] != '0' && d[0] != '1') return 1;
    // Blanks are left out of this count. Codabar's alphabet has no blank, so the loop has already
    // refused them there and codabarModules may use the plain size.
    if (s >= BcCode39Mod10Even && s <= BcCodabarMod10Odd) {
        const qsizetype k = withoutSpaces(d).size();
        if (k != 13 && k != 14) return 12;
    }
    return 0;
}

}  // namespace

int CheckBarcodeData(int s, const QByteArray& d) {
    if (const int e = checkCharacters(s, d)) return e;
    // The limit is held against the raw data, blanks included.
    return d.size() > specOf(s).max ? 2 : 0;
}

std::pair<int, int> BarcodeModuleWidths(const BarcodeRequest& r) {
    if (r.size < 0 || r.size > 2) return {0, 0};
    const Spec& sp = specOf(r.symbology);
    const double x = r.size == 0 ? sp.xSmall : r.size == 2 ? sp.xLarge : (sp.xSmall + sp.xLarge) / 2;
    // Each width is rounded on its own, so the drawn ratio can differ from the table's: medium
    // Code 39 at 96 pixels per inch gives 0.0165 * 96 = 1.584, drawn as 2, and 3.168 for the wide
    // element, drawn as 3.
    return {int(std::floor(x * r.resolution + 0.5)), int(std::floor(x * sp.ratio * r.resolution + 0.5))};
}

std::vector<int> Code128CodeSets(int s, const QByteArray& d) {
    const auto run = [&d](qsizetype i) {
        qsizetype n = 0;
        while (i + n < d.size() && isDigit(d[i + n])) ++n;
        return n;
    };
    std::vector<int> v;
    char set;
    if (run(0) >= 4) set = 'C';
    else if (!d.isEmpty() && uchar(d[0]) < 32) set = 'A';
    else set = 'B';
    v.push_back(set == 'C' ? 105 : set == 'A' ? 103 : 104);
    if (s == BcUccEan128) v.push_back(102);
    // A pass either takes characters or changes the set, and the pass after a change takes at
    // least one, so the loop ends. AB1234 gives 104, 33, 34, 99, 12, 34; 12345 gives 105, 12, 34,
    // 100, 21, its odd last digit falling back to set B.
    for (qsizetype i = 0; i < d.size();) {
        const int c = uchar(d[i]);
        if (set != 'C' && run(i) >= 4) {
            v.push_back(99);
            set = 'C';
        } else if (set == 'A') {
            if (c >= 96) {
                v.push_back(100);
                set = 'B';
            } else {
                v.push_back(c >= 32 ? c - 32 : c + 64);
                ++i;
            }
        } else if (set == 'B') {
            if (c < 32) {
                v.push_back(101);
                set = 'A';
            } else {
                v.push_back(c - 32);
                ++i;
            }
        } else if (i + 1 < d.size() && isDigit(d[i]) && isDigit(d[i + 1])) {
            v.push_back((d[i] - '0') * 10 + (d[i + 1] - '0'));
            i += 2;
        } else {
            v.push_back(c >= 32 ? 100 : 101);
            set = c >= 32 ? 'B' : 'A';
        }
    }
    return v;
}

QString barcodeModules(int s, const QByteArray& d) {
    if (checkCharacters(s, d) != 0) return {};
    if (isCode39Family(s)) return barcode::codifica_barre(QStringLiteral("39"), QString::fromLatin1(code39Text(s, d)));
    if (isCodabarFamily(s)) return codabarModules(s, d);
    switch (s) {
    case BcCode128Auto: case BcUccEan128: return code128Modules(Code128CodeSets(s, d));
    case BcCode128A: case BcCode128B: case BcCode128C: return code128Modules(code128Fixed(s, d));
    case BcInterleaved2of5: return barcode::interleaved2of5Bars(QString::fromLatin1(d));
    case BcUpcA: return stripMarks(barcode::codifica_barre(QStringLiteral("UPC/A"), QString::fromLatin1(padded(d, 11))));
    case BcUpcE: return upcEModules(d);
    case BcEan8: case BcEan13: {
        // EAN-8 data 123 is padded to 0000123 and gets check digit 6 (3 + 2 + 9 = 14), so 00001236
        // is encoded.
        const QByteArray digits = padded(d, s == BcEan8 ? 7 : 12);
        const QString full = QString::fromLatin1(digits) + QString::number(EanUpcCheckDigit(digits));
        return barcode::codifica_barre(s == BcEan8 ? QStringLiteral("EAN8") : QStringLiteral("EAN13"), full);
    }
    }
    return {};
}

namespace {

// Walks the elements: each bar as (left, width, first module) in device pixels.
template <typename F>
int walkElements(const BarcodeRequest& r, const QString& modules, F&& onBar) {
    const auto [n, w] = BarcodeModuleWidths(r);
    const bool wide = hasWideElements(r.symbology);
    int x = 0, extent = 0, module = 0;
    for (const QChar ch : modules) {
        const char k = ch.toLatin1();
        const bool isBar = k >= '1' && k <= '4';
        const int count = isBar ? k - '0' : k - 'A' + 1;
        // With wide elements, any count above 1 means wide. For n = 2 and w = 3 the elements 1A3
        // take 2 + 2 + 3 = 7 pixels there, and 2 + 2 + 6 = 10 in the other symbologies.
        const int width = wide ? (count == 1 ? n : w) : count * n;
        if (isBar) {
            onBar(x, width, module);
            extent = x + width;
        }
        x += width;
        module += count;
    }
    return extent;
}

}  // namespace

namespace {

// The width the symbology's rules give for a data text of its length, for data whose bars cannot
// be made (a character the symbology does not encode, a wrong count): the record of such a barcode
// keeps the room a valid one would take instead of shrinking to nothing.
int ruleWidth(const BarcodeRequest& r) {
    const auto [n, w] = BarcodeModuleWidths(r);
    const QByteArray& d = r.data;
    const int L = int(d.size());
    switch (r.symbology) {
    // Nine elements a character, three of them wide, plus start, stop and the gaps between: three
    // characters at n = 2, w = 3 give 3 * 7 * 5 + 2 * 4 = 113.
    case BcCode39: return 3 * (w + 2 * n) * (L + 2) + n * (L + 1);
    case BcCode39Mod43: return 3 * (w + 2 * n) * (L + 3) + n * (L + 2);
    case BcCode39Mod10Even: case BcCode39Mod10Odd: {
        int k = int(withoutSpaces(d).size());
        if (k == 13) k = 14;
        return 3 * (w + 2 * n) * (k + 2) + n * (k + 1);
    }
    // Eleven modules a value; the 24 are the check value's 11 and the stop's 13. The fixed sets
    // below add the start value's 11, hence 35.
    case BcCode128Auto: case BcUccEan128: return n * (11 * int(Code128CodeSets(r.symbology, d).size()) + 24);
    case BcCode128A: case BcCode128B: return n * (11 * L + 35);
    case BcCode128C: return n * (11 * ((L + 1) / 2) + 35);
    case BcInterleaved2of5: return w + L * (2 * w + 3 * n) + 6 * n;
    case BcUpcA: case BcEan13: return 95 * n;
    case BcUpcE: return 51 * n;
    case BcEan8: return 67 * n;
    case BcCodabar: case BcCodabarMod10Even: case BcCodabarMod10Odd: {
        // These characters have three wide elements, the rest of the alphabet two. Plain Codabar
        // 12 at n = 2, w = 3 gives 2 * 16 + 2 * 3 + 2 * 17 = 72, the added start and stop being of
        // the wider kind.
        static const QByteArray threeWide = ":/.+ABCD";
        int c = 0;
        for (const char ch : d)
            if (threeWide.contains(ch)) ++c;
        int v = c + (r.symbology == BcCodabar ? 0 : 1);
        if (d.isEmpty() || !isStartStop(d.front())) ++v;
        if (d.isEmpty() || !isStartStop(d.back())) ++v;
        return (5 * n + 2 * w) * (L - c) + n * (L + 1) + (4 * n + 3 * w) * v;
    }
    }
    return 0;
}

}  // namespace

int MeasureBarcode(const BarcodeRequest& r) {
    if (r.symbology < 1 || r.symbology > kTapeSymbologyCount) return 0;
    // the symbology's width rule, for valid and invalid data alike
    return ruleWidth(r);
}

int EncodeBarcode(const BarcodeRequest& r, int x, int y) {
    if (const int e = CheckBarcodeData(r.symbology, r.data)) return e;
    const bool ean = isEanFamily(r.symbology);
    const bool shorten = ean && r.textPosition != TextNone;
    walkElements(r, barcodeModules(r.symbology, r.data), [&](int left, int width, int module) {
        int top = y, height = r.barHeight;
        // Bars between the guards make room for the text. With height 50 and text height 10 they
        // cover 0 to 40 for text below and 10 to 50 for text above.
        if (shorten && !isGuardModule(r.symbology, module)) {
            height -= r.textHeight;
            if (r.textPosition == TextAbove) top += r.textHeight;
        }
        if (r.drawBar) r.drawBar(x + left, top, width, height, r.callerData);
    });
    return 0;
}

std::optional<QByteArray> FormatBarcodeText(const BarcodeRequest& r) {
    const int s = r.symbology;
    if (CheckBarcodeData(s, r.data) != 0) return std::nullopt;
    const QByteArray& d = r.data;
    switch (s) {
    case BcUpcA: {
        const QByteArray p = padded(d, 11);
        return p + QByteArray::number(EanUpcCheckDigit(p));
    }
    case BcUpcE: {
        const QByteArray e = upcEDigits(d);
        return e + QByteArray::number(EanUpcCheckDigit(upcEExpanded(e)));
    }
    case BcEan8: case BcEan13: {
        const QByteArray p = padded(d, s == BcEan8 ? 7 : 12);
        return p + QByteArray::number(EanUpcCheckDigit(p));
    }
    case BcCode39Mod10Even: case BcCode39Mod10Odd: case BcCodabarMod10Even: case BcCodabarMod10Odd: {
        const QByteArray k = withoutSpaces(d);
        QByteArray full = k;
        if (k.size() == 13) full += mod10Digit(k, s == BcCode39Mod10Odd || s == BcCodabarMod10Odd);
        QByteArray out;
        // Groups the 14 characters as 1, 4, 4, 4, 1: 1234567890123 with check digit 5 reads 1 2345
        // 6789 0123 5.
        for (qsizetype i = 0; i < full.size(); ++i) {
            out += full[i];
            if ((i == 0 || i == 4 || i == 8 || i == 12) && i + 1 < full.size()) out += ' ';
        }
        return out;
    }
    // The modulo 43 character and the Codabar start and stop that the encoder adds do not appear
    // in the text.
    default: return d;
    }
}

QString itf14Modules(const QByteArray& digits) {
    QByteArray d = digits;
    for (const char c : d)
        if (!isDigit(c)) return {};
    // A check digit that came with the data is compared before one is appended; 13 digits cannot
    // fail here.
    if (d.size() == 14 && EanUpcCheckDigit(d.left(13)) != d[13] - '0') return {};
    if (d.size() == 13) d += char('0' + EanUpcCheckDigit(d));
    if (d.size() != 14) return {};
    return barcode::interleaved2of5Bars(QString::fromLatin1(d));
}

QString postalBars(const QByteArray& data, bool planet) {
    // five bars a digit, two of them full (POSTNET) or two of them half (PLANET)
    static const char* const full[10] = {"11000", "00011", "00101", "00110", "01001",
                                         "01010", "01100", "10001", "10010", "10100"};
    QByteArray d;
    for (const char c : data) {
        if (c == '-' || c == ' ') continue;
        if (!isDigit(c)) return {};
        d += c;
    }
    const qsizetype n = d.size();
    if (planet ? n != 11 && n != 13 : n != 5 && n != 9 && n != 11) return {};
    int sum = 0;
    for (const char c : d) sum += c - '0';
    d += char('0' + (10 - sum % 10) % 10);
    QString out = QStringLiteral("tA");
    // The table marks POSTNET's full bars, and PLANET inverts each one: digit 1 is ssstt in
    // POSTNET and tttss in PLANET. Five digits and their check digit make 6 * 5 + 2 = 32 bars with
    // the frame.
    for (const char c : d)
        for (const char* b = full[c - '0']; *b; ++b) out += QString(((*b == '1') != planet) ? 't' : 's') + 'A';
    return out + 't';
}

}  // namespace tape
