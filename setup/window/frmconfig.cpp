/*
 * Shows the database folder in a dialog and lets the user replace the value held in
 * station().PathDataBase. At load it registers its factory and a prompt function, so start-up code
 * can open it modally by name. Form_Load copies the path into the box; from then on the box's
 * read-only flag is the whole editing state, and setEditing keeps the keys in line with it. A
 * typed or browsed folder stays in the box until the confirm key stores it, so cancelling has
 * nothing to undo.
 */
#include "setup/window/frmconfig.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "core/settings/stationroot.h"
#include "platform/paths.h"

#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("FrmConfig");

// The start-up of a room station asks here for the master's database folder.
void promptDatabaseFolder(const QString& caption) {
    // The cast gives null when no form comes back or it is of another class; the caller then goes
    // on without a prompt.
    auto* w = dynamic_cast<FrmConfig*>(formByName(kName));
    if (!w) return;
    w->FrPath->setTitle(caption);
    w->Show(vbModal);
}

// Runs during static initialisation; kName is defined above it in the same source, so it is
// already built.
const bool registered = [] {
    registerFormFactory(kName, [] { return new FrmConfig; });
    setDatabaseFolderPrompt(&promptDatabaseFolder);
    return true;
}();

void paint(QLineEdit* e, const QColor& c) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

}  // namespace

std::function<QString()>& FrmConfig::folderChooser() {
    // One shared function object, handed out by reference: assigning to the result replaces the
    // browser for later calls.
    static std::function<QString()> choose = [] {
        const QString folder = QFileDialog::getExistingDirectory(
            nullptr, QStringLiteral("Seleziona la cartella contenente il Database"), QString(), QFileDialog::ShowDirsOnly);
        return folder.isEmpty() ? QString() : platform::windowsPath(folder);
    };
    return choose;
}

FrmConfig::FrmConfig() {
    setObjectName(kName);
    setCaption(QStringLiteral("Configurazione Database"));
    setWindowFlags(Qt::Dialog);
    resize(640, 220);
    auto* outer = new QVBoxLayout(this);
    FrPath = new QGroupBox(this);
    FrPath->setObjectName("FrPath");
    auto* g = new QGridLayout(FrPath);
    Label1 = namedControl<QLabel>(FrPath, "Label1", "Percorso database ");
    Text1 = namedControl<QLineEdit>(FrPath, "Text1");
    Text1->setMinimumHeight(34);
    Text1->setReadOnly(true);
    Text1->installEventFilter(this);
    Command2 = namedControl<QPushButton>(FrPath, "Command2", "....");
    Command2->setMinimumSize(48, 34);
    Command2->setEnabled(false);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Command2, 0, 2);
    outer->addWidget(FrPath);
    auto* keys = new QHBoxLayout;
    const char* captions[] = {"&Chiudi", "&Modifica", "Con&ferma"};
    for (int i = 0; i < 3; ++i) {
        auto* b = Command1.place(i, new QPushButton(QString::fromUtf8(captions[i])));
        b->setMinimumHeight(40);
        keys->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[2]->setEnabled(false);
    outer->addLayout(keys);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

bool FrmConfig::editing() const { return !Text1->isReadOnly(); }

// Key 0 has two roles, cancel while editing and close otherwise; Command1_Click tells them apart
// through editing(), so caption and read-only flag must change together.
void FrmConfig::setEditing(bool on) {
    Command1[1]->setEnabled(!on);
    Command2->setEnabled(on);
    Command1[2]->setEnabled(on);
    Command1[0]->setText(on ? QStringLiteral("&Annulla") : QStringLiteral("&Chiudi"));
    Text1->setReadOnly(!on);
}

void FrmConfig::Form_Load() {
    runStep(kName, QStringLiteral("Form_Load"), [this] {
        setTwipsGeometry(this, 1930, 2750, width() * 15, height() * 15);
        Text1->setText(station().PathDataBase.trimmed());
        // With no folder known the dialog opens ready for typing; otherwise "&Modifica" must be
        // pressed first.
        setEditing(Text1->text().isEmpty());
    });
}

void FrmConfig::Command1_Click(int index) {
    const auto step = [this](const std::function<void()>& f) {
        // runStep returns false when the step failed, and the focus then goes back to the path.
        if (!runStep(kName, QStringLiteral("Command1_Click"), f)) Text1->setFocus();
    };
    switch (index) {
    case 0:
        if (editing()) {
            step([this] {
                setEditing(false);
                // The typed text was not stored yet, so the old path is still there to show again.
                Text1->setText(station().PathDataBase.trimmed());
            });
        } else {
            step([this] { Unload(); });
        }
        break;
    case 1:
        step([this] {
            setEditing(true);
            Text1->setFocus();
        });
        break;
    case 2:
        step([this] {
            setEditing(false);
            station().PathDataBase = Text1->text();
            Unload();
        });
        break;
    default: break;
    }
}

void FrmConfig::Command2_Click() {
    runStep(kName, QStringLiteral("Command2_Click"), [this] {
        QString folder = folderChooser()();
        // "D:\" has three characters and becomes "D:"; a longer path such as "D:\Dati" is kept
        // whole.
        if (folder.size() == 3) folder = folder.left(2);  // a drive root: the letter and its colon
        if (!folder.isEmpty()) Text1->setText(folder);
    });
}

bool FrmConfig::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && editing()) {
        if (event->type() == QEvent::FocusIn) paint(Text1, QColor(250, 250, 215));
        else if (event->type() == QEvent::FocusOut) paint(Text1, QColor(255, 255, 255));
    }
    // Painting consumes nothing: the event goes on to the base filter, so the box still gets its
    // focus change.
    return Form::eventFilter(watched, event);
}
