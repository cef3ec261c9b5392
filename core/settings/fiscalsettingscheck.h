#pragma once
// Whether the station can read its fiscal settings.
#include <QString>

// Why the station's StFisc.ini cannot be read (see platform::ini::unreadableReason), or empty when
// it can. Such a file would read as "no fiscal device" and the station would close tables with
// plain receipts, so the start refuses it.
QString fiscalSettingsProblem();
