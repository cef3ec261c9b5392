// The PDF writer's frame: properties, file structure, pages, text and stored objects.
#include "printing/pdfcreator.h"

#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "core/dialogs/msgbox.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/privatetemp.h"
#include "platform/textfile.h"

#include <QDir>
#include <QTemporaryFile>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>

namespace {

// Writes a PDF file front to back through one buffer that is emptied to disk as it fills.
// InitPDFFile opens the file and writes the header, information and catalog, BeginPage and EndPage
// frame each page's content stream, and ClosePDFFile adds the resources, page tree,
// cross-reference table and trailer. WriteObjectStart numbers each object and records its offset,
// so every object has to begin there. Stream lengths and shared resources become known late, so
// earlier objects refer to them by object number. Text calls append operators to the open stream,
// while the spacing and scaling they set also feed the width calculation used for alignment.
constexpr char CR = '\r';
constexpr int kOverflow = 6;
// Also bounds the pages: each takes three objects (page, contents, length), so BeginPage stops at
// 8388607 / 3 = 2796202.
constexpr qint32 kMostObjects = 8388607;

QString num(qint64 n) { return QString::number(n); }

}  // namespace

clsPDFCreator::clsPDFCreator() = default;

// closeFile swallows the AppError of a failed last write, which matters here because an exception
// leaving a destructor ends the program.
clsPDFCreator::~clsPDFCreator() { closeFile(); }

// ---- Properties ------------------------------------------------------------------------------

void clsPDFCreator::setEncodeASCII85(bool value) { EncodeASCII85 = value; }
// Converted with the ScaleMode in force at this call, so the scale has to be set first; changing
// it later does not touch the stored points. The paper width and height work the same way.
void clsPDFCreator::setMargin(float value) { Margin = ConvertToPoints(value); }
void clsPDFCreator::setPaperWidth(float value) { PaperWidth = ConvertToPoints(value); }
void clsPDFCreator::setPaperHeight(float value) { PaperHeight = ConvertToPoints(value); }
void clsPDFCreator::setScaleMode(qint32 value) { ScaleMode = value; }
void clsPDFCreator::setOrientation(qint32 value) { Orientation = value; }
// Read while InitPDFFile writes the information object, so a title set after that no longer
// reaches the file. Paper size and orientation are read in ClosePDFFile, one setting for all
// pages.
void clsPDFCreator::setTitle(const QString& value) { Title = value; }

// The sizes are already points, so ScaleMode plays no part. An unknown value keeps the present
// size, and a later setPaperHeight replaces the height alone: with scale 3, a height of 32 becomes
// 32 * 72 / 2.54 = 907.087 points.
void clsPDFCreator::setPaperSize(qint32 value) {
    switch (value) {
    case 0: PaperWidth = 595.2f; PaperHeight = 842.0f; break;
    case 1: PaperWidth = 842.0f; PaperHeight = 1190.5f; break;
    case 2: PaperWidth = 612.0f; PaperHeight = 792.0f; break;
    case 3: PaperWidth = 612.0f; PaperHeight = 864.0f; break;
    default: break;
    }
}

// ---- Shared routines -------------------------------------------------------------------------

float clsPDFCreator::ConvertToPoints(float value) const {
    // Worked in double and narrowed once at the end. 25.4 in scale 2 gives 25.4 * 72 / 25.4 = 72
    // points; an unknown scale gives 0.
    const double v = double(value) * 72.0;
    switch (ScaleMode) {
    case 0: return value;
    case 1: return float(v);
    case 2: return float(v / 25.4);
    case 3: return float(v / 2.54);
    default: return 0.0f;
    }
}

float clsPDFCreator::ConvertFromPoints(float value) const {
    const double v = double(value) / 72.0;
    switch (ScaleMode) {
    case 0: return value;
    case 1: return float(v);
    case 2: return float(v * 25.4);
    case 3: return float(v * 2.54);
    default: return 0.0f;
    }
}

