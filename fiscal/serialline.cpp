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

struct Lines {
    PortSerialLine cashDesk, mainWindow;
    FiscalSerialLine* cashDeskInstalled = nullptr;
    FiscalSerialLine* mainWindowInstalled = nullptr;
};
Lines& lines() {
    static Lines l;
    return l;
}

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
FiscalSerialLine& mainWindowSerialLine() {
    return lines().mainWindowInstalled ? *lines().mainWindowInstalled : lines().mainWindow;
}
void setMainWindowSerialLine(FiscalSerialLine* line) { lines().mainWindowInstalled = line; }

QString fiscalLineSettings() {
    const FiscalSettings& s = fiscalSettings();
    return s.VelocitaCOM + "," + s.ParitaDatiCOM + "," + s.BitDatiCOM + "," + s.BitStopDatiCOM;
}

QSerialPort::FlowControl fiscalFlowControl(const QString& setting) {
    QString t = setting.toLower();
    t.remove(' ');
    if (t == "none" || t == "0") return QSerialPort::NoFlowControl;
    if (t == "xon/xoff" || t == "1") return QSerialPort::SoftwareControl;
    if (t == "hardware" || t == "2" || t == "3") return QSerialPort::HardwareControl;
    throw invalid(setting);
}

qint16 fiscalPortNumber() {
    const QString text = fiscalSettings().PortaCOM;
    if (!isRegionalNumber(text)) throw AppError(13, QStringLiteral("Type mismatch: ") + text);
    const double v = std::rint(readRegionalNumber(text));
    if (v < 1 || v > 255) throw invalid(QStringLiteral("CommPort ") + text);
    return static_cast<qint16>(v);
}

void PortSerialLine::open(qint16 port, const QString& lineSettings, QSerialPort::FlowControl flow) {
    if (port_.isOpen()) throw AppError(kPortOpenFailed, QStringLiteral("Port already open"));
    const QStringList parts = lineSettings.split(',');
    if (parts.size() != 4) throw invalid(lineSettings);
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0) throw invalid(lineSettings);
    const QString parity = parts[1].trimmed().toLower();
    QSerialPort::Parity p;
    if (parity == "n") p = QSerialPort::NoParity;
    else if (parity == "e") p = QSerialPort::EvenParity;
    else if (parity == "o") p = QSerialPort::OddParity;
    else if (parity == "m") p = QSerialPort::MarkParity;
    else if (parity == "s") p = QSerialPort::SpaceParity;
    else throw invalid(lineSettings);
    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) throw invalid(lineSettings);
    const QString stop = parts[3].trimmed().replace(',', '.');
    QSerialPort::StopBits s;
    if (stop == "1") s = QSerialPort::OneStop;
    else if (stop == "1.5") s = QSerialPort::OneAndHalfStop;
    else if (stop == "2") s = QSerialPort::TwoStop;
    else throw invalid(lineSettings);

    port_.setPortName(platform::serialDevicePath(port));
    port_.setBaudRate(baud);
    port_.setParity(p);
    port_.setDataBits(static_cast<QSerialPort::DataBits>(bits));
    port_.setStopBits(s);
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
    while (port_.bytesToWrite() > 0)
        if (!port_.waitForBytesWritten(kWriteTimeoutMs)) throw AppError(kWriteFailed, port_.errorString());
}
