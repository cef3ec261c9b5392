// The till's two fixed key layouts and the sizing of its product keys.
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/stationstate.h"
#include "core/settings/interfacesettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QPushButton>
#include <algorithm>

namespace {

void setKeyFont(QWidget* w, int size, bool bold) {
    QFont f = w->font();
    if (size > 0) f.setPointSize(size);
    f.setBold(bold);
    w->setFont(f);
}

constexpr int kRowLimit = 9400;
// The department keys' region of the 800x600 layout (two columns of four keys from top 800), where
// the multimedia tabs stand when the sale needs them.
constexpr TwipsRect kTabs800{40, 780, 2880, 3640};
constexpr int kProductRegionLeft = 3000;
constexpr int kProductMargin = 40;

// The customer's card panel "Dati Cliente" and its lines (six are ever written) at a place of the
// layout beside the product keys, never over them.
void placeCardPanel(PrincipaleCassa& w, TwipsRect r) {
    setTwipsGeometry(w.FrClienteCard, r);
    for (int i = 0; i <= 7; ++i) setTwipsGeometry(w.LblFrameCliente[i], 120, 240 + i * 250, r.width - 240, 240);
}

}  // namespace

int productKeyHeight(bool layout1024, double altezza) {
    // The 800x600 rows are 200 twips lower: a key as high as its row, less the gap.
    return qRound(layout1024 ? altezza : altezza - 220);
}

std::vector<TwipsRect> productKeyGrid(bool layout1024, int numeroProdotti, double larghezza, double altezza) {
    const double cellHeight = layout1024 ? altezza : altezza - 200;
    const int firstTop = layout1024 ? 1200 : 900;
    // Keys a row holds beyond the first: the cells that fit before the row would pass the limit.
    int lastColumn = numeroProdotti;
    double x = 0;
    for (int k = 1; k <= numeroProdotti; ++k) {
        x += larghezza;
        if (x + larghezza > kRowLimit) {
            lastColumn = k - 1;
            break;
        }
    }
    std::vector<TwipsRect> keys;
    int column = 0;
    double xc = kProductMargin, yc = 0;
    for (int k = 0; k < numeroProdotti; ++k) {
        keys.push_back({qRound(kProductRegionLeft + xc), qRound(yc + firstTop), qRound(larghezza - 40),
                        qRound(cellHeight - 20)});
        xc += larghezza;
        if (column >= lastColumn) {
            column = 0;
            xc = kProductMargin;
            yc += cellHeight + 20;
        } else {
            ++column;
        }
    }
    return keys;
}

void PrincipaleCassa::SetPulsantiPrincipaleCassa() {
    step(QStringLiteral("SetPulsantiPrincipaleCassa ") + QString::number(cashDeskState().PassoTraccia), [&] {
        if (station().layout1024) SetPulsantiPrincipaleCassa1024();
        else SetPulsantiCassa800();
    });
}

