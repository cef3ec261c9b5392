/*
 * Registers two handlers that capture nothing, so the shared services can call them long after
 * this returns, then installs the touch helpers, which need the application object to exist
 * already.
 */
#include "core/dialogs/uiinit.h"

#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/modalhost.h"
#include "core/forms/touchstyle.h"
#include "core/base/messages.h"

void installInterfaceServices() {
    setPlainMessageHandler(
        [](const QString& text, int buttons, const QString& title) { return modalhost::plainMessage(text, buttons, title); });
    setThemedNoticeHandler(
        [](const QString& text, int style, const QString& title) { NewMsgBox(text, style, title, "", "", ""); });
    installTouchFields();
    installMsgBoxTapGuard();
    installTouchStyle();
}
