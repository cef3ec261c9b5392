/*
 * Runs the order-taking window in its two screen layouts, from building the controls to storing
 * the order and returning to the room plan. The order lives in the rows_ list: dish taps, the
 * automatic dish and the second course add or change rows there, CalcolaTotali sums them, and the
 * confirm and bill keys pass the window to the services of svc() to be stored. Values that the
 * bill and the take-away desk also use are kept in orderTaking(). Work is cut into guarded steps,
 * so a step that fails is logged and the next ones still run. A save from the confirm key takes
 * the semaphore first and looks for the table's open order after that, so the answer still holds
 * when the rows are written.
 */
#include "restaurant/orders/orderwindow.h"
#include "restaurant/prebill/billvectors.h"
#include "core/base/saleline.h"
#include "core/base/messages.h"

#include "core/forms/formbackground.h"
#include "core/forms/skinelements.h"
#include "core/forms/paintnow.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/typedamounts.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/formtranslation.h"
#include "core/forms/framedrag.h"
#include "core/forms/mainservices.h"
#include "core/forms/touchkey.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "core/startup/modulepasswords.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/kitchen/kitchentexts.h"
#include "restaurant/base/refreshnotice.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/orders/tablelock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>
#include <QSignalBlocker>
#include <QEvent>
#include <QFocusEvent>
#include <cmath>

namespace {

// The section under which the column widths of the order list are read on loading and written on
// leaving.
const QString kSection = QStringLiteral("PortateComanda");
// A take-away order is kept on table number + 1000, and table numbers pass through qint16 in
// CercapuntDati: 31767 + 1000 = 32767 is the largest value that still fits.
constexpr qint32 kMaxTakeAway = 31767;

OrderWindowServices& svc() { return orderWindowServices(); }
OrderTakingState& ot() { return orderTaking(); }

// The constant exists for its initialiser, which registers both layouts during static
// initialisation. The lambdas put off form<>() until somebody asks for the window, so no widget is
// built before the application object exists.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmPortateComanda"), [] { return &form<frmPortateComanda>(); });
    registerFormFactory(QStringLiteral("FrmPortateComanda800x600"), [] { return &form<FrmPortateComanda800x600>(); });
    // The pre-bill printed with an order is filled from the rows of the window that took it.
    setWindowBillList(QStringLiteral("frmPortateComanda"), []() -> const ListModel* { return &form<frmPortateComanda>().LstPortate(); });
    setWindowBillList(QStringLiteral("FrmPortateComanda800x600"),
                      []() -> const ListModel* { return &form<FrmPortateComanda800x600>().LstPortate(); });
    // The order window of the station's layout for the open-order routines.
    setDefaultOrderNeighbours([](OrderNeighbours& n) { n.orderWindow = []() -> OrderWindowRole* { return &orderFormOfStation(); }; });
    return true;
}();

QString messageTitle() { return station().programTitle; }

// A keyword that is empty falls back to the translation of the Italian text, so the caller gets a
// caption even where the site has set no word of its own.
QString parolaChiaveOr(const char* key, const char* italian) {
    const QString word = parolaChiave(QString::fromLatin1(key));
    return word.isEmpty() ? Traduci(QString::fromLatin1(italian)) : word;
}

}  // namespace

// Opens the database on a light station when it is not open yet, and notes in opened that this
// object did it. A second holder created while the first lives finds the database open and takes
// no ownership.
LightDatabases::LightDatabases() {
    if (station().isLight && !dbZorid.isOpen()) ok = opened = ApriDbTablet();
}

// Closes just what this object opened, so a nested holder does not close the connection under an
// outer one.
LightDatabases::~LightDatabases() {
    if (opened) ChiudiDbTablet();
}

// The one place that turns the station's layout into a window. The take-away entry at the end of
// the code and the neighbour routines go through it and so work on the same window.
OrderForm& orderFormOfStation() {
    if (station().layout1024) return form<frmPortateComanda>();
    return form<FrmPortateComanda800x600>();
}

