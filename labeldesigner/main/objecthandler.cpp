/*
 * Turns mouse, key and timer events on a label design pad into selecting, moving, resizing,
 * creating and editing label objects. The engine owns the objects; the handler keeps their handles
 * and reads their records again when it needs them. A press picks a mode, moves during a drag
 * change only the bounds_ rectangle, and the release writes the result to the engine. Coordinates
 * are label twips until they are drawn or passed to the in-place editor. creating_ marks a new
 * object whose text is still being typed, and closing its editor decides whether it stays.
 */
#include "labeldesigner/main/objecthandler.h"

#include "labeldesigner/main/designcursors.h"

#include "labeldesigner/common/utilities.h"
#include "platform/labelengine/fontdescription.h"
#include "platform/labelengine/labelengine.h"
#include "platform/labelengine/twips.h"

#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace labeldesigner {

using labelengine::engine;
using labelengine::Handle;
using labelengine::kNoObject;
using labelengine::LabelObjectInfo;
using labelengine::mulDiv;

// An inch is 1440 twips, so 10 pixels at 96 ppi are 150 twips. Zoom plays no part here.
int padToViewTwips(int pixel, int ppi) { return mulDiv(pixel, 1440, ppi); }
// 144000 is 1440 times 100, which cancels the percent in zoom: 96 pixels at 96 ppi and zoom 200
// are 720 label twips.
int padToLabelTwips(int pixel, int ppi, int zoom) { return mulDiv(pixel, 144000, ppi * zoom); }
// The inverse of padToLabelTwips, in two integer steps: 1440 twips at zoom 50 become 720, then 48
// pixels at 96 ppi. Each step drops fractions, so a round trip need not return the exact start
// value.
int labelTwipsToPad(int twips, int ppi, int zoom) { return mulDiv(mulDiv(twips, zoom, 100), ppi, 1440); }
// Half the side of a handle in pixels before zoom. It shrinks as zoom grows, about 4.8 at 96 ppi
// and zoom 100 but 2.4 at zoom 200, so that it looks the same size once a zoomed painter scales
// it.
int handleSizeFor(int ppi, int zoom) { return mulDiv(72, ppi * 100, zoom * 1440); }

namespace {

constexpr int kNear = 72;        // twips around a corner that grab its handle
constexpr int kDragStart = 200;  // twips a single object must be dragged before it moves

// The zone includes its lower edge but not its upper one: a corner at 1000 is grabbed from 928
// through 1071.
bool nearPoint(int x, int y, int cx, int cy) {
    return x >= cx - kNear && x < cx + kNear && y >= cy - kNear && y < cy + kNear;
}

// The record carries the handle in and the data out, so the handle must be set before GetInfo. An
// empty result means no object or one the engine can't report; callers skip it, which lets stale
// handles in the selection do no harm.
std::optional<LabelObjectInfo> infoOf(Handle h) {
    LabelObjectInfo info;
    info.handle = h;
    if (h == kNoObject || !engine().GetInfo(info)) return std::nullopt;
    return info;
}

std::optional<labelengine::ObjectAttributes> attributesOf(Handle h) {
    labelengine::ObjectAttributes attr;
    if (h == kNoObject || !engine().GetAttributesEx(h, attr)) return std::nullopt;
    return attr;
}

// Empty for an object that isn't a line as well as for a missing one, so callers need no separate
// type check.
std::optional<labelengine::LineObjAttr> lineOf(Handle h) {
    const auto attr = attributesOf(h);
    if (!attr || !std::holds_alternative<labelengine::LineObjAttr>(*attr)) return std::nullopt;
    return std::get<labelengine::LineObjAttr>(*attr);
}

// Has a value only for curved text that is centred on the label, the one kind whose position is
// restricted when it is moved or resized.
std::optional<labelengine::CircTextObjAttr> centredCurvedText(Handle h) {
    const auto attr = attributesOf(h);
    if (!attr || !std::holds_alternative<labelengine::CircTextObjAttr>(*attr)) return std::nullopt;
    const auto& c = std::get<labelengine::CircTextObjAttr>(*attr);
    if (!c.centredOnLabel) return std::nullopt;
    return c;
}

// half of a value, rounded to the nearest with halves to even
int halfToEven(int v) { return static_cast<int>(std::nearbyint(v / 2.0)); }

// The table is indexed by the kind number, so its order and length must match the engine's kinds.
// Anything out of range, such as -1, gets the general name.
const char* nameBase(int kind) {
    static const char* const bases[] = {"TEXT", "ADDRESS", "GRAPHIC", "RECTANGLE", "LINE",
                                        "BARCODE", "COUNTER", "DATE-TIME", "CURVED-TEXT"};
    return kind >= 0 && kind < labelengine::kKindCount ? bases[kind] : "OBJECT";
}

// A missing object yields an empty string, so it can't be told apart here from one without text.
QString textOf(Handle h) {
    const auto attr = attributesOf(h);
    return attr ? labelengine::attributeText(*attr) : QString();
}

}  // namespace

// Runs at 60 percent of the system's double-click time: 500 ms gives 300 ms. The lower limit of 1
// keeps the interval positive if the system reports a tiny value.
TObjHandler::TObjHandler(HandlerView& view, InPlaceEditor& editor) : view_(view), editor_(editor) {
    editTimer_.setSingleShot(true);
    editTimer_.setInterval(std::max(1, QApplication::doubleClickInterval() * 6 / 10));
    QObject::connect(&editTimer_, &QTimer::timeout, [this] { editTimerTick(); });
}

TObjHandler::~TObjHandler() = default;

// The handle size depends on both values, so it is worked out again here.
void TObjHandler::setZoom(int zoom, int ppi) {
    zoom_ = zoom;
    ppi_ = ppi;
    handleSize_ = handleSizeFor(ppi, zoom);
}

