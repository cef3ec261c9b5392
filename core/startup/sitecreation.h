#pragma once
// Creation of a site folder: the station's INI files, the folder layout, the pictures every
// station shows and every database file.
#include <QString>

struct SiteOptions {
    bool demo = false;  // fill the databases with the demo restaurant
};

// Creates (or completes) a master station's site in folder. Existing files are kept; missing
// folders, INI keys and database files are added. Returns false with a message on failure.
bool createSite(const QString& folder, const SiteOptions& options, QString* error);
