#pragma once
// The stock window Magazzino ("Magazzino - Inserimento / Modifica dei Prodotti e Controllo
// Giacenze"): the stock items of one warehouse with their sale articles, filtered by the search
// section, with totals, quick search, the recall menu and the stock print. One instance for the
// program, created and loaded by its first user; the load runs one search.
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "warehouse/stock/stocklist.h"

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class FunctionMenu;

class Magazzino : public Form {
    Q_OBJECT
public:
    Magazzino();

    // The window of the program, loaded (the first call creates and loads it).
    static Magazzino& instance();

    QGroupBox* FrameRicerca;
    QComboBox *Descrizione, *CmbReparto, *Genere, *Fornitore, *CmbProduttori, *CbTaglie, *Cmbcolore, *CmbMisura,
        *CmbInventari, *CbMagazzino;
    QLineEdit *TxtCodiceBarre, *TxtQta, *TxtCodProdFor, *TxtIdMagazzino;
    std::array<QRadioButton*, 3> OptQta{};
    QCheckBox* CkSottoScorta;
    QDateEdit* MaskDataInventario;
    QLabel* LbltitleLista;
    ListView* ListMagazzino;
    QComboBox* CmbCampiRicerca0;
    QLineEdit* TextCerca0;
    QPushButton *CmdCercaLista, *CmdSelTutti, *CmdStampaLista;
    std::array<QGroupBox*, 2> FrTotali{};
    QLabel *lblTotProdotti, *lblTotQtaPz, *LblTotQtaKg, *lblTotQtaLt, *lblTotCosto, *lblTotVendita;
    QLabel *LblCapPz, *LblCapKg, *LblCapLt;
    QGroupBox* FrCambioFornitore;
    QComboBox* CmbMagCambio;
    QLineEdit* TxtIdMagCambio;
    QPushButton *CmdAnnullaFornitore, *CmdConfFornitore;
    QPushButton *CmdAggiungi, *CmdModifica, *CmdElimina, *cmdStampaProd, *StampaMagazzino, *CambioFornitore,
        *CmdCercaMagazzino, *CmdClearRicerca, *CmdTabelle, *CmdUscita, *CmdAnalisi, *CmdInventario, *ImgHelp;
    QGroupBox* FrTabelle;
    ListView* ListaTabelle;

    // The filters as the section holds them.
    StockFilter filter() const;
    qint32 warehouseId() const;
    bool inventoryView() const { return ModoInventario; }
    int searches() const { return searches_; }
    // Width of FrTotali(0) in twips, as the last load set it.
    int totalsWidth() const { return totalsWidth_; }

    // The public members: the search, the column sort, the item filter of the inventory runs.
    void CmdCercaMagazzino_Click();
    void ListMagazzino_ColumnClick(int column);
    bool FiltraRichieste(int index);

    // Fills the list from the statement with its totals; false (list and totals kept) when it
    // cannot run.
    bool CaricaMagazzino(const BoundConditions& where);
    void CalcolaTotali();
    void VediTotali(double items, platform::Currency cost, platform::Currency sale, double pieces, double kilograms,
                    double litres);
    void CmdClearRicerca_Click();
    void CbMagazzino_Click();
    void StampaMagazzino_Click();
    void CmdTabelle_Click();
    void ListaTabelle_Click();
    void CambioFornitore_Click();
    void CmdUscita_Click();
    void PremiPulsante(int index);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void ClickPulsante(int index) override { PremiPulsante(index); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadLookups();
    void showTotals(const StockTotals& t, bool fromLoad);

    FunctionMenu* menu_ = nullptr;
    bool ModoInventario = false;
    bool barcodeChangeMode_ = false;
    bool GiaAttivata = false;
    int searches_ = 0;
    int totalsWidth_ = 8775;
};
