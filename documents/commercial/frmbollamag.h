#pragma once
// The commercial-document editor FrmBollaMag ("Gestione Fatture e DDT (Documenti di Trasporto)"),
// 1024x768: the three document tabs (invoice or note, delivery note, receipt) on the left, the side
// lists of saved documents and import sources on the right, the row list below them, the totals
// with one VAT line per rate and the command bar. The document itself is a CommercialDocument; the
// controls show it and the row list is its view.
//
// Openers: the main menu's "Fatture e DDT" (module password), the booking shell's "tbConto", the
// serial register's "BolleFatture" open it by name. A window that hands it a document:
//
//   auto& w = form<FrmBollaMag>();
//   w.Load();
//   w.newDocument(commercial::DocumentKind::Invoice);     // or openSavedDocument(kind, number)
//   w.loadRows(rows);
//   w.Show(vbModal);
#include "core/forms/controlarray.h"
#include "core/forms/form.h"
#include "documents/commercial/commercialdocument.h"
#include "documents/commercial/documenttotals.h"

#include <QString>
#include <map>
#include <vector>

class ListView;
class SkinImage;
namespace commercial {
struct SaveFacts;
struct DocumentPrintJob;
}  // namespace commercial
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class FrmBollaMag : public Form {
    Q_OBJECT
public:
    FrmBollaMag();

    // ---- Entry points for other windows ----
    // Puts the kind's tab on a new document of that kind (the tab is changed without questions).
    void newDocument(commercial::DocumentKind kind);
    // Shows a saved invoice, note or delivery note (VisualizzaFattura, VisualizzaDDT).
    void openSavedDocument(commercial::DocumentKind kind, const QString& number);
    // A saved invoice or note on the invoice tab: its stored header, due dates and rows; a saved
    // delivery note on its tab with its party and stored header. Nothing is written; a save then
    // writes over that document.
    void VisualizzaFattura(const QString& number);
    void VisualizzaDDT(const QString& number);
    void ListaFatture_Click();
    // Replaces the rows of the document on show and recomputes the totals.
    void loadRows(const std::vector<commercial::DocumentRow>& rows);
    // The document on show, its headers read from the controls.
    commercial::CommercialDocument& document();
    const commercial::DocumentTotals& totals() const { return totals_; }

    // ---- Controls ----
    QTabWidget* SSTab1;
    QGroupBox *fraFattura, *FraBolla, *FraRicevuta;
    ControlArray<QLabel> LblCliente;
    // Invoice tab.
    QComboBox *cmbTipo, *CmbClientiFattura, *cmbModPag;
    QLineEdit *TxtProgFattura, *TxtDataFattura, *TxtOraFattura, *TxtCodClienteFattura, *txtIndirizzoFattura, *txtCapFattura,
        *txtcittaFattura, *txtPIVAFattura, *txtCodFiscFattura, *TxtNote, *TxtCodScontrino, *TxtScontoFattura;
    QLineEdit *txtDestFatt, *txtIndFatt, *txtCapFatt, *txtCittaFatt;  // goods destination
    QPushButton *CmdSalvaFattura, *CmdStampaFattura, *CmdMoreInfo, *CmdCliente, *CmdModPagF;
    // Delivery-note tab.
    ControlArray<QRadioButton> OptCliFor;
    QComboBox *CmbClientiBolla, *CmbFornitoriBolla, *CmbCausale, *cmbTrasporto;
    QLineEdit *txtProgBolla, *txtDataBolla, *TxtOraDDT, *txtIndirizzoBolla, *txtCapBolla, *txtCittaBolla, *txtPivaBolla,
        *txtNoteBolla, *TxtTotaleColli, *TxtBollaDaFatturare, *TxtScontoBolla, *TxtRagioneSocialeBolla, *txtCodFiscBolla;
    QLineEdit *txtDestBolla, *txtIndBolla, *txtCapDestBolla, *txtCittaDestBolla;  // goods destination
    QCheckBox *CkFatturaBolla, *CkDecurtaBolla;
    QPushButton *cmdSalvaBolla, *cmdStampaBolla, *CmdCliFor, *CmdCausale, *CmdTrasporto, *CmdModPag;
    // Receipt tab.
    QComboBox *CmbClientiRicevuta, *cmbModPagRicevuta;
    QLineEdit *TxtProgRicevuta, *TxtDataRicevuta, *TxtOraRicevuta, *TxtCodClienteRicevuta, *txtIndirizzoRicevuta,
        *txtPIVARicevuta, *txtNoteRicevuta, *TxtIdPrenotazione, *TxtScontoRicevuta, *txtCapRicevuta, *txtcittaRicevuta,
        *txtCodFiscRicevuta;
    QPushButton *CmdSalvaRicevuta, *CmdStampaRicevuta, *CmdCliente1;

    // Side lists (tabs of SSTab2, one element of FrListeInserimento each).
    QTabWidget* SSTab2;
    ControlArray<QGroupBox> FrListeInserimento;
    ListView *ListaFatture, *ListaRicevute, *ListaOrdini, *ListaOrdiniFornitori, *LstProdotti, *SchedeCliente, *ListOfferteSalvate,
        *LstScontrini, *LstConsumiDaPagare;
    ControlArray<ListView> ListaBolle;
    // Years of the delivery-note lists (element 0, element 1) and of the invoice list, with their steps.
    QLabel *LblAnnoBolle, *LblAnnoBolleDaFatt, *LblAnnoFattura;
    QPushButton *CmdAnnoMenoBolla, *CmdannoPiuBolle, *CmdAnnoMenoBollaFatt, *CmdannoPiuBollaFatt, *CmdAnnoMenoFatt, *CmdannoPiuFatt;
    // The heading of the side list in front.
    QLabel* LblProdotti;
    // Quick search over the side lists: the elements of one index (the panel) work one list
    // (quickSearchList). The receipts' list has none; the hotel charges' panel prints nothing.
    ControlArray<QGroupBox> FrRicercaVeloce;
    ControlArray<QComboBox> CmbCampiRicerca;
    ControlArray<QLineEdit> TextCerca;
    ControlArray<QPushButton> CmdCercaLista, CmdStampaLista;
    QGroupBox* CaricamentoInCorso;  // shown while a list prints and while the window closes

    // Rows and totals.
    QLabel *LblIntestazioneBolleFatt, *LblListaComposizione;
    ListView* LstProdBollaFat;
    ControlArray<QGroupBox> FrTotali;
    QLabel *LblVarie, *LblTotVarie, *lblSconto, *LblTotSconto, *LblTotFat, *LblTotaleFattura, *LblIva, *LblTotaleIva,
        *LblImponibile, *LblTotaleImponibile;
    ListView* LstTabIva;  // the VAT summary: rate, VAT, taxable, one line per rate

    // Progressive-number frame.
    QGroupBox* FrProgressivi;
    QLineEdit *TxtProgAttuale, *TxtProssimoProg;
    QPushButton *CmdConfermaProg, *CmdAnnullaProg;

    // Row frame: on the 1024x768 screen over the header and the side lists while a row is
    // entered, on the 800x600 one in the place of the totals.
    QGroupBox* fraProdotto;
    SkinImage* PicFrame;  // its background picture
    QLineEdit *txtQuantita, *TxtPrezzoVenditaNetto, *TxtPrezzoVenditaLordo, *TxtPrezzoVenditaNettoOld, *TxtPrezzoVenditaLordoOld,
        *TxtSconto, *TxtLotto, *TxtNumRecLista, *TxtCB, *TxtProdotto, *TxtNoteMovimento, *txtcod, *txtVal, *TxtQtaOld,
        *TxtGiacenzaMag;
    QComboBox *TxtIva, *cmbClienteProdotto;
    ControlArray<QRadioButton> OptNettoLordo;
    QLabel *LblTotale, *lblUnita;
    QPushButton *cmdConferma, *cmdAnnulla, *CmdMatricola, *CmdTab1;
    // Stock picking list controls.
    QLineEdit *TxtRicerca, *TxtIdMagazzino;
    QComboBox* CbMagazzino;
    QPushButton* CmdPrezzo;  // tag "P1" or "P2": the sale price the list shows
    // Customer cards' search.
    QLineEdit* TxtCercaCliente;

    // Additional data of the invoice (over the row list while shown).
    QGroupBox* FrDatiAggiuntivi;
    QLineEdit *TxtSpeseTrasporto, *TxtSpeseIncasso, *TxtScontoSulTotale, *TxtFrase1, *TxtFrase2, *TxtCausaleVendita, *TxtTrasporto,
        *TxtDataTrasporto, *TxtOraTrasporto, *TxtNumColli, *TxtPorto, *TxtAspettoEsteriore, *TxtImportoScadenze;
    class QDateEdit* DataDalRecRep;
    ListView* LstScadenze;
    QPushButton *CmdAggiungiData, *CmdCloseInfo;

    // Look-up tables panel.
    QGroupBox* FrTabelle;
    ListView* ListaTabelle;
    QPushButton* CmdChiudiTabelle;

    // Command bar.
    QPushButton *CmdElimina, *CmdPulisci, *CmdRimuovi, *CmdTabelle, *ImgHelp, *CmdEsci;

    // ---- Procedures ----
    void SSTab1_Click(int previousTab);
    void cmbTipo_Click();
    void puliscicampifatt();
    void PulisciCampiRicevuta();
    void puliscicampibolla();
    void CmdPulisci_Click();
    void CmdEsci_Click();
    void TxtProgFattura_DblClick();
    void CmdConfermaProg_Click();
    void CmdAnnullaProg_Click();
    void CalcolaTotali();
    void OptCliFor_Click(int index);
    // A click on element index of the skin arrays: the press effect, then the command of button
    // index + 1 (3 Elimina, 4 Pulisci, 5 Cancella, 6 Richiami, 8 Esci).
    void PremiPulsante(int index);
    // Row entry.
    void cmdConferma_Click();
    void cmdAnnulla_Click();
    void CmdMatricola_Click();
    void PulisciFrameProdotti();
    void CmdRimuovi_Click();
    void LstProdotti_Click();
    void LstProdBollaFat_Click();
    void VisualizzaMagazzino(const QString& search);
    void CbMagazzino_Click();
    void CmdPrezzo_Click();
    void OptNettoLordo_Click(int index);
    void TxtIva_Click();
    void TxtLotto_LostFocus();
    // Party.
    void CaricaClientiBollaFattura();
    void CaricaFornitoriBolla();
    void VisualizzaDatiClienteFattura();
    void VisualizzaDatiClienteRicevuta();
    void VisualizzaDatiClienteBolla();
    void VisualizzaDatiFornitoreBolla();
    void CmdCliente_Click();
    void CmdCliente1_Click();
    void CmdCliFor_Click();
    // Payment forms and due dates, causals, transport modes, offers.
    void ElencaModiPagBollaFatt();
    void CmdModPag_Click();
    void CmdAggiungiData_Click();
    void CaricaCausali();
    void CaricaModTrasporto();
    void CaricaOfferte();
    void CaricaTabIva();
    void CmbCausale_Click();
    void CmdCausale_Click();
    void CmdTrasporto_Click();
    // Saving and printing.
    void cmdSalvaBolla_Click();
    void CmdSalvaFattura_Click();
    void CmdSalvaRicevuta_Click();
    void cmdStampaBolla_Click();
    void CmdStampaFattura_Click();
    void CmdStampaRicevuta_Click();
    void StampaBolla();
    void StampaFattura();
    void StampaRicevuta();
    // The side list in front: its heading, the hotel charges read again, "Elimina" drawn enabled
    // on the invoice and delivery-note lists only.
    void SSTab2_Click(int tab);
    // Quick search of panel p: a column chosen (a hidden one shown), the box's text kept only
    // while typed, the list printed.
    void CmbCampiRicerca_Click(int panel);
    void TextCerca_Change(int panel);
    void CmdStampaLista_Click(int panel);
    // The list a quick-search panel works; nullptr for a panel the window has not.
    ListView* quickSearchList(int panel) const;
    // Deletes the invoice or delivery note selected in the side list in front.
    void CmdElimina_Click();
    // Brings the party of the tab ("Fattura" or "Ricevuta") into the customer register; true when
    // it was added as a new customer (a registered one is brought up to date by the save itself).
    bool AggiornaAnagraficaCliente(const QString& kind);
    // Saved-document lists: both delivery-note lists of a year (the index is not used), the
    // invoices of a year, the cash-desk receipts and the receipts of the current year.
    void CaricaBolle(int listIndex, int year);
    void CaricaFatt(int year);
    void CaricaScontrini();
    void CaricaRicevute();
    // Customer cards.
    void cercaschedacliente(const QString& search);
    void SchedeCliente_Click();
    // The material of new documents: customer orders that still have rows, suppliers with open
    // order rows, the customer cards (all of them for a blank code), an agency's unpaid charges.
    void CaricaOrdiniClientiAttivi();
    void CaricaOrdiniFornitori();
    void CaricaSchede(const QString& customer);
    void CaricaConsumi();
    // A click on a listed document or source: its rows (and, as each list says, its party) into
    // the document, after asking when rows are on show.
    void ListaBolle_Click(int element);
    void ListaRicevute_Click();
    void LstScontrini_Click();
    void VisualizzaSchedaCliente(const QString& card, const QString& invoiceReference, const QString& customer);
    void LstConsumiDaPagare_Click();
    void InserisciFatturaAgenziaHotel(qint32 key, qint32 booking);
    void ListaOrdini_Click();
    void ListaOrdiniFornitori_Click();
    void ListOfferteSalvate_Click();
    // Additional data panel.
    void CmdMoreInfo_Click();
    void CmdCloseInfo_Click();
    // Look-up tables panel.
    void CmdTabelle_Click();
    void CmdChiudiTabelle_Click();
    void ListaTabelle_Click();

    // Window-level state.
    bool PrimoCambioScheda = false;
    bool CambioSchedaDaCodice = false;
    bool BloccoRicalcoloPrezzi = true;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override { PremiPulsante(index); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillTime(QLineEdit* box);
    void showStoredTime(QLineEdit* box, const QString& time);  // a saved document's time
    QString documentTime(const QLineEdit* box) const;
    std::map<const QLineEdit*, bool> filledTimes_;  // each time box: still showing the time the clearing filled in
    void build();
    void buildInvoiceTab(QWidget* page);
    void buildDeliveryNoteTab(QWidget* page);
    void buildReceiptTab(QWidget* page);
    void buildSideLists();
    // The side lists whose column widths the editor keeps, each with its column count and its
    // Liste.ini section.
    struct KeptWidths {
        ListView* list;
        qint16 columns;
        const char* section;
    };
    std::vector<KeptWidths> sideListWidths() const;
    void buildYearSteps();
    void buildQuickSearch();
    void layOutQuickSearch();
    // The 800x600 layout: every control placed for the smaller screen (after the build), the
    // quick-search panels narrowed (after the load fills them).
    void layOut800x600();
    void layOutQuickSearch800x600();
    // The additional data shown or put away.
    void showAdditionalData(bool shown);
    void fitCaptions();
    void listReloaded(ListView* list);
    void buildTotals();
    void setHeadings(int tab);
    void fillKindCombo(bool invoiceTab);
    void selectTabFromCode(int tab);
    void showSavedTab(int tab);
    bool mayReplaceRows(const QString& question);
    void setPartyOfTab(const QString& customer);
    void showRows();
    void readHeaders();
    void buildRowFrame();
    void buildLookUpPanel();
    void priceChanged(bool netBox);
    void showRowTotal();
    void hideRowFrame();
    void setRowFrameTitle(const QString& product);
    void showRowFrame();
    void resetAdditionalData();
    void buildAdditionalData();
    void buildPartyWiring();
    bool keyFiltered(QObject* watched, QEvent* event);
    bool invoiceHeaderComplete();
    // What the invoice tab would put on paper (its header and its rows), to tell a saved invoice
    // changed on screen since it was shown from one printed as the books hold it.
    QString invoicePaperText() const;
    bool saveDocument(commercial::DocumentKind kind, const QString& number, const commercial::SaveFacts& facts);
    void preview(const commercial::DocumentPrintJob& job);

    commercial::CommercialDocument doc_;
    commercial::DocumentTotals totals_;
    QString invoiceShownAsSaved_;  // invoicePaperText of the saved invoice as shown; empty when none is shown
    int currentTab_ = 0;
    bool keysDrawn_ = false;  // the command bar's keys drawn by the load
    bool layout800_ = false;  // built for the 800x600 screen
};
