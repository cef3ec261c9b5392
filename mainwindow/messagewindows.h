#pragma once
// The message windows: frmInviaMessaggii sends a free text to the ticked production centres (an
// order terminal "PAL..." through its command queue, another station (port 0) as a message file in
// its exchange folder, a printer centre as a small print file through the print queue);
// FrmVediMessaggio shows the first message file of this station and deletes it.
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

#include <QCheckBox>

class QGroupBox;
class QLabel;
class QLineEdit;
class TouchKey;

class frmInviaMessaggii : public Form {
    Q_OBJECT
public:
    frmInviaMessaggii();
    QGroupBox* FrCentro;
    ControlArray<QCheckBox> CheckCentro;  // 0..14
    QLabel* LblInput;
    QLineEdit* TxtMessaggio;
    TouchKey *CmdInviaMessaggio, *CmdEsci;

    void CmdInviaMessaggio_Click();
    void CmdEsci_Click();
    void TxtMessaggio_MouseDown();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

class FrmVediMessaggio : public Form {
    Q_OBJECT
public:
    FrmVediMessaggio();
    QLabel* LblMessaggio;
    TouchKey* CmdChiudiMsg;

protected:
    void Form_Load() override;
};

// The message counter shared by the message files of this station (ContatoreMessaggi).
qint16& ContatoreMessaggi();

// The message file n for the station named centre, through its share: "\\" + the name + this
// station's program folder without colons + "\InterScambio\Messaggio<n>.Txt".
QString stationMessagePath(const QString& centre, qint16 n);