void TObjHandler::StopEditTimer() { editTimer_.stop(); }

// Tests the cached type of the current object, not that of the argument, so setCurrentObject must
// have run for the same object first. Kinds other than text and address never start the timer.
void TObjHandler::ArmEditTimer(Handle object) {
    if (object != kNoObject && (currentType_ == labelengine::KindText || currentType_ == labelengine::KindAddress))
        editTimer_.start();
}

// Opens whatever object is current when the time runs out. With no click behind it, the request
// carries time 0 and the offset (-1, -1).
void TObjHandler::editTimerTick() {
    editTimer_.stop();
    if (current_ != kNoObject) OpenTextEditor(current_, zoom_, 0, QPoint(-1, -1));
}

// Finishes an earlier edit before starting this one, and sets the mode to Idle so that a following
// release isn't taken for the end of a drag. A handle the engine doesn't know opens nothing.
void TObjHandler::OpenTextEditor(Handle object, int zoom, qint64 clickTime, QPoint offset) {
    CommitTextEditor();
    mode_ = Idle;
    try {
        const auto info = infoOf(object);
        if (!info) return;
        EditorRequest r;
        r.object = object;
        r.type = info->type;
        r.zoom = zoom;
        int w = labelTwipsToPad(info->width, ppi_, zoom), h = labelTwipsToPad(info->height, ppi_, zoom);
        // At a quarter turn the sides change places: an object of 176 by 56 pixels asks for an
        // editor 56 wide and 176 high, before the one pixel border on each side is added.
        if (info->rotation == 90 || info->rotation == 270) std::swap(w, h);
        r.place = QRect(labelTwipsToPad(info->left, ppi_, zoom) - 1, labelTwipsToPad(info->top, ppi_, zoom) - 1, w + 2,
                        h + 2);
        r.clickOffset = offset;
        r.clickTime = clickTime;
        // False only for the object that creating_ names, so the editor can tell a new object from
        // one that was already on the label.
        r.existing = object != creating_;
        editor_.open(r);
    } catch (...) {
        // the editor simply stays closed
    }
}

// Ends the edit from the handler's side. An object that was there before is left as it is; one
// still being created is deleted if its text is empty and the caller asks for that.
void TObjHandler::CloseTextEditor(bool deleteIfEmpty) {
    if (!editor_.showing()) return;
    // While the flag is set EditorClosed returns at once, so a notification sent during close()
    // can't handle the same object twice. The destructor clears the flag on each way out,
    // including the early return.
    struct Closing {
        bool& flag;
        explicit Closing(bool& f) : flag(f) { flag = true; }
        ~Closing() { flag = false; }
    } closing(closingEditor_);
    if (creating_ == kNoObject) {
        editor_.close();
        return;
    }
    const Handle created = creating_;
    // The text is read before close(), since the decision below depends on what stood in the
    // editor.
    const bool empty = editor_.text().isEmpty();
    editor_.close();
    creating_ = kNoObject;
    if (empty && deleteIfEmpty) {
        // The handle leaves the selection and current_ before the object is deleted, so neither
        // keeps a handle to something that is gone.
        selection_.erase(std::remove(selection_.begin(), selection_.end(), created), selection_.end());
        if (current_ == created) current_ = kNoObject;
        engine().DeleteLabelObject(created);
        // With no file open, dropping the empty object also drops the modified mark, so a label on
        // which nothing was kept doesn't count as changed.
        if (!view_.hasOpenFile()) engine().SetModified(labelengine::kFalse);
        view_.repaintPad();
    }
}

// Handles an editor that closed by itself, and only for an object being created. The selection is
// emptied in either case; the object itself is deleted only when no text was entered.
void TObjHandler::EditorClosed(const QString& text) {
    if (closingEditor_ || creating_ == kNoObject) return;
    const Handle created = creating_;
    creating_ = kNoObject;
    selection_.clear();
    bounds_ = {};
    if (text.isEmpty()) {
        if (current_ == created) setCurrentObject(kNoObject);
        engine().DeleteLabelObject(created);
        view_.setPadCursor(Qt::ArrowCursor);
        if (!view_.hasOpenFile()) engine().SetModified(labelengine::kFalse);
    }
    view_.repaintPad();
}

// For use after objects have changed in the engine, because bounds_ is a stored copy and doesn't
// follow them.
void TObjHandler::refreshSelection() {
    recomputeBounds();
    view_.repaintPad();
}

bool TObjHandler::isSelected(Handle h) const {
    return std::find(selection_.begin(), selection_.end(), h) != selection_.end();
}

// Sets handle and type together, since ArmEditTimer relies on the cached type. The type is -1 for
// no object and for one the engine can't report.
void TObjHandler::setCurrentObject(Handle h) {
    current_ = h;
    currentType_ = h == kNoObject ? -1 : ObjectType(h);
}

int TObjHandler::ObjectType(Handle h) {
    const auto info = infoOf(h);
    return info ? info->type : -1;
}

// All four edges count as inside, so a point returned by clampToArea for an ordinary area passes
// this test.
bool TObjHandler::InPrintableArea(int x, int y) const {
    return x >= printableArea.left && x <= printableArea.right && y >= printableArea.top && y <= printableArea.bottom;
}

// std::clamp requires that the lower limit not exceed the upper one. The inner max guarantees this
// even for an area whose right is less than its left, where the result is simply left.
QPoint TObjHandler::clampToArea(int x, int y) const {
    return QPoint(std::clamp(x, printableArea.left, std::max(printableArea.left, printableArea.right)),
                  std::clamp(y, printableArea.top, std::max(printableArea.top, printableArea.bottom)));
}

