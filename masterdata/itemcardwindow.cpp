/*
 * Builds and runs the stock item card in its two layouts, with full_ choosing between them.
 * Controls are created once and found by name afterwards, so the names tie the constructor, the
 * layout, the event filter and the handlers together. Loading fills the lists, the first
 * activation starts change tracking, and SegnalaModifica then records edits and enables Confirm.
 * Confirm gathers the fields with values(), has them checked and saved by the item card rules, and
 * shows what was stored. MaterialeModificato, ProdottoSalvato and RicaricaListaGiochi carry the
 * outcome beyond one handler.
 */
#include "masterdata/itemcardwindow.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/askingstep.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/passworddialog.h"
#include "core/dialogs/stringinput.h"
#include "core/forms/overpanel.h"
#include "core/forms/documentroles.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/skinelements.h"
#include "core/settings/interfacesettings.h"
#include "core/startup/modulepasswords.h"
#include "masterdata/departments.h"
#include "masterdata/suppliers.h"
#include "platform/paths.h"
#include "warehouse/scanlists.h"
#include "warehouse/tableeditor.h"
#include "warehouse/warehouselookups.h"
#include "warehouse/warehouses.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The VAT pairs: amount box, "Con IVA" box, "Imponibile" box.
struct VatPair {
    const char* amount;
    const char* withVat;
    const char* net;
};
// The order is fixed: values() and layOut() take cost, first and second price from positions 0, 1
// and 2, and VatBox_Click treats pair 0 as the cost.
constexpr VatPair kPairs[] = {{"TxtCosto", "CkImponibileCostoIVA", "CkImponibileCostoNoIVA"},
                              {"TxtPrezzo1", "CkImponibilePrezzoIVA", "CkImponibilePrezzoNoIVA"},
                              {"TxtPrezzo2", "CkImponibilePrezzo1IVA", "CkImponibilePrezzo1NoIVA"}};

// Lists whose typed value is added to its table when left, and the table kind.
constexpr std::pair<const char*, const char*> kAddingLists[] = {
    {"CbTaglie", "Taglie"}, {"cbColore", "Colori"}, {"cbMateriale", "TipoMateriale"},
    {"CboGenere", "GeneriMagazzino"}, {"CboFornitore", "Fornitori"}};

// While the virtual keyboard is on, a mouse press in one of these fields opens it.
const char* const kKeyboardFields[] = {"TxtCodiceBarre", "TxtCosto", "TxtDescrizione", "TxtMin",
                                       "TxtPrezzo1", "TxtPrezzo2", "TxtQta"};

// The installation's program name, the title of the card's own questions.
QString programTitle() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Ordalis") : name;
}

// Asked both on leaving the card and on stepping to another product; the answer "2" stops either
// action.
constexpr const char* kUnconfirmed = "Sono state effettuate delle Variazioni non Confermate! Vuoi Proseguire lo stesso?";

}  // namespace

// True while the card holds changes not yet saved. SegnalaModifica sets it; a successful save and
// the "Esegui" keys are among the places that clear it.
bool MaterialeModificato = false;
// Set by a successful save. Loading the 1024x768 card sets it back; loading the 800x600 card
// leaves it alone.
bool ProdottoSalvato = false;

// A static inside the function is built on first use, so the hooks already exist when
// neighboursRegistered fills them during program start.
ItemCardNeighbours& itemCardNeighbours() {
    static ItemCardNeighbours n;
    return n;
}

// Sets the three hooks through which the card reaches other windows to their standard functions.
// It runs at program start and again as a registered state reset, so a hook replaced in between
// does not outlast the reset.
void resetItemCardNeighbours() {
    ItemCardNeighbours& n = itemCardNeighbours();
    // Takes one flat list: title, database and table at 0 to 2, four field names from 3, the sort
    // field at 7, four types from 8 and four descriptions from 12. The calls in CmdTab_Click
    // depend on this order. A missing entry reads as an empty string.
    n.InsModTab = [](const QStringList& a) {
        TabellaSpec s;
        s.TitoloTabella = a.value(0);
        s.NomeDb = a.value(1);
        s.NomeTabella = a.value(2);
        // For k = 1 this reads entries 4, 9 and 13; in the colours call these are "NomeElemento",
        // "Stringa" and "Nome Elemento".
        for (int k = 0; k < 4; ++k) {
            s.sNomeCampo[static_cast<size_t>(k)] = a.value(3 + k);
            s.sTipoCampo[static_cast<size_t>(k)] = a.value(8 + k);
            s.sDescrizio[static_cast<size_t>(k)] = a.value(12 + k);
        }
        s.sNomeCampoOrdLista = a.value(7);
        InsModTabelle(s);
    };
    n.showRegister = [](const QString& window, const QString& description) {
        Form* f = formByName(window);
        // A name no form is registered under is ignored without a message.
        if (!f) return;
        // The serial-number register opens on the item's description and searches it as it shows.
        if (window == QLatin1String("FrmMatricole")) {
            f->Load();
            if (auto* box = qobject_cast<QLineEdit*>(f->control("Descrizione"))) box->setText(description);
        }
        // Modal, so the caller's next line, such as refilling a list, runs after the window has
        // closed.
        f->Show(vbModal);
    };
    // Gives a path only when a document was acquired; CmdScanner_Click stops on an empty result.
    n.GestioneDocumenti = []() -> std::optional<QString> {
        const ArchiveResult r = documentArchive().showModal();
        return r.acquired ? std::optional<QString>(r.path) : std::nullopt;
    };
}

namespace {
// Initialising this constant runs the function once at program start, which fills the hooks and
// registers both resets before a card is opened.
const bool neighboursRegistered = [] {
    resetItemCardNeighbours();
    registerStateReset(&resetItemCardNeighbours);
    registerStateReset([] {
        MaterialeModificato = false;
        ProdottoSalvato = false;
    });
    return true;
}();
}  // namespace

