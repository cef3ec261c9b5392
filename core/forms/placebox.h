#pragma once
// The drive box of a folder browser: the places that hold files on this station
// (platform::places). The box shows a place by its name, its open list by its name and its
// folder; each entry carries its folder as the item's data.
//
//   fillPlaceBox(Drive1, places_, localFolder);   // the box shows the place holding localFolder
//   setFolder(Drive1->currentData().toString());  // on a change: the chosen place's folder
#include "platform/places.h"

#include <QString>
#include <vector>

class QComboBox;

// What the place is: "Cartella del programma", "C:", "Unità rimovibile CHIAVETTA".
QString placeName(const platform::Place& place);
// What it is and where it lies: "Cartella del programma (/srv/cassa)". The entry's tool tip
// (Qt::ToolTipRole) and its line in the open list.
QString placeCaption(const platform::Place& place);

// Fills the box with the places and selects the one holding the local folder (none when no place does).
void fillPlaceBox(QComboBox* box, const std::vector<platform::Place>& places, const QString& localFolder);

// Selects the place holding the local folder, leaving the entries as they are.
void selectPlaceOf(QComboBox* box, const std::vector<platform::Place>& places, const QString& localFolder);
