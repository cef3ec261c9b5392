/*
 * Edits a label's formatted text at any zoom while keeping its real font sizes. Each run carries
 * its size in label points as a format property, and the visible font size is derived from it, so
 * zooming back and forth loses nothing. UpdateLayout is the centre: it scales the runs, measures
 * the text, shrinks it if asked and places it in the box, with layingOut_ keeping it from being
 * entered again. Loading stamps the label sizes, and richText turns the view back into unscaled
 * HTML. Undo works on such HTML snapshots, which have to be taken before a change.
 */
#include "labeldesigner/editor/richedit.h"

#include "platform/labelengine/fontdescription.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <vector>

namespace labeldesigner {

namespace {

// The font size set here is the unscaled one; the caller scales it itself or runs UpdateLayout
// afterwards.
QTextCharFormat formatOfDescription(const QString& description) {
    const labelengine::FontDescription d = labelengine::parseFontDescription(description);
    QTextCharFormat f;
    f.setFontFamilies({d.name});
    f.setFontWeight(d.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(d.italic);
    f.setFontUnderline(d.underline);
    f.setFontStrikeOut(d.strikeOut);
    f.setProperty(kLabelPointsProperty, double(d.points));
    f.setFontPointSize(d.points);
    return f;
}

// The property comes first because the font size is the displayed one: a 12 point run at zoom 50
// shows 6, and only the property still says 12.
double pointsOf(const QTextCharFormat& f, double fallback) {
    const QVariant v = f.property(kLabelPointsProperty);
    if (v.isValid()) return v.toDouble();
    return f.fontPointSize() > 0 ? f.fontPointSize() : fallback;
}

// Document positions, with to just past the last character.
struct Run {
    int from, to;
    double points;
};

// The runs of a document with their sizes in the label's points.
std::vector<Run> runsOf(const QTextDocument& doc, double fallback) {
    std::vector<Run> runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.isValid())
                runs.push_back({frag.position(), frag.position() + frag.length(), pointsOf(frag.charFormat(), fallback)});
        }
    return runs;
}

// Every run shown at points x zoom / 100.
void scaleDocument(QTextDocument& doc, double fallback, int zoom, bool keepPoints) {
    // Runs are gathered before any change, since new formats can split or join the fragments being
    // walked. The positions stay valid because the text itself is not altered.
    const std::vector<Run> runs = runsOf(doc, fallback);
    QTextCursor c(&doc);
    for (const Run& r : runs) {
        QTextCharFormat f;
        // Sizes have to stay above zero: 10 points at zoom 3 would be 0.3 and is raised to 0.5.
        f.setFontPointSize(std::max(0.5, r.points * zoom / 100.0));
        if (keepPoints) f.setProperty(kLabelPointsProperty, r.points);
        c.setPosition(r.from);
        c.setPosition(r.to, QTextCursor::KeepAnchor);
        c.mergeCharFormat(f);
    }
    if (!keepPoints) {
        // the stored form carries no size property
        for (const Run& r : runs) {
            QTextCursor rc(&doc);
            rc.setPosition(r.from);
            rc.setPosition(r.to, QTextCursor::KeepAnchor);
            // Merging can add or replace properties but not remove them, so the whole format is
            // read, stripped and set again. The cursor reports the format of the character before
            // its position, here the run's last.
            QTextCharFormat f = rc.charFormat();
            f.clearProperty(kLabelPointsProperty);
            rc.setCharFormat(f);
        }
    }
}

}  // namespace

// The input is read as HTML. Blanks at the start are kept, and a text of nothing but blanks comes
// out empty.
QString RtfToPlainText(const QString& rich) {
    QTextDocument doc;
    doc.setHtml(rich);
    QString plain = doc.toPlainText();
    // right-trimmed of blanks and control characters
    qsizetype n = plain.size();
    while (n > 0 && plain[n - 1].unicode() <= 32) --n;
    plain.truncate(n);
    return plain;
}

