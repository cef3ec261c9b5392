#pragma once
// "Storico Zorid-->Cassa": the closed-order history of another installation's restaurant
// accounting file (DbNew\DBContabilita.mdb under the program folder) copied into this
// installation's cash-desk sale lines: each history line one Movimenti row and one
// MovimentiScarico row, shaped like a receipt's. Every run appends the whole history again.
#include <QString>
#include <functional>

// The other installation's file.
QString historySourceFile();

struct HistoryTransfer {
    int copied = 0;       // lines written (each one row in both tables)
    bool complete = false;  // false: the file could not be read or a line failed (error logged)
    QString error;
};

// The copy without its question. progress gets the count after each line; the lines are saved in
// batches, each line both rows or neither; a failing line ends the copy with the lines before it
// kept. object labels the logged failure.
HistoryTransfer transferRestaurantHistory(const QString& object, const std::function<void(int copied)>& progress = {});

// The key: asks "Vuoi proseguire? " (yes/no, only "6" goes on), then copies with the count in the
// caption; a failure is told with the lines copied. False when not confirmed.
bool storicoZoridCassa(const QString& object, const std::function<void(int copied)>& progress);
