// The document archive window: layout, load, folder browser and scan options, the picture side
// (scan, file, rotation, stamp, display) and the record side (lists, one document, the reset,
// the party switch, the list print and the save).
#include "documents/archive/gestionedocumenti.h"

#include "core/base/errorlog.h"
#include "core/base/filefolders.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/forms/placebox.h"
#include "core/base/translationpieces.h"
#include "core/base/wincolor.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/touchfields.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "core/forms/comboentries.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/loadingpanel.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "documents/archive/documentregister.h"
#include "documents/cashbook/cashbook.h"
#include "documents/archive/twain.h"
#include "masterdata/customers.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/places.h"
#include "printing/previewloader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>

namespace {

const QString kName = QStringLiteral("GestioneDocumenti");
const QString kSection = QStringLiteral("OptFornitori");
const QString kScanner = QStringLiteral("Scanner");
const QString kProblem = QStringLiteral("Problemi nello svolgere correttamente la funzione!");
// Pairs of shown text and pattern. dialogFilter keeps the texts alone, so each must carry its
// pattern in brackets.
const QString kFilter = QStringLiteral(
    "JPEG File (*.jpg)|*.jpg|GIF File (*.gif)|*.gif|PNG File (*.png)|*.png|TIFF File (*.tif)|*.tif|BMP File (*.bmp)|*.bmp|All Files (*.*)|*.*");
// Suppliers, customers and the business have the search controls 1, 2 and 9. CmdStampaLista_Click
// turns these numbers back into a kind, so both places must agree.
constexpr int kListIndex[3] = {1, 2, 9};  // panel index of each party kind's list
constexpr int kFrameIndex[3] = {2, 8, 9};

QString rootSetUp() { return settings::filePath(settings::File::RootSetUp); }

QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width) {
    return placedControl<QLineEdit>(parent, QString::fromLatin1(name), QString(), left, top, width, 480);
}
QPushButton* key(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height = 540) {
    return placedControl<QPushButton>(parent, QString::fromLatin1(name), caption, left, top, width, height);
}
QComboBox* combo(QWidget* parent, const char* name, bool editable, int left, int top, int width) {
    auto* c = namedCombo(parent, QString::fromLatin1(name), editable);
    setTwipsGeometry(c, left, top, width, 480);
    return c;
}
QDateEdit* datePicker(QWidget* parent, const char* name, int left, int top) {
    auto* d = namedDatePicker(parent, QString::fromLatin1(name));
    setTwipsGeometry(d, left, top, 1800, 480);
    return d;
}

// "A|*.a|B|*.b" as the file dialog's filters.
QString dialogFilter(const QString& vbFilter) {
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    QStringList out;
    // Qt reads the pattern from the brackets in the text, so the second half of each pair is
    // dropped: "A (*.a)|*.a|B (*.b)|*.b" becomes "A (*.a);;B (*.b)". An odd last part is ignored.
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i];
    return out.join(QStringLiteral(";;"));
}

// The open-file dialog in the station's language, over the whole screen of a touch station and
// with rows a finger can hit.
void prepareFileDialog(QFileDialog& dialog) {
    // Must come first: the item views searched for below exist only in Qt's own dialog, not in the
    // one of the platform.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::LookIn, Traduci(QStringLiteral("Cerca in:")));
    dialog.setLabelText(QFileDialog::FileName, Traduci(QStringLiteral("Nome file:")));
    dialog.setLabelText(QFileDialog::FileType, Traduci(QStringLiteral("Tipo file:")));
    dialog.setLabelText(QFileDialog::Accept, Traduci(QStringLiteral("Apri")));
    dialog.setLabelText(QFileDialog::Reject, Traduci(QStringLiteral("Annulla")));
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) view->setIconSize(QSize(32, 32));
    // The whole free area without a frame, as the program's full-screen windows: a title bar would
    // push its keys off the screen.
    if (const QScreen* screen = dialog.screen()) {
        const QRect free = screen->availableGeometry();
        dialog.setWindowFlag(Qt::FramelessWindowHint, true);
        // The size is capped at the station's layout: on a free area of 1920 x 1040 the dialog
        // takes 1024 x 768 or 800 x 600 at the top left, and on a smaller area it takes what there
        // is.
        dialog.setGeometry(QRect(free.topLeft(), free.size().boundedTo(station().layout1024 ? QSize(1024, 768) : QSize(800, 600))));
    }
}

// The folder a picture was last chosen from through the open-file dialog, for the whole run.
QString& lastPictureFolder() {
    static QString folder;
    return folder;
}

// A name passes only if safeFileComponent would leave it unchanged. The user's text is refused
// rather than silently altered.
bool oneComponent(const QString& name) { return !name.isEmpty() && safeFileComponent(name) == name; }

// The constant exists for its side effect: the factory is registered during static initialisation,
// and the window is first asked for when the factory runs. It has to stay below kName, which must
// be initialised before it.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<GestioneDocumenti>(); });
    return true;
}();

}  // namespace

// The shared answer of the window to its callers. It holds true and a path after a picture was
// scanned or picked, false and a path after a stored document was shown, and it is empty after a
// reset or a failed scan.
ArchiveResult& archiveResult() {
    static ArchiveResult r;
    return r;
}

namespace {
// Both values outlive the window, so a state reset has to clear them separately.
const bool resetRegistered = registerStateReset([] {
    archiveResult() = {};
    lastPictureFolder().clear();
});
}

