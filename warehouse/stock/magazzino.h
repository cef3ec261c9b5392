#pragma once
// The stock window Magazzino ("Magazzino - Inserimento / Modifica dei Prodotti e Controllo
// Giacenze"): the stock items of one warehouse with their sale articles, filtered by the search
// section, with totals, quick search, the recall menu and the stock print. One instance for the
// program, created and loaded by its first user; the load runs one search.
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "warehouse/stock/stocklist.h"

#include <QPoint>
#include <QRect>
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
    QGroupBox* FrQta;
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
    QCheckBox* CheckAsc;
    QLabel* ImgKeyVirtual;
    QGroupBox* CaricamentoInCorso;

    // The parameter frame's other fields.
    QComboBox *CmbFornitoreCambio, *CmbCambioGenere, *CmbTipoMateriale, *CmbCambioReparto;
    QLineEdit *TxtRicarico, *TxtRicaricoP2;
    std::array<QRadioButton*, 2> OptMagazzino{};

    // The inventory frame with the physical count and the cost correction.
    QGroupBox* FrInventario;
    QComboBox *CbMagInv, *CmbStoricoInv;
    QLineEdit *TxtIdMagInv, *TxtNomeInventario, *TxtTotFinalStock;
    QDateEdit* DtpDataRegInventario;
    QPushButton *CmdCreaInventario, *CmdCancInv, *CmdCalcolaInventario, *CmdChiudiInventario, *CmdSalvaStockFisico,
        *CmdCorreggiCosto;
    ListView* LstInvFisico;
    QComboBox* CmbCampiRicerca1;
    QLineEdit* TextCerca1;
    QPushButton *CmdCercaListaInv, *CmdSelTuttiInv, *CmdStampaListaInv;
    // The counted quantity of one row.
    QGroupBox* FrCambiaGiacenza;
    QLineEdit *TxtQtaFisica, *TxtIndexLstInv;
    QLabel* LblQtaProgramma;
    QPushButton *CmdInsLstFisico, *CmdCloseFrameInv;
    // The barcode change.
    QGroupBox* FrameCambioCB;
    QLineEdit* TxtNewCodBar;
    QPushButton *CmdCBConferma, *CmdCBAnnulla, *CmdCambioCB;

    // The filters as the section holds them.
    StockFilter filter() const;
    qint32 warehouseId() const;
    bool inventoryView() const { return ModoInventario; }
    int searches() const { return searches_; }
    // The barcodes ("Cod.Barre") of the listed rows in the list's order, without making the rows
    // the list makes when shown.
    QStringList listedBarcodes() const;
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

    // Items: a new one, the selected one on its card, delete the checked ones, the double click.
    void CmdAggiungi_Click();
    void CmdModifica_Click();
    void CmdElimina_Click();
    void ListMagazzino_DblClick();
    bool deleteSelectionMode() const { return deleteMode_; }
    // The mass change of the checked items.
    void CmdConfFornitore_Click();
    // Inventories: the frame, storing, deleting, the combos.
    void CmdInventario_Click();
    void CmdChiudiInventario_Click();
    void CbMagInv_Click();
    void CmdCreaInventario_Click();
    void CmdCancInv_Click();
    void CaricaInventari();
    // Stock at a date: the mode switch and the date picker.
    void CmdCalcolaInventario_Click();
    void MaskDataInventario_Change();
    void MaskDataInventario_Click();
    bool atDateMode() const;
    // Physical counts.
    void CaricaInventarioFisico();
    void LstInvFisico_Click();
    void CmdInsLstFisico_Click();
    const std::vector<ListItem>& countRows() const;
    void CmdSalvaStockFisico_Click();
    // Cost correction and barcode change.
    void CmdCorreggiCosto_Click();
    void CmdCambioCB_Click();
    void CmdCBConferma_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void ClickPulsante(int index) override { PremiPulsante(index); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrames();
    void stationColours();
    void connectFrames();
    void loadLookups();
    void loadChangeCombos();
    void showTotals(const StockTotals& t, bool fromLoad);
    void busy(bool on);
    void drawItemKeys(int mode);
    void CalcolaInventarioMagazzino();
    void vedistorico();
    QStringList checkedBarcodes() const;

    FunctionMenu* menu_ = nullptr;
    bool ModoInventario = false;
    bool barcodeChangeMode_ = false;
    bool deleteMode_ = false;
    QString atDateTag_;  // "ON" while the stock-at-date mode is armed or on
    // The drag state of the movable frames: one for all of them.
    bool dragging_ = false;
    QPoint grab_;
    QRect inventoryPlace_, parameterPlace_;  // the frames' fixed places, fitted to the screen
    bool dragFrame(QWidget* frame, QEvent* event);
    bool GiaAttivata = false;
    int searches_ = 0;
    QStringList listedBarcodes_;  // of the rows the last search listed, while the list makes them on demand
    int totalsWidth_ = 8775;
};
