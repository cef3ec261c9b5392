#pragma once
// CassaCliente, "Scheda Cliente": the customer account till. Products and services are charged
// to a customer's card by barcode or from the product picker, a room's or a guest's hotel
// consumption is shown, carried into the account or removed, and the totals, the VAT breakdown
// and the balance after the deposits follow every change. One instance for the whole program;
// it is the hotel's CustomerTillWindow. The line logic is in accountlines.h.
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "hotel/hotelroles.h"
#include "platform/currency.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class SkinImage;
class CassaCliente;

// The routines of the account that come with the cards and the account's bookkeeping (a later
// feature: placeholders until then; tests install doubles).
struct CustomerAccountServices {
    // Refills LstConsumiDaPagare and LstConsumiPagati for the booking or the customer, then the totals.
    std::function<void(CassaCliente&)> CaricaConsumi;
    // Lays out genre keys cmdGenere(0..5) for the page and sets NumeroGeneri.
    std::function<void(CassaCliente&, qint16 page)> CaricaGeneri;
    // The cards of a customer (empty: every customer's) in SchedeCliente; a card recalled.
    std::function<void(CassaCliente&, const QString& customer)> CaricaSchede;
    std::function<void(CassaCliente&)> SchedeCliente_Click;
    // "Salva", "CASSA" and the card search.
    std::function<void(CassaCliente&)> CmdRegistraScheda_Click, CmdScontrinoCassa_Click, CmdCerca_Click;
    // The main window's end of the program off the master: asked ("Esci") or at once (close box).
    std::function<void(bool ask)> quitProgram;
};
CustomerAccountServices& customerAccountServices();
// Installers of the slots filled by areas above the till (applied again after every reset).
bool setDefaultCustomerAccountServices(std::function<void(CustomerAccountServices&)> install);

// The departments' pages of the genre keys, shared by the windows that page six of them.
qint16& PaginaGeneri();
qint16& NumeroGeneri();

class CassaCliente : public Form, public CustomerTillWindow {
    Q_OBJECT
public:
    CassaCliente();
    ~CassaCliente() override;

    // Codes kept by the window ("0" for none); TxtCodPrenotazione is the role's.
    QString TxtCodCliente = QStringLiteral("0"), TxtNumStanza = QStringLiteral("0"), TxtCodiceScheda = QStringLiteral("0"),
            TxtIdMagazzino = QStringLiteral("0"), TxtEmissioneFattura = QStringLiteral("0");
    QString TxtIndiceLista, TxtIdMovimento, TxtCodBar;
    platform::Currency TotaleScheda;
    // What lblTotalePagare shows: the account's total less its discount; none while it shows none.
    std::optional<platform::Currency> totalToPay;

