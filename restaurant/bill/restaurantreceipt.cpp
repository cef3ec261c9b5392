#include "restaurant/bill/restaurantreceipt.h"

#include "core/base/paymentkeywords.h"
#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/stationstate.h"
#include "core/dialogs/msgbox.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/documentrecords.h"
#include "restaurant/orders/orderrows.h"

#include <cmath>

namespace {

const QString kObject = QStringLiteral("Funzioni scontrino");
const QString kProcedure = QStringLiteral("StampaScontrinoZorid");

std::function<ReceiptTill*()>& tillSource() {
    static std::function<ReceiptTill*()> source;
    return source;
}

std::function<ReceiptTill*()>& defaultTillSource() {
    static std::function<ReceiptTill*()> source;
    return source;
}

const bool resets = registerStateReset([] { tillSource() = defaultTillSource(); });

// Columns of the bill lists and of the till's receipt list used here.
enum Bill { Descrizione = 0, Qta = 1, PrezzoMenu = 3, CodPiatto = 5 };
enum Till { TQta = 0, TDescrizione, TPrezzoUn, TCodProdotto, TImporto, TCodReparto, TElaborato, TCodElemMag, TReparto, TGiac };

// Halves to the even cent.

void guarded(const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        TracciaErrore(currentError(), kObject, kProcedure);
    }
}

// The bill's amount as the receipt takes it: its rows up to the first without a description.
platform::Currency billAmount(const ListModel& lista) {
    platform::Currency total;
    for (int i = 1; i <= lista.count(); ++i) {
        const ListItem& riga = lista.item(i);
        if (riga.cell(Descrizione).isEmpty()) break;
        total += lineAmountOf(riga);
    }
    return total;
}

// A discount is a positive amount: anything else takes nothing off.
platform::Currency billDiscount(platform::Currency sconto) { return std::max(platform::Currency(), sconto); }

// The record of a printed receipt: the bill's amount less the discount, stamped now.
RestaurantReceiptRecord receiptRecord(platform::Currency amount, platform::Currency sconto, qint32 number, const QString& numCoperti,
                                      const QString& nomeTavolo, const QString& numComanda, const BillWindowTexts& bill,
                                      const QString& modalita, const QString& note) {
    const platform::Currency totale = amount - sconto;
    return RestaurantReceiptRecord{platform::now(), number, centsHalfEven(totale), centsHalfEven(sconto), numComanda, bill.sala, nomeTavolo,
                                   numCoperti, bill.cameriere, modalita, note, bill.extra, totale};
}

}  // namespace

void setReceiptTillSource(std::function<ReceiptTill*()> source) { tillSource() = std::move(source); }
void setDefaultReceiptTillSource(std::function<ReceiptTill*()> source) {
    defaultTillSource() = source;
    tillSource() = std::move(source);
}
ReceiptTill* receiptTill() { return tillSource() ? tillSource()() : nullptr; }

ReceiptTill::Outcome printRestaurantReceipt(const ListModel& lista, platform::Currency sconto, const QString& numCoperti,
                                            QString& noteVendita, const QString& nomeTavolo, const QString& numComanda,
                                            const BillWindowTexts& bill, RestaurantReceiptRecord& record, qint64 order,
                                            qint16 paymentForm, std::optional<platform::Currency> mealTickets) {
    ReceiptTill::Outcome outcome;
    ReceiptTill* till = receiptTill();
    if (!till) {
        TracciaErrore(AppError(91, QStringLiteral("Cash desk not available")), kObject, kProcedure);
        return outcome;
    }
    if (noteVendita.trimmed().isEmpty()) noteVendita = QStringLiteral("-");
    platform::Currency totaleConto;
    ListModel& scontrino = till->receiptList();
    guarded([&] { scontrino.clear(); });
    guarded([&] {
        till->setSaleTexts(noteVendita, QStringLiteral("Tavolo: ") + nomeTavolo + QStringLiteral("    Coperti: ") + numCoperti, numCoperti);
    });

    const ReceiptTill::Department reparto = till->firstDepartment();
    for (int i = 1; i <= lista.count(); ++i) {
        const ListItem& riga = lista.item(i);
        if (riga.cell(Descrizione).isEmpty()) break;  // an empty description ends the bill
        guarded([&] {
            const QString dish = riga.cell(CodPiatto);
            const SaleLine line = saleLineOf(riga);
            const platform::Currency importo = line.amount.value_or(platform::Currency());
            const ReceiptTill::Product p = dish.trimmed().isEmpty() ? ReceiptTill::Product{} : till->product(dish);
            ListItem& r = scontrino.add(riga.cell(Qta));
            r.setSubItems(TDescrizione, riga.cell(Descrizione));
            r.setSubItems(TPrezzoUn, riga.cell(PrezzoMenu));
            // The till books the line under its product: the dish's own, never a shop article
            // that happens to carry the dish's number as its code.
            r.setSubItems(TCodProdotto, p.code.isEmpty() ? QStringLiteral("0") : p.code);
            r.setSubItems(TImporto, amountDisplay(importo));
            r.setSubItems(TCodReparto, QString::number(reparto.code));
            r.setSubItems(TElaborato, p.barcode);
            r.setSubItems(TCodElemMag, QStringLiteral("0"));
            r.setSubItems(TReparto, reparto.name);
            r.setSubItems(TGiac, p.barcode.isEmpty() ? QString() : regionalNumberText(p.stock));
            // The bill's figures as its row holds them; the receipt's amount is the cent it shows.
            SaleLine figures;
            figures.quantity = line.quantity;
            figures.unitPrice = line.unitPrice;
            figures.unitPriceBlank = line.unitPriceBlank;
            figures.amount = importo.rounded(2);
            setSaleLineOf(r, figures);
        });
    }
    totaleConto = billAmount(lista);
    // A discount adds its rows only when it takes something off.
    const platform::Currency discount = billDiscount(sconto);
    if (discount > 0) {
        guarded([&] {
            ListItem& sep = scontrino.add(QString());
            for (int c = 1; c <= 5; ++c) sep.setSubItems(c, QString());
            ListItem& d = scontrino.add(QString());
            d.setSubItems(TDescrizione, till->discountLabel());
            d.setSubItems(TPrezzoUn, QString());
            d.setSubItems(TCodProdotto, QStringLiteral("0"));
            d.setSubItems(TImporto, amountDisplay(discount));
            d.setSubItems(TCodReparto, QString::number(till->currentDepartment()));
            SaleLine line;
            line.amount = discount;
            setSaleLineOf(d, line);
            till->setKeypadRow(QString::number(scontrino.count()));
        });
    }
    // The form chosen for the document goes to the till as the till's own key of it, which its
    // printer and its books know the form by; the one in force is read before the total key puts
    // it back to cash. Meal tickets pay what they are worth, the rest is paid in cash.
    QString modalita;
    qint32 inForce = 0;
    guarded([&] {
        inForce = till->paymentForm();
        if (paymentForm > 0) till->setPaymentForm(tillPaymentForm(paymentForm));
        if (till->paymentForm() == kPaymentMealTicket) till->setMealTickets(mealTickets.value_or(totaleConto - discount));
        modalita = paymentKeyword(static_cast<qint16>(till->paymentForm()));
    });
    outcome = order > 0 ? till->pressTotalForOrder(order) : till->pressTotal();
    platform::pause(1500);
    if (!outcome.printed || outcome.interrupted) {
        // A sale not concluded leaves the till's own form as it was.
        if (paymentForm > 0) guarded([&] { till->setPaymentForm(inForce); });
        return outcome;
    }

    record = receiptRecord(totaleConto, discount, outcome.number, numCoperti, nomeTavolo, numComanda, bill, modalita, noteVendita);
    return outcome;
}

