#pragma once
// The document viewer VisualizzatoreDocumenti ("Visualizzatore Documenti"), 1024x768: the rows of
// one stored document (receipt, delivery note, invoice, order, goods load, customer card) under its
// header line, the VAT breakdown and totals, and "Stampa", "Esci", "Apri". Callers name the
// document in four hidden boxes, through documentViewer().open (core/forms/documentroles.h); each
// activation reads the rows again.
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

class ListView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class VisualizzatoreDocumenti : public Form {
    Q_OBJECT
public:
    VisualizzatoreDocumenti();

    QLineEdit *TxtTipoDocumento, *TxtNumDocumento, *TxtDataDoc, *TxtCodFornitore;
    QGroupBox* FrDatiFatScontrino;
    ListView* LstProdBollaFat;
    ControlArray<QGroupBox> FrTotali;
    QLabel *Label9, *Label3, *Label10, *Label1;
    QLabel *LblImp0, *LblImp4, *LblImp10, *LblImp20, *LblIva4, *LblIva10, *LblIva20;
    QLabel *LblTotaleImponibile, *LblTotaleIva, *LblTotaleFattura;
    QPushButton *CmdStampa, *Uscita, *CmdApri;

    void CaricaCorpo(const QString& kind);
    void CalcolaTotaliCorp();
    void CmdApri_Click();
    void CmdStampa_Click();
    void Uscita_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;

private:
    void build();
};
