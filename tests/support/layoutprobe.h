#pragma once
// What a person meets on a window shown at a screen size: controls a finger can press outside
// the screen, overlapping one another, too small, or with captions that do not fit. Each fault is
// one line naming the control. A screenshot of the window goes to a folder under the build.
#include <QSize>
#include <QStringList>

class QWidget;

struct LayoutProbe {
    QSize screen{1024, 768};
    int minimumKey = 18;  // pixels, the smaller side of a key

    QStringList faults(QWidget* window) const;
    // Saves the window as <build>/screenshots/<name>.png; returns the path.
    static QString screenshot(QWidget* window, const QString& name);
};

// Captions of the window's visible controls (keys, labels, frames, list headers) that are not in
// the interface language: neither a translation in the station's translation list nor free of
// letters. Controls named in `fromData` (their captions come from the databases) are left out.
QStringList untranslatedCaptions(QWidget* window, const QStringList& fromData = {});

// The window shown at its screen size, laid out and painted once.
void showForProbe(QWidget* window);
