/*
 * Drives the on-screen keyboard switch through two clicks on one window and checks the setting in
 * memory, its copy in SetUp.ini, the icon, the notices and the log after them.
 */
#include "core/dialogs/passworddialog.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/dialogs/keyboardswitch.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

TEST(KeyboardSwitch, TwoClicksRestoreTheSettingAndAMissingIconIsOnlyLogged) {
    UiFixture site;
    QDir().mkpath(site.path("Images/Servizio"));
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::black);
    // Only the off icon is written: the first click has a picture to load, while the second must
    // still switch the setting and leave one log line.
    ASSERT_TRUE(icon.save(site.path("Images/Servizio/KEY_VIRTUAL_OFF.ico"), "ICO"));
    interfaceSettings().TastieraVirtualeAttiva = true;
    frmCodice& dlg = form<frmCodice>();  // a window with its own ImgKeyVirtual (the on icon is missing)
    // Counted once the window exists, so the final comparison covers just what the two clicks log.
    const int logged = site.logLines().size();
    ModalScript script;
    // One notice per click, queued beforehand; shown() keeps their order, so index 0 is the
    // switch-off.
    script.expect("frmInfo");
    script.expect("frmInfo");
    ImgKeyVirtual_Click(dlg);
    EXPECT_FALSE(interfaceSettings().TastieraVirtualeAttiva);
    EXPECT_TRUE(QString::fromLatin1(site.readFile("SetUp.ini")).contains("Attiva=Falso"));
    EXPECT_FALSE(dlg.ImgKeyVirtual->pixmap().isNull());
    ImgKeyVirtual_Click(dlg);
    EXPECT_TRUE(interfaceSettings().TastieraVirtualeAttiva);
    EXPECT_TRUE(QString::fromLatin1(site.readFile("SetUp.ini")).contains("Attiva=Vero"));
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Tastiera virtuale disattivata");
    EXPECT_EQ(script.shown()[1].texts["lblMsg"], "Tastiera virtuale attivata");
    EXPECT_EQ(site.logLines().size(), logged + 1);  // KEY_VIRTUAL_ON.ico is missing
}
