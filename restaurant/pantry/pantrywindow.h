#pragma once
// The pantry window Dispensa: the pantry's stock and movements, the exit panel that books an exit
// (MemorizzaUscita from the shown window), the stock report and the consumption chart
// GraphDispensa. No menu key opens it: one hidden instance serves the recipe deduction.
#include "core/forms/form.h"
#include "core/forms/listview.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QChartView;

class QStatusBar;

class Dispensa : public Form {
    Q_OBJECT
public:
    Dispensa();

    QLabel *Label4, *lblProdotto;
    ListView *LstGiacenze, *LstMovimenti;
    QGroupBox* Frame1;
    QPushButton *Tutti, *Entrate, *Uscite;
    QFrame* panUscite;
    QComboBox* cboTipoUscite;
    QLineEdit *txtQuantitaUscita, *txtNoteUscita;
    QPushButton *cmdConfernaUscita, *SSCommand2, *SSCommand1, *CmdUscita;
    QStatusBar* StatusBar1;           // the time panel and the date panel
    QLabel *timePanel, *datePanel;
    QLabel* Picture1;

    void LstGiacenze_Click();
    void cmdConfernaUscita_Click();
    void filter_Click(QPushButton* button);
    void SSCommand2_Click();  // "Stampa Giacenze"
    void SSCommand1_Click();  // "Grafico Giornaliero"

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void showClock();  // the status bar's time and day, now
    void CaricaGiacenze();
    void CaricaDocumenti(const QString& filter);
    void CaricaTipoUscite();
};

// GraphDispensa: the pantry consumption chart (figures of pantrychart.h), rebuilt at each opening.
class GraphDispensa : public Form {
    Q_OBJECT
public:
    GraphDispensa();

    QLabel *Label8, *Label14, *Ven, *Per, *Rest, *Res, *Label10;
    QList<QLabel*> causalLabels;  // the dispersion legend, top down
    QChartView *MSChart1, *MSChart2;
    QPushButton *Stampamaga, *SSCommand1;

protected:
    void Form_Load() override;
};
