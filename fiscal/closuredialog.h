#pragma once
// The end-of-day fiscal closure dialog: sends the closure of the chosen kind through the
// dispatcher and, only once the device has taken it, restarts the receipt numbering and records
// the closure's date and time in SetUp.ini [RegCassa] for the takings summary.
#include "core/forms/form.h"
#include "core/forms/controlarray.h"

#include <QDate>
#include <functional>

class ListModel;
class ListView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Services of other areas the closure uses; each area installs its own.
struct ClosureServices {
    std::function<void()> resetReceiptCounter;                // AzzeraProgScontrino
    std::function<void(ListModel&, const QDate&)> paymentTotals;  // CalcolaFormaPagamento for a day
};
ClosureServices& closureServices();
// The owners install these at library load; an empty slot of closureServices() takes them.
bool registerReceiptCounterReset(std::function<void()> reset);
bool registerClosurePaymentTotals(std::function<void(ListModel&, const QDate&)> totals);

class MessChiusuraCassa : public Form {
    Q_OBJECT
public:
    MessChiusuraCassa();
    ~MessChiusuraCassa() override;

    QGroupBox* frNewM270;
    QCheckBox* CkFormePagamento;
    ControlArray<QRadioButton> optTipoChiusura;
    QGroupBox* FrFormePagamento;
    ListView* ListaPagamenti;
    QPushButton* cmdInviaComando;
    QPushButton* CmdUscita;
    QLabel* ImgHelp;

    void CkFormePagamento_Click();
    void cmdInviaComando_Click();
    void CmdUscita_Click();
    void ImgHelp_Click();

    int selectedOption() const;

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeWidths();
};
