#pragma once
// A till on a test site whose fiscal device records the operations and refuses the one it is
// told to: an RCH device "FISCALE", the discount word "Sconto", a receipt limit of 150, no
// operator code asked, the removable unit "c:" and the backup folder inside the site.
#include "cashdesk/base/cashdeskstate.h"
#include "core/base/stationstate.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "fiscal/dispatcher.h"

#include <QFile>
#include <QStringList>
#include <optional>

// With a journal file it also appends each operation there at once, as a device's own paper
// roll would keep it whatever happens to the station.
class RecordingDevice : public FiscalDriver {
public:
    QStringList ops;
    std::optional<FiscalOp> failOn;
    QString journal;
    FiscalResult perform(const FiscalCall& c) override {
        ops << fiscalOpName(c.op);
        if (!journal.isEmpty()) {
            QFile f(journal);
            if (f.open(QIODevice::Append)) f.write(fiscalOpName(c.op).toUtf8() + "\n");
        }
        return failOn && *failOn == c.op ? FiscalResult::Failed : FiscalResult::Ok;
    }
};

inline void installRecordingTill(RecordingDevice& device) {
    fiscalDevice().Modello = "RCH";
    fiscalDevice().NameHD = "FISCALE";
    installFiscalDriver(FiscalFamily::Rch, &device);
    cashDeskState().ParolaSconto = "Sconto";
    cashDeskSettings().LimiteScontrino = "150";
    stationSettings().CassaConCodice = "Falso";
    stationSettings().UnitaRemovibile = "c:";
    station().PathBackup = station().databaseRoot + "\\Vexano\\BckP";
}
