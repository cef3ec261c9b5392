// Wincor Nixdorf: command lines handed over as a data file SR_DATI.nnn followed by a start file
// SR_START.nnn in the device folder (nnn: the port number).
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "fiscal/amounts.h"
#include "fiscal/filefamilies.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/handover.h"
#include "platform/textfile.h"

namespace {

const QString kUnit = QStringLiteral("FUNZIONI_WINCOR");

// Sale lines gather in the receipt session until the closing hands them to InviaStampaWINCOR; the
// drawer and the daily closure are given the same function. receipt_ therefore carries state from
// ApriScontrino to ChiudiScontrino, and resetState drops it.
class FunzioniWincorNixford : public FiscalDriver {
public:
    void resetState() override { receipt_ = {}; }

protected:
    FiscalResult ApriScontrino(const QString&) override {
        FiscalSteps s(kUnit, "ApriScontrinoWINCOR");
        s.step([&] { receipt_.open(workingFile("Scontrino.txt")); });
        return s.result();
    }

    FiscalResult ESEGUIVENDITA(const FiscalLine& l) override {
        FiscalSteps s(kUnit, "ESEGUIVENDITA");
        // Cut to 22 characters before cleaning. Comma and semicolon separate and end the commands,
        // so the text must not bring its own.
        const QString description = cleanField(l.description.left(22), ",;").trimmed();
        // A department that is missing or not above zero is sold on department 1.
        const QString department = leadingNumber(l.department) > 0 ? l.department : QStringLiteral("1");
        QString cents = QStringLiteral("0");
        // The price goes out in cents: 2.50 on department 2 gives PLUD,C1,N2,P250 at the head of
        // the line.
        s.step([&] { cents = amountShortest(givenAmount(l.unitPrice) * 100); });
        s.step([&] {
            receipt_.append("PLUD,C1,N" + department + ",P" + cents + ",Q" + deviceQuantity(l.quantity) +
                            ",:" + description + ";");
        });
        return s.result();
    }

    FiscalResult ApplicaSconto(std::optional<platform::Currency> valore) override {
        if (!valore) return FiscalResult::NotApplicable;
        // The setting decides whether the figure is sent as a percentage (DISC,%) or as a value
        // (COST,V).
        const QString kind = cashDeskSettings().SCONTO_PERCENTUALE ? "DISC,%" : "COST,V";
        return appendToReceipt(kUnit, "ApplicaSconto", receipt_, {"SUBT;", kind + amountShownDigits(*valore) + ";"});
    }

    FiscalResult ChiudiScontrino(std::optional<platform::Currency>) override { return closeReceipt(kUnit, receipt_, "CASH;", InviaStampaWINCOR); }

    FiscalResult ApriCassettoOp(const QString&) override {
        return sendCommandFile(kUnit, "ApriCassetto", workingFile("Cassetto.txt"), {"OPEN,N1;"}, InviaStampaWINCOR);
    }

    FiscalResult LetturaFiscale(qint16) override {
        return sendClosure("WINCOR", receipt_, workingFile("Scontrino.txt"), {"ZKEY;", "FUNC,N1;"}, InviaStampaWINCOR);
    }

private:
    // Port 3 gives the suffix 003; a text that is not a whole number is used as it stands.
    static QString portSuffix() {
        const QString port = fiscalSettings().PortaCOM;
        bool numeric = false;
        const int n = port.trimmed().toInt(&numeric);
        return numeric ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : port;
    }

    static FiscalResult InviaStampaWINCOR(const QString& file) {
        PassoErrore = 0;
        QStringList lines;
        try {
            // Read whole first, so an unreadable command file stops here with nothing written to
            // the device folder.
            lines = platform::readLines(file);
        } catch (...) {
            const FiscalResult r = fiscalFailure(kUnit, "InviaStampaWINCOR err.trace:0");
            showPortMessage();
            return r;
        }
        PassoErrore = 1;
        FiscalSteps s(kUnit, "InviaStampaWINCOR err.trace:1");
        // The start file is empty, its name alone being the signal. It must come second and
        // depends on the data file step, so a failed data file gives no start signal.
        if (s.step([&] { writeCommandFile(deviceFile("SR_DATI." + portSuffix()), lines); }))
            s.step([&] { platform::writeText(deviceFile("SR_START." + portSuffix()), QString()); });
        Pausa(300);
        return s.result();
    }

    ReceiptSession receipt_;
};

const bool registered = registerFiscalDriver(FiscalFamily::WincorNixdorf, &funzioniWincor());

}  // namespace

FiscalDriver& funzioniWincor() {
    static FunzioniWincorNixford driver;
    return driver;
}
