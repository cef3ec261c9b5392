/*
 * Sends a typed message to the ticked production centres, and shows and removes a message that has
 * arrived at this station. Form_Load of the sending window fills the boxes from PorteCentriRam,
 * and the send key routes each ticked centre to a command queue row, a file on another PC, or a
 * print file with a queue row. The file for another PC goes to that PC's InterScambio folder as
 * Messaggio<n>.Txt, the pattern the showing window looks for in its own. ContatoreMessaggi
 * supplies n across all sends.
 */
#include "mainwindow/messagewindows.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/base/wincolor.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/settings/interfacesettings.h"
#include "mainwindow/stationpolling.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"
#include "restaurant/kitchen/productioncentres.h"

#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kBoxes = 15;
const QString kRule = QStringLiteral("------------------------------");

// Runs during static initialisation, the bool being just a carrier for the calls. The windows
// themselves are not built here, since the registry gets lambdas.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmInviaMessaggii"), [] { return &form<frmInviaMessaggii>(); });
    registerFormFactory(QStringLiteral("FrmVediMessaggio"), [] { return &form<FrmVediMessaggio>(); });
    registerStateReset([] { ContatoreMessaggi() = 0; });
    return true;
}();

bool offered(const RecordPortaCentroRam& c) {
    return !c.NomeCentro.trimmed().isEmpty() && !isNotInUseCentre(c.NomeCentro);
}

// The pointer leads into PorteCentriRam itself, so do not keep it past a change of that table.
// Null when the name is no longer there.
const RecordPortaCentroRam* centreNamed(const QString& name) {
    for (const RecordPortaCentroRam& c : PorteCentriRam)
        if (c.NomeCentro == name) return &c;
    return nullptr;
}

// A path in the system's form on another PC: "\\" + host + the program folder without colons.
// The stored name of the centre a box stands for.
const char* const kCentre = "centre";

QString onStation(const QString& host, const QString& rest) {
    QString path = host.trimmed() + QLatin1Char('\\') + station().programFolder;
    if (!path.contains(QLatin1String("\\\\"))) path = QStringLiteral("\\\\") + path;
    path.remove(QLatin1Char(':'));
    return path + rest;
}

// The lock is released on both ways out; a failed insert is passed on to the send key's handler,
// which reports it.
void queueRow(const QString& sql, const QVariantList& values, int caller) {
    Q_UNUSED(caller);
    BloccaDb();
    try {
        DbTarvo.exec(sql, values);
    } catch (...) {
        SbloccaDb();
        throw;
    }
    SbloccaDb();
}

}  // namespace

QString stationMessagePath(const QString& centre, qint16 n) {
    return onStation(centre, QStringLiteral("\\InterScambio\\Messaggio") + QString::number(n) + QStringLiteral(".Txt"));
}

// Returned by reference so that the state reset can set it to 0. Each ticked box takes a number,
// even one that writes no file, so file numbers can have gaps.
qint16& ContatoreMessaggi() {
    static qint16 n = 0;
    return n;
}

