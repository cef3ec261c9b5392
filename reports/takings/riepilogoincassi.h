#pragma once
// The takings summary RiepilogoIncassi ("Analisi Vendite - Incassi"), 1024x768 layout: for the
// period of its search section the invoices, receipts, delivery notes still to invoice and till
// receipts (left tabs), the products sold, the takings by department and by operator and the best
// sellers (right tabs), and below them the totals of each document kind, a chart of the document
// tab in front and the takings by payment form. Its lists can be searched and printed; a document
// row opens the document. The main window's "Analisi Vendite" opens it (module "RiepilogoIncassi").
#include "core/data/boundconditions.h"
#include "core/forms/form.h"
#include "cashdesk/takings/takings.h"
#include "core/forms/listview.h"
#include "platform/currency.h"
#include "reports/takings/takingsshared.h"
#include "reports/takings/takingstotals.h"

#include <QDate>
#include <exception>
#include <future>
#include <QMap>
#include <QString>
#include <vector>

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

// The quick-search panels by index and their lists (panel 9 is the delivery notes' list).
constexpr int kTakingsPanels[] = {0, 1, 2, 4, 5, 9, 11, 12};

// The operators' sums of a period in one pass over its till lines (a year holds a million), read
// from the index that holds the cells summed, in its order: a day's lines by operator, department,
// value and quantity (a GROUP BY of the database sorted them again). The operators come in the
// order of their first line: by its day, then its place in the file, which is asked only of the
// days where two operators begin. Made on a connection of its own, off the window's thread; a
// row's failure is kept for the window to log, the other rows go on.
struct OperatorsRead {
    struct Sums {
        QString code;
        qint32 number = 0;
        platform::Currency takings;
        double hours = 0;
        qint64 firstDay = 0, firstRow = 0;  // its first line
    };
    std::vector<Sums> sums;  // in the list's order
    std::vector<std::exception_ptr> failures;
};

class RiepilogoIncassi : public Form {
    Q_OBJECT
public:
    RiepilogoIncassi();

    // Search section.
    QGroupBox* FrameRicerca;
    QDateEdit *MaskDal, *MaskAl;
    QPushButton *ImgDataIndietro, *ImgDataAvanti, *ImgHelp, *CmdCerca, *CmdClearRicerca;
    QComboBox *Descrizione, *Fornitore, *Genere, *CmbReparti, *CmbClienti, *CmbCausale;
    QLineEdit* TxtCodiceBarre;
    QCheckBox* CkDaUltimaChiusura;
    QLabel *Label4, *Label5;
    ControlArray<QLabel> LblLista;  // the titles of the operators', departments' and products' lists

    // Tabs and lists.
    QTabWidget *SSTab1, *SSTab2;
    ListView *ListaFatture, *ListaRicevute, *ListaBolle, *LstScontrini;
    ListView *ListaScarico, *ListaReparti, *ListaTurni, *ListMaxVendite;
    ListView *ListaformePagamento, *ListaIvaImporti, *LstVendutoOp;
    ListModel ListaClassifica;
    ControlArray<QGroupBox> FrRicercaVeloce;
    ControlArray<QComboBox> CmbCampiRicerca;
    ControlArray<QLineEdit> TextCerca;
    ControlArray<QPushButton> CmdCercaLista, CmdSelTutti, CmdStampaLista;

    // Totals.
    QGroupBox *FrFatture, *FrRicevute, *FrScontrini, *FrDDT, *FrGrafico, *FrTotali1, *FrTotali0;
    QLabel *LblNumeroFatture, *LblTotImp, *LblIvaFat, *LblTotFatture, *LblTotFattScontrino;
    QLabel *LblNumeroRicevute, *LblTotRicevute;
    QLabel *LblNumeroScontrini, *LblTotImpScontrini, *LblIvaScontrini, *LblTotScontrini;
    QLabel *LblImponibileDDT, *LblIvaDDT, *LblTotDDT;
    QLabel *LblTot, *LblTotPeriodo, *LblMediaGiorno, *lblTotProdotti, *LblPrezzoMedio;
    QLabel *LblTotIva, *LblTotImponibile, *LblTotSconto;
    QChartView* MSChart1;

