#include "restaurant/tableplan/tablevector.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "platform/database.h"

#include <QSqlQuery>
#include <map>
#include <set>
#include <utility>

std::vector<RecordVettoreTavoli> VettoreTavoli(1);

namespace {

const QString kForm = QStringLiteral("frmPrincipale");
const QString kProc = QStringLiteral("CaricaVettoreTavoli");

void resetTableVector() { VettoreTavoli.assign(1, RecordVettoreTavoli{}); }
const bool registered = registerStateReset(&resetTableVector);

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A table's number and room as the database compares them: case and accents aside.
std::pair<QString, QString> tableKey(const QVariant& number, const QVariant& room) {
    return {platform::foldForCompare(number.toString()), platform::foldForCompare(room.toString())};
}

}  // namespace

void CaricaVettoreTavoli() {
    resetTableVector();
    const QString mode = station().workingMode;
    if (mode != QLatin1String("ZORID") && mode != QLatin1String("ZORID_CASSA")) return;
    const StationSettings& s = stationSettings();
    QSqlQuery tables;
    if (!runStep(kForm, kProc, [&] {
            tables = dbZorid.query(QStringLiteral("SELECT NumTavolo, Sala, Label FROM TabellaTavoli ORDER BY rowid"));
        }))
        return;
    // The open orders and the first booked line of each table are read once, not per table; they
    // name their table by its number as text, in its room (no room: no match), compared as the
    // database compares texts. A read that fails is logged and leaves every table the colour it
    // has so far.
    using Key = std::pair<QString, QString>;
    std::set<Key> open;
    std::map<Key, bool> booked;  // the first line's printed pre-bill
    runStep(kForm, kProc, [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodTavolo, Sala FROM TabellaTavoloCamerieri WHERE CodTavolo IS NOT NULL AND Sala IS NOT NULL"));
        while (q.next()) open.insert(tableKey(q.value(0), q.value(1)));
    });
    runStep(kForm, kProc, [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodTavolo, Sala, PrecontoStampato FROM TabellaPrenotazioni "
                                                   "WHERE CodTavolo IS NOT NULL AND Sala IS NOT NULL ORDER BY rowid"));
        while (q.next()) booked.try_emplace(tableKey(q.value(0), q.value(1)), q.value(2).toBool());
    });
    try {
        while (tables.next()) {
            qint32 colour = s.ColoreLibero;
            const QString number = textOf(tables.value(0));
            const QVariant room = tables.value(1);
            if (!room.isNull()) {
                const Key key = tableKey(number, room);
                if (open.count(key) > 0) colour = s.ColoreOccupato;
                if (const auto b = booked.find(key); b != booked.end()) {
                    if (b->second) {
                        colour = s.ColorePreconto;
                        if (s.ColorePreconto == restaurantSettings().coloreSfondo) colour = s.ColoreOccupato;
                    }
                    if (colour == s.ColoreLibero) colour = s.ColorePrenotato;
                }
            }
            RecordVettoreTavoli& last = VettoreTavoli.back();
            last.NumTavolo = number;
            last.Sala = textOf(room);
            last.Label = textOf(tables.value(2));
            last.ColoreStato = colour;
            last.StatoConto = 0;
            VettoreTavoli.emplace_back();
        }
    } catch (...) {
        TracciaErrore(currentError(), kForm, kProc);
    }
}
