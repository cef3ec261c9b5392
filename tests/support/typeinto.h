#pragma once
#include "core/dialogs/keyboard.h"
#include "modalscript.h"
#include "touchscreen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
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
        // Into the keyboard's own line: under a window manager the keyboard may not have the
        // window system's focus yet when it comes up, and keys sent to the focus went elsewhere.
        QTest::keyClicks(kb.lblDigitazione, text);
        EXPECT_TRUE(screen.tap(kb.cmdConferma));
    });
    EXPECT_TRUE(screen.tap(box)) << box->objectName().toStdString();
    if (keyed) return true;
    screen.press(Qt::Key_A, Qt::ControlModifier);
    screen.type(text);
    return false;
}