// Creates the controls of the chosen layout but fills no list; that is left to Form_Load. Controls
// that belong to one layout only do not exist on the other, so code shared by both must test full_
// or accept a missing control. The helpers edit, combo, check and button also connect the signals.
AggiungiMateriale::AggiungiMateriale(bool layout1024)
    : full_(layout1024), aggiungi_(this, "CmdAggiungi"), lblIns_(this, "LblIns") {
    setObjectName(full_ ? "AggiungiMateriale" : "AggiungiMateriale800x600");
    setWindowTitle(full_ ? "Inserimento / Modifica Prodotto" : "Inserimento / Modifica Prodotti");
    if (full_) {
        // Holds the mode as text; lockQuantityAndCost compares it with "Modifica".
        edit("TxtNuovoModifica");
        // The same name is a list here and a plain text box on the 800x600 card, where it only
        // displays the department's rate. text() and setText() cope with both kinds.
        combo("TxtAliquotaIva");
        // Keeps the rate shown at opening. The save compares it with the VAT field to tell whether
        // the user changed the rate.
        edit("TxtAliquotaIvaold")->setVisible(false);
        combo("CbMagazzino");
        edit("TxtIdMagazzino")->setVisible(false);
        combo("Drive1");
        button("CmdTabMagazzino", "...");
    } else {
        edit("TxtAliquotaIva", 20);
        (new QLabel("- Inserimento / Modifica Prodotti", this))->setObjectName("LblTitolo");
        button("CmdFile", "Da File");
    }
    edit("TxtCodiceBarre", 50);
    edit("TxtDescrizione", 50);
    // Hidden working field: syncRate writes the current rate into it as a fraction, and the VAT
    // boxes convert with it.
    edit("TxtIva")->setVisible(false);
    combo("CmbReparto");
    combo("cbCentroStampa");
    button("CmdCentroStampa", "...");
    for (const char* n : {"TxtQta", "TxtCosto", "TxtPrezzo1", "TxtPrezzo2", "TxtMin", "TxtCodProdottoFornitore"}) edit(n, 20);
    // Hidden field with the picture's reference, which the save stores as Icona.
    edit("TxtNomeFile")->setVisible(false);
    combo("txtUm");
    for (const char* n : {"CboFornitore", "CboGenere", "CbTaglie", "cbColore", "cbMateriale"}) combo(n);
    for (const VatPair& p : kPairs) {
        check(p.withVat, full_ ? QString() : QStringLiteral("Con IVA"));
        check(p.net, full_ ? QString() : QStringLiteral("Imponibile"));
    }
    // Created on both layouts but hidden on the 1024x768 card, so the scanner handler can tick it
    // without asking which card it is on.
    check("ckIcona", "Check3")->setVisible(!full_);
    check("CkProdottoMovimento", full_ ? "Prodotto in vendita" : "Prodotto-Servizio movimentato");
    (new SkinImage(this))->setObjectName("Image1");
    (new QListWidget(this))->setObjectName("Dir1");
    auto* files = new QListWidget(this);
    files->setObjectName("File1");
    connect(files, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { File1_Click(item->text()); });
    auto* lblCosto = new QLabel(full_ ? "Costo" : "Costo Reale", this);
    lblCosto->setObjectName("LblCosto");
    // A label has no click signal, so its mouse events are caught in eventFilter.
    lblCosto->installEventFilter(this);
    (new QLabel(full_ ? "immagine da associare al prodotto" : "Immagine da associare al prodotto", this))
        ->setObjectName("LblImmagine");
    auto* scroll = new QGroupBox("Scorrimento dei Prodotti in Lista", this);
    scroll->setObjectName("FrScorrimento");
    for (const auto& [n, t] : {std::pair{"TxtProdPrec", "Prodotto Precedente"}, std::pair{"TxtProdAttuale", "Prodotto Nuovo"},
                               std::pair{"TxtProdSucc", "Prodotto successivo"}})
        (new QLabel(t, this))->setObjectName(n);
    button("CmdProdottoIndietro", full_ ? "<< Prec." : "<<  Prec.");
    button("CmdProdottoAvanti", "Succ. >>");
    // The element number is also the mode handed to PulisciCampiProdotto: 0 leaves the fields as
    // they are, 1 clears them.
    for (int i = 0; i < 2; ++i) {
        auto* b = aggiungi_.place(i, new QPushButton("Esegui", this));
        connect(b, &QPushButton::clicked, this, [this, i] { CmdAggiungi_Click(i); });
    }
    // The labels above the two "Esegui" keys tell their effects apart.
    (new QLabel(full_ ? "Aggiungi Prodotto e NON Pulisci i Campi" : "Aggiungi e NON Pulisci  i Campi", this))
        ->setObjectName("LblAggiungiNonPulisci");
    (new QLabel(full_ ? "Aggiungi Prodotto e Pulisci i Campi" : "Aggiungi e Pulisci i Campi", this))
        ->setObjectName("LblAggiungiPulisci");
    // Field captions; on the 1024x768 card a double click on any of them unlocks quantity and cost.
    lblIns_.place(0, new QLabel("Giacenza", this));
    {
        // These take the numbers 1 to 15, after "Giacenza" at 0. layOut() pairs captions and
        // fields by these numbers, so a caption added in the middle would shift the ones after it.
        const char* const captions[] = {"Codice a Barre", "Descrizione", "Reparto", "Aliquota IVA", "Prezzo 1", "Prezzo 2",
                                        "Scorta Minima", "Unità di Misura", "Fornitore", "Cod. Fornitore", "Genere", "Taglia",
                                        "Colore", "Materiale", "Magazzino"};
        int k = 1;
        for (const char* c : captions) lblIns_.place(k++, new QLabel(QString::fromUtf8(c), this));
        if (!full_) lblIns_[15]->hide();  // no warehouse on the reduced card
    }
    (new QLabel("Centro Stampa", this))->setObjectName("LblCentroStampa");
    // Captions for the 1024x768 card's VAT boxes, which have none of their own. "Con IVA" gets 17,
    // 19 and 21, "Imponibile" 18, 20 and 22; number 16 stays unused.
    if (full_)
        for (int i = 0; i < 6; ++i) lblIns_.place(17 + i, new QLabel(i % 2 ? "Imponibile" : "Con IVA", this));
    // Done after the last caption is placed, so that the loop reaches them all.
    for (int i : lblIns_.indices()) lblIns_[i]->installEventFilter(this);
    button("cmdConferma", "Conferma");
    button("cmdAnnulla", "&Esci");
    button("cmdTastieraVirtual", "Tastiera");
    button("CmdScanner", "Da Scanner");
    button("CmdProdotto", "Matricole");
    button("CmdElimina", "Elimina");
    for (const char* n : {"CmdTabReparti", "CmdTabFornitori", "CmdTabGenere", "CmdTabTaglie", "CmdTabColori", "CmdTabMisure"})
        button(n, "...");
    auto* frame = new QGroupBox("Conferma esecuzione Inserimento / Modifica Prodotto", this);
    frame->setObjectName("FrameConferma");
    frame->setVisible(false);
    auto* grid = new ListView(this);
    grid->setObjectName("ListaTaglieColori");
    for (const char* h : {"Cod", "Taglia", "Colore", "Tipo Mat.", "Qtà", "Prezzo", "Cod.Barre"}) grid->model().addColumn(h);
    connect(grid, &ListView::ItemClick, this, [this](int) { ListaTaglieColori_Click(); });

    // Comes last because it looks the controls up by name.
    layOut();
}

// The captions of labels, keys, boxes and frames in the station's language, from the Italian the
// card was built with (kept on each control, so that a new load translates from it again).
void AggiungiMateriale::translateCaptions() {
    const char* const kItalian = "italianCaption";
    // The first call stores the caption on the control, later calls read it back. Without this a
    // second load would try to translate text that is already translated.
    const auto from = [&](QWidget* w, const QString& shown) {
        QVariant v = w->property(kItalian);
        if (!v.isValid()) {
            w->setProperty(kItalian, shown);
            v = shown;
        }
        return Traduci(v.toString());
    };
    // Labels without an object name or without text are left as they are.
    for (QLabel* l : findChildren<QLabel*>())
        if (!l->objectName().isEmpty() && !l->text().trimmed().isEmpty()) l->setText(from(l, l->text()));
    // The "..." keys carry no words to translate.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (!b->text().trimmed().isEmpty() && b->text() != QLatin1String("...")) b->setText(from(b, b->text()));
    for (QGroupBox* g : findChildren<QGroupBox*>()) g->setTitle(from(g, g->title()));
    auto* grid = controlAs<ListView>("ListaTaglieColori");
    const char* const headers[] = {"Cod", "Taglia", "Colore", "Tipo Mat.", "Qtà", "Prezzo", "Cod.Barre"};
    // Columns count from 1 and the array from 0, hence k - 1. The headings need no stored copy
    // because the Italian list stands here.
    for (int k = 1; k <= grid->model().columnCount() && k <= 7; ++k) grid->model().column(k).Text = Traduci(QString::fromUtf8(headers[k - 1]));
    grid->refresh();
}

