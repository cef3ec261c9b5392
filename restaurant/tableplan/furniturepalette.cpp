/*
 * Builds the window of eight picture keys and hands each press to addFurniturePiece. The number n
 * ties everything together: key n shows n.ico, stands at Toolbar1[n - 1] and places the picture of
 * that same file. The constructor creates the keys, and Form_Load, which relies on them, puts the
 * pictures on.
 */
#include "restaurant/tableplan/furniturepalette.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/dialogs/flashnotice.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "platform/paths.h"
#include "restaurant/tableplan/furniture.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QFileInfo>
#include <QIcon>

namespace {

// The initializer runs with the program's static initialization, so the form can be created by its
// name without any call into this code.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmElementiArredo"), [] { return new frmElementiArredo(); });
    return true;
}();

// Twips: key side and gap. The client width is 8 * 900 + 60 = 7260, and key 8 ends at 7200, one
// gap before the edge.
constexpr int kKey = 840, kGap = 60;

}  // namespace

frmElementiArredo::frmElementiArredo() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("Oggetti"));
    setClientTwips(this, 8 * (kKey + kGap) + kGap, kKey + 2 * kGap + 600 + kGap);
    for (int n = 1; n <= 8; ++n) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Toolbar1"));
        b->setProperty("Index", n);
        setTwipsGeometry(b, kGap + (n - 1) * (kKey + kGap), kGap, kKey, kKey);
        b->setIconSize(QSize(32, 32));
        connect(b, &QPushButton::clicked, this, [this, n] { Toolbar1_ButtonClick(n); });
        Toolbar1.push_back(b);
    }
    cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    // Left is 7260 - 1800 - 60 = 5400, so the button ends at 7200, flush with key 8.
    setTwipsGeometry(cmdChiudi, 8 * (kKey + kGap) + kGap - 1800 - kGap, kKey + 2 * kGap, 1800, 600);
    connect(cmdChiudi, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmElementiArredo::Form_Load() {
    moveWindowTwips(this, 2800, 1365);
    for (int n = 1; n <= 8; ++n) {
        const QString path = platform::localPath(furniturePicturePath(QString::number(n) + QStringLiteral(".ico")));
        // A key whose picture file is absent shows its number instead and stays pressable.
        if (QFileInfo(path).isFile()) Toolbar1[static_cast<size_t>(n - 1)]->setIcon(QIcon(path));
        else Toolbar1[static_cast<size_t>(n - 1)]->setText(QString::number(n));
    }
}

void frmElementiArredo::Toolbar1_ButtonClick(int n) {
    const QString proc = QStringLiteral("TLB1_ButtonClick");
    const QString file = furniturePicturePath(QString::number(n) + QStringLiteral(".ico"));
    // Checked at every press, because a key without a picture can be pressed too. The check uses
    // the local form of the path, while addFurniturePiece gets the path as furniturePicturePath
    // built it.
    if (!QFileInfo(platform::localPath(file)).isFile()) {
        showFlashNotice(QStringLiteral("Icona non trovata"));
        return;
    }
    try {
        addFurniturePiece(tablePlanForm(), file);
    } catch (...) {
        TracciaErrore(currentError(), name(), proc);
    }
}
