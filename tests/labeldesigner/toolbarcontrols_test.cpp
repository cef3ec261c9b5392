// The toolbar control objects a shell plug-in gets from the host: measurement texts and steps,
// combo box, spin control, the groups, the shared layout and lifecycle, and events reaching a
// plug-in's sinks (a failing sink shows the host's error).
#include <gtest/gtest.h>

#include "mainframefixture.h"

#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/controls/measurementctrl.h"
#include "labeldesigner/shell/controls/tbcombo.h"
#include "labeldesigner/shell/controls/tbgroups.h"
#include "labeldesigner/shell/controls/tbspinctrl.h"
#include "labeldesigner/shell/shellids.h"
#include "labeldesigner/shell/shellobjects.h"
#include "labeldesigner/shell/shellpanels.h"
#include "layoutcheck.h"
#include "platform/devicecontexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

using namespace labeldesigner;
using namespace labeldesigner::shellapi;
using platform::com::ComPtr;
using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

constexpr TMarloxMeasurement kEnglish = TMarloxMeasurement::English;
constexpr TMarloxMeasurement kMetric = TMarloxMeasurement::Metric;

// Lends a ComPtr to a call that wants a plain T** out-argument. The cast adjusts no addresses, so
// the callee must write a pointer that is already of type T; a pointer to another base of the same
// object would be misread.
template <class T>
T** outRef(ComPtr<T>& p) {
    return reinterpret_cast<T**>(p.out());
}

// Delivers a focus-out event straight to the widget instead of moving the real focus, so the
// result does not depend on whether the window system activated the test window. sendEvent is
// synchronous, which is why the event may live on the stack.
void loseFocus(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

}  // namespace

// A plug-in's sink for every event interface: records each call, answers `result`, and may
// change an in/out key or height.
class RecordingSink : public platform::com::ComObject<IMarloxNotifyEvent, IMarloxTBCmbEvent, IMarloxTBGroupCtrlEvent> {
public:
    // Entries are in order of arrival, so comparing the whole list checks the order and the
    // absence of extra events as well as their arguments.
    QStringList calls;
    // Returned by the event methods through note(), which records the call first: a failing sink
    // still leaves its entry in the list.
    HRESULT result = S_OK;
    // Optional because 0 is a meaningful answer: a key set to 0 swallows the character, while an
    // empty optional leaves the host's value as it came.
    std::optional<std::int32_t> replaceKey, replaceHeight;

    // With several interface bases, each static_cast yields the address of that base's part of the
    // object. IUnknown is answered through IMarloxNotifyEvent so that one object has a single
    // identity pointer, as COM requires.
    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        if (iid == platform::com::IUnknown::iid || iid == IMarloxNotifyEvent::iid) *out = static_cast<IMarloxNotifyEvent*>(this);
        else if (iid == IMarloxTBCmbEvent::iid) *out = static_cast<IMarloxTBCmbEvent*>(this);
        else if (iid == IMarloxTBGroupCtrlEvent::iid) *out = static_cast<IMarloxTBGroupCtrlEvent*>(this);
        else return platform::com::E_NOINTERFACE;
        // The caller receives its own reference and must release it.
        AddRef();
        return S_OK;
    }
    // Lookup by name and Invoke are refused, so an event is recorded only when the host calls the
    // interface method directly.
    HRESULT GetIDsOfNames(const QString&, platform::com::DISPID*) override { return platform::com::E_NOTIMPL; }
    HRESULT Invoke(platform::com::DISPID, platform::com::InvokeKind, std::vector<platform::com::Variant>&,
                   platform::com::Variant*) override {
        return platform::com::E_NOTIMPL;
    }
    HRESULT OnEvent(std::int32_t e, std::int32_t s) override { return note(QStringLiteral("OnEvent %1 %2").arg(e).arg(s)); }
    HRESULT OnItemEvent(std::int32_t e, std::int32_t s, std::int32_t item) override {
        return note(QStringLiteral("OnItemEvent %1 %2 %3").arg(e).arg(s).arg(item));
    }
    HRESULT OnKeyPressEvent(std::int32_t e, std::int32_t s, std::int32_t* key) override {
        // The text is built before the key is replaced, so the log shows the key the host sent:
        // with replaceKey 65 and a typed b the entry still ends in 98.
        const QString c = QStringLiteral("OnKeyPressEvent %1 %2 %3").arg(e).arg(s).arg(*key);
        if (replaceKey) *key = *replaceKey;
        return note(c);
    }
    HRESULT OnCmbDrawItemEvent(std::int32_t dc, std::int32_t index, std::int32_t state, std::int32_t, std::int32_t,
                               std::int32_t, std::int32_t) override {
        // the plug-in draws on the painter the handle lends it
        QPainter* p = platform::painterFromDeviceContext(dc);
        // Small mark at the origin, which exercises the lent painter. With no painter behind the
        // handle the drawing is skipped and the entry gets a suffix, so a test looking for the
        // exact text fails.
        if (p) p->fillRect(QRect(0, 0, 2, 2), Qt::black);
        return note(QStringLiteral("OnCmbDrawItemEvent %1 %2%3").arg(index).arg(state).arg(p ? "" : " without a painter"));
    }
    // Logs the key but leaves it alone; replaceKey acts on OnKeyPressEvent, not here.
    HRESULT OnKeyDownEvent(std::int32_t e, std::int32_t s, std::int32_t* key, std::int32_t shift) override {
        return note(QStringLiteral("OnKeyDownEvent %1 %2 %3 %4").arg(e).arg(s).arg(*key).arg(shift));
    }
    HRESULT OnItemSelectEvent(std::int32_t e, std::int32_t s, std::int32_t index, std::int32_t data) override {
        return note(QStringLiteral("OnItemSelectEvent %1 %2 %3 %4").arg(e).arg(s).arg(index).arg(data));
    }
    HRESULT OnCmbMeasureItemEvent(std::int32_t e, std::int32_t index, std::int32_t* height) override {
        // Writes the row height the list should use. Without a replacement the height passed in
        // stands.
        if (replaceHeight) *height = *replaceHeight;
        return note(QStringLiteral("OnCmbMeasureItemEvent %1 %2").arg(e).arg(index));
    }

private:
    HRESULT note(const QString& c) {
        calls << c;
        return result;
    }
};

// A toolbar panel in a shown window, the host's services recorded, and the objects made in it.
struct ToolbarControlsTest : ::testing::Test {
    QMainWindow window;
    // Owned by the toolbar once addWidget has taken it, so the fixture does not delete it. A test
    // that destroys the panel, or releases the last control in it, must not use this pointer
    // afterwards.
    TMarloxShellToolbarPanel* panel = nullptr;
    QStringList errors;
    int focusCalls = 0;
    HRESULT focusResult = S_OK;
    // adopt takes over the reference the new object starts with and adds none, so the count is 1
    // until a control is given the sink. The reference count test relies on that.
    ComPtr<RecordingSink> sink = ComPtr<RecordingSink>::adopt(new RecordingSink);

