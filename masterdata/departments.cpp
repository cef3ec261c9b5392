/*
 * Loads the cash-desk departments, VAT rates and dish categories from three databases into
 * vectors, and answers lookups by code, name or rate from memory. CaricaRepartRAM writes each row
 * into the last, blank element and then appends a new one, so a spare trails the rows; scans that
 * could mistake it for a real row stop one element early. The initialisers at the end hand the
 * loader, the reset and several readers to other modules at program start. Those readers look at
 * the tables when called, so they follow the latest load.
 */
#include "masterdata/departments.h"

#include "core/startup/mainroutine.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/siteregion.h"
#include "fiscal/fiscalsettings.h"
#include "masterdata/ramtables.h"
#include "platform/inifile.h"
#include "printing/printjob.h"
#include "platform/apperror.h"
#include "restaurant/bill/documentprint.h"
#include "restaurant/orders/orderwindowservices.h"

#include <QSqlRecord>
#include <cmath>
#include <functional>

namespace {

struct Tables {
    std::vector<RecordRepartoRam> reparti;
    std::vector<RecordAliquotaRam> aliquote;
    std::vector<RecordGenereRam> generi;
};
// Built on first use, so it is ready even for a call made while other globals are still being
// initialised. The vectors keep their address through a load or a reset, but pointers to their
// elements do not survive either.
Tables& tables() {
    static Tables t;
    return t;
}

const QString kObj = QStringLiteral("Funz.dbRAM");

// A stored value as a number: Null reads 0, a text that is no number does not read.
double numberOf(const QVariant& v) {
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) throw AppError(13, QStringLiteral("Type mismatch: ") + v.toString());
    return d;
}

// A stored value as a 16-bit integer, rounded halves to even; outside the range it does not read.
qint16 int16Of(const QVariant& v) {
    const double r = std::nearbyint(numberOf(v));
    // Negated so that NaN, which fails both comparisons, is refused too. Rounding comes first: 2.5
    // gives 2, 3.5 gives 4, and 32767.5 becomes 32768 and overflows.
    if (!(r >= -32768 && r <= 32767)) throw AppError(6, QStringLiteral("Overflow"));
    return static_cast<qint16>(r);
}

QString stepLabel(const QString& name) { return name + QStringLiteral(" Err.T") + QString::number(PassoErrore); }

}  // namespace

std::vector<RecordRepartoRam>& RepartiRam() { return tables().reparti; }
std::vector<RecordAliquotaRam>& AliquoteRam() { return tables().aliquote; }
std::vector<RecordGenereRam>& GeneriRam() { return tables().generi; }
void resetDepartmentTables() { tables() = Tables{}; }

