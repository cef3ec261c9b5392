/*
 * Tests the saving and deleting of dish categories and the window that edits them, against a site
 * with three categories and three dishes. The first tests call the save and delete functions
 * directly and read the tables and the department INI file back. The others drive the window
 * through its click handlers in the operator's order: choose a row or press new, fill the boxes,
 * then confirm or cancel. Message boxes and the on-screen keyboard are answered by a script set up
 * before the action that opens them.
 */
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"
#include "windowicons.h"

#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/dialogs/manuals.h"
#include "core/settings/interfacesettings.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationroot.h"
#include "restaurant/dishes/dishcategories.h"
#include "restaurant/dishes/dishrecords.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Primi has two dishes, Dolci one and Secondi none; the tests count on these numbers and on
// positions 1 to 3.
struct CategorySite : UiFixture {
    CategorySite() : UiFixture(RestaurantSite::options()) {
        PathProgramma();
        parolechiavetradotte();
        dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1), ('Secondi', 2), ('Dolci', 3)");
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, TipoPiatto) VALUES ('000001', 'Carbonara', 'Primi'), "
                     "('000002', 'Zuppa', 'Primi'), ('000003', 'Tiramisu', 'Dolci')");
    }
    // Gives the whole order as one text, such as "Primi1 Secondi2 Dolci3", so one comparison
    // catches a wrong move, a gap or a double position.
    QString positions() {
        return dbZorid.scalar("SELECT GROUP_CONCAT(Genere || Ordinale, ' ') FROM (SELECT * FROM TipoPiatto ORDER BY Ordinale)")
            .toString();
    }
    qint32 code(const QString& name) {
        return dbZorid.scalar("SELECT CodTipoPiatto FROM TipoPiatto WHERE Genere = ?", {name}).toInt();
    }
};

}  // namespace

TEST(DishCategories, SavePositionsRenameAndDepartment) {
    struct Case {
        const char* name;
        const char* position;
        const char* modified;  // empty: added
        const char* expected;
    } cases[] = {
        {"Secondi", "1", "Secondi", "Secondi1 Primi2 Dolci3"},     // modified: positions swap
        {"Antipasti", "2", "", "Primi1 Antipasti2 Dolci3 Secondi4"},  // added: the holder moves to the end
        {"Frutta", "", "", "Primi1 Secondi2 Dolci3 Frutta4"},
        {"Dolci", "3", "Dolci", "Primi1 Secondi2 Dolci3"},          // its own position: nothing moves
    };
    for (const Case& c : cases) {
        CategorySite site;
        const QString modified = c.modified;
        // An added category is passed code 0 and an empty old name; a modified one its code and
        // the name it had. A blank position puts an added category last: Frutta gets 4, after
        // Dolci at 3.
        saveCategory({c.name, c.position, false, {}, {}, false, {}}, modified.isEmpty() ? 0 : site.code(modified), modified);
        EXPECT_EQ(site.positions(), c.expected) << c.name;
    }
    CategorySite site;
    // Apostrophes are dropped from the name before it is stored, so the checks below look for
    // "Primi doro".
    saveCategory({"Pri'mi d'oro", "1", false, {}, {}, true, "12"}, site.code("Primi"), "Primi");
    // The rename reaches the dishes too: both that had Primi now carry the new name.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti WHERE TipoPiatto = 'Primi doro'").toInt(), 2);
    EXPECT_EQ(categoryDepartment("Primi doro"), "12");
    EXPECT_EQ(dbZorid.scalar("SELECT CodArea2 FROM TipoPiatto WHERE Genere = 'Primi doro'").toString(), "Menù Fisso");
    // A department that is not a number is stored as an empty value. The "?" passed as default
    // below would come back if the key were missing, so an empty answer shows that the key was
    // written.
    saveCategory({"Dolci", "3", false, {}, {}, false, "abc"}, site.code("Dolci"), "Dolci");
    EXPECT_EQ(LeggiIni(categoryDepartmentsIni(), "CategorieReparti", "Dolci", "?"), "");
    // A failing save writes nothing: neither the positions nor the rename.
    dbZorid.exec("CREATE TRIGGER refuse BEFORE UPDATE OF Genere ON TipoPiatto BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // The trigger's ABORT takes back just the statement that hit it. A position swap written
    // earlier in the same save would therefore stay unless the save undid it itself, which is what
    // the comparison of positions checks.
    const QString before = site.positions();
    EXPECT_THROW(saveCategory({"Secondi piatti", "1", false, {}, {}, false, "4"}, site.code("Secondi"), "Secondi"), AppError);
    EXPECT_EQ(site.positions(), before);
    // Here the default does come back: the department of the failed save never reached the INI
    // file.
    EXPECT_EQ(LeggiIni(categoryDepartmentsIni(), "CategorieReparti", "Secondi piatti", "?"), "?");
}

TEST(DishCategories, DeleteEmptiesTheDishes) {
    CategorySite site;
    // The dishes survive the deletion with an empty category, and the positions are not closed up:
    // Secondi stays at 2 and Dolci at 3.
    deleteCategory(site.code("Primi"));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti WHERE TipoPiatto = ''").toInt(), 2);
    EXPECT_EQ(site.positions(), "Secondi2 Dolci3");
}

TEST(DishCategories, WindowRefusalsAndAMissingIconKept) {
    CategorySite site;
    dbZorid.exec("UPDATE TipoPiatto SET PathIcon = 'C:\\Nessuna', NomeFileIcona = 'x.ico' WHERE Genere = 'Dolci'");
    auto& w = form<frmGeneri>();
    EXPECT_EQ(w.ListReparti->model().count(), 3);
    EXPECT_EQ(w.ListProdRep->model().count(), 2);  // the dishes of the first category
    w.Nuovo_Click();
    // A new category is offered the next free position, 4 after the three in place.
    EXPECT_EQ(w.txtOrdinaleGenere->text(), "4");
    // The lower-case "primi" is refused as a duplicate of Primi, so names are compared without
    // regard to case.
    for (const char* name : {"", "primi"}) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.NomeReparto->setText(name);
        w.Conferma_Click();
        const QString expected = QString(name).isEmpty() ? "Il Nome del Genere non può essere nullo!"
                                                         : "Il Nome del Genere digitato è già esistente";  // shown trimmed
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"].trimmed(), expected);
    }
    // A refusal leaves the window in adding mode, which is why the loop can try a second name
    // without pressing new again.
    EXPECT_EQ(w.mode, "AGGIUNGI");
    w.Annulla_Click();
    // Showing a category whose icon is gone leaves the stored icon alone.
    w.ListReparti->model().select(3);
    w.ListReparti_Click();
    EXPECT_EQ(dbZorid.scalar("SELECT PathIcon FROM TipoPiatto WHERE Genere = 'Dolci'").toString(), "C:\\Nessuna");
}

