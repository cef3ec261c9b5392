#pragma once
// The books of a business day, checked: each invariant is a named check of cases ("numbering",
// "restaurant receipts unique"), each case comparing two sides and printing both when they
// differ. A failing case that the known-fault table explains is reported with the fault's words
// and passes while the fault is open; a known fault whose case passes on the scripted day fails
// with "mended: remove this entry", so the table cannot go stale.
#include "platform/currency.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

// A fault of the day known to be open, quoted from the issue that lists it. `where` narrows it to a
// run: "" every run, else any of the run's tags ("English", "800x600", "Italiano@1024x768") that
// must all hold, separated by "+".
struct KnownFault {
    const char* cases;  // "check/case", or several separated by "|" where the one fault shows in each
    const char* where;  // "" every run; "English", "800x600", "English+800x600" only those; "not ..." all but those
    const char* words;  // the fault as the issue words it ("new: ..." for a fault the issue does not list)
};

const std::vector<KnownFault>& knownFaults();

// "12,50", "1.234,50", "-0,50", "€ 3.00", "Totale Incasso: 7,00" as money; nullopt-free: text
// without a number reads 0 and sets *ok false.
platform::Currency moneyIn(const QString& text, bool* ok = nullptr);
QString money(platform::Currency c);  // "12.50", the form both sides are printed in

class Ledger {
public:
    // scripted: the scripted day, where every applicable known fault must still show.
    Ledger(const QString& language, const QString& screen, bool scripted);
    ~Ledger();
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;

    // One case of an invariant: passes when the sides are equal.
    bool same(const QString& check, const QString& caseName, const QString& left, const QString& right);
    bool same(const QString& check, const QString& caseName, const QString& leftWhat, platform::Currency left,
              const QString& rightWhat, platform::Currency right);
    bool holds(const QString& check, const QString& caseName, bool ok, const QString& detail);

    // Ends the day: a known fault of this run whose case passed fails as mended. Called once.
    void close();

    QStringList knownSeen() const { return knownSeen_; }
    // Failures not explained by a known fault, as printed.
    QStringList newFaults() const { return newFaults_; }
    QString run() const { return language_ + "@" + screen_; }
    QString language() const { return language_; }

private:
    const KnownFault* known(const QString& check, const QString& caseName) const;
    bool applies(const KnownFault& f) const;

    QString language_, screen_;
    bool scripted_;
    bool closed_ = false;
    QMap<QString, bool> outcome_;  // "check/case" -> every evaluation passed
    QStringList knownSeen_, newFaults_;
};
