#pragma once
// The cash-desk window PrincipaleCassa: one window, one set of controls, laid out at load by one
// of two fixed layouts (800x600 or 1024x768 screens), unlike the windows that have a separate
// class per layout: the till's controls are the same in both and only their places differ.
//
// Its code is shared by three groups of routines, one file each: the window's life, layouts
// and locks (cashdeskwindow.cpp, cashdesklayouts.cpp), item entry (cashdeskitementry.cpp) and
// closing a sale (cashdeskclosing.cpp). The till's program-level values live in
// cashDeskState(); other windows reach the till through the CashDesk role.
#include "cashdesk/base/cashdeskroles.h"
#include "cashdesk/discounts/fidelitypanel.h"
#include "cashdesk/sale/saleclosing.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "fiscal/fiscalsettings.h"
#include "platform/currency.h"

#include <optional>
#include <QDate>

#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class LabelAutomation;
struct RecordProdottoRam;

// A rectangle drawn on the till (the outlines of its key regions).
class ShapeControl : public QWidget {
    Q_OBJECT
public:
    explicit ShapeControl(QWidget* parent = nullptr);
    WinColor BorderColor = syscolor::WindowText;
    // The outline's own size in twips where it is larger than the part its container shows (the
    // control then covers only that part, and the outline's far edges stay out of sight); 0: the
    // control's size.
    int OutlineWidth = 0, OutlineHeight = 0;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A key of the product pages: its description, price, code and picture.
struct PulsanteProdotto {
    QString Descrizione;
    platform::Currency Prezzo;
    qint32 Cod = 0;
    QString Immagine;
};

// The place of each product key of a page (twips), in key order.
std::vector<TwipsRect> productKeyGrid(bool layout1024, int numeroProdotti, double larghezza, double altezza);
// The height of a product key shown on its page (twips), pictures aside.
int productKeyHeight(bool layout1024, double altezza);

// The till's size. The layouts' outer sizes (15480 x 11700 and 11980 x 9200 twips) pass the
// screens they are for by a frame's width and height; the window's inside is the screen's.
// The product code ("Prodotti") or stock item code ("Magazzino") of a barcode, through the
// product archive and then the linked barcodes; 0 when nothing or another kind.
QString CercaListaBarCode(const QString& barcode, const QString& tipo);

constexpr int kTillWidth1024 = 15360, kTillHeight1024 = 11520, kTillHeight800 = 9000;

class PrincipaleCassa : public Form, public CashDesk, public CustomerCardPanel {
    Q_OBJECT
public:
    PrincipaleCassa();
    ~PrincipaleCassa() override;

    // CashDesk
    ListModel& receiptList() override { return Scontrino->model(); }
    SaleResult closeSale() override;
    // The close of a sale loaded from a table's bill: the order's own mark guards its receipt.
    // With the order known, the sale is kept pending under it until booked.
    SaleResult closeTableSale(qint64 order = 0);
    // The operator says the receipt a stopped station started for the order's bill came out: the
    // sale kept for it is booked once (nothing when none is kept: it was booked). AppError when
    // the booking fails (the record stays).
    void bookPendingTableSale(qint64 order);
    // The meal tickets the sale is paid with, as the ticket panel's confirmation takes them: worth
    // less than the amount due, the rest is paid in cash (none: all under the ticket form).
    void takeMealTickets(const std::optional<platform::Currency>& tickets);
    // Settles the sales a stopped station left pending (the next sale and the start call it).
    void settlePendingSales();
    void clearCustomer() override { PulisciVarCliente(); }
    void clearReceipt() override { RipristinaPartenza(); }
    // CustomerCardPanel
    void showCardPanel() override;
    void hideCardPanel();
    void setCardLine(int index, const QString& caption) override;

