/*
 * Lays out a group of check boxes or radio buttons with separate caption labels on a panel inside
 * a toolbar. An item's id is its index in two parallel lists, one of buttons and one of labels,
 * and items are only ever appended. Attach has to come first, because items are created on its
 * panel. Changes to the items, columns, caption font or caption side lead back to ArrangeControls,
 * which also adapts the toolbar's size. Clicks on a button or its label and changes from code all
 * end in the button's toggled signal, which raises the item event.
 */
#include "labeldesigner/shell/controls/tbgroups.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include <cmath>

namespace labeldesigner {

using platform::com::E_POINTER;
using platform::com::HRESULT;
using platform::com::S_OK;
using namespace shellapi;

namespace {

// Relies on the default rounding mode, in which halves go to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4.
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Turns a left click on a label into a call.
class LabelClicks : public QObject {
public:
    // Being a child of the label, the filter is deleted with it and needs no other owner.
    LabelClicks(QLabel* label, std::function<void()> onClick) : QObject(label), onClick_(std::move(onClick)) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            onClick_();
            // The release is used up here and does not travel on to the label or the panel.
            return true;
        }
        return false;
    }

private:
    std::function<void()> onClick_;
};

}  // namespace

GroupControl::~GroupControl() {
    // The identifier is given back even if the group never had a panel.
    if (toolbarControlServices().forgetIdentifier) toolbarControlServices().forgetIdentifier(id_);
    if (!panel_) return;
    // Deleting a child takes it out of its parent, so the panel does not delete these a second
    // time.
    for (QAbstractButton* b : buttons_) delete b;
    for (QLabel* l : labels_) delete l;
    // Has to be read before the panel is deleted, as countOut still needs the toolbar afterwards.
    QWidget* toolbarPanel = panel_->parentWidget();
    delete panel_;
    countOut(toolbarPanel);
}

QWidget* GroupControl::Attach(QWidget* toolbarPanel) {
    panel_ = new QWidget;
    panel_->setProperty("alignLeft", true);
    // Item tags start at 0, so -1 cannot be mistaken for one.
    setControlTag(panel_, -1);
    panel_->resize(1, kContainerStartHeight);
    if (toolbarPanel) {
        panel_->setParent(toolbarPanel);
        panel_->resize(1, toolbarPanel->height());
        countIn(toolbarPanel);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        panel_->show();
    }
    ArrangeControls();
    return panel_;
}

QAbstractButton* GroupControl::itemButton(int id) const { return valid(id) ? buttons_[std::size_t(id)] : nullptr; }
QLabel* GroupControl::itemLabel(int id) const { return valid(id) ? labels_[std::size_t(id)] : nullptr; }

