#pragma once
// The main menu as data: the layout variables and menu positions of each menu type, the hot spots
// of the graphic menu by working mode, the buttons and group frames each working mode draws, the
// background picture, and the function numbers behind buttons and hot spots.
#include "core/forms/mainservices.h"

#include <QString>
#include <array>
#include <vector>

// Layout variables of the button menu (twips). Each call sets only the ones of its menu type.
struct MenuLayout {
    int TopBarra = 0;
    std::array<int, 4> LeftBarra{};    // 1..3
    std::array<int, 9> RigaMenu{};     // 1..8: top of each menu row
    std::array<int, 6> ColonnaMenu{};  // 1..5: left of each menu column
    int LarghezzaTasto = 0;
    int AltezzaTasto = 0;
};

using MenuPositions = std::array<PosizioneTasto, kMenuPositions>;

// Sets the layout variables and positions 1 to 40 for the menu type ("Esteso" exact selects the
// extended layout; any other text the reduced one). What a type does not set keeps its value.
void applyMenuLayout(MenuLayout& v, MenuPositions& pos, const QString& tipoMenu);

// The keys at the drawn positions laid over a whole screen of width x height twips, below `top`
// (the owner's name stands above) and clear of `reservedRight` twips at the right edge (where a
// window standing beside the menu goes): their rows and columns as the layout orders them, the
// columns no key uses and the rows no key uses left out, the lower block of settings keys a
// little apart from the grid. No key gets smaller than the layout made it.
void spreadMenuOverScreen(MenuPositions& pos, const std::vector<int>& drawn, int top, int width, int height, int reservedRight);

// The hot spots of the graphic menu: rows 0..60 of {shown, Top, Left, Height, Width, unused}.
constexpr int kHotSpotRows = 61;
constexpr int kHotSpotLabels = 44;  // LblCmdMenù 0..43
using ZoneTable = std::array<std::array<qint32, 6>, kHotSpotRows>;
// The table for a working mode (compared upper-cased) and the hot spots in the order they are placed.
ZoneTable buildZoneMenu(const QString& workingMode);
const std::vector<int>& hotSpotPlacementOrder();

// Function number of a graphic-menu hot spot in a working mode (upper-cased); 0 when none.
int graphicMenuFunction(const QString& workingMode, int position);

// One entry of a menu drawing: a button at a menu position in a colour, or a group frame.
struct MenuEntry {
    bool frame = false;
    QString name;        // button object name, or the frame caption
    int position = 0;    // buttons
    QString colour;      // buttons
    int r1 = 0, r2 = 0, c1 = 0, c2 = 0;  // frames
    bool extendedOnly = true;            // frames: only in "Esteso"
};
// The common buttons followed by the working mode's layout (compared exactly), in drawing order.
// The frame "Impostazioni Programma" comes first (extended menu only).
std::vector<MenuEntry> menuEntries(const QString& workingMode);
// The button drawn at a menu position in a working mode; empty when none.
QString menuButtonAt(const QString& workingMode, int position);

// The button whose click a function number runs (1..43); empty for 41 and unknown numbers.
QString functionButton(int number);
// The function number of a menu button; 0 when it has none.
int buttonFunction(const QString& button);

// The background picture of the menu (program folder + \Images\Servizio\<file>, trimmed); the
// configured picture when the table says so and its file exists; empty when none applies.
QString menuBackground(const QString& workingMode, const QString& tipoMenu, bool italian, bool bookingPart,
                       const QString& configured, const QString& programFolder);
