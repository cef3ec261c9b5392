/*
 * Builds invoice and receipt numbers from the counters in the Progressivi tables and raises those
 * counters. Functions that take a unit of work run inside the caller's transaction: they throw on
 * a missing counter and leave the commit to the caller, so number and document are stored together
 * or not at all. The others read the database or open a unit of their own, and serve to propose a
 * number or raise a counter separately. Invoice numbers are also checked against the documents
 * already saved, while receipt numbers rely on the counter alone.
 */
#include "warehouse/documentnumbers.h"

#include "core/base/errorlog.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

namespace {

// Padded so that the year always takes two digits: 2007 gives 7, then "07".
QString yearDigits() { return QString::number(platform::now().date().year() % 100).rightJustified(2, u'0'); }

struct CounterSpec {
    const char* column;
    const char* separator;
    // Pasted into the UPDATE as SQL, so it must be a constant of the code. Null + 1 stays Null in
    // SQL: raising does not start an empty counter.
    const char* raise;  // the new value from the old one
};

const CounterSpec& spec(ReceiptCounter c) {
    // The wrap happens on the raise after 32766: 32765 becomes 32766, and 32766 becomes 1.
    static const CounterSpec restaurant{"Ricevute", "/",
                                        "CASE WHEN Ricevute >= 32766 THEN 1 ELSE Ricevute + 1 END"};
    static const CounterSpec hotel{"ProgRicevute", "-", "ProgRicevute + 1"};
    return c == ReceiptCounter::Restaurant ? restaurant : hotel;
}

// Alias "pc" gives "pc.Progressivi". The alias goes into the SQL unchecked here, so public
// functions check it before calling.
QString table(const QString& alias) { return alias.isEmpty() ? QStringLiteral("Progressivi") : alias + QStringLiteral(".Progressivi"); }

// The counter as text: the first row's value, empty when the row is missing or the value null.
QString counterText(platform::Database& db, const char* column) {
    QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM Progressivi").arg(QLatin1String(column)));
    // A stored 0 still comes back as "0"; only a missing row or a Null gives empty text, and
    // callers tell the cases apart by that.
    if (!q.next() || q.value(0).isNull()) return QString();
    return QString::number(q.value(0).toLongLong());
}

// The new value is computed by the database from the stored one, in one statement, so a value read
// earlier is never written back. Without a row nothing is updated and no error is raised.
void raise(ReceiptCounter c, platform::UnitOfWork& uow, const QString& alias) {
    const CounterSpec& s = spec(c);
    uow.exec(QStringLiteral("UPDATE %1 SET %2 = %3").arg(table(alias), QLatin1String(s.column), QLatin1String(s.raise)));
}

// The first counter value from n on whose "n/yy" no row of the table carries in the column; each
// pass skips one issued document, so the walk ends within the number of documents.
qint64 firstFreeNumber(platform::UnitOfWork& uow, const QString& table, const QString& column, qint64 n, const QString& yy) {
    // Names cannot be bound and are pasted in; the number is bound. With n = 12, yy = "25" and
    // both 12/25 and 13/25 saved, the walk returns 14.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column);
    while (uow.scalar(sql, {QString::number(n) + u'/' + yy}).toInt() > 0) ++n;
    return n;
}

QString prefixed(const QString& alias, const char* table) {
    if (alias.isEmpty()) return QLatin1String(table);
    // The alias becomes part of the SQL text, so it is checked before it is joined to the table
    // name.
    platform::checkIdentifier(alias, false);
    return alias + u'.' + QLatin1String(table);
}

}  // namespace

