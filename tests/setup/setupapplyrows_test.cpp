// Apply's settings writer, row by row, and every setting of the set-up window through a restart:
// what the window stores is what the start-up readers read, and the window shows it again.
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/inifiles.h"
#include "core/base/wincolor.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "fiscal/fiscalsettings.h"
#include "setup/settings/fiscaldevicesetup.h"
#include "modalscript.h"
#include "platform/paths.h"
#include "setup/settings/setupapply.h"
#include "setup/settings/setuplooks.h"
#include "setup/settings/setupswitches.h"
#include "setup/window/frmsetup.h"
#include "setup/window/setuppuntocassa.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

using settings::File;

// Options for a site whose databases exist and are open. Passing master as false gives the room
// station that several tests need, because there the station's own settings file and the site's
// root one are different files.
SiteFixture::Options withData(bool master = true) {
    SiteFixture::Options o;
    o.withDatabases = true;
    o.openDatabases = true;
    o.master = master;
    return o;
}

// The cast gives null both when the form cannot be had by that name and when it is of another
// class, so callers check the result before using it. A window taken before restart() must be
// fetched again through here.
SetUpPuntoCassa* openWindow() { return dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa")); }

// A restart as far as the settings go: the live values back to nothing, then the start-up readers
// and the main window's load, which reads the station's own.
void restart() {
    // Forms go first: a window left open would still hold the old values in its controls, and
    // opening it again would prove nothing about what was stored.
    unloadAllForms();
    resetInterfaceSettings();
    resetStationSettings();
    leggivariabilistfisc();
    LEGGIIMPOSTAZCASSA();
    // A default-constructed value replaces the live one before loading, so a field that the loader
    // fails to fill cannot pass the test with what the window left in memory.
    fiscalSettings() = FiscalSettings{};
    loadFiscalSettings();  // the fiscal device's line, as the start-up's device loader reads it
    // Getting the main form by name is what makes its load run and read the station's settings.
    // The form itself is not needed afterwards, so it is unloaded at once.
    if (Form* main = formByName("frmPrincipale")) main->Unload();
}

// One setting of the set-up window in the restart tests: how the window shows it, how the user
// changes it, and (where the program keeps one) the live value the start-up gives it.
struct SetupRow {
    // The row's name, used only in failure messages.
    QString what;
    // Reads the setting as text. It takes the window as an argument instead of capturing it,
    // because the same function runs on the window before the restart and on the new one after it.
    std::function<QString(SetUpPuntoCassa&)> shown;
    // Has to leave shown with a text different from the one before, whatever the site started
    // with; the helper stops at a row that does not.
    std::function<void(SetUpPuntoCassa&)> change;
    // Empty when no live value is compared. When present it must spell the value exactly as shown
    // does, for example "on" and "off", because both are compared with the same remembered text.
    std::function<QString()> live = {};
};

// Changes every row through the open window, stores them with store, restarts the settings and
// opens the window again: each row shows its change, and its live value is the changed one.
void expectEachComesBackAfterARestart(SetUpPuntoCassa*& w, const QList<SetupRow>& rows,
                                      const std::function<void(SetUpPuntoCassa&)>& store) {
    // Three full passes instead of one loop, since changing one control may alter another. The
    // expected texts are read only after the last change, so they describe the window as it is
    // stored.
    QStringList before, changed;
    for (const SetupRow& r : rows) before << r.shown(*w);
    for (const SetupRow& r : rows) r.change(*w);
    for (const SetupRow& r : rows) changed << r.shown(*w);
    // Without this check a change that does nothing would pass, the old value coming back as the
    // "changed" one. A fatal assertion in here returns only from this helper; the calling test
    // continues with its own clean-up.
    for (int i = 0; i < rows.size(); ++i) ASSERT_NE(changed[i], before[i]) << rows[i].what.toStdString() << ": the change shows";
    store(*w);
    restart();
    // w is a reference to the caller's pointer, so the caller also ends up with the new window, or
    // with null if it could not be opened. That is why callers test it before unloading.
    w = openWindow();
    ASSERT_NE(w, nullptr);
    // These are non-fatal checks, so one lost setting does not hide the others, and the trace adds
    // the row's name to each failure.
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].what.toStdString());
        EXPECT_EQ(rows[i].shown(*w), changed[i]);
        if (rows[i].live) EXPECT_EQ(rows[i].live(), changed[i]) << "the live value the start-up reads";
    }
}

}  // namespace

