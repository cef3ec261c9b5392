#pragma once
// The A4 printer wrapper: texts, rounded frames and pictures placed in millimetres from the
// top-left corner of the sheet, on the program-wide printer (Printer()).
//
//   ClsPrint& p = sharedPrint();
//   p.setFontsize(12); p.setFontBold(true);
//   QString t = "Fattura";
//   p.PrintLeft(57, 5, t, 0, 0);
//   p.EndDoc();
//
// Every instance draws on the one printer, so a font set through one is seen by all. The origin
// shift (the printer's unprintable margins) is taken from the printer in use at each call, so a
// switched printer never prints with the margins of the one before. A failing drawing shows the
// "ClsPrint" message, sets NumeroErrore to 1 and ErroreStampa, and does not reach the caller.
#include <QImage>
#include <QString>

#include <memory>

class QFile;

class PrintSurface;

// A drawing of the printer wrapper failed in the current print job. Cleared when a print starts
// (the A4 set-up of a new print) and when a job ends.
extern bool ErroreStampa;

class ClsPrint {
public:
    ClsPrint();

    void setSpaziaturaLinea(float spaziatura);  // a negative value is stored as 1
    float SpaziaturaLinea() const { return spaziatura_; }

    void setFontsize(qint16 size);
    qint16 Fontsize() const;  // rounded, halves to even
    void setFontName(const QString& name);
    QString FontName() const;
    void setFontBold(bool on);
    bool FontBold() const;
    void setFontItalic(bool on);
    bool FontItalic() const;
    void setFontUnderline(bool on);
    bool FontUnderline() const;
    void setForeColor(qint32 color);  // a value that is no RGB colour sets black
    qint32 ForeColor() const;
    void setPaperSize(qint32 size);
    qint32 PaperSize() const;
    void setCopies(qint16 copies);
    qint16 Copies() const;
    void setPrintQuality(qint32 quality);
    void setColorMode(qint32 mode);
    // 1 portrait, 2 landscape; throws when the printer cannot take it (the readiness test).
    void setOrientation(qint32 code);
    void setDrawStyle(qint32 style);
    void setDrawWidth(qint16 width);

    float CurrentX() const;
    void setCurrentX(float x);
    float CurrentY() const;
    void setCurrentY(float y);

    qint16 FontCount() const;
    QString Fonts(qint16 index) const;
    float PageHeight() const;  // printable height plus twice the unprintable top margin
    float PageWidth() const;
    qint16 Page() const;

    // Texts. A text with carriage returns prints one trimmed line under the other (indent on the
    // first only, SpaziaturaLinea between them); a one-line text is fitted into WidthMax (mm, 0
    // for no limit) and the fitted text is written back into Testo. A negative XPos or YPos keeps
    // the printer's current coordinate.
    void PrintLeft(float XPos, float YPos, QString& Testo, float Rientro, qint16 WidthMax);
    void PrintRight(float XPos, float YPos, QString& Testo, float Rientro, qint16 WidthMax);
    void PrintCentre(float XPos, float YPos, QString& Testo, qint16 WidthMax);
    // A rectangle outline; with Rounded > 0 rounded corners, the radius cut to half the smaller
    // side (and written back).
    void PrintShape(float StartX, float StartY, float ObjWidth, float ObjHeight, float& Rounded);
    // The picture at (StartX, StartY): Height and Width above 0 stretch it; one of them exactly 0
    // keeps the picture's own size in that direction; anything else prints it at its own size.
    void PrintPicture(float StartX, float StartY, const QImage& picture, float Height, float Width);

    float TextWidth(const QString& text) const;
    float TextHeight(const QString& text) const;

    void EndDoc();
    void NewPage();
    void KillDoc();

private:
    enum class Align { Left, Right, Centre };
    void printText(Align align, float XPos, float YPos, QString& Testo, float Rientro, qint16 WidthMax);
    QString fitted(Align align, QString text, qint16 widthMax) const;
    void SegnalaErroreStampa(const QString& number, const QString& description);
    PrintSurface& printer() const;
    float OrigineX() const;
    float OrigineY() const;

    float spaziatura_ = 0;
};

// The instance of the printing layer's A4 routines.
ClsPrint& sharedPrint();

// Carriage returns of a text, and its line i (0-based) with the blanks around it removed; a line
// feed right after a carriage return belongs to the break.
int ContaRighe(const QString& text);
QString EstraiRiga(const QString& text, int index);

// A holder of one open text file under a file number of its own (the next one free, 1 to 511,
// as the wrapper's callers number their files). Open for output when mode is non-zero, for input
// when it is 0; handle() is 0 while no file is open. The file is closed when the holder goes.
class ClsPrintDoc {
public:
    ClsPrintDoc();
    ~ClsPrintDoc();
    ClsPrintDoc(const ClsPrintDoc&) = delete;
    ClsPrintDoc& operator=(const ClsPrintDoc&) = delete;

    void OpenFile(const QString& Filename, qint32 mode);
    QString Filename() const { return filename_; }
    qint16 handle() const { return handle_; }
    void CloseFile();

private:
    std::unique_ptr<QFile> file_;
    QString filename_;
    qint16 handle_ = 0;
};