    // Operator panel, loading panel, keys.
    QGroupBox *FrMovimentiOperatore, *CaricamentoInCorso;
    QLabel* LblTotIncassoOperatore;
    QPushButton *CmdChiudiOperatore, *CmdStampaOperatore;
    QProgressBar* ProgressBar1;
    QPushButton *ProdottiVenduti, *cmdGrafico, *cmdAzzeraStorico, *CmdStampaTurno, *Uscita;

    // The period of the last loader.
    QDate DataDal, DataAl;
    // The conditions of the last search on MovimentiScarico, values bound.
    BoundConditions FiltroScarico;
    // The totals of the last search.
    TakingsTotals totals;
    // The lookups of the totals (tests put doubles in).
    TakingsLookups lookups = defaultTakingsLookups();
    // The unload rows' cells the totals read, kept by the search while its list makes its rows
    // on demand.
    TakingsLines unloadLines_;
    // The search's lines: a receipt's whole (no filter takes some of them), and by business days.
    bool wholeReceipts_ = true, businessDays_ = false;
    // The keys of the unload rows the list makes on demand since the last search.
    ListedSaleLines unloadListed_;
    // The till receipts the receipts' list shows since the last search.
    ListedTillReceipts tillReceipts_;

    // The list of a quick-search panel; nullptr for an index without one.
    ListView* panelList(int index) const;

    // Handlers.
    void CmdCerca_Click();
    // The operators' list of the period the pickers hold: its read begun on a connection of its
    // own, beside the window's other loads, and the list made from it once read.
    std::future<OperatorsRead> startOperatorsRead();
    void CaricaListaOperatori(std::future<OperatorsRead>& read);
    void CaricaListaOperatori();  // both at once
    void CmdClearRicerca_Click();
    void CkDaUltimaChiusura_Click();
    void cmdAzzeraStorico_Click() {}
    void CmdChiudiOperatore_Click();
    void CmdStampaOperatore_Click();
    void CmdStampaTurno_Click();
    void cmdGrafico_Click();
    void ProdottiVenduti_Click();
    void ImgDataAvanti_Click();
    void ImgDataIndietro_Click();
    void Uscita_Click();
    void SSTab1_Click();
    void SSTab2_Click();
    void ListaFatture_Click();
    void ListaRicevute_Click();
    void LstScontrini_Click();
    void ListaBolle_Click();
    void ListaTurni_Click();
    void CmbCampiRicerca_Click(int index);
    void CmdCercaLista_Click(int index);
    // Only typed text searches: a text put in the box with no search under way goes.
    void TextCerca_Change(int index);
    void CmdStampaLista_Click(int index);

    // Loaders.
    void CaricaMovimentiScarico(const QDate& from, const QDate& to);
    void CaricaFatture();
    void Caricaricevute();
    void CaricaBolle();
    void CalcolaTotali();
    void CalcolaTotaliPerIVA();
    void CaricaVendutoOperatori(const QString& code);
    void CaricaCboGeneri();
    void CaricaFornitori();
    void CaricaClienti();
    void CaricaProdotti();
    void CaricaCmbCausale();
    void CaricaCmbReparti();

    int searches() const { return searches_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;

private:
    void layOut();
    void buildPanel(int index, QWidget* page, ListView* list);
    void showLoading(bool shown);
    void showTotals(bool byLine);
    void setPeriodFromPickers();
    void openHistory(ListView* list, int numberColumn, int kind);
    bool firstActivation_ = true;
    int searches_ = 0;
    // Takings and worked hours of each operator code of the last operator load.
    QMap<QString, platform::Currency> operatorTakings_;
};

// The list sections of Liste.ini and the columns each keeps.
struct TakingsListSection {
    const char* list;
    const char* section;
    int columns;
};
extern const TakingsListSection kTakingsListSections[10];
