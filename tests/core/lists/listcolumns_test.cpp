/*
 * Checks how column widths travel between a ListModel and Liste.ini, and how a ListView and the
 * list helpers work on the same model. LeggiLarghezzaCampiLista fills the widths from the keys
 * Campo1, Campo2 and so on of a section, taking missing ones from a reference list, and
 * ScriviLarghezzaCampiLista stores them under that section later. Most tests call the reader or
 * the writer on a small product list and then compare both the model and the raw text of the file.
 * Each builds its own UiFixture where files or settings matter.
 */
#include "core/base/stationstate.h"
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"
#include "core/lists/listcolumns.h"
#include "uifixture.h"

#include <QFileInfo>
#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

ListModel products(const QString& name = "lvProdotti") {
    ListModel m;
    m.Name = name;
    m.addColumn("Codice", 1000);
    m.addColumn("Descrizione", 3000);
    m.addColumn("Prezzo", 1200);
    return m;
}

std::vector<int> widths(const ListModel& m) {
    std::vector<int> w;
    for (int i = 1; i <= m.columnCount(); ++i) w.push_back(m.column(i).Width);
    return w;
}

// The raw file text, so the checks also cover line ends and keys written empty.
QString liste(const UiFixture& site) { return QString::fromLatin1(site.readFile("Liste.ini")); }

}  // namespace

TEST(ListColumnWidths, AFreshListeIniKeepsTheDesignWidths) {
    UiFixture site;
    ASSERT_TRUE(QFile::remove(site.path("Liste.ini")));
    ListModel m = products();
    // An empty section name is filled in by the reader from the list's Name, and the same variable
    // then tells the writer where to store.
    QString sezione;
    LeggiLarghezzaCampiLista(m, 3, sezione, m);
    EXPECT_EQ(sezione, "lvProdotti");
    EXPECT_EQ(widths(m), (std::vector<int>{1000, 3000, 1200}));  // the empty Campo1 hides nothing
    EXPECT_TRUE(liste(site).contains("[lvProdotti]\r\nCampo1=\r\n"));
    EXPECT_FALSE(liste(site).contains("Campo2"));

    // Leaving the window stores every width; the next opening reads them back.
    ScriviLarghezzaCampiLista(m, 3, sezione);
    EXPECT_TRUE(liste(site).contains("Campo1=1000\r\n"));
    ListModel again = products();
    // The list is also its own reference here, so a width of 3000 afterwards can only have come
    // from the file.
    again.column(2).Width = 500;
    QString none;
    LeggiLarghezzaCampiLista(again, 3, none, again);
    EXPECT_EQ(widths(again), (std::vector<int>{1000, 3000, 1200}));
}

// A station whose folder is not set writes no Liste.ini anywhere (the bare name would be at the
// root of the disk): the widths come from the design and the reference list, and stay in memory.
TEST(ListColumnWidths, NoStationFolderNoFile) {
    UiFixture site;
    // The station is global: its folder is kept here and put back once the reader and writer have
    // run.
    const QString folder = station().programFolder;
    station().programFolder.clear();
    // Compared with the state before, because a file of that name may already stand at the root.
    const bool rootFileBefore = QFileInfo::exists("/Liste.ini");
    ListModel m = products();
    ListModel reference = products();
    reference.column(2).Width = 2500;
    QString sezione = "lvProdotti";
    LeggiLarghezzaCampiLista(m, 3, sezione, reference);
    EXPECT_EQ(widths(m), (std::vector<int>{1000, 2500, 1200}));
    m.column(1).Width = 700;
    ScriviLarghezzaCampiLista(m, 3, sezione);
    station().programFolder = folder;
    EXPECT_EQ(QFileInfo::exists("/Liste.ini"), rootFileBefore);
    EXPECT_FALSE(liste(site).contains("Campo1=700"));
}

