#pragma once
// The dispenser window Distributori ("Gestione Distributori"): articles taken from stock to fill a
// product dispenser. A barcode read shows the article; the confirmation checks the date, then
// lowers the stock row and records the loading in Distributori, both in one unit. The window
// works on the database alone: the in-memory product table keeps its quantity until its next load.
#include "core/forms/form.h"

#include <QDate>
#include <QString>
#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The keys of a box that reads scanned codes: a line feed is ignored, Enter or Escape runs read,
// any other character is appended at the end of the box's text (the text only grows at its end).
// True when the key was handled.
bool handleScanKey(QLineEdit* box, const QKeyEvent* key, const std::function<void()>& read);

// One loading: the barcode as typed (kept untrimmed in the row), the quantity, the dispenser.
struct DispenserLoading {
    QString barcode;
    double quantity = 0;
    qint32 dispenser = 0;
    QDate date;
};
// Lowers the first stock row of the trimmed barcode by the quantity (no lower bound) and adds the
// Distributori row, in one unit. False, with nothing written, when the barcode has no Prodotti or
// no Magazzino row. Throws AppError when the unit fails (nothing written either).
bool recordDispenserLoading(const DispenserLoading& loading);

class Distributori : public Form {
    Q_OBJECT
public:
    Distributori();

    QLabel *Label1, *LabelDescrizione, *Label2, *LabelQtaMag, *Label3, *Label4, *Label5;
    QLineEdit *TxtResoCodBarre, *TxtQta, *txtData, *TxtNumDistributore;
    QLabel* Picture1;
    QPushButton *cmdConferma, *cmdAnnulla, *CmdEsci;

    void GestioneLetturaCodice(const QString& code);
    void cmdConferma_Click();
    void cmdAnnulla_Click();
    void CmdEsci_Click();

protected:
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reset();
};
