#include "masterdata/stockledger.h"

#include "core/base/errorlog.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "masterdata/ramtables.h"
#include "masterdata/averagecost.h"
#include "warehouse/stockitems.h"
#include "warehouse/warehouses.h"

#include <cmath>

namespace {

// The description of an item of another warehouse: "N-" and the description without its prefix.
QString warehouseDescription(int target, int source, const QString& description) {
    QString base = description;
    if (source != 0) {
        const qsizetype dash = description.indexOf(u'-');
        if (dash >= 0) base = description.mid(dash + 1);
    }
    return QString::number(target) + u'-' + base;
}

QString targetBarcode(int target, int source, const QString& barcode) {
    const QString central = source == 0 ? barcode : barcode.mid(2);
    return target == 0 ? central : warehouseBarcode(target, central);
}

platform::Currency zeroRounded(platform::Currency v) { return v.rounded(2) == platform::Currency() ? platform::Currency() : v; }

}  // namespace

StockLedger::StockLedger(platform::UnitOfWork& uow, const QString& dbBarAlias)
    : uow_(uow), prefix_(dbBarAlias.isEmpty() ? QString() : dbBarAlias + u'.'), base_(ProdottiRam().ubound()) {
    if (!dbBarAlias.isEmpty()) platform::checkIdentifier(dbBarAlias);
}

QString StockLedger::table(const char* name) const { return prefix_ + QString::fromLatin1(name); }

int StockLedger::find(const QString& barcode) const {
    if (const int i = ProdottiRam().findBarcode(barcode)) {
        const auto c = changed_.find(i);
        if (c == changed_.end() || c->second.BarCode.compare(barcode, Qt::CaseInsensitive) == 0) return i;
    }
    for (const auto& [i, r] : changed_)
        if (r.BarCode.compare(barcode, Qt::CaseInsensitive) == 0) return i;
    for (size_t k = 0; k < appended_.size(); ++k)
        if (appended_[k].BarCode.compare(barcode, Qt::CaseInsensitive) == 0) return base_ + static_cast<int>(k);
    return 0;
}

RecordProdottoRam StockLedger::record(int index) const {
    if (index >= base_ && index < base_ + static_cast<int>(appended_.size())) return appended_[index - base_];
    const auto c = changed_.find(index);
    return c != changed_.end() ? c->second : ProdottiRam()[index];
}

platform::Currency StockLedger::CalcolaPrezzoMedio(const QString& barcode, platform::Currency price, double quantity) const {
    const int i = find(barcode);
    if (i == 0) return price < platform::Currency() ? -price : price;
    const RecordProdottoRam r = record(i);
    return averageCost(r.Quantita, r.Costo, price, quantity);
}

void StockLedger::notFound(const QString& barcode) {
    QString description;
    try {
        description = ProdottiRam()[IndiceProdottoCorrente].Descrizione;
    } catch (const AppError&) {
    }
    notices_ << QStringLiteral("Errore. barcode. non trovato ") + barcode + u'-' + description;
}

bool StockLedger::stockRowExists(const QString& barcode) {
    return uow_.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE BarCode = ?").arg(table("Magazzino")), {barcode}).isValid();
}

bool StockLedger::RegistraQtaCosto(const QString& barcode, double quantity, platform::Currency cost) { return book(barcode, quantity, &cost); }

bool StockLedger::RegistraQta(const QString& barcode, double quantity) { return book(barcode, quantity, nullptr); }

bool StockLedger::book(const QString& barcode, double quantity, const platform::Currency* cost) {
    const int i = find(barcode);
    const QVariant row = uow_.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE BarCode = ? ORDER BY rowid").arg(table("Magazzino")), {barcode});
    if (!row.isValid()) {
        notFound(barcode);
        return false;
    }
    if (cost)
        uow_.exec(QStringLiteral("UPDATE %1 SET Quantità = COALESCE(Quantità, 0) + ?, Costo = ? WHERE rowid = ?").arg(table("Magazzino")),
                  {quantity, QVariant::fromValue(*cost), row});
    else
        uow_.exec(QStringLiteral("UPDATE %1 SET Quantità = COALESCE(Quantità, 0) + ? WHERE rowid = ?").arg(table("Magazzino")), {quantity, row});
    const double stored = ram::number(uow_.scalar(QStringLiteral("SELECT Quantità FROM %1 WHERE rowid = ?").arg(table("Magazzino")), {row}));
    if (cost)
        uow_.exec(QStringLiteral("UPDATE %1 SET Costo = ? WHERE rowid = (SELECT MIN(rowid) FROM %1 WHERE BarCodeField = ?)")
                      .arg(table("Prodotti")),
                  {QVariant::fromValue(*cost), barcode});
    if (i > 0) {
        RecordProdottoRam r = record(i);
        r.Quantita = stored;
        r.QuantitaConOrdini += quantity;
        if (cost) r.Costo = *cost;
        if (i >= base_) appended_[i - base_] = r;
        else changed_[i] = r;
    }
    return true;
}

