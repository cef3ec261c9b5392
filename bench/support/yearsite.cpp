#include "bench/support/yearsite.h"

#include "bench/support/benchstation.h"

#include "cashdesk/base/receiptlist.h"
#include "cashdesk/sale/saleclosing.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/data/sitemigration.h"
#include "core/startup/sitecreation.h"
#include "masterdata/customers.h"
#include "masterdata/paymentforms.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "platform/apperror.h"
#include "platform/database.h"
#include "platform/unitofwork.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <ctime>
#include <sys/resource.h>

namespace {

constexpr int kSampleSales = 30;  // receipts written by bookSale, the rest copied from them
const QString kStamp = QStringLiteral("year-site-v3.complete");

QString keptFolder(int months) { return QStringLiteral(ORDALIS_BINARY_DIR "/bench-sites/year-%1").arg(months); }

struct Column {
    QString name, type;
    bool autoNumber = false;
};

std::vector<Column> columnsOf(platform::Database& db, const QString& table) {
    std::vector<Column> out;
    QSqlQuery q = db.query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
    while (q.next()) {
        Column c{q.value(0).toString(), q.value(1).toString().toUpper(), false};
        c.autoNumber = q.value(2).toInt() > 0 && c.type.contains(QLatin1String("INT"));
        out.push_back(c);
    }
    return out;
}

// A text column's value moved forward by days (an SQL expression): the short date "dd/mm/yyyy" the
// till writes and the "yyyy-mm-dd hh:mm:ss" of date columns; other text unchanged.
QString shiftedDate(const QString& column, const QString& days) {
    QString e = QStringLiteral(
        "CASE WHEN @c GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]' "
        "THEN strftime('%d/%m/%Y', substr(@c, 7, 4) || '-' || substr(@c, 4, 2) || '-' || substr(@c, 1, 2), '+' || (@d) || ' days') "
        "WHEN @c GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' "
        "THEN datetime(@c, '+' || (@d) || ' days') ELSE @c END");
    return e.replace(QStringLiteral("@c"), QStringLiteral("src.\"") + column + QStringLiteral("\"")).replace(QStringLiteral("@d"), days);
}

// Copies the rows of table with rowid in (after, upTo] copies times (k = 1..copies, in the order
// of k, so later copies have later rowids); overrides give a column an expression of k and the
// source row (alias src); text columns not overridden have their dates moved by daysOfCopy days.
void copyRows(platform::Database& db, const QString& table, qint64 after, qint64 upTo, int copies, const QString& daysOfCopy,
              const QHash<QString, QString>& overrides) {
    QStringList names, values;
    for (const Column& c : columnsOf(db, table)) {
        if (c.autoNumber) continue;
        names << QStringLiteral("\"%1\"").arg(c.name);
        if (overrides.contains(c.name)) values << overrides.value(c.name);
        else if (c.type.isEmpty() || c.type.contains(QLatin1String("TEXT")) || c.type.contains(QLatin1String("DATE")))
            values << shiftedDate(c.name, daysOfCopy);
        else values << QStringLiteral("src.\"%1\"").arg(c.name);
    }
    // put together by hand: the expressions hold printf and strftime forms that arg() would read
    db.exec(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ") + QString::number(copies) +
            QStringLiteral(") INSERT INTO \"") + table + QStringLiteral("\" (") + names.join(u',') + QStringLiteral(") SELECT ") +
            values.join(u',') + QStringLiteral(" FROM n CROSS JOIN \"") + table + QStringLiteral("\" AS src WHERE src.rowid > ") +
            QString::number(after) + QStringLiteral(" AND src.rowid <= ") + QString::number(upTo) +
            QStringLiteral(" ORDER BY n.k, src.rowid"));
}

qint64 maxRowid(platform::Database& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM \"%1\"").arg(table)).toLongLong();
}

