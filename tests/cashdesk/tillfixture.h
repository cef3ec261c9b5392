#pragma once
// What the till tests start from: the Rch fiscal family on a driver of the test, the one
// department "Bar" (code 5), and in-memory products made in one call.
#include "fiscal/fiscaldriver.h"
#include "fiscal/fiscalsettings.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"

#include <QString>

inline RecordProdottoRam tillProduct(qint32 cod, const QString& name, double p1, double p2, qint16 dept, const QString& barcode) {
    RecordProdottoRam p;
    p.Cod = cod;
    p.Descrizione = name;
    p.Prezzo1 = platform::Currency::fromDouble(p1);
    p.Prezzo2 = platform::Currency::fromDouble(p2);
    p.CodReparto = dept;
    p.BarCode = barcode;
    p.UnitaMisura = "PZ";
    p.InVendita = true;
    return p;
}

inline void installTillBasics(FiscalDriver* fiscal) {
    fiscalDevice().Modello = modelWord(FiscalFamily::Rch);
    installFiscalDriver(FiscalFamily::Rch, fiscal);
    std::vector<RecordRepartoRam>& reparti = RepartiRam();
    reparti.clear();
    RecordRepartoRam bar;
    bar.Cod = 5;
    bar.Descrizione = "Bar";
    reparti.push_back(bar);
    reparti.emplace_back();
}
