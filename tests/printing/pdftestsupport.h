#pragma once
// Helpers for the PDF writer's tests: access to its private routines, documents written to a
// temporary folder, content-stream records, structure checks and the outside PDF tools.
#include "printing/pdfcreator.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

struct PdfCreatorAccess {
    static QString FormatPdfNumber(double v, qint16 d) { return clsPDFCreator::FormatPdfNumber(v, d); }
    static QString EscapePdfString(const QString& s) { return clsPDFCreator::EscapePdfString(s); }
    static QByteArray ASCII85Encode(const QByteArray& b) { return clsPDFCreator::ASCII85Encode(b); }
    static float ConvertToPoints(const clsPDFCreator& p, float v) { return p.ConvertToPoints(v); }
    static float ConvertFromPoints(const clsPDFCreator& p, float v) { return p.ConvertFromPoints(v); }
    static FontMetrics Metrics(int family, qint32 style) {
        switch (family) {
        case 0: return clsPDFCreator::FontMetricsCourierNew(style);
        case 1: return clsPDFCreator::FontMetricsTimesNewRoman(style);
        case 2: return clsPDFCreator::FontMetricsSymbol(style);
        default: return clsPDFCreator::FontMetricsArial(style);
        }
    }
    static bool Leggibmp(clsPDFCreator& p, const QString& path, QByteArray& pixels, QByteArray& palette,
                         qint32& w, qint32& h, quint8& d, qint32 cs) {
        return p.Leggibmp(path, pixels, palette, w, h, d, cs);
    }
    static const QString& FontResources(const clsPDFCreator& p) { return p.FontResources; }
    static const QString& FontIndex(const clsPDFCreator& p) { return p.FontIndex; }
    static const QString& ObjectResources(const clsPDFCreator& p) { return p.ObjectResources; }
    // As if count TrueType fonts had been declared before (their metrics Arial's regular face).
    static void AssumeTrueTypeFonts(clsPDFCreator& p, qint16 count) {
        p.TrueTypeFontCount = count;
        p.LoadedFontMetrics.assign(size_t(count), clsPDFCreator::FontMetricsArial(0));
    }
};

// A writer on a file in a temporary folder; finish() closes it and returns the bytes.
struct PdfFile {
    QTemporaryDir dir;
    QString path;
    clsPDFCreator pdf;
    // properties run before InitPDFFile, declare after it.
    explicit PdfFile(const std::function<void(clsPDFCreator&)>& properties = {},
                     const std::function<void(clsPDFCreator&)>& declare = {});
    QByteArray finish();
};

// Records of the content streams (pages and stored objects) in file order, split at CR LF.
QList<QStringList> streamRecords(const QByteArray& file);
// The records of the one page written by draw on a fresh writer in points.
QStringList pageRecords(const std::function<void(clsPDFCreator&)>& draw,
                        const std::function<void(clsPDFCreator&)>& declare = {},
                        const std::function<void(clsPDFCreator&)>& properties = {});

// The body of indirect object n (from after "n 0 obj\r\n" to before "endobj").
QByteArray objectBody(const QByteArray& file, int n);

// Walks the cross-reference table: every offset at its object, every stream length right.
// Returns the problems found (empty when the structure is sound).
QStringList structureProblems(const QByteArray& file);

// Runs a tool with arguments; returns its exit code (-1 when it did not run) and output.
int runTool(const QString& program, const QStringList& args, QByteArray* out = nullptr);
// The text of a PDF file as pdftotext lays it out; the file must pass qpdf --check.
QString pdfText(const QString& file);

// A Windows bitmap in memory: rows given top-down as bytes of the file's row data (no padding).
QByteArray makeBitmap(qint32 width, qint32 height, quint16 bits, const QList<QByteArray>& rowsTopDown,
                      const QByteArray& colorTable = {}, bool topDown = false, quint32 headerSize = 40,
                      quint32 compression = 0);
