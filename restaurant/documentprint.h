#pragma once
// The table's receipt and invoice printout (StampaRicFat): numbers the document, prints it sheet by
// sheet on the ticket printer (print files in Stampe, an archive copy in Fatture-Ricevute and a
// year copy in Fatture-Ricevute\Storico<yyyy>), then records it (documentrecords.h).
//
// Returns whether the document was saved (its row committed). Only then is
// orderTaking().ContoConcluso set (always after a printed document; on the record-only path when
// "Chiudi Tavolo" is ticked) and documentSession() updated. A sheet that cannot be handed to the
// printer after a good record leaves the document saved and its file kept for a reprint
// (documentSession().StampaFallita).
#include "restaurant/documentdraft.h"

bool StampaRicFat(const DocumentDraft& draft);
