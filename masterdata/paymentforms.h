#pragma once
// Payment forms: ModPagamenti of the booking database and the lines "code=description" of
// DataBase\TabellaCausali.ini. Numbers 1, 2 and 3 are always cash, debit card and credit card.
//
// Numbering of the table's rows: the name-to-number look-up gives a row's IDP plus 10, and the
// number-to-name look-up reads a number of 11 or more back as IDP = number - 10, so the two are
// inverse. Numbers 4 to 10 are the causal codes (the picker's keys, by which the till pays): each
// is named by its own line of TabellaCausali.ini, and only a code the file lacks by the row whose
// IDP equals it (the rows are not numbered as the causals: credit card has none).
#include "core/forms/form.h"

#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

// The IDP of the ModPagamenti row a payment form number of 4 or more names: number - 10 above 10,
// the number itself for a code 4..10 (see the numbering above).
constexpr qint64 siteFormRowOf(qint16 numero) { return numero > 10 ? numero - 10 : numero; }

// The payment form chosen for the sale or document being closed; 0 none.
extern qint16 NumFormaPagamento;

// Name of a payment form number: " " for 0 or less; a row's name as a screen shows it
// (paymentFormText); the keyword "Contante" when no row has it.
QString CercaNumFormaPagamento(qint16 numero);
// Number of a payment form name: 1..3 for the keywords as stored or in the station's language
// (case ignored, paymentFormOfStored), IDP + 10 for a row of ModPagamenti (holding the name, or
// the keyword the name is the station's word for), 1 when nothing matches, 0 without the booking
// database.
qint16 CercaNomeFormaPagamento(const QString& nome);
// The payment form a commercial document's payment mode (a `Modi_Pagamento` description, the
// site's own text) is taken under, as its stored keyword: the form the mode names whole (a payment
// keyword as stored or in the station's language, or one of the site's own forms), else the
// payment keyword its words begin with ("Bonifico bancario" is a "Bonifico"); a mode naming no
// form ("Contanti", "Ricevuta bancaria") counts as cash, as the takings count every payment name
// they cannot place. Empty for an empty mode.
QString documentPaymentKeyword(const QString& mode);
// The name a screen shows for a form documentPaymentKeyword gave: a keyword of the keyword table
// ("Bonifico", "Assegno", cash and cards) in the station's language, as the till's forms read;
// one of the site's own forms by its name.
QString documentPaymentText(const QString& keyword);
// Empties list and adds the shown name of every ModPagamenti row in the order read (a stored
// keyword in the station's language).
void CaricaFormePagamento(QStringList& list);

// Once per installation (root SetUp.ini [FormePagamento] FirstSetUp "Vero" marks it done): adds
// each payment mode that no row has yet, in this order: cash, debit card, "Ticket", cheque, bank
// transfer, "Vaglia", as their keywords whatever the language of the station that runs it, then
// the causals numbered 9 or more of TabellaCausali.ini up to its first line without "=". The mark
// is written only after the modes were stored.
void InizializzaFormePagamento();

// The lines of TabellaCausali.ini as code and description, up to the first line without "=".
struct PaymentCausal {
    QString code;
    QString description;
};
std::vector<PaymentCausal> paymentCausals();

// The picker "Pagamento carte": one key per causal line 1..8; a key sets NumFormaPagamento to
// its index, "&Annulla" to 0; both close the window.
class FormePagamento : public Form {
    Q_OBJECT
public:
    FormePagamento();

    QLabel* lblTitle;
    ControlArray<QPushButton> CmdConfermaPagamento;
    QPushButton* CmdEsci;

    void CmdConfermaPagamento_Click(int index);
    void CmdEsci_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
};
