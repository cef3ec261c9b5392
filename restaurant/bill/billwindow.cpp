#include "restaurant/bill/billwindow.h"
#include "restaurant/base/takeawayroom.h"
#include "core/settings/receiptlimit.h"

#include "core/base/featuretocome.h"
#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/typedamounts.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "core/settings/stationsettings.h"
#include "restaurant/bill/tableclose.h"
#include "core/base/paymentkeywords.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/dataentrypad.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/siteregion.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/numberkey.h"
#include "restaurant/bill/billclose.h"
#include "restaurant/bill/billhistory.h"
#include "restaurant/bill/billrequests.h"
#include "platform/apperror.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "restaurant/bill/documentservices.h"
#include "restaurant/bill/documenttotals.h"
#include "restaurant/bill/billroutines.h"
#include "restaurant/prebill/billvectors.h"
#include "restaurant/bill/documentwindow.h"
#include "restaurant/orders/orderdelete.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/base/tableopenlock.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/prebill/prebill.h"
#include "restaurant/tableplan/tableplan.h"

#include <algorithm>
#include <QComboBox>
#include <QGroupBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// Each layout keeps the bill list's widths under its own section of Liste.ini: the small one
// under the list's own name.
QString listSection(bool layout1024) { return layout1024 ? QStringLiteral("ListContoRest") : QStringLiteral("lstConto"); }

BillSession& bs() { return billSession(); }

struct ButtonSpec {
    const char* caption;
    const char* colour;
};
// Drawing index 1..13.
const ButtonSpec kButtons[] = {{"Servizio", "Viola"},     {"Chip Card", "Viola"},    {"Esci", "Grigio"},
                               {"Aggrega", "Blu"},        {"Unione Conti", "Blu"},   {"Scontrino", "Verde"},
                               {"Fattura", "Verde"},      {"Ricevuta", "Verde"},     {"Preconto", "Verde"},
                               {"Cassetto", "Blu"},       {"Ripartizione", "Verde"}, {"Chiudi Comanda", "Verde"},
                               {"Room", "Verde"}};

std::vector<std::function<void(BillWindowServices&)>>& installers() {
    static std::vector<std::function<void(BillWindowServices&)>> all;
    return all;
}

BillWindowServices defaults() {
    BillWindowServices s;
    s.showDocumentWindow = [](int kind) { ::showDocumentWindow(kind); };
    s.showSplit = [] {};
    s.showRoomCharge = [] {};
    s.ApriCassetto = toCome<void()>(QStringLiteral("ApriCassetto"));
    s.ControlloPrenotato = toCome<bool(const QString&, const QDate&, const QDate&)>(QStringLiteral("ControlloPrenotato"));
    s.roomsInHouse = [] { return std::vector<qint32>{}; };
    s.UsoCodiceCameriere = [] { return false; };
    s.CameriereCorrente = [] { return tablePlan().CameriereRiconosciuto; };
    s.refreshPendingRequests = toCome<void()>(QStringLiteral("refreshPendingRequests"));
    s.NumeroScontrino = [] { return qint32{0}; };
    s.choosePaymentForm = [] {
        if (Form* payment = formByName(QStringLiteral("FormePagamento"))) payment->Show(vbModal);
        return qint16{0};
    };
    for (const auto& install : installers()) install(s);
    return s;
}

BillWindowServices& services() {
    static BillWindowServices s = defaults();
    return s;
}

const bool registered = [] {
    registerStateReset(&resetBillWindowServices);
    registerPlaceholderLister([] {
        const BillWindowServices& s = services();
        return slotsToCome(s.showRoomCharge, s.ApriCassetto, s.ControlloPrenotato, s.refreshPendingRequests);
    });
    registerFormFactory(QStringLiteral("FrmNewConto"), [] { return &form<FrmNewConto>(); });
    registerFormFactory(QStringLiteral("frmNewConto800x600"), [] { return &form<frmNewConto800x600>(); });
    return true;
}();

bool isNumber(const QString& text) { return isRegionalNumber(text); }

}  // namespace

BillWindowServices& billWindowServices() { return services(); }
void resetBillWindowServices() { services() = defaults(); }

namespace {
const bool orderWindowBill = setDefaultOrderWindowServices([](OrderWindowServices& s) { s.showBill = &showTableBill; });
}  // namespace

bool setDefaultBillWindowServices(std::function<void(BillWindowServices&)> install) {
    install(services());
    installers().push_back(std::move(install));
    return true;
}

// ---------------------------------------------------------------------------------------------
// The window.

BillForm::BillForm(bool layout1024) : layout1024_(layout1024) {
    setCaption(QStringLiteral("Gestione Conto"));
    txtsala = namedControl<QLineEdit>(this, "txtsala");
    txtTavolo = namedControl<QLineEdit>(this, "txtTavolo");
    txtTavolo->hide();
    lblTavolo = namedControl<QLabel>(this, "lblTavolo");
    Label11 = namedControl<QLabel>(this, "Label11", "TAVOLO");
    txtComanda = namedControl<QLineEdit>(this, "txtComanda");
    if (layout1024_) setBackColor(txtComanda, RGB(255, 192, 192));
    txtCoperti = namedControl<QLineEdit>(this, "txtCoperti");
    txtCartella = namedControl<QLineEdit>(this, "txtCartella");
    txtTurno = namedControl<QLineEdit>(this, "txtTurno");
    txtData = namedControl<QLineEdit>(this, "txtData");
    txtOraInizio = namedControl<QLineEdit>(this, "txtOraInizio");
    for (QLineEdit* e : {txtsala, txtTavolo}) e->setEnabled(false);
    ImgHelp = namedControl<QLabel>(this, "ImgHelp", "?");
    ImgKeyVirtual = namedControl<QLabel>(this, "ImgKeyVirtual");
    ImgHelp->installEventFilter(this);
    ImgKeyVirtual->installEventFilter(this);
    lblConto = namedControl<QLabel>(this, "lblConto", "Gestione Conto");
    TxtTicket = namedControl<QLineEdit>(this, "TxtTicket");
    txtExtra = namedControl<QLineEdit>(this, "txtExtra");
    TxtTotale = namedControl<QLineEdit>(this, "TxtTotale");
    TxtTotale->setEnabled(false);
    txtImportoSconto = namedControl<QLineEdit>(this, "txtImportoSconto");
    txtTotaleVideo = namedControl<QLineEdit>(this, "txtTotaleVideo");
    for (const char* hidden : {"apppeso", "txtTotDef", "txtScontoApp"}) namedControl<QLineEdit>(this, hidden)->hide();
    apppeso = controlAs<QLineEdit>("apppeso");
    txtTotDef = controlAs<QLineEdit>("txtTotDef");
    txtScontoApp = controlAs<QLineEdit>("txtScontoApp");
    TxtNumStanza = namedControl<QComboBox>(this, "TxtNumStanza");
    TxtNumStanza->setEditable(true);
    TxtNumStanza->hide();
    CmbStanze = namedControl<QComboBox>(this, "CmbStanze");

    lstConto_.Name = QStringLiteral("lstConto");
    detail_.Name = QStringLiteral("LstContoDettaglio");
    generi_.Name = QStringLiteral("LstGeneri");
    addBillColumns(lstConto_);
    addBillColumns(detail_);
    addCategoryColumns(generi_);
    lstContoView = new ListView(&lstConto_, this);
    lstContoView->setObjectName("lstConto");
    lstContoView->setEditTriggers(QAbstractItemView::NoEditTriggers);  // the item text is never edited in place
    LstGeneriView = new ListView(&generi_, this);
    LstGeneriView->setObjectName("LstGeneri");
    connect(lstContoView, &QAbstractItemView::doubleClicked, this, [this] { lstConto_DblClick(); });

    const char* names[] = {"cmdServizio",  "cmdLeggiCard", "CmdEsciConto",    "cmdAggregaPiatti", "CmdUnioneConti",
                           "cmdScontrino", "cmdFattura",   "cmdRicevuta",     "CmdPreconto",      "CmdCassetto2",
                           "CmdRipartizione", "ChiudiComanda", "CmdRoom"};
    QPushButton** targets[] = {&cmdServizio,  &cmdLeggiCard, &CmdEsciConto, &cmdAggregaPiatti, &CmdUnioneConti,
                             &cmdScontrino, &cmdFattura,   &cmdRicevuta,  &CmdPreconto,      &CmdCassetto2,
                             &CmdRipartizione, &ChiudiComanda, &CmdRoom};
    for (int i = 0; i < 13; ++i) *targets[i] = namedControl<QPushButton>(this, names[i], QString::fromUtf8(kButtons[i].caption));
    CmdFattNoteCredito = namedControl<QPushButton>(this, "CmdFattNoteCredito", "Cassetto");
    CmdFattNoteCredito->hide();
    frPreconto = namedControl<QGroupBox>(this, "frPreconto", "Opzioni Preconto");
    cmdStampaPreconto = namedControl<QPushButton>(frPreconto, "cmdStampaPreconto", "Stampa");
    CmdCloseWin = namedControl<QPushButton>(frPreconto, "CmdCloseWin", "Annulla Operaz.");
    frPreconto->hide();
    Label8 = namedControl<QLabel>(this, "Label8", QString::fromUtf8("(P)*  Portate vendute a peso con costo  variabile."));
    Label8->setWordWrap(true);
    connect(cmdStampaPreconto, &QPushButton::clicked, this, [this] { command([this] { cmdStampaPreconto_Click(); }); });
    connect(CmdCloseWin, &QPushButton::clicked, this, [this] { CmdCloseWin_Click(); });
    connect(cmdScontrino, &QPushButton::clicked, this, [this] { command([this] { cmdScontrino_Click(); }); });
    lblTavolo->installEventFilter(this);

    connect(cmdServizio, &QPushButton::clicked, this, [this] { cmdServizio_Click(); });
    connect(cmdLeggiCard, &QPushButton::clicked, this, [this] { cmdLeggiCard_Click(); });
    connect(CmdEsciConto, &QPushButton::clicked, this, [this] { CmdEsciConto_Click(); });
    connect(cmdAggregaPiatti, &QPushButton::clicked, this, [this] { cmdAggregaPiatti_Click(); });
    connect(cmdFattura, &QPushButton::clicked, this, [this] { command([this] { cmdFattura_Click(); }); });
    connect(cmdRicevuta, &QPushButton::clicked, this, [this] { command([this] { cmdRicevuta_Click(); }); });
    connect(CmdPreconto, &QPushButton::clicked, this, [this] { command([this] { CmdPreconto_Click(); }); });
    connect(CmdCassetto2, &QPushButton::clicked, this, [this] { CmdCassetto2_Click(); });
    connect(CmdRipartizione, &QPushButton::clicked, this, [this] { command([this] { CmdRipartizione_Click(); }); });
    connect(ChiudiComanda, &QPushButton::clicked, this, [this] { command([this] { ChiudiComanda_Click(); }); });
    connect(CmdRoom, &QPushButton::clicked, this, [this] { CmdRoom_Click(); });
    connect(CmdUnioneConti, &QPushButton::clicked, this, [this] { command([this] { CmdUnioneConti_Click(); }); });
    // What the operator types is read once, here; a box drawn from its figure keeps the figure.
    connect(txtImportoSconto, &QLineEdit::textChanged, this, [this](const QString& typed) {
        if (!drawingFigures_) discount_ = typedAmount(typedInStationForm(typed));
        TotaleConto();
    });
    connect(txtExtra, &QLineEdit::textChanged, this, [this](const QString& typed) {
        if (!drawingFigures_) extra_ = typedAmount(typedInStationForm(typed));
        TotaleConto();
    });
    txtImportoSconto->installEventFilter(this);
    txtExtra->installEventFilter(this);
    createSkinArrays();
    layOutControls();
}

