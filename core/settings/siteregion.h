#pragma once
// The site's own money: one currency and one set of VAT rates for every station of the site,
// whatever language each station shows. Settled when the site is made, from the language it is
// made in, and kept in the site's StFisc.ini (database root) under [Sito]: Lingua, the language
// whose defaults the site's figures take, and Valuta, its currency word. A site made before the
// setting existed settles it on the master from the station that first reads it.
//
//   d.priceCurrency = siteCurrency();                // "Euro", or "Ksch"
//   const qint16 rate = siteFoodVatRate();           // 10, or 16
//
// The interface language (station().Lingua) changes only texts and the forms of numbers and dates.
#include <QString>

// An Italian site: the euro, the Italian VAT rates and banknotes.
bool siteItalian();
// The site's default food rate: 10 % on an Italian site, 16 % on any other.
qint16 siteFoodVatRate();
// The site's currency word: "Euro" on an Italian site, "Ksch" on any other.
QString siteCurrency();
// The sign shown after an amount of the site's currency: "€" or "Ksc".
QString siteCurrencySign();
// A new site's [Sito] from the language it is made in (nothing written where it is settled).
void settleSiteRegion(const QString& home, const QString& language);
// Read [Sito] again at the next use (after its file was changed from outside).
void rereadSiteRegion();
