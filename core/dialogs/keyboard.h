#pragma once
// The on-screen keyboard. The caller names the target control and the mode, then shows it:
//   auto& kb = form<frmTastiera>();
//   kb.AbilitaDisabilita(mode, this, "txtDato", false);
//   kb.Show(vbModal);
// Typed text is echoed into the target as it is composed; Conferma writes the final value.
#include "core/dialogs/keyboardcomposer.h"
#include "core/forms/form.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Types text into a field as keys typed on it would, so that its own rules apply (the characters
// it takes, capitals, its length): what the field already holds in common with the text stays,
// the rest is deleted with Backspace and typed. A masked box, a read-only or disabled one and a
// control that takes no typing get the text set as it is (false).
bool typeIntoField(QWidget* field, const QString& text);

// The number pad (digits and the decimal comma) for a box of the window: shown modally, it writes
// the figure typed on it into the box.
void showNumberPad(Form& window, QLineEdit* box);

class frmTastiera : public Form {
    Q_OBJECT
public:
    frmTastiera();

    // Set-up: mode (9 is handed back as 8), the window and the name of the target ("name" or
    // "name(k)" for element k of a control array), password entry.
    void AbilitaDisabilita(int& iPerCosa, Form* nNForm, const QString& oNOggetto, bool UsoPSW);

    QLabel* Label1;
    QLineEdit* lblDigitazione;
    QGroupBox* frAlfabeto;
    QGroupBox* frNumeri;
    QGroupBox* FrComandi;
    QGroupBox* frChilo;
    QCheckBox* ckChilo;
    QCheckBox* ckMaiusc;
    QLabel* lblAvvisoData;
    QPushButton* cmdAnnulla;
    QPushButton* cmdConferma;  // "Invio" of the letter pad
    QPushButton* ssInvio;      // "Conferma" of the command pad
    QPushButton* ssIndietro;   // "Cancella carattere"
    QPushButton* ssCancellaCarattere;  // "Canc"
    QPushButton* ssVirgola;
    ControlArray<QPushButton> ssAlfa;    // 0..25 letters, 26 "-", 27 "+", 28 double quote
    ControlArray<QPushButton> ssNumeri;  // 0..9 digits, 10 "Cancella tutto"

    Form* FormDestinazione() const { return target_form_; }
    QString NomeDestinazione() const { return target_name_; }
    QWidget* ControlloDestinazione() const { return target_; }
    int ModoTastiera() const { return composer_.mode(); }
    const KeyboardComposer& composer() const { return composer_; }

    // The key named by its control ("SSEuro", "ssSpazio", "ssAlfa(3)", "ssNumeri(7)" ...).
    QPushButton* key(const QString& name) const;

    void cmdConferma_Click();
    void ssInvio_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addKey(QWidget* pad, const QString& name, const QString& caption, int col, int row, int cols = 1,
                        int rows = 1);
    void typeKey(const QString& s);
    void echo(const std::optional<QString>& text);
    QWidget* findTarget() const;
    void position();
    void conferma(bool commandPad);
    void ckMaiusc_Click();

    KeyboardComposer composer_;
    QPointer<Form> target_form_;
    QString target_name_;
    QPointer<QWidget> target_;
    bool password_ = false;
};