// The stored counter is itself the first candidate. With 41 stored and 41/yy already on an
// invoice, 42/yy is returned and 43 written. The caller must insert the invoice and commit in this
// same unit, or the number is not reserved.
QString nextInvoiceNumber(platform::UnitOfWork& uow, const QString& counterAlias, const QString& invoicesAlias) {
    const QString counter = prefixed(counterAlias, "Progressivi");
    QVariant stored;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT ProgressivoFatture FROM %1").arg(counter));
        if (q.next()) stored = q.value(0);
    }
    // A missing row leaves the variant invalid, which also counts as null, so one test covers both
    // a missing row and an empty counter.
    if (stored.isNull()) throw AppError(3021, QStringLiteral("No current record: the invoice counter is missing"));
    const QString yy = yearDigits();
    const qint64 n = firstFreeNumber(uow, prefixed(invoicesAlias, "ListaFatture"), QStringLiteral("Num_Fattura"), stored.toLongLong(), yy);
    uow.exec(QStringLiteral("UPDATE %1 SET ProgressivoFatture = ?").arg(counter), {n + 1});
    return QString::number(n) + u'/' + yy;
}

void raiseReceiptCounter(platform::UnitOfWork& uow, ReceiptCounter counter, const QString& alias) {
    // raise() pastes the alias in as it is, so the check has to come first.
    if (!alias.isEmpty()) platform::checkIdentifier(alias, false);
    raise(counter, uow, alias);
}

QString nextReceiptNumber(platform::UnitOfWork& uow, ReceiptCounter counter, const QString& alias) {
    if (!alias.isEmpty()) platform::checkIdentifier(alias, false);
    const CounterSpec& s = spec(counter);
    QVariant value;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(s.column), table(alias)));
        if (!q.next()) throw AppError(3021, QStringLiteral("No current record: the receipt counter row is missing"));
        value = q.value(0);
    }
    // Tested before the raise, so an empty counter leaves the table untouched.
    if (value.isNull()) throw AppError(94, QStringLiteral("Invalid use of Null: the receipt counter is empty"));
    // The value was read before this raise and is the one issued: a restaurant counter at 32766
    // gives "32766/yy" and is left at 1.
    raise(counter, uow, alias);
    return QString::number(value.toLongLong()) + QLatin1String(s.separator) + yearDigits();
}

QString steppedDocumentNumber(const char* counterColumn, const char* documentTable, const char* numberColumn,
                              const QString& obj, const QString& proc, bool keepsNext) {
    const QString yy = yearDigits();
    // The answer when anything fails before the end: the bare "/yy", without a number.
    QString result = u'/' + yy;
    const QString counter = QLatin1String(counterColumn);
    try {
        // Progressivi is read from the main file, the documents from the file attached as pc.
        platform::UnitOfWork uow(DbStoricoCassa, {{&DbPuntoCassa, QStringLiteral("pc")}});
        QVariant stored;
        bool rowFound = false, written = false;
        {
            QSqlQuery q = uow.query(QStringLiteral("SELECT %1 FROM Progressivi").arg(counter));
            if (q.next()) {
                rowFound = true;
                stored = q.value(0);
            }
        }
        // A counter never set on the row starts the series: the next number 1, or no note issued yet.
        if (rowFound && stored.isNull()) {
            // Both conventions then start at number 1: 1 + 0 when the next number is kept, 0 + 1
            // when the last one is. This start value is written in either case.
            stored = keepsNext ? 1 : 0;
            uow.exec(QStringLiteral("UPDATE Progressivi SET %1 = ?").arg(counter), {stored});
            written = true;
        }
        const QString lookUp = QStringLiteral("SELECT COUNT(*) FROM pc.%1 WHERE %2 = ?").arg(QLatin1String(documentTable), QLatin1String(numberColumn));
        // Only a missing row gets here, since a Null on an existing row was replaced above.
        // Nothing has been written, so returning without a commit loses nothing.
        if (stored.isNull()) {
            // No counter to raise: the candidate is what it is, never a loop.
            try {
                if (uow.scalar(lookUp, {result}).toInt() > 0)
                    TracciaErrore(AppError(3021, QStringLiteral("No counter ") + counter + QStringLiteral("; ") + result + QStringLiteral(" is taken")), obj, proc);
            } catch (...) {
                TracciaErrore(currentError(), obj, proc);
            }
            return result;
        }
        // With 12 stored, the walk starts at 12 when the counter keeps the next number and at 13
        // when it keeps the last one issued.
        const qint64 first = stored.toLongLong() + (keepsNext ? 0 : 1);
        qint64 n = first;
        // Each pass skips one saved document, so the walk ends within their number; a look-up that
        // fails ends it at the candidate reached (the save's number check still stands).
        try {
            // n is assigned only when the walk returns. After a failed look-up it still equals
            // first, so the counter is not moved below.
            n = firstFreeNumber(uow, QStringLiteral("pc.") + QLatin1String(documentTable), QLatin1String(numberColumn), first, yy);
        } catch (...) {
            TracciaErrore(currentError(), obj, proc);
        }
        // The counter moves to the free number, not past it: with 12 stored and 12/yy taken, 13 is
        // written and returned, and later calls propose 13 again until a document carries it.
        if (keepsNext && n != first) {
            uow.exec(QStringLiteral("UPDATE Progressivi SET %1 = ?").arg(counter), {n});
            written = true;
        }
        if (written) uow.commit();
        // Set only after the commit, so a failed commit returns "/yy" and not a number whose
        // counter was not stored.
        result = QString::number(n) + u'/' + yy;
    } catch (...) {
        TracciaErrore(currentError(), obj, proc);
    }
    return result;
}