// The bill for a touch screen: the title and the order's header over the bill list, the totals
// per category and the amounts under it, the commands in two columns on the right.
void BillForm::layOutControls() {
    const bool big = layout1024_;
    setClientTwips(this, big ? 15360 : 12000, big ? 11520 : 9000);
    const auto title = [this](const char* name, const char* caption) {
        QLabel* l = namedControl<QLabel>(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        return l;
    };
    Label17 = title("Label17", "SALA");
    Label2 = title("Label2", "COMANDA");
    Label1 = title("Label1", "COPERTI");
    Label3 = title("Label3", "CAMERIERE");
    Label6 = title("Label6", "TURNO");
    Label5 = title("Label5", "DATA");
    Label4 = title("Label4", "ORA INIZIO");
    Label12 = title("Label12", "Totale Genere");
    Label9 = title("Label9", "Ticket");
    Label7 = title("Label7", "Extra");
    Label10 = title("Label10", "Totale");
    lblSconto = title("lblSconto", "Sconto");
    Label18 = title("Label18", "TOTALE PAGAMENTO");
    for (QLabel* l : {Label9, Label7, Label10, lblSconto, Label18}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The large screen keeps the list where the window's code has it, with two columns of keys; the
    // small one has room for one column.
    const int listWidth = big ? 10935 : 10240;
    QFont heading = lblConto->font();
    heading.setPointSize(big ? 16 : 13);
    heading.setBold(true);
    lblConto->setFont(heading);
    setTwipsGeometry(lblConto, 120, 40, listWidth, big ? 480 : 400);

    // Header: a title over each field.
    struct Field {
        QLabel* title;
        QWidget* field;
    };
    const Field fields[] = {{Label17, txtsala},   {Label11, lblTavolo}, {Label2, txtComanda}, {Label1, txtCoperti},
                            {Label3, txtCartella}, {Label6, txtTurno},   {Label5, txtData},    {Label4, txtOraInizio}};
    const int titleTop = big ? 560 : 460, fieldTop = big ? 820 : 700, fieldHeight = big ? 480 : 400;
    const int fieldWidth = (listWidth - 7 * 60) / 8;
    for (int k = 0; k < 8; ++k) {
        const int left = 120 + k * (fieldWidth + 60);
        setTwipsGeometry(fields[k].title, left, titleTop, fieldWidth, fieldTop - titleTop);
        setTwipsGeometry(fields[k].field, left, fieldTop, fieldWidth, fieldHeight);
    }
    lblTavolo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The bill list (where the window's code has it on the large screen) and the totals under it.
    const int listTop = big ? 1440 : 1200, listHeight = big ? 6045 : 4200;
    setTwipsGeometry(lstContoView, 120, listTop, listWidth, listHeight);
    const int under = listTop + listHeight + 120;
    for (const QString& name : layoutOnlyControls(!big))
        if (auto* other = findChild<QWidget*>(name)) other->hide();
    if (!big) {
        layOutSmallTotals(under, listWidth);
        return;
    }
    const int categoriesWidth = big ? 4800 : 3600;
    // The category totals where the window's code has them, their caption over them.
    constexpr int categoriesLeft = 960, categoriesTop = 8280;
    setTwipsGeometry(Label12, categoriesLeft, categoriesTop - 300, categoriesWidth - (categoriesLeft - 120), 300);
    setTwipsGeometry(LstGeneriView, categoriesLeft, categoriesTop, categoriesWidth - (categoriesLeft - 120), 11400 - categoriesTop);
    const int amounts = 120 + categoriesWidth + 120;
    const int labelWidth = big ? 2200 : 1700, boxWidth = 120 + listWidth - amounts - labelWidth - 60;
    const int rowHeight = big ? 480 : 400, rowStep = rowHeight + (big ? 80 : 50);
    const std::pair<QLabel*, QLineEdit*> rows[] = {{Label10, TxtTotale}, {lblSconto, txtImportoSconto}, {Label7, txtExtra}, {Label9, TxtTicket}};
    for (int r = 0; r < 4; ++r) {
        setTwipsGeometry(rows[r].first, amounts, under + r * rowStep, labelWidth, rowHeight);
        setTwipsGeometry(rows[r].second, amounts + labelWidth + 60, under + r * rowStep, boxWidth, rowHeight);
    }
    const int payTop = under + 4 * rowStep + 60;
    const int payHeight = (big ? 11400 : 8880) - payTop;
    setTwipsGeometry(Label18, amounts, payTop, labelWidth, payHeight);
    Label18->setWordWrap(true);
    setTwipsGeometry(txtTotaleVideo, amounts + labelWidth + 60, payTop, boxWidth, payHeight);
    QFont pay = txtTotaleVideo->font();
    pay.setPointSize(big ? 18 : 14);
    pay.setBold(true);
    txtTotaleVideo->setFont(pay);
    txtTotaleVideo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Commands: the painter gives each key its size (1400 x 600) at the place set here.
    const int right = 120 + listWidth + (big ? 240 : 120);
    const int step = big ? 760 : 660;
    QPushButton* const order[] = {CmdPreconto,  cmdRicevuta, cmdFattura,     ChiudiComanda,  CmdRipartizione, CmdRoom,
                                  cmdServizio,  cmdAggregaPiatti, CmdCassetto2, cmdLeggiCard, CmdUnioneConti, cmdScontrino};
    const int columns = big ? 2 : 1;
    for (int k = 0; k < 12; ++k)
        setTwipsGeometry(order[k], right + (k % columns) * 1520, listTop + (k / columns) * step, 1400, 600);
    // The keys never drawn on this window (chip card, merging, "Scontrino") stay out of the way.
    for (QPushButton* hidden : {cmdLeggiCard, CmdUnioneConti, cmdScontrino, CmdFattNoteCredito}) setTwipsGeometry(hidden, right, 0, 1400, 600);
    const int exitRow = big ? 7 : 10;
    setTwipsGeometry(CmdEsciConto, right + (columns - 1) * 1520, listTop + exitRow * step, 1400, 600);
    CmbStanze->hide();  // the room-charge frame's, shown with it
    txtTotaleVideo->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255,255,192); color: black; }"));
    setTwipsGeometry(ImgKeyVirtual, big ? 14280 : 10980, big ? 10980 : 8460, 480, 480);
    setTwipsGeometry(ImgHelp, big ? 14880 : 11580, big ? 11040 : 8520, 360, 360);
}

// 800x600: under the list the weight notice and the pre-bill options on the left, discount,
// extra and the amount to pay on the right; the commands in one column beside the list.
void BillForm::layOutSmallTotals(int under, int listWidth) {
    const int bottom = 8880;
    const int leftWidth = 4200;
    setTwipsGeometry(Label8, 120, under, leftWidth, 600);
    setTwipsGeometry(frPreconto, 120, under + 660, leftWidth, 1500);
    setTwipsGeometry(cmdStampaPreconto, 120, 420, 1900, 900);
    setTwipsGeometry(CmdCloseWin, 2180, 420, 1900, 900);
    const int amounts = 120 + leftWidth + 120;
    const int labelWidth = 1900, boxWidth = 120 + listWidth - amounts - labelWidth - 60;
    const int rowHeight = 480, rowStep = 540;
    const std::pair<QLabel*, QLineEdit*> rows[] = {{lblSconto, txtImportoSconto}, {Label7, txtExtra}};
    for (int r = 0; r < 2; ++r) {
        setTwipsGeometry(rows[r].first, amounts, under + r * rowStep, labelWidth, rowHeight);
        setTwipsGeometry(rows[r].second, amounts + labelWidth + 60, under + r * rowStep, boxWidth, rowHeight);
    }
    const int payTop = under + 2 * rowStep + 60;
    setTwipsGeometry(Label18, amounts, payTop, labelWidth, bottom - payTop);
    Label18->setWordWrap(true);
    setTwipsGeometry(txtTotaleVideo, amounts + labelWidth + 60, payTop, boxWidth, bottom - payTop);
    QFont pay = txtTotaleVideo->font();
    pay.setPointSize(14);
    pay.setBold(true);
    txtTotaleVideo->setFont(pay);
    txtTotaleVideo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotaleVideo->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255,255,192); color: black; }"));

    const int right = 120 + listWidth + 120;
    QPushButton* const order[] = {CmdPreconto,  cmdScontrino,     cmdRicevuta,    cmdFattura,   ChiudiComanda, CmdRipartizione,
                                  cmdServizio,  cmdAggregaPiatti, CmdUnioneConti, CmdCassetto2, cmdLeggiCard,  CmdEsciConto};
    const int step = 740;
    for (int k = 0; k < 12; ++k) setTwipsGeometry(order[k], right, 120 + k * step, 1400, 600);
    setTwipsGeometry(CmdFattNoteCredito, right, 0, 1400, 600);
    setTwipsGeometry(ImgKeyVirtual, 120, 8340, 480, 480);
    setTwipsGeometry(ImgHelp, 720, 8400, 360, 360);
}

const QStringList& BillForm::layoutOnlyControls(bool layout1024) {
    static const QStringList large = {"LstGeneri", "Label12", "TxtTotale", "Label10", "TxtTicket", "Label9", "CmdRoom",
                                      "TxtNumStanza", "CmbStanze"};
    static const QStringList small = {"frPreconto", "Label8"};
    return layout1024 ? large : small;
}

