/*
 * Builds the line that records a closed table's takings, appends it to the station's takings file
 * or else to an emergency file, and reads such lines back. An entry carries the text for both
 * files, made once and kept unchanged, because a retry recognises a written line by comparing it
 * whole. keepTakingsEntry stores the entry within the caller's unit of work; flushTakingsLines
 * later writes the stored ones and deletes the row of each one written. Amounts stand in the file
 * with the site's number marks, whatever the station uses, so they are converted on the way in and
 * again for showing.
 */
#include "restaurant/bill/takingsfile.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/base/translation.h"
#include "core/settings/siteregion.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "restaurant/base/orderneighbours.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <cmath>

namespace {

// A ";" would shift the fields, a CR or LF would split the line.
QString clean(const QString& value) {
    return QString(value).replace(';', ',').replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// A line with fewer fields than expected gives empty values rather than an index out of range.
QString field(const QStringList& f, int i) { return i < f.size() ? f[i] : QString(); }

// The value of a field: its label taken off where it stands, at the start, so that a value holding
// the label's word ("Sala Sala1") keeps it.
QString withoutLabel(const QString& text, const QString& label) {
    const QString t = text.trimmed();
    return (t.startsWith(label) ? t.mid(label.size()) : t).trimmed();
}

// The number text with the marks of one form exchanged for those of the other; a text that is no
// number in the first form is left as it is.
QString withMarks(const QString& text, const NumberMarks& from, const NumberMarks& to) {
    if (from.decimal == to.decimal || !readNumberWith(text, from)) return text;
    QString out = text;
    // One pass changes each character at most once. With point and comma trading places,
    // "1.234,56" becomes "1,234.56"; two replacements over the whole text would turn both marks
    // into the same one.
    for (QChar& c : out) {
        if (c == from.decimal) c = to.decimal;
        else if (c == from.grouping) c = to.grouping;
    }
    return out;
}

}  // namespace

NumberMarks takingsMarks() { return regionalMarks(siteItalian()); }

QString takingsAmountText(const QString& stationText) {
    const NumberMarks file = takingsMarks();
    // With the same decimal mark on both sides, or a text that is no number, the text goes on
    // exactly as typed. Otherwise it is rewritten with two decimals: "12.5" from a station using
    // the point becomes "12,50" in a file using the comma.
    if (regionalMarks().decimal == file.decimal || !isRegionalNumber(stationText)) return stationText;
    // The value the bill took from its text (a box on an English station may hold "0,76"), to the cent.
    return amountFromText(stationText).toText(2).replace(u'.', file.decimal);
}

// Takes the amount from the figure itself instead of reading the shown text back; without a figure
// the shown text stands.
QString takingsFigureText(const QString& shown, std::optional<platform::Currency> figure) {
    const NumberMarks file = takingsMarks();
    if (regionalMarks().decimal == file.decimal || !figure) return shown;
    return figure->toText(2).replace(u'.', file.decimal);
}

// "€. 12,50" gives "12,50"; a text without the mark is returned untouched, its spaces included.
QString withoutEuroMark(const QString& amount) {
    return amount.contains(QStringLiteral("€.")) ? QString(amount).remove(QStringLiteral("€.")).trimmed() : amount;
}

QString shownTakingsNumber(const QString& fileText) { return withMarks(fileText, takingsMarks(), regionalMarks()); }

std::optional<double> readTakingsNumber(const QString& fileText) {
    const NumberMarks marks = takingsMarks();
    // Grouping marks are dropped before reading: with comma decimals, "1.234,56" is read as
    // "1234,56". A text left blank is no number, not zero.
    const QString plain = QString(fileText).remove(marks.grouping);
    if (plain.trimmed().isEmpty()) return std::nullopt;
    return readNumberWith(plain, marks);
}

std::optional<platform::Currency> readTakingsAmount(const QString& fileText) {
    const std::optional<double> v = readTakingsNumber(fileText);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    // The double above only proves that the text is a finite number. The amount itself is taken
    // from the digits, "1.234,56" going in as "1234.56", so that it does not pass through binary
    // rounding; the double serves only where fromText refuses the text.
    const NumberMarks marks = takingsMarks();
    const QString plain = QString(fileText).remove(marks.grouping).trimmed().replace(marks.decimal, u'.');
    try {
        return platform::Currency::fromText(plain);
    } catch (...) {
    }
    try {
        return platform::Currency::fromDouble(*v);  // the exponent form
    } catch (...) {
        return std::nullopt;
    }
}

QString takingsFilePath() { return station().PathBackup + QStringLiteral("\\Saldi.ini"); }

QString emergencyFilePath() { return QStringLiteral("c:\\Vexano\\BckP\\SaldiEmergency.ini"); }

// parseTakingsLine finds the eleven fields by position and takes off these same labels, so a
// change of order or wording has to be made in both. Each value passes through clean, so none can
// add a field.
QString formatTakingsLine(const TakingsLine& l) {
    return QStringLiteral("- ") + clean(l.date) + QStringLiteral(";Euro ") + clean(l.amount) + QStringLiteral("; Coperti ") +
           clean(l.covers) + QStringLiteral("; Sala ") + clean(l.room) + QStringLiteral("; Tavolo ") + clean(l.table) +
           QStringLiteral("; Cameriere:") + clean(l.waiter) + QStringLiteral("; Ore:") + clean(l.time) +
           QStringLiteral("; Comanda:") + clean(l.order) + QStringLiteral("; CartaC:") + clean(l.cardFlag) +
           QStringLiteral("; TipoCartaC:") + clean(l.cardType) + QStringLiteral("; Tot.Sconto:") + clean(l.discount);
}

ParsedTakingsLine parseTakingsLine(const QString& line) {
    ParsedTakingsLine p;
    p.raw = line.split(';');
    const QStringList& f = p.raw;
    TakingsLine& v = p.values;
    // The leading dash goes first, or it would become a slash as well: "- 05-03-2024" gives
    // "05/03/2024".
    v.date = field(f, 0).mid(1).replace('-', '/').trimmed();
    v.amount = withoutLabel(field(f, 1), QStringLiteral("Euro"));
    v.covers = withoutLabel(field(f, 2), QStringLiteral("Coperti"));
    v.room = withoutLabel(field(f, 3), QStringLiteral("Sala"));
    v.table = withoutLabel(field(f, 4), QStringLiteral("Tavolo"));
    v.waiter = withoutLabel(field(f, 5), QStringLiteral("Cameriere:"));
    v.time = withoutLabel(field(f, 6), QStringLiteral("Ore:"));
    v.order = withoutLabel(field(f, 7), QStringLiteral("Comanda:"));
    v.cardType = withoutLabel(field(f, 9), QStringLiteral("TipoCartaC:"));
    v.cardFlag = withoutLabel(field(f, 8), QStringLiteral("CartaC:"));
    // The last field may carry either label. For "TotaleReale:9" discount is "9", while
    // discountOnly, which takes off only "Tot.Sconto:", keeps the whole text.
    v.discount = withoutLabel(withoutLabel(field(f, 10), QStringLiteral("TotaleReale:")), QStringLiteral("Tot.Sconto:"));
    p.discountOnly = withoutLabel(field(f, 10), QStringLiteral("Tot.Sconto:"));
    return p;
}

// Date and time are those of the moment the line is made, not the bill's. Making the line again
// for the same bill would give another text, which hasEmergencyLine would not find, so a retry
// must use the one already made. The fourth field is left empty.
QString formatEmergencyLine(const QString& amount, const QString& table, const QString& covers, const QString& discount) {
    const QDateTime now = platform::now();
    return QStringList{regionalShortDate(now.date()), now.time().toString(QStringLiteral("HH:mm:ss")), clean(amount), QString(),
                       clean(table), clean(covers), clean(discount)}
        .join(';');
}

// Compares whole lines, so a difference of one character counts as not written. A missing file
// holds no line; an error in reading goes up to the caller.
bool hasTakingsLine(const QString& line) {
    if (!platform::fileExists(takingsFilePath())) return false;
    // As the file holds it: a character the code page lacks reads back as '?'.
    return platform::readLines(takingsFilePath()).contains(platform::decode1252(platform::encode1252(line)));
}

namespace {

bool hasEmergencyLine(const QString& line) {
    if (!platform::fileExists(emergencyFilePath())) return false;
    return platform::readLines(emergencyFilePath()).contains(platform::decode1252(platform::encode1252(line)));
}

const QString kObject = QStringLiteral("ModuloFUNZIONI");

}  // namespace

// Changes two of the caller's variables: amount loses its euro mark and table becomes the name
// written in the file. The mark has to come off before the conversion, since takingsAmountText
// passes on unconverted what it does not recognise as a number.
TakingsEntry takingsEntry(QString& amount, const QString& room, QString& table, const QString& covers, const QString& waiter,
                          const QString& date, const QString& time, const QString& order, qint16 cardFlag,
                          const QString& cardType, const QString& discount) {
    runStep(kObject, QStringLiteral("TestoXnoFat"), [&] { amount = withoutEuroMark(amount); });
    // The caller's amount stays in the station's form; the file takes the site's.
    return takingsEntryOfFileAmounts(takingsAmountText(amount), room, table, covers, waiter, date, time, order, cardFlag, cardType,
                                     takingsAmountText(discount));
}

// For amounts already in the file's form, which are written as given. The table is still looked
// up, and the caller's variable takes the name found.
TakingsEntry takingsEntryOfFileAmounts(const QString& fileAmount, const QString& room, QString& table, const QString& covers,
                                       const QString& waiter, const QString& date, const QString& time, const QString& order,
                                       qint16 cardFlag, const QString& cardType, const QString& fileDiscount) {
    table = takingsTableName(table, room);
    return takingsEntryOfNamedTable(fileAmount, room, table, covers, waiter, date, time, order, cardFlag, cardType, fileDiscount);
}

QString takingsTableName(const QString& table, const QString& room) {
    // The table as given remains the answer unless the setting reads "FALSO", in upper or lower
    // case, and the lookup gives a name.
    QString named = table;
    runStep(kObject, QStringLiteral("TestoXnoFat"), [&] {
        if (restaurantSettings().selezioneMultiTavolo.toUpper() == QLatin1String("FALSO"))
            named = orderNeighbours().TrovaNomeTavolo(table, room);
    });
    return named;
}

TakingsEntry takingsEntryOfNamedTable(const QString& fileAmount, const QString& room, const QString& table, const QString& covers,
                                      const QString& waiter, const QString& date, const QString& time, const QString& order,
                                      qint16 cardFlag, const QString& cardType, const QString& fileDiscount) {
    TakingsEntry e;
    e.date = date;
    e.order = order;
    // The values are matched to the fields by position and nearly all are strings, so two
    // exchanged by mistake would still compile and end up under each other's label.
    e.line = formatTakingsLine({date, fileAmount, covers, room, table, waiter, time, order, QString::number(cardFlag), cardType, fileDiscount});
    e.emergency = formatEmergencyLine(fileAmount, table, covers, fileDiscount);
    return e;
}

// Writes an entry at most once, a line found in either file counting as written. If a station
// stops after the append but before its pending row is deleted, the next flush finds the line,
// returns true and lets the row go without a second line.
bool writeTakingsEntry(const TakingsEntry& e) {
    // A file that cannot be read is no proof of a missing line: the write below then tells.
    try {
        if (hasTakingsLine(e.line) || hasEmergencyLine(e.emergency)) return true;
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("TestoXnoFat"));
    }
    return appendTakingsEntry(e);
}