// A category saved with no icon and no fixed menu, added or modified, stores empty texts, never
// Null, in its icon folder, icon file and fixed-menu flag.
TEST(DishCategories, NoIconAndNoFixedMenuAreStoredAsEmptyTexts) {
    CategorySite site;
    // Dolci starts with an icon and the fixed menu, so that the change below has something to
    // clear.
    dbZorid.exec("UPDATE TipoPiatto SET PathIcon = 'C:\\Icone', NomeFileIcona = 'x.ico', CodArea2 = 'Menù Fisso' WHERE Genere = 'Dolci'");
    auto& w = form<frmGeneri>();
    w.Nuovo_Click();
    w.NomeReparto->setText("Contorni");
    w.Conferma_Click();
    // Contorni was added at position 4, so Dolci is still row 3.
    w.ListReparti->model().select(3);
    w.ListReparti_Click();
    w.Modifica_Click();
    w.Check3->setChecked(false);
    w.CkMenuFisso->setChecked(false);
    w.Conferma_Click();
    // typeof tells an empty text from Null. A Null would also make the whole joined text Null, and
    // GROUP_CONCAT would skip that category.
    EXPECT_EQ(dbZorid.scalar("SELECT GROUP_CONCAT(Genere || ':' || typeof(PathIcon) || typeof(NomeFileIcona) || typeof(CodArea2) || "
                             "':' || PathIcon || NomeFileIcona || CodArea2, ' ') FROM TipoPiatto WHERE Genere IN ('Contorni', 'Dolci')")
                  .toString()
                  .toStdString(),
              "Dolci:texttexttext: Contorni:texttexttext:");
    w.Unload();
}

// The window's own tools: the help icon opens its manual; "Tastiera" switches the on-screen
// keyboard (off when the window opens) and says so; with it on, a touch on the name or the
// position box opens it; the position box takes digits only; the icon frame's folder list moves
// the file list into a subfolder.
TEST(DishCategories, HelpKeyboardAndTheIconFolders) {
    CategorySite site;
    writeIconFiles(site, "GESTIONE_GENERI.pdf");
    QDir().mkpath(site.path("Icone/Bevande"));
    site.writeFile("Icone/Bevande/vino.ico", "x");
    QStringList opened;
    // The opener holds a reference to the local list, so it has to be reset before the test ends.
    setDocumentOpener([&](const QString& file) { opened << file; });
    // Switched on beforehand, so that finding it off afterwards shows that opening the window did
    // it.
    interfaceSettings().TastieraVirtualeAttiva = true;
    auto& w = form<frmGeneri>();
    EXPECT_FALSE(interfaceSettings().TastieraVirtualeAttiva) << "the keyboard is off while the window is open";
    releaseOn(w.ImgHelp);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("GESTIONE_GENERI.pdf"));
    setDocumentOpener(nullptr);
    {
        ModalScript script;
        script.expect("frmInfo");
        w.CmdTastiera->click();
        EXPECT_TRUE(interfaceSettings().TastieraVirtualeAttiva);
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "La tastiera è stata abilitata");
    }
    w.Nuovo_Click();
    for (QLineEdit* box : {w.NomeReparto, w.txtOrdinaleGenere}) {
        ModalScript script;
        // The keyboard is hidden as soon as it appears, so that the press can return and the next
        // box can be tried.
        script.expect("frmTastiera").then([](Form& k) { k.Hide(); });
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the press at once, so the script can be checked straight after:
        // nothing pending means the keyboard did open.
        QCoreApplication::sendEvent(box, &press);
        EXPECT_EQ(script.pending(), 0) << box->objectName().toStdString();
    }
    w.txtOrdinaleGenere->clear();
    w.txtOrdinaleGenere->setFocus();
    QTest::keyClicks(w.txtOrdinaleGenere, "1a2,");
    // The letter is dropped while the digits and the comma stay.
    EXPECT_EQ(w.txtOrdinaleGenere->text(), "12,");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.CmdTastiera->click();
        EXPECT_FALSE(interfaceSettings().TastieraVirtualeAttiva);
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "La tastiera è stata disabilitata");
    }
    EXPECT_EQ(w.FrameIcona->title(), "Seleziona Icona");
    QStringList folders;
    for (int i = 0; i < w.LstDir1->count(); ++i) folders << w.LstDir1->item(i)->text();
    ASSERT_TRUE(folders.contains("Bevande")) << folders.join('|').toStdString();
    w.Check3->setChecked(true);
    w.Check3_Click();
    // The folder is passed by its name in the list; the window's current folder must follow, and
    // the file list with it.
    w.LstDir1_Click("Bevande");
    EXPECT_TRUE(w.Dir1.endsWith("Bevande")) << w.Dir1.toStdString();
    ASSERT_EQ(w.File1->count(), 1);
    EXPECT_EQ(w.File1->item(0)->text(), "vino.ico");
    w.Annulla_Click();
    w.Unload();
}

