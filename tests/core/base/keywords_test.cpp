#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "sitefixture.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(Keywords, ItalianStationKeepsEveryWord) {
    SiteFixture site;
    parolechiavetradotte();
    const QStringList& names = keywordNames();
    EXPECT_EQ(names.size(), 80);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 80);
    for (const QString& n : names) {
        if (n == "SegueAntipasti" || n == "SeguePrimi") continue;
        const QString expected = QStringList{"Pz", "KG", "GR", "LT"}.contains(n) ? n.toUpper() : n;
        EXPECT_EQ(parolaChiave(n), expected) << n.toStdString();
    }
    EXPECT_EQ(parolaChiave(QString::fromUtf8("Modalità Pagamento")), QString::fromUtf8("Modalità Pagamento"));
    EXPECT_EQ(parolaChiave("Pz"), "PZ");
    EXPECT_EQ(parolaChiave("SegueAntipasti"), "Segue Antipasti");
    EXPECT_EQ(parolaChiave("SeguePrimi"), "Segue Primi");
    EXPECT_EQ(parolaChiave("Nessuna"), "");
}

TEST(Keywords, EnglishStationAndCourseCallKeys) {
    SiteFixture site;
    station().Lingua = "English";
    // A translation list that knows a few words, looked up by the upper-cased Italian text.
    const QHash<QString, QString> list = {{"FATTURA", "Invoice"}, {"KG", "kg"}, {"SEGUE ANTIPASTI", "Next starters"},
                                          {"SEGUE PRIMI", "Next first courses"}};
    const TranslateFunction tr = [&list](const QString& t) { return list.value(t.trimmed().toUpper(), t.trimmed()); };
    site.setIni("SetUp.ini", "TastiSegue", "SegueAntipasti", "?");
    site.setIni("SetUp.ini", "TastiSegue", "SeguePrimi", "Avanti i primi");
    parolechiavetradotte(tr);
    EXPECT_EQ(parolaChiave("Fattura"), "Invoice");
    EXPECT_EQ(parolaChiave("Ricevuta"), "Ricevuta");  // not in the list: stays Italian
    EXPECT_EQ(parolaChiave("KG"), "KG");
    EXPECT_EQ(parolaChiave("SegueAntipasti"), "Next starters");  // "?" gives the translation of "Segue antipasti"
    EXPECT_EQ(parolaChiave("SeguePrimi"), "Avanti i primi");
}
