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

}  // namespace

QString paymentKeyword(qint16 number) {
    if (number >= kPaymentCash && number <= kPaymentCreditCard) return keywordOf(number);
    const QString name = number > 0 && lookups().name ? lookups().name(number).trimmed() : QString();
    return name.isEmpty() ? keywordOf(kPaymentCash) : name;
}

qint16 paymentFormOfStored(const QString& stored) {
    const QString t = stored.trimmed();
    if (t.isEmpty()) return 0;
    for (qint16 n = kPaymentCash; n <= kPaymentCreditCard; ++n)
        if (same(t, keywordOf(n)) || same(t, parolaChiave(keywordOf(n)))) return n;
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
    const qint16 n = paymentFormOfStored(shown);
    return n >= kPaymentCash && n <= kPaymentCreditCard ? keywordOf(n) : shown.trimmed();
}

void setPaymentFormLookups(PaymentFormLookups l) { lookups() = std::move(l); }
