#pragma once
// The till's serial line (the cash-desk window's MSComm1) and openport, which sets it up with the
// station's [RegCassa] line settings and opens it. The device of port n comes from
// platform::serialDevicePath (Platform.ini [Ports] COM<n>).
#include <QSerialPort>
#include <QString>

// Line settings of the station's StFisc.ini [RegCassa], as texts.
struct SerialLineSettings {
    QString VelocitaCOM = QStringLiteral("9600");
    QString ParitaDatiCOM = QStringLiteral("n");
    QString BitDatiCOM = QStringLiteral("8");
    QString BitStopDatiCOM = QStringLiteral("1");
    QString FlussoDatiCOM = QStringLiteral("None");
    QString PortaCOM = QStringLiteral("1");
};
SerialLineSettings currentSerialLineSettings();

// "speed,parity,data bits,stop bits" as the serial control takes it ("9600,n,8,1"); a stop-bit
// count written with a decimal comma ("1,5") is given with a point.
QString lineSettingsText(const SerialLineSettings& s);

struct SerialLineConfig {
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};
// Parses a line settings text; parity n, e, o, m, s; data bits 5 to 8; stop bits 1, 1.5, 2.
// Throws AppError 380 (invalid property value) on anything else.
SerialLineConfig parseLineSettings(const QString& text);

// The handshaking of FlussoDatiCOM: "None" / 0, "Xon / Xoff" / 1 (blanks and case ignored),
// "Hardware" / 2 (RTS/CTS) and 3 (both; hardware here). Throws AppError 380 otherwise.
QSerialPort::FlowControl flowControlFromSetting(const QString& text);

// The serial line of the till.
QSerialPort& MSComm1();

// Closes the line when open, sets it up on port porta and opens it. Each failing step is logged
// ("Errore generico in apertura porta:<n>", "openport") and the next one runs: a port that cannot
// be opened stays closed.
void openport(qint16 porta);
