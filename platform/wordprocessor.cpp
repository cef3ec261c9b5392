/*
 * Reads documents as plain text and writes typed ones, with rich text (RTF) as the form in
 * between. Small scanners here build and read the RTF themselves; soffice is run only to convert
 * other formats. write() brings the base to RTF, places the typed text in it and then saves it
 * directly or has it converted to the target's format. readText() goes by the file's first bytes
 * before its suffix. Callers reach all this through one replaceable processor.
 */
#include "platform/wordprocessor.h"

#include "platform/apperror.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// Two minutes for one run of soffice; the calling thread is blocked meanwhile.
constexpr int kConvertTimeoutMs = 120000;

QByteArray rtfEscaped(const QString& text) {
    QByteArray out;
    bool afterCr = false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool lfOfCrLf = u == '\n' && afterCr;
        afterCr = u == '\r';
        if (u == '\\' || u == '{' || u == '}') out += '\\' + QByteArray(1, char(u));
        else if (u == '\t') out += "\\tab ";
        else if (u == '\r' || u == '\n') {
            if (!lfOfCrLf) out += "\\par\r\n";  // CR, LF or CR LF: one paragraph
        } else if (u < 128) out += char(u);
        else out += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
    }
    return out;
}

// The header of a rich text file ends where its body begins: after "{\rtfN", the header groups
// (font and colour tables, style sheet, information, "{\*" groups) and the document's own
// control words; the body begins at the first text, other group or paragraph/character word.
qsizetype bodyStart(const QByteArray& rtf) {
    // These groups are skipped whole, as is a group starting with \* whatever its name.
    static const QByteArrayList headerGroups = {"fonttbl", "colortbl", "stylesheet", "info", "listtable", "listoverridetable",
                                                "revtbl", "rsidtbl", "generator", "filetbl", "latentstyles", "themedata"};
    // A control word missing from this list counts as header and is passed over, so a word that
    // can open the body has to be listed here or the text is inserted behind it.
    static const QByteArrayList bodyWords = {"pard", "plain", "par", "sectd", "sect", "s", "f", "fs", "b", "i", "ul", "cf",
                                             "lang", "ltrpar", "rtlpar", "trowd", "page", "line", "tab", "u", "ql", "qc",
                                             "qr", "qj", "li", "ri", "fi", "sb", "sa", "shp", "pict", "ltrch", "rtlch"};
    // Returns the letters of a control word and sets *end past its number and the one space that
    // may close it: "\f12 x" gives "f" with *end at the x.
    const auto word = [&](qsizetype at, qsizetype* end) {  // at: the backslash
        qsizetype j = at + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const QByteArray w = rtf.mid(at + 1, j - at - 1);
        if (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) {
            ++j;
            while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j]))) ++j;
        }
        if (j < rtf.size() && rtf[j] == ' ') ++j;
        *end = j;
        return w;
    };
    const auto groupEnd = [&](qsizetype at) {  // at: the opening brace
        int depth = 0;
        for (qsizetype j = at; j < rtf.size(); ++j) {
            // The character after a backslash is skipped, so \{ and \} do not count as braces. A
            // group that is never closed reaches to the end of the data.
            if (rtf[j] == '\\') ++j;
            else if (rtf[j] == '{') ++depth;
            else if (rtf[j] == '}' && --depth == 0) return j + 1;
        }
        return rtf.size();
    };
    qsizetype pos = 0;
    // Relies on the data starting with "{\rtf", which write() checks: in "{\rtf1\ansi" the
    // backslash is at 1 and pos becomes 6.
    word(1, &pos);  // {\rtf1
    while (pos < rtf.size()) {
        const char c = rtf[pos];
        if (c == '\r' || c == '\n') {
            ++pos;
        } else if (c == '{') {
            qsizetype end = pos + 1;
            const bool starred = rtf.mid(pos + 1, 2) == "\\*";
            const QByteArray w = rtf.mid(pos + 1, 1) == "\\" ? word(starred ? pos + 3 : pos + 1, &end) : QByteArray();
            if (!starred && !headerGroups.contains(w)) return pos;
            pos = groupEnd(pos);
        } else if (c == '\\' && pos + 1 < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[pos + 1]))) {
            qsizetype end = pos;
            if (bodyWords.contains(word(pos, &end))) return pos;
            pos = end;
        } else {
            return pos;  // text, a control symbol or the closing brace
        }
    }
    return pos;
}

