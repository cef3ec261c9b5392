#pragma once
// frmGestioneDati, "Gestione Prenotazione": the booking entry. One instance, loaded on first use
// and kept loaded while hidden; the openers set its fields (the BookingEntryWindow members) and
// show it, modal for a new booking, modeless for a stored one. The members are what the window
// holds: each showing puts them on the controls, each edit takes them back.
#include "core/forms/form.h"
#include "hotel/hotelroles.h"

#include <QPoint>
#include <QPointer>
#include <array>
#include <vector>

class ListView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmGestioneDati : public Form, public BookingEntryWindow {
    Q_OBJECT
public:
    frmGestioneDati();
    ~frmGestioneDati() override;

    QGroupBox *Frame1, *Frame2;
    QComboBox *CmbAgenzia_, *cbCognome_, *cbNome_, *cbServizio_, *CbTrattamento_, *CbRoomLabel_, *CmbModPagamento_,
        *CbValutaImporto_, *CbValutaAcconto_;
    QLineEdit *TextTelefono_, *TxtCodPrenotazioneAgenzia_, *TextDescrizione_, *TxtQtaCamere_, *txtNumPers_, *TxtNumBambini_,
        *TxtNumInfanti_, *TextImporto_, *TextAcconto_, *dtDataOpzione_;
    QDateEdit *dtPeriodoDa_, *dtPeriodoA_, *DTPDataOpzione_;
    QPushButton *CmdCliente, *CmdTabTipologia, *CmdTabTrattamento, *CmdTabModPag, *CmdValuta, *CmdDelDataOpz, *CmdOccupanti;
    QLabel *LblPrezzoNotte, *LblDataOpzione;
    ListView* LstOccupanti_;
    QPushButton* CmdCheckIn;
    QLabel *LblFlagInCasa, *ImgArrivo, *ImgCheckIn, *ImgCasa, *LblNumNotti, *LblGroup, *LblTotale, *LblTotale1, *LblTotale2;
    QCheckBox* CheckConfermaPren_;
    QPushButton *cmdConferma, *cmdAnnulla, *CmdScheda, *CmdConto, *CmdElimina, *ImgHelp;

    // The occupant editor FrOccupanti, a frame floating over the form: its fields and working fields.
    ComboField CbCognomeOccupante, CbNomeOccupante, CbTrattamentoPersonale, CbModPagamentoPersonale, CbPrezzoSingolo;
    QString TxtPrezzoOccupante, TxtAccontoOccupante;
    QDate dtPeriodoDaSing, dtPeriodoASing;
    QString TxtIdOccupante = QStringLiteral("0"), TxtIndexLst = QStringLiteral("0"), TxtIdCliente = QStringLiteral("0");
    QGroupBox* FrOccupanti;
    QComboBox *CbCognomeOccupante_, *CbNomeOccupante_, *CbTrattamentoPersonale_, *CbModPagamentoPersonale_, *CbPrezzoSingolo_;
    QLineEdit *TxtPrezzoOccupante_, *TxtAccontoOccupante_;
    QDateEdit *dtPeriodoDaSing_, *dtPeriodoASing_;
    QPushButton *CmdInsOccupante, *CmdModiOccupante, *CmdEliOccupante, *CmdCloseOccupanti;

    // The check-in frame FrCheckIn, floating over the form, and the in-house box.
    QGroupBox* FrCheckIn;
    std::array<QRadioButton*, 3> OptAddebito{};
    QGroupBox* FrOrario;
    QCheckBox* CkAddebitoAutomatico;
    QLineEdit* TxtOrarioAddebito;
    QPushButton *CmdCloseCheckIn, *CmdConfermaCheckIn;
    QCheckBox* CkInCasa;

    // BookingEntryWindow
    bool loaded() const override { return isLoaded(); }
    void load() override { Load(); }
    void show() override;
    void showModal() override;
    Q_INVOKABLE void PulisciCampiPrenotazione() override;

    void cmdConferma_Click();
    void cmdAnnulla_Click();
    void CalcolaInformazioni();
    void LblGroup_DblClick();
    void cbCognome_Click();
    void cbCognome_LostFocus();
    void CmdCliente_Click();
    void CbRoomLabel_GotFocus();
    void CbRoomLabel_Click();
    void dtPeriodoDa_Change();
    void dtPeriodoA_Change();
    void dtDataOpzione_Click();
    bool dtDataOpzione_LostFocus();  // false when the text is refused
    void DTPDataOpzione_Change();
    void CmdDelDataOpz_Click();
    void TextAcconto_LostFocus();
    void CmdTabModPag_Click();
    void CmdTabTipologia_Click();
    void CmdTabTrattamento_Click();
    void CmdValuta_Click();
    void AzionePulsante(int index);
    void CmdOccupanti_Click();
    void CmdInsOccupante_Click();
    void LstOccupanti_Click();
    void CmdModiOccupante_Click();
    void CmdEliOccupante_Click();
    void CmdCloseOccupanti_Click();
    void CmdElimina_Click();
    void CmdConto_Click();
    void CmdCheckIn_Click();
    void OptAddebito_Click();
    void CkAddebitoAutomatico_Click();
    void CmdConfermaCheckIn_Click();
    void CmdCloseCheckIn_Click();

    // Puts the members on the controls; takes the controls back into the members.
    void toControls();
    void fromControls();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void ClickPulsante(int index) override { AzionePulsante(index); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CaricaCombo();
    // The surname, occupant and billing-name lists from the in-memory customers.
    void fillCustomerLists();
    void refreshCustomerLists();
    void CaricaComboTrattamento();
    void CaricaPagamenti();
    void drawButtons();
    void edited();
    void buildOccupantEditor();
    void buildCheckInFrame();
    bool arrivalMovedToToday();
    // Drags a floating frame (FrCheckIn, FrOccupanti); true when the event was a drag's.
    bool dragFrame(QWidget* frame, QEvent* event);
    void editorToControls();
    void editorFromControls();
    void showOccupantEditor(bool selectedRow);
    void hideOccupantEditor();
    void coverWith(QWidget* frame);
    void uncover();
    void coverAgain(QWidget* moved);
    // The customer of an occupant typed by name, found or created; 0 when no name was typed.

    bool syncing_ = false;
    // The booking shown is a stay already checked out: it is shown, never confirmed again.
    bool checkedOut_ = false;
    bool dragging_ = false;
    QPoint grab_;  // where the frame was taken, in twips inside it
    std::vector<QPointer<QWidget>> coveredByOccupants_;  // controls put away while the occupant editor is open
};
