#pragma once
// The page printer of the A4 prints: one drawing surface in millimetres with three back ends,
// the system printer (CUPS through QPrinter), a PDF file and a recording surface for tests.
//
//   PrintSurface& p = Printer();          // the program-wide printer
//   p.font.size = 12; p.current = {10, 20};
//   p.printText("Totale");                // starts the job on the first drawing
//   p.endDoc();
//
// Coordinates are millimetres from the top-left corner of the printable area, y downwards (as
// the printer of the form runtime had them); physicalOffset() tells where that area starts on
// the sheet. Drawing members throw AppError on failure. Settings (font, colour, line, paper)
// are the printer's own and outlive its jobs, as they did on the program-wide printer.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct SurfaceFont {
    QString name = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

class PrintSurface {
public:
    virtual ~PrintSurface();

    // The device.
    virtual QString deviceName() const = 0;
    virtual QPointF physicalOffset() const = 0;  // unprintable left and top margins, mm
    virtual QSizeF printableSize() const = 0;     // mm, in the current orientation
    virtual QStringList fonts() const = 0;

    // Settings of the printer.
    SurfaceFont font;
    quint32 foreColor = 0;   // 0x00BBGGRR
    int drawStyle = 0;       // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside solid
    int drawWidth = 1;       // printer dots
    int paperSize = 9;       // driver code: 9 A4, 8 A3, 11 A5, 1 Letter, 5 Legal
    QSizeF paperMm;          // a paper of its own size (a ticket roll's length of paper); wins over paperSize
    int copies = 1;
    int printQuality = -4;
    int colorMode = 2;       // 1 monochrome, 2 colour
    QPointF current;         // the current position, mm

    int orientation() const { return orientation_; }
    // 1 portrait, 2 landscape. Throws when the device cannot take it (no printer: 20526); inside
    // a job the orientation of the job's pages does not change.
    virtual void setOrientation(int code);

    // Job and pages. A job starts with the first drawing and lasts until endDoc or killDoc.
    bool jobOpen() const { return jobOpen_; }
    int page() const { return jobOpen_ ? page_ : 0; }
    void newPage();
    void endDoc();
    void killDoc();

    // Drawing. printText puts the top of the line at the current position and then moves the
    // current position to the left edge of the printable area on the next line.
    void printText(const QString& text);
    void line(QPointF from, QPointF to);
    // A circle arc of radius r around centre, angles in degrees counter-clockwise from 3 o'clock
    // as seen on the page.
    void arc(QPointF centre, double radius, double startDegrees, double spanDegrees);
    void picture(const QImage& image, const QRectF& mm);
    // A rectangle filled with a colour (0x00BBGGRR), no outline.
    void fillRect(const QRectF& mm, quint32 color);

    // Device dots per millimetre, for drawings that must fall on whole dots.
    virtual double dotsPerMm() const { return 600 / 25.4; }

    // Metrics of the current font, mm.
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;

protected:
    virtual void beginJob() = 0;
    virtual void paintText(QPointF at, const QString& text) = 0;
    virtual void paintLine(QPointF from, QPointF to) = 0;
    virtual void paintArc(QPointF centre, double radius, double startDegrees, double spanDegrees) = 0;
    virtual void paintPicture(const QImage& image, const QRectF& mm) = 0;
    virtual void paintFilledRect(const QRectF& mm, quint32 color) = 0;
    virtual void paintNewPage() = 0;
    virtual void finishJob() = 0;
    virtual void abortJob() = 0;
    void ensureJob();
    int orientation_ = 1;

private:
    bool jobOpen_ = false;
    int page_ = 0;
};

// One drawing of a recording surface.
struct SurfaceOp {
    enum Kind { Text, Line, Arc, Picture, NewPage, EndDoc, KillDoc, FillRect };
    Kind kind = Text;
    int page = 0;
    QPointF at;        // text: top-left; line: start; arc: centre; picture: top-left
    QPointF to;        // line: end
    QSizeF size;       // picture, filled rectangle: width and height
    double radius = 0, start = 0, span = 0;
    QString text;
    SurfaceFont font;
    quint32 color = 0;
    int style = 0, width = 0;
};

