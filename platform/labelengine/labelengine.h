#pragma once
// The label engine: holds the one open label document (label type, objects, undo, modified flag),
// reads and writes label files, draws and prints it. The label designer talks to it only through
// these calls. `StandInLabelEngine` is our engine; `RecordingLabelEngine` (recordinglabelengine.h)
// records the calls for tests. Lengths are twips; flags passed in are -1 true, 0 false; results
// are tested as zero or non-zero.
//
//   labelengine::LabelEngine& e = labelengine::engine();
//   e.NewLabel("Address (30252)");
//   const Handle h = e.AddObject(KindText, "TEXT", 200, 200, 2640, 840, 0, defaultAttributes(KindText));
//   e.WriteLabelFile("/home/me/labels/shipping.NVL");
#include "platform/labelengine/labelrecords.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <vector>

class QPainter;

namespace labelengine {

class LabelPrintDevice;

class LabelEngine {
public:
    virtual ~LabelEngine() = default;

    // Files. Non-zero on success; a failure leaves the open label as it was.
    virtual int NewLabel(const QString& typeName) = 0;
    virtual int ReadLabelFile(const QString& path) = 0;
    virtual int ReadURLLabelFile(const QString& url) = 0;
    virtual int WriteLabelFile(const QString& path) = 0;
    virtual int ReadStreamLabelFile(const QByteArray& bytes) = 0;
    // The label's file image; its size() is what the call with no buffer answers.
    virtual QByteArray WriteStreamLabelFile() = 0;
    virtual int IsModified() = 0;
    virtual void SetModified(int flag) = 0;
    virtual void SaveLastLabel() = 0;
    virtual void LoadLastLabel() = 0;

    // Label and label types.
    virtual int GetLabelInfo(LabelInfo& info) = 0;
    virtual int GetLabelMargins(LabelMargins& margins) = 0;
    // Names of the label types the engine knows, in catalogue order (64-byte slots in the record).
    virtual int GetLabelNames(QStringList& names) = 0;
    // Class 0 (portrait) or 1 (landscape), -1 for an unknown name; paper text; size in twips.
    virtual int GetLabelInfoByName(const QString& name, QString& paperText, int& width, int& height) = 0;

    // Objects.
    virtual Handle AddObject(int type, const QString& name, int left, int top, int width, int height, int reserved,
                             const ObjectAttributes& attr) = 0;
    virtual int DeleteLabelObject(Handle h) = 0;
    virtual int BringObjectToFront(Handle h) = 0;
    virtual int SendObjectToBack(Handle h) = 0;
    virtual Handle FindObject(const QString& name) = 0;  // case ignored
    virtual Handle WhichObject(int x, int y) = 0;        // view twips: pixels x 1440 / ppi at the zoom
    virtual int GetInfo(LabelObjectInfo& info) = 0;      // by info.handle; 0 when gone
    virtual int SetInfo(const LabelObjectInfo& info) = 0;
    virtual int GetAttributesEx(Handle h, ObjectAttributes& attr) = 0;
    virtual int GetAttributesTextLength(Handle h) = 0;  // the call with no record
    virtual int SetAttributesEx(Handle h, const ObjectAttributes& attr) = 0;
    // Records of all objects, front last; of the data-taking objects only.
    virtual std::vector<LabelObjectInfo> EnumLabelObjects() = 0;
    virtual std::vector<LabelObjectInfo> EnumVariableObjects() = 0;

    // Editing.
    virtual int CopyToClipboard(const std::vector<Handle>& handles) = 0;
    virtual int PasteFromClipboard() = 0;
    virtual int Undo() = 0;
    virtual int Redo() = 0;
    virtual int CanUndo() = 0;
    virtual int CanRedo() = 0;

    // Showing.
    virtual void SetZoom(int percent) = 0;
    virtual void DrawLabel(QPainter& painter) = 0;  // from (0, 0), in pixels at the zoom
    virtual void SetShadow(int flag) = 0;
    virtual void SetLabelBackground(const QColor& colour) = 0;

    // Printing on the installed print device.
    virtual int PrintLabel(const QString& device) = 0;
    // 0 when cancelled or failed; showDialog -1 asks the copies first.
    virtual int PrintLabelEx(const QString& device, int reserved, int copies, int showDialog, int roll) = 0;
    virtual int StartPrintJob() = 0;
    virtual int EndPrintJob() = 0;
    virtual void SetPrinterModeState(int flag) = 0;
    virtual void SetPrintDefaultStringMode(int flag) = 0;

    // 0 valid, else 1..14 (validator codes).
    virtual int ValidateBarCode(const QString& data, int symbology) = 0;
    // The names of the barcodes that would print without bars: no data, or data (typed or
    // linked) their symbology cannot carry.
    virtual QStringList BarcodesWithoutBars() { return {}; }
    // The names of the barcodes whose bars are wider than their box even at the narrowest module
    // a scanner reads: they print without bars too.
    virtual QStringList BarcodesTooLong() { return {}; }
    // The files of the pictures the label holds by name only and that cannot be read (moved or
    // deleted): those pictures print as empty frames.
    virtual QStringList MissingPictures() { return {}; }
};

// The program's engine; the stand-in engine unless a test installs another.
LabelEngine& engine();
void setEngine(LabelEngine* e);  // nullptr: back to the program's own

// Printing goes to a print device; the stand-in uses the one installed here.
class LabelPrintDevice {
public:
    virtual ~LabelPrintDevice() = default;
    // The engine's print dialog: may change copies; false when the user cancelled.
    virtual bool askCopies(const QString& device, int& copies) = 0;
    // One job on a device and roll (0 automatic, 1 left, 2 right); false when it cannot start.
    virtual bool beginJob(const QString& device, int roll) = 0;
    // One page: paint the label with the painter handed over (1 unit = 1 twip); false on failure.
    virtual bool printPage(int widthTwips, int heightTwips, const std::function<void(QPainter&)>& paint) = 0;
    virtual bool endJob() = 0;
    virtual void abortJob() = 0;
};
LabelPrintDevice* printDevice();
void setPrintDevice(LabelPrintDevice* device);  // not owned

}  // namespace labelengine
