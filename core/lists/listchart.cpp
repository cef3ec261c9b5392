#include "core/lists/listchart.h"

#include "core/base/errorlog.h"
#include "core/forms/form.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsObject>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kMsPerDay = 86400000.0;

// Days from a to b, with the fraction of the times of day; free of daylight-saving steps.
double daysBetween(const QDateTime& a, const QDateTime& b) {
    return a.date().daysTo(b.date()) + (b.time().msecsSinceStartOfDay() - a.time().msecsSinceStartOfDay()) / kMsPerDay;
}

std::optional<QDate> readDate(const QString& text) {
    try {
        const QDate d = readRegionalDate(text);
        if (d.isValid()) return d;
    } catch (const AppError&) {
    }
    return std::nullopt;
}

std::optional<QTime> readTime(const QString& text) {
    try {
        const QTime t = readTimeOfDay(text);
        if (t.isValid()) return t;
    } catch (const AppError&) {
    }
    return std::nullopt;
}

// The bucket of a row of a day and hour of the period; none outside it.
std::optional<size_t> hourBucket(const QDateTime& from, double days, const QDate& date, const QTime& time) {
    // The day's midnight as a plain date and time: no time-zone look-up per row.
    const double dayIndex = std::nearbyint(from.date().daysTo(date) - from.time().msecsSinceStartOfDay() / kMsPerDay);
    const double x = (dayIndex * 24 + time.hour()) * 100 / (days * 24);
    if (!(x >= 0 && x <= 100)) return std::nullopt;
    return static_cast<size_t>(std::nearbyint(x));
}

}  // namespace

