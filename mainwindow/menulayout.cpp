/*
 * Keeps the main menu as tables: where keys stand in twips, what each working mode shows and which
 * function a key runs. For the button menu, applyMenuLayout places the numbered positions and
 * menuEntries names the buttons on them; spreadMenuOverScreen may then stretch the drawn ones, so
 * it needs a finished layout. For the graphic menu, buildZoneMenu gives the rectangles and
 * graphicMenuFunction a number, which functionButton turns into a button name. Hot spot numbers
 * and button positions are separate series: CmdEsciProgramma is hot spot 10 but button position
 * 40.
 */
#include "mainwindow/menulayout.h"

#include "platform/paths.h"

#include <algorithm>
#include <map>

// The extended branch replaces whole arrays, the reduced one just the elements it names: after a
// change to reduced, RigaMenu[4] is still 5100. The code below must not read such leftovers for
// the reduced type.
void applyMenuLayout(MenuLayout& v, MenuPositions& pos, const QString& tipoMenu) {
    const bool extended = tipoMenu == QLatin1String("Esteso");
    if (extended) {
        v.TopBarra = 800;
        v.LeftBarra = {0, 2260, 5800, 9580};
        v.RigaMenu = {0, 1800, 2900, 4000, 5100, 6200, 7300, 7800, 10320};
        v.ColonnaMenu = {0, 360, 3380, 6400, 9420, 12440};
        v.LarghezzaTasto = 2500;
        v.AltezzaTasto = 700;
    } else {
        v.RigaMenu[1] = 800;
        v.RigaMenu[2] = 1480;
        v.RigaMenu[3] = 4500;
        v.ColonnaMenu[1] = 50;
        v.ColonnaMenu[2] = 1450;
        v.LarghezzaTasto = 1300;
        v.AltezzaTasto = 600;
    }
    // The first two rows and columns set the pitch of the whole grid: 2900 - 1800 = 1100 down and
    // 3380 - 360 = 3020 across when extended, 680 and 1400 when reduced.
    const int rowStep = v.RigaMenu[2] - v.RigaMenu[1];
    const int colStep = v.ColonnaMenu[2] - v.ColonnaMenu[1];
    const auto set = [&](int p, int top, int left, int width, int height) {
        PosizioneTasto& t = pos[static_cast<size_t>(p)];
        t.Top = top;
        t.Left = left;
        t.Width = width;
        t.Height = height;
    };
    const auto column = [&](int k) { return v.ColonnaMenu[1] + (k - 1) * colStep; };
    for (int p = 1; p <= 30; ++p) {
        // Five keys to a row, counted from 1: position 7 has r = 1 and c = 1, so it lands at Top
        // 2900, Left 3380 when extended and at Top 800 + 680 - 100 = 1380, Left 1450 when reduced.
        const int r = (p - 1) / 5, c = (p - 1) % 5;
        set(p, v.RigaMenu[1] + r * rowStep - (extended ? 0 : 100), v.ColonnaMenu[1] + c * colStep,
            v.LarghezzaTasto, v.AltezzaTasto);
    }
    const int W = v.LarghezzaTasto, H = v.AltezzaTasto;
    // The lower block starts at a row of its own, 7800 or 4500, and borrows the grid's pitch for
    // its second row: position 40 gets Top 8900 when extended and 5180 when reduced.
    const int low = extended ? v.RigaMenu[7] : v.RigaMenu[3];
    for (int k = 0; k < 3; ++k) {
        set(31 + k, low, column(k + 1), W, H);
        set(34 + k, low + rowStep, column(k + 1), W, H);
    }
    if (extended) {
        set(37, v.TopBarra, v.LeftBarra[1], 3300, 600);
        set(38, v.TopBarra, v.LeftBarra[2], 3300, 600);
        set(39, v.TopBarra, v.LeftBarra[3], 3300, 600);
    } else {
        set(38, low, column(5), W, H);
    }
    set(40, low + rowStep, column(5), W, H);
}

