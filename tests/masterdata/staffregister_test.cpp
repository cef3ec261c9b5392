/*
 * Exercises the staff register at two levels: the store functions against dbZorid, and the window
 * through its own boxes and click handlers. Each database test builds a StaffSite, which empties
 * the table, adds its rows by SQL or saveStaff, and then compares what the functions return with
 * what the rows hold. Tests that raise a message queue their answers in a ModalScript first,
 * because the modal box opens inside the call under test, and read shown() afterwards. Window
 * tests that open the form close it before the site is destroyed, so the next form<>() starts a
 * new one.
 */
#include "childprocess.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/placeholder.h"
#include "core/startup/modulepasswords.h"
#include "masterdata/staff/staffstore.h"
#include "masterdata/staff/staffwindow.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "warehouse/tableeditor.h"

#include <QApplication>

#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::Currency;

namespace {

// Counts, next codes and list contents in the tests are exact numbers, so they hold only because
// Collaboratori starts empty here.
struct StaffSite : UiFixture {
    StaffSite() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        dbZorid.exec("DELETE FROM Collaboratori");
    }
    // Writes the rows by plain SQL instead of saveStaff, so a test can place codes the store would
    // not hand out itself, such as "C05". Code 999 gets the surname "Admin", another code its own:
    // "2" becomes "S2".
    static void codes(const QStringList& list) {
        for (const QString& c : list)
            dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES (?, ?, 'N')", {c, c == "999" ? "Admin" : "S" + c});
    }
    // nextStaffCode works inside a unit of work, so the helper opens one for this single question
    // and commits it before returning the code.
    static QString next() {
        platform::UnitOfWork uow(dbZorid);
        const QString c = nextStaffCode(uow);
        uow.commit();
        return c;
    }
};

// codColl "0" stands for a new entry: saveStaff picks the code and returns it. A caller that wants
// to change a stored row puts that row's code here instead.
StaffEntry member(const QString& surname) {
    StaffEntry e;
    e.codColl = "0";
    e.cognome = surname;
    e.nome = "Ada";
    e.qualifica = " ";
    return e;
}

}  // namespace

// Codes count by their numeric value, and one that is not a number is passed over: {"9", "C05",
// "3"} gives 10, and "C05" alone gives 1, as an empty table does.
TEST(StaffCodes, LargestNumericCodeOrHighWaterPlusOne) {
    struct Case {
        QStringList codes;
        QString next;
    } cases[] = {{{}, "1"}, {{"1", "2", "10", "999"}, "1000"}, {{"C05"}, "1"}, {{"9", "C05", "3"}, "10"}};
    // The site is rebuilt for each case. The case with 999 comes before {"C05"}, which expects 1,
    // so neither rows nor a high-water mark may carry over.
    for (const Case& c : cases) {
        StaffSite site;
        site.codes(c.codes);
        EXPECT_EQ(site.next(), c.next) << qPrintable(c.codes.join(","));
    }
    // A deleted top code is not handed out again.
    StaffSite site;
    // These saves take the codes 1, 2 and 3. With 3 deleted the largest code left is 2, so
    // counting from the rows alone would give 3 again; the high-water mark makes it 4.
    for (int i = 0; i < 3; ++i) saveStaff(member(QString("S%1").arg(i)));
    EXPECT_EQ(deleteStaff({"3"}), 1);
    EXPECT_EQ(saveStaff(member("Nuovo")), "4");
}

// Runs in a process of its own with the database path, the number of saves and the surname as
// arguments. It opens the given file directly, since building a StaffSite here would delete the
// rows the other process has saved. An AppError becomes exit code 1, which the parent checks.
ORDALIS_TEST_CHILD(addStaff) {
    try {
        dbZorid.open(args.value(0));
        for (int i = 0; i < args.value(1).toInt(); ++i) saveStaff(member(args.value(2)));
    } catch (const AppError& e) {
        fprintf(stderr, "child: %d %s\n", e.number, qPrintable(e.description));
        return 1;
    }
    return 0;
}

