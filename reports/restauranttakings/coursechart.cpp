/*
 * Draws a bar chart of the shared seven-row table from DatiGraficoPortate, where another part of
 * the program can put values before the form loads. Form_Load translates the weekday names once
 * and draws for the first time; the button then flips Grafico2D and draws again. Each draw builds
 * a whole new chart from the table and puts it in place of the old one, so values changed in the
 * table show only after the next draw.
 */
#include "reports/restauranttakings/coursechart.h"

#include "core/base/translation.h"
#include "core/forms/formregistry.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/lists/listchart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QValueAxis>

namespace {

const QString kObject = QStringLiteral("FrmGraficoPort");

// Runs during static initialisation and needs kObject, which is ready because it is defined
// earlier in this same file.
const bool registered = [] {
    registerFormFactory(kObject, [] { return &form<FrmGraficoPort>(); });
    return true;
}();

}  // namespace

// The table is created on the first call with seven empty rows and handed out by reference, so
// callers fill the same rows that draw() reads.
std::vector<std::vector<qint16>>& DatiGraficoPortate() {
    static std::vector<std::vector<qint16>> table(7);
    return table;
}

FrmGraficoPort::FrmGraficoPort() {
    setCaption(QStringLiteral("Grafico Portate"));
    setClientTwips(this, 11700, 8400);  // fits the 800x600 screens too
    Label1 = placedControl<QLabel>(this, "Label1", QStringLiteral("Grafico Portate"), 120, 120, 6000, 420);
    cmbgiorni = placedControl<QComboBox>(this, "cmbgiorni", QString(), 6240, 60, 3000, 540);
    // The order matters: Form_Load takes these items by index as labels for the table's rows,
    // Monday first.
    cmbgiorni->addItems({QStringLiteral("Lunedì"), QStringLiteral("Martedì"), QStringLiteral("Mercoledì"), QStringLiteral("Giovedì"),
                         QStringLiteral("Venerdì"), QStringLiteral("Sabato"), QStringLiteral("Domenica")});
    MSChart1 = placedControl<QChartView>(this, "MSChart1", QString(), 120, 660, 11460, 6180);
    MSChart1->setAttribute(Qt::WA_TransparentForMouseEvents);
    SSCommand1 = placedControl<QPushButton>(this, "SSCommand1", QStringLiteral("&Grafico 3D"), 120, 6960, 2400, 780);
    SSCommand2 = placedControl<QPushButton>(this, "SSCommand2", QStringLiteral("&Esci"), 9780, 6960, 1800, 780);
    for (QPushButton* k : {SSCommand1, SSCommand2}) makeTouchKey(k);
    StatusBar1 = placedControl<QStatusBar>(this, "StatusBar1", QString(), 0, 7920, 11700, 480);
    StatusBar1->setSizeGripEnabled(false);
    statusPanel2 = new QLabel(StatusBar1);
    StatusBar1->addWidget(new QLabel(StatusBar1), 1);
    StatusBar1->addWidget(statusPanel2, 3);
    centerWindow(this);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(SSCommand2, &QPushButton::clicked, this, [this] { Unload(); });
}

// The button names the view a click leads to, so it reads 2D while the 3-D bars show.
void FrmGraficoPort::Form_Load() {
    Grafico2D = true;
    SSCommand1->setText(Traduci(QStringLiteral("Grafico 2D")));
    Grafico2D = false;
    // Cleared first, so that a second load does not leave fourteen labels for seven rows.
    rowLabels.clear();
    for (int n = 0; n < 7; ++n) rowLabels << Traduci(cmbgiorni->itemText(n));  // the weekdays in the station's words
    draw();
}

void FrmGraficoPort::Form_Activate() {
    Form* main = formByName(QStringLiteral("frmPrincipale"));
    QWidget* flag = main ? main->control(QStringLiteral("TEXTMessaggi")) : nullptr;
    try {
        if (flag && controlText(flag) == QLatin1String("true"))
            statusPanel2->setText(QString(25, ' ') + Traduci(QStringLiteral("NUOVE RICHIESTE DI CONTO!!!")));
    } catch (...) {
    }
}

void FrmGraficoPort::SSCommand1_Click() {
    Grafico2D = !Grafico2D;
    SSCommand1->setText(Traduci(Grafico2D ? QStringLiteral("Grafico 3D") : QStringLiteral("Grafico 2D")));
    draw();
}

// The 3-D bars are drawn as bars with an outline, the 2-D bars flat.
void FrmGraficoPort::draw() {
    auto* chart = new QChart;
    showStationNumbers(chart);
    auto* series = new QBarSeries;
    size_t columns = 0;
    for (const auto& row : DatiGraficoPortate()) columns = std::max(columns, row.size());
    // One bar set per column, one value per weekday. With rows of 2 and 1 values there are two
    // sets, and the short row gives 0 to the second; an empty table still gives one set of zeros.
    for (size_t c = 0; c < std::max<size_t>(columns, 1); ++c) {
        auto* set = new QBarSet(QString::number(c + 1));
        for (const auto& row : DatiGraficoPortate()) *set << (c < row.size() ? row[c] : 0);
        if (!Grafico2D) set->setBorderColor(Qt::black);
        series->append(set);
    }
    chart->addSeries(series);
    auto* axisX = new QBarCategoryAxis;
    axisX->append(rowLabels);
    auto* axisY = new QValueAxis;
    axisY->setTitleText(Traduci(QStringLiteral("N° Portate")));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    // An axis can be attached only once both the series and the axis belong to the chart.
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    chart->legend()->setVisible(columns > 1);
    // setChart leaves the previous chart to the caller, so it is fetched before the swap and
    // deleted after it.
    QChart* old = MSChart1->chart();
    MSChart1->setChart(chart);
    delete old;
}
