// frmPrimaNota on a station of the 800x600 layout: the same controls placed for the smaller screen
// at their touch sizes (the window is not the larger one shrunk). On top the search section with
// the counterpart tabs at its right; under it the quick search and the list; then the totals and
// the cash fund, and the command keys at the bottom. While the entry panel is shown it takes the
// lower part of the list's room, the list keeping its upper rows.
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "core/forms/skinelements.h"
#include "core/lists/listsearch.h"
#include "documents/cashbook/frmprimanota.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>

namespace {

constexpr int kBox = 28;      // text boxes, combos and date pickers
constexpr int kCaption = 20;  // captions beside them

// The window's parts, in pixels.
constexpr QRect kSearch(2, 2, 796, 88);
constexpr QRect kQuickSearch(2, 92, 400, 46);
constexpr int kListTop = 140;
constexpr QRect kEntryPanel(2, 276, 796, 220);
constexpr QRect kTotals(2, 500, 520, 50);
constexpr QRect kFund(526, 500, 272, 50);
constexpr int kKeysTop = 554, kKeyHeight = 44;

// The caption the window was built with (the layout runs before the load translates it).
QLabel* captionOf(QWidget* parent, const char* italian) {
    for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->text() == QString::fromUtf8(italian)) return l;
    return nullptr;
}

void place(QWidget* w, int left, int top, int width, int height) {
    if (w) setPixelGeometry(w, QRect(left, top, width, height));
}
// A caption beside the boxes of the row whose boxes start at `top`.
void captionAt(QWidget* parent, const char* italian, int left, int top, int width) {
    place(captionOf(parent, italian), left, top + 4, width, kCaption);
}
void boxAt(QWidget* w, int left, int top, int width) { place(w, left, top, width, kBox); }

// The four counterpart pages: each list, and its register key where the page has one.
void placeCounterparts(QTabWidget* tabs, const QRect& r, std::array<QComboBox*, 4> lists, std::array<QPushButton*, 4> keys,
                       int keyWidth) {
    setPixelGeometry(tabs, r);
    const int listWidth = r.width() - 16 - (keys[0] ? keyWidth + 4 : 0);
    for (size_t i = 0; i < 4; ++i) {
        boxAt(lists[i], 6, 4, listWidth);
        if (keys[i]) boxAt(keys[i], 10 + listWidth, 4, keyWidth);
    }
}

}  // namespace

