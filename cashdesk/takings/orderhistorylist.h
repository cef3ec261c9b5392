#pragma once
// The order history lists of the takings and analysis windows. Rows are cells as text: cell 0 is
// the list item's text, cells 1..6 its sub-items.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>

using HistoryRows = QList<QStringList>;

// The rows of the period, read from: mode 0 the closed orders' dish lines (dbcontabilita
// StoricoComande; discount lines left out, with takeAwayOnly only the lines of take-away
// documents); mode 1 the yearly files StoricoYYYY of the backup folder (the year of from, and of
// to when it differs); mode 2 the deleted courses (PortateEliminate). byTime keeps the lines of the
// business days from..to (CheckTimeFromDate). Loading stops at the first failure (logged); the rows read so
// far are returned.
HistoryRows orderHistoryRows(qint16 mode, const QDate& from, const QDate& to, bool byTime, bool takeAwayOnly);

// Fills list with those rows; its first column header becomes the translated "Genere".
void CaricaStoricoComande(qint16 mode, const QDate& from, const QDate& to, ListModel& list, bool byTime,
                          bool takeAwayOnly);

// One row per description (column 1, case ignored): quantities (column 2) and amounts (column 5)
// added up into the first row of each description, the others removed, then ordered by amount,
// largest first. On a list the merged items go; the ordering exchanges the items' text and
// sub-items 1..6 only.
void CompattaVettore(HistoryRows& rows);
void CompattaVettore(ListModel& list);

// A merged amount as CompattaVettore writes it: two decimals, thousands marked.
QString mergedAmountText(platform::Currency value);

// The same merging fed one row at a time (a year's rows never held at once): add gives each row
// in the list's order and says whether it stays (false: taken into an earlier row, or a "**" row);
// rows() the rows that stay, merged, then ordered() them ordered as CompattaVettore leaves them.
class RowCompactor {
public:
    bool add(QStringList row);
    const HistoryRows& rows() const { return rows_; }
    HistoryRows ordered() &&;

private:
    double number(const QString& text);
    platform::Currency amount(const QString& text);

    HistoryRows rows_;
    QHash<QString, QList<qsizetype>> takers_;  // by description, upper case: the rows that stay, in order
    // Each text read and each sum written once: the rows repeat few quantities and prices.
    QHash<QString, double> numbers_;
    QHash<QString, platform::Currency> amounts_;
    QHash<quint64, QString> numberTexts_;  // by the bits of the double
    QHash<qint64, QString> amountTexts_;   // by the raw amount
};
