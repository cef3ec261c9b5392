#include "restaurant/base/orderneighbours.h"

#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "platform/apperror.h"

namespace {

std::function<QString(qint16)>& defaultPaymentFormNames() {
    static std::function<QString(qint16)> f;
    return f;
}

OrderNeighbours placeholders() {
    OrderNeighbours n;
    n.TrovaNomeTavolo = [](const QString& table, const QString&) { return table; };
    n.ConversioneTavoli = [](const QString& table, const QString&) { return table; };
    n.ChiudiTavolo = [](const QString&) {};
    n.tableButtons = []() -> TableButtonsRole* { return nullptr; };
    n.orderWindow = []() -> OrderWindowRole* { return nullptr; };
    n.CercaCollaboratore = [](const QString& name) { return QString(name).remove('.').trimmed(); };
    n.CercaNumFormaPagamento = [](qint16 number) {
        if (defaultPaymentFormNames()) return defaultPaymentFormNames()(number);
        switch (number) {
        case 1: return Traduci(QStringLiteral("Contante"));
        case 2: return Traduci(QStringLiteral("Bancomat"));
        case 3: return Traduci(QStringLiteral("Carta credito"));
        default: return QStringLiteral(" ");
        }
    };
    n.paymentTotals = []() -> std::array<double, 21>& {
        static std::array<double, 21> totals{};
        return totals;
    };
    n.CercaNomeClienteRam = [](const QString&) { return 0; };
    n.customerAt = [](int) { return InvoiceCustomer{}; };
    n.addCustomer = [](const InvoiceCustomer&) { return 0; };
    n.OrdinaClientiRAM = [] {};
    n.registeredCustomer = [](qint32) { return false; };
    n.registerCustomer = [](const InvoiceCustomer&) -> qint32 { throw AppError(429, "The customer register is not available"); };
    return n;
}

OrderNeighbours& instance() {
    static OrderNeighbours n = placeholders();
    return n;
}

const bool registered = registerStateReset(&resetOrderNeighbours);

}  // namespace

OrderNeighbours& orderNeighbours() { return instance(); }

void resetOrderNeighbours() { instance() = placeholders(); }

void setDefaultPaymentFormNames(std::function<QString(qint16)> namer) { defaultPaymentFormNames() = std::move(namer); }