namespace {

// The number as FormatPdfNumber writes it, appended to out: rounded to decimals places (ties to
// even), without trailing zeros, "0" for zero. Built in bytes: a page writes thousands of them.
template <class Out>
void writePdfNumber(Out& out, double value, int decimals);

// The numbers last written, by their bits and places: a list's rows repeat their line's height,
// their type's size and their columns' left edges, cell after cell.
struct WrittenNumber {
    quint64 bits = 0;
    int decimals = -1;
    char length = 0;
    char text[23];
};

// Looks the number up among those last written and formats it only on a miss. Each slot holds one
// number, so a different value falling on the same slot simply replaces it.
template <class Out>
void appendPdfNumber(Out& out, double value, int decimals) {
    // Stored entries start with decimals -1, so after this clamp an unused slot can never match,
    // not even for the value 0 whose bits are all zero.
    if (decimals < 0) decimals = 0;
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    static thread_local std::array<WrittenNumber, 256> written;
    // The multiplication spreads the bits of the value and the shift keeps the top eight, an index
    // from 0 to 255 that always fits the table.
    WrittenNumber& w = written[size_t((bits * 0x9E3779B97F4A7C15ull) >> 56)];
    if (w.bits == bits && w.decimals == decimals) {
        out.append(w.text, w.length);
        return;
    }
    // A position and not a pointer, because appending may move the buffer.
    const qsizetype start = out.size();
    writePdfNumber(out, value, decimals);
    const qsizetype length = out.size() - start;
    // Longer texts are written but not remembered, as the slot has no room for them.
    if (length <= qsizetype(sizeof w.text)) {
        w.bits = bits;
        w.decimals = decimals;
        w.length = char(length);
        std::memcpy(w.text, out.constData() + start, size_t(length));
    }
}

template <class Out>
void writePdfNumber(Out& out, double value, int decimals) {
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) scale *= 10.0;
    const double scaled = std::nearbyint(value * scale);  // ties to even
    // 9.0e18 lies below the largest qint64, so the cast further down is always defined.
    // Infinities, NaN and huge values take Qt's slower formatting instead.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18) {
        const QByteArray text = QString::number(value, 'f', decimals).replace(',', '.').toLatin1();
        out.append(text.constData(), text.size());
        return;
    }
    const qint64 units = qint64(scaled);
    // Also catches small negatives: -0.0004 at three places rounds to zero and comes out as "0",
    // not "-0".
    if (units == 0) {
        out.append("0", 1);
        // Example with three places: 12.3456 becomes 12346 units, whose top two digits give "12"
        // and the rest ".346". 0.05 becomes 50 units; digit() supplies the missing leading zeros,
        // and the trailing zero is dropped, giving "0.05".
        return;
    }
    quint64 magnitude = units < 0 ? quint64(-units) : quint64(units);
    char low[24];  // the digits, least significant first
    int n = 0;
    do {
        low[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const auto digit = [&](int i) { return i < n ? low[i] : '0'; };
    // With 50 units and three places n is 2, so top is 4 and the loop below still writes the 0
    // before the point.
    const int top = std::max(n, decimals + 1);  // at least one whole digit
    QVarLengthArray<char, 64> text(top + 2);  // sign, digits and point: written here, appended in one go
    char* at = text.data();
    if (units < 0) *at++ = '-';
    for (int i = top - 1; i >= decimals; --i) *at++ = digit(i);
    int zeros = 0;
    while (zeros < decimals && digit(zeros) == '0') ++zeros;
    // When all the decimals are zero the point goes too, so 12.0 is written "12".
    if (zeros < decimals) {
        *at++ = '.';
        for (int i = decimals - 1; i >= zeros; --i) *at++ = digit(i);
    }
    out.append(text.constData(), at - text.constData());
}

}  // namespace

QString clsPDFCreator::FormatPdfNumber(double value, qint16 decimals) {
    QByteArray out;
    appendPdfNumber(out, value, decimals);
    return QString::fromLatin1(out);
}

QString clsPDFCreator::EscapePdfString(const QString& text) {
    QString out = text;
    out.replace('\\', QStringLiteral("\\\\"));
    out.replace('(', QStringLiteral("\\("));
    out.replace(')', QStringLiteral("\\)"));
    return out;
}

namespace {

// PDFDocEncoding's codes 0x80..0xA0 that differ from Latin-1 (0x9F stays undefined).
constexpr char16_t kPdfDocHigh[33] = {
    0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039, 0x203A, 0x2212,
    0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141,
    0x0152, 0x0160, 0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E, 0,      0x20AC};

// The character's code in PDFDocEncoding; -1 when it has none.
int pdfDocCode(char16_t u) {
    if (u == '\t' || u == '\n' || u == '\r' || (u >= 0x20 && u < 0x7F)) return u;
    // 0xA0 is left out because this encoding uses that code for the euro sign, found in the table
    // at index 32; a no-break space therefore has no code here.
    if (u > 0xA0 && u <= 0xFF && u != 0xAD) return u;
    for (int i = 0; i < 33; ++i)
        if (kPdfDocHigh[i] == u) return 0x80 + i;
    return -1;
}

}  // namespace

