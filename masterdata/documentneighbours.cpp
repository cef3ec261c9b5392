// The master data the table's document windows read: payment forms, VAT rates, customers, and
// the stock unloading of a settled bill.
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/paymentforms.h"
#include "masterdata/stockunloading.h"
#include "restaurant/bill/documentservices.h"

namespace {

const bool installed = [] {
    addDocumentServicesInstaller([](DocumentServices& s) {
        s.paymentForms = [] {
            QStringList names;
            CaricaFormePagamento(names);
            return names;
        };
        s.paymentCode = [](const QString& name) { return CercaNomeFormaPagamento(name); };
        s.vatRates = [] {
            std::vector<VatRate> rates;
            const auto& table = AliquoteRam();
            // The last element is the blank spare.
            for (size_t i = 0; i + 1 < table.size(); ++i) rates.push_back({table[i].AliquotaIVA, table[i].Descrizione});
            return rates;
        };
        s.customers = [] {
            std::vector<DocumentCustomer> out;
            const auto& table = ClientiRam();
            for (size_t i = 1; i + 1 < table.size(); ++i) {
                const RecordClienteRam& c = table[i];
                out.push_back({c.Ragione_Sociale, c.Indirizzo, c.Citta, c.Cap, c.P_IVA, c.Cod_Fisc});
            }
            return out;
        };
        s.unloadStock = [](platform::UnitOfWork& uow, const ListModel& rows, const QString& kind) {
            DecurtazioneMagazzinoDaZorid(uow, QStringLiteral("bar"), QStringLiteral("zor"), rows, kind);
        };
    });
    return true;
}();

}  // namespace
