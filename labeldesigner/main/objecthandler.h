#pragma once
// `TObjHandler`, the designer's hand on the objects of the open label: the selection, the corner
// handles, moving and resizing with the mouse, new objects at a cascading place, Tab through the
// objects, keeping objects inside the printable area, and the in-place text editor over text and
// address objects. Every coordinate is label twips at 100 %; the objects live in the label engine
// and are written back with `SetInfo` / `SetAttributesEx`. The window is reached through
// `HandlerView`; the frames are painted by `DrawSelection` on each paint of the pad.
#include "platform/labelengine/labelrecords.h"

#include <QCursor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace labeldesigner {

struct TwipsRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const TwipsRect&) const = default;
};

// Pad pixels and twips at a zoom (percent) and screen pixels per inch.
int padToViewTwips(int pixel, int ppi);             // for the engine's hit test
int padToLabelTwips(int pixel, int ppi, int zoom);  // for the handler
int labelTwipsToPad(int twips, int ppi, int zoom);
// Half the side of a handle square in pixels at 100 %, about 5 device pixels at any zoom.
int handleSizeFor(int ppi, int zoom);

// The window as the handler sees it.
class HandlerView {
public:
    virtual ~HandlerView() = default;
    virtual void repaintPad() = 0;
    virtual void setPadCursor(Qt::CursorShape shape) = 0;
    virtual void setPadCursor(const QCursor& cursor) { setPadCursor(cursor.shape()); }  // a screen cursor
    virtual void updatePasteButton() {}
    virtual void enableCheckAddress(bool) {}
    virtual void removeAddressTarget(const QString&) {}
    virtual bool hasOpenFile() const { return false; }  // a label file is open (not a new label)
    virtual void setPadActive(bool) {}
    // The paste destination among several data-taking objects (`TPasteDlg`); -1 cancelled.
    virtual int choosePasteDestination(const QStringList& names) { return names.isEmpty() ? -1 : 0; }
};

// The in-place text editor over a text or address object.
struct EditorRequest {
    labelengine::Handle object = labelengine::kNoObject;
    int type = 0;
    int zoom = 100;
    QRect place;        // pad pixels
    QPoint clickOffset;  // pixels at the zoom from the object's top-left; (-1, -1) none
    qint64 clickTime = 0;
    bool existing = true;  // not the object being created
};
class InPlaceEditor {
public:
    virtual ~InPlaceEditor() = default;
    virtual bool showing() const = 0;
    virtual void open(const EditorRequest& request) = 0;
    virtual void close() = 0;
    virtual QString text() const = 0;
};

// Start values of new objects, from the user settings.
struct NewObjectDefaults {
    QString defaultFont = QStringLiteral("Arial, 12");  // font description
    QString logoFile;
    bool allowFiveDigitBarcodes = false;
    QString carriedAddress;  // the last address edited in place, when there is one
};

class TObjHandler {
public:
    enum Mode : int { Idle = 0, MovingOne = 1, MovingSeveral = 2, Resizing = 3, DoubleClick = 6 };
    enum AxisLock : int { Free = 0, Undecided = 1, VerticalOnly = 2, HorizontalOnly = 3 };

    TObjHandler(HandlerView& view, InPlaceEditor& editor);
    ~TObjHandler();

    // set by the label-change step of the pad
    TwipsRect printableArea;
    // the design tool just clicked (object kind), -1 none; the line tool clicked was the vertical one
    int PendingTool = -1;
    bool VerticalLineTool = false;
    NewObjectDefaults defaults;

    void setZoom(int zoom, int ppi);  // handle size and the zoom of the hover hit test
    int handleSize() const { return handleSize_; }
    int zoom() const { return zoom_; }