// The product-list mode and the stock taken from a customer card: shown as stored, stored by Apply.
TEST(SetupApplyRows, ProductListModeAndCardUnloadAreStoredAndReadBack) {
    UiFixture site(withData());
    // The keys are seeded before restart() so that the readers and the window both start from
    // "Vero", the opposite of what the test stores later.
    site.setIni("SetUp.ini", "UsoProgramma", "CompattaProdotti", "Vero");
    site.setIni("SetUp.ini", "UsoProgramma", "ScaricoSchedaCliente", "Vero");
    restart();
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    // Button 0 stands for "Vero" and button 1 for "Falso", so exactly one of the two is expected
    // to be on.
    EXPECT_TRUE(w->OpzVisProdotti[0]->isChecked());
    EXPECT_FALSE(w->OpzVisProdotti[1]->isChecked());
    EXPECT_TRUE(w->CheckDecurtaSchedaCliente->isChecked());
    w->OpzVisProdotti[1]->setChecked(true);
    w->CheckDecurtaSchedaCliente->setChecked(false);
    w->CmdApplica_Click();
    // Apply has to change the live value as well as the file, so this is checked before any
    // restart. In the reads that follow, the default "?" tells a missing key from a stored
    // "Falso".
    EXPECT_EQ(cashDeskSettings().CompattaProdotti, "Falso");
    EXPECT_EQ(readSetupKey("CompattaProdotti", "?"), "Falso");
    EXPECT_EQ(readSetupKey("ScaricoSchedaCliente", "?"), "Falso");
    w->Unload();
    restart();
    // The live value was reset by restart(), so this "Falso" can only come from the start-up
    // readers.
    EXPECT_EQ(cashDeskSettings().CompattaProdotti, "Falso");
    w = openWindow();
    EXPECT_TRUE(w->OpzVisProdotti[1]->isChecked());
    EXPECT_FALSE(w->CheckDecurtaSchedaCliente->isChecked());
    w->Unload();
}

// A row of the settings writer that cannot be stored says so, once for that row, and the writer
// goes on: the other rows are stored, the counter reset asks its question, the button is disabled.
TEST(SetupApplyRows, AFailingWriteIsToldForItsRowAndApplyGoesOn) {
    // A room station is needed here: only the site's file is blocked, while the station's own file
    // stays writable and can show that the writer went on.
    UiFixture site(withData(false));
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    // The site's SetUp.ini cannot be written: a folder stands in its place.
    const QString siteSetUp = site.rootPath("SetUp.ini");
    // The file has to go first, because mkpath fails where a plain file already has that name. A
    // folder at the path then makes each attempt to open it as a file for writing fail.
    QFile::remove(siteSetUp);
    ASSERT_TRUE(QDir().mkpath(siteSetUp));
    // This row lives in the station's file, so it must still be stored although the site's rows
    // fail.
    w->TxtLimiteScontrino->setText("275");
    // Makes Apply ask its extra question after the rows, which shows that the failures did not end
    // it early.
    w->ckAzzeraProgressivo->setChecked(true);
    // The number of error boxes is worked out from the key table, not written down: each listed
    // row whose key belongs to the root file adds one. LimiteScontrino, kept in the station's
    // file, adds none.
    int siteRows = 0;
    for (const char* row : {"SCONTO_PERCENTUALE", "QualePrezzo", "ScontiSuFascieOrarie", "DetraiMagaz", "ValScontoConv", "LimiteScontrino",
                            "DrvBck", "ImgDefault", "ImgSfondoModuli", "BeepPiattoFrequenza", "BeepPiattoDurata", "BeepRepartoFrequenza",
                            "BeepRepartoDurata", "BeepReparto", "BeepErrore", "Colore", "COLORE_PRODOTTI", "OrdinaPerNome", "ConSubTot",
                            "TipoProgramma", "TipoPostazione", "ContiMultipli", "PrezziMultipli", "TaglieColori", "CompattaProdotti",
                            "NumeroProdotti", "SchermoGrafica", "MessaggioSottoScorta", "ScaricoVendite", "ScaricoSchedaCliente", "Grafica"})
        if (setupKey(row).file == File::RootSetUp) ++siteRows;
    // With no such row the test would expect no error box and prove nothing.
    ASSERT_GT(siteRows, 0);
    ModalScript script;
    // The script is laid out in the order the dialogs are to appear: one error box for each
    // failing row, then the question, which is declined.
    for (int i = 0; i < siteRows; ++i) script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // the receipt counter's question: no
    w->CmdApplica_Click();
    // Nothing pending means that every scripted dialog appeared. The exact count below also rules
    // out a second box for the same row, and is fatal because the following lines index the list.
    EXPECT_EQ(script.pending(), 0);
    const QList<ShownDialog> shown = script.shown();
    ASSERT_EQ(shown.size(), siteRows + 1);
    for (int i = 0; i < siteRows; ++i) EXPECT_EQ(shown[i].texts.value("LblTitolo"), "Errore di scrittura file inizializzazione");
    EXPECT_TRUE(shown.last().texts.value("LblTitolo").contains("Azzeramento del Progressivo Scontrini"));
    // Read straight from the station's file, so a value held only in memory would not satisfy it.
    EXPECT_EQ(LeggiIni(settings::filePath(File::StationSetUp), "Config", "LimiteScontrino", "?"), "275");
    EXPECT_FALSE(w->CmdApplica->isEnabled());
    // Each failed row must also leave one line in the log, matching the boxes one for one.
    EXPECT_EQ(site.logLines().filter("ScriviImpostazioni").size(), siteRows);
    QDir(siteSetUp).removeRecursively();
    w->Unload();
}

