// CUSTOM and EDIT: command files in ZonaScontrini sent line by line on the till's serial line,
// with nothing added to the lines. EDIT opens the line with XON/XOFF, waits 50 ms before each
// line and deletes a file once it is sent; CUSTOM keeps its files.
#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translationpieces.h"
#include "core/forms/mainservices.h"
#include "fiscal/amounts.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/handover.h"
#include "fiscal/serialfamilies.h"
#include "fiscal/serialline.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFile>

namespace {

// The sale line of both families: the description cut to 22 characters, the department defaulted
// to 1 when its leading number is not above 0, the quantity as given.
QString saleLine(const FiscalLine& l, const QString& cents) {
    const QString department = leadingNumber(l.department) > 0 ? l.department : QStringLiteral("1");
    return "\"" + quotedCommandText(l.description.left(22)) + "\"" + deviceQuantity(l.quantity) + "*" +
           cents + "H" + department + "R";
}

// Sends the lines of a file on the till's line, opening it with the station's settings when it is
// closed (a line already open keeps its settings).
void sendLines(const QString& file, QSerialPort::FlowControl flow, int gapMs) {
    FiscalSerialLine& line = cashDeskSerialLine();
    if (!line.isOpen()) line.open(fiscalPortNumber(), fiscalLineSettings(), flow);
    const QStringList lines = platform::readLines(file);
    for (const QString& l : lines) {
        if (gapMs > 0) Pausa(gapMs);
        line.write(platform::encode1252(l));
    }
}

// --- CUSTOM ---

const QString kCustom = QStringLiteral("FUNZIONI_CUSTOM");

class FunzioniCUSTOM : public FiscalDriver {
public:
    void resetState() override { receipt_ = {}; }

protected:
    FiscalResult Init() override {
        FiscalSteps s(QStringLiteral("InitCustom"), QStringLiteral("InitCustom"));
        s.add(openport());
        if (s.step([] { writeCommandFile(scontrino(), {"K"}); })) s.add(InviaStampaCUSTOM(scontrino()));
        s.add(ClearAutomatico());
        receipt_.discard();
        return s.result();
    }

    FiscalResult ApriScontrino(const QString&) override {
        FiscalSteps s(kCustom, QStringLiteral("ApriScontrinoCUSTOM"));
        s.step([&] { receipt_.open(scontrino(), {"K"}); });
        return s.result();
    }

    FiscalResult ESEGUIVENDITA(const FiscalLine& l) override {
        FiscalSteps s(kCustom, QStringLiteral("ESEGUIVENDITA"));
        s.step([&] { receipt_.append(saleLine(l, amountShortest(l.unitPrice.value_or(platform::Currency()) * 100))); });
        return s.result();
    }

    FiscalResult ApplicaSconto(std::optional<platform::Currency> importo) override {
        if (!importo) return FiscalResult::NotApplicable;
        return appendToReceipt(kCustom, QStringLiteral("ApplicaSconto"), receipt_, {"=" + amountAsShown(*importo) + "H4M"});
    }

    FiscalResult StampaResto(std::optional<platform::Currency> importo) override {
        FiscalSteps s(kCustom, QStringLiteral("StampaResto"));
        s.step([&] { receipt_.append(amountShortest(givenAmount(importo) * 100) + "H"); });
        return s.result();
    }

    FiscalResult ChiudiScontrino(std::optional<platform::Currency>) override {
        return closeReceipt(kCustom, receipt_, QStringLiteral("1T"), InviaStampaCUSTOM);
    }

    FiscalResult ApriCassettoOp(const QString&) override {
        return sendCommandFile(kCustom, QStringLiteral("ApriCassetto"), workingFile("Cassetto.txt"), {"a"},
                               InviaStampaCUSTOM);
    }

    FiscalResult LetturaFiscale(qint16 tipo) override {
        try {
            receipt_.discard();
            writeCommandFile(scontrino(), {tipo == 1 ? "1F" : "2F"});
        } catch (...) {
            return closureFailure(QStringLiteral("CUSTOM"), true);
        }
        return InviaStampaCUSTOM(scontrino());  // a failed send has told the user already
    }

    FiscalResult ClearAutomatico() override { return MessaggioDisplay(kIdleRow1, kIdleRow2); }

    FiscalResult MessaggioDisplay(const QString& riga1, const QString& riga2) override {
        return sendCommandFile(kCustom, QStringLiteral("MessaggioDisplayCUSTOM"), workingFile("Display.txt"),
                               {"\"" + quotedCommandText(riga1) + "\"1%", "\"" + quotedCommandText(riga2) + " Euro\"2%"},
                               InviaStampaCUSTOM);
    }

private:
    static QString scontrino() { return workingFile("Scontrino.txt"); }

