#pragma once
// The quotation window FrmOfferte ("Gestione Offerte"): a customer, a date and a subject; the
// category keys of the chosen warehouse in pages of six and their products; the quantity frame that
// works a line's net, VAT and gross amounts; the working list with its totals; the saved quotations,
// reopened for changes; "Richiami", quick search and list printing. Laid out for 1024x768 and, on a
// station of the 800x600 layout, arranged for that screen.
#include "core/forms/form.h"
#include "core/forms/listview.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QuickSearchPanel;
class RegisterFrame;
class SkinImage;

class FrmOfferte : public Form {
    Q_OBJECT
public:
    FrmOfferte();
    ~FrmOfferte() override;

    QTabWidget* SSTab1;
    QGroupBox *Frame1, *Frame2, *FrNuovaOfferta, *FrTotali, *FrProdotto, *CaricamentoInCorso;
    SkinImage* ImgFrame;  // the quantity frame's background picture
    QComboBox *CmbClienti, *CmbAgenti, *CbMagazzino;
    QPushButton *CmdClienti, *CmdAgenti;
    QDateEdit* MaskDataOfferta;
    QLineEdit *TxtOggetto, *TxtIdOfferta, *TxtIdCliente, *TxtIdMagazzino;
    std::array<QPushButton*, 6> cmdGenere{};
    QPushButton *cmdIndietro, *cmdAvanti;
    QCheckBox* CkPrezzoLordo;
    ListView *ListaOfferta, *ListOfferteSalvate, *ListProdotti;
    QLabel *LblImponibile, *LblIva, *LblTotOrdine, *lblSconto, *LblTotalePz, *LblTotaleLt, *LblTotaleKg;
    std::array<QLabel*, 7> lblFrProd{};
    QLabel *LblDescrizione, *LblClienteAgente;
    QLineEdit *TxtQta, *TxtImponibile, *TxtIva, *TxtTotale, *TxtIvaPerc, *TxtSconto, *TxtTotaleFinale, *TxtNoteProdotto,
        *TxtCB, *TxtUM, *TxtMatricola, *TxtIdListaOfferta;
    std::array<QRadioButton*, 2> OptSconto{};
    std::array<QLabel*, 3> Label8{};  // the totals' captions
    QPushButton *CmdConfermaQta, *cmdAnnulla, *CmdEliMovimento;
    std::unique_ptr<QuickSearchPanel> search[2];
    std::unique_ptr<RegisterFrame> frame;
    QPushButton *CmdStampa, *CmdSalvaOfferta, *CmdElimina, *CmdPulisciLista, *CmdTabelle, *CmdEsci, *CmdNuovaOfferta, *ImgHelp;

    int page = 1;            // the category page, from 1
    int categoryCount = 0;   // displayable categories found by the last CaricaGeneri

    void PulisciCampi();
    void CaricaClienti();
    void CaricaGeneri(int page);
    void cmdGenere_Click(int index);
    void CaricaProdottiGenere(const QString& caption);
    void CbMagazzino_Click();
    void CmbClienti_Click();
    void CmdClienti_Click();
    void CmdNuovaOfferta_Click();
    void CmdAvanti_Click();
    void CmdIndietro_Click();
    // Lines and totals.
    void ListProdotti_Click();
    void CaricaFrameQuantita(int position, bool fromProducts);
    void TxtImponibile_Change();
    void TxtTotale_Change();
    void CkPrezzoLordo_Click();
    void CmdConfermaQta_Click();
    void CalcolaTotaleOrdine();
    void MostraTotaleFinale();
    // Records.
    void CaricaOfferte();
    void CmdSalvaOfferta_Click();
    void ListOfferteSalvate_Click();
    void ListaOfferta_Click();
    void CmdEliMovimento_Click();
    void CmdPulisciLista_Click();
    void CmdStampaLista_Click(int index);
    void CmdStampa_Click();
    void CmdEsci_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawRecordKeys(int mode);
    // The 800x600 screen's arrangement of the same controls at their touch sizes (the window is
    // not the larger one shrunk): the tabs with the category keys in two rows over the products,
    // the header, the totals and the command keys beside them, the working list under them all.
    void layOut800x600();
    bool layout800_ = false;  // built for the 800x600 screen
    bool dragging_ = false;
    QPoint grab_;
};
