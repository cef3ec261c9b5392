#include "core/startup/translationfile.h"

#include "core/base/errorlog.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/mainservices.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/startup/qttranslation.h"
#include "platform/paths.h"
#include "platform/spreadsheet.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

constexpr int kMaxColumns = 15;

QList<QStringList> readXls(const QString& file) {
    const auto book = platform::openXlsWorkbook(file);
    QList<QStringList> rows;
    const int cols = std::min(book->columnCount(), kMaxColumns);
    for (int r = 1; r <= book->rowCount(); ++r) {
        QStringList row;
        for (int c = 1; c <= cols; ++c) {
            const platform::SheetCell cell = book->cell(r, c);
            row << (cell.kind == platform::SheetCell::Number ? QString::number(cell.number, 'g', 15) : cell.text);
        }
        rows << row;
    }
    return rows;
}

// UTF-8 only when the file says so with its byte-order mark; otherwise the code page (a
// Windows-1252 text can happen to be valid UTF-8).
QString decodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    return platform::decode1252(bytes);
}

// The separator of a delimited file, from its first line that has a tab or ';' outside quotes
// (a tab wins over ';' on the same line); ',' when a non-empty line comes first that has neither.
QChar guessSeparator(const QStringList& lines) {
    for (const QString& l : lines) {
        bool quoted = false, semicolon = false, bar = false;
        for (QChar c : l) {
            if (c == '"') quoted = !quoted;
            else if (quoted) continue;
            else if (c == '\t') return '\t';
            else if (c == ';') semicolon = true;
            else if (c == '|') bar = true;
        }
        if (bar) return '|';  // the list the service toolbox writes from the workbook
        if (semicolon) return ';';
        if (!l.trimmed().isEmpty()) break;
    }
    return ',';
}

QStringList splitLine(const QString& line, QChar sep) {
    QStringList cells;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line.at(i + 1) == '"') {
                cur += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"' && cur.trimmed().isEmpty()) {
            cur.clear();
            quoted = true;
        } else if (c == sep) {
            cells << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    cells << cur;
    return cells;
}

QList<QStringList> readDelimited(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) throw AppError(ErrNo::FileNotFound, "Cannot read " + file);
    QString text = decodeText(f.readAll());
    text.replace("\r\n", "\n");
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    const QChar sep = guessSeparator(lines);
    QList<QStringList> rows;
    for (const QString& l : lines) rows << splitLine(l, sep);
    return rows;
}

QString normalCell(const QString& cell) {
    QString t = cell.trimmed();
    if (!t.isEmpty()) t[0] = t.at(0).toUpper();
    return t;
}

// A cell of a delimited list as written: in double quotes when it holds the separator, a quote or
// outer blanks.
QString delimitedCell(const QString& cell, QChar sep) {
    if (!cell.contains(sep) && !cell.contains('"') && cell.trimmed() == cell) return cell;
    QString quoted = cell;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return '"' + quoted + '"';
}

// Adds rows at the end of a site's delimited list, in its own separator, encoding and line end.
void appendRows(const QString& file, const QList<QStringList>& rows) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) throw AppError(ErrNo::FileNotFound, "Cannot read " + file);
    const QByteArray bytes = f.readAll();
    f.close();
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    const QString text = decodeText(bytes);
    const QString end = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QChar sep = guessSeparator(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split('\n'));
    QString added = text.isEmpty() || text.endsWith('\n') ? QString() : end;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& c : row) cells << delimitedCell(c, sep);
        added += cells.join(sep) + end;
    }
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) throw AppError(ErrNo::PermissionDenied, "Cannot write " + file);
    const QByteArray out = utf8 ? added.toUtf8() : platform::encode1252(added);
    if (f.write(out) != out.size()) throw AppError(ErrNo::PermissionDenied, "Cannot write " + file);
}

// The rows of the program's own list that the site's list lacks (by their Italian text), joined
// at the end of the loaded list; a delimited site list gets them at the end of its file too. A
// site keeps the copy it was made with and the owner's edits to it: the texts of later builds
// reach it this way.
void addProgramRows(ListModel& list, const QString& siteFile) {
    QSet<QString> known;
    for (int i = 1; i <= list.count(); ++i) known.insert(translationKey(list.item(i).SubItems(1)));
    const QList<QStringList> sheet = readSpreadsheetRows(QStringLiteral(":/data/demo/ListaTraduzioni.csv"));
    const QList<QStringList> rows = translationRows(sheet);
    QList<QStringList> missing;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QString key = translationKey(rows.at(r).value(0));
        if (key.isEmpty() || known.contains(key)) continue;
        known.insert(key);
        ListItem& item = list.add("+++");
        for (qsizetype c = 0; c < rows.at(r).size(); ++c) item.setSubItems(static_cast<int>(c + 1), rows.at(r).at(c));
        missing << sheet.at(r);
    }
    if (!missing.isEmpty() && QFileInfo(siteFile).suffix().compare("xls", Qt::CaseInsensitive) != 0) appendRows(siteFile, missing);
}

}  // namespace

QList<QStringList> readSpreadsheetRows(const QString& localFile) {
    if (QFileInfo(localFile).suffix().compare("xls", Qt::CaseInsensitive) == 0) return readXls(localFile);
    return readDelimited(localFile);
}

QList<QStringList> translationRows(const QList<QStringList>& sheet) {
    QList<QStringList> out;
    if (sheet.isEmpty()) return out;
    int columns = 0;
    while (columns < kMaxColumns && columns < sheet.first().size() && !sheet.first().at(columns).trimmed().isEmpty())
        ++columns;
    for (int r = 0; r < sheet.size(); ++r) {
        QStringList row;
        bool empty = true;
        for (int c = 0; c < columns; ++c) {
            QString cell = normalCell(c < sheet.at(r).size() ? sheet.at(r).at(c) : QString());
            if (c == 1) cell.remove('&');
            if (!cell.isEmpty()) empty = false;
            row << cell;
        }
        if (r >= 2 && empty) break;
        out << row;
    }
    return out;
}

void CaricaFileTraduzioni() {
    const auto log = [] { TracciaErrore(currentError(), "Modulo_FUNZIONI", "CaricaFileTraduzioni"); };
    useQtTextsOfStation();  // the language may have changed since the start
    try {
        if (station().italian()) return;
    } catch (...) {
        log();
        return;
    }
    try {
        ListaTraduzioni().clear();
    } catch (...) {
        log();
    }
    try {
        QString file;
        for (const char* ext : {"xls", "csv", "txt"}) {
            const QString candidate = platform::localPath(station().programFolder + "\\DataBase\\ListaTraduzioni." + ext);
            if (QFileInfo(candidate).isFile()) {
                file = candidate;
                break;
            }
        }
        if (file.isEmpty()) {
            MsgBox("File Traduzione non trovato!");
            MsgBox("Selezionare file!");
            return;
        }
        ListModel& list = ListaTraduzioni();
        for (const QStringList& row : translationRows(readSpreadsheetRows(file))) {
            ListItem& item = list.add("+++");
            for (int c = 0; c < row.size(); ++c) item.setSubItems(c + 1, row.at(c));
        }
        try {
            addProgramRows(list, file);
        } catch (...) {
            log();
        }
        list.changed();
    } catch (...) {
        log();
    }
    // The windows loaded before the list (the main window is loaded first) get it now.
    try {
        for (const QString& name : registeredFormNames(true))
            if (isFormLoaded(name))
                if (Form* f = formregistry::find(name)) translateShownWindow(*f);
    } catch (...) {
        log();
    }
}