    QTabWidget *SSTab1, *SSTab3;
    ControlArray<QGroupBox> FrCliente;
    ControlArray<QLabel> LblDatiCliente, lblIndicazioni, LblTotali;
    // The card search's captions: (1) "Dal", (2) "Al", (3) "Prodotto", (4) "Matricola", in the
    // frame of the search fields FrameRicerca, inside the search frame FrCliente(4).
    ControlArray<QLabel> Label1;
    QGroupBox* FrameRicerca;
    QComboBox *CmbClienti, *CmbCF, *CmbCognome, *CmbNome, *CbRoomLabel, *CbMagazzino;
    QCheckBox *CkConsumiCamera, *CkDecurtazione, *CkPrivacy;
    QLineEdit *TxtNoteScheda, *txtTelefono, *TxtCodiceBarre, *TxtSconto, *txtAcconto, *TxtAcconto2, *TxtSaldo;
    QLabel *lblTotaleConto, *lblTotalePagare, *LblPrezzoPieno;
    QGroupBox *FrProdVend, *FrTotaliConsumi, *CaricamentoInCorso;
    ListView *Lines;  // the line list "CassaCliente"
    // The room bill matches its "Ext" charges against these lines.
    const ListModel& saleLines() const override;
    ListView *ListProdotti, *SchedeCliente, *ListaSkRicerca, *ListaIva, *LstConsumiDaPagare, *LstConsumiPagati, *ViewOccupanti;
    ListModel ListEliminati;
    ListModel lstConto;  // the charges of the last save (booking part): description, quantity, unit, total, "0"
    ControlArray<QPushButton> cmdGenere;
    QPushButton *CmdAvanti, *CmdIndietro, *CmdClearLstVendita, *CmdClienteEsterno, *CmdCli, *CmdPagamento, *CmdConto,
        *CmdRegistraScheda, *CmdScontrinoCassa, *CmdPulisci, *CmdEsci, *CmdPuntoCassa, *CmdTavoliZorid, *ImgHelp,
        *CmdCerca;
    QLabel* ImgKeyVirtual;  // the on-screen keyboard's picture, on or off
    // The line change panel FrCliente(0), drawn on its framed background ImgFrame(1).
    SkinImage* ImgFrame = nullptr;
    QLineEdit *TxtImporto, *TxtQuantita, *TxtScontoProdotto, *TxtMatricola;
    QPushButton *CmdConfermaCambio, *CmdEsciCambio, *CmdMatricola, *CmdEliminaVoce;
    // The card search ("Ricerca") and the card list's keys.
    QDateEdit *MaskDal, *MaskAl;
    QComboBox* Descrizione;
    QLineEdit* TxtMatricolaRicerca;
    QProgressBar* ProgressBar1;  // the cards the search has read
    // The dossier states of the search, frame FrCliente(11): each pair holds its "open" and its
    // "closed" option (direct 3/2, finance 2/3, health service 3/2); none is chosen on opening.
    ControlArray<QRadioButton> OpRsDir, OpRsFin, OpRsAsl;
    QPushButton *CmdClearRicerca, *CmdEliminaScheda, *CmdStampaScheda, *CmdCopiaCommissione;
    // The quick-search panels: 0 SchedeCliente, 1 ListProdotti, 2 LstConsumiDaPagare, 3 LstConsumiPagati.
    ControlArray<QGroupBox> FrRicercaVeloce;
    ControlArray<QComboBox> CmbCampiRicerca;
    ControlArray<QLineEdit> TextCerca;
    ControlArray<QPushButton> CmdCercaLista, CmdStampaLista;

    // CustomerTillWindow
    void load() override { Load(); }
    void prepareForBookingShell() override;

    // Public members, in the order other windows call them.
    void CmbClienti_Click();
    void CaricaSchede(const QString& customer);
    void PulisciCampi(qint16 mode);
    void SchedeCliente_Click();
    void GestioneLetturaCodBarre();
    void CalcolaTotale();
    void CalcolaImportiDovuti();
    // The product list's column widths, kept where the window reads them.
    void storeProductListWidths();
    // Shows the amount to pay (none: an empty box) and keeps it as totalToPay.
    void showTotalToPay(std::optional<platform::Currency> amount);
    void ElencaClienti();

    // Handlers.
    void CaricaConsumi();
    void CaricaGeneri(qint16 page);
    void TxtCodiceBarre_KeyPress(int keyAscii);
    void CmdEliminaVoce_Click();
    void CmdClearLstVendita_Click();
    void CassaCliente_DblClick();
    void CmdPulisci_Click();
    void CmdEsci_Click();
    void CmdPuntoCassa_Click();
    void CmdTavoliZorid_Click();
    void CmbCF_Click();
    void CmbCognome_Click();
    void CmbClienti_KeyPress(int keyAscii);
    void CmdClienteEsterno_Click();
    void CmdCli_Click();
    void CbMagazzino_Click();
    void cmdGenere_Click(int index);
    // Lists the department's products with their stock as the station holds it now; the list is
    // read again with the consumption, after every sale and save.
    void CaricaMagazzino(const QString& genere);
    void ListProdotti_Click();
    void CmdConfermaCambio_Click();
    void CmdEsciCambio_Click();
    void CmdMatricola_Click();
    void CmdAvanti_Click();
    void CmdIndietro_Click();
    void CmdPagamento_Click();
    void CmdConto_Click();
    void TxtAcconto2_MouseDown();
    void CbRoomLabel_Click();
    void CkConsumiCamera_Click();
    void LstOccupanti_Click();
    void LstConsumiDaPagare_DblClick();
    void CmdCopiaCommissione_Click();
    void TextCerca_KeyPress(int index, int keyAscii);
    void TextCerca_Change(int index);
    // The on-screen keyboard for a field, when it is switched on.
    void keyboardFor(QLineEdit* field);
    // Sets "Consumi camera" as code does: its click runs when the value changes.
    void setConsumiCamera(bool ticked);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void ClickPulsante(int index) override;

private:
    void buildControls();
    void wire();
    void afterLinesChanged();
    void focusBarcode();
    void refreshLists();
    bool quitting_ = false;
    QString genreShown_;  // the department whose products the picker lists
};
