#pragma once
// The elements of a button skin: a picture stretched over its rectangle (the face, the icon, the
// window background) and a caption label. Both report clicks: a press and its release both on
// the element (a release left over from a touch on a window that closed under the finger is none).
#include <QLabel>
#include <QPixmap>
#include <functional>

class SkinImage : public QLabel {
    Q_OBJECT
public:
    explicit SkinImage(QWidget* parent = nullptr);
    void setPicture(const QPixmap& p);  // null: no picture
    // A picture drawn when it is first painted or asked for (a hidden window's background
    // costs nothing until then); draw should not return a null picture.
    void setPictureDrawnLater(std::function<QPixmap()> draw);
    const QPixmap& picture() const;
    bool hasPicture() const { return drawLater_ || !picture_.isNull(); }
    void loadPicture(const QString& path);  // throws AppError 53 / 481 (invalid picture)
    void setStretch(bool s);
    bool stretch() const { return stretch_; }
    void copySettingsFrom(const SkinImage& other);
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool pressed_ = false;
    mutable QPixmap picture_;
    mutable std::function<QPixmap()> drawLater_;
    bool stretch_ = true;
};

class SkinLabel : public QLabel {
    Q_OBJECT
public:
    explicit SkinLabel(QWidget* parent = nullptr);
    void copySettingsFrom(const SkinLabel& other);
    void click() { emit clicked(); }
    // The font of the key's caption where its room holds it; a caption that does not fit is
    // drawn smaller (fitCaption in core/forms/mainservices.h). Until set, the label's font.
    void setKeyFont(const QFont& f);
    QFont keyFont() const { return hasKeyFont_ ? keyFont_ : font(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool pressed_ = false;
    QFont keyFont_;
    bool hasKeyFont_ = false;
};
