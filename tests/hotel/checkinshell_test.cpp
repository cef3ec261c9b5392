#include "cashdesk/customeraccount/cassacliente.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/keyboard.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "core/startup/translationfile.h"
#include "hotel/booking/bookingsession.h"
#include "hotel/booking/checkin.h"
#include "hotel/booking/frmgestionedati.h"
#include "hotel/daily/frmaddebitogiornaliero.h"
#include "hotel/planner/frmprenotazioni.h"
#include "hotel/rooms.h"
#include "hotel/shell/mdiprincipale.h"
#include "hotelsite.h"
#include "storedbooking.h"
#include "hotel/hotellookups.h"
#include "hotel/openbooking.h"
#include "modalscript.h"
#include "platform/passwordhash.h"
#include "platform/registrystore.h"
#include "platform/unitofwork.h"
#include "uifixture.h"
#include "core/forms/paintnow.h"
#include "core/forms/twips.h"

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using bookingentry::CheckInRefusal;
using platform::Currency;

namespace {

struct DeskSite : HotelSite {
    DeskSite() {
        room(12, "12", 1);
        CaricaStanzeRAM();
        parolechiavetradotte();
        product(91, "Acconto");
        product(90, "Pernottamento");
        stationSettings().PrezzoPax = false;
        stationSettings().AddebitoAutomatico = false;
    }
    ~DeskSite() {
        unloadAllForms();
        UiFixture::flushDeletes();
    }
    static void stored(qint32 code, const QDate& from) {
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdServizio, IdScheda, IdCliente, DataInizioPeriodo, "
                            "DataFinePeriodo, Importo, ValutaImporto) VALUES (?, 12, 2, 7, 301, ?, ?, 50, 'Ksch')",
                            {code, from, from.addDays(3)});
    }
    static QString colour(qint32 code) {
        return value("SELECT FlagCheckIn || ' ' || Colore FROM SituazioneServizi WHERE CodPrenotazione = ?", {code}).toString();
    }
    // The entry shown on a booking of room 12 arriving today with a deposit of 150.
    static frmGestioneDati& arriving(const QString& code) {
        frmGestioneDati& w = form<frmGestioneDati>();
        w.Load();
        w.TxtCodPrenotazione = code;
        w.CbRoomLabel.text = "12";
        w.dtPeriodoDa = HotelSite::today();
        w.TextAcconto = "150";
        w.show();
        return w;
    }
    static int deposits() { return value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE Pagato <> 0").toInt(); }
};

}  // namespace

TEST(CheckIn, RefusalsAndTheStoredRow) {
    DeskSite site;
    const QDate today = HotelSite::today();
    const struct {
        const char* room;
        QDate arrival;
        const char* code;
        CheckInRefusal refusal;
        const char* codeAfter;
    } cases[] = {{"  ", today, "5", CheckInRefusal::NoRoom, "5"},
                 {"12", today.addDays(-1), "5", CheckInRefusal::NotArrivalDay, "5"},
                 {"12", today.addDays(1), "5", CheckInRefusal::NotArrivalDay, "5"},
                 {"12", today, "0", CheckInRefusal::NotStored, "0"},
                 {"12", today, "abc", CheckInRefusal::NotStored, "0"},
                 {"12", today, "5", CheckInRefusal::None, "5"}};
    for (const auto& c : cases) {
        QString code = c.code;
        EXPECT_EQ(bookingentry::checkInRefusal(c.room, c.arrival, code, today), c.refusal) << c.room << c.code;
        EXPECT_EQ(code, c.codeAfter);
    }

    site.stored(5, today);
    const bookingentry::CheckInResult r = bookingentry::checkIn(5, "TotaleGiornalieroAuto:7:15", Currency(150), false);
    EXPECT_TRUE(r.stored && r.depositPosted);
    EXPECT_EQ(site.colour(5), "1 TotaleGiornalieroAuto:7:15");
    EXPECT_EQ(site.deposits(), 1);
    EXPECT_EQ(site.value("SELECT TipoDoc FROM MovimentiClienteHotel").toString(), "Fattura");  // a paid line of the stay's invoice
    // With per-person pricing the deposit goes on the agency invoice; no deposit, no posting.
    site.stored(6, today);
    bookingentry::checkIn(6, "TotalePeriodo", Currency(20), true);
    EXPECT_EQ(site.value("SELECT TipoDoc FROM MovimentiClienteHotel WHERE CodPrenotazione = 6").toString(), "Fattura agenzia");
    site.stored(8, today);
    EXPECT_FALSE(bookingentry::checkIn(8, "TotalePeriodo", Currency(), false).depositPosted);
    // A code without its booking row writes nothing, the deposit neither.
    const bookingentry::CheckInResult none = bookingentry::checkIn(9, "TotalePeriodo", Currency(150), false);
    EXPECT_FALSE(none.stored || none.depositPosted);
    EXPECT_EQ(site.deposits(), 2);
}

