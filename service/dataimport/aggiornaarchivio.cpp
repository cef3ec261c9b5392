/*
 * Runs the import window: a spreadsheet, text file or database table is read into the list
 * ListFileRecord, and the commands then turn its rows into products, customers, a stock count,
 * tobacco prices or dishes. The numbers typed in the TxtCampo boxes tell a command which list
 * column holds which value, 0 meaning not mapped. The work on the data lies in the dataimport
 * functions; the methods here collect the settings, show progress and counters, and report errors.
 * A second path fills the work lists LstDoc and LstRequisition from the file list, which the
 * calibration and requisition commands then use.
 */
#include "service/dataimport/aggiornaarchivio.h"
#include "core/forms/formresize.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/base/wincolor.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/dialogs/stringinput.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/lists/listsearch.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/outside/download.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "service/dataimport/importcommands.h"
#include "service/dataimport/productimport.h"
#include "service/repairs/documentreconcile.h"
#include "service/repairs/stockreplay.h"
#include "core/base/filefolders.h"
#include "core/base/programexit.h"
#include "core/data/databaseset.h"
#include <QSqlQuery>
#include "restaurant/dishes/dishwidgets.h"
#include "service/folderlists.h"
#include "service/spreadsheetlists.h"
#include "warehouse/warehouses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Used as the registry key and as the object name of the window.
const QString kName = QStringLiteral("AggiornaArchivio");

// Runs during static initialization, so the window is known to the registry by name before anyone
// asks for it.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<AggiornaArchivio>(); });
    return true;
}();

// This path and the next are functions rather than constants, so the settings and the station's
// program folder are read at the moment of use and not while the statics are being set up, when
// they might not be filled yet.
QString rootSetUp() { return settings::filePath(settings::File::RootSetUp); }
QString aliasesIni() { return station().programFolder + QStringLiteral("\\ProdottiUlvani.ini"); }

// Returns the same pointer with its own type, so that creating, naming and assigning a control fit
// in one expression. The names matter: label colours and keyboard modes are later applied to
// controls found by object name.
template <typename T>
T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Decides in Form_Load whether the key "Crea Menù" is drawn in mode 1 and whether four list
// columns get the headings of a menu. Case does not matter, so "Zorid" counts too.
bool workingModeZorid() { return station().workingMode.compare(QLatin1String("ZORID"), Qt::CaseInsensitive) == 0; }

// The numeric value of a box's text, rounded; 0 when it is no number.
int numberIn(const QLineEdit* box) {
    // Blank or non-numeric text gives 0, which the commands read as "not mapped"; "7" gives 7, and
    // a value of two and a half is rounded away from zero to 3.
    const QString t = box->text().trimmed();
    return t.isEmpty() || !isRegionalNumber(t) ? 0 : static_cast<int>(qRound64(readRegionalNumber(t)));
}

// The column boxes left blank read "0" (not mapped) once a command runs.
void zeroBlankBoxes(ControlArray<QLineEdit>& boxes, std::initializer_list<int> indexes) {
    // An index without a box is passed over. Only the display changes, since numberIn reads a
    // blank box as 0 anyway.
    for (int k : indexes)
        if (QLineEdit* t = boxes.at(k); t && t->text().trimmed().isEmpty()) t->setText(QStringLiteral("0"));
}

}  // namespace

// Empty when the ini file has no entry; the tobacco command treats that like a failed download and
// does not try to connect.
QString AggiornaArchivio::tobaccoPriceListAddress() {
    return LeggiIni(rootSetUp(), QStringLiteral("PrezziTabacchi"), QStringLiteral("Indirizzo"), QString());
}