// Uses the old coordinates just as an order: distinct Tops become row numbers, distinct Lefts
// column numbers, each multiplied by an even pitch. Sizes never shrink, so for another screen size
// run applyMenuLayout again first; otherwise the keys keep at least the size of the last spread.
void spreadMenuOverScreen(MenuPositions& pos, const std::vector<int>& drawn, int top, int width, int height, int reservedRight) {
    constexpr int kMargin = 90, kGapX = 120, kGapY = 150, kMaxRowPitch = 1350;
    std::vector<int> tops, lefts;
    for (int p : drawn) {
        if (p < 1 || p >= kMenuPositions || pos[static_cast<size_t>(p)].Width <= 0) continue;
        tops.push_back(pos[static_cast<size_t>(p)].Top);
        lefts.push_back(pos[static_cast<size_t>(p)].Left);
    }
    // Past this point both lists hold at least one entry, so the divisions by rows and columns
    // cannot be by zero.
    if (tops.empty()) return;
    const auto unique = [](std::vector<int>& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    unique(tops);
    unique(lefts);
    // Finds the exact index because the lists are already sorted and each x looked up was
    // collected into them.
    const auto indexOf = [](const std::vector<int>& v, int x) { return int(std::lower_bound(v.begin(), v.end(), x) - v.begin()); };
    // The lower block (positions 31 to 40: settings, help, exit) starts at the first row that holds one.
    int firstLow = int(tops.size());
    for (int p : drawn)
        if (p > 30 && p < kMenuPositions && pos[static_cast<size_t>(p)].Width > 0)
            firstLow = std::min(firstLow, indexOf(tops, pos[static_cast<size_t>(p)].Top));
    const int rows = int(tops.size()), columns = int(lefts.size());
    // The gap of 300 twips needs rows on both sides: firstLow equals the row count when no lower
    // key is drawn and is 0 when the top row holds one.
    const int blockGap = firstLow > 0 && firstLow < rows ? kGapY * 2 : 0;
    const int usableWidth = width - reservedRight - 2 * kMargin;
    const int usableHeight = height - top - kMargin - blockGap;
    const int colPitch = usableWidth / columns;
    // Height 10000, top 800, 5 rows and the gap leave 8810, or 1762 a row, held down to 1350: keys
    // become 1200 high. Width 15000 with nothing reserved and 5 columns gives a pitch of 2964 and
    // keys 2844 wide.
    const int rowPitch = std::min(kMaxRowPitch, usableHeight / rows);
    std::vector<int> done;
    for (int p : drawn) {
        // A position listed twice must be moved once: after the first move its Top and Left are
        // screen coordinates, which the lists of layout coordinates do not hold.
        if (p < 1 || p >= kMenuPositions || std::find(done.begin(), done.end(), p) != done.end()) continue;
        PosizioneTasto& t = pos[static_cast<size_t>(p)];
        if (t.Width <= 0) continue;
        done.push_back(p);
        const int r = indexOf(tops, t.Top), c = indexOf(lefts, t.Left);
        t.Left = kMargin + c * colPitch;
        t.Top = top + r * rowPitch + (r >= firstLow ? blockGap : 0);
        t.Width = std::max(t.Width, colPitch - kGapX);
        t.Height = std::max(t.Height, rowPitch - kGapY);
    }
}

namespace {

// The index ties the tables together: it is the row in ZoneTable, the number listed in shownByMode
// and the position graphicMenuFunction looks up.
struct HotSpot {
    int index, top, left, width;
};

// In the order they are placed; height 615, width 2055 unless given.
constexpr HotSpot kHotSpots[] = {
    {11, 360, 240, 2895},  {12, 360, 11380, 2895}, {0, 2480, 480, 2055},   {1, 3270, 480, 2055},
    {3, 4060, 480, 2055},  {4, 4850, 480, 2055},   {5, 5640, 480, 2055},   {13, 2480, 3360, 2055},
    {14, 3270, 3360, 2055}, {15, 4060, 3360, 2055}, {31, 4850, 3360, 2055}, {32, 5640, 3360, 2055},
    {33, 6430, 3360, 2055}, {17, 2480, 6250, 2055}, {16, 3270, 6250, 2055}, {20, 4060, 6250, 2055},
    {35, 4850, 6250, 2055}, {34, 5640, 6250, 2055}, {18, 2480, 9100, 2055}, {19, 3270, 9100, 2055},
    {21, 4060, 9100, 2055}, {36, 4750, 9100, 2055}, {37, 5590, 9100, 2055}, {22, 2480, 12040, 2055},
    {23, 3270, 12040, 2055}, {24, 4060, 12040, 2055}, {25, 4850, 12040, 2055}, {42, 5640, 12040, 2055},
    {43, 6430, 12040, 2055}, {26, 7050, 12040, 2055}, {27, 7770, 12040, 2055}, {6, 8000, 600, 2055},
    {28, 8000, 3170, 2055}, {29, 8840, 600, 2055},  {30, 8840, 3170, 2055},  {10, 9040, 12110, 2055},
    {38, 7960, 6920, 2055}, {40, 7960, 9440, 2055}, {39, 8600, 6920, 2055},  {41, 8800, 9440, 2055},
};

// Keys must be upper case, because buildZoneMenu upper-cases the mode before it looks here.
const std::map<QString, std::vector<int>>& shownByMode() {
    static const std::map<QString, std::vector<int>> m = {
        {"CASSA", {0, 1, 3, 4, 6, 10, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 28, 29, 30}},
        {"ZORID", {0, 1, 3, 6, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 28, 29, 30}},
        {"MAGAZZINO",
         {0, 1, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
        {"ZORID_CASSA", {0, 1, 3, 4, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28, 29, 30}},
        {"BOOKING", {0,  1,  3,  4,  6,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                     22, 23, 24, 25, 28, 29, 30, 31, 36, 37, 38, 39, 40, 41, 42, 43}},
    };
    return m;
}

}  // namespace

// Hides every row at the usual size, marks the mode's spots as shown, then places all of
// kHotSpots. Hidden spots have a rectangle too, so test column 0, not the size.
ZoneTable buildZoneMenu(const QString& workingMode) {
    ZoneTable z{};
    for (auto& row : z) {
        row[0] = row[1] = row[2] = 0;
        row[3] = 615;
        row[4] = 2055;
    }
    const auto it = shownByMode().find(workingMode.toUpper());
    if (it != shownByMode().end())
        for (int i : it->second) z[static_cast<size_t>(i)][0] = 1;
    for (const HotSpot& h : kHotSpots) {
        auto& row = z[static_cast<size_t>(h.index)];
        row[1] = h.top;
        row[2] = h.left;
        if (h.width != 2055) row[4] = h.width;
    }
    // Spot 10 leads to function 40, CmdEsciProgramma; it is shown even for a mode that matches no
    // list, which leaves a way out.
    z[10][0] = 1;
    return z;
}

const std::vector<int>& hotSpotPlacementOrder() {
    static const std::vector<int> order = [] {
        std::vector<int> v;
        for (const HotSpot& h : kHotSpots) v.push_back(h.index);
        return v;
    }();
    return order;
}

// Looks in the mode's column of byMode, then in the table common to all modes. Position 11 gives
// 8, CmdVenditaCassa, in CASSA and 42 in BOOKING; position 6 gives 31, CmdSetCassa, even for an
// unknown mode.
int graphicMenuFunction(const QString& workingMode, int position) {
    // position -> ZORID, CASSA, MAGAZZINO, BOOKING, ZORID_CASSA
    static const std::map<int, std::array<int, 5>> byMode = {
        {0, {21, 13, 13, 1, 21}},   {1, {22, 28, 28, 6, 13}},   {3, {18, 11, 11, 19, 28}},
        {4, {15, 26, 16, 17, 11}},  {5, {20, 20, 26, 26, 20}},  {11, {0, 8, 19, 42, 42}},
        {12, {42, 36, 36, 43, 36}}, {13, {13, 8, 2, 13, 18}},   {14, {28, 27, 7, 28, 22}},
        {15, {16, 30, 12, 26, 26}}, {16, {23, 4, 3, 7, 9}},     {17, {24, 3, 4, 2, 8}},
        {18, {3, 14, 8, 4, 3}},     {19, {25, 33, 14, 8, 27}},  {20, {9, 13, 37, 12, 24}},
        {21, {0, 18, 38, 14, 4}},   {22, {5, 5, 5, 18, 5}},     {23, {10, 10, 10, 21, 10}},
        {24, {15, 15, 15, 22, 15}}, {25, {20, 20, 20, 24, 20}}, {31, {0, 0, 0, 16, 0}},
        {32, {0, 0, 0, 10, 0}},     {36, {0, 0, 0, 3, 0}},      {37, {0, 0, 0, 39, 0}},
        {38, {0, 0, 0, 5, 0}},      {39, {0, 0, 0, 10, 0}},     {40, {0, 0, 0, 15, 0}},
        {41, {0, 0, 0, 20, 0}},     {42, {0, 0, 0, 23, 0}},     {43, {0, 0, 0, 25, 0}},
    };
    static const std::map<int, int> common = {{6, 31}, {10, 40}, {26, 33}, {27, 39}, {28, 32}, {29, 34}, {30, 35}};
    // The index in this list picks the column of byMode, so both must keep the same order; an
    // unknown mode gives -1 and skips byMode.
    static const QStringList modes = {"ZORID", "CASSA", "MAGAZZINO", "BOOKING", "ZORID_CASSA"};
    const int m = static_cast<int>(modes.indexOf(workingMode.toUpper()));
    if (m >= 0) {
        const auto it = byMode.find(position);
        // A 0 means the mode has no function there: the lookup goes on to the common table, which
        // shares no position with byMode, and ends at 0.
        if (it != byMode.end() && it->second[static_cast<size_t>(m)] != 0) return it->second[static_cast<size_t>(m)];
    }
    const auto c = common.find(position);
    return c == common.end() ? 0 : c->second;
}

namespace {

// The name is read as UTF-8 for the accent in CmdGestioneMenù; read otherwise it would not equal
// the name functionButton returns.
MenuEntry button(const char* name, int position, const char* colour) {
    MenuEntry e;
    e.name = QString::fromUtf8(name);
    e.position = position;
    e.colour = QString::fromLatin1(colour);
    return e;
}

// Rows and columns count from 1 and include both ends: rows 1 to 4 of column 5 cover positions 5,
// 10, 15 and 20. Position stays 0.
MenuEntry frame(const char* caption, int r1, int r2, int c1, int c2) {
    MenuEntry e;
    e.frame = true;
    e.name = QString::fromUtf8(caption);
    e.r1 = r1;
    e.r2 = r2;
    e.c1 = c1;
    e.c2 = c2;
    return e;
}

}  // namespace

// Unlike the graphic menu's lookups, this does not upper-case the mode: "cassa" gets just the six
// common entries. Frames and buttons are tied by numbers alone, so moving a button may mean
// changing its frame's rows and columns.
std::vector<MenuEntry> menuEntries(const QString& mode) {
    std::vector<MenuEntry> v = {
        frame("Impostazioni Programma", 7, 8, 1, 2), button("CmdSetCassa", 31, "Grigio"),
        button("CmdAggiornamenti", 32, "Grigio"),    button("CmdInformazioni", 34, "Grigio"),
        button("CmdHelp", 35, "Grigio"),             button("CmdEsciProgramma", 40, "Grigio"),
    };
    std::vector<MenuEntry> m;
    if (mode == "ZORID") {
        m = {button("CmdLavoraZorid", 38, "Grigio"),     frame("Gestione Portate", 1, 3, 1, 1),
             button("CmdPortate", 1, "Blu"),             button("CmdVarianti", 6, "Blu"),
             button("CmdCaricoOrdini", 11, "blu"),       frame("Gestione Magazzino", 1, 3, 2, 2),
             button("CmdMagazzino", 2, "Blu"),           button("CmdDistintaBase", 7, "blu"),
             button("CommandGeneri", 12, "Blu"),         frame("Analisi Vendite", 1, 3, 3, 3),
             button("CmdVenditaZorid", 3, "Verde"),      button("CmdPortateVendute", 8, "Verde"),
             button("CmdCorrispettivi", 13, "Verde"),    button("CmdBackUp", 18, "Verde"),
             frame("Dati Contabili", 1, 2, 4, 4),        button("CmdPrimaNota", 4, "Marrone"),
             button("CmdGestioneMenù", 9, "Marrone"),    frame("Anagrafiche", 1, 3, 5, 5),
             button("CmdClienti", 5, "Viola"),           button("CmdFornitori", 10, "Viola"),
             button("CmdCollaboratori", 15, "Viola")};
    } else if (mode == "CASSA") {
        m = {button("CmdLavoraCassa", 38, "GrigioSfondo"), frame("Magazzino-Prodotti", 1, 3, 1, 1),
             button("CmdMagazzino", 1, "Blu"),             button("CmdCaricoOrdini", 6, "Blu"),
             button("CmdProdotti", 11, "Blu"),             button("CmdGestioneReparti", 16, "Blu"),
             frame("Vendite-Storico", 1, 3, 2, 2),         button("CmdVenditaCassa", 2, "Verde"),
             button("CmdStoricoScontrini", 7, "Verde"),    button("CmdFattureScontrino", 12, "Verde"),
             frame("Contabilità", 1, 2, 3, 3),             button("CmdPrimaNota", 8, "Grigio"),
             button("CmdBolle", 3, "Grigio"),              frame("Analisi-Servizi", 1, 2, 4, 4),
             button("CmdAnalisiCarico", 4, "Marrone"),     button("CmdChiusuraFiscale", 9, "Marrone"),
             frame("Anagrafiche", 1, 4, 5, 5),             button("CmdClienti", 5, "Viola"),
             button("CmdFornitori", 10, "Viola"),          button("CmdCollaboratori", 15, "Viola"),
             button("CmdAgenti", 20, "Viola")};
    } else if (mode == "ZORID_CASSA") {
        m = {button("CmdLavoraCassa", 38, "Grigio"),     button("CmdPortate", 1, "Blu"),
             button("CmdMagazzino", 6, "Blu"),           button("CmdCaricoOrdini", 11, "blu"),
             button("CmdProdotti", 16, "blu"),           button("CommandGeneri", 2, "Blu"),
             button("CmdVarianti", 7, "Blu"),            button("CmdGestioneReparti", 12, "Marrone"),
             button("CmdVenditaCassa", 3, "Verde"),      button("CmdCorrispettivi", 8, "Verde"),
             button("CmdVenditaZorid", 13, "Verde"),     button("CmdPrimaNota", 4, "Marrone"),
             button("CmdStoricoScontrini", 9, "Marrone"), button("CmdFattureScontrino", 14, "Marrone"),
             frame("Anagrafiche", 1, 4, 5, 5),           button("CmdClienti", 5, "Viola"),
             button("CmdFornitori", 10, "Viola"),        button("CmdCollaboratori", 15, "Viola"),
             button("CmdChiusuraFiscale", 20, "Viola")};
    } else if (mode == "MAGAZZINO" || mode == "BOOKING") {
        m = {button("CmdLavoraCassa", 39, "Grigio"),        button("CmdCassaCliente", 37, "Grigio"),
             frame("Prodotti-Magazzino", 1, 5, 1, 1),       button("CmdMagazzino", 1, "blu"),
             button("CmdCaricoOrdini", 6, "blu"),           button("CmdProdotti", 11, "blu"),
             button("CmdDistintaBase", 16, "Blu"),          button("CmdGestioneReparti", 21, "Blu"),
             frame("Gestione Ordini Cli/For", 1, 3, 2, 2),  button("CmdGestioneOrdini", 2, "Verde"),
             button("CmdStampaOrdini", 7, "Verde"),         button("CmdCaricaOrdCliente", 12, "Verde"),
             frame("Contabilità", 1, 3, 3, 3),              button("CmdPrimaNota", 3, "Viola"),
             button("CmdBolle", 8, "Viola"),                button("CmdFattureScontrino", 13, "Viola"),
             frame("Analisi Vendite", 1, 3, 4, 4),          button("CmdVenditaCassa", 4, "Rosso"),
             button("CmdAnalisiCarico", 9, "Rosso"),        button("CmdOfferta", 14, "Rosso"),
             frame("Analisi Vendite", 4, 4, 4, 4),          button("CmdElencoMatricole", 19, "Rosso"),
             frame("Gestione Anagrafiche", 1, 4, 5, 5),     button("CmdClienti", 5, "Marrone"),
             button("CmdFornitori", 10, "Marrone"),         button("CmdCollaboratori", 15, "Marrone"),
             button("CmdAgenti", 20, "Marrone"),            frame("Servizi", 5, 6, 5, 5),
             button("CmdChiusuraFiscale", 25, "Oro"),       button("CmdAcquisisciDoc", 30, "Oro")};
    }
    v.insert(v.end(), m.begin(), m.end());
    return v;
}

// Takes the first match; in ZORID position 9 gives CmdGestioneMenù. Without the frame test,
// position 0 would return a frame's caption, since frames leave their position at 0.
QString menuButtonAt(const QString& workingMode, int position) {
    for (const MenuEntry& e : menuEntries(workingMode))
        if (!e.frame && e.position == position) return e.name;
    return QString();
}

namespace {
// The index is the function number used in graphicMenuFunction's tables, so names must keep their
// places. A name added at the end needs the array size and the bound 43 in both functions below
// raised.
const char* const kFunctions[44] = {
    nullptr,
    "CmdNuovaPrenotazione", "CmdGestioneOrdini", "CmdPrimaNota", "CmdBolle", "CmdClienti",              // 1-5
    "CmdCheckIn", "CmdStampaOrdini", "CmdVenditaCassa", "CmdCorrispettivi", "CmdFornitori",             // 6-10
    "CmdProdotti", "CmdCaricaOrdCliente", "CmdMagazzino", "CmdAnalisiCarico", "CmdCollaboratori",       // 11-15
    "CmdDistintaBase", "CmdAddebitoGiornaliero", "CommandGeneri", "CmdCassaCliente", "CmdAgenti",       // 16-20
    "CmdPortate", "CmdVarianti", "CmdPortateVendute", "CmdVenditaZorid", "CmdGestioneMenù",             // 21-25
    "CmdGestioneReparti", "CmdStoricoScontrini", "CmdCaricoOrdini", "CmdBackUp", "CmdFattureScontrino", // 26-30
    "CmdSetCassa", "CmdAggiornamenti", "CmdChiusuraFiscale", "CmdInformazioni", "CmdHelp",              // 31-35
    "CmdLavoraCassa", "CmdOfferta", "CmdElencoMatricole", "CmdAcquisisciDoc", "CmdEsciProgramma",       // 36-40
    nullptr, "CmdLavoraZorid", "CmdPrenotazioni",                                                       // 41-43
};
}  // namespace

QString functionButton(int number) {
    if (number < 1 || number > 43 || !kFunctions[number]) return QString();
    return QString::fromUtf8(kFunctions[number]);
}

int buttonFunction(const QString& button) {
    // The null test matters beyond skipping 41: fromUtf8 of a null pointer gives an empty string,
    // so an empty button name would otherwise return 41.
    for (int n = 1; n <= 43; ++n)
        if (kFunctions[n] && button == QString::fromUtf8(kFunctions[n])) return n;
    return 0;
}

// Each mode picks a default file; the non-graphic menus of CASSA, MAGAZZINO and BOOKING also let
// the configured picture go before it. ZORID_CASSA without the graphic menu picks neither and
// gives an empty result, as does an unknown mode.
QString menuBackground(const QString& mode, const QString& tipoMenu, bool italian, bool bookingPart,
                       const QString& configured, const QString& programFolder) {
    const bool graphic = tipoMenu == QLatin1String("Grafico");
    QString file;
    bool useConfigured = false;
    if (mode == "ZORID") {
        file = graphic ? (italian ? "Ordalis_Main.jpg" : "Ordalis_Main_eng.jpg") : "SORVENA.jpg";
    } else if (mode == "CASSA") {
        if (graphic) file = italian ? "PuntoCassa_Main.jpg" : "PuntoCassa_eng_Main.jpg";
        else { useConfigured = true; file = "puntocassa.gif"; }
    } else if (mode == "ZORID_CASSA") {
        if (graphic) file = italian ? "ordalis_PuntoCassa_main.jpg" : "Ordalis_PuntoCassa_eng_main.jpg";
    } else if (mode == "MAGAZZINO") {
        if (graphic) file = italian ? (bookingPart ? "Lunessa_Main.jpg" : "Quorvin_Main.jpg") : "Quorvin_Main_eng.jpg";
        else { useConfigured = true; file = "Quorvin.jpg"; }
    } else if (mode == "BOOKING") {
        if (graphic) file = "Brivanto_Main_eng.jpg";
        else { useConfigured = true; file = "Quorvin.jpg"; }
    }
    // A configured picture whose file is missing falls through to the mode's default file.
    if (useConfigured && !configured.isEmpty() && platform::fileExists(configured)) return configured.trimmed();
    if (file.isEmpty()) return QString();
    return (programFolder + "\\Images\\Servizio\\" + file).trimmed();
}
