/*
 * Runs the window that divides a table's bill into parts and issues a document for each. Form_Load
 * copies the order's heading and rows from the loaded bill window. The operator confirms a number
 * of parts, then moves rows or asks for equal shares, and prints part by part. SplitModel holds
 * the rows; both lists are rebuilt from it after a change, so a list position is also the row's
 * position in the model. IndiceConto is the part that clicks and documents act on, and the
 * confirmed number is kept both in the model and in documentSession. An issued part leaves the
 * kitchen order, and showSplitWindow passes on to the bill whether the table was concluded.
 */
#include "restaurant/bill/splitwindow.h"
#include "restaurant/base/takeawayroom.h"

#include "core/base/saleline.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/bill/billclose.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/bill/invoicewindow.h"
#include "restaurant/bill/receiptwindow.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "restaurant/bill/tableclose.h"
#include "restaurant/orders/orderdelete.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/prebill/billvectors.h"
#include "restaurant/prebill/prebill.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <cmath>

using platform::Currency;

namespace {

const QString kName = QStringLiteral("FrmRipartisciRicFat");
const QString kPartSection = QStringLiteral("ListaContoRipartito");
const QString kBillSection = QStringLiteral("lstRicevutaAll");

// Runs during static initialisation: it registers the window's factory under its name and puts
// showSplitWindow into the bill windows' services, so that a caller can open the split through
// that hook.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<FrmRipartisciRicFat>(); });
    setDefaultBillWindowServices([](BillWindowServices& s) { s.showSplit = &showSplitWindow; });
    return true;
}();

// The part keys of the first row; the rest go to a second row.
constexpr int kFirstRowKeys = 21;

QLineEdit* box(QWidget* parent, const char* name, bool enabled = true) {
    auto* e = namedControl<QLineEdit>(parent, QString::fromLatin1(name));
    e->setEnabled(enabled);
    return e;
}

}  // namespace

