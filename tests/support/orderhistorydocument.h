#pragma once
// The order history of a restaurant receipt or invoice written by the program's own writers: a
// whole bill through StoricoComanda (the bill window's lines, the document's discount, the bill's
// extra charge), a split part through StoricoComandaRip (the document window's lines and
// discount). The two windows are stood in by the lines given, for the one call.
#include "cashdesk/base/tillneighbours.h"
#include "cashdesk/takings/orderhistory.h"
#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "platform/currency.h"

#include <QString>
#include <cmath>
#include <vector>

struct ShownHistoryLine {
    QString text, quantity, amount;  // as the window shows them: "Pasta", "3", "13,50"
    QString dish;                    // the stock item of the dish
};

struct HistoryDocument {
    int kind = 1;  // 1 receipt, 2 invoice
    QString number;
    std::vector<ShownHistoryLine> lines;
    QString discount, extra;  // the windows' texts ("2,00")
    bool split = false;       // one part of a split bill
    QString order = "31";
};

inline void writeOrderHistory(const HistoryDocument& d) {
    struct Bill : BillWindowAccess {
        ListModel conto, dettaglio;
        QString comanda;
        std::optional<platform::Currency> extraAmount;
        const ListModel& lstConto() const override { return conto; }
        const ListModel& LstContoDettaglio() const override { return dettaglio; }
        QString txtComanda() const override { return comanda; }
        std::optional<platform::Currency> extra() const override { return extraAmount; }
        bool aggregated() const override { return false; }
        void clearHistoryVector() override {}
    } bill;
    struct Document : DocumentWindowAccess {
        ListModel ricevuta;
        QString comanda;
        std::optional<platform::Currency> sconto;
        const ListModel& lstRicevuta() const override { return ricevuta; }
        QString TxtNumComanda() const override { return comanda; }
        std::optional<platform::Currency> discount() const override { return sconto; }
    } document;
    bill.comanda = document.comanda = d.order;
    // What the windows hold, made from the texts they show.
    bill.extraAmount = isRegionalNumber(d.extra) ? std::optional(amountFromText(d.extra)) : std::nullopt;
    document.sconto = isRegionalNumber(d.discount) ? std::optional(amountFromText(d.discount)) : std::nullopt;
    for (const ShownHistoryLine& l : d.lines) {
        // The bill window's amount is column 2, the document window's column 3.
        ListItem& b = bill.conto.add(l.text);
        b.setSubItems(1, l.quantity);
        b.setSubItems(2, l.amount);
        b.setSubItems(5, l.dish);
        const SaleLine figures = figuresOfShownLine(l.quantity, QString(), l.amount, QString(), QString());
        setSaleLineOf(b, figures);
        ListItem& r = document.ricevuta.add(l.text);
        r.setSubItems(1, l.quantity);
        r.setSubItems(3, l.amount);
        setSaleLineOf(r, figures);
    }
    TillNeighbours& n = tillNeighbours();
    const auto billBefore = n.billWindow;
    const auto documentBefore = n.documentWindow;
    n.billWindow = [&](bool) -> BillWindowAccess* { return &bill; };
    n.documentWindow = [&](int) -> DocumentWindowAccess* { return &document; };
    if (d.split) StoricoComandaRip(d.kind, d.number);
    else StoricoComanda(d.kind, d.number);
    n.billWindow = billBefore;
    n.documentWindow = documentBefore;
}

// One line of a split part (no stock moves) in the station's forms; a negative amount is the
// part's discount.
inline void writeOrderHistoryLine(int kind, const QString& number, const QString& dish, double quantity, double amount,
                                  const QString& order = "1") {
    const QString shown = amountRegionalText(platform::Currency::fromDouble(std::abs(amount)));
    if (amount < 0) writeOrderHistory({kind, number, {}, shown, "", true, order});
    else writeOrderHistory({kind, number, {{dish, regionalNumberText(quantity), shown, ""}}, "", "", true, order});
}
