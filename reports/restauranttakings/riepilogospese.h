#pragma once
// RiepilogoSpese ("Corrispettivi", 1024x768): the restaurant's takings of a period. A search
// (CmdCerca) reads the invoices and receipts (restauranttakings.h) into the payment-form frames,
// the meal-band grid, the waiter list and the take-away total, the pre-bill takings of Saldi.ini by
// waiter, the fiscal printer's receipts of table bills (the frame "Stampante fiscale"), and groups
// the dishes sold by category: fiscal ones with the discounts spread, pre-bill
// ones apart. "Stampa Corrispettivi" searches and prints the period's takings as shown, with the
// sections the set-up's takings-print switches ask for (the station's StFisc.ini [Riepilogo] and
// [ST] StampaReparti); it, a double click on the fiscal printer's frame and "Chiusura Reg. Cassa"
// lead on to the fiscal closure of the day. The double click hands the print files over and backs
// the data up on the data-saving drive after its print ([ST] DomadaAzzeramento: asked first).
// "Fattura Scontrini" opens the invoice-from-receipts window (frmFatture) modally.
// Opened modally by the main window's and the table plan's "Corrispettivi".
//
// Function password 2 (frmCodice, code "SNF") guards "Fattura Scontrini" and the double click on
// the fiscal printer's frame always, and "Stampa Corrispettivi" when the station's StFisc.ini
// [Riepilogo] StampaConPassword asks for it (default "Falso"; on unless upper-cased "FALSO").
#include "core/forms/controlarray.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "reports/restauranttakings/restauranttakings.h"
#include "reports/restauranttakings/takingsextras.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class RiepilogoSpese : public Form {
    Q_OBJECT
public:
    RiepilogoSpese();

    QDateEdit *MaskDalRicerca, *MaskAlRicerca;
    QLineEdit *MaskDal, *MaskAl;  // hidden: the period as dd/mm/yyyy
    QCheckBox* CkQueryTurno;
    QPushButton *CmdCerca, *CmdFatturaScontrini, *CmdStatistiche, *CmdEsci;  // Statistiche: today's sold dishes
    ControlArray<QPushButton> Command1;  // 2 "Stampa Corrispettivi", 3 "Chiusura Reg. Cassa"
    QGroupBox *FrFatture, *FrRicevute, *FrScontrini, *FrTurni, *CaricamentoInCorso;
    // Invoice and receipt frames, by payment column 1..4 and 5 for the total.
    std::array<QLabel*, 6> fatture{}, copertiFatture{}, ricevute{}, copertiRicevute{};
    QLabel *TxtScontoFattura, *TxtTotScontoRicevute;
    QLabel *LblTotScontrini, *LblTotCopSco, *ContanteSco, *BancomatSco, *CartaSco, *TicketSco;
    std::array<QLabel*, 6> ColaZ{}, Pranzo{}, Cena{};
    QLabel *LblTotaleIncasso, *LblTotCoperti, *LblTotaleAsporto;
    ListView *ListView1, *LstCamerieriPreconto, *LstGeneri, *LstGeneriP, *ListPiattiVenduti;

    // The figures of the last search: the documents, the fiscal printer's receipts.
    DocumentTakings figures;
    FiscalReceiptTakings fiscal;
    // The quantities sold by category and by dish in the non-fiscal history, as the double click
    // on the fiscal printer's frame last read them (every category and dish from the load, at 0).
    std::vector<NamedQuantity> VettoreGeneri, VettorePiatti;
    // The fiscal dishes of the last search by category, the discounts spread (the list "Generi").
    std::vector<CategoryGroup> categories_;

    bool CmdCerca_Click();  // false: the period refused
    void CkQueryTurno_Click();
    void MaskDalRicerca_Change();
    void EseguiElaborazioni();
    void CalcolaTotaliFat_Ric(const QDate& first, const QDate& last);
    void CalcolaTotaliScontriniZorid(const QDate& first, const QDate& last);
    void CaricaCamerieriPreconto(const QDate& first, const QDate& last, const QString& procedure);
    void CalcolaTotali();
    // The payment-form labels of the invoice frame ("Fat") or of the receipt frame (any other
    // kind) from one grouped query over the period of the search dates.
    void RecuperaDatiFat_Ric(const QString& kind);
    void Command1_Click(int index);
    void CmdFatturaScontrini_Click();
    void lblNF_DblClick();  // the fiscal printer's frame

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PulisciControlli();
    bool FunzioneConsentita();  // function password 2 asked: true when given
    bool StampaConPassword();   // the takings print asks for it too
    bool StampaCorrispettivi();
    void ApriChiusuraFiscale();
    void BackupDopoStampa();
    void showCategories(ListView* list, const std::vector<CategoryGroup>& groups, bool withBeforeDiscount);
};
