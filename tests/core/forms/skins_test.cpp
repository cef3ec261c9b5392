#include "core/forms/formbackground.h"
#include "core/base/errorlog.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "core/base/stationstate.h"
#include "uifixture.h"

#include <QApplication>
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

    const QImage usable = f.ImgSfondo()[1]->grab().toImage();
    const QColor usableCaption = f.LblPulsante()[1]->palette().color(QPalette::WindowText);
    DisegnaTasto(f.buttons[1], 2, "Verde", 2, &f, 0);
    EXPECT_FALSE(f.ImgSfondo()[1]->isEnabled());
    // shown as unusable: a face a person tells from a usable one, a caption in grey
    const QImage unusable = f.ImgSfondo()[1]->grab().toImage();
    ASSERT_EQ(unusable.size(), usable.size());
    const QPoint middle(usable.width() / 2, usable.height() / 2);
    EXPECT_NE(unusable.pixelColor(middle), usable.pixelColor(middle));
    const QColor greyCaption = f.LblPulsante()[1]->palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_NE(greyCaption, usableCaption);
    EXPECT_EQ(greyCaption.red(), greyCaption.blue());
    f.ImgSfondo()[1]->click();  // a disabled skin: the window ignores its clicks
    f.LblPulsante()[1]->click();
    EXPECT_EQ(f.clicked, (std::vector<int>{3, 1}));
    DisegnaTasto(f.buttons[1], 2, "Verde", 3, &f, 0);
    EXPECT_FALSE(f.ImgSfondo()[1]->isVisible());
    EXPECT_FALSE(f.LblPulsante()[1]->isVisible());
    f.LblPulsante()[1]->click();  // nor those of a hidden one
    DisegnaTasto(f.buttons[1], 2, "Verde", 1, &f, 0);
    f.LblPulsante()[1]->click();
    EXPECT_EQ(f.clicked, (std::vector<int>{3, 1, 2}));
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

// A caption drawn smaller to fit its key stands on the middle line of its neighbours' captions,
// whether it was drawn so or translated so as the window showed (the plan's grey "Function Menu"
// stood higher than the keys beside it).
TEST(Skins, ACaptionDrawnSmallerStandsOnItsNeighboursLine) {
    UiFixture site;
    site.useEnglish({{"Menu", "MMMMMMMMMMMMM"}});
    frmSkin f;
    LeggiFileSaldi(3, f);
    f.buttons[0]->setText("TASTO");
    f.buttons[1]->setText("MMMMMMMMMMMMM");  // 13 letters, wider than the key in its font
    f.buttons[2]->setText("Menu");
    for (int k = 1; k <= 3; ++k) DisegnaTasto(f.buttons[k - 1], k, "Verde", 1, &f, 0);
    translateShownWindow(f);
    f.show();
    QApplication::processEvents();
    // The middle of a caption's letters (dark blue on the green face) on the window.
    const QImage window = f.grab().toImage();
    const auto middleOfLetters = [&](int k) {
        const QRect r = f.LblPulsante()[k]->geometry();
        int top = -1, bottom = -1;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (const QColor c = window.pixelColor(x, y); c.red() < 100 && c.blue() > c.red() + 80) {
                    if (top < 0) top = y;
                    bottom = y;
                    break;
                }
        EXPECT_GE(top, 0) << "no letters on key " << k + 1;
        return (top + bottom) / 2.0;
    };
    ASSERT_EQ(f.LblPulsante()[2]->text(), "MMMMMMMMMMMMM");
    const qreal full = f.LblPulsante()[0]->font().pointSizeF();
    for (int k : {1, 2}) {
        SCOPED_TRACE(k + 1);
        EXPECT_LT(f.LblPulsante()[k]->font().pointSizeF(), full - 1);
        EXPECT_NEAR(middleOfLetters(k), middleOfLetters(0), 1.0);
    }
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
    // Without its background element each layout step of the background fails on its own: six
    // lines, and one more for the picture when the background file exists.
    const auto backgroundLines = [&] { return site.logLines().filter("*-Modulo Funzioni-CaricaSfondoForm-]").size(); };
    CaricaSfondoForm(bare);
    EXPECT_TRUE(site.logLines().last().endsWith("*-Modulo Funzioni-CaricaSfondoForm-]"));
    EXPECT_EQ(backgroundLines(), 6);
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(site.path("sfondo.png")));
    interfaceSettings().PercorsoSfondoModuli = site.path("sfondo.png");
    CaricaSfondoForm(bare);
    EXPECT_EQ(backgroundLines(), 6 + 7);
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

namespace {

// A window of any name with one button, numbered as the caller says, over skin elements 1..40.
class frmNamed : public Form {
public:
    explicit frmNamed(const QString& name) {
        setObjectName(name);
        setClientTwips(this, 9000, 6000);
        button = new QPushButton("Conto", this);
        button->setObjectName("cmdConto");
        setTwipsGeometry(button, 300, 900, 1335, 615);
        LeggiFileSaldi(40, *this);
    }
    QPushButton* button;
};

}  // namespace

