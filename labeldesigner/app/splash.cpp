/*
 * Draws the splash picture in code, centres it on the primary screen and offers a wait that keeps
 * handling events.
 */
#include "labeldesigner/app/splash.h"

#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QScreen>

namespace labeldesigner {

TSplashForm::TSplashForm() {
    setObjectName(QStringLiteral("TSplashForm"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QPixmap picture(420, 240);
    picture.fill(QColor(24, 64, 120));
    QPainter p(&picture);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    // Taking 40 from the bottom leaves a height of 200 of the 240, so the title is centred at 100,
    // a little above the middle.
    p.drawText(picture.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("Marlox Label Software"));
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.drawText(picture.rect().adjusted(0, 0, 0, -16), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("Version ") + QApplication::applicationVersion());
    // Painting must end before the pixmap is handed over.
    p.end();
    setPixmap(picture);
    resize(picture.size());
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

// Returns at once when the time since the given moment has already passed.
void TSplashForm::waitUntil(qint64 since, int ms) {
    while (QDateTime::currentMSecsSinceEpoch() - since < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace labeldesigner
