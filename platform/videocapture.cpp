/*
 * Shows a live camera preview from V4L2 devices in a Qt label and converts their raw frames to
 * QImage. Starting opens a device, agrees a format and starts a timer; each tick asks for a frame
 * without blocking, converts it, keeps it as the current one and paints it into the label. An open
 * file descriptor is what marks a preview as running, and close() undoes whatever part of the
 * opening was reached. Callers get the device from videoCapture(), which setVideoCapture() can
 * point at another one, such as the fake at the end.
 */
#include "platform/videocapture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

V4l2VideoCapture& builtIn() {
    static V4l2VideoCapture capture;
    return capture;
}
// Not owned; null selects the built-in V4L2 device. A replacement must be unset before it is
// destroyed.
VideoCapture* current = nullptr;

// Repeats a call that a signal interrupted; other errors go back to the caller with errno intact.
int xioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = ::ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

std::uint8_t clip(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// One pixel of BT.601 studio-range YCbCr.
QRgb yuv(int y, int u, int v) {
    // Fixed point in 256ths: 298/256 stretches luma 16-235 to 0-255, and the 128 rounds. Y 235
    // with neutral chroma gives (298 * 219 + 128) >> 8 = 255; Y 255 gives 278, which clip() holds
    // at 255.
    const int c = y - 16, d = u - 128, e = v - 128;
    return qRgb(clip((298 * c + 409 * e + 128) >> 8), clip((298 * c - 100 * d - 208 * e + 128) >> 8),
                clip((298 * c + 516 * d + 128) >> 8));
}

// The capture device's name when V4L2 answers for it as a capture device.
QString captureName(int fd) {
    v4l2_capability cap{};
    if (xioctl(fd, VIDIOC_QUERYCAP, &cap) == -1) return {};
    // The capabilities field covers the whole physical device, device_caps just the node opened.
    // Without this choice a camera's metadata node could pass for a capture device.
    const std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE)) return {};
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(cap.card),
                                           qstrnlen(reinterpret_cast<const char*>(cap.card), sizeof cap.card));
    // An empty string tells the callers that this is no capture device, so a nameless one needs a
    // substitute.
    return name.isEmpty() ? QStringLiteral("Video capture device") : name;
}

}  // namespace

// For implementations that know no more than their device numbers: only answers is filled in.
CaptureDeviceInfo VideoCapture::describe(int device) {
    CaptureDeviceInfo info;
    const std::vector<int> numbers = deviceNumbers();
    info.answers = std::find(numbers.begin(), numbers.end(), device) != numbers.end();
    return info;
}

VideoCapture& videoCapture() { return current ? *current : builtIn(); }

void setVideoCapture(VideoCapture* capture) { current = capture; }

// Converts by copying, so the caller may reuse data at once. Unknown formats, short data and
// undecodable JPEG give a null image.
QImage convertFrame(const std::uint8_t* data, std::size_t size, int width, int height, std::uint32_t fourcc,
                    int bytesPerLine) {
    if (!data || width <= 0 || height <= 0) return {};
    if (fourcc == V4L2_PIX_FMT_MJPEG || fourcc == V4L2_PIX_FMT_JPEG)
        return QImage::fromData(data, static_cast<int>(size), "JPEG").convertToFormat(QImage::Format_RGB32);
    int pixelBytes = 0;
    switch (fourcc) {
    case V4L2_PIX_FMT_YUYV:
    case V4L2_PIX_FMT_UYVY: pixelBytes = 2; break;
    case V4L2_PIX_FMT_RGB24:
    case V4L2_PIX_FMT_BGR24: pixelBytes = 3; break;
    case V4L2_PIX_FMT_GREY: pixelBytes = 1; break;
    default: return {};
    }
    // The 4:2:2 loops write two pixels per step, so a width of 3 would write out[3], past the end
    // of the line.
    if (fourcc != V4L2_PIX_FMT_GREY && pixelBytes == 2 && width % 2) return {};
    // Drivers may pad their lines; a stride of 0, or one too small for the width, falls back to
    // packed lines.
    const int line = std::max(bytesPerLine, width * pixelBytes);
    // The last line needs no padding: 320x240 YUYV with a stride of 704 needs 704 * 239 + 640 =
    // 168896 bytes.
    if (size < static_cast<std::size_t>(line) * (height - 1) + static_cast<std::size_t>(width) * pixelBytes) return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = data + static_cast<std::size_t>(y) * line;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        switch (fourcc) {
        case V4L2_PIX_FMT_YUYV:
            // Four bytes, Y0 U Y1 V, hold two pixels that share one pair of chroma values.
            for (int x = 0; x < width; x += 2, s += 4) {
                out[x] = yuv(s[0], s[1], s[3]);
                out[x + 1] = yuv(s[2], s[1], s[3]);
            }
            break;
        case V4L2_PIX_FMT_UYVY:
            for (int x = 0; x < width; x += 2, s += 4) {
                out[x] = yuv(s[1], s[0], s[2]);
                out[x + 1] = yuv(s[3], s[0], s[2]);
            }
            break;
        case V4L2_PIX_FMT_RGB24:
            for (int x = 0; x < width; ++x, s += 3) out[x] = qRgb(s[0], s[1], s[2]);
            break;
        case V4L2_PIX_FMT_BGR24:
            for (int x = 0; x < width; ++x, s += 3) out[x] = qRgb(s[2], s[1], s[0]);
            break;
        case V4L2_PIX_FMT_GREY:
            for (int x = 0; x < width; ++x) out[x] = qRgb(s[x], s[x], s[x]);
            break;
        default: break;
        }
    }
    return image;
}

