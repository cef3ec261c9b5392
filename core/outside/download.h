#pragma once
// DownloadFile: copies the resource at a web address into a local file (a Windows-style path).
// True only when the whole resource was written there; a refused or failed transfer gives
// false silently (the caller says what it means), any other failure is logged
// ("Funz.Wsck", "DownloadFile"). Blocks until done, at most the time given.
#include <QString>

bool DownloadFile(const QString& indirizzo, const QString& file, int timeoutSeconds = 120);
