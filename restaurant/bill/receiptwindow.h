#pragma once
// The receipt window of a table's bill (frmemissionericevuta): the heading and rows of the bill,
// the proposed receipt number, the totals with the VAT breakdown outside the Italian interface,
// and issuing the receipt ("Stampa": the printed receipt, or the fiscal receipt through the cash
// desk on a fiscal-printer station) or recording it without printing ("Chiudi Tavolo").
#include "restaurant/bill/documentwindow.h"
#include "restaurant/bill/tableclose.h"

#include <array>

class frmemissionericevuta : public DocumentForm {
    Q_OBJECT
public:
    frmemissionericevuta();

    QLineEdit *TxtNumRicevuta, *txtDataEmissione, *TxtImponibile, *txtExtra, *txtTotaleConIVA, *txtCorrPagato;
    QComboBox *TxtNote, *CmbEccezzioni;
    QCheckBox* CheckChiusura;
    QPushButton *cmdConfermaStampa, *CmdOkDescr;
    QLabel *Label1, *Label12;
    std::array<QLabel*, 3> lblTax;
    std::array<QLineEdit*, 3> TxtTax;
    qint32 NumComandaConto = 0;

    void CalcolaTotale();
    void cmdConfermaStampa_Click();
    void CmdChiudiRicTav_Click() override;
    void CmdOkDescr_Click();
    void Label1_DblClick();

    QCheckBox* closeBox() const override { return CheckChiusura; }
    QComboBox* exceptions() const override { return CmbEccezzioni; }
    QLineEdit* amountBox() const override { return txtCorrPagato; }
    QLineEdit* extraBox() const override { return txtExtra; }
    QLineEdit* totalBox() const override { return txtTotaleConIVA; }
    QLineEdit* numberBox() const override { return TxtNumRicevuta; }
    void recompute() override { CalcolaTotale(); }
    void issue() override { cmdConfermaStampa_Click(); }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    QString listSection() const override { return QStringLiteral("ListaRicevute"); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOutControls();
    DocumentDraft draft(bool fixedMenuPhrase) const;
    // The fiscal receipt of the bill through the cash desk and the close recorded with it: false
    // when the sale was not concluded or not recorded (the operator was told).
    bool fiscalClose(TableClose close);
    bool calculating_ = false;
};
