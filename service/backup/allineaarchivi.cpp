/*
 * Builds the backup and restore window and runs its commands. A button click goes through
 * ClickPulsante, which plays the key effect and then calls the handler chosen by the button's
 * index. The drive for the backup travels through the shared setting DrvSalvaDati: Form_Load reads
 * it from the station's ini file, a choice in the list writes it back, and the backup command
 * takes it from there. The restore depends on a strict order: whatever works on the archives stops
 * and the databases close before the copy comes back, and a failed restore starts them again.
 * Steps run inside guard, whose result tells whether the step got through.
 */
#include "service/backup/allineaarchivi.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/backuproutines.h"
#include "core/data/databaseset.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/loadingpanel.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/settings/interfacesettings.h"
#include "core/base/stationstate.h"
#include "core/startup/mainroutine.h"
#include "core/startup/terminallaunch.h"
#include "platform/paths.h"
#include "service/backup/archivemerge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QPushButton>

namespace {

// One name with three uses: the key of the form registry, the object name of the window, and the
// module named in the error log.
const QString kName = QStringLiteral("AllineaArchivi");
const QString kTitle = QStringLiteral("Allineamento Archivi");

// The constant exists for its initializer: running the lambda while the program's statics are set
// up registers the factory, so the window can be opened by name without any caller including this
// class.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<AllineaArchivi>(); });
    return true;
}();

