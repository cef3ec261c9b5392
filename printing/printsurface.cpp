/*
 * Draws text, lines, arcs, pictures and filled areas on pages measured in millimetres. The base
 * class keeps the job state, the page number and the text cursor, and hands the drawing itself to
 * a back end: one records the operations, one paints on a printer or PDF, one paints on images. A
 * job opens by itself at the first drawing or page call and lasts until endDoc or killDoc. Fonts,
 * colours and line settings are read at each drawing call, while paper and orientation have to be
 * set before the job opens. The program-wide printer is opened on first use and kept until it is
 * replaced or reset.
 */
#include "printing/printsurface.h"

#include "core/base/stationstate.h"
#include "platform/apperror.h"
#include "printing/pdffontmetricsdata.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace {

// A point is 1/72 inch, so a 12 point font is 12 * 25.4 / 72 = 4.23 mm high.
constexpr double kMmPerPoint = 25.4 / 72.0;

AppError noPrinter() {
    return AppError(ErrNo::NoDefaultPrinter, QStringLiteral("No printer installed"));
}

}  // namespace

// --- PrintSurface -------------------------------------------------------------------------

PrintSurface::~PrintSurface() = default;

void PrintSurface::setOrientation(int code) {
    // Code 2 means landscape and any other code portrait. During a job the call has no effect,
    // since the open page already has its shape.
    if (!jobOpen_) orientation_ = code == 2 ? 2 : 1;
}

void PrintSurface::ensureJob() {
    if (jobOpen_) return;
    // Comes before the flag is set: if the back end throws, the job stays closed and the next
    // drawing tries to open it again.
    beginJob();
    jobOpen_ = true;
    page_ = 1;
}

void PrintSurface::newPage() {
    // Called with no job open, this starts page 1 and goes straight on to page 2, leaving the
    // first page blank.
    ensureJob();
    paintNewPage();
    // Counted after the back end has succeeded, so a failed page change keeps the old number and
    // cursor.
    ++page_;
    current = {};
}

void PrintSurface::endDoc() {
    // Without an open job nothing is printed, not even a blank page. If finishing throws, the job
    // still counts as open and killDoc can abort it.
    if (jobOpen_) finishJob();
    jobOpen_ = false;
    page_ = 0;
    current = {};
}

void PrintSurface::killDoc() {
    // Runs the back end's abort step for an open job; with none open it just clears the page
    // number and cursor.
    if (jobOpen_) abortJob();
    jobOpen_ = false;
    page_ = 0;
    current = {};
}

void PrintSurface::printText(const QString& text) {
    ensureJob();
    paintText(current, text);
    // The next text starts at the left edge, one text height lower, whatever x this one began at.
    current = QPointF(0, current.y() + textHeight(text));
}

void PrintSurface::line(QPointF from, QPointF to) {
    ensureJob();
    paintLine(from, to);
    // Moves the text cursor to the end of the line; arcs, pictures and filled areas leave it where
    // it was.
    current = to;
}

void PrintSurface::arc(QPointF centre, double radius, double startDegrees, double spanDegrees) {
    ensureJob();
    paintArc(centre, radius, startDegrees, spanDegrees);
}

void PrintSurface::picture(const QImage& image, const QRectF& mm) {
    ensureJob();
    paintPicture(image, mm);
}

void PrintSurface::fillRect(const QRectF& mm, quint32 color) {
    ensureJob();
    paintFilledRect(mm, color);
}

// --- RecordingSurface ---------------------------------------------------------------------

RecordingSurface::RecordingSurface(QPointF offset, QString name) : offset_(offset), name_(std::move(name)) {}

QSizeF RecordingSurface::printableSize() const {
    QSizeF sheet = orientation_ == 2 ? QSizeF(297, 210) : QSizeF(210, 297);
    // A custom paper size replaces the standard sheet as given and is not turned for landscape.
    if (paperMm.width() > 0 && paperMm.height() > 0) sheet = paperMm;
    // The offset is taken off on both sides: on portrait A4, an offset of (5, 4) leaves 200 by 289
    // mm.
    return {sheet.width() - 2 * offset_.x(), sheet.height() - 2 * offset_.y()};
}

