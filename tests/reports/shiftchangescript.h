#pragma once
// The dialogs of a shift change answered the whole way: the current operator's password, no
// printout of the shift total, then the next operator's code and password.
#include "modalscript.h"

inline void answerShiftChange(ModalScript& s, const QString& password, const QString& nextCode, const QString& nextPassword) {
    s.expect("frmInserisciStringa").type("TxtInputString", password).click("cmdConferma");
    s.expect("FrmNewMsgBox").click("cmdAnnulla");
    s.expect("frmInserisciStringa").type("TxtInputString", nextCode).click("cmdConferma");
    s.expect("frmInserisciStringa").type("TxtInputString", nextPassword).click("cmdConferma");
}
