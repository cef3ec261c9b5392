/*
 * Turns one card swipe into a change of the Cartellino table on the removable unit. The person's
 * rows of today are read first, those still open are closed, and a new one is inserted when none
 * was open. The holder's name comes from the same database, which is closed before the user is
 * asked to take the card out.
 */
#include "cashdesk/discounts/staffclock.h"

#include "cashdesk/discounts/chipcard.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "platform/database.h"

#include <QSqlQuery>
#include <QVariant>
#include <vector>

void RegistraCartellino(int numero) {
    const QString codice = staffCode(numero);
    platform::Database db(QStringLiteral("EntrateUscite"));
    db.open(removableUnit() + QStringLiteral("\\EntrateUscite.mdb"));
    // Only the stays that began today take part: one left open on an earlier day stays open.
    const QDate oggi = platform::now().date();
    std::vector<qint64> aperte;
    int righe = 0;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT ID, DataUscita FROM Cartellino WHERE CodColl = ? AND DataArrivo = ? "
                                              "ORDER BY OraArrivo"),
                               {codice, oggi});
        // The open rows are collected first, so the query is finished before the updates touch the
        // same table.
        while (q.next()) {
            ++righe;
            if (q.value(1).isNull()) aperte.push_back(q.value(0).toLongLong());
        }
    }
    for (qint64 id : aperte) {
        const QDateTime ora = platform::now();
        // The time is stored to the minute: 12:30:45 is written as 12:30.
        db.exec(QStringLiteral("UPDATE Cartellino SET DataUscita = ?, OraUscita = ? WHERE ID = ?"),
                {ora.date(), QTime(ora.time().hour(), ora.time().minute()), id});
    }
    if (righe == 0 || aperte.empty()) {
        const QDateTime ora = platform::now();
        db.exec(QStringLiteral("INSERT INTO Cartellino (CodColl, DataArrivo, OraArrivo) VALUES (?, ?, ?)"),
                {codice, ora.date(), QTime(ora.time().hour(), ora.time().minute())});
    }
    QString nome;
    {
        // The query has a block of its own so that it is gone before the database is closed. A
        // code without a row leaves the name empty.
        QSqlQuery q = db.query(QStringLiteral("SELECT Cognome, Nome FROM Collaboratori WHERE CodColl = ?"), {codice});
        if (q.next()) nome = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    }
    db.close();
    waitCardOut(translatePiece(QStringLiteral(" Sig. ")) + nome.toUpper() + QStringLiteral("\r\n\r\n") +
                Traduci(QStringLiteral("TOGLIERE LA CARD - Registrazione effettuata")));
}
