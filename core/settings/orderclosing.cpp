/*
 * Keeps one closing mode, shared by reference and put back to 2 by a state reset.
 */
#include "core/settings/orderclosing.h"

#include "core/base/stationstate.h"

namespace {
qint16 mode = 2;
void resetMode() { mode = 2; }
const bool registered = registerStateReset(&resetMode);
}  // namespace

qint16& ModalitaChiusuraOrdini() { return mode; }
