/*
 * Shows message boxes and returns their answers by the vb numbers. MsgBox translates its texts,
 * then calls the installed plain handler or, without one, defaultPlain, which opens messageWindow
 * or, where no one could see it, writes to stderr and returns cautiousAnswer. ThemedNotice goes to
 * its own handler and falls back to MsgBox, while systemMsgBox skips both the handler and the
 * translation. The two handlers are shared by the whole program.
 */
#include "core/base/messages.h"

#include "core/base/translation.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <vector>

namespace {

// A static inside the function is built on first use, so a handler can be installed even while
// other globals are being set up. Callers assign through the reference.
PlainMessageHandler& plainHandler() {
    static PlainMessageHandler h;
    return h;
}
ThemedNoticeHandler& themedHandler() {
    static ThemedNoticeHandler h;
    return h;
}

bool haveScreen() {
    // The cast fails for no application or one without widgets, and QMessageBox needs a
    // QApplication.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QGuiApplication::platformName() != QLatin1String("offscreen") &&
           QGuiApplication::platformName() != QLatin1String("minimal");
}

// The default button the style names, counted from 0: 256 the second, 512 the third, 768 the fourth.
int defaultButtonIndex(int buttons) { return (buttons & 0x300) >> 8; }

int defaultPlain(const QString& text, int buttons, const QString& title) {
    // Tested before the window opens, because exec would wait for a click that nobody can give.
    if (!haveScreen()) {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(text));
        return cautiousAnswer(buttons);
    }
    return messageWindow(text, buttons, title);
}

// A text of the box in the station's language; a text with no translation stays as given.
QString shownText(const QString& text) {
    const QString translated = Traduci(text);
    // When the result is just the trimmed text, the original is returned, so its outer blanks and
    // line ends are kept.
    return translated == text.trimmed() ? text : translated;
}

}  // namespace

int messageWindow(const QString& text, int buttons, const QString& title) {
    // Above the window that asked.
    QWidget* asker = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    QMessageBox box(asker);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    box.setText(text);
    // The buttons in the order the style counts them: the default is the first, the second
    // (256), the third (512) or the fourth (768); one the set does not have leaves the first.
    std::vector<QMessageBox::StandardButton> set;
    // The style packs three parts: 292 is 4 + 32 + 256, so 292 & 0x0F picks Yes and No, 292 & 0xF0
    // the question icon, and the default index is 1, No.
    switch (buttons & 0x0F) {
    case vb::OKCancel: set = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case vb::AbortRetryIgnore: set = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; break;
    case vb::YesNoCancel: set = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case vb::YesNo: set = {QMessageBox::Yes, QMessageBox::No}; break;
    case vb::RetryCancel: set = {QMessageBox::Retry, QMessageBox::Cancel}; break;
    default: set = {QMessageBox::Ok}; break;
    }
    QMessageBox::StandardButtons shown;
    // The flags lose the order, and Qt lays buttons out as the platform does, so the default is
    // looked up in set.
    for (const QMessageBox::StandardButton b : set) shown |= b;
    box.setStandardButtons(shown);
    const size_t named = size_t(defaultButtonIndex(buttons));
    // OK and Cancel with 512 names index 2 of a set of 2, so OK is the default.
    box.setDefaultButton(set[named < set.size() ? named : 0]);
    // Compared as whole numbers, not bit by bit: Exclamation, 48, is Critical and Question
    // together.
    switch (buttons & 0xF0) {
    case vb::Critical: box.setIcon(QMessageBox::Critical); break;
    case vb::Question: box.setIcon(QMessageBox::Question); break;
    case vb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case vb::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return vb::OK;
    case QMessageBox::Cancel: return vb::Cancel;
    case QMessageBox::Abort: return vb::Abort;
    case QMessageBox::Retry: return vb::Retry;
    case QMessageBox::Ignore: return vb::Ignore;
    case QMessageBox::Yes: return vb::Yes;
    case QMessageBox::No: return vb::No;
    default: return cautiousAnswer(buttons);
    }
}

// Picks the answer that goes no further where the set has one. Abort, Retry, Ignore gives Ignore,
// as a caller that tries again on Retry could go round for ever with nobody there.
int cautiousAnswer(int buttons) {
    switch (buttons & 0x0F) {
    case vb::OKCancel: return vb::Cancel;
    case vb::AbortRetryIgnore: return vb::Ignore;
    case vb::YesNoCancel: return vb::Cancel;
    case vb::YesNo: return vb::No;
    case vb::RetryCancel: return vb::Cancel;
    default: return vb::OK;
    }
}

int MsgBox(const QString& text, int buttons, const QString& title) {
    const QString shown = shownText(text), shownTitle = shownText(title);
    if (plainHandler()) return plainHandler()(shown, buttons, shownTitle);
    return defaultPlain(shown, buttons, shownTitle);
}

// Does not look at the plain handler, so a handler can call it without coming back to itself.
int systemMsgBox(const QString& text, int buttons, const QString& title) { return defaultPlain(text, buttons, title); }

void ThemedNotice(const QString& text, int style, const QString& title) {
    if (themedHandler()) themedHandler()(text, style, title);
    else MsgBox(text, style & 0xF0, title);
}

// Replaces the earlier handler without returning it, so a caller that wants it back must keep its
// own copy.
void setPlainMessageHandler(PlainMessageHandler h) { plainHandler() = std::move(h); }
void setThemedNoticeHandler(ThemedNoticeHandler h) { themedHandler() = std::move(h); }