// The two final counts check different things: 30 rows mean that no save of the 2 x 15 was lost,
// 30 distinct codes that no code was given out twice.
TEST(StaffCodes, TwoStationsGetDistinctCodes) {
    StaffSite site;
    const QString file = dbZorid.path();
    std::vector<std::unique_ptr<QProcess>> procs;
    // Both children are started before either is waited for. Waiting inside this loop would run
    // them one after the other, and their saves could never meet.
    for (const char* who : {"P1", "P2"}) procs.emplace_back(startTestChild("addStaff", {file, "15", who}));
    for (auto& p : procs) {
        // The exit code means something only once the process has ended. If the wait times out,
        // the test stops here and the unique_ptrs destroy the QProcess objects, which kills a
        // child still running.
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM Collaboratori").toInt(), 30);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(DISTINCT CodColl) FROM Collaboratori").toInt(), 30);
}

TEST(StaffConversions, PayHoursDateAndProvince) {
    struct Pay {
        QString text;
        Currency value;
    } pays[] = {{"7,50", Currency::fromText("7.5")}, {"dieci", Currency()}, {"", Currency()}, {"12", Currency(12)}};
    // The comma is the decimal separator. Text that is no number and empty text both give a zero
    // amount, not an error.
    for (const Pay& p : pays) EXPECT_EQ(staffPay(p.text), p.value) << qPrintable(p.text);
    struct Hours {
        QString text;
        qint16 value;
    } hours[] = {{"7,5", 8}, {"6,5", 6}, {"", 0}, {"otto", 0}, {"40", 40}};
    // Hours are whole numbers and a half goes to the even neighbour: 7,5 becomes 8, but 6,5
    // becomes 6. Plain rounding up would fail the second case.
    for (const Hours& h : hours) EXPECT_EQ(staffHours(h.text), h.value) << qPrintable(h.text);
    // The result is a qint16, which ends at 32767. A larger number must throw, not wrap round to a
    // negative one.
    EXPECT_THROW(staffHours("40000"), AppError);
    // An empty date is accepted because the field may be left blank. "31/02/1980" has the right
    // shape but names no day of the calendar, so shape alone is not enough.
    EXPECT_TRUE(staffDateAccepted(""));
    EXPECT_TRUE(staffDateAccepted("12/05/1925"));
    EXPECT_FALSE(staffDateAccepted("31/02/1980"));
    EXPECT_FALSE(staffDateAccepted("abc"));

    StaffSite site;
    // The apostrophe must reach the table and come back unchanged, which a surname pasted into the
    // SQL text would not survive.
    StaffEntry e = member("D'Amico");
    e.provincia = "Milano";
    e.pagaOraria = "7,50";
    e.oreLavorative = "7,5";
    e.dataNascita = "12/05/1925";
    const QString code = saveStaff(e);
    QSqlQuery q = dbZorid.query("SELECT Prov, POraria, OreLav, DataNascita, LuogoNascita, Cognome FROM Collaboratori WHERE CodColl = ?",
                                {code});
    ASSERT_TRUE(q.next());
    // The province is cut to its first two characters with their case kept: "Milano" becomes "Mi",
    // not "MI".
    EXPECT_EQ(q.value(0).toString(), "Mi");
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 7.5);
    EXPECT_EQ(q.value(2).toInt(), 8);
    EXPECT_EQ(q.value(3).toDateTime().date(), QDate(1925, 5, 12));
    // The birthplace was never filled in, and it is stored as one space, neither NULL nor an empty
    // string.
    EXPECT_EQ(q.value(4).toString(), " ");
    EXPECT_EQ(q.value(5).toString(), "D'Amico");
    const std::optional<StaffEntry> back = readStaff(code);
    ASSERT_TRUE(back);
    // The pay comes back from the stored number, not from the typed text, so "7,50" loses its last
    // zero.
    EXPECT_EQ(back->pagaOraria, "7,5");
    EXPECT_EQ(back->dataNascita, "12/05/1925");

    // Saved again with an empty date box: the stored date stays.
    e.codColl = code;
    e.dataNascita.clear();
    // The entry now carries the code of the first save, so this one rewrites that row; the count
    // of 1 below would be 2 if it had inserted.
    saveStaff(e);
    EXPECT_EQ(dbZorid.scalar("SELECT DataNascita FROM Collaboratori WHERE CodColl = ?", {code}).toDateTime().date(), QDate(1925, 5, 12));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM Collaboratori").toInt(), 1);

    QString s = "12";
    EXPECT_EQ(ControlloEuro(s), "12,00");
    // Decimals are filled up to two, never cut: "12," gains two zeros, "12,5" one, and "12,345"
    // stays. Empty text becomes ",00" with no zero before the comma.
    for (auto [in, out] : {std::pair{"12,", "12,00"}, {"12,5", "12,50"}, {"12,345", "12,345"}, {"", ",00"}}) {
        QString t = in;
        EXPECT_EQ(ControlloEuro(t), out);
    }
}

