// The label engine stand-in: catalogue, objects and hit tests, attributes, undo, files and
// streams, printing on a recording printer, the barcode validator and the twips arithmetic.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <map>
#include <random>
#include <set>

#include "platform/labelengine/barcodes.h"
#include "platform/labelengine/fontdescription.h"
#include "platform/labelengine/recordinglabelengine.h"
#include "platform/labelengine/twips.h"

using namespace labelengine;

// Screen resolution and print device are shared by the whole process. SetUp fixes 96 pixels to the
// inch, so 15 twips are one pixel, and the pixel positions in the tests rest on that. TearDown
// takes the device out because printer goes away with the fixture, and a device left in place
// would point at a dead object.
struct LabelEngineTest : ::testing::Test {
    StandInLabelEngine e;
    RecordingPrintDevice printer;
    void SetUp() override {
        setScreenPpi(96);
        setPrintDevice(&printer);
        ASSERT_NE(e.NewLabel(QStringLiteral("Address (30252)")), 0);
    }
    void TearDown() override {
        setPrintDevice(nullptr);
        setScreenPpi(0);
    }
    // The fixed size of 1000 by 500 twips is what the hit tests reckon with.
    Handle text(const QString& name, int left, int top, const QString& body = QStringLiteral("x")) {
        TextObjAttr a;
        a.format.text = body;
        return e.AddObject(KindText, name, left, top, 1000, 500, 0, a);
    }
};

TEST(LabelCatalogueTest, BuiltInTypesAnswerByName) {
    StandInLabelEngine e;
    QStringList names;
    ASSERT_EQ(e.GetLabelNames(names), 1);
    EXPECT_GE(names.size(), 15);
    // removeDuplicates gives the number of names it dropped, so 0 means that all of them differ.
    EXPECT_EQ(names.removeDuplicates(), 0);
    QString paper;
    int w = 0, h = 0;
    EXPECT_EQ(e.GetLabelInfoByName(QStringLiteral("address (30252)"), paper, w, h), 1);
    EXPECT_EQ(paper, "30252 Address");
    EXPECT_EQ(w, 5040);
    EXPECT_EQ(h, 1620);
    EXPECT_EQ(e.GetLabelInfoByName(QStringLiteral("Diskette (30258)"), paper, w, h), 0);
    // An unknown name gives -1 here but 0 from NewLabel, so the two results cannot be tested
    // alike.
    EXPECT_EQ(e.GetLabelInfoByName(QStringLiteral("No such label"), paper, w, h), -1);
    EXPECT_EQ(e.NewLabel(QStringLiteral("No such label")), 0);
}

TEST(LabelCatalogueTest, BadLinesAreSkippedAndNamesCut) {
    // Of the six lines two remain: A and the one with 70 times N. The others fall out as a
    // comment, for their class, for a width of 0 and for too few fields. A bad line does not stop
    // those after it from being read.
    const LabelCatalogue c = LabelCatalogue::parse(QStringLiteral(
        "# comment\nA|1|Paper|100|200|1|2|3|4\nB|2|bad class|100|200|0|0|0|0\nC|0|no size|0|200|0|0|0|0\n"
        "short|line\n") + QString(70, 'N') + QStringLiteral("|0|P|10|10|0|0|0|0\n"));
    ASSERT_EQ(c.types().size(), 2u);
    EXPECT_EQ(c.types()[0].margins, (LabelMargins{1, 2, 3, 4}));
    EXPECT_EQ(c.types()[1].name.size(), kNameWidth);
}

TEST_F(LabelEngineTest, LabelInfoAndMarginsFollowTypeAndZoom) {
    LabelInfo info;
    ASSERT_EQ(e.GetLabelInfo(info), 1);
    EXPECT_EQ(info.labelName, "Address (30252)");
    EXPECT_EQ(info.labelWidth, 5040);
    EXPECT_EQ(info.pixelWidth, 336);  // 5040 twips at 96 ppi
    e.SetZoom(150);
    e.GetLabelInfo(info);
    // 336 pixels times 150 / 100 make 504.
    EXPECT_EQ(info.pixelWidth, 504);
    e.SetZoom(1000);
    // A zoom beyond the range is taken as the nearest limit and not refused: 1000 becomes 400.
    EXPECT_EQ(e.zoom(), 400);
    LabelMargins m;
    e.GetLabelMargins(m);
    // Asked for at a zoom of 400, the margins still come in unzoomed twips.
    EXPECT_EQ(m, (LabelMargins{180, 90, 90, 90}));
}

// Points are given in twips of the zoomed view and go back to the label by the zoom: at 200 a view
// position of 200 is label position 100, the corner of A, while 198 is 99 and misses. Right and
// bottom edges lie outside: B covers 800 to 1799 across and 400 to 899 down, so 1800, 900 hits
// nothing.
TEST_F(LabelEngineTest, HitTestsInViewTwipsFrontObjectFirst) {
    const Handle back = text("A", 100, 100);   // 100..1099 x 100..599
    const Handle front = text("B", 800, 400);  // overlaps A
    struct Case { int zoom, x, y; Handle want; };
    const Case cases[] = {
        {100, 100, 100, back}, {100, 1099, 599, front}, {100, 900, 450, front}, {100, 1799, 899, front},
        {100, 1800, 900, kNoObject}, {100, 99, 100, kNoObject}, {200, 200, 200, back}, {200, 198, 200, kNoObject},
        {50, 50, 50, back},
    };
    for (const Case& c : cases) {
        e.SetZoom(c.zoom);
        EXPECT_EQ(e.WhichObject(c.x, c.y), c.want) << c.zoom << " " << c.x << "," << c.y;
    }
    e.SetZoom(100);
    // The point 900, 450 lies in both objects, so the answer changes with their order alone.
    e.SendObjectToBack(front);
    EXPECT_EQ(e.WhichObject(900, 450), back);
    EXPECT_EQ(e.FindObject(QStringLiteral("b")), front);
    EXPECT_EQ(e.FindObject(QStringLiteral("C")), kNoObject);
}

