/*
 * Runs the list search on small in-memory lists with real Qt widgets and checks which rows stay,
 * what the box holds and what state the list keeps. CercaLista takes a key code: a typed character
 * not yet in the box, 8 or 27 to restore the rows, 13 or 0 to search for the text in the box. The
 * full rows are saved in the list's own search member, so a call's outcome depends on earlier
 * calls on that list. CaricaComboListe has to fill the combo first, since the combo's text picks
 * the column searched.
 */
#include "core/base/translation.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listsearch.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// The wine name is cell 1, since cells count from 0 but columns and items from 1. "ros" occurs in
// three names, in PROSECCO only inside the word and in capitals. Tag keeps the original position,
// id1 to id4.
ListModel wines(const QString& name = "lvVini") {
    ListModel m;
    m.Name = name;
    m.addColumn("Codice", 1000);
    m.addColumn("Vino", 2000);
    const char* rows[][2] = {{"1", "Rosso"}, {"2", "PROSECCO"}, {"3", "Bianco"}, {"4", "Rosato"}};
    for (auto& r : rows) {
        ListItem& it = m.add(r[0]);
        it.setSubItems(1, r[1]);
        it.Tag = QString("id%1").arg(r[0]);
    }
    return m;
}

QStringList column(const ListModel& m, int cell) {
    QStringList out;
    for (int i = 1; i <= m.count(); ++i) out << m.item(i).cell(cell);
    return out;
}

// The panel of a window: the combo on the "Vino" column, the box and the button.
void press(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &e);
}

// window must stay the first member: members are built in order and the initializers below use it
// as parent. It also deletes the widgets, so the raw pointers need no delete.
struct Panel {
    QWidget window;
    QGroupBox* frame = new QGroupBox(&window);
    QComboBox* combo = new QComboBox(frame);
    QLineEdit* box = new QLineEdit(frame);
    QPushButton* button = new QPushButton(frame);
    explicit Panel(const ListModel& list) {
        CaricaComboListe(combo, list, 2, 2, 0, frame, box, button, false, nullptr, false, nullptr);
    }
    // Returns the result of the last character alone, so a test that cares about earlier ones
    // calls this once per key.
    bool type(ListModel& list, const QString& chars) {
        bool last = false;
        for (QChar c : chars) {
            // The call comes before the append, as a key handler runs before the box changes: on
            // the s of "ros" the box still holds "ro".
            last = CercaLista(combo, box, list, static_cast<qint16>(c.unicode()));
            box->setText(box->text() + c);  // the key still reaches the box
        }
        return last;
    }
};

}  // namespace

TEST(ListSearch, TypingNarrowsFromTheSavedListAndBackspacePutsItBack) {
    UiFixture site;
    ListModel list = wines();
    Panel p(list);
    EXPECT_EQ(p.combo->currentText(), "Vino");

    // One or two typed characters return false and leave all four rows, though the first already
    // saves the copy. Filtering begins with the third.
    EXPECT_FALSE(p.type(list, "r"));
    EXPECT_TRUE(list.search.ListaSalvata);
    EXPECT_FALSE(p.type(list, "o"));
    EXPECT_EQ(list.count(), 4);
    EXPECT_TRUE(p.type(list, "s"));
    EXPECT_EQ(column(list, 1), (QStringList{"Rosso", "PROSECCO", "Rosato"}));
    EXPECT_EQ(list.item(3).Tag, "id4");  // rows come back whole

    // The fourth character filters the saved full list, here after the window narrowed it itself.
    list.remove(1);
    // Rosso was just removed from the rows shown, yet "ross" finds it, so the rows must come from
    // the saved copy.
    EXPECT_TRUE(p.type(list, "s"));
    EXPECT_EQ(column(list, 1), (QStringList{"Rosso"}));

    // 8 is the backspace character. It empties the whole box instead of taking one letter off,
    // restores the original order and leaves nothing saved.
    EXPECT_TRUE(CercaLista(p.combo, p.box, list, 8));
    EXPECT_EQ(column(list, 1), (QStringList{"Rosso", "PROSECCO", "Bianco", "Rosato"}));
    EXPECT_EQ(p.box->text(), "");
    EXPECT_EQ(list.search.TestoCerca, "");
    EXPECT_FALSE(list.search.ListaSalvata);
    EXPECT_TRUE(site.logLines().isEmpty());
}

