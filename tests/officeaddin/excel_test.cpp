// Excel's selection text and the Quick Print command through MarloxLbl's automation object.
#include "hostfakes.h"

#include <gtest/gtest.h>

using namespace fakes;

namespace {

// MarloxLbl's "Marlox.MarloxAddIn" as the Quick Print command calls it, by dispatch id.
class MarloxAutomation : public ComObject<IDispatch> {
public:
    // Empty means that no printer is installed.
    QString printers = "Marlox Label";
    bool opens = true;
    QStringList calls;
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IDispatch>(this, iid, out); }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant* r) override {
        switch (id) {
        case 11: calls << "GetMarloxPrinters"; *r = Variant(printers); return S_OK;
        // The call is recorded whatever the answer, so a refused label still shows up in calls.
        case 302: calls << "Open2(" + args.at(0).toString() + ")"; *r = Variant(opens); return S_OK;
        case 603: calls << "TessaroFromString(" + args.at(0).toString() + ")"; *r = Variant(true); return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }
};

// Connects an Excel host to the recording server and to a recorded message box. Both hooks are
// global and capture this, so TearDown has to reset them before the fixture is gone.
struct ExcelFixture : testing::Test {
    ComPtr<Application> app = makeApplication();
    OutsideServers held;
    // Declared after app and held, and so destroyed before the two objects it was built from.
    std::unique_ptr<CExcelAddIn> excel;
    ComPtr<MarloxAutomation> marlox = ComPtr<MarloxAutomation>::adopt(new MarloxAutomation);
    bool marloxRegistered = true;
    QStringList messages;
    FakeRange range;
    void SetUp() override {
        app->excel = true;
        app->range = &range;
        excel = std::make_unique<CExcelAddIn>(held, app.as<IExcelApplication>());
        outsideServerFactory() = [this](const QString& progId, ComPtr<IDispatch>* out) -> HRESULT {
            if (progId != kMarloxAutomationProgId || !marloxRegistered) return REGDB_E_CLASSNOTREG;
            // adopt takes over a reference without adding one. The extra AddRef pays for it, so
            // the fixture keeps its own when the command lets the server go.
            marlox->AddRef();
            *out = ComPtr<IDispatch>::adopt(marlox.get());
            return S_OK;
        };
        messageBoxHandler() = [this](const QString& text, const QString&, MessageIcon) { messages << text; };
    }
    void TearDown() override {
        resetOutsideServerFactory();
        resetMessageBoxHandler();
    }
    // Builds an area of equal rows, two cells wide unless a row is given.
    static FakeArea area(int rows, QStringList row = {"a", "b"}) {
        FakeArea a;
        a.rows.assign(rows, row);
        return a;
    }
};

using ExcelSelection = ExcelFixture;

// The budget starts at 1000 rows and drops by the row count of each area, as the value left over
// shows: two rows leave 998.
TEST_F(ExcelSelection, CollectsRowsWithinTheBudget) {
    struct Case {
        const char* name;
        std::vector<FakeArea> areas;
        QString text;
        int budget;
    } cases[] = {
        {"one column", {[] { FakeArea a; a.rows = {{"x"}, {"y"}}; return a; }()}, "x\ny\n", 998},
        {"tabs between cells", {[] { FakeArea a; a.rows = {{"x", "y", "z"}}; return a; }()}, "x\ty\tz\n", 999},
        {"blank rows left out, last cell counts", {[] { FakeArea a; a.rows = {{"", ""}, {"", "z"}, {"x", ""}}; return a; }()},
         "\tz\nx\t\n", 997},
        {"exactly 1000 rows", {area(1000)}, QString("a\tb\n").repeated(1000), 0},
        {"600 and 401 rows", {area(600), area(401)}, QString("a\tb\n").repeated(600), -1},
    };
    // Blank rows are left out of the text but still use the budget: three rows with one blank
    // leave 997. For 600 and 401 rows, the first area leaves 400, the second takes that to -1, and
    // the text keeps only the first area. Exactly 1000 rows end at 0 and are still within the
    // limit.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        range.areas = c.areas;
        const SelectionText s = excel->CollectSelectionText();
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.budget, c.budget);
    }
}

// The label is opened before the selection is judged, so the failing rows still show Open2 and
// lack only the final print call. A selection of blank cells and one that is no range end in the
// same message.
TEST_F(ExcelSelection, QuickPrintOpensTheLabelAndPrintsTheSelection) {
    struct Case {
        const char* name;
        std::vector<FakeArea> areas;
        bool noRange;
        QStringList calls;
        QStringList messages;
    } cases[] = {
        {"printed", {area(2)}, false,
         {"GetMarloxPrinters", "Open2(/labels/a.nvl)", "TessaroFromString(a\tb\na\tb\n)"}, {}},
        {"too many rows", {area(600), area(401)}, false, {"GetMarloxPrinters", "Open2(/labels/a.nvl)"},
         {"Range of selection cannot exceed 1,000 rows."}},
        {"blank cells", {area(3, {"", ""})}, false, {"GetMarloxPrinters", "Open2(/labels/a.nvl)"},
         {"Please select a range of cells to print."}},
        {"not a range", {}, true, {"GetMarloxPrinters", "Open2(/labels/a.nvl)"}, {"Please select a range of cells to print."}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        marlox->calls.clear();
        messages.clear();
        range.areas = c.areas;
        // Set on each pass, because a null range from one row would otherwise carry over to the
        // next.
        app->range = c.noRange ? nullptr : &range;
        excel->OnQuickPrintItemClick("/labels/a.nvl");
        EXPECT_EQ(marlox->calls, c.calls);
        EXPECT_EQ(messages, c.messages);
    }
}

// Follows the command's checks in order: server, printer, label. Each failure has to stop the
// calls that come after it.
TEST_F(ExcelSelection, QuickPrintNeedsAPrinterAndAnOpenedLabel) {
    range.areas = {area(1)};
    marlox->printers = "";
    // The file argument makes no difference here, since the printer check comes before it is used.
    for (const char* file : {"/labels/a.nvl", "?01"}) {
        marlox->calls.clear();
        messages.clear();
        excel->OnQuickPrintItemClick(file);
        EXPECT_EQ(marlox->calls, QStringList{"GetMarloxPrinters"}) << file;
        EXPECT_EQ(messages, QStringList{"Error: You must have a Marlox Nivaro printer installed to use this Add-In."});
    }
    marlox->printers = "Marlox Label";
    marlox->opens = false;
    marlox->calls.clear();
    excel->OnQuickPrintItemClick("");  // More...: MarloxLbl asks for the file
    // Open2 answers false, so nothing may be printed and TessaroFromString must not follow.
    EXPECT_EQ(marlox->calls, (QStringList{"GetMarloxPrinters", "Open2()"}));
    // MarloxLbl not registered: nothing at all
    marloxRegistered = false;
    marlox->calls.clear();
    messages.clear();
    // The same host object printed nothing else but did reach the server a moment ago; no calls
    // now means that each command asks for the server again and keeps none from before.
    excel->OnQuickPrintItemClick("/labels/a.nvl");
    EXPECT_TRUE(marlox->calls.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
