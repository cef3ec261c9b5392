#pragma once
// frmNewContoHotel, "Gestione Conto": the bill of one hotel booking, opened modally by LanciaConto
// and LanciaContoAutomatico. The booking's header and occupants, its open, settled and agency
// charges on three tabs, the totals, and the keys that settle the bill by a receipt or an invoice,
// print or close on the pre-bill, and close the stay. The lists and totals are the functions of
// roombilllists.h, the documents those of roombilldocuments.h; the window asks, calls and shows.
#include "core/forms/form.h"
#include "hotel/bill/roombilldocuments.h"
#include "hotel/bill/roombilllists.h"
#include "hotel/hotelroles.h"

class ListView;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmNewContoHotel : public Form, public RoomBillWindow {
    Q_OBJECT
public:
    frmNewContoHotel();
    ~frmNewContoHotel() override;

    // RoomBillWindow
    void load() override { Load(); }
    void CaricaListeConto(const QString& booking, qint32 customer, const QString& option) override;
    void showModal() override;

    QString txtExtra, TxtTicket;
    roombill::Totals totals;  // as TotaleConto last showed them

    void CaricaListe();
    void TotaleConto();

    void CmdEsciConto_Click();
    void ChiudiCamera_Click();
    void cmdFattura_Click();
    void cmdRicevuta_Click();
    void CmdPreconto_Click();
    void cmdChiudiPreconto_Click();
    void CmdCheckOut_Click();
    void lstConto_DblClick();
    void cbRagione_Sociale_Click();
    void CmdConfCli_Click();
    void CmdChiudiSelCli_Click();
    void CmdValuta_Click();
    void ImgHelp_Click();
    void txtImportoSconto_MouseDown();

    // Controls (the role's fields are shown in them).
    QLabel *lblConto, *lblSconto, *Label18, *LblTotalEuro, *LblTotalDollar, *LblTotValutaDiversa, *LblTotSaldato, *LblTotAcconto,
        *LblDaPagare;
    QLineEdit *TxtNumPrenotazioneCliente_, *TxtStanza_, *txtDataPrenotazione_, *txtCheckIn_, *txtCheckOut_, *TxtFormaPagamento_,
        *txtNumServizi, *txtTotaleVideo_, *txtImportoSconto_, *TxtTotale;
    QComboBox *cbRagione_Sociale_, *CmbClienteFattura_;
    ListView *LstOccupanti_, *lstConto_, *LstSaldati_, *LstFattAg_;
    QTabWidget* SSTab1;
    QGroupBox *FrScegliCliente, *FrParziali;
    QPushButton *cmdLeggiCard, *CmdEsciConto, *ChiudiCamera, *CmdUnioneConti, *cmdScontrino, *cmdFattura, *cmdRicevuta, *CmdPreconto,
        *CmdCassetto2, *CmdRipartizione, *cmdChiudiPreconto, *CmdCheckOut, *CmdConfCli, *CmdChiudiSelCli, *CmdValuta, *ImgHelp;

    // Shows the role's fields in the controls.
    void toControls();

    // Whether a settling key is running (a second press meanwhile does nothing).
    bool settling() const { return settling_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void ClickPulsante(int index) override;

private:
    void saveWidths(qint16 openColumns);
    roombill::RoomDocument document() const;
    bool emptyBill();
    void firstOccupantAsCustomer();
    qint32 occupantCode(int entry) const;
    // The booking's deposit left, read once a booking is shown (TotaleConto runs at every keystroke).
    QString depositBooking_;
    platform::Currency depositLeft_;
    bool syncing_ = false;
    bool settling_ = false;
};