TEST(ListSearch, EnterAndTheSearchButton) {
    UiFixture site;
    ListModel list = wines();
    Panel p(list);

    p.box->setText("   ");
    EXPECT_FALSE(CercaLista(p.combo, p.box, list, 13));
    EXPECT_TRUE(list.search.ListaSalvata);
    EXPECT_EQ(list.count(), 4);

    // Two letters are enough here: the minimum of three holds for typed keys, not for a search
    // with 0 or 13. "an" occurs only in Bianco.
    p.box->setText("an");
    EXPECT_TRUE(CercaLista(p.combo, p.box, list, 0));
    EXPECT_EQ(column(list, 1), (QStringList{"Bianco"}));

    // A search that finds nothing tells the user and shows the full list.
    ModalScript script;
    script.expect("frmInfo");
    p.box->setText("lambrusco");
    EXPECT_TRUE(CercaLista(p.combo, p.box, list, 13));
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Corrispondenza Non Trovata...");
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(p.box->text(), "");
    EXPECT_FALSE(list.search.ListaSalvata);

    // The combo's text names no column: the first column is searched.
    p.combo->setEditable(true);
    // setEditText works only on an editable combo. The "3" searched next occurs in no wine name,
    // so a hit shows that the codes were searched.
    p.combo->setEditText("nessuna");
    p.box->setText("3");
    EXPECT_TRUE(CercaLista(p.combo, p.box, list, 13));
    EXPECT_EQ(column(list, 0), (QStringList{"3"}));
}

TEST(ListSearch, ATypedSearchThatFindsNothingKeepsTheCopy) {
    UiFixture site;
    ListModel list = wines();
    Panel p(list);
    ModalScript script;
    script.expect("frmInfo");
    // x and y are too short to search; z completes "xyz", which matches nothing. The result is
    // still true, and unlike a miss with Enter the copy stays saved.
    EXPECT_TRUE(p.type(list, "xyz"));
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.search.TestoCerca, "");
    EXPECT_TRUE(list.search.ListaSalvata);
}

TEST(ListSearch, EachListKeepsItsOwnCopy) {
    UiFixture site;
    ListModel a = wines("lvA");
    ListModel b;
    b.addColumn("Codice");
    b.addColumn("Cliente");
    b.add("9").setSubItems(1, "Rossi Mario");
    b.add("8").setSubItems(1, "Bianchi");
    Panel pa(a), pb(b);

    EXPECT_TRUE(pa.type(a, "ros"));
    // Backspace on a list that never saved leaves it alone instead of pouring in another list.
    EXPECT_TRUE(CercaLista(pb.combo, pb.box, b, 27));
    EXPECT_EQ(column(b, 1), (QStringList{"Rossi Mario", "Bianchi"}));
    // A search that starts with a blank still filters its own list.
    EXPECT_TRUE(pb.type(b, " ma"));
    // The blank counts as a character, so the third key already filters; " ma" occurs in "Rossi
    // Mario" but not in "Bianchi".
    EXPECT_EQ(column(b, 1), (QStringList{"Rossi Mario"}));
    EXPECT_TRUE(CercaLista(pb.combo, pb.box, b, 8));
    EXPECT_EQ(b.count(), 2);
    EXPECT_EQ(column(a, 1), (QStringList{"Rosso", "PROSECCO", "Rosato"}));
}

