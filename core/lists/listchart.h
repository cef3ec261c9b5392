#pragma once
// The bar chart beside a list of documents or movements: the rows' amounts spread over buckets
// 0 to 100 along the listed period (by each row's date and hour, or by its position when the list
// has no time column), shown on a Qt chart.
//
//   DisegnaGraficoLista(grafico, "Grafico Ricevute", dal, al, lv.model(), 2, 3, 0, 4, true, this,
//                       frGrafico);
//
// Columns are the list's columns from 1: column 1 is each row's text, column c its sub-item c-1.
#include "core/base/listmodel.h"

#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

class QChartView;
class QWidget;

constexpr int kChartBuckets = 101;

// The program's chart-data matrix, rows 0..100 by columns 0..100, each empty until set. The list
// chart uses rows 0..100 of columns 0..5 (amounts in column 1); the sales chart shares it.
using ChartMatrix = std::array<std::array<QVariant, kChartBuckets>, kChartBuckets>;
ChartMatrix& MatriceGrafico();

struct ChartBuckets {
    std::array<double, kChartBuckets> values{};
    // Rows whose first-column cell (date, time or amount) could not be read: "row r: message".
    QStringList unreadable;
};

// Spreads the list's rows over the period from..to (whole days, or with a time of day). A row
// without a time column goes on bucket r*100/(rows+1); with one, on its hour of the period, rows
// outside the period left out. Half buckets round to the even neighbour.
ChartBuckets chartBuckets(const ListModel& list, const QDateTime& from, const QDateTime& to, int dateColumn,
                          int timeColumn, int valueColumn);

// A row of a list already read: its day, time of day and amount.
struct ChartRow {
    QDate date;
    QTime time;
    double amount = 0;
};
// The same spread for rows read already (a list with a time column, a year's receipts without
// reading their cells' texts back).
ChartBuckets chartBuckets(const std::vector<ChartRow>& rows, const QDateTime& from, const QDateTime& to);
// The amount a list's amount cell gives the chart; none for what is no number.
std::optional<double> chartAmount(const QString& text);

// The three axis labels: "00:00", "12:00", "24:00" for a period of exactly one day, otherwise
// from as dd/mm, "-" and to as dd/mm.
QStringList chartAxisLabels(const QDateTime& from, const QDateTime& to);

// The time axis's labels of a chart drawn by DisegnaGraficoLista as they are painted: each text
// whole, its box in the chart's coordinates and its type.
class QChart;
struct ChartAxisLabel {
    QString text;
    QRectF rect;
    QFont font;
};
std::vector<ChartAxisLabel> chartTimeAxisLabels(const QChart* chart);

// A chart's numbers (its value axes' labels) in the station's form: "0,78" and "1.500" on an
// Italian station, "0.78" and "1,500" on an English one. Every chart of the program is given it
// when it is made.
void showStationNumbers(QChart* chart);

// Fills MatriceGrafico from the list and, when disegna is set, draws it on the chart and sets
// the title control's caption to the translated title. The eighth and eleventh arguments are not
// used.
void DisegnaGraficoLista(QChartView* grafico, const QString& titolo, const QDateTime& dal, const QDateTime& al,
                         const ListModel& list, qint16 colonnaData, qint16 colonnaOra, qint16, qint16 colonnaValore,
                         bool disegna, QWidget*, QWidget* titoloCtl);
// The same from rows read already, always drawn.
void DisegnaGraficoLista(QChartView* grafico, const QString& titolo, const QDateTime& dal, const QDateTime& al,
                         const std::vector<ChartRow>& rows, QWidget* titoloCtl);
