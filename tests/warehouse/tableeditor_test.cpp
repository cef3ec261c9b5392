/*
 * Drives the table editor through its buttons and its list, and checks the functions that place
 * its input boxes and convert their text. A TabellaSpec names the database, the table and four
 * slots, of which slot 0 is the key column. A window test first queues in a ModalScript the
 * dialogs it expects, the editor and then each message in order of appearance; InsModTabelle then
 * opens the editor and the queued action runs inside it. The action ends with cmdAnnulla_Click,
 * which closes the window. Tables, dialogs shown and the global RiavvioRichiesto are compared
 * during the action or after it.
 */
#include "core/base/wincolor.h"
#include "core/settings/interfacesettings.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "warehouse/tableeditor.h"
#include "queryrows.h"

#include <QCheckBox>
#include <QSqlRecord>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// RiavvioRichiesto is global and outlives a test. It starts as false here, so a true found later
// was set by the test at hand.
struct EditorSite : UiFixture {
    EditorSite() : UiFixture(RestaurantSite::options()) { RiavvioRichiesto = false; }
};

// The key is Invisibile: it has no visible box, yet its box still holds the key of the row taken.
// The fourth slot has no column behind it.
TabellaSpec colours() {
    TabellaSpec s;
    s.TitoloTabella = "Tabella Colori";
    s.NomeDb = "DbBar";
    s.NomeTabella = "Colori";
    s.sNomeCampo = {"IDTC", "NomeElemento", "Pos", ""};
    s.sTipoCampo = {"Invisibile", "Stringa", "Stringa", "Non Esiste"};
    s.sDescrizio = {"Id Colore", "Nome Elemento", "Posizione", ""};
    s.sNomeCampoOrdLista = "NomeElemento";
    return s;
}

// The editor opened on spec; act runs inside it and must leave it closed.
void openEditor(const TabellaSpec& spec, ModalScript& script, const std::function<void(FrmInsModTabelle&)>& act) {
    // The action is copied into the handler because it runs later, inside InsModTabelle, when
    // openEditor has already returned. The cast relies on the name InsModTabelle standing for a
    // FrmInsModTabelle.
    script.expect("InsModTabelle").then([act](Form& f) { act(static_cast<FrmInsModTabelle&>(f)); });
}

QStringList rows(platform::Database& db, const QString& sql) { return queryRows(db, sql); }

}  // namespace

TEST(TableEditorLayout, OneOrTwoColumnsByTheShownSlots) {
    // Places are shown, left, top and width. Up to two shown slots share one column 9375 wide.
    // From three on there are two columns of 4575, filled downwards first, so the third slot
    // starts the right column at 5880. Both layouts end at the same right edge: 1080 + 9375 = 5880
    // + 4575 = 10455.
    struct Case {
        std::array<QString, 4> types;
        std::array<SlotPlace, 4> places;
    } cases[] = {
        {{"Invisibile", "Stringa", "Stringa", "Invisibile"},
         {{{false}, {true, 1080, 600, 9375}, {true, 1080, 1440, 9375}, {false}}}},
        {{"Invisibile", "Stringa", "Booleano", "Booleano"},
         {{{false}, {true, 1080, 600, 4575}, {true, 1080, 1440, 4575}, {true, 5880, 600, 4575}}}},
        {{"Stringa", "Intero", "Data", "Double"},
         {{{true, 1080, 600, 4575}, {true, 1080, 1440, 4575}, {true, 5880, 600, 4575}, {true, 5880, 1440, 4575}}}},
        {{"Disabilitato", "Stringa", "Non Esiste", "Invisibile"},
         {{{true, 1080, 600, 4575}, {true, 1080, 1440, 4575}, {true, 5880, 600, 4575}, {false}}}},
    };
    for (const Case& c : cases) {
        // Only Invisibile takes a slot out of the layout. In the last case Non Esiste still gets a
        // place, which makes three slots and therefore two columns.
        const auto got = layoutSlots(c.types);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(got[k].shown, c.places[k].shown) << qPrintable(c.types[1] + "," + c.types[2]) << " slot " << k;
            // The position of a slot that is not shown is left open.
            if (!c.places[k].shown) continue;
            EXPECT_EQ(got[k].left, c.places[k].left) << k;
            EXPECT_EQ(got[k].top, c.places[k].top) << k;
            EXPECT_EQ(got[k].width, c.places[k].width) << k;
        }
    }
}

