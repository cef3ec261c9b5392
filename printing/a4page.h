#pragma once
// The A4 pages of lists and documents printed through the printer wrapper: the page set-up with
// frame, letterhead, title block and column headings, the body rows with their page breaks, the
// footer and free fields. They read the print array (VetStampa) and share the page state PaginaA4.
//
//   newPrintArray(); ... fill elements 0, 1, 3 ...
//   SetStampaDefault(1, false);
//   if (NumeroErrore > 0) return;           // not printed
//   for (row : rows) { VetStampa()[2].Testo[k] = ...; StampaRigaCorpo(0); }
//   StampaPiedeDocumento(true, 1);          // ends the print job
//
// Positions are millimetres from the top-left corner of the sheet, font sizes points.
#include <QString>

struct PaginaA4State {
    double Sinistra = 0, Alto = 0, Destra = 0, Basso = 0;  // the page frame
    double LarghezzaCornice = 0, AltezzaCornice = 0;
    double YPiede = 0;     // the page's bottom text line: 282 portrait, 200 landscape
    double YTitolo1 = 0;   // Alto + 10
    double YTitolo2 = 0;   // Alto + 19
    qint16 YIntestazione = 0;   // Alto + 25: the line under the headings
    qint16 RighePerPagina = 0;
    qint16 RigaCorrente = 0;    // body rows printed on the current page
    qint16 NumeroPagina = 0;    // 0 before the first page of a print
    float MargineSinistro = 7.0f;
    bool Verticale = false;     // the current print is portrait
    // Kept from the print's first page for its continuation pages.
    qint16 TipoDocumento = 0;   // the kind of the print
    double AltoTitoli = 0;      // top of the title block
};

PaginaA4State& PaginaA4();

// Starts a page. TipoDocumento: 0 list (portrait when listaVerticale, else landscape), 1 document
// with an addressee, 2 invoice or receipt. Continuazione: a page after a page break, with the
// frame and kind of the print's first page. NumeroErrore is above 0 afterwards when the page could
// not be set up (printer not ready included), and the callers then stop.
void SetStampaDefault(qint16 TipoDocumento, bool Continuazione, bool listaVerticale = false);

// Prints the cells of element 2 under the headings and empties them. RigaTotale: 0 normal row
// (may turn the page when it fills it), 1 bold total row, anything else keeps the boldness; only
// normal rows turn the page.
void StampaRigaCorpo(qint16 RigaTotale);

// The footer (0 list totals in rounded boxes, 1 signature and document totals); FineDocumento
// ends the print job. The next print starts at page 1.
bool StampaPiedeDocumento(bool FineDocumento, qint16 TipoDocumento);

// A free text at (PosX + 1, PosY): DimCarattere points (0: 12), bold when Normale is 0.
bool StampaCampo(const QString& TestoCampo, qint16 PosX, qint16 PosY, qint16 DimCarattere, qint16 Normale);