// Position and size are fixed in twips relative to the parent, so a frame has room for one such
// note; word wrap lets the longer texts run over several lines of the 780 twips of height.
QLabel* note(QWidget* parent, const char* name, const QString& text) {
    auto* l = placedControl<QLabel>(parent, QString::fromLatin1(name), text, 150, 330, 5250, 780);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// Creates the controls and connects them, without reading settings; the stored drive, the colours
// and the key pictures are applied by Form_Load.
AllineaArchivi::AllineaArchivi() : CkTabella(this, "CkTabella") {
    setObjectName(kName);
    setCaption(QStringLiteral("Back Up e Ripristino Archivi"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 9000, 7500);

    FrUnita = placedControl<QGroupBox>(this, QString::fromUtf8("FrUnità"), QString::fromUtf8("Unità Utilizzata per il Salvataggio Dati"),
                                       120, 120, 5580, 1140);
    DrvListBox = placed(new QComboBox(FrUnita), "DrvListBox", 150, 390, 5250, 600);
    // The drives this station has (the one its settings name is added on loading when missing).
    for (const auto& [letter, folder] : platform::stationDrives())
        if (QFileInfo(folder).isDir()) DrvListBox->addItem(QString(letter.toLower()) + QLatin1Char(':'));

    Frame1 = placedControl<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Salva Archivi"), 120, 1380, 5580, 1260);
    note(Frame1, "Label1", QStringLiteral("Salvataggio degli Archivi nell'unità specificata. BackUp valido per eventuali ripristini."));
    Frame3 = placedControl<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral("Ripristina Archivi"), 120, 2760, 5580, 1260);
    note(Frame3, "Label3", QStringLiteral("Ripristina Archivi Salvati. Da usarsi solo in caso di perdita di dati."));
    Frame2 = placedControl<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Aggiorna  Archivi"), 120, 4140, 5580, 3240);
    note(Frame2, "Label2", QStringLiteral("Aggiorna gli archivi/tabelle selezionate da archivio esterno."));
    // The position in this array is the CkTabella index that CmdLeggiAggiornamento_Click pairs
    // with a table: 0 for the receipts, 1 for the invoices. Reordering the captions would detach
    // them from the tables.
    const char* const boxes[] = {"Ricevute ", "Fatture", "Prodotti", "Clienti", "Fornitori"};
    for (int i = 0; i < 5; ++i) {
        auto* ck = CkTabella.place(i, new QCheckBox(QString::fromLatin1(boxes[i])));
        ck->setParent(Frame2);
        setTwipsGeometry(ck, 150 + (i % 2) * 2700, 1200 + (i / 2) * 600, 2500, 540);
        // Box 2 alone is shown. The others are still created because Form_Load and the merge
        // command reach them by index and use the pointer without a null test.
        ck->setVisible(i == 2);
    }
    // Qt disables the children together with their group box, so the check boxes inside cannot be
    // changed either.
    Frame2->setEnabled(false);

    CmdLeggiAggiornamento = placedControl<QPushButton>(this, QStringLiteral("CmdLeggiAggiornamento"), QStringLiteral("Aggiorna"), 5940, 4260,
                                                       2880, 1080);
    CmdLeggiAggiornamento->setEnabled(false);
    CmdInviaAggiornamento = placedControl<QPushButton>(this, QStringLiteral("CmdInviaAggiornamento"), QStringLiteral("Salva"), 5940, 1500,
                                                       2880, 1080);
    CmdRecupara = placedControl<QPushButton>(this, QStringLiteral("CmdRecupara"), QStringLiteral("Ripristina"), 5940, 2880, 2880, 1080);
    cmdAnnulla = placedControl<QPushButton>(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Chiudi"), 5940, 6300, 2880, 1080);
    ImgHelp = placedControl<QPushButton>(this, QStringLiteral("ImgHelp"), QStringLiteral("?"), 5940, 240, 900, 900);

    CaricamentoInCorso = makeLoadingPanel(this, 1800, 2400);

    createSkinArrays();
    // The signal activated comes from a choice of the user, not from setCurrentIndex, so selecting
    // the stored drive in Form_Load does not write the ini file again.
    connect(DrvListBox, &QComboBox::activated, this, [this] { DrvListBox_Change(); });
    // The number handed over is the key's zero-based index; DisegnaTasto and the cases of
    // ClickPulsante count the same keys from 1.
    connect(CmdLeggiAggiornamento, &QPushButton::clicked, this, [this] { ClickPulsante(0); });
    connect(CmdInviaAggiornamento, &QPushButton::clicked, this, [this] { ClickPulsante(1); });
    connect(CmdRecupara, &QPushButton::clicked, this, [this] { ClickPulsante(2); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { ClickPulsante(3); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { guard(QStringLiteral("ImgHelp_Click"), [this] { ApriManualeForm(this, 0); }); });
    centerWindow(this);
}

// Every step has its own guard, so a failure in one, such as an unreadable setting, does not keep
// the following ones from running.
void AllineaArchivi::Form_Load() {
    const auto step = [this](const std::function<void()>& f) { guard(QStringLiteral("Form_Load"), f); };
    step([&] {
        // A reference to the shared setting, not a copy: the value read here is the one the backup
        // command uses later, even when the user never touches the list.
        QString& drive = interfaceSettings().DrvSalvaDati;
        drive = LeggiIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("Config"), QStringLiteral("DrvSalvaDati"),
                         QStringLiteral("f:"));
        // The list entries are a letter and a colon, so the stored text is cut to two characters
        // before the search. MatchFixedString ignores case: a stored "F:\dati" becomes "F:" and
        // finds "f:".
        const int at = DrvListBox->findText(drive.left(2), Qt::MatchFixedString);
        if (at >= 0) DrvListBox->setCurrentIndex(at);
        else {
            // A drive that is not present now is still offered, as the whole stored text, so the
            // list shows what the setting holds instead of silently showing another drive.
            DrvListBox->addItem(drive);
            DrvListBox->setCurrentIndex(DrvListBox->count() - 1);
        }
    });
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] { AbilitaPulsanti(1); });
    step([&] { setBackColor(this, interfaceSettings().Sfondo1); });
    step([&] { CaricaSfondoForm(*this); });
    step([&] {
        std::vector<QWidget*> coloured{FrUnita, Frame1, Frame2, Frame3};
        for (int i = 0; i <= 3; ++i) coloured.push_back(CkTabella.at(i));
        for (QWidget* w : coloured) {
            setBackColor(w, interfaceSettings().Sfondo2);
            setForeColor(w, interfaceSettings().ListTitleColor2);
        }
    });
}

// Flag 0, used while a command runs, draws the three working keys in mode 2; another flag draws
// them in mode 1. "Aggiorna" gets mode 2 in both cases, in keeping with its disabled button.
void AllineaArchivi::AbilitaPulsanti(int flag) {
    const int mode = flag == 0 ? 2 : 1;
    DisegnaTasto(CmdLeggiAggiornamento, 1, QStringLiteral("Marrone"), 2, this, 0);
    DisegnaTasto(CmdInviaAggiornamento, 2, QStringLiteral("Viola"), mode, this, 0);
    DisegnaTasto(CmdRecupara, 3, QStringLiteral("Blu"), mode, this, 0);
    DisegnaTasto(cmdAnnulla, 4, QStringLiteral("Verde"), mode, this, 0);
}

// Calls come in pairs around a long command. The panel is raised because it shares the window with
// the frames, and painted at once because the command that follows holds the thread and leaves the
// event loop no turn to draw it.
void AllineaArchivi::busy(bool on) {
    FinestraCaricamento(*this, on);
    if (on) CaricamentoInCorso->raise();
    AbilitaPulsanti(on ? 0 : 1);
    paintNow();
}

void AllineaArchivi::ClickPulsante(int index) {
    // The key effect has a guard of its own, so a failure in drawing it does not stop the command
    // below.
    guard(QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    switch (index + 1) {
    case 1: CmdLeggiAggiornamento_Click(); break;  // behind the inactive "Aggiorna"
    case 2: CmdInviaAggiornamento_Click(); break;
    case 3: CmdRecupara_Click(); break;
    case 4: cmdAnnulla_Click(); break;
    default: break;
    }
}

void AllineaArchivi::DrvListBox_Change() {
    guard(QStringLiteral("DrvListBox_Change"), [this] {
        // Letter and colon are kept and the rest dropped, so an entry "f:\dati" is stored as "f:".
        // The setting in memory changes before the ini file is written: if the write fails, this
        // session still uses the new choice.
        const QString drive = DrvListBox->currentText().left(2);
        interfaceSettings().DrvSalvaDati = drive;
        ScriviIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("Config"), QStringLiteral("DrvSalvaDati"), drive);
    });
}

void AllineaArchivi::CmdInviaAggiornamento_Click() {
    const QString procedure = QStringLiteral("CmdInviaAggiornamento_Click");
    QString answer;
    // The dialog is asked for type 4, yes and no, and answers with the number as text, "6" being
    // yes. If the question itself fails, the answer stays empty and counts as no.
    guard(procedure, [&] { answer = NewMsgBox(QStringLiteral("Sei sicuro di voler proseguire?"), 4, caption()); });
    if (answer != QLatin1String("6")) return;
    guard(procedure, [&] { busy(true); });
    // Two results are needed for a success: ran is false when the routine threw, whole is what the
    // routine itself reported. A backup that returned false without an error therefore also ends
    // in "Salvataggio non eseguito."
    bool whole = false;
    const bool ran = guard(procedure, [&] {
        const auto& backup = backupRoutines().copiaDiBackUp;
        if (!backup) throw AppError(438, QStringLiteral("Backup not available"));
        // The routine gets a local copy of the drive, so the shared setting stays as it is
        // whatever happens to the argument.
        QString drive = interfaceSettings().DrvSalvaDati;
        whole = backup(false, drive);
    });
    const bool done = ran && whole;
    // Outside the guard of the backup, so the panel closes and the keys return after a failure
    // too, and before the closing message appears.
    guard(procedure, [&] { busy(false); });
    if (!done) {
        NewMsgBox(QStringLiteral("Salvataggio non eseguito."), 0);
        return;
    }
    NewMsgBox(QStringLiteral("Aggiornamento eseguito!"), 0);
}

void AllineaArchivi::CmdRecupara_Click() {
    // Two questions in a row, and both need a "6". Up to here nothing has been stopped or closed,
    // so leaving needs no clean-up.
    if (NewMsgBox(QStringLiteral("Sei sicuro che vuoi procedere con il recupero dei dati?"), 4, kTitle) != QLatin1String("6")) return;
    if (NewMsgBox(QStringLiteral("Attenzione i dati attuali verranno sostituiti ! Sei sicuro che vuoi procedere con l'aggiornamento?!"), 4,
                  kTitle) != QLatin1String("6"))
        return;
    const QString procedure = QStringLiteral("CmdRecupara_Click");
    guard(procedure, [&] { busy(true); });
    // Nothing may use the archives while they are replaced: the order-terminal program ends first
    // (after the ticket it prints), then the station's polling stops, then the archives close.
    guard(procedure, [] { FermaModuloComunicazione(10000); });
    // Read before the timer is stopped: the way back after a failed restore starts the polling
    // again only if it was running.
    const bool polling = TimerTarvo240().isActive();
    guard(procedure, [] { TimerTarvo240().stop(); });
    guard(procedure, [] { ChiudiDB(); });
    Pausa(200);
    // Stays false when the routine is absent or throws, so these cases take the same way back as a
    // restore that reports failure.
    bool restored = false;
    // The copy comes back from the station's removable unit, whatever drive the list shows.
    guard(procedure, [&] {
        const auto& recovery = backupRoutines().recoveryDb;
        if (!recovery) throw AppError(438, QStringLiteral("Restore not available"));
        restored = recovery();
    });
    if (!restored) {
        // Nothing was replaced: the station goes on with its own archives and programs.
        guard(procedure, [] { apridb(); });
        // The databases are open again before the timer and the order-terminal program start,
        // since both were stopped for working on them.
        guard(procedure, [] { ApriDbPuntoCassa(); });
        if (polling) guard(procedure, [] { TimerTarvo240().start(); });
        guard(procedure, [] { LanciaModuloComunicazione(); });
        guard(procedure, [&] { busy(false); });
        return;
    }
    Pausa(400);
    // After a successful restore the archives are not opened again here: the windows are unloaded
    // and the program ends. The steps after this one capture nothing of the window, so they do not
    // depend on it once it is unloaded.
    guard(procedure, [this] { Unload(); });
    guard(procedure, [] {
        // The service window may not be open; find then gives a null pointer and there is nothing
        // to unload.
        if (Form* services = formregistry::find(QStringLiteral("OnlineService"))) services->Unload();
    });
    guard(procedure, [] {
        const auto& close = backupRoutines().closeProgram;
        if (!close) throw AppError(438, QStringLiteral("Program end not available"));
        close();
    });
}

void AllineaArchivi::CmdLeggiAggiornamento_Click() {
    // The command of the inactive "Aggiorna": the receipts and invoices missing from the outside copy.
    if (NewMsgBox(QStringLiteral("Sei sicuro che vuoi procedere con l'aggiornamento?"), 4, kTitle) != QLatin1String("6")) return;
    // From here on each way out has to call AbilitaPulsanti(1), or the keys would keep the look of
    // a running command.
    AbilitaPulsanti(0);
    // An error is logged and told: abort ends the command, retry runs the step again, ignore goes
    // on with the next one.
    const auto told = [](const AppError& e) {
        TracciaErrore(e, kName, QStringLiteral("CmdLeggiAggiornamento_Click"));
        const QString answer = NewMsgBox(Traduci(QString::fromUtf8("Si è verificato un errore.")) + QLatin1Char(' ') + e.description, 2,
                                         QStringLiteral("MESSAGGIO DI ERRORE"));
        // The answers to dialog type 2 are "4" for retry and "5" for ignore; whatever else comes
        // back counts as abort. The same function answers for whole steps and, passed on to the
        // merge, for single refused rows.
        return answer == QLatin1String("4") ? RowAnswer::Retry : answer == QLatin1String("5") ? RowAnswer::Ignore : RowAnswer::Abort;
    };
    // Gives true when the command may go on, after a success or an ignored error, and false after
    // an abort. A step that fails once, is retried and then works gives true.
    const auto step = [&](const std::function<void()>& f) {
        for (;;) {
            try {
                f();
                return true;
            } catch (...) {
                const RowAnswer answer = told(currentError());
                if (answer == RowAnswer::Retry) continue;
                return answer == RowAnswer::Ignore;
            }
        }
    };
    const QString path = externalArchivePath();
    const std::pair<int, MergeTable> tables[] = {{0, MergeTable::Ricevute}, {1, MergeTable::Fatture}};
    for (const auto& [box, table] : tables) {
        if (!CkTabella.at(box)->isChecked()) continue;
        // A row the copy refuses is told on its own; the table's other rows go on.
        bool ended = false;
        // An abort can arrive in two ways: on a failed step, such as the copy not opening, step
        // gives false; on a refused row the merge returns normally and sets ended. Both leave
        // without the closing message. Retrying the step runs the table again, and rows already
        // copied are passed over by their key.
        if (!step([&] { mergeTableIntoExternalArchive(path, table, told, &ended); }) || ended) {
            AbilitaPulsanti(1);
            return;
        }
    }
    AbilitaPulsanti(1);
    NewMsgBox(QStringLiteral("Aggiornamento eseguito!"), 0);
}

void AllineaArchivi::cmdAnnulla_Click() {
    guard(QStringLiteral("cmdAnnulla_Click"), [this] { Unload(); });
}
