/*
 * Checks that a frame's position survives a round trip through Liste.ini. ScriviFrame stores it in
 * twips as "top|left", under the window name joined to the frame's object name; LeggiFrame looks
 * up the same key and moves the frame. A malformed value surfaces as an AppError.
 */
#include "core/forms/twips.h"
#include "core/forms/frameposition.h"
#include "platform/apperror.h"
#include "platform/inifile.h"
#include "sitefixture.h"

#include <QFrame>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// The form owns the frame; (30, 40) in pixels is the start that an unmoved frame is checked
// against.
struct Window {
    QWidget form;
    QFrame* frame = new QFrame(&form);
    Window() {
        form.resize(800, 600);
        frame->setObjectName("FrProdotto");
        frame->move(30, 40);
    }
};
}  // namespace

TEST(FramePosition, StoreAndRestore) {
    SiteFixture site;
    Window w;
    LeggiFrame("FrmOfferte", w.frame);  // nothing stored: stays put
    EXPECT_EQ(w.frame->pos(), QPoint(30, 40));

    setTwipsTop(w.frame, 1200);
    setTwipsLeft(w.frame, 345);
    ScriviFrame("FrmOfferte", w.frame);
    EXPECT_EQ(platform::ini::read(site.path("Liste.ini"), "FramePosition", "FrmOfferteFrProdotto", ""), "1200|345");

    // Moved away first, so the values below can only come from the file.
    w.frame->move(0, 0);
    LeggiFrame("FrmOfferte", w.frame);
    EXPECT_EQ(twipsGeometry(w.frame).top, 1200);
    EXPECT_EQ(twipsGeometry(w.frame).left, 345);
}

TEST(FramePosition, BadStoredValueReachesTheCaller) {
    SiteFixture site;
    Window w;
    // With no "|" there is no left part, and the read throws before the frame moves at all.
    site.setIni("Liste.ini", "FramePosition", "XFrProdotto", "1200");
    EXPECT_THROW(LeggiFrame("X", w.frame), AppError);
    EXPECT_EQ(w.frame->pos(), QPoint(30, 40));

    site.setIni("Liste.ini", "FramePosition", "XFrProdotto", "1500|abc");
    EXPECT_THROW(LeggiFrame("X", w.frame), AppError);
    EXPECT_EQ(twipsGeometry(w.frame).top, 1500);  // the top was set before the left failed
    EXPECT_EQ(w.frame->x(), 30);
}