QString CalcolaNumeroFattura() {
    // keepsNext is true because ProgressivoFatture holds the next number, the same convention
    // nextInvoiceNumber relies on.
    return steppedDocumentNumber("ProgressivoFatture", "ListaFatture", "Num_Fattura", QStringLiteral("Modulo Funz."),
                                 QStringLiteral("CalcolaNumeroFattura"), true);
}

QString CalcolaNumeroRicevuta() {
    QString n;
    if (PrenotazioniPresenti)
        runStep(QStringLiteral("Mod. funz."), QStringLiteral("CalcolaNumeroRicevuta"), [&] { n = counterText(dbPrenotazioni, "ProgRicevute"); });
    // The year is added even when no counter was read, so a missing or Null counter also gives
    // "-yy".
    return n + u'-' + yearDigits();
}

QString CalcolaNumRicevuta() {
    QString result;
    runStep(QStringLiteral("Mod. funzioni"), QStringLiteral("CalcolaNumRicevuta"), [&] {
        const QString n = counterText(dbContabilita, "Ricevute");
        // Built only from a counter that was read: a missing or Null one gives empty text, never
        // "/yy".
        if (!n.isEmpty()) result = n + u'/' + yearDigits();
    });
    return result;
}

void IncrementaProgRicevuta() {
    if (!PrenotazioniPresenti) return;
    runStep(QStringLiteral("Mod. funz."), QStringLiteral("IncrementaProgRicevuta"), [] {
        platform::UnitOfWork uow(dbPrenotazioni);
        raise(ReceiptCounter::HotelAndDocuments, uow, QString());
        uow.commit();
    });
}

void IncrementaNumRicevuta() {
    runStep(QStringLiteral("Mod. funzioni"), QStringLiteral("IncrementaNumRicevuta"), [] {
        platform::UnitOfWork uow(dbContabilita);
        raiseReceiptCounter(uow, ReceiptCounter::Restaurant);
        uow.commit();
    });
}

// "57-25" gives 57. "57/25" has no dash and gives 0, as do "-25", a part that is not a number and
// one too large for 32 bits.
qint32 receiptCashNumber(const QString& number) {
    const qsizetype dash = number.indexOf(u'-');
    if (dash < 0) return 0;
    bool ok = false;
    const qint32 r = number.left(dash).trimmed().toInt(&ok);
    return ok ? r : 0;
}

QString FormattaNumeroDocumento(const QString& numero) {
    int zeros = 0;
    while (zeros < numero.size() && numero[zeros] == u'0') ++zeros;
    // No leading zero means the short form: "123" gets five zeros. A text of eight characters or
    // more gets none, and an empty one becomes eight zeros.
    if (zeros == 0) return QString(qMax(0, 8 - int(numero.size())), u'0') + numero.trimmed();
    return numero.mid(zeros);
}
