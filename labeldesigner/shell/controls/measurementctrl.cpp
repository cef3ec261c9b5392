/*
 * Converts lengths between twips and text, and runs a spin edit and a toolbar control on top of
 * that. The spin edit holds its value three times: as twips, as shown text and as a count of whole
 * steps, and the twips are the authority from which the other two are derived. Typed text goes
 * through ApplyText and steps go through UpDownClick; both update the twips, rewrite the text and
 * raise OnValidEntry, which the toolbar control passes to the plug-in's handler. Values set by
 * code raise no event.
 */
#include "labeldesigner/shell/controls/measurementctrl.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <limits>

namespace labeldesigner {

using platform::com::E_POINTER;
using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

// Factors in twips, 1440 to the inch; a centimetre is about 566.93.
constexpr double kInch = 1440, kFoot = 17280;
constexpr double kCentimetre = 1440 / 2.54, kMillimetre = 144 / 2.54, kMetre = 144000 / 2.54;

bool isBlank(QChar c) { return c.unicode() <= 32; }

QString trimBlanks(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && isBlank(s[a])) ++a;
    while (b > a && isBlank(s[b - 1])) --b;
    return s.mid(a, b - a);
}

// Only a to z are changed, so the unit letters compare the same whatever the language of the
// system.
QString asciiUpper(QString s) {
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return s;
}