// Every setting the window offers, changed through it, stored, and shown again after a restart;
// where the program keeps a live value, the start-up readers give it back the changed value.
TEST(SetupApplyRows, EverySettingComesBackAfterARestart) {
    UiFixture site(withData());
    // Starts the live values from this site's files, not from whatever an earlier test left in
    // memory.
    restart();
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    using Row = SetupRow;
    // Turns a getter for a button into a shown function. It gives "on" or "off", the same words
    // the live functions below use.
    const auto checked = [](auto get) { return [get](SetUpPuntoCassa& x) { return get(x)->isChecked() ? QString("on") : QString("off"); }; };
    QList<Row> rows;
    // The live functions keep a reference to their table entry and run long after this loop, so
    // the entries must outlive it. The control's name is copied instead.
    for (const SetupSwitch& s : setupSwitches()) {
        const QString control = QString::fromUtf8(s.control);
        if (!s.key) continue;  // the package count is live only: off at every start
        // The switch is looked up by name at each call, because after the restart the window is a
        // new object with new controls.
        rows.append({control, checked([control](SetUpPuntoCassa& x) { return x.switches.value(control); }),
                     [control](SetUpPuntoCassa& x) { x.switches.value(control)->click(); },
                     s.shown ? std::function<QString()>([&s] { return s.shown() ? QString("on") : QString("off"); }) : std::function<QString()>()});
    }
    // Takes whichever of two values is not on display: "7" becomes "8", and anything else becomes
    // "7". The change therefore shows whatever the starting value is. No live value is compared
    // for this row.
    rows.append({"TxtTempoCancellazione", [](SetUpPuntoCassa& x) { return x.TxtTempoCancellazione->text(); },
                 [](SetUpPuntoCassa& x) { x.TxtTempoCancellazione->setText(x.TxtTempoCancellazione->text() == "7" ? "8" : "7"); }});
    // A fixed value, which relies on the site not starting with a limit of 321; otherwise the
    // helper would stop at this row.
    rows.append({"TxtLimiteScontrino", [](SetUpPuntoCassa& x) { return x.TxtLimiteScontrino->text(); },
                 [](SetUpPuntoCassa& x) { x.TxtLimiteScontrino->setText("321"); }, [] { return cashDeskSettings().LimiteScontrino; }});
    // A radio button in a group is turned off by choosing another, so the change picks button 1
    // when button 0 is on, and button 0 otherwise. Button 0 on corresponds to SCONTO_PERCENTUALE
    // being true.
    rows.append({"OptTastoSconto", checked([](SetUpPuntoCassa& x) { return x.OptTastoSconto[0]; }),
                 [](SetUpPuntoCassa& x) { x.OptTastoSconto[x.OptTastoSconto[0]->isChecked() ? 1 : 0]->setChecked(true); },
                 [] { return cashDeskSettings().SCONTO_PERCENTUALE ? QString("on") : QString("off"); }});
    // Uses click() and not setChecked(), since only a click emits the clicked signal and so
    // reaches handlers connected to it.
    rows.append({"OpChiudiOrdine", checked([](SetUpPuntoCassa& x) { return x.OpChiudiOrdine[3]; }),
                 [](SetUpPuntoCassa& x) { x.OpChiudiOrdine[x.OpChiudiOrdine[3]->isChecked() ? 0 : 3]->click(); }});
    // The live value is a number, so it is turned into text to compare with the combo box: 40
    // becomes "40".
    rows.append({"CmbPortatePagina", [](SetUpPuntoCassa& x) { return x.CmbPortatePagina->currentText(); },
                 [](SetUpPuntoCassa& x) { x.CmbPortatePagina->setEditText(x.CmbPortatePagina->currentText() == "40" ? "50" : "40"); },
                 [] { return QString::number(cashDeskSettings().NumeroProdotti); }});
    rows.append({"ckBeepReparto", checked([](SetUpPuntoCassa& x) { return x.ckBeepReparto; }),
                 [](SetUpPuntoCassa& x) { x.ckBeepReparto->click(); }});
    rows.append({"ckBeepErrore", checked([](SetUpPuntoCassa& x) { return x.ckBeepErrore; }),
                 [](SetUpPuntoCassa& x) { x.ckBeepErrore->click(); }});
    rows.append({"OpzVisProdotti", checked([](SetUpPuntoCassa& x) { return x.OpzVisProdotti[0]; }),
                 [](SetUpPuntoCassa& x) { x.OpzVisProdotti[x.OpzVisProdotti[0]->isChecked() ? 1 : 0]->setChecked(true); },
                 [] { return cashDeskSettings().CompattaProdotti == "Vero" ? QString("on") : QString("off"); }});
    rows.append({"CheckDecurtaSchedaCliente", checked([](SetUpPuntoCassa& x) { return x.CheckDecurtaSchedaCliente; }),
                 [](SetUpPuntoCassa& x) { x.CheckDecurtaSchedaCliente->click(); }});
    // The fiscal device: its model, line, interface program, interchange folder and start text.
    const auto text = [](auto get) {
        // Serves combo boxes and line edits alike. The getter must return one of these two kinds,
        // because the second cast is used without a check.
        return [get](SetUpPuntoCassa& x) {
            QWidget* w = get(x);
            if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
            return qobject_cast<QLineEdit*>(w)->text();
        };
    };
    // Builds a change between two texts: a widget showing a goes to b, and one showing anything
    // else goes to a. With "19200" and "4800", a box showing 9600 goes to 19200, and one showing
    // 19200 goes to 4800.
    const auto toggle = [](auto get, QString a, QString b) {
        return [get, a, b](SetUpPuntoCassa& x) {
            QWidget* w = get(x);
            if (auto* c = qobject_cast<QComboBox*>(w)) {
                const QString next = c->currentText() == a ? b : a;
                // setEditText works only on an editable box. A fixed list is set by index instead,
                // so the wanted text must be among its items: findText gives -1 otherwise, which
                // leaves nothing selected.
                if (c->isEditable()) c->setEditText(next);
                else c->setCurrentIndex(c->findText(next));
            } else {
                auto* e = qobject_cast<QLineEdit*>(w);
                e->setText(e->text() == a ? b : a);
            }
        };
    };
    // The live model is passed through fiscalModelShown first, so that it is compared in the form
    // the window displays.
    rows.append({"CmbTipoStFiscale", text([](SetUpPuntoCassa& x) { return x.CmbTipoStFiscale; }),
                 toggle([](SetUpPuntoCassa& x) { return x.CmbTipoStFiscale; }, "Ditron", "Epson"),
                 [] { return fiscalModelShown(fiscalDevice().Modello); }});
    rows.append({"cbPortaComCassa", text([](SetUpPuntoCassa& x) { return x.cbPortaComCassa; }),
                 toggle([](SetUpPuntoCassa& x) { return x.cbPortaComCassa; }, "3", "4"), [] { return fiscalSettings().PortaCOM; }});
    rows.append({"cbVelocitaComCassa", text([](SetUpPuntoCassa& x) { return x.cbVelocitaComCassa; }),
                 toggle([](SetUpPuntoCassa& x) { return x.cbVelocitaComCassa; }, "19200", "4800"), [] { return fiscalSettings().VelocitaCOM; }});
    rows.append({"cbBitDatiComCassa", text([](SetUpPuntoCassa& x) { return x.cbBitDatiComCassa; }),
                 toggle([](SetUpPuntoCassa& x) { return x.cbBitDatiComCassa; }, "7", "8"), [] { return fiscalSettings().BitDatiCOM; }});
    rows.append({"cbBitStopComCassa", text([](SetUpPuntoCassa& x) { return x.cbBitStopComCassa; }),
                 toggle([](SetUpPuntoCassa& x) { return x.cbBitStopComCassa; }, "2", "1"), [] { return fiscalSettings().BitStopDatiCOM; }});
    rows.append({"cbFlussoComCassa", text([](SetUpPuntoCassa& x) { return x.cbFlussoComCassa; }),
                 toggle([](SetUpPuntoCassa& x) { return x.cbFlussoComCassa; }, "Hardware", "None"), [] { return fiscalSettings().FlussoDatiCOM; }});
    rows.append({"txtProgramma", text([](SetUpPuntoCassa& x) { return x.txtProgramma; }),
                 toggle([](SetUpPuntoCassa& x) { return x.txtProgramma; }, "C:\\Ponte\\ponte.exe", "C:\\Ponte\\altro.exe"),
                 [] { return fiscalSettings().Interfaccia; }});
    rows.append({"txtCartellaInterscambio", text([](SetUpPuntoCassa& x) { return x.txtCartellaInterscambio; }),
                 toggle([](SetUpPuntoCassa& x) { return x.txtCartellaInterscambio; }, "C:\\Scambio", "C:\\Altro"),
                 [] { return fiscalSettings().Percorso; }});
    rows.append({"txtIntestazionePrg", text([](SetUpPuntoCassa& x) { return x.txtIntestazionePrg; }),
                 toggle([](SetUpPuntoCassa& x) { return x.txtIntestazionePrg; }, "Avvio cassa", "Ponte"),
                 [] { return fiscalSettings().StrAttivazione; }});
    // The service printer's line: the window is its only reader.
    rows.append({"CbStVelocita", text([](SetUpPuntoCassa& x) { return x.CbStVelocita; }),
                 toggle([](SetUpPuntoCassa& x) { return x.CbStVelocita; }, "19200", "4800")});
    rows.append({"CbStnumBit", text([](SetUpPuntoCassa& x) { return x.CbStnumBit; }),
                 toggle([](SetUpPuntoCassa& x) { return x.CbStnumBit; }, "7", "8")});
    rows.append({"CbStParita", text([](SetUpPuntoCassa& x) { return x.CbStParita; }),
                 toggle([](SetUpPuntoCassa& x) { return x.CbStParita; }, "even", "odd")});
    rows.append({"CbBitStop", text([](SetUpPuntoCassa& x) { return x.CbBitStop; }),
                 toggle([](SetUpPuntoCassa& x) { return x.CbBitStop; }, "2", "1")});
    rows.append({"CbFlusso", text([](SetUpPuntoCassa& x) { return x.CbFlusso; }),
                 toggle([](SetUpPuntoCassa& x) { return x.CbFlusso; }, "RTS/CTS", "Nessuno")});
    // The stored word is compared without regard to case, so "Vero" and "VERO" both count as on.
    rows.append({"CkGrafica", checked([](SetUpPuntoCassa& x) { return x.CkGrafica; }),
                 [](SetUpPuntoCassa& x) { x.CkGrafica->click(); },
                 [] { return interfaceSettings().Grafica.toUpper() == "VERO" ? QString("on") : QString("off"); }});

    // Apply comes before leaving: it has to take the values while the window and its changed
    // controls are still there.
    expectEachComesBackAfterARestart(w, rows, [](SetUpPuntoCassa& x) {
        x.CmdApplica_Click();
        x.CmdEsci_Click();
    });
    // The helper may have returned early, leaving either the first window, the reopened one or
    // null.
    if (w) w->Unload();
}

