#pragma once
// The toolbar's spin control object `TMarloxTBSpinCtrl`: a caption and a numeric spin edit
// (`TRxSpinEdit`: integer or decimal value, range, step) that reports its up and down buttons and
// the Enter key; Enter also hands the keyboard focus back to the active shell plug-in.
#include "labeldesigner/shell/controls/captioncontrol.h"

#include <QDoubleSpinBox>

namespace labeldesigner {

// The numeric spin edit: equal bounds mean no limit; integers or numbers with two decimals; text
// that is no number reads as MinValue.
class TRxSpinEdit : public QDoubleSpinBox {
public:
    enum class ValueType { Integer, Float };
    explicit TRxSpinEdit(QWidget* parent = nullptr);

    double MinValue() const { return min_; }
    double MaxValue() const { return max_; }
    double Increment() const { return singleStep(); }
    ValueType valueType() const { return type_; }
    void SetMinValue(double v);
    void SetMaxValue(double v);
    void SetIncrement(double v) { setSingleStep(v); }
    void SetValueType(ValueType t);
    // Sets the value within the range (when the bounds differ) in the value type's form.
    void SetValue(double v);
    // The value read from the text.
    double Value() const;
    QLineEdit* editField() const { return lineEdit(); }
    // The value within the bounds (MinValue first, then MaxValue); unchanged when they are equal.
    double CheckValue(double v) const;

    // A click on the up or down button; the arrow keys and the wheel step the value unreported.
    std::function<void()> onTopClick, onBottomClick;
    std::function<void()> onEnterKeyDown;  // before the edit handles Enter

    void stepBy(int steps) override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool steppingUnreported_ = false;
    double min_ = 0, max_ = 0;
    ValueType type_ = ValueType::Float;
};

class SpinCaptionControl : public CaptionControl {
public:
    TRxSpinEdit* spin() const { return spin_; }

protected:
    QWidget* createInner(QWidget* container) override;
    void afterAttach() override;

    EventSlot<shellapi::IMarloxNotifyEvent> onSpinUp_{-1}, onSpinDn_{-1}, onEnterKeyPressed_{-1};

private:
    QPointer<TRxSpinEdit> spin_;
};

class TMarloxTBSpinCtrl : public CaptionObject<shellapi::IMarloxTBSpinCtrl, SpinCaptionControl> {
public:
    HRESULT GetMinValue(double* Value) override;
    HRESULT SetMinValue(double Value) override;
    HRESULT GetMaxValue(double* Value) override;
    HRESULT SetMaxValue(double Value) override;
    HRESULT GetStepValue(double* Value) override;
    HRESULT SetStepValue(double Value) override;
    HRESULT GetValue(double* Value) override;
    HRESULT SetValue(double Value) override;
    HRESULT GetSpinType(std::int32_t* Value) override;
    HRESULT SetSpinType(std::int32_t Value) override;
    HRESULT GetOnSpinUp(std::int32_t* EventID, shellapi::IMarloxNotifyEvent** EventHandler) override;
    HRESULT SetOnSpinUp(std::int32_t EventID, shellapi::IMarloxNotifyEvent* EventHandler) override;
    HRESULT GetOnSpinDn(std::int32_t* EventID, shellapi::IMarloxNotifyEvent** EventHandler) override;
    HRESULT SetOnSpinDn(std::int32_t EventID, shellapi::IMarloxNotifyEvent* EventHandler) override;
    HRESULT GetOnEnterKeyPressed(std::int32_t* EventID, shellapi::IMarloxNotifyEvent** EventHandler) override;
    HRESULT SetOnEnterKeyPressed(std::int32_t EventID, shellapi::IMarloxNotifyEvent* EventHandler) override;
};

}  // namespace labeldesigner