    void StopEditTimer();
    void ArmEditTimer(labelengine::Handle object);
    bool editTimerActive() const { return editTimer_.isActive(); }
    void editTimerTick();  // what the timer does when it fires
    void OpenTextEditor(labelengine::Handle object, int zoom, qint64 clickTime, QPoint offset);
    void CloseTextEditor(bool deleteIfEmpty);
    void CommitTextEditor() { CloseTextEditor(true); }
    // The editor closed by itself (Escape, Ctrl+Enter, a double click) with this text: an empty
    // object being created goes.
    void EditorClosed(const QString& text);
    // The selection's frames and bounds after its objects changed.
    void refreshSelection();

    void MouseDown(int x, int y, int zoom, labelengine::Handle object, Qt::KeyboardModifiers shift);
    bool RightMouseDown(int x, int y, int zoom, labelengine::Handle object);
    void MouseUp(int x, int y);
    void MouseMove(int x, int y, Qt::KeyboardModifiers shift);
    void AddNewObject(bool inPlace);

    void SelectAll();
    void ClearSelection();
    // Drops from the selection (and as the current object) what is no longer on the label.
    void ForgetVanishedObjects();
    int SelectedCount() const { return static_cast<int>(selection_.size()); }
    void DeleteSelected();
    void BringToFront();
    void SendToBack();
    // Paints the frames of the selection (handles unless a drag is under way) and the drag outline;
    // the painter maps one unit to a pixel at 100 %.
    void DrawSelection(QPainter& painter, bool withHandles) const;
    static int ObjectType(labelengine::Handle h);
    bool InPrintableArea(int x, int y) const;
    std::vector<labelengine::LabelObjectInfo> EnumObjects(bool dataOnly) const;
    bool PasteTextIntoObject(const QString& text);
    void TabSelect(int key, bool shiftDown);
    void ClampObjectsToPrintableArea();
    struct SelectionExtents {
        int minWidth = 0x8000, minHeight = 0x8000, maxWidth = 0, maxHeight = 0;
        int minLeft = 0x8000, minTop = 0x8000, maxRight = 0, maxBottom = 0;
    };
    SelectionExtents GetSelectionExtents() const;
    // 0 none, 1 top-left, 2 top-right (a line's far end), 3 bottom-left, 4 bottom-right
    static int HitHandle(labelengine::Handle object, int x, int y);

    // state
    int mode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    int axisLock() const { return axisLock_; }
    int hitHandle() const { return hitHandle_; }
    const std::vector<labelengine::Handle>& selection() const { return selection_; }
    bool isSelected(labelengine::Handle h) const;
    TwipsRect bounds() const { return bounds_; }
    labelengine::Handle currentObject() const { return current_; }
    void setCurrentObject(labelengine::Handle h);
    labelengine::Handle objectBeingCreated() const { return creating_; }
    QPoint cascadePoint() const { return cascade_; }
    void resetCascade() { cascade_ = QPoint(-1, -1); }  // the next new object goes to the first place
    bool dragging() const { return (mode_ >= MovingOne && mode_ <= Resizing) && moved_; }

private:
    void recomputeBounds();
    QPoint clampToArea(int x, int y) const;
    void placeCurvedText(const labelengine::LabelObjectInfo& before, labelengine::LabelObjectInfo& after) const;
    TwipsRect objectRect(labelengine::Handle h) const;

    HandlerView& view_;
    InPlaceEditor& editor_;
    std::vector<labelengine::Handle> selection_;
    TwipsRect bounds_;
    int mode_ = Idle;
    int axisLock_ = Free;
    QPoint start_, last_;
    labelengine::Handle current_ = labelengine::kNoObject;
    int currentType_ = -1;
    bool moved_ = false;
    int hitHandle_ = 0;
    QTimer editTimer_;
    QPoint cascade_{-1, -1};
    labelengine::Handle creating_ = labelengine::kNoObject;
    bool justPressed_ = false;
    bool editorWasOpen_ = false;
    bool closingEditor_ = false;
    int handleSize_ = 5;
    int zoom_ = 100;
    int ppi_ = 96;
};

}  // namespace labeldesigner
