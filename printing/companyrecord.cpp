/*
 * Loads the company table's first row into a plain record and turns the logo's name into a usable
 * local path. When the query gives no row, the record comes back with found false and its texts
 * blank, and logoFile then answers empty.
 */
#include "printing/companyrecord.h"

#include "core/data/databaseset.h"
#include "platform/paths.h"

#include <QSqlQuery>
#include <QSqlRecord>

QString CompanyRecord::logoFile() const {
    const QString name = NomeLogoStampa.trimmed();
    if (name.isEmpty() || !platform::fileExists(name)) return QString();
    return platform::localPath(name);
}

CompanyRecord readCompanyRecord() {
    CompanyRecord c;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral(
        "SELECT NomeLogoStampa, RagioneSociale, Indirizzo, Città, IndLegale, CittàLegale, IndOperativo, "
        "CittàOperativa, PartitaIVA, CodiceFiscale FROM InformazioniUtente"));
    if (!q.next()) return c;
    const QSqlRecord r = q.record();
    // The names are UTF-8 bytes in the source, and fromUtf8 keeps the accent of "Città" so that it
    // matches the column.
    auto field = [&](const char* name) { return r.value(QString::fromUtf8(name)).toString(); };
    c.found = true;
    c.NomeLogoStampa = field("NomeLogoStampa");
    c.RagioneSociale = field("RagioneSociale");
    c.Indirizzo = field("Indirizzo");
    c.Città = field("Città");
    c.IndLegale = field("IndLegale");
    c.CittàLegale = field("CittàLegale");
    c.IndOperativo = field("IndOperativo");
    c.CittàOperativa = field("CittàOperativa");
    c.PartitaIVA = field("PartitaIVA");
    c.CodiceFiscale = field("CodiceFiscale");
    return c;
}
