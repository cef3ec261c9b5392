#include "core/base/keywords.h"

#include "core/base/settingrules.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"

namespace {

const QStringList kFirst = {
    "Cliente esterno", "Stanza", "Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom", "TABACCHERIA",
    "N° Stanze", "N° Persone", "N° Adulti", "N° Bambini", "N° Infanti", "Codice Prenotazione N°",
    "N° Notti", "Sconto", "Segue",
};
const QStringList kPlain = {
    "Si", "No", "Totale", "Totali", "Acconto", "Valuta", "Prezzo a notte", "Modalità Pagamento",
    "Trattamento", "Nome", "Pernottamento", "Cliente", "Consumi", "Ristorante", "Libera", "Occupata",
    "Prenotata", "Libere", "Occupate", "Prenotate", "Opzionate", "In Casa", "Prenotazione", "Fattura",
    "Ricevuta", "Preconto", "Produzione", "FattureRicevute", "Carico senza Documento", "DDT",
    "Contante", "Bancomat", "Bonifico", "Carta credito", "Assegno", "Requisizione",
    "Allineamento Inventario", "Nota di credito", "Nota di debito", "Carico", "Magazzino centrale",
    "Asporto",
};
const QStringList kUnits = {"Pz", "KG", "GR", "LT"};
// Names kept in rows whose entry is the keyword itself, the same in every language: warehouse 0's
// name, which transfers to it carry in their state; a person sees its translation.
const QStringList kStoredNames = {"Magazzino centrale"};
const QStringList kStoredKinds = {
    "Fattura", "Nota di credito", "Nota di Debito", "DDT", "Ricevuta", "Scontrino", "Carico", "Carico senza Documento",
    "Requisizione", "Allineamento Inventario", "Vendita", "Pernottamento", "Consumi", "Ristorante", "Ordine", "Acconto",
    "Assistenza", "Battuta Diretta",
};
// The states of order rows (and the goods receipt's "In carico"), kept in the Stato columns, and
// the production centre that sends nowhere ("Non in uso", in the centres, the dishes, the items
// and the course calls): their entries are the keywords themselves, the same in every language; a
// person sees shownKind.
const QStringList kStoredStates = {
    "In Ordine", "Inviato Storno", "In Carico Da Magazzino", "Inviato", "Stornato", "Da Magazzino", "Inviato da Magazzino", "Evaso",
    "Non Disponibile", "Stornato Da Magazzino", "In carico", "Non in uso",
};
// States kept as keywords whose table entry, where they have one, stays the station's word: "Appunti"
// (an order kept as notes) also names the notes customer of the customer lists; the states of the
// serial-number register.
const QStringList kShownStates = {"Appunti", "Scheda Cliente", "Fattura Cliente", "DDT Fornitore", "DDT Cliente"};
const QStringList& storedWords() {
    static const QStringList all = kStoredKinds + kStoredStates + kShownStates;
    return all;
}
const QStringList kStates = {
    "In Ordine", "Inviato Storno", "In Carico Da Magazzino", "Inviato", "Stornato", "Da Magazzino",
    "Inviato da Magazzino", "Evaso", "Non Disponibile", "Appunti", "Stornato Da Magazzino", "In carico",
    "Non in uso",
};

// A course-call key of SetUp.ini [TastiSegue]: "?" gives the second text.
QString courseCall(const TranslateFunction& tr, const QString& key, const QString& def, const QString& replacement) {
    const QString value = LeggiIni(settings::filePath(settings::File::StationSetUp), "TastiSegue", key, translateWith(tr, def));
    return value.toUpper() == QLatin1String("?") ? translateWith(tr, replacement) : value;
}

}  // namespace

QString translateWith(const TranslateFunction& traduci, const QString& text) {
    return traduci ? traduci(text) : text.trimmed();
}

KeywordTable& ParoleChiave() {
    static KeywordTable t;
    return t;
}

void resetKeywords() { ParoleChiave() = KeywordTable{}; }

QString parolaChiave(const QString& italian) { return ParoleChiave().value(italian); }

const QStringList& storedKindKeywords() { return kStoredKinds; }

QString stationKindWord(const QString& keyword) {
    const KeywordTable& t = ParoleChiave();
    const auto k = t.kindWords.constFind(keyword);
    if (k != t.kindWords.constEnd()) return *k;
    const QString entry = t.value(keyword);
    return entry.isEmpty() ? keyword : entry;
}

QStringList storedKeywordForms(const QString& italian) {
    QStringList forms{italian};
    const QString word = stationKindWord(italian);
    if (!word.isEmpty() && word != italian) forms << word;
    return forms;
}

QVariantList keywordVariants(const QString& italian) {
    const QStringList forms = storedKeywordForms(italian);
    return {forms.first(), forms.last()};
}

QString kindKeywordOf(const QString& text) {
    const KeywordTable& t = ParoleChiave();
    // Rows hold a kind as written: found without a copy of the text.
    if (const auto e = t.kindOfExactText.constFind(text); e != t.kindOfExactText.constEnd()) return *e;
    const QString key = text.trimmed().toUpper();
    if (key.isEmpty()) return QString();
    const auto k = t.kindOfText.constFind(key);
    if (k != t.kindOfText.constEnd()) return *k;
    // Before the table is built: the keywords themselves.
    for (const QString& w : storedWords())
        if (w.toUpper() == key) return w;
    return QString();
}

