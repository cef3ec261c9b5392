/*
 * Turns the virtual keyboard setting on or off and carries the change to the window's icon, the
 * notice and the station's ini file. The flag in interfaceSettings() is flipped first; the later
 * steps work from a copy of it, each with its own error handling.
 */
#include "core/dialogs/keyboardswitch.h"

#include "core/base/settingrules.h"
#include "core/dialogs/flashnotice.h"
#include "core/base/errorlog.h"
#include "core/forms/formregistry.h"
#include "core/base/inifiles.h"
#include "core/settings/interfacesettings.h"
#include "core/base/stationstate.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

void showKeyboardIcon(Form& window, bool on) {
    auto* img = window.controlAs<QLabel>("ImgKeyVirtual");
    if (!img) throw AppError(ctlerr::PropertyMissing, "Object doesn't support this property or method");
    const QString file = platform::localPath(station().programFolder + "\\Images\\Servizio\\" +
                                             (on ? "KEY_VIRTUAL_ON.ico" : "KEY_VIRTUAL_OFF.ico"));
    QPixmap pix;
    // A file that exists but cannot be read as a picture raises the same FileNotFound as an absent
    // one.
    if (!QFileInfo(file).isFile() || !pix.load(file)) throw AppError(ErrNo::FileNotFound, "File not found: " + file);
    img->setPixmap(pix.scaled(img->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void switchVirtualKeyboard(Form& window, const QString& objectLabel) {
    // Errors are logged here and go no further, so a missing icon does not keep the setting from
    // being stored, and the flag stays flipped.
    const auto step = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            const AppError e = currentError();
            setPendingError(e.number, e.description);
            SegnalaErrore(objectLabel, "ImgKeyVirtual_Click", e.description, QString::number(e.number));
        }
    };
    bool& on = interfaceSettings().TastieraVirtualeAttiva;
    on = !on;
    const bool now = on;
    step([&] { showKeyboardIcon(window, now); });
    step([&] { form<frmInfo>().lblMsg->setText(now ? "Tastiera virtuale attivata" : "Tastiera virtuale disattivata"); });
    step([&] { ScriviIni(settings::filePath(settings::File::StationSetUp), "TastieraVirtuale", "Attiva", now ? "Vero" : "Falso"); });
    // The modal notice comes last, once its text is set and the write to the ini file has been
    // tried.
    step([&] { form<frmInfo>().Show(vbModal); });
}

void ImgKeyVirtual_Click(Form& window) { switchVirtualKeyboard(window, "Global"); }
