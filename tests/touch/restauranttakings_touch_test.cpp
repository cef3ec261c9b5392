// The restaurant takings and the sales analysis worked by touch on the demo station: the main
// window's keys open them, a finger searches, opens today's dishes, the sold dishes on the
// analysis' period and the sales chart from there, and leaves each window.
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "layoutcheck.h"
#include "mainwindow/frmprincipale.h"
#include "modalscript.h"
#include "printing/bandedreport.h"
#include "reports/restauranttakings/riepilogospese.h"
#include "reports/salesanalysis/analisivendite.h"
#include "reports/salesanalysis/saleschart.h"
#include "reports/solddishes/solddishwindow.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The demo restaurant station at its main window, on either screen: both layouts' menus and the
// table plan reach these windows.
struct TouchReports : testing::Test {
    TouchStation station{"ZORID"};
    frmPrincipale* main = nullptr;
    void SetUp() override {
        SKIP_UNLESS_TOUCH_SCREEN(station);
        ASSERT_NE(station.first, nullptr) << station.error.toStdString();
        main = dynamic_cast<frmPrincipale*>(shownMainMenu());
        ASSERT_NE(main, nullptr);
    }
};

// The height of the bare band under the window's lowest control: the window fills the screen, and
// its controls should reach down to its bottom margin (a band of 60 to 90 px was left empty).
int bareBandAtTheBottom(const QWidget& w) {
    int lowest = 0;
    for (const QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) lowest = std::max(lowest, c->geometry().bottom() + 1);
    return w.height() - lowest;
}
constexpr int kBottomMargin = 16;

}  // namespace

TEST_F(TouchReports, RestaurantTakingsSearchedFromTheMainKey) {

    QStringList faults, reportFaults;
    QString total;
    ModalScript script;
    script.expect("RiepilogoSpese").then([&](Form& f) {
        auto& w = static_cast<RiepilogoSpese&>(f);
        faults = layoutFaults(&w, station.screen.screenRect());
        EXPECT_LE(bareBandAtTheBottom(w), kBottomMargin);
        ASSERT_TRUE(station.screen.tap("CkQueryTurno"));
        EXPECT_FALSE(w.MaskAlRicerca->isEnabled());
        ASSERT_TRUE(station.screen.tap("CmdCerca"));
        total = w.LblTotaleIncasso->text();
        station.screen.saveScreenshot("restaurant-takings");
        ASSERT_TRUE(station.screen.tap("CmdStatistiche"));
        ASSERT_TRUE(station.screen.tap("CmdEsci"));
    });
    script.expect("frmRapportoVenduto").then([&](Form& f) {
        reportFaults = layoutFaults(&f, station.screen.screenRect());
        ASSERT_TRUE(station.screen.tap("CmdChiudi"));
    });
    ASSERT_TRUE(station.screen.tap(menuKey(*main, "CmdCorrispettivi")));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_TRUE(reportFaults.isEmpty()) << reportFaults.join("\n").toStdString();
    EXPECT_TRUE(total.startsWith("Totale Incasso: ")) << total.toStdString();
    EXPECT_FALSE(isFormLoaded("RiepilogoSpese"));
}

TEST_F(TouchReports, SalesAnalysisSoldDishesAndChart) {

    QStringList faults, chartFaults;
    QDate soldFrom;
    QString caller;
    int chartType = -1;
    ModalScript script;
    script.expect("AnalisiIncassiZorid").then([&](Form& f) {
        soldFrom = static_cast<AnalisiIncassiZorid&>(f).MaskDal->date();
        ASSERT_TRUE(station.screen.tap(drawnKey(f, static_cast<AnalisiIncassiZorid&>(f).cmdGrafico, 4)));
        ASSERT_TRUE(station.screen.tap(drawnKey(f, static_cast<AnalisiIncassiZorid&>(f).CmdUscita, 1)));
    });
    script.expect("frmGraficoVendite").then([&](Form& f) {
        auto& w = static_cast<frmGraficoVendite&>(f);
        chartFaults = layoutFaults(&w, station.screen.screenRect());
        caller = w.TxtNomeModuloChiamante->text();
        ASSERT_TRUE(station.screen.tap(drawnKey(w, w.CmdTypeChar, 1)));
        chartType = w.chartType;
        station.screen.saveScreenshot("sales-chart");
        ASSERT_TRUE(station.screen.tap(drawnKey(w, w.cmdChiudiGrafico, 2)));
    });
    ASSERT_TRUE(station.screen.tap(menuKey(*main, "CmdVenditaZorid")));  // modeless
    auto* w = dynamic_cast<AnalisiVendite*>(formByName("AnalisiVendite"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    faults = layoutFaults(w, station.screen.screenRect());
    EXPECT_LE(bareBandAtTheBottom(*w), kBottomMargin);
    w->MaskDalRicerca->setDate(QDate(2001, 1, 1));
    ASSERT_TRUE(station.screen.tap("cmdTrova"));
    EXPECT_EQ(w->lblTotGIncasso->text(), "0");
    station.screen.saveScreenshot("sales-analysis");
    // Both keys are drawn as skins where the station draws them so: the finger meets the drawing.
    ASSERT_TRUE(station.screen.tap(drawnKey(*w, w->cmdStatistiche, 4)));
    // The stock print opens the warehouse's stock list.
    QStringList reports;
    setReportPreview([&](const ReportDefinition& r, const QString&) { reports << r.name; });
    ASSERT_TRUE(station.screen.tap("CmdStampaMagazzino"));
    setReportPreview({});
    EXPECT_EQ(reports, QStringList{"ReportMagazzino"});
    ASSERT_TRUE(station.screen.tap(drawnKey(*w, w->CmdEsci, 2)));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_TRUE(chartFaults.isEmpty()) << chartFaults.join("\n").toStdString();
    EXPECT_EQ(soldFrom, QDate(2001, 1, 1));
    EXPECT_EQ(caller, "Ristorante");
    EXPECT_EQ(chartType, 1);
    EXPECT_FALSE(isFormLoaded("AnalisiVendite"));
}

// The table plan's "Corrispettivi" opens the restaurant takings too.
TEST_F(TouchReports, RestaurantTakingsFromTheTablePlan) {
    ModalScript script;
    script.expect("RiepilogoSpese").then([&](Form&) { ASSERT_TRUE(station.screen.tap("CmdEsci")); });
    tablePlanForm().CmdCorrispettivi->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(isFormLoaded("RiepilogoSpese"));
}
