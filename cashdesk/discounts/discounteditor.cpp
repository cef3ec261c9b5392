/*
 * Builds and drives the window where discount offers, customer cards and customers' information
 * records are edited. The constructor creates the widgets and connects them through build();
 * Form_Load then places the picker lists and fills them, one guarded step at a time. The hidden
 * box TxtCodCliente holds the code of the customer being worked on: CmbClienti_Click and
 * apriGestioneSconti write it, customerCode() reads it back as a number. The command keys run the
 * same handlers whether they are clicked or called by index through ClickPulsante. While busy()
 * has the window blocked, the list blocked_ is not empty, and Form_QueryUnload refuses to close on
 * that sign.
 */
#include "cashdesk/discounts/discounteditor.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/comboentries.h"
#include "core/forms/form.h"
#include "core/forms/formresize.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/loadingpanel.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/customers.h"
#include "platform/clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Runs during static initialization, before anything can ask for the form by name. Only the lambda
// is handed over here, so form<FrmSconti>() is not called until that lambda is. The outer lambda
// returns true merely to give the constant an initializer.
const bool registered = [] {
    registerFormFactory(QStringLiteral("FrmSconti"), [] { return &form<FrmSconti>(); });
    return true;
}();

// Every label made here gets the same object name, so a search by name cannot tell them apart.
// Callers that need one again must keep the returned pointer, as build() does in captions_.
QLabel* labelAt(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = named(new QLabel(text, parent), QStringLiteral("Label"));
    setTwipsGeometry(l, left, top, width, 270);
    return l;
}

QLineEdit* textBox(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* t = named(new QLineEdit(parent), name);
    setTwipsGeometry(t, left, top, width, 330);
    return t;
}

QPushButton* key(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    auto* b = named(new QPushButton(text, parent), name);
    setTwipsGeometry(b, left, top, width, 450);
    return b;
}

// Creates a list whose columns all start at the same width. Names the model as well as the view,
// and switches off editing in the cells. The result has no geometry yet: the caller places it, or
// Form_Load does for the four pickers.
ListView* list(QWidget* parent, const QString& name, std::initializer_list<const char*> headers, int width, bool checks) {
    auto* v = named(new ListView(parent), name);
    ListModel& m = v->model();
    m.Name = name;
    // The headers are narrow literals holding UTF-8, such as "Città", so they must be decoded as
    // UTF-8 and not as Latin-1.
    for (const char* h : headers) m.addColumn(QString::fromUtf8(h), width);
    m.Checkboxes = checks;
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->refresh();
    return v;
}

// Prepares one member of a numbered group. The members share one object name, and the "Index"
// property tells them apart. Returns the widget with its own type, so the result can go straight
// into the member array.
template <class T>
T* element(T* w, const QString& name, int index) {
    w->setObjectName(name);
    w->setProperty("Index", index);
    return w;
}

}  // namespace

FrmSconti::FrmSconti() { build(); }
// Nothing is deleted by hand: the widgets have Qt parents, which destroy them, and the members are
// plain pointers to them.
FrmSconti::~FrmSconti() = default;