frmInviaMessaggii::frmInviaMessaggii() : FrCentro(new QGroupBox(this)), CheckCentro(FrCentro, QStringLiteral("CheckCentro")) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("Invio Messaggio ai centri di produzione o PC"));
    setClientTwips(this, 11400, 7440);
    FrCentro->setObjectName(QStringLiteral("FrCentro"));
    FrCentro->setTitle(QStringLiteral("Selezionare il centro a cui inviare il messaggio"));
    setTwipsGeometry(FrCentro, 120, 120, 11160, 4440);
    // Three boxes to a row: box 4 is in column 1, row 1, at left 3840, top 1160. Box 14 ends at
    // 3560 + 700 = 4260, inside the frame's 4440, which leaves no room for a sixth row.
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = CheckCentro.place(i, new QCheckBox(QStringLiteral("centro")));
        box->setMinimumHeight(40);
        setTwipsGeometry(box, 240 + (i % 3) * 3600, 360 + (i / 3) * 800, 3480, 700);
        box->hide();
    }
    LblInput = namedControl<QLabel>(this, "LblInput", "Digitare il testo da inviare al centro selezionato");
    setTwipsGeometry(LblInput, 120, 4680, 11160, 420);
    TxtMessaggio = namedControl<QLineEdit>(this, "TxtMessaggio");
    TxtMessaggio->setFont(QFont(QStringLiteral("Verdana"), 14));
    setTwipsGeometry(TxtMessaggio, 120, 5160, 11160, 720);
    TxtMessaggio->installEventFilter(this);
    CmdInviaMessaggio = namedControl<TouchKey>(this, "CmdInviaMessaggio", "&Invia Messaggio");
    CmdEsci = namedControl<TouchKey>(this, "CmdEsci", "Esci");
    // The keys where their drawn faces (1400 by 600) lie: one at each end below the text.
    setTwipsGeometry(CmdInviaMessaggio, 120, 6600, 1400, 600);
    setTwipsGeometry(CmdEsci, 9880, 6600, 1400, 600);
    makeHelpKey(this, 5400, 6600, 600);
    connect(CmdInviaMessaggio, &QPushButton::clicked, this, [this] { CmdInviaMessaggio_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    centerWindow(this);
}

void frmInviaMessaggii::Form_Load() {
    const QString procedure = QStringLiteral("form load");
    runStep(name(), procedure, [&] {
        createSkinElements(*this, 1, kSkinBackground);
        CaricaSfondoForm(*this);
        // The key numbers 2 and 3 given here are the ones ClickPulsante tests as index + 1; change
        // them together.
        DisegnaTasto(CmdInviaMessaggio, 2, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdEsci, 3, QStringLiteral("Grigio"), 1, this, 0);
    });
    runStep(name(), procedure, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        const auto text = static_cast<WinColor>(ui.ListTitleColor2);
        setBackColor(this, static_cast<WinColor>(ui.Sfondo1));
        setBackColor(FrCentro, static_cast<WinColor>(ui.Sfondo2));
        setForeColor(FrCentro, text);
        for (int i = 0; i < kBoxes; ++i) {
            setBackColor(CheckCentro[i], static_cast<WinColor>(ui.Sfondo2));
            setForeColor(CheckCentro[i], text);
        }
        setForeColor(LblInput, text);
    });
    // A box shows only with a centre: box 0 without one would send to a centre named "centro".
    int next = 0;
    for (const RecordPortaCentroRam& c : PorteCentriRam) {
        if (!offered(c)) continue;
        // A sixteenth usable centre is logged once and ends the filling; the fifteen boxes already
        // filled stay usable.
        if (next >= kBoxes) {
            TracciaErrore(AppError(340, QStringLiteral("Control array element does not exist: CheckCentro(") + QString::number(next) + ')'),
                          name(), procedure);
            break;
        }
        CheckCentro[next]->setText(c.NomeCentro);
        CheckCentro[next]->setProperty(kCentre, c.NomeCentro);  // the box shows it in the station's language
        CheckCentro[next]->setVisible(true);
        ++next;
    }
}

void frmInviaMessaggii::Form_Activate() { TxtMessaggio->setFocus(); }

// A touch on a key's drawn face: the press effect, then the key's command (element k is key k + 1).
void frmInviaMessaggii::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    if (index + 1 == 2) CmdInviaMessaggio_Click();
    else if (index + 1 == 3) CmdEsci_Click();
}

bool frmInviaMessaggii::eventFilter(QObject* o, QEvent* e) {
    // Returning true keeps the press from the text field, so a touch opens the on-screen keyboard
    // and does not place the cursor.
    if (o == TxtMessaggio && e->type() == QEvent::MouseButtonPress) {
        TxtMessaggio_MouseDown();
        return true;
    }
    return Form::eventFilter(o, e);
}

void frmInviaMessaggii::TxtMessaggio_MouseDown() {
    frmTastiera& kb = form<frmTastiera>();
    int mode = 3;
    kb.AbilitaDisabilita(mode, this, QStringLiteral("TxtMessaggio"), false);
    kb.Show(vbModal);
}

