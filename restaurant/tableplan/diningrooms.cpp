/*
 * Keeps the list of dining rooms and the current room, and adds, renames and deletes rooms in the
 * database. LeggiUltimaStanza, hooked in as a startup step, fills the room state in
 * restaurantState() from TabellaSale and SetRun.INI. For a new room roomNameRefusal judges the
 * typed name and createRoom writes it. Creating, renaming and deleting each check their conditions
 * inside the same unit of work as their writes; only renameRoom also updates the room state in
 * memory.
 */
#include "restaurant/tableplan/diningrooms.h"
#include "core/startup/mainroutine.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "restaurant/base/restaurantstate.h"
#include "core/base/stationstate.h"

#include "platform/unitofwork.h"

#include <algorithm>

void LeggiUltimaStanza() {
    RestaurantState& rs = restaurantState();
    // Rooms are counted from 1, so 31 entries give positions 1 to 30 and entry 0 never holds a
    // room. The searches below start at begin() + 1 for that reason.
    std::vector<QString> rooms(31, QStringLiteral("*"));
    rs.IndiceStanzaCorrente = 1;
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Sala FROM TabellaSale ORDER BY CodSala"));
    size_t n = 0;
    while (q.next()) {
        ++n;
        const QString name = q.value(0).isNull() ? QString() : q.value(0).toString();
        // Room 31 finds the list full and is appended, which puts it at index 31, so position and
        // count still agree.
        if (n < rooms.size())
            rooms[n] = name;
        else
            rooms.push_back(name);
    }
    rs.ElencoStanze = rooms;
    // The first room is the fallback; with no rooms at all this is "*" and the index stays 1.
    rs.StanzaCorrente = rooms[1];
    const QString last = LeggiIni(station().PathDataBase + QStringLiteral("\\SetRun.INI"), QStringLiteral("Stanza"),
                                  QStringLiteral("UltimaStanza"), QStringLiteral("?"));
    // "?" is the default passed to LeggiIni, so it stands for a missing entry. A remembered room
    // that is no longer in the list is ignored too.
    if (last.trimmed() != QLatin1String("?")) {
        if (std::find(rooms.begin() + 1, rooms.end(), last) != rooms.end()) rs.StanzaCorrente = last;
    }
    const auto it = std::find(rooms.begin() + 1, rooms.end(), rs.StanzaCorrente);
    if (it != rooms.end()) rs.IndiceStanzaCorrente = static_cast<int>(it - rooms.begin());
}

// The largest Top starts at 0, so zero, negative and NULL values do not count. A largest Top of
// 4200 proposes 5200, written in the regional number format. A failed read is reported and the
// answer is built from the rows read until then.
QString ControllaCoordinateTavolo() {
    double largest = 0;
    try {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Top FROM TabellaTavoli WHERE Sala = ?"),
                                    {restaurantState().StanzaCorrente});
        while (q.next()) {
            if (q.value(0).isNull()) continue;
            bool ok = false;
            const double top = q.value(0).toDouble(&ok);
            if (ok && top > largest) largest = top;
        }
    } catch (...) {
        const AppError e = currentError();
        setPendingError(e.number, e.description);
        SegnalaErrore(QStringLiteral("Global"), QStringLiteral("ControllaCoordinateTavolo"), QString(), QString());
    }
    return largest == 0 ? QStringLiteral("3000") : regionalNumberText(largest + 1000);
}

namespace {
// The constant exists only for its initialiser, which registers the startup step; nothing reads
// it.
[[maybe_unused]] const bool LeggiUltimaStanzaRegistered = registerStartupStep(&StartupHooks::LeggiUltimaStanza, &LeggiUltimaStanza);
}  // namespace

QString storedRoomName(QString typed) { return typed.replace(QLatin1Char('\''), QLatin1Char(' ')); }

// The checks run in order and the first that applies is the answer. A name of 49 characters
// passes, one of 50 does not. createRoom does not look for the name again, so this has to be asked
// first.
RoomNameRefusal roomNameRefusal(const QString& name) {
    if (name == QLatin1String("sala")) return RoomNameRefusal::Placeholder;
    if (name.size() >= 50) return RoomNameRefusal::TooLong;
    // The room is looked for under the name it would be stored with, so "L'orto" twice is one room.
    if (dbZorid.scalar(QStringLiteral("SELECT 1 FROM TabellaSale WHERE Sala = ?"), {storedRoomName(name)}).isValid())
        return RoomNameRefusal::Taken;
    return RoomNameRefusal::None;
}

