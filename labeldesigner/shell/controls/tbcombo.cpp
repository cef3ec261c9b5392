/*
 * Puts a Qt combo box behind a COM-style object and reports what happens in it as events with
 * Windows codes. A key press is translated to a virtual key and a code page byte, shown to the
 * handlers, then passed on unchanged, rewritten or dropped. The widget knows nothing of the event
 * slots: it calls the function members that createInner fills, and these raise the events.
 * setStyle is the central switch, since line edit, delegate, completer and owner drawing have to
 * change together. The object's methods at the end work on the box and return quietly when there
 * is none.
 */
#include "labeldesigner/shell/controls/tbcombo.h"

#include "platform/devicecontexts.h"
#include "platform/textfile.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace labeldesigner {

using platform::com::E_POINTER;
using platform::com::HRESULT;
using platform::com::S_OK;
using namespace shellapi;

namespace {

struct KeyPair {
    int qt, vk;
};
// Searched in both directions with the first match winning, so the order matters: 13 turns back
// into Key_Return rather than Key_Enter, and 186 into the semicolon rather than the colon. Qt
// reports the shifted character as the key, so Shift+1 can arrive as Key_Exclam and needs its own
// entry to become '1'.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Return, 13},  {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},      {Qt::Key_Pause, 19},   {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},     {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},     {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},   {Qt::Key_Meta, 91},    {Qt::Key_Menu, 93},     {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    // the punctuation keys by their place on the keyboard (the unshifted character first); the
    // shifted characters of the digit row are their digit's key
    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},       {Qt::Key_Equal, 187},        {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},     {Qt::Key_Less, 188},        {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},    {Qt::Key_Greater, 190},     {Qt::Key_Slash, 191},        {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192},  {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},         {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},   {Qt::Key_ParenRight, '0'},   {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},        {Qt::Key_NumberSign, '3'},  {Qt::Key_Dollar, '4'},       {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},     {Qt::Key_ParenLeft, '9'},
};

// The keys of the numeric keypad.
int keypadVirtualKey(int qtKey) {
    // Keypad digits start at 96, so keypad 5 gives 101. A key without a keypad code, such as
    // Enter, gives 0 and the caller goes on with the general rules.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    // The decimal key arrives as a period or a comma depending on the keyboard layout; both are
    // one virtual key.
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

std::int32_t shiftStateOf(Qt::KeyboardModifiers m) {
    std::int32_t s = 0;
    if (m & Qt::ShiftModifier) s |= ctShiftKey;
    if (m & Qt::ControlModifier) s |= ctCtrlKey;
    if (m & Qt::AltModifier) s |= ctAltKey;
    return s;
}

}  // namespace

int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    // This has to come first: a keypad digit has the same Qt key as the digit in the main row, and
    // only the modifier tells them apart.
    if (modifiers & Qt::KeypadModifier)
        if (const int vk = keypadVirtualKey(qtKey)) return vk;
    // Qt's codes for these keys are the uppercase ASCII values, and so are the virtual keys; no
    // table is needed.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    for (const KeyPair& k : kKeys)
        if (k.qt == qtKey) return k.vk;
    return 0;
}

// The keypad modifier is lost on the way back: 101 gives plain Key_5. A code found nowhere gives
// Key_unknown.
int qtKeyOfVirtualKey(int vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
    // 112 to 135 are F1 to F24, so 116 gives F5.
    if (vk >= 112 && vk <= 135) return Qt::Key_F1 + (vk - 112);
    if (vk >= 96 && vk <= 105) return Qt::Key_0 + (vk - 96);
    for (const KeyPair& k : kKeys)
        if (k.vk == vk) return k.qt;
    return Qt::Key_unknown;
}

// ---- the combo box

TBComboBox::TBComboBox(QWidget* parent) : QComboBox(parent) {}

void TBComboBox::showPopup() {
    QComboBox::showPopup();
    // The flag is set before the callback, so a handler that calls showPopup again gets no second
    // notification.
    if (!popupShown_) {
        popupShown_ = true;
        if (onDropDown) onDropDown();
    }
}

void TBComboBox::hidePopup() {
    QComboBox::hidePopup();
    // Qt may call hidePopup with no list open; the flag lets a close be reported only after an
    // opening was.
    if (popupShown_) {
        popupShown_ = false;
        if (onCloseUp) onCloseUp();
    }
}

