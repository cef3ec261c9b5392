/*
 * Draws a room of tables on the plan window and keeps the records in VettoreTavoli in step with
 * it. RiposizionaSuSala and CaricaSale set the current room first and then hand over to
 * CaricaTavoli, which reads tables, open orders and bookings through cnZorid and sets place,
 * colour, caption and picture on buttons the window has already made. The editing flags in the
 * shared TablePlanSession stop that drawing, so a mode has to be ended before a redraw is asked
 * for. ChiudiTavolo changes the database row and the record but not the button, which follows at
 * the next draw.
 */
#include "restaurant/tableplan/tableplan.h"

#include "core/base/errorlog.h"
#include "core/base/programexit.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/base/wincolor.h"
#include "core/settings/stationsettings.h"
#include "restaurant/tableplan/tablevector.h"
#include "platform/paths.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/roompanel.h"
#include "restaurant/tableplan/tablefonts.h"
#include "restaurant/tableplan/tableplanform.h"
#include "restaurant/tableplan/tableplanroles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <vector>

namespace {

const QString kModule = QStringLiteral("Modulo_FUNZIONI");

// Assigning a newly built session takes the starting values from the struct's own initialisers,
// the single "0" of VettoreSplit included, so a field added to TablePlanSession is reset without a
// change here.
void resetSession() { tablePlan() = TablePlanSession{}; }
const bool registered = registerStateReset(&resetSession);

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A booking time as the system shows a time value: "hh:mm:ss" for a stored date-time.
QString bookingTimeText(const QVariant& v) {
    if (v.isNull()) return QString();
    const QString s = v.toString();
    // A text that does not read as an ISO date-time is handed back as it stands, so a bare "20:30"
    // stays "20:30" while a full date-time is cut down to its time.
    const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    if (dt.isValid()) return dt.time().toString(QStringLiteral("HH:mm:ss"));
    return s;
}

// The free-table picture, read once per folder.
const QPixmap* freeTablePicture() {
    static QString loadedFrom;
    static QPixmap picture;
    static bool present = false;
    const QString file = station().programFolder + QStringLiteral("\\Images\\Servizio\\TavoloVerde.Gif");
    // The file name is remembered even when the load fails, so an absent picture costs one look at
    // the disk per folder rather than one per table drawn. The pointer returned refers to the
    // static pixmap, whose content changes when programFolder does.
    if (file != loadedFrom) {
        loadedFrom = file;
        const QString path = platform::localPath(file);
        present = QFileInfo::exists(path) && picture.load(path);
        if (!present) picture = QPixmap();
    }
    return present ? &picture : nullptr;
}

}  // namespace

TablePlanSession& tablePlan() {
    static TablePlanSession s;
    return s;
}

void resetTablePlan() { resetSession(); }

QString setRunPath() { return station().PathDataBase + QStringLiteral("\\SetRun.INI"); }

QString tableCaption(const QString& label) {
    // p counts from 1 and is 0 when "Cop" does not occur. For "12", a two-character line break and
    // "Cop 4", p is 5 and left(2) gives "12"; with p at 3 or less nothing stands before the break
    // and the caption is empty.
    const int p = label.indexOf(QLatin1String("Cop")) + 1;
    if (p < 1) return label;
    return p <= 3 ? QString() : label.left(p - 3);
}

bool tableIdentifier(const QString& label, QString& identifier) {
    const int p = label.indexOf(QLatin1String("Cop")) + 1;
    // On false the caller's identifier is left untouched. A "Cop" at the third character passes
    // and gives an empty identifier.
    if (p >= 1 && p < 3) return false;
    identifier = tableCaption(label);
    return true;
}

int CercapuntDati(qint16 numTavolo) {
    try {
        // The bound is the same one CaricaTavoli uses for its own index of the records, and the
        // two have to stay alike or a table would find different records in the two places. With
        // an empty vector last is -1 and the loop does not run.
        const int last = static_cast<int>(VettoreTavoli.size()) - 1;
        for (int i = 0; i < last; ++i) {
            bool ok = false;
            const int n = VettoreTavoli[static_cast<size_t>(i)].NumTavolo.trimmed().toInt(&ok);
            if (ok && n == numTavolo) return i;
        }
    } catch (...) {
        TracciaErrore(currentError(), kModule, QStringLiteral("CercapuntDati"));
    }
    return -1;
}