// Products and their stock rows as copies of one demo product with a stock row; customers in the
// columns the customer card fills first.
void addMasterData(const YearSiteSize& size) {
    const QVariant model = DbBar.scalar(QStringLiteral(
        "SELECT p.rowid FROM Prodotti p JOIN Magazzino m ON m.BarCode = p.BarCodeField ORDER BY p.rowid LIMIT 1"));
    const QVariant stockModel = DbBar.scalar(QStringLiteral(
        "SELECT m.rowid FROM Prodotti p JOIN Magazzino m ON m.BarCode = p.BarCodeField ORDER BY p.rowid LIMIT 1"));
    if (!model.isValid()) throw AppError(3021, QStringLiteral("the demo has no product with a stock row"));
    const int n = size.products();
    const QString code = QStringLiteral("(900000 + n.k)");
    const QString barcode = QStringLiteral("printf('29%011d', n.k)");
    const QString description = QStringLiteral("'Articolo ' || n.k");
    {
        QHash<QString, QString> o{{"Cod", code},
                                  {"BarCodeField", barcode},
                                  {"Descrizione", description},
                                  {"CodReparto", "(1 + n.k % 6)"},
                                  {"Prezzo1", "(1.5 + n.k % 40)"},
                                  {"Prezzo2", "(1.5 + n.k % 40)"},
                                  {"Costo", "(0.5 + n.k % 20)"}};
        const qint64 r = model.toLongLong();
        copyRows(DbBar, QStringLiteral("Prodotti"), r - 1, r, n, QStringLiteral("0"), o);
    }
    {
        QHash<QString, QString> o{{"BarCode", barcode},
                                  {"CodMateriale", "CAST(900000 + n.k AS TEXT)"},
                                  {"Descrizione", description},
                                  {"Quantità", "(50 + n.k % 30)"},
                                  {"Costo", "(0.5 + n.k % 20)"}};
        const qint64 r = stockModel.toLongLong();
        copyRows(DbBar, QStringLiteral("Magazzino"), r - 1, r, n, QStringLiteral("0"), o);
    }
    DbPuntoCassa.exec(QStringLiteral(
                          "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
                          "INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, Cap, Telefono) "
                          "SELECT printf('Cliente %05d', k), 'Via Roma ' || k, 'Bologna', '40100', printf('051%07d', k) FROM n"),
                      {size.customers()});
}

// The sample: kSampleSales receipts of linesPerReceipt lines on the first day of the history, a
// third of them paid by card, every fifth for a customer.
void bookSampleSales(const YearSiteSize& size, const QDate& firstDay) {
    const ReceiptRows catalogue = productSaleRows(kScannedProducts);
    const std::vector<RecordClienteRam>& customers = ClientiRam();
    for (int i = 1; i <= kSampleSales; ++i) {
        SaleRecord sale;
        for (int l = 0; l < size.linesPerReceipt; ++l)
            sale.rows.push_back(catalogue[size_t((i * 7919 + l * 104729) % int(catalogue.size()))]);
        sale.number = i;
        sale.operatorCode = "999";
        sale.date = firstDay;
        sale.time = QTime(8, 0).addSecs(i * 60);
        // the document number the till gives its movements ("date*time*-number")
        sale.docNumber = regionalShortDate(sale.date) + QStringLiteral("*") + sale.time.toString(QStringLiteral("HH:mm:ss")) +
                         QStringLiteral("*-") + QString::number(sale.number);
        sale.paymentForm = qint16(i % 3 == 0 ? 2 : 1);
        sale.paymentName = CercaNumFormaPagamento(sale.paymentForm);
        if (i % 5 == 0 && customers.size() > 3) sale.activeCustomer = customers[size_t(1 + i % (customers.size() - 2))].CodiceCliente;
        for (const RigaScontrino& r : sale.rows) sale.total += amountFromText(r[receipt::Importo]);
        sale.totalToPay = sale.total;
        sale.lines = saleLines(sale.rows, sale.parolaSconto, sale.carriedRows);
        bookSale(sale);
    }
}

struct Marks {
    qint64 movimenti, scontrini, scarico, sconti, schede, movimentiCliente;
};

Marks marks() {
    return {maxRowid(DbContabilitaCassa, "Movimenti"),     maxRowid(DbContabilitaCassa, "Scontrini"),
            maxRowid(DbPuntoCassa, "MovimentiScarico"),    maxRowid(DbPuntoCassa, "ScontiProdottiVenduti"),
            maxRowid(DbStoricoCassa, "SchedaCliente"),     maxRowid(DbStoricoCassa, "MovimentiCliente")};
}

