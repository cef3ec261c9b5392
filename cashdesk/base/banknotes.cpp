/*
 * Looks up a picture's whole-unit value and scales it to Currency's raw form: index 3 gives 50 or
 * 500.
 */
#include "cashdesk/base/banknotes.h"

platform::Currency banknoteValue(int index, bool italian) {
    static const int italiano[] = {5, 10, 20, 50, 100, 200, 500};
    static const int altre[] = {50, 100, 200, 500, 1000, 0, 0};
    if (index < 0 || index > 6) return {};
    return platform::Currency::fromRaw(std::int64_t(italian ? italiano[index] : altre[index]) * platform::Currency::Scale);
}
