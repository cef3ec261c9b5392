#include "mainwindow/menulayout.h"
#include "sitefixture.h"

#include <QRect>
#include <gtest/gtest.h>

namespace {
struct Rect {
    int top, left, width, height;
};
Rect at(const MenuPositions& p, int k) { return {p[k].Top, p[k].Left, p[k].Width, p[k].Height}; }
}  // namespace

TEST(MenuLayout, PositionsByMenuType) {
    struct Case {
        int position;
        Rect extended, reduced;
    };
    const Case cases[] = {
        {1, {1800, 360, 2500, 700}, {700, 50, 1300, 600}},
        {7, {2900, 3380, 2500, 700}, {1380, 1450, 1300, 600}},
        {30, {7300, 12440, 2500, 700}, {4100, 5650, 1300, 600}},
        {31, {7800, 360, 2500, 700}, {4500, 50, 1300, 600}},
        {36, {8900, 6400, 2500, 700}, {5180, 2850, 1300, 600}},
        {37, {800, 2260, 3300, 600}, {0, 0, 0, 0}},
        {38, {800, 5800, 3300, 600}, {4500, 5650, 1300, 600}},
        {39, {800, 9580, 3300, 600}, {0, 0, 0, 0}},
        {40, {8900, 12440, 2500, 700}, {5180, 5650, 1300, 600}},
    };
    for (const QString& type : {QString("Esteso"), QString("Ridotto"), QString("esteso"), QString("Grafico")}) {
        MenuLayout v;
        MenuPositions p{};
        applyMenuLayout(v, p, type);
        for (const Case& c : cases) {
            const Rect want = type == "Esteso" ? c.extended : c.reduced;
            const Rect got = at(p, c.position);
            EXPECT_EQ(std::tie(got.top, got.left, got.width, got.height), std::tie(want.top, want.left, want.width, want.height))
                << type.toStdString() << " position " << c.position;
        }
        EXPECT_EQ(p[0].Width, 0);
        EXPECT_EQ(p[41].Width, 0);
    }
}

TEST(MenuLayout, ReducedCallKeepsWhatOnlyTheExtendedSets) {
    MenuLayout v;
    MenuPositions p{};
    applyMenuLayout(v, p, "Esteso");
    applyMenuLayout(v, p, "Ridotto");
    EXPECT_EQ(p[37].Top, 800);
    EXPECT_EQ(p[39].Left, 9580);
    EXPECT_EQ(v.RigaMenu[7], 7800);
    EXPECT_EQ(v.ColonnaMenu[5], 12440);
    EXPECT_EQ(v.RigaMenu[3], 4500);
    EXPECT_EQ(v.LarghezzaTasto, 1300);
}

// The reduced layout over a whole 800x600 screen (12000 x 9000 twips, keys from 640 down), with and
// without the tree's column at the right: every key of each mode on the screen, none over another
// or in the free column, no smaller than before, and in the order the layout gave them.
TEST(MenuLayout, SpreadOverTheScreenKeepsOrderAndTheFreeColumn) {
    for (const char* mode : {"ZORID", "CASSA", "ZORID_CASSA", "MAGAZZINO", "BOOKING"})
        for (const int reserved : {0, 3690}) {
            SCOPED_TRACE(std::string(mode) + " reserving " + std::to_string(reserved));
            MenuLayout v;
            MenuPositions before{};
            applyMenuLayout(v, before, "Ridotto");
            // the two places of the fourth column the main window gives positions 37 and 39
            before[37] = {0, v.RigaMenu[3], v.ColonnaMenu[1] + 3 * 1400, 1300, 600};
            before[39] = {0, v.RigaMenu[3] + 680, v.ColonnaMenu[1] + 3 * 1400, 1300, 600};
            std::vector<int> drawn;
            for (const MenuEntry& e : menuEntries(mode))
                if (!e.frame) drawn.push_back(e.position);
            MenuPositions after = before;
            spreadMenuOverScreen(after, drawn, 640, 12000, 9000, reserved);
            int right = 0;
            for (size_t i = 0; i < drawn.size(); ++i) {
                const PosizioneTasto& a = after[drawn[i]];
                const QRect key(a.Left, a.Top, a.Width, a.Height);
                EXPECT_TRUE(QRect(0, 640, 12000 - reserved, 9000 - 640).contains(key)) << drawn[i];
                EXPECT_GE(a.Width, 1300);
                EXPECT_GE(a.Height, 600);
                right = std::max(right, key.right());
                for (size_t j = 0; j < i; ++j) {
                    const PosizioneTasto& b = after[drawn[j]];
                    EXPECT_FALSE(key.intersects(QRect(b.Left, b.Top, b.Width, b.Height))) << drawn[i] << " over " << drawn[j];
                    const PosizioneTasto &pa = before[drawn[i]], &pb = before[drawn[j]];
                    EXPECT_EQ(pa.Left < pb.Left, a.Left < b.Left) << drawn[i] << ", " << drawn[j];
                    EXPECT_EQ(pa.Top < pb.Top, a.Top < b.Top) << drawn[i] << ", " << drawn[j];
                }
            }
            EXPECT_GT(right, 12000 - reserved - 600) << "the keys reach across the screen";
        }
}