    // --- Window variables ---
    QString CampoManuale;
    bool VenditaACredito = false;
    qint64 HwndTaskbar = 0;
    QString ColoreTastierino;
    bool NuovaRiga = false;
    QString TotaleTesto;
    bool SubTotaleAttivo = false;
    std::vector<PulsanteProdotto> VetPulsantiProdotto;
    bool TotaleMostrato = false;
    platform::Currency TotaleScontrino;
    qint32 IndiceColore = 0;
    platform::Currency UltimoPrezzo;
    bool ProdottoDaLettore = false;
    qint32 CodProdottoSelezionato = 0;
    bool OggettiEtichetteCreati = false;
    QString UltimoTasto;
    qint32 DragX = 0, DragY = 0;
    bool DragInCorso = false;
    bool RigaSubTotaleInserita = false;
    QString NoteVendita;  // notes of the sale (stock movements), set by the restaurant receipt path
    qint32 NumeroRepartiVisibili = 0;  // departments with products in the till's warehouse

    // --- Window life, start state, layouts, locks, customer side (this group) ---
    void RipristinaPartenza();
    void setuptempiattesa();
    void SetPulsantiPrincipaleCassa();
    void SetPulsantiCassa800();
    // On an 800x600 station the multimedia tabs stand over the department keys while their customer
    // page is in front, fold to their tab bar while a customer, room or booking is on the sale, and
    // are out of sight otherwise; on a 1024x768 station they keep their place.
    void placeMultimediaTabs();
    void SetPulsantiPrincipaleCassa1024();
    void CalcolaDimPulsanti();
    platform::Currency CalcolaTotaleScontrino();
    void ChiudiVetListaScontrino();
    void BloccaControlli(int modo);
    void SBloccaControlli(int modo);
    void PulisciVarCliente();
    // "Consumo a credito" as the station books: a station that books every sale on credit shows
    // it ticked and locked; elsewhere the box is the cashier's for the sale. True: the station's.
    bool showStationCredit();
    qint32 ResetCodiceClienteAttivo();
    void ElencaClienti();
    void CalcoloIndAVideo();
    // The change LblResto shows: the amount tendered less what the receipt asks in cash (the
    // amount due less the meal tickets that pay part of it); none while no amount was tendered.
    std::optional<platform::Currency> tenderedChange();
    platform::Currency dueInCash(platform::Currency due) const;

    // --- Item entry ---
    void InizializzaReparti();
    void CmdSelRep_Click(int index);
    void CmdSelPagRep_Click(int index);
    void CmdProdotto_Click(int index);
    void ImgQuadro_Click(int index);
    void LblDescrizioneProdotto_Click(int index);
    void VediImgDefault();
    void Numerica_Click(int index);
    void cmdSegnoPer_Click();
    void Meno_Click();
    void Invio_Click();
    // Before a payment key: a plain amount being typed on a receipt that already has something to
    // sell is the money handed over; it goes to the change (true), never onto the receipt.
    bool takeTypedAsTendered();
    void cmdSubTotale_Click();
    void IntercettaProdottoBarCode(const QString& codice);
    void LstCercaProd_Click();
    void LstOccupanti_Click();
    // A charge of the unpaid list (its row of LstConsumiDaPagare) as a receipt line; false when
    // the charge is on the receipt already.
    bool addChargeLine(const ListItem& consumo);
    // A double click on the amount to pay: the total typed becomes a discount line.
    void lblTotalePagare_DblClick();
    // A banknote picture of the change frame adds its value to the amount received.
    void ImgMoney_Click(int index);
    // The serial line's input is read and thrown away.
    void MSComm1_OnComm();
    void LstConsumiDaPagare_Click();
    void ChiediQtaPrezzo(int riga, bool flag);
    void ComponiCodiceABarre(int index);
    virtual void HideTaskbar();
    virtual void UnhideTaskbar();
    void SpacchettaStrBilancia();
    // The operator's (1..5) weighed orders come into the receipt, one line each after the articles,
    // at the amount the scale weighed; they leave the stored orders.
    void CaricaDaBilancia(int operatore);