void CaricaRepartRAM() {
    Tables& t = tables();
    PassoErrore = 0;
    t.reparti.assign(1, RecordRepartoRam{});
    try {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT * FROM Reparti"));
        const QSqlRecord columns = q.record();
        // Throws inside the calling step when a column is missing, so a table without it still
        // loads its other fields.
        const auto field = [&](const char* name) {
            const int i = columns.indexOf(QLatin1String(name));
            if (i < 0) throw AppError(3265, QStringLiteral("Item not found in this collection: ") + QLatin1String(name));
            return q.value(i);
        };
        // Each field is its own step: one that does not read keeps its blank value, the others load.
        const auto step = [&](const std::function<void()>& read) { runStep(kObj, stepLabel("CaricaRepartRAM"), read); };
        while (q.next()) {
            RecordRepartoRam& r = t.reparti.back();
            // The name depends on the code: a Null code counts as 0 and takes the keyword, while
            // an unreadable one leaves both name and code blank.
            step([&] { r.Descrizione = int16Of(field("Cod")) == 0 ? parolaChiave("Sconto") : ram::text(field("Descrizione")); });
            step([&] { r.Cod = int16Of(field("Cod")); });
            step([&] { r.Iva = int16Of(field("Iva")); });
            step([&] { r.Icon = ram::text(field("Icon")); });
            step([&] { r.NoFiscale = numberOf(field("NoFiscale")) != 0; });
            step([&] { r.PrezzoPrefissato = numberOf(field("PrezzoPrefissato")); });
            step([&] { r.Sconto = numberOf(field("Sconto")); });
            // Sconto doubles as a flag here: 1 sets it, 1.5 or 10 does not. A discount that failed
            // to read is still 0 and leaves it off.
            r.PerVarianti = r.Sconto == 1;
            t.reparti.emplace_back();
        }
    } catch (...) {
        TracciaErrore(currentError(), kObj, stepLabel("CaricaRepartRAM"));
    }
    // One read fetches the keys of all departments, and values[i] belongs to department i because
    // the keys were built in table order without the spare. The "?" fallback keeps an absent key
    // from matching a blank name.
    runStep(kObj, stepLabel("CaricaRepartRAM"), [&] {
        QStringList keys;
        for (size_t i = 0; i + 1 < t.reparti.size(); ++i) keys << QStringLiteral("NomeReparto%1").arg(t.reparti[i].Cod);
        if (keys.isEmpty()) return;
        const QStringList values = platform::ini::readKeys(settings::filePath(settings::File::StationSetUp),
                                                            QStringLiteral("RepartoOreLavorate"), keys, QStringLiteral("?"));
        for (int i = 0; i < keys.size(); ++i)
            t.reparti[i].OreLavorate = values[i].compare(t.reparti[i].Descrizione, Qt::CaseInsensitive) == 0;
    });

    // Rates and categories share one try, unlike the fields above: if the rates fail, the
    // categories keep what the previous load left.
    PassoErrore = 2;
    try {
        t.aliquote.assign(1, RecordAliquotaRam{});
        // The descending order matters to readers that pick rates by position: the highest is
        // element 0.
        QSqlQuery q = DbStoricoCassa.query(
            QStringLiteral("SELECT RepartoMisuratore, AliquotaIVA, Descrizione FROM TabellaCodiciIva ORDER BY AliquotaIVA DESC"));
        while (q.next()) {
            RecordAliquotaRam& r = t.aliquote.back();
            r.RepartoMisuratore = static_cast<qint16>(ram::int32(q.value(0)));
            r.AliquotaIVA = static_cast<qint16>(ram::int32(q.value(1)));
            r.Descrizione = ram::text(q.value(2));
            t.aliquote.emplace_back();
        }
        // Two blanks, so that the first category lands in element 1 and element 0 stays empty. One
        // row makes three elements: blank, row, spare.
        t.generi.assign(2, RecordGenereRam{});
        QSqlQuery g = dbZorid.query(
            QStringLiteral("SELECT Genere, PathIcon, NomeFileIcona FROM TipoPiatto WHERE Genere <> ? ORDER BY Ordinale"),
            {QStringLiteral("Take Away")});
        while (g.next()) {
            RecordGenereRam& r = t.generi[t.generi.size() - 1];
            r.Genere = ram::trimSpaces(ram::text(g.value(0)));
            const QString path = ram::text(g.value(1));
            r.PercorsoIcona = ram::trimSpaces(path).isEmpty() ? QString() : path + u'\\' + ram::text(g.value(2));
            t.generi.emplace_back();
        }
    } catch (...) {
        // Also logged when the category read fails, since this catch covers both tables.
        TracciaErrore(currentError(), kObj, QStringLiteral("Manca tabella Codici Iva") + QString::number(PassoErrore));
    }
}

const RecordRepartoRam* restaurantLineDepartment() {
    // One element is the spare alone, and before the first load there is none. The pointer holds
    // only until the next load or reset.
    const auto& d = RepartiRam();
    return d.size() > 1 ? &d[0] : nullptr;  // the last element is the blank spare
}

qint16 restaurantVatRate() {
    const RecordRepartoRam* d = restaurantLineDepartment();
    // The fallback covers a missing department only; one whose rate is 0 gives 0.
    return d ? d->Iva : siteFoodVatRate();
}

int CercaCodRepartoRam(qint16 codice) {
    const auto& r = RepartiRam();
    for (int i = 0; i + 1 < static_cast<int>(r.size()); ++i)
        if (r[i].Cod == codice) return i;
    // The same 0 as a match on the first element, so a caller that must tell them apart has to
    // compare the code of that element.
    return 0;
}

int CercaNomeRepartoRam(const QString& nome) {
    const auto& r = RepartiRam();
    const QString key = nome.toUpper();
    for (int i = 0; i + 1 < static_cast<int>(r.size()); ++i)
        if (r[i].Descrizione.toUpper() == key) return i;
    return 0;
}

