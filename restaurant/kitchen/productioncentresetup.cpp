/*
 * Writes and deletes production centres for the set-up window, across the restaurant database and
 * the printer table of DbTarvo. saveProductionCentre checks the name and location first, then
 * updates or inserts both rows in one unit of work, and touches the ini file only after the
 * commit. Database errors are logged and come back as a result value. The tables in memory are not
 * rebuilt here, so a caller has to run CaricacentriStampanti afterwards to see the change.
 */
#include "restaurant/kitchen/productioncentresetup.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "platform/unitofwork.h"
#include "restaurant/kitchen/productioncentres.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const QString kWindow = QStringLiteral("frmNewCProduzione");

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool plainComponent(const QString& c) {
    // "." and ".." are refused because they would make the stored path point to another folder
    // than the one it spells.
    if (c.isEmpty() || c == QLatin1String(".") || c == QLatin1String("..")) return false;
    for (QChar ch : c)
        if (ch.category() == QChar::Other_Control) return false;
    return true;
}

// The number of a port text ("COM:3" -> "3"); empty when it holds none.
QString portNumberText(const QString& port) {
    // The four-letter prefix is dropped whatever it is, so "COM:2" and "RAD:2" both give "2".
    // Going through a number also turns "03" into "3".
    const QString rest = port.mid(4).trimmed();
    bool ok = false;
    rest.toInt(&ok);
    return ok ? QString::number(rest.toInt()) : QString();
}

}  // namespace

// Builds the share path: computer "CASSA2" with folder "C:/Sala/Stampe" loses its colon, gets
// backslashes and becomes "\\CASSA2\C\Sala\Stampe".
std::optional<QString> roomStationLocation(const QString& pcName, const QString& folder) {
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.-]*$"));
    const QString pc = pcName.trimmed();
    // The pattern allows single dots inside a computer name, so a double dot needs a test of its
    // own.
    if (!host.match(pc).hasMatch() || pc.contains(QStringLiteral(".."))) return std::nullopt;
    QString path = folder.trimmed();
    path.remove(QLatin1Char(':'));
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Empty parts are skipped, so leading, trailing and doubled separators do not matter; a folder
    // of separators alone leaves no part and is refused.
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return std::nullopt;
    for (const QString& p : parts)
        if (!plainComponent(p)) return std::nullopt;
    return QStringLiteral("\\\\") + pc + QLatin1Char('\\') + parts.join(QLatin1Char('\\'));
}

