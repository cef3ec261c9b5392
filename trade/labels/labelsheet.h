#pragma once
// A sheet of barcode labels drawn on a surface: the grid of labels (left to right, then top to
// bottom, one page per sheet), each label with its barcode, readable code, texts, symbology name
// and corner marks. The label sheet window ESF0BARC collects the settings and the rows; the
// drawing itself needs no window.
//
//   LabelSheet sheet;                       // the window's defaults: 2 x 10 labels of 72 x 23 mm
//   sheet.tipo = "EAN13";
//   if (!codeRefused(sheet, code)) drawLabelSheet(Printer(), sheet, rows);
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

class PrintSurface;

struct LabelSheet {
    int across = 2, down = 10;                      // labels per sheet
    double labelHeight = 23, labelWidth = 72;       // mm
    double top = 1, left = 1, gapV = 2, gapH = 2.5;  // margins and gaps, mm
    QString tipo = QStringLiteral("39");            // symbology code
    int digits = 0;                                 // exact code length the symbology wants, 0 free
    double barHeight = 12, module = 0.39;           // mm
    bool corners = true;
    bool readable = true, readableBelow = false;
    bool symbologyName = true;
    int copies = 1;
    QString des;  // description under the bars, the same on every label
    // The room the description takes under the bars when set: the height of the text as typed,
    // which it keeps once cut to fit (fitDescription); else the height of des.
    std::optional<double> desHeight;
    double xfDes = 1, xfVarie = 1, xfCl1 = 1, xfCl2 = 1, xfCl3 = 1;
};

// The code and texts of one checked row.
struct LabelRow {
    QString codice, varie, cl1, cl2, cl3;
};

struct LabelPlace {
    int page = 1;    // from 1
    QPointF topLeft;  // mm
};
// Where the n-th label (from 0) of a run stands.
LabelPlace labelPlace(const LabelSheet& sheet, int n);

// Whether the encoder refuses the code (its bar string carries an error marker).
bool codeRefused(const LabelSheet& sheet, const QString& codice);
// What the refusal says ("Cod.non numerico" and the code on the next line); empty when the code
// can be drawn, and for a marker the sheet has no words for.
QString codeRefusal(const LabelSheet& sheet, const QString& codice);

// Whether the code's bars (their module count times the module) are wider, or the bar height
// taller, than the label.
bool barsExceedLabel(const LabelSheet& sheet, const QString& codice);

// The description cut from its end until it fits the label's width at its font; empty when not
// even its first character fits.
QString fittedDescription(PrintSurface& target, const LabelSheet& sheet);
// Cuts the sheet's description so (fittedDescription), keeping the height of the text as typed.
void fitDescription(PrintSurface& target, LabelSheet& sheet);

// Draws copies labels for each row, a new page for each further sheet, and ends the document.
// A row whose code is refused keeps its place with its texts and no bars (the run checks its code
// field first, codeRefused).
void drawLabelSheet(PrintSurface& target, const LabelSheet& sheet, const std::vector<LabelRow>& rows);
