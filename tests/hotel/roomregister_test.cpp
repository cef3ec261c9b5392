#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "hotel/booking/bookingstore.h"
#include "hotel/planner/frmprenotazioni.h"
#include "hotel/rooms.h"
#include "hotel/rooms/frmservizi.h"
#include "hotel/rooms/roomregister.h"
#include "hotelsite.h"
#include "listlook.h"
#include "modalscript.h"
#include "touchscreen.h"
#include "uifixture.h"

#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct RegisterSite : HotelSite {
    RegisterSite() { dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (3, 'Doppia'), (4, 'Suite')"); }
    ~RegisterSite() {
        unloadAllForms();
        UiFixture::flushDeletes();
    }
    static rooms::Unit unit(const QString& label, qint32 ordinal, const QString& type = "Doppia") {
        rooms::Unit u;
        u.label = label;
        u.ordinal = ordinal;
        u.oldOrdinal = ordinal;
        u.type = type;
        u.beds = 2;
        u.price = platform::Currency::fromDouble(80.5);
        u.amenities[0] = true;
        return u;
    }
    static QList<int> ordinals() {
        QList<int> out;
        QSqlQuery q = dbPrenotazioni.query("SELECT Ordinale FROM Servizi ORDER BY NomeServizio");
        while (q.next()) out << q.value(0).toInt();
        return out;
    }
    static int count(const QString& table) { return value("SELECT COUNT(*) FROM " + table).toInt(); }
    frmServizi& w() { return *qobject_cast<frmServizi*>(formByName("frmServizi")); }
};

}  // namespace

TEST(RoomRegister, ProposedPosition) {
    EXPECT_EQ(rooms::proposedOrdinal({}), 1);
    EXPECT_EQ(rooms::proposedOrdinal({"1", "2", "7"}), 8);
    EXPECT_EQ(rooms::proposedOrdinal({"1", "x", "", "3,5"}), 2);
}

TEST(RoomRegister, SaveKeepsOneIdentityAndShiftsPositions) {
    RegisterSite site;
    const qint32 a = rooms::saveUnit(RegisterSite::unit("A", 1));
    const qint32 b = rooms::saveUnit(RegisterSite::unit("B", 2));
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterSite::value("SELECT ID FROM Servizi WHERE NomeServizio = 'B'").toInt(), b);
    EXPECT_EQ(RegisterSite::value("SELECT NumAppartamento FROM Servizi WHERE NomeServizio = 'B'").toString(), QString::number(b));
    EXPECT_EQ(RegisterSite::value("SELECT Genere FROM Stanze WHERE IdStanza = ?", {b}).toString(), "Doppia");
    EXPECT_EQ(RegisterSite::value("SELECT TV FROM Stanze WHERE IdStanza = ?", {b}).toInt(), -1);
    EXPECT_EQ(RegisterSite::value("SELECT Wifi FROM Stanze WHERE IdStanza = ?", {b}).toInt(), 0);
    EXPECT_EQ(RegisterSite::value("SELECT QtaDispo FROM Servizi WHERE ID = ?", {b}).toInt(), 0);
    // A new unit at a held position moves that one and every later one up.
    rooms::saveUnit(RegisterSite::unit("C", 1));
    EXPECT_EQ(RegisterSite::ordinals(), (QList<int>{2, 3, 1}));
    // A free position moves nothing; a unit saved at its own position moves nothing either.
    rooms::saveUnit(RegisterSite::unit("D", 9));
    rooms::Unit same = RegisterSite::unit("B", 3);
    same.id = b;
    rooms::saveUnit(same);
    EXPECT_EQ(RegisterSite::ordinals(), (QList<int>{2, 3, 1, 9}));
    EXPECT_EQ(RegisterSite::count("Stanze"), 4);
    EXPECT_EQ(RegisterSite::count("Servizi"), 4);
}

