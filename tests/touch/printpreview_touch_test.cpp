// The print preview's command keys as a finger finds them: each drawn key over its own key, apart
// from the others and inside the screen, and "Esci" closes the window.
#include "modalscript.h"
#include "printing/frmanteprimastampa.h"
#include "touchstation.h"
#include "core/base/stationstate.h"

#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchPrintPreview, CommandKeysStandApartOverTheirKeys) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    FrmAnteprimaStampa& w = form<FrmAnteprimaStampa>();
    ModalScript script;
    script.expect("FrmAnteprimaStampa").then([&](Form& f) {
        auto& p = static_cast<FrmAnteprimaStampa&>(f);
        const std::pair<QPushButton*, int> keys[] = {{p.CmdStampa, 1}, {p.CmdUscita, 2}, {p.CmdMailAnteprima, 3},
                                                     {p.CmdAnteprimaExcell, 4}, {p.CmdFileTesto, 6}, {p.CmdAnteAdobe, 7}};
        QList<QPair<QString, QRect>> drawn;
        for (const auto& [key, number] : keys) {
            QWidget* shown = drawnKey(p, key, number);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(station.screen.untouchable(shown), "") << key->objectName().toStdString();
            const QRect at(shown->mapTo(&p, QPoint(0, 0)), shown->size());
            const QRect own(key->mapTo(&p, QPoint(0, 0)), key->size());
            EXPECT_TRUE(own.intersects(at)) << key->objectName().toStdString();
            drawn.append({key->objectName(), at});
        }
        for (int i = 0; i < drawn.size(); ++i)
            for (int j = i + 1; j < drawn.size(); ++j)
                EXPECT_FALSE(drawn[i].second.intersects(drawn[j].second))
                    << drawn[i].first.toStdString() << " on " << drawn[j].first.toStdString();
        // It starts at the screen's top; on the small screen it covers it, nothing of the window
        // behind showing above or below it.
        const QRect screen = station.screen.screenRect();
        const QRect shown(p.mapToGlobal(QPoint(0, 0)), p.size());
        EXPECT_EQ(shown.topLeft(), screen.topLeft());
        if (!::station().layout1024) EXPECT_EQ(shown, screen);
        station.screen.saveScreenshot("printpreview");
        EXPECT_TRUE(station.screen.tap(drawnKey(p, p.CmdUscita, 2)));
    });
    w.Show(vbModal);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(isFormLoaded("FrmAnteprimaStampa"));
}
