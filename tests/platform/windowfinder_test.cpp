// Windows found by their title, in this process and in another one.
#include "childprocess.h"
#include "platform/windowfinder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace platform;

namespace {

struct WindowsFolder {
    QTemporaryDir dir;
    WindowsFolder() { setAnnouncedWindowsFolder(dir.path()); }
    ~WindowsFolder() { setAnnouncedWindowsFolder({}); }
};

TEST(WindowFinder, FindsAnAnnouncedWindowByItsExactTitleAndFollowsItsTitle) {
    WindowsFolder folder;
    QWidget w;
    w.setWindowTitle("Postavo - Internet Postage");
    AnnouncedWindow announced(&w);
    ASSERT_TRUE(announced.announced());
    EXPECT_FALSE(findTopLevelWindow("postavo - internet postage")) << "the title's case counts";
    EXPECT_FALSE(findTopLevelWindow("Postavo"));
    auto found = findTopLevelWindow("Postavo - Internet Postage");
    ASSERT_TRUE(found);
    EXPECT_EQ(foundWindowState(*found), FoundWindowState::Hidden);

    w.showMinimized();
    EXPECT_EQ(foundWindowState(*found), FoundWindowState::Minimised);
    EXPECT_TRUE(restoreFoundWindow(*found));
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(foundWindowState(*found), FoundWindowState::Normal);
    EXPECT_TRUE(bringFoundWindowToFront(*found));

    // a new title: found by it, no longer by the old one
    w.setWindowTitle("Postavo - Other Provider");
    EXPECT_FALSE(findTopLevelWindow("Postavo - Internet Postage"));
    EXPECT_TRUE(findTopLevelWindow("Postavo - Other Provider"));
    EXPECT_FALSE(foundWindowState(*found)) << "the old title's socket is gone";
}

TEST(WindowFinder, OneWindowAnswersForATitleAndAStaleSocketIsTakenOver) {
    WindowsFolder folder;
    const QString title = "Label Window";
    {
        // a socket file left behind by a program that died (nobody listens on it)
        const QByteArray path = QFile::encodeName(announcedWindowSocket(title));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        ASSERT_TRUE(QFile::exists(QFile::decodeName(path)));
    }
    QWidget first, second;
    first.setWindowTitle(title);
    second.setWindowTitle(title);
    AnnouncedWindow a(&first);
    AnnouncedWindow b(&second);
    EXPECT_TRUE(a.announced());
    EXPECT_FALSE(b.announced()) << "the first live window keeps the title";
    auto found = findTopLevelWindow(title);
    ASSERT_TRUE(found);
    second.show();
    EXPECT_EQ(foundWindowState(*found), FoundWindowState::Hidden) << "the first window answers";

    QWidget untitled;
    AnnouncedWindow none(&untitled);
    EXPECT_FALSE(none.announced());
    EXPECT_FALSE(findTopLevelWindow(QString()));
}

// The second process: a minimised window titled as asked, which ends the process once restored.
ORDALIS_TEST_CHILD(minimisedWindow) {
    setAnnouncedWindowsFolder(args.value(0));
    QWidget w;
    w.setWindowTitle(args.value(1));
    AnnouncedWindow announced(&w);
    w.showMinimized();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!w.isMinimized()) QApplication::exit(0);
    });
    poll.start(20);
    QTimer::singleShot(15000, [] { QApplication::exit(3); });
    return QApplication::exec();
}

TEST(WindowFinder, RestoresTheWindowOfAnotherProgram) {
    WindowsFolder folder;
    std::unique_ptr<QProcess> child(startTestChild("minimisedWindow", {folder.dir.path(), "Postavo Elsewhere"}));
    std::optional<FoundWindow> found;
    QElapsedTimer clock;
    clock.start();
    while (!found && clock.elapsed() < 10000) found = findTopLevelWindow("Postavo Elsewhere", 200);
    ASSERT_TRUE(found) << "the other program's window is not found";
    while (foundWindowState(*found) != FoundWindowState::Minimised && clock.elapsed() < 10000) {
    }
    EXPECT_EQ(foundWindowState(*found), FoundWindowState::Minimised);
    EXPECT_TRUE(restoreFoundWindow(*found));
    ASSERT_TRUE(child->waitForFinished(10000));
    EXPECT_EQ(child->exitCode(), 0) << "the window was not restored";
}

}  // namespace
