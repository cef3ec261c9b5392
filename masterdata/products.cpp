#include "masterdata/products.h"

#include "core/base/uppercase.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/startup/mainroutine.h"
#include "masterdata/departments.h"
#include "masterdata/pricelists.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "restaurant/kitchen/productioncentres.h"
#include "restaurant/orders/orderwindowservices.h"
#include "masterdata/ramtables.h"
#include "masterdata/suppliers.h"
#include "platform/paths.h"
#include "warehouse/warehouses.h"

#include <QFileInfo>
#include <cmath>

namespace {

const QString kObj = QStringLiteral("Funz.dbRAM");
QString stepLabel(const char* name) { return QString::fromLatin1(name) + QStringLiteral(" Err.T") + QString::number(PassoErrore); }

struct State {
    ProductTable products;
    std::vector<RecordVarianteRam> variants = std::vector<RecordVarianteRam>(2);
};
State& state() {
    static State s;
    return s;
}


bool isFile(const QString& path) { return QFileInfo(platform::localPath(path)).isFile(); }

// The picture of a product: a bare name missing where it stands is looked for in ImmaginiProdotti.
QString productPicture(const QString& icona) {
    const QString name = ram::trimSpaces(icona);
    if (name.isEmpty() || isFile(name) || name.toUpper().contains(QStringLiteral("C:"))) return name;
    const QString full = station().programFolder + QStringLiteral("\\ImmaginiProdotti\\") + name;
    return isFile(full) ? full : QString();
}

}  // namespace

// ----------------------------------------------------------------------------------- the table

ProductTable::ProductTable() : rows_(2) {}

const RecordProdottoRam& ProductTable::operator[](int i) const {
    ram::checkIndex(i, static_cast<qsizetype>(rows_.size()));
    return rows_[i];
}

void ProductTable::clear() {
    rows_.assign(2, RecordProdottoRam{});
    dirty_ = true;
}

void ProductTable::reserve(size_t products) { rows_.reserve(products + products / 8 + 256); }

int ProductTable::append(RecordProdottoRam r) {
    const int i = ubound();
    rows_[i] = std::move(r);
    rows_.emplace_back();
    dirty_ = true;
    return i;
}

int ProductTable::upsert(const RecordProdottoRam& r) {
    const int i = findBarcode(r.BarCode);
    if (i == 0) return append(r);
    replace(i, r);
    return i;
}

void ProductTable::replace(int i, const RecordProdottoRam& r) {
    ram::checkIndex(i, static_cast<qsizetype>(rows_.size()));
    rows_[i] = r;
    dirty_ = true;
}

void ProductTable::update(int i, const RecordProdottoRam& r) {
    ram::checkIndex(i, static_cast<qsizetype>(rows_.size()));
    RecordProdottoRam& old = rows_[i];
    if (old.BarCode != r.BarCode || old.Descrizione != r.Descrizione || old.Cod != r.Cod || old.CodMateriale != r.CodMateriale ||
        old.CodPiatto != r.CodPiatto || old.IdMagazzino != r.IdMagazzino)
        dirty_ = true;
    old = r;
}

void ProductTable::remove(int i) {
    if (i < 1 || i >= ubound()) throw AppError(9, QStringLiteral("Subscript out of range"));
    rows_.erase(rows_.begin() + i);
    dirty_ = true;
}

void ProductTable::setStock(int i, double quantita, double quantitaConOrdini, platform::Currency costo) {
    ram::checkIndex(i, static_cast<qsizetype>(rows_.size()));
    RecordProdottoRam& r = rows_[i];
    r.Quantita = quantita;
    r.QuantitaConOrdini = quantitaConOrdini;
    r.Costo = costo;
}

void ProductTable::reorder(const std::vector<int>& from, const RecordProdottoRam& scratch) {
    std::vector<RecordProdottoRam> sorted;
    sorted.reserve(from.size());
    for (int k : from) sorted.push_back(rows_.at(k));
    for (size_t k = 0; k < sorted.size(); ++k) rows_[k + 1] = std::move(sorted[k]);
    rows_[0] = scratch;
    dirty_ = true;
}