void PrincipaleCassa::SetPulsantiCassa800() {
    const auto s = [this](const std::function<void()>& body) {
        step(QStringLiteral("SetPulsantiCassa800") + QString::number(cashDeskState().PassoTraccia), body);
    };
    s([&] {
        setClientTwips(this, 11980, kTillHeight800);
        setTwipsGeometry(FrameTastiera, 0, 0, 11980, kTillHeight800);
    });
    for (QWidget* w : {static_cast<QWidget*>(PictureVideo), static_cast<QWidget*>(imgProdotto2),
                       static_cast<QWidget*>(ImgProdotto), static_cast<QWidget*>(ShapePROD),
                       static_cast<QWidget*>(ShapeSEL), static_cast<QWidget*>(ShapeReparti),
                       static_cast<QWidget*>(ShapeSCORRI), static_cast<QWidget*>(ShapeTO), static_cast<QWidget*>(ShapeNUM)})
        s([&] { w->setVisible(false); });
    // The big total: its left from the operator keys' width as designed, before they are resized.
    s([&] {
        setKeyFont(LblTotaleGrande, 25, LblTotaleGrande->font().bold());
        setTwipsLeft(LblTotaleGrande, 4 * (twipsGeometry(TastoConto[2]).width + 40) + 60);
        // The top strip has no room for it beside the price key and "Tavoli": it runs along the
        // window's foot, under the receipt and the keys.
        setTwipsGeometry(LblTotaleGrande, twipsGeometry(LblTotaleGrande).left, 8250, 11880 - twipsGeometry(LblTotaleGrande).left, 700);
    });
    for (int i = 0; i <= 5; ++i)
        s([&] {
            const int w = 800, h = 330;
            if (i <= 2) setTwipsGeometry(TastoConto[i], 60 + i * (w + 40), 40, w, h);
            else setTwipsGeometry(TastoConto[i], 60 + (i - 3) * (w + 40), h + 80, w, h);
        });
    s([&] {
        // At 2400 the price key would lie over the last 140 twips of "Op.3" (1740 + 800): it
        // starts where that key ends, with the keys' gap, and ends above the product keys.
        const TwipsRect op3 = twipsGeometry(TastoConto[2]);
        setTwipsGeometry(CmdPrezzo, std::max(2400, op3.left + op3.width + 40), twipsGeometry(TastoConto[0]).top, 700, 700);
    });
    s([&] {
        setTwipsGeometry(CmdOrdalis, 4 * (twipsGeometry(TastoConto[2]).width + 40) + 60, 40, 700, 700);
        setKeyFont(CmdOrdalis, 8, false);
    });
    // No room for the pictures and the multimedia tabs beside the keys: they stay out of sight.
    for (QWidget* w : {static_cast<QWidget*>(PictureVideo), static_cast<QWidget*>(imgProdotto2),
                       static_cast<QWidget*>(ImgProdotto)})
        s([&] { setTwipsGeometry(w, 11980, 1120, 0, 0); });
    // The customer and room tabs have no room beside the keys: they stand over the department
    // keys, narrowed to their width, when the sale needs them (placeMultimediaTabs).
    s([&] {
        constexpr int w = kTabs800.width - 20, inner = w - 200;
        setTwipsGeometry(FrCliente, 0, 0, w, kTabs800.height - 360);
        setTwipsGeometry(SSTabCliente, 0, 0, w, kTabs800.height - 360);
        setTwipsGeometry(CmbClienti, 60, 60, inner, 400);
        setTwipsGeometry(CbRoomLabel, 760, 530, inner - 700, 480);
        setTwipsGeometry(CkConsumiCamera, 60, 1100, inner, 300);
        setTwipsGeometry(CkConsumoAcredito, 60, 1440, inner, 300);
        setTwipsGeometry(CmdPagamento, 60, 1820, inner, 560);
        setTwipsGeometry(TxtNoteScheda, 60, 2440, inner, 400);
        setTwipsGeometry(LstOccupanti, 60, 260, inner, 2500);
        for (ListView* l : {LstConsumiDaPagare, LstConsumiPagati}) setTwipsGeometry(l, 60, 60, inner, 2700);
        SSTabMultimediale->setTabVisible(2, false);  // no video on this screen
        SSTabMultimediale->setAutoFillBackground(true);  // the keys under it do not show through its bar
        // The four page tabs in the narrower width: closer captions, a size smaller, no scroll arrows.
        QTabBar* bar = SSTabCliente->tabBar();
        QFont small = bar->font();
        small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
        bar->setFont(small);
        bar->setUsesScrollButtons(false);
        bar->setExpanding(true);
        bar->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 7px 3px; min-width: 0px; }"));
    });
    s([&] { placeMultimediaTabs(); });
    // The customer's card panel under those tabs, in the lower half of the department keys.
    s([&] { placeCardPanel(*this, {kTabs800.left, kTabs800.top + kTabs800.height - 1900, kTabs800.width, 1900}); });
    // The region captions have no row of their own above the keys here.
    s([&] {
        LblReparti->setVisible(false);
        LblProdotti->setVisible(false);
    });
    s([&] {
        // 270 wide, not 250: a page key 17 pixels wide is narrower than a finger.
        setTwipsGeometry(CmdSelPagRep[0], 100, 4450, 270, 500);
        setTwipsGeometry(CmdSelPagRep[1], 100 + 4 * (250 + 70), 4450, 270, 500);
        // The warehouse list in the free end of the top strip, where a warehouse's whole name reads.
        setTwipsGeometry(CbMagazzino, 5300, 40 + (700 - twipsGeometry(CbMagazzino).height) / 2, 3500,
                         twipsGeometry(CbMagazzino).height);
    });
    for (const auto& [index, left] : {std::pair{5, 3050}, std::pair{6, 10430}})
        s([&] {
            setTwipsGeometry(Command8[index], left, 4590, 1215, 410);
            setKeyFont(Command8[index], 8, false);
        });
    s([&] {
        setTwipsTop(LblRepPag, 4650);
        // The page line ends before the total keys.
        setTwipsGeometry(LblRepPag1, twipsGeometry(LblRepPag1).left, 4650 + twipsGeometry(LblRepPag).height,
                         6400 - twipsGeometry(LblRepPag1).left, twipsGeometry(LblRepPag1).height);
        // It reaches into the receipt frame's top edge: drawn over the frame, not under it.
        LblRepPag1->raise();
        setTwipsTop(CmbQuadro, 4650);
    });
    s([&] {
        Functions->setVisible(false);
        cmdCanc->setVisible(false);
    });
    s([&] {
        setTwipsGeometry(frScontrino1, 30, 5010, 6350, 3200);
        setTwipsGeometry(Scontrino, 120, 280, 6200, 2400);
    });
    // The narrower list keeps the line amount (and the closing total's figure) in view: the
    // description gives up what the columns up to the amount need beyond the list's width.
    s([&] {
        constexpr int kAmountColumn = 5, kScrollBar = 300, kShortestDescription = 1200;
        ListModel& r = Scontrino->model();
        if (r.columnCount() < kAmountColumn) return;
        int needed = 0;
        for (int c = 1; c <= kAmountColumn; ++c)
            if (r.column(c).visible()) needed += r.column(c).Width;
        const int excess = needed - (6200 - kScrollBar);
        ListColumn& description = r.column(2);
        if (excess > 0) description.Width = std::max(kShortestDescription, description.Width - excess);
        r.changed();
    });
    struct Row { QPushButton* key; int row, left, width, font; };
    for (const Row& r : {Row{CE, 0, 6460, 1880, 9}, Row{CmdPerResto, 1, 6460, 1880, 9}, Row{Meno, 2, 6460, 940, 9},
                         Row{CmdReso, 2, 7460, 890, 9}, Row{CmdFormePagamento, 3, 6460, 1890, 9},
                         Row{CmdTot_Cassa, 4, 6460, 1880, 11}})
        s([&] {
            setTwipsGeometry(r.key, r.left, 4990 + r.row * 640, r.width, 580);
            setKeyFont(r.key, r.font, false);
        });
    for (int i = 0; i <= 10; ++i)
        s([&] {
            setTwipsGeometry(Numerica[i], 8400 + (i % 3) * 870, 5000 + (i / 3) * 810, 830, 770);
            setKeyFont(Numerica[i], 16, Numerica[i]->font().bold());
        });
    s([&] {  // "," over the cell "00" took
        setTwipsGeometry(Numerica[11], 8400 + 870, 5000 + 3 * 810, 830, 770);
        setKeyFont(Numerica[11], 16, Numerica[11]->font().bold());
        Numerica[11]->raise();
    });
    s([&] {
        setTwipsGeometry(Invio, 8400 + 3 * 870, 5000 + 810, 830, 770);
        setKeyFont(Invio, 12, false);
    });
    s([&] {
        setTwipsGeometry(cmdSegnoPer, 8400 + 2 * 870, 5000 + 3 * 810, 830, 770);
        setKeyFont(cmdSegnoPer, 10, false);
    });
    // Under the receipt, left of the big total, the help list; the keyboard switch and the manual
    // after "Tavoli" in the top strip.
    s([&] {
        setTwipsGeometry(CmdHelpList, 60, 8280, 3040, 540);
        setKeyFont(CmdHelpList, 8, false);
        CmdHelpList->raise();
        setTwipsGeometry(ImgKeyVirtual, 4200, 40, 480, 480);
        setTwipsGeometry(ImgHelp, 4740, 40, 480, 480);
    });
    s([&] {
        setTwipsGeometry(CmdEsci800, 11040, 7370, 830, 820);
        setKeyFont(CmdEsci800, 10, false);
        CmdEsci800->setVisible(true);
    });
    // Top-right keys: Left = 7000 + k x (width of "Cerca" + 40).
    const auto topKey = [&](QPushButton* key, int width, int k) {
        s([&] {
            setTwipsWidth(key, width);
            setTwipsGeometry(key, 7000 + k * (twipsGeometry(CmdCerca).width + 40), 40, width, 700);
            setKeyFont(key, 8, false);
        });
    };
    topKey(CmdCerca, 900, 2);
    s([&] { CmdRiStampaScontrino->setVisible(false); });
    topKey(cmdBarCodeManual, 900, 3);
    s([&] { cmdBarCodeManual->setText(QStringLiteral("Codice")); });
    topKey(cmdApriCassetto, 900, 4);
    s([&] { CmdTurno->setVisible(false); });
    topKey(cmdMinimizza, 700, 5);
    s([&] { cmdMinimizza->setVisible(false); });
    for (QWidget* w : {static_cast<QWidget*>(LblTot), static_cast<QWidget*>(lblIndicazioni[4]),
                       static_cast<QWidget*>(lblIndicazioni[0]), static_cast<QWidget*>(lblValoreSconto),
                       static_cast<QWidget*>(LblTotCli), static_cast<QWidget*>(LblDidascaliaPezzi)})
        s([&] { w->setVisible(false); });
    s([&] {
        setTwipsGeometry(LblTotQta, 120, 2700, twipsGeometry(LblTotQta).width, 350);
        lblIndicazioni[2]->setText(QStringLiteral("Totale:"));
        setTwipsTop(lblIndicazioni[2], 2700);
        setTwipsLeft(lblIndicazioni[2], 3200);
        setTwipsGeometry(lblTotalePagare, 5000, 2700, 1200, 350);
        setTwipsGeometry(LblResto, 1500, 2700, 1200, 350);
    });
    s([&] { setTwipsGeometry(FrameCercaProdotti, 3240, 360, 11415, 9375); });
}

