#pragma once
// The families on a serial line: CUSTOM and EDIT (command files sent line by line on the till's
// line), ME204 and Piccolino (commands on the main window's line), and M270 (one-line files in the
// device folder). Their drivers register themselves; the accessors serve the direct callers.
#include "fiscal/fiscaldriver.h"

FiscalDriver& funzioniCUSTOM();
FiscalDriver& funzioniEDIT();
FiscalDriver& funzioniM270();
FiscalDriver& funzioniMW204();
FiscalDriver& funzioniPICCOLINO();

// ContatoreCassettoM270 back to 0: the till's return to its start state (RipristinaPartenza).
void resetM270DrawerCounter();

// A text inside a double-quoted field of the CUSTOM/EDIT command language: control characters
// dropped and every double quote doubled, so the text can never end the field early and be read
// as a command of its own.
QString quotedCommandText(const QString& text);
