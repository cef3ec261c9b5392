// The station's file printers: found through the drivers' registry keys on a fresh machine, a
// start on them reaches the first-run prompt, and what the label printer prints (a 300 dpi
// picture of each page and the job's PDF) scans back with zbarimg.
#include <gtest/gtest.h>

#include "labeldesigner/main/barcodebars.h"
#include "labeldesigner/main/printdevices.h"
#include "mainframefixture.h"
#include "platform/fileprinters.h"
#include "platform/labelengine/barcodes.h"
#include "platform/labelengine/standinlabelengine.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <map>

using namespace labeldesigner;

namespace {

bool programPresent(const char* program) { return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(); }

QStringList scannedCodes(const QString& picture) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), picture});
    zbar.waitForFinished(20000);
    QStringList codes = QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    codes.sort();
    return codes;
}

}  // namespace

TEST(FilePrinters, FoundByTheirDriversKeysOnAFreshStore) {
    QTemporaryDir dir;
    platform::RegistryStore store(dir.filePath("Registry"));
    EXPECT_TRUE(supportedPrinters(store, installedPrinters()).empty());
    ASSERT_TRUE(platform::installFilePrinterDrivers(store));
    const auto found = supportedPrinters(store, installedPrinters());
    std::map<QString, quint32> categories;
    for (const TMarloxPrinterInfo& p : found)
        if (platform::isFilePrinter(p.displayName)) categories[p.displayName] = p.driver ? p.driver->category : 0;
    EXPECT_EQ(categories, (std::map<QString, quint32>{{"Marlox File Label Printer", 1}, {"Marlox File Tape Printer", 2}}));
    // a driver key already there keeps its values
    const QString key = QStringLiteral("SOFTWARE\\Marlox\\Printers\\Marlox File Label");
    store.setValue(platform::RegistryRoot::LocalMachine, key, "Attributes", platform::RegistryValue::dword(1));
    ASSERT_TRUE(platform::installFilePrinterDrivers(store));
    EXPECT_EQ(store.value(platform::RegistryRoot::LocalMachine, key, "Attributes")->toDword(), 1u);
}

// A fresh home: the file printers make the label editor available and the first start asks for
// the return address; a start without any printer says so. Either end marks the first run done.
TEST(FilePrinters, AFreshStartReachesTheFirstRunPrompt) {
    for (const bool printers : {true, false}) {
        SCOPED_TRACE(printers);
        MainFrmFixture f;
        f.store.deleteValue(RegistryRoot::CurrentUser, "SOFTWARE\\Marlox\\Nivaro", "Initialized");
        if (printers) {
            platform::installFilePrinterDrivers(f.store);
            for (const platform::FilePrinter& p : platform::filePrinters()) f.printers.push_back({p.name, p.driver});
        }
        f.answer = QMessageBox::Cancel;
        {
            auto frm = f.start();
            frm->show();
            QCoreApplication::processEvents();
            EXPECT_EQ(frm->LabelEditorAvailable, printers);
            EXPECT_EQ(!f.messages.filter("we suggest you enter your return address").isEmpty(), printers);
            EXPECT_EQ(!f.messages.filter("requires a Marlox printer").isEmpty(), !printers);
            frm->hide();
        }
        // the end marks the first run done, a start that found no printer too
        EXPECT_EQ(f.store.value(RegistryRoot::CurrentUser, "SOFTWARE\\Marlox\\Nivaro", "Initialized"), RegistryValue::dword(1));
    }
}

// The file label printer prints at 300 dpi: the Code 128 and EAN-13 of a label decode from its
// picture and from its PDF; each job has its own number.
TEST(FilePrinters, PrintedBarcodesScan) {
    if (!programPresent("zbarimg")) GTEST_SKIP() << "zbar-tools is needed";
    QTemporaryDir out;
    platform::setFilePrinterFolder(out.path());
    labelengine::setScreenPpi(96);
    labelengine::StandInLabelEngine e;
    labelengine::setEngine(&e);
    installBarcodeBars();
    SystemLabelPrinter printer;
    labelengine::setPrintDevice(&printer);
    ASSERT_NE(e.NewLabel(QStringLiteral("Address (30252)")), 0);
    labelengine::BarcodeObjAttr code128;
    code128.symbology = labelengine::Code128B;
    code128.data = QStringLiteral("ORD-122");
    e.AddObject(labelengine::KindBarcode, "Code128", 100, 60, 3600, 600, 0, code128);
    labelengine::BarcodeObjAttr ean;
    ean.symbology = labelengine::Ean13;
    ean.data = QStringLiteral("400638133393");
    e.AddObject(labelengine::KindBarcode, "Ean", 100, 760, 3600, 700, 0, ean);

    ASSERT_EQ(e.PrintLabelEx(QStringLiteral("Marlox File Label Printer"), 0, 1, labelengine::kFalse, 0), 1);
    ASSERT_EQ(e.PrintLabelEx(QStringLiteral("Marlox File Label Printer"), 0, 1, labelengine::kFalse, 0), 1);
    labelengine::setPrintDevice(nullptr);
    labelengine::setBarEncoder(nullptr);
    labelengine::setEngine(nullptr);
    platform::setFilePrinterFolder({});
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files),
              (QStringList{"label-0001-1.png", "label-0001.pdf", "label-0002-1.png", "label-0002.pdf"}));

    const QImage page(out.filePath("label-0001-1.png"));
    EXPECT_NEAR(page.dotsPerMeterX() * 0.0254, 300, 1);
    EXPECT_EQ(page.width(), 5040 * 300 / 1440);  // the label's width in the printer's dots
    const QStringList codes{"CODE-128:ORD-122", "EAN-13:4006381333931"};
    EXPECT_EQ(scannedCodes(out.filePath("label-0001-1.png")), codes);
    QFile pdf(out.filePath("label-0001.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    if (programPresent("pdftoppm")) {
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {"-r", "300", "-png", "-singlefile", pdf.fileName(), out.filePath("from-pdf")});
        ASSERT_TRUE(render.waitForFinished(20000));
        EXPECT_EQ(scannedCodes(out.filePath("from-pdf.png")), codes);
    }
}