QStringList RecordingSurface::fonts() const {
    return {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Symbol"),
            QStringLiteral("Times New Roman")};
}

void RecordingSurface::setOrientation(int code) {
    // Fails even while a job is open, before the base class decides whether to ignore the call.
    if (notReady) throw noPrinter();
    PrintSurface::setOrientation(code);
}

// Adds up widths from the built-in tables, so the result does not depend on the fonts installed on
// the machine.
double RecordingSurface::textWidth(const QString& text) const {
    // Case and spaces are dropped, so "Courier New" and "couriernew" select the same table.
    // Families not named below use row 3.
    const QString family = font.name.toUpper().remove(' ');
    const int f = family == QLatin1String("COURIERNEW") ? 0
                  : family == QLatin1String("TIMESNEWROMAN") ? 1
                  : family == QLatin1String("SYMBOL") ? 2 : 3;
    // Column of the table: 0 plain, 1 bold, 2 italic, 3 both.
    const int style = (font.bold ? 1 : 0) + (font.italic ? 2 : 0);
    const pdfmetrics::BuiltInFont& m = pdfmetrics::kBuiltInFonts[f][style];
    double units = 0;
    for (const QChar c : text) {
        // The unsigned cast keeps accented letters positive: "è" is 232 in Latin-1 and would be
        // negative as a signed char, falling outside the table.
        const int code = static_cast<unsigned char>(QString(c).toLatin1().at(0));
        units += code >= m.firstChar && code - m.firstChar < m.count ? m.widths[code - m.firstChar] : m.missingWidth;
    }
    // Table widths are thousandths of the font size: 500 units at 12 points give 0.5 * 12 * 25.4 /
    // 72 = 2.12 mm.
    return units / 1000.0 * font.size * kMmPerPoint;
}

double RecordingSurface::textHeight(const QString&) const {
    // A fixed line height of 1.15 times the font size, about 4.06 mm at 10 points; the text itself
    // plays no part.
    return font.size * kMmPerPoint * 1.15;
}

QStringList RecordingSurface::texts() const {
    QStringList out;
    for (const SurfaceOp& op : ops)
        if (op.kind == SurfaceOp::Text) out << op.text;
    return out;
}

// Gives the first exact match, or null. The result points into ops, so do not keep it across
// further drawing.
const SurfaceOp* RecordingSurface::findText(const QString& text) const {
    for (const SurfaceOp& op : ops)
        if (op.kind == SurfaceOp::Text && op.text == text) return &op;
    return nullptr;
}

void RecordingSurface::record(SurfaceOp op) {
    // The current settings are copied into the operation, so later changes of font or colour do
    // not alter what was recorded. They are filled in before the checks so that failDrawing can
    // judge by page or font.
    op.page = page();
    op.font = font;
    op.color = foreColor;
    op.style = drawStyle;
    op.width = drawWidth;
    // KillDoc is let through so that a job can still be dropped once the printer is no longer
    // ready.
    if (notReady && op.kind != SurfaceOp::KillDoc) throw noPrinter();
    if (failDrawing && failDrawing(op)) throw AppError(482, QStringLiteral("Printer error"));
    // Reached when neither check threw, so a refused operation leaves no trace in ops.
    ops.push_back(std::move(op));
}

void RecordingSurface::paintText(QPointF at, const QString& text) {
    SurfaceOp op;
    op.kind = SurfaceOp::Text;
    op.at = at;
    op.text = text;
    record(op);
}

void RecordingSurface::paintLine(QPointF from, QPointF to) {
    SurfaceOp op;
    op.kind = SurfaceOp::Line;
    op.at = from;
    op.to = to;
    record(op);
}