TEST(TableEditorValues, ConversionsByTypeWord) {
    EditorSite site;
    // An empty optional means that the slot yields no value. Text that is no number becomes 0,
    // whereas a date that does not exist, such as 31 February, yields nothing. Dates are read day
    // first, so 03/02 is 3 February. A Booleano looks at the tick and not at the text.
    struct Case {
        QString type, text;
        bool checked;
        std::optional<QVariant> value;
    } cases[] = {
        {"Stringa", "  blu  ", false, QVariant("  blu  ")},
        {"Intero", "12,6", false, QVariant(13)},
        {"Intero", "2,5", false, QVariant(2)},  // half to even
        {"Intero", "abc", false, QVariant(0)},
        {"InteroLungo", "40000", false, QVariant(40000)},
        {"Double", "1,25", false, QVariant(1.25)},
        {"Double", "x", false, QVariant(0.0)},
        {"Data", "31/02/2024", false, std::nullopt},
        {"Data", "03/02/2024", false, QVariant(QDate(2024, 2, 3))},
        {"Booleano", "", true, QVariant(1)},
        {"Disabilitato", "x", false, std::nullopt},
        {"Invisibile", "5", false, std::nullopt},
        {"Non Esiste", "5", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = slotValue(c.type, c.text, c.checked);
        // A mismatch here has to stop the test, since the next line reads both values.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << qPrintable(c.type + " " + c.text);
        // Compared as text, which leaves open the integer type in which the value is held.
        if (got) EXPECT_EQ(got->toString(), c.value->toString()) << qPrintable(c.type + " " + c.text);
    }
    // 40000 is too large for Intero, though InteroLungo takes it above. It is refused with an
    // exception and not cut to fit.
    EXPECT_THROW(slotValue("Intero", "40000", false), AppError);
    EXPECT_EQ(tableEditorDatabase("DbZorid"), nullptr);  // exact words only
    // The result points at the global database object itself.
    EXPECT_EQ(tableEditorDatabase("DbBar"), &DbBar);
}

TEST(TableEditor, ListNewModifyAndBooleanCells) {
    EditorSite site;
    DbBar.exec("INSERT INTO Colori (IDTC, NomeElemento, Pos) VALUES (1, 'Rosso', '1'), (2, 'Blu', '2'), (5, 'Verde', '3')");
    // Keys 1 and 5 remain. The gap makes the two ways of numbering differ: largest plus one is 6,
    // count plus one would be 3.
    DbBar.exec("DELETE FROM Colori WHERE IDTC = 2");
    ModalScript script;
    openEditor(colours(), script, [](FrmInsModTabelle& w) {
        EXPECT_EQ(w.caption(), "Inserimento / Modifica Dati: Tabella Colori");
        ListModel& list = w.ListaTabella->model();
        ASSERT_EQ(list.count(), 2);
        // Rows count from 1 and are sorted by NomeElemento. Text holds the key, SubItems(1) the
        // column after it.
        EXPECT_EQ(list.item(1).SubItems(1), "Rosso");
        EXPECT_EQ(list.item(2).Text, "5");
        EXPECT_FALSE(w.TxtCampo1[0]->isVisibleTo(&w));
        w.cmdNuovo_Click();
        // While a new row is being entered Confirm is in mode 1 and New in mode 2; once the row is
        // confirmed New is back in mode 1 and the boxes are locked.
        EXPECT_EQ(w.mode(w.cmdConferma), 1);
        EXPECT_EQ(w.mode(w.cmdNuovo), 2);
        w.TxtCampo1[1]->setText(" Giallo ");
        w.TxtCampo1[2]->setText("4");
        w.cmdConferma_Click();
        EXPECT_TRUE(RiavvioRichiesto);
        EXPECT_EQ(w.mode(w.cmdNuovo), 1);
        EXPECT_FALSE(w.TxtCampo1[1]->isEnabled());
        // Modify the row of key 5.
        list.select(w.ListaTabella->model().count() == 3 ? 3 : 1);
        // The row is looked up by its key, because the row just added changes the positions in a
        // list sorted by name.
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i).Text == "5") list.select(i);
        w.ListaTabella_Click();
        EXPECT_EQ(w.mode(w.CmdModifica), 1);
        w.CmdModifica_Click();
        EXPECT_EQ(w.TxtCampo1[1]->text(), "Verde");
        w.TxtCampo1[1]->setText("Verde scuro");
        w.cmdConferma_Click();
        // A key that no row has: nothing written.
        w.CmdModifica_Click();
        // The hidden key box decides which row is updated, so changing its text aims the save at
        // key 77.
        w.TxtCampo1[0]->setText("77");
        w.cmdConferma_Click();
        w.cmdAnnulla_Click();
    });
    script.expect("frmInfo");
    script.expect("FrmNewMsgBox").click("CmdOk");  // Aggiornamento eseguito!
    script.expect("FrmNewMsgBox").click("CmdOk");  // Aggiornamento eseguito!
    script.expect("FrmNewMsgBox").click("CmdOk");  // Errore Digitazione
    InsModTabelle(colours());
    // shown() counts the editor itself as 0. The information window is 1, the two confirmations
    // are 2 and 3, and the message for the unknown key is 4.
    EXPECT_EQ(script.shown().value(2).texts["LblTitolo"], "Aggiornamento eseguito!");
    EXPECT_EQ(script.shown().value(4).texts["LblTitolo"], "Errore Digitazione");
    // The new key is the largest plus one, not the count plus one; blanks of a Stringa are kept.
    EXPECT_EQ(rows(DbBar, "SELECT IDTC, NomeElemento, Pos FROM Colori ORDER BY IDTC"),
              QStringList({"1|Rosso|1", "5|Verde scuro|3", "6| Giallo |4"}));
    // The section name ends in the table's name, which keeps the entries of one edited table apart
    // from those of another.
    EXPECT_TRUE(site.readFile("Liste.ini").contains("[InsModTabColori]"));
}