// Builds the controls, fills in the fixed defaults and connects the signals. What comes from the
// databases, the settings or the disk is left to Form_Load, so constructing the window needs none
// of them.
AggiornaArchivio::AggiornaArchivio()
    : OptAggiornamento(this, "OptAggiornamento"), CkTipoCarico(this, "CkTipoCarico"), OptKey(this, "OptKey"), TxtCampo(this, "TxtCampo"), LblCampo(this, "LblCampo") {
    setObjectName(kName);
    setCaption(QStringLiteral("Importazione files"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 11700, 8400);

    Frame2 = named(new QGroupBox(QStringLiteral("Selezione file Excel .xls"), this), "Frame2");
    setTwipsGeometry(Frame2, 60, 60, 5400, 8280);
    DirExcel = named(new QListWidget(Frame2), "DirExcel");
    setTwipsGeometry(DirExcel, 120, 300, 2550, 1860);
    FileExcel = named(new QListWidget(Frame2), "FileExcel");
    setTwipsGeometry(FileExcel, 2760, 300, 2520, 1860);
    // Rows at least 34 pixels high, so that a folder or file can be hit with a finger.
    for (QListWidget* l : {DirExcel, FileExcel}) l->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 34px; }"));
    // The order fixes the meaning of the index: CmdAggiornaDb_Click takes 0 as add only, 1 as
    // update only, and whatever remains as both.
    const char* const options[] = {"Aggiungi solo", "Aggiorna solo", "Aggiungi e Aggiorna"};
    for (int i = 0; i < 3; ++i) {
        auto* o = OptAggiornamento.place(i, new QRadioButton(QString::fromLatin1(options[i])));
        o->setParent(Frame2);
        setTwipsGeometry(o, 120, 2220 + i * 480, 2550, 420);
    }
    OptAggiornamento.at(2)->setChecked(true);
    CkCaricoFattura = placedControl<QCheckBox>(Frame2, QStringLiteral("CkCaricoFattura"), QStringLiteral("Carico Fatture"), 2760, 2220, 2520, 420);
    CkLetturaAutomatica =
        placedControl<QCheckBox>(Frame2, QStringLiteral("CkLetturaAutomatica"), QStringLiteral("Lettura automatica"), 2760, 2700, 2520, 420);
    Label1 = placedControl<QLabel>(Frame2, QStringLiteral("Label1"), QStringLiteral("Contatore"), 2760, 3180, 1260, 420);
    Label2 = placedControl<QLabel>(Frame2, QStringLiteral("Label2"), QStringLiteral("Contatore"), 4080, 3180, 1200, 420);
    Label3 = placedControl<QLabel>(Frame2, QStringLiteral("Label3"), QStringLiteral("Contatore"), 2760, 3630, 2520, 420);
    // The counters stay hidden until a command has a figure for them; showCounters, showTotals and
    // the import pass show them.
    Label1->hide();
    Label2->hide();
    Label3->hide();
    ListFileRecord = named(new ListView(Frame2), "ListFileRecord");
    ListFileRecord->model().Name = ListFileRecord->objectName();
    // Thirty columns numbered from 0 in the captions, while column() counts from 1: "Campo 4" is
    // column(5) and its value is sub-item 4. The numbers typed in the column boxes follow the
    // captions.
    for (int c = 0; c < 30; ++c) ListFileRecord->model().addColumn(QStringLiteral("Campo %1").arg(c));
    setTwipsGeometry(ListFileRecord, 120, 4110, 5160, 4050);
    // The work lists of "Calcola Lista", shown in the file list's place by that command only.
    for (ListView** l : {&LstRequisition, &LstDoc}) {
        *l = new ListView(Frame2);
        for (int c = 0; c < 30; ++c) (*l)->model().addColumn(QStringLiteral("Campo %1").arg(c));
        (*l)->hide();
    }
    LstRequisition->setObjectName(QStringLiteral("LstRequisition"));
    LstDoc->setObjectName(QStringLiteral("LstDoc"));
    Command1 = placedControl<QPushButton>(Frame2, QStringLiteral("Command1"), QStringLiteral("Calcola Lista"), 120, 3180, 1300, 420);
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Command2 = placedControl<QPushButton>(Frame2, QStringLiteral("Command2"), QStringLiteral("Calibra"), 1500, 3180, 1200, 420);
    Command2->hide();
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    CmdLeggiDaFile = placedControl<QPushButton>(Frame2, QStringLiteral("CmdLeggiDaFile"), QStringLiteral("Leggi file"), 120, 3630, 1300, 420);
    CmdLeggiDaFile->hide();
    connect(CmdLeggiDaFile, &QPushButton::clicked, this, [this] { CmdLeggiDaFile_Click(); });
    CmdOkProdIns =
        placedControl<QPushButton>(Frame2, QStringLiteral("CmdOkProdIns"), QStringLiteral("Genera Requisizioni"), 1500, 3630, 1200, 420);
    CmdOkProdIns->hide();
    connect(CmdOkProdIns, &QPushButton::clicked, this, [this] { CmdOkProdIns_Click(); });
    connect(LstRequisition, &ListView::ItemClick, this, [this](int row) { LstRequisition_Click(row); });

    TxtFileScelto = placedControl<QLineEdit>(this, QStringLiteral("TxtFileScelto"), QString(), 5520, 60, 5460, 420);
    TxtFileScelto->setReadOnly(true);
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    setTwipsGeometry(SSTab1, 5520, 540, 6120, 6560);
    // The pages are created without a parent; addTab hands them to the tab widget, which then owns
    // them.
    auto* inventory = new QWidget;
    auto* customers = new QWidget;
    auto* products = new QWidget;
    SSTab1->addTab(inventory, QStringLiteral("Inventario"));
    SSTab1->addTab(customers, QStringLiteral("Archivio Clienti"));
    SSTab1->addTab(products, QStringLiteral("Archivio Prodotti"));
    // The three tabs share one TxtCampo array, so their box numbers must not overlap: 0 to 13, 27
    // and 31 belong to the products, 14 to 26 and 28 to 30 to the customers, 100 to 102 to the
    // inventory. The labels keep apart in the same way with 0 to 2, 10 to 25 and 30 to 45.
    buildInventoryTab(inventory);
    buildCustomersTab(customers);
    buildProductsTab(products);

    CmdInternet = placedControl<QPushButton>(this, QStringLiteral("CmdInternet"), QStringLiteral("Network"), 5520, 7200, 1400, 840);
    CmdPrezzoTabacchi = placedControl<QPushButton>(this, QStringLiteral("CmdPrezzoTabacchi"), QStringLiteral("Aggiorna Prezzi Tabacchi"),
                                                   7040, 7200, 1400, 840);
    CmdCreaMenu = placedControl<QPushButton>(this, QStringLiteral("CmdCreaMenu"), QStringLiteral("Crea Menù"), 8560, 7200, 1400, 840);
    CmdUscita = placedControl<QPushButton>(this, QStringLiteral("CmdUscita"), QStringLiteral("Esci"), 10080, 7200, 1400, 840);
    ImgHelp = placedControl<QPushButton>(this, QStringLiteral("ImgHelp"), QStringLiteral("?"), 11040, 30, 600, 480);

    // The product picker: its list is filled at the opening; the frame shows on a click on a
    // requisition row, whose number TxtIndex keeps, and a choice closes it again.
    FrProdotti = named(new QGroupBox(QStringLiteral("Frame4"), this), "FrProdotti");
    // The frame lies over the tabs; without a filled background of its own the controls beneath
    // would show through.
    FrProdotti->setAutoFillBackground(true);
    setTwipsGeometry(FrProdotti, 4545, 1200, 7095, 4815);
    FrRicercaVeloce = named(new QGroupBox(FrProdotti), "FrRicercaVeloce");
    FrRicercaVeloce->setTitle(QStringLiteral("   Campo Ricerca              Testo Ricerca   "));
    setTwipsGeometry(FrRicercaVeloce, 120, 240, 5060, 550);
    CmbCampiRicerca = named(new QComboBox(FrRicercaVeloce), "CmbCampiRicerca");
    TextCerca = named(new QLineEdit(FrRicercaVeloce), "TextCerca");
    CmdCercaLista = placedControl<QPushButton>(FrRicercaVeloce, QStringLiteral("CmdCercaLista"), QStringLiteral("Cerca"), 3750, 160, 375, 315);
    CmdSelTutti = placedControl<QPushButton>(FrRicercaVeloce, QStringLiteral("CmdSelTutti"), QStringLiteral("Seleziona"), 4200, 160, 375, 315);
    CmdStampaLista =
        placedControl<QPushButton>(FrRicercaVeloce, QStringLiteral("CmdStampaLista"), QStringLiteral("Stampa"), 4200, 160, 375, 315);
    pictureQuickSearchKeys(CmdCercaLista, CmdSelTutti, CmdStampaLista);
    LstProdotti = named(new ListView(FrProdotti), "LstProdotti");
    for (const char* h : {"Prezzo", "Descrizione", "Giac.", "UM", "Cod.Prod.", "BarCod ", "Fornitore", "CodFornitore", "Costo", "Genere"})
        LstProdotti->model().addColumn(QString::fromUtf8(h));
    setTwipsGeometry(LstProdotti, 120, 900, 6855, 3300);
    TxtIndex = placedControl<QLineEdit>(FrProdotti, QStringLiteral("TxtIndex"), QString(), 120, 4290, 900, 420);
    // 0 stands for "no row chosen": LstProdotti_Click refuses a target below 1, so a click before
    // any requisition row was picked changes nothing.
    TxtIndex->setText(QStringLiteral("0"));
    TxtIndex->setReadOnly(true);
    connectListSearch(CmbCampiRicerca, TextCerca, CmdCercaLista, LstProdotti->model());
    connect(LstProdotti, &ListView::ItemClick, this, [this](int row) { LstProdotti_Click(row); });
    FrProdotti->hide();

    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), "CaricamentoInCorso");
    CaricamentoInCorso->setAutoFillBackground(true);
    placedControl<QLabel>(CaricamentoInCorso, QStringLiteral("Label4"), QStringLiteral("Caricamento in corso..."), 240, 360, 3120, 360);
    ProgressBar1 = named(new QProgressBar(CaricamentoInCorso), "ProgressBar1");
    setTwipsGeometry(ProgressBar1, 240, 780, 3120, 420);
    placedControl<QLabel>(CaricamentoInCorso, QStringLiteral("Label5"), QStringLiteral("Attendere!"), 240, 1320, 3120, 360);
    // Hidden here and placed by Form_Load; loading shows and hides it around a long command.
    CaricamentoInCorso->hide();

    createSkinArrays();
    connect(DirExcel, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { DirExcel_Click(i->text()); });
    connect(DirExcel, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        runStep(name(), QStringLiteral("DirExcel_Change"), [&] {
            DirExcel_Click(i->text());
            setFolder(folder_);
        });
    });
    connect(FileExcel, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { FileExcel_Click(i->text()); });
    connect(CkCaricoFattura, &QCheckBox::clicked, this, [this] {
        ListFileRecord->show();
        LstDoc->hide();
    });
    connect(CmdInternet, &QPushButton::clicked, this, [this] { CmdInternet_Click(); });
    connect(CmdPrezzoTabacchi, &QPushButton::clicked, this, [this] { CmdPrezzoTabacchi_Click(); });
    connect(CmdCreaMenu, &QPushButton::clicked, this, [this] { CmdCreaMenu_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    centerWindow(this);
    // On an 800x600 screen the window is some 20 px too wide for its title bar.
    setProperty(kLeaveRoomForTitleBar, true);
}

// Builds the tab of the stock count. CmdInventario_Click reads box 100 for the barcode column, box
// 102 for the quantity column and TxtIniInventario for the first row.
void AggiornaArchivio::buildInventoryTab(QWidget* page) {
    Frame1 = named(new QGroupBox(QStringLiteral("Associazione Tabella dei Prodotti al Numero Campo della Lista"), page), "Frame1");
    setTwipsGeometry(Frame1, 30, 60, 5940, 5940);
    const struct {
        int box;
        const char* caption;
    } boxes[] = {{100, "Codice a Barre"}, {101, "Descrizione"}, {102, "Quantità"}};
    for (int i = 0; i < 3; ++i) {
        auto* l = LblCampo.place(i, new QLabel(QString::fromUtf8(boxes[i].caption)));
        l->setParent(Frame1);
        setTwipsGeometry(l, 120, 360 + i * 540, 2100, 420);
        auto* t = TxtCampo.place(boxes[i].box, new QLineEdit);
        t->setParent(Frame1);
        setTwipsGeometry(t, 2280, 360 + i * 540, 900, 420);
    }
    placedControl<QLabel>(Frame1, QStringLiteral("Label6"), QStringLiteral("Num. riga inizio:"), 120, 1980, 2100, 420);
    TxtIniInventario = placedControl<QLineEdit>(Frame1, QStringLiteral("TxtIniInventario"), QString(), 2280, 1980, 900, 420);
    // Starting at 2 leaves out the first row of the list, unlike the 1 preset on the other two
    // tabs.
    TxtIniInventario->setText(QStringLiteral("2"));
    CmdInventario = placedControl<QPushButton>(Frame1, QStringLiteral("CmdInventario"), QStringLiteral("Genera"), 3420, 360, 1980, 840);
    connect(CmdInventario, &QPushButton::clicked, this, [this] { CmdInventario_Click(); });

    Frame3 = named(new QGroupBox(QStringLiteral("Tipo Operazione"), Frame1), "Frame3");
    setTwipsGeometry(Frame3, 120, 2580, 5340, 3240);
    const char* const kinds[] = {"Carico Merce", "Rientro Merce", "Requisisci Merce"};
    for (int i = 0; i < 3; ++i) {
        // The radio buttons exclude each other because they share Frame3 as parent. Their index
        // goes to CkTipoCarico_Click, where 0, the plain load, is the kind without a warehouse.
        auto* o = CkTipoCarico.place(i, new QRadioButton(QString::fromLatin1(kinds[i])));
        o->setParent(Frame3);
        setTwipsGeometry(o, 120, 330 + i * 480, 2520, 420);
        connect(o, &QRadioButton::clicked, this, [this, i] { CkTipoCarico_Click(i); });
    }
    CkTipoCarico.at(0)->setChecked(true);
    CbMagazzino = named(new QComboBox(Frame3), "CbMagazzino");
    setTwipsGeometry(CbMagazzino, 2760, 330, 2460, 420);
    // Matches the preset option 0; setChecked does not emit clicked, so CkTipoCarico_Click does
    // not run here and the box has to be hidden by hand.
    CbMagazzino->hide();
    connect(CbMagazzino, qOverload<int>(&QComboBox::activated), this, [this] { CbMagazzino_Click(); });
    TxtIdMagazzino = placedControl<QLineEdit>(Frame3, QStringLiteral("TxtIdMagazzino"), QString(), 2760, 810, 900, 420);
    TxtIdMagazzino->setText(QStringLiteral("0"));
    placedControl<QLabel>(Frame3, QStringLiteral("Label7"), QStringLiteral("Numero documento"), 120, 1860, 2520, 420);
    TxtNumDocumento = placedControl<QLineEdit>(Frame3, QStringLiteral("TxtNumDocumento"), QString(), 2760, 1860, 2460, 420);
    placedControl<QLabel>(Frame3, QStringLiteral("Label8"), QStringLiteral("Data documento"), 120, 2400, 2520, 420);
    MaskDalInventario = named(new QDateEdit(Frame3), "MaskDalInventario");
    MaskDalInventario->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    MaskDalInventario->setCalendarPopup(true);
    setTwipsGeometry(MaskDalInventario, 2760, 2400, 2460, 420);
}

void AggiornaArchivio::buildCustomersTab(QWidget* page) {
    FrClienti = named(new QGroupBox(QStringLiteral("Associazione Tabella dei Prodotti"), page), "FrClienti");
    setTwipsGeometry(FrClienti, 30, 60, 5940, 5940);
    const struct {
        int box;
        const char* caption;
    } boxes[] = {{15, "Ragione Sociale"}, {16, "Cognome"},        {25, "Nome"},        {17, "Indirizzo"},   {18, "CAP"},
                 {19, "Città"},           {20, "Telefono"},       {21, "Cellulare"},   {22, "Indirizzo Mail"}, {23, "C.F."},
                 {24, "P.I."},            {14, "Inizio tipo"},    {26, "Tipo Tessera"}, {28, "Data nascita"}, {29, "Note"},
                 {30, "Categoria"}};
    for (int i = 0; i < 16; ++i) {
        const int col = i / 8, line = i % 8;
        const int left = 120 + col * 2760, top = 300 + line * 480;
        auto* l = LblCampo.place(10 + i, new QLabel(QString::fromUtf8(boxes[i].caption)));
        l->setParent(FrClienti);
        setTwipsGeometry(l, left, top, 1800, 420);
        // The box number, not the position on the page, is the key under which
        // CmdAggionaClienti_Click hands the column to the import; a caption may move, its number
        // may not change.
        auto* t = TxtCampo.place(boxes[i].box, new QLineEdit);
        t->setParent(FrClienti);
        setTwipsGeometry(t, left + 1860, top, 780, 420);
    }
    placedControl<QLabel>(FrClienti, QStringLiteral("Label9"), QStringLiteral("Num. riga inizio:"), 120, 4260, 1800, 420);
    TxtInizioRigaCli = placedControl<QLineEdit>(FrClienti, QStringLiteral("TxtInizioRigaCli"), QString(), 1980, 4260, 780, 420);
    TxtInizioRigaCli->setText(QStringLiteral("1"));
    // The search runs after the first-row box has been created, so that box gets the same keypad
    // as the column boxes.
    for (QLineEdit* box : FrClienti->findChildren<QLineEdit*>()) setFieldKeyboardMode(box, 1);  // column and row numbers
    CmdAggionaClienti =
        placedControl<QPushButton>(FrClienti, QStringLiteral("CmdAggionaClienti"), QStringLiteral("Aggiorna Clienti"), 2880, 4860, 2520, 840);
    connect(CmdAggionaClienti, &QPushButton::clicked, this, [this] { CmdAggionaClienti_Click(); });
}

void AggiornaArchivio::buildProductsTab(QWidget* page) {
    FrTabProdotti = named(new QGroupBox(QStringLiteral("Associazione Tabella dei Prodotti al Numero Campo della Lista"), page), "FrTabProdotti");
    setTwipsGeometry(FrTabProdotti, 30, 30, 5940, 6080);
    const struct {
        int box;
        const char* caption;
    } boxes[] = {{0, "Codice a Barre"}, {1, "Codice Articolo For"}, {2, "Descrizione"}, {3, "Quantità"}, {4, "Prezzo Acquisto"},
                 {5, "Prezzo Vendita"}, {6, "Fornitore"},           {7, "Reparto"},     {8, "Genere"},   {9, "Taglia"},
                 {10, "Colore"},        {11, "Tipo Materiale"},     {12, "Qtà Minima"}, {13, "Unità Misura"}, {27, "IVA"},
                 {31, "% Ricarico"}};
    for (int i = 0; i < 16; ++i) {
        const int col = i / 8, line = i % 8;
        const int left = col == 0 ? 90 : 3060, top = 300 + line * 450;
        const int labelWidth = col == 0 ? 1860 : 1740;
        auto* l = LblCampo.place(30 + i, new QLabel(QString::fromUtf8(boxes[i].caption)));
        l->setParent(FrTabProdotti);
        setTwipsGeometry(l, left, top, labelWidth, 390);
        auto* t = TxtCampo.place(boxes[i].box, new QLineEdit);
        t->setParent(FrTabProdotti);
        setTwipsGeometry(t, left + labelWidth + 60, top, 540, 390);
        // OptKey has the same index as the box beside it, and CmdAggiornaDb_Click relies on that
        // when it looks up the column of the chosen key.
        if (i < 3) {  // the key options beside barcode, supplier article code and description
            auto* o = OptKey.place(i, new QRadioButton);
            o->setParent(FrTabProdotti);
            o->setToolTip(QStringLiteral("Chiave"));
            setTwipsGeometry(o, left + labelWidth + 660, top, 360, 390);
        }
    }
    // The barcode is the preset key. It takes effect only once box 0 holds a column number above
    // 0.
    OptKey.at(0)->setChecked(true);
    const auto label = [&](const char* name, const char* text, int left, int top, int width) {
        placedControl<QLabel>(FrTabProdotti, QString::fromLatin1(name), QString::fromUtf8(text), left, top, width, 390);
    };
    label("Label10", "Taglia:", 90, 3930, 780);
    CheckAccoda = placedControl<QCheckBox>(FrTabProdotti, QStringLiteral("CheckAccoda"), QStringLiteral("Accoda Descr."), 900, 3930, 1620, 390);
    label("Label11", "Tipo Materiale:", 2640, 3930, 1380);
    CkAccodaTipoMat =
        placedControl<QCheckBox>(FrTabProdotti, QStringLiteral("CkAccodaTipoMat"), QStringLiteral("Accoda Descr."), 4080, 3930, 1800, 390);
    label("Label12", "Quantità:", 90, 4380, 900);
    CkSomma = placedControl<QCheckBox>(FrTabProdotti, QStringLiteral("CkSomma"), QStringLiteral("Somma"), 1020, 4380, 1140, 390);
    CkProd = placedControl<QCheckBox>(FrTabProdotti, QStringLiteral("CkProd"), QStringLiteral("Aggiorna solo Prodotti Esistenti"), 2220, 4380,
                                      3660, 390);
    const auto small = [&](const char* name, const char* text, int left) {
        placedControl<QLabel>(FrTabProdotti, QString::fromLatin1(name), QString::fromUtf8(text), left, 4830, 1860, 330);
    };
    small("Label13", "Fornitore", 90);
    small("Label14", "Reparto", 2040);
    small("Label15", "Genere", 3990);
    Fornitore = placedControl<QComboBox>(FrTabProdotti, QStringLiteral("Fornitore"), QString(), 90, 5190, 1860, 390);
    CmbReparto = placedControl<QComboBox>(FrTabProdotti, QStringLiteral("CmbReparto"), QString(), 2040, 5190, 1860, 390);
    Genere = placedControl<QComboBox>(FrTabProdotti, QStringLiteral("Genere"), QString(), 3990, 5190, 1860, 390);
    // Editable, so a name not in the list can be typed; the import takes the current text of the
    // supplier and the department, not an index.
    for (QComboBox* c : {Fornitore, CmbReparto, Genere}) c->setEditable(true);
    label("Label16", "Num. riga inizio:", 90, 5640, 1500);
    TxtRiga = placedControl<QLineEdit>(FrTabProdotti, QStringLiteral("TxtRiga"), QString(), 1620, 5640, 480, 390);
    TxtRiga->setText(QStringLiteral("1"));
    TxtCarSpeciale = placedControl<QLineEdit>(FrTabProdotti, QStringLiteral("TxtCarSpeciale"), QString(), 2160, 5640, 420, 390);
    CmdPulisci = placedControl<QPushButton>(FrTabProdotti, QStringLiteral("CmdPulisci"), QStringLiteral("Pulisci"), 2640, 5610, 1020, 450);
    CmdAggiornaDb =
        placedControl<QPushButton>(FrTabProdotti, QStringLiteral("CmdAggiornaDb"), QStringLiteral("Aggiorna Prodotti"), 3720, 5610, 2130, 450);
    // Enabled by CmdLoadExcell_Click or CmdLoadTesto_Click, so the update cannot be clicked on
    // this button before a file has been loaded.
    CmdAggiornaDb->setEnabled(false);
    connect(CmdPulisci, &QPushButton::clicked, this, [this] { CmdPulisci_Click(); });
    connect(CmdAggiornaDb, &QPushButton::clicked, this, [this] { CmdAggiornaDb_Click(); });
    // A touch station has no keyboard: the column numbers and the first row on the keypad, the
    // character to clean and the supplier, department and category on the keyboard.
    for (QLineEdit* box : FrTabProdotti->findChildren<QLineEdit*>(TxtCampo.name())) setFieldKeyboardMode(box, 1);
    setFieldKeyboardMode(TxtRiga, 1);
    setFieldKeyboardMode(TxtCarSpeciale, 3);
    // lineEdit() exists only because the combos were made editable above; on a list that is not
    // editable it would be a null pointer.
    for (QComboBox* c : {Fornitore, CmbReparto, Genere}) setFieldKeyboardMode(c->lineEdit(), 3);
}

void AggiornaArchivio::CaricaCboReparto() {
    runStep(name(), QStringLiteral("CaricaCboReparto"), [&] {
        CmbReparto->clear();
        // The blank entry comes first, so a freshly filled list stands on "no department".
        CmbReparto->addItem(QStringLiteral(" "));
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione FROM Reparti ORDER BY TRIM(Descrizione)"));
        while (q.next()) {
            const QString d = q.value(0).toString().trimmed();
            // Two kinds of name are left out: those starting with "reparto" in any case, such as
            // "Reparto 5", and those whose text from the eighth character on is a number, such as
            // "Cucina 12", where mid(7) is "12".
            if (d.left(7).toUpper() == QLatin1String("REPARTO") || isRegionalNumber(d.mid(7))) continue;
            CmbReparto->addItem(d);
        }
    });
}

namespace {

// A look-up combo: a blank first entry, then the first column of each row of the query.
void fillLookupCombo(const QString& window, const QString& proc, QComboBox* combo, platform::Database& db, const QString& sql) {
    // Clearing and the blank entry come before the query, so if the query fails the list still
    // holds its blank entry and the old names are gone.
    runStep(window, proc, [&] {
        combo->clear();
        combo->addItem(QString());
        QSqlQuery q = db.query(sql);
        while (q.next()) combo->addItem(q.value(0).toString());
    });
}

}  // namespace

void AggiornaArchivio::CaricaFornitori() {
    // The suppliers come from DbPuntoCassa, while departments and categories come from DbBar. Rows
    // without a description are left out, as they would add further blank entries.
    fillLookupCombo(name(), QStringLiteral("CaricaFornitori"), Fornitore, DbPuntoCassa,
                    QStringLiteral("SELECT Descrizione FROM Fornitori WHERE Descrizione IS NOT NULL ORDER BY Descrizione"));
}

void AggiornaArchivio::CaricaCboGeneri() {
    // A row whose Eliminato was never set holds NULL; COALESCE turns that into 0, so the row is
    // listed. Without it the comparison would be unknown and the row would drop out.
    fillLookupCombo(name(), QStringLiteral("CaricaCboGeneri"), Genere, DbBar,
                    QStringLiteral("SELECT Descrizione FROM GeneriMagazzino WHERE COALESCE(Eliminato, 0) = 0 ORDER BY TRIM(Descrizione)"));
}

void AggiornaArchivio::CmdPulisci_Click() {
    loading(true);
    // The text in TxtCarSpeciale is removed from the loaded list, with the first row taken from
    // TxtRiga. This changes the list in memory, not the file: loading the file again brings the
    // text back.
    runStep(name(), QStringLiteral("CmdPulisci_Click"), [&] { dataimport::removeText(ListFileRecord->model(), TxtCarSpeciale->text(), numberIn(TxtRiga)); });
    ListFileRecord->refresh();
    loading(false);
}

void AggiornaArchivio::CmdAggiornaDb_Click() {
    // "7" is the answer no. The question comes before anything is changed, the boxes included.
    if (NewMsgBox(QStringLiteral("Vuoi Aggiornare la l'archivio con i dati presenti nella lista?"), 4) == QLatin1String("7")) return;
    // Box 31, the markup, is not among them: it is passed on as text below, so a blank one stays
    // blank.
    zeroBlankBoxes(TxtCampo, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 27});
    loading(true);
    dataimport::ProductImportSettings s;
    for (int k = 0; k <= 13; ++k) s.columns[k] = boxValue(k);
    // The chosen key counts only if its column is mapped. With OptKey 1 chosen and box 1 at 0,
    // keyBox stays negative, so the import is told that there is no key column.
    for (int k = 0; k < 3 && s.keyBox < 0; ++k)
        if (OptKey.at(k)->isChecked() && boxValue(k) > 0) s.keyBox = k;
    s.startRow = numberIn(TxtRiga);
    s.mode = OptAggiornamento.at(0)->isChecked()   ? dataimport::UpdateMode::AddOnly
             : OptAggiornamento.at(1)->isChecked() ? dataimport::UpdateMode::UpdateOnly
                                                   : dataimport::UpdateMode::AddAndUpdate;
    // Handed over as typed, without numberIn, so decimals and a blank reach the import unchanged.
    s.markup = TxtCampo.at(31)->text();
    s.appendSize = CheckAccoda->isChecked();
    s.appendMaterialType = CkAccodaTipoMat->isChecked();
    s.addQuantity = CkSomma->isChecked();
    s.supplier = Fornitore->currentText();
    s.department = CmbReparto->currentText();
    // the counters of added and updated rows move while the pass runs
    Label1->setText(QStringLiteral("0"));
    Label2->setText(QStringLiteral("0"));
    Label1->show();
    Label2->show();
    // Called back during the pass. The pass holds the thread, so without paintNow the counters
    // would be redrawn only at its end.
    s.counted = [this](int added, int updated) {
        Label1->setText(QString::number(added));
        Label2->setText(QString::number(updated));
        paintNow();
    };
    const dataimport::ProductImportOutcome out = dataimport::importProducts(ListFileRecord->model(), s, [](const QString& line) { showFlashNotice(line); });
    loading(false);
    if (!out.stopMessage.isEmpty()) {  // an early end: the counters as they moved, no stopped row
        NewMsgBox(out.stopMessage, 0);
        return;
    }
    showCounters(QString::number(out.added), QString::number(out.updated), QString::number(out.stoppedAt));
    // The list of products not found is shown from the text file in the program folder; the step
    // has its own error report, so a preview that does not open still leaves the closing message
    // and the exit to follow.
    if (!out.missing.isEmpty())
        runStep(name(), QStringLiteral("CmdAggiornaDb_Click"), [] { AnteprimaFileNotepad(station().programFolder + QStringLiteral("\\ProdottiMancanti.txt")); });
    NewMsgBox(QStringLiteral("Operazione eseguita. Rilanciare programma."), 0);
    // Only a pass that went through to the end asks the program to close, as the message before it
    // announces; the early return above leaves it running.
    requestExit();
}