// Builds the controls, then connects them, then places them. The names given to namedControl
// matter: header(), text() and setText() find a control by that name, and code outside the window
// addresses fields the same way.
OrderForm::OrderForm(bool layout1024)
    : LblTitolo(this, "LblTitolo"), Label2(this, "Label2"), cmdGenere(this, "cmdGenere"), txtPiattoNew(this, "txtPiattoNew"), ssNumeri(this, "ssNumeri"),
      ImgProdotto(this, "ImgProdotto"), CmdMessaggio(this, "CmdMessaggio"), CmbCampiRicerca(this, "CmbCampiRicerca"),
      CmdCercaLista(this, "CmdCercaLista"), CmdSelTutti(this, "CmdSelTutti"), CmdStampaLista(this, "CmdStampaLista"), layout1024_(layout1024) {
    setCaption(QStringLiteral("Gestione Comanda"));
    txtComanda = namedControl<QLineEdit>(this, "txtComanda");
    label = namedControl<QLabel>(this, "label", "TAVOLO");
    txtTavolo = namedControl<QLineEdit>(this, "txtTavolo");
    lblTavolo = namedControl<QLabel>(this, "lblTavolo");
    txtsala = namedControl<QLineEdit>(this, "txtsala");
    lblsala = namedControl<QLabel>(this, "lblsala", "SALA");
    txtOraInizio = namedControl<QLineEdit>(this, "txtOraInizio");
    txtData = namedControl<QLineEdit>(this, "txtData");
    txtTurno = namedControl<QLineEdit>(this, "txtTurno");
    txtCoperti = namedControl<QLineEdit>(this, "txtCoperti");
    cbCamerieri = namedControl<QComboBox>(this, "cbCamerieri");
    cbCamerieri->setEditable(true);
    TxtCodCliente = namedControl<QLineEdit>(this, "TxtCodCliente");
    TxtCodCliente->setText(QStringLiteral("0"));
    TxtNomeAsporto = namedControl<QLineEdit>(this, "TxtNomeAsporto");
    LblTitolo.place(0, new QLabel(QStringLiteral("Asporto:")));
    TxtComandaAsporto = namedControl<QLineEdit>(this, "TxtComandaAsporto");
    Label2.place(7, new QLabel(QStringLiteral("COMANDA")));
    Label3 = namedControl<QLabel>(this, "Label3", "ORA INIZIO");
    Label5 = namedControl<QLabel>(this, "Label5", "DATA");
    Label6 = namedControl<QLabel>(this, "Label6", "TURNO");
    Label8 = namedControl<QLabel>(this, "Label8", "COPERTI");
    Label11 = namedControl<QLabel>(this, "Label11", "CAMERIERE");
    LblTitolo.place(1, new QLabel(QStringLiteral("E' attivo il tasto segue")));
    LblTitolo[1]->hide();  // shown while a follow-on switch is on
    ckPriorita = namedControl<QCheckBox>(this, QString::fromUtf8("ckPriorità"), QString::fromUtf8("Priorità"));
    ImgKeyVirtual = namedControl<QLabel>(this, "ImgKeyVirtual");
    ImgKeyVirtual->setAlignment(Qt::AlignCenter);
    ImgHelp = makeHelpIcon(this);
    EsitoStampa = namedControl<QLineEdit>(this, "EsitoStampa");
    EsitoStampa->hide();
    TxtIdMagazzino = namedControl<QLineEdit>(this, "TxtIdMagazzino");
    CbMagazzino = namedControl<QComboBox>(this, "CbMagazzino");

    // The views show models that are members of this window. That ties their lifetimes together
    // and is the reason for the explicit deletes in the destructor.
    LstPortateView = new ListView(&rows_, this);
    LstPortateView->setObjectName("LstPortate");
    rows_.Name = QStringLiteral("LstPortate");
    deleted_.Name = QStringLiteral("LstPortateEliminate");
    const QStringList headers = {"Cod.", QString::fromUtf8("Qtà"), "Descrizione", "Totale", "Prez.Un.", "Variante", "Variante2",
                                 "Variante3", "Variante4", "Variante5", "Al Kg", "Peso", "Peso", "Prod.", "Note", "Ordine",
                                 "Nuovo-Modifica", "Id Piatto ", "Codice Piatto", "Genere", "Stampato"};
    // Both lists get the same 21 columns, so that a row fits either of them; the deleted rows'
    // list differs in three headings. Here k counts from 0, while column() elsewhere counts from
    // 1.
    for (int k = 0; k < kOrderColumns; ++k) {
        rows_.addColumn(headers[k]);
        deleted_.addColumn(k == 15 ? "Tempo Attesa" : k == 17 ? "IdPiatto+var" : k == 18 ? "Cod Piatto" : headers[k]);
    }
    connect(LstPortateView, &ListView::ItemClick, this, [this](int i) { LstPortate_Click(i); });
    connect(LstPortateView, &QAbstractItemView::doubleClicked, this, [this] { LstPortate_DblClick(); });
    LblTotPortate = namedControl<QLabel>(this, "LblTotPortate", "Totale Portate:");
    LblTotConto = namedControl<QLabel>(this, "LblTotConto", "Totale Conto:");
    LblTotPortata = namedControl<QLabel>(this, "LblTotPortata", "Totale portate");
    CmdIngrandisciLista = namedControl<TouchKey>(this, "CmdIngrandisciLista", "Ingrandisci");
    setTwipsGeometry(LstPortateView, 3360, 6240, 8775, 4100);

    Frame1 = namedControl<QGroupBox>(this, "Frame1", "Generi");
    for (int i = 0; i < 8; ++i) cmdGenere.place(i, new TouchKey);
    CmdIndietro = namedControl<TouchKey>(this, "CmdIndietro", "Generi Prec.");
    CmdAvanti = namedControl<TouchKey>(this, "CmdAvanti", "Generi Succ.");
    frPortate = namedControl<QGroupBox>(this, "frPortate", "Antipasti");
    markAsData(frPortate);  // captioned with the category whose dishes it shows
    // Forty keys are built for both layouts. Form_Load sets how many of them a page uses (36 or
    // 30), and CaricaPortate hides the rest.
    for (int i = 0; i < 40; ++i) {
        ImgProdotto.place(i, new QLabel);
        ImgProdotto[i]->setParent(frPortate);
        // A touch on a dish's picture is a touch on its key beneath.
        ImgProdotto[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        txtPiattoNew.place(i, new TouchKey);
        txtPiattoNew[i]->setParent(frPortate);
    }
    cmdPortateAvanti = namedControl<TouchKey>(this, "cmdPortateAvanti", "Quadro Prodotti Succ.");
    cmdPortateIndietro = namedControl<TouchKey>(this, "cmdPortateIndietro", "Quadro Prodotti Prec.");

    // Index 10 is "C" and 12 the comma. No key has index 11, so loops over the pad go through
    // indices() rather than a plain count.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12})
        ssNumeri.place(i, new TouchKey(i < 10 ? QString::number(i) : i == 10 ? QStringLiteral("C") : QStringLiteral(",")));
    CmdAggiungi = namedControl<TouchKey>(this, "CmdAggiungi", "Somma");
    CmdMezzaPorzione = namedControl<TouchKey>(this, "CmdMezzaPorzione", "Mezza Porzione");
    cmdCambiaPrezzo = namedControl<TouchKey>(this, "cmdCambiaPrezzo", "Varia Prezzo");
    CmdManuale = namedControl<TouchKey>(this, "CmdManuale", "Prezzo stabilito");
    cmdCassetto = namedControl<TouchKey>(this, "cmdCassetto", "Cassetto");
    CmdVarianti = namedControl<TouchKey>(this, "CmdVarianti", "Varianti Portata");
    cmdEliminaPortata = namedControl<TouchKey>(this, "cmdEliminaPortata", "Elimina Portata");
    cmdAnnullaOrdiniTavolo = namedControl<TouchKey>(this, "cmdAnnullaOrdiniTavolo", "Annulla Ordini Tavolo");
    cmdSegue = namedControl<TouchKey>(this, "cmdSegue", "Segue");
    CmdSegueAntipasti = namedControl<TouchKey>(this, "CmdSegueAntipasti", "Segue Antipasti");
    CmdSeguePrimi = namedControl<TouchKey>(this, "CmdSeguePrimi", "Segue Primi");
    ckSegueAntipasti = namedControl<QCheckBox>(this, "ckSegueAntipasti", "Segue Antipasti");
    ckSeguePrimi = namedControl<QCheckBox>(this, "ckSeguePrimi", "Segue Primi");
    cmdAbilitaDisabilitaST = namedControl<QCheckBox>(this, "cmdAbilitaDisabilitaST", "Disattiva stampa");
    CmdCerca = namedControl<TouchKey>(this, "CmdCerca", "Cerca");
    CmdFrameMsg = namedControl<TouchKey>(this, "CmdFrameMsg", "Messaggi centri");
    cmdSimulaPalmari = namedControl<TouchKey>(this, "cmdSimulaPalmari", "Simula Palmari");
    cmdSimulaPalmari->hide();
    SSConfermaMod = namedControl<TouchKey>(this, "SSConfermaMod", "Conferma");
    ssConto = namedControl<TouchKey>(this, "ssConto", "Conto");
    SSAnnulla = namedControl<TouchKey>(this, "SSAnnulla", "Annulla");

    frVariaPrezzo = namedControl<QGroupBox>(this, "frVariaPrezzo", "Inserisci il prezzo unitario per:");
    frVariaPrezzo->hide();
    lblNomePiatto = namedControl<QLabel>(frVariaPrezzo, "lblNomePiatto");
    namedControl<QLabel>(frVariaPrezzo, "Label4", "Prezzo unitario:");
    txtDato = namedControl<QLineEdit>(frVariaPrezzo, "txtDato");
    Label7 = namedControl<QLabel>(frVariaPrezzo, "Label7", QString::fromUtf8("Quantità:"));
    TxtQtaVariaPrezzo = namedControl<QLineEdit>(frVariaPrezzo, "TxtQtaVariaPrezzo");
    TxtQtaVariaPrezzo->setText(QStringLiteral("1"));
    cmdAcquisisci = namedControl<TouchKey>(frVariaPrezzo, "cmdAcquisisci", "Registra");
    cmdNoVariaPrezzo = namedControl<TouchKey>(frVariaPrezzo, "cmdNoVariaPrezzo", "Annulla");

    FrameCercaProdotti = namedControl<QGroupBox>(this, "FrameCercaProdotti", "Cerca Prodotti");
    FrameCercaProdotti->hide();
    LblRicercaProdotti = namedControl<QLabel>(FrameCercaProdotti, "LblRicercaProdotti", QString::fromUtf8("Ricerca dei Piatti in Menù"));
    namedControl<QLabel>(FrameCercaProdotti, "Label9", "Selezionare il prodotto cercato");
    FrRicercaVeloce = namedControl<QGroupBox>(FrameCercaProdotti, "FrRicercaVeloce");
    CmbCampiRicerca.place(0, new QComboBox);
    CmbCampiRicerca[0]->setParent(FrRicercaVeloce);
    TxtRicerca = namedControl<QLineEdit>(FrRicercaVeloce, "TxtRicerca");
    for (ControlArray<QPushButton>* keys : {&CmdCercaLista, &CmdSelTutti, &CmdStampaLista}) {
        keys->place(0, new TouchKey);
        (*keys)[0]->setParent(FrRicercaVeloce);
    }
    CmdCercaLista[0]->setText(QStringLiteral("Cerca"));
    CmdSelTutti[0]->setText(QStringLiteral("Seleziona tutto"));
    CmdStampaLista[0]->setText(QStringLiteral("Stampa"));
    found_.Name = QStringLiteral("LstCercaProd");
    for (const char* header : {"Cod.", "Descrizione", "Prezzo", "Genere"}) found_.addColumn(QString::fromLatin1(header));
    LstCercaProdView = new ListView(&found_, FrameCercaProdotti);
    LstCercaProdView->setObjectName("LstCercaProd");
    CmdFrmCercaProd = namedControl<TouchKey>(FrameCercaProdotti, "CmdFrmCercaProd", "Chiudi");
    // The panel's picture and outline, laid when the search opens; a finger on them holds the panel.
    ImgSfondoFrRicerca = new SkinImage(FrameCercaProdotti);
    ImgSfondoFrRicerca->setObjectName(QStringLiteral("ImgSfondoFrRicerca"));
    ShapeRiquadro = new QFrame(FrameCercaProdotti);
    ShapeRiquadro->setObjectName(QStringLiteral("ShapeRiquadro"));
    ShapeRiquadro->setFrameShape(QFrame::Box);
    for (QWidget* w : {static_cast<QWidget*>(ImgSfondoFrRicerca), static_cast<QWidget*>(ShapeRiquadro)}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->hide();
    }

    FrMessaggi = namedControl<QGroupBox>(this, "FrMessaggi", "Messaggi  ai centri di produzione");
    CmdEsci = namedControl<QPushButton>(FrMessaggi, "CmdEsci", "&Chiudi");
    messages_.Name = QStringLiteral("ListMessaggi");
    messages_.addColumn(QStringLiteral("Cod."), 700);
    messages_.addColumn(QStringLiteral("Messaggio"), 5800);
    ListMessaggiView = new ListView(&messages_, FrMessaggi);
    ListMessaggiView->setObjectName("ListMessaggi");
    // The message keys: the small screen shows the messages on them, the large one in its list.
    for (int i = 0; i < kMessageKeys; ++i) {
        // The message keys are built hidden in both layouts; the large one shows its messages in
        // the list instead.
        CmdMessaggio.place(i, new TouchKey(QStringLiteral("Messaggio")));
        CmdMessaggio[i]->setParent(FrMessaggi);
        CmdMessaggio[i]->hide();
    }
    // The panels cover what lies under them, and the finger that holds one moves it about.
    for (QGroupBox* panel : {frVariaPrezzo, FrameCercaProdotti, FrMessaggi}) {
        panel->setAutoFillBackground(true);
        makeDraggable(panel);
    }
    CaricamentoInCorso = namedControl<QGroupBox>(this, "CaricamentoInCorso", "Caricamento");
    namedControl<QLabel>(CaricamentoInCorso, "Label1", "Attendere!");
    CaricamentoInCorso->hide();

    for (int i : cmdGenere.indices()) connect(cmdGenere[i], &QPushButton::clicked, this, [this, i] { cmdGenere_Click(i); });
    for (int i : txtPiattoNew.indices())
        connect(txtPiattoNew[i], &QPushButton::clicked, this, [this, i] { txtPiattoNew_Click(i); });
    connect(CmdIndietro, &QPushButton::clicked, this, [this] { CmdIndietro_Click(); });
    connect(CmdAvanti, &QPushButton::clicked, this, [this] { CmdAvanti_Click(); });
    connect(cmdPortateIndietro, &QPushButton::clicked, this, [this] { cmdPortateIndietro_Click(); });
    connect(cmdPortateAvanti, &QPushButton::clicked, this, [this] { cmdPortateAvanti_Click(); });
    connect(SSConfermaMod, &QPushButton::clicked, this, [this] { SSConfermamod_Click(); });
    connect(SSAnnulla, &QPushButton::clicked, this, [this] { SSAnnulla_Click(); });
    connect(ssConto, &QPushButton::clicked, this, [this] { ssConto_Click(); });
    connect(cmdAnnullaOrdiniTavolo, &QPushButton::clicked, this, [this] { cmdAnnullaOrdiniTavolo_Click(); });
    connect(CmdIngrandisciLista, &QPushButton::clicked, this, [this] { CmdIngrandisciLista_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    // Row editing.
    for (int i : ssNumeri.indices()) {
        ssNumeri[i]->setFocusPolicy(Qt::NoFocus);  // the panel field keeps its selection
        connect(ssNumeri[i], &QPushButton::clicked, this, [this, i] { ssNumeri_Click(i); });
    }
    // Connects a key to a handler without arguments, given as a member pointer. Handlers that need
    // to know their index are connected one by one with a capture.
    const auto onClick = [this](QAbstractButton* key, void (OrderForm::*handler)()) {
        connect(key, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(cmdCambiaPrezzo, &OrderForm::cmdCambiaPrezzo_Click);
    onClick(cmdAcquisisci, &OrderForm::cmdAcquisisci_Click);
    onClick(cmdNoVariaPrezzo, &OrderForm::cmdNoVariaPrezzo_Click);
    onClick(CmdMezzaPorzione, &OrderForm::CmdMezzaPorzione_Click);
    onClick(CmdAggiungi, &OrderForm::CmdAggiungi_Click);
    onClick(CmdManuale, &OrderForm::CmdManuale_Click);
    onClick(cmdCassetto, &OrderForm::cmdCassetto_Click);
    onClick(CmdVarianti, &OrderForm::CmdVarianti_Click);
    onClick(cmdEliminaPortata, &OrderForm::cmdEliminaPortata_Click);
    onClick(cmdSegue, &OrderForm::cmdSegue_Click);
    onClick(CmdSegueAntipasti, &OrderForm::CmdSegueAntipasti_Click);
    onClick(CmdSeguePrimi, &OrderForm::CmdSeguePrimi_Click);
    onClick(CmdFrameMsg, &OrderForm::CmdFrameMsg_Click);
    onClick(CmdCerca, &OrderForm::CmdCerca_Click);
    onClick(CmdFrmCercaProd, &OrderForm::CmdFrmCercaProd_Click);
    onClick(cmdSimulaPalmari, &OrderForm::SimulaComandaPalmare);
    for (int i : CmdMessaggio.indices()) connect(CmdMessaggio[i], &QPushButton::clicked, this, [this, i] { CmdMessaggio_Click(i); });
    // Check boxes: their handlers run on every change of the value, also one made in code.
    connect(ckSegueAntipasti, &QCheckBox::toggled, this, [this] { ckSegueAntipasti_Click(); });
    connect(ckSeguePrimi, &QCheckBox::toggled, this, [this] { ckSeguePrimi_Click(); });
    connect(cmdAbilitaDisabilitaST, &QCheckBox::toggled, this, [this] { cmdAbilitaDisabilitaST_Click(); });
    connect(txtCoperti, &QLineEdit::textChanged, this, [this] { txtCoperti_Change(); });
    // Enter in the price field does the same as the register key of the panel.
    connect(txtDato, &QLineEdit::returnPressed, this, [this] { cmdAcquisisci_Click(); });
    connect(ListMessaggiView, &ListView::ItemClick, this, [this](int i) { ListMessaggi_Click(i); });
    connect(LstCercaProdView, &ListView::ItemClick, this, [this] { LstCercaProd_Click(); });
    // The activated signal comes from a choice by the user and not from changes made in code, so
    // clearing and filling the box in Form_Load does not start the handler.
    connect(CbMagazzino, QOverload<int>::of(&QComboBox::activated), this, [this] { CbMagazzino_Click(); });
    connect(TxtRicerca, &QLineEdit::textChanged, this, [this] { TxtRicerca_Change(); });
    connectListSearch(CmbCampiRicerca[0], TxtRicerca, nullptr, found_);
    // These fields report presses, focus or keys through eventFilter below; a field added there
    // has to be added to this list as well.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCoperti, txtDato, TxtQtaVariaPrezzo, TxtRicerca, ImgKeyVirtual, TxtComandaAsporto})
        w->installEventFilter(this);
    layOutControls();
}

OrderForm::~OrderForm() {
    // The views go first. As child widgets they would otherwise be deleted by the base class,
    // after the member models they show had already been destroyed.
    delete LstPortateView;
    delete ListMessaggiView;
    delete LstCercaProdView;
}

// Presses and focus of the fields whose handlers the window's code names.
bool OrderForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // The touch that gave a price-panel field the focus keeps the field's text selected, so
        // the keypad's first digit replaces it: the press itself would place the cursor.
        if (watched == touchedPanelField_) {
            // The mark is used up by the first press. A second touch on the field goes through as
            // usual and places the cursor.
            touchedPanelField_ = nullptr;
            return true;
        }
        // These handlers run before the field itself sees the press, and the event is still passed
        // on at the end.
        if (watched == txtCoperti) txtCoperti_Click();
        else if (watched == TxtRicerca) TxtRicerca_MouseDown();
        else if (watched == TxtComandaAsporto) TxtComandaAsporto_MouseDown();
        else if (watched == ImgKeyVirtual) ImgKeyVirtual_Click();
    } else if (event->type() == QEvent::FocusIn) {
        // Qt gives the focus before it delivers the press, so the mark is in place when that press
        // arrives. Focus gained in another way, by Tab for example, clears it, and the next touch
        // is then not swallowed.
        if (watched == txtDato || watched == TxtQtaVariaPrezzo)
            touchedPanelField_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason ? watched : nullptr;
        if (watched == txtDato) txtDato_GotFocus();
        else if (watched == TxtQtaVariaPrezzo) TxtQtaVariaPrezzo_GotFocus();
        else if (watched == txtCoperti) guard(QStringLiteral("txtCoperti_GotFocus"), [&] { CalcolaTotali(); });
    } else if (event->type() == QEvent::KeyPress && watched == TxtRicerca) {
        // The filter runs before the field handles the key, so the flag is already up when
        // textChanged reports the typed character. It goes down again when the key is released.
        typingSearch_ = true;
    } else if (event->type() == QEvent::KeyRelease && watched == TxtRicerca) {
        typingSearch_ = false;
    }
    return Form::eventFilter(watched, event);
}

// The order window for a touch screen: the header across the top; the categories and the keypad
// on the left; the dish page, its page keys and the order list in the middle (the list where the
// window's code puts it); the row and order commands on the right, the ways out at the bottom.
void OrderForm::layOutControls() {
    // Geometry is in twips, 15 to a pixel: 15360 by 11520 is 1024 by 768, and 12000 by 9000 is 800
    // by 600. Most places are derived from the ones before them, so the order of the blocks has to
    // stay.
    const bool big = layout1024_;
    setClientTwips(this, big ? 15360 : 12000, big ? 11520 : 9000);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCodCliente, TxtNomeAsporto, TxtIdMagazzino, cmdSimulaPalmari}) w->hide();

    // Header: a title over each field.
    const int titleTop = big ? 60 : 40, titleHeight = big ? 240 : 220, fieldTop = big ? 320 : 270, fieldHeight = big ? 480 : 420;
    int left = big ? 120 : 40;
    const int gap = 60;
    struct Field {
        QLabel* title;
        QWidget* field;
        int width1024, width800;
    };
    // A field without a title has a null first entry. The widths just fit: on the small screen 40
    // + 9700 for the fields + 9 gaps of 60 makes 10280, the priority box brings it to 11540 and
    // the keyboard picture to 11960 of 12000. A wider field pushes the last controls off the
    // screen.
    const Field fields[] = {{label, txtTavolo, 900, 800},          {nullptr, lblTavolo, 1500, 700},    {lblsala, txtsala, 1500, 1500},
                            {Label2[7], txtComanda, 1100, 1000},   {Label3, txtOraInizio, 1300, 1100}, {Label5, txtData, 1500, 1100},
                            {Label6, txtTurno, 1300, 900},         {Label8, txtCoperti, 900, 900},     {Label11, cbCamerieri, 2400, 1700}};
    for (const Field& f : fields) {
        const int width = big ? f.width1024 : f.width800;
        if (f.title) setTwipsGeometry(f.title, left, titleTop, width, titleHeight);
        setTwipsGeometry(f.field, left, fieldTop, width, fieldHeight);
        left += width + gap;
    }
    setTwipsGeometry(ckPriorita, left, fieldTop, big ? 1500 : 1200, fieldHeight);
    left += (big ? 1500 : 1200) + gap;
    setTwipsGeometry(ImgKeyVirtual, left, fieldTop, fieldHeight, fieldHeight);
    // The take-away field takes the place of the table as shown.
    setTwipsGeometry(LblTitolo[0], twipsGeometry(lblTavolo).left, titleTop, twipsGeometry(lblTavolo).width, titleHeight);
    // Both fields share one place, so one of the two has to be hidden; Form_Load hides the
    // take-away field and its title.
    setTwipsGeometry(TxtComandaAsporto, twipsGeometry(lblTavolo));
    lblTavolo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Categories: two columns of four, the page keys under them.
    const int top = big ? 900 : 760;
    const int catWidth = big ? 1500 : 1130, catHeight = big ? 1000 : 760, catStep = big ? 1080 : 820;
    // Column i % 2, row i / 2. Key 5 on the large screen lands in the second column of the third
    // row, at 60 + 1560 = 1620 from the left and 240 + 2 * 1080 = 2400 from the top.
    for (int i = 0; i < 8; ++i) setTwipsGeometry(cmdGenere[i], 60 + (i % 2) * (catWidth + 60), 240 + (i / 2) * catStep, catWidth, catHeight);
    for (int i = 0; i < 8; ++i) cmdGenere[i]->setParent(Frame1);
    const int pageTop = 240 + 4 * catStep;
    const int pageHeight = big ? 800 : 600;
    // The keys move into the frame before they are placed, because their positions are counted
    // from the frame's corner.
    CmdIndietro->setParent(Frame1);
    CmdAvanti->setParent(Frame1);
    setTwipsGeometry(CmdIndietro, 60, pageTop, catWidth, pageHeight);
    setTwipsGeometry(CmdAvanti, 120 + catWidth, pageTop, catWidth, pageHeight);
    // Two keys and three margins of 60: 3180 on the large screen. The keypad, the dish page and
    // the commands take their places from this width.
    const int frameWidth = 2 * catWidth + 180;
    setTwipsGeometry(Frame1, big ? 60 : 40, top, frameWidth, pageTop + pageHeight + 100);

    // Keypad under the categories: 1-9 in rows, then 0, "," and "C"; sum and half portion below.
    const int padTop = top + twipsGeometry(Frame1).height + 80;
    const int keyWidth = big ? 1000 : 760, keyHeight = big ? 860 : 620, keyStepX = big ? 1060 : 800, keyStepY = big ? 920 : 680;
    const int padLeft = twipsGeometry(Frame1).left + 30;
    // Places the pad by position, with the index of the key at each place: the last three entries
    // are the bottom row "0", "," and "C".
    const int order[] = {7, 8, 9, 4, 5, 6, 1, 2, 3, 0, 12, 10};
    for (int k = 0; k < 12; ++k)
        setTwipsGeometry(ssNumeri[order[k]], padLeft + (k % 3) * keyStepX, padTop + (k / 3) * keyStepY, keyWidth, keyHeight);
    const int sumTop = padTop + 4 * keyStepY;
    const int halfWidth = (frameWidth - 60) / 2;
    setTwipsGeometry(CmdAggiungi, twipsGeometry(Frame1).left, sumTop, halfWidth, big ? 900 : 540);
    setTwipsGeometry(CmdMezzaPorzione, twipsGeometry(Frame1).left + halfWidth + 60, sumTop, halfWidth, big ? 900 : 540);

    // The dish page in the middle; its grid is the page's own (placeDishButton).
    const int middle = twipsGeometry(Frame1).left + frameWidth + 60;
    const int dishWidth = big ? 8775 : 7340;
    // Six rows of dish keys in either layout, under a title strip of 240. The row step of 691 is
    // the one placeDishButton uses, so the two have to change together.
    const int dishHeight = 240 + 6 * 691 + 60;
    setTwipsGeometry(frPortate, middle, top, dishWidth, dishHeight);
    const int barTop = top + dishHeight + 60;
    // On the small screen the page keys leave the warehouse list room for "Menù Ristorante".
    const int barHeight = big ? 720 : 600, pageWidth = big ? 2000 : 1800;
    setTwipsGeometry(cmdPortateIndietro, middle, barTop, pageWidth, barHeight);
    setTwipsGeometry(cmdPortateAvanti, middle + dishWidth - pageWidth, barTop, pageWidth, barHeight);
    setTwipsGeometry(LblTotPortata, middle + pageWidth + 60, barTop, big ? 2100 : 1300, barHeight);
    LblTotPortata->setAlignment(Qt::AlignCenter);
    LblTotPortata->setWordWrap(true);
    const int comboLeft = middle + pageWidth + 60 + (big ? 2200 : 1360);
    setTwipsGeometry(CbMagazzino, comboLeft, barTop + (barHeight - 400) / 2, middle + dishWidth - pageWidth - 60 - comboLeft, 400);

    // The order list: where the window's code keeps it on the large screen; under the page keys
    // on the small one, which the large places do not fit.
    if (big) {
        setTwipsGeometry(LstPortateView, 3360, 6240, 8775, 4100);
    } else {
        // On the small screen this comes to 760 + 4446 + 60 + 600 + 60 = 5926, which leaves the
        // list a height of 2174.
        const int listTop = barTop + barHeight + 60;
        setTwipsGeometry(LstPortateView, middle, listTop, dishWidth, 8100 - listTop);  // room for two lines of caption under it
    }
    // Read back from the view, so that the totals and the row beneath follow the list in both
    // layouts.
    const TwipsRect list = twipsGeometry(LstPortateView);
    const int totalsTop = list.top + list.height + 40;
    setTwipsGeometry(LblTotPortate, list.left, totalsTop, list.width / 3, 300);
    setTwipsGeometry(LblTotConto, list.left + list.width / 3, totalsTop, list.width - list.width / 3, 300);
    LblTotConto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int rowTop = totalsTop + 340;
    // The row takes what is left above the lower edge: 8960 - 8480 = 480 on the small screen,
    // 11460 - 10720 = 740 on the large one. A taller list makes these keys flatter.
    const int rowHeight = (big ? 11460 : 8960) - rowTop;
    const int quarter = (list.width - 180) / 4;
    // The two check boxes' captions ("Next: First Courses") take what the key and the note spare.
    const int more = big ? 0 : 300;
    setTwipsGeometry(CmdIngrandisciLista, list.left, rowTop, quarter - more, rowHeight);
    setTwipsGeometry(ckSegueAntipasti, list.left + quarter - more + 60, rowTop, quarter + more, rowHeight);
    setTwipsGeometry(ckSeguePrimi, list.left + 2 * (quarter + 60), rowTop, quarter + more, rowHeight);
    setTwipsGeometry(LblTitolo[1], list.left + 3 * (quarter + 60) + more, rowTop, quarter - more, rowHeight);
    LblTitolo[1]->setWordWrap(true);

    // Row and order commands in two columns on the right, the ways out under them.
    const int right = middle + dishWidth + 60;
    const int columnWidth = big ? 1520 : 1000;
    const int commandHeight = big ? 820 : 700, commandStep = big ? 880 : 760;
    QWidget* const commands[] = {cmdCambiaPrezzo, CmdVarianti,       cmdEliminaPortata, cmdAnnullaOrdiniTavolo,
                                 cmdSegue,        CmdSegueAntipasti, CmdSeguePrimi,     CmdCerca,
                                 CmdFrameMsg,     CmdManuale,        cmdCassetto};
    // Filled row by row in two columns. Eleven keys leave the right-hand place of the sixth row
    // free, and the help picture goes there.
    for (int k = 0; k < 11; ++k)
        setTwipsGeometry(commands[k], right + (k % 2) * (columnWidth + 60), top + (k / 2) * commandStep, columnWidth, commandHeight);
    // The help picture in the free place after the last key, a square as high as the keys.
    setTwipsGeometry(ImgHelp, right + columnWidth + 60 + (columnWidth - commandHeight) / 2, top + 5 * commandStep, commandHeight, commandHeight);
    // The print switch across both columns, under the keys.
    setTwipsGeometry(cmdAbilitaDisabilitaST, right, top + 6 * commandStep, 2 * columnWidth + 60, commandHeight);
    const int exitTop = top + 7 * commandStep + 120;
    const int exitHeight = big ? 1000 : 800, exitStep = exitHeight + (big ? 100 : 80);
    QWidget* const exits[] = {SSConfermaMod, ssConto, SSAnnulla};
    for (int k = 0; k < 3; ++k) setTwipsGeometry(exits[k], right, exitTop + k * exitStep, 2 * columnWidth + 60, exitHeight);

    // Panels shown over the window.
    setTwipsGeometry(CaricamentoInCorso, 5400, 3360, 4000, 1200);
    if (QWidget* wait = CaricamentoInCorso->findChild<QWidget*>(QStringLiteral("Label1"))) setTwipsGeometry(wait, 240, 360, 3500, 600);
    setTwipsGeometry(frVariaPrezzo, big ? 4800 : 3300, big ? 2400 : 1800, 5400, 3600);
    setTwipsGeometry(lblNomePiatto, 240, 300, 4920, 420);
    // No member keeps this caption, so it is found by its name.
    setTwipsGeometry(control(QStringLiteral("Label4")), 240, 840, 2200, 480);
    setTwipsGeometry(txtDato, 2520, 780, 2640, 600);
    setTwipsGeometry(Label7, 240, 1560, 2200, 480);
    setTwipsGeometry(TxtQtaVariaPrezzo, 2520, 1500, 2640, 600);
    for (QLineEdit* field : {txtDato, TxtQtaVariaPrezzo}) field->setFont(QFont(QStringLiteral("Verdana"), 14));
    setTwipsGeometry(cmdAcquisisci, 240, 2340, 2400, 1080);
    setTwipsGeometry(cmdNoVariaPrezzo, 2760, 2340, 2400, 1080);
    // The panels get their sizes here, before the code below reads the height of the search panel
    // and the size of the message frame.
    placePanels();
    setTwipsGeometry(LblRicercaProdotti, 120, 240, 7960, 360);
    setTwipsGeometry(FrRicercaVeloce, 120, 600, 5060, 550);
    setTwipsGeometry(CmbCampiRicerca[0], 120, 190, 1850, 315);
    setTwipsGeometry(TxtRicerca, 2040, 190, 1650, 285);
    pictureQuickSearchKeys(CmdCercaLista[0], CmdSelTutti[0], CmdStampaLista[0]);
    const int searchHeight = twipsGeometry(FrameCercaProdotti).height;
    setTwipsGeometry(CmdFrmCercaProd, 3350, searchHeight - 800, 1500, 700);
    if (big) {
        // The list is 6915 high and ends 100 above "Chiudi"; its hint sits between it and the bar.
        const int listTop = searchHeight - 800 - 100 - 6915;
        setTwipsGeometry(control(QStringLiteral("Label9")), 120, listTop - 235, 7960, 230);
        setTwipsGeometry(LstCercaProdView, 200, listTop, 7800, 6915);
    } else {
        setTwipsGeometry(control(QStringLiteral("Label9")), 120, 1560, 7960, 300);
        setTwipsGeometry(LstCercaProdView, 200, 1900, 7800, searchHeight - 800 - 100 - 1900);
    }
    if (!big) {
        // The dish's code is for the code; its name gets the room the list has.
        const int widths[] = {0, 4300, 1200, 1900};
        // Columns count from 1 and the array from 0. The code column has width 0 but stays in the
        // model for the code that reads it.
        for (int k = 1; k <= 4; ++k) found_.column(k).Width = widths[k - 1];
    }
    if (big) {
        setTwipsGeometry(ListMessaggiView, 120, 360, twipsGeometry(FrMessaggi).width - 240, twipsGeometry(FrMessaggi).height - 1380);
        setTwipsGeometry(CmdEsci, 120, twipsGeometry(FrMessaggi).height - 900, 2400, 780);
    } else {
        // Two columns of fourteen keys, the close key under them.
        ListMessaggiView->hide();
        for (int k = 0; k < kMessageKeys; ++k)
            setTwipsGeometry(CmdMessaggio[k], k % 2 ? 3720 : 120, 240 + 480 * (k / 2), 3495, k == 2 ? 360 : 375);
        setTwipsGeometry(CmdEsci, 120, 240 + 480 * 14 + 60, 2400, 420);
    }
}

// The search panel and the message frame where the window's code puts them, inside the screen of
// the layout (the small screen has no room below the search panel's top for its full height).
void OrderForm::placePanels() {
    // Split off so that opening the search can lay its panel again without moving the message
    // frame.
    placeSearchPanel();
    const bool big = layout1024_;
    setTwipsGeometry(FrMessaggi, big ? 5000 : 4000, 240, 7335, big ? 7695 : 7500);
}

void OrderForm::placeSearchPanel() {
    const bool big = layout1024_;
    setTwipsGeometry(FrameCercaProdotti, big ? 2500 : 1200, big ? 1000 : 480, 8200, big ? 9200 : 8400);
}

// Turns a control name into its widget. An unknown name throws, so a misspelt field shows up as an
// error instead of reading as an empty text.
QWidget* OrderForm::header(const QString& name) const {
    QWidget* w = control(name);
    if (!w) throw AppError(ctlerr::ObjectRequired, "No control " + name + " on the order window");
    return w;
}

QString OrderForm::text(const QString& control) const {
    QWidget* w = header(control);
    // A combo box is read by its current text, which for an editable box like cbCamerieri is also
    // what somebody typed without choosing an entry.
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return controlText(w);
}

void OrderForm::setText(const QString& control, const QString& value) {
    QWidget* w = header(control);
    // On an editable box this sets the text even when no entry matches, so an order keeps the name
    // of a waiter who is not in the list.
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(value);
    else setControlText(w, value);
}

// The numbers given as id are the same ones EseguiTastoGrafico answers to, so a key painted with a
// new number needs a matching case there.
void OrderForm::paint(QPushButton* b, int id, const QString& colour, int mode, int size) {
    DisegnaTasto(b, id, colour, mode, this, size);
}

// ---------------------------------------------------------------------------------------------
// Loading, activation, the way back to the plan.

void OrderForm::Form_Load() {
    // Each step is guarded on its own: a setting or picture that cannot be read is logged, and the
    // rest of the window is still prepared.
    const auto step = [this](const std::function<void()>& f) { guard(QStringLiteral("Load"), f); };
    step([&] {
        NumTastiPortate = layout1024_ ? 36 : 30;
        // Raised before the covers box is filled further down, because its change handler also
        // runs for texts set in code.
        CopertiInCaricamento = true;
    });
    step([&] { showKeyboardIcon(*this, interfaceSettings().TastieraVirtualeAttiva); });
    step([&] {
        // Set before the first category is opened: pageWarehouse() reads this field for the dish
        // pages.
        TxtIdMagazzino->setText(QString::number(stationSettings().OrdiniRistorante));
        CbMagazzino->clear();
        CbMagazzino->addItem(Traduci(QString::fromUtf8("Menù Ristorante")));
    });
    step([&] {
        PaginaPortate = 0;
        ot().EsitoComanda.clear();
    });
    const InterfaceSettings& ui = interfaceSettings();
    step([&] {
        paint(cmdSegue, 1, "Viola", 1, 10);
        paint(CmdAggiungi, 17, "Viola", 1, 10);
        paint(CmdIngrandisciLista, 5, "Viola", 1, 10);
        paint(CmdMezzaPorzione, 6, "Viola", 1, 10);
        paint(ssConto, 7, "Verde", 1, 0);
        paint(SSAnnulla, 8, "Grigio", 1, 0);
        paint(SSConfermaMod, 9, "Verde", 1, 0);
        ColoreTastiBloccabili = QStringLiteral("Grigio");
        // Mode 2 draws the key barred and mode 1 free. The station's settings decide it here, and
        // paintLockable repeats the same choice later.
        paint(cmdCambiaPrezzo, 13, ColoreTastiBloccabili, ui.barPriceChange ? 2 : 1, 0);
        paint(cmdAnnullaOrdiniTavolo, 12, ColoreTastiBloccabili, ui.barCancelAllOrders ? 2 : 1, 0);
        paint(cmdEliminaPortata, 11, ColoreTastiBloccabili, ui.barDeleteCourse ? 2 : 1, 0);
        paint(CmdVarianti, 10, ColoreTastiBloccabili, ui.barVariants ? 2 : 1, 0);
        // Called directly because paint() takes a push button and this control is a check box.
        DisegnaTasto(cmdAbilitaDisabilitaST, 10, "Viola", ui.barPrintingOff ? 2 : 1, this, 0);
        paint(CmdFrameMsg, 14, "Grigio", 1, 0);
        paint(cmdCassetto, 15, "Grigio", 1, 0);
        paint(CmdCerca, 16, "Grigio", 1, 0);
        paint(CmdIndietro, 18, "Grigio", 1, 8);
        paint(CmdAvanti, 19, "Grigio", 1, 8);
        // Pad key i has number 20 + i, which EseguiTastoGrafico undoes by subtracting 20.
        for (int i : ssNumeri.indices()) paint(ssNumeri[i], i == 12 ? 32 : 20 + i, "Marrone", 1, 0);
        paint(cmdPortateAvanti, 33, "Grigio", 1, 8);
        paint(cmdPortateIndietro, 34, "Grigio", 1, 8);
        for (int i : cmdGenere.indices()) paint(cmdGenere[i], 35 + i, "Marrone", 1, 10);
    });
    step([&] { setBackColor(this, static_cast<WinColor>(ui.Sfondo1)); });
    step([&] {
        placePanels();
        // The large window's search panel waits hidden at its design place; each opening of the
        // search lays it where its layout puts it.
        if (layout1024_) setTwipsGeometry(FrameCercaProdotti, 2640, 120, 8535, 9375);
        txtCoperti->setEnabled(true);
        VariaPrezzoQta = ChiediPrezzoQta = false;
        // The dishes stay locked until the kind of station has been looked at below; a room
        // station may have to keep them locked.
        frPortate->setEnabled(false);
    });
    // The small screen's priority box by the site's switch: a room station's from the site's
    // StFisc.ini [PulsantePriorita] DaClient, any other's from its own [PulsantePriorita] Visibile.
    if (!layout1024_) step([&] {
        const bool room = station().roomStation();
        const QString value = LeggiIni(settings::filePath(room ? settings::File::RootStFisc : settings::File::StationStFisc),
                                       "PulsantePriorita", room ? "DaClient" : "Visibile", "?");
        // A missing entry reads as "?", which is not "VERO", so without the setting the box is
        // disabled.
        ckPriorita->setEnabled(value.toUpper() == QLatin1String("VERO"));
    });
    step([&] { CaricaCamerieri(); });
    step([&] {
        FrMessaggi->hide();
        label->setText(Traduci(QStringLiteral("TAVOLO")));
        LblTitolo[0]->hide();
        TxtComandaAsporto->hide();
        // The site's switch: the small screen reads it itself as it loads, the large one takes it
        // as read at start-up.
        const QString covers = layout1024_ ? stationSettings().InserisciCoperto
                                           : LeggiIni(settings::filePath(settings::File::RootStFisc), "Postazione", "InserisciCoperto", "Vero");
        // Where the site does not ask for covers the box starts at 1, which lets the order pass
        // the check made on confirming. Otherwise it starts empty, to be filled in.
        txtCoperti->setText(covers.toUpper() == QLatin1String("FALSO") ? QStringLiteral("1") : QString());
    });
    step([&] {
        // One blank entry until a category is loaded. The categories have to be on their keys
        // before the first key is pressed in code, since the click reads the category from the
        // key.
        VetPortate.assign(1, DishEntry{});
        PaginaGeneri = 1;
        CaricaGeneri(PaginaGeneri);
        cmdGenere_Click(0);
    });
    step([&] {
        // A room station gets no half portions, and its dishes open according to the pre-bill
        // check. On another station both are simply enabled.
        if (station().roomStation()) {
            CmdMezzaPorzione->setEnabled(false);
            lockDishesAfterPreBill();
        } else {
            frPortate->setEnabled(true);
            CmdMezzaPorzione->setEnabled(true);
        }
    });
    step([&] {
        cmdAbilitaDisabilitaST->setText(Traduci(QStringLiteral("STAMPA ATTIVA")));
        cmdAbilitaDisabilitaST->setStyleSheet(QString());
        StampaAttiva = true;
        // Without the blocker, clearing the box would fire its toggled signal and run the
        // print-switch handler during loading.
        const QSignalBlocker quiet(cmdAbilitaDisabilitaST);
        cmdAbilitaDisabilitaST->setChecked(false);
        showSumMode();
    });
    step([&] {
        QString section = kSection;
        if (!layout1024_) {
            // The small screen's own widths, with the saved ones applied over them as they are:
            // the variants and the priority mark show, the line total does not.
            static const int layout800[kOrderColumns] = {0, 970, 5027, 0, 2381, 2293, 2540, 2540, 2540, 0, 0,
                                                         0, 0,   0,    0, 353,  0,    0,    0,    0,    0};
            for (int k = 1; k <= kOrderColumns; ++k) rows_.column(k).Width = layout800[k - 1];
            LeggiLarghezzaCampiLista(rows_, kOrderColumns, section, rows_);
            return;
        }
        LeggiLarghezzaCampiLista(rows_, kOrderColumns, section, rows_);
        // Whatever was saved, the item text and the columns from the sixth on are hidden here. The
        // four columns between them get a default when the saved width is 100 or less: a saved 80
        // for the description becomes 4000.
        rows_.column(1).Width = 0;
        const int defaults[] = {900, 4000, 1800, 1800};
        for (int k = 1; k <= 4; ++k)
            if (rows_.column(k + 1).Width <= 100) rows_.column(k + 1).Width = defaults[k - 1];
        for (int k = 6; k <= kOrderColumns; ++k) rows_.column(k).Width = 0;
    });
    // The shared background picture behind the controls (only its element: the buttons paint
    // themselves), with the captions and the list's headers in the interface language.
    step([&] { createSkinElements(*this, kSkinBackground, kSkinBackground); });
    step([&] {
        CaricaSfondoForm(*this);
        translateHeaders(rows_);
    });
    // The small screen's order list takes the site's order font over the list font.
    if (!layout1024_) step([&] {
        const QString file = settings::filePath(settings::File::RootStFisc);
        const auto read = [&](const char* key, const char* fallback) { return LeggiIni(file, "FontComanda", key, fallback); };
        QFont font(read("Font", "Verdana"));
        const double size = FormattaNumero(read("Grandezza", "10"), false);
        // A size of zero or less keeps the default size of the font.
        if (size > 0) font.setPointSizeF(size);
        const QString bold = read("Grassetto", ""), italic = read("Corsivo", "");
        // A filled entry other than "Falso" switches the style on; an empty one leaves it off.
        font.setBold(!bold.isEmpty() && bold != QLatin1String("Falso"));
        font.setItalic(!italic.isEmpty() && italic != QLatin1String("Falso"));
        LstPortateView->setFont(font);
    });
    // On a light station the window is reused for the next table, so the rows and the selection of
    // the last order are dropped on loading.
    rows_.clear();
    deleted_.clear();
    RigaCorrente = 0;
    RigaSelezionata.clear();
    PannelloPrezzoAperto = false;
    ot().CampoPannelloAttivo = 0;
}

void OrderForm::Form_Activate() {
    guard(QStringLiteral("activate. errtrace: 1"), [&] {
        setTwipsGeometry(CaricamentoInCorso, 5400, 3360, twipsGeometry(CaricamentoInCorso).width, twipsGeometry(CaricamentoInCorso).height);
        CmdSegueAntipasti->setText(parolaChiaveOr("SegueAntipasti", "Segue Antipasti"));
        CmdSeguePrimi->setText(parolaChiaveOr("SeguePrimi", "Segue Primi"));
    });
    // Cleared before the order is worked on: from here on a raised flag means the covers were
    // changed in this session, and SSConfermamod_Click then saves even when the rows are
    // unchanged.
    CopertiModificati = false;
    guard(QStringLiteral("activate. errtrace: 4"), [&] {
        // With 1 the automatic dish is also brought up to date on an open order; with 2 the
        // routine leaves an open order alone. Take-away orders do not get the dish.
        if (!isTakeAwayRoom(txtsala->text())) VerificaPortataAutomatica(1);
    });
    guard(QStringLiteral("activate. errtrace: 5"), [&] { CalcolaTotali(); });
    txtCoperti->setFocus();
}

void OrderForm::Form_Unload(int&) {
    guard(QStringLiteral("Form_Unload"), [] { svc().resetPollingTicks(); });
}

void OrderForm::CaricaCamerieri() {
    guard(QStringLiteral("CaricaCamerieri"), [&] {
        // Opens the database on a light station for the length of this step and closes it again on
        // leaving, also when the query throws.
        LightDatabases dbs;
        cbCamerieri->clear();
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Cognome, Nome FROM Collaboratori ORDER BY Cognome"));
        while (q.next()) {
            const QString surname = q.value(0).toString();
            if (surname.toUpper() == QLatin1String("ADMIN")) continue;
            // An entry is the first name, a space, and the initial of the surname with a point.
            // The "Admin" account is passed over, whatever its case.
            cbCamerieri->addItem(q.value(1).toString() + ' ' + surname.left(1) + '.');
        }
    });
}

// Leaves the table as the plan needs it and saves the column widths. It has to run before
// TornaAllaSala, which may unload the window whose rows and table number are read here.
void OrderForm::AggiornaTavoloInUscita() {
    const QString procedure = QStringLiteral("Form_Unload");
    int entry = 0;
    guard(procedure, [&] { entry = svc().CercapuntDati(static_cast<qint16>(txtTavolo->text().toInt())); });
    guard(procedure, [&] {
        for (int i = 1; i <= rows_.count(); ++i)
            if (rows_.item(i).SubItems(col::Note).toUpper() == kNoPrint) {
                // One unprinted row is enough to colour the table, so the loop stops at the first.
                // An entry of 0 means the table was not found and nothing is coloured.
                if (entry > 0) svc().setTableColour(entry, stationSettings().ColoreNonStampato);
                break;
            }
    });
    guard(procedure, [&] {
        QString section = kSection;
        ScriviLarghezzaCampiLista(rows_, kOrderColumns, section);
    });
    guard(procedure, [] { svc().resetPollingTicks(); });
}

// Gives the screen back to the room plan. A fixed station unloads the window and is done; a light
// station hides it and puts the plan, the table's button and the lock right itself.
void OrderForm::TornaAllaSala() {
    const QString procedure = QStringLiteral("Form_Unload");
    if (!station().isLight) {
        guard(procedure, [&] { Unload(); });
        return;
    }
    // The window stays loaded on a light station: hidden, the plan shown again, the table's
    // button enabled and the table-open lock given back.
    const QString table = txtTavolo->text();
    guard(procedure, [&] { Hide(); });
    guard(procedure, [] { svc().showPlanAfterOrder(); });
    guard(procedure, [&] {
        // A missing plan or a plan without this button is passed over, and the lock below is
        // released in either case.
        if (TableButtonsRole* plan = orderNeighbours().tableButtons()) {
            const int t = table.toInt();
            if (plan->hasButton(t)) plan->enable(t);
        }
    });
    guard(procedure, [&] {
        // false gives the lock back. It comes last, when the window has gone and the plan is shown
        // again.
        if (!table.trimmed().isEmpty()) AccessoAperturaTavolo(table, false);
    });
}

void OrderForm::CmdIngrandisciLista_Click() {
    ListaIngrandita = !ListaIngrandita;
    if (layout1024_) {
        if (ListaIngrandita) {
            // The tall list lies over the dish frame and the keys above it.
            setTwipsGeometry(LstPortateView, 3360, 240, 8775, 9740);
            LstPortateView->raise();
        } else {
            setTwipsGeometry(LstPortateView, 3360, 6240, 8775, 4100);
        }
        return;
    }
    // The small screen's list grows upwards over the dish page, inside the screen.
    const TwipsRect dishes = twipsGeometry(frPortate), list = twipsGeometry(LstPortateView);
    // The lower edge stays where it is and the list grows upwards. A list at 5926 with height 2174
    // ends at 8100; from the top of the dish page at 760 it becomes 7340 high.
    const int bottom = list.top + list.height;
    if (ListaIngrandita) {
        // The place is kept at the moment of enlarging, so the next press restores exactly what
        // was there.
        smallList_ = list;
        setTwipsGeometry(LstPortateView, list.left, dishes.top, list.width, bottom - dishes.top);
        LstPortateView->raise();
    } else {
        setTwipsGeometry(LstPortateView, smallList_);
    }
}

void OrderForm::CmdEsci_Click() { FrMessaggi->hide(); }

void OrderForm::ImgKeyVirtual_Click() { ::ImgKeyVirtual_Click(*this); }

// Runs the command of a graphic key. The index counts from 0 and the commands from 1: index 24 is
// command 25, which is digit 5 of the pad.
void OrderForm::EseguiTastoGrafico(int index) {
    guard(QStringLiteral("EseguiTastoGrafico"), [&] {
        if (hasSkinArrays()) EffettoTasto(index, this, 1);
    });
    const int command = index + 1;
    if (command >= 20 && command <= 32) {
        ssNumeri_Click(command - 20);
        return;
    }
    switch (command) {
    case 1: cmdSegue_Click(); break;
    case 2: ckSegueAntipasti_Click(); break;
    case 3: ckSeguePrimi_Click(); break;
    case 4: cmdAbilitaDisabilitaST_Click(); break;
    case 5: CmdIngrandisciLista_Click(); break;
    case 6: CmdMezzaPorzione_Click(); break;
    case 7: ssConto_Click(); break;
    case 8: SSAnnulla_Click(); break;
    case 9: SSConfermamod_Click(); break;
    case 10: CmdVarianti_Click(); break;
    case 11: cmdEliminaPortata_Click(); break;
    case 12: cmdAnnullaOrdiniTavolo_Click(); break;
    case 13: cmdCambiaPrezzo_Click(); break;
    case 14: CmdFrameMsg_Click(); break;
    case 15: cmdCassetto_Click(); break;
    case 16: CmdCerca_Click(); break;
    case 18: CmdIndietro_Click(); break;
    case 19: CmdAvanti_Click(); break;
    case 33: cmdPortateAvanti_Click(); break;
    case 34: cmdPortateIndietro_Click(); break;
    case 36: CmdManuale_Click(); break;
    case 37: ssNumeri_Click(11); break;
    default: break;  // 17, 35 and the numbers no button carries
    }
}

// ---------------------------------------------------------------------------------------------
// Locks.

void OrderForm::paintLockable(int mode, bool keepBarred) {
    const InterfaceSettings& ui = interfaceSettings();
    // Works out the mode of one key. With keepBarred, a key barred by the settings stays at 2
    // while the others take the given mode; without it the four keys get the same mode.
    const auto m = [&](bool barred) { return keepBarred && barred ? 2 : mode; };
    paint(cmdCambiaPrezzo, 13, ColoreTastiBloccabili, m(ui.barPriceChange), 0);
    paint(cmdAnnullaOrdiniTavolo, 12, ColoreTastiBloccabili, m(ui.barCancelAllOrders), 0);
    paint(cmdEliminaPortata, 11, ColoreTastiBloccabili, m(ui.barDeleteCourse), 0);
    paint(CmdVarianti, 10, ColoreTastiBloccabili, m(ui.barVariants), 0);
}

// Mode 0 locks the window for an entry in progress, and mode 1 opens it again; another value
// changes nothing. Each group is a guarded step, so a failure in one does not leave the remaining
// controls locked.
void OrderForm::bloccasbloccaelementiform(int mode) {
    const QString procedure = QStringLiteral("bloccasbloccaelementiform");
    if (mode == 0) {
        guard(procedure, [&] { frPortate->setEnabled(false); });
        guard(procedure, [&] {
            for (QWidget* w : std::initializer_list<QWidget*>{ssConto, SSAnnulla, cmdPortateIndietro, cmdPortateAvanti}) w->setEnabled(false);
        });
        guard(procedure, [&] { CmdMezzaPorzione->hide(); });
        guard(procedure, [&] {
            // The comma key is needed while an amount is being typed, so it is shown and enabled
            // in the locked state.
            ssNumeri[12]->show();
            ssNumeri[12]->setEnabled(true);
        });
        guard(procedure, [&] {
            txtCoperti->setEnabled(false);
            cbCamerieri->setEnabled(false);
        });
        guard(procedure, [&] { paintLockable(2, false); });
    } else if (mode == 1) {
        // A room station gets its barred keys back as barred, and its dishes open only through the
        // pre-bill rule. Enabling the frame directly here would pass over that rule.
        if (station().roomStation()) {
            guard(procedure, [&] { paintLockable(1, true); });
            guard(procedure, [&] {
                if (layout1024_) BloccaVariazioniComanda();
                else changesAfterPreBill(settings::filePath(settings::File::StationStFisc));
            });
        } else {
            guard(procedure, [&] { paintLockable(1, false); });
            guard(procedure, [&] { frPortate->setEnabled(true); });
        }
        guard(procedure, [&] {
            for (QWidget* w : std::initializer_list<QWidget*>{ssConto, SSAnnulla, cmdPortateIndietro, cmdPortateAvanti}) w->setEnabled(true);
            CmdMezzaPorzione->show();
            CmdMezzaPorzione->setEnabled(true);
            txtCoperti->setEnabled(true);
            cbCamerieri->setEnabled(true);
        });
    }
}

void OrderForm::changesAfterPreBill(const QString& path) {
    QString allowed = LeggiIni(path, "PresaComanda", "ModDopoPreconto", "?");
    // "?" marks a missing entry. It is written as "Falso", so the setting appears in the file and
    // the cautious choice holds from then on.
    if (allowed == QLatin1String("?")) {
        ScriviIni(path, "PresaComanda", "ModDopoPreconto", "Falso");
        allowed = QStringLiteral("Falso");
    }
    // "FALSO" leaves the decision to the database check, and "VERO" opens the dishes without one.
    // With another text the frame stays as it is.
    if (allowed.toUpper() == QLatin1String("FALSO")) BloccaVariazioniComanda();
    else if (allowed.toUpper() == QLatin1String("VERO")) frPortate->setEnabled(true);
}

// The check made on loading. The small layout takes its rule from the site's file here, while
// bloccasbloccaelementiform takes it from the station's.
void OrderForm::lockDishesAfterPreBill() {
    if (!station().roomStation()) return;
    if (layout1024_) BloccaVariazioniComanda();
    else changesAfterPreBill(settings::filePath(settings::File::RootStFisc));
}

void OrderForm::BloccaVariazioniComanda() {
    guard(QStringLiteral("BloccaVariazioniComanda"), [&] {
        LightDatabases dbs;
        // The guard catches this, so when the database cannot be opened the dish frame keeps the
        // state it had.
        if (!dbs.ok) throw AppError(3044, "The restaurant database could not be opened");
        const QVariant found = dbZorid.scalar(
            QStringLiteral("SELECT COUNT(*) FROM TabellaPrenotazioni WHERE CodTavolo = ? AND Sala IN (?, ?) AND OccPren <> 0 "
                           "AND Ordine <> 0 AND PrecontoStampato <> 0"),
            {txtTavolo->text(), storedRoom(txtsala->text()), txtsala->text()});
        // One occupied booking of the table with an order and a printed pre-bill is enough to lock
        // the dishes; none unlocks them again. The room is compared in both its stored and its
        // shown form.
        frPortate->setEnabled(found.toInt() == 0);
    });
}

// ---------------------------------------------------------------------------------------------
// Category and dish pages.

namespace {
std::vector<DishCategory> categoriesFor(const QString& room) { return svc().categories(isTakeAwayRoom(room)); }
}  // namespace

void OrderForm::CaricaGeneri(qint16 page) {
    guard(QStringLiteral("CaricaGeneri"), [&] {
        PaginaGeneri = page;
        const std::vector<DishCategory> list = categoriesFor(txtsala->text());
        // Pages count from 1 and hold eight categories: page 2 starts at list position 8 and runs
        // to 15.
        const int first = (page - 1) * 8;
        int button = 0;
        for (int pos = first; pos < static_cast<int>(list.size()) && button < 8; ++pos, ++button) {
            QPushButton* b = cmdGenere[button];
            if (backColor(b) != syscolor::ButtonFace) setBackColor(b, syscolor::ButtonFace);
            // The category's own name, as the site stores it, in either layout.
            b->setText(list[pos].Genere);
            // The category itself, kept apart from the caption a translation may rewrite.
            b->setProperty(kCategoryProperty, list[pos].Genere);
            b->setIcon(list[pos].icon.isEmpty() ? QIcon() : QIcon(list[pos].icon));
            b->setVisible(true);
            paint(b, 35 + button, "Marrone", 1, 0);
        }
        for (; button < 8; ++button) {
            QPushButton* b = cmdGenere[button];
            if (backColor(b) != syscolor::ButtonFace) setBackColor(b, syscolor::ButtonFace);
            b->setText(QString());
            // The keys left over get an empty category along with the empty caption, and
            // cmdGenere_Click returns on that without doing anything.
            b->setProperty(kCategoryProperty, QString());
            b->setIcon(QIcon());
            b->setVisible(true);
            paint(b, 35 + button, "Marrone", 10, 0);
        }
    });
}

QString OrderForm::categoryOfKey(int index) const { return cmdGenere[index]->property(kCategoryProperty).toString(); }

void OrderForm::cmdGenere_Click(int index) {
    QString caption;
    try {
        caption = categoryOfKey(index);
    } catch (...) {
        // An index without a key ends the click quietly, before anything has been changed.
        return;
    }
    if (caption.isEmpty()) return;
    guard(QStringLiteral("cmdGenere_Click errtrace: 2"), [&] {
        // A search's red mark stays on its category only while that category's dishes show: the
        // key is drawn again as the page drew it.
        for (int k = 0; k < 8; ++k) {
            if (!cmdGenere.exists(k) || backColor(cmdGenere[k]) != RGB(255, 0, 0)) continue;
            setBackColor(cmdGenere[k], syscolor::ButtonFace);
            paint(cmdGenere[k], 35 + k, "Marrone", 1, 0);
        }
        // The variants key is drawn barred whenever a category is opened.
        paint(CmdVarianti, 10, ColoreTastiBloccabili, 2, 0);
        PaginaPortate = 0;
        // A line break inside the name becomes a space. This text is what the dishes are loaded
        // by, and what a new row stores as its category.
        GenereCorrente = QString(caption).replace(QChar(13), QChar(' '));
    });
    guard(QStringLiteral("cmdGenere_Click errtrace: 5"), [&] {
        CaricaPortate(GenereCorrente, 0);
        frPortate->setVisible(true);
    });
}

void OrderForm::placeDishButton(int k, int& top, int& left) {
    // The limit decides the keys per row. Starting at 30 with a step of 1452, the left edge
    // reaches 7290 after five keys, which passes 6000 but not 7800; after six it is 8742. So the
    // small layout has five keys in a row, the large one six, and 30 or 36 keys both make six
    // rows.
    const int wrap = NumTastiPortate == 36 ? 7800 : 6000;
    QPushButton* b = txtPiattoNew[k];
    if (backColor(b) != syscolor::ButtonFace) setBackColor(b, syscolor::ButtonFace);  // a search's red mark goes
    // The key is 8 twips smaller than the step in both directions, which leaves the gap between
    // neighbours.
    setTwipsGeometry(b, left, top, 1452 - 8, 691 - 8);
    const FontRecord& f = stationSettings().FontProdRist;
    // An empty font name or a size that is not positive falls back to Verdana and 10.
    QFont font(f.Font.isEmpty() ? QStringLiteral("Verdana") : f.Font, f.Grandezza > 0 ? f.Grandezza : 10);
    font.setBold(f.Grassetto);
    font.setItalic(f.Corsivo);
    b->setFont(font);
    b->setVisible(true);
    left += 1452;
    if (left > wrap) {
        left = 30;
        top += 691;
    }
}

// The warehouse whose stock items a light station's dish pages show.
qint16 OrderForm::pageWarehouse() const {
    bool ok = false;
    const qint16 warehouse = static_cast<qint16>(TxtIdMagazzino->text().toInt(&ok));
    // A field that holds no number counts as warehouse 0.
    return ok ? warehouse : 0;
}

// Fills the dish page from entry first of a category; an empty category means the current one. e
// runs over the dishes and k over the keys, and what remains of the page is blanked afterwards.
void OrderForm::CaricaPortate(const QString& category, int first) {
    const QString procedure = QStringLiteral("CaricaPortate");
    const QString c = category.isEmpty() ? GenereCorrente : category;
    guard(procedure, [&] { frPortate->setTitle(c.toUpper()); });  // the category as its key shows it
    // Emptied first, so that a failed load shows an empty page and not the dishes of the previous
    // category.
    VetPortate.clear();
    guard(procedure, [&] { VetPortate = svc().dishes(c, pageWarehouse()); });
    int top = 240, left = 30, k = 0;
    const bool automaticBackgrounds = stationSettings().SfondoAutomatico;
    for (int e = first; e < static_cast<int>(VetPortate.size()) && k < NumTastiPortate; ++e) {
        guard(procedure, [&] {
            const DishEntry& entry = VetPortate[e];
            placeDishButton(k, top, left);
            QString name = entry.name.toLower();
            // Each word starts with a capital: "RISO IN BIANCO" shows as "Riso In Bianco". This
            // caption is also the text by which txtPiattoNew_Click looks the dish up.
            for (int i = 0; i < name.size(); ++i)
                if (i == 0 || name[i - 1] == ' ') name[i] = name[i].toUpper();
            if (CheckMsgSegue(name, 1)) return;
            QPushButton* b = txtPiattoNew[k];
            b->setText(name);
            QLabel* picture = ImgProdotto[k];
            const bool pictured = !entry.picture.trimmed().isEmpty();
            if (pictured) {
                const TwipsRect r = twipsGeometry(b);
                // The picture is a square of the key's height less 200, and is raised because it
                // has to lie over the key.
                setTwipsGeometry(picture, r.left + 500, r.top + 200, r.height - 200, r.height - 200);
                picture->setPixmap(QPixmap(platform::localPath(entry.picture)));
                picture->setVisible(true);
                picture->raise();
            } else {
                picture->setVisible(false);
                picture->setPixmap(QPixmap());
            }
            // The colour of the key's position (the large layout leaves a pictured dish's key
            // plain), as a back colour: the next page takes it back and a search's red mark
            // shows over it.
            if (automaticBackgrounds && !(layout1024_ && pictured)) {
                // The colours are texts such as "255-200-0", one for each key position. An entry
                // that does not split into three parts leaves the key in its plain colour.
                const QStringList rgb = restaurantState().ColoriTasti[static_cast<size_t>(k)].split('-');
                if (rgb.size() == 3) setBackColor(b, RGB(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()));
            }
            ++k;
        });
    }
    for (; k < NumTastiPortate; ++k) {
        guard(procedure, [&] {
            placeDishButton(k, top, left);
            // An empty caption makes the key inactive: the click handler returns when it finds no
            // text.
            txtPiattoNew[k]->setText(QString());
            ImgProdotto[k]->setVisible(false);
            ImgProdotto[k]->setPixmap(QPixmap());
        });
    }
    for (int i = NumTastiPortate; i < 40; ++i) {
        txtPiattoNew[i]->setText(QString());
        txtPiattoNew[i]->setVisible(false);
        ImgProdotto[i]->setVisible(false);
    }
    // The figure is the size of the whole category, not the number of dishes on this page.
    LblTotPortata->setText(Traduci(QStringLiteral("Totale Portate:")) + ' ' + QString::number(VetPortate.size()));
}

// Shows the page that holds a found dish and marks the dish and its category in red. The marks are
// set after the pages are drawn, because drawing a page takes red marks away.
void OrderForm::VisPagPortata(const QString& name, const QString& category) {
    const QString procedure = QStringLiteral("VisPagPortata");
    GenereCorrente = category;
    int dish = 0, position = 0;
    guard(procedure, [&] {
        const std::vector<DishEntry> dishes = svc().dishes(category, pageWarehouse());
        while (dish < static_cast<int>(dishes.size()) && dishes[static_cast<size_t>(dish)].name != name) ++dish;
    });
    guard(procedure, [&] {
        const std::vector<DishCategory> list = categoriesFor(txtsala->text());
        while (position < static_cast<int>(list.size()) && list[static_cast<size_t>(position)].Genere != category) ++position;
    });
    guard(procedure, [&] {
        // Position 10 in the list is on page 10 / 8 + 1 = 2, at key 10 - 8 = 2.
        const qint16 page = static_cast<qint16>(position / 8 + 1);
        CaricaGeneri(page);
        const int index = position - (page - 1) * 8;
        if (cmdGenere.exists(index)) setBackColor(cmdGenere[index], RGB(255, 0, 0));
    });
    guard(procedure, [] { Pausa(100); });
    guard(procedure, [&] {
        // The integer division finds the first dish of the page: with 36 keys, dish 40 gives start
        // 36, page 1 and key 4.
        const int start = dish / NumTastiPortate * NumTastiPortate;
        PaginaPortate = start / NumTastiPortate;  // the page keys step on from the page shown
        CaricaPortate(category, start);
        if (txtPiattoNew.exists(dish - start)) setBackColor(txtPiattoNew[dish - start], RGB(255, 0, 0));
    });
}

void OrderForm::CmdIndietro_Click() {
    guard(QStringLiteral("cmdIndietro_Click"), [&] {
        if (PaginaGeneri < 2) return;
        CaricaGeneri(static_cast<qint16>(PaginaGeneri - 1));
    });
}

void OrderForm::CmdAvanti_Click() {
    qint16 last = 1;
    guard(QStringLiteral("cmdAvanti_click"), [&] { last = static_cast<qint16>(categoriesFor(txtsala->text()).size() / 8 + 1); });
    guard(QStringLiteral("cmdAvanti_click"), [&] {
        if (PaginaGeneri < last) CaricaGeneri(static_cast<qint16>(PaginaGeneri + 1));
    });
}

void OrderForm::cmdPortateAvanti_Click() {
    guard(QStringLiteral("CmdPortateAvanti"), [&] {
        // Stops when the next page would start past the last dish. With 36 keys and 72 dishes,
        // page 0 can go on (36 < 72) and page 1 cannot (72 is not below 72).
        if ((PaginaPortate + 1) * NumTastiPortate >= static_cast<int>(VetPortate.size())) return;
        ++PaginaPortate;
        CaricaPortate(QString(), PaginaPortate * NumTastiPortate);
    });
}

void OrderForm::cmdPortateIndietro_Click() {
    guard(QStringLiteral("CmdPortateIndieto"), [&] {
        if (PaginaPortate < 1) return;
        --PaginaPortate;
        CaricaPortate(QString(), PaginaPortate * NumTastiPortate);
    });
}

// ---------------------------------------------------------------------------------------------
// Adding a dish, the automatic dish, the second course, the totals.

void OrderForm::txtPiattoNew_Click(int index) {
    const QString procedure = QStringLiteral("txtPiattoNew_Click");
    QString caption;
    guard(procedure, [&] { caption = txtPiattoNew[index]->text(); });
    if (caption.isEmpty()) return;
    std::optional<DishData> dish;
    // A light station takes its dishes from the menu stock, other stations from the dish service.
    // No result means the dish has no code, and no row is made.
    guard(procedure, [&] { dish = station().isLight ? menuStockDish(caption) : svc().dishByName(caption); });
    if (!dish) {
        showFlashNotice(QString::fromUtf8("Il Piatto non è codificato."));
        return;
    }
    const platform::Currency price = dish->price;
    QString marker;
    if (ckSegueAntipasti->isChecked()) marker = parolaChiaveOr("SegueAntipasti", "Segue Antipasti");
    else if (ckSeguePrimi->isChecked()) marker = parolaChiaveOr("SeguePrimi", "Segue Primi");
    // Tested last, so priority replaces a follow-on marker. Of the two follow-on boxes, starters
    // win when both are ticked.
    if (ckPriorita->isChecked()) marker = QStringLiteral("*");

    // Two weighings cannot be summed as portions, so a dish sold by weight gets a row of its own
    // at each tap.
    int target = dish->byWeight ? 0 : CeckIdPortataLista(rows_, caption, StampaAttiva, ot().ModoAggiungi);
    double quantity = 1;
    if (target == 0) {
        const int n = rows_.count() + 1;
        ListItem& row = rows_.add(QString::number(n));
        row.setSubItems(col::Descrizione, caption);
        row.setSubItems(col::Qta, QStringLiteral("1"));
        row.setSubItems(col::Variante, marker);
        row.setSubItems(col::Stato, kRowNew);
        // The code followed by four zeros is the identity of the dish without variants, in the
        // same form the save builds it.
        row.setSubItems(col::IdPiatto, dish->code + QStringLiteral("0000"));
        row.setSubItems(col::CodPiatto, dish->code);
        row.setSubItems(col::Genere, GenereCorrente);
        target = n;
    } else {
        ListItem& row = rows_.item(target);
        // One more portion of the row's; a row whose quantity is being typed anew starts again at one.
        if (const std::optional<Quantity> q = saleLineOf(row).quantity) quantity = q->toDouble() + 1;
        // The new quantity goes into the cell here and into the line figures further down, once
        // the amount has been worked out from it.
        row.setSubItems(col::Qta, regionalNumberText(quantity));
    }
    ListItem& row = rows_.item(target);
    guard(procedure, [&] {
        const QString marker = StampaAttiva ? kPrints : kNoPrint;
        if (!StampaAttiva) row.cellForeColor[1] = row.cellForeColor[2] = RGB(0, 0, 255);
        row.setSubItems(col::Note, marker);
        // The marker is set on summed rows as well, so the row follows the print switch as it
        // stands at the latest tap.
        row.setSubItems(col::Stampato, marker);
    });
    guard(procedure, [&] {
        platform::Currency amount;
        if (dish->byWeight) {
            row.setSubItems(col::Peso, QStringLiteral("1"));
            // column() counts from 1, with the item text as the first, so sub-item 12 is column
            // 13. The grams column becomes visible once a weighed dish is in the list.
            if (col::Grammi + 1 <= rows_.columnCount()) rows_.column(col::Grammi + 1).Width = 1100;
            // A weighing that was called off comes back as an empty text: the row then stays with
            // quantity 1, amount 0 and no grams.
            const QString grams = svc().FrmPeso(Traduci(QStringLiteral("Peso in grammi:")) + ' ' + caption).value_or(QString());
            row.setSubItems(col::Grammi, grams);
            // The weight typed on the keypad, read once here in the station's form.
            setLineGrams(row, isRegionalNumber(grams) ? std::optional(readRegionalNumber(grams)) : std::nullopt);
            if (isRegionalNumber(grams)) {
                const double g = readRegionalNumber(grams);
                amount = weighedAmount(price, g / 1000);
                // The quantity of a weighed row is in kilos: 350 grams become 0.35. A weight of
                // zero keeps the quantity at 1.
                if (g / 1000 > 0) {
                    quantity = g / 1000;
                    row.setSubItems(col::Qta, regionalNumberText(quantity));
                }
            }
        } else {
            // The amount is worked out again from the full quantity, rather than adding one price
            // to the old total, so rounding does not pile up from tap to tap.
            amount = centsHalfEven(price * quantity);
        }
        row.setSubItems(col::Totale, amountDisplay(amount));
        row.setSubItems(col::PrezzoUnitario, amountDisplay(price));
        // From here on the totals and the save work with these figures, not with the formatted
        // cells, so cell text and figures have to be changed together.
        setLineFigures(row, quantity, price.rounded(2), amount.rounded(2));
    });
    guard(procedure, [&] {
        if (ckPriorita->isChecked()) {
            row.setSubItems(col::Ordine, QStringLiteral("PRIORITA"));
            row.cellForeColor[1] = row.cellForeColor[2] = RGB(255, 0, 0);
        } else {
            row.setSubItems(col::Ordine, QString());
        }
        // A stored row ("Nor") becomes "Mod" when a portion is added, which marks it as changed.
        // "New" and "Mod" rows keep their state.
        const QString state = row.SubItems(col::Stato).trimmed();
        if (state.isEmpty()) row.setSubItems(col::Stato, kRowNew);
        else if (state == kRowNor) row.setSubItems(col::Stato, kRowMod);
    });
    // The row number is kept both as a text and as a number; makeCurrentRow sets the same pair.
    RigaSelezionata = QString::number(target);
    RigaCorrente = static_cast<qint16>(target);
    rows_.changed();
    showRow(target);
    if (rows_.count() > 0) SSConfermaMod->setEnabled(true);
    guard(procedure, [&] {
        const auto& beep = stationSettings().BeepPiatto;
        if (beep.Attivo) svc().Beep(beep.Frequenza, beep.Durata);
    });
    guard(procedure, [&] {
        // The price panel opens on the row in the price-and-quantity mode, and for a dish
        // without a price when the station asks for it.
        VariaPrezzoQta = ChiediPrezzoQta;
        // A row that holds no price counts as 0 here, the same as one priced at 0.
        if (saleLineOf(row).unitPrice.value_or(platform::Currency()) == platform::Currency() &&
            LeggiIni(settings::filePath(settings::File::StationStFisc), "Ordine", "VariaQtaPrezzoSeZero", "Falso").toUpper() == "VERO")
            VariaPrezzoQta = true;
        if (VariaPrezzoQta) {
            rows_.select(target);
            cmdCambiaPrezzo_Click();
        }
    });
    // The totals come after the price panel has been opened and use the row's held figures.
    CalcolaTotali();
}

// The list scrolled so that the row (1-based) is in view: the small screen shows five rows.
void OrderForm::showRow(int row) {
    QAbstractItemModel* shown = LstPortateView->QTreeView::model();
    // Rows count from 1 here and from 0 in the item model. A number outside the list is ignored.
    if (row >= 1 && shown && row <= shown->rowCount()) LstPortateView->scrollTo(shown->index(row - 1, 0));
}

// Keeps the remembered row, the selection in the list and the visible part in step; a number
// outside the list changes none of them.
void OrderForm::makeCurrentRow(int row) {
    if (row < 1 || row > rows_.count()) return;
    RigaSelezionata = QString::number(row);
    RigaCorrente = static_cast<qint16>(row);
    rows_.select(row);
    showRow(row);
}

// Keeps one row of the station's automatic dish, with as many portions as there are covers. The
// quantity is set, not added to, so running it on each activation does not pile up portions.
void OrderForm::VerificaPortataAutomatica(int iCosa) {
    const QString procedure = QStringLiteral("VerificaPortataAutomatica");
    if (ot().ModoComanda == QLatin1String("Modifica") && iCosa == 2) return;
    const StationSettings& s = stationSettings();
    if (s.PortataAutomatica.toUpper() != QLatin1String("VERO")) {
        // Also without an automatic dish the labels are brought up to date.
        CalcolaTotali();
        return;
    }
    const QString name = s.NomePortataAutomatica;
    double covers = 1;
    guard(procedure, [&] {
        // A text that is no number leaves the covers at 1.
        if (isRegionalNumber(txtCoperti->text())) covers = std::nearbyint(leadingNumber(txtCoperti->text()));
    });
    int target = 0;
    // Takes the first row with the name, whatever its case, and stops there.
    for (int i = 1; i <= rows_.count() && target == 0; ++i)
        if (rows_.item(i).SubItems(col::Descrizione).toUpper() == name.toUpper()) target = i;
    platform::Currency amount;
    std::optional<platform::Currency> unitPrice;
    QString code;
    if (target > 0) {
        unitPrice = saleLineOf(rows_.item(target)).unitPrice;
        // Without a held price the amount stays 0 and the figure stays empty. With 4 covers at
        // 1.50 it is 6.00.
        if (unitPrice) amount = *unitPrice * covers;
    } else {
        target = rows_.count() + 1;
        ListItem& row = rows_.add(QString::number(target));
        row.setSubItems(col::Descrizione, name);
        guard(procedure, [&] {
            // When the dish is not found the row still goes in with its name and quantity, but
            // without price, amount or code.
            if (const std::optional<DishData> dish = svc().dishByName(name)) {
                row.setSubItems(col::PrezzoUnitario, amountRegionalText(dish->price));
                unitPrice = dish->price;
                amount = dish->price * covers;
                // Six digits for a number; a code that is no number stays as it is.
                bool numeric = false;
                const qlonglong n = dish->code.trimmed().toLongLong(&numeric);
                // "42" is stored as "000042"; a longer number keeps its digits.
                code = numeric ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) : dish->code;
            }
        });
    }
    ListItem& row = rows_.item(target);
    row.setSubItems(col::Qta, regionalNumberText(covers));
    row.setSubItems(col::Totale, amountDisplay(amount));
    setLineFigures(row, covers, unitPrice, amount.rounded(2));
    if (row.SubItems(col::Stato).trimmed().isEmpty()) row.setSubItems(col::Stato, kRowNew);
    if (!code.isEmpty()) row.setSubItems(col::IdPiatto, code);
    rows_.changed();
    // Draws the new row at once, before the totals are worked out.
    paintNow();
    CalcolaTotali();
}