bool roomsFull() { return dbZorid.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaSale")).toInt() >= kMaxRooms; }

int createRoom(const QString& name, double width, double height) {
    platform::UnitOfWork uow(dbZorid);
    // The count is repeated inside the unit because another station may have added a room since
    // roomsFull() was asked. Leaving here has written nothing.
    if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaSale")).toInt() >= kMaxRooms) return 0;
    const int code = static_cast<int>(platform::nextKey(uow, QStringLiteral("TabellaSale"), QStringLiteral("CodSala")));
    uow.exec(QStringLiteral("INSERT INTO TabellaSale (CodSala, Sala, Peso, altezza) VALUES (?, ?, ?, ?)"),
             {code, storedRoomName(name), width, height});
    uow.commit();
    return code;
}

namespace {

// Whether an order of the room holds dish lines: those its order notices name, and those of its
// tables' open orders (a header is deleted with its room only when nothing was ordered on it).
bool roomHasOpenOrder(platform::UnitOfWork& uow, const QString& room) {
    return uow.scalar(QStringLiteral("SELECT 1 FROM TabellaOrdiniCucina o INNER JOIN AvvisoComanda a ON o.NumOrdine = a.NumOrdine "
                                     "WHERE a.Sala = ?"),
                      {room})
               .isValid() ||
           uow.scalar(QStringLiteral("SELECT 1 FROM TabellaOrdiniCucina WHERE NumOrdine IN "
                                     "(SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE Sala = ?)"),
                      {room})
               .isValid();
}

}  // namespace

// An open-order header is enough to refuse a rename, even with no dish lines, whereas deleteRoom
// tolerates such headers. The new name is written as given, without storedRoomName, and renaming
// an existing room to its own name answers NameTaken.
RoomRefusal renameRoom(const QString& from, const QString& to) {
    {
        platform::UnitOfWork uow(dbZorid);
        if (uow.scalar(QStringLiteral("SELECT 1 FROM TabellaTavoloCamerieri WHERE Sala = ?"), {from}).isValid())
            return RoomRefusal::OpenOrders;
        if (uow.scalar(QStringLiteral("SELECT 1 FROM TabellaSale WHERE Sala = ?"), {to}).isValid()) return RoomRefusal::NameTaken;
        // A table name cannot be bound as a parameter, so it comes from this fixed list, while the
        // room names are bound.
        for (const char* table : {"TabellaSale", "TabellaTavoli", "ElementiArredo", "TabellaPrenotazioni", "AvvisoComanda"})
            uow.exec(QStringLiteral("UPDATE %1 SET Sala = ? WHERE Sala = ?").arg(QLatin1String(table)), {to, from});
        uow.commit();
    }
    // Memory and SetRun.INI follow only after the commit; if the database write throws, they still
    // hold the old name.
    RestaurantState& rs = restaurantState();
    for (QString& room : rs.ElencoStanze)
        if (room == from) room = to;
    if (rs.StanzaCorrente == from) rs.StanzaCorrente = to;
    const QString file = station().PathDataBase + QStringLiteral("\\SetRun.INI");
    if (LeggiIni(file, QStringLiteral("Stanza"), QStringLiteral("UltimaStanza"), QStringLiteral("?")) == from)
        ScriviIni(file, QStringLiteral("Stanza"), QStringLiteral("UltimaStanza"), to);
    return RoomRefusal::None;
}

// The room list, the current room and SetRun.INI are not changed here; LeggiUltimaStanza rebuilds
// the first two from the table.
RoomRefusal deleteRoom(const QString& room) {
    platform::UnitOfWork uow(dbZorid);
    if (roomHasOpenOrder(uow, room)) return RoomRefusal::OpenOrders;
    for (const char* table : {"TabellaSale", "TabellaTavoloCamerieri", "TabellaTavoli", "TabellaPrenotazioni"})
        uow.exec(QStringLiteral("DELETE FROM %1 WHERE Sala = ?").arg(QLatin1String(table)), {room});
    uow.commit();
    return RoomRefusal::None;
}
