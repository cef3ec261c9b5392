/*
 * Supplies the functions through which the till reaches other parts of the program, kept in one
 * table whose entries can be replaced one by one. The defaults stand for a till without windows or
 * printer, and keep the operator in a static of their own. Operator passwords are checked against
 * the Turni table.
 */
#include "core/tillneighbours.h"

#include "core/databaseset.h"
#include "core/errorlog.h"
#include "core/inifiles.h"
#include "core/passwords.h"
#include "core/stationstate.h"

#include <QSqlQuery>

namespace {

struct DefaultOperator {
    QString codice, nome;
};
DefaultOperator& defaultOperator() {
    static DefaultOperator o;
    return o;
}

OperatorCheck checkTurniPassword(const QString& code, const QString& typed) {
    OperatorCheck r;
    bool numeric = false;
    const qint64 codice = code.trimmed().toLongLong(&numeric);
    if (!numeric || typed.isEmpty()) return r;
    QSqlQuery q = DbBar.query(QStringLiteral("SELECT codice, Nome, Maggiorazione, PasswordHash FROM Turni WHERE codice = ?"),
                              {codice});
    if (!q.next()) return r;
    const QString hash = q.value(3).toString();
    const QVariant number = q.value(2);
    // The hash wins when there is one. Otherwise the number in Maggiorazione is the password; the
    // fixed format without decimals keeps 1234567 from turning into "1.23457e+06".
    const QString stored = !hash.isEmpty() ? hash
                           : number.isNull() ? QString()
                                             : QString::number(number.toDouble(), 'f', 0);
    const PasswordCheck check = checkPassword(stored, typed, LegacyPassword::Number);
    if (!check.matches) return r;
    r.found = true;
    r.codice = q.value(0).toString();
    r.nome = q.value(1).toString();
    if (check.rehash) {
        runStep(QStringLiteral("ModFunz"), QStringLiteral("CambioTurnoPersonale turno"), [&] {
            // The last condition writes the hash only while the number is still the one that was
            // checked.
            DbBar.exec(QStringLiteral("UPDATE Turni SET PasswordHash = ?, Maggiorazione = 0 WHERE codice = ? AND Maggiorazione = ?"),
                       {storePassword(typed), codice, number});
        });
    }
    return r;
}

TillNeighbours defaults() {
    TillNeighbours n;
    n.operatorCode = [] { return defaultOperator().codice; };
    n.operatorName = [] { return defaultOperator().nome; };
    n.setOperator = [](const QString& c, const QString& nome) { defaultOperator() = {c, nome}; };
    n.checkOperator = checkTurniPassword;
    n.operatorLogin = [] { return false; };
    n.resetReceiptNumber = [] {};
    n.usaCodaComandiTR = [] { return false; };
    n.distributorLine1 = [] {
        return LeggiIni(station().programFolder + QStringLiteral("\\Liste.ini"), QStringLiteral("DatiDistributore"),
                        QStringLiteral("DatiDistrib1"), QString());
    };
    n.caricaSale = [](const QString&) {};
    n.fiscalDepartmentOfVat = [](qint32) { return std::optional<qint32>(); };
    // The printer and window entries answer with a null pointer here, so callers must test the
    // result before using it.
    n.nonFiscalPrinter = [](const QString&) -> NonFiscalPrinter* { return nullptr; };
    n.billWindow = [](bool) -> BillWindowAccess* { return nullptr; };
    n.documentWindow = [](int) -> DocumentWindowAccess* { return nullptr; };
    return n;
}

}  // namespace

TillNeighbours& tillNeighbours() {
    static TillNeighbours n = defaults();
    return n;
}

void resetTillNeighbours() {
    // The operator lives outside the table, so replacing the table alone would leave the last one
    // signed on.
    defaultOperator() = {};
    tillNeighbours() = defaults();
}