void RecordingSurface::paintArc(QPointF centre, double radius, double startDegrees, double spanDegrees) {
    SurfaceOp op;
    op.kind = SurfaceOp::Arc;
    op.at = centre;
    op.radius = radius;
    op.start = startDegrees;
    op.span = spanDegrees;
    record(op);
}

// Keeps the position and size of the picture but not the image.
void RecordingSurface::paintPicture(const QImage&, const QRectF& mm) {
    SurfaceOp op;
    op.kind = SurfaceOp::Picture;
    op.at = mm.topLeft();
    op.size = mm.size();
    record(op);
}

void RecordingSurface::paintFilledRect(const QRectF& mm, quint32 color) {
    SurfaceOp op;
    op.kind = SurfaceOp::FillRect;
    op.at = mm.topLeft();
    op.size = mm.size();
    record(op);
    // record() has stamped the foreground colour, so the fill colour is put in afterwards. The
    // last entry is this one, since a refusal would have thrown.
    ops.back().color = color;
}

// Recorded with the number of the page being left, because newPage() counts up afterwards.
void RecordingSurface::paintNewPage() {
    SurfaceOp op;
    op.kind = SurfaceOp::NewPage;
    record(op);
}

void RecordingSurface::finishJob() {
    SurfaceOp op;
    op.kind = SurfaceOp::EndDoc;
    record(op);
}

void RecordingSurface::abortJob() {
    SurfaceOp op;
    op.kind = SurfaceOp::KillDoc;
    record(op);
}

// --- Painter back ends (printer and PDF) --------------------------------------------------

namespace {

QPageSize pageSizeOf(int code) {
    switch (code) {
    case 1: return QPageSize(QPageSize::Letter);
    case 5: return QPageSize(QPageSize::Legal);
    case 8: return QPageSize(QPageSize::A3);
    case 11: return QPageSize(QPageSize::A5);
    // Codes without a case of their own print on A4.
    default: return QPageSize(QPageSize::A4);
    }
}

Qt::PenStyle penStyleOf(int style) {
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    // Style 0 and values out of range give a solid line.
    default: return Qt::SolidLine;
    }
}

QColor colorOf(quint32 bgr) {
    // Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont qfontOf(const SurfaceFont& font) {
    QFont f(font.name);
    // Qt does not accept a point size of 0 or less, so such a size becomes 1.
    f.setPointSizeF(font.size > 0 ? font.size : 1);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    return f;
}

// Draws through QPainter on a paged device: the printer or a PDF writer.
class PainterSurface : public PrintSurface {
public:
    // printer: the system printer; otherwise a PDF file at path.
    PainterSurface(std::unique_ptr<QPrinter> printer, QString pdfPath)
        : printer_(std::move(printer)), pdfPath_(std::move(pdfPath)) {
        // The writer exists from the start, so texts measure the same before and during a job.
        if (!printer_) {
            pdf_ = std::make_unique<QPdfWriter>(pdfPath_);
            // Sets the scale of the PDF: 600 / 25.4 = 23.6 dots per mm, in force for measuring
            // before the job starts.
            pdf_->setResolution(600);
        }
    }
    // A painter has to end before its device is destroyed. A surface dropped in the middle of a
    // job is closed here, not aborted.
    ~PainterSurface() override {
        if (painter_.isActive()) painter_.end();
    }
    // The title a viewer shows as the caption of its window.
    void setDocumentTitle(const QString& title) {
        if (pdf_) pdf_->setTitle(title);
    }

    QString deviceName() const override {
        return printer_ ? printer_->printerName() : pdfPath_;
    }
    QPointF physicalOffset() const override {
        // A PDF has no unprintable edge, which fits the zero margins set in beginJob.
        if (!printer_) return {};
        const QRectF paint = printer_->pageLayout().paintRect(QPageLayout::Millimeter);
        return paint.topLeft();
    }
    QSizeF printableSize() const override {
        if (!printer_) {
            const QSizeF s = pageSize().size(QPageSize::Millimeter);
            // Landscape swaps width and height, for a custom paper size as well.
            return orientation_ == 2 ? s.transposed() : s;
        }
        return printer_->pageLayout().paintRect(QPageLayout::Millimeter).size();
    }
    QStringList fonts() const override { return QFontDatabase::families(); }

