/*
 * Reads the station's serial settings and applies them to the port the cash desk shares with the
 * serial registers. The settings stay texts until openport joins four of them, parses the result
 * and configures the port. Its steps run one by one through runStep, so a failure in one does not
 * keep the next from running; the steps that follow the opening therefore check that the port is
 * open.
 */
#include "cashdesk/base/serialport.h"

#include "core/base/settingrules.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "platform/apperror.h"
#include "platform/serialports.h"

namespace {

constexpr qint64 kBufferSize = 4096;

}  // namespace

SerialLineSettings currentSerialLineSettings() {
    const QString file = settings::filePath(settings::File::StationStFisc);
    SerialLineSettings s;
    // The field's present value is handed over as the default, so a missing key keeps the one from
    // the struct, such as 9600 for the speed.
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

QSerialPort& MSComm1() { return cashDeskSerialPort(); }

void openport(qint16 porta) {
    const QString object = QStringLiteral("Errore generico in apertura porta:") + QString::number(porta);
    const QString procedure = QStringLiteral("openport");
    auto step = [&](const std::function<void()>& f) { runStep(object, procedure, f); };
    auto fail = [](const QSerialPort& p) { return AppError(8002, p.errorString()); };

    QSerialPort& port = MSComm1();
    SerialLineSettings settings;
    // If reading fails, the assignment does not happen and the struct's defaults are used below.
    step([&] { settings = currentSerialLineSettings(); });

    step([&] {
        // An open QSerialPort cannot be opened again, so it is closed before the new setup.
        if (port.isOpen()) port.close();
    });
    step([&] { port.setPortName(platform::serialDevicePath(porta)); });
    step([&] {
        // Parsing comes before the setters, so a text that makes it throw changes none of the four
        // values.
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
    step([&] {
        if (port.isOpen() && !port.clear(QSerialPort::AllDirections)) throw fail(port);
    });
    step([&] {
        if (port.isOpen() && !port.setDataTerminalReady(true)) throw fail(port);
    });
    step([&] {
        // Under hardware flow control the RTS line belongs to the driver and QSerialPort refuses
        // to set it by hand.
        if (port.isOpen() && port.flowControl() != QSerialPort::HardwareControl && !port.setRequestToSend(true))
            throw fail(port);
    });
}