CentreSave saveProductionCentre(const CentreEntry& e) {
    // Stored under the keyword: "Invoice" typed on an English station is saved as "Fattura", which
    // a station in another language can read too.
    const QString name = storedCentreName(e.name);
    if (name.trimmed().isEmpty()) return CentreSave::BlankName;
    // readCentre finds no backslash in this text and therefore treats the centre as local.
    QString location = QStringLiteral("Driver");
    if (!e.master) {
        const auto room = roomStationLocation(e.pcName, e.folder);
        if (!room) return CentreSave::BadLocation;
        location = *room;
    }
    // A box left empty stores an empty text, never Null.
    const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    // COM takes the printer's name for a driver centre and the port text otherwise; readCentre
    // derives the link type from it. The port also goes into VirtualCom in both cases.
    const QString address = text(e.driverPrinter ? e.printer : e.port);
    const QString beeps =
        readNumberWith(e.beeps.trimmed(), regionalMarks()) ? QStringLiteral("BUZER") + e.beeps : QStringLiteral("");
    const QString portNumber = portNumberText(e.port);
    try {
        // DbTarvo joins under the name tarvo, so the centre row and its printer row are committed
        // together or not at all.
        platform::UnitOfWork uow(dbZorid, {{&DbTarvo, QStringLiteral("tarvo")}});
        qint64 row = 0;
        {
            QSqlQuery q = uow.query(QStringLiteral("SELECT rowid, CentroP, SalaOperativa FROM AreeProduzione"));
            while (q.next() && !row) {
                // Names are compared in code, not in SQL, because a row may hold the keyword or
                // the station's word and storedCentreName brings both to one form.
                if (storedCentreName(q.value(1).toString()).toUpper() != name.toUpper()) continue;
                const QString room = q.value(2).toString();
                // A blank location counts as the master's. The same name at another location is a
                // different centre and gets a row of its own.
                const bool here = location == QLatin1String("Driver")
                                      ? room.trimmed().isEmpty() || same(room, location)
                                      : same(room, location);
                if (here) row = q.value(0).toLongLong();
            }
        }
        // A centre set up here is in use: the dish messages go only to centres marked so (the
        // fiscal one too); "Non in uso" alone stays unmarked. Fiscal or not is NameHd's.
        const QVariantList values{name,
                                  name,
                                  1,
                                  e.fiscal ? QVariant(QStringLiteral("name hd")) : QVariant(),
                                  address,
                                  text(e.port),
                                  e.ticket80mm ? 0 : 1,
                                  location};
        if (row) {
            // The values follow the column order shared by both statements; the rowid goes last,
            // for the ninth placeholder of the UPDATE. A new column has to be added at the same
            // place in all three.
            QVariantList params = values;
            params << row;
            uow.exec(QStringLiteral("UPDATE AreeProduzione SET NameRpt = ?, CentroP = ?, Attiva = ?, NameHd = ?, COM = ?, "
                                    "VirtualCom = ?, Ponte = ?, SalaOperativa = ? WHERE rowid = ?"),
                     params);
        } else {
            uow.exec(QStringLiteral("INSERT INTO AreeProduzione (NameRpt, CentroP, Attiva, NameHd, COM, VirtualCom, Ponte, "
                                    "SalaOperativa) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     values);
        }
        // A printer row is keyed by its port number: none without a port.
        if (!portNumber.isEmpty()) {
            // For a driver centre Status carries the Windows printer name, which becomes
            // StatusStampante and is what search mode 3 looks for.
            const QVariantList printer{e.driverPrinter ? QStringLiteral("DRIVER") : QStringLiteral("STAMPA"),
                                       e.driverPrinter ? e.printer.trimmed() : QStringLiteral(""), beeps, portNumber.toInt()};
            const int n = uow.exec(QStringLiteral("UPDATE tarvo.ListaStampanti SET NomeStampante = ?, Status = ?, Suono = ?, "
                                                  "\"Check\" = 0, Radio = 0, Errore = '' WHERE COM = ?"),
                                   printer);
            // No row changed means the port has no printer row yet, so one is inserted with the
            // same four values in the same order.
            if (n == 0)
                uow.exec(QStringLiteral("INSERT INTO tarvo.ListaStampanti (NomeStampante, Status, Suono, COM, \"Check\", "
                                        "Radio, Errore) VALUES (?, ?, ?, ?, 0, 0, '')"),
                         printer);
        }
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kWindow, QStringLiteral("Cmdconferma"));
        return CentreSave::Failed;
    }
    // The ini file is outside the unit of work, so it is written only once the centre is
    // committed; an error here does not change the Saved answer.
    if (e.fiscal) {
        runStep(kWindow, QStringLiteral("Cmdconferma"), [] {
            ScriviIni(settings::filePath(settings::File::StationStFisc), QStringLiteral("ST"), QStringLiteral("NameHD"),
                      QStringLiteral("FISCALE"));
            fiscalDevice().NameHD = QStringLiteral("FISCALE");
        });
    }
    return CentreSave::Saved;
}

bool deleteProductionCentre(const QString& name, qint16 port, const QString& printer) {
    try {
        platform::UnitOfWork uow(dbZorid, {{&DbTarvo, QStringLiteral("tarvo")}});
        QList<qint64> rows;
        {
            // A document centre is the same one under its keyword and under the word an older build stored.
            const QString stored = storedCentreName(name);
            QSqlQuery q = uow.query(QStringLiteral("SELECT rowid, VirtualCom, CentroP FROM AreeProduzione"));
            // The port is read with centrePortNumber, which yields the same number as NumeroPorta,
            // the value the window passes in.
            while (q.next())
                if (storedCentreName(q.value(2).toString()) == stored && centrePortNumber(q.value(1).toString()) == port)
                    rows << q.value(0).toLongLong();
        }
        // Deleting starts after the reading query has gone out of scope, so no rows are removed
        // under an open cursor.
        for (qint64 r : rows) uow.exec(QStringLiteral("DELETE FROM AreeProduzione WHERE rowid = ?"), {r});
        // An empty printer name is the empty text of a port printer's row, not a missing value.
        uow.exec(QStringLiteral("DELETE FROM tarvo.ListaStampanti WHERE COM = ? AND Status = ?"),
                 {port, printer.isNull() ? QStringLiteral("") : printer});
        uow.commit();
        return true;
    } catch (...) {
        TracciaErrore(currentError(), kWindow, QStringLiteral("CmdElimina_Click"));
        return false;
    }
}
