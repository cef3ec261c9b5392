/*
 * Keeps one company record for the whole process and fills it from the database on request.
 * Loading and resetting both assign into the same object, so a reference from companyData() stays
 * valid and shows the new values.
 */
#include "core/settings/companydata.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"

#include <QSqlRecord>

namespace {
CompanyData& instance() {
    static CompanyData c;
    return c;
}
}  // namespace

CompanyData& companyData() { return instance(); }
void resetCompanyData() { instance() = CompanyData{}; }

void LeggiInformazioniUtente() { LeggiInformazioniUtente(DbPuntoCassa); }

void LeggiInformazioniUtente(platform::Database& db) {
    try {
        QSqlQuery q = db.query(QStringLiteral("SELECT * FROM InformazioniUtente"));
        if (!q.next()) return;
        const QSqlRecord r = q.record();
        // NULL gives an empty text, and so does a column that the table does not have.
        auto field = [&](const QString& name) {
            const QVariant v = r.value(name);
            return v.isNull() ? QString() : v.toString();
        };
        // Reached only when a row was found. The fax number is not among the fields set here and
        // keeps its value.
        CompanyData& c = instance();
        c.NomeTitolare = field(QStringLiteral("NomeTitolare"));
        c.RagioneSociale = field(QStringLiteral("RagioneSociale"));
        c.Città = field(QStringLiteral("Città"));
        c.Indirizzo = field(QStringLiteral("Indirizzo"));
        c.PartitaIVA = field(QStringLiteral("PartitaIVA"));
        c.CodiceFiscale = field(QStringLiteral("CodiceFiscale"));
        c.Telefono = field(QStringLiteral("Telefono"));
        c.NumeroREA = field(QStringLiteral("NumeroREA"));
    } catch (...) {
        // The error stops here, so the caller goes on with the values held before.
        TracciaErrore(currentError(), "ModuloFunzioni", "Leggi");
    }
}