// Records every drawing. Text metrics come from the PDF writer's built-in font tables (Arial
// unless the font is Courier New, Times New Roman or Symbol), so they are the same on every
// machine. A test may give the device margins and make the device fail.
class RecordingSurface : public PrintSurface {
public:
    explicit RecordingSurface(QPointF offset = {}, QString name = QStringLiteral("Recorder"));

    QString deviceName() const override { return name_; }
    QPointF physicalOffset() const override { return offset_; }
    QSizeF printableSize() const override;
    QStringList fonts() const override;
    void setOrientation(int code) override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;

    std::vector<SurfaceOp> ops;
    // The texts drawn, in order (tests).
    QStringList texts() const;
    const SurfaceOp* findText(const QString& text) const;

    // Failures: notReady makes setOrientation and every drawing fail (no printer); failDrawing
    // makes the drawings fail whose description it answers true for.
    bool notReady = false;
    std::function<bool(const SurfaceOp&)> failDrawing;

protected:
    void beginJob() override {}
    void paintText(QPointF at, const QString& text) override;
    void paintLine(QPointF from, QPointF to) override;
    void paintArc(QPointF centre, double radius, double startDegrees, double spanDegrees) override;
    void paintPicture(const QImage& image, const QRectF& mm) override;
    void paintFilledRect(const QRectF& mm, quint32 color) override;
    void paintNewPage() override;
    void finishJob() override;
    void abortJob() override;

private:
    void record(SurfaceOp op);
    QPointF offset_;
    QString name_;
};

// Draws each page into an image of its own at a given resolution (screen previews, tests that
// read the drawing back). Pages are white; the printable area is the whole sheet.
class RasterSurface : public PrintSurface {
public:
    explicit RasterSurface(double dpi = 96, QString name = QStringLiteral("Raster"));
    ~RasterSurface() override;

    QString deviceName() const override { return name_; }
    QPointF physicalOffset() const override { return {}; }
    QSizeF printableSize() const override;
    QStringList fonts() const override;
    double dotsPerMm() const override { return dpi_ / 25.4; }
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;

    // The pages drawn so far (the last one still open while the job lasts).
    const std::vector<QImage>& pages() const { return pages_; }

protected:
    void beginJob() override;
    void paintText(QPointF at, const QString& text) override;
    void paintLine(QPointF from, QPointF to) override;
    void paintArc(QPointF centre, double radius, double startDegrees, double spanDegrees) override;
    void paintPicture(const QImage& image, const QRectF& mm) override;
    void paintFilledRect(const QRectF& mm, quint32 color) override;
    void paintNewPage() override;
    void finishJob() override {}
    void abortJob() override {}

private:
    QImage blankPage() const;
    double dpi_;
    QString name_;
    std::vector<QImage> pages_;
};

// The printers of this PC, in a stable order (names sorted ignoring case), and the default one.
namespace PrinterRegistry {
QStringList names();
QString defaultName();
// A test or a print command may install its own list.
void setNames(std::function<QStringList()> names);
}  // namespace PrinterRegistry

// A system printer by name (CUPS through QPrinter); an empty name is the default printer. With
// no printer at all the surface answers every drawing with error 20526.
std::unique_ptr<PrintSurface> openSystemPrinter(const QString& name = QString());
// A PDF file of A4 pages written through the same painter as the printer.
std::unique_ptr<PrintSurface> openPdfSurface(const QString& path, const QString& title = QString());

// The program-wide printer: the default printer until a print command or a test installs
// another one. Installing a surface ends nothing of the previous one's job.
PrintSurface& Printer();
void setPrinter(std::unique_ptr<PrintSurface> surface);
void resetPrinter();  // back to the default printer, opened on next use
