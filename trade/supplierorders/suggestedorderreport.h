#pragma once
// rptOrdineMagazzino, "Materiale da Ordinare": the products to order by supplier from the view
// rptOrdinePerMagazzino, with the estimated value of the order (cost times suggested quantity).
#include "printing/bandedreport.h"

ReportDefinition rptOrdineMagazzino();
