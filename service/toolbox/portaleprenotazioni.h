#pragma once
// The booking-portal mock-up PortalePrenotazioni ("Ricerca la tua prenotazione ideale") the
// toolbox's "Demo Portale" shows: a hotel and a restaurant search that do nothing; closed with
// its close box.
#include "core/forms/form.h"

class QGroupBox;
class QPushButton;

class PortalePrenotazioni : public Form {
    Q_OBJECT
public:
    PortalePrenotazioni();

    QGroupBox *FrHotel, *FrRistoranti;
    QPushButton *CmdTrovaHotel, *CmdTrovaRistorante;
};