    // --- Window keys and frames ---
    virtual void Functions_Click();
    void CE_Click();
    void cmdCanc_Click();
    void cmdAnnulla_Click();
    void cmdConferma_Click();
    void CmdClearDisplay_Click();
    void CancellaFinoAiProdotti();
    void Scontrino_Click();
    void Scontrino_DblClick();
    void CmdFormePagamento_Click();
    void CmdReso_Click();
    void CmdPerResto_Click();
    void CmdPrezzo_Click();
    void cmdBarCodeManual_Click();
    void cmdApriCassetto_Click();
    void cmdMinimizza_Click();
    void CmdOrdalis_Click();
    void CmdCerca_Click();
    void Command8_Click(int index);
    void CaricaListaProdotti();
    void CmdCBConferma_Click();
    void CmdAggiungi_Click();
    void CmdCBAnnulla_Click();
    void CmdConfermaPeso_Click();
    void CmdAnnullaPeso_Click();
    void TextPesoMan_GotFocus();
    void TextPrezzoMan_GotFocus();
    void CmdConfermaResto_Click();
    void CmdAnnullaResto_Click();
    void CmdPagamento_Click();
    void CaricaFrameCliente(qint32& esito);
    void CmbClienti_Click();
    void CmdCli_Click();
    void CbRoomLabel_Click();
    // The room combo refilled with the checked-in rooms when it takes the focus.
    void CbRoomLabel_GotFocus();
    void CmbCampiRicerca_Click(int index);
    void CmdCercaLista_Click(int index);
    void CmdFrmCercaProd_Click();
    void TxtNewCodBar_KeyPress(int keyAscii);
    void txtBarCodeManual_MouseDown();
    void CmdConfermaTicket_Click();
    void CmdAnnullaTicket_Click();
    void CmdCloseVideo_Click();
    // The barcode test: fixed codes typed into the hidden box as a reader would.
    void Command2_Click();
    // Prints a recorded receipt again as a non-fiscal document.
    // closure: the receipt's fiscal day; none for the day's last receipt of the number.
    void RistampaScontrino(qint32 numScontrino, const QDate& dataEmissione, std::optional<qint32> closure = std::nullopt);
    // The key behind a skin element of the window (its index).
    void EseguiPulsante(int index);
    // Product labels through the label-design program: true when the print was requested.
    bool StampaEtichette(const QString& barcode, const QString& descrizione, const QString& prezzo, const QString& taglia,
                         const QString& colore, const QString& quantita);
    bool CreateOLEObjects();
    void CbMagazzino_Click();
    void CmbQuadro_Click();
    void frScontrino_DblClick();
    qint32 IntercettaCodReparto(const QString& reparto);
    qint32 TrovaIndiceVettore(qint32 primo, qint32 indice);

    // --- Closing a sale ---
    virtual void CmdTot_Cassa_Click();
    void TastoConto_Click(int index);
    void TimerCheck_Timer();
    qint32 RecuperaIndiceScontriniEmessi();
    void ControllaStampaScontrinoNonFiscale();
    void StampaScontrinoCassa();
    void SalvaContabilita(platform::Currency totale);
    void SalvaDatiScontrinoInDb(platform::Currency totale);
    void RegistraUscite(qint32 codiceCliente);
    void DecurtazioneMagazzinoCassa();
    void RegistraScontiCliente();
    void CmdRegistrascheda(qint32 codiceCliente);
    void PreparaStampaAutomaticaBanco();
    QString Rilevaturno(const QString& ora);
    void EmettiSuonoErrore();
    void CaricaConsumi();
    bool RxDevice();
    void KeyFunction(qint16& index);
    QVariant ControlloValoriNumericiPostVirgola(const QString& text);
    void CaricaListaRicerca(const QString& testo);
    void CaricaProdotti(qint32& codiceReparto, qint32& primoIndice, const QString& descrizione);
    platform::Currency CalcolaValoreProdotto(platform::Currency prezzo1, platform::Currency prezzo2, double quantita, qint32 codiceReparto);
    platform::Currency ScontoProdotto(platform::Currency prezzo);
    void ElaboraTotale();
    void TxtCercaIndex_KeyPress(int keyAscii);
    void TxtCercaIndex_MouseDown();
    void TxtCercaIndex_Change();
    void TxtImportoCliente_KeyPress(int keyAscii);
    // The hidden box a barcode reader or the keyboard types into (Enter: a code; "+": the typed
    // figures on the keypad); GestisciTastiera replays the box on the keypad. With the reader's
    // diagnostic log on, the key handler logs each key and what it made of it (decisions); the
    // reader test logs only the keys it types.
    void TxtBarCodeIntercettato_KeyPress(int keyAscii, bool decisions = true);
    void GestisciTastiera();
    void TxtBarCodeIntercettato_Prova(int keyAscii);
    void CmdApriVideoCassa();
    void CmdChiudiVideoCassa();
    void SSTabMultimediale_Click(int previousTab);
    void CmdRiStampaScontrino_Click();
    void CmdTurno_Click();
    void CmdStampaLista_Click(int index);
    void ImgHelp_Click();
    // "Lista Moduli Help Video": the help list of the working mode, not waited for.
    void CmdHelpList_Click();
    void ImgKeyVirtual_Click();