TEST(TableEditor, DisabledKeyOnCategoriesIsLargestPlusOne) {
    EditorSite site;
    DbBar.exec("INSERT INTO GeneriMagazzino (Cod, Descrizione) VALUES (1, 'A'), (2, 'B'), (7, 'C')");
    TabellaSpec s;
    s.TitoloTabella = "Tabella Generi di Magazzino";
    s.NomeDb = "DbBar";
    s.NomeTabella = "GeneriMagazzino";
    s.sNomeCampo = {"Cod", "Descrizione", "Note", ""};
    // Disabilitato, unlike Invisibile, shows the key box but does not let the user type in it.
    s.sTipoCampo = {"Disabilitato", "Stringa", "Stringa", "Non Esiste"};
    s.sDescrizio = {"Codice", "Descrizione", "Note", ""};
    s.sNomeCampoOrdLista = "Descrizione";
    ModalScript script;
    QString shownKey;
    openEditor(s, script, [&](FrmInsModTabelle& w) {
        EXPECT_FALSE(w.TxtCampo1[0]->isEnabled());
        w.cmdNuovo_Click();
        w.TxtCampo1[1]->setText("D");
        // Slots 1 and 2 blank: refused, nothing written, no restart asked.
        w.TxtCampo1[1]->clear();
        // A note alone is not enough: with the description blank, Confirm answers "Nessun campo
        // riempito".
        w.TxtCampo1[2]->setText("solo note");
        w.cmdConferma_Click();
        EXPECT_FALSE(RiavvioRichiesto);
        w.TxtCampo1[1]->setText("D");
        w.TxtCampo1[2]->clear();
        // The new key appears in its box only in the course of the confirm, so a listener is
        // attached before it. Blank texts are skipped, so that clearing the box afterwards does
        // not lose the key.
        QObject::connect(w.TxtCampo1[0], &QLineEdit::textChanged, [&](const QString& t) {
            if (!t.isEmpty()) shownKey = t;
        });
        w.cmdConferma_Click();
        w.cmdAnnulla_Click();
    });
    script.expect("frmInfo");
    script.expect("FrmNewMsgBox").click("CmdOk");  // Nessun campo riempito
    script.expect("FrmNewMsgBox").click("CmdOk");
    InsModTabelle(s);
    EXPECT_EQ(script.shown().value(2).texts["LblTitolo"], "Nessun campo riempito");
    // The largest key is 7, so the new one is 8, although the table has only three rows.
    EXPECT_EQ(shownKey, "8");
    EXPECT_EQ(DbBar.scalar("SELECT Cod FROM GeneriMagazzino WHERE Descrizione = 'D'").toInt(), 8);
}

