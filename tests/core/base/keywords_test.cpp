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

// The stored kinds on an English station: the keyword is stored, the station's word shown, and a
// text in either form (any case, outer blanks) names the keyword; a kind outside the keyword table
// takes its translation; any other text passes unchanged.
TEST(Keywords, StoredKindsReadInEitherForm) {
    SiteFixture site;
    station().Lingua = "English";
    const QHash<QString, QString> list = {{"FATTURA", "Invoice"}, {"SCONTRINO", "Fiscal receipt"}, {"NOTA DI DEBITO", "Debit Note"},
                                          {"REQUISIZIONE", "Requisition"}};
    parolechiavetradotte([&list](const QString& t) { return list.value(t.trimmed().toUpper(), t.trimmed()); });
    struct Case {
        const char* text;
        const char* keyword;  // "" names no kind
        const char* shown;
    } const cases[] = {
        {"Fattura", "Fattura", "Invoice"},          {"Invoice", "Fattura", "Invoice"},
        {" invoice ", "Fattura", "Invoice"},        {"Fiscal receipt", "Scontrino", "Fiscal receipt"},
        {"Scontrino", "Scontrino", "Fiscal receipt"}, {"Nota di debito", "Nota di Debito", "Debit Note"},
        {"Debit Note", "Nota di Debito", "Debit Note"}, {"DDT", "DDT", "DDT"},
        {"Conto Visione", "", "Conto Visione"},      {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kindKeywordOf(c.text), c.keyword);
        EXPECT_EQ(shownKind(c.text), c.shown);
        EXPECT_EQ(storedKind(c.text), *c.keyword ? QString(c.keyword) : QString(c.text));
        if (*c.keyword) EXPECT_TRUE(isKind(c.text, c.keyword));
    }
    EXPECT_FALSE(isKind("Invoice", "Nota di credito"));
    EXPECT_EQ(storedKeywordForms("Requisizione"), QStringList({"Requisizione", "Requisition"}));
    EXPECT_EQ(kindSearchTexts("Requisition"), QStringList({"Requisizione", "Requisition"}));
    EXPECT_EQ(kindSearchTexts("Conto Visione"), QStringList{"Conto Visione"});
    EXPECT_EQ(keywordVariants("DDT"), QVariantList({"DDT", "DDT"}));
}
