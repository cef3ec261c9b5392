#include "setup/settings/companyrow.h"

#include "core/data/databaseset.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

const QStringList& companyColumns() {
    static const QStringList columns = {
        "NomeTitolare", QString::fromUtf8("Città"), "RagioneSociale", "Indirizzo", "PartitaIVA", "Telefono", "FAX",
        "CodiceFiscale", "NumeroREA", "Cellulare", "IndirizzoMail", "IndirizzoSito", "IndLegale",
        QString::fromUtf8("CittàLegale"), "IndOperativo", QString::fromUtf8("CittàOperativa"), "NomeLogoStampa"};
    return columns;
}

QMap<QString, QString> readCompanyRow() {
    QSqlQuery q = DbPuntoCassa.query("SELECT [" + companyColumns().join("], [") + "] FROM InformazioniUtente " +
                                     "WHERE rowid = (SELECT MIN(rowid) FROM InformazioniUtente)");
    if (!q.next()) throw AppError(3021, "No current record.");
    QMap<QString, QString> record;
    for (int i = 0; i < companyColumns().size(); ++i) record[companyColumns()[i]] = q.value(i).toString();
    return record;
}

void writeCompanyRow(const QMap<QString, QString>& values) {
    QVariantList params;
    for (const QString& c : companyColumns()) params << values.value(c);
    platform::UnitOfWork uow(DbPuntoCassa);
    const int updated = uow.exec("UPDATE InformazioniUtente SET [" + companyColumns().join("] = ?, [") +
                                     "] = ? WHERE rowid = (SELECT MIN(rowid) FROM InformazioniUtente)",
                                 params);
    if (updated == 0) {
        QStringList marks;
        for (int i = 0; i < companyColumns().size(); ++i) marks << QStringLiteral("?");
        uow.exec("INSERT INTO InformazioniUtente ([" + companyColumns().join("], [") + "]) VALUES (" + marks.join(", ") +
                     ")",
                 params);
    }
    uow.commit();
}
