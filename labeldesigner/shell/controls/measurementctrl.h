#pragma once
// The measurement spin edit `TMarloxMeasurementSpinEdit` (a length in twips shown in inches or
// centimetres, typed in inches, feet, centimetres, millimetres or metres, stepped by its
// up-down buttons and arrow keys) and the toolbar's measurement control `TMarloxMeasurementCtrl`
// around it.
#include "labeldesigner/shell/controls/captioncontrol.h"

#include <QAbstractSpinBox>
#include <QLocale>

#include <functional>

namespace labeldesigner {

enum class TMarloxMeasurement { English = 0, Metric = 1 };

// "1.00\"" (English, inches) or "2.54 cm" (metric); halves round to even.
QString FormatMeasurement(std::int32_t twips, TMarloxMeasurement unit, const QLocale& locale = QLocale());
// Twips of a typed length: a leading number of digits, commas and full stops and an optional
// unit (" or I inch, ' or F foot, C centimetre, M alone metre, M... millimetre; none: the
// control's own unit). No number gives 0. Throws MeasurementError when the number cannot be read.
struct MeasurementError : std::runtime_error {
    explicit MeasurementError(const QString& text);
};
std::int32_t ParseMeasurement(const QString& text, TMarloxMeasurement unit, const QLocale& locale = QLocale());
// Twips per step of the up-down buttons: 144 (0.1 inch) or 57 (about 1 mm).
std::int32_t measurementStep(TMarloxMeasurement unit);

class TMarloxMeasurementSpinEdit : public QAbstractSpinBox {
public:
    explicit TMarloxMeasurementSpinEdit(QWidget* parent = nullptr);

    std::int32_t MinValue() const { return min_; }
    std::int32_t MaxValue() const { return max_; }
    std::int32_t Position() const { return position_; }
    TMarloxMeasurement Measurement() const { return unit_; }
    void SetMinValue(std::int32_t v);
    void SetMaxValue(std::int32_t v);
    void SetPosition(std::int32_t v);
    void SetMeasurement(TMarloxMeasurement u);
    // Raised with the new position whenever a typed or stepped value has been taken.
    std::function<void(std::int32_t)> OnValidEntry;

    // The up-down's own range and position (in steps).
    int upDownMin() const { return udMin_; }
    int upDownMax() const { return udMax_; }
    int upDownPosition() const { return udPos_; }

    // Enter, or losing the focus: takes the typed text.
    void ApplyText();
    // A step of the up-down (its position already moved).
    void UpDownClick();

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString&) const override {}
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showPosition();
    void syncUpDown();
    std::int32_t min_ = 0, max_ = 144000, position_ = 0;
    TMarloxMeasurement unit_ = TMarloxMeasurement::English;
    int udMin_ = 0, udMax_ = 1000, udPos_ = 0;
    bool skipFocusLoss_ = false;
};

class MeasurementCaptionControl : public CaptionControl {
public:
    TMarloxMeasurementSpinEdit* edit() const { return edit_; }

protected:
    QWidget* createInner(QWidget* container) override;
    QString toolTipText() const override { return hint_; }
    void setToolTipText(const QString& text) override;
    EventSlot<shellapi::IMarloxNotifyEvent> onValidEntry_{-1};

private:
    TMarloxMeasurementSpinEdit* edit_ = nullptr;
    QString hint_;
};

class TMarloxMeasurementCtrl : public CaptionObject<shellapi::IMarloxMeasurementCtrl, MeasurementCaptionControl> {
public:
    HRESULT GetValue(std::int32_t* Value) override;
    HRESULT SetValue(std::int32_t Value) override;
    HRESULT GetOnValidEntry(std::int32_t* EventID, shellapi::IMarloxNotifyEvent** EventHandler) override;
    HRESULT SetOnValidEntry(std::int32_t EventID, shellapi::IMarloxNotifyEvent* EventHandler) override;
    HRESULT GetMeasurementUnit(std::int32_t* Value) override;
    HRESULT SetMeasurementUnit(std::int32_t Value) override;
    HRESULT SetMinValue(std::int32_t Value) override;
    HRESULT GetMinValue(std::int32_t* Value) override;
    HRESULT SetMaxValue(std::int32_t Value) override;
    HRESULT GetMaxValue(std::int32_t* Value) override;
};

}  // namespace labeldesigner
