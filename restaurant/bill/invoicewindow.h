#pragma once
// The invoice window of a table's bill (frmemissionefattura): the customer block, payment form
// and term, totals with the VAT breakdown, and issuing the invoice ("Stampa") or recording it
// without printing ("Chiudi Tavolo").
#include "restaurant/bill/documentwindow.h"

class frmemissionefattura : public DocumentForm {
    Q_OBJECT
public:
    frmemissionefattura();

    QLineEdit *TxtNumFattura, *Text2, *Text3, *Text7, *TxtImponibileFattura, *TxtIvaFattura, *TxtTax2, *Text13, *Text4, *TxtNote;
    QLabel *LblIva, *lblTax2;
    QComboBox *Termine, *CmbCliente, *Combo3;
    QLineEdit *txtIndirizzo, *txtCitta, *txtPIVA, *TxtCodFiscale;
    QCheckBox* CheckChiudiTavolo;
    QPushButton *CmdConfermaFatt, *CmdCliFor;

    void Totale();
    void CodiceFattura();
    void CaricaClienti();
    void CmbCliente_Click();
    void CmdCliFor_Click();
    void CmdConfermaFatt_Click();
    void CmdChiudiRicTav_Click() override;

    QCheckBox* closeBox() const override { return CheckChiudiTavolo; }
    QComboBox* exceptions() const override { return Combo3; }
    QLineEdit* amountBox() const override { return Text7; }
    QLineEdit* extraBox() const override { return Text3; }
    QLineEdit* totalBox() const override { return Text7; }
    QLineEdit* numberBox() const override { return TxtNumFattura; }
    void recompute() override { Totale(); }
    void issue() override { CmdConfermaFatt_Click(); }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString listSection() const override { return QStringLiteral("ListaFatturaZorid"); }
    int keyboardMode(QLineEdit* box) const override;

private:
    void layOutControls();
    void enableIssueWhenComplete(bool trimmedCustomer);
    void clearCustomerBoxes();
    void trimCustomerName();
    bool customerKey(QWidget* box, QKeyEvent* key);
    // The label a failure in a customer box's key handling is logged under.
    QString customerKeyProcedure(QWidget* box) const;
    void redrawIssueButton(int mode);
    // The invoice recorded, the customer registered and the card's points credited.
    bool recordInvoice(const DocumentDraft& draft, bool registerCustomer);
    void creditCardPoints(const QString& card);
    platform::Currency taxable_, vat_;  // as the totals routine worked them out
    void setDraftVat(DocumentDraft& draft) const;
    // In the free-description mode the taxable base and VAT boxes show those of the typed amount.
    void showFreeDescriptionVat();
};
