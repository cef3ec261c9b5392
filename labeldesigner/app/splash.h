#pragma once
// `TSplashForm`: the borderless start picture shown while the main window is made.
#include <QLabel>

namespace labeldesigner {

class TSplashForm : public QLabel {
public:
    TSplashForm();
    // Lets events run until `ms` have passed since `since` (milliseconds since the epoch).
    static void waitUntil(qint64 since, int ms);
};

}  // namespace labeldesigner
