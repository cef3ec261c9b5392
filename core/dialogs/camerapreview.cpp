#include "core/dialogs/camerapreview.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/dialogs/msgbox.h"
#include "platform/apperror.h"
#include "platform/paths.h"
#include "platform/videocapture.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

void showNoCameraPicture(QLabel* picture) {
    // One not-available picture for the video area of every station, whatever its language.
    const QString path = platform::localPath(station().databaseRoot + QStringLiteral("\\Images\\Servizio\\ImgNoDisponibile.jpg"));
    if (!QFileInfo(path).isFile()) throw AppError(ErrNo::FileNotFound, QStringLiteral("File not found: ") + path);
    picture->setPixmap(QPixmap(path));
}

void toggleCameraPreview(QLabel* picture, const QString& object, const QString& procedure) {
    platform::VideoCapture& camera = platform::videoCapture();
    const auto placeholder = [&] { runStep(object, procedure, [&] { showNoCameraPicture(picture); }); };
    if (camera.running()) {
        camera.stop();
        placeholder();
        return;
    }
    if (camera.start(picture, 0, 30)) return;
    placeholder();
    NewMsgBox(QStringLiteral("Non è stata trovata nessuna Web-Cam"), 0);
}