TEST(RoomRegister, SaveCarriesTheTypeIntoBookingsAllOrNothing) {
    RegisterSite site;
    const qint32 a = rooms::saveUnit(RegisterSite::unit("A", 1));
    HotelSite::booking(70, a, {2026, 1, 10}, {2026, 1, 12});
    HotelSite::booking(71, a, {2025, 5, 1}, {2025, 5, 3});
    rooms::Unit u = RegisterSite::unit("A", 1, "Suite");
    u.id = a;
    rooms::saveUnit(u);
    EXPECT_EQ(RegisterSite::value("SELECT COUNT(*) FROM SituazioneServizi WHERE IdServizio = 4").toInt(), 2);
    u.type = "Nuova";  // not a type: the bookings keep theirs
    rooms::saveUnit(u);
    EXPECT_EQ(RegisterSite::value("SELECT COUNT(*) FROM SituazioneServizi WHERE IdServizio = 4").toInt(), 2);
    EXPECT_EQ(RegisterSite::value("SELECT Genere FROM Stanze WHERE IdStanza = ?", {a}).toString(), "Nuova");
    // A failing last step writes neither row of a new unit.
    dbPrenotazioni.exec("ALTER TABLE SituazioneServizi RENAME TO SituazioneServiziAltrove");
    EXPECT_THROW(rooms::saveUnit(RegisterSite::unit("B", 1, "Suite")), AppError);
    dbPrenotazioni.exec("ALTER TABLE SituazioneServiziAltrove RENAME TO SituazioneServizi");
    EXPECT_EQ(RegisterSite::count("Stanze"), 1);
    EXPECT_EQ(RegisterSite::count("Servizi"), 1);
    EXPECT_EQ(RegisterSite::ordinals(), (QList<int>{1}));
}

TEST(RoomRegister, BookedUnitIsKept) {
    RegisterSite site;
    const qint32 a = rooms::saveUnit(RegisterSite::unit("A", 1));
    const qint32 b = rooms::saveUnit(RegisterSite::unit("B", 2));
    HotelSite::booking(80, a, {2024, 1, 1}, {2024, 1, 2});  // old, still a booking row
    EXPECT_EQ(rooms::deleteUnit(a), rooms::DeleteResult::Booked);
    EXPECT_EQ(rooms::deleteUnit(b), rooms::DeleteResult::Deleted);
    EXPECT_EQ(rooms::deleteUnit(b), rooms::DeleteResult::Missing);
    dbPrenotazioni.exec("DELETE FROM SituazioneServizi");  // checked out
    EXPECT_EQ(rooms::deleteUnit(a), rooms::DeleteResult::Deleted);
    EXPECT_EQ(RegisterSite::count("Stanze") + RegisterSite::count("Servizi"), 0);
}

// The window: New proposes the next position, Save writes, reloads the rooms and asks the planner
// to redraw; a row touched while editing leaves the edit on its unit.
// The register's list in the station's list colours and font.
TEST(RoomsWindow, TheListTakesTheStationsColoursAndFont) {
    RegisterSite site;
    setDistinctStationLook();
    frmServizi& w = site.w();
    EXPECT_EQ(listsOutOfLook({{w.ListServizi, 0x00500000, 0x00510000}}, "Courier"), QStringList());
}

// The command keys in one row along the bottom (their drawing gives them its own size); "&Esci"
// closes the row at the window's right edge (its place further right lies outside the window and
// the screen).
TEST(RoomsWindow, TheCommandKeysInTheirRow) {
    RegisterSite site;
    frmServizi& w = site.w();
    const struct {
        QPushButton* key;
        const char* caption;
        int left;
    } keys[] = {{w.CmdAggiungi, "Nuovo", 240},   {w.CmdModifica, "Modifica", 1920}, {w.CmdElimina, "Elimina", 3600},
                {w.cmdAnnulla, "Annulla", 7080}, {w.CmdSalva, "Salva", 8760},       {w.CmdUscita, "&Esci", -1}};
    const int width = twipsGeometry(&w).width;
    for (const auto& k : keys) {
        SCOPED_TRACE(k.caption);
        const auto g = twipsGeometry(k.key);
        EXPECT_EQ(k.key->text(), k.caption);
        EXPECT_EQ(g.top, 7200);
        if (k.left >= 0) EXPECT_EQ(g.left, k.left);
        EXPECT_LE(g.left + g.width, width);
    }
    EXPECT_GT(twipsGeometry(w.CmdUscita).left, twipsGeometry(w.CmdSalva).left + twipsGeometry(w.CmdSalva).width);
}

