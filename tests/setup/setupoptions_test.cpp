// The set-up window's switches, beeps, fonts, colours, pictures, print logo and station warehouse.
#include "cashdesk/base/cashdeskstate.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "modalscript.h"
#include "sourcetexts.h"
#include "core/base/translationpieces.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "setup/settings/setupapply.h"
#include "setup/settings/setuplooks.h"
#include "setup/settings/setupswitches.h"
#include "setup/window/setuppuntocassa.h"
#include "core/forms/skinelements.h"
#include "uifixture.h"
#include "warehouse/warehouses.h"

#include <QCheckBox>
#include <array>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using settings::File;

SiteFixture::Options withData() {
    SiteFixture::Options o;
    o.withDatabases = true;
    o.openDatabases = true;
    return o;
}
SiteFixture::Options roomStation() {
    SiteFixture::Options o = withData();
    o.master = false;
    return o;
}

QString home(const char* key) { return readSetupKey(key, "?"); }
void store(const char* key, const QString& value) { writeSetupKey(key, value); }

// Puts a replaceable dialog back at the end of a test.
template <class F>
struct Restore {
    explicit Restore(F& r) : ref(r), saved(r) {}
    ~Restore() { ref = saved; }
    F& ref;
    F saved;
};

SetUpPuntoCassa* openWindow() { return dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa")); }

// Every switch of both parts as the window shows it when it opens, and what the open writes back.
TEST(SetUpSwitches, LoadShowsByEachTestAndWritesBackTicked) {
    UiFixture site(roomStation());
    struct Case {
        const char* control;
        const char* stored;  // nullptr: missing
        bool ticked;
        const char* after;   // the key after the load ("?" missing)
    };
    const Case cases[] = {
        {"CkStOra", nullptr, true, "Vero"},                 // missing, default on: created
        {"CkStOra", "vero", true, "Vero"},                  // rewritten in the stored form
        {"CkStSala", nullptr, false, "?"},                  // missing, default off: nothing written
        {"CkTavoli", nullptr, false, "?"},
        {"CkPortateVendute", "no", true, "Vero"},           // FALSO test: only "FALSO" clears
        {"CkPortateVendute", "falso", false, "falso"},
        {"CkReparti", "FALSO", true, "Vero"},               // exact test: only "Falso" clears
        {"CkReparti", "Falso", false, "Falso"},
        {"ckIncassoSala", "Si", false, "Si"},               // VERO test: "Si" is off
        {"CkRegistraACredito", "VERO", false, "VERO"},      // exactly "Vero" only
        {"CkBancoStampaCentri", "si", true, "Vero"},
        {"CkDomandaAzz", nullptr, true, "Vero"},
        {"CkAOT", "no", true, "Vero"},
        {"CkOcx", "Vero", true, "Vero"},
        {"ckBeepPiatto", "VERO", false, "VERO"},            // the file on the exact test, not the station's beep
        {"ckBeepPiatto", "Vero", true, "Vero"},
        {"ckBeepPiatto", nullptr, true, "Vero"},
    };
    for (const Case& c : cases) {
        const SetupSwitch& s = setupSwitch(c.control);
        const SetupKey& k = setupKey(s.key);
        if (c.stored) ScriviIni(settings::filePath(k.file), k.section, k.key, c.stored);
        else platform::ini::deleteKey(settings::filePath(k.file), k.section, k.key);
        SetUpPuntoCassa* w = openWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->switches.value(c.control)->isChecked(), c.ticked) << c.control << " " << (c.stored ? c.stored : "-");
        EXPECT_EQ(home(s.key), c.after) << c.control << " " << (c.stored ? c.stored : "-");
        w->Unload();
    }
}