// Each step catches and reports its own error, so that one missing file or table does not leave
// the rest of the window empty. Some steps build on earlier ones: the general column captions are
// written before the menu headings that replace four of them, and the product list is filled
// before its search panel is set up.
void AggiornaArchivio::Form_Load() {
    const auto step = [this](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            // currentError turns whatever was thrown into an AppError, so errors of other types
            // are reported with a number and a text as well.
            const AppError e = currentError();
            SegnalaErrore(name(), QStringLiteral("Form_Load"), e.description, QString::number(e.number));
        }
    };
    step([&] { setTwipsGeometry(CaricamentoInCorso, 4800, 3240, 3600, 1920); });
    step([&] {
        // Creates the alias file empty when it is absent, so the name matching of the automatic
        // reading has a file to work with. An existing one is left alone.
        if (!platform::fileExists(aliasesIni())) platform::writeText(aliasesIni(), QString());
    });
    step([&] {
        const QString start = LeggiIni(rootSetUp(), QStringLiteral("PathExcell"), QStringLiteral("LastPathRecFile"),
                                       station().programFolder + QStringLiteral("\\Excel"));
        // A workbook folder not made yet, or gone since: the program folder, as no fault.
        setFolder(platform::folderExists(start) ? start : station().programFolder);
    });
    step([&] { MaskDalInventario->setDate(platform::now().date()); });
    step([&] {
        for (int i = 0; i < SSTab1->count(); ++i) SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
    });
    ListModel& list = ListFileRecord->model();
    step([&] {
        // column() counts from 1 and the captions from 0: column 1 reads "Campo 0", column 30
        // reads "Campo 29".
        for (int k = 1; k <= 30; ++k) list.column(k).Text = Traduci(QStringLiteral("Campo")) + QLatin1Char(' ') + QString::number(k - 1);
    });
    step([&] { LeggiFileSaldi(10, *this); });
    CaricaCboReparto();
    CaricaCboGeneri();
    CaricaFornitori();
    step([&] {
        // The names pass through a temporary list model, because the warehouse routine fills lists
        // and not combo boxes; it returns the name to be selected, which can be set only after the
        // entries are there.
        ListModel names;
        const QString selected = CaricaMagazzini(names, false);
        CbMagazzino->clear();
        for (const ListItem& it : names.items()) CbMagazzino->addItem(it.Text);
        CbMagazzino->setCurrentText(selected);
    });
    CaricaLstProdotti();
    step([&] {
        CaricaComboListe(CmbCampiRicerca, LstProdotti->model(), 2, 10, 0, FrRicercaVeloce, TextCerca, CmdCercaLista, false, CmdSelTutti,
                         true, CmdStampaLista);
        setTwipsHeight(CmbCampiRicerca, 315);  // the column box keeps inside the panel
    });
    step([&] {
        // The number given to each key is the one ClickPulsante switches on: 4 for the network, 6
        // for leaving, 8 for the tobacco prices, 9 for the menu. The two must be changed together.
        DisegnaTasto(CmdInternet, 4, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdUscita, 6, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdPrezzoTabacchi, 8, QStringLiteral("Marrone"), 2, this, 0);
        DisegnaTasto(CmdCreaMenu, 9, QStringLiteral("Marrone"), workingModeZorid() ? 1 : 3, this, 0);
    });
    step([&] {
        if (!workingModeZorid()) return;
        // Over the columns "Crea Menù" reads (Campo 2 to Campo 5): a header one column to the
        // left would name the dish after a column the command never takes.
        const char* const headers[] = {"Descrizione", "Genere", "Prezzo", "Stampante"};
        // With i = 0 the heading goes to column 3, the one captioned "Campo 2"; with i = 3 to
        // column 6, "Campo 5".
        for (int i = 0; i < 4; ++i) list.column(i + 3).Text = Traduci(QString::fromLatin1(headers[i]));
    });
    step([&] {
        const InterfaceSettings& s = interfaceSettings();
        list.Font = stationListFont();
        for (QWidget* w : std::initializer_list<QWidget*>{ListFileRecord, FileExcel}) {
            setBackColor(w, s.ListBackColor1);
            setForeColor(w, s.ListForeColor1);
        }
        ListFileRecord->refresh();
        // the window's ground; the frames and switches of the product and customer tabs on the
        // control ground, with the captions in the frames' text colour
        setBackColor(this, s.Sfondo1);
        std::vector<QWidget*> grounded{CkProd, CkSomma, CheckAccoda, CkAccodaTipoMat, FrTabProdotti, FrClienti};
        std::vector<QWidget*> captioned{FrTabProdotti, FrClienti, CkProd};
        for (int k = 0; k < 3; ++k) {
            grounded.push_back(OptKey.at(k));
            captioned.push_back(OptKey.at(k));
        }
        // The labels of this tab are found by the array's object name, direct children only, so
        // the other captions of the frame, such as "Fornitore", are not among those coloured here.
        for (QLabel* l : FrTabProdotti->findChildren<QLabel*>(LblCampo.name(), Qt::FindDirectChildrenOnly)) captioned.push_back(l);
        for (QWidget* w : grounded) setBackColor(w, s.Sfondo2);
        for (QWidget* w : captioned) setForeColor(w, s.ListTitleColor2);
    });
    step([&] { CaricaSfondoForm(*this); });
    step([&] { SSTab1->setCurrentIndex(0); });
}

