#pragma once
// The stock movement analysis AnalisiDiCarico800x600 of the 800x600 layout: for the period and
// filters of its search section the incoming movements beside the outgoing ones (tab
// "Entrate-Uscite"), each with its totals below, and a summary of what each product loaded and
// sold (tab "Per Prodotti-Fornitore"); each list has a key-by-key quick search and a print, and a
// movement row opens its document. The main window's "Movimenti " key opens it on a station of
// the 800x600 layout (module "AnalisiDiCarico"). The work is done by the plain functions of
// movementanalysis.h, shared with the 1024x768 window.
#include "core/data/boundconditions.h"
#include "core/forms/controlarray.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "reports/stockanalysis/movementanalysis.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

class AnalisiDiCarico800x600 : public Form {
    Q_OBJECT
public:
    AnalisiDiCarico800x600();

    // Search section; the document number, lot, size, colour and material boxes lie beyond its
    // right edge, out of sight in this layout.
    QGroupBox* FrameRicerca;
    QComboBox *Descrizione, *Genere, *Fornitore, *CmbTipoDocumento, *CmbCliente, *CmbCausale;
    QComboBox *CbTaglie, *Cmbcolore, *CmbMisura;
    QLineEdit *TxtCodiceBarre, *TxtNumDocumento, *TxtMatricola;
    QDateEdit *MaskDal, *MaskAl;
    QPushButton *CmdClearRicerca, *CmdCercaMovimentiCarico, *CmdUscita;
    QLabel* TitoloListe;  // Label1(11)

    // Tabs and lists; the quick-search panels by the index of their combo and box.
    QTabWidget* SSTab1;
    ListView *ListaUnica, *ListCarico, *ListaScarico, *ListaProdotti;
    ControlArray<QGroupBox> FrRicercaVeloce;
    ControlArray<QComboBox> CmbCampiRicerca;
    ControlArray<QLineEdit> TextCerca;
    QPushButton *CmdStampaEntrate, *CmdStampaUscite, *CmdStampaProdotti;

    // Totals: element 0 incoming, element 1 outgoing.
    ControlArray<QGroupBox> FrTotali;
    ControlArray<QLabel> LblTot, lblTotProdotti, lblTotQtaPz, lblTotQtaKg, lblTotQtaLt, LblTotColli, lblTotCosto;
    ControlArray<QLabel> LblMediaAcquisto, lblTotVendita, LblMediaVendita;

    QGroupBox* CaricamentoInCorso;
    QProgressBar* ProgressBar1;

    // The conditions of the last search.
    BoundConditions FiltroRicerca;

    // The list a quick-search panel searches (0 outgoing, 1 products, 2 combined, 3 incoming).
    ListView* panelList(int index) const;

    // Handlers.
    void CmdCercaMovimentiCarico_Click();
    void CmdClearRicerca_Click();
    void CmdUscita_Click();
    void CmbCampiRicerca_Click(int index);
    void TextCerca_KeyPress(int index, int keyAscii);
    void CmdStampaEntrate_Click();
    void CmdStampaUscite_Click();
    void CmdStampaProdotti_Click();
    void ListCarico_Click();
    void ListaScarico_Click();

    // Loaders.
    void CaricaMovimentiCarico(const QDate& from, const QDate& to);
    void CaricaMovimentiScarico(const QDate& from, const QDate& to);
    void CaricaListaProdotti();

    int searches() const { return searches_; }

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void buildPanel(int index, int frame, QWidget* page);
    void showTotals(int element, const MovementTotals& t, bool incoming);
    void showLoading(bool shown);
    ProductFilter productFilter() const;
    void print(ListView* list, int columns, const QString& settings, PrintJob job);
    int searches_ = 0;
};
