#pragma once
// The customer register window frmClienti ("Gestione Clienti"): the customer list (booked guests,
// or every customer with "Vedi Tutti"), its quick search, and a card of six tabs for the customer
// on screen; save, delete, new, offers and the fidelity card. Laid out for 1024x768.
#include "core/forms/form.h"

#include <QSqlQuery>
#include <QVariantMap>
#include <memory>
#include "masterdata/customers/customerdata.h"

class ListView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmClienti : public Form {
    Q_OBJECT
public:
    frmClienti();

    // The list side.
    QGroupBox *FrRicercaVeloce, *FrVediTutti, *CaricamentoInCorso;
    QComboBox* CmbCampiRicerca;
    QLineEdit* TextCerca;
    QPushButton *CmdCercaLista, *CmdSelTutti, *CmdStampaLista;
    QCheckBox* CkVediTutti;
    QLabel *LblRicerca, *Label3;
    QLineEdit* TxtCercaCodCli;
    QPushButton* ImgRicerca;
    ListView* LstClienti;

    // The card.
    QTabWidget* SSTabClienti;
    // The tabs' frames; all but the fidelity card's are captioned with the customer's name.
    QGroupBox *FrDatiCliente, *FrClienteDettaglio, *FrClienteFiscale, *FrMovimentiCliente, *FrFidelityCard;
    QGroupBox* FrDatiDoc;  // the guest registration, inside the detail tab
    QLineEdit *TxtCodiceCliente, *TxtNome, *txtIndirizzo, *txtCitta, *txtCap, *txtTelefono, *txtCellulare, *txtFax,
        *TxtIndirizzoMail, *TxtNoteCliente;
    QComboBox *txtRagioneSociale, *txtCognome, *CmbTipoPagamento, *CmbAgente, *CmbPromoter;
    QComboBox *txtCognomeRegForm, *TxtSesso, *cbDocumenti;
    QLineEdit *TxtNomeRegForm, *txtDataNascita, *txtCittaNatale, *TxtStatoCivile, *txtCategoria, *ProgIdCliente, *TxtNumDoc, *txtRilascio,
        *TxtDataRilascio, *TxtAgenzia, *TxtDataArrivo, *TxtOraArrivo, *TxtDataPartenza, *TxtOraPartenza, *TxtArrivatoDa,
        *TxtInPartenzaPer, *TxtNotePagamento, *txtProvincia, *TxtSecondoCellulare;
    QCheckBox *CkPrenotazioneInCorso, *CkPrivacy, *CkEmissioneFattura;
    QPushButton* CmdStampaRegistration;
    QLineEdit *txtPIVA, *txtCodFisc, *txtDesc2, *txtInd2, *txtCap2, *txtCitta2, *TxtTitolo, *TxtStato, *TxtSitoWeb,
        *TxtCartaFedelta, *TxtFatturaASL, *TxtDataFattura, *TxtSospeso, *TxtScontoPercentuale;
    QComboBox* CmbTipoConsegna;
    // The record's date and contact data, shown as the record holds them; the save does not write them.
    QLineEdit *txtData, *TxtTipoContatto, *TxtEsitoVisita, *TxtFiliale, *TxtCampagna, *TxtAnnuncio;
    QComboBox* CmbTipoLocazione;
    ListView *ListaScarico, *LstSospeso;
    // The quick-search panels 1 (ListaScarico) and 3 (LstSospeso); panel 0 is the one above.
    struct SearchPanel {
        QGroupBox* frame;
        QComboBox* combo;
        QLineEdit* box;
        QPushButton *search, *print;
    };
    SearchPanel movementSearch[2];
    QLabel *LblMovSaldati, *LblMovSospesi;
    // The detail tab's health-service invoice (FrCliente 8) and financing (FrCliente 9).
    QGroupBox* FrCliente[10] = {};
    QCheckBox *CkVistoASL, *CkFatturaAslFatta, *CkPreventivoASL, *CkSkTecnicaASL, *CkCommissione;
    QLineEdit *TxtCodiceSanitario, *TxtASLData, *TxtASLRiferimento, *TxtASLNote;
    QLabel* LblDestinazione;  // "DESTINAZIONE MERCE" over the delivery address
    QTabWidget* SSTab1;
    ListView *LstOfferte, *ListOfferteAttive;
    QPushButton *CmdAssegna, *CmdSconti, *CmdAssegnaCarta, *CmdStampaTessere;
    QGroupBox *FrClienteCard, *FrAssegnaCarta;
    QLabel* LblFrameCliente[8];
    QComboBox* CmbCarta;
    QLineEdit* TxtDataAutorizzazione;
    QPushButton *CmdOkAssegna, *CmdChiudi;

    QPushButton* ImgHelp;  // the manual, for every tab of the card

    // "Richiami": the registers called from here, and the rebuild of company names.
    QGroupBox* FrTabelle;
    ListView* ListaTabelle;
    QPushButton *CmdChiudiTabelle, *Command3;
    std::shared_ptr<class RegisterFrame> tables_;

    // The command row.
    QPushButton *CmdStampa, *cmdDelete, *cmdSalvaCliente, *cmdReset, *CmdTabelle, *CmdClose;

    bool ClienteCaricato = false;

    void VisualizzaLista(int position);
    void VisualizzaSoloClienti();
    // Reached by name from the windows that open the register on a customer (the booking entry).
    Q_INVOKABLE void lstClienti_Click();
    void txtRagioneSociale_Click();
    void ValorizzaFrameClienti();
    void AzzeraSchedaCliente();
    void cmdReset_Click();
    void CaricaMovimentiCliente(qint32 code);
    void CaricaOfferteAttive(qint32 code);
    void CercaMatricolaCliente(const QString& serial);
    void cmdSalvaCliente_Click();
    void cmdDelete_Click();
    void CmdClose_Click();
    void CmdAssegna_Click();
    void ListOfferteAttive_DblClick();
    void CmdSconti_Click();
    void CmdOkAssegna_Click();
    void CmdStampaTessere_Click();
    void CmdStampaRegistration_Click();
    void CmdStampa_Click();
    void CmdTabelle_Click();
    void ListaTabelle_Click();
    void ListaScarico_Click();
    void Command3_Click();
    void CmdStampaLista_Click(int index);
    void CkVistoASL_Click();

    CustomerCard card() const;

    // Record fillers for a routine that edits a Clienti row (column name to value).
    bool EsitoVerifica = false;
    void ControllaDati();
    void ModificaDatiRecord(const QVariantMap& row);
    void InserisciDatiRecord(QVariantMap& row) const;
    void InserisciRigaSelezionata();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    void Form_Unload(int& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showGuestContact(QSqlQuery row);
    void searchColumnChosen(ListView* list, QLineEdit* box, int entry);
    void build();
    // The hand-back check of a click: true when the customer went back to a waiting caller.
    bool handBack(const QString& name);
    void fillCombos(const CustomerListFill& fill);
    void refreshCardPanel(qint32 code);
    // The selected row of the customer list and its code; 0 when none or the code is no number.
    int selectedCustomerRow(qint32& code) const;
};
