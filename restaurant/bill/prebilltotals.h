#pragma once
// Covers and discount of a pre-bill closed without a fiscal document, from the station's
// takings file Saldi.ini in the backup folder. The file is read again at every call.
#include "platform/currency.h"

#include <QString>

// Covers of the first line whose order and date match exactly; 0 when none.
qint16 CalcolaCopertiPreconto(const QString& comanda, const QString& data);
// Discount of the first line whose order and date match exactly; 0 when none.
platform::Currency CalcolaScontiPreconto(const QString& comanda, const QString& data);
