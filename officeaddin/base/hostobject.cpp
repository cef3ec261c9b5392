/*
 * Shows the add-in's messages through one replaceable handler, which shows Qt message boxes by
 * default.
 */
#include "officeaddin/base/hostobject.h"

#include <QApplication>
#include <QMessageBox>

namespace officeaddin {

namespace {

MessageBoxHandler defaults() {
    return [](const QString& text, const QString& title, MessageIcon icon) {
        // QMessageBox needs a QApplication; with a plain QCoreApplication, or none, the message is
        // dropped silently.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        if (icon == MessageIcon::Error) QMessageBox::critical(nullptr, title, text);
        else QMessageBox::information(nullptr, title, text);
    };
}

// Created at first use, so it does not depend on the order in which static objects are
// initialised.
MessageBoxHandler& handler() {
    static MessageBoxHandler h = defaults();
    return h;
}

}  // namespace

MessageBoxHandler& messageBoxHandler() { return handler(); }
void resetMessageBoxHandler() { handler() = defaults(); }
void showMessage(const QString& text, MessageIcon icon) { handler()(text, QStringLiteral("Marlox Label"), icon); }

}  // namespace officeaddin
