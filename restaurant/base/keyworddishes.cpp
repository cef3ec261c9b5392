/*
 * Maps a fixed list of dish keywords to the station's own words and back, and moves database rows
 * from such a word to its keyword. Both directions ask parolaChiave at each call, and a keyword
 * that has no word stands for itself.
 */
#include "restaurant/base/keyworddishes.h"

#include "core/base/keywords.h"


const QStringList& keywordDishes() {
    static const QStringList keys{QStringLiteral("Sconto"), QStringLiteral("Segue"), QStringLiteral("SegueAntipasti"),
                                  QStringLiteral("SeguePrimi")};
    return keys;
}

QString storedDishName(const QString& name) {
    for (const QString& key : keywordDishes()) {
        const QString word = parolaChiave(key);
        if (!word.isEmpty() && name == word) return key;
    }
    return name;
}

QString shownDishName(const QString& stored) {
    if (!keywordDishes().contains(stored)) return stored;
    const QString word = parolaChiave(stored);
    return word.isEmpty() ? stored : word;
}

void storeKeywordDishesAsKeywords(platform::UnitOfWork& uow) {
    for (const QString& key : keywordDishes()) {
        const QString word = parolaChiave(key);
        if (word.isEmpty() || word == key) continue;
        if (uow.scalar(QStringLiteral("SELECT 1 FROM TabellaPiatti WHERE NomeAbb = ?"), {key}).isValid()) continue;
        // The full name must change first: this WHERE finds the row by its old short name, which
        // the next update replaces. A full name that differs from the word stays.
        uow.exec(QStringLiteral("UPDATE TabellaPiatti SET nomeitaliano = ? WHERE NomeAbb = ? AND nomeitaliano = ?"), {key, word, word});
        uow.exec(QStringLiteral("UPDATE TabellaPiatti SET NomeAbb = ? WHERE NomeAbb = ?"), {key, word});
    }
}
