// The register in the running program: the invoice window's customer choice, the bill's
// registration of an invoice customer, and the register's keys still to come.
#include "core/data/databaseset.h"
#include "masterdata/customers/customerregister.h"
#include "platform/unitofwork.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/bill/documentservices.h"

#include <QSqlQuery>

namespace {

// The rows of an invoice customer, as one unit; the caller puts it in memory.
qint32 writeInvoiceCustomer(const InvoiceCustomer& c) {
    platform::UnitOfWork uow(DbPuntoCassa, {{&DbStoricoCassa, "sto"}});
    const qint64 code = uow.insert(QStringLiteral("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, Cap, Telefono, Cod_Fisc, "
                                                  "P_IVA, FAX, IdAgente) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                                   {c.nome, c.indirizzo, c.citta, c.cap, c.telefono, c.codiceFiscale, c.partitaIva, c.fax});
    if (code <= 0 || code > 2147483647) throw AppError(3146, QStringLiteral("No customer code was assigned"));
    uow.exec(QStringLiteral("INSERT INTO sto.IdentificazioneCliente (CodiceCliente, Cognome, Nome) VALUES (?, '', '')"), {code});
    uow.commit();
    return static_cast<qint32>(code);
}

const bool installed = [] {
    addDocumentServicesInstaller([](DocumentServices& s) {
        s.chooseCustomer = [](const QString& search) { return customerRegister().pick(search).value_or(QString()); };
    });
    setDefaultOrderNeighbours([](OrderNeighbours& n) {
        n.registeredCustomer = [](qint32 code) {
            QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT 1 FROM Clienti WHERE Codice = ?"), {code});
            return q.next();
        };
        n.registerCustomer = &writeInvoiceCustomer;
    });
    return true;
}();

}  // namespace
