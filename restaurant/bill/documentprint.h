#pragma once
// The table's receipt and invoice printout (StampaRicFat): numbers and records the document
// (documentrecords.h), then prints it sheet by sheet for the ticket printer: print files in
// Stampe, each sheet also in Fatture-Ricevute, and the last sheet in Fatture-Ricevute\Storico<yyyy>.
//
// Returns whether the document was saved (its rows committed). Only then is
// orderTaking().ContoConcluso set (always after a printed document; on the record-only path when
// "Chiudi Tavolo" is ticked) and documentSession() updated. A sheet that cannot be written or handed
// to the printer after a good record leaves the document saved, its file kept for a reprint
// (documentSession().StampaFallita, FileStampa). A failed record prints nothing.
//
// Layout settings are read at every call: station StFisc.ini [ST] SpaziIntestazione (14),
// MargineSinistro (1), SpaziIntestazioneDatiClientiSLIP (1), SpaziDatiClientiSLIP (6),
// SpaziTraDatiCECorpoSLIP (1), SpaziCorpoRicFatSLIP (24; 4 or less is 5), PosizioneDatiClientiSLIP-InAlto,
// FraseMancia, SpaziCentraturaSlip (38), FraseEccezioneRicFat; [IscrizioneRI]; [Personalizzazioni]
// DizioneSconto; [DatiStampa] StampaCoperti, StampaOra; root StFisc.ini [Personalizzazioni]
// StampaCameriere; root SetUp.ini [IntestazioneFattura] / [IntestazioneRicevuta].
#include "restaurant/bill/documentdraft.h"

#include <QString>
#include <functional>
#include <utility>

bool StampaRicFat(const DocumentDraft& draft);
// Hands to the printer the sheets of documents recorded by a station that stopped before it
// handed them over (the master's start).
void printPendingDocuments();

// What the printout needs of other areas; defaults stand in until their owners install theirs.
struct DocumentPrintServices {
    // Entry 0 or 1 of the in-memory VAT table: rate in percent and description (invoices outside
    // the Italian interface). Default: the restaurant's two rates of Zorid.ini, described "IVA".
    std::function<std::pair<int, QString>(int index)> vatEntry;
};
DocumentPrintServices& documentPrintServices();
void resetDocumentPrintServices();
// The area that keeps the VAT table installs its look-up as the default at library load (returns true).
bool setDefaultVatEntries(std::function<std::pair<int, QString>(int index)> vatEntry);

