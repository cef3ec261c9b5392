// GestioneDocumenti on a station of the 800x600 layout: the same controls placed for the smaller
// screen at their touch sizes (the window is not the larger one shrunk). Left the tabs of the
// document lists and the folders, right the picture; under them the document's panel with the
// preview at its right, and the eight command keys with the help key at the bottom.
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "core/lists/listsearch.h"
#include "documents/archive/gestionedocumenti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace {

constexpr int kBox = 28;      // text boxes, combos and date pickers
constexpr int kCaption = 20;  // captions beside them

// The window's parts, in pixels.
constexpr QRect kTabs(2, 2, 500, 350);
constexpr QRect kPageFrame(2, 2, 490, 316);  // a tab's frame, in its page
constexpr QRect kQuickSearch(4, 18, 482, 46);
constexpr QRect kPicture(506, 8, 292, 344);
constexpr QRect kDocument(2, 356, 560, 160);
constexpr QRect kPreview(566, 362, 232, 164);
constexpr int kKeysTop = 554, kKeyHeight = 44, kKeyWidth = 90, kKeyPitch = 94;

void place(QWidget* w, int left, int top, int width, int height) {
    if (w) setPixelGeometry(w, QRect(left, top, width, height));
}
void boxAt(QWidget* w, int left, int top, int width) { place(w, left, top, width, kBox); }
// The caption named `name` beside the boxes of the row whose boxes start at `top`.
void captionAt(QWidget* parent, const char* name, int left, int top, int width) {
    place(parent->findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly), left, top + 4, width, kCaption);
}

}  // namespace

void GestioneDocumenti::layOut800x600() {
    setClientTwips(this, pixelsToTwips(800), pixelsToTwips(600));

    // ---- The document lists and the folders ----
    setPixelGeometry(SSTab1, kTabs);
    for (int kind = 0; kind < 3; ++kind) {
        ListView* v = list(kind);
        setPixelGeometry(v->parentWidget(), kPageFrame);
        place(v, 4, 68, 482, 222);
        place(LblTotale.at(kind), 6, 292, 478, kCaption);
    }
    setPixelGeometry(FrameTipoDoc, kPageFrame);
    boxAt(Drive1, 6, 18, 478);
    place(Dir1, 6, 50, 236, 204);
    place(File1, 248, 50, 236, 204);
    place(CmdNuovaCartella, 6, 262, 110, 44);
    place(CmdEliminaCartella, 120, 262, 110, 44);
    place(CkAutomaticScan, 248, 258, 236, 26);
    place(CkTypeScanner, 248, 286, 236, 26);

    // ---- The picture and its preview ----
    setPixelGeometry(Picture1Area, kPicture);
    setPixelGeometry(Picture2, kPreview);
    place(HScroll1, kPreview.x(), kPreview.bottom() + 5, kPreview.width(), 20);

    // ---- The document: its party, kind, date, number, total, due date and note ----
    setPixelGeometry(FrSalvaDocumento, kDocument);
    QWidget* e = FrSalvaDocumento;
    constexpr int r0 = 18, r1 = 52, r2 = 86, r3 = 120;
    boxAt(OptCliFor.at(0), 6, r0, 100);
    boxAt(OptCliFor.at(1), 110, r0, 92);
    boxAt(OptCliFor.at(2), 206, r0, 92);
    place(LblFrame.at(1), 304, r0 + 4, 250, kCaption);
    boxAt(CmbClienti, 6, r1, 330);
    boxAt(CmfFornitori, 6, r1, 330);
    boxAt(CmdTabClienti, 340, r1, 44);
    boxAt(CmdTabFornitori, 340, r1, 44);
    // Each caption with the box it names: kind; date, number and total; due date and note.
    struct Field {
        const char* caption;
        int captionLeft, captionWidth;
        QWidget* box;
        int boxLeft, boxWidth, top;
    };
    for (const Field& f : {Field{"Label1", 390, 40, CmbTipoPagamento, 432, 122, r1}, Field{"Label2", 6, 60, DtpDataDoc, 68, 116, r2},
                           Field{"Label3", 190, 56, TxtNumDocumento, 248, 120, r2}, Field{"Label4", 374, 50, TxtTotale, 426, 128, r2},
                           Field{"Label5", 6, 60, DtpDataScadenza, 68, 116, r3}, Field{"Label6", 190, 56, TxtNote, 248, 306, r3}}) {
        captionAt(e, f.caption, f.captionLeft, f.top, f.captionWidth);
        boxAt(f.box, f.boxLeft, f.top, f.boxWidth);
    }

    // ---- Command keys, the help key at their right ----
    QPushButton* keys[] = {cmdAcquisisci, CmdRotate, CmdCarica, CmdSalva, CmdStampa, CmdEsci, CmdElimina, CmdSalvaDoc};
    for (int n = 0; n < 8; ++n) place(keys[n], 2 + n * kKeyPitch, kKeysTop, kKeyWidth, kKeyHeight);
    place(ImgHelp, 754, kKeysTop, kKeyHeight, kKeyHeight);

    place(CaricamentoInCorso, 250, 270, 300, 60);
    place(CaricamentoInCorso->findChild<QProgressBar*>(), 10, 24, 280, 24);
}

void GestioneDocumenti::layOutQuickSearch800x600(int panel) {
    ::layOutQuickSearch800x600(FrRicercaVeloce.at(panel), CmbCampiRicerca.at(panel), TextCerca.at(panel),
                               {CmdCercaLista.at(panel), CmdSelTutti.at(panel), CmdStampaLista.at(panel)}, kQuickSearch);
}
