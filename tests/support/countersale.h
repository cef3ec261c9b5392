#pragma once
// The products of a till sale sent to its production centres: Birra (20) of the bar, Panino (21)
// of the kitchen and Salsa (22), whose own centre is the bar but whose department (4) is flagged
// for variants, so it goes where the line before it went.
#include "masterdata/departments.h"
#include "masterdata/products.h"

inline void addCounterSaleProducts() {
    const auto product = [](qint32 cod, const QString& desc, qint16 dept, const QString& centre) {
        RecordProdottoRam p;
        p.Cod = cod;
        p.Descrizione = desc;
        p.CodReparto = dept;
        p.CentroProduzione = centre;
        ProdottiRam().append(p);
    };
    product(20, QStringLiteral("Birra"), 2, QStringLiteral("Bar"));
    product(21, QStringLiteral("Panino"), 3, QStringLiteral("Cucina"));
    product(22, QStringLiteral("Salsa"), 4, QStringLiteral("Bar"));
    RecordRepartoRam flagged;
    flagged.Cod = 4;
    flagged.PerVarianti = true;
    RepartiRam().insert(RepartiRam().begin(), flagged);
}
