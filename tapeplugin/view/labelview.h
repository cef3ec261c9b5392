#pragma once
// CParioKoviLabel: the window that shows one tape label. It draws the tape at the screen zoom with
// its cut lines, corner marks and border, holds the label's page settings (in its
// TapeLabelDocument), computes the geometry from them and the printer's bands, writes the
// editor's settings before every layout, answers the editor's requests, draws the label when
// printing, and runs the clipboard, the context menu, pictures, barcodes and the undo snapshots.
// Its parent is the document pane, which it reaches through CParioKoviLabelOwner.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

#include "tapeplugin/label/tapelabel.h"
#include "tapeplugin/text/charformat.h"

namespace tape {

class CMRichEditWnd;
class IRichEditParent;
class CCharRecBarcode;
struct LogFont;

// What the view asks of the pane and, through it, of the host. Every call has a default that
// does nothing, so a view can live without a pane (tests, previews).
class CParioKoviLabelOwner {
public:
    virtual ~CParioKoviLabelOwner() = default;
    virtual void AddInRequestFocus() {}
    virtual void OnAddInGetFocus() {}
    virtual void OnAddInLoseFocus() {}
    virtual void OnContextHelp(int topic) {}
    // The character at `index` is a barcode the user double-clicked.
    virtual void ShowBarcodeDialogFor(int index) {}
    // The text's extent changed: the pane sizes itself around the view again.
    virtual void Relayout(bool force) {}
    virtual void UpdateLengthControl() {}
    // The host's font toolbar (type 0, colour 0) and caret position.
    virtual void SetFontAttributes(const QByteArray& face, int sizePoints, uint32_t style, uint32_t mask) {}
    virtual void OnCaretPositionChange(QPoint viewPixels, int caretHeight) {}
    // The host's rulers: the printable band in twips, read and set.
    virtual bool GetRulerBand(bool horizontal, int& from, int& to) { return false; }
    virtual void SetRulerBand(bool horizontal, int from, int to) {}
    // The pane's "Debug" option: the rendered text area marked.
    virtual bool DebugOption() const { return false; }
};

class CParioKoviLabel : public QWidget {
    Q_OBJECT
public:
    // Menu commands the view takes (the host's ids).
    enum Command : int {
        CmdUndo = 57643,
        CmdRedo = 57644,
        CmdCut = 57635,
        CmdCopy = 57634,
        CmdPaste = 57637,
        CmdSelectAll = 57642
    };
    enum PasteKind : int { PasteText = 1, PastePictures = 2, PasteAll = 3 };
    enum HorzAlign : int { AlignLeft = 0, AlignRight = 1, AlignCentre = 2, AlignBlock = 3 };

    explicit CParioKoviLabel(TapePrinterDriver* driver = nullptr, CParioKoviLabelOwner* owner = nullptr);
    ~CParioKoviLabel() override;

    void setOwner(CParioKoviLabelOwner* owner) { owner_ = owner ? owner : &nullOwner_; }
    // The label's stored state (file operations, printer manager, undo history).
    TapeLabelDocument& document() { return doc_; }
    const TapeLabelDocument& document() const { return doc_; }
    CPrinterManager& printers() { return *doc_.printers; }
    CMRichEditWnd* editor() const { return editor_; }

    // --- page settings (each marks the view for layout when it changes the geometry) ------
    void SetTapeCode(int code);
    void SetOrientation(int orientation);  // also forgets the automatic length
    void SetZoom(int percent);
    void SetTapeColour(uint32_t colour);
    void SetInkColour(uint32_t colour);
    void SetHorizontalAlignment(int alignment);
    void SetVerticalAlignment(int alignment);
    void SetBorder(int style);
    void SetFixedLength(int twips);  // at or above the maximum: the maximum
    void SetLengthMode(int mode);    // 0 automatic, 1 fixed
    void SetDefaultFormat(const _CharFormat& format);
    void SetTabInterval(int twips);
    void SetTabStops(const CTabStopList& stops);
    void SaveTabStops();     // the copy a tab change is rolled back to
    void RestoreTabStops();
    void SetLastPrintedTape(int code) { doc_.lastPrintedTape = code; }
    // The highest code from 4 down to 0 that the current printer offers, -1 when none.
    int DefaultTapeCode() const;
    void MarkForLayout() { layoutNeeded_ = true; }

    int tapeCode() const { return doc_.tape; }
    int orientation() const { return doc_.orient; }
    bool isVertical() const { return doc_.orient == 1; }
    int lengthMode() const { return doc_.lengthMode; }
    int fixedLength() const { return doc_.fixedLength; }
    int automaticLength() const { return autoLength_; }
    int minimumLength() const;
    int maximumLength() const;
    uint32_t tapeColour() const { return uint32_t(doc_.tapeColor); }
    uint32_t inkColour() const { return inkColour_; }
    int zoom() const { return zoom_; }
    int border() const { return doc_.border; }
    int horizontalAlignment() const { return doc_.horzAlignment; }
    int verticalAlignment() const { return doc_.vertAlignment; }
    int tabInterval() const { return doc_.tabInterval; }
    const CTabStopList& tabStops() const { return doc_.tabStops; }
    const _CharFormat& defaultFormat() const { return doc_.defaultFormat; }
    int lastPrintedTape() const { return doc_.lastPrintedTape; }
    bool isModified() const { return doc_.modified; }
    void setModified(bool m) { doc_.modified = m; }
    QString fileName() const { return doc_.fileName; }
    void setFileName(const QString& name) { doc_.fileName = name; }
    bool layoutNeeded() const { return layoutNeeded_; }