TwipsRect TObjHandler::objectRect(Handle h) const {
    const auto info = infoOf(h);
    if (!info) return {};
    return {info->left, info->top, info->left + info->width, info->top + info->height};
}

// Rebuilds the rectangle around all selected objects: spans 100 to 300 and 500 to 900 give 100 to
// 900. During a drag bounds_ holds the moving outline, so a call in the middle would throw the
// drag's progress away.
void TObjHandler::recomputeBounds() {
    bool any = false;
    TwipsRect b;
    for (Handle h : selection_) {
        const auto info = infoOf(h);
        if (!info) continue;
        const TwipsRect r{info->left, info->top, info->left + info->width, info->top + info->height};
        // The first object found starts the union, so the default rectangle never takes part in it
        // and can't stretch the result.
        if (!any) {
            b = r;
            any = true;
        } else {
            b = {std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right), std::max(b.bottom, r.bottom)};
        }
    }
    bounds_ = any ? b : TwipsRect{};
}

// Returns 0 for no hit, otherwise 1 top left, 2 top right, 3 bottom left, 4 bottom right. A line
// has only 1 at its start and 2 at its far end. On objects so small that the zones overlap the
// first corner tested wins, which favours the top left.
int TObjHandler::HitHandle(Handle object, int x, int y) {
    const auto info = infoOf(object);
    if (!info) return 0;
    if (nearPoint(x, y, info->left, info->top)) return 1;
    if (info->type == labelengine::KindLine) {
        const auto line = lineOf(object);
        // The length comes from the line's own attributes, with the record's width standing in if
        // they can't be read.
        const int length = line ? line->length : info->width;
        const bool vertical = line && line->orientation != 0;
        const int fx = vertical ? info->left : info->left + length;
        const int fy = vertical ? info->top + length : info->top;
        return nearPoint(x, y, fx, fy) ? 2 : 0;
    }
    const int r = info->left + info->width, b = info->top + info->height;
    if (nearPoint(x, y, r, info->top)) return 2;
    if (nearPoint(x, y, r, b)) return 4;
    if (nearPoint(x, y, info->left, b)) return 3;
    return 0;
}

// Decides what the press begins: nothing, a resize, a change of selection or a move. Only the
// handler's own state is set up here; the object's new place reaches the engine in MouseUp.
void TObjHandler::MouseDown(int x, int y, int zoom, Handle object, Qt::KeyboardModifiers shift) {
    zoom_ = zoom;
    // The press after a double click only ends that state. MouseUp leaves the mode alone, so it
    // lasts from the double click's release until here.
    if (mode_ == DoubleClick) {
        mode_ = Idle;
        view_.repaintPad();
        return;
    }
    // While a new object is still without text, a press inside the printable area is ignored and
    // one outside only commits the edit. Neither starts a selection or a drag.
    if (creating_ != kNoObject && editor_.showing() && editor_.text().isEmpty()) {
        if (!InPrintableArea(x, y)) CommitTextEditor();
        return;
    }
    // Remembered for the rest of the click: a press on empty space that closed an editor doesn't
    // clear the selection as well.
    editorWasOpen_ = false;
    if (editor_.showing()) {
        CommitTextEditor();
        editorWasOpen_ = true;
    }
    int hit = 0;
    // Handles of selected objects take precedence over the object the caller found, because a
    // handle's zone reaches 72 twips beyond its object and may lie over another one.
    for (Handle h : selection_) {
        if ((hit = HitHandle(h, x, y)) != 0) {
            object = h;
            break;
        }
    }
    // Must come before ArmEditTimer below, which reads the type cached here.
    if (object != kNoObject) setCurrentObject(object);

    // A handle may be grabbed outside the printable area; the body of an object may not.
    if (object != kNoObject && (hit != 0 || InPrintableArea(x, y))) {
        moved_ = false;
        if (hit != 0 && isSelected(object)) {
            // Resizing works on one object, so grabbing a handle in a larger selection reduces it
            // to that object.
            if (selection_.size() > 1) selection_ = {object};
            recomputeBounds();
            mode_ = Resizing;
            hitHandle_ = hit;
            // With Shift held the direction is settled by the first real movement in MouseMove and
            // then stays until the next press.
            axisLock_ = shift.testFlag(Qt::ShiftModifier) ? Undecided : Free;
        } else if (shift.testFlag(Qt::ControlModifier)) {
            // Control adds or removes the object and sets no drag mode.
            if (isSelected(object))
                selection_.erase(std::remove(selection_.begin(), selection_.end(), object), selection_.end());
            else
                selection_.push_back(object);
            recomputeBounds();
        } else if (!isSelected(object)) {
            selection_ = {object};
            recomputeBounds();
            mode_ = MovingOne;
            justPressed_ = true;
        } else {
            recomputeBounds();
            if (selection_.size() == 1) {
                mode_ = MovingOne;
                justPressed_ = true;
            } else {
                mode_ = MovingSeveral;
                // For several objects start_ is the corner of their bounds, not the press point.
                // MouseUp measures the distance moved against it, which is why the assignment
                // below leaves it alone in this mode.
                start_ = QPoint(bounds_.left, bounds_.top);
            }
            ArmEditTimer(object);
        }
        QPoint p(x, y);
        // A handle can be pressed outside the area, while MouseMove measures from clamped points.
        // Clamping here too avoids a jump on the first move.
        if (mode_ == Resizing) p = clampToArea(x, y);
        if (mode_ != MovingSeveral) start_ = p;
        last_ = p;
        view_.repaintPad();
        return;
    }
    if (!editorWasOpen_) {
        const bool had = !selection_.empty();
        ClearSelection();
        setCurrentObject(kNoObject);
        mode_ = Idle;
        if (had) view_.repaintPad();
    }
}