    ToolbarControlsTest() {
        QToolBar* bar = window.addToolBar(QStringLiteral("Plug-in"));
        panel = new TMarloxShellToolbarPanel;
        panel->resize(1, 1);
        bar->addWidget(panel);
        window.resize(1024, 200);
        // The theme decides the margin at the left of a control. Unthemed it is 4 pixels even for
        // a single control, whereas a control alone in its panel on a themed desktop gets 8, so
        // this must be set before any control is laid out.
        setAppThemed(false);
        // Collects failures as text instead of showing them. The cast keeps the code to 32 bits,
        // so E_FAIL is recorded as 80004005.
        toolbarControlServices().hostError = [this](HRESULT h, const QString& call) {
            errors << QStringLiteral("%1 %2").arg(call).arg(static_cast<std::uint32_t>(h), 8, 16, QChar('0'));
        };
        // Replaces the hand-over of focus to the plug-in with a counter. A test sets focusResult
        // to a failure code to see how the control reports it.
        toolbarControlServices().focusActivePlugin = [this] {
            ++focusCalls;
            return focusResult;
        };
        window.show();
    }
    ~ToolbarControlsTest() override {
        // The service callbacks capture this fixture and live in shared state, so they have to go
        // before the fixture does. The theme flag is shared too and is put back to true for the
        // tests that follow.
        toolbarControlServices() = {};
        setAppThemed(true);
    }

    // Makes a control directly in the fixture's panel, without a toolbar object. It is not entered
    // in the identifier table; a test that needs that calls enterShellObject itself. The default
    // 10001 is the sender number seen in the recorded events.
    template <class T>
    ComPtr<T> make(std::int32_t id = 10001) {
        auto o = ComPtr<T>::adopt(new T);
        // Attach builds the widgets inside the panel, so it comes before a test touches edit(),
        // combo() or spin().
        o->Attach(panel);
        o->setIdentifier(id);
        return o;
    }
};

TEST(MeasurementText, FormatAndParseTheUnits) {
    const struct {
        const char* typed;
        TMarloxMeasurement unit;
        std::int32_t twips;
        const char* shown;
    } cases[] = {
        {"2 cm", kEnglish, 1134, "0.79\""},
        {"1'", kEnglish, 17280, "12.00\""},
        {"3", kEnglish, 4320, "3.00\""},
        {"1.5 in", kEnglish, 2160, "1.50\""},
        {" 2 f ", kEnglish, 34560, "24.00\""},
        {"1", kMetric, 567, "1.00 cm"},
        {"5 mm", kMetric, 283, "0.50 cm"},
        {"1 m", kMetric, 56693, "100.01 cm"},
        {"2 MM", kMetric, 113, "0.20 cm"},
        {"2 metres", kMetric, 113, "0.20 cm"},  // more than one letter beginning with M: millimetres
        {"1\"", kMetric, 1440, "2.54 cm"},
        {"-5", kEnglish, 0, "0.00\""},          // no sign: no number
        {"abc", kMetric, 0, "0.00 cm"},
    };
    // Each text is parsed to whole twips, 1440 to the inch, and that rounded value is formatted
    // again. For 5 mm: 0.5 / 2.54 * 1440 = 283.46, stored as 283 and shown as 0.50 cm. The
    // centimetre texts are pinned as they are: 56693 twips come to 100.00 cm by exact conversion,
    // yet the control shows 100.01.
    for (const auto& c : cases) {
        const std::int32_t t = ParseMeasurement(QString::fromUtf8(c.typed), c.unit, QLocale::c());
        EXPECT_EQ(t, c.twips) << c.typed;
        EXPECT_EQ(FormatMeasurement(t, c.unit, QLocale::c()), QString::fromUtf8(c.shown)) << c.typed;
    }
    // 1500 / 1440 = 1.0417, shown with two decimals.
    EXPECT_EQ(FormatMeasurement(1500, kEnglish, QLocale::c()), "1.04\"");
    EXPECT_EQ(FormatMeasurement(144000, kMetric, QLocale::c()), "254.01 cm");
    // the decimal separator is the locale's, without grouping
    EXPECT_EQ(ParseMeasurement("2,5", kEnglish, QLocale(QLocale::Italian)), 3600);
    // 1500 inches would read 1.500,00 with Italian grouping; the expected text has the decimal
    // comma alone.
    EXPECT_EQ(FormatMeasurement(1440 * 1500, kEnglish, QLocale(QLocale::Italian)), "1500,00\"");
    // A text without a usable number at its start, like abc above, counts as 0, but digits and
    // separators that do not form a number raise an error. In the C locale the comma is not the
    // decimal separator, so 1,5 falls in the second group.
    EXPECT_THROW(ParseMeasurement("1.2.3", kEnglish, QLocale::c()), MeasurementError);
    EXPECT_THROW(ParseMeasurement("1,5", kEnglish, QLocale::c()), MeasurementError);
}

TEST_F(ToolbarControlsTest, MeasurementSpinEditTypingStepsAndFocus) {
    auto m = make<TMarloxMeasurementCtrl>();
    TMarloxMeasurementSpinEdit* e = m->edit();
    EXPECT_EQ(e->text(), "0.00\"");
    std::int32_t v = -1;
    // The default maximum is 144000 twips, which is 100 inches.
    m->GetMaxValue(&v);
    EXPECT_EQ(v, 144000);
    m->SetOnValidEntry(7, sink.get());

    // typed and taken with Enter, in the control's unit; Enter raises also without a change
    e->setFocus();
    // This first text is discarded: changing the unit rewrites the field from the stored value, so
    // the same text has to be typed again below.
    e->editField()->setText("3 m");
    m->SetMeasurementUnit(ctMetric);  // the text is shown again in centimetres
    e->editField()->setText("3 m");
    QTest::keyClick(e, Qt::Key_Return);
    m->GetValue(&v);
    // 3 m is about 170079 twips, above the maximum of 144000, and Enter takes the maximum instead
    // of refusing the entry.
    EXPECT_EQ(v, 144000);  // clamped to the range
    EXPECT_EQ(e->text(), "254.01 cm");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(sink->calls, QStringList({"OnEvent 7 10001", "OnEvent 7 10001"}));

    // a step keeps the part below one step
    m->SetValue(567);
    e->stepBy(1);
    m->GetValue(&v);
    EXPECT_EQ(v, 624);
    EXPECT_EQ(e->text(), "1.10 cm");
    m->SetMeasurementUnit(ctEnglish);
    m->SetValue(1500);
    QTest::keyClick(e, Qt::Key_Up);
    m->GetValue(&v);
    EXPECT_EQ(v, 1644);
    EXPECT_EQ(e->text(), "1.14\"");
    // An unknown unit leaves the current one in force; it does not fall back to a default.
    m->SetMeasurementUnit(5);  // ignored
    m->GetMeasurementUnit(&v);
    EXPECT_EQ(v, ctEnglish);

    // Escape restores the value shown last
    e->editField()->setText("9");
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(e->text(), "1.14\"");

    // after the plug-in's SetValue a focus loss leaves the typed text alone; the next one takes it
    m->SetValue(1440);
    // SetValue suppresses taking the text for one focus loss. The first loss therefore keeps 1440,
    // and the second reads the typed 2 as 2 * 1440 = 2880.
    e->editField()->setText("2");
    loseFocus(e);
    m->GetValue(&v);
    EXPECT_EQ(v, 1440);
    loseFocus(e);
    m->GetValue(&v);
    EXPECT_EQ(v, 2880);

    // a hint of blanks is kept but not shown
    m->SetToolTipString("  ");
    QString hint;
    m->GetToolTipString(&hint);
    EXPECT_EQ(hint, "  ");
    EXPECT_TRUE(e->toolTip().isEmpty());
    m->SetToolTipString("Label length");
    EXPECT_EQ(e->toolTip(), "Label length");

    // a raised minimum leaves the position below it until the next take
    m->SetMinValue(5000);
    m->GetValue(&v);
    EXPECT_EQ(v, 2880);
    QTest::keyClick(e, Qt::Key_Return);
    m->GetValue(&v);
    EXPECT_EQ(v, 5000);
}

