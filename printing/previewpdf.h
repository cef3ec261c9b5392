#pragma once
// The PDF image of a preview's pages: a page header with company block, addressee, titles, frame
// and column headings on every page, the rows of the preview list, and on the last page the
// totals box of a list or the footer of a delivery note (kind 1) or invoice (kind 2). Pages are
// 21 x 32 cm; positions in centimetres from the bottom-left corner.
#include "printing/previewmodel.h"

#include <QString>

// Frame values of a preview's pages (also stored in PaginaA4).
struct PreviewPageFrame {
    double L = 1.0, R = 20.0, W = 19.0, B = 2.8, T = 24.0, H = 21.2, C = 27.0, P = 0.2;
    int N = 37;  // a page holds N - 1 rows
};
PreviewPageFrame previewPageFrame(bool list, bool logo, bool addressee, bool moreInfo);

// The rounded box around the totals of a list's last page (x, y of its bottom-left corner,
// width, height): it grows to the left with the columns of totals it holds.
struct PreviewBox {
    double x, y, w, h;
};
PreviewBox listTotalsBox(int count);

// SetUp.ini [FatturaHotel] StampaMoreInfo of the program folder: on unless it is not "Vero".
bool stampaMoreInfo();

// Writes the preview's PDF to preview.pdfPath() (an existing file is replaced) and records it
// as the job's output file. Returns false when the preview was interrupted or a step failed
// (logged as FrmAnteprimaStampa / CreaFilePdf; the file then stays incomplete).
bool CreaFilePdf(PreviewModel& preview);
