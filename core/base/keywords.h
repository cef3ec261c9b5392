#pragma once
// The keyword table: words stored in the databases and files as document kinds, states, causals
// and labels, each the translation of its Italian text into the station's language.
//
//   parolechiavetradotte(traduci);     // at start-up, once the translation list is loaded
//   if (kind == parolaChiave("Fattura")) ...
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// Translates a visible text into the interface language. An empty translator keeps the text
// (trimmed), as on an Italian station.
using TranslateFunction = std::function<QString(const QString&)>;
QString translateWith(const TranslateFunction& traduci, const QString& text);

struct KeywordTable {
    QHash<QString, QString> entries;  // Italian text (or course-call key) -> value
    QString value(const QString& italian) const { return entries.value(italian); }
};

KeywordTable& ParoleChiave();
void resetKeywords();  // tests

// The value of an entry; empty before the table is built or for a name that is not an entry.
QString parolaChiave(const QString& italian);

// The texts a row may hold for a keyword stored by a document writer: the keyword itself, as the
// writers store it in every language, then its word in the station's language, as older builds
// stored it (once when the two are one).
QStringList storedKeywordForms(const QString& italian);

// The names of the 80 entries.
const QStringList& keywordNames();

// Builds every entry: plain entries translated, units of measure translated and upper-cased,
// "SegueAntipasti" and "SeguePrimi" from SetUp.ini [TastiSegue].
void parolechiavetradotte(const TranslateFunction& traduci = {});
