#include "core/forms/formbackground.h"
#include "core/forms/form.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "core/base/stationstate.h"
#include "uifixture.h"

#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class frmSkin : public Form {
public:
    frmSkin() {
        setObjectName("frmSkin");
        setClientTwips(this, 9000, 6000);
        for (int i = 0; i < 3; ++i) {
            auto* b = new QPushButton(QString("Tasto %1").arg(i + 1), this);
            b->setObjectName(QString("cmd%1").arg(i + 1));
            setTwipsGeometry(b, 600 + i * 2000, 1200, 1335, 615);
            buttons.push_back(b);
            connect(b, &QPushButton::clicked, this, [this, i] { clicked.push_back(i + 1); });
        }
    }
    std::vector<QPushButton*> buttons;
    std::vector<int> clicked;

protected:
    void ClickPulsante(int index) override {
        EffettoTasto(index, this, 1);
        if (index >= 0 && index < 3) buttons[index]->click();
    }
};

}  // namespace

TEST(Skins, LeggiFileSaldiCreatesButtonElementsAndBackground) {
    UiFixture site;
    frmSkin f;
    LeggiFileSaldi(3, f);
    EXPECT_EQ(f.ImgSfondo().indices(), (std::vector<int>{0, 1, 2, 3, 41}));
    EXPECT_EQ(f.LblPulsante().indices(), (std::vector<int>{0, 1, 2, 3, 41}));
    try {
        LeggiFileSaldi(3, f);  // a second call finds element 1 already there
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 360);
    }
    frmSkin g;
    LeggiFileSaldi(0, g);
    EXPECT_EQ(g.ImgPulsante().indices(), (std::vector<int>{0, 41}));
}

TEST(Skins, SkinnedButtonTakesStandardSizeAndRoutesClicks) {
    UiFixture site;
    frmSkin f;
    LeggiFileSaldi(3, f);
    for (int k = 1; k <= 3; ++k) DisegnaTasto(f.buttons[k - 1], k, "Verde", 1, &f, 0);
    CaricaSfondoForm(f);
    f.show();

    QPushButton* b1 = f.buttons[0];
    EXPECT_FALSE(b1->isVisible());                      // hidden under its skin
    EXPECT_EQ(twipsGeometry(b1), (TwipsRect{600, 1200, 1400, 600}));
    EXPECT_EQ(twipsGeometry(f.ImgSfondo()[0]), (TwipsRect{600, 1200, 1400, 600}));
    EXPECT_TRUE(f.ImgSfondo()[0]->hasPicture());      // the face drawn in code: no picture file here
    EXPECT_EQ(twipsGeometry(f.LblPulsante()[0]), (TwipsRect{600, 1500 - 150, 1400, 450}));
    EXPECT_EQ(f.LblPulsante()[0]->text(), "Tasto 1");
    EXPECT_TRUE(f.LblPulsante()[0]->isVisible());
    const TwipsRect icon = twipsGeometry(f.ImgPulsante()[0]);
    EXPECT_EQ(icon.width, 255);
    EXPECT_EQ(icon.height, 180);
    EXPECT_EQ(icon.top, 1270);

    // background: element 41 over the whole window, behind the buttons
    EXPECT_EQ(twipsGeometry(f.ImgSfondo()[41]), (TwipsRect{0, 0, 9000, 6000}));
    EXPECT_TRUE(f.ImgSfondo()[41]->isVisible());

    f.LblPulsante()[2]->click();
    f.ImgSfondo()[0]->click();
    f.ImgSfondo()[41]->click();  // the background runs no button
    EXPECT_EQ(f.clicked, (std::vector<int>{3, 1}));
    // the press effect: six pauses of 30 ms, geometry restored
    EXPECT_EQ(site.clock().waitedMs(), 2 * 6 * 30);
    EXPECT_EQ(twipsGeometry(f.ImgSfondo()[0]), (TwipsRect{600, 1200, 1400, 600}));

    DisegnaTasto(f.buttons[1], 2, "Verde", 2, &f, 0);
    EXPECT_FALSE(f.ImgSfondo()[1]->isEnabled());
    DisegnaTasto(f.buttons[1], 2, "Verde", 3, &f, 0);
    EXPECT_FALSE(f.ImgSfondo()[1]->isVisible());
    EXPECT_FALSE(f.LblPulsante()[1]->isVisible());
}