RestaurantReceiptRecord printedReceiptRecord(const ListModel& lista, platform::Currency sconto, const QString& numCoperti,
                                             const QString& nomeTavolo, const QString& numComanda, const BillWindowTexts& bill,
                                             const QString& modalita) {
    return receiptRecord(billAmount(lista), billDiscount(sconto), 0, numCoperti, nomeTavolo, numComanda, bill, modalita,
                         QStringLiteral("-"));
}

QString receiptNotRecordedNotice() {
    return QStringLiteral("Scontrino fiscale emesso ma non registrato: ripetere la chiusura del tavolo.");
}

QString writeReceiptRecord(platform::UnitOfWork& uow, const RestaurantReceiptRecord& r) {
    const QString number = takeRestaurantReceiptNumber(uow, r.when.date());
    const QString time = r.when.time().toString(QStringLiteral("HH:mm:ss"));
    uow.exec(QStringLiteral("INSERT INTO Scontrini (Data, Ora, NroScontrino, Totale, Turno) VALUES (?, ?, ?, ?, ?)"),
             {r.when.date(), time, r.number, QVariant::fromValue(r.unrounded), r.coperti});
    uow.exec(QStringLiteral("INSERT INTO RicevuteStFiscale (CodRicevuta, Comanda, Sala, Tavolo, Coperti, Cameriere, Data, OraEmissione, "
                            "Totale, CorrPagato, TotaleR, corrnonpagato, Modalita, Note, Saldata, Turno, Eccezioni, Servizio) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', ?, ?, 1, ?, ?, 0)"),
             {number, r.comanda, storedRoom(r.sala), r.tavolo, r.coperti, r.cameriere, r.when.date(), time, QVariant::fromValue(r.totale),
              QVariant::fromValue(r.totale), QVariant::fromValue(r.sconto),
              r.modalita, r.note, mealShiftOf(r.when.time().toString(QStringLiteral("HH:mm"))), r.extra});
    return number;
}

ReceiptTill::Outcome StampaScontrinoZorid(const ListModel& lista, platform::Currency sconto, const QString& numCoperti,
                                          QString& noteVendita, const QString& nomeTavolo, const QString& numComanda,
                                          const BillWindowTexts& bill) {
    RestaurantReceiptRecord record;
    const ReceiptTill::Outcome outcome =
        printRestaurantReceipt(lista, sconto, numCoperti, noteVendita, nomeTavolo, numComanda, bill, record);
    if (!outcome.printed || outcome.interrupted) return outcome;
    // Both rows as one act: the receipt is recorded whole or not at all.
    try {
        platform::UnitOfWork uow(dbContabilita);
        writeReceiptRecord(uow, record);
        uow.commit();
    } catch (...) {
        // Printed and not booked: the operator is told so, never left to think it was not printed.
        TracciaErrore(currentError(), kObject, kProcedure);
        NewMsgBox(receiptNotRecordedNotice(), 0);
    }
    return outcome;
}
