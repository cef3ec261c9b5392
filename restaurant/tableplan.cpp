/*
 * Draws the tables of a dining room as buttons and matches their look to the open orders and
 * bookings in the database. RiposizionaSuSala and CaricaSale settle the current room in
 * restaurantState() and then hand it to CaricaTavoli, which does the drawing. CaricaTavoli reads
 * the room's tables, then their states, and copies the resulting colour into VettoreTavoli, the
 * in-memory records found through CercapuntDati. The modes for moving and resizing tables live in
 * the single session behind tablePlan(), and while either is on CaricaTavoli leaves the plan
 * alone.
 */
#include "restaurant/tableplan.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/base/wincolor.h"
#include "core/settings/stationsettings.h"
#include "mainwindow/tablevector.h"
#include "platform/paths.h"
#include "restaurant/restaurantstate.h"
#include "restaurant/roompanel.h"
#include "restaurant/tablefonts.h"
#include "restaurant/tableplanform.h"
#include "restaurant/tableplanroles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Modulo_FUNZIONI");

// Assigns a fresh value instead of replacing the object, so references obtained earlier from
// tablePlan() stay valid and see the cleared state.
void resetSession() { tablePlan() = TablePlanSession{}; }
// The initialiser runs during static initialisation, which is how the reset gets registered
// without a call from elsewhere.
const bool registered = registerStateReset(&resetSession);

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A booking time as the system shows a time value: "hh:mm:ss" for a stored date-time.
QString bookingTimeText(const QVariant& v) {
    if (v.isNull()) return QString();
    const QString s = v.toString();
    const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    if (dt.isValid()) return dt.time().toString(QStringLiteral("HH:mm:ss"));
    // Text that does not parse as an ISO date-time, such as a bare "20:30", is shown unchanged.
    return s;
}

// The free-table picture, read once per folder.
const QPixmap* freeTablePicture() {
    static QString loadedFrom;
    static QPixmap picture;
    static bool present = false;
    const QString path = platform::localPath(station().programFolder + QStringLiteral("\\Images\\Servizio\\TavoloVerde.Gif"));
    // The outcome is remembered together with the path, a missing picture included: a file put
    // there later is not noticed until the program folder changes. The returned pointer refers to
    // the static pixmap, so callers must not delete it.
    if (path != loadedFrom) {
        loadedFrom = path;
        present = QFileInfo::exists(path) && picture.load(path);
        if (!present) picture = QPixmap();
    }
    return present ? &picture : nullptr;
}

}  // namespace

// The session is built on first use, so it does not depend on the order in which static objects of
// different files are initialised.
TablePlanSession& tablePlan() {
    static TablePlanSession s;
    return s;
}

void resetTablePlan() { resetSession(); }

// LeggiUltimaStanza and renameRoom build this same path themselves, so a change of file name or
// folder has to be made there too.
QString setRunPath() { return station().PathDataBase + QStringLiteral("\\SetRun.INI"); }

// Cuts the label two characters before "Cop". In "12, Cop 4" the word starts at index 4, so p is 5
// and left(2) gives "12". A label without "Cop" is returned whole, and one with fewer than three
// characters before it gives an empty caption.
QString tableCaption(const QString& label) {
    const int p = label.indexOf(QLatin1String("Cop")) + 1;
    if (p < 1) return label;
    return p <= 3 ? QString() : label.left(p - 3);
}

// Fails when "Cop" is the first or second character of the label, and then leaves identifier
// untouched. With p equal to 3 it succeeds with an empty identifier, so callers have to expect
// both outcomes.
bool tableIdentifier(const QString& label, QString& identifier) {
    const int p = label.indexOf(QLatin1String("Cop")) + 1;
    if (p >= 1 && p < 3) return false;
    identifier = tableCaption(label);
    return true;
}

