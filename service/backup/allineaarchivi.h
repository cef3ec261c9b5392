#pragma once
// The archive backup and restore window AllineaArchivi ("Back Up e Ripristino Archivi"): a backup
// of the station's archives on the drive chosen in the list, and the restore from the backup of
// the station's removable unit, after which the program ends. The frame "Aggiorna  Archivi" and
// its button stay inactive.
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class AllineaArchivi : public Form {
    Q_OBJECT
public:
    AllineaArchivi();

    QGroupBox *CaricamentoInCorso, *FrUnita, *Frame1, *Frame2, *Frame3;
    QComboBox* DrvListBox;
    ControlArray<QCheckBox> CkTabella;
    QPushButton *CmdInviaAggiornamento, *CmdRecupara, *CmdLeggiAggiornamento, *cmdAnnulla, *ImgHelp;

    void DrvListBox_Change();
    void CmdInviaAggiornamento_Click();
    void CmdRecupara_Click();
    void CmdLeggiAggiornamento_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;

private:
    void AbilitaPulsanti(int flag);
    void busy(bool on);
};