int StockLedger::CopiaProdottoMagazzino(int index, int target, double quantity, platform::Currency cost, int source, bool keepStoredStock) {
    const RecordProdottoRam src = record(index);
    const QString barcode = targetBarcode(target, source, src.BarCode);
    const QString description = warehouseDescription(target, source, src.Descrizione);

    // Product row.
    const QVariant productRow = uow_.scalar(
        QStringLiteral("SELECT rowid FROM %1 WHERE BarCodeField = ? ORDER BY rowid").arg(table("Prodotti")), {barcode});
    const QVariantList productValues{barcode, description, src.CodReparto, QVariant::fromValue(src.Prezzo1), QVariant::fromValue(src.Prezzo2), src.Icona, QVariant::fromValue(cost), 1, src.CentroProduzione};
    if (productRow.isValid()) {
        uow_.exec(QStringLiteral("UPDATE %1 SET BarCodeField = ?, Descrizione = ?, CodReparto = ?, Prezzo1 = ?, Prezzo2 = ?, Icona = ?, "
                                 "Costo = ?, PrezzoAttivo = ?, CentroStampa = ? WHERE rowid = ?")
                      .arg(table("Prodotti")),
                  productValues + QVariantList{productRow});
    } else {
        const qint64 cod = platform::nextKey(uow_, table("Prodotti"), QStringLiteral("cod"));
        uow_.exec(QStringLiteral("INSERT INTO %1 (BarCodeField, Descrizione, CodReparto, Prezzo1, Prezzo2, Icona, Costo, PrezzoAttivo, "
                                 "CentroStampa, cod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(table("Prodotti")),
                  productValues + QVariantList{cod});
    }

    // Stock row.
    QVariant stockRow;
    double storedQuantity = 0;
    platform::Currency storedCost;
    {
        QSqlQuery q = uow_.query(
            QStringLiteral("SELECT rowid, Quantità, Costo FROM %1 WHERE BarCode = ? ORDER BY rowid").arg(table("Magazzino")), {barcode});
        if (q.next()) {
            stockRow = q.value(0);
            storedQuantity = ram::number(q.value(1));
            storedCost = platform::Currency::fromVariant(q.value(2));
        }
    }
    const bool keep = stockRow.isValid() && keepStoredStock;
    const double quantita = keep ? storedQuantity : quantity;
    const platform::Currency costo = keep ? storedCost : cost;
    const QVariantList stockValues{barcode, description, quantita, QVariant::fromValue(costo), target, src.UnitaMisura, src.Fornitore, src.Genere, src.Minimo,
                                   src.CodProdottoFornitore, src.Taglia, src.Colore, src.TipoMateriale, QStringLiteral("0"),
                                   QStringLiteral("0"), 0, QStringLiteral("-")};
    const QString columns = QStringLiteral(
        "BarCode, Descrizione, Quantità, Costo, IdMagazzino, UnitaMisura, Fornitore, Genere, Minimo, CodProdottoFornitore, "
        "Taglia, COLORE, TipoMateriale, CodCliFor, CodCliFor2, Costo2, TipoMagazzino");
    if (stockRow.isValid()) {
        QStringList sets;
        for (const QString& c : columns.split(QStringLiteral(", "))) sets << c + QStringLiteral(" = ?");
        uow_.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table("Magazzino"), sets.join(QStringLiteral(", "))),
                  stockValues + QVariantList{stockRow});
    } else {
        const QString code = nextMaterialCode(uow_, table("Magazzino"));
        uow_.exec(QStringLiteral("INSERT INTO %1 (%2, CodMateriale) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(table("Magazzino"), columns),
                  stockValues + QVariantList{code});
    }

    // Memory: the record of the barcode when this station holds one, else a new record.
    const int existing = find(barcode);
    RecordProdottoRam r = existing > 0 ? record(existing) : RecordProdottoRam{};
    r.BarCode = barcode;
    r.Descrizione = description;
    r.IdMagazzino = target;
    r.Quantita = quantita;
    r.Costo = costo;
    r.UnitaMisura = src.UnitaMisura;
    r.Prezzo1 = src.Prezzo1;
    r.Genere = src.Genere;
    r.CodReparto = src.CodReparto;
    r.NomeReparto = src.NomeReparto;
    r.CodFornitore = src.CodFornitore;
    r.Fornitore = src.Fornitore;
    r.TipoMateriale = src.TipoMateriale;
    r.Colore = src.Colore;
    r.Taglia = src.Taglia;
    r.CentroProduzione = src.CentroProduzione;
    r.Icona = src.Icona;
    if (existing == 0) {
        appended_.push_back(r);
        return base_ + static_cast<int>(appended_.size()) - 1;
    }
    if (existing >= base_) appended_[existing - base_] = r;
    else changed_[existing] = r;
    return existing;
}

