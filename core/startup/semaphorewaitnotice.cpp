/*
 * Shows, moves and removes one floating label while the station waits for the database semaphore.
 * The start installs show as the wait callback; it is called with true and the holder's name to
 * show or refresh the label, and with false to remove it. A station reset uninstalls the callback
 * and removes the label.
 */
#include "core/startup/semaphorewaitnotice.h"

#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/stationlocks.h"
#include "core/forms/paintnow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace {

// The label is a child of the window it covers and is destroyed with it; the QPointer then turns
// null instead of dangling.
QPointer<QLabel>& notice() {
    static QPointer<QLabel> n;
    return n;
}

QString noticeText(const QString& holder) {
    if (holder.isEmpty())
        return Traduci(QStringLiteral("Attendere: il database è occupato da un'altra postazione"));
    return Traduci(QStringLiteral("Attendere: il database è occupato dalla postazione")) + QStringLiteral(" ") + holder;
}

void show(bool waiting, const QString& holder) {
    // Without a QApplication no widget can be created, so a program that has only a core
    // application shows nothing.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (!waiting) {
        if (notice()) {
            notice()->hide();
            notice()->deleteLater();
        }
        // deleteLater destroys the label only later, so the pointer is cleared now to keep a dying
        // label from being reused.
        notice() = nullptr;
        return;
    }
    // Over the window the waiter works in (a window of its own is kept above it by the window
    // manager).
    QWidget* over = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    // When another window has become active the label is dropped and built again with that window
    // as parent.
    if (notice() && notice()->parentWidget() != over) {
        notice()->hide();
        notice()->deleteLater();
        notice() = nullptr;
    }
    if (!notice()) {
        auto* label = new QLabel(over);
        label->setObjectName(QStringLiteral("SemaphoreWaitNotice"));
        label->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        label->setAttribute(Qt::WA_ShowWithoutActivating);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setMargin(24);
        label->setStyleSheet(QStringLiteral("QLabel { background: #FFF6C8; color: black; border: 3px solid #C08000; font-size: 18px; }"));
        notice() = label;
    }
    notice()->setText(noticeText(holder));
    const QRect area = over ? over->geometry() : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 800, 600));
    // At most 560 wide, with 40 pixels left free in a narrow window: 1024 gives 560, 500 gives
    // 460.
    const int width = std::min(560, area.width() - 40);
    notice()->setFixedWidth(width);
    notice()->adjustSize();
    notice()->move(area.center() - QPoint(width / 2, notice()->height() / 2));
    notice()->show();
    notice()->raise();
    paintNow();
}

// A reset station tells nothing until it is started again.
const bool registered = registerStateReset([] {
    setSemaphoreWaitNotice({});
    show(false, QString());
});

}  // namespace

void installSemaphoreWaitNotice() { setSemaphoreWaitNotice(show); }

QWidget* semaphoreWaitNoticeShown() { return notice() && notice()->isVisible() ? notice().data() : nullptr; }
