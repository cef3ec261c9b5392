/*
 * Draws texts, outlines and pictures on the one shared printer surface, turning sheet millimetres
 * into surface coordinates by adding the origin shift just before each drawing call. The three
 * text methods share one routine, which splits the text at carriage returns, cuts each line to the
 * width limit and places it. Errors in the drawing methods end in a message and in ErroreStampa,
 * which stays set until a job is ended or killed here, or code elsewhere clears it. A separate
 * file holder takes its numbers from a set shared by all holders.
 */
#include "printing/clsprint.h"

#include "core/base/errorlog.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/msgbox.h"
#include "platform/paths.h"
#include "printing/printsurface.h"

#include <QFile>
#include <cmath>
#include <set>

bool ErroreStampa = false;

namespace {

// The size of a picture in mm along one axis, from its resolution (96 dpi when it has none).
double ownMm(int pixels, int dotsPerMeter) {
    // At 96 dpi there are about 3.78 pixels per mm, so 378 pixels without a resolution measure
    // about 100 mm.
    const double perMm = dotsPerMeter > 0 ? dotsPerMeter / 1000.0 : 96 / 25.4;
    return pixels / perMm;
}

}  // namespace

// Counts breaks, not lines: "a\rb" gives 1 though it has two lines, so a loop over the lines must
// include the returned index. A lone line feed is not counted.
int ContaRighe(const QString& text) {
    return static_cast<int>(text.count(QLatin1Char('\r')));
}

QString EstraiRiga(const QString& text, int index) {
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int cr = text.indexOf(QLatin1Char('\r'), start);
        if (cr < 0) return QString();
        start = cr + 1;
        if (start < text.size() && text.at(start) == QLatin1Char('\n')) ++start;
    }
    const int end = text.indexOf(QLatin1Char('\r'), start);
    return text.mid(start, end < 0 ? -1 : end - start).trimmed();
}

// A new wrapper starts at the top-left corner of the sheet, not of the printable area; with no
// printer the position simply stays where it was.
ClsPrint::ClsPrint() {
    try {
        printer().current = QPointF(OrigineX(), OrigineY());
    } catch (...) {
    }
}

ClsPrint& sharedPrint() {
    // Built on the first call, so the constructor's move to the sheet corner happens then and not
    // at program start.
    static ClsPrint instance;
    return instance;
}

PrintSurface& ClsPrint::printer() const {
    return Printer();
}

// Surface coordinates start at the printable area, so the sheet's corner lies at minus the margin.
// With a 4 mm margin this returns -4, and sheet position 10 becomes 6 on the surface.
float ClsPrint::OrigineX() const {
    return static_cast<float>(-printer().physicalOffset().x());
}

float ClsPrint::OrigineY() const {
    return static_cast<float>(-printer().physicalOffset().y());
}

void ClsPrint::setSpaziaturaLinea(float spaziatura) {
    spaziatura_ = spaziatura < 0 ? 1 : spaziatura;
}

// An error here is swallowed and the caller learns nothing of it, whereas setFontBold and the
// setters beside it let the same error through.
void ClsPrint::setFontsize(qint16 size) {
    try {
        printer().font.size = size;
    } catch (...) {
    }
}

qint16 ClsPrint::Fontsize() const {
    try {
        return static_cast<qint16>(std::nearbyint(printer().font.size));
    } catch (...) {
        return 0;
    }
}

void ClsPrint::setFontName(const QString& name) {
    try {
        printer().font.name = name;
    } catch (...) {
    }
}

QString ClsPrint::FontName() const { return printer().font.name; }
void ClsPrint::setFontBold(bool on) { printer().font.bold = on; }
bool ClsPrint::FontBold() const { return printer().font.bold; }
void ClsPrint::setFontItalic(bool on) { printer().font.italic = on; }
bool ClsPrint::FontItalic() const { return printer().font.italic; }
void ClsPrint::setFontUnderline(bool on) { printer().font.underline = on; }
bool ClsPrint::FontUnderline() const { return printer().font.underline; }