// The entry fields: the beds take only digits and the comma; the position, beds, price and type select
// their whole text on taking the focus, the label does not; the type list ends with an empty entry,
// the label list starts with one.
TEST(RoomsWindow, TheEntryFieldsAndTheirLists) {
    RegisterSite site;
    ASSERT_GT(rooms::saveUnit(RegisterSite::unit("101", 1)), 0);
    frmServizi& w = site.w();
    QTest::keyClicks(w.TxtNumLetti, "1a.-,5");
    EXPECT_EQ(w.TxtNumLetti->text(), "1,5");
    const auto items = [](const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(items(w.CbTipologia), (QStringList{"Doppia", "Suite", ""}));
    EXPECT_EQ(items(w.CmbLabelRoom), (QStringList{"", "101"}));
    w.show();
    QApplication::setActiveWindow(&w);
    w.TxtOrdinale->setText("12");
    w.CbTipologia->setEditText("Suite");
    w.CmbLabelRoom->setEditText("101");
    const auto focus = [](QWidget* field) {
        field->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    focus(w.TxtOrdinale);
    EXPECT_EQ(w.TxtOrdinale->selectedText(), "12");
    focus(w.CbTipologia);
    EXPECT_EQ(w.CbTipologia->lineEdit()->selectedText(), "Suite");
    focus(w.CmbLabelRoom);
    EXPECT_EQ(w.CmbLabelRoom->lineEdit()->selectedText(), "");
    w.Hide();
}

TEST(RoomsWindow, EditAndSave) {
    RegisterSite site;
    for (int p : {1, 2, 7}) rooms::saveUnit(RegisterSite::unit(QString("R%1").arg(p), p));
    HotelSite::room(99, "Vecchia", 20, false);  // a unit without its Stanze row
    frmServizi& w = site.w();
    ModalScript script;
    for (int i = 0; i < 5; ++i) script.expect("frmInfo");  // new, two refused saves, two saves
    ListModel& list = w.ListServizi->model();
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.item(1).SubItems(6), parolaChiave("Libera"));
    EXPECT_EQ(list.item(1).SubItems(7), "True");
    EXPECT_EQ(list.item(4).SubItems(15), "");
    w.CmdAggiungi_Click();
    EXPECT_EQ(w.TxtOrdinale->text(), "21");
    w.CmdSalva_Click();  // no label
    EXPECT_TRUE(w.editing());
    w.CmbLabelRoom->setEditText("Nuova");
    w.TxtOrdinale->setText("abc");
    w.CmdSalva_Click();  // a position that is no whole number
    EXPECT_EQ(RegisterSite::count("Servizi"), 4);
    w.TxtOrdinale->setText("2");
    list.select(1);
    w.ListServizi_Click();  // ignored while editing
    EXPECT_EQ(w.TxtIdStanza->text(), "0");
    AggiornaPlanning() = false;
    w.CmdSalva_Click();
    EXPECT_FALSE(w.editing());
    EXPECT_EQ(RegisterSite::count("Servizi"), 5);
    EXPECT_EQ(RegisterSite::count("Stanze"), 4);
    EXPECT_TRUE(AggiornaPlanning());
    EXPECT_EQ(CercaNumeroStanza(CercaIdStanza("Nuova")), "Nuova");
    EXPECT_EQ(list.item(2).SubItems(1), "Nuova");
    // The unit without a Stanze row is completed, not doubled.
    list.select(5);
    w.ListServizi_Click();
    w.CmdModifica_Click();
    EXPECT_EQ(w.CmbLabelRoom->currentText(), "Vecchia");
    w.CmdSalva_Click();
    EXPECT_EQ(RegisterSite::count("Servizi"), 5);
    EXPECT_EQ(RegisterSite::count("Stanze"), 5);
    EXPECT_EQ(script.pending(), 0);
}

// The beds are listed in the station's number form, so that "Modifica" and "Salva" store the
// figure typed ("1,5" listed "1.5" was saved again as 15).
TEST(RoomsWindow, BedsListedAsTypedAndSavedAgainUnchanged) {
    RegisterSite site;
    frmServizi& w = site.w();
    ModalScript script;
    for (int i = 0; i < 3; ++i) script.expect("frmInfo");  // new, saved, saved again
    w.CmdAggiungi_Click();
    w.CmbLabelRoom->setEditText("B");
    w.TxtNumLetti->setText("1,5");
    w.TxtPrezzoUnitario->setText("95,50");
    w.CmdSalva_Click();
    ListModel& list = w.ListServizi->model();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).SubItems(3), "1,5");
    EXPECT_EQ(list.item(1).SubItems(5), "95,50");
    list.select(1);
    w.ListServizi_Click();
    w.CmdModifica_Click();
    EXPECT_EQ(w.TxtNumLetti->text(), "1,5");
    w.CmdSalva_Click();
    EXPECT_DOUBLE_EQ(RegisterSite::value("SELECT Qta FROM Servizi").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(RegisterSite::value("SELECT PrezzoUnitario FROM Servizi").toDouble(), 95.5);
    EXPECT_EQ(script.pending(), 0);
}

