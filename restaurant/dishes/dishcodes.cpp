#include "restaurant/dishes/dishcodes.h"

#include "core/base/keywords.h"

QString followingDishCode(const QString& code) {
    bool ok = false;
    const qint64 n = code.trimmed().toLongLong(&ok);
    if (!ok) throw AppError(13, QStringLiteral("Type mismatch"));
    return QStringLiteral("%1").arg(n + 1, 6, 10, QLatin1Char('0'));
}

QString nextDishCode(platform::UnitOfWork& uow, const QString& none) {
    QSqlQuery q = uow.query(QStringLiteral("SELECT CodPiatto FROM TabellaPiatti WHERE CodPiatto NOT LIKE '%P' "
                                           "ORDER BY CodPiatto DESC LIMIT 1"));
    if (!q.next()) return none;
    QString code = followingDishCode(q.value(0).toString());
    q.finish();
    // Codes stored without their leading zeros sort after the six-digit ones: the next code is
    // never one a dish already has, nor another dish's number written otherwise.
    while (uow.scalar(QStringLiteral("SELECT 1 FROM TabellaPiatti WHERE CodPiatto = ? OR "
                                     "(CodPiatto NOT LIKE '%P' AND CodPiatto NOT GLOB '*[^0-9 ]*' AND CAST(CodPiatto AS INTEGER) = ?)"),
                      {code, code.toLongLong()})
               .isValid())
        code = followingDishCode(code);
    return code;
}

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
        uow.exec(QStringLiteral("UPDATE TabellaPiatti SET nomeitaliano = ? WHERE NomeAbb = ? AND nomeitaliano = ?"), {key, word, word});
        uow.exec(QStringLiteral("UPDATE TabellaPiatti SET NomeAbb = ? WHERE NomeAbb = ?"), {key, word});
    }
}