TEST(Skins, LookByWindowModeAndSetting) {
    struct Case {
        const char* grafica;
        const char* window;
        int mode, id;
        bool skin, visible, enabled;
        int w, h;
    };
    const Case cases[] = {
        {"Vero", "frmSkin", 1, 1, true, true, true, 1400, 600},
        {"Vero", "frmSkin", 2, 1, true, true, false, 1400, 600},
        {"Vero", "frmSkin", 3, 1, true, false, true, 1400, 600},
        {"Altro", "frmSkin", 1, 1, true, true, true, 1400, 600},
        {"falso", "frmSkin", 1, 1, false, true, true, 1400, 600},
        {"FALSO", "frmSkin", 2, 1, false, true, false, 1400, 600},
        {"Falso", "frmSkin", 3, 1, false, false, false, 1400, 600},
        {"Vero", "PrincipaleCassa", 1, 1, false, true, true, 1335, 615},
        {"Vero", "frmNewStanza", 1, 29, true, true, true, 1400, 600},
        {"Vero", "frmNewStanza", 1, 30, false, true, true, 1335, 615},
        {"Vero", "FRMNEWSTANZA800X600", 1, 1, false, true, true, 1335, 615},
        {"Vero", "frmPortateComanda800x600", 10, 1, false, true, false, 1335, 615},  // 10 keeps the state
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.grafica + " mode " + std::to_string(c.mode) + " button " +
                     std::to_string(c.id));
        UiFixture site;
        interfaceSettings().Grafica = c.grafica;
        frmNamed f(c.window);
        f.button->setEnabled(false);
        DisegnaTasto(f.button, c.id, "Verde", c.mode, &f, 0);
        const int k = c.id - 1;
        EXPECT_EQ(twipsGeometry(f.button).width, c.w);
        EXPECT_EQ(twipsGeometry(f.button).height, c.h);
        EXPECT_EQ(twipsGeometry(f.button).left, 300);  // top-left corner kept
        if (c.skin) {
            EXPECT_FALSE(f.button->isVisibleTo(&f));
            EXPECT_EQ(f.ImgSfondo()[k]->isVisibleTo(&f), c.visible);
            EXPECT_EQ(f.LblPulsante()[k]->isVisibleTo(&f), c.visible);
            if (c.visible) EXPECT_EQ(f.ImgSfondo()[k]->isEnabled(), c.enabled);
        } else {
            EXPECT_EQ(f.button->isVisibleTo(&f), c.visible);
            if (c.visible) EXPECT_EQ(f.button->isEnabled(), c.enabled);
            EXPECT_FALSE(f.ImgSfondo()[k]->isVisibleTo(&f));
        }
        EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
    }
}

TEST(Skins, StandardSkinGeometryAndCaptions) {
    UiFixture site;
    site.useEnglish({{"QUATTORDICICAR", "FOURTEEN"}, {"Conto Separato", "Split bill"}});
    frmNamed f("frmSkin");
    QPixmap pm(8, 8);
    pm.fill(Qt::green);
    f.button->setIcon(QIcon(pm));
    DisegnaTasto(f.button, 1, "Blu", 1, &f, 0);
    // the worked sizes: a 255 by 180 icon centred at L + 572.5, T + 70; caption from T + 250
    EXPECT_EQ(twipsGeometry(f.ImgPulsante()[0]), (TwipsRect{300 + 573, 900 + 70, 255, 180}));
    EXPECT_EQ(twipsGeometry(f.LblPulsante()[0]), (TwipsRect{300, 900 + 250, 1400, 350}));
    EXPECT_TRUE(f.ImgPulsante()[0]->hasPicture());

    // 14 characters without a blank: translated, not broken, the icon hidden; with a picture the
    // caption starts at T + H/2 - 250
    f.button->setText("QuattordiciCar");
    DisegnaTasto(f.button, 1, "Blu", 1, &f, 0);
    EXPECT_EQ(f.LblPulsante()[0]->text(), "FOURTEEN");
    EXPECT_FALSE(f.ImgPulsante()[0]->isVisibleTo(&f));
    EXPECT_EQ(twipsGeometry(f.LblPulsante()[0]).top, 900 + 50);
    f.button->setText("Conto Separato");
    DisegnaTasto(f.button, 1, "Blu", 1, &f, 0);
    EXPECT_EQ(f.LblPulsante()[0]->text(), "Split\nbill");

    // fonts: Ridotto forces 8 points over the caller's 15, mode 11 gives 24 in any menu type
    interfaceSettings().TipoMenu = "Ridotto";
    f.button->setText("Conto");
    DisegnaTasto(f.button, 2, "Blu", 1, &f, 15);
    EXPECT_EQ(f.LblPulsante()[1]->font().pointSize(), 8);
    EXPECT_EQ(twipsGeometry(f.button).width, 1100);
    // a caption the key's half cannot hold in 8 points is drawn smaller until it fits
    f.button->setText("Split\nbill");
    DisegnaTasto(f.button, 2, "Blu", 1, &f, 15);
    const SkinLabel* caption = f.LblPulsante()[1];
    EXPECT_LT(caption->font().pointSizeF(), 8);
    EXPECT_LE(QFontMetrics(caption->font()).boundingRect(caption->contentsRect(), Qt::TextWordWrap, caption->text()).height(),
              caption->contentsRect().height());
    interfaceSettings().Grafica = "Falso";
    DisegnaTasto(f.button, 2, "Blu", 11, &f, 0);
    EXPECT_EQ(f.button->font().pointSize(), 24);
}

