#pragma once
// frmRapportoVenduto: today's sold dishes (restaurant/reports/dayreport.h), worked out once while
// the window loads: the dish lines, the dishes and covers served and the tables open now with
// their covers. Offered by the restaurant takings' "Statistiche" key.
#include "core/forms/form.h"
#include "core/forms/listview.h"

class QLabel;
class QPushButton;

class frmRapportoVenduto : public Form {
    Q_OBJECT
public:
    frmRapportoVenduto();

    ListView* flg10Portate;
    QLabel *LblTotPiattiServiti, *LblTotCopertiServiti, *lblTavoliAperti, *LblCopertiAperti;
    QPushButton* CmdChiudi;

protected:
    void Form_Load() override;
};
