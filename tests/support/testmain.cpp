// Test entry point: a QApplication on the offscreen platform, the window framework wired as at
// program start with a strict modal driver (a dialog no test expects fails), then GoogleTest (or
// a child routine when the executable was started as a second process).
#include "childprocess.h"
#include "core/forms/modalhost.h"
#include "core/dialogs/uiinit.h"
#include "modalscript.h"
#include "testtemp.h"
#include "touchscreen.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    useMemoryTemporaryFolder();
    configureTestScreen();
    QApplication app(argc, argv);
    if (const int child = runTestChildIfAsked(); child >= 0) return child;
    installInterfaceServices();
    StrictModalDriver strict;
    modalhost::setDriver(&strict);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
