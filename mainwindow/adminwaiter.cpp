#include "mainwindow/adminwaiter.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/data/databaseset.h"

#include <QSqlQuery>

QString adminWaiterTerminalCode() {
    return LeggiIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("PresaComanda"),
                    QStringLiteral("CodiceTarvoAdmin"), QStringLiteral("GKXSZ35848"));
}

void Crea_VerificaCamAdmin() {
    try {
        QSqlQuery first = dbZorid.query(QStringLiteral("SELECT rowid FROM Collaboratori WHERE Cognome = ? ORDER BY rowid LIMIT 1"),
                                        {QStringLiteral("Admin")});
        if (first.next()) {
            const qint64 row = first.value(0).toLongLong();
            first.finish();
            dbZorid.exec(QStringLiteral("UPDATE Collaboratori SET CodColl = ? WHERE rowid = ?"), {QStringLiteral("999"), row});
            return;
        }
        first.finish();
        dbZorid.exec(QStringLiteral("INSERT INTO Collaboratori (CodColl, Cognome, Nome, Qualifica, Tarvo) VALUES (?, ?, ?, ?, ?)"),
                     {QStringLiteral("999"), QStringLiteral("Admin"), QStringLiteral(" "), QStringLiteral("Cameriere"),
                      adminWaiterTerminalCode()});
    } catch (...) {
        // The error text names the failing statement, never the code's value (bound, not pasted).
        TracciaErrore(currentError(), QStringLiteral("frmPrincipale"), QStringLiteral("Crea_VerificaCamAdmin"));
    }
}