QByteArray clsPDFCreator::PdfTextString(const QString& text) {
    QByteArray doc = "(";
    for (QChar ch : text) {
        const int code = pdfDocCode(ch.unicode());
        // One character without a code discards what was built and sends the whole text as UTF-16,
        // since a string cannot mix the two encodings.
        if (code < 0) {
            QByteArray hex = "<FEFF";
            // The added 0x10000 keeps the leading zeros: 'A' gives "10041", and dropping the first
            // digit leaves "0041". Characters beyond 16 bits are already surrogate pairs in the
            // QString and go out as two such groups.
            for (QChar c : text) hex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
            return hex + ">";
        }
        if (code == '\\' || code == '(' || code == ')') doc += '\\';
        // Escaped because a PDF reader takes a bare carriage return inside a literal string as a
        // line feed.
        if (code == '\r') doc += "\\r";
        else if (code == '\n') doc += "\\n";
        else doc += static_cast<char>(code);
    }
    return doc + ")";
}

QByteArray clsPDFCreator::ASCII85Encode(const QByteArray& bytes) {
    const qsizetype n = bytes.size();
    QByteArray out;
    out.reserve(n / 4 * 5 + 7);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < n; i += 4) {
        const qsizetype remaining = n - i;
        const int take = remaining < 4 ? int(remaining) : 4;
        quint32 group = 0;
        // A short last group is filled with zero bytes on the right. One byte 0x41 becomes
        // 0x41000000, whose first two base-85 digits are 20 and 75, so it is written as "5l"
        // before the end mark.
        for (int k = 0; k < 4; ++k) group = (group << 8) | (k < take ? p[i + k] : 0);
        if (group == 0 && remaining == 4) {  // "z" only for a full final group
            out += 'z';
            continue;
        }
        char digits[5];
        for (int k = 4; k >= 0; --k) {
            digits[k] = char(group % 85 + 33);
            group /= 85;
        }
        // A partial group of k bytes gives k + 1 digits, from which the decoder knows how many
        // bytes to restore.
        out.append(digits, take < 4 ? take + 1 : 5);
    }
    out += "~>";
    return out;
}

// ---- Records and objects ---------------------------------------------------------------------

// The bytes go to the file a quarter of a megabyte at a time: a year's list writes millions of short records.
constexpr qsizetype kPendingBytes = 256 << 10;

// Throws before anything is appended, so a drawing call without an open file leaves no stray bytes
// for the next document. Callers that append directly follow up with written() to keep the buffer
// bounded.
QByteArray& clsPDFCreator::pending() {
    if (!file.isOpen())
        throw AppError(ErrNo::BadFileName, QStringLiteral("PDF file not open"));
    return pending_;
}

void clsPDFCreator::written() {
    if (pending_.size() >= kPendingBytes) writePending();
}

void clsPDFCreator::writePending() {
    if (pending_.isEmpty()) return;
    const qint64 n = file.write(pending_);
    // The size is taken before the buffer is emptied. Emptying comes before the check, so bytes of
    // a failed write are not sent a second time when closeFile writes what is left.
    const qsizetype size = pending_.size();
    pending_.resize(0);
    if (n != size)
        throw AppError(ErrNo::PermissionDenied, "Cannot write " + file.fileName() + ": " + file.errorString());
}

void clsPDFCreator::writeBytes(const QByteArray& bytes) {
    pending() += bytes;
    written();
}

void clsPDFCreator::writePoints(std::initializer_list<float> values, const char* op) {
    QByteArray& out = pending();
    for (const float v : values) {
        appendPdfNumber(out, ConvertToPoints(v), 3);
        out += ' ';
    }
    out += op;
    out += "\r\n";
    written();
}

// Counts the bytes still in memory as if they were on disk. File offsets need this value minus
// one; stream lengths are differences, where the one cancels out.
qint64 clsPDFCreator::filePosition() const { return file.pos() + pending_.size() + 1; }

QByteArray clsPDFCreator::WrittenSince(qint64 place) const {
    // With 1000 bytes in the file, 200 pending and a place of 1101, this gives 100, and the last
    // 100 pending bytes are returned. A negative result means the place has already gone to disk.
    const qint64 from = place - 1 - file.pos();  // within the bytes not yet in the file
    return from >= 0 && from <= pending_.size() ? pending_.mid(from) : QByteArray();
}

void clsPDFCreator::WriteAgain(const QByteArray& bytes) { writeBytes(bytes); }

void clsPDFCreator::WriteLine(const QString& text) { WriteLine(platform::encode1252(text)); }

void clsPDFCreator::WriteLine(const QByteArray& bytes) {
    QByteArray& out = pending();
    out += bytes;
    out += "\r\n";
    written();
}

