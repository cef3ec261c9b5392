// The till routines the table's document windows use: the order history of a settled bill or of
// one split part, and the causal code of a payment form.
#include "cashdesk/takings/orderhistory.h"
#include "cashdesk/takings/takings.h"
#include "restaurant/bill/documentservices.h"

namespace {

const bool installed = [] {
    addDocumentServicesInstaller([](DocumentServices& s) {
        s.orderHistory = [](platform::UnitOfWork& uow, int kind, const QString& number) { StoricoComanda(uow, kind, number); };
        s.splitHistory = [](platform::UnitOfWork& uow, int kind, const QString& number, const ListModel& rows) {
            StoricoComandaRip(uow, kind, number, rows);
        };
        s.causalCode = [](const QString& name) { return static_cast<qint16>(CodificaModalitaPagamento(name)); };
    });
    return true;
}();

}  // namespace
