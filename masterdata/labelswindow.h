#pragma once
// frmStampaProdotti ("Stampa Etichette"): shelf labels for the items the stock window lists,
// printed through the cash desk's label print or exported to Etichette and Dati\Etichette.txt.
#include "core/base/listmodel.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"

#include <QString>

class QCheckBox;
class QPushButton;
class QRadioButton;

// The cash desk's label print (StampaEtichette): true once the labels were printed.
class LabelPrinter {
public:
    virtual ~LabelPrinter() = default;
    virtual bool StampaEtichette(const QString& barcode, const QString& descrizione, const QString& prezzo,
                                 const QString& taglia, const QString& colore, const QString& numero) = 0;
};

// The stock window Magazzino, as far as the labels need it: its item list ListMagazzino
// (sub-items 1 "Cod.Barre", 2 "Descrizione", 4 "Giac.", 10 "Prezzo vendita", 14 "Taglia",
// 15 "Colore", 18 "Fornitore").
class StockWindow {
public:
    virtual ~StockWindow() = default;
    virtual const ListModel& ListMagazzino() = 0;
    // The barcodes of its rows ("Cod.Barre"), in the list's order; the program's window gives them
    // without making the rows its list makes when shown.
    virtual QStringList listedBarcodes();
};

struct LabelServices {
    LabelPrinter* printer = nullptr;  // nullptr: no label printer, every print fails
    StockWindow* stock = nullptr;     // the program's stock window; nullptr: none, an empty list
};
LabelServices& labelServices();
void resetLabelServices();
// The program's label print, installed at load by its owner (the cash desk's StampaEtichette);
// resetLabelServices keeps it.
void installLabelPrinter(LabelPrinter* printer);

// Fills the labels list from the stock list (columns "Prezzo" ... "Fornitore").
void fillLabelList(ListModel& labels, const ListModel& stock);
// Writes the ticked rows to Dati\Etichette.txt and to Etichette (emptied first, one act), each
// its own step: a failing one is logged and the other still written. True when both were.
bool exportLabels(const ListModel& labels);

class frmStampaProdotti : public Form {
    Q_OBJECT
public:
    frmStampaProdotti();

    ListView* ListProdotti;
    QCheckBox* ChkSelAll;
    QRadioButton* OptQta[3];
    QPushButton *CmdStampa, *CmdStampaEtichetta, *CmdEsci;

    void VisualizzaLista();
    void ChkSelAll_Click();
    void CmdStampaEtichetta_Click();
    void CmdStampa_Click();
    void CmdEsci_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
};