// Works in two passes, first measuring the columns and then placing the items. Items fill the grid
// row by row: with five items and two columns, 0, 2 and 4 stand in the first column and 1 and 3 in
// the second.
void GroupControl::ArrangeControls() {
    if (!panel_) return;
    const int m = toolbarControlMargin(panel_);
    // The old width is kept so that the toolbar can grow or shrink by the difference alone.
    const int w0 = panel_->width();
    const int count = itemCount();
    // Zero columns means a single row, with a column for each item.
    const int n = columns_ > 0 ? columns_ : count;
    std::vector<int> widths(std::size_t(n), 0), heights(std::size_t(n), 0);
    for (int k = 0; k < count; ++k) {
        QAbstractButton* b = buttons_[std::size_t(k)];
        QLabel* l = labels_[std::size_t(k)];
        l->adjustSize();
        const std::size_t c = std::size_t(k % n);
        // A column is as wide as its widest pair of button and label.
        widths[c] = std::max(widths[c], b->width() + l->width());
        heights[c] += std::max(b->height(), l->height()) + 4;
    }
    int H = 0, W = 0;
    for (int c = 0; c < n; ++c) {
        heights[std::size_t(c)] -= 4;
        H = std::max(H, heights[std::size_t(c)]);
        // The gap of 8 stands between columns, not after the last. With widths 50 and 60 and a
        // margin of 4, the panel becomes 50 + 8 + 60 + 4 + 2 = 124 wide; if it was 100 before, the
        // toolbar is asked to grow by 24.
        W += widths[std::size_t(c)] + (c + 1 < n ? 8 : 0);
    }
    W += m + 2;
    panel_->resize(W, panel_->height());
    if (QWidget* t = panel_->parentWidget())
        resizeToolbarPanel(t, t->width() + W - w0, std::max(panel_->height(), H + 8));
    // The first button speaks for all, since a group creates only one kind. An empty group counts
    // as not radio.
    const bool radio = qobject_cast<QRadioButton*>(buttons_.empty() ? nullptr : buttons_.front()) != nullptr;
    int x = m;
    for (int c = 0; c < n; ++c) {
        // Columns share one starting height taken from the tallest, so their tops line up. A panel
        // of 40 with a content height of 35 starts at 2.5, rounded to 2.
        int y = roundHalfEven((panel_->height() - H) / 2.0);
        for (int k = c; k < count; k += n) {
            QAbstractButton* b = buttons_[std::size_t(k)];
            QLabel* l = labels_[std::size_t(k)];
            const int d = roundHalfEven((b->height() - l->height()) / 2.0);
            const int top = radio ? y + 1 : y;
            // A radio button sits one pixel lower than a check box would, while its label stays
            // put. With y 10, button height 17 and label height 13, d is 2: the radio button goes
            // to 11, a check box to 10, and the label to 12 in both cases.
            const int labelTop = top + (radio ? d - 1 : d);
            if (captionPos_ == ctLeftCaption) {
                l->move(x, labelTop);
                b->move(l->x() + l->width(), top);
            } else {
                b->move(x, top);
                l->move(b->x() + b->width(), labelTop);
            }
            y += std::max(b->height(), l->height()) + 2;
        }
        x += widths[std::size_t(c)] + 8;
    }
}

QString GroupControl::toolTipText() const { return panel_ ? panel_->toolTip() : QString(); }
void GroupControl::setToolTipText(const QString& text) {
    if (panel_) panel_->setToolTip(text);
}
// Asks for the panel's own flag, so it stays true while only the toolbar around it is hidden.
// enabledState differs: a disabled toolbar makes it false.
bool GroupControl::shown() const { return panel_ && !panel_->isHidden(); }
void GroupControl::setShown(bool on) {
    if (!panel_) return;
    panel_->setVisible(on);
    alignToolbarPanel(panel_->parentWidget());
}
bool GroupControl::enabledState() const { return panel_ && panel_->isEnabled(); }
void GroupControl::setEnabledState(bool on) {
    if (panel_) panel_->setEnabled(on);
}

HRESULT GroupControl::setColumns(std::int32_t v) {
    if (v == columns_) return S_OK;
    // Negative values count as 0, the single row.
    columns_ = std::max(0, v);
    ArrangeControls();
    return S_OK;
}

HRESULT GroupControl::addItem(const QString& caption, const QString& tooltip, std::int32_t* id) {
    if (!panel_) {
        // Without a panel no item is made, and the id -1 tells the caller so although the result
        // is S_OK.
        if (id) *id = -1;
        return S_OK;
    }
    QAbstractButton* b = createButton(panel_);
    // Parked outside the visible area until ArrangeControls gives the pair its place.
    b->setGeometry(-100, -100, kGroupButtonSize.width(), kGroupButtonSize.height());
    auto* l = new QLabel(caption, panel_);
    QFont f = l->font();
    // Later items take on the style set earlier for the group.
    applyCaptionFontStyle(f, captionStyle_);
    l->setFont(f);
    l->move(-100, -100);
    const int itemId = itemCount();
    setControlTag(b, itemId);
    setControlTag(l, itemId);
    // Both lists must grow together, since one id indexes both.
    buttons_.push_back(b);
    labels_.push_back(l);
    // Radio buttons on one panel exclude each other, so moving from item 0 to item 2 toggles both;
    // only the newly checked one is reported. A check box reports both directions.
    QObject::connect(b, &QAbstractButton::toggled, b, [this, b, itemId](bool checked) {
        if (checked || qobject_cast<QCheckBox*>(b)) itemClicked(itemId);
    });
    new LabelClicks(l, [this, itemId] { labelClicked(itemId); });
    // A blank tooltip is not set, which leaves the panel's own tooltip to appear over the item.
    if (!tooltip.trimmed().isEmpty()) {
        b->setToolTip(tooltip);
        l->setToolTip(tooltip);
    }
    b->show();
    l->show();
    ArrangeControls();
    // The id is optional for the work but not for the result: with a null pointer the item is
    // still added and E_POINTER is returned.
    if (!id) return E_POINTER;
    *id = itemCount() - 1;
    return S_OK;
}

