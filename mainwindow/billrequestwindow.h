#pragma once
// frmRichiesteConto "Richieste Conto": the pending bill requests (Messaggi) on the master. A touch
// on a request opens the bill of its order; "Azzera Richieste" removes the requests listed.
#include "core/forms/form.h"

class ListView;
class TouchKey;

class frmRichiesteConto : public Form {
    Q_OBJECT
public:
    frmRichiesteConto();
    ListView* LswRichiesteConto;
    TouchKey *CmdChiudi, *CmdAzzeraRichiesteConto;

    void CaricaRichiesteConto();
    void LswRichiesteConto_Click(int index);
    void CmdAzzeraRichiesteConto_Click();
    void CmdChiudi_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
};
