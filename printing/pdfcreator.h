#pragma once
// The program's own PDF writer: one object writes one PDF file from its first byte to its last,
// page after page, straight to disk.
//
//   clsPDFCreator pdf;
//   pdf.setTitle(t); pdf.setScaleMode(3); pdf.setPaperSize(0); pdf.setPaperHeight(32);
//   QString file;                       // empty: a new file in this user's private temporary folder
//   pdf.InitPDFFile(file);              // NumeroErrore == 1 afterwards: the user chose Abort
//   pdf.LoadFont("Fnt1", "Times New Roman", 0);
//   pdf.BeginPage(); pdf.DrawText(x, y, "Testo", "Fnt1", 10, 0, 0); pdf.EndPage();
//   pdf.ClosePDFFile();
//
// Lengths cross the interface in the unit of ScaleMode (0 points, 1 inches, 2 mm, 3 cm) and are
// kept in points. Text is written as Windows-1252 (/WinAnsiEncoding). Members other than
// InitPDFFile and the bitmap reader throw AppError to the caller. Fonts, images and stored
// objects are declared outside pages; declaring one while a page or stored object is open is
// refused.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <vector>

// Metrics of one built-in font. Widths are in thousandths of the font size.
struct FontMetrics {
    QString FontName;
    quint8 FirstChar = 0;
    quint8 LastChar = 0;
    QString Descriptor;                // descriptor entries from /Flags to /AvgWidth
    std::array<qint32, 256> Widths{};  // indexed by code 1..255; codes below FirstChar stay 0
    qint32 MissingWidth = 0;
};

// A drawing written once as a form object and placed on pages by name.
struct StoredObject {
    QString Name;
    qint32 Options = 0;  // 2 even pages, 4 odd pages, 8 (with 4) not page 1, 1+2+4 every page
};

class clsPDFCreator {
public:
    clsPDFCreator();
    ~clsPDFCreator();  // an unfinished file is closed as it stands
    clsPDFCreator(const clsPDFCreator&) = delete;
    clsPDFCreator& operator=(const clsPDFCreator&) = delete;

    // Properties.
    void setEncodeASCII85(bool value);
    void setMargin(float value);
    void setPaperWidth(float value);
    void setPaperHeight(float value);
    qint32 Pages() const { return PageCount; }
    void setScaleMode(qint32 value);
    void setPaperSize(qint32 value);
    void setOrientation(qint32 value);
    void setTitle(const QString& value);

    // Document frame.
    void InitPDFFile(QString& fileName);
    qint32 BeginPage();
    void EndPage();
    void ClosePDFFile();

    // Text.
    void SetWordSpacing(float value);
    void SetCharSpacing(float value);
    void SetTextHorizontalScaling(float value);
    void SetTextRenderingMode(qint32 mode);
    // length: the text's Length(text, fontName, size) when the caller has it already (a right or
    // centred text is placed by it), else negative.
    void DrawText(float& x, float y, const QString& text, const QString& fontName, float size,
                  qint32 alignment, float rotation, float length = -1);
    // A text to draw at several heights with one x, font and size (a list's cell that repeats row
    // after row): its object's bytes made once. DrawTextAt(MakeText(x, ...), Height(y)) writes what
    // DrawText(x, y, ..., rotation 0) writes.
    struct MadeText {
        QByteArray bytes;      // the text object without its height
        qsizetype split = 0;   // where the height goes
    };
    MadeText MakeText(float x, const QString& text, const QString& fontName, float size, qint32 alignment,
                      float length = -1);
    struct TextHeight {
        char bytes[24];
        qint8 length = 0;
    };
    TextHeight Height(float y) const;
    void DrawTextAt(const MadeText& text, const TextHeight& height);
    // The same of a made text's bytes kept elsewhere (text.bytes, text.split).
    void DrawTextAt(QByteArrayView bytes, qsizetype split, const TextHeight& height);

    // Graphics state and paths.
    void SetColorStroke(qint32 color);
    void SetColorFill(qint32 color);
    void SetDash(float dash, float gap);
    void SetLineWidth(float width);
    void SetLineCap(qint16 cap);
    void SetLineJoin(qint16 join);
    void SetMiterLimit(float limit);
    void MoveTo(float x, float y);
    void LineTo(float x, float y, qint32 options);
    void Rectangle(float x, float y, float width, float height, qint32 options, float radius);
    void Curve(float x1, float y1, float x2, float y2, float x3, float y3, qint32 options);
    void DrawCircle(float x, float y, float radius, qint32 options);
    void Arc(float x, float y, float radius, float startAngle, float endAngle, float ratio, bool pie,
             float rotation, qint16 step, qint32 options);

    // Images. Pixel rows run bottom-up; palette images (depth 1, 4, 8) carry a palette.
    bool LoadImgFromBMPFile(const QString& name, const QString& path, qint32 colorSpace);
    void LoadImgFromArray(const QString& name, const QByteArray& pixels, const QByteArray& palette,
                          qint32 width, qint32 height, quint8 depth, qint32 colorSpace);
    void DrawImg(const QString& name, float x, float y, float width, float height);

