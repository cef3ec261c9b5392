#pragma once
// The serial lines the serial fiscal families write to: the till's line (the cash-desk window's
// MSComm1: CUSTOM, EDIT) and the main window's line (Cassa: ME204, Piccolino). Both are roles:
// their windows install the line they own; until then each is a line of this area on the device of
// its port (platform::serialDevicePath, Platform.ini [Ports]). Nothing of the fiscal layer reads
// from them.
#include "platform/apperror.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>
#include <functional>

class FiscalSerialLine {
public:
    virtual ~FiscalSerialLine() = default;
    virtual bool isOpen() const = 0;
    // Sets the port number, the line settings ("9600,n,8,1") and the flow control, and opens the
    // line. Throws AppError (380 for settings it cannot take, 8002 when the port does not open).
    virtual void open(qint16 port, const QString& lineSettings, QSerialPort::FlowControl flow) = 0;
    virtual void close() = 0;
    // Writes the bytes as they stand; throws AppError 8002 (port closed) or 8005 (write failed).
    virtual void write(const QByteArray& bytes) = 0;
    // What has arrived and not been read yet; reading empties it.
    virtual QByteArray input() { return {}; }
};

FiscalSerialLine& cashDeskSerialLine();
void setCashDeskSerialLine(FiscalSerialLine* line);  // nullptr: the line of this area
// The port behind the till's line: the one serial port of the cash desk (MSComm1), so the serial
// registers, openport and the serial ticket printers it prints to all see one open state.
QSerialPort& cashDeskSerialPort();
FiscalSerialLine& mainWindowSerialLine();
void setMainWindowSerialLine(FiscalSerialLine* line);
// The receive event of the main window's line (the register's replies): runs on the interface
// thread whenever characters arrive on this area's line; an installed line raises it itself.
void setMainWindowLineReceiver(std::function<void()> receiver);
void mainWindowLineReceived();

// The [RegCassa] line settings text: VelocitaCOM, ParitaDatiCOM, BitDatiCOM, BitStopDatiCOM.
QString fiscalLineSettings();
// A serial line settings text as the serial control takes it: "speed,parity,data bits,stop bits"
// ("9600,n,8,1"); parity n, e, o, m, s; data bits 5 to 8; stop bits 1, 1.5 (or 1,5), 2.
// Throws AppError 380 (invalid property value) on anything else. One parser for every line.
struct SerialLineConfig {
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};
SerialLineConfig parseLineSettings(const QString& text);
// A FlussoDatiCOM setting as a flow control: "None" / 0, "Xon / Xoff" / 1 (blanks and case
// ignored), "Hardware" / 2 (RTS/CTS) and 3 (both; hardware here). AppError 380 otherwise.
QSerialPort::FlowControl flowControlFromSetting(const QString& text);
// The number of the [RegCassa] PortaCOM setting; AppError 13 when it is not a number.
qint16 fiscalPortNumber();

// A line on a QSerialPort, written through at once.
class PortSerialLine : public FiscalSerialLine {
public:
    bool isOpen() const override { return port_.isOpen(); }
    void open(qint16 port, const QString& lineSettings, QSerialPort::FlowControl flow) override;
    void close() override;
    void write(const QByteArray& bytes) override;
    QByteArray input() override { return port_.readAll(); }
    QSerialPort& port() { return port_; }

private:
    QSerialPort port_;
};
