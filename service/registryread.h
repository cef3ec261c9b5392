#pragma once
// LeggiChiaveRegistro: one string value of the station's registry store, as a 255-byte buffer
// holds it: a value of up to 254 characters comes whole, a longer one, an empty one, a missing
// value or key give the empty text. Nothing is shown or logged.
#include <QString>

QString LeggiChiaveRegistro(quint32 root, const QString& keyPath, const QString& valueName);