void PrincipaleCassa::SetPulsantiPrincipaleCassa1024() {
    const auto s = [this](const std::function<void()>& body) {
        step(QStringLiteral("SetPulsantiPrincipaleCassa1024 ") + QString::number(cashDeskState().PassoTraccia), body);
    };
    s([&] {
        setClientTwips(this, kTillWidth1024, kTillHeight1024);
        setTwipsGeometry(FrameTastiera, 0, 0, kTillWidth1024, kTillHeight1024);
    });
    s([&] {
        setTwipsGeometry(CmdHelpList, 60, 11040, 4200, 450);
        CmdHelpList->raise();
    });
    // The customer's card panel in the product picture's place, above the customer tabs.
    s([&] { placeCardPanel(*this, {11800, 1120, 3540, 1800}); });
    struct Outline { ShapeControl* shape; TwipsRect r; };
    for (const Outline& o : {Outline{ShapeReparti, {30, 1120, 2910, 4380}}, Outline{ShapeSEL, {30, 5500, 2910, 600}},
                             Outline{ShapePROD, {2940, 1120, 8810, 4380}}, Outline{ShapeSCORRI, {2940, 5500, 8810, 600}},
                             Outline{ShapeTO, {8840, 6100, 2890, 4890}}, Outline{ShapeNUM, {11730, 6100, 3550, 4890}}})
        s([&] {
            o.shape->BorderColor = 16777215;
            setTwipsGeometry(o.shape, o.r);
            o.shape->update();
        });
    s([&] {
        setTwipsGeometry(frScontrino1, 30, 6200, 8720, 4800);
        setTwipsGeometry(Scontrino, 120, 280, 8500, 3135);
    });
    s([&] {
        setTwipsTop(LblRepPag, 5600);
        setTwipsTop(LblRepPag1, 5600 + twipsGeometry(LblRepPag).height);
    });
    for (int i = 0; i <= 5; ++i)
        s([&] {
            const int w = 670, h = 450;
            setTwipsGeometry(TastoConto[i], 60 + (i % 3) * (w + 40), i <= 2 ? 40 : h + 80, w, h);
        });
    s([&] {
        setTwipsTop(CmdPrezzo, 40);
        setTwipsLeft(CmdPrezzo, 2400);
    });
    s([&] {
        setTwipsGeometry(CmdSelPagRep[0], 70, 5570, 275, 500);
        setTwipsGeometry(CmdSelPagRep[1], 2560, 5570, 275, 500);
    });
    s([&] {  // the warehouse list between the department page keys
        const TwipsRect prev = twipsGeometry(CmdSelPagRep[0]);
        const TwipsRect next = twipsGeometry(CmdSelPagRep[1]);
        setTwipsGeometry(CbMagazzino, prev.left + prev.width + 60, prev.top + prev.height / 3,
                         next.left - prev.left - 280 - 70, twipsGeometry(CbMagazzino).height);
    });
    for (const auto& [index, left] : {std::pair{5, 3050}, std::pair{6, 10430}})
        s([&] { setTwipsGeometry(Command8[index], left, 5570, 1215, 500); });
    struct Row { QPushButton* key; int row, left, width; };
    for (const Row& r : {Row{CE, 0, 8960, 2640}, Row{CmdPerResto, 1, 8960, 2640}, Row{Meno, 2, 8960, 1280},
                         Row{CmdReso, 2, 10360, 1230}, Row{CmdFormePagamento, 3, 8960, 2640},
                         Row{CmdTot_Cassa, 4, 8960, 2640}})
        s([&] { setTwipsGeometry(r.key, r.left, 6220 + r.row * 960, r.width, 840); });
    s([&] { setKeyFont(CmdTot_Cassa, 0, false); });
    for (int i = 0; i <= 9; ++i)
        s([&] { setTwipsGeometry(Numerica[i], 11845 + (i % 3) * 1140, 6215 + (i / 3) * 960, 1025, 845); });
    s([&] { setTwipsGeometry(Numerica[11], 11845 + 1140, 6215 + 3 * 960, 1025, 845); });
    s([&] { setTwipsGeometry(Invio, 12987, 10055, 1025, 845); });
    s([&] { setTwipsGeometry(cmdSegnoPer, 11845 + 2 * 1140, 6215 + 3 * 960, 1025, 845); });
    s([&] { cmdCanc->setVisible(false); });
    int left = 9300;
    for (QPushButton* key : {CmdOrdalis, CmdCerca, cmdBarCodeManual, cmdApriCassetto, cmdMinimizza}) {
        s([&] { setTwipsGeometry(key, left, 40, 1100, 1020); });
        left += 1100 + 40;
    }
    s([&] {
        // Between the second row of operator keys (530 + 450) and the keys under them (1200):
        // at 935 the captions would lie under the operator keys' last 45 twips.
        setTwipsGeometry(LblReparti, 120, 985, twipsGeometry(LblReparti).width, 210);
        setTwipsGeometry(LblProdotti, 3120, 985, twipsGeometry(LblProdotti).width, 210);
    });
}