// In a drag, moves and resizes bounds_ without touching the engine; otherwise only picks the
// cursor. Repeated events at the same point are dropped.
void TObjHandler::MouseMove(int x, int y, Qt::KeyboardModifiers) {
    if (QPoint(x, y) == last_) return;
    // The range test needs the drag modes to be neighbours in the enum, with MovingOne first and
    // Resizing last.
    if (mode_ >= MovingOne && mode_ <= Resizing) {
        CommitTextEditor();
        // Movement cancels the pending edit. It is started again at the end if clamping left no
        // movement at all, as when the pointer slides about outside the area.
        const bool timerRan = editTimer_.isActive();
        editTimer_.stop();
        QPoint p = clampToArea(x, y);
        if (!moved_) view_.setPadCursor(mode_ == Resizing ? Qt::PointingHandCursor
                                        : mode_ == MovingOne ? Qt::ClosedHandCursor : Qt::SizeAllCursor);
        moved_ = true;
        int dx = p.x() - last_.x(), dy = p.y() - last_.y();
        if (mode_ == MovingOne && justPressed_) {
            // last_ isn't advanced on this return, so the distance adds up from the press. Going
            // 150 twips right and then 60 more gives a dx of 210, which passes the limit and is
            // applied in full.
            if (std::abs(dx) < kDragStart && std::abs(dy) < kDragStart) return;
            justPressed_ = false;
        }
        if (mode_ == Resizing) {
            // The larger distance wins and a tie goes to vertical: 30 across and 10 down locks to
            // horizontal, and dy is dropped from then on.
            if (axisLock_ == Undecided && (dx != 0 || dy != 0))
                axisLock_ = std::abs(dy) < std::abs(dx) ? HorizontalOnly : VerticalOnly;
            if (axisLock_ == HorizontalOnly) {
                dy = 0;
                p.setY(last_.y());
            } else if (axisLock_ == VerticalOnly) {
                dx = 0;
                p.setX(last_.x());
            }
            TwipsRect& b = bounds_;
            // Only the length of a line changes; movement across it is ignored.
            if (ObjectType(current_) == labelengine::KindLine) {
                const auto line = lineOf(current_);
                const bool vertical = line && line->orientation != 0;
                int& from = vertical ? b.top : b.left;
                int& to = vertical ? b.bottom : b.right;
                (hitHandle_ == 1 ? from : to) += vertical ? dy : dx;
                // When the dragged end passes the other one, the two swap and so does the handle,
                // so the pointer keeps hold of the same end. Dragging the start of 1000 to 1500 by
                // 600 gives 1500 to 1600, now held by handle 2.
                if (from > to) {
                    std::swap(from, to);
                    hitHandle_ = hitHandle_ == 1 ? 2 : 1;
                }
            } else {
                if (hitHandle_ == 1 || hitHandle_ == 3) b.left += dx;
                if (hitHandle_ == 2 || hitHandle_ == 4) b.right += dx;
                if (hitHandle_ == 1 || hitHandle_ == 2) b.top += dy;
                if (hitHandle_ == 3 || hitHandle_ == 4) b.bottom += dy;
                // Crossing the opposite side mirrors the rectangle and exchanges 1 with 2 and 3
                // with 4. The vertical case below exchanges 1 with 3 and 2 with 4, so one move
                // past both sides turns 1 into 2 and then into 4.
                if (b.left > b.right) {
                    std::swap(b.left, b.right);
                    hitHandle_ = hitHandle_ == 1 ? 2 : hitHandle_ == 2 ? 1 : hitHandle_ == 3 ? 4 : 3;
                }
                if (b.top > b.bottom) {
                    std::swap(b.top, b.bottom);
                    hitHandle_ = hitHandle_ == 1 ? 3 : hitHandle_ == 3 ? 1 : hitHandle_ == 2 ? 4 : 2;
                }
            }
            // The pointer is already clamped, but the press may have been off the corner by up to
            // 72 twips, so an edge can still overshoot the area.
            if (b.left < printableArea.left) b.left = printableArea.left;
            else if (b.right > printableArea.right) b.right = printableArea.right;
            if (b.top < printableArea.top) b.top = printableArea.top;
            else if (b.bottom > printableArea.bottom) b.bottom = printableArea.bottom;
        } else {
            // After a move, the next new object starts again from the area's corner instead of
            // continuing the cascade.
            cascade_ = QPoint(-1, -1);
            TwipsRect& b = bounds_;
            auto shiftBy = [&b](int sx, int sy) {
                b.left += sx;
                b.right += sx;
                b.top += sy;
                b.bottom += sy;
            };
            shiftBy(dx, dy);
            // Moves the whole rectangle back so that its size is kept: with the area ending at
            // 5000, 4000 to 5100 becomes 3900 to 5000. The right and bottom come last, so they win
            // for bounds larger than the area.
            if (b.left < printableArea.left) shiftBy(printableArea.left - b.left, 0);
            if (b.top < printableArea.top) shiftBy(0, printableArea.top - b.top);
            if (b.right > printableArea.right) shiftBy(printableArea.right - b.right, 0);
            if (b.bottom > printableArea.bottom) shiftBy(0, printableArea.bottom - b.bottom);
        }
        last_ = p;
        view_.repaintPad();
        if (timerRan && dx == 0 && dy == 0) editTimer_.start();
        return;
    }
    // hovering: show what a press would do
    for (Handle h : selection_) {
        if (const int hit = HitHandle(h, x, y)) {
            hitHandle_ = hit;
            // Handles 1 and 4 lie on one diagonal, 2 and 3 on the other, and the cursor's slant
            // follows that.
            view_.setPadCursor(hit == 1 || hit == 4 ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
            return;
        }
    }
    // The engine is asked in zoomed twips: 1000 at zoom 50 is passed as 500.
    const Handle under = engine().WhichObject(mulDiv(x, zoom_, 100), mulDiv(y, zoom_, 100));
    if (under != kNoObject) view_.setPadCursor(screenCursor(kMoveCur));
    else view_.setPadCursor(Qt::ArrowCursor);
}

// Keeps centred curved text from being moved off its centre. Up to display mode 1 both coordinates
// are restored; above that only one is, so the text can still move vertically at 0 or 180 degrees
// and horizontally at other rotations.
void TObjHandler::placeCurvedText(const LabelObjectInfo& before, LabelObjectInfo& after) const {
    const auto c = centredCurvedText(before.handle);
    if (!c) return;
    if (c->displayMode <= 1) {
        after.left = before.left;
        after.top = before.top;
    } else if (before.rotation == 0 || before.rotation == 180) {
        after.left = before.left;
    } else {
        after.top = before.top;
    }
}

// Ends the drag and writes bounds_ to the engine. A press without movement counts as a click
// instead and may start the edit timer. Afterwards the bounds are read back from the engine,
// because centred curved text may not have landed where the outline was.
void TObjHandler::MouseUp(int, int) {
    view_.setPadCursor(Qt::ArrowCursor);
    if (mode_ == DoubleClick) return;
    if ((mode_ == MovingOne || mode_ == Resizing) && !moved_) {
        view_.repaintPad();
        ArmEditTimer(current_);
    } else if ((mode_ == MovingOne || mode_ == Resizing) && current_ != kNoObject) {
        if (const auto info = infoOf(current_)) {
            LabelObjectInfo next = *info;
            next.left = bounds_.left;
            next.top = bounds_.top;
            if (mode_ == MovingOne) {
                placeCurvedText(*info, next);
                // A press that moved less than the drag limit arrives here with unchanged bounds,
                // and the engine is then not called.
                if (next.left != info->left || next.top != info->top) engine().SetInfo(next);
            } else {
                if (info->type == labelengine::KindLine) {
                    if (auto line = lineOf(current_)) {
                        // A line stores its length twice, in its attributes and as a side of its
                        // record, so both are set. The side across the line keeps its old value.
                        line->length = line->orientation != 0 ? bounds_.height() : bounds_.width();
                        engine().SetAttributesEx(current_, *line);
                        if (line->orientation != 0) next.height = line->length;
                        else next.width = line->length;
                    }
                } else {
                    next.width = bounds_.width();
                    next.height = bounds_.height();
                }
                if (const auto c = centredCurvedText(current_)) {
                    labelengine::LabelInfo label;
                    engine().GetLabelInfo(label);
                    // Centred text is placed by the label's full size, not by the printable area.
                    // In these modes it must also be square, so the smaller side counts: a side of
                    // 1201 on a label 5000 wide leaves 3799, and half of that, 1899.5, becomes
                    // 1900.
                    if (c->displayMode <= 1) {
                        const int side = std::min(next.width, next.height);
                        next.width = next.height = side;
                        next.left = halfToEven(label.labelWidth - side);
                        next.top = halfToEven(label.labelHeight - side);
                    } else if (info->rotation == 0 || info->rotation == 180) {
                        next.left = halfToEven(label.labelWidth - next.width);
                    } else {
                        next.top = halfToEven(label.labelHeight - next.height);
                    }
                }
                engine().SetInfo(next);
            }
        }
        view_.repaintPad();
    } else if (mode_ == MovingSeveral && moved_) {
        // These are the old corner minus the new one, hence the subtraction below: a corner that
        // went from 1000 to 1300 gives -300, and each object's left grows by 300. One shared shift
        // keeps the objects' spacing.
        const int dx = start_.x() - bounds_.left, dy = start_.y() - bounds_.top;
        for (Handle h : selection_) {
            const auto info = infoOf(h);
            if (!info) continue;
            LabelObjectInfo next = *info;
            next.left -= dx;
            next.top -= dy;
            placeCurvedText(*info, next);
            engine().SetInfo(next);
        }
        recomputeBounds();
        view_.repaintPad();
    } else if (current_ != kNoObject && isSelected(current_) && !editorWasOpen_) {
        view_.repaintPad();
    }
    mode_ = Idle;
    moved_ = false;
    recomputeBounds();
}

// Returns whether an object ended up selected. An object that already belongs to the selection
// leaves the others selected too; one outside it replaces them. A running drag is dropped without
// being written.
bool TObjHandler::RightMouseDown(int x, int y, int, Handle object) {
    mode_ = Idle;
    setCurrentObject(object);
    bool selected = false;
    if (object != kNoObject && InPrintableArea(x, y)) {
        if (!isSelected(object)) selection_ = {object};
        recomputeBounds();
        selected = true;
    } else {
        ClearSelection();
        setCurrentObject(kNoObject);
    }
    view_.repaintPad();
    return selected;
}

// Creates an object for the pending tool in three stages: place and size, start attributes, then
// adding and selecting it. With inPlace the object is also tracked in creating_, so that it
// disappears again if its editor closes without text.
void TObjHandler::AddNewObject(bool inPlace) {
    using namespace labelengine;
    // An earlier creation that never received text is removed before a new one starts.
    if (creating_ != kNoObject) {
        const int t = ObjectType(creating_);
        if ((t == KindText || t == KindAddress) && textOf(creating_).isEmpty()) engine().DeleteLabelObject(creating_);
        creating_ = kNoObject;
    }
    const int kind = PendingTool;
    if (kind < 0 || kind >= kKindCount) return;
    const TwipsRect& a = printableArea;
    const int pw = a.width(), ph = a.height();

    // place and size
    cascade_ = cascade_ == QPoint(-1, -1) ? QPoint(a.left, a.top + 180) : cascade_ + QPoint(180, 250);
    int left = cascade_.x(), top = cascade_.y(), width = 2640, height = 840;
    const bool inPlaceText = inPlace && kind == KindText;
    if (kind == KindGraphic || kind == KindCurvedText) {
        // A square side is cut to 70 percent of whichever dimension it exceeds: in an area 1000
        // wide and 600 high, 1200 becomes 700 and then 420.
        int side = 1200;
        if (side > pw) side = pw * 7 / 10;
        if (side > ph) side = ph * 7 / 10;
        width = height = side;
    } else if (kind == KindLine) {
        // The 30 twips across match the thickness of 2 set below, at the 15 twips per unit that
        // ClampObjectsToPrintableArea uses.
        width = VerticalLineTool ? 30 : 2640;
        height = VerticalLineTool ? 2640 : 30;
    } else if (inPlaceText) {
        LabelMargins m;
        LabelInfo label;
        engine().GetLabelMargins(m);
        engine().GetLabelInfo(label);
        // Taking the larger margin of each pair leaves equal space on both sides: margins 100 and
        // 200 on a label 5000 wide give a left of 200 and a width of 4600.
        const int mx = std::max(m.left, m.right), my = std::max(m.top, m.bottom);
        left = mx;
        top = my;
        width = label.labelWidth - 2 * mx;
        height = label.labelHeight - 2 * my;
    }
    if (kind != KindGraphic && kind != KindCurvedText && !inPlaceText) {
        // Both sides shrink together to keep the proportions: 2640 by 840 in an area 700 high
        // becomes 1848 by 588.
        if (width > pw) {
            width = width * 7 / 10;
            height = height * 7 / 10;
        }
        if (height > ph) {
            width = width * 7 / 10;
            height = height * 7 / 10;
        }
    }
    if (!inPlaceText) {
        // moved left or up to end inside; the cascade point goes with it
        if (left + width > a.right) left = std::max(a.left, a.right - width);
        if (top + height > a.bottom) top = std::max(a.top, a.bottom - height);
        cascade_ = QPoint(left, top);
    }

    // the start record
    ObjectAttributes attr = defaultAttributes(kind);
    // Sets fonts and layout but leaves the text alone, so the carried address assigned before the
    // call survives it.
    auto format = [&](TextFormatRec& f) {
        f.firstLineFont = f.otherLinesFont = defaults.defaultFont;
        f.justification = inPlace ? (1 << 30) : 0;
        f.verticalAlignment = inPlace ? 1 : 0;
        f.backgroundColour = 0x10FFFFFF;
    };
    switch (kind) {
    case KindText: {
        TextObjAttr t;
        t.variable = inPlace ? kTrue : kFalse;
        format(t.format);
        attr = t;
        break;
    }
    case KindAddress: {
        AddrObjAttr t;
        t.format.text = defaults.carriedAddress;
        format(t.format);
        t.barcodePosition = 1;
        t.fiveDigitBarcodes = defaults.allowFiveDigitBarcodes ? kTrue : kFalse;
        t.fixed = kFalse;
        attr = t;
        break;
    }
    case KindGraphic: {
        GraphicObjAttr g;
        g.source = 0;
        g.fileName = defaults.logoFile;
        attr = g;
        break;
    }
    case KindRectangle: {
        RectObjAttr r;
        r.fill = kFalse;
        r.borderType = 1;
        r.fillColour = 0xFFFFFF;
        attr = r;
        break;
    }
    case KindLine: {
        LineObjAttr l;
        // Taken from the size after shrinking, so the attributes and the object's box agree.
        l.length = VerticalLineTool ? height : width;
        l.orientation = VerticalLineTool ? 1 : 0;
        l.thickness = 2;
        attr = l;
        break;
    }
    case KindBarcode: {
        BarcodeObjAttr b;
        // The default font goes through its parsed form so that only the point size is replaced.
        FontDescription f = parseFontDescription(defaults.defaultFont);
        f.points = 10;
        b.font = fontDescriptionText(f);
        b.textPosition = 2;
        b.symbology = 0;
        b.size = 1;
        b.justification = 1;
        attr = b;
        break;
    }
    case KindCounter: {
        CounterObjAttr c;
        format(c.format);
        c.start = c.current = 1;
        c.width = 3;
        c.step = 1;
        c.leadingZeros = kTrue;
        attr = c;
        break;
    }
    case KindDateTime: {
        DateTimeObjAttr d;
        format(d.format);
        d.dateFormat = 1;
        d.includeTime = kFalse;
        d.hours24 = kFalse;
        attr = d;
        break;
    }
    case KindCurvedText: {
        CircTextObjAttr c;
        c.font = defaults.defaultFont;
        c.displayMode = 0;
        c.backgroundColour = 0x10FFFFFF;
        attr = c;
        break;
    }
    default:
        break;
    }

    const QString name = UniqueObjectName(engine(), QString::fromLatin1(nameBase(kind)));
    const Handle h = engine().AddObject(kind, name, left, top, width, height, 0, attr);
    // The tool is used up even if the engine refuses the object, so each choice of a tool makes
    // one attempt.
    PendingTool = -1;
    view_.setPadCursor(Qt::ArrowCursor);
    if (h == kNoObject) {  // the engine refused it: nothing to select
        view_.repaintPad();
        return;
    }
    if (kind == KindAddress) view_.enableCheckAddress(true);
    selection_ = {h};
    setCurrentObject(h);
    // Has to be set before the editor opens, since OpenTextEditor compares the handle with it to
    // fill in the request.
    if (inPlace) creating_ = h;
    recomputeBounds();
    view_.updatePasteButton();
    view_.repaintPad();
    view_.setPadActive(true);
    if (kind == KindText || kind == KindAddress) OpenTextEditor(h, zoom_, 0, QPoint(-1, -1));
}

// The commit comes first, while creating_ still names the new object: both ways of closing an
// editor look at it to decide whether an empty object must go. current_ is left as it was, so
// callers that want no current object reset it themselves.
void TObjHandler::ClearSelection() {
    CommitTextEditor();
    selection_.clear();
    creating_ = kNoObject;
    bounds_ = {};
}

void TObjHandler::SelectAll() {
    ClearSelection();
    for (const auto& o : engine().EnumLabelObjects()) selection_.push_back(o.handle);
    recomputeBounds();
    view_.repaintPad();
}

// Drops handles the engine no longer knows, then brings the current object and the bounds into
// line.
void TObjHandler::ForgetVanishedObjects() {
    std::erase_if(selection_, [](Handle h) { return !infoOf(h); });
    if (current_ != kNoObject && !infoOf(current_)) setCurrentObject(kNoObject);
    recomputeBounds();
}

void TObjHandler::DeleteSelected() {
    // Must stay ahead of the loop, because closing the editor of an empty new object erases from
    // selection_, which would upset the iteration.
    CommitTextEditor();
    for (Handle h : selection_) {
        // The name can be read only while the object exists, so this goes before the deletion.
        if (const auto info = infoOf(h)) view_.removeAddressTarget(info->name);
        engine().DeleteLabelObject(h);
    }
    ClearSelection();
    setCurrentObject(kNoObject);
    view_.updatePasteButton();
    // The address check stays enabled as long as at least one address object is left on the label.
    bool address = false;
    for (const auto& o : engine().EnumLabelObjects()) address |= o.type == labelengine::KindAddress;
    view_.enableCheckAddress(address);
    view_.repaintPad();
}

// Order changes apply to the current object, and only while exactly one is selected.
void TObjHandler::BringToFront() {
    if (selection_.size() != 1 || current_ == kNoObject) return;
    engine().BringObjectToFront(current_);
    view_.repaintPad();
}

void TObjHandler::SendToBack() {
    if (selection_.size() != 1 || current_ == kNoObject) return;
    engine().SendObjectToBack(current_);
    view_.repaintPad();
}

void TObjHandler::DrawSelection(QPainter& painter, bool withHandles) const {
    // Zoom is left out here, so the painter has to supply it; handleSize_ is already divided by it
    // to compensate.
    auto px = [this](int twips) { return mulDiv(twips, ppi_, 1440); };
    // from the press to the release the selection shows without handles; several objects show
    // their bounds as the drag's outline from the press, one object once it has started to move
    const bool pressed = mode_ >= MovingOne && mode_ <= Resizing;
    const bool drag = mode_ == MovingSeveral || (dragging() && !justPressed_);
    const bool handles = withHandles && !pressed;
    painter.save();
    // A pen of width 0 is cosmetic in Qt: one pixel wide whatever the painter's scale.
    QPen dotted(Qt::black, 0, Qt::DotLine);
    painter.setBrush(Qt::NoBrush);
    auto handle = [&](int x, int y) {
        painter.fillRect(QRect(x - handleSize_, y - handleSize_, 2 * handleSize_, 2 * handleSize_), Qt::black);
    };
    for (Handle h : selection_) {
        // The object being created has no frame here while its text is being entered.
        if (h == creating_) continue;
        const auto info = infoOf(h);
        if (!info) continue;
        const QRect r(px(info->left), px(info->top), px(info->width), px(info->height));
        painter.setPen(dotted);
        if (info->type == labelengine::KindLine) {
            const auto line = lineOf(h);
            const bool vertical = line && line->orientation != 0;
            const int length = px(line ? line->length : info->width);
            // Puts the frame line near the middle of the line's thickness, but at least one pixel
            // in: 30 twips at 96 ppi are 2 pixels, which gives 0 and so is raised to 1.
            const int inset = std::max(1, (vertical ? r.width() : r.height()) / 2 - 1);
            const QPoint a = vertical ? QPoint(r.left() + inset, r.top()) : QPoint(r.left(), r.top() + inset);
            const QPoint b = vertical ? a + QPoint(0, length) : a + QPoint(length, 0);
            painter.drawLine(a, b);
            if (handles) {
                handle(b.x(), b.y());
                handle(a.x(), a.y());
            }
        } else {
            painter.drawRect(r.adjusted(-2, -2, 2, 2));
            if (handles) {
                handle(r.left(), r.top());
                // Left plus width is used because QRect::right() lies one pixel short of it.
                handle(r.left() + r.width(), r.top());
                handle(r.left(), r.top() + r.height());
                handle(r.left() + r.width(), r.top() + r.height());
            }
        }
    }
    if (drag) {
        const QRect r(px(bounds_.left), px(bounds_.top), px(bounds_.width()), px(bounds_.height()));
        painter.setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
        if (ObjectType(current_) == labelengine::KindLine && selection_.size() == 1) {
            const auto line = lineOf(current_);
            if (line && line->orientation != 0) painter.drawLine(r.center().x(), r.top(), r.center().x(), r.bottom());
            else painter.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
        } else {
            painter.drawRect(r.normalized().adjusted(-2, -2, 2, 2));
        }
    }
    painter.restore();
}

std::vector<LabelObjectInfo> TObjHandler::EnumObjects(bool dataOnly) const {
    return dataOnly ? engine().EnumVariableObjects() : engine().EnumLabelObjects();
}

// A single candidate is taken without asking. With several the view lets the user choose, and an
// index outside the list means no choice was made. Returns true only if the engine accepted the
// new text.
bool TObjHandler::PasteTextIntoObject(const QString& text) {
    const auto objects = EnumObjects(true);
    if (objects.empty()) return false;
    size_t chosen = 0;
    if (objects.size() > 1) {
        QStringList names;
        for (const auto& o : objects) names << o.name;
        const int pick = view_.choosePasteDestination(names);
        if (pick < 0 || pick >= static_cast<int>(objects.size())) return false;
        chosen = static_cast<size_t>(pick);
    }
    // into a text or address object, as plain text (it replaces a rich text whole); false for any
    // other or a missing one
    auto attr = attributesOf(objects[chosen].handle);
    if (!attr) return false;
    labelengine::TextFormatRec* format = nullptr;
    if (auto* t = std::get_if<labelengine::TextObjAttr>(&*attr)) format = &t->format;
    else if (auto* a = std::get_if<labelengine::AddrObjAttr>(&*attr)) format = &a->format;
    else return false;
    format->text = text;
    format->richText = labelengine::kFalse;
    return engine().SetAttributesEx(objects[chosen].handle, *attr) != 0;
}

// Steps forward through the engine's object order, also with Shift, which adds the next object to
// the selection instead of replacing it.
void TObjHandler::TabSelect(int key, bool shiftDown) {
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return;
    const auto objects = engine().EnumLabelObjects();
    if (objects.empty()) return;
    if (objects.size() == 1 && isSelected(objects.front().handle)) return;
    if (!shiftDown) {
        CommitTextEditor();
        selection_.clear();
        creating_ = kNoObject;
    }
    // Wraps after the last object: with three objects, index 2 leads to 0. If the current object
    // isn't in the list, the first one is taken.
    size_t next = 0;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].handle == current_) next = i + 1 < objects.size() ? i + 1 : 0;
    const Handle h = objects[next].handle;
    if (!isSelected(h)) selection_.push_back(h);
    setCurrentObject(h);
    // Needs the type set by setCurrentObject just above. Several selected objects don't start an
    // edit.
    if (selection_.size() == 1) ArmEditTimer(h);
    recomputeBounds();
    view_.repaintPad();
}