// The switches live in the file their start-up reader reads, and some carry a live value.
TEST(SetUpSwitches, ClicksWriteTheHomeAndSetLiveValues) {
    UiFixture site(roomStation());
    ASSERT_NE(settings::filePath(File::StationStFisc), settings::filePath(File::RootStFisc));
    station().TipoPostazione = "CASSA";
    store("AOT", "Falso");
    interfaceSettings().barCancelAllOrders = false;
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    QCheckBox* aot = w->switches.value("CkAOT");
    EXPECT_FALSE(aot->isChecked());
    EXPECT_FALSE(interfaceSettings().barCancelAllOrders);  // not a room station: start-up left it off
    aot->click();
    aot->click();
    EXPECT_EQ(home("AOT"), "Falso");
    EXPECT_TRUE(interfaceSettings().barCancelAllOrders);  // a cleared box bars the action at once
    // The takings printout reads the station copy, the tickets the site copy.
    w->switches.value("CkTavoli")->click();
    EXPECT_EQ(LeggiIni(settings::filePath(File::StationStFisc), "Riepilogo", "ElencoTavoli", "?"), "Vero");
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootStFisc), "Riepilogo", "ElencoTavoli", "?"), "?");
    // The price-and-quantity switch is the site's: one key for every station.
    w->switches.value("CkModificaPrezzo")->click();
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootStFisc), "Ordine", "CambiaPrezzoAutomatico", "?"), "Vero");
    EXPECT_EQ(LeggiIni(settings::filePath(File::StationStFisc), "Ordine", "CambiaPrezzoAutomatico", "?"), "?");
    w->switches.value("CkPrezzoPax")->setChecked(true);
    w->switches.value("CkPrezzoPax")->click();
    EXPECT_FALSE(stationSettings().PrezzoPax);
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootSetUp), "Booking", "PrezzoPax", "?"), "Falso");
    // Package count: live only.
    w->switches.value("CkColli")->click();
    EXPECT_TRUE(stationSettings().UsoColli);
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootSetUp), "UsoProgramma", "UsoColli", "?"), "?");
    w->Unload();
    w = openWindow();
    EXPECT_FALSE(w->switches.value("CkPrezzoPax")->isChecked());  // shown from the live value
    w->Unload();
}

// The discount kind is shown as the till uses it (its start-up reader's VERO test), so opening
// and closing the set-up, which applies, never turns amount discounts into percentages.
TEST(SetUpSwitches, DiscountKindShownAsTheTillUsesIt) {
    UiFixture site(withData());
    store("SCONTO_PERCENTUALE", "si");
    cashDeskSettings().SCONTO_PERCENTUALE = false;
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->OptTastoSconto[1]->isChecked());
    w->CmdEsci_Click();
    EXPECT_EQ(home("SCONTO_PERCENTUALE"), "Falso");
    EXPECT_FALSE(cashDeskSettings().SCONTO_PERCENTUALE);
}

// CaricaBeep, the products per page and the Apply switches; Apply writes their rows.
TEST(SetUpSwitches, BeepsAndProductsPerPageEnableApplyAndApplyStoresThem) {
    UiFixture site(withData());
    store("BeepReparto", "Vero");
    cashDeskSettings().NumeroProdotti = 28;
    cashDeskSettings().COLORE_PRODOTTI = "Per Prezzo";
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->ckBeepReparto->isChecked());
    EXPECT_FALSE(w->ckBeepErrore->isChecked());
    EXPECT_EQ(home("BeepErrore"), "?");  // a missing key is not written by the load
    EXPECT_EQ(w->CmbPortatePagina->currentText(), "28");
    EXPECT_EQ(w->CmbPortatePagina->count(), 7);
    EXPECT_TRUE(w->CmdApplica->isEnabled());
    w->CmbPortatePagina->setEditText("40");
    w->CmdApplica_Click();
    EXPECT_EQ(home("NumeroProdotti"), "40");
    EXPECT_EQ(home("BeepReparto"), "Vero");
    EXPECT_EQ(home("BeepErrore"), "Falso");
    EXPECT_EQ(home("BeepPiattoFrequenza"), "500");
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootStFisc), "BeepPiatto", "Durata", "?"), "300");
    EXPECT_EQ(home("COLORE_PRODOTTI"), "Per Prezzo");  // opening the window kept the live value
    EXPECT_EQ(cashDeskSettings().COLORE_PRODOTTI, "Per Prezzo");
    w->optColori[1]->click();
    EXPECT_EQ(cashDeskSettings().COLORE_PRODOTTI, "Casuale");
    EXPECT_TRUE(w->CmdApplica->isEnabled());
    // Sizes and colours touches no frame of the window.
    const bool printerFont = w->FrStampantiParallela->isEnabled();
    w->switches.value("CheckTaglieColori")->click();
    EXPECT_EQ(w->FrStampantiParallela->isEnabled(), printerFont);
    w->Unload();
}

