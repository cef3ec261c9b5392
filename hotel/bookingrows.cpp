/*
 * Keeps a booking's rows in StoricoMovimenti: ordinary movements are added, while a deposit is
 * looked up and rewritten in place. The functions that take a unit of work run inside the caller's
 * and leave the commit to it; RegistraMovimentiPrenotazione opens its own on the booking database
 * and logs a failure. Writing and removing recognise the deposit by the same pair of words, so a
 * change to that pair must serve both.
 */
#include "hotel/bookingrows.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

namespace {

// The deposit row is kept under its keyword; one an earlier station wrote in its own word is found
// by that word too.
std::pair<QString, QString> depositWords() {
    // An empty station word falls back to the keyword. The writer tests the description with
    // contains, and an empty text is contained in any description, so without the fallback
    // ordinary movements would count as deposits.
    const QString keyword = QStringLiteral("Acconto");
    const QString word = parolaChiave(keyword);
    return {keyword, word.isEmpty() ? keyword : word};
}

// No kind, reference or link is stored as empty text, never Null: the check-out leaves a row of
// no kind (Null) alone, and the deposit row is of none.
QString text(const QString& s) { return s.isNull() ? QString(QLatin1String("")) : s; }

}  // namespace

// Compares the whole description, ignoring case, with either word. A booking without such a row is
// left as it is. The alias goes into the SQL as text because a schema name cannot be bound.
void removeBookingDeposit(platform::UnitOfWork& uow, const QString& alias, qint32 booking) {
    const auto [keyword, word] = depositWords();
    uow.exec(QStringLiteral("DELETE FROM %1.StoricoMovimenti WHERE IdPrenotazione = ? AND UPPER(Descrizione) IN (UPPER(?), UPPER(?))")
                 .arg(alias),
             {booking, keyword, word});
}

void writeBookingMovement(platform::UnitOfWork& uow, const QString& alias, qint32 booking, qint32 customer,
                          const QString& description, platform::Currency amount, double quantity, const QString& kind,
                          const QString& reference, const QString& roomType, const QString& link, qint16 persons,
                          const QDate& day) {
    const QString table = alias + QStringLiteral(".StoricoMovimenti");
    const auto [keyword, word] = depositWords();
    const bool isDeposit = description.contains(keyword, Qt::CaseInsensitive) || description.contains(word, Qt::CaseInsensitive);
    // Reversed before the values are gathered, so the insert and the update store the same sign: a
    // deposit of 50.00 with quantity 1 is kept as -50.00.
    if (isDeposit) amount = -amount;
    const QDateTime now = platform::now();
    // The order follows the column lists of both statements below, twelve values in each; the
    // update adds the row's ID as a thirteenth. The date may be the caller's day, but the time is
    // the moment of writing.
    const QVariantList values{customer, booking, roomType, day.isValid() ? day : now.date(), now.time().toString(QStringLiteral("HH:mm:ss")),
                              description, quantity, (amount * quantity).toDouble(), text(kind), text(reference.left(50)), text(link),
                              persons};
    // Stays invalid for an ordinary movement, and for a deposit with no stored row yet; both then
    // take the insert. When several rows match, the one with the lowest ID is rewritten.
    QVariant row;
    if (isDeposit)
        row = uow.scalar(QStringLiteral("SELECT ID FROM %1 WHERE IdPrenotazione = ? AND UPPER(Descrizione) IN (UPPER(?), UPPER(?)) "
                                        "ORDER BY ID LIMIT 1").arg(table),
                         {booking, keyword, word});
    if (row.isValid()) {
        QVariantList params = values;
        params << row;
        uow.exec(QStringLiteral("UPDATE %1 SET IdCliente = ?, IdPrenotazione = ?, DescrizioServizio = ?, "
                                "DataMovimento = ?, OraMovimento = ?, Descrizione = ?, Quantità = ?, Importo = ?, "
                                "TipoDocumento = ?, NumDocumento = ?, LinkDocument = ?, NumPersone = ? WHERE ID = ?").arg(table),
                 params);
    } else {
        uow.exec(QStringLiteral("INSERT INTO %1 (IdCliente, IdPrenotazione, DescrizioServizio, DataMovimento, "
                                "OraMovimento, Descrizione, Quantità, Importo, TipoDocumento, NumDocumento, LinkDocument, "
                                "NumPersone) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(table),
                 values);
    }
}

void RegistraMovimentiPrenotazione(qint32 booking, qint32 customer, const QString& description, platform::Currency amount,
                                   double quantity, const QString& kind, const QString& reference,
                                   const QString& roomType, const QString& link, qint16 persons) {
    try {
        platform::UnitOfWork uow(dbPrenotazioni);
        writeBookingMovement(uow, QStringLiteral("main"), booking, customer, description, amount,
                             quantity, kind, reference, roomType, link, persons);
        uow.commit();
    } catch (...) {
        // The failure stops here, and as the function returns nothing, the log is its only trace.
        TracciaErrore(currentError(), QStringLiteral("Funz.Hotel"), QStringLiteral("RegistraMovimentiPrenotazione"));
    }
}