TEST(ListColumnWidths, StoredValuesAndTheReferenceList) {
    struct Case {
        const char* stored;  // nullptr: no key
        int expected;
    };
    // The number at the start of the text counts and the rest is ignored. "abc" is a stored value
    // that reads as 0 and so hides the column, while a missing or empty key takes 4321 from the
    // reference.
    const Case cases[] = {{"2000", 2000}, {"  750 twips", 750}, {"abc", 0}, {nullptr, 4321}, {"", 4321}};
    for (const Case& c : cases) {
        UiFixture site;
        // Campo3 is stored in every case, so the section exists even when Campo1 has no key.
        site.setIni("Liste.ini", "IncassoTurni", "Campo3", "900");
        if (c.stored) site.setIni("Liste.ini", "IncassoTurni", "Campo1", c.stored);
        ListModel m = products();
        ListModel reference = products();
        reference.column(1).Width = 4321;
        QString sezione = "IncassoTurni";
        LeggiLarghezzaCampiLista(m, 3, sezione, reference);
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        EXPECT_EQ(sezione, "IncassoTurni");
        EXPECT_EQ(m.column(1).Width, c.expected);
        EXPECT_EQ(m.column(2).Width, 3000);  // from the reference, written at once
        EXPECT_EQ(m.column(3).Width, 900);
        EXPECT_TRUE(liste(site).contains("Campo2=3000\r\n"));
        // 4321 marks the cases that fell back to the reference; that width must also have been
        // written to the file.
        if (c.expected == 4321) {
            EXPECT_TRUE(liste(site).contains("Campo1=4321\r\n"));
        }
    }
}

// A stored 0 (or a text that reads as 0) does not hide a column the list shows; a column the
// list hides stays hidden, and a stored width other than 0 is taken as ever.
TEST(ListColumnWidths, ShownColumnsStayShown) {
    UiFixture site;
    site.setIni("Liste.ini", "Prodotti", "Campo1", "0");
    site.setIni("Liste.ini", "Prodotti", "Campo2", "abc");
    site.setIni("Liste.ini", "Prodotti", "Campo3", "0");
    site.setIni("Liste.ini", "Prodotti", "Campo4", "700");
    ListModel m = products();
    // A width of 0 is how a list hides a column. Column 3 is therefore hidden before the read and
    // its stored 0 changes nothing, while columns 1 and 2 keep 1000 and 3000 against stored values
    // that read as 0.
    m.column(3).Width = 0;
    m.addColumn("Fornitore", 2000);
    QString sezione = "Prodotti";
    readWidthsKeepingShownColumns(m, 4, sezione, m);
    EXPECT_EQ(widths(m), (std::vector<int>{1000, 3000, 0, 700}));
}

TEST(ListColumnWidths, FontAndTranslatedHeadersAreApplied) {
    UiFixture site;
    site.useEnglish({{"Descrizione", "Description"}});
    interfaceSettings().FontLista = FontRecord{"Tahoma", 12, true, false};
    ListModel m = products();
    // The reader is handed only the model; the font and the translated header reach the view
    // through it.
    ListView view(&m, nullptr);
    QString sezione = "Prodotti";
    LeggiLarghezzaCampiLista(m, 3, sezione, m);
    EXPECT_EQ(m.column(2).Text, "Description");
    EXPECT_EQ(m.column(1).Text, "Codice");
    EXPECT_EQ(view.font().family(), "Tahoma");
    EXPECT_EQ(view.font().pointSize(), 12);
    EXPECT_TRUE(view.font().bold());
    EXPECT_EQ(view.QTreeView::model()->headerData(1, Qt::Horizontal).toString(), "Description");
}