// A booking that arrives tomorrow, or whose stay is over, is checked in only on its arrival day:
// the form says so with an OK box, disables the key and changes nothing. A guest come a day late
// is asked in the same message whether the arrival moves to today: No leaves it so as well.
TEST(CheckIn, OnlyOnTheArrivalDay) {
    DeskSite site;
    dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (2, 'Doppia')");
    const QDate today = HotelSite::today();
    const struct {
        int offset, nights;
        bool offered;
    } cases[] = {{1, 1, false}, {-1, 1, false}, {-1, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const bookingentry::BookingDraft d = storedBooking("12", today.addDays(c.offset), c.nights, "80", "0", 0);
        ASSERT_GT(d.code, 0);
        ApriPrenotazione(d.code);
        frmGestioneDati& w = form<frmGestioneDati>();
        ASSERT_TRUE(w.isVisible());
        w.CmdCheckIn->setEnabled(true);
        {
            ModalScript box;
            box.expect("FrmNewMsgBox").click(c.offered ? "cmdAnnulla" : "CmdOk");  // No to the offer
            w.CmdCheckIn_Click();
            ASSERT_EQ(box.shown().size(), 1) << seen(box);
            EXPECT_EQ(box.shown()[0].texts["LblTitolo"], c.offered ? "Data di arrivo diversa da data check in!\nSpostare l'arrivo a oggi?"
                                                                  : "Data di arrivo diversa da data check in!");
        }
        EXPECT_FALSE(w.FrCheckIn->isVisible());
        EXPECT_FALSE(w.CmdCheckIn->isEnabled());
        EXPECT_EQ(w.dtPeriodoDa, today.addDays(c.offset));
        EXPECT_EQ(platform::dateTimeValue(site.value("SELECT DataInizioPeriodo FROM SituazioneServizi WHERE CodPrenotazione = ?",
                                                     {d.code})).date(),
                  today.addDays(c.offset));
        EXPECT_EQ(site.value("SELECT FlagCheckIn FROM SituazioneServizi WHERE CodPrenotazione = ?", {d.code}).toInt(), 0);
        w.cmdAnnulla_Click();
        dbPrenotazioni.exec("DELETE FROM SituazioneServizi");  // the unit free for the next case
    }
}

// Yes to the offer stores the arrival as today, the guests who were to come with it too, as a change
// of the booking, and opens the check-in frame on the same press.
TEST(CheckIn, ALateGuestsArrivalMovesToToday) {
    DeskSite site;
    dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (2, 'Doppia')");
    const QDate today = HotelSite::today();
    const bookingentry::BookingDraft d = storedBooking("12", today.addDays(-1), 3, "80", "0", 0);
    ApriPrenotazione(d.code);
    frmGestioneDati& w = form<frmGestioneDati>();
    ASSERT_EQ(w.LstOccupanti.count(), 1);
    w.CmdCheckIn->setEnabled(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Yes
        script.expect("frmInfo");                       // Modifiche effettuate...
        w.CmdCheckIn_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_TRUE(w.FrCheckIn->isVisible());
    EXPECT_EQ(w.dtPeriodoDa, today);
    EXPECT_EQ(w.dtPeriodoA, today.addDays(2));
    const auto stored = [&](const char* field) {
        return platform::dateTimeValue(site.value(QString("SELECT %1 FROM SituazioneServizi WHERE CodPrenotazione = ?").arg(field),
                                                  {d.code})).date();
    };
    EXPECT_EQ(stored("DataInizioPeriodo"), today);
    EXPECT_EQ(stored("DataFinePeriodo"), today.addDays(2));
    EXPECT_EQ(platform::dateTimeValue(site.value("SELECT CheckIn FROM Alloggiati WHERE IdPrenotazione = ?", {d.code})).date(), today);
    ModalScript script;
    script.expect("frmInfo");  // Cliente -In Casa-
    script.expect("frmInfo");  // Operazione eseguita
    w.CmdConfermaCheckIn_Click();
    EXPECT_EQ(site.colour(d.code).left(1), "1");
}

// The check-in frame by hand: it opens on the stored mode, confirms, waits 5 s on the clock with the
// form live, and closes the form asking the planner to refresh.
TEST(CheckIn, FrameConfirmsWaitsAndRefreshes) {
    DeskSite site;
    site.stored(5, HotelSite::today());
    dbPrenotazioni.exec("UPDATE SituazioneServizi SET ACCONTO = 150");
    frmGestioneDati& w = site.arriving("5");
    EXPECT_FALSE(w.CkInCasa->isVisibleTo(&w)) << "display only: it showed a guest in house before the check-in";
    w.CmdCheckIn_Click();
    ASSERT_TRUE(w.FrCheckIn->isVisible());
    EXPECT_TRUE(w.OptAddebito[0]->isChecked());  // "NoSet" without per-person pricing
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::RootSetUp), "Booking", "AddebitoGiornaliero", ""), "TotalePeriodo");
    w.OptAddebito[2]->click();
    EXPECT_TRUE(w.FrOrario->isVisibleTo(w.FrCheckIn));
    // "Consumi" touched during the wait, on the guest just in house: the touch is taken as it comes
    // and opens the till on the booking (held, it reached the form once it had closed, and the
    // first press did nothing).
    bool heldMeanwhile = true, shownMeanwhile = false;
    QList<qint32> opened;
    bookingentry::BookingEntryServices& services = bookingentry::bookingEntryServices();
    const auto card = services.SchedaPrenotazione;
    services.SchedaPrenotazione = [&](qint32 code) { opened << code; };
    site.clock().onWait = [&](int ms) {
        if (ms != 5000) return;
        heldMeanwhile = touchesHeld();
        shownMeanwhile = w.isVisible();
        if (!heldMeanwhile) QTest::mouseClick(w.CmdScheda, Qt::LeftButton);
    };
    AggiornaPlanning() = false;
    ModalScript script;
    script.expect("frmInfo");  // Cliente -In Casa-
    script.expect("frmInfo");  // Operazione eseguita
    w.CmdConfermaCheckIn_Click();
    EXPECT_EQ(site.colour(5), "1 TotaleGiornaliero");
    EXPECT_EQ(site.deposits(), 1);
    EXPECT_FALSE(heldMeanwhile);
    EXPECT_TRUE(shownMeanwhile);
    EXPECT_EQ(opened, QList<qint32>{5});
    EXPECT_TRUE(AggiornaPlanning());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.CkInCasa->isChecked());
    // A touch that reaches the entry once it has closed opens nothing (the till opened on the closed
    // entry stood unseen, and the station answered no more).
    QTest::mouseClick(w.CmdScheda, Qt::LeftButton);
    services.SchedaPrenotazione = card;
    EXPECT_EQ(opened, QList<qint32>{5});
    w.PulisciCampiPrenotazione();
    EXPECT_FALSE(w.CkInCasa->isChecked()) << "the entry, cleared for the next booking, still ticked";
}

