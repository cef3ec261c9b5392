#pragma once
// The home-delivery window ClienteAsporto ("Consegna Domicilio"), opened by the take-away window:
// the customer card (customer row in Clienti, delivery row in ListaConsegne of DbPuntoCassa), the
// list of deliveries waiting (ListaConsegne) and a rider's report (ListaConsegnato), the riders'
// delivery lists and reports queued for the order-terminal printers.
//
// Saving a card checks the delivery time first and stores the customer and the delivery in one
// unit; a new delivery's take-away number is taken from the order counter before its order window
// opens on table number + 1000. The card's customer reaches the order window and the kitchen
// tickets as restaurantState().Asporto.
#include "core/forms/form.h"
#include "platform/currency.h"

#include <QString>

class ListModel;
class ListView;
class QSqlQuery;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SkinImage;

// Column numbers of both delivery lists (0 is the item's text).
namespace dcol {
constexpr int Data = 0, Ora = 1, Cliente = 2, Indirizzo = 3, Telefono = 4, Citofono = 5, CodCliente = 6, Prog = 7, Totale = 8,
              Id = 9, Note = 10;
}

// The total of an order: the sum of price times quantity of its dish lines; 0 for none (or a
// line without price or quantity, logged).
platform::Currency CalcolaTotaleOrdine(qint32 order);
// The staff code of the first staff member with the surname; empty for none.
QString CercaCodCollaboratore(const QString& surname);

class ClienteAsporto : public Form {
    Q_OBJECT
public:
    ClienteAsporto();

    // Card.
    QGroupBox* FrScheda;
    QComboBox* CmbCliente;
    QLineEdit *txtIndirizzo, *TxtCitofono, *txtTelefono, *TxtOraConsegna, *TxtNoteCliente, *TxtNoteConsegna, *TxtProgressivo,
        *TxtTotale;
    QDateEdit* DataConsegna;
    QPushButton *CmdRegistraScheda, *CmdPrendiOrdine, *CmdPulisci, *CmdEliminaVoce, *CmdEsci;
    // Riders.
    QPushButton *CmdStampa, *CmdVediRapporto, *CmdStampaRapporto, *CmdChiudiRapporto;
    QGroupBox* FrCameriere;
    QComboBox* cbCamerieri;
    QPushButton *cmdConferma, *cmdAnnulla;
    QLabel *Label9, *LblTotaleRapporto;
    SkinImage* Image1;  // the background picture of FrCameriere
    QLabel* ImgHelp;  // opens the window's manual
    // Lists and quick search.
    QGroupBox *FrListe, *FrRicercaVeloce;
    ListView *ListaConsegne, *ListaConsegnato;
    QComboBox* CmbCampiRicerca;
    QLineEdit* TextCerca;
    QPushButton *CmdCercaLista, *CmdSelTutti, *CmdStampaLista;

    qint32 currentOrder = 0;  // the take-away number the card works on
    platform::Currency orderTotal;

    // The delivery time as typed, "__.__" when empty.
    QString timeText() const;
    void setTimeText(const QString& text);

    void ElencaClienti();
    void CaricaListaConsegne();
    void CaricaConsegneCollaboratore(const QString& surname);
    void CaricaCamerieri();
    void CaricaCamerieriConConsegne();
    void CercaCliente(const QString& name);
    void CmdRegistraScheda_Click();
    void CmdPrendiOrdine_Click();
    void CmdPulisci_Click();
    void CmdEliminaVoce_Click();
    void ListaConsegne_DblClick(ListView* list);
    void CmbCampiRicerca_Click();
    void CmdEsci_Click();

    void CmdStampa_Click();
    void CmdVediRapporto_Click();
    void cmdConferma_Click();
    void cmdAnnulla_Click();
    void StampaListaConsegne();
    void StampaRapporto();
    void CmdStampaRapporto_Click();
    void CmdChiudiRapporto_Click();
    void StoricizzaMovimenti();
    void CmdStampaLista_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addRow(ListModel& list, const QSqlQuery& delivery, const QSqlQuery& customer);
    void updateTotal(ListView* list, qint32 order, platform::Currency total);
    void reportButtons(bool shown);
    // Writes a rider's print file under a name of its own and queues it; the lock of the
    // order-terminal database is given back on every path.
    void queuePrint(const QString& kind, const QStringList& lines);
};