// Returns a reference so that the dialog can be replaced by another function with the same
// contract: parent, start folder and filter go in, the chosen path comes out, empty when the user
// cancels.
std::function<QString(QWidget*, const QString&, const QString&)>& GestioneDocumenti::openFileDialog() {
    static std::function<QString(QWidget*, const QString&, const QString&)> f = [](QWidget* parent, const QString& folder, const QString& filter) {
        QFileDialog dialog(parent, Traduci(QStringLiteral("Apri")), folder, dialogFilter(filter));
        prepareFileDialog(dialog);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    return f;
}

GestioneDocumenti::GestioneDocumenti()
    : FrListeInserimento(this, "FrListeInserimento"), FrRicercaVeloce(this, "FrRicercaVeloce"), CmbCampiRicerca(this, "CmbCampiRicerca"),
      TextCerca(this, "TextCerca"), CmdCercaLista(this, "CmdCercaLista"), CmdSelTutti(this, "CmdSelTutti"),
      CmdStampaLista(this, "CmdStampaLista"), LblTotale(this, "LblTotale"), LblFrame(this, "LblFrame"), OptCliFor(this, "OptCliFor") {
    build();
}

// Creates the controls and connects their signals. Stored options, colours and documents come
// later, in Form_Load, which relies on the controls being there.
void GestioneDocumenti::build() {
    setObjectName(kName);
    setCaption(QStringLiteral("Gestione Ottica dei Documenti"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 15240, 11160);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    setTwipsGeometry(SSTab1, 60, 60, 8700, 6420);
    const char* tabs[] = {"Fornitori", "Clienti", "Utente"};
    const char* frames[] = {"Documenti Fornitori", "Documenti Clienti", "Documenti Utente"};
    const char* lists[] = {"LstFornitori", "LstClienti", "LstUtenti"};
    const char* lastHeader[] = {"Cod.Cli-For", "cod cli for", "cod clifor"};
    // Addresses of the members, so that the loop can set each list pointer while it builds the
    // tabs.
    ListView** views[] = {&LstFornitori, &LstClienti, &LstUtenti};
    // k is the party kind and also the tab position, the list and the total label; i is the number
    // of the search controls. The two must not be mixed: kind 2 uses the search controls 9.
    for (int k = 0; k < 3; ++k) {
        auto* page = new QWidget;
        SSTab1->addTab(page, QString::fromLatin1(tabs[k]));
        auto* frame = FrListeInserimento.place(kFrameIndex[k], new QGroupBox(QString::fromLatin1(frames[k])));
        frame->setParent(page);
        setTwipsGeometry(frame, 60, 60, 8460, 5820);
        const int i = kListIndex[k];
        auto* panel = FrRicercaVeloce.place(i, new QGroupBox);
        panel->setParent(frame);
        setTwipsGeometry(panel, 60, 300, 8340, 600);
        CmbCampiRicerca.place(i, new QComboBox)->setParent(panel);
        TextCerca.place(i, new QLineEdit)->setParent(panel);
        CmdCercaLista.place(i, new QPushButton(QStringLiteral("Cerca")))->setParent(panel);
        CmdSelTutti.place(i, new QPushButton(QStringLiteral("Seleziona")))->setParent(panel);
        CmdStampaLista.place(i, new QPushButton(QStringLiteral("Stampa")))->setParent(panel);
        pictureQuickSearchKeys(CmdCercaLista.at(i), CmdSelTutti.at(i), CmdStampaLista.at(i));
        ListView* v = named(new ListView(frame), lists[k]);
        *views[k] = v;
        ListModel& m = v->model();
        m.Name = QString::fromLatin1(lists[k]);
        struct Col {
            const char* text;
            int width;
        };
        // Ten columns in the order of documentCells. The first is the row's own text, which
        // becomes the document key on a click. The last holds the signed party code and differs
        // between the lists in its heading only.
        for (const Col& c : {Col{"Id Doc", 700}, Col{"Data", 1100}, Col{"N. Documento", 1200}, Col{"Fornitore", 1800}, Col{"Totale", 1000},
                             Col{"Tipo Doc.", 1000}, Col{"Note", 1500}, Col{"Percorso", 2000}, Col{"Scadenza", 1100},
                             Col{lastHeader[k], 900}})
            m.addColumn(QString::fromLatin1(c.text), c.width, 0);
        m.changed();
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        setTwipsGeometry(v, 60, 960, 8340, 4320);
        auto* total = LblTotale.place(k, new QLabel);
        total->setParent(frame);
        setTwipsGeometry(total, 60, 5340, 8340, 360);
        connect(v, &ListView::ItemClick, this, [this, k](int) { listClick(k); });
        connect(CmdSelTutti.at(i), &QPushButton::clicked, this, [this, k] {
            runStep(name(), QStringLiteral("CmdSelTutti_Click"), [&] { SelezionaDeselezionaLista(list(k)->model()); });
        });
        // Hands over the control number i, not the kind k; the handler translates it.
        connect(CmdStampaLista.at(i), &QPushButton::clicked, this, [this, i] { CmdStampaLista_Click(i); });
    }
    auto* browser = new QWidget;
    SSTab1->addTab(browser, QStringLiteral("Cambio Percorso"));
    FrameTipoDoc = named(new QGroupBox(QStringLiteral("Cartelle"), browser), "FrameTipoDoc");
    setTwipsGeometry(FrameTipoDoc, 60, 60, 8460, 5820);
    Drive1 = combo(FrameTipoDoc, "Drive1", false, 120, 330, 8220);
    Dir1 = named(new QListWidget(FrameTipoDoc), "Dir1");
    setTwipsGeometry(Dir1, 120, 900, 4080, 3780);
    File1 = named(new QListWidget(FrameTipoDoc), "File1");
    setTwipsGeometry(File1, 4320, 900, 4020, 3780);
    CmdNuovaCartella = key(FrameTipoDoc, "CmdNuovaCartella", QStringLiteral("Nuova"), 120, 4800, 1800);
    CmdEliminaCartella = key(FrameTipoDoc, "CmdEliminaCartella", QStringLiteral("Elimina"), 2040, 4800, 1800);
    CkAutomaticScan = placedControl<QCheckBox>(FrameTipoDoc, QStringLiteral("CkAutomaticScan"), QStringLiteral("Automatic scan"), 4320, 4800, 2000, 480);
    CkTypeScanner = placedControl<QCheckBox>(FrameTipoDoc, QStringLiteral("CkTypeScanner"), QStringLiteral("Seleziona Scanner"), 4320, 5280, 2400, 480);

    Picture1Area = named(new QScrollArea(this), "Picture1Area");
    setTwipsGeometry(Picture1Area, 8820, 120, 6360, 6360);
    Picture1 = named(new QLabel, "Picture1");
    // The label is sized to the full picture by UpdatePicture, and the area around it scrolls.
    Picture1Area->setWidget(Picture1);
    HScroll1 = named(new QScrollBar(Qt::Horizontal, this), "HScroll1");
    setTwipsGeometry(HScroll1, 11220, 9360, 3960, 300);
    HScroll1->hide();

    FrSalvaDocumento = named(new QGroupBox(QStringLiteral("Documento"), this), "FrSalvaDocumento");
    setTwipsGeometry(FrSalvaDocumento, 60, 6540, 11040, 3480);
    QWidget* e = FrSalvaDocumento;
    const char* options[] = {"Fornitore", "Cliente", "Utente"};
    for (int i = 0; i < 3; ++i) {
        auto* o = OptCliFor.place(i, new QRadioButton(QString::fromLatin1(options[i])));
        o->setParent(e);
        setTwipsGeometry(o, 120 + i * 1500, 300, 1440, 480);
        // Qt sends clicked for a user's click and not for setChecked. Code that changes the party
        // therefore calls OptCliFor_Click itself.
        connect(o, &QRadioButton::clicked, this, [this, i] { OptCliFor_Click(i); });
    }
    auto* partyCaption = LblFrame.place(1, new QLabel(QStringLiteral("Fornitori")));
    partyCaption->setParent(e);
    setTwipsGeometry(partyCaption, 4800, 360, 1500, 360);
    // The customer and supplier combos share one place, as do their two keys. OptCliFor_Click
    // shows one pair, or neither for the business's own documents.
    CmbClienti = combo(e, "CmbClienti", true, 120, 840, 5280);
    CmfFornitori = combo(e, "CmfFornitori", true, 120, 840, 5280);
    CmdTabClienti = key(e, "CmdTabClienti", QStringLiteral("..."), 5520, 810, 720);
    CmdTabFornitori = key(e, "CmdTabFornitori", QStringLiteral("..."), 5520, 810, 720);
    placedControl<QLabel>(e, QStringLiteral("Label1"), QStringLiteral("Tipo"), 6420, 900, 900, 360);
    CmbTipoPagamento = combo(e, "CmbTipoPagamento", false, 7380, 840, 3480);
    placedControl<QLabel>(e, QStringLiteral("Label2"), QStringLiteral("Data"), 120, 1500, 900, 360);
    DtpDataDoc = datePicker(e, "DtpDataDoc", 1080, 1440);
    placedControl<QLabel>(e, QStringLiteral("Label3"), QStringLiteral("Numero"), 3000, 1500, 1100, 360);
    TxtNumDocumento = box(e, "TxtNumDocumento", 4140, 1440, 2100);
    placedControl<QLabel>(e, QStringLiteral("Label4"), QStringLiteral("Totale"), 6420, 1500, 900, 360);
    TxtTotale = box(e, "TxtTotale", 7380, 1440, 1800);
    TxtTotale->setAlignment(Qt::AlignRight);
    setFieldKeyboardMode(TxtTotale, 8);  // an amount: the keypad with its comma
    placedControl<QLabel>(e, QStringLiteral("Label5"), QStringLiteral("Scadenza"), 120, 2100, 950, 360);
    DtpDataScadenza = datePicker(e, "DtpDataScadenza", 1080, 2040);
    placedControl<QLabel>(e, QStringLiteral("Label6"), QStringLiteral("Note"), 3000, 2100, 1100, 360);
    TxtNote = box(e, "TxtNote", 4140, 2040, 6720);
    // Hidden fields carry the state of the record panel: TxtIdDoc the key, TxtNomeFile the picture
    // file to be copied, TxtPath the folder or the archived copy, TxtStartAutomatico the save that
    // follows a scan.
    for (QLineEdit** hidden : {&TxtIdDoc, &TxtNomeFile, &TxtPath, &TxtStartAutomatico, &TxtPathFileReturned}) {
        *hidden = new QLineEdit(e);
        (*hidden)->hide();
    }
    TxtIdDoc->setObjectName(QStringLiteral("TxtIdDoc"));
    TxtNomeFile->setObjectName(QStringLiteral("TxtNomeFile"));
    TxtPath->setObjectName(QStringLiteral("TxtPath"));
    TxtStartAutomatico->setObjectName(QStringLiteral("TxtStartAutomatico"));
    TxtPathFileReturned->setObjectName(QStringLiteral("TxtPathFileReturned"));
    // "0" stands for a document not stored yet; the save and the load both test for it.
    TxtIdDoc->setText(QStringLiteral("0"));

    Picture2 = named(new QLabel(this), "Picture2");
    Picture2->setAlignment(Qt::AlignCenter);
    setTwipsGeometry(Picture2, 11220, 6600, 3960, 2700);

    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), "CaricamentoInCorso");
    setTwipsGeometry(CaricamentoInCorso, 4800, 4800, 5400, 900);
    placedControl<QProgressBar>(CaricamentoInCorso, QStringLiteral("ProgressBar1"), QString(), 240, 360, 4920, 360);
    CaricamentoInCorso->hide();

    struct Cmd {
        QPushButton** key;
        const char* name;
        const char* caption;
    };
    // The position in this table is the key's number: ClickPulsante switches on it, Form_Load
    // colours by it and the left edge follows from it. "Salva" is number 7 and starts at 60 + 7 *
    // 1770 = 12450.
    const Cmd commands[] = {{&cmdAcquisisci, "cmdAcquisisci", "Scanner"}, {&CmdRotate, "CmdRotate", "Ruota"}, {&CmdCarica, "CmdCarica", "File"},
                            {&CmdSalva, "CmdSalva", "Nuovo"},           {&CmdStampa, "CmdStampa", "Stampa"}, {&CmdEsci, "CmdEsci", "Esci"},
                            {&CmdElimina, "CmdElimina", "Elimina"},     {&CmdSalvaDoc, "CmdSalvaDoc", "Salva"}};
    for (int n = 0; n < 8; ++n) {
        *commands[n].key = key(this, commands[n].name, QString::fromLatin1(commands[n].caption), 60 + n * 1770, 10200, 1680, 840);
        connect(*commands[n].key, &QPushButton::clicked, this, [this, n] { ClickPulsante(n); });
    }
    ImgHelp = key(this, "ImgHelp", QStringLiteral("?"), 14400, 9420, 780, 720);
    createSkinArrays();

    connect(ImgHelp, &QPushButton::clicked, this, [this] { runStep(name(), QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, 0); }); });
    connect(CkAutomaticScan, &QCheckBox::clicked, this, [this] { CkAutomaticScan_Click(); });
    connect(CmdNuovaCartella, &QPushButton::clicked, this, [this] { CmdNuovaCartella_Click(); });
    connect(CmdEliminaCartella, &QPushButton::clicked, this, [this] { CmdEliminaCartella_Click(); });
    connect(Drive1, qOverload<int>(&QComboBox::activated), this, [this] { Drive1_Change(); });
    connect(Dir1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The text of a line is indented and may be a bare folder name, so the full path is taken
        // from the item's data.
        runStep(name(), QStringLiteral("Dir1_Change"), [&] { setFolder(item->data(Qt::UserRole).toString()); });
    });
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { File1_Click(item->text()); });
    // Opens a register window modally and refills both combos once it closes, since customers or
    // suppliers may have been added or renamed there. The refill also empties the typed party
    // name. The window name is a string literal, so the captured pointer stays valid.
    const auto registerKey = [this](QPushButton* b, const char* window) {
        connect(b, &QPushButton::clicked, this, [this, window] {
            runStep(name(), QStringLiteral("CmdTab_Click"), [&] {
                if (Form* f = formByName(QString::fromLatin1(window))) f->Show(vbModal);
            });
            CaricaComboClientiFornitori();
        });
    };
    registerKey(CmdTabClienti, "frmClienti");
    registerKey(CmdTabFornitori, "frmFornitori");
    // Remembered because Form_Load must place the quick search controls again for the small
    // layout.
    layout800_ = !station().layout1024;
    if (layout800_) layOut800x600();
    centerWindow(this);
}