void ClsPrint::setForeColor(qint32 color) {
    printer().foreColor = color >= 0 && color <= 0xFFFFFF ? static_cast<quint32>(color) : 0;
}

qint32 ClsPrint::ForeColor() const { return static_cast<qint32>(printer().foreColor); }

void ClsPrint::setPaperSize(qint32 size) {
    try {
        printer().paperSize = static_cast<qint16>(size);
    } catch (...) {
    }
}

qint32 ClsPrint::PaperSize() const { return printer().paperSize; }
void ClsPrint::setCopies(qint16 copies) { printer().copies = copies; }
qint16 ClsPrint::Copies() const { return static_cast<qint16>(printer().copies); }

void ClsPrint::setPrintQuality(qint32 quality) {
    try {
        printer().printQuality = static_cast<qint16>(quality);
    } catch (...) {
    }
}

void ClsPrint::setColorMode(qint32 mode) {
    try {
        printer().colorMode = static_cast<qint16>(mode);
    } catch (...) {
    }
}

void ClsPrint::setOrientation(qint32 code) {
    printer().setOrientation(static_cast<qint16>(code));
}

void ClsPrint::setDrawStyle(qint32 style) { printer().drawStyle = static_cast<qint16>(style); }
void ClsPrint::setDrawWidth(qint16 width) { printer().drawWidth = width; }

// The inverse of setCurrentX: with a 4 mm margin, surface position 6 reads as 10 on the sheet.
float ClsPrint::CurrentX() const { return static_cast<float>(printer().current.x()) - OrigineX(); }
void ClsPrint::setCurrentX(float x) { printer().current.setX(x + OrigineX()); }
float ClsPrint::CurrentY() const { return static_cast<float>(printer().current.y()) - OrigineY(); }
void ClsPrint::setCurrentY(float y) { printer().current.setY(y + OrigineY()); }

qint16 ClsPrint::FontCount() const { return static_cast<qint16>(printer().fonts().size()); }

QString ClsPrint::Fonts(qint16 index) const {
    const QStringList all = printer().fonts();
    if (index < 0 || index >= all.size()) throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Invalid font index"));
    return all.at(index);
}

// The origin is negative, so subtracting it twice adds both margins: 289 mm printable with a 4 mm
// top margin gives 297. The bottom margin is taken to equal the top one.
float ClsPrint::PageHeight() const {
    return static_cast<float>(printer().printableSize().height()) - 2 * OrigineY();
}

float ClsPrint::PageWidth() const {
    return static_cast<float>(printer().printableSize().width()) - 2 * OrigineX();
}

qint16 ClsPrint::Page() const { return static_cast<qint16>(printer().page()); }

float ClsPrint::TextWidth(const QString& text) const { return static_cast<float>(printer().textWidth(text)); }
float ClsPrint::TextHeight(const QString& text) const { return static_cast<float>(printer().textHeight(text)); }

// Drops one character at a time until the text fits: from the front for right-aligned text,
// otherwise from the end. It measures with the printer's current font, so the font must be set
// beforehand. The result is empty when not even one character fits.
QString ClsPrint::fitted(Align align, QString text, qint16 widthMax) const {
    if (widthMax <= 0) return text;
    while (!text.isEmpty() && printer().textWidth(text) > widthMax) {
        if (align == Align::Right)
            text.remove(0, 1);
        else
            text.chop(1);
    }
    return text;
}