// Zero asks for the next free number and hands it back through the reference; any other value is
// used as it is, which lets objects 3 and 4 be written last under numbers promised at the start.
qint32 clsPDFCreator::WriteObjectStart(qint32& number) {
    qint32 n = number;
    if (n == 0) n = LastObject + 1;
    // The most objects a reader is bound to open (a year's list runs to about a hundred thousand).
    if (n > kMostObjects) throw AppError(kOverflow, QStringLiteral("Overflow: too many PDF objects"));
    number = n;
    if (LastObject < n) LastObject = n;
    if (XrefEntries.size() < size_t(LastObject)) XrefEntries.resize(size_t(LastObject), -1);
    // Has to be taken before the "obj" line is appended, because the cross-reference table must
    // point at that line's first byte.
    XrefEntries[size_t(n - 1)] = filePosition() - 1;
    WriteLine(num(n) + QStringLiteral(" 0 obj"));
    return number;
}

void clsPDFCreator::WriteObjectEnd() { WriteLine(QStringLiteral("endobj")); }

QString clsPDFCreator::point(float value) const { return FormatPdfNumber(ConvertToPoints(value)); }

// Starting an object inside an open stream would put its text among the drawing operators, and
// would also take the number that the stream's /Length already refers to.
void clsPDFCreator::refuseInsideStream(const char* what) const {
    if (streamOpen)
        throw AppError(ErrNo::InvalidProcedureCall,
                       QStringLiteral("A %1 cannot be declared while a page or stored object is open")
                           .arg(QLatin1String(what)));
}

// Does nothing to the disk when no file is open, so it can follow ClosePDFFile or be called twice.
void clsPDFCreator::closeFile() {
    if (file.isOpen()) {
        try {
            writePending();  // what was written so far, as a file closed half-way holds it
        } catch (const AppError&) {
        }
        file.close();
    }
    pending_.clear();
    FileNumber = 0;
}

// ---- Document frame --------------------------------------------------------------------------

void clsPDFCreator::InitPDFFile(QString& fileName) {
    QString info, catalog;
    qint32 number = 0;
    // Each step is its own function so that Riprova repeats just the one that failed and Ignora
    // passes over it, without redoing output already written. The steps share state and depend on
    // their order.
    const std::vector<std::function<void()>> steps = {
        [&] { closeFile(); },
        [&] {
            if (!fileName.isEmpty()) return;
            // A new file of an unguessable name in this user's own folder: nobody else can plant
            // or read it.
            QTemporaryFile chosen(QDir(platform::privateTempFolder()).filePath(QStringLiteral("~XXXXXX.pdf")));
            // The object goes out of scope at the end of this step, and automatic removal would
            // delete the file before it is opened again by name.
            chosen.setAutoRemove(false);
            if (!chosen.open()) throw AppError(ErrNo::PermissionDenied, "Cannot create a temporary file: " + chosen.errorString());
            fileName = chosen.fileName();
        },
        [&] { FileNumber = 1; },
        [&] { FileName = fileName; },
        [&] {
            file.setFileName(platform::localPath(FileName));
            // pending_ already gathers the writes, so a second buffer in QFile would add nothing
            // but a copy.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
                throw AppError(ErrNo::PermissionDenied, "Cannot create " + FileName + ": " + file.errorString());
            // The extra room takes the append that crosses the writing threshold without moving
            // the buffer.
            pending_.reserve(kPendingBytes + 64 * 1024);
            // A second document on this object starts from scratch.
            PageCount = 0;
            PageList.clear(); FontResources.clear(); FontIndex.clear();
            ImageResources.clear(); ObjectResources.clear();
            ObjectCount = 0; TrueTypeFontCount = 0;
            XrefEntries.clear(); StoredObjects.clear(); LoadedFontMetrics.clear();
            streamOpen = false;
        },
        [&] { WriteLine(QByteArray("%PDF-2.1")); },
        [&] { LastObject = 0; },
        [&] { number = 1; WriteObjectStart(number); },
        [&] {
            const QDateTime t = platform::now();
            info = QStringLiteral("<<") + CR + "/Title " + QString::fromLatin1(PdfTextString(Title)) + CR +
                   "/Author " + QString::fromLatin1(PdfTextString(QStringLiteral("Vexano"))) + CR + "/Creator  " +
                   QString::fromLatin1(PdfTextString(QStringLiteral("Vexano PDFCreator"))) + CR + CR +
                   "/CreationDate (D:" + t.toString(QStringLiteral("yyyyMMddHHmmss")) + "+01'00')" + CR + ">>";
            // Passed as bytes: Latin-1 carries each byte of PdfTextString through unchanged,
            // whereas the QString overload would re-encode it as Windows-1252 and alter codes 0x80
            // to 0x9F.
            WriteLine(info.toLatin1());
        },
        [&] { WriteObjectEnd(); },
        [&] { number = 2; WriteObjectStart(number); },
        [&] {
            // Object 3, the page tree, does not exist yet; ClosePDFFile writes it once the pages
            // are known. Object 4, the resources, is held back in the same way.
            catalog = QStringLiteral("<<") + CR + "/Type /Catalog" + CR + "/Pages 3 0 R" + CR +
                      "/PageLayout /OneColumn" + CR + "/PageMode /UseNone" + CR + "/Lang (it) " + CR +
                      "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>" +
                      CR + ">>";
            WriteLine(catalog);
        },
        [&] { WriteObjectEnd(); },
        [&] { LastObject = 4; if (XrefEntries.size() < 4) XrefEntries.resize(4, -1); },
    };

    // The index moves on after success or Ignora alone. Termina sets NumeroErrore and leaves,
    // which is how the caller learns of it, since no exception gets out.
    for (size_t i = 0; i < steps.size();) {
        try {
            steps[i]();
            ++i;
        } catch (...) {
            TracciaErrore(currentError(), QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("pdf"));
            // The program's own box, its three keys Ignora, Riprova and Termina.
            const int answer = NewMsgBox(QStringLiteral("Il file risulta già Aperto! Chiudere e riprovare!"), 2,
                                         QStringLiteral("MESSAGGIO DI ERRORE"))
                                   .toInt();
            if (answer == vb::Abort) {
                NumeroErrore = 1;
                return;
            }
            if (answer == vb::Retry) continue;
            if (answer == vb::Ignore) {
                ++i;
                continue;
            }
            return;
        }
    }
}