// One layout for both cards, within the 800x600 screen: the item's fields with their captions
// on the left, the supplier's and the picture in the middle, the keys in a column on the right
// (each as large as the key faces draw them), the browsing frame and the sizes grid at the foot.
void AggiungiMateriale::layOut() {
    // Measures are in twips. Row r begins at 120 + 480 * r, so row 3 is at 1560, and a height of
    // 420 leaves a gap of 60 before the next row.
    constexpr int rowH = 420, step = 480, top = 120;
    const auto row = [](int r) { return top + r * step; };
    // A name this layout lacks is skipped, which lets most calls below serve both cards without a
    // test.
    const auto place = [this](const char* name, int l, int t, int w, int h) {
        if (QWidget* c = control(name)) setTwipsGeometry(c, l, t, w, h);
    };
    // Sets one line: caption, field, and the "..." key if there is one. For the department the
    // caption starts at 120, the field at 120 + 1440 = 1560 and, after 3000 of field and a gap of
    // 60, the key at 4620.
    const auto field = [&](QWidget* caption, const char* name, const char* tableKey, int r, int x, int captionW, int fieldW) {
        if (caption) setTwipsGeometry(caption, x, row(r), captionW - 60, rowH);
        place(name, x + captionW, row(r), fieldW, rowH);
        if (tableKey) place(tableKey, x + captionW + fieldW + 60, row(r), 480, rowH);
    };
    // Left: the item.
    constexpr int aX = 120, aCaption = 1440, aField = 3000, aShort = 1140;
    if (full_) place("TxtNuovoModifica", aX, row(0), aCaption + aField, rowH);
    else place("LblTitolo", aX, row(0) + 60, aCaption + aField + 540, rowH - 60);
    field(lblIns_[1], "TxtCodiceBarre", nullptr, 1, aX, aCaption, aField);
    field(lblIns_[2], "TxtDescrizione", nullptr, 2, aX, aCaption, aField);
    field(lblIns_[3], "CmbReparto", "CmdTabReparti", 3, aX, aCaption, aField);
    field(lblIns_[4], "TxtAliquotaIva", nullptr, 4, aX, aCaption, aField);
    field(lblIns_[0], "TxtQta", nullptr, 5, aX, aCaption, aField);
    // Cost and prices, each with its pair of VAT boxes (on the 1024x768 card captioned apart).
    QWidget* amountCaptions[] = {control("LblCosto"), lblIns_[5], lblIns_[6]};
    const char* amounts[] = {"TxtCosto", "TxtPrezzo1", "TxtPrezzo2"};
    for (int i = 0; i < 3; ++i) {
        // The VAT boxes start right of the short amount field: 120 + 1440 + 1140 + 60 = 2760.
        const int r = 6 + i, x = aX + aCaption + aShort + 60;
        field(amountCaptions[i], amounts[i], nullptr, r, aX, aCaption, aShort);
        // Here each box is a bare square with its caption label beside it; on the other card the
        // box carries its own text and needs the width.
        if (full_) {
            place(kPairs[i].withVat, x, row(r), 300, rowH);
            setTwipsGeometry(lblIns_.at(17 + 2 * i), x + 300, row(r), 1080, rowH);
            place(kPairs[i].net, x + 1440, row(r), 300, rowH);
            setTwipsGeometry(lblIns_.at(18 + 2 * i), x + 1740, row(r), 1140, rowH);
        } else {
            place(kPairs[i].withVat, x, row(r), 1140, rowH);
            place(kPairs[i].net, x + 1200, row(r), 1800, rowH);
        }
    }
    field(lblIns_[7], "TxtMin", nullptr, 9, aX, aCaption, aField);
    field(lblIns_[8], "txtUm", nullptr, 10, aX, aCaption, aField);
    field(control("LblCentroStampa"), "cbCentroStampa", "CmdCentroStampa", 11, aX, aCaption, aField);
    if (full_) field(lblIns_[15], "CbMagazzino", "CmdTabMagazzino", 12, aX, aCaption, aField);
    place("CkProdottoMovimento", aX, row(13), aCaption + aField, rowH);
    // Middle: the supplier, the kind of goods and the picture.
    constexpr int bX = 5820, bCaption = 1500, bField = 2280;
    field(lblIns_[9], "CboFornitore", "CmdTabFornitori", 0, bX, bCaption, bField);
    field(lblIns_[10], "TxtCodProdottoFornitore", nullptr, 1, bX, bCaption, bField);
    field(lblIns_[11], "CboGenere", "CmdTabGenere", 2, bX, bCaption, bField);
    field(lblIns_[12], "CbTaglie", "CmdTabTaglie", 3, bX, bCaption, bField);
    field(lblIns_[13], "cbColore", "CmdTabColori", 4, bX, bCaption, bField);
    field(lblIns_[14], "cbMateriale", "CmdTabMisure", 5, bX, bCaption, bField);
    // The middle column's full width of 4320: caption, field, and 540 for the gap and the "..."
    // key.
    constexpr int bW = bCaption + bField + 540;
    place("LblImmagine", bX, row(6), full_ ? bW : bW - 1500, rowH);
    place("ckIcona", bX + bW - 1440, row(6), 1440, rowH);
    place("Drive1", bX, row(7), 2000, rowH);
    // The drive list takes row 7 on the 1024x768 card, so the folder list starts one row lower and
    // is one row shorter. Both versions end at 4860, just above the file list.
    place("Dir1", bX, full_ ? row(8) : row(7), 2000, full_ ? 2 * step - 60 : 3 * step - 60);
    place("File1", bX, row(10), 2000, 4 * step - 60);
    place("Image1", bX + 2060, row(7), bW - 2060, 7 * step - 60);
    // Right: the keys, as large as their faces.
    constexpr int cX = 10320, keyW = 1500, keyH = 600, keyStep = 660;
    int y = top;
    for (const char* key : {"cmdConferma", "cmdAnnulla", "cmdTastieraVirtual", "CmdScanner", "CmdFile", "CmdElimina", "CmdProdotto"}) {
        // y moves on only for keys that exist, so the card without CmdFile shows no hole in the
        // column. What follows starts at 4080 with six keys and at 4740 with seven.
        if (!control(key)) continue;
        place(key, cX, y, keyW, keyH);
        y += keyStep;
    }
    place("LblAggiungiNonPulisci", cX, y, keyW, 660);
    setTwipsGeometry(aggiungi_.at(0), cX, y + 720, keyW, keyH);
    place("LblAggiungiPulisci", cX, y + 1380, keyW, 660);
    setTwipsGeometry(aggiungi_.at(1), cX, y + 2100, keyW, keyH);
    // Foot: browsing between products and the sizes grid.
    constexpr int footTop = 14 * step + top + 120, footH = 1500;
    place("FrScorrimento", aX, footTop, 5520, footH);
    if (QWidget* frame = control("FrScorrimento")) {
        // These become children of the frame before they are placed, because a child's position is
        // counted from its parent's corner.
        for (const char* n : {"TxtProdPrec", "TxtProdAttuale", "TxtProdSucc", "CmdProdottoIndietro", "CmdProdottoAvanti"})
            if (QWidget* c = control(n)) c->setParent(frame);
        place("TxtProdPrec", 120, 300, 1700, 420);
        place("TxtProdAttuale", 1900, 300, 1700, 420);
        place("TxtProdSucc", 3680, 300, 1700, 420);
        place("CmdProdottoIndietro", 120, 780, 1500, 600);
        place("CmdProdottoAvanti", 3880, 780, 1500, 600);
    }
    place("ListaTaglieColori", bX, footTop, bW, footH);
    for (QLabel* l : findChildren<QLabel*>()) l->setWordWrap(true);
    // Sizes the window to its content: the foot starts at 6960 and is 1500 high, which with a
    // margin of 120 makes 8580.
    setClientTwips(this, 11880, footTop + footH + 120);
}

// Creates a text box with the event filter installed. A maxLength of 0 or less leaves Qt's own
// limit in place.
QLineEdit* AggiungiMateriale::edit(const char* name, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->installEventFilter(this);
    // textChanged also fires when the program sets the text. SegnalaModifica ignores calls made
    // before the card is activated, so filling the fields at opening does not count as an edit.
    // Several other fields are marked on gaining focus instead, in eventFilter.
    connect(e, &QLineEdit::textChanged, this, [this, e] {
        const QString n = e->objectName();
        if (n == "TxtCodiceBarre" || n == "TxtDescrizione" || n == "TxtQta" || (n == "TxtCosto" && full_)) SegnalaModifica();
    });
    return e;
}

// Creates a list box and connects the few that need a reaction of their own.
QComboBox* AggiungiMateriale::combo(const char* name, bool editable) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setEditable(editable);
    c->installEventFilter(this);
    // An editable list has an inner line edit that receives mouse events itself, so it needs the
    // filter too. eventFilter maps it back to the list.
    if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    const QString n = name;
    // activated reports the user's choice only, so setting the department from code does not run
    // CmbReparto_Click.
    if (n == "CmbReparto") connect(c, QOverload<int>::of(&QComboBox::activated), this, [this] { CmbReparto_Click(); });
    if (n == "CbMagazzino") connect(c, QOverload<int>::of(&QComboBox::activated), this, [this] { CbMagazzino_Click(); });
    if (full_ && n == "CboFornitore") connect(c, &QComboBox::currentTextChanged, this, [this] { SegnalaModifica(); });
    if (full_ && n == "TxtAliquotaIva")
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            if (!GiaAttivata) return;  // the opener sets the rate it shows
            syncRate();
            SegnalaModifica();
        });
    return c;
}

// Creates a check box. The six VAT boxes are recognised by name from kPairs, which also gives the
// pair number and side their handler needs.
QCheckBox* AggiungiMateriale::check(const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, this);
    const QString n = name;
    c->setObjectName(name);
    if (n.startsWith("CkImponibile")) {
        // The VAT boxes are element 0 of their control arrays.
        arrays_.push_back(std::make_unique<ControlArray<QCheckBox>>(this, n));
        arrays_.back()->place(0, c);
    }
    c->installEventFilter(this);
    for (int i = 0; i < 3; ++i) {
        if (n == kPairs[i].withVat || n == kPairs[i].net) {
            const bool vatSide = n == kPairs[i].withVat;
            c->setChecked(vatSide);  // start state: the amounts include VAT
            // clicked comes from the user and not from setChecked, so the handlers can set the
            // partner box without calling themselves again.
            connect(c, &QCheckBox::clicked, this, [this, i, vatSide] { VatBox_Click(i, vatSide); });
        }
    }
    if (n == "CkProdottoMovimento") connect(c, &QCheckBox::toggled, this, [this] { SegnalaModifica(); });
    // toggled also reports changes made by the program. Ticking the box from the scanner, file key
    // or file list therefore runs ckIcona_Click whenever the state really changes.
    if (n == "ckIcona") connect(c, &QCheckBox::toggled, this, [this] { ckIcona_Click(); });
    return c;
}

QPushButton* AggiungiMateriale::button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    const QString n = name;
    // One handler picks the action by the key's name. The product keys are compared in full, so
    // "CmdProdotto" is not taken for "CmdProdottoAvanti"; only the table keys go by their
    // beginning.
    connect(b, &QPushButton::clicked, this, [this, n] {
        if (n == "cmdConferma") cmdConferma_Click();
        else if (n == "cmdAnnulla") cmdAnnulla_Click();
        else if (n == "CmdProdottoAvanti") CmdProdotto_Click(true);
        else if (n == "CmdProdottoIndietro") CmdProdotto_Click(false);
        else if (n == "cmdTastieraVirtual") cmdTastieraVirtual_Click();
        else if (n == "CmdScanner") CmdScanner_Click();
        else if (n == "CmdFile") CmdFile_Click();
        else if (n == "CmdProdotto") guard("CmdProdotto_Click", [&] { itemCardNeighbours().showRegister("FrmMatricole", text("TxtDescrizione")); });
        else if (n.startsWith("CmdTab") || n == "CmdCentroStampa") CmdTab_Click(n);
    });
    return b;
}

// Reads a control by name whatever its kind. Lists are handled here because their text is the
// current entry or what was typed.
QString AggiungiMateriale::text(const char* name) const {
    QWidget* w = cardControl(*this, name);
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return controlText(w);
}

void AggiungiMateriale::setText(const char* name, const QString& t) {
    QWidget* w = cardControl(*this, name);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // An editable list accepts a text that is not among its entries; a fixed one loses its
        // selection when findText returns -1.
        if (c->isEditable()) c->setCurrentText(t);
        else c->setCurrentIndex(c->findText(t));
        return;
    }
    setControlText(w, t);
}