QRect captureWindowRect(QSize frame, const QRect& display, bool scale) {
    if (scale) return display;
    // compared as the unsigned 16-bit values the capture status holds
    const auto u16 = [](int v) { return static_cast<int>(static_cast<std::uint16_t>(v)); };
    const int fw = u16(frame.width()), fh = u16(frame.height());
    const int w = std::min(fw, u16(display.width())), h = std::min(fh, u16(display.height()));
    // A smaller frame is centred: 320 in a display 640 wide starts at 160. A larger one would
    // start at a negative offset, so max() pins it to the display's edge and its right and lower
    // parts are cut off.
    const int left = std::max(display.left(), display.left() + (display.width() - fw) / 2);
    const int top = std::max(display.top(), display.top() + (display.height() - fh) / 2);
    return QRect(left, top, w, h);
}

// ---- V4L2

struct V4l2VideoCapture::Impl {
    QString folder;
    // -1 while closed; running(), stop() and setRate() go by this alone.
    int fd = -1;
    bool streaming = false;  // memory-mapped buffers, else read()
    struct Buffer {
        void* start = MAP_FAILED;
        std::size_t length = 0;
    };
    std::vector<Buffer> buffers;
    QByteArray readBuffer;
    int device = -1;  // the device of the running preview
    int width = 0, height = 0, bytesPerLine = 0;
    std::uint32_t fourcc = 0;
    QTimer timer;
    // The label is a child of the host and may be deleted along with it; QPointer then turns null
    // and show() does nothing.
    QPointer<QLabel> view;
    QImage frame;
    bool scale = false;

    // The frame drawn where captureWindowRect puts it.
    void show() {
        if (!view || frame.isNull()) return;
        QPixmap canvas(view->size());
        canvas.fill(Qt::black);
        QPainter p(&canvas);
        const QRect at = captureWindowRect(frame.size(), QRect(QPoint(0, 0), view->size()), scale);
        // Scaling stretches the frame over the whole label without keeping its proportions;
        // otherwise the upper left part that fits is copied pixel for pixel.
        if (scale) p.drawImage(at, frame);
        else p.drawImage(at.topLeft(), frame, QRect(QPoint(0, 0), at.size()));
        p.end();
        view->setPixmap(canvas);
    }

    QString path(int device) const { return QDir(folder).filePath(QStringLiteral("video%1").arg(device)); }

