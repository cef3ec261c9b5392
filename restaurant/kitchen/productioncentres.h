#pragma once
// The production centres in memory: the centre table CentriStampaRam (from AreeProduzione, the
// printer rows of ListaStampanti and the centre keys of StFisc.ini) and the port table
// PorteCentriRam. Routing and printing ask these, never the tables.
//
//   CaricacentriStampanti();
//   const qint16 i = CercaCentroStampa("Cucina", 0);
//   const qint16 port = CentriStampaRam[i].NumeroPorta;   // element 0 is blank: port 0
//
// Element 0 of CentriStampaRam is never filled, so a result used unchecked reads as "no centre".
// PorteCentriRam holds the centres at 0..n-1 and one blank element n.
#include <QString>
#include <vector>

struct RecordCentroStampaRam {
    QString NomeCentro;
    QString Collegamento;      // COM as read
    QString StatusStampante;   // Status of the centre's ListaStampanti row
    QString TipoCentro;        // keyword of invoice, receipt, pre-bill or production; empty: not in use
    QString TipoCollegamento;  // "Ser", "Eth", "Drv"; empty: not in use
    qint16 NumeroPorta = 0;
    qint16 PortaCoda = 0;  // the print-queue port: n, n + 10 ("VIR:") or n + 20 ("RAD:")
    QString IndirizzoRete;     // Status again for an "Eth" centre
    bool Remoto = false;
    QString PcSala;
    QString PercorsoSala;
    bool PortaRegistratore = false;
    qint16 NumeroBeep = 0;
    bool PonteZero = false;
    QString NomeFont;
    float DimensioneFont = 0;
    bool CorsivoFont = false;
    bool GrassettoFont = false;
};

struct RecordPortaCentroRam {
    QString NomeCentro;
    qint16 PortaVirtuale = 0;  // VIR:n -> n + 10, RAD:n -> n + 20, COM:n -> n
    qint16 NumeroPonte = 0;
    QString NomeHD;
    qint16 PortaSeriale = 0;
};

extern std::vector<RecordCentroStampaRam> CentriStampaRam;
extern std::vector<RecordPortaCentroRam> PorteCentriRam;

// Rebuilds CentriStampaRam. A failing step of a row is logged and the row is still added; a table
// that cannot be read leaves element 0 alone.
void CaricacentriStampanti();

// Index of the first centre matching key under mode; 0 when none.
//   0 name, ignoring case   1 port number as plain decimal text   3 printer name, ignoring case
//   10 name, ignoring case, of a centre on a room station          other: none
qint32 CercaCentroStampa(const QString& key, qint16 mode);

// NumeroPorta of the first centre of that name; 0 when none.
qint16 CercaNomeCentro(const QString& name);

// Rebuilds PorteCentriRam. Returns false when the centres cannot be read (logged).
bool LoadProductionCentrePorts();

// The start-up step of the main window: the port table, and when the centres cannot be read the
// plain message "ERRORE DI ACCESSO AI DATI DEI CENTRI DI PRODUZIONE - IMPOSSIBILE CONTINUARE"
// and the end of the program at once, its windows left as they are.
void StatoCentriProduzione();

// The document centres ("Fattura", "Ricevuta", "Preconto", "FattureRicevute") are stored under
// their keyword, the same on every station; the station knows them by its own word for it
// (parolaChiave), which the routing asks for. Older builds stored the station's word: both forms
// are read.
//   documentCentreKeyword("Invoice") == "Fattura" on an English station; empty for "Cucina".
QString documentCentreKeyword(const QString& name);
// What to store for a centre name as typed or chosen: its keyword, else the name itself.
QString storedCentreName(const QString& name);
// The name a station knows a stored centre by: its word for a document centre, else the name.
QString stationCentreName(const QString& stored);

// Pieces of the port reading, shared with the set-up window.
qint16 virtualPortNumber(const QString& virtualCom);  // VIR:/RAD:/COM: as in PorteCentriRam
// The port number of a VirtualCom text: every "COM:" removed, 0 when the rest is no number.
qint16 centrePortNumber(const QString& virtualCom);
