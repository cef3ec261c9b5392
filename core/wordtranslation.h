#pragma once
// The translation of visible words used by the shared helpers. The translation service installs
// itself here at start-up; until then words stay in Italian.
#include <QString>
#include <functional>

using WordTranslator = std::function<QString(const QString&)>;

QString translatedWord(const QString& italian);
void setWordTranslator(WordTranslator t);  // empty restores the identity
