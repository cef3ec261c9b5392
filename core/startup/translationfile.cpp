#include "core/startup/translationfile.h"

#include "core/base/errorlog.h"
#include "core/base/translation.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/mainservices.h"
#include "core/forms/progresssteps.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/startup/qttranslation.h"
#include "platform/paths.h"
#include "platform/spreadsheet.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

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
        const QList<QStringList> rows = translationRows(readSpreadsheetRows(file));
        // The main window's progress bar follows the reading, one step per row.
        QProgressBar* bar = nullptr;
        if (QWidget* main = formregistry::find(QStringLiteral("frmPrincipale")))
            bar = main->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        if (bar) bar->setRange(0, static_cast<int>(rows.size()) + 1);
        ProgressSteps steps(bar);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            ListItem& item = list.add("+++");
            for (int c = 0; c < rows.at(r).size(); ++c) item.setSubItems(c + 1, rows.at(r).at(c));
            steps.set(static_cast<int>(r) + 2);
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
