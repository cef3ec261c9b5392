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

// Names the editor would put in its query must be a table and columns of that database.
TEST(TableEditor, NamesCheckedAgainstTheDatabase) {
    struct Case {
        QString db, table, field, order;
    } cases[] = {{"dbZorid", "Prova; DROP TABLE Prova", "Id", "A"}, {"dbZorid", "Nessuna", "Id", "A"},
                 {"dbZorid", "Prova", "Id", "A DESC; --"}, {"dbZorid", "Prova", "Z", "A"}, {"DbAltro", "Prova", "Id", "A"}};
    for (const Case& c : cases) {
        EditorSite s;
        EXPECT_FALSE(InsModTab("T", c.db, c.table, c.field, "", "", "", c.order, "", "", "", "", "", "", "", ""));
        EXPECT_TRUE(s.editor.shown.empty()) << c.table.toStdString();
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

}  // namespace
