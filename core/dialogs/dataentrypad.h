#pragma once
// The data-entry pad: asks for one typed value (txtDato) or one choice (cbCentro). The caller
// sets the prompt and, for typing, the keyboard mode word in the window's Tag, shows it modally,
// reads txtDato or cbCentro (its Tag is "Annulla" after a cancel), then unloads it.
#include "core/forms/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmInserimentoDati : public Form {
    Q_OBJECT
public:
    frmInserimentoDati();

    QLabel* lblDatoPerCosa;
    QLineEdit* txtDato;
    QComboBox* cbCentro;
    QPushButton* CmdOk;
    QPushButton* cmdAnnulla;

    void CmdOk_Click();
    void cmdAnnulla_Click();
    void txtDato_MouseDown();  // opens the on-screen keyboard in the mode of the Tag

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The keyboard mode of a mode word ("NUM" 1, "LET" 2, "TUTTO" 3, "CHI" 4, "NUM-1" 7, "NUMVIRG" 8,
// "TUTTONUMVIRG" 9); 0 for any other word.
int dataEntryKeyboardMode(const QString& word);