// A code whose booking row is gone checks nothing in: the form says the operation was not made
// (it told "Operazione eseguita"), posts no deposit and stays open on the booking.
TEST(CheckIn, ABookingWithoutItsRowIsNotToldDone) {
    DeskSite site;
    frmGestioneDati& w = site.arriving("9");
    w.CmdCheckIn_Click();
    ASSERT_TRUE(w.FrCheckIn->isVisible());
    ModalScript script;
    script.expect("frmInfo");
    w.CmdConfermaCheckIn_Click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].texts.value("lblMsg"), "Operazione non effettuata...");
    EXPECT_EQ(site.deposits(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.FrCheckIn->isVisible());
    w.cmdAnnulla_Click();
}

// Either floating frame follows the pointer by any button while it is held; a left press during
// a drag keeps the first grab point.
TEST(CheckIn, FloatingFramesAreDragged) {
    DeskSite site;
    frmGestioneDati& w = form<frmGestioneDati>();
    w.show();
    const auto send = [](QWidget* f, QEvent::Type type, QPoint px, Qt::MouseButton b) {
        QMouseEvent e(type, QPointF(px), f->mapToGlobal(QPointF(px)), b, b, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &e);
    };
    for (QGroupBox* frame : {w.FrCheckIn, w.FrOccupanti}) {
        frame->show();
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
            const TwipsRect before = twipsGeometry(frame);
            send(frame, QEvent::MouseButtonPress, {10, 10}, b);
            send(frame, QEvent::MouseMove, {30, 20}, Qt::NoButton);  // 300 twips right, 150 down
            send(frame, QEvent::MouseButtonRelease, {30, 20}, b);
            send(frame, QEvent::MouseMove, {60, 60}, Qt::NoButton);  // after the release: no move
            const TwipsRect after = twipsGeometry(frame);
            EXPECT_EQ(after.left - before.left, 300) << frame->objectName().toStdString();
            EXPECT_EQ(after.top - before.top, 150) << frame->objectName().toStdString();
        }
    }
    // A press on a control inside the frame is that control's: a label, or the inner "Orario" frame,
    // takes no drag (their presses reach the frame only because they let them through).
    w.OptAddebito[2]->setChecked(true);
    w.FrOrario->show();
    QWidget* label = w.FrOrario->findChild<QLabel*>("Label3");
    ASSERT_TRUE(label);
    for (QWidget* inside : {label, static_cast<QWidget*>(w.FrOrario)}) {
        const TwipsRect before = twipsGeometry(w.FrCheckIn);
        send(inside, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
        send(w.FrCheckIn, QEvent::MouseMove, {60, 60}, Qt::NoButton);
        send(inside, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
        const TwipsRect after = twipsGeometry(w.FrCheckIn);
        EXPECT_EQ(after.left, before.left) << inside->objectName().toStdString();
        EXPECT_EQ(after.top, before.top) << inside->objectName().toStdString();
    }
}

// The controls a floating frame covers are put away while it is up; dragged elsewhere, the frame
// gives back those it left and puts away those it now lies on.
TEST(CheckIn, ADraggedFrameCoversWhereItLies) {
    DeskSite site;
    site.stored(5, HotelSite::today());
    frmGestioneDati& w = site.arriving("5");
    w.CmdCheckIn_Click();
    ASSERT_TRUE(w.FrCheckIn->isVisible());
    const auto shownUnder = [&] {  // the controls of the frame's container lying under it and shown
        int n = 0;
        for (QWidget* c : w.Frame1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c != w.FrCheckIn && c->isVisibleTo(w.Frame1) && c->geometry().intersects(w.FrCheckIn->geometry())) ++n;
        return n;
    };
    const auto hiddenAway = [&](const std::vector<QWidget*>& shownBefore) {  // shown before, now hidden, not under it
        int n = 0;
        for (QWidget* c : shownBefore)
            if (!c->isVisibleTo(w.Frame1) && !c->geometry().intersects(w.FrCheckIn->geometry())) ++n;
        return n;
    };
    std::vector<QWidget*> shownBefore;
    w.CmdCloseCheckIn_Click();
    for (QWidget* c : w.Frame1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c != w.FrCheckIn && c != w.FrOccupanti && c->isVisibleTo(w.Frame1)) shownBefore.push_back(c);
    w.CmdCheckIn_Click();
    ASSERT_EQ(shownUnder(), 0);
    ASSERT_GT(std::count_if(shownBefore.begin(), shownBefore.end(), [&](QWidget* c) { return !c->isVisibleTo(w.Frame1); }), 0);
    const auto send = [&](QEvent::Type type, QPoint px, Qt::MouseButton b) {
        QMouseEvent e(type, QPointF(px), w.FrCheckIn->mapToGlobal(QPointF(px)), b, b, Qt::NoModifier);
        QCoreApplication::sendEvent(w.FrCheckIn, &e);
    };
    for (const QPoint to : {QPoint(5, 160), QPoint(-300, 5)}) {  // down, then to the left
        send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton);
        EXPECT_EQ(shownUnder(), 0) << to.x() << "," << to.y();
        EXPECT_EQ(hiddenAway(shownBefore), 0) << to.x() << "," << to.y();
    }
    w.CmdCloseCheckIn_Click();
    for (QWidget* c : shownBefore) EXPECT_TRUE(c->isVisibleTo(w.Frame1)) << c->objectName().toStdString();
}