TEST(MenuHotSpots, ShownByWorkingModeAndResetBetweenDrawings) {
    struct Case {
        QString mode;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"CASSA", {0, 1, 3, 4, 6, 10, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 28, 29, 30}},
        {"zorid", {0, 1, 3, 6, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 28, 29, 30}},
        {"", {10}},
        {"BAR", {10}},
    };
    for (const Case& c : cases) {
        const ZoneTable z = buildZoneMenu(c.mode);
        std::vector<int> shown;
        for (int i = 0; i < kHotSpotRows; ++i)
            if (z[i][0]) shown.push_back(i);
        EXPECT_EQ(shown, c.shown) << c.mode.toStdString();
    }
    // A second drawing starts from a clean table: nothing of BOOKING stays shown in CASSA.
    EXPECT_EQ(buildZoneMenu("BOOKING")[43][0], 1);
    const ZoneTable z = buildZoneMenu("CASSA");
    EXPECT_EQ(z[43][0], 0);
    EXPECT_EQ(z[43][1], 6430);
    EXPECT_EQ((std::array<int, 4>{z[11][1], z[11][2], z[11][3], z[11][4]}), (std::array<int, 4>{360, 240, 615, 2895}));
    EXPECT_EQ((std::array<int, 4>{z[10][1], z[10][2], z[10][3], z[10][4]}), (std::array<int, 4>{9040, 12110, 615, 2055}));
    EXPECT_EQ((std::array<int, 2>{z[50][3], z[50][4]}), (std::array<int, 2>{615, 2055}));
    for (int hidden : {32, 33, 34, 35}) EXPECT_EQ(buildZoneMenu("BOOKING")[hidden][0], 0);
}

