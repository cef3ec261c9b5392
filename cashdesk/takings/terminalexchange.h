#pragma once
// The exchange with the order terminals (the order-terminal database, DbTarvo) and the station
// messages: bill confirmations for a table, pending bill requests, table-to-pay notices and the
// reset of the exchange. Changes to the order-terminal database run under its flag (BloccaDb) in
// one transaction.
#include <QString>
#include <QStringList>

namespace platform {
class UnitOfWork;
}

// Queues a "ConfermaConto" command for each terminal that took orders for the table and removes
// those orders. customer: a customer code ("00000", or empty, for none); with none, every
// order of the table is gathered and removed.
void ContoTarvo(const QString& tavolo, const QString& sala, const QString& cliente);
// The same inside the caller's unit, the order-terminal file attached as tarvo (empty: it is the
// unit's main file); the caller holds the order-terminal flag.
void confirmBillOnTerminals(platform::UnitOfWork& uow, const QString& tarvo, const QString& tavolo, const QString& sala,
                            const QString& cliente);

// The number of pending bill requests (Messaggi rows with an order number); 0 on failure.
qint32 RichiesteDiContodaslave();

// Consumes the first InterScambio\Messaggio*.Txt of the program folder when its last value is a
// table-to-pay notice ("TavDaPag..."); any other message stays for the message viewer. True always.
bool CheckMessage();

// Empties the exchange tables, queues one reset ("Azzera") command per active terminal, marks
// the terminals not updated, not active and without error, and clears the exchange flags.
void CaricaMenuTarvo();

// The values of a free-format data file (separated by commas or line ends; quoted values
// without their quotes; leading blanks skipped).
QStringList freeFormatValues(QString text);

// A customer code in five digits (42 -> "00042"); a text that is no number stays as it is.
QString customerCode(const QString& cliente);