// Each object is first pushed in from the left and top, then back from the right and bottom, and
// is made smaller only if it still sticks out. Moving is thus preferred to shrinking.
void TObjHandler::ClampObjectsToPrintableArea() {
    const TwipsRect& a = printableArea;
    for (const auto& before : engine().EnumLabelObjects()) {
        LabelObjectInfo o = before;
        o.left = std::max(o.left, a.left);
        o.top = std::max(o.top, a.top);
        if (o.type == labelengine::KindLine) {
            auto line = lineOf(o.handle);
            if (!line) continue;
            const int thick = line->thickness * 15;
            if (line->orientation != 0) {
                if (o.top + line->length > a.bottom) o.top = std::max(a.top, a.bottom - line->length);
                // Still true only for a line longer than the area: with 300 to 4000 available, a
                // length of 5000 is moved to 300 and cut to 3700.
                if (o.top + line->length > a.bottom) line->length = a.bottom - o.top;
                if (o.left + thick > a.right) o.left = std::max(a.left, a.right - thick);
                o.height = line->length;
            } else {
                if (o.left + line->length > a.right) o.left = std::max(a.left, a.right - line->length);
                if (o.left + line->length > a.right) line->length = a.right - o.left;
                if (o.top + thick > a.bottom) o.top = std::max(a.top, a.bottom - thick);
                o.width = line->length;
            }
            engine().SetAttributesEx(o.handle, *line);
        } else {
            if (o.left + o.width > a.right) o.left = std::max(a.left, a.right - o.width);
            if (o.top + o.height > a.bottom) o.top = std::max(a.top, a.bottom - o.height);
            if (o.left + o.width > a.right) o.width = a.right - o.left;
            if (o.top + o.height > a.bottom) o.height = a.bottom - o.top;
        }
        // Objects whose record didn't change are not written back.
        if (!(o == before)) engine().SetInfo(o);
    }
    recomputeBounds();
    view_.repaintPad();
}