// Controls are built once here, while everything that belongs to one order is set in Form_Load.
// The receipt and equal parts keys start disabled and are enabled once the number of parts is
// confirmed.
FrmRipartisciRicFat::FrmRipartisciRicFat() : CmdNumero(this, "CmdNumero"), cmdTastoConto(this, "cmdTastoConto") {
    setObjectName(kName);
    setCaption(QStringLiteral("Ripartizione"));
    lblTitolo = namedControl<QLabel>(this, "lblTitolo", "Ripartizione Conto");
    txtsala = box(this, "txtsala", false);
    txtTavolo = box(this, "txtTavolo", false);
    txtTavolo->hide();  // lblTavolo shows the table
    txtComanda = box(this, "txtComanda", false);
    txtCoperti = box(this, "txtCoperti", false);
    txtCartella = box(this, "txtCartella", false);
    txtTurno = box(this, "txtTurno", false);
    txtData = box(this, "txtData", false);
    txtOraInizio = box(this, "txtOraInizio", false);
    lblTavolo = namedControl<QLabel>(this, "lblTavolo");
    Label11 = namedControl<QLabel>(this, "Label11", "TAVOLO");
    lblBill = namedControl<QLabel>(this, "Label1", "Elenco totale delle portate al tavolo");
    lblPart = namedControl<QLabel>(this, "Label2", "Elenco portate del conto da stampare");

    FrTotaliAll = namedControl<QGroupBox>(this, "FrTotaliAll", "Totali");
    txtTotaleAll = box(FrTotaliAll, "txtTotaleAll", false);
    txtPortateAll = box(FrTotaliAll, "txtPortateAll", false);
    TxtSconto = box(FrTotaliAll, "TxtSconto", false);
    TotExtraTavolo = box(FrTotaliAll, "TotExtraTavolo", false);
    TotExtraTavolo->setText(QStringLiteral("0"));
    FrTotaliConto = namedControl<QGroupBox>(this, "FrTotaliConto", "Totali");
    txtTotaleConto = box(FrTotaliConto, "txtTotaleConto");
    txtPortateConto = box(FrTotaliConto, "txtPortateConto", false);
    for (QLineEdit* e : {txtTotaleAll, txtPortateAll, TxtSconto, TotExtraTavolo, txtTotaleConto, txtPortateConto})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The filter sees a key before the box takes it in; txtTotaleConto_KeyPress counts on that
    // when it appends the key to the box's text.
    txtTotaleConto->installEventFilter(this);

    FrNumConti = namedControl<QGroupBox>(this, "FrNumConti", "Inserimento numero conti");
    TxtNumRipartizioni = box(FrNumConti, "TxtNumRipartizioni");
    TxtNumRipartizioni->setAlignment(Qt::AlignCenter);
    // Index 0 to 8 stands for the digits 1 to 9, index 9 for 0 and index 10 for C. CmdNumero_Click
    // and the placing in layOutControls use the same numbering, so the three change together.
    for (int k = 0; k <= 10; ++k) {
        const QString caption = k <= 8 ? QString::number(k + 1) : k == 9 ? QStringLiteral("0") : QStringLiteral("C");
        QPushButton* key = CmdNumero.place(k, new TouchKey(caption));
        connect(key, &QPushButton::clicked, this, [this, k] { CmdNumero_Click(k); });
    }
    CmdConfNumTavoli = namedControl<TouchKey>(FrNumConti, "CmdConfNumTavoli", "Conferma");
    CmdChiudi = namedControl<TouchKey>(FrNumConti, "CmdChiudi", "Annulla");
    connect(CmdConfNumTavoli, &QPushButton::clicked, this, [this] { CmdConfNumTavoli_Click(); });

    FrSceltaConto = namedControl<QGroupBox>(this, "FrSceltaConto", "Numero Conto Cliente");
    // The keys are created once for every index of the parts array and stay hidden;
    // DisponiTastiConto shows as many as were confirmed.
    for (int k = 0; k <= kMaxSplitParts; ++k) {
        QPushButton* key = cmdTastoConto.place(k, new TouchKey(QStringLiteral("Conto")));
        key->setParent(FrSceltaConto);
        key->hide();
        connect(key, &QPushButton::clicked, this, [this, k] { cmdTastoConto_Click(k); });
    }
    // This hidden box serves as a flag: "Vero" makes a click on the part's list open the price
    // frame, any other text makes it move a row back to the bill.
    TxtPartiUguali = box(this, "TxtPartiUguali");
    TxtPartiUguali->hide();
    CmdPartiUguali = namedControl<TouchKey>(this, "CmdPartiUguali", "Parti uguali");
    CmdPartiUguali->setEnabled(false);
    connect(CmdPartiUguali, &QPushButton::clicked, this, [this] { CmdPartiUguali_Click(); });

    frVariaPrezzo = namedControl<QGroupBox>(this, "frVariaPrezzo", "Inserisci il prezzo unitario per:");
    TxtDescrizioRicFat = box(frVariaPrezzo, "TxtDescrizioRicFat");
    txtDato = box(frVariaPrezzo, "txtDato");
    TxtQtaVariaPrezzo = box(frVariaPrezzo, "TxtQtaVariaPrezzo");
    TxtQtaVariaPrezzo->setText(QStringLiteral("1"));
    for (QLineEdit* e : {TxtDescrizioRicFat, txtDato, TxtQtaVariaPrezzo}) e->installEventFilter(this);
    cmdAcquisisci = namedControl<TouchKey>(frVariaPrezzo, "cmdAcquisisci", "Registra");
    cmdNoVariaPrezzo = namedControl<TouchKey>(frVariaPrezzo, "cmdNoVariaPrezzo", "Annulla");
    connect(cmdAcquisisci, &QPushButton::clicked, this, [this] { cmdAcquisisci_Click(); });
    connect(cmdNoVariaPrezzo, &QPushButton::clicked, this, [this] { cmdNoVariaPrezzo_Click(); });
    frVariaPrezzo->hide();

    CmdStampaRicevuta = namedControl<TouchKey>(this, "CmdStampaRicevuta", "Ricevuta");
    CmdStampaRicevuta->setEnabled(false);
    CmdStampaFattura = namedControl<TouchKey>(this, "CmdStampaFattura", "Fattura");
    CmdUscita = namedControl<TouchKey>(this, "CmdUscita", "&Esci");
    CmdPreconto = namedControl<TouchKey>(this, "CmdPreconto", "Preconto");
    ChiudiComanda = namedControl<TouchKey>(this, "ChiudiComanda", "Chiudi Comanda");
    connect(CmdStampaRicevuta, &QPushButton::clicked, this, [this] { CmdStampaRicevuta_Click(); });
    connect(CmdStampaFattura, &QPushButton::clicked, this, [this] { CmdStampaFattura_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
    connect(CmdPreconto, &QPushButton::clicked, this, [this] { CmdPreconto_Click(); });
    connect(ChiudiComanda, &QPushButton::clicked, this, [this] { ChiudiComanda_Click(); });

    // The column order here is the one showBill and showPart fill by number, and the counts 7 and
    // 4 are passed again when widths are read and saved. Columns of width 0 carry data without
    // showing it. printRows_ has no view and only feeds the fiscal receipt.
    billRows_.Name = QStringLiteral("lstRicevutaAll");
    const struct {
        const char* header;
        int width, alignment;
    } billColumns[] = {{"cod", 0, 0},       {"Portata", 3500, 0}, {"Qta", 800, 2},           {"Prezzo", 1250, 1},
                       {"QtaInizio", 0, 2}, {"Totale", 1250, 1},  {"IdentificativoPiatto", 0, 0}};
    for (const auto& c : billColumns) billRows_.addColumn(QString::fromLatin1(c.header), c.width, c.alignment);
    partRows_.Name = QStringLiteral("ListConto");
    partRows_.addColumn(QStringLiteral("Portata"), 3000);
    partRows_.addColumn(QStringLiteral("Qta"), 800, 2);
    partRows_.addColumn(QStringLiteral("Prezzo Un."), 1500, 1);
    partRows_.addColumn(QStringLiteral("IdentificativoPiatto"), 0);
    printRows_.Name = QStringLiteral("lstConto");
    addBillColumns(printRows_);
    lstRicevutaAllView = new ListView(&billRows_, this);
    lstRicevutaAllView->setObjectName("lstRicevutaAll");
    ListContoView = new ListView(&partRows_, this);
    ListContoView->setObjectName("ListConto");
    for (ListView* v : {lstRicevutaAllView, ListContoView}) v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(lstRicevutaAllView, &ListView::ItemClick, this, [this](int) { LstRicevutaAll_Click(); });
    connect(ListContoView, &ListView::ItemClick, this, [this](int) { ListConto_Click(); });
    createSkinArrays();
    layOutControls();
    centerWindow(this);
}

// The views point at billRows_ and partRows_, which are members and are destroyed before the base
// class deletes its child widgets. Deleting the views here keeps them from outliving their models.
FrmRipartisciRicFat::~FrmRipartisciRicFat() {
    delete lstRicevutaAllView;
    delete ListContoView;
}

// The title and the order's heading on top; the bill's rows and totals on the left, the parts
// (or the number frame) on the right, the commands across the bottom.
void FrmRipartisciRicFat::layOutControls() {
    setClientTwips(this, 12000, 9000);
    QFont heading = lblTitolo->font();
    heading.setPointSize(14);
    heading.setBold(true);
    lblTitolo->setFont(heading);
    setTwipsGeometry(lblTitolo, 120, 40, 6000, 420);

    struct Field {
        const char* title;
        const char* caption;
        QWidget* field;
    };
    const Field fields[] = {{"Label17", "SALA", txtsala},        {nullptr, nullptr, lblTavolo},  {"Label3", "COMANDA", txtComanda},
                            {"Label4", "COPERTI", txtCoperti},   {"Label5", "CAMERIERE", txtCartella}, {"Label6", "TURNO", txtTurno},
                            {"Label7", "DATA", txtData},         {"Label8", "ORA INIZIO", txtOraInizio}};
    // Eight fields with seven gaps of 60 share 11760 twips: 11340 / 8 gives 1417 in whole numbers.
    // The last field starts at 120 + 7 * 1477 = 10459 and ends at 11876, inside the 12000 of the
    // window.
    const int width = (11760 - 7 * 60) / 8;
    for (int k = 0; k < 8; ++k) {
        const int left = 120 + k * (width + 60);
        QLabel* title = fields[k].title ? namedControl<QLabel>(this, QString::fromLatin1(fields[k].title), QString::fromLatin1(fields[k].caption))
                                        : Label11;
        setTwipsGeometry(title, left, 480, width, 270);
        setTwipsGeometry(fields[k].field, left, 750, width, 390);
    }

    // The part keys across the window, under them the bill on the left.
    setTwipsGeometry(FrSceltaConto, 120, 1230, 11760, 1200);
    setTwipsGeometry(lblBill, 120, 2490, 5760, 300);
    setTwipsGeometry(lstRicevutaAllView, 120, 2790, 5760, 2910);
    setTwipsGeometry(FrTotaliAll, 120, 5760, 5760, 1500);
    // Places one caption and its box as a pair 2760 twips wide. The positions are relative to the
    // frame, so two pairs, at 60 and 2880, fit side by side in a frame of 5760.
    const auto totalsRow = [](QGroupBox* frame, const char* name, const char* caption, QLineEdit* e, int left, int top) {
        QLabel* l = namedControl<QLabel>(frame, QString::fromLatin1(name), QString::fromLatin1(caption));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setTwipsGeometry(l, left, top, 1380, 420);
        setTwipsGeometry(e, left + 1440, top, 1320, 420);
    };
    totalsRow(FrTotaliAll, "Label9", "Totale tavolo", txtTotaleAll, 60, 360);
    totalsRow(FrTotaliAll, "Label10", "Tot Portate:", txtPortateAll, 2880, 360);
    totalsRow(FrTotaliAll, "Label12", "Sconto", TxtSconto, 60, 900);
    totalsRow(FrTotaliAll, "Label13", "Extra", TotExtraTavolo, 2880, 900);
    // The price frame takes the bill list's place while it is open.
    setTwipsGeometry(frVariaPrezzo, 120, 2490, 5760, 3210);
    const std::pair<const char*, const char*> priceTitles[] = {{"Label14", "Descrizione:"}, {"Label15", "Prezzo unitario:"}, {"Label16", "Quantità:"}};
    QLineEdit* const priceBoxes[] = {TxtDescrizioRicFat, txtDato, TxtQtaVariaPrezzo};
    for (int k = 0; k < 3; ++k) {
        QLabel* l = namedControl<QLabel>(frVariaPrezzo, QString::fromLatin1(priceTitles[k].first), QString::fromUtf8(priceTitles[k].second));
        setTwipsGeometry(l, 120, 420 + k * 720, 1800, 540);
        setTwipsGeometry(priceBoxes[k], 1980, 420 + k * 720, 3600, 540);
    }
    setTwipsGeometry(cmdAcquisisci, 120, 2340, 2700, 780);
    setTwipsGeometry(cmdNoVariaPrezzo, 2940, 2340, 2700, 780);

    // The part shown on the right.
    setTwipsGeometry(lblPart, 6120, 2490, 5760, 300);
    setTwipsGeometry(ListContoView, 6120, 2790, 5760, 2910);
    setTwipsGeometry(FrTotaliConto, 6120, 5760, 5760, 1500);
    totalsRow(FrTotaliConto, "Label18", "Tot Euro:", txtTotaleConto, 60, 360);
    totalsRow(FrTotaliConto, "Label19", "Tot Portate:", txtPortateConto, 2880, 360);
    // Inside the part's totals frame the key is hidden and shown together with it by
    // showNumberFrame, and its position is relative to that frame.
    CmdPartiUguali->setParent(FrTotaliConto);
    setTwipsGeometry(CmdPartiUguali, 1500, 900, 2760, 480);
    // The number frame in the parts' place: the number, a keypad of three columns, the commands.
    setTwipsGeometry(FrNumConti, 6120, 1230, 5760, 6030);
    QLabel* ask = namedControl<QLabel>(FrNumConti, "Label20", "Digitare il numero di conti del tavolo (Max 30)");
    ask->setWordWrap(true);
    setTwipsGeometry(ask, 120, 300, 5520, 480);
    QLabel* numberTitle = namedControl<QLabel>(FrNumConti, "Label21", "Numero Conti");
    setTwipsGeometry(numberTitle, 120, 840, 2400, 540);
    setTwipsGeometry(TxtNumRipartizioni, 2580, 840, 3060, 540);
    for (int k = 0; k <= 10; ++k) {
        QPushButton* key = CmdNumero.at(k);
        key->setParent(FrNumConti);
        // Changing a widget's parent hides it in Qt, so each key has to be shown again.
        key->show();
        const int slot = k <= 8 ? k : k == 9 ? 10 : 9;  // "C" left of "0" on the bottom row
        // The "0" key has slot 10: column 1 and row 3, so left 120 + 1200 = 1320 and top 1500 +
        // 2700 = 4200.
        setTwipsGeometry(key, 120 + (slot % 3) * 1200, 1500 + (slot / 3) * 900, 1140, 840);
    }
    setTwipsGeometry(CmdConfNumTavoli, 3840, 1500, 1800, 1740);
    setTwipsGeometry(CmdChiudi, 3840, 3300, 1800, 1740);
    // The frame and its two labels in the station's colours.
    const QColor background = toQColor(static_cast<WinColor>(interfaceSettings().Sfondo2));
    const QColor text = toQColor(static_cast<WinColor>(interfaceSettings().ListTitleColor2));
    for (QWidget* w : std::initializer_list<QWidget*>{FrNumConti, ask, numberTitle}) {
        QPalette colours = w->palette();
        colours.setColor(w->backgroundRole(), background);
        colours.setColor(QPalette::WindowText, text);
        w->setPalette(colours);
        w->setAutoFillBackground(true);
    }

    // Commands.
    QPushButton* const keys[] = {CmdStampaRicevuta, CmdStampaFattura, CmdPreconto, CmdUscita, ChiudiComanda};
    // The fifth key starts at 120 + 4 * 2364 = 9576 and ends at 11856, so the row fills the
    // window's width with gaps of 84 between keys.
    for (int k = 0; k < 5; ++k) setTwipsGeometry(keys[k], 120 + k * 2364, 7440, 2280, 1200);
    // The status bar along the bottom; the help picture beside the title, which does nothing.
    StatusBar1 = namedControl<QStatusBar>(this, "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    setTwipsGeometry(StatusBar1, 0, 8700, 12000, 300);
    ImgHelp = namedControl<QLabel>(this, "ImgHelp", "?");
    ImgHelp->setAlignment(Qt::AlignCenter);
    setTwipsGeometry(ImgHelp, 11520, 40, 360, 360);
    showNumberFrame(true);
}

// The number frame covers the same area as the part keys, the part's list and its totals, so the
// two groups are always switched against each other.
void FrmRipartisciRicFat::showNumberFrame(bool on) {
    FrNumConti->setVisible(on);
    for (QWidget* w : std::initializer_list<QWidget*>{FrSceltaConto, lblPart, ListContoView, FrTotaliConto}) w->setVisible(!on);
}

// The frame lies over the bill's list, which is hidden meanwhile: no bill row can be clicked while
// a price is being entered.
void FrmRipartisciRicFat::showPriceFrame(bool on) {
    frVariaPrezzo->setVisible(on);
    lblBill->setVisible(!on);
    lstRicevutaAllView->setVisible(!on);
}

// Sets the amount equal shares are cut from, marked as holding discount and extra already. It has
// to be called after Load, because AggiornaTotaliConto puts the sum of the bill rows in its place,
// both while the window loads and after each later move of a row.
void FrmRipartisciRicFat::setAmountToPay(Currency amount) {
    allShown_ = amount;
    allIsToPay_ = true;
}

// No value means that no discount was given, and the box is left blank; share hands that absence
// on to the document instead of a zero. setExtra follows the same rule.
void FrmRipartisciRicFat::setDiscount(std::optional<Currency> amount) {
    discount_ = amount;
    TxtSconto->setText(amount ? amountDisplay(*amount) : QString());
}

void FrmRipartisciRicFat::setExtra(std::optional<Currency> amount) {
    extra_ = amount;
    TotExtraTavolo->setText(amount ? amountDisplay(*amount) : QString());
}

// ---------------------------------------------------------------------------------------------
// Opening.

void FrmRipartisciRicFat::Form_Load() {
    const QString procedure = QStringLiteral("Form_Load");
    concluded_ = false;
    discount_.reset();
    extra_.reset();
    guard(procedure, [&] { LeggiFileSaldi(5, *this); });
    guard(procedure, [&] {
        // No receipt before the number of parts is confirmed.
        DisegnaTasto(CmdStampaRicevuta, 1, QStringLiteral("blu"), 2, this, 0);
        DisegnaTasto(CmdStampaFattura, 2, QStringLiteral("blu"), 1, this, 0);
        DisegnaTasto(CmdUscita, 3, QStringLiteral("grigio"), 1, this, 0);
        DisegnaTasto(CmdPreconto, 4, QStringLiteral("blu"), 1, this, 0);
        DisegnaTasto(ChiudiComanda, 5, QStringLiteral("blu"), 3, this, 0);
    });
    // Null when the bill window of this layout is not loaded; the copying steps below are then
    // skipped and the split has no rows.
    BillForm* b = loadedBillForm(station().layout1024);
    guard(procedure, [&] {
        if (!b) return;
        txtsala->setText(b->txtsala->text());
        txtTavolo->setText(b->txtTavolo->text());
    });
    guard(procedure, [&] {
        // Reads txtTavolo and txtsala, so it has to follow the step that fills them.
        lblTavolo->setText(restaurantSettings().selezioneMultiTavolo.toUpper() == QLatin1String("FALSO")
                               ? orderNeighbours().TrovaNomeTavolo(txtTavolo->text(), txtsala->text())
                               : txtTavolo->text());
    });
    guard(procedure, [&] {
        if (!b) return;
        const std::pair<QLineEdit*, QLineEdit*> copies[] = {{txtComanda, b->txtComanda}, {txtCoperti, b->txtCoperti},
                                                            {txtCartella, b->txtCartella}, {txtTurno, b->txtTurno},
                                                            {txtData, b->txtData},         {txtOraInizio, b->txtOraInizio}};
        for (const auto& [to, from] : copies) to->setText(from->text());
    });
    guard(procedure, [&] { CaricaSfondoForm(*this); });
    CaricaListaDaVettore();
    AzzeraMatriceClienti();
    guard(procedure, [&] {
        // NumRipartizioni still holds the number confirmed in an earlier split, if any, and the
        // part keys shown for it are hidden again here.
        for (int k = 0; k < documentSession().NumRipartizioni && k <= kMaxSplitParts; ++k) cmdTastoConto.at(k)->hide();
    });
    // The part keys and the bill's list stay locked until CmdConfNumTavoli_Click: before that
    // there is no confirmed part to move a row into.
    FrSceltaConto->setEnabled(false);
    lstRicevutaAllView->setEnabled(false);
    guard(procedure, [&] {
        QString section = kBillSection;
        LeggiLarghezzaCampiLista(billRows_, 7, section, billRows_);
    });
    // Selects the first part, which also fills the totals and both lists. This sets the base for
    // equal shares to the sum of the bill rows, so amounts handed over by the bill have to come
    // after loading.
    cmdTastoConto_Click(0);
}

void FrmRipartisciRicFat::Form_Activate() {
    Label11->setText(!isTakeAwayRoom(txtsala->text()) ? Traduci(QStringLiteral("TAVOLO"))
                                                                                 : parolaChiave(QStringLiteral("Cliente")));
}

void FrmRipartisciRicFat::CaricaListaDaVettore() {
    for (QLineEdit* e : {txtPortateAll, txtTotaleAll, txtPortateConto, txtTotaleConto}) e->setText(QStringLiteral("0"));
    guard(QStringLiteral("CaricaListaDaVettore"), [&] {
        BillForm* b = loadedBillForm(station().layout1024);
        // A new model also drops the confirmed number, the issued marks and the equal share flags
        // of the previous table, which load alone would leave in place.
        model_ = SplitModel();
        if (b) model_.load(b->lstConto());
    });
    showBill();
}

void FrmRipartisciRicFat::AzzeraMatriceClienti() {
    for (auto& p : model_.parts) p.clear();
    showPart();
}

// Rebuilds the list with one item for each model row in the same order, which LstRicevutaAll_Click
// needs to turn the selected position into a model index. The description is written twice, once
// in the hidden first column and once in the visible one.
void FrmRipartisciRicFat::showBill() {
    std::vector<ListItem> rows;
    for (const SplitRow& r : model_.bill) {
        ListItem item;
        item.Text = r.text;
        item.setSubItems(1, r.text);
        item.setSubItems(2, r.quantityText());
        item.setSubItems(3, amountDisplay(r.price));
        item.setSubItems(4, r.startQuantity);
        item.setSubItems(5, amountDisplay(r.amount));
        item.setSubItems(6, r.lineId);
        rows.push_back(item);
    }
    billRows_.setItems(std::move(rows));
}

// Shows the rows of the part in IndiceConto one for one, as ListConto_Click expects. A price typed
// as text is shown as typed, so an unfinished figure is not reformatted under the operator's
// hands.
void FrmRipartisciRicFat::showPart() {
    std::vector<ListItem> rows;
    if (IndiceConto >= 0 && IndiceConto <= kMaxSplitParts)
        for (const SplitRow& r : model_.parts[static_cast<size_t>(IndiceConto)]) {
            ListItem item;
            item.Text = r.text;
            item.setSubItems(1, r.quantityText());
            item.setSubItems(2, r.priceText.isEmpty() ? amountDisplay(r.price) : r.priceText);
            item.setSubItems(3, r.lineId);
            rows.push_back(item);
        }
    partRows_.setItems(std::move(rows));
}

// Recomputes both sides and redraws both lists; it is called after each move and each change of
// part. The totals come before the redraw because SplitModel::totals may remove rows from the
// part, and the list has to match what is left.
void FrmRipartisciRicFat::AggiornaTotaliConto(int part) {
    guard(QStringLiteral("AggiornaTotaliConto"), [&] {
        if (part < 0 || part > kMaxSplitParts) return;
        // The service rows are dropped first: a part left without rows shows "0".
        const SplitModel::Totals t = model_.totals(part);
        const bool empty = model_.parts[static_cast<size_t>(part)].empty();
        txtPortateConto->setText(QString::number(t.courses, 'g', 15));
        txtTotaleConto->setText(empty ? QStringLiteral("0") : roundedAmountText(t.amount));
        const SplitModel::Totals all = model_.billTotals();
        txtPortateAll->setText(QString::number(all.courses, 'g', 15));
        txtTotaleAll->setText(model_.bill.empty() ? QStringLiteral("0") : roundedAmountText(all.amount));
        // From here on equal shares would be cut from the plain sum of the bill rows, and so the
        // discount and the extra are shared out separately by share. This replaces an amount given
        // through setAmountToPay.
        allShown_ = all.amount;
        allIsToPay_ = false;
    });
    showBill();
    showPart();
}

// Makes a part the current one and marks its key. An index outside the parts array only clears the
// list and leaves IndiceConto as it was.
void FrmRipartisciRicFat::cmdTastoConto_Click(int index) {
    guard(QStringLiteral("cmdTastoConto_Click"), [&] {
        for (int i = 0; i <= kMaxSplitParts; ++i) {
            QPushButton* key = cmdTastoConto.at(i);
            const bool chosen = i == index;
            key->setStyleSheet(chosen ? QStringLiteral("background-color: #ff8000;") : QStringLiteral("background-color: #ffe0c0;"));
        }
        if (index < 0 || index > kMaxSplitParts) {
            partRows_.clear();
            return;
        }
        QString section = kPartSection;
        LeggiLarghezzaCampiLista(partRows_, 4, section, partRows_);
        // Set before the totals are refreshed, since showPart draws whichever part IndiceConto
        // names.
        IndiceConto = index;
        AggiornaTotaliConto(IndiceConto);
        Pausa(50);
    });
    guard(QStringLiteral("cmdTastoConto_Click"), [] { Pausa(50); });
}

// ---------------------------------------------------------------------------------------------
// The number of parts and equal parts.

void FrmRipartisciRicFat::CmdNumero_Click(int index) {
    if (index == 10) TxtNumRipartizioni->clear();
    else TxtNumRipartizioni->setText(TxtNumRipartizioni->text() + (index == 9 ? QStringLiteral("0") : QString::number(index + 1)));
}

// A number that cannot be used clears the box and changes nothing else. The accepted text stays in
// the box, because computeCovers reads the number of parts from there again.
void FrmRipartisciRicFat::CmdConfNumTavoli_Click() {
    const std::optional<int> parts = SplitModel::partsFromText(TxtNumRipartizioni->text());
    if (!parts) {
        NewMsgBox(QStringLiteral("Errore digitazione"), 0);
        TxtNumRipartizioni->clear();
        return;
    }
    FrSceltaConto->setEnabled(true);
    lstRicevutaAllView->setEnabled(true);
    CmdStampaRicevuta->setEnabled(true);
    guard(QStringLiteral("CmdConfNumTavoli_Click"), [&] { DisegnaTasto(CmdStampaRicevuta, 1, QStringLiteral("blu"), 1, this, 0); });
    CmdPartiUguali->setEnabled(true);
    showNumberFrame(false);
    // The same number goes to two places: share, the closing and the exit check read
    // documentSession, while openParts, issuedCount and remainingAmount read the model. If they
    // differed, the shares handed out and the amount still open would no longer agree.
    documentSession().NumRipartizioni = static_cast<qint16>(*parts);
    model_.confirm(*parts);
    DisponiTastiConto();
    // The answer "6" fills the parts at once. With any other answer the equal parts key stays
    // enabled, until the first bill row is moved.
    if (NewMsgBox(QStringLiteral("Vuoi ripartire in parti uguali?"), 4, QStringLiteral("Ripartizione conto")) == QLatin1String("6")) {
        TxtPartiUguali->setText(QStringLiteral("Vero"));
        CmdPartiUguali_Click();
    } else {
        TxtPartiUguali->setText(QStringLiteral("Falso"));
    }
}

void FrmRipartisciRicFat::DisponiTastiConto() {
    const int n = model_.count;
    // Up to ten parts: one row of large keys; more: twenty-one small keys to the first row, the
    // rest on a second row from the left again.
    const int size = n > 10 ? 430 : 855;
    for (int i = 0; i < n; ++i) {
        QPushButton* key = cmdTastoConto.at(i);
        const bool first = i < kFirstRowKeys;
        // With more than 21 parts the key at index 21 starts again at left 150, with top 670,
        // which is exactly 240 + 430, one small key below the first row. Ten large keys end at 150
        // + 10 * 855 = 8700 and 21 small ones at 9180, both inside the frame's 11760.
        setTwipsGeometry(key, 150 + (first ? i : i - kFirstRowKeys) * size, first ? 240 : 670, size, size);
        key->setEnabled(true);
        key->setText(QString::number(i + 1));
        key->show();
    }
}

// Asks for one description and gives every confirmed part a single row under it. A failed dialog
// or an empty description leaves the parts as they were.
void FrmRipartisciRicFat::CmdPartiUguali_Click() {
    const QString procedure = QStringLiteral("cmdpartiuguali");
    QString description;
    if (!guard(procedure, [&] {
            description = InserisciStringa(QStringLiteral("Digita la descrizione unica per Ricevuta/Fattura"),
                                           QStringLiteral(" Divisioni in parti uguali"), Traduci(QString::fromUtf8("Portate Menù Fisso")),
                                           QStringLiteral("Falso"), false);
        }))
        return;
    DescrizioneUnica = description;
    if (DescrizioneUnica.isEmpty()) return;
    // The shares already stand for the whole bill, so moving single dishes as well would count
    // them twice.
    lstRicevutaAllView->setEnabled(false);
    // The amount to pay handed over by the bill holds the discount and the extra already.
    model_.fillEqualParts(DescrizioneUnica, allShown_, allIsToPay_);
    showPart();
}

// Writes the price frame's three boxes into the first row of the current part, the row
// ListConto_Click filled them from. The typed price text is cleared so that the list shows the new
// price, and the totals are recomputed afterwards.
void FrmRipartisciRicFat::cmdAcquisisci_Click() {
    guard(QStringLiteral("cmdAcquisisci_Click"), [&] {
        auto& part = model_.parts[static_cast<size_t>(IndiceConto)];
        if (part.empty()) return;
        SplitRow& first = part.front();
        first.quantity = leadingNumber(TxtQtaVariaPrezzo->text());
        first.price = amountFromText(txtDato->text());
        first.priceText.clear();
        first.text = TxtDescrizioRicFat->text();
    });
    showPriceFrame(false);
    AggiornaTotaliConto(IndiceConto);
}

void FrmRipartisciRicFat::cmdNoVariaPrezzo_Click() { showPriceFrame(false); }

// ---------------------------------------------------------------------------------------------
// Moving rows.

void FrmRipartisciRicFat::LstRicevutaAll_Click() {
    if (model_.bill.empty()) return;
    CmdPartiUguali->setEnabled(false);
    const int selected = billRows_.selectedIndex();
    // List positions count from 1 and model rows from 0. With nothing selected the index becomes
    // -1, which moveToPart refuses.
    guard(QStringLiteral("LstRicevutaAll_Click"), [&] { model_.moveToPart(IndiceConto, selected - 1); });
    AggiornaTotaliConto(IndiceConto);
}

// A click has two meanings. With equal parts it opens the price frame on the part's first row, or
// closes it when it is already open; otherwise it sends one unit, or a whole weight row, back to
// the bill.
void FrmRipartisciRicFat::ListConto_Click() {
    const auto& part = model_.parts[static_cast<size_t>(IndiceConto)];
    if (part.empty()) return;
    if (TxtPartiUguali->text() == QLatin1String("Vero")) {
        if (frVariaPrezzo->isVisible()) {
            showPriceFrame(false);
            return;
        }
        const SplitRow& first = part.front();
        TxtDescrizioRicFat->setText(first.text);
        txtDato->setText(amountDisplay(first.price));
        TxtQtaVariaPrezzo->setText(first.quantityText());
        showPriceFrame(true);
        return;
    }
    const int selected = partRows_.selectedIndex();
    if (selected < 1 || part[static_cast<size_t>(selected - 1)].isService()) return;
    guard(QStringLiteral("ListConto_Click"), [&] { model_.moveToBill(IndiceConto, selected - 1); });
    AggiornaTotaliConto(IndiceConto);
}

// Takes the figure being typed into the total as the unit price of the part's first row. The box
// does not hold the new key yet, so it is appended: "12" and then "5" makes 125. A letter after
// "12" shows "12a" and prices the row at zero.
void FrmRipartisciRicFat::txtTotaleConto_KeyPress(QChar key) {
    auto& part = model_.parts[static_cast<size_t>(IndiceConto)];
    // A part without rows has no first row to price: it stays as it is.
    if (part.empty()) return;
    const QString text = txtTotaleConto->text();
    SplitRow& first = part.front();
    first.priceText = isRegionalNumber(text) ? text + key : QStringLiteral("0");
    // What does not read as money (a letter after the figure) prices nothing.
    first.price = isRegionalNumber(first.priceText) ? amountFromText(first.priceText) : Currency();
    // Only the list is redrawn. AggiornaTotaliConto would also rewrite the total box while the
    // operator is still typing in it.
    showPart();
}

// Handles two things and passes the event on in both cases: printable keys in the total box update
// the part's price, and a mouse press in a price frame box first opens the on-screen keyboard when
// the station uses it. Keys without printable text, such as the arrows, do not reach the price
// code.
bool FrmRipartisciRicFat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTotaleConto && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (!typed.isEmpty() && typed.at(0).isPrint()) txtTotaleConto_KeyPress(typed.at(0));
    }
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && (e == TxtDescrizioRicFat || e == txtDato || e == TxtQtaVariaPrezzo) && event->type() == QEvent::MouseButtonPress &&
        interfaceSettings().TastieraVirtualeAttiva) {
        guard(QStringLiteral("MouseDown"), [&] {
            auto& kb = form<frmTastiera>();
            // The description box opens the keyboard in mode 0, the price and quantity boxes in
            // mode 1.
            int mode = e == TxtDescrizioRicFat ? 0 : 1;
            kb.AbilitaDisabilita(mode, this, e->objectName(), false);
            kb.Show(vbModal);
        });
    }
    return Form::eventFilter(watched, event);
}