// Draws one key in the station's skin. Numbers 4 and 5 are the two "Esegui" keys, elements 0 and 1
// of their array, which is why the name alone does not identify them.
void AggiungiMateriale::drawButton(const char* name, int number, const char* colour, int mode) {
    guard("DisegnaTasto", [&] {
        // Without skin arrays nothing is drawn and the key keeps its plain look.
        if (!hasSkinArrays()) return;
        QAbstractButton* b = nullptr;
        if (std::string_view(name) == "CmdAggiungi") {
            // The two "Esegui" elements are buttons 4 and 5.
            b = aggiungi_[number - 4];
        } else {
            b = qobject_cast<QAbstractButton*>(control(name));
        }
        DisegnaTasto(b, number, colour, mode, this, 0);
    });
}

// Runs each part in its own guard, so that one list or drawing that fails does not keep the rest
// of the card from loading.
void AggiungiMateriale::Form_Load() {
    const auto step = [this](const std::function<void()>& f) { guard("Form_Load", f); };
    // Outside Italy the 1024x768 card hides the VAT boxes and their captions. The boxes keep their
    // start state, so the amounts are still taken as including VAT.
    if (full_ && !station().italian()) {
        step([&] {
            for (const VatPair& p : kPairs) {
                control(p.withVat)->setVisible(false);
                control(p.net)->setVisible(false);
            }
            for (int i = 17; i <= 22; ++i) lblIns_.at(i)->setVisible(false);
        });
    }
    // Over the picture in the middle, on either card.
    step([&] { setTwipsGeometry(control("FrameConferma"), 4560, 3240, 5655, 1575); });
    step([&] { translateCaptions(); });
    // Both flags are cleared before the lists are filled: with GiaAttivata false, the signals
    // raised by the filling are not taken for edits.
    MaterialeModificato = false;
    GiaAttivata = false;
    if (full_) ProdottoSalvato = false;
    step([&] { CaricaCboReparto(); });
    step([&] { CreaCaricaUnitaMisura(); });
    step([&] { CaricaGeneri(); });
    step([&] { CaricaFornitori(); });
    step([&] { CaricaCboCentroStampa(); });
    // The 1024x768 card uses sizes and colours regardless; the other follows the cash desk
    // setting.
    const bool sizes = full_ || cashDeskSettings().TaglieColori;
    if (full_) step([&] { CaricaTabIva(); });
    if (sizes) {
        step([&] { CaricaTaglie(); });
        step([&] { CaricaColori(); });
        step([&] { CaricaMateriali(); });
    } else {
        step([&] {
            for (const char* n : {"CbTaglie", "cbColore", "CmdTabTaglie", "CmdTabColori", "CmdTabMisure", "ListaTaglieColori"})
                control(n)->setVisible(false);
            lblIns_[12]->hide();  // their captions go with them
            lblIns_[13]->hide();
            // cbMateriale is not among the hidden controls; it stays on the card with a blank
            // entry as its only choice.
            qobject_cast<QComboBox*>(control("cbMateriale"))->addItem(" ");
        });
    }
    step([&] {
        const QString folder = platform::localPath(station().programFolder + "\\ImmaginiProdotti");
        auto* files = qobject_cast<QListWidget*>(control("File1"));
        files->clear();
        for (const QString& f : QDir(folder).entryList(QDir::Files)) files->addItem(f);
        // The folder is kept as the list's tag, where File1_Click reads it to build the full path.
        setControlTag(files, folder);
    });
    RicaricaListaGiochi = false;
    step([&] { LeggiFileSaldi(40, *this); });
    step([&] {
        drawButton("cmdTastieraVirtual", 3, "Viola", 1);
        drawButton("CmdAggiungi", 4, "Blu", 2);
        drawButton("CmdAggiungi", 5, "Blu", 2);
        drawButton("cmdConferma", 6, "Verde", 2);
        drawButton("cmdAnnulla", 7, "Grigio", 1);
        drawButton("CmdScanner", 10, "Marrone", 1);
        if (!full_) drawButton("CmdFile", 11, "Marrone", 1);
    });
    // Stays off until SegnalaModifica reports a first change.
    control("cmdConferma")->setEnabled(false);
    step([&] { applyStationColours(); });
    step([&] { control("TxtPrezzo2")->setEnabled(true); });
    if (full_) {
        step([&] {
            ListModel l;
            CaricaMagazzini(l, false);
            auto* c = qobject_cast<QComboBox*>(control("CbMagazzino"));
            c->clear();
            // The model counts from 1 and the list box from 0, hence sel - 1 below. A selected
            // index of 0 means none, and the list box is then left as it is.
            for (int i = 1; i <= l.count(); ++i) c->addItem(l.item(i).Text);
            const int sel = l.selectedIndex();
            if (sel > 0) c->setCurrentIndex(sel - 1);
        });
    }
    step([&] { CaricaSfondoForm(*this); });
}

// Applies the station's own colours. A form or box background goes with a matching caption colour,
// so the two should be changed together.
void AggiungiMateriale::applyStationColours() {
    const InterfaceSettings& ui = interfaceSettings();
    setBackColor(this, WinColor(ui.Sfondo2));
    QWidget* browsing = control("FrScorrimento");
    setForeColor(browsing, WinColor(ui.ListTitleColor1));
    setBackColor(browsing, WinColor(ui.Sfondo1));
    const auto caption = [&](QWidget* w) { setForeColor(w, WinColor(ui.ListTitleColor2)); };
    caption(control("LblImmagine"));
    caption(control("LblCosto"));
    // Only captions up to 16 take this colour; the captions of the VAT boxes, from 17 on, are
    // passed over.
    for (int i : lblIns_.indices())
        if (i <= 16) caption(lblIns_[i]);
    for (const VatPair& p : kPairs)
        for (const char* box : {p.withVat, p.net}) {
            caption(control(box));
            setBackColor(control(box), WinColor(ui.Sfondo2));
        }
    caption(control("CkProdottoMovimento"));
    setBackColor(control("CkProdottoMovimento"), WinColor(ui.Sfondo2));
}

// On the 1024x768 card quantity and cost are locked while an item is being edited and can be
// unlocked with a password. The 800x600 card locks only the quantity, as soon as a barcode is
// shown.
void AggiungiMateriale::lockQuantityAndCost() {
    if (full_) {
        const bool editing = text("TxtNuovoModifica") == QLatin1String("Modifica");
        control("TxtQta")->setEnabled(!editing);
        control("TxtCosto")->setEnabled(!editing);
    } else {
        control("TxtQta")->setEnabled(text("TxtCodiceBarre").trimmed().isEmpty());
    }
}

// Runs each time the window comes to the front, so it separates the first time, while GiaAttivata
// is still false, from a later return.
void AggiungiMateriale::Form_Activate() {
    const auto step = [this](const std::function<void()>& f) { guard("activate", f); };
    const bool opening = !GiaAttivata;
    // Drops a mark left from before the card was shown. On a later return the flag must survive,
    // as the user's edits are then still pending.
    if (opening) MaterialeModificato = false;
    GiaAttivata = true;
    step([&] { lockQuantityAndCost(); });
    step([&] {
        // An empty description stands for a new item; an existing one keeps its own unit and cost
        // reading.
        if (!text("TxtDescrizione").isEmpty()) return;
        // A new item starts by the piece; coming back in front keeps a unit the user has chosen.
        const bool setUnit = opening || text("txtUm").trimmed().isEmpty();
        if (full_) {
            if (setUnit) setText("txtUm", Traduci("Pz"));
        } else {
            // A new item's cost is typed net, as the red caption says, and stored as typed.
            if (opening) setCostTyped(false);
            if (setUnit) setText("txtUm", "Pz");
        }
    });
    step([&] {
        QWidget* bar = control("TxtCodiceBarre");
        if (!text("TxtCodiceBarre").trimmed().isEmpty()) {
            // The save finds the rows by barcode, so a code altered here would address a different
            // item.
            bar->setEnabled(false);
            if (control("TxtDescrizione")->isEnabled()) control("TxtDescrizione")->setFocus();
        } else if (bar->isEnabled()) {
            bar->setFocus();
        }
    });
}

// Records an edit and enables Confirm. Before the first activation it does nothing, because until
// then changes come from loading and from the opener.
void AggiungiMateriale::SegnalaModifica() {
    if (!GiaAttivata) return;
    MaterialeModificato = true;
    control("cmdConferma")->setEnabled(true);
    drawButton("cmdConferma", 6, "Verde", 1);
}

