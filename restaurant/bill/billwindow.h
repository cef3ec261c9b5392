#pragma once
// The bill window of one table (FrmNewConto, and frmNewConto800x600 in the reduced layout): the
// header of the open order, the bill list, the totals with discount, extra and service, and the
// commands that settle the table (pre-bill, receipt, invoice, closing the order) or leave it.
// The order window opens it through showTableBill; billSession() tells it afterwards whether
// the bill was settled (DocumentoEmesso) and whether the order was closed (ContoChiuso).
#include "core/base/listmodel.h"
#include "core/forms/form.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/cardbill.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>
#include <optional>

class ListView;
class OrderWindowRole;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the bill window needs of windows and areas that own them; defaults stand in until the
// owners install theirs; tests replace single entries; resetStationState() puts them back.
struct BillWindowServices {
    // The receipt (1) or invoice (2) window, filled from the bill and shown modally; it sets
    // billSession().DocumentoEmesso when its document settles the table and
    // StampaFiscaleFallita when the fiscal receipt failed. Default: the document windows
    // (documentwindow.h).
    std::function<void(int kind)> showDocumentWindow;
    // The split into documents and the room charge (their own windows); default: nothing.
    std::function<void()> showSplit;
    std::function<void()> showRoomCharge;
    // The cash drawer of the main window (ApriCassetto); default: nothing.
    std::function<void()> ApriCassetto;
    // A booking or group booking covers the room on the days; default: none.
    std::function<bool(const QString& room, const QDate& from, const QDate& to)> ControlloPrenotato;
    // The rooms with a checked-in guest, by id; default: none.
    std::function<std::vector<qint32>()> roomsInHouse;
    // Waiters identify with a code, and who opened the table ("Admin", a name, or empty).
    std::function<bool()> UsoCodiceCameriere;
    std::function<QString()> CameriereCorrente;
    // The pending bill requests counted again after requests were deleted.
    std::function<void()> refreshPendingRequests;
    // The cash desk's last fiscal receipt number (NumeroScontrino); default 0.
    std::function<qint32()> NumeroScontrino;
    // The payment window (FormePagamento) shown modally before the 800x600 fiscal receipt: the
    // number of the form touched, 0 when it was left. Default: the window by its name, 0.
    std::function<qint16()> choosePaymentForm;
};
BillWindowServices& billWindowServices();
void resetBillWindowServices();
// An owner's installation of its services, applied now and kept by every reset:
//   const bool installed = setDefaultBillWindowServices([](BillWindowServices& s) { s.X = ...; });
bool setDefaultBillWindowServices(std::function<void(BillWindowServices&)> install);

// One window class for both layouts; each layout has these members of its own, the other
// layout's are built but never shown (layoutOnlyControls):
// - FrmNewConto (1024x768): the category totals LstGeneri, TxtTotale, TxtTicket, the room charge
//   CmdRoom with its rooms; the bill list is copied from the order window (CaricaListaConto);
//   "Preconto" asks and prints at once.
// - frmNewConto800x600: the pre-bill options frame frPreconto ("Stampa", "Annulla Operaz."), the
//   weight notice Label8 and the weight check before a document (ControlloPeso), the fiscal
//   receipt key cmdScontrino, the table box (txtTavolo_Click) and the busy check on activation;
//   the bill list is loaded from the saved order (Caricamento, ValorizzaListView).
// "Unione Conti" (CmdUnioneConti, 800x600 only) gathers the order of another table of the room on
// the bill: its lines are listed and totalled with the bill's own, the bill's receipt, invoice or
// close settles them, and the gathered table is freed with the bill's own (billSession().ComandeConto
// holds the orders; the split is not offered while orders are gathered). A light station, whose
// requests carry the bill's own order alone, has no such key.
class BillForm : public Form, public CardBillWindow {
    Q_OBJECT
public:
    explicit BillForm(bool layout1024);
    ~BillForm() override;

    // Header.
    QLineEdit *txtsala, *txtTavolo, *txtComanda, *txtCoperti, *txtCartella, *txtTurno, *txtData, *txtOraInizio;
    QLabel *lblTavolo, *lblConto, *Label11;
    // Titles over the header fields and beside the totals.
    QLabel *Label17, *Label2, *Label1, *Label3, *Label6, *Label5, *Label4, *Label12, *Label9, *Label7, *Label10, *lblSconto, *Label18;
    QLabel *ImgHelp, *ImgKeyVirtual;
    // Totals and hidden state boxes.
    QLineEdit *TxtTicket, *txtExtra, *TxtTotale, *txtImportoSconto, *txtTotaleVideo, *apppeso, *txtTotDef, *txtScontoApp;
    QComboBox *TxtNumStanza, *CmbStanze;
    ListView *lstContoView, *LstGeneriView;
    // 800x600: the pre-bill options and the notice on dishes sold by weight (Label8, element 1).
    QWidget* frPreconto;
    QPushButton *cmdStampaPreconto, *CmdCloseWin;
    QLabel* Label8;
    // Commands in drawing order (1..13), and the one never drawn.
    QPushButton *cmdServizio, *cmdLeggiCard, *CmdEsciConto, *cmdAggregaPiatti, *CmdUnioneConti, *cmdScontrino, *cmdFattura,
        *cmdRicevuta, *CmdPreconto, *CmdCassetto2, *CmdRipartizione, *ChiudiComanda, *CmdRoom, *CmdFattNoteCredito;

    ListModel& lstConto() { return lstConto_; }
    ListModel& LstContoDettaglio() { return detail_; }
    ListModel& LstGeneri() { return generi_; }
    const ListModel& lstConto() const { return lstConto_; }
    const ListModel& LstContoDettaglio() const { return detail_; }

    QString ServizioAttivo = QStringLiteral("Falso");