template <class F>
void BillForm::command(F f) {
    if (commandRunning_) return;
    commandRunning_ = true;
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{commandRunning_};
    f();
}

BillForm::~BillForm() {
    delete lstContoView;
    delete LstGeneriView;
}

QPushButton* BillForm::buttonAt(int i) const {
    QPushButton* const all[] = {cmdServizio,  cmdLeggiCard, CmdEsciConto, cmdAggregaPiatti, CmdUnioneConti,
                                cmdScontrino, cmdFattura,   cmdRicevuta,  CmdPreconto,      CmdCassetto2,
                                CmdRipartizione, ChiudiComanda, CmdRoom};
    return i >= 1 && i <= 13 ? all[i - 1] : nullptr;
}

void BillForm::paintButtons() {
    const QString preBill =
        LeggiIni(station().databaseRoot + QStringLiteral("\\StFisc.ini"), QStringLiteral("Schermo"), QStringLiteral("TastoPreconto"),
                 QStringLiteral("Vero"));
    // 800x600: twelve skins ("Chiudi Comanda" drawn as its neighbours are), "Scontrino" drawn on
    // activation; the large bill hides the chip card, the merging and "Scontrino".
    const int last = layout1024_ ? 13 : 12;
    for (int i = 1; i <= last; ++i) {
        if (!layout1024_ && i == 6) continue;
        int mode = 1;
        if (layout1024_ && (i == 2 || i == 5 || i == 6)) mode = 3;
        if (i == 9) mode = preBill == QLatin1String("Vero") ? 1 : 3;
        // A light station's document requests carry the bill's own order alone: orders gathered
        // there would be shown on the bill and never settled by the master.
        if (i == 5 && station().isLight) mode = 3;
        DisegnaTasto(buttonAt(i), i, QString::fromLatin1(kButtons[i - 1].colour), mode, this, 0);
    }
}

void BillForm::Form_Load() {
    const auto step = [this](const std::function<void()>& f) { guard(QStringLiteral("Form_Load"), f); };
    step([&] {
        LeggiFileSaldi(13, *this);
    });
    step([&] { paintButtons(); });
    step([&] { CaricaSfondoForm(*this); });
    step([&] {
        translateHeaders(lstConto_);
        translateHeaders(generi_);
    });
    step([&] {
        const auto colour = static_cast<WinColor>(interfaceSettings().ListTitleColor1);
        for (QLabel* l : {lblConto, lblSconto, Label9, Label7, Label18}) setForeColor(l, colour);
        if (layout1024_) return;
        // The small bill's amounts are captioned with the site's currency sign.
        const QString sign = siteCurrencySign();
        lblSconto->setText(Traduci(QStringLiteral("Sconto")) + QLatin1Char(' ') + sign);
        Label7->setText(Traduci(QStringLiteral("EXTRA")) + QStringLiteral(" (") + sign + QLatin1Char(')'));
        Label18->setText(Traduci(QStringLiteral("TOTALE PAGAMENTO")) + QStringLiteral(" (") + sign + QLatin1Char(')'));
        // The small bill on the windows' second ground, the pre-bill options' caption in the second title colour.
        const auto ground = static_cast<WinColor>(interfaceSettings().Sfondo2);
        setBackColor(this, ground);
        setBackColor(frPreconto, ground);
        setForeColor(frPreconto, static_cast<WinColor>(interfaceSettings().ListTitleColor2));
    });
    step([&] {
        const RestaurantSettings& rs = restaurantSettings();
        if (rs.gestioneTavoloSoci == QLatin1String("Falso")) {
            if (!layout1024_) lblConto->setText(Traduci(QStringLiteral("Conto")));
            return;
        }
        // The title's words in the station's language, the member's name or code as they are.
        QString code;
        if (OrderWindowRole* w = orderNeighbours().orderWindow()) code = w->text(QStringLiteral("TxtCodCliente"));
        if (rs.soloCodice == QLatin1String("Falso"))
            lblConto->setText(translatePiece(QStringLiteral("Conto del Sig.:")) + TrovaSocio(code).trimmed());
        else
            lblConto->setText(translatePiece(QStringLiteral("Conto del Cliente:")) + code);
    });
    step([&] {
        bs().ContoAggregato = false;
        // A bill closed elsewhere before this one opened (a room bill closed from the booking)
        // counts no card meal for this one when it unloads.
        bs().ContoChiuso = false;
        ServizioAttivo = restaurantSettings().servizioInUso;
        if (!layout1024_) cmdServizio->setEnabled(false);
        bs().ComandeConto.assign(1, OrdineConto{});
        for (QLineEdit* e : {txtComanda, txtCoperti, txtCartella, txtTurno, txtData, txtOraInizio, txtTotaleVideo}) e->setEnabled(false);
        txtComanda->setText(QString::number(orderTaking().NumeroComandaConto));
        bs().ComandeConto[0].numero = orderTaking().NumeroComandaConto;
    });
    step([&] { loadHeader(); });
    bs().ComandeConto.emplace_back();
    step([&] { CaricaListe(); });
    step([&] {
        QString section = listSection(layout1024_);
        LeggiLarghezzaCampiLista(lstConto_, kBillColumns, section, lstConto_);
        // The line's identifier and the dish code are for the code, not for the waiter.
        for (int k : {billcol::IdPiatto, billcol::CodPiatto}) lstConto_.column(k + 1).Width = 0;
        // The small screen shows the text, quantity, amounts and weight; the line's text gets the room.
        if (!layout1024_) {
            for (int k = billcol::Var1; k <= billcol::Genere; ++k) lstConto_.column(k + 1).Width = 0;
            ListColumn& text = lstConto_.column(billcol::Descrizione + 1);
            text.Width = std::max(text.Width, 4200);
        }
        lstConto_.changed();
    });
    // From the room list on, a failure ends the loading: the window opens as far as it got.
    if (!guard(QStringLiteral("Form_Load"), [&] { loadRooms(); })) return;
    step([&] { showKeyboardIcon(*this, interfaceSettings().TastieraVirtualeAttiva); });
}

void BillForm::loadHeader() {
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Sala, CodTavolo, CodCliente, codcollaboratore, OraInizio, Data, NumCoperti "
                                               "FROM TabellaTavoloCamerieri WHERE NumOrdine = ? ORDER BY rowid"),
                                {orderTaking().NumeroComandaConto});
    if (!q.next()) return;
    txtsala->setText(shownRoom(q.value(0).toString()));
    txtTavolo->setText(q.value(1).toString());
    bs().ComandeConto[0].tavolo = q.value(1).toString();
    lblTavolo->setText(restaurantSettings().selezioneMultiTavolo.toUpper() == QLatin1String("FALSO")
                           ? orderNeighbours().TrovaNomeTavolo(q.value(1).toString(), q.value(0).toString())
                           : q.value(1).toString());
    if (!q.value(2).isNull()) bs().ComandeConto[0].cliente = q.value(2).toString();
    txtCartella->setText(q.value(3).isNull() ? QString() : q.value(3).toString());
    const QDateTime start = platform::dateTimeValue(q.value(4));
    txtOraInizio->setText(start.isValid() ? start.time().toString(QStringLiteral("HH:mm:ss")) : q.value(4).toString());
    const QDateTime day = platform::dateTimeValue(q.value(5));
    txtData->setText(day.isValid() ? regionalShortDate(day.date()) : q.value(5).toString());
    txtCoperti->setText(q.value(6).toString());
    txtTurno->setText(CalcolaTurno(start.isValid() ? start.time().toString(QStringLiteral("HH:mm")) : txtOraInizio->text()));
}

void BillForm::loadRooms() {
    TxtNumStanza->clear();
    CmbStanze->clear();
    TxtNumStanza->addItem(QStringLiteral(" "));
    CmbStanze->addItem(QStringLiteral(" "));
    if (dbPrenotazioni.isOpen() && dbPrenotazioni.hasTable(QStringLiteral("Servizi"))) {
        const QDate today = platform::now().date();
        // A guest still in the room on the day of leaving is charged like any other: the rooms in
        // house stand in the list beside those a booking covers today.
        const std::vector<qint32> inHouse = services().roomsInHouse();
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT NumAppartamento, NomeServizio FROM Servizi ORDER BY NomeServizio"));
        while (q.next()) {
            bool numeric = false;
            const qint32 id = q.value(0).toString().trimmed().toInt(&numeric);
            const bool in = numeric && std::find(inHouse.begin(), inHouse.end(), id) != inHouse.end();
            if (!in && !services().ControlloPrenotato(q.value(0).toString(), today, today)) continue;
            TxtNumStanza->addItem(q.value(0).toString());
            CmbStanze->addItem(q.value(1).toString());
        }
    }
    TxtNumStanza->setEditText(QStringLiteral(" "));
}

void BillForm::Form_Activate() {
    const QString procedure = QStringLiteral("Form_Activate");
    for (QPushButton* b : {cmdRicevuta, cmdFattura, CmdUnioneConti, cmdAggregaPiatti}) b->setEnabled(true);
    if (station().roomStation()) {
        ChiudiComanda->setEnabled(false);
        if (restaurantSettings().selezioneMultiTavolo.toUpper() == QLatin1String("VERO")) {
            cmdFattura->setEnabled(false);
            cmdRicevuta->setEnabled(false);
        } else {
            cmdFattura->setEnabled(true);
            cmdRicevuta->setEnabled(true);
            CmdUnioneConti->setEnabled(false);
            cmdAggregaPiatti->setEnabled(false);
        }
    } else {
        for (QPushButton* b : {ChiudiComanda, cmdFattura, cmdRicevuta}) b->setEnabled(true);
        const bool takeAway = isTakeAwayRoom(txtsala->text());
        // The small bill's header captions are all in capitals.
        const QString customer = layout1024_ ? parolaChiave(QStringLiteral("Cliente")) : Traduci(QStringLiteral("CLIENTE"));
        Label11->setText(takeAway ? customer : Traduci(QStringLiteral("TAVOLO")));
        CmdUnioneConti->setEnabled(!takeAway);
    }
    if (restaurantSettings().gestioneTavoloSoci == QLatin1String("Vero") || station().isLight) CmdUnioneConti->setEnabled(false);
    if (!layout1024_) {
        const QString weight = apppeso->text();
        Label8->setVisible(weight == QLatin1String("SI") || weight == QLatin1String("OK") || weight.isEmpty());
        const bool till = fiscalDevice().RegCassaPresente;
        cmdScontrino->setEnabled(till);
        guard(procedure, [&] { DisegnaTasto(cmdScontrino, 6, QStringLiteral("Verde"), till ? 1 : 2, this, 0); });
        cmdServizio->setEnabled(true);
    }
    // The small bill waits 450 ms with events running: a touch queued meanwhile runs before the
    // activation ends.
    guard(procedure, [this] { Pausa(layout1024_ ? 50 : 450); });
    TotaleConto();
    if (!layout1024_) busyCheck();
}

