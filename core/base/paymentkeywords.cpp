#include "core/base/paymentkeywords.h"

#include "core/base/keywords.h"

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

}  // namespace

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
    const qint16 n = paymentFormOfStored(stored);
    if (n >= kPaymentCash && n <= kPaymentCreditCard) {
        const QString shown = parolaChiave(keywordOf(n));
        return shown.isEmpty() ? keywordOf(n) : shown;
    }
    return stored;
}

QString paymentKeywordOfChosen(const QString& shown) {
    // A site's own form is stored by its name: no look-up of the site's forms is needed (a save
    // asks this inside its unit of work, where the bookings file is the unit's).
    const qint16 n = standingFormOf(shown.trimmed());
    return n != 0 ? keywordOf(n) : shown.trimmed();
}

void setPaymentFormLookups(PaymentFormLookups l) { lookups() = std::move(l); }
