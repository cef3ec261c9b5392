#pragma once
// The Orbeo family: the file model "ORBEO" (ticket records handed over into the register server's
// ticket folder) and the control model "ORBEOOCX" (tagged command text to ZelmoControl, Zelmo1 of
// the host window). One driver serves both models.
#include "fiscal/fiscaldriver.h"

FiscalDriver& funzioniOrbeo();

// The ticket folder of the register's server program (a Windows path).
QString orbeoTicketFolder();
