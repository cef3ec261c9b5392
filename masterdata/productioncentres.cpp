#include "masterdata/productioncentres.h"

#include "core/base/stationstate.h"
#include "core/startup/mainroutine.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "masterdata/ramtables.h"

namespace {
std::vector<RecordCentroStampaRam>& table() {
    static std::vector<RecordCentroStampaRam> t(1);
    return t;
}
}  // namespace

std::vector<RecordCentroStampaRam>& CentriStampaRam() { return table(); }
void resetProductionCentres() { table().assign(1, RecordCentroStampaRam{}); }

void CaricacentriStampanti() {
    auto& t = table();
    t.assign(1, RecordCentroStampaRam{});
    try {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CentroP, NameRpt, VirtualCom, Ponte, SalaOperativa FROM AreeProduzione"));
        const QString nonInUso = parolaChiave("Non in uso");
        while (q.next()) {
            RecordCentroStampaRam r;
            runStep(QStringLiteral("DbRam"), QStringLiteral("CaricacentriStampanti"), [&] {
                r.NomeCentro = ram::text(q.value(0));
                if (ram::trimSpaces(r.NomeCentro).isEmpty()) r.NomeCentro = ram::text(q.value(1));
                if (!nonInUso.isEmpty() && r.NomeCentro.compare(nonInUso, Qt::CaseInsensitive) == 0) r.NomeCentro = nonInUso;
                const QString port = ram::text(q.value(2)).remove(QStringLiteral("COM:"));
                double value = 0;
                if (ram::regionalValue(port, &value)) r.NumeroPorta = static_cast<qint16>(ram::toInt32(value));
                r.PonteZero = !q.value(3).isNull() && q.value(3).toInt() == 0;
                const QString sala = ram::text(q.value(4));
                const QString rest = QString(sala).remove(QStringLiteral("\\\\"));
                const qsizetype slash = rest.indexOf(u'\\');
                const QString pc = slash >= 0 ? rest.left(slash) : QString();
                if (!ram::trimSpaces(pc).isEmpty() && pc.compare(QStringLiteral("DRIVER"), Qt::CaseInsensitive) != 0) {
                    r.Remoto = true;
                    r.PcSala = pc;
                    r.PercorsoSala = sala;
                }
            });
            t.push_back(r);
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("DbRam"), QStringLiteral("CaricacentriStampanti"));
    }
}

int CercaCentroStampa(const QString& chiave, int modo) {
    const auto& t = table();
    for (int i = 1; i < static_cast<int>(t.size()); ++i) {
        const RecordCentroStampaRam& r = t[i];
        switch (modo) {
        case 0:
            if (r.NomeCentro.compare(chiave, Qt::CaseInsensitive) == 0) return i;
            break;
        case 1:
            if (QString::number(r.NumeroPorta) == chiave) return i;
            break;
        case 10:
            if (r.NomeCentro.compare(chiave, Qt::CaseInsensitive) == 0 && !r.PcSala.isEmpty()) return i;
            break;
        default:
            return 0;
        }
    }
    return 0;
}

namespace {
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetProductionCentres);
[[maybe_unused]] const bool loadRegistered = registerStartupStep(&StartupHooks::CaricacentriStampanti, &CaricacentriStampanti);
}  // namespace