// Turns a drawn key's index into a press of the real button. The order of the array has to match
// the numbers 1 to 5 given to DisegnaTasto in Form_Load: index 0 is the receipt, index 4 the
// closing of the order.
void FrmRipartisciRicFat::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    QPushButton* const keys[] = {CmdStampaRicevuta, CmdStampaFattura, CmdUscita, CmdPreconto, ChiudiComanda};
    if (index < 0 || index > 4 || !keys[index]->isEnabled()) return;
    keys[index]->click();
}

// ---------------------------------------------------------------------------------------------
// The parts' documents.

void FrmRipartisciRicFat::CmdPreconto_Click() {
    const QString procedure = QStringLiteral("CmdPreconto_Click");
    ListModel list;
    list.Name = QStringLiteral("ListConto");
    for (int c = 0; c < 4; ++c) list.addColumn(QString());
    for (const SplitRow& r : model_.parts[static_cast<size_t>(IndiceConto)]) {
        ListItem& row = list.add(r.text);
        row.setSubItems(1, r.quantityText());
        row.setSubItems(2, amountRegionalText(r.price));
        row.setSubItems(3, r.lineId);
        // The row also carries its figures as numbers, next to the regional texts in the columns.
        setLineFigures(row, r.quantity, r.price, r.lineAmount());
    }
    // The rows have to be prepared before StampaPreconto, which is called without a list of its
    // own.
    guard(procedure, [&] { PreparaVettorePerStampa(list, 0, QString(), Currency()); });
    bool printed = false;
    guard(procedure, [&] {
        QString table = txtTavolo->text();
        printed = StampaPreconto(1000, table, static_cast<qint32>(leadingNumber(txtCoperti->text())), txtsala->text(),
                                 txtCartella->text(), Currency(), 0);
    });
    // A pre-bill that did not reach the printer has told the operator so already.
    if (printed) guard(procedure, [] { showFlashNotice(QStringLiteral("Preconto stampato")); });
}

