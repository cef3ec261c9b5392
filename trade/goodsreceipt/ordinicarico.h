#pragma once
// OrdiniCarico, "Carico Magazzino": the goods receipt window of the 1024x768 layout. A load is
// started with its document header, its rows are picked by category and warehouse, by barcode or
// typed in the row-entry frame, and "Salva" books them (loadstore.h). The rows are held typed
// (goodsreceipt::LoadRow); ListOrdineCarico shows them. Logic shared with the 800x600 layout
// lives in loadlist.h and loadstore.h.
#include "core/forms/form.h"
#include "trade/goodsreceipt/loadlist.h"

#include <array>
#include <optional>
#include <vector>

class ListView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class SkinImage;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class OrdiniCarico : public Form {
    Q_OBJECT
public:
    OrdiniCarico();
    ~OrdiniCarico() override;

    // Window state.
    QString CodFornitoreCarico = QStringLiteral("0");
    bool StoricoCaricato = false;
    QString NumDocumentoCarico;
    QDate DataDocumentoCarico;
    QString GenereCorrente;
    QString NumDocumentoMemorizzato, NumLottoMemorizzato;  // put back into the header and the frame by an order row
    std::vector<goodsreceipt::LoadRow> rows;  // what ListOrdineCarico shows
    qint64 editedRowId = 0;                    // the row the entry frame rewrites; 0 a new row
    std::optional<goodsreceipt::LoadRow> enteredOrderRow;  // the order row the entry frame receives

    // Command keys.
    QPushButton *CmdTabelle, *CmdCaricaOrdine, *CmdMovInterni, *CmdRimuovi, *CmdPulisci, *CmdSalva, *CmdEsci, *ImgHelp;

    // The panel of the functions that can be called.
    QGroupBox* FrTabelle;
    ListView* ListaTabelle;
    QPushButton* CmdChiudiTabelle;
    QLineEdit* TxtCodBarre;
    QTabWidget* SSTab2;
    std::array<QGroupBox*, 6> FrListeInserimento{};

    // Product picker.
    std::array<QPushButton*, 6> cmdGenere{};
    QPushButton *CmdAvanti, *CmdIndietro, *CmdInsProd;
    QComboBox* CmbProdottiMag;
    ListView* LstProdotti;
    QLabel* LblListaProdotti;

    // Other source lists.
    ListView *ListaStoricoCarico, *ListFornitori, *ListOfferteSalvate, *ListaBolle, *ListaOrdini;
    ListView* ListOrdine;                        // the open order rows of the supplier clicked last
    std::vector<goodsreceipt::LoadRow> orderRows;  // what ListOrdine shows
    QDateEdit* MaskDataDal;
    QCheckBox* CkOrdiniFornitori;
    QPushButton *CmdEliminaDocumento, *CmdNotaCredito, *CmdModMovimento, *CmdEliMov, *CmdInsMov;

    // Changing or adding a movement of a saved document.
    QGroupBox* FrModificaMov;
    QComboBox *CbMagInsProd, *CbProdIns;
    QLineEdit *TxtQuantita, *TxtCosto, *TxtIdMovimentoCarico, *TxtCodBarreProd, *TxtIdMagInsProd;
    QPushButton *CmdConfModMov, *CmdAnnullaModMov;

    // Credit note.
    QGroupBox* FrNotaCredito;
    std::array<QRadioButton*, 2> OptNotaCreDeb{};
    QComboBox* CmbProdottiNotaCredito;
    QLineEdit *TxtQta, *TxtGiacenza, *TxtBarCode, *TxtPrezzoProdNota, *TxtIvaNota;
    ListView* LstNotaCredito;
    QPushButton *CmdInsNotaCredito, *CmdRimuoviNotaCMov, *CmdSalvaNotaCredito, *CmdcloseCreDeb;
    QLabel* Label24;
    QGroupBox* CaricamentoInCorso;

    // Quick-search bars: 0 LstProdotti, 1 ListOrdineCarico, 2 ListaStoricoCarico.
    std::array<QGroupBox*, 3> FrRicercaVeloce{};
    std::array<QComboBox*, 3> CmbCampiRicerca{};
    std::array<QLineEdit*, 3> TextCerca{};
    std::array<QPushButton*, 3> CmdCercaLista{}, CmdSelTutti{}, CmdStampaLista{};

    // The load list and its totals.
    QLabel* LblCarico;
    QLabel* LblElimina;
    ListView* ListOrdineCarico;
    QGroupBox* FrTotali;
    QLabel *LblTotOrdine0, *LblColli0, *LblTotalePz0, *LblTotaleKg0, *LblTotaleLt0;

    // Hidden fields of the open work.
    QLineEdit *TxtNumDocSel, *TxtTipoDocSel, *TxtDataDoc, *TxtCodFornitore, *TxtIdMagProd, *TxtIdMagPartenza, *TxtIdMagArrivo;

    // Document header.
    QGroupBox* FrBollaFattura;
    QComboBox* CboFornitore;
    QPushButton* CmdTabFor;
    QGroupBox* FrTipoCarico;
    std::array<QRadioButton*, 3> OptBollaFattura{};
    QLabel *LblNumBollaFatt, *LblDataBollaFatt, *Label7;
    QLineEdit *TxtNumDocumento, *TxtNote, *TxtNomeFile;
    QDateEdit *DataDocumento, *DataScadenzaPagamento;
    QComboBox* CmbCausaleCarico;
    QPushButton *CmdCausaleCarico, *CmdScanner, *CmdConfermaDoc, *CmdannulaDoc;
    QCheckBox* CkScanDocument;
    QLabel* Image2;  // the scanned page
    SkinImage* ImgDocCarico;  // the header's background