TEST(ListSearch, FieldSearchNarrowsFromTheFullList) {
    UiFixture site;
    ListModel list = wines();
    // Unlike CercaLista, which returns true on a miss, this returns false and leaves the rows
    // shown. The column is a cell index from 0, so 1 is the wine name.
    EXPECT_FALSE(CercaCampoLista(list, 1, "lambrusco"));
    EXPECT_EQ(list.count(), 4);
    EXPECT_TRUE(CercaCampoLista(list, 1, "ros"));
    EXPECT_EQ(column(list, 1), (QStringList{"Rosso", "PROSECCO", "Rosato"}));
    EXPECT_TRUE(CercaCampoLista(list, 1, "rosat"));
    EXPECT_EQ(column(list, 1), (QStringList{"Rosato"}));
    EXPECT_FALSE(CercaCampoLista(list, 1, "bianco"));  // not among the rows shown
    LeggiListaSearch(list);
    EXPECT_EQ(list.count(), 4);
    EXPECT_TRUE(FiltraListaSearch(list, "CO", 1));
    EXPECT_EQ(column(list, 1), (QStringList{"PROSECCO", "Bianco"}));
    // On a miss FiltraListaSearch also returns false, but it leaves the list empty.
    EXPECT_FALSE(FiltraListaSearch(list, "zz", 1));
    EXPECT_EQ(list.count(), 0);
}

TEST(ListSearchPanel, LayoutByTheOptionalButtons) {
    struct Case {
        bool select, print;
        int frameWidth, printLeft;
        bool selectVisible;
    };
    // Each optional button adds 420 twips to the frame: 4220, 4640, 5060. The print button stands
    // at 4200 alone and at 4620 when the select button takes that place. 99 is the position set
    // beforehand, which remains when no print button is asked for.
    const Case cases[] = {{false, false, 4220, 99, false}, {true, false, 4640, 99, true},
                          {false, true, 4640, 4200, false}, {true, true, 5060, 4620, true}};
    for (const Case& c : cases) {
        UiFixture site;
        ListModel list = wines();
        QWidget window;
        auto* frame = new QGroupBox(&window);
        auto* combo = new QComboBox(frame);
        auto* box = new QLineEdit(frame);
        auto* search = new QPushButton(frame);
        auto* select = new QPushButton(frame);
        auto* print = new QPushButton(frame);
        setTwipsLeft(print, 99);
        // isVisible is true only if the ancestors are shown too, so the window must be shown
        // before the checks.
        window.show();
        CaricaComboListe(combo, list, 1, 2, 0, frame, box, search, c.select, select, c.print, print);
        SCOPED_TRACE(c.frameWidth);
        EXPECT_EQ(twipsGeometry(frame).width, c.frameWidth);
        EXPECT_EQ(twipsGeometry(frame).height, 550);
        EXPECT_EQ(twipsGeometry(box), (TwipsRect{2040, 190, 1650, 285}));
        EXPECT_EQ(twipsGeometry(search), (TwipsRect{3750, 160, 375, 315}));
        EXPECT_EQ(twipsGeometry(combo).left, 120);
        EXPECT_EQ(twipsGeometry(combo).width, 1850);
        EXPECT_EQ(select->isVisible(), c.selectVisible);
        if (c.select) {
            EXPECT_EQ(twipsGeometry(select).left, 4200);
        }
        EXPECT_EQ(twipsGeometry(print).left, c.printLeft);
        EXPECT_EQ(frame->title(), "Seleziona Colonna  Inserisci Ricerca");
        EXPECT_TRUE(frame->font().bold());
        EXPECT_FALSE(box->font().bold());
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentText(), "Codice");
    }
}

