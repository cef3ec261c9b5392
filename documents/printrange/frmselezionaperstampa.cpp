/*
 * Builds the print-range dialog in code, registers it by name so that it can be opened through the
 * form registry, and turns the user's button into the `Tag` answer. Loading resets it to all pages
 * with an empty range, and an event filter on the text box keeps the choice and the typed keys in
 * step with it.
 */
#include "documents/printrange/frmselezionaperstampa.h"

#include "core/base/datetext.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "core/lists/listsearch.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kName = QStringLiteral("frmSelezionaPerStampa");

// Runs while the program's static objects are set up, so `kName` has to stay defined above it:
// within one source file they are initialised in order. The lambda only stores the factory; the
// form itself is first asked for when the factory is called.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<frmSelezionaPerStampa>(); });
    return true;
}();

}  // namespace

frmSelezionaPerStampa::frmSelezionaPerStampa() : OptStampa(this, "OptStampa") {
    setObjectName(kName);
    setCaption(QStringLiteral("Stampa"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 7800, 4680);
    Frame1 = placedControl<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Seleziona Pagine per Stampa"), 120, 60, 7560, 3420);
    // Both radio buttons get `Frame1` as parent before they are placed, so their positions count
    // from the frame. Qt makes radio buttons exclusive among children of one parent, so moving
    // just one of them elsewhere would let both be checked.
    auto* all = OptStampa.place(0, new QRadioButton(QStringLiteral("Tutte")));
    all->setParent(Frame1);
    setTwipsGeometry(all, 240, 360, 3000, 540);
    auto* range = OptStampa.place(1, new QRadioButton(QStringLiteral("Intervallo (Pagg.)")));
    range->setParent(Frame1);
    setTwipsGeometry(range, 240, 1020, 3000, 540);
    txtIntervallo = placedControl<QLineEdit>(Frame1, QStringLiteral("txtIntervallo"), QString(), 3360, 1020, 3960, 540);
    Label1 = placedControl<QLabel>(Frame1, QStringLiteral("Label1"),
                                   QStringLiteral("Utilizzare come separatore il  - (meno) per range Da-A  o la  , (virgola)  per singole pagine."),
                                   240, 1740, 7080, 1440);
    Label1->setWordWrap(true);
    Command1 = placedControl<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Conferma"), 1800, 3720, 2700, 780);
    Command2 = placedControl<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Annulla"), 4680, 3720, 2700, 780);
    txtIntervallo->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("OK");
        Hide();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("NOK");
        Hide();
    });
    centerWindow(this);
}

void frmSelezionaPerStampa::Form_Load() {
    txtIntervallo->clear();
    OptStampa.at(0)->setChecked(true);
}

bool frmSelezionaPerStampa::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtIntervallo) {
        // Entering the text box is taken as choosing the interval, and exclusivity then unchecks
        // "Tutte".
        if (event->type() == QEvent::FocusIn) OptStampa.at(1)->setChecked(true);
        if (event->type() == QEvent::KeyPress) {
            const int ascii = keyPressAscii(*static_cast<QKeyEvent*>(event));
            // Returning true swallows the key before the edit sees it. A negative code skips the
            // filter and goes on to the base class.
            if (ascii >= 0 && FiltroTasto(qint16(ascii), 3) == 0) return true;  // digits, "," "-" and Backspace
        }
    }
    return Form::eventFilter(watched, event);
}