// Fills the product picker from the product table in memory. Each product runs as a step of its
// own, so one that cannot be shown is reported and the others still appear.
void AggiornaArchivio::CaricaLstProdotti() {
    ListModel& m = LstProdotti->model();
    m.clear();
    const auto& products = ProdottiRam();
    for (int i = 1; i <= products.ubound(); ++i)
        runStep(name(), QStringLiteral("cmdGenere_Click"), [&] {
            const RecordProdottoRam& p = products[i];
            // Products of another warehouse than 0 and products without a department are not
            // offered.
            if (p.IdMagazzino != 0 || p.CodReparto == 0) return;
            ListItem& r = m.add(amountText(p.Prezzo1, false));
            const QString values[] = {p.Descrizione, regionalNumberText(p.Quantita), p.UnitaMisura, QString::number(p.Cod), p.BarCode,
                                      p.Fornitore, QString::number(p.CodFornitore), amountRegionalText(p.Costo), p.Genere};
            // The first column is the row's own text, so value k goes to sub-item k + 1. The
            // barcode, value 4, ends up in sub-item 5, from where LstProdotti_Click reads it; a
            // change of this order has to be made there and in the column headings too.
            for (int k = 0; k < 9; ++k) r.setSubItems(k + 1, values[k]);
        });
    LstProdotti->refresh();
}

