#pragma once
// DownloadFile: copies the resource at an address (http, https, ftp, ftps or file) into a local
// file (a Windows-style path). True only when the whole resource was written there; an unsuccessful
// download gives false silently (the caller says what it means), only an unexpected failure is
// logged ("Funz.Wsck", "DownloadFile"). Blocks until done; a transfer that keeps arriving is never
// cut off, one where nothing arrives for the seconds given fails.
#include <QString>

bool DownloadFile(const QString& indirizzo, const QString& file, int stallSeconds = 120);
