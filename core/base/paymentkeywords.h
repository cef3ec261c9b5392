#pragma once
// Payment forms as the files hold them. Every writer of a payment column (the till's movements,
// the restaurant's receipts and invoices, the hotel's and the commercial documents) stores
// paymentKeyword of the chosen form, and every reader turns the stored text back into the form's
// number with paymentFormOfStored: the same text and the same figures in every language of the
// station. The screens show paymentFormText.
//
//   row.Modalita = paymentKeyword(form);                      // "Contante", also on an English station
//   if (paymentFormOfStored(q.value(0).toString()) == 1) ...  // cash
#include "platform/currency.h"

#include <QString>
#include <QStringList>
#include <functional>

// Numbers 1, 2 and 3 are cash, debit card and credit card; the others name the site's own forms.
constexpr qint16 kPaymentCash = 1, kPaymentDebitCard = 2, kPaymentCreditCard = 3;
// The till's meal-ticket key (the causal code of the ticket, which its fiscal printer pays by).
constexpr qint16 kPaymentMealTicket = 4;
// What meal tickets of this worth pay of a sale of this total: no change is given on tickets, so
// worth more they pay the sale; never less than 0.
platform::Currency mealTicketsPaying(platform::Currency worth, platform::Currency total);

// The stored keyword of a form: the keyword table's own names "Contante", "Bancomat" and "Carta
// credito" for 1..3, the site's name of any other form (the installed look-up), "Contante" when
// that has none.
QString paymentKeyword(qint16 number);
// The number of a stored payment form: 1..3 for their keywords or for the keyword's text in the
// station's language (rows written before the keywords were stored), case ignored; the site's
// own forms through the installed look-up; 0 for an empty text or one that names no form.
qint16 paymentFormOfStored(const QString& stored);
// The text a screen shows for a stored payment form: a keyword (of the three standing forms or
// of siteFormKeywords) in the station's language, any other name as stored.
QString paymentFormText(const QString& stored);
// The keyword of a form chosen by its shown text (a combo's item): its stored keyword; for a row
// of the site's forms the name the row holds (see noteSiteFormRow).
QString paymentKeywordOfChosen(const QString& shown);

// The number the till pays a form by: its keys are the causal codes (1..3 the standing forms, 4
// the meal ticket, 5 the cheque, ...), which its fiscal printer and its books know the form by.
// A form up to 10 is its own key; one of the site's own forms (a document's payment form, row
// IDP + 10) is the key whose causal line names the same form, itself when no line does.
qint16 tillPaymentForm(qint16 number);

// The forms a site's first run adds to its own (ModPagamenti) besides cash and debit card, stored
// by these keywords in every language: meal ticket, cheque, bank transfer, money order.
const QStringList& siteFormKeywords();
// The keyword of siteFormKeywords a text names, as stored or in the station's language (case
// ignored), or as the site's causal table names it in the language that wrote it; empty for any
// other text.
QString siteFormKeywordOf(const QString& text);
// A row of the site's forms as read: a choice of its shown text stores the name the row holds
// (a row a first run of an older version stored in its station's words, "Cheque", keeps
// being chosen as "Cheque", which every station finds as written).
void noteSiteFormRow(const QString& stored);

// The site's own forms (ModPagamenti), installed by the master data: the name of a number, the
// number of a name (0: none).
// The third names the keyword of siteFormKeywords a word of the site's causal table stands for
// when another language's first run wrote the table ("Cheque" on an Italian station): empty for
// any other word. The fourth gives the causal code 4..10 whose line names a stored form (0: none).
struct PaymentFormLookups {
    std::function<QString(qint16 number)> name;
    std::function<qint16(const QString& name)> number;
    std::function<QString(const QString& word)> causalKeyword;
    std::function<qint16(const QString& stored)> causalCode;
};
void setPaymentFormLookups(PaymentFormLookups lookups);
