#pragma once
// The cash-float window FondoCassa: money taken out of the float (a withdrawal) or put into it (a
// deposit) under a reason, the float's total DatiProgramma.TotaleFondoCassa and the history of
// these movements, booked as Movimenti rows under the articles "PRELIEVO FONDO" and
// "AGGIUNTA FONDO". The opener puts the operator's name in Tag and shows it modally.
#include "core/data/programcounters.h"
#include "core/forms/form.h"
#include "platform/currency.h"

namespace platform {
class UnitOfWork;
}

#include <QString>

class ListView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// One movement of the float: the total and the Movimenti row change together or not at all.
// The reason is found among Tipo_OperazionePN by its text or added (Segno "*"); its Codice is
// returned. Throws AppError when nothing could be written.
struct CashFloatMovement {
    platform::Currency amount;  // as typed, positive
    bool withdrawal = true;
    QString reason;
    QString operatorCode;  // Turno: its numeric value, 0 when empty
};
qint32 bookCashFloatMovement(const CashFloatMovement& m);
// moveCashFloatTotal, the float's one writer: core/data/programcounters.h.

class FondoCassa : public Form {
    Q_OBJECT
public:
    FondoCassa();

    QLabel *LblOperatore, *LblTotaleFondoCassa, *LblSomma, *LblIncasso, *LblCausale, *LblStorico;
    QLineEdit *TxtPrelievo, *TxtIncasso;
    QComboBox* CmbCausale;
    QPushButton *CmdTipoOperazione, *cmdConferma, *CmdEsci;
    QTabWidget* SSTab1;
    ListView *LstStorico, *ListFondiCassa;

    void VisualizzaFondoCassa();
    void CaricaTipoOperazioni();
    void CaricaStorico();
    void cmdConferma_Click();
    void CmdTipoOperazione_Click();
    void CmdEsci_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
};
