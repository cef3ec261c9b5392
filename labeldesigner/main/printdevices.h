#pragma once
// The label engine's print devices of the program: `SystemLabelPrinter` prints on the named
// system printer (CUPS through QPrinter), or into files when the name is one of the station's
// file printers (platform/fileprinters.h: a PDF of the job and a 300 dpi picture of each page). `FolderLabelPrinter` stands in for printers on a
// machine without them (MARLOXLBL_PRINT_FOLDER names the folder): the printers listed in its
// printers.txt ("name<TAB>driver" per line) print each page as page-N.png (300 dpi) with page-N.txt, the
// label's objects as "name<TAB>text" lines.
#include "labeldesigner/main/mainframe.h"
#include "platform/labelengine/labelengine.h"

#include <memory>

namespace platform {
class FilePrintJob;
}

class QPrinter;
class QPainter;

namespace labeldesigner {

class SystemLabelPrinter : public labelengine::LabelPrintDevice {
public:
    SystemLabelPrinter();
    ~SystemLabelPrinter() override;
    bool askCopies(const QString& device, int& copies) override;
    bool beginJob(const QString& device, int roll) override;
    bool printPage(int widthTwips, int heightTwips, const std::function<void(QPainter&)>& paint) override;
    bool endJob() override;
    void abortJob() override;

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<platform::FilePrintJob> fileJob_;
    bool firstPage_ = true;
};

// The error box's text for a print the device did not make: for a file printer whose folder
// cannot be written, that folder; else "Printing Cancelled".
QString printFailureText(const QString& device);

// The printers a label printer list offers: the system's and the station's file printers.
std::vector<SystemPrinter> installedPrinters();

class FolderLabelPrinter : public labelengine::LabelPrintDevice {
public:
    explicit FolderLabelPrinter(QString folder);
    std::vector<SystemPrinter> printers() const;
    bool askCopies(const QString&, int&) override { return true; }
    bool beginJob(const QString& device, int roll) override;
    bool printPage(int widthTwips, int heightTwips, const std::function<void(QPainter&)>& paint) override;
    bool endJob() override;
    void abortJob() override {}

private:
    QString folder_;
    int pages_ = 0;
};

}  // namespace labeldesigner
