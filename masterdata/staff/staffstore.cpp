/*
 * Reads and writes the staff rows of Collaboratori, turning stored values into the texts the
 * window's boxes show and converting those texts back on a save. The whole list and a single
 * member are read through one column list and one row conversion, so both show a value in the same
 * form. A save converts the date and the hours before it opens its unit of work, takes a new code
 * inside that unit when one is needed, and commits last, so a failure on the way leaves the table
 * as it was. Rows are found by their code, not by a position in the list.
 */
#include "masterdata/staff/staffstore.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <cmath>
#include <limits>

namespace {

QString text(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

// Null gives an empty box, not a zero amount. The difference is lost on the next save, where
// staffPay turns the empty text into 0.
QString pay(const QVariant& v) { return v.isNull() ? QString() : amountRegionalText(centsFromStored(v)); }

QString day(const QVariant& v) { return v.isNull() ? QString() : regionalShortDate(v.toDateTime().date()); }

// entryOf reads these columns by position, so a column added or moved here must be moved there
// too.
const QString kColumns = QStringLiteral("CodColl, Cognome, Nome, Qualifica, Indirizzo, Città, Prov, CAP, Telefono, TelCell, "
                                        "PIva, CodFisc, POraria, PStrao, OreLav, LuogoNascita, DataNascita");

StaffEntry entryOf(const QSqlQuery& q) {
    StaffEntry e;
    // The targets stand in the order of the first twelve columns of kColumns: position 9 is
    // TelCell and goes to cellulare, position 10 is PIva and goes to pIva.
    QString* f[] = {&e.codColl, &e.cognome,  &e.nome,    &e.qualifica, &e.indirizzo, &e.citta,
                    &e.provincia, &e.cap,    &e.telefono, &e.cellulare, &e.pIva,     &e.codFisc};
    for (int k = 0; k < 12; ++k) *f[k] = text(q.value(k));
    e.pagaOraria = pay(q.value(12));
    e.pagaStraordinaria = pay(q.value(13));
    e.oreLavorative = text(q.value(14));
    e.luogoNascita = text(q.value(15));
    e.dataNascita = day(q.value(16));
    return e;
}

// The numeric value of a code, 0 when it is no number.
qint64 codeValue(const QString& code) {
    bool ok = false;
    const qint64 v = code.trimmed().toLongLong(&ok);
    // A negative value counts as 0 as well: " 12 " gives 12, "A7" and "-5" give 0, so neither
    // takes part in the search for the largest code.
    return ok && v > 0 ? v : 0;
}

}  // namespace

void defineStaffColumns(ListModel& list) {
    list.clearColumns();
    list.Checkboxes = true;
    const char* headers[] = {"Codice",   "Cognome",  "Nome",     "Qualifica", "Indirizzo",    "Città",          "Prov.",
                             "CAP",      "Telefono", "Cellulare", "P.I.",     "C.F.",         "Paga hh",        "Paga Straor.",
                             "Ore Lavorative", "Nato", "Il",      "Altra Qualifica"};
    for (const char* h : headers) list.addColumn(QString::fromUtf8(h), 1300);
}

StaffListFill loadStaff(ListModel& list) {
    StaffListFill out;
    out.nomi << QStringLiteral(" ");
    out.cognomi << QStringLiteral(" ");
    std::vector<ListItem> items;
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Collaboratori ORDER BY Cognome, Nome"));
    while (q.next()) {
        const StaffEntry e = entryOf(q);
        // Skipped before the names are collected, so neither drop-down offers a name that has no
        // line in the list. The comparison is exact: "admin" would be listed.
        if (e.cognome == QLatin1String("Admin")) continue;
        out.nomi << e.nome;
        out.cognomi << e.cognome;
        ListItem it;
        it.Text = e.codColl;
        const QString cells[] = {e.cognome, e.nome,    e.qualifica, e.indirizzo,  e.citta,         e.provincia,
                                 e.cap,     e.telefono, e.cellulare, e.pIva,       e.codFisc,       e.pagaOraria,
                                 e.pagaStraordinaria, e.oreLavorative, e.luogoNascita, e.dataNascita};
        // Sub-item 1 is the surname and 2 the first name, which the window's name search relies
        // on. The sixteen cells and the code fill 17 of the 18 columns; the last one stays empty.
        for (int k = 0; k < 16; ++k) it.setSubItems(k + 1, cells[k]);
        items.push_back(std::move(it));
    }
    list.setItems(std::move(items));
    out.count = list.count();
    return out;
}

std::optional<StaffEntry> readStaff(const QString& code) {
    // Should several rows hold the code, the one with the lowest rowid is read, the same one
    // saveStaff changes.
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Collaboratori WHERE CodColl = ? ORDER BY rowid"),
                                {code});
    if (!q.next()) return std::nullopt;
    return entryOf(q);
}

platform::Currency staffPay(const QString& text) {
    return isRegionalNumber(text) ? amountFromText(text) : platform::Currency();
}

qint16 staffHours(const QString& text) {
    if (!isRegionalNumber(text)) return 0;
    // Rounding comes before the range test: 6.5 gives 6, 7.5 gives 8, and 32767.5 becomes 32768
    // and is refused. A cast of an unchecked value beyond the range would be undefined.
    const double v = std::nearbyint(readRegionalNumber(text));  // the default rounding: a half to even
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        throw AppError(6, QStringLiteral("Overflow"));
    return static_cast<qint16>(v);
}

