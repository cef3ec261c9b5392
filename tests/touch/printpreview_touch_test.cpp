// The print preview's command keys as a finger finds them: each drawn key over its own key, apart
// from the others and inside the screen, and "Esci" closes the window.
#include "layoutcheck.h"
#include "modalscript.h"
#include "printing/frmanteprimastampa.h"
#include "touchstation.h"
#include "core/base/stationstate.h"
#include "warehouse/stock/magazzino.h"

#include <QCheckBox>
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

// The stock list's preview holds five totals in two columns: each caption whole with its amount
// ("Totale Costo: 916,90", "Atteso Vendita: 2.222,90"), on either screen and in either language.
namespace {
void stockListPreview(const char* language) {
    {
        TouchStation station("MAGAZZINO", {}, language);
        SKIP_UNLESS_TOUCH_SCREEN(station);
        ASSERT_NE(station.first, nullptr) << station.error.toStdString();
        auto* w = dynamic_cast<Magazzino*>(openFromMainMenu(station.screen, "CmdMagazzino", "Magazzino", "stock-for-preview"));
        ASSERT_NE(w, nullptr);
        ModalScript script;
        int totals = 0;
        script.expect("FrmAnteprimaStampa").then([&](Form& f) {
            auto& p = static_cast<FrmAnteprimaStampa&>(f);
            for (QCheckBox* b : p.CkStampaTotali) totals += b->isVisible();
            EXPECT_EQ(layoutFaults(&p, station.screen.screenRect()).join("\n").toStdString(), "");
            station.screen.saveScreenshot(QString("stock-preview-%1").arg(language));
            EXPECT_TRUE(station.screen.tap(drawnKey(p, p.CmdUscita, 2)));
        });
        ASSERT_TRUE(station.screen.tap(w->CmdStampaLista));
        EXPECT_EQ(script.pending(), 0);
        EXPECT_GT(totals, 4) << "the totals laid in two columns";
        w->Unload();
    }
}
}  // namespace

TEST(TouchPrintPreview, TheStockListsTotalsStandWhole) { stockListPreview("Italiano"); }
TEST(TouchPrintPreview, TheStockListsTotalsStandWholeInEnglish) { stockListPreview("English"); }