TEST(BookingShell, ControlliAddsTheBookingServiceOnce) {
    DeskSite site;
    const struct {
        const char* existing;
        int key;
        bool added;
    } cases[] = {{"", 1, true}, {"(3, 'Doppia')", 4, true}, {"(5, 'PRENOTAZIONE')", 0, false}, {"(32767, 'Suite')", 0, false}};
    for (const auto& c : cases) {
        dbPrenotazioni.exec("DELETE FROM TabServizi");
        if (*c.existing) dbPrenotazioni.exec(QString("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES %1").arg(c.existing));
        const int before = HotelSite::value("SELECT COUNT(*) FROM TabServizi").toInt();
        bookingshell::Controlli();
        const int after = HotelSite::value("SELECT COUNT(*) FROM TabServizi").toInt();
        EXPECT_EQ(after - before, c.added ? 1 : 0) << c.existing;
        if (c.added)
            EXPECT_EQ(HotelSite::value("SELECT CodServizio FROM TabServizi WHERE NomeServizio = 'Prenotazione'").toInt(), c.key);
    }
    // A site made in Italian opened on an English station gets the service in the station's word,
    // the type its booking entry preselects ("Booking" found no type, and its bookings none).
    dbPrenotazioni.exec("DELETE FROM TabServizi");
    dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (1, 'Prenotazione')");
    parolechiavetradotte([](const QString& t) { return t == "Prenotazione" ? QStringLiteral("Booking") : t; });
    bookingshell::Controlli();
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM TabServizi").toInt(), 2);
    EXPECT_EQ(TrovaCodiceServizio(parolaChiave("Prenotazione")), 2);
    bookingshell::Controlli();  // found now: nothing more
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM TabServizi").toInt(), 2);
    parolechiavetradotte();
    dbPrenotazioni.exec("DELETE FROM TabServizi WHERE CodServizio = 1");
    dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (32767, 'Suite')");
    platform::UnitOfWork uow(dbPrenotazioni);
    EXPECT_EQ(bookingshell::TrovaIDServizio(uow), 0);  // 32767 is the last key: logged
    EXPECT_TRUE((site.siteErrorLog() + site.errorLog()).contains("TrovaIDServizio"));
}

// The planner's totals stand in the shell's panels also when the shell is made after the planner
// counted them: closed by its close box while the planner stays open, and shown again.
TEST(BookingShell, ThePanelsHoldThePlannersLastTotalsWhenShownAgain) {
    DeskSite site;
    DeskSite::stored(41, platform::now().date());
    auto* shell = qobject_cast<mdiPrincipale*>(formByName("mdiPrincipale"));
    ASSERT_TRUE(shell);
    auto* planner = qobject_cast<FrmPrenotazioni*>(formByName("FrmPrenotazioni"));
    ASSERT_TRUE(planner);
    planner->CmdCerca_Click();
    const QString booked = parolaChiave("Prenotate") + ": 1";
    ASSERT_EQ(shell->StatusBar1[2]->text(), booked);
    shell->Unload();
    UiFixture::flushDeletes();
    planner->CmdCerca_Click();  // counted with no shell made
    auto* again = qobject_cast<mdiPrincipale*>(formByName("mdiPrincipale"));
    ASSERT_TRUE(again);
    again->Show(vbModeless);
    EXPECT_EQ(again->StatusBar1[0]->text(), parolaChiave("N° Stanze") + ": 1");
    EXPECT_EQ(again->StatusBar1[2]->text(), booked);
}

