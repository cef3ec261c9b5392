// The layout check on small windows made to show one fault each, and on their mended forms.
#include "layoutcheck.h"
#include "core/forms/touchkey.h"

#include <QApplication>
#include <QComboBox>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QTableWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds one control of a case and returns it for further settings. The parent owns the new
// control, so a case can drop the pointer. The rectangle is in the parent's coordinates, and the
// object name is what the expected fault texts refer to, as in "w.a". The caption is applied to
// buttons and labels and ignored for other types.
template <class T>
T* at(QWidget* parent, const QString& name, QRect r, const QString& caption = {}) {
    auto* w = new T(parent);
    w->setObjectName(name);
    // The test must be made at compile time: a type such as QComboBox has no setText, and an
    // ordinary if would not compile for it.
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_base_of_v<QLabel, T>) w->setText(caption);
    w->setGeometry(r);
    return w;
}

// One style object is created at the first call and shared by the cases that use it.
// QWidget::setStyle does not take ownership, so the style has to outlive the widgets, which the
// static pointer ensures.
QStyle* fusion() {
    static QStyle* style = QStyleFactory::create("Fusion");
    return style;
}

// Draws each entry as a sample of its own, not as its text.
class SampleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
};

// Rows of a fixed height, whatever the style asks.
class RowsOf : public QStyledItemDelegate {
public:
    RowsOf(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        // Only the height is replaced; the width still comes from the base delegate, so a
        // drop-down with these rows differs from an ordinary one in height alone.
        return {QStyledItemDelegate::sizeHint(o, i).width(), height_};
    }

private:
    int height_;
};

