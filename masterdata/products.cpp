#include "masterdata/products.h"

#include "core/base/uppercase.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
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
#include "core/settings/siteregion.h"

#include <QCoreApplication>
#include <array>
#include <memory>
#include <system_error>
#include <utility>
#include <QFileInfo>
#include <cmath>
#include <optional>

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
    takeAhead();
    rows_.assign(2, RecordProdottoRam{});
    changed();
}

void ProductTable::reserve(size_t products) {
    takeAhead();
    rows_.reserve(products + products / 8 + 256);
}

int ProductTable::append(RecordProdottoRam r) {
    takeAhead();
    const int i = ubound();
    rows_[i] = std::move(r);
    rows_.emplace_back();
    changed();
    return i;
}

int ProductTable::upsert(const RecordProdottoRam& r) {
    const int i = findBarcode(r.BarCode);
    if (i == 0) return append(r);
    replace(i, r);
    return i;
}

void ProductTable::replace(int i, const RecordProdottoRam& r) {
    takeAhead();
    ram::checkIndex(i, static_cast<qsizetype>(rows_.size()));
    rows_[i] = r;
    changed();
}

void ProductTable::update(int i, const RecordProdottoRam& r) {
    takeAhead();
    ram::checkIndex(i, static_cast<qsizetype>(rows_.size()));
    RecordProdottoRam& old = rows_[i];
    if (old.BarCode != r.BarCode || old.Descrizione != r.Descrizione || old.Cod != r.Cod || old.CodMateriale != r.CodMateriale ||
        old.CodPiatto != r.CodPiatto || old.IdMagazzino != r.IdMagazzino)
        changed();
    old = r;
}

void ProductTable::remove(int i) {
    takeAhead();
    if (i < 1 || i >= ubound()) throw AppError(9, QStringLiteral("Subscript out of range"));
    rows_.erase(rows_.begin() + i);
    changed();
}

void ProductTable::setStock(int i, double quantita, double quantitaConOrdini, platform::Currency costo) {
    takeAhead();
    ram::checkIndex(i, static_cast<qsizetype>(rows_.size()));
    RecordProdottoRam& r = rows_[i];
    r.Quantita = quantita;
    r.QuantitaConOrdini = quantitaConOrdini;
    r.Costo = costo;
}

void ProductTable::reorder(const std::vector<int>& from, const RecordProdottoRam& scratch) {
    takeAhead();
    // only the records whose place changes move
    std::vector<size_t> places;
    std::vector<RecordProdottoRam> leaving;
    for (size_t k = 0; k < from.size(); ++k)
        if (size_t(from[k]) != k + 1) places.push_back(k + 1);
    leaving.reserve(places.size());
    for (size_t p : places) leaving.push_back(std::move(rows_.at(size_t(from[p - 1]))));
    for (size_t m = 0; m < places.size(); ++m) rows_[places[m]] = std::move(leaving[m]);
    rows_[0] = scratch;
    changed();
}

namespace {

// downwards, so the first product of a key wins
QHash<QString, int> keyIndex(const std::vector<RecordProdottoRam>& rows, QString RecordProdottoRam::*field, bool trim) {
    QHash<QString, int> out;
    const int n = int(rows.size()) - 1;
    out.reserve(n);
    for (int i = n - 1; i >= 1; --i) out.insert(ram::upperKey(rows[size_t(i)].*field, trim), i);
    return out;
}
QHash<QString, int> barcodeIndex(const std::vector<RecordProdottoRam>& rows) { return keyIndex(rows, &RecordProdottoRam::BarCode, false); }
QHash<QString, int> descriptionIndex(const std::vector<RecordProdottoRam>& rows) {
    return keyIndex(rows, &RecordProdottoRam::Descrizione, true);
}

}  // namespace

ProductTable::SaleIndexes ProductTable::saleIndexes(const std::vector<RecordProdottoRam>& rows) {
    return {barcodeIndex(rows), descriptionIndex(rows)};
}

