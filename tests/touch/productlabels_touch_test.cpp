// A product label printed from the till's labels window by touch on the demo site: the label
// designer, registered as `make run` registers it and started for automation by the first label,
// fills the demo's LabelBarCode.Nvl and prints it on the station's file label printer; the page
// lands in the station's Printed folder and its barcode scans.
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "masterdata/labelswindow.h"
#include "platform/paths.h"
#include "runtimefolder.h"
#include "touchstation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The designer's own surroundings: an owner-only runtime folder for its socket and its home.
struct FreshDesigner {
    OwnRuntimeFolder runtime;
    QTemporaryDir home;
    FreshDesigner() {
        qputenv("MARLOXLBL_HOME", QFile::encodeName(home.path()));
        qunsetenv("MARLOXLBL_PRINT_FOLDER");
    }
    ~FreshDesigner() {
        qunsetenv("MARLOXLBL_HOME");
    }
};

}  // namespace

TEST(TouchProductLabels, PrintedThroughTheLabelDesignerAndScanned) {
    if (QStandardPaths::findExecutable("zbarimg").isEmpty()) GTEST_SKIP() << "zbar-tools is needed";
    FreshDesigner designer;
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    ASSERT_TRUE(QFile::exists(platform::localPath(station.home + "\\DataBase\\LabelBarCode.Nvl")));
    {
        QProcess reg;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORDALIS_HOME", platform::stationHome());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        reg.setProcessEnvironment(env);
        reg.start(QCoreApplication::applicationDirPath() + "/../MarloxLbl", {"-RegServer"});
        ASSERT_TRUE(reg.waitForFinished(8000));
        ASSERT_EQ(reg.exitCode(), 0);
    }

    Form* opened = formByName("frmStampaProdotti");
    ASSERT_NE(opened, nullptr);
    auto& labels = static_cast<frmStampaProdotti&>(*opened);
    labels.Show();
    ListModel& rows = labels.ListProdotti->model();
    if (rows.count() == 0) {
        ListItem& r = rows.add("12,50");
        r.setSubItems(1, "Maglia");
        r.setSubItems(2, "8001234567890");
        r.setSubItems(3, "M");
        r.setSubItems(4, "Blu");
        r.setSubItems(5, "3");
    }
    std::vector<ListItem> items = rows.items();
    items[0].Checked = true;
    const QString barcode = items[0].SubItems(2);
    rows.setItems(std::move(items));
    screen.saveScreenshot("frmStampaProdotti-touch");
    EXPECT_TRUE(screen.tap(labels.OptQta[2]));  // one label per item
    ASSERT_TRUE(labels.OptQta[2]->isChecked());
    station.clock.onWait = [](int ms) { QThread::msleep(ms); };  // the designer starts in real time
    ASSERT_TRUE(screen.tap(drawnKey(labels, labels.CmdStampaEtichetta, 2)));
    EXPECT_FALSE(station.errors().contains("StampaEtichette")) << station.errors().toStdString();

    const QString printed = platform::stationHome() + "/Printed";
    EXPECT_EQ(QDir(printed).entryList(QDir::Files), (QStringList{"label-0001-1.png", "label-0001.pdf"}));
    const QString picture = QStringLiteral(ORDALIS_BINARY_DIR "/screenshots/%1/product-label-printed.png").arg(screen.sizeName());
    QFile::remove(picture);
    QFile::copy(printed + "/label-0001-1.png", picture);
    QProcess zbar;
    zbar.start("zbarimg", {"-q", printed + "/label-0001-1.png"});
    ASSERT_TRUE(zbar.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), "CODE-128:" + barcode);
    labels.CmdEsci_Click();
    // the till's automation objects go with its window: the designer started for them ends
    if (Form* till = formregistry::find("PrincipaleCassa")) till->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