// Testo changes only when it holds no carriage return; otherwise each line is cut on its own and
// the caller's text stays whole. An error on one line also stops the lines after it.
void ClsPrint::printText(Align align, float XPos, float YPos, QString& Testo, float Rientro, qint16 WidthMax) {
    try {
        PrintSurface& p = printer();
        auto place = [&](const QString& text, float indent, float y) {
            if (y >= 0) p.current.setY(y + OrigineY());
            if (XPos >= 0) {
                // XPos is the left edge, the right edge or the middle of the text. For a text 30
                // mm wide at 100 with an indent of 2, left gives 102, right gives 68 and centre
                // gives 85, which ignores the indent.
                double x = XPos;
                if (align == Align::Left) x = XPos + indent;
                else if (align == Align::Right) x = XPos - indent - p.textWidth(text);
                else x = XPos - p.textWidth(text) / 2;
                p.current.setX(x + OrigineX());
            }
            p.printText(text);
        };
        const int n = ContaRighe(Testo);
        if (n == 0) {
            Testo = fitted(align, Testo, WidthMax);
            place(Testo, Rientro, YPos);
            return;
        }
        for (int i = 0; i <= n; ++i) {
            const QString line = fitted(align, EstraiRiga(Testo, i), WidthMax);
            // With YPos 20, a line height of 5 and a spacing of 1, the third line (i = 2) goes to
            // 20 + 2 * 6 = 32. For a negative YPos the -1 tells place to leave the printer's
            // vertical position alone.
            const float y = YPos >= 0 ? YPos + i * (TextHeight(line) + spaziatura_) : -1;
            place(line, i == 0 ? Rientro : 0, y);
        }
    } catch (...) {
        const AppError e = currentError();
        SegnalaErroreStampa(QString::number(e.number), e.description);
    }
}

void ClsPrint::PrintLeft(float XPos, float YPos, QString& Testo, float Rientro, qint16 WidthMax) {
    printText(Align::Left, XPos, YPos, Testo, Rientro, WidthMax);
}

void ClsPrint::PrintRight(float XPos, float YPos, QString& Testo, float Rientro, qint16 WidthMax) {
    printText(Align::Right, XPos, YPos, Testo, Rientro, WidthMax);
}

void ClsPrint::PrintCentre(float XPos, float YPos, QString& Testo, qint16 WidthMax) {
    printText(Align::Centre, XPos, YPos, Testo, 0, WidthMax);
}

void ClsPrint::PrintShape(float StartX, float StartY, float ObjWidth, float ObjHeight, float& Rounded) {
    try {
        PrintSurface& p = printer();
        const QPointF o(OrigineX(), OrigineY());
        const double x = StartX, y = StartY, w = ObjWidth, h = ObjHeight;
        auto at = [&](double px, double py) { return QPointF(px, py) + o; };
        if (Rounded > 0) {
            // A 40 x 10 frame with radius 8 is cut to 5, which leaves the short sides with no
            // straight part. Rounded is a reference, so a caller reusing the variable for a larger
            // frame starts from the reduced radius.
            const float half = std::min(ObjWidth, ObjHeight) / 2;
            if (half < Rounded) Rounded = half;
            const double r = Rounded;
            p.line(at(x + r, y), at(x + w - r, y));
            // The arcs take centre, radius, start angle and sweep, with 0 degrees pointing right
            // and angles growing counterclockwise. The outline itself is drawn clockwise from the
            // top edge.
            p.arc(at(x + w - r, y + r), r, 0, 90);
            p.line(at(x + w, y + r), at(x + w, y + h - r));
            p.arc(at(x + w - r, y + h - r), r, 270, 90);
            p.line(at(x + w - r, y + h), at(x + r, y + h));
            p.arc(at(x + r, y + h - r), r, 180, 90);
            p.line(at(x, y + h - r), at(x, y + r));
            p.arc(at(x + r, y + r), r, 90, 90);
        } else {
            p.line(at(x, y), at(x + w, y));
            p.line(at(x + w, y), at(x + w, y + h));
            p.line(at(x + w, y + h), at(x, y + h));
            p.line(at(x, y + h), at(x, y));
        }
        // A later text with a negative coordinate continues from this bottom-right corner.
        p.current = at(x + w, y + h);
    } catch (...) {
        const AppError e = currentError();
        SegnalaErroreStampa(QString::number(e.number), e.description);
    }
}

