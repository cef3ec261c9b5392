// The main of every benchmark that needs the program's interface: offscreen unless a platform is
// set, messages through the modal host, the heap handing large blocks back as the program's does.
#include "core/dialogs/uiinit.h"
#include "platform/heap.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    platform::mapLargeBlocksApart();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installInterfaceServices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
