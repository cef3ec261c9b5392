#pragma once
// The staff register frmCollaboratori ("Gestione Personale"): the staff list (the built-in "Admin"
// row never shown) and the member's boxes with their key rules (tab "Generale"), the qualification
// list and its table, the time-card page "Movimenti" (switched off: no clock reader here), "Chip
// Card", "Richiami", quick search, list printing and help. Laid out for 1024x768.
#include "core/forms/form.h"
#include "core/forms/listview.h"

#include <map>
#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QuickSearchPanel;
class RegisterFrame;
struct StaffEntry;

class frmCollaboratori : public Form {
    Q_OBJECT
public:
    frmCollaboratori();
    ~frmCollaboratori() override;

    QTabWidget* SSTabCollaboratori;
    QGroupBox *frDatiColaboratore, *FrProdottiFornitore;
    QLineEdit* txtCodColl;
    QComboBox *txtCognome, *TxtNome, *cmbQualifica;
    QPushButton* CmdTabQualifiche;
    QLineEdit *txtIndirizzo, *txtCitta, *txtProvincia, *txtCAP, *txtTelefono, *txtCellulare, *txtPartitaIVA,
        *txtCodiceFiscale, *txtPagaOraria, *TxtPagaStraordinaria, *txtOreLavorative, *txtLuogo, *txtData,
        *txtAltraQualifica;
    QDateEdit *MaskDal, *MaskAl;
    QPushButton* cmdTrovaEU;
    QLabel *lblTotOrePeriodo, *lblStipendio, *lblTotCollaboratori;
    ListView *ListCollaboratori, *lsElencoEntrateUscite;
    std::unique_ptr<QuickSearchPanel> search[2];
    std::unique_ptr<RegisterFrame> frame;
    QPushButton *CmdTabelle, *cmdReset, *cmdDelete, *CmdStampa, *CmdChipCard, *CmdSalva, *CmdUscita, *ImgHelp;

    void CaricaCollaboratori();
    bool ControlloValiditaCampi();
    void PulisciCampi();
    void ListCollaboratori_Click();
    void CmdSalva_Click();
    void cmdReset_Click();
    void cmdDelete_Click();
    void CaricaQualifiche();
    void CmdTabQualifiche_Click();
    void nameJump(QComboBox* field);  // TxtNome_Click, txtCognome_Click
    void CmdChipCard_Click();
    void cmdTrovaEU_Click();
    void CmdStampa_Click();
    void CmdStampaLista_Click(int index);
    void CmdUscita_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refused_ = false;
    StaffEntry entry() const;
    // The key rules of a box: what it accepts, how many typed characters, where Enter goes.
    struct KeyRule {
        enum Accept { Any, Digits, DigitsSlash, Alnum } accept = Any;
        int typedLimit = 0;  // 0: none
        QWidget* enter = nullptr;
        bool dateCheck = false;
        const char* failure = "";  // the name a focus that cannot be given is logged under
    };
    std::map<QObject*, KeyRule> keyRules_;
    bool keyPress(QWidget* field, const KeyRule& rule, class QKeyEvent* e);
};