    // --- geometry (twips, page coordinates) ------------------------------------------------
    int GetContentLength() const;
    QPoint GetBorderThickness() const;  // (x, y)
    QRect ComputeLabelRect();
    QRect contentRect() const { return content_; }
    QSize pageSize() const;  // the whole tape piece, twips
    QSize pagePixels() const;  // the page at the zoom, screen pixels
    // Into the bounds; answers whether it was within them.
    bool ClampLength(int& value) const;
    void OnContentExtent(int width, int height);
    // The extent of the content across the tape (height of a horizontal label), for the settings
    // as they stand.
    int ExtentAcrossTape() const;

    // --- windows and layout ----------------------------------------------------------------
    bool CreateEditor(QWidget* pane, const QRect& rect);
    bool FitViewWindow(QRect requested);
    bool UpdateLayout(bool force);
    bool ApplyLayoutSettings(bool force);

    // --- drawing -----------------------------------------------------------------------------
    void DrawTape(QPainter& painter);
    void DrawContent(QPainter& painter, const QRect& rect);  // printing
    void DrawBorder(QPainter& painter, const QRect& rect, int style, bool printing);

    // --- editing -----------------------------------------------------------------------------
    bool IsCaretShown() const;
    // The view holds the focus: its caret shows, or its editor has the keyboard focus while a
    // selection hides the caret.
    bool HoldsFocus() const;
    bool CopySelection();
    bool PasteClipboard(int kinds);
    bool CanPaste() const;
    // `face` null or empty: the typing face; size in points or -1; style or -1.
    void InsertTextAt(const QByteArray& text, const QByteArray* face, int sizePoints, int style, int charSet);
    void ApplyFormatToSelection(const QString& face, int sizePoints, uint32_t style, int charSet, uint32_t colour,
                                uint32_t mask);
    bool InsertPicture(const QString& fileName);
    bool InsertPicture(const QImage& bitmap);
    bool InsertRecord(std::unique_ptr<CCharRec> record);
    bool InsertBarcodeRecord(const QByteArray& data, int symbology, int size, int textPosition, const LogFont* font);
    // A barcode record made for this label (its height across the tape, measured): the pane's
    // barcode dialog builds it; null without a reference device.
    std::unique_ptr<CCharRecBarcode> MakeBarcodeRecord(const QByteArray& data, int symbology, int size,
                                                       int textPosition, const LogFont* font);
    // The free length of a fixed label for a barcode (the content length less the text's own
    // extent, unless the only selected character is a barcode that will be replaced).
    int FreeLengthForBarcode() const;
    // Widths of a barcode record in twips along the tape, measured with the reference device.
    int BarcodeLength(CCharRecBarcode& record) const;
    static std::unique_ptr<CCharRec> CreateObjectRecord(const QByteArray& className);
    void ClearUndo();

    // Replaces the selection with text in the typing format (the pane's InsertText and the date).
    void ReplaceSelection(const QByteArray& text);
    bool DeleteSelection();
    void SelectAll();
    int selectedCount() const;
    QByteArray selectedText() const;
    // The only selected character when it is a barcode, else null.
    CCharRecBarcode* selectedBarcode() const;
    CCharRecBarcode* barcodeAt(int index) const;
    QByteArray wholeText() const;  // the byte codes, objects as 30
    int textLength() const;        // characters without the end mark
    // A new label: the text cleared in the default format, undo and tab stops emptied, not
    // modified, no file name.
    void ResetLabel();

    // The menu commands 57643, 57635, 57634, 57637, 57642.
    bool OnCommand(int id);
    bool CanUndo() const;
    bool CanRedo() const;
    // The context menu at a point of the editor (its items enabled as the label allows); tests
    // read the enabled items without showing it.
    struct ContextMenuState {
        bool undo = false, cut = false, copy = false, paste = false, selectAll = false;
    };
    ContextMenuState contextMenuState() const;

    // --- file ----------------------------------------------------------------------------------
    bool SaveLabelBody(TStream& s, int major, int minor);
    bool LoadLabelBody(TStream& s, int major, int minor);

    // The answer to a tab measured at `startX` (content coordinates): kind and position.
    struct TabAnswer {
        int kind = 0, position = 0;
    };
    TabAnswer TabPositionFor(int startX) const;

    // The editor's notices (the registered messages of the editor), answered as the window's
    // message handler does.
    intptr_t OnEditorMessage(unsigned message, uintptr_t wParam, intptr_t lParam);

    // Resizing a fixed label's end with the mouse: 0 none, 1 over the end, 2 dragging.
    int resizeState() const { return resizeState_; }
    QRect endZone() const { return endZone_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void syncDocument() const;
    QRect labelRect() const;  // ComputeLabelRect without keeping it
    void layOut();
    QRect contentPixels() const;
    void showContextMenu(QPoint editorPoint);
    void dragTo(int x);

    TapeLabelDocument doc_;
    CParioKoviLabelOwner* owner_ = nullptr;
    CParioKoviLabelOwner nullOwner_;
    CMRichEditWnd* editor_ = nullptr;
    uint32_t inkColour_ = 0;
    int zoom_ = 100;
    int autoLength_ = -1;
    CTabStopList savedTabStops_;
    bool layoutNeeded_ = false;
    QRect content_;
    QPoint caretPoint_;
    int lastChange_ = 0;
    int resizeState_ = 0;
    QRect endZone_;
    int dragFloor_ = -1;
    std::unique_ptr<UndoGrouping> grouping_;
    std::unique_ptr<IRichEditParent> link_;
};

}  // namespace tape
