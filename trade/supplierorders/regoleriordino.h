#pragma once
// RegoleRiordino, "Regole di Riordino": a supplier's delivery days and days of stock to cover
// (Fornitori.GgConsegna, GgCopertura), shown when the supplier is picked and written on
// "&Conferma regola". Opened from the order window's look-up panel.
#include "core/forms/form.h"

#include <array>

class ListView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class RegoleRiordino : public Form {
    Q_OBJECT
public:
    RegoleRiordino();

    QComboBox* TxtFornitore;
    QGroupBox *Frame1, *FrameRegoleProdotti;
    QLineEdit *TxtGgConsegna, *TxtGgCopertura, *TxtQtaMin, *TxtQtaRiordino, *TxtUnitaMisura, *TxtRapportoGr_Pezzo,
        *TxtDataultimoRiordino;
    // Kept hidden, as the panel was designed.
    QLineEdit *TxtGgRiordino, *TxtQtaStecca, *TxtBarCodeStecca;
    ListView* ListaRegole;
    QCheckBox* CheckSottoScorta;
    std::array<QRadioButton*, 2> OptModstampa{};
    QPushButton *cmdConferma, *CmdEsi;

    void CaricaFornitori();
    void TxtFornitore_Click();
    void cmdConferma_Click();

protected:
    void Form_Load() override;
};