// The booking service is made sure of once a run, when the shell is first made: the shell closed
// by its close box and shown again only loads again.
TEST(BookingShell, ShownAgainAfterClosingItDoesNotCheckTheServiceAgain) {
    DeskSite site;
    auto* shell = qobject_cast<mdiPrincipale*>(formByName("mdiPrincipale"));
    ASSERT_TRUE(shell);
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM TabServizi WHERE NomeServizio = 'Prenotazione'").toInt(), 1);
    shell->Unload();
    UiFixture::flushDeletes();
    dbPrenotazioni.exec("DELETE FROM TabServizi WHERE NomeServizio = 'Prenotazione'");
    auto* again = qobject_cast<mdiPrincipale*>(formByName("mdiPrincipale"));
    ASSERT_TRUE(again);
    again->Show(vbModeless);
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM TabServizi WHERE NomeServizio = 'Prenotazione'").toInt(), 0);
}

TEST(BookingShell, PasswordIsStoredAsAHash) {
    DeskSite site;
    using bookingshell::PasswordChange;
    const struct {
        const char *old, *neu, *verify;
        PasswordChange result;
    } steps[] = {{"x", "a", "a", PasswordChange::WrongOld},  {"", "Abc", "abc", PasswordChange::Mismatch},
                 {"", "", "", PasswordChange::Empty},        {"", "Abc", "Abc", PasswordChange::Changed},
                 {"abc", "New", "New", PasswordChange::WrongOld}, {"Abc", "New", "New", PasswordChange::Changed}};
    for (const auto& s : steps) EXPECT_EQ(bookingshell::changeBookingPassword(s.old, s.neu, s.verify), s.result) << s.old << s.neu;
    const QString stored = HotelSite::value("SELECT Flag FROM DatiSocieta").toString();
    EXPECT_TRUE(platform::isPasswordHash(stored));
    EXPECT_TRUE(platform::verifyPassword(stored, "New"));
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM DatiSocieta").toInt(), 1);  // the missing row was added
}

// The password window answers Esc with its cancel button and Enter with OK.
TEST(BookingShell, PasswordWindowKeys) {
    DeskSite site;
    auto* w = qobject_cast<frmGestPsw*>(formByName("frmGestPsw"));
    ASSERT_TRUE(w);
    w->Show();
    w->txtOldPasword->setText("x");
    {
        ModalScript script;
        script.expectPlain(1);  // Vecchia password non valida
        QTest::keyClick(w->txtOldPasword, Qt::Key_Return);
    }
    EXPECT_EQ(w->txtOldPasword->text(), "") << "OK ran: the wrong old password emptied the boxes";
    QTest::keyClick(w->txtPassword, Qt::Key_Escape);
    EXPECT_FALSE(isFormLoaded("frmGestPsw"));
}

// The note under the boxes reads on two lines in either language, the English from the translation
// list the program ships.
TEST(BookingShell, PasswordWindowNoteOnTwoLines) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DeskSite site;
        station().Lingua = language;
        ListaTraduzioni().clear();
        for (const QStringList& row : translationRows(readSpreadsheetRows(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv")))
            if (row.size() >= 2) addTranslation(row.at(0), row.at(1));
        auto* w = qobject_cast<frmGestPsw*>(formByName("frmGestPsw"));
        ASSERT_TRUE(w);
        w->Show();
        const auto* note = w->findChild<QLabel*>("lblNote");
        ASSERT_TRUE(note);
        EXPECT_EQ(note->text().toStdString(), std::string(language) == "English"
                                                  ? "N.B.:- Password at most 22 characters\n- Upper and lower case matter"
                                                  : "N.B.:- Lunghezza Max Password 22 caratteri\n- Attenzione alle Maiuscole/Minuscole");
        w->Unload();
    }
}

// Each refusal of "OK" is told in its box and title and empties the boxes it names, the focus on
// the box to type again; a change is told and closes the window.
TEST(BookingShell, PasswordWindowTellsEachRefusal) {
    DeskSite site;
    ASSERT_EQ(bookingshell::changeBookingPassword("", "Abc", "Abc"), bookingshell::PasswordChange::Changed);
    auto* w = qobject_cast<frmGestPsw*>(formByName("frmGestPsw"));
    ASSERT_TRUE(w);
    w->Show();
    const struct {
        const char *old, *neu, *verify;
        const char *text, *title;
        int icon;
        const char* oldAfter;
        QLineEdit* frmGestPsw::* focus;
    } steps[] = {
        {"abc", "X", "X", "Vecchia password non valida - Impossibile continuare", "Prenotazioni", vb::Critical, "",
         &frmGestPsw::txtOldPasword},
        {"Abc", "New", "new", "PASSWORD ERRATA - RIPROVARE", "ATTENZIONE", vb::Exclamation, "Abc", &frmGestPsw::txtPassword},
        {"Abc", "", "", "DEFINIRE UNA PASSWORD - RIPROVARE", "ATTENZIONE", vb::Exclamation, "Abc", &frmGestPsw::txtPassword},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text);
        w->txtOldPasword->setText(s.old);
        w->txtPassword->setText(s.neu);
        w->txtVerPassword->setText(s.verify);
        ModalScript script;
        script.expectPlain(vb::OK);
        w->CmdOk->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["text"], s.text);
        EXPECT_EQ(script.shown()[0].caption, s.title);
        EXPECT_EQ(script.shown()[0].buttons & 0xF0, s.icon);
        EXPECT_EQ(w->txtOldPasword->text(), s.oldAfter);
        EXPECT_EQ(w->txtPassword->text(), "");
        EXPECT_EQ(w->txtVerPassword->text(), "");
        EXPECT_EQ(w->focusWidget(), w->*s.focus);
    }
    w->txtOldPasword->setText("Abc");
    w->txtPassword->setText("New");
    w->txtVerPassword->setText("New");
    ModalScript script;
    script.expectPlain(vb::OK);
    w->CmdOk->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].texts["text"], QString::fromUtf8("La Password è Stata Cambiata."));
    EXPECT_EQ(script.shown()[0].caption, "Prenotazioni");
    EXPECT_FALSE(isFormLoaded("frmGestPsw"));
    EXPECT_TRUE(platform::verifyPassword(HotelSite::value("SELECT Flag FROM DatiSocieta").toString(), "New"));
}

