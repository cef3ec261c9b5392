// The About box: version text by region, centred over the main window, closing and credits.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "labeldesigner/common/aboutbox.h"
#include "layoutcheck.h"
#include "touchscreen.h"

using namespace labeldesigner;

TEST(AboutBoxTest, VersionCentringClosingAndCredits) {
    TouchScreen screen;
    QWidget main;
    main.setGeometry(0, 0, 780, 560);
    EXPECT_EQ(TAboutBox(&main, true, "8.1").versionText(), "v.8.1 Euro");
    TAboutBox box(&main, false, "8.1");
    EXPECT_EQ(box.versionText(), "Version 8.1");
    EXPECT_EQ(box.pos(), QPoint((780 - 420) / 2, (560 - 300) / 2));
    box.show();
    QTest::qWaitForWindowExposed(&box);
    // Shift held down for the credits' click is no key that closes the box
    QTest::keyPress(&box, Qt::Key_Shift);
    EXPECT_TRUE(box.isVisible());
    QTest::mouseClick(box.Image1, Qt::LeftButton, Qt::ShiftModifier);
    QTest::keyRelease(&box, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.Image2->isVisible());
    EXPECT_TRUE(box.scroller->isActive());
    EXPECT_TRUE(box.Image2->text().contains("!Additional Coding by!"));
    QTest::mouseClick(box.Image1, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.scroller->isActive());
    box.show();
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_FALSE(box.isVisible());
}