TEST_F(ToolbarControlsTest, MeasurementTextThatIsNoNumberShowsTheErrorAndKeepsTheValue) {
    QStringList shown;
    const auto keep = mainFrmDialogs().message;
    // Stands in for the message box, which would otherwise wait for a user and block the test. The
    // callback refers to a local list, so the saved one must be back in place before this function
    // ends.
    mainFrmDialogs().message = [&](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
        shown << text;
        return QMessageBox::Ok;
    };
    auto m = make<TMarloxMeasurementCtrl>();
    m->SetValue(1440);
    m->SetOnValidEntry(1, sink.get());
    m->edit()->editField()->setText("1.2.3");
    QTest::keyClick(m->edit(), Qt::Key_Return);
    mainFrmDialogs().message = keep;
    EXPECT_EQ(shown, QStringList({"'1.2.3' is not a valid floating point value"}));
    std::int32_t v = 0;
    // The text is rejected before anything is stored or reported: the value stays 1440 and the
    // sink hears nothing.
    m->GetValue(&v);
    EXPECT_EQ(v, 1440);
    EXPECT_TRUE(sink->calls.isEmpty());
}

TEST_F(ToolbarControlsTest, ComboBoxItemsStylesAndSlots) {
    auto c = make<TMarloxTBCmb>();
    // Index -1 appends, so these become items 0 to 2 with data 100 to 102.
    for (int i = 0; i < 3; ++i) c->SetItemAt(-1, QStringLiteral("item %1").arg(i), 100 + i);
    // Index 0 inserts instead of overwriting: the earlier items move up by one and item 2 is then
    // found at index 3.
    c->SetItemAt(0, "x", 7);
    QString text;
    std::int32_t data = 0;
    c->GetItemAt(0, &text, &data);
    EXPECT_EQ(text, "x");
    EXPECT_EQ(data, 7);
    c->GetItemAt(3, &text, &data);
    EXPECT_EQ(text, "item 2");
    // Index 4 is one past the end and -1 is valid for adding but not for reading. Both results are
    // overwritten with empty values, so a caller does not keep the previous item's text.
    for (int bad : {4, -1}) {
        c->GetItemAt(bad, &text, &data);
        EXPECT_TRUE(text.isNull()) << bad;
        EXPECT_EQ(data, 0) << bad;
    }
    c->SetItemAt(-1, "minus", -1);  // -1 is data like any other
    c->GetItemAt(4, &text, &data);
    EXPECT_EQ(data, -1);

    std::int32_t v = -5;
    c->SetAutoDropDown(1);
    c->GetAutoDropDown(&v);
    EXPECT_EQ(v, 1);
    c->GetAutoComplete(&v);
    EXPECT_EQ(v, 1);
    // An unknown style selects style 2 rather than keeping the current one: 9 is set while style 4
    // is active and reads back as 2.
    const std::pair<int, int> styles[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 2}, {-1, 2}};
    for (auto [set, got] : styles) {
        c->SetStyle(set);
        c->GetStyle(&v);
        EXPECT_EQ(v, got) << set;
    }
    c->SetStyle(ctDropDown);

    // selecting by the plug-in raises nothing; an index outside clears the selection
    c->SetOnItemSelect(3, sink.get());
    c->SetSelected(1);
    c->GetSelected(&v);
    EXPECT_EQ(v, 1);
    c->SetSelected(9);
    c->GetSelected(&v);
    EXPECT_EQ(v, -1);
    EXPECT_TRUE(sink->calls.isEmpty());
    // the user's choice does
    emit c->combo()->activated(2);
    // After the insertion at the front, index 2 holds the item first added as item 1, hence data
    // 101.
    EXPECT_EQ(sink->calls, QStringList({"OnItemSelectEvent 3 10001 2 101"}));

    c->SetSelected(0);
    c->ClearItems();
    c->GetSelected(&v);
    EXPECT_EQ(v, -1);
    c->GetText(&text);
    EXPECT_TRUE(text.isNull());

    // slots never set: identifier 0 and no sink
    IMarloxTBCmbEvent* none = sink.get();
    // Both arguments hold other values beforehand, so the check shows that the getter writes them
    // even when nothing was set.
    c->GetOnMeasureItem(&v, &none);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ToolbarControlsTest, ComboBoxKeysGoToTheSinksFirst) {
    auto c = make<TMarloxTBCmb>();
    c->SetOnKeyPress(4, sink.get());
    c->SetOnKeyDown(5, sink.get());
    c->combo()->setFocus();
    const struct {
        // An empty optional lets the typed b through, 0 suppresses the character, and 65 types A
        // in its place.
        std::optional<std::int32_t> replace;
        const char* typed;
    } cases[] = {{std::nullopt, "b"}, {0, ""}, {65, "A"}};
    for (const auto& k : cases) {
        c->combo()->setEditText({});
        sink->calls.clear();
        sink->replaceKey = k.replace;
        QTest::keyClick(c->combo(), Qt::Key_B);
        EXPECT_EQ(c->combo()->currentText(), QString::fromUtf8(k.typed));
        // Key-down comes first with the virtual-key code, 66 for the B key, followed by key-press
        // with the character code, 98 for b.
        EXPECT_EQ(sink->calls, QStringList({"OnKeyDownEvent 5 10001 66 0", "OnKeyPressEvent 4 10001 98"}));
    }
    sink->calls.clear();
    sink->replaceKey.reset();
    QTest::keyClick(c->combo(), Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_FALSE(sink->calls.isEmpty());
    // The last entry is checked because QTest also presses the modifier keys themselves before the
    // arrow key. 37 is the left arrow's virtual-key code, and 6 is the shift state for Shift and
    // Control together.
    EXPECT_EQ(sink->calls.last(), "OnKeyDownEvent 5 10001 37 6");
    // every key goes down to the sink with its virtual-key code: punctuation and the keypad too
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int vk;
    } keys[] = {{Qt::Key_Period, {}, 190},   {Qt::Key_Comma, {}, 188},       {Qt::Key_Minus, {}, 189},
                {Qt::Key_Semicolon, {}, 186}, {Qt::Key_Slash, {}, 191},      {Qt::Key_7, Qt::KeypadModifier, 103},
                {Qt::Key_Period, Qt::KeypadModifier, 110}, {Qt::Key_Plus, Qt::KeypadModifier, 107},
                {Qt::Key_Asterisk, Qt::KeypadModifier, 106}, {Qt::Key_Menu, {}, 93}};
    // The first entry is checked because a key that types a character adds a key-press entry after
    // its key-down. The keypad modifier changes the code: a full stop is 190 on the main block and
    // 110 on the keypad.
    for (const auto& k : keys) {
        sink->calls.clear();
        QTest::keyClick(c->combo(), k.key, k.modifiers);
        ASSERT_FALSE(sink->calls.isEmpty()) << k.vk;
        EXPECT_EQ(sink->calls.first(), QStringLiteral("OnKeyDownEvent 5 10001 %1 0").arg(k.vk));
    }
    // a sink that changes the key to a full stop has the box go on with the full stop's key
    EXPECT_EQ(virtualKeyOf(qtKeyOfVirtualKey(190)), 190);
    // a typed character reaches the sink as its byte in the code page, and a byte it gives back
    // types that byte's character
    c->combo()->setEditText({});
    sink->calls.clear();
    // A key event carrying text but no known key raises no key-down, so the first entry is the
    // key-press. The euro sign is byte 128 in Windows-1252.
    QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)));
    QApplication::sendEvent(c->combo(), &euro);
    EXPECT_EQ(sink->calls.value(0), "OnKeyPressEvent 4 10001 128");
    EXPECT_EQ(c->combo()->currentText(), QString(QChar(0x20AC)));
    c->combo()->setEditText({});
    // The opposite direction: E is typed, the sink answers 128, and the box receives the euro
    // sign, not the character with code point 128.
    sink->replaceKey = 128;
    QTest::keyClick(c->combo(), Qt::Key_E);
    EXPECT_EQ(c->combo()->currentText(), QString(QChar(0x20AC)));
    sink->replaceKey.reset();
}

