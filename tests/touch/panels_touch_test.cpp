// The loading box a window shows over its other controls: in front of what lies under it (the
// plan's table keys) and drawn with its own background, so its text does not run over them.
#include "core/forms/loadingpanel.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"

#include <gtest/gtest.h>

namespace {

// The control a finger at the middle of the panel touches belongs to the panel.
bool inFront(QWidget* panel) {
    QWidget* window = panel->window();
    const QPoint middle = panel->mapTo(window, panel->rect().center());
    QWidget* at = window->childAt(middle);
    return at && (at == panel || panel->isAncestorOf(at));
}

}  // namespace

TEST(TouchPanels, TheLoadingBoxStandsInFrontOfTheTables) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& plan = tablePlanForm();
    QWidget* box = plan.control("CaricamentoInCorso");
    ASSERT_NE(box, nullptr);
    FinestraCaricamento(plan, true);
    EXPECT_TRUE(inFront(box));
    EXPECT_TRUE(box->autoFillBackground());
    FinestraCaricamento(plan, false);
}