// A key column holding text that reads as a number ("01"): the row is found by its key as typed
// and changed, the row of key "1" left as it was.
TEST(TableEditor, ModifyARowWhoseTextKeyLooksLikeANumber) {
    EditorSite site;
    DbPuntoCassa.exec("INSERT INTO Tipo_Operazione (Codice, Descrizione, Segno) VALUES ('01', 'Carico', '+'), ('1', 'Uno', '+')");
    TabellaSpec s;
    s.TitoloTabella = "Tabella Causali dei movimenti interni";
    s.NomeDb = "DbPuntoCassa";
    s.NomeTabella = "Tipo_Operazione";
    // The column is written in lower case here and with a capital in the SQL below; SQLite does
    // not distinguish case in column names.
    s.sNomeCampo = {"Codice", "descrizione", "", ""};
    s.sTipoCampo = {"Invisibile", "Stringa", "Non Esiste", "Non Esiste"};
    s.sDescrizio = {"Codice", "descrizione", "", ""};
    s.sNomeCampoOrdLista = "Descrizione";
    ModalScript script;
    openEditor(s, script, [](FrmInsModTabelle& w) {
        ListModel& list = w.ListaTabella->model();
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i).Text == "01") list.select(i);
        w.ListaTabella_Click();
        w.CmdModifica_Click();
        w.TxtCampo1[1]->setText("Carico merce");
        w.cmdConferma_Click();
        w.cmdAnnulla_Click();
    });
    // Changing a row brings up only the confirmation; the information window belongs to entering a
    // new row.
    script.expect("FrmNewMsgBox").click("CmdOk");
    InsModTabelle(s);
    EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Aggiornamento eseguito!");
    EXPECT_EQ(rows(DbPuntoCassa, "SELECT Codice, Descrizione FROM Tipo_Operazione ORDER BY Codice"),
              QStringList({"01|Carico merce", "1|Uno"}));
}

TEST(TableEditor, DeleteTickedRowsByTextOrNumber) {
    EditorSite site;
    DbPuntoCassa.exec("INSERT INTO Tipo_Operazione (Codice, Descrizione, Segno) VALUES ('01', 'Carico', '+'), ('1', 'Uno', '+'), "
                      "('02', 'Scarico', '-')");
    TabellaSpec s;
    s.TitoloTabella = "Tabella Causali dei movimenti interni";
    s.NomeDb = "DbPuntoCassa";
    s.NomeTabella = "Tipo_Operazione";
    s.sNomeCampo = {"Codice", "descrizione", "Segno", ""};
    s.sTipoCampo = {"Invisibile", "Stringa", "Invisibile", "Invisibile"};
    s.sDescrizio = {"Codice", "descrizione", "Segno", ""};
    s.sNomeCampoOrdLista = "Descrizione";
    ModalScript script;
    openEditor(s, script, [](FrmInsModTabelle& w) {
        w.CmdElimina_Click();  // nothing ticked
        ListModel& list = w.ListaTabella->model();
        // items() gives read-only access. The cast lets the test set the ticks directly, without
        // mouse clicks.
        for (ListItem& it : const_cast<std::vector<ListItem>&>(list.items())) it.Checked = it.Text == "01";
        w.CmdElimina_Click();  // declined
        // The ticks have to be set again: coming back from the declined question rebuilds the list
        // and clears them. The items are fetched anew for the same reason.
        for (ListItem& it : const_cast<std::vector<ListItem>&>(list.items())) it.Checked = it.Text == "01";
        w.CmdElimina_Click();
        EXPECT_EQ(list.count(), 2);
        w.cmdAnnulla_Click();
    });
    // The four messages follow the three clicks on Delete: the first click gives one message, the
    // second a question answered with no, and the third a question answered with yes and then the
    // report.
    script.expect("FrmNewMsgBox").click("CmdOk");       // nessuna voce selezionata
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no
    script.expect("FrmNewMsgBox").click("CmdOk");       // yes
    script.expect("FrmNewMsgBox").click("CmdOk");       // Eliminazione eseguita!
    InsModTabelle(s);
    EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "nessuna voce selezionata");
    // Compared as text: "1" stays.
    EXPECT_EQ(rows(DbPuntoCassa, "SELECT Codice FROM Tipo_Operazione ORDER BY Codice"), QStringList({"02", "1"}));

    // The second half deletes from a table whose keys are numbers, with two rows ticked and a
    // single question for both.
    DbBar.exec("INSERT INTO Colori (IDTC, NomeElemento) VALUES (3, 'Nero'), (4, 'Bianco')");
    ModalScript second;
    openEditor(colours(), second, [](FrmInsModTabelle& w) {
        ListModel& list = w.ListaTabella->model();
        for (ListItem& it : const_cast<std::vector<ListItem>&>(list.items())) it.Checked = true;
        w.CmdElimina_Click();
        EXPECT_EQ(list.count(), 0);
        w.cmdAnnulla_Click();
    });
    // First the question, then the report that the rows are deleted.
    second.expect("FrmNewMsgBox").click("CmdOk");
    second.expect("FrmNewMsgBox").click("CmdOk");
    InsModTabelle(colours());
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Colori").toInt(), 0);
}

