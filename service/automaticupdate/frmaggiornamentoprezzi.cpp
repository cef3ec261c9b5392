/*
 * Lets the user pick an "*.xls" file from a folder, reads it into the model of ListFileRecord and
 * runs one of two actions on that model. Every folder change goes through setFolder, which keeps
 * folder_, both lists and the place box in step, while a single click on a folder only previews
 * its files. A click on a file fills the model; after that automaticupdate::importBookings or
 * automaticupdate::removeLoadedDocuments consumes it. Most handlers run their work in guarded
 * steps, so an error in one step does not stop the steps after it.
 */
#include "service/automaticupdate/frmaggiornamentoprezzi.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/placebox.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/products.h"
#include "platform/paths.h"
#include "service/automaticupdate/updatefiles.h"
#include "restaurant/dishes/dishwidgets.h"
#include "service/folderlists.h"
#include "service/spreadsheetlists.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString kName = QStringLiteral("FrmAggiornamentoPrezzi");

// The initialiser runs once at program start and makes the window available by name. It needs
// kName, which is initialised first because it stands above it in the same file.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<FrmAggiornamentoPrezzi>(); });
    return true;
}();

QString setUpIni() { return station().programFolder + QStringLiteral("\\SetUp.ini"); }

// Answers the same pointer with its own type, so a control can be created, named and stored in one
// expression.
template <typename T>
T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

