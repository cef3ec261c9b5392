#pragma once
// Pictures inside the tape text: CPicture holds the image (loaded from a file or from bytes,
// saved as a Windows bitmap file image), CCharRecPicture is the object character that takes its
// line's height, keeps its aspect and draws a two-colour copy on coloured tape. TransformBitmap
// makes grey-scale, two-colour and turned copies.
#include <QByteArray>
#include <QImage>
#include <QString>

#include "tapeplugin/text/textmodel.h"

namespace tape {

class CPicture {
public:
    virtual ~CPicture() = default;
    bool IsValid() const { return !image_.isNull(); }
    // The whole picture stretched into the rectangle; false when empty.
    bool Render(QPainter& painter, int x, int y, int width, int height) const;
    bool RenderSized(QPainter& painter, int x, int y, int width, int height) const { return Render(painter, x, y, width, height); }
    bool RenderInRect(QPainter& painter, const QRect& r) const { return Render(painter, r.x(), r.y(), r.width(), r.height()); }
    // At the natural size in the device's pixels, times the factor (truncated) for the scaled forms.
    bool RenderScaledAt(QPainter& painter, int x, int y, double factor) const;
    bool RenderScaled(QPainter& painter, double factor) const { return RenderScaledAt(painter, 0, 0, factor); }
    bool RenderAt(QPainter& painter, int x, int y) const { return RenderScaledAt(painter, x, y, 1.0); }
    bool RenderAtOrigin(QPainter& painter) const { return RenderScaledAt(painter, 0, 0, 1.0); }
    QSize GetBitmapSize() const { return image_.size(); }
    QSize GetSizeInPixels(const QPaintDevice* device) const;
    void ReleasePicture() { image_ = QImage(); }
    bool LoadFromMemory(const QByteArray& bytes);
    bool CreateFromBitmap(const QImage& bitmap);
    // The picture as a Windows bitmap file image; empty when there is none or it cannot be saved.
    QByteArray SaveToStream() const;
    // False with the file's error (0 when it opened but is no picture).
    bool LoadFromFile(const QString& path, int& errorCause);
    const QImage& bitmap() const { return image_; }
    // A new bitmap of the natural size in the device's pixels with the picture drawn into it.
    QImage CreateBitmap(const QPaintDevice* device) const;

private:
    QImage image_;
};

enum TransformKind : int { TransformCopy = 0, TransformGrey = 2, TransformTwoColours = 3, TurnClockwise = 4,
                           TurnCounterClockwise = 5, TurnClockwiseTwoColours = 6 };
// A new bitmap (null for an unknown kind or an empty source). Grey: (6G + 3R + B) / 10 in every
// channel; two colours: pixels with three equal channels above 126 take the background, all
// others the foreground (colours 0x00BBGGRR); monochrome gives a one-bit result.
QImage TransformBitmap(const QImage& source, int kind, bool monochromeAllowed, uint32_t foreground, uint32_t background);

class CCharRecPicture : public CCharRec {
public:
    CCharRecPicture() { Char = kObjectChar; }
    uint16_t code() const override { return 30; }
    uint8_t byteCode() const override { return 30; }
    QByteArray className() const override { return QByteArrayLiteral("CCharRecPicture"); }
    // The line's height with the picture's aspect; false without a picture.
    bool measure(QPaintDevice* device) override;
    bool draw(QPainter& painter, int x, int y, uint32_t textColor, uint32_t backColor, const QRect* clip,
              int effects) override;
    void write(TStream& s, int mode, int version) const override;
    void read(TStream& s, int mode, int version) override;

    CPicture picture;
    int twoColourBuilds() const { return builds_; }

private:
    QImage twoColour_;
    uint32_t madeForBack_ = 0x00FFFFFF, madeForText_ = 0;
    int builds_ = 0;
};

// The object records a stream names: "CCharRecBarcode", "CCharRecPicture"; null for others.
std::unique_ptr<CCharRec> createObjectRecord(const QByteArray& className);

}  // namespace tape
