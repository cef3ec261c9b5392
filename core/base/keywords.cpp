#include "core/base/keywords.h"

#include "core/base/settingrules.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"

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

QStringList storedKeywordForms(const QString& italian) {
    QStringList forms{italian};
    const QString word = parolaChiave(italian);
    if (!word.isEmpty() && word != italian) forms << word;
    return forms;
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
    for (const QString& w : kPlain) step([&] { e[w] = translateWith(traduci, w); });
    for (const QString& w : kUnits) step([&] { e[w] = translateWith(traduci, w).toUpper(); });
    for (const QString& w : kStates) step([&] { e[w] = translateWith(traduci, w); });
}

namespace {
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetKeywords);
}  // namespace