// A position of 0 or below is a position like any other: the unit is saved there and listed first
// (it was refused with "Errore Digitazione").
TEST(RoomsWindow, APositionOfZeroOrBelowIsSaved) {
    RegisterSite site;
    rooms::saveUnit(RegisterSite::unit("A", 1));
    frmServizi& w = site.w();
    for (const char* position : {"0", "-2"}) {
        SCOPED_TRACE(position);
        ModalScript script;
        script.expect("frmInfo");  // ATTENZIONE Nuovo inserimento in corso...
        script.expect("frmInfo");  // Operazione eseguita
        w.CmdAggiungi_Click();
        w.CmbLabelRoom->setEditText(QString("P%1").arg(position));
        w.TxtOrdinale->setText(position);
        w.CmdSalva_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        EXPECT_EQ(script.shown().value(1).texts.value("lblMsg"), "Operazione eseguita");
        EXPECT_FALSE(w.editing());
        EXPECT_EQ(HotelSite::value("SELECT Ordinale FROM Servizi WHERE NomeServizio = ?", {QString("P%1").arg(position)}).toString(),
                  position);
        EXPECT_EQ(w.ListServizi->model().item(1).SubItems(1), QString("P%1").arg(position));
    }
}

// Why a second unit of a label is refused: the booking entry and the tills find a unit by its
// label, always the first of that label. Two units of one label, as a site could hold them: a
// booking typed for the second is stored on the first, and the second is never found.
TEST(RoomRegister, TwoUnitsOfOneLabelCannotBeToldApart) {
    RegisterSite site;
    HotelSite::room(21, "101", 1);
    HotelSite::room(22, "101", 2);
    CaricaStanzeRAM();
    EXPECT_EQ(CercaIdStanza("101"), 21);
    bookingentry::BookingDraft d;
    d.roomLabel = "101";
    bookingentry::completeDraft(d);
    EXPECT_EQ(d.room, 21) << "whichever of the two the receptionist meant";
}

