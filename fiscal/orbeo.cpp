// Orbeo: the file model ("ORBEO") writes fixed-column ticket records handed over into the ticket
// folder of the register's server program; the control model ("ORBEOOCX") passes tagged command
// text to ZelmoControl (Zelmo1 on the host window). The non-fiscal receipt uses the control on
// both models.
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/dialogs/msgbox.h"
#include "core/settings/stationsettings.h"
#include "fiscal/amounts.h"
#include "fiscal/devicehost.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/handover.h"
#include "fiscal/orbeo.h"

using platform::com::InvokeKind;
using platform::com::Variant;

namespace {

const QString kUnit = QStringLiteral("FUNZIONI_ORBEO");
const QString kTickets = QStringLiteral("c:\\Programmi\\ZELMODrivers\\Engine\\R002410\\Tickets\\1\\");

// A value left-aligned in a column of the width; a wider value cannot be written.
QString column(const QString& value, int width) {
    if (value.size() > width)
        throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Valore troppo lungo per la colonna: ") + value);
    return value.leftJustified(width, ' ');
}


QString discountWord() {
    const QString word = parolaChiave(QStringLiteral("Sconto"));
    return word.isEmpty() ? QStringLiteral("Sconto") : word;
}

class FunzioniOrbeo : public FiscalDriver {
protected:
    FiscalResult Init() override {
        try {
            std::vector<Variant> args{Variant(QString())};
            const qint32 r = invokeDevice(DeviceControlName::Zelmo1, 14, InvokeKind::Method, args).toInt();
            if (r > 0) {
                NewMsgBox(QStringLiteral("Registratore cassa Orbeo non acceso"), 0);
                throw AppError(fiscalerr::DeviceError, QStringLiteral("Open: %1").arg(r));
            }
            return FiscalResult::Ok;
        } catch (...) {
            return fiscalFailure(QStringLiteral("FUNZIONI_Orbeo"), QStringLiteral("InitOrbeo"));
        }
    }

    FiscalResult ApriScontrino(const QString&) override {
        FiscalSteps s(kUnit, QStringLiteral("ApriScontrino_ORBEO"));
        if (fileModel()) s.step([&] { receipt_.open(workingFile("Scontrino.txt"), {"0 0 0"}); });
        else s.step([] { write("<OPEN_TICKET><INVOICE>0</INVOICE><ISSUE_TYPE>0</ISSUE_TYPE></OPEN_TICKET>"); });
        return s.result();
    }

    FiscalResult ESEGUIVENDITA(const FiscalLine& l) override {
        FiscalSteps s(kUnit, QStringLiteral("ESEGUIVENDITA"));
        const QString description = l.description.left(30).replace('&', 'e');
        const QString department = departmentOrOne(l.department);
        const QString price = amountShownWithPoint(l.unitPrice.value_or(platform::Currency()));
        if (fileModel()) {
            s.step([&] {
                receipt_.append("1 " + QString(25, ' ') + column(price, 10) + column(department, 3) +
                                column(description, 42) + column(deviceQuantity(l.quantity), 10));
            });
        } else {
            s.step([&] {
                const QString quantity = deviceQuantity(l.quantity);
                write("<SELLITEM><DESCRIPTION>" + markupText(description.trimmed()) + "</DESCRIPTION><DEPARTMENT>" +
                      markupText(department) + "</DEPARTMENT><QUANTITY>" + markupText(quantity) + "</QUANTITY><PRICE>" +
                      markupText(price) + "</PRICE></SELLITEM>");
            });
        }
        return s.result();
    }

    FiscalResult ChiudiScontrino(std::optional<platform::Currency> importo) override {
        FiscalSteps s(kUnit, QStringLiteral("ChiudiScontrino"));
        if (!fileModel()) {
            s.step([] { write("<CLOSE_TICKET><PAYMENTTYPE>1</PAYMENTTYPE><ISSUE_TYPE>0</ISSUE_TYPE></CLOSE_TICKET>"); });
            return s.result();
        }
        QString record;
        if (!s.step([&] { record = "6 " + column(amountShownWithPoint(importo.value_or(platform::Currency())), 10) + "Pagato" + QString(30, ' ') + "0  0 "; }))
            return s.result();
        return closeReceipt(kUnit, receipt_, record, InviaStampaorbeo);
    }

    FiscalResult ApplicaSconto(std::optional<platform::Currency> importo) override {
        if (!importo) return FiscalResult::NotApplicable;
        FiscalSteps s(kUnit, QStringLiteral("ApplicaSconto"));
        const QString amount = amountShownWithPoint(*importo);
        if (fileModel())
            s.step([&] { receipt_.append("4 " + column(discountWord(), 42) + "1  0  " + column(amount, 10)); });
        else
            s.step([&] {
                write("<DISCOUNT><TYPE>0</TYPE><AMOUNT>" + markupText(amount) +
                      "</AMOUNT><DESCRIPTION>Sconto</DESCRIPTION><SBT>1</SBT></DISCOUNT>");
            });
        return s.result();
    }

    FiscalResult ApriCassettoOp(const QString&) override {
        if (!fileModel()) {
            FiscalSteps s(kUnit, QStringLiteral("ApriCassetto"));
            s.step([] { write("<OPEN_DRAWER></OPEN_DRAWER>"); });
            return s.result();
        }
        return sendCommandFile(kUnit, QStringLiteral("ApriCassetto"), workingFile("Cassetto.txt"), {"13"}, InviaStampaorbeo);
    }