TEST(TableEditor, NoKeyColumnOpensNothing) {
    EditorSite site;
    TabellaSpec s = colours();
    // Without the name of the key column no row could be addressed for a change or a deletion, so
    // InsModTabelle gives up without showing a window.
    s.sNomeCampo[0].clear();
    InsModTabelle(s);  // the strict driver fails the test on any window
    EXPECT_EQ(formregistry::find("InsModTabelle"), nullptr);
}

// The list in the station's list colours.
TEST(TableEditor, TheListTakesTheStationsListColours) {
    EditorSite site;
    InterfaceSettings& ui = interfaceSettings();
    // The two values differ, so that background and text colour taken the wrong way round would be
    // noticed. They are set before the editor opens.
    ui.ListBackColor1 = 0x00500000;
    ui.ListForeColor1 = 0x00510000;
    WinColor back = 0, fore = 0;
    ModalScript script;
    openEditor(colours(), script, [&](FrmInsModTabelle& w) {
        // The colours are read while the window is open and kept in locals for the checks after it
        // has closed.
        back = backColor(w.ListaTabella);
        fore = foreColor(w.ListaTabella);
        w.cmdAnnulla_Click();
    });
    InsModTabelle(colours());
    EXPECT_EQ(back, 0x00500000u);
    EXPECT_EQ(fore, 0x00510000u);
}