void ProductTable::index() const {
    if (!dirty_) return;
    barcode_.clear();
    description_.clear();
    dish_.clear();
    cod_.clear();
    material_.clear();
    const int n = ubound();
    barcode_.reserve(n);
    description_.reserve(n);
    cod_.reserve(n);
    for (int i = n - 1; i >= 1; --i) {  // downwards, so the first product of a key wins
        const RecordProdottoRam& r = rows_[i];
        barcode_.insert(r.BarCode.toUpper(), i);
        description_.insert(ram::trimSpaces(r.Descrizione).toUpper(), i);
        cod_.insert(r.Cod, i);
        if (r.IdMagazzino == 100) dish_.insert(r.CodPiatto, i);
        double v = 0;
        if (!r.CodMateriale.isEmpty() && ram::regionalValue(r.CodMateriale, &v) && v == std::floor(v) && std::fabs(v) < 9e15)
            material_.insert(static_cast<qint64>(v), i);
    }
    dirty_ = false;
}

int ProductTable::findBarcode(const QString& barcode) const {
    index();
    return barcode_.value(barcode.toUpper(), 0);
}
int ProductTable::findCod(qint32 cod) const {
    index();
    return cod_.value(cod, 0);
}
int ProductTable::findMaterial(qint64 codMateriale) const {
    index();
    return material_.value(codMateriale, 0);
}
int ProductTable::findDescription(const QString& descrizione) const {
    index();
    return description_.value(ram::trimSpaces(descrizione).toUpper(), 0);
}
int ProductTable::findDish(const QString& codPiatto) const {
    index();
    return dish_.value(codPiatto, 0);
}

int IndiceProdottoCorrente = 0;

ProductTable& ProdottiRam() { return state().products; }
std::vector<RecordVarianteRam>& VariantiRam() { return state().variants; }
void resetProductTables() {
    IndiceProdottoCorrente = 0;
    state().products.clear();
    state().variants.assign(2, RecordVarianteRam{});
}

// ----------------------------------------------------------------------------------- loading

