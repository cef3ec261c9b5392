// The booking entry: its lists, the openings, the account summary, the presence state, the guest
// and room pickers, the field handlers, the price mode and the booking import.
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/touchfields.h"
#include "core/settings/interfacesettings.h"
#include "core/forms/formregistry.h"
#include "core/forms/modalhost.h"
#include "core/forms/twips.h"
#include "core/settings/siteregion.h"
#include "core/settings/stationsettings.h"
#include "hotel/booking/bookingsession.h"
#include "core/forms/listview.h"
#include "hotel/booking/frmgestionedati.h"
#include "hotel/occupants.h"
#include "hotel/bill/frmnewcontohotel.h"
#include "hotel/charges.h"
#include "hotel/checkout.h"
#include "hotel/openbooking.h"
#include "hotel/planner/frmprenotazioni.h"
#include "hotel/rooms.h"
#include "mainwindow/stationpolling.h"
#include "core/startup/mainroutine.h"
#include "hotelsite.h"
#include "storedbooking.h"
#include "touchscreen.h"
#include "hotel/booking/checkin.h"
#include "hotel/dailycharge.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerdata.h"
#include "demostation.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using platform::Currency;

namespace {

struct BookingFormSite : HotelSite {
    BookingFormSite() {
        room(12, "12", 1);
        room(14, "14", 2);
        dbPrenotazioni.exec("UPDATE Servizi SET PrezzoUnitario = 85 WHERE NomeServizio = '14'");
        CaricaStanzeRAM();
        customer(1, "Rossi", "Mario", "Rossi SRL", "051 11");
        customer(2, "", "Ugo", "Ugo Spa", "");
        customer(3, "Bianchi", "Bea", "", "");
        dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (1, 'Suite'), (2, 'Doppia')");
        dbPrenotazioni.exec("INSERT INTO ElencoAgenzie (IDAgenzia, NomeAgenzia) VALUES (4, 'Viaggi Sud'), (5, 'Alpi Tour')");
        dbPrenotazioni.exec("INSERT INTO Trattamento (IdTrattamento, Descrizione) VALUES (1, 'Mezza pensione'), (2, 'BB')");
        dbPrenotazioni.exec("INSERT INTO ModPagamenti (Modalita) VALUES ('Contanti'), ('Bonifico')");
        dbPrenotazioni.exec("INSERT INTO TabValute (VALUTA, Valuta1, Valore) VALUES ('Euro', 'Dollar', 1.25), ('Euro', 'Ksch', 110)");
        parolechiavetradotte();
    }
    ~BookingFormSite() {
        unloadAllForms();
        UiFixture::flushDeletes();
    }
    static void customer(qint32 code, const QString& surname, const QString& first, const QString& billing, const QString& phone) {
        RecordClienteRam r;
        r.Codice = code;
        r.CodiceCliente = r.Codice;
        r.Cognome = surname;
        r.Nome = first;
        r.Ragione_Sociale = billing;
        r.Telefono = phone;
        appendCustomer(r);
    }
    static frmGestioneDati& w() { return form<frmGestioneDati>(); }
    static void stored(qint32 code, qint32 room, const QDate& from, const QDate& to, const QVariant& option = QVariant(),
                       bool checkedIn = false) {
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdCliente, DataInizioPeriodo, DataFinePeriodo, "
                            "Importo, ValutaImporto, DataOpzione, FlagCheckIn, NumInfanti) VALUES (?, ?, 1, ?, ?, 80, 'Euro', ?, ?, NULL)",
                            {code, room, from, to, option, checkedIn});
    }
};

}  // namespace

// A row made with its key alone reads as no booking detail at all.
TEST(BookingTables, KeyOnlyRowReadsAsEmpty) {
    BookingFormSite site;
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione) VALUES (5)");
    QSqlQuery q = dbPrenotazioni.query("SELECT IdStato, IdAgenzia, NumPersone, ACCONTO, RifAgenzia, TRATTAMENTO, FlagCheckIn, "
                                       "ConfermaPrenotazione, DataOpzione FROM SituazioneServizi WHERE CodPrenotazione = 5");
    ASSERT_TRUE(q.next());
    for (int c = 0; c < 4; ++c) EXPECT_EQ(q.value(c).toInt(), 0) << c;
    EXPECT_EQ(q.value(4).toString(), "");
    EXPECT_EQ(q.value(5).toString(), "");
    EXPECT_EQ(q.value(6).toInt(), 0);
    EXPECT_EQ(q.value(7).toInt(), 0);
    EXPECT_EQ(platform::dateTimeValue(q.value(8)).date(), QDate(2001, 1, 1));
}

TEST(BookingForm, LoadFillsTheLists) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    EXPECT_EQ(w.cbServizio.list, (QStringList{"", "Doppia", "Suite"}));
    EXPECT_EQ(w.cbServizio.text, parolaChiave("Prenotazione"));
    EXPECT_EQ(w.cbServizio_->currentText(), "Prenotazione");
    // Blank surnames are skipped; the billing names keep every customer, blank ones too.
    EXPECT_EQ(w.cbCognome.list, (QStringList{"", "Rossi-Mario", "Bianchi-Bea"}));
    EXPECT_EQ(w.CbCognomeOccupante.list, (QStringList{"Rossi", "Bianchi"}));
    EXPECT_EQ(w.CbNomeOccupante.list, (QStringList{"Mario", "Bea"}));
    EXPECT_EQ(w.cbRagioneSociale.list, (QStringList{"Rossi SRL", "Ugo Spa", ""}));
    EXPECT_EQ(w.CmbAgenzia.list, (QStringList{"", "Alpi Tour", "Viaggi Sud"}));
    EXPECT_EQ(w.CbTrattamento.list, (QStringList{"", "BB", "Mezza pensione"}));
    EXPECT_EQ(w.CbTrattamentoPersonale.list, w.CbTrattamento.list);
    EXPECT_TRUE(w.CmbModPagamento.list.contains("Bonifico"));
    EXPECT_EQ(w.CbModPagamentoPersonale.list, w.CmbModPagamento.list);
    EXPECT_EQ(w.LstOccupanti.count(), 0);
    // The occupant list's first column is headed as designed (it stood empty).
    ASSERT_GE(w.LstOccupanti.columnCount(), 11);
    EXPECT_EQ(w.LstOccupanti.column(1).Text, "Id Alloggiato");
    EXPECT_EQ(w.LstOccupanti.column(11).Text, "Old Price");
    // Always the three currencies, the site's chosen: the euro of a site made in Italian whatever
    // the station's language, the shilling of one made in English.
    for (const auto& [language, made, house] : {std::tuple{"Italiano", "Italiano", "Euro"}, std::tuple{"English", "Italiano", "Euro"},
                                                std::tuple{"English", "English", "Ksch"}}) {
        station().Lingua = language;
        ScriviIni(station().databaseRoot + "\\StFisc.ini", "Sito", "Lingua", made);
        ScriviIni(station().databaseRoot + "\\StFisc.ini", "Sito", "Valuta", house);
        rereadSiteRegion();
        unloadAllForms();
        UiFixture::flushDeletes();
        frmGestioneDati& again = site.w();
        for (const ComboField* c : {&again.CbValutaImporto, &again.CbValutaAcconto, &again.CbPrezzoSingolo}) {
            EXPECT_EQ(c->list, (QStringList{"Ksch", "Euro", "Dollar"})) << language;
            EXPECT_EQ(c->text, house) << language;
        }
    }
}

// The occupant editor floats at its place over the booking's fields, every key and field of it inside.
TEST(BookingForm, TheOccupantEditorsPlace) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    EXPECT_EQ(twipsGeometry(w.FrOccupanti), (TwipsRect{120, 2760, 11535, 2175}));
    for (QWidget* c : w.FrOccupanti->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_LE(c->geometry().bottom(), w.FrOccupanti->height()) << c->objectName().toStdString();
}

// The occupants' list shows a family of three whole, in both layouts, with the form's keys below it
// on the screen (at 800x600 it showed one row and the top half of the next).
TEST(BookingForm, TheOccupantsListShowsThreeRowsInBothLayouts) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "1024x768" : "800x600");
        BookingFormSite site;
        station().layout1024 = large;
        const QDate t = HotelSite::today();
        BookingFormSite::stored(80, 12, t, t.addDays(2));
        dbPrenotazioni.exec("INSERT INTO Alloggiati (IdAlloggiato, IdCliente, IdPrenotazione, Descrizione) VALUES "
                            "(1, 1, 80, 'Rossi M.'), (2, 2, 80, 'Rossi A.'), (3, 3, 80, 'Rossi L.')");
        ApriPrenotazione(80);
        frmGestioneDati& w = site.w();
        QCoreApplication::processEvents();
        ListView* list = w.LstOccupanti_;
        QAbstractItemModel* rows = list->QTreeView::model();
        ASSERT_EQ(rows->rowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            const QRect row = list->visualRect(rows->index(r, 1));
            EXPECT_GE(row.top(), 0) << r;
            EXPECT_LE(row.bottom(), list->viewport()->height()) << r;
        }
        EXPECT_LE(w.height(), large ? 768 : 600);
        EXPECT_LE(w.cmdConferma->geometry().bottom(), w.height());
        EXPECT_GE(w.cmdConferma->geometry().top(), w.Frame1->geometry().bottom());
    }
}

