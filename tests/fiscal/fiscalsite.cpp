/*
 * Builds the folders, device model and till hooks that a fiscal test runs against, and clears
 * those hooks on destruction so that none is left pointing into a dead fixture.
 */
#include "fiscalsite.h"

#include "core/settings/stationsettings.h"

FiscalSite::FiscalSite(const QString& model) {
    QDir().mkpath(path("ZonaScontrini"));
    QDir().mkpath(path("Device"));
    fiscalSettings().Percorso = path("Device");
    setModel(model);
    NumeroErrore = 0;
}

// A test's quit hook may capture its site, as one counting quits does, so it must not outlive it.
FiscalSite::~FiscalSite() { setFiscalQuitHook({}); }

void FiscalSite::setModel(const QString& model) { fiscalDevice().Modello = model; }

FamilyStation::FamilyStation(const QString& model) : FiscalSite(model) {
    setCashDeskFiscalView(&till);
    setFiscalDepartmentLookup([](qint16 code) -> std::optional<FiscalDepartment> {
        if (code == 1) return FiscalDepartment{1, 4};
        if (code == 2) return FiscalDepartment{2, 1};
        return std::nullopt;
    });
}

FamilyStation::~FamilyStation() {
    setCashDeskFiscalView(nullptr);
    setFiscalDepartmentLookup({});
}

QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += l.toLatin1() + "\r\n";
    return out;
}