namespace {

struct Dish {
    QString codPiatto, centro;
};

struct LoadContext {
    QHash<qint32, QString> departmentName;  // first department of each code, the spare included
    QHash<qint32, qint16> departmentVat;    // first department of each code
    QHash<QString, qint32> supplierCode;    // upper-cased name -> first supplier's code
    QHash<QString, Dish> dishes;            // upper-cased short name -> first dish
    QHash<qint32, QString> centreOfPort;    // port number -> name of its first centre
    bool dishesRead = false;
    double defaultVat = 10;
    ram::SharedTexts texts[9];  // the stock row's texts that repeat from product to product
};

LoadContext loadContext() {
    LoadContext c;
    c.defaultVat = station().italian() ? 10 : 16;
    const auto& reparti = RepartiRam();
    for (size_t i = 0; i < reparti.size(); ++i) {
        if (!c.departmentName.contains(reparti[i].Cod)) c.departmentName.insert(reparti[i].Cod, reparti[i].Descrizione);
        if (i + 1 < reparti.size() && !c.departmentVat.contains(reparti[i].Cod)) c.departmentVat.insert(reparti[i].Cod, reparti[i].Iva);
    }
    const auto& centri = CentriStampaRam;
    for (size_t i = centri.size(); i-- > 1;) c.centreOfPort.insert(centri[i].NumeroPorta, centri[i].NomeCentro);
    const auto& fornitori = VettoreFornitori();
    for (int i = 1; i + 1 < static_cast<int>(fornitori.size()); ++i) {
        const QString key = fornitori[i].Descrizione.toUpper();
        if (!c.supplierCode.contains(key)) c.supplierCode.insert(key, fornitori[i].Codice);
    }
    return c;
}

void readDishes(LoadContext& c) {
    c.dishesRead = true;
    platform::Rows q(dbZorid, QStringLiteral("SELECT NomeAbb, CodPiatto, CentroProduzione FROM TabellaPiatti"));
    while (q.next()) {
        const QString key = q.text(0).toUpper();
        if (!c.dishes.contains(key)) c.dishes.insert(key, Dish{q.text(1), q.text(2)});
    }
}

enum Col {
    PBar, PDesc, PCod, PRep, PCosto, PPrezzo1, PPrezzo2, PAttivo, PIcona, PStampa,
    MRow, MIdMag, MCodMat, MColore, MGenere, MQta, MMin, MTaglia, MTipoMat, MUm, MForn, MCodProdForn, MCodCliFor, MDesc, MCodPv
};

void fillStock(RecordProdottoRam& r, const platform::Rows& q, LoadContext& c) {
    ram::SharedTexts* t = c.texts;
    r.IdMagazzino = ram::int32(q, MIdMag);
    r.CodMateriale = q.text(MCodMat);
    r.Colore = t[0].text(q, MColore);
    r.Genere = t[1].text(q, MGenere);
    r.Quantita = r.QuantitaConOrdini = ram::number(q, MQta);
    r.Costo = ram::money(q, PCosto);
    r.Minimo = ram::number(q, MMin);
    r.InVendita = !q.isNull(PStampa) && !ram::flag(q, PStampa);
    r.Prezzo1 = centsHalfEven(ram::money(q, PPrezzo1));
    r.Prezzo2 = centsHalfEven(ram::money(q, PPrezzo2));
    r.Taglia = t[2].text(q, MTaglia);
    r.TipoMateriale = t[3].text(q, MTipoMat);
    r.UnitaMisura = t[4].text(q, MUm);
    r.Fornitore = t[5].text(q, MForn);
    r.CodFornitore = c.supplierCode.value(r.Fornitore.toUpper(), 0);
    r.CodProdottoFornitore = t[6].text(q, MCodProdForn);
    r.CodCliFor = t[7].text(q, MCodCliFor);
    r.Icona = productPicture(t[8].text(q, PIcona));
    if (q.isNull(PAttivo) || q.number(PAttivo) == 1)
        r.AliquotaIva = c.departmentVat.contains(r.CodReparto) ? c.departmentVat.value(r.CodReparto) : c.defaultVat;
    else
        r.AliquotaIva = q.number(PAttivo);

    const auto& centri = CentriStampaRam;
    if (r.IdMagazzino == 100) {
        if (!c.dishesRead) readDishes(c);
        const auto d = c.dishes.constFind(q.text(MDesc).toUpper());
        if (d != c.dishes.cend()) {
            r.CodPiatto = d->codPiatto;
            r.CentroProduzione = d->centro;
            r.CodPv = centri[CercaCentroStampa(d->centro, 0)].NumeroPorta;
        } else {
            r.CodPiatto = QStringLiteral("0");
            r.CodPv = 0;
        }
    } else {
        r.CodPv = static_cast<qint16>(ram::int32(q, MCodPv));
        r.CentroProduzione = c.centreOfPort.value(r.CodPv);
    }
}

}  // namespace

