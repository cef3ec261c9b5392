#include "core/forms/touchstyle.h"

#include "core/forms/datepickers.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

namespace {

class TouchStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    using QProxyStyle::polish;

    // Every date picker, however its window made it, as it is first shown.
    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        showStationDates(widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ItemViewItem || type == CT_MenuItem) {
            // A menu's separators stay thin; its rows, like a list's, take a finger.
            const auto* menuItem = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            if (!menuItem || menuItem->menuItemType != QStyleOptionMenuItem::Separator)
                s.setHeight(std::max(s.height(), kTouchRowHeight));
        }
        return s;
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || !combo || !combo->editable) return r;
        const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
        const int grow = std::min(kTouchArrowWidth - arrow.width(), option->rect.width() / 3 - arrow.width());
        if (grow <= 0) return r;
        if (sub == SC_ComboBoxArrow) r.setLeft(r.left() - grow);
        else if (sub == SC_ComboBoxEditField) r.setRight(r.right() - grow);
        return r;
    }
};

}  // namespace

void installTouchStyle() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (dynamic_cast<TouchStyle*>(QApplication::style())) return;
    QApplication::setStyle(new TouchStyle(QApplication::style()->name()));
}