// The table must still hold the order the bill shows: another station may have closed, moved or
// replaced it meanwhile. Not while one of the bill's own commands runs (its dialogs activate the
// window again, and a settled table has no order any more).
void BillForm::busyCheck() {
    if (commandRunning_ || !isLoaded() || isUnloaded() || bs().ComandeConto[0].numero == 0) return;
    bool held = true;
    guard(QStringLiteral("Form_Activate"), [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE NumOrdine = ? AND CodTavolo = ?"),
                                    {bs().ComandeConto[0].numero, txtTavolo->text()});
        held = q.next();
    });
    if (held) return;
    commandRunning_ = true;  // the notice activates the window again when it closes
    showFlashNotice(QStringLiteral("Sistema occupato. Riprovare!"));
    bs().DocumentoEmesso = true;
    Unload();
}

void BillForm::Form_Unload(int&) {
    const QString procedure = QStringLiteral("Form_Unload");
    BillSession& s = bs();
    s.CardScontoFisso = s.CardScontoEuro = s.CardScontoPercentuale = false;
    const QString customer = controlTag(lblConto);
    if (s.ClienteCardLetto && s.ContoChiuso && !customer.isEmpty()) {
        const platform::Currency amount = toPay_;
        // The customer's totals and the meal's detail row are one act: both or neither.
        guard(procedure, [&] {
            const QDateTime now = platform::now();
            platform::UnitOfWork unit(dbZorid);
            unit.exec(QStringLiteral("UPDATE InfoFidelity SET NumPastiTot = COALESCE(NumPastiTot, 0) + 1, "
                                     "TotEuroSpesi = COALESCE(TotEuroSpesi, 0) + ? WHERE CodCliente = ?"),
                      {QVariant::fromValue(amount), customer});
            unit.exec(QStringLiteral("INSERT INTO DettFidelity (CodiceCliente, DataRegistrazione, OraRegistrazione, Importo) "
                                     "VALUES (?, ?, ?, ?)"),
                      {customer, now.date().toString(QStringLiteral("dd/MM/yyyy")), now.time().toString(QStringLiteral("HH:mm")),
                       QVariant::fromValue(amount)});
            unit.commit();
        });
    }
    s.ClienteCardLetto = false;
    s.ContoChiuso = false;
    setControlTag(lblConto, QString());
    // The tables gathered on this bill are left to the plan again.
    for (const QString& table : lockedTables_) guard(procedure, [&] { AccessoAperturaTavolo(table, false); });
    lockedTables_.clear();
    dropGatheredOrders(s);
    // The card customer this bill put into [ClienteCard] must not reach the next document.
    if (cardKeysWritten_) guard(procedure, [] { clearCardCustomerKeys(); });
    cardKeysWritten_ = false;
}

void BillForm::setContoCaption(const QString& caption) { lblConto->setText(caption); }
QString BillForm::contoTag() const { return controlTag(lblConto); }
void BillForm::setContoTag(const QString& code) { setControlTag(lblConto, code); }

// A click on a button's picture acts only for a button that is shown and enabled.
void BillForm::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    if (!layout1024_ && index > 11) return;
    QPushButton* b = buttonAt(index + 1);
    if (b == nullptr || !buttonShown(b) || !b->isEnabled()) return;
    b->click();
}

bool BillForm::buttonShown(QPushButton* b) const {
    if (!b->isHidden()) return true;
    for (int i = 1; i <= 13; ++i)
        if (buttonAt(i) == b && hasSkinArrays()) {
            auto* self = const_cast<BillForm*>(this);
            QWidget* face = self->ImgSfondo().at(i - 1);
            return face != nullptr && !face->isHidden();
        }
    return false;
}

