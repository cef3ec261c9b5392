// FrmSconti on a station of the 800x600 layout: the same controls placed for the smaller screen at
// their touch sizes. Top: the offers, the offer being edited and the customer with the card panel.
// Middle: what the offer covers (the counts, the pickers and the customers). Bottom: the tabs,
// with the command keys in a column at their right.
#include "cashdesk/discounts/discounteditor.h"

#include "core/forms/listview.h"
#include "core/forms/twips.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace discounts800 {

// Geometry in pixels of the 800x600 screen.
constexpr auto place = static_cast<void (*)(QWidget*, int, int, int, int)>(setPixelGeometry);

constexpr int kBox = 28;      // text boxes, combos, date pickers
constexpr int kOption = 26;   // option and check boxes
constexpr int kCaption = 20;  // captions beside a box
// A caption beside a box whose top is `top`.
void captionAt(QLabel* l, int left, int top, int width) { place(l, left, top + 4, width, kCaption); }

// A frame filled by its list, under the frame's title.
void framedList(QGroupBox* frame, ListView* list, int left, int top, int width, int height) {
    place(frame, left, top, width, height);
    place(list, 4, 18, width - 8, height - 22);
}

// What the offer covers: the frame, and the lists' top and height inside it.
constexpr QRect kCovered(2, 226, 796, 170);
constexpr int kPickersTop = 50, kPickersHeight = 114;

}  // namespace discounts800

void FrmSconti::layOut800x600() {
    using namespace discounts800;
    setClientTwips(this, pixelsToTwips(800), pixelsToTwips(600));

    // ---- The offers, the offer and the customer ----
    framedList(FrOfferte, LstOfferte, 2, 2, 162, 220);

    place(FrOfferta, 168, 2, 408, 220);
    captionAt(captions_.descrizione, 6, 18, 120);
    place(TxtDescrizione, 128, 18, 270, kBox);
    place(FrTipoOfferta, 6, 50, 224, 76);
    for (int i = 0; i < 2; ++i) place(OptTipoOfferta[size_t(i)], 6, 20 + i * 26, 212, kOption);
    for (int i = 0; i < 3; ++i) place(OptOfferta[size_t(i)], 240, 54 + i * 26, 162, kOption);
    place(CkScontoPerc, 6, 130, 224, kOption);
    place(CkScadenza, 6, 158, 104, kBox);
    place(MaskDataScadenza, 112, 158, 118, kBox);
    captionAt(captions_.numeroOfferta, 6, 188, 104);
    place(TxtIdOfferta, 112, 188, 118, kBox);
    place(FrClienti, 236, 130, 166, 86);
    for (int i = 0; i < 2; ++i) place(OptClienti[size_t(i)], 6, 20 + i * 30, 154, kBox);

    place(FrCliente, 580, 2, 218, 116);
    place(CmbClienti, 6, 18, 206, kBox);
    place(LblNome, 6, 48, 100, 18);
    place(LblCognome, 110, 48, 102, 18);
    place(lblRagioneSociale, 6, 66, 206, 18);
    place(CmdAssegna, 82, 84, 130, 28);
    place(FrClienteCard, 580, 120, 218, 102);
    for (int i = 0; i < 8; ++i) place(LblFrameCliente[size_t(i)], 6, 4 + (i % 6) * 16, 206, 16);

    // ---- What the offer covers ----
    place(FrRepProd, kCovered.x(), kCovered.y(), kCovered.width(), kCovered.height());
    captionAt(LblOfferta[0], 6, 18, 84);
    place(TxtNumAcquisti, 92, 18, 56, kBox);
    captionAt(Label1_3, 152, 18, 48);
    captionAt(LblOfferta[1], 202, 18, 64);
    place(TxtNumGratis, 268, 18, 56, kBox);
    captionAt(LblOfferta[2], 334, 18, 96);
    place(TxtSconto, 432, 18, 70, kBox);
    place(CmdSelDesel, 508, 16, 150, 30);
    placePickers800x600();

    // ---- The tabs ----
    place(SSTabClienti, 2, 400, 700, 198);
    // Offers' rows.
    framedList(FrListaRepProd, LstScontoRep, 2, 2, 280, 164);
    framedList(FrProdottiOfferta, LstScontiProdotto, 286, 2, 404, 164);
    // Card types, the one entered, the cards handed out.
    place(FrTipoCarta, 2, 2, 210, 164);
    place(LstScontiCarta, 4, 18, 202, 106);
    place(CmdNuovaCarta, 4, 128, 100, 32);
    place(FrDettagliCarta, 216, 2, 290, 164);
    captionAt(captions_.descrizioneCarta, 6, 18, 110);
    place(TxtDescrizioneCarta, 118, 18, 166, kBox);
    captionAt(captions_.scontoCarta, 6, 48, 56);
    place(TxtImportoScontoCarta, 64, 48, 56, kBox);
    place(CkScontoCarta, 124, 48, 160, kBox);
    captionAt(captions_.punti, 6, 80, 56);
    place(TxtPunti, 64, 80, 56, kBox);
    captionAt(captions_.importoSpeso, 124, 80, 88);
    place(TxtImportoSpeso, 214, 80, 70, kBox);
    place(TxtIdCarta, 214, 80, 70, kBox);  // never shown
    place(CmdConfermaCarta, 6, 118, 100, 36);
    place(CmdAnnullaCarta, 112, 118, 100, 36);
    framedList(FrCarteAssegnate, ListCarteAssegnate, 510, 2, 180, 164);
    // Offers handed out, the customers' information types.
    framedList(FrOfferteAssegnate, LstOfferteAssegnate, 2, 2, 200, 164);
    place(FrNoteCliente, 206, 2, 484, 164);
    captionAt(captions_.codiceCliente, 6, 18, 96);
    place(TxtCodiceCliente, 104, 18, 60, kBox);
    captionAt(captions_.descrizioneTipo, 172, 18, 76);
    place(TxtDescrizioneTipo, 250, 18, 228, kBox);
    for (int i = 0; i < 5; ++i) place(TxtTipo[size_t(i)], 6 + i * 95, 50, 91, kBox);
    place(CmdNewNoteCli, 6, 84, 90, 34);
    place(CmdConfermaTipo, 6, 122, 90, 34);
    place(ListTipoCli, 100, 84, 378, 74);

    // ---- The command keys, beside the tabs ----
    // In the size the skin draws them on this screen (the keys of the reduced menu).
    constexpr int keyLeft = 716, keyWidth = 73, keyHeight = 33;
    QPushButton* commands[] = {CmdNew, cmdAnnulla, cmdDelete, cmdSalvaCliente, CmdClose};
    for (int k = 0; k < 5; ++k) place(commands[k], keyLeft, 404 + k * 40, keyWidth, keyHeight);
    place(CmdAssegnaTutti, keyLeft, 404, keyWidth, keyHeight);  // drawn hidden

    place(CaricamentoInCorso, 260, 250, 280, 80);
    captionAt(captions_.attendere, 8, 18, 264);
    place(ProgressBar1, 8, 50, 264, 22);
}

void FrmSconti::placePickers800x600() {
    using namespace discounts800;
    for (ListView* v : {LstProdotti, LstGeneri, LstReparti}) place(v, 6, kPickersTop, 496, kPickersHeight);
    place(LstClienti, 506, kPickersTop, 284, kPickersHeight);
}
