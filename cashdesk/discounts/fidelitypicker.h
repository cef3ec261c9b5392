#pragma once
// The card-holder picker frmElencoClientiFidelity ("Elenco Clienti in archivio"): the holders of
// CliFor whose code begins with "A1", narrowed by code or name; a double click puts the chosen
// holder on the bill it was opened for.
#include "core/forms/form.h"

class CardBillWindow;
class ListView;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmElencoClientiFidelity : public Form {
    Q_OBJECT
public:
    frmElencoClientiFidelity();

    QGroupBox *Frame1, *frmClienti;
    QLineEdit *txtCodice, *txtNome;
    QPushButton *cmdCerca, *cmdEsci;
    ListView* lsClienti;

    CardBillWindow* billWindow = nullptr;  // the bill the choice goes to

    void cmdCerca_Click();
    void cmdEsci_Click();
    void lsClienti_DblClick();
    // Lists the holders matching the condition (SQL of the code, values bound).
    void GeneraElenco(const QString& condizione, const QVariantList& valori);

protected:
    void Form_Load() override;
};

// Shows the picker modally for the bill.
void apriElencoClientiFidelity(CardBillWindow& bill);