namespace {
// The workbooks the spreadsheet reader opens: the file list shows no other file of the folder.
const QStringList kWorkbooks{QStringLiteral("*.xls")};
}  // namespace

// folder_ takes the folder that showFolder returns and not the one asked for, so the path used for
// loading is the one whose contents are on the screen.
void AggiornaArchivio::setFolder(const QString& folder) { folder_ = showFolder(folder, DirExcel, FileExcel, kWorkbooks); }

// A click on a folder lists its files and keeps it for the next opening.
void AggiornaArchivio::DirExcel_Click(const QString& entry) {
    runStep(name(), QStringLiteral("DirExcel_Change"), [&] {
        const QString target = folderOfEntry(folder_, entry);
        showFiles(target, FileExcel, kWorkbooks);
        folder_ = target;
        // Written last: if the folder cannot be listed, the step ends before this line and the ini
        // file keeps the previous folder.
        ScriviIni(rootSetUp(), QStringLiteral("PathExcell"), QStringLiteral("LastPathRecFile"), target);
    });
}

// The file chosen in the list, in the list's folder; a load leaves its whole path in the box, and
// that path is kept (a file name holds no separator).
QString AggiornaArchivio::chosenFile() const {
    const QString chosen = TxtFileScelto->text();
    if (chosen.contains(QLatin1Char('\\')) || chosen.contains(QLatin1Char('/'))) return chosen;
    // With folder "C:\Excel" and "listino.xls" in the box the result is "C:\Excel\listino.xls".
    // Once a load has put that path in the box, the next call returns it unchanged instead of
    // adding the folder a second time.
    return folder_ + QLatin1Char('\\') + chosen;
}

