/*
 * Prints banded reports in two passes: the first assigns every band a page and a height, the
 * second draws, so labels can show the total number of pages. The data source is read into memory
 * once, and fields are matched to its columns by name before drawing starts. showReport runs this
 * on a PDF surface and then passes the file to an installed preview or opens it.
 */
#include "printing/bandedreport.h"

#include "core/base/datetext.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/manuals.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace {

constexpr int kItemNotFound = 3265;  // "Item not found in this collection"

// Points into the ReportDefinition being printed, so it is valid only while that definition lives
// and its bands stay in place.
struct Placed {
    const ReportBand* band;
    double top;
    int row;  // detail: the row drawn; -1 otherwise
};

ReportPreview& preview() {
    static ReportPreview p;
    return p;
}

// The replacement is case-sensitive, so "%p/%P" on page 2 of 5 becomes "2/5".
QString labelText(QString text, int page, int pages) {
    const QDate today = platform::now().date();
    text.replace(QStringLiteral("%P"), QString::number(pages));
    text.replace(QStringLiteral("%p"), QString::number(page));
    text.replace(QStringLiteral("%D"), DataInLettere(today));
    text.replace(QStringLiteral("%d"), regionalShortDate(today));
    return text;
}

// Cuts a text to the characters that fit the width.
QString fitted(const PrintSurface& s, QString text, double width) {
    while (!text.isEmpty() && s.textWidth(text) > width + 1e-6) text.chop(1);
    return text;
}

// fieldColumns runs parallel to the band's controls and is read with the same index. A field in a
// band without a data row keeps its background but prints no text.
void drawBand(PrintSurface& s, const ReportDefinition& r, const Placed& p, const ReportRows& data,
              const std::vector<int>& fieldColumns, int page, int pages) {
    for (size_t i = 0; i < p.band->controls.size(); ++i) {
        const ReportControl& c = p.band->controls[i];
        const QRectF box = c.box.translated(0, p.top);
        if (c.kind == ReportControl::Line) {
            s.line(box.topLeft(), box.bottomRight());
            continue;
        }
        if (c.backColor) s.fillRect(box, *c.backColor);
        QString text;
        if (c.kind == ReportControl::Label) {
            text = labelText(c.text, page, pages);
        } else if (p.row >= 0) {
            const QVariant value = data.rows[static_cast<size_t>(p.row)].value(fieldColumns[i]);
            // A control's own format also receives null values; reportValueText turns them into
            // empty text.
            text = c.format ? c.format(value) : reportValueText(value);
        }
        // The font has to be set before the text is measured, and the text cut before it is
        // aligned, because x depends on the final width. In a box from 10 to 50, a text 30 wide
        // starts at 20 when right-aligned and at 15 when centred.
        s.font = c.font.name.isEmpty() ? r.font : c.font;
        text = fitted(s, text, box.width());
        if (text.isEmpty()) continue;
        double x = box.left();
        if (c.alignment == 1) x = box.right() - s.textWidth(text);
        else if (c.alignment == 2) x = box.left() + (box.width() - s.textWidth(text)) / 2;
        s.current = QPointF(x, box.top());
        // The surface's colour is put back so that a control's ink does not carry over to what is
        // drawn next.
        const quint32 ink = s.foreColor;
        s.foreColor = c.foreColor;
        s.printText(text);
        s.foreColor = ink;
    }
}

// The column of every field of a band, checked before anything is drawn.
std::vector<int> columnsOf(const ReportBand& band, const ReportRows& data) {
    // Labels and lines get -1, which keeps the indexes in step with the controls.
    std::vector<int> cols;
    for (const ReportControl& c : band.controls) {
        int k = -1;
        if (c.kind == ReportControl::Field) {
            k = data.column(c.text);
            if (k < 0) throw AppError(kItemNotFound, "Item not found in this collection: " + c.text);
        }
        cols.push_back(k);
    }
    return cols;
}

}  // namespace

int ReportRows::column(const QString& name) const {
    // Case is ignored, and of several columns with the same name the first is used.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Expects an executed query and reads forward from its current position; rows already passed are
// not included.
ReportRows reportRowsOf(QSqlQuery& q) {
    ReportRows r;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) r.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i) row << q.value(i);
        r.rows.push_back(row);
    }
    return r;
}

ReportControl ReportControl::label(QRectF box, const QString& text, SurfaceFont font, int alignment) {
    return {Label, box, text, font, alignment};
}
ReportControl ReportControl::caption(QRectF box, const QString& italian, SurfaceFont font, int alignment) {
    return label(box, reportText(italian), font, alignment);
}
// Translates the pieces between the page and date codes and keeps the codes for labelText. "Pagina
// %p di %P" is translated as "Pagina " and " di ", with both codes left in place.
QString reportText(const QString& italian) {
    static const QRegularExpression code(QStringLiteral("%[pPdD]"));
    QString out;
    qsizetype from = 0;
    for (auto it = code.globalMatch(italian); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += translatePiece(italian.mid(from, m.capturedStart() - from)) + m.captured();
        from = m.capturedEnd();
    }
    return out + translatePiece(italian.mid(from));
}
ReportControl ReportControl::field(QRectF box, const QString& column, SurfaceFont font, int alignment) {
    return {Field, box, column, font, alignment};
}
// The rectangle is not normalised, so its corners return exactly the two points, even for a line
// running up or to the left.
ReportControl ReportControl::line(QPointF from, QPointF to) { return {Line, QRectF(from, to), {}, {}, 0}; }
ReportControl& ReportControl::formatted(std::function<QString(const QVariant&)> f) {
    format = std::move(f);
    return *this;
}