FrmAggiornamentoPrezzi::FrmAggiornamentoPrezzi() : LblTitoli(this, "LblTitoli") {
    setObjectName(kName);
    setCaption(QStringLiteral("Aggiornamento Automatico"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 11400, 8100);

    // The label is created without a parent, so it is given the window here; the index is its
    // place in LblTitoli, which other methods use to reach it.
    const auto title = [this](int i, const QString& text, int left, int top, int width) {
        auto* l = LblTitoli.place(i, new QLabel(text));
        l->setParent(this);
        setTwipsGeometry(l, left, top, width, 330);
    };
    title(1, QStringLiteral("Cartella"), 120, 120, 3600);
    Drive1 = named(new QComboBox(this), "Drive1");
    setTwipsGeometry(Drive1, 120, 480, 3600, 480);
    DirExcel = named(new QListWidget(this), "DirExcel");
    setTwipsGeometry(DirExcel, 120, 1080, 3600, 2640);
    title(2, QStringLiteral("Files di aggiornamento"), 120, 3840, 3600);
    FileExcel = named(new QListWidget(this), "FileExcel");
    setTwipsGeometry(FileExcel, 120, 4200, 3600, 2640);
    for (QListWidget* l : {DirExcel, FileExcel}) l->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 34px; }"));  // a finger's row

    // Title 0 is used again by CmdElimina_Click, which replaces this text with the count of
    // changed rows.
    title(0, QStringLiteral("Contenuto Files"), 3900, 120, 7380);
    TxtFileScelto = placedControl<QLineEdit>(this, QStringLiteral("TxtFileScelto"), QString(), 3900, 480, 7380, 480);
    TxtFileScelto->setReadOnly(true);
    ListFileRecord = named(new ListView(this), "ListFileRecord");
    ListFileRecord->model().Name = ListFileRecord->objectName();
    // From column 31 on the caption runs one behind the column: columns 30 and 31 both read "Campo
    // 30" and column 51 reads "Campo 50". Form_Load rewrites the captions of columns 1 to 30 only.
    for (int i = 1; i <= 51; ++i) ListFileRecord->model().addColumn(QStringLiteral("Campo %1").arg(i <= 30 ? i : i - 1));
    setTwipsGeometry(ListFileRecord, 3900, 1080, 7380, 5760);
    ListReport = named(new ListView(this), "ListReport");
    ListReport->model().Name = ListReport->objectName();
    for (int k = 0; k <= 5; ++k) ListReport->model().addColumn(QStringLiteral("Campo %1").arg(k));
    // This is the same rectangle as that of ListFileRecord, so only the upper one of the two can
    // be seen. The report stays hidden until CmdElimina_Click shows and raises it.
    setTwipsGeometry(ListReport, 3900, 1080, 7380, 5760);
    ListReport->hide();

    CmdAggiornaPrenotazioni =
        placedControl<QPushButton>(this, QStringLiteral("CmdAggiornaPrenotazioni"), QStringLiteral("Aggiorna Prenotazioni"), 3900, 7020, 3000, 840);
    CmdElimina = placedControl<QPushButton>(this, QStringLiteral("CmdElimina"), QStringLiteral("Elimina"), 7080, 7020, 1980, 840);
    CmdUscita = placedControl<QPushButton>(this, QStringLiteral("CmdUscita"), QStringLiteral("&Esci"), 9240, 7020, 2040, 840);

    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), "CaricamentoInCorso");
    // The panel lies over the lists; without a filled background they would show through it.
    CaricamentoInCorso->setAutoFillBackground(true);
    setTwipsGeometry(CaricamentoInCorso, 5100, 2880, 4800, 1920);
    placedControl<QLabel>(CaricamentoInCorso, QStringLiteral("Label1"), QStringLiteral("Caricamento in corso..."), 240, 360, 4320, 360);
    ProgressBar1 = named(new QProgressBar(CaricamentoInCorso), "ProgressBar1");
    setTwipsGeometry(ProgressBar1, 240, 780, 4320, 420);
    placedControl<QLabel>(CaricamentoInCorso, QStringLiteral("Label2"), QStringLiteral("Attendere!"), 240, 1320, 4320, 360);
    CaricamentoInCorso->hide();

    Frstart = named(new QGroupBox(QStringLiteral("Aggiornamento automatico"), this), "Frstart");
    Frstart->setAutoFillBackground(true);
    // The panel ends at 1200 + 4800 = 6000, above the key row at 7020, so the three keys can be
    // used while it is shown. With no file read yet, the import has no rows to go through and
    // CmdElimina_Click returns at once.
    setTwipsGeometry(Frstart, 1200, 1200, 9000, 4800);
    auto* help = placedControl<QLabel>(Frstart, QStringLiteral("Label3"),
                                       QStringLiteral("Il seguente form consente di aggiornare i prezzi o quantità da file Excel provenienti da "
                                                      "fornitori. E' necessario richiedere filtro per i propri fornitori."),
                                       360, 480, 8280, 2640);
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CmdProsegui = placedControl<QPushButton>(Frstart, QStringLiteral("CmdProsegui"), QStringLiteral("Prosegui"), 3000, 3600, 3000, 840);
    // This has to follow the creation of the controls and of titles 0 to 2, since it shows or
    // hides them through their pointers.
    showStartPanel(true);

    createSkinArrays();
    // The activated signal comes from a choice by the user and not from changes made in code, so
    // setFolder can refill the box without starting Drive1_Change again.
    connect(Drive1, qOverload<int>(&QComboBox::activated), this, [this] { Drive1_Change(); });
    connect(DirExcel, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { DirExcel_Click(i->text()); });
    // A double click is preceded by a click on the same entry, so DirExcel_Click has already run
    // when the folder is opened.
    connect(DirExcel, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { DirExcel_DblClick(i->text()); });
    connect(FileExcel, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { FileExcel_Click(i->text()); });
    connect(CmdProsegui, &QPushButton::clicked, this, [this] { CmdProsegui_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(CmdAggiornaPrenotazioni, &QPushButton::clicked, this, [this] { CmdAggiornaPrenotazioni_Click(); });
    centerWindow(this);
}

void FrmAggiornamentoPrezzi::Form_Load() {
    // Each step catches its own errors, so a failure in the widths, the captions or the colours
    // still leaves a window that opens with its folder listed.
    const auto step = [this](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            SegnalaErrore(name(), QStringLiteral("Form_Load"), QString(), QString());
        }
    };
    ListModel& list = ListFileRecord->model();
    step([&] {
        QString section;
        // The number 29 is the one CmdUscita_Click passes when it writes the widths; the two must
        // stay equal for the widths to be found again.
        LeggiLarghezzaCampiLista(list, 29, section, list);
    });
    step([&] {
        for (int k = 1; k <= 30; ++k) list.column(k).Text = Traduci(QStringLiteral("Campo")) + QLatin1Char(' ') + QString::number(k);
        ListFileRecord->refresh();
    });
    // The program folder is set beforehand, so start holds a usable value even when reading the
    // ini file throws.
    QString start = station().programFolder;
    step([&] { start = LeggiIni(setUpIni(), QStringLiteral("Path"), QStringLiteral("Prezzi"), station().programFolder); });
    bool listed = false;
    step([&] {
        setFolder(start);
        // Reached only when setFolder did not throw; the flag therefore tells whether the fallback
        // below is needed.
        listed = true;
    });
    // A stored folder that is gone leaves the lists on the program folder, to move on from there.
    if (!listed) step([&] { setFolder(station().programFolder); });
    step([&] {
        // These calls share one step: if the first one throws, the three keys are not drawn.
        LeggiFileSaldi(3, *this);
        DisegnaTasto(CmdUscita, 2, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdElimina, 3, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdAggiornaPrenotazioni, 4, QStringLiteral("Marrone"), 1, this, 0);
    });
    step([&] {
        const InterfaceSettings& s = interfaceSettings();
        list.Font = stationListFont();
        setBackColor(ListFileRecord, s.ListBackColor1);
        setForeColor(ListFileRecord, s.ListForeColor1);
        ListFileRecord->refresh();
    });
    step([&] { CaricaSfondoForm(*this); });
}

