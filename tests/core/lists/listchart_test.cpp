/*
 * Checks how list rows become a chart: chartBuckets adds amounts into buckets placed along a
 * period, chartAxisLabels names the period's ends and middle, and DisegnaGraficoLista copies the
 * buckets into the global MatriceGrafico and, when asked, draws them in a QChartView. The first
 * tests need just a ListModel; the drawing tests set up a UiFixture first, since language and
 * number form come from the global station. The last tests read the finished chart back through
 * its axes, fonts and scene items.
 */
#include "core/base/stationstate.h"
#include "core/lists/listchart.h"
#include "uifixture.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QValueAxis>
#include <gtest/gtest.h>

namespace {

// Always midnight, yet a period ending on such a day takes in that whole day: day(2) to day(2)
// spans 24 hours.
QDateTime day(int d, int m = 3) { return QDateTime(QDate(2026, m, d), QTime(0, 0)); }

// Receipt-history shape: number, date, time, amount.
ListModel receipts(const std::vector<std::array<const char*, 3>>& rows) {
    ListModel m;
    m.addColumn("N.");
    m.addColumn("Data");
    m.addColumn("Ora");
    m.addColumn("Importo");
    int n = 0;
    for (const auto& r : rows) {
        // The running number is the row's own text, which counts as column 1. SubItems(1) is
        // therefore column 2, and the column numbers handed to the chart functions are one higher
        // than the indexes used here.
        ListItem& it = m.add(QString::number(++n));
        it.setSubItems(1, r[0]);
        it.setSubItems(2, r[1]);
        it.setSubItems(3, r[2]);
    }
    return m;
}

// Buckets holding 0 are dropped, so an expected map also states that every bucket it does not name
// is 0. A row that adds 0 looks the same as no row.
std::map<int, double> nonZero(const ChartBuckets& b) {
    std::map<int, double> out;
    for (int i = 0; i < kChartBuckets; ++i)
        if (b.values[i] != 0) out[i] = b.values[i];
    return out;
}

}  // namespace

