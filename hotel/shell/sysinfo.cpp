// The about box's "System Info...": the system-information program the station's registry names.
#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "hotel/shell/mdiprincipale.h"
#include "platform/registrystore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace bookingshell {

namespace {

constexpr qsizetype kValueBuffer = 1024;  // characters a value may hold

// A value's characters as stored, without the NUL that closes it.
QString storedText(const QByteArray& data) {
    QString out;
    out.reserve(data.size() / 2);
    for (qsizetype i = 0; i + 1 < data.size(); i += 2)
        out += QChar(static_cast<char16_t>(static_cast<uchar>(data[i]) | (static_cast<uchar>(data[i + 1]) << 8)));
    if (out.endsWith(QChar(u'\0'))) out.chop(1);
    return out;
}

// Starts a command line as an argument list; false when it names nothing that can run. A program
// path with blanks stands unquoted in the registry: the shortest part of the line up to a blank
// that names a file is the program, as the system reads such a line, the rest its arguments.
bool startProgram(const QString& commandLine) {
    const QString line = commandLine.trimmed();
    if (!line.startsWith(QLatin1Char('"')))
        for (qsizetype end = line.indexOf(QLatin1Char(' ')); end >= 0; end = line.indexOf(QLatin1Char(' '), end + 1))
            if (QFileInfo(line.left(end)).isFile()) return programLauncher()(line.left(end), QProcess::splitCommand(line.mid(end + 1)));
    if (QFileInfo(line).isFile()) return programLauncher()(line, {});
    QStringList args = QProcess::splitCommand(line);
    if (args.isEmpty()) return false;
    const QString program = args.takeFirst();
    return programLauncher()(program, args);
}

}  // namespace

bool GetKeyValue(quint32 rootHandle, const QString& keyPath, const QString& valueName, QString& result) {
    const std::optional<platform::RegistryRoot> root = platform::registryRootFromHandle(rootHandle);
    const platform::RegistryStore store = platform::stationRegistry();
    if (!root || !store.keyExists(*root, keyPath)) {
        result.clear();
        return false;
    }
    const std::optional<platform::RegistryValue> v = store.value(*root, keyPath, valueName);
    if (!v || v->data.size() > kValueBuffer * 2) {
        result.clear();
        return false;
    }
    if (v->type == platform::RegType::Sz) result = storedText(v->data);
    else if (v->type == platform::RegType::Dword) result = QString::number(v->toDword());
    return true;
}

bool StartSysInfo() {
    const auto machine = static_cast<quint32>(platform::RegistryRoot::LocalMachine);
    try {
        QString path;
        if (GetKeyValue(machine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"), path)) {
            if (startProgram(path)) return true;
        } else if (GetKeyValue(machine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"), path)) {
            const QString program = QDir(path).filePath(QStringLiteral("MSINFO32.EXE"));
            if (QFileInfo(program).isFile() && programLauncher()(program, {})) return true;
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("frmAbout"), QStringLiteral("StartSysInfo"));
    }
    MsgBox(QStringLiteral("Le informazioni sul sistema non sono attualmente disponibili."), vb::OKOnly);
    return false;
}

}  // namespace bookingshell