// Offers the station's second course before the bill. It does nothing when no dish is set or when
// a row already carries exactly that name.
void OrderForm::ControlloSecondaPortata() {
    const QString procedure = QStringLiteral("ControlloSecondaPortata");
    const QString name = LeggiIni(settings::filePath(settings::File::StationStFisc), "MenuFisso", "RichiestaSecondaPortata", "");
    if (name.trimmed().isEmpty()) return;
    for (int i = 1; i <= rows_.count(); ++i)
        if (rows_.item(i).SubItems(col::Descrizione) == name) return;
    // Type 4 shows Yes and No, and the box answers with the number of the key as a text: "6" is
    // Yes.
    if (NewMsgBox(translatePiece(QStringLiteral("Vuoi introdurre ")) + name + '?', 4,
                  QStringLiteral("Gestione Comanda")) != QLatin1String("6"))
        return;
    std::optional<DishData> dish;
    guard(procedure, [&] { dish = svc().dishByName(name); });
    platform::Currency price;
    if (dish) {
        price = dish->price;
    } else {
        guard(procedure, [&] {
            const QString typed = InserisciStringa(QStringLiteral("Inserice il costo unitario"), QString(), QString(), QString(), false);
            // A text that is no price is logged; the row goes in at 0.
            if (!isRegionalNumber(typed)) throw AppError(13, QStringLiteral("Type mismatch: ") + typed);
            price = amountFromText(typed);
        });
    }
    const int n = rows_.count() + 1;
    ListItem& row = rows_.add(QString::number(n));
    // The covers as their box holds them, read once here; a box that holds no number is logged and
    // the row has no amount.
    const QString covers = txtCoperti->text();
    // Left empty until the covers have been read. If that throws, the row goes in with its text as
    // typed but holds neither a quantity nor an amount.
    std::optional<double> quantity;
    std::optional<platform::Currency> amount;
    row.setSubItems(col::Qta, covers);
    row.setSubItems(col::Descrizione, name);
    guard(procedure, [&] {
        // Read before the multiplication, so the amount exists only together with a quantity.
        quantity = readRegionalNumber(covers);
        amount = (price * *quantity).rounded(2);
        row.setSubItems(col::Totale, amountDisplay(*amount));
    });
    row.setSubItems(col::PrezzoUnitario, amountDisplay(price));
    setLineFigures(row, quantity, price.rounded(2), amount);
    row.setSubItems(col::Stato, kRowNew);
    // The code and the category are filled for a dish that was found; a row with a typed price has
    // none.
    if (dish) {
        row.setSubItems(col::CodPiatto, dish->code);
        row.setSubItems(col::Genere, dish->category);
    }
    rows_.changed();
}

