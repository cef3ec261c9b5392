// The table plan's editing by touch: the options panel, moving a table with a finger and storing
// its place, the move-order frame, the furniture palette.
#include "layoutcheck.h"
#include "modalscript.h"
#include "touchstation.h"
#include "core/data/databaseset.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "restaurant/tableplan/furniturepalette.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The command key as the screen shows it: the key, or its drawn caption on the skinned plan.
QWidget* barKey(TablePlanForm& p, QPushButton* key, int buttonIndex) {
    if (key->isVisible()) return key;
    for (QWidget* w : p.findChildren<QWidget*>("LblPulsante"))
        if (controlIndex(w) == buttonIndex - 1 && w->isVisible()) return w;
    return key;
}

// The layout faults of the controls inside a frame of the window.
QStringList faultsWithin(TouchStation& station, QWidget* window, const QString& frame) {
    QStringList out;
    QStringList names{frame};
    for (const QWidget* c : window->findChild<QWidget*>(frame)->findChildren<QWidget*>()) names << c->objectName();
    for (const QString& f : layoutFaults(window, station.screen.screenRect())) {
        if (f.contains("Command1")) continue;  // the tables the panel lies over
        for (const QString& n : names)
            if (!n.isEmpty() && f.contains("." + n)) {
                out << f;
                break;
            }
    }
    return out;
}

// A finger pressing a control, sliding and lifting at a point of the window (twips).
void dragTo(QWidget* control, QWidget* window, QPoint twips) {
    const QPoint grab(control->width() / 2, control->height() / 2);
    QTest::mousePress(control, Qt::LeftButton, {}, grab);
    const QPoint at = control->mapFrom(window, QPoint(twips.x() / kTwipsPerPixel, twips.y() / kTwipsPerPixel));
    QTest::mouseMove(control, at);
    QTest::mouseRelease(control, Qt::LeftButton, {}, at);
}

}  // namespace

TEST(TouchPlanEditing, OptionsPanelMovesATableAndStoresItsPlace) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& p = tablePlanForm();
    ASSERT_TRUE(station.screen.tap(barKey(p, p.SSModeli, 4)));
    ASSERT_TRUE(p.frOpzioni->isVisible());
    const QStringList panel = faultsWithin(station, &p, "frOpzioni");
    EXPECT_TRUE(panel.isEmpty()) << panel.join("\n").toStdString();
    station.screen.saveScreenshot("plan-options");
    ASSERT_TRUE(station.screen.tap("cmdSpostaTavoli"));
    EXPECT_TRUE(tablePlan().SpostaTavoliAttivo);
    // A free table of the room, dragged by a finger to a free spot of the plan.
    int table = 0;
    for (int n : p.Command1.indices())
        if (n > 0 && p.Command1[n]->isVisible() && !dbZorid.scalar("SELECT 1 FROM TabellaTavoloCamerieri WHERE CodTavolo = ?",
                                                                   {QString::number(n)}).isValid()) {
            table = n;
            break;
        }
    ASSERT_GT(table, 0);
    QPushButton* b = p.Command1[table];
    const TwipsRect before = twipsGeometry(b);
    // A free spot of the plan, within the bounds a drop may land in, where the finger lifts.
    QPoint target;
    for (int top = 2700; top <= 7000 && target.isNull(); top += 150)
        for (int left = 3600; left <= 9000 && target.isNull(); left += 150) {
            const QPoint centre((left + before.width / 2) / kTwipsPerPixel, (top + before.height / 2) / kTwipsPerPixel);
            if (!p.childAt(centre)) target = QPoint(left, top);
        }
    ASSERT_FALSE(target.isNull());
    dragTo(b, &p, {target.x() + before.width / 2, target.y() + before.height / 2});
    const TwipsRect after = twipsGeometry(b);
    EXPECT_NEAR(after.left, target.x(), 30);
    EXPECT_NEAR(after.top, target.y(), 30);
    ASSERT_TRUE(station.screen.tap("cmdConfermaPosizioni"));
    const int stored = dbZorid.scalar("SELECT Left FROM TabellaTavoli WHERE NumTavolo = ?", {table}).toInt();
    EXPECT_EQ(stored, after.left);
    ASSERT_TRUE(station.screen.tap("CmdIndietro"));
    EXPECT_FALSE(p.frOpzioni->isVisible());
    EXPECT_FALSE(tablePlan().SpostaTavoliAttivo);
}

TEST(TouchPlanEditing, MoveOrderFrameOpensAndCloses) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& p = tablePlanForm();
    ASSERT_TRUE(station.screen.tap(barKey(p, p.cmdSpostaOrdine, 6)));
    ASSERT_TRUE(p.FrSpostaOrdine->isVisible());
    EXPECT_EQ(p.CmbSalaA->currentText(), p.Label1->text());
    EXPECT_EQ(p.CmbTavB->itemText(p.CmbTavB->count() - 1), "");
    const QStringList frame = faultsWithin(station, &p, "FrSpostaOrdine");
    EXPECT_TRUE(frame.isEmpty()) << frame.join("\n").toStdString();
    station.screen.saveScreenshot("plan-move-order");
    // A finger on a box's text, not only on its small arrow, opens the list to pick from.
    for (QComboBox* box : {p.CmbSalaA, p.CmbTavB}) {
        ASSERT_TRUE(station.screen.tap(box)) << box->objectName().toStdString();
        EXPECT_TRUE(box->view()->isVisible()) << box->objectName().toStdString();
        box->hidePopup();
    }
    ASSERT_TRUE(station.screen.tap("cmdAnnulla"));
    EXPECT_FALSE(p.FrSpostaOrdine->isVisible());
}

TEST(TouchPlanEditing, FurniturePaletteIsLaidOutForTouch) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    frmElementiArredo& palette = form<frmElementiArredo>();
    showAtScreenOrigin(&palette);
    EXPECT_EQ(layoutFaults(&palette, station.screen.screenRect()), QStringList());
    saveWindowPicture(&palette, "frmElementiArredo", station.screen.size());
    palette.Unload();
}
