#pragma once
// Around the opening of a table: the table-open lock between stations (restaurant/base/
// tableopenlock.h), the open order of a table, and the unsaved changes of the order window.
#include "restaurant/base/tableopenlock.h"

#include <QString>

// NumOrdine of the table's open order (of one customer when the code is neither "0" nor blank);
// 0 when none. The room takes no part.
qint32 TrovaComanda(const QString& room, const QString& table, const QString& customer);

// True when the order window of the station's layout shows rows that are not "Nor" or deleted
// rows; also when it cannot be read.
bool CheckVariazioni();
