// ItalRetail: keyword command lines; the interface program is started on each finished file.
#include "core/base/errorlog.h"
#include "fiscal/amounts.h"
#include "fiscal/filefamilies.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/handover.h"

namespace {

const QString kUnit = QStringLiteral("FUNZIONI_ITAL_RETAIL");

// Collects a receipt in Scontrino.txt and starts the interface program once, at the close. The
// drawer and the display have files of their own, so they can be used during a receipt without
// touching its lines.
class FunzioniItalRetail : public FiscalDriver {
public:
    void resetState() override { receipt_ = {}; }

protected:
    FiscalResult ApriScontrino(const QString&) override {
        FiscalSteps s(kUnit, "ApriScontrinoITAL_RETAIL");
        s.step([&] { receipt_.open(workingFile("Scontrino.txt"), {"OPENSF"}); });
        return s.result();
    }

    FiscalResult ESEGUIVENDITA(const FiscalLine& l) override {
        FiscalSteps s(kUnit, "ESEGUIVENDITA");
        s.step([&] {
            // The name is cut to 22 characters and its commas become blanks, since a comma would
            // shift the fields after it: "Pane,latte" goes out as "Pane latte".
            receipt_.append("PLU," + cleanField(l.description.left(22), ",") + "," +
                            amountShownPointed(l.unitPrice.value_or(platform::Currency())) + "," +
                            departmentOrOne(l.department) + "," + deviceQuantity(l.quantity));
        });
        return s.result();
    }

    FiscalResult ApplicaSconto(std::optional<platform::Currency> importo) override {
        if (!importo) return FiscalResult::NotApplicable;
        return appendToReceipt(kUnit, "ApplicaSconto", receipt_, {"SCV," + amountShownPointed(*importo)});
    }

    FiscalResult StampaResto(std::optional<platform::Currency> importo) override {
        FiscalSteps s(kUnit, "StampaResto");
        platform::Currency tendered;
        // A step of its own: if the amount cannot be had, the failure is logged and the line is
        // still written with the default amount, but the result stays Failed.
        s.step([&] { tendered = givenAmount(importo); });
        // The amount is passed in hundredths, so 20.50 becomes 2050 before the "H".
        s.step([&] { receipt_.append(amountShortest(tendered * 100) + "H"); });
        return s.result();
    }

    FiscalResult ChiudiScontrino(std::optional<platform::Currency>) override {
        static const char* const payments[] = {"CASH", "CASH", "BMAT", "CARD", "TICK", "ASS"};
        // The payment form is read at the close, so the till's choice at that moment counts. Form
        // 3 gives "CARD"; a number outside 1 to 5, such as 0 or 9, uses entry 0, "CASH".
        const qint16 form = cashDeskFiscalView().paymentForm();
        return closeReceipt(kUnit, receipt_, payments[form >= 1 && form <= 5 ? form : 0], InviaStampa);
    }

    FiscalResult ApriCassettoOp(const QString&) override {
        return sendCommandFile(kUnit, "ApriCassetto", workingFile("Cassetto.txt"), {"DRW"}, InviaStampa);
    }

    FiscalResult LetturaFiscale(qint16) override {
        // The closure type is not looked at: each one sends the same line. It takes over the
        // receipt's file, so a receipt in progress is dropped.
        return sendClosure("ITAL_RETAIL", receipt_, workingFile("Scontrino.txt"), {"EOD"}, InviaStampa);
    }

    FiscalResult ClearAutomatico() override { return MessaggioDisplay(kIdleRow1, kIdleRow2); }

    // A double quote inside a row would end the device's text field early.
    FiscalResult MessaggioDisplay(const QString& riga1, const QString& riga2) override {
        const QString dq = "\"";
        // The closing quote comes before the row number, and " Euro" is added inside the second
        // row's quotes: a second row of 12 is sent as "12 Euro"2%.
        return sendCommandFile(kUnit, "MessaggioDisplayITAL_RETAIL", workingFile("Display.txt"),
                               {dq + cleanField(riga1, dq) + dq + "1%", dq + cleanField(riga2, dq) + " Euro" + dq + "2%"},
                               InviaStampa);
    }

private:
    static FiscalResult InviaStampa(const QString& file) {
        return handOverToProgram(file, kUnit, "InviaStampaITAL_RETAIL err.trace:");
    }

    ReceiptSession receipt_;
};

// The driver is a static object inside its function, so this call constructs it if needed and the
// registered pointer stays valid while the program runs.
const bool registered = registerFiscalDriver(FiscalFamily::ItalRetail, &funzioniItalRetail());

}  // namespace

FiscalDriver& funzioniItalRetail() {
    static FunzioniItalRetail driver;
    return driver;
}