// Lays out the large window first, in twips, and ends by switching to the small layout where the
// station needs it. The order matters at the end: the arrays for the skin and the 800x600 layout
// come after the widgets they work on, and centring comes last because it needs the final size.
void FrmSconti::build() {
    setObjectName(QStringLiteral("FrmSconti"));
    setCaption(QStringLiteral("Offerte Sconti"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // At 96 dpi a pixel is 15 twips, so this is 1016 x 764 pixels, just inside a 1024 x 768
    // screen.
    setClientTwips(this, 15240, 11460);

    // Offers.
    FrOfferte = named(new QGroupBox(QStringLiteral("Lista Offerte"), this), QStringLiteral("FrOfferte"));
    setTwipsGeometry(FrOfferte, 60, 60, 4320, 3780);
    LstOfferte = list(FrOfferte, QStringLiteral("LstOfferte"), {"Id", "Descrizione", "Creato", "Scadenza"}, 1000, true);
    LstOfferte->model().column(1).Width = 500;
    LstOfferte->model().column(2).Width = 1400;
    // list() has already refreshed the view with equal widths; the columns were changed in the
    // model since, so the view is refreshed again.
    LstOfferte->refresh();
    setTwipsGeometry(LstOfferte, 120, 300, 4080, 3360);

    // The offer.
    FrOfferta = named(new QGroupBox(QStringLiteral("Offerta sconto"), this), QStringLiteral("FrOfferta"));
    setTwipsGeometry(FrOfferta, 4440, 60, 6420, 3780);
    captions_.descrizione = labelAt(FrOfferta, QStringLiteral("Descrizione Offerta"), 120, 330, 1980);
    TxtDescrizione = textBox(FrOfferta, QStringLiteral("TxtDescrizione"), 2160, 300, 4140);
    FrTipoOfferta = named(new QGroupBox(QStringLiteral("Tipo offerta"), FrOfferta), QStringLiteral("FrTipoOfferta"));
    setTwipsGeometry(FrTipoOfferta, 120, 720, 3420, 1020);
    const char* kinds[] = {"Sconto sul venduto", "Omaggio prodotto sul venduto"};
    for (int i = 0; i < 2; ++i) {
        OptTipoOfferta[i] = element(new QRadioButton(QString::fromUtf8(kinds[i]), FrTipoOfferta), QStringLiteral("OptTipoOfferta"), i);
        // Turns off Qt's own grouping of radio buttons with the same parent, under which a checked
        // button cannot be cleared without checking another. The group is left to selectOption(),
        // which the clicked handlers below call. The same holds for OptOfferta and OptClienti.
        OptTipoOfferta[i]->setAutoExclusive(false);
        setTwipsGeometry(OptTipoOfferta[i], 120, 300 + i * 330, 3240, 300);
    }
    const char* scopes[] = {"Per prodotto", "Per reparto", "Per genere"};
    for (int i = 0; i < 3; ++i) {
        OptOfferta[i] = element(new QRadioButton(QString::fromUtf8(scopes[i]), FrOfferta), QStringLiteral("OptOfferta"), i);
        OptOfferta[i]->setAutoExclusive(false);
        setTwipsGeometry(OptOfferta[i], 3660, 780 + i * 330, 2640, 300);
    }
    CkScontoPerc = named(new QCheckBox(QStringLiteral("Sconto in percentuale"), FrOfferta), QStringLiteral("CkScontoPerc"));
    setTwipsGeometry(CkScontoPerc, 120, 1860, 3300, 300);
    CkScadenza = named(new QCheckBox(QStringLiteral("Scadenza"), FrOfferta), QStringLiteral("CkScadenza"));
    setTwipsGeometry(CkScadenza, 120, 2250, 1500, 300);
    MaskDataScadenza = named(new QDateEdit(FrOfferta), QStringLiteral("MaskDataScadenza"));
    MaskDataScadenza->setCalendarPopup(true);
    MaskDataScadenza->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setTwipsGeometry(MaskDataScadenza, 1680, 2220, 1740, 360);
    captions_.numeroOfferta = labelAt(FrOfferta, QStringLiteral("N° offerta"), 120, 2760, 1500);
    TxtIdOfferta = textBox(FrOfferta, QStringLiteral("TxtIdOfferta"), 1680, 2730, 1740);
    TxtIdOfferta->setReadOnly(true);
    TxtIdOfferta->setText(QStringLiteral("0"));
    FrClienti = named(new QGroupBox(QStringLiteral("Clienti"), FrOfferta), QStringLiteral("FrClienti"));
    setTwipsGeometry(FrClienti, 3540, 1860, 2760, 1020);
    const char* holders[] = {"Tutti i clienti", "Seleziona i clienti"};
    for (int i = 0; i < 2; ++i) {
        OptClienti[i] = element(new QRadioButton(QString::fromUtf8(holders[i]), FrClienti), QStringLiteral("OptClienti"), i);
        OptClienti[i]->setAutoExclusive(false);
        setTwipsGeometry(OptClienti[i], 120, 300 + i * 330, 2520, 300);
    }
    // A box that is never shown to the user but carries state: the code of the current customer as
    // text, "0" for none in particular. It sits in FrOfferta, which starts disabled; that does not
    // matter, since code can set the text of a disabled or hidden box.
    TxtCodCliente = textBox(FrOfferta, QStringLiteral("TxtCodCliente"), 3600, 3000, 900);
    TxtCodCliente->setText(QStringLiteral("0"));
    TxtCodCliente->hide();

    // The customer the editor works for, and the card panel.
    FrCliente = named(new QGroupBox(QStringLiteral("Dati Cliente"), this), QStringLiteral("FrCliente"));
    setTwipsGeometry(FrCliente, 10920, 60, 4260, 1860);
    CmbClienti = named(new QComboBox(FrCliente), QStringLiteral("CmbClienti"));
    setTwipsGeometry(CmbClienti, 120, 300, 4020, 360);
    LblNome = named(new QLabel(FrCliente), QStringLiteral("LblNome"));
    setTwipsGeometry(LblNome, 120, 750, 1980, 270);
    LblCognome = named(new QLabel(FrCliente), QStringLiteral("LblCognome"));
    setTwipsGeometry(LblCognome, 2160, 750, 1980, 270);
    lblRagioneSociale = named(new QLabel(FrCliente), QStringLiteral("lblRagioneSociale"));
    setTwipsGeometry(lblRagioneSociale, 120, 1050, 4020, 270);
    CmdAssegna = key(FrCliente, QStringLiteral("CmdAssegna"), QStringLiteral("Assegna Offerta"), 2160, 1350, 1980);
    FrClienteCard = named(new QGroupBox(this), QStringLiteral("FrClienteCard"));
    setTwipsGeometry(FrClienteCard, 10920, 1980, 4260, 1860);
    for (int i = 0; i < 8; ++i) {
        LblFrameCliente[i] = element(new QLabel(FrClienteCard), QStringLiteral("LblFrameCliente"), i);
        // The top wraps after six lines: label 5 lies at 180 + 5 x 270 = 1530, and label 6 would
        // fall back on 180, over label 0. That is why the last two must stay hidden.
        setTwipsGeometry(LblFrameCliente[i], 120, 180 + (i % 6) * 270, 4020, 255);
        if (i >= 6) LblFrameCliente[i]->hide();  // never written
    }

    // What the offer covers.
    FrRepProd = named(new QGroupBox(QStringLiteral("Reparti / Prodotti da inserire in offerta"), this), QStringLiteral("FrRepProd"));
    setTwipsGeometry(FrRepProd, 60, 3900, 15180, 3300);
    LblOfferta[0] = element(new QLabel(QStringLiteral("N°Acquisti"), FrRepProd), QStringLiteral("LblOfferta"), 0);
    setTwipsGeometry(LblOfferta[0], 120, 360, 1240, 270);
    TxtNumAcquisti = textBox(FrRepProd, QStringLiteral("TxtNumAcquisti"), 1380, 330, 900);
    Label1_3 = element(new QLabel(QStringLiteral("<----->"), FrRepProd), QStringLiteral("Label1"), 3);
    setTwipsGeometry(Label1_3, 2400, 360, 900, 270);
    LblOfferta[1] = element(new QLabel(QStringLiteral("N°Gratis"), FrRepProd), QStringLiteral("LblOfferta"), 1);
    setTwipsGeometry(LblOfferta[1], 3360, 360, 1080, 270);
    TxtNumGratis = textBox(FrRepProd, QStringLiteral("TxtNumGratis"), 4440, 330, 900);
    LblOfferta[2] = element(new QLabel(QStringLiteral("Valore sconto"), FrRepProd), QStringLiteral("LblOfferta"), 2);
    setTwipsGeometry(LblOfferta[2], 5520, 360, 1560, 270);
    TxtSconto = textBox(FrRepProd, QStringLiteral("TxtSconto"), 7080, 330, 1200);
    CmdSelDesel = key(FrRepProd, QStringLiteral("CmdSelDesel"), QStringLiteral("Seleziona tutti"), 9600, 270, 2400);
    // The pickers for products, departments and genres share one place, which Form_Load gives
    // them, so no more than one of them should be visible at a time. Products are the one shown at
    // the start; the customers' list has its own place beside them.
    LstProdotti = list(FrRepProd, QStringLiteral("LstProdotti"), {"Barcode", "Prodotto", "Reparto", "Id Offerta"}, 2000, true);
    LstReparti = list(FrRepProd, QStringLiteral("LstReparti"), {"Reparto"}, 4000, true);
    LstGeneri = list(FrRepProd, QStringLiteral("LstGeneri"), {"Genere"}, 4000, true);
    LstClienti = list(FrRepProd, QStringLiteral("LstClienti"), {"Ragione sociale", "Indirizzo", "Città", "Telefono"}, 1300, true);
    LstClienti->model().column(1).Width = 1900;
    LstClienti->refresh();
    LstReparti->hide();
    LstGeneri->hide();

    // The tabs.
    SSTabClienti = named(new QTabWidget(this), QStringLiteral("SSTabClienti"));
    setTwipsGeometry(SSTabClienti, 60, 7260, 15180, 3480);
    // The pages are made without a parent because addTab() takes them over and the tab widget then
    // owns them.
    auto* pageOffers = new QWidget;
    auto* pageCards = new QWidget;
    auto* pageAssigned = new QWidget;
    SSTabClienti->addTab(pageOffers, QStringLiteral("Offerte Sconti"));
    SSTabClienti->addTab(pageCards, QStringLiteral("Carte"));
    SSTabClienti->addTab(pageAssigned, QStringLiteral("Offerte Assegnate"));

    FrListaRepProd = named(new QGroupBox(QStringLiteral("Lista Reparti in offerta"), pageOffers), QStringLiteral("FrListaRepProd"));
    setTwipsGeometry(FrListaRepProd, 60, 60, 6000, 2880);
    LstScontoRep = list(FrListaRepProd, QStringLiteral("LstScontoRep"), {"Id", "Reparto", "Id Offerta"}, 1800, false);
    setTwipsGeometry(LstScontoRep, 120, 300, 5760, 2460);
    FrProdottiOfferta = named(new QGroupBox(QStringLiteral("Lista Prodotti in offerta"), pageOffers), QStringLiteral("FrProdottiOfferta"));
    setTwipsGeometry(FrProdottiOfferta, 6120, 60, 8880, 2880);
    LstScontiProdotto = list(FrProdottiOfferta, QStringLiteral("LstScontiProdotto"), {"Id", "Prodotto", "Reparto", "Id Offerta", "Barcode"},
                             1700, false);
    setTwipsGeometry(LstScontiProdotto, 120, 300, 8640, 2460);

    FrTipoCarta = named(new QGroupBox(QStringLiteral("Tipologie carta"), pageCards), QStringLiteral("FrTipoCarta"));
    setTwipsGeometry(FrTipoCarta, 60, 60, 4800, 2880);
    LstScontiCarta = list(FrTipoCarta, QStringLiteral("LstScontiCarta"), {"Id", "Tipo Carta", "Sconto", "%", "Punti", "Importo"}, 750,
                          false);
    setTwipsGeometry(LstScontiCarta, 120, 300, 4560, 1980);
    CmdNuovaCarta = key(FrTipoCarta, QStringLiteral("CmdNuovaCarta"), QStringLiteral("Nuova"), 120, 2340, 1500);
    FrDettagliCarta = named(new QGroupBox(QStringLiteral("Inserimento / Modifica Dettagli Carta"), pageCards),
                            QStringLiteral("FrDettagliCarta"));
    setTwipsGeometry(FrDettagliCarta, 4920, 60, 4560, 2880);
    captions_.descrizioneCarta = labelAt(FrDettagliCarta, QStringLiteral("Descrizione Carta"), 120, 330, 1620);
    TxtDescrizioneCarta = textBox(FrDettagliCarta, QStringLiteral("TxtDescrizioneCarta"), 1800, 300, 2640);
    captions_.scontoCarta = labelAt(FrDettagliCarta, QStringLiteral("Sconto"), 120, 720, 1620);
    TxtImportoScontoCarta = textBox(FrDettagliCarta, QStringLiteral("TxtImportoScontoCarta"), 1800, 690, 1200);
    CkScontoCarta = named(new QCheckBox(QStringLiteral("Sconto in percentuale"), FrDettagliCarta), QStringLiteral("CkScontoCarta"));
    setTwipsGeometry(CkScontoCarta, 120, 1080, 4320, 300);
    captions_.punti = labelAt(FrDettagliCarta, QStringLiteral("Punti"), 120, 1470, 1620);
    TxtPunti = textBox(FrDettagliCarta, QStringLiteral("TxtPunti"), 1800, 1440, 1200);
    captions_.importoSpeso = labelAt(FrDettagliCarta, QStringLiteral("Importo speso"), 120, 1860, 1620);
    TxtImportoSpeso = textBox(FrDettagliCarta, QStringLiteral("TxtImportoSpeso"), 1800, 1830, 1200);
    CmdConfermaCarta = key(FrDettagliCarta, QStringLiteral("CmdConfermaCarta"), QStringLiteral("Conferma"), 120, 2310, 1500);
    CmdAnnullaCarta = key(FrDettagliCarta, QStringLiteral("CmdAnnullaCarta"), QStringLiteral("Annulla"), 1740, 2310, 1500);
    TxtIdCarta = textBox(FrDettagliCarta, QStringLiteral("TxtIdCarta"), 3240, 690, 600);
    TxtIdCarta->hide();
    FrDettagliCarta->hide();
    FrCarteAssegnate = named(new QGroupBox(QStringLiteral("Carte Assegnate"), pageCards), QStringLiteral("FrCarteAssegnate"));
    setTwipsGeometry(FrCarteAssegnate, 9540, 60, 5460, 2880);
    ListCarteAssegnate = list(FrCarteAssegnate, QStringLiteral("ListCarteAssegnate"),
                              {"Cliente", "Tipo carta", "Speso", "Punti", "Sconto", "Ultimo Acquisto"}, 900, false);
    setTwipsGeometry(ListCarteAssegnate, 120, 300, 5220, 2460);

    FrOfferteAssegnate = named(new QGroupBox(QStringLiteral("Offerte Assegnate"), pageAssigned), QStringLiteral("FrOfferteAssegnate"));
    setTwipsGeometry(FrOfferteAssegnate, 60, 60, 5400, 2880);
    LstOfferteAssegnate = list(FrOfferteAssegnate, QStringLiteral("LstOfferteAssegnate"), {"Id", "Cliente", "Offerta"}, 1700, false);
    setTwipsGeometry(LstOfferteAssegnate, 120, 300, 5160, 2460);
    FrNoteCliente = named(new QGroupBox(QStringLiteral("Note cliente"), pageAssigned), QStringLiteral("FrNoteCliente"));
    setTwipsGeometry(FrNoteCliente, 5520, 60, 9480, 2880);
    captions_.codiceCliente = labelAt(FrNoteCliente, QStringLiteral("Codice cliente"), 120, 330, 1500);
    TxtCodiceCliente = textBox(FrNoteCliente, QStringLiteral("TxtCodiceCliente"), 1680, 300, 1200);
    captions_.descrizioneTipo = labelAt(FrNoteCliente, QStringLiteral("Descrizione"), 3000, 330, 1260);
    TxtDescrizioneTipo = textBox(FrNoteCliente, QStringLiteral("TxtDescrizioneTipo"), 4320, 300, 5040);
    // The boxes are named TxtTipo1 to TxtTipo5 while the array counts from 0. They advance by 1860
    // twips, so the last starts at 120 + 4 x 1860 = 7560 and ends at 9300, inside the 9480 of the
    // frame.
    for (int i = 0; i < 5; ++i)
        TxtTipo[i] = textBox(FrNoteCliente, QStringLiteral("TxtTipo%1").arg(i + 1), 120 + i * 1860, 720, 1740);
    CmdNewNoteCli = key(FrNoteCliente, QStringLiteral("CmdNewNoteCli"), QStringLiteral("Nuovo"), 120, 1140, 1500);
    CmdConfermaTipo = key(FrNoteCliente, QStringLiteral("CmdConfermaTipo"), QStringLiteral("Conferma"), 1740, 1140, 1500);
    ListTipoCli = list(FrNoteCliente, QStringLiteral("ListTipoCli"), {"Descrizione", "Tipo 1", "Tipo 2", "Tipo 3", "Tipo 4", "Tipo 5"},
                       1500, false);
    setTwipsGeometry(ListTipoCli, 120, 1680, 9240, 1080);

    // The command row.
    const auto command = [this](const char* name, const char* text, int left) {
        auto* b = named(new QPushButton(QString::fromUtf8(text), this), QString::fromLatin1(name));
        setTwipsGeometry(b, left, 10800, 1400, 600);
        return b;
    };
    CmdNew = command("CmdNew", "Nuovo", 60);
    cmdAnnulla = command("cmdAnnulla", "Annulla", 1560);
    cmdDelete = command("cmdDelete", "Elimina", 3060);
    cmdSalvaCliente = command("cmdSalvaCliente", "Salva", 4560);
    CmdAssegnaTutti = command("CmdAssegnaTutti", "Assegna", 6060);
    CmdClose = command("CmdClose", "&Esci", 13780);

    // The busy panel.
    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), QStringLiteral("CaricamentoInCorso"));
    setTwipsGeometry(CaricamentoInCorso, 5520, 3240, 4200, 1200);
    captions_.attendere = labelAt(CaricamentoInCorso, QStringLiteral("Attendere!"), 120, 330, 3960);
    ProgressBar1 = named(new QProgressBar(CaricamentoInCorso), QStringLiteral("ProgressBar1"));
    setTwipsGeometry(ProgressBar1, 120, 720, 3960, 300);
    CaricamentoInCorso->hide();

    // Disabling a frame disables everything inside it, so the offer and its pickers cannot be used
    // yet. busy() respects this: it gives back only what it found enabled.
    FrOfferta->setEnabled(false);
    FrRepProd->setEnabled(false);
    // On a touch station the counts and the customer code open the number pad, the amounts and
    // the points the pad with decimals; the other boxes the letters' keyboard.
    for (QLineEdit* count : {TxtNumAcquisti, TxtNumGratis, TxtCodiceCliente}) setFieldKeyboardMode(count, 1);
    for (QLineEdit* amount : {TxtSconto, TxtImportoScontoCarta, TxtPunti, TxtImportoSpeso}) setFieldKeyboardMode(amount, 8);

    // activated is emitted when the user picks an entry, not when code changes the index. The
    // setCurrentIndex(0) calls in this form therefore do not run CmbClienti_Click and do not touch
    // the customer code.
    connect(CmbClienti, &QComboBox::activated, this, [this] { CmbClienti_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { CmdClose_Click(); });
    connect(CmdNew, &QPushButton::clicked, this, [this] { CmdNew_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdSalvaCliente, &QPushButton::clicked, this, [this] { cmdSalvaCliente_Click(); });
    connect(CmdAssegnaTutti, &QPushButton::clicked, this, [this] { CmdAssegnaTutti_Click(); });
    connect(CmdAssegna, &QPushButton::clicked, this, [this] { CmdAssegna_Click(); });
    connect(CmdSelDesel, &QPushButton::clicked, this, [this] { CmdSelDesel_Click(); });
    connect(CmdNuovaCarta, &QPushButton::clicked, this, [this] { CmdNuovaCarta_Click(); });
    connect(CmdConfermaCarta, &QPushButton::clicked, this, [this] { CmdConfermaCarta_Click(); });
    connect(CmdAnnullaCarta, &QPushButton::clicked, this, [this] { CmdAnnullaCarta_Click(); });
    connect(CmdNewNoteCli, &QPushButton::clicked, this, [this] { CmdNewNoteCli_Click(); });
    connect(CmdConfermaTipo, &QPushButton::clicked, this, [this] { CmdConfermaTipo_Click(); });
    connect(LstOfferte, &ListView::ItemClick, this, [this] { LstOfferte_Click(); });
    connect(LstOfferteAssegnate, &QAbstractItemView::doubleClicked, this, [this] { LstOfferteAssegnate_DblClick(); });
    connect(LstScontiCarta, &QAbstractItemView::doubleClicked, this, [this] { LstScontiCarta_DblClick(); });
    connect(LstScontiProdotto, &QAbstractItemView::doubleClicked, this, [this] { LstScontiProdotto_DblClick(); });
    connect(LstScontoRep, &QAbstractItemView::doubleClicked, this, [this] { LstScontoRep_DblClick(); });
    // These are the same four lists that have a double-click handler just above; a list that gains
    // such a handler belongs here too.
    for (ListView* l : {LstOfferteAssegnate, LstScontiCarta, LstScontiProdotto, LstScontoRep}) l->setTapOpensSelectedRow(true);
    for (int i = 0; i < 2; ++i)
        connect(OptTipoOfferta[i], &QRadioButton::clicked, this, [this, i] { selectOption(OptTipoOfferta, i); });
    for (int i = 0; i < 3; ++i) connect(OptOfferta[i], &QRadioButton::clicked, this, [this, i] { selectOption(OptOfferta, i); });
    for (int i = 0; i < 2; ++i) connect(OptClienti[i], &QRadioButton::clicked, this, [this, i] { selectOption(OptClienti, i); });
    createSkinArrays();
    // Read once, when the form is built. Form_Load goes by the stored flag, so both use the same
    // layout even if the station's setting changes in between.
    layout800_ = !station().layout1024;
    if (layout800_) layOut800x600();
    centerWindow(this);
}

// Fills the window after build() has made it. Each step is guarded separately, so a list that
// fails to load is reported and leaves the others to load normally. A new step should go through
// step() too, or its exception would skip everything after it.
void FrmSconti::Form_Load() {
    const QString proc = QStringLiteral("load");
    const auto step = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            // currentError() reads the exception being handled, so it must be called inside the
            // catch block.
            const AppError e = currentError();
            SegnalaErrore(name(), proc, e.description, QString::number(e.number));
        }
    };
    step([&] {
        // The return leaves only this step, not Form_Load; the remaining steps still run.
        if (layout800_) return placePickers800x600();
        // One rectangle for the three lists that take turns. It ends at 120 + 9015 = 9135, before
        // the customers' list that starts at 9600.
        for (ListView* v : {LstProdotti, LstGeneri, LstReparti}) setTwipsGeometry(v, 120, 1200, 9015, 1935);
        setTwipsGeometry(LstClienti, 9600, 1200, 5535, 1935);
    });
    step([&] { LeggiFileSaldi(5, *this); });
    step([&] {
        // Only for the large layout, since these coordinates would move the panel away from where
        // the small one needs it.
        if (!layout800_) setTwipsGeometry(CaricamentoInCorso, 5520, 3240, 4200, 1200);
    });
    step([&] {
        DisegnaTasto(CmdAssegnaTutti, 1, QStringLiteral("Blu"), 3, this, 0);
        DisegnaTasto(CmdClose, 5, QStringLiteral("Blu"), 1, this, 0);
        // No offer is selected yet, so the window opens in the idle state.
        drawButtons(EditorState::Idle);
    });
    step([&] {
        setBackColor(FrNoteCliente, interfaceSettings().Sfondo2);
        setForeColor(FrNoteCliente, interfaceSettings().ListTitleColor2);
        // The boxes and the list inside keep the white they are typed on.
        for (QWidget* box : FrNoteCliente->findChildren<QWidget*>()) {
            // Labels and buttons are skipped and keep the colours they take from the frame; only
            // the boxes and the list get a white base. The search also goes through nested
            // children, such as the inner widgets of the list.
            if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<ListView*>(box)) continue;
            QPalette p = box->palette();
            p.setColor(QPalette::Base, Qt::white);
            box->setPalette(p);
        }
    });
    step([&] { SSTabClienti->setCurrentIndex(0); });
    step([&] { fillCustomerChoice(); });
    step([&] { CaricaClienti(); });
    step([&] { CaricaProdotti(); });
    step([&] { CaricaCboReparto(); });
    step([&] { CaricaListaOfferte(); });
    step([&] { CaricaCboGeneri(); });
    step([&] { CaricaScontiCarte(); });
    step([&] { CaricaOfferteAssegnate(); });
    step([&] { CaricaSfondoForm(*this); });
    step([&] { MaskDataScadenza->setDate(platform::now().date()); });
    // Matches the entry "Generico", which fillCustomerChoice() left selected: selecting it from
    // code did not write the customer code.
    step([&] { TxtCodCliente->setText(QStringLiteral("0")); });
    // Done after the steps because the pickers have their final place only by then.
    fitFormToScreen(*this);
}

