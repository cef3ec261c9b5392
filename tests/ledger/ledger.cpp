/*
 * Turns each comparison of a business day into a recorded outcome, and a failed one into either a
 * reported known fault or a test failure. Both same() overloads end in holds(), which notes the
 * result under "check/case" and looks for a table entry that applies to this run. close() then
 * reads those notes to find entries whose cases no longer fail, so it has to come after the last
 * check.
 */
#include "ledger.h"

#include "knownfaults.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::Currency;

const std::vector<KnownFault>& knownFaults() { return kKnownFaults; }

// The last number in the text wins, so a label holding digits before the amount does no harm. With
// both marks present the later one is the decimal mark: "1.234,50" splits into "1.234" and "50"
// and is read as 1234.50.
Currency moneyIn(const QString& text, bool* ok) {
    static const QRegularExpression number(QStringLiteral("(-\\s*)?\\d[\\d.,]*"));
    QRegularExpressionMatch last;
    for (auto it = number.globalMatch(text); it.hasNext();) last = it.next();
    if (ok) *ok = last.hasMatch();
    if (!last.hasMatch()) return Currency();
    QString digits = last.captured(0);
    const bool negative = digits.startsWith('-');
    digits.remove(QRegularExpression(QStringLiteral("[-\\s]")));
    while (digits.endsWith('.') || digits.endsWith(',')) digits.chop(1);
    const int comma = digits.lastIndexOf(','), dot = digits.lastIndexOf('.');
    int mark = std::max(comma, dot);
    // With one kind of mark only, a repeated mark or one followed by three digits groups thousands
    // ("1.234", "1.234.567").
    if (mark >= 0 && (comma < 0 || dot < 0) && (digits.count(digits[mark]) > 1 || digits.size() - mark - 1 == 3)) mark = -1;
    QString whole = mark < 0 ? digits : digits.left(mark);
    const QString decimals = mark < 0 ? QString() : digits.mid(mark + 1);
    whole.remove('.').remove(',');
    Currency c = Currency::fromText(whole.isEmpty() ? QStringLiteral("0") : whole + (decimals.isEmpty() ? "" : "." + decimals));
    return negative ? -c : c;
}

QString money(Currency c) { return c.toText(2); }

Ledger::Ledger(const QString& language, const QString& screen, bool scripted)
    : language_(language), screen_(screen), scripted_(scripted) {}

// Closes a day that was left early, so the stale entries are still looked for.
Ledger::~Ledger() {
    if (!closed_) close();
}

bool Ledger::applies(const KnownFault& f) const {
    QString where = QString::fromUtf8(f.where);
    if (where.isEmpty()) return true;
    // "not English+800x600": every run but those.
    if (where.startsWith(QLatin1String("not "))) {
        // KnownFault holds bare pointers, so the bytes need a named owner that outlives the
        // recursive call.
        const QByteArray rest = where.mid(4).toUtf8();
        return !applies(KnownFault{f.cases, rest.constData(), f.words});
    }
    for (const QString& tag : where.split('+')) {
        // A tag with "@" is compared with the whole run; any other may match the language or the
        // screen.
        if (tag.contains('@')) {
            if (tag != run()) return false;
        } else if (tag != language_ && tag != screen_) {
            return false;
        }
    }
    return true;
}

const KnownFault* Ledger::known(const QString& check, const QString& caseName) const {
    for (const KnownFault& f : knownFaults())
        if (QString::fromUtf8(f.cases).split('|').contains(check + "/" + caseName) && applies(f)) return &f;
    return nullptr;
}

bool Ledger::holds(const QString& check, const QString& caseName, bool ok, const QString& detail) {
    const QString key = check + "/" + caseName;
    // One failure sticks: a case evaluated as true, false, true stays false.
    outcome_[key] = outcome_.value(key, true) && ok;
    if (ok) return true;
    const QString line = QStringLiteral("[%1] %2: %3 (%4)").arg(check, caseName, detail, run());
    // A known fault adds no test failure, yet the caller still gets false.
    if (const KnownFault* f = known(check, caseName)) {
        knownSeen_ << line;
        std::cout << "known fault \"" << f->words << "\"\n    " << line.toStdString() << std::endl;
        return false;
    }
    newFaults_ << line;
    ADD_FAILURE() << line.toStdString();
    return false;
}

bool Ledger::same(const QString& check, const QString& caseName, const QString& left, const QString& right) {
    return holds(check, caseName, left == right, QStringLiteral("%1 <> %2").arg(left, right));
}

bool Ledger::same(const QString& check, const QString& caseName, const QString& leftWhat, Currency left,
                  const QString& rightWhat, Currency right) {
    // The amounts themselves are compared; the two-decimal text serves only the message.
    return holds(check, caseName, left == right,
                 QStringLiteral("%1 %2 <> %3 %4").arg(leftWhat, money(left), rightWhat, money(right)));
}

void Ledger::close() {
    closed_ = true;
    // An unscripted day may never provoke a fault, so a pass there doesn't show it mended.
    if (!scripted_) return;
    for (const KnownFault& f : knownFaults()) {
        if (!applies(f)) continue;
        // Mended when every case of the entry that the day reached passed; a case the day never
        // reached proves nothing either way.
        bool reached = false, passed = true;
        // For "a|b", a passed and b unreached counts as mended; a passed and b failed doesn't.
        for (const QString& key : QString::fromUtf8(f.cases).split('|')) {
            if (!outcome_.contains(key)) continue;
            reached = true;
            passed = passed && outcome_.value(key);
        }
        if (reached && passed)
            ADD_FAILURE() << "mended: remove this entry: " << f.cases << " (" << f.where << ") \"" << f.words << "\" ("
                          << run().toStdString() << ")";
    }
}
