// Micrelec: slash-separated records, copied into the device folder as scontrino.tx when the
// place is free.
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "fiscal/amounts.h"
#include "fiscal/filefamilies.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/handover.h"

namespace {

const QString kUnit = QStringLiteral("FUNZIONI_Micrelec");

// A missing value is sent as the default amount, so the record keeps its number of fields.
QString price(std::optional<platform::Currency> value) { return amountShownWithPoint(value.value_or(platform::Currency())); }

// The fiscal and the non-fiscal receipt have separate sessions and files, so both can be in
// progress at once. The amount tendered is held in memory and reaches the file only with the
// closing record.
class FunzioniMicrelec : public FiscalDriver {
public:
    void resetState() override {
        tendered_ = false;
        tenderedAmount_ = 0;
        receipt_ = {};
        nonFiscal_ = {};
    }

protected:
    FiscalResult ApriScontrino(const QString&) override {
        FiscalSteps s(kUnit, "ApriScontrinoMicrelec");
        // Keeps the previous receipt's tender out of this one. The old amount may stay, since it
        // is read only while the flag is set.
        tendered_ = false;
        s.step([&] { receipt_.open(workingFile("scontrino.txt")); });
        return s.result();
    }

    // A department the table does not know fails the line: it would be sold on another VAT rate.
    FiscalResult ESEGUIVENDITA(const FiscalLine& l) override {
        FiscalSteps s(kUnit, "ESEGUIVENDITA");
        s.step([&] {
            // Resolved before anything is appended, so an unknown department, or a number beyond
            // 16 bits, leaves the receipt file unchanged.
            const std::optional<FiscalDepartment> d = fiscalDepartment(toInt16(readRegionalNumber(l.department)));
            if (!d) throw AppError(fiscalerr::DeviceError, QStringLiteral("Reparto sconosciuto: ") + l.department);
            // The name is cut to 20 characters and its slashes become blanks, since a slash ends a
            // field: "Vino 1/2" goes out as "Vino 1 2". The department and VAT codes come from the
            // table entry, not from the sale line.
            receipt_.append("3/S/" + cleanField(l.description.left(20), "/") + "//" +
                            deviceQuantity(l.quantity) + "/" + price(l.unitPrice) + "/" +
                            QString::number(d->Cod) + "/" + QString::number(d->Iva));
        });
        return s.result();
    }

    FiscalResult ApplicaSconto(std::optional<platform::Currency> importo) override {
        if (!importo) return FiscalResult::NotApplicable;
        return appendToReceipt(kUnit, "ApplicaSconto", receipt_, {"U/", "4/" + price(importo) + "/SCONTO./SCONTO./0/0/1/"});
    }

    FiscalResult StampaResto(std::optional<platform::Currency> importo) override {
        // Writes no line; ChiudiScontrino puts the amount into its record. A call without an
        // amount still replaces an earlier one, by the default amount.
        tendered_ = true;
        tenderedAmount_ = importo.value_or(platform::Currency());
        return FiscalResult::Ok;
    }

    FiscalResult ChiudiScontrino(std::optional<platform::Currency>) override {
        // The flag is not cleared here but by the next ApriScontrino or a reset.
        const platform::Currency amount = tendered_ ? tenderedAmount_ : platform::Currency();
        return closeReceipt(kUnit, receipt_, "5/1/" + amountShortest(amount) + "//1.000000/SALDO/",
                            InviaStampaMicrelec);
    }

    FiscalResult ApriCassettoOp(const QString&) override {
        return sendCommandFile(kUnit, "ApriCassetto", workingFile("Cassetto.txt"), {"q/3"}, InviaStampaMicrelec);
    }

    FiscalResult LetturaFiscale(qint16 tipo) override {
        // Types 2, 3 and 4 have their own records, and any other value, 1 included, falls to the
        // last one.
        const char* record = tipo == 2 ? "x/4/1/3////" : tipo == 3 ? "x/8/1/3////" : tipo == 4 ? "x/1/1/3////"
                                                                                           : "x/7/1/3////";
        return sendClosure("Micrelec", receipt_, workingFile("scontrino.txt"), {record}, InviaStampaMicrelec);
    }

    FiscalResult ApriScontrinoNF() override {
        FiscalSteps s(kUnit, "ApriScontrinoNF_Micrelec");
        // The header record is written as part of the opening, so the session opens only if that
        // write succeeds.
        s.step([&] { nonFiscal_.open(nonFiscalFile(), {"7/1/1/SCONTRINO NON FISCALE/"}); });
        return s.result();
    }

    FiscalResult StampaRigaNF(const QString& testo, const QString&) override {
        // The text is cut to 32 characters before its slashes become blanks, which keeps the
        // record at one text field.
        return appendToReceipt(kUnit, "StampaRigaNF_Micrelec", nonFiscal_, {"7/1/1/" + cleanField(testo.left(32), "/") + "/"});
    }

    FiscalResult ChiudiScontrinoNF(const QString& totale) override {
        FiscalSteps s(kUnit, "ChiudiScontrinoNF_Micrelec");
        QString file;
        if (s.step([&] {
                // An empty total leaves out only the total line; the end record is written in both
                // cases. If one of these lines fails, the receipt stays open and no file is handed
                // over.
                if (!totale.isEmpty())
                    nonFiscal_.append("7/1/1/Totale: " + QString(10, ' ') + FormattaEuro(totale, false) + "/");
                nonFiscal_.append("w/1/7/");
                file = nonFiscal_.close();
            }))
            s.add(InviaStampaMicrelec(file));
        return s.result();
    }

private:
    static QString nonFiscalFile() { return station().programFolder + "\\scontrinoNF.txt"; }

    static FiscalResult InviaStampaMicrelec(const QString& file) {
        // Receipts, drawer commands and closures all arrive under this one name, so each has to
        // wait until the device has taken the one before. The folder is read from the settings at
        // each call.
        return handOverWhenFree(file, deviceFile("scontrino.tx"), kUnit, "InviaStampaMicrelec err.trace:");
    }

    bool tendered_ = false;
    platform::Currency tenderedAmount_;
    ReceiptSession receipt_, nonFiscal_;
};

// Constructs the driver if needed; being a static object of its function, it stays valid for the
// registry while the program runs.
const bool registered = registerFiscalDriver(FiscalFamily::Micrelec, &funzioniMicrelec());

}  // namespace

FiscalDriver& funzioniMicrelec() {
    static FunzioniMicrelec driver;
    return driver;
}
