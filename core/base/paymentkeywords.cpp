#include "core/base/paymentkeywords.h"

#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"

#include <QHash>
#include <algorithm>

namespace {

PaymentFormLookups& lookups() {
    static PaymentFormLookups l;
    return l;
}

const QString& keywordOf(qint16 number) {
    static const QString words[] = {QStringLiteral("Contante"), QStringLiteral("Bancomat"), QStringLiteral("Carta credito")};
    return words[number - 1];
}

bool same(const QString& a, const QString& b) { return !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }

// The number of a text that is one of the three standing forms' keywords, as stored or in the
// station's language; 0 otherwise.
qint16 standingFormOf(const QString& t) {
    for (qint16 n = kPaymentCash; n <= kPaymentCreditCard; ++n)
        if (same(t, keywordOf(n)) || same(t, parolaChiave(keywordOf(n)))) return n;
    return 0;
}

// The station's word for a keyword of siteFormKeywords: the keyword table's ("Assegno",
// "Bonifico"), else its translation ("Ticket", "Vaglia").
QString siteFormWord(const QString& keyword) {
    const QString word = parolaChiave(keyword);
    return word.isEmpty() ? Traduci(keyword) : word;
}

// The rows of the site's forms read on this station, by their shown text (upper-cased).
QHash<QString, QString>& rowsByShownText() {
    static QHash<QString, QString> rows;
    return rows;
}

[[maybe_unused]] const bool resetRegistered = registerStateReset([] { rowsByShownText().clear(); });

}  // namespace

const QStringList& siteFormKeywords() {
    static const QStringList keywords = {QStringLiteral("Ticket"), QStringLiteral("Assegno"), QStringLiteral("Bonifico"),
                                         QStringLiteral("Vaglia")};
    return keywords;
}

QString siteFormKeywordOf(const QString& text) {
    const QString t = text.trimmed();
    for (const QString& k : siteFormKeywords())
        if (same(t, k) || same(t, siteFormWord(k))) return k;
    return t.isEmpty() || !lookups().causalKeyword ? QString() : lookups().causalKeyword(t);
}

void noteSiteFormRow(const QString& stored) {
    const QString t = stored.trimmed();
    if (!siteFormKeywordOf(t).isEmpty()) rowsByShownText().insert(paymentFormText(t).toUpper(), t);
}

QString paymentKeyword(qint16 number) {
    if (number >= kPaymentCash && number <= kPaymentCreditCard) return keywordOf(number);
    const QString name = number > 0 && lookups().name ? lookups().name(number).trimmed() : QString();
    return name.isEmpty() ? keywordOf(kPaymentCash) : name;
}

qint16 paymentFormOfStored(const QString& stored) {
    const QString t = stored.trimmed();
    if (t.isEmpty()) return 0;
    if (const qint16 n = standingFormOf(t)) return n;
    return lookups().number ? lookups().number(t) : qint16(0);
}

QString paymentFormText(const QString& stored) {
    const QString t = stored.trimmed();
    if (const qint16 n = standingFormOf(t)) {
        const QString shown = parolaChiave(keywordOf(n));
        return shown.isEmpty() ? keywordOf(n) : shown;
    }
    if (const QString k = siteFormKeywordOf(t); !k.isEmpty()) return siteFormWord(k);
    return stored;
}

QString paymentKeywordOfChosen(const QString& shown) {
    // A site's own form is stored by its name: no look-up of the site's forms is needed (a save
    // asks this inside its unit of work, where the bookings file is the unit's).
    const QString t = shown.trimmed();
    if (const qint16 n = standingFormOf(t)) return keywordOf(n);
    if (const auto row = rowsByShownText().constFind(t.toUpper()); row != rowsByShownText().constEnd()) return *row;
    const QString k = siteFormKeywordOf(t);
    return k.isEmpty() ? t : k;
}

qint16 tillPaymentForm(qint16 number) {
    if (number <= 10 || !lookups().causalCode) return number;
    const qint16 key = lookups().causalCode(paymentKeyword(number));
    return key > 0 ? key : number;
}

void setPaymentFormLookups(PaymentFormLookups l) { lookups() = std::move(l); }

platform::Currency mealTicketsPaying(platform::Currency worth, platform::Currency total) {
    return std::max(platform::Currency(), std::min(worth, total));
}