    void setOrientation(int code) override {
        // A missing printer is reported here, before the first drawing. A PDF needs no such test.
        if (printer_ && !ready()) throw noPrinter();
        PrintSurface::setOrientation(code);
        // The base class has just settled orientation_, so the printer gets the normalised value,
        // and not during a job.
        if (printer_ && !jobOpen())
            printer_->setPageOrientation(orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

    double textWidth(const QString& text) const override {
        // Measured against the output device, so the width is in its dots: at 600 dpi, 236 dots
        // come to about 10 mm.
        return QFontMetricsF(qfont(), device()).horizontalAdvance(text) / dotsPerMm();
    }
    double textHeight(const QString&) const override {
        return QFontMetricsF(qfont(), device()).height() / dotsPerMm();
    }

protected:
    void beginJob() override {
        if (printer_) {
            if (!ready()) throw noPrinter();
            // Paper, copies and colour go to the printer before the painter begins, because they
            // are settings of the whole job.
            printer_->setPageSize(pageSize());
            // A copy count of 0 or less is raised to 1.
            printer_->setCopyCount(std::max(1, copies));
            printer_->setColorMode(colorMode == 1 ? QPrinter::GrayScale : QPrinter::Color);
            if (!painter_.begin(printer_.get()))
                throw AppError(482, QStringLiteral("Cannot start the print job on ") + printer_->printerName());
        } else {
            pdf_->setPageSize(pageSize());
            pdf_->setPageOrientation(orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
            pdf_->setPageMargins(QMarginsF(0, 0, 0, 0));
            // Fails when the file cannot be opened for writing. The exception leaves ensureJob()
            // with the job still closed.
            if (!painter_.begin(pdf_.get()))
                throw AppError(ErrNo::PermissionDenied, QStringLiteral("Cannot write ") + pdfPath_);
        }
    }
    void paintText(QPointF at, const QString& text) override {
        prepare();
        painter_.setFont(qfont());
        const QFontMetricsF m(qfont(), device());
        // Qt draws from the baseline. Adding the ascent makes the given point the top left corner
        // of the text.
        painter_.drawText(px(at) + QPointF(0, m.ascent()), text);
    }
    void paintLine(QPointF from, QPointF to) override {
        prepare();
        painter_.drawLine(px(from), px(to));
    }
    void paintArc(QPointF centre, double radius, double startDegrees, double spanDegrees) override {
        prepare();
        const QPointF c = px(centre);
        const double r = radius * dotsPerMm();
        // Qt takes angles in sixteenths of a degree, so 90 degrees become 1440. Positive spans run
        // anticlockwise.
        painter_.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), qRound(startDegrees * 16),
                         qRound(spanDegrees * 16));
    }
    void paintPicture(const QImage& image, const QRectF& mm) override {
        prepare();
        painter_.drawImage(QRectF(px(mm.topLeft()), mm.size() * dotsPerMm()), image);
    }
    void paintFilledRect(const QRectF& mm, quint32 color) override {
        // Needs no prepare(), since fillRect uses the colour given and no pen.
        painter_.fillRect(QRectF(px(mm.topLeft()), mm.size() * dotsPerMm()), colorOf(color));
    }
    void paintNewPage() override {
        QPagedPaintDevice* d = printer_ ? static_cast<QPagedPaintDevice*>(printer_.get()) : pdf_.get();
        if (!d->newPage()) throw AppError(482, QStringLiteral("Cannot start a new page"));
    }
    void finishJob() override { painter_.end(); }
    void abortJob() override {
        // Comes before the painter ends, so the printer drops the job instead of finishing it. For
        // a PDF the painter is simply ended.
        if (printer_) printer_->abort();
        painter_.end();
    }

private:
    QPageSize pageSize() const {
        // Both sides must be above 0 for a custom size to count; otherwise the paper code decides.
        // ExactMatch keeps Qt from changing it to a standard size nearby.
        if (paperMm.width() > 0 && paperMm.height() > 0)
            return QPageSize(paperMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        return pageSizeOf(paperSize);
    }
    // Uses printer_ without a test, so callers check first that this is a printer and not a PDF.
    bool ready() const { return !printer_->printerName().isEmpty() && printer_->isValid(); }
    QPaintDevice* device() const {
        if (printer_) return printer_.get();
        return pdf_.get();
    }
    double dotsPerMm() const override {
        const QPaintDevice* d = device();
        // The horizontal resolution serves for both axes.
        return (d ? d->logicalDpiX() : 600) / 25.4;
    }
    QPointF px(QPointF mm) const { return mm * dotsPerMm(); }
    QFont qfont() const { return qfontOf(font); }
    void prepare() {
        QPen pen(colorOf(foreColor));
        pen.setStyle(penStyleOf(drawStyle));
        // Line width is in device dots, not millimetres, and at least 1.
        pen.setWidthF(std::max(1, drawWidth));
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
    }

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPdfWriter> pdf_;
    QString pdfPath_;
    // Declared after the devices, so it is destroyed before them; a painter must not outlive what
    // it paints on.
    QPainter painter_;
};

// An empty function means that the names come from the system.
std::function<QStringList()>& namesSource() {
    static std::function<QStringList()> source;
    return source;
}

std::unique_ptr<PrintSurface>& installedPrinter() {
    static std::unique_ptr<PrintSurface> surface;
    return surface;
}

const bool registered = registerStateReset([] {
    // The open surface goes too, as it may have been chosen from the names being reset.
    resetPrinter();
    namesSource() = nullptr;
});

}  // namespace

// --- Raster pages ------------------------------------------------------------------------

RasterSurface::RasterSurface(double dpi, QString name) : dpi_(dpi), name_(std::move(name)) {}
RasterSurface::~RasterSurface() = default;

QSizeF RasterSurface::printableSize() const {
    // A custom size is returned as given; orientation turns the standard sizes alone.
    if (paperMm.width() > 0 && paperMm.height() > 0) return paperMm;
    const QSizeF s = pageSizeOf(paperSize).size(QPageSize::Millimeter);
    return orientation_ == 2 ? s.transposed() : s;
}

QStringList RasterSurface::fonts() const { return QFontDatabase::families(); }

QImage RasterSurface::blankPage() const {
    const QSizeF mm = printableSize();
    QImage page(qRound(mm.width() * dotsPerMm()), qRound(mm.height() * dotsPerMm()), QImage::Format_RGB32);
    // Converts dpi to dots per metre, so fonts in points come out at the right size: 96 dpi gives
    // 96 / 0.0254, rounded to 3780.
    page.setDotsPerMeterX(qRound(dpi_ / 0.0254));
    page.setDotsPerMeterY(qRound(dpi_ / 0.0254));
    page.fill(Qt::white);
    return page;
}

double RasterSurface::textWidth(const QString& text) const {
    // With no page yet, a one-pixel piece of a blank page carries the same resolution, so text
    // measures alike before and during a job.
    const QImage probe = pages_.empty() ? blankPage().copy(0, 0, 1, 1) : pages_.back();
    return QFontMetricsF(qfontOf(font), &probe).horizontalAdvance(text) / dotsPerMm();
}

double RasterSurface::textHeight(const QString&) const {
    const QImage probe = pages_.empty() ? blankPage().copy(0, 0, 1, 1) : pages_.back();
    return QFontMetricsF(qfontOf(font), &probe).height() / dotsPerMm();
}

void RasterSurface::beginJob() {
    // Pages of the previous job are dropped here, when the next one starts.
    pages_.clear();
    pages_.push_back(blankPage());
}

// The drawing methods paint on the last page in the list, so adding one makes it current.
void RasterSurface::paintNewPage() { pages_.push_back(blankPage()); }

void RasterSurface::paintText(QPointF at, const QString& text) {
    // Each call has its own painter, which ends on return. No painter is therefore active on a
    // page when the list grows or is cleared.
    QPainter p(&pages_.back());
    p.setFont(qfontOf(font));
    p.setPen(colorOf(foreColor));
    p.drawText(at * dotsPerMm() + QPointF(0, QFontMetricsF(p.font(), &pages_.back()).ascent()), text);
}

void RasterSurface::paintLine(QPointF from, QPointF to) {
    QPainter p(&pages_.back());
    QPen pen(colorOf(foreColor));
    pen.setStyle(penStyleOf(drawStyle));
    pen.setWidthF(std::max(1, drawWidth));
    p.setPen(pen);
    p.drawLine(from * dotsPerMm(), to * dotsPerMm());
}

void RasterSurface::paintArc(QPointF centre, double radius, double startDegrees, double spanDegrees) {
    QPainter p(&pages_.back());
    p.setPen(colorOf(foreColor));
    const QPointF c = centre * dotsPerMm();
    const double r = radius * dotsPerMm();
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), qRound(startDegrees * 16), qRound(spanDegrees * 16));
}

