// The automation objects on a started main window: MarloxAddIn's failure values, printing and
// print jobs, silent mode, label files and recent files, MarloxLabels' fields, the start-up wait,
// PexaEvents, the roll memory, the registration.
#include <gtest/gtest.h>

#include "platform/com/localserver.h"

#include <QComboBox>
#include <QImage>
#include <QClipboard>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>

#include <QComboBox>
#include <QFile>
#include <QUrl>

#include "labeldesigner/automation/automationobjects.h"
#include "labeldesigner/automation/marloxtape.h"
#include "labeldesigner/common/automationstate.h"
#include "mainframefixture.h"
#include "qtprinters.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/com/registration.h"
#include "platform/labelengine/recordinglabelengine.h"
#include "platform/paths.h"

using namespace labeldesigner;
using namespace labelengine;
using namespace platform::com;

namespace {

// A started window with two label printers, the second a twin-roll one, driven through the
// automation objects.
struct Automation : MainFrmFixture {
    RecordingPrintDevice device;
    std::unique_ptr<TMainFrm> w;
    explicit Automation(bool withPrinters = true) {
        if (withPrinters) {
            supportDriver("MARLOX LABEL", 1, 0);
            supportDriver("MARLOX TWIN", 1, 1);
            printers = {{"Label Printer", "Marlox Label"}, {"Twin Printer", " marlox twin "}, {"Laser", "Other"}};
        }
        setPrintDevice(&device);
        w = start();
        automationWindow() = w.get();
    }
    ~Automation() {
        automationWindow() = nullptr;
        setPrintDevice(nullptr);
    }
    Variant call(IDispatch* o, const QString& name, std::vector<Variant> args = {}) {
        Variant r;
        EXPECT_EQ(invokeByName(o, name, InvokeKind::Method, args, &r), S_OK) << name.toStdString();
        return r;
    }
    Handle add(int kind, const QString& name) {
        ObjectAttributes a = defaultAttributes(kind);
        if (auto* t = std::get_if<TextObjAttr>(&a)) t->variable = kTrue;
        return e.AddObject(kind, name, 100, 100, 1000, 400, 0, a);
    }
    QString saveLabel(const QString& name) {
        const QString path = dir.filePath(name);
        e.WriteLabelFile(path);
        return path;
    }
};

template <class T>
ComPtr<IDispatch> make() {
    return ComPtr<IDispatch>::adopt(new T);
}

}  // namespace