// Gives the current document its part of the discount or extra, or nothing when none was given or
// the equal shares contain it already. Callers check first that the number of parts is above zero.
std::optional<Currency> FrmRipartisciRicFat::share(std::optional<Currency> amount) const {
    if (!model_.extrasShared() || !amount) return std::nullopt;
    const int parts = documentSession().NumRipartizioni;
    const Currency one = SplitModel::share(*amount, parts);
    // The last part to be issued takes what the others' shares left, so the parts add up to the bill.
    if (parts > 1 && model_.issuedCount() == parts - 1) return *amount - one * (parts - 1);
    return one;
}

// Sets CopertiConto for the current part: 5 covers over 3 parts give 2, 2 and 1. When the number
// of parts cannot be read the part takes all the covers, and when the covers cannot be read the
// earlier value stays.
void FrmRipartisciRicFat::computeCovers() {
    const QString parts = TxtNumRipartizioni->text();
    if (!isRegionalNumber(txtCoperti->text())) return;
    const int covers = static_cast<int>(readRegionalNumber(txtCoperti->text()));
    if (!isRegionalNumber(parts)) {
        CopertiConto = covers;
        return;
    }
    const int n = static_cast<int>(readRegionalNumber(parts));
    if (n == 0) return;  // kept as it was
    CopertiConto = SplitModel::coversShare(covers, n, IndiceConto);
}