TEST_F(LabelEngineTest, AttributesRoundTripPerKind) {
    TextFormatRec f;
    f.text = QStringLiteral("Line one\r\nLine two");
    f.firstLineFont = QStringLiteral("Arial, 14, Bold, CS:0");
    // A small value and a high flag bit share this number; the comparison after the round trip
    // shows that neither is lost.
    f.justification = 2 | (1 << 30);
    f.backgroundColour = 0x10FFFFFF;
    f.effects = 3;
    GraphicObjAttr g{0, QStringLiteral("/tmp/logo.png"), QByteArray("png"), 7, 2, 0x0000FF};
    // The order is that of the kind numbers, because the loop below uses kind both for AddObject
    // and as the index here. A new kind needs its record in the matching place.
    std::vector<ObjectAttributes> records = {
        TextObjAttr{f, kTrue},
        AddrObjAttr{f, 1, kTrue, kFalse},
        g,
        RectObjAttr{kTrue, 2, 0x00FF00, 0x0000FF},
        LineObjAttr{2640, 1, 4, 0x123456},
        BarcodeObjAttr{QStringLiteral("12345"), QStringLiteral("Arial, 10, CS:0"), 1, 10, 2, 0, kNoObject},
        CounterObjAttr{f, QStringLiteral("No. "), QStringLiteral("/A"), 5, 7, 4, 2, kTrue},
        DateTimeObjAttr{f, QStringLiteral("Made "), QString(), 11, kTrue, kTrue},
        CircTextObjAttr{QStringLiteral("Round"), QStringLiteral("Arial, 20, CS:0"), kTrue, 2, 0xFF, 0xFFFFFF, kTrue, kTrue},
    };
    for (int kind = 0; kind < kKindCount; ++kind) {
        // The name comes from the kind, which makes it unique and lets the object be found again
        // after a stream has been read.
        const Handle h = e.AddObject(kind, kindTypeName(kind).toUpper(), 10, 10, 1200, 1200, 0, records[kind]);
        ASSERT_NE(h, kNoObject) << kind;
        ObjectAttributes back;
        ASSERT_EQ(e.GetAttributesEx(h, back), 1);
        EXPECT_TRUE(back == records[kind]) << kind;
        // through a stream as well
        StandInLabelEngine other;
        ASSERT_EQ(other.ReadStreamLabelFile(e.WriteStreamLabelFile()), 1);
        // Looked up by name, as h belongs to the first engine and need not hold in this one.
        const Handle h2 = other.FindObject(kindTypeName(kind).toUpper());
        ObjectAttributes again;
        ASSERT_EQ(other.GetAttributesEx(h2, again), 1);
        EXPECT_TRUE(again == records[kind]) << kind;
    }
    const Handle t = e.FindObject(QStringLiteral("TEXT"));
    // The line break counts as two characters: 8 + 2 + 8 make 18.
    EXPECT_EQ(e.GetAttributesTextLength(t), f.text.size());
    EXPECT_EQ(e.SetAttributesEx(t, RectObjAttr{}), 0);  // another kind's record is refused
    EXPECT_EQ(e.AddObject(KindLine, QStringLiteral("L"), 0, 0, 10, 10, 0, RectObjAttr{}), kNoObject);
    EXPECT_EQ(e.EnumVariableObjects().size(), 3u);  // variable text, unfixed address, variable curved text
}

// Texts longer than their field are cut, not refused: a name of 80 characters keeps 63, barcode
// data of 300 keeps 255, a counter's leading text of 40 keeps 31 and a file name of 300 keeps 259.
TEST_F(LabelEngineTest, FieldWidthsAreKept) {
    BarcodeObjAttr b;
    b.data = QString(300, '1');
    const Handle h = e.AddObject(KindBarcode, QString(80, 'N'), 0, 0, 100, 100, 0, b);
    LabelObjectInfo info;
    info.handle = h;
    e.GetInfo(info);
    EXPECT_EQ(info.name.size(), 63);
    ObjectAttributes back;
    e.GetAttributesEx(h, back);
    EXPECT_EQ(std::get<BarcodeObjAttr>(back).data.size(), 255);
    CounterObjAttr c;
    c.before = QString(40, 'b');
    GraphicObjAttr g;
    g.fileName = QString(300, 'f');
    e.GetAttributesEx(e.AddObject(KindCounter, "C", 0, 0, 9, 9, 0, c), back);
    EXPECT_EQ(std::get<CounterObjAttr>(back).before.size(), 31);
    e.GetAttributesEx(e.AddObject(KindGraphic, "G", 0, 0, 9, 9, 0, g), back);
    EXPECT_EQ(std::get<GraphicObjAttr>(back).fileName.size(), 259);
}

