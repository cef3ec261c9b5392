/*
 * Carries scale orders from text files into the OrdiniBilance table and from there into receipt
 * lines. readScaleOrderFile parses one file into a ScaleOrderFile, storeScaleOrders inserts its
 * rows and deletes the file, and takeScaleOrders or dropScaleOrders later clears an operator's
 * rows. The size and modification time noted at reading link the first two steps: storing refuses
 * a file whose state has changed since. Between steps the orders live in the folder or the table,
 * not in memory here.
 */
#include "cashdesk/sale/scaleorders.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "masterdata/products.h"
#include "platform/apperror.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Holds a file open with every lock a writer may hold on it; not taken while another holds one.
class ExclusiveFile {
public:
    explicit ExclusiveFile(const QString& path) {
        // A write lock through fcntl needs a descriptor open for writing, though the file is only
        // read. O_CLOEXEC keeps a started program from inheriting the descriptor and the lock with
        // it.
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd_ < 0) return;
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        // The two lock families do not see each other on Linux, so both are tried. Neither call
        // waits: a busy file leaves fd_ at -1. The zero length in fl covers the file to its end,
        // however far it grows.
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || ::fcntl(fd_, F_OFD_SETLK, &fl) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~ExclusiveFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice, and the first close would end the lock.
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;
    bool held() const { return fd_ >= 0; }
    QByteArray readAll() const {
        QByteArray out;
        char buf[8192];
        ::lseek(fd_, 0, SEEK_SET);
        for (;;) {
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n < 0) throw AppError(57, QStringLiteral("Device I/O error"));
            if (n == 0) break;
            out.append(buf, static_cast<qsizetype>(n));
        }
        return out;
    }

private:
    int fd_ = -1;
};

// A file deleted in the meantime counts as changed.
bool sameState(const QString& path, qint64 size, const QDateTime& modified) {
    const QFileInfo now(path);
    return now.exists() && now.size() == size && now.lastModified() == modified;
}

}  // namespace

QString scaleRecordField(const QString& line) {
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const QString rest = line.mid(i);
    // Only the unquoted form is trimmed: blanks inside quotes count as characters, since
    // cutScaleRecord cuts by position. `"ab,c",x` gives `ab,c`, while `ab ,c` gives `ab`.
    if (rest.startsWith('"')) {
        const qsizetype close = rest.indexOf('"', 1);
        return close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
    }
    const qsizetype comma = rest.indexOf(',');
    return (comma < 0 ? rest : rest.left(comma)).trimmed();
}

std::optional<ScaleOrderRow> cutScaleRecord(const QString& line) {
    const QString r = scaleRecordField(line);
    // The operator ends the record at offset 31 + 2 = 33; anything beyond is ignored.
    if (r.size() < 33) return std::nullopt;
    const QString peso = r.mid(16, 6), importo = r.mid(22, 9);
    if (!isRegionalNumber(peso) || !isRegionalNumber(importo)) return std::nullopt;
    ScaleOrderRow row;
    row.prodotto = r.mid(10, 6);
    row.peso = FormattaNumero(peso, false);
    row.importo = amountFromText(importo);
    row.operatore = r.mid(31, 2);
    row.generico = row.prodotto.endsWith(QLatin1String("999")) || leadingNumber(row.prodotto) == 0;
    return row;
}

std::optional<ScaleOrderFile> readScaleOrderFile(const QString& folder) {
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    if (names.isEmpty()) return std::nullopt;
    ScaleOrderFile f;
    f.path = dir.filePath(names.first());
    // Noted before the file is opened, so that a write between here and the lock shows up in the
    // comparison after reading.
    const QFileInfo before(f.path);
    f.size = before.size();
    f.modified = before.lastModified();
    {
        const ExclusiveFile file(f.path);
        if (!file.held()) return std::nullopt;
        f.bytes = file.readAll();
    }
    if (f.bytes.size() != f.size || !sameState(f.path, f.size, f.modified)) return std::nullopt;
    QString text = platform::decode1252(f.bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : text.split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        // storeScaleOrders does not look at the rejected records: a file that has some is still
        // stored and deleted.
        if (const auto row = cutScaleRecord(line)) f.rows.push_back(*row);
        else f.rejected << line;
    }
    return f;
}

QString genericScaleProduct() {
    QSqlQuery q = DbBar.query(QStringLiteral("SELECT Cod FROM Prodotti WHERE UPPER(TRIM(Descrizione)) = 'VARIE' ORDER BY Cod LIMIT 1"));
    return q.next() ? q.value(0).toString() : QString();
}

