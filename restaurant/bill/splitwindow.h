#pragma once
// The split window FrmRipartisciRicFat ("Ripartizione"): a table's bill divided into up to 30
// parts, each settled with its own receipt or invoice through the document windows, or the whole
// order closed at once. The table bill window opens it with its "Ripartizione" key
// (showSplitWindow, installed as the bill window's showSplit); afterwards billSession().DocumentoEmesso
// tells whether the split finished the table.
//
// The rows and parts are a SplitModel (splitmodel.h); the window shows the rows still on the bill
// and the list of the current part only. Laid out on 12000 x 9000 twips, so that it fits both
// screen layouts; the number frame stands where the parts are shown until a number is confirmed,
// the price frame where the bill's rows are while it is open.
#include "core/base/listmodel.h"
#include "core/forms/controlarray.h"
#include "core/forms/form.h"
#include "platform/currency.h"
#include "restaurant/bill/splitmodel.h"

#include <optional>

class DocumentForm;
class ListView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class FrmRipartisciRicFat : public Form {
    Q_OBJECT
public:
    FrmRipartisciRicFat();
    ~FrmRipartisciRicFat() override;

    // Heading copied from the bill window.
    QLineEdit *txtsala, *txtTavolo, *txtComanda, *txtCoperti, *txtCartella, *txtTurno, *txtData, *txtOraInizio;
    QLabel *lblTavolo, *Label11, *lblTitolo, *lblBill, *lblPart;
    // Totals of the bill and of the current part.
    QGroupBox *FrTotaliAll, *FrTotaliConto;
    QLineEdit *txtTotaleAll, *txtPortateAll, *TxtSconto, *TotExtraTavolo, *txtTotaleConto, *txtPortateConto;
    // The number of parts.
    QGroupBox* FrNumConti;
    QLineEdit* TxtNumRipartizioni;
    ControlArray<QPushButton> CmdNumero;  // 0..8 "1".."9", 9 "0", 10 "C"
    QPushButton *CmdConfNumTavoli, *CmdChiudi;
    // The parts.
    QGroupBox* FrSceltaConto;
    ControlArray<QPushButton> cmdTastoConto;  // 0..30
    QLineEdit* TxtPartiUguali;
    QPushButton* CmdPartiUguali;
    // The price frame of equal parts.
    QGroupBox* frVariaPrezzo;
    QLineEdit *TxtDescrizioRicFat, *txtDato, *TxtQtaVariaPrezzo;
    QPushButton *cmdAcquisisci, *cmdNoVariaPrezzo;
    // Commands (skin ids 1..5: receipt, invoice, exit, pre-bill, close order).
    QPushButton *CmdStampaRicevuta, *CmdStampaFattura, *CmdUscita, *CmdPreconto, *ChiudiComanda;
    ListView *lstRicevutaAllView, *ListContoView;
    QStatusBar* StatusBar1;
    QLabel* ImgHelp;  // help picture; a touch on it does nothing

    ListModel& lstRicevutaAll() { return billRows_; }
    ListModel& ListConto() { return partRows_; }  // the current part's list, the only one shown
    ListModel& lstConto() { return printRows_; }  // the last part printed on the fiscal printer
    SplitModel& split() { return model_; }
    int IndiceConto = 0;
    int CopertiConto = 0;
    QString DescrizioneUnica;

    // The bill's amount to pay, as the 1024x768 bill window hands it over with "Totale tavolo".
    void setAmountToPay(platform::Currency amount);
    // The bill's discount and extra, as the bill window hands them over (none: none), shown in
    // TxtSconto and TotExtraTavolo; the parts' documents and the close take them from here.
    void setDiscount(std::optional<platform::Currency> amount);
    void setExtra(std::optional<platform::Currency> amount);
    // Whether the split finished the table (ContoConcluso).
    bool concluded() const { return concluded_; }

    void CaricaListaDaVettore();
    void AzzeraMatriceClienti();
    void AggiornaTotaliConto(int part);
    void cmdTastoConto_Click(int index);
    void CmdNumero_Click(int index);
    void CmdConfNumTavoli_Click();
    void DisponiTastiConto();
    void CmdPartiUguali_Click();
    void cmdAcquisisci_Click();
    void cmdNoVariaPrezzo_Click();
    void LstRicevutaAll_Click();
    void ListConto_Click();
    void txtTotaleConto_KeyPress(QChar key);
    void CmdPreconto_Click();
    void CmdStampaFattura_Click();
    void CmdStampaRicevuta_Click();
    void RiorganizzaPortatePerStampa();
    void EliminaContoStampato();
    void ChiudiComanda_Click();
    void CmdUscita_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOutControls();
    void showBill();
    void showPart();
    // The number frame in the parts' place, or the parts.
    void showNumberFrame(bool on);
    void showPriceFrame(bool on);
    // The share of the bill's discount or extra for one part's document (none when the parts
    // share neither, or the bill has none).
    std::optional<platform::Currency> share(std::optional<platform::Currency> amount) const;
    // The covers of one part's document.
    void computeCovers();
    // The part's document window given the heading and the split marker and shown modally: true
    // when it issued its document.
    bool issued(DocumentForm& w, const QString& procedure);
    void saveColumnWidths();

    SplitModel model_;
    ListModel billRows_, partRows_, printRows_;
    platform::Currency allShown_;   // what "Totale tavolo" shows
    std::optional<platform::Currency> discount_, extra_;  // the bill's, as TxtSconto and TotExtraTavolo show them
    bool allIsToPay_ = false;       // it is the bill's amount to pay (discount, extra and service in it)
    bool concluded_ = false;
};

// The bill window's "Ripartizione": the split window filled from the open bill window of the
// station's layout and shown modally; billSession().DocumentoEmesso is set when it finished the table.
void showSplitWindow();
