// The master data the table's document windows read: payment forms, VAT rates, customers, and
// the stock unloading of a settled bill; the in-memory customers the invoice routines look up.
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/paymentforms.h"
#include "masterdata/stockunloading.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/bill/documentservices.h"

namespace {

// Filled by position, so the order must follow the fields of InvoiceCustomer; two swapped texts
// would still compile. The last value, Indirizzo2, is the customer's note, as addCustomer shows.
InvoiceCustomer invoiceCustomer(const RecordClienteRam& c) {
    return {c.Codice, c.Ragione_Sociale, c.Indirizzo, c.Citta, c.Cap, c.P_IVA, c.Cod_Fisc, c.Telefono, c.FAX, c.Indirizzo2};
}

const bool customersInMemory = setDefaultOrderNeighbours([](OrderNeighbours& n) {
    n.CercaNomeClienteRam = [](const QString& name) {
        // A copy, so the caller's name stays unchanged whatever the search does with its argument.
        QString trimmed = name;
        return CercaNomeClienteRam(trimmed);
    };
    n.customerAt = [](int index) {
        const auto& table = ClientiRam();
        // An index outside the table, such as -1, gives a blank customer instead of reading past
        // the vector.
        return index >= 0 && index < static_cast<int>(table.size()) ? invoiceCustomer(table[index]) : InvoiceCustomer{};
    };
    n.addCustomer = [](const InvoiceCustomer& c) {
        RecordClienteRam r;
        // One code fills both fields, so a customer added from an invoice has equal Codice and
        // CodiceCliente.
        r.Codice = r.CodiceCliente = c.codice;
        r.Ragione_Sociale = c.nome;
        r.Indirizzo = c.indirizzo;
        r.Citta = c.citta;
        r.Cap = c.cap;
        r.P_IVA = c.partitaIva;
        r.Cod_Fisc = c.codiceFiscale;
        r.Telefono = c.telefono;
        r.FAX = c.fax;
        r.Indirizzo2 = c.note;
        return appendCustomer(r);
    };
    n.OrdinaClientiRAM = [] { OrdinaClientiRAM(); };
});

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
        s.restaurantVatRate = [] { return restaurantVatRate(); };
        s.customers = [] {
            std::vector<DocumentCustomer> out;
            const auto& table = ClientiRam();
            out.reserve(table.size());
            // Leaves out the first and last elements: five elements give three customers. Adding 1
            // to i, rather than subtracting from the unsigned size, keeps an empty table from
            // wrapping round.
            for (size_t i = 1; i + 1 < table.size(); ++i) {
                const RecordClienteRam& c = table[i];
                out.push_back({c.Ragione_Sociale, c.Indirizzo, c.Citta, c.Cap, c.P_IVA, c.Cod_Fisc});
            }
            return out;
        };
        s.unloadStock = [](platform::UnitOfWork& uow, const QString& zorAlias, const std::vector<BillStockLine>& lines, const QString& kind) {
            // Works in the caller's unit and commits nothing here, so the stock change stands or
            // falls with it. That unit must know the stock database as "bar".
            DecurtazioneMagazzinoDaZorid(uow, QStringLiteral("bar"), zorAlias, lines, kind);
        };
    });
    return true;
}();

}  // namespace
