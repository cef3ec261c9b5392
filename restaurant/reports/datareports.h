#pragma once
// The data reports of the restaurant database: the banquet diary, the members list and the form
// for new members not yet given a code. Each is a definition of the banded report engine and
// reads its rows afresh on every show, through the program's shared handle dbZorid.
#include "printing/bandedreport.h"

// The banquet diary ("Agenda Banchetti"). Which banquets: StFisc.INI [AvvisoBanchetto] DaDove
// "SERVIZI" (any case) or missing: all of them; otherwise today's, and with GiorniPreavviso
// N > 0 also those exactly N days ahead.
ReportDefinition rptAgendaBanchetti();
// The members list ("Elenco Soci del Club"): the members of TabellaClienti by name, three to a
// line, laid out in memory as the members report lays them (restaurant/reports/members.h).
ReportDefinition rptSoci();
// The form for new members ("Modulo per i Soci Nuovi non Codificati"): rptXStampaNuoviSoci.
ReportDefinition rptSociOccasionali();
