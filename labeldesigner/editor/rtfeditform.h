#pragma once
// `TRTFEditFrm`, the borderless editor laid exactly over a text or address object on the drawing
// pad: it loads the object's text (rich, or plain in its two fonts) into a `TRichEdit3` at the
// pad's zoom, takes the main window's font and alignment commands, and on closing writes the
// text, fonts and justification back to the label engine. Escape cancels, Ctrl+Enter commits, a
// second click at the opening click's place within the double-click time closes it as a
// double click. One instance serves every edit; the owner sets the fields, then `FormShow`.
#include "labeldesigner/editor/richedit.h"
#include "platform/labelengine/labelrecords.h"

#include <QPoint>
#include <QWidget>
#include <functional>

class QMenu;
class QAction;

namespace labeldesigner {

struct EditorCloseInfo {
    bool cancelled = false, doubleClicked = false;
    int kind = -1;
    labelengine::Handle handle = labelengine::kNoObject;
    QString richText, text;
    bool changed = false;
};

class TRTFEditFrm : public QWidget {
public:
    explicit TRTFEditFrm(QWidget* parent);

    // set by the owner before showing; reset after every close
    int Zoom = 100;
    labelengine::Handle object = labelengine::kNoObject;
    int kind = -1;
    QPoint clickPoint{-1, -1};
    qint64 clickTime = 0;
    bool existingLook = true;
    bool formatChanged = false;

    QWidget *Panel1, *Panel2, *Panel3, *Panel4, *EditPanel;
    TRichEdit3* Edit;
    QMenu* ContextMenu;
    QAction *CutItem, *CopyItem, *PasteItem;

    std::function<void()> OnEditorShow, OnTextChange, OnSelChange;
    std::function<void(const EditorCloseInfo&)> OnEditorClose;
    std::function<void(QMenu*)> OnMenuPopup;
    std::function<void(labelengine::Handle, int x, int y)> OnEmptyClick;

    bool isOpen() const { return open_; }
    int alignment() const { return alignment_; }
    void SetAlignment(int value);
    void SetDefaultFont(const QString& description) { defaultFont_ = description; }
    const QString& DefaultFont() const { return defaultFont_; }
    void SetCutCaption(const QString& t);
    void SetCopyCaption(const QString& t);
    void SetPasteCaption(const QString& t);
    void AddMenuItem(QAction* item);

    void FormShow();
    // Closes: writes back unless cancelled (the flags set before), raises OnEditorClose, hides.
    void FormClose();
    void cancel();
    // The label's text at closing: the text at open when cancelled, else the editor's.
    QString currentText() const;

    // a press inside the editor (editor coordinates of `Edit`), as the mouse gives it
    void editMouseDown(Qt::MouseButton button, QPoint at, qint64 time);

    static QString sampleAddress(int which);  // 0, 1

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void popupMenu(const QPoint& global);
    void textChanged();
    bool open_ = false;
    bool cancelled_ = false, doubleClicked_ = false, textChanged_ = false;
    QString textAtOpen_;
    int alignmentAtOpen_ = 0, alignment_ = 0;
    bool emptyClick_ = false;
    QString defaultFont_ = QStringLiteral("Arial, 12");
    labelengine::TextObjAttr text_;
    labelengine::AddrObjAttr address_;
};

}  // namespace labeldesigner
