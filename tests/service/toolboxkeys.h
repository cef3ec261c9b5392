#pragma once
// The toolbox's repair keys ask before their routine runs and tell when it is done.
#include "modalscript.h"

#include <QPushButton>

// Touches a key whose routine asks first, answering no. The boxes shown.
inline QList<ShownDialog> pressAnsweringNo(QPushButton* key) {
    ModalScript script;
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    key->click();
    return script.shown();
}

// Touches a key whose routine asks first, answering yes and acknowledging its closing notice.
// The boxes shown.
inline QList<ShownDialog> pressAnsweringYes(QPushButton* key) {
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");  // done
    key->click();
    return script.shown();
}