namespace {

// Hides the table buttons through the button-drawing service, except those of keep (the room
// about to be drawn, whose every property is set again). A button already hidden is left alone.
void hideTableButtons(TablePlanForm& plan, const QSet<int>& keep) {
    for (const int n : plan.Command1.indices()) {
        // Button 0 is the template placed by the window's constructor and stands for no table.
        if (n == 0 || keep.contains(n)) continue;
        QPushButton* b = plan.Command1.at(n);
        if (b->isHidden()) continue;
        mainWindow().DisegnaTasto(b, n + 30, QStringLiteral("VerdeSfondo"), 3, &plan, 12);
    }
}

}  // namespace

void ScaricaITavoli() {
    try {
        hideTableButtons(tablePlanForm(), {});
    } catch (...) {
        TracciaErrore(currentError(), kModule, QStringLiteral("ScaricaITavoli"));
    }
}

void CaricaTavoli(QString& sala, qint16 modo) {
    TablePlanSession& tp = tablePlan();
    // Drawing would put the stored places and sizes back over the ones being edited on the screen.
    if (tp.SpostaTavoliAttivo || tp.RidimensionaTavoloAttivo) return;
    int step = 0;
    // step is captured by reference, so the log line carries the number reached when the failure
    // happened, not the number at this point.
    const auto log = [&] { TracciaErrore(currentError(), kModule, QStringLiteral("CaricaTavoli trace err:") + QString::number(step)); };
    TablePlanForm* plan = nullptr;
    try {
        plan = &tablePlanForm();
    } catch (...) {
        log();
        return;
    }
    const StationSettings& s = stationSettings();
    QSqlQuery rows;
    QSet<QString> open;
    QHash<QString, TableLook> bookings;
    step = 1;
    try {
        rows = cnZorid.query(QStringLiteral("SELECT NumTavolo, Left, Top, Lunghezza, altezza, LeftDefault, TopDefault, "
                                            "LunghezzaDefault, AltezzaDefault, label FROM TabellaTavoli WHERE Sala = ?"),
                             {sala});
    } catch (...) {
        log();
        // The room cannot be read: the station is told to mend the share and start again.
        NewMsgBox(QStringLiteral("Errore di rete o disco. Risolvere problema e rilanciare il programma"), 0);
        endProgram(0);
        return;
    }
    step = 3;
    try {
        // The states of the room's tables in two reads: open orders, then the first booking row.
        const QString ofRoom = QStringLiteral(
            "CodTavolo IN (SELECT CAST(NumTavolo AS TEXT) FROM TabellaTavoli WHERE Sala = ?)");
        // CodTavolo is matched as text, which is why the table numbers are cast; the drawing loop
        // looks the codes up with the same decimal text, made by QString::number.
        QSqlQuery o = cnZorid.query(QStringLiteral("SELECT DISTINCT CodTavolo FROM TabellaTavoloCamerieri WHERE ") + ofRoom, {sala});
        while (o.next()) open.insert(o.value(0).toString());
        step = 36;
        QSqlQuery b = cnZorid.query(QStringLiteral("SELECT CodTavolo, PrecontoStampato, Nominativo, Orario FROM "
                                                   "TabellaPrenotazioni WHERE ") + ofRoom + QStringLiteral(" ORDER BY rowid"),
                                    {sala});
        while (b.next()) {
            const QString code = b.value(0).toString();
            if (bookings.contains(code)) continue;
            TableLook look;
            // In this map colour is a flag, 1 or 0, and not yet a colour. The drawing loop turns
            // it into ColorePreconto or ColorePrenotato.
            look.colour = b.value(1).toBool() ? 1u : 0u;  // pre-bill printed
            look.bookingName = textOf(b.value(2));
            look.bookingTime = bookingTimeText(b.value(3));
            bookings.insert(code, look);
        }
    } catch (...) {
        // Drawing goes on with what was read up to the failure, so a table whose order or booking
        // was not reached appears as free.
        log();
    }
    // The room's rows, read once; every other table button is hidden.
    struct Row {
        int n;
        // Positions 0 to 3 hold the current left, top, width and height and 4 to 7 the default
        // ones, in the order of columns 1 to 8 of the query above.
        int geometry[8];
        QString label;
    };
    std::vector<Row> room;
    QSet<int> drawn;
    try {
        while (rows.next()) {
            Row r{rows.value(0).toInt(), {}, textOf(rows.value(9))};
            for (int i = 0; i < 8; ++i) r.geometry[i] = rows.value(i + 1).toInt();
            if (plan->Command1.exists(r.n)) drawn.insert(r.n);
            room.push_back(std::move(r));
        }
    } catch (...) {
        log();
    }
    try {
        hideTableButtons(*plan, drawn);
    } catch (...) {
        TracciaErrore(currentError(), kModule, QStringLiteral("ScaricaITavoli"));
    }
    const TableFont& font = tableFonts().tables;
    // The vector's records by table number, as CercapuntDati finds them (first record wins).
    QHash<int, int> records;
    for (int i = 0, last = static_cast<int>(VettoreTavoli.size()) - 1; i < last; ++i) {
        bool ok = false;
        const int n = VettoreTavoli[static_cast<size_t>(i)].NumTavolo.trimmed().toInt(&ok);
        if (ok && !records.contains(n)) records.insert(n, i);
    }
    QFont f(font.face);
    // QFont does not accept a point size of zero or less, so such a setting falls back to 8.
    f.setPointSizeF(font.size > 0 ? font.size : 8);
    f.setBold(font.bold);
    const quint32 libero = static_cast<quint32>(s.ColoreLibero), occupato = static_cast<quint32>(s.ColoreOccupato);
    step = 2;
    for (const Row& row : room) {
        step = 21;
        try {
            const int n = row.n;
            const QString code = QString::number(n);
            QPushButton* b = plan->Command1.at(n);
            // modo 1 starts four positions further on, at the default places. The stored top is
            // then lowered by topShift to get the top on this window.
            const int* g = row.geometry + (modo == 1 ? 4 : 0);
            const TwipsRect place{g[0], g[1] - plan->topShift(), g[2], g[3]};
            if (twipsGeometry(b) != place) setTwipsGeometry(b, place);
            quint32 c = libero;
            const int k = records.value(n, -1);
            step = 3;
            // The order of the tests sets which state shows. An open order gives ColoreOccupato; a
            // printed pre-bill overrides even that; a plain booking colours a table that is still
            // free and leaves an occupied one alone. A table with neither keeps the colour its
            // record already had, and ChiudiTavolo is where ColoreLibero goes back into it.
            if (open.contains(code)) {
                c = occupato;
                if (k >= 0) VettoreTavoli[static_cast<size_t>(k)].ColoreStato = static_cast<qint32>(c);
            }
            QString name, time;
            step = 36;
            if (const auto it = bookings.constFind(code); it != bookings.constEnd()) {
                if (it->colour) c = static_cast<quint32>(s.ColorePreconto);
                else if (c == libero) c = static_cast<quint32>(s.ColorePrenotato);
                if (k >= 0) VettoreTavoli[static_cast<size_t>(k)].ColoreStato = static_cast<qint32>(c);
                name = it->bookingName;
                time = it->bookingTime;
            }
            step = 37;
            QString caption = tableCaption(row.label);
            if (!name.isEmpty()) caption = name + QLatin1Char('\n') + time;
            step = 7;
            // The first test counts when the station uses one colour for both states: an occupied
            // table then gets no free-table picture.
            const QPixmap* picture = (c != occupato && c == libero) ? freeTablePicture() : nullptr;
            const QString pictureName = picture ? QStringLiteral("TavoloVerde.Gif") : QString();
            // The picture's name is kept as a property on the button, so the icon is set again
            // when the name changes or the icon has gone, not at each redraw.
            if (b->property("Picture").toString() != pictureName || (picture && b->icon().isNull())) {
                b->setIcon(picture ? QIcon(*picture) : QIcon());
                b->setProperty("Picture", pictureName);
            }
            step = 8;
            b->setText(caption);
            if (backColor(b) != c) setBackColor(b, c);
            if (b->font() != f) b->setFont(f);
            b->setVisible(true);
        } catch (...) {
            log();
        }
    }
    // The furniture is drawn for StanzaCorrente and not for sala, so a caller has to make the room
    // current before it draws with a modo other than 3.
    if (modo != 3 && tablePlanServices().CaricaElmArredo)
        runStep(kModule, QStringLiteral("CaricaTavoli trace err:") + QString::number(step),
                [] { tablePlanServices().CaricaElmArredo(restaurantState().StanzaCorrente); });
}