// The three presence icons share one place in the summary, 1320 from its left and 1800 from its top,
// 480 high, clear of the summary's labels and key.
TEST(BookingForm, ThePresenceIconsShareTheirPlace) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    w.Show();
    w.Activate();
    for (QLabel* icon : {w.ImgArrivo, w.ImgCheckIn, w.ImgCasa}) {
        const TwipsRect g = twipsGeometry(icon);
        EXPECT_EQ(g.left, 1320) << icon->objectName().toStdString();
        EXPECT_EQ(g.top, 1800) << icon->objectName().toStdString();
        EXPECT_EQ(g.height, 480) << icon->objectName().toStdString();
        for (QWidget* other : std::initializer_list<QWidget*>{w.CmdCheckIn, w.LblFlagInCasa, w.LblNumNotti, w.LblGroup, w.LblTotale,
                                                             w.LblTotale1, w.LblTotale2})
            EXPECT_FALSE(icon->geometry().intersects(other->geometry())) << other->objectName().toStdString();
    }
    for (QWidget* c : w.Frame2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_LE(c->geometry().bottom(), w.Frame2->height()) << c->objectName().toStdString();
    w.Hide();
}

// The customers' lists follow the customer register at each opening: a guest stored in the
// register while the form stayed loaded (the planner loads it once) was not offered to the next
// booking. Coming back to the form from another window changes neither its lists nor what is typed.
TEST(BookingForm, EachOpeningOffersTheCustomersStoredMeanwhile) {
    BookingFormSite site;
    BookingFormSite::stored(40, 12, HotelSite::today().addDays(3), HotelSite::today().addDays(5));
    frmGestioneDati& w = site.w();
    w.Show();
    w.Hide();
    CustomerCard guest;
    guest.ragioneSociale = "Verdi Anna";
    guest.cognome = "Verdi";
    guest.nome = "Anna";
    ASSERT_TRUE(saveCustomerCard(guest).refusal.isEmpty());
    w.TextTelefono_->setText("055 1");
    w.Show();
    w.Activate();
    EXPECT_LT(w.cbCognome_->findText("Verdi-Anna"), 0);
    EXPECT_EQ(w.TextTelefono_->text(), "055 1");
    w.Hide();
    // The next booking opened, a stored one or a new one, offers the guest.
    ApriPrenotazione(40);
    ASSERT_TRUE(w.isVisible());
    EXPECT_GE(w.cbCognome_->findText("Verdi-Anna"), 0);
    EXPECT_TRUE(w.cbRagioneSociale.list.contains("Verdi Anna"));
    EXPECT_TRUE(w.CbCognomeOccupante.list.contains("Verdi"));
    EXPECT_EQ(w.cbCognome_->currentText(), "Rossi") << "the opened booking's guest stays in the field";
    EXPECT_EQ(w.cbCognome_->count(), w.cbCognome.list.size());
    w.Hide();
    guest = CustomerCard();
    guest.ragioneSociale = "Neri Ugo";
    guest.cognome = "Neri";
    guest.nome = "Ugo";
    ASSERT_TRUE(saveCustomerCard(guest).refusal.isEmpty());
    ModalScript script;
    script.expect("frmGestioneDati").then([](Form& f) { f.Hide(); });
    w.PulisciCampiPrenotazione();
    w.showModal();
    EXPECT_GE(w.cbCognome_->findText("Neri-Ugo"), 0);
    EXPECT_EQ(w.cbCognome_->currentText(), "");
}

TEST(BookingForm, OpeningsFillAndClear) {
    BookingFormSite site;
    const QDate today = HotelSite::today();
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdCliente, IdAgenzia, RifAgenzia, DataAvvenutaPrenotazione, "
                        "DataInizioPeriodo, DataFinePeriodo, Importo, ValutaImporto, ACCONTO, ValutaAcconto, Telefono, Note, "
                        "DataOpzione, FlagCheckIn, ModalitàPagamento) VALUES (40, 12, 1, 4, 'R-9', '2025-12-01', '2026-01-20', '2026-01-23', "
                        "80, 'Euro', 50, 'Euro', '333', 'vista mare', '2026-01-18', 0, 'Bonifico')");
    ApriPrenotazione(40);
    frmGestioneDati& w = site.w();
    EXPECT_EQ(bookingentry::entryMode(), "MODGEN");
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.Frame1->title(), parolaChiave("Codice Prenotazione N°") + " 40");
    EXPECT_EQ(w.CmbAgenzia_->currentText(), "Viaggi Sud");
    EXPECT_EQ(w.cbCognome_->currentText(), "Rossi");
    EXPECT_EQ(w.CbRoomLabel_->currentText(), "12");
    EXPECT_EQ(w.CmbModPagamento_->currentText(), "Bonifico");
    EXPECT_EQ(w.TextAcconto_->text(), "50,00");
    EXPECT_EQ(w.dtPeriodoDa_->date(), QDate(2026, 1, 20));
    EXPECT_FALSE(w.TextImporto_->isVisibleTo(&w));
    EXPECT_FALSE(w.TxtQtaCamere_->isEnabled());
    EXPECT_TRUE(w.dtDataOpzione_->isVisibleTo(&w));
    EXPECT_EQ(w.dtDataOpzione_->text(), "18/01/2026");
    EXPECT_EQ(w.LblNumNotti->text(), parolaChiave("N° Notti") + ": 3");
    EXPECT_TRUE(w.CmdScheda->isEnabled());

    // An unknown code changes nothing.
    ApriPrenotazione(77);
    EXPECT_EQ(bookingentry::entryMode(), "MODGEN");
    EXPECT_EQ(w.TxtCodPrenotazione, "40");
    EXPECT_EQ(w.TextTelefono_->text(), "333");

    // A new booking right after: nothing of the stored one is left.
    w.PulisciCampiPrenotazione();
    EXPECT_EQ(bookingentry::entryMode(), "NUOVO");
    for (const QString* code : {&w.TxtCodPrenotazione, &w.TxtCodCliente, &w.TxtCodiceScheda}) EXPECT_EQ(*code, "0");
    for (QLineEdit* e : {w.TextTelefono_, w.TextDescrizione_, w.TextImporto_, w.TextAcconto_, w.dtDataOpzione_, w.TxtQtaCamere_})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    for (QComboBox* c : {w.CmbAgenzia_, w.cbCognome_, w.cbNome_, w.CbRoomLabel_, w.cbServizio_})
        EXPECT_EQ(c->currentText(), "") << c->objectName().toStdString();
    EXPECT_EQ(w.TxtRifAgenzia, "");
    EXPECT_EQ(w.cbNumApp.text, "0");
    EXPECT_EQ(w.txtNumPers_->text(), "1");
    EXPECT_EQ(w.LstOccupanti.count(), 0);
    EXPECT_TRUE(w.TextImporto_->isVisibleTo(&w));
    EXPECT_TRUE(w.dtDataOpzione_->isVisibleTo(&w));
    EXPECT_TRUE(w.TxtQtaCamere_->isEnabled());
    EXPECT_EQ(w.dtPeriodoDa_->date(), today);
    EXPECT_EQ(w.dtPeriodoA_->date(), today.addDays(1));
    EXPECT_EQ(w.dtDataPrenotazione, today);  // not the stored booking's date
    EXPECT_EQ(w.CbValutaImporto_->currentText(), "Euro");
}

// "Consumi" charges a stored stay: on the booking shown it opens the till; on the form cleared
// for a new booking (code 0) it is drawn disabled, and touched once a guest was chosen (which
// draws it enabled) it refuses: the till opened on booking 0 took consumptions on no stay.
TEST(BookingForm, ConsumiOnlyOnAStoredBooking) {
    BookingFormSite site;
    TouchScreen screen;
    site.stored(40, 12, HotelSite::today(), HotelSite::today().addDays(2));
    ApriPrenotazione(40);
    frmGestioneDati& w = site.w();
    QWidget* face = w.ImgSfondo().at(4);  // the key as the strip draws it
    const auto touch = [&] { screen.tapAt(face->mapToGlobal(face->rect().center())); };
    ASSERT_TRUE(face->isEnabled());
    {
        ModalScript script;
        script.expect("PrincipaleCassa").then([](Form& f) { f.Hide(); });
        touch();
        EXPECT_EQ(script.pending(), 0);
    }
    w.PulisciCampiPrenotazione();
    w.Show();
    EXPECT_FALSE(face->isEnabled());
    {
        ModalScript script;  // nothing opens
        touch();
        EXPECT_TRUE(script.shown().empty());
    }
    w.cbCognome_->setCurrentText("Rossi-Mario");
    w.cbCognome_Click();
    ASSERT_TRUE(face->isEnabled());
    ModalScript script;
    script.expect("frmInfo");
    touch();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].texts.value("lblMsg"), "Operazione impossibile");
    w.cmdAnnulla_Click();
}

