#include "platform/videocapture.h"

namespace platform {

namespace {
NoVideoCapture builtIn;
VideoCapture* current = &builtIn;
}  // namespace

VideoCapture& videoCapture() { return *current; }

void setVideoCapture(VideoCapture* capture) { current = capture ? capture : &builtIn; }

bool FakeVideoCapture::start(QWidget* h, int, int rate) {
    ++starts;
    if (!devicePresent) return false;
    host = h;
    rateMs = rate;
    running_ = true;
    return true;
}

void FakeVideoCapture::stop() {
    if (!running_) return;
    ++stops;
    running_ = false;
}

}  // namespace platform