// The looks of the program the window offers (colour slots, table colours, fonts, the two
// pictures, the product-key picture mode and colouring, the two background switches), changed
// through it on a room station, whose program folder is not the site's root, and shown again
// after a restart; the start-up readers give the live values back.
TEST(SetupApplyRows, EveryLookOfTheProgramComesBackAfterARestart) {
    SiteFixture::Options room = withData(false);
    UiFixture site(room);
    // Small real image files, so that the picture rows have something that can be loaded.
    // localPath turns the program's form of the path into the one the host system uses.
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(platform::localPath(site.path("main.bmp"))));
    ASSERT_TRUE(img.save(platform::localPath(site.path("back.bmp"))));
    restart();
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    // These are references to the choosers the window class shares between its instances.
    // Replacing them keeps the test from waiting on a dialog, but the replacement would also reach
    // later tests if it were not undone.
    auto& colour = SetUpPuntoCassa::colourChooser();
    auto& font = SetUpPuntoCassa::fontChooser();
    auto& file = SetUpPuntoCassa::fileChooser();
    // Plain auto copies the function instead of referring to it, so the original is still there to
    // put back at the end.
    const auto keepColour = colour;
    const auto keepFont = font;
    const auto keepFile = file;
    // Each pick gives a new colour, 0x102030, then 0x102031 and so on. Two slots stored under one
    // key would therefore come back wrong, where a single shared colour would hide the mistake.
    qint32 nextColour = 0x00102030;
    colour = [&](qint32) { return std::optional<qint32>(nextColour++); };
    font = [](const QFont&) {
        QFont f("Courier");
        f.setPointSize(13);
        f.setItalic(true);
        return std::optional<QFont>(f);
    };
    // Each picture row sets this before clicking its button; the chooser captures it by reference
    // and returns what it holds at that moment.
    QString nextFile;
    file = [&](const QString&) { return nextFile; };
    using Row = SetupRow;
    const auto number = [](WinColor c) { return QString::number(c); };
    QList<Row> rows;
    for (int slot : {0, 1, 2, 3, 7, 8, 10, 11})
        rows.append({QString("PicColore(%1)").arg(slot), [slot, number](SetUpPuntoCassa& x) { return number(backColor(x.PicColore[slot])); },
                     [slot](SetUpPuntoCassa& x) {
                         // Picking and applying are two separate clicks, and both belong to the
                         // change: this test's store step only leaves the window, so each row has
                         // to store itself.
                         x.CmdColore_Click(slot);
                         x.CmdApplicaColore_Click(slot);
                     },
                     [slot] { return QString::number(static_cast<WinColor>(paletteColour(slot))); }});
    // Pointers to members let one loop cover the four table states, each with its own preview
    // label, handler and live state. Unlike the colour slots, these have no second click to apply.
    const struct {
        const char* name;
        QLabel* SetUpPuntoCassa::*preview;
        void (SetUpPuntoCassa::*pick)();
        TableState state;
    } tableColours[] = {{"picColoreLibero", &SetUpPuntoCassa::picColoreLibero, &SetUpPuntoCassa::cmdColTavLibero_Click, TableState::Libero},
                        {"picColoreOccupato", &SetUpPuntoCassa::picColoreOccupato, &SetUpPuntoCassa::cmdColTavOccupato_Click,
                         TableState::Occupato},
                        {"picColorePrenotato", &SetUpPuntoCassa::picColorePrenotato, &SetUpPuntoCassa::cmdColTavPrenotato_Click,
                         TableState::Prenotato},
                        {"picColorePreconto", &SetUpPuntoCassa::picColorePreconto, &SetUpPuntoCassa::cmdColorePreconto_Click,
                         TableState::Preconto}};
    for (const auto& t : tableColours)
        rows.append({t.name, [t, number](SetUpPuntoCassa& x) { return number(backColor(x.*t.preview)); },
                     [t](SetUpPuntoCassa& x) { (x.*t.pick)(); },
                     [t] { return QString::number(static_cast<WinColor>(tableColour(t.state))); }});
    for (int f = 0; f < 6; ++f)
        rows.append({QString("LblFont(%1)").arg(f),
                     [f](SetUpPuntoCassa& x) {
                         // Each font has four labels in a row, starting at 4 * f: font 2 uses
                         // labels 8 to 11. Joining them makes a difference in any of the four
                         // show.
                         QStringList t;
                         for (int k = 0; k < 4; ++k) t << x.LblFont[4 * f + k]->text();
                         return t.join('|');
                     },
                     [f](SetUpPuntoCassa& x) { x.CmdCambiaFont_Click(f); }});
    rows.append({"OptImmagine", [](SetUpPuntoCassa& x) { return QString::number(x.OptImmagine[3]->isChecked()); },
                 [](SetUpPuntoCassa& x) { x.OptImmagine[x.OptImmagine[3]->isChecked() ? 0 : 3]->setChecked(true); }});
    // Button 1 corresponds to "Casuale". The live comparison becomes "1" or "0", as the shown
    // function gives.
    rows.append({"optColori", [](SetUpPuntoCassa& x) { return QString::number(x.optColori[1]->isChecked()); },
                 [](SetUpPuntoCassa& x) { x.optColori[x.optColori[1]->isChecked() ? 2 : 1]->setChecked(true); },
                 [] { return QString::number(cashDeskSettings().COLORE_PRODOTTI == "Casuale"); }});
    rows.append({"CkSfondoPulsante", [](SetUpPuntoCassa& x) { return QString::number(x.CkSfondoPulsante->isChecked()); },
                 [](SetUpPuntoCassa& x) { x.CkSfondoPulsante->click(); },
                 [] { return QString::number(interfaceSettings().SfondoPulsante); }});
    rows.append({"CkSfondoProdotti", [](SetUpPuntoCassa& x) { return QString::number(x.CkSfondoProdotti->isChecked()); },
                 [](SetUpPuntoCassa& x) { x.CkSfondoProdotti->click(); },
                 [] { return QString::number(stationSettings().SfondoAutomatico); }});
    // What is read here is the live setting, not a control, so the row needs no separate live
    // function: after the restart this already checks what the readers loaded.
    rows.append({"ImgDefault", [](SetUpPuntoCassa&) { return cashDeskSettings().ImgDefault; },
                 [&](SetUpPuntoCassa& x) {
                     // The file must be named before the first click, which asks the chooser for
                     // it; the second click applies the picture.
                     nextFile = platform::localPath(site.path("main.bmp"));
                     x.CmdImmagine_Click();
                     x.CmdApplicaImmagine_Click();
                 }});
    rows.append({"ImgSfondoModuli", [](SetUpPuntoCassa&) { return interfaceSettings().PercorsoSfondoModuli; },
                 [&](SetUpPuntoCassa& x) {
                     nextFile = platform::localPath(site.path("back.bmp"));
                     x.CmdSfondoFunzioni_Click();
                     x.CmdApplicaSfondo_Click();
                 }});

    rows.append({"TxtLogoMargini",
                 [](SetUpPuntoCassa&) {
                     // The four margins are joined in the order in which they are typed: left,
                     // top, width, height. Text such as "2,40,6,3" is thus checked as parsed
                     // numbers and not as the text in the box.
                     const auto& m = stationSettings().MarginiLogo;
                     return QString("%1,%2,%3,%4").arg(m.Left).arg(m.Top).arg(m.Width).arg(m.Higth);
                 },
                 [&](SetUpPuntoCassa& x) {
                     nextFile = platform::localPath(site.path("main.bmp"));
                     x.CmdCambiaLogo_Click();
                     x.TxtLogoMargini->setText(x.TxtLogoMargini->text() == "2,40,6,3" ? "3,41,5,2" : "2,40,6,3");
                     x.CmdApplicaLogo_Click();
                 }});

    // Only leaves the window, without Apply, because the changes above have already stored their
    // own settings.
    expectEachComesBackAfterARestart(w, rows, [](SetUpPuntoCassa& x) { x.CmdEsci_Click(); });
    if (w) w->Unload();
    // The replacements refer to local variables of this test, so they must not outlive it. A fatal
    // assertion inside the helper still leads here, since it ends only the helper.
    colour = keepColour;
    font = keepFont;
    file = keepFile;
}

