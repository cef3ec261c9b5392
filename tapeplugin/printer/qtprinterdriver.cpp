/*
 * Answers the tape driver's questions through Qt's print classes and runs a print job as a
 * QPainter on a QPrinter. Printers are looked up by name, and a null QPrinterInfo stands for an
 * unknown printer. A paper number is an index into the printer's supported page sizes, which ties
 * papers() to measure(). A job runs from createContext through startDoc, its pages and endDoc,
 * with applyDevMode turning the device mode into QPrinter settings.
 */
#include "tapeplugin/printer/qtprinterdriver.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace tape {

namespace {

constexpr int kInvalidPrinterName = 1801;

class QtPrintContext : public TapePrintContext {
public:
    explicit QtPrintContext(const QPrinterInfo& info) : printer_(info, QPrinter::HighResolution) {}
    QPrinter& printer() { return printer_; }

    bool reset(const DevMode& mode) override {
        QtTapePrinterDriver::applyDevMode(printer_, mode);
        return true;
    }
    int startDoc(const QString& name) override {
        printer_.setDocName(name);
        return painter_.begin(&printer_) ? 1 : 0;
    }
    bool startPage() override {
        // QPainter::begin in startDoc has already opened the first page, so newPage is called from
        // the second page on; calling it earlier would put a blank page in front.
        if (pages_++ > 0) return printer_.newPage();
        return painter_.isActive();
    }
    QPainter* painter() override { return painter_.isActive() ? &painter_ : nullptr; }
    bool endPage() override { return true; }
    bool endDoc() override { return painter_.end(); }
    int dpiX() const override { return printer_.logicalDpiX(); }
    int dpiY() const override { return printer_.logicalDpiY(); }
    int physicalOffsetX() const override { return offset().x(); }
    int physicalOffsetY() const override { return offset().y(); }

private:
    QPoint offset() const {
        const int dpi = printer_.resolution();
        return printer_.pageLayout().paintRectPixels(dpi).topLeft() - printer_.pageLayout().fullRectPixels(dpi).topLeft();
    }
    // Declared before painter_ and so destroyed after it: a painter still active at destruction
    // ends on a printer that still exists.
    QPrinter printer_;
    QPainter painter_;
    int pages_ = 0;
};

}  // namespace

// Constructor and destructor are defined where QPrinter is a complete type, since info_ owns
// printers through unique_ptr and the header only forward-declares the class.
QtTapePrinterDriver::QtTapePrinterDriver() = default;
QtTapePrinterDriver::~QtTapePrinterDriver() = default;

int QtTapePrinterDriver::open(const QString& printer, QString& port) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull()) return kInvalidPrinterName;
    port = info.location();
    return 0;
}

std::vector<DriverPaper> QtTapePrinterDriver::papers(const QString& printer, const QString&) {
    std::vector<DriverPaper> out;
    const QList<QPageSize> sizes = QPrinterInfo::printerInfo(printer).supportedPageSizes();
    for (int i = 0; i < sizes.size(); ++i) out.push_back({sizes[i].name().left(64), i});
    return out;
}

std::optional<PaperMetrics> QtTapePrinterDriver::measure(const QString& printer, int paperNumber) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    const QList<QPageSize> sizes = info.supportedPageSizes();
    if (info.isNull() || paperNumber < 0 || paperNumber >= sizes.size()) return std::nullopt;
    QPrinter p(info, QPrinter::HighResolution);
    p.setPageSize(sizes[paperNumber]);
    const int dpi = p.resolution();
    const QRect full = p.pageLayout().fullRectPixels(dpi), paint = p.pageLayout().paintRectPixels(dpi);
    return PaperMetrics{paint.left() - full.left(), paint.top() - full.top(), full.width(), dpi, dpi};
}

std::optional<DevMode> QtTapePrinterDriver::deviceMode(const QString& printer) {
    if (QPrinterInfo::printerInfo(printer).isNull()) return std::nullopt;
    // The default mode has paper width and length 0, which applyDevMode takes as no size asked
    // for.
    return DevMode{};
}

void QtTapePrinterDriver::applyDevMode(QPrinter& printer, const DevMode& mode) {
    if (mode.paperWidth > 0 && mode.paperLength > 0) {
        // tenths of a millimetre; the long side is the label's length
        const QSizeF size(mode.paperWidth / 10.0, mode.paperLength / 10.0);
        // ExactMatch keeps Qt from replacing the label's size with a standard one close to it. A
        // mode of 240 by 1000 becomes a page of 24 by 100 mm.
        printer.setPageSize(QPageSize(size, QPageSize::Millimeter, QStringLiteral("Tape label"), QPageSize::ExactMatch));
    }
    printer.setPageOrientation(mode.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(std::max(1, mode.copies));
}

std::unique_ptr<TapePrintContext> QtTapePrinterDriver::createContext(const QString& printer, const DevMode* mode, int& error) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull()) {
        error = kInvalidPrinterName;
        return nullptr;
    }
    auto context = std::make_unique<QtPrintContext>(info);
    if (mode) applyDevMode(context->printer(), *mode);
    return context;
}

QPaintDevice* QtTapePrinterDriver::infoDevice(const QString& printer) {
    // One QPrinter is kept per name and stays owned by info_, so callers must not delete it. For
    // an unknown printer the slot stays empty and the next call looks again.
    auto& slot = info_[printer];
    if (!slot) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull()) return nullptr;
        slot = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    return slot.get();
}

}  // namespace tape
