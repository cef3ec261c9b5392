#pragma once
// The order detail report "Dettaglio della comanda visualizzata" (rptDettaglioComanda): the lines
// of the open order the order window shows, with their variants and the area that makes them,
// under the window's header. Nothing opens it yet; a caller hands it the window.
#include "printing/bandedreport.h"

class OrderWindowRole;

// The lines of order `order` joined with their dishes (a line whose dish is missing is left
// out): NumPiattiOrdinati, NumPiattiServiti, nomeitaliano, Varianti (the descriptions of the five
// variant codes joined by carriage returns, one piece per code, empty when unknown) and
// Produzione ("Bar" for Bevande and Vini, "Pizzeria" for Pizze, "Cucina" otherwise).
ReportRows orderDetailRows(qint32 order);

// The report of the window's order: the header from its fields; no data when the order number is
// empty (the database is not touched then).
ReportDefinition rptDettaglioComanda(OrderWindowRole& window);
