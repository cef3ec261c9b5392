#pragma once
// The plug-in's English string table, asked for by the numbers its windows and messages use.
#include <QString>

#include <functional>

namespace tape {

// The text of string `id` from the current resource module (the language library the plug-in
// object loads), else from the plug-in's own table; a null string when it has none.
QString LoadResString(int id);
// The plug-in's own table, whatever module is current.
QString builtInResString(int id);
// String `id` with %s replaced by the argument (its only insert), or by the two in turn.
QString formatResString(int id, const QString& argument);
QString formatResString(int id, const QString& first, const QString& second);

// The strings of the current resource module; empty while the plug-in's own table serves.
using ResourceStrings = std::function<QString(int id)>;
ResourceStrings& currentResourceStrings();

}  // namespace tape