// Fills in the order's data, shows the document window and tells whether a document came out.
// computeCovers has to run first, since CopertiConto is copied here. The result is read from
// documentSession and not from the window, which is closed by then.
bool FrmRipartisciRicFat::issued(DocumentForm& w, const QString& procedure) {
    guard(procedure, [&] {
        w.TxtCodTavolo->setText(txtTavolo->text());
        w.TxtNumComanda->setText(txtComanda->text());
        w.txtCoperti->setText(QString::number(CopertiConto));
        w.TxtRipartizione->setText(QStringLiteral("Ripartizione"));
    });
    // An outcome left by an earlier document never counts for this one.
    documentSession().EsitoDocumento = 1;
    orderTaking().ContoConcluso = false;
    // Equal shares carry one description: the table's dishes go to the history and leave stock
    // once, with the first share issued.
    documentSession().PiattiParte.reset();
    // For the later shares an empty list is set, which is not the same as no list: without equal
    // parts PiattiParte stays unset, as the part's own rows carry its dishes.
    if (model_.equalParts) documentSession().PiattiParte = documentRows(model_.issuedCount() == 0 ? model_.bill : std::vector<SplitRow>{});
    w.Show(vbModal);
    documentSession().PiattiParte.reset();
    return documentSession().EsitoDocumento == 0;
}

