/*
 * Puts one shared picture behind the controls of a window, a frame or a panel, and creates the
 * numbered skin elements that the window version works on. The picture comes from the file named
 * in the interface settings when that file exists; otherwise one is drawn, but only for an image
 * that has none yet. The window and frame versions run as a chain of separately guarded steps,
 * while the panel version runs straight through and lets an error reach its caller. All three end
 * by lowering the image, so that the controls stay above it.
 */
#include "core/forms/formbackground.h"

#include "core/base/errorlog.h"
#include "core/forms/form.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "core/base/translation.h"
#include "core/forms/formtranslation.h"
#include "platform/paths.h"

#include <QGroupBox>
#include <QStyle>
#include <QRegion>
#include <QStyleOptionGroupBox>

namespace {

bool backgroundFileExists() {
    const QString p = interfaceSettings().PercorsoSfondoModuli;
    return !p.isEmpty() && platform::fileExists(p);
}

// A frame's caption is painted by the frame under its children: the picture laid over the frame
// leaves the caption's place uncovered, so that small layouts and larger fonts keep the caption
// whole while the picture keeps its place and size.
void keepTitleClear(QWidget* frame, QWidget* image) {
    // A mask left by an earlier call goes first, because the early returns below would otherwise
    // keep a hole for a title the frame no longer has.
    image->clearMask();
    auto* box = qobject_cast<QGroupBox*>(frame);
    if (!box || box->title().isEmpty()) return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // Both rectangles are in the frame's coordinates, the mask in the image's own. With the image
    // at (3,12) and a label 60x16 at (8,0), the overlap is 60x4 at (8,12), cut out of the image at
    // (5,0).
    const QRect covered = label.intersected(image->geometry());
    if (covered.isEmpty()) return;
    image->setMask(QRegion(image->rect()) - QRegion(covered.translated(-image->pos())));
}

}  // namespace

void createSkinElements(Form& form, int from, int to) {
    form.createSkinArrays();
    for (int i = from; i <= to; ++i) {
        form.ImgPulsante().load(i);
        form.LblPulsante().load(i);
        form.ImgSfondo().load(i);
    }
}

// PassoErrore tells which of the two parts was running when an element failed. With n = 0 the
// arrays and the background element are still created.
void LeggiFileSaldi(int n, Form& form) {
    PassoErrore = 0;
    createSkinElements(form, 1, n);
    PassoErrore = 1;
    createSkinElements(form, kSkinBackground, kSkinBackground);
}

void CaricaSfondoForm(Form& form) {
    const auto step = [](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            const AppError e = currentError();
            setPendingError(e.number, e.description);
            SegnalaErrore("Modulo Funzioni", "CaricaSfondoForm", e.description, QString::number(e.number));
        }
    };
    // Each setting of the background is a step of its own (a window without the element logs one
    // line for each).
    const auto background = [&form] { return form.ImgSfondo().at(kSkinBackground); };
    const TwipsRect r = twipsGeometry(&form);
    step([&] { ElencaNomeOggetti(form, false); });
    step([&] { background()->show(); });
    step([&] { background()->setStretch(true); });
    step([&] { setTwipsTop(background(), 0); });
    step([&] { setTwipsLeft(background(), 0); });
    step([&] { setTwipsWidth(background(), r.width); });
    step([&] {
        setTwipsHeight(background(), r.height);
        background()->lower();
    });
    step([&] {
        if (backgroundFileExists()) {
            background()->loadPicture(interfaceSettings().PercorsoSfondoModuli.trimmed());
        } else if (form.hasSkinArrays() && form.ImgSfondo().exists(kSkinBackground)) {
            // Drawn at the image's present size, so this step has to follow those that set width
            // and height.
            SkinImage* bg = background();
            if (!bg->hasPicture()) bg->setPicture(drawWindowBackground(bg->size()));
        }
    });
}

void CaricaSfondoFrame(QWidget* frame, SkinImage* image) {
    const auto step = [](const std::function<void()>& f) { runStep("funzioni", "CaricaSfondoFrame", f); };
    step([&] {
        if (backgroundFileExists()) image->loadPicture(interfaceSettings().PercorsoSfondoModuli.trimmed());
        else if (!image->hasPicture()) image->setPicture(drawWindowBackground(image->size()));
    });
    step([&] { image->setStretch(true); });
    step([&] { setTwipsTop(image, 180); });
    step([&] { setTwipsLeft(image, 40); });
    step([&] {
        // The margins are 180 above and 40 on the other sides: a frame of 3000 x 2000 twips gives
        // an image of 2920 x 1780. Under 220 high it throws before the height is touched.
        const int h = twipsGeometry(frame).height - 180 - 40;
        if (h < 0) throw AppError(380, "Invalid property value");
        setTwipsHeight(image, h);
    });
    step([&] { setTwipsWidth(image, twipsGeometry(frame).width - 2 * 40); });
    // The mask is worked out from the image's final geometry, so this follows every placing step.
    step([&] { keepTitleClear(frame, image); });
    step([&] {
        image->show();
        image->lower();
    });
}

void CaricaSfondoPannello(QWidget* panel, SkinImage* image) {
    const TwipsRect r = twipsGeometry(panel);
    setTwipsGeometry(image, 0, 0, r.width, r.height);
    image->setStretch(true);
    if (backgroundFileExists()) image->loadPicture(interfaceSettings().PercorsoSfondoModuli.trimmed());
    else if (!image->hasPicture()) image->setPicture(drawWindowBackground(image->size()));
    image->show();
    image->lower();
}
