#pragma once
// The order window (comanda) of one table or take-away customer: header fields, the order rows,
// the category and dish pages, adding dishes, the automatic dish, the totals and the ways out
// (confirm, cancel, bill, cancel the table's orders). OrderForm is both layouts; the two windows
// are registered under their names and installed as orderNeighbours().orderWindow.
#include "core/base/listmodel.h"
#include "core/forms/form.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/orders/orderwindowservices.h"

#include <vector>

class QCheckBox;
class QFrame;
class SkinImage;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ListView;

constexpr int kMessageKeys = 28;  // message keys of the small screen's message frame

class OrderForm : public Form, public OrderWindowRole {
    Q_OBJECT
public:
    explicit OrderForm(bool layout1024);
    ~OrderForm() override;  // the list view goes before the rows it shows

    // OrderWindowRole: texts of the header controls by name, the two lists.
    QString text(const QString& control) const override;
    void setText(const QString& control, const QString& value) override;
    ListModel& LstPortate() override { return rows_; }
    ListModel& LstPortateEliminate() override { return deleted_; }
    void resetCurrentRow() override { RigaCorrente = 0; }

    // Header.
    QLineEdit *txtComanda, *txtTavolo, *txtsala, *txtCoperti, *txtOraInizio, *txtData, *txtTurno, *TxtCodCliente,
        *TxtNomeAsporto, *TxtComandaAsporto, *EsitoStampa, *TxtIdMagazzino;
    QLabel *label, *lblTavolo, *lblsala, *LblTotPortate, *LblTotConto, *LblTotPortata;
    ControlArray<QLabel> LblTitolo;
    ControlArray<QLabel> Label2;  // element 7: the title over the order number
    QLabel *Label3, *Label5, *Label6, *Label8, *Label11;
    QComboBox *cbCamerieri, *CbMagazzino;
    ListView* LstPortateView;
    QGroupBox *Frame1, *frPortate, *CaricamentoInCorso, *FrMessaggi, *FrameCercaProdotti, *frVariaPrezzo;
    ControlArray<QPushButton> cmdGenere, txtPiattoNew, ssNumeri;
    // The category of a key of cmdGenere: its property kCategoryProperty (the caption may be
    // translated); empty on a blank key.
    static constexpr const char* kCategoryProperty = "Genere";
    QString categoryOfKey(int index) const;
    ControlArray<QLabel> ImgProdotto;
    QPushButton *CmdIndietro, *CmdAvanti, *cmdPortateAvanti, *cmdPortateIndietro, *CmdAggiungi, *CmdMezzaPorzione,
        *cmdCambiaPrezzo, *CmdManuale, *cmdCassetto, *CmdVarianti, *cmdEliminaPortata, *cmdAnnullaOrdiniTavolo, *cmdSegue,
        *CmdSegueAntipasti, *CmdSeguePrimi, *CmdCerca, *CmdFrameMsg, *cmdSimulaPalmari, *SSConfermaMod, *ssConto, *SSAnnulla,
        *CmdIngrandisciLista, *CmdEsci;
    QCheckBox *ckSegueAntipasti, *ckSeguePrimi, *ckPriorita, *cmdAbilitaDisabilitaST;
    QLabel* ImgKeyVirtual;  // the on-screen keyboard switch
    QLabel* ImgHelp;        // opens the window's manual
    // Price panel (frVariaPrezzo).
    QLabel *lblNomePiatto, *Label7;
    QLineEdit *txtDato, *TxtQtaVariaPrezzo;
    QPushButton *cmdAcquisisci, *cmdNoVariaPrezzo;
    // Course-call messages (FrMessaggi): the list and the hidden carrier key of the text to append.
    ListView* ListMessaggiView;
    ControlArray<QPushButton> CmdMessaggio;
    // Product search panel (FrameCercaProdotti).
    QLabel* LblRicercaProdotti;
    QGroupBox* FrRicercaVeloce;
    ControlArray<QComboBox> CmbCampiRicerca;
    QLineEdit* TxtRicerca;
    ControlArray<QPushButton> CmdCercaLista, CmdSelTutti, CmdStampaLista;
    ListView* LstCercaProdView;
    QPushButton* CmdFrmCercaProd;
    SkinImage* ImgSfondoFrRicerca;  // the panel's background picture
    QFrame* ShapeRiquadro;          // its outline

    // Window state.
    qint16 NumTastiPortate = 36;
    qint16 PaginaPortate = 0;
    qint16 PaginaGeneri = 1;
    QString GenereCorrente;
    std::vector<DishEntry> VetPortate;
    bool CopertiInCaricamento = false, CopertiModificati = false, VariaPrezzoQta = false;
    // "Cambia Prezzo/Qta" chosen: every dish added opens the price panel on its row.
    bool ChiediPrezzoQta = false;
    QString ColoreTastiBloccabili = QStringLiteral("Grigio");
    bool ListaIngrandita = false;
    bool StampaAttiva = true;
    qint16 RigaCorrente = 0;
    QString RigaSelezionata;
    bool PannelloPrezzoAperto = false;
    double QtaApertura = 0;
    bool SegueInCorso = false;

