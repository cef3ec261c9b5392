#pragma once
// The in-memory production-centre table, as far as the product table needs it: each centre's
// name and port number, its room-station PC and its ticket-printer flag, read from
// AreeProduzione. Element 0 is always blank; the centres are elements 1..n in the table's order.
#include <QString>
#include <vector>

struct RecordCentroStampaRam {
    QString NomeCentro;      // CentroP, or NameRpt when CentroP is blank
    qint16 NumeroPorta = 0;  // VirtualCom without "COM:", 0 when that is no number
    bool Remoto = false;     // prints on a room station
    QString PcSala;          // that station's PC name
    QString PercorsoSala;    // SalaOperativa as read
    bool PonteZero = false;  // Ponte is 0
};

std::vector<RecordCentroStampaRam>& CentriStampaRam();
void resetProductionCentres();

void CaricacentriStampanti();

// Index of the first centre matching the key: mode 0 by name (case ignored), 1 by port number
// text, 10 by name among the centres of a room station; 0 when none.
int CercaCentroStampa(const QString& chiave, int modo);
