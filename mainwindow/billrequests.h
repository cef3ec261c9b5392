#pragma once
// Bill requests of room stations: a station that does not print bills asks the master for them
// through a row of Messaggi.
#include <QString>
#include <functional>

// The writer of bill requests (operation, room, table, order, message, centre): Messaggi's own
// (RegistraRichiestaConto) unless another is put in its place; an empty one puts Messaggi's back.
using BillRequestWriter =
    std::function<void(QString& operation, QString& room, qint16& table, qint32& order, QString& message, QString& centre)>;
void setRegistraRichiestaConto(BillRequestWriter writer);

// Operation code of a print-type code (tens: payment 1-4; units: 1 invoice, 2 receipt): 201-204
// invoices, 301-304 receipts, 3 (pre-bill) for any other code.
qint16 TipoOperazioneConto(qint16 TipoStampa);
// The operation word of an operation code ("Fattura/Contante", ..., "Preconto").
QString operationWord(qint16 operationCode);

// Registers the bill request of open order PtNumOrdine (blanks around it ignored) with the
// operation of TipoStampa, the order's table, room and covers and the table's waiter ("***" when
// none). An order that is not open is logged as "Richiesta Conto: Tavolo non trovato". The
// customer code is not used.
void GestoreRichiesteConto(QString& PtNumOrdine, qint16& TipoStampa, QString& sCodiceCliente);
// Kept in the main window's interface; does nothing.
void RichiesteDiConto(QString& PtNumOrdine, qint16& TipoStampa, QString& sCodiceCliente);
