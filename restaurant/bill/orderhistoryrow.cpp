/*
 * Writes order history rows through a unit of work and turns their stored amounts and descriptions
 * back into values to sum or show. The two store functions append rows as given, without adjusting
 * a discount's sign. Reading goes from the raw cell through storedHistoryAmount to HistoryAmounts,
 * where the sign of a discount row is settled. Because the description decides that sign, the
 * words matched there must cover those the rows were stored with.
 */
#include "restaurant/bill/orderhistoryrow.h"

#include "core/base/keywords.h"
#include "platform/database.h"
#include "platform/unitofwork.h"

#include <QDateTime>

namespace {

// An empty optional becomes a null variant that still carries the Currency type, so the missing
// amount is bound as a null and not as 0.
QVariant nullable(const std::optional<platform::Currency>& v) {
    return v ? QVariant::fromValue(*v) : QVariant(QMetaType::fromType<platform::Currency>());
}

}  // namespace

void storeOrderHistoryLine(platform::UnitOfWork& uow, const OrderHistoryLine& line, const QDate& day) {
    // The values are bound by position, so their order must follow the column list.
    uow.exec(QStringLiteral("INSERT INTO StoricoComande (numordine, descrizionepiatto, CostoValore, Quantita, "
                            "cod_fattura_ricevuta, flag_fattura, Data) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {line.order, line.description, nullable(line.amount),
              line.quantity ? QVariant(*line.quantity) : QVariant(QMetaType(QMetaType::Double)), line.document, line.invoice,
              day});
}

void storeYearlyHistoryLine(platform::UnitOfWork& uow, const QString& table, const YearlyHistoryLine& line, const QDate& day,
                            std::optional<int> pendingYear) {
    // A table name cannot be bound as a parameter and is joined into the SQL text below, so it has
    // to be checked before the statement is built.
    platform::checkIdentifier(table, true);
    QVariantList values{line.order, line.description, QVariant::fromValue(line.amount), line.quantity, line.genere, line.codice,
                        QDateTime(day, QTime(0, 0)), line.ora};
    // The year goes in front because Anno is then the first column named; with it the statement
    // has nine placeholders, without it eight.
    if (pendingYear) values.prepend(*pendingYear);
    uow.exec(QStringLiteral("INSERT INTO ") + table + (pendingYear ? QStringLiteral(" (Anno, ") : QStringLiteral(" (")) +
                 QStringLiteral("numordine, descrizionepiatto, CostoValore, Quantita, Genere, CodicePiatto, Data, Ora) VALUES (") +
                 (pendingYear ? QStringLiteral("?, ") : QString()) + QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?)"),
             values);
}

// A null cell or a blank text gives nothing rather than 0, so a caller can tell a missing amount
// from a zero one. Text with one comma and no point has the comma replaced: "4,50" is read as
// 4.50. Text holding both signs, such as "1.234,50", is passed on unchanged.
std::optional<platform::Currency> storedHistoryAmount(const QVariant& stored) {
    if (stored.isNull()) return std::nullopt;
    if (stored.metaType().id() == QMetaType::QString) {
        const QString text = stored.toString().trimmed();
        if (text.isEmpty()) return std::nullopt;
        // A number stored as text in a number column is one the file could not take as a number:
        // the rows of the older sites carry the decimal comma of their Italian stations ("4,50").
        if (text.count(QLatin1Char(',')) == 1 && !text.contains(QLatin1Char('.')))
            return platform::Currency::fromText(QString(text).replace(QLatin1Char(','), QLatin1Char('.'))).rounded(2);
    }
    return platform::Currency::fromVariant(stored).rounded(2);
}

// A document's discount row carries the keyword "Sconto"; the rows an older station wrote in
// another language carry that station's word for it.
HistoryAmounts::HistoryAmounts() : discount_(parolaChiave(QStringLiteral("Sconto")).trimmed()) {
    // An empty discount_ means there is no second word to look for. isDiscount must test for that,
    // since every string contains the empty string.
    if (discount_.compare(QLatin1String("Sconto"), Qt::CaseInsensitive) == 0) discount_.clear();
}

// A match anywhere in the description is enough, so "Sconto 10%" counts as a discount too.
bool HistoryAmounts::isDiscount(const QString& description) const {
    return description.contains(QLatin1String("Sconto"), Qt::CaseInsensitive) ||
           (!discount_.isEmpty() && description.contains(discount_, Qt::CaseInsensitive));
}

// Only a positive discount is turned round: 5.00 and -5.00 under "Sconto" both give -5.00, while a
// dish at 13.50 stays 13.50.
platform::Currency HistoryAmounts::operator()(const QString& description, const QVariant& stored) const {
    const platform::Currency v = storedHistoryAmount(stored).value_or(platform::Currency());
    if (v > platform::Currency() && isDiscount(description)) return -v;
    return v;
}

// Looks the station's word up again at each call, so a loop over rows should hold one
// HistoryAmounts instead.
platform::Currency historyLineAmount(const QString& description, const QVariant& stored) {
    return HistoryAmounts()(description, stored);
}

QString historyDiscountKeyword() { return QStringLiteral("Sconto"); }

// Here the whole trimmed description must be the keyword, unlike the looser match in isDiscount:
// "Sconto 10%" is shown as stored. With no word for the keyword, the stored text is kept.
QString shownHistoryDescription(const QString& description) {
    if (description.trimmed().compare(historyDiscountKeyword(), Qt::CaseInsensitive) != 0) return description;
    const QString word = parolaChiave(historyDiscountKeyword());
    return word.isEmpty() ? description : word;
}
