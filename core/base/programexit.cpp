#include "core/base/programexit.h"

#include <cstdio>
#include <cstdlib>

namespace {
EndProgramHook& hook() {
    static EndProgramHook h;
    return h;
}
ExitRequestHandler& exitHandler() {
    static ExitRequestHandler h;
    return h;
}
}  // namespace

void endProgram(int exitCode) {
    if (hook()) {
        hook()(exitCode);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void setEndProgramHook(EndProgramHook h) { hook() = std::move(h); }

void requestExit() {
    if (exitHandler()) return exitHandler()();
    endProgram(0);
}

void setExitRequestHandler(ExitRequestHandler handler) { exitHandler() = std::move(handler); }
ExitRequestHandler exitRequestHandler() { return exitHandler(); }
