#include "warehouse/serialcheck.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"

#include <QSqlQuery>

bool ControlloMatricola(const QString& matricola, const QString&, const QString&, bool ask) {
    const QString obj = QStringLiteral("Modulo Funzioni"), proc = QStringLiteral("ControlloMatricola");
    QString setting = QStringLiteral("Falso");
    runStep(obj, proc, [&] {
        setting = LeggiIni(settings::filePath(settings::File::RootSetUp), QStringLiteral("Config"), QStringLiteral("CheckMatricola"),
                           QStringLiteral("Falso"));
    });
    if (setting.toUpper() != QLatin1String("VERO")) return true;

    bool found = false;
    QString cliente, modello = QStringLiteral("-");
    if (!matricola.trimmed().isEmpty())
        runStep(obj, proc, [&] {
            QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Cliente, NomeModello FROM TabMatricole WHERE Matricola = ?"), {matricola});
            if (q.next()) {
                found = true;
                cliente = q.value(0).toString();
                modello = q.value(1).toString();
            }
        });
    if (!ask) return found;

    // The fixed pieces read in the station's language around the serial, customer and model.
    QString message;
    if (found)
        message = translatePiece(QStringLiteral("La matricola: ")) + matricola + translatePiece(QStringLiteral(" risulta assegnata a: ")) +
                  cliente + translatePiece(QStringLiteral(" Modello: ")) + modello;
    else if (matricola.trimmed().isEmpty())
        message = QStringLiteral("La matricola non è stata digitata.");
    else
        message = translatePiece(QStringLiteral("La matricola: ")) + matricola + translatePiece(QStringLiteral(" non risulta in carico."));
    return NewMsgBox(message, 4, QStringLiteral("Controllo Matricola")) == QLatin1String("6");
}
