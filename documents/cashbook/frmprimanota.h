#pragma once
// The cash-book window frmPrimaNota ("Gestione Prima Nota"): the search section on top, the entries
// list with its quick-search panel, the totals and the till's cash fund, and the entry panel
// (frMovimentazioni(3)) shown below them while an entry is new or edited. Laid out for 1024x768;
// on a station of the 800x600 layout its own arrangement for that screen (frmprimanota800.cpp),
// where the list makes room for the entry panel while it is shown. The main window's "Prima Nota"
// opens it modeless after the module password.
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

#include <QString>
#include <functional>

class ListView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class SkinImage;

class frmPrimaNota : public Form {
    Q_OBJECT
public:
    frmPrimaNota();

    // Search section.
    QGroupBox* FrmRicerca;
    QDateEdit *MaskDal, *MaskAl;
    QCheckBox* CkPagato;
    QComboBox *CmTipoOp, *CmCausaliPN, *cmClienti, *cmFor, *CmAgenti, *CmPersonale;
    QTabWidget* SSTab1;
    QPushButton* CmdCerca;

    // List and quick search (element 1 of each array).
    ListView* ListaPrimaNota;
    ControlArray<QGroupBox> FrRicercaVeloce;
    ControlArray<QComboBox> CmbCampiRicerca;
    ControlArray<QLineEdit> TextCerca;
    ControlArray<QPushButton> CmdCercaLista, CmdSelTutti, CmdStampaLista;

    // frMovimentazioni: 1 totals, 2 fund, 3 entry panel.
    ControlArray<QGroupBox> frMovimentazioni;
    QLineEdit *txtEntrate, *txtUscite, *TxtTotale;
    QLabel* LblTotaleFondoCassa;

    // Entry panel.
    QDateEdit *TxtDataMovimento, *MaskDataScadenza;
    QLineEdit *TxtDocRiferimento, *txtImportoEntrata, *TxtImportoUscita, *TxtIdMovimento, *TxtNomeImmagine;
    QPlainTextEdit* TxtNote;
    QComboBox *CmbCausale, *CmbTipoOperazione, *CmbClienti, *CmbFor, *CmbAgenti, *CmbPersonale;
    QPushButton *CmdCausaliPN, *CmdTipoOperazione, *CmdClienti, *CmdFornitori, *CmdAgenti, *CmdPersonale;
    QTabWidget* SSTab2;
    QCheckBox* CheckPagato;
    SkinImage* ImgMovimento;
    QPushButton *CmdScanner, *cmdConferma, *cmdAnnulla;

    // Commands.
    QPushButton *CmdAggiungi, *CmdElimina, *CmdStampa, *CmdFondoCassa, *CmdEsci, *ImgHelp;

    void SalvaMovimentoPrimaNota();
    void VisualizzaLista(bool search);
    void CalcolaTotali();
    void PulisciControlli();
    void EnAzioniComandi(int mode);
    void CaricaTipoOperazioni();
    void CaricaCausali();
    void CaricaClienti();
    void Caricafornitori();
    void CaricaAgenti();
    void CaricaPersonale();

    void cmdConferma_Click();
    void cmdAnnulla_Click();
    void CmdAggiungi_Click();
    void CmdElimina_Click();
    void CmdEsci_Click();
    void CmdCerca_Click();
    void CmdStampa_Click();
    void CmdScanner_Click();
    void ListaPrimaNota_Click();
    void CmdFondoCassa_Click();
    void LblTotaleFondoCassa_Click();
    void CmdTipoOperazione_Click();
    void CmdCausaliPN_Click();
    void EseguiPulsante(int index);

    bool panelShown() const;

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override { EseguiPulsante(index); }
    bool eventFilter(QObject* watched, QEvent* event) override;  // the fund label's click

private:
    void build();
    // The 800x600 layout: every control placed for the smaller screen (after the build), the
    // quick-search panel once the load has filled it, the list as high as the entry panel leaves.
    void layOut800x600();
    void layOutQuickSearch800x600();
    void fitList800x600();
    // Shows or hides the entry panel (and gives its room to the list or takes it back).
    void showEntryPanel(bool shown);
    bool layout800_ = false;  // built for the 800x600 screen
    void showFundLabel();
    // Runs a step; a failure is logged under proc and the user asked abort, retry or ignore. False: abort.
    bool askingStep(const QString& proc, const std::function<void()>& f);
    void showPicture(const QString& path);
    QString noPicture() const;
    bool searchNext_ = false;  // the list shows the last search's rows
};
