#pragma once
// GestioneOrdini, "Gestione Ordini Cliente": the order window of the 1024x768 layout. Products of
// the main warehouse by department, the quantity frame that adds a row, the order rows and their
// totals, the new-order header, saving through the supplier-order store, the saved orders
// (reopen, delete, archive), row editing, offers and tobacco turned into rows, the purchase-order
// print and the look-up panel. The rows are held typed (supplierorders::OrderRow); ListOrdine
// shows them.
#include "core/base/listmodel.h"
#include "core/forms/form.h"
#include "trade/supplierorders/orderwindowparts.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <array>
#include <optional>
#include <vector>

class ListView;
class QCheckBox;
class QComboBox;
class QProgressBar;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class GestioneOrdini : public Form {
    Q_OBJECT
public:
    GestioneOrdini();
    ~GestioneOrdini() override;

    // Window state.
    QString ModoOrdine = QStringLiteral("NEW");
    int IndiceProdottoScelto = 0;
    QString FornitoreProdotto;
    QString NomeCliente;
    bool OrdineModificato = false;
    std::optional<qint32> IdAgenteOrdine;
    qint32 openedNumber = 0;  // the saved order open in the window; 0 for a new one
    std::vector<supplierorders::OrderRow> rows;  // what ListOrdine shows

    // Controls.
    QTabWidget* SSTab1;
    QGroupBox *FrProdotti, *FrOrdini, *FrOfferte, *FrTabacchi;
    std::array<QPushButton*, 6> cmdGenere{};
    QPushButton *CmdAvanti, *CmdIndietro;
    ListView *ListProdotti, *ListOrdiniSalvati, *ListClientiAgenti, *ListOfferteSalvate, *LstTabacchi, *ListOrdine;
    QLabel *LblProdottiMagazzino, *LblListaGenerica, *LblProdottiOrdine;
    std::array<QGroupBox*, 4> FrRicercaVeloce{};
    std::array<QComboBox*, 4> CmbCampiRicerca{};
    std::array<QLineEdit*, 4> TextCerca{};
    std::array<QPushButton*, 4> CmdCercaLista{}, CmdSelTutti{}, CmdStampaLista{};
    std::array<QRadioButton*, 2> OptDisplay{};
    QPushButton* CmdInsTabacchi;
    QComboBox* CmbClienti;
    QPushButton* CmdCliente;
    QLineEdit* TxtCodCliente;
    QGroupBox* FrTotali;
    QLabel *LblTotaleNetto, *LblTotOrdine, *LblTotalePz, *LblTotaleKg, *LblTotaleLt;
    QPushButton *CmdNuovoOrdine, *CmdSalvaOrdine, *CmdStampa, *CmdStoricizza, *CmdPulisciLista, *CmdOrdiniMag, *CmdTabelle,
        *CmdEsci, *ImgHelp;
    ListModel ListaStampaOrdine;

    // Quantity frame.
    QGroupBox* FrQtaColli;
    QLabel *LblDescrizione, *LblDesTipo, *LblTotNetto, *LblTotLordo, *LblClienteAgente, *LblTotColli, *LblFornitori;
    QLineEdit *TxtQtaOrdine, *TxtPrezzo, *TxtCostoLordo, *TxtGiacenzaMag, *TxtNoteProdotto, *TxtCodBar, *TxtColliManuale,
        *TxtMatricola;
    QComboBox *TxtIva, *CmbFornitoreProdotto;
    std::array<QRadioButton*, 2> OptNettoLordo{};
    ListView* LstMultiFornitore;
    QCheckBox *CkMagazzino, *CkAppunti;
    QPushButton *CmdConfermaQta, *cmdAnnulla, *CmdVediProdotto;

    // The loading notice, shown while an order goes to the print preview.
    QGroupBox* CaricamentoInCorso;
    QProgressBar* ProgressBar1;

    // New-order frame.
    QGroupBox* FrSalvaOrdine;
    QLineEdit *TxtIdOrdine, *TxtCodFornitoreOrdine, *TxtNomeOrdine, *TxtNote;
    QComboBox* CmbFornitore;
    QDateEdit *DataInvio, *DataConsegna;
    QLabel *LblGgInvio, *LblGgConsegna;
    QPushButton *CmdConfOrdine, *CmdannullaOrdine;

    // Row-editing frame.
    QGroupBox* FrModifica;
    QLineEdit *TxtQtaModifica, *TxtPrezzoNetto, *TxtNoteModifica, *TxtIdLst;
    QComboBox* CmbIvaM;
    QPushButton *CmdConfModifica, *CmdAnnullaModifica, *CmdEliMov;

    // Archive frame.
    QGroupBox* FrEliminazioneOrdini;
    QLineEdit* TxtNumOrdineCliente;
    QDateEdit* DataEliminazione;
    QLabel* LblGgSetEli;
    QPushButton *CmdEliOrdData, *CmdEsciEli;

    // Look-up panel.
    QGroupBox* FrTabelle;
    ListView* ListaTabelle;
    QPushButton* CmdChiudiTabelle;

    // The procedures of the window.
    void BloccaElementi();
    void SbloccaElementi();
    void CaricaTabIva();
    void CaricaFornitori();
    void CaricaClienti();
    void CaricaOfferte();
    void CaricaOrdini();
    void CaricaTabacchi();
    void CaricaGeneri(int page);
    void CaricaMagazzino(const QString& supplier, const QString& department);
    void CalcolaTotaleOrdine();
    void CheckCliente();
    void CaricaFrameQuantita();
    void showRows();

    void cmdGenere_Click(int index);
    void CmdAvanti_Click();
    void CmdIndietro_Click();
    void ListProdotti_Click();
    void ListProdotti_ItemCheck();
    void LstMultiFornitore_Click();
    void CmdVediProdotto_Click();
    void CmbFornitore_Click();
    void TxtPrezzo_Change();
    void TxtCostoLordo_Change();
    void TxtQtaOrdine_Change();
    void TxtColliManuale_Change();
    void OptNettoLordo_Click();
    void CmdConfermaQta_Click();
    void cmdAnnulla_Click();
    void CmdNuovoOrdine_Click();
    void CmdConfOrdine_Click();
    void CmdannullaOrdine_Click();
    void CmdSalvaOrdine_Click();
    bool SalvaOrdine();
    void CmdPulisciLista_Click();
    void ListOrdiniSalvati_Click();
    void ListOrdiniSalvati_DblClick();
    void CmdStoricizza_Click();
    void CmdEliOrdData_Click();
    void CmdOrdiniMag_Click();
    void ListOrdine_DblClick();
    void CmdConfModifica_Click();
    void CmdEliMov_Click();
    void CmbClienti_Click();
    void CmdCliente_Click();
    void ListOfferteSalvate_Click();
    void CmdStampa_Click();
    void CmdInsTabacchi_Click();
    void CmdTabelle_Click();
    void ListaTabelle_Click();
    void CmdStampaLista_Click(int index);
    void CmdEsci_Click();

    int genrePage() const { return genrePage_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintOrderButtons(bool taking);
    void startState();
    void placeQuantityFrame(bool wide);
    bool handleFrameDrag(QWidget* frame, QEvent* event);
    int genrePage_ = 1;
    int departmentCount_ = 0;
    bool computing_ = false;
    supplierorders::TickWatch ticks_;  // the product list's ticks as last seen
    bool fitted_ = false;
    bool dragging_ = false;
    QPoint dragAnchor_;
};
