#pragma once
// Three controls with one behaviour each: a list box with type-ahead over the whole typed prefix,
// a popup menu that reports its closing once per popup, a scroll box that reports its client
// rectangle whenever it is laid out anew; and the three states of a style button.
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <functional>

class QToolButton;

namespace labeldesigner {

class TMARLOXListbox : public QListWidget {
public:
    using QListWidget::QListWidget;
    QString SearchText;
    // Receives every key after the type-ahead (the list's own keyboard search never runs).
    std::function<void(QChar key)> OnKeyPress;
    // The click handling a match runs, as if the user had clicked the item.
    std::function<void(int row)> OnClick;
    // Backspace drops a character, Escape clears, a printable character is added (a prefix that
    // matches nothing restarts with that character alone). True when the search matched.
    bool typeAhead(QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool search();
};

class TMARLOXPopupMenu : public QMenu {
public:
    explicit TMARLOXPopupMenu(QWidget* parent = nullptr);
    ~TMARLOXPopupMenu() override;
    std::function<void(QObject* sender)> OnClose;
    void Popup(const QPoint& at);
    virtual void DoClose();
    // The menu popped up and not yet closed, or nullptr.
    static TMARLOXPopupMenu* ActiveMenu();
};

class TMarloxScrollBox : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    std::function<void(QObject* sender, QRect clientRect)> OnAdjustClientRect;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// A style button (bold, italic, underline) shows down or up by `down` when its state is known,
// otherwise indeterminate: grey ink (the disabled colour) and the "indeterminate" property, while
// it stays usable.
void SetButtonState(QToolButton* button, bool known, bool down);

}  // namespace labeldesigner