TEST_F(ToolbarControlsTest, ComboBoxOwnerDrawingAndListEvents) {
    auto c = make<TMarloxTBCmb>();
    c->SetItemAt(-1, "one", 1);
    c->SetItemAt(-1, "two", 2);
    c->SetStyle(ctOwnerDrawVariable);
    c->SetOnMeasureItem(8, sink.get());
    c->SetOnDrawItem(9, sink.get());
    c->SetOnDropDown(10, sink.get());
    c->SetOnCloseUp(11, sink.get());
    c->SetOnEnter(12, sink.get());
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    // Sent directly to the box, so the enter event is tested apart from window activation.
    QApplication::sendEvent(c->combo(), &in);
    EXPECT_EQ(sink->calls, QStringList({"OnEvent 12 10001"}));
    // Must be set before the list opens, as the sink is asked for row heights from then on. The
    // answer of 40 has to reach the view's size hint for the row.
    sink->replaceHeight = 40;
    c->combo()->showPopup();
    QApplication::processEvents();
    QAbstractItemView* view = c->combo()->view();
    EXPECT_EQ(view->sizeHintForRow(1), 40);
    c->combo()->hidePopup();
    EXPECT_TRUE(sink->calls.contains("OnEvent 10 10001"));
    EXPECT_TRUE(sink->calls.contains("OnCmbMeasureItemEvent 8 1"));
    EXPECT_EQ(sink->calls.last(), "OnEvent 11 10001");
    sink->calls.clear();
    c->combo()->setCurrentIndex(1);
    // repaint draws at once, so the entry is there without running the event loop. The state flag
    // tells the sink that it is drawing the closed box and not a row of the open list.
    c->combo()->repaint();
    EXPECT_TRUE(sink->calls.contains(QStringLiteral("OnCmbDrawItemEvent 1 %1").arg(ctODS_COMBOBOXEDIT))) << sink->calls.join("; ").toStdString();
}

