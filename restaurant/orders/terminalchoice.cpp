/*
 * A small dialog that fills a combo box from the database when it loads and hands the choice back
 * through Tag. Both buttons only set Tag and hide the form, so the object stays alive for the
 * caller to read the result.
 */
#include "restaurant/orders/terminalchoice.h"

#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/touchkey.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>

namespace {

// The variable exists to have the lambda run during static initialisation, which makes the form
// available by name before any code asks for it.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmSceltaTarvo"), [] { return &form<frmSceltaTarvo>(); });
    return true;
}();

}  // namespace

frmSceltaTarvo::frmSceltaTarvo() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("Scelta Tarvo"));
    setClientTwips(this, 6000, 3600);
    frSelTarvo = namedControl<QGroupBox>(this, "frSelTarvo", "");
    setTwipsGeometry(frSelTarvo, 120, 120, 5760, 1800);
    // The label and the combo box are children of the frame, so their positions count from its
    // corner and not from the window's.
    Label1 = namedControl<QLabel>(frSelTarvo, "Label1", "Selezionare  Tarvo o Palmare");
    setTwipsGeometry(Label1, 120, 240, 5520, 480);
    cbTarvo = namedControl<QComboBox>(frSelTarvo, "cbTarvo");
    cbTarvo->setFont(QFont(QStringLiteral("Verdana"), 14));
    setTwipsGeometry(cbTarvo, 120, 840, 5520, 600);
    cmdConferma = namedControl<TouchKey>(this, "cmdConferma", "Conferma");
    cmdAnnulla = namedControl<TouchKey>(this, "cmdAnnulla", "Annulla");
    // The two keys line up with the frame: the second ends at 3120 + 2760 = 5880 twips, as the
    // frame does at 120 + 5760.
    setTwipsGeometry(cmdConferma, 120, 2100, 2760, 1200);
    setTwipsGeometry(cmdAnnulla, 3120, 2100, 2760, 1200);
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    centerWindow(this);
}

void frmSceltaTarvo::Form_Load() {
    // Emptied first, so that loading the form again does not list the terminals twice.
    cbTarvo->clear();
    try {
        QSqlQuery q = DbTarvo.query(QStringLiteral("SELECT codicetarvo240 FROM Tarvo240Attive ORDER BY codicetarvo240"));
        while (q.next()) cbTarvo->addItem(q.value(0).toString());
    } catch (...) {
        // The list keeps the terminals read so far.
    }
}

void frmSceltaTarvo::cmdConferma_Click() {
    // With no terminal in the list the text is empty, which the caller cannot tell from a
    // cancelled choice.
    Tag = cbTarvo->currentText();
    Hide();
}

void frmSceltaTarvo::cmdAnnulla_Click() {
    Tag.clear();
    Hide();
}
