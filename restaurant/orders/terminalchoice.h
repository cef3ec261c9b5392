#pragma once
// frmSceltaTarvo ("Scelta Tarvo"): picks one of the active order terminals. The caller shows it
// modally and reads Tag: the chosen code, empty after "Annulla".
#include "core/forms/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmSceltaTarvo : public Form {
    Q_OBJECT
public:
    frmSceltaTarvo();

    QGroupBox* frSelTarvo;
    QLabel* Label1;
    QComboBox* cbTarvo;
    QPushButton *cmdConferma, *cmdAnnulla;

    void cmdConferma_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
};
