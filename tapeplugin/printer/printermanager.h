#pragma once
// The tape printers of the PC: which printers the host's enumeration marks as tape printers and
// whose driver offers a known tape, the tapes each takes with their unprintable bands, the label's
// length limits, and printing a label through the driver (one job per Print, or one job for a
// batch). The driver is reached through TapePrinterDriver; the label through PrinterManagerView.
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace tape {

struct DriverPaper {
    QString name;  // at most 64 characters
    int number = 0;
};
// One paper measured at the driver: physical offsets, width and the resolutions, in dots.
struct PaperMetrics {
    int offsetX = 0, offsetY = 0, width = 0, dpiX = 0, dpiY = 0;
};
struct PrinterForm {
    int width = 0, length = 0;  // tenths of a millimetre
    bool printerDefined = true;
};

// The printer's device mode as the tape drivers read it.
struct DevMode {
    enum Fields : uint32_t { FieldOrientation = 0x1, FieldPaperSize = 0x2, FieldPaperLength = 0x4,
                             FieldPaperWidth = 0x8, FieldCopies = 0x100 };
    int orientation = 1;  // 1 portrait, 2 landscape
    int paperSize = 0;    // 256 user defined
    int paperLength = 0, paperWidth = 0;  // tenths of a millimetre
    int copies = 1;
    uint32_t fields = 0;
    QByteArray block = QByteArray(232, '\0');  // the whole block, the driver's private part included
    uint16_t word(int offset) const;
};

// A device context of a print job: pages are drawn on painter() between startPage and endPage.
class TapePrintContext {
public:
    virtual ~TapePrintContext() = default;
    virtual bool reset(const DevMode& mode) = 0;
    virtual int startDoc(const QString& name) = 0;  // > 0 on success
    virtual bool startPage() = 0;
    virtual QPainter* painter() = 0;
    virtual bool endPage() = 0;
    virtual bool endDoc() = 0;
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    virtual int physicalOffsetX() const = 0;
    virtual int physicalOffsetY() const = 0;
};

class TapePrinterDriver {
public:
    virtual ~TapePrinterDriver() = default;
    // 0 when the printer opened (its port through `port`), else the system's error.
    virtual int open(const QString& printer, QString& port) = 0;
    virtual std::vector<DriverPaper> papers(const QString& printer, const QString& port) = 0;
    virtual std::optional<PaperMetrics> measure(const QString& printer, int paperNumber) = 0;
    virtual std::optional<DevMode> deviceMode(const QString& printer) = 0;
    virtual std::vector<PrinterForm> forms(const QString& printer) = 0;
    virtual bool printsDirect(const QString& printer) = 0;
    // Null with the system's error in `error`.
    virtual std::unique_ptr<TapePrintContext> createContext(const QString& printer, const DevMode* mode, int& error) = 0;
    // The device the text is measured against (the information context); null when none.
    virtual QPaintDevice* infoDevice(const QString& printer) = 0;
};

// What the manager reads of the label and its pane, and the label's drawing.
class PrinterManagerView {
public:
    virtual ~PrinterManagerView() = default;
    virtual int orientation() const = 0;  // 0 horizontal, 1 vertical
    virtual int tapeCode() const = 0;
    virtual int contentLength() const = 0;  // twips
    virtual int borderThickness() const = 0;  // twips
    virtual int deviceAlignment() const = 0;  // 0-2
    virtual int cassetteColorIndex() const = 0;
    virtual bool autoCut() const = 0;
    virtual bool debugDrawing() const = 0;
    virtual bool hasBorder() const = 0;
    virtual void drawLabel(QPainter& painter, const QRect& content) = 0;
    virtual void printedTape(int code) = 0;
};

// The tape name table: the code of the longest name found in a driver's paper name, or -1.
int tapeCodeOfPaper(const QString& paperName);

class CPrinterManager {
public:
    struct Printer {
        int index = 0;
        QString printerName, driverName;
        bool autoCut = false, alignment = false;
        int attributes = 0;
    };
    struct Tape {
        int printer = 0, code = 0;
        QString paperName;
        int leader = 0, trailer = 0, width = 0, topOffset = 0, bottomOffset = 0;
    };
    static constexpr int kMinTotalLength = 2267, kMaxTotalLength = 32266;

    CPrinterManager(PrinterManagerView* view, TapePrinterDriver* driver);
    ~CPrinterManager();

    bool AddPrinter(const QString& printerName, const QString& driverName, int category, int attributes);
    void SetCurrentPrinter(const QString& name);
    int currentPrinter() const { return current_; }
    QString GetPrinterName(int index = -1) const;
    QString GetDriverName(int index = -1) const;
    bool IsAutoCutCapable() const;
    bool IsAlignmentCapable() const;
    bool AsksOnTapeChange() const;
    bool IsTapeSupported(int code) const;
    // Highest code from 4 down to 0 that the current printer takes; -1 when none.
    int fallbackTape(int code) const;
    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Margins&) const = default;
    };
    // The unprintable bands of the current tape (all 0 without one).
    Margins GetMargins(bool driverValues) const;
    QSize GetPageSize(bool driverValues) const;
    int GetMinLength() const;
    int GetMaxLength() const;
    int GetPrintableWidth() const;
    QPaintDevice* GetInfoContext(bool allowScreenFallback);
    // Fills the device mode of a job of n copies; false when the printer cannot be opened.
    bool PrepareDevMode(DevMode& mode, int copies, int versionCode);
    // S_OK (0) or E_FAIL.
    long Print(int copies);
    void BeginBatch();
    void EndBatch();
    void DumpToLog() const;

    const std::vector<Printer>& printers() const { return printers_; }
    const std::vector<Tape>& tapes() const { return tapes_; }

private:
    bool EnumTapeMargins(Printer& p);
    const Tape* currentTape() const;
    void endDocument();
    void drawPage(TapePrintContext& dc);

    PrinterManagerView* view_;
    TapePrinterDriver* driver_;
    int current_ = 0;
    std::vector<Printer> printers_;
    std::vector<Tape> tapes_;
    std::optional<DevMode> devMode_;
    QPaintDevice* infoContext_ = nullptr;
    std::unique_ptr<QPaintDevice> screenFallback_;
    std::unique_ptr<TapePrintContext> printing_;
    int documents_ = 0;
    bool batch_ = false;
};

}  // namespace tape
