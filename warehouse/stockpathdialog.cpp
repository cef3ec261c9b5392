/*
 * Lets the user point at a stock database and hands the path back once it has opened. The local
 * side walks folders through setDirPath, which refills the drive, folder and file lists together;
 * the network side asks a replaceable browse function. Both leave their choice in chosenPath,
 * which stays unproved until the check button opens it and copies it to Tag. Tag is the result:
 * cancelling or a failed check leaves it empty, and askStockDatabasePath reads it after the modal
 * Show.
 */
#include "warehouse/stockpathdialog.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/placebox.h"
#include "core/forms/twips.h"
#include "platform/database.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Holds the browse function in a static local, created on first use with the system file dialog as
// default; setStockPathBrowser assigns through the returned reference, so a replacement lasts
// until the next one.
std::function<std::optional<QString>()>& browser() {
    static std::function<std::optional<QString>()> f = []() -> std::optional<QString> {
        const QString p = QFileDialog::getOpenFileName(nullptr, Traduci(QStringLiteral("Seleziona il DataBase in cui è presente il Magazzino")));
        if (p.isEmpty()) return std::nullopt;
        return QDir::toNativeSeparators(p);
    };
    return f;
}

// One opening of the file; true when it opens as a database.
bool opens(const QString& path) {
    // Nothing chosen counts as a failed attempt, without trying to open an empty name.
    if (path.isEmpty()) return false;
    try {
        // The probe has its own connection name and is closed at once; any exception becomes
        // false, so the reason for a failure does not reach the user.
        platform::Database probe(QStringLiteral("ProvaMagazzino"));
        probe.open(path);
        probe.close();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void setStockPathBrowser(std::function<std::optional<QString>()> browse) { browser() = std::move(browse); }

frmAccessoMagazzinoRete::frmAccessoMagazzinoRete() {
    setCaption(QStringLiteral("Percorso BancaDati"));
    auto* title = new QLabel(QStringLiteral("- Seleziona Percorso Magazzino -"), this);
    setTwipsGeometry(title, 120, 60, 6000, 300);
    auto* frame1 = new QGroupBox(QStringLiteral("Collegamento Dati Esterni:"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    setTwipsGeometry(frame1, 120, 400, 6000, 700);
    Option2 = new QRadioButton(QStringLiteral("Hdd Locale"), frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1 = new QRadioButton(QStringLiteral("Con Rete Lan"), frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    setTwipsGeometry(Option2, 100, 300, 2500, 300);
    setTwipsGeometry(Option1, 3000, 300, 2500, 300);
    Option2->setChecked(true);
    FrameLocale = new QGroupBox(QStringLiteral("Percorso:"), this);
    FrameLocale->setObjectName(QStringLiteral("FrameLocale"));
    setTwipsGeometry(FrameLocale, 120, 1200, 6000, 3200);
    Drive1 = new QComboBox(FrameLocale);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    places_ = platform::places();
    // The same places_ list fills the box and later serves selectPlaceOf, so the two have to stay
    // in step.
    fillPlaceBox(Drive1, places_, QDir::rootPath());
    Dir1 = new QListWidget(FrameLocale);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new QListWidget(FrameLocale);
    File1->setObjectName(QStringLiteral("File1"));
    setTwipsGeometry(Drive1, 100, 300, 2800, 330);
    setTwipsGeometry(Dir1, 100, 700, 2800, 2400);
    setTwipsGeometry(File1, 3000, 300, 2800, 2800);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    setTwipsGeometry(Label2, 120, 4500, 6000, 300);
    lblOperazione = new QLabel(this);
    lblOperazione->setObjectName(QStringLiteral("lblOperazione"));
    setTwipsGeometry(lblOperazione, 120, 4850, 6000, 300);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    setTwipsGeometry(ProgressBar1, 120, 5200, 6000, 300);
    cmdVerificaCollegamento = new QPushButton(QStringLiteral("Verifica Collegamento Banca Dati"), this);
    cmdVerificaCollegamento->setObjectName(QStringLiteral("cmdVerificaCollegamento"));
    CmdUscita = new QPushButton(QStringLiteral("Annulla"), this);
    CmdUscita->setObjectName(QStringLiteral("CmdUscita"));
    setTwipsGeometry(cmdVerificaCollegamento, 120, 5600, 3500, 450);
    setTwipsGeometry(CmdUscita, 3800, 5600, 2300, 450);
    setClientTwips(this, 6300, 6200);
    // Comes after the three lists and places_ are ready, because setDirPath uses them all. It
    // leaves chosenPath empty, so a check made before any choice fails.
    setDirPath(QDir::rootPath());

    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    // activated fires for a user's choice but not for an index set by code, so selectPlaceOf
    // inside setDirPath does not come back here.
    connect(Drive1, qOverload<int>(&QComboBox::activated), this, [this] { Drive1_Change(); });
    // The full path is built before setDirPath clears the list and deletes the item i. The entry
    // ".." works the same way: from /data/shop it gives /data/shop/.., which cleanPath shortens to
    // /data.
    connect(Dir1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { setDirPath(QDir(dirPath_).absoluteFilePath(i->text())); });
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { File1_Click(i->text()); });
    connect(cmdVerificaCollegamento, &QPushButton::clicked, this, [this] { cmdVerificaCollegamento_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
}

// Makes path the current folder and rebuilds everything that shows it; chosenPath is left alone,
// so an earlier choice survives browsing.
void frmAccessoMagazzinoRete::setDirPath(const QString& path) {
    dirPath_ = QDir::cleanPath(path);
    selectPlaceOf(Drive1, places_, dirPath_);
    Dir1->clear();
    Dir1->addItem(QStringLiteral(".."));
    const QDir dir(dirPath_);
    for (const QString& d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) Dir1->addItem(d);
    File1->clear();
    // A database is a .sqlite file under the system's .mdb name (the name the program opens it by):
    // listed once, by that name.
    QStringList names;
    for (QString f : dir.entryList({QStringLiteral("*.mdb"), QStringLiteral("*.sqlite")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // Drops the 7 characters of ".sqlite": DbBar.sqlite and dbbar.mdb in one folder become a
        // single entry, since the comparison ignores case.
        if (f.endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive)) f = f.left(f.size() - 7) + QStringLiteral(".mdb");
        if (!names.contains(f, Qt::CaseInsensitive)) names << f;
    }
    // Sorted again because the changed endings can upset the order that entryList gave.
    names.sort(Qt::CaseInsensitive);
    File1->addItems(names);
}

void frmAccessoMagazzinoRete::Option2_Click() {
    FrameLocale->show();
    // A folder starting with "//" is a network path; returning to the local side moves to the root
    // of the selected drive entry, if there is one.
    if (dirPath_.startsWith(QStringLiteral("//")) && Drive1->currentIndex() >= 0) setDirPath(Drive1->currentData().toString());
    // Until a file is clicked, the choice is the folder itself.
    chosenPath = QDir::toNativeSeparators(dirPath_);
}

void frmAccessoMagazzinoRete::Option1_Click() {
    FrameLocale->hide();
    runStep(name(), QStringLiteral("Option1_Click - Selez.Percorso"), [&] {
        // A cancelled dialog skips this block, so the previous chosenPath stays and the label
        // below shows it again.
        if (const std::optional<QString> p = browser()()) {
            // Keeps the text before the first null character, then cuts a bare drive root such as
            // "C:\" to "C:".
            QString path = p->section(QChar(0), 0, 0);
            if (path.size() == 3 && path[1] == QLatin1Char(':')) path = path.left(2);
            chosenPath = path;
        }
        Label2->setText(chosenPath.isEmpty() ? Traduci(QStringLiteral("Collegamento non selezionato"))
                                             : translatePiece(QStringLiteral("Nuovo Collegamento: ")) + chosenPath);
    });
}

void frmAccessoMagazzinoRete::Drive1_Change() {
    const QString place = Drive1->currentData().toString();
    if (place.isEmpty()) return;
    // A drive can be listed and yet not be readable, such as one without a disk; the folder shown
    // then stays as it was.
    if (!QFileInfo(place).isDir()) {
        NewMsgBox(QStringLiteral("Attenzione..Periferica non disponibile o non pronta!"), 48);
        // The list stays on the place of the folder it shows.
        selectPlaceOf(Drive1, places_, dirPath_);
        return;
    }
    setDirPath(place);
}

void frmAccessoMagazzinoRete::File1_Click(const QString& name) {
    // The name comes from the list, so a .sqlite file is chosen here under its .mdb name.
    chosenPath = QDir::toNativeSeparators(dirPath_ + QLatin1Char('/') + name);
}

void frmAccessoMagazzinoRete::cmdVerificaCollegamento_Click() {
    runStep(name(), QStringLiteral("cmdVerificaCollegamento_Click"), [&] {
        lblOperazione->setText(Traduci(QStringLiteral("Verifica Collegamento...Attendere...")));
        ProgressBar1->setMaximum(100);
        ProgressBar1->setValue(0);
        // The notice stands on the screen over the attempts, which a network share makes slow.
        paintNow();
        // Up to ten attempts follow each other without a pause, each failure adding 10 to the bar,
        // so the tenth fills it to 100.
        for (int attempt = 1; attempt <= 10; ++attempt) {
            if (opens(chosenPath)) {
                lblOperazione->setText(Traduci(QStringLiteral("Test Ok... Apertura Magazzino")));
                paintNow();
                ProgressBar1->setValue(100);
                ProgressBar1->setValue(0);
                // Set before Hide, so the path is in place when the caller reads it. The return
                // leaves the step and skips the failure message below.
                Tag = chosenPath;
                Hide();
                return;
            }
            // Removes a path proved by an earlier check, so a failure cannot hand back an old
            // result.
            Tag.clear();
            ProgressBar1->setValue(qMin(100, ProgressBar1->value() + 10));
        }
        NewMsgBox(QStringLiteral("Collegamento Alla Fonte Dati Non Riuscito!"), 48);
        ProgressBar1->setValue(0);
    });
}

void frmAccessoMagazzinoRete::CmdUscita_Click() {
    Tag.clear();
    Hide();
}

QString askStockDatabasePath() {
    frmAccessoMagazzinoRete& f = form<frmAccessoMagazzinoRete>();
    f.Show(vbModal);
    // The buttons hide the form rather than unload it, so Tag can still be read here; it is copied
    // before Unload.
    const QString path = f.Tag;
    f.Unload();
    return path;
}
