#include "warehouse/scanlists.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/startup/mainroutine.h"

#include <limits>

std::vector<RecordProdottoBarCode> VettoreBilance;
std::vector<RecordProdottoBarCode> VettoreGiochi;
QString BarCodePeso;

namespace {

// True when the cell's text (as SQLite writes a number out) begins with prefix, a word of ASCII
// capitals, in any letter case: what UPPER(SUBSTR(cell, 1, length)) = prefix selects.
bool beginsWith(const platform::RawRow::Cell& cell, const QString& prefix) {
    if (cell.isNull()) return false;
    const QByteArrayView b = cell.bytes();
    if (b.size() < prefix.size()) return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const char c = b[i];
        if (prefix[i].unicode() != uchar(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c)) return false;
    }
    return true;
}

// Fills list with the items whose category, cut to prefix's length and upper-cased, is prefix.
// onRow sees each selected row's category. The stock items are read in one pass, each category
// compared where it is stored (a year's items would each make the texts of a function's result).
void loadList(std::vector<RecordProdottoBarCode>& list, const QString& prefix, const QString& obj,
              const QString& proc, const std::function<void(const QString& genere, const QString& barcode)>& onRow) {
    std::vector<RecordProdottoBarCode> found;
    runStep(obj, proc, [&] {
        platform::Rows q(DbBar, QStringLiteral("SELECT Genere, BarCode, CodMateriale, Descrizione FROM Magazzino"));
        while (q.next()) {
            if (!beginsWith(q.raw().cell(0), prefix)) continue;
            RecordProdottoBarCode r;
            r.BarCode = q.text(1);
            r.Descrizione = q.text(3);
            runStep(obj, proc, [&] {
                bool ok = false;
                const QString code = q.text(2).trimmed();
                const qlonglong m = code.toLongLong(&ok);
                if (!code.isEmpty() && (!ok || m < std::numeric_limits<qint16>::min() || m > std::numeric_limits<qint16>::max()))
                    throw AppError(6, QStringLiteral("Overflow: material code ") + code);
                r.CodMateriale = static_cast<qint16>(m);
            });
            found.push_back(r);
            if (onRow) onRow(q.text(0).toUpper(), r.BarCode);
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
