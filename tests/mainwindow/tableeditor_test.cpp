#include "mainwindow/tableeditor.h"

#include "mastersite.h"
#include "modalscript.h"
#include "warehouse/tableeditor.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct EditorDouble : TableEditorWindow {
    std::vector<TableEditorSetup> shown;
    void showModal(const TableEditorSetup& s) override { shown.push_back(s); }
};

struct EditorSite : MasterSite {
    EditorDouble editor;
    EditorSite() {
        dbZorid.exec("CREATE TABLE Prova (Id INTEGER, A TEXT, B TEXT, C TEXT)");
        tableEditorWindow() = [this] { return static_cast<TableEditorWindow*>(&editor); };
    }
};

// Fields are counted one by one; an unnamed second field leaves its slot empty.
TEST(TableEditor, FieldCountAndSlots) {
    struct Case {
        QString f2, f3, f4, count;
        std::array<QString, 4> names;
    } cases[] = {{"", "", "", "1", {"Id", "", "", ""}},
                 {"", "B", "", "2", {"Id", "", "B", ""}},
                 {"A", "B", "C", "4", {"Id", "A", "B", "C"}}};
    for (const Case& c : cases) {
        EditorSite s;
        EXPECT_TRUE(InsModTab("Tabella Prova", "dbZorid", "Prova", "Id", c.f2, c.f3, c.f4, "A", "Invisibile", "Stringa",
                              "Non Esiste", "", "Codice", "Descrizione", "", ""));
        ASSERT_EQ(s.editor.shown.size(), 1u);
        const TableEditorSetup& e = s.editor.shown[0];
        EXPECT_EQ(e.TxtNumColonne, c.count);
        EXPECT_EQ(e.TxtNomeCampo, c.names);
        EXPECT_EQ(e.widthSection, "InsModTabProva");
        EXPECT_EQ(e.TxtModCampo[2], "Non Esiste");
        EXPECT_EQ(e.headers[1], "Descrizione");
    }
}

// Whatever names the caller gives, the editor opens with them: its own list loading refuses a
// name that is no table or column (and any text that is no name) and leaves its list empty.
TEST(TableEditor, NamesReachTheEditorAsGiven) {
    struct Case {
        QString db, table, field, order;
    } cases[] = {{"dbZorid", "Prova; DROP TABLE Prova", "Id", "A"}, {"dbZorid", "Nessuna", "Id", "A"},
                 {"dbZorid", "Prova", "Id", "A DESC; --"}, {"dbZorid", "Prova", "Z", "A"}, {"DbAltro", "Prova", "Id", "A"}};
    for (const Case& c : cases) {
        EditorSite s;
        EXPECT_TRUE(InsModTab("T", c.db, c.table, c.field, "", "", "", c.order, "", "", "", "", "", "", "", ""));
        ASSERT_EQ(s.editor.shown.size(), 1u) << c.table.toStdString();
        EXPECT_EQ(s.editor.shown[0].TxtNomeTabella, c.table);
        EXPECT_EQ(s.editor.shown[0].TxtNomeDB, c.db);
        EXPECT_TRUE(dbZorid.hasTable("Prova"));
    }
    EditorSite s;
    EXPECT_FALSE(InsModTab("T", "dbZorid", "Prova", "", "A", "", "", "A", "", "", "", "", "", "", "", ""));
    EXPECT_TRUE(s.editor.shown.empty());
}

// Through the program's own editor: the title is translated once, as the captions are.
TEST(TableEditor, TheProgramsEditorTranslatesTheTitleOnce) {
    MasterSite s;
    dbZorid.exec("CREATE TABLE Prova (Id INTEGER, A TEXT)");
    station().Lingua = "English";
    addTranslation("Tabella Prova", "Prove");
    addTranslation("Prove", "Trials");  // a translation that is itself an Italian word of the list
    addTranslation("Descrizione", "Description");
    QString title, caption;
    ModalScript script;
    script.expect("InsModTabelle").then([&](Form& f) {
        auto& w = static_cast<FrmInsModTabelle&>(f);
        title = w.TxtTitolo;
        caption = w.LblCampo1[1]->text();
        w.cmdAnnulla_Click();
    });
    EXPECT_TRUE(InsModTab("Tabella Prova", "dbZorid", "Prova", "Id", "A", "", "", "A", "Invisibile", "Stringa", "", "", "Codice",
                          "Descrizione", "", ""));
    EXPECT_EQ(title, "Prove");
    EXPECT_EQ(caption, "Description");
}

// Through the program's own editor: a database word it does not know (letter case counts) opens it
// on an empty list without a word; a table the database lacks, or a text that is no name, too, with
// the failure logged under the list loading.
TEST(TableEditor, AnUnknownWordOrTableOpensOnAnEmptyList) {
    struct Case {
        QString db, table, order;
        bool logged;
    } cases[] = {{"dbZorid", "Prova", "A", false},
                 {"DbZorid", "Prova", "A", false},
                 {"dbZorid", "Nessuna", "A", true},
                 {"dbZorid", "Prova; DROP TABLE Prova", "A", true},
                 {"dbZorid", "Prova", "A DESC; --", true}};
    for (const Case& c : cases) {
        MasterSite s;
        dbZorid.exec("CREATE TABLE Prova (Id INTEGER, A TEXT)");
        dbZorid.exec("INSERT INTO Prova VALUES (1, 'uno')");
        int rows = -1;
        ModalScript script;
        script.expect("InsModTabelle").then([&](Form& f) {
            auto& w = static_cast<FrmInsModTabelle&>(f);
            rows = w.ListaTabella->model().count();
            w.cmdAnnulla_Click();
        });
        EXPECT_TRUE(InsModTab("Tabella Prova", c.db, c.table, "Id", "A", "", "", c.order, "Invisibile", "Stringa", "", "",
                              "Codice", "Descrizione", "", ""));
        SCOPED_TRACE((c.db + " " + c.table + " " + c.order).toStdString());
        EXPECT_EQ(rows, c.db == "dbZorid" && !c.logged ? 1 : 0);
        EXPECT_EQ((s.errorLog() + s.siteErrorLog()).contains("CaricaListaTabella"), c.logged);
        EXPECT_FALSE((s.errorLog() + s.siteErrorLog()).contains("InsModTab-"));
        EXPECT_TRUE(dbZorid.hasTable("Prova"));
    }
}

}  // namespace