bool storeScaleOrders(const ScaleOrderFile& file) {
    if (!sameState(file.path, file.size, file.modified)) return false;
    platform::UnitOfWork uow(DbBar);
    for (const ScaleOrderRow& r : file.rows)
        uow.exec(QStringLiteral("INSERT INTO OrdiniBilance (CodiceOperatore, CodiceProdotto, Peso, Importo, Postazione) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {r.operatore, r.prodotto, r.peso, QVariant::fromValue(r.importo), station().name});
    // Deleted before the commit: rows committed while the file stayed would be read and stored a
    // second time.
    if (!QFile::remove(file.path)) return false;  // the unit rolls back
    try {
        uow.commit();
    } catch (...) {
        // The rows are not stored: the file comes back for a later tick.
        QFile back(file.path);
        // Writing the file back gives it a new modification time, so it has to be read again
        // before it can be stored.
        if (back.open(QIODevice::WriteOnly)) back.write(file.bytes);
        throw;
    }
    return true;
}

namespace {

// The scale's code as six digits, as the scales' product list holds it.
QString sixDigits(const QString& code) {
    const QString t = code.trimmed();
    bool numeric = false;
    const qlonglong n = t.toLongLong(&numeric);
    // "42" becomes "000042"; a longer number keeps all its digits, and a negative or non-numeric
    // code is only trimmed.
    return numeric && n >= 0 ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) : t;
}

// The parentheses keep the ORs from escaping the operator condition joined to it by AND. Its one
// mark takes the station name, bound after the operator; rows without a station match at every
// station.
const QString kThisStation = QStringLiteral("(Postazione = ? OR Postazione IS NULL OR Postazione = '')");

}  // namespace

std::vector<ScaleOrderLine> takeScaleOrders(const QString& operatore) {
    std::vector<ScaleOrderLine> lines;
    platform::UnitOfWork uow(DbBar);
    QHash<QString, QString> scaleProducts;  // CodBilancia (trimmed) -> barcode
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT CodBilancia, CodBarreProdotto FROM ProdottiBilancia ORDER BY ID"));
        // With duplicate scale codes the lowest ID wins, as later ones are not inserted.
        while (q.next())
            if (const QString code = q.value(0).toString().trimmed(); !scaleProducts.contains(code)) scaleProducts.insert(code, q.value(1).toString());
    }
    const QString generic = genericScaleProduct();
    QString genericBarcode;
    if (!generic.isEmpty())
        genericBarcode = uow.scalar(QStringLiteral("SELECT BarCodeField FROM Prodotti WHERE Cod = ?"), {generic}).toString();
    QVariantList taken;
    QSqlQuery q = uow.query(QStringLiteral("SELECT ID, CodiceProdotto, Peso, Importo FROM OrdiniBilance WHERE CodiceOperatore = ? AND ") +
                                kThisStation + QStringLiteral(" ORDER BY ID"),
                            {operatore, station().name});
    while (q.next()) {
        const QString code = q.value(1).toString().trimmed();
        QString barcode = scaleProducts.value(sixDigits(code));
        // The fallback compares the code as stored, without padding to six digits.
        if (barcode.isEmpty() && !generic.isEmpty() && code == generic) barcode = genericBarcode;
        const int index = barcode.isEmpty() ? 0 : cercacampoprodotti(barcode, 0);
        // Index 0 means no product found; the row is not added to taken, so it stays in the table
        // and is tried again next time.
        if (index == 0) continue;
        ScaleOrderLine line;
        line.barcode = ProdottiRam()[index].BarCode;
        const double peso = q.value(2).toDouble();
        // A stored weight of 15 gives 1.5 for a product in KG and 15 for any other unit; a stored
        // amount of 1250 becomes 12.50.
        line.quantity = ProdottiRam()[index].UnitaMisura.trimmed().toUpper() == QLatin1String("KG") ? peso / 10 : peso;
        line.amount = platform::Currency::fromVariant(q.value(3)) / 100;
        lines.push_back(line);
        taken << q.value(0);
    }
    q.finish();
    // Deleting by ID spares the rows skipped above and any that arrived after the query.
    for (const QVariant& id : taken) uow.exec(QStringLiteral("DELETE FROM OrdiniBilance WHERE ID = ?"), {id});
    uow.commit();
    return lines;
}

// Unlike takeScaleOrders, this also removes rows whose code matches no product.
void dropScaleOrders(const QString& operatore) {
    DbBar.exec(QStringLiteral("DELETE FROM OrdiniBilance WHERE CodiceOperatore = ? AND ") + kThisStation, {operatore, station().name});
}
