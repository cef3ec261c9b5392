#pragma once
// Tickets by production centre, the main window's second kitchen-ticket road beside the order
// saving's: one order's lines gathered into the centre ticket vector, then one ticket per centre
// written as a print file and queued for the order-terminal program.
//
//   if (PreparaStampaAutomatica(numComanda, QString())) ...   // starts from PortatePalmare
//   StampaCentriProduzione();                                 // prints VetStampaCentri
//
// Both are members of the main window that nothing calls yet; PortatePalmare is filled by no one,
// so a preparation ends at its first check.
#include "platform/currency.h"

#include <QString>
#include <vector>

// One dish row of an order as an order terminal reported it.
struct RecordPortataPalmare {
    QString NumOrdine;
    QString CodCliente;
    QString note;  // copied into the ticket lines, read by no one
    QString NumTavolo;
    QString Sala;
    QString CodPiatto;
    QString NomePiatto;
    qint16 number = 0;         // copied as it is
    platform::Currency value;  // copied as it is
    qint16 Quantita = 0;
    QString StatoPiatto;  // "ELI": deleted on the terminal
    double Peso = 0;
    qint16 PortaCentro = 0;
    QString CentroProduzione;
    qint16 CodVariante = 0, CodVariante2 = 0, CodVariante3 = 0, CodVariante4 = 0;
    QString Cameriere;
};

// One line of a centre ticket; every line carries the order's header (customer, table, room,
// covers, waiter).
struct RecordRigaStampa {
    QString CodCliente;
    qint16 number = 0;         // from a deleted terminal row
    platform::Currency value;  // from a deleted terminal row
    QString note;              // from the first terminal row
    QString Tavolo;            // the table's label without its covers part
    QString CodTavolo;
    QString Sala;
    QString CodPiatto;
    QString NomePiatto;
    qint16 Quantita = 0;
    qint16 Coperti = 0;
    QString StatoPiatto;  // "NEW", "MOD", "ELI", "NOR" (already sent, unchanged)
    QString Varianti;     // variant texts joined by "#"
    qint16 Peso = 0;      // grams, 0 for none
    bool Stampata = false;
    QString TempoAttesa;
    qint16 PortaCentro = 0;  // print-queue port of the centre
    QString CentroProduzione;
    qint16 CodVariante = 0, CodVariante2 = 0, CodVariante3 = 0, CodVariante4 = 0;
    QString Cameriere;
};

struct CentreTicketState {
    std::vector<RecordPortataPalmare> PortatePalmare;
    std::vector<RecordRigaStampa> VetStampaCentri;  // its size is the number of ticket lines
};
CentreTicketState& centreTickets();

// Rebuilds VetStampaCentri for the order: first the terminal rows deleted on the terminal, then
// every TabellaOrdiniCucina line of the order, each with the dish's name and centre (TabellaPiatti)
// and the centre's port (PorteCentriRam). Does nothing and answers false while PortatePalmare is
// empty; otherwise false when the order's header row or its table is missing (the lines are built
// all the same). A dish missing from TabellaPiatti is logged and its line keeps an empty name and
// no centre, so it goes on no ticket. sCodiceCliente is not used. Failures are logged ("Funz.Stampa") and the next step runs.
bool PreparaStampaAutomatica(const QString& NumComanda, const QString& sCodiceCliente);

// One ticket per centre of VetStampaCentri, in the order the centres first occur (ignoring case;
// lines "NOR", without centre or of the not-in-use centre bring none; at most 30): each numbered
// by the print counter, written as Stampa<n>.txt in the print folder, then queued in the shared
// CodaComandi ("PRINTER") under the order-terminal flag. The lines printed are marked Stampata.
// A ticket whose file could not be written, or that has no port, is not queued (logged).
// Settings: StFisc.ini [StampaCentro] STAMPA_COPERTI (exactly "Vero" prints the covers),
// [DatiStampa] StampaProgressivo, the member-table and code-only switches of Zorid.ini.
void StampaCentriProduzione();
