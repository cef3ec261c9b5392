#pragma once
// The receipt history StoricoScontrino ("Storico Scontrini Emessi"): the documents of one day of
// the kind its opener chose (the till's receipts by default, shop invoices and receipts,
// restaurant fiscal receipts, receipts, invoices and orders), the items of the selected one, the
// day's totals, the takings of the shifts and a chart; a document is printed again, a till
// receipt reversed or its goods returned to stock. Other windows open it through
// receiptHistory() (core/forms/receipthistory.h).
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class QChartView;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// --- Records the window reads and writes ---

// The till's receipt of a number on a day (Scontrini of Dati\DbContabilita).
// A receipt is its number, day and fiscal day (the closures before it, see tillrecords.h); without
// a fiscal day, the day's last receipt of the number.
struct TillReceipt {
    QString number, data, ora;
    platform::Currency total;
    qint32 closure = 0;
};
// A receipt of the list: the till's own of that number, or the row of the receipt document (a room
// receipt, a receipt of the back office) booked among them under its own number.
std::optional<TillReceipt> findTillReceipt(const QString& number, const QDate& day, std::optional<qint32> closure = std::nullopt,
                                           const QString& document = QString());
// Deletes the receipt and its sale lines in one unit; false when there was none.
bool deleteTillReceipt(const QString& number, const QDate& day, std::optional<qint32> closure = std::nullopt,
                       const QString& document = QString());
// Adds the quantities of the receipt's sale lines back to stock (kilograms for an item measured in
// KG, any case), in one unit; the number of stock items raised.
int returnTillReceiptToStock(const QString& number, const QDate& day, std::optional<qint32> closure = std::nullopt,
                             const QString& document = QString());
// The fiscal day of a row of the receipt list (kept in its tag); none for a row of no till receipt.
std::optional<qint32> listedClosure(const ListItem& row);

// A restaurant invoice's gross total split into taxable and VAT at a whole rate (the restaurant's,
// restaurantVatRate()), the taxable rounded to the cent with halves to even.
struct GrossSplit {
    platform::Currency taxable, vat;
};
GrossSplit restaurantInvoiceSplit(platform::Currency total, qint16 rate);

// The line of the fiscal reprint: quantity, a blank and the description cut to 28 characters,
// padded to 28, then the amount.
QString fiscalReprintLine(const QString& quantity, const QString& description, const QString& amount);

class StoricoScontrino : public Form {
    Q_OBJECT
public:
    StoricoScontrino();

    // Hidden boxes: the kind, the number to select, the invoice's file name and customer.
    QLineEdit *txtProgramma, *TxtNumDoc, *TxtNomeFileFatt, *txtRagioneSociale;
    QDateEdit *MaskDal, *MaskAl;
    QPushButton *ImgDataIndietro, *ImgDataAvanti, *ImgHelp;
    ListView *LstScontrini, *LstArticoli, *ListaTurni;
    QLabel *LabelLista, *Labeltot, *LblArticoliScontrino, *LabelTotArticoli, *LblImponibile, *LblIva, *LblTot;
    QLabel *LblCliente1, *LblCliente2, *LblCliente3, *LblCliente4, *Label4, *Label3Dal;
    QGroupBox *FrCliente, *Frame1, *CaricamentoInCorso;
    QChartView* MSChart1;
    QProgressBar* ProgressBar1;
    QPushButton *CmdStorno, *CmdRiScarico, *CmdRiStampaScontrino, *CmdCerca, *CmdEsci;

    // What an opener hands over: the kind, the number, the day.
    void handOver(const QString& kind, const QString& number, const std::optional<QDate>& day);

    // Public members other windows may call.
    void RistampaScontrinoZorid(const QString& number, const QDate& day);
    void RistampaRicevutaFiscZorid(const QString& number, const QDate& day);
    void CaricaScontrini();
    void CaricaArticoliRicFatQuorvin(const QString& number, bool invoice);
    void CaricaArticoliRicFiscale(const QString& number);
    // time: the receipt's time, which tells its items from those of another receipt of its number
    // on the day (the numbers a daily closure restarts); empty: every item of the number.
    // document: the receipt number of a row of a receipt document (the row's Key), empty for the till's own.
    void CaricaArticoliScontrino(const QString& number, const QString& time = QString(), const QString& document = QString());

    // Handlers.
    void CmdCerca_Click();
    void LstScontrini_Click();
    void ImgDataIndietro_Click();
    void ImgDataAvanti_Click();
    void CmdEsci_Click();
    void CmdStorno_Click();
    void CmdRiScarico_Click();
    void CmdRiStampaScontrino_Click();
    void CalcolaTotali();

    QString kind() const;
    QDate day() const;
    void setDay(const QDate& d);  // as the user's navigation does, without a search of its own

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;

private:
    void layOut(int width, int height);
    void search();
    void loadItems(const ListItem& row);
    void showLoading(bool shown);
    void setColumns(ListModel& list, const std::vector<std::pair<QString, int>>& columns);
    void startList(const QString& caption);
    QString itemTotalCaption() const;
    void CaricaOrdiniRistorante();
    void CaricaFattureQuorvin();
    void CaricaRicevuteQuorvin();
    void loadRestaurantDocuments(int member);
    void CaricaArticoliRicFatZorid(const QString& number, const QString& date);
    void caricaantestampanet();
    QString dayText() const;

    // The amounts behind the rows: of each document (its total and discount, restaurant lists
    // only) and of each item, so totals never come back from the shown text.
    struct DocumentAmounts {
        platform::Currency total, discount;
    };
    std::vector<std::optional<DocumentAmounts>> documentAmounts_;
    std::vector<std::optional<platform::Currency>> itemAmounts_;
    bool searching_ = false, searchAgain_ = false, settingDay_ = false;
};
