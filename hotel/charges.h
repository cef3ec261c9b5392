#pragma once
// Charges of the hotel stays. MovimentiClienteHotel holds one charge row per article line, each
// with its twin card movement (DbStoricoCassa MovimentiCliente) and the key of its operation's
// summary row in StoricoMovimentiHotel. One charging operation is one unit of work.
//
//   qint32 booking = 0;
//   const qint32 posting = RegistroMovimentiHotel(list, room, parolaChiave("Consumi"), parolaChiave("Consumi"),
//                                                 "", "", false, booking, customer);
#include "core/base/listmodel.h"
#include "core/base/saleline.h"
#include "hotel/chargekinds.h"
#include "platform/currency.h"
#include "platform/unitofwork.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// One line to charge, as the caller's list gives it.
struct HotelChargeLine {
    QString description;  // the article's description (the dish name for a restaurant line)
    QString shortName;    // restaurant lines: the dish's short name
    QString dishCode;     // restaurant lines: CodPiatto
    double quantity = 0;
    platform::Currency unit, amount;
};

struct HotelCharge {
    qint32 room = 0;       // IdStato; used when no booking is given
    QString description;   // of the operation
    QString kind;          // keyword of the operation
    QString docNumber;
    QString note;
    bool paid = false;
    qint32 booking = 0;
    qint32 customer = 0;
    std::vector<HotelChargeLine> lines;
    QDate day;             // the day charged (a room night's date); today when none
    bool cardLines = true; // false: no twin movement on the card (a deposit the booking put on it)
    qint32 card = 0;       // the card the lines go on when neither booking nor room names a stay
};

struct HotelChargeResult {
    bool stayFound = true;   // false: nothing was written
    bool stayRead = false;   // the stay's row was read (found or not) before anything failed
    qint32 summaryKey = 0;   // IdTabRiassunto of the new summary row
    qint32 booking = 0;      // the booking found
    QStringList notFound;    // descriptions of lines whose article is not a known product
};

// Whether a shown or typed text is a number of the interface language (thousands marks allowed).
bool numericCell(const QString& text);

// A room bill's charge row's figures (quantity, unit price and amount in columns 3, 4, 5): the row holds them as its line (a room charge of its charge key, carried
// when it is one) and its quantity, unit price and amount cells are drawn from it. A quantity of
// none (a charge stored without one) shows empty; amountFlag as amountText's for the amount cell.
void setRoomChargeFigures(ListItem& row, std::optional<Quantity> quantity, platform::Currency unitPrice, platform::Currency amount,
                      bool amountFlag, qint32 chargeKey);

// The lines of a caller's list: each row's figures those of the line it holds, its description by
// the kind's layout (restaurant lines read their dish).
std::vector<HotelChargeLine> hotelChargeLines(const ListModel& list, const QString& kind);

// Writes the charge inside the caller's unit: the hotel database attached as hotelAlias
// ("main" when it is the unit's first file), DbStoricoCassa as cardAlias. Shows nothing; the
// caller tells the user about result.stayFound and result.notFound after the commit. This is
// the routine the cash desk calls from its own sale unit.
HotelChargeResult writeHotelCharge(platform::UnitOfWork& uow, const QString& hotelAlias, const QString& cardAlias,
                                   const HotelCharge& charge);
// The same, filling result as it goes: after a failure it still tells whether the stay was read.
void writeHotelCharge(platform::UnitOfWork& uow, const QString& hotelAlias, const QString& cardAlias, const HotelCharge& charge,
                      HotelChargeResult& result);

// The whole operation in one unit: "Stanza non trovata!" and 0 when the stay is not found or
// cannot be read,
// "<description> non trovato" per unknown article after the commit. Returns the summary key
// and the booking found in booking. With neither booking nor room the lines go on card (a
// customer's own account card); a stay's lines go on the stay's card.
qint32 RegistroMovimentiHotel(const ListModel& list, qint32 room, const QString& description, const QString& kind,
                              const QString& docNumber, const QString& note, bool paid, qint32& booking, qint32 customer,
                              qint32 card = 0);

// Marks the charge rows paid by the document, and the summary row of each, under the document's
// kind keyword (named by its keyword or its station word), even while other charges of that
// operation stay open. Summary keys stand for every charge row of their operation. A document
// of the document editor names the charges only (namePostings false): its postings are its own
// summary, and a posting named by it would read as a document issued at the room bill.
void settleHotelCharges(platform::UnitOfWork& uow, const QString& hotelAlias, const std::vector<qint32>& chargeKeys,
                        const std::vector<qint32>& summaryKeys, const QString& kind, const QString& docNumber,
                        bool namePostings = true);

