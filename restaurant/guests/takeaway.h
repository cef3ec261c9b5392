#pragma once
// The take-away window frmTakeAway ("Asporto"), opened by the table plan's take-away key: the open
// take-away numbers (AiutoConto of the restaurant database), a new take-away order, reopening and
// deleting a number, and the home-delivery window. A take-away order is an order on the table
// numbered take-away number + 1000; its number is taken from the order counter (reserved) before
// the order window opens, and a new order there is saved under it. The customer typed here goes to
// the order window and the kitchen tickets as restaurantState().Asporto.
#include "core/forms/form.h"
#include "restaurant/base/restaurantstate.h"

#include <QString>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The next order number taken from the counter for a take-away order; 0 when none could be taken
// or it is beyond the take-away range (logged).
qint32 reserveTakeAwayNumber();
// Opens the order window on the take-away table of number with the number reserved for a new
// order there; the exit word of the order window (EsitoComanda) is returned.
QString openTakeAwayOrder(qint32 number, const TakeAwayCustomer& customer);

class frmTakeAway : public Form {
    Q_OBJECT
public:
    frmTakeAway();

    QListWidget *LstClienti, *LstNomi;
    QLabel* Label1;
    QLabel* ImgHelp;  // opens the window's manual
    QGroupBox* frProg;
    QLineEdit* txtProgActual;
    QGroupBox* FrCliente;
    SkinImage* ImgSfondoFrame;  // the background picture of FrCliente
    QComboBox* CmbClienti;
    QLineEdit *TxtOraConsegna, *txtIndirizzo, *txtTelefono;
    QDateEdit* DTPDataConsegna;
    QPushButton *CmdConfermaCliente, *CmdAnnulaCliente;
    QPushButton *cmdNuovo, *CmdElimina, *CmdConsegnaDomicilio, *cmdAnnulla;

    void CaricaCmbClienti();
    void CaricaListaClienti();
    void cmdNuovo_Click();
    void CmdConfermaCliente_Click();
    void CmdAnnulaCliente_Click();
    void LstClienti_Click(int row);
    void CmdElimina_Click();
    void CmdConsegnaDomicilio_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TakeAwayCustomer customer() const;
    void showNextNumber();
};