// Writes the page object and opens its contents; EndPage must follow before another page or stored
// object. Without fonts, images or stored objects the first page gets objects 5 and 6, and its
// length gets 7.
qint32 clsPDFCreator::BeginPage() {
    if (PageCount == kMostObjects / 3) throw AppError(kOverflow, QStringLiteral("Overflow: too many pages"));
    ++PageCount;
    qint32 n = 0;
    WriteObjectStart(n);
    WriteLine(QStringLiteral("<<") + CR + "/Type /Page" + CR + "/Parent 3 0 R" + CR + "/Contents " +
              num(n + 1) + " 0 R" + CR + ">>");
    WriteObjectEnd();
    PageList.push_back(n);
    qint32 contents = n + 1;
    WriteObjectStart(contents);
    // The length is a reference to the next object because the stream goes to disk before its size
    // is known.
    WriteLine(QStringLiteral("<< /Length ") + num(n + 2) + " 0 R >>" + CR + "stream");
    StreamStart = filePosition();
    streamOpen = true;
    // Relies on PageCount being raised already, since the page number decides which stored objects
    // appear.
    DrawStoredObjects();
    // A new content stream starts with the PDF default text state, so the fields used by Length go
    // back to those defaults with it.
    CharSpacing = 0.0f;
    WordSpacing = 0.0f;
    HorizontalScaling = 100.0f;
    return PageCount;
}

void clsPDFCreator::EndPage() {
    // The field changes meaning here, from the stream's start to its length: 5401 - 5001 = 400
    // bytes. It must be computed before "endstream" is appended.
    StreamStart = filePosition() - StreamStart;
    streamOpen = false;
    WriteLine(QStringLiteral("endstream"));
    WriteObjectEnd();
    // Takes the next number, the one BeginPage or StartObject named as the stream's /Length.
    qint32 n = 0;
    WriteObjectStart(n);
    WriteLine(num(StreamStart));
    WriteObjectEnd();
}

