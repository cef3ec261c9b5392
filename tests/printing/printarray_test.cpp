#include "printing/printarray.h"
#include "core/base/stationstate.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

namespace {

// A preview of three list columns, the second one unticked.
struct Preview {
    ListModel list;
    PreviewPrintSettings p;
    Preview() {
        list.addColumn("Codice", 1800, 0);
        list.addColumn("Descrizione", 4500, 1);
        list.addColumn("Importo", 4500, 2);
        p.TxtTitolo1 = "Listino";
        p.TxtTitolo2 = "Marzo";
        p.TxtNumeroCampi = "3";
        p.campi = {{true, true, "1800"}, {false, true, "4500"}, {true, true, "4500"}};
        p.lista = &list;
        newPrintArray();
    }
    ~Preview() { resetStationState(); }
};

}  // namespace

TEST(PrintArray, ColumnsFromThePreview) {
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait);
        SiteFixture site;
        Preview v;
        v.p.verticale = portrait;
        DefinisciVetStampa(v.p);
        const RigaStampa& c = VetStampa()[1];
        EXPECT_EQ(c.Testo[1], "Codice");
        EXPECT_EQ(c.Testo[2], "Importo");
        EXPECT_EQ(c.Testo[3], "*");
        // 4500 twips: 91.5 mm stored as 92 (halves to even) in portrait, 140 in landscape.
        EXPECT_EQ(c.Larghezza[2], portrait ? 92 : 140);
        EXPECT_EQ(c.Larghezza[1], portrait ? 37 : 56);
        EXPECT_EQ(c.Allineamento[1], 0);
        EXPECT_EQ(c.Allineamento[2], 1);  // a centred list column
        // The unticked column is hidden in the preview.
        EXPECT_EQ(v.p.campi[1].larghezza, "0");
        EXPECT_EQ(v.list.column(2).Width, 0);
        EXPECT_EQ(VetStampa()[0].Testo[5], "Listino");
        EXPECT_EQ(VetStampa()[0].Testo[7], "*");
    }
}

TEST(PrintArray, WidthsNotesAndAlignments) {
    SiteFixture site;
    Preview v;
    v.list.column(2).Alignment = 1;  // right
    v.p.campi = {{true, true, "abc"}, {true, true, ""}, {true, false, "10"}};
    v.p.TxtNoteStampa = " note ";
    DefinisciVetStampa(v.p);
    const RigaStampa& c = VetStampa()[1];
    EXPECT_EQ(c.Larghezza[1], 0);  // width box holding text
    EXPECT_EQ(c.Larghezza[2], 0);  // empty width box
    EXPECT_EQ(c.Allineamento[2], 2);
    EXPECT_EQ(c.Testo[3], "*");    // the hidden check box leaves its column out
    EXPECT_EQ(VetStampa()[0].Testo[7], " note ");
    EXPECT_EQ(VetStampa()[0].Testo[8], "*");
}

TEST(PrintArray, TotalsCaptions) {
    struct Case {
        QString kind;
        std::array<QString, 8> captions;
        QStringList element3;
    } cases[] = {
        {"0", {"Tot", "", "Iva"}, {"Tot", "", "Iva", "*"}},
        {"0", {}, {"keep", "*", "", ""}},
        {"2", {"Tot", "Iva"}, {"keep", "*", "", ""}},
    };
    for (const Case& c : cases) {
        SiteFixture site;
        Preview v;
        VetStampa()[3].Testo[1] = "keep";
        VetStampa()[3].Testo[2] = "*";
        v.p.TxtTipoDocumento = c.kind;
        v.p.totali = c.captions;
        DefinisciVetStampa(v.p);
        const RigaStampa& t = VetStampa()[3];
        EXPECT_EQ((QStringList{t.Testo[1], t.Testo[2], t.Testo[3], t.Testo[4]}), c.element3) << c.kind.toStdString();
    }
}

// A missing list or a count that is no number is logged; what can be set still is.
TEST(PrintArray, FailuresAreLoggedAndSkipped) {
    SiteFixture site;
    Preview v;
    v.p.TxtNumeroCampi = "tre";
    v.p.totali[0] = "Tot";
    DefinisciVetStampa(v.p);
    EXPECT_EQ(VetStampa()[1].Testo[1], "*");
    EXPECT_EQ(VetStampa()[3].Testo[1], "Tot");
    EXPECT_TRUE(site.siteErrorLog().contains("DefinisciVetStampa"));
}
