#pragma once
// The one table of the business day's known faults: each entry one fault, quoting the words of
// the issue that lists it, matched to the check and case (or cases) that show it. A failing case
// listed here is reported and passes while the fault is open; on the scripted day an entry whose
// cases all pass fails with "mended: remove this entry". Faults the day found that the issue does
// not list are entered too, their words starting "new:".
#include "ledger.h"

#include <vector>

inline const std::vector<KnownFault> kKnownFaults = {
    // --- listed by the issue ---

    // --- found by the day ---
};