bool BillForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblTavolo && !layout1024_ && event->type() == QEvent::MouseButtonRelease) {
        txtTavolo_Click();
        return true;
    }
    if ((watched == ImgHelp || watched == ImgKeyVirtual) && event->type() == QEvent::MouseButtonRelease) {
        if (watched == ImgHelp) ImgHelp_Click();
        else ImgKeyVirtual_Click();
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != nullptr && (box == txtImportoSconto || box == txtExtra)) {
        if (event->type() == QEvent::KeyPress) {
            if (typeDecimalMark(box, static_cast<QKeyEvent*>(event))) return true;
        } else if (event->type() == QEvent::MouseButtonPress &&
                   // the large bill: either box while the station uses the keyboard; the small
                   // one: the discount box always, the extra box never
                   (layout1024_ ? interfaceSettings().TastieraVirtualeAttiva : box == txtImportoSconto)) {
            guard(QStringLiteral("MouseDown"), [&] { showNumberPad(*this, box); });
            CaricaListe();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Lists and totals.

void BillForm::CaricaListaConto(OrderWindowRole& window) {
    BillHeader h;
    ::CaricaListaConto(window, h, lstConto_, generi_);
    txtsala->setText(h.sala);
    txtTavolo->setText(h.tavolo);
    lblTavolo->setText(h.lblTavolo);
    txtComanda->setText(h.comanda);
    txtCoperti->setText(h.coperti);
    txtCartella->setText(h.cartella);
    txtTurno->setText(h.turno);
    txtData->setText(h.data);
    txtOraInizio->setText(h.oraInizio);
}

void BillForm::CaricaListe() {
    guard(QStringLiteral("CaricaListe"), [&] {
        if (layout1024_) {
            Caricamento(bs().ComandeConto[0].numero, bs().ContoAggregato, bs().VettorePortate);
        } else {
            // The bill list of the saved order, line by line; the aggregated view is made from it.
            const QString settings = station().programFolder + QStringLiteral("\\StFisc.ini");
            guard(QStringLiteral("Piatti_Cucina"), [&] {
                if (LeggiIni(settings, QStringLiteral("MenuFisso"), QStringLiteral("ComePortata"), QStringLiteral("?")) == QLatin1String("?"))
                    ScriviIni(settings, QStringLiteral("MenuFisso"), QStringLiteral("ComePortata"), QStringLiteral("Vero"));
            });
            Caricamento(bs().ComandeConto[0].numero, false, bs().VettorePortate);
            loadGatheredLines(gatheredOrders(), bs().VettorePortate);
            const bool byCourse = stationSettings().OrdineComanda.toUpper() == QLatin1String("FALSO");
            ValorizzaListView(lstConto_, bs().VettorePortate, byCourse);
            if (bs().ContoAggregato) ValorizzaListaAggregaComanda(lstConto_, detail_, bs().VettoreListaAggregata, true);
        }
        TotaleConto();
    });
}

void BillForm::TotaleConto() {
    guard(QStringLiteral("TotaleConto"), [&] {
        BillTotalsInput in;
        // The 800x600 bill charges no service. The summary of the dishes holds the service line
        // in its group of no type, where it counts as a line: no second one goes on top of it.
        const bool serviceInSummary =
            bs().ContoAggregato && std::any_of(detail_.items().begin(), detail_.items().end(), [](const ListItem& r) { return isServiceLine(r); });
        in.serviceOn = layout1024_ && ServizioAttivo == QLatin1String("Vero") && !serviceInSummary;
        in.servicePercent = restaurantSettings().percentualeServizio;
        in.discount = discount_.value_or(platform::Currency());
        in.extra = extra_.value_or(platform::Currency());
        const BillTotals t = ::TotaleConto(lstConto_, in);
        bs().ImportoConto = t.amount;
        TxtTotale->setText(t.totale);
        txtTotaleVideo->setText(t.totaleVideo);
        toPay_ = t.toPay;
        // Each order keeps its discount and extra; an emptied box forgets its entry.
        const QString file = station().programFolder + QStringLiteral("\\FileSconti.txt");
        // Each as the box shows it, for the order window to read once when it opens the bill again.
        const std::pair<QString, QLineEdit*> boxes[] = {{QStringLiteral("Sconto"), txtImportoSconto}, {QStringLiteral("Extra"), txtExtra}};
        for (const auto& [section, box] : boxes) {
            const bool held = (box == txtImportoSconto ? discount_ : extra_).has_value();
            if (held || (box->text().trimmed().isEmpty() && !LeggiIni(file, section, txtComanda->text(), QString()).isEmpty()))
                ScriviIni(file, section, txtComanda->text(), held ? box->text().trimmed() : QString());
        }
    });
}

void BillForm::cmdServizio_Click() {
    // 800x600: the switch back to what it was at the opening, and the bill read again.
    if (!layout1024_) {
        ServizioAttivo = restaurantSettings().servizioInUso;
        CaricaListe();
        return;
    }
    if (controlTag(cmdServizio) == QLatin1String("ON")) {
        setControlTag(cmdServizio, QStringLiteral("OFF"));
        ServizioAttivo = QStringLiteral("Falso");
    } else {
        setControlTag(cmdServizio, QStringLiteral("ON"));
        ServizioAttivo = QStringLiteral("Vero");
    }
    CaricaListe();
}

void BillForm::cmdAggregaPiatti_Click() {
    const QString procedure = QStringLiteral("cmdAggregaPiatti_Click");
    guard(procedure, [&] { frPreconto->hide(); });  // the pre-bill options were for the list as it was
    guard(procedure, [&] {
        if (!bs().ContoAggregato) {
            bs().ContoAggregato = true;
            cmdAggregaPiatti->setText(Traduci(QStringLiteral("Lista piatti")));
            ValorizzaListaAggregaComanda(lstConto_, detail_, bs().VettoreListaAggregata, !layout1024_);
        } else {
            bs().ContoAggregato = false;
            cmdAggregaPiatti->setText(Traduci(QStringLiteral("Aggrega")));
            restoreFullList(lstConto_, detail_);
        }
    });
    guard(procedure, [&] { DisegnaTasto(cmdAggregaPiatti, 4, QStringLiteral("Blu"), 1, this, 0); });
    TotaleConto();
}

bool BillForm::ControlloPrezzoZero() {
    bool answer = false;
    for (int i = 1; i <= lstConto_.count(); ++i) {
        ListItem& row = lstConto_.item(i);
        // The unit price the line holds; a line holding none shows 0.
        const std::optional<platform::Currency> price = saleLineOf(row).unitPrice;
        if (!price) row.setSubItems(billcol::PrezzoMenu, QStringLiteral("0"));
        if (price.value_or(platform::Currency()) == platform::Currency()) {
            lstConto_.changed();
            try {
                return NewMsgBox(QStringLiteral("ATTENZIONE! Ci sono delle portate senza prezzo. Proseguire comunque?"), 292,
                                 QStringLiteral("Controllo prezzo portata")) != QLatin1String("7");
            } catch (...) {
                TracciaErrore(currentError(), name(), QStringLiteral("ControlloPrezzoZero"));
                return false;
            }
        }
        answer = true;
    }
    lstConto_.changed();
    return answer;
}

void BillForm::lstConto_DblClick() {
    const int selected = lstConto_.selectedIndex();
    const QString procedure = QStringLiteral("lstConto_DblClick");
    // The small bill logs a double click that finds no line, no number for a "TAPAS VARIO" or no
    // order row behind a price, and changes nothing; the large one ends these quietly.
    if (selected == 0) {
        if (!layout1024_) TracciaErrore(AppError(91, QStringLiteral("No bill line selected")), name(), procedure);
        return;
    }
    const qint32 own = bs().ComandeConto[0].numero;
    bool changed = false;
    guard(procedure, [&] {
        ListItem& row = lstConto_.item(selected);
        // A line of a gathered order is changed in that order.
        const qint32 order = lineOrder(row, own);
        const LineKind kind = lineKind(row);
        if (kind == LineKind::Weighed) {
            apppeso->clear();
            const std::optional<QString> weight = orderWindowServices().FrmPeso(row.Text);
            if (!weight) return;
            const QString grams = *weight;
            apppeso->setText(grams);
            changed = applyLineWeight(row, grams, order);
            return;
        }
        if (kind == LineKind::Ordinary && services().UsoCodiceCameriere()) {
            const QString who = services().CameriereCorrente();
            if (who != QLatin1String("Admin") && !who.isEmpty()) return;
        }
        auto& pad = form<frmInserimentoDati>();
        // The small bill runs the line's text on from the prompt; the large one puts a blank between.
        const QString unitPrompt = layout1024_ ? QStringLiteral("Prezzo Unitario per: ") : QStringLiteral("Prezzo Unitario per:");
        pad.lblDatoPerCosa->setText(kind == LineKind::Tapas ? QStringLiteral("Prezzo complessivo per il TAPAS VARIO")
                                                            : unitPrompt + row.Text);
        pad.cbCentro->hide();
        pad.txtDato->clear();
        pad.Tag = QStringLiteral("NUM");
        pad.Show(vbModal);
        const QString typed = pad.txtDato->text();
        pad.Unload();
        const bool tapas = kind == LineKind::Tapas;
        if (!layout1024_) {
            const QString id = row.SubItems(billcol::IdPiatto);
            if (tapas && !isNumber(typed)) throw AppError(13, QStringLiteral("Type mismatch: ") + typed);
            if ((tapas || isNumber(typed)) &&
                (id.isEmpty() || !dbZorid.query(QStringLiteral("SELECT 1 FROM TabellaOrdiniCucina WHERE NumOrdine = ? AND "
                                                                "IdentificativoPiatto = ?"),
                                                 {order, id})
                                      .next()))
                throw AppError(3021, QStringLiteral("No current record: order line ") + id);
        }
        changed = applyLinePrice(row, typed, order, tapas);
    });
    lstConto_.changed();
    if (!changed) return;
    if (!layout1024_) return CaricaListe();
    Caricamento(own, bs().ContoAggregato, bs().VettorePortate);
    TotaleConto();
}

void BillForm::saveColumnWidths() {
    guard(QStringLiteral("ScriviLarghezzaCampiLista"), [&] {
        QString section = listSection(layout1024_);
        ScriviLarghezzaCampiLista(lstConto_, kBillColumns, section);
    });
}

// ---------------------------------------------------------------------------------------------
// Commands.

void BillForm::CmdEsciConto_Click() {
    saveColumnWidths();
    Unload();
}

// The order window that opened the bill is left alone: its "Conto" is still running under the
// bill and goes back to the plan itself once the bill has closed (ContoConcluso). Unloaded here,
// it would be destroyed inside the bill's loop while that routine still uses it.
void BillForm::closeOrderWindows() {
    for (const QString& name : {QStringLiteral("frmPortateComanda"), QStringLiteral("FrmPortateComanda800x600")})
        if (Form* w = formregistry::find(name); w && w != opener_) w->Unload();
}

bool BillForm::requestOnLightStation(const QString& operation, const QString& notice) {
    if (!ApriDbTablet()) {
        showFlashNotice(QStringLiteral("Nessuna Modifica effettuata"));
        return false;
    }
    const bool sent = request(operation, notice);
    if (sent) {
        Unload();
        closeOrderWindows();
    }
    ChiudiDbTablet();
    bs().DocumentoEmesso = sent;
    return sent;
}

// A request is told as sent only when its row is there for the master (a repeated one finds
// the row of the first).
bool BillForm::request(const QString& operation, const QString& notice) {
    const qint32 order = static_cast<qint32>(leadingNumber(txtComanda->text()));
    bool stored = false;
    guard(QStringLiteral("RegistraRichiestaConto"), [&] {
        RegistraRichiestaConto(operation, txtsala->text(), static_cast<qint32>(leadingNumber(txtTavolo->text())), order,
                               txtCartella->text(), txtCoperti->text());
        stored = dbZorid.query(QStringLiteral("SELECT 1 FROM Messaggi WHERE Comanda = ? AND Operazione = ?"), {order, operation}).next();
    });
    if (!stored) {
        NewMsgBox(QStringLiteral("Richiesta non inoltrata: riprovare."), 0);
        return false;
    }
    showFlashNotice(notice);
    return true;
}

// A request in place of the document on a room station: the bill closes once it is sent.
bool BillForm::requestAndClose(const QString& operation, const QString& notice) {
    if (!request(operation, notice)) return false;
    bs().DocumentoEmesso = true;
    Unload();
    return true;
}

// 800x600: the weights of dishes sold by weight, while the weight notice is shown. False ends
// the command: a weight not given, or weights just given (the bill is read again to show them
// when reloadOnNew).
bool BillForm::weightsReady(bool reloadOnNew) {
    if (layout1024_ || !Label8->isVisibleTo(this)) return true;
    QString answer = ControlloPeso(txtComanda->text());
    for (const OrdineConto& g : gatheredOrders()) {
        if (answer == QLatin1String("NOK")) break;
        const QString more = ControlloPeso(QString::number(g.numero), false);
        if (more != QLatin1String("OK")) answer = more;
    }
    if (answer == QLatin1String("NOK")) return false;
    if (!reloadOnNew) return true;
    if (answer == QLatin1String("AGG")) {
        CaricaListe();
        return false;
    }
    return !txtTavolo->text().isEmpty() && !txtsala->text().isEmpty();
}

void BillForm::CmdPreconto_Click() {
    const QString procedure = QStringLiteral("cmdStampaPreconto_Click");
    saveColumnWidths();
    // The large bill starts the site's receipt setting of the room stations; the small one does not.
    if (layout1024_) guard(procedure, [] {
        const QString root = station().databaseRoot + QStringLiteral("\\StFisc.ini");
        if (LeggiIni(root, QStringLiteral("SlaveSala"), QStringLiteral("StampaConti"), QStringLiteral("?")) == QLatin1String("?"))
            ScriviIni(root, QStringLiteral("SlaveSala"), QStringLiteral("StampaConti"), QStringLiteral("Vero"));
    });
    if (station().isLight) {
        requestOnLightStation(QStringLiteral("Preconto"), QStringLiteral("RICHIESTA STAMPA PRECONTO INOLTRATA!!!"));
        return;
    }
    if (!layout1024_) {
        if (station().roomStation() && restaurantSettings().selezioneMultiTavolo.toUpper() == QLatin1String("FALSO")) {
            if (!request(QStringLiteral("Preconto"), QStringLiteral("RICHIESTA STAMPA PRECONTO INOLTRATA!!!"))) return;
            bs().DocumentoEmesso = true;
            Unload();
            closeOrderWindows();
            return;
        }
        if (!weightsReady(true) || !ControlloTapas() || !ControlloPrezzoZero()) return;
        frPreconto->setVisible(frPreconto->isHidden());
        return;
    }
    if (!ControlloPrezzoZero()) return;
    if (NewMsgBox(QStringLiteral("Vuoi procedere con la stampa del preconto?"), 4, QStringLiteral("Stampa Preconto")) ==
        QLatin1String("7"))
        return;
    printPreBill();
}

void BillForm::cmdStampaPreconto_Click() {
    cmdStampaPreconto->setEnabled(false);
    printPreBill();
    cmdStampaPreconto->setEnabled(true);
}

void BillForm::CmdCloseWin_Click() { frPreconto->hide(); }

// The pre-bill of the table; once printed, the table is marked pre-billed on the plan, the
// order's pre-bill requests are done with and the bill closes. A pre-bill that did not reach the
// printer marks nothing and keeps the bill open.
void BillForm::printPreBill() {
    const QString procedure = QStringLiteral("cmdStampaPreconto_Click");
    if (txtTavolo->text().isEmpty() && txtsala->text().isEmpty()) return;
    const platform::Currency discount = discount_.value_or(platform::Currency());
    bool printed = false;
    guard(procedure, [&] {
        PreparaVettorePerStampa(lstConto_, 0, QString(), platform::Currency());
        const auto print = [&] {
            QString table = txtTavolo->text();
            return StampaPreconto(1000, table, static_cast<qint32>(leadingNumber(txtCoperti->text())), txtsala->text(),
                                  txtCartella->text(), discount, 0);
        };
        printed = print();
        if (!layout1024_) return;  // the double pre-bill is the large bill's
        const QString twice = LeggiIni(station().programFolder + QStringLiteral("\\StFisc.ini"), QStringLiteral("ST"),
                                       QStringLiteral("RichiestaStampaDoppioPRECONTO"), QStringLiteral("Falso"));
        if (printed && twice.toUpper() == QLatin1String("VERO")) print();
    });
    if (!printed) return;
    guard(procedure, [&] {
        OrderWindowServices& plan = orderWindowServices();
        plan.setColourOpened(QString::number(stationSettings().ColorePreconto));
        const int entry = plan.CercapuntDati(static_cast<qint16>(leadingNumber(txtTavolo->text())));
        if (entry > 0) plan.setTable(entry, 6, stationSettings().ColorePreconto);
        // The gathered tables are on the same pre-bill.
        for (const OrdineConto& g : gatheredOrders()) {
            const int other = plan.CercapuntDati(static_cast<qint16>(leadingNumber(g.tavolo)));
            if (other > 0) plan.setTable(other, 6, stationSettings().ColorePreconto);
        }
    });
    if (billAnswersRequest()) {
        guard(procedure, [&] {
            dbZorid.exec(QStringLiteral("DELETE FROM Messaggi WHERE Comanda = ? AND Operazione = 'Preconto'"),
                         {static_cast<qint32>(leadingNumber(txtComanda->text()))});
            services().refreshPendingRequests();
        });
    }
    Unload();
    bs().DocumentoEmesso = true;
}

void BillForm::lineCountCheck() {
    guard(QStringLiteral("ControlloNumeroPortate"), [&] {
        if (fiscalDevice().UsoModuloFiscale.toUpper() != QLatin1String("VERO")) return;
        QString limit = LeggiIni(station().programFolder + QStringLiteral("\\StFisc.ini"), QStringLiteral("ST"),
                                 QStringLiteral("MaxPortateNonAggregate"), QStringLiteral("?"));
        if (limit == QLatin1String("?")) limit = QStringLiteral("6");
        if (leadingNumber(limit) >= lstConto_.count()) return;
        if (NewMsgBox(QStringLiteral("Si deve eseguire una ripartizione del conto?"), 292, station().programTitle) == QLatin1String("7"))
            cmdAggregaPiatti_Click();
    });
}

// 800x600: a room station that works with requests asks the master for the receipt
// ([SlaveSala] ContoConRichiesta, read on every station and written "Vero" when missing) while
// its multi-table switch is off.
bool BillForm::receiptByRequest() {
    QString byRequest = QStringLiteral("Vero");
    guard(QStringLiteral("cmdRicevuta_Click"), [&] {
        const QString file = station().programFolder + QStringLiteral("\\StFisc.ini");
        byRequest = LeggiIni(file, QStringLiteral("SlaveSala"), QStringLiteral("ContoConRichiesta"), QStringLiteral("?"));
        if (byRequest == QLatin1String("?")) {
            byRequest = QStringLiteral("Vero");
            ScriviIni(file, QStringLiteral("SlaveSala"), QStringLiteral("ContoConRichiesta"), byRequest);
        }
    });
    if (!station().roomStation() || restaurantSettings().selezioneMultiTavolo.toUpper() != QLatin1String("FALSO")) return false;
    return byRequest.toUpper() == QLatin1String("VERO");
}

// 800x600: dishes still to be served are asked about once; yes drops the order's first notice.
bool BillForm::unservedDishesAccepted() {
    for (int i = 1; i <= lstConto_.count(); ++i) {
        if (heldQuantityOf(lstConto_.item(i)) != 0.0) continue;
        if (NewMsgBox(QStringLiteral("Ci sono delle portate ancora da servire - Procedere con la Ricevuta ?"), 4,
                      QStringLiteral("Gestione del Conto")) != QLatin1String("6"))
            return false;
        guard(QStringLiteral("cmdRicevuta_Click"), [&] {
            dbZorid.exec(QStringLiteral("DELETE FROM AvvisoComanda WHERE rowid = (SELECT rowid FROM AvvisoComanda WHERE CodTavolo = ? "
                                        "AND Sala = ? AND numordine = ? ORDER BY rowid LIMIT 1)"),
                         {txtTavolo->text(), txtsala->text(), platform::wholeNumberKey(txtComanda->text())});
        });
        return true;
    }
    return true;
}

void BillForm::cmdRicevuta_Click() {
    const QString procedure = QStringLiteral("cmdRicevuta_Click");
    if (!layout1024_) frPreconto->hide();
    saveColumnWidths();
    if (station().isLight) {
        requestOnLightStation(QStringLiteral("Ricevuta"), QStringLiteral("RICHIESTA STAMPA RICEVUTA INOLTRATA!!!"));
        return;
    }
    if (!layout1024_) {
        if (receiptByRequest()) {
            requestAndClose(QStringLiteral("Ricevuta"), QStringLiteral("RICHIESTA STAMPA RICEVUTA INOLTRATA!"));
            return;
        }
    } else if (station().roomStation() &&
               LeggiIni(station().databaseRoot + QStringLiteral("\\StFisc.ini"), QStringLiteral("SlaveSala"), QStringLiteral("StampaConti"),
                        QStringLiteral("Falso"))
                       .toUpper() == QLatin1String("FALSO")) {
        requestAndClose(QStringLiteral("Ricevuta"), QStringLiteral("RICHIESTA STAMPA RICEVUTA INOLTRATA!!!"));
        return;
    }
    if (!layout1024_ && !ControlloTapas()) return;
    if (!ControlloPrezzoZero()) return;
    lineCountCheck();
    if (!weightsReady(true)) return;
    if (!layout1024_ && !unservedDishesAccepted()) return;
    if (!fiscalDevice().fiscalPrinter() && !pendingReceiptSettled(static_cast<qint64>(leadingNumber(txtComanda->text())))) return;
    if (!gatheredOrdersHeld()) return;
    bs().NumComandaDocumento = static_cast<qint32>(leadingNumber(txtComanda->text()));
    bs().StampaFiscaleFallita = false;
    guard(procedure, [] { services().showDocumentWindow(1); });
    if (!bs().DocumentoEmesso) return;
    if (bs().StampaFiscaleFallita) {
        // The table stays as it was: its order is not settled.
        bs().DocumentoEmesso = false;
        NewMsgBox(QStringLiteral("Scontrino fiscale non emesso: il tavolo resta aperto."), 0);
        return;
    }
    freeTable(procedure);
    if (layout1024_) {
        showFlashNotice(QStringLiteral("Concluso stampa ricevuta"));
    } else {
        // The small bill frees the table on the order terminals itself, with no notice.
        closeOnTerminals(procedure, txtTavolo->text());
    }
    paintTableFreeAndClose(procedure);
}

void BillForm::cmdFattura_Click() {
    const QString procedure = QStringLiteral("cmdFattura_Click");
    if (!layout1024_) frPreconto->hide();
    saveColumnWidths();
    if (station().isLight) {
        requestOnLightStation(QStringLiteral("Fattura"), QStringLiteral("RICHIESTA STAMPA FATTURA INOLTRATA!!!"));
        return;
    }
    if (leadingNumber(txtComanda->text()) == 0 && txtTotaleVideo->text().isEmpty()) {
        NewMsgBox(QString::fromUtf8("Attenzione!La fattura ha un importo di €.0"), 0);
        return;
    }
    const bool requestOnly = layout1024_ ? !station().isMaster : station().roomStation();
    if (requestOnly && restaurantSettings().selezioneMultiTavolo.toUpper() == QLatin1String("FALSO")) {
        requestAndClose(QStringLiteral("Fattura"), QStringLiteral("RICHIESTA STAMPA FATTURA INOLTRATA!!!"));
        return;
    }
    if (!layout1024_ && !ControlloTapas()) return;
    if (!ControlloPrezzoZero()) return;
    lineCountCheck();
    if (!weightsReady(false)) return;
    if (!pendingReceiptSettled(static_cast<qint64>(leadingNumber(txtComanda->text())))) return;
    if (!gatheredOrdersHeld()) return;
    // The invoice window takes this bill's order, not the one of an earlier document.
    bs().NumComandaDocumento = static_cast<qint32>(leadingNumber(txtComanda->text()));
    setEnabled(false);
    guard(procedure, [] { services().showDocumentWindow(2); });
    if (!bs().DocumentoEmesso) {
        setEnabled(true);
        return;
    }
    freeTable(procedure);
    // The small bill frees the table on the order terminals itself, as after a receipt: the
    // invoice window tells them only when it issued the invoice with the table closed.
    if (!layout1024_) closeOnTerminals(procedure, txtTavolo->text());
    paintTableFreeAndClose(procedure);
}

void BillForm::freeTable(const QString& procedure) {
    QString room = txtsala->text(), table = txtTavolo->text(), order = txtComanda->text();
    guard(procedure, [&] { LiberaITavoli(room, table, order); });
    // The tables whose orders were gathered on the bill are freed with it.
    for (const OrdineConto& g : gatheredOrders()) {
        QString otherRoom = txtsala->text(), otherTable = g.tavolo, otherOrder = QString::number(g.numero);
        guard(procedure, [&] { LiberaITavoli(otherRoom, otherTable, otherOrder); });
        closeOnTerminals(procedure, g.tavolo);
    }
}

void BillForm::closeOnTerminals(const QString& procedure, const QString& table) {
    guard(procedure, [&] {
        DocumentServices& d = documentServices();
        if (d.usesOrderTerminals && d.usesOrderTerminals() && d.closeOnTerminals) d.closeOnTerminals(table);
    });
}

std::vector<std::pair<qint64, QString>> BillForm::gatheredForClose() const {
    std::vector<std::pair<qint64, QString>> out;
    for (const OrdineConto& g : gatheredOrders()) out.emplace_back(g.numero, g.tavolo);
    return out;
}

bool BillForm::gatheredOrdersHeld() {
    std::vector<qint32> gone;
    for (const OrdineConto& g : gatheredOrders()) {
        bool held = true;
        guard(QStringLiteral("CmdUnioneConti_Click"), [&] {
            held = dbZorid.query(QStringLiteral("SELECT 1 FROM TabellaTavoloCamerieri WHERE NumOrdine = ?"), {g.numero}).next();
        });
        if (held) continue;
        gone.push_back(g.numero);
        const auto locked = std::find(lockedTables_.begin(), lockedTables_.end(), g.tavolo);
        if (locked != lockedTables_.end()) {
            guard(QStringLiteral("CmdUnioneConti_Click"), [&] { AccessoAperturaTavolo(g.tavolo, false); });
            lockedTables_.erase(locked);
        }
    }
    if (gone.empty()) return true;
    std::vector<OrdineConto>& orders = bs().ComandeConto;
    orders.erase(std::remove_if(orders.begin() + 1, orders.end(),
                                [&](const OrdineConto& o) { return std::find(gone.begin(), gone.end(), o.numero) != gone.end(); }),
                 orders.end());
    CaricaListe();
    showBillCovers();
    paintSplitKey();
    showFlashNotice(QStringLiteral("Sistema occupato. Riprovare!"));
    return false;
}

// The covers of the bill: its own order's and those of the orders gathered on it, as the tables
// were seated (a document and the takings count them once, with the bill).
void BillForm::showBillCovers() {
    guard(QStringLiteral("CmdUnioneConti_Click"), [&] {
        qint64 covers = 0;
        std::vector<qint32> orders{bs().ComandeConto[0].numero};
        for (const OrdineConto& g : gatheredOrders()) orders.push_back(g.numero);
        for (qint32 order : orders) {
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NumCoperti FROM TabellaTavoloCamerieri WHERE NumOrdine = ? ORDER BY rowid"), {order});
            if (!q.next()) return;  // a header gone: the covers shown stay
            covers += q.value(0).toLongLong();
        }
        txtCoperti->setText(QString::number(covers));
    });
}

void BillForm::paintSplitKey() {
    const bool alone = gatheredOrders().empty();
    CmdRipartizione->setEnabled(alone);
    guard(QStringLiteral("CmdUnioneConti_Click"), [&] { DisegnaTasto(CmdRipartizione, 11, QStringLiteral("Verde"), alone ? 1 : 2, this, 0); });
}

// "Unione Conti": another table of the room with an order in progress is chosen, and its order is
// gathered on this bill. The merge itself writes nothing: the bill lists and totals the gathered
// lines with its own, and whatever settles the bill settles them and frees their tables.
void BillForm::CmdUnioneConti_Click() {
    const QString procedure = QStringLiteral("CmdUnioneConti_Click");
    if (station().isLight) return;
    if (layout1024_) return;
    frPreconto->hide();
    const QString room = txtsala->text();
    try {
        struct Choice {
            QString text, code;
        };
        std::vector<Choice> choices;
        {
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodTavolo FROM TabellaTavoloCamerieri WHERE sala = ? ORDER BY rowid"), {room});
            while (q.next()) {
                const QString code = q.value(0).toString();
                if (code.contains(QLatin1Char('-'))) choices.push_back({code, code});
                else choices.push_back({orderNeighbours().TrovaNomeTavolo(code, room), QString::number(code.toInt())});
            }
        }
        if (choices.empty()) {
            showFlashNotice(QStringLiteral("NESSUN ALTRO TAVOLO CON ORDINE IN CORSO"));
            return;
        }
        auto& pad = form<frmInserimentoDati>();
        pad.txtDato->hide();
        pad.cbCentro->clear();
        QFont big = pad.cbCentro->font();
        big.setPointSizeF(20);
        pad.cbCentro->setFont(big);
        for (const Choice& c : choices) pad.cbCentro->addItem(c.text);
        pad.cbCentro->setCurrentIndex(-1);
        pad.cbCentro->show();
        pad.lblDatoPerCosa->setText(QStringLiteral("Seleziona il Tavolo da aggiungere al Conto"));
        setControlTag(pad.cbCentro, QString());
        pad.Show(vbModal);
        const QString chosen = pad.cbCentro->currentText();
        const bool cancelled = controlTag(pad.cbCentro) == QLatin1String("Annulla");
        pad.Unload();
        if (cancelled || chosen.isEmpty()) return;
        QString code = chosen;
        for (const Choice& c : choices)
            if (c.text == chosen) {
                code = c.code;
                break;
            }
        struct Open {
            qint32 order;
            QString customer;
        };
        std::vector<Open> open;
        {
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NumOrdine, CodCliente FROM TabellaTavoloCamerieri WHERE CodTavolo = ? "
                                                       "AND sala = ? ORDER BY rowid"),
                                        {code, room});
            while (q.next()) open.push_back({q.value(0).toInt(), q.value(1).isNull() ? QString() : q.value(1).toString()});
        }
        if (open.empty()) {
            NewMsgBox(QStringLiteral("Nessun Ordine in corso per il tavolo oppure fa parte di una selezione multipla - Impossibile continuare"),
                      64, QStringLiteral("Controllo Inserimento"));
            return;
        }
        // While the bill holds the table, another station opening it is warned as for any open table.
        if (code != txtTavolo->text() && stationSettings().CheckPostazioneRete &&
            std::find(lockedTables_.begin(), lockedTables_.end(), code) == lockedTables_.end()) {
            if (takeTableLock(code)) lockedTables_.push_back(code);
            else if (!AccessoAperturaTavolo(code, true)) return;
        }
        if (restaurantSettings().gestioneTavoloSoci != QLatin1String("Vero")) {
            appendBillOrder(bs(), {open.front().order, code, QString()});
        } else {
            for (const Open& o : open) appendBillOrder(bs(), {o.order, code, o.customer});
            QString customer;
            if (OrderWindowRole* w = orderNeighbours().orderWindow()) customer = w->text(QStringLiteral("TxtCodCliente"));
            const QString table = txtTavolo->text();
            const std::vector<OrdineConto>& orders = bs().ComandeConto;
            if (std::none_of(orders.begin(), orders.end(), [&](const OrdineConto& o) { return o.tavolo == table && o.cliente == customer; }))
                appendBillOrder(bs(), {static_cast<qint32>(leadingNumber(txtComanda->text())), table, customer});
        }
        lstConto_.clear();
        CaricaListe();
        showBillCovers();
        paintSplitKey();
    } catch (...) {
        TracciaErrore(currentError(), name(), procedure);
    }
}

