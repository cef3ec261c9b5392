#pragma once
// Tools for an order an order terminal reported (the rows of PortatePalmare): the code of a
// variant typed on the terminal, the order's header copied into the tables that hold an open
// order, the check for a dish ordered twice and the room for tables that belong to none. Members
// of the main window that nothing calls yet; they are ready to be wired into the terminal road.
//
//   const qint32 code = CodificaVarianteManuale(0, "Senza sale");   // 32<CodVariante>, added when new
//   AggiornaTabelleCollegate();                                      // from PortatePalmare's first row
#include <QString>

// The stored code of a plain variant of that description: "32" followed by its CodVariante
// (code 5 gives 325). A description no variant has exactly is added as a new variant with the
// next free code (the variant archive's own numbering), or, when one differs from it only in
// letter case, that variant is taken. When the archive is full the operator is told ("E' Stato
// raggiunto il limite massimo di Varianti!!!") and fallback comes back; so it does on a failure
// (logged "CodificaVarianteManuale").
qint32 CodificaVarianteManuale(qint16 fallback, const QString& description);

// Copies the header of the first terminal row (order, table, room, covers, waiter, customer and
// the terminal code) into TavoliAttivi (the table's row takes the order number, or a new row;
// matched by customer too with member tables on), TabellaTavoloCamerieri, TabellaPrenotazioni
// and avvisocomanda. Nothing without a terminal row. Each step that fails is logged
// ("AggiornaTabelleCollegate") and the next one runs.
void AggiornaTabelleCollegate();

// True when the order holds the dish on more than one line; true also when the lines cannot be
// counted (logged "ControllaPortateMultiple").
bool ControllaPortateMultiple(qint32 numOrdine, const QString& codPiatto);

// Adds the room "Zona Extra" (12090 by 9090, the next room code) unless it exists, then draws the
// plan's rooms again when the plan is loaded. Failures are logged ("CreaSalaPerTavoloNonAssociato").
void CreaSalaPerTavoloNonAssociato();
