#pragma once
// Our label engine: the document in memory, its own file format (labeldocument.h), the label
// types of the catalogue, undo and redo, drawing with QPainter and printing on the installed
// print device. Files are written to a temporary beside the target and renamed over it.
#include <QLocale>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/labelengine/labeldocument.h"
#include "platform/labelengine/labelengine.h"

namespace labelengine {

class StandInLabelEngine : public LabelEngine {
public:
    explicit StandInLabelEngine(const LabelCatalogue& catalogue = LabelCatalogue::builtIn());

    // Day and month names of date-time objects.
    void setLocale(const QLocale& locale) { locale_ = locale; }
    // Fetches an http(s) label address; default a bounded download. nullopt: not fetched.
    using UrlFetcher = std::function<std::optional<QByteArray>(const QUrl&)>;
    void setUrlFetcher(UrlFetcher fetcher) { fetch_ = std::move(fetcher); }
    static constexpr int kUndoDepth = 50;

    int NewLabel(const QString& typeName) override;
    int ReadLabelFile(const QString& path) override;
    int ReadURLLabelFile(const QString& url) override;
    int WriteLabelFile(const QString& path) override;
    int ReadStreamLabelFile(const QByteArray& bytes) override;
    QByteArray WriteStreamLabelFile() override;
    int IsModified() override { return modified_ ? kTrue : kFalse; }
    void SetModified(int flag) override { modified_ = flag != 0; }
    void SaveLastLabel() override;
    void LoadLastLabel() override;
    int GetLabelInfo(LabelInfo& info) override;
    int GetLabelMargins(LabelMargins& margins) override;
    int GetLabelNames(QStringList& names) override;
    int GetLabelInfoByName(const QString& name, QString& paperText, int& width, int& height) override;
    Handle AddObject(int type, const QString& name, int left, int top, int width, int height, int reserved,
                     const ObjectAttributes& attr) override;
    int DeleteLabelObject(Handle h) override;
    int BringObjectToFront(Handle h) override;
    int SendObjectToBack(Handle h) override;
    Handle FindObject(const QString& name) override;
    Handle WhichObject(int x, int y) override;
    int GetInfo(LabelObjectInfo& info) override;
    int SetInfo(const LabelObjectInfo& info) override;
    int GetAttributesEx(Handle h, ObjectAttributes& attr) override;
    int GetAttributesTextLength(Handle h) override;
    int SetAttributesEx(Handle h, const ObjectAttributes& attr) override;
    std::vector<LabelObjectInfo> EnumLabelObjects() override;
    std::vector<LabelObjectInfo> EnumVariableObjects() override;
    int CopyToClipboard(const std::vector<Handle>& handles) override;
    int PasteFromClipboard() override;
    int Undo() override;
    int Redo() override;
    int CanUndo() override { return undo_.empty() ? kFalse : kTrue; }
    int CanRedo() override { return redo_.empty() ? kFalse : kTrue; }
    void SetZoom(int percent) override;
    void DrawLabel(QPainter& painter) override;
    void SetShadow(int flag) override { shadow_ = flag != 0; }
    void SetLabelBackground(const QColor& colour) override { background_ = colour; }
    int PrintLabel(const QString& device) override;
    int PrintLabelEx(const QString& device, int reserved, int copies, int showDialog, int roll) override;
    int StartPrintJob() override;
    int EndPrintJob() override;
    void SetPrinterModeState(int flag) override { printerMode_ = flag != 0; }
    void SetPrintDefaultStringMode(int flag) override { defaultStrings_ = flag != 0; }
    int ValidateBarCode(const QString& data, int symbology) override;
    QStringList BarcodesWithoutBars() override;
    QStringList BarcodesTooLong() override;
    QStringList MissingPictures() override;

    int zoom() const { return zoom_; }
    bool printerModeState() const { return printerMode_; }
    bool printDefaultStringMode() const { return defaultStrings_; }
    // Paints the label in twips (1 unit = 1 twip) without background or shadow, as printed.
    void paintLabel(QPainter& painter, bool forPrint);

private:
    LabelObject* object(Handle h);
    void remember();  // a step that undo takes back
    bool load(LabelDocument doc);
    QString objectText(const LabelObject& o) const;

    const LabelCatalogue& catalogue_;
    LabelDocument doc_;
    bool modified_ = false;
    struct SetAside {  // the label set aside whole: its undo steps come back with it
        LabelDocument doc;
        bool modified = false;
        std::vector<LabelDocument> undo, redo;
    };
    std::optional<SetAside> saved_;
    std::vector<LabelDocument> undo_, redo_;
    Handle nextHandle_ = 1;
    int zoom_ = 100;
    bool shadow_ = false;
    QColor background_ = Qt::white;
    bool printerMode_ = false;
    bool defaultStrings_ = false;
    QLocale locale_ = QLocale(QLocale::English, QLocale::UnitedStates);
    UrlFetcher fetch_;
    // print job bracket: open between StartPrintJob and EndPrintJob; the device job starts lazily
    bool bracket_ = false;
    bool jobRunning_ = false;
};

}  // namespace labelengine
