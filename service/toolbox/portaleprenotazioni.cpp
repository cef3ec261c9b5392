#include "service/toolbox/portaleprenotazioni.h"

#include "core/forms/formregistry.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kName = QStringLiteral("PortalePrenotazioni");

const bool registered = [] {
    registerFormFactory(kName, [] { return &form<PortalePrenotazioni>(); });
    return true;
}();

const QString kCities = QStringLiteral("Roma, Amsterdam, New York");

QComboBox* showing(QWidget* parent, const QString& name, const QString& text, int left, int top) {
    QComboBox* c = namedCombo(parent, name, false);
    c->addItem(text);
    setTwipsGeometry(c, left, top, 2400, 480);
    return c;
}

}  // namespace

PortalePrenotazioni::PortalePrenotazioni() {
    setObjectName(kName);
    setCaption(QStringLiteral("Ricerca la tua prenotazione ideale"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 11400, 6960);
    setFont(QFont(QStringLiteral("Verdana"), font().pointSize()));

    FrHotel = placedControl<QGroupBox>(this, QStringLiteral("FrHotel"),
                                       QStringLiteral("Prenota Hotel, Bed and Breckfast, Appartamenti e Agriturismi"), 120, 120, 11160, 3240);
    placedControl<QLabel>(FrHotel, QStringLiteral("LblDestinazione"), QStringLiteral("Destinazione"), 240, 420, 2400, 300);
    placedControl<QLineEdit>(FrHotel, QStringLiteral("TxtDestinazione"), QString(), 240, 780, 5400, 480)->setText(kCities);
    placedControl<QLabel>(FrHotel, QStringLiteral("LblCheckIn"), QStringLiteral("Check-In"), 5880, 420, 2400, 300);
    setTwipsGeometry(namedDatePicker(FrHotel, QStringLiteral("DtCheckIn")), 5880, 780, 2400, 480);
    placedControl<QLabel>(FrHotel, QStringLiteral("LblCheckOut"), QStringLiteral("Check-Out"), 8520, 420, 2400, 300);
    setTwipsGeometry(namedDatePicker(FrHotel, QStringLiteral("DtCheckOut")), 8520, 780, 2400, 480);
    showing(FrHotel, QStringLiteral("CmbOspiti"), QStringLiteral("2 Ospiti"), 240, 1560);
    showing(FrHotel, QStringLiteral("CmbCamere"), QStringLiteral("1 Camera"), 2880, 1560);
    CmdTrovaHotel = placedControl<QPushButton>(FrHotel, QStringLiteral("CmdTrovaHotel"), QStringLiteral("Trova Hotel"), 8520, 2280, 2400, 720);

    FrRistoranti = placedControl<QGroupBox>(this, QStringLiteral("FrRistoranti"),
                                            QStringLiteral("Prenota i ristoranti, pizzerie, tavole calde e Pub"), 120, 3600, 11160, 3240);
    placedControl<QLabel>(FrRistoranti, QStringLiteral("LblCitta"), QStringLiteral("Scelta città"), 240, 420, 2400, 300);
    placedControl<QLineEdit>(FrRistoranti, QStringLiteral("TxtCitta"), QString(), 240, 780, 5400, 480)->setText(kCities);
    placedControl<QLabel>(FrRistoranti, QStringLiteral("LblCheckInRist"), QStringLiteral("Check-In"), 5880, 420, 2400, 300);
    setTwipsGeometry(namedDatePicker(FrRistoranti, QStringLiteral("DtCheckInRist")), 5880, 780, 2400, 480);
    showing(FrRistoranti, QStringLiteral("CmbMenu"), QStringLiteral("Composizione menù"), 240, 1560);
    showing(FrRistoranti, QStringLiteral("CmbPrezzo"), QStringLiteral("Fascia di Prezzo"), 2880, 1560);
    CmdTrovaRistorante = placedControl<QPushButton>(FrRistoranti, QStringLiteral("CmdTrovaRistorante"), QStringLiteral("Trova Ristorante"), 8520,
                                                    2280, 2400, 720);
    for (QDateEdit* d : findChildren<QDateEdit*>()) d->setDate(QDate::currentDate());
    makeTouchKey(CmdTrovaHotel);
    makeTouchKey(CmdTrovaRistorante);
    centerWindow(this);
}
