#pragma once
// FrmGraficoPort ("Grafico Portate"): a bar chart of the number of courses for the seven weekdays
// (DatiGraficoPortate, rows Monday to Sunday, one column per series), switched between 3-D and
// 2-D bars; its status bar tells when bill requests are waiting (the main window's TEXTMessaggi).
#include "core/forms/form.h"

#include <vector>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;

// The program-wide table the course chart draws: seven rows (Monday first) of series values.
std::vector<std::vector<qint16>>& DatiGraficoPortate();

class FrmGraficoPort : public Form {
    Q_OBJECT
public:
    FrmGraficoPort();

    QLabel* Label1;
    QChartView* MSChart1;
    QPushButton *SSCommand1, *SSCommand2;
    QStatusBar* StatusBar1;
    QLabel* statusPanel2;
    QComboBox* cmbgiorni;
    bool Grafico2D = false;
    QStringList rowLabels;

    void SSCommand1_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void draw();
};