void Cercacoltav(const QString& sala, bool disabilita) {
    if (station().isLight) return;
    try {
        TablePlanForm& plan = tablePlanForm();
        QSqlQuery q = cnZorid.query(QStringLiteral("SELECT NumTavolo FROM TabellaTavoli WHERE Sala = ?"), {sala});
        while (q.next()) plan.Command1.at(q.value(0).toInt())->setEnabled(!disabilita);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo_Funzioni"), QStringLiteral("Cercacoltav"));
    }
}

void RiposizionaSuSala(const QString& sala) {
    if (sala.isEmpty()) return;
    const QString proc = QStringLiteral("RiposizionaSuSala");
    RestaurantState& rs = restaurantState();
    try {
        // The current room changes before the file and the label are written: if one of those
        // fails the method returns without drawing, but StanzaCorrente already names the new room.
        rs.StanzaCorrente = sala.trimmed();
        ScriviIni(setRunPath(), QStringLiteral("Stanza"), QStringLiteral("UltimaStanza"), rs.StanzaCorrente);
        tablePlanForm().Label1->setText(sala.trimmed());
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("ModuloFUNZIONI"), proc);
        return;
    }
    QString current = rs.StanzaCorrente;
    CaricaTavoli(current, 0);
    IncassoSala(rs.StanzaCorrente);
}

