#pragma once
// The stock movement analysis AnalisiDiCarico ("Analisi Movimenti di Magazzino", 1024x768 layout):
// a search section over the incoming and outgoing movements of a period (tab "Entrate-Uscite")
// with their totals and chart, the sums per product, the stock reconciliation by department with
// the covers per day, and the value per warehouse and F&B centre. The work is done by the plain
// functions of movementanalysis.h; the window reads its fields and shows the results. The main
// window's "Analisi Movimenti" key and the stock window open it.
#include "core/data/boundconditions.h"
#include "core/forms/controlarray.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "reports/stockanalysis/movementanalysis.h"

class QChartView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

class AnalisiDiCarico : public Form {
    Q_OBJECT
public:
    AnalisiDiCarico();

    // Search section.
    QGroupBox* FrameRicerca;
    QComboBox *Descrizione, *Genere, *CmbReparti, *Fornitore, *CbMagazzino, *CmbCliente, *CmbCausale, *CmbMisura,
        *CmbTipoDocumento;
    QLineEdit *TxtCodiceBarre, *TxtNumDocumento, *TxtIdMagazzino;
    QDateEdit *MaskDal, *MaskAl;
    QPushButton *ImgDataIndietro, *ImgDataAvanti, *ImgHelp, *CmdCercaMovimentiCarico, *CmdClearRicerca;
    // The sales closed without fiscal document join the outgoing list while this is ticked.
    QCheckBox* CkVediNero;
    QLabel* TitoloListe;  // Label1(11)

    // Tabs.
    QTabWidget* SSTab1;
    ListView *ListCarico, *ListaScarico, *ListaProdotti, *LstReconciliation, *LstRecRep, *LstConsumiPersona;
    ControlArray<QGroupBox> FrRicercaVeloce;
    ControlArray<QComboBox> CmbCampiRicerca;
    ControlArray<QLineEdit> TextCerca;
    ControlArray<QPushButton> CmdCercaLista, CmdSelTutti, CmdStampaLista;
    QPushButton *CmdStampaEntrate, *CmdStampaUscite, *CmdAllargaEntrate, *CmdAllargaUscite;
    QPushButton *CmdCercaProdotti, *CmdStampaProdotti;
    QDateEdit *DataIniInv, *DataFinInv, *DataDalRecRep, *DataAlRecRep;
    QComboBox *CmbInventari, *CmbInventariRep;
    QPushButton *CmdCercaRiconciliazione, *CmdPersone, *CmdStampaReparti, *CmdCercaRicRep, *Command1;

    // Bottom band.
    QGroupBox *Frame2, *Frame1;
    QChartView *MSChart1, *MSChart2;
    ControlArray<QGroupBox> FrTotali;
    ControlArray<QLabel> LblTot, lblTotProdotti, lblTotQtaPz, lblTotQtaKg, lblTotQtaLt, lblTotCosto, LblMediaAcquisto;
    ControlArray<QLabel> lblTotVendita, LblTotColli, LblMediaVendita;
    QPushButton* CmdUscita;

    // Covers panel and loading notice.
    QGroupBox *FrPersone, *FrInputPersone, *CaricamentoInCorso;
    QLineEdit *TxtNumPersone, *TxtIdList;
    QPushButton *CmdSalvaPersone, *CmdClosePersone, *CmdInsPersone, *CmdCloseIns;
    QProgressBar* ProgressBar1;

    // The conditions of the last search and the totals of the lists.
    BoundConditions CondizioneRicerca;
    IncomingTotals TotaliCarico;
    MovementTotals TotaliScarico;
    // Archive lines of the dishes sold without fiscal document (tests put a double in).
    std::function<std::vector<ArchiveDish>(const QDate&, const QDate&)> archiveDishes;

    // Handlers.
    void CmdCercaMovimentiCarico_Click();
    void CmdClearRicerca_Click();
    void CbMagazzino_Click();
    void CmdAllargaEntrate_Click();
    void CmdAllargaUscite_Click();
    void CmbCampiRicerca_Click(int index);
    void CmdCercaLista_Click(int index);
    void CmdStampaLista_Click(int index);
    void CmdStampaEntrate_Click();
    void CmdStampaUscite_Click();
    void CmdStampaProdotti_Click();
    void CmdStampaReparti_Click();
    void Command1_Click();
    void CmdCercaProdotti_Click();
    void CmbInventari_Click();
    void CmbInventariRep_Click();
    void CmdCercaRiconciliazione_Click();
    void CmdCercaRicRep_Click();
    void CmdPersone_Click();
    void LstConsumiPersona_Click();
    void CmdInsPersone_Click();
    void CmdSalvaPersone_Click();
    void ListCarico_Click();
    void ListaScarico_Click();
    void ImgDataAvanti_Click();
    void ImgDataIndietro_Click();
    void SSTab1_Click();
    void CmdUscita_Click();

    // Loaders and totals.
    void CaricaMovimentiCarico(const QDate& from, const QDate& to);
    void CaricaMovimentiScarico(const QDate& from, const QDate& to);
    void CaricaListaProdotti();
    void CalcolaRiconciliazione();
    void RiassuntoCentriReparti();
    void CalcolaTotali();
    void MostraTotaliCarico();
    void MostraTotaliScarico();

    int searches() const { return searches_; }

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void buildPanel(int index, QWidget* page, ListView* list);
    ListView* panelList(int index) const;
    void showLoading(bool shown);
    void showBothHeadings();
    void showOneHeading(const QString& word);
    void inventoryPicked(QComboBox* combo, QDateEdit* start, const QString& procedure);
    void printJob(const ListModel& list, int columns, const QString& name, PrintJob job);
    int searches_ = 0;
};