std::optional<QDate> staffBirthDate(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    try {
        return readRegionalDate(text.trimmed());
    } catch (const AppError&) {
        return std::nullopt;
    }
}

// Only a truly empty text passes without a day. A text of blanks is refused here, although
// staffBirthDate gives nothing for both.
bool staffDateAccepted(const QString& text) { return text.isEmpty() || staffBirthDate(text).has_value(); }

// With codes "3", "12" and "A7" and a counter of 15 the result is 16, so the code of a deleted
// member is not handed out again. With no rows and no counter it is 1. The counter is written in
// the caller's unit and is undone with it if the save fails.
QString nextStaffCode(platform::UnitOfWork& uow) {
    qint64 w = 0;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT CodColl FROM Collaboratori"));
        while (q.next()) w = std::max(w, codeValue(text(q.value(0))));
    }
    const QVariant high = uow.scalar(QStringLiteral("SELECT MAX(UltimoCodice) FROM ContatoreCollaboratori"));
    if (high.isValid() && !high.isNull()) w = std::max(w, high.toLongLong());
    const qint64 next = w + 1;
    // No row changed means the counter table is still empty, so its first row is added.
    if (uow.exec(QStringLiteral("UPDATE ContatoreCollaboratori SET UltimoCodice = ?"), {next}) == 0)
        uow.exec(QStringLiteral("INSERT INTO ContatoreCollaboratori (UltimoCodice) VALUES (?)"), {next});
    return QString::number(next);
}

QString saveStaff(const StaffEntry& e) {
    // Both conversions run before the unit opens: hours out of range throw before a code is taken
    // or a row touched.
    const std::optional<QDate> born = staffBirthDate(e.dataNascita);
    const qint16 hours = staffHours(e.oreLavorative);
    platform::UnitOfWork uow(dbZorid);
    QString code = e.codColl;
    if (code == QLatin1String("0")) code = nextStaffCode(uow);
    // The order is that of the placeholders in both statements below; the update adds the rowid as
    // a seventeenth value for its WHERE.
    const QVariantList values{code,
                              e.cognome,
                              e.nome,
                              e.luogoNascita.isEmpty() ? QStringLiteral(" ") : e.luogoNascita,
                              e.indirizzo,
                              e.citta,
                              e.provincia.left(2),
                              e.cap,
                              e.codFisc,
                              e.pIva,
                              e.telefono,
                              e.cellulare,
                              e.qualifica,
                              QVariant::fromValue(staffPay(e.pagaOraria)),
                              QVariant::fromValue(staffPay(e.pagaStraordinaria)),
                              hours};
    const QVariant row = uow.scalar(QStringLiteral("SELECT rowid FROM Collaboratori WHERE CodColl = ? ORDER BY rowid"), {code});
    qint64 id = 0;
    if (row.isValid()) {
        id = row.toLongLong();
        QVariantList p = values;
        p << id;
        uow.exec(QStringLiteral("UPDATE Collaboratori SET CodColl = ?, Cognome = ?, Nome = ?, LuogoNascita = ?, Indirizzo = ?, "
                                "Città = ?, Prov = ?, CAP = ?, CodFisc = ?, PIva = ?, Telefono = ?, TelCell = ?, Qualifica = ?, "
                                "POraria = ?, PStrao = ?, OreLav = ? WHERE rowid = ?"),
                 p);
    } else {
        id = uow.insert(QStringLiteral("INSERT INTO Collaboratori (CodColl, Cognome, Nome, LuogoNascita, Indirizzo, Città, Prov, CAP, "
                                       "CodFisc, PIva, Telefono, TelCell, Qualifica, POraria, PStrao, OreLav) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        values);
    }
    // The date has a statement of its own because it is written only when the box holds a day.
    // Both branches above set id, so it reaches a new row as well as a changed one.
    if (born) uow.exec(QStringLiteral("UPDATE Collaboratori SET DataNascita = ? WHERE rowid = ?"), {*born, id});
    uow.commit();
    return code;
}

int deleteStaff(const QStringList& codes) {
    platform::UnitOfWork uow(dbZorid);
    int deleted = 0;
    // Each statement removes all rows with that code, so the total can exceed the number of codes.
    for (const QString& code : codes) deleted += uow.exec(QStringLiteral("DELETE FROM Collaboratori WHERE CodColl = ?"), {code});
    uow.commit();
    return deleted;
}

QStringList loadQualifications() {
    QStringList out{QStringLiteral(" ")};
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Descrizione FROM TabQualifiche ORDER BY rowid"));
    while (q.next())
        if (!q.value(0).isNull()) out << q.value(0).toString();
    return out;
}

QString ControlloEuro(QString& s) {
    // Only a comma counts as the decimal mark: "12," becomes "12,00", and "1.234" becomes
    // "1.234,00".
    const int comma = s.indexOf(QLatin1Char(','));
    if (comma < 0) s += QStringLiteral(",00");
    else if (const int decimals = static_cast<int>(s.size()) - comma - 1; decimals == 0) s += QStringLiteral("00");
    else if (decimals == 1) s += QLatin1Char('0');
    return s;
}