TEST(SetUpFonts, SizesRoundHalfToEvenAndEachFontGoesToItsFile) {
    UiFixture site(roomStation());
    for (const auto& [size, points] : {std::pair{10.5, 10}, {11.5, 12}, {9.4, 9}, {12.0, 12}}) EXPECT_EQ(fontPoints(size), points);
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    std::optional<QFont> next;
    QFont seen;
    Restore keepfontChooser(SetUpPuntoCassa::fontChooser());
    SetUpPuntoCassa::fontChooser() = [&](const QFont& preset) {
        seen = preset;
        return next;
    };
    QFont f("Arial");
    f.setPointSizeF(11.5);
    f.setBold(true);
    next = f;
    w->CmdCambiaFont_Click(static_cast<int>(SetupFont::Parallela));
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootStFisc), "ST", "FontSizeParallelPrn", "?"), "12");
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootStFisc), "ST", "FontBoldParallelPrn", "?"), "Vero");
    EXPECT_EQ(LeggiIni(settings::filePath(File::StationStFisc), "ST", "FontSizeParallelPrn", "?"), "?");
    f.setPointSizeF(10.5);
    next = f;
    w->CmdCambiaFont_Click(static_cast<int>(SetupFont::Lista));
    EXPECT_EQ(LeggiIni(settings::filePath(File::StationSetUp), "FontLista", "Grandezza", "?"), "10");
    EXPECT_EQ(interfaceSettings().FontLista.Grandezza, 10);
    EXPECT_EQ(w->ListView1->font().pointSize(), 10);  // the example screen follows
    // Cancelling the receipt font stores nothing; the driver printer stores the yes/no words.
    next.reset();
    w->CmdCambiaFont_Click(static_cast<int>(SetupFont::Scontrino));
    EXPECT_EQ(LeggiIni(settings::filePath(File::StationSetUp), "FontScontrino", "FontNome", "?"), "?");
    EXPECT_EQ(seen.family(), "Arial");  // the receipt dialog holds the last font shown
    next = f;
    w->CmdCambiaFont_Click(static_cast<int>(SetupFont::Driver));
    EXPECT_EQ(LeggiIni(settings::filePath(File::StationStFisc), "ST", "FontBoldPrinter", "?"), "Si");
    EXPECT_EQ(w->LblFont[4 * 5 + 2]->text(), "Si");
    next.reset();
    w->CmdCambiaFont_Click(static_cast<int>(SetupFont::Driver));
    EXPECT_TRUE(seen.bold());  // a label reading "Si" opens the dialog bold
    w->Unload();
}

TEST(SetUpColours, PaletteAndTableColoursStoreDecimalWindowsNumbers) {
    UiFixture site(roomStation());
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    std::optional<qint32> next;
    QList<qint32> presets;
    Restore keepcolourChooser(SetUpPuntoCassa::colourChooser());
    SetUpPuntoCassa::colourChooser() = [&](qint32 preset) {
        presets << preset;
        return next;
    };
    const QString before = LeggiIni(settings::filePath(File::StationSetUp), "InterfacciaUtente", "ListTitleColor1", "?");
    w->CmdColore_Click(10);  // cancelled: nothing changes
    EXPECT_FALSE(w->CmdApplicaColore[10]->isHidden());
    next = 255;  // pure red
    w->CmdColore_Click(10);
    EXPECT_EQ(LeggiIni(settings::filePath(File::StationSetUp), "InterfacciaUtente", "ListTitleColor1", "?"), before);
    w->CmdApplicaColore_Click(10);
    EXPECT_TRUE(w->CmdApplicaColore[10]->isHidden());
    EXPECT_EQ(LeggiIni(settings::filePath(File::StationSetUp), "InterfacciaUtente", "ListTitleColor1", "?"), "255");
    EXPECT_EQ(interfaceSettings().ListTitleColor1, 255);
    // The sample screen's keys (12 to 16) are apply keys too: pressed, they hide and store nothing.
    for (int i = 12; i <= 16; ++i) {
        ASSERT_FALSE(w->CmdApplicaColore[i]->isHidden()) << i;
        EXPECT_TRUE(w->CmdApplicaColore[i]->text().isEmpty()) << i;
        w->CmdApplicaColore_Click(i);
        EXPECT_TRUE(w->CmdApplicaColore[i]->isHidden()) << i;
    }
    EXPECT_EQ(LeggiIni(settings::filePath(File::StationSetUp), "InterfacciaUtente", "ListTitleColor1", "?"), "255");
    next = static_cast<qint32>(0x80000005u);  // the system window background
    w->cmdColorePreconto_Click();
    EXPECT_EQ(readSetupKey("ColorePreconto"), "-2147483643");
    EXPECT_EQ(stationSettings().ColorePreconto, static_cast<qint32>(0x80000005u));
    // The table colour lasts: it goes to the copy the start-up reads.
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootStFisc), "ColoreTavolo", "Preconto", "?"), "-2147483643");
    next.reset();
    w->cmdColTavLibero_Click();
    EXPECT_EQ(presets, (QList<qint32>{0, 0, 255, static_cast<qint32>(0x80000005u)}));  // the last pick, any slot
    w->Unload();
}

