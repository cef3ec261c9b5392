// Olivetti: with a device folder, XML command files handed over as numbered copies in that
// folder; without one, frames of length-prefixed fields sent one at a time to the POS objects
// control of the host window, each followed by the reply wait.
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/forms/mainservices.h"
#include "fiscal/amounts.h"
#include "fiscal/devicehost.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/handover.h"
#include "fiscal/olivetti.h"
#include "fiscal/serialline.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

using platform::com::InvokeKind;
using platform::com::Variant;

namespace {

const QString kUnit = QStringLiteral("FUNZIONI_OLIVETTI");

// The device's amounts in the shown form, grouping included ("1.234,50").
QString deviceAmount(std::optional<platform::Currency> value) { return amountAsShown(value.value_or(platform::Currency())); }

class FunzioniOlivetti : public FiscalDriver {
public:
    void resetState() override {
        receipt_ = {};
        ContatoreFileXml = 0;
    }

protected:
    FiscalResult Init() override {
        if (fileChannel()) return FiscalResult::NotApplicable;
        FiscalSteps s(QStringLiteral("FUNZIONI_Oliva"), QStringLiteral("InitOlivetti"));
        const FiscalSettings& f = fiscalSettings();
        const bool serial = f.Seriale_USB.toUpper() == "SERIALE";
        s.step([&] {
            const qint32 port = serial ? static_cast<qint32>(toInt16(readRegionalNumber(f.PortaCOM))) : 10;
            put(posc::PortNumber, Variant(port));
        });
        s.step([&] {
            put(posc::LineSettings, Variant(serial ? fiscalLineSettings() : f.PID_USB));
        });
        s.step([&] { put(posc::Claimed, Variant(false)); });
        s.step([&] { put(posc::Enabled, Variant(true)); });
        return s.result();
    }

    FiscalResult ApriScontrino(const QString&) override {
        FiscalSteps s(kUnit, QStringLiteral("apri scontr."));
        if (fileChannel())
            s.step([&] { receipt_.open(workingFile("Scontrino.xml"), {"<ECR>", "<CMD>", "<FISCALOPEN/>", "</CMD>"}); });
        else
            frames(s, {{"1020", "1"}});
        return s.result();
    }

    FiscalResult ESEGUIVENDITA(const FiscalLine& l) override {
        FiscalSteps s(kUnit, QStringLiteral("ESEGUIVENDITA"));
        const QString description = l.description.left(32);
        const QString department = leadingNumber(l.department) == 0 ? QStringLiteral("1") : l.department;
        const QString price = deviceAmount(l.unitPrice);
        const QString quantity = l.quantity ? deviceQuantity(*l.quantity) : QString();
        if (!fileChannel()) {
            frames(s, {{"1021", "1", "1", department, "", "", description, price, quantity}});
            return s.result();
        }
        platform::Currency vat;
        s.step([&] {
            const std::optional<FiscalDepartment> d = fiscalDepartment(toInt16(readRegionalNumber(department)));
            if (d)
                vat = platform::Currency::fromDouble(halfEvenCents(
                    (givenAmount(l.unitPrice) * quantityValue(givenQuantity(l.quantity))).toDouble() * d->Iva / 100));
        });
        QStringList lines{"<CMD>", "<SALE>", "<AMOUNT>" + markupText(price) + "</AMOUNT>",
                          "<DESCRIPTION>" + markupText(description) + "</DESCRIPTION>",
                          "<VATVALUE>" + centsAsShown(vat) + "</VATVALUE>"};
        if (quantity != "1") lines << "<LINEOPT>x " + markupText(quantity) + "</LINEOPT>";
        lines << "</SALE>" << "</CMD>";
        s.step([&] {
            for (const QString& l : lines) receipt_.append(l);
        });
        return s.result();
    }

    FiscalResult ApplicaSconto(std::optional<platform::Currency> importo) override {
        if (!importo) return FiscalResult::NotApplicable;
        FiscalSteps s(kUnit, QStringLiteral("ApplicaSconto"));
        const QString amount = deviceAmount(importo);
        if (!fileChannel()) {
            frames(s, {{"1028"}, {"1327", amount}});
            return s.result();
        }
        s.step([&] {
            for (const QString& l : subtotal() + QStringList{"<CMD>", "<DISCOUNT>", "<AMOUNT>" + markupText(amount) + "</AMOUNT>",
                                                              "<DESCRIPTION>:</DESCRIPTION>", "</DISCOUNT>", "</CMD>"})
                receipt_.append(l);
        });
        return s.result();
    }

    FiscalResult StampaResto(std::optional<platform::Currency> importo) override {
        if (fileChannel()) return FiscalResult::NotApplicable;
        FiscalSteps s(kUnit, QStringLiteral("StampaResto"));
        const QString tendered = importo ? amountAsShown(*importo) : QString();
        frames(s, {{"112", "Pagato: " + tendered + "  Resto: " + cashDeskFiscalView().change(), "8", "1", "1"}});
        return s.result();
    }