// Collects the outer edges and the smallest and largest sizes of the selection. Objects the engine
// can't report are skipped, and with nothing selected the starting values are returned unchanged.
TObjHandler::SelectionExtents TObjHandler::GetSelectionExtents() const {
    SelectionExtents e;
    for (Handle h : selection_) {
        const auto info = infoOf(h);
        if (!info) continue;
        e.minLeft = std::min(e.minLeft, info->left);
        e.minTop = std::min(e.minTop, info->top);
        int right = info->left + info->width, bottom = info->top + info->height;
        bool hasWidth = true, hasHeight = true;
        int width = info->width, height = info->height;
        if (info->type == labelengine::KindLine) {
            const auto line = lineOf(h);
            if (line && line->orientation != 0) {
                height = line->length;
                bottom = info->top + line->length;
                // A line's thickness doesn't count as a size, so a vertical line has no width and
                // a horizontal one no height. If only vertical lines are selected, minWidth and
                // maxWidth keep their starting values.
                hasWidth = false;
            } else if (line) {
                width = line->length;
                right = info->left + line->length;
                hasHeight = false;
            }
        }
        e.maxRight = std::max(e.maxRight, right);
        e.maxBottom = std::max(e.maxBottom, bottom);
        if (hasWidth) {
            e.minWidth = std::min(e.minWidth, width);
            e.maxWidth = std::max(e.maxWidth, width);
        }
        if (hasHeight) {
            e.minHeight = std::min(e.minHeight, height);
            e.maxHeight = std::max(e.maxHeight, height);
        }
    }
    return e;
}

}  // namespace labeldesigner