void OrderForm::CalcolaTotali() {
    const OrderTotals t = orderTotals(rows_, name());
    LblTotPortate->setText(t.portionsLabel);
    LblTotConto->setText(t.amountLabel);
}

// ---------------------------------------------------------------------------------------------
// Confirming, cancelling, the bill, cancelling the table's orders.

namespace {

const QString kNoChange = QStringLiteral("Nessuna Modifica effettuata");
const QString kCovers = QStringLiteral("ATTENZIONE!!! - Inserire i Coperti Comanda - Registrazione non effettuata");

// The plan's remembered colour of the table: a free or unreadable one becomes the occupied colour.
void rememberOccupied() {
    const QString colour = svc().colourOpened();
    const StationSettings& s = stationSettings();
    // The test for a number comes first, because the colour is converted only after it has passed.
    if (!isRegionalNumber(colour) || static_cast<qint64>(readRegionalNumber(colour)) == s.ColoreLibero)
        svc().setColourOpened(QString::number(s.ColoreOccupato));
}

// The table's entry in the in-memory tables: a free one becomes occupied.
void markOccupied(const QString& table) {
    const int entry = svc().CercapuntDati(static_cast<qint16>(table.toInt()));
    const StationSettings& s = stationSettings();
    // A table in another colour than the free one is left alone, so a mark such as "not printed"
    // survives.
    if (entry > 0 && svc().tableColour(entry) == s.ColoreLibero) svc().setTable(entry, 1, s.ColoreOccupato);
}

}  // namespace

