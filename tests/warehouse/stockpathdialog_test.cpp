#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/forms/formregistry.h"
#include "core/startup/translationfile.h"
#include "sourcetexts.h"
#include "warehouse/stockpathdialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// The texts a label was painted with.
struct PaintedTexts : QObject {
    QStringList texts;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) texts << static_cast<QLabel*>(o)->text();
        return false;
    }
};

struct PathSite : UiFixture {
    PathSite() : UiFixture(RestaurantSite::options()) {}
    ~PathSite() { setStockPathBrowser({}); }
};

}  // namespace

TEST(StockPathDialog, ProvesTheFileBeforeHandingItBack) {
    PathSite site;
    const QString folder = site.path("Dati");
    const QString database = QDir::toNativeSeparators(folder + "/DbBar.mdb");
    QFile(folder + "/Vuoto.mdb").open(QIODevice::WriteOnly);  // a listed file that is no database

    ModalScript script;
    PaintedTexts painted;
    bool waitShownBeforeTheAnswer = false;
    script.expect("frmAccessoMagazzinoRete").then([&](Form& f) {
        auto& w = static_cast<frmAccessoMagazzinoRete&>(f);
        w.lblOperazione->installEventFilter(&painted);
        w.cmdVerificaCollegamento_Click();  // nothing chosen
        w.lblOperazione->removeEventFilter(&painted);
        EXPECT_TRUE(w.Tag.isEmpty());
        w.setDirPath(folder);
        w.Option2_Click();  // a folder is no database
        w.cmdVerificaCollegamento_Click();
        QStringList files;
        for (int i = 0; i < w.File1->count(); ++i) files << w.File1->item(i)->text();
        EXPECT_TRUE(files.contains("Vuoto.mdb"));
        w.File1_Click("Vuoto.mdb");
        w.cmdVerificaCollegamento_Click();
        // Network browse: cancelled keeps the earlier choice; a drive root is cut to its letter.
        setStockPathBrowser([] { return std::optional<QString>(); });
        w.Option1_Click();
        EXPECT_TRUE(w.FrameLocale->isHidden());
        EXPECT_EQ(w.Label2->text(), "Nuovo Collegamento: " + QDir::toNativeSeparators(folder + "/Vuoto.mdb"));
        setStockPathBrowser([] { return std::optional<QString>("C:\\"); });
        w.Option1_Click();
        EXPECT_EQ(w.chosenPath, "C:");
        setStockPathBrowser([&] { return std::optional<QString>(database); });
        w.Option1_Click();
        w.cmdVerificaCollegamento_Click();
    });
    // The wait's notice is on the screen before the attempts end in their answer.
    script.expect("FrmNewMsgBox")
        .then([&](Form&) { waitShownBeforeTheAnswer = painted.texts.contains("Verifica Collegamento...Attendere..."); })
        .click("CmdOk");
    for (int i = 0; i < 2; ++i) script.expect("FrmNewMsgBox").click("CmdOk");  // Collegamento Alla Fonte Dati Non Riuscito!
    EXPECT_EQ(askStockDatabasePath(), database);
    EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Collegamento Alla Fonte Dati Non Riuscito!");
    EXPECT_TRUE(waitShownBeforeTheAnswer);

    ModalScript cancel;
    cancel.expect("frmAccessoMagazzinoRete").then([](Form& f) { static_cast<frmAccessoMagazzinoRete&>(f).CmdUscita_Click(); });
    EXPECT_EQ(askStockDatabasePath(), "");
}

// The folder's databases are listed under the system's names (DbBar.mdb for the file DbBar.sqlite),
// once each; one clicked and proved is handed back as folder, backslash and name.
TEST(StockPathDialog, ListsTheFoldersDatabasesUnderTheirNames) {
    PathSite site;
    const QString folder = site.path("Dati");
    ASSERT_TRUE(QFile::exists(folder + "/DbBar.sqlite") && QFile::exists(folder + "/DbPuntoCassa.sqlite"));
    QFile(folder + "/DbPuntoCassa.mdb").open(QIODevice::WriteOnly);  // a file of the older form beside its database
    QFile(folder + "/Note.txt").open(QIODevice::WriteOnly);
    ModalScript script;
    script.expect("frmAccessoMagazzinoRete").then([&](Form& f) {
        auto& w = static_cast<frmAccessoMagazzinoRete&>(f);
        w.setDirPath(folder);
        QStringList files;
        for (int i = 0; i < w.File1->count(); ++i) files << w.File1->item(i)->text();
        EXPECT_EQ(files.count("DbBar.mdb"), 1) << files.join(", ").toStdString();
        EXPECT_EQ(files.count("DbPuntoCassa.mdb"), 1) << files.join(", ").toStdString();
        EXPECT_TRUE(files.filter(".sqlite").isEmpty()) << files.join(", ").toStdString();
        EXPECT_FALSE(files.contains("Note.txt"));
        w.File1_Click("DbBar.mdb");
        w.cmdVerificaCollegamento_Click();
    });
    EXPECT_EQ(askStockDatabasePath(), QDir::toNativeSeparators(folder + "/DbBar.mdb"));
}