// The three boxes show a "*" for each character typed, and take no 23rd.
TEST(BookingShell, PasswordBoxesMaskWithStars) {
    DeskSite site;
    auto* w = qobject_cast<frmGestPsw*>(formByName("frmGestPsw"));
    ASSERT_TRUE(w);
    w->Show();
    for (QLineEdit* box : {w->txtOldPasword, w->txtPassword, w->txtVerPassword}) {
        SCOPED_TRACE(box->objectName().toStdString());
        QTest::keyClicks(box, "abcdefghijklmnopqrstuvw");
        EXPECT_EQ(box->text(), "abcdefghijklmnopqrstuv");
        QStyleOptionFrame option;
        option.initFrom(box);
        EXPECT_EQ(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, box), u'*');
    }
    w->Unload();
}

// A touch station has no keys to type a password with: a finger on any of the three boxes opens
// the letters' keyboard, which keeps the typing masked and writes it into the box touched.
TEST(BookingShell, APasswordBoxTouchedOpensTheMaskedKeyboard) {
    DeskSite site;
    interfaceSettings().TastieraVirtualeAttiva = true;
    auto* w = qobject_cast<frmGestPsw*>(formByName("frmGestPsw"));
    ASSERT_TRUE(w);
    w->Show();
    for (QLineEdit* box : {w->txtOldPasword, w->txtPassword, w->txtVerPassword}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ModalScript script;
        script.expect("frmTastiera").then([&](Form& f) {
            auto& kb = static_cast<frmTastiera&>(f);
            EXPECT_EQ(kb.ModoTastiera(), 3);
            EXPECT_EQ(kb.NomeDestinazione(), box->objectName());
            EXPECT_EQ(kb.lblDigitazione->echoMode(), QLineEdit::Password);
            kb.lblDigitazione->setText("Abc");
            kb.cmdConferma_Click();
        });
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(box, &e);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(box->text(), "Abc");
    }
    interfaceSettings().TastieraVirtualeAttiva = false;
    w->Unload();
}

// The shell's menus are touched as its keys are: their rows stood 20-22 px high.
TEST(BookingShell, MenusAFingerHigh) {
    DeskSite site;
    auto* shell = qobject_cast<mdiPrincipale*>(formByName("mdiPrincipale"));
    ASSERT_TRUE(shell);
    for (QAction* top : shell->menuBar->actions()) {
        EXPECT_GE(shell->menuBar->actionGeometry(top).height(), 40) << top->text().toStdString();
        QMenu* menu = top->menu();
        menu->ensurePolished();
        menu->adjustSize();
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) EXPECT_GE(menu->actionGeometry(a).height(), 40) << a->text().toStdString();
    }
    // An entry with nothing behind it is greyed, not a touch that does nothing.
    auto* company = shell->menuBar->findChild<QAction*>("mnuDatiAzienda");
    ASSERT_TRUE(company);
    EXPECT_FALSE(company->isEnabled());
}

// The toolbar's captions after load: translated ones follow the translation list, the two keyword
// keys take the keyword table's words, "Files" stays as designed, and the rooms key reads "Stanze".
// "Consumi" opens the account till beside the shell on no booking and no customer, offering the
// rooms whose guests are in: a room booked for today and not checked in takes no consumption.
TEST(BookingShell, ConsumiOpensTheAccountTillOnTheRoomsInHouse) {
    DeskSite site;
    HotelSite::room(14, "14", 2);
    CaricaStanzeRAM();
    const QDate today = platform::now().date();
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdScheda, IdCliente, DataInizioPeriodo, DataFinePeriodo, "
                        "FlagCheckIn) VALUES (51, 12, 7, 301, ?, ?, 1), (52, 14, 8, 302, ?, ?, 0)",
                        {today.addDays(-1).startOfDay(), today.addDays(2).startOfDay(), today.startOfDay(), today.addDays(2).startOfDay()});
    auto* shell = qobject_cast<mdiPrincipale*>(formByName("mdiPrincipale"));
    ASSERT_TRUE(shell);
    shell->Show(vbModeless);
    shell->Toolbar1.at("tbScheda")->click();
    auto* till = qobject_cast<CassaCliente*>(formByName("CassaCliente"));
    ASSERT_TRUE(till);
    ASSERT_TRUE(till->isVisible());
    EXPECT_FALSE(modalhost::isShownModally(till));
    EXPECT_EQ(till->TxtCodPrenotazione, "0");
    EXPECT_EQ(till->TxtCodCliente, "0");
    EXPECT_GE(till->CbRoomLabel->findText("12"), 0);
    EXPECT_EQ(till->CbRoomLabel->findText("14"), -1) << "booked for today, not in house";
}