TEST(Automation, WithoutALabelPrinterTheAddInAnswersItsFailureValues) {
    Automation f(false);
    auto addIn = make<TMarloxAddIn>();
    const struct {
        const char* member;
        std::vector<Variant> args;
        Variant expected;
    } cases[] = {
        {"Open", {Variant("/tmp/a.nvl")}, Variant(false)},
        {"FileName", {}, Variant(QString())},
        {"GetMRULabelFileCount", {}, Variant(std::int32_t(0))},
        {"GetCurrentPaperTray", {}, Variant(std::int32_t(-1))},
        {"GetMarloxPrinters", {}, Variant(QString())},
        {"SaveStream", {}, Variant::null()},
        {"IsHalvexPrinter", {Variant("Twin Printer")}, Variant(false)},  // answers without a switch
        {"GetCurrentPrinterName", {}, Variant(QString())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(f.call(addIn.get(), c.member, c.args), c.expected);
    }
    f.w->settings.recentFiles = {f.dir.filePath("first.NVL")};
    f.w->FillRecentFilesCombo();
    QString buffer;
    EXPECT_EQ(f.w->GetMRULabelFileNameBuf(0, &buffer, 20), 0);  // no label editor to switch to
}

TEST(Automation, PrintsCopiesAndGroupsPrintsIntoOneJob) {
    Automation f;
    auto addIn = make<TMarloxAddIn>();
    EXPECT_EQ(f.call(addIn.get(), "GetMarloxPrinters"), Variant("Label Printer|Twin Printer"));
    EXPECT_EQ(f.call(addIn.get(), "IsHalvexPrinter", {Variant("Twin Printer")}), Variant(true));
    EXPECT_EQ(f.call(addIn.get(), "Print", {Variant(std::int32_t(0)), Variant(false)}), Variant(false));
    EXPECT_EQ(f.call(addIn.get(), "Print2", {Variant(std::int32_t(0)), Variant(false), Variant(std::int32_t(1))}), Variant(false));
    EXPECT_TRUE(f.e.callsTo("PrintLabelEx").isEmpty());

    EXPECT_EQ(f.call(addIn.get(), "Print", {Variant(std::int32_t(2)), Variant(false)}), Variant(true));
    ASSERT_EQ(f.device.jobs.size(), 1u);
    EXPECT_EQ(f.device.jobs[0].pages.size(), 2u);
    EXPECT_EQ(f.device.jobs[0].device, "Label Printer");

    // StartPrintJob, three prints, EndPrintJob: one engine job
    f.e.calls.clear();
    f.call(addIn.get(), "StartPrintJob");
    f.call(addIn.get(), "EndPrintJob");  // nothing printed yet: the request stays
    for (int i = 0; i < 3; ++i) f.call(addIn.get(), "Print", {Variant(std::int32_t(1)), Variant(false)});
    f.call(addIn.get(), "EndPrintJob");
    EXPECT_EQ(f.e.callsTo("StartPrintJob").size(), 1);
    EXPECT_EQ(f.e.callsTo("PrintLabelEx").size(), 3);
    EXPECT_EQ(f.e.callsTo("EndPrintJob").size(), 1);
    EXPECT_EQ(f.device.jobs.size(), 2u);
    EXPECT_EQ(f.device.jobs[1].pages.size(), 3u);

    // StartPrintJob twice ends the first job before requesting the second
    f.e.calls.clear();
    f.call(addIn.get(), "StartPrintJob");
    f.call(addIn.get(), "Print", {Variant(std::int32_t(1)), Variant(false)});
    f.call(addIn.get(), "StartPrintJob");
    EXPECT_EQ(f.e.callsTo("EndPrintJob").size(), 1);
    f.call(addIn.get(), "Print", {Variant(std::int32_t(1)), Variant(false)});
    // an object released with its job open ends that job
    addIn.reset();
    EXPECT_EQ(f.e.callsTo("StartPrintJob").size(), 2);
    EXPECT_EQ(f.e.callsTo("EndPrintJob").size(), 2);
    EXPECT_FALSE(f.w->PrintJobActive);
    EXPECT_TRUE(f.device.jobs.back().ended);
}

TEST(Automation, SilentModeLastsWhileAnyObjectLivesAndSkipsTheLabelSizeQuestion) {
    Automation f;
    ASSERT_FALSE(SilentMode());
    auto a = make<TMarloxAddIn>();
    auto b = make<TMarloxLabels>();
    EXPECT_TRUE(SilentMode());
    a.reset();  // released in creation order, not the reverse
    EXPECT_TRUE(SilentMode());
    b.reset();
    EXPECT_FALSE(SilentMode());

    // a single-roll printer asks when the label type changes, unless automation prints
    QStringList names;
    f.e.GetLabelNames(names);
    ASSERT_GE(names.size(), 2);
    const QString question = "The label size has changed since the last time you printed. Is the correct label size in your printer?";
    f.e.NewLabel(names[0]);
    int roll = 0;
    ASSERT_TRUE(f.w->ConfirmLabelForPrinter(false, roll));
    f.e.NewLabel(names[1]);
    f.answer = QMessageBox::No;
    EXPECT_FALSE(f.w->ConfirmLabelForPrinter(false, roll));
    EXPECT_EQ(f.messages, QStringList{question});
    f.messages.clear();
    auto silent = make<TMarloxAddIn>();
    EXPECT_TRUE(f.w->ConfirmLabelForPrinter(false, roll));
    EXPECT_TRUE(f.messages.isEmpty());
    EXPECT_EQ(roll, -1);
}

// File > Exit while automation drives the program only hides the window: the clients keep it,
// and nothing is asked; once they are gone Exit asks about the modified label again.
TEST(Automation, ExitWhileAutomationDrivesTheProgramOnlyHidesTheWindow) {
    Automation f;
    const QString question = "The current label has been modified. Do you want to save it first?";
    f.add(labelengine::KindText, "TEXT");
    f.e.SetModified(kTrue);
    QAction* exit = f.w->findChild<QAction*>("Exit1");
    ASSERT_TRUE(exit);
    auto client = make<TMarloxAddIn>();
    ASSERT_TRUE(SilentMode());
    f.w->show();
    exit->trigger();
    EXPECT_FALSE(f.w->isVisible());
    EXPECT_FALSE(f.messages.contains(question));
    client.reset();
    f.w->show();
    f.answer = QMessageBox::Cancel;
    exit->trigger();
    EXPECT_TRUE(f.messages.contains(question));
    EXPECT_TRUE(f.w->isVisible());  // Cancel keeps it
}

// A client's Quit is the menu's Exit: while automation drives the program the window only hides,
// with no question about the modified label.
TEST(Automation, QuitFromAClientIsTheExitCommand) {
    Automation f;
    const QString question = "The current label has been modified. Do you want to save it first?";
    f.add(labelengine::KindText, "TEXT");
    f.e.SetModified(kTrue);
    auto client = make<TMarloxAddIn>();
    f.w->show();
    f.call(client.get(), "Quit");
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.w->isVisible());
    EXPECT_FALSE(f.messages.contains(question));
    EXPECT_NE(f.e.IsModified(), kFalse);  // the label stays as it was for the client
}

