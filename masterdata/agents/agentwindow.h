#pragma once
// The agent register GestioneAgenti ("Gestione degli Agenti"): the agents list and the agent's
// boxes (tab "Generale"), the agent's archived order lines in a period ("Movimenti") and the
// customers linked to the agent with their ticks written by "Aggiorna" ("Clienti Associati");
// "Richiami", quick search, list printing and help. Laid out for 1024x768.
#include "core/forms/form.h"
#include "core/forms/listview.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QuickSearchPanel;
class RegisterFrame;
struct AgentEntry;

class GestioneAgenti : public Form {
    Q_OBJECT
public:
    GestioneAgenti();
    ~GestioneAgenti() override;

    QTabWidget* SSTabAgenti;
    QGroupBox *frDatiColaboratore, *frEntrateUscite;
    QLineEdit *TxtIdAgenti, *txtCognome, *txtNome, *txtData, *txtLuogo, *txtIndirizzo, *txtCitta, *txtProvincia, *txtCAP,
        *txtCodiceFiscale, *txtPartitaIVA, *txtTelefono, *txtCellulare, *txtPagaOraria, *txtPagaStraordinari,
        *txtOreLavorative, *TxtNote;
    QLineEdit *MaskDal, *MaskAl;
    QPushButton *CmdRicercaEntrateAgente, *CmdAggiorna;
    ListView *ListaAgenti, *LstClienti, *lsElencoEntrateUscite;
    QLabel *LblAgenti, *LblTotClienti;
    std::unique_ptr<QuickSearchPanel> search;
    std::unique_ptr<RegisterFrame> frame;
    QPushButton *cmdReset, *cmdInsert, *cmdDelete, *CmdStampa, *CmdChipCard, *CmdEsci, *CmdTabelle, *ImgHelp;

    qint32 IdAgenteCorrente = 0;

    void CaricaAgenti();
    void ListaAgenti_Click();
    void cmdInsert_Click();
    void cmdReset_Click();
    void cmdDelete_Click();
    void CaricaClienti();
    void LstClienti_ItemCheck(int row);
    void CmdAggiorna_Click();
    void CmdRicercaEntrateAgente_Click();
    void CmdStampa_Click();
    void CmdStampaLista_Click();
    void CmdEsci_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;

private:
    bool refused_ = false;
    AgentEntry entry() const;
    std::vector<QLineEdit*> boxes() const;  // the boxes of list columns 1 to 16, in order
};
