/*
 * Turns a typed code into a bar string, one character per bar or space, and reads such strings
 * back as module totals or device positions. codifica_barre is the main way in: it normalises the
 * text, refuses what the symbology cannot hold, then looks the characters up in pattern tables, so
 * its checks must stay ahead of the lookups. Failures travel in the same string as a marker
 * starting with a slash, where moduleCount and barSpans stop, so a marker measures zero and draws
 * no bars. The number and text routines share no state; allDigits builds on controlla_numero, and
 * both number readers on numberText.
 */
#include "trade/barcode/barcodeencoder.h"
#include "platform/textfile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace barcode {

namespace {

// 2 of 5: the five elements of each digit, W wide.
constexpr std::array<const char*, 10> k25 = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                              "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};

// Code 39: the characters and their nine elements (bar first), 1 wide.
const QString k39Chars = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*");
// Kept in the order of k39Chars: code39 uses a position there as the index here, and takes the
// last entry, "*", as start and stop.
constexpr std::array<const char*, 44> k39 = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
    "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
    "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
    "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
    "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010101000",
    "010100010", "010001010", "000101010", "010010100"};

// EAN/UPC: set A (odd parity); set C is its complement, set B set C reversed.
constexpr std::array<const char*, 10> kEanA = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                                "0110001", "0101111", "0111011", "0110111", "0001011"};
// The set A/B sequence of EAN-13 digits 2 to 7 by the leading digit.
constexpr std::array<const char*, 10> kEan13Parity = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                       "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Code 128: the element widths of symbols 0 to 106 (106 the stop).
constexpr std::array<const char*, 107> k128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

const QString kErrN = QStringLiteral("/ERRORE=N/");
const QString kErrL = QStringLiteral("/ERRORE=L/");
const QString kErrD = QStringLiteral("/ERRORE=D/");

// The character's code is its byte in the system code page ("?" for one the page lacks).
QString noPattern(QChar c) {
    // Adding 1000 and keeping the last three digits pads with zeros: "*" is byte 42, 1042, so
    // "/ERRORE=P:042/".
    return QStringLiteral("/ERRORE=P:%1/").arg(QString::number(1000 + platform::byte1252Or(c, '?') % 1000).right(3));
}

// No range check, and the result indexes the tables: the character must already be 0 to 9, which
// allDigits settles for codifica_barre.
int digit(QChar c) { return c.unicode() - '0'; }

QChar bar(int w) { return QChar('0' + w); }
// "A" is one module, hence the minus one: 3 gives "C", where bar(3) gives "3".
QChar space(int w) { return QChar('A' + w - 1); }

// Bars of 2 of 5 with bars only: five bars, one-module spaces between them.
QString barsOnly(int d) {
    // Digit 0, NNWWN, becomes "1A1A3A3A1": 13 modules, 14 with the "A" that codifica_barre puts
    // before it. The text layout in bardrawing.cpp counts on that 14.
    QString out;
    for (int i = 0; i < 5; ++i) {
        if (i) out += 'A';
        out += k25[size_t(d)][i] == 'W' ? '3' : '1';
    }
    return out;
}

// On failure error holds the marker and the result is empty; on success error is left untouched,
// so callers pass in an empty one. Three of the nine elements are wide, so a character takes 3 * 3
// + 6 = 15 modules, 16 with the narrow gap before it.
QString code39(const QString& code, QString& error) {
    const auto pattern = [](int index) {
        QString out;
        for (int i = 0; i < 9; ++i) {
            const bool wide = k39[size_t(index)][i] == '1';
            out += i % 2 == 0 ? bar(wide ? 3 : 1) : space(wide ? 3 : 1);
        }
        return out;
    };
    const int star = int(k39Chars.size()) - 1;
    QString out = pattern(star);
    for (const QChar c : code) {
        const int index = int(k39Chars.indexOf(c));
        // A typed "*" is refused although it has a pattern: inside the data a reader would take it
        // for the stop.
        if (index < 0 || index == star) {
            error = noPattern(c);
            return {};
        }
        out += 'A' + pattern(index);
    }
    return out + 'A' + pattern(star);
}

