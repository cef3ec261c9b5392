#pragma once
// A table's bill ready for its close: order 40 of table 5 in Sala1, two covers, begun at 20:15,
// with the bill's columns and no line yet; lines are added with tableBillLine.
#include "restaurant/bill/billclose.h"
#include "restaurant/bill/billlines.h"

inline BillCloseData tableBill(const QString& total) {
    BillCloseData d;
    addBillColumns(d.lines);
    addBillColumns(d.detail);
    d.room = "Sala1";
    d.table = "5";
    d.covers = "2";
    d.order = "40";
    d.totalShown = total;
    d.startTime = "20:15:00";
    return d;
}

// A bill row's figures, given as the row shows them: its cells, and the line the bill's own
// writers keep with them.
inline void setBillRowFigures(ListItem& r, const QString& qty, const QString& amount, const QString& unit) {
    r.setSubItems(billcol::Qta, qty);
    r.setSubItems(billcol::Prezzo, amount);
    r.setSubItems(billcol::PrezzoMenu, unit);
    setSaleLineOf(r, figuresOfShownLine(qty, unit, amount, QString(), QString()));
}

// A dish line of the bill: its text, quantity, amount, dish code and course.
inline ListItem& tableBillLine(ListModel& l, const QString& text, const QString& qty, const QString& amount, const QString& code,
                               const QString& genere = "Primi") {
    ListItem& r = l.add(text);
    setBillRowFigures(r, qty, amount, amount);
    r.setSubItems(billcol::IdPiatto, code.isEmpty() ? "" : "id" + code);
    r.setSubItems(billcol::CodPiatto, code);
    r.setSubItems(billcol::Genere, genere);
    return r;
}