// Each table state has its own preview and "Cambia" key, named as the table plan's colours are:
// a click on the key shows the pick in its own preview and stores it under its own key.
TEST(SetUpColours, EachTableStateHasItsOwnPreviewAndKey) {
    UiFixture site(roomStation());
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    qint32 next = 0;
    Restore keepcolourChooser(SetUpPuntoCassa::colourChooser());
    SetUpPuntoCassa::colourChooser() = [&](qint32) { return std::optional<qint32>(next); };
    const struct {
        const char *preview, *key, *stored;
        qint32 colour;
    } states[] = {{"picColoreLibero", "cmdColTavLibero", "Libero", 0x102030},
                  {"picColoreOccupato", "cmdColTavOccupato", "Occupato", 0x405060},
                  {"picColorePrenotato", "cmdColTavPrenotato", "Prenotato", 0x708090},
                  {"picColorePreconto", "cmdColorePreconto", "Preconto", 0x0A0B0C}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.key);
        auto* preview = w->findChild<QLabel*>(s.preview);
        auto* key = w->findChild<QPushButton*>(s.key);
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(key, nullptr);
        next = s.colour;
        key->click();
        EXPECT_EQ(backColor(preview), static_cast<WinColor>(s.colour));
        EXPECT_EQ(LeggiIni(settings::filePath(File::RootStFisc), "ColoreTavolo", s.stored, "?"), QString::number(s.colour));
    }
    // Each pick went to its own state only.
    for (const auto& s : states)
        EXPECT_EQ(backColor(w->findChild<QLabel*>(s.preview)), static_cast<WinColor>(s.colour)) << s.preview;
    w->Unload();
}

TEST(SetUpPictures, EachApplyStoresTheFileOfItsOwnFrame) {
    UiFixture site(withData());
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(platform::localPath(site.path("main.bmp"))));
    img.save(platform::localPath(site.path("back.bmp")));
    site.writeFile("broken.jpg", "not a picture");
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    QString next;
    Restore keepfileChooser(SetUpPuntoCassa::fileChooser());
    SetUpPuntoCassa::fileChooser() = [&](const QString&) { return next; };
    next = platform::localPath(site.path("main.bmp"));
    w->CmdImmagine_Click();
    next = platform::localPath(site.path("back.bmp"));
    w->CmdSfondoFunzioni_Click();
    EXPECT_EQ(interfaceSettings().PercorsoSfondoModuli, next);  // live at the choice
    w->CmdApplicaImmagine_Click();
    EXPECT_EQ(home("ImgDefault"), platform::localPath(site.path("main.bmp")));
    EXPECT_EQ(cashDeskSettings().ImgDefault, platform::localPath(site.path("main.bmp")));
    w->CmdApplicaSfondo_Click();
    EXPECT_EQ(home("ImgSfondoModuli"), next);
    next = platform::localPath(site.path("broken.jpg"));
    w->CmdImmagine_Click();
    EXPECT_TRUE(w->CmdApplicaImmagine->isHidden());
    w->Unload();
}

