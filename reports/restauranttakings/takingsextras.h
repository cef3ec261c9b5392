#pragma once
// Further computations of the restaurant takings: the payment-form totals of one grouped query,
// the business day's documents by shift, the waiter statistics of the daily report, the quantities
// of the yearly non-fiscal history and the restaurant's fiscal receipts by payment, meal and
// waiter. The window reads the history's quantities at the double click on its fiscal printer's
// frame; no command of it runs the others yet.
//
// They place a record in the business day of D when it is stamped after 05:00 of D and up to and
// including 05:00 of D + 1 (inBusinessDay), with no gap around midnight.
#include "core/data/boundconditions.h"
#include "reports/restauranttakings/restauranttakings.h"

#include <QTime>
#include <optional>

bool inBusinessDay(const QDate& day, const QDate& date, const QTime& time);

// Whether a payment word is a credit card: "CARTA" (any case), or a ModalitaPagamento row of that
// word marked CartaCredito. A failed look-up is logged and answers false.
bool DeterminaSeCC(const QString& paymentWord);

// One frame's figures from a grouped query (RecuperaDatiFat_Ric): cash and Bancomat only when the
// period has a group of that word; card and other summed over their words; the totals.
struct PaymentTotals {
    std::optional<Currency> cash, bancomat;
    std::optional<qint64> cashCovers, bancomatCovers;
    Currency card, other, total;
    qint64 cardCovers = 0, otherCovers = 0, totalCovers = 0;
    bool any = false;                            // the query returned a group
    bool cardSeen = false, otherSeen = false;  // a group of a card word, of any other word
};
// invoices: Fatture by ModPagamento, settled or not; otherwise Ricevute by Modalita, settled only.
PaymentTotals RecuperaDatiFat_Ric(bool invoices, const DayRange& days);

// One document of the business day (ValorizzaVettoreDati).
struct RecordVettoreDati {
    QString NumDocumento, ModPagamento, TipoDocumento;
    bool CartaCredito = false;
    QString Tavolo, Cameriere, OraEmissione, Turno, Eccezioni;
    qint64 Coperti = 0;
    Currency Importo, Servizio;
    bool Saldata = false;
};
// Shift by shift ("Colazione", "Pranzo", "Cena" as stored): the imported pre-bill lines of AppoCont
// of that shift, then the settled invoices and receipts of that shift issued in the business day;
// the table's last record is always an empty one (a day of no document gives that one alone).
std::vector<RecordVettoreDati> ValorizzaVettoreDati(const QDate& day);

// The waiter statistics of the daily report for the business day of first (STampaStatCamerieri):
// the title, the heading and one line per waiter key, the pre-bill lines, invoices and receipts of
// a waiter merged under one key. Worked out in memory, so runs never mix.
QStringList STampaStatCamerieri(const QDate& first);

// A name with a quantity (the categories and dishes of the non-fiscal history).
struct NamedQuantity {
    QString name;
    qint16 quantity = 0;
};
// Every category of TipoPiatto and every dish (nomeitaliano) of TabellaPiatti, ascending, at 0.
std::vector<NamedQuantity> categoryEntries();
std::vector<NamedQuantity> dishEntries();

// Sets the quantities of the entries (exact names) from the yearly non-fiscal history of the first
// day's year: the business day of first when last is at most a day later, otherwise the whole days
// first..last. No file: nothing changes. A read failure or a quantity beyond 16 bits is logged and
// told ("Errore in lettura!"); the quantities set so far stay.
void RecuperoStoricoNF(const QDate& first, const QDate& last, std::vector<NamedQuantity>& categories,
                       std::vector<NamedQuantity>& dishes);

// The restaurant's fiscal receipts of the period (CalcolaTotaliScontriniZorid): their totals by
// payment kind (1 cash, 2 debit card, 3 credit card, 4 voucher, 5 other) for the "Stampante
// fiscale" frame, and, added to the figures, the receipt rows, the meal bands and the waiter list.
// Vouchers and other kinds count in the other-payments column.
struct TicketTotals {
    std::array<Currency, 6> byKind{};
    Currency total;
    qint64 covers = 0;
};
TicketTotals CalcolaTotaliScontriniZorid(const QDate& first, const QDate& last, DocumentTakings& figures);
// Spreads one receipt of payment kind 1..5 (none: the till holds no line of it), printed at time
// (its meal band) and served by waiter, over the totals and the figures as CalcolaTotaliScontriniZorid does.
void addFiscalReceipt(TicketTotals& t, DocumentTakings& figures, platform::Currency amount, qint64 covers, std::optional<int> kind,
                      const QString& time, const QString& waiter);
