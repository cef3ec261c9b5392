#pragma once
// frmGraficoVendite ("Analisi Storico Vendite"): the takings of the current year and the four
// before it, month by month, one series per year (salesHistory). The hidden caller name chooses the
// source: "Ristorante" the restaurant's documents, empty the cash desk's. Every activation and
// "Ultimi 5 Anni" draw it again; "Cambia" cycles the chart types 1..8.
#include "core/forms/form.h"
#include "reports/salesanalysis/salesanalysis.h"

class QChartView;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmGraficoVendite : public Form {
    Q_OBJECT
public:
    frmGraficoVendite();

    QLineEdit* TxtNomeModuloChiamante;
    QGroupBox* FrGrafico;
    QChartView* MSChart1;
    QPushButton *CmdStorico, *CmdTypeChar, *cmdChiudiGrafico;

    int ContatoreTipoGrafico = 0;
    int chartType = 0;  // 0 3-D bars (every drawing) .. 8 combination
    SalesMatrix values{};
    int year = 0;       // the current year of the last drawing

    void CmdStorico_Click();
    void CmdTypeChar_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;

private:
    void draw();
};
