/*
 * Both layouts are constants living until the program ends, so callers may keep the reference.
 */
#include "restaurant/tableplan/planlayout.h"

const PlanLayout& planLayout(bool layout1024) {
    static const PlanLayout large{1100, 1000, 200, 10800, 0, 3000, false, true};
    static const PlanLayout small{900, 800, 150, 9000, 800, 1000, true, false};
    return layout1024 ? large : small;
}
