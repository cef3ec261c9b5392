#pragma once
// The order terminals kept in step with the tables the stations take, close and cancel: members
// of the main window that the table plan, the bill and document windows and the order windows
// call when the station works with order terminals. Each writes its order-terminal rows in one
// unit under the order-terminal flag (BloccaDb), which is released on every path.
#include <QString>
#include <functional>

// Every active terminal gets a table-taken command ("=TaOcc;PC"); a table not yet open on the
// terminals is opened there (TavoliAttivi, covers from the order window) and recorded as served
// by dispositivo (OrdineDallaTarvo). The check for an open table and its insert run in the same
// unit under the flag, so two stations never open one table twice.
void NotificaTavoloOccupato(const QString& sala, const QString& tavolo, const QString& dispositivo);

// Every active terminal gets a close command (ConfermaConto) for the table.
void ChiudiTavoloPalmari(const QString& tavolo);

// Cancels the table's open order: close commands to the terminals, the OrdiniAnnullati and
// PortateEliminate rows, the order deleted everywhere, the terminals that served it confirmed and
// its open-table rows removed, all in one unit over dbristorante and Morvik240. A table without
// an open order is only closed on the terminals ("Tavolo non riconosciuto"). With risposta 6 the
// dishes that have a production centre go to the kitchen as eliminated, after the commit. True
// when the order was cancelled.
bool AnnullaOrdiniTavolo(const QString& tavolo, qint16 risposta);

// Test stop inside the cancellation's unit, before it commits (a throw rolls everything back).
void setTableCancelStageHook(std::function<void()> hook);
