/*
 * Turns the line texts stored in the station's ini file into a configured, open serial port.
 * openport reads the texts, joins them into one settings string, parses that back into typed
 * values and applies them to the single port object that MSComm1 hands out. The parsers throw on a
 * bad value, and openport runs each action as a step of its own, so one bad setting does not keep
 * the later steps from running.
 */
#include "cashdesk/serialport.h"

#include "core/base/settingrules.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "platform/apperror.h"
#include "platform/serialports.h"

namespace {

constexpr int kInvalidPropertyValue = 380;
constexpr qint64 kBufferSize = 4096;

AppError invalid(const QString& what) { return AppError(kInvalidPropertyValue, "Invalid property value: " + what); }

}  // namespace

SerialLineSettings currentSerialLineSettings() {
    const QString file = settings::filePath(settings::File::StationStFisc);
    SerialLineSettings s;
    // Each field goes to LeggiIni with its initial value as the last argument and takes whatever
    // comes back.
    auto read = [&](const char* key, QString& field) { field = LeggiIni(file, "RegCassa", key, field); };
    read("VelocitaCOM", s.VelocitaCOM);
    read("ParitaDatiCOM", s.ParitaDatiCOM);
    read("BitDatiCOM", s.BitDatiCOM);
    read("BitStopDatiCOM", s.BitStopDatiCOM);
    read("FlussoDatiCOM", s.FlussoDatiCOM);
    read("PortaCOM", s.PortaCOM);
    return s;
}

QString lineSettingsText(const SerialLineSettings& s) {
    // A stop-bit count stored with a decimal comma ("1,5") would split the text into five items.
    const QString stop = QString(s.BitStopDatiCOM).replace(',', '.');
    return s.VelocitaCOM + "," + s.ParitaDatiCOM + "," + s.BitDatiCOM + "," + stop;
}

SerialLineConfig parseLineSettings(const QString& text) {
    const QStringList parts = text.split(',');
    if (parts.size() != 4) throw invalid(text);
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
    // The DataBits enumerators equal the bit counts themselves, so a number checked to be 5 to 8
    // can be cast directly.
    c.dataBits = static_cast<QSerialPort::DataBits>(bits);

    const QString stop = parts[3].trimmed();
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

QSerialPort& MSComm1() {
    // Created on the first call and kept until the program ends, so callers share one port and the
    // state openport left it in.
    static QSerialPort port;
    return port;
}

void openport(qint16 porta) {
    const QString object = QStringLiteral("Errore generico in apertura porta:") + QString::number(porta);
    const QString procedure = QStringLiteral("openport");
    auto step = [&](const std::function<void()>& f) { runStep(object, procedure, f); };
    auto fail = [](const QSerialPort& p) { return AppError(8002, p.errorString()); };

    QSerialPort& port = MSComm1();
    // Declared outside the steps because later ones use it; if the reading throws, the struct's
    // defaults stand (9600,n,8,1, no flow control).
    SerialLineSettings settings;
    step([&] { settings = currentSerialLineSettings(); });

    step([&] {
        if (port.isOpen()) port.close();
    });
    step([&] { port.setPortName(platform::serialDevicePath(porta)); });
    step([&] {
        // The whole text is parsed before the first setter, so a bad one leaves speed, parity,
        // data bits and stop bits as they were.
        const SerialLineConfig c = parseLineSettings(lineSettingsText(settings));
        port.setBaudRate(c.baudRate);
        port.setParity(c.parity);
        port.setDataBits(c.dataBits);
        port.setStopBits(c.stopBits);
    });
    step([&] { port.setFlowControl(flowControlFromSetting(settings.FlussoDatiCOM)); });
    // Whatever arrives is read and discarded by the cash-desk window as it comes (readyRead).
    step([&] { port.setReadBufferSize(kBufferSize); });
    step([&] {
        if (!port.open(QIODevice::ReadWrite)) throw fail(port);
    });
    // From here on the steps ask isOpen first, so a failed opening is not followed by further
    // errors about a closed port.
    step([&] {
        if (port.isOpen() && !port.clear(QSerialPort::AllDirections)) throw fail(port);
    });
    step([&] {
        if (port.isOpen() && !port.setDataTerminalReady(true)) throw fail(port);
    });
    step([&] {
        // Under hardware flow control the driver works the RTS line itself and QSerialPort refuses
        // setRequestToSend, so that case is passed over.
        if (port.isOpen() && port.flowControl() != QSerialPort::HardwareControl && !port.setRequestToSend(true))
            throw fail(port);
    });
}
