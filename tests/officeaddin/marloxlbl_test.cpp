// Quick Print against MarloxLbl itself, created by its ProgID and started for automation.
#include "designerprocess.h"
#include "hostfakes.h"
#include "platform/com/localserver.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace fakes;

namespace {

TEST(QuickPrintWithMarloxLbl, WithoutALabelPrinterShowsThePrinterMessageAndOpensNothing) {
    DesignerEnvironment designer;  // no printers.txt: no printer at all
    QTemporaryDir station;
    platform::setStationHome(station.path());

    QProcess reg;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORDALIS_HOME", station.path());
    reg.setProcessEnvironment(env);
    reg.start(QCoreApplication::applicationDirPath() + "/../MarloxLbl", {"-RegServer"});
    ASSERT_TRUE(reg.waitForFinished(8000));
    ASSERT_EQ(reg.exitCode(), 0);

    QStringList messages;
    messageBoxHandler() = [&](const QString& text, const QString& title, MessageIcon) { messages << title + ": " + text; };
    {
        auto app = makeApplication();
        app->excel = true;
        FakeRange range;
        range.areas.resize(1);
        range.areas[0].rows = {{"Anna Rossi"}};
        app->range = &range;
        OutsideServers held;
        CExcelAddIn excel(held, app.as<IExcelApplication>());
        excel.OnQuickPrintItemClick(designer.designer.filePath("none.nvl"));
    }
    resetMessageBoxHandler();
    EXPECT_EQ(messages,
              QStringList{"Marlox Label: Error: You must have a Marlox Nivaro printer installed to use this Add-In."});

    // released at the end of the command: the designer started for it ends
    QElapsedTimer t;
    t.start();
    const QString socket = platform::com::classSocketPath(QUuid("{09DAFAE2-8EB0-11D2-8E5D-00A02415E90F}"));
    while (QFile::exists(socket) && t.elapsed() < 5000) QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(socket));
    platform::setStationHome({});
}

}  // namespace