// Any kind other than 0 and 1 gives the list of the business itself.
ListView* GestioneDocumenti::list(int kind) const { return kind == 0 ? LstFornitori : (kind == 1 ? LstClienti : LstUtenti); }

// The business is the answer when neither of the first two options is checked.
int GestioneDocumenti::partyKind() const {
    if (OptCliFor.at(0)->isChecked()) return 0;
    if (OptCliFor.at(1)->isChecked()) return 1;
    return 2;
}

// Follows the program's clock, so the first opening in a new year leads to a new folder.
QString GestioneDocumenti::yearFolder() const {
    return station().programFolder + QStringLiteral("\\Files\\") + QString::number(platform::clock().now().date().year());
}

QString GestioneDocumenti::noPicturePath() const {
    // Any language other than Italian gets the English picture.
    return station().databaseRoot + (station().italian() ? QStringLiteral("\\Images\\Servizio\\ImgNoDisponibile.jpg")
                                                         : QStringLiteral("\\Images\\Servizio\\ImgNoDisponibile_eng.jpg"));
}

// Prepares the window in separate steps, in an order that matters: the folder and options first,
// then the column widths and search controls of the lists, then the combos and the kind words. The
// documents come last, because loading them resets the record panel, which uses the folder and
// selects a kind by its word.
void GestioneDocumenti::Form_Load() {
    const auto step = [this](const std::function<void()>& f) { runStep(name(), QStringLiteral("load"), f); };
    // Clears the answer of the previous use, so that a caller does not read an old path when the
    // user leaves without a picture.
    archiveResult() = {};
    const QString documents = yearFolder() + QLatin1Char('\\') + Traduci(QStringLiteral("Documenti"));
    // The folder list starts in the program folder; it moves below when the archive folder is there.
    step([&] { setFolder(station().programFolder); });
    step([&] {
        // "Files" itself is not created here. Without it error 76 ends the step before either
        // subfolder is made.
        if (!platform::folderExists(station().programFolder + QStringLiteral("\\Files")))
            throw AppError(76, QStringLiteral("Cartella Files mancante"));
        // The year comes before its document folder because mkdir creates one level at a time.
        if (!platform::folderExists(yearFolder())) QDir().mkdir(platform::localPath(yearFolder()));
        if (!platform::folderExists(documents)) QDir().mkdir(platform::localPath(documents));
    });
    step([&] {
        const QString stored = LeggiIni(rootSetUp(), kScanner, QStringLiteral("Path"), documents);
        // A stored folder can be gone, for example on a drive no longer plugged in; the year's
        // document folder is then used. If that is missing too, setFolder throws and the list
        // stays in the program folder.
        setFolder(platform::folderExists(stored) ? stored : documents);
    });
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] {
        const char* colours[] = {"Marrone", "Marrone", "Marrone", "Verde", "Marrone", "Grigio", "Marrone", "Marrone"};
        // Same order as the command table in build, so that colour and number belong to the same
        // key.
        QPushButton* keys[] = {cmdAcquisisci, CmdRotate, CmdCarica, CmdSalva, CmdStampa, CmdEsci, CmdElimina, CmdSalvaDoc};
        for (int n = 0; n < 8; ++n) DisegnaTasto(keys[n], n + 1, QString::fromLatin1(colours[n]), n == 4 ? 2 : 1, this, 0);
    });
    step([&] {
        // Both options are on when the entry is missing. The case of the stored word does not
        // matter, and any word other than "Vero" switches the option off.
        CkAutomaticScan->setChecked(LeggiIni(rootSetUp(), kScanner, QStringLiteral("LetturaAutomatica"), QStringLiteral("Vero")).toUpper() ==
                                    QLatin1String("VERO"));
        CkTypeScanner->setChecked(LeggiIni(rootSetUp(), kScanner, QStringLiteral("SelezionaScanner"), QStringLiteral("Vero")).toUpper() ==
                                  QLatin1String("VERO"));
    });
    step([&] { CaricaSfondoForm(*this); });
    step([&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(Picture2, s.Sfondo2);
        setBackColor(FrameTipoDoc, s.Sfondo2);
        setForeColor(FrameTipoDoc, s.ListTitleColor2);
        for (ListView* v : {LstFornitori, LstClienti, LstUtenti}) {
            setBackColor(v, s.ListBackColor2);
            setForeColor(v, s.ListForeColor2);
        }
    });
    for (int k = 0; k < 3; ++k) {
        step([&] {
            QString section = kSection;
            LeggiLarghezzaCampiLista(list(k)->model(), 8, section, list(k)->model());
        });
        step([&] {
            const int i = kListIndex[k];
            CaricaComboListe(CmbCampiRicerca.at(i), list(k)->model(), 3, 8, qint16(i), FrRicercaVeloce.at(i), TextCerca.at(i),
                             CmdCercaLista.at(i), true, CmdSelTutti.at(i), true, CmdStampaLista.at(i));
            setTwipsHeight(CmbCampiRicerca.at(i), 315);
            setTwipsLeft(FrRicercaVeloce.at(i), 60);
            setTwipsTop(FrRicercaVeloce.at(i), 300);
            if (layout800_) layOutQuickSearch800x600(i);
            // The totals under a list are those of the rows it shows, narrowed or put back.
            connectListSearch(CmbCampiRicerca.at(i), TextCerca.at(i), CmdCercaLista.at(i), list(k)->model(),
                              [this] { CalcolaTotaliDocumenti(); });
        });
    }
    step([&] {
        const char* captions[] = {"Fornitori", "Clienti", "Utente", "Cambio Percorso"};
        for (int t = 0; t < 4; ++t) SSTab1->setTabText(t, Traduci(QString::fromLatin1(captions[t])));
    });
    CaricaComboClientiFornitori();
    step([&] {
        SSTab1->setCurrentIndex(0);
        TxtIdDoc->setText(QStringLiteral("0"));
    });
    step([&] {
        CmbTipoPagamento->clear();
        // The order here is invoice, delivery note, other, which is not that of the kind numbers:
        // kind 0 stands at position 1. For this reason a kind is selected elsewhere by looking up
        // its word, not by its number.
        CmbTipoPagamento->addItems({documentKindWord(1), documentKindWord(0), documentKindWord(2)});
        CmbTipoPagamento->setCurrentIndex(0);
    });
    // Row 0 means that no list row is chosen, which leads to a plain reset of the panel.
    CaricaDatiDocumento(0, 0);
    CaricaDocumenti();
    sstab_Click();
}

