#include "restaurant/dishes/variantarchive.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/base/saleline.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/mainservices.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <cmath>

QString FormChiamanteVarianti;
std::array<QString, 5> VariantiScelte;
bool VariantiConfermate = false;

namespace {

void resetPicker() {
    FormChiamanteVarianti.clear();
    VariantiScelte.fill(QString());
    VariantiConfermate = false;
}
const bool registered = registerStateReset(&resetPicker);

constexpr int kReportLines = 38;
constexpr int kPairs = 4;

}  // namespace

std::optional<qint32> followingVariantCode(qint32 largest) {
    qint32 next = std::max(largest, 0) + 1;
    if (next >= 797 && next <= 899) next = 900;
    if (next > kLastVariantCode) return std::nullopt;
    return next;
}

VariantInsert insertVariant(const QString& description, platform::Currency price, qint32* code) {
    platform::UnitOfWork uow(dbZorid);
    {
        // The description in capitals against each one in capitals, accented letters too; the
        // query's collation also finds those that differ by an accent, which stay apart.
        const QString wanted = description.toUpper();
        QSqlQuery q = uow.query(QStringLiteral("SELECT Descrizione FROM TabellaVarianti WHERE Descrizione = ?"), {description});
        while (q.next())
            if (q.value(0).toString().toUpper() == wanted) return VariantInsert::Duplicate;
    }
    const qint32 largest =
        uow.scalar(QStringLiteral("SELECT COALESCE(MAX(CAST(CodVariante AS INTEGER)), 0) FROM TabellaVarianti")).toInt();
    const auto next = followingVariantCode(largest);
    if (!next) return VariantInsert::Full;
    uow.exec(QStringLiteral("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES (?, ?, ?)"),
             {QString::number(*next), description, QVariant::fromValue(price)});
    uow.commit();
    if (code) *code = *next;
    return VariantInsert::Inserted;
}

bool updateVariant(qint32 code, const QString& description, platform::Currency price) {
    return dbZorid.exec(QStringLiteral("UPDATE TabellaVarianti SET Descrizione = ?, Valore = ? WHERE CodVariante = ?"),
                        {description, QVariant::fromValue(price), QString::number(code)}) > 0;
}

void deleteVariant(qint32 code) {
    dbZorid.exec(QStringLiteral("DELETE FROM TabellaVarianti WHERE CodVariante = ?"), {QString::number(code)});
}

platform::Currency variantEntryPrice(const QString& entry, const QString& formName) {
    if (entry.isEmpty()) return {};
    QString bare = entry;
    if (bare.startsWith(QLatin1Char('+'))) bare = bare.mid(1).trimmed();
    if (bare.startsWith(QLatin1Char('-'))) bare = bare.mid(1).trimmed();
    platform::Currency price;
    runStep(formName, QStringLiteral("SSChiudi_Click"), [&] {
        for (const QString& text : {bare, entry}) {
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Valore FROM TabellaVarianti WHERE Descrizione = ?"), {text});
            if (q.next()) {
                price = centsFromStored(q.value(0));
                return;
            }
        }
    });
    return price;
}

void VariantPages::load() {
    entries.clear();
    page = 0;
    for (const auto& [code, description, price] : dishArchiveServices().variantsInMemory())
        entries.push_back({QString::number(code), description, price});
}

void VariantPages::last() {
    const int n = static_cast<int>(entries.size());
    page = n / kPageSize;
    if (page * kPageSize >= n) --page;
    if (page < 0) page = 0;
}

std::vector<QStringList> VariantPages::rows(bool fixedDecimals) const {
    std::vector<QStringList> out;
    for (int i = page * kPageSize; i < std::min<int>(entries.size(), (page + 1) * kPageSize); ++i) {
        const auto& e = entries[i];
        const QString price = fixedDecimals ? roundedAmountText(e.price) : regionalNumberText(e.price.toDouble());
        out.push_back({e.code, e.description, price});
    }
    return out;
}

QString VariantChoice::entry(const QString& text) const {
    return prefix.isEmpty() ? text : prefix + QLatin1Char(' ') + text;
}

void VariantChoice::start(const QStringList& rowVariants) {
    chosen.clear();
    initial.clear();
    prefix.clear();
    for (const QString& v : rowVariants)
        if (!v.isEmpty() && chosen.size() < 5) {
            chosen << v;
            initial << v;
        }
}

bool VariantChoice::addFromArchive(const QString& description) {
    QString bare = description;
    while (bare.startsWith(QLatin1Char(' '))) bare.remove(0, 1);
    if (chosen.contains(bare) || chosen.size() >= 4) return false;
    chosen << entry(description);
    prefix.clear();
    return true;
}

