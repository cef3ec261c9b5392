#pragma once
// What the till tests start from: the Rch fiscal family on a driver of the test, the one
// department "Bar" (code 5), and in-memory products made in one call.
#include "cashdesk/base/receiptlist.h"
#include "core/settings/stationsettings.h"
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

// The typed figures of a row written as text in the station's form (what the keypad and the
// product keys give the till's rows): a test's rows carry the figures their cells show.
inline RigaScontrino& withFigures(RigaScontrino& r) {
    r.line = figuresOfShownRow(r);
    return r;
}
inline RigaScontrino withFigures(RigaScontrino&& r) {
    r.line = figuresOfShownRow(r);
    return std::move(r);
}
// The same for a row of the till's list whose cells a test wrote.
inline void withFigures(ListItem& row) { setTillLine(row, figuresOfShownRow(RigaScontrino::from(row))); }

// A row of the till's receipt list as the till fills it: quantity, description, unit price,
// product code, amount, department code and barcode, as text, with the figures they show.
inline RigaScontrino tillRow(const QString& qty, const QString& desc, const QString& price, const QString& code, const QString& amount,
                             const QString& dept = "1", const QString& barcode = QString()) {
    RigaScontrino r;
    r[receipt::Qta] = qty;
    r[receipt::Descrizione] = desc;
    r[receipt::PrezzoUn] = price;
    r[receipt::CodProdotto] = code;
    r[receipt::Importo] = amount;
    r[receipt::CodReparto] = dept;
    r[receipt::BarCode] = barcode;
    return withFigures(r);
}