// The rest of the history: each day as many receipts as receiptsPerDay, numbered from 1 each day.
void copySales(const YearSiteSize& size, const Marks& before, const Marks& after) {
    const int perDay = size.receiptsPerDay / kSampleSales;
    // A busy shop sells thousands of distinct products, not the sample's few hundred: each copied
    // line sells one of the site's products, the same one in the till's line and its stock exit
    // (the line's place in the sample and the copy pick it); its amount and forms stay the
    // writer's. The discount lines (no product) stay as they are.
    // (put together by hand: printf's forms are no place marks of arg())
    const auto picked = [&](qint64 mark) {
        return QStringLiteral("(1 + ((src.rowid - ") + QString::number(mark) + QStringLiteral(") * 7919 + n.k * 104729) % ") +
               QString::number(size.products()) + QLatin1Char(')');
    };
    const QString tillArticle =
        QStringLiteral("CASE WHEN src.CodArticolo > 0 THEN 900000 + ") + picked(before.movimenti) + QStringLiteral(" ELSE src.CodArticolo END");
    const QString exitBarcode = QStringLiteral("CASE WHEN COALESCE(src.CodBarre, '') NOT IN ('', '00000000') THEN printf('29%011d', ") +
                                picked(before.scarico) + QStringLiteral(") ELSE src.CodBarre END");
    const int copies = size.days() * perDay - 1;
    const QString day = QStringLiteral("(n.k / %1)").arg(perDay);
    const QString receipt = QStringLiteral("(src.NroScontrino + (n.k % %1) * %2)").arg(perDay).arg(kSampleSales);
    const qint64 cards = after.schede - before.schede;
    const qint64 cardBase = DbStoricoCassa.scalar("SELECT COALESCE(MIN(codice), 0) FROM SchedaCliente WHERE rowid > ?", {before.schede}).toLongLong();
    const qint64 moveSpan = DbStoricoCassa.scalar("SELECT COALESCE(MAX(IdMovimento) - MIN(IdMovimento) + 1, 0) FROM MovimentiCliente "
                                                  "WHERE rowid > ?", {before.movimentiCliente}).toLongLong();
    Q_UNUSED(cardBase);
    const QString card = QStringLiteral("(src.%1 + n.k * %2)");
    const auto unit = [&](platform::Database& db, const std::function<void()>& f) {
        db.exec(QStringLiteral("BEGIN"));
        f();
        db.exec(QStringLiteral("COMMIT"));
    };
    unit(DbContabilitaCassa, [&] {
        copyRows(DbContabilitaCassa, "Movimenti", before.movimenti, after.movimenti, copies, day,
                 {{"NroScontrino", receipt}, {"CodArticolo", tillArticle}});
        copyRows(DbContabilitaCassa, "Scontrini", before.scontrini, after.scontrini, copies, day, {{"NroScontrino", receipt}});
    });
    unit(DbPuntoCassa, [&] {
        // the till's "dd/mm/yyyy*hh:mm:ss*-number" with the copy's day and receipt number
        const QString stamp = QStringLiteral("instr(src.NumDocumento, '*-')");
        const QString number =
            QStringLiteral("CASE WHEN %1 > 0 THEN strftime('%d/%m/%Y', date(src.DataDocumento, '+' || %2 || ' days')) || "
                           "substr(src.NumDocumento, 11, %1 - 9) || (CAST(substr(src.NumDocumento, %1 + 2) AS INTEGER) + (n.k % %3) * %4) "
                           "ELSE src.NumDocumento END");
        QString numberOfCopy = number;
        numberOfCopy.replace(QStringLiteral("%1"), stamp).replace(QStringLiteral("%2"), day).replace(QStringLiteral("%3"), QString::number(perDay))
            .replace(QStringLiteral("%4"), QString::number(kSampleSales));
        copyRows(DbPuntoCassa, "MovimentiScarico", before.scarico, after.scarico, copies, day,
                 {{"NumDocumento", numberOfCopy}, {"CodBarre", exitBarcode}});
        if (after.sconti > before.sconti) copyRows(DbPuntoCassa, "ScontiProdottiVenduti", before.sconti, after.sconti, copies, day, {});
    });
    unit(DbStoricoCassa, [&] {
        copyRows(DbStoricoCassa, "SchedaCliente", before.schede, after.schede, copies, day, {{"codice", card.arg("codice").arg(cards)}});
        copyRows(DbStoricoCassa, "MovimentiCliente", before.movimentiCliente, after.movimentiCliente, copies, day,
                 {{"IdMovimento", card.arg("IdMovimento").arg(moveSpan)},
                  {"CodScheda", card.arg("CodScheda").arg(cards)},
                  {"NroScontrino", receipt}});
    });
}

