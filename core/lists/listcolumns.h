#pragma once
// Shared routines over the rows and columns of a list: column widths kept in Liste.ini of the
// program folder (section per list, keys Campo1..CampoN, widths in twips), the station's list
// font, header translation, column count, row copies and select-all.
//
//   QString sezione;                                       // empty: the list's own name
//   LeggiLarghezzaCampiLista(lv.model(), 6, sezione, lv.model());   // on load
//   ScriviLarghezzaCampiLista(lv.model(), 6, sezione);              // on leaving the window
#include "core/base/listmodel.h"

#include <QString>

// Liste.ini of the program folder (system form).
QString listeIniPath();

// Applies the list font and the stored widths of columns 1..N, translating the headers. A column
// without a stored width (missing or empty value) takes the reference list's width, written at
// once, when a section was given; otherwise it keeps its width. An empty section becomes the
// list's name, handed back.
void LeggiLarghezzaCampiLista(ListModel& list, qint16 n, QString& sezione, const ListModel& riferimento);

// LeggiLarghezzaCampiLista for a list whose shown columns stay shown: a stored width of 0 for a
// column the list shows (wider than 0 as designed) leaves the designed width. A border cannot be
// dragged to nothing, so such a 0 is another design's (a layout or a window whose list of the
// same name hides that column).
void readWidthsKeepingShownColumns(ListModel& list, qint16 n, QString& sezione, const ListModel& riferimento);

// The section of a list in the 800x600 layout of a window designed apart for that screen: the
// 1024x768 layout's section followed by "800x600". The two designs differ (a column one layout
// hides the other shows), so each keeps its own widths.
QString smallLayoutSection(const QString& section);

// Stores the widths of columns 1..N that differ from the stored ones; unchanged widths cause no write.
void ScriviLarghezzaCampiLista(ListModel& list, qint16 n, QString& sezione);

// The number of columns, at most 45.
qint16 NumeroCampiLista(const ListModel& list);

// Replaces the rows of destination with the rows of source whose cell k contains text (case
// ignored; an empty text takes every row), with the text and sub-items 1..N-1.
void CopiaLista(ListModel& destinazione, const ListModel& sorgente, qint16 n, const QString& testo, qint16 k);

// Checks every row, or unchecks them all when the first row is checked; shows check boxes and
// widens a first column narrower than 300 twips to 320.
void SelezionaDeselezionaLista(ListModel& list);