void BillForm::paintTableFreeAndClose(const QString& procedure) {
    guard(procedure, [] { orderWindowServices().setColourOpened(QString::number(stationSettings().ColoreLibero)); });
    Unload();
}

void BillForm::ChiudiComanda_Click() {
    const QString procedure = QStringLiteral("ChiudiComanda_Click");
    if (NewMsgBox(closeOrderQuestion(txtsala->text()), 292, station().programTitle) == QLatin1String("7")) return;
    if (!pendingReceiptSettled(static_cast<qint64>(leadingNumber(txtComanda->text())))) return;
    if (!gatheredOrdersHeld()) return;
    ChiudiComanda->setEnabled(false);
    txtTotDef->setText(txtTotaleVideo->text());
    BillCloseData d;
    d.room = txtsala->text();
    d.table = txtTavolo->text();
    d.covers = txtCoperti->text();
    d.waiter = txtCartella->text();
    d.order = txtComanda->text();
    d.totalShown = txtTotaleVideo->text();
    // The discount as the takings line keeps it: the figure the bill took off, in the station's
    // form; a box holding no amount as it shows it.
    d.discount = discount_ ? amountDisplay(*discount_) : txtImportoSconto->text();
    if (discount_) d.discountFigure = discount_->rounded(2);
    d.startTime = txtOraInizio->text();
    d.lines = lstConto_;
    d.detail = detail_;
    d.aggregated = bs().ContoAggregato;
    d.gathered = gatheredForClose();
    d = withBillFigures(std::move(d), toPay_);
    if (closeOrder(d, platform::now()) == BillCloseOutcome::Closed) {
        // The order terminals free the table too, and the tables gathered on the bill.
        closeOnTerminals(procedure, d.table);
        for (const auto& g : d.gathered) closeOnTerminals(procedure, g.second);
        bs().ContoChiuso = true;
        orderTaking().EsitoComanda = QStringLiteral("Elimina");
        guard(procedure, [] { orderWindowServices().setColourOpened(QString::number(stationSettings().ColoreLibero)); });
        bs().DocumentoEmesso = true;
    } else {
        NewMsgBox(QStringLiteral("Operazione non conclusa. Controllare il supporto di registrazione!"), 0);
        bs().DocumentoEmesso = false;
    }
    ChiudiComanda->setEnabled(true);
    Unload();
}