// Takes a snapshot of the card for the rules. checkItemCard and saveItemCard alter this copy, not
// the controls, so whatever should be visible must be written back by the caller.
ItemCardValues AggiungiMateriale::values() const {
    ItemCardValues v;
    v.layout1024 = full_;
    v.CodiceBarre = text("TxtCodiceBarre");
    v.Descrizione = text("TxtDescrizione");
    v.Reparto = text("CmbReparto");
    // On the 800x600 card this is a display text such as "Aliquota Iva: 22%". The rules do not
    // read it as a rate, because keepsStoredRate is true for that layout.
    v.AliquotaIva = text("TxtAliquotaIva");
    if (full_) {
        v.AliquotaIvaOld = text("TxtAliquotaIvaold");
        v.Magazzino = text("CbMagazzino");
    }
    v.Qta = text("TxtQta");
    v.Costo = text("TxtCosto");
    v.Prezzo1 = text("TxtPrezzo1");
    v.Prezzo2 = text("TxtPrezzo2");
    v.Min = text("TxtMin");
    v.Um = text("txtUm");
    v.Genere = text("CboGenere");
    v.Fornitore = text("CboFornitore");
    v.CodProdottoFornitore = text("TxtCodProdottoFornitore");
    v.Taglia = text("CbTaglie");
    v.Colore = text("cbColore");
    v.Materiale = text("cbMateriale");
    // Goes back from the name shown in the list to the stored one, the reverse of shownCentre in
    // CaricaCboCentroStampa.
    v.CentroStampa = storedCentre(text("cbCentroStampa"));
    v.NomeFile = text("TxtNomeFile");
    v.InVendita = controlAs<QCheckBox>("CkProdottoMovimento")->isChecked();
    // One box of each pair is enough, as the handlers keep its partner in the opposite state.
    v.CostoConIva = controlAs<QCheckBox>(kPairs[0].withVat)->isChecked();
    v.Prezzo1ConIva = controlAs<QCheckBox>(kPairs[1].withVat)->isChecked();
    v.Prezzo2ConIva = controlAs<QCheckBox>(kPairs[2].withVat)->isChecked();
    v.TaglieColori = cashDeskSettings().TaglieColori;
    return v;
}

// Checks the card, shows the corrections, saves, and then either shows the stored values or leaves
// the changes pending. The order matters: the flags are settled last, after the fields have been
// rewritten.
void AggiungiMateriale::cmdConferma_Click() {
    guard("cmdConferma", [&] {
        ItemCardValues v = values();
        const ItemCardCheck check = checkItemCard(v);
        // The corrections of the check show on the card.
        for (const auto& [n, t] : {std::pair{"TxtMin", v.Min}, std::pair{"txtUm", v.Um}, std::pair{"TxtQta", v.Qta},
                                   std::pair{"TxtCosto", v.Costo}, std::pair{"TxtPrezzo2", v.Prezzo2}})
            if (text(n) != t) setText(n, t);
        if (check.quoteRefused) NewMsgBox("Carattere non ammesso", 48, programTitle());
        if (!check.ok) {
            // A locked field, such as the quantity while editing, cannot take the focus. The error
            // raised for it ends in this inner guard, so the message below still appears.
            guard("ControlloCampi", [&] {
                if (control(check.focus)->isEnabled()) control(check.focus)->setFocus();
                else throw AppError(5, "Invalid procedure call or argument");
            });
            NewMsgBox("Prego inserire tutti i dati - Verificare e riprovare", 64, "Aggiungi-Modifica Prodotti");
            control("cmdConferma")->setEnabled(true);
            return;
        }
        auto* frame = qobject_cast<QGroupBox*>(control("FrameConferma"));
        if (full_) {
            drawButton("CmdAggiungi", 4, "Blu", 2);
            drawButton("CmdAggiungi", 5, "Blu", 2);
            drawButton("cmdConferma", 6, "Verde", 2);
            drawButton("cmdAnnulla", 7, "Grigio", 2);
        } else {
            drawButton("CmdAggiungi", 4, "Blu", 1);
            drawButton("CmdAggiungi", 5, "Blu", 1);
            drawButton("cmdConferma", 6, "Verde", 2);
        }
        // Off while the save runs and the notice is shown, so that a second press does not start
        // another save.
        control("cmdConferma")->setEnabled(false);
        showOver(frame);  // in front of the picture box, on a ground of its own
        const ItemCardSaved saved = saveItemCard(v);
        if (saved.saved) {
            // The stored code can differ from the typed one, being generated or cut. With it on
            // the card, the next Confirm updates this item instead of adding another.
            setText("TxtCodiceBarre", saved.barcode);
            if (full_) {
                setText("TxtDescrizione", v.Descrizione);
                setText("TxtIdMagazzino", saved.idMagazzino);
            }
            // Only noted here; the game list itself is reloaded when the card is closed.
            if (saved.gameItem) RicaricaListaGiochi = true;
        } else if (full_) {
            frame->setTitle("Il Prodotto NON è stato Inserito / Modificato correttamente!");
        }
        Pausa(full_ ? 3000 : 500);
        frame->setVisible(false);
        if (!full_) frame->setTitle("Il Prodotto è stato Inserito / Modificato correttamente!");
        if (!saved.saved) {
            // Nothing was written: the changes stay pending and Confirm usable.
            control("cmdConferma")->setEnabled(true);
            drawButton("cmdConferma", 6, "Verde", 1);
            if (full_) drawButton("cmdAnnulla", 7, "Grigio", 1);
            return;
        }
        // Cleared after the fields were rewritten above, because new text in the barcode or
        // description box marks the card as changed.
        MaterialeModificato = false;
        // The stock window that opened the card lists the item saved, on either layout.
        ProdottoSalvato = true;
        if (full_) {
            drawButton("CmdAggiungi", 4, "Blu", 1);
            drawButton("CmdAggiungi", 5, "Blu", 1);
            drawButton("cmdAnnulla", 7, "Grigio", 1);
        } else {
            drawButton("cmdConferma", 6, "Verde", 1);
        }
    });
}

// Closes the card. With changes pending it asks first, and the answer "2" keeps the card open with
// its changes.
void AggiungiMateriale::cmdAnnulla_Click() {
    if (MaterialeModificato) {
        if (NewMsgBox(kUnconfirmed, 1, "MESSAGGIO DI ERRORE") == QLatin1String("2")) return;
        MaterialeModificato = false;
    }
    // A single reload at closing covers however many game items were saved meanwhile.
    if (RicaricaListaGiochi) guard("cmdAnnulla_Click", [] { CaricaListaGiochi(); });
    Unload();
}

// Mode 0 leaves the fields alone. Mode 1 clears them and presets the lists with the entries of the
// last save; another mode sets the lists to their blank entry.
void AggiungiMateriale::PulisciCampiProdotto(int mode) {
    if (mode == 0) return;
    const auto step = [this](const std::function<void()>& f) { guard("PulisciCampi", f); };
    step([&] {
        setText("TxtDescrizione", "");
        // The 1024x768 check refuses an empty quantity, cost or price, so its fields start at "0".
        // The other card may leave them empty: its check turns them into "0", except the first
        // price, which must be typed.
        for (const char* n : {"TxtCosto", "TxtPrezzo1", "TxtPrezzo2", "TxtQta", "TxtMin"}) setText(n, full_ ? "0" : "");
        setText("TxtCodProdottoFornitore", "");
    });
    const ItemCardMemory& m = itemCardMemory();
    // The order must match that of preset below, since both are read with the same index.
    const char* lists[] = {"CmbReparto", "txtUm", "CboFornitore", "CbTaglie", "cbColore", "cbMateriale"};
    QStringList preset;
    if (mode == 1) {
        // Before a first save there is no remembered unit, and the 1024x768 card falls back on the
        // translated "Pz".
        const QString unit = full_ && m.UnitaMemo.trimmed().isEmpty() ? Traduci("Pz") : m.UnitaMemo;
        preset = {m.RepartoMemo, unit, m.FornitoreMemo, m.TagliaMemo, m.ColoreMemo, m.MaterialeMemo};
    } else {
        preset = QStringList(6, QStringLiteral(" "));
    }
    // A guard for each list, so one that cannot take its value does not stop the others.
    for (int i = 0; i < 6; ++i) step([&] { setText(lists[i], preset[i]); });
    step([&] { controlAs<QCheckBox>("CkProdottoMovimento")->setChecked(true); });
    // The picture reference goes with the picture: a new item starts without one.
    step([&] { setText("TxtNomeFile", ""); });
    if (full_) {
        step([&] { controlAs<SkinImage>("Image1")->setPicture(QPixmap()); });
    } else {
        step([&] { controlAs<QCheckBox>("ckIcona")->setChecked(false); });
        // Set explicitly, because unticking a box that was already clear raises no signal and
        // ckIcona_Click would not run.
        step([&] {
            control("Dir1")->setEnabled(false);
            control("File1")->setEnabled(false);
            showNoPictureImage();
        });
    }
}

// Italian stations get the Italian picture, the others the English one.
QString itemPlaceholderPicture() {
    // Under the database root: on a room station the master's folder, as the dishes' pictures.
    return station().databaseRoot + "\\Images\\Servizio\\" +
           (station().italian() ? QStringLiteral("ImgNoDisponibile.jpg") : QStringLiteral("ImgNoDisponibile_eng.jpg"));
}

void AggiungiMateriale::showNoPictureImage() {
    controlAs<SkinImage>("Image1")->loadPicture(itemPlaceholderPicture());
}

