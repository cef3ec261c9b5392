#pragma once
// The fiscal receipt of a restaurant table's bill (StampaScontrinoZorid): the bill lines go into
// the hidden till's receipt list, the till's total key prints and books the sale, and when the
// receipt was printed the restaurant accounting records it (Scontrini and RicevuteStFiscale of
// DataBase\dbcontabilita, one unit). The till is reached through ReceiptTill, which the cash-desk
// area installs; the bill windows call this routine.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace platform {
class UnitOfWork;
}

class ReceiptTill {
public:
    struct Department {
        qint16 code = 0;
        QString name;
    };
    // The dish's own product of the till (found by the dish's barcode): its barcode, stock and
    // product code; empty when the dish has none.
    struct Product {
        QString barcode;
        double stock = 0;
        QString code;
    };
    struct Outcome {
        bool printed = false;      // ScontrinoStampato
        bool interrupted = true;   // the sale was refused or abandoned
        qint32 number = 0;         // the receipt number of the booked lines
    };
    virtual ~ReceiptTill() = default;
    virtual ListModel& receiptList() = 0;
    // TxtNoteVendita, TxtDescrizioneScontrino, txtCoperti.
    virtual void setSaleTexts(const QString& notes, const QString& description, const QString& covers) = 0;
    virtual void setKeypadRow(const QString& tag) = 0;  // FrameTastiera's Tag
    virtual QString discountLabel() const = 0;          // DescrizioneSconto
    virtual qint32 currentDepartment() const = 0;       // RepartoCorrente
    virtual qint32 paymentForm() const = 0;             // the payment form in force
    virtual void setPaymentForm(qint32 form) = 0;       // the form the total key prints and books
    // The meal tickets a sale under the ticket form is paid with (TxtTotaleTicket), taken as the
    // till's ticket panel takes them: worth less than the amount due, the rest is paid in cash.
    virtual void setMealTickets(platform::Currency /*tickets*/) {}
    virtual Department firstDepartment() const = 0;     // the first department the table loaded
    // The product of a dish code; nothing found: empty barcode, stock 0.
    virtual Product product(const QString& dishCode) const = 0;
    virtual Outcome pressTotal() = 0;                   // CmdTot_Cassa_Click
    // The total key for the bill of a restaurant order: the till keeps its sale under the order
    // until it is booked, so that a receipt printed by a station stopped before the booking is
    // booked once when the operator says it came out (bookPendingSale).
    virtual Outcome pressTotalForOrder(qint64 /*order*/) { return pressTotal(); }
    // The operator says the order's receipt a stopped station started came out: the till books
    // the sale it kept for the order, once (nothing when it has none: it was booked). AppError
    // when the booking fails.
    virtual void bookPendingSale(qint64 /*order*/) {}
};
// The till (loaded hidden when needed); nullptr when there is none. The cash desk installs the
// default, which resetStationState() puts back; tests set their own.
void setDefaultReceiptTillSource(std::function<ReceiptTill*()> source);
void setReceiptTillSource(std::function<ReceiptTill*()> source);
ReceiptTill* receiptTill();

// The texts of the calling bill window.
struct BillWindowTexts {
    QString sala;       // txtsala
    QString cameriere;  // txtCartella
    QString extra;      // txtExtra
};

// What a printed receipt records: one Scontrini and one RicevuteStFiscale row of dbcontabilita.
// The restaurant receipt number (CodRicevuta, "n/yy") is taken when the rows are written.
struct RestaurantReceiptRecord {
    QDateTime when;
    qint32 number = 0;         // the till's receipt number
    platform::Currency totale, sconto;
    QString comanda, sala, tavolo, coperti, cameriere, modalita, note, extra;
    platform::Currency unrounded;  // the Scontrini total, as summed
};

// Issues the receipt of a bill list (columns: 0 description, 1 quantity, 2 amount, 3 unit price,
// 5 dish code; the figures its rows' lines hold) with the bill's discount (none at 0 or below),
// and records it when printed, under the restaurant receipt number it takes. notes
// becomes "-" when blank. Returns what the till reported.
ReceiptTill::Outcome StampaScontrinoZorid(const ListModel& listaConto, platform::Currency sconto, const QString& numCoperti,
                                          QString& noteVendita, const QString& nomeTavolo, const QString& numComanda,
                                          const BillWindowTexts& bill);

// The two halves of StampaScontrinoZorid: the print through the till (record filled when the
// receipt was printed), and the rows written in the caller's unit (dbcontabilita its main file),
// which takes the receipt's number there and returns it. paymentForm is the form chosen in the
// document window: the till prints and books the sale under its own key of that form
// (tillPaymentForm) and the record stores its keyword; 0 leaves the till's form in force. Under
// the meal ticket the till is paid mealTickets (none: the whole bill), the rest in cash.
ReceiptTill::Outcome printRestaurantReceipt(const ListModel& listaConto, platform::Currency sconto, const QString& numCoperti,
                                            QString& noteVendita, const QString& nomeTavolo, const QString& numComanda,
                                            const BillWindowTexts& bill, RestaurantReceiptRecord& record, qint64 order = 0,
                                            qint16 paymentForm = 0, std::optional<platform::Currency> mealTickets = std::nullopt);
QString writeReceiptRecord(platform::UnitOfWork& uow, const RestaurantReceiptRecord& record);

// The record of a receipt the till printed and the books did not take (the close failed after the
// print): the bill's figures as the print took them, the till's number unknown (0), the payment
// form's keyword as given.
RestaurantReceiptRecord printedReceiptRecord(const ListModel& listaConto, platform::Currency sconto, const QString& numCoperti,
                                             const QString& nomeTavolo, const QString& numComanda, const BillWindowTexts& bill,
                                             const QString& modalita);
// What the operator is told when a printed receipt could not be booked: the table stays open, and
// closing it again records that receipt without printing it a second time.
QString receiptNotRecordedNotice();