// Showing is painted at once because the work that follows blocks the event loop; hiding needs no
// such push, as control goes back to the event loop soon after.
void AggiornaArchivio::loading(bool shown) {
    CaricamentoInCorso->setVisible(shown);
    if (shown) {
        CaricamentoInCorso->raise();
        paintNow();
    }
}

// A click on a file loads it at once. Without "Lettura automatica" this is the plain load; with it
// the file is read as a requisition list, its product names are matched with the archive, and the
// totals are shown.
void AggiornaArchivio::FileExcel_Click(const QString& fileName) {
    TxtFileScelto->setText(fileName);
    if (!CkLetturaAutomatica->isChecked()) {
        CmdLoadExcell_Click();
        return;
    }
    const QString proc = QStringLiteral("LeggiFileExcel_Click");
    const auto step = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            const AppError e = currentError();
            SegnalaErrore(name(), proc, e.description, QString::number(e.number));
        }
    };
    TxtFileScelto->setText(chosenFile());
    // Stays false if the reading throws, so an error ends in the same message and return as a
    // reading that reports failure.
    bool read = false;
    ReadProgress progress{name(), [this](int min, int max) { ProgressBar1->setRange(min, max); },
                          [this](int value) { ProgressBar1->setValue(value); }};
    step([&] {
        // The invoice switch picks the reader that deals with categories. Both fill the same list,
        // so matching and totals below work the same way for either.
        read = CkCaricoFattura->isChecked() ? LeggiFileExcellRequisitionCategorie(TxtFileScelto->text(), ListFileRecord->model(), &progress)
                                            : LeggiFileExcellRequisition(TxtFileScelto->text(), ListFileRecord->model(), &progress);
    });
    ListFileRecord->refresh();
    if (!read) {
        NewMsgBox(QStringLiteral("Operazione Non Eseguita correttamente!"), 0);
        return;
    }
    QStringList unmatched;
    // The alias file supplies names recorded earlier; what is still not found comes back as a list
    // of names.
    step([&] { unmatched = dataimport::matchProductNames(ListFileRecord->model(), aliasesIni()); });
    ListFileRecord->refresh();
    for (const QString& n : unmatched) {
        MsgBox(n);
        // Showing and logging go name by name, and the logging has its own step, so one failed log
        // entry does not hide the remaining names.
        step([&] { dataimport::logPriceNotFound(n); });
    }
    step([&] { CalcolaTotaliFile(); });
    NewMsgBox(QStringLiteral("Operazione eseguita correttamente"), 0);
}

// Reads the chosen workbook into the list and tells whether that worked. The catch keeps an error
// inside the method, so the loading panel is taken away on the last line in either case.
void AggiornaArchivio::CmdLoadExcell_Click() {
    loading(true);
    try {
        // The full path stays in the box afterwards; chosenFile recognises it by its separators.
        TxtFileScelto->setText(chosenFile());
        ReadProgress progress{name(), [this](int min, int max) { ProgressBar1->setRange(min, max); },
                              [this](int value) { ProgressBar1->setValue(value); }};
        const bool read = LeggiFileExcell(TxtFileScelto->text(), ListFileRecord->model(), &progress);
        ListFileRecord->refresh();
        NewMsgBox(read ? QStringLiteral("Operazione eseguita correttamente") : QStringLiteral("Operazione Non Eseguita correttamente!"), 0);
        CmdAggionaClienti->setEnabled(true);
        CmdAggiornaDb->setEnabled(true);
    } catch (...) {
        const AppError e = currentError();
        NewMsgBox(e.description, 0);
        TracciaErrore(e, name(), QStringLiteral("cmdloadexcel_click"));
    }
    loading(false);
}

