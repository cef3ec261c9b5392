/*
 * Answers two questions from the dbZorid tables: which port prints pre-bills or receipts, and
 * whether orders are still open. Both run their queries through runStep, so after an error a
 * preset answer stands: no printer, or orders open.
 */
#include "restaurant/kitchen/printercheck.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"

#include <QSqlQuery>

namespace {
const QString kForm = QStringLiteral("frmPrincipale");

// A keyword upper-cased; its Italian word before the keyword table is built, so that an empty
// text never matches an area without a name.
QString keyword(const QString& italian) {
    const QString k = parolaChiave(italian);
    return (k.isEmpty() ? italian : k).toUpper();
}
}

QString ControlloPrinterFat(qint16& iCosa) {
    const QString proc = QStringLiteral("ControlloPrinterfat");
    QString answer = QString::fromLatin1(kNoPrinter);
    runStep(kForm, proc, [&] {
        QSqlQuery areas;
        // Names compare as the database compares text: without regard to case.
        if (iCosa != 0) {
            areas = dbZorid.query(QStringLiteral("SELECT VirtualCom FROM AreeProduzione WHERE CentroP = ? OR CentroP = ? "
                                                 "ORDER BY rowid LIMIT 1"),
                                  {keyword(QStringLiteral("Preconto")), QStringLiteral("PRECONTO")});
        } else {
            // The LIKE patterns also catch names that merely contain the word, such as "Stampa
            // Ricevute"; when several areas match, the lowest rowid wins, even over an exact
            // keyword match.
            areas = dbZorid.query(
                QStringLiteral("SELECT VirtualCom FROM AreeProduzione WHERE CentroP = ? OR CentroP = ? OR CentroP = ? "
                               "OR CentroP LIKE '%RICEVUT%' OR CentroP LIKE '%FATTUR%' ORDER BY rowid LIMIT 1"),
                {keyword(QStringLiteral("FattureRicevute")), keyword(QStringLiteral("Fattura")),
                 keyword(QStringLiteral("Ricevuta"))});
        }
        if (!areas.next()) return;
        const QVariant port = areas.value(0);
        // An area without a port is an error to log, unlike no area at all, which returns quietly;
        // both leave "NESSUNA".
        if (port.isNull()) throw AppError(94, "Invalid use of Null");
        answer = port.toString();
    });
    return answer;
}

bool ControlloChiusuraContabileZorid() {
    bool open = true;  // unreadable counts as open
    runStep(kForm, QStringLiteral("ControlloChiusuraContabileZorid"), [&] {
        open = dbZorid.query(QStringLiteral("SELECT 1 FROM TabellaOrdiniCucina LIMIT 1")).next();
    });
    if (!open) return true;
    // A step of its own: if the message cannot be shown, the answer is still false.
    runStep(kForm, QStringLiteral("ControlloChiusuraContabileZorid"), [&] {
        NewMsgBox(QStringLiteral("Attenzione! Hai fatto i Corrispettivi ma risultano Tavoli aperti..."), 0);
    });
    return false;
}
