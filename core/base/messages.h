#pragma once
// The system's plain message box and the hook through which the themed one is reached.
// The window framework installs its modal host here; tests install scripted handlers.
#include <QString>
#include <functional>

namespace vb {
// Button sets and icons of the plain message box, and its answers, by the Windows numbers.
constexpr int OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
constexpr int DefaultButton2 = 256, DefaultButton3 = 512, DefaultButton4 = 768;
constexpr int OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
}  // namespace vb

// The plain message box: returns the answer (vb::OK ... vb::No).
int MsgBox(const QString& text, int buttons = vb::OKOnly, const QString& title = QString());

// The themed message box with its default buttons, for notices that need no answer
// (the error log's printer and floppy notices). style is the message-box style number; an empty
// title shows the box's own.
void ThemedNotice(const QString& text, int style, const QString& title = QString());

using PlainMessageHandler = std::function<int(const QString& text, int buttons, const QString& title)>;
using ThemedNoticeHandler = std::function<void(const QString& text, int style, const QString& title)>;
void setPlainMessageHandler(PlainMessageHandler h);  // empty restores the default
void setThemedNoticeHandler(ThemedNoticeHandler h);  // empty restores the default (the plain box)

// The platform's own message box (what MsgBox shows when no handler is installed): shown where
// someone can answer it, else the cautious answer.
int systemMsgBox(const QString& text, int buttons, const QString& title);
// That box shown and waited for, whatever the screen: the style's button set, icon and default
// button (256 the second, 512 the third, 768 the fourth; one the set lacks leaves the first).
int messageWindow(const QString& text, int buttons, const QString& title);

// The answer a box gives when nobody can be asked (no screen): the cautious one of its set.
int cautiousAnswer(int buttons);
