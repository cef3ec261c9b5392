#include "restaurant/base/orderneighbours.h"

#include "core/base/featuretocome.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "platform/apperror.h"

namespace {

// Being local to the function, the static is constructed at the first call, so a library can set
// the namer during its own load, whatever the load order.
std::function<QString(qint16)>& defaultPaymentFormNames() {
    static std::function<QString(qint16)> f;
    return f;
}

ServiceInstallers<OrderNeighbours>& installers() {
    static ServiceInstallers<OrderNeighbours> all;
    return all;
}

OrderNeighbours placeholders() {
    OrderNeighbours n;
    n.TrovaNomeTavolo = [](const QString& table, const QString&) { return table; };
    n.ConversioneTavoli = [](const QString& table, const QString&) { return table; };
    n.ChiudiTavolo = [](const QString&) {};
    n.tableButtons = []() -> TableButtonsRole* { return nullptr; };
    n.orderWindow = []() -> OrderWindowRole* { return nullptr; };
    // remove() works in place, hence the copy. Dots go before the trim, so "A.B. ." gives "AB"
    // with no space left behind.
    n.CercaCollaboratore = [](const QString& name) { return QString(name).remove('.').trimmed(); };
    n.CercaNumFormaPagamento = [](qint16 number) {
        // Looked up at each call rather than captured, so a namer set after the table was built
        // takes effect at once.
        if (defaultPaymentFormNames()) return defaultPaymentFormNames()(number);
        switch (number) {
        case 1: return Traduci(QStringLiteral("Contante"));
        case 2: return Traduci(QStringLiteral("Bancomat"));
        case 3: return Traduci(QStringLiteral("Carta credito"));
        default: return QStringLiteral(" ");
        }
    };
    n.paymentTotals = []() -> std::array<platform::Currency, 21>& {
        // The static keeps the returned reference valid, and the amounts outlive
        // resetOrderNeighbours(), which replaces only the function.
        static std::array<platform::Currency, 21> totals{};
        return totals;
    };
    n.CercaNomeClienteRam = toCome<int(const QString&)>(QStringLiteral("CercaNomeClienteRam"));
    n.customerAt = toCome<InvoiceCustomer(int)>(QStringLiteral("ClientiRam"));
    n.addCustomer = toCome<int(const InvoiceCustomer&)>(QStringLiteral("ClientiRam"));
    n.OrdinaClientiRAM = toCome<void()>(QStringLiteral("OrdinaClientiRAM"));
    n.registeredCustomer = toCome<bool(qint32)>(QStringLiteral("frmClienti"));
    n.registerCustomer = toComeFailing<qint32(const InvoiceCustomer&)>(QStringLiteral("frmClienti"));
    installers().apply(n);
    return n;
}

OrderNeighbours& instance() {
    static OrderNeighbours n = placeholders();
    return n;
}

const bool registered = registerStateReset(&resetOrderNeighbours) && registerPlaceholderLister([] {
    const OrderNeighbours& n = instance();
    return slotsToCome(n.CercaNomeClienteRam, n.customerAt, n.addCustomer, n.OrdinaClientiRAM, n.registeredCustomer,
                       n.registerCustomer);
});

}  // namespace

OrderNeighbours& orderNeighbours() { return instance(); }

void resetOrderNeighbours() { instance() = placeholders(); }

bool setDefaultOrderNeighbours(std::function<void(OrderNeighbours&)> install) {
    // Passing instance() builds the table first if nothing has used it yet.
    return installers().add(instance(), std::move(install));
}

void setDefaultPaymentFormNames(std::function<QString(qint16)> namer) { defaultPaymentFormNames() = std::move(namer); }
