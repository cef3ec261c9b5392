#pragma once
// The day report of sold dishes (frmRapportoVenduto): today's dish lines of the order history,
// the dishes and covers served, and the tables open now with their covers.
#include <QDate>
#include <QString>
#include <vector>

struct SoldLine {
    QString description;
    qint16 quantity = 0;
};

struct DayReportFigures {
    std::vector<SoldLine> lines;  // StoricoComande of the day, as the query returns them
    qint64 dishesServed = 0;
    qint64 coversServed = 0;      // invoices of the business day and paid receipts of the day from 05:00
    qint64 openTables = 0;
    qint64 coversAtOpenTables = 0;
};

// The figures of day D. The invoices' business day runs from after 05:00:00 of D up to and
// including 05:00:00 of D + 1. A figure whose table cannot be read is logged for the report's
// window and keeps what it had reached; the others are still worked out.
DayReportFigures dayReportFigures(const QDate& day);