TEST(Automation, RollMemoryOfATwinRollPrinter) {
    Automation f;
    ASSERT_TRUE(f.w->SelectLabelPrinter("  twin PRINTER "));
    EXPECT_EQ(f.w->currentPrinter(), "Twin Printer");
    EXPECT_FALSE(f.w->SelectLabelPrinter("Laser"));  // not a label printer
    EXPECT_FALSE(f.w->SelectLabelPrinter("  "));
    QStringList names;
    f.e.GetLabelNames(names);
    const QString A = names[0], B = names[1];
    auto printOn = [&](const QString& type, int item) {
        f.e.NewLabel(type);
        f.w->RollSelectCmb->setCurrentIndex(item);
        int roll = -1;
        EXPECT_TRUE(f.w->ConfirmLabelForPrinter(false, roll));
        return roll;
    };
    auto rec = [&] { return f.w->settings.lastPrinted.back(); };
    f.e.NewLabel(A);
    EXPECT_EQ(f.w->GetRollForLabel(), 3);  // nothing printed on this printer yet
    const struct {
        const char* what;
        QString type;
        int item;
        QString left, right;
    } steps[] = {
        {"A on the left", A, 0, A, ""},
        {"B on the right", B, 1, A, B},
        {"auto switch with A", A, 2, A, A},
        {"B on the left keeps the right", B, 0, B, A},
        {"A on the right, then A left clears the right", A, 1, B, A},
        {"", A, 0, A, ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(printOn(s.type, s.item), s.item);
        EXPECT_EQ(rec().paperName1, s.left);
        EXPECT_EQ(rec().paperName2, s.right);
    }
    printOn(B, 1);
    f.e.NewLabel(A);
    EXPECT_EQ(f.w->GetRollForLabel(), 0);
    f.e.NewLabel(B);
    EXPECT_EQ(f.w->GetRollForLabel(), 1);
    // a prompt item: without force the user is asked to choose
    f.w->RollSelectCmb->setCurrentIndex(3);
    int roll = 0;
    EXPECT_FALSE(f.w->ConfirmLabelForPrinter(false, roll));
    EXPECT_EQ(f.messages.back(), "Please make a label roll selection first.");
    EXPECT_TRUE(f.w->ConfirmLabelForPrinter(true, roll));
    EXPECT_EQ(roll, 0);
    // while the selector has the focus it offers the three rolls only; leaving it brings the
    // prompt back, the choice kept
    QComboBox* box = f.w->RollSelectCmb;
    const auto items = [box] {
        QStringList l;
        for (int i = 0; i < box->count(); ++i) l << box->itemText(i);
        return l;
    };
    box->setCurrentIndex(3);
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &in);
    EXPECT_EQ(items(), QStringList({"Left Roll", "Right Roll", "Auto Switch"}));
    EXPECT_EQ(box->currentIndex(), -1);
    box->setCurrentIndex(1);
    QCoreApplication::sendEvent(box, &out);
    EXPECT_EQ(items(), QStringList({"Left Roll", "Right Roll", "Auto Switch", "Select Roll...", ""}));
    EXPECT_EQ(box->currentIndex(), 1);
    // a single-roll printer has no roll selector
    f.w->SelectLabelPrinter("Label Printer");
    EXPECT_EQ(f.w->GetRollForLabel(), 4);
}