// The comparison with "Admin" respects case, so "ADMIN" and "admin" are ordinary employees: of
// four rows, three are listed.
TEST(StaffList, ExactlyAdminHidden) {
    StaffSite site;
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('999', 'Admin', ' '), ('2', 'ADMIN', 'A'), "
                 "('3', 'admin', 'B'), ('4', 'Bianchi', 'C')");
    ListModel list;
    defineStaffColumns(list);
    const StaffListFill fill = loadStaff(list);
    EXPECT_EQ(fill.count, 3);
    // The surnames start with a blank entry, so they number one more than the rows. As list rows
    // count from 1, index 1 means the same employee in both: "ADMIN", code 2.
    EXPECT_EQ(fill.cognomi, QStringList({" ", "ADMIN", "admin", "Bianchi"}));
    EXPECT_EQ(list.item(1).Text, "2");
}

TEST(StaffDelete, CheckedRowsInOneUnit) {
    StaffSite site;
    site.codes({"1", "2", "3"});
    dbZorid.exec("CREATE TRIGGER refuse BEFORE DELETE ON Collaboratori WHEN OLD.CodColl = '3' BEGIN SELECT RAISE(ABORT, 'no'); END");
    // Code 1 comes first and passes the trigger, then 3 is refused. The count of 3 afterwards
    // shows that the deletion of 1 was undone as well.
    EXPECT_THROW(deleteStaff({"1", "3"}), AppError);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM Collaboratori").toInt(), 3);
    EXPECT_EQ(deleteStaff({"1", "2"}), 2);
}

