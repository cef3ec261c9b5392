#pragma once
// The caption classes (measurement control, combo box, spin control): a container in the toolbar
// panel holding a caption label and the inner control, laid out by the caption position (above,
// left, below, right of the inner control).
#include "labeldesigner/shell/controls/toolbarcontrol.h"

namespace labeldesigner {

class CaptionControl : public ToolbarControl {
public:
    CaptionControl();
    ~CaptionControl() override;
    QWidget* Attach(QWidget* toolbarPanel) override;
    void ArrangeControls() override;
    QWidget* innerControl() const override { return inner_; }
    QWidget* containerWidget() const override { return container_; }
    QLabel* captionLabel() const { return caption_; }
    std::int32_t captionPos() const { return captionPos_; }

protected:
    // Creates the inner control in the container, at its starting size, with its events connected.
    virtual QWidget* createInner(QWidget* container) = 0;
    // After the inner control is placed, before the first layout (the spin control's settings).
    virtual void afterAttach() {}

    QString captionText() const override;
    void setCaptionText(const QString& text) override;
    QString toolTipText() const override;
    void setToolTipText(const QString& text) override;
    bool shown() const override;
    void setShown(bool on) override;
    bool enabledState() const override;
    void setEnabledState(bool on) override;

    // The members every caption class has in its own interface.
    platform::com::HRESULT getCaptionPos(std::int32_t* v) const;
    platform::com::HRESULT setCaptionPos(std::int32_t v);
    platform::com::HRESULT setCaptionFontStyle(std::int32_t v);
    platform::com::HRESULT getInnerWidth(std::int32_t* v) const;
    platform::com::HRESULT setInnerWidth(std::int32_t v);
    platform::com::HRESULT getInnerHeight(std::int32_t* v) const;
    platform::com::HRESULT setInnerHeight(std::int32_t v);

private:
    QWidget* container_ = nullptr;
    QLabel* caption_ = nullptr;
    QWidget* inner_ = nullptr;
    std::int32_t captionPos_ = shellapi::ctLeftCaption;
};

// The members the caption classes' own interfaces share (same signatures in each).
template <class Own, class Base>
class CaptionObject : public ToolbarObject<Own, Base> {
public:
    using HRESULT = platform::com::HRESULT;
    HRESULT GetCaptionPos(std::int32_t* Value) override { return this->getCaptionPos(Value); }
    HRESULT SetCaptionPos(std::int32_t Value) override { return this->setCaptionPos(Value); }
    HRESULT GetWidth(std::int32_t* Value) override { return this->getInnerWidth(Value); }
    HRESULT SetWidth(std::int32_t Value) override { return this->setInnerWidth(Value); }
    HRESULT GetHeight(std::int32_t* Value) override { return this->getInnerHeight(Value); }
    HRESULT SetHeight(std::int32_t Value) override { return this->setInnerHeight(Value); }
    HRESULT SetCaptionFontStyle(std::int32_t Value) override { return this->setCaptionFontStyle(Value); }
};

}  // namespace labeldesigner