// A second unit of an existing label is refused when saved (charges find their room by its
// label and refused it with "Stanza non trovata!"); the unit itself saves under its own label again.
TEST(RoomsWindow, ALabelTakenIsRefusedAtTheSave) {
    RegisterSite site;
    const qint32 first = rooms::saveUnit(RegisterSite::unit("101", 1));
    frmServizi& w = site.w();
    ModalScript script;
    script.expect("frmInfo");  // the new entry's notice
    script.expect("frmInfo");
    w.CmdAggiungi_Click();
    w.CmbLabelRoom->setEditText(" 101 ");
    w.CmdSalva_Click();
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(RegisterSite::count("Servizi"), 1);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].texts.value("lblMsg"), "Stanza già esistente");
    EXPECT_THROW(rooms::saveUnit(RegisterSite::unit("101", 2)), AppError);
    rooms::Unit same = RegisterSite::unit("101", 1);
    same.id = first;
    EXPECT_EQ(rooms::saveUnit(same), first);
    EXPECT_EQ(RegisterSite::count("Servizi"), 1);
}

// The amenities read "True" or "False" whatever the language, and editing a row ticks the boxes
// of the amenities it has, in English as in Italian.
TEST(RoomsWindow, AmenitiesReadTrueOrFalseAndTickTheirBoxes) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Italiano");
        RegisterSite site;
        if (english) {
            station().Lingua = "English";
            addTranslation("Si", "Yes");
        }
        rooms::saveUnit(RegisterSite::unit("R1", 1));
        frmServizi& w = site.w();
        ListModel& list = w.ListServizi->model();
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.item(1).SubItems(7), "True");
        EXPECT_EQ(list.item(1).SubItems(8), "False");
        list.select(1);
        w.CmdModifica_Click();
        EXPECT_TRUE(w.CkTv->isChecked());
        EXPECT_FALSE(w.CkCondizionatore->isChecked());
    }
}

// A unit without its Stanze row shows empty amenity cells; "Modifica" ticks every box that does not
// read "False", the empty ones included, and the save stores them so.
TEST(RoomsWindow, AnEmptyAmenityCellLoadsTicked) {
    RegisterSite site;
    HotelSite::room(99, "Vecchia", 20, false);
    frmServizi& w = site.w();
    ListModel& list = w.ListServizi->model();
    ASSERT_EQ(list.count(), 1);
    ASSERT_EQ(list.item(1).SubItems(7), "");
    list.select(1);
    w.ListServizi_Click();
    w.CmdModifica_Click();
    for (QCheckBox* box : {w.CkTv, w.CkCondizionatore, w.CkWiFi, w.CkSmoking, w.CkBagno, w.CkMiniBar, w.CkCucina, w.CkTelefono})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
}

// A unit whose position, beds and availability are empty is listed with those cells empty, each
// failed reading logged; its label and price cells are empty without a log.
TEST(RoomsWindow, EmptyFieldsLeaveEmptyCellsAndTheNumbersAreLogged) {
    RegisterSite site;
    dbPrenotazioni.exec("INSERT INTO Servizi (ID, NumAppartamento) VALUES (5, '5')");
    frmServizi& w = site.w();
    ListModel& list = w.ListServizi->model();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).Text, "");
    for (int c : {1, 3, 4, 15}) EXPECT_EQ(list.item(1).SubItems(c), "") << c;
    EXPECT_EQ(site.siteErrorLog().count("CaricaDatiDeiServizi"), 3) << site.siteErrorLog().toStdString();
}

// The notice of a save stands where it is placed, drawn over the search keys it covers (they showed
// through it), and asks the user to wait with its progress bar.
TEST(RoomsWindow, TheLoadingNoticeAsksToWait) {
    RegisterSite site;
    frmServizi& w = site.w();
    QGroupBox* notice = w.CaricamentoInCorso;
    EXPECT_TRUE(notice->isHidden());
    if (station().layout1024) {
        EXPECT_EQ(twipsGeometry(notice).left, 5640);
        EXPECT_EQ(twipsGeometry(notice).top, 2640);
    }
    EXPECT_TRUE(notice->autoFillBackground());
    QStringList texts;
    for (const QLabel* l : notice->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Attendere!")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Caricamento in corso...")) << texts.join('|').toStdString();
    EXPECT_NE(notice->findChild<QProgressBar*>("ProgressBar1"), nullptr);
    EXPECT_LE(twipsGeometry(notice).left + twipsGeometry(notice).width, twipsGeometry(&w).width);
}

