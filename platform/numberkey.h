#pragma once
// What a code held as text (typed, or a list's cell) is compared with in a column of whole numbers,
// so that the column's index finds it: the number it writes, spaces around it ignored; any other
// text trimmed. Such a column stores every number written to it as one, padded or not, so the
// comparison finds the rows of each form.
#include <QString>
#include <QVariant>

namespace platform {

QVariant wholeNumberKey(const QString& text);

}  // namespace platform
