#include "core/forms/formresize.h"
#include "core/base/stationstate.h"
#include "core/forms/form.h"
#include "core/forms/linecontrol.h"
#include "core/forms/mainservices.h"
#include "core/forms/loadingpanel.h"
#include "uifixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRect>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
QLabel* addLabel(Form& f, const QString& name, const QString& tag) {
    auto* l = new QLabel(&f);
    l->setObjectName(name);
    setControlTag(l, tag);
    setTwipsGeometry(l, 1000, 500, 2000, 400);
    return l;
}
}  // namespace

TEST(FormResize, ScalesFromTheRecordedLayoutByTag) {
    UiFixture site;
    Form f;
    setClientTwips(&f, 9000, 6000);
    QLabel* all = addLabel(f, "lblTutto", "");
    QLabel* moves = addLabel(f, "lblSposta", "@lt");
    QLabel* fixed = addLabel(f, "lblFermo", "@");
    QLabel* other = addLabel(f, "lblAltro", "campo");
    auto* line = new LineControl(&f);
    line->setObjectName("Line1");
    line->setPoints(100, 100, 900, 100);

    clsResize r;
    r.setSourceForm(&f);
    r.ResizeControls();  // the first call only records
    EXPECT_FALSE(r.needsSaving());
    EXPECT_EQ(twipsGeometry(all), (TwipsRect{1000, 500, 2000, 400}));

    setClientTwips(&f, 13500, 6000);
    r.ResizeControls();
    EXPECT_EQ(twipsGeometry(all), (TwipsRect{1500, 500, 3000, 400}));
    EXPECT_EQ(twipsGeometry(moves), (TwipsRect{1500, 500, 2000, 400}));
    EXPECT_EQ(twipsGeometry(fixed), (TwipsRect{1000, 500, 2000, 400}));
    EXPECT_EQ(twipsGeometry(other), (TwipsRect{1500, 500, 3000, 400}));
    EXPECT_EQ(line->X1(), 150);
    EXPECT_EQ(line->X2(), 1350);
    EXPECT_EQ(line->Y2(), 100);

    setClientTwips(&f, 9000, 6000);  // always from the recorded layout
    r.ResizeControls();
    EXPECT_EQ(twipsGeometry(all), (TwipsRect{1000, 500, 2000, 400}));
}

TEST(FormResize, SizeToScreenAndEmptyLayout) {
    UiFixture site;
    setScreenTwipsOverride(QSize(15360, 11520));
    Form f;
    setClientTwips(&f, 9000, 6000);
    addLabel(f, "lbl", "");
    clsResize r;
    r.setSourceForm(&f);
    r.SizeFormToScreen(80);
    EXPECT_EQ(twipsGeometry(&f), (TwipsRect{1536, 1152, 12288, 9216}));

    Form empty;  // recorded with no inner size: the ratio fails and is logged
    setClientTwips(&empty, 0, 0);
    addLabel(empty, "lbl", "");
    clsResize z;
    z.setSourceForm(&empty);
    z.ResizeControls();
    setClientTwips(&empty, 3000, 3000);
    z.ResizeControls();
    ASSERT_EQ(site.logLines().size(), 1);
    EXPECT_TRUE(site.logLines()[0].endsWith("*-clsresize-Resize Control-]"));
    EXPECT_TRUE(empty.updatesEnabled());  // drawing resumed after the error
}

// A station of the 800x600 layout on a larger monitor keeps to 800x600 (the walks of the smaller
// layout ran on a 1024x768 screen, where its windows made for the larger screen were shown whole
// at 1024x768): the area its windows use and the size a window made larger is shrunk to.
TEST(FormResize, TheSmallLayoutKeepsTo800x600OnALargerScreen) {
    UiFixture site;
    struct Case {
        bool layout1024;
        QRect free, area;
    };
    const Case cases[] = {{false, {0, 0, 1024, 768}, {0, 0, 800, 600}},
                          {false, {0, 0, 800, 600}, {0, 0, 800, 600}},
                          {false, {0, 24, 1024, 744}, {0, 24, 800, 600}},
                          {true, {0, 0, 1280, 1024}, {0, 0, 1024, 768}},
                          {true, {0, 0, 1024, 768}, {0, 0, 1024, 768}}};
    for (const Case& c : cases) {
        station().layout1024 = c.layout1024;
        EXPECT_EQ(layoutArea(c.free), c.area) << c.layout1024 << " " << c.free.width() << "x" << c.free.height();
    }
    station().layout1024 = false;
    setScreenTwipsOverride(QSize(15360, 11520));
    Form f;
    setClientTwips(&f, 15360, 11520);
    QLabel* l = addLabel(f, "lbl", "");
    fitFormToScreen(f);
    EXPECT_EQ(f.size(), QSize(800, 600));
    EXPECT_TRUE(f.rect().contains(l->geometry()));
    station().layout1024 = true;
}

TEST(LoadingPanel, ShowSweepsTheBarHideStops) {
    UiFixture site;
    Form f;
    auto* panel = new QGroupBox(&f);
    panel->setObjectName("CaricamentoInCorso");
    auto* bar = new QProgressBar(panel);
    bar->setObjectName("ProgressBar1");
    bar->setValue(0);
    panel->hide();

    FinestraCaricamento(f, true);
    EXPECT_TRUE(panel->isVisibleTo(&f));
    EXPECT_EQ(bar->maximum(), 120);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(CaricamentoAttivo());
    EXPECT_TRUE(TimerCaricamento().isActive());
    EXPECT_EQ(TimerCaricamento().interval(), 100);
    for (int i = 0; i < 13; ++i) TimerCaricamento_Timer();
    EXPECT_EQ(bar->value(), 13);
    bar->setValue(120);
    TimerCaricamento_Timer();
    EXPECT_EQ(bar->value(), 2);

    FinestraCaricamento(f, false);
    EXPECT_FALSE(panel->isVisibleTo(&f));
    EXPECT_FALSE(TimerCaricamento().isActive());
    TimerCaricamento_Timer();  // inactive: the bar stays
    EXPECT_EQ(bar->value(), 2);

    Form bare;  // no panel: the caller gets the error
    EXPECT_THROW(FinestraCaricamento(bare, true), AppError);
}
