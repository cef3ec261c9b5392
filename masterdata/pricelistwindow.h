#pragma once
// The window Prodotti ("Listini Prezzi"): the products of one warehouse with their filters, the
// price-list view being prepared (price changes, single-row editor) and the saved price lists.
// Data steps live in pricelistdata.h; the handlers here sequence checks, prompts and saves.
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "masterdata/pricelistdata.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Prodotti : public Form {
    Q_OBJECT
public:
    Prodotti();

    ListView *ListProdotti, *Listino, *ListiniSalvati;
    QLabel *LblListProd, *LblContenutoListino, *LblListiniSalvati;
    QComboBox *CbMagazzino, *CmbReparto, *Genere, *Fornitore, *CmbCampiRicerca;
    QLineEdit *TxtIdMagazzino, *DescrizioneRicerca, *TextCerca, *TxtIdListino;
    QPushButton *CmdCerca, *CmdClearRicerca, *CmdCercaLista, *CmdSelTutti, *CmdStampaLista, *CmdGestioneReparti, *CmdStampa,
        *CmdUscita, *CmdAggiungi, *CmdPulisci, *CmdSalvaListino, *CmdElimina, *CmdAttiva;
    QGroupBox *FrInputListini, *FrCambiaPrezzo, *CaricamentoInCorso;
    QRadioButton* OptCambioImporti[3];
    QLineEdit *TxtValore, *TxtQuotaFissa;
    QPushButton *cmdConferma, *cmdAnnulla;
    QLabel* LblProdListino;
    QLineEdit *TxtPrezzo, *TxtBarCode, *TxtIndice;
    QPushButton *TxtConfermaInput, *CmdAnnullaInput, *CmdCancInput;

    // The name and id of the list last saved in this window.
    QString nomeListinoCorrente;
    qint64 idListinoCorrente = 0;

    void CaricaProdotti();
    void BloccaSbloccaPul(int flag);
    void CaricaListiniSalvati();
    ProductFilters filters() const;

    void CbMagazzino_Click();
    void CmdCerca_Click();
    void CmdClearRicerca_Click();
    // Another quick-search column: a hidden one is shown, the search starts afresh.
    void CmbCampiRicerca_Click();
    void CmdSelTutti_Click();
    void CmdStampaLista_Click();
    void CmdStampa_Click();
    void CmdGestioneReparti_Click();
    void CmdUscita_Click();
    void ListProdotti_Click();
    void ListProdotti_DblClick();
    // Price changes and the single-row editor.
    void CmdAggiungi_Click();
    void CmdConferma_Click();
    void OptCambioImporti_Click(int index);
    void Listino_DblClick();
    void TxtConfermaInput_Click();
    void CmdPulisci_Click();
    // Saved lists.
    void ListiniSalvati_Click();
    void CmdSalvaListino_Click();
    void CmdAttiva_Click();
    void CmdElimina_Click();
    void CmdCancInput_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void loading(bool shown);
    void addChangedRow(int productRow, platform::Currency price);
    int option() const;
};