// Boxes are served in order, with one try around them all: at the first error the rest are
// skipped, while what earlier boxes sent stays sent. The window then stays open with its text, as
// Unload is reached on success alone.
void frmInviaMessaggii::CmdInviaMessaggio_Click() {
    const QString text = TxtMessaggio->text();
    try {
        for (int i = 0; i < kBoxes; ++i) {
            QCheckBox* box = CheckCentro.find(i);
            if (!box || box->isHidden() || !box->isChecked()) continue;
            const QString centre = box->property(kCentre).toString();
            const RecordPortaCentroRam* c = centreNamed(centre);
            const qint16 port = c ? c->PortaVirtuale : 0;
            const qint16 n = ++ContatoreMessaggi();
            // Tested before the port, so a centre whose name starts with PAL takes this route even
            // with port 0. The text itself travels in NomeFile, marked by MSG=, where the print
            // route stores a path.
            if (centre.left(3) == QLatin1String("PAL")) {
                queueRow(QStringLiteral("INSERT INTO CodaComandiTR (codicetarvo240, NumTavolo, ChiestoConto, NomeFile, NumPorta, NumPonte) "
                                        "VALUES (?, 0, 0, ?, ?, 0)"),
                         {centre, QStringLiteral("MSG=") + text, port}, 1);
            } else if (port == 0) {
                // Without a virtual port the centre's name is taken as the PC's host name. The
                // lines carry no print tags because a window shows them.
                const QString path = stationMessagePath(centre, n);
                platform::writeLines(path, {QStringLiteral("MESSAGGIO"), QString(), text, QString(), kRule, QString(), QString(), QString(), QString()});
            } else {
                // Here c is not null, since port would be 0 without it. On another PC the name
                // also carries the serial port: message 7 for port 3 is Messaggio7_3.txt, the form
                // portFromPrintFileName reads.
                const QString path = station().administrator()
                                         ? station().programFolder + QStringLiteral("\\Stampe\\Messaggio") + QString::number(n) + QStringLiteral(".Txt")
                                         : onStation(c ? c->NomeHD : QString(), QStringLiteral("\\Stampe\\Messaggio") + QString::number(n) + QLatin1Char('_') +
                                                                                       QString::number(c ? c->PortaSeriale : 0) + QStringLiteral(".txt"));
                // The file is written before its row is queued, so whoever takes the row finds the
                // file in place.
                platform::writeLines(path, {QStringLiteral("|H|CMESSAGGIO"), QString(), QStringLiteral("|H") + text, QString(), kRule});
                queueRow(QStringLiteral("INSERT INTO CodaComandi (codicetarvo240, NumTavolo, NomeFile, NumPorta, NumPonte) VALUES ('PRINTER', 0, ?, ?, 0)"),
                         {path, port}, 2);
            }
        }
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, name(), QStringLiteral("cmdinviamessaggio"));
        NewMsgBox(Traduci(QStringLiteral("Si è verificato un errore:")) + QLatin1Char(' ') + e.description, 0);
        return;
    }
    frmInfo& info = form<frmInfo>();
    info.lblMsg->setText(QStringLiteral("Operazione eseguita"));
    info.Show(vbModal);
    Unload();
}

void frmInviaMessaggii::CmdEsci_Click() { Unload(); }

FrmVediMessaggio::FrmVediMessaggio() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("Arrivato Nuovo Messaggio "));
    setClientTwips(this, 9000, 6000);
    LblMessaggio = namedControl<QLabel>(this, "LblMessaggio");
    LblMessaggio->setWordWrap(true);
    LblMessaggio->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    LblMessaggio->setFont(QFont(QStringLiteral("Verdana"), 14));
    setTwipsGeometry(LblMessaggio, 240, 240, 8520, 4080);
    CmdChiudiMsg = namedControl<TouchKey>(this, "CmdChiudiMsg", "&Chiudi Messaggio");
    setTwipsGeometry(CmdChiudiMsg, 2700, 4560, 3600, 1200);
    connect(CmdChiudiMsg, &QPushButton::clicked, this, [this] { Unload(); });
    centerWindow(this);
}

void FrmVediMessaggio::Form_Load() {
    QString file;
    runStep(name(), QStringLiteral("Form_Load err:1"),
            [&] { file = firstFileIn(platform::localPath(station().programFolder + QStringLiteral("\\InterScambio")), QStringLiteral("Messaggio*.Txt")); });
    // Cleared before the test below, so that no earlier message stays on show when no file is
    // waiting.
    LblMessaggio->clear();
    if (file.isEmpty()) return;
    runStep(name(), QStringLiteral("Form_Load err:2"), [&] {
        QString shown;
        // Each comma starts a new line on screen: a sent "Tavolo 5, pronto" shows as two lines,
        // the second without its leading space. An empty line still yields one empty item, so the
        // blank lines of the file are kept.
        for (const QString& line : platform::readLines(file))
            for (const QString& item : line.split(QLatin1Char(','))) {
                QString t = item;
                while (t.startsWith(QLatin1Char(' '))) t.remove(0, 1);
                if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'))) t = t.mid(1, t.size() - 2);
                shown += t + QLatin1Char('\n');
            }
        LblMessaggio->setText(shown);
    });
    runStep(name(), QStringLiteral("Form_Load err:3"), [&] {
        // A file left in the folder could be shown again at a later load. QFile::remove reports
        // failure by its return value, so it is turned into an error here.
        if (!QFile::remove(file)) throw AppError(75, QStringLiteral("Path/File access error: ") + file);
    });
}
