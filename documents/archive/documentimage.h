#pragma once
// The current picture of the document archive: every frame of an image file (JPEG, GIF, PNG,
// TIFF, BMP), the active frame, and the quarter turn, the proportional scale and the stamp of a
// three-quarter-size copy onto the bottom-right corner. The file on disk is never rewritten.
#include <QImage>
#include <QString>
#include <QVector>

class DocumentImage {
public:
    DocumentImage() = default;
    // Loads every frame of the file; AppError 53 when it is missing, 481 when it is no picture.
    static DocumentImage fromFile(const QString& path);
    static DocumentImage fromImage(const QImage& image);

    bool isNull() const { return frames_.isEmpty(); }
    int width() const;
    int height() const;
    int frameCount() const { return int(frames_.size()); }
    int activeFrame() const { return active_; }  // 1-based
    void setActiveFrame(int frame);
    const QImage& picture() const;  // the active frame

    // A new picture turned a quarter clockwise (every frame), the active frame kept.
    DocumentImage rotated() const;
    // A new picture scaled to fit maxWidth x maxHeight, proportions kept.
    DocumentImage scaled(int maxWidth, int maxHeight) const;
    // A new picture with small laid over this one at (left, top).
    DocumentImage stamped(const DocumentImage& small, int left, int top) const;
    // The stamp of the window's "Stampa": a three-quarter-size copy onto the bottom-right corner.
    DocumentImage withCornerStamp() const;

private:
    QVector<QImage> frames_;
    int active_ = 1;
};
