#pragma once
// The print array: what a list print or an A4 document carries from the window that asks for it
// to the routines that show, print or export it.
//
//   element 0  header: 1-4 addressee lines, 5 first title, 6 second title, 7 notes or "*",
//              8-10 a document's destination (shown when slot 8 is not "*")
//   element 1  printed columns: titles with Larghezza (mm) and Allineamento, "*" after the last
//   element 2  the body row about to be printed (emptied by the row printer)
//   element 3  totals, "*" after the last, with their Dimensione and Grassetto
//   element 4  a second totals line of some documents
//
// Data start at slot 1; readers look for "*" only within their own range of slots.
#include "core/base/listmodel.h"

#include <QString>
#include <array>
#include <vector>

struct RigaStampa {
    static constexpr int kSlots = 51;
    std::array<QString, kSlots> Testo;
    std::array<qint16, kSlots> Larghezza{};
    std::array<qint16, kSlots> Allineamento{};  // 0 left, 1 centred, anything else right
    std::array<qint16, kSlots> Dimensione{};
    std::array<bool, kSlots> Grassetto{};
};

// The program-wide print array; a writer rebuilds it with newPrintArray().
std::vector<RigaStampa>& VetStampa();
// Empties the array and gives it elements 0 to 4, all slots empty.
void newPrintArray();

// Number of slots before the first "*" among slots 1 to last (0 when none of them holds it).
int slotsBeforeEnd(const RigaStampa& element, int last = 19);

// What DefinisciVetStampa reads from the print preview and writes back into it.
struct PreviewPrintSettings {
    QString TxtTitolo1, TxtTitolo2, TxtNoteStampa;
    QString TxtNumeroCampi;   // number of list columns offered
    QString TxtTipoDocumento; // "1" or "2" for documents
    struct Campo {
        bool ticked = false;  // CkCampoStampa(j) value 1
        bool visible = true;  // CkCampoStampa(j) visible
        QString larghezza;    // TxtLarghezzaCampo(j): written "0" for a column left out
    };
    std::vector<Campo> campi;           // by index j = 0, 1, ...
    ListModel* lista = nullptr;         // ListaAnteprimaStampa: its column headers
    bool verticale = true;              // OptStampa(0): portrait
    std::array<QString, 8> totali;      // captions of CkStampaTotali(0..7)
};

// Rebuilds titles, notes, columns and (for lists) totals of VetStampa from the preview. A column
// left out gets width "0" in its box and in the list. Failing steps are logged
// ("Funz.Stampa", "DefinisciVetStampa") and skipped.
void DefinisciVetStampa(PreviewPrintSettings& preview);
// The same over a print job's own array.
void DefinisciVetStampa(PreviewPrintSettings& preview, std::vector<RigaStampa>& array);
// Its last step for a list: the totals' captions, up to the last one not blank, into element 3.
void DefinisciTotaliVetStampa(const std::array<QString, 8>& totali, std::vector<RigaStampa>& array);
