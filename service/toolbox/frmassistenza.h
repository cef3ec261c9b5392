#pragma once
// The service toolbox FrmAssistenza ("Funzioni di Assistenza"): the technicians' keys, each a
// one-shot repair, alignment, clearing or test on the program's archives and settings, opened
// modally by the online-services window's "Assistenza" after the service password.
#include "core/forms/form.h"

#include <QByteArray>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSerialPort;

// The frame "Terminatore" sends to the cash register: 0x0B, the text in Windows-1252, 0x0D.
QByteArray terminatedFrame(const QString& text);
// The dining-room names the table shift offers: slots 1 to 29 of the room list, up to the first "*".
QStringList toolboxRoomNames();
// A toolbox switch of the station's SetUp.ini [UsoProgramma]: "Vero" or "Falso".
void writeToolboxSwitch(const QString& key, bool on);
// "Conferma" of the table shift: every table of the room moved by the whole offsets, in one
// statement. False (nothing changed) for an empty room or offsets that are not whole numbers.
bool shiftRoomTables(const QString& room, const QString& top, const QString& left);
// "Calcola Coperti": the covers of the restaurant invoices and of the fiscal receipts dated in the
// year (1 January to 31 December); an empty count is 0.
struct CoversCount {
    qint64 invoices = 0, receipts = 0;
};
CoversCount coversOfYear(int year);
// "Azzera Passwords" without its question: the six function passwords emptied in memory and in
// the root StFisc.ini [TrasmissioneDati].
void clearFunctionPasswords();

class FrmAssistenza : public Form {
    Q_OBJECT
public:
    FrmAssistenza();
    ~FrmAssistenza() override;

    QPushButton *CmdPrimoAvvioDb, *CmdAzzeraAnnoContabile, *Command16, *CmdGeneraStock, *CmdIncludiDoc, *CmdRicalcolaRequisition,
        *CmdAllineaPrezzoMedio, *Command15, *Command12, *Command7, *Command2, *CmdTabCollegate, *CMDFilesXml, *CmdAzzeraPw,
        *CmdStorico, *CmdCliForNewTab, *Command6, *CmdRiversaZorid, *CmdCalcolaCoperti, *Analisidoppi, *CmdZoridCassa,
        *CaricaBilancia, *Command5, *Command1, *Command8, *Command14, *CmdProdMag, *Command3, *Command17, *CmdTestVideo,
        *CmdTaduzioni, *Command10, *CmdApriPorta, *Command11, *Command4, *CmdEsci;
    QCheckBox *CkPortateEliminate, *CkTablet;
    QGroupBox *Frame1, *FrTavoli;
    QLineEdit *Text1, *TxtTop, *TxtLeft;
    QPushButton *Command9, *Command13, *CmdConf;
    QComboBox* CmbSale;
    // The test port of "Apri porta" / "Chiudi porta".
    QSerialPort* MSCommTest;
    // What the test port has received since it was opened (shown nowhere else).
    QByteArray received;

    void CmdAzzeraPw_Click();
    void CmdApriPorta_Click();
    void Command4_Click();
    void Command9_Click();
    void Command13_Click();
    void Command14_Click();
    void Command6_Click();
    void CmdEsci_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    // Sends bytes on the cash desk's line, opening it with the station's [RegCassa] settings when closed.
    void sendToCashRegister(const QByteArray& bytes, const QString& procedure);
};