TEST(Skins, LongCaptionsBreakAndPictureFilesAreUsed) {
    UiFixture site;
    site.useEnglish({{"Stampa Scontrino", "Print receipt"}});
    frmSkin f;
    LeggiFileSaldi(3, f);
    f.buttons[0]->setText("Stampa Scontrino");   // 16 characters
    f.buttons[1]->setText("Tredici car.x");      // 13 characters
    DisegnaTasto(f.buttons[0], 1, "Blu", 1, &f, 0);
    DisegnaTasto(f.buttons[1], 2, "Blu", 1, &f, 0);
    EXPECT_EQ(f.LblPulsante()[0]->text(), "Print\nreceipt");
    EXPECT_FALSE(f.ImgPulsante()[0]->isVisibleTo(&f));
    EXPECT_EQ(twipsGeometry(f.LblPulsante()[0]).top, 1200 + 50);
    EXPECT_EQ(f.LblPulsante()[1]->text(), "Tredici car.x");

    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QDir().mkpath(site.path("Images/Servizio"));
    ASSERT_TRUE(red.save(site.path("Images/Servizio/pulsante_rosso.gif"), "PNG"));
    DisegnaTasto(f.buttons[2], 3, "Rosso", 1, &f, 0);  // the file is found whatever its case
    EXPECT_EQ(f.ImgSfondo()[2]->picture().size(), QSize(20, 10));
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
}

TEST(Skins, PlainLookAndWindowsWithoutArrays) {
    UiFixture site;
    interfaceSettings().Grafica = "FALSO";
    frmSkin f;
    f.buttons[0]->setObjectName("ssConto");
    DisegnaTasto(f.buttons[0], 1, "blu", 1, &f, 0);
    DisegnaTasto(f.buttons[1], 2, "Oro", 2, &f, 0);
    DisegnaTasto(f.buttons[2], 3, "GRIGIO", 3, &f, 0);
    EXPECT_EQ(backColor(f.buttons[0]), syscolor::ButtonFace);  // "SS" buttons keep their colour
    EXPECT_EQ(backColor(f.buttons[1]), RGB(255, 255, 255));
    EXPECT_FALSE(f.buttons[1]->isEnabled());
    EXPECT_TRUE(f.buttons[1]->isVisibleTo(&f));
    EXPECT_FALSE(f.buttons[2]->isVisibleTo(&f));

    // skins asked of a window without skin arrays: logged, no crash
    interfaceSettings().Grafica = "Vero";
    frmSkin bare;
    DisegnaTasto(bare.buttons[0], 1, "Verde", 1, &bare, 0);
    EXPECT_FALSE(bare.buttons[0]->isVisibleTo(&bare));
    const QStringList log = site.logLines();
    ASSERT_FALSE(log.isEmpty());
    for (const QString& l : log) EXPECT_TRUE(l.endsWith("*-frmPrincipale-DisegnaTasto -]")) << l.toStdString();
    CaricaSfondoForm(bare);
    EXPECT_TRUE(site.logLines().last().endsWith("*-Modulo Funzioni-CaricaSfondoForm-]"));
}

TEST(Skins, BackgroundPictureAndFrame) {
    UiFixture site;
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(site.path("sfondo.png")));
    interfaceSettings().PercorsoSfondoModuli = site.path("sfondo.png");
    frmSkin f;
    LeggiFileSaldi(0, f);
    CaricaSfondoForm(f);
    EXPECT_EQ(f.ImgSfondo()[41]->picture().size(), QSize(30, 20));

    auto* frame = new QGroupBox(&f);
    setTwipsGeometry(frame, 100, 100, 3000, 2000);
    auto* image = new SkinImage(frame);
    CaricaSfondoFrame(frame, image);
    EXPECT_EQ(twipsGeometry(image), (TwipsRect{40, 180, 3000 - 80, 2000 - 220}));
    setTwipsGeometry(frame, 100, 100, 3000, 200);  // too low: the height fails, the rest is done
    CaricaSfondoFrame(frame, image);
    EXPECT_EQ(twipsGeometry(image).width, 2920);
    EXPECT_TRUE(site.logLines().last().endsWith("*-funzioni-CaricaSfondoFrame-]"));
}

TEST(Pausa, WaitsOnTheClockAndReturnsAtOnceForZero) {
    UiFixture site;
    Pausa(0);
    EXPECT_EQ(site.clock().waits(), 0);
    Pausa(1000);
    Pausa(1000000);  // beyond the timer's range: bounded
    EXPECT_EQ(site.clock().waitedMs(), 1000 + 65535);
}
