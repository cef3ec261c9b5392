/*
 * Checks that ApriFileWord fills a letter model with one customer's data and hands the result to
 * the word processor. Letters installs a RecordingWord, a document opener and a customer table,
 * and the tests compare what these captured after the call. The captured strings belong to
 * Letters, so it has to exist before ApriFileWord runs.
 */
#include "service/wordletters.h"

#include "core/dialogs/manuals.h"
#include "masterdata/customers.h"
#include "platform/wordprocessor.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

namespace {

// The two pointers aim at strings owned by Letters, which must stay alive as long as this object
// can be written to.
struct RecordingWord : platform::WordProcessor {
    QString model;
    QString* typed;
    QString* target;
    RecordingWord(QString m, QString* t, QString* g) : model(std::move(m)), typed(t), target(g) {}
    QString readText(const QString&) override { return model; }
    void write(const QString&, const platform::TypedDocument& d, const QString& path) override {
        *typed = d.text;
        *target = path;
    }
};

struct Letters {
    SiteFixture site;
    QString typed, target;
    QStringList opened;
    ListModel lines;
    explicit Letters(const QString& model) {
        platform::setWordProcessor(std::make_unique<RecordingWord>(model, &typed, &target));
        setDocumentOpener([this](const QString& f) { opened << f; });
        RecordClienteRam c;
        c.CodiceCliente = 7;
        c.Ragione_Sociale = "Bar Sport";
        c.Citta = "Pisa";
        c.P_IVA = "";
        ClientiRam().assign(3, RecordClienteRam());
        // The record with code 7 sits in slot 1 of 3, so it has to be found by CodiceCliente, not
        // by position.
        ClientiRam()[1] = c;
        ListItem& row = lines.add("r1");
        for (int k = 1; k <= 8; ++k) row.setSubItems(k, QString("s%1").arg(k));
        customerAccountLines() = [this] { return &lines; };
    }
    // Removing the word processor here comes before typed and target are destroyed, as members go
    // after this body.
    ~Letters() {
        platform::setWordProcessor(nullptr);
        resetCustomerTable();
    }
};

}  // namespace

// The placeholders take the customer's data; the lines go in at the first table mark only.
TEST(ApriFileWord, FillsTheModelAndSavesProvaOut) {
    Letters l("Spett. <Ragione Sociale>\r<Città> <Partita Iva>.\r<Tabella Prodotti>Fine<Tabella Prodotti>\r<Data>");
    l.site.clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    EXPECT_FALSE(ApriFileWord("C:\\Modelli\\lettera.doc", 7));
    EXPECT_TRUE(l.site.errorLog().contains("ModelloDoc"));  // no base document: typed on an empty one
    EXPECT_EQ(l.typed, "Spett. Bar Sport\rPisa .\r\r\ns2 - s1 - s8 - s3 - s4\r\nFine\r05/03/2024");
    EXPECT_TRUE(l.target.endsWith("ProvaOut.Doc"));
    EXPECT_EQ(l.opened.size(), 1);
}

TEST(ApriFileWord, UnknownCustomerGivesNothing) {
    Letters l("<Ragione Sociale>");
    EXPECT_FALSE(ApriFileWord("C:\\Modelli\\lettera.doc", 99));
    EXPECT_TRUE(l.typed.isEmpty());
    EXPECT_TRUE(l.opened.isEmpty());
}