    // --- Controls ---
    ControlArray<QPushButton> TastoConto{this, "TastoConto"};
    ControlArray<QPushButton> Numerica{this, "Numerica"};  // placed inside FrameTastiera
    ControlArray<QPushButton> CmdSelPagRep{this, "CmdSelPagRep"};
    ControlArray<QPushButton> Command8{this, "Command8"};
    ControlArray<QPushButton> CmdSelRep{this, "CmdSelRep"};
    ControlArray<QPushButton> CmdProdotto{this, "CmdProdotto"};
    ControlArray<SkinImage> ImgQuadro{this, "ImgQuadro"};
    ControlArray<SkinLabel> LblDescrizioneProdotto{this, "LblDescrizioneProdotto"};
    ControlArray<QLabel> lblIndicazioni{this, "lblIndicazioni"};  // placed inside frScontrino1
    ControlArray<QComboBox> CmbCampiRicerca{this, "CmbCampiRicerca"};
    ControlArray<QGroupBox> FrRicercaVeloce{this, "FrRicercaVeloce"};
    ControlArray<QPushButton> CmdCercaLista{this, "CmdCercaLista"};
    ControlArray<QPushButton> CmdSelTutti{this, "CmdSelTutti"};
    ControlArray<QPushButton> CmdStampaLista{this, "CmdStampaLista"};
    ControlArray<QLabel> LblFrameCliente{this, "LblFrameCliente"};  // placed inside FrClienteCard, 0..7
    ControlArray<QPushButton> ImgMoney{this, "ImgMoney"};  // placed inside FrResto, 0..6

    QPushButton *CmdPrezzo, *CmdOrdalis, *Functions, *CE, *CmdPerResto, *Meno, *CmdReso, *CmdFormePagamento,
        *CmdTot_Cassa, *Invio, *cmdSegnoPer, *CmdEsci800, *CmdCerca, *CmdHelpList, *CmdRiStampaScontrino, *cmdBarCodeManual,
        *cmdApriCassetto, *CmdTurno, *cmdMinimizza, *cmdSubTotale, *cmdCanc, *CmdClearDisplay;
    QLabel *LblTotaleGrande, *LblRepPag, *LblRepPag1, *LblReparti, *LblProdotti, *LblTotQta, *LblResto,
        *lblTotalePagare, *lblValoreSconto, *LblTotCli, *LblTot, *LblStanza, *LblOccupanti;
    QLabel* LblDidascaliaPezzi;  // the caption of the pieces, on the large screen
    QLabel* LblRicercaProdotti;  // the title of the product search
    QLabel *PictureVideo, *ImgProdotto, *imgProdotto2, *LabelPesoMan, *LabelPrezzoMan;
    SkinImage *ImgKeyVirtual, *ImgHelp, *ImgInsCodBarre, *ImgSfondoResto, *ImgSfondoFrRicerca, *ImgFrCodBarre;
    ShapeControl* ShapeRiquadro;  // the outline of the search frame
    ShapeControl *ShapeReparti, *ShapeSEL, *ShapePROD, *ShapeSCORRI, *ShapeTO, *ShapeNUM;
    QComboBox *CmbQuadro, *CbMagazzino, *CmbClienti, *CbRoomLabel;
    QGroupBox *frScontrino1, *FrameCercaProdotti, *FrameTastiera, *CaricamentoInCorso, *FrTicket, *FrameCambioCB,
        *FrTaglieColori, *FramePeso, *FrResto, *frBarCode, *FrClienteCard, *FrCliente;
    QPushButton *CmdFrmCercaProd, *CmdConfermaTicket, *CmdAnnullaTicket;
    QPushButton *CmdCBConferma, *CmdAggiungi, *CmdCBAnnulla, *CmdConfermaPeso, *CmdAnnullaPeso, *CmdConfermaResto,
        *CmdAnnullaResto, *cmdAnnulla, *cmdConferma, *CmdPagamento;
    QTabWidget *SSTabMultimediale, *SSTabCliente;
    QCheckBox *CkRegistraPrezzo, *CkConsumoAcredito, *CkConsumiCamera;
    QLineEdit *TxtBarCodeIntercettato, *TxtIdMagazzino, *TxtNumPagProd, *TxtCodCliente, *TxtNumStanza,
        *TxtCodPrenotazione, *TxtCodiceScheda, *TxtNoteScheda, *TxtNumDocumento, *TxtImportoCliente,
        *TxtTotaleTicket, *TextPesoMan, *TextPrezzoMan, *txtUm, *TxtCosto, *txtBarCodeManual, *TxtNewCodBar, *TxtQta,
        *TxtPrezzo, *TxtPrezzoAcq, *TxtCodFornitore, *TxtTaglia, *txtColore, *TxtTipoMateriale, *TxtCercaIndex,
        *txtsala, *txtTavolo, *txtCoperti, *TxtDescrizioneScontrino;
    ListView *Scontrino, *LstCercaProd, *LstConsumiDaPagare, *LstConsumiPagati, *LstOccupanti, *ListProdottiReparto,
        *lstConto;
    QTimer TimerCheck;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void ClickPulsante(int index) override;
    void changeEvent(QEvent* e) override;

private:
    void buildControls();
    void releaseSeams();
    void wireKeys();
    void drawKey(QAbstractButton* key, int skin, const QString& colour, int mode, int fontSize);
    bool step(const QString& procedure, const std::function<void()>& body);
    // Logs, once per run, that a routine of a group not built yet was called.
    void notBuilt(const char* member);
    void afterCardBooked(const BookingResult& r);
    // The barcode change of a product, opened from the search (its old barcode selected there).
    void apriCambioCodice(qint32 cod, const QString& descrizione, const QString& barcode);
    void cambiaCodice(bool keepOld);
    std::unique_ptr<LabelAutomation> labels_;