    // Fonts.
    void LoadFontStandard(const QString& name, const QString& baseFont, qint32 style);
    void LoadFont(const QString& name, const QString& baseFont, qint32 style);

    // The bytes written from a place on (Place()), to write them again as they are with
    // WriteAgain (what every page of a list repeats): empty when they went to the file meanwhile.
    qint64 Place() const { return filePosition(); }
    QByteArray WrittenSince(qint64 place) const;
    void WriteAgain(const QByteArray& bytes);

    // Stored drawing objects.
    void StartObject(const QString& name, qint32 options);
    void EndObject();
    void DrawObject(const QString& name);

    // Printed width of a text in a font loaded by LoadFont, in the current unit; 0 for others.
    float Length(const QString& text, const QString& fontName, float size) const;
    // The same worked out for several sizes of one text, its characters read once: Length(text,
    // fontName, size) is Length(Measure(text, fontName), size).
    struct TextMeasure {
        bool known = false;  // in a font loaded
        double widths = 0;   // the characters' widths, in thousandths of the size
        qint64 blanks = 0, characters = 0;
    };
    TextMeasure Measure(const QString& text, const QString& fontName) const;
    float Length(const TextMeasure& text, float size) const;

private:
    friend struct PdfCreatorAccess;  // tests

    qint32 WriteObjectStart(qint32& number);
    void WriteObjectEnd();
    void WriteLine(const QString& text);
    void WriteLine(const QByteArray& bytes);  // bytes as they are, then CR LF
    void PaintPath(qint32 options);
    float ConvertToPoints(float value) const;
    float ConvertFromPoints(float value) const;
    static QString FormatPdfNumber(double value, qint16 decimals = 3);
    static QByteArray ASCII85Encode(const QByteArray& bytes);
    bool Leggibmp(const QString& path, QByteArray& pixels, QByteArray& palette, qint32& width,
                  qint32& height, quint8& depth, qint32 colorSpace);
    static QString EscapePdfString(const QString& text);
    // A string of the document information: "(...)" in PDFDocEncoding when every character has a
    // code there, else "<FEFF...>" in UTF-16BE.
    static QByteArray PdfTextString(const QString& text);
    static FontMetrics FontMetricsCourierNew(const qint32& style);
    static FontMetrics FontMetricsTimesNewRoman(const qint32& style);
    static FontMetrics FontMetricsSymbol(const qint32& style);
    static FontMetrics FontMetricsArial(const qint32& style);
    void DrawStoredObjects();

    // Helpers of ours.
    void writeBytes(const QByteArray& bytes);
    QByteArray& pending();  // the bytes not yet in the file, to append to; throws when none is open
    void written();         // after an append: the bytes to the file once they are many
    void writePending();
    void writePoints(std::initializer_list<float> values, const char* op);  // "x y ... op", in points
    qint64 filePosition() const;  // 1-based position of the next byte
    void closeFile();
    void refuseInsideStream(const char* what) const;
    QString point(float value) const;  // converted to points and formatted
    void setColor(qint32 color, const char* grayOp, const char* rgbOp);

    QFile file;
    QByteArray pending_;
    QString textFont_;  // the font last named in a text, and its bytes
    QByteArray textFontBytes_;
    qint16 FileNumber = 0;
    QString FileName;
    QString Title = QStringLiteral("(senza titolo)");
    float PaperWidth = 595.2f;
    float PaperHeight = 842.0f;
    qint32 ScaleMode = 0;
    qint32 Orientation = 0;
    float Margin = 0.0f;
    bool EncodeASCII85 = false;
    qint32 PageCount = 0;  // backs Pages
    std::vector<qint32> PageList;  // the pages' object numbers
    QString FontResources;
    QString FontIndex;
    QString ImageResources;
    QString ObjectResources;
    qint32 ResourcesObject = 0;
    qint32 PagesObject = 0;
    qint32 ObjectCount = 0;
    qint32 LastObject = 0;
    qint64 StreamStart = 0;
    qint16 TrueTypeFontCount = 0;
    float CharSpacing = 0.0f;
    float WordSpacing = 0.0f;
    float HorizontalScaling = 100.0f;  // the PDF default, so Length measures before the first page too
    std::vector<qint64> XrefEntries;  // element i the offset of object i + 1, -1 for none (a year's list writes 100,000)
    std::vector<StoredObject> StoredObjects;
    std::vector<FontMetrics> LoadedFontMetrics;
    bool streamOpen = false;  // a page or stored object is being written
    // The font Length last found: its name, the index text it was found in and its place in
    // LoadedFontMetrics (-1 none), so that a page of cells finds it once.
    mutable QString measuredFont_;
    mutable const QChar* measuredIndex_ = nullptr;
    mutable qsizetype measuredIndexSize_ = -1;
    mutable int measuredMetrics_ = -1;
};