// Issues the current part as an invoice. A window left from an earlier document is unloaded first
// so that Load starts a new one; rows, shares and covers follow, and only an issued document lets
// EliminaContoStampato take the part off the order.
void FrmRipartisciRicFat::CmdStampaFattura_Click() {
    const QString procedure = QStringLiteral("CmdStampaFattura_Click");
    if (DocumentForm* old = loadedDocumentWindow(2)) old->Unload();
    auto& w = form<frmemissionefattura>();
    guard(procedure, [&] { w.Load(); });
    guard(procedure, [&] { w.lstRicevuta().setItems(documentRows(model_.parts[static_cast<size_t>(IndiceConto)]).items()); });
    guard(procedure, [&] {
        if (documentSession().NumRipartizioni <= 0) return;
        w.setDiscount(share(discount_));
        w.setExtra(share(extra_));
    });
    guard(procedure, [&] { computeCovers(); });
    guard(procedure, [&] {
        // The document may not close the table, since other parts may still be open. The box is
        // cleared and locked, and freeing the table is left to EliminaContoStampato.
        w.CheckChiudiTavolo->setEnabled(false);
        w.CheckChiudiTavolo->setChecked(false);
    });
    if (issued(w, procedure)) EliminaContoStampato();
}

// Issues the current part as a receipt, in the same steps as the invoice, with the rows for a
// fiscal printer added. When nothing was issued the part keeps its rows and can be printed again.
void FrmRipartisciRicFat::CmdStampaRicevuta_Click() {
    const QString procedure = QStringLiteral("CmdStampaRicevuta_Click");
    if (DocumentForm* old = loadedDocumentWindow(1)) old->Unload();
    auto& w = form<frmemissionericevuta>();
    guard(procedure, [&] { w.Load(); });
    guard(procedure, [&] {
        if (documentSession().NumRipartizioni <= 0) return;
        w.setDiscount(share(discount_));
        w.setExtra(share(extra_));
    });
    guard(procedure, [&] { w.lstRicevuta().setItems(documentRows(model_.parts[static_cast<size_t>(IndiceConto)]).items()); });
    guard(procedure, [&] { computeCovers(); });
    guard(procedure, [&] {
        w.Frame1->setEnabled(false);
        w.CheckChiusura->setChecked(false);
    });
    // On a fiscal printer the receipt window prints the part's rows on its fiscal receipt and
    // records it with the part's history and stock; a part whose receipt did not come out is
    // not issued and stays, to be issued again.
    documentSession().RigheScontrinoParte.reset();
    if (fiscalDevice().fiscalPrinter()) {
        // Fills printRows_ from the current part, so it has to come before the copy into the
        // session.
        RiorganizzaPortatePerStampa();
        documentSession().RigheScontrinoParte = printRows_;
    }
    const bool done = issued(w, procedure);
    // Cleared whether or not the receipt came out, so that the next document does not find this
    // part's rows.
    documentSession().RigheScontrinoParte.reset();
    if (!done) return;
    EliminaContoStampato();
}