TEST(StaffWindow, FailuresShownAndUnknownCodeReset) {
    StaffSite site;
    // The row has to exist before the form is created, since the list is filled as the window
    // opens.
    site.codes({"1"});
    frmCollaboratori& w = form<frmCollaboratori>();
    ListModel& list = w.ListCollaboratori->model();
    ASSERT_EQ(list.count(), 1);

    // A code another station has deleted meanwhile: the box goes back to a new entry.
    dbZorid.exec("DELETE FROM Collaboratori");
    // The rows were removed behind the window's back, so the list still shows the old one and it
    // can be selected.
    list.select(1);
    ModalScript gone;
    gone.expect("FrmNewMsgBox").click("CmdOk");
    w.ListCollaboratori_Click();
    EXPECT_TRUE(gone.shown().value(0).texts["LblTitolo"].startsWith("Attenzione. Codice non Trovato -"));
    EXPECT_EQ(w.txtCodColl->text(), "0");

    // A store that fails is reported, not shown as a success, and the boxes stay.
    dbZorid.exec("CREATE TRIGGER refuse BEFORE INSERT ON Collaboratori BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The code box holds "0" at this point, so saving means an INSERT, the statement the trigger
    // refuses.
    w.txtCognome->setEditText("Verdi");
    w.TxtNome->setEditText("Ada");
    ModalScript failed;
    failed.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdSalva_Click();
    EXPECT_TRUE(failed.shown().value(0).texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "));
    EXPECT_EQ(w.txtCognome->currentText(), "Verdi");
    dbZorid.exec("DROP TRIGGER refuse");

    // The date check, then a save: the list is refilled and the names emptied.
    w.txtData->setText("31/02/1980");
    ModalScript date;
    date.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdSalva_Click();
    EXPECT_EQ(date.shown().value(0).texts["LblTitolo"], "Inserire la Data Corretta.");
    w.txtData->clear();
    ModalScript saved;
    saved.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdSalva_Click();
    EXPECT_EQ(saved.shown().value(0).texts["LblTitolo"], "Inserimento / Modifica  Collaboratore Eseguito con Successo!");
    // The number is 1 again: the earlier row came and went by plain SQL, and the refused insert
    // used up no code.
    EXPECT_EQ(w.txtCodColl->text(), "1");
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(w.txtCognome->currentText(), "");
    w.Unload();
}

TEST(StaffWindow, KeyRulesOfTheBoxes) {
    StaffSite site;
    frmCollaboratori& w = form<frmCollaboratori>();
    struct Case {
        QLineEdit* box;
        QString typed, shown;
    } cases[] = {
        {w.txtCodiceFiscale, "abc 1-d", "ABC1D"},
        {w.txtCodiceFiscale, "RSSMRA80A01H501UX", "RSSMRA80A01H501U"},  // the 17th is dropped
        {w.txtCAP, "401234", "40123"},
        {w.txtCellulare, "333/12a", "333/12"},
        {w.txtData, "1a2/05/19x25", "12/05/1925"},
        {w.txtPartitaIVA, "12 ab34", "1234"},
    };
    for (const Case& c : cases) {
        // Emptying matters for the box that appears twice: with "ABC1D" left in it, only 11 of its
        // 16 places would be free for the next text.
        c.box->clear();
        // The rules act on single keys, so the text has to be typed; setText sends no key events.
        // Unwanted characters vanish while the rest goes on: "1a2/05/19x25" loses the a and the x
        // and keeps its slashes.
        QTest::keyClicks(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.shown) << qPrintable(c.typed);
    }
    // Enter in the date box: a day that does not exist is refused and emptied.
    w.txtData->setText("31/02/2020");
    ModalScript bad;
    bad.expect("FrmNewMsgBox").click("CmdOk");
    QTest::keyClick(w.txtData, Qt::Key_Return);
    // Enter in the box has a message of its own; saving with such a date answers "Inserire la Data
    // Corretta." instead, and only Enter is shown here to empty the box.
    EXPECT_EQ(bad.shown().value(0).texts["LblTitolo"], "Data non valida");
    EXPECT_EQ(w.txtData->text(), "");
    w.Unload();
}

TEST(StaffWindow, ModulePasswordAskedWhoeverOpensIt) {
    StaffSite site;
    // A row under the window's name with a value in sub-item 2 makes frmCodice appear first.
    // Leaving that by CmdEsci must keep the window from being loaded.
    ListItem& row = LstModuliPw(2).add("frmCollaboratori");
    row.setSubItems(2, "x");
    ModalScript script;
    script.expect("frmCodice").click("CmdEsci");
    showWindowOrFeatureToCome("frmCollaboratori", "frmCollaboratori", vbModal);  // as the set-up window opens it
    EXPECT_FALSE(isFormLoaded("frmCollaboratori"));
    // The module list outlives this test, so the row added above is taken out again. Rows count
    // from 1, which makes count() the index of the last one.
    LstModuliPw(2).remove(LstModuliPw(2).count());
}

// Each opening shows the period at the program's day of that opening, the time-card page off.
TEST(StaffWindow, TimeCardPageOffAndNoCardReader) {
    StaffSite site;
    platform::ManualClock clock(QDateTime(QDate(2025, 3, 9), QTime(10, 0)));
    // Declared after the clock it refers to, so it is destroyed first and never refers to a clock
    // that is gone.
    platform::ScopedClock scope(clock);
    // Two days in a row show that the dates are set at each opening; dates kept from the first one
    // would fail on the second.
    for (const QDate day : {QDate(2025, 3, 9), QDate(2025, 3, 10)}) {
        clock.set(QDateTime(day, QTime(10, 0)));
        frmCollaboratori& opened = form<frmCollaboratori>();
        EXPECT_EQ(opened.MaskDal->date(), day);
        EXPECT_EQ(opened.MaskAl->date(), day);
        // The page is switched on by hand before closing, so the check after the loop proves that
        // a new opening switches it off again.
        opened.SSTabCollaboratori->setTabEnabled(1, true);
        opened.CmdUscita_Click();
        ASSERT_FALSE(isFormLoaded("frmCollaboratori"));
    }
    frmCollaboratori& w = form<frmCollaboratori>();
    EXPECT_FALSE(w.SSTabCollaboratori->isTabEnabled(1));
    EXPECT_EQ(w.SSTabCollaboratori->currentIndex(), 0);
    ModalScript script;
    // Answers are used in the order they are queued: the first box belongs to the click on image
    // 4, the second to cmdTrovaEU, pressed with no employee selected.
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.ImgSfondo_Click(4);  // the skin of "Chip Card"
    w.cmdTrovaEU_Click();
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Nessun lettore di chip card installato!");
    EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Selezionare un dipendente");
    w.Unload();
}

// The qualification list follows the table the editor leaves; a name picked in its drop-down
// loads the first employee of the list who has it; Enter passes the focus on field by field.
TEST(StaffWindow, QualificationsNameJumpAndEnter) {
    StaffSite site;
    dbZorid.exec("DELETE FROM TabQualifiche");
    dbZorid.exec("INSERT INTO TabQualifiche (CodQualifica, Descrizione) VALUES (1, 'Cuoco'), (2, NULL), (3, 'Cameriere')");
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome, Qualifica) VALUES "
                 "('1', 'Rossi', 'Ada', 'Cuoco'), ('2', 'Bianchi', 'Ada', 'Cameriere'), ('3', 'Verdi', 'Bruno', ' ')");
    frmCollaboratori& w = form<frmCollaboratori>();
    w.Show();
    QStringList shown;
    for (int i = 0; i < w.cmbQualifica->count(); ++i) shown << w.cmbQualifica->itemText(i);
    // A blank choice comes first, and Cuoco before Cameriere shows that the list is not sorted by
    // name.
    EXPECT_EQ(shown, QStringList({" ", "Cuoco", "Cameriere"})) << "a description without value is left out";

    // A qualification added in the editor is offered once the editor is closed.
    ModalScript editor;
    // This function runs while CmdTabQualifiche_Click below is still waiting for the editor, so it
    // must end with Unload for that click to go on. The static_cast is unchecked and relies on the
    // form name expected here.
    editor.expect("InsModTabelle").then([](Form& f) {
        auto& e = static_cast<FrmInsModTabelle&>(f);
        EXPECT_EQ(e.caption(), "Inserimento / Modifica Dati: Tabella Qualifiche");
        // The two spare slots stand as empty boxes without captions, the description top left.
        EXPECT_FALSE(e.TxtCampo1[0]->isVisibleTo(&e));
        for (int k = 1; k < 4; ++k) EXPECT_TRUE(e.TxtCampo1[k]->isVisibleTo(&e)) << k;
        EXPECT_TRUE(e.LblCampo1[2]->text().isEmpty());
        EXPECT_TRUE(e.LblCampo1[3]->text().isEmpty());
        // Only heights are compared: box 2 stands below box 1, and box 3 level with it.
        EXPECT_LT(e.TxtCampo1[1]->y(), e.TxtCampo1[2]->y());
        EXPECT_EQ(e.TxtCampo1[1]->y(), e.TxtCampo1[3]->y());
        e.cmdNuovo_Click();
        e.TxtCampo1[1]->setText("Barista");
        e.cmdConferma_Click();
        e.Unload();
    });
    editor.expect("frmInfo");
    editor.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdTabQualifiche_Click();
    EXPECT_NE(w.cmbQualifica->findText("Barista"), -1);
    EXPECT_EQ(w.cmbQualifica->currentIndex(), -1) << "no choice until a record is loaded";

    // Two employees called Ada: the pick loads the one listed first.
    ListModel& list = w.ListCollaboratori->model();
    const int ada = w.TxtNome->findText("Ada");
    ASSERT_NE(ada, -1);
    w.TxtNome->setCurrentIndex(ada);
    // setCurrentIndex does not emit activated, which QComboBox keeps for a choice by the user, so
    // the test sends it itself.
    emit w.TxtNome->activated(ada);
    ASSERT_GT(list.selectedIndex(), 0);
    // The boxes are compared with the selected row, not with fixed names, because two employees
    // share this first name. Sub-item 1 is the surname, 2 the first name, 3 the qualification.
    EXPECT_EQ(list.item(list.selectedIndex()).SubItems(2), "Ada");
    EXPECT_EQ(w.txtCognome->currentText(), list.item(list.selectedIndex()).SubItems(1));
    EXPECT_EQ(w.cmbQualifica->currentText(), list.item(list.selectedIndex()).SubItems(3));

    // Enter: name, surname, date; the qualification to the pay; province and telephone stay.
    const int before = w.TxtNome->count();
    w.activateWindow();
    // Qt gives keyboard focus only within the active window; without this wait focusWidget() could
    // be null below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct Step {
        QWidget* from;
        QWidget* to;
    } steps[] = {{w.TxtNome, w.txtCognome}, {w.txtCognome, w.txtData}, {w.txtLuogo, w.txtIndirizzo},
                 {w.txtCitta, w.txtProvincia}, {w.txtProvincia, w.txtProvincia}, {w.txtTelefono, w.txtTelefono},
                 {w.txtCellulare, w.cmbQualifica}, {w.cmbQualifica, w.txtPagaOraria}, {w.txtAltraQualifica, w.txtPagaOraria}};
    for (const Step& s : steps) {
        s.from->setFocus();
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target, Qt::Key_Return);
        QWidget* now = QApplication::focusWidget();
        // Focus may rest on a widget that stands in for another through a focus proxy, so a match
        // in either direction counts as arrival.
        EXPECT_TRUE(now == s.to || (now && now->focusProxy() == s.to) || (s.to->focusProxy() == now))
            << qPrintable(s.from->objectName()) << " -> " << (now ? qPrintable(now->objectName()) : "none");
    }
    EXPECT_EQ(w.TxtNome->count(), before) << "Enter adds nothing to the names offered";
    w.Unload();
}

