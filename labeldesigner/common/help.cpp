/*
 * Holds one help handler for the whole process, and shows a notice instead while that handler is
 * empty.
 */
#include "labeldesigner/common/help.h"

#include "labeldesigner/common/tocome.h"

#include <QString>

namespace labeldesigner {

std::function<void(int)>& contextHelp() {
    static std::function<void(int)> f;
    return f;
}

void showContextHelp(int context) {
    if (contextHelp()) contextHelp()(context);
    else tellFeatureToCome(QStringLiteral("Help"));
}

}  // namespace labeldesigner
