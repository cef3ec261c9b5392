#pragma once
// frmRipartizioneConto ("Modalità di Pagamento"): settles one receipt or invoice with several
// payment forms. The document window opens it through open(); "Stampa" is reachable once the
// payment rows add up to the document total, and returns the rows; "Esci" returns nothing.
// Every opening starts with no rows, so a confirmed split never reaches a later document.
#include "core/forms/form.h"
#include "platform/currency.h"
#include "restaurant/bill/documentdraft.h"

#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ListView;

class frmRipartizioneConto : public Form {
    Q_OBJECT
public:
    frmRipartizioneConto();

    QComboBox* cbModPagamento;
    QLineEdit *TxtTotRicFat, *txtImportoSingolo, *txtTotRestante;
    QPushButton *CmdConfTot, *cmdAnnulla, *cmdConferma, *CmdRimuovi;
    ListView* lsStampe;
    QLabel *lblMsg, *lblDocumento;
    QGroupBox *Frame2, *Frame3, *Frame4;

    // Shows the window modally for the document kind keyword and the document total.
    std::optional<std::vector<PaymentLine>> open(const QString& keyword, platform::Currency total);

    void cbModPagamento_Click();
    void CmdConfTot_Click();
    void CmdRimuovi_Click();
    void cmdConferma_Click();
    void cmdAnnulla_Click();
    void RicalcolaTotaleRestante();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refuse();

    QString TipoDocumento;
    platform::Currency total_;
    std::vector<platform::Currency> amounts_;  // the amount of each row of lsStampe, in order
    bool confirmed_ = false;
};
