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

// The name a typed room name is stored and shown with: apostrophes become blanks.
QString storedRoomName(QString typed);
// Why a room name cannot be given to a new room.
enum class RoomNameRefusal { None, Placeholder, TooLong, Taken };
// "sala" (the plan's caption before a room is shown), 50 characters or more, or a room of that
// name already (ignoring case, compared as it would be stored).
RoomNameRefusal roomNameRefusal(const QString& name);
// The plan pages through at most this many rooms.
constexpr int kMaxRooms = 30;
// The restaurant has kMaxRooms rooms already.
bool roomsFull();
// Adds the room (apostrophes stored as blanks) with the next CodSala, taken inside the write, and
// the plan window's size in twips. Answers the CodSala; 0 (nothing added) when the rooms are full.
int createRoom(const QString& name, double width, double height);

// Why the room shown cannot be renamed or deleted.
enum class RoomRefusal { None, OpenOrders, NameTaken };
// Renames the room in every table that names it (rooms, tables, furniture, bookings, order
// notices), in one unit, and in the room list, the current room and SetRun.INI when they hold it.
// Refused while the room has an open order or when the new name is taken.
RoomRefusal renameRoom(const QString& from, const QString& to);
// Deletes the room, its open-order headers, tables and bookings in one unit; refused while an
// order of the room holds dish lines. Its furniture stays.
RoomRefusal deleteRoom(const QString& room);