// An engine that reports every label it reads as modified, and fails on one file.
class ChangingEngine : public RecordingLabelEngine {
public:
    bool changed = false;
    int ReadLabelFile(const QString& path) override {
        if (path.endsWith("broken.nvl")) throw AppError(53, "The label file broke the engine.");
        const int r = RecordingLabelEngine::ReadLabelFile(path);
        if (changed) SetModified(kTrue);
        return r;
    }
};

TEST(Automation, LabelFilesAndRecentFiles) {
    Automation f;
    ChangingEngine e;
    setEngine(&e);
    auto addIn = make<TMarloxAddIn>();
    e.NewLabel("");
    const QString a = f.dir.filePath("first.NVL");
    e.WriteLabelFile(a);
    // no extension and no such file: read with .NVL
    EXPECT_EQ(f.call(addIn.get(), "Open", {Variant(f.dir.filePath("first"))}), Variant(true));
    EXPECT_TRUE(e.callsTo("ReadLabelFile").back().contains(a)) << e.callsTo("ReadLabelFile").back().toStdString();
    EXPECT_EQ(f.call(addIn.get(), "FileName"), Variant(a));
    // read but modified at once: open and untitled
    e.changed = true;
    EXPECT_EQ(f.call(addIn.get(), "Open", {Variant(a)}), Variant(true));
    EXPECT_EQ(f.call(addIn.get(), "FileName"), Variant(QString()));
    e.changed = false;
    // an exception inside the engine: a failing HRESULT with its text
    std::vector<Variant> args{Variant(f.dir.filePath("broken.nvl"))};
    Variant r;
    EXPECT_EQ(invokeByName(addIn.get(), "Open", InvokeKind::Method, args, &r), DISP_E_EXCEPTION);
    EXPECT_EQ(takeErrorInfo(), "The label file broke the engine.");

    const QString b = f.dir.filePath("second.NVL");
    EXPECT_EQ(f.call(addIn.get(), "SaveAs", {Variant(b)}), Variant(true));
    EXPECT_EQ(f.call(addIn.get(), "GetMRULabelFiles"), Variant(b + "|" + a));
    EXPECT_EQ(f.call(addIn.get(), "GetMRULabelFileCount"), Variant(std::int32_t(2)));
    EXPECT_EQ(f.call(addIn.get(), "GetMRULabelFileName", {Variant(std::int32_t(1))}), Variant("first"));
    EXPECT_EQ(f.call(addIn.get(), "GetMRULabelFileName", {Variant(std::int32_t(2))}), Variant(QString()));
    EXPECT_EQ(f.call(addIn.get(), "OpenMRULabelFileByName", {Variant("first")}), Variant(true));
    EXPECT_EQ(f.w->CurrentFile, a);
    // out of range: the open dialog (cancelled here)
    const MainFrmDialogs savedDialogs = mainFrmDialogs();
    int fileDialogs = 0;
    mainFrmDialogs().exec = [&fileDialogs](QDialog& d) {
        fileDialogs += d.inherits("QFileDialog");
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(f.call(addIn.get(), "OpenMRULabelFile", {Variant(std::int32_t(-1))}), Variant(false));
    EXPECT_EQ(f.call(addIn.get(), "OpenMRULabelFile", {Variant(std::int32_t(2))}), Variant(false));
    EXPECT_EQ(fileDialogs, 2);
    mainFrmDialogs() = savedDialogs;

    // the caller's buffer: size 5 holds 4 characters
    QString buffer;
    EXPECT_EQ(f.w->GetMRULabelFilesBuf(&buffer, 5), 4);
    EXPECT_EQ(buffer, b.left(4));
    EXPECT_EQ(f.w->GetMRULabelFilesBuf(&buffer, 0), 0);
    EXPECT_EQ(f.w->GetMRULabelFilesBuf(nullptr, 5), 0);
    // one recent file's shown name the same way
    EXPECT_EQ(f.w->GetMRULabelFileNameBuf(1, &buffer, 4), 3);
    EXPECT_EQ(buffer, "fir");
    EXPECT_EQ(f.w->GetMRULabelFileNameBuf(1, &buffer, 20), 5);
    EXPECT_EQ(buffer, "first");
    EXPECT_EQ(f.w->GetMRULabelFileNameBuf(2, &buffer, 20), 0);  // no such entry
    EXPECT_EQ(f.w->GetMRULabelFileNameBuf(1, nullptr, 20), 0);
    // a path holding the list's separator stays out of the list
    const QString piped = f.dir.filePath("a|b.NVL");
    EXPECT_EQ(f.call(addIn.get(), "SaveAs", {Variant(piped)}), Variant(true));
    EXPECT_EQ(f.call(addIn.get(), "GetMRULabelFileCount"), Variant(std::int32_t(2)));

    // labels by address: this machine's files and http(s) only; an opened address is untitled
    for (const QString& url : {QString("ftp://example.com/a.nvl"), QString("smb://host/a.nvl")})
        EXPECT_EQ(f.call(addIn.get(), "OpenURL", {Variant(url)}), Variant(false)) << url.toStdString();
    EXPECT_EQ(f.call(addIn.get(), "OpenURL", {Variant(QUrl::fromLocalFile(a).toString())}), Variant(true));
    EXPECT_EQ(f.call(addIn.get(), "FileName"), Variant(QString()));

    // a streamed label comes back as bytes and reopens the same label
    e.AddObject(KindText, "STREAMED", 100, 100, 1000, 400, 0, defaultAttributes(KindText));
    const Variant stream = f.call(addIn.get(), "SaveStream");
    ASSERT_EQ(stream.type(), Variant::Type::Bytes);
    EXPECT_EQ(stream.toBytes().back(), '\0');
    e.NewLabel("");
    EXPECT_EQ(f.call(addIn.get(), "OpenStream", {stream}), Variant(true));
    EXPECT_EQ(f.w->GetObjectNames(false), "STREAMED");
    EXPECT_EQ(f.call(addIn.get(), "OpenStream", {Variant::null()}), Variant(false));
    setEngine(&f.e);
}

TEST(Automation, FieldsOfTheLabelByNameAndAddressNumber) {
    Automation f;
    f.e.NewLabel("");
    f.add(KindText, "A");
    f.add(KindAddress, "ADDR");
    f.add(KindRectangle, "BOX");
    f.add(KindBarcode, "CODE");
    auto labels = make<TMarloxLabels>();
    EXPECT_EQ(f.call(labels.get(), "GetObjectNames", {Variant(false)}), Variant("A|ADDR|BOX|CODE"));
    EXPECT_EQ(f.call(labels.get(), "GetObjectNames", {Variant(true)}), Variant("A|ADDR"));
    EXPECT_EQ(f.call(labels.get(), "AddressFieldCount"), Variant(std::int32_t(1)));
    EXPECT_TRUE(f.w->HasObjectOfKind(KindAddress));
    EXPECT_FALSE(f.w->HasObjectOfKind(KindGraphic));

    f.e.SetModified(kFalse);
    EXPECT_EQ(f.call(labels.get(), "SetAddress", {Variant(std::int32_t(1)), Variant("Via Roma 1\nMilano  ")}), Variant(true));
    EXPECT_EQ(f.e.IsModified(), kFalse);  // an address leaves the label as it was
    EXPECT_EQ(f.call(labels.get(), "GetText", {Variant("addr")}), Variant("Via Roma 1\nMilano"));
    EXPECT_EQ(f.call(labels.get(), "SetField", {Variant("a"), Variant("Pane 1 kg")}), Variant(true));
    EXPECT_NE(f.e.IsModified(), kFalse);
    EXPECT_EQ(f.call(labels.get(), "GetText", {Variant("A")}), Variant("Pane 1 kg"));
    const QString longCode(300, u'7');
    EXPECT_EQ(f.call(labels.get(), "SetField", {Variant("CODE"), Variant(longCode)}), Variant(true));
    EXPECT_EQ(f.call(labels.get(), "GetText", {Variant("CODE")}), Variant(longCode.left(254)));
    EXPECT_EQ(f.call(labels.get(), "SetField", {Variant("BOX"), Variant("x")}), Variant(true));  // found, nothing to set
    const struct {
        const char* member;
        std::vector<Variant> args;
    } refused[] = {
        {"SetField", {Variant("NONE"), Variant("x")}},
        {"SetAddress", {Variant(std::int32_t(0)), Variant("x")}},
        {"SetAddress", {Variant(std::int32_t(2)), Variant("x")}},
    };
    for (const auto& c : refused) EXPECT_EQ(f.call(labels.get(), c.member, c.args), Variant(false)) << c.member;

    // opening a label gives its addresses the five-digit preference without marking it modified
    f.w->settings.allowFiveDigitBarcodes = true;
    const QString path = f.saveLabel("addresses.NVL");
    f.w->OpenLabelFile(path);
    EXPECT_EQ(f.e.IsModified(), kFalse);
    ObjectAttributes opened;
    f.e.GetAttributesEx(f.e.FindObject("ADDR"), opened);
    EXPECT_EQ(std::get<AddrObjAttr>(opened).fiveDigitBarcodes, kTrue);
    f.w->SaveLastLabelFileSetting();
    EXPECT_EQ(f.store.value(RegistryRoot::CurrentUser, kSettings, "Label File")->toText(), path);

    f.call(labels.get(), "PostNet", {Variant(std::int32_t(1)), Variant("bottom")});
    ObjectAttributes attr;
    f.e.GetAttributesEx(f.e.FindObject("ADDR"), attr);
    EXPECT_EQ(std::get<AddrObjAttr>(attr).barcodePosition, 2);
    f.call(labels.get(), "PostNet", {Variant(std::int32_t(1)), Variant("sideways")});
    f.e.GetAttributesEx(f.e.FindObject("ADDR"), attr);
    EXPECT_EQ(std::get<AddrObjAttr>(attr).barcodePosition, 2);
    f.call(labels.get(), "PostNet", {Variant(std::int32_t(1)), Variant("To")});  // a part of "TOP" names it
    f.e.GetAttributesEx(f.e.FindObject("ADDR"), attr);
    EXPECT_EQ(std::get<AddrObjAttr>(attr).barcodePosition, 1);
}

// A rich text reads as plain text through GetText and as stored through the buffer read; the
// picture members take a graphic object only; an empty clipboard pastes an empty text.
TEST(Automation, RichTextPicturesAndAnEmptyClipboardThroughMarloxLabels) {
    Automation f;
    f.e.NewLabel("");
    const Handle rich = f.add(KindText, "RICH");
    ObjectAttributes a;
    ASSERT_TRUE(f.e.GetAttributesEx(rich, a));
    std::get<TextObjAttr>(a).format.text = QStringLiteral("<p><b>Pane</b> 1 kg</p>");
    std::get<TextObjAttr>(a).format.richText = kTrue;
    f.e.SetAttributesEx(rich, a);
    const Handle logo = f.add(KindGraphic, "LOGO");
    f.add(KindRectangle, "BOX");
    auto labels = make<TMarloxLabels>();
    EXPECT_EQ(f.call(labels.get(), "GetText", {Variant("rich")}), Variant("Pane 1 kg"));
    const QByteArray stored = QByteArray("<p><b>Pane</b> 1 kg</p>");
    EXPECT_EQ(f.w->GetObjectTextBuf("Rich", nullptr, 0), stored.size() + 1);
    QByteArray buffer(64, 'x');
    EXPECT_EQ(f.w->GetObjectTextBuf("RICH", buffer.data(), buffer.size()), stored.size() + 1);
    EXPECT_EQ(QByteArray(buffer.constData()), stored);
    EXPECT_EQ(f.w->GetObjectTextBuf("BOX", buffer.data(), buffer.size()), 0);
    // names: the sum of each name's length and one
    EXPECT_EQ(f.w->GetObjectNamesBuf(false, nullptr, 0), 5 + 5 + 4);

    const QString picture = f.dir.filePath("logo.png");
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(picture));
    const auto graphic = [&] {
        ObjectAttributes g;
        f.e.GetAttributesEx(logo, g);
        return std::get<GraphicObjAttr>(g);
    };
    EXPECT_EQ(f.call(labels.get(), "SetImageFile", {Variant("LOGO"), Variant(picture)}), Variant(true));
    EXPECT_EQ(graphic().source, 0);
    EXPECT_EQ(graphic().fileName, picture);
    QApplication::clipboard()->setImage(QImage(8, 8, QImage::Format_RGB32));
    f.call(labels.get(), "PasteImageFromClipboard", {Variant("logo")});
    EXPECT_EQ(graphic().source, 3);
    EXPECT_EQ(graphic().fileName, "");
    EXPECT_EQ(f.call(labels.get(), "SetImageFile", {Variant("BOX"), Variant(picture)}), Variant(false));
    EXPECT_EQ(f.call(labels.get(), "SetImageFile", {Variant("NONE"), Variant(picture)}), Variant(false));

    QApplication::clipboard()->clear();
    EXPECT_EQ(f.call(labels.get(), "PasteFromClipboard", {Variant("RICH")}), Variant(true));
    EXPECT_EQ(f.call(labels.get(), "GetText", {Variant("RICH")}), Variant(""));
}