// The bill key of a stored booking opens the room bill of that booking, the entry waiting behind it.
TEST(BookingForm, ContoOpensTheRoomBillOfTheBooking) {
    BookingFormSite site;
    TouchScreen screen;
    site.stored(40, 12, HotelSite::today(), HotelSite::today().addDays(2));
    ApriPrenotazione(40);
    frmGestioneDati& w = site.w();
    QWidget* face = w.ImgSfondo().at(5);  // the key as the strip draws it
    ModalScript script;
    script.expect("frmNewContoHotel").then([&](Form& f) {
        auto& bill = static_cast<frmNewContoHotel&>(f);
        EXPECT_EQ(bill.txtNumPrenotazione, "40");
        EXPECT_TRUE(w.isVisible());
        bill.CmdEsciConto_Click();
    });
    screen.tapAt(face->mapToGlobal(face->rect().center()));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(w.isVisible());
    w.cmdAnnulla_Click();
}

// Opened again from a window that itself stands for the entry (one it showed), the entry keeps in
// front of the window it stood for: two windows standing for each other are ordered by no window
// manager.
TEST(BookingForm, OpenedFromAWindowStandingForItMakesNoRing) {
    BookingFormSite site;
    BookingFormSite::stored(40, 12, HotelSite::today(), HotelSite::today().addDays(2));
    Form planner;
    planner.Show();
    modalhost::noteActivated(&planner);
    ApriPrenotazione(40);
    frmGestioneDati& w = site.w();
    ASSERT_TRUE(w.isVisible());
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_EQ(w.windowHandle()->transientParent(), planner.windowHandle());
    Form dialog;  // shown from the entry, standing for it
    dialog.winId();
    dialog.windowHandle()->setTransientParent(w.windowHandle());
    dialog.Show();
    modalhost::noteActivated(&dialog);
    ApriPrenotazione(40);
    EXPECT_EQ(w.windowHandle()->transientParent(), planner.windowHandle());
    EXPECT_EQ(dialog.windowHandle()->transientParent(), w.windowHandle());
    dialog.Unload();
    planner.Unload();
}

// A booking row stored without its currencies (a further room keeps none) is shown in the house
// currency: an empty one would convert the total and the deposit to nothing.
TEST(BookingForm, AStoredBookingWithoutCurrenciesIsInTheHouseCurrency) {
    BookingFormSite site;
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdCliente, DataInizioPeriodo, DataFinePeriodo, "
                        "Importo, ACCONTO) VALUES (40, 12, 1, '2026-01-20', '2026-01-23', 80, 50)");
    ApriPrenotazione(40);
    frmGestioneDati& w = site.w();
    EXPECT_EQ(w.CbValutaAcconto_->currentText(), "Euro");
    EXPECT_EQ(w.CbValutaImporto_->currentText(), "Euro");
    EXPECT_EQ(w.LblTotale2->text(), "Saldo: 190,00 Euro");
}

// A stored booking opened while the form shows another with a guest loaded in the occupant editor:
// the editor is put away, so that none of its keys acts on the other booking's guest.
// Each opening of a stored booking puts the focus on the agency, also when the form comes back
// from being hidden with the focus left on another field.
TEST(BookingForm, AStoredBookingOpensOnTheAgency) {
    BookingFormSite site;
    const QDate from = HotelSite::today().addDays(3);
    site.stored(41, 12, from, from.addDays(2));
    site.stored(42, 14, from, from.addDays(2));
    ApriPrenotazione(41);
    frmGestioneDati& w = site.w();
    const auto onTheAgency = [&] {
        QWidget* f = w.focusWidget();
        return f && (f == w.CmbAgenzia_ || f == w.CmbAgenzia_->lineEdit());
    };
    EXPECT_TRUE(onTheAgency());
    w.TextTelefono_->setFocus();
    ApriPrenotazione(42);  // while it shows the first
    EXPECT_TRUE(onTheAgency());
    w.CbRoomLabel_->setFocus();
    w.cmdAnnulla_Click();
    ASSERT_FALSE(w.isVisible());
    ApriPrenotazione(41);
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(onTheAgency());
}

TEST(BookingForm, OpeningAStoredBookingPutsTheOccupantEditorAway) {
    BookingFormSite site;
    const QDate from = HotelSite::today().addDays(3);
    site.stored(41, 12, from, from.addDays(2));
    site.stored(42, 14, from, from.addDays(2));
    dbPrenotazioni.exec("INSERT INTO Alloggiati (IdAlloggiato, IdPrenotazione, IdCliente, Descrizione, PrezzoNotte, VALUTA) "
                        "VALUES (7, 41, 1, 'Rossi M.', 80, 'Euro'), (8, 42, 3, 'Bianchi B.', 60, 'Euro')");
    ApriPrenotazione(41);
    frmGestioneDati& w = site.w();
    w.LstOccupanti.select(1);
    w.LstOccupanti_Click();
    ASSERT_TRUE(w.FrOccupanti->isVisible());
    ApriPrenotazione(42);
    EXPECT_EQ(w.TxtCodPrenotazione, "42");
    EXPECT_FALSE(w.FrOccupanti->isVisible());
    EXPECT_TRUE(w.txtNumPers_->isVisible());  // what the editor covered is back
    // Opened on the new booking's guest, the editor is that guest's.
    w.LstOccupanti.select(1);
    w.LstOccupanti_Click();
    EXPECT_TRUE(w.FrOccupanti->isVisible());
    EXPECT_EQ(w.CbCognomeOccupante_->currentText(), "Bianchi");
    // Cleared for a new booking: the editor goes too, and its "Elimina" can no longer reach the
    // stored guest it held.
    w.PulisciCampiPrenotazione();
    EXPECT_FALSE(w.FrOccupanti->isVisible());
    EXPECT_TRUE(w.txtNumPers_->isVisible());
}

// A stored booking opened shows every field of its row in the form's own controls: the
// confirmation, the guest counts (no infants stored reads 0), board, room type, notes, the
// agency's file number from the stay's card, the guests with the price they were opened at, and
// the price itself put away; a holder no longer among the customers leaves the names empty.
TEST(BookingForm, AStoredBookingFillsEveryFieldOfTheForm) {
    BookingFormSite site;
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdCliente, IdServizio, ConfermaPrenotazione, IdScheda, "
                        "DataInizioPeriodo, DataFinePeriodo, NumPersone, NumBambini, NumInfanti, TRATTAMENTO, Importo, ValutaImporto, "
                        "Note, FlagCheckIn) VALUES (40, 14, 1, 2, 1, 900, '2026-01-20 00:00:00', '2026-01-22 00:00:00', 2, 1, NULL, 'BB', 85, 'Euro', "
                        "'culla', 0)");
    dbPrenotazioni.exec("INSERT INTO Alloggiati (IdAlloggiato, IdPrenotazione, IdCliente, Descrizione, PrezzoNotte, VALUTA) "
                        "VALUES (7, 40, 1, 'Rossi M.', 42.5, 'Euro')");
    DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, NumFatturaDir, NumPraticaFin) VALUES (900, '40', 'AG-77')");
    ApriPrenotazione(40);
    frmGestioneDati& w = site.w();
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(w.CheckConfermaPren_->isChecked());
    EXPECT_EQ(w.TxtCodiceScheda, "900");
    EXPECT_EQ(w.cbNome_->currentText(), "Mario");
    EXPECT_EQ(w.txtNumPers_->text(), "2");
    EXPECT_EQ(w.TxtNumBambini_->text(), "1");
    EXPECT_EQ(w.TxtNumInfanti_->text(), "0");
    EXPECT_EQ(w.CbTrattamento_->currentText(), "BB");
    EXPECT_EQ(w.cbServizio_->currentText(), "Doppia");
    EXPECT_EQ(w.CbRoomLabel_->currentText(), "14");
    EXPECT_EQ(w.CbRoomLabel_->count(), 1);
    EXPECT_EQ(w.TextDescrizione_->text(), "culla");
    EXPECT_EQ(w.TxtCodPrenotazioneAgenzia_->text(), "AG-77");
    EXPECT_EQ(w.TextImportoOLD, w.TextImporto_->text());
    EXPECT_FALSE(w.CbValutaImporto_->isVisibleTo(&w));
    EXPECT_FALSE(w.LblPrezzoNotte->isVisibleTo(&w));
    EXPECT_FALSE(w.FrOccupanti->isVisible());
    ASSERT_EQ(w.LstOccupanti.count(), 1);
    EXPECT_EQ(w.LstOccupanti.item(1).cell(10), w.LstOccupanti.item(1).cell(occupant::NightPrice));
    EXPECT_EQ(w.LstOccupanti.item(1).cell(10), "42,50");
    w.Hide();

    dbPrenotazioni.exec("UPDATE SituazioneServizi SET IdCliente = 555, ConfermaPrenotazione = 0");
    ApriPrenotazione(40);
    EXPECT_FALSE(w.CheckConfermaPren_->isChecked());
    EXPECT_EQ(w.TxtCodCliente, "0");
    EXPECT_EQ(w.cbCognome_->currentText(), "");
    EXPECT_EQ(w.cbNome_->currentText(), "");
    EXPECT_EQ(w.cbRagioneSociale.text, "");
}

