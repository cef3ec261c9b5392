/*
 * Builds the modal dialog that asks how a receipt is worded and passes the answer through
 * cashDeskState().SceltaDicitura. A click on an option writes the choice at once; the confirm
 * button only checks that there is one, and the cancel button sets it back to 0. Both buttons set
 * ChiusuraConsentita before calling Unload, because Form_QueryUnload refuses to close the window
 * without it. chooseReceiptWording runs the whole sequence and reads the choice after the dialog
 * has closed.
 */
#include "cashdesk/sale/receiptwording.h"

#include "cashdesk/base/cashdeskstate.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/settings/stationsettings.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

// The constant exists only so that its initializer registers the form under its name; its value is
// not used.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmPerStampaScontrino"), [] { return &form<frmPerStampaScontrino>(); });
    return true;
}();

}  // namespace

frmPerStampaScontrino::frmPerStampaScontrino() {
    setObjectName(QStringLiteral("frmPerStampaScontrino"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("Seleziona tipo stampa scontrino"));
    setClientTwips(this, 7200, 4560);
    Frame1 = namedControl<QGroupBox>(this, "Frame1");
    setTwipsGeometry(Frame1, 120, 120, 6960, 2880);
    const char* captions[] = {"Tutte le Voci", "Seguente Dicitura :"};
    for (int i = 0; i < 2; ++i) {
        OptStampa[i] = namedControl<QRadioButton>(Frame1, "OptStampa", QString::fromUtf8(captions[i]));
        OptStampa[i]->setProperty("Index", i);
        // Positions are in twips: the options start at 240 and 1020, and with a height of 660 the
        // second ends at 1680, above the text box at 1860.
        setTwipsGeometry(OptStampa[i], 240, 240 + i * 780, 6480, 660);
        connect(OptStampa[i], &QRadioButton::clicked, this, [this, i] { OptStampa_Click(i); });
    }
    txtDicitura = namedControl<QLineEdit>(Frame1, "txtDicitura");
    setTwipsGeometry(txtDicitura, 240, 1860, 6480, 660);
    cmdConferma = namedControl<TouchKey>(this, "cmdConferma", "&Conferma");
    cmdAnnulla = namedControl<TouchKey>(this, "cmdAnnulla", "&Annulla");
    setTwipsGeometry(cmdAnnulla, 120, 3180, 3360, 1200);
    setTwipsGeometry(cmdConferma, 3720, 3180, 3360, 1200);
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    centerWindow(this);
}

void frmPerStampaScontrino::Form_Load() {
    // Locks closing again on every load, since the buttons leave the flag true.
    ChiusuraConsentita = false;
    guard(QStringLiteral("Form_Load"), [&] {
        // "?" is the default that marks a missing entry, and it is shown as an empty box.
        const QString phrase = LeggiIni(station().programFolder + QStringLiteral("\\StFisc.ini"), QStringLiteral("ST"),
                                        QStringLiteral("FraseEccezioneRicFat"), QStringLiteral("?"));
        txtDicitura->setText(phrase == QLatin1String("?") ? QString() : phrase);
    });
    guard(QStringLiteral("Form_Load"), [&] {
        // This return leaves only the lambda, so the options are still resized below on every
        // device model.
        if (fiscalDevice().Modello != QLatin1String("EPSON-T90")) return;
        txtDicitura->hide();
        OptStampa[0]->setText(QStringLiteral("Consumazione al Banco"));
        OptStampa[1]->setText(QStringLiteral("Consumazione al Tavolo"));
    });
    // An option takes a touch on its circle or its caption: each is as wide as its caption.
    for (QRadioButton* option : OptStampa) option->resize(std::min(option->sizeHint().width(), Frame1->width() - option->x() * 2), option->height());
}

// Stored as index plus one because 0 means no choice: the first option gives 1, the second 2.
void frmPerStampaScontrino::OptStampa_Click(int index) { cashDeskState().SceltaDicitura = static_cast<qint16>(index + 1); }

// With no choice the message appears and the dialog stays open. A choice kept from an earlier
// showing passes the check without a new click.
void frmPerStampaScontrino::cmdConferma_Click() {
    if (cashDeskState().SceltaDicitura == 0) {
        NewMsgBox(QStringLiteral("Effettuare una selezione oppure premere sul tasto Annulla"), 64, station().programTitle);
        return;
    }
    ChiusuraConsentita = true;
    Unload();
}

void frmPerStampaScontrino::cmdAnnulla_Click() {
    cashDeskState().SceltaDicitura = 0;
    ChiusuraConsentita = true;
    Unload();
}

// A nonzero cancel keeps the window open, so closing it by its title bar does not bypass the two
// buttons.
void frmPerStampaScontrino::Form_QueryUnload(int& cancel, int) {
    if (!ChiusuraConsentita) cancel = 1;
}

// The modal Show returns only once the dialog is closed, so the value read next is the final
// choice.
qint16 chooseReceiptWording() {
    auto& dialog = form<frmPerStampaScontrino>();
    dialog.Load();
    dialog.Show(vbModal);
    return cashDeskState().SceltaDicitura;
}