void CaricaMagazzinoRAM() {
    ProductTable& t = ProdottiRam();
    t.clear();
    runStep(kObj, stepLabel("CaricaMagazzinoRAM"), [] { CaricaMagazzini(LstMagazzini(), true); });
    LoadContext c;
    runStep(kObj, stepLabel("CaricaMagazzinoRAM"), [&] { c = loadContext(); });

    // Products with the first stock row of their barcode, in one query.
    PassoErrore = 1;
    try {
        // room for every row at once and for the products the day adds
        t.reserve(size_t(DbBar.scalar(QStringLiteral("SELECT COUNT(*) FROM Prodotti")).toLongLong()));
        platform::Rows q(DbBar, QStringLiteral(
            "SELECT p.BarCodeField, p.Descrizione, p.cod, p.CodReparto, p.Costo, p.Prezzo1, p.Prezzo2, p.PrezzoAttivo, "
            "p.Icona, p.StampaBarCode, m.rowid, m.IdMagazzino, m.CodMateriale, m.COLORE, m.Genere, m.Quantità, m.Minimo, "
            "m.Taglia, m.TipoMateriale, m.UnitaMisura, m.Fornitore, m.CodProdottoFornitore, m.CodCliFor, m.Descrizione, m.CodPv "
            "FROM Prodotti p LEFT JOIN Magazzino m ON m.rowid = "
            "(SELECT MIN(m2.rowid) FROM Magazzino m2 WHERE m2.BarCode = p.BarCodeField) "
            "ORDER BY p.Descrizione, p.rowid"));
        while (q.next()) {
            RecordProdottoRam r;
            try {
                r.Descrizione = q.text(PDesc);
                r.BarCode = q.text(PBar);
                r.Cod = ram::int32(q, PCod);
                r.CodReparto = static_cast<qint16>(ram::int32(q, PRep));
                r.NomeReparto = c.departmentName.value(r.CodReparto);
                if (!q.isNull(MRow)) fillStock(r, q, c);
            } catch (...) {
                TracciaErrore(currentError(), kObj, stepLabel("CaricaMagazzinoRAM"));
            }
            t.append(std::move(r));
        }
    } catch (...) {
        TracciaErrore(currentError(), kObj, stepLabel("CaricaMagazzinoRAM"));
    }

    // Quantities still on order, each added to the first product of its barcode (case kept).
    try {
        QHash<QString, int> exactBarcode;
        platform::Rows q(DbPuntoCassa, QStringLiteral("SELECT BarCode, Qta, NumColli FROM OrdiniInviati"));
        while (q.next()) {
            if (exactBarcode.isEmpty()) {
                exactBarcode.reserve(t.ubound());
                for (int i = t.ubound() - 1; i >= 1; --i) exactBarcode.insert(t[i].BarCode, i);
            }
            const int i = exactBarcode.value(q.text(0), 0);
            if (i == 0 || q.isNull(1) || q.isNull(2)) continue;
            const RecordProdottoRam& r = t[i];
            t.setStock(i, r.Quantita, r.QuantitaConOrdini + q.value(1).toDouble() * q.value(2).toDouble(), r.Costo);
        }
    } catch (...) {
        TracciaErrore(currentError(), kObj, stepLabel("CaricaMagazzinoRAM"));
    }

    auto& v = VariantiRam();
    v.assign(2, RecordVarianteRam{});
    try {
        platform::Rows q(dbZorid, QStringLiteral("SELECT CodVariante, Descrizione, Valore FROM TabellaVarianti ORDER BY Descrizione"));
        while (q.next()) {
            RecordVarianteRam& r = v.back();
            runStep(kObj, stepLabel("CaricaMagazzinoRAM"), [&] {
                r.CodVariante = static_cast<qint16>(ram::int32(q, 0));
                r.Descrizione = q.text(1);
                r.Valore = centsHalfEven(ram::money(q, 2));
            });
            v.emplace_back();
        }
    } catch (...) {
        TracciaErrore(currentError(), kObj, stepLabel("CaricaMagazzinoRAM"));
    }
}

// ----------------------------------------------------------------------------------- look-ups

int cercacampoprodotti(QString& chiave, int modo) {
    try {
        if (ram::trimSpaces(chiave).isEmpty()) return 0;
        const ProductTable& t = ProdottiRam();
        double value = 0;
        if (modo == 1 && ram::regionalValue(chiave, &value) && value == 0) return 0;
        const bool any = t.ubound() > 1;
        int found = 0;
        switch (modo) {
        case 0:
            if (any) found = t.findBarcode(chiave);
            break;
        case 1:
            if (any) {
                chiave.remove(u'P');
                if (ram::regionalValue(chiave, &value)) found = t.findCod(ram::toInt32(value));
            }
            break;
        case 2:
            if (any && ram::regionalValue(chiave, &value)) found = t.findMaterial(ram::toInt32(value));
            break;
        case 3:
            if (any) found = t.findDescription(chiave);
            break;
        case 4:
            if (any) found = t.findDish(chiave);
            break;
        default:
            return 0;
        }
        if (found > 0 || modo != 0) return found;
        return CercaLinkBarCode(chiave);
    } catch (...) {
        TracciaErrore(currentError(), kObj, stepLabel("cercacampoprodotti"));
    }
    return 0;
}

