#include "tapeplugin/printer/foldertapedriver.h"

#include "platform/fileprinters.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>

namespace tape {

namespace {
// The papers of a tape printer, as its driver names them; the number is the tape code.
const char* const kPapers[] = {"06 mm (1/4\")", "09 mm (3/8\")", "12 mm (1/2\")", "19 mm (3/4\")", "24 mm (1\")"};
constexpr int kWidthsTenthMm[] = {60, 90, 120, 190, 240};
constexpr int kDotsPerMetre = FolderTapeDriver::kDpi * 10000 / 254;
}  // namespace

class FolderTapeContext : public TapePrintContext {
public:
    FolderTapeContext(FolderTapeDriver& d, const DevMode& mode) : d_(d), mode_(mode) {}
    bool reset(const DevMode& mode) override {
        mode_ = mode;
        return true;
    }
    int startDoc(const QString&) override { return 1; }
    bool startPage() override {
        // the tape piece: its length along x, the tape across y (tenths of a millimetre)
        const int length = std::max(1, mode_.paperLength) * FolderTapeDriver::kDpi * 10 / 2540;
        const int width = std::max(1, mode_.paperWidth) * FolderTapeDriver::kDpi * 10 / 2540;
        page_ = QImage(std::max(length, width), std::max(1, std::min(length, width)), QImage::Format_RGB32);
        page_.setDotsPerMeterX(kDotsPerMetre);
        page_.setDotsPerMeterY(kDotsPerMetre);
        page_.fill(Qt::white);
        return painter_.begin(&page_);
    }
    QPainter* painter() override { return &painter_; }
    bool endPage() override {
        painter_.end();
        ++d_.pages_;
        return page_.save(QDir(d_.folder_).filePath(QStringLiteral("tape-%1.png").arg(d_.pages_)));
    }
    bool endDoc() override { return true; }
    int dpiX() const override { return FolderTapeDriver::kDpi; }
    int dpiY() const override { return FolderTapeDriver::kDpi; }
    int physicalOffsetX() const override { return 0; }
    int physicalOffsetY() const override { return 0; }

private:
    FolderTapeDriver& d_;
    DevMode mode_;
    QImage page_;
    QPainter painter_;
};

FolderTapeDriver::FolderTapeDriver(QString folder) : folder_(std::move(folder)), info_(8, 8, QImage::Format_RGB32) {
    info_.setDotsPerMeterX(kDotsPerMetre);
    info_.setDotsPerMeterY(kDotsPerMetre);
}

FolderTapeDriver::FolderTapeDriver(QString folder, QStringList printers) : FolderTapeDriver(std::move(folder)) {
    printers_ = std::move(printers);
    QDir().mkpath(folder_);
    static const QRegularExpression picture(QStringLiteral("^tape-(\\d+)\\.png$"));
    for (const QString& name : QDir(folder_).entryList(QDir::Files))
        if (const QRegularExpressionMatch m = picture.match(name); m.hasMatch()) pages_ = std::max(pages_, m.captured(1).toInt());
}

QStringList FolderTapeDriver::printerNames() const {
    if (printers_) return *printers_;
    QStringList names;
    QFile f(QDir(folder_).filePath(QStringLiteral("printers.txt")));
    if (!f.open(QIODevice::ReadOnly)) return names;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.trimmed().split(u'\t');
        if (parts.size() == 2) names << parts[0];
    }
    return names;
}

int FolderTapeDriver::open(const QString& printer, QString& port) {
    if (!printerNames().contains(printer)) return 1801;  // ERROR_INVALID_PRINTER_NAME
    port = QStringLiteral("FILE:");
    return 0;
}

std::vector<DriverPaper> FolderTapeDriver::papers(const QString&, const QString&) {
    std::vector<DriverPaper> list;
    for (int code = 0; code < 5; ++code) list.push_back({QString::fromLatin1(kPapers[code]), 256 + code});
    return list;
}

std::optional<PaperMetrics> FolderTapeDriver::measure(const QString&, int paperNumber) {
    const int code = paperNumber - 256;
    if (code < 0 || code > 4) return std::nullopt;
    // 1 mm bands along the edges, 4 mm of leader and trailer, the tape's whole width
    return PaperMetrics{kDpi / 25, 4 * kDpi / 25, kWidthsTenthMm[code] * kDpi / 254, kDpi, kDpi};
}

std::optional<DevMode> FolderTapeDriver::deviceMode(const QString&) { return DevMode{}; }

std::unique_ptr<TapePrintContext> FolderTapeDriver::createContext(const QString& printer, const DevMode* mode, int& error) {
    if (!printerNames().contains(printer)) {
        error = 1801;
        return nullptr;
    }
    return std::make_unique<FolderTapeContext>(*this, mode ? *mode : DevMode{});
}

StationTapeDriver::StationTapeDriver(std::unique_ptr<TapePrinterDriver> system) : system_(std::move(system)) {}
StationTapeDriver::~StationTapeDriver() = default;

TapePrinterDriver& StationTapeDriver::pick(const QString& printer) {
    if (!platform::isFilePrinter(printer)) return *system_;
    if (!files_) {
        QStringList names;
        for (const platform::FilePrinter& p : platform::filePrinters())
            if (p.category & 2) names << p.name;
        files_ = std::make_unique<FolderTapeDriver>(platform::filePrinterFolder(), names);
    }
    return *files_;
}

QPaintDevice* FolderTapeDriver::infoDevice(const QString& printer) { return printerNames().contains(printer) ? &info_ : nullptr; }

}  // namespace tape