// Appends without looking for an earlier copy, so an entry that may already have been written
// belongs to writeTakingsEntry. True means that one of the two files took it; the emergency file
// is tried only when the first append fails.
bool appendTakingsEntry(const TakingsEntry& e) {
    try {
        platform::appendLine(takingsFilePath(), e.line);
        return true;
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("TestoXnoFat ErrLoc"));
    }
    try {
        platform::appendLine(emergencyFilePath(), e.emergency);
        return true;
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("TestoXnoFat"));
        return false;
    }
}

// Makes and writes the entry in one go, with nothing kept for a later flush: an empty result is
// the caller's only sign that neither file took it. The unnamed number is ignored.
QString TestoXnoFat(QString& amount, const QString& room, QString& table, const QString& covers, const QString& waiter,
                    const QString& date, const QString& time, qint16, const QString& order, qint16 cardFlag,
                    const QString& cardType, const QString& discount) {
    const TakingsEntry e = takingsEntry(amount, room, table, covers, waiter, date, time, order, cardFlag, cardType, discount);
    return writeTakingsEntry(e) ? QStringLiteral("OK") : QString();
}

// The row becomes lasting only with the caller's commit, together with whatever else that unit
// writes. The prefix is the name under which the database is attached: "zor" gives
// "zor.PendingTakingsLines", and an empty one means the unit's main file.
void keepTakingsEntry(platform::UnitOfWork& uow, const TakingsEntry& e, const QString& prefix) {
    const QString table = prefix.isEmpty() ? QStringLiteral("PendingTakingsLines") : prefix + QStringLiteral(".PendingTakingsLines");
    uow.exec(QStringLiteral("INSERT INTO ") + table +
                 QStringLiteral(" (Data, NumOrdine, Riga, RigaEmergenza, Postazione) VALUES (?, ?, ?, ?, ?)"),
             {e.date, e.order, e.line, e.emergency, station().name});
}

