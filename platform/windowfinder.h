#pragma once
// Top-level windows found by their exact title across the programs of this user, as one program
// looks for another program's main window to restore it and bring it to the front.
//
// A program announces a window (`AnnouncedWindow`): it listens on an owner-only local socket in
// the user's runtime folder (`<runtime>/ordalis-windows/`) named after a hash of the window's
// title, and moves to the new name when the title changes. A finder connects to the socket of the
// title it looks for, checks the title the window answers, and asks for its state or to restore
// it or bring it to the front. A peer of another user gets no answer. A request waits for its
// answer with events running, so a window of the finder's own process answers as well.
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace platform {

class AnnouncedWindow {
public:
    // Announces the window while both live (the window's title as it is and as it changes).
    explicit AnnouncedWindow(QWidget* window);
    ~AnnouncedWindow();
    AnnouncedWindow(const AnnouncedWindow&) = delete;
    AnnouncedWindow& operator=(const AnnouncedWindow&) = delete;
    // False while the title is empty or another live window of the same title answers for it.
    bool announced() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

struct FoundWindow {
    QString socket;
    QString title;
};

enum class FoundWindowState { Normal, Minimised, Hidden };

// The announced window whose title is exactly `title` (case counts); nothing when none answers.
std::optional<FoundWindow> findTopLevelWindow(const QString& title, int timeoutMs = 1000);
// Its state now; nothing once it is gone.
std::optional<FoundWindowState> foundWindowState(const FoundWindow& window, int timeoutMs = 1000);
// Shows a minimised (or hidden) window normally again; false once it is gone.
bool restoreFoundWindow(const FoundWindow& window, int timeoutMs = 1000);
// Raises and activates the window; false once it is gone.
bool bringFoundWindowToFront(const FoundWindow& window, int timeoutMs = 1000);

// The socket a window of the title listens on.
QString announcedWindowSocket(const QString& title);
// Another folder for the sockets (tests; empty: the user's runtime folder).
void setAnnouncedWindowsFolder(const QString& folder);

}  // namespace platform