void GroupControl::itemClicked(int id) {
    raiseEvent(onItemClick_, QStringLiteral("OnItemEvent"),
               [&](IMarloxTBGroupCtrlEvent* s, std::int32_t eventId) { return s->OnItemEvent(eventId, id_, id); });
}

HRESULT GroupControl::setCaptionFontStyle(std::int32_t v) {
    // Bits other than the four styles are dropped.
    captionStyle_ = v & (ctFSBold | ctFSItalic | ctFSUnderline | ctFSStrikeout);
    for (QLabel* l : labels_) {
        QFont f = l->font();
        applyCaptionFontStyle(f, captionStyle_);
        l->setFont(f);
    }
    // A bold caption is wider than a plain one, so the columns have to be measured again.
    ArrangeControls();
    return S_OK;
}

HRESULT GroupControl::getItemCaption(std::int32_t id, QString* v) const {
    if (!v) return E_POINTER;
    *v = valid(id) ? labels_[std::size_t(id)]->text() : QString();
    // An empty caption is handed out as a null string, the same as for an unknown id.
    if (v->isEmpty()) *v = QString();
    return S_OK;
}

HRESULT GroupControl::setItemCaption(std::int32_t id, const QString& v) {
    if (!valid(id)) return S_OK;
    QLabel* l = labels_[std::size_t(id)];
    l->setText(v);
    l->adjustSize();  // in its place: the grid stays as it is until it is arranged again
    return S_OK;
}

HRESULT GroupControl::getCaptionPos(std::int32_t* v) const {
    if (!v) return E_POINTER;
    *v = captionPos_;
    return S_OK;
}

HRESULT GroupControl::setCaptionPos(std::int32_t v) {
    // Other values are ignored with S_OK and the old side stays.
    if (v != ctLeftCaption && v != ctRightCaption) return S_OK;
    captionPos_ = v;
    ArrangeControls();
    return S_OK;
}

// ---- check boxes and radio buttons

QAbstractButton* CheckboxGroupControl::createButton(QWidget* panel) { return new QCheckBox(panel); }
void CheckboxGroupControl::labelClicked(int id) {
    // setChecked emits toggled, so a click on the label raises the same event as one on the box.
    if (QAbstractButton* b = itemButton(id)) b->setChecked(!b->isChecked());
}

QAbstractButton* RadioGroupControl::createButton(QWidget* panel) { return new QRadioButton(panel); }
void RadioGroupControl::labelClicked(int id) {
    // A click on the label of the button already checked changes nothing and raises no event.
    if (QAbstractButton* b = itemButton(id)) b->setChecked(true);
}