std::int32_t roundToInt32(double v) {
    const double r = std::nearbyint(v);  // halves to even
    // Limits are checked before the cast, because converting a double outside the integer's range
    // is undefined in C++.
    if (r >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (r <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

}  // namespace

MeasurementError::MeasurementError(const QString& text)
    : std::runtime_error(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString()) {}

std::int32_t measurementStep(TMarloxMeasurement unit) { return unit == TMarloxMeasurement::English ? 144 : 57; }

QString FormatMeasurement(std::int32_t twips, TMarloxMeasurement unit, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    if (unit == TMarloxMeasurement::English) {
        // Rounding is done on hundredths before formatting: 2160 twips give 150 and show as 1.50".
        const double n = std::nearbyint(twips / 1440.0 * 100);
        return l.toString(n / 100, 'f', 2) + u'"';
    }
    // 5669 twips stand for 100 mm, so the result is in tenths of a millimetre, which are
    // hundredths of a centimetre: 1440 twips give 254 and show as 2.54 cm.
    const double n = std::nearbyint(twips * 100.0 / 5669 * 10);
    return l.toString(n / 100, 'f', 2) + QStringLiteral(" cm");
}

std::int32_t ParseMeasurement(const QString& text, TMarloxMeasurement unit, const QLocale& locale) {
    const QString t = asciiUpper(trimBlanks(text));
    qsizetype n = 0;
    while (n < t.size() && ((t[n] >= u'0' && t[n] <= u'9') || t[n] == u',' || t[n] == u'.')) ++n;
    const QString number = t.left(n);
    // Text that starts with anything else, a minus sign included, has no leading number and ends
    // here.
    if (number.isEmpty()) return 0;
    const QString unitPart = asciiUpper(trimBlanks(t.mid(n)));
    // The control's own unit also stays in force when the unit's first letter is not known.
    double factor = unit == TMarloxMeasurement::English ? kInch : kCentimetre;
    if (!unitPart.isEmpty()) {
        const QChar u = unitPart[0];
        if (u == u'"' || u == u'I') factor = kInch;
        else if (u == u'\'' || u == u'F') factor = kFoot;
        else if (u == u'C') factor = kCentimetre;
        else if (u == u'M') factor = unitPart.size() > 1 ? kMillimetre : kMetre;
    }
    QLocale strict = locale;
    // Group separators are refused, so where the comma groups thousands "1,440" raises the error
    // instead of passing as 1440.
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(number, &ok);
    if (!ok) throw MeasurementError(number);
    return roundToInt32(value * factor);
}

// ---- the spin edit

TMarloxMeasurementSpinEdit::TMarloxMeasurementSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(false);
    syncUpDown();
    showPosition();
}

void TMarloxMeasurementSpinEdit::syncUpDown() {
    const int step = measurementStep(unit_);
    // Division drops the remainder: 1500 twips are 10 steps of 144, and the 60 left over live on
    // only in position_.
    udMin_ = min_ / step;
    udMax_ = max_ / step;
    udPos_ = position_ / step;
}

void TMarloxMeasurementSpinEdit::showPosition() { lineEdit()->setText(FormatMeasurement(position_, unit_)); }

void TMarloxMeasurementSpinEdit::SetMinValue(std::int32_t v) {
    // The current position is not moved by a new limit; SetPosition and ApplyText apply it to the
    // next value.
    min_ = v;
    udMin_ = v / measurementStep(unit_);
}

void TMarloxMeasurementSpinEdit::SetMaxValue(std::int32_t v) {
    max_ = v;
    udMax_ = v / measurementStep(unit_);
}

void TMarloxMeasurementSpinEdit::SetPosition(std::int32_t v) {
    // The next loss of focus will not read the text back, which would round the value: 1000 twips
    // show as 0.69" and would return as 994.
    skipFocusLoss_ = true;
    if (v < min_) v = min_;
    if (v > max_) v = max_;
    position_ = v;
    udPos_ = v / measurementStep(unit_);
    showPosition();
}

void TMarloxMeasurementSpinEdit::SetMeasurement(TMarloxMeasurement u) {
    udMin_ = udMax_ = udPos_ = 0;
    unit_ = u;
    // The step size depends on unit_, so the counts are redone after the unit changes. The twips
    // stay: 1440 is 10 steps in inches and 25 in centimetres.
    syncUpDown();
    showPosition();
}

void TMarloxMeasurementSpinEdit::ApplyText() {
    std::int32_t p = 0;
    try {
        p = ParseMeasurement(lineEdit()->text(), unit_);
    } catch (const MeasurementError& e) {
        showErrorReport(QString::fromStdString(e.what()));
        // After unreadable input the typed text remains in the field, the position is unchanged
        // and no event is raised.
        return;
    }
    if (p < min_) p = min_;
    if (p > max_) p = max_;
    position_ = p;
    udPos_ = p / measurementStep(unit_);
    showPosition();
    if (OnValidEntry) OnValidEntry(position_);
}

void TMarloxMeasurementSpinEdit::UpDownClick() {
    if ((focusPolicy() & Qt::TabFocus) && isEnabled() && isVisible()) setFocus();
    const int step = measurementStep(unit_);
    // The remainder is added back so that stepping keeps the offset: from 1500 one step up makes
    // udPos_ 11, and 11 * 144 + 60 gives 1644. The product is formed in 64 bits to avoid overflow.
    const std::int64_t p = std::int64_t(udPos_) * step + position_ % step;
    position_ = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(p, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    showPosition();
    if (OnValidEntry) OnValidEntry(position_);
}

void TMarloxMeasurementSpinEdit::stepBy(int steps) {
    // std::clamp needs its bounds in order, and the limits are set one at a time, so the minimum
    // may lie above the maximum for a while. At the end of the range the position stays put, yet
    // the event is still raised.
    udPos_ = std::clamp(udPos_ + steps, std::min(udMin_, udMax_), std::max(udMin_, udMax_));
    UpDownClick();
}

QAbstractSpinBox::StepEnabled TMarloxMeasurementSpinEdit::stepEnabled() const {
    StepEnabled e = StepNone;
    if (udPos_ < udMax_) e |= StepUpEnabled;
    if (udPos_ > udMin_) e |= StepDownEnabled;
    return e;
}

// Any text may stand while typing, units and half-finished numbers included; ApplyText does the
// checking.
QValidator::State TMarloxMeasurementSpinEdit::validate(QString&, int&) const { return QValidator::Acceptable; }

void TMarloxMeasurementSpinEdit::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        stepBy(e->key() == Qt::Key_Up ? 1 : -1);
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepting the key keeps it from travelling on to a parent window, where Enter or Escape
        // could close a dialog.
        e->accept();
        ApplyText();
        return;
    case Qt::Key_Escape:
        e->accept();
        // Escape drops the typed text by showing the last taken position again, without an event.
        showPosition();
        return;
    default:
        QAbstractSpinBox::keyPressEvent(e);
    }
}