void AggiornaArchivio::CmdLoadTesto_Click() {
    // Emptied before the file is opened, so after a failed load no rows of an earlier file remain
    // to be taken for the new one.
    ListFileRecord->model().clear();
    try {
        const int records = dataimport::loadTextRecords(chosenFile(), ListFileRecord->model());
        ListFileRecord->refresh();
        // The number of records goes to the first counter; the empty texts clear the other two
        // without showing them.
        showCounters(QString::number(records), QString(), QString());
        NewMsgBox(QStringLiteral("Operazione eseguita"), 0);
        CmdAggiornaDb->setEnabled(true);
        CmdAggionaClienti->setEnabled(true);
    } catch (...) {
        // Rows added before the error are already in the model; the refresh brings the screen in
        // line with it.
        ListFileRecord->refresh();
        const AppError e = currentError();
        NewMsgBox(e.description, 0);
        TracciaErrore(e, name(), QStringLiteral("CmdTesto_Click"));
    }
}

void AggiornaArchivio::CmdAccess_Click() {
    const QString answer = NewMsgBox(QStringLiteral("Aggiornamento Archivi. Vuoi aggiornare adesso ?"), 3);
    // Dialog type 3 has a third button: "2" is cancel and "7" is no, and both leave.
    if (answer == QLatin1String("2") || answer == QLatin1String("7")) return;
    const QString table = InserisciStringa(
        translatePiece(QStringLiteral("Inserire il nome della tabella del database: ")) + TxtFileScelto->text(),
        QString(), QString(), QStringLiteral("Falso"), false);
    const QString count = InserisciStringa(QStringLiteral("Inserire num. campi database"), QString(), QString(), QStringLiteral("Falso"), false);
    try {
        // Text that is no number is raised as an error and ends in the catch below, shown and
        // logged like a failed load. A blank entry counts as 0 fields and leaves quietly, with the
        // list as it was.
        if (!count.trimmed().isEmpty() && !isRegionalNumber(count.trimmed()))
            throw AppError(13, QStringLiteral("Type mismatch"));
        const int fields = count.trimmed().isEmpty() ? 0 : static_cast<int>(qRound64(readRegionalNumber(count.trimmed())));
        if (fields == 0) return;
        // The database is looked for in the folder DbNew under the program folder, not in the
        // folder shown in the list.
        dataimport::loadTableRows(station().programFolder + QStringLiteral("\\DbNew\\") + TxtFileScelto->text(), table, fields,
                                  ListFileRecord->model());
    } catch (...) {
        const AppError e = currentError();
        NewMsgBox(e.description, 0);
        TracciaErrore(e, name(), QStringLiteral("CmdAccess"));
    }
    ListFileRecord->refresh();
}

// The column arguments are the positions of quantity and cost in the given list, which differ from
// list to list: 5 and 4 in the file list, 2 and 1 in the document list.
void AggiornaArchivio::showTotals(const ListModel& list, int quantityColumn, int costColumn) {
    const QStringList captions = dataimport::totalsCaptions(dataimport::listTotals(list, quantityColumn, costColumn));
    Label1->setText(captions[0]);
    Label2->setText(captions[1]);
    Label1->show();
    Label2->show();
}

void AggiornaArchivio::CalcolaTotaliFile() { showTotals(ListFileRecord->model(), 5, 4); }

// Works out the two work lists from the loaded file and shows one of them in its place: the
// documents when "Carico Fatture" is on, the requisitions otherwise. Both lists are filled through
// their models, so they are refreshed whichever one is shown.
void AggiornaArchivio::Command1_Click() {
    const bool load = CkCaricoFattura->isChecked();
    const QStringList notices = dataimport::CalcolaLista(ListFileRecord->model(), LstDoc->model(), LstRequisition->model(), load);
    for (const QString& n : notices) MsgBox(n);
    ListView* shown = load ? LstDoc : LstRequisition;
    ListView* other = load ? LstRequisition : LstDoc;
    for (ListView* l : {ListFileRecord, LstDoc, LstRequisition}) l->refresh();
    ListFileRecord->hide();
    other->hide();
    // The work lists get no position when they are created; they take that of the file list here,
    // before being shown.
    shown->setGeometry(ListFileRecord->geometry());
    shown->show();
    // Totals are shown for the loads alone; for requisitions the two labels keep what they had.
    if (load) showTotals(LstDoc->model(), 2, 1);
}

// The average costs worked again from the stored inventory and the lines of the two work lists.
void AggiornaArchivio::Command2_Click() {
    runStep(name(), QStringLiteral("Command2_Click"),
            [&] { calibraCostoMedio(LstDoc->model(), LstRequisition->model(), CkLetturaAutomatica->isChecked()); });
}

// "Leggi file": the movements of the documents of the document list, loads and other rows apart.
void AggiornaArchivio::CmdLeggiDaFile_Click() {
    runStep(name(), QStringLiteral("CmdLeggiDaFile_Click"),
            [&] { LeggiDocumentiDaFile(reconcileDatabasePath(), LstDoc->model(), LstRequisition->model()); });
    LstDoc->refresh();
    LstRequisition->refresh();
}

// "Genera Requisizioni": the loads and requisitions of the two work lists booked again, day by day.
void AggiornaArchivio::CmdOkProdIns_Click() {
    runStep(name(), QStringLiteral("CmdOkProdIns_Click"),
            [&] { generaRequisizioni(LstDoc->model(), LstRequisition->model(), CkLetturaAutomatica->isChecked()); });
}

// The product picker opened on a requisition row, beside the work lists.
void AggiornaArchivio::LstRequisition_Click(int row) {
    // Row numbers count from 1; a number outside the list is ignored, so TxtIndex does not get a
    // row that is not there.
    if (row < 1 || row > LstRequisition->model().count()) return;
    TxtIndex->setText(QString::number(row));
    // The title of the picker names the row being assigned, since the frame covers part of the
    // window.
    FrProdotti->setTitle(LstRequisition->model().item(row).Text);
    FrProdotti->show();
    FrProdotti->raise();
}

// The product chosen for the row of TxtIndex: the name recorded, the rows of that name renamed.
void AggiornaArchivio::LstProdotti_Click(int row) {
    // TxtIndex carries the row from the click in the requisition list to the choice made here. It
    // is tested against the present length again, because the list may have been worked out anew
    // since the picker opened.
    const int target = numberIn(TxtIndex);
    if (row < 1 || row > LstProdotti->model().count() || target < 1 || target > LstRequisition->model().count()) return;
    // Sub-item 5 is the barcode, as CaricaLstProdotti fills it; it identifies the chosen product.
    scegliProdottoRequisizione(LstRequisition->model(), target, LstProdotti->model().item(row).SubItems(5));
    LstRequisition->refresh();
    FrProdotti->hide();
}

void AggiornaArchivio::CbMagazzino_Click() {
    // Translates the chosen name into the warehouse number and leaves it in the box. It runs on a
    // choice of the user, as activated does not fire when the program selects an entry.
    runStep(name(), QStringLiteral("CbMagazzino_Click"),
            [&] { TxtIdMagazzino->setText(QString::number(CercaNomeMagazzino(CbMagazzino->currentText()))); });
}

