#include "warehouse/warehouselookups.h"
#include "warehouse/stockitems.h"

#include "core/data/databaseset.h"
#include "platform/likepattern.h"
#include "core/dialogs/msgbox.h"
#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "platform/unitofwork.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using platform::UnitOfWork;

namespace {

struct LookupList {
    const char* kind;
    platform::Database* db;
    const char* table;
    const char* nameColumn;
    const char* numberColumn;  // nullptr: the table's own default gives the key
};

const LookupList kLists[] = {
    {"FORNITORI", &DbPuntoCassa, "Fornitori", "Descrizione", "codice"},
    {"PRODUTTORI", &DbPuntoCassa, "Produttori", "NomeProduttore", nullptr},
    {"TAGLIE", &DbBar, "Taglie", "NomeElemento", nullptr},
    {"COLORI", &DbBar, "Colori", "NomeElemento", nullptr},
    {"TIPOMATERIALE", &DbBar, "TipoMateriale", "NomeElemento", nullptr},
    {"GENERIMAGAZZINO", &DbBar, "GeneriMagazzino", "Descrizione", "Cod"},
};

// A description as the stock routines compare it: trimmed and upper-cased.
QString descriptionKey(const QString& text) { return text.trimmed().toUpper(); }

// The first row (as stored) of table whose column equals key (as descriptionKey); its given column.
QVariant findByText(UnitOfWork& uow, const QString& table, const QString& column, const QString& key,
                    const QString& wanted) {
    // The database's LIKE (case and accents ignored) narrows the rows; the exact test follows.
    QSqlQuery q = uow.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 LIKE ? ESCAPE '\\'").arg(column, wanted, table),
                            {u'%' + platform::likeLiteral(key) + u'%'});
    while (q.next())
        if (descriptionKey(q.value(0).toString()) == key) return q.value(1);
    return QVariant();
}

// Which of a few keys (as descriptionKey makes them) a stored text equals, without making a string
// of every row: a text of plain ASCII is trimmed and compared in its bytes.
class DescriptionKeys {
public:
    explicit DescriptionKeys(const QStringList& keys) : keys_(keys) {}
    // The first key the cell's text equals; -1 when none.
    qsizetype match(const platform::Rows& q, int column) const {
        const platform::RawRow::Cell cell = q.raw().cell(column);
        const QByteArrayView b = cell.isText() ? cell.bytes() : QByteArrayView();
        if (!cell.isText() || !std::all_of(b.begin(), b.end(), [](char c) { return uchar(c) < 0x80; }))
            return keys_.indexOf(descriptionKey(q.text(column)));
        const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        qsizetype from = 0, to = b.size();
        while (from < to && space(b[from])) ++from;
        while (to > from && space(b[to - 1])) --to;
        for (qsizetype k = 0; k < keys_.size(); ++k) {
            const QString& key = keys_[k];
            if (key.size() != to - from) continue;
            bool same = true;
            for (qsizetype i = 0; same && i < key.size(); ++i) {
                const char c = b[from + i];
                same = key[i].unicode() == uchar(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            }
            if (same) return k;
        }
        return -1;
    }
    const QStringList& keys() const { return keys_; }

private:
    QStringList keys_;
};

// For each key some row's Descrizione equals, the wanted column of the first such row (rows read
// in stored order until every key has its row).
QHash<QString, QVariant> firstRowsByText(platform::Database& db, const QString& table, const QString& wanted,
                                         const DescriptionKeys& keys) {
    QHash<QString, QVariant> found;
    const qsizetype distinct = QSet<QString>(keys.keys().cbegin(), keys.keys().cend()).size();
    platform::Rows q(db, QStringLiteral("SELECT Descrizione, %1 FROM %2 ORDER BY rowid").arg(wanted, table));
    while (found.size() < distinct && q.next()) {
        const qsizetype k = keys.match(q, 0);
        if (k >= 0 && !found.contains(keys.keys()[k])) found.insert(keys.keys()[k], q.value(1));
    }
    return found;
}

}  // namespace

namespace {

// Department codes that a name added as a look-up value may take (code 0 is the discount's).
constexpr qint64 kLastDepartmentCode = 40;

// Adds normalised (already trimmed and upper-cased, not empty) to list unless a row's name,
// upper-cased, equals it; one unit of work. Throws to the caller.
void insertLookupValue(const LookupList& list, const QString& normalised) {
    UnitOfWork uow(*list.db);
    const QString table = QLatin1String(list.table), name = QLatin1String(list.nameColumn);
    const bool departments = table == QLatin1String("Reparti");
    qint64 number = 0;
    if (list.numberColumn && !departments) number = platform::nextKey(uow, table, QLatin1String(list.numberColumn));
    bool found = false;
    QSqlQuery q = uow.query(QStringLiteral("SELECT %1 FROM %2").arg(name, table));
    while (!found && q.next()) found = q.value(0).toString().toUpper() == normalised;
    if (found) return;
    if (departments) {
        // The lowest free code: products refer to their department by it, so it never repeats one.
        number = uow.scalar(QStringLiteral("SELECT MIN(c) FROM (WITH RECURSIVE k(c) AS (SELECT 1 UNION ALL SELECT c + 1 FROM k WHERE c < ?) "
                                           "SELECT c FROM k WHERE c NOT IN (SELECT Cod FROM Reparti WHERE Cod IS NOT NULL))"),
                            {kLastDepartmentCode})
                     .toLongLong();
        if (number == 0) throw AppError(3022, QStringLiteral("No free department code for ") + normalised);
        uow.exec(QStringLiteral("INSERT INTO Reparti (Descrizione, Cod, Icon) VALUES (?, ?, '')"), {normalised, number});
    } else if (list.numberColumn) {
        uow.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, name, QLatin1String(list.numberColumn)),
                 {normalised, number});
    } else {
        uow.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, name), {normalised});
    }
    uow.commit();
}

