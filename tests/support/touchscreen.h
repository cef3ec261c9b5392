#pragma once
// A finger on the program's real windows. The offscreen platform is given a screen of the layout's
// size (1024x768 or 800x600) with no window frames, so a window's place is its place on screen;
// the harness keeps the stacking order of the top-level windows (the last shown, raised or
// activated on top, modal dialogs above all), finds the control under a screen point as a finger
// does and presses there.
//
//   TouchScreen screen;                       // the platform screen, e.g. 1024x768
//   ASSERT_TRUE(screen.tap("CmdPuntoCassa"));  // fails the test when the key cannot be touched
//   screen.type("12");
//   screen.press(Qt::Key_Return);
//   screen.saveScreenshot("plan");             // <build>/screenshots/1024x768/plan.png
//
// The screen size comes from ORDALIS_TEST_SCREEN ("1024x768"), read by the test main before the
// application starts (configureTestScreen).
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

class ListView;

// Sets the offscreen platform's screen from ORDALIS_TEST_SCREEN; call before QApplication exists.
void configureTestScreen();

// The centre on the screen of a list's row (0-based) in the given column, where a finger picks it.
QPoint rowCentre(ListView* list, int row, int column = 0);

class TouchScreen {
public:
    TouchScreen();  // the platform's screen; the twips screen is set to it while the harness lives
    ~TouchScreen();
    TouchScreen(const TouchScreen&) = delete;
    TouchScreen& operator=(const TouchScreen&) = delete;

    QSize size() const { return size_; }
    QString sizeName() const;  // "1024x768"
    bool isLayout1024() const { return size_ == QSize(1024, 768); }
    bool isLayout800() const { return size_ == QSize(800, 600); }

    // Under a window manager the window system answers later: waits until the window in front
    // is the active one (its raise and activation came back), at most 150 ms; nothing off a
    // real X screen.
    void settle() const;

    // Visible top-level windows, topmost first.
    QList<QWidget*> windows() const;
    // The window under a screen point, and the control a finger meets there (nullptr: none).
    QWidget* windowAt(QPoint screenPoint) const;
    QWidget* widgetAt(QPoint screenPoint) const;

    // A visible control by object name ("name" or "name(k)" for an array element), in the topmost
    // window that has one.
    QWidget* find(const QString& name) const;
    // Why a control cannot be touched ("hidden", "covered by X", ...); empty when it can.
    QString untouchable(const QWidget* w) const;

    // Taps the control at its centre; a control that cannot be touched fails the test with its
    // name and the reason, and is not pressed.
    bool tap(const QString& name);
    bool tap(QWidget* w);
    // Taps whatever lies under a screen point; returns what was pressed (nullptr: nothing).
    QWidget* tapAt(QPoint screenPoint);
    // A touch made now, while the program is busy, on the control's place: handed over as the
    // window system does, at the next event pump that takes touches (never during paintNow or a
    // wait, which keep them queued). Returns false, failing the test, when the control cannot be
    // touched.
    bool tapWhileBusy(const QString& name);
    void tapWhileBusy(QPoint screenPoint);
    // The touches made with tapWhileBusy not handed over yet.
    int waitingTouches() const;
    // Types into the control that has the focus (key presses, so key handlers run).
    void type(const QString& text);
    void press(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The screen as the user sees it: every visible window painted in stacking order.
    QImage screenshot() const;
    // Saves it as <build>/screenshots/<size>/<name>.png; returns the path (empty on failure).
    QString saveScreenshot(const QString& name) const;
    static QString screenshotFolder(QSize size);
    // The PNG quality the pictures are written at: zlib's fastest level. A window's picture is
    // mostly flat colour, so the file grows a little while writing it takes a third of the time
    // (the layout checks write one for each of some three hundred windows).
    static constexpr int kScreenshotQuality = 89;

    QRect screenRect() const { return QRect(QPoint(0, 0), size_); }
    // The control's rectangle on the screen.
    static QRect screenGeometry(const QWidget* w);
    // "name" or "name(k)", with the window's name for clarity in messages.
    static QString describe(const QWidget* w);

private:
    QSize size_;
    QList<QPointer<QObject>> waiting_;
};
