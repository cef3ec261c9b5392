// The print series of the print progress dialog: address-book entries and paste-and-print records
// packed into the label's variable objects, printed by the engine or handed to a shell plug-in.
#include <gtest/gtest.h>

#include "labeldesigner/dialogs/printprogress.h"
#include "fakeshellplugin.h"
#include "platform/labelengine/recordinglabelengine.h"
#include "layoutcheck.h"

#include <QApplication>
#include <QListWidget>
#include <QMap>

using namespace labeldesigner;
using labelengine::RecordingLabelEngine;
using labelengine::RecordingPrintDevice;

namespace {

// The engine of the test with a printer; each print keeps the texts of the objects it printed and
// its copies ("A/A x2").
struct SeriesFixture {
    RecordingLabelEngine e;
    RecordingPrintDevice device;
    QMap<QString, QString> texts;
    QStringList names;
    QStringList prints;  // "R1/R2 x1"
    QStringList statuses;
    int cancelAt = -1;  // the status call (from 1) that cancels
    PrintSeriesTarget target;
    SeriesFixture(int objects = 2) {
        // The engine and the printer are registered as plain pointers into this fixture, so one
        // fixture at a time can be in use: a second would replace the first, and its destructor
        // would leave both pointers null.
        labelengine::setEngine(&e);
        labelengine::setPrintDevice(&device);
        e.NewLabel(QStringLiteral("Address (30252)"));
        for (int i = 1; i <= objects; ++i) names << QStringLiteral("Field%1").arg(i);
        target.printer = QStringLiteral("Desk");
        // The target's functions hold this fixture's address, so a copy of the target, like the
        // one a dialog takes, works only as long as the fixture lives.
        target.setObjectText = [this](const QString& name, const QString& text) {
            texts[name] = text;
            return true;
        };
        target.repaintPad = [this] {
            // Joined in the order of the names. An object that was never given a text reads as
            // empty, which is how "A/" stands for a second object left blank.
            QStringList filled;
            for (const QString& n : names) filled << texts.value(n);
            pending = filled.join(u'/');
        };
    }
    ~SeriesFixture() {
        labelengine::setPrintDevice(nullptr);
        labelengine::setEngine(nullptr);
    }
    SeriesProgress progress() {
        return [this](int label, int total) {
            // The text is stored before the comparison, so the size is the number of this very
            // call, counted from 1. The default of -1 never matches, and true asks the series to
            // stop.
            statuses << printStatusText(label, total);
            return int(statuses.size()) == cancelAt;
        };
    }
    // the prints as the engine got them: the texts before each call and its copies
    QStringList printed() {
        // Pairs the i-th print call with the i-th snapshot, which holds only if each print follows
        // exactly one repaint. The copies are the third field of the recorded call. Without
        // hookSnapshots the texts would all come out empty.
        QStringList out;
        const QStringList calls = e.callsTo(QStringLiteral("PrintLabelEx"));
        for (int i = 0; i < calls.size(); ++i) out << snapshots.value(i) + " x" + calls[i].section(", ", 2, 2);
        return out;
    }
    QString pending;
    QStringList snapshots;
    // Wraps the present repaint, so it has to run before the series starts and only once: a second
    // call would store each label twice and shift the pairing in printed().
    void hookSnapshots() {
        const auto repaint = target.repaintPad;
        target.repaintPad = [this, repaint] {
            repaint();
            snapshots << pending;
        };
    }
};

}  // namespace

TEST(PrintSeries, RecordTextKeepsItsNonEmptyLines) {
    // Whichever break comes in, the lines go out parted by CR LF. The empty line between two
    // breaks is dropped.
    EXPECT_EQ(recordText("A\n\nB"), "A\r\nB");
    EXPECT_EQ(recordText("A\r\nB\r\n"), "A\r\nB\r\n");  // an empty last line leaves the break before it
    EXPECT_EQ(recordText(""), "");
    EXPECT_EQ(recordText("A\rB\r\rC"), "A\r\nB\r\nC");  // a lone CR ends a line too
}