TEST(Automation, ANewLabelsObjectWaitsThirtySecondsForTheStartUp) {
    Automation f;
    platform::ManualClock clock;
    platform::ScopedClock use(clock);
    ReadyEvent().reset();
    f.e.calls.clear();
    make<TMarloxLabels>();
    EXPECT_GE(clock.waitedMs(), 30000);
    EXPECT_LT(clock.waitedMs(), 30100);
    ReadyEvent().set();
    const qint64 before = clock.waitedMs();
    make<TMarloxLabels>();
    EXPECT_EQ(clock.waitedMs(), before);
}

// A sink of PexaEvents that notes each notification: its dispid and the file it names.
namespace {
struct PexaSink : ComObject<IDispatch> {
    QStringList got;
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IDispatch>(this, iid, out); }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& a, Variant*) override {
        got << QString::number(id) + " " + a.at(0).toString();
        return S_OK;
    }
};
}  // namespace

TEST(Automation, PexaEventsReachEverySinkWhileAnObjectLives) {
    Automation f;
    auto s1 = ComPtr<PexaSink>::adopt(new PexaSink), s2 = ComPtr<PexaSink>::adopt(new PexaSink);
    auto one = make<TPexaEvents>(), two = make<TPexaEvents>();
    ASSERT_EQ(one.as<IEventSource>()->Advise(s1.get()), S_OK);
    ASSERT_EQ(two.as<IEventSource>()->Advise(s2.get()), S_OK);
    f.w->CurrentFile = "/labels/Pane.nvl";
    ASSERT_TRUE(f.w->OnLabelFileSaved);
    f.w->OnLabelFileSaved();
    f.w->OnLabelFileOpened();
    const QStringList both{"201 /labels/Pane.nvl", "202 /labels/Pane.nvl"};
    EXPECT_EQ(s1->got, both);
    EXPECT_EQ(s2->got, both);
    // the automation Open tells nobody
    auto addIn = make<TMarloxAddIn>();
    f.e.WriteLabelFile(f.dir.filePath("x.NVL"));
    f.call(addIn.get(), "Open", {Variant(f.dir.filePath("x.NVL"))});
    EXPECT_EQ(s1->got.size(), 2);
    one.reset();
    EXPECT_TRUE(f.w->OnLabelFileSaved);
    two.reset();
    EXPECT_FALSE(f.w->OnLabelFileSaved);
    EXPECT_FALSE(f.w->OnLabelFileOpened);
}