// Digit 0 is 0001101 in set A, 1110010 in C and, that reversed, 0100111 in B. A set letter other
// than A or C ends as B.
QString eanSet(int d, char set) {
    QString a = QString::fromLatin1(kEanA[size_t(d)]);
    if (set == 'A') return a;
    QString c;
    for (const QChar m : a) c += m == '0' ? '1' : '0';
    if (set == 'C') return c;
    std::reverse(c.begin(), c.end());
    return c;
}

QString modules(const QString& bits) {
    // Only light modules change, so a dark run of two stays "11" until barSpans joins it.
    QString out = bits;
    out.replace('0', 'A');
    return out;
}

// More than 14 digits fail just as a letter does, and codifica_barre answers both with the N
// marker. An empty code passes here; the fixed-length symbologies then refuse it by its length.
bool allDigits(const QString& code) {
    // controlla_numero takes its text by reference and may rewrite it.
    QString copy = code;
    return code.size() <= 14 && controlla_numero(copy, 0, 14, 0, 0, QChar(',')) == 1;
}

}  // namespace

// Widths alternate bar and space, bar first: symbol 104 is "211214", so "2A1B1D". The loop runs to
// the end of the text because the stop has seven elements, the others six. A value outside the
// table gives "".
QString code128Symbol(int value) {
    QString out;
    if (value < 0 || value > 106) return out;
    const char* w = k128[size_t(value)];
    for (int i = 0; w[i]; ++i) out += i % 2 == 0 ? bar(w[i] - '0') : space(w[i] - '0');
    return out;
}

QString eanDigitModules(int d, char set) { return d >= 0 && d <= 9 ? eanSet(d, set) : QString(); }

// The first digit of a pair sets the bars, the second the spaces between them: "01" is NNWWN and
// WNNNW, so "1C1A3A3A1C", 18 modules. An unpaired last digit would be dropped, so codifica_barre
// refuses odd counts before calling.
QString interleaved2of5Bars(const QString& code) {
    QString out = QStringLiteral("1A1A");
    for (qsizetype i = 0; i + 1 < code.size(); i += 2) {
        const char* b = k25[size_t(digit(code[i]))];
        const char* s = k25[size_t(digit(code[i + 1]))];
        for (int k = 0; k < 5; ++k) {
            out += b[k] == 'W' ? '3' : '1';
            out += s[k] == 'W' ? 'C' : 'A';
        }
    }
    return out + QStringLiteral("3A1A");
}

// Also the gate of codifica_barre: a new symbology needs its name here, a branch there before the
// closing Code 128 part, and a text layout in bardrawing.cpp.
QStringList symbologies() {
    return {QStringLiteral("2/5BARRE"), QStringLiteral("2/5IND"), QStringLiteral("2/5INT"),
            QStringLiteral("39"),       QStringLiteral("32"),     QStringLiteral("EAN8"),
            QStringLiteral("EAN13"),    QStringLiteral("UPC/A"),  QStringLiteral("128B")};
}

// For 590123412345 the digits weighing 1 add up to 17 and those weighing 3 to 22, so 17 + 66 = 83
// and the check digit is 7.
int eanCheckDigit(const QString& digits) {
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const bool three = (digits.size() - i) % 2 == 1;  // the digit next to the check digit weighs 3
        sum += digit(digits[i]) * (three ? 3 : 1);
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10;
}

// Character by character: one character stays one ("\u00df" is no "SS").
static QString upperEach(const QString& text) {
    QString out = text;
    for (QChar& c : out) c = c.toUpper();
    return out;
}