// The station's warehouse chosen in the set-up is the one the till opens on.
TEST(SetupApplyRows, TheTillOpensOnTheWarehouseChosenInTheSetUp) {
    UiFixture site(withData());
    // Leaves just two warehouses, with ids 0 and 3. The gap matters: a list position stored in
    // place of the id could not come back as 3.
    DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini");
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino, Note) VALUES (0, 'Centrale', ''), (3, 'Bar', '')");
    restart();
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    w->CbMagazzino->setCurrentIndex(w->CbMagazzino->findText("Bar"));
    // The handler is called directly after the selection. Apply is not used, so the choice has to
    // be kept without it.
    w->CbMagazzino_Click();
    w->Unload();
    restart();
    parolechiavetradotte();
    PrincipaleCassa& till = form<PrincipaleCassa>();
    till.Load();
    // Both the id and the name are checked, so the till must have stored the right key and also
    // found it in its own list.
    EXPECT_EQ(till.TxtIdMagazzino->text(), "3");
    EXPECT_EQ(till.CbMagazzino->currentText(), "Bar");
    till.Unload();
}

// The tabs whose settings stand in one frame show its caption.
TEST(SetupApplyRows, TheTabsShowTheFramesThatGatherTheirSettings) {
    UiFixture site(withData());
    SetUpPuntoCassa* w = openWindow();
    ASSERT_NE(w, nullptr);
    // Pairs of tab index and caption; tabs not listed here are not checked.
    const std::pair<int, const char*> rows[] = {
        {0, "Impostazioni del modulo di vendita al banco"}, {1, "Gestione Passwords"}, {2, "Impostazioni Stampanti di Servizio"},
        {5, "Impostazione dei Progressivi e delle modalità di presa degli ordini"},
        {6, "Impostazioni variabili d'uso del programma"}, {8, "Opzioni Ordalis"}};
    for (const auto& [tab, caption] : rows) {
        // The tab's page itself has to be the group box, not merely contain one. The check that
        // follows is fatal because the title is then read through this pointer.
        auto* frame = qobject_cast<QGroupBox*>(w->SSTab1->widget(tab));
        ASSERT_NE(frame, nullptr) << tab;
        EXPECT_EQ(frame->title(), QString::fromUtf8(caption));
    }
    w->Unload();
}

