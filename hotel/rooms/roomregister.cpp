#include "hotel/rooms/roomregister.h"

#include "core/base/errorlog.h"
#include "core/data/databaseset.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <algorithm>
#include <limits>

namespace rooms {

const std::array<const char*, kAmenities>& amenityColumns() {
    static const std::array<const char*, kAmenities> columns{"TV", "Condizionatore", "Wifi", "Smoking",
                                                             "Bagno", "MiniBar", "Cucina", "Telefono"};
    return columns;
}

qint32 proposedOrdinal(const std::vector<QString>& listedPositions) {
    qint64 highest = 0;
    for (const QString& text : listedPositions) {
        bool ok = false;
        const qint64 n = text.trimmed().toLongLong(&ok);
        if (ok && n > highest) highest = n;
    }
    return static_cast<qint32>(highest + 1);
}

namespace {

bool labelTakenIn(platform::UnitOfWork& uow, const Unit& u) {
    return uow.scalar(QStringLiteral("SELECT COUNT(*) FROM Servizi WHERE UPPER(TRIM(NomeServizio)) = UPPER(TRIM(?)) AND ID <> ? "
                                     "AND (? = 0 OR CAST(NumAppartamento AS INTEGER) <> ?)"),
                      {u.label, u.serviziRow, u.id, u.id})
               .toInt() > 0;
}

}  // namespace

bool labelTaken(const Unit& u) {
    platform::UnitOfWork uow(dbPrenotazioni);
    return labelTakenIn(uow, u);
}

qint32 saveUnit(const Unit& u) {
    platform::UnitOfWork uow(dbPrenotazioni);
    if (labelTakenIn(uow, u)) throw AppError(0, QStringLiteral("Stanza già esistente"));
    const auto count = [&uow](const QString& sql, const QVariantList& params) { return uow.scalar(sql, params).toInt(); };
    // A new unit has neither its identifier nor its Servizi row; a listed unit without its Stanze
    // row has its Servizi row only.
    const bool added = u.id == 0 && u.serviziRow == 0;
    if (added || u.ordinal != u.oldOrdinal) {
        if (count(QStringLiteral("SELECT COUNT(*) FROM Servizi WHERE Ordinale = ?"), {u.ordinal}) > 0)
            uow.exec(QStringLiteral("UPDATE Servizi SET Ordinale = Ordinale + 1 WHERE Ordinale >= ?"), {u.ordinal});
    }
    qint32 id = u.id;
    // A unit without its Stanze row is completed under the number its bookings go by.
    if (id == 0 && !added) {
        const qint64 number =
            uow.scalar(QStringLiteral("SELECT CAST(NumAppartamento AS INTEGER) FROM Servizi WHERE ID = ?"), {u.serviziRow}).toLongLong();
        if (number > 0 && number <= std::numeric_limits<qint32>::max() &&
            count(QStringLiteral("SELECT COUNT(*) FROM Stanze WHERE IdStanza = ?"), {number}) == 0)
            id = static_cast<qint32>(number);
    }
    if (id == 0 || count(QStringLiteral("SELECT COUNT(*) FROM Stanze WHERE IdStanza = ?"), {id}) == 0) {
        const qint64 row = uow.insert(QStringLiteral("INSERT INTO Stanze (IdStanza) VALUES (NULL)"));
        if (id == 0) {
            // The new row's counter, unless another unit already goes by that number.
            id = static_cast<qint32>(row);
            if (count(QStringLiteral("SELECT COUNT(*) FROM Stanze WHERE IdStanza = ?"), {row}) +
                    count(QStringLiteral("SELECT COUNT(*) FROM Servizi WHERE ID = ? OR CAST(NumAppartamento AS INTEGER) = ?"), {row, row}) >
                0) {
                const qint64 highest =
                    std::max({uow.scalar(QStringLiteral("SELECT MAX(IdStanza) FROM Stanze")).toLongLong(),
                              uow.scalar(QStringLiteral("SELECT MAX(ID) FROM Servizi")).toLongLong(),
                              uow.scalar(QStringLiteral("SELECT MAX(CAST(NumAppartamento AS INTEGER)) FROM Servizi")).toLongLong()});
                id = static_cast<qint32>(highest + 1);
            }
        }
        uow.exec(QStringLiteral("UPDATE Stanze SET IdStanza = ? WHERE ID = ?"), {id, row});
    }
    QString set = QStringLiteral("NomeStanza = ?, Genere = ?");
    QVariantList values{u.label, u.type};
    for (int i = 0; i < kAmenities; ++i) {
        set += QStringLiteral(", ") + QString::fromLatin1(amenityColumns()[static_cast<size_t>(i)]) + QStringLiteral(" = ?");
        values << (u.amenities[static_cast<size_t>(i)] ? -1 : 0);
    }
    values << id;
    uow.exec(QStringLiteral("UPDATE Stanze SET ") + set + QStringLiteral(" WHERE IdStanza = ?"), values);

    QVariant servizi;
    if (u.serviziRow != 0) servizi = uow.scalar(QStringLiteral("SELECT ID FROM Servizi WHERE ID = ?"), {u.serviziRow});
    if (!servizi.isValid() && u.id != 0)
        servizi = uow.scalar(QStringLiteral("SELECT ID FROM Servizi WHERE CAST(NumAppartamento AS INTEGER) = ? ORDER BY ID LIMIT 1"), {id});
    if (!servizi.isValid()) {
        const bool free = count(QStringLiteral("SELECT COUNT(*) FROM Servizi WHERE ID = ?"), {id}) == 0;
        servizi = free ? uow.insert(QStringLiteral("INSERT INTO Servizi (ID, QtaDispo) VALUES (?, 0)"), {id})
                       : uow.insert(QStringLiteral("INSERT INTO Servizi (QtaDispo) VALUES (0)"));
    }
    uow.exec(QStringLiteral("UPDATE Servizi SET Ordinale = ?, NumAppartamento = ?, NomeServizio = ?, Qta = ?, PrezzoUnitario = ? "
                            "WHERE ID = ?"),
             {u.ordinal, QString::number(id), u.label, u.beds, QVariant::fromValue(u.price), servizi});
    const QVariant type = uow.scalar(QStringLiteral("SELECT CodServizio FROM TabServizi WHERE NomeServizio = ? ORDER BY ID LIMIT 1"),
                                     {u.type});
    if (type.isValid() && !type.isNull())
        uow.exec(QStringLiteral("UPDATE SituazioneServizi SET IdServizio = ? WHERE IdStato = ?"), {type.toInt(), id});
    uow.commit();
    return id;
}

namespace {

// The number the unit's bookings go by: its identifier, or for a unit without its Stanze row the
// number its Servizi row holds.
qint64 bookedNumber(platform::UnitOfWork& uow, qint32 id, qint64 serviziRow) {
    if (id != 0 || serviziRow == 0) return id;
    return uow.scalar(QStringLiteral("SELECT CAST(NumAppartamento AS INTEGER) FROM Servizi WHERE ID = ?"), {serviziRow}).toLongLong();
}

bool bookedIn(platform::UnitOfWork& uow, qint64 number) {
    return number != 0 && uow.scalar(QStringLiteral("SELECT COUNT(*) FROM SituazioneServizi WHERE IdStato = ?"), {number}).toInt() > 0;
}

}  // namespace

bool unitBooked(qint32 id, qint64 serviziRow) {
    platform::UnitOfWork uow(dbPrenotazioni);
    return bookedIn(uow, bookedNumber(uow, id, serviziRow));
}

DeleteResult deleteUnit(qint32 id, qint64 serviziRow) {
    platform::UnitOfWork uow(dbPrenotazioni);
    if (bookedIn(uow, bookedNumber(uow, id, serviziRow))) return DeleteResult::Booked;
    int removed = 0;
    if (id != 0) removed += uow.exec(QStringLiteral("DELETE FROM Servizi WHERE CAST(NumAppartamento AS INTEGER) = ?"), {id});
    if (serviziRow != 0) removed += uow.exec(QStringLiteral("DELETE FROM Servizi WHERE ID = ?"), {serviziRow});
    if (id != 0) removed += uow.exec(QStringLiteral("DELETE FROM Stanze WHERE IdStanza = ?"), {id});
    uow.commit();
    return removed > 0 ? DeleteResult::Deleted : DeleteResult::Missing;
}

}  // namespace rooms