QString codifica_barre(const QString& tipoIn, const QString& codiceIn) {
    const QString tipo = tipoIn.toUpper();
    const bool code128 = tipoIn == QLatin1String("128B");
    // Set B of Code 128 has lower-case letters, so its text is kept as typed; upper-casing lets
    // Code 39 accept letters typed small.
    const QString code = code128 ? codiceIn : upperEach(codiceIn);
    if (!symbologies().contains(tipo)) return {};
    const bool numeric = tipo != QLatin1String("39") && tipo != QLatin1String("128B");
    // Has to precede the branches below: they pass characters to digit() and use the result as a
    // table index.
    if (numeric && !allDigits(code)) return kErrN;

    if (tipo == QLatin1String("2/5BARRE") || tipo == QLatin1String("2/5IND")) {
        const bool full = tipo == QLatin1String("2/5BARRE");
        QString out = full ? QStringLiteral("3A3A1") : QStringLiteral("1A1");
        // The "A" before each digit parts it from the start or the previous digit. For 2/5IND, "0"
        // gives "1A1", "A1A1A3A3A1", "A3A1".
        for (const QChar c : code) out += 'A' + barsOnly(digit(c));
        return out + (full ? QStringLiteral("A3A1A3") : QStringLiteral("A3A1"));
    }
    if (tipo == QLatin1String("2/5INT")) {
        if (code.size() % 2) return kErrD;
        return interleaved2of5Bars(code);
    }
    if (tipo == QLatin1String("39")) {
        QString error;
        const QString out = code39(code, error);
        return error.isEmpty() ? out : error;
    }
    if (tipo == QLatin1String("32")) {
        if (code.size() != 9) return kErrL;
        static const QString base32 = QStringLiteral("0123456789BCDFGHJKLMNPQRSTUVWXYZ");
        // Nine digits stay below 32^6 = 1073741824, so six characters suffice. They are filled
        // from the right: 000000042 is 1 * 32 + 10, giving "00001B".
        qint64 v = code.toLongLong();
        QString six(6, '0');
        for (int i = 5; i >= 0; --i) {
            six[i] = base32[int(v % 32)];
            v /= 32;
        }
        QString error;
        // error stays empty, since the characters of base32 all occur in k39Chars.
        return code39(six, error);
    }
    if (tipo == QLatin1String("EAN8") || tipo == QLatin1String("EAN13") || tipo == QLatin1String("UPC/A")) {
        const int length = tipo == QLatin1String("EAN8") ? 8 : tipo == QLatin1String("EAN13") ? 13 : 11;
        if (code.size() != length) return kErrL;
        if (tipo == QLatin1String("UPC/A")) {
            const int check = eanCheckDigit(code);
            QString bits = QStringLiteral("101");
            for (int i = 0; i < 6; ++i) bits += eanSet(digit(code[i]), 'A');
            bits += QStringLiteral("01010");
            for (int i = 6; i < 11; ++i) bits += eanSet(digit(code[i]), 'C');
            bits += eanSet(check, 'C') + QStringLiteral("101");
            // The check digit was not typed, so it is handed on behind the bars for the drawing to
            // print: 03600029145 ends with "/CD=2/".
            return modules(bits) + QStringLiteral("/CD=%1/").arg(check);
        }
        QString bits = QStringLiteral("101");
        if (length == 8) {
            for (int i = 0; i < 4; ++i) bits += eanSet(digit(code[i]), 'A');
            bits += QStringLiteral("01010");
            for (int i = 4; i < 8; ++i) bits += eanSet(digit(code[i]), 'C');
        } else {
            // The leading digit gets no modules of its own; it shows only in the sets chosen for
            // the next six. A leading 5 picks ABBAAB.
            const char* parity = kEan13Parity[size_t(digit(code[0]))];
            for (int i = 1; i < 7; ++i) bits += eanSet(digit(code[i]), parity[i - 1]);
            bits += QStringLiteral("01010");
            for (int i = 7; i < 13; ++i) bits += eanSet(digit(code[i]), 'C');
        }
        return modules(bits + QStringLiteral("101"));
    }
    // Code 128, set B.
    const auto symbol = code128Symbol;
    QString out = symbol(104);
    // The start symbol counts once in the sum, then each character by its position from 1. "A" has
    // value 33: 104 + 33 = 137, and 137 % 103 = 34 is the check symbol.
    int sum = 104;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const int c = code[i].unicode();
        // Keeps c - 32 within 0 to 95, the values set B has for characters; the symbols above are
        // controls.
        if (c < 32 || c > 127) return noPattern(code[i]);
        out += symbol(c - 32);
        sum += int(i + 1) * (c - 32);
    }
    return out + symbol(sum % 103) + symbol(106);
}