void PrincipaleCassa::CalcolaDimPulsanti() {
    const CashDeskSettings& cs = cashDeskSettings();
    std::vector<TwipsRect> keys;
    step(QStringLiteral("CalcolaDimPulsanti"), [&] {
        keys = productKeyGrid(station().layout1024, cs.NumeroProdotti, cs.LarghezzaTastoProdotto, cs.AltezzaTastoProdotto);
    });
    for (size_t k = 0; k < keys.size(); ++k)
        step(QStringLiteral("CalcolaDimPulsanti"), [&] {
            QPushButton* key = CmdProdotto[static_cast<int>(k)];
            setTwipsGeometry(key, keys[k]);
            key->setEnabled(true);
            key->setVisible(true);
            drawKey(key, 60 + static_cast<int>(k), QStringLiteral("VerdeSfondo"), 1, 0);
        });
}

void PrincipaleCassa::placeMultimediaTabs() {
    if (station().layout1024) return;
    const bool customerPage = SSTabMultimediale->currentIndex() == 1;
    // Folded, the bar alone, over the top of the first row of department keys: a touch on the
    // customer tab opens the page again, whether or not the sale names someone yet.
    // The card panel has no place of its own on this screen: it folds with the page, which would
    // leave it over the lower department keys, and comes back with it, behind it.
    FrClienteCard->setVisible(cardPanelShown_ && customerPage);
    const int bar = pixelsToTwips(SSTabMultimediale->tabBar()->sizeHint().height());
    setTwipsGeometry(SSTabMultimediale, kTabs800.left, kTabs800.top, kTabs800.width, customerPage ? kTabs800.height : bar);
    SSTabMultimediale->setVisible(true);
    SSTabMultimediale->raise();
}