TEST(ListColumnWidths, WriterWritesOnlyChangedWidths) {
    UiFixture site;
    site.setIni("Liste.ini", "Prodotti", "Campo1", "1000");
    site.setIni("Liste.ini", "Prodotti", "Campo2", "3000");
    site.setIni("Liste.ini", "Prodotti", "Campo3", "x");
    ListModel m = products();
    QString sezione = "Prodotti";
    ScriviLarghezzaCampiLista(m, 3, sezione);
    EXPECT_TRUE(liste(site).contains("Campo3=1200\r\n"));  // not a number: replaced

    // The file's time is set back a minute, so that even a write made at once would change it. The
    // block below closes the file before the writer runs.
    const QDateTime old = QFileInfo(site.path("Liste.ini")).lastModified().addSecs(-60);
    {
        QFile f(site.path("Liste.ini"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ScriviLarghezzaCampiLista(m, 3, sezione);
    EXPECT_EQ(QFileInfo(site.path("Liste.ini")).lastModified(), old);  // no write at all

    m.column(2).Width = 2500;
    ScriviLarghezzaCampiLista(m, 3, sezione);
    EXPECT_TRUE(liste(site).contains("Campo2=2500\r\n"));
    EXPECT_TRUE(liste(site).contains("Campo1=1000\r\n"));
}

TEST(ListColumnWidths, TooManyColumnsEndsTheReaderWithALogLine) {
    UiFixture site;
    site.setIni("Liste.ini", "Prodotti", "Campo1", "800");
    ListModel m = products();
    QString sezione = "Prodotti";
    // Five columns are asked of a list that has three. The width read before the error stays, and
    // the call ends with a log line naming the section instead of throwing.
    LeggiLarghezzaCampiLista(m, 5, sezione, m);
    EXPECT_EQ(m.column(1).Width, 800);
    ASSERT_EQ(site.logLines().size(), 1);
    EXPECT_TRUE(site.logLines()[0].contains("*-Modulo Funzioni-LeggiLarghezzaCampiLista:Prodotti-]"));
}

TEST(ListColumnWidths, ADraggedBorderReachesTheModelAndAResetDoesNot) {
    UiFixture site;
    ListModel m = products();
    ListView view(&m, nullptr);
    view.setObjectName("lvMagazzino");
    // Naming the view renames the model, and that name is the section used when none is given.
    EXPECT_EQ(m.Name, "lvMagazzino");
    // Header sections count from 0 and model columns from 1. A pixel is 15 width units, so 150
    // pixels become 2250.
    view.header()->resizeSection(1, 150);
    EXPECT_EQ(m.column(2).Width, 2250);
    m.add("x");  // the model resets the view: sizes come from the model, not back into it
    EXPECT_EQ(widths(m), (std::vector<int>{1000, 2250, 1200}));
    m.column(1).Width = 1007;  // not a whole number of pixels: kept as set
    m.changed();
    EXPECT_EQ(m.column(1).Width, 1007);
    // 1007 / 15 is 67.1, shown as 67 pixels. Read back from the view it would become 1005, which
    // is why a reset must not write into the model.
    EXPECT_EQ(view.columnWidth(0), 67);
}

TEST(ListRows, CountCopyAndSelectAll) {
    ListModel wide;
    for (int i = 0; i < 50; ++i) wide.addColumn(QString::number(i));
    // The count stops at 45 however many columns the list has.
    EXPECT_EQ(NumeroCampiLista(wide), 45);
    EXPECT_EQ(NumeroCampiLista(ListModel()), 0);

    ListModel src = products();
    const char* rows[][3] = {{"1", "Rosso", "5"}, {"2", "PROSECCO", "7"}, {"3", "Bianco", "6"}};
    for (auto& r : rows) {
        ListItem& it = src.add(r[0]);
        it.setSubItems(1, r[1]);
        it.setSubItems(2, r[2]);
    }
    ListModel dst = products();
    dst.add("vecchia");
    // The target's old row is dropped first. The text is looked for anywhere in SubItems(1)
    // without regard to case, so "ros" finds Rosso and PROSECCO but not Bianco.
    CopiaLista(dst, src, 3, "ros", 1);
    ASSERT_EQ(dst.count(), 2);
    EXPECT_EQ(dst.item(1).SubItems(1), "Rosso");
    EXPECT_EQ(dst.item(2).SubItems(2), "7");
    CopiaLista(dst, src, 2, "", 1);
    // An empty search text lets every row through.
    ASSERT_EQ(dst.count(), 3);
    EXPECT_EQ(dst.item(3).SubItems(2), "");  // only N columns are copied

    // Narrower than the 320 that the first column is widened to when the check boxes are turned
    // on.
    src.column(1).Width = 200;
    src.item(1).Checked = true;
    SelezionaDeselezionaLista(src);
    EXPECT_TRUE(src.Checkboxes);
    EXPECT_EQ(src.column(1).Width, 320);
    // The row checked beforehand is cleared by the first call; the second call, starting with none
    // checked, checks all three.
    EXPECT_FALSE(src.item(1).Checked || src.item(2).Checked || src.item(3).Checked);
    SelezionaDeselezionaLista(src);
    EXPECT_TRUE(src.item(1).Checked && src.item(2).Checked && src.item(3).Checked);
}
