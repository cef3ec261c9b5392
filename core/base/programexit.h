#pragma once
// Ending the program at once (the system's "End": nothing is unloaded or closed). The program
// installs nothing; tests replace the hook to see the end without leaving the test.
#include <functional>

void endProgram(int exitCode);

using EndProgramHook = std::function<void(int exitCode)>;
void setEndProgramHook(EndProgramHook hook);  // empty restores the real end
