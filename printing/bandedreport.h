#pragma once
// The banded report engine: every data report of the program is a ReportDefinition drawn on a
// PrintSurface. Bands, top to bottom: report header (once, at the start), page header (every
// page), detail (once per row), page footer (bottom of every page), report footer (once, after
// the last row). Layout runs first, so every page knows the number of pages ("%P").
//
//   ReportDefinition r;
//   r.pageFooter.controls = {ReportControl::label({10, 0, 60, 5}, "Pag. %p/%P")};
//   r.detail.controls = {ReportControl::field({10, 0, 40, 5}, "Cognome")};
//   r.source = [] { return reportRowsOf(dbZorid.query("SELECT ...")); };
//   showReport(r);   // queries afresh, draws to a PDF, shows it in the report preview
//
// Fields find their column by name ignoring case; a missing column is an error (3265) raised
// to the opener, as is a failing query. Values print in the station's forms: dates and times in
// its short form, numbers with its decimal mark. Label texts take "%p" (page), "%P" (pages),
// "%D" (today, long form) and "%d" (today, short form).
#include "printing/printsurface.h"

#include <QRectF>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

struct ReportRows {
    QStringList columns;
    std::vector<QVariantList> rows;
    int column(const QString& name) const;  // ignoring case; -1 when absent
};
// Every row of an executed query.
ReportRows reportRowsOf(QSqlQuery& query);

struct ReportControl {
    enum Kind { Label, Field, Line };
    Kind kind = Label;
    QRectF box;          // mm inside the band (a line goes from the top-left to the bottom-right)
    QString text;        // label text, or the field's column name
    SurfaceFont font;
    int alignment = 0;   // 0 left, 1 right, 2 centre
    quint32 foreColor = 0;              // the text's colour, 0x00BBGGRR (black)
    std::optional<quint32> backColor;   // an opaque ground filling the box; none: transparent
    // A field's own display form of its value; empty: reportValueText.
    std::function<QString(const QVariant&)> format;

    static ReportControl label(QRectF box, const QString& text, SurfaceFont font = {}, int alignment = 0);
    // A label of the report's own words, in the station's language (reportText).
    static ReportControl caption(QRectF box, const QString& italian, SurfaceFont font = {}, int alignment = 0);
    static ReportControl field(QRectF box, const QString& column, SurfaceFont font = {}, int alignment = 0);
    ReportControl& formatted(std::function<QString(const QVariant&)> f);
    static ReportControl line(QPointF from, QPointF to);
};

struct ReportBand {
    double height = 0;  // mm; an empty band takes no room
    std::vector<ReportControl> controls;
};

struct ReportDefinition {
    QString name;     // the file name of the printout (Stampe\<name>.pdf)
    QString caption;  // the preview's caption
    ReportBand reportHeader, pageHeader, detail, pageFooter, reportFooter;
    SurfaceFont font;  // the report's own font: controls without one of their own
    std::function<ReportRows()> source;  // run on every show
};

// A fixed text of a report in the station's language: the words around "%p", "%P", "%D" and "%d"
// are translated, the codes and the blanks kept ("Pag. %p/%P" reads "Page %p/%P" on an English
// station, as written on an Italian one).
QString reportText(const QString& italian);

// The text a field shows for a value.
QString reportValueText(const QVariant& value);

// Lays the report out and draws it on the surface (one job). Returns the number of pages.
// Queries the source afresh. Throws AppError.
int printReport(const ReportDefinition& report, PrintSurface& surface);

// Where a finished report goes to be seen: the desktop's viewer of the PDF unless a test
// installed another.
using ReportPreview = std::function<void(const ReportDefinition& report, const QString& pdfFile)>;
void setReportPreview(ReportPreview preview);  // empty: the default

// Queries afresh, writes Stampe\<name>.pdf of the program folder and shows it. Throws AppError
// (a failing query or a missing column reaches the opener; nothing is shown then).
void showReport(const ReportDefinition& report);