// A list of three rows of the given height.
void tableOfRows(QWidget& w, int height) {
    auto* t = at<QTableWidget>(&w, "l", {10, 10, 300, 200});
    t->setRowCount(3);
    t->setColumnCount(1);
    // The header's smallest allowed section is brought down to 8 px first, so that the 12 px rows
    // one case asks for stay within what the header allows.
    t->verticalHeader()->setMinimumSectionSize(8);
    t->verticalHeader()->setDefaultSectionSize(height);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. A non-empty fault means exactly one fault containing that text, not
// at least one.
struct Case {
    const char* what;  // the case's name
    std::function<void(QWidget&)> build;
    const char* fault;  // a part of the one fault expected; empty: none
};

// Each builder receives an empty 400x300 window named "w", which is why the expected texts start
// with "w.". The builders run inside the tests, so no widget is created while this table is being
// initialised. Many faulty cases have a neighbour that differs in one respect and must pass;
// change the two together.
const Case kCases[] = {
    {"KeysApart", [](QWidget& w) {
         at<QPushButton>(&w, "a", {10, 10, 100, 40}, "Uno");
         // The first key ends at x = 110 and this one starts at 120, which leaves 10 px between
         // them.
         at<QPushButton>(&w, "b", {120, 10, 100, 40}, "Due");
     }, ""},
    {"KeysOnEachOther", [](QWidget& w) {
         at<QPushButton>(&w, "a", {10, 10, 100, 40}, "Uno");
         // The first key reaches x = 110 and y = 50, so this one, starting at 60,20, shares an
         // area of 50x30 px with it.
         at<QPushButton>(&w, "b", {60, 20, 100, 40}, "Due");
     }, "w.a overlaps w.b"},
    {"KeyOffTheScreen", [](QWidget& w) { at<QPushButton>(&w, "a", {380, 10, 100, 40}, "Uno"); }, "w.a is cut off by w"},
    {"KeyCutOffByItsFrame", [](QWidget& w) {
         auto* f = at<QGroupBox>(&w, "f", {10, 10, 200, 100});
         // The key is placed relative to the frame: 150 + 100 = 250 passes the frame's width of
         // 200 by 50 px. In the window it ends at 260 of 400, so the frame alone cuts it off.
         at<QPushButton>(f, "a", {150, 20, 100, 40}, "Uno");
     }, "w.a is cut off by w.f"},
    {"CaptionWiderThanItsKey", [](QWidget& w) { at<QPushButton>(&w, "a", {10, 10, 40, 40}, "Conferma ordine"); },
     "w.a: caption \"Conferma ordine\""},
    {"CaptionWiderThanItsLabel", [](QWidget& w) { at<QLabel>(&w, "t", {10, 10, 30, 20}, "Totale conto"); },
     "w.t: caption \"Totale conto\""},
    {"TouchKeyWrapsAndShrinks", [](QWidget& w) {
         makeTouchKey(at<QPushButton>(&w, "a", {10, 10, 70, 50}, "Conferma ordine"));
     }, ""},
    {"TouchKeyTooSmallEvenSo", [](QWidget& w) {
         // The same caption as in the case before, in a key of 20x20 px. The expected text pins
         // the size reported and leaves the start of the message open.
         makeTouchKey(at<QPushButton>(&w, "a", {10, 10, 20, 20}, "Conferma ordine"));
     }, "does not fit 20x20 px"},
    {"KeyTooSmallForAFinger", [](QWidget& w) { at<QPushButton>(&w, "a", {10, 10, 60, 12}); }, "w.a is too small to touch"},
    {"ASizeTheWindowKeepsExactly", [](QWidget& w) {
         // Same size as the key rejected in the case above; the property alone makes the
         // difference. It is set before the check runs, since the check reads the finished window.
         at<QPushButton>(&w, "a", {10, 10, 60, 12})->setProperty("givenSize", true);
     }, ""},
    {"CaptionUnderAKey", [](QWidget& w) {
         at<QLabel>(&w, "t", {10, 10, 120, 20}, "Totale");
         // The label reaches x = 130 and the field starts at 80. The field is created later, so it
         // is stacked above the label, and the fault is worded as lying under it rather than as an
         // overlap.
         at<QLineEdit>(&w, "e", {80, 5, 100, 30});
     }, "w.t lies under w.e"},
    {"ListRowsTooLowForAFinger", [](QWidget& w) { tableOfRows(w, 12); }, "w.l: its rows are 12 px high"},
    {"ListRowsLowerThanTheStylesRows", [](QWidget& w) { tableOfRows(w, 20); }, "w.l: its rows are 20 px high"},
    {"ListRowsAsHighAsTheStylesRows", [](QWidget& w) { tableOfRows(w, kTouchRowHeight); }, ""},
    {"DropDownRowsLowerThanTheStylesRows", [](QWidget& w) {
         auto* c = at<QComboBox>(&w, "c", {10, 10, 200, 30});
         c->addItems({"Sala 1", "Sala 2"});
         // The delegate's 20 px rows are what the check has to find here; the field itself is 30
         // px high. The combo is the delegate's parent, so the two are deleted together.
         c->setItemDelegate(new RowsOf(20, c));
     }, "w.c: its drop-down rows are 20 px high"},
    {"ListRowsForAFinger", [](QWidget& w) { tableOfRows(w, 30); }, ""},
    {"DropDownForAFinger", [](QWidget& w) {
         auto* c = at<QComboBox>(&w, "c", {10, 10, 200, 30});
         c->setEditable(true);
         c->addItems({"Sala 1", "Sala 2"});
     }, ""},
    {"PickOnlyComboShowingACutText", [](QWidget& w) {
         // The first entry added to an empty combo becomes the current one, so here the long text
         // is the one on show. In the next case "Bar" comes first, and the same long text is
         // reported as an entry instead.
         at<QComboBox>(&w, "c", {10, 10, 90, 30})->addItems({"Magazzino centrale di via Roma", "Bar"});
     }, "w.c: shown text \"Magazzino centrale di via Roma\" needs"},
    {"PickOnlyComboWithAnEntryItCannotShow", [](QWidget& w) {
         auto* c = at<QComboBox>(&w, "c", {10, 10, 90, 30});
         c->addItems({"Bar", "Magazzino centrale di via Roma", "Cucina"});
     }, "w.c: entry \"Magazzino centrale di via Roma\" needs"},
    {"PickOnlyComboWholeInItsField", [](QWidget& w) {
         at<QComboBox>(&w, "c", {10, 10, 300, 30})->addItems({"Bar", "Magazzino centrale di via Roma"});
     }, ""},
    {"EditableComboShowingACutText", [](QWidget& w) {
         auto* c = at<QComboBox>(&w, "c", {10, 10, 120, 30});
         c->setEditable(true);
         // The text is put into the edit field without being an entry of the list, so the fault
         // can come from the field alone.
         c->setEditText("Descrizione articolo");
     }, "w.c: shown text \"Descrizione articolo\" needs"},
    {"EditableCombosLongerEntriesAreTypedNotShown", [](QWidget& w) {
         auto* c = at<QComboBox>(&w, "c", {10, 10, 120, 30});
         c->setEditable(true);
         c->addItems({"Bar", "Magazzino centrale di via Roma"});
     }, ""},
    {"ComboDrawingItsOwnEntriesShowsNoText", [](QWidget& w) {
         auto* c = at<QComboBox>(&w, "c", {10, 10, 60, 30});
         c->addItems({"Dashed line", "Dotted line"});
         // The delegate overrides nothing; what counts for this case is that the combo has one of
         // its own. Its entries must then not be measured as text against the 60 px field.
         c->setItemDelegate(new SampleDelegate(c));
     }, ""},
    {"ComboOfAStyleOfItsOwnDropsANarrowList", [](QWidget& w) {
         auto* c = at<QComboBox>(&w, "c", {10, 10, 120, 30});
         c->setStyle(fusion());  // not the program's touch style, which widens every list
         c->setEditable(true);
         c->addItems({"Bar", "Magazzino centrale di via Roma"});
     }, "w.c: its drop-down list cuts the entry \"Magazzino centrale di via Roma\""},
    {"DateBoxCuttingItsDate", [](QWidget& w) {
         auto* d = at<QDateEdit>(&w, "d", {10, 10, 70, 30});
         d->setDisplayFormat("dd/MM/yyyy");
         // The explicit format makes the text independent of the station's locale, so this date
         // reads "19/12/2026", as the expected fault quotes it.
         d->setDate(QDate(2026, 12, 19));
     }, "w.d: date \"19/12/2026\" needs"},
    {"DateBoxTooLowForItsDate", [](QWidget& w) {
         auto* d = at<QDateEdit>(&w, "d", {10, 10, 200, 22});
         d->setDisplayFormat("dd/MM/yyyy");
         d->setDate(QDate(2026, 12, 19));
         QFont big = d->font();
         big.setPointSize(20);
         // The font was changed in a copy, so it has to be set back to take effect. With 200 px of
         // width, the case aims at the height: 20 point digits in a box 22 px high.
         d->setFont(big);
     }, "w.d: date \"19/12/2026\" needs"},
    {"DateBoxHoldingItsDate", [](QWidget& w) {
         auto* d = at<QDateEdit>(&w, "d", {10, 10, 160, 34});
         d->setCalendarPopup(true);
         d->setDisplayFormat("dd/MM/yyyy");
         d->setDate(QDate(2026, 12, 19));
     }, ""},
    {"DateBoxWhoseCalendarHasAStyleOfItsOwn", [](QWidget& w) {
         auto* d = at<QDateEdit>(&w, "d", {10, 10, 160, 34});
         // Must come before calendarWidget() is called: without the calendar popup Qt returns null
         // there, and the setStyle call would go through a null pointer.
         d->setCalendarPopup(true);
         d->setDate(QDate(2026, 12, 19));
         d->calendarWidget()->setStyle(fusion());  // not the program's touch style, which sizes its days
     }, "w.d: its calendar's days are"},
    {"FrameTitleWiderThanItsFrame", [](QWidget& w) {
         // A group box has a title and no setText, so the caption argument of the helper would
         // have no effect here.
         at<QGroupBox>(&w, "f", {10, 10, 80, 60})->setTitle("Seleziona colonna di ricerca");
     }, "w.f: caption \"Seleziona colonna di ricerca\""},
    {"ControlLettingTouchesThroughIsNoKey", [](QWidget& w) {
         at<QPushButton>(&w, "a", {10, 10, 100, 40}, "Uno");
         // The field lies wholly inside the key, from 20,15 to 80,45. Without the attribute the
         // two would count as controls on each other.
         at<QLineEdit>(&w, "e", {20, 15, 60, 30})->setAttribute(Qt::WA_TransparentForMouseEvents);
     }, ""},
};

// GoogleTest finds this function through the namespace of Case, so it must stay beside the type.
// Without it a failing case would be printed as raw bytes instead of by name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class LayoutCheckCase : public testing::TestWithParam<Case> {};

}  // namespace

