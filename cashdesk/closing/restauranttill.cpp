// The till as the restaurant receipt path sees it.
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/numberformat.h"
#include "core/forms/formregistry.h"
#include "hotel/dishstock.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "restaurant/bill/restaurantreceipt.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

// Lets the restaurant receipt code work the cash desk through the ReceiptTill interface, with no
// receipt data of its own. Calls go to one PrincipaleCassa window, or to the shared cash desk
// state for the discount label, department and payment form. The receipt list is handed out by
// reference, so a change to it changes the window's own list. A static initializer registers the
// source that builds the adapter on request.
class TillForReceipts : public ReceiptTill {
public:
    explicit TillForReceipts(PrincipaleCassa& w) : w_(w) {}
    ListModel& receiptList() override { return w_.receiptList(); }
    void setSaleTexts(const QString& notes, const QString& description, const QString& covers) override {
        w_.NoteVendita = notes;
        w_.TxtDescrizioneScontrino->setText(description);
        w_.txtCoperti->setText(covers);
    }
    void setKeypadRow(const QString& tag) override { setControlTag(w_.FrameTastiera, tag); }
    QString discountLabel() const override { return cashDeskState().ParolaSconto; }
    qint32 currentDepartment() const override { return cashDeskState().RepartoSelezionato; }
    qint32 paymentForm() const override { return cashDeskState().TipoPagamento; }
    void setPaymentForm(qint32 form) override { cashDeskState().TipoPagamento = form; }
    void setMealTickets(platform::Currency tickets) override {
        // The amount to pay of the bill loaded, which the printer's ticket close pays the rest of.
        w_.CalcoloIndAVideo();
        w_.TxtTotaleTicket->setText(amountDisplay(tickets));
        w_.takeMealTickets(tickets);
    }
    Department firstDepartment() const override {
        const RecordRepartoRam* d = restaurantLineDepartment();
        return d ? Department{d->Cod, d->Descrizione} : Department{};
    }
    Product product(const QString& dishCode) const override {
        // Index 0 means no product was found for the dish's barcode; the result is then an empty
        // Product.
        const int i = cercacampoprodotti(dishBarcode(dishCode), 0);
        if (i == 0) return {};
        const RecordProdottoRam& p = ProdottiRam()[i];
        return {p.BarCode, p.Quantita, QString::number(p.Cod)};
    }
    Outcome pressTotal() override { return pressTotalForOrder(0); }
    Outcome pressTotalForOrder(qint64 order) override {
        const SaleResult r = w_.closeTableSale(order);
        // The second field is the reverse of closed: a sale printed but not closed gives {true,
        // true, number}.
        return {r.printed, !r.closed, r.number};
    }
    void bookPendingSale(qint64 order) override { w_.bookPendingTableSale(order); }

private:
    PrincipaleCassa& w_;
};

const bool registered = [] {
    setDefaultReceiptTillSource([]() -> ReceiptTill* {
        static std::unique_ptr<TillForReceipts> adapter;
        // The cast gives null for no cash desk and for one of another class alike; the form
        // registry then supplies the window.
        PrincipaleCassa* w = dynamic_cast<PrincipaleCassa*>(cashDesk());
        if (!w) w = &form<PrincipaleCassa>();  // loaded, not shown
        // Each request destroys the adapter before it, so a pointer from an earlier request must
        // not be kept.
        adapter = std::make_unique<TillForReceipts>(*w);
        return adapter.get();
    });
    return true;
}();

}  // namespace