TEST(BookingForm, OptionDateShownOnlyForARealOptionBeforeCheckIn) {
    BookingFormSite site;
    struct Case {
        QVariant option;
        bool checkedIn;
        bool shown;
    };
    const Case cases[] = {{QVariant(), false, false},
                          {QString("2001-01-01 00:00:00"), false, false},
                          {QString("2026-02-01 00:00:00"), false, true},
                          {QString("2026-02-01 00:00:00"), true, false}};
    qint32 code = 60;
    for (const Case& c : cases) {
        BookingFormSite::stored(code, 12, QDate(2026, 2, 3), QDate(2026, 2, 5), c.option, c.checkedIn);
        ApriPrenotazione(code++);
        frmGestioneDati& w = site.w();
        EXPECT_EQ(w.dtDataOpzione_->isVisibleTo(&w), c.shown) << c.option.toString().toStdString();
        EXPECT_EQ(w.LblDataOpzione->isVisibleTo(&w), c.shown);
        EXPECT_FALSE(w.DTPDataOpzione_->isVisibleTo(&w));
    }
}

TEST(BookingSummary, TotalsByPriceMode) {
    const auto convert = [](Currency a, const QString& from, const QString& to) {
        if (from == to) return a;
        if (from == "Dollar" && to == "Euro") return (a * 0.8).rounded(2);
        return Currency();  // no rate
    };
    struct Case {
        const char* what;
        int nights;
        QString price, priceCurrency;
        std::vector<QString> occupantPrices;
        bool perPerson;
        std::optional<Currency> deposit;
        Currency total;
        std::optional<Currency> house, balance;
    };
    const Case cases[] = {
        {"per room", 3, "80", "Euro", {}, false, Currency(50), Currency(240), Currency(240), Currency(190)},
        {"per person, a blank price", 3, "80", "Euro", {"40", "50", ""}, true, std::nullopt, Currency(270), Currency(270), std::nullopt},
        {"no nights", 0, "80", "Euro", {}, false, Currency(50), Currency(0), std::nullopt, Currency(-50)},
        {"price no number", 2, "abc", "Euro", {}, false, std::nullopt, Currency(0), std::nullopt, std::nullopt},
        {"price in dollars", 2, "100", "Dollar", {}, false, Currency(0), Currency(200), Currency(160), Currency(160)},
        {"no rate", 1, "100", "Ksch", {}, false, Currency(10), Currency(100), Currency(0), Currency(-10)},
    };
    for (const Case& c : cases) {
        bookingentry::BookingDraft d;
        d.from = QDate(2026, 3, 10);
        d.to = d.from.addDays(c.nights);
        d.nightPrice = isRegionalNumber(c.price) ? std::optional(amountFromText(c.price)) : std::nullopt;
        d.priceCurrency = c.priceCurrency;
        d.depositCurrency = "Euro";
        d.deposit = c.deposit;
        for (const QString& p : c.occupantPrices) {
            bookingentry::Occupant o;
            if (!p.isEmpty()) o.nightPrice = amountFromText(p);
            d.occupants.push_back(o);
        }
        const bookingentry::BookingSummary s = bookingentry::summarise(d, c.perPerson, "Euro", convert);
        EXPECT_EQ(s.nights, c.nights) << c.what;
        EXPECT_EQ(s.total, c.total) << c.what;
        EXPECT_EQ(s.houseTotal, c.house) << c.what;
        EXPECT_EQ(s.balance, c.balance) << c.what;
    }
}

TEST(BookingSummary, LabelsOfTheForm) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    w.PulisciCampiPrenotazione();
    w.dtPeriodoDa_->setDate(QDate(2026, 3, 10));
    w.dtPeriodoA_->setDate(QDate(2026, 3, 12));
    w.TextImporto_->setText("100");
    w.CbValutaImporto_->setCurrentText("Dollar");
    w.TextAcconto_->setText("50");
    w.CalcolaInformazioni();
    EXPECT_EQ(w.LblNumNotti->text(), parolaChiave("N° Notti") + ": 2");
    EXPECT_EQ(w.LblGroup->text(), "Prezzo camera");
    EXPECT_EQ(w.LblTotale->text(), parolaChiave("Totale") + ": 200,00 Dollar");
    EXPECT_EQ(w.LblTotale1->text(), parolaChiave("Totale") + ": 160,00 Euro");
    EXPECT_EQ(w.LblTotale2->text(), "Saldo: 110,00 Euro");
    w.TextAcconto_->setText("x");
    w.CalcolaInformazioni();
    EXPECT_EQ(w.LblTotale2->text(), "Saldo: ");
    // Another language shows the site's currency still; a site made in English keeps the shilling.
    station().Lingua = "English";
    w.CbValutaImporto_->setCurrentText("Euro");
    w.CalcolaInformazioni();
    EXPECT_EQ(w.LblTotale1->text(), parolaChiave("Totale") + ": " + amountDisplay(Currency(200)) + " Euro");
    ScriviIni(station().databaseRoot + "\\StFisc.ini", "Sito", "Lingua", "English");
    ScriviIni(station().databaseRoot + "\\StFisc.ini", "Sito", "Valuta", "Ksch");
    rereadSiteRegion();
    w.CalcolaInformazioni();
    EXPECT_EQ(w.LblTotale1->text(), parolaChiave("Totale") + ": " + amountDisplay(Currency(22000)) + " Ksch");
}

TEST(BookingSummary, PresenceStateAndCheckInKey) {
    BookingFormSite site;
    const QDate today = HotelSite::today();
    BookingFormSite::stored(70, 12, today, today.addDays(2));                    // due
    BookingFormSite::stored(71, 14, today.addDays(3), today.addDays(4));         // arriving
    BookingFormSite::stored(72, 12, today.addDays(-2), today, QVariant(), true);  // in house
    struct Case {
        QString code;
        QDate arrival;  // for a booking not stored
        QString label;
        bool checkIn;
        const char* icon;
    };
    const Case cases[] = {{"0", today, "Check In", false, "ImgCheckIn"},
                          {"abc", today.addDays(1), "In Arrivo", false, "ImgArrivo"},
                          {"70", {}, "Check In", true, "ImgCheckIn"},
                          {"71", {}, "In Arrivo", false, "ImgArrivo"},
                          {"72", {}, parolaChiave("In Casa"), false, "ImgCasa"}};
    frmGestioneDati& w = site.w();
    for (const Case& c : cases) {
        w.TxtCodPrenotazione = c.code;
        if (c.arrival.isValid()) w.dtPeriodoDa = c.arrival;
        w.toControls();
        w.CalcolaInformazioni();
        EXPECT_EQ(w.LblFlagInCasa->text(), c.label) << c.code.toStdString();
        EXPECT_EQ(w.CmdCheckIn->isEnabled(), c.checkIn) << c.code.toStdString();
        for (QLabel* icon : {w.ImgArrivo, w.ImgCheckIn, w.ImgCasa})
            EXPECT_EQ(icon->isVisibleTo(&w), icon->objectName() == c.icon) << c.code.toStdString();
        if (c.code == "abc") EXPECT_EQ(w.TxtCodPrenotazione, "0");
    }
}

