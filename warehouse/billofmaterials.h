#pragma once
// Bills of materials (DistintaPadre, DistintaFiglio of Dati\DbStoricoCassa): for one sale article
// (the parent) the stock products one unit of it consumes, and whether selling it unloads the
// parent as well (action 0) or only the components (1). The window DistintaBase edits one bill at
// a time: a component line confirmed or removed is stored at once (under bill id 0 while the bill
// is not saved); the save writes the bill row and rewrites its listed lines, in one unit of work.
#include "core/forms/form.h"
#include "core/forms/listview.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

struct BomLine {
    qint32 IdDistintaFiglio = 0;  // 0: not stored yet
    QString Descrizione;
    QString BarCode;
    double Quantita = 0;
    QString QuantitaDigitata;  // the quantity as typed at its confirm; empty for a line read back
    qint16 Azione = 0;
    qint32 IdMagazzino = 0;
    bool hasWarehouse = false;
};

struct BomBill {
    qint32 IdDistintaPadre = 0;  // 0: a new bill not saved yet
    QString Nome;                // DescrizionePadre
    QString NomeProdotto;
    QString CodBarrePadre;
    qint16 Azione = 0;
    QDate Data;
    std::vector<BomLine> lines;
    std::vector<qint32> removedLines;  // stored lines removed from the draft
};

// The bills, newest DataDistinta first (lines not read).
std::vector<BomBill> loadBills();
// The lines of a bill, by description.
std::vector<BomLine> loadBillLines(qint32 idDistintaPadre);

enum class BomSaveResult { Saved, NoParent, UnknownComponent };
// Writes the bill, its lines (each with its product's warehouse) and the removals in one unit;
// a new bill takes the largest id plus one. The parent is the product of that description in
// warehouse idMagazzinoPadre; every line's barcode must name a product. Nothing is written when
// either check fails. The bill's id comes back in bill.IdDistintaPadre, the lines' ids in place.
BomSaveResult saveBill(BomBill& bill, qint32 idMagazzinoPadre, const QString& prodottoPadre, QString* failedBarcode = nullptr);
// A component line stored at once: a new one (its id comes back in line) for the bill given, an
// existing one rewritten in place, its bill kept. Its warehouse is written by the save.
void storeBillLine(BomLine& line, qint32 idDistintaPadre);
void removeBillLine(qint32 idDistintaFiglio);
// Deletes a bill and its lines in one unit.
void removeBill(qint32 idDistintaPadre);

// The product search of the window: which products of the in-memory table the product list shows.
struct BomSearch {
    QString descrizione, reparto, barcode, genere, fornitore, taglia, colore, materiale;
};
struct StockProductView;
bool productMatches(const StockProductView& p, const BomSearch& s, qint16 codReparto, const QString& codMateriale);

class QuickSearchPanel;

class DistintaBase : public Form {
    Q_OBJECT
public:
    DistintaBase();
    ~DistintaBase() override;

    BomBill draft;  // the bill being edited
    ListView *ListaDistintaPadre, *ListaDistintaFiglio, *ListaProdotti;
    QLabel *LblTitoloFiglio;
    QComboBox *CbMagazzino, *CbMagPadre, *CmbProdotti;
    QLineEdit *TxtIdMagazzino, *TxtIdMagPadre, *TxtNomeDistinta;
    QGroupBox *FrInsDistinta, *FrFiglio, *FrameRicerca;
    QRadioButton *OptAzione0, *OptAzione1, *OptAzioneFiglio0, *OptAzioneFiglio1;
    QLineEdit *TxtProdottoFiglio, *TxtQuantita, *TxtDistintaPadreFiglio;
    int lineIndex = 0;  // 1-based position of the line being edited; 0: a new line
    QLineEdit *Descrizione, *TxtCodiceBarre, *TxtCodProdFor;
    QComboBox *CmbReparto, *Genere, *Fornitore, *CbTaglie, *Cmbcolore, *CmbMisura;
    QPushButton *CmdInsDistinta, *CmdConfermaDistintaPadre, *CmdEsciNote, *CmdConfermaFrFiglio, *CmdChiudiFrFiglio,
        *CmdSalvaFiglio, *CmdRimuovi, *CmdRimuoviDistinta, *CmdCercaMagazzino, *CmdClearRicerca, *CmsStampa, *CmdEsci,
        *CmdMultiMagazzino;
    QPushButton* ImgHelp;
    QGroupBox* CaricamentoInCorso;  // the busy frame shown while printing
    // The quick searches of the bill list (0) and of the product list (1); both print keys print
    // the bill's lines.
    std::unique_ptr<QuickSearchPanel> search[2];

    void CaricaDistinte();
    void showLines();
    void CaricaMagazzino();
    // Fills the component list with the stored lines of one bill.
    void CaricaProdottiDistinta(qint32 idDistintaPadre);
    void CaricaComboProdotti();
    void CbMagazzino_Click();
    void CbMagPadre_Click();
    void CmdInsDistinta_Click();
    void CmdConfermaDistintaPadre_Click();
    void CmdConfermaFrFiglio_Click();
    void ListaDistintaFiglio_DblClick();
    void ListaDistintaPadre_DblClick();
    void CmdSalvaFiglio_Click();
    void CmdRimuovi_Click();
    void CmdRimuoviDistinta_Click();
    void CmdCercaMagazzino_Click();
    void CmdClearRicerca_Click();
    void ListaProdotti_Click();
    void CmsStampa_Click();
    void CmdStampaLista_Click();
    void CmbCampiRicerca_Click(int index, int position);
    void CmdEsci_Click();
    // The command of skinned button element index, after the pressed-button effect.
    void EseguiPulsante(int index);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override { EseguiPulsante(index); }
};
