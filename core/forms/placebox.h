#pragma once
// The drive box of a folder browser: the places that hold files on this station
// (platform::places), each read as a person knows it and carrying its folder as the item's data.
//
//   fillPlaceBox(Drive1, places_, localFolder);   // the box shows the place holding localFolder
//   setFolder(Drive1->currentData().toString());  // on a change: the chosen place's folder
#include "platform/places.h"

#include <QString>
#include <vector>

class QComboBox;

// What the place is and where it lies: "Cartella del programma (/srv/cassa)", "C: (/srv/cassa/Drives/C)".
QString placeCaption(const platform::Place& place);

// Fills the box with the places and selects the one holding the local folder (none when no place does).
void fillPlaceBox(QComboBox* box, const std::vector<platform::Place>& places, const QString& localFolder);

// Selects the place holding the local folder, leaving the entries as they are.
void selectPlaceOf(QComboBox* box, const std::vector<platform::Place>& places, const QString& localFolder);
