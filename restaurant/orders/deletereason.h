#pragma once
// The reason window frmMotivoEli ("Elimina Portata"): asks why a stored row leaves the order and
// records the removal in PortateEliminate. The order window puts the row's 1-based index into
// TxtIndice, shows it modally and reads Tag: "ELIMINARE" once the reason row is stored, "NON
// ELIMINARE" after "Annulla" (anything else: nothing recorded).
#include "core/forms/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class OrderWindowRole;

class frmMotivoEli : public Form {
    Q_OBJECT
public:
    frmMotivoEli();

    QLabel* Label1;
    QComboBox* cbMotivoEli;
    QLineEdit* TxtIndice;
    QPushButton *CmdOk, *cmdAnnulla;

    void CmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
};

// Stores the removal of row `index` of the order window's rows with the reason: one row of
// PortateEliminate (dates as dates, the time of day as "hh:mm:ss", an apostrophe of the room as
// "@", a quantity that is not a number as 1). Throws AppError when the row could not be stored.
void recordDeletedCourse(OrderWindowRole& window, int index, const QString& reason);