TRichEdit3::TRichEdit3(QWidget* parent) : QTextEdit(parent) {
    setUndoRedoEnabled(false);  // our own snapshots
    setLineWrapMode(QTextEdit::NoWrap);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without a margin the measured size is that of the text alone.
    document()->setDocumentMargin(0);
    setTabChangesFocus(false);
    connect(this, &QTextEdit::textChanged, this, [this] { changed(); });
}

void TRichEdit3::setZoom(int zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    UpdateLayout();
}

void TRichEdit3::setVerticalAlignment(TVerticalAlignment a) {
    if (a == valign_) return;
    valign_ = a;
    UpdateLayout();
}

void TRichEdit3::setCenterBlock(bool on) {
    if (on == centerBlock_) return;
    centerBlock_ = on;
    UpdateLayout();
}

void TRichEdit3::setShrinkToFit(bool on) {
    shrink_ = on;
    // UpdateLayout looks for this mode and, when the box has a width, turns it into a fixed line
    // width without word wrap.
    if (on) setLineWrapMode(QTextEdit::NoWrap);
    UpdateLayout();
}

void TRichEdit3::setDefaultFont(const QString& description) {
    defaultFont_ = description;
    const labelengine::FontDescription d = labelengine::parseFontDescription(description);
    QFont f(d.name);
    // Uses shown_, the scale on screen after any shrinking, not zoom_. At shown_ 50 a 12 point
    // font appears as 6, while the typing format below keeps 12 as its label size.
    f.setPointSizeF(std::max(0.5, d.points * shown_ / 100.0));
    f.setBold(d.bold);
    f.setItalic(d.italic);
    f.setUnderline(d.underline);
    f.setStrikeOut(d.strikeOut);
    document()->setDefaultFont(f);
    QTextCharFormat typed = formatOfDescription(description);
    typed.setFontPointSize(std::max(0.5, d.points * shown_ / 100.0));
    setCurrentCharFormat(typed);
}

void TRichEdit3::changed() {
    if (layingOut_) return;
    // Text standing at the top left without shrinking keeps its place as it grows, so typing there
    // needs no new layout.
    if (centerBlock_ || valign_ != TVerticalAlignment::vaTop || shrink_) UpdateLayout();
}

void TRichEdit3::showAtZoom(int zoom) {
    const double fallback = labelengine::parseFontDescription(defaultFont_).points;
    const QTextCharFormat typing = currentCharFormat();
    scaleDocument(*document(), fallback, zoom, true);
    QFont f = document()->defaultFont();
    f.setPointSizeF(std::max(0.5, fallback * zoom / 100.0));
    document()->setDefaultFont(f);
    // An empty document has no runs to scale, so the size for the next typed character lives in
    // the typing format and is scaled there.
    if (document()->isEmpty()) {
        QTextCharFormat t = typing;
        const double pt = pointsOf(typing, fallback);
        t.setProperty(kLabelPointsProperty, pt);
        t.setFontPointSize(std::max(0.5, pt * zoom / 100.0));
        setCurrentCharFormat(t);
    }
    shown_ = zoom;
}

// The text's own extent; the document keeps the box's width, in which its lines stand left, centred
// or right as their paragraphs are aligned.
QSize TRichEdit3::measure() const {
    QTextDocument* d = document();
    const qreal boxWidth = d->textWidth();
    // adjustSize picks a text width of its own, so the box's width is saved before and put back
    // after measuring.
    d->adjustSize();
    // Rounded up so that a fraction of a pixel is not cut off: 101.2 counts as 102.
    const QSize e(qCeil(d->idealWidth()), qCeil(d->size().height()));
    d->setTextWidth(boxWidth);
    return e;
}