// "Salva" touched a second time while the unit is being saved: the touch waits for the save, which
// cleared the fields, so the unit is saved once.
TEST(RoomsWindow, ASecondSaveTouchedDuringTheSaveSavesOnce) {
    RegisterSite site;
    TouchScreen screen;
    frmServizi& w = site.w();
    w.Show();
    w.raise();
    ModalScript script;
    for (int i = 0; i < 3; ++i) script.expect("frmInfo").optional();
    const int before = RegisterSite::count("Servizi");
    w.CmdAggiungi_Click();
    w.CmbLabelRoom->setEditText("Nuova");
    screen.tapWhileBusy(TouchScreen::screenGeometry(w.CmdSalva).center());
    w.CmdSalva_Click();
    QCoreApplication::processEvents();  // the second touch, handed over after the save
    EXPECT_EQ(screen.waitingTouches(), 0);
    EXPECT_EQ(RegisterSite::count("Servizi"), before + 1);
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM Servizi WHERE NomeServizio = 'Nuova'").toInt(), 1);
}

// A click on an empty list: the missing row is logged, the identifier stays, and "Modifica" and
// "Elimina" are drawn enabled all the same (they then act on nothing).
TEST(RoomsWindow, AClickWithNoRowIsLoggedAndEnablesTheKeys) {
    RegisterSite site;
    frmServizi& w = site.w();
    ASSERT_EQ(w.ListServizi->model().count(), 0);
    // The faces of "Modifica" (button 2) and "Elimina" (button 3).
    const auto enabled = [&w](int face) { return w.ImgPulsante().at(face)->isEnabled(); };
    ASSERT_FALSE(enabled(1));
    ASSERT_FALSE(enabled(2));
    w.TxtIdStanza->setText("7");
    w.ListServizi_Click();
    EXPECT_EQ(w.TxtIdStanza->text(), "7");
    EXPECT_TRUE(enabled(1));
    EXPECT_TRUE(enabled(2));
    EXPECT_TRUE(site.siteErrorLog().contains("ListServizi_Click")) << site.siteErrorLog().toStdString();
    w.CmdModifica_Click();
    EXPECT_FALSE(w.editing());
}

TEST(RoomsWindow, DeleteGuardsBookedUnits) {
    RegisterSite site;
    const qint32 a = rooms::saveUnit(RegisterSite::unit("A", 1));
    rooms::saveUnit(RegisterSite::unit("B", 2));
    HotelSite::booking(90, a, {2026, 1, 10}, {2026, 1, 12});
    CaricaStanzeRAM();
    frmServizi& w = site.w();
    ModalScript script;
    script.expectPlain(vb::OK);  // "Prenotazione in corso."
    w.ListServizi->model().select(1);
    w.ListServizi_Click();
    w.CmdElimina_Click();
    EXPECT_EQ(RegisterSite::count("Servizi"), 2);
    script.expectPlain(vb::Yes);  // "Vuoi eliminare?"
    script.expect("frmInfo");
    w.ListServizi->model().select(2);
    w.ListServizi_Click();
    AggiornaPlanning() = false;
    w.CmdElimina_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(RegisterSite::count("Servizi"), 1);
    EXPECT_EQ(RegisterSite::count("Stanze"), 1);
    EXPECT_EQ(CercaIdStanza("B"), 0);  // the rooms in memory follow the delete
    EXPECT_TRUE(AggiornaPlanning());
    // The delete changes no field: the identifier stays, and "Elimina" again asks once more and,
    // the unit gone, tells nothing done.
    EXPECT_NE(w.TxtIdStanza->text(), "0");
    script.expectPlain(vb::Yes);  // "Vuoi eliminare?"
    w.CmdElimina_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().size(), 4);
    EXPECT_EQ(RegisterSite::count("Servizi"), 1);
}

