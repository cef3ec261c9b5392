#pragma once
// The hotel receipt, invoice or pre-bill of the room bill, written as a print file for the slip
// printer in the bills folder and handed to the print router. A bill longer than a form goes on
// in "...Bis.txt" files, the user changing the form in between.
#include "hotel/hotelroles.h"

#include <QString>
#include <functional>

struct HotelPrintServices {
    // Hands a finished file to the print router (kind, path, printer name, centre); false when
    // the router did not take it.
    std::function<bool(const QString& kind, QString& path, const QString& printer, const QString& centre)> route;
};
HotelPrintServices& hotelPrintServices();

// The print file's name for a document number: only 0-9, A-Z, a-z and "-" kept, the leading
// digits padded to five.
QString hotelDocumentFileNumber(const QString& number);

// kind: the keyword "Fattura" or "Ricevuta" (any case); anything else prints a pre-bill. False
// when a step failed (logged) or a file was not handed to the printer.
bool StampaRicFath(RoomBillWindow& window, const QString& kind);
