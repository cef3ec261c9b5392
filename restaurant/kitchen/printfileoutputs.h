#pragma once
// The station's outputs of a print file, plugged into the print router at library load:
//
//   StampaSuLpt1(file)                 the program's printer (Printer()), in the font of root
//                                      StFisc.ini [ST] FontNameParallelPrn, FontSizeParallelPrn,
//                                      FontBoldParallelPrn (bold only on exactly "Vero"),
//                                      FontCorsivoParallelPrn (italic unless exactly "Falso");
//   StampaChiusuraSuMisuratore(file)   line by line as a non-fiscal receipt on the Epson printer;
//   StampaTM675(device, file, kind)    to the order-terminal print queue through the main
//                                      window's notice: 1 pre-bill, 2 receipt, 3 invoice.
//
// Lines of "_____" divide a file into zones; on the printer the lines between the first and the
// third of them are "name amount" rows: the name at the left margin, the amount ending at 3500
// twips. Other lines with "|C" are centred on 5350 twips. Layout codes never reach the paper;
// the closing "Fine" prints as an empty line.
#include "printing/printfile.h"

#include <QString>

void StampaSuLpt1(const QString& file);
// The same layout for a file already read (the router's parallel route).
void printOnParallelPrinter(const printfile::PrintFile& content);

void StampaChiusuraSuMisuratore(const QString& file);

void StampaTM675(const QString& device, const QString& file, qint16 kind);
