#include "restaurant/tableplan/tablevector.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"

#include <QSqlQuery>

std::vector<RecordVettoreTavoli> VettoreTavoli(1);

namespace {

const QString kForm = QStringLiteral("frmPrincipale");
const QString kProc = QStringLiteral("CaricaVettoreTavoli");

void resetTableVector() { VettoreTavoli.assign(1, RecordVettoreTavoli{}); }
const bool registered = registerStateReset(&resetTableVector);

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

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
    try {
        while (tables.next()) {
            qint32 colour = s.ColoreLibero;
            const QString number = textOf(tables.value(0));
            const QVariant room = tables.value(1);
            runStep(kForm, kProc, [&] {
                const QVariant open = dbZorid.scalar(
                    QStringLiteral("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE CodTavolo = ? AND Sala = ?"), {number, room});
                if (open.toInt() > 0) colour = s.ColoreOccupato;
            });
            runStep(kForm, kProc, [&] {
                QSqlQuery booking = dbZorid.query(
                    QStringLiteral("SELECT PrecontoStampato FROM TabellaPrenotazioni WHERE CodTavolo = ? AND Sala = ? "
                                   "ORDER BY rowid LIMIT 1"),
                    {number, room});
                if (!booking.next()) return;
                if (booking.value(0).toBool()) {
                    colour = s.ColorePreconto;
                    if (s.ColorePreconto == restaurantSettings().coloreSfondo) colour = s.ColoreOccupato;
                }
                if (colour == s.ColoreLibero) colour = s.ColorePrenotato;
            });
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
