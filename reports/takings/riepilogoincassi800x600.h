#pragma once
// The takings summary RiepilogoIncassi800x600 ("Riepilogo Incassi") of the 800x600 layout: for the
// period of its search section the sale lines, the takings by department and by operator shift
// (left tabs), the invoices, receipts and delivery notes still to invoice (right tabs), a ranking
// of the products sold and the totals with the takings by payment form. Its lists can be narrowed
// and printed; a document row opens the document. The main window's "Analisi Vendite" opens it on
// a station of the 800x600 layout (module "RiepilogoIncassi").
#include "core/data/boundconditions.h"
#include "core/forms/controlarray.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "reports/takings/takingsshared.h"
#include "reports/takings/takingstotals.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

class RiepilogoIncassi800x600 : public Form {
    Q_OBJECT
public:
    RiepilogoIncassi800x600();

    // Search section.
    QGroupBox* FrameRicerca;
    QDateEdit *MaskDal, *MaskAl;
    QPushButton *ImgDataIndietro, *ImgDataAvanti, *ImgHelp;
    QComboBox *Descrizione, *Fornitore, *Genere, *CmbReparti, *CmbClienti, *CmbCausale;
    QLineEdit* TxtCodiceBarre;
    QCheckBox* CkDaUltimaChiusura;
    QLabel *Label4, *Label5;

    // Tabs, lists and their quick-search panels (by the indexes of the window's arrays).
    QTabWidget *SSTab1, *SSTab2;
    ListView *ListaScarico, *ListaReparti, *ListaTurni, *ListaFatture, *LstScontrini, *ListaBolle;
    ListView *ListaClassifica, *ListaformePagamento;
    ControlArray<QGroupBox> FrListeInserimento, FrRicercaVeloce;
    ControlArray<QComboBox> CmbCampiRicerca;
    ControlArray<QLineEdit> TextCerca;
    ControlArray<QPushButton> CmdStampaLista;

    // Totals.
    QGroupBox *FrTotali, *FrFatture, *FrScontrini, *FrDDT;
    QLabel *LblTot, *LblTotPeriodo, *LblTotSconto, *LblMediaGiorno, *lblTotProdotti, *LblTotImponibile, *LblTotIva;
    QLabel *LblTotFatture, *LblTotImp, *LblIvaFat;
    QLabel *LblTotScontrini, *LblTotImpScontrini, *LblIvaScontrini;
    QLabel *LblTotDDT, *LblImponibileDDT, *LblIvaDDT;

    // Loading panel and keys.
    QGroupBox* CaricamentoInCorso;
    QProgressBar* ProgressBar1;
    QPushButton *ProdottiVenduti, *cmdGrafico, *cmdAzzeraStorico, *CmdStampaTurno, *CmdCerca, *CmdClearRicerca, *Uscita;

    // The period of the last delivery-note list.
    QDate DataDal, DataAl;
    // The conditions the last search set on the sale lines, and whether it set any filter.
    BoundConditions FiltroMovimenti;
    bool FiltroAttivo = false;
    bool PrimaAttivazione = true;
    // The totals of the last search and their look-ups (tests put doubles in).
    TakingsTotals totals;
    TakingsLookups lookups;

    // The list of a quick-search panel or print key; nullptr for an index without one.
    ListView* panelList(int index) const;
    ListView* printList(int index) const;

    // Handlers.
    void CmdCerca_Click();
    void CmdClearRicerca_Click();
    void CkDaUltimaChiusura_Click();
    void cmdAzzeraStorico_Click() {}
    void cmdGrafico_Click();
    void CmdStampaTurno_Click();
    void ProdottiVenduti_Click();
    void ImgDataAvanti_Click();
    void ImgDataIndietro_Click();
    void ImgHelp_Click();
    void Uscita_Click();
    void SSTab1_Click();
    void ListaBolle_Click();
    void ListaFatture_Click();
    void ListaScarico_Click();
    void LstScontrini_Click();
    void TextCerca_KeyPress(int index, int keyAscii);
    void CmbCampiRicerca_Click(int index);
    void CmdStampaLista_Click(int index);

    // Loaders.
    void CaricaMovimentiScarico(const QDate& from, const QDate& to);
    void CaricaBolle();
    void CalcolaTotali();

    int searches() const { return searches_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void buildTab(QTabWidget* box, const char* caption, int frame, const char* title, ListView* list, int panel, int print);
    void showLoading(bool shown);
    void loadShifts(const QDate& from, const QDate& to);
    // An invoice of the lines, noted at its first line; after the pass every invoice noted is
    // listed in that order with its header's cells, read for all at once (listNotedInvoices).
    void addInvoice(const QString& number);
    void listNotedInvoices();
    // documentReceipt: a line of a commercial or room receipt, listed as the till printed it.
    void addReceipt(const ShownSaleLine& line, bool documentReceipt = false);
    // Of the search with a filter: the invoices listed, and the receipts' rows by day, time and number.
    QSet<QString> listedInvoices_;
    QStringList notedInvoices_;  // in the order of their first lines
    // The cells the totals read of the lines listed (the list makes its rows when shown).
    TakingsLines unloadLines_;
    // The search's lines: a receipt's whole (no filter takes some of them), and by business days.
    bool wholeReceipts_ = true, businessDays_ = false;
    ListedSaleLines unloadListed_;  // their keys
    QHash<QString, int> listedReceipts_;
    QHash<QString, int> receiptOfDocument_;  // the receipts' rows by the document number of their lines
    // Each listed receipt's total as its lines add up (its text written once at the end when the
    // station's amount texts read back exactly, exactAmounts_).
    struct ReceiptSum {
        platform::Currency amount;
        bool summed = false;
    };
    std::vector<ReceiptSum> receiptSums_;
    bool exactAmounts_ = true;
    // Of the running search: whether a line's stored kind is a receipt's, and a first line's amount
    // as its text reads back, each worked out once per distinct value (a year's lines repeat a few).
    QHash<QString, bool> receiptKinds_;
    QHash<std::int64_t, platform::Currency> amountReadBack_;
    void showTotals();
    void viewDocument(ListView* list, const QString& kind, int numberColumn, int kindColumn, int dateColumn);
    int searches_ = 0;
    // The period of the running search as the user entered it.
    QDate enteredFrom_, enteredTo_;
    QDate linesFrom_, linesTo_;  // the days the unload lines were read for
    void addReceiptNotesOutsideLines();
};