void TRichEdit3::UpdateLayout() {
    if (layingOut_) return;
    layingOut_ = true;
    // Keeps the format changes made below from being reported as edits through textChanged.
    const QSignalBlocker block(document());
    int z = std::max(1, zoom_);
    showAtZoom(z);
    QSize e = measure();
    if (shrink_ && VisibleWidth > 0 && VisibleHeight > 0) {
        int zx = z, zy = z;
        // With zoom 100, a box 200 wide and text 300 wide, this gives 100 * 200 / 300 = 66. The
        // smaller of the two results wins, and text that already fits is not enlarged.
        if (e.width() > VisibleWidth) zx = static_cast<int>(qint64(zoom_) * VisibleWidth / e.width());
        if (e.height() > VisibleHeight) zy = std::min(static_cast<int>(qint64(zoom_) * VisibleHeight / e.height()), zoom_);
        z = std::max(1, std::min(zx, zy));
        if (z != zoom_) {
            showAtZoom(z);
            e = measure();
            // Text does not scale exactly with its font size, so the computed zoom may still be
            // slightly too large; it goes down by one until the text fits or reaches 1.
            while (z > 1 && (e.width() > VisibleWidth || e.height() > VisibleHeight)) {
                --z;
                showAtZoom(z);
                e = measure();
            }
        }
    }
    extent_ = e;
    offset_ = QPoint();
    // Text 120 wide in a box of 200 starts at 40. Text larger than the box stays at offset 0.
    if (centerBlock_ && VisibleWidth - e.width() > 0) offset_.setX((VisibleWidth - e.width()) / 2);
    if (valign_ == TVerticalAlignment::vaCenter && VisibleHeight - e.height() > 0)
        offset_.setY((VisibleHeight - e.height()) / 2);
    else if (valign_ == TVerticalAlignment::vaBottom && VisibleHeight - e.height() > 0)
        offset_.setY(VisibleHeight - e.height());
    setViewportMargins(offset_.x(), offset_.y(), 0, 0);
    // The lines stand in the box's width, left, centred or right as their paragraphs are aligned,
    // and still never wrap.
    if (const int lineBox = VisibleWidth - offset_.x(); lineBox > 0 && lineWrapMode() == QTextEdit::NoWrap) {
        setWordWrapMode(QTextOption::NoWrap);
        setLineWrapMode(QTextEdit::FixedPixelWidth);
    }
    // Set again in each layout, because the line width depends on the offset just computed.
    if (lineWrapMode() == QTextEdit::FixedPixelWidth) setLineWrapColumnOrWidth(std::max(1, VisibleWidth - offset_.x()));
    viewport()->update();
    layingOut_ = false;
}

void TRichEdit3::SelectAllText() { selectAll(); }

QString TRichEdit3::richText() const {
    // Works on a copy, so the view keeps its zoom. The copy is scaled to 100, so a run of 12
    // points shown as 6 is stored as 12.
    QTextDocument copy;
    const labelengine::FontDescription d = labelengine::parseFontDescription(defaultFont_);
    QFont base(d.name);
    base.setPointSizeF(d.points);
    copy.setDefaultFont(base);
    QTextCursor(&copy).insertFragment(QTextDocumentFragment(document()));
    scaleDocument(copy, labelengine::parseFontDescription(defaultFont_).points, 100, false);
    return copy.toHtml();
}

void TRichEdit3::setRichText(const QString& rich) {
    {
        // Holds back textChanged while the content is replaced; Undo, which wants it, emits it
        // afterwards.
        const QSignalBlocker block(this);
        layingOut_ = true;
        setHtml(rich);
        document()->setDocumentMargin(0);
        // sizes read are the label's points
        const double fallback = labelengine::parseFontDescription(defaultFont_).points;
        const std::vector<Run> runs = runsOf(*document(), fallback);
        QTextCursor c(document());
        for (const Run& r : runs) {
            QTextCharFormat f;
            f.setProperty(kLabelPointsProperty, r.points);
            c.setPosition(r.from);
            c.setPosition(r.to, QTextCursor::KeepAnchor);
            c.mergeCharFormat(f);
        }
        layingOut_ = false;
    }
    UpdateLayout();
}

