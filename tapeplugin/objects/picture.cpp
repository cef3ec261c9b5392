/*
 * Holds a picture as an image, changes its colours or turns it, and lets it stand as one character
 * in the text. The picture record scales its image to the line height in measure, draws it at that
 * size, and keeps a two-colour copy for coloured text. In streams a picture travels as a byte
 * count followed by BMP data. The factory at the end makes the empty object records that the text
 * reader then fills.
 */
#include "tapeplugin/objects/picture.h"

#include <QBuffer>
#include <QFile>
#include <QPaintDevice>
#include <QPainter>

#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/measure.h"
#include "tapeplugin/objects/barcoderecord.h"
#include "tapeplugin/stream/streams.h"
#include "tapeplugin/text/editormessages.h"

namespace tape {

bool CPicture::Render(QPainter& painter, int x, int y, int width, int height) const {
    if (!IsValid()) return false;
    painter.drawImage(QRect(x, y, width, height), image_);
    return true;
}

bool CPicture::RenderScaledAt(QPainter& painter, int x, int y, double factor) const {
    const QSize natural = GetSizeInPixels(painter.device());
    return Render(painter, x, y, int(natural.width() * factor), int(natural.height() * factor));
}

QImage CPicture::CreateBitmap(const QPaintDevice* device) const {
    const QSize natural = GetSizeInPixels(device);
    if (natural.isEmpty()) return {};
    QImage out(natural, QImage::Format_RGB32);
    // The target has no alpha channel, so transparent parts of the picture come out white.
    out.fill(Qt::white);
    QPainter p(&out);
    Render(p, 0, 0, natural.width(), natural.height());
    return out;
}

// An image without a stored resolution counts as 96 dpi: 96 pixels are 2540 hundredths of a
// millimetre, which makes 180 pixels on a 180 dpi device. An invalid picture gives an empty size,
// which CreateBitmap tests for.
QSize CPicture::GetSizeInPixels(const QPaintDevice* device) const {
    if (!IsValid()) return {};
    // the natural size in hundredths of a millimetre, at the device's resolutions
    const double mmX = image_.dotsPerMeterX() > 0 ? image_.width() * 100000.0 / image_.dotsPerMeterX() : image_.width() * 2540.0 / 96;
    const double mmY = image_.dotsPerMeterY() > 0 ? image_.height() * 100000.0 / image_.dotsPerMeterY() : image_.height() * 2540.0 / 96;
    return {RoundHalfUp(mmX * dpiX(device) / 2540), RoundHalfUp(mmY * dpiY(device) / 2540)};
}

bool CPicture::LoadFromMemory(const QByteArray& bytes) {
    // Released before decoding, so bytes that can't be decoded leave no picture at all, not the
    // former one.
    ReleasePicture();
    QImage img;
    if (!img.loadFromData(bytes)) return false;
    image_ = img;
    return true;
}

bool CPicture::CreateFromBitmap(const QImage& bitmap) {
    ReleasePicture();
    image_ = bitmap;
    return IsValid();
}

// Written as BMP whatever format the picture was loaded from. An empty array stands for both no
// picture and a failed save.
QByteArray CPicture::SaveToStream() const {
    if (!IsValid()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image_.save(&buffer, "BMP") ? bytes : QByteArray();
}

// False with errorCause 0 means that the file was read but its bytes are no picture; any other
// cause is the file error of opening or reading.
bool CPicture::LoadFromFile(const QString& path, int& errorCause) {
    ReleasePicture();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        errorCause = int(f.error());
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        errorCause = int(f.error());
        return false;
    }
    errorCause = 0;
    return LoadFromMemory(bytes);
}

// Returns a changed copy and leaves the source as it is; a null source or a kind outside 0 and 2
// to 6 gives a null image. Working in RGB32 makes each pixel one QRgb, which the direct row access
// below needs.
QImage TransformBitmap(const QImage& source, int kind, bool monochromeAllowed, uint32_t fg, uint32_t bg) {
    if (source.isNull()) return {};
    if (kind < 0 || kind == 1 || kind > 6) return {};
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const int W = src.width(), H = src.height();
    // Turning swaps width and height. The test relies on the turning kinds being numbered from
    // TurnClockwise upwards.
    const bool turned = kind >= TurnClockwise;
    QImage out(turned ? H : W, turned ? W : H, QImage::Format_RGB32);
    out.fill(0);
    const QRgb fore = rgbFromColorRef(fg), back = rgbFromColorRef(bg);
    // Only neutral greys above 126 become background: (127, 127, 127) does, while (126, 126, 126)
    // and even bright yellow (255, 255, 0) become foreground.
    const auto twoColours = [&](QRgb p) {
        return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 126 ? back : fore;
    };
    for (int y = 0; y < H; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < W; ++x) {
            QRgb p = row[x];
            switch (kind) {
            case TransformGrey: {
                // Weights green, red and blue 6:3:1 in whole numbers, so pure red 255 gives 765 /
                // 10 = 76.
                const int g = (6 * qGreen(p) + 3 * qRed(p) + qBlue(p)) / 10;
                out.setPixel(x, y, qRgb(g, g, g));
                break;
            }
            case TransformTwoColours: out.setPixel(x, y, twoColours(p)); break;
            // In an image 3 wide and 2 high, the top left pixel (0, 0) goes to (1, 0), the top
            // right corner of the 2 by 3 result.
            case TurnClockwise: out.setPixel(H - 1 - y, x, p); break;
            // The same pixel goes to (0, 2) here, the bottom left corner.
            case TurnCounterClockwise: out.setPixel(y, W - 1 - x, p); break;
            case TurnClockwiseTwoColours: out.setPixel(H - 1 - y, x, twoColours(p)); break;
            default: out.setPixel(x, y, p);
            }
        }
    }
    // One-bit output needs both the caller's consent and a system older than Windows 2000.
    const bool compatible = isWindows2000OrLater(GetOSVersionCode()) || !monochromeAllowed;
    return compatible ? out : out.convertToFormat(QImage::Format_Mono);
}