// Settles the lines of a document's list: column 11 the charge key, column 10 the summary key
// (used only when the line carries no charge key). Non-numeric keys become "0" in the list.
void RegistroMovPagamento(ListModel& list, qint32 room, const QString& kind, const QString& docNumber,
                          const QString& customer);

// The booking's deposit (its ACCONTO in its own currency, converted into the house currency) less
// what the stay's receipts and invoices deducted from what they asked (their settled rows marked
// "Acconto" in Matricola), never below 0; 0 when the booking is not in force. Inside the caller's
// unit, the hotel database attached as hotelAlias.
platform::Currency stayDepositLeft(platform::UnitOfWork& uow, const QString& hotelAlias, qint64 booking);
// An amount of a booking row in the house currency: an empty currency (a further room's row keeps
// none) is the house's.
platform::Currency inHouseCurrency(platform::Currency amount, const QString& currency);
// What the stay's receipts and invoices deducted of its deposit so far, in the house currency (0 or more).
platform::Currency stayDepositDeducted(platform::UnitOfWork& uow, const QString& hotelAlias, qint64 booking);
// The balance of a customer card (SchedaCliente.Saldo, DbStoricoCassa attached as cardAlias)
// rebuilt as the sum of the card's movements (MovimentiCliente.Valore): rewritten after every
// charge to a stay and every room document that pays its charges, so that the card reads what the
// stay still owes (a charge of the till to a room left it out, a paid bill left it whole).
void refreshCardBalance(platform::UnitOfWork& uow, const QString& cardAlias, qint32 card);
// A movement on a stay's card beside its charges: a payment (no article, minus what was paid) or a
// discount (the discount article, minus the discount), under a document's number; the card's
// balance rebuilt. A value of 0 writes nothing.
struct CardMovement {
    qint32 card = 0, customer = 0, article = 0;
    qint16 department = 0;
    platform::Currency value;
    qint32 receiptNumber = 0;  // NroScontrino: the till receipt's number, 0 for a room document
    QString document;          // Matricola: the document's number as text
    QDate day;
};
void addCardMovement(platform::UnitOfWork& uow, const QString& cardAlias, const CardMovement& m);
// What a till receipt paid of stays' charges, put on the stays' cards: per card one movement of
// no article taking off the sum of the charges' twin movements, under the receipt's number; each
// card's balance rebuilt. With onlyUnpaid the charges already paid are left out (call it before
// they are settled, so that a charge is paid once). Charges without a twin movement (a deposit)
// are left out. The hotel database attached as hotelAlias, DbStoricoCassa as cardAlias.
void payChargesOnCards(platform::UnitOfWork& uow, const QString& hotelAlias, const QString& cardAlias,
                       const std::vector<qint32>& chargeKeys, qint32 receiptNumber, bool onlyUnpaid);

// Deletes an unsettled charge row; its summary row loses the amount (and goes when nothing is
// left). False when the row does not exist or is paid.
bool EliminaMovimentoHotel(qint32 idMovimentoHotel);
// The same inside the caller's unit, the hotel database attached as hotelAlias.
// With cardAlias (DbStoricoCassa attached under it) the charge's twin card movement goes too and
// the card's balance is rebuilt; without, the card is left to the caller.
bool removeHotelCharge(platform::UnitOfWork& uow, const QString& hotelAlias, qint32 idMovimentoHotel,
                       const QString& cardAlias = QString());

// The house currency, the one bills and room nights are kept in: "Euro" on an Italian station,
// "Ksch" in any other language.
QString houseCurrency();
// A stored currency word, an empty one read as the house's: the further rooms of a booking keep
// no currency in their row.
QString storedOrHouseCurrency(const QString& stored);
// A service article among the products (its index; 0 when there is none): the one stored under
// its keyword ("Pernottamento", "Acconto", "Sconto" ...), else, on a site an older build filled,
// under the station's word.
int serviceArticleIndex(const QString& keyword);
// The room night's article: serviceArticleIndex("Pernottamento").
int nightArticleIndex();

// amount converted between "Euro", "Dollar" and "Ksch" by TabValute and rounded to the cent, a
// half to the even cent; 0 for an unknown name or rate.
platform::Currency CalcolaValuta(platform::Currency amount, const QString& from, const QString& to);
