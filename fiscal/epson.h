#pragma once
// The Epson fiscal printer family (model "EPSON-T90"): every operation is a short sequence of calls
// on the vendor's fiscal-printer control, reached late-bound by dispatch identifier through
// EpsonFiscalControl. The printer's answer to each call is the device status (0: accepted); an
// operation whose call is not accepted answers Failed.
#include "fiscal/fiscaldriver.h"

#include <QList>
#include <functional>
#include <QVariant>

class EpsonFiscalControl {
public:
    enum class Kind { Method, PropertyPut, PropertyGet };
    virtual ~EpsonFiscalControl() = default;
    // Calls member dispId; by-reference arguments may come back changed. A method answers its
    // status, a property read its value.
    virtual QVariant invoke(qint32 dispId, Kind kind, QVariantList& args) = 0;
};

// The members of the control, by dispatch identifier.
namespace epsondisp {
constexpr qint32 InitOption1 = 1745027750, PortNumber = 1745027138, PortSettings = 1745027139,
                 InitOption2 = 1745027137, DocumentBlock = 1745027560, Connect = 1610809536,
                 Reset = 1610810415, OpenFiscalReceipt = 1610810760, SellItem = 1610810763,
                 PrintReceiptText = 1610810011, Payment = 1610810767, Discount = 1610810929,
                 Tender = 1610809468, OpenDrawer = 1610809463, DailyReport1 = 1610809528,
                 DailyReport2 = 1610809529, DisplayText = 1610810777, OpenNonFiscal = 1610810771,
                 PrintNonFiscalLine = 1610809472, CloseNonFiscal = 1610810773, OpenInvoice = 1610810746,
                 BeginDocument = 1610810770, HandleError = 1610809462,
                 // the status request (argument 1, 0: ready) and the receipt counter of the printer
                 StatusRequest = 1610809530, ReceiptCounter = 1745027140;
}

// The control of the main window (EpsonFPControl1); none until the main window installs it.
// A station whose StFisc.ini says [RegCassa] Simulatore=Vero (the demo site) prints its fiscal
// receipts on the simulated printer, unless a control is installed already (no vendor control is
// installed on this machine). Run by the fiscal start-up step.
void installEpsonSimulatorWhenSet();
void setEpsonControl(EpsonFiscalControl* control);
EpsonFiscalControl* epsonControl();

// The device status: the last value the control answered.
qint32& epsonDeviceStatus();

// The control's error event (FPError, level and code by reference): the control raises it, the
// main window installs the handler at load.
void setEpsonErrorHandler(std::function<void(qint16& level, qint32& code)> handler);
void raiseEpsonError(qint16 level, qint32 code);

class FunzioniT90 : public FiscalDriver {
public:
    // The description line of the till's receipt-description box, in the open receipt.
    FiscalResult StampaDescrizioneT90(const QString& text);
    // RESET, APRI_NF and CHIUDI_NF: the dispatcher calls Reset, OpenNonFiscal and CloseNonFiscal
    // itself. The answer becomes the device status (16 bits wide, 32 for the close) and is tested
    // by no one; an answer beyond that width fails (logged) and leaves the status as it was.
    FiscalResult dispatch(const FiscalCall& c) override;

protected:
    FiscalResult Init() override;
    FiscalResult ApriScontrino(const QString&) override;
    FiscalResult ESEGUIVENDITA(const FiscalLine& line) override;
    FiscalResult ChiudiScontrino(std::optional<platform::Currency>) override;
    FiscalResult ApplicaSconto(std::optional<platform::Currency> importo) override;
    FiscalResult StampaResto(std::optional<platform::Currency> importo) override;
    FiscalResult ApriCassettoOp(const QString&) override;
    FiscalResult LetturaFiscale(qint16 tipo) override;
    FiscalResult ClearAutomatico() override;
    FiscalResult MessaggioDisplay(const QString& riga1, const QString& riga2) override;
    FiscalResult ApriScontrinoNF() override;
    FiscalResult StampaRigaNF(const QString& testo, const QString&) override;
    FiscalResult ChiudiScontrinoNF(const QString&) override;
    FiscalResult other(const FiscalCall& c) override;
};
FunzioniT90& funzioniT90();

// The customer display text: 40 characters for the two rows.
QString epsonDisplayText(const QString& riga1, const QString& riga2);

// A simulated printer behind the control interface: it records every call and answers 0, or
// the status set for a member.
class EpsonSimulator : public EpsonFiscalControl {
public:
    struct Call {
        qint32 dispId;
        Kind kind;
        QVariantList args;
    };
    QVariant invoke(qint32 dispId, Kind kind, QVariantList& args) override;

    QList<Call> calls;
    QMap<qint32, int> status;       // the answer of a member (0 when absent)
    QMap<qint32, QVariant> properties;
    // The printer's fiscal memory, kept in this INI file when set ([Memoria] Scontrini, the fiscal
    // receipts opened since the last daily closure; Chiusura, the number of the last closure): its receipt
    // counter then reads the next receipt's number, across restarts, 1 after a closure.
    QString memoryFile;
    QList<qint32> methods() const;  // the members called, in order (property writes included)
};
