/*
 * Prints labels through one of two devices and builds the list of printers on offer. The system
 * device holds either a file job or a QPrinter with its painter, picked by device name in
 * `beginJob`, and the later calls follow whichever is set. A job runs as `beginJob`, then
 * `printPage` per page, then `endJob` or `abortJob`, which both drop that state. The folder device
 * writes each page as a picture and a text file and logs the start and end of jobs in jobs.txt.
 */
#include "labeldesigner/main/printdevices.h"

#include "platform/fileprinters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace labeldesigner {

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members own, and destroying those needs the full types.
SystemLabelPrinter::SystemLabelPrinter() = default;
SystemLabelPrinter::~SystemLabelPrinter() { abortJob(); }

bool SystemLabelPrinter::askCopies(const QString&, int&) { return true; }

std::vector<SystemPrinter> installedPrinters() {
    std::vector<SystemPrinter> list;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        list.push_back({p.printerName(), p.makeAndModel(), p.isRemote() ? kNetworkPrinter : 0u});
    for (const platform::FilePrinter& p : platform::filePrinters()) list.push_back({p.name, p.driver});
    return list;
}

QString printFailureText(const QString& device) {
    if (platform::isFilePrinter(device)) {
        const QString folder = platform::filePrinterFolder();
        // The probe file is created by `open()`, not here, so `mkpath` still runs first in the
        // condition below. It is deleted again when `probe` goes out of scope.
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
        if (!QDir().mkpath(folder) || !probe.open())
            return QStringLiteral("Printing Cancelled: the print folder \"%1\" cannot be written.").arg(QDir::toNativeSeparators(folder));
    }
    return QStringLiteral("Printing Cancelled");
}

bool SystemLabelPrinter::beginJob(const QString& device, int) {
    // A job left open is cancelled first, so that `fileJob_` and `printer_` are never both set;
    // `printPage` and `endJob` rely on that.
    abortJob();
    if (platform::isFilePrinter(device)) {
        fileJob_ = std::make_unique<platform::FilePrintJob>(platform::filePrinterFolder());
        return fileJob_->begin();
    }
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPrinterName(device);
    // With the full page the origin is the corner of the sheet, not of the printer's margins.
    printer_->setFullPage(true);
    firstPage_ = true;
    return printer_->isValid();
}

bool SystemLabelPrinter::printPage(int widthTwips, int heightTwips, const std::function<void(QPainter&)>& paint) {
    if (fileJob_) return fileJob_->printPage(widthTwips, heightTwips, paint);
    if (!printer_) return false;
    // A twip is 1/1440 inch: 5040 by 1620 twips become 88.9 by 28.575 mm. The size must be set
    // before `begin` or `newPage`, as it applies to the page those start.
    printer_->setPageSize(QPageSize(QSizeF(widthTwips / 1440.0 * 25.4, heightTwips / 1440.0 * 25.4), QPageSize::Millimeter));
    // `begin` starts the first page by itself; `newPage` there would put out an empty sheet ahead
    // of the label.
    if (firstPage_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(printer_.get())) return false;
        firstPage_ = false;
    } else if (!printer_->newPage()) {
        return false;
    }
    platform::paintInTwips(*painter_, printer_->resolution(), paint);
    return true;
}

bool SystemLabelPrinter::endJob() {
    if (fileJob_) {
        const bool ok = fileJob_->end();
        fileJob_.reset();
        return ok;
    }
    // A job without any page has no painter and counts as a success. The painter is dropped before
    // the printer it draws on.
    const bool ok = !painter_ || painter_->end();
    painter_.reset();
    printer_.reset();
    return ok;
}

void SystemLabelPrinter::abortJob() {
    fileJob_.reset();
    if (printer_ && painter_) printer_->abort();
    painter_.reset();
    printer_.reset();
}

FolderLabelPrinter::FolderLabelPrinter(QString folder) : folder_(std::move(folder)) {}

std::vector<SystemPrinter> FolderLabelPrinter::printers() const {
    std::vector<SystemPrinter> list;
    QFile f(QDir(folder_).filePath(QStringLiteral("printers.txt")));
    if (!f.open(QIODevice::ReadOnly)) return list;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.trimmed().split(u'\t');
        // The line is trimmed before the split, so a name with an empty driver loses its tab,
        // yields one part and is skipped.
        if (parts.size() == 2) list.push_back({parts[0], parts[1]});
    }
    return list;
}

bool FolderLabelPrinter::beginJob(const QString& device, int roll) {
    QFile log(QDir(folder_).filePath(QStringLiteral("jobs.txt")));
    if (!log.open(QIODevice::Append)) return false;
    log.write(QStringLiteral("job %1 roll %2\n").arg(device).arg(roll).toUtf8());
    return true;
}

bool FolderLabelPrinter::printPage(int widthTwips, int heightTwips, const std::function<void(QPainter&)>& paint) {
    const QImage page = platform::renderTwipsPage(widthTwips, heightTwips, paint);
    // The count runs on over jobs, so a second job on the same device object does not overwrite
    // the pages of the first.
    ++pages_;
    const QString base = QDir(folder_).filePath(QStringLiteral("page-%1").arg(pages_));
    if (!page.save(base + QStringLiteral(".png"))) return false;
    // what the page holds, object by object
    QStringList lines;
    labelengine::LabelEngine& e = labelengine::engine();
    for (const labelengine::LabelObjectInfo& o : e.EnumLabelObjects()) {
        labelengine::ObjectAttributes attr;
        QString text;
        if (e.GetAttributesEx(o.handle, attr)) {
            if (auto* t = std::get_if<labelengine::TextObjAttr>(&attr)) text = t->format.text;
            else if (auto* a = std::get_if<labelengine::AddrObjAttr>(&attr)) text = a->format.text;
            else if (auto* b = std::get_if<labelengine::BarcodeObjAttr>(&attr)) text = b->data;
        }
        // The text comes from the label the engine holds now, not from `paint`. Objects of other
        // kinds get an empty text after the tab.
        lines << o.name + u'\t' + text;
    }
    QFile f(base + QStringLiteral(".txt"));
    // A label without objects writes 0 bytes, which still counts as success.
    return f.open(QIODevice::WriteOnly) && f.write(lines.join(u'\n').toUtf8()) >= 0;
}

bool FolderLabelPrinter::endJob() {
    QFile log(QDir(folder_).filePath(QStringLiteral("jobs.txt")));
    if (!log.open(QIODevice::Append)) return false;
    log.write("end\n");
    return true;
}

}  // namespace labeldesigner
