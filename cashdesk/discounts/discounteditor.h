#pragma once
// The discount editor FrmSconti ("Offerte Sconti"): discount offers with their product and
// department rows, card types, customers' information records, and offers handed out to
// customers. It writes the discount tables of DbPuntoCassa at once, command by command; nothing
// is pending when it closes.
//
// TxtCodCliente holds the customer the editor works for: 0 the offer's own rows ("Generico"),
// 99999 every customer ("Valido per Tutti"), any other value a customer's code.
#include "cashdesk/discounts/fidelitypanel.h"
#include "core/forms/form.h"
#include "platform/currency.h"

#include <QPointer>
#include <QString>
#include <array>
#include <map>
#include <vector>

class ListView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

class FrmSconti : public Form, public CustomerCardPanel {
    Q_OBJECT
public:
    FrmSconti();
    ~FrmSconti() override;

    QTabWidget* SSTabClienti;
    QGroupBox *FrOfferte, *FrOfferta, *FrTipoOfferta, *FrClienti, *FrRepProd, *FrCliente, *FrClienteCard;
    QGroupBox *FrListaRepProd, *FrProdottiOfferta, *FrTipoCarta, *FrDettagliCarta, *FrCarteAssegnate;
    QGroupBox *FrOfferteAssegnate, *FrNoteCliente, *CaricamentoInCorso;
    ListView *LstOfferte, *LstProdotti, *LstReparti, *LstGeneri, *LstClienti;
    ListView *LstScontoRep, *LstScontiProdotto, *LstScontiCarta, *ListCarteAssegnate, *LstOfferteAssegnate, *ListTipoCli;
    QLineEdit *TxtCodCliente, *TxtIdOfferta, *TxtIdCarta, *TxtCodiceCliente;
    QLineEdit *TxtDescrizione, *TxtNumAcquisti, *TxtNumGratis, *TxtSconto;
    QLineEdit *TxtDescrizioneCarta, *TxtImportoScontoCarta, *TxtPunti, *TxtImportoSpeso;
    QLineEdit* TxtDescrizioneTipo;
    std::array<QLineEdit*, 5> TxtTipo{};  // TxtTipo1 .. TxtTipo5
    std::array<QRadioButton*, 2> OptTipoOfferta{};
    std::array<QRadioButton*, 3> OptOfferta{};
    std::array<QRadioButton*, 2> OptClienti{};
    std::array<QLabel*, 3> LblOfferta{};
    QLabel* Label1_3;  // Label1(3), "<----->" between the two counts
    std::array<QLabel*, 8> LblFrameCliente{};
    QLabel *LblNome, *LblCognome, *lblRagioneSociale;
    QCheckBox *CkScontoPerc, *CkScadenza, *CkScontoCarta;
    QDateEdit* MaskDataScadenza;
    QComboBox* CmbClienti;
    QPushButton *CmdNew, *cmdAnnulla, *cmdDelete, *cmdSalvaCliente, *CmdClose, *CmdAssegnaTutti, *CmdAssegna;
    QPushButton *CmdSelDesel, *CmdNuovaCarta, *CmdConfermaCarta, *CmdAnnullaCarta, *CmdNewNoteCli, *CmdConfermaTipo;
    QProgressBar* ProgressBar1;

    // Lists the window's other Parts refill.
    void CaricaScontiReparto(qint32 codiceCliente, qint32 codiceOfferta);
    void CaricaScontiCarte();
    void CaricaScontiProdotti(qint32 codiceCliente, qint32 codiceOfferta);
    void CaricaListaOfferte();
    void CaricaOfferteAssegnate();
    void CaricaClienti();
    void CaricaProdotti();
    void CaricaCboReparto();
    void CaricaCboGeneri();
    void CaricaTipo(qint32 codiceCliente);

    // Handlers.
    void CmbClienti_Click();
    void CmdClose_Click();
    void CmdNew_Click();
    void cmdAnnulla_Click();
    void cmdSalvaCliente_Click();
    void cmdDelete_Click();
    void CmdSelDesel_Click();
    void CmdAssegna_Click();
    void CmdAssegnaTutti_Click();
    void CmdNuovaCarta_Click();
    void CmdConfermaCarta_Click();
    void CmdAnnullaCarta_Click();
    void CmdNewNoteCli_Click();
    void CmdConfermaTipo_Click();
    void LstOfferte_Click();
    void LstOfferteAssegnate_DblClick();
    void LstScontiCarta_DblClick();
    void LstScontiProdotto_DblClick();
    void LstScontoRep_DblClick();
    void OptTipoOfferta_Click(int index);
    void OptOfferta_Click(int index);
    void OptClienti_Click(int index);
    void EseguiPulsante(int index);

    // Selects option i of an option array (the others unselected) and runs its click handler.
    void selectOption(std::array<QRadioButton*, 2>& group, int i);
    void selectOption(std::array<QRadioButton*, 3>& group, int i);

    // The fidelity panel FrClienteCard.
    void showCardPanel() override;
    void setCardLine(int index, const QString& caption) override;

    // The command buttons in one of the editor's states (idle, new offer, offer shown).
    enum class EditorState { Idle, NewOffer, OfferShown };
    void drawButtons(EditorState state);

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;

private:
    void build();
    // The 800x600 screen's arrangement of the same controls at their touch sizes (the window is
    // not the larger one shrunk): the offers, the offer and the customer on top, what the offer
    // covers under them, the tabs at the bottom with the command keys beside them.
    void layOut800x600();
    // The pickers' and the customer list's place in the frame of what the offer covers.
    void placePickers800x600();
    bool layout800_ = false;  // built for the 800x600 screen
    // The captions beside the boxes, placed with them.
    struct Captions {
        QLabel *descrizione, *numeroOfferta, *descrizioneCarta, *scontoCarta, *punti, *importoSpeso, *codiceCliente,
            *descrizioneTipo, *attendere;
    } captions_{};
    void PulisciCampi();
    void ModificaOfferta(const QString& offerta);
    // Shows the busy panel with the rest of the window taking no input, or hides it.
    void busy(bool on);
    qint32 customerCode() const;
    void fillCustomerChoice();

    // Amounts of the card type shown by a double click, so that "Conferma" writes the values read
    // unless the user typed another text over them.
    struct ShownAmount {
        QString text;
        platform::Currency value;
    };
    std::map<const QLineEdit*, ShownAmount> shownAmounts_;
    platform::Currency amountOf(const QLineEdit* box) const;
    std::vector<QPointer<QWidget>> blocked_;  // taken off input while the busy panel shows

protected:
    void Form_QueryUnload(int& cancel, int unloadMode) override;
};

// Opens the discount editor modally for the customer the register shows (names, code), as its
// button "Gestione Offerta sconti" does; the register reloads its own list of offers afterwards.
void apriGestioneSconti(const QString& nome, const QString& cognome, const QString& ragioneSociale,
                        const QString& codiceCliente);