void FrmRipartisciRicFat::RiorganizzaPortatePerStampa() {
    guard(QStringLiteral("RiorganizzaPortatePerStampa"),
          [&] { partToBillList(model_.parts[static_cast<size_t>(IndiceConto)], printRows_); });
}

// ---------------------------------------------------------------------------------------------
// Closing.

void FrmRipartisciRicFat::EliminaContoStampato() {
    const QString procedure = QStringLiteral("EliminaContoStampato");
    const auto& part = model_.parts[static_cast<size_t>(IndiceConto)];
    // The part's dishes leave the open order together, or none of them.
    guard(procedure, [&] {
        const qint64 order = static_cast<qint64>(leadingNumber(txtComanda->text()));
        platform::UnitOfWork uow(dbZorid);
        for (const SplitRow& r : part) {
            QSqlQuery q = uow.query(QStringLiteral("SELECT rowid, numpiattiordinati, alchilo FROM TabellaOrdiniCucina "
                                                   "WHERE NumOrdine = ? AND IdentificativoPiatto = ? ORDER BY rowid"),
                                    {order, r.lineId});
            // A row without a matching order line is passed over, as happens with equal shares,
            // whose single row names no line.
            if (!q.next()) continue;
            const qint64 quantity = static_cast<qint64>(std::nearbyint(r.quantity));
            // A line goes as a whole when the part holds its full quantity or when it is sold by
            // weight. Otherwise the quantity is reduced: with 3 ordered and 1 in this part, 2
            // remain for the other parts.
            if (q.value(1).toDouble() == static_cast<double>(quantity) || q.value(2).toBool())
                uow.exec(QStringLiteral("DELETE FROM TabellaOrdiniCucina WHERE NumOrdine = ? AND IdentificativoPiatto = ?"), {order, r.lineId});
            else
                uow.exec(QStringLiteral("UPDATE TabellaOrdiniCucina SET numpiattiordinati = numpiattiordinati - ? WHERE rowid = ?"),
                         {quantity, q.value(0)});
        }
        uow.commit();
    });
    model_.issued[static_cast<size_t>(IndiceConto)] = true;
    // part refers to this same vector, so the rows had to be used up before this point.
    model_.parts[static_cast<size_t>(IndiceConto)].clear();
    guard(procedure, [&] { cmdTastoConto.at(IndiceConto)->hide(); });
    partRows_.clear();
    const std::vector<int> open = model_.openParts();
    if (open.empty()) {
        // Dishes still on the bill stay in the table's order: the table is freed only when the
        // whole bill was settled.
        if (model_.settledByParts()) {
            guard(procedure, [&] {
                QString room = txtsala->text(), table = txtTavolo->text(), order = txtComanda->text();
                LiberaITavoli(room, table, order);
            });
        }
        // Set before Unload, because showSplitWindow reads it at the moment the window is hidden
        // or unloaded.
        concluded_ = true;
        Unload();
        return;
    }
    IndiceConto = open.front();
    cmdTastoConto_Click(IndiceConto);
}

