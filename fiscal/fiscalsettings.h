#pragma once
// The fiscal settings of the station's StFisc.ini [RegCassa] that the drivers read, and the
// services of the till that the drivers need (reached through interfaces, since the till's own
// area includes this one).
#include "platform/currency.h"

#include <QString>
#include <functional>
#include <optional>

struct FiscalSettings {
    QString Interfaccia;                    // the device's interface program (a command line)
    QString Percorso;                       // the device program's folder
    QString QualiFunzioni = QStringLiteral("1");
    QString IntestazioneFinestra;
    QString PortaCOM = QStringLiteral("1");
    QString VelocitaCOM = QStringLiteral("9600");
    QString BitDatiCOM = QStringLiteral("8");
    QString ParitaDatiCOM = QStringLiteral("n");
    QString BitStopDatiCOM = QStringLiteral("1");
    QString FlussoDatiCOM = QStringLiteral("None");
    QString Seriale_USB = QStringLiteral("Seriale");
    QString PID_USB = QStringLiteral("001C");
    QString StrAttivazione;                 // start text of the Wincor-Nixdorf hand-over
};
FiscalSettings& fiscalSettings();
// Reads the keys above from the station's StFisc.ini (one read of the file).
void loadFiscalSettings();

// The working folder of the command files: <program folder>\ZonaScontrini, and a file in it.
QString workingFolder();
QString workingFile(const QString& name);
// A file of the device folder (Percorso + "\" + name).
QString deviceFile(const QString& name);

// What the drivers are given of the till at call time: the figures its labels show and the meal
// tickets typed (never the labels' text), the sale's payment form and the change's caption.
class CashDeskFiscalView {
public:
    virtual ~CashDeskFiscalView() = default;
    virtual std::optional<platform::Currency> totalToPay() const = 0;   // what lblTotalePagare shows; none while it is empty
    virtual std::optional<platform::Currency> tendered() const = 0;     // what LblTotCli shows; none while it is empty
    virtual std::optional<platform::Currency> mealTickets() const = 0;  // typed in TxtTotaleTicket; none for no number
    virtual void setMealTickets(const QString& text) = 0;               // the box's text
    virtual qint16 paymentForm() const = 0;       // FormaPagamentoCorrente (1 cash ... 5 cheque)
    virtual QString change() const { return {}; }  // LblResto
};
// The view in use; a plain one (empty captions, cash) until the till installs its own.
CashDeskFiscalView& cashDeskFiscalView();
void setCashDeskFiscalView(CashDeskFiscalView* view);  // nullptr: the plain one

// A department as the fiscal devices know it: its code and VAT code.
struct FiscalDepartment {
    qint16 Cod = 0;
    qint16 Iva = 0;
};
// The department table's entry of a department code; nothing when the code is not in the table.
using DepartmentLookup = std::function<std::optional<FiscalDepartment>(qint16 code)>;
void setFiscalDepartmentLookup(DepartmentLookup lookup);  // installed by the master-data area
std::optional<FiscalDepartment> fiscalDepartment(qint16 code);

// The name of a payment form by its number (CercaNumFormaPagamento of the master data, which
// installs it); a single blank until then.
using PaymentFormName = std::function<QString(qint16 number)>;
void setFiscalPaymentFormName(PaymentFormName lookup);
QString fiscalPaymentFormName(qint16 number);

// Removes the separators of a device format from a text that goes into a field, and every
// control character: each separator becomes a blank, control characters are dropped.
QString cleanField(const QString& text, const QString& separators);

// A value inside an element of XML command text: "&", "<" and ">" as entity references, so no
// value can close its element or add one.
QString markupText(const QString& text);
