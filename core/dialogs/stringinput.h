#pragma once
// The string dialog behind InserisciStringa: a description, one input line (masked for
// passwords), Conferma, Esci and the on-screen keyboard.
#include "core/forms/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmInserisciStringa : public Form {
    Q_OBJECT
public:
    frmInserisciStringa();

    QLabel* LblDescrizioneInput;
    QLineEdit* TxtInputString;
    QPushButton* cmdConferma;
    QPushButton* CmdEsci;
    QPushButton* CmdTastiera;
    QLineEdit* TestoNascosto;  // "VERO": the input is masked
    QLineEdit* TxtTastiera;    // "Vero": the keyboard opens once when the dialog is shown

    void cmdConferma_Click();
    void CmdEsci_Click();
    void CmdTastiera_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The dialog's answer: the input after Conferma, empty after Esci. While the dialog is open it
// also records the characters typed, which decides how Backspace works.
QString& stringInputResult();

// Asks for one line of text. masked: "Vero" in any case masks it; keyboard: open the on-screen
// keyboard at once.
QString InserisciStringa(const QString& descrizione, const QString& titolo, const QString& testoDefault,
                         const QString& mascherato, bool tastiera);