// Every switch of the settings window that "Avanzate" opens, changed on a room station, comes back
// after a restart.
TEST(SetupApplyRows, EverySwitchOfTheSettingsWindowComesBackAfterARestart) {
    UiFixture site(withData(false));
    restart();
    auto* w = dynamic_cast<FrmSetUp*>(formByName("FrmSetUp"));
    ASSERT_NE(w, nullptr);
    ModalScript script;  // the notices some switches and stores give
    // Which notices appear depends on the switches, so up to eight are allowed and none is
    // required.
    for (int i = 0; i < 8; ++i) script.expect("FrmNewMsgBox").optional().click("CmdOk");
    w->CmdModifica_Click();  // the fiscal tab's boxes open for editing
    // Keyed by object name, since the boxes themselves belong to a window that is gone after the
    // restart.
    QMap<QString, bool> changed;
    // Disabled boxes are left out because click() has no effect on them, and nameless ones because
    // they could not be found again in the new window.
    for (QCheckBox* b : w->findChildren<QCheckBox*>()) {
        // "Stampa modalita pagamento" of the receipt tab stores nothing anywhere.
        if (!b->isEnabled() || b->objectName().isEmpty() || b->objectName() == "Check6") continue;
        b->click();
        changed[b->objectName()] = b->isChecked();
    }
    // A later click may have changed a box clicked earlier, so the states are read again once all
    // clicks are done. This final state is what gets stored.
    for (QCheckBox* b : w->findChildren<QCheckBox*>())
        if (changed.contains(b->objectName())) changed[b->objectName()] = b->isChecked();  // after the clicks that tie boxes
    // Guards against passing with few or no boxes, for instance if most were disabled.
    ASSERT_GT(changed.size(), 20);
    // Each frame's own store, then the window's.
    w->cmdConferma_Click();
    w->cmdApplicaMenuFisso_Click();
    w->cmdApplicaPreconto_Click();
    w->CmdChiudi_Click();
    restart();
    w = dynamic_cast<FrmSetUp*>(formByName("FrmSetUp"));
    ASSERT_NE(w, nullptr);
    // Names are collected so that a single failure lists each lost switch. A box that no longer
    // exists counts as lost too.
    QStringList lost;
    for (auto it = changed.begin(); it != changed.end(); ++it) {
        auto* b = w->findChild<QCheckBox*>(it.key());
        if (!b || b->isChecked() != it.value()) lost << it.key();
    }
    EXPECT_TRUE(lost.isEmpty()) << lost.join(", ").toStdString();
    w->Unload();
}