QString CercaNomeReparto(const QString& codice) {
    try {
        double value = 0;
        if (!ram::regionalValue(codice, &value)) return QString();
        const qint32 cod = ram::toInt32(value);
        // A code such as 40000 is logged as an overflow and gives an empty name, like an unknown
        // one.
        if (cod < -32768 || cod > 32767) throw AppError(6, QStringLiteral("Overflow"));
        for (const RecordRepartoRam& r : RepartiRam())
            if (r.Cod == cod) return r.Descrizione;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz ram rep"), QStringLiteral("Cerca Nome Reparto"));
    }
    return QString();
}

qint16 CercaCodiceReparto(const QString& nome) {
    // Without this an empty name would match the first department stored with a blank name.
    if (nome.isEmpty()) return 0;
    QString key = nome;
    // Each break character becomes its own blank: "Pizza\nBar" finds "Pizza Bar", but
    // "Pizza\r\nBar" looks for two blanks between the words.
    key.replace(u'\r', u' ').replace(u'\n', u' ');
    key = key.toUpper();
    for (const RecordRepartoRam& r : RepartiRam())
        if (r.Descrizione.toUpper() == key) return r.Cod;
    return 0;
}

bool repartoMisuratoreOf(qint32 aliquota, qint32* reparto) {
    const auto& a = AliquoteRam();
    // Stops before the spare, whose rate of 0 would otherwise answer for 0 %. When nothing
    // matches, *reparto is left untouched.
    for (size_t i = 0; i + 1 < a.size(); ++i)
        if (a[i].AliquotaIVA == aliquota) {
            *reparto = a[i].RepartoMisuratore;
            return true;
        }
    return false;
}

namespace {
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetDepartmentTables);
[[maybe_unused]] const bool footerRatesInstalled = [] {
    footerSlotRates() = [] {
        const std::vector<RecordAliquotaRam>& a = AliquoteRam();
        const auto rate = [&](size_t entry) { return entry < a.size() ? double(a[entry].AliquotaIVA) : 0.0; };
        // With rates 22, 10, 5 and 4 the slots are 4, 10 and 22. With only 22, 10 and 4, entry 3
        // is the spare and the first slot is 0.
        return std::array<double, 3>{rate(3), rate(1), rate(0)};
    };
    return true;
}();
[[maybe_unused]] const bool loadRegistered = registerStartupStep(&StartupHooks::CaricaRepartRAM, &CaricaRepartRAM);
[[maybe_unused]] const bool countRegistered =
    registerStartupCount(&StartupHooks::repartiRam, [] { return static_cast<int>(RepartiRam().size()) - 1; });
// A light station's order window pages its categories from the list (entries 1 to the last
// filled one; element 0 and the spare after the last are blank).
[[maybe_unused]] const bool categoriesInstalled = setDefaultOrderWindowServices([](OrderWindowServices& s) {
    s.menuCategories = [] {
        std::vector<DishCategory> out;
        const auto& generi = GeneriRam();
        for (size_t i = 1; i + 1 < generi.size(); ++i) out.push_back({generi[i].Genere, generi[i].PercorsoIcona});
        return out;
    };
});
// The restaurant invoice outside Italian splits its total over the first two VAT rates.
[[maybe_unused]] const bool vatRegistered = setDefaultVatEntries([](int index) {
    const auto& rates = AliquoteRam();
    // The spare passes this test but reads as 0 and an empty text, just like an index out of
    // range.
    if (index < 0 || index >= static_cast<int>(rates.size())) return std::pair<int, QString>(0, QString());
    return std::pair<int, QString>(rates[index].AliquotaIVA, rates[index].Descrizione);
});
// The fiscal drivers read a department's VAT code from the department table.
[[maybe_unused]] const bool fiscalRegistered = [] {
    // Scans by itself because CercaCodRepartoRam answers 0 both for the first department and for
    // none, and a driver needs to know the difference.
    setFiscalDepartmentLookup([](qint16 code) -> std::optional<FiscalDepartment> {
        const auto& reparti = RepartiRam();
        for (size_t i = 0; i + 1 < reparti.size(); ++i)  // the last entry is the blank spare
            if (reparti[i].Cod == code) return FiscalDepartment{reparti[i].Cod, reparti[i].Iva};
        return std::nullopt;
    });
    return true;
}();
}  // namespace