TEST_F(ToolbarControlsTest, SpinControlRangeTypeAndEnter) {
    auto s = make<TMarloxTBSpinCtrl>();
    double d = -1;
    std::int32_t type = -1;
    EXPECT_EQ(s->spin()->text(), "0");
    s->GetMinValue(&d);
    EXPECT_EQ(d, 0);
    s->GetMaxValue(&d);
    EXPECT_EQ(d, 0);
    s->GetStepValue(&d);
    EXPECT_EQ(d, 1);
    s->GetSpinType(&type);
    EXPECT_EQ(type, ctIntegerSpin);

    // Equal limits of 0 mean no limit, so 1500 passes. With the limits crossed, 20 to 10, the
    // minimum wins: 15 becomes 20.
    const struct {
        double min, max, set, got;
        const char* shown;
    } ranges[] = {{1, 999, 1500, 999, "999"}, {0, 0, 1500, 1500, "1500"}, {10, 20, 3, 10, "10"}, {20, 10, 15, 20, "20"}};
    for (const auto& r : ranges) {
        s->SetMinValue(r.min);
        s->SetMaxValue(r.max);
        s->SetValue(r.set);
        s->GetValue(&d);
        EXPECT_EQ(d, r.got) << r.min << ".." << r.max;
        EXPECT_EQ(s->spin()->text(), r.shown);
    }
    // Both limits go back to 0 to lift the range; the last row above left 20 and 10, which would
    // turn 2.5 into 20.
    s->SetMinValue(0);
    s->SetMaxValue(0);
    s->SetSpinType(1);
    s->SetValue(2.5);
    EXPECT_EQ(s->spin()->text(), "2.50");
    s->SetSpinType(7);  // ignored
    s->GetSpinType(&type);
    EXPECT_EQ(type, ctDoubleSpin);
    s->spin()->editField()->setText("");
    s->SetMinValue(4);
    s->GetValue(&d);
    EXPECT_EQ(d, 4);  // no number reads as MinValue

    IMarloxNotifyEvent* got = sink.get();
    s->GetOnSpinDn(&type, &got);
    // A spin event slot that was not set answers -1 as its identifier, unlike the combo box's
    // slots, which answer 0.
    EXPECT_EQ(type, -1);
    EXPECT_EQ(got, nullptr);

    // buttons report their clicks; Enter hands the focus to the plug-in, with or without a sink
    s->SetMinValue(0);
    s->SetValue(1);
    s->SetOnSpinUp(1, sink.get());
    s->SetOnSpinDn(2, sink.get());
    // stepBy acts like the buttons: up to 2 raises event 1, down to 1 raises event 2. The arrow
    // key then moves the value back to 2 without an event, and the mouse click takes it to 3 with
    // event 1.
    s->spin()->stepBy(1);
    s->spin()->stepBy(-1);
    s->spin()->setFocus();
    QTest::keyClick(s->spin(), Qt::Key_Up);  // the arrow keys step the value and report nothing
    s->GetValue(&d);
    EXPECT_EQ(d, 2);
    QTest::mouseClick(s->spin(), Qt::LeftButton, {}, QPoint(s->spin()->width() - 4, 4));  // the up button
    s->GetValue(&d);
    EXPECT_EQ(d, 3);
    QTest::keyClick(s->spin(), Qt::Key_Return);
    EXPECT_EQ(focusCalls, 1);
    s->SetOnEnterKeyPressed(3, sink.get());
    QTest::keyClick(s->spin(), Qt::Key_Enter);
    EXPECT_EQ(focusCalls, 2);
    EXPECT_EQ(sink->calls, QStringList({"OnEvent 1 10001", "OnEvent 2 10001", "OnEvent 1 10001", "OnEvent 3 10001"}));
    // A failure of the focus hand-over is reported under the name SetFocus, through the same host
    // error callback that reports failing sinks.
    focusResult = platform::com::E_FAIL;
    QTest::keyClick(s->spin(), Qt::Key_Return);
    EXPECT_EQ(errors, QStringList({"SetFocus 80004005"}));
}

TEST_F(ToolbarControlsTest, CheckboxGroupItemsAndClicks) {
    auto g = make<TMarloxTBCheckboxGroup>();
    std::int32_t id = -1, v = -1;
    for (int i = 0; i < 4; ++i) {
        g->AddItem(QStringLiteral("Item %1").arg(i), i == 1 ? "  " : "tip", &id);
        EXPECT_EQ(id, i);
    }
    EXPECT_TRUE(g->itemButton(1)->toolTip().isEmpty());  // blanks only: no hint
    EXPECT_TRUE(g->itemLabel(1)->toolTip().isEmpty());
    EXPECT_EQ(g->itemButton(2)->toolTip(), "tip");

    g->SetOnItemClick(6, sink.get());
    // Unlike the combo box's SetSelected, checking an item from the plug-in does raise the click
    // event, provided the state changes.
    g->SetCheckedItem(1, 1);
    g->SetCheckedItem(1, 1);  // no change: nothing
    g->GetItemChecked(1, &v);
    EXPECT_EQ(v, 1);
    // The label click checks item 2 and the click on the box unchecks it again. That gives two
    // events for the item and an end state of 0.
    QTest::mouseClick(g->itemLabel(2), Qt::LeftButton);  // the label toggles its box
    QTest::mouseClick(g->itemButton(2), Qt::LeftButton, {}, QPoint(g->itemButton(2)->width() / 2, g->itemButton(2)->height() / 2));
    EXPECT_EQ(sink->calls, QStringList({"OnItemEvent 6 10001 1", "OnItemEvent 6 10001 2", "OnItemEvent 6 10001 2"}));
    g->GetItemChecked(2, &v);
    EXPECT_EQ(v, 0);

    // outside the items: empty and zero results, nothing changes
    QString caption = "x";
    g->GetItemCaption(9, &caption);
    EXPECT_TRUE(caption.isNull());
    g->GetItemChecked(-1, &v);
    EXPECT_EQ(v, 0);
    g->SetItemChecked(4, 1);
    // Index 0 is a valid item here: disabling it affects its box, while the label beside it stays
    // enabled.
    g->SetItemEnabled(0, 0);
    g->GetItemEnabled(0, &v);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(g->itemLabel(0)->isEnabled());

    g->SetCaptionPos(0);  // ignored
    g->GetCaptionPos(&v);
    EXPECT_EQ(v, ctRightCaption);
    g->SetCaptionPos(ctLeftCaption);
    EXPECT_LT(g->itemLabel(0)->x(), g->itemButton(0)->x());
}

TEST_F(ToolbarControlsTest, RadioGroupOneCheckedAtATime) {
    auto g = make<TMarloxTBRadioBtnGroup>();
    std::int32_t id = -1;
    for (int i = 0; i < 3; ++i) g->AddItem(QStringLiteral("R%1").arg(i), {}, &id);
    g->GetCheckedItem(&id);
    EXPECT_EQ(id, -1);
    // Done before the sink is connected, so this first check does not appear in the recorded
    // calls.
    g->SetCheckedItem(0);
    g->SetOnItemClick(2, sink.get());
    g->SetCheckedItem(2);
    g->GetCheckedItem(&id);
    EXPECT_EQ(id, 2);
    EXPECT_FALSE(g->itemButton(0)->isChecked());
    QTest::mouseClick(g->itemLabel(2), Qt::LeftButton);  // already checked: nothing
    QTest::mouseClick(g->itemLabel(1), Qt::LeftButton);
    EXPECT_EQ(sink->calls, QStringList({"OnItemEvent 2 10001 2", "OnItemEvent 2 10001 1"}));
    // An index outside the group keeps the present choice; it does not clear it as the combo box's
    // SetSelected does.
    g->SetCheckedItem(5);
    g->GetCheckedItem(&id);
    EXPECT_EQ(id, 1);
}

TEST_F(ToolbarControlsTest, GroupColumnsAndArranging) {
    auto g = make<TMarloxTBCheckboxGroup>();
    std::int32_t id = 0;
    for (int i = 0; i < 4; ++i) g->AddItem(QStringLiteral("Item %1").arg(i), {}, &id);
    // one row
    for (int i = 1; i < 4; ++i) {
        EXPECT_GT(g->itemButton(i)->x(), g->itemButton(i - 1)->x());
        EXPECT_EQ(g->itemButton(i)->y(), g->itemButton(0)->y());
    }
    const int oneRowWidth = g->containerWidget()->width();
    // Items fill the grid row by row, item i landing in column i % 2.
    g->SetColumns(2);  // items 0 and 2 in the first column, 1 and 3 in the second
    EXPECT_EQ(g->itemButton(0)->x(), g->itemButton(2)->x());
    EXPECT_EQ(g->itemButton(1)->x(), g->itemButton(3)->x());
    EXPECT_LT(g->itemButton(0)->y(), g->itemButton(2)->y());
    EXPECT_GT(g->itemButton(1)->x(), g->itemButton(0)->x());
    EXPECT_LT(g->containerWidget()->width(), oneRowWidth);
    // the same count does not arrange again; a longer caption waits for the next arranging
    const QPoint second = g->itemButton(1)->pos();
    g->SetItemCaption(0, "A much longer caption than before");
    g->SetColumns(2);
    EXPECT_EQ(g->itemButton(1)->pos(), second);
    // A negative count is stored as 0, the single row. Because 0 differs from the present 2 the
    // group is arranged again, and the longer caption of item 0 now pushes item 1 to the right.
    g->SetColumns(-3);
    EXPECT_EQ(g->columns(), 0);
    EXPECT_GT(g->itemButton(1)->x(), second.x());
}

