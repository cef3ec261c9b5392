#pragma once
// Data inside LIKE patterns. A pattern written with ESCAPE '\\' matches likeLiteral(text) as the
// text itself, whatever "%", "_" or "\\" it holds:
//   db.query("... WHERE Nome LIKE ? ESCAPE '\\\\'", {'%' + platform::likeLiteral(typed) + '%'});
#include <QString>

namespace platform {

QString likeLiteral(const QString& text);

}  // namespace platform