// A stay checked out is shown as left and closed to changes: a Conferma would have put it back
// among the bookings in force. Its balance is the booking's, as for any other: its price over its
// nights less the deposit.
TEST(BookingSummary, StayCheckedOutIsShownLeftAndCannotBeConfirmed) {
    BookingFormSite site;
    const QDate today = HotelSite::today();
    BookingFormSite::stored(73, 12, today.addDays(-2), today, QVariant(), true);
    frmGestioneDati& w = site.w();
    int saves = 0;
    bookingentry::bookingEntryServices().SalvaPrenotazione = [&](const bookingentry::BookingDraft&) { return ++saves > 0; };
    w.TxtCodPrenotazione = "73";
    w.TextImporto = "80";
    w.TextAcconto = "20";
    w.dtPeriodoDa = today.addDays(-2);
    w.dtPeriodoA = today;
    w.toControls();
    w.CalcolaInformazioni();
    ASSERT_EQ(w.LblFlagInCasa->text(), parolaChiave("In Casa"));
    EXPECT_TRUE(w.cmdConferma->isEnabled());
    ASSERT_TRUE(closeStay("73"));
    w.CalcolaInformazioni();
    EXPECT_EQ(w.LblFlagInCasa->text(), "Check Out");
    for (QLabel* icon : {w.ImgArrivo, w.ImgCheckIn, w.ImgCasa}) EXPECT_FALSE(icon->isVisibleTo(&w)) << icon->objectName().toStdString();
    EXPECT_FALSE(w.CmdCheckIn->isEnabled());
    EXPECT_FALSE(w.cmdConferma->isEnabled());
    EXPECT_FALSE(w.CmdElimina->isEnabled());
    EXPECT_EQ(w.LblTotale2->text(), "Saldo: " + amountDisplay(Currency(140)) + " Euro");
    // A bar item left unpaid at the check-out changes no figure of the booking's summary.
    HotelSite::product(7, "Birra", 4, 22);
    const QString stay = QString::number(storedBooking("14", today.addDays(-1), 1, "80", "0", 1).code);
    ASSERT_TRUE(bookingentry::checkIn(stay.toInt(), dailycharge::colourTag(dailycharge::Mode::Daily, false, QString()), Currency(), false).stored);
    HotelSite::post(14, "Birra", "2", "3", "6", "Consumi", false, stay.toInt(), 0);
    ASSERT_TRUE(closeStay(stay));
    w.TxtCodPrenotazione = stay;
    w.toControls();
    w.CalcolaInformazioni();
    EXPECT_EQ(w.LblTotale2->text(), "Saldo: " + amountDisplay(Currency(140)) + " Euro");
    // A deposit of no number shows no balance, as for a booking in force.
    w.TextAcconto = "x";
    w.toControls();
    w.CalcolaInformazioni();
    EXPECT_EQ(w.LblTotale2->text(), "Saldo: ");
    w.TextAcconto = "20";
    w.TxtCodPrenotazione = "73";
    w.toControls();
    w.CalcolaInformazioni();
    {
        ModalScript script;
        script.expect("frmInfo");  // Operazione impossibile
        w.cmdConferma_Click();
        EXPECT_EQ(script.shown().at(0).texts.value("lblMsg"), "Operazione impossibile");
    }
    EXPECT_EQ(saves, 0);
    QSqlQuery left = dbPrenotazioni.query("SELECT COUNT(*) FROM SituazioneServizi WHERE CodPrenotazione = 73");
    ASSERT_TRUE(left.next());
    EXPECT_EQ(left.value(0).toInt(), 0);
    // The next booking opened on the form is live again.
    w.TxtCodPrenotazione = "0";
    w.toControls();
    w.CalcolaInformazioni();
    EXPECT_TRUE(w.cmdConferma->isEnabled());
    EXPECT_TRUE(w.CmdElimina->isEnabled());
}

// A stay closed from the bill its entry opened: the bill's exit returns to the entry, which stays
// open and shows the stay as left, with nothing left to confirm or delete, and no "Consumi": its
// rows are gone, and a consumption the till took would go on a stay no bill collects any more.
TEST(BookingSummary, TheEntryOfAStayClosedFromItsBillStaysOnItLeft) {
    BookingFormSite site;
    const QDate today = HotelSite::today();
    BookingFormSite::stored(73, 12, today.addDays(-2), today, QVariant(), true);
    ApriPrenotazione(73);
    frmGestioneDati& w = site.w();
    ASSERT_TRUE(w.isVisible());
    ASSERT_EQ(w.LblFlagInCasa->text(), parolaChiave("In Casa"));
    EXPECT_TRUE(w.CmdScheda->isEnabled());
    {
        ModalScript script;
        script.expect("frmNewContoHotel").then([](Form& f) {
            auto& bill = static_cast<frmNewContoHotel&>(f);
            bill.ChiudiCamera_Click();
            bill.CmdEsciConto_Click();
        });
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi Chiudere il soggiorno?
        script.expect("frmInfo");                      // Operazione Conclusa
        w.CmdConto->click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM SituazioneServizi WHERE CodPrenotazione = 73").toInt(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.LblFlagInCasa->text(), "Check Out");
    EXPECT_FALSE(w.cmdConferma->isEnabled());
    EXPECT_FALSE(w.CmdElimina->isEnabled());
    EXPECT_FALSE(w.CmdScheda->isEnabled());
    {
        ModalScript script;
        script.expect("frmInfo");  // Operazione impossibile, and no till
        w.AzionePulsante(4);
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].texts.value("lblMsg"), "Operazione impossibile");
    }
    w.cmdAnnulla_Click();
}

TEST(BookingPickers, GuestByTheSurnameList) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    w.Show();
    QApplication::setActiveWindow(&w);
    // Not a customer: only the names change.
    w.PulisciCampiPrenotazione();
    w.TextTelefono_->setText("9");
    w.cbCognome_->setCurrentText("Verdi-Anna");
    w.cbCognome_Click();
    EXPECT_EQ(w.cbNome_->currentText(), "Anna");
    EXPECT_EQ(w.TextTelefono_->text(), "9");
    // A customer in other capitals: billing name and telephone filled.
    w.cbCognome_->setCurrentText("ROSSI-mario");
    w.cbCognome_Click();
    EXPECT_EQ(w.cbCognome_->currentText(), "ROSSI");
    EXPECT_EQ(w.cbNome_->currentText(), "mario");
    EXPECT_EQ(w.cbRagioneSociale.text, "Rossi SRL");
    EXPECT_EQ(w.TextTelefono_->text(), "051 11");
    // Left: split at the first hyphen and on to the head count; no hyphen, nothing changes.
    w.cbCognome_->setCurrentText("Dal-Lago-Rita");
    w.cbCognome_LostFocus();
    EXPECT_EQ(w.cbCognome_->currentText(), "Dal");
    EXPECT_EQ(w.cbNome_->currentText(), "Lago-Rita");
    EXPECT_EQ(w.focusWidget(), w.txtNumPers_);
    w.cbCognome_->setCurrentText("Neri");
    w.cbCognome_LostFocus();
    EXPECT_EQ(w.cbNome_->currentText(), "Lago-Rita");
}

TEST(BookingPickers, RoomsFreeOverThePeriodAndTheirPrice) {
    BookingFormSite site;
    const QDate today = HotelSite::today();
    BookingFormSite::stored(80, 12, today, today.addDays(3));
    frmGestioneDati& w = site.w();
    w.PulisciCampiPrenotazione();
    w.CbRoomLabel_->setCurrentText("12");
    w.CbRoomLabel_GotFocus();
    EXPECT_EQ(w.CbRoomLabel.list, (QStringList{"", "14", ""}));  // the room table's working slot last
    EXPECT_EQ(w.CbRoomLabel_->currentText(), "");  // chosen again
    w.CbRoomLabel_->setCurrentText("14");
    w.CbRoomLabel_Click();
    EXPECT_EQ(w.TextImporto_->text(), "85,00");
    EXPECT_EQ(w.LblTotale->text(), parolaChiave("Totale") + ": 85,00 Euro");
    // A stored booking keeps its own room, listed last, and its price.
    ApriPrenotazione(80);
    w.CbRoomLabel_GotFocus();
    EXPECT_EQ(w.CbRoomLabel.list, (QStringList{"", "14", "", "12"}));
    EXPECT_EQ(w.CbRoomLabel_->currentText(), "12");
    w.CbRoomLabel_->setCurrentText("14");
    w.CbRoomLabel_Click();
    EXPECT_EQ(w.TextImporto, "80,00");
}

// The room list is offered again when the receptionist goes to the room field; the window coming
// back to the front (a notice or another window closed over it) or the field's own list closing
// is no such move, and leaves the room chosen with its price.
TEST(BookingPickers, TheWindowComingBackLeavesTheRoomChosen) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    w.PulisciCampiPrenotazione();
    w.Show();
    const auto focusBy = [&](Qt::FocusReason reason) {
        QFocusEvent in(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(w.CbRoomLabel_, &in);
    };
    focusBy(Qt::MouseFocusReason);
    w.CbRoomLabel_->setCurrentText("14");
    w.CbRoomLabel_Click();
    ASSERT_EQ(w.TextImporto_->text(), "85,00");
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        focusBy(reason);
        EXPECT_EQ(w.CbRoomLabel_->currentText(), "14") << reason;
    }
    EXPECT_EQ(w.TextImporto_->text(), "85,00");
    focusBy(Qt::TabFocusReason);
    EXPECT_EQ(w.CbRoomLabel_->currentText(), "");  // a new booking's room is chosen again
    w.cmdAnnulla_Click();
}