// A new measurement control, spin control and combo box answer the size their inner control is
// made with: the plug-in lays out its toolbar from these.
TEST_F(ToolbarControlsTest, NewInnerControlsAnswerTheSizeTheyAreMadeWith) {
    auto m = make<TMarloxMeasurementCtrl>();
    auto s = make<TMarloxTBSpinCtrl>(10002);
    auto c = make<TMarloxTBCmb>(10003);
    std::int32_t w = 0, h = 0;
    // Width and height here are those of the inner control. The container around it is wider, as
    // it adds the margin and room for the caption.
    m->GetWidth(&w);
    m->GetHeight(&h);
    EXPECT_EQ(QSize(w, h), QSize(50, 21));
    s->GetWidth(&w);
    s->GetHeight(&h);
    EXPECT_EQ(QSize(w, h), QSize(50, 21));
    c->GetWidth(&w);
    c->GetHeight(&h);
    EXPECT_EQ(QSize(w, h), QSize(100, 21));
    EXPECT_EQ(c->combo()->size(), QSize(100, 21));
}

TEST_F(ToolbarControlsTest, CaptionLayoutByPosition) {
    auto c = make<TMarloxTBSpinCtrl>();
    const QSize inner = kSpinEditSize;
    const int m = 4;
    std::int32_t v = 0;
    // no caption: no room for it
    EXPECT_EQ(c->containerWidget()->width(), inner.width() + m + 4);
    // Above or below, the caption takes no width of its own when empty, so the 4 pixels that a
    // side position adds after the control disappear.
    c->SetCaptionPos(ctTopCaption);
    EXPECT_EQ(c->containerWidget()->width(), inner.width() + m);
    EXPECT_EQ(panel->height(), std::max(kContainerStartHeight, inner.height() + 4));

    c->SetCaption("Copies");
    QLabel* l = c->captionLabel();
    const struct {
        std::int32_t pos;
        bool captionFirst, beside;
    } layouts[] = {{ctTopCaption, true, false}, {ctBottomCaption, false, false}, {ctLeftCaption, true, true}, {ctRightCaption, false, true}};
    for (const auto& p : layouts) {
        // Setting the position lays the control out at once, so the geometry can be read right
        // after it.
        c->SetCaptionPos(p.pos);
        const QRect lr = l->geometry(), cr = c->innerControl()->geometry();
        if (p.beside) {
            // Caption, a gap of 4, the inner control, the left margin and 4 pixels at the end.
            // When stacked, the wider of the two plus the margin is enough.
            EXPECT_EQ(c->containerWidget()->width(), l->width() + inner.width() + 4 + m + 4) << p.pos;
            EXPECT_EQ(p.captionFirst, lr.right() < cr.left()) << p.pos;
            EXPECT_NEAR(lr.center().y(), cr.center().y(), 1) << p.pos;  // centred to a pixel
        } else {
            EXPECT_EQ(c->containerWidget()->width(), std::max(l->width(), inner.width()) + m) << p.pos;
            EXPECT_EQ(p.captionFirst, lr.bottom() < cr.top()) << p.pos;
        }
    }
    QString caption;
    c->GetCaption(&caption);
    EXPECT_EQ(caption, "Copies");
    // outside 0-3: no width, nothing moved, the value kept
    const QPoint at = c->innerControl()->pos();
    c->SetCaptionPos(7);
    // Unlike the checkbox group, this control stores an unknown position and reports it back. Its
    // container shrinks to width 0 while the inner control stays where it was.
    EXPECT_EQ(c->containerWidget()->width(), 0);
    EXPECT_EQ(c->innerControl()->pos(), at);
    c->GetCaptionPos(&v);
    EXPECT_EQ(v, 7);
}

TEST_F(ToolbarControlsTest, PanelWidthFollowsItsObjectsAndTheLastOneFreesIt) {
    // The QPointer turns null when the panel is destroyed, so the test can ask about it without
    // touching freed memory.
    QPointer<QWidget> watched = panel;
    auto a = make<TMarloxTBLabel>(10001);
    // The table entry does not keep the label alive: releasing the last reference below still
    // destroys it, and the object's end removes the entry.
    enterShellObject(10001, a->unknown());
    EXPECT_EQ(a->containerWidget()->width(), 1);  // empty text
    auto b = make<TMarloxTBCmb>(10002);
    const int before = panel->width();
    a->SetCaption("Tape:");
    // With an empty text the label was already 1 pixel wide, so the panel grows by the new width
    // less that pixel.
    EXPECT_EQ(panel->width(), before + a->containerWidget()->width() - 1);
    EXPECT_EQ(b->containerWidget()->x(), a->containerWidget()->width());  // stacked from the left
    std::int32_t v = -1;
    a->GetVisible(&v);
    EXPECT_EQ(v, 1);

    // hidden: the panel keeps its width
    const int width = panel->width();
    b->SetVisible(0);
    b->GetVisible(&v);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(panel->width(), width);
    b->SetEnabled(0);
    b->GetEnabled(&v);
    EXPECT_EQ(v, 0);
    b->GetChecked(&v);
    EXPECT_EQ(v, 0);

    QPointer<QWidget> inner = b->innerControl();
    EXPECT_TRUE(b->isPluginItem());
    // Dropping the last reference destroys the control's widgets, but the panel stays as long as
    // another object remains in it.
    b.reset();
    QApplication::processEvents();
    EXPECT_TRUE(inner.isNull());
    EXPECT_FALSE(watched.isNull());
    EXPECT_EQ(ToolbarControl::objectsIn(panel), 1);
    a.reset();
    EXPECT_EQ(findShellObject(10001), nullptr);  // out of the identifier table
    // The panel is freed by a deferred delete, which processEvents does not carry out outside a
    // running event loop. It has to be requested explicitly before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(ToolbarControlsTest, ObjectsOutliveTheirToolbar) {
    // the plug-in may hold its objects after the toolbar and its panel are gone
    auto c = make<TMarloxTBCmb>(10001);
    auto g = make<TMarloxTBRadioBtnGroup>(10002);
    auto l = make<TMarloxTBLabel>(10003);
    std::int32_t id = 0, v = 5;
    g->AddItem("One", {}, &id);
    // Destroys the widgets of all three controls while the plug-in's references keep the control
    // objects alive.
    delete panel;
    panel = nullptr;
    EXPECT_EQ(c->SetCaption("Late"), S_OK);
    EXPECT_EQ(c->SetItemAt(-1, "x", 1), S_OK);
    EXPECT_EQ(g->SetCaptionFontStyle(ctFSBold), S_OK);
    EXPECT_EQ(g->SetCheckedItem(0), S_OK);
    // The setters answer S_OK with nothing left to act on, so checking item 0 had no effect and -1
    // is read.
    g->GetCheckedItem(&v);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(l->SetCaption("Late"), S_OK);
    // Releasing an object whose widgets are already gone must not delete them a second time.
    c.reset();
    g.reset();
    l.reset();
}

