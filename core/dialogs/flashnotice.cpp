#include "core/dialogs/flashnotice.h"

#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/screenfit.h"
#include "core/settings/interfacesettings.h"
#include "core/base/translation.h"
#include "platform/clock.h"

#include <QLabel>

namespace {
constexpr int kShowMs = 850;
}

frmInfo::frmInfo() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption("Info");
    setClientTwips(this, 5400, 1200);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName("lblMsg");
    lblMsg->setFont(QFont("Verdana", 12, QFont::Bold));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    setTwipsGeometry(lblMsg, 120, 120, 5160, 960);
    createSkinArrays();
    centerWindow(this);
}

void frmInfo::Form_Load() {
    guard("Form_Load", [&] {
        setBackColor(lblMsg, interfaceSettings().Sfondo2);
        setForeColor(lblMsg, interfaceSettings().ListTitleColor2);
    });
    guard("Form_Load", [&] { createSkinElements(*this, kSkinBackground, kSkinBackground); });
    CaricaSfondoForm(*this);
}

void frmInfo::Form_Activate() {
    lblMsg->setText(Traduci(lblMsg->text()));
    // Under a window manager the notice reaches the screen a moment after it is shown: its time
    // starts once it is drawn there, else it would stand empty and close before it is read.
    drawWhenOnScreen(*this);
    platform::sleepBlocking(kShowMs);
    Unload();
}

void showFlashNotice(const QString& text) {
    frmInfo& f = form<frmInfo>();
    f.lblMsg->setText(text);
    f.Show(vbModal);
}