// Setting cancel to 1 keeps the window open. blocked_ serves as the flag: busy(true) fills it and
// busy(false) empties it.
void FrmSconti::Form_QueryUnload(int& cancel, int) {
    if (!blocked_.empty()) cancel = 1;  // a write is running under the busy panel
}

// The customer choice offers "Generico", "Valido per Tutti" and every customer by name.
void FrmSconti::fillCustomerChoice() {
    // "Generico" must stay first, because index 0 is selected for it here and in
    // apriGestioneSconti. Both texts are translated from the same keys that CmbClienti_Click
    // compares with; changing a key in one place alone would send the entry to the search by
    // customer name.
    QStringList names{Traduci(QStringLiteral("Generico")), Traduci(QStringLiteral("Valido per Tutti"))};
    const auto& clienti = ClientiRam();
    // Starts at 1, so the element at index 0 is never offered. An empty list is fine too: the loop
    // does not run and the two fixed entries remain.
    for (size_t i = 1; i < clienti.size(); ++i)
        if (!clienti[i].Ragione_Sociale.trimmed().isEmpty()) names << clienti[i].Ragione_Sociale;
    setComboEntries(CmbClienti, names);  // in one go: a site's 50,000 customers
    CmbClienti->setCurrentIndex(0);
}

// Turns the chosen text into a customer code and reloads what depends on it. The combo box holds
// names only, so the two fixed entries are recognised by their text and any other entry is looked
// up by name among the customers in memory.
void FrmSconti::CmbClienti_Click() {
    QString text = CmbClienti->currentText();
    if (text == Traduci(QStringLiteral("Valido per Tutti"))) {
        // The same number as kHolderEveryone, the holder that stands for every customer in the
        // discount check.
        TxtCodCliente->setText(QStringLiteral("99999"));
    } else if (text == Traduci(QStringLiteral("Generico"))) {
        TxtCodCliente->setText(QStringLiteral("0"));
    } else {
        const int at = CercaNomeClienteRam(text, QString(), QString());
        const auto& clienti = ClientiRam();
        if (at >= 0 && at < static_cast<int>(clienti.size()))
            TxtCodCliente->setText(QString::number(clienti[static_cast<size_t>(at)].CodiceCliente));
    }
    if (!isRegionalNumber(TxtCodCliente->text())) return;
    const qint32 code = customerCode();
    CaricaScontiReparto(code, 0);
    CaricaScontiProdotti(code, 0);
    CaricaScontiCarte();
    FrameCardCliente(*this, code);
    // 0 and 99999 stand for no single customer, so for them the information record on the last tab
    // is left as it is. For a code such as 125 the box there is filled and the records of 125 are
    // loaded.
    if (code != 0 && code != 99999) {  // the customer of the information records too
        TxtCodiceCliente->setText(QString::number(code));
        CaricaTipo(code);
    }
}