TEST_F(ToolbarControlsTest, AFailingSinkShowsTheHostErrorAndTheChangeStays) {
    // With no callback set, the failure goes to the host's own report, which uses the replaced
    // message function below.
    toolbarControlServices().hostError = nullptr;  // the host's error report
    QStringList shown;
    const auto keep = mainFrmDialogs().message;
    mainFrmDialogs().message = [&](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons) {
        shown << QStringLiteral("%1 %2").arg(icon == QMessageBox::Critical ? "error" : "other", text);
        return QMessageBox::Ok;
    };
    auto g = make<TMarloxTBCheckboxGroup>();
    std::int32_t id = 0, v = 0;
    g->AddItem("One", {}, &id);
    g->SetOnItemClick(1, sink.get());
    sink->result = platform::com::E_FAIL;
    // The item is checked before the sink is called, and the failure does not undo it. The message
    // names the sink method and the code it returned.
    g->SetCheckedItem(0, 1);
    mainFrmDialogs().message = keep;
    EXPECT_EQ(shown, QStringList({"error The shell add-in failed (OnItemEvent, error 0x80004005)."}));
    g->GetItemChecked(0, &v);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(sink->calls.size(), 1);
}

TEST_F(ToolbarControlsTest, SinksAreReferencedAndReplaced) {
    auto m = make<TMarloxMeasurementCtrl>();
    auto other = ComPtr<RecordingSink>::adopt(new RecordingSink);
    m->SetOnValidEntry(1, sink.get());
    // Release returns the remaining count, so adding a reference and dropping it again reads the
    // count without changing it.
    sink->AddRef();
    EXPECT_EQ(sink->Release(), 2u);  // ours and the control's
    // The control releases the old sink when it takes the new one, leaving the test's own
    // reference.
    m->SetOnValidEntry(2, other.get());
    sink->AddRef();
    EXPECT_EQ(sink->Release(), 1u);
    std::int32_t id = 0;
    IMarloxNotifyEvent* got = nullptr;
    m->GetOnValidEntry(&id, &got);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(got, static_cast<IMarloxNotifyEvent*>(other.get()));
    // The getter hands out a reference of its own. Without this release the last count would be 2.
    got->Release();
    m.reset();  // the control goes: its sink is released
    other->AddRef();
    EXPECT_EQ(other->Release(), 1u);
}

TEST(ToolbarControlsTouch, OneOfEachFitsTheToolbarAt1024x768) {
    const QSize screen(1024, 768);
    QMainWindow window;
    QToolBar* bar = window.addToolBar(QStringLiteral("Plug-in"));
    auto* panel = new QWidget;
    panel->resize(1, 1);
    bar->addWidget(panel);
    window.setCentralWidget(new QWidget);
    window.resize(screen);
    // Declared after the window, so these references are released before the window destroys the
    // widgets.
    auto lbl = ComPtr<TMarloxTBLabel>::adopt(new TMarloxTBLabel);
    auto meas = ComPtr<TMarloxMeasurementCtrl>::adopt(new TMarloxMeasurementCtrl);
    auto cmb = ComPtr<TMarloxTBCmb>::adopt(new TMarloxTBCmb);
    auto spin = ComPtr<TMarloxTBSpinCtrl>::adopt(new TMarloxTBSpinCtrl);
    auto radio = ComPtr<TMarloxTBRadioBtnGroup>::adopt(new TMarloxTBRadioBtnGroup);
    auto check = ComPtr<TMarloxTBCheckboxGroup>::adopt(new TMarloxTBCheckboxGroup);
    lbl->Attach(panel);
    meas->Attach(panel);
    cmb->Attach(panel);
    spin->Attach(panel);
    radio->Attach(panel);
    check->Attach(panel);
    lbl->SetCaption("Tape");
    meas->SetCaption("Length");
    meas->SetValue(1440);
    cmb->SetCaption("Width");
    cmb->SetItemAt(-1, "12 mm", 12);
    spin->SetCaption("Copies");
    std::int32_t id = 0;
    radio->AddItem("Horizontal", {}, &id);
    radio->AddItem("Vertical", {}, &id);
    check->AddItem("Mirror", {}, &id);
    check->AddItem("Border", {}, &id);
    // One column stacks the two boxes, the narrower arrangement, so the group takes less of the
    // toolbar's width.
    check->SetColumns(1);
    showAtScreenOrigin(&window);
    // Joining the faults into one string makes a failure print what was found instead of a count.
    EXPECT_EQ(layoutFaults(&window, QRect(QPoint(0, 0), screen)).join("; ").toStdString(), "");
    saveWindowPicture(&window, "MarloxLbl-toolbar-controls", screen);
}

