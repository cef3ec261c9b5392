#pragma once
// `TRichEdit3`, the rich-text edit in which an object's text is typed on the label: shown at the
// label's zoom, optionally shrunk (one percent at a time, never below 1 %) until it fits the
// object's box, centred as a block and aligned to the top, centre or bottom of the box; with its
// own undo of up to 64 snapshots. Font sizes are kept as the label's points (a property of each
// character format) and shown at the zoom in force, so the rich text read back never depends on
// the zoom. The rich text is Qt's rich-text (HTML) form of the document.
#include <QTextEdit>
#include <deque>

namespace labeldesigner {

enum class TVerticalAlignment { vaTop, vaCenter, vaBottom };

// The character-format property holding a character's size in the label's points.
constexpr int kLabelPointsProperty = QTextFormat::UserProperty + 1;

// The plain text of our rich text, right-trimmed of blanks and control characters (the one
// reading of a rich text that address-book and plug-in operations use).
QString RtfToPlainText(const QString& rich);

class TRichEdit3 : public QTextEdit {
public:
    explicit TRichEdit3(QWidget* parent = nullptr);

    int Zoom() const { return zoom_; }
    void setZoom(int zoom);
    TVerticalAlignment VerticalAlignment() const { return valign_; }
    void setVerticalAlignment(TVerticalAlignment a);
    bool CenterBlock() const { return centerBlock_; }
    void setCenterBlock(bool on);
    bool ShrinkToFit() const { return shrink_; }
    void setShrinkToFit(bool on);
    int VisibleWidth = 0, VisibleHeight = 0;
    // Without it a Tab is no character of the text: it goes the window's way (its parents' key
    // handling: the designer's Tab selects the next object, elsewhere the focus moves on).
    bool WantTabs = false;
    // The zoom the text is shown at after the last layout (Zoom, or less when shrunk).
    int shownZoom() const { return shown_; }
    QSize textExtent() const { return extent_; }
    QPoint blockOffset() const { return offset_; }

    // The default font of text typed into an empty control (a font description).
    void setDefaultFont(const QString& description);
    QString defaultFont() const { return defaultFont_; }

    void UpdateLayout();
    void SelectAllText();

    // The content with the label's sizes; loading takes sizes as the label's points.
    QString richText() const;
    void setRichText(const QString& rich);
    // Plain text in two fonts: the first line's and the other lines'.
    void setPlainTextWithFonts(const QString& text, const QString& firstLine, const QString& otherLines);

    // Applies a character format (sizes in the label's points) to the selection, or to what is
    // typed next when nothing is selected; takes an undo snapshot first.
    void applyFormat(const QTextCharFormat& format);

    void SaveUndo();
    void Undo();
    bool CanUndo() const { return !undo_.empty(); }
    void ClearUndo() { undo_.clear(); }
    int undoCount() const { return static_cast<int>(undo_.size()); }
    static constexpr int kUndoDepth = 64;
    void PastePlainText();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    struct TUndoRec {
        int selStart = 0, selLength = 0;
        QString content;
    };
    void showAtZoom(int zoom);
    QSize measure() const;
    void changed();

    int zoom_ = 100;
    int shown_ = 100;
    TVerticalAlignment valign_ = TVerticalAlignment::vaTop;
    bool centerBlock_ = false;
    bool shrink_ = false;
    bool layingOut_ = false;
    QSize extent_;
    QPoint offset_;
    QString defaultFont_ = QStringLiteral("Arial, 12");
    std::deque<TUndoRec> undo_;
};

}  // namespace labeldesigner