// Reads the hidden box on each call, so there is no second copy of the code to keep in step. Text
// that is not a number gives 0, the same as "Generico"; a caller that must tell the two apart has
// to test the text first, as CmbClienti_Click does.
qint32 FrmSconti::customerCode() const {
    const QString t = TxtCodCliente->text();
    return isRegionalNumber(t) ? static_cast<qint32>(readRegionalNumber(t)) : 0;
}

void FrmSconti::showCardPanel() { FrClienteCard->show(); }
// An index outside the labels is ignored. Indexes 6 and 7 are accepted, but their text is not seen
// because build() hides those labels.
void FrmSconti::setCardLine(int index, const QString& text) {
    if (index >= 0 && index < static_cast<int>(LblFrameCliente.size())) LblFrameCliente[static_cast<size_t>(index)]->setText(text);
}

void FrmSconti::CmdClose_Click() { Unload(); }

// Draws the four keys that depend on the state, passing 1 for those that fit it and 2 for the
// rest. Idle gives 1 to CmdNew alone, OfferShown to cmdAnnulla and cmdDelete, NewOffer to
// cmdAnnulla and cmdSalvaCliente.
void FrmSconti::drawButtons(EditorState state) {
    const int nuovo = state == EditorState::Idle ? 1 : 2;
    const int annulla = state == EditorState::Idle ? 2 : 1;
    const int elimina = state == EditorState::OfferShown ? 1 : 2;
    const int salva = state == EditorState::NewOffer ? 1 : 2;
    // The second argument is one more than the key's index in EseguiPulsante: CmdNew is 2 here and
    // case 1 there, cmdAnnulla 6 here and case 5 there. The two numberings must be changed
    // together.
    DisegnaTasto(CmdNew, 2, QStringLiteral("Viola"), nuovo, this, 0);
    DisegnaTasto(cmdAnnulla, 6, QStringLiteral("Viola"), annulla, this, 0);
    DisegnaTasto(cmdDelete, 3, QStringLiteral("Blu"), elimina, this, 0);
    DisegnaTasto(cmdSalvaCliente, 4, QStringLiteral("Verde"), salva, this, 0);
}

