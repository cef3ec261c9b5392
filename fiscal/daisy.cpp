// Daisy: command lines handed over by rewriting the trigger file ZonaScontrini\DEFEXEC.TXT once the
// device program has taken the previous one.
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/forms/mainservices.h"
#include "fiscal/amounts.h"
#include "fiscal/filefamilies.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/handover.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>
#include <cmath>

namespace {

const QString kUnit = QStringLiteral("FUNZIONI_Daisy");

class FunzioniDaisy : public FiscalDriver {
public:
    void resetState() override {
        total_ = 0;
        receipt_ = {};
    }

protected:
    FiscalResult Init() override {
        total_ = 0;
        return FiscalResult::Ok;
    }

    FiscalResult ApriScontrino(const QString&) override {
        FiscalSteps s(kUnit, "ApriScontrinoDaisy");
        total_ = 0;
        s.step([&] { receipt_.open(workingFile("Scontrino.txt")); });
        return s.result();
    }

    FiscalResult ESEGUIVENDITA(const FiscalLine& l) override {
        FiscalSteps s(kUnit, "ESEGUIVENDITA");
        // The quantity is written whatever the price: a price that is no number leaves the total as
        // it was and its own field empty.
        const QString quantity = deviceQuantity(l.quantity);
        QString price;
        s.step([&] {
            const platform::Currency value = givenAmount(l.unitPrice);
            price = amountAsShown(value);
            total_ += value * quantityValue(givenQuantity(l.quantity));
        });
        const QString description = cleanField(l.description.left(22), ";");
        s.step([&] {
            receipt_.append("S,1,______,_,__;" + description + ";" + price + ";" + quantity + ";1;1;2;0;0;");
        });
        return s.result();
    }

    FiscalResult ApplicaSconto(std::optional<platform::Currency> importo) override {
        if (!importo) return FiscalResult::NotApplicable;
        FiscalSteps s(kUnit, "ApplicaSconto");
        double percent = 0;
        s.step([&] {
            const platform::Currency value = importo->rounded(2);
            if (total_ == platform::Currency()) throw AppError(11, QStringLiteral("Division by zero"));
            percent = halfEvenCents(value.toDouble() / total_.toDouble() * 100);
        });
        s.step([&] { receipt_.append("C,1,______;_;__;1;" + deviceNumber(percent) + ";;;;"); });
        return s.result();
    }

    FiscalResult StampaResto(std::optional<platform::Currency> importo) override {
        FiscalSteps s(kUnit, "StampaResto");
        platform::Currency value;
        s.step([&] { value = givenAmount(importo); });
        s.step([&] { receipt_.append("P,1,______;_;__;" + amountShortest(value * 100)); });
        return s.result();
    }

    FiscalResult ChiudiScontrino(std::optional<platform::Currency>) override {
        return closeReceipt(kUnit, receipt_, "T,1,______,_,__;4;;;;;", InviaStampaDaisy);
    }

    FiscalResult ApriCassettoOp(const QString&) override {
        return sendCommandFile(kUnit, "ApriCassetto", workingFile("Cassetto.txt"), {"X,1,______;_;__;DRAWER;100;"},
                               InviaStampaDaisy);
    }

    FiscalResult LetturaFiscale(qint16) override {
        return sendClosure("Daisy", receipt_, workingFile("Scontrino.txt"), {"P,1,______;_;__;"}, InviaStampaDaisy);
    }

    FiscalResult ClearAutomatico() override { return MessaggioDisplay(kIdleRow1, kIdleRow2); }

    FiscalResult MessaggioDisplay(const QString& riga1, const QString& riga2) override {
        return sendCommandFile(kUnit, "MessaggioDisplayDaisy", workingFile("Display.txt"),
                               {"P,1,______;_;__;3;" + cleanField(riga1, ""), "P,1,______;_;__;4;" + cleanField(riga2, "")},
                               InviaStampaDaisy);
    }

private:
    // Waits up to 20 s for the device program to take the previous trigger, then writes the new
    // one. A trigger still there is never overwritten: that command would be lost.
    static FiscalResult InviaStampaDaisy(const QString& file) {
        const QString trigger = workingFile("DEFEXEC.TXT");
        for (int i = 0; i < 100 && QFileInfo::exists(platform::localPath(trigger)); ++i) Pausa(200);
        if (QFileInfo::exists(platform::localPath(trigger)))
            return fiscalFailure(
                AppError(fiscalerr::DeviceBusy, QStringLiteral("Il dispositivo non ha preso il comando precedente")),
                kUnit, "InviaStampaDaisy");
        try {
            writeCommandFile(trigger, platform::readLines(file));
            return FiscalResult::Ok;
        } catch (...) {
            const FiscalResult r = fiscalFailure(kUnit, "InviaStampaDaisy");
            showPortMessage();
            return r;
        }
    }

    platform::Currency total_;
    ReceiptSession receipt_;
};

const bool registered = registerFiscalDriver(FiscalFamily::Daisy, &funzioniDaisy());

}  // namespace

FiscalDriver& funzioniDaisy() {
    static FunzioniDaisy driver;
    return driver;
}
