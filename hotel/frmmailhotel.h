#pragma once
// frmMail_Hotel, the booking part's mail window: one mail at a time through one of the
// station's sender accounts (Posta.ini), the birthday greeting template of DataBase\Imposta.ini
// [Mail] (Oggetto, Testo; "?" for none), and the company's address and two bank references.
// It closes only through Annulla.
#include "core/forms/form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

class frmMail_Hotel : public Form {
    Q_OBJECT
public:
    frmMail_Hotel();

    QGroupBox *Frame1, *Frame2, *frDatiPagamento;
    QLabel *Label5, *Label3, *Label2, *Label4;
    QComboBox* CboAccount;  // the sender accounts
    QLineEdit* txtDestinatario;
    QComboBox* txtOggetto;
    QTextEdit* txtMessaggio;
    QLabel *lblRagioneSociale, *lblIndirizzo, *lblCap, *lblCitta, *lblProv, *lblBancaRif, *lblCoordRif;
    QRadioButton *optBanca1, *optBanca2;
    QCheckBox* ckIncludiDatiPag;
    QPushButton *InviaMail, *cmdMsgAuguri, *cmdAnnulla;

    int greetingMode() const { return greetingMode_; }

    void InviaMail_Click();
    void cmdMsgAuguri_Click();
    void cmdAnnulla_Click();
    void optBanca_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void CaricaDatiAzienda();
    void resetGreetingButton();
    QString greetingFile() const;

    int greetingMode_ = 0;
    bool mayClose_ = false;
    QString banks_[4];
};
