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

// The credits scroll up through their picture and out of it at the top: what the picture shows
// never stands still for long, and the lines move up.
TEST(AboutBoxTest, TheCreditsScrollUpAndOutOfTheirPicture) {
    TouchScreen screen;
    QWidget main;
    main.setGeometry(0, 0, 780, 560);
    TAboutBox box(&main, false, "8.1");
    box.show();
    QTest::qWaitForWindowExposed(&box);
    QTest::mouseClick(box.Image1, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(box.Image2->isVisible());
    // the rows of the picture with ink, top to bottom
    const auto inkRows = [&box] {
        const QImage face = box.Image2->grab().toImage();
        QList<int> rows;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (qGray(face.pixel(x, y)) < 128) {
                    rows << y;
                    break;
                }
        return rows;
    };
    // longer than one pass of all the lines (a step about every 3 ms)
    QList<QList<int>> seen;
    for (int sample = 0; sample < 100; ++sample) {
        QTest::qWait(15);
        seen << inkRows();
    }
    int still = 0, longestStill = 0;
    bool movedUp = false;
    for (int i = 1; i < seen.size(); ++i) {
        still = seen[i] == seen[i - 1] ? still + 1 : 0;
        longestStill = std::max(longestStill, still);
        if (!seen[i].isEmpty() && !seen[i - 1].isEmpty() && seen[i].last() < seen[i - 1].last()) movedUp = true;
    }
    EXPECT_LT(longestStill, 20) << "the credits stop";
    EXPECT_TRUE(movedUp);
}
