// A label add-in for the label designer's tests: its exports note each call in a log that the
// test reads through FakeAddInLog (or in the file FAKE_ADDIN_LOG names); FakeAddInCall runs a command through the host's callback.
// Built a second time without Setup (FAKE_ADDIN_WITHOUT_SETUP), an add-in that is not valid.
#include "labeldesigner/shell/addins/labeladdinabi.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
std::string calls;
MarloxAddInCallback hostCallback = nullptr;
intptr_t startupResult = 4242;
// each call also goes to the file of FAKE_ADDIN_LOG, for tests that start the program
void note(const std::string& text) {
    calls += text + ";";
    if (const char* path = std::getenv("FAKE_ADDIN_LOG"))
        if (FILE* f = std::fopen(path, "a")) {
            std::fprintf(f, "%s;", text.c_str());
            std::fclose(f);
        }
}
}  // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT intptr_t Startup(intptr_t, intptr_t, MarloxAddInCallback callback, const char* key, int32_t show) {
    hostCallback = callback;
    note("Startup " + std::string(key) + " " + std::to_string(show));
    return startupResult;
}
EXPORT void Shutdown() { note("Shutdown"); }
EXPORT void GetAddInInfo() { note("GetAddInInfo"); }
#ifndef FAKE_ADDIN_WITHOUT_SETUP
EXPORT void Setup(intptr_t, const char* key) { note("Setup " + std::string(key)); }
#endif
EXPORT void LabelChanged() { note("LabelChanged"); }
EXPORT void AddToList() { note("AddToList"); }
EXPORT void ShowDialog() { note("ShowDialog"); }
EXPORT void RefreshLabel() { note("RefreshLabel"); }

EXPORT const char* FakeAddInLog() { return calls.c_str(); }
EXPORT void FakeAddInReset(intptr_t result) {
    calls.clear();
    startupResult = result;
}
EXPORT int32_t FakeAddInCall(int32_t command, intptr_t a1, intptr_t a2, intptr_t a3) {
    return hostCallback ? hostCallback(command, a1, a2, a3, 0) : -1;
}
