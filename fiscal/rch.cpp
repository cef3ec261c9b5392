// RCH: "=" command lines after a three-line header, handed over as Scontrino.inp in the device
// folder; the device program answers by writing Scontrino.out.
#include "core/base/errorlog.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/mainservices.h"
#include "fiscal/amounts.h"
#include "fiscal/filefamilies.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/handover.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kUnit = QStringLiteral("FUNZIONI_RCH");

class FunzioniRCH : public FiscalDriver {
public:
    void resetState() override {
        tendered_.clear();
        receipt_ = {};
    }

protected:
    FiscalResult Init() override { return sendCommandFile("InitRCH", "InitRCH", inp(), header({"=K"}), InviaStampaRCH); }

    FiscalResult ApriScontrino(const QString&) override {
        FiscalSteps s(kUnit, "ApriScontrinoRCH");
        tendered_.clear();
        s.step([&] { receipt_.open(inp(), header({"=K"})); });
        return s.result();
    }

    FiscalResult ESEGUIVENDITA(const FiscalLine& l) override {
        FiscalSteps s(kUnit, "ESEGUIVENDITA");
        platform::Currency amount;
        s.step([&] { amount = givenAmount(l.unitPrice) * quantityValue(givenQuantity(l.quantity)); });
        const QString description = cleanField(l.description.left(22), ")");
        s.step([&] {
            receipt_.append("=R" + departmentOrOne(l.department) + "/$" + amountShownDigits(amount) + "/(" +
                            description + ")");
        });
        return s.result();
    }

    FiscalResult ApplicaSconto(std::optional<platform::Currency> importo) override {
        if (!importo) return FiscalResult::NotApplicable;
        return appendToReceipt(kUnit, "ApplicaSconto", receipt_, {"=S", "=V-/$" + amountShownDigits(*importo)});
    }

    FiscalResult StampaResto(std::optional<platform::Currency>) override { return tendered_.note(); }

    FiscalResult ChiudiScontrino(std::optional<platform::Currency>) override {
        QString line = "=T1";
        if (tendered_.noted()) line += "/$" + tendered_.hundredthsAtClose();
        return closeReceipt(kUnit, receipt_, line, InviaStampaRCH);
    }

    FiscalResult ApriCassettoOp(const QString&) override {
        return sendCommandFile(kUnit, "ApriCassetto", workingFile("Cassetto.txt"), header({"=C86"}), InviaStampaRCH);
    }

    // The closure's file is not the receipt's: a receipt in progress stays open. A device program
    // that does not answer has been told of by the hand-over itself.
    FiscalResult LetturaFiscale(qint16) override {
        ReceiptSession none;
        return sendClosure("RCH", none, workingFile("Scontrino.txt"), header({"=C3", "=C10"}), InviaStampaRCH, true);
    }

    // Its display shows nothing.
    FiscalResult ClearAutomatico() override { return MessaggioDisplay(kIdleRow1, kIdleRow2); }

private:
    static QString inp() { return workingFile("Scontrino.inp"); }

    static QStringList header(const QStringList& commands) {
        return QStringList{fiscalSettings().PortaCOM, "9600,N,8,1", "n"} + commands;
    }

    // Copies the file as Scontrino.inp into the device folder and waits for Scontrino.out. A
    // command left untaken is withdrawn, so it cannot print later.
    static FiscalResult InviaStampaRCH(const QString& file) {
        const QString object = QStringLiteral("Modulo Funzioni rch");
        try {
            const QString in = platform::localPath(deviceFile("Scontrino.inp"));
            const QString out = platform::localPath(deviceFile("Scontrino.out"));
            QFile::remove(in);
            // An answer still there belongs to an earlier command: only a fresh one answers this.
            if (QFileInfo::exists(out) && !QFile::remove(out))
                throw AppError(ErrNo::PermissionDenied, QStringLiteral("Permission denied: ") + deviceFile("Scontrino.out"));
            if (!QFile::copy(platform::localPath(file), in))
                throw AppError(ErrNo::PathNotFound, QStringLiteral("Copia non riuscita: ") + deviceFile("Scontrino.inp"));
            Pausa(50);
            if (!fiscalSettings().Interfaccia.isEmpty()) {
                try {
                    startCommand(fiscalSettings().Interfaccia, {}, WindowStyle::MaximizedFocus);
                } catch (...) {
                    // The program may be running already: its answer decides.
                    const AppError e = currentError();
                    TracciaErrore(e, object, e.description);
                }
            }
            for (int failed = 0; failed < 10; ++failed) {
                Pausa(600);
                if (QFileInfo::exists(out)) {
                    QFile::remove(in);
                    QFile::remove(out);
                    return FiscalResult::Ok;
                }
            }
            if (!withdrawCommand(deviceFile("Scontrino.inp"))) return FiscalResult::Ok;  // taken at the last moment
            NewMsgBox("Registratore non risponde", 0);
            throw AppError(fiscalerr::DeviceError, QStringLiteral("Registratore non risponde"));
        } catch (...) {
            const AppError e = currentError();
            return fiscalFailure(e, object, e.description);
        }
    }

    TenderedNote tendered_;
    ReceiptSession receipt_;
};

const bool registered = registerFiscalDriver(FiscalFamily::Rch, &funzioniRCH());

}  // namespace

FiscalDriver& funzioniRCH() {
    static FunzioniRCH driver;
    return driver;
}
