#pragma once
// The return window FrmReso ("Reso Merce"): an article a customer brings back. The barcode read
// shows the article; the confirmation books the return: a load movement "Reso", the cash float
// lowered by the article's price and, as ticked, the stock raised, a negative sale line among the
// cash-desk movements and the serial taken back, all in one unit; then, when ticked, a return line
// on the till's receipt. Opened by name (the stock window's "Reso Merce") it carries the stock
// window's presets (customer "0", kind "Magazzino", number "-"); the till opens it through
// cashDeskServices().returnGoods with the receipt's kind and number.
#include "core/forms/form.h"
#include "platform/currency.h"

#include <QString>

class ListModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What a confirmed return books. quantity is the stock put back (0: none).
struct GoodsReturn {
    QString barcode;         // as typed: matched exactly against Prodotti.BarCodeField and Magazzino.BarCode
    double quantity = 0;     // added to the stock row and the in-memory record
    bool saleLine = false;   // the negative Movimenti line
    bool onReceipt = false;  // the return goes on the till's receipt, whose booking subtracts it (line and float) once
    QString serial;          // blank: none
    QString customer;        // CodCliente
    QString documentKind;    // TipoDocumento, as the caller names it: stored as its kind keyword
    QString documentNumber;  // NumDocumento, already stamped
    QString operatorCode;    // Turno: its numeric value, 0 when empty
};
// Books the return in one unit over the four till files; the in-memory stock follows the commit.
// False, with nothing written, when the barcode has no Prodotti or no Magazzino row. Throws
// AppError when the unit fails (nothing written).
bool bookGoodsReturn(const GoodsReturn& r);

// The document number of a return from the till: date, "*", time "hh.mm.ss", "*-", the number.
QString stampedReturnNumber(const QString& number);

class FrmReso : public Form {
    Q_OBJECT
public:
    FrmReso();

    QLabel *Label1, *LabelDescrizione, *LabelQtaMag, *LabelPrezzo, *Label2, *Label3, *Label4;
    QLineEdit *TxtResoCodBarre, *TxtQtaReso, *TxtImportoReso, *TxtMatricola;
    QLineEdit *TxtCodCliente, *TxtTipoDocumento, *TxtNumDocumento;  // hidden, set by the opener
    QComboBox* CmbProdotti;
    QPushButton *CmdMatricola, *cmdConferma, *CmeEsci;
    QGroupBox* FrAzioni;
    QCheckBox *CkEmissioneScontrino, *CheckAggiungiMag, *CheckMovStorico;
    ListModel* receipt = nullptr;  // the till's receipt list a return line goes to; none: the loaded till's

    void GestioneLetturaReso(QString& code);
    void ElencaProdotti();
    void CmbProdotti_Click();
    void CmdMatricola_Click();
    void cmdConferma_Click();
    void CmeEsci_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void notFound();
    bool barcodeKeyboard_ = false;  // the on-screen keyboard was brought by the barcode box
};

// Opens FrmReso modally with the opener's kind and number (customer "0"); a return line goes to receipt.
void openReturnWindow(const QString& documentKind, const QString& documentNumber, ListModel* receipt);