// Enter towards a box that cannot take the focus: the failure is logged under the field's own
// name and the key stays as typed, so the focus stays where it was.
TEST(StaffWindow, EnterTowardsABoxThatCannotTakeTheFocusIsLogged) {
    StaffSite site;
    frmCollaboratori& w = form<frmCollaboratori>();
    w.Show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QString log = platform::localPath(errorLogFile());
    // The log may not exist before the first error; that reads as empty text.
    const auto logged = [&] { return platform::fileExists(errorLogFile()) ? platform::readText(log) : QString(); };
    struct Case {
        QWidget* from;
        QWidget* target;
        const char* name;
    } cases[] = {{w.cmbQualifica, w.txtPagaOraria, "CmbQualifica_Keypressed"}, {w.txtCAP, w.txtCodiceFiscale, "TxtCap_Keypressed"},
                 {w.txtData, w.txtLuogo, "TxtData_Keypressed"}};
    for (const Case& c : cases) {
        // Only text added after this point is searched, so an entry left by an earlier case cannot
        // satisfy a later one.
        const qsizetype before = logged().size();
        // A disabled widget refuses the focus, which provokes the failure. It is enabled again at
        // the end of the round so that one case does not affect the next.
        c.target->setEnabled(false);
        c.from->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(QApplication::focusWidget() == c.from || QApplication::focusWidget()->focusProxy() == c.from ||
                    c.from->focusProxy() == QApplication::focusWidget())
            << c.name;
        EXPECT_TRUE(logged().mid(before).contains(QString::fromLatin1(c.name))) << c.name;
        c.target->setEnabled(true);
    }
    w.Unload();
}

