#pragma once
// AnalisiVendite ("Storico Ricevute - Fatture", 1024x768): the restaurant's receipts and invoices
// of a period, optionally without take-away and of one waiter, with their sums, number ranges,
// general totals, averages and opening days. A row opens its document in the receipt history;
// "Portate vendute" opens the sold dishes on the same period. Opened from the main window's key
// after the module password.
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "reports/salesanalysis/salesanalysis.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class AnalisiVendite : public Form {
    Q_OBJECT
public:
    AnalisiVendite();

    QDateEdit *MaskDalRicerca, *MaskAlRicerca;
    QLineEdit *MaskDal, *MaskAl;  // hidden: the period as dd/mm/yyyy
    QComboBox* cbCamerieri;
    QCheckBox* CkSoloAsporto;
    QPushButton *cmdTrova, *CmdStampaRicevute, *CmdStampaFatture, *cmdStatistiche, *CmdEsci;
    QPushButton* CmdStampaMagazzino;  // the warehouse's stock list
    ListView *LstRicevute, *LstFatture;
    // Quick search of each list: element 0 the receipts, 1 the invoices.
    std::array<QComboBox*, 2> CmbCampiRicerca{};
    std::array<QLineEdit*, 2> TextCerca{};
    std::array<QPushButton*, 2> CmdCercaLista{};
    std::array<QGroupBox*, 2> FrRicercaVeloce{};
    QLabel *lblTotIRicevute, *lblTotIFatture, *lblTotCRicevute, *lblTotCFatture, *LblScontoRicevute, *LblScontoFatture;
    QLabel *lblRicevuteDalla, *lblRicevuteAlla, *lblFattureDalla, *lblFattureAlla;
    QLabel *lblGiorni, *lblGiorniApertura, *lblTotGIncasso, *lblTotGCoperti, *lblIncassoMedioGiorno, *lblIncassoMedioPersona;

    void cmdTrova_Click();
    void VisualizzaRicevute();
    void VisualizzaFatture();
    void Totali();
    void LstRicevute_Click();
    void LstFatture_Click();
    void cmdStatistiche_Click();
    void CmdStampa_Click(bool invoices);
    void CmdStampaMagazzino_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void fill(ListView* view, const AnalysisList& list, bool invoices);
    void showList(bool invoices);
    void openDocument(ListView* view, bool invoices);
    void refreshDays();
    AnalysisList receipts_, invoices_;
};
