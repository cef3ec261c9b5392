/*
 * Passes commands to the order terminals through tables of the DbTarvo database and takes in
 * station messages that arrive as table rows or text files. The two jobs that write to DbTarvo on
 * their own share one frame: BloccaDb, a single UnitOfWork, commit, and SbloccaDb after the catch,
 * so the flag is released on failure too. confirmBillOnTerminals has no frame, so that ContoTarvo
 * or a caller with a unit of its own can wrap it. Errors caught in the outer functions are logged
 * and not passed on, so a caller sees only a normal return.
 */
#include "cashdesk/takings/terminalexchange.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/data/stationlocks.h"
#include "core/base/stationstate.h"
#include "cashdesk/base/tillneighbours.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"
#include "restaurant/base/restaurantstate.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

// The same text customerCode makes from 0, so an empty code and a typed 0 are treated alike when
// bills are confirmed.
const QString kNoCustomer = QStringLiteral("00000");

}  // namespace

// Example: the text "a,b", 7 with the quotes in place gives the two values a,b and 7. Blanks after
// an unquoted value stay part of it.
QStringList freeFormatValues(QString text) {
    // CR LF is replaced before a lone CR; the other way round each CR LF would become two line
    // ends and yield an empty value between them.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    QStringList values;
    if (text.isEmpty()) return values;
    const auto separator = [&](qsizetype i) { return text[i] == QLatin1Char(',') || text[i] == QLatin1Char('\n'); };
    const qsizetype n = text.size();
    // The loop has no condition because the end is tested after a value is stored: a, with its
    // trailing comma gives a and one empty value.
    for (qsizetype i = 0;;) {
        while (i < n && text[i] == QLatin1Char(' ')) ++i;
        if (i < n && text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is never closed takes the rest of the text as its value.
            const qsizetype end = close < 0 ? n : close;
            values << text.mid(i + 1, end - i - 1);
            // Anything between the closing quote and the next separator is dropped.
            i = end;
            while (i < n && !separator(i)) ++i;
        } else {
            const qsizetype start = i;
            while (i < n && !separator(i)) ++i;
            values << text.mid(start, i - start);
        }
        if (i >= n) break;
        ++i;
    }
    return values;
}

// Blanks around the number are ignored, and five is a minimum width: 1234567 keeps all its digits.
QString customerCode(const QString& cliente) {
    bool ok = false;
    const qint64 n = cliente.trimmed().toLongLong(&ok);
    if (!ok) return cliente.trimmed().isEmpty() ? kNoCustomer : cliente;
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// Nothing is committed here: the orders and commands become final only with the caller's unit.
void confirmBillOnTerminals(platform::UnitOfWork& uow, const QString& tarvo, const QString& tavolo, const QString& sala,
                            const QString& cliente) {
    const QString obj = QStringLiteral("ModuloFUNZIONI"), proc = QStringLiteral("ContoTarvo");
    // The name is joined into the SQL text, since a placeholder cannot stand for a database name,
    // so it is checked first.
    if (!tarvo.isEmpty()) platform::checkIdentifier(tarvo);
    const QString t = tarvo.isEmpty() ? QString() : tarvo + QLatin1Char('.');
    const QString code = customerCode(cliente);
    const bool anyCustomer = code == kNoCustomer;
    // Gathered and removed under the same lock, so a terminal whose orders go also gets its command.
    const QString where = anyCustomer ? QStringLiteral(" WHERE Tavolo = ? AND Sala = ?")
                                      : QStringLiteral(" WHERE Tavolo = ? AND Sala = ? AND Cliente = ?");
    QVariantList params{tavolo, sala};
    if (!anyCustomer) params << code;
    QList<QVariant> terminals;
    // The terminals must be read before the DELETE below, which removes the very rows they come
    // from. Without orders the list stays empty and no command is queued.
    runStep(obj, proc, [&] {
        QSqlQuery q = uow.query(QStringLiteral("SELECT Tarvo FROM ") + t + QStringLiteral("OrdineDallaTarvo") + where, params);
        QStringList seen;
        while (q.next()) {
            // Duplicates are compared as text, while the value itself keeps its database type for
            // the INSERT.
            if (seen.contains(q.value(0).toString())) continue;
            seen << q.value(0).toString();
            terminals << q.value(0);
        }
    });
    for (const QVariant& terminal : terminals)
        runStep(obj, proc, [&] {
            uow.exec(QStringLiteral("INSERT INTO ") + t +
                         QStringLiteral("CodaComandiTR (ConfermaConto, NumTavolo, codicetarvo240, CodCliente, NomeFile) "
                                        "VALUES (1, ?, ?, ?, ' ')"),
                     {tavolo, terminal, code});
        });
    runStep(obj, proc, [&] { uow.exec(QStringLiteral("DELETE FROM ") + t + QStringLiteral("OrdineDallaTarvo") + where, params); });
}

void ContoTarvo(const QString& tavolo, const QString& sala, const QString& cliente) {
    // Taken outside the try and released after the catch, which swallows every exception; the unit
    // ends with the try block, before the flag is released.
    BloccaDb();
    try {
        platform::UnitOfWork uow(DbTarvo);
        confirmBillOnTerminals(uow, QString(), tavolo, sala, cliente);
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("ModuloFUNZIONI"), QStringLiteral("ContoTarvo"));
    }
    SbloccaDb();
}

