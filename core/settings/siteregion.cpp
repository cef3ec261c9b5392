/*
 * Answers whether the site is Italian and which currency it uses from one cached record of the
 * [Sito] section. The record holds until the database root changes, a state reset or
 * rereadSiteRegion empties it, or settleSiteRegion writes the section. Where Lingua is absent the
 * station's own language decides, and only a master with a root stores that choice.
 */
#include "core/settings/siteregion.h"

#include "core/base/inifiles.h"
#include "core/base/stationstate.h"

#include <optional>

namespace {

const QString kSection = QStringLiteral("Sito");
const QString kItalian = QStringLiteral("Italiano");

struct Region {
    QString root;  // the database root it was read from
    bool italian = true;
    QString currency;
};

std::optional<Region>& cached() {
    static std::optional<Region> r;
    return r;
}
const bool registered = registerStateReset([] { cached().reset(); });

QString currencyOf(bool italian) { return italian ? QStringLiteral("Euro") : QStringLiteral("Ksch"); }

const Region& region() {
    const StationState& st = station();
    std::optional<Region>& r = cached();
    // A record made while the root was still empty no longer matches once CheckRete has set one,
    // so it is read again.
    if (r && r->root == st.databaseRoot) return *r;
    Region n;
    n.root = st.databaseRoot;
    const QString file = st.databaseRoot + QStringLiteral("\\StFisc.ini");
    const QString missing = QStringLiteral("\x01");
    QString language = st.databaseRoot.isEmpty() ? missing : LeggiIni(file, kSection, QStringLiteral("Lingua"), missing);
    if (language == missing) {
        // A site older than the setting: the language of the station that finds it missing, kept
        // from now on when this station is the site's own.
        language = st.Lingua;
        if (st.isMaster && !st.databaseRoot.isEmpty()) settleSiteRegion(st.databaseRoot, language);
    }
    n.italian = language == kItalian;
    // Read after the settling above, so a master finds the word it has just written; a station
    // that finds none derives it, Euro for Italiano and Ksch for another language.
    n.currency = st.databaseRoot.isEmpty() ? missing : LeggiIni(file, kSection, QStringLiteral("Valuta"), missing);
    if (n.currency == missing || n.currency.trimmed().isEmpty()) n.currency = currencyOf(n.italian);
    r = n;
    return *r;
}

}  // namespace

bool siteItalian() { return region().italian; }
qint16 siteFoodVatRate() { return siteItalian() ? 10 : 16; }
QString siteCurrency() { return region().currency; }
QString siteCurrencySign() { return siteItalian() ? QStringLiteral("€") : QStringLiteral("Ksc"); }

void rereadSiteRegion() { cached().reset(); }

void settleSiteRegion(const QString& home, const QString& language) {
    const QString file = home + QStringLiteral("\\StFisc.ini");
    const QString missing = QStringLiteral("\x01");
    // A stored Lingua alone marks the site as settled: a second call with another language changes
    // nothing.
    if (LeggiIni(file, kSection, QStringLiteral("Lingua"), missing) != missing) return;
    const bool italian = language == kItalian;
    ScriviIni(file, kSection, QStringLiteral("Lingua"), italian ? kItalian : language);
    ScriviIni(file, kSection, QStringLiteral("Valuta"), currencyOf(italian));
    cached().reset();
}
