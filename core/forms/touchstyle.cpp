#include "core/forms/touchstyle.h"

#include "core/forms/comboentries.h"
#include "core/forms/datepickers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// An editable combo box, and a date box with a calendar (drawn as one), open their list only by
// the arrow beside the text. A date box asks its size with an option that does not say so.
bool opensItsListByTheArrow(const QStyleOption* option, const QWidget* widget) {
    if (const auto* date = qobject_cast<const QDateTimeEdit*>(widget); date && date->calendarPopup()) return true;
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    return combo && combo->editable;
}

// A calendar's days (and the row of day names, the column of week numbers beside them) as tall
// and as wide as a list's row is tall, and so the keys of its month bar: the calendar asks for
// the room they then take.
void fitCalendarToFinger(QCalendarWidget* calendar) {
    for (auto* days : calendar->findChildren<QTableView*>())
        for (QHeaderView* h : {days->verticalHeader(), days->horizontalHeader()})
            if (h->minimumSectionSize() < kTouchRowHeight) h->setMinimumSectionSize(kTouchRowHeight);
    for (auto* key : calendar->findChildren<QToolButton*>())
        key->setMinimumSize(key->minimumSize().expandedTo(QSize(kTouchRowHeight, kTouchRowHeight)));
}

// A row of a combo box's drop-down list: the combo asks for its menu rows itself; the rows of the
// list it drops down are asked for by that list, inside the combo's pop-up.
bool isDropDownRow(const QWidget* widget) {
    if (qobject_cast<const QComboBox*>(widget)) return true;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->inherits("QComboBoxPrivateContainer")) return true;
    return false;
}

class TouchStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    using QProxyStyle::polish;

    // Every date picker, however its window made it, as it is first shown; every combo's list as
    // wide as its entries, however they were filled.
    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        showStationDates(widget);
        if (auto* calendar = qobject_cast<QCalendarWidget*>(widget)) fitCalendarToFinger(calendar);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) fitDropDownToEntries(combo);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ComboBox && opensItsListByTheArrow(option, widget)) {
            // The wider arrow takes its room beside the text, not from it.
            QStyleOptionComboBox o;
            if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) o = *combo;
            o.editable = true;
            o.rect = QRect(QPoint(), s);
            const int arrow = QProxyStyle::subControlRect(CC_ComboBox, &o, SC_ComboBoxArrow, widget).width();
            s.rwidth() += std::max(0, kTouchArrowWidth - arrow);
        }
        const auto* spinOption = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        if (type == CT_SpinBox && spinOption && widget && opensItsListByTheArrow(option, widget)) {
            // A date box with a calendar asks the size of a spin box but is drawn as a combo box
            // with the wider arrow: its text keeps the room the spin box would have given it.
            QStyleOptionComboBox o;
            o.initFrom(widget);
            o.editable = true;
            o.rect = QRect(QPoint(), s);
            QStyleOptionSpinBox spin = *spinOption;
            spin.rect = o.rect;
            const int asSpin = QProxyStyle::subControlRect(CC_SpinBox, &spin, SC_SpinBoxEditField, widget).width();
            const int asCombo = subControlRect(CC_ComboBox, &o, SC_ComboBoxEditField, widget).width();
            s.rwidth() += std::max(0, asSpin - asCombo);
        }
        if (type == CT_ItemViewItem || type == CT_MenuItem) {
            // A menu's separators stay thin; its rows, like a list's, take a finger.
            const auto* menuItem = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            if (!menuItem || menuItem->menuItemType != QStyleOptionMenuItem::Separator)
                s.setHeight(std::max(s.height(), isDropDownRow(widget) ? kTouchDropDownRowHeight : kTouchRowHeight));
        }
        return s;
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
        if (control != CC_ComboBox || !opensItsListByTheArrow(option, widget)) return r;
        const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
        const int grow = std::min(kTouchArrowWidth - arrow.width(), option->rect.width() / 3 - arrow.width());
        if (grow <= 0) return r;
        if (sub == SC_ComboBoxArrow) r.setLeft(r.left() - grow);
        else if (sub == SC_ComboBoxEditField) r.setRight(r.right() - grow);
        return r;
    }

    // The style's own icons, asked without an option, made once: the base style reads them from
    // their image files each time (every date picker's calendar asks for its month arrows as it is
    // made). They follow the application's direction, as the base style's do.
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const override {
        if (option) return QProxyStyle::standardIcon(pixmap, option, widget);
        const int key = int(pixmap) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
        auto made = icons_.constFind(key);
        if (made == icons_.constEnd()) made = icons_.insert(key, QProxyStyle::standardIcon(pixmap, option, widget));
        return *made;
    }

private:
    mutable QHash<int, QIcon> icons_;
};

}  // namespace

void installTouchStyle() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (dynamic_cast<TouchStyle*>(QApplication::style())) return;
    QApplication::setStyle(new TouchStyle(QApplication::style()->name()));
}

void readStyleIconsAhead() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QTimer::singleShot(0, qApp, [] {
        // kept by the touch style: the month arrows of a calendar, which every date picker makes,
        // and the icons of the windows' keys (the lists' search, tick-all and print keys, the
        // booking form's pictures), each read from its image file at its first use
        auto* style = dynamic_cast<TouchStyle*>(QApplication::style());
        if (!style) return;
        for (QStyle::StandardPixmap icon :
             {QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight, QStyle::SP_FileDialogContentsView, QStyle::SP_DialogApplyButton,
              QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogSaveButton, QStyle::SP_MessageBoxInformation, QStyle::SP_DirHomeIcon,
              QStyle::SP_ToolBarHorizontalExtensionButton})
            style->standardIcon(icon, nullptr, nullptr);
    });
}
