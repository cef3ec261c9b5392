#pragma once
// The families whose device program takes command files: RCH (command in, answer out), Daisy
// (trigger file), Wincor Nixdorf (data and start files), Micrelec (copied when the place is
// free) and ItalRetail (the interface program started on the file). Their drivers register
// themselves; the accessors serve the direct callers (the drawer key) and tests.
#include "fiscal/fiscaldriver.h"

FiscalDriver& funzioniRCH();
FiscalDriver& funzioniDaisy();
FiscalDriver& funzioniWincor();
FiscalDriver& funzioniMicrelec();
FiscalDriver& funzioniItalRetail();
