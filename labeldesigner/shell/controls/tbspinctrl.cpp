/*
 * Implements a numeric spin edit with its own bounds, and the COM object through which a plug-in
 * drives it. The edit's text is the source of the value: reading, stepping and leaving the field
 * all start from what is typed there, and changes go through SetValue, which clamps and rounds.
 * Button clicks and Enter travel through callbacks into event slots and from there to the
 * plug-in's sinks. The getters and setters work without a spin edit too, returning defaults or
 * doing nothing.
 */
#include "labeldesigner/shell/controls/tbspinctrl.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <limits>
#include <utility>

namespace labeldesigner {

using platform::com::HRESULT;
using platform::com::S_OK;
using namespace shellapi;

// ---- the spin edit

TRxSpinEdit::TRxSpinEdit(QWidget* parent) : QDoubleSpinBox(parent) {
    // the bounds are applied here, not by the box, so that setting one leaves the value alone
    setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    // Matches the initial Float type; SetValueType switches between 0 and 2 decimals later.
    setDecimals(2);
    setSingleStep(1);
    // Without this the box would emit its value-changed signals for each key typed, including
    // half-entered numbers.
    setKeyboardTracking(false);
    QDoubleSpinBox::setValue(0);
}

// Only stores the bound. With the value at 5, a new minimum of 10 leaves 5 in place until the next
// SetValue, step or loss of focus.
void TRxSpinEdit::SetMinValue(double v) { min_ = v; }
void TRxSpinEdit::SetMaxValue(double v) { max_ = v; }

void TRxSpinEdit::SetValueType(ValueType t) {
    type_ = t;
    // Read before setDecimals, which rounds the box's value and rewrites its text. Going from
    // Float to Integer, 2.75 is still read as 2.75 and SetValue then rounds it to 3.
    const double v = Value();
    setDecimals(t == ValueType::Integer ? 0 : 2);
    SetValue(v);
}

double TRxSpinEdit::CheckValue(double v) const {
    // Both bounds start at 0, so a new edit is unlimited. Setting just one bound brings the
    // other's 0 into force: a minimum of -5 alone gives the range -5 to 0, and 3 becomes 0.
    if (min_ == max_) return v;
    if (v < min_) return min_;
    if (v > max_) return max_;
    return v;
}

void TRxSpinEdit::SetValue(double v) {
    v = CheckValue(v);
    // std::round takes halves away from zero, so in Integer mode 2.5 becomes 3 and -2.5 becomes
    // -3.
    QDoubleSpinBox::setValue(type_ == ValueType::Integer ? std::round(v) : v);
}

// Uses the text instead of the box's stored value, so digits typed but not yet committed already
// count.
double TRxSpinEdit::Value() const { return valueFromText(cleanText()); }

double TRxSpinEdit::valueFromText(const QString& text) const {
    bool ok = false;
    // Parsed by the widget's locale, so "1,5" is 1.5 where the comma is the decimal sign. Empty
    // text or a lone minus fails to parse and gives min_.
    const double v = locale().toDouble(text.trimmed(), &ok);
    return ok ? v : min_;
}

QValidator::State TRxSpinEdit::validate(QString& input, int& pos) const {
    // Intermediate lets the user clear the field or begin a negative number. The base class checks
    // other text against its nearly unlimited range, so min_ and max_ play no part while typing.
    if (input.trimmed().isEmpty() || input == locale().negativeSign()) return QValidator::Intermediate;
    return QDoubleSpinBox::validate(input, pos);
}

void TRxSpinEdit::stepBy(int steps) {
    // Clamped by SetValue: from 9 with an increment of 2 and bounds 0 to 10, one step up gives 10.
    // The callbacks below run after this, so a sink that asks for the value gets the new one.
    SetValue(Value() + steps * Increment());
    if (steppingUnreported_) return;
    if (steps > 0 && onTopClick) onTopClick();
    if (steps < 0 && onBottomClick) onBottomClick();
}

void TRxSpinEdit::keyPressEvent(QKeyEvent* e) {
    // Runs before the base class handles the key; a sink can still read the typed number, since
    // Value() goes by the text.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onEnterKeyDown) onEnterKeyDown();
    // The base handler reaches the virtual stepBy for arrow and page keys; the flag keeps those
    // steps silent. Putting the old value back, not plain false, keeps nested calls correct.
    const bool before = std::exchange(steppingUnreported_, true);
    QDoubleSpinBox::keyPressEvent(e);
    steppingUnreported_ = before;
}

void TRxSpinEdit::wheelEvent(QWheelEvent* e) {
    const bool before = std::exchange(steppingUnreported_, true);
    QDoubleSpinBox::wheelEvent(e);
    steppingUnreported_ = before;
}

void TRxSpinEdit::focusOutEvent(QFocusEvent* e) {
    QDoubleSpinBox::focusOutEvent(e);
    const double v = Value();
    // Bounds are enforced once the user leaves the field: with bounds 0 to 10, a typed 25 becomes
    // 10. Text already within them is not rewritten.
    if (CheckValue(v) != v) SetValue(v);
}

// ---- the object

QWidget* SpinCaptionControl::createInner(QWidget* container) {
    spin_ = new TRxSpinEdit(container);
    spin_->resize(kSpinEditSize);
    // The slot is taken by reference and id_ is read when the event fires, so sinks and the
    // identifier may be set after Attach. The callbacks below copy this lambda because it is local
    // to the function.
    auto notify = [this](EventSlot<IMarloxNotifyEvent>& slot, const QString& what) {
        raiseEvent(slot, what, [this](IMarloxNotifyEvent* s, std::int32_t id) { return s->OnEvent(id, id_); });
    };
    spin_->onTopClick = [this, notify] { notify(onSpinUp_, QStringLiteral("OnSpinUp")); };
    spin_->onBottomClick = [this, notify] { notify(onSpinDn_, QStringLiteral("OnSpinDn")); };
    spin_->onEnterKeyDown = [this, notify] {
        notify(onEnterKeyPressed_, QStringLiteral("OnEnterKeyPressed"));
        focusActivePlugin();  // typing goes on in the plug-in's view
    };
    return spin_;
}

void SpinCaptionControl::afterAttach() {
    spin_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The edit itself starts as Float; a toolbar spin control starts as Integer until SetSpinType
    // changes it.
    spin_->SetValueType(TRxSpinEdit::ValueType::Integer);
}

HRESULT TMarloxTBSpinCtrl::GetMinValue(double* Value) { return put(Value, spin() ? spin()->MinValue() : 0.0); }
HRESULT TMarloxTBSpinCtrl::SetMinValue(double Value) {
    if (spin()) spin()->SetMinValue(Value);
    return S_OK;
}
HRESULT TMarloxTBSpinCtrl::GetMaxValue(double* Value) { return put(Value, spin() ? spin()->MaxValue() : 0.0); }
HRESULT TMarloxTBSpinCtrl::SetMaxValue(double Value) {
    if (spin()) spin()->SetMaxValue(Value);
    return S_OK;
}
HRESULT TMarloxTBSpinCtrl::GetStepValue(double* Value) { return put(Value, spin() ? spin()->Increment() : 0.0); }
HRESULT TMarloxTBSpinCtrl::SetStepValue(double Value) {
    if (spin()) spin()->SetIncrement(Value);
    return S_OK;
}
HRESULT TMarloxTBSpinCtrl::GetValue(double* Value) { return put(Value, spin() ? spin()->Value() : 0.0); }
// Raises no spin event, as the callbacks fire only from stepBy and Enter.
HRESULT TMarloxTBSpinCtrl::SetValue(double Value) {
    if (spin()) spin()->SetValue(Value);
    return S_OK;
}
HRESULT TMarloxTBSpinCtrl::GetSpinType(std::int32_t* Value) {
    // With no spin edit the condition is false, so the answer is ctDoubleSpin.
    return put(Value, spin() && spin()->valueType() == TRxSpinEdit::ValueType::Integer ? ctIntegerSpin : ctDoubleSpin);
}
HRESULT TMarloxTBSpinCtrl::SetSpinType(std::int32_t Value) {
    // An unknown type value is ignored and still answered with S_OK.
    if (spin() && (Value == ctIntegerSpin || Value == ctDoubleSpin))
        spin()->SetValueType(Value == ctIntegerSpin ? TRxSpinEdit::ValueType::Integer : TRxSpinEdit::ValueType::Float);
    return S_OK;
}
// A handler handed out carries an added reference, which the caller has to release.
HRESULT TMarloxTBSpinCtrl::GetOnSpinUp(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) {
    return onSpinUp_.get(EventID, EventHandler);
}
HRESULT TMarloxTBSpinCtrl::SetOnSpinUp(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) {
    return onSpinUp_.set(EventID, EventHandler);
}
HRESULT TMarloxTBSpinCtrl::GetOnSpinDn(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) {
    return onSpinDn_.get(EventID, EventHandler);
}
HRESULT TMarloxTBSpinCtrl::SetOnSpinDn(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) {
    return onSpinDn_.set(EventID, EventHandler);
}
HRESULT TMarloxTBSpinCtrl::GetOnEnterKeyPressed(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) {
    return onEnterKeyPressed_.get(EventID, EventHandler);
}
HRESULT TMarloxTBSpinCtrl::SetOnEnterKeyPressed(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) {
    return onEnterKeyPressed_.set(EventID, EventHandler);
}

}  // namespace labeldesigner
