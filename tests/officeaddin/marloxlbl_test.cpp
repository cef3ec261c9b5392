// Quick Print against MarloxLbl itself, created by its ProgID and started for automation.
#include "designerprocess.h"
#include "hostfakes.h"
#include "platform/com/localserver.h"
#include "platform/labelengine/standinlabelengine.h"
#include "platform/registrystore.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace fakes;

namespace {

// MarloxLbl registered as the automation server of the station at home.
void registerMarloxLbl(const QString& home) {
    // The child gets the current environment plus ORDALIS_HOME, so the registration run works on
    // the same folder that the tests give to setStationHome in their own process.
    QProcess reg;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORDALIS_HOME", home);
    reg.setProcessEnvironment(env);
    reg.start(QCoreApplication::applicationDirPath() + "/../MarloxLbl", {"-RegServer"});
    // A failed ASSERT returns from this helper alone, so the tests call it inside
    // ASSERT_NO_FATAL_FAILURE to stop as well. The wait comes first because the exit code means
    // nothing until the process has ended.
    ASSERT_TRUE(reg.waitForFinished(8000));
    ASSERT_EQ(reg.exitCode(), 0);
}

TEST(QuickPrintWithMarloxLbl, WithoutALabelPrinterShowsThePrinterMessageAndOpensNothing) {
    DesignerEnvironment designer;  // no printers.txt: no printer at all
    QTemporaryDir station;
    platform::setStationHome(station.path());

    ASSERT_NO_FATAL_FAILURE(registerMarloxLbl(station.path()));

    QStringList messages;
    // Collects each message as "title: text" instead of showing a box that would wait for a click.
    messageBoxHandler() = [&](const QString& text, const QString& title, MessageIcon) { messages << title + ": " + text; };
    {
        // Locals go in reverse order, so the add-in is destroyed before held, range and app, which
        // it was given. The block closes before the handler is reset, so a message shown while
        // they go is still collected.
        auto app = makeApplication();
        app->excel = true;
        FakeRange range;
        range.areas.resize(1);
        range.areas[0].rows = {{"Anna Rossi"}};
        app->range = &range;
        OutsideServers held;
        CExcelAddIn excel(held, app.as<IExcelApplication>());
        // Nothing here creates none.nvl, and the exact list below would reveal a second message
        // about it.
        excel.OnQuickPrintItemClick(designer.designer.filePath("none.nvl"));
    }
    resetMessageBoxHandler();
    EXPECT_EQ(messages,
              QStringList{"Marlox Label: Error: You must have a Marlox Nivaro printer installed to use this Add-In."});

    // released at the end of the command: the designer started for it ends
    QElapsedTimer t;
    // The other process ends in its own time, so the socket file is polled every 100 ms for up to
    // 5 s. The check after the loop tells a server that ended from a timeout.
    t.start();
    const QString socket = platform::com::classSocketPath(QUuid("{09DAFAE2-8EB0-11D2-8E5D-00A02415E90F}"));
    while (QFile::exists(socket) && t.elapsed() < 5000) QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(socket));
    platform::setStationHome({});
}

// The road of an address from Excel to a printed label: Quick Print hands the selected rows to
// MarloxLbl itself, started for automation, which fills the label's address and prints it on its
// label printer.
TEST(QuickPrintWithMarloxLbl, TheSelectedRowsComeOutAsPrintedLabels) {
    DesignerEnvironment designer;
    {
        // The block closes the file, and so flushes the line to disk, before another process can
        // read it.
        QFile list(designer.prints + "/printers.txt");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("Label Printer\tMarlox Label\n");
        platform::RegistryStore store(designer.designer.filePath("Registry"));
        // The key ends in the same text as the second column of the printers.txt line.
        const QString key = QStringLiteral("SOFTWARE\\Marlox\\Printers\\Marlox Label");
        store.createKey(platform::RegistryRoot::LocalMachine, key);
        store.setValue(platform::RegistryRoot::LocalMachine, key, "Category", platform::RegistryValue::dword(1));
    }
    QTemporaryDir station;
    platform::setStationHome(station.path());
    const QString labelFile = designer.designer.filePath("address.nvl");
    {
        // One address object named ADDRESS. That name comes back in front of the tab in the page
        // texts expected below.
        labelengine::StandInLabelEngine label;
        label.NewLabel("");
        label.AddObject(labelengine::KindAddress, "ADDRESS", 100, 100, 3000, 900, 0, labelengine::AddrObjAttr{});
        ASSERT_TRUE(label.WriteLabelFile(labelFile));
    }
    ASSERT_NO_FATAL_FAILURE(registerMarloxLbl(station.path()));

    QStringList messages;
    messageBoxHandler() = [&](const QString& text, const QString& title, MessageIcon) { messages << title + ": " + text; };
    {
        auto app = makeApplication();
        app->excel = true;
        FakeRange range;
        range.areas.resize(1);
        // Each row becomes one label and its cells become lines joined by \r\n, so 2 rows of 3
        // cells give 2 pages of 3 lines.
        range.areas[0].rows = {{"Anna Rossi", "Via Roma 1", "40121 Bologna"}, {"Bruno Neri", "Via Po 2", "10124 Torino"}};
        app->range = &range;
        OutsideServers held;
        CExcelAddIn excel(held, app.as<IExcelApplication>());
        excel.OnQuickPrintItemClick(labelFile);
    }
    resetMessageBoxHandler();
    EXPECT_EQ(messages, QStringList{});
    QStringList pages;
    // Looks for one page more than expected, so a label printed in excess would lengthen the list
    // and fail the comparison. A page that cannot be opened is left out, which fails it too.
    for (int n = 1; n <= 3; ++n) {
        QFile page(designer.prints + QStringLiteral("/page-%1.txt").arg(n));
        if (page.open(QIODevice::ReadOnly)) pages << QString::fromUtf8(page.readAll());
    }
    EXPECT_EQ(pages, QStringList({"ADDRESS\tAnna Rossi\r\nVia Roma 1\r\n40121 Bologna",
                                  "ADDRESS\tBruno Neri\r\nVia Po 2\r\n10124 Torino"}))
        << pages.join("|").toStdString();
    EXPECT_TRUE(QFileInfo(designer.prints + "/page-1.png").size() > 0);
    platform::setStationHome({});
}

}  // namespace