// Runs one row of the table: the window gets its name and size, the builder fills it, and it is
// shown before it is measured. The screen given is 1024x768, so a 400x300 window at the origin
// fits and the faults left are those of its contents.
TEST_P(LayoutCheckCase, FindsTheFaultItShows) {
    const Case& c = GetParam();
    auto window = std::make_unique<QWidget>();
    window->setObjectName("w");
    window->resize(400, 300);
    c.build(*window);
    showAtScreenOrigin(window.get());
    const QStringList faults = layoutFaults(window.get(), QRect(0, 0, 1024, 768));
    if (QString(c.fault).isEmpty()) {
        // The faults are compared as joined text rather than counted, so a failure prints what was
        // found.
        EXPECT_EQ(faults.join("\n").toStdString(), "") << c.what;
    } else {
        // Stops here unless there is exactly one fault, which also protects the access to the
        // first element below. A case that causes a second fault by accident fails too.
        ASSERT_EQ(faults.size(), 1) << c.what << ":\n" << faults.join("\n").toStdString();
        EXPECT_TRUE(faults[0].contains(c.fault)) << c.what << ": " << faults[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, LayoutCheckCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& c) { return std::string(c.param.what); });

// A window is measured where it stands: without a frame, its inside starts at its place.
TEST(LayoutCheck, WindowMeasuredWhereItStands) {
    QWidget window;
    window.setObjectName("w");
    window.resize(400, 300);
    at<QPushButton>(&window, "a", {300, 10, 90, 40}, "Uno");
    showAtScreenOrigin(&window);
    // The window now ends at 700 + 400 = 1100, beyond a screen 1024 wide but within the 1280 used
    // further down; its bottom at 400 fits both.
    window.move(700, 100);
    QApplication::processEvents();
    const QStringList faults = layoutFaults(&window, QRect(0, 0, 1024, 768));
    ASSERT_FALSE(faults.isEmpty());
    // The key inside reaches 700 + 390 = 1090 and is beyond the edge as well, so the number of
    // faults is left open. The window's own fault has to come first.
    EXPECT_TRUE(faults[0].startsWith("w (700,100 400x300) does not fit the screen")) << faults.join("\n").toStdString();
    EXPECT_EQ(layoutFaults(&window, QRect(0, 0, 1280, 1024)).join("\n").toStdString(), "");
}

// A frame checked on its own has its own title measured, as it would be inside its window.
TEST(LayoutCheck, FrameGivenAloneHasItsTitleMeasured) {
    QGroupBox frame;
    frame.setObjectName("f");
    frame.resize(120, 80);
    // The key ends at 100,70 inside the 120x80 frame, so the first check, made without a title,
    // must find nothing. The fault found later can then be put down to the title.
    at<QPushButton>(&frame, "a", {10, 30, 90, 40}, "Uno");
    showAtScreenOrigin(&frame);
    EXPECT_EQ(layoutFaults(&frame, QRect(0, 0, 1024, 768)).join("\n").toStdString(), "");
    frame.setTitle("Inserisci la ricerca per colonna");
    const QStringList faults = layoutFaults(&frame, QRect(0, 0, 1024, 768));
    ASSERT_EQ(faults.size(), 1) << faults.join("\n").toStdString();
    // The name stands alone before the colon, with no window in front of it, because the frame is
    // itself the widget checked.
    EXPECT_TRUE(faults[0].startsWith("f: caption \"Inserisci la ricerca per colonna\" needs")) << faults[0].toStdString();
}