TEST_F(LabelEngineTest, UndoAndRedoWalkTheSteps) {
    // The label made in SetUp does not count as a step. The steps to come are three: add A, move
    // and turn it, delete it.
    EXPECT_EQ(e.CanUndo(), 0);
    const Handle a = text("A", 0, 0);
    LabelObjectInfo info;
    info.handle = a;
    e.GetInfo(info);
    info.left = 500;
    // Whole turns are taken off: 450 - 360 leaves 90, which is what GetInfo reports below.
    info.rotation = 450;  // 90
    ASSERT_EQ(e.SetInfo(info), 1);
    e.DeleteLabelObject(a);
    EXPECT_EQ(e.EnumLabelObjects().size(), 0u);
    ASSERT_NE(e.CanUndo(), 0);
    // Takes back the deletion. The object returns under its old handle, so info can go on asking
    // for it.
    e.Undo();
    ASSERT_EQ(e.GetInfo(info), 1);
    EXPECT_EQ(info.left, 500);
    EXPECT_EQ(info.rotation, 90);
    e.Undo();
    e.GetInfo(info);
    EXPECT_EQ(info.left, 0);
    // Takes back the adding, the first step; after it nothing is left and the next Undo answers 0.
    e.Undo();
    EXPECT_EQ(e.GetInfo(info), 0);  // gone again
    EXPECT_EQ(e.Undo(), 0);
    // Two steps forward are the adding and the move, so left is 500 again. The deletion could
    // still be redone until B is added.
    e.Redo();
    e.Redo();
    e.GetInfo(info);
    EXPECT_EQ(info.left, 500);
    text("B", 0, 0);  // a new step drops what could be redone
    EXPECT_EQ(e.CanRedo(), 0);
    // An angle between the quarter turns is refused, whereas 450 was folded into one.
    info.rotation = 45;
    EXPECT_EQ(e.SetInfo(info), 0);
}

TEST_F(LabelEngineTest, FilesAreWrittenWholeAndForeignFilesRefused) {
    QTemporaryDir dir;
    const Handle a = text("A", 10, 20, QStringLiteral("Hello"));
    const QString path = dir.filePath("one.NVL");
    ASSERT_EQ(e.WriteLabelFile(path), 1);
    // Writing clears the mark of a changed label, a deletion sets it, and reading a file clears it
    // again.
    EXPECT_EQ(e.IsModified(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"one.NVL"});  // no temporary left
    e.DeleteLabelObject(a);
    EXPECT_NE(e.IsModified(), 0);
    ASSERT_EQ(e.ReadLabelFile(path), 1);
    EXPECT_EQ(e.IsModified(), 0);
    EXPECT_NE(e.FindObject("A"), kNoObject);

    QFile foreign(dir.filePath("old.NVL"));
    foreign.open(QIODevice::WriteOnly);
    foreign.write("\x01\x02binary label of another engine");
    foreign.close();
    EXPECT_EQ(e.ReadLabelFile(foreign.fileName()), 0);
    EXPECT_NE(e.FindObject("A"), kNoObject);  // the open label stays
    EXPECT_EQ(e.ReadLabelFile(dir.filePath("missing.NVL")), 0);
    EXPECT_EQ(e.WriteLabelFile(dir.filePath("no/such/folder/x.NVL")), 0);
    // The stream has the same length as the file read before, so the failed reads and the failed
    // write in between have not altered the open label.
    EXPECT_EQ(QFile(path).size(), e.WriteStreamLabelFile().size());

    // Sets the open label aside. The Banner label takes its place in between, so the name checked
    // below can only come from the label put aside.
    e.SaveLastLabel();
    e.NewLabel("Banner");
    e.LoadLastLabel();
    LabelInfo info;
    e.GetLabelInfo(info);
    EXPECT_EQ(info.labelName, "Address (30252)");
}

