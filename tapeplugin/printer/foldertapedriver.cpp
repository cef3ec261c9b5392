/*
 * Gives the plug-in a tape printer that draws into memory and writes files. A context takes the
 * DevMode it was made with or last reset to, makes an image of that size in startPage, lends its
 * painter out, and in endPage saves the image as PNG or hands it to the file print job. Whether
 * printers_ holds a list decides between the two, and the resolution as well. Context and driver
 * share the folder and the page counter, so the driver has to outlive its contexts.
 * StationTapeDriver sits in front and sends each call to the system's driver or to this one by the
 * printer's name.
 */
#include "tapeplugin/printer/foldertapedriver.h"

#include "platform/fileprinters.h"

#include <QDir>
#include <QFile>
#include <QPainter>

namespace tape {

namespace {
// The papers of a tape printer, as its driver names them; the number is the tape code.
const char* const kPapers[] = {"06 mm (1/4\")", "09 mm (3/8\")", "12 mm (1/2\")", "19 mm (3/4\")", "24 mm (1\")"};
constexpr int kWidthsTenthMm[] = {60, 90, 120, 190, 240};
// Multiplies before dividing to keep precision in whole numbers: 180 dpi gives 1800000 / 254 =
// 7086.
int dotsPerMetre(int dpi) { return dpi * 10000 / 254; }
// 1 mm bands along the edges, 4 mm of leader and trailer
int bandDots(int dpi) { return dpi / 25; }
// At 180 dpi this is 720 / 25 = 28 dots, at 300 dpi 48.
int leaderDots(int dpi) { return 4 * dpi / 25; }
}  // namespace

class FolderTapeContext : public TapePrintContext {
public:
    FolderTapeContext(FolderTapeDriver& d, const DevMode& mode) : d_(d), mode_(mode), dpi_(d.dpi()) {}
    // The new mode takes effect at the next startPage, which sizes a fresh image from it.
    bool reset(const DevMode& mode) override {
        mode_ = mode;
        return true;
    }
    // Without a job there is nothing to open, but the result must be above 0, as
    // CPrinterManager::Print takes 0 or less for a failure.
    int startDoc(const QString&) override {
        if (!d_.printers_) return 1;
        job_ = std::make_unique<platform::FilePrintJob>(d_.folder_, QStringLiteral("tape"), dpi_);
        return job_->begin() ? 1 : 0;
    }
    bool startPage() override {
        // the tape piece (tenths of a millimetre): a horizontal label (landscape) has its length
        // along x and the tape across y; a vertical one (portrait) runs down the page
        const int length = std::max(1, mode_.paperLength) * dpi_ * 10 / 2540;
        // Tenths of a millimetre to dots: a paper width of 120 at 180 dpi gives 216000 / 2540 =
        // 85.
        const int width = std::max(1, mode_.paperWidth) * dpi_ * 10 / 2540;
        page_ = mode_.orientation == 2 ? QImage(length, width, QImage::Format_RGB32) : QImage(width, length, QImage::Format_RGB32);
        // QPainter scales point-sized fonts by the image's resolution, so it has to match the dpi
        // the context reports.
        page_.setDotsPerMeterX(dotsPerMetre(dpi_));
        page_.setDotsPerMeterY(dotsPerMetre(dpi_));
        // A new QImage has undefined pixels, so the paper must be painted white first.
        page_.fill(Qt::white);
        if (!painter_.begin(&page_)) return false;
        // a tape printer's page begins after the leader, which it feeds before printing
        if (mode_.orientation == 2) painter_.translate(leaderDots(dpi_), 0);
        else painter_.translate(0, leaderDots(dpi_));
        return true;
    }
    QPainter* painter() override { return &painter_; }
    bool endPage() override {
        // Painting has to be finished before the image is saved or drawn into the job.
        painter_.end();
        // as a driver does, the page comes out as many times as the job's copies ask
        const int copies = std::max(1, mode_.copies);
        for (int c = 0; c < copies; ++c) {
            // The counter belongs to the driver, so file numbers run on from one context to the
            // next; the first page is tape-1.png.
            ++d_.pages_;
            if (!job_) {
                if (!page_.save(QDir(d_.folder_).filePath(QStringLiteral("tape-%1.png").arg(d_.pages_)))) return false;
                continue;
            }
            // The job gets the page in 1440ths of an inch: 600 dots at 300 dpi become 2880.
            const int w = page_.width() * 1440 / dpi_, h = page_.height() * 1440 / dpi_;
            if (!job_->printPage(w, h, [this, w, h](QPainter& p) { p.drawImage(QRect(0, 0, w, h), page_); })) return false;
        }
        return true;
    }
    // PNG pages were already saved one by one in endPage, so without a job there is nothing left
    // to finish.
    bool endDoc() override { return !job_ || job_->end(); }
    int dpiX() const override { return dpi_; }
    int dpiY() const override { return dpi_; }
    int physicalOffsetX() const override { return 0; }
    int physicalOffsetY() const override { return 0; }

private:
    FolderTapeDriver& d_;
    DevMode mode_;
    int dpi_;
    QImage page_;
    QPainter painter_;
    std::unique_ptr<platform::FilePrintJob> job_;
};

// The 8 by 8 image only serves to carry the resolution to whoever measures with it.
FolderTapeDriver::FolderTapeDriver(QString folder) : folder_(std::move(folder)), info_(8, 8, QImage::Format_RGB32) {
    info_.setDotsPerMeterX(dotsPerMetre(dpi()));
    info_.setDotsPerMeterY(dotsPerMetre(dpi()));
}

// Even an empty list counts as given: the driver then works at the file printers' resolution and
// does not read printers.txt.
FolderTapeDriver::FolderTapeDriver(QString folder, QStringList printers) : folder_(std::move(folder)), printers_(std::move(printers)),
      info_(8, 8, QImage::Format_RGB32) {
    info_.setDotsPerMeterX(dotsPerMetre(dpi()));
    info_.setDotsPerMeterY(dotsPerMetre(dpi()));
}

// Reads printers.txt anew on each call, so a changed file takes effect at once; a file that cannot
// be opened gives no printers.
QStringList FolderTapeDriver::printerNames() const {
    if (printers_) return *printers_;
    QStringList names;
    QFile f(QDir(folder_).filePath(QStringLiteral("printers.txt")));
    if (!f.open(QIODevice::ReadOnly)) return names;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        // Trimming also drops the carriage return of Windows line ends. A line counts only if one
        // tab splits it in two.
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
    // Paper numbers are 256 plus the tape code; measure takes them apart again, so both must
    // change together.
    for (int code = 0; code < 5; ++code) list.push_back({QString::fromLatin1(kPapers[code]), 256 + code});
    return list;
}

std::optional<PaperMetrics> FolderTapeDriver::measure(const QString&, int paperNumber) {
    const int code = paperNumber - 256;
    if (code < 0 || code > 4) return std::nullopt;
    const int dpi = this->dpi();
    // Paper 258 is code 2: at 180 dpi it has 7 dots of band, 28 of leader and 120 * 180 / 254 = 85
    // of width.
    return PaperMetrics{bandDots(dpi), leaderDots(dpi), kWidthsTenthMm[code] * dpi / 254, dpi, dpi};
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

// The file driver is made when a file printer is first asked for and then kept, with the names
// found at that moment.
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

// The image stays the driver's own; the caller must not delete it.
QPaintDevice* FolderTapeDriver::infoDevice(const QString& printer) { return printerNames().contains(printer) ? &info_ : nullptr; }

}  // namespace tape
