#pragma once
// Keeps a window's controls in proportion to its size: records their places once, then scales
// them by the ratio of the window's inner size to the recorded one. A control's Tag chooses what
// scales: "@" followed by any of L, T, W, H (Left, Top, Width, Height; X1, Y1, X2, Y2 of a line);
// a tag not starting with "@" scales everything; "@" alone keeps the control fixed.
#include <QPointer>
#include <QString>
#include <vector>

class Form;
class QWidget;

struct SavedControl {
    QPointer<QWidget> control;
    int a = 0, b = 0, c = 0, d = 0;  // Left, Top, Width, Height (line: X1, Y1, X2, Y2)
};

class clsResize {
public:
    clsResize();
    ~clsResize();

    Form* SourceForm() const { return form_; }
    void setSourceForm(Form* f);
    void ReInitialise();
    void SizeFormToScreen(int percentuale);
    void ResizeControls();

    bool needsSaving() const { return needsSaving_; }
    const std::vector<SavedControl>& saved() const { return saved_; }

private:
    void SaveInitialState();

    QPointer<Form> form_;
    int savedWidth_ = 0, savedHeight_ = 0;
    std::vector<SavedControl> saved_;
    bool needsSaving_ = true;
};

class QRect;
// The part of the screen's free area a station's windows use: no larger than the screen its layout
// is made for (a station of the 800x600 layout on a larger monitor keeps to 800x600 from the
// area's top left, as on its own screen).
QRect layoutArea(const QRect& free);

// A window designed larger than the screen (the layout's area of it), shrunk to fit it: every control's place and size and
// every font scaled by one factor, the window centred. A window that fits is left as it is.
void fitFormToScreen(Form& form);
// A title bar and border take some 40 px: a window that leaves less room on the screen goes
// without them.
inline constexpr int kWindowFramePixels = 40;
// A window a little larger than the screen leaves for a title bar, shrunk (controls and fonts by
// one factor) to leave it that room, so that it keeps its caption; centred. A window with room for
// its frame is left as it is. Asked once the window has its looks (it is shown next).
void leaveRoomForTitleBar(Form& form);
// The window asks for that when it is first shown (after its load has given it its fonts).
inline constexpr char kLeaveRoomForTitleBar[] = "leaveRoomForTitleBar";
// Whether fitFormToScreen has shrunk the window (it keeps the mark for the window's life).
bool shrunkToScreen(const Form& form);
inline constexpr char kShrunkToScreen[] = "shrunkToScreen";
// The factor fitFormToScreen shrank the widget's window by; 1 for a window it left as it is. A
// list shows its columns' stored widths by it, so that they stay within the list as designed.
double shrinkFactorOf(const QWidget* widget);

// A window designed smaller than the station's screen (twips), grown to fill it: its controls
// scaled by the largest factor that keeps them on that screen (its fonts as they are), the window as large as the
// screen, so that it is shown full-screen without a frame as the windows made for that screen are.
// A window as large as the screen or larger is left as it is.
class QSize;
void fillScreenWithForm(Form& form, QSize screenTwips);

