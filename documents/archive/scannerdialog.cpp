/*
 * Builds the dialog once in the constructor and readies it for each use in prepare, which fills
 * the sources and shows or hides the scan settings. The two buttons only set Tag and hide the
 * window, so its choices stay readable after the modal show. A caller therefore runs prepare,
 * shows the dialog, reads Tag and the getters, and only then unloads it.
 */
#include "documents/archive/scannerdialog.h"

#include "core/base/translation.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
// Initialising this constant runs the registration during static initialisation; the value itself
// carries nothing.
const bool registered = [] {
    registerFormFactory(QStringLiteral("ScannerDialog"), [] { return &form<ScannerDialog>(); });
    return true;
}();
}  // namespace

ScannerDialog::ScannerDialog() {
    setObjectName(QStringLiteral("ScannerDialog"));
    setCaption(QStringLiteral("Scanner"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 7200, 3600);
    placedControl<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Sorgente"), 240, 330, 1800, 360);
    CmbSorgente = placedControl<QComboBox>(this, QStringLiteral("CmbSorgente"), QString(), 2100, 240, 4800, 540);
    placedControl<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Risoluzione"), 240, 990, 1800, 360);
    CmbRisoluzione = placedControl<QComboBox>(this, QStringLiteral("CmbRisoluzione"), QString(), 2100, 900, 2000, 540);
    for (const char* dpi : {"150", "200", "300", "600"}) CmbRisoluzione->addItem(QString::fromLatin1(dpi));
    // Index 2 is "300", which resolution() turns into 300.0.
    CmbRisoluzione->setCurrentIndex(2);
    placedControl<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Colori"), 240, 1650, 1800, 360);
    CmbModalita = placedControl<QComboBox>(this, QStringLiteral("CmbModalita"), QString(), 2100, 1560, 2800, 540);
    // The order is part of the contract: pixelType() returns the bare index, so a new or moved
    // entry changes the mode sent to the scanner.
    CmbModalita->addItems({Traduci(QStringLiteral("Bianco e nero")), Traduci(QStringLiteral("Grigi")), Traduci(QStringLiteral("Colori"))});
    CmbModalita->setCurrentIndex(2);
    CmdOk = placedControl<QPushButton>(this, QStringLiteral("CmdOk"), QStringLiteral("Acquisisci"), 2100, 2640, 2300, 720);
    CmdAnnulla = placedControl<QPushButton>(this, QStringLiteral("CmdAnnulla"), QStringLiteral("Annulla"), 4600, 2640, 2300, 720);
    connect(CmdOk, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("OK");
        Hide();
    });
    connect(CmdAnnulla, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("NOK");
        Hide();
    });
    centerWindow(this);
}

void ScannerDialog::prepare(const QStringList& sources, const QString& current, bool scanSettings) {
    // Reset first, so that a dialog ended without CmdOk cannot show an "OK" left from an earlier
    // use.
    Tag = QStringLiteral("NOK");
    CmbSorgente->clear();
    CmbSorgente->addItems(sources);
    // When current is not among the sources, the combo stays on the first one, which Qt selects on
    // filling an empty box.
    if (const int i = CmbSorgente->findText(current); i >= 0) CmbSorgente->setCurrentIndex(i);
    // Set after the window's captions were translated at its load: translated here.
    CmdOk->setText(Traduci(scanSettings ? QStringLiteral("Acquisisci") : QStringLiteral("Seleziona")));
    // The two captions have no member, so they are found by object name; they must follow the
    // visibility of their combos.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName() == QLatin1String("Label2") || w->objectName() == QLatin1String("Label3")) w->setVisible(scanSettings);
    CmbRisoluzione->setVisible(scanSettings);
    CmbModalita->setVisible(scanSettings);
}

QString ScannerDialog::source() const { return CmbSorgente->currentText(); }
double ScannerDialog::resolution() const { return CmbRisoluzione->currentText().toDouble(); }
int ScannerDialog::pixelType() const { return CmbModalita->currentIndex(); }
