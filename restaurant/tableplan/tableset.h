#pragma once
// Adding and deleting the tables of a room.
//
//   NewTableCursor c;                        // reset by every "Nuovo Tavolo"
//   c.advance(true);                         // the place of the next table
//   const int n = insertTable(room, newTableCaption("12", false), c);
#include <QString>
#include <functional>
#include <vector>

// The placement cursor of new tables (twips): the left edge of the last table placed and the top
// of the row being filled.
struct NewTableCursor {
    double left = -1000;
    double top = 3000;
    int width = 1100, height = 1000;
    // The next place: one step right, or the start of the next row past the right limit, with
    // the new-table size of the layout (planLayout, restaurant/tableplan/planlayout.h).
    void advance(bool layout1024);
};

// The caption (and Label) of a new table: with covers the identifier, a line break and "Cop 2";
// otherwise the identifier cut to 2 characters when its number is below 10, else to 3.
QString newTableCaption(const QString& identifier, bool showCovers);
// A table of the room whose label, up to its first line break, is the identifier.
bool tableIdentifierTaken(const QString& room, const QString& identifier);
// Adds the table's row (current and default layout alike, 2 covers) with the next table number of
// the whole restaurant, taken inside the write. Answers the number. A number past 32767 (no table
// button and no order row can hold it) throws AppError 6 and writes nothing.
int insertTable(const QString& room, const QString& caption, const NewTableCursor& place);

// Why a table cannot be deleted.
enum class TableRefusal { None, Booked, OrderNotice, OpenOrder };
TableRefusal tableRefusal(const QString& room, int number);
// The message of a refusal.
QString tableRefusalText(TableRefusal r);
// Deletes the tables that can go, all in one unit: their open-order rows cannot exist (refused),
// their rows in TabellaTavoli, TabellaPrenotazioni and AvvisoComanda. Each refused table is
// reported through refused (number, reason) and stays. Answers the tables deleted.
int deleteTables(const QString& room, const std::vector<int>& numbers,
                 const std::function<void(int, TableRefusal)>& refused);
