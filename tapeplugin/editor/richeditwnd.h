#pragma once
// CMRichEditWnd: the child window in which the tape text is edited. It measures with the
// printer's reference device, renders the laid-out text at the screen zoom into a bitmap, draws
// the caret and the selection and offers the label view its editing operations. Every change
// goes through one protocol of notices to the parent (the editor's registered messages): a
// change-starting notice (the parent's undo snapshot), the change, a layout that may reject it,
// and a change-ending notice.
#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "tapeplugin/editor/richeditlayout.h"
#include "tapeplugin/stream/streams.h"

namespace tape {

// The parent of the editor answers its notices: `sent` ones at once, `posted` ones after the
// current event (both arrive here; the message says which).
class IRichEditParent {
public:
    virtual ~IRichEditParent() = default;
    virtual intptr_t OnEditorMessage(unsigned message, uintptr_t wParam, intptr_t lParam) = 0;
};

// The system beep of a rejected change, Escape and a failed Backspace; tests record it.
void EditorBeep();
void setEditorBeepHook(std::function<void()> hook);

// Change descriptions (the lParam of the change-starting notice).
enum ChangeDescription : uint32_t {
    ChangeTypedGraphic = 0x80110001,
    ChangeTypedWhite = 0x80120001,
    ChangeTypedOther = 0x80140001,
    ChangeDeleteKeyOne = 0x80100002,
    ChangeDeleteKeyMany = 0x80200002,
    ChangePasteOne = 0x110008,
    ChangePasteMany = 0x210008,
    ChangeInsertObject = 0x80010,
    ChangeFormatOne = 0x100004,
    ChangeFormatMany = 0x200004,
    ChangeDeleteSelection = 0x210020,
    ChangeDeleteOne = 0x110020,
};

// Format mask bits of ApplyFormat and the selection format.
enum FormatMask : uint32_t { MaskSize = 0x80000000, MaskFace = 0x20000000, MaskCharSet = 0x08000000,
                             MaskEffects = 0x60F, MaskAll = 0xA800060F };

class CMRichEditWnd : public QWidget {
    Q_OBJECT
public:
    explicit CMRichEditWnd(QWidget* parentWidget = nullptr);
    ~CMRichEditWnd() override;

    // Binds the window to its parent, reference device and text; 0 when it cannot.
    int Create(IRichEditParent* parent, QPaintDevice* reference, CMRichEditCP* model, const QRect& rect);
    CMRichEditLayout& layoutObject() { return *layout_; }
    CMRichEditCP& model() { return layout_->model(); }
    const CMRichEditCP& model() const { return layout_->model(); }
    QPaintDevice* reference() const { return reference_; }

    // --- layout ----------------------------------------------------------------------------
    int Layout();  // 1 accepted, 0 rejected
    void ResizeEditor(int width, int height, bool layOut);
    void Reset(const _CharFormat& format);
    bool Load(TStream& s, int major, int minor);
    void SetVerticalText(bool on);
    // Stores the alignment (horizontal 0-4, vertical 0-2) in the settings; lays out and places the
    // caret as the settings' relayout and caret-refresh switches say.
    void SetHorzAlignment(int alignment);
    void SetVertAlignment(int alignment);
    // Draws the text for printing at (x, y) device pixels, black on white.
    void Draw(QPainter& painter, int x, int y);
    QSizeF lastContentSize() const { return lastContent_; }
    bool hasAcceptedText() const { return hasAccepted_; }
    bool lastLayoutAccepted() const { return lastAnswer_ == 1; }

    // --- editing ---------------------------------------------------------------------------
    int InsertText(const QByteArray& bytes, const _CharFormat* format = nullptr);
    int InsertRtf(const QByteArray& rtf);
    int InsertObject(std::unique_ptr<CCharRec> record, const _CharFormat* format = nullptr);
    void ApplyFormat(const QByteArray& face, int sizePoints, uint32_t effects, int charSet, uint32_t mask);
    int DeleteSelection(bool layOut);
    // Deletes the character at an index, -1 standing for the caret's; the end mark stays.
    int DeleteChar(int index);
    void ClearAll();

    // --- queries ----------------------------------------------------------------------------
    struct SelectionFormat {
        uint32_t mask = MaskAll;
        QByteArray face;
        int sizePoints = 0;
        uint32_t effects = 0;
        int charSet = 1;
    };
    SelectionFormat GetSelectionFormat() const;
    int selectedCount() const;
    int firstSelected() const;
    int lastSelected() const;
    QByteArray SelectionText() const;
    QByteArray WholeText(int* count = nullptr) const;
    int SelectionRtf(QByteArray* out) const;
    int RangeRtf(int first, int last, QByteArray* out) const;
    // The caret's line in screen pixels at the zoom: its width with bearings, ascent plus descent.
    QSize CaretLineSize() const;
    int SelectRange(int from, int to);
    void ClearSelection();
    _CharFormat typingFormat() const { return model().typingFormat; }
    void setTypingFormat(const _CharFormat& f) { layout_->model().typingFormat = f; }

    // --- caret -------------------------------------------------------------------------------
    void PlaceCaret();
    void ShowCaret();
    void HideCaret(bool completely = false);
    bool caretShown() const { return caretShows_ > 0; }
    QRect caretRect() const { return caretRect_; }
    int caretSlant() const { return caretSlant_; }
    int HitTest(QPoint p) const;
    // The caret index moved to another line at the caret's horizontal position.
    int MoveToLine(int line) const;
    void FlushCaretNotices();

    // --- input (also used by tests) ----------------------------------------------------------
    void OnKey(int key, Qt::KeyboardModifiers mods);
    void OnChar(int code);
    int WordStart(int index, bool doubleClick) const;
    int WordEnd(int index, bool doubleClick) const;

    int pixelTwipsX() const { return pxX_; }
    int pixelTwipsY() const { return pxY_; }
    const QImage& rendering() const { return rendering_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void alignmentChanged();
    intptr_t send(unsigned message, uintptr_t wParam, intptr_t lParam);
    void post(unsigned message, uintptr_t wParam, intptr_t lParam);
    QSize availableTwips();
    void render(QSize availableTwips);
    void drawChar(QPainter& p, const CCharRec& r, int x, int y, uint32_t text, uint32_t back, const QRect* clip,
                  bool printed, int dpiX, int dpiY) const;
    void toggleSelect(int index);
    void afterInput();
    bool measureAndFit(FitDecision& decision, QSize& avail);

    IRichEditParent* parent_ = nullptr;
    QPaintDevice* reference_ = nullptr;
    std::unique_ptr<CMRichEditLayout> layout_;
    QImage rendering_;
    int caretShows_ = 0;
    QRect caretRect_;
    int caretSlant_ = 0;
    int lastNavKey_ = 0, upDownFrom_ = -1;
    int dragAnchor_ = -1, lastDrag_ = -1;
    int pxX_ = 15, pxY_ = 15;
    QSizeF lastContent_;
    QByteArray accepted_;  // the last accepted text, snapshot form
    bool hasAccepted_ = false;
    int lastAnswer_ = 1;
    int caretPos_[2] = {0, 0};
};

}  // namespace tape
