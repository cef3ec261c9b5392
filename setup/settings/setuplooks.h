#pragma once
// Fonts, colours, pictures, print logo and the station's warehouse of the set-up window: the
// steps without widgets. Colours are Windows colour numbers stored as signed decimal text.
#include <QString>
#include <QStringList>

// ---- Fonts
enum class SetupFont { Lista, Prodotti, Scontrino, ProdRist, Parallela, Driver };
struct FontChoice {
    QString name;
    double size = 0;
    bool bold = false, italic = false;
};
struct FontLabels {
    QString name, size, bold, italic;
};
qint16 fontPoints(double size);  // whole points, halves to the even number
FontLabels fontLabels(SetupFont f);                           // the window's load
FontChoice fontPreset(SetupFont f, const FontLabels& shown);  // what the dialog opens with
// Writes the four keys, sets the live font where there is one; returns the labels to show.
FontLabels storeFont(SetupFont f, const FontChoice& c);

// ---- Colours
constexpr int kPaletteSlots = 12;
const char* paletteKey(int slot);
qint32 paletteColour(int slot);
void storePaletteColour(int slot, qint32 colour);  // live value and the station SetUp.ini
enum class TableState { Libero, Occupato, Prenotato, Preconto };
qint32 tableColour(TableState s);
void storeTableColour(TableState s, qint32 colour);  // live value and the file the start-up reads

// ---- Product keys and switches
const QStringList& pictureModes();  // "Intera" ... "Nessuna", by option
int loadPictureMode();              // the option shown, -1 for none; a known word becomes live
void storePictureMode(int option);
QString productColouring(int option);  // 0 "Per Prezzo", 1 "Casuale", else "Nessuno"; becomes live

// ---- Pictures
QString placeholderPicture();
QString shownPicture(const QString& file);  // the file when it exists, else the placeholder
QString pictureSetting(const QString& chosen);  // a chosen file as the settings keep it (Windows form)
QString storedMainPicture();                // the station SetUp.ini's ImgDefault (not the live one)
void storeMainPicture(const QString& file);   // empty is written "?" and keeps the live value
QString loadBackground();                   // ImgSfondoModuli, made live
void storeBackground(const QString& file);

// ---- Print logo
QString logoPath();                    // NomeLogoStampa; null gives empty
bool logoPathIsNull();
void storeLogoPath(const QString& file);
QString logoMarginsText();             // live Left,Top,Width,Higth joined by ","
// Splits at "," or ";": each part that is a number becomes live and is written; the others are
// logged and leave live value and file as they were. Returns the parts stored.
int storeLogoMargins(const QString& text);

// ---- The station's warehouse and cash points
QString stationWarehouseName();              // the key's warehouse, empty when none has that id
qint16 storeStationWarehouse(const QString& name);  // writes the id, -1 when no name matches
void clearCashPoint(const QString& id);      // the warehouse's mark "Cash point" removed