void RasterSurface::paintPicture(const QImage& image, const QRectF& mm) {
    QPainter p(&pages_.back());
    p.drawImage(QRectF(mm.topLeft() * dotsPerMm(), mm.size() * dotsPerMm()), image);
}

void RasterSurface::paintFilledRect(const QRectF& mm, quint32 color) {
    QPainter p(&pages_.back());
    p.fillRect(QRectF(mm.topLeft() * dotsPerMm(), mm.size() * dotsPerMm()), colorOf(color));
}

// --- Registry and the program-wide printer ------------------------------------------------

QStringList PrinterRegistry::names() {
    QStringList list = namesSource() ? namesSource()() : QPrinterInfo::availablePrinterNames();
    // Sorted without regard to case; names that differ in case alone keep the order of their
    // source.
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return list;
}

QString PrinterRegistry::defaultName() {
    // With a names source set, the first name in sorted order is the default, so the system's own
    // default plays no part.
    if (namesSource()) {
        const QStringList list = names();
        return list.isEmpty() ? QString() : list.first();
    }
    return QPrinterInfo::defaultPrinterName();
}

void PrinterRegistry::setNames(std::function<QStringList()> names) {
    // An empty function brings back the system's list. A printer already open stays as it is.
    namesSource() = std::move(names);
}

