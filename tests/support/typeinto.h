#pragma once
#include "core/dialogs/keyboard.h"
#include "modalscript.h"
#include "touchscreen.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// A text box touched, emptied and typed into, answering the station's keyboard where it opens;
// whether the keyboard opened.
inline bool typeInto(TouchScreen& screen, QWidget* box, const QString& text) {
    bool keyed = false;
    ModalScript keyboard;
    keyboard.expect("frmTastiera").optional().then([&](Form& k) {
        keyed = true;
        auto& kb = static_cast<frmTastiera&>(k);
        kb.lblDigitazione->clear();
        kb.lblDigitazione->setFocus();
        screen.type(text);
        EXPECT_TRUE(screen.tap(kb.cmdConferma));
    });
    EXPECT_TRUE(screen.tap(box)) << box->objectName().toStdString();
    if (keyed) return true;
    screen.press(Qt::Key_A, Qt::ControlModifier);
    screen.type(text);
    return false;
}

