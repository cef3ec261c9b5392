#include "core/startup/guestpasswordcommand.h"

#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/settings/stationroot.h"
#include "core/startup/operatorlogin.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

int echoFd = -1;
termios echoState;

// An interrupt while the echo is off gives the terminal back as it was.
void restoreEchoAndDie(int sig) {
    if (echoFd >= 0) tcsetattr(echoFd, TCSAFLUSH, &echoState);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// One line without its end (LF or CR LF); empty at the end of the input.
std::string readLine(std::FILE* in) {
    std::string line;
    for (int c = std::fgetc(in); c != EOF && c != '\n'; c = std::fgetc(in)) line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string readSecret(std::FILE* in) {
    const int fd = fileno(in);
    if (!isatty(fd) || tcgetattr(fd, &echoState) != 0) return readLine(in);
    termios quiet = echoState;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    echoFd = fd;
    auto* oldInt = std::signal(SIGINT, restoreEchoAndDie);
    auto* oldTerm = std::signal(SIGTERM, restoreEchoAndDie);
    auto* oldQuit = std::signal(SIGQUIT, restoreEchoAndDie);
    tcsetattr(fd, TCSAFLUSH, &quiet);
    // Asked once the echo is off: what is typed after the prompt is never shown.
    std::fputs("Guest password: ", stderr);
    std::fflush(stderr);
    std::string line = readLine(in);
    tcsetattr(fd, TCSAFLUSH, &echoState);
    echoFd = -1;
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    std::signal(SIGQUIT, oldQuit);
    std::fputs("\n", stderr);
    return line;
}

void refuse(const QString& why) { std::fprintf(stderr, "ordalis: %s\n", qPrintable(why)); }

}  // namespace

int setGuestPasswordFromInput(const QString& home, std::FILE* in) {
    const QString folder = QDir(home).absolutePath();
    if (!QFileInfo(folder + "/StFisc.ini").isFile()) {
        refuse("Not a station folder (no StFisc.ini): " + folder);
        return 1;
    }
    const QString typed = QString::fromStdString(readSecret(in));
    if (typed.isEmpty()) {
        refuse(QStringLiteral("Empty guest password refused; the guest password is unchanged"));
        return 1;
    }
    platform::setStationHome(folder);
    station().programFolder = folder;
    // No windows here: a room station that does not know its master's folder is refused.
    setDatabaseFolderPrompt({});
    if (CheckRete().isEmpty()) {  // the reason is already told
        refuse(QStringLiteral("No database folder for this station; the guest password is unchanged"));
        return 1;
    }
    const QString file = platform::localPath(settings::filePath(settings::File::RootStFisc));
    setGuestPassword(typed);
    if (!isGuestPassword(typed)) {  // the write is logged, not raised
        refuse("Cannot store the guest password in " + file);
        return 1;
    }
    std::printf("guest password set in %s\n", qPrintable(file));
    return 0;
}
