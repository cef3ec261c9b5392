#pragma once
// The keyword table: words stored in the databases and files as document kinds, states, causals
// and labels, each the translation of its Italian text into the station's language.
//
//   parolechiavetradotte(traduci);     // at start-up, once the translation list is loaded
//   if (kind == parolaChiave("Fattura")) ...
#include "platform/currency.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

// Translates a visible text into the interface language. An empty translator keeps the text
// (trimmed), as on an Italian station.
using TranslateFunction = std::function<QString(const QString&)>;
QString translateWith(const TranslateFunction& traduci, const QString& text);

struct KeywordTable {
    QHash<QString, QString> entries;  // Italian text (or course-call key) -> value
    QHash<QString, QString> kindWords;  // stored kind keyword -> its word in the station's language
    QHash<QString, QString> kindOfText;  // a kind's keyword or station word, upper-cased -> the keyword
    QHash<QString, QString> kindOfExactText;  // the same as written, for the rows' own texts
    QString value(const QString& italian) const { return entries.value(italian); }
};

KeywordTable& ParoleChiave();
void resetKeywords();  // tests

// The value of an entry; empty before the table is built or for a name that is not an entry.
// The order states among the entries ("In Ordine", "Inviato", "Stornato", "Evaso", "Da
// Magazzino", "In carico" and the others of the Stato columns) are the keywords themselves, the
// same in every language: what a writer stores and a reader matches. A person sees their
// station's word through shownKind / stationKindWord, and readers of older rows match
// keywordVariants (an older build stored the station's word).
QString parolaChiave(const QString& italian);

// "Magazzino centrale", warehouse 0's name as stored and as its transfers' states carry it, is an
// entry of that kind too: the keyword in every language (warehouse/warehouses.h shows it in the
// station's word).
//
// Kind words kept in rows (document and load kinds in TipoFat, TipoDocumento, TipoOperazione,
// and the causals that name a kind): the writers store the keyword itself, the same in every
// language; older builds stored the station's word, which readers still accept; a person sees
// the station's word.
//
//   row.kind = QStringLiteral("Fattura");                      // write
//   where.addIn("TipoDocumento", keywordVariants("Fattura"));  // match, older rows too
//   cell = shownKind(stored);                                  // show
//   entry.kind = storedKind(comboText);                        // a chosen word back to its keyword
//
// The stored kind keywords: "Fattura", "Nota di credito", "Nota di Debito", "DDT", "Ricevuta",
// "Scontrino", "Carico", "Carico senza Documento", "Requisizione", "Allineamento Inventario", the
// sale causal "Vendita", the kinds of the hotel's charges "Consumi" and "Ristorante" (room nights
// and check-in deposits go on the stay's "Fattura"; a charge settled takes the settling document's
// kind; "Consumi" is also the note of a consumption's summary row), "Pernottamento", the room
// night's description (and the kind older nights were stored under), and "Ordine", the kind of
// the goods an order loads.
//
// States kept the same way: the order states above; "Appunti", an order kept as notes (its entry
// stays the station's word, the notes customer of the customer lists); and the serial-number
// states "Carico", "Scheda Cliente", "Fattura Cliente", "DDT Fornitore", "DDT Cliente".
const QStringList& storedKindKeywords();

// The station's word of a kind keyword (its keyword-table entry, or its translation for a kind
// outside the table); the keyword itself before the table is built.
QString stationKindWord(const QString& keyword);

// The texts a row may hold for a stored keyword: the keyword itself, then its word in the
// station's language, as older builds stored it (once when the two are one).
QStringList storedKeywordForms(const QString& italian);
// The same as the two bound values of "IN (?, ?)": the keyword, then the station's word (the
// keyword again when the two are one).
QVariantList keywordVariants(const QString& italian);

// The kind keyword a text names, its keyword or its station word (letter case and outer blanks
// ignored); empty for a text that names no stored kind.
QString kindKeywordOf(const QString& text);
// What to store for a kind chosen or typed as text: the keyword it names, else the text as it is.
QString storedKind(const QString& text);
// What a row holds exactly (the keyword, or its station word as an older build wrote it) as the
// keyword; any other text, another letter case too, as it is.
QString storedExactly(const QString& stored);
// What to show a person for a stored kind text: the station's word of the keyword it names, else
// the text as stored.
QString shownKind(const QString& stored);
// The texts a row may hold when a search asks for text: the forms of the kind it names, else the
// text alone.
QStringList kindSearchTexts(const QString& text);
// The same as bound values of an IN condition.
QVariantList kindSearchValues(const QString& text);
// Whether a stored text names the kind keyword (either form, letter case and outer blanks ignored).
bool isKind(const QString& stored, const QString& keyword);

// The causals the stock and takings filters offer ahead of the site's own, as the rows store them.
const QStringList& fixedCausals();
// The values a causal filter finds for a causal chosen in the station's words: the forms of the kind
// it names, and the stored word of a fixed causal shown translated.
QVariantList causalSearchValues(const QString& causal);

// The production centre that sends nowhere is stored as its keyword "Non in uso" (what
// parolaChiave gives for it); an older build stored the station's word, read the same. A person
// sees and picks the station's word.
//
//   if (isNotInUseCentre(dish.centre)) continue;       // no ticket
//   combo->addItem(shownCentre(row.centre));          // show
//   dish.centre = storedCentre(combo->currentText()); // store
QString notInUseCentre();
bool isNotInUseCentre(const QString& centre);  // either form, letter case and outer blanks ignored
QString shownCentre(const QString& stored);    // its station word for either form; any other centre as it is
QString storedCentre(const QString& text);     // the keyword for either form; any other centre as it is

// The unit of measure a stored unit names, as its upper-case keyword ("PZ", "KG", "GR", "LT"): the
// writers store the keyword; a row an older build made on a translated station holds the station's
// word ("PCS"), read the same. Letter case ignored, blanks not; empty for any other unit.
//
//   if (unitKeywordOf(row.unit) == QLatin1String("PZ")) pieces += row.quantity;
QString unitKeywordOf(const QString& stored);

// An invoice list row's total as the books count it: TotaleFattura to the cent, less for a credit
// note (TipoFat the keyword, or an older row's station word). Every reader that sums ListaFatture
// takes its totals from here.
platform::Currency invoiceListTotal(const QVariant& total, const QVariant& kind);

// The names of the 80 entries.
const QStringList& keywordNames();

// Builds every entry: plain entries translated, units of measure translated and upper-cased,
// "SegueAntipasti" and "SeguePrimi" from SetUp.ini [TastiSegue].
void parolechiavetradotte(const TranslateFunction& traduci = {});
