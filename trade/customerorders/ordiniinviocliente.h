#pragma once
// The customer order desk OrdiniInvioCliente ("Analisi Ordini "): five order lists on tabs (active
// customer orders, supplier orders to send and sent, both histories), the rows of the chosen order
// with their totals, quick search and list print on every tab, the print of an open customer
// order, and the van sale of an active order: its rows, the confirmation of the figures brought
// back, the transport document and the registration. Laid out for 1024x768.
#include "core/forms/form.h"
#include "trade/customerorders/deskdata.h"

#include <QPoint>
#include <QRect>
#include <QVariant>

class ListView;
struct ListItem;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class OrdiniInvioCliente : public Form {
    Q_OBJECT
public:
    OrdiniInvioCliente();

    QTabWidget* SSTab1;
    QGroupBox* FrOrdini[5];
    ListView *ListClienti, *ListFornitori, *LstOrdForInv, *ListOrdiniSalvati, *ListStoricoFornitori, *ListOrdine, *ListOrdineAgenti;
    QLabel *LblListaOrd, *Label10, *Label18, *Label1;
    QDateEdit *MaskDal, *MaskAl;

    struct SearchPanel {
        QGroupBox* frame;
        QComboBox* combo;
        QLineEdit* box;
        QPushButton *search, *selectAll, *print;
    };
    SearchPanel FrRicercaVeloce[5];

    QGroupBox* FrTotali[2];
    QLabel *Label15, *LblCapPz, *LblCapKg, *LblCapLt, *Label13, *Label14;
    QLabel *lblTotProdotti, *lblTotQtaPz, *LblTotQtaKg, *lblTotQtaLt, *lblTotCosto, *lblTotVendita;

    QPushButton *CmdDocTentataVendita, *cmdRegistraTentataVendita, *CmdCaricaOrdine, *CmdEsci, *ImgHelp;
    QGroupBox* CaricamentoInCorso;

    // The order confirmation frame.
    QGroupBox* FrSalvaOrdine;
    QLabel* LblFrame;
    QLineEdit *TxtNumDoc, *TxtSospesoPrec, *TxtIncassoTot, *TxtSospesoAttuale, *TxtTotQta, *TxtResoQta;
    QPushButton *CmdConfOrdine, *CmdannullaOrdine;

    // Form-level state.
    QVariant NumOrdineCorrente;
    qint16 NumCampiListaOrdine = 0;
    qint16 NumCampiListaAgenti = 0;
    bool TrascinaFrame = false;

    void CaricaOrdiniClientiAttivi();
    void CaricaOrdiniFornitoriAttivi();
    void CaricaOrdiniFornitoriInviati();
    void CaricaStoricoOrdiniClienti();
    void CaricaStoricoOrdiniFornitori();
    void CalcolaTotali();
    void CaricaListaMovimentiOrdine(qint32 numOrdine, bool storico, qint32 codFornitore, qint32 numOrdineFornitore);
    void CaricaOrdineSalvato(qint32 numOrdine);
    void CaricaListaAgenti();

    void ListClienti_Click();
    void ListOrdiniSalvati_Click();
    void ListFornitori_Click();
    void LstOrdForInv_Click();
    void ListStoricoFornitori_Click();
    void ListOrdineAgenti_Click();
    void CmdStampaLista_Click(int index);
    void CmdCaricaOrdine_Click();
    void CmdDocTentataVendita_Click();
    void cmdRegistraTentataVendita_Click();
    void CmdConfOrdine_Click();
    void CmdannullaOrdine_Click();
    void CmdEsci_Click();
    void EseguiPulsante(int index);

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override { EseguiPulsante(index); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    ListView* panelList(int index) const;
    // Shows the van-sale list and its two keys (shown true) or puts the rows list back alone.
    void showVanSale(bool shown);
    // The error box of a failing step, logged first: its answer ("3" end, "4" again, "5" go on).
    QString answerAfter(const QString& procedure);
    // The same: true when the user asks to run it again.
    bool retryAfter(const QString& procedure);
    // The supplier order number of a clicked line; one that does not read is logged under the
    // click's procedure and counts 0, the click going on.
    qint32 supplierOrderNumber(const ListItem& line, const QString& procedure);
    QPoint dragStart;
    QRect rowsPlace_, agentsPlace_;  // the rows list alone, the van-sale list below it (pixels)
};