    // On false the descriptor and some mappings may remain open; start() then calls close() to
    // release them.
    bool open(int device) {
        const QByteArray name = QFile::encodeName(path(device));
        // O_NONBLOCK lets poll() return at once when no frame is ready, instead of stopping the
        // thread that runs the timer.
        fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd == -1) return false;
        v4l2_capability cap{};
        if (captureName(fd).isEmpty() || xioctl(fd, VIDIOC_QUERYCAP, &cap) == -1) return false;
        const std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        v4l2_format fmt{};
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        fmt.fmt.pix.width = 320;
        fmt.fmt.pix.height = 240;
        fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
        fmt.fmt.pix.field = V4L2_FIELD_ANY;
        xioctl(fd, VIDIOC_S_FMT, &fmt);  // the driver may keep a format of its own
        // Read back because the driver may have settled on another size, stride or pixel format,
        // and convertFrame() needs the real ones.
        if (xioctl(fd, VIDIOC_G_FMT, &fmt) == -1) return false;
        width = static_cast<int>(fmt.fmt.pix.width);
        height = static_cast<int>(fmt.fmt.pix.height);
        bytesPerLine = static_cast<int>(fmt.fmt.pix.bytesperline);
        fourcc = fmt.fmt.pix.pixelformat;
        if (caps & V4L2_CAP_STREAMING) return mapBuffers();
        if (caps & V4L2_CAP_READWRITE) {
            readBuffer.resize(static_cast<qsizetype>(std::max<std::uint32_t>(fmt.fmt.pix.sizeimage, 1)));
            return true;
        }
        return false;
    }

    bool mapBuffers() {
        v4l2_requestbuffers req{};
        // A request only: the driver writes the number it granted back into count, which bounds
        // the loop below.
        req.count = 4;
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        if (xioctl(fd, VIDIOC_REQBUFS, &req) == -1 || req.count < 1) return false;
        for (std::uint32_t i = 0; i < req.count; ++i) {
            v4l2_buffer b{};
            b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            b.memory = V4L2_MEMORY_MMAP;
            b.index = i;
            if (xioctl(fd, VIDIOC_QUERYBUF, &b) == -1) return false;
            Buffer buffer;
            buffer.length = b.length;
            buffer.start = ::mmap(nullptr, b.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, b.m.offset);
            if (buffer.start == MAP_FAILED) return false;
            // Stored before it is queued, so close() unmaps it even when queueing fails.
            buffers.push_back(buffer);
            if (xioctl(fd, VIDIOC_QBUF, &b) == -1) return false;
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (xioctl(fd, VIDIOC_STREAMON, &type) == -1) return false;
        // Set only after the stream has started, since close() uses it to decide whether there is
        // a stream to stop.
        streaming = true;
        return true;
    }

    // Works from any stage of opening, also when nothing is open. The stream stops before its
    // buffers are unmapped, and the descriptor is closed last.
    void close() {
        timer.stop();
        if (fd != -1 && streaming) {
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            xioctl(fd, VIDIOC_STREAMOFF, &type);
        }
        for (Buffer& b : buffers)
            if (b.start != MAP_FAILED) ::munmap(b.start, b.length);
        buffers.clear();
        readBuffer.clear();
        streaming = false;
        if (fd != -1) ::close(fd);
        fd = -1;
        device = -1;
        frame = QImage();
        // Deleted from the event loop rather than here, so a preview can be stopped from within an
        // event of the label itself.
        if (view) view->deleteLater();
    }

    // The next frame, when the device has one ready.
    void poll() {
        if (fd == -1) return;
        QImage next;
        if (streaming) {
            v4l2_buffer b{};
            b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            b.memory = V4L2_MEMORY_MMAP;
            if (xioctl(fd, VIDIOC_DQBUF, &b) == -1) return;  // none ready yet
            if (b.index < buffers.size())
                next = convertFrame(static_cast<const std::uint8_t*>(buffers[b.index].start), b.bytesused, width, height,
                                    fourcc, bytesPerLine);
            // Given back only after convertFrame() has copied the pixels, as the driver may then
            // overwrite them. This also happens when conversion failed, or the driver would run
            // out of buffers.
            xioctl(fd, VIDIOC_QBUF, &b);
        } else {
            const ssize_t n = ::read(fd, readBuffer.data(), static_cast<std::size_t>(readBuffer.size()));
            if (n <= 0) return;
            next = convertFrame(reinterpret_cast<const std::uint8_t*>(readBuffer.constData()), static_cast<std::size_t>(n),
                                width, height, fourcc, bytesPerLine);
        }
        // A frame that could not be converted leaves the previous picture in place.
        if (next.isNull()) return;
        frame = next;
        show();
    }
};

V4l2VideoCapture::V4l2VideoCapture(QString deviceFolder) : d_(std::make_unique<Impl>()) {
    d_->folder = std::move(deviceFolder);
    // The timer belongs to d_, so the connection ends with it and does not outlive the captured
    // this.
    QObject::connect(&d_->timer, &QTimer::timeout, [this] { d_->poll(); });
}

V4l2VideoCapture::~V4l2VideoCapture() { d_->close(); }

bool V4l2VideoCapture::start(QWidget* host, int device, int rateMs) {
    // Ends a running preview first; open() would otherwise overwrite its descriptor and lose it.
    stop();
    if (device < 0 || device > 9 || !d_->open(device)) {
        d_->close();
        return false;
    }
    d_->device = device;
    // Without a host there is no label, yet frames are still fetched and available from
    // currentFrame().
    if (host) {
        d_->view = new QLabel(host);
        d_->view->setObjectName(QStringLiteral("VideoCaptureView"));
        d_->view->setAlignment(Qt::AlignCenter);
        d_->view->setGeometry(host->rect());
        // Qt keeps a child added to an already visible parent hidden until it is shown explicitly.
        d_->view->show();
    }
    // A rate of 0 would make the timer fire whenever the event loop is idle, so 10 ms is the
    // shortest interval.
    d_->timer.start(std::max(rateMs, 10));
    return true;
}

