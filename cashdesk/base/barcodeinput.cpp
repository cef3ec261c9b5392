/*
 * Keeps no state between keys: on 13, "0123456789012" comes back as "123456789012".
 */
#include "cashdesk/base/barcodeinput.h"

QString barcodeInputKey(const QString& text, int keyAscii) {
    if (keyAscii == 13) return text.size() == 13 && text.startsWith(QLatin1Char('0')) ? text.mid(1) : text;
    return text + QChar(keyAscii);
}
