#pragma once
// SetUpPuntoCassa, "Impostazioni Utente": the program-wide set-up window of a station. Opened
// modally from the main window's settings key after the module password check of
// "SetUpPuntoCassa" (any other opener checks the same module first). It opens on tab 4; tab 7
// cannot be chosen. Exit always runs Apply and, after a reset of the fiscal device (or a change
// of the station's warehouse), offers to end the program.
#include "core/forms/form.h"
#include "setup/settings/setuplooks.h"

#include <QFont>
#include <QMap>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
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
    ControlArray<QRadioButton> OpzVisProdotti{this, "OpzVisProdotti"};  // product-list mode, held for Apply
    QCheckBox* CkGrafica;
    QCheckBox* CheckDecurtaSchedaCliente;  // stock taken from a customer card, held for Apply
    // Example screen
    QGroupBox *FrProgramma, *FrProgramma2;
    ListView *ListView1, *ListView2;
    ControlArray<QLabel> LblTitolo{this, "LblTitolo"};
    QPushButton* ImgHelp;
    QLabel* ImgKeyVirtual;

    // Option switches by control name (setupSwitches()), beeps, products per page, warehouse
    QMap<QString, QCheckBox*> switches;
    QCheckBox *ckBeepReparto, *ckBeepErrore, *CkSfondoPulsante, *CkSfondoProdotti;
    QComboBox *CmbPortatePagina, *CbMagazzino;
    ListView* LstMagazzini;
    QGroupBox* FrStampantiParallela;
    QStackedWidget* PrinterPages;  // tab "Stampanti": device and lines, tickets and fonts
    // Colours and pictures
    ControlArray<QRadioButton> OptImmagine{this, "OptImmagine"}, optColori{this, "optColori"};
    ControlArray<QLabel> PicColore{this, "PicColore"};
    ControlArray<QPushButton> CmdColore{this, "CmdColore"}, CmdApplicaColore{this, "CmdApplicaColore"};
    // Table-state colours: free, occupied, booked, pre-bill
    QLabel *picColoreLibero, *picColoreOccupato, *picColorePrenotato, *picColorePreconto;
    QPushButton *cmdColTavLibero, *cmdColTavOccupato, *cmdColTavPrenotato, *cmdColorePreconto;
    QLabel *ImgImmagine, *ImgSfondoModuli, *PicLogo, *LblMargine;
    QPushButton *CmdImmagine, *CmdApplicaImmagine, *CmdSfondoFunzioni, *CmdApplicaSfondo, *CmdCambiaLogo, *CmdApplicaLogo;
    QLineEdit* TxtLogoMargini;
    // Fonts: one "Cambia Carattere" key and four value labels each (SetupFont order)
    ControlArray<QPushButton> CmdCambiaFont{this, "CmdCambiaCarattere"};
    ControlArray<QLabel> LblFont{this, "LblFontValore"};  // font k: elements 4k..4k+3

    // The window's common dialog, replaced in tests: a colour (nullopt when cancelled), a font, a
    // picture file (empty when cancelled).
    static std::function<std::optional<qint32>(qint32 preset)>& colourChooser();
    static std::function<std::optional<QFont>(const QFont& preset)>& fontChooser();
    static std::function<QString(const QString& folder)>& fileChooser();

    void switch_Click(const QString& control);
    void CmdColore_Click(int index);
    void CmdApplicaColore_Click(int index);
    void cmdColTavLibero_Click();
    void cmdColTavOccupato_Click();
    void cmdColTavPrenotato_Click();
    void cmdColorePreconto_Click();
    void CmdCambiaFont_Click(int index);
    void CmdImmagine_Click();
    void CmdApplicaImmagine_Click();
    void CmdSfondoFunzioni_Click();
    void CmdApplicaSfondo_Click();
    void CmdCambiaLogo_Click();
    void CmdApplicaLogo_Click();
    void CbMagazzino_Click();
    void LstMagazzini_Click();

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

    // The phase number the load's error log lines carry: set at fixed points of the load and
    // kept for the program, so a step before the first point carries the number set last.
    static int& loadPhase();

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
    void showPickerFolders(const QString& localFolder);  // the folder list: its subfolders
    void showPickerFiles(const QString& localFolder);    // the file list: its files
    void markChanged();
    void buildOptions(const QList<QWidget*>& tabs);
    void loadOptions();
    void loadStep(const std::function<void()>& f);  // one step of the load, its error logged
    void loadSwitch(const char* control);
    void loadProductColouring();
    bool choosePicture(QLabel* preview, const QString& folder, QString& chosen);
    QLabel* tableColourPreview(TableState state) const;
    void pickTableColour(TableState state, const QString& procedure);

    bool restartNeeded_ = false;
    QString pickerFiles_;  // the folder whose files the file list shows
    qint32 lastColour_ = 0;  // the colour dialog opens on the last pick
    QFont lastFont_;         // the font dialog holds the last font shown
    QString mainPicture_, background_, logo_;
};
