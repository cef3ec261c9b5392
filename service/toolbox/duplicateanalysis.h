#pragma once
// "Analisi dop": the cash-desk master data checked for keys that should be unique. Each product's
// cost is first copied onto the first stock item of its barcode (each change saved on its own);
// then Doppi.Txt in the program folder lists, per product, the stock items sharing its barcode
// ("M " barcode, blank, description), the products sharing its barcode and those sharing its code
// ("P " ...), and per stock item the stock items sharing its material code. A group is written once
// for each of its members (k members, k x k lines). Keys compare as the database compares text. A
// failing step shows "Errore controllo  c.b." with the error and the rest goes on.
#include <QString>

QString duplicateReportFile();

void analisiDoppi();
