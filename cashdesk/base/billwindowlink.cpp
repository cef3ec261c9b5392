/*
 * Adapts the restaurant's loaded bill and document windows to the interfaces the till routines
 * use, reading the live window at each call. The adapters are static and hold just a window
 * pointer, set anew by each lookup, so a result is looked up again rather than kept across an
 * unload. Static initialisers also fill two restaurant slots: department names and the receipt
 * number.
 */
#include "cashdesk/base/billwindowlink.h"

#include "cashdesk/base/cashdeskstate.h"
#include "masterdata/departments.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/documentwindow.h"

#include <QLineEdit>

namespace {

class BillLink : public BillWindowAccess {
public:
    BillForm* bill = nullptr;
    const ListModel& lstConto() const override { return bill->lstConto(); }
    const ListModel& LstContoDettaglio() const override { return bill->LstContoDettaglio(); }
    QString txtComanda() const override { return bill->txtComanda->text(); }
    std::optional<platform::Currency> extra() const override { return bill->extra(); }
    bool aggregated() const override { return billSession().ContoAggregato; }
    // Leaves one default row at index 0, not an empty vector.
    void clearHistoryVector() override { billSession().VettoreStoricoComanda.assign(1, RigaVettoreStorico{}); }
};

class DocumentLink : public DocumentWindowAccess {
public:
    DocumentForm* window = nullptr;
    const ListModel& lstRicevuta() const override { return window->lstRicevuta(); }
    QString TxtNumComanda() const override { return window->TxtNumComanda->text(); }
    std::optional<platform::Currency> discount() const override { return window->discount(); }
};

// The bill's category totals name a department by its position in the in-memory table.
const bool departments = [] {
    billLookups().departmentName = [](int code) -> std::optional<QString> {
        const auto& table = RepartiRam();
        // Codes count from 1: code 1 reads table[0]; 0 or a code past the end gives no name.
        if (code < 1 || code > static_cast<int>(table.size())) return std::nullopt;
        return table[code - 1].Descrizione;
    };
    return true;
}();

// The receipt history of the bill carries the cash desk's receipt number.
const bool receiptNumber =
    setDefaultBillWindowServices([](BillWindowServices& s) { s.NumeroScontrino = [] { return cashDeskState().NumeroScontrino; }; });

}  // namespace

BillWindowAccess* linkedBillWindow(bool layout1024) {
    static BillLink link;
    // Both layouts share this adapter, so a lookup for the other layout also changes what an
    // earlier result points to.
    link.bill = loadedBillForm(layout1024);
    return link.bill != nullptr ? &link : nullptr;
}

DocumentWindowAccess* linkedDocumentWindow(int kind) {
    static DocumentLink receipt, invoice;
    DocumentLink& link = kind == 1 ? receipt : invoice;
    link.window = loadedDocumentWindow(kind == 1 ? 1 : 2);
    return link.window != nullptr ? &link : nullptr;
}