HRESULT TMarloxTBCheckboxGroup::SetColumns(std::int32_t Value) { return setColumns(Value); }
HRESULT TMarloxTBCheckboxGroup::AddItem(const QString& Caption, const QString& Tooltip, std::int32_t* pItemID) {
    return addItem(Caption, Tooltip, pItemID);
}
HRESULT TMarloxTBCheckboxGroup::GetItemChecked(std::int32_t ItemID, std::int32_t* Checked) {
    // valid comes first because itemButton returns null for an unknown id, which therefore reads
    // as unchecked.
    return put(Checked, valid(ItemID) && itemButton(ItemID)->isChecked() ? 1 : 0);
}
HRESULT TMarloxTBCheckboxGroup::SetCaptionFontStyle(std::int32_t Value) { return setCaptionFontStyle(Value); }
HRESULT TMarloxTBCheckboxGroup::GetItemCaption(std::int32_t ItemID, QString* Value) { return getItemCaption(ItemID, Value); }
HRESULT TMarloxTBCheckboxGroup::SetItemCaption(std::int32_t ItemID, const QString& Value) {
    return setItemCaption(ItemID, Value);
}
HRESULT TMarloxTBCheckboxGroup::SetCheckedItem(std::int32_t ItemID, std::int32_t Checked) {
    // A real change from code also reaches the item click handler; setting the state the box
    // already has does not.
    if (valid(ItemID)) itemButton(ItemID)->setChecked(Checked != 0);
    return S_OK;
}
HRESULT TMarloxTBCheckboxGroup::GetOnItemClick(std::int32_t* EventID, IMarloxTBGroupCtrlEvent** EventHandler) {
    return onItemClick_.get(EventID, EventHandler);
}
HRESULT TMarloxTBCheckboxGroup::SetOnItemClick(std::int32_t EventID, IMarloxTBGroupCtrlEvent* EventHandler) {
    return onItemClick_.set(EventID, EventHandler);
}
HRESULT TMarloxTBCheckboxGroup::GetItemEnabled(std::int32_t ItemID, std::int32_t* Enabled) {
    // Also 0 while the group as a whole is disabled, as Qt counts the parents in.
    return put(Enabled, valid(ItemID) && itemButton(ItemID)->isEnabled() ? 1 : 0);
}
HRESULT TMarloxTBCheckboxGroup::SetItemChecked(std::int32_t ItemID, std::int32_t Checked) {
    return SetCheckedItem(ItemID, Checked);
}
HRESULT TMarloxTBCheckboxGroup::SetItemEnabled(std::int32_t ItemID, std::int32_t Enabled) {
    if (valid(ItemID)) itemButton(ItemID)->setEnabled(Enabled != 0);
    return S_OK;
}
HRESULT TMarloxTBCheckboxGroup::GetCaptionPos(std::int32_t* Value) { return getCaptionPos(Value); }
HRESULT TMarloxTBCheckboxGroup::SetCaptionPos(std::int32_t Value) { return setCaptionPos(Value); }

HRESULT TMarloxTBRadioBtnGroup::SetColumns(std::int32_t Value) { return setColumns(Value); }
HRESULT TMarloxTBRadioBtnGroup::AddItem(const QString& Caption, const QString& Tooltip, std::int32_t* pItemID) {
    return addItem(Caption, Tooltip, pItemID);
}
HRESULT TMarloxTBRadioBtnGroup::GetCheckedItem(std::int32_t* ItemID) {
    // Stays -1 when no button is checked, as in a group where nothing has been chosen yet.
    std::int32_t checked = -1;
    for (int k = 0; k < itemCount() && checked < 0; ++k)
        if (itemButton(k)->isChecked()) checked = k;
    return put(ItemID, checked);
}
HRESULT TMarloxTBRadioBtnGroup::GetOnItemClick(std::int32_t* EventID, IMarloxTBGroupCtrlEvent** EventHandler) {
    return onItemClick_.get(EventID, EventHandler);
}
HRESULT TMarloxTBRadioBtnGroup::SetOnItemClick(std::int32_t EventID, IMarloxTBGroupCtrlEvent* EventHandler) {
    return onItemClick_.set(EventID, EventHandler);
}
HRESULT TMarloxTBRadioBtnGroup::SetCaptionFontStyle(std::int32_t Value) { return setCaptionFontStyle(Value); }
HRESULT TMarloxTBRadioBtnGroup::GetItemCaption(std::int32_t ItemID, QString* Value) { return getItemCaption(ItemID, Value); }
HRESULT TMarloxTBRadioBtnGroup::SetItemCaption(std::int32_t ItemID, const QString& Value) {
    return setItemCaption(ItemID, Value);
}
HRESULT TMarloxTBRadioBtnGroup::SetCheckedItem(std::int32_t ItemID) {
    // Checking one button unchecks the previous one. An unknown id is ignored, so -1 does not
    // clear the choice.
    if (valid(ItemID)) itemButton(ItemID)->setChecked(true);
    return S_OK;
}
HRESULT TMarloxTBRadioBtnGroup::GetCaptionPos(std::int32_t* Value) { return getCaptionPos(Value); }
HRESULT TMarloxTBRadioBtnGroup::SetCaptionPos(std::int32_t Value) { return setCaptionPos(Value); }

}  // namespace labeldesigner