void GestioneDocumenti::Form_Activate() { runStep(name(), QStringLiteral("Form_Activate"), [&] { fitFormToScreen(*this); }); }

void GestioneDocumenti::ClickPulsante(int index) {
    // Numbers outside the eight keys are ignored.
    if (index < 0 || index > 7) return;
    // The number can also arrive without a click on the key, so the disabled state is tested here
    // as well.
    if (index == 4 && !CmdStampa->isEnabled()) return;
    runStep(name(), QStringLiteral("EseguiTasto"), [&] { EffettoTasto(index, this, 1); });
    switch (index + 1) {
    case 1: cmdAcquisisci_Click(); break;
    case 2: CmdRotate_Click(); break;
    case 3: CmdCarica_Click(); break;
    case 4: CmdSalva_Click(); break;
    case 5: CmdStampa_Click(); break;
    case 6: CmdEsci_Click(); break;
    case 7: break;  // "Elimina" deletes nothing
    case 8: CmdSalvaDoc_Click(); break;
    default: break;
    }
}

// ---- Folder browser and options ----

void GestioneDocumenti::setFolder(const QString& folder) {
    const QString local = platform::localPath(folder);
    // Checked before anything changes: after error 76 the current folder, the folder list and the
    // file list are still those of before. Drive1_Change relies on it.
    if (!QFileInfo(local).isDir()) throw AppError(76, QStringLiteral("Percorso non trovato: ") + folder);
    // Kept in Windows form without a closing backslash, since file names are added with one. The
    // loop stops at three characters so that a drive top such as "C:\" keeps its own.
    folder_ = platform::windowsPath(local);
    while (folder_.endsWith(QLatin1Char('\\')) && folder_.size() > 3) folder_.chop(1);
    // Must run before listFolders, which looks up the folder's place in the list refreshed here.
    showPlaces();
    listFolders(local);
    const QDir dir(local);
    File1->clear();
    File1->addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void GestioneDocumenti::showPlaces() {
    // Read again at each change of folder, so places that appeared or went away in the meantime
    // are shown correctly.
    places_ = platform::places();
    fillPlaceBox(Drive1, places_, platform::localPath(folder_));
}

void GestioneDocumenti::listFolders(const QString& local) {
    Dir1->clear();
    // The way down from the top of the folder's place, one line a folder, the folder itself last.
    const int at = platform::placeHolding(places_, local);
    // A folder that belongs to no known place is shown from the root of the file system.
    const QString top = at >= 0 ? places_[size_t(at)].folder : QDir::rootPath();
    QStringList way;
    // Climbs from the folder to the top and puts each step in front. With the top at /mnt/usb, the
    // folder /mnt/usb/a/b gives the three lines /mnt/usb, a and b. The loop also ends when there
    // is no folder above, so the way holds at least the folder itself.
    for (QString f = QDir::cleanPath(local);;) {
        way.prepend(f);
        QDir up(f);
        if (f == top || !up.cdUp()) break;
        f = up.absolutePath();
    }
    // Three blanks per level show the depth; the real path travels in the item's data, where the
    // click handler reads it.
    const auto line = [&](const QIcon& icon, int level, const QString& text, const QString& folder) {
        auto* item = new QListWidgetItem(icon, QString(level * 3, QLatin1Char(' ')) + text, Dir1);
        item->setData(Qt::UserRole, folder);
        return item;
    };
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon), closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int level = 0;
    for (const QString& f : way) {
        // The top line shows the whole path in Windows form, the lines below it just the folder's
        // name.
        QListWidgetItem* item = line(open, level, level == 0 ? platform::windowsPath(f) : QFileInfo(f).fileName(), f);
        ++level;
        // Marks the current folder. Setting it from code does not send itemClicked, so setFolder
        // is not entered again.
        if (f == way.last()) Dir1->setCurrentItem(item);
    }
    // Then the folders inside it.
    const QDir dir(local);
    // After the loop, level is one deeper than the current folder, which indents its subfolders
    // below it.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        line(closed, level, name, dir.filePath(name));
}

// Empty at the top of a place or when there is no folder above. The delete key treats an empty
// answer as a refusal.
QString GestioneDocumenti::parentFolder() const {
    const QString local = platform::localPath(folder_);
    QDir up(local);
    if (platform::isPlaceTop(places_, local) || !up.cdUp()) return QString();
    return up.absolutePath();
}