TEST_F(LabelEngineTest, UrlRules) {
    QTemporaryDir dir;
    text("A", 0, 0);
    e.WriteLabelFile(dir.filePath("web.NVL"));
    const QByteArray image = e.WriteStreamLabelFile();
    QStringList fetched;
    // Stands in for the network and notes each address it is asked for, so the test can tell an
    // address refused beforehand from one that was fetched.
    e.setUrlFetcher([&](const QUrl& u) -> std::optional<QByteArray> {
        fetched << u.toString();
        return image;
    });
    struct Case { QString url; int want; };
    // A file address is taken without a host and refused with one; a web address needs a host, and
    // its scheme may be in capitals. Other schemes and bare paths are refused.
    const Case cases[] = {
        {QUrl::fromLocalFile(dir.filePath("web.NVL")).toString(), 1},
        {QStringLiteral("https://labels.example/a.NVL"), 1},
        {QStringLiteral("HTTP://labels.example/a.NVL"), 1},
        {QStringLiteral("ftp://labels.example/a.NVL"), 0},
        {QStringLiteral("file://otherhost/share/a.NVL"), 0},
        {QStringLiteral("http:///a.NVL"), 0},
        {dir.filePath("web.NVL"), 0},  // a path is no address
        {QStringLiteral("javascript:alert(1)"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(e.ReadURLLabelFile(c.url), c.want) << c.url.toStdString();
    // Just the two good web addresses were fetched; the local file was read without the fetcher.
    EXPECT_EQ(fetched.size(), 2);
    // A fetcher that brings nothing back makes the read fail with 0.
    e.setUrlFetcher([](const QUrl&) { return std::optional<QByteArray>(); });
    EXPECT_EQ(e.ReadURLLabelFile(QStringLiteral("https://labels.example/a.NVL")), 0);
}

TEST_F(LabelEngineTest, ClipboardPastesCopiesUnderFreeNames) {
    const Handle a = text("A", 0, 0, QStringLiteral("copy me"));
    // A handle named twice is copied once, and one that stands for no object is passed over when
    // it comes later in the list; below, the same handle in first place makes the whole call fail.
    ASSERT_EQ(e.CopyToClipboard({a, kNoObject, a}), 1);
    ASSERT_EQ(e.PasteFromClipboard(), 1);
    ASSERT_EQ(e.EnumLabelObjects().size(), 2u);
    const Handle copy = e.FindObject("A_1");
    ASSERT_NE(copy, kNoObject);
    ObjectAttributes attr;
    e.GetAttributesEx(copy, attr);
    EXPECT_EQ(attributeText(attr), "copy me");
    EXPECT_EQ(e.CopyToClipboard({kNoObject, a}), 0);
    // each copy lands beside the objects already there, not on the original
    ASSERT_EQ(e.CopyToClipboard({a, kNoObject, a}), 1);
    ASSERT_EQ(e.PasteFromClipboard(), 1);
    std::set<std::pair<int, int>> places;
    for (const LabelObjectInfo& o : e.EnumLabelObjects()) places.insert({o.left, o.top});
    // The original and two copies in three different places: a second paste must not cover the
    // first.
    EXPECT_EQ(places.size(), 3u);
}

// Label files are outside input: barcodes linked at random (to themselves, to each other in
// circles of any length, to texts, to handles no object has) never crash the reader or the
// drawing; a file whose links run in a circle is refused and the open label stays.
TEST_F(LabelEngineTest, LinkedBarcodesInCirclesAreRefused) {
    // The fixed seed gives the same numbers in each run, so a round that fails can be repeated by
    // its number.
    std::mt19937 random(122);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(e.NewLabel(QStringLiteral("Address (30252)")), 0);
        const Handle body = text("T", 0, 0, QStringLiteral("4006381333931"));
        const int count = 1 + int(random() % 5);
        std::vector<Handle> barcodes;
        for (int i = 0; i < count; ++i) {
            BarcodeObjAttr b;
            b.data = QStringLiteral("B%1").arg(i);
            barcodes.push_back(e.AddObject(KindBarcode, QStringLiteral("B%1").arg(i), 0, 500 * i, 2000, 400, 0, b));
        }
        // each barcode: no link, the text, a barcode (itself included) or a handle of nothing
        std::map<Handle, Handle> link;
        // The links are written into the saved form and not set through the engine, which is how a
        // file from elsewhere would bring them.
        QJsonDocument json = QJsonDocument::fromJson(e.WriteStreamLabelFile());
        QJsonObject root = json.object();
        QJsonArray objects = root["objects"].toArray();
        for (int i = 0; i < objects.size(); ++i) {
            QJsonObject o = objects[i].toObject();
            if (o["kind"].toInt() != KindBarcode) continue;
            const int pick = int(random() % (count + 3));
            // With 3 barcodes pick runs from 0 to 5: 0 is no link, 1 the text, 2 a handle without
            // an object, and 3 to 5 are the barcodes 0 to 2.
            const Handle to = pick == 0 ? kNoObject : pick == 1 ? body : pick == 2 ? Handle(9999) : barcodes[size_t(pick - 3)];
            link[Handle(o["handle"].toInt())] = to;
            QJsonObject attr = o["attr"].toObject();
            attr["link"] = int(to);
            o["attr"] = attr;
            // Qt's JSON objects are held by value, so a change reaches the document only when each
            // level is put back: attr into o, o into objects, objects into root.
            objects[i] = o;
        }
        root["objects"] = objects;
        bool circle = false;
        for (const Handle start : barcodes) {
            std::set<Handle> seen;
            // Follows the links from each barcode. The text and the unknown handle have no entry
            // in link, so a walk ends there. A handle met twice is a circle: with B0 to B1 and B1
            // to B0, the third insert fails.
            for (Handle at = start; link.count(at) && link[at] != kNoObject; at = link[at])
                if (!seen.insert(at).second) {
                    circle = true;
                    break;
                }
        }
        // Opened first so that the label's name tells afterwards whether the read replaced the
        // open label or left it alone.
        ASSERT_NE(e.NewLabel(QStringLiteral("Banner")), 0);
        EXPECT_EQ(e.ReadStreamLabelFile(QJsonDocument(root).toJson()), circle ? 0 : 1);
        LabelInfo info;
        e.GetLabelInfo(info);
        EXPECT_EQ(info.labelName, circle ? "Banner" : "Address (30252)");
        QImage img(400, 300, QImage::Format_RGB32);
        QPainter p(&img);
        // The picture is not examined; the drawing has to come to an end whichever label is open.
        e.DrawLabel(p);
    }
    // links made in the open label draw too: a barcode linked to itself shows its own data
    ASSERT_NE(e.NewLabel(QStringLiteral("Address (30252)")), 0);
    BarcodeObjAttr b;
    b.data = QStringLiteral("SELF");
    const Handle h = e.AddObject(KindBarcode, "B", 0, 0, 2000, 400, 0, b);
    // A barcode's own handle is known only after it is added, so a link to itself has to be set in
    // a second step.
    b.link = h;
    e.SetAttributesEx(h, b);
    QImage img(400, 300, QImage::Format_RGB32);
    QPainter p(&img);
    e.DrawLabel(p);
    EXPECT_EQ(e.PrintLabelEx("LabelWriter", 0, 1, kFalse, 0), 1);
}

// A barcode linked to a text carries the text as it reads, not its rich-text source; in a file
// whose objects all carry handle 0 (made outside the program) link 0 still means fixed data.
TEST_F(LabelEngineTest, LinkedDataIsTheTextAsItReadsAndLinkZeroIsNone) {
    QStringList encoded;
    // The encoder is replaced by one that notes the data and returns a small fixed symbol, so the
    // test sees what a barcode would carry without reading bars.
    setBarEncoder([&](int, const QString& data) {
        encoded << data;
        return BarSymbol{QStringLiteral("1A1"), data};
    });
    const auto drawn = [&] {
        // Cleared before each drawing, so that the list holds the data of this drawing alone.
        encoded.clear();
        QImage img(400, 300, QImage::Format_RGB32);
        QPainter p(&img);
        e.DrawLabel(p);
        return encoded;
    };
    TextObjAttr rich;
    rich.format.richText = kTrue;
    rich.format.text = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">"
                                      "<html><body><p>ABC-<b>123</b></p></body></html>");
    const Handle t = e.AddObject(KindText, "TEXT", 0, 0, 2000, 400, 0, rich);
    BarcodeObjAttr b;
    b.link = t;
    e.AddObject(KindBarcode, "B", 0, 500, 2000, 400, 0, b);
    // The bold tags within the word are gone and the two parts are joined.
    EXPECT_EQ(drawn(), QStringList{"ABC-123"});

    QJsonObject root = QJsonDocument::fromJson(e.WriteStreamLabelFile()).object();
    QJsonArray objects = root["objects"].toArray();
    for (int i = 0; i < objects.size(); ++i) {
        QJsonObject o = objects[i].toObject();
        // Every object now has handle 0, the text as well. If link 0 were looked up like any
        // other, the barcode would find the text and carry ABC-123 instead of FIXED.
        o["handle"] = 0;
        QJsonObject attr = o["attr"].toObject();
        if (o["kind"].toInt() == KindBarcode) {
            attr["link"] = 0;
            attr["data"] = QStringLiteral("FIXED");
        }
        o["attr"] = attr;
        objects[i] = o;
    }
    root["objects"] = objects;
    ASSERT_EQ(e.ReadStreamLabelFile(QJsonDocument(root).toJson()), 1);
    EXPECT_EQ(drawn(), QStringList{"FIXED"});
    const QByteArray saved = e.WriteStreamLabelFile();
    ASSERT_EQ(e.ReadStreamLabelFile(saved), 1);  // and it opens again
    EXPECT_EQ(drawn(), QStringList{"FIXED"});
    // The encoder refers to the local list encoded and would outlive it, so it must be taken out
    // before the test ends.
    setBarEncoder(nullptr);
}

// The counter goes on after a print: the label is changed, so it is saved with the next number or
// the user is asked; a print without counters changes nothing.
TEST_F(LabelEngineTest, PrintedCountersChangeTheLabel) {
    text("A", 0, 0);
    QTemporaryDir dir;
    const QString file = dir.filePath("lot.nvl");
    ASSERT_EQ(e.WriteLabelFile(file), 1);
    // Two labels without a counter leave the saved label unchanged.
    ASSERT_EQ(e.PrintLabelEx("LabelWriter", 0, 2, kFalse, 0), 1);
    EXPECT_EQ(e.IsModified(), kFalse);
    CounterObjAttr counter;
    // Five labels carry 41 to 45, so the next number is 46. It has to survive the write and the
    // read below.
    counter.start = counter.current = 41;
    counter.step = 1;
    e.AddObject(KindCounter, "N", 0, 600, 1000, 400, 0, counter);
    ASSERT_EQ(e.WriteLabelFile(file), 1);
    ASSERT_EQ(e.PrintLabelEx("LabelWriter", 0, 5, kFalse, 0), 1);
    EXPECT_EQ(e.IsModified(), kTrue);
    ASSERT_EQ(e.WriteLabelFile(file), 1);
    ASSERT_EQ(e.ReadLabelFile(file), 1);
    ObjectAttributes attr;
    e.GetAttributesEx(e.FindObject("N"), attr);
    EXPECT_EQ(std::get<CounterObjAttr>(attr).current, 46);
}

TEST_F(LabelEngineTest, PrintingCopiesRollsJobsAndFailures) {
    text("A", 0, 0);
    CounterObjAttr counter;
    const Handle c = e.AddObject(KindCounter, "N", 0, 600, 1000, 400, 0, counter);

    ASSERT_EQ(e.PrintLabelEx("LabelWriter", 0, 3, kFalse, 2), 1);
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].device, "LabelWriter");
    EXPECT_EQ(printer.jobs[0].roll, 2);
    EXPECT_EQ(printer.jobs[0].pages.size(), 3u);
    EXPECT_TRUE(printer.jobs[0].ended);
    // The page is as wide as the label: 5040 twips at 15 to the pixel, or 336.
    EXPECT_EQ(printer.jobs[0].pages[0].width(), 5040 / 15);
    ObjectAttributes attr;
    e.GetAttributesEx(c, attr);
    EXPECT_EQ(std::get<CounterObjAttr>(attr).current, 4);  // counted once per label

    // Start + three prints + End is one job of three pages
    ASSERT_EQ(e.StartPrintJob(), 1);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(e.PrintLabel("LabelWriter"), 1);
    EXPECT_FALSE(printer.jobs[1].ended);
    ASSERT_EQ(e.EndPrintJob(), 1);
    ASSERT_EQ(printer.jobs.size(), 2u);
    EXPECT_EQ(printer.jobs[1].pages.size(), 3u);
    EXPECT_TRUE(printer.jobs[1].ended);
    EXPECT_EQ(e.EndPrintJob(), 0);

    // the dialog: cancel prints nothing, its copies count
    printer.cancelDialog = true;
    EXPECT_EQ(e.PrintLabelEx("LabelWriter", 0, 2, kTrue, 0), 0);
    EXPECT_EQ(printer.jobs.size(), 2u);
    printer.cancelDialog = false;
    // The copies chosen in the dialog take the place of those in the call: 5 pages, not 2.
    printer.dialogCopies = 5;
    EXPECT_EQ(e.PrintLabelEx("LabelWriter", 0, 2, kTrue, 0), 1);
    EXPECT_EQ(printer.jobs.back().pages.size(), 5u);

    // a failed page aborts its job and closes the bracket
    printer.failAtPage = 13;  // 3 + 3 + 5 printed so far; the second page of the next job fails
    e.StartPrintJob();
    EXPECT_EQ(e.PrintLabelEx("LabelWriter", 0, 4, kFalse, 0), 0);
    EXPECT_TRUE(printer.jobs.back().aborted);
    EXPECT_FALSE(printer.jobs.back().ended);
    // The failure has already closed the bracket, so there is no job left to end.
    EXPECT_EQ(e.EndPrintJob(), 0);

    setPrintDevice(nullptr);
    EXPECT_EQ(e.PrintLabel("LabelWriter"), 0);
}

