#pragma once
// Archiving a finished customer order (ListaOrdini and its lines OrdiniInviati of
// Dati\DbPuntoCassa) into StoricoListaOrdini and StoricoOrdiniInviati, removing the purchase-order
// headers (OrdiniProduzione) its lines were placed in. Each archiving is one transaction: an order
// is archived whole or not at all, and running it again never copies a row twice.

// Delivery of the order: every header and line copied (lines without DataMovimento, OraMovimento
// and Matricola), one goods load "Carico da Ordine" per line in MovimentiCarico, the removed
// purchase-order headers kept in table a. A failing step is logged and the user chooses: retry
// (the archiving starts again), ignore (it starts again without that step) or abort (nothing
// changes).
void StoricizzaOrdine(qint32 numOrdine);

namespace platform {
class UnitOfWork;
}

// Plain archiving: the first header and, when there is one, every line with all its columns; then
// the order's rows are deleted. A failure is logged and changes nothing.
void StoricizzaOrdineCliente(qint32 numOrdine);
// The same inside the caller's unit over the cash-desk file (throws on failure).
void archiveCustomerOrder(platform::UnitOfWork& uow, qint32 numOrdine);
// The delivery archiving of StoricizzaOrdine inside the caller's unit, whose main file is the
// cash-desk file (throws on failure).
void deliverOrder(platform::UnitOfWork& uow, qint32 numOrdine);