// Prepares the card for another item. With index 0 the current fields stay as a pattern for it,
// with index 1 they are cleared.
void AggiungiMateriale::CmdAggiungi_Click(int index) {
    drawButton("CmdAggiungi", 4, "Blu", 2);
    drawButton("CmdAggiungi", 5, "Blu", 2);
    PulisciCampiProdotto(index);
    control("cmdConferma")->setEnabled(true);
    QWidget* bar = control("TxtCodiceBarre");
    bar->setEnabled(true);
    // Emptied in both cases: a save under the old barcode would overwrite the item just stored. If
    // the user types none, the save generates one.
    setText("TxtCodiceBarre", "");
    if (full_) bar->setFocus();
    else control("TxtDescrizione")->setFocus();
    // Last, because emptying the fields above marks the card as changed.
    MaterialeModificato = false;
}

// Steps to the previous or next product in the list the card was opened from, which Tag
// identifies. neighbourBarcode finds the barcode and InsModProdotti is then called with it.
void AggiungiMateriale::CmdProdotto_Click(bool forward) {
    const char* procedure = forward ? "CmdProdottoAvanti_Click" : "CmdProdottoIndietro_Click";
    QWidget* pressed = control(forward ? "CmdProdottoAvanti" : "CmdProdottoIndietro");
    // Off while the step is under way, so a fast second press does not start another one.
    pressed->setEnabled(false);
    bool go = true;
    if (MaterialeModificato && NewMsgBox(kUnconfirmed, 1, "MESSAGGIO DI ERRORE") == QLatin1String("2")) go = false;
    if (go) {
        guard(procedure, [&] {
            ItemCardServices& svc = itemCardServices();
            const std::optional<QString> next = neighbourBarcode(
                text("TxtCodiceBarre"), Tag, forward,
                [&] {
                    QStringList rows;
                    const ListModel& l = svc.stockList();
                    // The stock list counts its rows from 1 and holds the barcode in the first
                    // sub-item.
                    for (int i = 1; i <= l.count(); ++i) rows << l.item(i).SubItems(1);
                    return rows;
                },
                [&](const QString& b) { return b.trimmed().isEmpty() ? 0 : svc.findBarcode(b); },
                [&](int i) { return svc.product(i).BarCode; }, svc.productUbound());
            // At either end of the list the card keeps showing the same product.
            if (!next) return;
            InsModProdotti(*next, Tag);
            // Called after the other item is in, because the lock depends on the mode or the
            // barcode shown.
            lockQuantityAndCost();
        });
    }
    control("cmdConferma")->setEnabled(true);
    MaterialeModificato = false;
    pressed->setEnabled(true);
}

void AggiungiMateriale::cmdTastieraVirtual_Click() {
    // A reference into the shared settings: the switch outlives this card, and eventFilter reads
    // it at each mouse press.
    bool& on = interfaceSettings().TastieraVirtualeAttiva;
    on = !on;
    if (full_) {
        showFlashNotice(on ? "La Tastiera è stata Abilitata" : "La Tastiera è stata Disabilitata");
    } else {
        // The key is drawn by its skin: the new caption is drawn on it again.
        setControlCaption(control("cmdTastieraVirtual"), Traduci(on ? "Tastiera Abilitata" : "Tastiera Disabilitata"));
        drawButton("cmdTastieraVirtual", 3, "Viola", 1);
        NewMsgBox(on ? "La Tastiera è stata Abilitata per uso con Touch Screen. Toccare gli spazi di input per farla apparire."
                     : "La Tastiera è stata Disabilitata",
                  0, "Uso Tastiera");
    }
}

void AggiungiMateriale::CmdScanner_Click() {
    // Each step that fails is logged and the user chooses: retry it, go on with the next, or stop.
    const auto step = [this](const std::function<void()>& f) { return askingStep(name(), "CmdScanner_Click", f); };
    std::optional<QString> picture;
    // Stops for two reasons: the user chose to stop after an error, or no document was acquired
    // and picture is empty.
    if (!step([&] { picture = itemCardNeighbours().GestioneDocumenti(); }) || !picture) return;
    if (!step([&] { controlAs<QCheckBox>("ckIcona")->setChecked(true); })) return;
    if (!step([&] { controlAs<SkinImage>("Image1")->loadPicture(*picture); })) return;
    // The full path of the scanned picture is kept, on both layouts.
    if (!step([&] { setText("TxtNomeFile", *picture); })) return;
    SegnalaModifica();  // a new picture, as one picked from the file list: asked about when the card is left
}

// Ticking the box is enough: on the 800x600 card, which alone has this key, ckIcona_Click then
// enables the folder and file lists.
void AggiungiMateriale::CmdFile_Click() { controlAs<QCheckBox>("ckIcona")->setChecked(true); }

// Shows the picked picture and notes its reference for the save.
void AggiungiMateriale::File1_Click(const QString& fileName) {
    const QString folder = controlTag(control("File1"));
    const QString path = folder + "/" + fileName;
    QImage image(platform::localPath(path));
    // A file Qt cannot read as an image gives the placeholder, and the function ends before a new
    // reference is noted.
    if (image.isNull()) {
        showNoPictureImage();
        return;
    }
    controlAs<SkinImage>("Image1")->setPicture(QPixmap::fromImage(image));
    // The reference differs by layout: the 1024x768 card keeps folder and name, the 800x600 card
    // only the file name.
    if (full_) {
        setText("TxtNomeFile", path);
        SegnalaModifica();
    } else {
        setText("TxtNomeFile", fileName);
        controlAs<QCheckBox>("ckIcona")->setChecked(true);
    }
}

// Runs on each change of the box, whether made by the user or by the program. The 1024x768 card
// hides the box and needs none of this.
void AggiungiMateriale::ckIcona_Click() {
    if (full_) return;
    SegnalaModifica();
    const bool on = controlAs<QCheckBox>("ckIcona")->isChecked();
    control("Dir1")->setEnabled(on);
    control("File1")->setEnabled(on);
    // Unticking also discards the picture's reference, so the next save stores the item without
    // one.
    if (!on) {
        setText("TxtNomeFile", "");
        showNoPictureImage();
    }
}

// On the 800x600 card a touch switches how the cost is read; on the 1024x768 card it asks for the
// password that unlocks quantity and cost.
void AggiungiMateriale::LblCosto_Click() {
    auto* l = qobject_cast<QLabel*>(control("LblCosto"));
    if (!full_) {
        // The caption says how the cost box is read: touching it says the other, amount as typed.
        const bool real = l->text().toUpper() == Traduci("COSTO REALE").toUpper();
        // The present state is read from the caption, compared in capitals because the card starts
        // with "Costo Reale" and setCostTyped writes "COSTO REALE".
        setCostTyped(!real);
        return;
    }
    if (!CheckPwModulo("MagazzinoQta")) return;
    control("TxtQta")->setEnabled(true);
    control("TxtCosto")->setEnabled(true);
    control("TxtCosto")->setFocus();
}

// The caption's number does not matter. It unlocks the same two fields as the cost caption but
// puts the focus on the quantity.
void AggiungiMateriale::LblIns_DblClick(int) {
    if (!full_ || !CheckPwModulo("MagazzinoQta")) return;
    control("TxtQta")->setEnabled(true);
    control("TxtCosto")->setEnabled(true);
    control("TxtQta")->setFocus();
}

void AggiungiMateriale::TxtQta_DblClick() {
    if (!full_) return;
    frmCodice& d = form<frmCodice>();
    d.Tag = "GEN";
    d.Show(vbModal);
    Pausa(100);
    // The code window is modal, so EsitoCodice is read only after it has closed.
    if (EsitoCodice != 1) showFlashNotice("Impossibile cambiare la giacenza");
}

void AggiungiMateriale::CbMagazzino_Click() {
    // The id shown beside the name is for the card; the save looks the warehouse up again by its
    // name.
    setText("TxtIdMagazzino", QString::number(CercaNomeMagazzino(text("CbMagazzino"))));
    SegnalaModifica();
}

void AggiungiMateriale::CmbReparto_Click() {
    // One rate for the toggles and the save: the department's, unless the item has its own.
    guard("CmbReparto_Click", [&] {
        const int dep = departmentIndex(text("CmbReparto"));
        if (!full_) {
            // An unknown department empties the text; one at 22 shows as "Aliquota Iva: 22%" in
            // Italian.
            setText("TxtAliquotaIva", dep < 0 ? QString() : Traduci("Aliquota Iva:") + u' ' + QString::number(RepartiRam()[dep].Iva) + "%");
        }
    });
    // Outside the guard, so the working rate is renewed even when the display above fails.
    syncRate();
    SegnalaModifica();
}

// Keeps the hidden TxtIva in step with department and VAT field. A rate of 22 is written as the
// fraction 0.22 in regional form; with an unknown department the last value stays.
void AggiungiMateriale::syncRate() {
    guard("syncRate", [&] {
        if (const std::optional<double> rate = effectiveVatRate(values())) setText("TxtIva", regionalNumberText(*rate / 100));
    });
}

