#pragma once
// Ending the program at once (the system's "End": nothing is unloaded or closed). The program
// installs nothing; tests replace the hook to see the end without leaving the test.
#include <functional>

void endProgram(int exitCode);

using EndProgramHook = std::function<void(int exitCode)>;
void setEndProgramHook(EndProgramHook hook);  // empty restores the real end

// Asks the program to end as the user's exit does: the main window's shut-down runs (its handler,
// installed at load), so the next start loads the archives anew. Without a handler: endProgram(0).
void requestExit();
using ExitRequestHandler = std::function<void()>;
void setExitRequestHandler(ExitRequestHandler handler);
ExitRequestHandler exitRequestHandler();