TEST_F(LabelEngineTest, DrawingPaintsTheLabelAtTheZoom) {
    RectObjAttr r{kTrue, 0, 0x000000, 0};
    e.AddObject(KindRectangle, "R", 0, 0, 1440, 1440, 0, r);  // one inch black square
    // At 200 the square of 1440 twips is 192 pixels wide, so column 200 lies just beyond it but
    // still on the label.
    e.SetZoom(200);
    QImage img(800, 300, QImage::Format_RGB32);
    // Red appears in neither the object nor the label, so a red pixel is one the drawing did not
    // touch.
    img.fill(Qt::red);
    QPainter p(&img);
    e.DrawLabel(p);
    p.end();
    EXPECT_EQ(img.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(200, 10), QColor(Qt::white));   // beyond the square: label background
    EXPECT_EQ(img.pixelColor(700, 10), QColor(Qt::red));     // beyond the label (672 pixels wide)
}

// The effects of a text object's settings come out: mirrored within its box, printed vertically,
// outlined (the glyphs' insides stay white) and shadowed (a grey copy below and to the right).
TEST_F(LabelEngineTest, TextEffectsArePrinted) {
    // Measures of a drawing: box encloses the dark pixels, while dark and grey count pixels by
    // brightness.
    struct Ink {
        QRect box;
        int dark = 0, grey = 0;
    };
    // Draws one text on a fresh label and measures it. The caller's set runs after the defaults,
    // so it can override any of them, the text included.
    const auto drawn = [&](const QString& body, auto set) {
        e.NewLabel(QStringLiteral("Address (30252)"));
        TextObjAttr a;
        a.format.text = body;
        // The top bit turns shrinking off, so the letters keep their size and their ink can be
        // compared between the cases.
        a.format.justification = int(0x80000000u);  // each case says when it shrinks
        a.format.firstLineFont = QStringLiteral("DejaVu Sans, 40, CS:0");
        a.format.backgroundColour = 0x10FFFFFF;  // as a new object has it
        set(a.format);
        e.AddObject(KindText, "T", 0, 0, 2880, 1440, 0, a);  // 192 x 96 pixels at 100 %
        QImage img(192, 96, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        e.DrawLabel(p);
        p.end();
        Ink ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int g = qGray(img.pixel(x, y));
                // Below 90 is ink and 101 to 169 is the grey of a shadow. The values in between
                // and above are left out, as smoothed edges produce them too.
                if (g < 90) {
                    ++ink.dark;
                    // An empty rectangle joined with a pixel becomes that pixel, so the box needs
                    // no special first case.
                    ink.box |= QRect(x, y, 1, 1);
                } else if (g > 100 && g < 170) {
                    ++ink.grey;
                }
            }
        return ink;
    };
    const Ink plain = drawn(QStringLiteral("LL"), [](TextFormatRec&) {});
    // Without enough ink the comparisons with plain below would mean nothing.
    ASSERT_GT(plain.dark, 200);
    EXPECT_LT(plain.box.left(), 20);  // left aligned

    const Ink mirrored = drawn(QStringLiteral("LL"), [](TextFormatRec& f) { f.mirror = kTrue; });
    // Column 191 is the last one, so the ink has to reach into the 20 columns at the right edge,
    // as the plain text begins in the 20 at the left.
    EXPECT_GT(mirrored.box.right(), 191 - 20);  // the same ink, from the right edge
    EXPECT_NEAR(mirrored.box.width(), plain.box.width(), 2);

    const Ink outlined = drawn(QStringLiteral("LL"), [](TextFormatRec& f) { f.effects = 2; });
    EXPECT_GT(outlined.dark, 0);
    // Hollow letters must lose more than a quarter of the dark pixels while keeping nearly the
    // same width.
    EXPECT_LT(outlined.dark, plain.dark * 3 / 4);
    EXPECT_NEAR(outlined.box.width(), plain.box.width(), 3);

    const Ink shadowed = drawn(QStringLiteral("LL"), [](TextFormatRec& f) { f.effects = 1; });
    // The plain text has some grey of its own from smoothed edges, so the shadow has to add to
    // that number.
    EXPECT_GT(shadowed.grey, plain.grey + 20);
    EXPECT_NEAR(shadowed.dark, plain.dark, plain.dark / 10);

    // a text wider than its box is drawn smaller on its one line, whole, as the editor shows it;
    // with shrinking disabled it keeps its size and is cut by its box
    for (const bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "rich text" : "plain text");
        const QString body = QStringLiteral("Aisle 12 top shelf");
        // Puts the same words in as rich text, or leaves the plain text alone, so both forms have
        // to pass the same limits.
        const auto setRich = [rich](TextFormatRec& f) {
            if (!rich) return;
            f.richText = kTrue;
            f.text = QStringLiteral("<p>Aisle 12 top shelf</p>");
        };
        const Ink shrunk = drawn(body, [&](TextFormatRec& f) {
            setRich(f);
            // Clears the bit that drawn sets, which turns shrinking on.
            f.justification = 0;
        });
        // Half the box's height of 96: a wrapped text in the given size would stand taller.
        EXPECT_LT(shrunk.box.height(), 48);  // one line, not wrapped
        EXPECT_GT(shrunk.box.right(), 150);  // to the end of the box
        EXPECT_LT(shrunk.box.right(), 192);
        const Ink cut = drawn(body, [&](TextFormatRec& f) {
            setRich(f);
            f.justification = int(0x80000000u);
        });
        EXPECT_GT(cut.box.height(), shrunk.box.height());  // its own size, wrapped or cut
    }

    const Ink across = drawn(QStringLiteral("LL"), [](TextFormatRec& f) { f.vertical = kTrue; });
    EXPECT_GT(across.box.height(), across.box.width());  // one L under the other
    // The plain LL is wider than high, so the upright shape above comes from the setting and not
    // from the letters.
    EXPECT_LT(plain.box.height(), plain.box.width());

    // a curved text mirrored is its plain drawing turned over left to right
    const auto curved = [&](bool mirror) {
        e.NewLabel(QStringLiteral("Address (30252)"));
        CircTextObjAttr c;
        c.text = QStringLiteral("FRESH");
        c.font = QStringLiteral("DejaVu Sans, 20, CS:0");
        c.displayMode = 2;
        c.backgroundColour = 0x10FFFFFF;
        c.mirror = mirror ? kTrue : kFalse;
        e.AddObject(KindCurvedText, "C", 0, 0, 2880, 1440, 0, c);
        QImage img(192, 96, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        e.DrawLabel(p);
        return img;
    };
    // the ink of each column: the mirrored drawing's columns are the plain one's read backwards
    const auto columns = [](const QImage& img) {
        std::vector<int> ink(size_t(img.width()));
        // Black counts 255 and white 0, and the sums per column leave only the left to right
        // spread of the ink.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) ink[size_t(x)] += 255 - qGray(img.pixel(x, y));
        return ink;
    };
    const std::vector<int> plainInk = columns(curved(false)), mirroredInk = columns(curved(true));
    long backwards = 0, forwards = 0, total = 0;
    for (size_t x = 0; x < plainInk.size(); ++x) {
        // Compares column x with its counterpart from the other edge. Plain columns 9, 5, 0
        // against mirrored 0, 5, 9 differ by 0 read backwards and by 18 read forwards.
        backwards += std::abs(mirroredInk[x] - plainInk[plainInk.size() - 1 - x]);
        forwards += std::abs(mirroredInk[x] - plainInk[x]);
        total += plainInk[x];
    }
    ASSERT_GT(total, 0);
    // Smoothed edges need not match exactly, so the backwards difference has to be less than a
    // third of the forwards one, not zero.
    EXPECT_LT(backwards * 3, forwards);
}