// A row the database refuses to save is not reported as saved: the failure is logged, the list
// keeps the stored text and the window stays in its editing mode with what was typed.
TEST(TableEditor, ARefusedSaveIsNotReportedAsDone) {
    EditorSite site;
    DbBar.exec("INSERT INTO Colori (IDTC, NomeElemento, Pos) VALUES (1, 'Rosso', '1')");
    // The triggers come after the first row is stored, since NoInsert would refuse that one too.
    DbBar.exec("CREATE TRIGGER NoChange BEFORE UPDATE ON Colori BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    DbBar.exec("CREATE TRIGGER NoInsert BEFORE INSERT ON Colori BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    ModalScript script;
    openEditor(colours(), script, [](FrmInsModTabelle& w) {
        ListModel& list = w.ListaTabella->model();
        ASSERT_EQ(list.count(), 1);
        list.select(1);
        w.ListaTabella_Click();
        w.CmdModifica_Click();
        w.TxtCampo1[1]->setText("Nero");
        w.cmdConferma_Click();
        // The list must go on showing what the table holds, while the box further down keeps the
        // refused "Nero" for another attempt.
        EXPECT_EQ(list.item(1).SubItems(1), "Rosso");
        EXPECT_EQ(w.mode(w.cmdConferma), 1);
        EXPECT_TRUE(w.TxtCampo1[1]->isEnabled());
        EXPECT_EQ(w.TxtCampo1[1]->text(), "Nero");
        // A new row refused the same way adds no row to the list.
        w.cmdNuovo_Click();
        w.TxtCampo1[1]->setText("Giallo");
        w.cmdConferma_Click();
        EXPECT_EQ(list.count(), 1);
        EXPECT_EQ(w.mode(w.cmdConferma), 1);
        w.cmdAnnulla_Click();
    });
    // One information window for the refused change, then one for the new entry and one for its
    // refusal. None of them is the confirmation that follows a successful save.
    script.expect("frmInfo");  // Nessuna Modifica effettuata
    script.expect("frmInfo");  // Inserimento Dati
    script.expect("frmInfo");  // Nessuna Modifica effettuata
    InsModTabelle(colours());
    for (const ShownDialog& d : script.shown()) EXPECT_NE(d.texts.value("LblTitolo"), "Aggiornamento eseguito!");
    EXPECT_EQ(script.shown().value(1).texts.value("lblMsg"), "Nessuna Modifica effettuata");
    EXPECT_EQ(rows(DbBar, "SELECT NomeElemento FROM Colori"), QStringList({"Rosso"}));
    // One log line for each of the two refused saves. The filter is case-sensitive, and the log
    // writes the name with a capital C, unlike the method called above.
    EXPECT_EQ(site.logLines().filter("CmdConferma_Click").size(), 2);
}

// Coming back to the editor from a message rebuilds its list from the table: a row written
// meanwhile shows, the row taken and the ticks are gone, the input boxes keep what they showed.
TEST(TableEditor, ComingBackFromAMessageRebuildsTheList) {
    EditorSite site;
    DbBar.exec("INSERT INTO Colori (IDTC, NomeElemento, Pos) VALUES (1, 'Rosso', '1'), (2, 'Blu', '2')");
    ModalScript script;
    openEditor(colours(), script, [](FrmInsModTabelle& w) {
        ListModel& list = w.ListaTabella->model();
        ASSERT_EQ(list.count(), 2);
        // Sorted by name, row 1 is Blu and not the row with key 1.
        list.select(1);
        w.ListaTabella_Click();
        EXPECT_EQ(w.TxtCampo1[1]->text(), "Blu");
        // Written directly to the table, so the open list cannot know of it until it is rebuilt.
        DbBar.exec("INSERT INTO Colori (IDTC, NomeElemento, Pos) VALUES (3, 'Verde', '3')");
        w.CmdElimina_Click();  // nothing ticked: the message, then back
        EXPECT_EQ(list.count(), 3);
        // Rows count from 1, so 0 means that none is selected.
        EXPECT_EQ(list.selectedIndex(), 0);
        EXPECT_EQ(w.TxtCampo1[1]->text(), "Blu");
        w.cmdAnnulla_Click();
    });
    script.expect("FrmNewMsgBox").click("CmdOk");
    InsModTabelle(colours());
}

namespace {

// A press and release of the mouse on row's tick box (row from 1), or on its text.
void clickRow(ListView* view, int row, bool onTickBox) {
    // Rows count from 1 for the caller and from 0 in Qt's model. The call is qualified because
    // ListView has a model() of its own, which returns the ListModel.
    const QRect cell = view->visualRect(view->QTreeView::model()->index(row - 1, 0));
    QStyleOptionViewItem opt;
    opt.initFrom(view->viewport());
    opt.rect = cell;
    // The style places a tick box only for an item said to have one. With the text flag as well,
    // the rectangle matches a row that has both.
    opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect tick = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view);
    // Four pixels inside the right edge is far from the tick box at the start of the cell, so that
    // click meets only the text side.
    const QPoint at = onTickBox ? tick.center() : QPoint(cell.right() - 4, cell.center().y());
    // The cell's rectangle is in viewport coordinates, and item views take their mouse events
    // there, so the click goes to the viewport and not to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

// A tap on a row's tick box ticks that row and takes it into the panel, as a tap on its text
// does: the panel never shows one row while another is the one ticked.
TEST(TableEditor, ATickedRowIsTheRowThePanelShows) {
    EditorSite site;
    DbBar.exec("INSERT INTO Colori (IDTC, NomeElemento, Pos) VALUES (1, 'Rosso', '1'), (2, 'Blu', '2'), (3, 'Verde', '3')");
    ModalScript script;
    openEditor(colours(), script, [](FrmInsModTabelle& w) {
        ListModel& list = w.ListaTabella->model();
        ASSERT_EQ(list.count(), 3);  // Blu, Rosso, Verde
        // Row 1 is taken first, so the panel already shows Blu when row 3 is ticked. A tick that
        // did not take its row would leave Blu standing there.
        clickRow(w.ListaTabella, 1, false);
        EXPECT_EQ(w.TxtCampo1[1]->text(), "Blu");
        clickRow(w.ListaTabella, 3, true);
        EXPECT_TRUE(list.item(3).Checked);
        EXPECT_EQ(list.selectedIndex(), 3);
        // The hidden key box has to follow too, because a later save finds its row by that key.
        EXPECT_EQ(w.TxtCampo1[0]->text(), "3");
        EXPECT_EQ(w.TxtCampo1[1]->text(), "Verde");
        // Modify then takes the ticked row too.
        w.CmdModifica_Click();
        EXPECT_EQ(w.TxtCampo1[1]->text(), "Verde");
        w.cmdAnnulla_Click();
    });
    InsModTabelle(colours());
}
