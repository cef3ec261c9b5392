#pragma once
// The camera preview: a live image of a capture device shown inside a host widget. One preview
// runs at a time for the whole program (the plan's webcam tab and the till's video window share
// it). The program's own capture finds no device unless one is plugged in through setVideoCapture;
// tests use FakeVideoCapture.
//
//   if (!platform::videoCapture().start(PictureVideo, 0)) showNoCameraMessage();
//   platform::videoCapture().stop();
#include <QString>

class QWidget;

namespace platform {

class VideoCapture {
public:
    virtual ~VideoCapture() = default;
    // Starts the preview of device (0 the first) inside host at 320 x 240 pixels, refreshed every
    // rateMs; false when no device answers (nothing stays running then).
    virtual bool start(QWidget* host, int device, int rateMs) = 0;
    // Stops a running preview; nothing when none runs.
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

// The program's capture; the built-in one unless another was installed.
VideoCapture& videoCapture();
void setVideoCapture(VideoCapture* capture);  // nullptr restores the built-in one

// The built-in capture: no capture driver is linked in, so every start finds no device.
class NoVideoCapture : public VideoCapture {
public:
    bool start(QWidget*, int, int) override { return false; }
    void stop() override {}
    bool running() const override { return false; }
};

// A capture for tests: a device that is there or not, with the calls counted.
class FakeVideoCapture : public VideoCapture {
public:
    bool start(QWidget* host, int device, int rateMs) override;
    void stop() override;
    bool running() const override { return running_; }

    bool devicePresent = true;
    int starts = 0, stops = 0;  // calls that reached a device (a refused start counts in starts)
    QWidget* host = nullptr;
    int rateMs = 0;

private:
    bool running_ = false;
};

}  // namespace platform