TEST(ListSearchPanel, CaptionPaddingAndAMissingFrame) {
    UiFixture site;
    ListModel list = wines();
    QWidget window;
    auto* frame = new QGroupBox(&window);
    auto* combo = new QComboBox(frame);
    auto* box = new QLineEdit(frame);
    site.useEnglish({{"Seleziona Colonna", "Select Column"}, {"Inserisci Ricerca", "Search"}});
    CaricaComboListe(combo, list, 2, 2, 0, frame, box, nullptr, false, nullptr, false, nullptr);
    // The gap depends on the captions: 9 blanks after the 13 characters of "Select Column", but 2
    // after the 17 of "Seleziona Colonna".
    EXPECT_EQ(frame->title(), "Select Column" + QString(9, ' ') + "Search");

    ListaTraduzioni().clear();
    addTranslation("Seleziona Colonna", "Select the column to search in");  // too long: unchanged
    frame->setTitle("prima");
    CaricaComboListe(combo, list, 2, 2, 0, frame, box, nullptr, false, nullptr, false, nullptr);
    EXPECT_EQ(frame->title(), "prima");

    auto* lone = new QComboBox(&window);
    const int before = site.logLines().size();
    CaricaComboListe(lone, list, 2, 2, 0, nullptr, nullptr, nullptr, false, nullptr, false, nullptr);
    EXPECT_EQ(lone->currentText(), "Vino");
    ASSERT_EQ(site.logLines().size(), before + 1) << "the missing frame's failed read is logged";
    EXPECT_TRUE(site.logLines().last().contains("CaricaComboListe")) << site.logLines().last().toStdString();
}

TEST(ListSearchPanel, KeysOfTheBoxAndTheButtonSearch) {
    UiFixture site;
    ListModel list = wines();
    QWidget window;
    auto* combo = new QComboBox(&window);
    auto* box = new QLineEdit(&window);
    auto* button = new QPushButton(&window);
    CaricaComboListe(combo, list, 2, 2, 0, nullptr, box, button, false, nullptr, false, nullptr);
    int searched = 0;
    connectListSearch(combo, box, button, list, [&] { ++searched; });
    window.show();

    for (QChar c : QString("ROS")) press(box, c.unicode(), c);
    EXPECT_EQ(box->text(), "ROS");
    EXPECT_EQ(column(list, 1), (QStringList{"Rosso", "PROSECCO", "Rosato"}));
    // Only a filter or a restore calls back: R and O count nothing, S makes 1, Escape 2 and the
    // button 3.
    EXPECT_EQ(searched, 1);
    press(box, Qt::Key_Left);  // types nothing
    press(box, Qt::Key_Escape, "\x1b");
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(searched, 2);

    box->setText("bian");
    button->click();
    EXPECT_EQ(column(list, 1), (QStringList{"Bianco"}));
    EXPECT_EQ(searched, 3);
}

// On an English station the column combo shows the columns in English, whether the list's headers
// were translated yet or not, and the chosen column is still the one searched.
TEST(ListSearchPanel, ColumnNamesShownInTheStationLanguage) {
    UiFixture site;
    site.useEnglish({{"Codice", "Code"}, {"Vino", "Wine"}});
    ListModel list = wines();
    QWidget window;
    auto* combo = new QComboBox(&window);
    auto* box = new QLineEdit(&window);
    CaricaComboListe(combo, list, 2, 2, 0, nullptr, box, nullptr, false, nullptr, false, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "Code");
    EXPECT_EQ(combo->itemText(1), "Wine");
    EXPECT_EQ(combo->currentText(), "Wine");
    // The combo shows "Wine" while the list's header still says "Vino". If the two were not
    // matched, the first column would be searched, where "ros" finds nothing.
    box->setText("ros");
    EXPECT_TRUE(CercaLista(combo, box, list, 0));
    EXPECT_EQ(column(list, 1), (QStringList{"Rosso", "PROSECCO", "Rosato"}));

    // Headers already in English stay so.
    list.column(1).Text = "Code";
    list.column(2).Text = "Wine";
    CaricaComboListe(combo, list, 1, 2, 0, nullptr, box, nullptr, false, nullptr, false, nullptr);
    EXPECT_EQ(combo->currentText(), "Code");
    EXPECT_EQ(combo->itemText(1), "Wine");
}
