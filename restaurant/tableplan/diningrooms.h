#pragma once
// The dining rooms of the table plan and the current room.
#include <QString>

// ElencoStanze from TabellaSale in the order of CodSala (entries 1..30 at least, "*" where there is
// no room; more rooms make the list longer), StanzaCorrente the room of DataBase\SetRun.INI
// [Stanza] UltimaStanza when it is in the list (exact comparison), else the first. Errors reach
// the caller.
void LeggiUltimaStanza();

// The Top proposed for a new table of the current room: 1000 below the lowest table, "3000" when
// the room has none lower than 0.
QString ControllaCoordinateTavolo();