// One PexaEvents object takes many sinks: a save through File > Save reaches each of them once.
TEST(Automation, OnePexaEventsObjectTellsEachOfItsSinks) {
    Automation f;
    auto s1 = ComPtr<PexaSink>::adopt(new PexaSink), s2 = ComPtr<PexaSink>::adopt(new PexaSink);
    auto events = make<TPexaEvents>();
    ASSERT_EQ(events.as<IEventSource>()->Advise(s1.get()), S_OK);
    ASSERT_EQ(events.as<IEventSource>()->Advise(s2.get()), S_OK);
    f.w->CurrentFile = f.dir.filePath("Pane.NVL");
    QAction* save = f.w->findChild<QAction*>("SaveLabelAction");
    ASSERT_TRUE(save);
    save->trigger();
    const QStringList once{"201 " + f.dir.filePath("Pane.NVL")};
    EXPECT_EQ(s1->got, once);
    EXPECT_EQ(s2->got, once);
    // no sink left: nothing more is told
    ASSERT_EQ(events.as<IEventSource>()->Advise(nullptr), S_OK);
    save->trigger();
    EXPECT_EQ(s1->got, once);
    EXPECT_EQ(s2->got, once);
}

// A live PexaEvents is in the running-object table under its class: a client finds it there;
// once the last one is released there is none.
TEST(Automation, ALivePexaEventsIsFoundAsTheActiveObjectOfItsClass) {
    Automation f;
    platform::setStationHome(f.dir.path());  // no other program of this machine answers
    ComPtr<IDispatch> found;
    EXPECT_EQ(getActiveObject(CLSID_PexaEvents, IDispatch::iid, found.out()), MK_E_UNAVAILABLE);
    auto events = make<TPexaEvents>();
    ASSERT_EQ(getActiveObject(CLSID_PexaEvents, IDispatch::iid, found.out()), S_OK);
    EXPECT_EQ(found.get(), events.get());
    found.reset();
    events.reset();  // the table kept no reference: the object is gone, and so is its entry
    EXPECT_EQ(getActiveObject(CLSID_PexaEvents, IDispatch::iid, found.out()), MK_E_UNAVAILABLE);
    EXPECT_TRUE(TPexaEvents::LiveEventObjects().empty());
    platform::setStationHome({});
}