// Checks the order, takes the semaphore, finds out whether the table already has an open order,
// and saves. Each refusal gives the confirm key back, and the rows stay in the window for another
// try.
void OrderForm::SSConfermamod_Click() {
    const QString procedure = QStringLiteral("SSConfermaMod_Click");
    const bool light = station().isLight;
    const auto enableConfirm = [&] { paint(SSConfermaMod, 9, "Verde", 1, 0); };
    // Drawn barred at once, so that a second touch does not start a second save.
    paint(SSConfermaMod, 9, "Verde", 2, 0);
    ot().UltimoErrore = 0;
    bool semaphore = false, databases = false;
    // The common way out, in a fixed order: semaphore, table and column widths, database, and the
    // window last, since the steps before it still read its fields.
    const auto endSteps = [&] {
        // Given back once: the save gives it back as soon as its writes are done.
        if (semaphore) guard(procedure, [] { releaseSemaphoreHold(); });
        AggiornaTavoloInUscita();
        if (databases) guard(procedure, [] { ChiudiDbTablet(); });
        TornaAllaSala();
    };
    // Starts as true: when the comparison itself fails, the order is saved rather than dropped as
    // unchanged.
    bool changed = true;
    guard(procedure, [&] { changed = CheckVariazioni() || CopertiModificati; });
    if (!changed) {
        showFlashNotice(kNoChange);
        endSteps();
        return;
    }
    if (rows_.count() == 0) {
        NewMsgBox(QStringLiteral("ATTENZIONE!!! - Nessuna Portata Inserita - Registrazione non effettuata"), 64, messageTitle());
        enableConfirm();
        ot().UltimoErrore = 1;
        RigaSelezionata.clear();  // the pad goes back to the covers
        txtCoperti->setFocus();
        return;
    }
    if (light) {
        // Opened before the semaphore is taken, so a station without its database does not hold up
        // the others.
        databases = ApriDbTablet();
        if (!databases) {
            enableConfirm();
            showFlashNotice(kNoChange);
            txtCoperti->setFocus();
            return;
        }
    }
    const QString covers = txtCoperti->text();
    // The order of the two tests matters, since the text may be read as a number only after the
    // first one. Zero covers are refused as well.
    if (!isRegionalNumber(covers) || readRegionalNumber(covers) <= 0) {
        NewMsgBox(kCovers, 64, messageTitle());
        enableConfirm();
        ot().UltimoErrore = 1;
        RigaSelezionata.clear();  // the pad goes back to the covers
        if (databases) ChiudiDbTablet();
        txtCoperti->setFocus();
        return;
    }
    int waits = 0;
    // From here to the end of the save the other stations wait. Had the open order been looked up
    // earlier, two stations could both find none and open two orders for one table.
    semaphore = BloccaSemaforo(waits);
    if (!semaphore) {
        NewMsgBox(QStringLiteral("Problema di rete!!! \r\nRiconfermare di nuovo la Comanda \r\n"
                                 "Se il messaggio ricompare: Chiudere e riavviare il programma sul Master"),
                  16, messageTitle());
        enableConfirm();
        if (databases) ChiudiDbTablet();
        return;
    }
    const bool takeAway = isTakeAwayRoom(txtsala->text());
    if (takeAway) ot().NumeroAsporto = TxtComandaAsporto->text();
    // Set before the lookup below, which searches with this customer code.
    TxtCodCliente->setText(QStringLiteral("0"));
    qint32 order = 0;
    guard(procedure, [&] {
        order = TrovaComanda(txtsala->text(), txtTavolo->text(), TxtCodCliente->text());
        // 0 means that no order is open on the table. The mode is set before the services are
        // called, because it is shared state that they can read.
        ot().ModoComanda = order != 0 ? QStringLiteral("Modifica") : QStringLiteral("nuova");
    });
    guard(procedure, [&] { svc().SetComandaInCorso(*this); });
    // Stays false when the save throws, so an exception and a refusal take the same path.
    bool saved = false;
    guard(procedure, [&] { saved = svc().EffettuaScritturaDB(QString(), *this, order); });
    if (!saved) {
        // Nothing was stored: the rows stay for another try and the semaphore is given back.
        SbloccaSemaforo();
        if (databases) ChiudiDbTablet();
        enableConfirm();
        return;
    }
    ot().EsitoComanda = QStringLiteral("Conferma");
    guard(procedure, [] { rememberOccupied(); });
    guard(procedure, [] { NotificaRefresh(); });
    guard(procedure, [&] {
        // A take-away number stands for no table on the room plan, so nothing is marked for it.
        if (!takeAway) markOccupied(txtTavolo->text());
    });
    endSteps();
}

