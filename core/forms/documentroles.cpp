#include "core/forms/documentroles.h"

#include "platform/apperror.h"

namespace {

// The window each role stands for, installed by its area at load, and a stand-in a test puts in
// its place for a while.
template <class Role>
struct Slot {
    Role* installed = nullptr;
    Role* replaced = nullptr;
    Role& get(const char* what) const {
        if (replaced) return *replaced;
        if (!installed) throw AppError(424, QStringLiteral("Object required: %1").arg(QString::fromLatin1(what)));
        return *installed;
    }
};

Slot<DocumentArchive>& archive() {
    static Slot<DocumentArchive> s;
    return s;
}
Slot<DocumentViewer>& viewer() {
    static Slot<DocumentViewer> s;
    return s;
}

}  // namespace

DocumentArchive& documentArchive() { return archive().get("GestioneDocumenti"); }
void installDocumentArchive(DocumentArchive& a) { archive().installed = &a; }
void setDocumentArchive(DocumentArchive* a) { archive().replaced = a; }

DocumentViewer& documentViewer() { return viewer().get("VisualizzatoreDocumenti"); }
void installDocumentViewer(DocumentViewer& v) { viewer().installed = &v; }
void setDocumentViewer(DocumentViewer* v) { viewer().replaced = v; }
