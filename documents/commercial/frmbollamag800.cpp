// FrmBollaMag on a station of the 800x600 layout: the same controls placed for the smaller screen
// at their touch sizes (the window is not the larger one shrunk). Left: the document tabs over the
// row list (the additional data lie over the tabs). Right: the side lists, their heading, the
// totals with the VAT summary under them and the command bar at the bottom; the row frame stands
// over the side lists while a row is entered, the totals left in view.
#include "core/forms/controlarray.h"
#include "core/forms/listview.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "documents/commercial/frmbollamag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <initializer_list>

namespace small800 {

// Geometry in pixels of the 800x600 screen.
void placePx(QWidget* w, int left, int top, int width, int height) {
    if (w) setTwipsGeometry(w, pixelsToTwips(left), pixelsToTwips(top), pixelsToTwips(width), pixelsToTwips(height));
}

constexpr int kBox = 28;      // text boxes and combos
constexpr int kCaption = 20;  // captions
// The rows of the header frames and of the additional data.
constexpr int rowTop(int k) { return 18 + 30 * k; }
// A caption beside the boxes of row k.
void captionAt(QWidget* w, int left, int k, int width) { placePx(w, left, rowTop(k) + 4, width, kCaption); }
void boxAt(QWidget* w, int left, int k, int width) { placePx(w, left, rowTop(k), width, kBox); }

// A run of captions and boxes along row k from the left edge given: a box stands 2 px after its
// caption, the next caption or box 4 px after a box.
struct Cell {
    QWidget* w;
    int width;
    bool caption;
};
Cell asCaption(QWidget* w, int width) { return {w, width, true}; }
Cell asBox(QWidget* w, int width) { return {w, width, false}; }
void placeRow(int k, int left, std::initializer_list<Cell> cells) {
    int x = left;
    for (const Cell& c : cells) {
        (c.caption ? captionAt : boxAt)(c.w, x, k, c.width);
        x += c.width + (c.caption ? 2 : 4);
    }
}
// A document's "Salva" and "Stampa" keys under its header, on row k.
void saveAndPrint(QWidget* save, QWidget* print, int k) {
    placePx(save, 166, rowTop(k), 158, 36);
    placePx(print, 328, rowTop(k), 158, 36);
}

// The window's parts, in pixels.
constexpr QRect kTabs(2, 2, 500, 392);
constexpr QRect kHeaderFrame(2, 2, 490, 356);
constexpr QRect kRowList(2, 416, 500, 182);
constexpr QRect kSideLists(506, 2, 292, 286);
constexpr QRect kSideFrame(2, 2, 282, 250);
// The totals with the VAT summary under them.
constexpr QRect kTotals(506, 306, 292, 198);
// The row frame, over the side lists.
constexpr QRect kRowFrame = kSideLists;
constexpr int kListLeft = 4, kListWidth = 274;
// The quick-search panel's height (as the load makes it) and the year steps under a list.
constexpr int kPanelHeight = 37, kStepsTop = 208;

void placeRect(QWidget* w, const QRect& r) { placePx(w, r.x(), r.y(), r.width(), r.height()); }

}  // namespace small800