bool VariantChoice::addTyped(const QString& text) {
    const bool added = chosen.size() < 5;
    if (added) chosen << entry(text);
    prefix.clear();
    return added;
}

bool VariantChoice::addCourseKey(const QString& keyword) {
    if (chosen.size() >= 4) return false;
    for (const QString& k : {parolaChiave(QStringLiteral("SegueAntipasti")), parolaChiave(QStringLiteral("SeguePrimi"))})
        if (!k.isEmpty() && chosen.contains(k)) return false;
    chosen << keyword;
    return true;
}

void VariantChoice::togglePrefix(const QString& key) { prefix = prefix == key ? QString() : key; }

void VariantChoice::remove(int index) {
    if (index < 0 || index >= chosen.size()) return;
    chosen.removeAt(index);
}

platform::Currency VariantChoice::difference(const QString& formName) const {
    std::array<QString, 5> confirmed;
    for (int i = 0; i < 5; ++i) confirmed[i] = i < chosen.size() ? chosen[i] : QString();
    std::array<bool, 5> matched{};
    platform::Currency d;
    for (const QString& v : initial) {
        bool found = false;
        for (int i = 0; i < 5 && !found; ++i)
            if (!matched[i] && confirmed[i] == v) matched[i] = found = true;
        if (!found) d -= variantEntryPrice(v, formName);
    }
    for (int i = 0; i < 5; ++i)
        if (!confirmed[i].isEmpty() && !matched[i]) d += variantEntryPrice(confirmed[i], formName);
    return d;
}

void VariantChoice::toSlots() const {
    for (int i = 0; i < 5; ++i) VariantiScelte[i] = i < chosen.size() ? chosen[i] : QString();
}

void repriceRow(ListItem& row, platform::Currency difference) {
    const SaleLine line = saleLineOf(row);
    const platform::Currency unit = line.unitPrice.value_or(platform::Currency()) + difference;
    const platform::Currency total = unit * (line.quantity ? line.quantity->toDouble() : 0.0);
    row.setSubItems(3, amountDisplay(total));
    row.setSubItems(4, amountDisplay(unit));
    setLineFigures(row, line.quantity ? std::optional(line.quantity->toDouble()) : std::nullopt, unit.rounded(2), total.rounded(2));
}

int fillVariantReportTable() {
    platform::UnitOfWork uow(dbZorid);
    uow.exec(QStringLiteral("DELETE FROM rptVarianti"));
    std::vector<std::pair<QString, QString>> variants;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT CodVariante, Descrizione FROM TabellaVarianti ORDER BY Descrizione"));
        while (q.next()) variants.emplace_back(q.value(0).toString(), q.value(1).toString());
    }
    const int n = static_cast<int>(variants.size());
    const int perBlock = kReportLines * kPairs;
    for (int block = 0; block * perBlock < n; ++block) {
        const int base = block * perBlock;
        for (int line = 0; line < kReportLines && base + line < n; ++line) {
            QVariantList values;
            for (int pair = 0; pair < kPairs; ++pair) {
                const int i = base + pair * kReportLines + line;
                values << (i < n ? QVariant(variants[i].first) : QVariant()) << (i < n ? QVariant(variants[i].second) : QVariant());
            }
            uow.exec(QStringLiteral("INSERT INTO rptVarianti (CodVariante1, Descrizione1, CodVariante2, Descrizione2, "
                                    "CodVariante3, Descrizione3, CodVariante4, Descrizione4) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     values);
        }
    }
    uow.commit();
    return n;
}

DataReport variantReport() {
    DataReport r;
    r.name = QStringLiteral("RptVarianti");
    r.title = QStringLiteral("Elenco Varianti");
    r.titleOnEveryPage = true;
    for (int pair = 1; pair <= kPairs; ++pair) {
        r.columns << QStringLiteral("CodVariante%1").arg(pair) << QStringLiteral("Descrizione%1").arg(pair);
        r.widths.insert(r.widths.end(), {12.0, 190.0 / kPairs - 12.0});
    }
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodVariante1, Descrizione1, CodVariante2, Descrizione2, CodVariante3, "
                                               "Descrizione3, CodVariante4, Descrizione4 FROM rptVarianti ORDER BY rowid"));
    while (q.next()) {
        QStringList line;
        for (int k = 0; k < 8; ++k) line << q.value(k).toString();
        r.lines.push_back(line);
    }
    return r;
}

void StampaVarianti() {
    const QString obj = QStringLiteral("frmPrincipale");
    const QString proc = QStringLiteral("Command5_Click");
    runStep(obj, proc, [] { fillVariantReportTable(); });
    Pausa(3000);
    runStep(obj, proc, [] { dishArchiveServices().showReport(variantReport()); });
}