// The road: the designer's window with its shell host, a plug-in toolbar object over a toolbar of
// the window, the controls made by the factory the program's start installs.
TEST(ToolbarControlsRoad, APlugInsControlsOnTheDesignersWindow) {
    MainFrmFixture f;
    // Set before start() builds the window, as are the stored window sizes; the shell host is
    // asked for right after it.
    f.withShellHost = true;
    const QString window = "SOFTWARE\\Marlox\\Nivaro\\Window Settings";
    f.store.createKey(RegistryRoot::CurrentUser, window);
    f.store.setValue(RegistryRoot::CurrentUser, window, "Width", RegistryValue::dword(1024));
    f.store.setValue(RegistryRoot::CurrentUser, window, "Height", RegistryValue::dword(740));
    setAppThemed(true);
    auto frm = f.start();
    ShellHost* host = shellHostOf(*frm);
    ASSERT_NE(host, nullptr);
    frm->addToolBarBreak();
    QToolBar* bar = frm->addToolBar(QStringLiteral("Plug-in"));
    auto tb = ComPtr<TMarloxToolbar>::adopt(new TMarloxToolbar(*host, bar, 10500));

    std::int32_t id = 0;
    ComPtr<IMarloxTBLabel> lbl;
    ComPtr<IMarloxMeasurementCtrl> meas;
    ComPtr<IMarloxTBCmb> cmb;
    ComPtr<IMarloxTBSpinCtrl> spin;
    ComPtr<IMarloxTBRadioBtnGroup> radio;
    ComPtr<IMarloxTBCheckboxGroup> check;
    ASSERT_EQ(tb->AddLabel(&id, outRef(lbl)), S_OK);
    const std::int32_t first = id;
    EXPECT_GE(first, kFirstPluginId);
    // alone in its panel on a themed desktop: the wider margin
    EXPECT_EQ(static_cast<TMarloxTBLabel*>(lbl.get())->containerWidget()->width(), 1);
    lbl.as<IMarloxToolbarObject>()->SetCaption("Tape");
    // Setting the caption lays the label out while it is alone in the themed panel, hence a margin
    // of 8.
    EXPECT_EQ(static_cast<TMarloxTBLabel*>(lbl.get())->label()->x(), 8);
    tb->AddMeasurementCtrl(&id, outRef(meas));
    tb->AddComboBox(&id, outRef(cmb));
    tb->AddSpinControl(&id, outRef(spin));
    tb->AddRadioButtonGroup(&id, outRef(radio));
    tb->AddCheckboxGroup(&id, outRef(check));
    // Identifiers are handed out one after the other: six controls take first to first + 5, which
    // makes the combo box, added third, first + 2.
    EXPECT_EQ(id, first + 5);
    ASSERT_TRUE(meas && cmb && spin && radio && check);
    // the identifier table finds each; they share one panel, and later layouts use the narrow margin
    EXPECT_EQ(findShellObject(first + 2), static_cast<platform::com::IUnknown*>(cmb.get()));
    TMarloxShellToolbarPanel* panel = static_cast<TMarloxToolbar*>(tb.get())->currentPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ToolbarControl::objectsIn(panel), 6);
    // Setting the caption again triggers a new layout. Now that six objects share the panel, the
    // label's margin is 4 instead of 8.
    lbl.as<IMarloxToolbarObject>()->SetCaption("Tape:");
    EXPECT_EQ(static_cast<TMarloxTBLabel*>(lbl.get())->label()->x(), 4);

    meas.as<IMarloxToolbarObject>()->SetCaption("Length");
    meas->SetValue(2880);
    cmb.as<IMarloxToolbarObject>()->SetCaption("Width");
    cmb->SetItemAt(-1, "12 mm", 12);
    cmb->SetItemAt(-1, "24 mm", 24);
    spin.as<IMarloxToolbarObject>()->SetCaption("Copies");
    radio->AddItem("Horizontal", "Text across the tape", &id);
    radio->AddItem("Vertical", {}, &id);
    check->AddItem("Mirror", {}, &id);
    check->AddItem("Border", {}, &id);
    check->SetColumns(1);
    frm->resize(860, 640);  // its design size on a 1024x768 screen: the test screen is smaller
    showAtScreenOrigin(frm.get());
    EXPECT_EQ(layoutFaults(frm.get(), QRect(0, 0, 1024, 768)).join("; ").toStdString(), "");
    saveWindowPicture(frm.get(), "MarloxLbl-plugin-toolbar-controls", QSize(1024, 768));

    // the plug-in stops: the toolbar lets go of its controls, the plug-in of its references
    QPointer<QWidget> inner = static_cast<TMarloxTBCmb*>(cmb.get())->innerControl();
    QPointer<TMarloxShellToolbarPanel> watched = panel;
    // The toolbar drops its references only. The widgets live until the plug-in's own pointers are
    // reset below, and the panel goes with the last of them.
    tb->RemovePluginItems();
    EXPECT_FALSE(inner.isNull());  // the plug-in still holds it
    lbl.reset();
    meas.reset();
    cmb.reset();
    spin.reset();
    radio.reset();
    check.reset();
    EXPECT_TRUE(inner.isNull());
    EXPECT_EQ(findShellObject(first + 2), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

// Filling the list selects nothing and leaves the box's text as it was, in every style; the
// plug-in's own SetSelected does.
TEST_F(ToolbarControlsTest, ComboBoxItemsAddedSelectNothing) {
    for (const std::int32_t style : {ctDropDown, ctDropDownList, ctOwnerDrawFixed}) {
        SCOPED_TRACE(style);
        auto c = make<TMarloxTBCmb>();
        c->SetStyle(style);
        if (style == ctDropDown) c->SetText("typed");
        c->SetItemAt(-1, "Arial", 1);
        c->SetItemAt(-1, "Times", 2);
        // Inserted at the front, so the list reads Courier, Arial, Times and SetSelected(2) picks
        // Times.
        c->SetItemAt(0, "Courier", 3);
        std::int32_t selected = 99;
        QString text;
        c->GetSelected(&selected);
        c->GetText(&text);
        // A plain QComboBox makes the first item added to an empty list current. The control has
        // to prevent that, or a plug-in would see a selection nobody made.
        EXPECT_EQ(selected, -1);
        EXPECT_EQ(text, style == ctDropDown ? "typed" : "");
        c->SetSelected(2);
        c->GetText(&text);
        EXPECT_EQ(text, "Times");
        // Clearing brings back the empty-list case, so the first item added afterwards is checked
        // again.
        c->ClearItems();
        c->SetItemAt(-1, "Verdana", 4);
        c->GetSelected(&selected);
        c->GetText(&text);
        EXPECT_EQ(selected, -1);
        EXPECT_TRUE(text.isEmpty());
    }
}

// Enter after a text typed into the edit field adds nothing to the plug-in's list and selects no
// item: the list is the plug-in's, each item with its own data.
TEST_F(ToolbarControlsTest, ComboBoxEnterAddsNoItem) {
    auto c = make<TMarloxTBCmb>();
    c->SetItemAt(-1, "10", 10);
    c->SetItemAt(-1, "12", 12);
    c->SetOnItemSelect(3, sink.get());
    c->combo()->setFocus();
    // 17 matches neither item, so completion cannot turn the entry into one of them.
    QTest::keyClicks(c->combo(), "17");
    QTest::keyClick(c->combo(), Qt::Key_Return);
    // An editable QComboBox adds the typed text to its list on Enter by default. Such an item
    // would have no data from the plug-in and would shift the meaning of its indexes.
    EXPECT_EQ(c->combo()->count(), 2);
    EXPECT_TRUE(sink->calls.isEmpty()) << sink->calls.join("; ").toStdString();
    QString text;
    c->GetText(&text);
    EXPECT_EQ(text, "17");
    std::int32_t selected = 99;
    c->GetSelected(&selected);
    EXPECT_EQ(selected, -1);
}
