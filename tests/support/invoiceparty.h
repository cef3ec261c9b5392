#pragma once
// The demo's registered customer entered on the document editor's invoice tab, as the operator
// types it: name, address and VAT number.
#include "documents/commercial/frmbollamag.h"

#include <QComboBox>
#include <QLineEdit>

inline void enterInvoiceParty(FrmBollaMag& w) {
    w.CmbClientiFattura->setEditText("Studio Associato Ferri");
    w.txtIndirizzoFattura->setText("Via Saragozza 18");
    w.txtCapFattura->setText("40123");
    w.txtcittaFattura->setText("Bologna");
    w.txtPIVAFattura->setText("02211340371");
}
