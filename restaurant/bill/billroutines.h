#pragma once
// Small routines of the bill windows and of the daily closure.
#include "platform/currency.h"

#include <QDate>
#include <QString>

class ListModel;

// Sum over the rows of a bill list of the figure of the given column times the row's quantity,
// both taken from the line each row holds (its cells are never read): column 2 (Prezzo) is the
// line's amount, column 3 (PrezzoMenu) its unit price; a weighed 1,5 counts 1,5 in any language.
// A row without the figure or the quantity adds nothing (logged for a column that holds no figure).
platform::Currency CalcolaToTEffettivo(const ListModel& list, int column);

// Nome of the restaurant customer whose CodCli is the code in five digits; " " when none.
QString TrovaSocio(const QString& code);

// Records the customer typed on a restaurant invoice when its name is not in the in-memory
// customer table: a register row (name cut to 59 characters, VAT number to 11, blanks for postcode,
// telephone and fax) and a new in-memory record with the whole texts and the register's code,
// then the table sorted by name. Empty texts become " ", in the caller's variables too.
void RegistraDatiClientiDaContoFattura(QString& nome, QString& partitaIva, QString& indirizzo, QString& citta,
                                      QString& codiceFiscale);

// The cash-desk takings of a period by payment form: elements 0..9 of the shared payment-form
// totals cleared, every Movimenti line whose Data lies in the period added to the total of its
// CodAffiliato (0..20; other numbers are logged and left out), and one row per form 0..9 with a
// positive total, in form order, in the list: text the form's name, sub-item 1 the total.
void CalcolaFormaPagamento(const QDate& from, const QDate& to, ListModel& ListaPagamenti);