    // Transfer header (its fields are cleared and proposed with the load's).
    QGroupBox* FrMovInterni;
    QComboBox *CbMagazzino, *CmbDestinazione, *CmbCausaleMov;
    QLineEdit *TxtNumDocMov, *TxtNoteMov;
    QDateEdit* DTPDataDocMov;
    QPushButton *CmdConfermaMovInt, *CmdAnnullaMovimentoInt, *CmdTabCausaleMov, *CmdMagazzino;

    // Row entry.
    QGroupBox *FrSalvaOrdineCarico, *FrInsQuantita, *FrMultimagazzino;
    SkinImage* ImgCarico;  // the frame's background
    QLabel *LblNomeProdotto, *LblDesTipo, *LblTotColli, *LblTotQtaKg, *LblTotale, *LblCosto, *LblTipoImballo;
    QLineEdit *TxtCodBar, *TxtContenuto, *TxtColli, *TxtPrezzoAcquisto, *TxtCostoLordo, *TxtGiacenzaMag, *TxtNumLotto, *txtNoteProd,
        *TxtNumLista, *TxtInsMod, *TxtPrezzoAcquistoOLD, *TxtColliOld, *TxtContenutoOld;
    QComboBox *TxtIva, *CmbClienti, *CmdCausaleProdotto;
    std::array<QRadioButton*, 2> OptNettoLordo{};
    QDateEdit* DataScadenza;
    ListView* LstMatricole;
    QPushButton *CmdConfOrdine, *CmdannullaOrdine, *CmdSkProdotto, *CmdClienti, *CmdInsMatricolaLista, *CmdMatricola;

    // The procedures of the window.
    void AbilitaPulsantiCarico(bool idle);
    void PulisciCampi();
    void CmdCaricaOrdine_Click();
    void CmdPulisci_Click();
    void CmdEsci_Click();
    void OptBollaFattura_Click(int index);
    void OptNotaCreDeb_Click(int index);
    void CmdConfermaDoc_Click();
    void CmdannulaDoc_Click();
    void CmdCausaleCarico_Click();
    void CkScanDocument_Click();
    void CmdScanner_Click();
    void CaricaOrdiniFornitore(bool all);
    void CaricaFornitori();
    void CaricaOrdini();
    void CaricaOfferte();
    void CaricaCausaliCarico();
    void CaricaClienti();
    void CaricaBolle();
    void CaricaTabIva();
    void CaricaCausaliMovInterni();
    void CaricaStoricoCarico();
    void CaricaGeneri(int page);
    void cmdGenere_Click(int index);
    void CaricaProdottiGenere(const QString& category);
    void CmdAvanti_Click();
    void CmdIndietro_Click();
    void CmbProdottiMag_Click();
    void CkOrdiniFornitori_Click();
    void SSTab2_Click();
    void CalcolaTotali();
    void showRows();
    void InserisciProdotto(const QString& barcode, const QString& quantity, const QString& packages, const QString& lot,
                           const QString& customer, const QString& cost, const QString& causal, const QString& note, int position);
    void LstProdotti_Click();
    void ListOrdineCarico_Click();
    void CmdConfOrdine_Click();
    void CmdannullaOrdine_Click();
    void CmdRimuovi_Click();
    void CmdSkProdotto_Click();
    void CmdInsProd_Click();
    void CmdClienti_Click();
    void CmdTabFor_Click();
    void CmdInsMatricolaLista_Click();
    void CmdMatricola_Click();
    void TxtColli_Change();
    void TxtContenuto_Change();
    void TxtPrezzoAcquisto_Change();
    void TxtCostoLordo_Change();
    void OptNettoLordo_Click(int index);
    void TxtIva_Click();
    void TxtCodBarre_KeyPress(int key);
    void CmdStampaLista_Click(int index);
    void ListaStoricoCarico_Click();
    void CmdEliminaDocumento_Click();
    void CmdModMovimento_Click();
    void CmdInsMov_Click();
    void CbProdIns_Click();
    void CmdConfModMov_Click();
    void CmdEliMov_Click();
    void CmdNotaCredito_Click();
    void CmbProdottiNotaCredito_Click();
    void CmdInsNotaCredito_Click();
    void CmdRimuoviNotaCMov_Click();
    void CmdcloseCreDeb_Click();
    void CmdSalvaNotaCredito_Click();
    bool salvanotacredito();
    void ListFornitori_Click();
    void ListaOrdini_Click();
    void ListOrdine_Click();
    void AbilitaFrameLotto(const QString& source);
    void ListaBolle_Click();
    void CmdTabelle_Click();
    void ListaTabelle_Click();
    void CmdMovInterni_Click();
    // The requisition panel's destination shown, the load's kind frame off (true), or back (false).
    void AttivaDestinazioneMovimento(bool on);
    void CmdAnnullaMovimentoInt_Click();
    void CmdConfermaMovInt_Click();
    void CmdTabCausaleMov_Click();
    void CmdMagazzino_Click();
    void CmdSalva_Click();
    bool salvacarico();
    bool salvamovinterno();

    int genrePage() const { return genrePage_; }
    bool transferOpen() const;
    bool loadOpen() const;
    int documentKind() const;  // the option chosen, -1 none

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    goodsreceipt::EntryFrame entryFrame() const;
    goodsreceipt::HeaderValues headerValues() const;
    goodsreceipt::RowContext rowContext() const;
    void appendRows(std::vector<goodsreceipt::LoadRow> added);
    bool busy();
    void endDocumentEdit();
    int genrePage_ = 1;
    int departmentCount_ = 0;
    qint64 nextRowId_ = 1;
    bool converting_ = false;
};