// Kind 0, the plain load, hides the warehouse list; return and requisition, 1 and 2, show it.
void AggiornaArchivio::CkTipoCarico_Click(int index) { CbMagazzino->setVisible(index != 0); }

// A box that was never placed reads 0 like a blank one, so callers can run through a whole range
// of numbers without testing which exist.
int AggiornaArchivio::boxValue(int box) const {
    const QLineEdit* t = TxtCampo.at(box);
    return t ? numberIn(t) : 0;
}

// Counts the stock from the loaded list. The notices are gathered inside the step and shown after
// it, so the dialogs do not interrupt the count.
void AggiornaArchivio::CmdInventario_Click() {
    if (NewMsgBox(QStringLiteral("Vuoi Aggior nare la l'archivio con i dati presenti nella lista?"), 4) == QLatin1String("7")) return;
    zeroBlankBoxes(TxtCampo, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    QStringList notices;
    runStep(name(), QStringLiteral("Cmdinventario_Click"), [&] {
        notices = dataimport::countStock(ListFileRecord->model(), numberIn(TxtIniInventario), boxValue(100), boxValue(102));
        // In the same step as the count and after it: if the count fails, the reload is skipped
        // along with it.
        CaricaMagazzinoRAM();  // the station's product table follows the count (the picker list keeps its figures)
    });
    for (const QString& n : notices) NewMsgBox(n, 0);
}

// The three counters of a finished pass, each shown once it has a figure.
void AggiornaArchivio::showCounters(const QString& first, const QString& second, const QString& third) {
    // An empty text clears its label but does not hide it again; a label shown by an earlier pass
    // stays visible without a figure.
    const std::pair<QLabel*, const QString*> counters[] = {{Label1, &first}, {Label2, &second}, {Label3, &third}};
    for (const auto& [label, text] : counters) {
        label->setText(*text);
        if (!text->isEmpty()) label->show();
    }
}

// Imports the loaded rows as customers. The map goes from box number to list column, with 0 for a
// value the file does not have; blank boxes outside the list just below also arrive as 0 through
// boxValue.
void AggiornaArchivio::CmdAggionaClienti_Click() {
    if (NewMsgBox(QStringLiteral("Vuoi Aggiornare l'archivio con i dati presenti nella lista?"), 4) == QLatin1String("7")) return;
    zeroBlankBoxes(TxtCampo, {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28});
    std::map<int, int> columns;
    for (int k = 14; k <= 30; ++k) columns[k] = boxValue(k);
    try {
        const int counter = dataimport::importCustomers(ListFileRecord->model(), columns, numberIn(TxtInizioRigaCli));
        // The pass yields a single figure, which goes to the third counter; the first two are set
        // to 0 so that no numbers of an earlier product import remain.
        showCounters(QStringLiteral("0"), QStringLiteral("0"), QString::number(counter));
        NewMsgBox(QStringLiteral("Operazione eseguita"), 0);
    } catch (...) {
        const AppError e = currentError();
        NewMsgBox(e.description, 0);
        TracciaErrore(e, name(), QStringLiteral("CmdAggionaClienti_Click"));
    }
}

void AggiornaArchivio::CmdInternet_Click() {
    showFlashNotice(QStringLiteral("Servizio a richiesta di carico ed aggiornamento in automatico."));
    runStep(name(), QStringLiteral("CmdInternet_Click"), [] {
        // An unknown name yields a null pointer, in which case nothing opens. The window is shown
        // modal, so this one waits until it is closed.
        if (Form* f = formByName(QStringLiteral("FrmAggiornamentoPrezzi"))) f->Show(vbModal);
    });
}

// Downloads the price list, reads it into the file list, replacing what was shown there, and
// updates the tobacco prices from it. Without a download it stops before the list is touched.
void AggiornaArchivio::CmdPrezzoTabacchi_Click() {
    const QString proc = QStringLiteral("CmdPrezzoTabacchi_Click");
    if (NewMsgBox(QStringLiteral("Vuoi Aggiornare l'archivio dei prezzi delle sigarette?"), 4) == QLatin1String("7")) return;
    const QString file = station().databaseRoot + QStringLiteral("\\Files\\FilePrezziTabacchi.xls");
    bool downloaded = false;
    runStep(name(), proc, [&] {
        // The target folder may not exist on this station yet, and a file cannot be saved into a
        // folder that is not there; an existing one is no error for mkpath.
        QDir().mkpath(QFileInfo(platform::localPath(file)).absolutePath());
        const QString address = tobaccoPriceListAddress().trimmed();
        // A blank address skips the call altogether. An exception in this step also leaves
        // downloaded at false, so the three cases share one message.
        downloaded = !address.isEmpty() && DownloadFile(address, file);
    });
    if (!downloaded) {
        NewMsgBox(QStringLiteral("Impossibile scaricare file prezzi aggiornato. Controllare connessione internet."), 6);
        return;
    }
    showFlashNotice(QStringLiteral("Scarico file prezzi tabacchi avvenuto correttamente."));
    loading(true);
    bool ok = false;
    runStep(name(), proc, [&] {
        ReadProgress progress{name(), [this](int min, int max) { ProgressBar1->setRange(min, max); },
                              [this](int value) { ProgressBar1->setValue(value); }};
        ok = LeggiFileExcell(file, ListFileRecord->model(), &progress);
    });
    ListFileRecord->refresh();
    dataimport::TobaccoOutcome out;
    runStep(name(), proc, [&] {
        out = dataimport::updateTobaccoPrices(ListFileRecord->model(), [this](int row, int rows) {
            // The bar starts at 3. For a list of fewer than 3 rows max keeps the upper end at 3,
            // so the range never has its end below its start; with 120 rows it runs from 3 to 120.
            ProgressBar1->setRange(3, std::max(rows, 3));
            ProgressBar1->setValue(row);
        });
        // The product table in memory is loaded again after the update, so the station goes on
        // with the new prices.
        CaricaMagazzinoRAM();
    });
    loading(false);
    NewMsgBox(ok ? QStringLiteral("Ok") : QStringLiteral("NO"), 0);
    Label1->setText(QStringLiteral("Aggiornati: %1").arg(out.updated));
    Label1->show();
    Label2->setText(QStringLiteral("Non TRovati: %1").arg(out.notFound));
    Label2->show();
}

// Makes dishes of the list rows as they stand; the columns are fixed ones, named by the headings
// Form_Load sets, and no column boxes are read.
void AggiornaArchivio::CmdCreaMenu_Click() {
    try {
        dataimport::createDishes(ListFileRecord->model());
    } catch (...) {
        const AppError e = currentError();
        NewMsgBox(e.description, 0);
        TracciaErrore(e, name(), QStringLiteral("CmdCreaMenu_Click"));
    }
}

void AggiornaArchivio::ClickPulsante(int index) {
    runStep(name(), QStringLiteral("PremiPulsante"), [&] { EffettoTasto(index, this, 1); });
    // The index is zero-based and the cases carry the key numbers given to DisegnaTasto. Number 7
    // has no command and falls to the default, like numbers above 9.
    switch (index + 1) {
    case 1: CmdLoadExcell_Click(); break;
    case 2: CmdLoadTesto_Click(); break;
    case 3: CmdAccess_Click(); break;
    case 4: CmdInternet_Click(); break;
    case 5: CmdAggiornaDb_Click(); break;
    case 6: CmdUscita_Click(); break;
    case 8: CmdPrezzoTabacchi_Click(); break;
    case 9: CmdCreaMenu_Click(); break;
    default: break;
    }
}

void AggiornaArchivio::CmdUscita_Click() { Unload(); }
