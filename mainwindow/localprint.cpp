#include "mainwindow/localprint.h"

#include "cashdesk/base/serialport.h"
#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "core/base/translation.h"
#include "core/base/stationstate.h"
#include "core/forms/mainservices.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <functional>

namespace {

const QString kMain = QStringLiteral("frmPrincipale");
constexpr int kMaxLines = 300;

LocalPortServices defaults() {
    LocalPortServices s;
    s.open = [](qint16 port) {
        openport(port);
        return MSComm1().isOpen();
    };
    s.write = [](const QByteArray& bytes) {
        QSerialPort& line = MSComm1();
        if (!line.isOpen() || line.write(bytes) != bytes.size()) return false;
        line.waitForBytesWritten(2000);
        return true;
    };
    s.close = [] {
        if (MSComm1().isOpen()) MSComm1().close();
    };
    return s;
}
// The ports whose printer failed and has not printed since: the user is told once per failure.
QSet<qint16>& portsDown() {
    static QSet<qint16> ports;
    return ports;
}
const bool registered = registerStateReset([] {
    localPortServices() = defaults();
    portsDown().clear();
});

// The user is told which printer failed, once until it prints again; the print waits for it.
void tellPortDown(qint16 port) {
    if (portsDown().contains(port)) return;
    portsDown().insert(port);
    MsgBox(Traduci(QStringLiteral("La stampante sulla porta COM%1 non risponde: la stampa resta in attesa e sarà ripetuta "
                                  "appena la stampante torna disponibile."))
               .arg(port),
           vb::OKOnly | vb::Exclamation);
}

QByteArray ansi(const QString& text) { return platform::encode1252(text); }

}  // namespace

LocalPortServices& localPortServices() {
    static LocalPortServices s = defaults();
    return s;
}

QByteArray FiltroTagStampa(QString& TagLinea) {
    static const QByteArray emphasised("\x1b\x21\x08", 3), doubleHeight("\x1b\x21\x10", 3);
    QByteArray out;
    qsizetype p;
    while ((p = TagLinea.indexOf(QLatin1Char('|'))) >= 0) {
        const QChar tag = p + 1 < TagLinea.size() ? TagLinea[p + 1] : QChar();
        const QString before = TagLinea.left(p);
        TagLinea = TagLinea.mid(p + 2);
        switch (tag.unicode()) {
        case 'B': out += ansi(before) + emphasised; break;
        case 'C': out += ansi(before) + QByteArray("\x1b\x61\x01", 3); break;
        case 'L': out += ansi(before) + QByteArray("\x1b\x61\x00", 3); break;
        case 'R': out += ansi(before) + QByteArray("\x1b\x61\x02", 3); break;
        case 'N': out += ansi(before) + QByteArray("\x1b\x40", 2); break;
        case 'D':
        case 'H': out += emphasised + ansi(before) + doubleHeight; break;
        default: break;
        }
    }
    out += ansi(TagLinea) + QByteArray("\r\n");
    return out;
}

void ClosePort(qint16& /*PortToClose: there is one such line*/) {
    try {
        localPortServices().close();
    } catch (...) {
        TracciaErrore(currentError(), kMain, QStringLiteral("PortToClose"));
    }
}

void ProcStampa(const QString&, const QString&, const QString&) {}

qint16 portFromPrintFileName(const QString& path) {
    QString name = path;
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    name = name.mid(slash + 1);
    const qsizetype u = name.indexOf(QLatin1Char('_')), d = name.indexOf(QLatin1Char('.'));
    if (u < 0 || d <= u + 1) return 0;
    bool ok = false;
    const int n = name.mid(u + 1, d - u - 1).toInt(&ok);
    return ok && n > 0 && n <= 32767 ? static_cast<qint16>(n) : 0;
}

bool stampafile(const QString& path, qint16& port) {
    LocalPortServices& line = localPortServices();
    bool printed = false, opened = false, unprintable = false, portFailed = false;
    try {
        if (port == 0) port = portFromPrintFileName(path);
        if (port == 0) {
            // No later pass can print it either: kept, it would stand first in the folder and hold
            // back every print file after it.
            unprintable = true;
            throw AppError(52, QStringLiteral("No port number in the print file's name: ") + path);
        }
        QFile file(platform::localPath(path));
        if (!file.open(QIODevice::ReadOnly)) throw AppError(53, QStringLiteral("File not found: ") + path);
        const QByteArray raw = file.readAll();
        file.close();
        QString text = platform::decode1252(raw);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        const QStringList lines = raw.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        opened = line.open(port);
        if (!opened) {
            portFailed = true;
            throw AppError(8015, QStringLiteral("The port could not be opened: COM") + QString::number(port));
        }
        int sent = 0;
        bool ended = false;
        for (const QString& l : lines) {
            if (l == QLatin1String("Fine") || sent >= kMaxLines) {
                ended = true;
                break;
            }
            QString copy = l;
            const QByteArray bytes = FiltroTagStampa(copy);
            Pausa(20);
            portFailed = !line.write(bytes);
            if (portFailed) throw AppError(8020, QStringLiteral("Write to the port failed"));
            ++sent;
        }
        portFailed = ended && !line.write(QByteArray("\n\n\n\n\n\x1d\x56\x42\x01", 9));
        if (portFailed) throw AppError(8020, QStringLiteral("Write to the port failed"));
        printed = true;
        portsDown().remove(port);
    } catch (...) {
        // A printer that stays down is logged when it fails, not again at every pass that tries its
        // ticket once more.
        if (!(portFailed && portsDown().contains(port))) TracciaErrore(currentError(), kMain, QStringLiteral("stampafile, ma di porta"));
    }
    // Each closing step runs whatever the one before it did; its error is shown and logged.
    const auto closing = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            const AppError e = currentError();
            MsgBox(e.description);
            TracciaErrore(e, kMain, QStringLiteral("stampafile"));
        }
    };
    closing([&] {
        if (opened) ClosePort(port);
    });
    closing([&] {
        if ((printed || unprintable) && !QFile::remove(platform::localPath(path)))
            throw AppError(75, QStringLiteral("Path/File access error: ") + path);
    });
    if (portFailed) tellPortDown(port);
    return printed;
}
