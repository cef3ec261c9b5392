/*
 * Splits a toolbar group into three layers: a shared host side that holds the items, a small class
 * per kind that supplies the buttons and the reaction to a label click, and a COM object whose
 * interface methods plug-ins call. Many of those methods have a counterpart among the protected
 * helpers of the shared base, so both kinds of group can use the same item handling. An item is
 * addressed by its id, which is checked against the number of buttons. The host must call Attach
 * before anything needs the panel, because the panel pointer is null until then.
 */
#pragma once
// The toolbar's check-box and radio-button groups `TMarloxTBCheckboxGroup` and
// `TMarloxTBRadioBtnGroup`: a panel holding a grid of items, each a button with a clickable label
// beside it, laid out in columns; one event per item click (a check box each time its state
// changes, a radio button each time it becomes the checked one).
#include "labeldesigner/shell/controls/toolbarcontrol.h"

#include <QAbstractButton>

#include <vector>

namespace labeldesigner {

// Host side common to both kinds of group. It stays abstract: a derived class has to supply
// createButton and labelClicked, and ToolbarObject supplies unknown().
class GroupControl : public ToolbarControl {
public:
    ~GroupControl() override;
    QWidget* Attach(QWidget* toolbarPanel) override;
    void ArrangeControls() override;
    // The panel is both the inner control and the container, so the tag that isPluginItem() reads
    // sits on the same widget that stands in the toolbar.
    QWidget* innerControl() const override { return panel_; }
    QWidget* containerWidget() const override { return panel_; }

    // Derived from the button list rather than kept as a separate counter, so the count and the
    // range of valid ids cannot drift apart.
    int itemCount() const { return static_cast<int>(buttons_.size()); }
    QAbstractButton* itemButton(int id) const;  // nullptr outside the items
    QLabel* itemLabel(int id) const;
    std::int32_t columns() const { return columns_; }
    std::int32_t captionPos() const { return captionPos_; }

protected:
    // Hook for the kind of button; the base handles the result only as a QAbstractButton, so it
    // needs no knowledge of check boxes or radio buttons.
    virtual QAbstractButton* createButton(QWidget* panel) = 0;
    // A click on an item's label.
    virtual void labelClicked(int id) = 0;
    // Range check for ids that arrive from outside as plain numbers: with three items 0, 1 and 2
    // pass, while -1 and 3 fail. In an empty group no id is valid.
    bool valid(std::int32_t id) const { return id >= 0 && id < itemCount(); }

    // A group has no caption of its own, only item captions. GetCaption therefore yields a null
    // string, and SetCaption returns S_OK without changing anything.
    QString captionText() const override { return {}; }
    void setCaptionText(const QString&) override {}
    QString toolTipText() const override;
    void setToolTipText(const QString& text) override;
    bool shown() const override;
    void setShown(bool on) override;
    bool enabledState() const override;
    void setEnabledState(bool on) override;

    platform::com::HRESULT setColumns(std::int32_t v);
    platform::com::HRESULT addItem(const QString& caption, const QString& tooltip, std::int32_t* id);
    platform::com::HRESULT setCaptionFontStyle(std::int32_t v);
    platform::com::HRESULT getItemCaption(std::int32_t id, QString* v) const;
    platform::com::HRESULT setItemCaption(std::int32_t id, const QString& v);
    platform::com::HRESULT getCaptionPos(std::int32_t* v) const;
    platform::com::HRESULT setCaptionPos(std::int32_t v);
    // A button that reports a click.
    void itemClicked(int id);

    // One slot serves the whole group, not one per item. Its event id is -1 until a plug-in sets
    // another, and clear() brings -1 back.
    EventSlot<shellapi::IMarloxTBGroupCtrlEvent> onItemClick_{-1};

private:
    QWidget* panel_ = nullptr;
    std::int32_t captionStyle_ = 0;
    std::int32_t columns_ = 0;
    // The size of this list defines itemCount() and so what valid() accepts; adding or removing an
    // entry changes which ids callers may use.
    std::vector<QAbstractButton*> buttons_;
    std::vector<QLabel*> labels_;
    // Captions stand to the right of their buttons until setCaptionPos chooses otherwise.
    std::int32_t captionPos_ = shellapi::ctRightCaption;
};

// Adds only the check-box behaviour; items, layout and the event slot come from GroupControl.
class CheckboxGroupControl : public GroupControl {
protected:
    QAbstractButton* createButton(QWidget* panel) override;
    void labelClicked(int id) override;
};

// Radio counterpart of the class above, with the same two hooks and no state of its own.
class RadioGroupControl : public GroupControl {
protected:
    QAbstractButton* createButton(QWidget* panel) override;
    void labelClicked(int id) override;
};

// SetCheckedItem and SetItemChecked take the same arguments and both override interface members,
// so changing the signature of either one alone no longer compiles.
class TMarloxTBCheckboxGroup : public ToolbarObject<shellapi::IMarloxTBCheckboxGroup, CheckboxGroupControl> {
public:
    HRESULT SetColumns(std::int32_t Value) override;
    HRESULT AddItem(const QString& Caption, const QString& Tooltip, std::int32_t* pItemID) override;
    HRESULT GetItemChecked(std::int32_t ItemID, std::int32_t* Checked) override;
    HRESULT SetCaptionFontStyle(std::int32_t Value) override;
    HRESULT GetItemCaption(std::int32_t ItemID, QString* Value) override;
    HRESULT SetItemCaption(std::int32_t ItemID, const QString& Value) override;
    HRESULT SetCheckedItem(std::int32_t ItemID, std::int32_t Checked) override;
    HRESULT GetOnItemClick(std::int32_t* EventID, shellapi::IMarloxTBGroupCtrlEvent** EventHandler) override;
    HRESULT SetOnItemClick(std::int32_t EventID, shellapi::IMarloxTBGroupCtrlEvent* EventHandler) override;
    HRESULT GetItemEnabled(std::int32_t ItemID, std::int32_t* Enabled) override;
    HRESULT SetItemChecked(std::int32_t ItemID, std::int32_t Checked) override;
    HRESULT SetItemEnabled(std::int32_t ItemID, std::int32_t Enabled) override;
    HRESULT GetCaptionPos(std::int32_t* Value) override;
    HRESULT SetCaptionPos(std::int32_t Value) override;
};

// Checking works by item rather than by flag: GetCheckedItem reports one id and SetCheckedItem
// takes only an id, so this interface has no argument for unchecking an item.
class TMarloxTBRadioBtnGroup : public ToolbarObject<shellapi::IMarloxTBRadioBtnGroup, RadioGroupControl> {
public:
    HRESULT SetColumns(std::int32_t Value) override;
    HRESULT AddItem(const QString& Caption, const QString& Tooltip, std::int32_t* pItemID) override;
    HRESULT GetCheckedItem(std::int32_t* ItemID) override;
    HRESULT GetOnItemClick(std::int32_t* EventID, shellapi::IMarloxTBGroupCtrlEvent** EventHandler) override;
    HRESULT SetOnItemClick(std::int32_t EventID, shellapi::IMarloxTBGroupCtrlEvent* EventHandler) override;
    HRESULT SetCaptionFontStyle(std::int32_t Value) override;
    HRESULT GetItemCaption(std::int32_t ItemID, QString* Value) override;
    HRESULT SetItemCaption(std::int32_t ItemID, const QString& Value) override;
    HRESULT SetCheckedItem(std::int32_t ItemID) override;
    HRESULT GetCaptionPos(std::int32_t* Value) override;
    HRESULT SetCaptionPos(std::int32_t Value) override;
};

}  // namespace labeldesigner
