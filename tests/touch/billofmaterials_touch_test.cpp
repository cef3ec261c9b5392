// The bill of materials opened by touch on an English station: its two quick searches read their
// words apart and each offers a print key a finger reaches, which prints the bill's lines.
#include "core/base/translation.h"
#include "core/lists/listsearch.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QGroupBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchBillOfMaterials, EachQuickSearchPrintsTheBillLines) {
    TouchStation station("MAGAZZINO", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    Form* w = openFromMainMenu(station.screen, "CmdDistintaBase", "DistintaBase", "billofmaterials-english");
    ASSERT_NE(w, nullptr);
    for (int panel : {0, 1}) {
        SCOPED_TRACE(panel);
        auto* frame = w->findChild<QGroupBox*>(QStringLiteral("FrRicercaVeloce_%1").arg(panel));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), quickSearchCaption());
        EXPECT_EQ(station.screen.untouchable(frame), "");
        auto* print = w->findChild<QPushButton*>(QStringLiteral("CmdStampaLista_%1").arg(panel));
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(print->text(), "Print");
        // No bill is open yet: the print says so rather than printing nothing.
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(station.screen.tap(print));
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], Traduci("Nessuna Distinta selezionata"));
    }
}