QString storedKind(const QString& text) {
    const QString k = kindKeywordOf(text);
    return k.isEmpty() ? text : k;
}

QString storedExactly(const QString& stored) {
    const KeywordTable& t = ParoleChiave();
    const auto e = t.kindOfExactText.constFind(stored);  // before the table is built a keyword is itself
    return e != t.kindOfExactText.constEnd() ? *e : stored;
}

QString shownKind(const QString& stored) {
    const QString k = kindKeywordOf(stored);
    return k.isEmpty() ? stored : stationKindWord(k);
}

QStringList kindSearchTexts(const QString& text) {
    const QString k = kindKeywordOf(text);
    return k.isEmpty() ? QStringList{text} : storedKeywordForms(k);
}

QVariantList kindSearchValues(const QString& text) {
    QVariantList out;
    for (const QString& t : kindSearchTexts(text)) out << t;
    return out;
}

const QStringList& fixedCausals() {
    static const QStringList words{QStringLiteral("Scontrino"), QStringLiteral("Vendita Cliente"), QStringLiteral("Storno"),
                                   QStringLiteral("Fatt. da DDT"), QStringLiteral("Vendita")};
    return words;
}

QVariantList causalSearchValues(const QString& causal) {
    QVariantList values = kindSearchValues(causal);
    const QString typed = causal.trimmed();
    for (const QString& stored : fixedCausals())
        if (typed == Traduci(stored) && !values.contains(stored)) values << stored;
    return values;
}

bool isKind(const QString& stored, const QString& keyword) {
    const QString k = kindKeywordOf(stored);
    if (!k.isEmpty()) return k.compare(keyword, Qt::CaseInsensitive) == 0;
    const QString key = stored.trimmed().toUpper();
    for (const QString& f : storedKeywordForms(keyword))
        if (f.toUpper() == key) return true;
    return false;
}

const QStringList& keywordNames() {
    static const QStringList names = kFirst + QStringList{"SegueAntipasti", "SeguePrimi"} + kPlain + kUnits + kStates;
    return names;
}

void parolechiavetradotte(const TranslateFunction& traduci) {
    auto& e = ParoleChiave().entries;
    const auto step = [](const std::function<void()>& f) { runStep("global", "parolechiavetradotte", f); };
    for (const QString& w : kFirst) step([&] { e[w] = translateWith(traduci, w); });
    step([&] { e["SegueAntipasti"] = courseCall(traduci, "SegueAntipasti", "Segue Antipasti", "Segue antipasti"); });
    step([&] { e["SeguePrimi"] = courseCall(traduci, "SeguePrimi", "Segue Primi", "Segue primi"); });
    for (const QString& w : kPlain) step([&] { e[w] = kStoredNames.contains(w) ? w : translateWith(traduci, w); });
    for (const QString& w : kUnits) step([&] { e[w] = translateWith(traduci, w).toUpper(); });
    for (const QString& w : kStates) step([&] { e[w] = kStoredStates.contains(w) ? w : translateWith(traduci, w); });
    // The stored kinds: the table's entry where the kind has one, else its translation. A word
    // two kinds share names the first (the keyword's own spelling wins over a station word).
    auto& words = ParoleChiave().kindWords;
    auto& of = ParoleChiave().kindOfText;
    auto& exact = ParoleChiave().kindOfExactText;
    words.clear();
    of.clear();
    exact.clear();
    for (const QString& w : kStoredKinds) {
        step([&] { words[w] = e.contains(w) ? e.value(w) : translateWith(traduci, w); });
        of.insert(w.toUpper(), w);
        exact.insert(w, w);
    }
    for (const QString& w : kStoredStates + kShownStates) {
        step([&] { words[w] = translateWith(traduci, w); });
        of.insert(w.toUpper(), w);
        exact.insert(w, w);
    }
    for (const QString& w : storedWords()) {
        const QString word = words.value(w);
        if (!of.contains(word.toUpper())) of.insert(word.toUpper(), w);
        if (!exact.contains(word)) exact.insert(word, of.value(word.toUpper()));
    }
}

namespace {
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetKeywords);
}  // namespace

QString unitKeywordOf(const QString& stored) {
    const QString u = stored.toUpper();
    if (u.isEmpty()) return QString();
    for (const QString& k : kUnits)
        if (u == k.toUpper()) return u;
    for (const QString& k : kUnits)
        if (u == parolaChiave(k).toUpper()) return k.toUpper();
    return QString();
}

platform::Currency invoiceListTotal(const QVariant& total, const QVariant& kind) {
    const platform::Currency c = centsFromStored(total);
    return isKind(kind.toString(), QStringLiteral("Nota di credito")) ? -c : c;
}

QString notInUseCentre() { return QStringLiteral("Non in uso"); }

bool isNotInUseCentre(const QString& centre) { return isKind(centre, notInUseCentre()); }

QString shownCentre(const QString& stored) { return isNotInUseCentre(stored) ? stationKindWord(notInUseCentre()) : stored; }

QString storedCentre(const QString& text) { return isNotInUseCentre(text) ? notInUseCentre() : text; }
