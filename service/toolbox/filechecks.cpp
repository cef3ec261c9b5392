#include "service/toolbox/filechecks.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/messages.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "service/repairs/documentreconcile.h"
#include "service/repairs/stockrepairs.h"
#include "service/spreadsheetlists.h"

#include <QFile>

namespace {

const QString kName = QStringLiteral("FrmAssistenza");
constexpr int kSheetColumns = 15;  // the most the workbook reader takes

// The value of name="..." on the line: from the first double quote after the name up to the next.
QString attribute(const QString& line, const QString& name) {
    int at = -1;
    for (int from = 0;; from = at + 1) {
        at = line.indexOf(name + QLatin1Char('='), from);
        if (at < 0) return QString();
        if (at == 0 || !line.at(at - 1).isLetterOrNumber()) break;  // not the end of a longer name
    }
    const int open = line.indexOf(QLatin1Char('"'), at + name.size());
    if (open < 0) return QString();
    const int close = line.indexOf(QLatin1Char('"'), open + 1);
    return close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
}

QString birthDate(const QString& digits) {
    if (digits.size() != 8) return QString();
    const QDate d = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

bool rebuildTranslationList() {
    ListModel& list = ListaTraduzioni();
    while (list.columnCount() <= kSheetColumns) list.addColumn(QString());
    const QString workbook = station().programFolder + QStringLiteral("\\DataBase\\ListaTraduzioni.xls");
    if (!LeggiFileExcell(workbook, list)) return false;
    QStringList lines;
    for (int i = 1; i <= list.count(); ++i) lines << list.item(i).SubItems(1).trimmed() + QLatin1Char('|') + list.item(i).SubItems(2).trimmed();
    const bool written = runStep(kName, QStringLiteral("CmdTaduzioni_Click"), [&] {
        platform::writeLines(station().databaseFolder() + QStringLiteral("\\ListaTraduzioni.txt"), lines);
    });
    if (written) MsgBox(QStringLiteral("Ok"));
    return written;
}

QList<ClientExportRecord> readClientExport(const QStringList& lines) {
    QList<ClientExportRecord> out;
    const std::pair<const char*, QString ClientExportRecord::*> fields[] = {
        {"FirstName", &ClientExportRecord::firstName}, {"LastName", &ClientExportRecord::lastName},
        {"Sex", &ClientExportRecord::sex},             {"Title", &ClientExportRecord::title},
        {"Address1", &ClientExportRecord::address1},   {"State", &ClientExportRecord::state},
        {"Zip", &ClientExportRecord::zip},             {"City", &ClientExportRecord::city},
        {"PhoneHome", &ClientExportRecord::phoneHome}, {"EMail", &ClientExportRecord::email},
        {"Alpha3", &ClientExportRecord::alpha3}};
    qsizetype i = 0;
    while (i < lines.size()) {
        if (!lines.at(i).contains(QLatin1String("<CLIENT ClientNo"))) {
            ++i;
            continue;
        }
        const QString& head = lines.at(i++);
        ClientExportRecord r;
        for (const auto& [name, field] : fields) r.*field = attribute(head, QString::fromLatin1(name));
        r.birthDate = birthDate(attribute(head, QStringLiteral("BirthDate")));
        for (; i < lines.size(); ++i) {
            const QString& l = lines.at(i);
            if (l.contains(QLatin1String("/CLIENT"))) {
                ++i;
                break;
            }
            if (l.contains(QLatin1String("TonePoint Freq1"))) {
                r.tonePointFreq = attribute(l, QStringLiteral("TonePoint Freq1"));
                ++i;
                break;
            }
        }
        out << r;
    }
    return out;
}

QString clientExportPath() {
    return LeggiIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("Assistenza"), QStringLiteral("FileClienti"),
                    station().programFolder + QStringLiteral("\\clienti.txt"));
}

int checkClientExport() {
    const QString path = clientExportPath();
    if (!QFile::exists(platform::localPath(path))) {
        MsgBox(translatePiece(QStringLiteral("File non trovato: ")) + path);
        return -1;
    }
    int read = -1;
    if (!runStep(kName, QStringLiteral("CMDFilesXml_Click"), [&] { read = int(readClientExport(platform::readLines(path)).size()); }))
        return -1;
    MsgBox(translatePiece(QStringLiteral("Clienti letti: ")) + QString::number(read));
    return read;
}

int checkDocumentList() {
    const QString archive = referenceHistoryPath(), list = documentListPath();
    const std::pair<QString, QString> files[] = {{archive, platform::databaseFilePath(archive)}, {list, platform::localPath(list)}};
    for (const auto& [file, local] : files)
        if (!QFile::exists(local)) {
            MsgBox(translatePiece(QStringLiteral("File non trovato: ")) + file);
            return -1;
        }
    int told = -1;
    runStep(kName, QStringLiteral("CmdIncludiDoc_Click"), [&] {
        platform::Database source(QStringLiteral("dbDocumentiDaIncludere"));
        source.open(archive);
        const QStringList lines = platform::readLines(list);
        told = 0;
        for (const QString& line : lines) {
            const DocumentListLine entry = readDocumentListLine(line);
            if (!entry.marked) {
                if (line.trimmed().isEmpty()) continue;
                MsgBox(translatePiece(QStringLiteral("Riga non valida: ")) + line);
                ++told;
            } else if (entry.number.isEmpty() || !entry.date.isValid()) {
                MsgBox(QStringLiteral("Data letta male"));
                ++told;
            }
        }
        source.close();
    });
    return told;
}