// Answers a zero-based index into VettoreTavoli, where 0 is a real table and -1 means no match or
// an error; test for k >= 0 before indexing. When a number occurs twice the first record wins, and
// entries whose number is not a whole number are passed over.
int CercapuntDati(qint16 numTavolo) {
    try {
        // The size is converted to int before the subtraction, so an empty vector gives -1 and the
        // loop does not run; unsigned arithmetic would wrap to a huge bound.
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

void ScaricaITavoli() {
    try {
        TablePlanForm& plan = tablePlanForm();
        // There is no filter on one room, so the buttons of the room shown before are redrawn as
        // well. Rows whose Sala is NULL drop out along with the empty ones, because the comparison
        // is not true for NULL.
        QSqlQuery q = cnZorid.query(QStringLiteral("SELECT NumTavolo FROM TabellaTavoli WHERE Sala <> ''"));
        while (q.next()) {
            const int n = q.value(0).toInt();
            mainWindow().DisegnaTasto(plan.Command1.at(n), n + 30, QStringLiteral("VerdeSfondo"), 3, &plan, 12);
        }
    } catch (...) {
        TracciaErrore(currentError(), kModule, QStringLiteral("ScaricaITavoli"));
    }
}

// With modo 1 the tables take their default geometry, otherwise the current one; modo 3 also
// leaves the furniture as it is. The work goes from resetting the buttons to reading rows, reading
// states and drawing each table. A failed read of the rows ends the call, while a failed read of
// the states is logged and the tables are drawn with what was read so far.
void CaricaTavoli(QString& sala, qint16 modo) {
    TablePlanSession& tp = tablePlan();
    if (tp.SpostaTavoliAttivo || tp.RidimensionaTavoloAttivo) return;
    int step = 0;
    // Captures step by reference, so the logged text carries the number of the stage reached when
    // the error occurred.
    const auto log = [&] { TracciaErrore(currentError(), kModule, QStringLiteral("CaricaTavoli trace err:") + QString::number(step)); };
    TablePlanForm* plan = nullptr;
    try {
        plan = &tablePlanForm();
    } catch (...) {
        log();
        return;
    }
    ScaricaITavoli();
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
        // The plan stays as it is; the station is told and can retry once the share is back.
        NewMsgBox(QStringLiteral("Errore di rete o disco. Risolvere problema e rilanciare il programma"), 0);
        return;
    }
    step = 3;
    try {
        // The states of the room's tables in two reads: open orders, then the first booking row.
        const QString ofRoom = QStringLiteral(
            "CodTavolo IN (SELECT CAST(NumTavolo AS TEXT) FROM TabellaTavoli WHERE Sala = ?)");
        QSqlQuery o = cnZorid.query(QStringLiteral("SELECT DISTINCT CodTavolo FROM TabellaTavoloCamerieri WHERE ") + ofRoom, {sala});
        while (o.next()) open.insert(o.value(0).toString());
        step = 36;
        QSqlQuery b = cnZorid.query(QStringLiteral("SELECT CodTavolo, PrecontoStampato, Nominativo, Orario FROM "
                                                   "TabellaPrenotazioni WHERE ") + ofRoom + QStringLiteral(" ORDER BY rowid"),
                                    {sala});
        while (b.next()) {
            const QString code = b.value(0).toString();
            // The rows come in rowid order, so the oldest row of a table decides its name, time
            // and pre-bill flag; later bookings are ignored.
            if (bookings.contains(code)) continue;
            TableLook look;
            // This field holds a flag here, not a colour: 1 for a printed pre-bill, 0 otherwise.
            // The drawing loop turns it into one of the configured colours.
            look.colour = b.value(1).toBool() ? 1u : 0u;  // pre-bill printed
            look.bookingName = textOf(b.value(2));
            look.bookingTime = bookingTimeText(b.value(3));
            bookings.insert(code, look);
        }
    } catch (...) {
        log();
    }
    const TableFont& font = tableFonts().tables;
    const quint32 libero = static_cast<quint32>(s.ColoreLibero), occupato = static_cast<quint32>(s.ColoreOccupato);
    step = 2;
    while (rows.next()) {
        step = 21;
        try {
            const int n = rows.value(0).toInt();
            // The states are keyed by the plain decimal text of the number, the same form the CAST
            // in the room filter yields, so lookups are exact text matches.
            const QString code = QString::number(n);
            QPushButton* b = plan->Command1.at(n);
            // Column where the geometry starts: 1 to 4 hold the current left, top, width and
            // height, 5 to 8 the defaults in the same order. Reordering the SELECT breaks this.
            const int base = modo == 1 ? 5 : 1;
            setTwipsGeometry(b, rows.value(base).toInt(), rows.value(base + 1).toInt() - plan->topShift(),
                             rows.value(base + 2).toInt(), rows.value(base + 3).toInt());
            quint32 c = libero;
            const int k = CercapuntDati(static_cast<qint16>(n));
            step = 3;
            if (open.contains(code)) {
                c = occupato;
                if (k >= 0) VettoreTavoli[static_cast<size_t>(k)].ColoreStato = static_cast<qint32>(c);
            }
            QString name, time;
            step = 36;
            if (const auto it = bookings.constFind(code); it != bookings.constEnd()) {
                // A printed pre-bill overrides every other state. A plain booking recolours only a
                // free table, so one with an open order keeps the occupied colour although its
                // caption shows the booking.
                if (it->colour) c = static_cast<quint32>(s.ColorePreconto);
                else if (c == libero) c = static_cast<quint32>(s.ColorePrenotato);
                if (k >= 0) VettoreTavoli[static_cast<size_t>(k)].ColoreStato = static_cast<qint32>(c);
                name = it->bookingName;
                time = it->bookingTime;
            }
            step = 37;
            QString caption = tableCaption(textOf(rows.value(9)));
            // A booking without a name keeps the table's own caption, and its time is not shown.
            if (!name.isEmpty()) caption = name + QLatin1Char('\n') + time;
            step = 7;
            // The picture needs the free colour and also a difference from the occupied one, so if
            // both settings hold the same colour no table gets it.
            const QPixmap* picture = (c != occupato && c == libero) ? freeTablePicture() : nullptr;
            b->setIcon(picture ? QIcon(*picture) : QIcon());
            b->setProperty("Picture", picture ? QStringLiteral("TavoloVerde.Gif") : QString());
            step = 8;
            b->setText(caption);
            setBackColor(b, c);
            QFont f(font.face);
            // Qt accepts only point sizes above zero, hence 8 for an unset or negative size.
            f.setPointSizeF(font.size > 0 ? font.size : 8);
            f.setBold(font.bold);
            b->setFont(f);
            // Comes last, so this call shows a button only after its place, caption and colour are
            // set. An error on one table is logged and the loop goes on with the next.
            b->setVisible(true);
        } catch (...) {
            log();
        }
    }
    if (modo != 3 && tablePlanServices().CaricaElmArredo)
        runStep(kModule, QStringLiteral("CaricaTavoli trace err:") + QString::number(step),
                [] { tablePlanServices().CaricaElmArredo(restaurantState().StanzaCorrente); });
}

// Switches the buttons of one room off (disabilita true) or on again, without touching their
// colours. On a station with isLight set it does nothing.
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
        rs.StanzaCorrente = sala.trimmed();
        // Stores the room under the key that LeggiUltimaStanza reads to choose the current room.
        ScriviIni(setRunPath(), QStringLiteral("Stanza"), QStringLiteral("UltimaStanza"), rs.StanzaCorrente);
        tablePlanForm().Label1->setText(sala.trimmed());
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("ModuloFUNZIONI"), proc);
        return;
    }
    // CaricaTavoli takes a non-const reference; the copy keeps the shared current room out of its
    // reach.
    QString current = rs.StanzaCorrente;
    CaricaTavoli(current, 0);
    IncassoSala(rs.StanzaCorrente);
}

