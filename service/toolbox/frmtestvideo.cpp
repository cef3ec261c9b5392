#include "service/toolbox/frmtestvideo.h"

#include "core/forms/formregistry.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"

#include <QPushButton>

namespace {

const QString kName = QStringLiteral("FrmTestVideo");

const bool registered = [] {
    registerFormFactory(kName, [] { return &form<FrmTestVideo>(); });
    return true;
}();

}  // namespace

FrmTestVideo::FrmTestVideo() {
    setObjectName(kName);
    setCaption(QStringLiteral("Form1"));
    setWindowFlags(Qt::Dialog);
    setClientTwips(this, 4560, 3030);
    Command1 = placedControl<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("1024x768"), 240, 1800, 1800, 600);
    CmdEsci = placedControl<QPushButton>(this, QStringLiteral("CmdEsci"), QStringLiteral("Esci"), 3000, 2280, 1560, 600);
    makeTouchKey(Command1);
    makeTouchKey(CmdEsci);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { guard(QStringLiteral("CmdEsci_Click"), [this] { Unload(); }); });
    centerWindow(this);
}

void FrmTestVideo::Command1_Click() {
    guard(QStringLiteral("Command1_Click"), [this] {
        move(0, 0);
        // Height and width are the window's own, border and title included.
        const QSize frame = frameGeometry().size() - size();
        setFixedSize(twipsToPixels(18810) - frame.width(), twipsToPixels(11520) - frame.height());
    });
}
