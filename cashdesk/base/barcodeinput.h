#pragma once
// The box in which a new barcode is composed key by key (the till's barcode change, the reader
// test, the customer account's barcode entry). Every key is appended, editing keys included; Enter
// drops the leading "0" of a 13-character code read as EAN-13 from a UPC-A label.
//
//   box->setText(barcodeInputKey(box->text(), keyAscii));
#include <QString>

// The box's text after the key (character code; 13 Enter).
QString barcodeInputKey(const QString& text, int keyAscii);