// Handles a click on one of the six VAT boxes: sets the partner, then converts the amount to the
// side now ticked.
void AggiungiMateriale::VatBox_Click(int pair, bool vatSide) {
    guard("VatBox_Click", [&] {
        const VatPair& p = kPairs[pair];
        auto* clicked = controlAs<QCheckBox>(vatSide ? p.withVat : p.net);
        auto* partner = controlAs<QCheckBox>(vatSide ? p.net : p.withVat);
        // Ticking a box chooses its own side, unticking it chooses the other. Unticking "Con IVA"
        // gives false, so the amount goes to net.
        const bool toVat = clicked->isChecked() ? vatSide : !vatSide;
        partner->setChecked(!clicked->isChecked());
        // With 0.22 in TxtIva, 12.20 becomes 10.00 on going to net. The last argument picks the
        // special reading of the 1024x768 card's cost.
        setText(p.amount, toggleVatAmount(text(p.amount), text("TxtIva"), toVat, full_ && pair == 0));
        // Only the 800x600 card has a cost caption that must follow the boxes.
        if (!full_ && pair == 0) setCostTyped(toVat);
    });
}

// Changes how the cost is read, not the amount itself. VatBox_Click converts the amount before
// calling this; LblCosto_Click does not convert it.
void AggiungiMateriale::setCostTyped(bool withVat) {
    // The 800x600 card's cost caption and the cost pair say one thing: "COSTO REALE" in black with
    // "Con IVA" ticked, "COSTO NO IVA" in red with "Imponibile" ticked.
    controlAs<QCheckBox>(kPairs[0].withVat)->setChecked(withVat);
    controlAs<QCheckBox>(kPairs[0].net)->setChecked(!withVat);
    auto* l = qobject_cast<QLabel*>(control("LblCosto"));
    l->setText(Traduci(withVat ? "COSTO REALE" : "COSTO NO IVA"));
    l->setStyleSheet(withVat ? "color: #000000" : "color: #ff0000");
}

// Applies the key filter to a box. Working through the box's own insert and backspace respects
// cursor, selection and maximum length. Returns false when the key is discarded.
bool AggiungiMateriale::numericKey(QLineEdit* field, QChar key) {
    const std::optional<QChar> k = filterNumericKey(field->text(), key);
    if (!k) return false;
    if (*k == QChar(8)) field->backspace();
    else field->insert(QString(*k));
    return true;
}

// Passes a value typed in one of the extendable lists on to its table when the list is left; a
// list not in kAddingLists is ignored.
void AggiungiMateriale::listLostFocus(QComboBox* list) {
    for (const auto& [name, kind] : kAddingLists) {
        if (list->objectName() != QLatin1String(name)) continue;
        const QString value = list->currentText();
        // The several-suppliers entry is no supplier.
        if (QLatin1String(name) == QLatin1String("CboFornitore") &&
            value.trimmed().compare(Traduci("Multi fornitore"), Qt::CaseInsensitive) == 0)
            break;
        InsModTabella(kind, value);
        if (QLatin1String(name) == QLatin1String("CbTaglie")) SegnalaModifica();
    }
}

// Normalises the code and moves on to the description, so a scanner that sends Enter leads
// straight to the next field.
void AggiungiMateriale::TxtCodiceBarre_Enter() {
    const QString code = barcodeOnEnter(text("TxtCodiceBarre"));
    if (code != text("TxtCodiceBarre")) setText("TxtCodiceBarre", code);
    // The 1024x768 card warns when the code is already in use. The answer "7" empties the box;
    // otherwise the code stays, and a save then works on the existing item.
    if (full_ && !code.trimmed().isEmpty() && itemCardServices().findBarcode(code) > 0) {
        if (NewMsgBox("Il codice inserito esite! vuoi modificarlo?", 4, programTitle()) == QLatin1String("7")) {
            setText("TxtCodiceBarre", "");
            control("TxtCodiceBarre")->setFocus();
            return;
        }
    }
    control("TxtDescrizione")->setFocus();
}

// Asks quantity, price and barcode for each ticked size that has no quantity yet.
void AggiungiMateriale::ListaTaglieColori_Click() {
    auto* grid = controlAs<ListView>("ListaTaglieColori");
    ListModel& m = grid->model();
    const QString title = "Prodotto: " + text("TxtDescrizione");
    for (int i = 1; i <= m.count(); ++i) {
        ListItem& row = m.item(i);
        // Sub-item 4 is the quantity, 5 the price and 6 the barcode. Rows with a quantity are
        // passed over, so a further click does not ask for them again.
        if (!row.Checked || !row.SubItems(4).isEmpty()) continue;
        QString qta = InserisciStringa("Inserimento Quantità: ", title, "", "Falso", false);
        // An answer that is no number leaves the cell empty, and the row is then asked for again
        // at the next click while it stays ticked.
        if (!isRegionalNumber(qta)) qta.clear();
        QString price = InserisciStringa("Inserimento Prezzo: ", title, "", "Falso", false);
        if (!isRegionalNumber(price)) price.clear();
        const QString bar = InserisciStringa("Inserimento Codice a Barre: ", title, "", "Falso", false);
        row.setSubItems(4, qta);
        row.setSubItems(5, price);
        row.setSubItems(6, bar);
    }
    grid->refresh();
}

// Opens the window behind a "..." key and, for most of them, refills the matching list so that new
// entries can be chosen at once.
void AggiungiMateriale::CmdTab_Click(const QString& b) {
    const auto editor = [&](const QStringList& args) {
        // Only the 1024x768 card opens the general table editor; on the other the key just refills
        // the list.
        if (full_) itemCardNeighbours().InsModTab(args);
    };
    const QString inv = "Invisibile", str = "Stringa";
    if (b == "CmdTabColori") {
        // The sixteen entries follow the order that InsModTab unpacks, empty ones included, since
        // the position gives each its meaning.
        editor({"Tabella Colori", "DbBar", "Colori", "IDTC", "NomeElemento", "Pos", "", "NomeElemento", inv, str, str, inv,
                "Id Colore", "Nome Elemento", "Posizione", ""});
        CaricaColori();
    } else if (b == "CmdTabGenere") {
        editor({"Tabella Generi di Magazzino", "DbBar", "GeneriMagazzino", "Cod", "Descrizione", "Note", "", "Descrizione",
                inv, str, str, inv, "Codice", "Descrizione", "Note", ""});
        CaricaGeneri();
    } else if (b == "CmdTabMisure") {
        editor({"Tabella Tipo Materiale", "DbBar", "TipoMateriale", "IDTC", "NomeElemento", "Pos", "", "NomeElemento", inv,
                str, str, inv, "Id Tipo Materiale", "Descrizione", "Pos", ""});
        CaricaMateriali();
    } else if (b == "CmdTabTaglie") {
        editor({"Tabella Taglie", "DbBar", "Taglie", "IDTC", "NomeElemento", "Pos", "", "NomeElemento", inv, str, str, inv,
                "Id Taglia", "Descrizione", "Pos", ""});
        CaricaTaglie();
    } else if (b == "CmdTabFornitori") {
        itemCardNeighbours().showRegister("frmFornitori", QString());
        CaricaFornitori();
    } else if (b == "CmdTabReparti") {
        itemCardNeighbours().showRegister("RepartiCassa", QString());
        CaricaCboReparto();
    } else if (b == "CmdCentroStampa") {
        itemCardNeighbours().showRegister("frmNewCProduzione", QString());
    } else if (b == "CmdTabMagazzino") {
        itemCardNeighbours().showRegister("FrmUbicazioneMagazzini", QString());
    }
}

// Runs a key by its position in the skin. index counts from 0 and the cases from 1, as in
// drawButton: index 5 is case 6, Confirm.
void AggiungiMateriale::PremiPulsante(int index) {
    guard("PremiPulsante", [&] { EffettoTasto(index, this, 1); });
    switch (index + 1) {
    case 3: cmdTastieraVirtual_Click(); break;
    case 4: CmdAggiungi_Click(0); break;
    case 5: CmdAggiungi_Click(1); break;
    case 6: cmdConferma_Click(); break;
    case 7: cmdAnnulla_Click(); break;
    case 10: CmdScanner_Click(); break;
    case 11:
        if (!full_) CmdFile_Click();
        break;
    default: break;
    }
}

// Lists.

void AggiungiMateriale::fillFromTable(QComboBox* list, const QString& sql, platform::Database& db, const QString& field,
                                      const QString& procedure, bool endAtFailure) {
    // Emptied and given its blank entry before the guarded part, so a failed query still leaves a
    // list that offers the blank choice.
    list->clear();
    list->addItem(" ");
    guard(procedure, [&] {
        QSqlQuery q = db.query(sql);
        const int col = q.record().indexOf(field);
        while (q.next()) {
            const QVariant value = q.value(col);
            // With endAtFailure a null ends the list there, keeping the entries read so far;
            // without it the null becomes an empty entry and reading goes on.
            if (value.isNull() && endAtFailure) throw AppError(94, "Invalid use of Null");
            // Descriptions are trimmed so that the text chosen carries no padding.
            list->addItem(field == QLatin1String("Descrizione") ? value.toString().trimmed() : value.toString());
        }
    });
}