    // Pages (categories and dishes).
    void CaricaGeneri(qint16 page);
    void cmdGenere_Click(int index);
    void CaricaPortate(const QString& category, int first);
    void CmdIndietro_Click();
    void CmdAvanti_Click();
    void cmdPortateIndietro_Click();
    void cmdPortateAvanti_Click();
    // Adding dishes.
    void txtPiattoNew_Click(int index);
    void ImgProdotto_Click(int index) { txtPiattoNew_Click(index); }
    void VerificaPortataAutomatica(int iCosa);
    void ControlloSecondaPortata();
    // Row editing: selection, keypad, price panel, half portion, switches, drawer, covers, variants.
    void LstPortate_Click(int index);
    void ssNumeri_Click(int k);
    void cmdCambiaPrezzo_Click();
    void txtDato_GotFocus();
    void TxtQtaVariaPrezzo_GotFocus();
    void cmdAcquisisci_Click();
    void cmdNoVariaPrezzo_Click();
    void CmdMezzaPorzione_Click();
    void ApplicaMezzaPorzione();
    void CmdAggiungi_Click();
    void CmdManuale_Click();
    void cmdCassetto_Click();
    void txtCoperti_Change();
    void txtCoperti_Click();
    void CmdVarianti_Click();
    void InserisciVarianti();
    // Kitchen markers and course-call messages.
    void cmdSegue_Click();
    void CmdSegueAntipasti_Click();
    void CmdSeguePrimi_Click();
    void ckSegueAntipasti_Click();
    void ckSeguePrimi_Click();
    void cmdAbilitaDisabilitaST_Click();
    void LstPortate_DblClick();
    void CmdFrameMsg_Click();
    void ListMessaggi_Click(int index);
    void CmdMessaggio_Click(int index);
    // Deleting the selected row (a stored one with a reason, frmMotivoEli).
    void cmdEliminaPortata_Click();
    // Product search and the warehouse of the dish pages.
    void CmdCerca_Click();
    void TxtRicerca_MouseDown();
    // The small screen's take-away text, typed on the on-screen keyboard whatever the station uses.
    void TxtComandaAsporto_MouseDown();
    void TxtRicerca_Change();
    void LstCercaProd_Click();
    void CmdFrmCercaProd_Click();
    // The category page and the dish page that hold dish `name` of `category`, both keys red.
    void VisPagPortata(const QString& name, const QString& category);
    qint16 pageWarehouse() const;
    void CbMagazzino_Click();
    void ImgKeyVirtual_Click();
    // Routines no key starts: a new dish, a fixed menu, the order as an order terminal sends it,
    // the bill confirmed to the terminals that took the table's orders, a dish's recipe out of the
    // pantry.
    void AggiungiPortataNuova();
    bool InsMenuFisso(int index);
    void SimulaComandaPalmare();
    void EliminaTavoloConTarvo();
    void ScalaDaRicetta(const QString& CodicePortata, const QString& CopertiPortata);
    // Totals.
    void CalcolaTotali();
    void CalcolaTotaliOrdineZorid() { CalcolaTotali(); }
    // The skinned buttons: element `index` of the skin arrays acts on command index + 1.
    void EseguiTastoGrafico(int index);
    void ClickPulsante(int index) override { EseguiTastoGrafico(index); }
    // Locks.
    void bloccasbloccaelementiform(int mode);
    void BloccaVariazioniComanda();
    // The room station's pre-bill lock for the table the window shows: run by the load, and again
    // once the plan has put the table and room into the window (the load runs before it does).
    void lockDishesAfterPreBill();
    // Ways out.
    void SSConfermamod_Click();
    void SSAnnulla_Click();
    void AnnullaOperazione() {}
    void ssConto_Click();
    void cmdAnnullaOrdiniTavolo_Click();
    void AggiornaTavoloInUscita();
    void TornaAllaSala();
    void CmdIngrandisciLista_Click();
    void CmdEsci_Click();

    bool layout1024() const { return layout1024_; }

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void CaricaCamerieri();
    void paint(QPushButton* b, int id, const QString& colour, int mode, int size);
    void paintLockable(int mode, bool keepBarred);
    void placeDishButton(int k, int& top, int& left);
    // Places the controls the window's code does not place, for the layout's screen.
    void layOutControls();
    void placePanels();
    void placeSearchPanel();  // the search panel where its layout puts it
    QWidget* header(const QString& name) const;
    bool hasOpenTableRoom() const;
    QLineEdit* panelField() const;  // the price-panel field the keypad types into, nullptr none
    void showSumMode();
    // The dish area of a room station by [PresaComanda] ModDopoPreconto of the StFisc.ini at `path`.
    void changesAfterPreBill(const QString& path);
    // Waiter codes in use and a waiter other than the administrator: no price changes.
    bool waiterBarredFromPrices() const;
    void followOnSwitch(QCheckBox* self, QCheckBox* other, const QString& procedure);
    void appendMessage(const QString& text, const QString& procedure);
    void reselectCategory(const QString& category, const QString& caption);
    void addFoundDish(const QString& code);
    void showRow(int row);
    void makeCurrentRow(int row);  // the row the keypad works on, selected and in view

    bool layout1024_;
    TwipsRect smallList_;  // the small screen's list as it stands when enlarged
    ListModel rows_, deleted_, messages_, found_;
    bool typingSearch_ = false;  // a key of the search box is being handled
    QObject* touchedPanelField_ = nullptr;  // the price-panel field a touch is giving the focus to
};

// A light station keeps no databases open between operations: they are opened around one and
// closed on every path. Elsewhere nothing happens.
struct LightDatabases {
    bool opened = false;
    bool ok = true;
    LightDatabases();
    ~LightDatabases();
    LightDatabases(const LightDatabases&) = delete;
    LightDatabases& operator=(const LightDatabases&) = delete;
};

class frmPortateComanda : public OrderForm {
    Q_OBJECT
public:
    frmPortateComanda() : OrderForm(true) {}
};

class FrmPortateComanda800x600 : public OrderForm {
    Q_OBJECT
public:
    FrmPortateComanda800x600() : OrderForm(false) {}
};

// The order window of the station's layout, loaded.
OrderForm& orderFormOfStation();

// Opens the order window on take-away order `number` (1 to 31767) and returns when it is closed.
void AttivaComandaDaAsporto(qint32 number);