void generate(const YearSiteSize& size, const QString& home) {
    QString error;
    if (!createSite(home, SiteOptions{true}, &error)) throw AppError(3044, error);
    openSiteDatabases(home);
    addMasterData(size);
    CaricaMagazzinoRAM();
    CaricaClientiRAM();
    const QDate firstDay = platform::now().date().addDays(-(size.days() - 1));
    const Marks before = marks();
    bookSampleSales(size, firstDay);
    const Marks after = marks();
    copySales(size, before, after);
    for (platform::Database* db : {&DbContabilitaCassa, &DbPuntoCassa, &DbStoricoCassa, &DbBar}) db->exec("ANALYZE");
    std::fprintf(stderr, "year site of %d months: %lld receipts, %lld sale lines, %lld stock movements\n", size.months,
                 DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Scontrini").toLongLong(),
                 DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti").toLongLong(),
                 DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiScarico").toLongLong());
    closeDatabaseSet();
    resetStationState();
}

}  // namespace

// The site's files brought to this build's schema first, as a station's start does, then opened.
void openSiteDatabases(const QString& home) {
    station().programFolder = home;
    station().databaseRoot = home;
    const SiteMigrationFailure failed = migrateSiteDatabases();
    releaseMigratedFiles();
    if (!failed.file.isEmpty()) throw failed.error;
    apridb();
    ApriDbPuntoCassa();
    parolechiavetradotte();
}

int YearSiteSize::products() const { return months >= 12 ? 20000 : 20000 * months / 12; }
int YearSiteSize::customers() const { return months >= 12 ? 50000 : 50000 * months / 12; }

void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
            continue;
        }
        QFile::copy(path, target);
        // On the disk before anything is timed: a fresh copy's pages wait in the page cache for
        // minutes, and the first commit of each file would write the whole file back (a cost that
        // grows with the file, as no station's commit has).
        const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fdatasync(fd);
            ::close(fd);
        }
    }
}

QString keptSite(const QString& kept, const QString& stampName, const std::function<void(const QString& site)>& fill,
                 QString* error) {
    if (QFile::exists(kept + "/" + stampName)) return kept + "/site";
    const QString making = kept + ".making";
    QDir(making).removeRecursively();
    QDir(kept).removeRecursively();
    QDir().mkpath(making);
    try {
        fill(making + "/site");
    } catch (const std::exception& e) {
        closeDatabaseSet();
        resetStationState();
        if (error) *error = QString::fromUtf8(e.what());
        return QString();
    }
    QFile stamp(making + "/" + stampName);
    stamp.open(QIODevice::WriteOnly);
    stamp.close();
    QDir().rename(making, kept);
    return kept + "/site";
}

QString yearSiteFolder(int months, QString* error) {
    return keptSite(keptFolder(months), kStamp, [months](const QString& site) {
        YearSiteSize size;
        size.months = months;
        generate(size, site);
    }, error);
}

QString copyYearSite(const QTemporaryDir& tmp, int months, benchmark::State& state) {
    QString error;
    const QString kept = yearSiteFolder(months, &error);
    if (kept.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return QString();
    }
    const QString home = tmp.path() + "/site";
    copyFolder(kept, home);
    return home;
}

bool openYearSite(const QTemporaryDir& tmp, int months, benchmark::State& state) {
    const QString home = copyYearSite(tmp, months, state);
    if (home.isEmpty()) return false;
    openSiteDatabases(home);
    loadStartTables();
    return true;
}

void loadStartTables() {
    CaricaRepartRAM();  // before the products, which take their department's name from it (as at a start)
    CaricaMagazzinoRAM();
    CaricaClientiRAM();
}

void closeYearSite() {
    closeDatabaseSet();
    resetStationState();
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double processSystemCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_stime.tv_sec * 1e3 + u.ru_stime.tv_usec / 1e3;
}

StatementCounter::StatementCounter() : start_(platform::statementCount()) {}

void StatementCounter::report(benchmark::State& state) const {
    state.counters["sql"] = benchmark::Counter(double(platform::statementCount() - start_), benchmark::Counter::kAvgIterations);
}