void ClsPrint::PrintPicture(float StartX, float StartY, const QImage& picture, float Height, float Width) {
    try {
        const double ownW = ownMm(picture.width(), picture.dotsPerMeterX());
        const double ownH = ownMm(picture.height(), picture.dotsPerMeterY());
        double w = ownW, h = ownH;
        // The proportions are not kept: a 50 x 30 mm picture with Width 80 and Height 0 prints at
        // 80 x 30.
        if (Width > 0 && Height > 0) {
            w = Width;
            h = Height;
        } else if (Width > 0 && Height == 0) {
            w = Width;
        } else if (Height > 0 && Width == 0) {
            h = Height;
        }
        printer().picture(picture, QRectF(StartX + OrigineX(), StartY + OrigineY(), w, h));
    } catch (...) {
        const AppError e = currentError();
        SegnalaErroreStampa(QString::number(e.number), e.description);
    }
}

void ClsPrint::EndDoc() {
    // The flag is cleared only once the printer has ended the job; if this call throws,
    // ErroreStampa keeps its value.
    printer().endDoc();
    ErroreStampa = false;
}

void ClsPrint::NewPage() {
    printer().newPage();
}

void ClsPrint::KillDoc() {
    printer().killDoc();
    ErroreStampa = false;
}

void ClsPrint::SegnalaErroreStampa(const QString& number, const QString& description) {
    // This runs inside the drawing methods' catch blocks, so a failing message box must not throw
    // out of it. The two flags are set whether or not the box could be shown.
    try {
        NewMsgBox(translatePiece("Errore nella routine di stampa\r\nErrore numero: ") + number +
                      translatePiece("\r\n") + description,
                  16, QStringLiteral("ClsPrint"));
    } catch (...) {
    }
    NumeroErrore = 1;
    ErroreStampa = true;
}

namespace {

constexpr qint16 kLastFileNumber = 511;

std::set<qint16>& fileNumbersInUse() {
    static std::set<qint16> numbers;
    return numbers;
}

}  // namespace

ClsPrintDoc::ClsPrintDoc() = default;

ClsPrintDoc::~ClsPrintDoc() { CloseFile(); }

void ClsPrintDoc::OpenFile(const QString& Filename, qint32 mode) {
    if (handle_ != 0) throw AppError(ErrNo::FileAlreadyOpen, QStringLiteral("File already open"));
    // Takes the lowest free number: with 1, 2 and 4 in use, the new file gets 3.
    qint16 number = 1;
    while (fileNumbersInUse().count(number)) ++number;
    if (number > kLastFileNumber) throw AppError(67, QStringLiteral("Too many files"));
    auto file = std::make_unique<QFile>(platform::localPath(Filename));
    if (mode != 0 ? !file->open(QIODevice::WriteOnly | QIODevice::Truncate) : !file->open(QIODevice::ReadOnly)) {
        if (mode == 0 && !file->exists()) throw AppError(ErrNo::FileNotFound, QStringLiteral("File not found: ") + Filename);
        throw AppError(75, QStringLiteral("Path/File access error: ") + Filename);
    }
    // The number is reserved only after the open succeeded, so a failed open uses up no number and
    // leaves the holder closed, ready for another attempt.
    fileNumbersInUse().insert(number);
    file_ = std::move(file);
    filename_ = Filename;
    handle_ = number;
}

// Does nothing when no file is open, so the destructor can call it after an explicit close. The
// number must leave the shared set before handle_ is zeroed; filename_ is kept and still names the
// last file.
void ClsPrintDoc::CloseFile() {
    if (handle_ == 0) return;
    file_->close();
    file_.reset();
    fileNumbersInUse().erase(handle_);
    handle_ = 0;
}
