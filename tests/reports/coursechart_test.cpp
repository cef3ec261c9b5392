#include "reports/restauranttakings/coursechart.h"

#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/forms/formregistry.h"
#include "core/startup/translationfile.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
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

// On an English station the switch, the weekdays, the value axis and the bill-request notice read
// English, also after a click on the switch.
TEST(CourseChart, ReadsEnglishOnAnEnglishStation) {
    UiFixture site(RestaurantSite::options());
    station().Lingua = "English";
    for (const QStringList& row : translationRows(readSpreadsheetRows(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv")))
        if (row.size() >= 2) addTranslation(row.at(0), row.at(1));
    DatiGraficoPortate() = {{3}, {4}, {0}, {1}, {5}, {9}, {7}};
    auto& w = form<FrmGraficoPort>();
    w.Load();
    EXPECT_EQ(w.SSCommand1->text(), "2D Chart");
    EXPECT_EQ(w.rowLabels.first(), "Monday");
    EXPECT_EQ(w.rowLabels.last(), "Sunday");
    const auto axes = w.MSChart1->chart()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    EXPECT_EQ(axes.first()->titleText(), "No. of Dishes");
    w.SSCommand1_Click();
    EXPECT_EQ(w.SSCommand1->text(), "3D Chart");
    registerPlaceholderForm("frmPrincipale");
    auto* flag = new QLineEdit(formByName("frmPrincipale"));
    flag->setObjectName("TEXTMessaggi");
    flag->setText("true");
    w.Activate();
    EXPECT_EQ(w.statusPanel2->text(), QString(25, ' ') + "NEW BILL REQUESTS!!!");
    delete flag;
    w.Unload();
    station().Lingua = "Italiano";
}

// The bill-request notice shows on activation only for the flag text "true" exactly, and stays
// once shown whatever the flag says later.
TEST(CourseChart, BillRequestNoticeOnlyForTrue) {
    UiFixture site(RestaurantSite::options());
    DatiGraficoPortate() = {{1}, {1}, {1}, {1}, {1}, {1}, {1}};
    registerPlaceholderForm("frmPrincipale");
    auto* flag = new QLineEdit(formByName("frmPrincipale"));
    flag->setObjectName("TEXTMessaggi");
    auto& w = form<FrmGraficoPort>();
    w.Load();
    for (const char* text : {"True", "TRUE", "Vero"}) {
        flag->setText(text);
        w.Activate();
        EXPECT_EQ(w.statusPanel2->text(), "") << text;
    }
    const QString notice = QString(25, ' ') + "NUOVE RICHIESTE DI CONTO!!!";
    flag->setText("true");
    w.Activate();
    EXPECT_EQ(w.statusPanel2->text(), notice);
    flag->setText("false");
    w.Activate();
    EXPECT_EQ(w.statusPanel2->text(), notice);
    w.Unload();
    delete flag;
}