bool flushTakingsLines() {
    bool all = true;
    try {
        // Saldi.ini is the station's own: only its lines, and on the master those kept without a station.
        const QString legacy = station().isMaster ? QStringLiteral(" OR Postazione IS NULL OR Postazione = ''") : QString();
        // The rows are copied out first and the query ends with its loop, so no SELECT is still
        // open on the table when the deletions start.
        QList<std::pair<qint64, TakingsEntry>> kept;
        for (QSqlQuery q = dbZorid.query(QStringLiteral("SELECT ID, Data, NumOrdine, Riga, RigaEmergenza FROM PendingTakingsLines "
                                                        "WHERE Postazione = ?") + legacy + QStringLiteral(" ORDER BY ID"),
                                         {station().name});
             q.next();)
            kept.append({q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()}});
        for (const auto& [id, entry] : kept) {
            // A failed entry keeps its row and does not hold up the others: of three with the
            // second failing, the first and third are written and deleted, and the result is
            // false.
            if (!writeTakingsEntry(entry)) {
                all = false;
                continue;
            }
            // The row goes only after its line is written, in a unit of its own, so an error at a
            // later row does not bring this one back.
            platform::UnitOfWork uow(dbZorid);
            uow.exec(QStringLiteral("DELETE FROM PendingTakingsLines WHERE ID = ?"), {id});
            uow.commit();
        }
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("flushTakingsLines"));
        return false;
    }
    return all;
}

// Looks without writing anything. An existing path must be a writable file, a missing one needs a
// writable folder to be created in. One of the two is enough, as it is for appendTakingsEntry, but
// the answer holds only for the moment of asking.
bool takingsLineWritable() {
    for (const QString& path : {takingsFilePath(), emergencyFilePath()}) {
        const QFileInfo file(platform::localPath(path));
        const QFileInfo folder(file.absolutePath());
        if (file.exists() ? file.isFile() && file.isWritable() : folder.isDir() && folder.isWritable()) return true;
    }
    return false;
}

// The text promises that the line will be written later, which holds only for an entry stored with
// keepTakingsEntry and committed.
void tellTakingsLineWaiting() {
    NewMsgBox(Traduci(QString::fromUtf8("Operazione conclusa, ma la riga degli incassi non è stata scritta: il supporto di "
                                        "registrazione non è raggiungibile. Verrà scritta alla prossima chiusura o all'avvio.")),
              48);
}
