/*
 * Runs a registered routine in a second process: the executable starts itself with the routine's
 * name in an environment variable, and the child's main() looks it up.
 */
#include "childprocess.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <map>
#include <string>

namespace {

constexpr char kVar[] = "ORDALIS_TEST_CHILD";

// Built on first use, so registrars in other source files can fill it during static
// initialization, in any order.
std::map<std::string, TestChildMain>& children() {
    static std::map<std::string, TestChildMain> m;
    return m;
}

}  // namespace

TestChildRegistrar::TestChildRegistrar(const char* name, TestChildMain fn) { children()[name] = fn; }

QProcess* startTestChild(const QString& name, const QStringList& args) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kVar, name);
    p->setProcessEnvironment(env);
    // The child's stderr joins the test's own; its stdout stays readable through the QProcess.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), QStringList{"--child-args"} + args);
    return p;
}

bool startedAsTestChild() { return !qEnvironmentVariableIsEmpty(kVar); }

int runTestChildIfAsked() {
    const QByteArray name = qgetenv(kVar);
    if (name.isEmpty()) return -1;
    auto it = children().find(name.toStdString());
    // An unregistered name ends as 99, distinct from -1, not a child.
    if (it == children().end()) return 99;
    QStringList args = QCoreApplication::arguments();
    const qsizetype at = args.indexOf("--child-args");
    args = at < 0 ? QStringList() : args.mid(at + 1);
    return it->second(args);
}
