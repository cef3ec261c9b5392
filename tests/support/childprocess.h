#pragma once
// Test code run in a second process: the test executable starts itself with the name of a
// registered child routine, so that two "stations" really run side by side.
//
//   ORDALIS_TEST_CHILD(takeCounter) { ...; return 0; }       // args: the strings passed below
//   QProcess* p = startTestChild("takeCounter", {path, "40"});
#include <QProcess>
#include <QStringList>

using TestChildMain = int (*)(const QStringList& args);

struct TestChildRegistrar {
    TestChildRegistrar(const char* name, TestChildMain fn);
};

#define ORDALIS_TEST_CHILD(name)                                                   \
    static int name##_childMain(const QStringList& args);                         \
    static const TestChildRegistrar name##_registrar(#name, &name##_childMain);   \
    static int name##_childMain([[maybe_unused]] const QStringList& args)

// Starts the named child routine of this test executable; the caller owns the process.
QProcess* startTestChild(const QString& name, const QStringList& args);

// Whether this process is a child routine started by startTestChild.
bool startedAsTestChild();

// In main(): runs the child routine when the executable was started as a child; -1 otherwise.
int runTestChildIfAsked();