    FiscalResult StampaResto(std::optional<platform::Currency> importo) override {
        if (fileModel()) return FiscalResult::NotApplicable;
        FiscalSteps s(kUnit, QStringLiteral("StampaResto"));
        if (s.step([] { write("<PRINTLINE><MODE>0</MODE><MESSAGE>" + QString(28, '-') + "</MESSAGE></PRINTLINE>"); }))
            s.step([&] {
                write("<PRINTLINE><MODE>0</MODE><MESSAGE>" +
                      markupText("Pagato: " + (importo ? amountAsShown(*importo) : QString()) + "   Resto: " + cashDeskFiscalView().change()) +
                      "</MESSAGE></PRINTLINE>");
            });
        return s.result();
    }

    FiscalResult LetturaFiscale(qint16 tipo) override {
        const QString model = fiscalDevice().Modello.toUpper();
        if (model != "ORBEO" && model != "ORBEOOCX") return FiscalResult::NotApplicable;
        try {
            if (model == "ORBEO") {
                if (tipo == 2) handOver("Rapporto.txt", "51" "2  " "1 ");
                handOver("Chiusura.txt", "50" "255" "01");
            } else {
                if (tipo == 2) read(51, "<REPORT><PRINT>1</PRINT></REPORT>");
                read(82, "<ZEROSET><PRINT>1</PRINT></ZEROSET >");
            }
            return FiscalResult::Ok;
        } catch (...) {
            return closureFailure(QStringLiteral("ORBEO"), false);
        }
    }

    FiscalResult ClearAutomatico() override { return FiscalResult::NotApplicable; }
    FiscalResult MessaggioDisplay(const QString&, const QString&) override { return FiscalResult::NotApplicable; }

    FiscalResult ApriScontrinoNF() override {
        FiscalSteps s(kUnit, QStringLiteral("ApriScontrinoNF_ORBEO"));
        s.step([] { write("<OPEN_TICKET><INVOICE>0</INVOICE><ISSUE_TYPE>1</ISSUE_TYPE></OPEN_TICKET>"); });
        return s.result();
    }

    FiscalResult StampaRigaNF(const QString& testo, const QString& destra) override {
        FiscalSteps s(kUnit, QStringLiteral("StampaRigaNF_ORBEO"));
        s.step([&] {
            write("<PRINTLINE><MODE>0</MODE><MESSAGE>" + markupText(testo.left(25).leftJustified(25, ' ') + destra) +
                  "</MESSAGE></PRINTLINE>");
        });
        return s.result();
    }

    FiscalResult ChiudiScontrinoNF(const QString&) override {
        FiscalSteps s(kUnit, QStringLiteral("ChiudiScontrinoNF_ORBEO"));
        s.step([] { write("<CLOSE_TICKET><PAYMENTTYPE>1</PAYMENTTYPE><ISSUE_TYPE>1</ISSUE_TYPE></CLOSE_TICKET>"); });
        return s.result();
    }

    FiscalResult other(const FiscalCall& c) override {
        if (c.op != FiscalOp::RistampaORBEO) return FiscalResult::NotApplicable;
        return sendCommandFile(kUnit, QStringLiteral("RistampaORBEO"), workingFile("Ristampa.txt"), {"9 "}, InviaStampaorbeo);
    }

private:
    static bool fileModel() { return fiscalDevice().Modello.toUpper() == "ORBEO"; }

    // Write on register 1, service 2; a result above 0 is a failure of the register.
    static void write(const QString& text) {
        std::vector<Variant> args{Variant(qint32(1)), Variant(qint32(2)), Variant(text), Variant(qint32(0))};
        const qint32 r = invokeDevice(DeviceControlName::Zelmo1, 17, InvokeKind::Method, args).toInt();
        if (r > 0) throw AppError(fiscalerr::DeviceError, QStringLiteral("Write %1: %2").arg(r).arg(text.left(40)));
    }

    static void read(qint32 service, const QString& selector) {
        std::vector<Variant> args{Variant(qint32(1)), Variant(service), Variant(selector)};
        const qint32 r = invokeDevice(DeviceControlName::Zelmo1, 18, InvokeKind::Method, args).toInt();
        if (r > 0) throw AppError(fiscalerr::DeviceError, QStringLiteral("Read %1: %2").arg(service).arg(r));
    }

    // A daily file handed over at once; one the server did not take stops the daily operation.
    static void handOver(const QString& name, const QString& record) {
        deliverCommandFile(workingFile(name), {record}, InviaStampaorbeo, QStringLiteral("Non consegnato: ") + name);
    }

    static FiscalResult InviaStampaorbeo(const QString& file) {
        TakenHandOver h;
        h.source = file;
        h.destination = kTickets + file.mid(file.lastIndexOf('\\') + 1);
        h.object = QStringLiteral("FUNZIONI_orbeo");
        h.procedure = QStringLiteral("InviaStampaorbeo");
        return handOverTaken(h);
    }

    ReceiptSession receipt_;
};

const bool registered = registerFiscalDriver(FiscalFamily::Orbeo, &funzioniOrbeo()) &&
                        registerFiscalDriver(FiscalFamily::OrbeoOcx, &funzioniOrbeo());

}  // namespace

QString orbeoTicketFolder() { return kTickets; }

FiscalDriver& funzioniOrbeo() {
    static FunzioniOrbeo driver;
    return driver;
}
