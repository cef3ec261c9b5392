#pragma once
// frmPerStampaScontrino ("Seleziona tipo stampa scontrino"): how a receipt is worded, all its
// items or one fixed wording ("Consumazione al Banco" / "al Tavolo" on an EPSON-T90 station).
// Shown modally by whoever needs the choice; the choice is left in cashDeskState().SceltaDicitura
// (1 the first option, 2 the second, 0 cancelled) and kept from one showing to the next.
//
//   const qint16 choice = chooseReceiptWording();
#include "core/forms/form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPerStampaScontrino : public Form {
    Q_OBJECT
public:
    frmPerStampaScontrino();

    QGroupBox* Frame1;
    QRadioButton* OptStampa[2];
    QLineEdit* txtDicitura;
    QPushButton *cmdConferma, *cmdAnnulla;

    void OptStampa_Click(int index);
    void cmdConferma_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    bool ChiusuraConsentita = false;
};

// Shows the dialog modally and returns the choice it left.
qint16 chooseReceiptWording();
