#pragma once
// OrdiniCarico800x600, "Carico": the goods receipt of the 800x600 layout. "Nuovo Carico" opens the
// document header, its confirmation starts the load; rows come from the item list or the barcode
// box through the row frame, from a supplier's open orders, a customer order, a delivery note or
// a past load; "Salva Carico" books them through the same save as the 1024x768 window
// (loadstore.h). The rows are held typed (goodsreceipt::LoadRow); ListOrdineCarico shows them.
#include "core/forms/form.h"
#include "trade/goodsreceipt/loadlist.h"

#include <array>
#include <vector>

class ListView;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class OrdiniCarico800x600 : public Form {
    Q_OBJECT
public:
    OrdiniCarico800x600();
    ~OrdiniCarico800x600() override;

    // Window state.
    QString FornitoreInCarico;
    QString CodFornitoreInCarico = QStringLiteral("0");
    bool MostraTuttiFornitori = false;
    bool StoricoCaricato = false;
    std::vector<goodsreceipt::LoadRow> rows;  // what ListOrdineCarico shows
    qint64 editedRowId = 0;                    // the row the frame rewrites; 0 a new row

    // Command keys (drawn: 1 Richiami, 3 Nuovo/Salva Carico, 4 Esci, 6 Rimuovi, 7 Pulisci, 8 Elimina).
    QPushButton *CmdTabelle, *CmdCaricaOrdine, *CmdEsci, *CmdRimuovi, *CmdPulisci, *CmeElimina;

    // The source tabs.
    QTabWidget* SSTab2;
    std::array<QGroupBox*, 6> FrListeInserimento{};
    ListView *LstProdotti, *ListaOrdini, *ListFornitori, *ListOfferteSalvate, *ListaBolle, *ListaStoricoCarico;
    QLabel* LblProdotti;
    QGroupBox* FrRicerca;
    QComboBox* CmbCampiRicerca;
    QLineEdit *TextCerca, *TxtCodBarre;
    QPushButton* CmdInsProd;

    // The load list and its totals.
    QLabel* LblCarico;
    ListView* ListOrdineCarico;
    QGroupBox* FrTotali;
    QLabel *LblTotOrdine0, *LblColli0, *LblTotalePz0, *LblTotaleKg0, *LblTotaleLt0;

    // The document header.
    QGroupBox* FrBollaFattura;
    QComboBox *CboFornitore, *CmbCausaleCarico;
    QPushButton *CmdTabFor, *CmdCausaleCarico, *CmdScanner, *CmdConfermaDoc, *CmdannulaDoc;
    std::array<QRadioButton*, 3> OptBollaFattura{};
    QLabel *LblNumBollaFatt, *LblDataBollaFatt, *Image2;
    QLineEdit *TxtNumDocumento, *TxtNote, *TxtNomeFile;
    QDateEdit* DataDocumento;

    // The row frame.
    QGroupBox *FrSalvaOrdineCarico, *FrInsQuantita, *Frame1;
    QLabel *LblNomeProdotto, *LblTotColli, *LblTipoImballo, *LblTotQtaKg, *LblDesTipo, *LblTotale;
    QLineEdit *TxtColli, *TxtContenuto, *TxtNumLotto, *TxtPrezzoAcquisto, *txtNoteProd, *TxtCodBar, *TxtNumLista;
    QComboBox *CmbClienti, *CmdCausaleProdotto;
    QPushButton *CmdMatricola, *CmdClienti, *CmdConfOrdine, *CmdannullaOrdine;
    QDateEdit* DataScadenza;

    // The functions that can be called, and the busy frame.
    QGroupBox* FrTabelle;
    ListView* ListaTabelle;
    QPushButton* CmdChiudiTabelle;
    QGroupBox* CaricamentoInCorso;

    bool loadInProgress() const;  // the load key's tag is "OFF"
    int documentKind() const;     // the option chosen, -1 none

    void BloccaCarico(bool blocca);
    void CmdPulisci_Click();
    void CmdEsci_Click();
    void SSTab2_Click();
    void CmdCaricaOrdine_Click();
    void InserisciDocumento();
    void OptBollaFattura_Click(int index);
    void CmdConfermaDoc_Click();
    void CmdannulaDoc_Click();
    void CaricaCausaliCarico();
    void CmdScanner_Click();
    void CaricaListaFornitori(bool all);
    void CaricaFornitori();
    void ListFornitori_Click();
    void CaricaMagazzino(const QString& supplier);
    void InserisciProdotto(const QString& barcode, const QString& content, const QString& packages, const QString& lot,
                           const QString& customer, const QString& cost, const QString& causal, const QString& note, int position);
    void LstProdotti_Click();
    void CmdInsProd_Click();
    void TxtCodBarre_KeyPress(int key);
    void TextCerca_KeyPress(int keyAscii);
    void CmdConfOrdine_Click();
    void CmdannullaOrdine_Click();
    void CmdMatricola_Click();
    void TxtColli_Change();
    void TxtContenuto_Change();
    void CalcolaTotali();
    void ListOrdineCarico_Click();
    void CmdRimuovi_Click();
    void CaricaOrdini();
    void CaricaOfferte();
    void ListaOrdini_Click();
    void CaricaBolle();
    void ListaBolle_Click();
    void CaricaStoricoCarico();
    void ListaStoricoCarico_Click();
    void CmeElimina_Click();
    void CmdTabelle_Click();
    void ListaTabelle_Click();
    void CaricaClienti();
    void CmdClienti_Click();
    void CmdTabFor_Click();
    void showRows();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    goodsreceipt::RowContext rowContext() const;
    void appendRows(std::vector<goodsreceipt::LoadRow> added);
    bool saveRows();
    qint64 nextRowId_ = 1;
};