int CercaNomeProdotto(const QString& descrizione, int idMagazzino) {
    const QString key = descrizione.toUpper();
    const ProductTable& t = ProdottiRam();
    for (int i = 1; i < t.ubound(); ++i)
        if (t[i].IdMagazzino == idMagazzino && upperCaseIs(t[i].Descrizione, key)) return i;
    return 0;
}

void PassaProdottiRAM(int da, int a) {
    try {
        ProductTable& t = ProdottiRam();
        if (da != a) t.replace(a, t[da]);
    } catch (...) {
        SegnalaErrore(kObj, stepLabel("PassaProdottiRAM"), QString(), QString());
    }
}

void OrdinaProdRAM() {
    ProductTable& t = ProdottiRam();
    const int n = t.ubound() - 1;
    if (n < 2) return;
    std::vector<QString> keys;
    keys.reserve(n);
    for (int i = 1; i <= n; ++i) keys.push_back(t[i].Descrizione.toUpper());
    int moved = -1;
    std::vector<int> order = ram::exchangeSortOrder(ram::ranksOf(keys, [](const QString& a, const QString& b) { return a < b; }), &moved);
    if (moved < 0) return;
    for (int& k : order) ++k;
    const RecordProdottoRam scratch = t[moved + 1];
    t.reorder(order, scratch);
}

bool QueryRam(const QString& filtroFornitore, int indice) {
    if (ram::trimSpaces(filtroFornitore).isEmpty()) return true;
    try {
        return ProdottiRam()[indice].Fornitore == filtroFornitore;
    } catch (...) {
        SegnalaErrore(kObj, QStringLiteral("QueryRam "), QString(), QString());
    }
    return false;
}

QString CercaNomeArticolo(QString& codice) {
    const int i = cercacampoprodotti(codice, 1);
    if (i > 0) return ProdottiRam()[i].Descrizione;
    return Traduci(QStringLiteral("No Articolo"));
}

void CaricaProdotti(QStringList& lista, bool riempi, int idMagazzino) {
    if (!riempi) return;
    lista.clear();
    lista << QStringLiteral(" ");
    const ProductTable& t = ProdottiRam();
    for (int i = 1; i <= t.ubound(); ++i) {
        const RecordProdottoRam& r = t[i];
        if (r.IdMagazzino != idMagazzino || r.CodReparto <= 0) continue;
        if (idMagazzino == 0) {
            lista << r.Descrizione;
        } else {
            const qsizetype dash = r.Descrizione.indexOf(u'-');
            lista << (dash >= 0 ? r.Descrizione.mid(dash + 1) : r.Descrizione);
        }
    }
}

namespace {
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetProductTables);
[[maybe_unused]] const bool loadRegistered = registerStartupStep(&StartupHooks::CaricaMagazzinoRAM, &CaricaMagazzinoRAM);
// The kitchen routines find a dish's centre here first.
[[maybe_unused]] const bool dishCentreInstalled = setDefaultDishCentreLookup([](const QString& dishCode) {
    const int i = cercacampoprodotti(dishCode, 4);
    return i > 0 ? std::optional<QString>(ProdottiRam()[i].CentroProduzione) : std::nullopt;
});
// The order window's product search lists the table.
[[maybe_unused]] const bool menuStockInstalled = setDefaultOrderWindowServices([](OrderWindowServices& s) {
    s.menuStock = [] {
        std::vector<MenuStockItem> items;
        const ProductTable& table = ProdottiRam();
        for (int i = 1; i < table.ubound(); ++i) {  // the last element is the blank spare
            const RecordProdottoRam& r = table[i];
            items.push_back({r.IdMagazzino, r.CodPiatto, r.Descrizione, r.Genere, r.Prezzo1});
        }
        return items;
    };
});
[[maybe_unused]] const bool linkLookupInstalled = [] {
    setProductCodeLookup([](const QString& code) { return cercacampoprodotti(code, 1); });
    return true;
}();
}  // namespace
