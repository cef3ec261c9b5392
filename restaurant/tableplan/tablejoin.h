#pragma once
// The joined-table check of the table plan and the ticket text filter.
#include <QString>

namespace platform {
class Database;
}

// "0;0" when the table belongs to an open order of the room (alone or in a joined code such as
// 3-4-12), "0;OK" when it does not or the open orders cannot be read. The room name ignores case.
// Every mode acts as mode 1. Without a handle it reads dbZorid.
QString VerificaComanda(qint16 table, const QString& room, qint16 mode);
QString VerificaComanda(qint16 table, const QString& room, qint16 mode, platform::Database& dbZorid);

// On the ticket printers "SLIP" and "TM295" (any case) every "," becomes "'".
QString FiltraCharPrint(const QString& text);
