#pragma once
// "Prod Cassa-->Prod Zorid": the restaurant's dish archive replaced by the cash desk's master
// data. TabellaPiatti and TipoPiatto are emptied, one category is made per department (Reparti)
// and one dish per product with a department, the dish codes numbered from 000001 in product
// order. Asked first (style 1, "2" stops); every statement that fails shows "Errore di
// conversione", is logged and the run goes on, each statement saved on its own; "Operazione
// eseguita" at the end. False when not confirmed.
#include <QString>

bool riversaZorid(const QString& object);
