/*
 * Loads the company's details from the first row of InformazioniUtente into one object shared by
 * the whole program. companyData() hands out a reference to it, so a load or a reset shows at once
 * to whoever kept that reference. When the query fails or the table is empty, the values already
 * held stay as they were.
 */
#include "core/companydata.h"

#include "core/errorlog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
CompanyData& instance() {
    static CompanyData c;
    return c;
}
}  // namespace

CompanyData& companyData() { return instance(); }
void resetCompanyData() { instance() = CompanyData{}; }

void LeggiInformazioniUtente() {
    // TODO(database set): take the DbPuntoCassa handle of the database layer.
    LeggiInformazioniUtente(QSqlDatabase::database(QStringLiteral("DbPuntoCassa"), false));
}

void LeggiInformazioniUtente(const QSqlDatabase& db) {
    try {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT * FROM InformazioniUtente")))
            throw AppError(ErrNo::DatabaseError, q.lastError().text());
        if (!q.next()) return;
        const QSqlRecord r = q.record();
        auto field = [&](const char* name) {
            // A column the table lacks gives an invalid QVariant, which counts as null: its field
            // becomes empty text and the rest still loads.
            const QVariant v = r.value(QString::fromUtf8(name));
            return v.isNull() ? QString() : v.toString();
        };
        CompanyData& c = instance();
        c.NomeTitolare = field("NomeTitolare");
        c.RagioneSociale = field("RagioneSociale");
        c.Città = field("Città");
        c.Indirizzo = field("Indirizzo");
        c.PartitaIVA = field("PartitaIVA");
        c.CodiceFiscale = field("CodiceFiscale");
        c.Telefono = field("Telefono");
        c.NumeroREA = field("NumeroREA");
    } catch (...) {
        TracciaErrore(currentError(), "ModuloFunzioni", "Leggi");
    }
}