void FrmBollaMag::layOut800x600() {
    using namespace small800;
    setClientTwips(this, pixelsToTwips(800), pixelsToTwips(600));

    // ---- Document tabs ----
    placeRect(SSTab1, kTabs);
    for (QGroupBox* f : {fraFattura, FraBolla, FraRicevuta}) placeRect(f, kHeaderFrame);
    const auto destination = [&](int heading, int k, std::array<QLineEdit*, 4> boxes) {
        captionAt(LblCliente.at(heading), 6, k, 96);
        const int left[4] = {104, 216, 348, 394}, width[4] = {110, 130, 44, 92};
        for (int i = 0; i < 4; ++i) boxAt(boxes[size_t(i)], left[i], k, width[i]);
    };
    // The party from row k: its address; post code and town with the VAT number; its tax code.
    const auto party = [&](int k, std::array<int, 4> captions, std::array<QLineEdit*, 5> boxes, int vatCaption, int taxWidth) {
        placeRow(k, 6, {asCaption(LblCliente.at(captions[0]), 70), asBox(boxes[0], 408)});
        placeRow(k + 1, 6, {asCaption(LblCliente.at(captions[1]), 70), asBox(boxes[1], 60), asBox(boxes[2], 160),
                            asCaption(LblCliente.at(captions[2]), vatCaption), asBox(boxes[3], 178 - vatCaption)});
        placeRow(k + 2, 6, {asCaption(LblCliente.at(captions[3]), 70), asBox(boxes[4], taxWidth)});
    };
    // Invoice.
    placeRow(0, 6, {asCaption(LblCliente.at(0), 70), asBox(cmbTipo, 130), asCaption(LblCliente.at(11), 78), asBox(TxtProgFattura, 76),
                    asCaption(LblCliente.at(12), 34), asBox(TxtDataFattura, 78)});
    placeRow(1, 6, {asCaption(LblCliente.at(1), 70), asBox(CmbClientiFattura, 240), asBox(CmdCliente, 44)});
    placeRow(1, 372, {asCaption(LblCliente.at(13), 34), asBox(TxtOraFattura, 78)});  // under the date
    party(2, {2, 3, 4, 5}, {txtIndirizzoFattura, txtCapFattura, txtcittaFattura, txtPIVAFattura, txtCodFiscFattura}, 50, 170);
    placeRow(4, 252, {asCaption(LblCliente.at(6), 80), asBox(cmbModPag, 108), asBox(CmdModPagF, 40)});
    placeRow(5, 6, {asCaption(LblCliente.at(7), 70), asBox(TxtNote, 200), asCaption(LblCliente.at(40), 204)});
    destination(8, 6, {txtDestFatt, txtIndFatt, txtCapFatt, txtCittaFatt});
    placePx(CmdMoreInfo, 6, rowTop(7), 156, 36);
    saveAndPrint(CmdSalvaFattura, CmdStampaFattura, 7);

    // Delivery note.
    placeRow(0, 6, {asCaption(LblCliente.at(14), 100), asBox(txtProgBolla, 56), asCaption(LblCliente.at(15), 34), asBox(txtDataBolla, 80),
                    asCaption(LblCliente.at(16), 30), asBox(TxtOraDDT, 64), asCaption(LblCliente.at(22), 56), asBox(TxtTotaleColli, 40)});
    boxAt(OptCliFor.at(1), 6, 1, 100);
    boxAt(OptCliFor.at(0), 108, 1, 100);
    boxAt(CmbClientiBolla, 210, 1, 230);
    boxAt(CmbFornitoriBolla, 210, 1, 230);
    boxAt(CmdCliFor, 444, 1, 42);
    boxAt(TxtRagioneSocialeBolla, 6, 2, 480);
    party(3, {17, 18, 19, 24}, {txtIndirizzoBolla, txtCapBolla, txtCittaBolla, txtPivaBolla, txtCodFiscBolla}, 70, 150);
    captionAt(LblCliente.at(26), 232, 5, 64);
    boxAt(TxtScontoBolla, 298, 5, 48);
    captionAt(LblCliente.at(27), 350, 5, 88);
    boxAt(CmdModPag, 442, 5, 44);
    destination(25, 6, {txtDestBolla, txtIndBolla, txtCapDestBolla, txtCittaDestBolla});
    captionAt(LblCliente.at(20), 6, 7, 70);
    boxAt(CmbCausale, 78, 7, 120);
    boxAt(CmdCausale, 200, 7, 40);
    captionAt(LblCliente.at(21), 244, 7, 112);
    boxAt(cmbTrasporto, 358, 7, 86);
    boxAt(CmdTrasporto, 446, 7, 40);
    placeRow(8, 6, {asCaption(LblCliente.at(23), 70), asBox(txtNoteBolla, 408)});
    placeRow(9, 6, {asBox(CkFatturaBolla, 180), asBox(CkDecurtaBolla, 296)});
    saveAndPrint(cmdSalvaBolla, cmdStampaBolla, 10);

    // Receipt.
    placeRow(0, 6, {asCaption(LblCliente.at(42), 90), asBox(TxtProgRicevuta, 70), asCaption(LblCliente.at(44), 34),
                    asBox(TxtDataRicevuta, 80), asCaption(LblCliente.at(45), 30), asBox(TxtOraRicevuta, 70)});
    placeRow(1, 6, {asCaption(LblCliente.at(46), 70), asBox(CmbClientiRicevuta, 362), asBox(CmdCliente1, 42)});
    party(2, {47, 51, 48, 52}, {txtIndirizzoRicevuta, txtCapRicevuta, txtcittaRicevuta, txtPIVARicevuta, txtCodFiscRicevuta}, 50, 170);
    placeRow(4, 252, {asCaption(LblCliente.at(57), 60), asBox(TxtScontoRicevuta, 60)});
    placeRow(5, 6, {asCaption(LblCliente.at(49), 70), asBox(cmbModPagRicevuta, 200)});
    placeRow(6, 6, {asCaption(LblCliente.at(50), 70), asBox(txtNoteRicevuta, 408)});
    saveAndPrint(CmdSalvaRicevuta, CmdStampaRicevuta, 7);

    // ---- Rows ----
    placePx(LblListaComposizione, 6, 396, 300, 18);
    placeRect(LstProdBollaFat, kRowList);

    // The row frame, over the side lists; its keys at its foot.
    placeRect(fraProdotto, kRowFrame);
    const auto rowCaption = [&](const char* name, int left, int k, int width) {
        placePx(fraProdotto->findChild<QLabel*>(QString::fromLatin1(name)), left, 20 + 25 * k, width, kCaption);
    };
    const auto rowBox = [&](QWidget* w, int left, int k, int width) { placePx(w, left, 16 + 25 * k, width, 24); };
    rowCaption("LblQuantita", 6, 0, 56);
    rowBox(txtQuantita, 64, 0, 46);
    placePx(lblUnita, 112, 20, 34, kCaption);
    rowCaption("LblScontoRiga", 148, 0, 74);
    rowBox(TxtSconto, 224, 0, 60);
    // The prices' captions on two lines, as tall as their boxes.
    rowBox(fraProdotto->findChild<QLabel*>(QStringLiteral("LblNetto")), 6, 1, 60);
    rowBox(TxtPrezzoVenditaNetto, 68, 1, 54);
    rowBox(OptNettoLordo.at(0), 124, 1, 20);
    rowBox(fraProdotto->findChild<QLabel*>(QStringLiteral("LblLordo")), 148, 1, 58);
    rowBox(TxtPrezzoVenditaLordo, 208, 1, 56);
    rowBox(OptNettoLordo.at(1), 266, 1, 20);
    rowCaption("LblIvaRiga", 184, 2, 30);
    rowBox(TxtIva, 214, 2, 70);
    rowCaption("LblMatricola", 6, 3, 70);
    rowBox(TxtLotto, 78, 3, 164);
    rowBox(CmdMatricola, 246, 3, 38);
    rowCaption("LblClienteRiga", 6, 4, 70);
    rowBox(cmbClienteProdotto, 78, 4, 164);
    rowBox(CmdTab1, 246, 4, 38);
    rowCaption("LblNoteRiga", 6, 5, 70);
    rowBox(TxtNoteMovimento, 78, 5, 206);
    const int keysTop = kRowFrame.height() - 33;
    placePx(LblTotale, 6, keysTop + 5, 110, kCaption);
    placePx(cmdConferma, 118, keysTop, 82, 27);
    placePx(cmdAnnulla, 202, keysTop, 82, 27);

    // The additional data, over the document tabs.
    placePx(FrDatiAggiuntivi, kTabs.x(), kTabs.y(), kTabs.width(), kTabs.height());
    const auto extra = [&](int captionIndex, int k, QWidget* value, int valueLeft, int valueWidth, int captionWidth = 180) {
        captionAt(LblCliente.at(captionIndex), 6, k, captionWidth);
        if (value) boxAt(value, valueLeft, k, valueWidth);
    };
    extra(53, 0, TxtSpeseTrasporto, 190, 80);
    extra(54, 1, TxtSpeseIncasso, 190, 80);
    extra(55, 2, TxtScontoSulTotale, 190, 80);
    extra(61, 3, TxtNumColli, 190, 80);
    extra(59, 4, TxtDataTrasporto, 48, 96, 40);
    captionAt(LblCliente.at(60), 148, 4, 38);
    boxAt(TxtOraTrasporto, 190, 4, 80);
    extra(62, 5, TxtPorto, 190, 220);
    extra(56, 6, TxtCausaleVendita, 190, 220);
    extra(58, 7, TxtTrasporto, 190, 220);
    extra(63, 8, TxtAspettoEsteriore, 190, 220);
    extra(64, 9, TxtFrase1, 190, 296);
    boxAt(TxtFrase2, 190, 10, 296);
    // The due dates, at the right of the charges.
    captionAt(LblCliente.at(65), 280, 0, 96);
    boxAt(DataDalRecRep, 378, 0, 108);
    captionAt(LblCliente.at(66), 280, 1, 60);
    boxAt(TxtImportoScadenze, 342, 1, 70);
    boxAt(CmdAggiungiData, 416, 1, 70);
    placePx(LstScadenze, 280, rowTop(2), 206, rowTop(4) + kBox - rowTop(2));
    placePx(CmdCloseInfo, 416, rowTop(6), 70, rowTop(8) + kBox - rowTop(6));
    // The charges' texts run to the due dates' column.
    for (QLineEdit* t : {TxtPorto, TxtCausaleVendita, TxtTrasporto, TxtAspettoEsteriore}) setTwipsWidth(t, pixelsToTwips(220));

    // ---- Side lists ----
    placeRect(SSTab2, kSideLists);
    for (int e = 0; e <= 10; ++e) placeRect(FrListeInserimento.at(e), kSideFrame);
    // The stock list: warehouse and price keys, the product search, the quick search.
    QGroupBox* stock = FrListeInserimento.at(6);
    placePx(stock->findChild<QLabel*>(QStringLiteral("LblMagazzino")), 4, 24, 64, kCaption);
    // The warehouse's whole name; the price key beside the product search.
    placePx(CbMagazzino, 70, 20, 208, kBox);
    placePx(stock->findChild<QLabel*>(QStringLiteral("LblCercaProdotto")), 4, 56, 96, kCaption);
    placePx(TxtRicerca, 102, 52, 90, kBox);
    placePx(CmdPrezzo, 196, 51, 82, 30);
    makeTouchKey(CmdPrezzo);  // its caption on two lines
    QGroupBox* cards = FrListeInserimento.at(7);
    placePx(cards->findChild<QLabel*>(QStringLiteral("LblCercaClienti")), 4, 22, 96, kCaption);
    placePx(TxtCercaCliente, 102, 18, 176, kBox);
    // Each list under its quick search, down to the year steps where the list has them.
    const int bottom = kSideFrame.height() - 4;
    for (int panel = 0; panel <= 10; ++panel) {
        ListView* list = quickSearchList(panel);
        QComboBox* column = CmbCampiRicerca.find(panel);
        if (!list || !column) continue;
        const int panelTop = list == LstProdotti ? 84 : list == SchedeCliente ? 50 : 18;
        placePx(column->parentWidget(), kListLeft, panelTop, kListWidth, kPanelHeight);
        const bool steps = list == ListaFatture || list == ListaBolle.at(0) || list == ListaBolle.at(1);
        const int listTop = panelTop + kPanelHeight + 4;
        placePx(list, kListLeft, listTop, kListWidth, (steps ? kStepsTop - 4 : bottom) - listTop);
    }
    placePx(ListaRicevute, kListLeft, 18, kListWidth, bottom - 18);
    const auto steps = [&](QPushButton* down, QLabel* year, QPushButton* up) {
        placePx(down, kListLeft, kStepsTop, 60, 38);
        placePx(year, 70, kStepsTop + 9, 80, kCaption);
        placePx(up, 156, kStepsTop, 60, 38);
    };
    steps(CmdAnnoMenoFatt, LblAnnoFattura, CmdannoPiuFatt);
    steps(CmdAnnoMenoBolla, LblAnnoBolle, CmdannoPiuBolle);
    steps(CmdAnnoMenoBollaFatt, LblAnnoBolleDaFatt, CmdannoPiuBollaFatt);
    placePx(LblProdotti, 506, 288, 292, 18);

    // The functions that can be called, over the side lists.
    placeRect(FrTabelle, kSideLists);
    placePx(ListaTabelle, 4, 18, 284, 216);
    placePx(CmdChiudiTabelle, 176, 240, 112, 40);

    // ---- Totals, VAT summary and command bar ----
    QGroupBox* totals = FrTotali.at(0);
    // The totals' lines close under their title, so that the summary under them holds a line a
    // rate of a document of three rates without scrolling.
    constexpr int totalsH = 86;
    placePx(totals, kTotals.x(), kTotals.y(), kTotals.width(), totalsH);
    const auto pair = [&](QLabel* captionLabel, QLabel* value, int left, int top, int valueWidth) {
        placePx(captionLabel, left, top, 52, kCaption);
        placePx(value, left + 54, top, valueWidth, kCaption);
    };
    pair(LblImponibile, LblTotaleImponibile, 6, 17, 84);
    pair(LblIva, LblTotaleIva, 148, 17, 84);
    pair(lblSconto, LblTotSconto, 6, 40, 84);
    pair(LblVarie, LblTotVarie, 148, 40, 84);
    pair(LblTotFat, LblTotaleFattura, 6, 63, 224);
    QGroupBox* summary = FrTotali.at(1);
    const int summaryH = kTotals.height() - totalsH - 2;
    placePx(summary, kTotals.x(), kTotals.y() + totalsH + 2, kTotals.width(), summaryH);
    placePx(LstTabIva, 4, 15, 284, summaryH - 17);
    placePx(CmdElimina, 506, 508, 94, 42);
    placePx(CmdPulisci, 604, 508, 94, 42);
    placePx(CmdRimuovi, 702, 508, 96, 42);
    placePx(CmdTabelle, 506, 554, 94, 42);
    placePx(ImgHelp, 604, 554, 42, 42);
    placePx(CmdEsci, 702, 554, 96, 42);

    placePx(CaricamentoInCorso, 270, 250, 260, 84);
    centerWindow(this);
}

// The quick-search panels as the load fills them, made narrow enough for the side lists at their
// touch heights.
void FrmBollaMag::layOutQuickSearch800x600() {
    using namespace small800;
    for (int panel = 0; panel <= 10; ++panel) {
        ListView* list = quickSearchList(panel);
        QComboBox* column = CmbCampiRicerca.find(panel);
        if (!list || !column) continue;
        QPushButton* print = CmdStampaLista.find(panel);
        const bool printed = print && !print->isHidden();
        setTwipsWidth(column->parentWidget(), pixelsToTwips(kListWidth));
        const int keys = printed ? 2 : 1;
        // The column's combo as wide as the box it searches: a translated column name reads whole.
        const int each = (kListWidth - 6 - keys * 26 - 12) / 2;
        setTwipsLeft(column, pixelsToTwips(6));
        setTwipsWidth(column, pixelsToTwips(each));
        setTwipsLeft(TextCerca.at(panel), pixelsToTwips(10 + each));
        setTwipsWidth(TextCerca.at(panel), pixelsToTwips(each));
        setTwipsLeft(CmdCercaLista.at(panel), pixelsToTwips(14 + 2 * each));
        if (printed) setTwipsLeft(print, pixelsToTwips(40 + 2 * each));
    }
}
