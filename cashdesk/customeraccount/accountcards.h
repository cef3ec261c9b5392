#pragma once
#include <optional>
// Storing a job card of the customer account: its header (SchedaCliente), the customer it names
// (Clienti), and the account movements of its lines (MovimentiCliente in DbStoricoCassa, the
// charge rows and the card's summary row in the hotel file). The window's "Salva" key stores
// the card and books its new lines; every write of one save is one unit.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QString>
#include <vector>

class CassaCliente;

// Books the lines of a card for the customer: the card's summary row (one per card; its total is
// the sum of every movement stored on the card, quantity 1) and, per line, a card movement and
// its charge row linked to it. A line holding a stored movement edits that movement and its
// charge; a stale id gets a new movement. Without the hotel file only the movements are written
// and the result is 0. One unit; throws AppError when it fails (nothing is then written). Returns
// the summary key; movements, when given, receives each line's movement in line order.
qint32 registromovcliente(const ListModel& lines, qint32 card, qint32 customer, bool paid,
                          std::vector<qint32>* movements = nullptr);

// The account's notice window frmInfo with the text, shown modally (it closes itself).
void showAccountNotice(const QString& text);

// Stores the card on the window (header, customer, removed lines, the new lines' charge list and
// stock); the card's number, 0 when nothing was stored.
// The quantity stored on the movement of a recalled line (nothing for a line not stored, or whose
// movement is gone), and whether the line now differs from it in quantity or amount: such a line
// is saved again on its movement.
std::optional<double> storedQuantity(const ListItem& line);
bool storedLineChanged(const ListItem& line);
qint32 RegistraScheda(CassaCliente& w);
// On a booking station: the window's charge list (lstConto) charged through the hotel charges to
// the window's booking or room, or, with neither, to the card; the summary key, 0 when nothing
// was charged.
qint32 chargeAccountLines(CassaCliente& w, qint32 card, qint32 customer);
// "Salva": checks, stores and books the new lines, then reloads the window.
void CmdRegistraScheda_Click(CassaCliente& w);

// Deletes a card and its lines (MovimentiCliente) in one unit; its charges stay on the account.
void deleteCard(qint32 codScheda);

// The cards of a customer (an empty code: every customer's) in SchedeCliente, newest first.
void CaricaSchede(CassaCliente& w, const QString& codCliente);
// Loads a stored card: its header and its lines, each with its stored movement.
void RichiamaScheda(CassaCliente& w, qint32 codScheda);
// The card picked in SchedeCliente recalled (asked first when lines are on the window).
void SchedeCliente_Click(CassaCliente& w);
// Refills the unpaid and paid consumption lists of the customer or the booking, then the totals.
void CaricaConsumi(CassaCliente& w);