// The drive list offers the places that hold files, each with its folder; a place chosen moves
// the folder list there, and one gone meanwhile is said so and leaves the list where it was.
TEST(StockPathDialog, DriveListOffersThePlacesThatHoldFiles) {
    PathSite site;
    QDir().mkpath(site.path("Drives/C"));
    auto& w = form<frmAccessoMagazzinoRete>();
    const auto find = [&](const QString& folder) { return w.Drive1->findData(folder); };
    ASSERT_GE(find("/"), 0);
    ASSERT_GE(find(site.programFolder()), 0);
    ASSERT_GE(find(site.path("Drives/C")), 0);
    EXPECT_TRUE(w.Drive1->itemText(find(site.path("Drives/C"))).startsWith("C:"));
    for (int i = 0; i < w.Drive1->count(); ++i)
        EXPECT_TRUE(w.Drive1->itemData(i, Qt::ToolTipRole).toString().contains(w.Drive1->itemData(i).toString()))
            << w.Drive1->itemText(i).toStdString();
    EXPECT_EQ(w.Drive1->currentData().toString(), "/");  // the place of the folder shown

    w.Drive1->setCurrentIndex(find(site.programFolder()));
    w.Drive1_Change();
    EXPECT_EQ(w.dirPath(), site.programFolder());
    QStringList folders;
    for (int i = 0; i < w.Dir1->count(); ++i) folders << w.Dir1->item(i)->text();
    EXPECT_TRUE(folders.contains("Dati"));
    emit w.Dir1->itemDoubleClicked(w.Dir1->item(folders.indexOf("Dati")));
    EXPECT_EQ(w.Drive1->currentData().toString(), site.programFolder());

    w.Drive1->setCurrentIndex(find(site.path("Drives/C")));
    QDir(site.path("Drives/C")).removeRecursively();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Periferica non disponibile
        w.Drive1_Change();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Attenzione..Periferica non disponibile o non pronta!");
    }
    EXPECT_EQ(w.dirPath(), site.path("Dati"));
    EXPECT_EQ(w.Drive1->currentData().toString(), site.programFolder());
    w.Unload();
}

// On an English station the dialog's captions read English (the demo's translation list), its
// mode keys and its test key included.
TEST(StockPathDialog, SpeaksEnglishOnAnEnglishStation) {
    PathSite site;
    station().Lingua = "English";
    for (const QStringList& row : translationRows(readSpreadsheetRows(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv")))
        if (row.size() >= 2) addTranslation(row.at(0), row.at(1));
    QStringList italian;
    ModalScript script;
    QStringList notices;
    script.expect("frmAccessoMagazzinoRete").then([&](Form& f) {
        italian = italianSystemTexts(&f);
        auto& w = static_cast<frmAccessoMagazzinoRete&>(f);
        // The notices the choice and the test write read English too.
        setStockPathBrowser([] { return std::optional<QString>(); });
        w.Option1_Click();
        notices << w.Label2->text();
        setStockPathBrowser([&] { return std::optional<QString>(QDir::toNativeSeparators(site.path("Dati") + "/DbBar.mdb")); });
        w.Option1_Click();
        notices << w.Label2->text().section(':', 0, 0);
        w.cmdVerificaCollegamento_Click();
        notices << w.lblOperazione->text();
    });
    EXPECT_EQ(askStockDatabasePath(), QDir::toNativeSeparators(site.path("Dati") + "/DbBar.mdb"));
    EXPECT_EQ(italian.join(" | ").toStdString(), "");
    EXPECT_EQ(notices, QStringList({"No link selected", "New link", "Test OK... Opening the warehouse"}));
}
