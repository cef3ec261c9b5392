#pragma once
// SetUpPuntoCassa, "Impostazioni Utente": the program-wide set-up window of a station. Opened
// modally from the main window's settings key after the module password check of
// "SetUpPuntoCassa" (any other opener checks the same module first). It opens on tab 4; tab 7
// cannot be chosen. Exit always runs Apply and, after a reset of the fiscal device (or a change
// of the station's warehouse), offers to end the program.
#include "core/forms/form.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ListView;

class SetUpPuntoCassa : public Form {
    Q_OBJECT
public:
    SetUpPuntoCassa();

    QTabWidget* SSTab1;
    QTabWidget* SSTab2;
    QPushButton *CmdSetUpProgramma, *CmdApplica, *CmdEsci, *Command1;
    // Cash desk
    QLineEdit *TxtTempoCancellazione, *TxtLimiteScontrino;
    ControlArray<QRadioButton> OptTastoSconto{this, "OptTastoSconto"};
    // Passwords and operators
    ListView* LstModuliPw;
    ControlArray<QPushButton> CmdCambiaPw{this, "CmdCambiaPw"};
    ControlArray<QLineEdit> TxtVecchiaPw{this, "TxtVecchiaPw"}, TxtNuovaPw{this, "TxtNuovaPw"},
        TxtConfermaPw{this, "TxtConfermaPw"};
    QGroupBox* FrOperatori;
    QComboBox *cmbCollaboratore, *CmbPw;
    QLineEdit *TxtPw, *TxtCodice;
    ListView* ListaTurni;
    QPushButton *Conferma, *EliFascia, *CmdTabCollaboratori, *CmdStampaLista;
    // Fiscal device and printers
    QComboBox *CmbTipoStFiscale, *cbPortaComCassa, *cbVelocitaComCassa, *cbBitDatiComCassa, *cbParitaComCassa,
        *cbBitStopComCassa, *cbFlussoComCassa;
    QLineEdit *txtProgramma, *txtCartellaInterscambio, *txtIntestazionePrg, *TxtPID, *TxtRitardoStampa, *TxtNumLineFeed;
    QCheckBox *CkUsoSeriale, *CkOcx;
    QPushButton* CmdResFiscale;
    ControlArray<QPushButton> cmdCartella{this, "cmdCartella"};
    QComboBox *CbStVelocita, *CbStnumBit, *CbStParita, *CbBitStop, *CbFlusso;
    QGroupBox* FrSelezione;
    QListWidget *DirList, *FileList;
    QPushButton* cmdChiudiFrame;
    // Counters and orders
    QLineEdit *TxtProgFatture, *TxtProgBolle, *TxtNoteCredito, *TxtNoteDebito, *TxtProgRicevuta, *txtProgScontrini;
    ControlArray<QLabel> lblProg{this, "lblProg"};
    QPushButton* CmdConfermaProg;
    QCheckBox *ckAzzeraProgressivo, *CkProgOrdini;
    ControlArray<QRadioButton> OpChiudiOrdine{this, "OpChiudiOrdine"};
    // Station profile, held but not shown
    QRadioButton *OptMaster, *OptSlave;
    QLineEdit* txtSelected;
    ControlArray<QRadioButton> OptGrafica{this, "OptGrafica"}, optOrdine{this, "optOrdine"};
    QCheckBox* CkGrafica;
    // Example screen
    QGroupBox *FrProgramma, *FrProgramma2;
    ListView *ListView1, *ListView2;
    ControlArray<QLabel> LblTitolo{this, "LblTitolo"};
    QPushButton* ImgHelp;
    QLabel* ImgKeyVirtual;

    // Repaints the example screen from the live palette and list font.
    void setEsempioProgramma();

    bool restartNeeded() const { return restartNeeded_; }
    void setRestartNeeded() { restartNeeded_ = true; }

    void CmdApplica_Click();
    void CmdEsci_Click();
    void CmdSetUpProgramma_Click();
    void SSTab1_Click();
    void Caricalistap();
    void LstModuliPw_DblClick();
    void CmdCambiaPw_Click(int index);
    void Conferma_Click();
    void EliFascia_Click();
    void ListaTurni_Click();
    void CmdResFiscale_Click();
    void cmdCartella_Click(int index);
    void DirList_Click(const QString& localFolder);
    void FileList_Click(const QString& fileName);
    void CmdConfermaProg_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;

private:
    void buildCashDesk(QWidget* tab);
    void buildPasswords(QWidget* tab);
    void buildPrinters(QWidget* tab);
    void buildCounters(QWidget* tab);
    void buildProgram(QWidget* tab);
    void buildProfile(QWidget* tab);
    void buildExample(QWidget* tab);
    void colourControls();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showPickerFolder(const QString& localFolder);
    void markChanged();

    bool restartNeeded_ = false;
    QString pickerFolder_;
};