    // The till's line closed and opened again on PortaCOM with the station's settings (openport).
    static FiscalResult openport() {
        const QString object = QStringLiteral("Errore generico in apertura porta:") + fiscalSettings().PortaCOM;
        FiscalSteps s(object, QStringLiteral("openport"));
        FiscalSerialLine& line = cashDeskSerialLine();
        s.step([&] {
            if (line.isOpen()) line.close();
        });
        s.step([&] {
            line.open(fiscalPortNumber(), fiscalLineSettings(), flowControlFromSetting(fiscalSettings().FlussoDatiCOM));
        });
        return s.result();
    }

    // A send that fails stops there and tells the user which port was used; it is a failure of
    // the operation (NumeroErrore), not a line of the error log.
    static FiscalResult InviaStampaCUSTOM(const QString& file) {
        try {
            sendLines(file, QSerialPort::NoFlowControl, 0);
            return FiscalResult::Ok;
        } catch (...) {
            const AppError e = currentError();
            if (NumeroErrore == 0) NumeroErrore = e.number != 0 ? e.number : fiscalerr::DeviceError;
            MsgBox(
                translatePiece(QStringLiteral("Porta di collegamento non corretta. COM=")) + fiscalSettings().PortaCOM,
                vb::OKCancel, QStringLiteral("Stampa scontrino"));
            return FiscalResult::Failed;
        }
    }

    ReceiptSession receipt_;
};

// --- EDIT ---

const QString kEdit = QStringLiteral("FUNZIONI_EDIT");

class FunzioniEDIT : public FiscalDriver {
public:
    void resetState() override { tendered_.clear(); }

protected:
    FiscalResult Init() override {
        return sendCommandFile(QStringLiteral("InitEDIT"), QStringLiteral("InitEDIT"), inp(), {"K"}, InviaStampaEDIT);
    }

    FiscalResult ApriScontrino(const QString&) override {
        FiscalSteps s(kEdit, QStringLiteral("ApriScontrinoEDIT"));
        tendered_.clear();
        s.step([] { writeCommandFile(inp(), {"K"}); });
        return s.result();
    }

    // A line without an open receipt starts a new file (without "K"): the file of the last receipt
    // was deleted when it was sent.
    FiscalResult ESEGUIVENDITA(const FiscalLine& l) override {
        FiscalSteps s(kEdit, QStringLiteral("ESEGUIVENDITA"));
        s.step([&] { appendCommand(inp(), saleLine(l, amountShownDigits(l.unitPrice.value_or(platform::Currency())))); });
        return s.result();
    }

    FiscalResult ApplicaSconto(std::optional<platform::Currency> importo) override {
        if (!importo) return FiscalResult::NotApplicable;
        FiscalSteps s(kEdit, QStringLiteral("ApplicaSconto"));
        s.step([&] {
            appendCommand(inp(), QStringLiteral("="));
            appendCommand(inp(), amountShownDigits(*importo) + "H4M");
        });
        return s.result();
    }

    FiscalResult StampaResto(std::optional<platform::Currency>) override { return tendered_.note(); }

    FiscalResult ChiudiScontrino(std::optional<platform::Currency>) override {
        FiscalSteps s(kEdit, QStringLiteral("ChiudiScontrino"));
        const QString line = tendered_.noted() ? tendered_.hundredthsAtClose() + "H1T" : QStringLiteral("1T");
        if (s.step([&] { appendCommand(inp(), line); })) s.add(InviaStampaEDIT(inp()));
        return s.result();
    }

    FiscalResult ApriCassettoOp(const QString&) override {
        return sendCommandFile(kEdit, QStringLiteral("ApriCassetto"), workingFile("Cassetto.txt"), {"a"},
                               InviaStampaEDIT);
    }

    FiscalResult LetturaFiscale(qint16) override {
        return sendClosure(QStringLiteral("EDIT"), none_, workingFile("Scontrino.txt"), {"1F"}, InviaStampaEDIT);
    }

private:
    static QString inp() { return workingFile("Scontrino.inp"); }

    // The lines go 50 ms apart; a file sent whole is deleted, one that failed stays for a look.
    static FiscalResult InviaStampaEDIT(const QString& file) {
        try {
            sendLines(file, QSerialPort::SoftwareControl, 50);
            if (!QFile::remove(platform::localPath(file)))
                throw AppError(ErrNo::PermissionDenied, QStringLiteral("Permission denied: ") + file);
            return FiscalResult::Ok;
        } catch (...) {
            const AppError e = currentError();
            return fiscalFailure(e, QStringLiteral("Modulo Funzioni EDIT"), e.description);
        }
    }

    TenderedNote tendered_;
    ReceiptSession none_;
};

const bool registered = registerFiscalDriver(FiscalFamily::Custom, &funzioniCUSTOM()) &&
                        registerFiscalDriver(FiscalFamily::Edit, &funzioniEDIT());

}  // namespace

QString quotedCommandText(const QString& text) { return cleanField(text, QString()).replace('"', QStringLiteral("\"\"")); }

FiscalDriver& funzioniCUSTOM() {
    static FunzioniCUSTOM driver;
    return driver;
}

FiscalDriver& funzioniEDIT() {
    static FunzioniEDIT driver;
    return driver;
}
