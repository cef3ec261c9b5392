#pragma once
// FrmSetUp, "Impostazioni": the restaurant settings of the station and of the site, opened
// modally by the program set-up's "Avanzate" after the module check of "FrmSetUp". Twelve tabs,
// six of them unusable while the window is open (their controls are still loaded). Loading sets
// every control as a user's change would, so each control's change handling runs; while the
// window loads, writes to the site's root files are held back and the station role is only
// shown. "Esci" rewrites Zorid.ini and the station options (SalvaImpostazioniSetUp).
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class FrmSetUp : public Form {
    Q_OBJECT
public:
    FrmSetUp();

    QTabWidget* SSTab1;
    QPushButton *CmdChiudi, *ImgHelp;

    // "Fiscale"
    QGroupBox *Frame2, *frServizio, *frIngresso, *frMezzaPorz;
    QLineEdit *txtiva1, *TxTRitenuta, *txtiva2, *TxtEuro, *txtPercServizio, *txtConsumazione, *txtPercMezzaPorzione,
        *TextFat, *TextRic;
    QLabel *Label6, *Label11;
    ControlArray<QLabel> Label3{this, "Label3"};
    QCheckBox *Check1, *ckUsoServizio, *ckUsoConsumazione;
    QPushButton *CmdModifica, *CmdDefault, *cmdConferma, *cmdAzzeraContabilita;
    // "Postazione"
    ControlArray<QRadioButton> Option1{this, "Option1"};
    QCheckBox *ckUsoRete, *Check2, *Check3, *Check4, *Check5, *ckTarvo240, *ckChipCard, *ckMultiTavolo, *ckTavSoci,
        *ckSoloCodice;
    QLineEdit* Tempotavolo;
    QPushButton *CmdApplicaPostazione, *CmdConfigDb;
    // "Colore / Sfondo"
    QLabel *PicColore, *ImgImmagine;
    // "Stampanti e Qualità"
    QCheckBox *ckUsoModuloFiscale, *CkStampaProgressivo;
    QComboBox* cbMaxPortate;
    // "Unità Removibile"
    QComboBox* drListaUnita;
    QPushButton *cmdCambiaUnita, *cmdConfermaUnita;
    // "Impostazioni Preconto"
    QLineEdit *RigoPre1, *RigoPre2, *RigoPre3, *RigoPre4, *TxtSpaziCentraturaRigo, *txtFraseAppo;
    ControlArray<QLineEdit> txtFrasePreconto{this, "txtFrasePreconto"};
    QPushButton* cmdApplicaPreconto;
    QPushButton* CmdElementiAggiuntivi;
    QCheckBox *CkStampaSala, *CkStampaCamerierePre, *CkScrittaPreconto, *ckPIVAPreconto, *CkNascondiPreconto,
        *ckUsoIntestazionePreconto, *ckStampaDoppioPreconto, *CkSemprePreconto;
    QComboBox *cbSpaziIntestazionePreconto, *cbMaxRighePreconto;
    // "Menù Fisso e PortataAutomatica"
    ControlArray<QRadioButton> optPortataAuto{this, "optPortataAuto"}, optPortataAuto2{this, "optPortataAuto2"};
    QComboBox* cbPortataAuto;
    QLineEdit *TxtPortataSecondaria, *txtPrezzoMenuFisso;
    QPushButton *CmdInsPortata, *CmdAzzera, *cmdApplicaMenuFisso;
    QListWidget* lstGeneriMenuFisso;
    QLabel* lblGeneriMenuFisso;
    QCheckBox* ckMantieniPA;
    // "Impostazioni 1"
    QCheckBox *ckBeep, *ckComandaCodCam, *ckDatiCam, *ckIscrCapSoc, *ckVaiAspettaCucForno, *ckOperaClient,
        *ckPulStampPrioVis, *ckStampaModPagamento, *ckStampaVarRicFat;
    QLineEdit *txtCitta, *txtNIscrizione, *txtCapitaleSociale;
    // "Colori Tavoli e Opzioni"
    QCheckBox* CkOrdineStampa;
    // "Ricevuta / Fattura"
    QCheckBox *CkDoublePrintRic, *CkDoublePrintFat, *ckStampaCoperti, *ckStampaOra, *ckUsoIntestazioneFattura,
        *ckUsoIntestazioneRicevuta, *Check6;
    QGroupBox *FrIntestazioni, *frTipoA, *frTipoB;
    ControlArray<QRadioButton> CkIntestazione{this, "CkIntestazione"}, optTipoModulo{this, "optTipoModulo"};
    QLineEdit *TxtRigo1, *TxtRigo2, *TxtRigo3, *TxtRigo4, *txtFrasePerNRic, *TextMancia, *TxtDicituraMenuFisso;
    QPushButton* CmdRegIntestazione;
    QComboBox *cbIntestaA, *cbIntestaDatiCA, *cbDatiClientiA, *cbDatiCCorpoA, *cbCorpoA, *cbIntestaB, *cbIntestaDatiCB,
        *cbDatiClientiB, *cbCorpoB;

    // The tabs the user can choose.
    static bool usableTab(int index);

    void cmdConferma_Click();
    void CmdChiudi_Click();
    void SalvaImpostazioniSetUp();
    void CaricaImpostazioni();
    void Option1_Click(int index);
    void CmdModifica_Click();
    void CmdDefault_Click();
    void cmdAzzeraContabilita_Click();
    void CkIntestazione_Click(int index);
    void CmdRegIntestazione_Click();
    void cmdApplicaPreconto_Click();
    void optPortataAuto_Click(int index);
    void cmdApplicaMenuFisso_Click();
    void CmdAzzera_Click();
    void VerificaPresenzaCentroPrioritario();
    void cmdCambiaUnita_Click();
    void cmdConfermaUnita_Click();
    void txtFrasePreconto_MouseDown(int index);
    void keyboardFor(QLineEdit* box);
    void TxtEuro_LostFocus();
    bool loading() const { return loading_; }

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFiscal(QWidget* tab);
    void buildStation(QWidget* tab);
    void buildColours(QWidget* tab);
    void buildPrinters(QWidget* tab);
    void buildUnit(QWidget* tab);
    void buildPreBill(QWidget* tab);
    void buildFixedMenu(QWidget* tab);
    void buildOptions(QWidget* tab);
    void buildTableColours(QWidget* tab);
    void buildReceipts(QWidget* tab);
    void wireSwitches();
    void wireFilters();
    // A switch written at once: ticked "Vero", clear "Falso"; root files wait while loading.
    void writeSwitch(QCheckBox* box, bool rootFile, const QString& file, const QString& section, const QString& key);
    void writeRoot(const QString& file, const QString& section, const QString& key, const QString& value);
    void captionSwitch(QCheckBox* box);
    void lockFiscal();
    void showApplyMenu();
    bool keyFilter(QLineEdit* box, int key, const QString& typed);

    bool loading_ = false;
    int keyboardTarget_ = -1;  // element of txtFrasePreconto edited through txtFraseAppo
};