TEST(BookingShell, ToolbarCaptionsAfterLoad) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DeskSite site;
        const bool english = std::string(language) == "English";
        station().Lingua = language;
        ListaTraduzioni().clear();
        const std::pair<const char*, const char*> words[] = {
            {"Prenotazioni", "Bookings"}, {"Clienti", "Customers"}, {"Conto", "Bill"},     {"Mail", "E-mail"},
            {"Stanze", "Rooms"},          {"Servizi", "Services"},  {"Addebito", "Charge"}, {"Files", "File list"},
            {"Diviv Uvida", "Till"},      {"Menù Funzioni", "Function menu"},           {"Esci", "Exit"}};
        if (english)
            for (const auto& [it, en] : words) addTranslation(it, en);
        parolechiavetradotte([english](const QString& t) {
            if (english && t == "Consumi") return QStringLiteral("Consumption");
            if (english && t == "Ristorante") return QStringLiteral("Restaurant");
            return t;
        });
        auto* shell = qobject_cast<mdiPrincipale*>(formByName("mdiPrincipale"));
        ASSERT_TRUE(shell);
        shell->Load();
        const std::pair<const char*, const char*> expected[] = {
            {"tbPrenotazioni", english ? "Bookings" : "Prenotazioni"},
            {"tbContatti", english ? "Customers" : "Clienti"},
            {"tbScheda", english ? "Consumption" : "Consumi"},
            {"tbConto", english ? "Bill" : "Conto"},
            {"tbMail", english ? "E-mail" : "Mail"},
            {"tbServizi", english ? "Rooms" : "Stanze"},
            {"tbAddebito", english ? "Charge" : "Addebito"},
            {"tbFile", "Files"},
            {"tbRistorante", english ? "Restaurant" : "Ristorante"},
            {"tbPuntoCassa", english ? "Till" : "Diviv Uvida"},
            {"TbMenùFunzioni", english ? "Function menu" : "Menù Funzioni"},
            {"tbEsci", english ? "Exit" : "Esci"},
        };
        for (const auto& [key, caption] : expected)
            EXPECT_EQ(shell->Toolbar1.at(QString::fromUtf8(key))->text(), QString::fromUtf8(caption)) << key;
        EXPECT_EQ(shell->Toolbar1.at("tbFile")->toolTip(), "Leggi ");
        EXPECT_EQ(shell->Toolbar1.at("tbPrenotazioni")->toolTip(), "Richiama la situazione Prenotazioni");
        EXPECT_TRUE(shell->Toolbar1.at("tbScheda")->toolTip().isEmpty());
        ListaTraduzioni().clear();
        station().Lingua = "Italiano";
        parolechiavetradotte();
    }
}

// The about box tells the program's title, its version as three plain numbers and what the booking
// module is for, in the station's language.
TEST(BookingShell, AboutBoxTellsTitleVersionAndPurpose) {
    DeskSite site;
    addTranslation("Informazioni su", "About");
    addTranslation("Versione", "Version");
    addTranslation("Software sviluppato per rispondere alla esigenza di informatizzare la gestione delle Prenotazioni",
                   "Software made to computerise the management of bookings");
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion("3.1");
    station().programTitle = "Ordalis";
    const struct {
        const char* language;
        const char* caption;
        const char* version;
        const char* description;
    } cases[] = {{"Italiano", "Informazioni su Ordalis", "Versione 3.1.0",
                  "Software sviluppato per rispondere alla esigenza \r\ndi informatizzare la gestione delle Prenotazioni"},
                 {"English", "About Ordalis", "Version 3.1.0", "Software made to computerise the management of bookings"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        station().Lingua = c.language;
        Form* about = formByName("frmAbout");
        ASSERT_TRUE(about);
        about->Load();
        EXPECT_EQ(about->windowTitle(), c.caption);
        EXPECT_EQ(about->findChild<QLabel*>("lblTitle")->text(), "Ordalis");
        EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text(), c.version);
        EXPECT_EQ(about->findChild<QLabel*>("lblDescription")->text(), c.description);
        about->Unload();
        UiFixture::flushDeletes();
    }
    QCoreApplication::setApplicationVersion(saved);
    station().Lingua = "Italiano";
}

