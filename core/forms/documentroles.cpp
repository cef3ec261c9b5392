#include "core/forms/documentroles.h"

#include "core/forms/form.h"
#include "core/forms/placeholder.h"

namespace {

const QString kArchive = QStringLiteral("GestioneDocumenti");
const QString kViewer = QStringLiteral("VisualizzatoreDocumenti");

class ArchiveToCome : public DocumentArchive {
public:
    ArchiveResult showModal() override {
        showWindowOrFeatureToCome(kArchive, kArchive, vbModal);
        return {};
    }
    void presetNewDocument(const ArchivePreset&) override {}
    void setAutoSave(bool) override {}
    ArchiveResult acquire() override {
        tellFeatureToCome(kArchive);
        return {};
    }
    ArchiveResult result() const override { return {}; }
};

class ViewerToCome : public DocumentViewer {
public:
    void open(const DocumentViewRequest&) override { showWindowOrFeatureToCome(kViewer, kViewer, vbModal); }
};

DocumentArchive*& archiveInstalled() {
    static DocumentArchive* a = nullptr;
    return a;
}
DocumentViewer*& viewerInstalled() {
    static DocumentViewer* v = nullptr;
    return v;
}

}  // namespace

DocumentArchive& documentArchive() {
    static ArchiveToCome placeholder;
    return archiveInstalled() ? *archiveInstalled() : placeholder;
}
void setDocumentArchive(DocumentArchive* archive) { archiveInstalled() = archive; }

DocumentViewer& documentViewer() {
    static ViewerToCome placeholder;
    return viewerInstalled() ? *viewerInstalled() : placeholder;
}
void setDocumentViewer(DocumentViewer* viewer) { viewerInstalled() = viewer; }
