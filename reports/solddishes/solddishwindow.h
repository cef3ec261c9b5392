#pragma once
// AnalisiIncassiZorid ("Analisi Incassi"): the sold dishes of a period (solddishes.h), optionally
// take-away only and of one category, with their totals, a quantity chart and the list print.
// Every activation runs the search again.
#include "core/forms/form.h"
#include "core/forms/listview.h"

class QCheckBox;
class QChartView;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

class AnalisiIncassiZorid : public Form {
    Q_OBJECT
public:
    AnalisiIncassiZorid();

    QDateEdit *MaskDal, *MaskAl;
    QComboBox* cbGeneri;
    QCheckBox* CkSoloAsporto;
    QPushButton *cmdRicerca, *StampaPiatti, *cmdGrafico, *CmdUscita;
    ListView* ListPiattiVenduti;
    QGroupBox *FrIncassi, *FrGrafico, *CaricamentoInCorso;
    QLabel *LblTotQuantità, *LblTotaleIncasso;
    QPushButton* ImgHelp;  // the window's manual
    QChartView* MSChart1;  // the quantities of the rows shown

    void cmdRicerca_Click();
    void StampaPiatti_Click();
    void cmdGrafico_Click();
    void CmdUscita_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
};