void ProductTable::prepareSaleLookUpsAhead() {
    takeAhead();
    if ((built_ & ByBarcode) && (built_ & ByDescription)) return;
    // The rows stay as they are until takeAhead: every change of the table waits for it first. The
    // two indexes of the table before go with it, freed there (20,000 keys each).
    built_ &= ~unsigned(ByBarcode | ByDescription);
    auto before = std::make_shared<std::array<QHash<QString, int>, 2>>(
        std::array{std::exchange(barcode_, {}), std::exchange(description_, {})});
    try {
        ahead_ = std::async(std::launch::async, [rows = &rows_, before = std::move(before)]() mutable {
            before.reset();
            return saleIndexes(*rows);
        });
    } catch (const std::system_error&) {
        // no thread to be had: the first look-up builds them, as it would without this
    }
}

void ProductTable::takeAhead() const {
    if (!ahead_.valid()) return;
    SaleIndexes made = ahead_.get();
    barcode_ = std::move(made.barcode);
    description_ = std::move(made.description);
    built_ |= ByBarcode | ByDescription;
}

void ProductTable::index(Key key) const {
    takeAhead();
    if (built_ & key) return;
    const int n = ubound();
    // downwards, so the first product of a key wins
    switch (key) {
    case ByBarcode:
        barcode_ = barcodeIndex(rows_);
        break;
    case ByDescription:
        description_ = descriptionIndex(rows_);
        break;
    case ByDish:
        dish_.clear();
        for (int i = n - 1; i >= 1; --i)
            if (rows_[i].IdMagazzino == 100) dish_.insert(rows_[i].CodPiatto, i);
        break;
    case ByCod:
        cod_.clear();
        cod_.reserve(n);
        for (int i = n - 1; i >= 1; --i) cod_.insert(rows_[i].Cod, i);
        break;
    case ByMaterial:
        material_.clear();
        for (int i = n - 1; i >= 1; --i) {
            const RecordProdottoRam& r = rows_[i];
            double v = 0;
            if (!r.CodMateriale.isEmpty() && ram::regionalValue(r.CodMateriale, &v) && v == std::floor(v) && std::fabs(v) < 9e15)
                material_.insert(static_cast<qint64>(v), i);
        }
        break;
    }
    built_ |= key;
}

