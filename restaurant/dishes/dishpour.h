#pragma once
// The window "Portate Magazzino" (FrmProdottiInMagazzino): the menu's dishes by category, ticked
// ones poured into the cash desk's products and stock ("Riversa prodotti").
#include "core/forms/form.h"
#include "core/forms/listview.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmProdottiInMagazzino : public Form {
    Q_OBJECT
public:
    FrmProdottiInMagazzino();

    QComboBox* CmbGenere;
    ListView* ListProdotti;
    QLabel* LblTotPiatti;
    QGroupBox* FrRicercaVeloce;  // the quick-search bar over the list
    QComboBox* CmbCampiRicerca0;
    QLineEdit* TextCerca0;
    QPushButton *CmdCercaLista, *CmdSelTutti, *CmdStampaLista, *CmdUscita, *cmdConferma;
    QGroupBox* CaricamentoInCorso;  // the busy notice, shown while the dishes are poured
    QLabel* ImgHelp;                // opens the window's manual

    // Fills the list with the dishes of a category ("" or "Tutti": every dish).
    void CaricaProdotti(const QString& genre);
    void cmdConferma_Click();
    void CmdUscita_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bar's frame and its keys at their touch sizes (the bar's caption is set at load).
    void placeSearchBar();
};