void BillForm::CmdCassetto2_Click() {
    guard(QStringLiteral("CmdCassetto2_Click"), [] { services().ApriCassetto(); });
}

void BillForm::ImgHelp_Click() { ApriManualeForm(this, 0); }

void BillForm::ImgKeyVirtual_Click() {
    try {
        ::ImgKeyVirtual_Click(*this);
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("ImgKeyVirtual_Click"));
    }
}

// ---------------------------------------------------------------------------------------------
// Order history of a receipt.

void BillForm::StoricoComandaScontrino() {
    ::StoricoComandaScontrino(name(), txtComanda->text(), lstConto_, bs().ContoAggregato, services().NumeroScontrino(),
                              bs().VettoreStoricoComanda);
}

void BillForm::VisualizzaVettoreXStoricoComanda() {
    fillHistoryVector(name(), QStringLiteral("VisualizzaVettoreXStoricoComanda"), lstConto_, bs().VettoreStoricoComanda);
}

void BillForm::ValorizzaVettoreXStoricoComanda() {
    fillHistoryVector(name(), QStringLiteral("ValorizVetXStoricoComanda"), lstConto_, bs().VettoreStoricoComanda);
}

void BillForm::CmdRipartizione_Click() {
    // A light station prints nothing itself: the master splits the bill.
    if (station().isLight) {
        requestOnLightStation(QStringLiteral("Ripartizione"), QStringLiteral("RICHIESTA STAMPA RICEVUTA INOLTRATA!!!"));
        return;
    }
    guard(QStringLiteral("CmdRipartizione_Click"), [] { services().showSplit(); });
    if (bs().DocumentoEmesso) Unload();
}

void BillForm::CmdRoom_Click() {
    guard(QStringLiteral("CmdRoom_Click"), [] { services().showRoomCharge(); });
}

// ---------------------------------------------------------------------------------------------
// 800x600: fiscal receipt, weight check, "TAPAS VARIO" price, table box.

