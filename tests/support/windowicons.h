#pragma once
// The help and keyboard icons of a touch window: the keyboard pictures and a window's manual in a
// site, and the release of a touch on an icon.
#include "sitefixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

// Both keyboard pictures and the Italian manual file (its name under Manuale/ITA) in the site.
inline void writeIconFiles(SiteFixture& site, const QString& manual) {
    QDir().mkpath(site.path("Images/Servizio"));
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::black);
    for (const char* f : {"Images/Servizio/KEY_VIRTUAL_ON.ico", "Images/Servizio/KEY_VIRTUAL_OFF.ico"})
        ASSERT_TRUE(icon.save(site.path(f), "ICO"));
    QDir().mkpath(site.path("Manuale/ITA"));
    site.writeFile("Manuale/ITA/" + manual, "%PDF");
}

// A touch on the icon: pressed and lifted on it (the icons act on the release).
inline void releaseOn(QWidget* icon) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(icon, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(icon, &release);
}
