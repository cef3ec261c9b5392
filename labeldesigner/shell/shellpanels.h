#pragma once
// The window parts the shell plug-ins rely on: the plug-in pane's key handling
// (`TMarloxShellExtPanel`), the icon strip of the sidebar (`TShellExtIconPanel` with its
// `TShellExtIconRec`s: one icon for the label editor, one per plug-in), the flat panels that hold
// toolbar controls (`TMarloxShellToolbarPanel`, `TTBPanel`), and whether the desktop draws themed
// controls (`isAppThemed`; with a theme consecutive toolbar controls share one panel).
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMenuBar;

namespace labeldesigner {

// The key filter of the plug-in pane: a key that reaches the pane from the plug-in's view is
// kept there unless it is the shortcut of a main-menu item (then the menu command runs).
class TMarloxShellExtPanel : public QObject {
public:
    TMarloxShellExtPanel(QWidget* pane, QMenuBar* menu);
    // The decision for one key: true when it goes on to the menu, false when it is swallowed.
    static bool passesToMenu(int key, Qt::KeyboardModifiers modifiers, QMenuBar* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* pane_;
    QMenuBar* menu_;
};

class TShellExtIconPanel;

class TShellExtIconRec : public QObject {
public:
    TShellExtIconRec(TShellExtIconPanel* strip, bool large, const QString& hint, const QString& caption,
                     const QPixmap& largePicture, const QPixmap& smallPicture);
    ~TShellExtIconRec() override;
    bool selected() const { return selected_; }
    void SetSelected(bool value);
    bool large() const { return large_; }
    void SetLarge(bool value);
    void layoutFor(int stripWidth);
    QWidget* frame() const { return frame_; }
    QLabel* captionLabel() const { return caption_; }
    QWidget* pictureBox() const { return picture_; }
    std::function<void(TShellExtIconRec&)> onClick;
    void mouseDown(Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap small_, largePicture_;
    QWidget* frame_;
    QWidget* picture_;
    QLabel* caption_;
    bool selected_ = false;
    bool large_ = true;
};

class TShellExtIconPanel : public QWidget {
public:
    explicit TShellExtIconPanel(QWidget* parent = nullptr);
    ~TShellExtIconPanel() override;
    int AddIcon(const QPixmap& smallPicture, const QPixmap& largePicture, const QString& hint, const QString& caption);
    TShellExtIconRec* Item(int index) const;
    int count() const { return static_cast<int>(icons_.size()); }
    void RemoveIcon(int index);
    bool showCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool value);
    int widest() const { return widest_; }
    // Selects that icon and clears the others (-1: none).
    void select(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void recomputeWidest();
    std::vector<std::unique_ptr<TShellExtIconRec>> icons_;
    bool showCaptions_ = true;
    int widest_ = 32;
    int height_ = 1;
};

// A flat panel in the button face colour holding toolbar controls; the controls count themselves
// on it, and the last one to go frees it (shell/controls).
class TMarloxShellToolbarPanel : public QWidget {
public:
    explicit TMarloxShellToolbarPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

class TTBPanel : public QWidget {
public:
    explicit TTBPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// Whether the desktop offers themed drawing; tests set it.
bool isAppThemed();
void setAppThemed(bool themed);

}  // namespace labeldesigner
