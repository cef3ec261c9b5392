// Ditron: text commands either passed one at a time to the ECR control of the host window
// (StFisc.ini of the database root [DriverStampa] usaOCX "Vero", the default) or collected in
// ZonaScontrini\Scontrino.txt and handed over as Scontrino.txt in the device folder.
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/settingrules.h"
#include "fiscal/amounts.h"
#include "fiscal/devicehost.h"
#include "fiscal/ditron.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/handover.h"

using platform::com::InvokeKind;
using platform::com::Variant;

namespace {

const QString kUnit = QStringLiteral("FUNZIONI_Ditron");

// Command texts stand between single quotes, so an apostrophe inside is doubled: L'ORO becomes
// L''ORO.
QString quoted(const QString& text) { return QString(text).replace('\'', QStringLiteral("''")); }

// Drives the device over one of two channels, chosen by Init and kept in control_. On the control
// channel, opening a receipt connects, each command is sent at once and closing the fiscal receipt
// disconnects. On the file channel, receipt_ collects the lines between opening and closing, and
// InviaStampaDitron hands the finished file over. Receipt commands go through write(), stand-alone
// ones through document(), so most methods only compose the command text.
class FunzioniDITRON : public FiscalDriver {
public:
    void resetState() override {
        control_ = false;
        receipt_ = {};
    }
    bool controlChannel() const { return control_; }
    // The discount keeps the decimals its text shows (2,50 is sent as 2.50, 1,5 as 1.5); the
    // grouping marks are dropped.
    FiscalResult perform(const FiscalCall& c) override {
        // ApplicaSconto receives the amount alone, so the text is kept here before the base class
        // carries out the call.
        if (c.op == FiscalOp::ApplicaSconto) discountText_ = c.arg(0);
        return FiscalDriver::perform(c);
    }

protected:
    FiscalResult Init() override {
        FiscalSteps s(QStringLiteral("FUNZIONI_InitDitron"), QStringLiteral("InitDitron"));
        s.step([&] {
            // Compared without regard to letter case; any value other than Vero selects the file
            // channel.
            control_ = LeggiIni(settings::filePath(settings::File::RootStFisc), "DriverStampa", "usaOCX", "Vero")
                           .toUpper() == "VERO";
        });
        if (control_) {
            s.step([] { connect(); });
            s.step([] { command("CLEAR"); });
            s.step([] { command("CHIAVE REG"); });
            s.step([] { disconnect(); });
        } else {
            // The start commands use the same Scontrino.txt as receipts, so a receipt still being
            // collected is given up first.
            receipt_.discard();
            s.add(sendCommandFile(QStringLiteral("FUNZIONI_InitDitron"), QStringLiteral("InitDitron"), scontrino(),
                                  {"CLEAR", "CHIAVE REG"}, InviaStampaDitron));
        }
        return s.result();
    }

    FiscalResult ApriScontrino(const QString&) override {
        FiscalSteps s(kUnit, QStringLiteral("ApriScontrinoDitron"));
        // The connection opened here stays open for the sale lines and is released by
        // ChiudiScontrino. The department argument is not used.
        if (control_) s.step([] { connect(); });
        else s.step([&] { receipt_.open(scontrino()); });
        return s.result();
    }

    FiscalResult ESEGUIVENDITA(const FiscalLine& l) override {
        FiscalSteps s(kUnit, QStringLiteral("ESEGUIVENDITA"));
        // Cut to 32 characters before the apostrophes are doubled, so the limit counts the text's
        // own characters and cannot split a doubled pair.
        const QString description = quoted(l.description.left(32));
        // A line without quantity is sold as one piece, and one without unit price at zero.
        const QString quantity = l.quantity ? deviceQuantity(*l.quantity) : QStringLiteral("1");
        const QString price = amountShownWithPoint(l.unitPrice.value_or(platform::Currency()));
        const QString line = "VEND REP=" + departmentOrOne(l.department) + ", PREZZO=" + price + ", QTY=" + quantity +
                             ", DES='" + description + "'";
        // The control gets the whole line in lower case, description included, while the file
        // keeps the case. With the description L'ORO, the file has DES='L''ORO' and the control
        // receives des='l''oro'.
        write(s, {line.toLower()}, {line});
        return s.result();
    }