void FrmAggiornamentoPrezzi::setFolder(const QString& folder) {
    // When showFolder throws, the assignment does not happen and folder_ still names the last
    // folder that could be listed. Drive1_Change relies on this to put its box back.
    folder_ = showFolder(folder, DirExcel, FileExcel, {QStringLiteral("*.xls")});
    places_ = platform::places();
    fillPlaceBox(Drive1, places_, platform::localPath(folder_));
}

QString FrmAggiornamentoPrezzi::childFolder(const QString& entry) const { return folderOfEntry(folder_, entry); }

// A place chosen lists its top; when it cannot be read the lists keep their folder and the box
// its place, with no message.
void FrmAggiornamentoPrezzi::Drive1_Change() {
    const QString chosen = Drive1->currentData().toString();
    if (chosen.isEmpty()) return;
    // On success setFolder has already refilled the box. On failure folder_ is unchanged, so the
    // selection is taken back to the place of that folder.
    if (!runStep(name(), QStringLiteral("Drive1_Change"), [&] { setFolder(chosen); }))
        selectPlaceOf(Drive1, places_, platform::localPath(folder_));
}

void FrmAggiornamentoPrezzi::DirExcel_Click(const QString& entry) {
    runStep(name(), QStringLiteral("DirExcel_Click"), [&] {
        const QString target = childFolder(entry);
        // Only the file list changes here; folder_ stays the parent whose folders DirExcel shows.
        // FileExcel_Click therefore has to work out which folder a file belongs to.
        showFiles(target, FileExcel, {QStringLiteral("*.xls")});
        // Written after the files could be listed, so a folder that fails to open is not stored.
        // Form_Load starts from this value the next time.
        ScriviIni(setUpIni(), QStringLiteral("Path"), QStringLiteral("Prezzi"), target);
    });
}

void FrmAggiornamentoPrezzi::DirExcel_DblClick(const QString& entry) {
    runStep(name(), QStringLiteral("DirExcel_DblClick"), [&] { setFolder(childFolder(entry)); });
}

void FrmAggiornamentoPrezzi::FileExcel_Click(const QString& fileName) {
    const QString proc = QStringLiteral("FileExcel_Click");
    const auto step = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            SegnalaErrore(name(), proc, QString(), QString());
        }
    };
    // The file may come from the previewed folder or from folder_ itself. With folder_ at C:\Dati
    // and "Hotel" as the current entry, a.xls is taken from C:\Dati\Hotel if it exists there,
    // otherwise from C:\Dati.
    QString folder = folder_;
    if (DirExcel->currentItem() && DirExcel->currentItem()->text() != QLatin1String(".."))
        folder = childFolder(DirExcel->currentItem()->text());
    if (!QFileInfo(platform::localPath(folder + QLatin1Char('\\') + fileName)).isFile()) folder = folder_;
    TxtFileScelto->setText(folder + QLatin1Char('\\') + fileName);
    step([&] { loading(true); });
    // Keeps a second file from being chosen during the read. The list is enabled again outside the
    // steps, so a failed read does not leave it locked.
    FileExcel->setEnabled(false);
    bool ok = false;
    step([&] {
        ReadProgress progress{name(), [this](int min, int max) { ProgressBar1->setRange(min, max); },
                              [this](int value) { ProgressBar1->setValue(value); }};
        // The flag stays false both when the reader answers false and when it throws, so the
        // success message appears only after a complete read.
        ok = LeggiFileExcellPrenotazioni(TxtFileScelto->text(), ListFileRecord->model(), &progress);
        ListFileRecord->refresh();
    });
    if (ok) NewMsgBox(QStringLiteral("Operazione eseguita correttamente"), 0);
    step([&] { loading(false); });
    FileExcel->setEnabled(true);
}

