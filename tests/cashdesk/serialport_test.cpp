/*
 * Checks the way from stored text settings to an open serial port. Line settings and flow control
 * are parsed into Qt's serial port values, a port number becomes a device path, and openport
 * brings these together on the port object that MSComm1 returns. The parser tests need no station,
 * while the other two create a SiteFixture first because they put their settings in its ini files.
 */
#include "cashdesk/base/serialport.h"
#include "platform/apperror.h"
#include "platform/serialports.h"
#include "pseudoterminal.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

TEST(SerialPort, LineSettingsText) {
    struct Case {
        QString text;
        qint32 baud;
        QSerialPort::Parity parity;
        QSerialPort::DataBits bits;
        QSerialPort::StopBits stop;
    } good[] = {
        {"9600,n,8,1", 9600, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop},
        {"19200,E,7,2", 19200, QSerialPort::EvenParity, QSerialPort::Data7, QSerialPort::TwoStop},
        {"4800, o ,5,1.5", 4800, QSerialPort::OddParity, QSerialPort::Data5, QSerialPort::OneAndHalfStop},
        {"115200,m,6,1", 115200, QSerialPort::MarkParity, QSerialPort::Data6, QSerialPort::OneStop},
    };
    // The cases also fix what the parser tolerates: "E" counts as "e", and the spaces in "4800, o
    // ,5,1.5" do not matter.
    for (const Case& c : good) {
        SCOPED_TRACE(c.text.toStdString());
        const SerialLineConfig cfg = parseLineSettings(c.text);
        EXPECT_EQ(cfg.baudRate, c.baud);
        EXPECT_EQ(cfg.parity, c.parity);
        EXPECT_EQ(cfg.dataBits, c.bits);
        EXPECT_EQ(cfg.stopBits, c.stop);
    }
    // Each text breaks one rule: unknown parity, speed not a number, nine data bits, a field
    // missing, three stop bits, nothing at all.
    for (const QString bad : {"9600,x,8,1", "fast,n,8,1", "9600,n,9,1", "9600,n,8", "9600,n,8,3", ""}) {
        SCOPED_TRACE(bad.toStdString());
        try {
            parseLineSettings(bad);
            // Reached only if the parser returned; it records the failure without throwing, so the
            // remaining texts are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, 380);
        }
    }
    EXPECT_EQ(lineSettingsText(SerialLineSettings{}), "9600,n,8,1");
    SerialLineSettings commaStop;
    // The comma also separates the fields, so "1,5" must come through the round trip as one value,
    // not as two fields.
    commaStop.BitStopDatiCOM = "1,5";
    EXPECT_EQ(parseLineSettings(lineSettingsText(commaStop)).stopBits, QSerialPort::OneAndHalfStop);
}

TEST(SerialPort, FlowControlSetting) {
    EXPECT_EQ(flowControlFromSetting("None"), QSerialPort::NoFlowControl);
    EXPECT_EQ(flowControlFromSetting("0"), QSerialPort::NoFlowControl);
    EXPECT_EQ(flowControlFromSetting("Xon / Xoff"), QSerialPort::SoftwareControl);
    EXPECT_EQ(flowControlFromSetting("XON/XOFF"), QSerialPort::SoftwareControl);
    EXPECT_EQ(flowControlFromSetting("1"), QSerialPort::SoftwareControl);
    EXPECT_EQ(flowControlFromSetting("Hardware"), QSerialPort::HardwareControl);
    EXPECT_EQ(flowControlFromSetting("2"), QSerialPort::HardwareControl);
    EXPECT_EQ(flowControlFromSetting("3"), QSerialPort::HardwareControl);
    // An unknown word must throw; falling back to no flow control would hide a wrong setting.
    EXPECT_THROW(flowControlFromSetting("RTS"), AppError);
}

TEST(SerialPort, DevicePathOfAPort) {
    SiteFixture site;
    // Without an ini entry port n is ttyS(n-1), so 4 gives ttyS3. An entry replaces the path of
    // its own port only.
    EXPECT_EQ(platform::serialDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(platform::serialDevicePath(4), "/dev/ttyS3");
    site.setIni("Platform.ini", "Ports", "COM4", "/dev/ttyUSB0");
    EXPECT_EQ(platform::serialDevicePath(4), "/dev/ttyUSB0");
    EXPECT_EQ(platform::serialDevicePath(2), "/dev/ttyS1");
}


TEST(SerialPort, OpenPortWithTheStationsSettings) {
    SiteFixture site;
    PseudoTerminal pty;
    ASSERT_FALSE(pty.slave.isEmpty());
    site.setIni("Platform.ini", "Ports", "COM5", pty.slave);
    site.setIni("StFisc.ini", "RegCassa", "VelocitaCOM", "19200");
    site.setIni("StFisc.ini", "RegCassa", "ParitaDatiCOM", "e");
    site.setIni("StFisc.ini", "RegCassa", "BitDatiCOM", "7");
    site.setIni("StFisc.ini", "RegCassa", "FlussoDatiCOM", "Xon / Xoff");

    openport(5);
    // The reference is taken once and checked after each later openport, so those calls must work
    // on this same object.
    QSerialPort& port = MSComm1();
    ASSERT_TRUE(port.isOpen());
    // On Unix portName leaves out "/dev/", so it is put back before comparing.
    EXPECT_EQ(("/dev/" + port.portName()).toStdString(), pty.slave.toStdString());
    EXPECT_EQ(port.baudRate(), 19200);
    EXPECT_EQ(port.parity(), QSerialPort::EvenParity);
    EXPECT_EQ(port.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(port.flowControl(), QSerialPort::SoftwareControl);
    EXPECT_EQ(port.readBufferSize(), 4096);

    // Already open: closed, set up again and reopened.
    site.setIni("StFisc.ini", "RegCassa", "VelocitaCOM", "9600");
    openport(5);
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(port.baudRate(), 9600);

    // A port that cannot be opened is only logged, and left closed.
    site.setIni("Platform.ini", "Ports", "COM7", site.path("no-such-device"));
    openport(7);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(QString::fromLatin1(site.readFile("DataBase/Errori.ini"))
                    .contains("*-Errore generico in apertura porta:7-openport-]"));
}
