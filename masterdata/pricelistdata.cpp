/*
 * Fills the window's list models from the in-memory product table and from SQL queries, and turns
 * a price-list view back into stored rows. A view row carries code, description, price text and
 * list id, in that order; openSavedList and the window write these rows, rowsWithInvalidPrice and
 * storePriceList read them back. Prices stay text in the views and become amounts only on saving.
 * Saving and switching a list run in a unit of work that commits last, while the two deletes are
 * single statements.
 */
#include "masterdata/pricelistdata.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "masterdata/ramtables.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// The row cap of the product list. When more products match, fillProductList logs an overflow and
// keeps the rows gathered so far.
constexpr int kMaxRows = 32767;

// An empty filter lets every field through. The filter is not trimmed, so a lone space counts as
// text and must occur in the field.
bool contains(const QString& field, const QString& filter) {
    return filter.isEmpty() || field.toUpper().contains(filter.toUpper());
}

QString trueFalseWord(bool v) {
    if (station().italian()) return v ? QStringLiteral("Vero") : QStringLiteral("Falso");
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace

bool passesProductFilters(const RecordProdottoRam& r, qint32 idMagazzino, const ProductFilters& f) {
    // A department code of 0 or below counts as no department, so such a product stays out of the
    // list even with no filter set.
    if (r.IdMagazzino != idMagazzino || r.CodReparto <= 0) return false;
    // Blankness is tested on the trimmed text, but the search takes it as typed: spaces alone
    // filter nothing, while " cola" needs the space before the word.
    if (!f.descrizione.trimmed().isEmpty() && !r.Descrizione.toUpper().contains(f.descrizione.toUpper())) return false;
    return contains(r.NomeReparto, f.reparto) && contains(r.Genere, f.genere) && contains(r.Fornitore, f.fornitore);
}

void defineProductColumns(ListModel& list) {
    list.clearColumns();
    for (const char* h : {"Codice", "Descrizione", "Reparto", "Costo", "Prezzo ", "2°Prezzo", "Codice a barre", "Icona",
                          "Num.Ordine", "Data Ordine", "Min.", "Qtà"})
        list.addColumn(QString::fromUtf8(h), 1200);
}

int fillProductList(ListModel& list, qint32 idMagazzino, const ProductFilters& f) {
    std::vector<ListItem> rows;
    const ProductTable& t = ProdottiRam();
    // Products start at index 1, because 0 is what the look-ups answer for a product not found.
    for (int i = 1; i < t.ubound(); ++i) {
        const RecordProdottoRam& r = t[i];
        if (!passesProductFilters(r, idMagazzino, f)) continue;
        // Tested after the filters, so only matching products count towards the cap: the 32,768th
        // match stops the loop.
        if (static_cast<int>(rows.size()) >= kMaxRows) {
            TracciaErrore(AppError(6, QStringLiteral("Overflow")), QStringLiteral("Prodotti"), QStringLiteral("CaricaProdotti"));
            break;
        }
        ListItem it;
        // The barcode goes into the first cell as well as under its own heading. The window finds
        // the product again by the first cell, and takes its name from sub-item 1 and its price
        // from sub-item 4.
        it.Text = r.BarCode;
        it.setSubItems(1, r.Descrizione);
        it.setSubItems(2, r.NomeReparto);
        it.setSubItems(3, amountRegionalText(r.Costo));
        it.setSubItems(4, amountRegionalText(r.Prezzo1));
        it.setSubItems(5, amountRegionalText(r.Prezzo2));
        it.setSubItems(6, r.BarCode);
        it.setSubItems(7, r.Icona);
        it.setSubItems(8, QString());
        it.setSubItems(9, QString());
        it.setSubItems(10, regionalNumberText(r.Minimo));
        it.setSubItems(11, regionalNumberText(r.Quantita));
        rows.push_back(std::move(it));
    }
    list.setItems(std::move(rows));
    return list.count();
}

QStringList departmentFilterEntries() {
    QStringList out{QString()};
    QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione FROM Reparti ORDER BY TRIM(Descrizione)"));
    while (q.next()) {
        const QString d = q.value(0).toString();
        if (d.left(7).toUpper() == QLatin1String("REPARTO")) continue;
        // Drops names with a number from the eighth character on: "BANCONE12" leaves "12" and is
        // skipped. The blank test keeps names of seven characters or fewer, whatever
        // isRegionalNumber answers for an empty text.
        if (isRegionalNumber(d.mid(7)) && !d.mid(7).trimmed().isEmpty()) continue;
        out << d.trimmed();
    }
    return out;
}

QStringList genreFilterEntries() {
    QStringList out{QString()};
    // A NULL eliminato counts as not deleted. With "= 0" alone those genres would vanish, since a
    // comparison with NULL is not true in SQL.
    QSqlQuery q = DbBar.query(
        QStringLiteral("SELECT Descrizione FROM GeneriMagazzino WHERE eliminato = 0 OR eliminato IS NULL ORDER BY TRIM(Descrizione)"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

QStringList supplierFilterEntries() {
    QStringList out{QString()};
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT Descrizione FROM Fornitori WHERE Descrizione IS NOT NULL ORDER BY Descrizione"));
    while (q.next()) out << q.value(0).toString();
    return out;
}


// The percentage is a signed change, not a factor: 10 on 2.50 multiplies by 1.1 and gives 2.75,
// -20 multiplies by 0.8 and gives 2.00.
platform::Currency percentagePrice(double percentuale, platform::Currency prezzo) { return centsHalfEven(prezzo * (percentuale / 100 + 1)); }

// The share is added whatever the price: 0.50 turns 2.50 into 3.00 and 10.00 into 10.50.
platform::Currency fixedAmountPrice(platform::Currency quota, platform::Currency prezzo) { return centsHalfEven(quota + prezzo); }

// With "," as the station's mark, "1.50" becomes "1,50", ready for the regional number test; with
// another mark the text comes back as typed.
QString fixedAmountText(const QString& typed) {
    if (regionalMarks().decimal != QLatin1Char(',')) return typed;
    return QString(typed).replace(QLatin1Char('.'), QLatin1Char(','));
}

void defineListinoColumns(ListModel& list) {
    list.clearColumns();
    list.addColumn(QStringLiteral("Codice"), 1500);
    list.addColumn(QStringLiteral("Descrizione"), 3000);
    list.addColumn(QStringLiteral("Prezzo"), 1200, 1);
    list.addColumn(QStringLiteral("IdListino"), 900);
}

// The cell order is a contract: the checks and the save read the price from sub-item 2 and the
// list id from sub-item 3.
void addListinoRow(ListModel& list, const QString& codice, const QString& descrizione, const QString& prezzo,
                   const QString& idListino) {
    ListItem& it = list.add(codice);
    it.setSubItems(1, descrizione);
    it.setSubItems(2, prezzo);
    it.setSubItems(3, idListino);
}

void defineSavedListColumns(ListModel& list) {
    list.clearColumns();
    list.addColumn(QStringLiteral("Data"), 1200);
    list.addColumn(QStringLiteral("Nome Listino"), 2000);
    list.addColumn(QStringLiteral("Attivo"), 800);
    list.addColumn(QStringLiteral("Note"), 2000);
    list.addColumn(QStringLiteral("IdListino"), 0);
}

bool loadSavedLists(ListModel& view) {
    view.clear();
    // Declared outside the try, so that the catch can still show the rows read before the error.
    std::vector<ListItem> rows;
    try {
        QSqlQuery q = cnPuntoCassa.query(QStringLiteral(
            "SELECT DataCreazione, NomeListino, Attivo, Note, IdListino FROM ListiniSalvati ORDER BY DataCreazione DESC"));
        while (q.next()) {
            ListItem it;
            const QDateTime d = platform::dateTimeValue(q.value(0));
            // A creation date that cannot be read leaves its cell blank; the list is still shown.
            it.Text = d.isValid() ? regionalShortDate(d.date()) : QString();
            it.setSubItems(1, q.value(1).toString());
            it.setSubItems(2, trueFalseWord(q.value(2).toBool()));
            it.setSubItems(3, q.value(3).toString());
            it.setSubItems(4, q.value(4).toString());
            rows.push_back(std::move(it));
        }
    } catch (...) {
        view.setItems(std::move(rows));
        return false;
    }
    view.setItems(std::move(rows));
    return true;
}

void openSavedList(ListModel& listino, qint64 idListino) {
    listino.clear();
    // The id cell of these rows gets -1 too, so it does not claim that they were read from
    // ListinoProdotti.
    if (idListino == -1) {
        const ProductTable& t = ProdottiRam();
        for (int i = 1; i < t.ubound(); ++i)
            addListinoRow(listino, t[i].BarCode, t[i].Descrizione, amountText(t[i].Prezzo1, true),
                          QStringLiteral("-1"));
        return;
    }
    QSqlQuery q = cnPuntoCassa.query(
        QStringLiteral("SELECT CodBarre, PrezzoListino, IdListino FROM ListinoProdotti WHERE IdListino = ?"), {idListino});
    while (q.next()) {
        const QString code = q.value(0).toString();
        // A stored code with no product in memory keeps its row and its price, with a blank
        // description.
        const int i = cercacampoprodotti(code, 0);
        addListinoRow(listino, code, i > 0 ? ProdottiRam()[i].Descrizione : QString(),
                      amountRegionalText(ram::money(q.value(1))), q.value(2).toString());
    }
}

std::vector<int> rowsWithInvalidPrice(const ListModel& listino) {
    std::vector<int> out;
    for (int i = 1; i <= listino.count(); ++i) {
        const QString price = listino.item(i).SubItems(2);
        // Blank is tested by itself, so an empty cell is reported whatever isRegionalNumber
        // answers for it.
        if (price.trimmed().isEmpty() || !isRegionalNumber(price)) out.push_back(i);
    }
    return out;
}

std::optional<SavedListHeader> savedListHeader(qint64 idListino) {
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT IdListino, NomeListino, Note, Attivo FROM ListiniSalvati WHERE IdListino = ?"), {idListino});
    if (!q.next()) return std::nullopt;
    return SavedListHeader{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toBool()};
}

qint64 storePriceList(const ListModel& listino, qint64 idListino, const QString& nome, const QString& note, bool attivo) {
    // Checked before the unit of work opens, so a refused save has written to no table.
    const std::vector<int> invalid = rowsWithInvalidPrice(listino);
    if (!invalid.empty()) {
        QStringList codes;
        for (int i : invalid) codes << listino.item(i).Text;
        throw AppError(13, QStringLiteral("Type mismatch: price of %1").arg(codes.join(QStringLiteral(", "))));
    }
    const QDate today = platform::now().date();
    platform::UnitOfWork uow(DbPuntoCassa);
    // Id 0 skips the query. An id whose header has been deleted counts as not stored, and the
    // insert below then supplies a new one.
    bool stored = idListino != 0 &&
                  uow.scalar(QStringLiteral("SELECT COUNT(*) FROM ListiniSalvati WHERE IdListino = ?"), {idListino}).toLongLong() > 0;
    qint64 id = idListino;
    if (stored) {
        // An existing list becomes inactive whatever attivo says; toggleSavedList has to switch it
        // on again.
        uow.exec(QStringLiteral("UPDATE ListiniSalvati SET NomeListino = ?, DataCreazione = ?, Note = ?, Attivo = ? "
                                "WHERE IdListino = ?"),
                 {nome, today, note, false, id});
    } else {
        id = uow.insert(QStringLiteral("INSERT INTO ListiniSalvati (NomeListino, DataCreazione, Note, Attivo) VALUES (?, ?, ?, ?)"),
                        {nome, today, note, attivo});
    }
    for (const ListItem& row : listino.items()) {
        const QVariant price = QVariant::fromValue(amountFromText(row.SubItems(2)));
        QVariant rowid;
        if (stored) {
            // The row's own id cell decides, not id. With list 7 open, rows read from it carry 7
            // and update their stored rows; a product added since carries 0, matches nothing and
            // is inserted under 7.
            QSqlQuery q = uow.query(QStringLiteral("SELECT rowid FROM ListinoProdotti WHERE IdListino = ? AND CodBarre = ?"),
                                    {row.SubItems(3).toLongLong(), row.Text});
            if (q.next()) rowid = q.value(0);
        }
        if (rowid.isValid())
            uow.exec(QStringLiteral("UPDATE ListinoProdotti SET IdListino = ?, CodBarre = ?, PrezzoListino = ? WHERE rowid = ?"),
                     {id, row.Text, price, rowid});
        else
            uow.exec(QStringLiteral("INSERT INTO ListinoProdotti (IdListino, CodBarre, PrezzoListino) VALUES (?, ?, ?)"),
                     {id, row.Text, price});
    }
    // Header and prices belong together, so the commit waits for the last row; an earlier one
    // could leave a list with part of its prices.
    uow.commit();
    return id;
}

std::optional<bool> toggleSavedList(qint64 idListino) {
    platform::UnitOfWork uow(DbPuntoCassa);
    // Read and write share one unit of work, and a missing header returns before anything is
    // written.
    QSqlQuery q = uow.query(QStringLiteral("SELECT Attivo FROM ListiniSalvati WHERE IdListino = ?"), {idListino});
    if (!q.next()) return std::nullopt;
    const bool now = !q.value(0).toBool();
    uow.exec(QStringLiteral("UPDATE ListiniSalvati SET Attivo = ? WHERE IdListino = ?"), {now, idListino});
    uow.commit();
    return now;
}

void deleteSavedList(qint64 idListino) {
    // The header only: every reader starts from ListiniSalvati, so the list's price rows are reached
    // by nobody any more, and the counter never gives their id to another list.
    DbPuntoCassa.exec(QStringLiteral("DELETE FROM ListiniSalvati WHERE IdListino = ?"), {idListino});
}

void deleteSavedListRow(qint64 idListino, const QString& codBarre) {
    DbPuntoCassa.exec(QStringLiteral("DELETE FROM ListinoProdotti WHERE IdListino = ? AND CodBarre = ?"), {idListino, codBarre});
}
