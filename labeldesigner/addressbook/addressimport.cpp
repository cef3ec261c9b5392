/*
 * Turns delimited text into address book entries, either a whole file in one run or one record at
 * a time for browsing. In both, ReadImportLine yields a record and SplitImportFields cuts it up;
 * the run then has an ImportTemplate join the fields into the text handed to the book. The run
 * opens its own file, while ImportBrowser keeps byte offsets into a device owned elsewhere. That
 * device must stand at position 0 when browsing begins and be moved only by the browser, or the
 * offsets no longer match.
 */
#include "labeldesigner/addressbook/addressimport.h"

#include <QFile>

#include "labeldesigner/addressbook/addressbook.h"
#include "labeldesigner/addressbook/namesplit.h"
#include "platform/textfile.h"

namespace labeldesigner {

namespace {
bool lineBreak(char c) { return c == '\r' || c == '\n'; }
}  // namespace

// CR LF is not taken as a unit. For "ab", CR, LF, "cd" the first call consumes 3 bytes and stops
// at CR; the second skips LF as a leading break and also consumes 3. At the end of the data a call
// returns empty text with consumed 0 and ok still true.
ImportLine ReadImportLine(QIODevice& file) {
    ImportLine line;
    QByteArray bytes;
    char c;
    bool started = false;
    while (true) {
        if (!file.getChar(&c)) {
            line.ok = file.atEnd();
            break;
        }
        ++line.consumed;
        if (lineBreak(c)) {
            if (started) break;
            continue;
        }
        started = true;
        bytes += c;
    }
    line.text = platform::decode1252(bytes);
    return line;
}

// An empty line gives one empty field, and "a," gives two. Leading blanks and control characters
// are dropped unless they are the separator, so empty fields between tabs survive. A quote counts
// only at the start of a field, and one left open takes the rest of the line.
QStringList SplitImportFields(const QString& line, QChar separator) {
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i <= n) {
        while (i < n && line[i].unicode() >= 1 && line[i].unicode() <= 32 && line[i] != separator) ++i;
        QString field;
        if (i < n && line[i] == '"') {
            for (++i; i < n; ++i) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i];
            }
            while (i < n && line[i] != separator) ++i;  // anything behind the closing quote
        } else {
            while (i < n && line[i] != separator) field += line[i++];
        }
        fields << field;
        if (i >= n) break;
        ++i;  // the separator
        if (i == n) {
            fields << QString();
            break;
        }
    }
    return fields;
}

QString listedField(const QStringList& fields, int index) {
    const QString f = index >= 0 && index < fields.size() ? fields[index] : QString();
    return trimControls(f).isEmpty() ? QStringLiteral("<Blank Field %1>").arg(index + 1) : f;
}

ImportTemplate ImportTemplate::automatic(const QStringList& recordFields) {
    ImportTemplate t;
    t.pieces << QString();
    for (int i = 0; i < recordFields.size(); ++i) {
        t.fields.push_back(i);
        // A blank second field is listed as "<Blank Field 2>", which itself holds blanks, so its
        // placeholder is followed by CR LF.
        t.pieces << (listedField(recordFields, i).contains(' ') ? QStringLiteral("\r\n") : QStringLiteral(" "));
    }
    return t;
}

QString ImportTemplate::entryText(const QStringList& recordFields) const {
    QString text = pieces.value(0);
    for (size_t k = 0; k < fields.size(); ++k) {
        const int f = fields[k];
        // With the pieces "", " ", " ", CR LF and the fields "Ann", "", "Lee", the second field
        // goes together with its blank, giving "Ann Lee" without a double blank.
        if (f < 0 || f >= recordFields.size() || trimControls(recordFields[f]).isEmpty()) continue;
        text += recordFields[f] + pieces.value(static_cast<qsizetype>(k) + 1);
    }
    return trimControls(text);
}

QStringList ImportBrowser::showNext(QChar separator) {
    ImportLine line = ReadImportLine(file_);
    lineEnd_ += line.consumed;
    lineBytes_ = line.consumed;
    if (!line.ok) {
        file_.seek(0);
        lineEnd_ = lineBytes_ = 0;
    }
    return SplitImportFields(line.text, separator);
}

QStringList ImportBrowser::showPrevious(QChar separator) {
    if (lineBytes_ >= lineEnd_) return {};
    // the first character of the record shown: behind the line breaks read before it
    qint64 first = lineEnd_ - lineBytes_;
    char c;
    while (file_.seek(first) && file_.getChar(&c) && lineBreak(c)) ++first;
    // For "ab", CR, LF, "cd" with "cd" shown, first is 4. The walk back passes LF and CR, then
    // "ab", and ends at 0. For later records it ends on the break before the record, which
    // showNext skips.
    qint64 p = first - 1;
    while (p > 0 && file_.seek(p) && file_.getChar(&c) && lineBreak(c)) --p;
    while (p > 0 && file_.seek(p) && file_.getChar(&c) && !lineBreak(c)) --p;
    p = std::max<qint64>(p, 0);
    file_.seek(p);
    lineEnd_ = p;
    return showNext(separator);
}

int runAddressImport(const QString& path, const ImportTemplate& tpl, TAddressBook& book, QChar separator,
                     const std::function<bool(int, qint64)>& progress, const std::function<void(const QString&)>& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error(QStringLiteral("Failed to read file '%1'").arg(path));
        return 0;
    }
    int count = 0;
    qint64 done = 0;
    while (true) {
        const ImportLine line = ReadImportLine(file);
        done += line.consumed;
        if (!line.ok) {
            error(QStringLiteral("Failed to read file '%1'").arg(path));
            return 0;
        }
        if (!trimControls(line.text).isEmpty()) {
            const QString text = tpl.entryText(SplitImportFields(line.text, separator));
            if (!text.isEmpty()) {
                if (!book.Add(text)) {
                    error(QStringLiteral("Error: List limit of %1 entries has been reached.").arg(TAddressBook::kMaxEntries));
                    break;
                }
                ++count;
            }
        }
        const bool goOn = progress(count, done);
        // Blank records also reach this point, so the end is told by zero bytes consumed and not
        // by empty text.
        if (line.consumed == 0 || !goOn) break;
    }
    return count;
}

}  // namespace labeldesigner
