#pragma once
// The demo's registered customer entered on the document editor's invoice tab, as the operator
// types it: name, address and VAT number; on the delivery-note tab with the transport and the
// sale causal too.
#include "documents/commercial/frmbollamag.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

inline void enterInvoiceParty(FrmBollaMag& w) {
    w.CmbClientiFattura->setEditText("Studio Associato Ferri");
    w.txtIndirizzoFattura->setText("Via Saragozza 18");
    w.txtCapFattura->setText("40123");
    w.txtcittaFattura->setText("Bologna");
    w.txtPIVAFattura->setText("02211340371");
}

inline void enterDeliveryNoteParty(FrmBollaMag& w) {
    w.OptCliFor.at(1)->click();
    w.CmbClientiBolla->setEditText("Studio Associato Ferri");
    w.TxtRagioneSocialeBolla->setText("Studio Associato Ferri");
    w.txtIndirizzoBolla->setText("Via Saragozza 18");
    w.txtCapBolla->setText("40123");
    w.txtCittaBolla->setText("Bologna");
    w.txtPivaBolla->setText("02211340371");
    w.cmbTrasporto->setCurrentText("Vettore");
    w.CmbCausale->setCurrentText("Vendita");
}
