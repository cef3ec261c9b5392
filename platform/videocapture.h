#pragma once
// The camera preview: a live image of a capture device shown inside a host widget, and the frame
// on show taken as a picture. One preview runs at a time for the whole program (the plan's webcam
// tab, the till's video window and the label designer's graphic dialog share it). The program's
// own capture is V4L2 (`V4l2VideoCapture`, the devices /dev/video0 to /dev/video9); tests use
// FakeVideoCapture.
//
//   if (!platform::videoCapture().start(PictureVideo, 0)) showNoCameraMessage();
//   platform::videoCapture().stop();
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace platform {

// What a capture device tells of itself when asked: whether it answers as a capture device, the
// name and version of its driver, the size of the frames it delivers and whether it can lay its
// picture over the screen itself (overlay).
struct CaptureDeviceInfo {
    bool answers = false;
    QString driver, version;
    QSize frame{0, 0};
    bool overlay = false;
};

class VideoCapture {
public:
    virtual ~VideoCapture() = default;
    // Starts the preview of device (0 the first) inside host at 320 x 240 pixels, refreshed every
    // rateMs; false when no device answers (nothing stays running then).
    virtual bool start(QWidget* host, int device, int rateMs) = 0;
    // Stops a running preview; nothing when none runs.
    virtual void stop() = 0;
    virtual bool running() const = 0;
    // The names of the devices 0 to 9 that answer, in device order (an empty name for a number
    // that does not answer is left out, so the list may be shorter than the highest number).
    virtual QStringList devices() { return {}; }
    // The device number of each entry of devices().
    virtual std::vector<int> deviceNumbers() { return {}; }
    // The frame the running preview shows; null when none runs or no frame came yet.
    virtual QImage currentFrame() const { return {}; }
    // The live picture stretched to the host (on) or at its own size (off, the default).
    virtual void setScale(bool on) { (void)on; }
    // Asks device (0 the first) about itself; a device that does not answer gives answers false.
    virtual CaptureDeviceInfo describe(int device);
    // The refresh interval of the running preview (and of the next one started with it).
    virtual void setRate(int rateMs) { (void)rateMs; }
};

// Where the live picture of a frame goes in the display rectangle: with scale the rectangle
// itself; else the frame's size, cut to the rectangle, centred in it but never left of its left
// edge or above its top (a frame larger than the rectangle starts at its top-left corner).
QRect captureWindowRect(QSize frame, const QRect& display, bool scale);

// The program's capture; the built-in one unless another was installed.
VideoCapture& videoCapture();
void setVideoCapture(VideoCapture* capture);  // nullptr restores the built-in one

// A frame as a capture device delivers it, turned into a picture: YUYV (4:2:2, BT.601 studio
// range), UYVY, RGB24, BGR24, 8-bit grey and MJPEG. Null for another format or too few bytes.
QImage convertFrame(const std::uint8_t* data, std::size_t size, int width, int height, std::uint32_t fourcc,
                    int bytesPerLine);

// The built-in capture over V4L2: the device nodes <folder>/video0 .. video9 (folder /dev),
// each a capture device that V4L2 answers for; frames read with read() where the driver offers it,
// else through memory-mapped buffers.
class V4l2VideoCapture : public VideoCapture {
public:
    explicit V4l2VideoCapture(QString deviceFolder = QStringLiteral("/dev"));
    ~V4l2VideoCapture() override;
    bool start(QWidget* host, int device, int rateMs) override;
    void stop() override;
    bool running() const override;
    QStringList devices() override;
    std::vector<int> deviceNumbers() override;
    QImage currentFrame() const override;
    void setScale(bool on) override;
    CaptureDeviceInfo describe(int device) override;
    void setRate(int rateMs) override;

private:
    std::vector<std::pair<int, QString>> found() const;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A capture for tests: a device that is there or not, with the calls counted; its frame is a
// picture the test gives.
class FakeVideoCapture : public VideoCapture {
public:
    bool start(QWidget* host, int device, int rateMs) override;
    void stop() override;
    bool running() const override { return running_; }
    QStringList devices() override;
    std::vector<int> deviceNumbers() override;
    QImage currentFrame() const override { return running_ ? frame : QImage(); }
    void setScale(bool on) override { scale = on; }
    CaptureDeviceInfo describe(int device) override;
    void setRate(int rate) override { rateMs = rate; }

    bool devicePresent = true;
    int starts = 0, stops = 0;  // calls that reached a device (a refused start counts in starts)
    QWidget* host = nullptr;
    int rateMs = 0;
    QImage frame;
    bool scale = false;
    CaptureDeviceInfo info{true, QStringLiteral("fakecam"), QStringLiteral("1.0.0"), QSize(320, 240), false};
    bool connects = true;  // false: the device is listed but refuses to be connected

private:
    bool running_ = false;
};

}  // namespace platform
