#include "platform/fileprinters.h"

#include "platform/paths.h"
#include "platform/registrystore.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace platform {

namespace {
const QString kDrivers = QStringLiteral("SOFTWARE\\Marlox\\Printers");

QString& folderSetting() {
    static QString folder;
    return folder;
}
}  // namespace

const std::vector<FilePrinter>& filePrinters() {
    static const std::vector<FilePrinter> list{
        {QStringLiteral("Marlox File Label Printer"), QStringLiteral("Marlox File Label"), 1},
        {QStringLiteral("Marlox File Tape Printer"), QStringLiteral("Marlox File Tape"), 2},
    };
    return list;
}

bool isFilePrinter(const QString& name) {
    for (const FilePrinter& p : filePrinters())
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool installFilePrinterDrivers(RegistryStore& store) {
    try {
        for (const FilePrinter& p : filePrinters()) {
            const QString key = kDrivers + u'\\' + p.driver;
            if (store.keyExists(RegistryRoot::LocalMachine, key)) continue;
            store.createKey(RegistryRoot::LocalMachine, key);
            store.setValue(RegistryRoot::LocalMachine, key, QStringLiteral("Category"), RegistryValue::dword(p.category));
            store.setValue(RegistryRoot::LocalMachine, key, QStringLiteral("Attributes"), RegistryValue::dword(0));
        }
        return true;
    } catch (...) {
        return false;
    }
}

QString filePrinterFolder() {
    if (!folderSetting().isEmpty()) return folderSetting();
    return QDir(stationHome()).filePath(QStringLiteral("Printed"));
}

void setFilePrinterFolder(const QString& folder) { folderSetting() = folder; }

void paintInTwips(QPainter& painter, double dotsPerInch, const std::function<void(QPainter&)>& paint) {
    painter.save();
    painter.scale(dotsPerInch / 1440.0, dotsPerInch / 1440.0);
    paint(painter);
    painter.restore();
}

QImage renderTwipsPage(int widthTwips, int heightTwips, const std::function<void(QPainter&)>& paint, int dpi) {
    const double scale = dpi / 1440.0;
    QImage picture(std::max(1, qRound(widthTwips * scale)), std::max(1, qRound(heightTwips * scale)), QImage::Format_RGB32);
    picture.setDotsPerMeterX(qRound(dpi / 0.0254));
    picture.setDotsPerMeterY(qRound(dpi / 0.0254));
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        paintInTwips(p, dpi, paint);
    }
    return picture;
}

FilePrintJob::FilePrintJob(QString folder, QString prefix, int dpi)
    : folder_(std::move(folder)), prefix_(std::move(prefix)), dpi_(dpi) {}

FilePrintJob::~FilePrintJob() { abort(); }

bool FilePrintJob::begin() {
    if (!QDir().mkpath(folder_)) return false;
    // the next number no file of the folder carries yet
    int last = 0;
    const QRegularExpression own(u'^' + QRegularExpression::escape(prefix_) + QStringLiteral("-(\\d{4,})"));
    for (const QString& name : QDir(folder_).entryList(QDir::Files)) {
        const QRegularExpressionMatch m = own.match(name);
        if (m.hasMatch()) last = std::max(last, m.captured(1).toInt());
    }
    base_ = QDir(folder_).filePath(QStringLiteral("%1-%2").arg(prefix_).arg(last + 1, 4, 10, QLatin1Char('0')));
    pages_ = 0;
    files_.clear();
    return true;
}

bool FilePrintJob::printPage(int widthTwips, int heightTwips, const std::function<void(QPainter&)>& paint) {
    if (base_.isEmpty()) return false;
    widthTwips = std::max(1, widthTwips);
    heightTwips = std::max(1, heightTwips);
    const QImage picture = renderTwipsPage(widthTwips, heightTwips, paint, dpi_);
    ++pages_;
    const QString png = QStringLiteral("%1-%2.png").arg(base_).arg(pages_);
    if (!picture.save(png)) return false;
    files_ << png;
    // the same page in the job's PDF
    const QPageSize size(QSizeF(widthTwips / 1440.0 * 25.4, heightTwips / 1440.0 * 25.4), QPageSize::Millimeter);
    if (!pdf_) {
        pdf_ = std::make_unique<QPdfWriter>(base_ + QStringLiteral(".pdf"));
        pdf_->setResolution(dpi_);
        pdf_->setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf_->setPageSize(size);
        pdf_->setCreator(QStringLiteral("Marlox File Label Printer"));
        pdfPainter_ = std::make_unique<QPainter>();
        if (!pdfPainter_->begin(pdf_.get())) return false;
    } else {
        pdf_->setPageSize(size);
        if (!pdf_->newPage()) return false;
    }
    paintInTwips(*pdfPainter_, pdf_->resolution(), paint);
    return true;
}

bool FilePrintJob::end() {
    bool ok = true;
    if (pdfPainter_) ok = pdfPainter_->end();
    pdfPainter_.reset();
    pdf_.reset();
    if (pages_ > 0) files_.prepend(base_ + QStringLiteral(".pdf"));
    base_.clear();
    return ok;
}

void FilePrintJob::abort() {
    if (pdfPainter_ && pdfPainter_->isActive()) pdfPainter_->end();
    pdfPainter_.reset();
    const bool hadPdf = pdf_ != nullptr;
    pdf_.reset();
    if (hadPdf && !base_.isEmpty()) QFile::remove(base_ + QStringLiteral(".pdf"));
    base_.clear();
}

}  // namespace platform