void GestioneDocumenti::Drive1_Change() {
    const QString chosen = Drive1->currentData().toString();
    if (chosen.isEmpty()) return;
    try {
        // On failure setFolder leaves the current folder alone, so the place box can be put back
        // from it in the handler below.
        setFolder(chosen);
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("Drive1_Change"));
        NewMsgBox(QStringLiteral("Attenzione..Periferica non disponibile o non pronta!"), 48);
        // The list stays on the place of the folder it shows.
        showPlaces();
    }
}

void GestioneDocumenti::CkAutomaticScan_Click() {
    runStep(name(), QStringLiteral("CkAutomaticScan_Click"), [&] {
        // Written at each click, with the same two words that Form_Load compares.
        ScriviIni(rootSetUp(), kScanner, QStringLiteral("LetturaAutomatica"),
                  CkAutomaticScan->isChecked() ? QStringLiteral("Vero") : QStringLiteral("Falso"));
    });
}

void GestioneDocumenti::CmdNuovaCartella_Click() {
    const QString prompt = Traduci(QStringLiteral("Inserire")) + QLatin1Char(' ') + Traduci(QStringLiteral("Nome")) + QLatin1Char(' ') +
                           Traduci(QStringLiteral("cartella")) + QLatin1Char(':');
    const QString answer = InserisciStringa(prompt, QString(), QString(), QStringLiteral("Falso"), false).trimmed();
    // Cancelling and entering blanks both end here, without a message.
    if (answer.isEmpty()) return;
    // One new folder inside the current one: a name that is no single component is refused.
    if (!oneComponent(answer)) {
        NewMsgBox(QStringLiteral("Nome cartella non valido"), 0);
        return;
    }
    const QString target = folder_ + QLatin1Char('\\') + answer;
    // A file of the same name blocks the new folder too, so both are tested.
    if (platform::folderExists(target) || platform::fileExists(target)) {
        NewMsgBox(QStringLiteral("Cartella già esistente"), 0);
        return;
    }
    // mkdir reports failure by its return value and throws nothing, so the message is given here.
    if (!QDir().mkdir(platform::localPath(target))) {
        NewMsgBox(QStringLiteral("Impossibile creare la cartella"), 0);
        return;
    }
    // The new folder becomes the current one, so the next scan or save goes into it.
    runStep(name(), QStringLiteral("CmdNuovaCartella_Click"), [&] { setFolder(target); });
}

void GestioneDocumenti::CmdEliminaCartella_Click() {
    if (NewMsgBox(Traduci(QStringLiteral("Sei sicuro di voler eliminare la cartella?")), 4, QString()) == QLatin1String("7")) return;
    // Only an empty folder goes (never the top of a place); its parent becomes the current folder.
    const QString up = parentFolder();
    if (up.isEmpty() || !QDir().rmdir(platform::localPath(folder_))) {
        NewMsgBox(QStringLiteral("Impossibile eliminare la cartella: non è vuota o è in uso"), 0);
        return;
    }
    runStep(name(), QStringLiteral("CmdEliminaCartella_Click"), [&] { setFolder(up); });
}

// Stores the column widths of the three lists and the current folder. Form_Load reads both back at
// the next opening. The window closes afterwards in any case.
void GestioneDocumenti::CmdEsci_Click() {
    for (ListView* v : {LstFornitori, LstClienti, LstUtenti})
        runStep(name(), QStringLiteral("CmdEsci_Click"), [&] {
            QString section = kSection;
            ScriviLarghezzaCampiLista(v->model(), 8, section);
        });
    runStep(name(), QStringLiteral("CmdEsci_Click"), [&] { ScriviIni(rootSetUp(), kScanner, QStringLiteral("Path"), folder_); });
    Unload();
}

// ---- Pictures ----

void GestioneDocumenti::handBack(const QString& path) { archiveResult() = {true, path}; }

// Runs f and, when it throws, reports the error and asks the user. The answer "4" runs f again
// from its start, so f must be fit to be repeated. The answer "5" returns true and the caller goes
// on as if f had worked; any other answer returns false and the caller stops.
bool GestioneDocumenti::askingStep(const QString& proc, const std::function<void()>& f) {
    for (;;) {
        try {
            f();
            return true;
        } catch (...) {
            // Copied at once, since both the report and the question below need the same error.
            const AppError err = currentError();
            SegnalaErrore(name(), proc, err.description, QString::number(err.number));
            const QString answer = NewMsgBox(kProblem + QLatin1Char(' ') + err.description, 2, QStringLiteral("MESSAGGIO DI ERRORE"));
            if (answer == QLatin1String("4")) continue;
            return answer == QLatin1String("5");
        }
    }
}

// Scans one page into a new file of the current folder, shows it and hands its path back. With the
// automatic flag set, the document is then saved without a further key.
void GestioneDocumenti::cmdAcquisisci_Click() {
    qint64 number = 0;
    try {
        // The number is taken before the scan and is used up even when the scan fails, so a later
        // scan gets a different file name.
        number = takeScanNumber();
    } catch (...) {
        SegnalaErrore(name(), QStringLiteral("cmdAcquisisci_Click"), currentError().description, QString::number(currentError().number));
        return;
    }
    // Number 57 gives ScanDoc57.bmp in the current folder.
    const QString path = folder_ + QStringLiteral("\\ScanDoc") + QString::number(number) + QStringLiteral(".bmp");
    // The common way out of a scan that did not work: a message, and an empty answer so that the
    // caller finds no path.
    const auto failed = [&] {
        MsgBox(kProblem);
        archiveResult() = {};
    };
    // The choice of the scanner comes first. A result other than 0 counts as a failure here and in
    // the scan below.
    if (CkTypeScanner->isChecked() && SelezionaSorgenteTwain() != 0) return failed();
    const qint16 r = CkAutomaticScan->isChecked() ? AcquisisciTwainAutomatico(300.0f, 2, 0, 0, 0, 0, path) : AcquisisciTwain(path);
    if (r != 0) return failed();
    // The save copies the file named here, so the scan has to be entered before CmdSalvaDoc_Click
    // may run.
    TxtNomeFile->setText(path);
    handBack(path);
    runStep(name(), QStringLiteral("cmdAcquisisci_Click"), [&] {
        ImmagineDocumento = DocumentImage::fromFile(path);
        UpdatePicture();
    });
    // The flag is set through setAutoSave. The reset of the panel leaves it alone, so it holds
    // until it is changed there.
    if (TxtStartAutomatico->text() == QLatin1String("Vero")) {
        CmdSalvaDoc_Click();
        // The save resets the panel; the caller still reads the scanned picture.
        handBack(path);
    }
}

void GestioneDocumenti::CmdCarica_Click() {
    // The dialog opens where a picture was last chosen from, before that in the archive's folder.
    QString start = lastPictureFolder();
    // The remembered folder may have been removed since; the archive's current folder then takes
    // its place.
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = platform::localPath(folder_);
    QString chosen;
    if (!askingStep(QStringLiteral("CmdCarica_Click"), [&] { chosen = openFileDialog()(this, start, kFilter); })) return;
    // Empty after a cancelled dialog, and also when the user chose to go on after an error in it.
    if (chosen.isEmpty()) return;
    // Remembered before the file is read, so the next dialog opens in the same folder even if this
    // file is no picture.
    lastPictureFolder() = QFileInfo(chosen).absolutePath();
    loadPictureFile(platform::windowsPath(chosen));
}

void GestioneDocumenti::loadPictureFile(const QString& path) {
    // fromFile throws before the assignment takes place, so a file that cannot be read leaves the
    // shown picture untouched.
    if (!askingStep(QStringLiteral("CmdCarica_Click"), [&] { ImmagineDocumento = DocumentImage::fromFile(path); })) return;
    TxtNomeFile->setText(path);
    UpdatePicture();
    handBack(TxtNomeFile->text());
}

