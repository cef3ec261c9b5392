#include "fiscalsite.h"

#include "core/settings/stationsettings.h"

FiscalSite::FiscalSite(const QString& model) {
    QDir().mkpath(path("ZonaScontrini"));
    QDir().mkpath(path("Device"));
    fiscalSettings().Percorso = path("Device");
    setModel(model);
    NumeroErrore = 0;
}

FiscalSite::~FiscalSite() { setFiscalQuitHook({}); }

void FiscalSite::setModel(const QString& model) { fiscalDevice().Modello = model; }

QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += l.toLatin1() + "\r\n";
    return out;
}