TEST(ListChartBuckets, RowsFallOnTheirHourOfThePeriod) {
    struct Case {
        const char* name;
        QDateTime from, to;
        std::vector<std::array<const char*, 3>> rows;
        std::map<int, double> expected;
    };
    // The bucket is the whole hours since the period's start, times 100, over the hours of the
    // period; minutes do not count. On one day 04:59 gives 4 * 100 / 24 = 16.7, so bucket 17. Over
    // two days 23:30 of the second gives 47 * 100 / 48 = 97.9, so bucket 98, and noon of the
    // second 36 * 100 / 48 = 75.
    const std::vector<Case> cases = {
        {"one day: 09:15 on 37.5 rounded to even, noon on 50", day(2), day(2),
         {{"02/03/2026", "09:15", "10"}, {"02/03/2026", "12:00", "2,5"}}, {{38, 10}, {50, 2.5}}},
        {"each hour of one day on its own bucket", day(2), day(2),
         {{"02/03/2026", "00:10", "1"}, {"02/03/2026", "01:00", "1"}, {"02/03/2026", "04:59", "1"},
          {"02/03/2026", "23:59", "1"}},
         {{0, 1}, {4, 1}, {17, 1}, {96, 1}}},
        {"two days: 23:30 of the last day on 97.9, the day before left out", day(2), day(3),
         {{"03/03/2026", "23:30", "5"}, {"01/03/2026", "10:00", "99"}, {"02/03/2026", "00:00", "1"}},
         {{98, 5}, {0, 1}}},
        {"rows on one bucket add up; an amount that is no number adds 0", day(2), day(2),
         {{"02/03/2026", "18:00", "1.234,50"}, {"02/03/2026", "18:40", "3"}, {"02/03/2026", "18:50", "n.d."}},
         {{75, 1237.5}}},
        {"an unreadable date or time keeps the row before's", day(2), day(3),
         {{"03/03/2026", "12:00", "1"}, {"??", "--", "2"}},
         {{75, 3}}},
        {"a first row without a date falls outside", day(2), day(2), {{"", "12:00", "7"}}, {}},
        {"a time cell holding a date means midnight", day(2), day(2), {{"02/03/2026", "02/03/2026", "4"}}, {{0, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartBuckets b = chartBuckets(receipts(c.rows), c.from, c.to, 2, 3, 4);
        EXPECT_EQ(nonZero(b), c.expected);
        EXPECT_TRUE(b.unreadable.isEmpty());
    }
}

TEST(ListChartBuckets, WithoutATimeColumnRowsSpreadByPosition) {
    // With 0 as the time column the dates are not looked at either, so rows years outside the
    // period still count. Row i of n goes to i * 100 / (n + 1): three rows land on 25, 50 and 75.
    const ListModel m = receipts({{"01/01/2020", "", "1"}, {"31/12/2030", "", "2"}, {"", "", "3"}});
    EXPECT_EQ(nonZero(chartBuckets(m, day(2), day(2), 2, 0, 4)), (std::map<int, double>{{25, 1}, {50, 2}, {75, 3}}));
    // One row: 100 / 2.
    EXPECT_EQ(nonZero(chartBuckets(receipts({{"", "", "9"}}), day(2), day(9), 2, 0, 4)),
              (std::map<int, double>{{50, 9}}));
}

TEST(ListChartBuckets, FirstColumnCellsAndTheirFailures) {
    // Sold-dishes shape turned round: the amount in the row's own text, the date in column 5.
    ListModel m;
    for (int i = 0; i < 5; ++i) m.addColumn(QString::number(i));
    m.add("4").setSubItems(4, "02/03/2026");
    m.add("abc").setSubItems(4, "02/03/2026");  // keeps 4 and is reported
    const ChartBuckets b = chartBuckets(m, day(2), day(2), 5, 0, 1);
    // Two rows without times fall on 100 / 3 and 200 / 3, rounded to 33 and 67. The second bucket
    // holds 4 because "abc" left the previous row's amount in force.
    EXPECT_EQ(nonZero(b), (std::map<int, double>{{33, 4}, {67, 4}}));
    ASSERT_EQ(b.unreadable.size(), 1);
    EXPECT_TRUE(b.unreadable[0].startsWith("row 2"));

    ListModel byText;
    byText.addColumn("Data");
    byText.addColumn("Ora");
    byText.addColumn("Importo");
    byText.add("02/03/2026").setSubItems(2, "6");
    byText.add("ieri").setSubItems(2, "1");
    byText.item(1).setSubItems(1, "06:00");
    byText.item(2).setSubItems(1, "12:00");
    const ChartBuckets t = chartBuckets(byText, day(2), day(2), 1, 2, 3);
    // Here the date is the row's own text. "ieri" keeps the date of the row before, so its 12:00
    // still falls inside the period on bucket 50, and the failure is reported once.
    EXPECT_EQ(nonZero(t), (std::map<int, double>{{25, 6}, {50, 1}}));
    EXPECT_EQ(t.unreadable.size(), 1);
}

TEST(ListChartBuckets, AxisLabels) {
    // A single day is labelled by the clock, a longer period by its first and last dates with a
    // dash between.
    EXPECT_EQ(chartAxisLabels(day(2), day(2)), (QStringList{"00:00", "12:00", "24:00"}));
    EXPECT_EQ(chartAxisLabels(day(1), day(3)), (QStringList{"01/03", "-", "03/03"}));
    EXPECT_EQ(chartAxisLabels(day(28, 2), day(1)), (QStringList{"28/02", "-", "01/03"}));
}

TEST(ListChart, DrawsTheBucketsAndTheTranslatedTitle) {
    UiFixture site;
    site.useEnglish({{"Grafico Ricevute", "Receipts chart"}});
    // Two leftovers in one row, on either side of the limit up to which a drawing clears the
    // matrix.
    MatriceGrafico()[7][3] = 55.0;
    MatriceGrafico()[7][9] = 66.0;
    QWidget window;
    auto* view = new QChartView(&window);
    // Hidden first, so that the drawing itself has to show the view. The window is never shown,
    // which is why visibility is asked relative to it: isVisible() would be false in any case.
    view->hide();
    auto* title = new QLabel(&window);
    const ListModel m = receipts({{"02/03/2026", "09:15", "10"}, {"02/03/2026", "12:00", "5"}});

    for (int pass = 0; pass < 2; ++pass) {  // drawing again replaces the chart's data
        DisegnaGraficoLista(view, "Grafico Ricevute", day(2), day(2), m, 2, 3, 4, 4, true, &window, title);
        EXPECT_TRUE(view->isVisibleTo(&window));
        EXPECT_EQ(title->text(), "Receipts chart");
        ASSERT_EQ(view->chart()->series().size(), 1);
        auto* series = qobject_cast<QBarSeries*>(view->chart()->series()[0]);
        ASSERT_TRUE(series);
        QBarSet* set = series->barSets()[0];
        // Buckets run from 0 to 100 with both ends included, so a bar's index is its bucket
        // number.
        ASSERT_EQ(set->count(), 101);
        EXPECT_EQ(set->at(38), 10);
        EXPECT_EQ(set->at(50), 5);
        // A bar is a pixel or two wide: a border of another colour would paint some bars out.
        EXPECT_EQ(set->pen().color(), set->brush().color());
        auto axes = view->chart()->axes(Qt::Horizontal);
        ASSERT_EQ(axes.size(), 1);
        EXPECT_EQ(qobject_cast<QCategoryAxis*>(axes[0])->categoriesLabels(),
                  (QStringList{"00:00", "12:00", "24:00"}));
    }
    EXPECT_EQ(MatriceGrafico()[38][1].toDouble(), 10);
    EXPECT_EQ(MatriceGrafico()[7][3].toDouble(), 0);   // columns 0 to 5 cleared
    EXPECT_EQ(MatriceGrafico()[7][9].toDouble(), 66);  // the others kept

    // Without drawing only the matrix changes.
    DisegnaGraficoLista(view, "Altro", day(2), day(2), receipts({{"02/03/2026", "00:00", "1"}}), 2, 3, 0, 4, false,
                        nullptr, title);
    // Midnight falls on bucket 0. Bucket 38 held 10 from the drawing before and is 0 again, so the
    // matrix is refilled even when nothing is drawn.
    EXPECT_EQ(MatriceGrafico()[0][1].toDouble(), 1);
    EXPECT_EQ(MatriceGrafico()[38][1].toDouble(), 0);
    EXPECT_EQ(title->text(), "Receipts chart");
}

// The value axis reads each label once, at a whole step, from the lowest value to the highest: a
// quantity chart up to 2 read "0, 1, 1, 2, 2", a takings chart up to 39 "0, 10, 19, 29, 39".
TEST(ListChart, TheValueAxisStepsByWholeNumbersOfItsOwn) {
    struct Case {
        std::vector<std::array<const char*, 3>> rows;
        QStringList labels;
    };
    // The ends widen outwards to whole multiples of the step: 31.5 with a step of 10 ends at 40,
    // and -3 to 12 with a step of 5 runs from -5 to 15. The rows of a case have different hours,
    // so their amounts are not added together.
    const std::vector<Case> cases = {
        {{{"02/03/2026", "09:15", "2"}, {"02/03/2026", "12:00", "1"}}, {"0", "1", "2"}},
        {{{"02/03/2026", "09:15", "31,5"}, {"02/03/2026", "12:00", "6,2"}, {"02/03/2026", "13:00", "1,2"}}, {"0", "10", "20", "30", "40"}},
        {{{"02/03/2026", "09:15", "0,78"}}, {"0", "1"}},
        {{{"02/03/2026", "09:15", "63642"}}, {"0", "20000", "40000", "60000", "80000"}},
        {{{"02/03/2026", "09:15", "12"}, {"02/03/2026", "18:00", "-3"}}, {"-5", "0", "5", "10", "15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.join(" ").toStdString());
        UiFixture site;
        QWidget window;
        auto* view = new QChartView(&window);
        auto* title = new QLabel(&window);
        DisegnaGraficoLista(view, "Grafico Ricevute", day(2), day(2), receipts(c.rows), 2, 3, 4, 4, true, &window, title);
        const auto values = view->chart()->axes(Qt::Vertical);
        ASSERT_EQ(values.size(), 1);
        auto* y = qobject_cast<QValueAxis*>(values[0]);
        ASSERT_TRUE(y);
        // QValueAxis spaces its ticks evenly between min and max, so the labels can be rebuilt
        // from the tick count: from -5 to 15 with 5 ticks the step is 20 / 4 = 5. The label format
        // is a printf format and is given a double here.
        QStringList shown;
        for (int i = 0; i < y->tickCount(); ++i)
            shown << QString::asprintf(qPrintable(y->labelFormat()), y->min() + i * (y->max() - y->min()) / (y->tickCount() - 1));
        EXPECT_EQ(shown, c.labels);
    }
}

// The value axis writes its numbers in the station's form: "0,78" on an Italian station.
TEST(ListChart, TheValueAxisInTheStationsNumberForm) {
    for (const auto& [language, shown] : {std::pair{"Italiano", "0,78"}, std::pair{"English", "0.78"}}) {
        SCOPED_TRACE(language);
        UiFixture site;
        // The language has to be set before the drawing, which gives the chart its locale.
        station().Lingua = QString::fromLatin1(language);
        QWidget window;
        auto* view = new QChartView(&window);
        auto* title = new QLabel(&window);
        DisegnaGraficoLista(view, "Grafico Ricevute", day(2), day(2), receipts({{"02/03/2026", "09:15", "0,78"}}), 2, 3, 4, 4,
                            true, &window, title);
        QChart* chart = view->chart();
        EXPECT_TRUE(chart->localizeNumbers());
        // The locale is asked to write 0.78 directly, so the check does not hang on which labels
        // the axis chose.
        EXPECT_EQ(chart->locale().toString(0.78, 'f', 2).toStdString(), shown);
        // Whole amounts, small enough to be read whole beside a panel's chart ("63,6..." was cut).
        const auto values = chart->axes(Qt::Vertical);
        ASSERT_EQ(values.size(), 1);
        auto* y = qobject_cast<QValueAxis*>(values[0]);
        ASSERT_TRUE(y);
        EXPECT_EQ(QString::asprintf(qPrintable(y->labelFormat()), 63642.0), "63642");
        EXPECT_LE(y->labelsFont().pointSizeF(), 7.0);
    }
}

// A chart the size of the takings window's panel (172 x 180 px at 1024x768, 134 x 140 once the
// window is shrunk to 800x600): each axis label read whole, the time labels under the plot, inside
// the chart and apart ("0..." was all the time axis showed).
TEST(ListChart, EveryAxisLabelIsReadWholeOnAPanelsChart) {
    // Both periods contain 2 March, so the one receipt is drawn in each; they differ in the kind
    // of label, clock times or dates.
    const struct {
        QDateTime from, to;
        QStringList labels;
    } periods[] = {{day(2), day(2), {"00:00", "12:00", "24:00"}}, {day(1), day(3), {"01/03", "-", "03/03"}}};
    for (const char* language : {"Italiano", "English"})
        for (const QSize size : {QSize(172, 180), QSize(134, 140)})
            for (const auto& p : periods) {
                SCOPED_TRACE(std::string(language) + " " + std::to_string(size.width()) + " " + p.labels[0].toStdString());
                UiFixture site;
                station().Lingua = QString::fromLatin1(language);
                QWidget window;
                window.resize(400, 400);
                auto* view = new QChartView(&window);
                view->setGeometry(QRect(QPoint(0, 0), size));
                auto* title = new QLabel(&window);
                // Drawn twice: the second drawing replaces the first's labels.
                for (int pass = 0; pass < 2; ++pass)
                    DisegnaGraficoLista(view, "Grafico Ricevute", p.from, p.to, receipts({{"02/03/2026", "09:15", "63642"}}), 2, 3,
                                        4, 4, true, &window, title);
                // Positions are read only after the window is shown and its events have run, when
                // the chart has been laid out at the panel's size.
                window.show();
                QApplication::processEvents();
                QChart* chart = view->chart();

                const std::vector<ChartAxisLabel> time = chartTimeAxisLabels(chart);
                // An assertion, not an expectation, because the loop below indexes three labels.
                ASSERT_EQ(time.size(), 3u);
                const QRectF plot = chart->plotArea();
                for (size_t i = 0; i < 3; ++i) {
                    SCOPED_TRACE(i);
                    EXPECT_EQ(time[i].text, p.labels[int(i)]);
                    // The text is measured in the label's own font: a narrower rectangle could not
                    // hold it whole. The lower limit on the font size keeps labels from fitting
                    // merely by shrinking until they cannot be read.
                    EXPECT_GE(time[i].rect.width(), QFontMetricsF(time[i].font).horizontalAdvance(time[i].text));
                    EXPECT_GE(time[i].font.pointSizeF(), 5.0);
                    EXPECT_GE(time[i].rect.top(), plot.bottom());
                    // Label rectangles are in the chart's coordinates and are mapped to the scene
                    // before being compared with the view's area.
                    EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).contains(chart->mapToScene(time[i].rect).boundingRect()));
                    // Strictly less, so neighbouring labels may not even touch.
                    if (i > 0) EXPECT_LT(time[i - 1].rect.right(), time[i].rect.left());
                }
                // Counts the texts looked at: without it the loop would pass on a scene that has
                // none. Three dots in a text are the sign of a label cut short.
                int values = 0;
                for (QGraphicsItem* item : view->scene()->items())
                    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible() && !text->toPlainText().isEmpty()) {
                        ++values;
                        EXPECT_FALSE(text->toPlainText().contains("...")) << text->toPlainText().toStdString();
                    }
                EXPECT_GE(values, 3);  // the value axis's labels
            }
}
