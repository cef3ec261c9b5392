#pragma once
// The print-range prompt frmSelezionaPerStampa: all pages ("Tutte") or a page list typed as
// ranges ("3-7") and single pages ("1,4,9"). It only collects the answer: Tag "OK" after
// "Conferma", "NOK" after "Annulla"; both hide the dialog, so the caller reads the choice and the
// text before it unloads it.
//
//   auto& d = form<frmSelezionaPerStampa>();
//   d.Show(vbModal);
//   if (d.Tag == "OK" && d.OptStampa.at(1)->isChecked()) pages = d.txtIntervallo->text();
//   d.Unload();
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSelezionaPerStampa : public Form {
    Q_OBJECT
public:
    frmSelezionaPerStampa();

    QGroupBox* Frame1;
    ControlArray<QRadioButton> OptStampa;
    QLineEdit* txtIntervallo;
    QLabel* Label1;
    QPushButton *Command1, *Command2;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