void TMarloxMeasurementSpinEdit::focusOutEvent(QFocusEvent* e) {
    QAbstractSpinBox::focusOutEvent(e);
    // The mark left by SetPosition serves for one loss of focus and is then used up.
    if (skipFocusLoss_) {
        skipFocusLoss_ = false;
        return;
    }
    ApplyText();
}

// ---- the measurement control

QWidget* MeasurementCaptionControl::createInner(QWidget* container) {
    edit_ = new TMarloxMeasurementSpinEdit(container);
    edit_->resize(kMeasurementEditSize);
    // The identifier is read when the event fires, not when the handler is connected.
    edit_->OnValidEntry = [this](std::int32_t) {
        raiseEvent(onValidEntry_, QStringLiteral("OnValidEntry"),
                   [this](shellapi::IMarloxNotifyEvent* s, std::int32_t id) { return s->OnEvent(id, id_); });
    };
    return edit_;
}

void MeasurementCaptionControl::setToolTipText(const QString& text) {
    hint_ = text;
    // A hint of blanks only shows no tool tip, while the getter still returns the text as it was
    // given.
    if (edit_) edit_->setToolTip(trimBlanks(text).isEmpty() ? QString() : text);
}

HRESULT TMarloxMeasurementCtrl::GetValue(std::int32_t* Value) { return put(Value, edit() ? edit()->Position() : 0); }
HRESULT TMarloxMeasurementCtrl::SetValue(std::int32_t Value) {
    if (!edit()) return S_OK;
    // The value is clamped to the limits, so GetValue may answer something other than what was
    // set.
    edit()->SetPosition(Value);
    ArrangeControls();
    return S_OK;
}
HRESULT TMarloxMeasurementCtrl::GetOnValidEntry(std::int32_t* EventID, shellapi::IMarloxNotifyEvent** EventHandler) {
    return onValidEntry_.get(EventID, EventHandler);
}
HRESULT TMarloxMeasurementCtrl::SetOnValidEntry(std::int32_t EventID, shellapi::IMarloxNotifyEvent* EventHandler) {
    return onValidEntry_.set(EventID, EventHandler);
}
HRESULT TMarloxMeasurementCtrl::GetMeasurementUnit(std::int32_t* Value) {
    // English is also the answer while there is no edit yet.
    return put(Value, edit() && edit()->Measurement() == TMarloxMeasurement::Metric ? shellapi::ctMetric : shellapi::ctEnglish);
}
HRESULT TMarloxMeasurementCtrl::SetMeasurementUnit(std::int32_t Value) {
    // Other unit numbers are ignored, and the call still reports success.
    if (edit() && (Value == shellapi::ctEnglish || Value == shellapi::ctMetric))
        edit()->SetMeasurement(Value == shellapi::ctMetric ? TMarloxMeasurement::Metric : TMarloxMeasurement::English);
    return S_OK;
}
HRESULT TMarloxMeasurementCtrl::SetMinValue(std::int32_t Value) {
    if (edit()) edit()->SetMinValue(Value);
    return S_OK;
}
HRESULT TMarloxMeasurementCtrl::GetMinValue(std::int32_t* Value) { return put(Value, edit() ? edit()->MinValue() : 0); }
HRESULT TMarloxMeasurementCtrl::SetMaxValue(std::int32_t Value) {
    if (edit()) edit()->SetMaxValue(Value);
    return S_OK;
}
HRESULT TMarloxMeasurementCtrl::GetMaxValue(std::int32_t* Value) { return put(Value, edit() ? edit()->MaxValue() : 0); }

}  // namespace labeldesigner