// The typed document at the start of a rich text base: its font joins the base's font table
// under a number of its own, the base's letterhead and page stay as they are.
QByteArray richTextOnBase(const QByteArray& base, const TypedDocument& doc) {
    QByteArray out = base;
    qsizetype at = bodyStart(out);
    if (doc.baseFormatting) {
        // The group has no font or size words of its own, so the text takes the formatting in
        // force at that point.
        out.insert(at, "{" + rtfEscaped(doc.text) + "}\r\n");
        return out;
    }
    int font = 0;
    static const QRegularExpression fontNumber(QStringLiteral("\\\\f(\\d+)(?![a-z])"));
    // Takes one more than the highest \f number found anywhere in the base: \f0 and \f3 give 4,
    // none gives 0.
    for (auto it = fontNumber.globalMatch(QString::fromLatin1(base)); it.hasNext();) font = std::max(font, it.next().captured(1).toInt() + 1);
    const QByteArray entry = "{\\f" + QByteArray::number(font) + "\\fnil " + rtfEscaped(doc.fontName) + ";}";
    const qsizetype table = out.indexOf("{\\fonttbl");
    // Only a font table ahead of the body counts as the document's own.
    if (table >= 0 && table < at) {
        // 9 is the length of "{\fonttbl", so the entry becomes the first in the table. The body
        // start lies behind it and must move by the same length.
        out.insert(table + 9, entry);
        at += entry.size();
    } else {
        const QByteArray newTable = "{\\fonttbl" + entry + "}";
        out.insert(at, newTable);
        at += newTable.size();
    }
    // \fs counts half points, so size 12 is written as \fs24. The braces end the formatting with
    // the typed text, and the last space closes the control word without showing as text.
    const QByteArray typed = "{\\pard\\plain\\ql\\f" + QByteArray::number(font) + "\\fs" + QByteArray::number(doc.fontSize * 2) +
                             (doc.bold ? "\\b" : "") + (doc.italic ? "\\i" : "") + " " + rtfEscaped(doc.text) + "}\r\n";
    out.insert(at, typed);
    return out;
}

