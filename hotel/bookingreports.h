#pragma once
// The data reports of the booking database: contacts with their identity documents, and the
// bookings with their unit, guest and period. Definitions of the banded report engine; each
// show runs its query afresh.
#include "platform/database.h"
#include "printing/bandedreport.h"

// Contacts with names, date of birth and identity document (Cognome, Nome, DNascita, TipoDoc,
// DocNum, Rilascio, Ente), by surname and name.
QString contactDocumentsQuery();
// "Elenco Contatti - Documenti": the query runs on the given database (a handle of the program).
ReportDefinition rptDocContatti(platform::Database& db, const QString& query = contactDocumentsQuery());

// "Situazione Servizi". Mode 1: every booking joined with its room type and its contact (both
// must exist), by first day; mode 2: every row of rptServizi; any other mode has no query and
// fails when shown (error 3709), reaching the opener.
ReportDefinition rptServizi(int mode);
