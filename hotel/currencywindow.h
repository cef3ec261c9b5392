#pragma once
// The currency window FrmValuta ("Cambio valuta"): the three exchange rates of TabValute (euro and
// dollar to shilling, euro to dollar) and a conversion between two chosen currencies by the saved
// rates (CalcolaValuta). The hotel windows open it modally from their "Valute" key; the two
// currency choices are kept in the station's Liste.ini [Valuta].
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The three rates as typed, saved in their order: each existing row of its pair takes its value, a
// missing row is skipped; a row that cannot be written throws, the rows before it keeping their
// new rates. False, with nothing written, when a text is no number.
bool saveExchangeRates(const QString& euroKsch, const QString& dollarKsch, const QString& euroDollar);

class FrmValuta : public Form {
    Q_OBJECT
public:
    FrmValuta();

    QGroupBox *FrCambio, *FrameA, *FrameB, *Frame1;
    ControlArray<QRadioButton> CkValutaA{this, QStringLiteral("CkValutaA")};
    ControlArray<QRadioButton> CkValutaB{this, QStringLiteral("CkValutaB")};
    QLineEdit *TxtEuro, *TxtKEuro, *TxtEuroKsch, *TxtDollarKsch, *TxtEuroDollar;
    QLabel *Label11, *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QPushButton *CmdOk, *CmdEsci;

    void CalcolaImportiCambio();
    void CkValutaA_Click(int index);
    void CkValutaB_Click(int index);
    void CmdOk_Click();
    void CmdEsci_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
