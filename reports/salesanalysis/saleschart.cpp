/*
 * Draws five years of monthly takings as a chart and lets the user change its look.
 * CmdStorico_Click reads the figures into values and goes back to bars; CmdTypeChar_Click changes
 * only chartType and draws the figures already held. Both end in draw(), which builds a new chart
 * and puts it in place of the old one. Loading empties the caller name and activation reads the
 * sales, so whoever opens the window must set that name after Load and before Show.
 */
#include "reports/salesanalysis/saleschart.h"

#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/lists/listchart.h"
#include "core/settings/interfacesettings.h"
#include "platform/clock.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>

namespace {

const QString kObject = QStringLiteral("frmGraficoVendite");

// Runs during static initialisation, so the window can be opened by its name. kObject has to stay
// above it: within one file such objects are initialised in the order they are written.
const bool registered = [] {
    registerFormFactory(kObject, [] { return &form<frmGraficoVendite>(); });
    return true;
}();

// The months by their whole names: an abbreviation alone is no word to translate ("Mar" is also
// Tuesday). The axis shows the first three letters of the name in the station's language.
const char* const kMonths[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                               "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

}  // namespace

frmGraficoVendite::frmGraficoVendite() {
    setCaption(QStringLiteral("Analisi Storico Vendite"));
    setClientTwips(this, 11700, 8400);  // fits the 800x600 screens too
    TxtNomeModuloChiamante = namedControl<QLineEdit>(this, "TxtNomeModuloChiamante");
    // A hidden control rather than a plain member, so that another window can find it by name and
    // write the caller into it.
    TxtNomeModuloChiamante->hide();
    FrGrafico = namedControl<QGroupBox>(this, "FrGrafico", QStringLiteral("Vendite Mensili ultimi cinque anni"));
    setTwipsGeometry(FrGrafico, 120, 120, 11460, 7080);
    MSChart1 = namedControl<QChartView>(FrGrafico, "MSChart1");
    MSChart1->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTwipsGeometry(MSChart1, 60, 300, 11340, 6720);
    CmdStorico = namedControl<QPushButton>(this, "CmdStorico", QStringLiteral("Ultimi 5 Anni"));
    CmdTypeChar = namedControl<QPushButton>(this, "CmdTypeChar", QStringLiteral("Cambia"));
    cmdChiudiGrafico = namedControl<QPushButton>(this, "cmdChiudiGrafico", QStringLiteral("Chiudi"));
    setTwipsGeometry(CmdStorico, 120, 7380, 2400, 780);
    setTwipsGeometry(CmdTypeChar, 2640, 7380, 2400, 780);
    setTwipsGeometry(cmdChiudiGrafico, 9780, 7380, 1800, 780);
    makeHelpKey(this, 9060, 7470, 600);
    for (QPushButton* k : {CmdStorico, CmdTypeChar, cmdChiudiGrafico}) makeTouchKey(k);
    centerWindow(this);
    connect(CmdStorico, &QPushButton::clicked, this, [this] { CmdStorico_Click(); });
    connect(CmdTypeChar, &QPushButton::clicked, this, [this] { CmdTypeChar_Click(); });
    connect(cmdChiudiGrafico, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmGraficoVendite::Form_Load() {
    TxtNomeModuloChiamante->clear();
    ContatoreTipoGrafico = 0;
    const QString proc = QStringLiteral("Load");
    guard(proc, [&] { createSkinElements(*this, 1, 41); });
    guard(proc, [&] {
        // These key numbers are one higher than the indexes ClickPulsante receives: 1 is case 0, 2
        // is case 1 and 3 is case 2. Change them together.
        DisegnaTasto(CmdTypeChar, 1, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(cmdChiudiGrafico, 2, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdStorico, 3, QStringLiteral("Blu"), 3, this, 0);
    });
    guard(proc, [&] {
        const auto colour = static_cast<WinColor>(interfaceSettings().Sfondo1);
        setBackColor(this, colour);
        setBackColor(FrGrafico, colour);
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
}

// A click on a skin element: its press effect, then the command of the key drawn there.
void frmGraficoVendite::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index) {
    case 0: CmdTypeChar_Click(); break;
    case 1: Unload(); break;
    case 2: CmdStorico_Click(); break;
    default: break;
    }
}

void frmGraficoVendite::Form_Activate() { CmdStorico_Click(); }

// The year is taken once and used for both the reading and the labels, so row 1 of values belongs
// to the newest label. ContatoreTipoGrafico keeps its value: after type 3 this shows bars, and the
// next "Cambia" goes on with 4.
void frmGraficoVendite::CmdStorico_Click() {
    chartType = 0;
    year = platform::now().date().year();
    values = salesHistory(TxtNomeModuloChiamante->text(), year, kObject);
    draw();
}

void frmGraficoVendite::CmdTypeChar_Click() {
    // Counts up before the test, so 8 becomes 9 and then 1. Type 0 never comes from here; the
    // first press after loading gives 1, which draws the same bars.
    if (++ContatoreTipoGrafico > 8) ContatoreTipoGrafico = 1;
    chartType = ContatoreTipoGrafico;
    draw();
}

// Types: 0/1 bars, 2/3 lines, 4/5 areas, 6/7 steps, 8 bars of the current year with lines of the others.
void frmGraficoVendite::draw() {
    auto* chart = new QChart;
    showStationNumbers(chart);
    chart->setTitle(Traduci(QStringLiteral("Storico Vendite")));
    chart->legend()->show();
    QStringList months;
    for (const char* m : kMonths) months << Traduci(QString::fromLatin1(m)).left(3);
    auto* axisX = new QBarCategoryAxis;
    axisX->append(months);
    auto* axisY = new QValueAxis;
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    double top = 0;
    // Folds the nine types into five kinds: 5 passes the third test and gives 2 (areas), 8 passes
    // none and gives 4. Neighbours such as 2 and 3 look the same.
    const int kind = chartType <= 1 ? 0 : chartType <= 3 ? 1 : chartType <= 5 ? 2 : chartType <= 7 ? 3 : 4;
    auto* bars = new QBarSeries;
    for (int y = 1; y <= 5; ++y) {
        // Row 1 is the current year, so with year 2024 row 5 is labelled 2020.
        const QString label = QString::number(year - y + 1);
        if (kind == 0 || (kind == 4 && y == 1)) {
            auto* set = new QBarSet(label);
            for (int m = 1; m <= 12; ++m) *set << values[size_t(y)][size_t(m)].toDouble();
            bars->append(set);
        } else {
            auto* line = new QLineSeries;
            line->setName(label);
            for (int m = 1; m <= 12; ++m) {
                const double v = values[size_t(y)][size_t(m)].toDouble();
                if (kind == 3) {
                    // Two points per month, half a unit to each side of its place. March (m = 3)
                    // runs from 1.5 to 2.5; February ended at 1.5, so the change of value there is
                    // drawn as an upright step.
                    line->append(m - 1.5, v);
                    line->append(m - 0.5, v);
                } else {
                    // January lies at 0 and December at 11, the middles of the month categories.
                    line->append(m - 1, v);
                }
            }
            QAbstractSeries* series = line;
            if (kind == 2) {
                // Without a lower line the area reaches down to the base of the plot. Only the
                // area is added to the chart, so it needs the year's name itself for the legend.
                auto* area = new QAreaSeries(line);
                area->setName(label);
                series = area;
            }
            // A series must be in the chart before an axis can be attached to it; the bars below
            // keep the same order.
            chart->addSeries(series);
            series->attachAxis(axisY);
            if (kind != 4) {
                auto* axisLine = new QValueAxis;  // the months' positions under the category axis
                // Twelve slots of width 1 around 0..11, so the points stand over the month names
                // and the steps fill the whole width.
                axisLine->setRange(-0.5, 11.5);
                axisLine->setVisible(false);
                chart->addAxis(axisLine, Qt::AlignBottom);
                series->attachAxis(axisLine);
            } else {
                series->attachAxis(axisX);
            }
        }
        for (int m = 1; m <= 12; ++m) top = std::max(top, values[size_t(y)][size_t(m)].toDouble());
    }
    // Kinds 1 to 3 put no set into bars. The chart then never takes it over, and it has to be
    // deleted here.
    if (bars->count() > 0) {
        chart->addSeries(bars);
        bars->attachAxis(axisX);
        bars->attachAxis(axisY);
    } else {
        delete bars;
    }
    // Leaves a tenth free above the highest month: 2000 gives an axis up to 2200. Without takings
    // the range is 0 to 1, as 0 to 0 would have no height.
    axisY->setRange(0, top > 0 ? top * 1.1 : 1);
    // setChart takes over the new chart and hands the previous one back to the caller, hence the
    // delete after the exchange. On the first drawing that is the empty chart the view was created
    // with.
    QChart* old = MSChart1->chart();
    MSChart1->setChart(chart);
    delete old;
}
