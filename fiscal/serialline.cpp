/*
 * Keeps the two serial lines the fiscal drivers write to and turns the station's text settings
 * into port parameters. A caller asks for a line by its role and gets the installed one or, with
 * none installed, the port owned here; it opens the line with a port number, a settings text and a
 * flow control, then writes bytes that are flushed before the call returns. The lines, the
 * installed pointers and the receiver live in function-local statics, so they exist from their
 * first use.
 */
#include "fiscal/serialline.h"

#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "fiscal/fiscalsettings.h"
#include "platform/serialports.h"

#include <cmath>

namespace {

constexpr int kInvalidPropertyValue = 380;
constexpr int kPortOpenFailed = 8002;
constexpr int kWriteFailed = 8005;
constexpr int kWriteTimeoutMs = 5000;

AppError invalid(const QString& what) {
    return AppError(kInvalidPropertyValue, QStringLiteral("Invalid property value: ") + what);
}

// The installed lines are plain pointers that nothing here deletes, so an owner must set nullptr
// before its line goes away.
struct Lines {
    Lines() { QObject::connect(&mainWindow.port(), &QSerialPort::readyRead, &mainWindow.port(), &mainWindowLineReceived); }
    PortSerialLine cashDesk, mainWindow;
    FiscalSerialLine* cashDeskInstalled = nullptr;
    FiscalSerialLine* mainWindowInstalled = nullptr;
};
Lines& lines() {
    static Lines l;
    return l;
}

// Closes the ports owned here and forgets the installed lines, which it leaves open or closed as
// they are.
void resetLines() {
    Lines& l = lines();
    l.cashDeskInstalled = l.mainWindowInstalled = nullptr;
    if (l.cashDesk.isOpen()) l.cashDesk.close();
    if (l.mainWindow.isOpen()) l.mainWindow.close();
}
const bool resetRegistered = registerStateReset(&resetLines);

}  // namespace

FiscalSerialLine& cashDeskSerialLine() {
    return lines().cashDeskInstalled ? *lines().cashDeskInstalled : lines().cashDesk;
}
void setCashDeskSerialLine(FiscalSerialLine* line) { lines().cashDeskInstalled = line; }
// The port owned here, even while another line is installed for the till.
QSerialPort& cashDeskSerialPort() { return lines().cashDesk.port(); }
FiscalSerialLine& mainWindowSerialLine() {
    return lines().mainWindowInstalled ? *lines().mainWindowInstalled : lines().mainWindow;
}
void setMainWindowSerialLine(FiscalSerialLine* line) { lines().mainWindowInstalled = line; }

namespace {
std::function<void()>& receiver() {
    static std::function<void()> r;
    return r;
}
}  // namespace
void setMainWindowLineReceiver(std::function<void()> r) { receiver() = std::move(r); }
void mainWindowLineReceived() {
    // An empty std::function throws when called, so characters that arrive with no receiver set
    // raise nothing.
    if (receiver()) receiver()();
}

// A stop-bit setting of "1,5" makes this a five-field text, such as 9600,n,8,1,5, which
// parseLineSettings accepts.
QString fiscalLineSettings() {
    const FiscalSettings& s = fiscalSettings();
    return s.VelocitaCOM + "," + s.ParitaDatiCOM + "," + s.BitDatiCOM + "," + s.BitStopDatiCOM;
}

SerialLineConfig parseLineSettings(const QString& text) {
    const QStringList parts = text.split(',');
    if (parts.size() != 4 && parts.size() != 5) throw invalid(text);
    SerialLineConfig c;
    bool ok = false;
    c.baudRate = parts[0].trimmed().toInt(&ok);
    if (!ok || c.baudRate <= 0) throw invalid(text);
    const QString parity = parts[1].trimmed().toLower();
    if (parity == "n") c.parity = QSerialPort::NoParity;
    else if (parity == "e") c.parity = QSerialPort::EvenParity;
    else if (parity == "o") c.parity = QSerialPort::OddParity;
    else if (parity == "m") c.parity = QSerialPort::MarkParity;
    else if (parity == "s") c.parity = QSerialPort::SpaceParity;
    else throw invalid(text);
    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) throw invalid(text);
    // The enum values equal the bit counts 5 to 8, so the range test above makes this cast valid.
    c.dataBits = static_cast<QSerialPort::DataBits>(bits);
    // A stop-bit count written with a decimal comma ("1,5") arrives as two fields.
    const QString stop = parts.size() == 5 ? parts[3].trimmed() + "." + parts[4].trimmed() : parts[3].trimmed();
    if (stop == "1") c.stopBits = QSerialPort::OneStop;
    else if (stop == "1.5") c.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == "2") c.stopBits = QSerialPort::TwoStop;
    else throw invalid(text);
    return c;
}

QSerialPort::FlowControl flowControlFromSetting(const QString& text) {
    QString t = text.toLower();
    t.remove(' ');
    if (t == "none" || t == "0") return QSerialPort::NoFlowControl;
    if (t == "xon/xoff" || t == "1") return QSerialPort::SoftwareControl;
    if (t == "hardware" || t == "2" || t == "3") return QSerialPort::HardwareControl;
    throw invalid(text);
}

qint16 fiscalPortNumber() {
    const QString text = fiscalSettings().PortaCOM;
    if (!isRegionalNumber(text)) throw AppError(13, QStringLiteral("Type mismatch: ") + text);
    // Rounded before the range test, halves going to the even number by default: 2.5 gives port 2,
    // while 0.4 gives 0 and is refused.
    const double v = std::rint(readRegionalNumber(text));
    if (v < 1 || v > 255) throw invalid(QStringLiteral("CommPort ") + text);
    return static_cast<qint16>(v);
}

void PortSerialLine::open(qint16 port, const QString& lineSettings, QSerialPort::FlowControl flow) {
    if (port_.isOpen()) throw AppError(kPortOpenFailed, QStringLiteral("Port already open"));
    // Parsed before the port is touched, so a settings text that is refused leaves the port's
    // earlier parameters in place.
    const SerialLineConfig c = parseLineSettings(lineSettings);
    port_.setPortName(platform::serialDevicePath(port));
    port_.setBaudRate(c.baudRate);
    port_.setParity(c.parity);
    port_.setDataBits(c.dataBits);
    port_.setStopBits(c.stopBits);
    port_.setFlowControl(flow);
    if (!port_.open(QIODevice::ReadWrite))
        throw AppError(kPortOpenFailed, QStringLiteral("COM%1: %2").arg(port).arg(port_.errorString()));
}

void PortSerialLine::close() {
    if (port_.isOpen()) port_.close();
}

void PortSerialLine::write(const QByteArray& bytes) {
    if (!port_.isOpen()) throw AppError(kPortOpenFailed, QStringLiteral("Port is closed"));
    if (port_.write(bytes) != bytes.size()) throw AppError(kWriteFailed, port_.errorString());
    // QSerialPort::write only queues the bytes, so the loop waits until the queue is empty. The
    // 5000 ms limit holds for each wait, not for the whole text.
    while (port_.bytesToWrite() > 0)
        if (!port_.waitForBytesWritten(kWriteTimeoutMs)) throw AppError(kWriteFailed, port_.errorString());
}
