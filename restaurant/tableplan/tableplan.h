#pragma once
// The shared routines of the table plan: drawing a room on the plan window of the station's
// layout, the current room, table buttons enabled by room, the table's record in VettoreTavoli,
// and freeing a table. They act on tablePlanForm() (restaurant/tableplan/tableplanform.h).
//
//   RiposizionaSuSala("Sala 1");          // current room, SetRun.INI, tables, room panel
//   CaricaTavoli(sala, 3);                // refresh: current places, furniture left alone
//   if (int k = CercapuntDati(12); k >= 0) VettoreTavoli[k].ColoreStato = ...;
#include <QString>
#include <QStringList>

// The table-plan state of this station, one value per name.
struct TablePlanSession {
    // Editing modes: moving tables (clicks open nothing, drawing draws nothing), drops move the
    // dragged control, resizing a table (drawing draws nothing).
    bool SpostaTavoliAttivo = false;
    bool RilascioTavoliAttivo = false;
    bool RidimensionaTavoloAttivo = false;
    // Opening a table for order taking.
    qint16 CodTavoloAperto = 0;         // the table last opened on this station
    bool PresaComandaInCorso = false;   // from the lock granted to the end of the press
    QString CameriereRiconosciuto;      // waiter recognised by the waiter code; empty when refused
    QString ModoComanda;                // "Modifica" (open order) or "nuova"
    qint16 TavoloCodiceCliente = 0;     // table shown by the customer window while it asks
    // The waiter-code switch: SetUp.ini [PresaComanda] UsoCodiceCam is "VERO" (any case).
    bool UsoCodiceCam = false;
    // Working state of the plan window, cleared at its load.
    qint16 TavoloDaModellare = 0;
    int ElementoArredoSelezionato = 0;
    int TavoliSelezionati = 0;
    int NumeroRichiesteConto = 0;
    // The split list of the table-plan module.
    QStringList VettoreSplit{QStringLiteral("0")};
};
TablePlanSession& tablePlan();
void resetTablePlan();

// The state of one table as the plan draws it.
struct TableLook {
    quint32 colour = 0;
    QString bookingName;  // empty: no named booking
    QString bookingTime;
};

// The button caption of a table label: the label cut before the line break that precedes "Cop"
// (case-sensitive); the whole label when it holds no "Cop".
QString tableCaption(const QString& label);
// The identifier of a table in its label, as tableCaption; false when "Cop" stands in the first
// two characters, where no identifier can be cut.
bool tableIdentifier(const QString& label, QString& identifier);

// Draws room sala: modo 0 or 3 current places, 1 default places; 3 leaves the furniture alone.
// Draws nothing while tables are moved or resized. When the room's tables cannot be read the
// station is told and the plan is kept as it is.
void CaricaTavoli(QString& sala, qint16 modo);
// Enables (disabilita false) or disables every table button of the room; nothing on a light station.
void Cercacoltav(const QString& sala, bool disabilita);
// Index of the table's record in VettoreTavoli; -1 when the table has none.
int CercapuntDati(qint16 numTavolo);
// Makes the room current, records it in SetRun.INI, draws it and its room panel; nothing for "".
void RiposizionaSuSala(const QString& sala);
// Leaves the moving mode, makes a non-blank room current and draws it.
void CaricaSale(const QString& sala);
// Hides every table button of every room.
void ScaricaITavoli();

// Frees a table: Unito false in TabellaTavoli, its VettoreTavoli record free (state 0, ColoreLibero).
void ChiudiTavolo(const QString& numTavolo);
// The split list back to one element, "0".
void AzzeraVettoreSplit();

// DataBase\SetRun.INI under the database root.
QString setRunPath();