// A picture keeps its proportions in its frame: a wide picture in a square frame leaves the
// frame's top and bottom white.
TEST_F(LabelEngineTest, PicturesKeepTheirProportions) {
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes into png and has to be open before save can use it.
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");
    GraphicObjAttr g;
    g.picture = png;
    // The picture of 200 by 100 shrinks to 96 by 48 in this frame and stands in the middle, in
    // rows 24 to 71. Row 48 is therefore black, and rows 10 and 88 are white.
    e.AddObject(KindGraphic, "G", 0, 0, 1440, 1440, 0, g);  // one inch square: 96 pixels at 100 %
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::red);
    QPainter p(&img);
    e.DrawLabel(p);
    p.end();
    EXPECT_EQ(img.pixelColor(48, 48), QColor(Qt::black));  // the middle
    EXPECT_EQ(img.pixelColor(2, 48), QColor(Qt::black));   // the whole width
    EXPECT_EQ(img.pixelColor(48, 10), QColor(Qt::white));  // above the picture: the label
    EXPECT_EQ(img.pixelColor(48, 88), QColor(Qt::white));
}

// A metafile kept in the label is played into its frame: a WMF two units wide and one high, its
// left half a blue rectangle, fills the middle of a square frame, blue on the left only.
TEST_F(LabelEngineTest, AMetafileIsDrawnIntoItsFrame) {
    GraphicObjAttr g;
    g.picture = QByteArray::fromHex(
        "d7cdc69a0000000000001400"
        "0a006000000000000000"                          // placeable: 0,0-20,10, 96 to the inch
        "010009000003000000000200000000000000"          // header
        "07000000fc0200000000ff000000"                  // brush 0: solid blue
        "08000000fa0205000000000000000000"              // pen 1: null
        "040000002d010000040000002d010100"              // both selected
        "070000001b040a000a0000000000"                  // rectangle 0,0-10,10
        "030000000000");
    // The picture's proportion of two to one gives 96 by 48 pixels in the square frame, with the
    // blue half in columns 0 to 47. Column 20 is thus blue, 76 shows the label, and row 10 lies
    // above the picture.
    e.AddObject(KindGraphic, "G", 0, 0, 1440, 1440, 0, g);
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::red);
    QPainter p(&img);
    e.DrawLabel(p);
    p.end();
    EXPECT_EQ(img.pixelColor(20, 48), QColor(Qt::blue));   // the left half
    EXPECT_EQ(img.pixelColor(76, 48), QColor(Qt::white));  // the right half: the label shows
    EXPECT_EQ(img.pixelColor(20, 10), QColor(Qt::white));  // above the picture
}

