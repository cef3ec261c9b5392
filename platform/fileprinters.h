#pragma once
// The station's own printers that print into files, for a machine without a label or tape printer
// of the maker's line: "Marlox File Label Printer" (a label printer: each job one PDF file and each
// page a PNG picture at 300 dpi, the resolution of a label printer, so that its barcodes scan) and
// "Marlox File Tape Printer" (a tape printer: the same PDF and 300 dpi pictures, each a piece of tape
// from its cut). They
// are found as every printer of the line is: by their driver names under HKLM
// "SOFTWARE\Marlox\Printers", which installFilePrinterDrivers writes. Their output lands in
// filePrinterFolder(), by default the folder "Printed" of the station.
#include <QStringList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QImage;
class QPainter;
class QPdfWriter;

namespace platform {

class RegistryStore;

struct FilePrinter {
    QString name;    // the printer's name, as printer lists show it
    QString driver;  // its driver's name, the key under SOFTWARE\Marlox\Printers
    int category;    // bit 0: a label printer, bit 1: a tape printer
};

const std::vector<FilePrinter>& filePrinters();
bool isFilePrinter(const QString& name);
inline constexpr int kFilePrinterDpi = 300;

// Lists the drivers of the file printers under HKLM SOFTWARE\Marlox\Printers (each with its
// "Category"); drivers already listed keep their values. False when the store cannot be written.
bool installFilePrinterDrivers(RegistryStore& store);

// The folder the file printers print into; empty: "<station>/Printed".
QString filePrinterFolder();
void setFilePrinterFolder(const QString& folder);

// Paints a page drawn in twips on a painter of `dotsPerInch` (a printer, a PDF, a picture).
void paintInTwips(QPainter& painter, double dotsPerInch, const std::function<void(QPainter&)>& paint);

// A page painted in twips as a picture of `dpi` dots to the inch, white behind the drawing.
QImage renderTwipsPage(int widthTwips, int heightTwips, const std::function<void(QPainter&)>& paint, int dpi = kFilePrinterDpi);

// One print job of the file label printer: "<prefix>-NNNN.pdf" with every page and
// "<prefix>-NNNN-P.png" per page, NNNN the next free number in the folder. Pages are painted in
// twips (1440 to the inch).
class FilePrintJob {
public:
    explicit FilePrintJob(QString folder, QString prefix = QStringLiteral("label"), int dpi = kFilePrinterDpi);
    ~FilePrintJob();
    bool begin();
    bool printPage(int widthTwips, int heightTwips, const std::function<void(QPainter&)>& paint);
    bool end();
    void abort();
    // the files written so far (the PDF first once the job has ended)
    const QStringList& files() const { return files_; }
    QString baseName() const { return base_; }

private:
    QString folder_, prefix_, base_;
    int dpi_;
    int pages_ = 0;
    QStringList files_;
    std::unique_ptr<QPdfWriter> pdf_;
    std::unique_ptr<QPainter> pdfPainter_;
};

}  // namespace platform
