// The V4L2 capture: no device answers in a folder without capture devices, and every frame format
// it takes becomes the picture the device saw.
#include "platform/videocapture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <linux/videodev2.h>

#include <vector>

namespace {

using platform::convertFrame;

TEST(VideoCapture, WithoutACaptureDeviceNothingStarts) {
    QTemporaryDir dev;
    // a node that is no capture device (a plain file, as /dev/null answers no V4L2 question either)
    QFile plain(dev.filePath("video0"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a camera");
    plain.close();
    ASSERT_TRUE(QFile::link("/dev/null", dev.filePath("video3")));
    platform::V4l2VideoCapture capture(dev.path());
    EXPECT_TRUE(capture.devices().isEmpty());
    EXPECT_TRUE(capture.deviceNumbers().empty());
    QWidget host;
    for (int device : {0, 3, 5, -1, 10}) {
        EXPECT_FALSE(capture.start(&host, device, 10)) << device;
        EXPECT_FALSE(capture.describe(device).answers) << device;
    }
    EXPECT_FALSE(capture.running());
    EXPECT_TRUE(capture.currentFrame().isNull());
    EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty());  // nothing stays on the host
    capture.stop();  // nothing running: nothing to stop
}

TEST(VideoCapture, FramesOfEveryFormatBecomeTheirPicture) {
    // 2 x 2 pixels in each format (YCbCr of BT.601 studio range: 81/90/240 is red, 41/240/110 blue)
    const std::vector<std::uint8_t> yuyv{81, 90, 145, 240, 0, 0, 0, 0, 41, 240, 235, 110, 0, 0, 0, 0};
    const std::vector<std::uint8_t> uyvy{90, 81, 240, 145, 0, 0, 0, 0, 240, 41, 110, 235, 0, 0, 0, 0};
    const std::vector<std::uint8_t> rgb{255, 0, 0, 0, 255, 0, 9, 0, 0, 255, 255, 255, 255};  // 9: the line's pad
    const std::vector<std::uint8_t> bgr{0, 0, 255, 0, 255, 0, 9, 255, 0, 0, 255, 255, 255};
    const std::vector<std::uint8_t> grey{10, 200, 0, 0, 255, 0};
    struct Case {
        const char* name;
        const std::vector<std::uint8_t>& data;
        std::uint32_t fourcc;
        int bytesPerLine;
        std::vector<QRgb> expected;  // row by row; empty: no picture
    } cases[] = {
        // the two pixels of a pair share their colour (U, V) and each has its brightness (Y)
        {"YUYV", yuyv, V4L2_PIX_FMT_YUYV, 8, {qRgb(255, 0, 0), qRgb(255, 74, 74), qRgb(0, 0, 255), qRgb(226, 226, 255)}},
        {"UYVY", uyvy, V4L2_PIX_FMT_UYVY, 8, {qRgb(255, 0, 0), qRgb(255, 74, 74), qRgb(0, 0, 255), qRgb(226, 226, 255)}},
        {"RGB24 with padded lines", rgb, V4L2_PIX_FMT_RGB24, 7,
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)}},
        {"BGR24", bgr, V4L2_PIX_FMT_BGR24, 7, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)}},
        {"GREY", grey, V4L2_PIX_FMT_GREY, 3, {qRgb(10, 10, 10), qRgb(200, 200, 200), qRgb(0, 0, 0), qRgb(255, 255, 255)}},
        {"a format we do not read", rgb, V4L2_PIX_FMT_NV12, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = convertFrame(c.data.data(), c.data.size(), 2, 2, c.fourcc, c.bytesPerLine);
        if (c.expected.empty()) {
            EXPECT_TRUE(image.isNull());
            continue;
        }
        ASSERT_EQ(image.size(), QSize(2, 2));
        const std::vector<QRgb> got{image.pixel(0, 0), image.pixel(1, 0), image.pixel(0, 1), image.pixel(1, 1)};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(qRed(got[i]), qRed(c.expected[i]), 2) << i;
            EXPECT_NEAR(qGreen(got[i]), qGreen(c.expected[i]), 2) << i;
            EXPECT_NEAR(qBlue(got[i]), qBlue(c.expected[i]), 2) << i;
        }
    }
    // a frame cut short is no picture
    EXPECT_TRUE(convertFrame(yuyv.data(), 10, 2, 2, V4L2_PIX_FMT_YUYV, 8).isNull());
    // a JPEG frame as a device sends it
    QImage sent(4, 4, QImage::Format_RGB32);
    sent.fill(QColor(0, 0, 255));
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        sent.save(&b, "JPEG", 100);
    }
    const QImage got = convertFrame(reinterpret_cast<const std::uint8_t*>(jpeg.constData()), jpeg.size(), 4, 4,
                                    V4L2_PIX_FMT_MJPEG, 0);
    ASSERT_EQ(got.size(), QSize(4, 4));
    EXPECT_NEAR(qBlue(got.pixel(1, 1)), 255, 8);
}

// The live picture in the display rectangle (x 10, y 20, 320 x 240): stretched to it with scale,
// else at its own size, centred, cut to the rectangle from its top-left corner.
TEST(VideoCapture, TheLivePictureLiesWhereTheScaleSays) {
    const QRect display(10, 20, 320, 240);
    struct Case { QSize frame; bool scale; QRect at; } cases[] = {
        {{160, 120}, true, display},
        {{160, 120}, false, {90, 80, 160, 120}},
        {{640, 480}, false, {10, 20, 320, 240}},   // larger: cut, from the top-left corner
        {{640, 100}, false, {10, 90, 320, 100}},   // wider only: left edge, centred in height
        {{0, 0}, false, {170, 140, 0, 0}},         // no frame yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(c.frame.width()).arg(c.frame.height()).arg(c.scale).toStdString());
        EXPECT_EQ(platform::captureWindowRect(c.frame, display, c.scale), c.at);
    }
}

}  // namespace
