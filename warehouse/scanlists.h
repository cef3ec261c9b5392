#pragma once
// The scale and game products of the stock items (Magazzino of Dati\DbBar), which the filter of
// scanned codes reads: a scale product's category begins with "BILANCIA" (one of them, whose
// category also holds "PESO", stands for the generic weight label), a game product's with "GIOCO".
//
// Layout of a loaded list: the n items found at 0..n-1 in the order the database returns them and
// a spare at n (upper bound n); no item found leaves upper bound 1 with an empty element 0. Readers
// scan 0..size()-2. Before the first load a list is empty.
#include <QString>
#include <vector>

struct RecordProdottoBarCode {
    QString BarCode;
    QString Descrizione;
    QString CodMateriale;  // as the stock item keeps it
};

extern std::vector<RecordProdottoBarCode> VettoreBilance;
extern std::vector<RecordProdottoBarCode> VettoreGiochi;
extern QString BarCodePeso;

// Reload VettoreBilance with BarCodePeso, and VettoreGiochi. A row that cannot be read is logged
// and the load goes on.
void caricacodbarbilance();
void CaricaListaGiochi();
// Both lists from one pass over the stock items (the start-up's step).
void caricaListeScansione();