const LookupList* lookupList(const QString& kind, bool withDepartments) {
    static const LookupList departments{"REPARTI", &DbBar, "Reparti", "Descrizione", "Cod"};
    const QString k = kind.toUpper();
    if (withDepartments && k == QLatin1String(departments.kind)) return &departments;
    for (const LookupList& l : kLists)
        if (k == QLatin1String(l.kind)) return &l;
    return nullptr;
}

}  // namespace

void InsModTabella(const QString& kind, const QString& value) {
    const QString proc = QStringLiteral("InsModTabella:") + QString::number(PassoErrore);
    const QString normalised = value.toUpper().trimmed();
    const LookupList* list = lookupList(kind, false);
    if (normalised.isEmpty() || !list) return;
    try {
        insertLookupValue(*list, normalised);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funzioni"), proc);
    }
}

void InserisciElementoTabella(const QString& kind, QString& value) {
    value = value.toUpper().trimmed();
    const LookupList* list = lookupList(kind, true);
    if (value.isEmpty() || !list) return;
    try {
        insertLookupValue(*list, value);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Mod.Funz."), QStringLiteral("InsTab:") + QString::number(PassoErrore));
    }
}

void AggiornaTabelleMagazzino() {
    try {
        QList<QStringList> items;
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Fornitore, Taglia, COLORE, TipoMateriale, Genere FROM Magazzino"));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < 5; ++i) values << q.value(i).toString();
            items << values;
        }
        static const char* const kinds[] = {"FORNITORI", "TAGLIE", "COLORI", "TIPOMATERIALE", "GENERIMAGAZZINO"};
        for (const QStringList& values : items)
            for (int i = 0; i < 5; ++i) InsModTabella(QLatin1String(kinds[i]), values[i]);
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, QStringLiteral("Funzioni"), QStringLiteral("CmdAggTabelle_Click"));
        NewMsgBox(e.description, 0);
    }
}

qint32 GeneraMovimentoStock(const QString& description, qint32 department) {
    const QString obj = QStringLiteral("Modulo Funzioni"), proc = QStringLiteral("GeneraMovimentoStock");
    // A step that fails is logged and the next one runs.
    const auto step = [&](const std::function<void()>& f) { runStep(obj, proc, f); };
    // A service article is stored under its keyword, the same in every language; a site an older
    // build filled may hold it under the station's word, which is found as well.
    const QString d = description.trimmed();
    QString key = descriptionKey(d);
    const QString stationKey = descriptionKey(Traduci(description));
    qint32 code = 0;
    std::unique_ptr<UnitOfWork> uow;
    step([&] { uow = std::make_unique<UnitOfWork>(DbBar); });
    if (!uow) return 0;
    QString barcode;
    QVariant existing;
    step([&] {
        existing = findByText(*uow, QStringLiteral("Prodotti"), QStringLiteral("Descrizione"), key, QStringLiteral("Cod"));
        if (!existing.isValid() && stationKey != key) {
            existing = findByText(*uow, QStringLiteral("Prodotti"), QStringLiteral("Descrizione"), stationKey, QStringLiteral("Cod"));
            if (existing.isValid()) key = stationKey;
        }
    });
    if (existing.isValid()) {
        code = existing.toInt();
        // A stock item made now pairs with the existing product by its barcode.
        step([&] { barcode = uow->scalar(QStringLiteral("SELECT BarCodeField FROM Prodotti WHERE Cod = ?"), {code}).toString(); });
    } else {
        step([&] {
            const qint64 n = platform::nextKey(*uow, QStringLiteral("Prodotti"), QStringLiteral("Cod"));
            const QString made = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
            uow->exec(QStringLiteral("INSERT INTO Prodotti (BarCodeField, Cod, Descrizione, CodReparto, Costo, Prezzo1, "
                                     "Prezzo2, PrezzoAttivo) VALUES (?, ?, ?, ?, 0, 0, 0, 1)"),
                      {made, n, d, department});
            barcode = made;
            code = qint32(n);
        });
    }
    bool stocked = false;
    step([&] {
        stocked = findByText(*uow, QStringLiteral("Magazzino"), QStringLiteral("Descrizione"), key, QStringLiteral("Descrizione"))
                      .isValid();
    });
    if (!stocked)
        step([&] {
            uow->exec(QStringLiteral("INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità, Costo) "
                                     "VALUES (?, ?, ?, 0, 0)"),
                      {barcode, nextMaterialCode(*uow), d});
        });
    step([&] { uow->commit(); });
    return code;
}

std::vector<qint32> GeneraMovimentoStock(const QStringList& descriptions, qint32 department) {
    std::vector<qint32> codes;
    QHash<QString, QVariant> products, stock;
    QStringList keys;
    try {
        for (const QString& d : descriptions) keys << descriptionKey(d);
        const DescriptionKeys wanted(keys);
        products = firstRowsByText(DbBar, QStringLiteral("Prodotti"), QStringLiteral("Cod"), wanted);
        stock = firstRowsByText(DbBar, QStringLiteral("Magazzino"), QStringLiteral("1"), wanted);
    } catch (...) {
        products.clear();  // each description then looks for itself
        keys.clear();
    }
    for (qsizetype i = 0; i < descriptions.size(); ++i) {
        const QString key = i < keys.size() ? keys[i] : QString();
        if (products.contains(key) && stock.contains(key)) codes.push_back(products.value(key).toInt());
        else codes.push_back(GeneraMovimentoStock(descriptions[i], department));
    }
    return codes;
}
