#include "labeldesigner/common/customcontrols.h"

#include <QKeyEvent>
#include <QPalette>
#include <QToolButton>

namespace labeldesigner {

namespace {
TMARLOXPopupMenu* gActiveMenu = nullptr;
}

bool TMARLOXListbox::search() {
    for (int row = 0; row < count(); ++row) {
        if (!item(row)->text().startsWith(SearchText, Qt::CaseInsensitive)) continue;
        if (selectionMode() == QAbstractItemView::MultiSelection || selectionMode() == QAbstractItemView::ExtendedSelection)
            clearSelection();
        setCurrentRow(row);
        item(row)->setSelected(true);
        if (OnClick) OnClick(row);
        return true;
    }
    return false;
}

bool TMARLOXListbox::typeAhead(QChar key) {
    const ushort code = key.unicode();
    if (code == 8) {
        SearchText.chop(1);
        return search();
    }
    if (code == 27) {
        SearchText.clear();
        return false;
    }
    if (code <= 31) return false;
    SearchText += key;
    if (search()) return true;
    SearchText = key;
    return search();
}

void TMARLOXListbox::keyPressEvent(QKeyEvent* event) {
    QChar key;
    if (event->key() == Qt::Key_Backspace) key = QChar(8);
    else if (event->key() == Qt::Key_Escape) key = QChar(27);
    else if (!event->text().isEmpty()) key = event->text().front();
    if (key.isNull()) {
        QListWidget::keyPressEvent(event);  // arrows and the like move as usual
        return;
    }
    typeAhead(key);
    if (OnKeyPress) OnKeyPress(key);
    event->accept();
}

TMARLOXPopupMenu::TMARLOXPopupMenu(QWidget* parent) : QMenu(parent) {
    connect(this, &QMenu::aboutToHide, this, [this] {
        if (gActiveMenu == this) DoClose();
    });
}

TMARLOXPopupMenu::~TMARLOXPopupMenu() {
    if (gActiveMenu == this) gActiveMenu = nullptr;
}

void TMARLOXPopupMenu::Popup(const QPoint& at) {
    gActiveMenu = this;
    popup(at);
}

void TMARLOXPopupMenu::DoClose() {
    gActiveMenu = nullptr;
    if (OnClose) OnClose(this);
}

TMARLOXPopupMenu* TMARLOXPopupMenu::ActiveMenu() { return gActiveMenu; }

void TMarloxScrollBox::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (OnAdjustClientRect) OnAdjustClientRect(this, viewport()->rect());
}

void SetButtonState(QToolButton* b, bool known, bool down) {
    b->setCheckable(true);
    b->setChecked(known && down);
    b->setProperty("indeterminate", !known);
    if (known) {
        b->setPalette(QPalette());
    } else {
        QPalette p = b->palette();
        for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text}) {
            const QColor grey = p.color(QPalette::Disabled, role);
            p.setColor(QPalette::Active, role, grey);
            p.setColor(QPalette::Inactive, role, grey);
        }
        b->setPalette(p);
    }
    b->update();
}

}  // namespace labeldesigner
