// The booking entry's "Consumi" key opens the till on the booking's card, room and guests.
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "hotel/booking/bookingsession.h"
#include "hotel/hotelroles.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

struct CardSite : UiFixture {
    CardSite() : UiFixture(options()) {
        parolechiavetradotte();
        dbPrenotazioni.exec("INSERT INTO Servizi (NumAppartamento, NomeServizio, Ordinale) VALUES ('12', 'Camera 12', 1)");
        dbPrenotazioni.exec("INSERT INTO Stanze (IdStanza) VALUES (12)");
        CaricaStanzeRAM();
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdScheda, DataInizioPeriodo, DataFinePeriodo) "
                            "VALUES (40, 12, 7, '2026-01-15', '2026-01-18')");
        dbPrenotazioni.exec("INSERT INTO Alloggiati (IdAlloggiato, IdPrenotazione, IdCliente, Descrizione) VALUES (1, 40, 5, 'Rossi M.')");
        CaricaClientiRAM();
        RecordClienteRam r;
        r.Codice = r.CodiceCliente = 5;
        r.Ragione_Sociale = "Rossi Mario";
        appendCustomer(r);
        setBookingEntryWindow(&entry);
    }
    ~CardSite() {
        setBookingEntryWindow(nullptr);
        unloadAllForms();
        UiFixture::flushDeletes();
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    BookingEntryPlaceholder entry;
};

}  // namespace

TEST(BookingCard, ConsumiOpensTheTillOnTheStay) {
    CardSite site;
    site.entry.cbNumApp.text = "12";
    for (const char* code : {"5", " "}) {
        ListItem& row = site.entry.LstOccupanti.add("1");
        row.setSubItems(9, code);
    }
    ModalScript script;
    script.expect("PrincipaleCassa").then([](Form& f) {
        QCoreApplication::processEvents();
        auto& till = dynamic_cast<PrincipaleCassa&>(f);
        EXPECT_EQ(till.TxtCodiceScheda->text(), "7");
        EXPECT_EQ(till.CbRoomLabel->currentText(), "Camera 12");
        EXPECT_EQ(till.TxtNumStanza->text(), "12");
        EXPECT_EQ(till.TxtCodPrenotazione->text(), "40");
        EXPECT_EQ(till.LstOccupanti->model().count(), 1);
        ASSERT_EQ(till.CmbClienti->count(), 2);
        EXPECT_EQ(till.CmbClienti->itemText(0), "Rossi Mario");
        EXPECT_EQ(till.CmbClienti->itemText(1), "");  // a blank code: an empty entry
        EXPECT_EQ(till.TxtCodCliente->text(), "0");
        EXPECT_TRUE(till.CkConsumiCamera->isChecked());
        EXPECT_EQ(till.SSTabMultimediale->currentIndex(), 1);
        f.Hide();
    });
    bookingentry::bookingEntryServices().SchedaPrenotazione(40);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.entry.LstOccupanti.item(2).cell(9), "0");
    // A room field holding text becomes "0"; the till then takes the room from the booking's stay.
    site.entry.cbNumApp.text = "abc";
    script.expect("PrincipaleCassa").then([](Form& f) {
        EXPECT_EQ(dynamic_cast<PrincipaleCassa&>(f).CbRoomLabel->currentText(), "Camera 12");
        f.Hide();
    });
    bookingentry::bookingEntryServices().SchedaPrenotazione(40);
    EXPECT_EQ(site.entry.cbNumApp.text, "0");
}