    // Public operations.
    void CaricaListaConto(OrderWindowRole& window);
    void CaricaListe() override;
    // The order history of a receipt (StoricoComandaScontrino, billhistory.h) and the history
    // vector filled from lstConto (the two fills are one).
    void StoricoComandaScontrino();
    void VisualizzaVettoreXStoricoComanda();
    void ValorizzaVettoreXStoricoComanda();

    // CardBillWindow
    QString billWindowName() const override { return name(); }
    void setContoCaption(const QString& caption) override;
    QString contoTag() const override;
    void setContoTag(const QString& code) override;
    void setBillCaption(const QString& caption) override { setCaption(caption); }
    void cardKeysWritten() override { cardKeysWritten_ = true; }
    void TotaleConto();
    void cmdAggregaPiatti_Click();
    bool ControlloPrezzoZero();

    // Commands.
    void cmdServizio_Click();
    void cmdLeggiCard_Click() { leggiCardDalConto(*this); }
    void CmdEsciConto_Click();
    void CmdPreconto_Click();
    void cmdRicevuta_Click();
    void cmdFattura_Click();
    void ChiudiComanda_Click();
    void CmdCassetto2_Click();
    void CmdRipartizione_Click();
    void CmdRoom_Click();
    void CmdUnioneConti_Click();
    void cmdScontrino_Click();
    void cmdStampaPreconto_Click();
    void CmdCloseWin_Click();
    void txtTavolo_Click();
    void lstConto_DblClick();
    // The weight check before a document: "OK" (nothing to weigh), "AGG" (weights stored) or
    // "NOK" (a weight was not given: the document waits). The order window shows the weights of
    // the bill's own order only (ownOrder false: an order gathered from another table).
    QString ControlloPeso(const QString& order, bool ownOrder = true);
    bool ControlloTapas();
    // The object names of the controls only the layout has.
    static const QStringList& layoutOnlyControls(bool layout1024);
    void ImgHelp_Click();
    void ImgKeyVirtual_Click();
    // A typed period becomes a comma in the amount boxes.
    static int amountKey(int key) { return key == '.' ? ',' : key; }

    bool layout1024() const { return layout1024_; }
    // The bill's discount and extra (none: the box holds no amount), read once as they are typed
    // and handed on as money to the documents and the split; set, they draw their boxes.
    const std::optional<platform::Currency>& discount() const { return discount_; }
    const std::optional<platform::Currency>& extra() const { return extra_; }
    void setDiscount(std::optional<platform::Currency> amount);
    void setExtra(std::optional<platform::Currency> amount);
    // The amount to pay that txtTotaleVideo shows.
    platform::Currency amountToPay() const { return toPay_; }
    // Whether a command is on the window: the button itself, or its picture in the skinned look.
    bool buttonShown(QPushButton* b) const;

    // The window whose command shows the bill; that command is still running under the bill.
    void setOpener(Form* opener) { opener_ = opener; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::Currency toPay_;  // what txtTotaleVideo shows
    std::optional<platform::Currency> discount_, extra_;
    bool drawingFigures_ = false;  // a box being drawn from its figure, not typed into
    void drawFigure(QLineEdit* box, std::optional<platform::Currency>& kept, std::optional<platform::Currency> amount);
    QPointer<Form> opener_;
    // Places the controls for the layout's screen.
    void layOutControls();
    void layOutSmallTotals(int under, int listWidth);
    QPushButton* buttonAt(int drawingIndex) const;
    void paintButtons();
    void loadHeader();
    void loadRooms();
    void lineCountCheck();
    bool requestOnLightStation(const QString& operation, const QString& notice);
    bool request(const QString& operation, const QString& notice);
    bool requestAndClose(const QString& operation, const QString& notice);
    bool receiptByRequest();
    bool unservedDishesAccepted();
    void closeOrderWindows();
    void saveColumnWidths();
    void freeTable(const QString& procedure);
    // Closes the table on the order terminals, when the station uses them.
    void closeOnTerminals(const QString& procedure, const QString& table);
    // The gathered orders as the close writes them (order, table).
    std::vector<std::pair<qint64, QString>> gatheredForClose() const;
    // Before a document or a close: every gathered order is still open. One that another station
    // settled meanwhile is taken off the bill, which is read again and tells so (false).
    bool gatheredOrdersHeld();
    // The split, shown usable only while no orders are gathered.
    void paintSplitKey();
    void showBillCovers();
    std::vector<QString> lockedTables_;  // the table-open locks the gathering took
    bool weightsReady(bool reloadOnNew);
    void printPreBill();
    void busyCheck();
    // The user's commands run one at a time: a key touched while one runs does nothing.
    template <class F>
    void command(F f);
    bool commandRunning_ = false;
    void paintTableFreeAndClose(const QString& procedure);

    bool layout1024_;
    bool loadingTotals_ = false;
    bool cardKeysWritten_ = false;
    ListModel lstConto_, detail_, generi_;
};

class FrmNewConto : public BillForm {
    Q_OBJECT
public:
    FrmNewConto() : BillForm(true) {}
};

class frmNewConto800x600 : public BillForm {
    Q_OBJECT
public:
    frmNewConto800x600() : BillForm(false) {}
};

// The bill window of a layout, loaded.
BillForm& billFormOf(bool layout1024);
// The bill window of a layout when it is loaded; nullptr otherwise.
BillForm* loadedBillForm(bool layout1024);

// The order window's way into the bill: a fresh bill window of the layout with the discount and
// extra remembered for the order, filled from the order window and shown modally; on return
// orderTaking().ContoConcluso tells whether the bill finished the table.
void showTableBill(OrderWindowRole& window, std::optional<platform::Currency> discount, std::optional<platform::Currency> extra,
                   bool layout1024);
