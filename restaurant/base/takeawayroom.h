#pragma once
// The take-away room. Rows store it as the keyword "Asporto", the same on every station; a station
// shows its own word for it. Rows an older build stored in a station's word still read as it.
#include <QString>

// The take-away room as the station shows it.
QString takeAwayRoom();
// Whether a room is the take-away room: the station's word or the stored keyword (case ignored).
bool isTakeAwayRoom(const QString& room);
// The room a row stores: the keyword for the take-away room, any other room as it is.
QString storedRoom(const QString& room);
// The room a window shows for a stored one: the station's word for the take-away room, any other
// room as it is.
QString shownRoom(const QString& stored);