platform::Currency StockLedger::RequisisciProdotto(int source, int target, int index, double quantity, platform::Currency cost) {
    if (source == 0 && target == 0) {
        notices_ << QString();
        return {};
    }
    const QString b = record(index).BarCode;
    const QString from = source == 0 ? b : warehouseBarcode(source, b);
    const QString to = target == 0 ? b : warehouseBarcode(target, b);
    // Both sides or neither: the source must exist before anything is made or booked.
    if (!stockRowExists(from)) {
        notFound(from);
        return {};
    }
    if (target != 0 && find(to) == 0) CopiaProdottoMagazzino(index, target, 0, source == 0 ? platform::Currency() : cost, 0, true);
    if (!stockRowExists(to)) {
        notFound(to);
        return {};
    }
    const platform::Currency fromAverage = zeroRounded(CalcolaPrezzoMedio(from, cost, -quantity));
    const platform::Currency toAverage = zeroRounded(CalcolaPrezzoMedio(to, cost, quantity));
    RegistraQtaCosto(from, -quantity, fromAverage);
    RegistraQtaCosto(to, quantity, toAverage);
    return toAverage;
}

void StockLedger::commit() {
    uow_.commit();
    ProductTable& t = ProdottiRam();
    for (const auto& [i, r] : changed_) {
        if (i < t.ubound()) t.update(i, r);
    }
    for (const RecordProdottoRam& r : appended_) t.append(r);
    changed_.clear();
    appended_.clear();
    base_ = t.ubound();
    const QStringList shown = notices_;
    notices_.clear();
    for (const QString& n : shown) NewMsgBox(n, 0);
}

// ------------------------------------------------------------------------- one act of their own

namespace {
template <class Result, class Fn>
Result onItsOwn(const char* name, Result failed, Fn fn) {
    try {
        platform::UnitOfWork uow(DbBar);
        StockLedger ledger(uow);
        const Result r = fn(ledger);
        ledger.commit();
        return r;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Mod.Funz."), QString::fromLatin1(name));
    }
    return failed;
}
}  // namespace

bool RegistraQtaCosto(const QString& barcode, double quantity, platform::Currency cost) {
    return onItsOwn("RegistraQtaCosto", false, [&](StockLedger& l) { return l.RegistraQtaCosto(barcode, quantity, cost); });
}

int CopiaProdottoMagazzino(int index, int target, double quantity, platform::Currency cost, int source) {
    return onItsOwn("CopiaProdottoMagazzino", 0, [&](StockLedger& l) { return l.CopiaProdottoMagazzino(index, target, quantity, cost, source); });
}

platform::Currency RequisisciProdotto(int source, int target, int index, double quantity, platform::Currency cost) {
    return onItsOwn("RequisisciProdotto", platform::Currency(), [&](StockLedger& l) { return l.RequisisciProdotto(source, target, index, quantity, cost); });
}