// Both pictures chosen on one of the station's drives are stored, and made live, in the drive's own
// form, as the logo and the company data store theirs; the window reads them back from there.
TEST(SetUpPictures, PicturesOnADriveAreStoredInTheDrivesForm) {
    UiFixture site(withData());
    ASSERT_TRUE(QDir().mkpath(site.path("Drives/C/Immagini")));
    QImage img(5, 3, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(platform::localPath(site.path("Drives/C/Immagini/main.bmp"))));
    ASSERT_TRUE(img.save(platform::localPath(site.path("Drives/C/Immagini/back.bmp"))));
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    QString next;
    Restore keepfileChooser(SetUpPuntoCassa::fileChooser());
    SetUpPuntoCassa::fileChooser() = [&](const QString&) { return next; };
    next = platform::localPath(site.path("Drives/C/Immagini/main.bmp"));
    w->CmdImmagine_Click();
    next = platform::localPath(site.path("Drives/C/Immagini/back.bmp"));
    w->CmdSfondoFunzioni_Click();
    EXPECT_EQ(interfaceSettings().PercorsoSfondoModuli, "C:\\Immagini\\back.bmp");
    w->CmdApplicaImmagine_Click();
    w->CmdApplicaSfondo_Click();
    EXPECT_EQ(home("ImgDefault"), "C:\\Immagini\\main.bmp");
    EXPECT_EQ(cashDeskSettings().ImgDefault, "C:\\Immagini\\main.bmp");
    EXPECT_EQ(home("ImgSfondoModuli"), "C:\\Immagini\\back.bmp");
    EXPECT_EQ(interfaceSettings().PercorsoSfondoModuli, "C:\\Immagini\\back.bmp");
    w->Unload();
    w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ImgImmagine->pixmap().size(), QSize(5, 3));
    EXPECT_EQ(w->ImgSfondoModuli->pixmap().size(), QSize(5, 3));
    w->Unload();
}

TEST(SetUpLogo, MarginsStoreWholeOrPartAndTheLogoPath) {
    UiFixture site(withData());
    DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (RagioneSociale) VALUES ('Ditta')");
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    img.save(platform::localPath(site.path("logo.bmp")));
    auto& m = stationSettings().MarginiLogo;
    m = {1, 32, 7, 2};
    SkinImage* mainLogo = formByName("frmPrincipale")->findChild<SkinImage*>("Logo");
    ASSERT_TRUE(mainLogo && !mainLogo->hasPicture());
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootStFisc), "MarginiLogo", "Left", "?"), "?");  // opening touches nothing
    QString next = platform::localPath(site.path("logo.bmp"));
    Restore keepfileChooser(SetUpPuntoCassa::fileChooser());
    SetUpPuntoCassa::fileChooser() = [&](const QString&) { return next; };
    w->CmdCambiaLogo_Click();
    EXPECT_FALSE(w->TxtLogoMargini->isHidden());
    EXPECT_EQ(w->TxtLogoMargini->text(), "1,32,7,2");
    // The label names the four values in the station's language, left-aligned.
    EXPECT_EQ(w->LblMargine->text(), "Sinistra, Alto, Larghezza, Altezza");
    EXPECT_TRUE(w->LblMargine->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(demoTranslationKeys().contains(translationKey(w->LblMargine->text()))) << "an English row in the translation list";
    w->TxtLogoMargini->setText("2,40,6,3");
    w->CmdApplicaLogo_Click();
    EXPECT_EQ(logoPath(), next);
    EXPECT_EQ((std::array<float, 4>{m.Left, m.Top, m.Width, m.Higth}), (std::array<float, 4>{2, 40, 6, 3}));
    EXPECT_EQ(readSetupKey("MarginiHigth"), "3");
    EXPECT_TRUE(w->CmdApplicaLogo->isHidden());
    EXPECT_TRUE(w->TxtLogoMargini->isHidden());
    EXPECT_EQ(w->LblMargine->text(), "(200x200) 24 bit .Bmp");
    EXPECT_TRUE(mainLogo && mainLogo->hasPicture()) << "the running program's printouts carry the new logo";
    // "5,10" through the frame: Left and Top only; each missing part logs its conversion and its write.
    const auto logged = [&] { return site.errorLog().count("CmdApplicaLogo_Click"); };
    const qsizetype loggedBefore = logged();
    w->CmdCambiaLogo_Click();
    w->TxtLogoMargini->setText("5,10");
    w->CmdApplicaLogo_Click();
    EXPECT_EQ(logged() - loggedBefore, 4) << site.errorLog().toStdString();
    EXPECT_EQ((std::array<float, 4>{m.Left, m.Top, m.Width, m.Higth}), (std::array<float, 4>{5, 10, 6, 3}));
    EXPECT_EQ(readSetupKey("MarginiTop"), "10");
    EXPECT_EQ(readSetupKey("MarginiWidth"), "6");
    struct Case { const char* text; std::array<float, 4> live; int stored; };
    for (const Case& c : {Case{"5,10", {5, 10, 6, 3}, 2}, Case{"4;8;1;1", {4, 8, 1, 1}, 4}, Case{"x,9", {4, 9, 1, 1}, 1}})
        EXPECT_EQ(storeLogoMargins(c.text), c.stored) << c.text;
    EXPECT_EQ((std::array<float, 4>{m.Left, m.Top, m.Width, m.Higth}), (std::array<float, 4>{4, 9, 1, 1}));
    EXPECT_EQ(readSetupKey("MarginiLeft"), "4");  // a part that is no number is not written
    next.clear();
    w->CmdCambiaLogo_Click();  // cancelled
    EXPECT_TRUE(w->CmdApplicaLogo->isHidden());
    w->Unload();
}

