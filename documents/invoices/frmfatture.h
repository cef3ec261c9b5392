#pragma once
// The invoice-from-receipts window frmFatture ("Emissione Fattura da Scontrino"), 1024x768: the
// receipts of a day and the rows of the chosen one on the left, the customer header, the output
// options, the invoices issued and the totals on the right. Opened modally by the main window's
// "Fattura Scontrino"; the restaurant invoice window hands its invoices to it through
// InvoiceFromReceipts (documentservices.h).
//
// "Stampa" records a new invoice through the restaurant's invoice recording first (the number is
// taken there, with its Fatture row, and shown in txtProg), then prints it; a number already
// recorded asks whether to print it again and records nothing.
#include "core/forms/controlarray.h"
#include "core/forms/form.h"
#include "documents/invoices/invoicedata.h"

#include <QString>
#include <optional>
#include <vector>

class ListView;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmFatture : public Form {
    Q_OBJECT
public:
    frmFatture();

    QDateEdit* MaskDal;
    QPushButton* CmdCerca;
    QLabel *LblProdotti, *LdbDettaglioProd, *Label3;
    ListView *LstRicevute, *LstProdotti;

    QGroupBox* FrDatiCliente;
    ControlArray<QLabel> LblReparto;
    QLineEdit *txtProg, *txtDataFat;
    QComboBox* txtIntesta;
    QPushButton* CmdModPagF;
    QLineEdit *txtIndirizzo, *txtCap, *txtCitta, *txtCodFisc, *txtPIVA, *TxtNote;

    QGroupBox* Frame1;
    ControlArray<QRadioButton> OpStampa;
    QComboBox* cmbFatture;
    QLabel *LblTotImponibile, *LblTotIva, *LblTotaleFattura;
    QLineEdit *TxtTotaleImponibile, *TxtTotaleIva, *TotTotaleFattura, *TxtNomeFile;

    QPushButton *CmdElimina, *CmdStampaFattura, *CmdClose, *CmdRicarica, *ImgHelp;
    QGroupBox* CaricamentoInCorso;
    QProgressBar* ProgressBar1;

    // Public members other windows call.
    qint32 VisualizzaProgressivoFattura();
    void VisualizzaLista();
    void ElencaClientiFattura();
    void ElencaFatture();
    void CmdRicarica_Click();
    // The restaurant invoice window's hand-over: header, number and rows written in, the number
    // taken as recorded by it.
    void fillFrom(const InvoiceHandOver& invoice);

    void CmdStampaFattura_Click();
    void CmdClose_Click();
    void CmdCerca_Click();
    void CmdModPagF_Click();
    void LstRicevute_Click();
    void txtIntesta_Click();
    void OpStampa_Click(int index);
    void EseguiPulsante(int index);
    void CalcolaTotali();
    void AzzeraDatiCliente();

    std::vector<invoices::Row> rows() const;
    void setRows(const std::vector<invoices::Row>& rows);
    invoices::Totals totals() const { return totals_; }

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override { EseguiPulsante(index); }

private:
    void build();
    void VisualizzaRicevute();
    void VisualizzaProdotti(int index);
    void VisualizzaDatiCliente();
    void showBusy(bool on);
    // The checks, the record of a new invoice and the output; false when it stopped.
    bool issue();
    void output();
    void previewOutput();

    std::vector<invoices::Receipt> receipts_;  // as LstRicevute lists them, earliest first
    std::optional<invoices::Receipt> chosen_;   // the receipt whose rows are shown
    invoices::Totals totals_;
    QString recorded_;  // a number recorded for the rows shown, printed without asking
    qint32 next_ = 0;
};
