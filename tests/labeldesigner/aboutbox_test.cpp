// The About box: version text by region, centred over the main window, closing and credits.
#include <gtest/gtest.h>

#include <QImage>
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

// The version is written with its text cell's top left corner at (143, 218), (148, 218) in the Euro
// edition: no ink above that row or left of that column.
TEST(AboutBoxTest, TheVersionStandsWhereItsCellBegins) {
    QWidget main;
    main.setGeometry(0, 0, 780, 560);
    for (const auto& [euro, left] : {std::pair{false, 143}, {true, 148}}) {
        TAboutBox box(&main, euro, "8.1");
        const QImage picture = box.Image1->pixmap().toImage();
        int top = picture.height(), leftmost = picture.width();
        for (int y = 200; y < 240; ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 64) {
                    top = std::min(top, y);
                    leftmost = std::min(leftmost, x);
                }
        EXPECT_GE(top, 218) << euro;
        EXPECT_LE(top, 224) << euro;
        EXPECT_GE(leftmost, left) << euro;
        EXPECT_LE(leftmost, left + 3) << euro;
    }
}
