#include "warehouse/scanlists.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/startup/mainroutine.h"

#include <QSqlQuery>
#include <limits>

std::vector<RecordProdottoBarCode> VettoreBilance;
std::vector<RecordProdottoBarCode> VettoreGiochi;
QString BarCodePeso;

namespace {

// Fills list with the items whose category, cut to prefix's length and upper-cased, is prefix.
// onRow sees each selected row's category.
void loadList(std::vector<RecordProdottoBarCode>& list, const QString& prefix, const QString& obj,
              const QString& proc, const std::function<void(const QString& genere, const QString& barcode)>& onRow) {
    std::vector<RecordProdottoBarCode> found;
    runStep(obj, proc, [&] {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT BarCode, CodMateriale, Descrizione, Genere FROM Magazzino "
                                                 "WHERE UPPER(SUBSTR(Genere, 1, %1)) = ?").arg(prefix.size()),
                                  {prefix});
        while (q.next()) {
            RecordProdottoBarCode r;
            r.BarCode = q.value(0).toString();
            r.Descrizione = q.value(2).toString();
            runStep(obj, proc, [&] {
                bool ok = false;
                const QString code = q.value(1).toString().trimmed();
                const qlonglong m = code.toLongLong(&ok);
                if (!code.isEmpty() && (!ok || m < std::numeric_limits<qint16>::min() || m > std::numeric_limits<qint16>::max()))
                    throw AppError(6, QStringLiteral("Overflow: material code ") + code);
                r.CodMateriale = static_cast<qint16>(m);
            });
            found.push_back(r);
            if (onRow) onRow(q.value(3).toString().toUpper(), r.BarCode);
            if (found.size() >= size_t(std::numeric_limits<qint16>::max())) break;
        }
    });
    list = std::move(found);
    if (list.empty()) list.resize(1);  // an empty element 0
    list.emplace_back();                // the spare
}

void resetScanLists() {
    VettoreBilance.clear();
    VettoreGiochi.clear();
    BarCodePeso.clear();
}

[[maybe_unused]] const bool registered =
    registerStateReset(&resetScanLists) &&
    registerStartupStep(&StartupHooks::CaricaListaGiochi, &CaricaListaGiochi) &&
    registerStartupStep(&StartupHooks::caricacodbarbilance, &caricacodbarbilance);

}  // namespace

void caricacodbarbilance() {
    BarCodePeso.clear();
    loadList(VettoreBilance, QStringLiteral("BILANCIA"), QStringLiteral("Funz. caricacodbarbilance"),
             QStringLiteral("caricacodbarbilance"), [](const QString& genere, const QString& barcode) {
                 if (genere.contains(QLatin1String("PESO"))) BarCodePeso = barcode;
             });
}

void CaricaListaGiochi() {
    loadList(VettoreGiochi, QStringLiteral("GIOCO"), QStringLiteral("Funz. caricalistagiochi"),
             QStringLiteral("CaricaListaGiochi"), {});
}
