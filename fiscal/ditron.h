#pragma once
// The Ditron family (model "DITRON"): the ECR control of the host window or command files handed
// over into the device folder, chosen by each INIT from the database root's StFisc.ini
// [DriverStampa] usaOCX.
#include "fiscal/fiscaldriver.h"

FiscalDriver& funzioniDITRON();

// The display command for two rows: both displays (operator and customer) show the same lines.
QString ditronDisplayCommand(const QString& riga1, const QString& riga2);
