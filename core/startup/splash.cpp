#include "core/startup/splash.h"
#include "core/startup/startup.h"
#include "core/forms/paintnow.h"

#include "core/base/translationpieces.h"
#include "core/startup/captions.h"
#include "core/startup/qttranslation.h"
#include "core/base/errorlog.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/startup/mainroutine.h"
#include "core/base/messages.h"
#include "core/base/programexit.h"
#include "core/settings/stationroot.h"
#include "core/settings/fiscalsettingscheck.h"
#include "core/base/stationstate.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <cmath>

QString remoteBackupFolder(const QString& root) {
    const qsizetype p = root.size() >= 3 ? root.indexOf('\\', 2) + 1 : 0;  // 1-based, 0 when none
    return root.left(p + 1) + "\\Vexano\\BckP";
}

frmSplash::frmSplash() {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setClientTwips(this, 7500, 4500);
    FrameSplash = new QFrame(this);
    FrameSplash->setObjectName("FrameSplash");
    setTwipsGeometry(FrameSplash, 0, 0, 7500, 4500);
    FrameSplash->setStyleSheet("QFrame#FrameSplash { background: #1f3a5f; } QLabel { color: white; }");
    const auto label = [&](const char* name, const QString& text, int l, int t, int w, int h, int pt) {
        auto* lb = new QLabel(text, FrameSplash);
        lb->setObjectName(name);
        lb->setFont(QFont("DejaVu Sans", pt));
        setTwipsGeometry(lb, l, t, w, h);
        return lb;
    };
    Image6 = label("Image6", QString(), 240, 240, 1200, 1200, 10);
    ImgBandiera = label("ImgBandiera", QString(), 6000, 240, 1200, 800, 10);
    ImgBandiera->setScaledContents(true);
    ImgBandiera->hide();
    lblProductName = label("lblProductName", "Sorvena", 1680, 600, 4200, 900, 32);
    lblVersion = label("lblVersion", QString(), 1680, 1560, 4200, 360, 11);
    LblDistributore = label("LblDistributore", "ATTENDERE Prego... Inizializzazione in Corso", 1680, 1980, 5400, 360, 10);
    lblPlatform = label("lblPlatform", QString(), 1680, 2400, 5400, 360, 9);
    lblWarning = label("lblWarning", "Wait  while  Loading components", 240, 3840, 7000, 360, 10);
    ShapeAstraneSplash = new QLabel(this);
    ShapeAstraneSplash->setObjectName("ShapeAstraneSplash");
    ShapeAstraneSplash->hide();
    centerWindow(this);
}

void frmSplash::Form_Load() {
    stopped_ = false;
    started_ = false;
    StationState& st = station();
    const auto step = [&](const std::function<void()>& f) { guard("form_ load", f); };
    const auto stop = [&](int code) {
        stopped_ = true;
        endProgram(code);
    };

    bool missing = false;
    for (const char* f : {"Liste.ini", "SetUp.ini", "StFisc.ini"}) {
        try {
            if (!platform::fileExists(st.programFolder + "\\" + f)) missing = true;
        } catch (...) {
            missing = true;
        }
    }
    if (missing) {
        MsgBox(QStringLiteral("Error File!"), vb::OKOnly);
        stop(1);
        return;
    }
    // A garbled StFisc.ini reads as a station without a fiscal device: refuse it before any sale.
    if (const QString reason = fiscalSettingsProblem(); !reason.isEmpty()) {
        MsgBox(translatePiece("Error File!\n") + platform::localPath(st.programFolder + "\\StFisc.ini") + "\n" +
                   translatePiece("Impostazioni fiscali illeggibili (") + reason + ")",
               vb::OKOnly);
        stop(1);
        return;
    }
    QString root;
    step([&] { root = CheckRete(); });
    if (root.isEmpty()) {
        stop(1);
        return;
    }
    reachStartupStage(StartupStage::SemaphoreFreed);
    step([&] { PathProgramma(); });
    step([&] { loadStationProfile(); });
    step([&] { useQtTextsOfStation(); });
    step([&] {
        if (!st.isMaster) st.PathBackup = remoteBackupFolder(st.databaseRoot);
    });
    step([&] { LEGGIIMPOSTAZCASSA(); });
    step([&] { FormCaptionSet(this, 1); });
    step([&] {
        const QString flag = st.programFolder + (st.Lingua == "Italiano" ? "\\Images\\Servizio\\Italia.jpg"
                                                                          : "\\Images\\Servizio\\Inghilterra.jpg");
        const QString local = platform::localPath(flag);
        QPixmap pix;
        if (!QFileInfo(local).isFile() || !pix.load(local)) throw AppError(ErrNo::FileNotFound, "File not found: " + flag);
        ImgBandiera->setPixmap(pix);
        ImgBandiera->show();
    });
}

void frmSplash::Form_Activate() {
    if (started_ || stopped_) return;  // activation after a modal child of Main: Main runs once
    started_ = true;
    const auto step = [&](const std::function<void()>& f) { guard("Form_Activate", f); };
    step([&] { EffetoAstraneSplah(); });
    step([&] { Main(); });
    step([&] { Hide(); });
    step([&] { Unload(); });
}

void frmSplash::SequenzaSplash() {
    guard("SequenzaSplash", [&] {
        FrameSplash->setStyleSheet("QFrame#FrameSplash { background: #008000; } QLabel { color: white; }");
        paintNow();
    });
}

void frmSplash::EffetoAstraneSplah() {
    guard("EffetoAstraneSplah", [&] {
        paintNow();
        ShapeAstraneSplash->setParent(this);
        float width = 255, height = 255;
        ShapeAstraneSplash->setStyleSheet("background: #FFFFFF;");
        ShapeAstraneSplash->show();
        ShapeAstraneSplash->raise();
        for (int i = 100; i >= 1; --i) {
            const int x = static_cast<int>(std::lround(600 + 1.2 * i));
            const int left = 600 + (x - 600) * (x - 600);
            const int top = 13 * i + x;
            if (i < 50) {
                height -= 0.15f * static_cast<float>(i);
                width -= 0.15f * static_cast<float>(i);
                // The colour changes once; setting it again would re-polish the shape at every step.
                if (i == 49) ShapeAstraneSplash->setStyleSheet("background: #FFFF64;");
            }
            setTwipsGeometry(ShapeAstraneSplash, left, top, static_cast<int>(width), static_cast<int>(height));
            platform::sleepBlocking(8);
        }
        ShapeAstraneSplash->hide();
        paintNow();
    });
}