void GestioneDocumenti::File1_Click(const QString& fileName) {
    const QString path = folder_ + QLatin1Char('\\') + fileName;
    runStep(QStringLiteral("Mod. funzioni"), QStringLiteral("file1 click"), [&] { ImmagineDocumento = DocumentImage::fromFile(path); });
    runStep(QStringLiteral("Mod. funzioni"), QStringLiteral("file1 click"), [&] { UpdatePicture(); });
    // The picture picked is the one "Salva" files (the archive kept the document without it).
    TxtNomeFile->setText(path);
    handBack(path);
}

void GestioneDocumenti::UpdatePicture() {
    // Without a picture the display stays as it is.
    if (ImmagineDocumento.isNull()) return;
    askingStep(QStringLiteral("UpdatePicture"), [&] {
        const QImage& full = ImmagineDocumento.picture();
        Picture1->setPixmap(QPixmap::fromImage(full));
        // The scroll area does not resize its content, so the label must take the picture's full
        // size for the scroll bars to reach all of it.
        Picture1->resize(full.size());
    });
    askingStep(QStringLiteral("UpdatePicture"), [&] {
        // Scaled in proportion into the small preview: a page of 1200 x 1600 in an area of 264 x
        // 180 becomes 135 x 180.
        Miniatura = ImmagineDocumento.scaled(Picture2->contentsRect().width(), Picture2->contentsRect().height());
        Picture2->setPixmap(QPixmap::fromImage(Miniatura.picture()));
    });
    // The bar is meant for files with several frames. Its range counts from 1, like the active
    // frame.
    if (ImmagineDocumento.frameCount() > 1) {
        HScroll1->setRange(1, ImmagineDocumento.frameCount());
        HScroll1->setValue(ImmagineDocumento.activeFrame());
        HScroll1->show();
    } else HScroll1->hide();
}

void GestioneDocumenti::CmdRotate_Click() {
    if (ImmagineDocumento.isNull()) return;
    askingStep(QStringLiteral("CmdRotate_Click"), [&] {
        DocumentImage turned = ImmagineDocumento.rotated();
        if (turned.isNull()) {
            MsgBox(QStringLiteral("Failed to FlipRotate"));
            return;
        }
        // The turn changes the picture in memory. The save copies the file named in TxtNomeFile,
        // so the archived file keeps its original position.
        ImmagineDocumento = turned;
        UpdatePicture();
    });
}

void GestioneDocumenti::CmdStampa_Click() {
    if (ImmagineDocumento.isNull()) return;
    askingStep(QStringLiteral("CmdStampa_Click"), [&] {
        // The result replaces the current picture, so a second press stamps the picture that
        // already carries a stamp.
        ImmagineDocumento = ImmagineDocumento.withCornerStamp();
        UpdatePicture();
    });
}

// Shows the placeholder picture, or a white page of 320 x 240 when that cannot be read, so the
// display does not keep the picture of another document. TxtNomeFile is not touched, and the
// placeholder is therefore not taken for the document's own file.
void GestioneDocumenti::showNoPicture() {
    try {
        ImmagineDocumento = DocumentImage::fromFile(noPicturePath());
    } catch (...) {
        QImage blank(320, 240, QImage::Format_RGB32);
        blank.fill(Qt::white);
        ImmagineDocumento = DocumentImage::fromImage(blank);
    }
    UpdatePicture();
}

// ---- Record side ----

void GestioneDocumenti::CaricaComboClientiFornitori() {
    runStep(name(), QStringLiteral("CaricaComboClientiFornitori"), [&] {
        // each combo given its names in one go (a site's 50,000 customers added one by one were
        // most of the window's opening)
        setComboEntries(CmbClienti, customerNamesAsShown() << QString());
        // Cleared after the filling, so that no name looks chosen before the user picks one.
        CmbClienti->setEditText(QString());
        QStringList suppliers;
        const auto& table = VettoreFornitori();
        // The first and the last element of the table are left out: with five elements, 1, 2 and 3
        // are listed. Adding to i instead of subtracting from the size keeps an empty table from
        // wrapping around to a huge count.
        for (size_t i = 1; i + 1 < table.size(); ++i) suppliers << table[i].Descrizione;
        setComboEntries(CmfFornitori, suppliers << QString());
        CmfFornitori->setEditText(QString());
    });
}

void GestioneDocumenti::CaricaDocumenti() {
    // The loading panel goes up here and comes down in the last step; the work between runs in
    // steps of its own.
    runStep(name(), QStringLiteral("CaricaDocumenti"), [&] { FinestraCaricamento(*this, true); });
    // A reload ends a quick search under way: the rows it saved are those of before.
    for (int k = 0; k < 3; ++k) {
        list(k)->model().clear();
        list(k)->model().search = {};
        TextCerca.at(kListIndex[k])->clear();
    }
    // Must come before the rows are read. A row without a key would be listed with 0, and a click
    // on it would open an empty new document instead.
    runStep(name(), QStringLiteral("CaricaDocumenti"), [&] { keyUnkeyedDocuments(); });
    runStep(name(), QStringLiteral("CaricaDocumenti"), [&] {
        for (const ArchivedDocument& d : archivedDocuments()) {
            const QStringList cells = documentCells(d);
            // The sign of the party code picks the list. The first cell is the row's text and the
            // others become its sub-items, counted from 1.
            ListItem& row = list(int(partyKindOf(d.partyCode)))->model().add(cells[0]);
            for (int c = 1; c < cells.size(); ++c) row.setSubItems(c, cells[c]);
        }
    });
    for (ListView* v : {LstFornitori, LstClienti, LstUtenti}) {
        v->model().changed();
        // Columns count from 1 here and cells from 0: the document date is cell 1 in column 2, the
        // due date cell 8 in column 9.
        widenColumnsToCells(v, {2, 9});  // the document and due dates whole
    }
    // Needs the rows in place, since it adds up what the lists hold.
    CalcolaTotaliDocumenti();
    sstab_Click();
    runStep(name(), QStringLiteral("CaricaDocumenti"), [&] { FinestraCaricamento(*this, false); });
}

// Also called by the quick search, so that a narrowed list shows the total of the remaining rows.
void GestioneDocumenti::CalcolaTotaliDocumenti() {
    for (int k = 0; k < 3; ++k)
        runStep(name(), QStringLiteral("CalcolaTotaliDocumenti"), [&] {
            platform::Currency sum;
            const ListModel& m = list(k)->model();
            // Rows count from 1. The amounts are read back from the shown text; a cell that is no
            // number, as with a total stored as null, adds nothing.
            for (int i = 1; i <= m.count(); ++i)
                if (isRegionalNumber(m.item(i).cell(4))) sum += amountFromText(m.item(i).cell(4));
            LblTotale.at(k)->setText(parolaChiave(QStringLiteral("Totale")) + QStringLiteral(": ") + amountText(sum, false));
        });
}

// Index 0 shows the supplier controls, 1 the customer controls, and 2 hides both pairs because the
// business has no name to choose.
void GestioneDocumenti::OptCliFor_Click(int index) {
    // Needed for calls from code, where no click has set the option.
    OptCliFor.at(index)->setChecked(true);
    CmfFornitori->setVisible(index == 0);
    CmdTabFornitori->setVisible(index == 0);
    CmbClienti->setVisible(index == 1);
    CmdTabClienti->setVisible(index == 1);
    const char* words[] = {"Fornitori", "Clienti", "Utente"};
    LblFrame.at(1)->setText(Traduci(QString::fromLatin1(words[index])));
}

