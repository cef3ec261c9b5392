#pragma once
// Test doubles of the label engine: `RecordingLabelEngine` is the stand-in engine that also keeps
// every call with its arguments as text ("AddObject(5, BARCODE, ...)"); `RecordingPrintDevice`
// is a printer that keeps its jobs and pages, answers the print dialog as told and can fail.
#include <QImage>
#include <QRegularExpression>
#include <QPainter>
#include <QStringList>

#include "platform/labelengine/standinlabelengine.h"

namespace labelengine {

// Arguments are turned into text before the call is forwarded, so a reference parameter that the
// base fills in shows what the caller passed, not the result. Return values are not recorded.
// Virtual calls that the base makes on itself come back through these overrides and are listed as
// well.
class RecordingLabelEngine : public StandInLabelEngine {
public:
    using StandInLabelEngine::StandInLabelEngine;
    // Grows in order of entry, so a nested call stands after the one that made it. `callsTo` ties
    // the name to the start of the line and to the opening bracket, which keeps "PrintLabel" from
    // also matching "PrintLabelEx(...)".
    QStringList calls;
    // Calls of one name, e.g. callsTo("PrintLabelEx").
    QStringList callsTo(const QString& name) const { return calls.filter(QRegularExpression("^" + name + "\\(")); }

    int NewLabel(const QString& typeName) override { record(QStringLiteral("NewLabel"), {arg(typeName)}); return StandInLabelEngine::NewLabel(typeName); }
    // A file that opens leaves two lines, this one and then ReadStreamLabelFile, because the base
    // hands the contents to that virtual method. A file that does not open leaves this line alone.
    int ReadLabelFile(const QString& path) override { record(QStringLiteral("ReadLabelFile"), {arg(path)}); return StandInLabelEngine::ReadLabelFile(path); }
    // A file address that reaches a readable local file gives three lines: this one, ReadLabelFile
    // and ReadStreamLabelFile.
    int ReadURLLabelFile(const QString& url) override { record(QStringLiteral("ReadURLLabelFile"), {arg(url)}); return StandInLabelEngine::ReadURLLabelFile(url); }
    int WriteLabelFile(const QString& path) override { record(QStringLiteral("WriteLabelFile"), {arg(path)}); return StandInLabelEngine::WriteLabelFile(path); }
    int ReadStreamLabelFile(const QByteArray& bytes) override { record(QStringLiteral("ReadStreamLabelFile"), {arg(bytes)}); return StandInLabelEngine::ReadStreamLabelFile(bytes); }
    QByteArray WriteStreamLabelFile() override { record(QStringLiteral("WriteStreamLabelFile")); return StandInLabelEngine::WriteStreamLabelFile(); }
    int IsModified() override { record(QStringLiteral("IsModified")); return StandInLabelEngine::IsModified(); }
    void SetModified(int flag) override { record(QStringLiteral("SetModified"), {arg(flag)}); StandInLabelEngine::SetModified(flag); }
    void SaveLastLabel() override { record(QStringLiteral("SaveLastLabel")); StandInLabelEngine::SaveLastLabel(); }
    void LoadLastLabel() override { record(QStringLiteral("LoadLastLabel")); StandInLabelEngine::LoadLastLabel(); }
    int GetLabelInfo(LabelInfo& info) override { record(QStringLiteral("GetLabelInfo"), {arg(info)}); return StandInLabelEngine::GetLabelInfo(info); }
    int GetLabelMargins(LabelMargins& margins) override { record(QStringLiteral("GetLabelMargins"), {arg(margins)}); return StandInLabelEngine::GetLabelMargins(margins); }
    int GetLabelNames(QStringList& names) override { record(QStringLiteral("GetLabelNames"), {arg(names)}); return StandInLabelEngine::GetLabelNames(names); }
    int GetLabelInfoByName(const QString& name, QString& paperText, int& width, int& height) override { record(QStringLiteral("GetLabelInfoByName"), {arg(name), arg(paperText), arg(width), arg(height)}); return StandInLabelEngine::GetLabelInfoByName(name, paperText, width, height); }
    Handle AddObject(int type, const QString& name, int left, int top, int width, int height, int reserved, const ObjectAttributes& attr) override { record(QStringLiteral("AddObject"), {arg(type), arg(name), arg(left), arg(top), arg(width), arg(height), arg(reserved), arg(attr)}); return StandInLabelEngine::AddObject(type, name, left, top, width, height, reserved, attr); }
    int DeleteLabelObject(Handle h) override { record(QStringLiteral("DeleteLabelObject"), {arg(h)}); return StandInLabelEngine::DeleteLabelObject(h); }
    int BringObjectToFront(Handle h) override { record(QStringLiteral("BringObjectToFront"), {arg(h)}); return StandInLabelEngine::BringObjectToFront(h); }
    int SendObjectToBack(Handle h) override { record(QStringLiteral("SendObjectToBack"), {arg(h)}); return StandInLabelEngine::SendObjectToBack(h); }
    Handle FindObject(const QString& name) override { record(QStringLiteral("FindObject"), {arg(name)}); return StandInLabelEngine::FindObject(name); }
    Handle WhichObject(int x, int y) override { record(QStringLiteral("WhichObject"), {arg(x), arg(y)}); return StandInLabelEngine::WhichObject(x, y); }
    int GetInfo(LabelObjectInfo& info) override { record(QStringLiteral("GetInfo"), {arg(info)}); return StandInLabelEngine::GetInfo(info); }
    int SetInfo(const LabelObjectInfo& info) override { record(QStringLiteral("SetInfo"), {arg(info)}); return StandInLabelEngine::SetInfo(info); }
    int GetAttributesEx(Handle h, ObjectAttributes& attr) override { record(QStringLiteral("GetAttributesEx"), {arg(h), arg(attr)}); return StandInLabelEngine::GetAttributesEx(h, attr); }
    int GetAttributesTextLength(Handle h) override { record(QStringLiteral("GetAttributesTextLength"), {arg(h)}); return StandInLabelEngine::GetAttributesTextLength(h); }
    int SetAttributesEx(Handle h, const ObjectAttributes& attr) override { record(QStringLiteral("SetAttributesEx"), {arg(h), arg(attr)}); return StandInLabelEngine::SetAttributesEx(h, attr); }
    std::vector<LabelObjectInfo> EnumLabelObjects() override { record(QStringLiteral("EnumLabelObjects")); return StandInLabelEngine::EnumLabelObjects(); }
    std::vector<LabelObjectInfo> EnumVariableObjects() override { record(QStringLiteral("EnumVariableObjects")); return StandInLabelEngine::EnumVariableObjects(); }
    int CopyToClipboard(const std::vector<Handle>& handles) override { record(QStringLiteral("CopyToClipboard"), {arg(handles)}); return StandInLabelEngine::CopyToClipboard(handles); }
    // Pasting named objects adds FindObject lines after this one, since the base looks for names
    // already in use.
    int PasteFromClipboard() override { record(QStringLiteral("PasteFromClipboard")); return StandInLabelEngine::PasteFromClipboard(); }
    int Undo() override { record(QStringLiteral("Undo")); return StandInLabelEngine::Undo(); }
    int Redo() override { record(QStringLiteral("Redo")); return StandInLabelEngine::Redo(); }
    int CanUndo() override { record(QStringLiteral("CanUndo")); return StandInLabelEngine::CanUndo(); }
    int CanRedo() override { record(QStringLiteral("CanRedo")); return StandInLabelEngine::CanRedo(); }
    void SetZoom(int percent) override { record(QStringLiteral("SetZoom"), {arg(percent)}); StandInLabelEngine::SetZoom(percent); }
    void DrawLabel(QPainter& painter) override { record(QStringLiteral("DrawLabel"), {arg(painter)}); StandInLabelEngine::DrawLabel(painter); }
    void SetShadow(int flag) override { record(QStringLiteral("SetShadow"), {arg(flag)}); StandInLabelEngine::SetShadow(flag); }
    void SetLabelBackground(const QColor& colour) override { record(QStringLiteral("SetLabelBackground"), {arg(colour)}); StandInLabelEngine::SetLabelBackground(colour); }
    // The base prints through PrintLabelEx, so one call here also leaves a PrintLabelEx line;
    // count one name or the other, not both.
    int PrintLabel(const QString& device) override { record(QStringLiteral("PrintLabel"), {arg(device)}); return StandInLabelEngine::PrintLabel(device); }
    int PrintLabelEx(const QString& device, int reserved, int copies, int showDialog, int roll) override { record(QStringLiteral("PrintLabelEx"), {arg(device), arg(reserved), arg(copies), arg(showDialog), arg(roll)}); return StandInLabelEngine::PrintLabelEx(device, reserved, copies, showDialog, roll); }
    int StartPrintJob() override { record(QStringLiteral("StartPrintJob")); return StandInLabelEngine::StartPrintJob(); }
    int EndPrintJob() override { record(QStringLiteral("EndPrintJob")); return StandInLabelEngine::EndPrintJob(); }
    void SetPrinterModeState(int flag) override { record(QStringLiteral("SetPrinterModeState"), {arg(flag)}); StandInLabelEngine::SetPrinterModeState(flag); }
    void SetPrintDefaultStringMode(int flag) override { record(QStringLiteral("SetPrintDefaultStringMode"), {arg(flag)}); StandInLabelEngine::SetPrintDefaultStringMode(flag); }
    int ValidateBarCode(const QString& data, int symbology) override { record(QStringLiteral("ValidateBarCode"), {arg(data), arg(symbology)}); return StandInLabelEngine::ValidateBarCode(data, symbology); }
private:
    // Writes the name, then the arguments in brackets, so a call without arguments still ends in
    // "()" and can be found by `callsTo`.
    void record(const QString& name, const QStringList& args = {}) {
        // Texts are neither quoted nor escaped: a name holding ", " reads like two arguments.
        calls << name + '(' + args.join(QStringLiteral(", ")) + ')';
    }
    static QString arg(int v) { return QString::number(v); }
    static QString arg(const QString& v) { return v; }
    // The size stands for the contents, e.g. "ReadStreamLabelFile(512 bytes)", so two streams of
    // equal length look alike.
    static QString arg(const QByteArray& v) { return QStringLiteral("%1 bytes").arg(v.size()); }
    // The "#rrggbb" form leaves out the alpha value.
    static QString arg(const QColor& v) { return v.name(); }
    // The handle alone stands for the record; a changed position or name does not show in the
    // line.
    static QString arg(const LabelObjectInfo& v) { return QString::number(v.handle); }
    // The variant's index is the object kind, so the kind's name is recorded and the attribute
    // values are not.
    static QString arg(const ObjectAttributes& v) { return kindTypeName(static_cast<int>(v.index())); }
    // Handles are parted by blanks, not commas, so a list still reads as one argument: 3 and 7
    // give "[3 7]".
    static QString arg(const std::vector<Handle>& v) {
        QStringList s;
        for (const Handle h : v) s << QString::number(h);
        return '[' + s.join(' ') + ']';
    }
    // Catches types without an overload of their own, such as the painter and the label info, and
    // keeps their place in the argument list. For types listed above, the plain overload wins over
    // this template when both match equally well.
    template <typename T>
    static QString arg(const T&) { return QStringLiteral("*"); }
};

// Pages and outcomes go to the last job in the list, so a page needs a successful `beginJob`
// before it.
class RecordingPrintDevice : public LabelPrintDevice {
public:
    // One entry per job that began. Aborting sets a flag and keeps the pages printed so far, so
    // both can be inspected afterwards.
    struct Job {
        QString device;
        int roll = 0;
        std::vector<QImage> pages;  // at 1 pixel per 15 twips
        bool ended = false, aborted = false;
    };
    std::vector<Job> jobs;
    bool cancelDialog = false;     // the print dialog answers Cancel
    // 0 counts as an answer and is passed on; the engine then raises it to one copy.
    int dialogCopies = -1;         // copies the dialog sets (-1 leaves them)
    // Compared for equality with the running count, so with 3 the third attempt fails and the
    // fourth works again. The default of -1 is never reached, as counting starts at 1.
    int failAtPage = -1;           // the page number (from 1, over all jobs) that fails
    // A refused job leaves no entry in `jobs`.
    bool failBegin = false;
    int dialogsShown = 0;

