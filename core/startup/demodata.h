#pragma once
// The demo restaurant of `ordalis --create-site DIR --demo`: a small Italian trattoria with a bar
// and a shop counter. Written into an open database set (the handles of databaseset.h).

// Fills the demo rows into tables that are still empty (a second run adds nothing), and copies
// the English translation list into the site. Throws AppError.
void fillDemoSite(const QString& home);

// A further step of the demo, registered at load by the area whose writers it calls (the hotel,
// the variants, the back office's lists); run by fillDemoSite after the rows above, the booking
// file open beside the others when the site has one. Throws AppError.
using DemoSiteStep = void (*)(const QString& home);
void addDemoSiteStep(DemoSiteStep step);

// The demo operator's code and password (the login is off on the demo station).
constexpr int kDemoOperatorCode = 1;
constexpr const char* kDemoOperatorPassword = "1234";