void FrmSconti::ClickPulsante(int index) { EseguiPulsante(index); }

// Runs a command key by its index, 0 to 5: first the key's effect, then the same handler that a
// click on the button runs. Other indexes are turned away before the effect, so nothing is drawn
// for a key that does not exist.
void FrmSconti::EseguiPulsante(int index) {
    if (index < 0 || index > 5) return;
    runStep(name(), QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    switch (index) {
    case 0: CmdAssegnaTutti_Click(); break;
    case 1: CmdNew_Click(); break;
    case 2: cmdDelete_Click(); break;
    case 3: cmdSalvaCliente_Click(); break;
    case 4: CmdClose_Click(); break;
    case 5: cmdAnnulla_Click(); break;
    default: break;
    }
}

// Blocks the window for a long operation and releases it afterwards. Calls are not counted: a
// second busy(true) finds nothing left to disable, and the first busy(false) releases everything.
// Each busy(true) needs its busy(false), even on failure, or the window stays disabled and will
// not close.
void FrmSconti::busy(bool on) {
    if (on) {
        // Direct children are enough, since a disabled parent disables what it contains while each
        // inner widget keeps its own setting.
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Widgets already disabled are not recorded. If FrOfferta was disabled before the
            // call, it is still disabled after busy(false).
            if (w == CaricamentoInCorso || !w->isEnabled()) continue;
            w->setEnabled(false);
            blocked_.emplace_back(w);
        }
        runStep(name(), QStringLiteral("Caricamento"), [&] { FinestraCaricamento(*this, true); });
        CaricamentoInCorso->raise();
        return;
    }
    runStep(name(), QStringLiteral("Caricamento"), [&] { FinestraCaricamento(*this, false); });
    // Everything recorded is enabled again, whatever happened in between: a frame that the
    // operation wants disabled must be disabled after busy(false). The entries are QPointers,
    // which turn null if a widget was destroyed meanwhile, hence the test.
    for (const QPointer<QWidget>& w : blocked_)
        if (w) w->setEnabled(true);
    blocked_.clear();
}

// Opens the editor for a customer given by the caller. It works on the instance that
// form<FrmSconti>() returns and fills in the fields before Show, which opens the window as modal.
void apriGestioneSconti(const QString& nome, const QString& cognome, const QString& ragioneSociale, const QString& codiceCliente) {
    FrmSconti& w = form<FrmSconti>();
    w.LblNome->setText(nome);
    w.LblCognome->setText(cognome);
    w.lblRagioneSociale->setText(ragioneSociale);
    w.TxtCodCliente->setText(codiceCliente);
    // A code that is not a number loads no information records and leaves their customer box as it
    // was.
    if (isRegionalNumber(codiceCliente)) {
        w.TxtCodiceCliente->setText(codiceCliente);
        w.CaricaTipo(static_cast<qint32>(readRegionalNumber(codiceCliente)));
    }
    // Changes only the entry shown. It does not run CmbClienti_Click, which would replace the code
    // just written with 0.
    w.CmbClienti->setCurrentIndex(0);  // "Generico"
    w.Show(vbModal);
}