    // Counts the dialog even when it answers Cancel, and in that case leaves `copies` as it came
    // in.
    bool askCopies(const QString&, int& copies) override {
        ++dialogsShown;
        if (cancelDialog) return false;
        if (dialogCopies >= 0) copies = dialogCopies;
        return true;
    }
    // Does not look at whether the previous job was ended; the new entry simply becomes the
    // current one.
    bool beginJob(const QString& device, int roll) override {
        if (failBegin) return false;
        jobs.push_back({device, roll, {}, false, false});
        return true;
    }
    bool printPage(int w, int h, const std::function<void(QPainter&)>& paint) override {
        // Without a job the count does not move, because the test stops at the empty list. A page
        // that fails has been counted but stores no image.
        if (jobs.empty() || ++printed_ == failAtPage) return false;
        // Whole-number division turns twips into pixels: 1440 twips give 96. The lower bound of 1
        // keeps a tiny or empty label from yielding a null image that cannot be painted on.
        QImage img(std::max(1, w / 15), std::max(1, h / 15), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        // Lets the callback draw in twips, as it does for a real printer, while the image stays
        // small.
        p.scale(1.0 / 15, 1.0 / 15);
        paint(p);
        // Painting is finished before the image is stored, so the kept page holds everything
        // drawn.
        p.end();
        jobs.back().pages.push_back(img);
        return true;
    }
    bool endJob() override {
        if (jobs.empty()) return false;
        jobs.back().ended = true;
        return true;
    }
    // Harmless without a job, so the engine may call it after any page failure.
    void abortJob() override {
        if (!jobs.empty()) jobs.back().aborted = true;
    }

private:
    // Never reset, so `failAtPage` counts across jobs for the life of the device.
    int printed_ = 0;
};

}  // namespace labelengine