// A category's icon is picked out in the icon frame's file list when the category is shown and
// when it is changed, so the operator sees which file it is; left alone, a change keeps it.
TEST(DishCategories, TheStoredIconIsPickedInTheFileList) {
    CategorySite site;
    QDir().mkpath(site.path("Icone/Bevande"));
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The wanted file sorts between two others, so a list that merely picks its first or last
    // entry fails.
    for (const char* f : {"Icone/Bevande/acqua.png", "Icone/Bevande/vino.png", "Icone/Bevande/zucca.png"})
        ASSERT_TRUE(picture.save(site.path(f), "PNG"));
    const QString folder = station().programFolder + "\\Icone\\Bevande";
    dbZorid.exec("UPDATE TipoPiatto SET PathIcon = ?, NomeFileIcona = 'vino.png' WHERE Genere = 'Secondi'", {folder});
    auto& w = form<frmGeneri>();
    // Gives an empty text when no file is picked.
    const auto picked = [&w] { return w.File1->currentItem() ? w.File1->currentItem()->text() : QString(); };
    w.ListReparti->model().select(2);
    w.ListReparti_Click();
    EXPECT_TRUE(w.Check3->isChecked());
    EXPECT_EQ(picked(), "vino.png");
    w.ListReparti->model().select(1);
    w.ListReparti_Click();
    // Primi has no icon, so the pick left by Secondi must be cleared.
    EXPECT_EQ(picked(), "");
    w.ListReparti->model().select(2);
    w.ListReparti_Click();
    w.Modifica_Click();
    EXPECT_EQ(picked(), "vino.png");
    w.Conferma_Click();
    // Confirming without touching the icon frame must write back the same folder text, backslashes
    // included.
    EXPECT_EQ(dbZorid.scalar("SELECT PathIcon || '|' || NomeFileIcona FROM TipoPiatto WHERE Genere = 'Secondi'").toString(),
              folder + "|vino.png");
    w.Unload();
}

// The detail panel names the category being changed in the station's language.
TEST(DishCategories, TheModifyPanelsCaptionReadsInTheStationsLanguage) {
    CategorySite site;
    // Just the word "Modifica" is translated; the category name is data and stays as stored.
    site.useEnglish({{"Modifica", "Edit"}});
    auto& w = form<frmGeneri>();
    w.ListReparti->model().select(2);
    w.ListReparti_Click();
    w.Modifica_Click();
    EXPECT_EQ(w.Frame1->title(), "Edit Secondi");
    w.Annulla_Click();
}

// The dishes of a category show the amounts the archive stored, to the cent (halves away from 0).
TEST(DishCategories, TheDishesListShowsTheStoredAmountsToTheCent) {
    CategorySite site;
    DishForm e;
    e.name = e.shortName = "Arrosto";
    e.category = "Secondi";
    e.centre = "Cucina";
    // Neither 2.675 nor 1.005 has an exact binary form: as doubles both lie slightly below the
    // half cent and would round to 2,67 and 1,00. The expected 2,68 and 1,01 need exact decimal
    // amounts.
    e.costText = "2,675";
    e.priceText = "1,005";
    saveDish(e, true);
    auto& w = form<frmGeneri>();
    w.ListReparti->model().select(2);
    w.ListReparti_Click();
    // Secondi had no dishes before, so the single row is the one just saved.
    ASSERT_EQ(w.ListProdRep->model().count(), 1);
    EXPECT_EQ(w.ListProdRep->model().item(1).SubItems(2), "2,68");
    EXPECT_EQ(w.ListProdRep->model().item(1).SubItems(3), "1,01");
}