    FiscalResult ChiudiScontrino(std::optional<platform::Currency>) override {
        FiscalSteps s(kUnit, QStringLiteral("ChiudiScontrino"));
        if (!fileChannel()) {
            frames(s, {{"1030", "1", "1"}});
            return s.result();
        }
        QString file;
        if (s.step([&] {
                for (const Payment& p : payments())
                    for (const QString& l :
                         {QStringLiteral("<CMD>"), QStringLiteral("<PAYMENT>"), "<AMOUNT>" + markupText(amountAsShown(p.amount)) + "</AMOUNT>",
                          "<DESCRIPTION>" + markupText(fiscalPaymentFormName(p.form)) + "</DESCRIPTION>",
                          QStringLiteral("</PAYMENT>"), QStringLiteral("</CMD>")})
                        receipt_.append(l);
                for (const QString& l : {QStringLiteral("<CMD>"), QStringLiteral("<FISCALCLOSE/>"), QStringLiteral("</CMD>"),
                                         QStringLiteral("</ECR>")})
                    receipt_.append(l);
                file = receipt_.close();
            }))
            s.add(InviaStampaOLIVETTI(file));
        return s.result();
    }

    struct Payment {
        qint16 form;
        platform::Currency amount;
    };

    // The payments of the receipt file: the customer's tender, else the total to pay, in the sale's
    // form. Meal tickets that leave part of the sale to pay are one payment of their own and the
    // rest is paid in cash, as the till books the two parts: the cash tendered when it covers the
    // rest (the device gives the change), else the rest.
    static QList<Payment> payments() {
        const CashDeskFiscalView& till = cashDeskFiscalView();
        const std::optional<platform::Currency> tendered = till.tendered();
        const bool cashTendered = tendered && *tendered > platform::Currency();
        const std::optional<platform::Currency> due = till.totalToPay();
        if (till.paymentForm() == kPaymentMealTicket && due) {
            const platform::Currency tickets = mealTicketsPaying(till.mealTickets().value_or(platform::Currency()), *due);
            if (tickets < *due) {
                QList<Payment> out;
                if (tickets > platform::Currency()) out.append({kPaymentMealTicket, tickets});
                out.append({kPaymentCash, std::max(*due - tickets, cashTendered ? *tendered : platform::Currency())});
                return out;
            }
        }
        return {{till.paymentForm(), cashTendered ? *tendered : due.value_or(platform::Currency())}};
    }

    FiscalResult ApriCassettoOp(const QString&) override {
        if (!fileChannel()) {
            FiscalSteps s(kUnit, QStringLiteral("ApriCassetto"));
            frames(s, {{"1029"}});
            return s.result();
        }
        return document(QStringLiteral("ApriCassetto"), QStringLiteral("Drawer.xml"),
                        {"<ECR>", "<CMD>", "<OPENDRAWER>", "<DRAWER>1</DRAWER>", "</OPENDRAWER>", "</CMD>", "</ECR>"});
    }

    // Stops at the first failing step and tells the user.
    FiscalResult LetturaFiscale(qint16) override {
        try {
            if (fileChannel()) {
                deliverCommandFile(workingFile("StampaFiscale.xml"), {"<ECR>", "<CMD>", "<FISCALREPORT/>", "</CMD>", "</ECR>"},
                                   [this](const QString& f) { return InviaStampaOLIVETTI(f); },
                                   QStringLiteral("Chiusura non consegnata"));
            } else {
                for (const QStringList& f : {QStringList{"1080", "4"}, QStringList{"1333"}, QStringList{"1334"}})
                    sendFrame(f);
            }
            return FiscalResult::Ok;
        } catch (...) {
            return closureFailure(QStringLiteral("OLIVETTI"), false);
        }
    }

    // The display message of a cleared register; its first failure is logged under its own name
    // and ends it.
    FiscalResult ClearAutomatico() override {
        const QString row1 = QStringLiteral("Euro           0"), row2 = QStringLiteral("STATO REGISTRAZIONE ");
        const QString procedure = QStringLiteral("ClearAutomatico");
        if (!fileChannel())
            return runOrStop(kUnit, procedure, [&] {
                for (const QStringList& f : displayFrames(row1, row2)) sendFrame(f);
            });
        return document(procedure, QStringLiteral("SDisplay.xml"), displayDocument(row1));
    }

    FiscalResult MessaggioDisplay(const QString& riga1, const QString& riga2) override {
        if (!fileChannel()) {
            FiscalSteps s(kUnit, QStringLiteral("MessaggioDisplayOLIVETTI"));
            frames(s, displayFrames(riga1, riga2));
            return s.result();
        }
        return document(QStringLiteral("MessaggioDisplayOLIVETTI"), QStringLiteral("SDisplay.xml"), displayDocument(riga1));
    }