// The room chosen stays when the focus only comes back to its box: a refused "Conferma" or the
// occupants' "Inserisci" shows a notice over the form, and the form taking the focus again is no
// new visit of the box (the receptionist had to pick the room again, or the booking went without).
TEST(BookingPickers, TheRoomStaysChosenWhenTheFormTakesTheFocusBack) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    w.PulisciCampiPrenotazione();
    w.Show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    w.CbRoomLabel_->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.CbRoomLabel_->hasFocus());
    ASSERT_EQ(w.CbRoomLabel.list, (QStringList{"", "12", "14", ""}));
    w.CbRoomLabel_->setCurrentText("14");
    QWidget notice;
    notice.show();
    QApplication::setActiveWindow(&notice);
    QCoreApplication::processEvents();
    notice.hide();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.CbRoomLabel_->hasFocus());
    EXPECT_EQ(w.CbRoomLabel_->currentText(), "14");
    // A touch on the box is a visit: the free rooms again, the box to be chosen anew.
    w.CbRoomLabel_->clearFocus();
    w.CbRoomLabel_->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.CbRoomLabel_->currentText(), "");
}

// The customer key opens the register on the booking's own customer, its card filled; with no
// customer yet ("0") on none.
TEST(BookingPickers, TheCustomerKeyOpensTheRegisterOnTheGuest) {
    BookingFormSite site;
    const QDate today = HotelSite::today();
    BookingFormSite::stored(80, 12, today, today.addDays(3));
    dbPrenotazioni.exec("INSERT INTO Alloggiati (IdAlloggiato, IdCliente, IdPrenotazione, Descrizione) VALUES (1, 1, 80, 'Rossi Mario')");
    frmGestioneDati& w = site.w();
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        if (stored) ApriPrenotazione(80);
        else w.PulisciCampiPrenotazione();
        ModalScript script;
        script.expect("frmClienti").closeBox();
        w.CmdCliente->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].texts["TxtCodiceCliente"], stored ? "1" : "0");
        EXPECT_EQ(script.shown()[0].texts["TxtNome"], stored ? "Mario" : "");
        UiFixture::flushDeletes();
    }
}

TEST(BookingFields, DatesQuantityAndDeposit) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    w.PulisciCampiPrenotazione();
    w.Show();
    // The first day sets the last day to the day after, even when it was later.
    w.dtPeriodoA_->setDate(QDate(2026, 7, 20));
    w.dtPeriodoDa_->setDate(QDate(2026, 6, 30));
    EXPECT_EQ(w.dtPeriodoA_->date(), QDate(2026, 7, 1));
    EXPECT_FALSE(w.CmdCheckIn->isEnabled());
    // The room quantity: each digit replaces the one before.
    w.TxtQtaCamere_->setFocus();
    QTest::keyClicks(w.TxtQtaCamere_, "12");
    EXPECT_EQ(w.TxtQtaCamere_->text(), "2");
    EXPECT_EQ(w.TxtQtaCamere, "2");
    // The head count takes digits and the comma only.
    w.txtNumPers_->clear();
    QTest::keyClicks(w.txtNumPers_, "2a-3,");
    EXPECT_EQ(w.txtNumPers_->text(), "23,");
    // The deposit and the price are amounts: a touch opens the numeric keypad with decimals (the
    // deposit got the letters' keyboard).
    EXPECT_EQ(fieldKeyboardMode(w.TextAcconto_), 8);
    EXPECT_EQ(fieldKeyboardMode(w.TextImporto_), 8);
    for (QLineEdit* count : {w.txtNumPers_, w.TxtNumBambini_, w.TxtNumInfanti_, w.TxtQtaCamere_}) EXPECT_EQ(fieldKeyboardMode(count), 1);
    for (QLineEdit* amount : {w.TxtPrezzoOccupante_, w.TxtAccontoOccupante_}) EXPECT_EQ(fieldKeyboardMode(amount), 8);
    // A deposit, even 0, marks the booking confirmed.
    w.CheckConfermaPren = 0;
    w.toControls();
    w.TextAcconto_->setText("0");
    w.TextAcconto_LostFocus();
    EXPECT_EQ(w.CheckConfermaPren, 1);
}

// A finger on a day of the stay opens the keyboard's date pad, and the date typed there becomes the
// day (a touch on the date boxes opened no keyboard, so no digit could be typed into them): the
// first day typed sets the last day to the day after; a pad left with nothing typed keeps the date.
TEST(BookingFields, ATouchedStayDateTakesTheDateTypedOnTheKeyboard) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    w.PulisciCampiPrenotazione();
    w.Show();
    interfaceSettings().TastieraVirtualeAttiva = true;
    w.dtPeriodoDa_->setDate(QDate(2026, 12, 31));
    const auto touch = [](QDateEdit* picker) {
        QLineEdit* box = picker->findChild<QLineEdit*>();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(box, &e);
        }
        QCoreApplication::processEvents();
    };
    const struct {
        QDateEdit* picker;
        const char* typed;
        QDate first, last;
    } cases[] = {{w.dtPeriodoDa_, "05012027", QDate(2027, 1, 5), QDate(2027, 1, 6)},
                 {w.dtPeriodoA_, "09012027", QDate(2027, 1, 5), QDate(2027, 1, 9)},
                 {w.dtPeriodoA_, "", QDate(2027, 1, 5), QDate(2027, 1, 9)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker->objectName().toStdString() + " " + c.typed);
        ModalScript script;
        script.expect("frmTastiera").then([&](Form& f) {
            auto& kb = static_cast<frmTastiera&>(f);
            EXPECT_EQ(kb.ModoTastiera(), 5);
            EXPECT_EQ(kb.NomeDestinazione(), c.picker->objectName());
            for (const QChar digit : QString(c.typed)) kb.ssNumeri[digit.digitValue()]->click();
            kb.ssInvio_Click();
        });
        touch(c.picker);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(w.dtPeriodoDa_->date(), c.first);
        EXPECT_EQ(w.dtPeriodoA_->date(), c.last);
    }
}

// Leaving the deposit box with a text in it marks the booking confirmed, also when the text was
// not typed now (a stored booking's deposit, only passed through).
TEST(BookingFields, LeavingADepositConfirms) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    w.PulisciCampiPrenotazione();
    w.Show();
    QApplication::setActiveWindow(&w);
    w.CheckConfermaPren = 0;
    w.TextAcconto = QStringLiteral("50,00");
    w.toControls();
    ASSERT_FALSE(w.CheckConfermaPren_->isChecked());
    w.TextAcconto_->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    w.TextTelefono_->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.CheckConfermaPren, 1);
    EXPECT_TRUE(w.CheckConfermaPren_->isChecked());
    // Left empty, the box changes nothing; a tick stays when the box is emptied.
    w.CheckConfermaPren = 0;
    w.TextAcconto = QString();
    w.toControls();
    w.TextAcconto_->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    w.TextTelefono_->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.CheckConfermaPren, 0);
}

TEST(BookingFields, OptionDate) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    w.PulisciCampiPrenotazione();
    w.Show();
    // A click on the empty box opens the picker on the booking date.
    w.dtDataOpzione_Click();
    EXPECT_EQ(w.DTPDataOpzione_->date(), HotelSite::today());
    EXPECT_EQ(w.dtDataOpzione, "15/01/2026");
    EXPECT_TRUE(w.DTPDataOpzione_->isVisibleTo(&w));
    EXPECT_TRUE(w.CmdDelDataOpz->isVisibleTo(&w));
    w.DTPDataOpzione_->setDate(QDate(2026, 2, 2));
    EXPECT_EQ(w.dtDataOpzione, "02/02/2026");
    w.CmdDelDataOpz_Click();
    EXPECT_EQ(w.dtDataOpzione_->text(), "");
    EXPECT_TRUE(w.dtDataOpzione_->isVisibleTo(&w));
    EXPECT_FALSE(w.DTPDataOpzione_->isVisibleTo(&w));
    // A date that does not exist is refused; a blank box is accepted.
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.dtDataOpzione_->setText("31/02/2024");
    EXPECT_FALSE(w.dtDataOpzione_LostFocus());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].texts.values().contains("data non valida"));
    w.dtDataOpzione_->setText(" ");
    EXPECT_TRUE(w.dtDataOpzione_LostFocus());
}

// A new booking carries no option date: clearing puts away a picker left open, which would show
// today's date beside the empty box, and its clearing key.
TEST(BookingFields, ClearingPutsAwayTheOptionPicker) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    w.PulisciCampiPrenotazione();
    w.Show();
    w.dtDataOpzione_Click();
    ASSERT_TRUE(w.DTPDataOpzione_->isVisibleTo(&w));
    w.PulisciCampiPrenotazione();
    EXPECT_EQ(w.dtDataOpzione_->text(), "");
    EXPECT_TRUE(w.dtDataOpzione_->isVisibleTo(&w));
    EXPECT_FALSE(w.DTPDataOpzione_->isVisibleTo(&w));
    EXPECT_FALSE(w.CmdDelDataOpz->isVisibleTo(&w));
}