// Turns the record panel into an empty new document: key 0, today's date in both date fields, the
// kind invoice, the party supplier, no picture. It follows a reload, opens a new document, and
// serves as the fallback when no stored one can be loaded.
void GestioneDocumenti::sstab_Click() {
    const auto step = [this](const std::function<void()>& f) { runStep(name(), QStringLiteral("sstab_Click"), f); };
    step([&] {
        TxtIdDoc->setText(QStringLiteral("0"));
        CmfFornitori->setEditText(QString());
        CmbClienti->setEditText(QString());
    });
    step([&] {
        const QDate today = platform::clock().now().date();
        DtpDataDoc->setDate(today);
        TxtNumDocumento->clear();
        DtpDataScadenza->setDate(today);
        TxtTotale->clear();
    });
    step([&] {
        // Holds the folder until a save replaces it with the path of the filed copy.
        TxtPath->setText(folder_);
        TxtNote->clear();
    });
    step([&] { CmbTipoPagamento->setCurrentIndex(CmbTipoPagamento->findText(documentKindWord(1))); });
    step([&] { OptCliFor_Click(0); });
    step([&] {
        // Without a file name here a save finds no picture to copy, so the file of the document
        // shown before cannot be filed again by mistake.
        TxtNomeFile->clear();
        archiveResult() = {};
    });
    step([&] { showNoPicture(); });
}

void GestioneDocumenti::listClick(int kind) {
    const int row = list(kind)->model().selectedIndex();
    // Rows count from 1, and 0 means that nothing is selected.
    if (row == 0) return;
    const QString proc = kind == 0 ? QStringLiteral("LstFornitori_Click") : (kind == 1 ? QStringLiteral("LstClienti_Click") : QStringLiteral("LstUtenti_Click"));
    runStep(name(), proc, [&] {
        const ListItem& item = list(kind)->model().item(row);
        // Must be entered before CaricaDatiDocumento runs, which takes the key from this field and
        // not from the row.
        TxtIdDoc->setText(item.Text);
        TxtNomeFile->setText(item.SubItems(7));
    });
    CaricaDatiDocumento(kind, row);
}

// Shows the stored document whose key stands in TxtIdDoc. The list row supplies the party code,
// and the rest is read afresh from the database, so changes made since the list was filled are
// seen. Row 0 or key 0 leads to the empty panel.
void GestioneDocumenti::CaricaDatiDocumento(int kind, int row) {
    const QString proc = QStringLiteral("CaricaDatiDocumento");
    bool ok = false;
    TxtIdDoc->text().toInt(&ok);
    // Text that is no number counts as a new document.
    if (!ok) TxtIdDoc->setText(QStringLiteral("0"));
    if (row == 0) return sstab_Click();
    qint32 code = 0;
    // Stays 0, the business itself, if the cell cannot be read.
    runStep(name(), proc, [&] { code = list(kind)->model().item(row).SubItems(9).toInt(); });
    OptCliFor_Click(int(partyKindOf(code)));
    if (TxtIdDoc->text() == QLatin1String("0")) {
        FrSalvaDocumento->setTitle(Traduci(QStringLiteral("Nuovo documento")));
        return sstab_Click();
    }
    FrSalvaDocumento->setTitle(Traduci(QStringLiteral("Documento")) + QStringLiteral(": ") + TxtPath->text());
    std::optional<ArchivedDocument> d;
    runStep(name(), proc, [&] { d = archivedDocument(TxtIdDoc->text().toInt()); });
    // The row may have gone since the list was filled; the user gets a notice and nothing more is
    // loaded.
    if (!d) {
        showFlashNotice(QStringLiteral("Documento non trovato"));
        return;
    }
    const auto step = [&](const std::function<void()>& f) { runStep(name(), proc, f); };
    step([&] {
        const QString party = partyName(d->partyCode);
        // A document of the business has code 0 and no party to enter.
        if (d->partyCode > 0) CmfFornitori->setEditText(party);
        else if (d->partyCode < 0) CmbClienti->setEditText(party);
    });
    step([&] {
        // A date that is missing in the row leaves the picker as it is, since a picker cannot show
        // an empty date.
        if (d->date.isValid()) DtpDataDoc->setDate(d->date);
        TxtNumDocumento->setText(d->number);
        if (d->dueDate.isValid()) DtpDataScadenza->setDate(d->dueDate);
        if (!d->totalNull) TxtTotale->setText(amountRegionalText(d->total));
        TxtNomeFile->setText(d->path);
        // False tells the caller that the path belongs to a stored document and was not newly
        // acquired.
        archiveResult() = {false, d->path};
        TxtNote->setText(d->notes);
    });
    // A stored kind outside 0 to 2, such as the -1 of a null, is shown as "other". The entry is
    // found by its word because the combo has its own order.
    step([&] { CmbTipoPagamento->setCurrentIndex(CmbTipoPagamento->findText(documentKindWord(d->kind >= 0 && d->kind <= 2 ? d->kind : 2))); });
    if (!TxtPath->text().isEmpty()) {
        try {
            ImmagineDocumento = DocumentImage::fromFile(TxtNomeFile->text());
            UpdatePicture();
        } catch (...) {
            // Error 53 means that the file is missing, and the placeholder takes its place. Any
            // other error is logged and the picture shown before stays.
            if (currentError().number == 53) showNoPicture();
            else TracciaErrore(currentError(), name(), proc);
        }
    }
}

void GestioneDocumenti::CmdStampaLista_Click(int index) {
    runStep(name(), QStringLiteral("CmdStampaLista_Click"), [&] { FinestraCaricamento(*this, true); });
    // The reverse of kListIndex: 1, 2 and 9 give the kinds 0, 1 and 2. Any other number prints
    // nothing, while the loading panel still goes up and down.
    const int k = index == 1 ? 0 : (index == 2 ? 1 : (index == 9 ? 2 : -1));
    if (k >= 0)
        runStep(name(), QStringLiteral("CmdStampaLista_Click"), [&] {
            const char* titles[] = {"Stampa Documenti fornitori", "Stampa Documenti Clienti", "Stampa Documenti Utente"};
            QString heading = Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') + regionalShortDate(platform::clock().now().date());
            // The title translated whole: its words one by one read "Print Documenti Suppliers".
            QString title = Traduci(QString::fromLatin1(titles[k]));
            qint32 customer = 0;
            StampaLista(list(k)->model(), heading, title, 8, 5, 0, 0, QString(), customer);
        });
    runStep(name(), QStringLiteral("CmdStampaLista_Click"), [&] { FinestraCaricamento(*this, false); });
}

// Stores nothing: the key is captioned "Nuovo" and empties the panel for the next document. The
// saving is done by CmdSalvaDoc_Click.
void GestioneDocumenti::CmdSalva_Click() {
    sstab_Click();
    showFlashNotice(QStringLiteral("Acquisisci documento e compila i dati"));
}

