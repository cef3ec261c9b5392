#pragma once
// The tape label as its file keeps it: page settings (tape, orientation, length, alignment,
// border, tab stops), the default format and the text with its barcodes and pictures; the label's
// modified flag and undo history; its printer manager. The label view (its window) draws and
// edits it; the pane moves it between files and the editor (labelfile.h).
#include <QString>
#include <functional>
#include <memory>

#include "tapeplugin/printer/printermanager.h"
#include "tapeplugin/tabs/tabstops.h"
#include "tapeplugin/text/textmodel.h"
#include "tapeplugin/text/undomanager.h"

namespace tape {

class TStream;

struct PaneOptions {
    int cassetteColorIndex = 0;
    bool autoCut = false;
    int deviceAlignment = 0;  // 0-2
    bool debug = false;
};

class TapeLabelDocument : public PrinterManagerView, public IUndoRestorer {
public:
    explicit TapeLabelDocument(TapePrinterDriver* driver = nullptr);
    ~TapeLabelDocument() override;

    // Body items 1-17 of the tape label file; false when a stream operation failed.
    bool SaveLabelBody(TStream& s, int major, int minor);
    bool LoadLabelBody(TStream& s, int major, int minor);

    // The undo snapshot: the modified flag, then the text section (1, 2).
    QByteArray snapshot();
    void restoreSnapshot(const QByteArray& bytes);
    void TakeCurrentState(CUndoManager& manager) override;
    void Restore(const _UndoAction& entry) override;

    QString fileName;
    int32_t tape = 2;         // tape code 0-4
    int32_t orient = 0;       // 0 horizontal, 1 vertical
    int32_t lengthMode = 0;   // 0 automatic, 1 fixed
    int32_t minLength = 0;
    int32_t fixedLength = 2880;
    int32_t tapeColor = 0x00FFFFFF;
    int32_t horzAlignment = 0;
    int32_t vertAlignment = 1;
    int32_t tabInterval = 1440;
    int32_t border = 0;       // 0 none, 1 thin, 2 dashed, 3 dotted, 4 thick, 5 thicker
    int32_t borderTwips = 0;  // the border's thickness as the view draws it
    _CharFormat defaultFormat = _CharFormat::make("Arial", 640);
    CTabStopList tabStops;
    CMRichEditCP text;
    bool modified = false;
    bool needsLayout = false;
    CUndoManager undo;
    PaneOptions options;
    int lastPrintedTape = -1;
    int32_t laidOutLength = 0;  // the content length of the last layout (automatic labels)
    std::function<void(QPainter&, const QRect&)> drawing;  // the view's drawing of text and border
    std::unique_ptr<CPrinterManager> printers;

    // PrinterManagerView
    int orientation() const override { return orient; }
    int tapeCode() const override { return tape; }
    int contentLength() const override { return lengthMode == 1 ? fixedLength : std::max(laidOutLength, minLength); }
    int borderThickness() const override { return borderTwips; }
    int deviceAlignment() const override { return options.deviceAlignment; }
    int cassetteColorIndex() const override { return options.cassetteColorIndex; }
    bool autoCut() const override { return options.autoCut; }
    bool debugDrawing() const override { return options.debug; }
    bool hasBorder() const override { return border != 0; }
    void drawLabel(QPainter& painter, const QRect& content) override;
    void printedTape(int code) override { lastPrintedTape = code; }
};

// The 60 reserved bytes that the last file read left, written into every file saved.
QByteArray& reservedLabelBytes();

}  // namespace tape
