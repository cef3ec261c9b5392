#pragma once
// The banknote pictures of the till's change frame.
#include "platform/currency.h"

// The value picture index (0-6) adds to the amount received, by the interface language; 0 for a
// picture the language has no banknote for.
platform::Currency banknoteValue(int index, bool italian);
