#include "core/startup/translationfile.h"

#include "core/base/errorlog.h"
#include "core/base/translation.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/mainservices.h"
#include "core/forms/progresssteps.h"
#include "core/base/messages.h"
#include "core/base/sheetlist.h"
#include "core/base/stationstate.h"
#include "core/startup/qttranslation.h"
#include "platform/paths.h"
#include "platform/spreadsheet.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <memory>

namespace {

constexpr int kMaxColumns = 15;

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

// The cells of one record; `open` tells whether the record ends inside a quoted cell, which then
// goes on over the next line (a text laid out on two lines, as a spreadsheet writes it).
QStringList splitLine(const QString& line, QChar sep, bool* open = nullptr) {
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
    if (open) *open = quoted;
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
    QString record;
    qsizetype first = 0;  // the line the record began on
    bool pending = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!pending) first = i;
        record = pending ? record + QLatin1Char('\n') + lines.at(i) : lines.at(i);
        const QStringList cells = splitLine(record, sep, &pending);
        if (!pending) rows << cells;
    }
    // A quote never closed: each of its lines is a row of its own, as it stands.
    if (pending)
        for (qsizetype i = first; i < lines.size(); ++i) rows << splitLine(lines.at(i), sep);
    return rows;
}

}  // namespace

QList<QStringList> readSpreadsheetRows(const QString& localFile) {
    if (QFileInfo(localFile).suffix().compare("xls", Qt::CaseInsensitive) != 0) return readDelimited(localFile);
    const auto book = platform::openWorkbook(localFile);
    QList<QStringList> rows;
    const int cols = std::min(book->columnCount(), kMaxColumns);
    for (int r = 1; r <= book->rowCount(); ++r) {
        QStringList row;
        for (int c = 1; c <= cols; ++c) row << sheetCellText(book->cell(r, c));
        rows << row;
    }
    return rows;
}

QList<QStringList> translationRows(const QList<QStringList>& sheet) {
    std::vector<std::vector<platform::SheetCell>> cells;
    for (const QStringList& row : sheet) {
        std::vector<platform::SheetCell> line;
        for (const QString& text : row) line.push_back(platform::SheetCell::of(text));
        cells.push_back(std::move(line));
    }
    return sheetListRows(platform::MemoryWorkbook(std::move(cells)));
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
        ListModel& list = ListaTraduzioni();
        while (list.columnCount() <= kMaxColumns) list.addColumn(QString());
        // The main window's progress bar follows the reading, one step per row.
        ReadProgress progress;
        if (QWidget* main = formregistry::find(QStringLiteral("frmPrincipale")))
            if (auto* bar = main->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))) {
                progress.Name = main->objectName().isEmpty() ? QStringLiteral("frmPrincipale") : main->objectName();
                progress.setRange = [bar](int min, int max) { bar->setRange(min, max); };
                progress.setValue = [steps = std::make_shared<ProgressSteps>(bar)](int value) { steps->set(value); };
            }
        const QString base = station().programFolder + "\\DataBase\\ListaTraduzioni.";
        // The workbook; a site without one may keep the same rows as text (the demo's list).
        QString text;
        if (!QFileInfo(platform::localPath(base + "xls")).isFile())
            for (const char* ext : {"csv", "txt"})
                if (QFileInfo(platform::localPath(base + ext)).isFile()) {
                    text = platform::localPath(base + ext);
                    break;
                }
        if (text.isEmpty()) {
            LeggiFileExcell(base + "xls", list, &progress);
        } else {
            const QList<QStringList> rows = translationRows(readDelimited(text));
            if (progress.setRange) progress.setRange(0, static_cast<int>(rows.size()) + 1);
            for (qsizetype r = 0; r < rows.size(); ++r) {
                ListItem& item = list.add("+++");
                for (int c = 0; c < rows.at(r).size(); ++c) item.setSubItems(c + 1, rows.at(r).at(c));
                if (progress.setValue) progress.setValue(static_cast<int>(r) + 2);
            }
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
