#pragma once
// The on-screen keyboard's number pad, clicked key by key: digits, "," and ".", then "Conferma".
#include "core/dialogs/keyboard.h"

#include <QPushButton>
#include <QString>
#include <gtest/gtest.h>

inline void clickPadKeys(frmTastiera& kb, const QString& keys) {
    for (const QChar ch : keys) {
        const QString name = ch == ',' ? QStringLiteral("ssVirgola") : ch == '.' ? QStringLiteral("ssPunto") : QStringLiteral("ssNumeri(%1)").arg(ch);
        QPushButton* key = kb.key(name);
        ASSERT_NE(key, nullptr) << name.toStdString();
        key->click();
    }
    kb.cmdConferma_Click();
}
