#pragma once
// The agents of Agenti (Dati\DbPuntoCassa) and what hangs on them: the look-ups between an agent's
// key and its display name "Cognome-Nome", the agent's own customer row "A.Z. Cognome Nome" saved
// with the agent as one unit, the customers linked through Clienti.IdAgente and the archived order
// lines of an agent in a period.
#include "core/base/listmodel.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// ---- look-ups --------------------------------------------------------------------------------

// "Cognome-Nome" of the agent with that key (a null part empty); empty when none or unreadable.
QString CercaCodAgente(qint32 idAgente);
// The key of the first agent with that first name and surname (letter case ignored); 0 when none.
qint32 CercaNomeAgente(const QString& nome, const QString& cognome);
// "Cognome-Nome" of every agent by surname and first name.
QStringList agentItems();
// The agent of a combo item "Cognome-Nome" (split at its first hyphen); 0 for a blank item.
qint32 agentOfItem(const QString& item);

// ---- the register ----------------------------------------------------------------------------

// The boxes of an agent as typed.
struct AgentEntry {
    QString cognome, nome, dataNascita, luogoNascita, indirizzo, citta, provincia, cap, codFisc, pIva, telefono,
        cellulare, p1, p2, p3, note;
};

// ListaAgenti: 17 columns, the item's text the key.
void defineAgentColumns(ListModel& list);
// Every agent by surname; returns the number of rows.
int loadAgents(ListModel& list);

// "A.Z. ", the surname, one blank and the first name, as typed.
QString agentCustomerName(const QString& cognome, const QString& nome);

// An empty date of birth, or one that converts to a day under the regional date settings.
bool agentBirthDateAccepted(const QString& text);

struct AgentSave {
    qint32 id = 0;               // the agent's key (new: the one the database assigned)
    bool customerAdded = false;  // its customer row was added now
};
// Adds the agent (no row under key) or changes it, and adds its customer row when no customer has
// that name, all in one unit. A date that is not empty must be a valid day (AppError 13 before
// anything is written); an empty one leaves the stored date alone. The in-memory customers take
// the new row once the unit has committed.
AgentSave saveAgent(qint32 key, const AgentEntry& e);
// Deletes the agent's row; customers and order history keep the key. Returns the rows deleted.
int deleteAgent(qint32 id);

// ---- the agent's customers and history -------------------------------------------------------

// LstClienti: 14 columns, the item's text the customer code.
void defineAgentCustomerColumns(ListModel& list);
// The customers linked to the agent, by company name, all ticked.
void loadAgentCustomers(qint32 agent, ListModel& list);
// The agent of a customer; -1 when the customer does not exist.
qint32 agentOfCustomer(qint32 codice);
// "Aggiorna": each listed customer (code, ticked) in one unit: ticked ones get the agent, unticked
// ones that still carry it lose it; others are left alone. The in-memory customers follow after
// the commit. Returns the customer rows written.
int updateAgentCustomers(qint32 agent, const std::vector<std::pair<qint32, bool>>& rows);

// lsElencoEntrateUscite: the archived order lines of the agent from one day to another, both
// included, by date: date, time, amount, order number.
void defineAgentHistoryColumns(ListModel& list);
void loadAgentHistory(qint32 agent, const QDate& from, const QDate& to, ListModel& list);
