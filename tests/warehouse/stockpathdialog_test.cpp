#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/forms/formregistry.h"
#include "warehouse/stockpathdialog.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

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
    script.expect("frmAccessoMagazzinoRete").then([&](Form& f) {
        auto& w = static_cast<frmAccessoMagazzinoRete&>(f);
        w.cmdVerificaCollegamento_Click();  // nothing chosen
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
    for (int i = 0; i < 3; ++i) script.expect("FrmNewMsgBox").click("CmdOk");  // Collegamento Alla Fonte Dati Non Riuscito!
    EXPECT_EQ(askStockDatabasePath(), database);
    EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Collegamento Alla Fonte Dati Non Riuscito!");

    ModalScript cancel;
    cancel.expect("frmAccessoMagazzinoRete").then([](Form& f) { static_cast<frmAccessoMagazzinoRete&>(f).CmdUscita_Click(); });
    EXPECT_EQ(askStockDatabasePath(), "");
}