TEST(BarcodeValidatorTest, CodesForEverySymbology) {
    // A want of 0 means accepted; other numbers name the reason. The check digit may be left out,
    // but is verified when given: 03600029145 sums to 3 * 14 + 16 = 58, so 2 completes it to 60.
    // With 2 it passes, with 3 it gives 11.
    struct Case { int symbology; const char* data; int want; };
    // These strings have to live as long as the table, which keeps pointers into them.
    const std::string longUcc(49, 'A'), longCode39(44, 'A');
    const Case cases[] = {
        {Code39, "ABC-123", 0}, {Code39, "abc", 8}, {Code39, "A\tB", 7}, {Code39, "A#B", 1}, {Code39, "", 3},
        {Code39Mod43, "HELLO", 0}, {Code39LibraryLR, "2 1234 5678 9012", 0}, {Code39LibraryLR, "LIB 1", 5},
        {Code39LibraryRL, "21234567890123", 0}, {Code39LibraryRL, "212345678901", 12},
        {Code128Auto, "Any text\t1", 0}, {Code128Auto, "caf\u00e9", 9},
        {Code128A, "ABC\t", 0}, {Code128A, "abc", 8}, {Code128B, "abc", 0}, {Code128B, "a\nb", 7},
        {Code128C, "123456", 0}, {Code128C, "12345", 6}, {Code128C, "12A4", 5},
        {Interleaved2of5, "1234", 0}, {Interleaved2of5, "123", 6},
        {UpcA, "03600029145", 0}, {UpcA, "036000291452", 0}, {UpcA, "036000291453", 11}, {UpcA, "1234", 11},
        {UpcE, "0123456", 0}, {UpcE, "5123456", 1}, {UpcE, "12345", 11},
        {Ean8, "9638507", 0}, {Ean8, "96385074", 0}, {Ean8, "96385075", 11},
        {Ean13, "400638133393", 0}, {Ean13, "4006381333931", 0}, {Ean13, "40063813339", 11},
        {Codabar, "A12345B", 0}, {Codabar, "12-34", 0}, {Codabar, "A1234", 10}, {Codabar, "12A34", 10},
        {Codabar, "12*4", 1}, {CodabarLibraryLR, "2123456789012", 0}, {CodabarLibraryLR, "C99D", 5}, {CodabarLibraryRL, "999", 12},
        {Postnet, "12345-6789", 0}, {Postnet, "1234", 14}, {Postnet, "12a45", 5},
        {Planet, "12345678901", 0}, {Planet, "123456789012", 14},
        {Itf14, "1234567890123", 0}, {Itf14, "15400141288763", 0}, {Itf14, "15400141288764", 11}, {Itf14, "12345678901", 12}, {Itf14, "123456789012345", 13},
        {UccEan128, "(01)12345678901231", 0}, {UccEan128, longUcc.c_str(), 2},
        {Code39, longCode39.c_str(), 2}, {20, "1", 4}, {-1, "1", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(validateBarcode(QString::fromUtf8(c.data), c.symbology), c.want) << c.symbology << " " << c.data;
    EXPECT_EQ(symbologyNames().size(), kSymbologyCount);
    // The list of names is indexed by the symbology numbers, so their order has to agree.
    EXPECT_EQ(symbologyNames()[Postnet], "POSTNET");
}

TEST(TwipsTest, MulDivRoundsLikeTheDesktop) {
    struct Case { int a, b, c, want; };
    // Halves go away from zero: 15 / 2 gives 8 and -15 / 2 gives -8, while 7 / 3 gives 2 and 8 / 3
    // gives 3. A divisor of 0 and a result too large for an int both give -1.
    const Case cases[] = {{5, 3, 2, 8}, {-5, 3, 2, -8}, {5, -3, 2, -8}, {7, 1, 3, 2}, {8, 1, 3, 3},
                          {1, 1, 0, -1}, {2000000000, 4, 1, -1}, {1440, 96, 1440, 96}, {-7, 1, -2, 4}};
    for (const Case& c : cases) EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
    EXPECT_EQ(twipsToPixels(1440, 100, 96), 96);
    // One inch at 120 pixels to the inch is 120, and a zoom of 150 makes it 180. The way back
    // divides by the zoom: 96 pixels at 200 are half an inch, 720 twips.
    EXPECT_EQ(twipsToPixels(1440, 150, 120), 180);
    EXPECT_EQ(pixelsToTwips(96, 200, 96), 720);
    setScreenPpi(120);
    EXPECT_EQ(screenPpi(), 120);
    // This test has no fixture to clean up after it, so it undoes the process-wide setting itself.
    setScreenPpi(0);
}

TEST(FontDescriptionTest, TextAndBack) {
    struct Case { const char* text; FontDescription want; };
    const Case cases[] = {
        {"Arial, 12, CS:0", {"Arial", 12, false, false, false, false, 0}},
        {"Times New Roman, 9, Bold, Italic, Underline, Strikeout, CS:238", {"Times New Roman", 9, true, true, true, true, 238}},
        {"", {}},
        {"Courier", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseFontDescription(c.text), c.want) << c.text;
    // The case with all the styles set goes back to text, so their order and the spacing are
    // checked along with the values.
    EXPECT_EQ(fontDescriptionText(cases[1].want), cases[1].text);
}
