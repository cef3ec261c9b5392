#pragma once
// The receipt limit typed into the set-up window, stored by its Apply key and read back by the
// start-up reader, as a station gets it after a restart.
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "modalscript.h"
#include "setup/window/setuppuntocassa.h"

#include <QLineEdit>
#include <gtest/gtest.h>

inline void writeReceiptLimitThroughSetUp(const QString& limit) {
    auto* w = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
    ASSERT_NE(w, nullptr);
    w->TxtLimiteScontrino->setText(limit);
    {
        ModalScript script;
        w->CmdApplica_Click();
    }
    w->Unload();
    cashDeskSettings().LimiteScontrino = QStringLiteral("?");
    LEGGIIMPOSTAZCASSA();
    ASSERT_EQ(cashDeskSettings().LimiteScontrino, limit);
}