// Writes object 4 before object 3; their order in the file is free because readers find them
// through the table. Throws if the data cannot be written.
void clsPDFCreator::ClosePDFFile() {
    qint32 n = 4;
    WriteObjectStart(n);
    ResourcesObject = 4;
    QString resources = QStringLiteral("<<") + CR;
    if (!FontResources.isEmpty()) resources += QStringLiteral("/Font <<") + CR + FontResources + ">>" + CR;
    resources += QStringLiteral("/ProcSet [/PDF /Text");
    if (!ImageResources.isEmpty()) resources += QStringLiteral(" /ImageB /ImageC /ImageI");
    resources += QStringLiteral(" ]") + CR;
    if (!ImageResources.isEmpty() || !ObjectResources.isEmpty())
        resources += QStringLiteral("/XObject <<") + CR + ImageResources + CR + ObjectResources + ">>" + CR;
    resources += QStringLiteral(">>");
    WriteLine(resources);
    WriteObjectEnd();

    n = 3;
    WriteObjectStart(n);
    PagesObject = 3;
    // These fields are already points, so they are formatted without the ScaleMode conversion that
    // point() applies.
    const QString w = FormatPdfNumber(PaperWidth), h = FormatPdfNumber(PaperHeight), m = FormatPdfNumber(Margin);
    const QString wm = FormatPdfNumber(PaperWidth - Margin), hm = FormatPdfNumber(PaperHeight - Margin);
    const QString head = QStringLiteral("<<") + CR + "/Type /Pages" + CR + "/Count " + num(PageCount) + CR +
                         "/MediaBox [0 0 " + w + " " + h + "]" + CR + "/CropBox [" + m + " " + m + " " + wm + " " + hm +
                         "]" + CR + (Orientation == 1 ? QStringLiteral("/Rotate 90") : QString()) + CR + "/Kids [";
    // The pages' references, "n 0 R " each (a year's list has 32,000).
    pending() += platform::encode1252(head);
    for (const qint32 page : PageList) {
        pending() += QByteArray::number(page);
        pending() += " 0 R ";
        written();
    }
    std::vector<qint32>().swap(PageList);
    // The resources hang on the page tree and pages name none of their own, so every page inherits
    // the same fonts, images and stored objects.
    WriteLine(QStringLiteral(" ]") + CR + "/Resources " + num(ResourcesObject) + " 0 R" + CR + ">>");
    WriteObjectEnd();

    // Taken before the table's first byte is written, as startxref has to give the offset of the
    // word "xref".
    const qint64 xref = filePosition() - 1;
    // The table written as it is made, a line at a time (a year's list has 100,000 objects).
    writeBytes("xref\r\n0 " + QByteArray::number(LastObject + 1) + "\r\n0000000000 65535 f\r\n");
    for (const qint64 offset : XrefEntries) {
        QByteArray& out = pending();
        if (offset >= 0) {
            char digits[24];
            // Entries are fixed at 20 bytes because readers jump to them by arithmetic: ten
            // digits, eight characters of " 00000 n" and the line end. Offset 1234 is written
            // 0000001234.
            const int n = std::snprintf(digits, sizeof digits, "%010lld", static_cast<long long>(offset));
            out.append(digits + std::max(0, n - 10), std::min(n, 10));  // its last ten digits
            out += " 00000 n";
        }
        out += "\r\n";
        written();
    }
    std::vector<qint64>().swap(XrefEntries);
    // The size is one more than the highest object number, as it counts the free entry 0.
    WriteLine(QStringLiteral("trailer") + CR + "<<" + CR + "/Size " + num(LastObject + 1) + CR + "/Info 1 0 R" +
              CR + "/Root 2 0 R" + CR + ">>");
    WriteLine(QStringLiteral("startxref") + CR + num(xref));
    WriteLine(QStringLiteral("%%EOF") + CR);
    writePending();
    const bool flushed = file.flush();
    // Read before closeFile, since closing may change the file's error text.
    const QString error = file.errorString();
    closeFile();
    if (!flushed) throw AppError(ErrNo::PermissionDenied, "Cannot write " + FileName + ": " + error);
}

// ---- Text ------------------------------------------------------------------------------------

void clsPDFCreator::SetWordSpacing(float value) {
    // Remembered as well as written, so that Length measures the text as the reader will space it.
    // The value is written as given, without the ScaleMode conversion.
    WordSpacing = value;
    WriteLine(FormatPdfNumber(value) + QStringLiteral(" Tw"));
}

void clsPDFCreator::SetCharSpacing(float value) {
    CharSpacing = value;
    WriteLine(FormatPdfNumber(value) + QStringLiteral(" Tc"));
}

void clsPDFCreator::SetTextHorizontalScaling(float value) {
    HorizontalScaling = value;
    WriteLine(FormatPdfNumber(value) + QStringLiteral(" Tz"));
}

void clsPDFCreator::SetTextRenderingMode(qint32 mode) {
    if (mode >= 0 && mode <= 2) WriteLine(num(mode) + QStringLiteral(" Tr"));
}

