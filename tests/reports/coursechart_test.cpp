#include "reports/restauranttakings/coursechart.h"

#include "core/forms/formregistry.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

// After loading: 3-D bars, the switch reads "Grafico 2D", rows Monday to Sunday; each click swaps.
TEST(CourseChart, SwitchesBetween3DAnd2DBars) {
    UiFixture site(RestaurantSite::options());
    DatiGraficoPortate() = {{3, 1}, {4, 2}, {0, 0}, {1, 1}, {5, 2}, {9, 4}, {7, 3}};
    auto& w = form<FrmGraficoPort>();
    w.Load();
    EXPECT_FALSE(w.Grafico2D);
    EXPECT_EQ(w.SSCommand1->text(), "Grafico 2D");
    EXPECT_EQ(w.rowLabels.first(), "Lunedì");
    EXPECT_EQ(w.rowLabels.last(), "Domenica");
    w.SSCommand1_Click();
    EXPECT_TRUE(w.Grafico2D);
    EXPECT_EQ(w.SSCommand1->text(), "Grafico 3D");
    w.SSCommand1_Click();
    EXPECT_FALSE(w.Grafico2D);
    EXPECT_EQ(w.SSCommand1->text(), "Grafico 2D");
    w.Activate();  // no main window: no notice
    EXPECT_EQ(w.statusPanel2->text(), "");
    w.Unload();
}