void V4l2VideoCapture::stop() {
    if (d_->fd != -1) d_->close();
}

bool V4l2VideoCapture::running() const { return d_->fd != -1; }

// The capture devices among video0 .. video9: number and name.
std::vector<std::pair<int, QString>> V4l2VideoCapture::found() const {
    std::vector<std::pair<int, QString>> list;
    for (int i = 0; i < 10; ++i) {
        const int fd = ::open(QFile::encodeName(d_->path(i)).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd == -1) continue;
        const QString name = captureName(fd);
        ::close(fd);
        if (!name.isEmpty()) list.emplace_back(i, name);
    }
    return list;
}

QStringList V4l2VideoCapture::devices() {
    QStringList names;
    for (const auto& [number, name] : found()) names << name;
    return names;
}

// Listed in the same order as devices(), but each call scans anew. With video0 and video2 present
// this gives 0 and 2, so a position in the name list is not a device number.
std::vector<int> V4l2VideoCapture::deviceNumbers() {
    std::vector<int> numbers;
    for (const auto& [number, name] : found()) numbers.push_back(number);
    return numbers;
}

QImage V4l2VideoCapture::currentFrame() const { return d_->frame; }

void V4l2VideoCapture::setScale(bool on) {
    d_->scale = on;
    // Redraws the last frame at once instead of waiting for the next one.
    d_->show();
}

CaptureDeviceInfo V4l2VideoCapture::describe(int device) {
    CaptureDeviceInfo info;
    if (device < 0 || device > 9) return info;
    const int fd = ::open(QFile::encodeName(d_->path(device)).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) return info;
    v4l2_capability cap{};
    if (!captureName(fd).isEmpty() && xioctl(fd, VIDIOC_QUERYCAP, &cap) != -1) {
        info.answers = true;
        info.driver = QString::fromUtf8(reinterpret_cast<const char*>(cap.driver),
                                        qstrnlen(reinterpret_cast<const char*>(cap.driver), sizeof cap.driver));
        // V4L2 packs the version into one number, a byte each for the last two parts: 0x050F03
        // reads as 5.15.3.
        info.version = QStringLiteral("%1.%2.%3").arg(cap.version >> 16).arg((cap.version >> 8) & 0xFF).arg(cap.version & 0xFF);
        const std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        info.overlay = (caps & V4L2_CAP_VIDEO_OVERLAY) != 0;
        if (d_->device == device && d_->fd != -1) {
            info.frame = QSize(d_->width, d_->height);  // the format the running preview agreed
        } else {
            // Only asks for the device's present format and sets nothing.
            v4l2_format fmt{};
            fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            if (xioctl(fd, VIDIOC_G_FMT, &fmt) != -1)
                info.frame = QSize(static_cast<int>(fmt.fmt.pix.width), static_cast<int>(fmt.fmt.pix.height));
        }
    }
    ::close(fd);
    return info;
}

void V4l2VideoCapture::setRate(int rateMs) {
    // Without a running preview the value is not kept; start() brings its own.
    if (d_->fd != -1) d_->timer.setInterval(std::max(rateMs, 10));
}

// ---- the test device

bool FakeVideoCapture::start(QWidget* h, int, int rate) {
    // Counts attempts, including those refused because no device is present.
    ++starts;
    if (!devicePresent) return false;
    host = h;
    rateMs = rate;
    running_ = true;
    return true;
}

void FakeVideoCapture::stop() {
    // Only a stop that ends a running preview is counted, unlike starts.
    if (!running_) return;
    ++stops;
    running_ = false;
}

QStringList FakeVideoCapture::devices() {
    return devicePresent ? QStringList{QStringLiteral("Test camera")} : QStringList{};
}

std::vector<int> FakeVideoCapture::deviceNumbers() { return devicePresent ? std::vector<int>{0} : std::vector<int>{}; }

CaptureDeviceInfo FakeVideoCapture::describe(int device) {
    if (!devicePresent || !connects || device != 0) return {};
    // Works on a copy, so the frame size filled in below does not alter the info set by the test.
    CaptureDeviceInfo answer = info;
    answer.answers = true;
    if (running_ && !frame.isNull()) answer.frame = frame.size();
    return answer;
}

}  // namespace platform