namespace {

// A text object's bytes up to its height: "BT", the font and size, the matrix when turned, x.
template <class Out>
void textHead(Out& block, const QByteArray& font, float size, float rotation, float x) {
    const auto put = [&block](std::string_view bytes) { block.append(bytes.data(), qsizetype(bytes.size())); };
    put("BT\r\n/");
    put(std::string_view(font.constData(), size_t(font.size())));
    put(" ");
    appendPdfNumber(block, size, 3);
    put(" Tf\r\n");
    if (rotation != 0.0f) {
        // Degrees become radians for the matrix c s -s c x y. A rotation of 90 gives "0 1 -1 0"
        // after rounding to three places, and Tm then places the text; without rotation Td needs
        // just x and y.
        const float k = float(double(3.141592f) / 180.0);
        const float s = float(std::sin(double(k) * double(rotation)));
        const float c = float(std::cos(double(k) * double(rotation)));
        for (float v : {c, s, -s, c}) {
            appendPdfNumber(block, v, 3);
            put(" ");
        }
    }
    appendPdfNumber(block, x, 3);
    put(" ");
}

// The bytes after the height: the operator that places the text, the text and "ET".
template <class Out>
void textTail(Out& block, const QString& text, float rotation) {
    const auto put = [&block](std::string_view bytes) { block.append(bytes.data(), qsizetype(bytes.size())); };
    put(rotation != 0.0f ? " Tm\r\n(" : " Td\r\n(");
    // The text escaped as EscapePdfString escapes it and encoded as encode1252 encodes it.
    for (const QChar ch : text) {
        const int b = platform::byte1252Or(ch, '?');
        if (b == '\\' || b == '(' || b == ')') block.push_back('\\');
        block.push_back(char(b));
    }
    put(") Tj\r\nET\r\n");
}

}  // namespace

// x is changed for the caller when the text is right-aligned or centred: with a width of 4, x = 10
// becomes 6 for alignment 1 and 8 for alignment 2. Reusing the same variable for the next text
// would shift it again.
void clsPDFCreator::DrawText(float& x, float y, const QString& text, const QString& fontName, float size,
                             qint32 alignment, float rotation, float length) {
    if (alignment == 1 || alignment == 2) {
        const float width = length >= 0 ? length : Length(text, fontName, size);
        x = alignment == 1 ? x - width : x - width / 2.0f;
    }
    // The text object's lines made here and appended to what goes to the file in one go.
    QByteArray& out = pending();
    QVarLengthArray<char, 512> block;
    // The encoded name is kept between calls, shared with MakeText, since neighbouring texts
    // usually name the same font.
    if (fontName != textFont_) {
        textFont_ = fontName;
        textFontBytes_ = platform::encode1252(fontName);
    }
    textHead(block, textFontBytes_, size, rotation, ConvertToPoints(x));
    appendPdfNumber(block, ConvertToPoints(y), 3);
    textTail(block, text, rotation);
    out.append(block.constData(), block.size());
    written();
}

clsPDFCreator::MadeText clsPDFCreator::MakeText(float x, const QString& text, const QString& fontName, float size,
                                                qint32 alignment, float length) {
    // The width uses the spacing and scaling in force now, so a made text keeps this x even if
    // they change before it is drawn.
    if (alignment == 1 || alignment == 2) {
        const float width = length >= 0 ? length : Length(text, fontName, size);
        x = alignment == 1 ? x - width : x - width / 2.0f;
    }
    if (fontName != textFont_) {
        textFont_ = fontName;
        textFontBytes_ = platform::encode1252(fontName);
    }
    MadeText made;
    textHead(made.bytes, textFontBytes_, size, 0.0f, ConvertToPoints(x));
    // Marks the spot just after "x ", where DrawTextAt inserts the height before the operator.
    made.split = made.bytes.size();
    textTail(made.bytes, text, 0.0f);
    return made;
}

clsPDFCreator::TextHeight clsPDFCreator::Height(float y) const {
    QVarLengthArray<char, 32> bytes;
    appendPdfNumber(bytes, ConvertToPoints(y), 3);
    TextHeight h;
    h.length = qint8(std::min<qsizetype>(bytes.size(), qsizetype(sizeof h.bytes)));
    std::memcpy(h.bytes, bytes.constData(), size_t(h.length));
    return h;
}

void clsPDFCreator::DrawTextAt(const MadeText& text, const TextHeight& height) {
    DrawTextAt(QByteArrayView(text.bytes), text.split, height);
}

void clsPDFCreator::DrawTextAt(QByteArrayView text, qsizetype split, const TextHeight& height) {
    QByteArray& out = pending();
    const char* bytes = text.data();
    const qsizetype at = out.size(), tail = text.size() - split;
    out.resize(at + text.size() + height.length);  // within what the buffer holds: no copy
    // The pointer is taken after the resize, which may have moved the buffer.
    char* to = out.data() + at;
    std::memcpy(to, bytes, size_t(split));
    std::memcpy(to + split, height.bytes, size_t(height.length));
    std::memcpy(to + split + height.length, bytes + split, size_t(tail));
    written();
}

float clsPDFCreator::Length(const QString& text, const QString& fontName, float size) const {
    return Length(Measure(text, fontName), size);
}

