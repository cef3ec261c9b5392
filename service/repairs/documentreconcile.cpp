#include "service/repairs/documentreconcile.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/database.h"
#include "platform/textfile.h"

#include <QSqlQuery>

namespace {
const QString kName = QStringLiteral("AggiornaArchivio");
}

QString reconcileDatabasePath() {
    return LeggiIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("Assistenza"), QStringLiteral("ArchivioDocumenti"),
                    QStringLiteral("c:\\vexano\\DbPuntoCassa.mdb"));
}

DocumentListLine readDocumentListLine(const QString& line) {
    DocumentListLine d;
    const int tipo = line.indexOf(QLatin1String("Tipo:")), num = line.indexOf(QLatin1String("Num.:"));
    if (tipo < 0 || num < 0) return d;
    d.marked = true;
    d.number = line.left(tipo).right(5).trimmed();
    d.dateText = line.left(num).mid(6).trimmed();
    try {
        d.date = readRegionalDate(d.dateText);
    } catch (const AppError&) {
        d.date = QDate();
    }
    return d;
}

QString documentListPath() { return station().programFolder + QStringLiteral("\\Doc_Da_Includere.txt"); }

QVariantList loadStateValues() {
    const QVariantList forms = keywordVariants(QStringLiteral("Carico"));
    return {forms[0], forms[1], QStringLiteral("Load")};
}

bool isLoadState(const QString& state) {
    return isKind(state, QStringLiteral("Carico")) || state.trimmed().compare(QLatin1String("Load"), Qt::CaseInsensitive) == 0;
}

bool LeggiDocumentiDaFile(const QString& databasePath, ListModel& lstDoc, ListModel& lstRequisition) {
    return runStep(kName, QStringLiteral("CmdLeggiDaFile_Click"), [&] {
        platform::Database source(QStringLiteral("dbDocumentiDaIncludere"));
        source.open(databasePath);
        const QStringList lines = platform::readLines(documentListPath());
        lstDoc.clear();
        lstRequisition.clear();
        const QString report = station().programFolder + QStringLiteral("\\Drovese.txt");
        for (const QString& line : lines) {
            const DocumentListLine entry = readDocumentListLine(line);
            if (!entry.marked) {
                if (!line.trimmed().isEmpty()) MsgBox(translatePiece(QStringLiteral("Riga non valida: ")) + line);
                continue;
            }
            const QString &number = entry.number, &dateText = entry.dateText;
            const QDate date = entry.date;
            if (number.isEmpty() || !date.isValid()) MsgBox(QStringLiteral("Data letta male"));
            QSqlQuery q = source.query(QString::fromUtf8("SELECT CodBarre, PrezzoAcquisto, Quantità, Stato, CodFornitore FROM "
                                                         "MovimentiCarico WHERE NumDocumento = ? AND date(DataDocumento) = date(?) ORDER BY ID"),
                                       {number, date});
            bool any = false;
            while (q.next()) {
                any = true;
                const QString barcode = q.value(0).toString();
                const int index = cercacampoprodotti(barcode, 0);
                if (!index) MsgBox(translatePiece(QStringLiteral("non trovato ")) + barcode);
                const QString description = index ? ProdottiRam()[index].Descrizione : QString();
                // A load's state: the keyword, the station's word of older rows, or "Load" as the
                // files of older sites hold it (read as they stand).
                const QString state = q.value(3).toString().remove(QStringLiteral("-->"));
                const bool load = isLoadState(state);
                QString party = state;
                if (load) {
                    const int s = CercaCodFornitoreRam(q.value(4).toInt());
                    if (s <= 0) MsgBox(QStringLiteral("fornitore non trovato: "));
                    party = s > 0 ? VettoreFornitori()[size_t(s)].Descrizione : QString();
                }
                ListItem& row = (load ? lstDoc : lstRequisition).add(description);
                row.setSubItems(1, regionalNumberText(q.value(1).toDouble()));
                row.setSubItems(2, regionalNumberText(q.value(2).toDouble()));
                row.setSubItems(3, party);
                row.setSubItems(4, number);
                row.setSubItems(5, dateText);
                row.setSubItems(6, parolaChiave(load ? QStringLiteral("Carico") : QStringLiteral("Requisizione")));
            }
            if (!any) {
                MsgBox(number + QLatin1Char(' ') + dateText);
                platform::appendLine(report, number + QStringLiteral(" - ") + dateText);
            }
        }
        source.close();
    });
}

QString scegliProdottoRequisizione(ListModel& lstRequisition, int row, const QString& barcode) {
    QString description;
    runStep(kName, QStringLiteral("LstProdotti_Click"), [&] {
        const int index = cercacampoprodotti(barcode, 0);
        if (!index) return;
        description = ProdottiRam()[index].Descrizione;
        QString name = lstRequisition.item(row).Text;
        if (name.contains('(')) name = name.left(name.indexOf('(')).trimmed();
        const QString file = station().programFolder + QStringLiteral("\\ProdottiUlvani.ini");
        if (LeggiIni(file, QStringLiteral("Prodotti"), name, QStringLiteral("?")) == QLatin1String("?"))
            ScriviIni(file, QStringLiteral("Prodotti"), name, description);
        for (int i = 1; i <= lstRequisition.count(); ++i)
            if (lstRequisition.item(i).Text == name) lstRequisition.item(i).Text = description;
        lstRequisition.changed();
    });
    return description;
}
