#pragma once
// The supplier register window frmFornitori ("Fornitori"): the supplier list from the in-memory
// suppliers with its quick search, the card of the supplier on screen (general data, linked
// products, packaging types on a tab kept hidden), save and delete written through to the
// in-memory table, the "Richiami" panel of neighbouring registers and the list prints. Laid out
// for 1024x768.
#include <memory>
#include "core/forms/form.h"

class ListView;
class RegisterFrame;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmFornitori : public Form {
    Q_OBJECT
public:
    frmFornitori();

    // The list side.
    QLabel *LblListaFornitori, *Label13;
    ListView* LstForn;
    // Quick-search panels: 0 the supplier list, 1 the linked products.
    struct SearchPanel {
        QGroupBox* frame;
        QComboBox* combo;
        QLineEdit* box;
        QPushButton *search, *selectAll, *print;
    };
    SearchPanel FrRicercaVeloce[2];

    // The card.
    QTabWidget* SSTabClienti;
    QGroupBox *FrFornitore, *FrSedeLegale, *FrProdottiFornitore, *FrTipologie, *FrTipoImballo;
    QLineEdit *TxtCodFornitore, *txtIndirizzo, *txtCap, *txtCitta, *txtTelefono, *txtCodFisc, *txtPIVA, *txtFax, *txtCellulare,
        *txtDesc2, *txtInd2, *txtCap2, *txtCitta2, *TxtMailFornitore, *TxtSito, *TxtReferente, *TxtNote;
    QComboBox *TxtDescrizione, *cmbModPagmento;
    QCheckBox* CkPreferiti;
    ListView *ListProdotti, *ListTipiImballo;

    // The packaging panel.
    QLabel* LblTitoloFrame;
    QLineEdit *TxtTipoImballo, *TxtQtaBase, *TxtNumColli, *txtgenere;
    QComboBox* CmbUM;
    QCheckBox* CkInsColli;
    QPushButton *CmdTipologia, *CmdConfermaFrame, *CmdEliminaImballo, *CmdEsciFrame;

    // "Richiami".
    QGroupBox* FrTabelle;
    ListView* ListaTabelle;
    QPushButton* CmdChiudiTabelle;

    QGroupBox* CaricamentoInCorso;
    QPushButton* ImgHelp;
    QPushButton *cmdReset, *cmdInsert, *cmdDelete, *CmdClose, *CmdStampa, *CmdTabelle;

    bool InModifica = false;
    int lastLoadedRow = 0;

    void VisualizzaLista();
    void InserisciRigaSelezionata();
    void PulisciCampi();
    bool ControllaDati();
    void cmdReset_Click();
    void cmdInsert_Click();
    void cmdDelete_Click();
    void CmdClose_Click();
    void CmdStampa_Click();
    void CmdStampaLista_Click(int index);
    void CmdTabelle_Click();
    void ListaTabelle_Click();
    void TxtDescrizione_Click();
    void CmbCampiRicerca_Click(int index);
    void CmdSelTutti_Click(int index);
    void CaricaModPagamento();
    void CaricaTipoImballo(const QString& code);
    void CaricaListaProdotti(const QString& code);
    void CmdTipologia_Click();
    void ListTipiImballo_Click();
    void CmdConfermaFrame_Click();
    void CmdEliminaImballo_Click();
    void CmdEsciFrame_Click();
    void BloccaPulsanti(bool locked);
    void EseguiPulsante(int index);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override { EseguiPulsante(index); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void closePackagingPanel();
    std::shared_ptr<RegisterFrame> tables_;  // the "Richiami" panel
};
