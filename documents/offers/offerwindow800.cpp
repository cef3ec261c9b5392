// FrmOfferte on a station of the 800x600 layout: the same controls placed for the smaller screen at
// their touch sizes. Left: the tabs, the products' tab with the category keys in two rows of three
// between "Indietro" and "Avanti" over the product list (the quantity frame lies over the tabs).
// Right: the header, the totals and the command keys in two rows. Bottom: the working list, with
// the "Richiami" panel over it (its functions beside its close key).
#include "core/forms/twips.h"
#include "core/lists/registerframe.h"
#include "documents/offers/offerwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace offers800 {

// Geometry in pixels of the 800x600 screen.
constexpr auto place = static_cast<void (*)(QWidget*, int, int, int, int)>(setPixelGeometry);

constexpr int kBox = 28;      // text boxes, combos, date pickers
constexpr int kCaption = 20;  // captions beside a box

// The tabs, and the quantity frame over them.
constexpr QRect kTabs(2, 2, 480, 390);
// The working list under the tabs and the right column.
constexpr QRect kLines(2, 416, 796, 182);

// The quick-search panel in the width of a tab: the column, the text, "Cerca" and "Stampa" (in the
// place of "Tutti", which these lists do not show).
void placeSearch(QuickSearchPanel& s, int top) {
    place(s.FrRicercaVeloce, 6, top, 424, 60);
    place(s.CmbCampiRicerca, 6, 20, 136, 32);
    place(s.TextCerca, 146, 20, 136, 32);
    place(s.CmdCercaLista, 286, 18, 64, 36);
    place(s.CmdStampaLista, 354, 18, 64, 36);
    place(s.CmdSelTutti, 354, 18, 64, 36);
}

}  // namespace offers800

void FrmOfferte::layOut800x600() {
    using namespace offers800;
    setClientTwips(this, pixelsToTwips(800), pixelsToTwips(600));
    const auto label = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };

    // ---- The tabs ----
    place(SSTab1, kTabs.x(), kTabs.y(), kTabs.width(), kTabs.height());
    // The products of a category.
    place(Frame1, 2, 2, 470, 352);
    place(label("LblProdottiMagazzino"), 6, 22, 80, kCaption);
    place(CbMagazzino, 88, 18, 214, kBox);
    place(CkPrezzoLordo, 310, 18, 150, kBox);
    placeSearch(*search[0], 50);
    // "Indietro" and "Avanti" on either side of the two rows of category keys.
    constexpr int keysTop = 114, keyHeight = 44, keyWidth = 104;  // the category keys
    place(cmdIndietro, 6, keysTop, 62, 2 * keyHeight + 4);
    for (int i = 0; i < 6; ++i)
        place(cmdGenere[size_t(i)], 72 + (i % 3) * (keyWidth + 4), keysTop + (i / 3) * (keyHeight + 4), keyWidth, keyHeight);
    place(cmdAvanti, 396, keysTop, 68, 2 * keyHeight + 4);
    place(ListProdotti, 6, keysTop + 2 * keyHeight + 10, 458, 352 - 4 - (keysTop + 2 * keyHeight + 10));
    // The saved quotations.
    place(Frame2, 2, 2, 470, 352);
    placeSearch(*search[1], 18);
    place(ListOfferteSalvate, 6, 82, 458, 266);

    // ---- The header, the totals and the command keys ----
    place(FrNuovaOfferta, 486, 2, 312, 132);
    place(label("LblCliente"), 6, 18, 300, kCaption);
    place(CmbClienti, 6, 40, 250, kBox);
    place(CmdClienti, 260, 38, 46, 32);
    place(label("LblData"), 6, 76, 90, kCaption);
    place(MaskDataOfferta, 98, 72, 130, kBox);
    place(label("LblOggetto"), 6, 106, 90, kCaption);
    place(TxtOggetto, 98, 102, 208, kBox);

    place(FrTotali, 486, 136, 312, 176);
    const QList<QLabel*> figureCaptions = FrTotali->findChildren<QLabel*>(QStringLiteral("Label8"));
    QLabel* figures[] = {LblImponibile, LblIva, LblTotOrdine};
    for (int k = 0; k < 3; ++k) {
        if (k < figureCaptions.size()) place(figureCaptions[k], 6, 21 + k * 28, 110, kCaption);
        place(figures[k], 118, 18 + k * 28, 188, 26);
    }
    QLabel* lines[] = {lblSconto, LblTotalePz, LblTotaleKg, LblTotaleLt};
    for (int k = 0; k < 4; ++k) place(lines[k], 6, 102 + k * 18, 300, 18);

    // The command keys in the size the skin draws them on this screen (the keys of the reduced menu).
    constexpr int keyLeft[] = {486, 565, 644, 723}, commandWidth = 73, commandHeight = 33;
    QPushButton* commands[] = {CmdStampa, CmdSalvaOfferta, CmdElimina, CmdPulisciLista, CmdTabelle, CmdEsci, CmdNuovaOfferta, ImgHelp};
    for (int k = 0; k < 8; ++k) place(commands[k], keyLeft[k % 4], k < 4 ? 318 : 356, commandWidth, commandHeight);

    // ---- The working list, and "Richiami" over it ----
    place(label("LblProdottiOrdine"), 6, 396, 600, 18);
    place(ListaOfferta, kLines.x(), kLines.y(), kLines.width(), kLines.height());
    // The panel's list as tall as the panel, its functions whole, and "Chiudi" beside it.
    place(frame->FrTabelle, kLines.x(), kLines.y(), 620, kLines.height());
    place(frame->ListaTabelle, 6, 22, 480, kLines.height() - 28);
    place(frame->CmdChiudiTabelle, 494, kLines.height() - 56, 120, 48);

    // ---- The quantity frame, over the tabs ----
    place(FrProdotto, kTabs.x(), kTabs.y(), kTabs.width(), kTabs.height());
    place(LblDescrizione, 8, 20, 464, 22);
    // Its rows: Quantità, Sconto, Imponibile, Iva, Lordo (with the line's total), Note.
    const int rowTop[] = {48, 82, 116, 150, 184, 218, 184};
    for (int k = 0; k < 6; ++k) place(lblFrProd[size_t(k)], 6, rowTop[k], 100, kBox);
    place(lblFrProd[6], 236, rowTop[6], 92, kBox);
    place(TxtQta, 110, rowTop[0], 120, kBox);
    place(TxtSconto, 110, rowTop[1], 120, kBox);
    place(OptSconto[0], 238, rowTop[1], 50, kBox);
    place(OptSconto[1], 292, rowTop[1], 50, kBox);
    place(TxtImponibile, 110, rowTop[2], 120, kBox);
    place(TxtIva, 110, rowTop[3], 120, kBox);
    place(TxtIvaPerc, 238, rowTop[3], 60, kBox);
    place(TxtTotale, 110, rowTop[4], 120, kBox);
    place(TxtTotaleFinale, 332, rowTop[4], 140, kBox);
    place(TxtNoteProdotto, 110, rowTop[5], 362, kBox);
    place(LblClienteAgente, 8, 254, 464, 22);
    place(CmdEliMovimento, 110, 330, 116, 44);
    place(cmdAnnulla, 232, 330, 116, 44);
    place(CmdConfermaQta, 354, 330, 116, 44);

    place(CaricamentoInCorso, 260, 240, 280, 100);
    place(label("LblAttendere"), 12, 24, 256, 22);
    place(label("LblCaricamento"), 12, 56, 256, 22);
    centerWindow(this);
}