TEST(Automation, RegistersItsClassesAsLocalServersOfTheProgram) {
    QTemporaryDir home;
    platform::setStationHome(home.path());
    ASSERT_EQ(registerAutomationClasses("/opt/marlox/MarloxLbl"), S_OK);
    QUuid id;
    ASSERT_EQ(classIdFrom("Marlox.MarloxAddIn", &id), S_OK);
    EXPECT_EQ(id, CLSID_MarloxAddIn);
    EXPECT_EQ(localServerPath(CLSID_MarloxLabels), QString("/opt/marlox/MarloxLbl"));
    ASSERT_EQ(classIdFrom("Marlox.MarloxTape", &id), S_OK);
    EXPECT_EQ(id, CLSID_MarloxTape);
    // the version-independent ProgID beside the ProgID: the library's name and the class's, no version
    const std::pair<QUuid, const char*> classes[] = {{CLSID_MarloxAddIn, "Marlox.MarloxAddIn"},
                                                     {CLSID_MarloxLabels, "Marlox.MarloxLabels"},
                                                     {CLSID_MarloxTape, "Marlox.MarloxTape"},
                                                     {CLSID_PexaEvents, "Marlox.PexaEvents"}};
    for (const auto& [clsid, progId] : classes) {
        const auto v = classRegistry().value(platform::RegistryRoot::ClassesRoot,
                                             "CLSID\\" + guidText(clsid) + "\\VersionIndependentProgID", {});
        ASSERT_TRUE(v) << progId;
        EXPECT_EQ(v->toText(), QString::fromLatin1(progId));
    }
    const QString cats = "CLSID\\" + guidText(CLSID_MarloxAddIn) + "\\Implemented Categories";
    EXPECT_EQ(classRegistry().subkeys(platform::RegistryRoot::ClassesRoot, cats),
              (QStringList{"{7DD95801-9882-11CF-9FA9-00AA006C42C4}", "{7DD95802-9882-11CF-9FA9-00AA006C42C4}"}));
    ASSERT_EQ(unregisterAutomationClasses(), S_OK);
    EXPECT_EQ(classIdFrom("Marlox.MarloxAddIn", &id), CO_E_CLASSSTRING);
    EXPECT_FALSE(classRegistry().keyExists(platform::RegistryRoot::ClassesRoot, "CLSID\\" + guidText(CLSID_MarloxAddIn)));
    platform::setStationHome({});
}
