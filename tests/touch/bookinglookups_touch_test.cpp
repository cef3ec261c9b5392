// The booking entry's three "..." keys by touch: each opens the look-up table editor on its own
// table (room types, board types, payment methods), listing the demo's rows, its quick search
// readable.
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "hotel/booking/frmgestionedati.h"
#include "hotel/openbooking.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "touchstation.h"
#include "warehouse/tableeditor.h"

#include <QGroupBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchBookingLookUps, EachKeyOpensTheEditorOnItsTable) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    ApriPrenotazione(0);
    auto* entry = qobject_cast<frmGestioneDati*>(formregistry::find("frmGestioneDati"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isVisible());
    struct Case {
        QPushButton* key;
        const char *title, *table;
    } cases[] = {{entry->CmdTabTipologia, "Tipologia camera", "TabServizi"},
                 {entry->CmdTabTrattamento, "Trattamento", "Trattamento"},
                 {entry->CmdTabModPag, "Modalità Pagamento", "ModPagamenti"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        QString title;
        int rows = -1;
        QStringList searchFaults;
        ModalScript script;
        script.expect("InsModTabelle").then([&](Form& f) {
            auto& w = static_cast<FrmInsModTabelle&>(f);
            title = w.TxtTitolo;
            rows = w.ListaTabella->model().count();
            // The quick search's keys readable: their pictures, not captions cut to "earc".
            searchFaults = layoutFaults(w.FrRicercaVeloce, station.screen.screenRect());
            EXPECT_TRUE(station.screen.tap(drawnKey(w, w.cmdAnnulla, 5)));  // Chiudi
            if (w.isVisible()) w.Unload();
        });
        ASSERT_TRUE(station.screen.tap(c.key));
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(searchFaults.join('\n').toStdString(), "");
        EXPECT_EQ(rows, dbPrenotazioni.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.table).toInt());
    }
    EXPECT_FALSE(station.errors().contains("InsModTabelle")) << station.errors().toStdString();
}
