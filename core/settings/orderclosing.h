#pragma once
// The station's closing mode of customer and supplier orders, 0 to 4 (2 until the main window
// loads it from SetUp.ini [UsoProgramma] InterfacciaUtente); the set-up window's options set it
// at their click and its Apply stores it.
#include <QtGlobal>

qint16& ModalitaChiusuraOrdini();
