#pragma once
// frmAddebitoCamera ("Inserire N° Stanza"): the bill window's room frame. "Room" shows it; a room
// of the day and, if wished, one of its guests are picked, and "Ok" charges the bill's lines to
// the room's checked-in booking, opens the room bill on that posting, then frees the table,
// unloads the dishes from stock and closes the bill window. The table is freed only once the
// posting was written.
#include "core/forms/form.h"

#include <QPointer>

class BillForm;
class ListView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAddebitoCamera : public Form {
    Q_OBJECT
public:
    frmAddebitoCamera();

    QComboBox* CmbStanze;
    QLineEdit *TxtNumStanza, *TxtIndexLst;
    ListView* LstOccupanti;
    QLabel* LblTipoAddebito;
    QPushButton *CmdOkStanza, *CmdAnnullaStanza;

    // CmdRoom_Click of the bill window: no guest chosen, the frame shown modally.
    void open(BillForm& bill);

    void CmbStanze_Click();
    void LstOccupanti_Click();
    void CmdOkStanza_Click();
    void CmdAnnullaStanza_Click();

protected:
    void ClickPulsante(int index) override;
    // Enter in the rooms combo confirms the room picked last (CmbStanze_KeyPress).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<BillForm> bill_;  // the bill the frame was filled for
};