// A double-click on a row while a unit is being edited runs "Modifica": the row's unit, fields and
// identifier together, replace the edit (a single click there changes nothing).
TEST(RoomsWindow, ADoubleClickWhileEditingLoadsTheRow) {
    RegisterSite site;
    const qint32 a = rooms::saveUnit(RegisterSite::unit("A", 1));
    frmServizi& w = site.w();
    ModalScript script;
    script.expect("frmInfo");  // ATTENZIONE Nuovo inserimento in corso...
    w.CmdAggiungi_Click();
    w.CmbLabelRoom->setEditText("Nuova");
    ListModel& list = w.ListServizi->model();
    list.select(1);
    w.ListServizi_Click();
    EXPECT_EQ(w.TxtIdStanza->text(), "0");
    emit w.ListServizi->doubleClicked(w.ListServizi->QTreeView::model()->index(0, 0));
    EXPECT_EQ(w.TxtIdStanza->text(), QString::number(a));
    EXPECT_EQ(w.CmbLabelRoom->currentText(), "A");
    EXPECT_EQ(w.TxtOrdinale->text(), "1");
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(script.pending(), 0);
}

// A unit listed without its Stanze row is completed under the number its bookings go by: saved
// from the window unmoved, it keeps its number and its place, its bookings stay on it, and no
// other unit moves.
TEST(RoomsWindow, AUnitCompletedKeepsItsNumberAndItsBookings) {
    RegisterSite site;
    HotelSite::room(99, "Vecchia", 20, false);
    rooms::saveUnit(RegisterSite::unit("A", 21));
    HotelSite::booking(80, 99, {2027, 1, 1}, {2027, 1, 3});
    frmServizi& w = site.w();
    ModalScript script;
    script.expect("frmInfo");  // Operazione eseguita
    ListModel& list = w.ListServizi->model();
    ASSERT_EQ(list.count(), 2);
    list.select(1);
    w.ListServizi_Click();
    w.CmdModifica_Click();
    w.CmdSalva_Click();
    EXPECT_EQ(RegisterSite::count("Servizi"), 2);
    EXPECT_EQ(RegisterSite::value("SELECT CAST(NumAppartamento AS INTEGER) FROM Servizi WHERE NomeServizio = 'Vecchia'").toInt(), 99);
    EXPECT_EQ(RegisterSite::value("SELECT COUNT(*) FROM Stanze WHERE IdStanza = 99").toInt(), 1);
    EXPECT_EQ(RegisterSite::ordinals(), (QList<int>{21, 20}));  // A, Vecchia
    EXPECT_EQ(CercaNumeroStanza(99), "Vecchia");
    EXPECT_EQ(list.item(1).SubItems(15), "99");
    EXPECT_EQ(script.pending(), 0);
}

// A unit listed without its Stanze row is guarded by the number its bookings go by: booked, it
// stays; with no booking left it goes.
TEST(RoomsWindow, AUnitWithoutItsStanzeRowIsKeptWhileBooked) {
    RegisterSite site;
    HotelSite::room(99, "Vecchia", 20, false);
    HotelSite::booking(80, 99, {2027, 1, 1}, {2027, 1, 3});
    frmServizi& w = site.w();
    ModalScript script;
    script.expectPlain(vb::OK);  // "Prenotazione in corso."
    w.ListServizi->model().select(1);
    w.ListServizi_Click();
    w.CmdElimina_Click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].texts["text"], "Prenotazione in corso.");
    EXPECT_EQ(RegisterSite::count("Servizi"), 1);
    dbPrenotazioni.exec("DELETE FROM SituazioneServizi");  // checked out
    script.expectPlain(vb::Yes);  // "Vuoi eliminare?"
    script.expect("frmInfo");     // "Eliminazione eseguita!"
    w.CmdElimina_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(RegisterSite::count("Servizi"), 0);
}
