#pragma once
// Numbers of the commercial documents: the counter, a separator and the two-digit year of the
// day the number is proposed ("/" for invoices, notes and delivery notes, "-" for receipts).
//
//   counter (Progressivi)                     holds                    proposal
//   ProgressivoFatture, ProgressivoBolle      the next number          stepped past numbers taken
//   ProgressivoNoteC, ProgressivoNoteD        the last note issued     counter + 1, past numbers taken
//   ProgRicevute (dbPrenotazioni)             the next receipt         as stored
//
// Invoices, credit notes and debit notes share one number space, ListaFatture.Num_Fattura: every
// proposal of the three steps past the numbers any of them carries, and a save onto a number that
// a document of another kind holds is refused (numberHeldByOtherKind).
#include "documents/commercial/commercialdocument.h"

#include <QString>

namespace commercial {

// The proposals; a counter that cannot be read gives "/yy"; a failing look-up of the saved
// numbers ends the search with the candidate reached (logged).
QString CalcolaNumeroBolla();
QString CalcolaNumeroNC();
QString CalcolaNumeroND();
// The proposal for the kind (invoice and receipt through the shared warehouse routines).
QString proposedNumber(DocumentKind kind);

// True when no saved document of the kind has the number (kind: "DDT", the keyword "Fattura" or
// the keyword "Ricevuta"); false when one has, for any other kind, and when the look-up fails.
bool ControllaCodiceProgressivo(const QString& number, const QString& kind);

// True when the invoice-tab number is held by a saved document of another of the three invoice
// kinds (or cannot be checked); false for a free number, one of the same kind, and other tabs.
bool numberHeldByOtherKind(const QString& number, DocumentKind kind);

}  // namespace commercial