TEST(MenuDispatchTables, GraphicPositionsToFunctions) {
    struct Case {
        QString mode;
        int position, function;
    };
    const Case cases[] = {
        {"ZORID", 0, 21},   {"zorid", 11, 0},   {"ZORID", 24, 15},     {"CASSA", 20, 13},   {"CASSA", 11, 8},
        {"BOOKING", 12, 43}, {"BOOKING", 11, 42}, {"BOOKING", 43, 25}, {"MAGAZZINO", 21, 38}, {"ZORID_CASSA", 16, 9},
        {"", 10, 40},        {"BAR", 6, 31},      {"ZORID", 27, 39},   {"CASSA", 2, 0},      {"BOOKING", 33, 0},
        {"ZORID", 60, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graphicMenuFunction(c.mode, c.position), c.function) << c.mode.toStdString() << " " << c.position;
}

TEST(MenuDispatchTables, ButtonsAtPositionsAndTheirFunctions) {
    struct Case {
        QString mode;
        int position;
        QString button;
        int function;
    };
    const Case cases[] = {
        {"MAGAZZINO", 1, "CmdMagazzino", 13},   {"MAGAZZINO", 40, "CmdEsciProgramma", 40},
        {"ZORID", 38, "CmdLavoraZorid", 42},    {"CASSA", 38, "CmdLavoraCassa", 36},
        {"ZORID_CASSA", 8, "CmdCorrispettivi", 9}, {"BOOKING", 37, "CmdCassaCliente", 19},
        {"ZORID", 9, QString::fromUtf8("CmdGestioneMenù"), 25}, {"CASSA", 30, "", 0},
        {"BAR", 31, "CmdSetCassa", 31},          {"BAR", 1, "", 0},
        {"ZORID", 17, "", 0},  // the pantry has no key: no command opens it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menuButtonAt(c.mode, c.position), c.button) << c.mode.toStdString() << " " << c.position;
        EXPECT_EQ(buttonFunction(c.button), c.function) << c.button.toStdString();
    }
    EXPECT_EQ(functionButton(41), "");
    EXPECT_EQ(functionButton(44), "");
    EXPECT_EQ(functionButton(0), "");
    EXPECT_EQ(functionButton(1), "CmdNuovaPrenotazione");
}

TEST(MenuDrawingTables, FramesOnlyWhereListed) {
    int frames = 0;
    for (const MenuEntry& e : menuEntries("MAGAZZINO")) frames += e.frame;
    EXPECT_EQ(frames, 8);  // with "Impostazioni Programma"
    const auto entries = menuEntries("ZORID_CASSA");
    QStringList captions;
    for (const MenuEntry& e : entries)
        if (e.frame) captions << e.name;
    EXPECT_EQ(captions, QStringList({"Impostazioni Programma", "Anagrafiche"}));
    EXPECT_EQ(menuEntries("OTHER").size(), 6u);
    const auto zorid = menuEntries("ZORID");
    EXPECT_EQ(zorid.size(), 6u + 21u);
    for (const MenuEntry& e : zorid)
        if (e.frame && e.name == "Gestione Magazzino") EXPECT_EQ(QRect(e.c1, e.r1, e.c2 - e.c1 + 1, e.r2 - e.r1 + 1), QRect(2, 1, 1, 3));
}

TEST(MenuDrawingTables, BackgroundPicture) {
    SiteFixture site;
    const QString images = site.programFolder() + "\\Images\\Servizio\\";
    site.writeFile("Sfondo.jpg", "x");
    const QString configured = site.programFolder() + "\\Sfondo.jpg";
    const QString missing = site.programFolder() + "\\Nessuno.jpg";
    struct Case {
        QString mode, type;
        bool italian, booking;
        QString configured, file;  // file: under Images\Servizio, "=" the configured one
    };
    const Case cases[] = {
        {"ZORID", "Grafico", true, true, "", "Ordalis_Main.jpg"},
        {"ZORID", "Grafico", false, true, "", "Ordalis_Main_eng.jpg"},
        {"ZORID", "Esteso", true, true, configured, "SORVENA.jpg"},
        {"CASSA", "Ridotto", true, true, configured, "="},
        {"CASSA", "Ridotto", true, true, missing, "puntocassa.gif"},
        {"MAGAZZINO", "Grafico", true, false, "", "Quorvin_Main.jpg"},
        {"MAGAZZINO", "Grafico", true, true, "", "Lunessa_Main.jpg"},
        {"MAGAZZINO", "grafico", true, true, missing, "Quorvin.jpg"},
        {"BOOKING", "Grafico", true, true, "", "Brivanto_Main_eng.jpg"},
        {"ZORID_CASSA", "Esteso", true, true, configured, ""},
        {"OTHER", "Grafico", true, true, configured, ""},
    };
    for (const Case& c : cases) {
        const QString want = c.file == "=" ? configured : c.file.isEmpty() ? QString() : images + c.file;
        EXPECT_EQ(menuBackground(c.mode, c.type, c.italian, c.booking, c.configured, site.programFolder()), want)
            << c.mode.toStdString() << " " << c.type.toStdString();
    }
}