void OrderForm::SSAnnulla_Click() {
    guard(QStringLiteral("SSAnnulla_Click"), [&] {
        QString section = kSection;
        ScriviLarghezzaCampiLista(rows_, kOrderColumns, section);
    });
    AggiornaTavoloInUscita();
    showFlashNotice(kNoChange);
    // Set before the window goes, so that the code which opened it can read how it was left.
    ot().EsitoComanda = QStringLiteral("Annulla");
    TornaAllaSala();
}

// Saves pending changes and opens the bill of the table. The checks come first, the save runs
// under the semaphore when several stations are in use, and the bill opens with the semaphore
// released and the station's database closed.
void OrderForm::ssConto_Click() {
    const QString procedure = QStringLiteral("SSConto_Click");
    const bool light = station().isLight;
    guard(procedure, [&] {
        QString section = kSection;
        ScriviLarghezzaCampiLista(rows_, kOrderColumns, section);
    });
    // The key is disabled for the whole run against a second touch; refuse() enables it again on
    // the early ways out.
    ssConto->setEnabled(false);
    const auto refuse = [&] { ssConto->setEnabled(true); };
    if (rows_.count() == 0 || txtsala->text().trimmed().isEmpty() || txtTavolo->text().trimmed().isEmpty()) {
        NewMsgBox(QStringLiteral("Comanda non completa - inserire i dati e riprovare"), 0);
        RigaSelezionata.clear();
        return refuse();
    }
    if (!isRegionalNumber(txtCoperti->text())) {
        NewMsgBox(kCovers, 64, messageTitle());
        ot().UltimoErrore = 1;
        RigaSelezionata.clear();
        txtCoperti->setFocus();
        return refuse();
    }
    bool databases = false;
    // Clears the flag as well, so a second call on a later path does no harm.
    const auto closeDatabases = [&] {
        if (databases) ChiudiDbTablet();
        databases = false;
    };
    if (light) {
        databases = ApriDbTablet();
        if (!databases) {
            showFlashNotice(kNoChange);
            return refuse();
        }
    }
    ot().EsitoComanda = QStringLiteral("Conto");
    const bool layout1024 = station().layout1024;
    // Asked before the rows are compared, so that a course added here counts as a change and is
    // saved with the order.
    guard(procedure, [&] { ControlloSecondaPortata(); });
    if (isTakeAwayRoom(txtsala->text())) {
        ot().NumeroAsporto = TxtComandaAsporto->text();
        ot().NomeAsporto = TxtNomeAsporto->text();
    }
    ot().NominativoRicevuta.clear();
    bool ok = false;
    // With one station there is nobody to wait for and no semaphore is taken. A setting that
    // cannot be read counts as one station too.
    const bool several = readNumberWith(cashDeskSettings().QuantiPC, regionalMarks()).value_or(0) > 1;
    if (several) {
        int waits = 0;
        if (!BloccaSemaforo(waits)) {
            NewMsgBox(QStringLiteral("Problema di rete!!! \r\nPremere di nuovo sul tasto Conto \r\n"
                                     " Se il messaggio ricompare: Chiudere e riavviare il programma sul Master"),
                      16, messageTitle());
            closeDatabases();
            return refuse();
        }
    }
    // Under the semaphore: the table's open order, also one another station opened meanwhile.
    qint32 order = 0;
    guard(procedure, [&] {
        const QString typed = txtComanda->text();
        order = isRegionalNumber(typed) ? static_cast<qint32>(readRegionalNumber(typed)) : 0;
        // The number in the window comes first; the table is searched when that is missing or not
        // positive.
        if (order <= 0) order = TrovaComanda(txtsala->text(), txtTavolo->text(), TxtCodCliente->text());
        ot().ModoComanda = order != 0 ? QStringLiteral("Modifica") : QStringLiteral("nuova");
    });
    guard(procedure, [&] { svc().SetComandaInCorso(*this); });
    CaricamentoInCorso->show();
    CaricamentoInCorso->raise();  // also over an enlarged list
    paintNow();
    // Without changes there is nothing to store, and ok stays true so that the bill opens straight
    // away.
    ok = true;
    bool changes = true;
    guard(procedure, [&] { changes = CheckVariazioni(); });
    if (order > 0) txtComanda->setText(QString::number(order));
    ot().NumeroComandaConto = order;
    if (changes) {
        guard(procedure, [] { rememberOccupied(); });
        // Put down before the save, so that an exception inside the guard counts as a failed save.
        ok = false;
        guard(procedure, [&] { ok = svc().EffettuaScritturaDB(QStringLiteral("CONTO"), *this, order); });
        if (ok) {
            // The save may have given the order a new number, so the bill takes it from the shared
            // counter.
            ot().NumeroComandaConto = restaurantState().ProgressivoComanda;
            Pausa(10);
            guard(procedure, [] { NotificaRefresh(); });
        }
    }
    if (ok) guard(procedure, [&] { markOccupied(txtTavolo->text()); });
    if (several) releaseSemaphoreHold();  // once: the save may have given it back already
    CaricamentoInCorso->hide();
    if (!ok) {
        // A failed save keeps the window and its rows; the bill would show what was not stored.
        closeDatabases();
        return refuse();
    }
    if (!isRegionalNumber(txtComanda->text())) txtComanda->setText(QStringLiteral("0"));
    // No bill without an order number or without rows. The database is closed and the key is
    // enabled again, as on the earlier refusals.
    if (readRegionalNumber(txtComanda->text()) <= 0 || rows_.count() == 0) {
        closeDatabases();
        return refuse();
    }
    ot().ModoConto = station().roomStation() ? QStringLiteral("RichiestaConto") : QStringLiteral("NuovaInterfaccia");
    const qint32 shown = static_cast<qint32>(readRegionalNumber(txtComanda->text()));
    if (shown != restaurantState().ProgressivoComanda) restaurantState().ProgressivoComanda = shown;
    // Cleared right before the bill opens; if it is true afterwards, this bill finished the table.
    ot().ContoConcluso = false;
    // The discount and extra the bill kept for the order, as it typed them: read once, here.
    std::optional<platform::Currency> discount, extra;
    guard(procedure, [&] {
        const QString file = station().programFolder + QStringLiteral("\\FileSconti.txt");
        if (QFileInfo(platform::localPath(file)).isFile()) {
            // read as the bill reads its boxes: "1,5" is 1,5 on an English station too
            discount = typedAmount(typedInStationForm(LeggiIni(file, "Sconto", txtComanda->text(), "")));
            extra = typedAmount(typedInStationForm(LeggiIni(file, "Extra", txtComanda->text(), "")));
        }
    });
    closeDatabases();
    guard(procedure, [&] { svc().showBill(*this, discount, extra, layout1024); });
    if (ot().ContoConcluso) {
        // A light station keeps the window for its next table: the key waits only while it runs.
        ssConto->setEnabled(true);
        // The small layout's window goes back to the plan as it always does: a light station
        // keeps it hidden and gets the plan back with the table's colour and the lock released.
        if (!light || !layout1024_) TornaAllaSala();
        else Unload();
        guard(procedure, [] { svc().showPlan(); });
        return;
    }
    ssConto->setEnabled(true);
}

