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

// A list to fill with the items whose category, cut to prefix's length and upper-cased, is prefix.
// onRow sees each selected row's category.
struct ListLoad {
    std::vector<RecordProdottoBarCode>& list;
    QString prefix, obj, proc;
    std::function<void(const QString& genere, const QString& barcode)> onRow;
    std::vector<RecordProdottoBarCode> found;
    bool full = false;
};

// Fills the lists from one pass over the stock items, each category compared where it is stored
// (a year's items would each make the texts of a function's result). A failing pass is logged
// once per list, each keeping what it had found.
void loadLists(std::initializer_list<ListLoad*> loads) {
    try {
        platform::Rows q(DbBar, QStringLiteral("SELECT Genere, BarCode, CodMateriale, Descrizione FROM Magazzino"));
        size_t open = loads.size();
        while (open > 0 && q.next()) {
            for (ListLoad* l : loads) {
                if (l->full || !beginsWith(q.raw().cell(0), l->prefix)) continue;
                RecordProdottoBarCode r;
                r.BarCode = q.text(1);
                r.Descrizione = q.text(3);
                r.CodMateriale = q.text(2);
                l->found.push_back(r);
                if (l->onRow) l->onRow(q.text(0).toUpper(), r.BarCode);
                if (l->found.size() >= size_t(std::numeric_limits<qint16>::max())) {
                    l->full = true;
                    --open;
                }
            }
        }
    } catch (...) {
        const AppError e = currentError();
        for (ListLoad* l : loads) TracciaErrore(e, l->obj, l->proc);
    }
    for (ListLoad* l : loads) {
        l->list = std::move(l->found);
        if (l->list.empty()) l->list.resize(1);  // an empty element 0
        l->list.emplace_back();                  // the spare
    }
}

ListLoad scaleList() {
    BarCodePeso.clear();
    return ListLoad{VettoreBilance, QStringLiteral("BILANCIA"), QStringLiteral("Funz. caricacodbarbilance"),
                    QStringLiteral("caricacodbarbilance"), [](const QString& genere, const QString& barcode) {
                        if (genere.contains(QLatin1String("PESO"))) BarCodePeso = barcode;
                    }};
}
ListLoad gameList() {
    return ListLoad{VettoreGiochi, QStringLiteral("GIOCO"), QStringLiteral("Funz. caricalistagiochi"), QStringLiteral("CaricaListaGiochi"), {}};
}

void resetScanLists() {
    VettoreBilance.clear();
    VettoreGiochi.clear();
    BarCodePeso.clear();
}

[[maybe_unused]] const bool registered =
    registerStateReset(&resetScanLists) &&
    registerStartupStep(&StartupHooks::CaricaListaGiochi, &caricaListeScansione);

}  // namespace

void caricacodbarbilance() {
    ListLoad scale = scaleList();
    loadLists({&scale});
}

void CaricaListaGiochi() {
    ListLoad games = gameList();
    loadLists({&games});
}

void caricaListeScansione() {
    ListLoad games = gameList(), scale = scaleList();
    loadLists({&games, &scale});
}
