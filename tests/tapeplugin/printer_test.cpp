/*
 * Tests the label document, its printer manager and the label file code against an in-memory
 * driver, folder printers that write pictures, and a fake HTTP server. A printing test gives the
 * driver its paper names, builds a label on it and then adds a printer, in that order, because
 * AddPrinter judges a printer by its papers. Print() then leaves its trace in the driver's job
 * records or in files, which the checks read. The file tests save a label, inspect or alter the
 * bytes and load them into a second label. The message box hook and the registry store are set
 * globally, so the code that sets them also resets them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "loopbackservers.h"
#include "platform/apperror.h"
#include "platform/download.h"
#include "platform/textfile.h"
#include "qtprinters.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/strings.h"
#include "tapeplugin/label/labelfile.h"
#include "tapeplugin/objects/barcoderecord.h"
#include "tapeplugin/objects/picture.h"
#include "tapeplugin/printer/foldertapedriver.h"
#include "tapeplugin/printer/printermanager.h"
#include "tapeplugin/printer/qtprinterdriver.h"
#include "tapeplugin/stream/streams.h"

using namespace tape;

namespace {

// A tape printer driver: papers by printer, each measured with offsets of 40 dots at 360 dpi
// (160 twips), and jobs recorded page by page.
struct FakeDriver : TapePrinterDriver {
    // A name with an entry here is a known printer: open() succeeds for it and papers() hands out
    // its list.
    std::map<QString, std::vector<DriverPaper>> paperLists;
    // Becomes the leader and trailer of a tape. A test that sets 0 gets a tape with neither.
    int offsetY = 142;  // 568 twips at 360 dpi
    bool direct = false;
    std::vector<PrinterForm> printerForms;
    // What one context was asked to do. copies comes from the mode the context was created with,
    // while mode is replaced by each reset().
    struct Job {
        int documents = 0, pages = 0, copies = 0, resets = 0;
        DevMode mode;
    };
    std::vector<Job> jobs;  // one per context
    QImage page = QImage(200, 200, QImage::Format_RGB32);

    int open(const QString& printer, QString& port) override {
        port = QStringLiteral("usb0");
        // 1801 is the Windows error for an invalid printer name; the system driver gives the same
        // number for a printer it does not know.
        return paperLists.count(printer) ? 0 : 1801;
    }
    std::vector<DriverPaper> papers(const QString& printer, const QString&) override { return paperLists[printer]; }
    // The same answer for each paper, in dots. A dot is 1440 / 360 = 4 twips, so the 40, 142 and
    // 170 dots become a top offset of 160, a leader of 568 and a width of 680.
    std::optional<PaperMetrics> measure(const QString&, int) override { return PaperMetrics{40, offsetY, 170, 360, 360}; }
    std::optional<DevMode> deviceMode(const QString&) override { return DevMode{}; }
    std::vector<PrinterForm> forms(const QString&) override { return printerForms; }
    bool printsDirect(const QString&) override { return direct; }
    std::function<void()> onInfoDevice;  // runs when a label asks for the printer's context
    // Gives no device, so labels on this driver must do without one. The hook runs first, which
    // lets a test change the disk in the middle of a save.
    QPaintDevice* infoDevice(const QString&) override {
        if (onInfoDevice) onInfoDevice();
        return nullptr;
    }

    struct Context : TapePrintContext {
        FakeDriver& d;
        // An index and not a reference, because jobs grows with each new context and may move its
        // elements.
        size_t job;
        QPainter painter_;
        Context(FakeDriver& driver, size_t j) : d(driver), job(j) {}
        bool reset(const DevMode& m) override {
            d.jobs[job].mode = m;
            ++d.jobs[job].resets;
            return true;
        }
        int startDoc(const QString&) override { return ++d.jobs[job].documents; }
        bool startPage() override {
            ++d.jobs[job].pages;
            // The image is shared by the contexts and takes one active painter at a time, so
            // endPage() has to close a page before the next one starts.
            return painter_.begin(&d.page);
        }
        QPainter* painter() override { return &painter_; }
        bool endPage() override { return painter_.end(); }
        bool endDoc() override { return true; }
        int dpiX() const override { return 360; }
        int dpiY() const override { return 360; }
        int physicalOffsetX() const override { return 40; }
        // Fixed, whatever offsetY says: changing offsetY alters what measure() reports, not what a
        // print context reports.
        int physicalOffsetY() const override { return 142; }
    };
    // Reads mode at once, so the caller must pass one. The job is added before the context, which
    // finds it by the last index.
    std::unique_ptr<TapePrintContext> createContext(const QString&, const DevMode* mode, int&) override {
        jobs.push_back({});
        jobs.back().mode = *mode;
        jobs.back().copies = mode->copies;
        return std::make_unique<Context>(*this, jobs.size() - 1);
    }
};

// Numbers the papers from 100 up in the order given, so each has its own id.
std::vector<DriverPaper> papers(std::initializer_list<const char*> names) {
    std::vector<DriverPaper> out;
    int n = 100;
    for (const char* name : names) out.push_back({QString::fromLatin1(name), n++});
    return out;
}

}  // namespace

TEST(TapePrinters, PaperNamesGiveTapeCodesByTheFirstRowTheyHold) {
    struct Case {
        const char* paper;
        int code;
    };
    // A row matches when its text stands anywhere in the paper's name, so words around it do not
    // matter, but letter case does, as the last case shows. -1 means no tape.
    const Case cases[] = {{"12 mm (1/2\")", 2}, {"Tape 24 mm (1\") wide", 4}, {"1/4 in Tape", 0},
                          {"1 1/4 in Tape", 0},  // row 6 ("1/4 in Tape") comes before row 10
                          {"1 in Tape", 4},      {"A4", -1}, {"12 MM (1/2\")", -1}};
    for (const Case& c : cases) EXPECT_EQ(tapeCodeOfPaper(QString::fromLatin1(c.paper)), c.code) << c.paper;

    FakeDriver driver;
    driver.paperLists["Tape"] = papers({"12 mm (1/2\")", "24 mm (1\")", "Letter"});
    driver.paperLists["Office"] = papers({"A4"});
    // The label works on this very driver, not on a copy: papers put into it later are seen by the
    // next AddPrinter.
    TapeLabelDocument label(&driver);
    CPrinterManager& m = *label.printers;
    EXPECT_FALSE(m.AddPrinter("Office", "Office driver", 2, 0));  // no known tape
    EXPECT_FALSE(m.AddPrinter("Tape", "Solvex PC", 1, 0));        // not a tape printer for the host
    // Bits 2 and 16 bring the auto cut and the question on a tape change checked below. Bit 4,
    // passed where alignment is tested, is left out, so alignment is not offered.
    EXPECT_TRUE(m.AddPrinter("Tape", "Solvex PC", 2, 2 | 16));
    EXPECT_TRUE(m.IsTapeSupported(2));
    EXPECT_TRUE(m.IsTapeSupported(4));
    EXPECT_FALSE(m.IsTapeSupported(3));
    EXPECT_TRUE(m.IsAutoCutCapable());
    EXPECT_FALSE(m.IsAlignmentCapable());
    EXPECT_TRUE(m.AsksOnTapeChange());
    EXPECT_EQ(m.GetDriverName(), "Solvex PC");
    EXPECT_EQ(m.GetPrinterName(5), "");
    // Tapes 2 and 4 are equally near to 3, and the larger one is taken. Further down, where 0 is
    // the sole tape, 3 falls back to 0.
    EXPECT_EQ(m.fallbackTape(3), 4);
    // Letter gives no tape, so three papers leave two. The ASSERT also keeps tapes()[0] from being
    // read out of an empty list.
    ASSERT_EQ(m.tapes().size(), 2u);
    EXPECT_EQ(m.tapes()[0].leader, 568);
    EXPECT_EQ(m.tapes()[0].topOffset, 160);
    EXPECT_EQ(m.tapes()[0].width, 680);

    // a printer whose only paper is "1 1/4 in Tape" offers the label a tape it can take
    driver.paperLists["Wide"] = papers({"1 1/4 in Tape"});
    EXPECT_TRUE(m.AddPrinter("Wide", "Wide PC", 2, 0));
    m.SetCurrentPrinter("Wide");
    EXPECT_TRUE(m.IsTapeSupported(0));
    EXPECT_EQ(m.fallbackTape(3), 0);
}

TEST(TapePrinters, LengthLimitsFollowLeaderTrailerAndAlignment) {
    FakeDriver driver;
    driver.paperLists["Tape"] = papers({"12 mm (1/2\")"});
    TapeLabelDocument label(&driver);
    CPrinterManager& m = *label.printers;
    struct Case {
        bool printer;
        int tape, alignment, min, max;
    };
    // Limit, leader and trailer add up to a constant: 1131 + 568 + 568 = 2267 and 31130 + 568 +
    // 568 = 32266. A leader that counts 344 is 224 shorter, so both limits rise by 224: 1355 + 344
    // + 568 = 2267 and 31354 + 344 + 568 = 32266.
    const Case cases[] = {
        {false, 2, 0, 1131, 31130},  // no current tape
        {true, 2, 0, 1131, 31130},   // leader and trailer 568
        {true, 2, 1, 1355, 31354},   // device alignment 1: the leader counts 344
        {true, 2, 2, 1355, 31354},
        {true, 3, 0, 1131, 31130},   // a tape the printer does not take
    };
    for (const Case& c : cases) {
        // The printer is added once, at the second case, and stays. The case without a printer
        // therefore has to remain first in the table.
        if (c.printer && m.printers().empty()) m.AddPrinter("Tape", "Solvex PC", 2, 4);
        label.tape = c.tape;
        label.options.deviceAlignment = c.alignment;
        EXPECT_EQ(m.GetMinLength(), c.min) << c.tape << " " << c.alignment;
        EXPECT_EQ(m.GetMaxLength(), c.max) << c.tape << " " << c.alignment;
    }
    label.tape = 2;
    label.options.deviceAlignment = 0;
    label.orient = 0;
    // 568 lies along the tape and 160 across it, so turning the label to orient 1 swaps the two.
    EXPECT_EQ(m.GetMargins(true), (CPrinterManager::Margins{568, 160, 568, 160}));
    label.orient = 1;
    EXPECT_EQ(m.GetMargins(true), (CPrinterManager::Margins{160, 568, 160, 568}));
    // The offset of 160 is taken off on both sides, which leaves 360 twips.
    EXPECT_EQ(m.GetPrintableWidth(), 680 - 320);
}

TEST(TapePrinters, DeviceModeCarriesPageTapeAndOptions) {
    FakeDriver driver;
    driver.paperLists["Tape"] = papers({"12 mm (1/2\")"});
    driver.offsetY = 0;
    TapeLabelDocument label(&driver);
    CPrinterManager& m = *label.printers;
    ASSERT_TRUE(m.AddPrinter("Tape", "Solvex PC", 2, 2 | 4));
    label.tape = 2;
    label.lengthMode = 1;
    label.fixedLength = 6000;  // a page 6000 twips long: no leader or trailer
    label.options = {3, true, 2, false};
    DevMode mode;
    ASSERT_TRUE(m.PrepareDevMode(mode, 1, 199));
    // In tenths of a millimetre: 6000 * 254 / 1440 = 1058.3, kept as 1058.
    EXPECT_EQ(mode.paperLength, 1058);
    // In a Windows device mode 2 is landscape, and the 256 below is the user-defined paper size.
    EXPECT_EQ(mode.orientation, 2);
    EXPECT_EQ(mode.paperSize, 256);
    // The flags for orientation, paper size, length and width (1, 2, 4, 8) and for copies (0x100);
    // they tell a driver which fields of the mode are filled in.
    EXPECT_EQ(mode.fields & 0x10F, 0x10Fu);
    // The options come back in these words: the 3 in word 220, the true as 1 in word 222 and the
    // alignment 2 in word 224.
    EXPECT_EQ(mode.word(216), 2);
    EXPECT_EQ(mode.word(220), 3);
    EXPECT_EQ(mode.word(222), 1);
    EXPECT_EQ(mode.word(224), 2);

    // a printer form within a millimetre moves the length past it
    driver.printerForms = {{mode.paperWidth, 1050}};
    ASSERT_TRUE(m.PrepareDevMode(mode, 1, 199));
    EXPECT_EQ(mode.paperLength, 1061);

    FakeDriver other;
    other.paperLists["Dellix"] = papers({"12 mm (1/2\")"});
    TapeLabelDocument second(&other);
    ASSERT_TRUE(second.printers->AddPrinter("Dellix", "Marlox Dellix 350", 2, 2 | 4));
    second.options = {3, true, 2, false};
    // mode still holds 2 in word 224 from the run above; the 0 expected there shows that old words
    // are not carried over.
    ASSERT_TRUE(second.printers->PrepareDevMode(mode, 1, 199));
    EXPECT_EQ(mode.word(222), 2);  // alignment in the third word
    EXPECT_EQ(mode.word(224), 0);
}

// The file tape printer prints a piece of tape as the screen shows it: the drawing begins after
// the leader the screen puts before it (not at the cut), each job a PDF and a 300 dpi picture a
// piece; the folder printer of the tests draws the same at 180 dpi.
TEST(TapePrinters, FilePrintersPrintAfterTheLeaderAsTheScreenShows) {
    QTemporaryDir out;
    for (const bool station : {true, false}) {
        SCOPED_TRACE(station);
        const QString folder = out.filePath(station ? "station" : "folder");
        QDir().mkpath(folder);
        // One driver is told its printer by name, the other takes it from printers.txt. That list
        // is written after the driver is built, so it has to be read later than in the
        // constructor.
        FolderTapeDriver driver = station ? FolderTapeDriver(folder, {"Marlox File Tape Printer"}) : FolderTapeDriver(folder);
        if (!station) {
            QFile list(QDir(folder).filePath("printers.txt"));
            ASSERT_TRUE(list.open(QIODevice::WriteOnly));
            list.write("Marlox File Tape Printer\tTAPE\n");
        }
        TapeLabelDocument label(&driver);
        QRect drawnAt;
        label.drawing = [&](QPainter& p, const QRect& r) {
            drawnAt = r;
            p.fillRect(QRect(r.left(), r.top(), 10, r.height()), Qt::black);  // ink at the content's start
        };
        CPrinterManager& m = *label.printers;
        ASSERT_TRUE(m.AddPrinter("Marlox File Tape Printer", "Marlox File Tape", 2, 0));
        const int leaderTwips = m.GetMargins(false).left;  // where the screen begins the content
        // With more than 200 twips the leader is far above the tolerance of the ink check, so ink
        // at the cut cannot pass for ink after the leader.
        ASSERT_GT(leaderTwips, 200);
        ASSERT_EQ(m.Print(1), 0);
        // Sorted by name the picture comes first, since '-' sorts before '.' and puts
        // tape-0001-1.png ahead of tape-0001.pdf.
        const QStringList files = QDir(folder).entryList({"tape-*"}, QDir::Files, QDir::Name);
        const int dpi = station ? 300 : 180;
        EXPECT_EQ(files, station ? QStringList({"tape-0001-1.png", "tape-0001.pdf"}) : QStringList{"tape-1.png"});
        const QImage page(QDir(folder).filePath(files.front()));
        ASSERT_FALSE(page.isNull());
        EXPECT_NEAR(page.dotsPerMeterX() * 0.0254, dpi, 1);
        // Walks the middle row to the first dark pixel. If there is none, ink stays -1 and the
        // position check fails.
        int ink = -1;
        for (int x = 0; x < page.width() && ink < 0; ++x)
            if (qGray(page.pixel(x, page.height() / 2)) < 128) ink = x;
        // Allows one pixel and one twip: 4.8 + 1 at 300 dpi, 8 + 1 at 180 dpi.
        EXPECT_NEAR(ink * 1440.0 / dpi, leaderTwips, 1440.0 / dpi + 1);

        // the file printers make the copies a spooled job asks of the driver
        for (const QString& f : QDir(folder).entryList({"tape-*"}, QDir::Files)) QFile::remove(QDir(folder).filePath(f));
        ASSERT_EQ(m.Print(3), 0);
        const QStringList copies = QDir(folder).entryList({"tape-*.png"}, QDir::Files, QDir::Name);
        // With its files gone the station numbers its job 0001 again and counts the copies at the
        // end of the name. The folder driver counts on from tape-1.
        EXPECT_EQ(copies, station ? QStringList({"tape-0001-1.png", "tape-0001-2.png", "tape-0001-3.png"})
                                  : QStringList({"tape-2.png", "tape-3.png", "tape-4.png"}));

        // a vertical label runs down the page: the whole length is on it, ink at its far end too
        for (const QString& f : QDir(folder).entryList({"tape-*"}, QDir::Files)) QFile::remove(QDir(folder).filePath(f));
        label.orient = 1;
        label.lengthMode = 1;
        label.fixedLength = 4320;  // 3 inches
        label.drawing = [&](QPainter& p, const QRect& r) {
            drawnAt = r;
            // bottom() is the last row inside a QRect, so a bar of height 10 from bottom() - 9
            // covers exactly the last ten rows.
            p.fillRect(QRect(r.left(), r.bottom() - 9, r.width(), 10), Qt::black);  // ink at the content's end
        };
        ASSERT_EQ(m.Print(1), 0);
        const QStringList tall = QDir(folder).entryList({"tape-*.png"}, QDir::Files, QDir::Name);
        ASSERT_EQ(tall.size(), 1);
        const QImage down(QDir(folder).filePath(tall.front()));
        EXPECT_GT(down.height(), down.width());
        EXPECT_GE(down.height(), 3 * dpi);
        // Does not stop at the first dark row, because the far end of the bar is wanted. It has to
        // lie beyond row 890 at 300 dpi or row 530 at 180 dpi.
        int lastInk = -1;
        for (int y = 0; y < down.height(); ++y)
            if (qGray(down.pixel(down.width() / 2, y)) < 128) lastInk = y;
        EXPECT_GT(lastInk, 3 * dpi - 10);  // the end of the content came out
        label.orient = 0;
        label.lengthMode = 0;
    }
}

TEST(TapePrinters, CopiesPagesAndBatchJobs) {
    FakeDriver driver;
    driver.paperLists["Tape"] = papers({"12 mm (1/2\")"});
    TapeLabelDocument label(&driver);
    int drawn = 0;
    label.drawing = [&](QPainter&, const QRect&) { ++drawn; };
    CPrinterManager& m = *label.printers;
    ASSERT_TRUE(m.AddPrinter("Tape", "Solvex PC", 2, 0));

    ASSERT_EQ(m.Print(3), 0);  // spooling: the driver makes the copies
    ASSERT_EQ(driver.jobs.size(), 1u);
    EXPECT_EQ(driver.jobs[0].pages, 1);
    EXPECT_EQ(driver.jobs[0].copies, 3);
    // When printing direct, the manager draws a page per copy and sets the mode's copies to 1;
    // leaving 3 there as well would ask for nine labels.
    driver.direct = true;
    ASSERT_EQ(m.Print(3), 0);
    EXPECT_EQ(driver.jobs[1].pages, 3);
    EXPECT_EQ(driver.jobs[1].copies, 1);
    EXPECT_EQ(label.lastPrintedTape, 2);

    m.BeginBatch();
    m.Print(1);
    m.Print(1);
    m.EndBatch();
    ASSERT_EQ(driver.jobs.size(), 3u);  // one job ...
    EXPECT_EQ(driver.jobs[2].documents, 1);  // ... one document with both labels
    EXPECT_EQ(driver.jobs[2].pages, 2);
    // One page spooled, three direct and two in the batch: the drawing runs once per page, not
    // once per copy.
    EXPECT_EQ(drawn, 6);

    TapeLabelDocument none(&driver);
    std::vector<MessageBoxCall> boxes;
    setMessageBoxHook([&](QWidget*, const MessageBoxCall& c) {
        boxes.push_back(c);
        return IDOK;
    });
    EXPECT_NE(none.printers->Print(1), 0);  // no printer: text 196
    // The label above has a driver but no printer, this one not even a driver. Both must return an
    // error and show one box.
    TapeLabelDocument noDriver;
    EXPECT_NE(noDriver.printers->Print(2), 0);
    // Taken away before the ASSERT, which leaves the function at once when it fails: the hook
    // refers to the local boxes and must not outlive them.
    setMessageBoxHook({});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, LoadResString(196));
}

namespace {

// Offers two printers, one without the 24 mm tape, and collects message boxes instead of showing
// them. googletest builds a new fixture for each test, so directory, papers and boxes start fresh.
// As a member, the driver outlives the labels of a test body, which point to it.
struct LabelFiles : ::testing::Test {
    QTemporaryDir dir;
    FakeDriver driver;
    std::vector<MessageBoxCall> boxes;
    void SetUp() override {
        driver.paperLists["Tape"] = papers({"06 mm (1/4\")", "09 mm (3/8\")", "12 mm (1/2\")", "24 mm (1\")"});
        driver.paperLists["Small"] = papers({"06 mm (1/4\")", "09 mm (3/8\")", "12 mm (1/2\")"});
        // Saving records the last file name in the registry; a store under the temporary directory
        // keeps that out of the user's settings.
        setPluginRegistry(platform::RegistryStore(dir.filePath("Registry")));
        setMessageBoxHook([this](QWidget*, const MessageBoxCall& c) {
            boxes.push_back(c);
            return IDOK;
        });
    }
    void TearDown() override {
        // The hook captures this, so it has to go before the fixture does.
        setMessageBoxHook({});
        setPluginRegistry(std::nullopt);
    }
    // The result of AddPrinter is not looked at, so the name must be a key of paperLists;
    // otherwise the label has no printer.
    std::unique_ptr<TapeLabelDocument> label(const char* printer) {
        auto l = std::make_unique<TapeLabelDocument>(&driver);
        l->printers->AddPrinter(printer, "Solvex PC", 2, 0);
        return l;
    }
    // The page settings a file keeps, in the order it keeps them.
    struct Page {
        int32_t tape, orient, lengthMode, minLength, fixedLength, tapeColor, horz, vert, tabInterval, border;
    };
    static void setPage(TapeLabelDocument& l, const Page& p) {
        l.tape = p.tape;
        l.orient = p.orient;
        l.lengthMode = p.lengthMode;
        l.minLength = p.minLength;
        l.fixedLength = p.fixedLength;
        l.tapeColor = p.tapeColor;
        l.horzAlignment = p.horz;
        l.vertAlignment = p.vert;
        l.tabInterval = p.tabInterval;
        l.border = p.border;
    }
};

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

TEST_F(LabelFiles, SavedLabelReadsBackWhole) {
    auto a = label("Tape");
    // Tape 4 and length 4321 are within what the printer takes, so loading leaves them unchanged.
    setPage(*a, {4, 1, 1, 0, 4321, 0x00FFFF, 2, 0, 720, 3});
    a->tabStops.append({1, 500, 7});
    a->tabStops.append({3, 900, -1});
    a->defaultFormat = _CharFormat::make("Verdana", 300, StyleItalic);
    const _CharFormat bold = _CharFormat::make("Arial", 240, StyleBold);
    // The text closes with an end mark that counts as a character. Inserting at count() - 1 puts
    // each character just before it and keeps their order.
    for (const char c : QByteArray("Hi\t"))
        a->text.InsertChar(a->text.count() - 1, bold, uchar(c));
    auto barcode = std::make_unique<CCharRecBarcode>();
    barcode->SetParameters("12345", 8, 2, 2);
    a->text.InsertRecord(a->text.count() - 1, bold, std::move(barcode));
    auto picture = std::make_unique<CCharRecPicture>();
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    picture->picture.CreateFromBitmap(img);
    a->text.InsertRecord(a->text.count() - 1, bold, std::move(picture));
    a->modified = true;

    const QString path = dir.filePath("label.kvl");
    ASSERT_TRUE(SaveLabelFile(*a, path));
    EXPECT_FALSE(a->modified);
    const QByteArray bytes = fileBytes(path);
    // Eight signature bytes ending in a zero, then the version numbers 1 and 2 as 32-bit values,
    // low byte first. The length 16 is given because the literal contains zeros.
    EXPECT_EQ(bytes.left(16), QByteArray("Q7.VOXA\0\x01\0\0\0\x02\0\0\0", 16));
    QString last;
    ReadRegString(platform::RegistryRoot::CurrentUser, kPluginKey, "Last Saved Filename", last);
    EXPECT_EQ(last, path);

    auto b = label("Tape");
    // -1 tells a callback that did not run from one that got an empty list.
    int rulerStops = -1;
    LabelFileHost host;
    host.tabStopsToRuler = [&](const CTabStopList& l) { rulerStops = l.count(); };
    ASSERT_TRUE(LoadLabelFile(*b, path, host));
    EXPECT_EQ(b->fileName, path);
    EXPECT_EQ(b->tape, 4);
    EXPECT_EQ(b->orient, 1);
    EXPECT_EQ(b->lengthMode, 1);
    EXPECT_EQ(b->fixedLength, 4321);
    EXPECT_EQ(b->tapeColor, 0x00FFFF);
    EXPECT_EQ(b->horzAlignment, 2);
    EXPECT_EQ(b->vertAlignment, 0);
    EXPECT_EQ(b->tabInterval, 720);
    EXPECT_EQ(b->border, 3);
    EXPECT_EQ(b->tabStops, a->tabStops);
    EXPECT_EQ(rulerStops, 2);
    EXPECT_EQ(b->defaultFormat, a->defaultFormat);
    // H, i, the tab, the barcode, the picture and the end mark.
    ASSERT_EQ(b->text.count(), 6);
    EXPECT_EQ(b->text.CharAt(2)->Char, 9);
    auto* code = dynamic_cast<CCharRecBarcode*>(b->text.CharAt(3));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->data, "12345");
    EXPECT_EQ(code->symbology, 8);
    auto* pic = dynamic_cast<CCharRecPicture*>(b->text.CharAt(4));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->picture.GetBitmapSize(), QSize(4, 3));
    EXPECT_EQ(*b->text.FormatAt(0), bold);
    EXPECT_TRUE(boxes.empty());
}

// The bytes of a label file around its text section, field by field as the format has them; the
// 60 reserved bytes a file brought along go out again with the next file written.
TEST_F(LabelFiles, TheFileCarriesItsFieldsInTheirOrderAndForm) {
    // Appends integers as the machine holds them, so they match the file's low-byte-first form on
    // a little-endian machine.
    struct Bytes {
        QByteArray b;
        Bytes& i32(qint32 v) { b.append(reinterpret_cast<const char*>(&v), 4); return *this; }
        Bytes& i16(qint16 v) { b.append(reinterpret_cast<const char*>(&v), 2); return *this; }
        // The count includes the closing zero: Verdana is written as 8, its seven letters and the
        // zero.
        Bytes& str(const QByteArray& t) { i32(qint32(t.size() + 1)); b.append(t).append('\0'); return *this; }
    };
    auto a = label("Tape");
    setPage(*a, {3, 1, 1, 1131, 4000, 0x0000FFFF, 3, 2, 1440, 5});
    a->tabStops.append({2, 700, 4});
    // The odd size shows that the fraction is dropped: 301.9 is stored as 301.
    a->defaultFormat = _CharFormat::make("Verdana", 301.9f, StyleBold | StyleUnderline);
    a->defaultFormat.Color = 0x00112233;
    a->defaultFormat.CharSet = 0xEE;
    a->defaultFormat.PitchFamily = 0x22;
    const QString path = dir.filePath("fields.kvl");
    ASSERT_TRUE(SaveLabelFile(*a, path));
    const QByteArray bytes = fileBytes(path);

    Bytes head;
    head.b = QByteArray("Q7.VOXA\0", 8);
    head.i32(1).i32(2).str(platform::encode1252(path));
    // Nine of the ten page settings; the border stands near the end of the file, ahead of the
    // reserved block, and is checked with the tail.
    for (const qint32 v : {3, 1, 1, 1131, 4000, 0x0000FFFF, 3, 2, 1440}) head.i32(v);
    head.str("Solvex PC").i32(0).i32(0);
    head.i32(-1).i32(301).i32(0x005).i32(0x00112233).i16(0xEE).i16(0x22).str("Verdana");  // the default format
    head.i32(1).i32(2).i32(700).i32(4);                                                   // one tab stop
    head.i32(0);                                                                           // the caret
    ASSERT_GT(bytes.size(), head.b.size() + 64);
    EXPECT_EQ(bytes.left(head.b.size()).toHex(' '), head.b.toHex(' '));
    Bytes tail;
    tail.i32(5).b.append(QByteArray(60, '\0'));
    EXPECT_EQ(bytes.right(64).toHex(' '), tail.b.toHex(' '));

    // a file whose reserved block holds something: read, then the next file written carries it
    QByteArray marked = bytes;
    // Runs from 0xA0 to 0xAF and repeats, so the last byte, i = 59, is 0xAB. A block cleared or
    // moved by a byte would not compare equal.
    for (int i = 0; i < 60; ++i) marked[marked.size() - 60 + i] = char(0xA0 + i % 16);
    const QString markedPath = dir.filePath("marked.kvl");
    {
        // The inner block closes the file, so its bytes are on disk before it is loaded.
        QFile f(markedPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(marked);
    }
    auto b = label("Tape");
    ASSERT_TRUE(LoadLabelFile(*b, markedPath));
    // A label other than the one that loaded the file: the reserved bytes are kept outside the
    // documents and go out with whichever is saved next.
    auto c = label("Tape");
    const QString next = dir.filePath("next.kvl");
    ASSERT_TRUE(SaveLabelFile(*c, next));
    EXPECT_EQ(fileBytes(next).right(60), marked.right(60));
    // The bytes outlive this test, and its own tail check expects zeros, so they are put back.
    reservedLabelBytes() = QByteArray(60, '\0');
}

TEST_F(LabelFiles, LoadingAdaptsTapeAndLengthToThePrinter) {
    auto a = label("Tape");
    a->tape = 4;
    a->lengthMode = 1;
    a->fixedLength = 40000;
    const QString path = dir.filePath("wide.kvl");
    ASSERT_TRUE(SaveLabelFile(*a, path));
    auto b = label("Small");  // takes 6, 9 and 12 mm
    ASSERT_TRUE(LoadLabelFile(*b, path));
    // The printer has tapes 0, 1 and 2, and the widest stands in for the missing 4.
    EXPECT_EQ(b->tape, 2);
    EXPECT_EQ(b->fixedLength, 31130);  // the printer's maximum

    // the empty label: an empty name is the count 1 and one zero; the text is the end mark alone
    TapeLabelDocument empty(&driver);
    TMemoryStream s;
    ASSERT_TRUE(empty.SaveLabelBody(s, 1, 2));
    EXPECT_EQ(s.bytes().left(5), QByteArray("\x01\0\0\0\0", 5));
    EXPECT_EQ(empty.text.count(), 1);
}

TEST_F(LabelFiles, DamagedAndNewerFilesAreRefused) {
    auto a = label("Tape");
    // Lengthens the text section, which the cut of 100 bytes below reaches into: 64 are border and
    // reserved block, 36 come from before them.
    for (const char c : QByteArray("Text that is long enough"))
        a->text.InsertChar(a->text.count() - 1, a->defaultFormat, uchar(c));
    const QString good = dir.filePath("good.kvl");
    ASSERT_TRUE(SaveLabelFile(*a, good));
    const QByteArray bytes = fileBytes(good);

    struct Case {
        const char* name;
        QByteArray content;
        int message;
    };
    QByteArray v13 = bytes, v20 = bytes, huge = bytes;
    v13[12] = 3;
    v20[8] = 2;
    v20[12] = 0;
    // Low byte first, the four bytes make 0x0FFFFFFF = 268435455, a positive count that a test for
    // negative values would let through.
    huge[16] = char(0xFF);  // the path's count far above the bytes left
    huge[17] = char(0xFF);
    huge[18] = char(0xFF);
    huge[19] = 0x0F;
    const Case cases[] = {
        {"magic.kvl", "Q7.VOXB" + bytes.mid(7), 190},
        {"v13.kvl", v13, 191},
        {"v20.kvl", v20, 191},
        {"cut.kvl", bytes.left(bytes.size() - 100), 192},
        {"huge.kvl", huge, 192},
        {"missing.kvl", QByteArray(), 192},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        // The case without content leaves the file unmade, so loading meets a path that does not
        // exist.
        if (!c.content.isEmpty()) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(c.content);
        }
        auto b = label("Tape");
        b->fileName = "before.kvl";
        b->modified = true;
        boxes.clear();
        int relayouts = 0;
        LabelFileHost host;
        host.relayoutAndRedraw = [&] { ++relayouts; };
        EXPECT_FALSE(LoadLabelFile(*b, path, host)) << c.name;
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].kind, BoxKind::Error);
        EXPECT_TRUE(boxes[0].text.contains(path)) << c.name;
        EXPECT_EQ(b->fileName, "before.kvl") << c.name;
        EXPECT_TRUE(b->modified) << c.name;
        // A refused file still brings one relayout, although name and modified flag stay as they
        // were.
        EXPECT_EQ(relayouts, 1) << c.name;
        EXPECT_EQ(boxes[0].text, formatResString(c.message, path)) << c.name;
    }
}

TEST_F(LabelFiles, AFailedSaveKeepsTheOldFileAndName) {
    auto a = label("Tape");
    const QString path = dir.filePath("keep.kvl");
    ASSERT_TRUE(SaveLabelFile(*a, path));
    const QByteArray before = fileBytes(path);
    a->fileName = path;
    a->modified = true;
    // a name that cannot be written (a folder stands there)
    const QString folder = dir.filePath("folder.kvl");
    QDir().mkpath(folder);
    EXPECT_FALSE(SaveLabelFile(*a, folder));
    EXPECT_EQ(a->fileName, path);
    EXPECT_TRUE(a->modified);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(fileBytes(path), before);
    // QDir::Files leaves folder.kvl out of the list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.kvl"});  // no temporary left
}

// The path and the printer's driver name stand in the file in the code page of its texts.
TEST_F(LabelFiles, PathAndDriverNameAreWrittenInTheCodePage) {
    auto a = std::make_unique<TapeLabelDocument>(&driver);
    a->printers->AddPrinter("Tape", QString::fromUtf8("Solvex PC \u00e9t\u00e9"), 2, 0);
    const QString path = dir.filePath(QString::fromUtf8("\u00e9tiquette.kvl"));
    ASSERT_TRUE(SaveLabelFile(*a, path));
    const QByteArray bytes = fileBytes(path);
    const QByteArray name = platform::encode1252(path);
    // é is the single byte 0xE9 in Windows-1252 and two bytes in UTF-8. The count of 1 also shows
    // that the temporary path adds none.
    ASSERT_EQ(name.count('\xe9'), 1);
    qint32 n = 0;
    // The count follows the 8 signature bytes and two 4-byte versions, at 16, and the path itself
    // starts at 20.
    std::memcpy(&n, bytes.constData() + 16, 4);
    ASSERT_EQ(n, name.size() + 1);
    EXPECT_EQ(bytes.mid(20, n), name + '\0');
    EXPECT_TRUE(bytes.contains(QByteArray("Solvex PC \xe9t\xe9", 14) + '\0'));
}

// The file was made, then its writing failed: the label already carries the new name and stays
// modified, and the write error is told with the path.
TEST_F(LabelFiles, AWriteThatFailsAfterTheFileWasMadeLeavesTheNewName) {
    auto a = label("Tape");
    a->fileName = dir.filePath("old.kvl");
    a->modified = true;
    const QString target = dir.filePath("new.kvl");
    // Saving asks for the device while it writes the body, so the folder appears midway. A folder
    // that is there from the start leaves the old name, as AFailedSaveKeepsTheOldFileAndName
    // shows.
    driver.onInfoDevice = [&] { QDir().mkpath(target); };  // a folder takes the name while the body is written
    EXPECT_FALSE(SaveLabelFile(*a, target));
    driver.onInfoDevice = {};
    EXPECT_EQ(a->fileName, target);
    EXPECT_TRUE(a->modified);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, formatResString(194, target));
}

TEST_F(LabelFiles, UrlsAreFetchedOnlyOverTheWeb) {
    auto a = label("Tape");
    a->tape = 0;
    const QString path = dir.filePath("web.kvl");
    ASSERT_TRUE(SaveLabelFile(*a, path));
    const QByteArray bytes = fileBytes(path);
    auto b = label("Tape");
    LabelFileHost host;
    host.fetch = [&](const QString&) { return bytes; };
    ASSERT_TRUE(OpenLabelFromUrl(*b, "https://example.org/a.kvl", host));
    EXPECT_EQ(b->fileName, "https://example.org/a.kvl");
    EXPECT_EQ(b->tape, 0);

    host.fetch = [](const QString&) { return QByteArray(); };
    b->fileName = "unchanged";
    EXPECT_TRUE(OpenLabelFromUrl(*b, "https://example.org/empty.kvl", host));  // nothing to load
    EXPECT_EQ(b->fileName, "unchanged");

    // the real fetch refuses what is not http(s), without a message
    EXPECT_FALSE(OpenLabelFromUrl(*b, "file://" + path));
    EXPECT_EQ(b->fileName, "unchanged");
    EXPECT_TRUE(boxes.empty());
}

TEST(TapePrinters, SystemDriverRefusesUnknownPrinters) {
    QtTapePrinterDriver driver;
    QString port;
    EXPECT_EQ(driver.open("No such tape printer", port), 1801);
    int error = 0;
    DevMode mode;
    EXPECT_EQ(driver.createContext("No such tape printer", &mode, error), nullptr);
    EXPECT_EQ(error, 1801);
    EXPECT_EQ(driver.infoDevice("No such tape printer"), nullptr);
    TapeLabelDocument label(&driver);
    EXPECT_FALSE(label.printers->AddPrinter("No such tape printer", "Solvex PC", 2, 0));

    // a device mode becomes the page of the label's tape piece
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    mode.paperWidth = 120;
    mode.paperLength = 1058;
    mode.orientation = 2;
    mode.copies = 3;
    QtTapePrinterDriver::applyDevMode(pdf, mode);
    EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Landscape);
    // 1058 tenths of a millimetre are 105.8 mm. QPageLayout keeps the page size unrotated, so the
    // length is still the height in landscape.
    EXPECT_NEAR(pdf.pageLayout().pageSize().size(QPageSize::Millimeter).height(), 105.8, 0.1);
    EXPECT_EQ(pdf.copyCount(), 3);
}

TEST(TapeDownloads, LabelBytesComeWholeAndBounded) {
    FakeHttpServer server({{"/a.kvl", {200, QByteArray(5000, 'k')}}, {"/gone.kvl", {404, "no"}}});
    const QString base = QString::fromLatin1(server.url("/a.kvl"));
    EXPECT_EQ(platform::downloadBytes(base, 10000).size(), 5000);
    try {
        // The 5000 bytes exceed this cap, so the call must throw; if it returns, the next line
        // records the failure.
        platform::downloadBytes(base, 4000);
        ADD_FAILURE() << "a resource over the cap was taken";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 7);
    }
    // A 404 is an error even though it brings a body.
    EXPECT_THROW(platform::downloadBytes(QString::fromLatin1(server.url("/gone.kvl")), 10000), AppError);
    EXPECT_THROW(platform::downloadBytes("ftp://127.0.0.1/a.kvl", 10000), AppError);
}
