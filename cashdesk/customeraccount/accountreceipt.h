#pragma once
// What the account sends out: the receipt of an account through the till ("CASSA"), the
// production tickets of a saved card and the A4 printout of a job card.
#include "core/base/listmodel.h"

#include <QString>

class CassaCliente;
struct KitchenBatch;

// "CASSA": stores the card and books its new lines on the account, then hands every line to the
// till and presses its total key. The account's charges are marked paid only when the till
// reports the sale closed; the till writes no job card of its own for the sale.
void CmdScontrinoCassa_Click(CassaCliente& w);

// Lines of a card as production tickets of the customer (the table label): one slot per line up
// to the first line whose total is no number, at most 200. A line of a department flagged for
// variants goes to the centre of the line before it; the first line keeps its own.
void PreparaStampaAutomaticaCassaCliente(const ListModel& lines, const QString& customer, KitchenBatch& batch);

// The job card on A4: the page frame (company, logo, column heads, deposits, notes, privacy
// text) and 13 lines a page. A printer that fails the first frame is reported and nothing more
// is printed.
void StampaScheda(CassaCliente& w);