std::optional<double> chartAmount(const QString& text) {
    if (!isRegionalNumber(text)) return std::nullopt;
    try {
        return readRegionalNumber(text);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

ChartMatrix& MatriceGrafico() {
    static ChartMatrix m;
    return m;
}

ChartBuckets chartBuckets(const ListModel& list, const QDateTime& from, const QDateTime& to, int dateColumn,
                          int timeColumn, int valueColumn) {
    ChartBuckets out;
    const double days = daysBetween(from, to) + 1;
    const int rows = list.count();

    std::optional<QDate> date;
    QTime time(0, 0);
    double amount = 0;
    for (int r = 1; r <= rows; ++r) {
        const ListItem& row = list.item(r);
        auto unreadable = [&](const char* what) {
            out.unreadable << QStringLiteral("row %1: %2 \"%3\"").arg(r).arg(QLatin1String(what), row.Text);
        };

        if (dateColumn == 1) {
            if (auto d = readDate(row.Text)) date = d;
            else unreadable("no date");
        } else if (auto d = readDate(row.cell(dateColumn - 1))) {
            date = d;
        }

        if (timeColumn == 0) {
            time = QTime(0, 0);
        } else if (timeColumn == 1) {
            if (auto t = readTime(row.Text)) time = *t;
            else unreadable("no time");
        } else {
            const QString cell = row.cell(timeColumn - 1);
            if (auto t = readTime(cell)) time = *t;
            else if (readDate(cell)) time = QTime(0, 0);
        }

        if (valueColumn == 1) {
            if (auto v = chartAmount(row.Text)) amount = *v;
            else unreadable("no number");
        } else {
            amount = chartAmount(row.cell(valueColumn - 1)).value_or(0);
        }

        if (timeColumn != 0) {
            if (!date) continue;
            if (const auto bucket = hourBucket(from, days, *date, time)) out.values[*bucket] += amount;
            continue;
        }
        const double x = r * 100.0 / (rows + 1);
        if (!(x >= 0 && x <= 100)) continue;
        out.values[static_cast<size_t>(std::nearbyint(x))] += amount;
    }
    return out;
}

ChartBuckets chartBuckets(const std::vector<ChartRow>& rows, const QDateTime& from, const QDateTime& to) {
    ChartBuckets out;
    const double days = daysBetween(from, to) + 1;
    for (const ChartRow& row : rows)
        if (const auto bucket = hourBucket(from, days, row.date, row.time)) out.values[*bucket] += row.amount;
    return out;
}

QStringList chartAxisLabels(const QDateTime& from, const QDateTime& to) {
    if (daysBetween(from, to) + 1 == 1) return {"00:00", "12:00", "24:00"};
    return {from.toString("dd/MM"), "-", to.toString("dd/MM")};
}

namespace {

const QString kChartObject = QStringLiteral("Modulo Funzioni"), kChartProcedure = QStringLiteral("DisegnaGraficoLista");

// The value axis from its lowest to its highest value at a whole step of 1, 2 or 5 times a power
// of ten, four steps at most: each label a whole number of its own (a quantity axis up to 2 read
// "0, 1, 1, 2, 2" at quarter steps, a takings axis up to 39 "0, 10, 19, 29, 39").
void wholeValueAxis(QValueAxis* y, double low, double high) {
    const double span = high - low;
    double step = 1;
    if (span > 4) {
        const double raw = span / 4;
        const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
        for (double m : {1.0, 2.0, 5.0, 10.0})
            if (m * magnitude >= raw) {
                step = m * magnitude;
                break;
            }
    }
    const double bottom = std::floor(low / step) * step;
    double top = std::ceil(high / step) * step;
    if (top <= bottom) top = bottom + step;
    y->setRange(bottom, top);
    y->setTickCount(int(std::lround((top - bottom) / step)) + 1);
}

constexpr double kLabelGap = 3;  // px between two labels, and under the plot for the ticks

// The time axis's three labels, painted under the plot: the first from the plot's left edge, the
// middle one centred, the last ending at its right edge, each whole, in the axis's type or a
// smaller one where the plot is too narrow for the three. The chart's own labels share the
// plot's width in four and cut "00:00" to "0..." under a chart the size of a panel.
class TimeAxisLabels : public QGraphicsObject {
public:
    TimeAxisLabels(QChart* chart, const QStringList& texts, const QFont& font, const QBrush& brush)
        : QGraphicsObject(chart), chart_(chart), texts_(texts), font_(font), brush_(brush) {
        connect(chart, &QChart::plotAreaChanged, this, [this] {
            prepareGeometryChange();
            update();
        });
    }
    QRectF boundingRect() const override { return chart_->rect(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setPen(brush_.color());
        for (const ChartAxisLabel& l : placed()) {
            painter->setFont(l.font);
            painter->drawText(l.rect, Qt::AlignCenter | Qt::TextDontClip, l.text);
        }
    }
    std::vector<ChartAxisLabel> placed() const {
        const QRectF plot = chart_->plotArea();
        QFont font = font_;
        for (;;) {
            const QFontMetricsF fm(font);
            std::vector<double> widths;
            double total = 0;
            for (const QString& t : texts_) total += widths.emplace_back(fm.horizontalAdvance(t));
            const bool fits = texts_.size() != 3 ||
                              (widths[0] + kLabelGap <= plot.width() / 2 - widths[1] / 2 &&
                               widths[2] + kLabelGap <= plot.width() / 2 - widths[1] / 2);
            if (fits || font.pointSizeF() <= 4) {
                std::vector<ChartAxisLabel> out;
                const double top = plot.bottom() + kLabelGap;
                for (int i = 0; i < int(texts_.size()); ++i) {
                    const double w = widths[size_t(i)];
                    const double left = i == 0 ? plot.left() : i == 1 ? plot.center().x() - w / 2 : plot.right() - w;
                    out.push_back({texts_[i], QRectF(left, top, w, fm.height()), font});
                }
                return out;
            }
            font.setPointSizeF(font.pointSizeF() - 0.5);
        }
    }
    static QString name() { return QStringLiteral("TimeAxisLabels"); }

private:
    QChart* chart_;
    QStringList texts_;
    QFont font_;
    QBrush brush_;
};

TimeAxisLabels* timeAxisLabelsOf(const QChart* chart) {
    for (QGraphicsItem* item : chart->childItems())
        if (auto* labels = dynamic_cast<TimeAxisLabels*>(item)) return labels;
    return nullptr;
}

// Fills MatriceGrafico's amounts from the buckets the step makes.
void fillChartMatrix(const std::function<ChartBuckets()>& buckets) {
    ChartMatrix& m = MatriceGrafico();
    for (auto& row : m)
        for (int c = 0; c <= 5; ++c) row[c] = 0.0;
    runStep(kChartObject, kChartProcedure, [&] {
        const ChartBuckets b = buckets();
        for (const QString& problem : b.unreadable)
            TracciaErrore(AppError(13, QStringLiteral("Type mismatch (") + problem + ')'), kChartObject, kChartProcedure);
        for (int i = 0; i < kChartBuckets; ++i) m[i][1] = b.values[i];
    });
}

// Draws MatriceGrafico's amounts on the chart, the title control captioned.
void drawChartMatrix(QChartView* grafico, const QString& titolo, const QDateTime& dal, const QDateTime& al, QWidget* titoloCtl) {
    auto step = [&](const std::function<void()>& f) { runStep(kChartObject, kChartProcedure, f); };
    ChartMatrix& m = MatriceGrafico();

    QChart* chart = nullptr;
    step([&] {
        if (!grafico) throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
        grafico->setVisible(true);
        chart = grafico->chart();
        showStationNumbers(chart);
        chart->removeAllSeries();
        for (QAbstractAxis* a : chart->axes()) {
            chart->removeAxis(a);
            delete a;
        }
        delete timeAxisLabelsOf(chart);
        chart->legend()->setVisible(false);
    });
    step([&] {
        if (!titoloCtl) throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
        setControlCaption(titoloCtl, Traduci(titolo));
    });
    if (!chart) return;
    step([&] {
        auto* set = new QBarSet(QString());
        for (int i = 0; i < kChartBuckets; ++i) set->append(m[i][1].toDouble());
        auto* series = new QBarSeries();
        series->append(set);
        series->setBarWidth(1.0);
        chart->addSeries(series);
        // The theme gives the bars a white border; at a pixel or two wide it would paint some
        // bars out, so each is bordered in its own colour.
        set->setBorderColor(set->color());

        // The grid lines stand at the buckets of the start, the middle and the end of the period
        // (00:00, 12:00 and 24:00 of a day), so that a bar stands under its own hour; the labels
        // are painted under them whole (the axis keeps their texts and hides its own).
        const QStringList labels = chartAxisLabels(dal, al);
        auto* x = new QCategoryAxis();
        x->setRange(-0.5, kChartBuckets - 0.5);
        x->setStartValue(-0.5);
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        x->append(labels[0], 0);
        x->append(labels[1], (kChartBuckets - 1) / 2.0);
        x->append(labels[2], kChartBuckets - 1);
        x->setLabelsVisible(false);
        chart->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        // Whole amounts in the station's form ("63,642" in English, "63.642" in Italian), small
        // enough to be read whole beside a chart the size of a panel: with their decimals the
        // labels were cut ("63,6...").
        auto* y = new QValueAxis();
        y->setLabelFormat(QStringLiteral("%.0f"));
        QFont small = y->labelsFont();
        small.setPointSizeF(std::min(small.pointSizeF() > 0 ? small.pointSizeF() : 8.0, 7.0));
        y->setLabelsFont(small);
        x->setLabelsFont(small);
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
        double low = 0, high = 0;
        for (int i = 0; i < set->count(); ++i) {
            low = std::min(low, set->at(i));
            high = std::max(high, set->at(i));
        }
        wholeValueAxis(y, low, high);
        // Room under the plot for the time labels; the theme's wide margins and rounded corners
        // took a third of a panel's chart.
        chart->setBackgroundRoundness(0);
        chart->setMargins(QMargins(2, 2, 6, 2 + int(std::ceil(QFontMetricsF(small).height() + kLabelGap))));
        new TimeAxisLabels(chart, labels, small, y->labelsBrush());
    });
}

}  // namespace

std::vector<ChartAxisLabel> chartTimeAxisLabels(const QChart* chart) {
    const TimeAxisLabels* labels = chart ? timeAxisLabelsOf(chart) : nullptr;
    return labels ? labels->placed() : std::vector<ChartAxisLabel>{};
}

void showStationNumbers(QChart* chart) {
    if (!chart) return;
    chart->setLocale(regionalLocale());
    chart->setLocalizeNumbers(true);
}

void DisegnaGraficoLista(QChartView* grafico, const QString& titolo, const QDateTime& dal, const QDateTime& al,
                         const ListModel& list, qint16 colonnaData, qint16 colonnaOra, qint16, qint16 colonnaValore,
                         bool disegna, QWidget*, QWidget* titoloCtl) {
    fillChartMatrix([&] { return chartBuckets(list, dal, al, colonnaData, colonnaOra, colonnaValore); });
    if (disegna) drawChartMatrix(grafico, titolo, dal, al, titoloCtl);
}

void DisegnaGraficoLista(QChartView* grafico, const QString& titolo, const QDateTime& dal, const QDateTime& al,
                         const std::vector<ChartRow>& rows, QWidget* titoloCtl) {
    fillChartMatrix([&] { return chartBuckets(rows, dal, al); });
    drawChartMatrix(grafico, titolo, dal, al, titoloCtl);
}
