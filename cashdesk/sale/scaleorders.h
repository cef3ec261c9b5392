#pragma once
// The order files the scales leave in the station's Bilance folder: one record a line, read as
// one delimited field; characters 11-16 the scale's product code, 17-22 the weight, 23-31 the
// amount, 32-33 the operator. The rows go to OrdiniBilance under the station.
#include "platform/currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct ScaleOrderRow {
    QString operatore;  // two characters
    QString prodotto;   // six characters, or the code of the article "VARIE"
    double peso = 0;
    platform::Currency importo;  // the number the digits spell (cents)
    bool generico = false;       // the scale sold it without a product of its own
};

// A record as sequential input reads it: leading blanks skipped, a quoted field runs to its
// closing quote, otherwise a comma ends it.
QString scaleRecordField(const QString& line);
// The fields of one record; none when it is shorter than 33 characters or its weight or amount
// is no number.
std::optional<ScaleOrderRow> cutScaleRecord(const QString& line);

// One order file, read whole while no one else held it.
struct ScaleOrderFile {
    QString path;  // local path
    QByteArray bytes;
    qint64 size = 0;
    QDateTime modified;
    std::vector<ScaleOrderRow> rows;
    QStringList rejected;  // records that gave no row
};
// The first file of the folder in listing order, opened exclusively and unchanged while read;
// none when the folder holds no file or the file is still held or being written (it waits for
// a later tick).
std::optional<ScaleOrderFile> readScaleOrderFile(const QString& folder);
// The code ("cod" as text) of the first product described "VARIE"; empty when none.
QString genericScaleProduct();
// Writes the rows in one transaction and deletes the file within it: nothing is written when the
// file changed since it was read or cannot be deleted (the file stays for a later tick). True
// when the rows are stored and the file gone.
bool storeScaleOrders(const ScaleOrderFile& file);
// A stored order as a receipt line: the product of its scale code (ProdottiBilancia's CodBilancia
// equal to the code as six digits; an article "VARIE" by its own code), the weight as the
// quantity (tenths of a kilo for a product sold by the kilo) and the scale's amount in cents.
struct ScaleOrderLine {
    QString barcode;
    double quantity = 0;
    platform::Currency amount;
};
// Takes the operator's stored orders of this station ("01".."05") in the order they arrived: the
// rows that name a known product come off the table in one transaction as they are returned, so
// that the next press of the key does not bring them again; a row naming no product stays.
std::vector<ScaleOrderLine> takeScaleOrders(const QString& operatore);
// Deletes the operator's rows of this station ("01".."05", the operator's sale is closed).
void dropScaleOrders(const QString& operatore);