clsPDFCreator::TextMeasure clsPDFCreator::Measure(const QString& text, const QString& fontName) const {
    TextMeasure out;
    // The font is looked up again when the name changes or when the index text has a new address
    // or size, as after another font is added. An unknown font is remembered too, with -1.
    if (measuredIndex_ != FontIndex.constData() || measuredIndexSize_ != FontIndex.size() || fontName != measuredFont_) {
        measuredFont_ = fontName;
        measuredIndex_ = FontIndex.constData();
        measuredIndexSize_ = FontIndex.size();
        measuredMetrics_ = -1;
        const QString key = QStringLiteral("<") + fontName + ">";
        const qsizetype at = FontIndex.indexOf(key, 0, Qt::CaseInsensitive);
        if (at >= 0) {
            // The four characters after the "<name>" key hold a number counted from 1 in
            // LoadedFontMetrics; anything outside its range leaves the font unknown, and Length
            // then gives 0.
            const int index = FontIndex.mid(at + key.size(), 4).toInt();
            if (index >= 1 && index <= int(LoadedFontMetrics.size())) measuredMetrics_ = index - 1;
        }
    }
    if (measuredMetrics_ < 0) return out;
    const FontMetrics& m = LoadedFontMetrics[size_t(measuredMetrics_)];
    out.known = true;
    for (const QChar ch : text) {  // each character as its byte of the code page, '?' outside it
        const int c = platform::byte1252Or(ch, '?');
        out.widths += (c >= m.FirstChar && c <= m.LastChar) ? m.Widths[size_t(c)] : m.MissingWidth;
        // Blanks are counted apart because PDF word spacing applies to code 32 alone.
        if (c == 32) ++out.blanks;
    }
    out.characters = text.size();
    return out;
}

float clsPDFCreator::Length(const TextMeasure& text, float size) const {
    if (!text.known) return 0.0f;
    // Widths of 2500 at size 10 give 25 points; one blank with a word spacing of 2 makes 27, and a
    // scaling of 100 keeps it. In scale 2 the result is 27 / 72 * 25.4 = 9.525.
    const double width = (text.widths * size / 1000.0 + double(text.blanks) * WordSpacing + double(text.characters) * CharSpacing) *
                         (HorizontalScaling / 100.0);
    return ConvertFromPoints(float(width));
}

// ---- Stored drawing objects ------------------------------------------------------------------

void clsPDFCreator::StartObject(const QString& name, qint32 options) {
    // Checked before a number is taken or a byte written, so a refused call leaves the document as
    // it was.
    refuseInsideStream("stored object");
    qint32 n = 0;
    WriteObjectStart(n);
    const QString m = FormatPdfNumber(Margin), wm = FormatPdfNumber(PaperWidth - Margin),
                  hm = FormatPdfNumber(PaperHeight - Margin);
    WriteLine(QStringLiteral("<<") + CR + "/Type /XObject" + CR + "/Subtype /Form" + CR + "/FormType 1" + CR +
              "/Name /" + name + CR + "/BBox [" + m + " " + m + " " + wm + " " + hm + "]" + CR +
              "/Matrix [1 0 0 1 0 0]" + CR + "/Length " + num(n + 1) + " 0 R >>" + CR + "stream");
    StreamStart = filePosition();
    streamOpen = true;
    // Gathered here and written by ClosePDFFile into the shared resources, without which
    // DrawObject's name would mean nothing on a page.
    ObjectResources += QStringLiteral("/") + name + " " + num(n) + " 0 R " + CR;
    ++ObjectCount;
    // Pages begun from now on draw the object by themselves according to its options; earlier
    // pages are already written and stay as they are.
    StoredObjects.push_back(StoredObject{name, options});
}

// A stored object ends exactly as a page's contents do: the stream is closed and its length
// follows as the next object.
void clsPDFCreator::EndObject() { EndPage(); }

void clsPDFCreator::DrawObject(const QString& name) { WriteLine(QStringLiteral("/") + name + " Do"); }

void clsPDFCreator::DrawStoredObjects() {
    const qint32 p = PageCount;
    for (const StoredObject& o : StoredObjects) {
        const qint32 bits = o.Options;
        const bool every = (bits & 7) == 7;
        const bool even = p % 2 == 0 && (bits & 2);
        // Options 12 (4 + 8) skip page 1 and draw on 3, 5 and so on. With 15 the first test
        // already holds, so the 8 has no effect and page 1 is drawn too.
        const bool odd = p % 2 == 1 && (bits & 4) && !((bits & 8) && p == 1);
        if (every || even || odd) DrawObject(o.Name);
    }
}
