#pragma once
// Opening the room bill (frmNewContoHotel) filled from a booking, or from one posting just made.
#include <QHash>
#include <QString>
#include <vector>

// Fills the bill from the booking (customer 0: the booking as a whole) and shows it modally;
// loadUnpaid picks the charge lists' option "Pag", else "Ext".
void LanciaConto(const QString& booking, qint32 customer, bool loadUnpaid, const QString& warehouse);
// Fills the bill header from the booking and its charge list with the lines of the posting only.
void LanciaContoAutomatico(const QString& booking, qint32 posting);
// The agency's booking reference kept on the booking's account card; empty when none.
QString CercaCodPrenotazioneCliente(const QString& booking);
// CercaCodPrenotazioneCliente of many bookings in one reading: each code's file number, empty
// when it has no card. Throws on a failed reading.
QHash<qint32, QString> CercaCodPrenotazioneClienti(const std::vector<qint32>& bookings);
