#pragma once
// The Olivetti family (model "OLIVETTI"): XML command files handed over into the device folder
// when one is set, else frames on the POS objects control of the host window (devicehost.h).
#include "fiscal/fiscaldriver.h"

FiscalDriver& funzioniOlivetti();

// One field of a control frame: a blank for an empty text, else the character 32 + length and
// the text. Throws AppError 5 for a text over 223 characters.
QString CampoPosC(const QString& text);
