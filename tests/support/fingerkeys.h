#pragma once
// A box a finger touches on a touch station: the on-screen keyboard or keypad it opens, typed on key
// by key and confirmed.
#include "core/dialogs/keyboard.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QString>
#include <gtest/gtest.h>

// Touches the box, expects the keyboard in the given mode (8 the keypad, 3 letters and numbers),
// empties what it shows, touches each key of the text by its caption and confirms.
inline void typeByFinger(TouchScreen& screen, QWidget* box, const QString& keys, int mode) {
    ModalScript script;
    script.expect("frmTastiera").then([&](Form& f) {
        auto& kb = static_cast<frmTastiera&>(f);
        EXPECT_EQ(kb.ModoTastiera(), mode) << box->objectName().toStdString();
        if (kb.ssNumeri[10]->isVisible()) ASSERT_TRUE(screen.tap(kb.ssNumeri[10]));  // Cancella tutto
        for (const QChar k : keys) ASSERT_TRUE(tapCaption(screen, &kb, QString(k)));
        ASSERT_TRUE(screen.tap(kb.ssInvio));
    });
    EXPECT_TRUE(screen.tap(box));
    EXPECT_EQ(script.pending(), 0) << box->objectName().toStdString() << ": no on-screen keys opened";
}