void TRichEdit3::setPlainTextWithFonts(const QString& text, const QString& firstLine, const QString& otherLines) {
    {
        const QSignalBlocker block(this);
        layingOut_ = true;
        setPlainText(text);
        QTextCursor c(document());
        c.select(QTextCursor::Document);
        c.setCharFormat(formatOfDescription(firstLine));
        // Text typed into an empty box takes the first line's font too.
        setCurrentCharFormat(formatOfDescription(firstLine));
        // Every line is a block of its own, so with a single line there is no second block and the
        // first font stands for all.
        const QTextBlock second = document()->begin().next();
        if (second.isValid()) {
            QTextCursor rest(document());
            rest.setPosition(second.position());
            rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            rest.setCharFormat(formatOfDescription(otherLines));
        }
        layingOut_ = false;
    }
    UpdateLayout();
}

void TRichEdit3::applyFormat(const QTextCharFormat& format) {
    // Taken before the format changes, so Undo returns to the old look.
    SaveUndo();
    QTextCharFormat f = format;
    // A new size is expected in the property: 20 points at shown_ 50 is set as 10. The next layout
    // scales from the property, not from the font size.
    if (f.hasProperty(kLabelPointsProperty)) f.setFontPointSize(std::max(0.5, f.doubleProperty(kLabelPointsProperty) * shown_ / 100.0));
    QTextCursor c = textCursor();
    if (c.hasSelection()) c.mergeCharFormat(f);
    mergeCurrentCharFormat(f);
    UpdateLayout();
}

void TRichEdit3::SaveUndo() {
    TUndoRec r;
    // At full depth the oldest snapshot is dropped and its record reused; all its fields are
    // filled again below.
    if (undo_.size() >= static_cast<size_t>(kUndoDepth)) {
        r = std::move(undo_.front());
        undo_.pop_front();
    }
    const QTextCursor c = textCursor();
    r.selStart = c.selectionStart();
    r.selLength = c.selectionEnd() - c.selectionStart();
    // Stored in label points, so a snapshot can be restored at another zoom.
    r.content = richText();
    undo_.push_back(std::move(r));
}

void TRichEdit3::Undo() {
    if (undo_.empty()) return;
    const TUndoRec r = std::move(undo_.back());
    undo_.pop_back();
    setRichText(r.content);
    QTextCursor c(document());
    // characterCount includes the final paragraph end, so the last valid position is one less: 0
    // in an empty document.
    c.setPosition(std::min(r.selStart, document()->characterCount() - 1));
    c.setPosition(std::min(r.selStart + r.selLength, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(c);
    emit textChanged();  // the content loaded back is a change like any other
}

void TRichEdit3::PastePlainText() {
    SaveUndo();
    QClipboard* clip = QApplication::clipboard();
    const QString text = clip->text();
    clip->setText(text);  // only the text remains on the clipboard
    // Replaces any selection and takes the format at the cursor, as no formatting comes with plain
    // text.
    textCursor().insertText(text);
}

void TRichEdit3::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && !WantTabs &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Ignored so that the key goes on to the parent, which can move the focus.
        e->ignore();
        return;
    }
    if (e->matches(QKeySequence::Undo)) {
        Undo();
        return;
    }
    // Handled before the general SaveUndo below, since PastePlainText takes its own snapshot and
    // one paste should be one undo step.
    if (e->matches(QKeySequence::Paste)) {
        PastePlainText();
        return;
    }
    // Taken before QTextEdit acts on the key, so each typed character can be undone by itself.
    // Arrow keys carry no text and leave no snapshot.
    if (!e->text().isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) SaveUndo();
    QTextEdit::keyPressEvent(e);
}

bool TRichEdit3::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void TRichEdit3::insertFromMimeData(const QMimeData* source) {
    // Formatting offered along with the text is left behind, so foreign fonts and sizes do not get
    // into the label.
    if (source->hasText()) textCursor().insertText(source->text());
}

}  // namespace labeldesigner
