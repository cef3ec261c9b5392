/*
 * Lists the charges due for a day and posts them when the user confirms. The charge mode, the
 * automatic tick and the booking filter form a Selection that dailycharge turns into rows;
 * changing the mode, the tick or the date builds the list again. While Form_Load restores the
 * stored settings, loading_ holds back those reloads, and a single load follows at the end. Mode,
 * tick and time are stored as soon as they change, but the column widths are written when the user
 * leaves by cmdAnnulla_Click.
 */
#include "hotel/daily/frmaddebitogiornaliero.h"

#include "core/base/stationstate.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/stationsettings.h"
#include "hotel/occupants.h"
#include "hotel/openbooking.h"
#include "platform/clock.h"
#include "printing/previewloader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using dailycharge::Mode;

namespace {

const QString kName = QStringLiteral("FrmAddebitoGiornaliero");

// The lambda runs once during static initialisation, after kName above it. The factory creates a
// new window on each call.
const bool registered = [] {
    registerFormFactory(kName, [] { return new FrmAddebitoGiornaliero(); });
    return true;
}();

// Reading and writing the column widths both take the section name from here, so they cannot drift
// apart.
QString listSection() { return QStringLiteral("ListaAddebiti"); }

}  // namespace

FrmAddebitoGiornaliero::FrmAddebitoGiornaliero() {
    setObjectName(kName);
    setWindowFlags(Qt::Dialog);
    setCaption(QStringLiteral("Addebito Giornaliero"));
    setClientTwips(this, 11880, 8640);

    // The settings row: date, the three modes, the time frame.
    placed(new QLabel(QStringLiteral("Data"), this), "LblData", 120, 180, 660, 540);
    dtDataAddebito = placed(new QDateEdit(this), "dtDataAddebito", 780, 180, 1980, 540);
    dtDataAddebito->setCalendarPopup(true);
    dtDataAddebito->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The position in these arrays is the numeric value of the Mode, because mode() casts the
    // index of the checked option. Reordering the captions alone would make an option post under
    // another mode. The lefts are 2880, 5840 and 8800.
    const char* names[] = {"OptAddebito0", "OptAddebito1", "OptAddebito2"};
    const char* captions[] = {"Addebito totale periodo", "Fattura agenzia", "Addebito giornaliero"};
    for (int i = 0; i < 3; ++i) {
        OptAddebito[i] = placed(new QRadioButton(QString::fromUtf8(captions[i]), this), names[i], 2880 + i * 2960, 180, 2900, 540);
        OptAddebito[i]->setProperty("index", i);
        connect(OptAddebito[i], &QRadioButton::clicked, this, [this] { OptAddebito_Click(); });
    }
    FrOrario = placed(new QGroupBox(QStringLiteral("Orario"), this), "FrOrario", 120, 780, 5760, 900);
    placed(new QLabel(QStringLiteral("Ora Addebito"), FrOrario), "Label1_0", 120, 300, 1300, 480);
    TxtOrarioAddebito = placed(new QLineEdit(FrOrario), "TxtOrarioAddebito", 1440, 300, 900, 480);
    placed(new QLabel(QStringLiteral("mm:ss"), FrOrario), "Label1_1", 2400, 300, 700, 480);
    CkAddebitoAutomatico = placed(new QCheckBox(QStringLiteral("Addebito automatico"), FrOrario), "CkAddebitoAutomatico", 3140, 300,
                                  2560, 480);
    // The time frame stays hidden until OptAddebito_Click finds the daily mode selected.
    FrOrario->hide();

    // The quick search.
    FrRicercaVeloce = placed(new QGroupBox(this), "FrRicercaVeloce", 6000, 780, 5060, 550);
    CmbCampiRicerca = placed(new QComboBox(FrRicercaVeloce), "CmbCampiRicerca", 120, 190, 1850, 330);
    TextCerca = placed(new QLineEdit(FrRicercaVeloce), "TextCerca", 2040, 190, 1650, 285);
    CmdCercaLista = placed(new QPushButton(FrRicercaVeloce), "CmdCercaLista", 0, 0, 100, 100);
    CmdSelTutti = placed(new QPushButton(FrRicercaVeloce), "CmdSelTutti", 0, 0, 100, 100);
    CmdStampaLista = placed(new QPushButton(FrRicercaVeloce), "CmdStampaLista", 0, 0, 100, 100);
    CmdCercaLista->setText(QStringLiteral("Cerca"));
    CmdSelTutti->setText(QStringLiteral("Seleziona Tutti"));
    CmdStampaLista->setText(QStringLiteral("Stampa"));
    pictureQuickSearchKeys(CmdCercaLista, CmdSelTutti, CmdStampaLista);

    ListServizi = placed(new ListView(this), "ListServizi", 120, 1800, 11640, 4000);
    // The rows, ticks and columns live in the model, which is changed directly here; refresh()
    // then brings the view up to date.
    ListModel& m = ListServizi->model();
    m.Name = QStringLiteral("ListServizi");
    m.Checkboxes = true;
    dailycharge::setChargeListColumns(m);
    ListServizi->refresh();
    LstOccupanti = placed(new ListView(this), "LstOccupanti", 120, 5880, 11640, 1700);
    LstOccupanti->model().Name = QStringLiteral("LstOccupanti");

    // The keys share one row: 2200 wide with a gap of 120, so each left is 2320 past the one
    // before (120, 2440, 4760).
    const auto key = [&](const char* name, const QString& face, int left) {
        return placed(new QPushButton(face, this), name, left, 7680, 2200, 840);
    };
    cmdAnnulla = key("cmdAnnulla", QStringLiteral("Esci"), 120);
    cmdConferma = key("cmdConferma", QStringLiteral("Conferma"), 2440);
    CmdValuta = key("CmdValuta", QStringLiteral("Valute"), 4760);
    ImgHelp = placed(new QPushButton(QStringLiteral("?"), this), "ImgHelp", 11040, 7680, 720, 840);

    connect(CkAddebitoAutomatico, &QCheckBox::clicked, this, [this] { CkAddebitoAutomatico_Click(); });
    connect(TxtOrarioAddebito, &QLineEdit::textChanged, this, [this] { TxtOrarioAddebito_Change(); });
    // dateChanged also fires when the program sets the date, as Form_Load does, so the flag is
    // tested here to avoid an early load.
    connect(dtDataAddebito, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!loading_) CaricaListaAddebiti(d);
    });
    connect(ListServizi, &ListView::ItemClick, this, [this](int) { ListServizi_Click(); });
    connect(ListServizi, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ListServizi_DblClick(); });
    connect(CmbCampiRicerca, &QComboBox::activated, this, [this](int) { CmbCampiRicerca_Click(); });
    connectListSearch(CmbCampiRicerca, TextCerca, CmdCercaLista, ListServizi->model());
    keepOnlyTypedSearch(TextCerca, ListServizi->model());
    connect(CmdSelTutti, &QPushButton::clicked, this, [this] {
        // This changes the ticks in the model only, so the view has to be refreshed afterwards.
        SelezionaDeselezionaLista(ListServizi->model());
        ListServizi->refresh();
    });
    connect(CmdStampaLista, &QPushButton::clicked, this, [this] {
        QString title, subtitle = QStringLiteral("Addebito giornaliero");
        qint32 customer = 0;
        StampaLista(ListServizi->model(), title, subtitle, 13, 0, 0, 0, QString(), customer);
    });
    connect(CmdValuta, &QPushButton::clicked, this,
            [] { showWindowOrFeatureToCome(QStringLiteral("FrmValuta"), QStringLiteral("Valute"), vbModal); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    createSkinArrays();
    centerWindow(this);
}

FrmAddebitoGiornaliero::~FrmAddebitoGiornaliero() = default;

// The index of the checked option is the mode itself; with no option checked the answer is
// Mode::None.
Mode FrmAddebitoGiornaliero::mode() const {
    for (int i = 0; i < 3; ++i)
        if (OptAddebito[static_cast<size_t>(i)]->isChecked()) return static_cast<Mode>(i);
    return Mode::None;
}

void FrmAddebitoGiornaliero::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    // Restoring the mode, the tick and the date would each load the list again. The flag
    // suppresses those loads until all the settings are in place. Each step below has its own
    // guard, so one that fails does not keep the others from running or the flag from being
    // cleared.
    loading_ = true;
    guard(proc, [&] {
        createSkinElements(*this, 1, 2);
        createSkinElements(*this, kSkinBackground, kSkinBackground);
    });
    guard(proc, [&] {
        const Mode m = dailycharge::storedMode();
        // setChecked emits no clicked signal, so the handler is called by hand. It is what shows
        // or hides the time frame for the restored mode.
        OptAddebito[static_cast<size_t>(m)]->setChecked(true);
        OptAddebito_Click();
    });
    guard(proc, [&] {
        CkAddebitoAutomatico->setChecked(stationSettings().AddebitoAutomatico);
        CkAddebitoAutomatico_Click();
    });
    guard(proc, [&] {
        // setText emits textChanged only when the text differs from what the box holds; the direct
        // call covers a stored time that leaves the box unchanged.
        TxtOrarioAddebito->setText(dailycharge::storedTime());
        TxtOrarioAddebito_Change();
    });
    guard(proc, [&] {
        for (QRadioButton* o : OptAddebito) o->setEnabled(true);
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] {
        CaricaOccupantiStanza(0, LstOccupanti->model(), false);
        LstOccupanti->refresh();
    });
    guard(proc, [&] {
        DisegnaTasto(cmdAnnulla, 1, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(cmdConferma, 2, QStringLiteral("Verde"), 1, this, 0);
    });
    guard(proc, [&] { dtDataAddebito->setDate(platform::now().date()); });
    guard(proc, [&] {
        // These are the same 17 columns and the same section that cmdAnnulla_Click writes.
        QString section = listSection();
        LeggiLarghezzaCampiLista(ListServizi->model(), 17, section, ListServizi->model());
    });
    guard(proc, [&] {
        CaricaComboListe(CmbCampiRicerca, ListServizi->model(), 3, 17, 0, FrRicercaVeloce, TextCerca, CmdCercaLista, true, CmdSelTutti,
                         true, CmdStampaLista);
    });
    // The date handler ignored the setDate above, so the list is still to be filled; this direct
    // call does it once, with the mode and the tick already restored.
    loading_ = false;
    CaricaListaAddebiti(platform::now().date());
}

// The controls are read anew at each call, so a handler only has to change its control and call
// this. The occupants' model goes along with the charge list, hence both views are refreshed.
void FrmAddebitoGiornaliero::CaricaListaAddebiti(const QDate& day) {
    dailycharge::Selection s;
    s.mode = mode();
    s.automatic = CkAddebitoAutomatico->isChecked();
    s.bookingFilter = TxtCodPrenotazione;
    dailycharge::CaricaListaAddebiti(s, day, ListServizi->model(), LstOccupanti->model());
    ListServizi->refresh();
    LstOccupanti->refresh();
}

// Posts for the date in the picker, which need not be today, and marks the run as made by hand.
// The result is the number posted; failures are counted through the pointer. The list is refreshed
// because the posting works on its model.
int FrmAddebitoGiornaliero::CreaAddebito(int* failed) {
    const int posted =
        dailycharge::CreaAddebito(mode(), ListServizi->model(), lstConto, dailycharge::Run::ByHand, dtDataAddebito->date(), failed);
    ListServizi->refresh();
    return posted;
}

void FrmAddebitoGiornaliero::OptAddebito_Click() {
    guard(QStringLiteral("OptAddebito_Click"), [&] {
        const Mode m = mode();
        dailycharge::storeMode(m);
        // With no mode selected the time frame stays as it is. The reload below is outside the
        // guard, so it happens even if the mode could not be stored.
        if (m != Mode::None) FrOrario->setVisible(m == Mode::Daily);
    });
    if (!loading_) CaricaListaAddebiti(dtDataAddebito->date());
}

// The tick is part of the Selection, so changing it calls for a new list as well as for storing
// it.
void FrmAddebitoGiornaliero::CkAddebitoAutomatico_Click() {
    dailycharge::storeAutomatic(CkAddebitoAutomatico->isChecked());
    if (!loading_) CaricaListaAddebiti(dtDataAddebito->date());
}

// Runs at every change of the text, so a time still being typed is passed on too.
void FrmAddebitoGiornaliero::TxtOrarioAddebito_Change() { dailycharge::storeTime(TxtOrarioAddebito->text()); }

// The booking code of the selected row; 0 when no row is selected or its code is no number.
qint32 FrmAddebitoGiornaliero::selectedBooking() const {
    const ListModel& m = ListServizi->model();
    // Rows count from 1, which leaves 0 free to mean that nothing is selected. toInt likewise
    // gives 0 for text that is no number, so callers have a single value to test.
    const int i = m.selectedIndex();
    return i == 0 ? 0 : m.item(i).cell(dailycharge::col::Booking).toInt();
}

void FrmAddebitoGiornaliero::ListServizi_Click() {
    guard(QStringLiteral("ListServizi_DblClick"), [&] {
        const qint32 code = selectedBooking();
        // Without a booking the occupants of the row clicked before stay on show.
        if (code == 0) return;
        LstOccupanti->show();
        CaricaOccupantiStanza(code, LstOccupanti->model(), false);
        LstOccupanti->refresh();
    });
}

void FrmAddebitoGiornaliero::ListServizi_DblClick() {
    guard(QStringLiteral("ListServizi_DblClick"), [&] {
        if (const qint32 code = selectedBooking()) ApriPrenotazione(code);
    });
}

void FrmAddebitoGiornaliero::CmbCampiRicerca_Click() {
    ListModel& m = ListServizi->model();
    // Item k of the combo names column k; the list's headers count from 1.
    const int k = CmbCampiRicerca->currentIndex();
    // With nothing chosen the index is -1 and no column is widened, though the search still
    // restarts. Item 2, for example, widens column 3.
    if (k >= 0) {
        widenSearchColumn(m, k + 1);
        ListServizi->refresh();
    }
    restartQuickSearch(m, TextCerca);
}

// The widths must be saved before Unload, while the list still exists. cmdConferma_Click closes
// the window without this step.
void FrmAddebitoGiornaliero::cmdAnnulla_Click() {
    QString section = listSection();
    ScriviLarghezzaCampiLista(ListServizi->model(), 17, section);
    Unload();
}

void FrmAddebitoGiornaliero::cmdConferma_Click() {
    const QString proc = QStringLiteral("cmdConferma_Click");
    // An empty list asks nothing, and the window stays open.
    if (ListServizi->model().count() == 0) return;
    // The answer starts as the value that stops the posting, so if the question itself fails,
    // nothing is charged.
    QString answer = QStringLiteral("7");
    guard(proc, [&] { answer = NewMsgBox(QStringLiteral("Vuoi procedere con addebito?"), 4, station().programTitle); });
    if (answer == QLatin1String("7")) return;
    int posted = 0, failed = 0;
    bool broke = false;
    guard(proc, [&] {
        // The flag is raised before the posting and lowered after it, so it stays up only when
        // CreaAddebito throws. In that case posted is still 0, because the assignment never took
        // place.
        broke = true;
        posted = CreaAddebito(&failed);
        broke = false;
    });
    // Done, unless the posting failed and posted nothing: rows left unticked, or nights charged
    // meanwhile, are done too.
    const bool done = posted > 0 || (failed == 0 && !broke);
    // With 3 posted and 1 failed the operation is reported as done; with 0 posted and 2 failed, no
    // charge was made; with 0 and 0 it is done unless the posting threw. The window closes in all
    // these cases.
    guard(proc, [&] {
        NewMsgBox(done ? QStringLiteral("Operazione Eseguita!") : QStringLiteral("Nessun addebito eseguito"), done ? 6 : 48,
                  QStringLiteral("Addebito Giornaliero"));
    });
    Unload();
}

// Element 0 is "Esci", element 1 "Conferma".
void FrmAddebitoGiornaliero::ClickPulsante(int index) {
    // The key effect comes first because both actions can unload the window.
    EffettoTasto(index, this, 1);
    if (index == 0) cmdAnnulla_Click();
    if (index == 1) cmdConferma_Click();
}