void CaricaSale(const QString& sala) {
    TablePlanSession& tp = tablePlan();
    // Cleared before the draw, since CaricaTavoli returns at once while SpostaTavoliAttivo is set.
    tp.RilascioTavoliAttivo = false;
    tp.SpostaTavoliAttivo = false;
    RestaurantState& rs = restaurantState();
    try {
        if (!sala.trimmed().isEmpty()) rs.StanzaCorrente = sala;
        tablePlanForm().Label1->setText(rs.StanzaCorrente);
    } catch (...) {
        TracciaErrore(currentError(), kModule, QStringLiteral("CaricaSale"));
        return;
    }
    QString current = rs.StanzaCorrente;
    CaricaTavoli(current, 0);
}

void ChiudiTavolo(const QString& numTavolo) {
    const QString proc = QStringLiteral("ChiudiTavolo");
    bool ok = false;
    const int n = numTavolo.trimmed().toInt(&ok);
    runStep(kModule, proc, [&] {
        if (!ok) throw AppError(13, QStringLiteral("Type mismatch"));
        dbZorid.exec(QStringLiteral("UPDATE TabellaTavoli SET Unito = 0 WHERE rowid = "
                                    "(SELECT rowid FROM TabellaTavoli WHERE NumTavolo = ? ORDER BY rowid LIMIT 1)"),
                     {n});
    });
    runStep(kModule, proc, [&] {
        // The cast to qint16 would wrap a larger number onto another table: 65541 would become 5.
        if (!ok || n < -32768 || n > 32767) return;
        const int k = CercapuntDati(static_cast<qint16>(n));
        if (k < 0) return;  // a table without a record: nothing else may change
        RecordVettoreTavoli& r = VettoreTavoli[static_cast<size_t>(k)];
        r.StatoConto = 0;
        r.ColoreStato = stationSettings().ColoreLibero;
    });
}

void AzzeraVettoreSplit() { tablePlan().VettoreSplit = QStringList{QStringLiteral("0")}; }