TEST(Skins, BackgroundSettingOffAndMissingPictures) {
    UiFixture site;
    frmNamed f("frmSkin");
    DisegnaTasto(f.button, 1, "Verde", 1, &f, 0);
    ASSERT_TRUE(f.ImgSfondo()[0]->hasPicture());
    interfaceSettings().SfondoPulsante = false;
    DisegnaTasto(f.button, 1, "Verde", 1, &f, 0);  // a colour with a picture: none now
    EXPECT_FALSE(f.ImgSfondo()[0]->hasPicture());

    QPixmap old(5, 5);
    old.fill(Qt::black);
    f.ImgSfondo()[1]->setPicture(old);
    DisegnaTasto(f.button, 2, "Azzurro", 1, &f, 0);  // no picture of that colour: the old one stays
    EXPECT_EQ(f.ImgSfondo()[1]->picture().size(), QSize(5, 5));
    interfaceSettings().SfondoPulsante = true;
    DisegnaTasto(f.button, 2, "Azzurro", 1, &f, 0);
    EXPECT_EQ(f.ImgSfondo()[1]->picture().size(), QSize(5, 5));
}

TEST(Skins, TraceStepThreeEndsWithoutLogging) {
    UiFixture site;
    frmSkin bare;  // no skin arrays
    PassoErrore = 3;
    DisegnaTasto(bare.buttons[0], 1, "Verde", 1, &bare, 0);
    PassoErrore = 0;
    EXPECT_FALSE(bare.buttons[0]->isVisibleTo(&bare));
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
}

TEST(Skins, MainMenuButtonsOnTheMenuPositions) {
    UiFixture site;
    auto* menu = new Form;
    menu->setObjectName("frmPrincipale");
    formregistry::adopt("frmPrincipale", menu);
    createSkinElements(*menu, 1, 40);
    auto* b = new QPushButton("Magazzino", menu);
    QPixmap pm(8, 8);
    pm.fill(Qt::red);
    b->setIcon(QIcon(pm));
    mainWindow().PosizioniTasti[5] = {0, 1000, 2000, 2500, 700};
    mainWindow().PosizioniTasti[38] = {0, 100, 200, 3300, 600};
    mainWindow().PosizioniTasti[7] = {0, 3000, 4000, 1300, 600};

    interfaceSettings().TipoMenu = "Esteso";
    DisegnaTasto(b, 5, "Blu", 0, nullptr, 0);
    EXPECT_EQ(mainWindow().PosizioniTasti[5].Indice, 5);
    EXPECT_FALSE(b->isVisibleTo(menu));
    EXPECT_EQ(twipsGeometry(menu->ImgSfondo()[4]), (TwipsRect{2000, 1000, 2500, 700}));
    EXPECT_EQ(twipsGeometry(menu->ImgPulsante()[4]), (TwipsRect{2120, 1175, 350, 350}));
    EXPECT_EQ(twipsGeometry(menu->LblPulsante()[4]), (TwipsRect{2550, 1200, 1950, 500}));
    EXPECT_TRUE(menu->LblPulsante()[4]->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(menu->LblPulsante()[4]->isVisibleTo(menu));
    b->setText("Un nome molto lungo");  // 18 characters or more: the caption 140 down
    DisegnaTasto(b, 5, "Blu", 0, nullptr, 0);
    EXPECT_EQ(twipsGeometry(menu->LblPulsante()[4]).top, 1140);
    EXPECT_EQ(menu->LblPulsante()[4]->text(), "Un nome molto lungo");  // never broken in the menu
    DisegnaTasto(b, 38, "Grigio", 0, nullptr, 0);  // the top bar: a quarter of the height
    EXPECT_EQ(twipsGeometry(menu->LblPulsante()[37]).top, 100 + 150);

    interfaceSettings().TipoMenu = "Grafico";
    DisegnaTasto(b, 7, "Verde", 0, nullptr, 0);
    EXPECT_EQ(twipsGeometry(menu->ImgPulsante()[6]), (TwipsRect{4500, 3030, 300, 300}));
    EXPECT_EQ(twipsGeometry(menu->LblPulsante()[6]), (TwipsRect{4000, 3280, 1300, 300}));

    // plain look: the button itself on its position
    interfaceSettings().Grafica = "Falso";
    DisegnaTasto(b, 7, "Verde", 0, nullptr, 0);
    EXPECT_EQ(twipsGeometry(b), (TwipsRect{4000, 3000, 1300, 600}));
    EXPECT_TRUE(b->isVisibleTo(menu));
    EXPECT_EQ(backColor(b), RGB(128, 255, 128));
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
}
