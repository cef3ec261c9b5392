#pragma once
// The program's screen cursors (Screen.Cursors): the design cursors 101 to 112, loaded at the
// main window's creation from the program's cursor art "AddrCur", "TextCur", "GraphicCur",
// "RectCur", "HLineCur", "VLineCur", "BarCodeCur", "CounterCur", "DateTCur", "DesignCur",
// "MoveCur", "CircularTextCur". Each is 32 x 32 pixels, black on a white outline; the tool
// cursors point with the centre of a small cross at (7, 7) and carry the tool's sign at the
// lower right, "MoveCur" is the four-headed arrow with its hot spot at the centre (15, 15).
#include <QCursor>

namespace labeldesigner {

constexpr int kFirstDesignCursor = 101;
constexpr int kMoveCur = 111;

struct DesignCursorArt {
    int id;
    const char* name;
    QPoint hotSpot;
};
// The twelve, in the order they are loaded.
const DesignCursorArt (&designCursorArt())[12];

// Loads cursors 101 to 112 (again: the art is drawn once).
void LoadDesignCursors();
// A screen cursor by its number; the arrow for a number not loaded.
QCursor screenCursor(int id);

}  // namespace labeldesigner