TEST(PrintSeries, AddressesPackIntoTheVariableObjects) {
    struct Case {
        const char* name;
        QStringList entries;
        int copies;
        QStringList prints;
        QString lastStatus;
    };
    // With two objects, five copies of A fill two labels and leave one A over for a third, whose
    // second object is emptied. For A and B the ten places run A A, A A, A B, B B, B B. Equal
    // neighbours share one engine call with a copy count, so three calls make five labels, and the
    // last status counts the labels, not the calls.
    const std::vector<Case> cases = {
        {"one address, 5 copies: 2 x A/A then A/empty", {"A"}, 5, {"A/A x2", "A/ x1"}, "Printing label 3 of 2"},
        {"two addresses, 5 copies each", {"A", "B"}, 5, {"A/A x2", "A/B x1", "B/B x2"}, "Printing label 5 of 5"},
        {"one copy each of three", {"A", "B", "C"}, 1, {"A/B x1", "C/ x1"}, "Printing label 2 of 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, since calls, statuses, snapshots and jobs pile up in it.
        SeriesFixture f;
        f.hookSnapshots();
        runAddressSeries(c.entries, c.copies, 0, f.names, nullptr, f.target, f.progress());
        EXPECT_EQ(f.printed(), c.prints);
        EXPECT_EQ(f.statuses.last(), c.lastStatus);
        // However many print calls a series needs, they share one printer job, ended once.
        ASSERT_EQ(f.device.jobs.size(), 1u);
        EXPECT_TRUE(f.device.jobs[0].ended);
        EXPECT_EQ(f.e.callsTo("EndPrintJob").size(), 1);
    }
}

TEST(PrintSeries, RecordsFillLabelAfterLabel) {
    SeriesFixture f;
    f.hookSnapshots();
    // R3 is alone on the second label. Its second object has to be set to empty, or it would still
    // carry R2 from the label before.
    runRecordSeries({"R1", "R2", "R3"}, 1, 0, f.names, nullptr, f.target, f.progress());
    EXPECT_EQ(f.printed(), (QStringList{"R1/R2 x1", "R3/ x1"}));
    EXPECT_EQ(f.statuses, (QStringList{"Printing label 1 of 2", "Printing label 2 of 2"}));
    EXPECT_EQ(f.e.callsTo("EndPrintJob").size(), 1);
}

TEST(PrintSeries, CancelStillEndsTheEnginesJob) {
    SeriesFixture f;
    // Four addresses need two labels. The status of a label is reported before its print, so
    // cancelling at the second call leaves one label printed.
    f.cancelAt = 2;
    runAddressSeries({"A", "B", "C", "D"}, 1, 0, f.names, nullptr, f.target, f.progress());
    EXPECT_EQ(f.e.callsTo("PrintLabelEx").size(), 1);
    EXPECT_EQ(f.e.callsTo("EndPrintJob").size(), 1);
    ASSERT_EQ(f.device.jobs.size(), 1u);
    EXPECT_TRUE(f.device.jobs[0].ended);
}

TEST(PrintSeries, AFailedPrintStopsTheSeriesAndTheEngineAbortsItsJob) {
    SeriesFixture f;
    f.device.failAtPage = 1;
    runAddressSeries({"A", "B", "C", "D"}, 1, 0, f.names, nullptr, f.target, f.progress());
    EXPECT_EQ(f.e.callsTo("PrintLabelEx").size(), 1);
    // Unlike after a cancel, the series does not end the job here: the failed print has already
    // aborted it.
    EXPECT_TRUE(f.e.callsTo("EndPrintJob").isEmpty());
    ASSERT_EQ(f.device.jobs.size(), 1u);
    EXPECT_TRUE(f.device.jobs[0].aborted);
    EXPECT_FALSE(f.device.jobs[0].ended);
    EXPECT_EQ(f.e.StartPrintJob(), 1);  // no job is left open: a new one starts
}

TEST(PrintSeries, APluginPrintsEachEntryItself) {
    SeriesFixture f;
    struct Plugin : FakeShellPlugin {
        // What a print achieved travels in the out parameter, apart from the HRESULT: the plug-in
        // answers S_OK even when it reports 0 for a failed print.
        int printResult = 1;
        HRESULT StartPrintJob() override { return calls << "StartPrintJob", platform::com::S_OK; }
        HRESULT EndPrintJob() override { return calls << "EndPrintJob", platform::com::S_OK; }
        HRESULT OnAddrBookEntrySelect(const QString& t) override { return calls << "Select " + t, platform::com::S_OK; }
        HRESULT OnPrint(std::int32_t copies, std::int32_t* r) override {
            calls << QStringLiteral("Print %1").arg(copies);
            *r = printResult;
            return platform::com::S_OK;
        }
        HRESULT OnTessaro(const QString& t, std::int32_t cur, std::int32_t total, std::int32_t* r) override {
            calls << QStringLiteral("Tessaro %1 %2/%3").arg(t).arg(cur).arg(total);
            *r = printResult;
            return platform::com::S_OK;
        }
    };
    Plugin p;
    // A plug-in needs no object names. Each address is selected and then printed once with all its
    // copies, so two calls cover 2 x 3 = 6 labels, and the status counts those six.
    runAddressSeries({"A", "B"}, 3, 0, {}, &p, f.target, f.progress());
    EXPECT_EQ(p.calls, (QStringList{"StartPrintJob", "Select A", "Print 3", "Select B", "Print 3", "EndPrintJob"}));
    EXPECT_EQ(f.statuses.last(), "Printing label 6 of 6");
    p.calls.clear();
    p.printResult = 0;  // a failure ends the series; the plug-in's job still ends
    // Two records in two copies give a total of 4. The calls take one record each and carry a
    // running number; with a result of 0, numbers 3 and 4 are never asked for.
    runRecordSeries({"R1", "R2"}, 2, 0, {}, &p, f.target, f.progress());
    EXPECT_EQ(p.calls, (QStringList{"StartPrintJob", "Tessaro R1 1/4", "Tessaro R2 2/4", "EndPrintJob"}));
    EXPECT_TRUE(f.e.callsTo("PrintLabelEx").isEmpty());
}

TEST(PrintSeries, TheDialogRunsOnceShownAndFreesTheList) {
    SeriesFixture f;
    QListWidget list;
    TPexaPrintDlg dlg;
    dlg.target = f.target;
    // Starts as true so that the check below fails if the job never repaints. The repaint is the
    // one moment in the job when the test can look at the list.
    bool listEnabledDuringJob = true;
    dlg.target.repaintPad = [&] { listEnabledDuringJob = list.isEnabled(); };
    int shown = 0;
    dlg.execHost = [&](QDialog& d) {
        ++shown;
        d.show();
        // The series starts from the event loop once the dialog is visible, so the events must be
        // processed here, before the result is read.
        QApplication::processEvents();
        EXPECT_EQ(layoutFaults(&d, QRect(0, 0, 1024, 768)), QStringList());
        return d.result();
    };
    dlg.PrintAddresses(1, 0, {"A", "B"}, &list, f.names, nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(listEnabledDuringJob);
    EXPECT_TRUE(list.isEnabled());
    EXPECT_EQ(dlg.Status->text(), "Printing label 1 of 1");
    EXPECT_EQ(f.e.callsTo("PrintLabelEx").size(), 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}
