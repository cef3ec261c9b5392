#pragma once
// The common part of the table's document windows (invoice frmemissionefattura, receipt
// frmemissionericevuta): the heading and rows copied from the bill window, the payment form with
// the meal-ticket panel, the discount box, the free description, the multi-payment dialog, the
// options, leaving with "Esci" and the bill request answered at unload. Each window adds its own
// totals and its issuing.
//
// The bill window opens them through showDocumentWindow (installed as the bill window's service):
//   showDocumentWindow(2);   // fills the invoice window from the open bill window, shows it modally
//   billSession().DocumentoEmesso   // the document settled the table
#include "core/base/listmodel.h"
#include "platform/currency.h"
#include "core/forms/form.h"
#include "restaurant/bill/documentdraft.h"
#include "restaurant/bill/tableclose.h"

#include <functional>
#include <optional>

class BillForm;
class ListView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DocumentForm : public Form {
    Q_OBJECT
public:
    explicit DocumentForm(bool invoice);
    ~DocumentForm() override;

    bool isInvoice() const { return invoice_; }

    // Heading.
    QLineEdit *txtsala, *txtTavolo, *txtCoperti, *txtCameriere, *TxtNumComanda, *TxtCodTavolo, *TxtRipartizione, *TxtQtaMenuFisso;
    QLabel *lblTavolo, *LblTavoloCaption;  // LblTavoloCaption: "Tavolo" or the keyword "Cliente"
    QLabel* LblQtaMenuFisso;               // "Qtà", the caption of TxtQtaMenuFisso
    ControlArray<QLabel> Label5;            // titles of the heading: 1 "Sala", 2 LblTavoloCaption, 3 "Cameriere", 4 "Coperti"
    // Payment, meal ticket, discount, free description.
    QComboBox* Combo1;
    QGroupBox *FrTicket, *frDescrizioneLibera, *Frame1;
    QLineEdit *TxtImportoTicket, *txtImportoSconto, *txtDesManuale;
    QPushButton *cmdOkTicket, *cmdDescrizione, *cmdAnnullaDesLibera, *CmdMultiPagamento, *CmdChiudiRicTav, *CmdEsci;
    QCheckBox *ckSaldata, *CheckStampa;
    QLabel *ImgKeyVirtual, *ImgHelp;
    ListView* lstRicevutaView;

    ListModel& lstRicevuta() { return rows_; }
    const ListModel& lstRicevuta() const { return rows_; }

    bool UscitaConEsci = false;
    bool DescrizioneLiberaAttiva = false;
    platform::Currency ImportoPrimaDescrizione;

    // The bill's rows, one for one: description, quantity, unit price (the bill's column 3) and
    // row amount (its column 2).
    void fillRows(const ListModel& lstConto);

    // Handlers of both windows.
    void Combo1_Click();
    void cmdOkTicket_Click();
    void cmdDescrizione_Click();
    void cmdAnnullaDesLibera_Click();
    void CmdMultiPagamento_Click();
    void CmdEsci_Click();
    void ImgHelp_Click();
    void ImgKeyVirtual_Click();

    // The window's own.
    virtual QCheckBox* closeBox() const = 0;     // CheckChiudiTavolo / CheckChiusura
    virtual QComboBox* exceptions() const = 0;   // Combo3(1) / CmbEccezzioni
    // The exception chosen as its keyword ("Omaggio"), whatever words the station shows it in.
    QString exceptionKeyword() const;
    virtual QLineEdit* amountBox() const = 0;    // Text7 / txtCorrPagato
    virtual QLineEdit* extraBox() const = 0;     // Text3 / txtExtra
    virtual QLineEdit* totalBox() const = 0;     // Text7 / txtTotaleConIVA
    virtual QLineEdit* numberBox() const = 0;    // TxtNumFattura / TxtNumRicevuta
    virtual void recompute() = 0;                // Totale / CalcolaTotale
    virtual void issue() = 0;                    // CmdConfermaFatt_Click / cmdConfermaStampa_Click
    virtual void CmdChiudiRicTav_Click() = 0;

    // The discount and extra the bill or the split hands the document, as money: the discount box
    // shows the discount (empty: none), the extra box the extra ("0": none).
    void setDiscount(std::optional<platform::Currency> amount);
    void setExtra(std::optional<platform::Currency> amount);
    // The document's discount: the one handed over, or as the operator typed it (read once, as typed).
    const std::optional<platform::Currency>& discount() const { return discount_; }
    const std::optional<platform::Currency>& extra() const { return extra_; }

