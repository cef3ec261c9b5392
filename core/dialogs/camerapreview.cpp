#include "core/dialogs/camerapreview.h"

#include "core/base/stationstate.h"
#include "core/dialogs/msgbox.h"
#include "platform/paths.h"
#include "platform/videocapture.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

void showNoCameraPicture(QLabel* picture) {
    // The not-available picture of the station's language.
    const QString path = platform::localPath(station().databaseRoot + (station().italian() ? QStringLiteral("\\Images\\Servizio\\ImgNoDisponibile.jpg")
                                                                                          : QStringLiteral("\\Images\\Servizio\\ImgNoDisponibile_eng.jpg")));
    if (QFileInfo(path).isFile()) picture->setPixmap(QPixmap(path));
    else picture->setText(QStringLiteral("Web-Cam"));
}

void toggleCameraPreview(QLabel* picture) {
    platform::VideoCapture& camera = platform::videoCapture();
    if (camera.running()) {
        camera.stop();
        showNoCameraPicture(picture);
        return;
    }
    if (camera.start(picture, 0, 30)) return;
    showNoCameraPicture(picture);
    NewMsgBox(QStringLiteral("Non è stata trovata nessuna Web-Cam"), 0);
}