// Stops at the first foreign character instead of skipping it: the "C" and "D" of a "/CD=2/"
// trailer would otherwise count as spaces.
double moduleCount(const QString& barre) {
    double n = 0;
    for (const QChar c : barre) {
        const char k = c.toLatin1();
        if (k >= '1' && k <= '4') n += k - '0';
        else if (k >= 'A' && k <= 'D') n += k - 'A' + 1;
        else if (k == '5' || k == 'E') n += 4.5;
        else break;
    }
    return n;
}

std::pair<int, int> quietZones(const QString& tipo) {
    const QString t = tipo.toUpper();
    if (t == QLatin1String("EAN13")) return {11, 7};
    if (t == QLatin1String("EAN8")) return {7, 7};
    if (t == QLatin1String("UPC/A")) return {9, 9};
    return {10, 10};
}

std::vector<std::pair<int, int>> barSpans(const QString& barre, double x0, double modulo) {
    std::vector<std::pair<int, int>> out;
    double m = 0;  // modules from x0
    // Rounds the position reached so far, not each width, so errors do not add up. With x0 0 and
    // modulo 1.5, "1A1" gives [0, 2) and [3, 5).
    const auto snap = [&](double modules) { return int(std::floor(x0 + modules * modulo + 0.5)); };
    bool afterBar = false;
    for (const QChar c : barre) {
        const char k = c.toLatin1();
        if (k >= '1' && k <= '4') {
            const int left = snap(m);
            m += k - '0';
            const int right = std::max(snap(m), left + 1);  // a bar is never thinner than one unit
            // Extends the previous bar, so the "11" of an EAN digit is drawn without a seam.
            if (afterBar) out.back().second = right;         // dark modules side by side are one bar
            else out.emplace_back(left, right);
            afterBar = true;
        } else if (k >= 'A' && k <= 'D') {
            m += k - 'A' + 1;
            afterBar = false;
        } else {
            break;
        }
    }
    return out;
}

// --- Number and text routines -------------------------------------------------------------

namespace {

// What valore_numero keeps of the text: digits, one decimal mark and one minus ("" for more).
QString numberText(const QString& testo, int opzioni, QChar sep) {
    QString t = testo;
    // Done before the filtering, which would drop a "." that is not sep. With sep "," the text
    // "1.5" reads 1.5 with bit 2 and 15 without.
    if (opzioni & 2) {
        const qsizetype dot = t.indexOf('.');
        if (dot >= 0) t[dot] = sep;
    }
    QString kept;
    int seps = 0, minus = 0;
    for (const QChar c : t) {
        if (c.isDigit() && c.unicode() < 128) kept += c;
        else if (c == sep) {
            kept += c;
            ++seps;
        } else if (c == '-') {
            kept += c;
            ++minus;
        }
    }
    return seps > 1 || minus > 1 ? QString() : kept;
}

}  // namespace

QString valore_numero_testo(const QString& testo, int opzioni, QChar sep) {
    QString t = numberText(testo, opzioni, sep);
    // Empty means nothing usable was left, or too many marks or minuses; both read as zero.
    if (t.isEmpty()) return QStringLiteral("0");
    t.replace(sep, '.');
    return t;
}

double valore_numero(const QString& testo, int opzioni, QChar sep) {
    const QString t = numberText(testo, opzioni, sep);
    if (t.isEmpty()) return 0;
    const bool negative = t.contains('-');
    QString digits = t;
    digits.remove('-');
    const qsizetype p = digits.indexOf(sep);
    double value = 0;
    if (p >= 0) {
        value = digits.left(p).toDouble();
        QString decimals = digits.mid(p + 1);
        while (decimals.endsWith('0')) decimals.chop(1);
        // The decimals are read as a whole number and scaled: "12,50" is 12 + 5 / 10. With no
        // digits before the mark the whole part is 0.
        if (!decimals.isEmpty()) value += decimals.toDouble() / std::pow(10.0, double(decimals.size()));
    } else {
        // The whole text: a minus may lead or trail the digits, not stand among them.
        const qsizetype m = t.indexOf('-');
        // "-12" and "12-" both read as -12, "1-2" as 0.
        if (m > 0 && m < t.size() - 1) return 0;
        value = std::round(digits.toDouble() * 10000) / 10000;
    }
    return negative ? -value : value;
}

