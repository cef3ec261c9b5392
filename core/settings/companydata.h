#pragma once
// The company's own data: the first row of InformazioniUtente (DbPuntoCassa), and the fax
// number, which only Zorid.ini holds.
#include <QString>

namespace platform {
class Database;
}

struct CompanyData {
    QString NomeTitolare, RagioneSociale, Città, Indirizzo, PartitaIVA, CodiceFiscale, Telefono, NumeroREA;
    QString fax = QStringLiteral(" ");
};

CompanyData& companyData();
void resetCompanyData();

// Loads the company data from the first row of InformazioniUtente (DbPuntoCassa without an
// argument); an empty table leaves it.
void LeggiInformazioniUtente();
void LeggiInformazioniUtente(platform::Database& dbPuntoCassa);