// Runs the key through onKeyDown and then its character through onKeyPress. False means that
// nothing was changed and the caller should let the original event take its usual way; true means
// that the event is used up, either dropped or already delivered in a rewritten form.
bool TBComboBox::handleKey(QKeyEvent* e) {
    int key = e->key();
    QString text = e->text();
    bool changed = false;
    if (onKeyDown) {
        if (const int vk = virtualKeyOf(key, e->modifiers())) {
            std::int32_t k = vk;
            onKeyDown(k, shiftStateOf(e->modifiers()));
            // Only the low 16 bits count, so a handler that writes 0x10000 has swallowed the key
            // as well.
            k &= 0xFFFF;
            if (k == 0) {
                if (text.isEmpty()) return true;  // swallowed
                // A zeroed key that carries text is not dropped yet: its character still goes to
                // onKeyPress. If onKeyDown zeroes the A key, the box still receives "a" under key
                // 0 unless onKeyPress zeroes that too.
                key = 0;
                changed = true;
            } else if (k != vk) {
                key = qtKeyOfVirtualKey(k);
                changed = true;
            }
        }
    }
    // the character as its byte in the code page ("\u20ac" is 128); one the page lacks is no key press
    const int typed = text.size() == 1 ? platform::byte1252Or(text[0], -1) : -1;
    // Skipped for keys without text, for texts of several characters and for characters outside
    // the code page; -1 marks them all.
    if (onKeyPress && typed >= 0) {
        std::int32_t k = typed;
        onKeyPress(k);
        const int c = k & 0xFF;
        if (c == 0) {
            // If onKeyDown put another key in place of the pressed one, that key is still
            // delivered, only without text. Otherwise nothing is left to deliver.
            if (key == 0 || key == e->key()) return true;  // the character goes nowhere
            text.clear();
            changed = true;
        } else if (c != typed) {
            text = platform::decode1252(QByteArray(1, char(c)));
            // Keeps the key in step with the new character: 'b' (98) becomes 66, which is Key_B.
            // Printable ASCII codes equal their Qt keys; for other bytes the key stays and only
            // the text changes.
            if (c >= 'a' && c <= 'z') key = c - 32;
            else if (c >= 32 && c < 127) key = c;
            changed = true;
        }
    }
    // Comes after both handlers, so a swallowed character does not open the list.
    if (autoDropDown && !text.isEmpty() && !popupShown_) showPopup();
    if (!changed) return false;
    QKeyEvent replaced(e->type(), key, e->modifiers(), text, e->isAutoRepeat(), static_cast<quint16>(e->count()));
    // The base method is called directly; going through keyPressEvent would show the rewritten key
    // to the handlers again.
    QComboBox::keyPressEvent(&replaced);
    return true;
}

void TBComboBox::keyPressEvent(QKeyEvent* e) {
    if (handleKey(e)) return;
    QComboBox::keyPressEvent(e);
}

bool TBComboBox::eventFilter(QObject* watched, QEvent* e) {
    // lineEdit() is null while the box is not editable, so the test then fails. setStyle installs
    // this filter whenever it makes the box editable.
    if (watched == lineEdit() && e->type() == QEvent::KeyPress) {
        // the edit field of an editable box hears the keys first
        auto* k = static_cast<QKeyEvent*>(e);
        if (handleKey(k)) return true;
    }
    return QComboBox::eventFilter(watched, e);
}

void TBComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    if (onEnter) onEnter();
}

// ---- owner drawing

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    // The delegate keeps a plain reference, so the control must outlive it. The parent, the combo
    // box in setStyle, owns the delegate.
    OwnerDrawDelegate(ComboCaptionControl& owner, QObject* parent) : QStyledItemDelegate(parent), owner_(owner) {}

    static std::int32_t stateOf(const QStyleOptionViewItem& o) {
        std::int32_t s = 0;
        if (o.state & QStyle::State_Selected) s |= ctODS_SELECTED;
        if (!(o.state & QStyle::State_Enabled)) s |= ctODS_DISABLED;
        if (o.state & QStyle::State_HasFocus) s |= ctODS_FOCUS;
        if (o.state & QStyle::State_MouseOver) s |= ctODS_HOTLIGHT;
        return s;
    }

    // The base class paints nothing here, neither background nor selection; the whole row is left
    // to the draw event.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        owner_.drawItem(*painter, index.row(), stateOf(option), option.rect);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Only the variable style asks for a height per item. The fixed style keeps the default
        // height, and the width is the default one in both.
        if (owner_.style() == ctOwnerDrawVariable) s.setHeight(owner_.measureItem(index.row(), s.height()));
        return s;
    }