// With segno 1, three whole digits, two decimals and sep ",", "-12.50" returns 1 and becomes
// "-12,50". The text can already be changed when a later character makes the result 0.
int controlla_numero(QString& testo, int segno, int max_interi, int max_decimali, int opzioni, QChar sep) {
    int interi = 0, decimali = 0;
    bool seen = false;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c == '-') {
            if (segno == 0 || i != 0) return 0;
        } else if (c.unicode() >= '0' && c.unicode() <= '9') {
            (seen ? decimali : interi)++;
        } else if (c == sep || c == '.' || c == ',') {
            if (c != sep) {
                if (opzioni & 1) return 0;
                testo[i] = sep;
            }
            // A mark may open the number but not close it: ",5" passes, "5," does not.
            if (max_decimali == 0 || seen || i == testo.size() - 1) return 0;
            seen = true;
        } else {
            return 0;
        }
    }
    return interi > max_interi || decimali > max_decimali ? 0 : 1;
}

double arrotonda(double valore, int esponente, double passo) {
    const double f = std::pow(10.0, -esponente);
    const double sign = valore > 0 ? 1 : valore < 0 ? -1 : 0;
    double scaled = valore * f;
    // Removes binary noise before the half is added: 1.005 * 100 comes out just under 100.5 and
    // would give 1.00; cleaned to 100.5 it gives 1.01.
    if (esponente >= -4 && esponente <= -1) scaled = std::round(scaled * 10000) / 10000;  // four decimals
    double r = std::trunc(scaled + sign * 0.5) / f;
    if (passo != 0) {
        const double p = std::round(passo);
        const double whole = std::round(r);
        const double rest = p != 0 ? std::fmod(whole, p) : 0;
        // Cuts to the multiple nearer zero, then goes one step outwards if the remainder is at
        // least half a step. With passo 50, 1237 goes to 1200, remainder 37, so 1250; fmod keeps
        // the sign, so -1237 gives -1250.
        r = std::trunc(r / passo) * passo;
        if (std::abs(rest) >= passo / 2) r += rest > 0 ? passo : -passo;
    }
    return r;
}

QString pulisci_testo(const QString& testo, int opzioni) {
    QString t = testo;
    // Comes before the trimming so that tabs at the ends go too; with bit 1 they stay and stop it.
    if (!(opzioni & 1)) t.replace('\t', ' ');
    qsizetype a = 0, b = t.size();
    while (a < b && t[a] == ' ') ++a;
    while (b > a && t[b - 1] == ' ') --b;
    t = t.mid(a, b - a);
    const qsizetype nul = t.indexOf(QChar(0));
    return nul >= 0 ? t.left(nul) : t;
}

QString sostituisci(const QString& testo, const QString& cerca, const QString& con, int opzioni) {
    // An empty search text would match at every position.
    if (cerca.isEmpty()) return testo;
    const Qt::CaseSensitivity cs = (opzioni & 2) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString t = testo;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = t.indexOf(cerca, from, cs);
        if (at < 0) break;
        t.replace(at, cerca.size(), con);
        if (!(opzioni & 1)) break;
        // Continues behind the inserted text, so a replacement containing cerca cannot loop for
        // ever: "a" by "aa" turns "aba" into "aabaa".
        from = at + con.size();
    }
    return t;
}

QString estrai_parametro(const QString& etichetta, const QString& testo, const QString& terminatore) {
    const qsizetype at = testo.indexOf(etichetta, 0, Qt::CaseInsensitive);
    if (at < 0 || etichetta.isEmpty()) return {};
    const qsizetype start = at + etichetta.size();
    // Without a terminator, or when it is not found, the value runs to the end of the text.
    const qsizetype end = terminatore.isEmpty() ? -1 : testo.indexOf(terminatore, start);
    return end < 0 ? testo.mid(start) : testo.mid(start, end - start);
}

double massimo(const std::vector<double>& valori) {
    if (valori.empty()) return 0;
    // Starting from the first element, not 0, keeps arrays of negatives right: -3 and -1 give -1.
    double best = valori[0];
    for (const double v : valori)
        if (v > best) best = v;
    return best;
}

}  // namespace barcode
