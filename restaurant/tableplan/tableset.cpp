/*
 * Places, names, adds and deletes the tables of a room in TabellaTavoli. For a new table the
 * cursor is advanced, the identifier can be compared with the labels of the room, and insertTable
 * takes the number and writes the row in one unit of work. Deleting asks tableRefusal about each
 * table first and removes the accepted ones in a second pass, so that they go together or not at
 * all. CodTavolo, the table number as text, ties a table to its bookings and orders.
 */
#include "restaurant/tableplan/tableset.h"

#include "core/data/databaseset.h"
#include "restaurant/tableplan/planlayout.h"
#include "platform/apperror.h"
#include "platform/unitofwork.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>
#include <functional>

// The size is set before the step, so the step already uses the layout's width. With a width of
// 1100 and a gap of 100, the first call moves left from -1000 to 200, while a wrapped row starts
// at 100 + 120 = 220.
void NewTableCursor::advance(bool layout1024) {
    const PlanLayout& l = planLayout(layout1024);
    width = l.newTableWidth;
    height = l.newTableHeight;
    left += width + l.newTableGap;
    if (left + width + l.newTableGap > l.rowLimit) {
        left = l.newTableGap + 120;
        top += height + l.newTableGap;
    }
}

QString newTableCaption(const QString& identifier, bool showCovers) {
    if (showCovers) return identifier + QStringLiteral("\r\nCop 2");
    int end = 0;
    const QString t = identifier.trimmed();
    while (end < t.size() && t[end].isDigit()) ++end;
    // Without leading digits the value is 0, which cuts to 2 characters: "AB12" gives "AB", "7AB"
    // gives "7A" and "1234" gives "123".
    const double value = t.left(end).toDouble();
    return identifier.left(value < 10 ? 2 : 3);
}

bool tableIdentifierTaken(const QString& room, const QString& identifier) {
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Label FROM TabellaTavoli WHERE Sala = ?"), {room});
    while (q.next()) {
        const QString label = q.value(0).toString();
        // The cut drops the covers line that newTableCaption may have added, so "12" is found
        // whether or not its label shows covers.
        const int cut = label.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        // The names compare as the database compares text: without regard to letter case.
        if ((cut < 0 ? label : label.left(cut)).compare(identifier, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

int insertTable(const QString& room, const QString& caption, const NewTableCursor& place) {
    platform::UnitOfWork uow(dbZorid);
    const qint64 next = platform::nextKey(uow, QStringLiteral("TabellaTavoli"), QStringLiteral("NumTavolo"));
    if (next > 32767) throw AppError(6, QStringLiteral("Overflow: table number %1").arg(next));
    const int n = static_cast<int>(next);
    const qint64 left = std::llround(place.left), top = std::llround(place.top);
    // CodTavolo receives the number as text because tableRefusal and deleteTables look the table
    // up in that form.
    uow.exec(QStringLiteral("INSERT INTO TabellaTavoli (NumTavolo, Sala, Top, Left, Label, CodTavolo, NumCoperti, altezza, "
                            "Lunghezza, TopDefault, LeftDefault, AltezzaDefault, LunghezzaDefault) "
                            "VALUES (?, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?)"),
             {n, room, top, left, caption, QString::number(n), place.height, place.width, top, left, place.height, place.width});
    uow.commit();
    return n;
}

TableRefusal tableRefusal(const QString& room, int number) {
    const QString code = QString::number(number);
    // Only the first booking row counts, and only when it carries a name; a row with an empty name
    // does not hold the table.
    QSqlQuery b = dbZorid.query(
        QStringLiteral("SELECT Nominativo FROM TabellaPrenotazioni WHERE Sala = ? AND CodTavolo = ? ORDER BY rowid"), {room, code});
    if (b.next() && !b.value(0).toString().isEmpty()) return TableRefusal::Booked;
    if (dbZorid.scalar(QStringLiteral("SELECT 1 FROM AvvisoComanda WHERE Sala = ? AND CodTavolo = ?"), {room, code}).isValid())
        return TableRefusal::OrderNotice;
    if (dbZorid.scalar(QStringLiteral("SELECT 1 FROM TabellaTavoloCamerieri WHERE Sala = ? AND CodTavolo = ?"), {room, code}).isValid())
        return TableRefusal::OpenOrder;
    return TableRefusal::None;
}

QString tableRefusalText(TableRefusal r) {
    switch (r) {
    case TableRefusal::Booked: return QStringLiteral("Impossibile eliminare il  tavolo perchè occupato");
    case TableRefusal::OrderNotice:
    case TableRefusal::OpenOrder: return QStringLiteral("Impossibile eliminare il  tavolo perchè vi è attiva una comanda");
    case TableRefusal::None: break;
    }
    return QString();
}

int deleteTables(const QString& room, const std::vector<int>& numbers,
                 const std::function<void(int, TableRefusal)>& refused) {
    // Refusals are reported before the write begins, so the callback has already run if the write
    // fails later.
    std::vector<int> going;
    for (const int n : numbers) {
        const TableRefusal r = tableRefusal(room, n);
        if (r == TableRefusal::None)
            going.push_back(n);
        else if (refused)
            refused(n, r);
    }
    if (going.empty()) return 0;
    platform::UnitOfWork uow(dbZorid);
    for (const int n : going) {
        const QVariantList p{room, QString::number(n)};
        // Checked again inside the write: an order opened meanwhile keeps its table.
        if (uow.scalar(QStringLiteral("SELECT 1 FROM TabellaTavoloCamerieri WHERE Sala = ? AND CodTavolo = ?"), p).isValid() ||
            uow.scalar(QStringLiteral("SELECT 1 FROM AvvisoComanda WHERE Sala = ? AND CodTavolo = ?"), p).isValid())
            throw AppError(3260, QStringLiteral("An order was opened on table %1 meanwhile").arg(n));
        uow.exec(QStringLiteral("DELETE FROM TabellaTavoli WHERE Sala = ? AND CodTavolo = ?"), p);
        // A table that passed the check can still have a booking row without a name; it goes with
        // the table.
        uow.exec(QStringLiteral("DELETE FROM TabellaPrenotazioni WHERE Sala = ? AND CodTavolo = ?"), p);
        uow.exec(QStringLiteral("DELETE FROM AvvisoComanda WHERE Sala = ? AND CodTavolo = ?"), p);
    }
    uow.commit();
    return static_cast<int>(going.size());
}
