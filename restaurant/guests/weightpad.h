#pragma once
// The weight pad FrmPeso ("Inserimento Peso Portata"): the grams of a dish sold by weight. The order
// windows and the bill windows of both layouts reach it through orderWindowServices().FrmPeso,
// which this file installs: the pad is shown modally with the caller's prompt and hands back the
// confirmed weight with two decimals in the regional form, or nothing after "In seguito".
#include "core/forms/form.h"

#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmPeso : public Form {
    Q_OBJECT
public:
    FrmPeso();

    ControlArray<QPushButton> CmdNumero;  // 0..8 "1".."9", 9 "0", 10 "C"
    QLineEdit* Text1;
    QPushButton *SSCommand1, *SSCommand2;  // "Conferma", "In seguito"
    QLabel *Label1, *Label4;

    void CmdNumero_Click(int index);
    void SSCommand1_Click();
    void SSCommand2_Click();

    // The answer of the last showing: the weight text, nothing when none was confirmed.
    std::optional<QString> weight;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the pad modally with the prompt; the confirmed weight, nothing when left without one.
std::optional<QString> weighDish(const QString& prompt);

// A weight in grams as the pad writes it: rounded to two decimals, the regional decimal and
// grouping marks (350 -> "350,00", 1234.5 -> "1.234,50" in Italian).
QString weightText(double grams);
