#pragma once
// The tape printers' driver on the system's print service (CUPS through QPrinter): paper names
// and their unprintable bands from the printer's page sizes, jobs as QPrinter documents whose
// page is the label's tape piece. The driver's private settings travel in DevMode::block for the
// print service's options; the service itself does not read them.
#include <map>
#include <memory>

#include "tapeplugin/printer/printermanager.h"

class QPrinter;

namespace tape {

class QtTapePrinterDriver : public TapePrinterDriver {
public:
    QtTapePrinterDriver();
    ~QtTapePrinterDriver() override;

    int open(const QString& printer, QString& port) override;
    std::vector<DriverPaper> papers(const QString& printer, const QString& port) override;
    std::optional<PaperMetrics> measure(const QString& printer, int paperNumber) override;
    std::optional<DevMode> deviceMode(const QString& printer) override;
    std::vector<PrinterForm> forms(const QString&) override { return {}; }
    bool printsDirect(const QString&) override { return false; }
    std::unique_ptr<TapePrintContext> createContext(const QString& printer, const DevMode* mode, int& error) override;
    QPaintDevice* infoDevice(const QString& printer) override;

    // The page a device mode asks for (user-defined size in tenths of a millimetre).
    static void applyDevMode(QPrinter& printer, const DevMode& mode);

private:
    std::map<QString, std::unique_ptr<QPrinter>> info_;
};

}  // namespace tape