bool CCharRecPicture::measure(QPaintDevice* device) {
    if (!picture.IsValid()) return false;
    Ascent -= InternalLeading;
    InternalLeading = 0;
    const double H = double(Ascent) + Descent;
    const QSize px = picture.GetBitmapSize();
    const double W = PixelsToTwipsF(px.width(), dpiX(device));
    const double N = PixelsToTwipsF(px.height(), dpiY(device));
    const double ratio = N > 0 ? H / N : 1;
    WidthAdv = float(ratio == 1 ? W : ratio * W);
    WidthA = WidthC = 0;
    return true;
}

bool CCharRecPicture::draw(QPainter& painter, int ox, int oy, uint32_t textColor, uint32_t backColor, const QRect*, int) {
    if (!picture.IsValid()) return false;
    const QPaintDevice* device = painter.device();
    const int x = TwipsToPixelsRounded(PosX, dpiX(device)), y = TwipsToPixelsRounded(PosY, dpiY(device));
    // A character marked as a zero-width break is drawn with no width, whatever measure stored.
    const int w = (Mask & MaskZeroWidthBreak) ? 0 : TwipsToPixelsRounded(WidthAdv, dpiX(device));
    const int h = TwipsToPixelsRounded(Descent + Ascent - InternalLeading, dpiY(device));
    // Black text or a white background shows the picture in its own colours; the recoloured copy
    // needs both to differ.
    if (textColor == 0 || backColor == 0x00FFFFFF) return picture.Render(painter, ox + x, oy + y, w, h);
    // The copy is kept with the two colours it was made for, so repeated drawing in the same
    // colours skips the pixel loops.
    if (twoColour_.isNull() || madeForText_ != textColor || madeForBack_ != backColor) {
        const QImage copy = TransformBitmap(picture.bitmap(), TransformCopy, true, 0, 0x00FFFFFF);
        twoColour_ = TransformBitmap(copy, TransformTwoColours, false, textColor, backColor);
        if (twoColour_.isNull()) return false;
        madeForText_ = textColor;
        madeForBack_ = backColor;
        ++builds_;
    }
    painter.drawImage(QRect(ox + x, oy + y, w, h), twoColour_);
    return true;
}

void CCharRecPicture::write(TStream& s, int mode, int version) const {
    const QByteArray bytes = picture.SaveToStream();
    s.WriteInt32(int32_t(bytes.size()));
    // With no picture the count 0 is the whole record, even in mode 0; read stops at the same
    // point, so the two must change together.
    if (bytes.isEmpty()) return;
    s.WriteBuffer(bytes.constData(), int32_t(bytes.size()));
    if (mode == 0) CCharRec::write(s, mode, version);
}

void CCharRecPicture::read(TStream& s, int mode, int version) {
    const int32_t n = s.ReadInt32();
    if (n == 0) return;
    const int64_t left = s.Remaining();
    // Checked before the buffer is allocated, so a damaged count can't ask for more memory than
    // the stream has bytes. A negative Remaining sets no limit, and then ReadBuffer has to notice
    // a short stream.
    if (n < 0 || (left >= 0 && n > left)) throw EStreamError{-1};
    QByteArray bytes(n, '\0');
    s.ReadBuffer(bytes.data(), n);
    picture.LoadFromMemory(bytes);  // bytes that are no picture leave the record without one
    if (mode == 0) CCharRec::read(s, mode, version);
}

// The names must match what className() returns in the record classes, since that text selects the
// type when loading; an unknown name gives null.
std::unique_ptr<CCharRec> createObjectRecord(const QByteArray& className) {
    if (className == "CCharRecBarcode") return std::make_unique<CCharRecBarcode>();
    if (className == "CCharRecPicture") return std::make_unique<CCharRecPicture>();
    return nullptr;
}

}  // namespace tape