std::unique_ptr<PrintSurface> openSystemPrinter(const QString& name) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // May still be empty when the system has no default printer.
    const QString chosen = name.isEmpty() ? PrinterRegistry::defaultName() : name;
    // An empty name leaves the printer without a device (it then refuses every job).
    printer->setPrinterName(chosen);
    if (!chosen.isEmpty()) printer->setOutputFormat(QPrinter::NativeFormat);
    return std::make_unique<PainterSurface>(std::move(printer), QString());
}

std::unique_ptr<PrintSurface> openPdfSurface(const QString& path, const QString& title) {
    // The null printer is what makes this a PDF surface.
    auto surface = std::make_unique<PainterSurface>(nullptr, path);
    surface->setDocumentTitle(title);
    return surface;
}

PrintSurface& Printer() {
    auto& surface = installedPrinter();
    // Opened on first use. The reference returned is valid until setPrinter() or resetPrinter()
    // destroys the surface.
    if (!surface) surface = openSystemPrinter();
    return *surface;
}

void setPrinter(std::unique_ptr<PrintSurface> surface) {
    // Takes ownership and destroys the surface held before. Passing null makes the next Printer()
    // call open the system printer.
    installedPrinter() = std::move(surface);
}

void resetPrinter() {
    installedPrinter().reset();
}
