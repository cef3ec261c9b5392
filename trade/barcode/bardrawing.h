#pragma once
// Draws a bar string of the barcode module (barcodeencoder.h) on a drawing surface: bars as filled
// rectangles whose edges fall on whole device dots, then, on request, the readable code in the
// symbology's own layout, under the bars or inside their lower edge on a white band.
//
//   surface.current = {x, y};                                  // top-left of the first bar, mm
//   disegna_barre(surface, barre, "5901234123457", "EAN13", 12, 0.33, kReadable | kReadableBelow);
//
// Lengths are millimetres, as the surface has them. No quiet zone is drawn: a caller that needs
// one leaves it (barcode::quietZones).
#include <QString>

class PrintSurface;

constexpr int kReadable = 1;       // print the readable code
constexpr int kReadableBelow = 2;  // under the bars (else inside their lower edge)

void disegna_barre(PrintSurface& target, const QString& barre, const QString& testo, const QString& tipo,
                   double altezza, double modulo, int opzioni);

// Page control of a label run: a new page once something stands on the current one; the end of
// the document. Both act on paged targets only (a surface whose job is open).
void nuova_pagina(PrintSurface& target);
void chiudi_stampa(PrintSurface& target);
