#pragma once
// The operators of the tills (table Turni of Dati\DbBar) as the set-up window keeps them: name,
// password level and a password stored only as a salted hash (PasswordHash). The cash desk's
// time bands live in the same table; they are never written here.
#include "core/base/listmodel.h"

#include <QString>
#include <QStringList>

// "Password 1" to "Password 5" for levels 1 to 5, else "Nessuna" (translated).
QString operatorLevelText(int level);
// The level of a level text: 1 to 5 for exactly "Password 1" ... "Password 5", else 0.
int operatorLevel(const QString& text);

// CaricaListaTurni: columns "Codice", "Nome", "Password", ordered by level and start time.
void loadOperatorList(ListModel& list);
// CaricaCollaboratori: "surname name" (15 characters) of the staff but the "Admin" row, then " ".
QStringList staffNames();

struct OperatorRow {
    qint64 code = 0;     // 0 or a code no row has: a new row
    QString name;
    int level = 0;
    QString password;    // empty: a new row gets none, an edited row keeps its own
};
// SalvaDati: the row stored, its code taken inside the unit that adds it; 0 when nothing was stored.
qint64 saveOperator(const OperatorRow& row);
// Deletes the operator's row; true when one was deleted.
bool deleteOperator(qint64 code);
