#include "restaurant/tableplan/diningrooms.h"
#include "core/startup/mainroutine.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "restaurant/base/restaurantstate.h"
#include "core/base/stationstate.h"

#include <algorithm>

void LeggiUltimaStanza() {
    RestaurantState& rs = restaurantState();
    std::vector<QString> rooms(31, QStringLiteral("*"));
    rs.IndiceStanzaCorrente = 1;
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Sala FROM TabellaSale ORDER BY CodSala"));
    size_t n = 0;
    while (q.next()) {
        ++n;
        const QString name = q.value(0).isNull() ? QString() : q.value(0).toString();
        if (n < rooms.size())
            rooms[n] = name;
        else
            rooms.push_back(name);
    }
    rs.ElencoStanze = rooms;
    rs.StanzaCorrente = rooms[1];
    const QString last = LeggiIni(station().PathDataBase + QStringLiteral("\\SetRun.INI"), QStringLiteral("Stanza"),
                                  QStringLiteral("UltimaStanza"), QStringLiteral("?"));
    if (last.trimmed() != QLatin1String("?")) {
        if (std::find(rooms.begin() + 1, rooms.end(), last) != rooms.end()) rs.StanzaCorrente = last;
    }
    const auto it = std::find(rooms.begin() + 1, rooms.end(), rs.StanzaCorrente);
    if (it != rooms.end()) rs.IndiceStanzaCorrente = static_cast<int>(it - rooms.begin());
}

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
[[maybe_unused]] const bool LeggiUltimaStanzaRegistered = registerStartupStep(&StartupHooks::LeggiUltimaStanza, &LeggiUltimaStanza);
}  // namespace