// Fills the size list and the sizes grid from one query. Calling it again rebuilds the grid, so
// ticks and quantities entered there are lost.
void AggiungiMateriale::CaricaTaglie() {
    auto* list = controlAs<QComboBox>("CbTaglie");
    auto* grid = controlAs<ListView>("ListaTaglieColori");
    grid->model().clear();
    list->clear();
    list->addItem(" ");
    guard("CaricaTaglie", [&] {
        QSqlQuery q = DbBar.query("SELECT IDTC, NomeElemento FROM Taglie ORDER BY NomeElemento");
        int key = 0;
        while (q.next()) {
            list->addItem(q.value(1).toString());
            // The row's text is the size's id and its key runs "k1", "k2" and so on; the name goes
            // in the first sub-item.
            ListItem& row = grid->model().add(q.value(0).toString(), 0, "k" + QString::number(++key));
            row.setSubItems(1, q.value(1).toString());
        }
    });
    grid->refresh();
}

void AggiungiMateriale::CaricaColori() {
    fillFromTable(controlAs<QComboBox>("cbColore"), "SELECT NomeElemento FROM Colori ORDER BY NomeElemento", DbBar,
                  "NomeElemento", "CaricaColori", true);
}

void AggiungiMateriale::CaricaMateriali() {
    fillFromTable(controlAs<QComboBox>("cbMateriale"), "SELECT NomeElemento FROM TipoMateriale ORDER BY NomeElemento", DbBar,
                  "NomeElemento", "CaricaMateriali", true);
}

void AggiungiMateriale::CaricaGeneri() {
    fillFromTable(controlAs<QComboBox>("CboGenere"), "SELECT Descrizione FROM GeneriMagazzino ORDER BY TRIM(Descrizione)",
                  DbBar, "Descrizione", "CaricaGeneri", true);
}

void AggiungiMateriale::CaricaCboCentroStampa() {
    auto* centres = controlAs<QComboBox>("cbCentroStampa");
    fillFromTable(centres, "SELECT CentroP FROM AreeProduzione", dbZorid, "CentroP", "CaricaCboCentroStampa", false);
    // Rewrites the entries with the names to display, the blank one included; values() converts
    // the choice back.
    for (int i = 0; i < centres->count(); ++i) centres->setItemText(i, shownCentre(centres->itemText(i)));
}

// The 1024x768 card lists departments from memory in their table order, the 800x600 card reads
// them from the database sorted by name.
void AggiungiMateriale::CaricaCboReparto() {
    auto* list = controlAs<QComboBox>("CmbReparto");
    list->clear();
    list->addItem(" ");
    guard("CaricaCboReparto", [&] {
        if (full_) {
            const QString hidden = Traduci("Reparto").toUpper();
            for (const RecordRepartoRam& r : RepartiRam())
                if (r.Descrizione.left(7).toUpper() != hidden) list->addItem(r.Descrizione);
            return;
        }
        QSqlQuery q = DbBar.query("SELECT Descrizione FROM Reparti ORDER BY TRIM(Descrizione)");
        while (q.next()) {
            // A department without a description cannot be chosen by name and is left out.
            if (q.value(0).isNull()) continue;
            const QString d = q.value(0).toString().trimmed();
            if (d.left(7).toUpper() == QLatin1String("REPARTO") || isRegionalNumber(d.mid(7))) continue;
            list->addItem(d);
        }
    });
}

// The 1024x768 card offers five fixed units in the station's language, which unitKeyword turns
// back on saving. The 800x600 card takes its list from SetUp.ini.
void AggiungiMateriale::CreaCaricaUnitaMisura() {
    auto* list = controlAs<QComboBox>("txtUm");
    guard("CreaCaricaUnitaMisura", [&] {
        if (full_) {
            list->clear();
            list->addItem(" ");
            for (const char* u : {"Pz", "Kg", "Gr", "Lt", "Cm"}) list->addItem(Traduci(u));
            return;
        }
        const QString ini = station().programFolder + "\\SetUp.ini";
        const char* defaults[] = {"Bot", "Pz", "Kg", "gr", "Lt", "Fogli", "Spicchi"};
        for (int n = 1; n <= 7; ++n) {
            const QString key = "Unita" + QString::number(n);
            // "?" is the default asked for, so reading it back means the key is absent. Only then
            // is the standard unit written, and units changed by the user stay.
            if (LeggiIni(ini, "UnitaMisura", key, "?") == QLatin1String("?")) ScriviIni(ini, "UnitaMisura", key, defaults[n - 1]);
        }
        list->clear();
        list->addItem(" ");
        for (int n = 1; n <= 25; ++n) {
            const QString value = LeggiIni(ini, "UnitaMisura", "Unita" + QString::number(n), "?");
            // The list ends at the first missing number: with Unita1 to Unita9 and Unita11
            // present, Unita11 is not reached.
            if (value == QLatin1String("?")) break;
            list->addItem(value);
        }
    });
}

void AggiungiMateriale::CaricaFornitori() {
    auto* list = controlAs<QComboBox>("CboFornitore");
    list->clear();
    list->addItem(" ");
    guard("CaricaFornitori", [&] {
        const auto& table = VettoreFornitori();
        // Starts at 1: element 0 of the supplier table is not listed.
        for (size_t i = 1; i < table.size(); ++i) list->addItem(table[i].Descrizione);
    });
}

void AggiungiMateriale::CaricaTabIva() {
    auto* list = controlAs<QComboBox>("TxtAliquotaIva");
    list->clear();
    guard("CaricaTabIva", [&] {
        QSqlQuery q = DbStoricoCassa.query("SELECT AliquotaIVA FROM TabellaCodiciIva ORDER BY AliquotaIVA");
        while (q.next()) {
            list->addItem(q.value(0).toString());
            // Each rate is selected in turn, so the last and highest one remains. During loading
            // the change signal is ignored, as GiaAttivata is still false.
            list->setCurrentText(q.value(0).toString());
        }
    });
}

// Receives the events of the fields, boxes and captions that have no signal for what the card
// needs. Returning true consumes an event; the rest go on to the base class. Exceptions are caught
// here because they must not travel through Qt's event loop.
bool AggiungiMateriale::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return Form::eventFilter(watched, event);
    QWidget* owner = w;
    // An event from a list's inner line edit is treated as the list's own, so the name tests below
    // work for both.
    if (auto* c = qobject_cast<QComboBox*>(w->parentWidget()); c && qobject_cast<QLineEdit*>(w)) owner = c;
    const QString n = owner->objectName();
    try {
        switch (event->type()) {
        case QEvent::FocusIn: {
            // Entering one of these selects its content, so the first key typed replaces it.
            static const QStringList selectAll = {"TxtDescrizione", "TxtQta", "TxtMin", "TxtCosto", "TxtPrezzo1", "TxtPrezzo2",
                                                  "TxtCodProdottoFornitore"};
            // Entering one of these already counts as a change, even if nothing is typed; this is
            // what enables Confirm for fields whose text is not watched.
            static const QStringList mark = {"TxtMin", "TxtCosto", "TxtPrezzo1", "TxtPrezzo2", "TxtCodProdottoFornitore", "txtUm",
                                             "CbTaglie", "cbColore", "cbMateriale", "CboGenere", "CboFornitore", "CmbReparto",
                                             "cbCentroStampa"};
            if (selectAll.contains(n))
                if (auto* e = qobject_cast<QLineEdit*>(owner)) e->selectAll();
            if (mark.contains(n) || (full_ && n == "TxtAliquotaIva") || n.startsWith("CkImponibile")) SegnalaModifica();
            break;
        }
        case QEvent::FocusOut:
            // The list and its inner line edit both pass through here. Reacting to the list alone
            // hands the value over once.
            if (auto* c = qobject_cast<QComboBox*>(owner); c && w == owner) listLostFocus(c);
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            // Consumed, so that Enter does nothing else in the window.
            if (n == "TxtCodiceBarre" && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                TxtCodiceBarre_Enter();
                return true;
            }
            // Keys that type no character (Tab, the arrows, Delete) move and edit as in any field.
            const bool typesCharacter = k->key() == Qt::Key_Backspace || (!k->text().isEmpty() && k->key() != Qt::Key_Delete);
            if (!full_ && typesCharacter && (n == "TxtCosto" || n == "TxtMin" || n == "TxtQta")) {
                const QChar key = k->key() == Qt::Key_Backspace ? QChar(8) : k->text()[0];
                numericKey(qobject_cast<QLineEdit*>(owner), key);
                // Consumed even when the filter discards the key; otherwise the box would insert
                // it by itself.
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (n == "LblCosto") LblCosto_Click();
            break;
        case QEvent::MouseButtonPress: {
            if (!interfaceSettings().TastieraVirtualeAttiva) break;
            for (const char* f : kKeyboardFields) {
                // Names are compared without regard to case, and a field not in the table opens no
                // keyboard.
                if (n.compare(QLatin1String(f), Qt::CaseInsensitive) != 0) continue;
                auto& kb = form<frmTastiera>();
                int mode = 9;
                kb.AbilitaDisabilita(mode, this, n, false);
                kb.Show(vbModal);
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (n == "TxtQta") TxtQta_DblClick();
            for (int i : lblIns_.indices())
                if (watched == lblIns_[i]) LblIns_DblClick(i);
            break;
        default: break;
        }
    } catch (...) {
        // The error is logged under the name of the control concerned, and the event still goes on
        // to the base class.
        TracciaErrore(currentError(), name(), n);
    }
    return Form::eventFilter(watched, event);
}
