#pragma once
// The till's serial line (the cash-desk window's MSComm1) and openport, which sets it up with the
// station's [RegCassa] line settings and opens it. The device of port n comes from
// platform::serialDevicePath (Platform.ini [Ports] COM<n>).
#include "fiscal/serialline.h"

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

// parseLineSettings and flowControlFromSetting: fiscal/serialline.h.

// The serial line of the till: the same port the serial registers write to (cashDeskSerialPort).
QSerialPort& MSComm1();

// Closes the line when open, sets it up on port porta and opens it. Each failing step is logged
// ("Errore generico in apertura porta:<n>", "openport") and the next one runs: a port that cannot
// be opened stays closed.
void openport(qint16 porta);
