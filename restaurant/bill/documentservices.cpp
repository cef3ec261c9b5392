/*
 * Keeps the one table of replaceable functions through which the invoice and receipt windows reach
 * other areas. It starts with neutral defaults; installers overwrite entries at once and run again
 * after every reset, which is hooked into the station state reset at load.
 */
#include "restaurant/bill/documentservices.h"

#include "core/base/featuretocome.h"
#include "core/base/stationstate.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/settings/siteregion.h"

namespace {

// The windows of issues not built yet, shown by name so that tests can script them.
void showPlaceholder(const QString& name) {
    if (Form* f = formByName(name)) f->Show(vbModal);
}

// Stands in until the window's area installs it.
class InvoiceFromReceiptsToCome final : public InvoiceFromReceipts {
public:
    void showFilled(const InvoiceHandOver&) override { showPlaceholder(QStringLiteral("frmFatture")); }
};

DocumentServices defaults() {
    DocumentServices s;
    s.paymentForms = [] { return QStringList(); };
    // Code 1 is also the answer for an unknown name, so callers get a usable code before the real
    // look-up is installed.
    s.paymentCode = [](const QString&) -> qint16 { return 1; };
    s.causalCode = [](const QString&) -> qint16 { return 0; };
    s.vatRates = [] { return std::vector<VatRate>(); };
    s.restaurantVatRate = [] { return siteFoodVatRate(); };
    s.customers = [] { return std::vector<DocumentCustomer>(); };
    s.orderHistory = [](platform::UnitOfWork&, int, const QString&) {};
    s.splitHistory = [](platform::UnitOfWork&, int, const QString&, const ListModel&) {};
    s.unloadStock = [](platform::UnitOfWork&, const QString&, const std::vector<BillStockLine>&, const QString&) {};
    s.usesOrderTerminals = [] { return false; };
    s.closeOnTerminals = [](const QString&) {};
    s.chooseCustomer = toCome<QString(const QString&)>(QStringLiteral("frmClienti"));
    // Static because the table holds a bare pointer to it, which must outlive every reset.
    static InvoiceFromReceiptsToCome toComeWindow;
    s.invoiceFromReceipts = &toComeWindow;
    s.multiPayment = [](const QString&, platform::Currency) -> std::optional<std::vector<PaymentLine>> { return std::nullopt; };
    return s;
}

// Built on first call, so installers can register from other files' static initialisers, whatever
// their order.
std::vector<std::function<void(DocumentServices&)>>& installers() {
    static std::vector<std::function<void(DocumentServices&)>> list;
    return list;
}

DocumentServices& services() {
    static DocumentServices s = defaults();
    return s;
}

const bool registered = [] {
    registerStateReset(&resetDocumentServices);
    return true;
}();

}  // namespace

DocumentServices& documentServices() { return services(); }

void resetDocumentServices() {
    // Assigned in place, so references from documentServices() stay valid. Installers run in the
    // order added; the later one wins an entry.
    services() = defaults();
    for (const auto& install : installers()) install(services());
}

void addDocumentServicesInstaller(std::function<void(DocumentServices&)> installer) {
    // Must run before the move below, which gives the function away.
    installer(services());
    installers().push_back(std::move(installer));
}
