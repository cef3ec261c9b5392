#pragma once
// The order history of a bill settled by a fiscal receipt: one StoricoComande row of the
// restaurant accounting database per bill line, at the amount the line charged, coded "SCNTNO/" +
// receipt number. In the summary view the rows come from the
// history vector, filled beforehand from the lines the bill showed:
//
//   fillHistoryVector(name, "ValorizVetXStoricoComanda", lstConto, billSession().VettoreStoricoComanda);
//   ...
//   StoricoComandaScontrino(name, comanda, lstConto, aggregated, receiptNumber, billSession().VettoreStoricoComanda);
#include "core/base/listmodel.h"
#include "restaurant/bill/billsession.h"

#include <QString>
#include <utility>
#include <vector>

// The bill line text as the history stores it: without the by-weight mark "(P)", trimmed.
QString historyDescription(const QString& lineText);
// TipoPiatto and CodPiatto of the first dish whose NomeItaliano is the name (apostrophes allowed);
// " " for each when there is none.
std::pair<QString, QString> historyDish(const QString& name);

// The vector becomes one entry per line of lstConto (text without "(P)", the line's amount, the
// quantity to the cent) followed by the empty last entry.
// A failing line is logged under the window and procedure and the next one follows.
void fillHistoryVector(const QString& window, const QString& procedure, const ListModel& lstConto,
                       std::vector<RigaVettoreStorico>& vettore);

// Writes the history of the receipt (flag_fattura False): the lines of lstConto, or in the
// summary view the entries of the vector. All rows go in one unit of work with the stock of
// their dishes (Magazzino of DbBar, when open): a dish is unloaded only together with its stored
// row, and a line of no dish unloads nothing. Failures are logged and the next row follows; the
// vector is left with its one empty entry.
void StoricoComandaScontrino(const QString& window, const QString& comanda, const ListModel& lstConto, bool aggregated,
                             qint32 numeroScontrino, std::vector<RigaVettoreStorico>& vettore);
