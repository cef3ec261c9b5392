#pragma once
// Two checks other windows ask of the main window: the printer of pre-bills or of receipts and
// invoices among the production areas, and the warning about tables left open at the takings close.
#include <QString>

constexpr const char* kNoPrinter = "NESSUNA";

// The VirtualCom of the first production area that prints pre-bills (iCosa not 0: named as the
// pre-bill keyword or "PRECONTO") or receipts and invoices (iCosa 0: named as the invoice,
// receipt or invoices-and-receipts keyword, or containing "RICEVUT" or "FATTUR"); "NESSUNA"
// when none. Failures are logged ("frmPrincipale", "ControlloPrinterfat").
QString ControlloPrinterFat(qint16& iCosa);

// True when no order is open; otherwise (or when the open orders cannot be read) shows
// "Attenzione! Hai fatto i Corrispettivi ma risultano Tavoli aperti..." and answers false.
bool ControlloChiusuraContabileZorid();
