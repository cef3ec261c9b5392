// The bill and order windows learn from the main window whether waiters identify with a code,
// and the bill gets the form touched in the payment window.
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "mainwindow/mainwindowstate.h"
#include "masterdata/paymentforms.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/orders/orderwindowservices.h"

namespace {

const bool installed = setDefaultBillWindowServices([](BillWindowServices& s) {
    s.UsoCodiceCameriere = [] { return mainState().UsoCodiceCameriere; };
    s.choosePaymentForm = [] {
        // The till's card window, offering every form to the bill.
        FormePagamento& w = form<FormePagamento>();
        w.setCaption(QString::fromUtf8("Modalità di Pagamento"));
        ElencaNomeOggetti(w, false);
        w.Show(vbModal);
        return NumFormaPagamento;
    };
});
const bool orderInstalled =
    setDefaultOrderWindowServices([](OrderWindowServices& s) { s.UsoCodiceCameriere = [] { return mainState().UsoCodiceCameriere; }; });

}  // namespace
