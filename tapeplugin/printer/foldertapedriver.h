#pragma once
// A tape printer driver over a folder, for machines without tape printers and for tests: the
// printers of the folder's printers.txt ("name<TAB>driver" a line, the label designer's folder
// printers) each take the five tapes at 180 dpi; each printed page becomes tape-N.png in the folder.
// MarloxLbl's MARLOXLBL_PRINT_FOLDER names the folder the plug-in prints into as well.
#include "tapeplugin/printer/printermanager.h"

#include <QImage>
#include <QStringList>

namespace tape {

class FolderTapeDriver : public TapePrinterDriver {
public:
    explicit FolderTapeDriver(QString folder);
    QStringList printerNames() const;
    int pagesPrinted() const { return pages_; }

    int open(const QString& printer, QString& port) override;
    std::vector<DriverPaper> papers(const QString& printer, const QString& port) override;
    std::optional<PaperMetrics> measure(const QString& printer, int paperNumber) override;
    std::optional<DevMode> deviceMode(const QString& printer) override;
    std::vector<PrinterForm> forms(const QString&) override { return {}; }
    bool printsDirect(const QString&) override { return false; }
    std::unique_ptr<TapePrintContext> createContext(const QString& printer, const DevMode* mode, int& error) override;
    QPaintDevice* infoDevice(const QString& printer) override;

    static constexpr int kDpi = 180;

private:
    friend class FolderTapeContext;
    QString folder_;
    QImage info_;
    int pages_ = 0;
};

}  // namespace tape