    FiscalResult ApriScontrinoNF() override {
        if (!fileChannel()) return FiscalResult::NotApplicable;
        FiscalSteps s(kUnit, QStringLiteral("ApriScontrinoNF_OLIVETTI"));
        s.step([&] { receipt_.open(workingFile("Scontrino.txt")); });
        return s.result();
    }

    FiscalResult StampaRigaNF(const QString&, const QString&) override { return FiscalResult::NotApplicable; }

    FiscalResult ChiudiScontrinoNF(const QString&) override {
        if (!fileChannel()) return FiscalResult::NotApplicable;
        FiscalSteps s(kUnit, QStringLiteral("ChiudiScontrinoNF_OLIVETTI"));
        QString file;
        if (s.step([&] { file = receipt_.close(); })) s.add(InviaStampaOLIVETTI(file));
        return s.result();
    }

private:
    static bool fileChannel() { return !fiscalSettings().Percorso.trimmed().isEmpty(); }

    static QStringList subtotal() { return {"<CMD>", "<SUBTOTAL/>", "</CMD>"}; }

    // The two rows on the client's and the operator's display, the first in capitals.
    static QList<QStringList> displayFrames(const QString& riga1, const QString& riga2) {
        const QString row1 = riga1.left(16).toUpper();
        return {{"212", "1", row1}, {"212", "2", "EURO " + riga2}, {"312", "1", row1}, {"312", "2", "EURO " + riga2}};
    }
    // The file form carries the first row only, on both displays.
    static QStringList displayDocument(const QString& riga1) {
        const QString message = "<MESSAGE>" + markupText(riga1.left(16).toUpper()) + "</MESSAGE>";
        return {"<ECR>", "<CMD>", "<SHOWCLIENT>", "<ROW>1</ROW>", message, "<STATION>1</STATION>",
                "</SHOWCLIENT>", "</CMD>", "<CMD>", "<SHOWOPERATOR>", "<ROW>1</ROW>", message,
                "<STATION>1</STATION>", "</SHOWOPERATOR>", "</CMD>", "</ECR>"};
    }

    static void put(platform::com::DISPID id, Variant value) {
        std::vector<Variant> args{std::move(value)};
        invokeDevice(DeviceControlName::PosCOlivetti, id, InvokeKind::PropertyPut, args);
    }

    // One frame and its reply wait. A command the device rejects, an error or a time-out that it
    // reports during the wait make the frame fail; a frame left unanswered does not.
    static void sendFrame(const QStringList& fields) {
        QString frame;
        for (const QString& f : fields) frame += CampoPosC(f);
        std::vector<Variant> args{Variant(frame)};
        invokeDevice(DeviceControlName::PosCOlivetti, posc::SendFrame, InvokeKind::Method, args);
        RxDevice();
        if (!deviceReply().problem.isEmpty())
            throw AppError(fiscalerr::DeviceError, deviceReply().problem + ": " + fields.value(0));
    }

    static void frames(FiscalSteps& s, const QList<QStringList>& list) {
        for (const QStringList& f : list) s.step([&] { sendFrame(f); });
    }

    // A document of its own: written whole and handed over at once.
    FiscalResult document(const QString& procedure, const QString& name, const QStringList& lines) {
        return sendCommandFile(kUnit, procedure, workingFile(name), lines,
                               [this](const QString& f) { return InviaStampaOLIVETTI(f); });
    }

    // Copies the file into the device folder as <base><n>.xml. The number is the next one whose
    // name is free, so a copy of an earlier run still waiting there is never mistaken for the new
    // document.
    FiscalResult InviaStampaOLIVETTI(const QString& path) {
        try {
            const QString name = path.mid(path.lastIndexOf('\\') + 1);
            const QString base = name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
            QString destination;
            do {
                ++ContatoreFileXml;
                destination = fiscalSettings().Percorso + "\\" + base + QString::number(ContatoreFileXml) + ".xml";
            } while (QFileInfo::exists(platform::localPath(destination)));
            if (!QFile::copy(platform::localPath(path), platform::localPath(destination)))
                throw AppError(ErrNo::PathNotFound, QStringLiteral("Path not found: ") + destination);
            Pausa(5);
            return FiscalResult::Ok;
        } catch (...) {
            return fiscalFailure(kUnit, QStringLiteral("InviaStampaOLIVETTI"));
        }
    }

    ReceiptSession receipt_;  // PercorsoFileXml: the working file of the document in progress
    qint32 ContatoreFileXml = 0;
};

const bool registered = registerFiscalDriver(FiscalFamily::Olivetti, &funzioniOlivetti());

}  // namespace

QString CampoPosC(const QString& text) {
    if (text.isEmpty()) return QStringLiteral(" ");
    if (text.size() > 223) throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Campo troppo lungo: ") + text.left(20));
    return QChar(static_cast<char16_t>(32 + text.size())) + text;
}

FiscalDriver& funzioniOlivetti() {
    static FunzioniOlivetti driver;
    return driver;
}