// Closes the order for whatever no document has settled yet. A "7" to the question or a pending
// receipt that is not settled ends it before anything is changed.
void FrmRipartisciRicFat::ChiudiComanda_Click() {
    const QString procedure = QStringLiteral("ChiudiComanda_Click");
    if (NewMsgBox(closeOrderQuestion(txtsala->text()), 292, station().programTitle) == QLatin1String("7")) return;
    if (!pendingReceiptSettled(static_cast<qint64>(leadingNumber(txtComanda->text())))) return;
    // Disabled during the closing so that a second press cannot start it again; both outcomes
    // enable it again.
    ChiudiComanda->setEnabled(false);
    billSession().ContoChiuso = true;
    // What is not yet settled by a document: the rows still on the bill and in the parts not yet
    // issued, with the discount and the extra not yet given to a part.
    const Currency discount = discount_.value_or(Currency());
    const Currency extra = extra_.value_or(Currency());
    const int parts = documentSession().NumRipartizioni;
    // The discount the issued parts did not take: 10.00 over 3 parts with one issued leaves 6.67.
    // remainingAmount deducts the same figure, so the total and the discount passed to the closing
    // agree. Equal shares that contain the discount leave nothing here.
    const Currency discountLeft =
        !model_.extrasShared() || parts < 1 ? Currency() : discount - SplitModel::share(discount, parts) * model_.issuedCount();
    BillCloseData d;
    d.room = txtsala->text();
    d.table = txtTavolo->text();
    d.covers = txtCoperti->text();
    d.waiter = txtCartella->text();
    d.order = txtComanda->text();
    d.totalShown = amountDisplay(model_.remainingAmount(discount, extra));
    // Without a remaining discount the text stays empty and discountFigure is not set, instead of
    // passing on a zero.
    d.discount = discountLeft == Currency() ? QString() : amountDisplay(discountLeft);
    if (discountLeft != Currency()) d.discountFigure = discountLeft.rounded(2);
    d.startTime = txtOraInizio->text();
    d.withDishes = false;
    d = withBillFigures(std::move(d), model_.remainingAmount(discount, extra).rounded(2));
    if (closeOrder(d, platform::now(), kName) == BillCloseOutcome::Closed) {
        orderTaking().EsitoComanda = QStringLiteral("Elimina");
        guard(procedure, [] { orderWindowServices().setColourOpened(QString::number(stationSettings().ColoreLibero)); });
        concluded_ = true;
    } else {
        // The window stays open with its parts unchanged and concluded_ not set, so the operator
        // can try the closing again.
        NewMsgBox(QStringLiteral("Operazione non conclusa. Controllare il supporto di registrazione!"), 0);
        ChiudiComanda->setEnabled(true);
        return;
    }
    ChiudiComanda->setEnabled(true);
    Unload();
}

// Uses the same section names and column counts as the reading in Form_Load and
// cmdTastoConto_Click; a change to the columns has to be made in all of them.
void FrmRipartisciRicFat::saveColumnWidths() {
    guard(QStringLiteral("CmdUscita_Click"), [&] {
        QString section = kPartSection;
        ScriviLarghezzaCampiLista(partRows_, 4, section);
        section = kBillSection;
        ScriviLarghezzaCampiLista(billRows_, 7, section);
    });
}

// With no row left on the bill or in the confirmed parts, the table gets the colour of a free one
// and the window closes. Otherwise the operator is asked first, and "7" keeps the window open with
// everything in place.
void FrmRipartisciRicFat::CmdUscita_Click() {
    if (model_.complete(documentSession().NumRipartizioni)) {
        guard(QStringLiteral("CmdUscita_Click"),
              [] { orderWindowServices().setColourOpened(QString::number(stationSettings().ColoreLibero)); });
    } else {
        if (NewMsgBox(QString::fromUtf8("Il Conto non è terminato! Sei sicuro di voler uscire?"), 4, QStringLiteral("Ripartizione Conto")) ==
            QLatin1String("7"))
            return;
        concluded_ = false;
    }
    saveColumnWidths();
    Unload();
}

// ---------------------------------------------------------------------------------------------

void showSplitWindow() {
    BillForm* b = loadedBillForm(station().layout1024);
    if (Form* old = formregistry::find(kName); old && old->isLoaded()) old->Unload();
    auto& w = form<FrmRipartisciRicFat>();
    w.Load();
    if (b) {
        // The extra and the amount to pay are handed over only in the 1024 layout, the discount in
        // both. They follow Load because Form_Load clears the discount and the extra and resets
        // the amount that equal shares are cut from.
        if (b->layout1024()) {
            w.setExtra(b->extra());
            w.txtTotaleAll->setText(b->txtTotaleVideo->text());
            w.setAmountToPay(b->amountToPay());
        }
        w.setDiscount(b->discount());
    }
    // Once left, the window is deleted with the next events (the bill, active again, pumps them
    // while it redraws): whether it finished the table is taken as it goes, never read from it
    // after it has closed.
    bool concluded = false;
    {
        // The connection ends with this object at the close of the block, so the handler cannot
        // run later with references to a window or a flag that are gone. Had it never run,
        // concluded would stay false.
        QObject watch;
        QObject::connect(&w, &Form::hiddenOrUnloaded, &watch, [&w, &concluded] { concluded = w.concluded(); });
        w.Show(vbModal);
    }
    // Both sessions get the same answer, so the bill and the order taking agree on whether the
    // table is finished.
    billSession().DocumentoEmesso = concluded;
    orderTaking().ContoConcluso = concluded;
}
