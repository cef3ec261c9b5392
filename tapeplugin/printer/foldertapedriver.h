#pragma once
// A tape printer driver over a folder, for machines without tape printers and for tests: the
// printers of the folder's printers.txt ("name<TAB>driver" a line, the label designer's folder
// printers) each take the five tapes at 180 dpi; each printed page becomes tape-N.png in the folder.
// MarloxLbl's MARLOXLBL_PRINT_FOLDER names the folder the plug-in prints into as well.
// Given its printers' names, it serves the station's file tape printer (platform/fileprinters.h):
// 300 dpi, each job a PDF "tape-NNNN.pdf" and a picture "tape-NNNN-P.png" a piece of tape.
// A page is the whole piece of tape from its cut: what is drawn starts after the leader, where a
// tape printer starts printing, as the screen shows it.
#include "platform/fileprinters.h"
#include "tapeplugin/printer/printermanager.h"

#include <QImage>
#include <QStringList>

namespace tape {

class FolderTapeDriver : public TapePrinterDriver {
public:
    explicit FolderTapeDriver(QString folder);
    FolderTapeDriver(QString folder, QStringList printers);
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
    int dpi() const { return printers_ ? platform::kFilePrinterDpi : kDpi; }

private:
    friend class FolderTapeContext;
    QString folder_;
    std::optional<QStringList> printers_;  // none: the folder's printers.txt
    QImage info_;
    int pages_ = 0;
};

// The tape printers of the system's print service and the station's file tape printer.
class StationTapeDriver : public TapePrinterDriver {
public:
    explicit StationTapeDriver(std::unique_ptr<TapePrinterDriver> system);
    ~StationTapeDriver() override;
    int open(const QString& printer, QString& port) override { return pick(printer).open(printer, port); }
    std::vector<DriverPaper> papers(const QString& printer, const QString& port) override {
        return pick(printer).papers(printer, port);
    }
    std::optional<PaperMetrics> measure(const QString& printer, int paperNumber) override {
        return pick(printer).measure(printer, paperNumber);
    }
    std::optional<DevMode> deviceMode(const QString& printer) override { return pick(printer).deviceMode(printer); }
    std::vector<PrinterForm> forms(const QString& printer) override { return pick(printer).forms(printer); }
    bool printsDirect(const QString& printer) override { return pick(printer).printsDirect(printer); }
    std::unique_ptr<TapePrintContext> createContext(const QString& printer, const DevMode* mode, int& error) override {
        return pick(printer).createContext(printer, mode, error);
    }
    QPaintDevice* infoDevice(const QString& printer) override { return pick(printer).infoDevice(printer); }

private:
    TapePrinterDriver& pick(const QString& printer);
    std::unique_ptr<TapePrinterDriver> system_;
    std::unique_ptr<FolderTapeDriver> files_;
};

}  // namespace tape