TEST(BookingPriceMode, DoubleClickSwitchesAndWrites) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    const QString file = settings::filePath(settings::File::RootSetUp);
    stationSettings().PrezzoPax = false;
    // The totals follow the mode switched to: no occupant priced yet, then the room's price.
    w.PulisciCampiPrenotazione();
    w.dtPeriodoDa_->setDate(QDate(2026, 3, 10));
    w.dtPeriodoA_->setDate(QDate(2026, 3, 13));
    w.TextImporto_->setText("50");
    w.CbValutaImporto_->setCurrentText("Euro");
    w.LblGroup_DblClick();
    EXPECT_TRUE(bookingentry::perPersonPricing());
    EXPECT_EQ(w.LblGroup->text(), "Prezzo Pax");
    EXPECT_EQ(LeggiIni(file, "Booking", "PrezzoPax", ""), "Vero");
    EXPECT_EQ(w.LblTotale->text(), parolaChiave("Totale") + ": 0 Euro");
    w.LblGroup_DblClick();
    EXPECT_FALSE(bookingentry::perPersonPricing());
    EXPECT_EQ(w.LblGroup->text(), "Prezzo camera");
    EXPECT_EQ(LeggiIni(file, "Booking", "PrezzoPax", ""), "Falso");
    EXPECT_EQ(w.LblTotale->text(), parolaChiave("Totale") + ": 150,00 Euro");
    // The label's own double click switches it.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.LblGroup, &click);
    EXPECT_TRUE(bookingentry::perPersonPricing());
    EXPECT_EQ(LeggiIni(file, "Booking", "PrezzoPax", ""), "Vero");
}

TEST(BookingExit, ConfirmAndExitAskForARedraw) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    std::vector<bookingentry::BookingDraft> saved;
    bookingentry::bookingEntryServices().SalvaPrenotazione = [&](const bookingentry::BookingDraft& d) {
        saved.push_back(d);
        return true;
    };
    w.PulisciCampiPrenotazione();
    w.Show();
    w.TextImporto_->setText("80,50");
    w.TxtQtaCamere_->setText("2");
    AggiornaPlanning() = false;
    pollingState().ContatoreTick = 7;
    ModalScript script;
    script.expect("frmInfo");  // Operazione Eseguita...
    w.cmdConferma_Click();
    EXPECT_EQ(pollingState().ContatoreTick, 0);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].mode, "NUOVO");
    EXPECT_EQ(saved[0].nightPrice, std::optional(Currency::fromText("80.5")));
    EXPECT_EQ(saved[0].rooms, 2);
    EXPECT_EQ(saved[0].bookedOn, HotelSite::today());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(bookingentry::entryMode(), "");
    EXPECT_TRUE(AggiornaPlanning());
    // Not stored: the entry stays open and the planner is not asked to redraw.
    bookingentry::bookingEntryServices().SalvaPrenotazione = [](const bookingentry::BookingDraft&) { return false; };
    w.PulisciCampiPrenotazione();
    w.Show();
    AggiornaPlanning() = false;
    pollingState().ContatoreTick = 7;
    w.cmdConferma_Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(AggiornaPlanning());
    EXPECT_EQ(pollingState().ContatoreTick, 7);
    AggiornaPlanning() = false;
    w.cmdAnnulla_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(AggiornaPlanning());
    EXPECT_EQ(pollingState().ContatoreTick, 0);
}

// Every key of the form's strip is pressed through its common routine and plays the pressed-key
// effect (six steps of 30 ms) before it acts: "Conferma" and "Esci" acted without it.
TEST(BookingExit, EveryKeyOfTheStripPlaysThePressEffect) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    bookingentry::bookingEntryServices().SalvaPrenotazione = [](const bookingentry::BookingDraft&) { return false; };
    for (QPushButton* key : {w.cmdConferma, w.cmdAnnulla}) {
        SCOPED_TRACE(key->objectName().toStdString());
        w.PulisciCampiPrenotazione();
        w.Show();
        const qint64 before = site.clock().waitedMs();
        bool effect = false;
        site.clock().onWait = [&](int ms) { effect = effect || ms == 30; };
        key->click();
        site.clock().onWait = {};
        EXPECT_TRUE(effect);
        EXPECT_GE(site.clock().waitedMs() - before, 180);
    }
    EXPECT_FALSE(w.isVisible());  // "Esci" still leaves
    EXPECT_EQ(bookingentry::entryMode(), "");
}

// A room changed and confirmed shows in the open planner at the main window's timer's next
// refresh: the confirmation sets the timer's count back to 0, and the 18th tick after it redraws.
TEST(BookingExit, PlannerShowsTheNewRoomAtTheTimersNextRefresh) {
    BookingFormSite site;
    site.setIni("SetUp.ini", "Menu", "Servizi", "Vero");
    station().bookingPart = true;
    const QDate t = HotelSite::today();
    BookingFormSite::stored(60, 12, t.addDays(1), t.addDays(3));
    dbPrenotazioni.exec("UPDATE SituazioneServizi SET NumPersone = 1 WHERE CodPrenotazione = 60");
    auto* planner = qobject_cast<FrmPrenotazioni*>(formByName("FrmPrenotazioni"));
    ASSERT_TRUE(planner);
    const auto roomOfBar = [planner] {
        const planner::PlannerPage& page = planner->Griglia->page();
        if (page.bars.size() != 1) return qint32(-1);
        return page.lines.at(static_cast<size_t>(page.bars[0].row - 1)).room;
    };
    ASSERT_EQ(roomOfBar(), 12);
    ApriPrenotazione(60);
    frmGestioneDati& w = site.w();
    ASSERT_TRUE(w.isVisible());
    w.CbRoomLabel_->setEditText("14");
    pollingState() = PollingState{};
    pollingState().ContatoreTick = 15;  // three ticks short of the refresh
    {
        ModalScript script;
        script.expect("frmInfo");  // Modifiche effettuate...
        script.expect("frmInfo");  // Operazione Eseguita...
        w.cmdConferma_Click();
        EXPECT_EQ(script.shown().at(0).texts.value("lblMsg"), "Modifiche effettuate...");
    }
    EXPECT_EQ(roomOfBar(), 12);
    EXPECT_TRUE(AggiornaPlanning());
    // The installed polling timer, tick by tick, until the planner draws the new room.
    QTimer& timer = TimerTarvo240();
    std::vector<qint32> roomAtTick;
    const QMetaObject::Connection counted = QObject::connect(&timer, &QTimer::timeout, [&] { roomAtTick.push_back(roomOfBar()); });
    timer.setInterval(0);
    timer.start();
    QElapsedTimer waited;
    waited.start();
    while (roomOfBar() != 14 && waited.elapsed() < 5000) QCoreApplication::processEvents();
    timer.stop();
    QObject::disconnect(counted);
    EXPECT_EQ(roomOfBar(), 14);
    // Seen after each tick's work: the old room for 17 ticks, the new one at the 18th.
    std::vector<qint32> expected(17, 12);
    expected.push_back(14);
    EXPECT_EQ(roomAtTick, expected);
    EXPECT_FALSE(AggiornaPlanning());
}

// The demo's bookings pass the form's checks as they stand: a receptionist changing one was told
// "Inserire correttamente il numero di persone" (two persons, one occupant).
TEST(BookingDemo, DemoBookingsConfirmAsTheyStand) {
    DemoStation demo("ZORID");
    ASSERT_TRUE(demo.created) << demo.error.toStdString();
    std::vector<qint32> codes;
    QSqlQuery q = dbPrenotazioni.query("SELECT CodPrenotazione FROM SituazioneServizi ORDER BY CodPrenotazione");
    while (q.next()) codes.push_back(q.value(0).toInt());
    ASSERT_EQ(codes.size(), 2u);
    for (qint32 code : codes) {
        ApriPrenotazione(code);
        frmGestioneDati& w = form<frmGestioneDati>();
        EXPECT_EQ(w.LstOccupanti.count(), w.txtNumPers.toInt()) << code;
        ModalScript script;
        script.expect("frmInfo");  // Modifiche effettuate...
        script.expect("frmInfo");  // Operazione Eseguita...
        w.cmdConferma_Click();
        EXPECT_EQ(script.shown().at(0).texts.value("lblMsg"), "Modifiche effettuate...") << code;
    }
}