private:
    ComboCaptionControl& owner_;
};

// Serves both the rows of the list and the closed box's field. From the field the index can be -1,
// when nothing is selected, and the state then carries ctODS_COMBOBOXEDIT.
void ComboCaptionControl::drawItem(QPainter& painter, int index, std::int32_t state, const QRect& r) {
    raiseEvent(onDrawItem_, QStringLiteral("OnCmbDrawItemEvent"), [&](IMarloxTBCmbEvent* s, std::int32_t) {
        // The loan is a local of the callback, so the handle is lent only for the duration of the
        // handler's call.
        const platform::DeviceContextLoan dc(&painter);
        return s->OnCmbDrawItemEvent(dc.handle(), index, state, r.x(), r.y(), r.width(), r.height());
    });
}

int ComboCaptionControl::measureItem(int index, int height) {
    // The default height goes in with the call and stands if the handler leaves it alone. A
    // negative answer becomes 0.
    std::int32_t h = height;
    raiseEvent(onMeasureItem_, QStringLiteral("OnCmbMeasureItemEvent"),
               [&](IMarloxTBCmbEvent* s, std::int32_t id) { return s->OnCmbMeasureItemEvent(id, index, &h); });
    return std::max(0, h);
}

void TBComboBox::paintEvent(QPaintEvent* e) {
    if (!ownerDraw) {
        QComboBox::paintEvent(e);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The style draws the control without the item's text, since the field's content belongs to
    // ownerDraw below.
    opt.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    std::int32_t state = ctODS_COMBOBOXEDIT;
    // Focus counts as selected too, so the handler can paint the field highlighted as it would a
    // selected row.
    if (hasFocus()) state |= ctODS_SELECTED | ctODS_FOCUS;
    if (!isEnabled()) state |= ctODS_DISABLED;
    ownerDraw(painter, currentIndex(), state, field);
}

// ---- the object

QWidget* ComboCaptionControl::createInner(QWidget* container) {
    combo_ = new TBComboBox(container);
    combo_->resize(kComboBoxSize);
    combo_->setMaxVisibleItems(8);
    combo_->setInsertPolicy(QComboBox::NoInsert);  // the list is the plug-in's: Enter adds no item to it
    // The handler gets the address of the key that handleKey holds, and what it writes there
    // decides the key's fate.
    combo_->onKeyDown = [this](std::int32_t& key, std::int32_t shift) {
        raiseEvent(onKeyDown_, QStringLiteral("OnKeyDownEvent"),
                   [&](IMarloxTBCmbEvent* s, std::int32_t id) { return s->OnKeyDownEvent(id, id_, &key, shift); });
    };
    combo_->onKeyPress = [this](std::int32_t& key) {
        raiseEvent(onKeyPress_, QStringLiteral("OnKeyPressEvent"),
                   [&](IMarloxTBCmbEvent* s, std::int32_t id) { return s->OnKeyPressEvent(id, id_, &key); });
    };
    // Builds a callback for a plain notification. The slot is captured by reference and is a
    // member of this control, so it stays valid after notify has returned; the name is copied.
    auto notify = [this](EventSlot<IMarloxNotifyEvent>& slot, const QString& what) {
        return [this, &slot, what] {
            raiseEvent(slot, what, [this](IMarloxNotifyEvent* s, std::int32_t id) { return s->OnEvent(id, id_); });
        };
    };
    combo_->onDropDown = notify(onDropDown_, QStringLiteral("OnDropDown"));
    combo_->onCloseUp = notify(onCloseUp_, QStringLiteral("OnCloseUp"));
    combo_->onEnter = notify(onEnter_, QStringLiteral("OnEnter"));
    // Qt emits activated only for a choice by the user, so selecting an item from code raises no
    // OnItemSelectEvent.
    QObject::connect(combo_, QOverload<int>::of(&QComboBox::activated), combo_, [this](int index) { itemSelected(index); });
    // Needs combo_ to be set already; it gives the new box its line edit, key filter, delegate and
    // completer.
    setStyle(ctDropDown);
    return combo_;
}

void ComboCaptionControl::itemSelected(int index) {
    const std::int32_t data = combo_->itemData(index).toInt();
    raiseEvent(onItemSelect_, QStringLiteral("OnItemSelectEvent"),
               [&](IMarloxTBCmbEvent* s, std::int32_t id) { return s->OnItemSelectEvent(id, id_, index, data); });
}

// ctDropDown and ctSimple give the same editable box. A style that is neither editable nor
// owner-drawn gives a plain list to choose from.
void ComboCaptionControl::setStyle(std::int32_t style) {
    style_ = style;
    const bool editable = style == ctDropDown || style == ctSimple;
    // Read before the box changes its mode and set again below, so that the line edit shows the
    // item that was current.
    const int index = combo_->currentIndex();
    combo_->setEditable(editable);
    if (editable) {
        // Leaving the editable mode deletes the line edit and entering it makes a new one, so the
        // filter has to be installed again. Qt does not run a filter twice if it was already
        // there.
        combo_->lineEdit()->installEventFilter(combo_);
        combo_->setCurrentIndex(index);
    }
    const bool ownerDrawn = style == ctOwnerDrawFixed || style == ctOwnerDrawVariable;
    if (ownerDrawn) {
        combo_->setItemDelegate(new OwnerDrawDelegate(*this, combo_));
        combo_->ownerDraw = [this](QPainter& p, int i, std::int32_t state, const QRect& r) { drawItem(p, i, state, r); };
    } else {
        combo_->setItemDelegate(new QStyledItemDelegate(combo_));
        // An empty ownerDraw sends paintEvent back to the normal drawing.
        combo_->ownerDraw = nullptr;
    }
    // A fresh line edit comes with Qt's own default completer, so the stored setting has to be
    // applied again.
    setAutoComplete(autoComplete_);
    combo_->update();
}

// The setting is stored even if the box has no line edit; the next setStyle that makes it editable
// applies it.
void ComboCaptionControl::setAutoComplete(bool on) {
    autoComplete_ = on;
    if (!combo_->lineEdit()) return;
    if (on) {
        // The completer works on the box's own model, so items added or removed later are taken
        // into account. Inline completion writes the rest of the match into the field while
        // typing.
        auto* c = new QCompleter(combo_->model(), combo_);
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setCompletionMode(QCompleter::InlineCompletion);
        combo_->setCompleter(c);
    } else {
        combo_->setCompleter(nullptr);
    }
}


HRESULT TMarloxTBCmb::GetText(QString* Value) { return put(Value, nullIfEmpty(combo() ? combo()->currentText() : QString())); }
// An editable box takes any text and keeps its current index. Otherwise the item with that text is
// selected regardless of case, so "a4" finds "A4", and a text that is not in the list clears the
// selection.
HRESULT TMarloxTBCmb::SetText(const QString& Value) {
    if (!combo()) return S_OK;
    if (combo()->isEditable()) combo()->setEditText(Value);
    else combo()->setCurrentIndex(combo()->findText(Value, Qt::MatchFixedString));
    return S_OK;
}
HRESULT TMarloxTBCmb::SetDropDownCount(std::int32_t Value) {
    if (combo()) combo()->setMaxVisibleItems(std::max(1, Value));
    return S_OK;
}
HRESULT TMarloxTBCmb::GetSelected(std::int32_t* Index) { return put(Index, combo() ? combo()->currentIndex() : -1); }
HRESULT TMarloxTBCmb::SetSelected(std::int32_t Index) {
    if (!combo()) return S_OK;
    // An index out of range clears the selection: with three items, 3 and -1 have the same effect.
    combo()->setCurrentIndex(Index >= 0 && Index < combo()->count() ? Index : -1);
    return S_OK;
}
// Inserts and never overwrites: with items A and B, putting C at 1 gives A, C, B.
HRESULT TMarloxTBCmb::SetItemAt(std::int32_t Index, const QString& ItemStr, std::int32_t Data) {
    if (!combo()) return S_OK;
    // the list takes the item and nothing else: a box without a selection keeps none and keeps
    // its text (the first item of a list would otherwise become the selected one)
    const bool unselected = combo()->currentIndex() < 0;
    const QString text = combo()->currentText();
    // an index past the end appends
    if (Index < 0 || Index > combo()->count()) combo()->addItem(ItemStr, Data);
    else combo()->insertItem(Index, ItemStr, Data);
    // For example, an empty editable box holding the typed text "x" gets its first item: Qt
    // selects it and shows its text, and these lines bring back index -1 and "x".
    if (unselected && combo()->currentIndex() >= 0) {
        combo()->setCurrentIndex(-1);
        if (combo()->isEditable()) combo()->setEditText(text);
    }
    return S_OK;
}
HRESULT TMarloxTBCmb::GetItemAt(std::int32_t Index, QString* ItemStr, std::int32_t* Data) {
    // Both results are required. They are preset, so a bad index gives a null text and 0 with
    // S_OK, not an error.
    if (!ItemStr || !Data) return E_POINTER;
    *ItemStr = QString();
    *Data = 0;
    if (combo() && Index >= 0 && Index < combo()->count()) {
        *ItemStr = nullIfEmpty(combo()->itemText(Index));
        *Data = combo()->itemData(Index).toInt();
    }
    return S_OK;
}
HRESULT TMarloxTBCmb::ClearItems() {
    if (!combo()) return S_OK;
    combo()->clear();
    // Text typed by the user is no item and is cleared separately.
    combo()->clearEditText();
    return S_OK;
}
HRESULT TMarloxTBCmb::SetAutoDropDown(std::int32_t Value) {
    if (combo()) combo()->autoDropDown = Value != 0;
    return S_OK;
}
HRESULT TMarloxTBCmb::GetAutoDropDown(std::int32_t* Value) { return put(Value, combo() && combo()->autoDropDown ? 1 : 0); }
HRESULT TMarloxTBCmb::SetAutoComplete(std::int32_t Value) {
    // setAutoComplete uses combo_ without a check of its own, so the test belongs here; the same
    // holds for SetStyle below.
    if (combo()) setAutoComplete(Value != 0);
    return S_OK;
}
HRESULT TMarloxTBCmb::GetAutoComplete(std::int32_t* Value) { return put(Value, autoComplete() ? 1 : 0); }
HRESULT TMarloxTBCmb::GetStyle(std::int32_t* Value) { return put(Value, style()); }
HRESULT TMarloxTBCmb::SetStyle(std::int32_t Value) {
    if (!combo()) return S_OK;
    const bool known = Value == ctDropDown || Value == ctSimple || Value == ctOwnerDrawFixed || Value == ctOwnerDrawVariable;
    // An unrecognized value becomes ctDropDownList, and GetStyle then returns that instead of the
    // value passed in.
    setStyle(known ? Value : ctDropDownList);
    return S_OK;
}

// The callbacks made in createInner look into the slots when an event occurs, so a handler can be
// set or replaced at any time without touching the box.
HRESULT TMarloxTBCmb::SetOnItemSelect(std::int32_t EventID, IMarloxTBCmbEvent* EventHandler) {
    return onItemSelect_.set(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::GetOnItemSelect(std::int32_t* EventID, IMarloxTBCmbEvent** EventHandler) {
    return onItemSelect_.get(EventID, EventHandler);
}
// Raised only in the two owner-drawn styles.
HRESULT TMarloxTBCmb::SetOnDrawItem(std::int32_t EventID, IMarloxTBCmbEvent* EventHandler) {
    return onDrawItem_.set(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::GetOnDrawItem(std::int32_t* EventID, IMarloxTBCmbEvent** EventHandler) {
    return onDrawItem_.get(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::SetOnKeyPress(std::int32_t EventID, IMarloxTBCmbEvent* EventHandler) {
    return onKeyPress_.set(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::GetOnKeyPress(std::int32_t* EventID, IMarloxTBCmbEvent** EventHandler) {
    return onKeyPress_.get(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::SetOnCloseUp(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) {
    return onCloseUp_.set(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::GetOnCloseUp(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) {
    return onCloseUp_.get(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::SetOnDropDown(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) {
    return onDropDown_.set(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::GetOnDropDown(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) {
    return onDropDown_.get(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::SetOnEnter(std::int32_t EventID, IMarloxNotifyEvent* EventHandler) {
    return onEnter_.set(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::GetOnEnter(std::int32_t* EventID, IMarloxNotifyEvent** EventHandler) {
    return onEnter_.get(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::SetOnKeyDown(std::int32_t EventID, IMarloxTBCmbEvent* EventHandler) {
    return onKeyDown_.set(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::GetOnKeyDown(std::int32_t* EventID, IMarloxTBCmbEvent** EventHandler) {
    return onKeyDown_.get(EventID, EventHandler);
}
HRESULT TMarloxTBCmb::GetOnMeasureItem(std::int32_t* EventID, IMarloxTBCmbEvent** EventHandler) {
    return onMeasureItem_.get(EventID, EventHandler);
}
// Consulted only in the style ctOwnerDrawVariable.
HRESULT TMarloxTBCmb::SetOnMeasureItem(std::int32_t EventID, IMarloxTBCmbEvent* EventHandler) {
    return onMeasureItem_.set(EventID, EventHandler);
}

}  // namespace labeldesigner