// Tab goes on through the boxes that sift their characters as through the others, Shift+Tab back;
// Delete still takes out a character there.
TEST(StaffWindow, TabLeavesTheSiftedBoxes) {
    StaffSite site;
    frmCollaboratori& w = form<frmCollaboratori>();
    w.Show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Tab follows an order of its own, not that of Enter: from txtCellulare Enter leads to
    // cmbQualifica but Tab to txtAltraQualifica, and from txtData Enter aims at txtLuogo but Tab
    // at txtOreLavorative.
    const struct {
        QWidget* from;
        Qt::Key key;
        QWidget* to;
    } steps[] = {{w.txtProvincia, Qt::Key_Tab, w.txtCAP},       {w.txtCAP, Qt::Key_Tab, w.txtTelefono},
                 {w.txtCellulare, Qt::Key_Tab, w.txtAltraQualifica}, {w.txtCodiceFiscale, Qt::Key_Tab, w.txtLuogo},
                 {w.txtData, Qt::Key_Tab, w.txtOreLavorative},   {w.txtPartitaIVA, Qt::Key_Backtab, w.txtPagaOraria}};
    for (const auto& s : steps) {
        s.from->setFocus();
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent together.
        QTest::keyClick(QApplication::focusWidget(), s.key, s.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), s.to) << qPrintable(s.from->objectName());
    }
    w.txtCAP->setText("40123");
    // setText leaves the cursor at the end, where Delete has nothing to remove. From position 0 it
    // takes out the 4.
    w.txtCAP->setCursorPosition(0);
    QTest::keyClick(w.txtCAP, Qt::Key_Delete);
    EXPECT_EQ(w.txtCAP->text(), "0123");
    w.Unload();
}