    // The bill window of the station's layout (nullptr when none is loaded).
    static BillForm* billOfStation();

protected:
    // Label5(2): "Tavolo", or the keyword "Cliente" for a take-away bill.
    void showTableCaption();
    // The table's element of the in-memory tables gets a bill stage and colour; a table the plan
    // does not hold is left alone.
    static void markTable(const QString& table, qint16 state, qint32 colour);
    // The amount box editable, the exceptions and the discount locked, the description panel shown (on), or back.
    void freeDescriptionControls(const QString& procedure, bool on);
    // The interface colour Sfondo2 as the window's back colour.
    void applyBackColour();

    // Layout shared by both windows (12000 x 9000 twips, centred: it fits both screen sizes):
    // the heading's fields under their titles on one row at top, and a title left of a field.
    static constexpr int kWidth = 12000, kHeight = 9000, kRow = 420;
    void layOutHeading(int top);
    QLabel* titleLeftOf(QWidget* field, const char* name, const char* caption, int left, int top, int titleWidth, int fieldWidth);
    // The panels shown over the window and the keyboard and help pictures.
    void layOutPanels();
    // The caption "Qtà" and the number of fixed menus, side by side from left on the row at top.
    void layOutFixedMenuQuantity(int left, int top);
    // The exception chosen: "Menù Fisso" shows the number of fixed menus and its caption; nothing
    // hides them again.
    void exceptionChosen();
    // A row of keys across the bottom of the window.
    void layOutKeys(const std::vector<QWidget*>& keys, int top, int height);

    void Form_Unload(int& cancel) override;
    // PremiTasto: the press effect on the skin element, then the button with id index + 1.
    void ClickPulsante(int index) override;
    struct ButtonIds {
        int multiPayment, closeTable, issue, exit;
    } buttonIds_{};
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Heading and amounts from the bill window (CopiaDatiTavolo / CaricaDatiComanda).
    void copyHeading();
    // The Stampa / Chiudi Tavolo boxes at opening: both under STAMPA_E_CHIUDI; otherwise a table
    // whose document was issued while it stayed open (state) closes without a second document.
    void presetOptions(qint16 issuedState);
    // "ChiudiTavoloRicFat" of the root's StFisc.ini: the options frame is shown.
    static bool optionsShown();
    void loadPaymentForms();
    void loadExceptions(QComboBox* combo);
    // The list section of Liste.ini.
    virtual QString listSection() const = 0;
    void saveColumnWidths();
    // On-screen keyboard for a box in a mode.
    void keyboardFor(QLineEdit* box, int mode);
    void keyboardOn(const QString& control, int mode);
    virtual int keyboardMode(QLineEdit* box) const;

    // What both documents carry into the document printout.
    DocumentDraft baseDraft() const;
    // The document total as money: the one the totals routine worked out (total_), or on an
    // invoice in free-description mode the amount typed in its box.
    platform::Currency documentTotal() const;
    platform::Currency total_;
    std::optional<platform::Currency> discount_, extra_;
    bool drawingDiscount_ = false;

    // The order history number: the number the document was recorded under, else the shown one.
    QString historyNumber(bool recorded) const;
    // What closing the table with this document writes, as the window shows it (the payment row
    // under paymentWord; table: the table as the window names it).
    TableClose tableClose(const QString& paymentWord, const QString& table) const;
    // The close carried into the document's own unit, under the number the document takes.
    static void recordWithClose(DocumentDraft& draft, const TableClose& close);
    // The close of a document that was not recorded, in a unit of its own (nothing when the close
    // writes nothing). False when it was not stored: a duplicate (duplicateStop_, its message
    // shown) or a failure, which is told.
    bool writeCloseAlone(TableClose close, const QString& procedure);

    // The steps of an issue: error 53 is skipped, 3022 shows the duplicate message (true: the
    // issue ends), any other error is logged; the issue goes on with the next step.
    bool step(const QString& procedure, const std::function<void()>& f);
    bool duplicateStop_ = false;

    std::vector<PaymentLine> multiPayments_;  // the confirmed multi-payment lines
    QString billOrder_;                       // the bill's order number (Text4 / NumComandaConto)

private:
    bool invoice_;
    ListModel rows_;
};

// The bill window's document service: the receipt (1) or invoice (2) window filled from the open
// bill window of the station's layout and shown modally; billSession().DocumentoEmesso tells
// whether it settled the table.
void showDocumentWindow(int kind);
// The document window of a kind when it is loaded; nullptr otherwise.
DocumentForm* loadedDocumentWindow(int kind);
