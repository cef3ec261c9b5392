#pragma once
// The toolbar's combo box object `TMarloxTBCmb`: a caption and a combo box whose items carry a
// text and a 32-bit data value, with eight event slots (item selected, owner drawing and
// measuring, key press and key down before the box handles them, list opened and closed, focus).
#include "labeldesigner/shell/controls/captioncontrol.h"

#include <QComboBox>

namespace labeldesigner {

// The Windows virtual-key code of a Qt key (0 when it has none; the keypad's own codes with the
// keypad modifier), and back.
int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers = {});
int qtKeyOfVirtualKey(int vk);

// The combo box of the object: it reports keys before it handles them, and its list opening,
// closing and the focus it receives.
class TBComboBox : public QComboBox {
public:
    explicit TBComboBox(QWidget* parent = nullptr);
    // Key down: the virtual-key code in/out (0 swallows) and the shift state bits.
    std::function<void(std::int32_t& key, std::int32_t shift)> onKeyDown;
    // A typed character, its byte in the code page, in/out (its low byte goes on; 0 swallows).
    std::function<void(std::int32_t& key)> onKeyPress;
    std::function<void()> onDropDown, onCloseUp, onEnter;
    // Set while the box is owner-drawn: draws its edit field (item, state bits, rectangle).
    std::function<void(QPainter&, int index, std::int32_t state, const QRect&)> ownerDraw;
    bool autoDropDown = false;

    void showPopup() override;
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool handleKey(QKeyEvent* e);  // true: handled here (swallowed or replaced)
    bool popupShown_ = false;
};

class ComboCaptionControl : public CaptionControl {
public:
    TBComboBox* combo() const { return combo_; }
    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);
    bool autoComplete() const { return autoComplete_; }
    void setAutoComplete(bool on);

protected:
    QWidget* createInner(QWidget* container) override;

    EventSlot<shellapi::IMarloxTBCmbEvent> onItemSelect_{0}, onDrawItem_{0}, onKeyPress_{0}, onKeyDown_{0},
        onMeasureItem_{0};
    EventSlot<shellapi::IMarloxNotifyEvent> onCloseUp_{0}, onDropDown_{0}, onEnter_{0};

private:
    friend class OwnerDrawDelegate;
    void itemSelected(int index);
    void drawItem(QPainter& painter, int index, std::int32_t state, const QRect& r);
    int measureItem(int index, int height);
    QPointer<TBComboBox> combo_;
    std::int32_t style_ = shellapi::ctDropDown;
    bool autoComplete_ = true;
};

class TMarloxTBCmb : public CaptionObject<shellapi::IMarloxTBCmb, ComboCaptionControl> {
public:
    HRESULT GetText(QString* Value) override;
    HRESULT SetText(const QString& Value) override;
    HRESULT SetDropDownCount(std::int32_t Value) override;
    HRESULT GetSelected(std::int32_t* Index) override;
    HRESULT SetSelected(std::int32_t Index) override;
    HRESULT SetItemAt(std::int32_t Index, const QString& ItemStr, std::int32_t Data) override;
    HRESULT GetItemAt(std::int32_t Index, QString* ItemStr, std::int32_t* Data) override;
    HRESULT ClearItems() override;
    HRESULT SetOnItemSelect(std::int32_t EventID, shellapi::IMarloxTBCmbEvent* EventHandler) override;
    HRESULT GetOnItemSelect(std::int32_t* EventID, shellapi::IMarloxTBCmbEvent** EventHandler) override;
    HRESULT SetAutoDropDown(std::int32_t Value) override;
    HRESULT GetAutoDropDown(std::int32_t* Value) override;
    HRESULT SetAutoComplete(std::int32_t Value) override;
    HRESULT GetAutoComplete(std::int32_t* Value) override;
    HRESULT SetOnDrawItem(std::int32_t EventID, shellapi::IMarloxTBCmbEvent* EventHandler) override;
    HRESULT GetOnDrawItem(std::int32_t* EventID, shellapi::IMarloxTBCmbEvent** EventHandler) override;
    HRESULT SetOnKeyPress(std::int32_t EventID, shellapi::IMarloxTBCmbEvent* EventHandler) override;
    HRESULT GetOnKeyPress(std::int32_t* EventID, shellapi::IMarloxTBCmbEvent** EventHandler) override;
    HRESULT SetOnCloseUp(std::int32_t EventID, shellapi::IMarloxNotifyEvent* EventHandler) override;
    HRESULT GetOnCloseUp(std::int32_t* EventID, shellapi::IMarloxNotifyEvent** EventHandler) override;
    HRESULT SetOnDropDown(std::int32_t EventID, shellapi::IMarloxNotifyEvent* EventHandler) override;
    HRESULT GetOnDropDown(std::int32_t* EventID, shellapi::IMarloxNotifyEvent** EventHandler) override;
    HRESULT SetOnEnter(std::int32_t EventID, shellapi::IMarloxNotifyEvent* EventHandler) override;
    HRESULT GetOnEnter(std::int32_t* EventID, shellapi::IMarloxNotifyEvent** EventHandler) override;
    HRESULT SetOnKeyDown(std::int32_t EventID, shellapi::IMarloxTBCmbEvent* EventHandler) override;
    HRESULT GetOnKeyDown(std::int32_t* EventID, shellapi::IMarloxTBCmbEvent** EventHandler) override;
    HRESULT GetStyle(std::int32_t* Value) override;
    HRESULT SetStyle(std::int32_t Value) override;
    HRESULT GetOnMeasureItem(std::int32_t* EventID, shellapi::IMarloxTBCmbEvent** EventHandler) override;
    HRESULT SetOnMeasureItem(std::int32_t EventID, shellapi::IMarloxTBCmbEvent* EventHandler) override;
};

}  // namespace labeldesigner