// The import builds each booking afresh and hands it to the save; no window is involved.
TEST(BookingImport, EachRecordStartsFromANewBooking) {
    BookingFormSite site;
    std::vector<bookingentry::BookingDraft> saved;
    bookingentry::bookingEntryServices().SalvaPrenotazione = [&](const bookingentry::BookingDraft& d) {
        saved.push_back(d);
        return true;
    };
    // What an earlier booking left in the form plays no part.
    frmGestioneDati& w = site.w();
    w.TxtQtaCamere_->setText("3");
    w.TextDescrizione_->setText("old");
    w.fromControls();
    bookingentry::ImportedBooking record;
    record.from = QDate(2026, 4, 1);
    record.to = QDate(2026, 4, 3);
    record.agency = "Alpi Tour";
    record.persons = 2;
    record.people = {{"Rossi", "Mario", "BB", "Contanti", "01/04/2026", "03/04/2026", Currency(40), 1},
                     {"Rossi", "Anna", "BB", "Contanti", "01/04/2026", "03/04/2026", Currency(35), 0}};
    ASSERT_TRUE(bookingentry::importBooking(record));
    ASSERT_EQ(saved.size(), 1u);
    const bookingentry::BookingDraft& d = saved[0];
    EXPECT_EQ(d.rooms, 1);
    EXPECT_EQ(d.notes, "");
    EXPECT_EQ(d.bookedOn, HotelSite::today());
    EXPECT_EQ(d.code, 0);
    EXPECT_EQ(d.surname, "Rossi");
    EXPECT_EQ(d.firstName, "Mario");
    ASSERT_EQ(d.occupants.size(), 2u);
    EXPECT_EQ(d.occupants[1].name, "Rossi A.");
    EXPECT_EQ(d.occupants[1].nightPrice, std::optional(Currency(35)));
    EXPECT_EQ(d.deposit, std::optional(Currency()));
    EXPECT_EQ(d.priceCurrency, "Euro");
    // The booking's night is the first person's and every price is in the house's currency: an
    // empty night priced the room at 0, and shillings on a euro site were converted at their rate.
    EXPECT_EQ(d.nightPrice, std::optional(Currency(40)));
    for (const bookingentry::Occupant& o : d.occupants) EXPECT_EQ(o.currency, "Euro");
    EXPECT_FALSE(w.isVisible());
}

TEST(BookingWords, StoredInOneFormShownTranslated) {
    UiFixture ui;
    ui.useEnglish({{"Individuale", "Single"}});
    EXPECT_EQ(bookingentry::displayWord(bookingentry::words::kIndividuale), "Single");
    EXPECT_TRUE(bookingentry::isStoredWord("Individuale", bookingentry::words::kIndividuale));
    EXPECT_TRUE(bookingentry::isStoredWord("single", bookingentry::words::kIndividuale));  // rows written in English before
    EXPECT_FALSE(bookingentry::isStoredWord("Gruppo", bookingentry::words::kIndividuale));
}

TEST(BookingFields, TypingReplacesTheTextOfAFieldEntered) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    w.PulisciCampiPrenotazione();
    w.Show();
    QApplication::setActiveWindow(&w);
    w.TextImporto_->setText("85,00");
    w.TextImporto_->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(w.TextImporto_, "90");
    EXPECT_EQ(w.TextImporto_->text(), "90");
    EXPECT_EQ(w.TextImporto, "90");
    EXPECT_EQ(w.LblTotale->text(), parolaChiave("Totale") + ": 90,00 Euro");
    // The occupants frame's fields too, touched (they added to the old text).
    w.TextImporto_->clear();
    w.CmdOccupanti_Click();
    ASSERT_TRUE(w.FrOccupanti->isVisible());
    w.TxtPrezzoOccupante_->setText("85,00");
    w.TxtPrezzoOccupante_->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(w.TxtPrezzoOccupante_, "90");
    EXPECT_EQ(w.TxtPrezzoOccupante_->text(), "90");
    w.CbCognomeOccupante_->setEditText("Rossi");
    w.CbCognomeOccupante_->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(w.CbCognomeOccupante_->lineEdit(), "Verdi");
    EXPECT_EQ(w.CbCognomeOccupante_->currentText(), "Verdi");
}

// The payment modes added in the editor are in both lists at once; the other editors change the
// lists only at the next load.
TEST(BookingLookups, TableEditorsOnTheBookingTables) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    std::vector<QStringList> opened;
    bookingentry::bookingEntryServices().InsModTab = [&](const QStringList& a) {
        opened.push_back(a);
        dbPrenotazioni.exec("INSERT INTO ModPagamenti (Modalita) VALUES ('Assegno')");
        dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (3, 'Singola')");
        return true;
    };
    w.CmdTabModPag_Click();
    EXPECT_TRUE(w.CmbModPagamento.list.contains("Assegno"));
    EXPECT_TRUE(w.CbModPagamentoPersonale.list.contains("Assegno"));
    w.CmdTabTipologia_Click();
    EXPECT_FALSE(w.cbServizio.list.contains("Singola"));
    w.CmdTabTrattamento_Click();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], (QStringList{"Modalità Pagamento", "dbPrenotazioni", "ModPagamenti", "IDP", "Modalita", "", "", "Modalita",
                                      "Invisibile", "Stringa", "Invisibile", "Invisibile", "", "Modalità Pagamento", "", ""}));
    EXPECT_EQ(opened[1].mid(2, 6), (QStringList{"TabServizi", "CodServizio", "NomeServizio", "PrezzoUnitario", "CodiceMnemonico",
                                                "NomeServizio"}));
    EXPECT_EQ(opened[2].mid(2, 6), (QStringList{"Trattamento", "IdTrattamento", "Descrizione", "PrezzoNotte", "", "Descrizione"}));
}

// Every field of the form that selects on entry does, whatever it holds: the booking's, then the
// occupants frame's.
TEST(BookingFields, EachFieldEnteredSelectsItsWholeText) {
    BookingFormSite site;
    frmGestioneDati& w = site.w();
    w.PulisciCampiPrenotazione();
    w.Show();
    QApplication::setActiveWindow(&w);
    const auto entered = [&](QWidget* field, const char* name) {
        SCOPED_TRACE(name);
        auto* c = qobject_cast<QComboBox*>(field);
        QLineEdit* e = c ? c->lineEdit() : qobject_cast<QLineEdit*>(field);
        ASSERT_NE(e, nullptr) << "an editable field";
        e->setText("12,50");
        e->deselect();
        e->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(e->hasFocus());
        EXPECT_EQ(e->selectedText(), "12,50");
        e->clearFocus();
        QCoreApplication::processEvents();
    };
    const std::pair<QWidget*, const char*> booking[] = {
        {w.cbCognome_, "cbCognome"}, {w.cbNome_, "cbNome"}, {w.cbServizio_, "cbServizio"}, {w.CbTrattamento_, "CbTrattamento"},
        {w.CmbAgenzia_, "CmbAgenzia"}, {w.CmbModPagamento_, "CmbModPagamento"}, {w.TextAcconto_, "TextAcconto"},
        {w.TextDescrizione_, "TextDescrizione"}, {w.TextImporto_, "TextImporto"}, {w.TextTelefono_, "TextTelefono"},
        {w.TxtCodPrenotazioneAgenzia_, "TxtCodPrenotazioneAgenzia"}, {w.txtNumPers_, "txtNumPers"},
        {w.TxtNumBambini_, "TxtNumBambini"}, {w.TxtNumInfanti_, "TxtNumInfanti"}};
    for (const auto& [f, name] : booking) entered(f, name);
    w.PulisciCampiPrenotazione();
    w.CmdOccupanti_Click();
    ASSERT_TRUE(w.FrOccupanti->isVisible());
    const std::pair<QWidget*, const char*> occupants[] = {
        {w.CbCognomeOccupante_, "CbCognomeOccupante"}, {w.CbNomeOccupante_, "CbNomeOccupante"},
        {w.CbModPagamentoPersonale_, "CbModPagamentoPersonale"}, {w.CbTrattamentoPersonale_, "CbTrattamentoPersonale"},
        {w.TxtAccontoOccupante_, "TxtAccontoOccupante"}, {w.TxtPrezzoOccupante_, "TxtPrezzoOccupante"}};
    for (const auto& [f, name] : occupants) entered(f, name);
}

// A board name longer than its box, picked from the list or entered again, shows its start with the
// whole text selected (at 800x600 the box showed "colazione", the end of "Pernottamento e colazione").
TEST(BookingFields, ALongNameShowsItsStartWhenPickedOrEntered) {
    BookingFormSite site;
    dbPrenotazioni.exec("INSERT INTO Trattamento (IdTrattamento, Descrizione) VALUES (3, 'Pernottamento e prima colazione')");
    frmGestioneDati& w = site.w();
    w.PulisciCampiPrenotazione();
    w.Show();
    QApplication::setActiveWindow(&w);
    QComboBox* board = w.CbTrattamento_;
    QLineEdit* e = board->lineEdit();
    const QString name = "Pernottamento e prima colazione";
    ASSERT_GT(e->fontMetrics().horizontalAdvance(name), e->width()) << "the name must be wider than its box";
    const auto showsStart = [&](const char* how) {
        SCOPED_TRACE(how);
        QCoreApplication::processEvents();
        EXPECT_EQ(e->text(), name);
        EXPECT_EQ(e->cursorPosition(), 0);
        if (e->hasSelectedText()) EXPECT_EQ(e->selectedText(), name);
    };
    e->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(e->hasFocus());
    board->showPopup();
    QAbstractItemView* list = board->view();
    const QModelIndex item = list->model()->index(board->findText(name), 0);
    ASSERT_TRUE(item.isValid());
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    ASSERT_TRUE(e->hasFocus());
    showsStart("picked from the list");
    e->clearFocus();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&w);
    e->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(e->hasFocus());
    EXPECT_EQ(e->selectedText(), name);
    showsStart("entered again");
}