int ProductTable::findBarcode(const QString& barcode) const {
    index(ByBarcode);
    return barcode_.value(ram::upperKey(barcode, false), 0);
}
int ProductTable::findCod(qint32 cod) const {
    index(ByCod);
    return cod_.value(cod, 0);
}
int ProductTable::findMaterial(qint64 codMateriale) const {
    index(ByMaterial);
    return material_.value(codMateriale, 0);
}
int ProductTable::findDescription(const QString& descrizione) const {
    index(ByDescription);
    return description_.value(ram::upperKey(descrizione, true), 0);
}
int ProductTable::findDish(const QString& codPiatto) const {
    index(ByDish);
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

CentrePrinter printerOfRow(const platform::Rows& q) {
    CentrePrinter p;
    p.portaVirtuale = portNumberAfterPrefix(q.text(1));
    p.nomeStampante = q.text(2);
    p.numeroPorta = portNumberAfterPrefix(q.text(3));
    return p;
}

CentrePrinter notInUsePrinter() {
    CentrePrinter p;
    p.nomeStampante = notInUseCentre();
    return p;
}

struct LoadContext {
    QHash<qint32, QString> departmentName;  // first department of each code, the spare included
    QHash<qint32, qint16> departmentVat;    // first department of each code
    QHash<QString, qint32> supplierCode;    // upper-cased name -> first supplier's code
    QHash<QString, Dish> dishes;            // upper-cased short name -> first dish
    QHash<qint32, QString> centreOfPort;    // port number -> name of its first centre
    QHash<QString, qint32> supplierOfText;  // the supplier code of each name as stored
    bool dishesRead = false;
    QHash<QString, CentrePrinter> printers;  // centre name's fold -> its first row's printer
    bool printersRead = false;
    CentrePrinter printerOf(const QString& centre) {
        if (!printersRead) {
            printersRead = true;
            platform::Rows q(dbZorid, QStringLiteral("SELECT CentroP, VirtualCom, NameHd, COM FROM AreeProduzione"));
            while (q.next()) {
                const QString key = platform::foldForCompare(q.text(0));
                if (!printers.contains(key)) printers.insert(key, printerOfRow(q));
            }
        }
        const auto p = printers.constFind(platform::foldForCompare(centre));
        return p != printers.cend() ? *p : notInUsePrinter();
    }
    double defaultVat = 10;
    // The first supplier's code of a name, case ignored; worked out once per name as stored (a
    // supplier's name repeats down the stock items).
    qint32 supplierOf(const QString& name) {
        const auto known = supplierOfText.constFind(name);
        if (known != supplierOfText.cend()) return *known;
        const qint32 code = supplierCode.value(name.toUpper(), 0);
        supplierOfText.insert(name, code);
        return code;
    }
    ram::SharedTexts texts[9];  // the stock row's texts that repeat from product to product
};

LoadContext loadContext() {
    LoadContext c;
    c.defaultVat = siteFoodVatRate();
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

// The product query's cells and the stock query's, in their SELECT order.
enum ProductCol { PBar, PDesc, PCod, PRep, PCosto, PPrezzo1, PPrezzo2, PAttivo, PIcona, PStampa };
enum StockCol { MBar, MIdMag, MCodMat, MColore, MGenere, MQta, MMin, MTaglia, MTipoMat, MUm, MForn, MCodProdForn, MCodCliFor, MDesc, MCodPv };

// The cells of a product row that its stock row completes (read with the product, used once the
// stock row is found).
struct ProductCells {
    platform::Currency costo, prezzo1, prezzo2;
    std::optional<double> attivo;  // PrezzoAttivo, nothing for Null
    std::optional<bool> stampa;    // StampaBarCode, nothing for Null
    QString icona;
    bool barcodeNull = false;
};

void fillStock(RecordProdottoRam& r, const ProductCells& p, const platform::Rows& q, LoadContext& c) {
    ram::SharedTexts* t = c.texts;
    r.IdMagazzino = ram::int32(q, MIdMag);
    r.CodMateriale = ram::text(q, MCodMat);
    r.Colore = t[0].text(q, MColore);
    r.Genere = t[1].text(q, MGenere);
    r.Quantita = r.QuantitaConOrdini = ram::number(q, MQta);
    r.Costo = p.costo;
    r.Minimo = ram::number(q, MMin);
    r.InVendita = p.stampa && !*p.stampa;
    r.Prezzo1 = centsHalfEven(p.prezzo1);
    r.Prezzo2 = centsHalfEven(p.prezzo2);
    r.Taglia = t[2].text(q, MTaglia);
    r.TipoMateriale = t[3].text(q, MTipoMat);
    r.UnitaMisura = t[4].text(q, MUm);
    r.Fornitore = t[5].text(q, MForn);
    r.CodFornitore = c.supplierOf(r.Fornitore);
    r.CodProdottoFornitore = t[6].text(q, MCodProdForn);
    r.CodCliFor = t[7].text(q, MCodCliFor);
    r.Icona = productPicture(p.icona);
    if (!p.attivo || *p.attivo == 1)
        r.AliquotaIva = c.departmentVat.contains(r.CodReparto) ? c.departmentVat.value(r.CodReparto) : c.defaultVat;
    else
        r.AliquotaIva = *p.attivo;

    const auto& centri = CentriStampaRam;
    if (r.IdMagazzino == 100) {
        if (!c.dishesRead) readDishes(c);
        const auto d = c.dishes.constFind(ram::text(q, MDesc).toUpper());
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
    setCentrePrinter(r, c.printerOf(r.CentroProduzione));
}

// The fold of a barcode (platform::foldForCompare); a plain ASCII barcode without capitals, the
// common one of digits, is its own fold and is shared instead of copied.
QString barcodeFold(const QString& barcode) {
    for (QChar c : barcode)
        if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z')) return platform::foldForCompare(barcode);
    return barcode;
}

// The products of each barcode as the JET collation compares barcodes: chained in order under
// the barcode's fold, each candidate checked with the collation itself.
class ProductsByBarcode {
public:
    ProductsByBarcode(const std::vector<RecordProdottoRam>& rows, const std::vector<ProductCells>& cells)
        : rows_(rows), next_(rows.size(), -1) {
        head_.reserve(qsizetype(rows.size()));
        QHash<QString, size_t> last;
        last.reserve(qsizetype(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            if (cells[i].barcodeNull) continue;  // a Null barcode equals nothing
            const QString key = barcodeFold(rows[i].BarCode);
            const auto l = last.find(key);
            if (l == last.end()) {
                head_.insert(key, qsizetype(i));
                last.insert(key, i);
            } else {
                next_[*l] = qsizetype(i);
                *l = i;
            }
        }
    }
    // Calls f(i) for each product whose barcode the collation finds equal to barcode, in order.
    template <class F>
    void each(const QString& barcode, F f) const {
        for (qsizetype i = head_.value(barcodeFold(barcode), -1); i >= 0; i = next_[size_t(i)])
            if (platform::equalUnderJet(rows_[size_t(i)].BarCode, barcode)) f(size_t(i));
    }

private:
    const std::vector<RecordProdottoRam>& rows_;
    QHash<QString, qsizetype> head_;
    std::vector<qsizetype> next_;
};

}  // namespace

qint16 portNumberAfterPrefix(const QString& com) {
    const QString rest = com.mid(4).trimmed();
    return rest.isEmpty() ? 0 : static_cast<qint16>(leadingNumber(rest));
}

CentrePrinter centrePrinter(const QString& centre) {
    platform::Rows q(dbZorid, QStringLiteral("SELECT CentroP, VirtualCom, NameHd, COM FROM AreeProduzione WHERE CentroP = ?"), {centre});
    return q.next() ? printerOfRow(q) : notInUsePrinter();
}

void setCentrePrinter(RecordProdottoRam& r, const CentrePrinter& p) {
    r.PortaVirtuale = p.portaVirtuale;
    r.NomeStampante = p.nomeStampante;
    r.NumeroPorta = p.numeroPorta;
}

void CaricaMagazzinoRAM() {
    ProductTable& t = ProdottiRam();
    t.clear();
    runStep(kObj, stepLabel("CaricaMagazzinoRAM"), [] { CaricaMagazzini(LstMagazzini(), true); });
    LoadContext c;
    runStep(kObj, stepLabel("CaricaMagazzinoRAM"), [&] { c = loadContext(); });

    // The products in their order, then each with the first stock row of its barcode (the row
    // stored first): one pass over each table instead of a look-up of the barcode per product.
    PassoErrore = 1;
    std::vector<RecordProdottoRam> rows;
    std::vector<ProductCells> cells;
    try {
        // room for every row at once and for the products the day adds
        const auto count = size_t(DbBar.scalar(QStringLiteral("SELECT COUNT(*) FROM Prodotti")).toLongLong());
        t.reserve(count);
        rows.reserve(count);
        cells.reserve(count);
        platform::Rows q(DbBar, QStringLiteral(
            "SELECT BarCodeField, Descrizione, cod, CodReparto, Costo, Prezzo1, Prezzo2, PrezzoAttivo, Icona, StampaBarCode "
            "FROM Prodotti ORDER BY Descrizione, rowid"));
        while (q.next()) {
            RecordProdottoRam& r = rows.emplace_back();
            ProductCells& p = cells.emplace_back();
            try {
                r.Descrizione = ram::text(q, PDesc);
                r.BarCode = ram::text(q, PBar);
                p.barcodeNull = q.isNull(PBar);
                r.Cod = ram::int32(q, PCod);
                r.CodReparto = static_cast<qint16>(ram::int32(q, PRep));
                r.NomeReparto = c.departmentName.value(r.CodReparto);
                p.costo = ram::money(q, PCosto);
                p.prezzo1 = ram::money(q, PPrezzo1);
                p.prezzo2 = ram::money(q, PPrezzo2);
                if (!q.isNull(PAttivo)) p.attivo = q.number(PAttivo);
                if (!q.isNull(PStampa)) p.stampa = ram::flag(q, PStampa);
                p.icona = c.texts[8].text(q, PIcona);
            } catch (...) {
                p.barcodeNull = true;  // not joined, as the row's failed read left it
                TracciaErrore(currentError(), kObj, stepLabel("CaricaMagazzinoRAM"));
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), kObj, stepLabel("CaricaMagazzinoRAM"));
    }
    try {
        {
            const ProductsByBarcode byBarcode(rows, cells);
            std::vector<char> stocked(rows.size(), 0);
            platform::Rows q(DbBar, QStringLiteral(
                "SELECT BarCode, IdMagazzino, CodMateriale, COLORE, Genere, Quantità, Minimo, Taglia, TipoMateriale, UnitaMisura, "
                "Fornitore, CodProdottoFornitore, CodCliFor, Descrizione, CodPv FROM Magazzino ORDER BY rowid"));
            size_t left = rows.size();
            while (left > 0 && q.next()) {
                if (q.isNull(MBar)) continue;
                byBarcode.each(ram::text(q, MBar), [&](size_t i) {
                    if (stocked[i]) return;
                    stocked[i] = 1;
                    --left;
                    try {
                        fillStock(rows[i], cells[i], q, c);
                    } catch (...) {
                        TracciaErrore(currentError(), kObj, stepLabel("CaricaMagazzinoRAM"));
                    }
                });
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), kObj, stepLabel("CaricaMagazzinoRAM"));
    }
    for (RecordProdottoRam& r : rows) t.append(std::move(r));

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
    // The look-ups a sale makes first built on a thread of their own while the start goes on, so
    // that a sale right after the start does not pay for them (20,000 products).
    ProdottiRam().prepareSaleLookUpsAhead();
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

const QStringList& serviceArticleKeywords() {
    static const QStringList keywords = {QStringLiteral("Sconto"),         QStringLiteral("Spese"),
                                         QStringLiteral("Acconto"),        QStringLiteral("Pernottamento"),
                                         QStringLiteral("Ristorante"),     QStringLiteral("Servizio Ristorante"),
                                         QStringLiteral("Consumi"),        QStringLiteral("RESO"),
                                         QStringLiteral("PRELIEVO FONDO"), QStringLiteral("AGGIUNTA FONDO")};
    return keywords;
}

QString shownProductName(const RecordProdottoRam& p) {
    return p.Cod != 0 && serviceArticleKeywords().contains(p.Descrizione) ? Traduci(p.Descrizione) : p.Descrizione;
}

int productOfShownName(const QString& shown) {
    const QString name = shown.trimmed();
    if (const int index = cercacampoprodotti(name, 3); index > 0) return index;
    for (const QString& keyword : serviceArticleKeywords())
        if (Traduci(keyword) == name) return cercacampoprodotti(keyword, 3);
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
    for (int i = 1; i <= n; ++i) keys.push_back(ram::upperKey(t[i].Descrizione, false));
    int moved = -1;
    std::vector<int> order = ram::exchangeSortOrderOfKeys(keys, &moved);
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
            items.push_back({r.IdMagazzino, r.CodPiatto, r.Descrizione, r.Genere, r.Prezzo1, r.UnitaMisura, r.Icona});
        }
        return items;
    };
});
[[maybe_unused]] const bool linkLookupInstalled = [] {
    setProductCodeLookup([](const QString& code) { return cercacampoprodotti(code, 1); });
    return true;
}();
}  // namespace