qint32 RichiesteDiContodaslave() {
    try {
        // COUNT(Comanda) skips rows whose Comanda is NULL.
        return dbZorid.scalar(QStringLiteral("SELECT COUNT(Comanda) FROM Messaggi")).toInt();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("RichiesteDiContodaslave"));
        return 0;
    }
}

bool CheckMessage() {
    try {
        // One file a call, the first by name.
        QDir dir(platform::localPath(station().programFolder + QStringLiteral("\\InterScambio")));
        const QStringList files = dir.entryList({QStringLiteral("Messaggio*.Txt")}, QDir::Files, QDir::Name);
        if (files.isEmpty()) return true;
        const QString file = dir.filePath(files.first());
        const QStringList values = freeFormatValues(platform::readText(file));
        if (values.isEmpty() || !values.last().startsWith(QLatin1String("TavDaPag"))) return true;
        // Consumed before it is listed, so a file that stays is never listed twice.
        if (!QFile::remove(file)) throw AppError(ErrNo::PermissionDenied, QStringLiteral("Permission denied: ") + file);
        // The semicolon is no separator for freeFormatValues, so the notice arrives whole:
        // TavDaPag;12;Sala splits into the mark, table 12 and room Sala.
        const QStringList fields = values.last().split(QLatin1Char(';'));
        if (fields.size() < 3) return true;  // no table and room to list
        const double table = leadingNumber(fields[1]);
        // A number outside the qint16 range becomes table 0, because converting such a double
        // directly would be undefined; 12.5 is cut to 12.
        restaurantState().TavoliDaPagare.push_back(
            {static_cast<qint16>(table >= -32768 && table <= 32767 ? table : 0), fields[2], 1});
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo Funzioni"), QStringLiteral("CheckMessage"));
    }
    return true;
}

void CaricaMenuTarvo() {
    const QString obj = QStringLiteral("ModuloFUNZIONI"), proc = QStringLiteral("CaricaMenuTarvo");
    BloccaDb();
    try {
        platform::UnitOfWork uow(DbTarvo);
        // CodaComandiTR must be emptied before the reset commands are queued, or they would be
        // deleted with the old ones.
        for (const char* t : {"RicezionePortate", "TavoliAttivi", "CodaComandiTR"})
            runStep(obj, proc, [&] { uow.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)); });
        runStep(obj, proc, [&] {
            QSqlQuery q = uow.query(QStringLiteral("SELECT codicetarvo240 FROM Tarvo240Attive"));
            QVariantList terminals;
            while (q.next()) terminals << q.value(0);
            // The terminals are read to the end before the first INSERT, so no row is still being
            // fetched while the unit writes.
            for (const QVariant& t : terminals)
                runStep(obj, proc, [&] {
                    uow.exec(QStringLiteral("INSERT INTO CodaComandiTR (codicetarvo240, NomeFile, Azzera) VALUES (?, ' ', 1)"), {t});
                });
            uow.exec(QStringLiteral("UPDATE Tarvo240Attive SET Aggiornata = 0, Attiva = 0, Errore = 0"));
        });
        runStep(obj, proc, [&] {
            // Both updates share this condition, so they touch the same single row of
            // DatiMorvik240.
            const QString first = QStringLiteral(" WHERE ") + platform::firstRowCondition(QStringLiteral("DatiMorvik240"));
            uow.exec(QStringLiteral("UPDATE DatiMorvik240 SET MenuNuovo = 0, PortateNuove = 0, Errore = 0") + first);
            if (tillNeighbours().usaCodaComandiTR()) uow.exec(QStringLiteral("UPDATE DatiMorvik240 SET erroreTR = 0") + first);
        });
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), obj, proc);
    }
    SbloccaDb();
}
