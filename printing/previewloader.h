#pragma once
// The one way a window hands a list to the print preview, and the list print of the list
// windows (an addressee block and up to three column totals over the list).
//
//   PreviewCaller caller{"frmClienti"};
//   qint16 kind = 0; QString name = "ListaClientiProgramma";
//   CaricaAnteprimaStampa(lista, 15, kind, name, caller, "", "", PrintJob::fromPrintArray());
//
// The preview is shown through a presenter: the window FrmAnteprimaStampa by default, a double
// in the tests. The call returns when the preview is closed.
#include "core/base/listmodel.h"
#include "printing/previewmodel.h"
#include "printing/printjob.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The calling window as the loader sees it; every part is optional.
struct PreviewCaller {
    QString name;  // the window's name: selects where an invoice's totals come from
    std::function<void(bool)> showLoading;           // its loading notice
    std::function<void(int, int)> progressRange;     // its progress bar: Min, and Max unless it is below Min
    std::function<void(int)> progressValue;          // ... and Value
};

// Shows the loaded preview modally and returns when it is closed. writesPdfFirst: the presenter
// writes the preview's PDF (CreaFilePdf) before anything reads its totals, as the window's first
// activation does; a list print's sums over a list of rows on demand are then added up as the
// PDF's pages print the rows. Any other presenter is shown them added up.
using PreviewPresenter = std::function<void(PreviewModel&)>;
void setPreviewPresenter(PreviewPresenter presenter, bool writesPdfFirst = false);  // empty: the preview window
PreviewPresenter previewPresenter();
// The preview window registers itself here when the library loads.
void setDefaultPreviewPresenter(PreviewPresenter presenter, bool writesPdfFirst = false);

// Copies the list, the job's header and totals and the saved settings of the list into a fresh
// preview and shows it. TipoDocumento 5 becomes 2 and 6 becomes 0; NomeLista becomes "File_" and
// the name; both in the caller's variables.
// False when the preview's last print did not reach the printer (it has told why).
bool CaricaAnteprimaStampa(const ListModel& Lista, qint16 NumeroCampi, qint16& TipoDocumento, QString& NomeLista,
                           const PreviewCaller& FormChiamante, const QString& TaskAutomatico, const QString& NomeFile,
                           PrintJob job);
// The preview filled as CaricaAnteprimaStampa fills it, not shown.
void fillPreview(PreviewModel& preview, const ListModel& Lista, qint16 NumeroCampi, qint16& TipoDocumento,
                 QString& NomeLista, const PreviewCaller& FormChiamante, const QString& TaskAutomatico,
                 const QString& NomeFile, PrintJob job);

// The sum of sub-item Colonna (1 = the list's second column) over every row: "Euro", "Dollar"
// and "Ksch" taken out, cells that are no number skipped, each cell read exactly (to four
// decimals). Throws AppError 35600 for a column that cannot be summed.
platform::Currency CalcolaTotaleLista(const ListModel& list, qint16 Colonna);

// What the list print needs of the customer and hotel areas.
struct CustomerLines {
    QString Ragione_Sociale, Indirizzo, Cap, Citta, P_IVA, Cod_Fisc;
};
struct ListPrintNeighbours {
    // The in-memory customer of that code; nothing when there is none.
    std::function<std::optional<CustomerLines>(qint32 code)> customer;
    // The customer codes of the occupants of a booking (room false) or of the checked-in
    // booking of a room (room true).
    std::function<std::vector<qint32>(qint32 id, bool room)> occupants;
    // The booking number shown by the room bill window.
    std::function<QString()> roomBillBooking;
};
ListPrintNeighbours& listPrintNeighbours();
void resetListPrintNeighbours();
// The program's own neighbours (the hotel installs them at start), used where listPrintNeighbours()
// leaves one empty; no state reset clears them.
void setDefaultListPrintNeighbours(ListPrintNeighbours n);

// Prints a list window's list through the preview. Titles and the customer code come back
// changed as the caller's variables. Totale columns count from 1 (the item text). False when the
// preview's last print did not reach the printer (the preview has told why).
bool StampaLista(const ListModel& Lista, QString& Titolo1, QString& Titolo2, qint16 NumeroCampi, qint16 ColonnaTotale1,
                 qint16 ColonnaTotale2, qint16 ColonnaTotale3, const QString& Intestazione, qint32& CodCliente);
