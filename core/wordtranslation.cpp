/*
 * Passes a word through the installed translator, or returns it unchanged while none is set.
 */
#include "core/wordtranslation.h"

namespace {
WordTranslator& translator() {
    static WordTranslator t;
    return t;
}
}  // namespace

QString translatedWord(const QString& italian) { return translator() ? translator()(italian) : italian; }

void setWordTranslator(WordTranslator t) { translator() = std::move(t); }