void frmPrimaNota::layOut800x600() {
    setClientTwips(this, pixelsToTwips(800), pixelsToTwips(600));

    // ---- Search section: dates, paid and the search key; kind and causal; the counterparts ----
    setPixelGeometry(FrmRicerca, kSearch);
    QWidget* r = FrmRicerca;
    captionAt(r, "Dal", 6, 18, 30);
    boxAt(MaskDal, 38, 18, 116);
    captionAt(r, "Al", 160, 18, 22);
    boxAt(MaskAl, 184, 18, 116);
    boxAt(CkPagato, 308, 18, 90);
    place(CmdCerca, 404, 16, 92, 32);
    captionAt(r, "Tipo Operazione", 6, 52, 104);
    boxAt(CmTipoOp, 112, 52, 146);
    captionAt(r, "Causale", 264, 52, 54);
    boxAt(CmCausaliPN, 320, 52, 176);
    placeCounterparts(SSTab1, QRect(502, 14, 288, 70), {cmClienti, cmFor, CmAgenti, CmPersonale}, {}, 0);

    // ---- The list under its quick search (the panel is placed once the load has filled it) ----
    fitList800x600();

    // ---- Totals and the cash fund ----
    QGroupBox* totals = frMovimentazioni.at(1);
    setPixelGeometry(totals, kTotals);
    const auto total = [&](const char* captionName, QLineEdit* box, int left, int captionWidth) {
        place(totals->findChild<QLabel*>(QString::fromLatin1(captionName)), left, 22, captionWidth, kCaption);
        boxAt(box, left + captionWidth + 2, 18, 80);
    };
    total("LblTotEntPagate", txtEntrate, 6, 100);
    total("LblTotUscPagate", txtUscite, 194, 104);
    total("LblTotPagato", TxtTotale, 386, 44);
    QGroupBox* fund = frMovimentazioni.at(2);
    setPixelGeometry(fund, kFund);
    // The fund's figure may take a second line.
    LblTotaleFondoCassa->setWordWrap(true);
    place(LblTotaleFondoCassa, 6, 8, 190, 38);

    // ---- Entry panel: three columns of captions and boxes, the picture at the right ----
    QGroupBox* entry = frMovimentazioni.at(3);
    setPixelGeometry(entry, kEntryPanel);
    QWidget* e = entry;
    constexpr int a = 6, aBox = 70, b = 182, bBox = 276, c = 390, cBox = 464, keyLeft = 604;
    constexpr int aWidth = 108, bWidth = 108;  // the boxes of the first two columns
    constexpr int r0 = 18, r1 = 52, r2 = 86, r3 = 120;
    captionAt(e, "Data", a, r0, aBox - a - 2);
    boxAt(TxtDataMovimento, aBox, r0, aWidth);
    captionAt(e, "Data Scadenza", b, r0, bBox - b - 2);
    boxAt(MaskDataScadenza, bBox, r0, bWidth);
    captionAt(e, "Documento Riferimento", c, r0, 146);
    boxAt(TxtDocRiferimento, 538, r0, 106);
    captionAt(e, "Versati", a, r1, aBox - a - 2);
    boxAt(txtImportoEntrata, aBox, r1, aWidth);
    captionAt(e, "Prelevati", b, r1, bBox - b - 2);
    boxAt(TxtImportoUscita, bBox, r1, bWidth);
    captionAt(e, "Causale", c, r1, 72);
    boxAt(CmbCausale, cBox, r1, 136);
    boxAt(CmdCausaliPN, keyLeft, r1, 40);
    captionAt(e, "Note", a, r2, aBox - a - 2);
    place(TxtNote, aBox, r2, bBox + bWidth - aBox, 58);
    captionAt(e, "Operazione", c, r2, 72);
    boxAt(CmbTipoOperazione, cBox, r2, 136);
    boxAt(CmdTipoOperazione, keyLeft, r2, 40);
    boxAt(CheckPagato, c, r3, 120);
    placeCounterparts(SSTab2, QRect(a, 150, bBox + bWidth - a, 64), {CmbClienti, CmbFor, CmbAgenti, CmbPersonale},
                      {CmdClienti, CmdFornitori, CmdAgenti, CmdPersonale}, 56);
    place(cmdConferma, c, 160, 124, 44);
    place(cmdAnnulla, 520, 160, 124, 44);
    place(ImgMovimento, 650, 16, 140, 138);
    place(CmdScanner, 650, 160, 140, 44);

    // ---- Command keys ----
    place(CmdAggiungi, 2, kKeysTop, 110, kKeyHeight);
    place(CmdElimina, 116, kKeysTop, 110, kKeyHeight);
    place(CmdStampa, 230, kKeysTop, 110, kKeyHeight);
    place(CmdFondoCassa, 344, kKeysTop, 130, kKeyHeight);
    place(ImgHelp, 640, kKeysTop, kKeyHeight, kKeyHeight);
    place(CmdEsci, 688, kKeysTop, 110, kKeyHeight);
}

void frmPrimaNota::layOutQuickSearch800x600() {
    ::layOutQuickSearch800x600(FrRicercaVeloce.at(1), CmbCampiRicerca.at(1), TextCerca.at(1),
                               {CmdCercaLista.at(1), CmdSelTutti.at(1), CmdStampaLista.at(1)}, kQuickSearch);
}

void frmPrimaNota::fitList800x600() {
    const int bottom = (panelShown() ? kEntryPanel.top() : kTotals.top()) - 4;
    place(ListaPrimaNota, 2, kListTop, 796, bottom - kListTop);
}