// Files the picture and its record in a fixed order: the party is checked, a number taken, the
// picture copied under a name made of both, and the row stored last. If the row cannot be stored,
// the copy is removed and an overwritten file comes back. The return value is true once the row is
// stored, and false for an unknown party, a failed number or a failed row.
bool GestioneDocumenti::CmdSalvaDoc_Click() {
    const QString proc = QStringLiteral("CmdSalvaDoc_Click");
    const QString title = QStringLiteral("Salvataggio scansione");
    // An empty or unreadable total is stored as zero, and the field shows it.
    if (!isRegionalNumber(TxtTotale->text())) TxtTotale->setText(QStringLiteral("0"));
    // The party first: a name the tables do not hold is refused, nothing is numbered or copied.
    const int kind = partyKind();
    qint32 code = 0;
    QString party;
    if (kind == 0) {
        QString typed = CmfFornitori->currentText();
        const int i = CercaNomeFornitoreRam(typed);
        // Position 0 and below mean not found; the entries of the table start at 1.
        if (i <= 0) {
            NewMsgBox(QStringLiteral("Fornitore non trovato: scegliere un fornitore dell'elenco"), 0, title);
            return false;
        }
        code = VettoreFornitori()[size_t(i)].Codice;
        party = VettoreFornitori()[size_t(i)].Descrizione;
    } else if (kind == 1) {
        QString typed = CmbClienti->currentText();
        const int i = CercaNomeClienteRam(typed);
        if (i <= 0) {
            NewMsgBox(QStringLiteral("Cliente non trovato: scegliere un cliente dell'elenco"), 0, title);
            return false;
        }
        // The minus sign marks a customer in the register: customer 12 is stored as -12. The
        // search above and the table itself use the positive code.
        code = -ClientiRam()[size_t(i)].Codice;
        party = ClientiRam()[size_t(i)].Ragione_Sociale;
    }
    // For the business itself the code stays 0 and the name empty, so with number 42 its file is
    // called "_42.jpg".
    qint64 number = 0;
    try {
        number = takeArchiveNumber();
    } catch (...) {
        SegnalaErrore(name(), proc, currentError().description, QString::number(currentError().number));
        NewMsgBox(translatePiece(QStringLiteral("Salvataggio non riuscito: ")) + currentError().description, 0, title);
        return false;
    }
    // The name ends in .jpg whatever the source is. The file is copied byte for byte, and it opens
    // again because DocumentImage goes by the content. Saving a stored document again also takes a
    // new number and thus a new copy.
    const QString target = folder_ + QLatin1Char('\\') + archiveFileName(party, number);
    TxtPath->setText(target);
    bool copied = false;
    const QString source = TxtNomeFile->text();
    // A file overwritten is set aside until its row is stored, and comes back if it is not.
    const QString to = platform::localPath(target);
    const QString setAside = to + QStringLiteral(".sostituito");
    bool replaced = false;
    // Does nothing unless a file was set aside, and clears the flag, so it can be called on each
    // way out.
    const auto putBack = [&] {
        if (!replaced) return;
        QFile::remove(to);
        QFile::rename(setAside, to);
        replaced = false;
    };
    runStep(name(), proc, [&] {
        if (QFileInfo::exists(to)) {
            // Any answer other than "6" keeps the existing file and leaves copied false.
            if (NewMsgBox(QStringLiteral("File Già esistente. Vuoi sovrascrivere?"), 4, title) != QLatin1String("6")) return;
            // Qt's rename does not overwrite, so a file left over from an earlier save has to go
            // first.
            QFile::remove(setAside);
            if (!QFile::rename(to, setAside)) throw AppError(75, QStringLiteral("Copia non riuscita: ") + target);
            replaced = true;
        }
        // Tested after the old file was set aside; putBack below returns that file to its place.
        if (source.isEmpty()) throw AppError(53, QStringLiteral("Nessuna immagine"));
        // Qt's copy refuses an existing target too, which is another reason for moving the old
        // file away beforehand.
        if (!QFile::copy(platform::localPath(source), to)) throw AppError(75, QStringLiteral("Copia non riuscita: ") + target);
        // Set after the copy has succeeded: the error path below deletes the target only if this
        // save created it.
        copied = true;
    });
    if (!copied) putBack();
    // The file list shows the folder with the copy just filed.
    runStep(name(), proc, [&] { setFolder(folder_); });
    ArchivedDocument d;
    // Key 0 adds a row, any other key rewrites the row it belongs to.
    d.id = TxtIdDoc->text() == QLatin1String("0") ? 0 : TxtIdDoc->text().toInt();
    d.partyCode = code;
    d.kind = documentKindOfWord(CmbTipoPagamento->currentText());
    d.date = DtpDataDoc->date();
    d.dueDate = DtpDataScadenza->date();
    d.number = TxtNumDocumento->text();
    d.total = amountFromText(TxtTotale->text());
    d.path = target;
    d.notes = TxtNote->text();
    try {
        storeArchivedDocument(d);
    } catch (...) {
        const AppError err = currentError();
        SegnalaErrore(name(), proc, err.description, QString::number(err.number));
        // The new copy goes first, then the old file returns to the same name. Without the flag a
        // file that this save did not write would be deleted.
        if (copied) QFile::remove(to);
        putBack();
        // The file list was filled while the copy existed, so it is read once more.
        if (copied) runStep(name(), proc, [&] { setFolder(folder_); });
        NewMsgBox(translatePiece(QStringLiteral("Salvataggio non riuscito: ")) + err.description, 0, title);
        return false;
    }
    // The old file is given up at this point and not before, because the row is now committed and
    // nothing has to be undone.
    if (replaced) QFile::remove(setAside);
    Pausa(1000);
    showFlashNotice(QStringLiteral("Operazione Conclusa"));
    Pausa(2000);
    // Shows the stored row in its list and, through the reset, leaves the panel ready for a new
    // document.
    CaricaDocumenti();
    SSTab1->setEnabled(true);
    return true;
}

// ---- The archive as other windows use it ----

namespace {

// Lets other windows use the archive without knowing its controls. Each call works on the window
// through form<GestioneDocumenti>(), and answers travel through the shared archiveResult.
class WindowArchive : public DocumentArchive {
public:
    ArchiveResult showModal() override {
        form<GestioneDocumenti>().Show(vbModal);
        // Read after the modal window has closed, when the user's last choice is in it.
        return archiveResult();
    }
    // Fills the panel for a document that another window is about to scan. Key 0 makes the save
    // add a row. Only the fields named here are set, and an invalid date leaves its picker
    // unchanged.
    void presetNewDocument(const ArchivePreset& p) override {
        GestioneDocumenti& w = form<GestioneDocumenti>();
        w.TxtIdDoc->setText(QStringLiteral("0"));
        w.TxtNumDocumento->setText(p.number);
        w.TxtNote->setText(p.notes);
        // Without a supplier the document is the business's own.
        w.OptCliFor_Click(p.supplier.trimmed().isEmpty() ? 2 : 0);
        w.CmfFornitori->setEditText(p.supplier);
        w.TxtTotale->setText(p.total);
        if (p.date.isValid()) w.DtpDataDoc->setDate(p.date);
        if (p.dueDate.isValid()) w.DtpDataScadenza->setDate(p.dueDate);
        // Must be a kind whose word is in the combo, which means 0, 1 or any number shown as
        // "other".
        w.CmbTipoPagamento->setCurrentIndex(w.CmbTipoPagamento->findText(documentKindWord(p.kind)));
    }
    void setAutoSave(bool on) override {
        form<GestioneDocumenti>().TxtStartAutomatico->setText(on ? QStringLiteral("Vero") : QString());
    }
    // Scans without showing the window first. With the automatic save on, the document has also
    // gone through the save when this returns.
    ArchiveResult acquire() override {
        form<GestioneDocumenti>().cmdAcquisisci_Click();
        return archiveResult();
    }
    ArchiveResult result() const override { return archiveResult(); }
};

// A static inside the function, so the archive exists as soon as the initialiser below asks for
// it.
WindowArchive& windowArchive() {
    static WindowArchive a;
    return a;
}

// Runs during static initialisation and makes the archive available to the rest of the program
// without a call from elsewhere.
const bool installed = [] {
    installDocumentArchive(windowArchive());
    // The cash book's scan: the entry's fields preset, scanned and filed at once (kind "other").
    cashBookScanner() = [](const CashBookScanRequest& r) {
        DocumentArchive& archive = documentArchive();
        // Filled by position: the entry's date serves as both document date and due date, and the
        // last value is the kind. An entry without a supplier is filed as the business's own
        // document.
        archive.presetNewDocument({r.docNumber, r.notes, r.supplier, r.total, r.date, r.date, 2});
        // Has to be set before the scan, since the scan reads the flag at its end to decide
        // whether to save.
        archive.setAutoSave(true);
        const ArchiveResult result = archive.acquire();
        // The path comes first here, unlike in ArchiveResult. It is the path of the scanned file,
        // not of the copy in the archive.
        return CashBookScanResult{result.path, result.acquired};
    };
    return true;
}();

}  // namespace