void BillForm::cmdScontrino_Click() {
    const QString procedure = QStringLiteral("cmdScontrino_click");
    if (layout1024_) return;
    frPreconto->hide();
    const platform::Currency total = receiptCheckTotal(lstConto_);
    // The site's receipt limit (150 on an Italian site), read as the till reads it; none set asks nothing.
    const QString limit = cashDeskSettings().LimiteScontrino.trimmed();
    const auto ceiling = receiptLimit();
    if (ceiling && total > *ceiling &&
        NewMsgBox(Traduci(QStringLiteral("Scontrino superiore a %1 %2. totale: %3  Continuare?"))
                      .arg(limit, siteCurrency(), amountRegionalText(total)),
                  4) != QLatin1String("6"))
        return;
    const qint64 order = static_cast<qint64>(leadingNumber(txtComanda->text()));
    // A receipt of this bill printed before and left out of the books (the close failed after the
    // print, or the station stopped): when it came out, this close records it without printing it
    // again; otherwise it is printed now.
    bool alreadyPrinted = false;
    if (receiptPending(order)) {
        if (NewMsgBox(pendingReceiptQuestion(), 4, QStringLiteral("Scontrino fiscale")) == QLatin1String("6")) alreadyPrinted = true;
        else clearReceiptPending(order);
    }
    if (!gatheredOrdersHeld()) return;
    if (bs().ContoAggregato) cmdAggregaPiatti_Click();
    const QString settings = station().programFolder + QStringLiteral("\\StFisc.ini");
    qint32 number = 1;
    guard(procedure, [&] {
        number = static_cast<qint32>(leadingNumber(LeggiIni(settings, QStringLiteral("Scontrino"), QStringLiteral("Numero"), QStringLiteral("0")))) + 1;
    });
    // The form touched in the payment window closes the sale (none: the till's own).
    qint16 form = 0;
    guard(procedure, [&] { form = services().choosePaymentForm(); });
    bool printed = false;
    if (!alreadyPrinted && !markReceiptPending(order)) {
        NewMsgBox(QStringLiteral("Scontrino fiscale non emesso: il tavolo resta aperto."), 0);
        return;
    }
    RestaurantReceiptRecord record;
    const BillWindowTexts texts{txtsala->text(), txtCartella->text(), txtExtra->text()};
    if (alreadyPrinted) {
        guard(procedure, [&] {
            record = printedReceiptRecord(lstConto_, discount_.value_or(platform::Currency()), txtCoperti->text(), lblTavolo->text(), txtComanda->text(),
                                          texts, paymentKeyword(form > 0 ? form : static_cast<qint16>(receiptTill() ? receiptTill()->paymentForm() : kPaymentCash)));
            printed = true;
        });
        TracciaErrore(name(), procedure + QStringLiteral(" - scontrino registrato dopo un'interruzione, comanda ") + QString::number(order));
    } else {
        guard(procedure, [&] {
            QString notes;
            const ReceiptTill::Outcome o =
                printRestaurantReceipt(lstConto_, discount_.value_or(platform::Currency()), txtCoperti->text(), notes, lblTavolo->text(), txtComanda->text(),
                                       texts, record, 0, form);
            printed = o.printed && !o.interrupted;
        });
    }
    if (printed) {
        // The receipt settles the bill as the receipt window's does: the receipt under its own
        // number, the order history, the stock of the dishes and the payment row, the order
        // deleted, all in one unit.
        TableClose close;
        close.kind = 1;
        close.closeTable = true;
        close.rows = lstConto_;
        close.documentWord = QStringLiteral("Ricevuta");
        close.paymentWord = QStringLiteral("Scontrino");
        close.paymentForm = record.modalita;
        close.paymentAmount = mealTicketAmount(record.modalita, QString(), record.totale);
        close.order = order;
        close.table = txtTavolo->text();
        close.gathered = gatheredForClose();
        try {
            platform::UnitOfWork uow = openTableCloseUnit();
            close.historyNumber = writeReceiptRecord(uow, record);
            writeTableClose(uow, close);
            uow.commit();
        } catch (...) {
            TracciaErrore(currentError(), name(), procedure);
            NewMsgBox(receiptNotRecordedNotice(), 0);
            return;
        }
    }
    if (!printed) {
        clearReceiptPending(order);
        // The counter counts printed receipts only. A receipt that did not print settles nothing:
        // "close anyway" closes the bill and keeps the table with its order, to be settled again.
        if (NewMsgBox(QStringLiteral("Scontrino non stampato! Chiudere lo stesso il tavolo?"), 4) != QLatin1String("6")) return;
        guard(procedure, [] { Pausa(250); });
        bs().DocumentoEmesso = true;
        Unload();
        return;
    }
    guard(procedure, [] { Pausa(250); });
    freeTable(procedure);
    closeOnTerminals(procedure, txtTavolo->text());
    guard(procedure, [&] { ScriviIni(settings, QStringLiteral("Scontrino"), QStringLiteral("Numero"), QString::number(number)); });
    bs().DocumentoEmesso = true;
    paintTableFreeAndClose(procedure);
}

QString BillForm::ControlloPeso(const QString& orderText, bool ownOrder) {
    QString answer = QStringLiteral("OK");
    try {
        bool ok = false;
        const int order = orderText.trimmed().toInt(&ok);
        if (!ok || order < -32768 || order > 32767) throw AppError(6, QStringLiteral("Overflow"));
        struct Line {
            qint64 rowid;
            QString weight, name;
        };
        std::vector<Line> lines;
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT o.rowid, o.Peso, p.NomeItaliano FROM TabellaOrdiniCucina o "
                                                   "LEFT JOIN TabellaPiatti p ON p.CodPiatto = o.CodPiatto "
                                                   "WHERE o.NumOrdine = ? AND o.AlChilo <> 0 ORDER BY o.rowid"),
                                    {order});
        while (q.next()) lines.push_back({q.value(0).toLongLong(), q.value(1).isNull() ? QString() : q.value(1).toString(), q.value(2).toString()});
        for (const Line& line : lines) {
            const QString stored = line.weight.trimmed();
            apppeso->setText(readStoredNumber(stored).value_or(0) != 0 ? stored : QStringLiteral("0"));
            if (apppeso->text() != QLatin1String("0")) continue;
            // A pad left with "Annulla" writes nothing: the weight stays "0", is stored so and is
            // asked again at the next check; a pad confirmed blank leaves the weight missing.
            const std::optional<QString> typed = orderWindowServices().FrmPeso(line.name);
            if (typed) apppeso->setText(*typed);
            if (apppeso->text().trimmed().isEmpty()) {
                answer = QStringLiteral("NOK");
                break;
            }
            const double grams = readStoredNumber(apppeso->text()).value_or(leadingNumber(apppeso->text()));
            dbZorid.exec(QStringLiteral("UPDATE TabellaOrdiniCucina SET Peso = ? WHERE rowid = ?"), {storedNumberText(grams), line.rowid});
            answer = QStringLiteral("AGG");
            if (OrderWindowRole* w = ownOrder ? orderNeighbours().orderWindow() : nullptr) {
                ListModel& rows = w->LstPortate();
                for (int i = 1; i <= rows.count(); ++i) {
                    if (rows.item(i).SubItems(col::Descrizione).trimmed().toUpper() != line.name.trimmed().toUpper()) continue;
                    rows.item(i).setSubItems(col::Grammi, apppeso->text());
                    rows.changed();
                    break;
                }
            }
            Pausa(50);
        }
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("ControlloPeso"));
    }
    return answer;
}

bool BillForm::ControlloTapas() {
    try {
        for (int i = 1; i <= lstConto_.count(); ++i) {
            const ListItem& row = lstConto_.item(i);
            if (row.Text.toUpper() != QLatin1String("TAPAS VARIO")) continue;
            if (saleLineOf(row).unitPrice.value_or(platform::Currency()) != platform::Currency()) return true;
            return NewMsgBox(QString::fromUtf8("Il 'TAPAS VARIO' è senza prezzo proseguire comunque?"), 292,
                             QStringLiteral("Controllo prezzo portata")) != QLatin1String("7");
        }
        return true;
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("ControlloTapas"));
        return false;
    }
}

// The table box reads the table's open order again: header, shift by the time bands, lines.
void BillForm::txtTavolo_Click() {
    guard(QStringLiteral("TxtTavolo_Click"), [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NumOrdine, NumCoperti, codcollaboratore, Data, OraInizio FROM TabellaTavoloCamerieri "
                                                   "WHERE Sala = ? AND OraFine IS NULL AND CodTavolo = ? ORDER BY rowid"),
                                    {txtsala->text(), txtTavolo->text()});
        QTime start = QTime::fromString(txtOraInizio->text(), QStringLiteral("HH:mm:ss"));
        if (!start.isValid()) start = QTime::fromString(txtOraInizio->text(), QStringLiteral("HH.mm"));
        if (q.next()) {
            txtComanda->setText(q.value(0).toString());
            // The bill shows, totals and settles the order the header shows.
            bs().ComandeConto[0].numero = q.value(0).toInt();
            txtCoperti->setText(q.value(1).toString());
            txtCartella->setText(q.value(2).isNull() ? QString() : q.value(2).toString());
            const QDateTime day = platform::dateTimeValue(q.value(3));
            txtData->setText(day.isValid() ? regionalShortDate(day.date()) : q.value(3).toString());
            start = platform::dateTimeValue(q.value(4)).time();
            txtOraInizio->setText(start.isValid() ? start.toString(QStringLiteral("HH.mm")) : q.value(4).toString());
        }
        txtTurno->setText(mealShiftShown(shiftByBands(start, txtTurno->text())));
        CaricaListe();
    });
}

// ---------------------------------------------------------------------------------------------

BillForm& billFormOf(bool layout1024) {
    if (layout1024) return form<FrmNewConto>();
    return form<frmNewConto800x600>();
}

BillForm* loadedBillForm(bool layout1024) {
    Form* f = formregistry::find(layout1024 ? QStringLiteral("FrmNewConto") : QStringLiteral("frmNewConto800x600"));
    auto* b = qobject_cast<BillForm*>(f);
    return b != nullptr && b->isLoaded() ? b : nullptr;
}

void BillForm::drawFigure(QLineEdit* box, std::optional<platform::Currency>& kept, std::optional<platform::Currency> amount) {
    kept = amount;
    const QString text = amount ? amountDisplay(*amount) : QString();
    if (box->text() == text) return;
    drawingFigures_ = true;
    box->setText(text);
    drawingFigures_ = false;
}

void BillForm::setDiscount(std::optional<platform::Currency> amount) { drawFigure(txtImportoSconto, discount_, amount); }
void BillForm::setExtra(std::optional<platform::Currency> amount) { drawFigure(txtExtra, extra_, amount); }

void showTableBill(OrderWindowRole& window, std::optional<platform::Currency> discount, std::optional<platform::Currency> extra,
                   bool layout1024) {
    bs().DocumentoEmesso = false;
    // A light station keeps no database open between operations: the bill is one, from its
    // loading to its last command.
    const bool openHere = station().isLight && !dbZorid.isOpen();
    if (openHere && !ApriDbTablet()) {
        showFlashNotice(QStringLiteral("Nessuna Modifica effettuata"));
        return;
    }
    if (BillForm* old = loadedBillForm(layout1024)) old->Unload();
    // The 800x600 bill loads the order its opener shows (the order window, or the request list's).
    if (!layout1024) {
        const qint32 shown = static_cast<qint32>(leadingNumber(window.text(QStringLiteral("txtComanda"))));
        if (shown > 0) orderTaking().NumeroComandaConto = shown;
    }
    BillForm& bill = billFormOf(layout1024);
    bill.setOpener(dynamic_cast<Form*>(&window));
    bill.setDiscount(discount);
    bill.setExtra(extra);
    // The 800x600 bill has read the saved order itself when it loaded.
    if (layout1024) bill.CaricaListaConto(window);
    bill.Show(vbModal);
    if (station().isLight && dbZorid.isOpen()) ChiudiDbTablet();
    orderTaking().ContoConcluso = bs().DocumentoEmesso;
}