// A logo chosen on one of the station's drives is stored as the company-data window stores it, in
// the drive's own form, so every station finds it; the set-up's preview reads it back from there.
TEST(SetUpLogo, ALogoOnADriveIsStoredInTheDrivesForm) {
    UiFixture site(withData());
    DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (RagioneSociale) VALUES ('Ditta')");
    ASSERT_TRUE(QDir().mkpath(site.path("Drives/C/Loghi")));
    QImage img(6, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString chosen = platform::localPath(site.path("Drives/C/Loghi/logo.bmp"));
    ASSERT_TRUE(img.save(chosen));
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    Restore keepfileChooser(SetUpPuntoCassa::fileChooser());
    SetUpPuntoCassa::fileChooser() = [&](const QString&) { return chosen; };
    w->CmdCambiaLogo_Click();
    w->CmdApplicaLogo_Click();
    EXPECT_EQ(logoPath(), "C:\\Loghi\\logo.bmp");
    SkinImage* mainLogo = formByName("frmPrincipale")->findChild<SkinImage*>("Logo");
    EXPECT_TRUE(mainLogo && mainLogo->hasPicture());
    w->Unload();
    w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PicLogo->pixmap().size(), QSize(6, 2));
    w->Unload();
}

// The preview at opening: a stored logo that no longer exists shows the placeholder picture, a
// Null logo leaves the preview empty; the placement and the path stay as they were.
TEST(SetUpLogo, PreviewAtOpening) {
    UiFixture site(withData());
    QImage placeholder(3, 5, QImage::Format_RGB32);
    placeholder.fill(Qt::gray);
    QDir().mkpath(platform::localPath(station().databaseRoot + "\\Images\\Servizio"));
    ASSERT_TRUE(placeholder.save(platform::localPath(placeholderPicture()), "JPG"));
    const QString gone = platform::localPath(site.path("sparito.bmp"));
    DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (RagioneSociale) VALUES ('Ditta')");
    for (const QVariant& stored : {QVariant(gone), QVariant()}) {
        DbPuntoCassa.exec("UPDATE InformazioniUtente SET NomeLogoStampa = ?", {stored});
        SetUpPuntoCassa* w = openWindow();
        ASSERT_NE(w, nullptr);
        const QPixmap shown = w->PicLogo->pixmap();
        if (stored.isNull()) EXPECT_TRUE(shown.isNull());
        else EXPECT_EQ(shown.size(), QSize(3, 5));
        EXPECT_TRUE(w->TxtLogoMargini->isHidden());
        EXPECT_EQ(w->LblMargine->text(), "(200x200) 24 bit .Bmp");
        w->Unload();
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT quote(NomeLogoStampa) FROM InformazioniUtente").toString(),
                  stored.isNull() ? "NULL" : "'" + gone + "'");
    }
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootStFisc), "MarginiLogo", "Left", "?"), "?");
}

TEST(SetUpWarehouse, StationWarehouseAndCashPoints) {
    UiFixture site(withData());
    DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini");
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino, Note) VALUES "
                      "(0, 'Centrale', ''), (3, 'Bar', 'Cash point'), (4, 'Pizzeria', 'Cash point')");
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CbMagazzino->currentText(), "Centrale");  // a missing key reads 0
    EXPECT_EQ(w->LstMagazzini->model().count(), 2);
    EXPECT_FALSE(w->restartNeeded());
    w->CbMagazzino->setCurrentIndex(w->CbMagazzino->findText(" "));
    w->CbMagazzino_Click();
    EXPECT_EQ(home("DivivUvida"), "-1");
    EXPECT_TRUE(w->restartNeeded());
    w->CbMagazzino->setCurrentIndex(w->CbMagazzino->findText("Bar"));
    w->CbMagazzino_Click();
    EXPECT_EQ(home("DivivUvida"), "3");
    CaricaMagazzini(LstMagazzini(), true);
    ASSERT_EQ(LstMagazzini().count(), 2);
    w->LstMagazzini->setCurrentIndex(w->LstMagazzini->QTreeView::model()->index(0, 0));
    const QString cleared = w->LstMagazzini->model().item(1).Text;
    w->LstMagazzini_Click();
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Note FROM UbicazioneMagazzini WHERE IdMagazzino = ?", {cleared.toInt()}).toString(), "");
    EXPECT_EQ(w->LstMagazzini->model().count(), 1);
    EXPECT_EQ(LstMagazzini().count(), 1);  // the main window's list refilled after the pause
    w->Unload();
    store("DivivUvida", "77");
    w = openWindow();
    EXPECT_EQ(w->CbMagazzino->currentText(), "");  // no warehouse has that id
    w->LstMagazzini->model().clear();
    w->LstMagazzini_Click();  // an empty list ignores the click
    w->Unload();
}

}  // namespace