TEST(BookingShell, SystemInformationRunsTheConfiguredCommand) {
    DeskSite site;
    QStringList started;
    auto saved = bookingshell::programLauncher();
    bookingshell::programLauncher() = [&](const QString& program, const QStringList& args) {
        started << program + "|" + args.join("|");
        return true;
    };
    using platform::RegistryRoot;
    using platform::RegistryValue;
    platform::RegistryStore registry = platform::stationRegistry();
    const QString first = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", second = "SOFTWARE\\Microsoft\\Shared Tools Location";
    const QString folder = site.path("msinfo");
    QDir().mkpath(folder);
    registry.createKey(RegistryRoot::LocalMachine, second);
    registry.setValue(RegistryRoot::LocalMachine, second, "MSINFO", RegistryValue::text(folder));
    {
        ModalScript script;
        script.expectPlain(1);  // the folder holds no program: not available, nothing started
        EXPECT_FALSE(bookingshell::StartSysInfo());
    }
    EXPECT_TRUE(started.isEmpty());
    QFile(folder + "/MSINFO32.EXE").open(QIODevice::WriteOnly);
    EXPECT_TRUE(bookingshell::StartSysInfo());
    // The first key wins, its command line run as an argument list, never through a shell.
    registry.createKey(RegistryRoot::LocalMachine, first);
    registry.setValue(RegistryRoot::LocalMachine, first, "PATH", RegistryValue::text("/bin/sh -c \"echo x; rm y\""));
    EXPECT_TRUE(bookingshell::StartSysInfo());
    EXPECT_EQ(started, (QStringList{folder + "/MSINFO32.EXE|", "/bin/sh|-c|echo x; rm y"}));
    // The value names the program as its path, blanks and all, unquoted as the system stores it.
    const QString spaced = site.path("Shared Tools/MSInfo");
    QDir().mkpath(spaced);
    QFile(spaced + "/msinfo32").open(QIODevice::WriteOnly);
    registry.setValue(RegistryRoot::LocalMachine, first, "PATH", RegistryValue::text(spaced + "/msinfo32"));
    started.clear();
    EXPECT_TRUE(bookingshell::StartSysInfo());
    EXPECT_EQ(started, QStringList{spaced + "/msinfo32|"});
    // A program that does not start is told as not available.
    bookingshell::programLauncher() = [](const QString&, const QStringList&) { return false; };
    {
        ModalScript script;
        script.expectPlain(1);
        EXPECT_FALSE(bookingshell::StartSysInfo());
    }
    bookingshell::programLauncher() = saved;

    // One value as text: with or without its closing NUL alike; a number in decimal; a miss empties.
    const auto machine = static_cast<quint32>(RegistryRoot::LocalMachine);
    RegistryValue bare = RegistryValue::text("C:\\Tools");
    bare.data.chop(2);
    registry.setValue(RegistryRoot::LocalMachine, first, "Bare", bare);
    registry.setValue(RegistryRoot::LocalMachine, first, "Closed", RegistryValue::text("C:\\Tools"));
    registry.setValue(RegistryRoot::LocalMachine, first, "Count", RegistryValue::dword(0x1A));
    registry.setValue(RegistryRoot::LocalMachine, first, "Long", RegistryValue::text(QString(1025, 'x')));
    registry.setValue(RegistryRoot::LocalMachine, first, "Blob", RegistryValue::binary("ab"));
    const struct {
        quint32 root;
        const char* name;
        bool read;
        const char* result;
    } reads[] = {{machine, "Bare", true, "C:\\Tools"}, {machine, "Closed", true, "C:\\Tools"}, {machine, "Count", true, "26"},
                 {machine, "Blob", true, "as passed"}, {machine, "Long", false, ""},         {machine, "Missing", false, ""},
                 {0x80000009u, "Closed", false, ""}};
    for (const auto& r : reads) {
        QString result = "as passed";
        EXPECT_EQ(bookingshell::GetKeyValue(r.root, first, r.name, result), r.read) << r.name;
        EXPECT_EQ(result, r.result) << r.name;
    }
    QString result = "as passed";
    EXPECT_FALSE(bookingshell::GetKeyValue(machine, "SOFTWARE\\Nowhere", "PATH", result));
    EXPECT_EQ(result, "");
}

// The booking database's reports are reached from the shell's "Stampe" menu; one that cannot be
// made is told, not left at a click that does nothing.
TEST(BookingShell, PrintsMenuShowsTheTwoReports) {
    DeskSite site;
    auto* shell = qobject_cast<mdiPrincipale*>(formByName("mdiPrincipale"));
    ASSERT_TRUE(shell);
    auto* menu = shell->menuBar->findChild<QMenu*>("mnuStampe");
    ASSERT_TRUE(menu);
    QStringList shown;
    setReportPreview([&](const ReportDefinition& r, const QString&) { shown << r.name + "|" + r.caption; });
    for (const char* name : {"mnuStampaServizi", "mnuStampaContatti"}) {
        auto* a = shell->menuBar->findChild<QAction*>(name);
        ASSERT_TRUE(a && a->isEnabled()) << name;
        a->trigger();
    }
    EXPECT_EQ(shown, QStringList({"rptServizi|Situazione Servizi", "rptDocContatti|Elenco Contatti - Documenti"}));

    dbPrenotazioni.exec("DROP TABLE SituazioneServizi");
    ModalScript script;
    script.expectPlain(vb::OK);
    shell->menuBar->findChild<QAction*>("mnuStampaServizi")->trigger();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].texts.values().join(" ").contains("Stampa NON inoltrata"));
    EXPECT_EQ(shown.size(), 2);
    setReportPreview({});
}
