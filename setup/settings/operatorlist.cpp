/*
 * Reads and writes operators as rows of the Turni table, where codgiorno holds the password level,
 * and fills the list the set-up window shows. saveOperator chooses between update and insert
 * inside one unit of work, so the check, the new key and the write belong together. The database
 * work runs inside runStep under the window's name. Results start at 0 or false, so an operation
 * that does not finish reports nothing stored or deleted.
 */
#include "setup/settings/operatorlist.h"

#include "core/base/errorlog.h"
#include "core/base/passwords.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
const QString kWindow = QStringLiteral("SetUpPuntoCassa");
}

QString operatorLevelText(int level) {
    if (level >= 1 && level <= 5) return QStringLiteral("Password ") + QString::number(level);
    return Traduci(QStringLiteral("Nessuna"));
}

int operatorLevel(const QString& text) {
    // Compares the whole text, so "Password 3" gives 3 while "Password 30" gives 0.
    for (int i = 1; i <= 5; ++i)
        if (text == QStringLiteral("Password ") + QString::number(i)) return i;
    return 0;
}

void loadOperatorList(ListModel& list) {
    runStep(kWindow, QStringLiteral("CaricaListaTurni"), [&] {
        list.clear();
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT codice, Nome, codgiorno FROM Turni ORDER BY codgiorno, OraInizio"));
        while (q.next()) {
            ListItem& row = list.add(QString::number(q.value(0).toLongLong()));
            row.setSubItems(1, q.value(1).toString());
            row.setSubItems(2, operatorLevelText(q.value(2).toInt()));
        }
        list.changed();
    });
}

QStringList staffNames() {
    QStringList names;
    runStep(kWindow, QStringLiteral("CaricaCollaboratori"), [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT nome, cognome FROM Collaboratori ORDER BY cognome, nome"));
        while (q.next()) {
            const QString surname = q.value(1).toString();
            if (surname == QLatin1String("Admin")) continue;
            // The cut applies to the joined text and matches the 15 characters saveOperator keeps
            // of a name.
            names << (surname + QLatin1Char(' ') + q.value(0).toString()).left(15);
        }
    });
    // Added outside the step, so the blank entry is there even when the query gives no rows.
    names << QStringLiteral(" ");
    return names;
}

qint64 saveOperator(const OperatorRow& row) {
    qint64 saved = 0;
    runStep(kWindow, QStringLiteral("SalvaDati"), [&] {
        qint64 code = 0;
        const QString name = row.name.left(15);
        platform::UnitOfWork uow(DbBar);
        // A code of 0 skips the query. A code whose row has gone meanwhile leads to an insert
        // under a fresh key.
        const bool exists = row.code != 0 &&
                            uow.scalar(QStringLiteral("SELECT COUNT(*) FROM Turni WHERE codice = ?"), {row.code}).toLongLong() > 0;
        if (exists) {
            code = row.code;
            uow.exec(QStringLiteral("UPDATE Turni SET Nome = ?, OraInizio = '', OraFine = '', Sconto = 0, codgiorno = ? "
                                    "WHERE codice = ?"),
                     {name, row.level, code});
            // Maggiorazione is set to 0 only together with a new hash; without a typed password
            // both columns stay untouched.
            if (!row.password.isEmpty())
                uow.exec(QStringLiteral("UPDATE Turni SET PasswordHash = ?, Maggiorazione = 0 WHERE codice = ?"),
                         {storePassword(row.password), code});
        } else {
            code = platform::nextKey(uow, QStringLiteral("Turni"), QStringLiteral("codice"));
            uow.exec(QStringLiteral("INSERT INTO Turni (codice, Nome, OraInizio, OraFine, Sconto, codgiorno, Maggiorazione, "
                                    "PasswordHash) VALUES (?, ?, '', '', 0, ?, 0, ?)"),
                     {code, name, row.level, storePassword(row.password)});
        }
        uow.commit();
        saved = code;  // only a row that reached the table counts as stored
    });
    return saved;
}

bool deleteOperator(qint64 code) {
    bool deleted = false;
    runStep(kWindow, QStringLiteral("EliFascia_Click"),
            [&] { deleted = DbBar.exec(QStringLiteral("DELETE FROM Turni WHERE codice = ?"), {code}) > 0; });
    return deleted;
}