// Cancels the stored order of the table after the module password and a question. Without an order
// number nothing has been stored, and the matter goes to AnnullaOperazione.
void OrderForm::cmdAnnullaOrdiniTavolo_Click() {
    const QString procedure = QStringLiteral("cmdAnnullaOrdiniTavolo_Click");
    qint32 order = 0;
    try {
        // A text that cannot be read as a number counts as 0, which means no stored order.
        order = static_cast<qint32>(leadingNumber(txtComanda->text()));
    } catch (...) {
        order = 0;
    }
    if (order == 0) return AnnullaOperazione();
    if (!CheckPwModulo(QStringLiteral("AzzeraOrdine"))) return;
    const qint16 answer = static_cast<qint16>(
        NewMsgBox(QStringLiteral("ATTENZIONE - EFFETTUARE LA NOTIFICA A TUTTI I CENTRI DI PRODUZIONE?"), vb::YesNoCancel + vb::Question,
                  QStringLiteral("Gestione ordini"))
            .toInt());
    // Cancel stops here with nothing changed. Yes and No both go on, and the answer is handed to
    // AnnullaOrdiniTavolo below.
    if (answer == vb::Cancel) return;
    ot().EsitoComanda = QStringLiteral("Elimina");
    // Copied first, because the steps below still need the table number while the table is being
    // closed.
    const QString table = txtTavolo->text();
    LightDatabases dbs;
    guard(procedure, [&] { orderNeighbours().ChiudiTavolo(table); });
    guard(procedure, [&] {
        const int entry = svc().CercapuntDati(static_cast<qint16>(table.toInt()));
        // State 0 with the free colour is the reverse of what markOccupied writes, state 1 with
        // the occupied colour.
        if (entry > 0) svc().setTable(entry, 0, stationSettings().ColoreLibero);
        // The plan paints the table it opened with this colour on return: free now, not as it was.
        svc().setColourOpened(QString::number(stationSettings().ColoreLibero));
    });
    guard(procedure, [&] {
        if (!dbs.ok) throw AppError(3044, "The restaurant database could not be opened");
        svc().AnnullaOrdiniTavolo(table, answer);
    });
    guard(procedure, [] { svc().RiposizionaSuSala(svc().SalaCorrente()); });
    TornaAllaSala();
    guard(procedure, [] { svc().resetPollingTicks(); });
}

