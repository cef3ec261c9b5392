#pragma once
// The room panel of the table plan: the dishes in service in the room's open orders, the room's
// covers and takings. Works on an administrator station while StFisc.ini [IncassoSala] Visibile
// is on; reads only.
#include <QString>

// Rebuilds the panel of the plan window of the station's layout for the room (case ignored).
void IncassoSala(const QString& sala);