    // The total key's parts (cashdeskclosing.cpp).
    void chiudiVendita();
    void registraVenditaStampata();
    void bloccoFinale();
    SaleRecord currentSale();
    // Whether the booking was stored.
    bool bookAlone(const QString& procedure, const std::function<void(SaleRecord&)>& only);
    KitchenBatch counterTickets_;
    qint64 pendingId_ = 0;          // the pending-receipt record of the sale being closed
    bool settlingPending_ = false;  // a pending sale is being printed again
    qint32 settlingOwner_ = 0;      // that sale's parked slot
    qint32 receiptSlotOwner() const;
    bool cassaRipresa_ = false;     // the till's own parked rows were brought back in this run
    bool tableSale_ = false;        // the sale being closed comes from a table's bill
    bool cardPanelShown_ = false;   // a customer's card is on its panel (at 800x600 the panel folds with the customer page)
    std::optional<platform::Currency> tendered_;  // the amount tendered LblTotCli shows, read once from its box; none while it shows none
    std::optional<platform::Currency> shownDue_;  // the amount due lblTotalePagare shows; none while it is empty
    std::optional<platform::Currency> mealTickets_;  // the meal tickets typed in TxtTotaleTicket, read once at its confirmation
    qint64 tableOrder_ = 0;         // ... the restaurant order of that bill, when known
    // Item entry helpers.
    int referenceLine() const;
    // A new line of the product at position riga (1-based; 0 at the end), as a scanned product
    // makes it: its description, code, department, stock and size, colour and material.
    ListItem& insertProductLine(const RecordProdottoRam& prodotto, const TillQuantity& quantita, platform::Currency unitario,
                                platform::Currency importo, int riga);  // the last line before the first blank description; 0 when empty
    void applyCustomerDiscount(int line, const QString& barcode);
    void showLineOnDisplay(int line);
    void enableFinishingKeys();
    bool barcodeTraceOn() const;
    void barcodeTrace(const QString& line);
    void enableSubTotalKeys();
    TillQuantity takeTypedQuantity();
    void writePageCaptions();
    void layoutProductKey(int k, const PulsanteProdotto& p);
    void clearProductKey(int k);

    class FiscalView;
    std::unique_ptr<FiscalView> fiscalView_;
};