    FiscalResult ChiudiScontrino(std::optional<platform::Currency>) override {
        // The amount is ignored on both channels; on the file channel the closing command
        // completes the collected receipt, which is then handed over.
        if (!control_) return closeReceipt(kUnit, receipt_, QStringLiteral("chius t=1"), InviaStampaDitron);
        FiscalSteps s(kUnit, QStringLiteral("ChiudiScontrino"));
        s.step([] { command("chius t=1"); });
        s.step([] { disconnect(); });
        return s.result();
    }

    FiscalResult ApplicaSconto(std::optional<platform::Currency> importo) override {
        // Without a figure nothing is written and the open receipt stays as it was.
        if (!importo) return FiscalResult::NotApplicable;
        FiscalSteps s(kUnit, QStringLiteral("ApplicaSconto"));
        const QString cmd = "Sconto val=" + amountWithDecimalsOf(*importo, discountText_) + ",subtot";
        // On the file channel a SUBST line goes before the discount; the control gets the discount
        // alone. An amount of 2.50 whose text was 2,50 gives "Sconto val=2.50,subtot".
        write(s, {cmd}, {"SUBST", cmd});
        return s.result();
    }

    FiscalResult ApriCassettoOp(const QString&) override { return document(QStringLiteral("ApriCassetto"), "TSAPCA"); }

    // Stops at the first failing step and tells the user.
    FiscalResult LetturaFiscale(qint16 tipo) override {
        // The numbers cross over: closure kind 1, from CHIUSURA1, is sent as tipo=2, and any other
        // kind as tipo=1.
        const QString cmd = tipo == 1 ? QStringLiteral("azzgio tipo=2") : QStringLiteral("azzgio tipo=1");
        try {
            if (control_) {
                connect();
                command(cmd);
                disconnect();
            } else {
                receipt_.discard();
                deliverCommandFile(scontrino(), {cmd}, InviaStampaDitron, QStringLiteral("Chiusura non consegnata"));
            }
            return FiscalResult::Ok;
        } catch (...) {
            return closureFailure(QStringLiteral("Ditron"), false);
        }
    }

    FiscalResult ClearAutomatico() override {
        return MessaggioDisplay(QStringLiteral("Euro           0"), QStringLiteral("REGISTRAZIONE "));
    }

    FiscalResult MessaggioDisplay(const QString& riga1, const QString& riga2) override {
        FiscalSteps s(kUnit, QStringLiteral("MessaggioDisplayDitron"));
        s.step([] { connect(); });  // on both channels
        const QString cmd = ditronDisplayCommand(riga1, riga2);
        if (control_) {
            s.step([&] { command(cmd); });
            s.step([] { disconnect(); });
        } else {
            // Display.txt keeps the message apart from Scontrino.txt, where a receipt may be in
            // collection; for that reason receipt_ is not discarded here.
            s.add(sendCommandFile(kUnit, QStringLiteral("MessaggioDisplayDitron"), workingFile("Display.txt"), {cmd},
                                  InviaStampaDitron));
        }
        return s.result();
    }

    FiscalResult ApriScontrinoNF() override {
        FiscalSteps s(kUnit, QStringLiteral("ChiudiScontrinoNF_Ditron"));
        if (control_) {
            s.step([] { connect(); });
            s.step([] { command("nofis apri"); });
        } else {
            // The opening command becomes the first line of the receipt file.
            s.step([&] { receipt_.open(scontrino(), {"nofis apri"}); });
        }
        return s.result();
    }

    FiscalResult StampaRigaNF(const QString& testo, const QString&) override {
        FiscalSteps s(kUnit, QStringLiteral("ChiudiScontrinoNF_Ditron"));
        // Only the first text is printed; the second parameter is ignored.
        const QString cmd = "nofis riga='" + quoted(testo) + "'";
        write(s, {cmd}, {cmd});
        return s.result();
    }

