/*
 * Finds the saved print file of an invoice and reads the customer's name back out of such a file.
 * CercaNomeFileRicFat matches number and date against the file names in the current folder and the
 * year's archive. CercaClienteFileRicFat splits a file into fields with FieldReader and takes the
 * name from a position counted back from the end, or from the invoice keyword. Both catch their
 * errors, log them and return a text, so callers have to test for an empty result.
 */
#include "restaurant/bill/billfiles.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "restaurant/base/orderneighbours.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Fields of a file as the system's sequential "Input" reads them: split at line ends and at commas
// outside double quotes; leading blanks skipped; a quoted field runs to its closing quote.
class FieldReader {
public:
    // Keeps its own copy of the whole text and moves pos_ forward through it, so fields can be
    // read once and in order only.
    explicit FieldReader(QString text) : text_(std::move(text)) {}

    // The next field; AppError 62 past the end of the file.
    QString next() {
        // A text ending in a comma gives no extra empty field: after "a," the position is already
        // at the end, and the next call throws.
        if (pos_ >= text_.size()) throw AppError(62, QStringLiteral("Input past end of file"));
        while (pos_ < text_.size() && (text_[pos_] == QLatin1Char(' ') || text_[pos_] == QLatin1Char('\t'))) ++pos_;
        QString field;
        if (pos_ < text_.size() && text_[pos_] == QLatin1Char('"')) {
            // "12, bis",7 in the file gives the field 12, bis and then 7. Without a closing quote
            // the field takes the rest of the text.
            const qsizetype close = text_.indexOf(QLatin1Char('"'), pos_ + 1);
            const qsizetype end = close < 0 ? text_.size() : close;
            field = text_.mid(pos_ + 1, end - pos_ - 1);
            // Text between the closing quote and the next delimiter is passed over, so it does not
            // turn up as a field of its own.
            pos_ = close < 0 ? text_.size() : close + 1;
            while (pos_ < text_.size() && !delimiter(text_[pos_])) ++pos_;
        } else {
            const qsizetype start = pos_;
            while (pos_ < text_.size() && !delimiter(text_[pos_])) ++pos_;
            field = text_.mid(start, pos_ - start);
            while (field.endsWith(QLatin1Char(' ')) || field.endsWith(QLatin1Char('\t'))) field.chop(1);
        }
        skipDelimiter();
        return field;
    }

private:
    static bool delimiter(QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
    // Consumes one delimiter, with CR LF counting as one. Two commas in a row, or a blank line,
    // therefore give an empty field, which matters to a caller that counts positions.
    void skipDelimiter() {
        if (pos_ >= text_.size()) return;
        if (text_[pos_] == QLatin1Char(',')) {
            ++pos_;
        } else {
            if (text_[pos_] == QLatin1Char('\r')) ++pos_;
            if (pos_ < text_.size() && text_[pos_] == QLatin1Char('\n')) ++pos_;
        }
    }
    QString text_;
    qsizetype pos_ = 0;
};

// The first file of folder, in name order, saved for invoice number on the day of dateMark.
QString findIn(const QString& folder, quint64 number, const QString& dateMark) {
    // Fat00012_Tav5_03_02_2024_14_30.txt gives number 00012 and date 03_02_2024. The number is
    // compared by value, so the leading zeros do not matter.
    static const QRegularExpression pattern(QStringLiteral("^Fat(\\d+)_Tav.*_(\\d{2}_\\d{2}_\\d{4})_\\d+_\\d+\\.[tT][xX][tT]$"));
    const QString local = platform::localPath(folder);
    // A missing folder is logged but not thrown. The listing is then empty and the result too, so
    // the caller can still search the other folder.
    if (!QDir(local).exists())
        TracciaErrore(AppError(ErrNo::PathNotFound, QStringLiteral("Path not found")), QStringLiteral("CercaNomeFileRicFat"),
                      QStringLiteral("Path not found"));
    const QStringList names = QDir(local).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch() && m.captured(1).toULongLong() == number && m.captured(2) == dateMark)
            return folder + QLatin1Char('\\') + name;
    }
    return {};
}

// With withBlank, "|C Cliente" becomes "Cliente", and a code with no blank after it stays. Without
// it just the two characters of the code are removed.
QString stripCodes(QString text, bool withBlank) {
    for (const char* code : {"|C", "|R", "|B"}) text.remove(QString::fromLatin1(code) + (withBlank ? QStringLiteral(" ") : QString()));
    return text;
}

}  // namespace

QString CercaNomeFileRicFat(const QString& number, const QString& date) {
    try {
        const QDate day = readRegionalDate(date);
        const QString dateMark = day.toString(QStringLiteral("dd_MM_yyyy"));
        // An invoice shown as 12/A is searched as 12.
        const QString digits = number.section(QLatin1Char('/'), 0, 0).trimmed();
        static const QRegularExpression whole(QStringLiteral("^\\d+$"));
        if (!whole.match(digits).hasMatch()) throw AppError(13, QStringLiteral("Type mismatch"));
        const quint64 n = digits.toULongLong();
        const QString current = station().PathFattureRicevute;
        QString found = findIn(current, n, dateMark);
        // Searched even when the current folder had a match, because a match in the archive
        // replaces it.
        const QString archived = findIn(current + QStringLiteral("\\Storico") + QString::number(day.year()), n, dateMark);
        if (!archived.isEmpty()) found = archived;
        return found;
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, QStringLiteral("CercaNomeFileRicFat"), e.description);
        return {};
    }
}

QString CercaClienteFileRicFat(const QString& file) {
    QString result;
    try {
        FieldReader in(platform::readText(file));
        // This first field only decides whether the loop starts; it is not put into fields, so the
        // positions below count from the second field of the file.
        QString last = in.next();
        QStringList fields;
        qsizetype keywordPos = 1;
        const QString fattura = parolaChiave(QStringLiteral("Fattura"));
        // Stops once "Fine" has been added, or at 300 fields. A file that ends earlier makes
        // next() throw, and the result is then empty.
        while (last != QLatin1String("Fine") && fields.size() < 300) {
            last = in.next();
            fields << last;
            // Later matches overwrite earlier ones, so the position of the last field holding the
            // keyword remains.
            if (!fattura.isEmpty() && last.contains(fattura)) keywordPos = fields.size() - 1;
        }
        // "Fine" counts as one of the seven: with 20 fields, the last at index 19, the name is
        // taken from index 13.
        const qsizetype first = fields.size() - 7;
        if (first < 0) throw AppError(9, QStringLiteral("Subscript out of range"));
        result = stripCodes(fields.at(first), true).trimmed();
        // Looked up as the caller looks the name up after it: a name the customers' table holds
        // finds its customer there too.
        const auto& known = orderNeighbours().CercaNomeClienteRam;
        if (known && known(result) > 0) return result;
        // With the keyword at index 12 the name is taken from index 7. If no keyword was found the
        // starting value 1 gives -4, and the error below returns the first candidate.
        const qsizetype second = keywordPos - 5;
        if (second < 0) throw AppError(9, QStringLiteral("Subscript out of range"));
        return stripCodes(fields.at(second), false);
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, QStringLiteral("Modulo zorid"), e.description);
        // Holds the first candidate if it had been read before the failure, otherwise an empty
        // text.
        return result;
    }
}
