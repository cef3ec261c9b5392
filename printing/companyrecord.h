#pragma once
// The own company's data as the preview's outputs print them: the first row of
// InformazioniUtente (DbPuntoCassa), read afresh for each use.
#include <QString>

struct CompanyRecord {
    bool found = false;  // the table has a row
    QString NomeLogoStampa, RagioneSociale, Indirizzo, Città, IndLegale, CittàLegale, IndOperativo,
        CittàOperativa, PartitaIVA, CodiceFiscale;  // a missing value reads as an empty text

    // The local file of the print logo when it is named and exists, else empty.
    QString logoFile() const;
    bool registeredOffice() const { return !IndLegale.trimmed().isEmpty(); }
};

// Throws AppError when the database cannot be read.
CompanyRecord readCompanyRecord();
