#pragma once
// The document archive and the document viewer as other windows use them. Their owner installs
// them when the library loads (documents/archive, documents/viewer); a test may put a stand-in in
// their place.
//
//   DocumentArchive& archive = documentArchive();
//   archive.presetNewDocument({...});            // the hidden window, a new record preset
//   archive.setAutoSave(true);
//   const ArchiveResult r = archive.acquire();   // scanned, shown and, with auto-save, filed
//
//   documentViewer().open({"Carico=" + kind, number, date, QString::number(supplierCode)});
#include <QDate>
#include <QString>

#include <optional>

// The picture handed back by the archive: acquired is true once the window handed back a document
// picture (scanned, loaded from a file or picked in its file list); path is that picture's file.
struct ArchiveResult {
    bool acquired = false;
    QString path;
};

// The fields of a new document record that a caller fills before a scan. kind: 0 delivery note,
// 1 invoice, 2 other.
struct ArchivePreset {
    QString number, notes, supplier, total;
    QDate date, dueDate;
    int kind = 1;
};

class DocumentArchive {
public:
    virtual ~DocumentArchive() = default;
    // The archive window as a dialog; its result once the user leaves it.
    virtual ArchiveResult showModal() = 0;
    // Loads the window without showing it and presets a new record.
    virtual void presetNewDocument(const ArchivePreset& preset) = 0;
    // With auto-save on, a successful scan files the record at once.
    virtual void setAutoSave(bool on) = 0;
    // One scan: acquired, shown, handed back and, with auto-save, filed.
    virtual ArchiveResult acquire() = 0;
    // The picture last handed back; it outlives the window.
    virtual ArchiveResult result() const = 0;
};
DocumentArchive& documentArchive();
void installDocumentArchive(DocumentArchive& archive);  // the archive window's, at load
void setDocumentArchive(DocumentArchive* archive);      // a stand-in; nullptr: the installed one again

// One stored document to show: its kind (a kind word, optionally after "Carico=" or "Scheda="),
// its number, its date as text and, for a load without a document, its supplier code as text.
struct DocumentViewRequest {
    QString kind, number;
    std::optional<QString> date;  // none: the viewer's date box keeps its text
    QString supplierCode;
};
class DocumentViewer {
public:
    virtual ~DocumentViewer() = default;
    virtual void open(const DocumentViewRequest& request) = 0;
};
DocumentViewer& documentViewer();
void installDocumentViewer(DocumentViewer& viewer);  // the viewer window's, at load
void setDocumentViewer(DocumentViewer* viewer);      // a stand-in; nullptr: the installed one again
