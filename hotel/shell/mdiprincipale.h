#pragma once
// mdiPrincipale, the booking shell: the frame of the hotel desk on the master station, with its
// toolbar of twelve keys, its menu and the status bar whose 13 panels the planner fills. Created
// at start-up; "Esci" only hides it. Also the booking module's password window frmGestPsw and its
// about box frmAbout.
#include "core/forms/form.h"
#include "hotel/hotelroles.h"
#include "printing/bandedreport.h"

#include <QStringList>
#include <functional>
#include <map>

class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace platform {
class UnitOfWork;
}

class mdiPrincipale : public Form, public BookingShell {
    Q_OBJECT
public:
    mdiPrincipale();
    ~mdiPrincipale() override;

    std::map<QString, QPushButton*> Toolbar1;  // by key
    std::vector<QLabel*> StatusBar1;           // the 13 panels
    QMenuBar* menuBar;

    void setPanels(const QStringList& texts) override;
    void Toolbar1_ButtonClick(const QString& key);
    void menuClick(const QString& entry);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void showBookingReport(const std::function<ReportDefinition()>& make);
    bool plannerDue_ = false;
};

namespace bookingshell {
// Makes sure TabServizi holds the booking service (the keyword "Prenotazione", case ignored);
// adds it with the next key and price 0. False when it could not be added (logged).
bool Controlli();
// The next CodServizio inside the caller's unit: 1 for an empty table, else the largest + 1;
// 0 (logged) when it would not fit 16 bits.
qint16 TrovaIDServizio(platform::UnitOfWork& uow);

// The cash desk's "clear the customer" (PulisciVarCliente), installed by the cash desk at load.
std::function<void()>& clearTillCustomer();

// The booking-module password (DatiSocieta.Flag), stored as a salted hash.
enum class PasswordChange { Changed, WrongOld, Mismatch, Empty };
PasswordChange changeBookingPassword(const QString& oldPassword, const QString& newPassword, const QString& verify);

// The system-information program, as the station's registry names it: the value PATH of
// SOFTWARE\Microsoft\Shared Tools\MSINFO, else MSINFO32.EXE in the folder that the value MSINFO of
// SOFTWARE\Microsoft\Shared Tools Location names (machine hive). Started as an argument list; false,
// after telling the user, when neither names a program that starts.
bool StartSysInfo();
// One value of the station's registry as text: a text value without its closing NUL, a 32-bit
// number in decimal; another kind leaves `result` as it was. False (and `result` emptied) when
// the root, the key or the value is missing or the value holds more than 1024 characters.
bool GetKeyValue(quint32 rootHandle, const QString& keyPath, const QString& valueName, QString& result);
// How programs are started (tests record them).
std::function<bool(const QString& program, const QStringList& args)>& programLauncher();
}  // namespace bookingshell

class frmGestPsw : public Form {
    Q_OBJECT
public:
    frmGestPsw();
    QLineEdit *txtOldPasword, *txtPassword, *txtVerPassword;
    QPushButton *CmdOk, *cmdCancel;
    void CmdOk_Click();

protected:
    // Enter presses OK, Esc the cancel button.
    void keyPressEvent(QKeyEvent* e) override;
};

class frmAbout : public Form {
    Q_OBJECT
public:
    frmAbout();
    QLabel *lblVersion, *lblTitle, *lblDescription;
    QPushButton *CmdOk, *cmdSysInfo;

protected:
    void Form_Load() override;
};
