/*
 * Turns the wish for a bill into one call of a replaceable writer. The row of the open order gives
 * table, covers and room, the print-type code gives the operation, and a second query gives the
 * waiter. A failure or a missing row in the first query ends the request, while the waiter's query
 * can come up empty and the request still goes out. The writer lives in one static object, which
 * setRegistraRichiestaConto exchanges.
 */
#include "mainwindow/billrequests.h"

#include "core/base/errorlog.h"
#include "core/data/databaseset.h"
#include "platform/numberkey.h"
#include "restaurant/bill/billrequests.h"

#include <QSqlQuery>
#include <limits>

namespace {

const QString kForm = QStringLiteral("frmPrincipale");

// Messaggi's own writer unless a test puts another in its place.
BillRequestWriter defaultWriter() {
    return [](QString& operation, QString& room, qint16& table, qint32& order, QString& message, QString& centre) {
        RegistraRichiestaConto(operation, room, table, order, message, centre);
    };
}

BillRequestWriter& writer() {
    static BillRequestWriter w = defaultWriter();
    return w;
}

// A whole number of the given range, as the conversions of the system accept it (blanks around).
template <class T>
T wholeNumber(const QString& text) {
    // Empty text fails the conversion as well. The range is checked on the 64-bit value before it
    // is narrowed: "40000" as a qint16 gives Overflow, not a wrapped -25536.
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok) throw AppError(13, "Type mismatch");
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) throw AppError(6, "Overflow");
    return static_cast<T>(v);
}

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

void setRegistraRichiestaConto(BillRequestWriter w) { writer() = w ? std::move(w) : defaultWriter(); }

// The units digit picks the hundreds and the tens digit ends the code: 32 gives 303, which
// operationWord turns into "Ricevuta/Bancomat".
qint16 TipoOperazioneConto(qint16 TipoStampa) {
    switch (TipoStampa) {
    case 11: return 201;
    case 21: return 202;
    case 31: return 203;
    case 41: return 204;
    case 12: return 301;
    case 22: return 302;
    case 32: return 303;
    case 42: return 304;
    default: return 3;
    }
}

QString operationWord(qint16 operationCode) {
    switch (operationCode) {
    case 201: return QStringLiteral("Fattura/Contante");
    case 202: return QStringLiteral("Fattura/Carta di Credito");
    case 203: return QStringLiteral("Fattura/Bancomat");
    case 204: return QStringLiteral("Fattura/Tickets");
    case 301: return QStringLiteral("Ricevuta/Contante");
    case 302: return QStringLiteral("Ricevuta/Carta di Credito");
    case 303: return QStringLiteral("Ricevuta/Bancomat");
    case 304: return QStringLiteral("Ricevuta/Tickets");
    default: return QStringLiteral("Preconto");
    }
}

void GestoreRichiesteConto(QString& PtNumOrdine, qint16& TipoStampa, QString&) {
    const QString proc = QStringLiteral("GestoreRichiesteConto");
    QString table, covers, room, waiter = QStringLiteral("***");
    bool found = false;
    if (!runStep(kForm, proc, [&] {
            QSqlQuery order = dbZorid.query(
                QStringLiteral("SELECT CodTavolo, NumCoperti, Sala FROM TabellaTavoloCamerieri "
                               "WHERE NumOrdine = ? ORDER BY rowid LIMIT 1"),
                {platform::wholeNumberKey(PtNumOrdine)});
            // No row is not an error of the step; found stays false, which keeps an order that is
            // not open apart from a failed query.
            if (!order.next()) return;
            found = true;
            table = textOf(order.value(0));
            covers = textOf(order.value(1));
            room = textOf(order.value(2));
        }))
        return;
    if (!found) {
        TracciaErrore(AppError(0, QString()), kForm, QStringLiteral("Richiesta Conto: Tavolo non trovato"));
        return;
    }
    const qint16 operation = TipoOperazioneConto(TipoStampa);
    runStep(kForm, proc, [&] {
        const QVariant code = dbZorid.scalar(
            QStringLiteral("SELECT codcollaboratore FROM TabellaTavoloCamerieri WHERE CodTavolo = ? ORDER BY rowid LIMIT 1"),
            {table});
        if (!textOf(code).isEmpty()) waiter = code.toString();
    });
    runStep(kForm, proc, [&] {
        QString word = operationWord(operation);
        qint16 tableCode = wholeNumber<qint16>(table);
        qint32 orderNumber = wholeNumber<qint32>(PtNumOrdine);
        if (!writer()) throw AppError(ErrNo::InvalidProcedureCall, "No writer of bill requests");
        // The waiter travels in the writer's message argument and the covers in its centre
        // argument; frmRichiesteConto reads them back from those columns under "Cameriere" and
        // "Cop.".
        writer()(word, room, tableCode, orderNumber, waiter, covers);
    });
}

void RichiesteDiConto(QString&, qint16&, QString&) {}