// Shows a room without recording it in SetRun.INI, unlike RiposizionaSuSala. A blank sala means
// the current room again.
void CaricaSale(const QString& sala) {
    TablePlanSession& tp = tablePlan();
    tp.RilascioTavoliAttivo = false;
    // Must be cleared before CaricaTavoli, which returns at once while tables are being moved.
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
        // Only the row with the lowest rowid is changed when a table number occurs more than once.
        dbZorid.exec(QStringLiteral("UPDATE TabellaTavoli SET Unito = 0 WHERE rowid = "
                                    "(SELECT rowid FROM TabellaTavoli WHERE NumTavolo = ? ORDER BY rowid LIMIT 1)"),
                     {n});
    });
    runStep(kModule, proc, [&] {
        // This step tests the number again because it is separate from the database one. The range
        // check matters for the cast: 70000 would wrap to 4464 and free another table's record.
        if (!ok || n < -32768 || n > 32767) return;
        const int k = CercapuntDati(static_cast<qint16>(n));
        if (k < 0) return;  // a table without a record: nothing else may change
        RecordVettoreTavoli& r = VettoreTavoli[static_cast<size_t>(k)];
        r.StatoConto = 0;
        r.ColoreStato = stationSettings().ColoreLibero;
    });
}

// Leaves one entry "0" rather than an empty list, so index 0 can still be read.
void AzzeraVettoreSplit() { tablePlan().VettoreSplit = QStringList{QStringLiteral("0")}; }