void FrmAggiornamentoPrezzi::loading(bool shown) {
    CaricamentoInCorso->setVisible(shown);
    // Raising is needed because CmdElimina_Click may have raised ListReport above the panel.
    if (shown) CaricamentoInCorso->raise();
}

// The start panel lies over the lists; they are put away while it is shown.
void FrmAggiornamentoPrezzi::showStartPanel(bool shown) {
    Frstart->setVisible(shown);
    for (QWidget* w : std::initializer_list<QWidget*>{Drive1, DirExcel, FileExcel, TxtFileScelto, ListFileRecord, LblTitoli.at(0),
                                                      LblTitoli.at(1), LblTitoli.at(2)})
        w->setVisible(!shown);
}

void FrmAggiornamentoPrezzi::CmdProsegui_Click() { showStartPanel(false); }

void FrmAggiornamentoPrezzi::ClickPulsante(int index) {
    runStep(name(), QStringLiteral("ImgPulsante_Click"), [&] { EffettoTasto(index, this, 1); });
    // The index counts from 0 while the cases use the key numbers given to DisegnaTasto in
    // Form_Load: index 1 becomes case 2, the exit.
    switch (index + 1) {
    case 2: CmdUscita_Click(); break;
    case 3: CmdElimina_Click(); break;
    case 4: CmdAggiornaPrenotazioni_Click(); break;
    default: break;
    }
}

void FrmAggiornamentoPrezzi::CmdUscita_Click() {
    // The widths are written in a step of their own, so that a failure there does not keep the
    // window open.
    runStep(name(), QStringLiteral("CmdUscita_Click"), [&] {
        QString section;
        ScriviLarghezzaCampiLista(ListFileRecord->model(), 29, section);
    });
    Unload();
}

void FrmAggiornamentoPrezzi::CmdAggiornaPrenotazioni_Click() {
    runStep(name(), QStringLiteral("CmdAggiornaPrenotazioni_Click"), [&] { automaticupdate::importBookings(ListFileRecord->model()); });
}

void FrmAggiornamentoPrezzi::CmdElimina_Click() {
    const QString proc = QStringLiteral("CmdElimina_Click");
    const ListModel& list = ListFileRecord->model();
    if (list.count() == 0) return;
    if (NewMsgBox(QStringLiteral("Vuoi Eliminare un DDT o Fattura?"), 4) == QLatin1String("7")) return;
    loading(true);
    const QString answer = InserisciStringa(QStringLiteral("Digitare i numeri documento separati da virgola:"),
                                            QStringLiteral("Carico Automatico"), QString(), QStringLiteral("Falso"), false);
    // An answer of "," is not empty but yields no numbers; the removal then runs, matches nothing
    // and ends with the message for no loads.
    const QStringList numbers = automaticupdate::documentNumbers(answer);
    if (answer.isEmpty()) {
        loading(false);
        return;
    }
    ListReport->model().clear();
    ListReport->refresh();
    automaticupdate::RemovalOutcome out;
    bool done = false;
    // Caught here rather than by runStep because the user has to see the error's own text. After a
    // failure out keeps its initial values and done stays false.
    try {
        out = automaticupdate::removeLoadedDocuments(list, numbers);
        done = true;
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, name(), proc);
        NewMsgBox(e.description, 0);
    }
    // Magazzino has changed only if the removal was committed, so this call depends on done. Its
    // own step lets the result be shown even if it fails.
    if (done) runStep(name(), proc, [] { CaricaMagazzinoRAM(); });
    LblTitoli.at(0)->setText(QStringLiteral("Nuovi: 0   Modificati: %1").arg(out.changed));
    loading(false);
    ListReport->show();
    ListReport->raise();
    // The failure has already been shown in the catch above, so no result message follows it.
    if (!done) return;
    if (out.loadsRemoved == 0)
        NewMsgBox(QStringLiteral("Nessun carico da eliminare: i documenti indicati non hanno più righe caricate."), 0);
    else
        NewMsgBox(QStringLiteral("Operazione eseguita"), 0);
}
