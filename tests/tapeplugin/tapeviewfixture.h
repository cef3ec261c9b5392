/*
 * Joins a label view to a printer driver that lives in memory, so a test can type into the editor
 * and look at printed pixels. ViewFixture adds the printer and the default format before it
 * creates the editor. For a print job the driver hands out a Context, whose painter draws on the
 * driver's single page image; the result is read from there afterwards.
 */
#pragma once
// A tape printer for the label view's tests: papers of 12, 19 and 24 mm at 180 dpi with leader
// and trailer of 568 twips, an information context at 180 dpi, and pages drawn into an image.
// The bundled DejaVu Sans is the face every test types in.
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "tapeplugin/editor/richeditwnd.h"
#include "tapeplugin/objects/picture.h"
#include "tapeplugin/printer/printermanager.h"
#include "tapeplugin/text/editormessages.h"
#include "tapeplugin/view/labelview.h"

namespace tapetest {

inline QString bundledFace() {
    // The static runs the lambda once per process, so the font is registered a single time; if
    // loading fails the family list is empty and the plain name is used.
    static const QString face = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(ORDALIS_SOURCE_DIR "/tests/fixtures/fonts/DejaVuSans.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.front();
    }();
    return face;
}

// 20 twips make a point, so the default of 640 is 32 points.
inline tape::_CharFormat testFormat(float twips = 640) {
    return tape::_CharFormat::make(bundledFace().toLatin1().constData(), twips);
}

// A picture of one colour.
inline QImage solidImage(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A picture record holding a small black picture, ready to be inserted.
inline std::unique_ptr<tape::CCharRecPicture> pictureRecord() {
    auto record = std::make_unique<tape::CCharRecPicture>();
    record->picture.CreateFromBitmap(solidImage(20, 10, Qt::black));
    return record;
}

struct ViewDriver : tape::TapePrinterDriver {
    QImage info = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(7087);  // 180 dpi
        i.setDotsPerMeterY(7087);
        return i;
    }();
    // Set to false, infoDevice returns null and the view has to work without an information
    // context.
    bool withInfo = true;
    QImage page = QImage(600, 200, QImage::Format_RGB32);
    // Counts the contexts created, not the pages.
    int jobs = 0;

    int open(const QString&, QString& port) override {
        port = QStringLiteral("usb0");
        return 0;
    }
    std::vector<tape::DriverPaper> papers(const QString&, const QString&) override {
        return {{QStringLiteral("12 mm (1/2\")"), 102}, {QStringLiteral("19 mm (3/4\")"), 103},
                {QStringLiteral("24 mm (1\")"), 104}};
    }
    // 71 dots at 180 dpi are 71 / 180 * 1440 = 568 twips. Any number other than 102 or 103 gets
    // the 24 mm width. The offsets and resolution here must match those that Context reports.
    std::optional<tape::PaperMetrics> measure(const QString&, int number) override {
        const int width = number == 102 ? 85 : number == 103 ? 134 : 170;  // dots at 180 dpi
        return tape::PaperMetrics{16, 71, width, 180, 180};
    }
    std::optional<tape::DevMode> deviceMode(const QString&) override { return tape::DevMode{}; }
    std::vector<tape::PrinterForm> forms(const QString&) override { return {}; }
    bool printsDirect(const QString&) override { return false; }
    QPaintDevice* infoDevice(const QString&) override { return withInfo ? &info : nullptr; }

    struct Context : tape::TapePrintContext {
        ViewDriver& d;
        QPainter painter_;
        explicit Context(ViewDriver& driver) : d(driver) {}
        bool reset(const tape::DevMode&) override { return true; }
        int startDoc(const QString&) override { return 1; }
        bool startPage() override {
            // Each page starts by wiping the shared image, so after a job of several pages only
            // the last one remains.
            d.page.fill(Qt::white);
            // The painter is active only from here to endPage; begin fails if the previous page
            // was not ended.
            return painter_.begin(&d.page);
        }
        QPainter* painter() override { return &painter_; }
        bool endPage() override { return painter_.end(); }
        bool endDoc() override { return true; }
        int dpiX() const override { return 180; }
        int dpiY() const override { return 180; }
        int physicalOffsetX() const override { return 71; }
        int physicalOffsetY() const override { return 16; }
    };
    std::unique_ptr<tape::TapePrintContext> createContext(const QString&, const tape::DevMode*, int&) override {
        ++jobs;
        return std::make_unique<Context>(*this);
    }
};

// A view on the fake tape printer, its editor created, typing in the bundled face.
struct ViewFixture {
    // Declared before view, which is given its address, so the driver is destroyed after the view.
    ViewDriver driver;
    tape::CParioKoviLabel view{&driver};
    std::vector<int> beeps;

    // With create false no editor is made here, and a test must call CreateEditor before using
    // editor() or type().
    explicit ViewFixture(bool create = true) {
        driver.page.setDotsPerMeterX(7087);
        driver.page.setDotsPerMeterY(7087);
        view.printers().AddPrinter(QStringLiteral("Tape"), QStringLiteral("Solvex PC"), 2, 0);
        view.SetDefaultFormat(testFormat());
        tape::setEditorBeepHook([this] { beeps.push_back(1); });
        if (create) {
            EXPECT_TRUE(view.CreateEditor(nullptr, QRect(0, 0, 400, 120)));
            view.UpdateLayout(false);
        }
    }
    // The hook captures this, and beeps is destroyed before view, so the hook is cleared before
    // any member goes.
    ~ViewFixture() { tape::setEditorBeepHook({}); }

    tape::CMRichEditWnd& editor() { return *view.editor(); }
    void type(const QByteArray& text) {
        // The cast keeps a byte such as 0xE9 at 233 where char is signed, instead of -23.
        for (const char c : text) editor().OnChar(uint8_t(c));
    }
};

}  // namespace tapetest
