#pragma once
// The modal host: every modal show of the program goes through here, windows and the plain
// message box alike. It loads and shows the window, runs its activation, waits until the window
// is hidden or unloaded, then runs the activation of the window that was active before (its
// owner). A driver installed by the tests takes the place of the user: it is handed each dialog
// once it is shown and activated, types and presses buttons, and must close it.
#include <QString>

class Form;

class ModalDriver {
public:
    virtual ~ModalDriver() = default;
    // The dialog is shown and activated (a self-closing one may already be hidden). The driver
    // acts on it; the host complains when it is left open.
    virtual void drive(Form& dialog) = 0;
    // The plain message box; returns the answer (vb::OK ... vb::No).
    virtual int plainMessage(const QString& text, int buttons, const QString& title) = 0;
    // A driven dialog was left open.
    virtual void leftOpen(Form& dialog) = 0;
};

namespace modalhost {

void showModal(Form& dialog);
// A modeless show of a window whose modal showing has not returned yet (it was put away and is
// shown again meanwhile): it comes back as an ordinary window.
void showingModeless(Form& f);
int plainMessage(const QString& text, int buttons, const QString& title);

ModalDriver* driver();
void setDriver(ModalDriver* d);  // nullptr: the real event loop and message box

// The window that gets the activation when the current modal dialog returns: the innermost
// modal dialog, else the window last activated while it is still shown.
Form* activeForm();
void noteActivated(Form* f);
// The window in front and active again, for the window system too (a window coming back when
// the one over it goes); noted as the active form.
void bringForward(Form& f);
int depth();  // modal dialogs open
bool isShownModally(const Form* f);  // its modal showing has not returned yet
// While a modal dialog's return activates the window below it: the dialog's name; else empty.
QString returningFrom();

}  // namespace modalhost
