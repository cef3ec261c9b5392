// The daily room charge by touch on the demo station: the main window's key opens it, a finger
// picks the daily mode, confirms and answers yes; the stay's night is posted and the window closes.
// The booking shell's keys and the check-in frame are laid out on the same screen.
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "hotel/daily/frmaddebitogiornaliero.h"
#include "hotel/shell/mdiprincipale.h"
#include "layoutcheck.h"
#include "mainwindow/frmprincipale.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "touchstation.h"

#include <QGroupBox>
#include <QRadioButton>
#include <gtest/gtest.h>

TEST(TouchDailyCharge, ConfirmedByTouchPostsTheNight) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const QDate today = platform::now().date();
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdServizio, IdCliente, DataInizioPeriodo, "
                        "DataFinePeriodo, FlagCheckIn, Colore, Importo, ValutaImporto) VALUES (9001, 1, 0, 0, ?, ?, 1, "
                        "'TotaleGiornaliero', 40, 'Ksch')",
                        {today.addDays(-1), today.addDays(2)});
    const auto nights = [] {
        return dbPrenotazioni.scalar("SELECT COUNT(*) FROM StoricoMovimentiHotel WHERE IdPrenotazione = 9001").toInt();
    };
    QStringList faults;
    int listed = -1;
    ModalScript script;
    script.expect("FrmAddebitoGiornaliero").then([&](Form& f) {
        auto& w = static_cast<FrmAddebitoGiornaliero&>(f);
        EXPECT_TRUE(station.screen.tap(w.OptAddebito[2]));
        EXPECT_TRUE(w.FrOrario->isVisible());
        listed = w.ListServizi->model().count();
        faults = layoutFaults(&w, station.screen.screenRect());
        station.screen.saveScreenshot("dailycharge");
        EXPECT_TRUE(station.screen.tap(skinKey(w, 2)));  // Conferma
    });
    script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi procedere con addebito? yes
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // Operazione Eseguita!
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    ASSERT_NE(main, nullptr);
    main->clickButton("CmdAddebitoGiornaliero");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(nights(), 1);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_FALSE(isFormLoaded("FrmAddebitoGiornaliero"));
}

TEST(TouchDailyCharge, ShellKeysOpenTheirWindows) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* shell = dynamic_cast<mdiPrincipale*>(formByName("mdiPrincipale"));
    ASSERT_NE(shell, nullptr);
    shell->Show(vbModeless);
    EXPECT_TRUE(isFormLoaded("FrmPrenotazioni"));  // the planner comes with the shell
    // Left by its exit, as a person would, so that the shell is in front and active: a window
    // closed over the shell gives the screen back to the window that was active.
    if (Form* planner = formByName("FrmPrenotazioni"); planner && planner->isVisible())
        ASSERT_TRUE(tapCaption(station.screen, planner, Traduci("Esci")));
    EXPECT_TRUE(layoutFaults(shell, station.screen.screenRect()).isEmpty());
    ModalScript script;
    script.expect("FrmAddebitoGiornaliero").click("cmdAnnulla");
    ASSERT_TRUE(station.screen.tap("tbAddebito"));
    script.expect("frmGestPsw").click("cmdCancel");
    shell->menuClick("mnuGestPsw");
    EXPECT_EQ(script.pending(), 0);
    ASSERT_TRUE(station.screen.tap("tbEsci"));
    EXPECT_FALSE(shell->isVisible());
}