// The service printers' line: the defaults of a site without the keys, a stored parity "n" shown
// and stored again as "none".
TEST(SetUpServiceLine, DefaultsAndTheShortParity) {
    UiFixture site(roomStation());
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QStringList({w->CbStVelocita->currentText(), w->CbStnumBit->currentText(), w->CbStParita->currentText(),
                           w->CbBitStop->currentText(), w->CbFlusso->currentText()}),
              QStringList({"9600", "8", "none", "1", "XOn/XOff"}));
    EXPECT_EQ(w->CbStVelocita->count(), 7);
    EXPECT_EQ(w->TxtRitardoStampa->text(), "400");
    w->Unload();
    store(QString::fromUtf8("ParitàStServizio").toUtf8().constData(), "n");
    w = openWindow();
    EXPECT_EQ(w->CbStParita->currentText(), "none");
    w->CmdApplica_Click();
    EXPECT_EQ(home(QString::fromUtf8("ParitàStServizio").toUtf8().constData()), "none");
    EXPECT_EQ(LeggiIni(settings::filePath(File::StationStFisc), "ST", "RitardoStampa", "?"), "400");
    w->Unload();
}

// Each font frame: its own button and value labels, the caption labels beside the values, and a
// failing click logged under the button's own handler.
TEST(SetUpFonts, EachFrameHasItsOwnControlsAndHandler) {
    UiFixture site(roomStation());
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* button;
        const char* labels[4];
    } frames[] = {
        {"CmdCambiaFontLista", {"lblFontLista", "LblDimLista", "lblGrassettoL", "lblCorsivoL"}},
        {"cmdCambiaFontPortatexx", {"lblFontP", "lblDimensioneP", "lblGrassettoP", "lblCorsivoP"}},
        {"CmdCambiaScontrino", {"LblfontSc", "LbldimSc", "LblBoldSc", "LblCorSc"}},
        {"cmdCambiaFontTavoli", {"LblFontProdottoZorid", "LblDimProdZorid", "lblGrasProdZorid", "lblCorProdZorid"}},
        {"CmdCambiaFont", {"LblFtName", "LblFtSize", "LblFtBold", "LblFtCorsivo"}},
        {"CmdFontStampa", {"FntDriver", "DimDriver", "GrassettoDriver", "CorsivoDriver"}},
    };
    Restore keepfontChooser(SetUpPuntoCassa::fontChooser());
    SetUpPuntoCassa::fontChooser() = [](const QFont&) -> std::optional<QFont> { throw AppError(5, "Invalid procedure call"); };
    for (int k = 0; k < 6; ++k) {
        QPushButton* button = w->CmdCambiaFont[k];
        EXPECT_EQ(button->objectName(), frames[k].button);
        EXPECT_EQ(button->text(), "Cambia Carattere");
        QWidget* frame = button->parentWidget();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(w->LblFont[4 * k + i]->objectName(), frames[k].labels[i]) << k;
        QStringList captions;
        for (const QLabel* l : frame->findChildren<QLabel*>(QStringLiteral("lblFont"))) captions << l->text();
        EXPECT_EQ(captions, QStringList({"Font", "Dimens.", "Grassetto", "Corsivo"})) << frames[k].button;
        button->click();
        // The printer fonts were never chosen here: their empty size label is logged as well.
        EXPECT_EQ(site.logLines().filter(QString(frames[k].button) + "_Click").size(), k >= 4 ? 2 : 1) << frames[k].button;
    }
    w->Unload();
}
