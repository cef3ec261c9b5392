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
    // Each table with its open order and the first of its booked lines, in one read: the orders
    // and lines name their table by its number as text, in its room.
    if (!runStep(kForm, kProc, [&] {
            tables = dbZorid.query(QStringLiteral(
                "WITH t AS (SELECT rowid AS k, NumTavolo, Sala, Label, COALESCE(CAST(NumTavolo AS TEXT), '') AS code FROM TabellaTavoli) "
                "SELECT NumTavolo, Sala, Label, "
                "EXISTS (SELECT 1 FROM TabellaTavoloCamerieri c WHERE c.CodTavolo = t.code AND c.Sala = t.Sala), "
                "EXISTS (SELECT 1 FROM TabellaPrenotazioni p WHERE p.CodTavolo = t.code AND p.Sala = t.Sala), "
                "(SELECT p.PrecontoStampato FROM TabellaPrenotazioni p WHERE p.CodTavolo = t.code AND p.Sala = t.Sala "
                "ORDER BY p.rowid LIMIT 1) "
                "FROM t ORDER BY k"));
        }))
        return;
    try {
        while (tables.next()) {
            qint32 colour = s.ColoreLibero;
            const QString number = textOf(tables.value(0));
            const QVariant room = tables.value(1);
            if (tables.value(3).toInt() > 0) colour = s.ColoreOccupato;
            if (tables.value(4).toInt() > 0) {
                if (tables.value(5).toBool()) {
                    colour = s.ColorePreconto;
                    if (s.ColorePreconto == restaurantSettings().coloreSfondo) colour = s.ColoreOccupato;
                }
                if (colour == s.ColoreLibero) colour = s.ColorePrenotato;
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