QString reportValueText(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return regionalNumberText(v.toDouble());
    case QMetaType::QDate: return regionalShortDate(v.toDate());
    // Goes through ISO text, so real date-times and those stored as text come out alike.
    case QMetaType::QDateTime: return reportValueText(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    default: break;
    }
    const QString text = v.toString();
    // Date/Time columns hold ISO text: shown as the station's date, time, or both.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})[ T](\\d{2}:\\d{2}:\\d{2})$"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch()) return text;
    const QDate d = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) return text;
    // This day is the zero of Date/Time values, so such a value is a plain time: with 08:15:00 it
    // shows "08:15:00". Testing it before midnight makes its 00:00:00 appear as a time too.
    if (d == QDate(1899, 12, 30)) return m.captured(2);
    if (m.captured(2) == QLatin1String("00:00:00")) return regionalShortDate(d);
    return regionalShortDate(d) + ' ' + m.captured(2);
}

int printReport(const ReportDefinition& r, PrintSurface& s) {
    if (!r.source) throw AppError(3704, QStringLiteral("The report has no data source"));
    const ReportRows data = r.source();
    const double pageHeight = s.printableSize().height();
    // The page footer's height is kept free on every page. A page 280 high with a footer of 10
    // gives bands up to 270.
    const double limit = pageHeight - r.pageFooter.height;

    // First pass: the bands of every page.
    std::vector<std::vector<Placed>> pages(1);
    double y = 0;
    auto place = [&](const ReportBand& b, int row = -1) {
        // Empty bands are not recorded, so they do not make a page count as started in fits().
        if (b.height <= 0 && b.controls.empty()) return;
        pages.back().push_back({&b, y, row});
        y += b.height;
    };
    auto newPage = [&] {
        pages.emplace_back();
        y = 0;
        place(r.pageHeader);
    };
    // With a limit of 270, a band 6 high fits at 264 but not at 265; the tolerance absorbs
    // rounding from the summed heights. A page with nothing on it accepts a band of any height,
    // which avoids leaving a blank page before an oversized one.
    auto fits = [&](const ReportBand& b) { return y + b.height <= limit + 1e-6 || pages.back().empty(); };
    place(r.reportHeader);
    place(r.pageHeader);
    for (int i = 0; i < static_cast<int>(data.rows.size()); ++i) {
        if (!fits(r.detail)) newPage();
        place(r.detail, i);
    }
    // A report footer without controls is mere spacing and does not start a page of its own.
    if (!r.reportFooter.controls.empty() && !fits(r.reportFooter)) newPage();
    place(r.reportFooter);

    // Second pass: drawing, now that the number of pages is known.
    const std::vector<int> headerCols = columnsOf(r.reportHeader, data), pageHeaderCols = columnsOf(r.pageHeader, data),
                           detailCols = columnsOf(r.detail, data), pageFooterCols = columnsOf(r.pageFooter, data),
                           reportFooterCols = columnsOf(r.reportFooter, data);
    // Bands are recognised by address, which works because every Placed points at a member of r.
    auto colsOf = [&](const ReportBand* b) -> const std::vector<int>& {
        if (b == &r.reportHeader) return headerCols;
        if (b == &r.pageHeader) return pageHeaderCols;
        if (b == &r.detail) return detailCols;
        if (b == &r.pageFooter) return pageFooterCols;
        return reportFooterCols;
    };
    const int count = static_cast<int>(pages.size());
    for (int p = 0; p < count; ++p) {
        // The surface already stands on its first page.
        if (p > 0) s.newPage();
        for (const Placed& placed : pages[static_cast<size_t>(p)])
            drawBand(s, r, placed, data, colsOf(placed.band), p + 1, count);
        const Placed footer{&r.pageFooter, limit, -1};
        drawBand(s, r, footer, data, pageFooterCols, p + 1, count);
    }
    s.endDoc();
    return count;
}

void setReportPreview(ReportPreview p) { preview() = std::move(p); }

// The file is named after the report, so showing it again writes to the same path.
void showReport(const ReportDefinition& r) {
    const QString file = station().programFolder + QStringLiteral("\\Stampe\\") + r.name + QStringLiteral(".pdf");
    platform::makeFolders(station().programFolder + QStringLiteral("\\Stampe"));
    {
        // The inner scope destroys the surface before the file is handed on.
        auto surface = openPdfSurface(platform::localPath(file), r.caption);
        printReport(r, *surface);
    }
    if (preview()) preview()(r, file);
    else openDocument(platform::localPath(file));
}

namespace {
// After a state reset no preview is installed, and showReport opens the PDF itself.
const bool registered = registerStateReset([] { preview() = nullptr; });
}