    FiscalResult ChiudiScontrinoNF(const QString&) override {
        FiscalSteps s(kUnit, QStringLiteral("ChiudiScontrinoNF_Ditron"));
        if (control_) {
            s.step([] { command("nofis opz=17"); });
            s.step([] { command("nofis chiudi"); });
            return s.result();
        }
        QString file;
        // The hand-over depends on this step's success, since only then does file name a finished
        // receipt.
        if (s.step([&] {
                receipt_.append("nofis opz=17");
                receipt_.append("nofis chiudi");
                file = receipt_.close();
            }))
            s.add(InviaStampaDitron(file));
        return s.result();
    }

private:
    static QString scontrino() { return workingFile("Scontrino.txt"); }

    // Reaches the control through the host window, which creates it on first use. A failed call
    // throws AppError, so a command that goes wrong is not mistaken for one that was sent.
    static void call(platform::com::DISPID id, std::vector<Variant> args) {
        invokeDevice(DeviceControlName::CoEcrCom1, id, InvokeKind::Method, args);
    }
    // The port is taken from the settings at each connection rather than kept in the driver.
    static void connect() { call(12, {Variant("PORT=" + fiscalSettings().PortaCOM)}); }
    static void disconnect() { call(13, {}); }
    static void command(const QString& cmd) { call(17, {Variant(cmd), Variant(QString())}); }

    // A command of the receipt: sent to the control, or appended to the receipt file.
    void write(FiscalSteps& s, const QStringList& sent, const QStringList& appended) {
        if (control_) {
            for (const QString& c : sent) s.step([&] { command(c); });
        } else {
            s.step([&] {
                for (const QString& l : appended) receipt_.append(l);
            });
        }
    }

    // A command of its own connection, or of its own file handed over at once.
    FiscalResult document(const QString& procedure, const QString& cmd) {
        if (!control_) {
            // The command needs Scontrino.txt for itself, so any receipt in collection is
            // abandoned.
            receipt_.discard();
            return sendCommandFile(kUnit, procedure, scontrino(), {cmd}, InviaStampaDitron);
        }
        FiscalSteps s(kUnit, procedure);
        s.step([] { connect(); });
        s.step([&] { command(cmd); });
        s.step([] { disconnect(); });
        return s.result();
    }

    // Static, so it can be passed as the delivery function to the shared file helpers. The
    // destination name is fixed: Display.txt too arrives in the device folder as Scontrino.txt.
    static FiscalResult InviaStampaDitron(const QString& file) {
        TakenHandOver h;
        h.source = file;
        h.destination = deviceFile(QStringLiteral("Scontrino.txt"));
        h.object = kUnit;
        h.procedure = QStringLiteral("InviaStampaDitron err.trace:");
        h.waitForSource = true;
        h.plainPrompt = true;
        h.tracedSteps = true;
        return handOverTaken(h);
    }

    // Until Init has run, and again after resetState, the driver works on the file channel.
    bool control_ = false;
    ReceiptSession receipt_;
    QString discountText_;
};

// Registers during static initialisation; the accessor builds the driver on demand, so the pointer
// is valid by then.
const bool registered = registerFiscalDriver(FiscalFamily::Ditron, &funzioniDITRON());

}  // namespace

// Lays both rows out in a 40-character text and shows its first and last 16 characters, on the
// operator and customer displays alike. "PANE" and "1,50" are joined by 32 spaces, giving PANE
// plus 12 spaces above and 12 spaces plus 1.50 below.
QString ditronDisplayCommand(const QString& riga1, const QString& riga2) {
    const QString a = riga1.left(32);
    // Rows too long together are cut to 20 characters each: with 25 and 20 the sum is 45, so the
    // upper part shows characters 1 to 16 of the first row and the lower part 5 to 20 of the
    // second. Otherwise the sum is at most 40 and the padding cannot be negative.
    QString text = a.size() + riga2.size() > 40 ? a.left(20) + riga2.left(20) : a + QString(40 - a.size() - riga2.size(), ' ') + riga2;
    text = quoted(text);
    const QString upper = text.left(16);
    // Decimal commas become points in the lower part only.
    const QString lower = text.right(16).replace(',', '.');
    return "vis ope1='" + upper + "', ope2='" + lower + "', cli1='" + upper + "', cli2='" + lower + "'";
}

FiscalDriver& funzioniDITRON() {
    static FunzioniDITRON driver;
    return driver;
}