QString runSoffice(const QStringList& args) {
    const QString program = sofficeProgram();
    if (program.isEmpty()) throw AppError(429, QStringLiteral("No word processor is installed (soffice)"));
    QProcess p;
    p.start(program, args);
    // A program that cannot start, a crash, a timeout and a non-zero exit code all end in the same
    // error.
    if (!p.waitForFinished(kConvertTimeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // After a timeout the process is still running.
        p.kill();
        throw AppError(1004, QStringLiteral("The word processor failed"));
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

class DefaultWordProcessor : public WordProcessor {
public:
    QString readText(const QString& file) override {
        const QFileInfo info(file);
        if (!info.isFile()) throw AppError(ErrNo::FileNotFound, "File not found: " + file);
        const QString suffix = info.suffix().toLower();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) throw AppError(ErrNo::FileNotFound, "Cannot read " + file);
        // peek() leaves the position at the start, so the readAll() calls below get the whole
        // file. Rich text is recognised here even under another suffix such as doc.
        const QByteArray head = f.peek(5);
        if (head == "{\\rtf") return plainTextOfRichText(f.readAll());
        if (suffix == QLatin1String("txt")) return decode1252(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        f.close();
        QString text = runSoffice({QStringLiteral("--headless"), QStringLiteral("--cat"), info.absoluteFilePath()});
        // CR LF is replaced first; otherwise it would become two CRs, that is, an extra empty
        // paragraph.
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QChar('\n'), QChar('\r'));
    }

    // The base is read completely before the target is touched, so both may be the same file. The
    // target's suffix picks the format.
    void write(const QString& base, const TypedDocument& doc, const QString& target) override {
        if (!base.isEmpty() && !QFileInfo(base).isFile()) throw AppError(ErrNo::FileNotFound, "Base document not found: " + base);
        const QFileInfo out(target);
        const QString suffix = out.suffix().toLower();
        QByteArray baseText;
        if (!base.isEmpty()) {
            QFile b(base);
            if (!b.open(QIODevice::ReadOnly)) throw AppError(ErrNo::FileNotFound, "Cannot read " + base);
            baseText = b.readAll();
            if (!baseText.startsWith("{\\rtf") && !sofficeProgram().isEmpty()) {  // a word processor's own file, as rich text
                QTemporaryDir dir;
                runSoffice({QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("rtf"), QStringLiteral("--outdir"),
                            dir.path(), QFileInfo(base).absoluteFilePath()});
                // soffice names its result after the source without the last suffix:
                // letter.v2.docx becomes letter.v2.rtf.
                QFile converted(dir.filePath(QFileInfo(base).completeBaseName() + QStringLiteral(".rtf")));
                baseText = converted.open(QIODevice::ReadOnly) ? converted.readAll() : QByteArray();
            }
        }
        // With no base, baseText is empty and a fresh document is made.
        const QByteArray rtf = baseText.startsWith("{\\rtf") ? richTextOnBase(baseText, doc) : richTextOf(doc);
        if (!sofficeProgram().isEmpty() && (suffix == QLatin1String("doc") || suffix == QLatin1String("docx") ||
                                            suffix == QLatin1String("odt"))) {
            // The folder and its contents vanish at the end of this block, so the result has to be
            // moved out before then.
            QTemporaryDir dir;
            const QString source = dir.filePath(QStringLiteral("document.rtf"));
            QFile s(source);
            if (!s.open(QIODevice::WriteOnly) || s.write(rtf) != rtf.size()) throw AppError(75, "Cannot write " + source);
            // Closing writes out what is still buffered, so that soffice reads the complete file.
            s.close();
            // For doc the export filter is named explicitly; for docx and odt the suffix alone is
            // passed.
            const QString filter = suffix == QLatin1String("doc") ? QStringLiteral("doc:MS Word 97") : suffix;
            runSoffice({QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"),
                        dir.path(), source});
            const QString made = dir.filePath(QStringLiteral("document.") + suffix);
            // QFile's rename() and copy() both refuse to replace an existing file. The old target
            // goes only after the conversion has succeeded.
            QFile::remove(out.absoluteFilePath());
            if (!QFile::rename(made, out.absoluteFilePath()) && !QFile::copy(made, out.absoluteFilePath()))
                throw AppError(75, "Cannot write " + target);
            return;
        }
        // QSaveFile replaces the target at commit(), so a failed write leaves the old file as it
        // was.
        QSaveFile f(out.absoluteFilePath());
        if (!f.open(QIODevice::WriteOnly) || f.write(rtf) != rtf.size() || !f.commit())
            throw AppError(75, "Cannot write " + target);
    }
};

// Never holds null, which wordProcessor() relies on when it dereferences it.
std::unique_ptr<WordProcessor>& current() {
    static std::unique_ptr<WordProcessor> p = std::make_unique<DefaultWordProcessor>();
    return p;
}

}  // namespace

QByteArray richTextOf(const TypedDocument& doc) {
    // The single font is number 0, which \deff0 makes the default and \f0 selects below.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 " + rtfEscaped(doc.fontName) + ";}}\r\n";
    rtf += "\\pard\\ql\\f0\\fs" + QByteArray::number(doc.fontSize * 2) + (doc.bold ? "\\b" : "") +
           (doc.italic ? "\\i" : "") + " ";
    rtf += rtfEscaped(doc.text);
    rtf += "}\r\n";
    return rtf;
}

// Runs through the data once. depth counts the open groups; skipDepth is the depth of a group
// whose content is dropped, or -1. In "{\rtf1{\fonttbl{\f0 Arial;}}Hi}" the table sets skipDepth
// to 2, the brace after Arial closes depth 3 and changes nothing, the next closes depth 2 and
// resets it, and only "Hi" comes out.
QString plainTextOfRichText(const QByteArray& rtf) {
    QString out;
    int depth = 0, skipDepth = -1;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            // An inner \* group must not replace the depth of an outer skipped one, or the
            // skipping would end too early.
            if (i + 2 < rtf.size() && rtf[i + 1] == '\\' && rtf[i + 2] == '*' && skipDepth < 0) skipDepth = depth;
            continue;
        }
        if (c == '}') {
            if (depth == skipDepth) skipDepth = -1;
            --depth;
            continue;
        }
        // Line breaks in the source are only layout in RTF; paragraphs come from \par.
        if (c == '\r' || c == '\n') continue;
        if (c != '\\') {
            if (skipDepth < 0) out += QChar::fromLatin1(c);
            continue;
        }
        if (i + 1 >= rtf.size()) break;
        const char n = rtf[i + 1];
        if (n == '\\' || n == '{' || n == '}') {
            if (skipDepth < 0) out += QChar::fromLatin1(n);
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const QByteArray word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
            ++k;
            while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
        }
        const int param = rtf.mid(j, k - j).toInt();
        if (k < rtf.size() && rtf[k] == ' ') ++k;
        if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info") skipDepth = depth;
        if (skipDepth < 0) {
            if (word == "par") out += QChar('\r');
            else if (word == "tab") out += QChar('\t');
            else if (word == "u") {
                out += QChar(static_cast<ushort>(static_cast<short>(param)));
                // Steps over the substitute that rtfEscaped() writes after each such number.
                if (k < rtf.size() && rtf[k] == '?') ++k;
            }
        }
        if (word.isEmpty() && n == '\'') {  // \'hh
            if (skipDepth < 0) out += decode1252(QByteArray::fromHex(rtf.mid(i + 2, 2)));
            // Backslash, quote and two digits make four characters; \'e9 is byte 0xE9, an é in
            // code page 1252.
            k = i + 4;
        }
        // The loop's own ++i then lands on k.
        i = k - 1;
    }
    return out;
}

// Searches the PATH on each call and takes soffice before libreoffice; empty when neither is
// found.
QString sofficeProgram() {
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!p.isEmpty()) return p;
    }
    return {};
}

// The reference holds only until setWordProcessor() is called, which destroys the processor in
// use.
WordProcessor& wordProcessor() { return *current(); }

void setWordProcessor(std::unique_ptr<WordProcessor> processor) {
    // Null puts a new built-in processor in place.
    current() = processor ? std::move(processor) : std::make_unique<DefaultWordProcessor>();
}

}  // namespace platform