// ---------------------------------------------------------------------------------------------

void AttivaComandaDaAsporto(qint32 number) {
    const QString object = QStringLiteral("Mod.Gest.Com");
    const QString procedure = QStringLiteral("AttivaComandaDaAsporto");
    // The upper bound keeps number + 1000 within the table numbers; outside the range the call is
    // logged and no window is opened.
    if (number < 1 || number > kMaxTakeAway) {
        TracciaErrore(AppError(6, "Take-away number out of range: " + QString::number(number)), object, procedure);
        return;
    }
    OrderForm& w = orderFormOfStation();
    const auto step = [&](const std::function<void()>& f) { runStep(object, procedure, f); };
    // Number 25 becomes table 1025, which keeps take-away orders apart from tables numbered up to
    // 1000.
    const QString table = QString::number(number + 1000);
    // The room goes in before the window is shown: Form_Activate reads it to leave out the
    // automatic dish, and confirming reads it to recognise a take-away order.
    step([&] { w.txtsala->setText(takeAwayRoom()); });
    step([&] { w.TxtNomeAsporto->setText(restaurantState().Asporto.customer); });
    step([&] {
        w.txtTavolo->setText(table);
        w.lblTavolo->setText(table);
        w.txtCoperti->setText(QStringLiteral("1"));
        const QDateTime now = platform::now();
        w.txtData->setText(now.date().toString(QStringLiteral("dd/MM/yyyy")));
        w.txtOraInizio->setText(now.time().toString(QStringLiteral("hh:mm")));
        // Worked out from the time as just written into its field, so the two agree.
        w.txtTurno->setText(CalcolaTurno(w.txtOraInizio->text()));
        // The first waiter is proposed; an empty list leaves the box alone, since it has no entry
        // 0.
        if (w.cbCamerieri->count() > 0) w.cbCamerieri->setCurrentIndex(0);
    });
    step([&] {
        // The database is open for the lookup and the loading of the rows, and closed again at the
        // end of this step, before the window opens.
        LightDatabases dbs;
        const qint32 order = TrovaComanda(takeAwayRoom(), table, QStringLiteral("0"));
        if (order != 0) {
            orderTaking().ModoComanda = QStringLiteral("Modifica");
            w.txtComanda->setText(QString::number(order));
            VisualizzaComandaMod(order, w, w.name());
            // Loading the rows does not count as choosing one: the window starts without a current
            // row.
            w.RigaCorrente = 0;
        } else {
            orderTaking().ModoComanda = QStringLiteral("nuova");
        }
    });
    // Comes last, because a modal window holds the call here until it is closed; the fields above
    // would otherwise be filled too late.
    step([&] { w.Show(vbModal); });
}
