#pragma once
// The plug-in's English string table, asked for by the numbers its windows and messages use.
#include <QString>

namespace tape {

// The text of string `id`; a null string when the table has none.
QString LoadResString(int id);
// String `id` with %s replaced by the argument (its only insert).
QString formatResString(int id, const QString& argument);

}  // namespace tape
