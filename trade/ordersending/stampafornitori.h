#pragma once
// The purchase-order sending window StampaFornitori ("Ordini a Fornitori"): the suppliers with
// rows waiting and the supplier orders sent, the delivery-date frame that turns chosen customer
// orders into one supplier order, its totals, and the order printed, mailed as a page or marked as
// forwarded, then registered as sent. Laid out for 1024x768.
#include "core/forms/form.h"
#include "trade/ordersending/sendingdata.h"

#include <QPoint>

class ListView;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class StampaFornitori : public Form {
    Q_OBJECT
public:
    StampaFornitori();

    QLabel *LblProdottiMagazzino, *List, *LblOrdiniInvio, *Label9, *Label8, *LblTotOrdine, *LblTotaleColli, *LblTotalePz, *LblTotaleKg,
        *LblTotaleLt;
    ListView *ListFornitori, *ListOrdiniInviati, *ListOrdine, *ListOrdineOriginale, *ListTotaliFor;
    QLineEdit* TxtFornitore;
    QPushButton *CmdMailOrdine, *CmdOrdineSelezionato, *CmdPulisciLista, *CmdEliOrdInviato, *CmdEsci, *CmdInoltro, *ImgHelp;

    // The delivery-date frame and its confirmation.
    QGroupBox* FrDataConsegnaFornitore;
    QLabel *Label2, *Label4, *Label5, *LblGgInvio, *LblGiorniConsegna;
    ListView* ListClientiDataConsegna;
    QDateEdit *DataInvio, *DataConsegna;
    QPushButton *CmdSelTutti, *CmdConfermaQta, *cmdAnnulla;
    QGroupBox* FrConfermaDataConsegna;
    QLabel *LblConfDataConsegna, *LblggSet;
    QPushButton *CmdConfDataConsegna, *CmdAnnullaConferma;

    QGroupBox* CaricamentoInCorso;
    QPlainTextEdit* txtHtml;

    // Form-level state.
    bool NuovoOrdine = false;
    bool OrdineSostitutivo = false;
    QString CodFornitoreCorrente, NomeFornitoreCorrente, MailFornitore;
    ordersending::SupplierOrder order;  // ListOrdine and ListOrdineOriginale, typed
    bool TrascinaFrame = false;         // the delivery-date frame is being dragged

    void CaricaListaFornitori();
    void CaricaOrdiniProduzione();
    void CalcolaTotaleOrdine();
    void CaricaListaOrdiniFornitore();
    void ListFornitori_Click();
    void ListOrdiniInviati_Click();
    void CmdPulisciLista_Click();
    void CmdSelTutti_Click();
    void CmdConfermaQta_Click();
    void CmdConfDataConsegna_Click();
    void cmdAnnulla_Click();
    void CmdInoltro_Click();
    void CmdOrdineSelezionato_Click();
    void CmdEliOrdInviato_Click();
    void CmdMailOrdine_Click();
    void CmdEsci_Click();
    void EseguiPulsante(int index);

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override { EseguiPulsante(index); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showOrder();
    void enableCommands(bool enabled);
    // Records the order shown as sent under that number; false (logged) when it failed.
    bool registerOrder(qint32 number, const QString& supplierCode);
    void afterSending();
    QPoint dragStart;  // where the drag began, in the frame's own pixels
};
